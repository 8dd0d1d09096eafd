// The reference data as the programs hold and look it up:
//  - a key (an orifice letter, a name a list offers) is found as its table's uniqueness rule
//    compares it, blanks around it and case aside, and a pick fills the row picked;
//  - a minimum equal to its maximum is a table's own choice, not a fault;
//  - the tables held in memory (orifex.mdb, diphasique.mdb) follow their file: a copy put in
//    place or another file renamed over it is read anew, checked, at the next use;
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <cstdio>
#include <functional>

#include "affaire/article.h"
#include "affaire/etat.h"
#include "common/base.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "common/plages_colonnes.h"
#include "common/tables_reference.h"
#include "sizing/limites.h"
#include "sizing/selection.h"
#include "tests/support/outils_test.h"
#include "twophase/tables_diphasiques.h"

using namespace orifex;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const QString kOrifexLivre = QStringLiteral(ORIFEX_REFERENCE_DB);
const QString kDiphasiqueLivre = QStringLiteral(ORIFEX_BIN_DIR "/diphasique.mdb");

// Runs `sql` on the database `chemin`, closing it after.
void executer(const QString& chemin, const QString& sql, const QVariantList& valeurs = {}) {
  {
    db::Connexion c = db::Connexion::ouvrir(chemin);
    ASSERT_TRUE(c.ok()) << c.erreur().toStdString();
    ASSERT_TRUE(c.executer(sql, valeurs)) << c.erreur().toStdString();
  }
  db::fermer_connexion_programme();
}

class DonneesReference : public ::testing::Test {
 protected:
  test::Environnement env{kOrifexLivre};

  void SetUp() override {
    definir_langue(QStringLiteral("F"));
    recharger_tables_reference();
  }
  void TearDown() override {
    recharger_tables_reference();
    definir_langue(QStringLiteral("F"));
  }
  QString reference() const { return RenvoiChemin(QStringLiteral("orifex.mdb")); }
};

// The minimum set pressure of orifice K, its letter stored "k", "K " or " k": the rule of the
// table (one letter per orifice, blanks and case aside) lets it pass, and the lookup finds it.
// It used to compare the exact text: the row was missed and the series' minimum applied.
TEST_F(DonneesReference, AnOrificeLetterIsFoundAsItsRuleComparesIt) {
  for (const char* lettre : {"k", "K ", " k"}) {
    SCOPED_TRACE(lettre);
    executer(reference(),
             QStringLiteral("UPDATE Minitarage SET buse = ?, \"Tarage mini\" = '5' WHERE buse = 'K' "
                            "OR trim(lower(buse)) = 'k'"),
             {u(lettre)});
    recharger_tables_reference();
    const TableTarageMini table = SourceSelection().tarage_mini(QStringLiteral("Minitarage"));
    ASSERT_TRUE(table.has_value()) << raison_table_reference(QStringLiteral("Minitarage")).toStdString();
    ArticleCourant a;
    a.symbolbuse = QStringLiteral("K");
    a.valtarage = 3;
    a.tarage_mini = QStringLiteral("0.8");  // the series' minimum
    const ResultatControle r = controle_tarage_mini(a, table);
    EXPECT_TRUE(r.echec) << "3 bar g is below K's own minimum of 5";
    EXPECT_EQ(r.tarage_mini, QStringLiteral("5"));
  }
  // The orifice's letter in sectapi and in a series table: the imposed orifice and its series
  // row are found, and the designation prints the letter without its blanks.
  executer(reference(), QStringLiteral("UPDATE sectapi SET \"Symbol buse\" = ' k ' WHERE "
                                       "\"Symbol buse\" = 'K'"));
  executer(reference(), QStringLiteral("UPDATE deuswcb1 SET \"Buse symbol\" = 'k ' WHERE "
                                       "\"Buse symbol\" = 'K'"));
  recharger_tables_reference();
  const SourceSelection s;
  const auto orifices = s.orifices();
  ASSERT_TRUE(orifices.has_value()) << raison_table_reference(QStringLiteral("sectapi")).toStdString();
  ArticleCourant a;
  a.choixcalcul = QStringLiteral("orifice");
  a.api_520 = QStringLiteral("1");
  a.symbolbuse = QStringLiteral("K");
  const std::optional<LigneOrifice> o = choisir_orifice(*orifices, a);
  ASSERT_TRUE(o.has_value());
  EXPECT_EQ(o->symbole, QStringLiteral("k"));
  EXPECT_NEAR(o->section_sq, 1.838, 1e-6);
  ArticleCourant pris;
  pris.api_520 = QStringLiteral("1");
  EXPECT_TRUE(prendre_orifice_liste(*orifices, QStringLiteral("K"), pris));
  EXPECT_NEAR(pris.s9_sq, 1.838, 1e-6);
  const auto serie = s.serie(QStringLiteral("deuswcb1"));
  ASSERT_TRUE(serie);
  const LigneSerie* l = ligne_serie(*serie, QStringLiteral("K"));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->tarage_mini, QStringLiteral("0.8"));
}

// A pick fills the row picked: the entry's row, while its text is still that row's; a table
// changed since the list was filled gives nothing rather than another row.
TEST(ListeDeChoix, APickFillsTheRowPicked) {
  const QList<GazParfait> gaz = {{u("AIR"), u("AIR"), u("28.96"), u("1.4")},
                                 {u("AZOTE"), u("NITROGEN"), u("28.01"), u("1.4")},
                                 {u("ARGON"), u("ARGON"), u("39.95"), u("1.67")}};
  const auto francais = [](const GazParfait& g) { return g.nom_francais; };
  const GazParfait* g = ligne_choisie(gaz, 2, u("ARGON"), francais);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->masse_mol, u("39.95"));
  EXPECT_EQ(ligne_choisie(gaz, 1, u("ARGON"), francais), nullptr);
  EXPECT_EQ(ligne_choisie(gaz, 3, u("ARGON"), francais), nullptr);
  EXPECT_EQ(ligne_choisie(gaz, -1, u("AIR"), francais), nullptr);
  // The text compared as the table's rule compares names.
  EXPECT_EQ(ligne_choisie(gaz, 1, u(" azote "), francais), &gaz[1]);
}

// A minimum equal to its maximum is a model set at one pressure, or a seat of one service
// temperature: the table reads.
TEST_F(DonneesReference, AMinimumEqualToItsMaximumReads) {
  executer(reference(), QStringLiteral("UPDATE deuswcb1 SET \"Tarage mini\" = \"Tarage maxi API "
                                       "bar\", \"Tarage maxi PN bar\" = \"Tarage maxi API bar\" "
                                       "WHERE \"Buse symbol\" = 'T'"));
  executer(reference(), QStringLiteral("UPDATE matierejointtorique SET minitemp = maxitemp, "
                                       "minitarage = maxitarage WHERE rowid = 2"));
  recharger_tables_reference();
  EXPECT_TRUE(SourceSelection().serie(QStringLiteral("deuswcb1")))
      << raison_table_reference(QStringLiteral("deuswcb1")).toStdString();
  const QString table = QStringLiteral("matierejointtorique");
  db::Connexion c = db::Connexion::ouvrir(reference());
  const auto lignes = c.lignes(table);
  ASSERT_TRUE(lignes);
  EXPECT_EQ(verifier_table(QStringLiteral("orifex.mdb"), table, int(lignes->size()),
                           colonnes_lues(*lignes), cellules_lues(*lignes)),
            QString());
}

// The reference tables held in memory follow the file. A backup copied in place (its inode
// and its times kept, only its time of change moved) and another file renamed over it are each
// read anew at the next use, checked: the sizing never goes on with the old rows while the
// editors and the accessories read the new file.
TEST_F(DonneesReference, TheTablesHeldInMemoryFollowTheFile) {
  auto section_j = [] {
    const auto t = TablesBase().sectapi();
    return t && t->size() > 5 ? (*t)[5].section_sq : -1.0;
  };
  auto orifice_j = [] {
    const auto o = SourceSelection().orifices();
    return o && o->size() > 5 ? double((*o)[5].section_sq) : -1.0;
  };
  ASSERT_DOUBLE_EQ(section_j(), 1.287);
  ASSERT_NEAR(orifice_j(), 1.287, 1e-6);

  // A copy with J's area changed, put in place.
  const QString copie = env.programme() + QStringLiteral("/copie.mdb");
  ASSERT_TRUE(QFile::copy(reference(), copie));
  executer(copie, QStringLiteral("UPDATE sectapi SET \"Section sqinch\" = '1.300' WHERE "
                                 "\"Symbol buse\" = 'J'"));
  ASSERT_TRUE(test::copier_en_place(copie, reference()));
  EXPECT_DOUBLE_EQ(section_j(), 1.3);
  EXPECT_NEAR(orifice_j(), 1.3, 1e-6);

  // Another file renamed over it.
  const QString autre = env.programme() + QStringLiteral("/autre.mdb");
  ASSERT_TRUE(QFile::copy(reference(), autre));
  executer(autre, QStringLiteral("UPDATE sectapi SET \"Section sqinch\" = '1.310' WHERE "
                                 "\"Symbol buse\" = 'J'"));
  ASSERT_EQ(std::rename(QFile::encodeName(autre).constData(),
                        QFile::encodeName(reference()).constData()),
            0);
  EXPECT_DOUBLE_EQ(section_j(), 1.31);
  EXPECT_NEAR(orifice_j(), 1.31, 1e-6);

  // A copy that breaks the declaration is refused, naming its cell, not read as the old rows.
  const QString abimee = env.programme() + QStringLiteral("/abimee.mdb");
  ASSERT_TRUE(QFile::copy(reference(), abimee));
  executer(abimee, QStringLiteral("UPDATE sectapi SET \"Section sqinch\" = '1e300' WHERE "
                                  "\"Symbol buse\" = 'T'"));
  ASSERT_TRUE(test::copier_en_place(abimee, reference()));
  EXPECT_FALSE(TablesBase().sectapi().has_value());
  EXPECT_FALSE(SourceSelection().orifices().has_value());
  EXPECT_TRUE(raison_table_reference(QStringLiteral("sectapi")).contains(QStringLiteral("1e300")));
}

// The same for the two-phase tables of diphasique.mdb.
TEST_F(DonneesReference, TheTwoPhaseTablesFollowTheFile) {
  using namespace diphasique;
  const QString fichier = RenvoiChemin(QStringLiteral("diphasique.mdb"));
  ASSERT_TRUE(QFile::copy(kDiphasiqueLivre, fichier));
  QFile::setPermissions(fichier, QFile::ReadOwner | QFile::WriteOwner);
  const QStringList champs = {u("symbol buse"), u("section sqinch"), u("section")};
  auto section_d = [&]() -> float {
    QString erreur;
    const auto t = tables_diphasiques().nombres(u("SectAPI"), champs, &erreur, {champs[0]});
    return t ? t->colonnes[1][0] : -1.0f;
  };
  ASSERT_FLOAT_EQ(section_d(), 0.110f);

  const QString copie = env.programme() + QStringLiteral("/dip_copie.mdb");
  ASSERT_TRUE(QFile::copy(fichier, copie));
  QFile::setPermissions(copie, QFile::ReadOwner | QFile::WriteOwner);
  executer(copie, QStringLiteral("UPDATE SectAPI SET \"section sqinch\" = '0.120' WHERE rowid = 1"));
  ASSERT_TRUE(test::copier_en_place(copie, fichier));
  EXPECT_FLOAT_EQ(section_d(), 0.120f);

  const QString autre = env.programme() + QStringLiteral("/dip_autre.mdb");
  ASSERT_TRUE(QFile::copy(fichier, autre));
  QFile::setPermissions(autre, QFile::ReadOwner | QFile::WriteOwner);
  executer(autre, QStringLiteral("UPDATE SectAPI SET \"section sqinch\" = '0.130' WHERE rowid = 1"));
  ASSERT_EQ(std::rename(QFile::encodeName(autre).constData(),
                        QFile::encodeName(fichier).constData()),
            0);
  EXPECT_FLOAT_EQ(section_d(), 0.130f);
  db::fermer_connexion_programme();
}

// One way to check a table as read: every reader of a reference table hands its rows to
// verifier_table, whatever form it keeps them in; none checks the cells, the orders or the
// table's needs by a way of its own.
TEST(VerificationTable, EveryReaderChecksItsTableTheOneWay) {
  const QRegularExpression propre(
      QStringLiteral(R"(\b(verifier_exigences|verifier_ordre)\s*\()"));
  for (const char* f : {"common/tables_reference.cpp", "quotation/accessoires.cpp",
                        "twophase/tables_diphasiques.cpp", "tools/makedb.cpp"}) {
    QFile fichier(QStringLiteral(ORIFEX_SOURCE_DIR "/") + u(f));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly)) << f;
    const QString texte = QString::fromUtf8(fichier.readAll());
    EXPECT_TRUE(texte.contains(QStringLiteral("verifier_table("))) << f;
    int n = 0;
    for (const QString& ligne : texte.split(QLatin1Char('\n'))) {
      ++n;
      if (ligne.trimmed().startsWith(QLatin1String("//"))) continue;
      EXPECT_FALSE(propre.match(ligne).hasMatch()) << f << ":" << n << ": " << ligne.toStdString();
    }
  }
}

}  // namespace
