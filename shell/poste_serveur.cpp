#include "shell/poste_serveur.h"

#include <QHostInfo>
#include <QSqlQuery>

#include "affaire/etat.h"
#include "common/chemins.h"
#include "common/fichier_ini.h"
#include "common/langue.h"
#include "common/serveur.h"

namespace orifex {

namespace {

const QString kSection = QStringLiteral("Options");
const QString kCleLettre = QStringLiteral("initiale");
const QString kCleMarque = QStringLiteral("initiale_base");

// The installation the letter is registered in: the server's schema and the mark drawn when it
// was made, so that a schema made again is another installation.
std::optional<QString> marque_serveur(serveur::Connexion& c) {
  QSqlQuery q;
  if (!c.executer(QStringLiteral("SELECT marque FROM %1").arg(c.table(QStringLiteral("installation"))),
                  {}, &q) ||
      !q.next()) {
    return std::nullopt;
  }
  return QStringLiteral("serveur:") + c.reglage().schema + QLatin1Char(':') + q.value(0).toString();
}

QString message_illisible_serveur(const QString& erreur) {
  return texte_local(QStringLiteral("La table des lettres en service ne peut pas être lue sur le "
                                    "serveur :\n"),
                     QStringLiteral("The table of the letters in use cannot be read on the "
                                    "server:\n")) +
         erreur;
}

// Adds the row of `lettre` and writes the settings keys of the letter and of its mark, all or
// none: the key of the table refuses a letter another workstation registered first.
InscriptionServeur inscrire(serveur::Connexion& c, const QString& lettre) {
  EtatProgramme& e = etat_programme;
  if (e.chemin_ini.isEmpty()) e.chemin_ini = chemin_fichier_ini();
  const FichierIni ini(e.chemin_ini);
  const std::optional<QString> marque = marque_serveur(c);
  if (!marque) return {false, false, c.erreur()};
  const QString cles[] = {kCleLettre, kCleMarque};
  const QString valeurs[] = {lettre, *marque};
  QString avant[2];
  for (int i = 0; i < 2; ++i) avant[i] = ini.lire_texte(kSection, cles[i], QString());
  int ecrites = 0;
  bool prise = false;
  const bool ok = c.transaction([&] {
    QSqlQuery q;
    if (!c.executer(QStringLiteral("INSERT INTO %1 (lettre, poste) VALUES (?, ?) ON CONFLICT "
                                   "(lettre) DO NOTHING RETURNING lettre")
                        .arg(c.table(QStringLiteral("initiale"))),
                    {lettre, QHostInfo::localHostName()}, &q)) {
      return false;
    }
    if (!q.next()) {
      prise = true;
      return false;
    }
    for (; ecrites < 2; ++ecrites) {
      if (!ini.ecrire(kSection, cles[ecrites], valeurs[ecrites])) return false;
    }
    return true;
  });
  if (ok) return {true, false, {}};
  for (int i = 0; i < ecrites; ++i) ini.ecrire(kSection, cles[i], avant[i]);
  if (prise) return {false, true, message_lettre_en_service()};
  if (ecrites < 2 && c.panne() == serveur::Panne::Aucune) {
    return {false, false,
            message_parametres_non_ecrits(e.chemin_ini)};
  }
  return {false, false,
          texte_local(QStringLiteral("La lettre n'a pas pu être enregistrée sur le serveur :\n"),
                      QStringLiteral("The letter could not be saved on the server:\n")) +
              c.erreur()};
}


}  // namespace

QString message_prise_serveur(const QString& lettre) {
  return texte_local(QStringLiteral("La lettre « %1 » de vos paramètres est déjà en service sur "
                                    "un autre poste de cette installation (table des lettres du "
                                    "serveur) : choisissez-en une autre pour ce poste."),
                     QStringLiteral("The letter \u201c%1\u201d of your settings is already used "
                                    "by another workstation of this installation (the server's "
                                    "table of letters): choose another one for this "
                                    "workstation."))
      .arg(lettre);
}

QString message_lettre_en_service() {
  return QStringLiteral(" La lettre choisie est dèjà en service, en choisir une autre");
}

QString message_lettre_non_inscrite(const QString& lettre) {
  return texte_local(QStringLiteral("La lettre « %1 » de ce poste n'a pas pu être inscrite dans "
                                    "la table des lettres en service : elle sert pour cette "
                                    "session, mais un autre poste pourrait la prendre.\n"),
                     QStringLiteral("This workstation's letter \u201c%1\u201d could not be "
                                    "registered in the table of the letters in use: it serves "
                                    "for this session, but another workstation could take "
                                    "it.\n"))
      .arg(lettre);
}

QString message_parametres_non_ecrits(const QString& chemin_ini) {
  return texte_local(QStringLiteral("La lettre n'a pas pu être écrite dans le fichier "
                                    "de paramètres %1 : elle n'est pas enregistrée.")
                         .arg(chemin_ini),
                     QStringLiteral("The letter could not be written to the settings "
                                    "file %1: it has not been saved.")
                         .arg(chemin_ini));
}

std::optional<QStringList> lettres_serveur(QString* erreur) {
  serveur::Connexion* c = serveur::connexion_prete(erreur);
  QSqlQuery q;
  if (!c || !c->executer(QStringLiteral("SELECT lettre FROM %1 ORDER BY depuis, lettre")
                             .arg(c->table(QStringLiteral("initiale"))),
                         {}, &q)) {
    if (c && erreur) *erreur = c->erreur();
    return std::nullopt;
  }
  QStringList r;
  while (q.next()) r << q.value(0).toString();
  return r;
}

InscriptionServeur inscrire_lettre_serveur(const QString& lettre) {
  QString erreur;
  serveur::Connexion* c = serveur::connexion_prete(&erreur);
  if (!c) return {false, false, message_illisible_serveur(erreur)};
  return inscrire(*c, lettre);
}

LettreServeur lettre_serveur_au_demarrage(const QString& lettre, QString* erreur) {
  EtatProgramme& e = etat_programme;
  if (e.chemin_ini.isEmpty()) e.chemin_ini = chemin_fichier_ini();
  QString faute;
  serveur::Connexion* c = serveur::connexion_prete(&faute);
  const std::optional<QStringList> lettres = c ? lettres_serveur(&faute) : std::nullopt;
  if (!lettres) {
    if (erreur) *erreur = message_illisible_serveur(faute);
    return LettreServeur::illisible;
  }
  if (!lettres->contains(lettre)) return LettreServeur::libre;
  const QString marque = FichierIni(e.chemin_ini).lire_texte(kSection, kCleMarque, QString());
  return marque_serveur(*c) == marque ? LettreServeur::a_ce_poste : LettreServeur::prise;
}

LiberationServeur liberer_lettre_serveur(const QString& lettre) {
  EtatProgramme& e = etat_programme;
  if (e.chemin_ini.isEmpty()) e.chemin_ini = chemin_fichier_ini();
  const FichierIni ini(e.chemin_ini);
  QString erreur;
  serveur::Connexion* c = serveur::connexion_prete(&erreur);
  if (!c) return {false, message_illisible_serveur(erreur)};
  const std::optional<QString> marque = marque_serveur(*c);
  if (!marque) return {false, message_illisible_serveur(c->erreur())};
  const bool la_notre = ini.lire_texte(kSection, kCleLettre, QString()) == lettre &&
                        ini.lire_texte(kSection, kCleMarque, QString()) == *marque;
  QString refus;
  const bool ok = c->transaction([&] {
    QSqlQuery q;
    // Held while it is looked at: a workstation registering it meanwhile waits.
    if (!c->executer(QStringLiteral("SELECT poste FROM %1 WHERE lettre = ? FOR UPDATE")
                         .arg(c->table(QStringLiteral("initiale"))),
                     {lettre}, &q)) {
      return false;
    }
    if (!q.next()) {
      refus = texte_local(QStringLiteral("La lettre « %1 » n'est pas en service."),
                          QStringLiteral("The letter \u201c%1\u201d is not in use."))
                  .arg(lettre);
      return false;
    }
    if (!la_notre) {
      refus = texte_local(QStringLiteral("La lettre « %1 » n'est pas celle de cette installation : "
                                         "seule l'installation qui la tient peut la libérer "
                                         "(poste %2)."),
                          QStringLiteral("The letter \u201c%1\u201d is not this installation's: "
                                         "only the installation that holds it can free it "
                                         "(workstation %2)."))
                  .arg(lettre, q.value(0).toString());
      return false;
    }
    return c->executer(QStringLiteral("DELETE FROM %1 WHERE lettre = ?")
                           .arg(c->table(QStringLiteral("initiale"))),
                       {lettre});
  });
  if (ok) return {true, {}};
  if (!refus.isEmpty()) return {false, refus};
  return {false, texte_local(QStringLiteral("La lettre n'a pas pu être libérée sur le serveur :\n"),
                             QStringLiteral("The letter could not be freed on the server:\n")) +
                     c->erreur()};
}

}  // namespace orifex
