// The two-phase cases D8 and D9 (subcooled liquid), D14 and D15 (with a non-condensable gas):
// worked examples checked by hand, the region and regime thresholds, the fluxes that may fail
// only when used, and the API 520 example C.2.3 on the shipped tables.
#include <gtest/gtest.h>

#include <cmath>

#include "common/nombres.h"
#include "common/langue.h"
#include <QLocale>

#include "twophase/affichage.h"
#include "twophase/calcul_omega.h"
#include "twophase/cas.h"
#include "twophase/donnees_cas.h"
#include "twophase/tables_diphasiques.h"

namespace orifex::diphasique {
namespace {

class CasSuivants : public ::testing::Test {
 protected:
  void SetUp() override {
    charger_chaines(QStringLiteral(":/strings/diphasique.tsv"));
    definir_langue(QStringLiteral("F"));
    fixture.definir(QStringLiteral("hc"), {QStringLiteral("µ"), QStringLiteral("hc")},
                    {{"0", "0.6"}, {"0.9", "0.7"}, {"5", "0.9"}});
    fixture.definir(QStringLiteral("facteur_cpression"), {QStringLiteral("pbps"), QStringLiteral("kb")},
                    {{"0", "1"}, {"0.5", "1"}, {"1", "0.5"}});
    fixture.definir(QStringLiteral("SectAPI"),
                    {QStringLiteral("symbol buse"), QStringLiteral("section sqinch"),
                     QStringLiteral("section")},
                    {{"D", "0.110", "0.710"}, {"E", "0.196", "1.265"}, {"T", "26.00", "167.7"}});
    fixture.definir(QStringLiteral("d3colonne"), {QStringLiteral("dataw"), QStringLiteral("datacolonne")},
                    {{"0", "1"}, {"5", "2"}});
    fixture.definir(QStringLiteral("d3hc1"), {QStringLiteral("datahs"), QStringLiteral("datahc")},
                    {{"0.9", "0.8"}, {"0.95", "0.85"}});
  }
  void TearDown() override { charger_chaines(QStringLiteral(":/strings/orifex.tsv")); }

  // D8 by hand: 145 psig, 10 %, 150 °C, 10 m3/h of 800 kg/m3 saturated at 145 psia, the back
  // pressure `pb_bar` (bar g) and the rupture disc `disque`.
  void entrees_d8(double pb_bar, const QString& disque) {
    d.tarage = 145; d.surpression = 10; d.temp_r = float(celsius_en_rankine(150));
    d.cpression = float(bar_en_psi(pb_bar)); d.debit_usgpm = float(m3h_en_usgpm(10));
    d.densite_liquide = float(kgm3_en_lbft3(800)); d.chaleurspecifiqueliquide = float(kjkgc_en_btulbf(2.5));
    d.pression_saturation = 145; d.volumespecifiquevapeur = float(m3kg_en_ft3lb(0.015));
    d.volumespecifiqueliquide = float(m3kg_en_ft3lb(0.00125)); d.chaleurlatente = float(kjkg_en_btulb(300));
    d.disquerupture = disque; d.coeffgaz = 0.85; d.coeffliquide = 0.65;
  }

  TablesDiphasiquesMemoire fixture;
  TablesDiphasiquesBase livree{QStringLiteral(ORIFEX_BIN_DIR "/diphasique.mdb")};
  DonneesCas d;
};

// Part of the API 520 example C.2.3 (D9): 378.5 L/min, P0 20.733 bar a, Pa 1.703 bar a,
// Ps 7.419 bar a, densities 511.3 and 262.7 kg/m3, Kd 0.65: high subcooling, about 134.5 mm2,
// orifice F.
TEST_F(CasSuivants, D9PublishedExample) {
  d.tarage = float(bar_en_psi((20.733 - 1.01325) / 1.1));
  d.surpression = 10;
  d.cpression = float(bar_en_psi(1.703 - 1.01325));
  d.debit_usgpm = float(m3h_en_usgpm(0.3785 * 60));
  d.densite_liquide = float(kgm3_en_lbft3(511.3));
  d.densite_90 = float(kgm3_en_lbft3(262.7));
  d.pression_saturation = float(bar_en_psi(7.419));
  d.coeffgaz = 0.975;
  d.coeffliquide = 0.65;
  d.disquerupture = QStringLiteral("N");
  const ResultatCalcul r = calcul_omega(Cas::D9, d, livree);
  ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet) << r.message.toStdString();
  EXPECT_EQ(r.texte_region, 56);
  EXPECT_EQ(r.texte_ecoulement, 45);
  EXPECT_EQ(r.texte_critique, 66);
  EXPECT_NEAR(d.omega, 8.517, 1e-3);
  EXPECT_FLOAT_EQ(d.coeff2phases, 0.65f);
  EXPECT_EQ(d.fluxmassique, d.g_critique_eleve);
  EXPECT_NEAR(r.section_requise_exacte * 645.16, 134.5, 1.345);
  EXPECT_EQ(d.symbolbuse, QStringLiteral("F"));
  // The capacity in US gallons per minute against the area it came from, rounded to 2 decimals.
  EXPECT_NEAR(d.debitmaxi, d.debit_usgpm * 0.307 / r.section_requise_exacte, 0.01);
  EXPECT_NEAR(d.debitmaxi_kg, d.debitmaxi * 0.2271, 0.01);
}

// Under high subcooling the flux is the liquid's, G = √(2 ρ0 (P0 − Ps)) (SI: kg/s·m2).
TEST_F(CasSuivants, HighSubcoolingIsTheLiquidFlux) {
  for (double ps_bar : {2.0, 3.0, 5.0}) {
    d.tarage = 145; d.surpression = 10; d.cpression = 0;
    d.debit_usgpm = 100; d.densite_liquide = float(kgm3_en_lbft3(900));
    d.densite_90 = float(kgm3_en_lbft3(600));  // omega_s 4.5: transition at 0.9 P0
    d.pression_saturation = float(bar_en_psi(ps_bar));
    d.coeffliquide = 0.65; d.coeffgaz = 0.975;
    ASSERT_EQ(calcul_omega(Cas::D9, d, livree).etat, ResultatCalcul::Etat::complet);
    ASSERT_EQ(d.fluxmassique, d.g_critique_eleve);
    const double dp_pa = (double(d.pression0) - d.pression_saturation) * 6894.757;
    const double liquide = std::sqrt(2 * 900 * dp_pa);
    EXPECT_NEAR(d.fluxmassique * 4.8824 / liquide, 1.0, 0.005) << ps_bar;
  }
}

// D9 by hand: 10 bar g, 10 %, Pb 1 bar g, 10 m3/h, 800 and 780 kg/m3, Ps 3 bar a, Kd 0.65:
// P0 174.2, Pa 29.2, omega 0.23077, eta_st 0.31579, Pst 55.010 > Ps 43.5: high subcooling,
// Ps > Pa: critical, G = 96.3 √(130.7 × 49.938) = 7780.0, A = 44.03 × 0.3208 × 49.938 /
// (0.65 × 7780.0) = 0.1395 in2.
TEST_F(CasSuivants, D9WorkedExample) {
  d.tarage = 145; d.surpression = 10; d.cpression = 14.5f;
  d.debit_usgpm = float(m3h_en_usgpm(10)); d.densite_liquide = float(kgm3_en_lbft3(800));
  d.densite_90 = float(kgm3_en_lbft3(780)); d.pression_saturation = 43.5f;
  d.coeffliquide = 0.65; d.coeffgaz = 0.85; d.disquerupture = QStringLiteral("N");
  const ResultatCalcul r = calcul_omega(Cas::D9, d, fixture);
  ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet) << r.message.toStdString();
  EXPECT_NEAR(d.omega, 0.23077, 1e-5);
  EXPECT_NEAR(d.eta_st, 0.31579, 1e-5);
  EXPECT_NEAR(d.pst_psia, 55.010, 1e-3);
  EXPECT_NEAR(d.eta_s, 0.24971, 1e-5);
  EXPECT_FLOAT_EQ(d.eta_c, d.eta_s);
  EXPECT_EQ(r.texte_region, 56);
  EXPECT_EQ(r.texte_ecoulement, 45);
  EXPECT_EQ(r.texte_critique, 66);
  EXPECT_EQ(r.texte_limite, 46);
  EXPECT_NEAR(d.fluxmassique, 7780.0, 0.5);
  EXPECT_NEAR(r.section_requise_exacte, 0.1395, 1e-4);
  EXPECT_FLOAT_EQ(d.section_calculee_sq, 0.14f);
  EXPECT_FLOAT_EQ(d.section_calculee, 0.9f);
  EXPECT_EQ(d.symbolbuse, QStringLiteral("E"));
}

// D8 by hand (low subcooling, subcritical): 10 bar g, 10 %, 150 °C, Pb 9.5 bar g, 10 m3/h,
// 800 kg/m3, 2.5 kJ/kg°C, Ps 10 bar a, 0.015 and 0.00125 m3/kg, 300 kJ/kg, disc Y, Kd 0.85 /
// 0.65: P0 174.2, Pa 152.45, eta_a 0.875, omega_s 1.7768, eta_st 0.78040, Pst 135.95 < Ps 145,
// eta_s 0.83238 = eta_c, Pc 145 <= Pa: G = G2 = 3502.2, Kd 0.85, ratio 0.95, Kc 0.9,
// A = 0.26327 / Kb in2 (Kb 0.5 in the fixture).
TEST_F(CasSuivants, D8WorkedExample) {
  entrees_d8(9.5, QStringLiteral("Y"));
  const ResultatCalcul r = calcul_omega(Cas::D8, d, fixture);
  ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet) << r.message.toStdString();
  EXPECT_FLOAT_EQ(d.pressionaval, 152.45f);
  EXPECT_FLOAT_EQ(d.eta_a, 0.875f);
  EXPECT_NEAR(d.omega, 1.7768, 1e-3);
  EXPECT_NEAR(d.eta_st, 0.78040, 1e-4);
  EXPECT_NEAR(d.pst_psia, 135.95, 0.02);
  EXPECT_NEAR(d.eta_s, 0.83238, 1e-4);
  EXPECT_EQ(r.texte_region, 64);
  EXPECT_EQ(r.texte_ecoulement, 66);
  EXPECT_EQ(r.texte_critique, 48);
  EXPECT_EQ(r.texte_limite, 49);
  EXPECT_NEAR(d.fluxcritique, 3677.1, 0.5);
  EXPECT_NEAR(d.fluxsouscritique, 3502.2, 0.5);
  EXPECT_NEAR(d.g_critique_eleve, 3677.3, 0.5);
  EXPECT_NEAR(d.g_subcritique_eleve, 3173.7, 0.5);
  EXPECT_EQ(d.fluxmassique, d.fluxsouscritique);
  EXPECT_FLOAT_EQ(d.coeff2phases, 0.85f);
  EXPECT_FLOAT_EQ(d.valdiscrupt, 0.9f);
  EXPECT_NEAR(r.section_requise_exacte, 0.26327 / 0.5, 2e-4);
  // The shipped table goes on above 0.50: the ratio 0.95 sizes, with a Kb below the one at
  // 0.50 and the area 0.26327 / Kb.
  const ResultatCalcul s = calcul_omega(Cas::D8, d, livree);
  ASSERT_EQ(s.etat, ResultatCalcul::Etat::complet) << s.message.toStdString();
  EXPECT_EQ(s.texte_limite, 49);
  EXPECT_GT(d.correction_cpression, 0.0f);
  EXPECT_LT(d.correction_cpression, 0.69f);
  EXPECT_NEAR(s.section_requise_exacte, 0.26327 / d.correction_cpression, 3e-4);
  EXPECT_FALSE(d.symbolbuse.isEmpty());
}

TEST_F(CasSuivants, SubcoolingThresholds) {
  // Ps equal to Pst: high subcooling, "not applicable" in both flow rows, liquid coefficient.
  d.tarage = 185.3f; d.surpression = 0; d.cpression = 0;  // P0 200 psia
  d.debit_usgpm = 10; d.densite_liquide = 50; d.densite_90 = 40;  // omega 2.25, eta_st 0.818182
  d.coeffgaz = 0.85; d.coeffliquide = 0.65;
  d.pression_saturation = float(double(float(4.5 / 5.5)) * 200);
  ResultatCalcul r = calcul_omega(Cas::D9, d, fixture);
  ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet) << r.message.toStdString();
  ASSERT_EQ(d.pression_saturation, d.pst_psia);
  EXPECT_EQ(r.texte_region, 56);
  EXPECT_EQ(r.texte_ecoulement, 66);
  EXPECT_EQ(r.texte_critique, 66);
  EXPECT_FLOAT_EQ(d.coeff2phases, 0.65f);
  // High subcooling with Ps equal to Pa: all-liquid subcritical, G4.
  d.pression_saturation = 100; d.cpression = 85.3f;  // Pa 100 psia
  r = calcul_omega(Cas::D9, d, fixture);
  ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet);
  EXPECT_EQ(r.texte_ecoulement, 65);
  EXPECT_EQ(d.fluxmassique, d.g_subcritique_eleve);
  // eta_s of 0.909 reads the chart column's table; just below, eta_c = eta_s.
  d.cpression = 0;
  d.pression_saturation = float(0.909 * 200);
  calcul_omega(Cas::D9, d, fixture);
  EXPECT_FLOAT_EQ(d.eta_c, 0.8f);
  d.pression_saturation = float(0.9089 * 200);
  calcul_omega(Cas::D9, d, fixture);
  EXPECT_FLOAT_EQ(d.eta_c, d.eta_s);
  // Ps above P0: the high-subcooling roots have no value, but they are not used.
  d.pression_saturation = 210;
  r = calcul_omega(Cas::D9, d, fixture);
  EXPECT_EQ(r.texte_region, 64);
  EXPECT_EQ(d.g_critique_eleve, 0.0f);
  // A zero density at 90 %: message 177.
  d.densite_90 = 0;
  EXPECT_EQ(calcul_omega(Cas::D9, d, fixture).message, chaine(77));
}

// D14 by hand, with eta_gc 0.6 and eta_vc 0.7 from the fixture and Kb 1: 10 bar g, 10 %,
// 100 °C, Pb 1 bar g, 2000 and 8000 kg/h, 0.2, 0.25 and 0.00105 m3/kg, 950 kg/m3, 2000 kJ/kg,
// 4.2 kJ/kg°C, Pg0 2 and Pv0 8 bar a, k 1.3, Kd 0.975 / 0.65.
TEST_F(CasSuivants, D14WorkedExamples) {
  auto entrees = [this](double pb_bar, double pg_bar) {
    d = DonneesCas();
    d.tarage = 145; d.surpression = 10; d.temp_r = float(celsius_en_rankine(100));
    d.cpression = float(bar_en_psi(pb_bar));
    d.debitgaz = float(kg_en_lb(2000)); d.debitliquide = float(kg_en_lb(8000));
    d.volumespecifiquevapeur = float(m3kg_en_ft3lb(0.2)); d.vv0_ft3lb = float(m3kg_en_ft3lb(0.25));
    d.densite_liquide = float(kgm3_en_lbft3(950)); d.volumespecifiqueliquide = float(m3kg_en_ft3lb(0.00105));
    d.chaleurlatente = float(kjkg_en_btulb(2000)); d.chaleurspecifiqueliquide = float(kjkgc_en_btulbf(4.2));
    d.pg0_psia = float(bar_en_psi(pg_bar)); d.pv0_psia = float(bar_en_psi(8));
    d.rapportchaleurs = 1.3f; d.disquerupture = QStringLiteral("N");
    d.coeffgaz = 0.975; d.coeffliquide = 0.65;
  };
  entrees(1, 2);
  ResultatCalcul r = calcul_omega(Cas::D14, d, fixture);
  ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet) << r.message.toStdString();
  EXPECT_NEAR(d.eta_a, 0.167623, 1e-6);
  EXPECT_NEAR(d.debittotal, 22045.86, 0.01);
  EXPECT_NEAR(d.volumespecifique0, 0.654257, 1e-6);
  EXPECT_NEAR(d.alpha0, 0.979432, 1e-6);
  EXPECT_NEAR(d.yg0, 0.166475, 1e-6);
  EXPECT_NEAR(d.omega, 1.132802, 1e-5);
  EXPECT_NEAR(d.alpha0_sur_k, 0.753409, 1e-6);
  EXPECT_FLOAT_EQ(d.eta_gc, 0.6f);
  EXPECT_FLOAT_EQ(d.eta_vc, 0.7f);
  EXPECT_NEAR(d.pressioncritique, 119.04, 0.01);
  EXPECT_EQ(r.texte_critique, 45);
  EXPECT_NEAR(d.fluxcritique, 737.064, 0.01);
  EXPECT_NEAR(d.eta_va, 0.200902, 1e-6);
  EXPECT_NEAR(d.g_sub_gaz, 4.867454, 1e-4);
  EXPECT_NEAR(d.g_sub_vapeur, 373.4015, 1e-2);
  EXPECT_NEAR(d.fluxsouscritique, 340.9123, 1e-2);
  EXPECT_NEAR(d.coeff2phases, 0.968315, 1e-6);
  EXPECT_NEAR(r.section_requise_exacte, 1.235563, 1e-5);
  EXPECT_FLOAT_EQ(d.section_calculee_sq, 1.24f);
  EXPECT_FLOAT_EQ(d.section_calculee, 7.97f);
  EXPECT_NEAR(d.debitmaxi, 26.0 * d.debittotal / r.section_requise_exacte, 0.5);

  entrees(8, 2);
  r = calcul_omega(Cas::D14, d, fixture);
  ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet);
  EXPECT_EQ(r.texte_critique, 48);
  EXPECT_EQ(r.texte_limite, 49);
  EXPECT_NEAR(d.eta_va, 0.899938, 1e-6);
  EXPECT_NEAR(d.fluxsouscritique, 415.0840, 1e-2);
  EXPECT_EQ(d.fluxmassique, d.fluxsouscritique);
  EXPECT_NEAR(r.section_requise_exacte, 2.193987 / 0.5, 1e-5);  // Kb 0.5 at 0.8 in the fixture

  // eta_va above 1 makes the vapour part impossible, but the flow is critical: it sizes.
  // Pg0 6 and Pv0 4 bar abs: yg0 0.4994, eta_a 0.5422, eta_va (0.5422 - 0.0005) / 0.5006.
  entrees(5.5, 6);
  d.pv0_psia = float(bar_en_psi(4));
  r = calcul_omega(Cas::D14, d, fixture);
  EXPECT_EQ(r.etat, ResultatCalcul::Etat::complet) << r.message.toStdString();
  EXPECT_EQ(r.texte_critique, 45);
  EXPECT_GT(d.eta_va, 1.0f);
}

// D15 by hand, eta_c 0.7 and Kb 1 from the fixture: 10 bar g, 10 %, Pb 1 bar g, 10 000 kg/h,
// v0 0.05 and v9 0.06 m3/kg, Kd 0.85: omega 1.8, Pc 121.94, G 523.9, A 1.98023 in2.
TEST_F(CasSuivants, D15WorkedExample) {
  d.tarage = 145; d.surpression = 10; d.cpression = 14.5f;
  d.debittotal = float(kg_en_lb(10000));
  d.volumespecifique0 = float(m3kg_en_ft3lb(0.05)); d.volumespecifique9 = float(m3kg_en_ft3lb(0.06));
  d.coeff2phases = 0.85f; d.disquerupture = QStringLiteral("N");
  ResultatCalcul r = calcul_omega(Cas::D15, d, fixture);
  ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet) << r.message.toStdString();
  EXPECT_FLOAT_EQ(d.omega, 1.8f);
  EXPECT_EQ(r.texte_ecoulement, 44);
  EXPECT_NEAR(d.pressioncritique, 121.94, 0.01);
  EXPECT_NEAR(d.fluxcritique, 523.9, 0.1);
  EXPECT_NEAR(r.section_requise_exacte, 1.98023, 1e-4);
  EXPECT_FLOAT_EQ(d.section_calculee, 12.78f);
  d.cpression = float(bar_en_psi(9));
  r = calcul_omega(Cas::D15, d, fixture);
  EXPECT_EQ(r.texte_critique, 48);
  EXPECT_NEAR(d.fluxsouscritique, 460.4, 0.1);
  EXPECT_EQ(r.texte_limite, 49);
}


TEST_F(CasSuivants, D15FlashingThresholdAndD14WithoutGas) {
  // omega rounded to 3 decimals before the flashing test: 0.9999 counts as 1 (no flash).
  struct Cas_ { double v9; float omega; int texte; };
  for (const Cas_& c : {Cas_{0.055555, 1.0f, 47}, Cas_{0.0556, 1.008f, 44}}) {
    d.tarage = 145; d.surpression = 10; d.cpression = 14.5f;
    d.debittotal = 10000; d.coeff2phases = 0.85f;
    d.volumespecifique0 = float(m3kg_en_ft3lb(0.05));
    d.volumespecifique9 = float(m3kg_en_ft3lb(c.v9));
    const ResultatCalcul r = calcul_omega(Cas::D15, d, fixture);
    EXPECT_FLOAT_EQ(d.omega, c.omega) << c.v9;
    EXPECT_EQ(r.texte_ecoulement, c.texte) << c.v9;
  }
  // D14 without a non-condensable gas: Pc = eta_vc P0 and the subcritical flux is the vapour's.
  d = DonneesCas();
  d.tarage = 145; d.surpression = 10; d.temp_r = 672; d.cpression = float(bar_en_psi(8));
  d.debitgaz = 2000; d.debitliquide = 8000; d.volumespecifiquevapeur = 3.2f; d.vv0_ft3lb = 4;
  d.densite_liquide = 59; d.volumespecifiqueliquide = 0.0168f; d.chaleurlatente = 860;
  d.chaleurspecifiqueliquide = 1; d.pg0_psia = 0; d.pv0_psia = 116; d.rapportchaleurs = 1.3f;
  d.coeffgaz = 0.975; d.coeffliquide = 0.65;
  const ResultatCalcul r = calcul_omega(Cas::D14, d, fixture);
  ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet) << r.message.toStdString();
  EXPECT_EQ(d.yg0, 0.0f);
  EXPECT_FLOAT_EQ(d.pressioncritique, float(double(d.eta_vc) * d.pression0));
  EXPECT_NEAR(d.fluxsouscritique, d.g_sub_vapeur, 0.01);
}

// The printed sheet says what was sized, and a customer can redo its capacity: the French
// all-liquid subcritical flow reads subcritical, the required area is the one the capacity was
// worked from (flow × selected area / required area gives the printed capacity), numbers use
// "." whatever the computer's settings, and an English sheet carries no French word.
TEST_F(CasSuivants, TheSheetSaysWhatWasSizedInItsLanguage) {
  // D9, high subcooling with Ps at Pa: all-liquid subcritical flow.
  d.tarage = 185.3f; d.surpression = 0; d.cpression = 85.3f;
  d.debit_usgpm = 10; d.densite_liquide = 50; d.densite_90 = 40;
  d.coeffgaz = 0.85; d.coeffliquide = 0.65; d.pression_saturation = 100;
  ResultatCalcul r = calcul_omega(Cas::D9, d, fixture);
  ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet) << r.message.toStdString();
  ASSERT_EQ(r.texte_ecoulement, 65);
  const DescriptionCas& d9 = description(Cas::D9);
  NoteCas f = note_du_cas(d9, r, d, {}, {"1", "PSV", "UNITE"});
  QStringList textes;
  for (const LigneNote& l : f.lignes) textes << l.libelle + QLatin1Char(' ') + l.valeur;
  EXPECT_TRUE(textes.join(QLatin1Char('|')).contains(QStringLiteral("sous-critique (tout liquide)")))
      << textes.join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(textes.join(QLatin1Char('|')).contains(QStringLiteral("Débit critique (tout")));

  // D8 by hand, under French settings: the capacity from the printed areas.
  d = DonneesCas();
  entrees_d8(1, QStringLiteral("N"));
  const QLocale avant;
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  r = calcul_omega(Cas::D8, d, fixture);
  ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet) << r.message.toStdString();
  const DescriptionCas& d8 = description(Cas::D8);
  f = note_du_cas(d8, r, d, {"eau", "145.5"}, {"1", "PSV", "UNITE"});
  QLocale::setDefault(avant);
  QString requise, selectionnee, debit;
  for (int i = 0; i < d8.resultats.size(); ++i) {
    const QString v = f.lignes.value(d8.saisies.size() + i).valeur;
    EXPECT_FALSE(v.contains(QLatin1Char(','))) << v.toStdString();
    if (d8.resultats[i] == LigneResultat::section_requise) requise = v;
    if (d8.resultats[i] == LigneResultat::section_selectionnee) selectionnee = v;
    if (d8.resultats[i] == LigneResultat::debit_maxi) debit = v;
  }
  // "<cm2> cm²    |   <in2> in²", "<m3/h> m3/h    |   <USGPM> USGPM".
  const auto us = [](const QString& v) {
    return v.section(QLatin1Char('|'), 1).simplified().section(QLatin1Char(' '), 0, 0).toDouble();
  };
  const auto si = [](const QString& v) { return v.section(QLatin1Char(' '), 0, 0).toDouble(); };
  ASSERT_GT(us(requise), 0) << requise.toStdString();
  // The sheet prints the areas the window shows, to 2 decimals: the capacity redone from them
  // agrees within that rounding (half a hundredth of a square inch).
  EXPECT_EQ(requise, texte_court(d.section_calculee) + QStringLiteral(" cm²    |   ") +
                         texte_court(d.section_calculee_sq) + QStringLiteral(" in²"));
  const double refait = double(d.debit_usgpm) * us(selectionnee) / us(requise);
  EXPECT_NEAR(refait, us(debit), us(debit) * 0.005 / us(requise) + 0.01)
      << requise.toStdString() << " / " << debit.toStdString();
  EXPECT_NEAR(us(requise), double(r.section_requise_exacte), 0.005 + 1e-6);
  EXPECT_NEAR(si(requise), double(r.section_requise_exacte) * 6.4516, 0.005 + 1e-5);

  // In English: no French word on the sheet.
  definir_langue(QStringLiteral("A"));
  for (Cas c : {Cas::D1_D2, Cas::D3, Cas::D4, Cas::D8, Cas::D9, Cas::D14, Cas::D15}) {
    const DescriptionCas& desc = description(c);
    const NoteCas n = note_du_cas(desc, r, d, {}, {"1", "PSV", "UNITE"});
    QStringList tout{n.titre, n.description};
    for (const LigneNote& l : n.entete + n.lignes) tout << l.libelle << l.unite;
    const QString t = tout.join(QLatin1Char('|'));
    for (const char* mot : {"Repère", "Affaire", "équation", "Bar(eff", "Latente", "liquide "}) {
      EXPECT_FALSE(t.contains(QString::fromUtf8(mot))) << desc.nom_fenetre.toStdString() << ": "
                                                       << mot;
    }
    EXPECT_FALSE(desc.titre.contains(QStringLiteral("Par0")));
  }
  definir_langue(QStringLiteral("F"));
}

}  // namespace
}  // namespace orifex::diphasique
