#include "shell/poste.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlRecord>
#include <sys/stat.h>

#include "common/base.h"
#include "common/serveur.h"
#include "shell/poste_serveur.h"
#include "common/chemins.h"
#include "common/fichier_ini.h"
#include "affaire/etat.h"

namespace orifex {

bool lettre_poste_valide(const QString& lettre) {
  return lettre.size() == 1 && lettre[0] >= QLatin1Char('A') && lettre[0] <= QLatin1Char('Z');
}

namespace {
const QString kTable = QStringLiteral("initiale");
const QString kSection = QStringLiteral("Options");
const QString kCleLettre = QStringLiteral("initiale");
const QString kCleMarque = QStringLiteral("initiale_base");

QString message_lettre_invalide() {
  return texte_local(QStringLiteral("La lettre du poste est une seule lettre de A à Z."),
                     QStringLiteral("The workstation letter is one single letter from A to Z."));
}

QString message_en_service() { return message_lettre_en_service(); }

QString message_illisible(const QString& erreur) {
  return texte_local(QStringLiteral("La table des lettres en service (initiale de orifex.mdb) "
                                    "ne peut pas être lue :\n"),
                     QStringLiteral("The table of the letters in use (initiale of orifex.mdb) "
                                    "cannot be read:\n")) +
         erreur;
}

QString message_prise(const QString& lettre) {
  return texte_local(QStringLiteral("La lettre « %1 » de vos paramètres est déjà en service sur "
                                    "un autre poste de cette installation (table initiale de "
                                    "orifex.mdb) : choisissez-en une autre pour ce poste."),
                     QStringLiteral("The letter \u201c%1\u201d of your settings is already used "
                                    "by another workstation of this installation (table "
                                    "initiale of orifex.mdb): choose another one for this "
                                    "workstation."))
      .arg(lettre);
}

// Which orifex.mdb the file at `chemin` is: a digest of its full path and of the moment the
// file was made (its inode number where the file system keeps no such moment). A new
// installation in the same folder is another file, so a letter registered in the old one is not
// taken for registered in it. A copy of the file put back in its place is another file too: its
// letter is asked again rather than shared by two workstations.
QString marque_base(const QString& chemin) {
  const QFileInfo f(chemin);
  const QString complet = f.canonicalFilePath().isEmpty() ? f.absoluteFilePath()
                                                          : f.canonicalFilePath();
  QByteArray cle = complet.toUtf8();
  const QDateTime creation = f.birthTime();
  struct stat etat {};
  if (creation.isValid()) {
    cle += "|" + QByteArray::number(creation.toMSecsSinceEpoch());
  } else if (::stat(QFile::encodeName(chemin).constData(), &etat) == 0) {
    // The device number is left out: a network share may get another at each mount.
    cle += "|i" + QByteArray::number(quint64(etat.st_ino));
  }
  return QString::fromLatin1(
      QCryptographicHash::hash(cle, QCryptographicHash::Sha1).toHex().left(16));
}

struct Inscription {
  bool ok = false;
  bool prise = false;  // another workstation registered the letter first
  QString message;     // why it was not registered
};

// Adds the row of `lettre` to the table of `base` (the orifex.mdb at `chemin`) and writes the
// settings keys of the letter and of its mark, all or none. The letter is looked for again
// under the write lock, so that a workstation registering it at the same moment is seen.
Inscription inscrire(const QString& chemin, db::Connexion& base, const QString& lettre) {
  EtatProgramme& e = etat_programme;
  if (e.chemin_ini.isEmpty()) e.chemin_ini = chemin_fichier_ini();
  const FichierIni ini(e.chemin_ini);
  const QString cles[] = {kCleLettre, kCleMarque};
  const QString valeurs[] = {lettre, marque_base(chemin)};
  QString avant[2];
  for (int i = 0; i < 2; ++i) avant[i] = ini.lire_texte(kSection, cles[i], QString());
  int ecrites = 0;
  bool prise = false;
  const bool ok = base.transaction([&] {
    const auto lignes = base.lignes(kTable);
    if (!lignes) return false;
    for (const QSqlRecord& l : *lignes) {
      if (l.value(QStringLiteral("lettre")).toString() == lettre) {
        prise = true;
        return false;
      }
    }
    if (!base.executer(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                           .arg(db::identifiant(kTable), db::identifiant(QStringLiteral("lettre"))),
                       {lettre})) {
      return false;
    }
    for (; ecrites < 2; ++ecrites) {
      if (!ini.ecrire(kSection, cles[ecrites], valeurs[ecrites])) return false;
    }
    return true;
  });
  if (ok) return {true, false, {}};
  for (int i = 0; i < ecrites; ++i) ini.ecrire(kSection, cles[i], avant[i]);
  if (prise) return {false, true, message_en_service()};
  if (ecrites < 2 && base.erreur().isEmpty()) {
    return {false, false,
            message_parametres_non_ecrits(e.chemin_ini)};
  }
  return {false, false,
          texte_local(QStringLiteral("La lettre n'a pas pu être enregistrée dans orifex.mdb :\n"),
                      QStringLiteral("The letter could not be saved in orifex.mdb:\n")) +
              base.erreur()};
}

}  // namespace

std::optional<QStringList> lettres_en_service(QString* erreur) {
  if (serveur::serveur_actif()) return lettres_serveur(erreur);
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
  if (serveur::serveur_actif()) {
    const InscriptionServeur r = inscrire_lettre_serveur(lettre);
    return {r.ok, r.message};
  }
  const QString chemin = RenvoiChemin(QStringLiteral("orifex.mdb"));
  db::Connexion base = db::Connexion::ouvrir_verifiee(chemin);
  const auto lignes = base.lignes(kTable);
  if (!lignes) return {false, message_illisible(base.ok() ? kTable : db::raison_echec(base))};
  for (const QSqlRecord& l : *lignes) {
    if (l.value(QStringLiteral("lettre")).toString() == lettre) return {false, message_en_service()};
  }
  const Inscription r = inscrire(chemin, base, lettre);
  return {r.ok, r.message};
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

ResultatLettreDemarrage lettre_au_demarrage(const QString& lettre) {
  using I = IssueLettreDemarrage;
  if (serveur::serveur_actif()) {
    QString erreur;
    switch (lettre_serveur_au_demarrage(lettre, &erreur)) {
      case LettreServeur::a_ce_poste: return {I::deja_inscrite, {}};
      case LettreServeur::prise: return {I::prise, message_prise_serveur(lettre)};
      case LettreServeur::illisible: return {I::non_verifiee, erreur};
      case LettreServeur::libre: break;
    }
    const InscriptionServeur r = inscrire_lettre_serveur(lettre);
    if (r.ok) return {I::inscrite, {}};
    if (r.prise) return {I::prise, message_prise_serveur(lettre)};
    return {I::non_verifiee, message_lettre_non_inscrite(lettre) + r.message};
  }
  EtatProgramme& e = etat_programme;
  if (e.chemin_ini.isEmpty()) e.chemin_ini = chemin_fichier_ini();
  const QString chemin = RenvoiChemin(QStringLiteral("orifex.mdb"));
  db::Connexion base = db::Connexion::ouvrir_verifiee(chemin);
  const auto lignes = base.lignes(kTable);
  // What keeps orifex.mdb from serving is said by the start-up itself.
  if (!lignes) return {I::non_verifiee, {}};
  for (const QSqlRecord& l : *lignes) {
    if (l.value(QStringLiteral("lettre")).toString() != lettre) continue;
    const QString marque = FichierIni(e.chemin_ini).lire_texte(kSection, kCleMarque, QString());
    if (marque == marque_base(chemin)) return {I::deja_inscrite, {}};
    return {I::prise, message_prise(lettre)};
  }
  const Inscription r = inscrire(chemin, base, lettre);
  if (r.ok) return {I::inscrite, {}};
  if (r.prise) return {I::prise, message_prise(lettre)};
  return {I::non_verifiee,
          message_lettre_non_inscrite(lettre) + r.message};
}

}  // namespace orifex
