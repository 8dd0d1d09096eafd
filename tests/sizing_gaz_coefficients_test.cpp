// The discharge coefficient tables and their checks: charge_coefficient_kd,
// controle_coefficient_iso, controle_sectapi, and the Kd a fluid window reads (api52093
// included), on in-memory tables and on the fixture database. The checks return their
// refusal as data; montrer_refus_table shows it (the table's window, else its balloon).
#include <gtest/gtest.h>

#include <QList>

#include "common/services.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "common/messages.h"
#include "sizing/coefficients.h"
#include "common/noms_fenetres.h"
#include "common/tables_reference.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"

namespace orifex {
namespace {

LigneCoefficients ligne(std::optional<double> g, std::optional<double> v, std::optional<double> l) {
  return {g, v, l};
}

class Coefficients : public ::testing::Test {
 protected:
  PorteeServices portee_;  // this test's balloons and windows
  void SetUp() override {
    test::remettre_etat_initial();
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.append(d);
      return false;
    });
    tables.coefficients_[int(TableCoefficients::Api52093)] = ligne(0.975, 0.975, 0.65);
    tables.coefficients_[int(TableCoefficients::Api520avec)] = ligne(0.975, 0.975, 0.65);
    tables.coefficients_[int(TableCoefficients::IsoCoeffecoul)] = ligne(0.877, std::nullopt, 0.7);
    definir_tables_reference(&tables);
  }
  void TearDown() override {
    definir_tables_reference(nullptr);
    definir_afficheur_bulle({});
  }
  void mettre(TableCoefficients t, LigneCoefficients l) { tables.coefficients_[int(t)] = l; }
  // Runs a check on the record: its report comes back in `controle`, nothing is shown.
  bool passe(ControleTable (*verification)(ArticleCourant&)) {
    bulles.clear();
    controle = verification(article_courant);
    EXPECT_TRUE(bulles.isEmpty());
    return controle.ok();
  }
  // The messages of the last check.
  const QList<MessageRefus>& messages() const { return controle.compte_rendu.messages; }

  TablesMemoire tables;
  QList<DemandeBulle> bulles;
  ControleTable controle;
};

TEST_F(Coefficients, CertifieeIncompleteEchouePourToutFluide) {
  // Code "2", api520avec GAZ 0.975, Vapeur 0.975, Liquide empty: fails for every fluid with
  // the certified-table warning; with Liquide 0.65 it passes and kd is the fluid's column.
  article_courant.api_520 = QStringLiteral("2");
  mettre(TableCoefficients::Api520avec, ligne(0.975, 0.975, std::nullopt));
  for (const char* fluide : {"Gaz", "Vapeur", "Liquide", ""}) {
    article_courant.fluide = QLatin1String(fluide);
    EXPECT_FALSE(passe(charge_coefficient_kd)) << fluide;
    ASSERT_EQ(messages().size(), 1) << fluide;
    EXPECT_EQ(messages()[0].titre_affiche(), chaine(712));
    // The table's own words, then the cell to fill in.
    EXPECT_TRUE(messages()[0].texte_affiche().startsWith(chaine(817)));
    EXPECT_TRUE(messages()[0].texte_affiche().contains(
        QStringLiteral("Table api520avec de la base orifex.mdb, ligne 1, champ « Liquide »")))
        << messages()[0].texte_affiche().toStdString();
    EXPECT_EQ(controle.fenetre, fenetres::Feuille_coefficient);
  }
  mettre(TableCoefficients::Api520avec, ligne(0.96, 0.95, 0.65));
  struct Cas {
    const char* fluide;
    float kd;
  };
  for (const Cas& c : {Cas{"Gaz", 0.96f}, Cas{"Vapeur", 0.95f}, Cas{"Liquide", 0.65f}}) {
    article_courant.fluide = QLatin1String(c.fluide);
    EXPECT_TRUE(passe(charge_coefficient_kd)) << c.fluide;
    EXPECT_FLOAT_EQ(article_courant.kd, c.kd) << c.fluide;
    EXPECT_TRUE(messages().isEmpty());
  }
  EXPECT_FLOAT_EQ(article_courant.kp, 1.0f);
}

TEST_F(Coefficients, IsoSansVapeur) {
  // Code "4", iso_coeffecoul GAZ 0.877, Vapeur empty, Liquide 0.7: gas and liquid pass both
  // checks; steam fails charge_coefficient_kd with the ISO texts.
  article_courant.api_520 = QStringLiteral("4");
  for (const char* fluide : {"Gaz", "Liquide"}) {
    article_courant.fluide = QLatin1String(fluide);
    EXPECT_TRUE(passe(charge_coefficient_kd)) << fluide;
    EXPECT_TRUE(passe(controle_coefficient_iso)) << fluide;
  }
  article_courant.fluide = QStringLiteral("Vapeur");
  EXPECT_FALSE(passe(charge_coefficient_kd));
  ASSERT_EQ(messages().size(), 1);
  EXPECT_EQ(messages()[0].titre_affiche(), chaine(549));
  EXPECT_TRUE(messages()[0].texte_affiche().startsWith(chaine(550)));
  EXPECT_TRUE(messages()[0].texte_affiche().contains(
      QStringLiteral("Table iso_coeffecoul de la base orifex.mdb, ligne 1, champ « Vapeur »")))
      << messages()[0].texte_affiche().toStdString();
}

TEST_F(Coefficients, IsoLiquide) {
  // Liquide 0.7: passes with kd_iso_liquide 0.7 and kp 1, whatever GAZ holds.
  article_courant.api_520 = QStringLiteral("4");
  article_courant.fluide = QStringLiteral("Liquide");
  mettre(TableCoefficients::IsoCoeffecoul, ligne(std::nullopt, std::nullopt, 0.7));
  EXPECT_TRUE(passe(controle_coefficient_iso));
  EXPECT_FLOAT_EQ(article_courant.kd_iso_liquide, 0.7f);
  EXPECT_FLOAT_EQ(article_courant.kp, 1.0f);
  article_courant.fluide = QStringLiteral("Gaz");
  EXPECT_FALSE(passe(controle_coefficient_iso));
}

TEST_F(Coefficients, TableManquanteDonneLAvertissement) {
  article_courant.api_520 = QStringLiteral("2");
  article_courant.fluide = QStringLiteral("Gaz");
  article_courant.kd = 0.5f;
  tables.coefficients_[int(TableCoefficients::Api520avec)] = std::nullopt;
  EXPECT_FALSE(passe(charge_coefficient_kd));
  EXPECT_FLOAT_EQ(article_courant.kd, 0.5f);  // left as it was
  EXPECT_EQ(messages().size(), 1);
}

TEST_F(Coefficients, LeRefusMontreLaFenetreDeLaTableOuSaBulle) {
  // The refusal opens the coefficient window when this build has it, else shows its balloon
  // (information sound); a check that passed shows nothing.
  article_courant.api_520 = QStringLiteral("2");
  article_courant.fluide = QStringLiteral("Gaz");
  mettre(TableCoefficients::Api520avec, ligne(0.975, std::nullopt, 0.65));
  ASSERT_FALSE(passe(charge_coefficient_kd));
  montrer_refus_table(controle);
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_TRUE(bulles[0].texte.startsWith(chaine(817)));
  EXPECT_TRUE(bulles[0].texte.contains(QStringLiteral("ligne 1, champ « Vapeur »")));
  EXPECT_EQ(bulles[0].son, 14);

  int ouvertures = 0;
  services().fenetres.declarer(fenetres::Feuille_coefficient, [&] { ++ouvertures; });
  bulles.clear();
  montrer_refus_table(controle);
  EXPECT_EQ(ouvertures, 1);
  // The cell to fill in is said before the editor opens on its table.
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_TRUE(bulles[0].texte.contains(QStringLiteral("ligne 1, champ « Vapeur »")));
  bulles.clear();

  montrer_refus_table(ControleTable{});
  EXPECT_EQ(ouvertures, 1);
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(Coefficients, Sectapi) {
  LigneSectapi d{QStringLiteral("D"), 0.710, 0.110, 0.800, 0.124};
  LigneSectapi e = d;
  e.symbole = QStringLiteral("E");
  tables.sectapi_ = QList<LigneSectapi>{d, e};
  EXPECT_TRUE(controle_sectapi(tables.sectapi_).ok());
  EXPECT_EQ(premiere_ligne_incomplete(tables.sectapi_), -1);
  // An empty SectionR sqinch anywhere stops the check with the orifice-table warning.
  e.section_r_sq.reset();
  tables.sectapi_ = QList<LigneSectapi>{d, e};
  controle = controle_sectapi(tables.sectapi_);
  EXPECT_FALSE(controle.ok());
  EXPECT_EQ(premiere_ligne_incomplete(tables.sectapi_), 1);
  EXPECT_EQ(controle.fenetre, fenetres::Feuille_tableasme);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_EQ(messages()[0].titre_affiche(), chaine(518));
  EXPECT_EQ(messages()[0].texte_affiche(), chaine(519));
  EXPECT_TRUE(bulles.isEmpty());
  // A table that cannot be read is incomplete.
  EXPECT_EQ(premiere_ligne_incomplete(QList<LigneSectapi>{e}), 0);
  EXPECT_EQ(premiere_ligne_incomplete(std::nullopt), 0);
}

TEST_F(Coefficients, LectureDuKdParLaFenetre) {
  // Each code reads its own table; api52093 is checked like the others: a coefficient of 0,
  // or none, is refused and leaves kd at 0, so that no area is computed with another code's.
  struct Cas {
    const char* code;
    float kd;
  };
  mettre(TableCoefficients::Api52093, ligne(0.95, 0.97, 0.6));
  mettre(TableCoefficients::Api520avec, ligne(0.93, 0.97, 0.6));
  mettre(TableCoefficients::IsoCoeffecoul, ligne(0.877, 0.8, 0.6));
  for (const Cas& c : {Cas{"1", 0.95f}, Cas{"2", 0.93f}, Cas{"3", 0.93f}, Cas{"4", 0.877f}}) {
    article_courant.api_520 = QLatin1String(c.code);
    EXPECT_TRUE(lecture_kd(article_courant, QStringLiteral("Gaz")).ok()) << c.code;
    EXPECT_FLOAT_EQ(article_courant.kd, c.kd) << c.code;
  }
  for (Cellule zero : {Cellule(0.0), Cellule()}) {
    mettre(TableCoefficients::Api52093, ligne(zero, 0.97, 0.6));
    article_courant.api_520 = QStringLiteral("1");
    article_courant.kd = 0.93f;
    bulles.clear();
    controle = lecture_kd(article_courant, QStringLiteral("Gaz"));
    EXPECT_FALSE(controle.ok());
    EXPECT_FLOAT_EQ(article_courant.kd, 0.0f);
    // api52093 has no editor: its balloon names the table.
    EXPECT_TRUE(controle.fenetre.isEmpty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].texte_affiche().contains(
        QStringLiteral("Table api52093 de la base orifex.mdb, ligne 1, champ « GAZ »")))
        << messages()[0].texte_affiche().toStdString();
    EXPECT_TRUE(bulles.isEmpty());
  }
  // With the construction "autre" nothing is read: the typed coefficient applies.
  article_courant.api_526 = QStringLiteral("autre");
  article_courant.kd = 0.81f;
  EXPECT_TRUE(lecture_kd(article_courant, QStringLiteral("Gaz")).ok());
  EXPECT_FLOAT_EQ(article_courant.kd, 0.81f);
}

TEST(CoefficientsBase, FixtureEtBaseLivree) {
  PorteeServices portee;
  test::remettre_etat_initial();
  QList<DemandeBulle> bulles;
  definir_afficheur_bulle([&](const DemandeBulle& d) {
    bulles.append(d);
    return false;
  });
  // The fixture: complete certified table, ISO table without steam.
  {
    test::Environnement env;
    const TablesBase base;
    const auto iso = base.coefficients(TableCoefficients::IsoCoeffecoul);
    ASSERT_TRUE(iso.has_value());
    EXPECT_DOUBLE_EQ(*iso->gaz, 0.877);
    EXPECT_FALSE(iso->vapeur.has_value());
    EXPECT_DOUBLE_EQ(*iso->liquide, 0.7);
    article_courant.api_520 = QStringLiteral("1");
    EXPECT_TRUE(lecture_kd(article_courant, QStringLiteral("Gaz")).ok());
    EXPECT_FLOAT_EQ(article_courant.kd, 0.975f);
    EXPECT_EQ(premiere_ligne_incomplete(base.sectapi()), -1);
    const auto v10 = base.correction(TableCorrection::Gazcpresv10);
    ASSERT_TRUE(v10.has_value());
    EXPECT_FALSE(v10->isEmpty());
  }
  // The shipped database: every code reads a coefficient for gas, and the orifice table is
  // complete.
  {
    test::Environnement env(QStringLiteral(ORIFEX_REFERENCE_DB));
    for (const char* code : {"1", "2", "3", "4"}) {
      article_courant.api_520 = QLatin1String(code);
      article_courant.fluide = QStringLiteral("Gaz");
      EXPECT_TRUE(lecture_kd(article_courant, QStringLiteral("Gaz")).ok()) << code;
      EXPECT_GT(article_courant.kd, 0.5f) << code;
      if (QLatin1String(code) != QLatin1String("1")) {
        EXPECT_TRUE(charge_coefficient_kd(article_courant).ok()) << code;
      }
    }
    EXPECT_EQ(premiere_ligne_incomplete(TablesBase().sectapi()), -1);
    EXPECT_TRUE(bulles.isEmpty());
  }
  // No database at all: the check reports instead of failing silently, and its form for the
  // offer choice shows the report and refuses.
  {
    test::Environnement env(QString{});
    article_courant.api_520 = QStringLiteral("2");
    EXPECT_FALSE(charge_coefficient_kd(article_courant).ok());
    EXPECT_TRUE(bulles.isEmpty());
    EXPECT_FALSE(rendre_compte(charge_coefficient_kd(article_courant)));
    EXPECT_EQ(bulles.size(), 1);
  }
  definir_afficheur_bulle({});
}

}  // namespace
}  // namespace orifex
