// The build tool that makes the databases of the program folder from their SQL sources.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSqlRecord>
#include <QTemporaryDir>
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
