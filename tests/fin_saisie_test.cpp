// The end of the entry windows' chain (sizing/fin_saisie.h), one sequence for the three fluids:
// the flow read from its box in its unit, the Kd of the code's table, the spring setting and
// the service pressure, the area; each refusal returned as data while nothing is shown.
#include <gtest/gtest.h>

#include <QList>

#include "common/messages.h"
#include "common/noms_fenetres.h"
#include "common/services.h"
#include "common/tables_reference.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "sizing/eau_surchauffee.h"
#include "sizing/fin_saisie.h"
#include "sizing/vapeur.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"

namespace orifex {
namespace {

class FinDeSaisie : public ::testing::Test {
 protected:
  PorteeServices portee_;  // no balloon display: what would be shown is recorded below
  void SetUp() override {
    test::remettre_etat_initial();
    services().son = [this](int id) { sons.append(id); };
    // Each code's table gives gas and steam 0.975, liquids 0.65.
    for (int t = 0; t < 3; ++t) tables.coefficients_[t] = LigneCoefficients{0.975, 0.975, 0.65};
    definir_tables_reference(&tables);
  }
  void TearDown() override { definir_tables_reference(nullptr); }

  // An item of `fluide` under code "2", set 10 bar g as typed with 10 %, a constant back
  // pressure of 1.234 bar g without bellows, a stale coefficient and flow.
  static ArticleCourant& article(FluideSaisie fluide) {
    ArticleCourant& a = article_courant;
    a.api_520 = QStringLiteral("2");
    a.api_526 = QStringLiteral("95");
    a.choixcalcul = QStringLiteral("debit");
    a.tarage = QStringLiteral("10");
    a.valtarage = 10;
    a.valsurpression = 10;
    a.valcpression = 1.234f;
    a.naturecpression = QStringLiteral("Constante");
    a.soufflet = QStringLiteral("Non");
    a.correction_cpression = 1;
    a.valdiscrupt = 1;
    a.kd = 0.5f;
    a.valdebit = 1;
    switch (fluide) {
      case FluideSaisie::Gaz:
        a.fluide = a.naturefluide = QStringLiteral("Gaz");
        a.cp_cv = 1.4f;
        a.massemol = 28.97f;
        a.facteur_z = 1;
        a.valtempk = 293.15f;
        break;
      case FluideSaisie::Vapeur:
        a.fluide = QStringLiteral("Vapeur");
        a.naturefluide = vapeur_saturee;
        break;
      case FluideSaisie::Liquide:
        a.fluide = a.naturefluide = QStringLiteral("Liquide");
        a.densitegaz = 1;
        break;
    }
    return a;
  }
  static SaisieFinale saisie(FluideSaisie fluide, const char* debit, int unite) {
    SaisieFinale s;
    s.fluide = fluide;
    s.debit = DebitSaisi{QLatin1String(debit), unite};
    return s;
  }

  TablesMemoire tables;
  QList<int> sons;
};

TEST_F(FinDeSaisie, ChaqueFluideJusquALaSection) {
  struct Cas {
    const char* nom;
    SaisieFinale saisie;
    double cm2;
    float reglage;           // spring setting: 10 - 1.234 = 8.766
    float pression_service;  // 0.9 × 10 as typed; 42 when not computed
  };
  const Cas cas[] = {
      // 10 000 Nm3/h of air, G 1, C 356.06 from k 1.4: 10 000 × √293.15 / (0.975 × 356.06 × 12
      // × 3.165) = 12.9856 → 12.99 cm². Gas keeps the spring setting as computed.
      {"gas, Nm3/H", saisie(FluideSaisie::Gaz, "10000", 0), 12.99, 8.766f, 9},
      // 1 t/h of saturated steam: 1000 / (0.525 × 12 × 0.975) / 100 = 1.628 → 1.63 cm².
      {"steam, Tonnes/H", saisie(FluideSaisie::Vapeur, "1", 3), 1.63, 8.77f, 9},
      // 10 m3/h of G 1: ΔP 11 - 1.234 = 9.766; 10 000 / (5092.2 × 0.65 × √9.766)
      // = 10 000 / (3309.93 × 3.12506) = 0.96677 → 0.967 cm².
      {"liquid, M3/H", saisie(FluideSaisie::Liquide, "10", 2), 0.967, 8.77f, 9},
  };
  for (const Cas& c : cas) {
    test::remettre_etat_initial();
    services().son = [this](int id) { sons.append(id); };
    ArticleCourant& a = article(c.saisie.fluide);
    a.pression_service = 42;
    const FinSaisie r = fin_saisie(a, etat_programme, c.saisie);
    ASSERT_TRUE(r.ok()) << c.nom;
    EXPECT_TRUE(r.reglage) << c.nom;
    EXPECT_FLOAT_EQ(a.kd, c.saisie.fluide == FluideSaisie::Liquide ? 0.65f : 0.975f) << c.nom;
    EXPECT_DOUBLE_EQ(double(a.section_calculee), c.cm2) << c.nom;
    EXPECT_FLOAT_EQ(a.valreglageressort, c.reglage) << c.nom;
    EXPECT_FLOAT_EQ(a.pression_service, c.pression_service) << c.nom;
    EXPECT_TRUE(r.calcul.messages.isEmpty()) << c.nom;
  }
  EXPECT_TRUE(sons.isEmpty());
}

TEST_F(FinDeSaisie, LeDebitSaisiEstReluDansSonUnite) {
  // A repeated calculation starts again from the box: 2 t/h is 2000 kg/h of steam, whatever
  // the item held; with an imposed orifice there is no box and the item's flow stands.
  ArticleCourant& a = article(FluideSaisie::Vapeur);
  ASSERT_TRUE(fin_saisie(a, etat_programme, saisie(FluideSaisie::Vapeur, "2", 3)).ok());
  EXPECT_FLOAT_EQ(a.valdebit, 2000.0f);
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 3.26);  // 2000 / 614.25 / 100 = 3.256
  SaisieFinale sans_boite = saisie(FluideSaisie::Vapeur, "2", 3);
  sans_boite.debit.reset();
  a.valdebit = 1000;
  ASSERT_TRUE(fin_saisie(a, etat_programme, sans_boite).ok());
  EXPECT_FLOAT_EQ(a.valdebit, 1000.0f);
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 1.63);
}

TEST_F(FinDeSaisie, UnKdAbsentArreteAvantLaFormule) {
  // The code's table has no coefficient for the fluid: the refusal names the coefficient
  // window, kd becomes 0 and no area is computed. Gas has not set its spring yet; steam and
  // liquid have.
  struct Cas {
    FluideSaisie fluide;
    LigneCoefficients ligne;
    bool reglage;
  };
  const Cas cas[] = {{FluideSaisie::Gaz, {std::nullopt, 0.975, 0.65}, false},
                     {FluideSaisie::Vapeur, {0.975, 0, 0.65}, true},
                     {FluideSaisie::Liquide, {0.975, 0.975, std::nullopt}, true}};
  for (const Cas& c : cas) {
    test::remettre_etat_initial();
    tables.coefficients_[int(TableCoefficients::Api520avec)] = c.ligne;
    ArticleCourant& a = article(c.fluide);
    a.section_calculee = 5.0;
    a.valreglageressort = 42;
    const FinSaisie r = fin_saisie(a, etat_programme, saisie(c.fluide, "1", 1));
    const int n = int(c.fluide);
    EXPECT_FALSE(r.ok()) << n;
    EXPECT_FALSE(r.coefficient.ok()) << n;
    EXPECT_EQ(r.coefficient.fenetre, fenetres::Feuille_coefficient) << n;
    EXPECT_TRUE(r.calcul.messages.isEmpty()) << n;
    EXPECT_FLOAT_EQ(a.kd, 0.0f) << n;
    EXPECT_DOUBLE_EQ(double(a.section_calculee), 5.0) << n;
    EXPECT_EQ(r.reglage, c.reglage) << n;
    EXPECT_EQ(a.valreglageressort == 42.0f, !c.reglage) << n;
  }
}

TEST_F(FinDeSaisie, UnRefusEstRenduSansRienMontrer) {
  // No balloon display is installed: a routine that showed its refusal would still play its
  // sound. Nothing plays until the caller shows what came back.
  struct Cas {
    FluideSaisie fluide;
    const char* debit;
    int texte;        // the refusal's text code
    int modifie;      // indicateur_modif afterwards: steam and liquid mark the item
  };
  const Cas cas[] = {{FluideSaisie::Gaz, "10000", 216, 0},  // Z of 0
                     {FluideSaisie::Vapeur, "0", 200, 1},   // no flow
                     {FluideSaisie::Liquide, "0", 200, 1}};
  for (const Cas& c : cas) {
    test::remettre_etat_initial();
    sons.clear();
    services().son = [this](int id) { sons.append(id); };
    ArticleCourant& a = article(c.fluide);
    a.facteur_z = 0;
    const FinSaisie r = fin_saisie(a, etat_programme, saisie(c.fluide, c.debit, 1));
    const int n = int(c.fluide);
    EXPECT_TRUE(r.coefficient.ok()) << n;
    EXPECT_FALSE(r.calcul.ok) << n;
    ASSERT_EQ(r.calcul.messages.size(), 1) << n;
    EXPECT_EQ(r.calcul.messages[0].texte_affiche(), chaine(c.texte)) << n;
    EXPECT_EQ(double(a.section_calculee), 0.0) << n;
    EXPECT_TRUE(sons.isEmpty()) << n;
    EXPECT_EQ(etat_programme.indicateur_modif, c.modifie) << n;

    afficher_messages(r.calcul);
    EXPECT_EQ(sons, QList<int>{r.calcul.messages[0].son}) << n;
  }
}

TEST_F(FinDeSaisie, EauSurchauffeeEnDeuxParties) {
  // The flow of superheated water comes from its frame (2000 kg/h at 180 °C: steam 305.2 and
  // water 1694.8 kg/h), not from the flow box: 0.164 + 0.497 = 0.661 cm² as in the flashing
  // sizing, with the fixture's water tables.
  test::Environnement env;
  ArticleCourant& a = article(FluideSaisie::Liquide);
  a.valcpression = 0;
  a.nomgaz = QStringLiteral("EAU SURCHAUFFEE");
  a.eau_surchauffee = QStringLiteral("Oui");
  a.unitedebit = QStringLiteral("Kg/H");
  a.valtemp = 180;
  a.densitegaz = 0.887f;
  a.taux_vaporisation = 15.26f;
  repartition_debit_eau(a, 2000, 0);
  SaisieFinale s = saisie(FluideSaisie::Liquide, "99", 1);
  s.eau_surchauffee = true;
  const FinSaisie r = fin_saisie(a, etat_programme, s);
  ASSERT_TRUE(r.ok());
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 0.661);
  EXPECT_FLOAT_EQ(a.valdebit, 2000.0f);
  EXPECT_FLOAT_EQ(a.valreglageressort, 10.0f);
  EXPECT_TRUE(sons.isEmpty());
}


// Code "1" sizes a liquid by the method for valves without capacity certification (ΔP at 125 %
// of the set pressure, Kp for the overpressure), whose coefficient in the shipped table is 0.62:
// 60 m3/h of gas oil, G 0.85, 3 cP, set 8 bar g, 10 % (Kp 0.6), constant back pressure
// 0.5 bar g. ΔP = 1.25 × 8 − 0.5 = 9.5 bar; A = 60 000 × √0.85 / (5092.2 × 0.62 × 0.6 × √9.5)
// = 55 317.3 / 5 838.62 = 9.4744 cm². The viscosity correction takes orifice K (11.86 cm²):
// R = Int(60 000 × 0.85 × 31.32 / (3 × √11.86)) = 154 605, Kv = 1 / (0.9935 + 2.878 / √R +
// 342.75 / R^1.5) = 0.9992 from the shipped table, A = 9.4744 / 0.9992 = 9.482 → 9.48 cm²
// (with the certified 0.65 it was 9.04 cm², 4.6 % short).
TEST_F(FinDeSaisie, Code1LiquideAuCoefficientSansCertification) {
  definir_tables_reference(nullptr);
  test::Environnement env(QStringLiteral(ORIFEX_REFERENCE_DB));
  ArticleCourant& a = article(FluideSaisie::Liquide);
  a.api_520 = QStringLiteral("1");
  a.tarage = QStringLiteral("8");
  a.valtarage = 8;
  a.valcpression = 0.5f;
  a.kp = 0.6f;
  a.densitegaz = 0.85f;
  a.viscosite = 3;
  SaisieFinale s = saisie(FluideSaisie::Liquide, "60", 2);
  s.unite_viscosite = 0;
  const FinSaisie r = fin_saisie(a, etat_programme, s);
  ASSERT_TRUE(r.ok());
  EXPECT_FLOAT_EQ(a.kd, 0.62f);
  EXPECT_FLOAT_EQ(a.kp, 0.6f);
  EXPECT_FLOAT_EQ(a.valdebit, 60000.0f);
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 9.48);
  EXPECT_NEAR(double(a.kw), 0.9992, 5e-5);
  // Without viscosity the formula's area stands alone: 9.4744 → 9.47 cm².
  a.viscosite = 0;
  ASSERT_TRUE(fin_saisie(a, etat_programme, s).ok());
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 9.47);
}

}  // namespace
}  // namespace orifex
