#include "shell/poste.h"

#include <QSqlRecord>

#include "common/base.h"
#include "common/chemins.h"
#include "common/fichier_ini.h"
#include "shell/accueil.h"
#include "affaire/etat.h"

namespace orifex {

namespace {
const QString kTable = QStringLiteral("initiale");

QString message_lettre_invalide() {
  return texte_local(QStringLiteral("La lettre du poste est une seule lettre de A à Z."),
                     QStringLiteral("The workstation letter is one single letter from A to Z."));
}

QString message_en_service() {
  return QStringLiteral(" La lettre choisie est dèjà en service, en choisir une autre");
}

QString message_illisible(const QString& erreur) {
  return texte_local(QStringLiteral("La table des lettres en service (initiale de orifex.mdb) "
                                    "ne peut pas être lue :\n"),
                     QStringLiteral("The table of the letters in use (initiale of orifex.mdb) "
                                    "cannot be read:\n")) +
         erreur;
}
}  // namespace

std::optional<QStringList> lettres_en_service(QString* erreur) {
  db::Connexion base = db::Connexion::ouvrir_verifiee(RenvoiChemin(QStringLiteral("orifex.mdb")));
  const auto lignes = base.lignes(kTable);
  if (!lignes) {
    if (erreur) *erreur = base.ok() ? QStringLiteral("table initiale") : db::raison_echec(base);
    return std::nullopt;
  }
  QStringList r;
  for (const QSqlRecord& l : *lignes) r << l.value(QStringLiteral("lettre")).toString();
  return r;
}

ResultatLettre enregistrer_lettre(const QString& lettre) {
  if (!lettre_poste_valide(lettre)) return {false, message_lettre_invalide()};
  const QString chemin = RenvoiChemin(QStringLiteral("orifex.mdb"));
  db::Connexion base = db::Connexion::ouvrir_verifiee(chemin);
  const auto lignes = base.lignes(kTable);
  if (!lignes) return {false, message_illisible(base.ok() ? kTable : db::raison_echec(base))};
  for (const QSqlRecord& l : *lignes) {
    if (l.value(QStringLiteral("lettre")).toString() == lettre) return {false, message_en_service()};
  }

  EtatProgramme& e = etat_programme;
  if (e.chemin_ini.isEmpty()) e.chemin_ini = chemin_fichier_ini();
  const FichierIni ini(e.chemin_ini);
  const QString avant = ini.lire_texte(QStringLiteral("Options"), QStringLiteral("initiale"),
                                       QString());
  bool ini_ecrit = false;
  const bool ok = base.transaction([&] {
    if (!base.executer(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                           .arg(db::identifiant(kTable), db::identifiant(QStringLiteral("lettre"))),
                       {lettre})) {
      return false;
    }
    ini_ecrit = ini.ecrire(QStringLiteral("Options"), QStringLiteral("initiale"), lettre);
    return ini_ecrit;
  });
  if (ok) return {true, {}};
  if (ini_ecrit) ini.ecrire(QStringLiteral("Options"), QStringLiteral("initiale"), avant);
  if (!ini_ecrit && base.erreur().isEmpty()) {
    return {false, texte_local(QStringLiteral("La lettre n'a pas pu être écrite dans le fichier "
                                              "de paramètres %1 : elle n'est pas enregistrée.")
                                   .arg(e.chemin_ini),
                               QStringLiteral("The letter could not be written to the settings "
                                              "file %1: it has not been saved.")
                                   .arg(e.chemin_ini))};
  }
  return {false, texte_local(QStringLiteral("La lettre n'a pas pu être enregistrée dans "
                                            "orifex.mdb :\n"),
                             QStringLiteral("The letter could not be saved in orifex.mdb:\n")) +
                     base.erreur()};
}

ResultatLettre fermeture_lettre(const QString& lettre, const QString& enregistree) {
  if (lettre.isEmpty()) return {false, {}};
  if (!lettre_poste_valide(lettre)) return {false, message_lettre_invalide()};
  if (lettre == enregistree) return {true, {}};
  QString erreur;
  const auto lettres = lettres_en_service(&erreur);
  if (!lettres) return {false, message_illisible(erreur)};
  if (lettres->contains(lettre)) return {false, message_en_service()};
  return {true, {}};
}

}  // namespace orifex
