#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

#include <sqlite3.h>
#include <unistd.h>

#include "common/services.h"
#include "common/son.h"
#include "common/base.h"
#include "common/suivi_attente.h"
#include "common/chemins.h"
#include "common/fichier_ini.h"
#include "shell/demarrage.h"
#include "affaire/etat.h"
#include "shell/preferences.h"
#include "common/messages.h"
#include "shell/ui/feuille_menu.h"
#include "shell/ui/programme.h"
#include "quotation/offres.h"
#include "tests/quotation_exemple.h"
#include "tests/support/attente_test.h"
#include "tests/support/base_tenue.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"

using namespace orifex;
using orifex::test::Environnement;

namespace {
const QByteArray kQuinzeLignes =
    "[Orifex]\r\npremier =0\r\n\r\n[RepFile]\r\nRepFilePath=A:\\\r\n\r\n[Options]\r\n"
    "Feuille_acceuille=0\r\nSauvegarde=0\r\nSon =1\r\nBoitedialogue =0\r\n"
    "Boitedialogueiso =0\r\nLangue =F\r\ninitiale=\r\nBoiteinfo =0\r\n";

struct Fenetres {
  int infos = 0;
  int assistants = 0;
  int societe = 0;
  QStringList avertissements;
  bool cocher_info = false;
  void installer() {
    InterfaceDemarrage i;
    i.afficher_info = [this](const QString&) {
      ++infos;
      return cocher_info;
    };
    i.afficher_assistant = [this] { ++assistants; };
    i.afficher_table_societe = [this] { ++societe; };
    definir_interface_demarrage(i);
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      avertissements << d.texte;
      return false;
    });
  }
};

class Demarrage : public ::testing::Test {
 protected:
  PorteeServices portee_;  // this test's balloons and windows
  void SetUp() override {
    test::remettre_etat_initial();
    fenetres.installer();
  }
  void TearDown() override { definir_afficheur_bulle({}); }
  Environnement env;
  Fenetres fenetres;
};
}  // namespace

TEST_F(Demarrage, FifteenLinesByteForByte) {
  EXPECT_EQ(lignes_creation_ini(), kQuinzeLignes);
  EXPECT_EQ(lignes_creation_ini().count("\r\n"), 15);
}

// Rewritten when no letter is stored: a missing file gets the fifteen lines; a file there keeps
// every byte but the value of initiale, and gains each key of the fifteen lines it lacks, with
// the value the missing key reads as (sounds off, the notices and the information hidden). A
// first run that chose English keeps it.
TEST_F(Demarrage, SettingsFileWrittenWhenMissingOrWithoutALetter) {
  const QByteArray ajoutees =
      "Feuille_acceuille=0\r\nSauvegarde=0\r\nSon =0\r\nBoitedialogue =1\r\nBoitedialogueiso =1\r\n";
  const QByteArray fin = "[Orifex]\r\npremier =0\r\n[RepFile]\r\nRepFilePath=A:\\\r\n";
  const struct {
    const char* nom;
    QByteArray avant;
    QByteArray apres;  // null: left as it is
  } cas[] = {
      {"missing file", QByteArray(), kQuinzeLignes},
      {"empty letter", "[Options]\r\ninitiale=\r\nLangue =A\r\n",
       "[Options]\r\ninitiale=\r\nLangue =A\r\n" + ajoutees + "Boiteinfo =1\r\n" + fin},
      {"letter A", "[Options]\r\ninitiale=A\r\nLangue =A\r\n", QByteArray()},
      {"digit 5", "[Options]\r\ninitiale=5\r\n",
       "[Options]\r\ninitiale=\r\n" + ajoutees + "Langue =F\r\nBoiteinfo =1\r\n" + fin},
      {"zero", "[Options]\r\ninitiale=0\r\nSon=0\r\n",
       "[Options]\r\ninitiale=\r\nSon=0\r\nFeuille_acceuille=0\r\nSauvegarde=0\r\n"
       "Boitedialogue =1\r\nBoitedialogueiso =1\r\nLangue =F\r\nBoiteinfo =1\r\n" + fin},
  };
  for (const auto& c : cas) {
    QFile::remove(env.ini());
    if (!c.avant.isNull()) env.ecrire_ini(c.avant);
    EXPECT_TRUE(test_fichier_ini()) << c.nom;
    EXPECT_EQ(etat_programme.chemin_ini, env.ini());
    EXPECT_EQ(env.lire_ini(), c.apres.isNull() ? c.avant : c.apres) << c.nom;
  }
}

TEST_F(Demarrage, UnwritableSettingsFileIsReported) {
  QDir().mkpath(env.ini());  // a folder where the file should be
  EXPECT_FALSE(test_fichier_ini());
}

TEST_F(Demarrage, LanguageOffsets) {
  const struct {
    QByteArray ini;
    const char* langue;
    int offset;
  } cas[] = {{"", "F", 100},
             {"[Options]\r\nLangue =A\r\n", "A", 1100},
             {"[Options]\r\nLangue=F\r\n", "F", 100},
             {"[Options]\r\nLangue=a\r\n", "A", 1100},  // case-folded, as the letter is
             {"[Options]\r\nLangue=f\r\n", "F", 100},
             {"[Options]\r\nLangue=D\r\n", "F", 100},  // none of its choices: French, said
             {"[Options]\r\nLangue=\r\n", "F", 100}};
  for (const auto& c : cas) {
    QFile::remove(env.ini());
    if (!c.ini.isEmpty()) env.ecrire_ini(c.ini);
    etat_programme.chemin_ini = env.ini();
    init_langue();
    EXPECT_EQ(langue_programme().langue, QLatin1String(c.langue)) << c.ini.constData();
    EXPECT_EQ(langue_programme().ecran, c.offset);
    EXPECT_EQ(langue_programme().impression, c.offset);
  }
}

TEST_F(Demarrage, SplashUnlessFeuilleAcceuilleSaysNot) {
  const struct {
    const char* valeur;
    bool splash;
  } cas[] = {{"0", true}, {"10", true}, {"1", false}, {"", true},
             {"2", true}};  // none of its choices: said, and 0 taken as the options window does
  etat_programme.chemin_ini = env.ini();
  for (const auto& c : cas) {
    env.ecrire_ini(QByteArray("[Options]\r\nFeuille_acceuille=") + c.valeur + "\r\n");
    EXPECT_EQ(splash_a_afficher(), c.splash) << c.valeur;
  }
}

TEST_F(Demarrage, FirstRunSequence) {
  ASSERT_TRUE(test_fichier_ini());
  init_langue();
  QFile(RenvoiChemin(QStringLiteral("orifex_transfert.mdb"))).open(QIODevice::WriteOnly);
  QFile(RenvoiChemin(QStringLiteral("OF12_A.orx"))).open(QIODevice::WriteOnly);
  QFile(RenvoiChemin(QStringLiteral("OF13_A.orx.part"))).open(QIODevice::WriteOnly);
  QFile(RenvoiChemin(QStringLiteral("OF14_A.orx.part.aB3xYz"))).open(QIODevice::WriteOnly);
  QFile(RenvoiChemin(QStringLiteral("autre.orx"))).open(QIODevice::WriteOnly);
  fenetres.cocher_info = true;

  premiere_creation_accueil(article_courant, etat_programme);

  EXPECT_EQ(fenetres.infos, 1);
  EXPECT_EQ(fenetres.assistants, 1);
  const FichierIni ini(env.ini());
  EXPECT_EQ(ini.lire_entier(QStringLiteral("Orifex"), QStringLiteral("premier")), 1);
  EXPECT_EQ(ini.lire_entier(QStringLiteral("Options"), QStringLiteral("Boiteinfo")), 1);
  EXPECT_EQ(etat_programme.etat_son, QStringLiteral("Open"));
  EXPECT_EQ(etat_programme.compteur_passage, 1);
  EXPECT_EQ(article_courant.societe, QStringLiteral("SOCIETE D'ESSAI"));
  // Sound 14 is asked before the sound switch is read, so it stays silent.
  EXPECT_EQ(test::sons().joues, (QList<int>{10, 11}));
  EXPECT_TRUE(QFile::exists(RenvoiChemin(QStringLiteral("orifex_offre.mdb"))));
  EXPECT_FALSE(QFile::exists(RenvoiChemin(QStringLiteral("orifex_transfert.mdb"))));
  EXPECT_FALSE(QFile::exists(RenvoiChemin(QStringLiteral("OF12_A.orx"))));
  EXPECT_FALSE(QFile::exists(RenvoiChemin(QStringLiteral("OF13_A.orx.part"))));
  EXPECT_FALSE(QFile::exists(RenvoiChemin(QStringLiteral("OF14_A.orx.part.aB3xYz"))));
  EXPECT_TRUE(QFile::exists(RenvoiChemin(QStringLiteral("autre.orx"))));
  EXPECT_TRUE(fenetres.avertissements.isEmpty());

  // Second creation in the same run: neither the information nor the assistant again.
  test::sons().joues.clear();
  premiere_creation_accueil(article_courant, etat_programme);
  EXPECT_EQ(fenetres.infos, 1);
  EXPECT_EQ(fenetres.assistants, 1);
  EXPECT_EQ(test::sons().joues, (QList<int>{11}));
}

TEST_F(Demarrage, SoundsOffAndEnglishGreeting) {
  env.ecrire_ini("[Orifex]\r\npremier=1\r\n[Options]\r\nSon=0\r\nBoiteinfo=1\r\nLangue=A\r\ninitiale=B\r\n");
  ASSERT_TRUE(test_fichier_ini());
  init_langue();
  premiere_creation_accueil(article_courant, etat_programme);
  EXPECT_EQ(fenetres.infos, 0);
  EXPECT_EQ(fenetres.assistants, 0);
  EXPECT_EQ(etat_programme.etat_son, QStringLiteral("Close"));
  EXPECT_TRUE(test::sons().joues.isEmpty());

  etat_programme.etat_son = QStringLiteral("Open");
  etat_programme.compteur_passage = 1;
  premiere_creation_accueil(article_courant, etat_programme);
  EXPECT_EQ(test::sons().joues, (QList<int>{15}));
}

QByteArray contenu(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ecrire_fichier(const QString& chemin, const QByteArray& octets) {
  QFile f(chemin);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(octets);
}

TEST_F(Demarrage, CompactionKeepsQuotationsAndSurvivesABrokenFile) {
  const QString chemin = RenvoiChemin(QStringLiteral("orifex_offre.mdb"));
  ResultatCompactage r = compacte_base_offres();
  EXPECT_TRUE(r.ok && r.absente) << r.message.toStdString();
  EXPECT_FALSE(QFile::exists(chemin));  // never made by the compaction
  {
    db::Connexion c = db::Connexion::ouvrir_ou_creer(chemin);
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE \"OF3_A\" (\"Item\" TEXT)")));
    ASSERT_TRUE(c.executer(QStringLiteral("INSERT INTO \"OF3_A\" VALUES ('1')")));
  }
  r = compacte_base_offres();
  EXPECT_TRUE(r.ok && !r.absente) << r.message.toStdString();
  {
    db::Connexion c = db::Connexion::ouvrir(chemin);
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c.lignes(QStringLiteral("OF3_A"))->size(), 1);
  }
  EXPECT_FALSE(QFile::exists(RenvoiChemin(QStringLiteral("orifex_offre1.mdb"))));

  // A damaged file is reported, never deleted.
  QFile::remove(chemin);
  ecrire_fichier(chemin, QByteArray(2048, 'x'));
  r = compacte_base_offres();
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.message.isEmpty());
  EXPECT_EQ(contenu(chemin), QByteArray(2048, 'x'));
  etat_programme.chemin_ini = env.ini();
  premiere_creation_accueil(article_courant, etat_programme);
  EXPECT_EQ(fenetres.avertissements.size(), 1);
  EXPECT_EQ(etat_programme.compteur_passage, 1);  // start-up went on
}

TEST_F(Demarrage, CompactionOnlyWhenThereIsSpaceToReclaim) {
  const QString chemin = RenvoiChemin(QStringLiteral("orifex_offre.mdb"));
  const auto executer = [&](const QString& sql) {
    db::Connexion c = db::Connexion::ouvrir_ou_creer(chemin);
    ASSERT_TRUE(c.executer(sql)) << sql.toStdString() << c.erreur().toStdString();
  };
  const auto pages_libres = [&] {
    db::Connexion c = db::Connexion::ouvrir(chemin);
    QSqlQuery q;
    return c.executer(QStringLiteral("PRAGMA freelist_count"), {}, &q) && q.next()
               ? q.value(0).toInt()
               : -1;
  };
  // A small quotation and a large one (a hundred pages).
  executer(QStringLiteral("CREATE TABLE \"OF3_A\" (\"Item\" TEXT, \"t\" TEXT)"));
  executer(QStringLiteral("INSERT INTO \"OF3_A\" VALUES ('1', 'x')"));
  executer(QStringLiteral("CREATE TABLE \"OF4_A\" (\"Item\" TEXT, \"t\" TEXT)"));
  executer(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                          "WHERE i < 300) INSERT INTO \"OF4_A\" SELECT i, printf('%.1000c', 'x') "
                          "FROM n"));
  etat_programme.chemin_ini = env.ini();

  // Compact already, then a few free pages: the file is not rewritten, to the byte.
  QByteArray avant = contenu(chemin);
  premiere_creation_accueil(article_courant, etat_programme);
  EXPECT_EQ(contenu(chemin), avant);
  executer(QStringLiteral("DELETE FROM \"OF4_A\" WHERE rowid <= 12"));
  ASSERT_GT(pages_libres(), 0);
  avant = contenu(chemin);
  EXPECT_FALSE(compacte_base_offres().compactee);
  EXPECT_EQ(contenu(chemin), avant);

  // A deleted quotation leaves a good part of the file free: compacted, nothing else lost, and
  // the program's connection closed around it.
  executer(QStringLiteral("DROP TABLE \"OF4_A\""));
  ASSERT_TRUE(db::connexion_programme(chemin).ok());
  const qint64 taille = QFileInfo(chemin).size();
  premiere_creation_accueil(article_courant, etat_programme);
  EXPECT_LT(QFileInfo(chemin).size(), taille / 10);
  EXPECT_EQ(pages_libres(), 0);
  EXPECT_FALSE(db::connexion_programme_ouverte(chemin));
  db::Connexion c = db::Connexion::ouvrir(chemin);
  EXPECT_EQ(c.lignes(QStringLiteral("OF3_A"))->size(), 1);
  EXPECT_TRUE(fenetres.avertissements.isEmpty());
}

TEST_F(Demarrage, DatabasesThatCannotServeAreNamedAtStartAndLeftAlone) {
  const QString reference = QStringLiteral("orifex.mdb");
  const QString offres = QStringLiteral("orifex_offre.mdb");
  const QByteArray pas_une_base(4096, 'x');
  enum class Etat { Absent, Vide, Illisible, Dossier, SansTables, Verrouille };
  const struct {
    const char* nom;
    QString fichier;
    Etat etat;
    const char* langue;
    QStringList dans_le_message;
  } cas[] = {
      {"reference missing", reference, Etat::Absent, "F",
       {"est absente", "ni le dimensionnement ni l'enregistrement des offres"}},
      {"reference missing, English", reference, Etat::Absent, "A",
       {"is missing", "neither sizing nor saving quotations"}},
      {"reference empty", reference, Etat::Vide, "F", {"est vide", "dimensionnement"}},
      {"reference not a database", reference, Etat::Illisible, "F",
       {"n'est pas une base de données", "dimensionnement"}},
      {"reference is a folder", reference, Etat::Dossier, "F",
       {"ne peut pas être ouverte", "dimensionnement"}},
      {"reference without its tables", reference, Etat::SansTables, "A",
       {"lacks the tables numoffre, sectapi", "sizing"}},
      {"quotations damaged", offres, Etat::Illisible, "F",
       {"est endommagée", "ni enregistrées ni ouvertes"}},
      {"quotations damaged, English", offres, Etat::Illisible, "A",
       {"is damaged", "neither saved nor opened"}},
      {"quotations locked", offres, Etat::Verrouille, "F",
       {"verrouillée par un autre programme", "ni enregistrées ni ouvertes"}},
  };
  const test::AttenteVerrouCourte courte;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Environnement local;
    test::remettre_etat_initial();
    fenetres = Fenetres{};
    fenetres.installer();
    local.ecrire_ini(QByteArray("[Orifex]\r\npremier=1\r\n[Options]\r\nBoiteinfo=1\r\nLangue=") +
                     c.langue + "\r\n");
    etat_programme.chemin_ini = local.ini();
    init_langue();
    const QString chemin = RenvoiChemin(c.fichier);
    if (c.fichier == offres) db::Connexion::ouvrir_ou_creer(chemin);
    QFile::remove(chemin);
    std::optional<db::Connexion> verrou;
    switch (c.etat) {
      case Etat::Absent: break;
      case Etat::Vide: ecrire_fichier(chemin, QByteArray()); break;
      case Etat::Illisible: ecrire_fichier(chemin, pas_une_base); break;
      case Etat::Dossier: QDir().mkpath(chemin); break;
      case Etat::SansTables:
        ASSERT_TRUE(db::Connexion::ouvrir_ou_creer(chemin).executer(
            QStringLiteral("CREATE TABLE \"Personalisation\" (\"Nom\" TEXT)")));
        break;
      case Etat::Verrouille:
        verrou.emplace(db::Connexion::ouvrir_ou_creer(chemin));
        ASSERT_TRUE(verrou->executer(QStringLiteral("CREATE TABLE \"OF1_A\" (\"Item\" TEXT)")));
        ASSERT_TRUE(verrou->executer(QStringLiteral("BEGIN EXCLUSIVE")));
        break;
    }
    const QByteArray avant = contenu(chemin);

    premiere_creation_accueil(article_courant, etat_programme);

    ASSERT_EQ(fenetres.avertissements.size(), 1);
    const QString& m = fenetres.avertissements[0];
    EXPECT_TRUE(m.contains(QDir::toNativeSeparators(chemin))) << m.toStdString();
    for (const QString& f : c.dans_le_message) EXPECT_TRUE(m.contains(f)) << m.toStdString();
    EXPECT_EQ(etat_programme.compteur_passage, 1);  // start-up went on
    // Nothing made, replaced or changed.
    EXPECT_EQ(QFile::exists(chemin), c.etat != Etat::Absent);
    EXPECT_EQ(contenu(chemin), avant);
    if (verrou) {
      EXPECT_TRUE(verrou->executer(QStringLiteral("ROLLBACK")));
    }
  }
}

// The quotations live in orifex_offre.mdb: a folder moved or a disk not mounted must not get
// an empty file in its place, into which the next saves would go unseen. A file of no byte (a
// copy cut short, a disk that was full) holds no quotation either, and SQLite would take it for
// an empty database: it is asked about as a missing one.
TEST_F(Demarrage, MissingQuotationDatabaseIsMadeOnlyWhenTheUserSaysYes) {
  for (const bool vide : {false, true}) {
    for (const bool oui : {true, false}) {
      SCOPED_TRACE(std::string(vide ? "empty file, " : "missing, ") + (oui ? "yes" : "no"));
      Environnement local;
      test::remettre_etat_initial();
      fenetres = Fenetres{};
      fenetres.installer();
      QStringList questions;
      definir_question([&](const QString&, const QString& texte) {
        questions << texte;
        return oui;
      });
      local.ecrire_ini("[Orifex]\r\npremier=1\r\n[Options]\r\nBoiteinfo=1\r\nLangue=F\r\n");
      etat_programme.chemin_ini = local.ini();
      init_langue();
      const QString chemin = RenvoiChemin(QStringLiteral("orifex_offre.mdb"));
      if (vide) ecrire_fichier(chemin, QByteArray());

      premiere_creation_accueil(article_courant, etat_programme);

      ASSERT_EQ(questions.size(), 1);
      EXPECT_TRUE(questions[0].contains(QDir::toNativeSeparators(chemin)))
          << questions[0].toStdString();
      EXPECT_TRUE(questions[0].contains(vide ? QStringLiteral("fichier vide (0 octet)")
                                             : QStringLiteral("introuvable")))
          << questions[0].toStdString();
      EXPECT_TRUE(fenetres.avertissements.isEmpty());
      EXPECT_EQ(etat_programme.compteur_passage, 1);  // start-up went on
      if (oui) {
        db::Connexion c = db::Connexion::ouvrir(chemin);
        EXPECT_TRUE(c.ok());
        EXPECT_TRUE(c.tables().isEmpty());
        EXPECT_GT(QFileInfo(chemin).size(), 0);  // a database file now, for every later start
        continue;
      }
      // No: nothing made or changed in the program folder, and a save says why it is refused.
      const QStringList restes =
          vide ? QStringList{QStringLiteral("orifex_offre.mdb")} : QStringList();
      EXPECT_EQ(
          QDir(local.programme()).entryList({QStringLiteral("orifex_offre*")}, QDir::AllEntries),
          restes);
      test::article_air();
      creatable(article_courant, etat_programme);
      const ResultatEnregistrement r = enregtable(article_courant, etat_programme);
      EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
      EXPECT_TRUE(r.texte.contains(QDir::toNativeSeparators(chemin))) << r.texte.toStdString();
      const ListeOffres liste = liste_offres();
      EXPECT_FALSE(liste.lisible);
      EXPECT_TRUE(liste.erreur.contains(QDir::toNativeSeparators(chemin)))
          << liste.erreur.toStdString();
      EXPECT_EQ(QFile::exists(chemin), vide);
      if (vide) {
        EXPECT_EQ(QFileInfo(chemin).size(), 0);
      }
    }
  }
  definir_question({});
}

// ---- Saves across both databases cut short by a kill.

namespace {

// SQLite's own calls, beside the program's connections, for what the program never does: a
// save of both databases stopped at its commit point. A file system that deletes nothing
// leaves what a kill there leaves: both database files written, both journals naming the
// super-journal, and the super-journal itself.
int supprimer_rien(sqlite3_vfs*, const char*, int) { return SQLITE_OK; }

sqlite3_vfs* vfs_sans_suppression() {
  static sqlite3_vfs vfs = [] {
    sqlite3_vfs v = *sqlite3_vfs_find(nullptr);
    v.zName = "orifex_sans_suppression";
    v.xDelete = supprimer_rien;
    return v;
  }();
  static const bool inscrit = (sqlite3_vfs_register(&vfs, 0), true);
  Q_UNUSED(inscrit);
  return &vfs;
}

// Item 2 of OF7_A and a quotation counter row, written together and cut at the commit.
void sauvegarde_coupee(const QString& offres, const QString& reference) {
  sqlite3* base = nullptr;
  ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(offres).constData(), &base, SQLITE_OPEN_READWRITE,
                            vfs_sans_suppression()->zName),
            SQLITE_OK);
  const QByteArray sql = "ATTACH DATABASE '" + QFile::encodeName(reference) +
                         "' AS ref; BEGIN; INSERT INTO \"OF7_A\" VALUES ('2'); "
                         "INSERT INTO ref.\"numoffre\" (\"numero\") VALUES (99); COMMIT;";
  char* erreur = nullptr;
  const int rc = sqlite3_exec(base, sql.constData(), nullptr, nullptr, &erreur);
  EXPECT_EQ(rc, SQLITE_OK) << (erreur ? erreur : "");
  sqlite3_free(erreur);
  sqlite3_close(base);
}

// SQLite's journals and super-journals in the program folder, by name.
QStringList restes_sqlite() {
  return QDir(dossier_programme())
      .entryList({QStringLiteral("*-mj?????????"), QStringLiteral("*-journal")}, QDir::Files,
                 QDir::Name);
}

qlonglong valeur(const QString& chemin, const QString& sql) {
  db::Connexion c = db::Connexion::ouvrir(chemin);
  QSqlQuery q;
  return c.executer(sql, {}, &q) && q.next() ? q.value(0).toLongLong() : -1;
}

// Opens nothing: what a kill in the middle of a save leaves, and the leftovers of earlier ones.
struct SauvegardeCoupee {
  QString offres = RenvoiChemin(QStringLiteral("orifex_offre.mdb"));
  QString reference = RenvoiChemin(QStringLiteral("orifex.mdb"));
  QString compte_numoffre = QStringLiteral("SELECT count(*) FROM \"numoffre\"");
  QString compte_items = QStringLiteral("SELECT count(*) FROM \"OF7_A\"");
  qlonglong compteurs_avant = -1;
  QString super_journal;
  void preparer() {
    {
      db::Connexion c = db::Connexion::ouvrir_ou_creer(offres);
      ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE \"OF7_A\" (\"Item\" TEXT)")));
      ASSERT_TRUE(c.executer(QStringLiteral("INSERT INTO \"OF7_A\" VALUES ('1')")));
    }
    compteurs_avant = valeur(reference, compte_numoffre);
    ASSERT_GE(compteurs_avant, 0);
    db::fermer_connexion_programme();
    sauvegarde_coupee(offres, reference);
    const QStringList restes = restes_sqlite();
    ASSERT_EQ(restes.size(), 3) << restes.join(' ').toStdString();
    ASSERT_EQ(restes[0], QStringLiteral("orifex.mdb-journal"));
    ASSERT_EQ(restes[1], QStringLiteral("orifex_offre.mdb-journal"));
    super_journal = restes[2];
    // The cut save is in the database file: only its journal takes it back.
    QTemporaryDir copie;
    ASSERT_TRUE(QFile::copy(offres, copie.filePath(QStringLiteral("copie.mdb"))));
    ASSERT_EQ(valeur(copie.filePath(QStringLiteral("copie.mdb")), compte_items), 2);
    // Leftovers of saves killed before any journal named their super-journal: an empty one,
    // and one that lists a journal long gone. A file that SQLite did not name is not its own.
    ecrire_fichier(offres + QStringLiteral("-mj0A1B2C93D"), QByteArray());
    ecrire_fichier(offres + QStringLiteral("-mj4E5F6A9B7"),
                   QFile::encodeName(offres + QStringLiteral("-journal")) + '\0' +
                       QFile::encodeName(reference + QStringLiteral("-journal")) + '\0');
    ecrire_fichier(offres + QStringLiteral("-mjnotes"), "mes notes");
  }
};

}  // namespace

TEST_F(Demarrage, StartRollsBackACutSaveAndRemovesLeftoverSuperJournals) {
  SauvegardeCoupee s;
  ASSERT_NO_FATAL_FAILURE(s.preparer());
  etat_programme.chemin_ini = env.ini();
  env.ecrire_ini("[Orifex]\r\npremier=1\r\n[Options]\r\nBoiteinfo=1\r\n");

  premiere_creation_accueil(article_courant, etat_programme);

  EXPECT_EQ(restes_sqlite(), QStringList()) << restes_sqlite().join(' ').toStdString();
  EXPECT_TRUE(QFile::exists(s.offres + QStringLiteral("-mjnotes")));
  EXPECT_EQ(valeur(s.offres, s.compte_items), 1);
  EXPECT_EQ(valeur(s.reference, s.compte_numoffre), s.compteurs_avant);
  EXPECT_TRUE(fenetres.avertissements.isEmpty()) << fenetres.avertissements.join('\n').toStdString();
}

TEST_F(Demarrage, SuperJournalThatAJournalStillNamesIsKept) {
  SauvegardeCoupee s;
  ASSERT_NO_FATAL_FAILURE(s.preparer());
  // The quotation database alone: its journal is rolled back, the reference database's still
  // names the super-journal, which must stay for its rollback.
  {
    db::Connexion base = db::Connexion::ouvrir(s.offres);
    ASSERT_TRUE(base.ok());
    EXPECT_EQ(base.supprimer_super_journaux_orphelins(), 2);
  }
  EXPECT_EQ(restes_sqlite(), (QStringList{QStringLiteral("orifex.mdb-journal"), s.super_journal}));
  EXPECT_EQ(valeur(s.offres, s.compte_items), 1);
  EXPECT_EQ(valeur(s.reference, s.compte_numoffre), s.compteurs_avant);
  EXPECT_EQ(restes_sqlite(), QStringList());

  // While another program saves, nothing is removed.
  ecrire_fichier(s.offres + QStringLiteral("-mj0A1B2C93D"), QByteArray());
  db::Connexion autre = db::Connexion::ouvrir(s.offres);
  ASSERT_TRUE(autre.executer(QStringLiteral("BEGIN IMMEDIATE")));
  {
    db::Connexion base = db::Connexion::ouvrir(s.offres);
    base.executer(QStringLiteral("PRAGMA busy_timeout = 0"));
    EXPECT_EQ(base.supprimer_super_journaux_orphelins(), 0);
  }
  EXPECT_TRUE(QFile::exists(s.offres + QStringLiteral("-mj0A1B2C93D")));
  EXPECT_TRUE(autre.executer(QStringLiteral("ROLLBACK")));
}

TEST_F(Demarrage, NewQuotationWithoutReferenceDatabaseNamesIt) {
  QFile::remove(RenvoiChemin(QStringLiteral("orifex.mdb")));
  EXPECT_FALSE(charge_personalisation(article_courant));
  EXPECT_EQ(fenetres.societe, 0);  // its editor would find no database either
  ASSERT_EQ(fenetres.avertissements.size(), 1);
  EXPECT_TRUE(fenetres.avertissements[0].contains(QStringLiteral("orifex.mdb")));
  EXPECT_FALSE(QFile::exists(RenvoiChemin(QStringLiteral("orifex.mdb"))));
}

TEST_F(Demarrage, CompanyRecord) {
  const struct {
    const char* nom;
    const char* sql;
    bool complet;
  } cas[] = {
      {"email empty", "UPDATE \"Personalisation\" SET \"Email\" = ''", true},
      {"telephone empty", "UPDATE \"Personalisation\" SET \"Telephone\" = ''", false},
      {"name absent", "UPDATE \"Personalisation\" SET \"Nom\" = NULL", false},
      {"no row", "DELETE FROM \"Personalisation\"", false},
      {"no table", "DROP TABLE \"Personalisation\"", false},
  };
  for (const auto& c : cas) {
    Environnement local;
    test::remettre_etat_initial();
    fenetres.societe = 0;
    {
      db::Connexion base = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
      ASSERT_TRUE(base.executer(QString::fromUtf8(c.sql))) << c.nom;
    }
    EXPECT_EQ(charge_personalisation(article_courant), c.complet) << c.nom;
    EXPECT_EQ(fenetres.societe, c.complet ? 0 : 1) << c.nom;
    EXPECT_EQ(article_courant.societe, c.complet ? QStringLiteral("SOCIETE D'ESSAI") : QString()) << c.nom;
  }
}

TEST_F(Demarrage, ExitStartsTheBackupOnlyWhenAsked) {
  etat_programme.chemin_ini = env.ini();
  langue_programme().langue = QStringLiteral("F");
  etat_programme.etat_son = QStringLiteral("Open");
  env.ecrire_ini("[Options]\r\nSauvegarde=0\r\n");
  commande_sortie(false);
  EXPECT_TRUE(test::lanceur().demarres.isEmpty());
  EXPECT_EQ(test::sons().joues, (QList<int>{12}));

  // The backup utility copies the databases: the program's connections are closed first.
  const QString offres = RenvoiChemin(QStringLiteral("orifex_offre.mdb"));
  db::Connexion::ouvrir_ou_creer(offres);
  ASSERT_TRUE(db::connexion_programme(offres).ok());
  bool fermee_au_lancement = false;
  test::lanceur().au_demarrage = [&] {
    fermee_au_lancement = !db::connexion_programme_ouverte(offres);
  };
  env.ecrire_ini("[Options]\r\nSauvegarde=1\r\n");
  langue_programme().langue = QStringLiteral("A");
  etat_programme.compteur_passage = 3;
  etat_programme.indicateur_modif = 1;
  const QByteArray avant = env.lire_ini();
  commande_sortie(true);
  ASSERT_EQ(test::lanceur().demarres.size(), 1);
  EXPECT_EQ(test::lanceur().demarres[0], RenvoiChemin(QStringLiteral("Orifexcopyfiles")));
  EXPECT_TRUE(fermee_au_lancement);
  EXPECT_EQ(test::sons().joues.last(), 16);
  EXPECT_EQ(etat_programme.compteur_passage, 0);
  EXPECT_EQ(etat_programme.indicateur_modif, 0);
  EXPECT_TRUE(fenetres.avertissements.isEmpty());
  EXPECT_EQ(env.lire_ini(), avant);  // nothing written at exit

  test::lanceur().reussir = false;  // the utility is missing
  commande_sortie(false);
  EXPECT_EQ(fenetres.avertissements.size(), 1);
}

TEST_F(Demarrage, WholeStartUpUnderTheOffscreenPlatform) {
  for (const char* langue : {"F", "A"}) {
    Environnement local;
    test::remettre_etat_initial();
    fenetres = Fenetres{};
    fenetres.installer();
    if (QLatin1String(langue) == QLatin1String("A")) {
      local.ecrire_ini("[Orifex]\r\npremier=1\r\n[Options]\r\nLangue=A\r\ninitiale=C\r\nBoiteinfo=1\r\n");
    }
    Feuille_menu* cadre = demarrer_orifex();
    ASSERT_NE(cadre, nullptr);
    EXPECT_EQ(cadre->windowTitle(), chaine(0));
    EXPECT_EQ(langue_programme().langue, QLatin1String(langue));
    EXPECT_EQ(etat_programme.compteur_passage, 1);
    if (QLatin1String(langue) == QLatin1String("F")) {
      EXPECT_EQ(local.lire_ini().left(9), QByteArray("[Orifex]\r"));
      EXPECT_EQ(fenetres.assistants, 1);
    } else {
      EXPECT_EQ(fenetres.assistants, 0);
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
      EXPECT_NE(w->objectName(), QStringLiteral("Feuille_acceuille"));  // start window gone
    }
    delete cadre;
    QApplication::processEvents();
  }
}

// Another workstation saving holds up the start's clean-up of the quotation database (the
// leftover journals, the compaction): over the home page the wait is said after a second and
// can be given up, and the start goes on, the database left as it was.
TEST_F(Demarrage, AWaitForTheQuotationDatabaseAtStartIsSaidAndCanBeGivenUp) {
  const QString chemin = RenvoiChemin(QStringLiteral("orifex_offre.mdb"));
  {
    db::Connexion c = db::Connexion::ouvrir_ou_creer(chemin);
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE \"OF3_A\" (\"Item\" TEXT)")));
    ASSERT_TRUE(c.executer(QStringLiteral("INSERT INTO \"OF3_A\" VALUES ('1')")));
    // A quotation deleted: pages to reclaim, so that the start compacts the file.
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE \"OF4_A\" (\"Item\" TEXT)")));
    ASSERT_TRUE(c.executer(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
        "INSERT INTO \"OF4_A\" SELECT printf('%.*c', 400, 'x') FROM n")));
    ASSERT_TRUE(c.executer(QStringLiteral("DROP TABLE \"OF4_A\"")));
    const auto pages = c.pages();
    ASSERT_TRUE(pages && db::a_compacter(*pages));
  }
  test::AbandonAttentes abandon;
  Feuille_menu* cadre = nullptr;
  {
    test::BaseTenue autre(chemin);
    ASSERT_TRUE(autre.tenue());
    cadre = demarrer_orifex();
  }
  ASSERT_NE(cadre, nullptr);
  EXPECT_GE(abandon.dites(), 1) << "the wait was never said";
  EXPECT_EQ(etat_programme.compteur_passage, 1);  // start-up went on
  {
    db::Connexion c = db::Connexion::ouvrir(chemin);
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c.lignes(QStringLiteral("OF3_A"))->size(), 1);
  }
  delete cadre;
  QApplication::processEvents();
}

// The start's clean-up behind another workstation's save, given up: said as a give-up, not as
// a database locked by another program, and the file is as it was.
TEST_F(Demarrage, AStartWaitGivenUpIsSaidAsAGiveUp) {
  const QString chemin = RenvoiChemin(QStringLiteral("orifex_offre.mdb"));
  {
    db::Connexion c = db::Connexion::ouvrir_ou_creer(chemin);
    // Pages to reclaim, so that the start compacts the file.
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE \"OF4_A\" (\"Item\" TEXT)")));
    ASSERT_TRUE(c.executer(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
        "INSERT INTO \"OF4_A\" SELECT printf('%.*c', 400, 'x') FROM n")));
    ASSERT_TRUE(c.executer(QStringLiteral("DROP TABLE \"OF4_A\"")));
  }
  ResultatCompactage r;
  {
    test::BaseTenue autre(chemin);
    ASSERT_TRUE(autre.tenue());
    SuiviAttenteActif suivi([](const AvancementAttente&) { return false; });
    r = compacte_base_offres();
  }
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("Vous avez abandonné l'attente"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QStringLiteral("n'a pas été modifiée"))) << r.message.toStdString();
  EXPECT_FALSE(r.message.contains(QStringLiteral("verrouillée"))) << r.message.toStdString();
}

// ---- The real program, started again and again without a sound server.

TEST(SonDemarrage, SoundServerLookedForWithoutTheSoundLibrary) {
  const QList<QByteArray> noms = {"PULSE_SERVER", "PULSE_RUNTIME_PATH", "XDG_RUNTIME_DIR"};
  QList<std::optional<QByteArray>> avant;
  for (const QByteArray& n : noms) {
    avant << (qEnvironmentVariableIsSet(n.constData()) ? std::optional(qgetenv(n.constData()))
                                                       : std::nullopt);
  }
  QTemporaryDir execution, vide;
  ASSERT_TRUE(QDir(execution.path()).mkpath(QStringLiteral("pulse")));
  const QString socket = execution.filePath(QStringLiteral("pulse/native"));
  QLocalServer serveur;
  ASSERT_TRUE(serveur.listen(socket));
  const QString absent = vide.filePath(QStringLiteral("native"));
  const QString mort = vide.filePath(QStringLiteral("mort"));  // a file nobody listens on
  QFile(mort).open(QIODevice::WriteOnly);
  const bool systeme =
      QFile::exists(QStringLiteral("/run/user/%1/pulse/native").arg(::getuid())) ||
      QFile::exists(QStringLiteral("/var/run/pulse/native"));
  const struct {
    const char* nom;
    std::optional<QString> pulse_server, runtime_path, xdg_runtime_dir;
    bool present;
  } cas[] = {
      {"PULSE_SERVER at a missing socket", QStringLiteral("unix:") + absent, {}, execution.path(),
       false},
      {"PULSE_SERVER at a dead file", mort, {}, {}, false},
      {"PULSE_SERVER's second server", absent + QStringLiteral(" unix:") + socket, {}, {}, true},
      {"PULSE_SERVER with a machine id", QStringLiteral("{abc}unix:") + socket, {}, {}, true},
      {"PULSE_SERVER over the network", QStringLiteral("tcp:localhost:4713"), {}, {}, true},
      {"the user's socket", {}, {}, execution.path(), true},
      {"PULSE_RUNTIME_PATH", {}, execution.filePath(QStringLiteral("pulse")), QString(), true},
      {"XDG_RUNTIME_DIR empty", {}, {}, QString(), systeme},
      {"nothing in the user's folder", {}, vide.path(), vide.path(), systeme},
  };
  for (const auto& c : cas) {
    const std::optional<QString>* valeurs[] = {&c.pulse_server, &c.runtime_path,
                                               &c.xdg_runtime_dir};
    for (int i = 0; i < noms.size(); ++i) {
      if (*valeurs[i]) {
        qputenv(noms[i].constData(), (*valeurs[i])->toLocal8Bit());
      } else {
        qunsetenv(noms[i].constData());
      }
    }
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(serveur_son_present(), c.present) << c.nom;
    EXPECT_LT(t.elapsed(), 1000) << c.nom;
  }
  for (int i = 0; i < noms.size(); ++i) {
    if (avant[i]) {
      qputenv(noms[i].constData(), *avant[i]);
    } else {
      qunsetenv(noms[i].constData());
    }
  }
}

// The sound system is set up, if at all, once the home page shows, and a missing sound
// server is neither waited for nor reported. A start that hangs is caught here, with a bound
// that a loaded machine keeps well within; how long a start takes is measured by
// quotation_bench (BM_ProgrammeJusquALAccueil).
TEST(DemarrageProgramme, HomePageWithoutASoundServer) {
  const QString programme = QStringLiteral(ORIFEX_BIN_DIR "/orifex");
  ASSERT_TRUE(QFileInfo(programme).isExecutable()) << programme.toStdString();
  constexpr int kDemarrages = 50;
  constexpr int kEnsemble = 5;  // started together
  constexpr qint64 kLimiteMs = 60000;
  const QByteArray kAccueil = "home page shown";

  // Each started copy runs from a program folder of its own: a start compacts the quotation
  // database and cleans the folder it runs from.
  QTemporaryDir maison;
  struct Poste {
    QTemporaryDir dossier;
    QTemporaryDir configuration;
  };
  std::vector<std::unique_ptr<Poste>> postes;
  for (int i = 0; i < kEnsemble; ++i) {
    auto p = std::make_unique<Poste>();
    for (const char* f : {"orifex", "orifex.mdb", "orifex_offre.mdb"}) {
      const QString nom = QLatin1String(f);
      ASSERT_TRUE(QFile::copy(QStringLiteral(ORIFEX_BIN_DIR "/") + nom, p->dossier.filePath(nom)));
    }
    // No splash, no notice, no assistant, a workstation letter: straight to the home page,
    // with sounds on.
    QFile ini(p->configuration.filePath(QStringLiteral("orifex.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Orifex]\r\npremier=1\r\n[Options]\r\nFeuille_acceuille=1\r\nSon=1\r\n"
              "Boiteinfo=1\r\nLangue=F\r\ninitiale=C\r\n");
    postes.push_back(std::move(p));
  }
  QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
  base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  base.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("orifex.demarrage.info=true"));
  base.insert(QStringLiteral("HOME"), maison.path());
  base.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString());
  base.insert(QStringLiteral("PULSE_SERVER"),
              QStringLiteral("unix:") + maison.filePath(QStringLiteral("absent/native")));

  for (int debut = 0; debut < kDemarrages; debut += kEnsemble) {
    struct Depart {
      std::unique_ptr<QProcess> processus = std::make_unique<QProcess>();
      QElapsedTimer chrono;
      QByteArray erreurs;
      qint64 accueil_ms = -1;
    };
    std::vector<Depart> departs(kEnsemble);
    for (int i = 0; i < kEnsemble; ++i) {
      QProcessEnvironment e = base;
      e.insert(QStringLiteral("XDG_CONFIG_HOME"), postes[i]->configuration.path());
      departs[i].processus->setProcessEnvironment(e);
      departs[i].chrono.start();
      departs[i].processus->start(postes[i]->dossier.filePath(QStringLiteral("orifex")), {});
    }
    QElapsedTimer ensemble;
    ensemble.start();
    for (;;) {
      bool attente = false;
      for (Depart& d : departs) {
        if (d.accueil_ms >= 0) continue;
        d.processus->waitForReadyRead(10);
        d.erreurs += d.processus->readAllStandardError();
        if (d.erreurs.contains(kAccueil)) {
          d.accueil_ms = d.chrono.elapsed();
        } else if (d.processus->state() != QProcess::NotRunning) {
          attente = true;
        }
      }
      if (!attente || ensemble.elapsed() > kLimiteMs) break;
    }
    for (int i = 0; i < kEnsemble; ++i) {
      Depart& d = departs[i];
      d.processus->kill();
      d.processus->waitForFinished(5000);
      d.erreurs += d.processus->readAllStandardError();
      SCOPED_TRACE(QStringLiteral("start %1").arg(debut + i + 1).toStdString());
      EXPECT_GE(d.accueil_ms, 0) << "no home page within " << kLimiteMs << " ms\n"
                                 << d.erreurs.toStdString();
      EXPECT_LE(d.accueil_ms, kLimiteMs);
      // Nothing about sound on the error output: only the line looked for.
      QByteArray reste = d.erreurs;
      reste.replace(kAccueil, QByteArray());
      for (const char* mot : {"pulse", "audio", "sound", "multimedia", "gstreamer", "alsa"}) {
        EXPECT_FALSE(reste.toLower().contains(mot)) << mot << " in\n" << d.erreurs.toStdString();
      }
    }
    if (HasFailure()) break;  // one round tells it
  }
}
