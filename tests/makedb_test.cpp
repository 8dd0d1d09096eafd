// The build tool that makes the databases of the program folder from their SQL sources.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <functional>
#include <utility>

#include "common/base.h"
#include "tests/support/outils_test.h"

using namespace orifex;

namespace {
int makedb(const QStringList& arguments) {
  QProcess p;
  p.start(QStringLiteral(ORIFEX_MAKEDB), arguments);
  p.waitForFinished(30000);
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString ecrire(const QTemporaryDir& d, const QString& nom, const QByteArray& sql) {
  const QString chemin = d.filePath(nom);
  QFile f(chemin);
  f.open(QIODevice::WriteOnly);
  f.write(sql);
  return chemin;
}

// A preparer of a source: the shipped reference database copied to the path given, then
// changed by `sql`.
std::function<bool(const QString&)> copie_modifiee(const char* sql) {
  return [sql](const QString& f) {
    if (!QFile::copy(QStringLiteral(ORIFEX_REFERENCE_DB), f)) return false;
    QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
    bool ok;
    {
      db::Connexion c = db::Connexion::ouvrir(f);
      ok = c.executer(QString::fromUtf8(sql));
    }
    db::fermer_connexion_programme();
    return ok;
  };
}

QStringList valeurs(const QString& base, const QString& table) {
  db::Connexion c = db::Connexion::ouvrir(base);
  QStringList r;
  const auto lignes = c.lignes(table);
  if (!lignes) return {QStringLiteral("<missing>")};
  for (const QSqlRecord& l : *lignes) r << l.value(0).toString();
  return r;
}
}  // namespace

TEST(Makedb, BuildsInOrderAndNeverLeavesHalfADatabase) {
  QTemporaryDir d;
  const QString a = ecrire(d, QStringLiteral("a.sql"),
                           "CREATE TABLE \"Pays\" (\"Nom pays\" TEXT);\n"
                           "INSERT INTO \"Pays\" VALUES ('France'), ('Allemagne');\n");
  const QString faux = ecrire(d, QStringLiteral("b.sql"), "INSERT INTO \"absente\" VALUES (1);\n");
  const QString sortie = d.filePath(QStringLiteral("orifex.mdb"));
  EXPECT_NE(makedb({QStringLiteral("build"), sortie, a, faux}), 0);
  EXPECT_FALSE(QFile::exists(sortie));
  EXPECT_FALSE(QFile::exists(sortie + QStringLiteral(".tmp")));
  ASSERT_EQ(makedb({QStringLiteral("build"), sortie, a}), 0);
  EXPECT_EQ(valeurs(sortie, QStringLiteral("Pays")),
            (QStringList{QStringLiteral("France"), QStringLiteral("Allemagne")}));
}

TEST(Makedb, InstallKeepsTheUsersTablesAndAddsNewOnes) {
  QTemporaryDir d;
  const QString v1 = ecrire(d, QStringLiteral("v1.sql"),
                            "CREATE TABLE \"initiale\" (\"lettre\" TEXT);\n");
  const QString v2 = ecrire(d, QStringLiteral("v2.sql"),
                            "CREATE TABLE \"initiale\" (\"lettre\" TEXT);\n"
                            "CREATE TABLE \"Nouvelle table\" (\"clé\" TEXT);\n"
                            "INSERT INTO \"Nouvelle table\" VALUES ('3'), ('1'), ('2');\n");
  const QString ref1 = d.filePath(QStringLiteral("ref1.mdb"));
  const QString ref2 = d.filePath(QStringLiteral("ref2.mdb"));
  ASSERT_EQ(makedb({QStringLiteral("build"), ref1, v1}), 0);
  ASSERT_EQ(makedb({QStringLiteral("build"), ref2, v2}), 0);

  const QString programme = d.filePath(QStringLiteral("bin_orifex.mdb"));
  ASSERT_EQ(makedb({QStringLiteral("install"), ref1, programme}), 0);
  {
    db::Connexion c = db::Connexion::ouvrir(programme);
    ASSERT_TRUE(c.executer(QStringLiteral("INSERT INTO \"initiale\" VALUES ('B')")));
  }
  // A newer version: the user's letter stays, the new table arrives with its rows in order.
  ASSERT_EQ(makedb({QStringLiteral("install"), ref2, programme}), 0);
  EXPECT_EQ(valeurs(programme, QStringLiteral("initiale")), QStringList{QStringLiteral("B")});
  EXPECT_EQ(valeurs(programme, QStringLiteral("Nouvelle table")),
            (QStringList{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")}));
  // Installing again changes nothing.
  ASSERT_EQ(makedb({QStringLiteral("install"), ref2, programme}), 0);
  EXPECT_EQ(valeurs(programme, QStringLiteral("Nouvelle table")).size(), 3);

  const QString vide = d.filePath(QStringLiteral("orifex_offre.mdb"));
  ASSERT_EQ(makedb({QStringLiteral("empty"), vide}), 0);
  EXPECT_TRUE(db::Connexion::ouvrir(vide).ok());
}

// A damaged database in the program folder is left as it is and the installation fails, saying
// so: new tables beside damaged ones would pass for an installed reference database. Both kinds
// of damage: one a read reports, one only a check sees (a row twice, another lost).
TEST(Makedb, InstallRefusesADamagedDatabaseAndChangesNothing) {
  using Abimer = bool (*)(const QString&, const QString&, int);
  const std::pair<const char*, Abimer> dommages[] = {
      {"page kind", &test::endommager_feuille},
      {"cell pointer", &test::deplacer_pointeur_cellule},
  };
  for (const auto& [nom, abimer] : dommages) {
    SCOPED_TRACE(nom);
    QTemporaryDir d;
    QByteArray lignes = "CREATE TABLE \"initiale\" (\"lettre\" TEXT);\nINSERT INTO \"initiale\" VALUES ";
    for (int i = 0; i < 400; ++i) lignes += (i ? ",('" : "('") + QByteArray(40, char('A' + i % 26)) + "')";
    lignes += ";\n";
    const QString v1 = ecrire(d, QStringLiteral("v1.sql"), lignes);
    const QString v2 = ecrire(d, QStringLiteral("v2.sql"),
                              lignes + "CREATE TABLE \"Nouvelle table\" (\"clé\" TEXT);\n");
    const QString ref1 = d.filePath(QStringLiteral("ref1.mdb"));
    const QString ref2 = d.filePath(QStringLiteral("ref2.mdb"));
    ASSERT_EQ(makedb({QStringLiteral("build"), ref1, v1}), 0);
    ASSERT_EQ(makedb({QStringLiteral("build"), ref2, v2}), 0);
    const QString programme = d.filePath(QStringLiteral("bin_orifex.mdb"));
    ASSERT_EQ(makedb({QStringLiteral("install"), ref1, programme}), 0);
    ASSERT_TRUE(abimer(programme, QStringLiteral("initiale"), 1));
    const QByteArray avant = [&] {
      QFile f(programme);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    QProcess p;
    p.start(QStringLiteral(ORIFEX_MAKEDB), {QStringLiteral("install"), ref2, programme});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardError().contains("damaged"));
    QFile f(programme);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), avant);
  }
}

// With no target the source is all there is: it is checked whole first, whatever it is, and
// a source that is no database, a damaged one, or one whose tables break their declaration
// installs nothing and says why. It used to be copied and said "created".
TEST(Makedb, InstallWithoutATargetChecksItsSource) {
  struct Cas {
    const char* nom;
    std::function<bool(const QString&)> preparer;
    QByteArray attendu;
  };
  const Cas cas[] = {
      {"not a database",
       [](const QString& f) {
         QFile x(f);
         return x.open(QIODevice::WriteOnly) && x.write(QByteArray(4096, 'x')) == 4096;
       },
       "not a database"},
      {"empty file",
       [](const QString& f) {
         QFile x(f);
         return x.open(QIODevice::WriteOnly);
       },
       "no database"},
      {"damaged",
       [](const QString& f) {
         return QFile::copy(QStringLiteral(ORIFEX_REFERENCE_DB), f) &&
                QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner) &&
                test::endommager_feuille(f, QStringLiteral("sectapi"), 0);
       },
       "damaged"},
      {"a cell its declaration refuses",
       copie_modifiee("UPDATE sectapi SET \"Section\" = '1e300' WHERE \"Symbol buse\" = 'T'"),
       "1e300"},
      {"two orifices of one letter",
       copie_modifiee("UPDATE minitaragesoufflet SET buse = 'd' WHERE buse = 'E'"),
       "minitaragesoufflet"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    QTemporaryDir d;
    const QString source = d.filePath(QStringLiteral("source_orifex.mdb"));
    ASSERT_TRUE(c.preparer(source));
    const QString cible = d.filePath(QStringLiteral("bin/orifex.mdb"));
    QDir().mkpath(d.filePath(QStringLiteral("bin")));
    QProcess p;
    p.start(QStringLiteral(ORIFEX_MAKEDB), {QStringLiteral("install"), source, cible});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_NE(p.exitCode(), 0);
    const QByteArray sortie = p.readAllStandardOutput();
    const QByteArray erreurs = p.readAllStandardError();
    EXPECT_FALSE(sortie.contains("created")) << sortie.toStdString();
    EXPECT_TRUE(erreurs.contains(c.attendu)) << erreurs.toStdString();
    EXPECT_TRUE(erreurs.contains("nothing installed")) << erreurs.toStdString();
    EXPECT_FALSE(QFile::exists(cible));
    EXPECT_FALSE(QFile::exists(cible + QStringLiteral(".tmp")));
  }
  // The shipped reference database passes, and is installed.
  QTemporaryDir d;
  const QString cible = d.filePath(QStringLiteral("orifex.mdb"));
  EXPECT_EQ(makedb({QStringLiteral("install"), QStringLiteral(ORIFEX_REFERENCE_DB), cible}), 0);
  EXPECT_TRUE(QFile::exists(cible));
}

// A target another program holds locked is waited for, and installed into once it is free:
// never called damaged for being locked.
TEST(Makedb, InstallWaitsForALockedTarget) {
  QTemporaryDir d;
  const QString v1 = ecrire(d, QStringLiteral("v1.sql"),
                            "CREATE TABLE \"initiale\" (\"lettre\" TEXT);\n");
  const QString v2 = ecrire(d, QStringLiteral("v2.sql"),
                            "CREATE TABLE \"initiale\" (\"lettre\" TEXT);\n"
                            "CREATE TABLE \"Nouvelle table\" (\"clé\" TEXT);\n");
  const QString ref1 = d.filePath(QStringLiteral("ref1.mdb"));
  const QString ref2 = d.filePath(QStringLiteral("ref2.mdb"));
  ASSERT_EQ(makedb({QStringLiteral("build"), ref1, v1}), 0);
  ASSERT_EQ(makedb({QStringLiteral("build"), ref2, v2}), 0);
  const QString programme = d.filePath(QStringLiteral("bin_orifex.mdb"));
  ASSERT_EQ(makedb({QStringLiteral("install"), ref1, programme}), 0);

  QProcess p;
  {
    db::Connexion autre = db::Connexion::ouvrir(programme);
    ASSERT_TRUE(autre.executer(QStringLiteral("BEGIN EXCLUSIVE")));
    ASSERT_TRUE(autre.executer(QStringLiteral("INSERT INTO \"initiale\" VALUES ('B')")));
    p.start(QStringLiteral(ORIFEX_MAKEDB), {QStringLiteral("install"), ref2, programme});
    ASSERT_TRUE(p.waitForStarted());
    // Still waiting while the lock is held (it waits up to a minute).
    EXPECT_FALSE(p.waitForFinished(1500)) << p.readAllStandardError().toStdString();
    ASSERT_TRUE(autre.executer(QStringLiteral("COMMIT")));
  }
  ASSERT_TRUE(p.waitForFinished(60000));
  const QByteArray erreurs = p.readAllStandardError();
  EXPECT_EQ(p.exitCode(), 0) << erreurs.toStdString();
  EXPECT_FALSE(erreurs.contains("damaged")) << erreurs.toStdString();
  EXPECT_EQ(valeurs(programme, QStringLiteral("initiale")), QStringList{QStringLiteral("B")});
  EXPECT_EQ(valeurs(programme, QStringLiteral("Nouvelle table")), QStringList{});
}

// Every table of the source goes through the declaration before anything is written, whatever
// the two files are called and whether the target is there: a source that breaks it installs
// nothing, leaves the target as it was and says which cell or table. An empty source over a
// target says so too.
TEST(Makedb, InstallChecksEveryTableOfItsSourceUnderAnyNameAndOverAnyTarget) {
  const auto modifier = copie_modifiee;
  struct Cas {
    const char* nom;
    std::function<bool(const QString&)> preparer;
    QByteArray attendu;
  };
  const Cas cas[] = {
      {"AIR Cp/cv abc",
       modifier("UPDATE gazparfaits SET \"Cp/cv\" = 'abc' WHERE \"Nom Français\" = 'AIR'"),
       "abc"},
      {"AIR Cp/cv 1e300",
       modifier("UPDATE gazparfaits SET \"Cp/cv\" = '1e300' WHERE \"Nom Français\" = 'AIR'"),
       "1e300"},
      {"AIR Cp/cv empty",
       modifier("UPDATE gazparfaits SET \"Cp/cv\" = '' WHERE \"Nom Français\" = 'AIR'"),
       "Cp/cv"},
      {"two orifices lettered D",
       modifier("UPDATE sectapi SET \"Symbol buse\" = 'D' WHERE \"Symbol buse\" = 'E'"),
       "Symbol buse"},
      {"a lower-case letter given twice",
       modifier("UPDATE sectapi SET \"Symbol buse\" = 'd' WHERE \"Symbol buse\" = 'E'"),
       "Symbol buse"},
      {"a bruit column dropped", modifier("ALTER TABLE bruit DROP COLUMN l1"), "l1"},
      {"deuswcb1 Poids abc", modifier("UPDATE deuswcb1 SET \"Poids\" = 'abc'"), "Poids"},
      {"an empty company table", modifier("DELETE FROM \"Personalisation\""), "Personalisation"},
      {"the noise table dropped", modifier("DROP TABLE bruit"), "bruit"},
      {"a database with no table",
       [](const QString& f) { return makedb({QStringLiteral("empty"), f}) == 0; },
       "no table"},
      {"an empty file",
       [](const QString& f) {
         QFile x(f);
         return x.open(QIODevice::WriteOnly);
       },
       "no database"},
  };
  for (const Cas& c : cas) {
    for (const bool cible_presente : {false, true}) {
      SCOPED_TRACE(std::string(c.nom) + (cible_presente ? ", over a target" : ", no target"));
      QTemporaryDir d;
      // Names that tell no declared file: the tables themselves tell it.
      const QString source = d.filePath(QStringLiteral("source.mdb"));
      ASSERT_TRUE(c.preparer(source));
      const QString cible = d.filePath(QStringLiteral("cible.db"));
      QByteArray avant;
      if (cible_presente) {
        const QString sql = ecrire(d, QStringLiteral("t.sql"),
                                   "CREATE TABLE \"initiale\" (\"lettre\" TEXT);\n");
        ASSERT_EQ(makedb({QStringLiteral("build"), cible, sql}), 0);
        QFile f(cible);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        avant = f.readAll();
      }
      QProcess p;
      p.start(QStringLiteral(ORIFEX_MAKEDB), {QStringLiteral("install"), source, cible});
      ASSERT_TRUE(p.waitForFinished(60000));
      const QByteArray sortie = p.readAllStandardOutput();
      const QByteArray erreurs = p.readAllStandardError();
      EXPECT_NE(p.exitCode(), 0) << sortie.toStdString();
      EXPECT_TRUE(erreurs.contains(c.attendu)) << erreurs.toStdString();
      EXPECT_TRUE(erreurs.contains("nothing installed")) << erreurs.toStdString();
      EXPECT_FALSE(sortie.contains("created") || sortie.contains("added")) << sortie.toStdString();
      if (cible_presente) {
        QFile f(cible);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), avant);
      } else {
        EXPECT_FALSE(QFile::exists(cible));
      }
    }
  }
  // The shipped database under another name passes.
  QTemporaryDir d;
  EXPECT_EQ(makedb({QStringLiteral("install"), QStringLiteral(ORIFEX_REFERENCE_DB),
                    d.filePath(QStringLiteral("copie.db"))}),
            0);
}
