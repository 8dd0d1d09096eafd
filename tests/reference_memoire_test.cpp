// The reference tables held in memory: what the sizing and the selection read is the database
// as it is, read again once the file has changed (a write, a copy, a rename) or a table
// editor's write asks for a reload; another program folder
// brings its own tables; a table or a database that cannot be read is reported as missing and
// never kept, so that it is found once it is there.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <functional>

#include "common/base.h"
#include "common/chemins.h"
#include "common/tables_reference.h"
#include "affaire/article.h"
#include "sizing/coefficients.h"
#include "sizing/liquide_tables.h"
#include "sizing/selection.h"
#include "tests/support/outils_test.h"

namespace orifex {
namespace {

// A write to the program folder's reference database by another connection, as a table
// editor's.
void ecrire(const char* sql) {
  db::Connexion base = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
  ASSERT_TRUE(base.executer(QString::fromUtf8(sql))) << sql << " " << base.erreur().toStdString();
}

// The Kd of the gas sizing under code "1", as the gas window reads it.
float kd_gaz() {
  ArticleCourant a;
  a.api_520 = QStringLiteral("1");
  a.api_526 = QStringLiteral("95");
  return lecture_kd(a, QStringLiteral("Gaz")).ok() ? a.kd : -1.0f;
}

QString tarage_maxi_serie(const char* table, const char* buse) {
  const auto serie = SourceSelection().serie(QLatin1String(table));
  const LigneSerie* l = serie ? ligne_serie(*serie, QLatin1String(buse)) : nullptr;
  return l ? l->tarage_maxi_api : QStringLiteral("absent");
}

TEST(TablesEnMemoire, UneEcritureSeVoitALaLectureSuivante) {
  test::Environnement env;
  struct Cas {
    const char* lecteur;
    std::function<QString()> lire;
    const char* ecriture;
    const char* avant;
    const char* apres;
  };
  const Cas cas[] = {
      {"Kd of the gas sizing", [] { return QString::number(kd_gaz()); },
       "UPDATE \"api52093\" SET \"GAZ\" = '0.9'", "0.975", "0.9"},
      {"orifice areas of the selection",
       [] { return QString::number(SourceSelection().orifices().value().at(6).sectionR_sq); },
       "UPDATE \"sectapi\" SET \"SectionR sqinch\" = '2.5' WHERE \"Symbol buse\" = 'K'", "2.077",
       "2.5"},
      {"series row of the selection", [] { return tarage_maxi_serie("deuswcb195", "J"); },
       "UPDATE \"deuswcb195\" SET \"Tarage maxi API bar\" = '18' WHERE \"Buse symbol\" = 'J'",
       "19.65", "18"},
      {"viscosity correction of the liquid sizing",
       [] { return QString::number(tables_liquide().viscosite().value().first().kv); },
       "UPDATE \"viscosite\" SET \"Kw\" = '0.6' WHERE \"reynolds\" = '100'", "0.6157", "0.6"},
      {"rows of a table viewer",
       [] { return lignes_reference({}, QStringLiteral("bruit")).value().first().value(1).toString(); },
       "UPDATE \"bruit\" SET \"l1\" = '30' WHERE \"pr1\" = '1.5'", "28.2", "30"},
  };
  for (const Cas& c : cas) EXPECT_EQ(c.lire(), QLatin1String(c.avant)) << c.lecteur;
  for (const Cas& c : cas) ecrire(c.ecriture);
  // The file has changed: every table held is read again from it, before any reload is asked
  // (this assertion once kept the old values, a mix of two files with the editors' own).
  for (const Cas& c : cas) {
    EXPECT_EQ(c.lire(), QLatin1String(c.apres)) << c.lecteur << ": the file as it is now";
  }
  recharger_tables_reference();
  for (const Cas& c : cas) EXPECT_EQ(c.lire(), QLatin1String(c.apres)) << c.lecteur;
}

TEST(TablesEnMemoire, SuitLeDossierDuProgramme) {
  {
    test::Environnement premier;
    EXPECT_FLOAT_EQ(kd_gaz(), 0.975f);
    EXPECT_EQ(tarage_maxi_serie("deuswcb195", "J"), QStringLiteral("19.65"));
  }
  // Another folder, whose database differs before anything is read from it: its own values,
  // with no reload asked.
  test::Environnement second;
  ecrire("UPDATE \"api52093\" SET \"GAZ\" = '0.8'");
  ecrire("UPDATE \"deuswcb195\" SET \"Tarage maxi API bar\" = '12' WHERE \"Buse symbol\" = 'J'");
  EXPECT_FLOAT_EQ(kd_gaz(), 0.8f);
  EXPECT_EQ(tarage_maxi_serie("deuswcb195", "J"), QStringLiteral("12"));
}

TEST(TablesEnMemoire, UneTableIlisibleEstSignaleeEtPasGardee) {
  // No database in the program folder: every table is missing, then found once the file is
  // there.
  {
    test::Environnement sans_base(QString{});
    EXPECT_EQ(kd_gaz(), -1.0f);
    EXPECT_FALSE(SourceSelection().orifices().has_value());
    EXPECT_FALSE(tables_reference().gaz_parfaits().has_value());
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORIFEX_FIXTURE_DB),
                            RenvoiChemin(QStringLiteral("orifex.mdb"))));
    QFile(RenvoiChemin(QStringLiteral("orifex.mdb")))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FLOAT_EQ(kd_gaz(), 0.975f);
    EXPECT_TRUE(SourceSelection().orifices().has_value());
  }
  // A table dropped by an editor is missing after the reload, and found once it is back.
  test::Environnement env;
  ASSERT_TRUE(SourceSelection().bruit().has_value());
  ecrire("DROP TABLE \"bruit\"");
  recharger_tables_reference();
  EXPECT_FALSE(SourceSelection().bruit().has_value());
  EXPECT_FALSE(SourceSelection().serie(QStringLiteral("absente")));
  ecrire("CREATE TABLE \"bruit\" (\"pr1\" TEXT, \"l1\" TEXT)");
  ecrire("INSERT INTO \"bruit\" VALUES ('2', '40')");
  const TableBruit bruit = SourceSelection().bruit();
  ASSERT_TRUE(bruit.has_value());
  ASSERT_EQ(bruit->size(), 1);
  EXPECT_FLOAT_EQ(bruit->first().l1, 40.0f);
}

}  // namespace
}  // namespace orifex
