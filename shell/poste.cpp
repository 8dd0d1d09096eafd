#include "shell/poste.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <algorithm>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/magasins.h"
#include "common/base.h"
#include "shell/poste_serveur.h"
#include "common/chemins.h"
#include "common/fichier_ini.h"
#include "common/reglages_orifex.h"
#include "affaire/etat.h"

namespace orifex {

namespace {
const QString kTable = QStringLiteral("initiale");
// Which installation holds each letter: a table of its own beside `initiale`, which keeps the
// one field earlier versions read and write.
const QString kTableDetenteurs = QStringLiteral("initiale_installation");
const QString kSection = QStringLiteral("Options");
const QString kCleLettre = QStringLiteral("initiale");
const QString kCleMarque = QStringLiteral("initiale_base");

QString message_lettre_invalide() {
  return texte_local(QStringLiteral("La lettre du poste est une seule lettre de A à Z."),
                     QStringLiteral("The workstation letter is one single letter from A to Z."));
}

QString message_en_service() { return message_lettre_en_service(); }

std::function<void()> avant_inscription;

// This installation: the computer, known by its machine id, and the settings file the program
// runs with. Two installations of one user on one computer are two; one installation whose
// orifex.mdb was restored, or whose settings lost their mark, is still itself.
struct Installation {
  QString cle;
  QString nom;  // as the tables keep it (detenteur_garde), worded by texte_detenteur
};

Installation cette_installation() {
  EtatProgramme& e = etat_programme;
  if (e.chemin_ini.isEmpty()) e.chemin_ini = chemin_fichier_ini();
  const QString ini = QFileInfo(e.chemin_ini).absoluteFilePath();
  QByteArray machine = QSysInfo::machineUniqueId();
  if (machine.isEmpty()) machine = QSysInfo::machineHostName().toUtf8();
  QString utilisateur;
  if (const passwd* pw = ::getpwuid(::getuid())) utilisateur = QString::fromLocal8Bit(pw->pw_name);
  if (utilisateur.isEmpty()) utilisateur = QString::number(::getuid());
  Installation i;
  i.cle = QString::fromLatin1(QCryptographicHash::hash(machine + '|' + ini.toUtf8(),
                                                       QCryptographicHash::Sha1)
                                  .toHex()
                                  .left(16));
  i.nom = detenteur_garde({utilisateur, QSysInfo::machineHostName(), ini});
  return i;
}

// The installation that holds `lettre`, when the table says it (letters registered by earlier
// versions name none).
std::optional<Installation> detenteur(db::Connexion& base, const QString& lettre) {
  if (!base.table_existe(kTableDetenteurs)) return std::nullopt;
  QSqlQuery q;
  if (!base.executer(QStringLiteral("SELECT \"installation\", \"nom\" FROM %1 WHERE \"lettre\" = ?")
                         .arg(db::identifiant(kTableDetenteurs)),
                     {lettre}, &q) ||
      !q.next()) {
    return std::nullopt;
  }
  return Installation{q.value(0).toString(), q.value(1).toString()};
}

QString message_tenue(const QString& message, const std::optional<Installation>& d) {
  return orifex::message_tenue(message, d ? texte_detenteur(d->nom) : QString());
}

// The table of letters as this version keeps it, made so inside a write: one row per letter
// (earlier versions could register one twice; the first row of each stays, and every letter
// with it), a unique index that refuses a second, and the table of their holders.
bool preparer_tables(db::Connexion& base) {
  return base.executer(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\"lettre\" TEXT PRIMARY KEY, "
                                      "\"installation\" TEXT NOT NULL, \"nom\" TEXT NOT NULL)")
                           .arg(db::identifiant(kTableDetenteurs))) &&
         base.executer(QStringLiteral("DELETE FROM %1 WHERE rowid NOT IN (SELECT min(rowid) FROM %1 "
                                      "GROUP BY \"lettre\")")
                           .arg(db::identifiant(kTable))) &&
         base.executer(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS \"initiale_lettre\" ON %1 "
                                      "(\"lettre\")")
                           .arg(db::identifiant(kTable)));
}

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
  std::optional<Installation> tenue_par;
  const Installation moi = cette_installation();
  if (avant_inscription) avant_inscription();
  const bool ok = base.transaction([&] {
    if (!preparer_tables(base)) return false;
    const auto lignes = base.lignes(kTable);
    if (!lignes) return false;
    for (const QSqlRecord& l : *lignes) {
      if (l.value(QStringLiteral("lettre")).toString() != lettre) continue;
      tenue_par = detenteur(base, lettre);
      // This installation's own letter (its settings lost it, or orifex.mdb was restored): it
      // is registered again in the settings, and the table stays as it is.
      if (tenue_par && tenue_par->cle == moi.cle) break;
      prise = true;
      return false;
    }
    const bool a_inscrire = !(tenue_par && tenue_par->cle == moi.cle);
    if (a_inscrire &&
        (!base.executer(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                            .arg(db::identifiant(kTable), db::identifiant(QStringLiteral("lettre"))),
                        {lettre}) ||
         !base.executer(QStringLiteral("INSERT OR REPLACE INTO %1 (\"lettre\", \"installation\", "
                                       "\"nom\") VALUES (?, ?, ?)")
                            .arg(db::identifiant(kTableDetenteurs)),
                        {lettre, moi.cle, moi.nom}))) {
      return false;
    }
    for (; ecrites < 2; ++ecrites) {
      if (!ini.ecrire(kSection, cles[ecrites], valeurs[ecrites])) return false;
    }
    return true;
  });
  if (ok) return {true, false, {}};
  for (int i = 0; i < ecrites; ++i) ini.ecrire(kSection, cles[i], avant[i]);
  if (prise) return {false, true, message_tenue(message_en_service(), tenue_par)};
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
  return magasin_lettres().en_service(erreur);
}

ResultatLettre enregistrer_lettre(const QString& lettre) {
  if (!lettre_poste_valide(lettre)) return {false, message_lettre_invalide()};
  return magasin_lettres().enregistrer(lettre);
}

ResultatLettreDemarrage lettre_au_demarrage(const QString& lettre) {
  return magasin_lettres().au_demarrage(lettre);
}

namespace {

// ---- The letters in orifex.mdb.

std::optional<QStringList> lettres_en_service_dossier(QString* erreur) {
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

ResultatLettre enregistrer_lettre_dossier(const QString& lettre) {
  const QString chemin = RenvoiChemin(QStringLiteral("orifex.mdb"));
  db::Connexion base = db::Connexion::ouvrir_verifiee(chemin);
  const auto lignes = base.lignes(kTable);
  if (!lignes) return {false, message_illisible(base.ok() ? kTable : db::raison_echec(base))};
  for (const QSqlRecord& l : *lignes) {
    if (l.value(QStringLiteral("lettre")).toString() != lettre) continue;
    const std::optional<Installation> d = detenteur(base, lettre);
    // This installation's own letter is taken back; another's is refused, naming who holds it.
    if (!d || d->cle != cette_installation().cle) {
      return {false, message_tenue(message_en_service(), d)};
    }
  }
  const Inscription r = inscrire(chemin, base, lettre);
  return {r.ok, r.message};
}

}  // namespace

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

namespace {

ResultatLettreDemarrage lettre_au_demarrage_dossier(const QString& lettre) {
  using I = IssueLettreDemarrage;
  EtatProgramme& e = etat_programme;
  if (e.chemin_ini.isEmpty()) e.chemin_ini = chemin_fichier_ini();
  const QString chemin = RenvoiChemin(QStringLiteral("orifex.mdb"));
  db::Connexion base = db::Connexion::ouvrir_verifiee(chemin);
  const auto lignes = base.lignes(kTable);
  // What keeps orifex.mdb from serving is said by the start-up itself.
  if (!lignes) return {I::non_verifiee, {}};
  for (const QSqlRecord& l : *lignes) {
    if (l.value(QStringLiteral("lettre")).toString() != lettre) continue;
    // The table says which installation holds it: this one's whatever its settings' mark
    // says (settings without it, a restored orifex.mdb), another's named.
    if (const std::optional<Installation> d = detenteur(base, lettre)) {
      if (d->cle == cette_installation().cle) return {I::deja_inscrite, {}};
      return {I::prise, message_tenue(message_prise(lettre), d)};
    }
    // A letter an earlier version registered: the settings' mark tells whether it was here.
    const QString marque = FichierIni(e.chemin_ini).lire_texte(kSection, kCleMarque, QString());
    if (marque == marque_base(chemin)) return {I::deja_inscrite, {}};
    return {I::prise, message_prise(lettre)};
  }
  const Inscription r = inscrire(chemin, base, lettre);
  if (r.ok) return {I::inscrite, {}};
  if (r.prise) return {I::prise, message_prise(lettre) + r.message.mid(message_en_service().size())};
  return {I::non_verifiee,
          message_lettre_non_inscrite(lettre) + r.message};
}

}  // namespace

namespace {
ResultatLettre liberer_lettre_dossier(const QString& lettre) {
  EtatProgramme& e = etat_programme;
  if (e.chemin_ini.isEmpty()) e.chemin_ini = chemin_fichier_ini();
  const QString chemin = RenvoiChemin(QStringLiteral("orifex.mdb"));
  db::Connexion base = db::Connexion::ouvrir_verifiee(chemin);
  if (!base.ok()) return {false, message_illisible(db::raison_echec(base))};
  const Installation moi = cette_installation();
  const FichierIni ini(e.chemin_ini);
  const bool celle_des_parametres =
      ReglagesOrifex(e.chemin_ini).lettre_poste() == lettre &&
      ini.lire_texte(kSection, kCleMarque, QString()) == marque_base(chemin);
  QString refus;
  const bool ok = base.transaction([&] {
    if (!preparer_tables(base)) return false;
    const auto lignes = base.lignes(kTable);
    if (!lignes) return false;
    const bool inscrite = std::any_of(lignes->cbegin(), lignes->cend(), [&](const QSqlRecord& l) {
      return l.value(QStringLiteral("lettre")).toString() == lettre;
    });
    if (!inscrite) {
      refus = message_lettre_pas_en_service(lettre);
      return false;
    }
    const std::optional<Installation> d = detenteur(base, lettre);
    if (d ? d->cle != moi.cle : !celle_des_parametres) {
      refus = message_lettre_d_une_autre(lettre, d ? texte_detenteur(d->nom) : QString());
      return false;
    }
    return base.executer(QStringLiteral("DELETE FROM %1 WHERE \"lettre\" = ?").arg(db::identifiant(kTable)),
                         {lettre}) &&
           base.executer(QStringLiteral("DELETE FROM %1 WHERE \"lettre\" = ?")
                             .arg(db::identifiant(kTableDetenteurs)),
                         {lettre});
  });
  if (!ok) {
    if (!refus.isEmpty()) return {false, refus};
    return {false, texte_local(QStringLiteral("La lettre n'a pas pu être libérée dans orifex.mdb :\n"),
                               QStringLiteral("The letter could not be freed in orifex.mdb:\n")) +
                       db::raison_echec(base)};
  }
  return {true, {}};
}
}  // namespace

ResultatLettre liberer_lettre(const QString& lettre) {
  if (!lettre_poste_valide(lettre)) return {false, message_lettre_invalide()};
  const ResultatLettre r = magasin_lettres().liberer(lettre);
  if (!r.ok) return r;
  // Freed: the settings no longer give it, and the next start asks for a letter.
  EtatProgramme& e = etat_programme;
  if (e.chemin_ini.isEmpty()) e.chemin_ini = chemin_fichier_ini();
  const FichierIni ini(e.chemin_ini);
  // The letter as the start reads it ("q" is Q), so that a letter freed is never taken again.
  if (ReglagesOrifex(e.chemin_ini).lettre_poste() == lettre) {
    ini.ecrire(kSection, kCleLettre, QString());
    ini.ecrire(kSection, kCleMarque, QString());
  }
  if (e.lettre_poste == lettre) e.lettre_poste.clear();
  return r;
}

void definir_avant_inscription_lettre(std::function<void()> f) { avant_inscription = std::move(f); }

// ---- The two letter stores: orifex.mdb, or the office's server (shell/poste_serveur.h).

namespace {

class LettresDossier final : public MagasinLettres {
 public:
  std::optional<QStringList> en_service(QString* erreur) override {
    return lettres_en_service_dossier(erreur);
  }
  ResultatLettre enregistrer(const QString& lettre) override {
    return enregistrer_lettre_dossier(lettre);
  }
  ResultatLettreDemarrage au_demarrage(const QString& lettre) override {
    return lettre_au_demarrage_dossier(lettre);
  }
  ResultatLettre liberer(const QString& lettre) override { return liberer_lettre_dossier(lettre); }
};

// This workstation as the server's table of letters knows a holder.
PosteServeur ce_poste_serveur() {
  EtatProgramme& e = etat_programme;
  if (e.chemin_ini.isEmpty()) e.chemin_ini = chemin_fichier_ini();
  const Installation moi = cette_installation();
  return {moi.cle, moi.nom, e.chemin_ini, marque_base(RenvoiChemin(QStringLiteral("orifex.mdb")))};
}

class LettresServeur final : public MagasinLettres {
 public:
  std::optional<QStringList> en_service(QString* erreur) override { return lettres_serveur(erreur); }
  ResultatLettre enregistrer(const QString& lettre) override {
    const InscriptionServeur r = inscrire_lettre_serveur(lettre, ce_poste_serveur());
    return {r.ok, r.message};
  }
  ResultatLettreDemarrage au_demarrage(const QString& lettre) override {
    return lettre_serveur_au_demarrage(lettre, ce_poste_serveur());
  }
  ResultatLettre liberer(const QString& lettre) override {
    return liberer_lettre_serveur(lettre, ce_poste_serveur());
  }
};

}  // namespace

MagasinLettres& magasin_lettres() {
  return magasin_du_reglage<MagasinLettres, LettresDossier, LettresServeur>();
}

}  // namespace orifex
