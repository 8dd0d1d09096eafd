// The two-phase sizing without windows: the entry conversions, the lookups of diphasique.mdb on
// small fixture tables, the omega method's cases and rules, worked examples checked by hand,
// the API 520 example C.2.2.2 on the shipped tables, and the printed sheet's layout.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <iostream>

#include "common/langue.h"
#include "common/nombres.h"
#include "common/page.h"
#include "twophase/affichage.h"
#include "twophase/calcul_omega.h"
#include "twophase/cas.h"
#include "twophase/donnees_cas.h"
#include "twophase/note_cas.h"
#include "twophase/recherches.h"
#include "twophase/tables_diphasiques.h"
#include "tests/support/outils_test.h"

namespace orifex::diphasique {
namespace {

const QString kBase = QStringLiteral(ORIFEX_BIN_DIR "/diphasique.mdb");

class Diphasique : public ::testing::Test {
 protected:
  void SetUp() override {
    charger_chaines(QStringLiteral(":/strings/diphasique.tsv"));
    definir_langue(QStringLiteral("F"));
    fixture.definir(QStringLiteral("hc"), {QStringLiteral("µ"), QStringLiteral("hc")},
                    {{"0.5", "0.3"}, {"1.0", "0.6"}, {"2", "0.7"}, {"5", "0.85"}});
    fixture.definir(QStringLiteral("facteur_cpression"), {QStringLiteral("pbps"), QStringLiteral("kb")},
                    {{"0", "1"}, {"0.3", "1.00"}, {"0.4", "0.87"}, {"0.5", "0.69"}, {"0.75", "0.5175"},
                     {"1", "0.345"}});
    fixture.definir(QStringLiteral("SectAPI"),
                    {QStringLiteral("symbol buse"), QStringLiteral("section sqinch"),
                     QStringLiteral("section")},
                    {{"D", "0.110", "0.710"}, {"E", "0.196", "1.265"}, {"T", "26.00", "167.7"}});
    fixture.definir(QStringLiteral("d3colonne"), {QStringLiteral("dataw"), QStringLiteral("datacolonne")},
                    {{"1", "1"}, {"5", "2"}, {"10", "3"}});
    fixture.definir(QStringLiteral("d3hc2"), {QStringLiteral("datahs"), QStringLiteral("datahc")},
                    {{"0.9", "0.88"}, {"0.95", "0.9"}, {"1", "0.92"}});
  }
  void TearDown() override { charger_chaines(QStringLiteral(":/strings/orifex.tsv")); }

  TablesDiphasiquesMemoire fixture;
  DonneesCas d;
};

TEST_F(Diphasique, EntryConversionsAndNumberReading) {
  struct Cas { const char* texte; double valeur; };
  // Read whole: a text that is no number counts 0 (refus_saisie refuses it), never the number
  // it starts with nor its digits run together.
  for (const Cas& c : {Cas{"", 0}, Cas{"-", 0}, Cas{".", 0}, Cas{"1.2.3", 0}, Cas{"12-3", 0},
                       Cas{".5", 0.5}, Cas{"-1.5", -1.5}, Cas{" 7 5", 0}, Cas{"1 000", 1000},
                       Cas{"1e-3", 0.001}}) {
    EXPECT_DOUBLE_EQ(valeur_saisie(QLatin1String(c.texte)), c.valeur) << c.texte;
  }
  EXPECT_FLOAT_EQ(float(bar_en_psi(10)), 145.0f);
  EXPECT_FLOAT_EQ(float(bar_en_psi(1.5)), 21.75f);
  EXPECT_FLOAT_EQ(float(celsius_en_rankine(100)), 672.0f);
  EXPECT_FLOAT_EQ(float(celsius_en_rankine(-10)), 474.0f);
  EXPECT_FLOAT_EQ(float(celsius_en_rankine(0)), 492.0f);
  EXPECT_EQ(float(kg_en_lb(1000)), 2204.5854f);
  EXPECT_EQ(float(kg_en_lb(5000)), 11022.928f);
  EXPECT_FLOAT_EQ(float(m3kg_en_ft3lb(0.1)), 1.602f);
  EXPECT_FLOAT_EQ(float(m3kg_en_ft3lb(2.5)), 40.05f);
  EXPECT_FLOAT_EQ(float(kjkg_en_btulb(2000)), 860.0f);
  EXPECT_FLOAT_EQ(float(kjkgc_en_btulbf(4.18)), 0.998184f);
}

TEST_F(Diphasique, StepLookupsTakeThePreviousRowAndFailWithoutOne) {
  // omega equal to the second key gives the first row's value; above the last, the last.
  d.omega = 1.0f;
  ASSERT_TRUE(recherche_hc(d, fixture).ok);
  EXPECT_FLOAT_EQ(d.eta_c, 0.3f);
  d.omega = 9.0f;
  ASSERT_TRUE(recherche_hc(d, fixture).ok);
  EXPECT_FLOAT_EQ(d.eta_c, 0.85f);
  // At or below the first key no row fits: a failure, not the earlier value.
  d.omega = 0.5f;
  const IssueRecherche h = recherche_hc(d, fixture);
  EXPECT_FALSE(h.ok);
  EXPECT_TRUE(h.message.contains(QLatin1String("hc"))) << h.message.toStdString();

  // Kb: the first row at or above the ratio; none above the last.
  d.rapportcpression = 0.4f;
  ASSERT_TRUE(recherche_kb(d, fixture).ok);
  EXPECT_FLOAT_EQ(d.correction_cpression, 0.87f);
  d.rapportcpression = 0.35f;
  ASSERT_TRUE(recherche_kb(d, fixture).ok);
  EXPECT_FLOAT_EQ(d.correction_cpression, 0.87f);
  d.rapportcpression = 0.65f;
  ASSERT_TRUE(recherche_kb(d, fixture).ok);
  EXPECT_FLOAT_EQ(d.correction_cpression, 0.5175f);
  d.rapportcpression = 1.2f;  // a back pressure above the set pressure
  EXPECT_FALSE(recherche_kb(d, fixture).ok);

  // Orifice: an area equal to an orifice's takes that orifice; above the largest, the flag.
  d.section_calculee_sq = 0.196f;
  ASSERT_TRUE(recherche_orifice(d, fixture).ok);
  EXPECT_EQ(d.symbolbuse, QStringLiteral("E"));
  EXPECT_FLOAT_EQ(d.sectionbuse, 1.265f);
  EXPECT_EQ(d.section_trop_grande, 0.0f);
  d.section_calculee_sq = 30;
  ASSERT_TRUE(recherche_orifice(d, fixture).ok);
  EXPECT_EQ(d.section_trop_grande, 1.0f);
  EXPECT_EQ(d.symbolbuse, QStringLiteral("E"));
  d.section_calculee_sq = 0.1f;
  ASSERT_TRUE(recherche_orifice(d, fixture).ok);
  EXPECT_EQ(d.section_trop_grande, 0.0f);
  EXPECT_EQ(d.symbolbuse, QStringLiteral("D"));

  // Subcooled column and its table: d3hc2 for a column of 2; eta_s below 0.909 is its own eta_c.
  d.omega = 6;
  ASSERT_TRUE(recherche_colonne_d3(d, fixture).ok);
  EXPECT_EQ(d.colonne_d3, 2.0f);
  d.eta_s = 0.909f;
  ASSERT_TRUE(recherche_hc_d3(d, fixture).ok);
  EXPECT_FLOAT_EQ(d.eta_c, 0.88f);
  d.eta_s = 0.9089f;
  ASSERT_TRUE(recherche_hc_d3(d, fixture).ok);
  EXPECT_FLOAT_EQ(d.eta_c, 0.9089f);
  d.colonne_d3 = 3;  // no table d3hc3 in the fixture
  d.eta_s = 0.95f;
  EXPECT_FALSE(recherche_hc_d3(d, fixture).ok);
}

TEST_F(Diphasique, MissingDatabaseTableOrFieldSaysWhat) {
  QTemporaryDir dir;
  TablesDiphasiquesBase absente(dir.filePath(QStringLiteral("diphasique.mdb")));
  d.omega = 2;
  IssueRecherche r = recherche_hc(d, absente);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QLatin1String("introuvable"))) << r.message.toStdString();

  fixture.retirer(QStringLiteral("hc"));
  r = recherche_hc(d, fixture);
  EXPECT_TRUE(r.message.contains(QLatin1String("La table hc manque"))) << r.message.toStdString();

  fixture.definir(QStringLiteral("hc"), {QStringLiteral("mu"), QStringLiteral("hc")}, {{"0", "0"}});
  r = recherche_hc(d, fixture);
  EXPECT_TRUE(r.message.contains(QStringLiteral("champ « µ »"))) << r.message.toStdString();

  // Through the calculation: the reason, not "data out of limits".
  d.tarage = 100;
  d.volumespecifique0 = 1;
  d.volumespecifique9 = 2;
  const ResultatCalcul c = calcul_omega(Cas::D3, d, absente);
  EXPECT_EQ(c.etat, ResultatCalcul::Etat::erreur);
  EXPECT_NE(c.message, chaine(77));
  EXPECT_TRUE(c.message.contains(QLatin1String("diphasique.mdb"))) << c.message.toStdString();
}

// A page of hc past the first that cannot be read ends SQLite's scan as the last row would:
// the table is there, so the reason given is the damage, never a missing table.
TEST_F(Diphasique, ADamagedPageOfATableIsNotReportedAsAMissingTable) {
  QTemporaryDir dir;
  const QString copie = dir.filePath(QStringLiteral("diphasique.mdb"));
  ASSERT_TRUE(QFile::copy(kBase, copie));
  ASSERT_TRUE(test::endommager_feuille(copie, QStringLiteral("hc"), 1));
  TablesDiphasiquesBase tables(copie);
  d.omega = 2;
  const IssueRecherche r = recherche_hc(d, tables);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.startsWith(
      QStringLiteral("La table hc de la base diphasique.mdb ne peut pas être lue : ")))
      << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QStringLiteral("endommag"))) << r.message.toStdString();
  EXPECT_FALSE(r.message.contains(QLatin1String("manque"))) << r.message.toStdString();
}

// D1-D2 by hand: Ps 10 bar g (145 psig), 10 %, 150 °C (762 °R), Pb 1 bar g (14.5 psig),
// 1000 kg/h of vapour and 20 000 of liquid, v_v0 0.3 and v_l0 0.0011 m3/kg, 2100 kJ/kg,
// 4.3 kJ/kg°C, k 1.3, Kd 0.975 / 0.65 on the shipped tables.
//   P0 = 1.1 × 145 + 14.7 = 174.2 psia; Pa = 29.2; eta_a = 0.168
//   W = 46 296.3 lb/h; x = 0.047619; v_0 = 0.24564 ft3/lb
//   omega = 0.185 Cp T P0 v_vl0² / (h² v_0) + x v_v0 / (v_0 k) = 3.6032
//   eta_c (row 3.6) = 0.7576; Pc = 131.97 > Pa: critical; G = 0.7576 × 68.09 × √(P0/(v_0 ω)) = 723.69
//   Kd = 0.65 + x (0.975 − 0.65) = 0.665476; A = 0.04 W / (Kd G) = 3.8452 in2 = 24.808 cm2 -> N
//   rated flow = 4.34 × W / 3.8452 = 52 253 lb/h (the exact area, not 3.85)
TEST_F(Diphasique, D1D2WorkedExample) {
  TablesDiphasiquesBase tables(kBase);
  d.tarage = 145; d.surpression = 10; d.temp_r = 762; d.cpression = 14.5f;
  d.debitgaz = float(kg_en_lb(1000)); d.debitliquide = float(kg_en_lb(20000));
  d.volumespecifiquevapeur = float(m3kg_en_ft3lb(0.3));
  d.volumespecifiqueliquide = float(m3kg_en_ft3lb(0.0011));
  d.chaleurlatente = float(kjkg_en_btulb(2100)); d.chaleurspecifiqueliquide = float(kjkgc_en_btulbf(4.3));
  d.rapportchaleurs = 1.3f; d.disquerupture = QStringLiteral("N");
  d.coeffgaz = 0.975; d.coeffliquide = 0.65;
  const ResultatCalcul r = calcul_omega(Cas::D1_D2, d, tables);
  ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet) << r.message.toStdString();
  EXPECT_FLOAT_EQ(d.pression0, 174.2f);
  EXPECT_FLOAT_EQ(d.pressionaval, 29.2f);
  EXPECT_FLOAT_EQ(d.eta_a, 0.168f);
  EXPECT_NEAR(d.debittotal, 46296.3, 0.05);
  EXPECT_NEAR(d.titre, 4.7619, 1e-3);
  EXPECT_NEAR(d.volumespecifique0, 0.24564, 1e-5);
  EXPECT_NEAR(d.omega, 3.60323, 1e-4);
  EXPECT_NEAR(d.eta_c, 0.7576, 1e-5);
  EXPECT_EQ(r.texte_ecoulement, 44);
  EXPECT_EQ(r.texte_critique, 45);
  EXPECT_EQ(r.texte_limite, 46);
  EXPECT_FLOAT_EQ(d.fluxmassique, d.fluxcritique);
  EXPECT_NEAR(d.fluxcritique, 723.69, 0.05);
  EXPECT_NEAR(d.coeff2phases, 0.665476, 1e-5);
  EXPECT_FLOAT_EQ(d.correction_cpression, 1.0f);
  EXPECT_FLOAT_EQ(d.valdiscrupt, 1.0f);
  EXPECT_NEAR(r.section_requise_exacte, 3.84523, 2e-4);
  EXPECT_FLOAT_EQ(d.section_calculee_sq, 3.85f);
  EXPECT_FLOAT_EQ(d.section_calculee, 24.81f);
  EXPECT_EQ(d.symbolbuse, QStringLiteral("N"));
  EXPECT_FLOAT_EQ(d.sectionbuse_sq, 4.34f);
  // The capacity checked against the area it came from.
  EXPECT_NEAR(d.debitmaxi, 4.34 * d.debittotal / r.section_requise_exacte, 0.5);
  EXPECT_NEAR(d.debitmaxi, 52253, 5);
  EXPECT_NEAR(d.debitmaxi_kg, d.debitmaxi * 0.4536, 0.05);
}

// API 520 Part I example C.2.2.2 (omega from the specific volume at 90 %): W 216 560 kg/h,
// P0 5.564 bar a, Pa 2.045 bar a, v_0 0.01945, v_9 0.02265 m3/kg, Kd 0.85. Published: omega
// about 1.48, eta_c about 0.66, about 24 400 mm2, more than one T orifice.
TEST_F(Diphasique, D3PublishedExampleIsTooLargeForOneValve) {
  TablesDiphasiquesBase tables(kBase);
  d.surpression = 10;
  d.tarage = float(bar_en_psi((5.564 - 1.01325) / 1.1));
  d.cpression = float(bar_en_psi(2.045 - 1.01325));
  d.debittotal = float(kg_en_lb(216560));
  d.volumespecifique0 = float(m3kg_en_ft3lb(0.01945));
  d.volumespecifique9 = float(m3kg_en_ft3lb(0.02265));
  d.coeff2phases = 0.85f;
  d.disquerupture = QStringLiteral("N");
  d.symbolbuse = QStringLiteral("Q");
  const ResultatCalcul r = calcul_omega(Cas::D3, d, tables);
  EXPECT_EQ(r.etat, ResultatCalcul::Etat::trop_grande);
  EXPECT_EQ(r.message, chaine(42));
  EXPECT_FLOAT_EQ(d.omega, 1.481f);
  EXPECT_NEAR(d.eta_c, 0.66, 0.005);
  EXPECT_NEAR(d.section_calculee * 100, 24400, 244);  // mm2, within 1 %
  EXPECT_GT(d.section_calculee_sq, 26.0f);             // the T orifice
  EXPECT_EQ(d.section_trop_grande, 1.0f);
  EXPECT_EQ(d.symbolbuse, QStringLiteral("Q"));        // kept
}

TEST_F(Diphasique, FlowPatternRegimeAndBackPressureThresholds) {
  // omega exactly 1: non flashing; Pc equal to Pa: subcritical with the subcritical flux.
  d.tarage = 185.3f; d.surpression = 0; d.cpression = 85.3f;  // P0 200, Pa 100 psia
  d.debittotal = 1000; d.volumespecifique0 = 9; d.volumespecifique9 = 10;
  d.coeff2phases = 0.85f; d.disquerupture = QStringLiteral("N");
  fixture.definir(QStringLiteral("hc"), {QStringLiteral("µ"), QStringLiteral("hc")},
                  {{"0", "0.5"}, {"3", "0.7"}});
  ResultatCalcul r = calcul_omega(Cas::D3, d, fixture);
  ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet) << r.message.toStdString();
  EXPECT_FLOAT_EQ(d.omega, 1.0f);
  EXPECT_EQ(r.texte_ecoulement, 47);
  EXPECT_EQ(d.pressioncritique, d.pressionaval);
  EXPECT_EQ(r.texte_critique, 48);
  EXPECT_EQ(d.fluxmassique, d.fluxsouscritique);
  EXPECT_EQ(chaine(r.texte_critique), QStringLiteral("Écoulement sous-critique"));

  // Pb/Ps exactly 0.5 keeps the acceptable text; 0.5001 gives the high back pressure and the
  // sizing completes.
  d.tarage = 100; d.cpression = 50;
  r = calcul_omega(Cas::D3, d, fixture);
  ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet);
  EXPECT_EQ(r.texte_limite, 46);
  EXPECT_FLOAT_EQ(d.correction_cpression, 0.69f);
  d.cpression = 50.01f;
  r = calcul_omega(Cas::D3, d, fixture);
  ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet);
  EXPECT_EQ(r.texte_limite, 49);

  // Rupture disc: Y gives Kc 0.9; N or nothing 1.0.
  for (const auto& [texte, kc] : {std::pair{"Y", 0.9f}, std::pair{"N", 1.0f}, std::pair{"", 1.0f}}) {
    d.disquerupture = QLatin1String(texte);
    ASSERT_EQ(calcul_omega(Cas::D3, d, fixture).etat, ResultatCalcul::Etat::complet);
    EXPECT_FLOAT_EQ(d.valdiscrupt, kc) << texte;
  }
  // D3 with v_9 = 1.5 v_0: omega 4.5.
  d.volumespecifique9 = 13.5f;
  calcul_omega(Cas::D3, d, fixture);
  EXPECT_FLOAT_EQ(d.omega, 4.5f);
}

TEST_F(Diphasique, InputsThatCannotBeSizedFailWithoutReusingEarlierValues) {
  d.tarage = 100; d.surpression = 10; d.cpression = 0;
  d.debittotal = 1000; d.volumespecifique0 = 1; d.volumespecifique9 = 1.2f;
  d.coeff2phases = 0.85f;
  ASSERT_EQ(calcul_omega(Cas::D3, d, fixture).etat, ResultatCalcul::Etat::complet);
  // A set pressure of 0: Pb/Ps divides by zero.
  d.tarage = 0;
  ResultatCalcul r = calcul_omega(Cas::D3, d, fixture);
  EXPECT_EQ(r.etat, ResultatCalcul::Etat::erreur);
  EXPECT_EQ(r.message, chaine(77));
  // v_9 equal to v_0: omega 0 is below every row of hc, the earlier eta_c is not reused.
  d.tarage = 100;
  d.volumespecifique9 = 1;
  r = calcul_omega(Cas::D3, d, fixture);
  EXPECT_EQ(r.etat, ResultatCalcul::Etat::erreur);
  EXPECT_NE(r.message, chaine(77));
  // A back-pressure ratio above the last row of facteur_cpression (above the set pressure).
  d.volumespecifique9 = 1.2f;
  d.cpression = 105;
  r = calcul_omega(Cas::D3, d, fixture);
  EXPECT_EQ(r.etat, ResultatCalcul::Etat::erreur);
  EXPECT_TRUE(r.message.contains(QLatin1String("facteur_cpression")));
  // A total flow of 0 in D1-D2, a negative flow (an area below zero).
  d.cpression = 0;
  d.debitgaz = 0; d.debitliquide = 0;
  EXPECT_EQ(calcul_omega(Cas::D1_D2, d, fixture).etat, ResultatCalcul::Etat::erreur);
  d.debittotal = -1000;
  EXPECT_EQ(calcul_omega(Cas::D3, d, fixture).etat, ResultatCalcul::Etat::erreur);
}

TEST_F(Diphasique, OnlyTheFluxUsedCanFailTheCalculation) {
  // eta_a of 1 (Pa = P0): the subcritical flux is 0/0. The flow could be critical there only
  // with a critical ratio above 1, which no table may hold: the table is refused, naming the
  // cell, instead of sizing with it.
  d.tarage = 100; d.surpression = 0; d.cpression = 100;
  d.debittotal = 1000; d.volumespecifique0 = 1; d.volumespecifique9 = 1.5f;
  d.coeff2phases = 0.85f;
  fixture.definir(QStringLiteral("facteur_cpression"), {QStringLiteral("pbps"), QStringLiteral("kb")},
                  {{"0", "1"}, {"1", "0.5"}});
  fixture.definir(QStringLiteral("hc"), {QStringLiteral("µ"), QStringLiteral("hc")},
                  {{"0", "1.1"}});
  ResultatCalcul r = calcul_omega(Cas::D3, d, fixture);
  EXPECT_EQ(r.etat, ResultatCalcul::Etat::erreur);
  EXPECT_TRUE(r.message.contains(QStringLiteral("« hc »")) && r.message.contains(QStringLiteral("]0 ; 1]")))
      << r.message.toStdString();
  // At eta_c 1 the flow at Pa = P0 is subcritical, with no flow through the valve: the
  // calculation stops rather than divide by the flux of 0.
  fixture.definir(QStringLiteral("hc"), {QStringLiteral("µ"), QStringLiteral("hc")},
                  {{"0", "1"}});
  r = calcul_omega(Cas::D3, d, fixture);
  EXPECT_NE(r.etat, ResultatCalcul::Etat::complet);
}

TEST_F(Diphasique, RatedFlowOfASmallValveUsesTheExactArea) {
  // A required area of 0.0049 in2 shows 0 once rounded: the capacity comes from 0.0049.
  d.tarage = 100; d.surpression = 10; d.cpression = 0;
  d.volumespecifique0 = 1; d.volumespecifique9 = 1.5f; d.coeff2phases = 0.85f;
  d.debittotal = 10;
  const ResultatCalcul r = calcul_omega(Cas::D3, d, fixture);
  ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet) << r.message.toStdString();
  EXPECT_LT(r.section_requise_exacte, 0.005f);
  EXPECT_EQ(d.section_calculee_sq, 0.0f);
  EXPECT_EQ(d.symbolbuse, QStringLiteral("D"));
  EXPECT_TRUE(std::isfinite(d.debitmaxi));
  EXPECT_NEAR(d.debitmaxi, 0.110 * 10 / r.section_requise_exacte, 0.01);
}

TEST_F(Diphasique, D1D2WithoutVapourAndD4Mixing) {
  d.tarage = 100; d.surpression = 10; d.cpression = 0; d.temp_r = 600;
  d.debitgaz = 0; d.debitliquide = 1000;
  d.volumespecifiquevapeur = 5; d.volumespecifiqueliquide = 0.02f;
  d.chaleurlatente = 400; d.chaleurspecifiqueliquide = 1; d.rapportchaleurs = 1.3f;
  d.coeffgaz = 0.975; d.coeffliquide = 0.65;
  fixture.definir(QStringLiteral("hc"), {QStringLiteral("µ"), QStringLiteral("hc")},
                  {{"0", "0.5"}});
  ASSERT_EQ(calcul_omega(Cas::D1_D2, d, fixture).etat, ResultatCalcul::Etat::complet);
  EXPECT_EQ(d.titre, 0.0f);
  EXPECT_EQ(d.volumespecifique0, 0.02f);
  EXPECT_FLOAT_EQ(d.coeff2phases, 0.65f);
  const double vvl = 5.0 - double(0.02f);
  EXPECT_NEAR(d.omega, 0.185 * 1 * 600 * 124.7 * vvl * vvl / (400.0 * 400) / double(0.02f), 1e-3);

  // D4: the gas fraction is rounded to 4 decimals before omega, Kd mixes the unrounded one.
  d.debitgaz = 1; d.debitliquide = 2;
  ASSERT_EQ(calcul_omega(Cas::D4, d, fixture).etat, ResultatCalcul::Etat::complet);
  EXPECT_FLOAT_EQ(d.fractiongaz, 0.3333f);
  EXPECT_FLOAT_EQ(d.omega, float(0.3333 * 5 / double(d.volumespecifique0) / 1.3));
  EXPECT_FLOAT_EQ(d.coeff2phases, float(0.65 + (d.titre / 100.0) * (0.975 - 0.65)));
  EXPECT_NE(d.titre / 100.0f, d.fractiongaz);
}

// A non-flashing ideal gas alone (D4 with no liquid) sizes within 5 % of the API 520 gas formula
// A = W / (C Kd P1 Kb) √(T Z / M), C = 520 √(k (2/(k+1))^((k+1)/(k−1))).
TEST_F(Diphasique, D4WithGasAloneAgreesWithTheGasFormula) {
  TablesDiphasiquesBase tables(kBase);
  const double k = 1.4, M = 29, T = 600;
  d.tarage = 100; d.surpression = 10; d.cpression = 0; d.temp_r = float(T);
  d.debitgaz = 20000; d.debitliquide = 0;
  const double P0 = 1.1 * 100 + 14.7;
  d.volumespecifiquevapeur = float(10.7316 * T / (M * P0));
  d.volumespecifiqueliquide = 0.016f;
  d.rapportchaleurs = float(k);
  d.coeffgaz = 0.975; d.coeffliquide = 0.65;
  const ResultatCalcul r = calcul_omega(Cas::D4, d, tables);
  ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet) << r.message.toStdString();
  const double C = 520 * std::sqrt(k * std::pow(2 / (k + 1), (k + 1) / (k - 1)));
  const double gaz = 20000 / (C * 0.975 * P0) * std::sqrt(T / M);
  EXPECT_NEAR(r.section_requise_exacte / gaz, 1.0, 0.05) << r.section_requise_exacte << " " << gaz;
}

TEST_F(Diphasique, ShippedTablesAreDenseAndOrdered) {
  TablesDiphasiquesBase tables(kBase);
  QString erreur;
  const auto hc = tables.lire(QStringLiteral("hc"), {QStringLiteral("µ"), QStringLiteral("hc")}, &erreur);
  ASSERT_TRUE(hc) << erreur.toStdString();
  float cle = -1, eta = -1;
  for (const QStringList& l : *hc) {
    const float c = float(nombre_entier(l[0]).value()), e = float(nombre_entier(l[1]).value());
    EXPECT_GT(c, cle);
    if (eta >= 0) {
      EXPECT_LT(e - eta, 0.002f) << "at omega " << c;
    }
    cle = c;
    eta = e;
  }
  // omega 1 is e^-0.5 on the equation.
  d.omega = 1.0001f;
  ASSERT_TRUE(recherche_hc(d, tables).ok);
  EXPECT_NEAR(d.eta_c, std::exp(-0.5), 0.002);
  const auto orifices = tables.lire(QStringLiteral("SectAPI"),
                                    {QStringLiteral("symbol buse"), QStringLiteral("section sqinch")}, &erreur);
  ASSERT_TRUE(orifices);
  EXPECT_EQ(orifices->size(), 14);
  EXPECT_EQ(orifices->last()[0], QStringLiteral("T"));
}

// The description is printed in lines of at most 110 characters broken between words: no word
// of a shipped description is cut ("critiq-ue"), and the lines give back the text's words.
TEST_F(Diphasique, DescriptionBreaksBetweenWordsInLinesOf110Characters) {
  EXPECT_TRUE(morceaux_description(QString()).isEmpty());
  const QString cent_dix(110, QLatin1Char('a'));
  struct Cas {
    QString texte;
    QStringList lignes;
  };
  const Cas cas[] = {
      {cent_dix, {cent_dix}},
      {QStringLiteral("ab\r\ncd"), {QStringLiteral("ab"), QStringLiteral("cd")}},
      {QStringLiteral("   ab  "), {QStringLiteral("ab")}},
      // The word that would pass the 110th character goes whole to the next line.
      {QString(105, QLatin1Char('a')) + QStringLiteral(" critique sub"),
       {QString(105, QLatin1Char('a')), QStringLiteral("critique sub")}},
      {cent_dix + QStringLiteral("   c"), {cent_dix, QStringLiteral("c")}},
      // Only a word longer than a line is cut, and the cut is marked.
      {cent_dix + QLatin1Char('b'), {QString(109, QLatin1Char('a')) + QLatin1Char('-'),
                                     QStringLiteral("ab")}},
  };
  for (const Cas& c : cas) EXPECT_EQ(morceaux_description(c.texte), c.lignes) << c.texte.toStdString();
  for (const int langue : {kFrancais, kAnglais}) {
    for (int code = 0; code <= 9; ++code) {
      const QString texte = langue_programme().table.chaine(langue + code);
      const QStringList lignes = morceaux_description(texte);
      for (const QString& l : lignes) {
        EXPECT_LE(l.size(), 110) << l.toStdString();
        EXPECT_FALSE(l.endsWith(QLatin1Char('-'))) << l.toStdString();
      }
      EXPECT_EQ(lignes.join(QLatin1Char(' ')).simplified(), texte.simplified()) << code;
    }
  }
}

TEST_F(Diphasique, SheetRowsStandAtTheirPlaces) {
  NoteCas f;
  f.titre = QStringLiteral("API 520 appendix D");
  f.description = QStringLiteral("Texte");
  f.entete = {{LigneNote::Genre::saisie_sans_unite, 2000, QStringLiteral("Item"), QStringLiteral("1"), {}}};
  f.lignes = {{LigneNote::Genre::saisie, 3850, QStringLiteral("Surpression"), QStringLiteral("10"),
               QStringLiteral("%")},
              {LigneNote::Genre::resultat_gras, 9050, QStringLiteral("Débit maxi"),
               QStringLiteral("1 Kg/h    |   2.2 lbs/h"), {}}};
  impression::PageEnregistree p;
  ASSERT_TRUE(dessiner_note_cas(p, f));
  const impression::Trace* titre = p.trouver(f.titre);
  ASSERT_TRUE(titre);
  EXPECT_EQ(titre->x, 1000);
  EXPECT_EQ(titre->y, 300);
  EXPECT_EQ(titre->police.taille, 18);
  const impression::Trace* desc = p.trouver(QStringLiteral("Texte"));
  ASSERT_TRUE(desc);
  EXPECT_EQ(desc->x, 600);
  EXPECT_EQ(desc->y, 1200);
  const impression::Trace* valeur = p.trouver(QStringLiteral("10"));
  ASSERT_TRUE(valeur);
  EXPECT_EQ(valeur->y, 3850);
  EXPECT_EQ(valeur->x, 64 * 100);  // column 65 of 10-point characters (100 twips each)
  const impression::Trace* unite = p.trouver(QStringLiteral("%"));
  ASSERT_TRUE(unite);
  EXPECT_EQ(unite->x, 76 * 100);
  const impression::Trace* gras = p.trouver(QStringLiteral("lbs/h"), true);
  ASSERT_TRUE(gras);
  EXPECT_TRUE(gras->police.gras);
  EXPECT_FALSE(p.trouver(QStringLiteral("Débit maxi"))->police.gras);
  EXPECT_EQ(p.documents(), 1);
}

// Kb of balanced-bellows valves at 10 % overpressure as API 520 publishes it (Pb/Ps in %).
double kb_publie(double ratio) {
  static const double points[][2] = {{0, 1.0},      {30, 1.000},  {32.5, 0.977}, {35, 0.946},
                                     {37.5, 0.909}, {40, 0.869},  {42.5, 0.827}, {45, 0.781},
                                     {47.5, 0.735}, {50, 0.690}};
  const double x = ratio * 100;
  for (int i = 1; i < 10; ++i) {
    if (x <= points[i][0]) {
      const double t = (x - points[i - 1][0]) / (points[i][0] - points[i - 1][0]);
      return points[i - 1][1] + t * (points[i][1] - points[i - 1][1]);
    }
  }
  return points[9][1];
}

TEST_F(Diphasique, ShippedKbCoversEveryRatioAndNeverExceedsThePublishedCurve) {
  TablesDiphasiquesBase tables(kBase);
  QString erreur;
  const auto kb = tables.nombres(QStringLiteral("facteur_cpression"),
                                 {QStringLiteral("pbps"), QStringLiteral("kb")}, &erreur);
  ASSERT_TRUE(kb) << erreur.toStdString();
  const std::vector<float>& pbps = kb->colonnes[0];
  const std::vector<float>& k = kb->colonnes[1];
  ASSERT_FALSE(pbps.empty());
  EXPECT_EQ(pbps.front(), 0.0f);
  EXPECT_GE(pbps.back(), 1.0f);
  for (size_t i = 0; i < pbps.size(); ++i) {
    if (i > 0) {
      EXPECT_GT(pbps[i], pbps[i - 1]);
      EXPECT_LE(k[i], k[i - 1]) << "Kb rises at " << pbps[i];
      // The step lookup gives the Kb of the row above: no gap wider than a hundredth.
      EXPECT_LE(pbps[i] - pbps[i - 1], 0.0101f);
    }
    EXPECT_GT(k[i], 0.0f);
    if (pbps[i] <= 0.5f) {
      EXPECT_LE(k[i], kb_publie(pbps[i]) + 1e-6) << "at " << pbps[i];
      EXPECT_GE(k[i], kb_publie(pbps[i]) - 1e-3) << "at " << pbps[i];
    } else {
      EXPECT_LE(k[i], kb_publie(0.5)) << "at " << pbps[i];
    }
  }
}

// A D3 case driven across the back-pressure ratios 0.30 to 0.99 on the shipped tables: an area
// and an orifice at every step, Kb never rising, the high back-pressure text above 0.50.
TEST_F(Diphasique, HighBackPressureRatiosSizeWithKbNeverRising) {
  TablesDiphasiquesBase tables(kBase);
  d.tarage = 100; d.surpression = 10;
  d.debittotal = 10000; d.volumespecifique0 = 1; d.volumespecifique9 = 1.2f;
  d.coeff2phases = 0.85f; d.disquerupture = QStringLiteral("N");
  float kb = 2;
  for (int pourcent = 30; pourcent <= 99; ++pourcent) {
    d.cpression = float(pourcent);
    const ResultatCalcul r = calcul_omega(Cas::D3, d, tables);
    ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet) << pourcent << " " << r.message.toStdString();
    EXPECT_GT(d.section_calculee_sq, 0.0f);
    EXPECT_TRUE(std::isfinite(d.debitmaxi) && d.debitmaxi > 0);
    EXPECT_FALSE(d.symbolbuse.isEmpty());
    EXPECT_LE(d.correction_cpression, kb) << pourcent;
    EXPECT_EQ(r.texte_limite, pourcent > 50 ? 49 : 46) << pourcent;
    kb = d.correction_cpression;
  }
  EXPECT_LT(kb, 0.69f);
}

// Critical ratio of a subcooled liquid flashing upstream of the throat, from its equation:
// the largest root below eta_s, or eta_s when the flow chokes there.
double eta_c_faible(double w, double es) {
  auto f = [&](double eta) {
    return (w + 1 / w - 2) / (2 * es) * eta * eta - 2 * (w - 1) * eta +
           w * es * std::log(eta / es) + 1.5 * w * es - 1;
  };
  if (f(es) <= 0) return es;
  double hi = es, lo = es;
  while (lo > 1e-9 && f(lo) > 0) {
    hi = lo;
    lo = std::max(lo - 1e-4, lo / 2);
  }
  for (int i = 0; i < 100; ++i) {
    const double m = (lo + hi) / 2;
    (f(m) > 0 ? hi : lo) = m;
  }
  return (lo + hi) / 2;
}

double flux_faible(double w, double es, double eta) {
  const double rad = 2 * (1 - es) + 2 * (w * es * std::log(es / eta) - (w - 1) * (es - eta));
  return std::sqrt(rad) / (w * (es / eta - 1) + 1);
}

// One duty per case as its window's boxes hold it, in entry order.
struct DutyCas {
  Cas cas;
  QStringList textes;
  float aire_in2;  // the required area it sized to before the inputs were checked, unrounded
};

QList<DutyCas> duties_valides() {
  return {
      {Cas::D1_D2, {"eau", "y", "10", "10", "150", "1", "1000", "20000", "0.3", "0.0011", "2100",
                    "4.3", "1.3", "n", "0.975", "0.65"}, 3.84522605f},
      {Cas::D3, {"eau", "10", "10", "120", "1", "1000", "0.1", "0.12", "n", "0.85"}, 0.288856566f},
      {Cas::D4, {"air eau", "10", "10", "20", "1", "500", "10000", "0.1", "0.001", "1.4", "n",
                 "0.975", "0.65"}, 0.672622025f},
      {Cas::D8, {"eau", "10", "10", "150", "1", "10", "800", "2.5", "10", "0.015", "0.00125", "300",
                 "y", "0.85", "0.65"}, 0.250752687f},
      {Cas::D9, {"propane", "10", "10", "40", "1", "22.71", "511.3", "7.419", "262.7", "n", "0.975",
                 "0.65"}, 0.354691058f},
      {Cas::D14, {"eau air", "10", "10", "100", "1", "2000", "8000", "0.2", "0.25", "950", "0.00105",
                  "2000", "4.2", "2", "8", "1.3", "n", "0.975", "0.65"}, 1.37295163f},
      {Cas::D15, {"brut", "10", "10", "20", "1", "10000", "800", "0.05", "0.06", "n", "0.85"}, 2.04252434f}};
}

// The record as the case window's boxes leave it.
void remplir_record(const DescriptionCas& desc, const QStringList& textes, DonneesCas& d) {
  for (int k = 0; k < desc.saisies.size(); ++k) {
    const SaisieCas& s = desc.saisies[k];
    if (s.genre == GenreSaisie::numerique) s.stocker(d, valeur_saisie(textes.value(k)));
    if (s.genre == GenreSaisie::oui_non && s.champ_texte) {
      d.*s.champ_texte = textes.value(k).toUpper();
    }
  }
}

// The chart column a subcooled case takes changes the critical flux (so the area) by less
// than the 1.5 % the table promises against the exact omega_s, anywhere from omega_s 0.01 to
// 200 and on every eta_s row the program reads: near the transition to high subcooling eta_c
// falls steeply with eta_s, and a band between rows checked only now and then once asked for
// up to 20 % more area.
// An actual eta_s lies between rows, and the program takes the row below it: the row step
// keeps its own 1.5 % promise, so the area from the tables is within both steps together
// (1.015^2 - 1) of the exact relation; at the omega_s a column is drawn for, the column step
// vanishes and the row step alone must keep within 1.5 %. Just above the transition a step of
// 0.0005 once asked for up to 9 % more area (omega_s near 190, eta_s near 0.998).
TEST_F(Diphasique, ShippedChartColumnsKeepTheAreaWithinTheirPromiseOnEveryRow) {
  TablesDiphasiquesBase tables(kBase);
  double pire = 0;
  for (double w = 0.01; w <= 200; w *= 1.037) {
    for (int rang = 18; rang < 200; ++rang) {
      const double es = 0.9 + rang * 0.0005;  // 0.909 to 0.9995, the rows the program reads
      d.omega = float(w);
      ASSERT_TRUE(recherche_colonne_d3(d, tables).ok) << w;
      d.eta_s = float(es) + 1e-6f;  // the row at es, without the step of the eta_s rows
      const IssueRecherche h = recherche_hc_d3(d, tables);
      ASSERT_TRUE(h.ok) << h.message.toStdString();
      const double exact = flux_faible(w, es, eta_c_faible(w, es));
      const double pris = flux_faible(w, es, d.eta_c);
      const double ecart = std::fabs(exact / pris - 1);
      pire = std::max(pire, ecart);
      EXPECT_LT(ecart, 0.015) << "omega_s " << w << " eta_s " << es << " column " << d.colonne_d3;
    }
  }
  std::cout << "largest step of the chart columns: " << pire * 100 << " %\n";

  // Between rows: each step of the table of the column the lookup picks, at a third, two
  // thirds and its upper end (an eta_s equal to a row's key takes the row below), wherever
  // the low-subcooling flux sizes (eta_s above the transition 2 omega_s / (1 + 2 omega_s)).
  auto entre_rangs = [&](double w, double limite, double& plus_grand) {
    d.omega = float(w);
    ASSERT_TRUE(recherche_colonne_d3(d, tables).ok) << w;
    QString erreur;
    const auto t = tables.nombres(QStringLiteral("d3hc") + QString::number(int(d.colonne_d3)),
                                  {QStringLiteral("datahs"), QStringLiteral("datahc")}, &erreur);
    ASSERT_TRUE(t) << erreur.toStdString();
    const std::vector<float>& cles = t->colonnes[0];
    const double transition = 2 * w / (1 + 2 * w);
    for (size_t i = 0; i + 1 < cles.size(); ++i) {
      for (const double part : {1.0 / 3, 2.0 / 3, 1.0}) {
        const float es = part == 1.0 ? cles[i + 1] : float(cles[i] + (cles[i + 1] - cles[i]) * part);
        if (es < 0.909f || es > 1.0f || es <= transition) continue;
        d.eta_s = es;
        const IssueRecherche h = recherche_hc_d3(d, tables);
        ASSERT_TRUE(h.ok) << h.message.toStdString();
        const double exact = flux_faible(w, es, eta_c_faible(w, es));
        const double pris = flux_faible(w, es, d.eta_c);
        const double ecart = std::fabs(exact / pris - 1);
        plus_grand = std::max(plus_grand, ecart);
        EXPECT_LT(ecart, limite) << "omega_s " << w << " eta_s " << es << " column "
                                 << d.colonne_d3 << " row below " << cles[i];
      }
    }
  };
  double pire_ensemble = 0;
  for (double w = 0.01; w <= 200; w *= 1.037) {
    entre_rangs(w, 1.015 * 1.015 - 1, pire_ensemble);
  }
  // Each column's own omega_s is the next column's boundary.
  QString erreur;
  const auto colonnes = tables.nombres(QStringLiteral("d3colonne"),
                                       {QStringLiteral("dataw"), QStringLiteral("datacolonne")}, &erreur);
  ASSERT_TRUE(colonnes) << erreur.toStdString();
  ASSERT_GT(colonnes->colonnes[0].size(), 2u);
  double pire_rangs = 0;
  for (size_t n = 1; n < colonnes->colonnes[0].size(); ++n) {
    const double w = colonnes->colonnes[0][n];
    if (w < 0.01 || w > 200) continue;
    entre_rangs(w, 0.015, pire_rangs);
  }
  std::cout << "largest step between rows: " << pire_ensemble * 100 << " % (both steps), "
            << pire_rangs * 100 << " % (rows alone)\n";
}

// D9 in low subcooling just above the transition (omega_s 99.6, eta_s 0.9964 against a
// transition at 0.9950), the band where the column's eta_c was eta_s itself: the area is within
// 3 % of the one from the exact critical ratio (18.34 cm2), where it was 20.69 cm2.
TEST_F(Diphasique, D9JustAboveTheTransitionSizesWithinThreePercentOfTheExactRatio) {
  TablesDiphasiquesBase tables(kBase);
  const DescriptionCas& desc = description(Cas::D9);
  const QStringList textes = {"eau", "10", "10", "100", "0", "20", "900", "11.97", "74.6", "n",
                              "0.85", "0.65"};
  remplir_record(desc, textes, d);
  const ResultatCalcul r = calcul_omega(Cas::D9, d, tables);
  ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet) << r.message.toStdString();
  EXPECT_EQ(r.texte_region, 64);  // low subcooling
  // Exact, from the record's own inputs: omega_s from the densities, the low-subcooling
  // critical ratio from its equation, the flux at it, the area with Kd gas, Kb 1, Kc 1.
  const double rho = 900 / 16.02, rho9 = 74.6 / 16.02;
  const double w = 9 * (rho / rho9 - 1);
  const double p0 = 1.1 * 145 + 14.7;
  const double es = 11.97 * 14.5 / p0;
  ASSERT_GT(es, 2 * w / (2 * w + 1));
  const double g = 68.09 * flux_faible(w, es, eta_c_faible(w, es)) * std::sqrt(rho * p0);
  const double q = 20 * 4.403;  // USGPM
  const double aire = q * 0.3208 * rho / (0.85 * 1.0 * 1.0 * g);
  EXPECT_NEAR(aire * 6.4516, 18.34, 0.02);
  EXPECT_NEAR(r.section_requise_exacte / aire, 1.0, 0.03)
      << r.section_requise_exacte * 6.4516 << " cm2 against " << aire * 6.4516;
}

// A reference cell is a number only when its whole text is one (blanks aside); anything else,
// like a number beyond single precision, refuses the table, naming it, the row and the field:
// no lookup sizes with the leading part of a damaged cell ("1,7260" read as 1, "abc" as 0).
TEST_F(Diphasique, ADamagedReferenceCellRefusesItsTable) {
  EXPECT_FLOAT_EQ(simple_precision(3.4e38).value(), 3.4e38f);
  EXPECT_FLOAT_EQ(simple_precision(-0.05).value(), -0.05f);
  for (const double v : {1e39, -1e39, 1e300}) EXPECT_FALSE(simple_precision(v)) << v;
  // Each damaged kind, in a kb cell and in an orifice area: the lookup and the calculation stop
  // with the table, the row and the field named.
  const QStringList champs_kb = {QStringLiteral("pbps"), QStringLiteral("kb")};
  const QStringList champs_api = {QStringLiteral("symbol buse"), QStringLiteral("section sqinch"),
                                  QStringLiteral("section")};
  const LignesTexte kb = {{"0", "1"}, {"0.3", "1.00"}, {"0.4", "0.87"}, {"0.5", "0.69"},
                          {"0.75", "0.5175"}, {"1", "0.345"}};
  const LignesTexte api = {{"D", "0.110", "0.710"}, {"E", "0.196", "1.265"}, {"T", "26.00", "167.7"}};
  for (const char* abime : {"1,7260", "abc", "", "Inf", "1e39"}) {
    for (const bool dans_kb : {true, false}) {
      SCOPED_TRACE(std::string(abime) + (dans_kb ? " in kb" : " in section sqinch"));
      LignesTexte k = kb, a = api;
      if (dans_kb) {
        k[4][1] = QLatin1String(abime);
      } else {
        a[1][1] = QLatin1String(abime);
      }
      fixture.definir(QStringLiteral("facteur_cpression"), champs_kb, k);
      fixture.definir(QStringLiteral("SectAPI"), champs_api, a);
      d = DonneesCas();
      d.rapportcpression = 0.2f;
      d.section_calculee_sq = 0.15f;
      const IssueRecherche i = dans_kb ? recherche_kb(d, fixture) : recherche_orifice(d, fixture);
      EXPECT_FALSE(i.ok);
      const QStringList mots = dans_kb ? QStringList{"facteur_cpression", "ligne 5", "« kb »"}
                                       : QStringList{"SectAPI", "ligne 2", "« section sqinch »"};
      for (const QString& mot : mots) {
        EXPECT_TRUE(i.message.contains(mot)) << i.message.toStdString();
      }
      EXPECT_TRUE(d.symbolbuse.isEmpty());
      EXPECT_EQ(d.correction_cpression, 0.0f);
      // A D3 duty at Pb/Ps 0.8 stops there, with no area and no orifice.
      d.tarage = 100; d.surpression = 10; d.cpression = 80;
      d.debittotal = 1000; d.volumespecifique0 = 1; d.volumespecifique9 = 1.2f;
      d.coeff2phases = 0.85f;
      const ResultatCalcul r = calcul_omega(Cas::D3, d, fixture);
      EXPECT_EQ(r.etat, ResultatCalcul::Etat::erreur);
      EXPECT_TRUE(textes_resultats(r, d).isEmpty());
    }
  }
  // Mended, the same rows read again: the table is not kept refused.
  fixture.definir(QStringLiteral("facteur_cpression"), champs_kb, kb);
  fixture.definir(QStringLiteral("SectAPI"), champs_api, api);
  EXPECT_EQ(calcul_omega(Cas::D3, d, fixture).etat, ResultatCalcul::Etat::complet);
  EXPECT_FLOAT_EQ(d.correction_cpression, 0.345f);
}

// A table is read into numbers once; new rows are read again.
TEST_F(Diphasique, TablesAreReadOnceUntilTheirRowsChange) {
  d.rapportcpression = 0.4f;
  ASSERT_TRUE(recherche_kb(d, fixture).ok);
  EXPECT_FLOAT_EQ(d.correction_cpression, 0.87f);
  fixture.definir(QStringLiteral("facteur_cpression"), {QStringLiteral("pbps"), QStringLiteral("kb")},
                  {{"0", "1"}, {"1", "0.8"}});
  ASSERT_TRUE(recherche_kb(d, fixture).ok);
  EXPECT_FLOAT_EQ(d.correction_cpression, 0.8f);
  QString erreur;
  const auto a = fixture.nombres(QStringLiteral("hc"), {QStringLiteral("µ"), QStringLiteral("hc")}, &erreur);
  const auto b = fixture.nombres(QStringLiteral("hc"), {QStringLiteral("µ"), QStringLiteral("hc")}, &erreur);
  EXPECT_EQ(a.get(), b.get());
}

// The boxes whose values the formulas cannot take are refused before any calculation, the first
// in entry order named.
TEST_F(Diphasique, NonPositiveFlowsVolumesPressuresAndCoefficientsAreRefused) {
  const DescriptionCas& d3 = description(Cas::D3);
  const QStringList bon = {"eau", "10", "10", "120", "1", "1000", "0.1", "0.12", "n", "0.85"};
  EXPECT_EQ(saisie_refusee(d3, bon), -1);
  struct Cas_ { int k; const char* valeur; bool refusee; };
  for (const Cas_& c : {Cas_{1, "0", true}, Cas_{1, "-2", true}, Cas_{4, "-1", false},
                        Cas_{4, "-1.02", true}, Cas_{4, "0", false}, Cas_{5, "0", true},
                        Cas_{5, "-1000", true}, Cas_{6, "0", true}, Cas_{7, "-0.1", true},
                        Cas_{9, "-0.85", true}, Cas_{9, "", true}, Cas_{3, "-20", false}}) {
    QStringList t = bon;
    t[c.k] = QLatin1String(c.valeur);
    EXPECT_EQ(saisie_refusee(d3, t), c.refusee ? c.k : -1) << c.k << " " << c.valeur;
  }
  QStringList t = bon;
  t[5] = QStringLiteral("-1000");
  t[9] = QStringLiteral("-0.85");
  EXPECT_EQ(saisie_refusee(d3, t), 5);
  EXPECT_TRUE(refus_saisie(d3, t).message.contains(chaine(39)));
  // A phase may be absent: a gas flow of 0 in D1-D2, no non-condensable gas in D14.
  const DescriptionCas& d12 = description(Cas::D1_D2);
  QStringList e = {"eau", "y", "10", "10", "150", "1", "0", "20000", "0.3", "0.0011", "2100",
                   "4.3", "1.3", "n", "0.975", "0.65"};
  EXPECT_EQ(saisie_refusee(d12, e), -1);
  e[6] = QStringLiteral("-5");
  EXPECT_EQ(saisie_refusee(d12, e), 6);
  const DescriptionCas& d14 = description(Cas::D14);
  QStringList g = {"eau air", "10", "10", "100", "1", "2000", "8000", "0.2", "0.25", "950",
                   "0.00105", "2000", "4.2", "0", "8", "1.3", "n", "0.975", "0.65"};
  EXPECT_EQ(saisie_refusee(d14, g), -1);
  g[14] = QStringLiteral("0");  // the saturation pressure
  EXPECT_EQ(saisie_refusee(d14, g), 14);
}

// A valid duty of every case passes the input checks and sizes to the area it always had.
TEST_F(Diphasique, ValidDutiesStillSizeToTheirArea) {
  TablesDiphasiquesBase tables(kBase);
  for (const DutyCas& c : duties_valides()) {
    const DescriptionCas& desc = description(c.cas);
    EXPECT_EQ(saisie_refusee(desc, c.textes), -1) << desc.nom_fenetre.toStdString();
    DonneesCas rec;
    remplir_record(desc, c.textes, rec);
    const ResultatCalcul r = calcul_omega(c.cas, rec, tables);
    ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet) << desc.nom_fenetre.toStdString() << " "
                                                     << r.message.toStdString();
    EXPECT_FLOAT_EQ(r.section_requise_exacte, c.aire_in2) << desc.nom_fenetre.toStdString();
  }
}

// Inputs the formulas would take without a word and size wrongly: refused before anything is
// calculated, the box named and given back, each from a valid duty with one box changed; the
// values next to them pass.
TEST_F(Diphasique, InputsThatWouldSizeWronglyAreRefusedNamingTheirBox) {
  struct Cas_ {
    Cas cas;
    int k;               // the box changed, entry order
    const char* texte;   // its new text
    int refusee;         // the box refused, -1 none
    const char* pourquoi;  // a word of the message (French)
  };
  const Cas_ cas[] = {
      // A discharge coefficient above 1, in every kind of Kd box; 1 itself passes.
      {Cas::D1_D2, 14, "6.5", 14, "coefficient de débit"},
      {Cas::D1_D2, 15, "1.01", 15, "coefficient de débit"},
      {Cas::D3, 9, "6.5", 9, "coefficient de débit"},
      {Cas::D8, 14, "6.5", 14, "coefficient de débit"},
      {Cas::D9, 10, "6.5", 10, "coefficient de débit"},
      {Cas::D14, 18, "65", 18, "coefficient de débit"},
      {Cas::D15, 10, "1.5", 10, "coefficient de débit"},
      {Cas::D9, 10, "1", -1, ""},
      // An empty box the formulas read; a temperature only printed may stay empty.
      {Cas::D1_D2, 11, "", 11, "vide"},
      {Cas::D1_D2, 5, "", 5, "vide"},
      {Cas::D1_D2, 3, " ", 3, "vide"},
      {Cas::D8, 3, "", 3, "vide"},
      {Cas::D14, 12, "", 12, "vide"},
      {Cas::D3, 3, "", -1, ""},
      {Cas::D9, 3, "", -1, ""},
      // Below absolute zero, wherever the temperature stands; at it, passes.
      {Cas::D1_D2, 4, "-274", 4, "zéro absolu"},
      {Cas::D3, 3, "-300", 3, "zéro absolu"},
      {Cas::D1_D2, 4, "-273.15", -1, ""},
      // A negative Cp or latent heat; a Cp of 0 leaves the vapour's own term.
      {Cas::D1_D2, 11, "-4.3", 11, "négatif"},
      {Cas::D14, 12, "-1", 12, "négatif"},
      {Cas::D1_D2, 10, "-2100", 10, "supérieur à zéro"},
      {Cas::D8, 11, "-300", 11, "supérieur à zéro"},
      {Cas::D1_D2, 11, "0", -1, ""},
      // A negative overpressure; none passes.
      {Cas::D3, 2, "-5", 2, "négatif"},
      {Cas::D3, 2, "0", -1, ""},
      // A back pressure above the set pressure (10 bar g); equal passes.
      {Cas::D3, 4, "10.5", 4, "dépasser"},
      {Cas::D9, 4, "11", 4, "dépasser"},
      {Cas::D3, 4, "10", -1, ""},
      // A vapour specific volume not above the liquid's.
      {Cas::D1_D2, 8, "0.0011", 8, "vapeur occupe"},
      {Cas::D4, 7, "0.0005", 7, "vapeur occupe"},
      {Cas::D8, 9, "0.001", 9, "vapeur occupe"},
      {Cas::D14, 7, "0.001", 7, "vapeur occupe"},
      {Cas::D14, 8, "0.00105", 8, "vapeur occupe"},
      // D8, D9: a saturation pressure at or above the relieving pressure, 1.1 x 145 + 14.7 =
      // 174.2 psia = 12.0138 bar abs: the liquid is not subcooled.
      {Cas::D9, 7, "12.0138", 7, "refroidi"},
      {Cas::D8, 8, "13", 8, "refroidi"},
      {Cas::D9, 7, "11.97", -1, ""},
      // D14: a partial pressure of the gas above the relieving pressure by more than a
      // rounding; up to what the vapour's 8 bar abs leave of it, passes.
      {Cas::D14, 13, "12.1", 13, "pression de décharge"},
      {Cas::D14, 13, "4", -1, ""},
  };
  for (const Cas_& c : cas) {
    const DescriptionCas& desc = description(c.cas);
    QStringList textes;
    for (const DutyCas& v : duties_valides()) {
      if (v.cas == c.cas) textes = v.textes;
    }
    textes[c.k] = QLatin1String(c.texte);
    const RefusSaisie r = refus_saisie(desc, textes);
    const std::string trace = desc.nom_fenetre.toStdString() + " box " + std::to_string(c.k) +
                              " [" + c.texte + "] " + r.message.toStdString();
    EXPECT_EQ(r.boite, c.refusee) << trace;
    EXPECT_EQ(saisie_refusee(desc, textes), c.refusee) << trace;
    if (c.refusee < 0) continue;
    EXPECT_TRUE(r.message.contains(chaine(desc.saisies[c.refusee].chaine).trimmed())) << trace;
    EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.pourquoi))) << trace;
  }
  // The messages are in the program's language.
  definir_langue(QStringLiteral("A"));
  QStringList t = duties_valides()[0].textes;
  t[14] = QStringLiteral("6.5");
  const RefusSaisie r = refus_saisie(description(Cas::D1_D2), t);
  EXPECT_EQ(r.boite, 14);
  EXPECT_TRUE(r.message.contains(QStringLiteral("\"Gas discharge coefficient\""))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QStringLiteral("at most 1"))) << r.message.toStdString();
  // A box refused beside another names itself first, then the other.
  const DescriptionCas& d3 = description(Cas::D3);
  t = duties_valides()[1].textes;
  t[4] = QStringLiteral("10.5");
  EXPECT_EQ(refus_saisie(d3, t).message,
            QStringLiteral("\"%1\" cannot be above \"%2\": nothing is calculated.")
                .arg(chaine(d3.saisies[4].chaine).trimmed(), chaine(d3.saisies[1].chaine).trimmed()));
  definir_langue(QStringLiteral("F"));
}

// Inputs that would leave omega (or omega_s) at zero or below, a k that is no gas's, and D14
// partial pressures that do not fit under the relieving pressure (12.0138 bar abs): each refused
// before calculating, its box named, instead of a lookup message about omega or an area sized
// from a pressure that cannot be (a saturation pressure of 30 bar abs once sized 4.094 in2).
// Each starts from a valid duty with the boxes listed changed; the values beside them pass.
TEST_F(Diphasique, InputsThatLeaveOmegaOrThePartialPressuresUnsizableAreRefused) {
  struct Cas_ {
    Cas cas;
    QList<std::pair<int, const char*>> changes;  // box (entry order), new text
    int refusee;                                 // the box refused, -1 none
    const char* pourquoi;                        // a word of the message (French)
  };
  const Cas_ cas[] = {
      // D14: the vapour's saturation pressure above the relieving pressure by more than a
      // rounding (0.5 %, up to 12.074 bar abs), then with the gas's partial pressure (2 bar abs)
      // above it; both boxes are named for the sum. Up to P0 and within the rounding, passes.
      {Cas::D14, {{14, "30"}}, 14, "ne peut pas dépasser la pression de décharge"},
      {Cas::D14, {{14, "12.1"}}, 14, "ne peut pas dépasser la pression de décharge"},
      {Cas::D14, {{14, "10.5"}}, 14, "ensemble"},
      {Cas::D14, {{13, "4.1"}}, 14, "ensemble"},
      {Cas::D14, {{14, "10"}}, -1, ""},
      {Cas::D14, {{13, "0"}, {14, "12"}}, -1, ""},
      {Cas::D14, {{13, "0"}, {14, "12.07"}}, -1, ""},
      {Cas::D14, {{13, "0"}, {14, "12.08"}}, 14, "de plus d'un arrondi"},
      // k at or below 1, in every case that reads it; just above passes.
      {Cas::D14, {{15, "1"}}, 15, "supérieur à 1"},
      {Cas::D1_D2, {{12, "0"}}, 12, "supérieur à 1"},
      {Cas::D4, {{9, "-1.3"}}, 9, "supérieur à 1"},
      {Cas::D4, {{9, "1.01"}}, -1, ""},
      // Omega from the volume at 90 %: v9 not above v0 (0.1 in D3, 0.05 in D15).
      {Cas::D3, {{7, "0.1"}}, 7, "ω serait nul ou négatif"},
      {Cas::D3, {{7, "0.05"}}, 7, "ω serait nul ou négatif"},
      {Cas::D15, {{8, "0.04"}}, 8, "ω serait nul ou négatif"},
      {Cas::D3, {{7, "0.100005"}}, 7, "ω serait nul ou négatif"},  // 0.00045, kept as 0
      {Cas::D3, {{7, "0.1001"}}, -1, ""},
      // Omega_s from the density at 90 %: not below the liquid's (511.3 kg/m3).
      {Cas::D9, {{8, "511.3"}}, 8, "ωs serait nul ou négatif"},
      {Cas::D9, {{8, "600"}}, 8, "ωs serait nul ou négatif"},
      {Cas::D9, {{8, "511.2"}}, -1, ""},
      // Omega_s from properties is proportional to Cp.
      {Cas::D8, {{7, "0"}}, 7, "supérieur à zéro"},
      // Omega of the gas phase alone (D4), the void fraction (D14): no gas, no omega.
      {Cas::D4, {{5, "0"}}, 5, "supérieur à zéro"},
      {Cas::D14, {{5, "0"}}, 5, "supérieur à zéro"},
      // D4 keeps the gas fraction to 4 decimals: 0.4 kg/h beside 10 000 is 0, 0.6 is 0.0001.
      {Cas::D4, {{5, "0.4"}}, 5, "trop faible"},
      {Cas::D4, {{5, "0.6"}}, -1, ""},
      // D1-D2 with neither vapour nor Cp; either one alone keeps omega above zero.
      {Cas::D1_D2, {{6, "0"}, {11, "0"}}, 11, "ω serait nul"},
      {Cas::D1_D2, {{6, "0"}}, -1, ""},
      {Cas::D1_D2, {{11, "0"}}, -1, ""},
  };
  for (const Cas_& c : cas) {
    const DescriptionCas& desc = description(c.cas);
    QStringList textes;
    for (const DutyCas& v : duties_valides()) {
      if (v.cas == c.cas) textes = v.textes;
    }
    std::string changes;
    for (const auto& [k, texte] : c.changes) {
      textes[k] = QLatin1String(texte);
      changes += " box " + std::to_string(k) + " [" + texte + "]";
    }
    const RefusSaisie r = refus_saisie(desc, textes);
    const std::string trace = desc.nom_fenetre.toStdString() + changes + " " + r.message.toStdString();
    EXPECT_EQ(r.boite, c.refusee) << trace;
    if (c.refusee < 0) continue;
    EXPECT_TRUE(r.message.contains(chaine(desc.saisies[c.refusee].chaine).trimmed())) << trace;
    EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.pourquoi))) << trace;
  }
  // The sum names both pressures, and the relieving pressure they exceed.
  QStringList t = duties_valides()[5].textes;
  t[14] = QStringLiteral("10.5");
  RefusSaisie r = refus_saisie(description(Cas::D14), t);
  EXPECT_TRUE(r.message.contains(chaine(71).trimmed())) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QStringLiteral("12.014 bar abs"))) << r.message.toStdString();
  // In English too.
  definir_langue(QStringLiteral("A"));
  r = refus_saisie(description(Cas::D14), t);
  EXPECT_TRUE(r.message.contains(QStringLiteral("together cannot be above"))) << r.message.toStdString();
  t = duties_valides()[2].textes;
  t[9] = QStringLiteral("1");
  r = refus_saisie(description(Cas::D4), t);
  EXPECT_TRUE(r.message.contains(QStringLiteral("\"Ratio of specific heats\" must be above 1")))
      << r.message.toStdString();
  definir_langue(QStringLiteral("F"));
}

// D14 with partial pressures typed to three or four digits: water and air at 144 °C, set
// 3.8231 bar g, 10 %, atmospheric outlet, 500 kg/h of vapour and gas beside 10 000 kg/h of water,
// v 0.325 (vapour and gas) and 0.456 m3/kg (vapour), 923 kg/m3, 0.001084 m3/kg, 2133 kJ/kg,
// 4.29 kJ/kg°C, Pg0 1.152 and Pv0 4.07 bar abs, k 1.33, Kd 0.975 / 0.65.
// By hand: P0 = 1.1 x 3.8231 x 14.5 + 14.7 = 75.678 psia (5.219 bar abs); Pg0 + Pv0 = 5.222 bar
// abs, 0.054 % over P0: a rounding. Pv0 59.015 psia is kept and the gas takes the rest of P0,
// 16.663 psia: yg0 = 0.22019 (0.22073 as typed).
// W = 10 500 / 0.4536 = 23 148 lb/h, x0 = 0.047619, v0 = 0.047619 x 5.2065 + 0.952381 x 0.017366
// = 0.26447 ft3/lb, alpha0 = 0.047619 x 5.2065 / 0.26447 = 0.93746.
// omega = alpha0 / k + 0.185 (1 - alpha0) rho Cp T Pv0 ((vv - vl) / h)^2 = 0.70486 + 0.185 x
// 0.062536 x 57.615 x 1.02445 x 751.2 x 59.015 x (7.2878 / 917.19)^2 = 0.70486 + 1.9112 = 2.6161.
// Chart: eta_gc(0.705) = 0.55985, eta_vc(2.616) = 0.7226; Pc = (0.77981 x 0.7226 + 0.22019 x
// 0.55985) x 75.678 = 51.97 psia above 14.7: critical.
// G = 68.09 sqrt((0.22019 x 0.55985^2 x 1.33 / 0.93746 + 0.77981 x 0.7226^2 / 2.6161) x 75.678 /
// 0.26447) = 68.09 sqrt(0.25355 x 286.15) = 580.0 lb/s ft2 (one omega of 2.6161 alone would give
// 0.7226 x 68.09 x sqrt(286.15 / 2.6161) = 514.6: the same order).
// Kd = 0.65 + 0.325 x 0.93746 = 0.95468, Kb 1; A = 0.04 x 23 148 / (0.95468 x 580.0) = 1.6722 in2
// = 10.79 cm2: orifice K (1.838 in2).
TEST_F(Diphasique, D14PartialPressuresRoundedToAFewDigitsSize) {
  TablesDiphasiquesBase tables(kBase);
  const DescriptionCas& desc = description(Cas::D14);
  const QStringList duty = {"eau air", "3.8231", "10",   "144",   "0",     "500",  "10000",
                            "0.325",   "0.456",  "923",  "0.001084", "2133", "4.29", "1.152",
                            "4.07",    "1.33",   "n",    "0.975", "0.65"};
  ASSERT_EQ(refus_saisie(desc, duty).boite, -1) << refus_saisie(desc, duty).message.toStdString();
  remplir_record(desc, duty, d);
  ResultatCalcul r = calcul_omega(Cas::D14, d, tables);
  ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet) << r.message.toStdString();
  EXPECT_NEAR(d.pression0, 75.6784, 1e-3);
  EXPECT_NEAR(d.yg0, 1.0 - 4.07 * 14.5 / 75.678445, 1e-6);
  EXPECT_NEAR(d.alpha0, 0.93746, 1e-5);
  EXPECT_NEAR(d.omega, 2.6161, 1e-4);
  EXPECT_FLOAT_EQ(d.eta_gc, 0.55985f);
  EXPECT_FLOAT_EQ(d.eta_vc, 0.7226f);
  EXPECT_NEAR(d.pressioncritique, 51.97, 0.01);
  EXPECT_EQ(r.texte_critique, 45);
  EXPECT_NEAR(d.fluxmassique, 580.0, 0.05);
  EXPECT_NEAR(d.coeff2phases, 0.95468, 1e-5);
  EXPECT_NEAR(r.section_requise_exacte, 1.6722, 1e-4);
  EXPECT_FLOAT_EQ(d.section_calculee, 10.79f);
  EXPECT_EQ(d.symbolbuse, QStringLiteral("K"));
  // The record keeps the pressures as typed.
  EXPECT_FLOAT_EQ(d.pg0_psia, float(bar_en_psi(1.152)));

  // Around the rounding: P0 5.2192 bar abs, at most 5.2453 for either pressure or the sum.
  struct Cas_ {
    const char* pg0;
    const char* pv0;
    int refusee;           // box refused (13 gas, 14 vapour), -1 none
    const char* pourquoi;  // a word of the message
  };
  for (const Cas_& c : {Cas_{"1.17", "4.07", -1, ""},            // 5.240, 0.40 % over
                        Cas_{"1.181", "4.07", 14, "ensemble"},   // 5.251, 0.61 % over
                        Cas_{"0", "5.22", -1, ""},               // the vapour alone at P0
                        Cas_{"0", "5.25", 14, "dépasser"},       // 0.59 % over
                        Cas_{"5.25", "0.1", 13, "dépasser"}}) {
    QStringList t = duty;
    t[13] = QLatin1String(c.pg0);
    t[14] = QLatin1String(c.pv0);
    const RefusSaisie refus = refus_saisie(desc, t);
    const std::string trace = std::string(c.pg0) + " + " + c.pv0 + ": " + refus.message.toStdString();
    EXPECT_EQ(refus.boite, c.refusee) << trace;
    if (c.refusee >= 0) {
      EXPECT_TRUE(refus.message.contains(QString::fromUtf8(c.pourquoi))) << trace;
      EXPECT_TRUE(refus.message.contains(QStringLiteral("5.219 bar abs"))) << trace;
      EXPECT_TRUE(refus.message.contains(QStringLiteral("5.245 bar abs au plus"))) << trace;
    }
  }

  // The vapour alone at P0 (5.22 typed, 0.015 % over): taken as P0, no gas; it sizes with a
  // positive omega and a finite flux, the critical pressure the vapour's alone.
  QStringList t = duty;
  t[13] = QStringLiteral("0");
  t[14] = QStringLiteral("5.22");
  d = DonneesCas();
  remplir_record(desc, t, d);
  r = calcul_omega(Cas::D14, d, tables);
  ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet) << r.message.toStdString();
  EXPECT_EQ(d.yg0, 0.0f);
  EXPECT_GT(d.omega, 0.0f);
  EXPECT_NEAR(d.omega, 3.1558, 1e-4);  // 0.70486 + 1.9112 x 75.678 / 59.015
  EXPECT_FLOAT_EQ(d.pressioncritique, float(double(d.eta_vc) * d.pression0));
  EXPECT_TRUE(std::isfinite(d.fluxmassique));
  EXPECT_NEAR(r.section_requise_exacte, 2.0117, 1e-4);

  // In English too.
  definir_langue(QStringLiteral("A"));
  t = duty;
  t[13] = QStringLiteral("1.181");
  const RefusSaisie refus = refus_saisie(desc, t);
  EXPECT_TRUE(refus.message.contains(QStringLiteral("by more than a rounding, 0.5 % (5.245 bar "
                                                    "abs at most)")))
      << refus.message.toStdString();
  // The figure is the calculation's own tolerance.
  const QString figure = QString::number(kArrondiPressionsPartielles * 100, 'g', 6);
  EXPECT_TRUE(refus.message.contains(QStringLiteral("rounding, ") + figure + QStringLiteral(" % (")))
      << refus.message.toStdString();
  definir_langue(QStringLiteral("F"));
}

// A back-pressure table holding a Kb the area cannot divide by, or an orifice without its letter,
// refuses its table naming row and field, whichever row the lookup reaches.
TEST_F(Diphasique, AKbBelowAMillionthOrAnOrificeWithoutLetterRefusesItsTable) {
  const QStringList kb_champs = {QStringLiteral("pbps"), QStringLiteral("kb")};
  struct Kb { const char* texte; bool refuse; };
  for (const Kb& k : {Kb{"-0.5", true}, Kb{"0", true}, Kb{"1e-7", true}, Kb{"-0", true},
                      Kb{"1e-6", false}, Kb{"0.345", false}}) {
    fixture.definir(QStringLiteral("facteur_cpression"), kb_champs,
                    {{"0", "1"}, {"0.5", "0.69"}, {"1", k.texte}});
    d.rapportcpression = 0.1f;  // reaches the second row, not the damaged one
    d.correction_cpression = 0;
    const IssueRecherche r = recherche_kb(d, fixture);
    const std::string trace = std::string(k.texte) + " " + r.message.toStdString();
    EXPECT_EQ(r.ok, !k.refuse) << trace;
    if (!k.refuse) {
      EXPECT_FLOAT_EQ(d.correction_cpression, 0.69f) << trace;
      continue;
    }
    for (const char* mot : {"facteur_cpression", "ligne 3", "« kb »"}) {
      EXPECT_TRUE(r.message.contains(QString::fromUtf8(mot))) << trace;
    }
  }
  const QStringList sect = {QStringLiteral("symbol buse"), QStringLiteral("section sqinch"),
                            QStringLiteral("section")};
  for (const char* lettre : {"", "  "}) {
    fixture.definir(QStringLiteral("SectAPI"), sect,
                    {{"D", "0.110", "0.710"}, {lettre, "0.196", "1.265"}, {"T", "26.00", "167.7"}});
    d.section_calculee_sq = 0.1f;  // orifice D, above the row without a letter
    const IssueRecherche r = recherche_orifice(d, fixture);
    EXPECT_FALSE(r.ok) << "[" << lettre << "]";
    for (const char* mot : {"SectAPI", "ligne 2", "« symbol buse »", "vide"}) {
      EXPECT_TRUE(r.message.contains(QString::fromUtf8(mot))) << r.message.toStdString();
    }
  }
  // Through the calculation: the table named, not "data out of limits".
  fixture.definir(QStringLiteral("facteur_cpression"), kb_champs, {{"0", "0"}, {"1", "0.345"}});
  d = DonneesCas();
  d.tarage = 100; d.surpression = 10; d.cpression = 0;
  d.debittotal = 1000; d.volumespecifique0 = 1; d.volumespecifique9 = 1.2f;
  d.coeff2phases = 0.85f;
  const ResultatCalcul c = calcul_omega(Cas::D3, d, fixture);
  EXPECT_EQ(c.etat, ResultatCalcul::Etat::erreur);
  EXPECT_TRUE(c.message.contains(QLatin1String("facteur_cpression"))) << c.message.toStdString();
}

// What the window clears after a refusal is every label a calculation writes, in every case.
TEST_F(Diphasique, ClearedResultsAreEveryLabelACalculationWrites) {
  TablesDiphasiquesBase tables(kBase);
  for (const DutyCas& c : duties_valides()) {
    const DescriptionCas& desc = description(c.cas);
    DonneesCas rec;
    remplir_record(desc, c.textes, rec);
    const ResultatCalcul r = calcul_omega(c.cas, rec, tables);
    ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet) << desc.nom_fenetre.toStdString();
    const QHash<QString, QString> effaces = resultats_effaces(desc);
    QStringList ecrits = textes_resultats(r, rec).keys();
    QStringList vides = effaces.keys();
    ecrits.sort();
    vides.sort();
    EXPECT_EQ(vides, ecrits) << desc.nom_fenetre.toStdString();
    for (const QString& v : effaces) EXPECT_TRUE(v.isEmpty());
  }
}

// Each case's caption names its clause as its heading does, one way in all seven ("Paragraphe
// D.2.2", never "D2.2" beside "D.2.1" or "D 2.3"), and its equation as the heading names it, in
// French and in English; the gauge pressures of the unit column read "Bar (G)" in English, as
// the other windows' unit lists write it.
TEST_F(Diphasique, CaptionsNameTheirClauseAndTheirUnitsAlikeInBothLanguages) {
  const QRegularExpression titre(
      QStringLiteral("^Paragraphe? (D\\.2\\.[1-3])    Equation (D\\.[0-9]+( - D\\.[0-9]+)?) ?$"));
  const QRegularExpression entete(QString::fromUtf8(
      "Section (D\\.2\\.[1-3]) +(?:équation|equation) (D\\.[0-9]+( - D\\.[0-9]+)?)$"));
  for (const char* langue : {"F", "A"}) {
    SCOPED_TRACE(langue);
    const bool francais = QLatin1String(langue) == QLatin1String("F");
    definir_langue(QLatin1String(langue));
    for (Cas c : {Cas::D1_D2, Cas::D3, Cas::D4, Cas::D8, Cas::D9, Cas::D14, Cas::D15}) {
      const DescriptionCas& desc = description(c);
      const QString t = titre_fenetre(desc);
      const QRegularExpressionMatch m = titre.match(t);
      ASSERT_TRUE(m.hasMatch()) << t.toStdString();
      EXPECT_EQ(t.startsWith(QStringLiteral("Paragraphe ")), francais) << t.toStdString();
      const QRegularExpressionMatch e = entete.match(entete_cas(desc));
      ASSERT_TRUE(e.hasMatch()) << entete_cas(desc).toStdString();
      EXPECT_EQ(m.captured(1), e.captured(1)) << t.toStdString();
      EXPECT_EQ(m.captured(2), e.captured(2)) << t.toStdString();
    }
    for (const char* unite : {"Bar(eff.)", "Bar(eff)"}) {
      EXPECT_EQ(texte_unite(QLatin1String(unite)),
                francais ? QString::fromLatin1(unite) : QStringLiteral("Bar (G)"));
    }
  }
  definir_langue(QStringLiteral("F"));
}

// The sheet takes its values from the calculation, formatted as the window shows them.
TEST_F(Diphasique, SheetIsBuiltFromTheRecordAndTheResult) {
  d.tarage = 100; d.surpression = 10; d.cpression = 0;
  d.debittotal = 1000; d.volumespecifique0 = 1; d.volumespecifique9 = 1.2f;
  d.coeff2phases = 0.85f;
  const ResultatCalcul r = calcul_omega(Cas::D3, d, fixture);
  ASSERT_EQ(r.etat, ResultatCalcul::Etat::complet);
  const QHash<QString, QString> t = textes_resultats(r, d);
  EXPECT_EQ(t.value(QStringLiteral("Label_orificetexte")), d.symbolbuse);
  EXPECT_EQ(t.value(QStringLiteral("Label_debitmaxilbs")), texte_court(d.debitmaxi));
  const DescriptionCas& desc = description(Cas::D3);
  const NoteCas f = note_du_cas(desc, r, d, {"eau", "10"}, {"1", "PSV", "A"});
  EXPECT_EQ(f.titre, desc.label_api);
  EXPECT_EQ(f.entete.value(1).valeur, QStringLiteral("PSV"));
  EXPECT_EQ(f.lignes.value(1).valeur, QStringLiteral("10"));
  EXPECT_EQ(f.lignes.value(1).unite, QStringLiteral("bar eff."));
  const auto ligne = [&f](const QString& libelle) {
    for (const LigneNote& l : f.lignes)
      if (l.libelle == libelle) return l;
    return LigneNote{};
  };
  const LigneNote debit = ligne(chaine(36));
  EXPECT_EQ(debit.valeur, texte_court(d.debitmaxi_kg) + QStringLiteral(" kg/h    |   ") +
                              texte_court(d.debitmaxi) + QStringLiteral(" lb/h"));
  // Under the results, what the area was divided by: Pb/Ps and Kb, to redo it from the page.
  EXPECT_EQ(ligne(QStringLiteral("Rapport de contre-pression Pb/Ps (relatif)")).valeur,
            texte_decimales(d.rapportcpression, 3));
  EXPECT_EQ(ligne(QStringLiteral("Facteur de contre-pression Kb")).valeur,
            texte_decimales(d.correction_cpression, 3));
  EXPECT_GT(ligne(QStringLiteral("Facteur de contre-pression Kb")).y, debit.y);
}

}  // namespace
}  // namespace orifex::diphasique
