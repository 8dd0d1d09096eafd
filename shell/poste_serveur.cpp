/*
 * Keeps the workstation letters in the server's table through serveur::Connexion. Each public call
 * gets the ready connection and, where holders must be judged, the installation mark. Its reads
 * and writes then run in one transaction, in which SELECT ... FOR UPDATE locks the letter's row
 * until commit or rollback. Registering inserts the row and writes the two settings keys together,
 * and puts the keys back when the transaction fails. The start check may claim a row naming no
 * installation once the settings prove it. Freeing deletes a row held here or by nobody.
 */
#include "shell/poste_serveur.h"

#include <QDir>
#include <QHostInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QUrl>

#include "common/fichier_ini.h"
#include "common/langue.h"
#include "common/reglages_orifex.h"
#include "common/serveur.h"

namespace orifex {

namespace {

// Settings section and keys: the letter of this workstation and the mark of the store it was
// registered in, which tenue compares with the server's and the folder's marks.
const QString kSection = QStringLiteral("Options");
const QString kCleLettre = QStringLiteral("initiale");
const QString kCleMarque = QStringLiteral("initiale_base");

// The installation the letter is registered in: the server's schema and the mark drawn when it
// was made, so that a schema made again is another installation.
std::optional<QString> marque_serveur(serveur::Connexion& c) {
  QSqlQuery q;
  // A failed query and an empty installation table both give nullopt, which callers report as the
  // table being unreadable.
  if (!c.executer(QStringLiteral("SELECT marque FROM %1").arg(c.table(QStringLiteral("installation"))),
                  {}, &q) ||
      !q.next()) {
    return std::nullopt;
  }
  // Example: schema "s1" with mark "k7" gives "serveur:s1:k7"; the schema is part of the value, so
  // the same mark under another schema never matches.
  return QStringLiteral("serveur:") + c.reglage().schema + QLatin1Char(':') + q.value(0).toString();
}

QString message_illisible_serveur(const QString& erreur) {
  return texte_local(QStringLiteral("La table des lettres en service ne peut pas être lue sur le "
                                    "serveur :\n"),
                     QStringLiteral("The table of the letters in use cannot be read on the "
                                    "server:\n")) +
         erreur;
}

// Test hook run inside the freeing transaction after the row is locked and judged, before the
// DELETE; empty unless definir_avant_liberation_serveur set it.
std::function<void()> avant_liberation;

// A letter's row, read locked until the transaction ends.
struct Ligne {
  bool presente = false;
  QString installation, nom, poste;
};

bool lire_ligne(serveur::Connexion& c, const QString& lettre, Ligne* l) {
  QSqlQuery q;
  // FOR UPDATE only locks within a transaction; every caller here runs inside c.transaction, so a
  // start check or freeing of the same letter waits until this one commits or rolls back.
  if (!c.executer(QStringLiteral("SELECT installation, nom, poste FROM %1 WHERE lettre = ? FOR UPDATE")
                      .arg(c.table(QStringLiteral("initiale"))),
                  {lettre}, &q)) {
    return false;
  }
  *l = Ligne{};
  // *l was reset first, so a missing row leaves presente false and empty fields; false is returned
  // only when the query itself fails.
  if (q.next()) *l = Ligne{true, q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
  return true;
}

// The holder of a row as the user is told of it; empty when the row names nobody.
QString detenteur_dit(const Ligne& l) {
  // The stored name comes first and is reworded by texte_detenteur in this interface's language; a
  // row with only a host name falls back to it.
  if (!l.nom.isEmpty()) return texte_detenteur(l.nom);
  if (!l.poste.isEmpty()) {
    return texte_local(QStringLiteral("le poste « %1 »"), QStringLiteral("workstation \u201c%1\u201d"))
        .arg(l.poste);
  }
  return {};
}

// Who holds a letter's row, as judged from this workstation: this installation, another, or nobody
// identifiable.
enum class Tenue { ici, ailleurs, personne };

// Who holds the row of `lettre`: the installation it names; for a row naming none, the
// workstation whose settings give that letter with the server's mark (registered here by an
// earlier version) or with the folder's (brought by the move from a folder that named no
// holder); else its workstation if it names one, else nobody.
Tenue tenue(const Ligne& l, const QString& lettre, const PosteServeur& p, const QString& marque) {
  // A row naming an installation is settled by key equality alone; the settings are not read.
  if (!l.installation.isEmpty()) return l.installation == p.installation ? Tenue::ici : Tenue::ailleurs;
  const FichierIni ini(p.chemin_ini);
  const QString marque_ini = ini.lire_texte(kSection, kCleMarque, QString());
  // Proof needs the settings' letter to be this one and their mark to be non-empty and equal to
  // the server's or the folder's mark, so an empty mark proves nothing even when marque_dossier is
  // empty. Example: settings letter K with mark "serveur:s1:k7", server mark the same, row without
  // installation → ici.
  if (ReglagesOrifex(p.chemin_ini).lettre_poste() == lettre && !marque_ini.isEmpty() &&
      (marque_ini == marque || marque_ini == p.marque_dossier)) {
    return Tenue::ici;
  }
  // Unproved: a host name on the row means another workstation; none means nobody, and anyone may
  // free it.
  return l.poste.isEmpty() ? Tenue::personne : Tenue::ailleurs;
}

// Adds the row of `lettre` and writes the settings keys of the letter and of its mark, all or
// none: the key of the table refuses a letter another workstation registered first.
InscriptionServeur inscrire(serveur::Connexion& c, const QString& lettre, const PosteServeur& p) {
  const FichierIni ini(p.chemin_ini);
  const std::optional<QString> marque = marque_serveur(c);
  // Without the mark nothing is inserted or written, so the settings stay untouched.
  if (!marque) return {false, false, c.erreur()};
  const QString cles[] = {kCleLettre, kCleMarque};
  const QString valeurs[] = {lettre, *marque};
  // The keys' previous values, so a failed transaction can put back exactly those it overwrote.
  QString avant[2];
  for (int i = 0; i < 2; ++i) avant[i] = ini.lire_texte(kSection, cles[i], QString());
  // Counts the keys written; read after the transaction to know how many to restore and whether a
  // settings write is what failed.
  int ecrites = 0;
  bool prise = false;
  QString detenteur;
  const bool ok = c.transaction([&] {
    QSqlQuery q;
    // ON CONFLICT DO NOTHING with RETURNING yields a row only when this insert created it, so of
    // two workstations inserting the same letter at once only one gets a row.
    if (!c.executer(QStringLiteral("INSERT INTO %1 (lettre, poste, installation, nom) VALUES (?, ?, "
                                   "?, ?) ON CONFLICT (lettre) DO NOTHING RETURNING lettre")
                        .arg(c.table(QStringLiteral("initiale"))),
                    {lettre, QHostInfo::localHostName(), p.installation, p.nom}, &q)) {
      return false;
    }
    // Conflict: the holder's row is read to name it, and false rolls the transaction back.
    if (!q.next()) {
      Ligne l;
      if (!lire_ligne(c, lettre, &l)) return false;
      prise = true;
      detenteur = detenteur_dit(l);
      return false;
    }
    // Writing inside the transaction makes a failed settings write roll back the insert; the
    // letter is written before its mark.
    for (; ecrites < 2; ++ecrites) {
      if (!ini.ecrire(kSection, cles[ecrites], valeurs[ecrites])) return false;
    }
    return true;
  });
  if (ok) return {true, false, {}};
  // Runs on every failure, including a commit that failed after both keys were written (ecrites
  // 2); the restoring writes' results are not checked.
  for (int i = 0; i < ecrites; ++i) ini.ecrire(kSection, cles[i], avant[i]);
  if (prise) return {false, true, message_tenue(message_lettre_en_service(), detenteur)};
  // Fewer than two keys written with no server fault recorded is reported as the settings file not
  // written; otherwise the server's error is given.
  if (ecrites < 2 && c.panne() == serveur::Panne::Aucune) {
    return {false, false, message_parametres_non_ecrits(p.chemin_ini)};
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

// Only user and computer are percent-encoded, so an '@' or ':' in them is never read as a
// separator; the path follows the first ':' as is. Example: user "jo b", computer "PC1", path
// "/c/o.ini" gives "jo%20b@PC1:/c/o.ini".
QString detenteur_garde(const Detenteur& d) {
  return QString::fromLatin1(QUrl::toPercentEncoding(d.utilisateur) + '@' +
                             QUrl::toPercentEncoding(d.ordinateur) + ':') +
         d.parametres;
}

QString texte_detenteur(const QString& garde) {
  std::optional<Detenteur> d;
  // The first two fields exclude '@', ':' and whitespace, so the older sentences, which have
  // spaces before any '@', never pass as data.
  static const QRegularExpression donnees(QStringLiteral("^([^@:\\s]*)@([^@:\\s]*):(.*)$"));
  // The sentences earlier versions kept, in French or in English.
  static const QRegularExpression phrases[] = {
      QRegularExpression(QString::fromUtf8(
          "^l'installation de (.+?) sur l'ordinateur « (.*?) »(?: \\(paramètres (.*)\\))?$")),
      QRegularExpression(QString::fromUtf8(
          "^the installation of (.+?) on computer \u201c(.*?)\u201d(?: \\(settings (.*)\\))?$"))};
  if (const QRegularExpressionMatch m = donnees.match(garde); m.hasMatch()) {
    d = Detenteur{QUrl::fromPercentEncoding(m.captured(1).toLatin1()),
                  QUrl::fromPercentEncoding(m.captured(2).toLatin1()), m.captured(3)};
  }
  // Sentences are tried only when the data form did not match; when a sentence has no settings
  // clause, parametres is left empty.
  for (const QRegularExpression& phrase : phrases) {
    if (d) break;
    if (const QRegularExpressionMatch m = phrase.match(garde); m.hasMatch()) {
      d = Detenteur{m.captured(1), m.captured(2), m.captured(3)};
    }
  }
  // Neither form: the kept text is returned unchanged.
  if (!d) return garde;
  QString t = texte_local(QStringLiteral("l'installation de %1 sur l'ordinateur « %2 »"),
                          QStringLiteral("the installation of %1 on computer \u201c%2\u201d"))
                  .arg(d->utilisateur, d->ordinateur);
  // Example: "jo%20b@PC1:" decodes to user "jo b" and computer "PC1" with no settings, giving "the
  // installation of jo b on computer “PC1”" and no settings clause.
  if (!d->parametres.isEmpty()) {
    t += texte_local(QStringLiteral(" (paramètres %1)"), QStringLiteral(" (settings %1)"))
             .arg(QDir::toNativeSeparators(d->parametres));
  }
  return t;
}

QString message_tenue(const QString& message, const QString& detenteur) {
  // An empty holder adds nothing, so callers pass detenteur_dit's result unchecked.
  if (detenteur.isEmpty()) return message;
  return message + texte_local(QStringLiteral("\n\nElle est tenue par %1."),
                               QStringLiteral("\n\nIt is held by %1."))
                       .arg(detenteur);
}

QString message_lettre_pas_en_service(const QString& lettre) {
  return texte_local(QStringLiteral("La lettre « %1 » n'est pas en service."),
                     QStringLiteral("The letter \u201c%1\u201d is not in use."))
      .arg(lettre);
}

QString message_lettre_d_une_autre(const QString& lettre, const QString& detenteur) {
  return message_tenue(
      texte_local(QStringLiteral("La lettre « %1 » n'est pas celle de cette installation : seule "
                                 "l'installation qui la tient peut la libérer."),
                  QStringLiteral("The letter \u201c%1\u201d is not this installation's: only the "
                                 "installation that holds it can free it."))
          .arg(lettre),
      detenteur);
}

QString message_lettre_en_service() {
  return texte_local(QStringLiteral(" La lettre choisie est déjà en service, en choisir une autre"),
                     QStringLiteral(" The letter chosen is already in use, choose another one"));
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
  // Letters in the order they were taken (column depuis), ties broken by letter; an empty table
  // gives an empty list, not nullopt.
  if (!c || !c->executer(QStringLiteral("SELECT lettre FROM %1 ORDER BY depuis, lettre")
                             .arg(c->table(QStringLiteral("initiale"))),
                         {}, &q)) {
    // Without a connection, connexion_prete has already filled erreur; after a failed query the
    // connection's error is copied when erreur is given.
    if (c && erreur) *erreur = c->erreur();
    return std::nullopt;
  }
  QStringList r;
  while (q.next()) r << q.value(0).toString();
  return r;
}

InscriptionServeur inscrire_lettre_serveur(const QString& lettre, const PosteServeur& poste) {
  QString erreur;
  serveur::Connexion* c = serveur::connexion_prete(&erreur);
  if (!c) return {false, false, message_illisible_serveur(erreur)};
  return inscrire(*c, lettre, poste);
}

ResultatLettreDemarrage lettre_serveur_au_demarrage(const QString& lettre, const PosteServeur& poste) {
  using I = IssueLettreDemarrage;
  QString faute;
  serveur::Connexion* c = serveur::connexion_prete(&faute);
  // A missing connection and an unreadable mark both end as non_verifiee, with the connection's
  // error when there is one, else connexion_prete's.
  const std::optional<QString> marque = c ? marque_serveur(*c) : std::nullopt;
  if (!marque) return {I::non_verifiee, message_illisible_serveur(c ? c->erreur() : faute)};
  Ligne l;
  Tenue t = Tenue::personne;
  // The locked read and the claim share one transaction, so a freeing of the same letter cannot
  // slip between proof and UPDATE.
  const bool lue = c->transaction([&] {
    if (!lire_ligne(*c, lettre, &l)) return false;
    if (!l.presente) return true;
    t = tenue(l, lettre, poste, *marque);
    // Proved by the settings: written as this installation's, which it is from now on
    // whatever becomes of its settings.
    if (t != Tenue::ici || !l.installation.isEmpty()) return true;
    // Reached only by a row proved by the settings and naming no installation; it takes this
    // installation's key, name and current host, so later checks settle it by key alone.
    return c->executer(QStringLiteral("UPDATE %1 SET installation = ?, nom = ?, poste = ? WHERE "
                                      "lettre = ?")
                           .arg(c->table(QStringLiteral("initiale"))),
                       {poste.installation, poste.nom, QHostInfo::localHostName(), lettre});
  });
  if (!lue) return {I::non_verifiee, message_illisible_serveur(c->erreur())};
  if (l.presente) {
    // A present row not held here, including one nobody holds, makes the user choose again.
    if (t == Tenue::ici) return {I::deja_inscrite, {}};
    return {I::prise, message_tenue(message_prise_serveur(lettre), detenteur_dit(l))};
  }
  // No row at the read: registered now; a workstation that inserted it meanwhile is reported by
  // inscrire as prise.
  const InscriptionServeur r = inscrire(*c, lettre, poste);
  if (r.ok) return {I::inscrite, {}};
  if (r.prise) {
    // r.message is message_lettre_en_service() followed by the holder sentence, if any; cutting
    // that prefix's length keeps only "\n\nIt is held by …". This relies on both calls wording the
    // text in the same language.
    return {I::prise, message_prise_serveur(lettre) + r.message.mid(message_lettre_en_service().size())};
  }
  return {I::non_verifiee, message_lettre_non_inscrite(lettre) + r.message};
}

ResultatLettre liberer_lettre_serveur(const QString& lettre, const PosteServeur& poste) {
  QString erreur;
  serveur::Connexion* c = serveur::connexion_prete(&erreur);
  if (!c) return {false, message_illisible_serveur(erreur)};
  const std::optional<QString> marque = marque_serveur(*c);
  if (!marque) return {false, message_illisible_serveur(c->erreur())};
  QString refus;
  const bool ok = c->transaction([&] {
    // Held from here to its removal: a workstation proving it its own meanwhile waits, and
    // then finds it free.
    Ligne l;
    if (!lire_ligne(*c, lettre, &l)) return false;
    if (!l.presente) {
      refus = message_lettre_pas_en_service(lettre);
      return false;
    }
    // Ici and personne both pass, so a letter nobody can prove may be freed by anyone.
    if (tenue(l, lettre, poste, *marque) == Tenue::ailleurs) {
      refus = message_lettre_d_une_autre(lettre, detenteur_dit(l));
      return false;
    }
    if (avant_liberation) avant_liberation();
    return c->executer(QStringLiteral("DELETE FROM %1 WHERE lettre = ?")
                           .arg(c->table(QStringLiteral("initiale"))),
                       {lettre});
  });
  if (ok) return {true, {}};
  // refus is set only by a refusal inside the transaction; failure with an empty refus means the
  // server failed.
  if (!refus.isEmpty()) return {false, refus};
  return {false, texte_local(QStringLiteral("La lettre n'a pas pu être libérée sur le serveur :\n"),
                             QStringLiteral("The letter could not be freed on the server:\n")) +
                     c->erreur()};
}

void definir_avant_liberation_serveur(std::function<void()> f) { avant_liberation = std::move(f); }

}  // namespace orifex
