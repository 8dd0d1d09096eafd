// Gas sizing formulas: the coefficient C, the required area by each code with its rounding,
// the rupture disc, the subcritical correction below 1 bar g, and the refusals of values that
// cannot be sized, returned with their messages while nothing is shown. Every expected figure
// is worked out by hand from the formulas (the working is in the comments), not taken from a
// run of the code.
#include <gtest/gtest.h>

#include <QList>
#include <functional>
#include <limits>

#include "common/services.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "common/messages.h"
#include "sizing/gaz.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"

namespace orifex {
namespace {

class Formules : public ::testing::Test {
 protected:
  PorteeServices portee_;  // this test's balloons and windows
  void SetUp() override {
    test::remettre_etat_initial();
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.append(d);
      return false;
    });
  }
  void TearDown() override { definir_afficheur_bulle({}); }

  // The air example: M 28.97, k 1.4, Z 1, 20 °C, 10 000 kg/h, set 10 bar g, +10 %, no back
  // pressure, no disc, Kd 0.975.
  static void air(const char* code) {
    ArticleCourant& a = article_courant;
    a = ArticleCourant{};
    a.api_520 = QLatin1String(code);
    a.api_526 = QStringLiteral("95");
    a.fluide = QStringLiteral("Gaz");
    a.cp_cv = 1.4f;
    a.massemol = 28.97f;
    a.densitegaz = static_cast<float>(densite_gaz(a.massemol));
    a.facteur_z = 1;
    a.valtemp = 20;
    a.valtempk = 293.15f;
    a.valdebit = 10000;
    a.indicateur_unitdebit = 0;
    a.valtarage = 10;
    a.valsurpression = 10;
    a.valcpression = 0;
    a.correction_cpression = 1;
    a.kd = 0.975f;
    a.valdiscrupt = 1;
    calcul_coefficient_c(a);
  }
  // The sizing of the record; the balloons it might show are recorded in `bulles`.
  static CompteRendu calculer() { return calcul_section_gaz(article_courant); }

  QList<DemandeBulle> bulles;
};

TEST(CoefficientC, ValeursDeReference) {
  // F = √(k (2/(k+1))^((k+1)/(k−1))); C = 520 F and 3.948 F, 2 decimals.
  // k = 1.001: (2/2.001)^2001 = e^(2001 × −0.00049988) = 0.36779, × 1.001 → F = 0.606758,
  //   520 F = 315.51, 3.948 F = 2.3955 → 2.4.
  // k = 1.3: (0.869565)^7.6667 = 0.34258 → F = 0.667262: 346.98, 2.63.
  // k = 1.4: (0.833333)^6 = 0.334898 → F = 0.684731: 356.06, 2.70.
  // k = 3: (0.5)^2 = 0.25, × 3 = 0.75 → F = 0.866025: 450.33, 3.42.
  struct Cas {
    double k, c1, ciso;
  };
  for (const Cas& c : {Cas{1.001, 315.51, 2.4}, Cas{1.3, 346.98, 2.63}, Cas{1.4, 356.06, 2.7},
                       Cas{3, 450.33, 3.42}}) {
    const CoefficientC r = coefficient_c(c.k);
    EXPECT_DOUBLE_EQ(r.c1, c.c1) << c.k;
    EXPECT_DOUBLE_EQ(r.ciso, c.ciso) << c.k;
  }
}

TEST(CoefficientC, KUnNeDivisePasParZero) {
  // At k = 1 the factor tends to e^−1: F = √(e^−1) = 0.606531, C = 315.40 and 2.39; a held 0
  // gives 0.
  EXPECT_DOUBLE_EQ(coefficient_c(1.0).c1, 315.40);
  EXPECT_DOUBLE_EQ(coefficient_c(1.0).ciso, 2.39);
  EXPECT_DOUBLE_EQ(coefficient_c(0).c1, 0);
  EXPECT_DOUBLE_EQ(coefficient_c(0).ciso, 0);
  test::remettre_etat_initial();
  article_courant.cp_cv = 1.0f;
  calcul_coefficient_c(article_courant);
  EXPECT_FLOAT_EQ(article_courant.c1, 315.40f);
}

TEST(Densite, TronqueeATroisDecimales) {
  // 16.04 / 28.97 = 0.55367 → 0.553; 44.01 / 28.97 = 1.51916 → 1.519; 28.97 → 1.
  EXPECT_DOUBLE_EQ(densite_gaz(16.04f), 0.553);
  EXPECT_DOUBLE_EQ(densite_gaz(44.01f), 1.519);
  EXPECT_DOUBLE_EQ(densite_gaz(28.97f), 1.0);
}

TEST_F(Formules, AirParCode) {
  // P1 = 10 + 1 + 1 = 12 bar a; √(M/(T Z)) = √(28.97/293.15) = 0.314362.
  // Code "1": A = 10000 × 1.3164 / (0.975 × 356.06 × 12 × 0.314362) = 13164 / 1309.60
  //   = 10.0519 → 10.05 cm²; 10.05 / 6.45161 = 1.55775 → 1.558 in².
  // Code "2": the same Kd, the same area.
  // Code "3": Kd used 0.975 × 0.9 = 0.8775: 10.0519 / 0.9 = 11.1688 → 11.17; 1.731 in².
  // Code "4": A = 10000 / (0.975 × 2.70 × 12 × 0.314362) / 100 = 10000 / 9.93070 / 100
  //   = 10.06980 → 10.069805 (6 decimals) held as 10.0698.
  struct Cas {
    const char* code;
    float kd_utilise;
    double cm2;
    float in2;
  };
  for (const Cas& c : {Cas{"1", 0.975f, 10.05, 1.558f}, Cas{"2", 0.975f, 10.05, 1.558f},
                       Cas{"3", 0.8775f, 11.17, 1.731f}, Cas{"4", 0.975f, 10.0698, 1.561f}}) {
    air(c.code);
    ASSERT_TRUE(calculer().ok) << c.code;
    const ArticleCourant& a = article_courant;
    EXPECT_FLOAT_EQ(a.plouvert, 12.0f) << c.code;
    EXPECT_FLOAT_EQ(a.kd_utilise, c.kd_utilise) << c.code;
    EXPECT_DOUBLE_EQ(double(a.section_calculee), c.cm2) << c.code;
    EXPECT_FLOAT_EQ(a.section_calculee_sq, c.in2) << c.code;
    EXPECT_FLOAT_EQ(a.s9, float(c.cm2)) << c.code;
    EXPECT_FLOAT_EQ(a.s9_sq, c.in2) << c.code;
  }
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(Formules, AirEnVolumeNormal) {
  // G = 1: A = 10000 × √(293.15) / (0.975 × 356.06 × 12 × 3.165) = 171 216 / 13 185.1
  //   = 12.9856 → 12.99 cm²; 12.99 / 6.45161 = 2.01345 → 2.013 in².
  air("1");
  article_courant.indicateur_unitdebit = 1;
  ASSERT_TRUE(calculer().ok);
  EXPECT_DOUBLE_EQ(double(article_courant.section_calculee), 12.99);
  EXPECT_FLOAT_EQ(article_courant.section_calculee_sq, 2.013f);
  EXPECT_EQ(article_courant.indicateur_unitdebit, 1);
}

TEST_F(Formules, IsoVolumeNormalDevientDebitMassique) {
  // Code "4", 10 000 Nm3/h of a gas with M = 22.4: W = 10000 × 22.4 / 22.4 = 10 000 kg/h,
  // so the area is that of 10 000 kg/h of this gas. The record then holds a mass flow and
  // says so; a second calculation gives the same area.
  air("4");
  ArticleCourant& a = article_courant;
  a.massemol = 22.4f;
  a.valdebit = 10000;
  a.indicateur_unitdebit = 1;
  ASSERT_TRUE(calculer().ok);
  const double premiere = a.section_calculee;
  EXPECT_FLOAT_EQ(a.valdebit, 10000.0f);
  EXPECT_EQ(a.indicateur_unitdebit, 0);
  ASSERT_TRUE(calculer().ok);
  EXPECT_DOUBLE_EQ(double(a.section_calculee), premiere);
  // 10000 / (0.975 × 2.70 × 12 × √(22.4 / 293.15)) / 100 = 10000 / (31.59 × 0.276426) / 100
  //   = 11.4517 → 11.4518 held with 4 decimals (6-decimal rounding first).
  EXPECT_NEAR(premiere, 11.4517, 0.0002);
}

TEST_F(Formules, DisqueDeRupture) {
  // The rounded area divided by Kc: 10.05 / 0.9 = 11.16666… held as 11.1667; in²: 1.731.
  air("1");
  article_courant.valdiscrupt = 0.9f;
  ASSERT_TRUE(calculer().ok);
  EXPECT_DOUBLE_EQ(double(article_courant.section_calculee), 11.1667);
  EXPECT_FLOAT_EQ(article_courant.section_calculee_sq, 1.731f);
  // A held 0 counts as no disc.
  air("1");
  article_courant.valdiscrupt = 0;
  ASSERT_TRUE(calculer().ok);
  EXPECT_DOUBLE_EQ(double(article_courant.section_calculee), 10.05);
}

TEST(Arrondi, TroisDecimalesJusquA099) {
  struct Cas {
    double a;
    const char* code;
    double attendu;
  };
  for (const Cas& c : {Cas{0.98765, "1", 0.988}, Cas{0.99, "1", 0.99}, Cas{0.99004, "1", 0.99},
                       Cas{1.23456, "1", 1.23}, Cas{1.235, "3", 1.24}, Cas{1.2345678, "4", 1.2346},
                       Cas{0.5, "4", 0.5}}) {
    EXPECT_DOUBLE_EQ(arrondi_section(c.a, QLatin1String(c.code)), c.attendu) << c.a;
  }
}

TEST_F(Formules, SouscritiqueApi) {
  // Set 0.5 bar g, +10 %, atmospheric back pressure, k 1.4, code "1":
  // P1 = 0.5 + 0.05 + 1 = 1.55 bar a; kb = 1.013 / 1.55 × 100 = 65.3548 → 65.35.
  // q = 1 / 1.55 = 0.645161: q^(2/k) = 0.534700, q^((k+1)/k) = 0.471776; × 7 = 0.440468;
  // ÷ (1.4 × 0.833333^6 = 0.468857) = 0.939450; √ = 0.96926 → Kb 0.96.
  air("1");
  ArticleCourant& a = article_courant;
  a.valtarage = 0.5f;
  ASSERT_TRUE(calculer().ok);
  EXPECT_FLOAT_EQ(a.plouvert, 1.55f);
  EXPECT_FLOAT_EQ(a.kb, 65.35f);
  EXPECT_FLOAT_EQ(a.correction_cpression, 0.96f);
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(Formules, SouscritiqueIso) {
  // Code "4": overpressure 0.1 bar: P1 = 0.5 + 0.1 + 1 = 1.6; kb = 1.013 / 1.6 × 100 = 63.31;
  // r = 0.6331 > rc = 0.833333^3.5 = 0.528282: subcritical, notice 540/558.
  // F2 = √(3.5 × r^1.428571 × (1 − r^0.285714) / (1 − r)) = √(3.5 × 0.520492 × 0.122431
  //   / 0.3669) = 0.77967; Kb = 735 × 0.77967 × √0.3669 / 356.06 = 0.97488 → 0.97.
  air("4");
  ArticleCourant& a = article_courant;
  a.valtarage = 0.5f;
  a.valsurpression = 0.1f;
  const CompteRendu r = calculer();
  ASSERT_TRUE(r.ok);
  EXPECT_NEAR(a.plouvert, 1.6, 1e-6);
  EXPECT_FLOAT_EQ(a.kb, 63.31f);
  EXPECT_FLOAT_EQ(a.correction_cpression, 0.97f);
  // The notice comes back to be shown; the routine shows nothing.
  ASSERT_EQ(r.messages.size(), 1);
  EXPECT_EQ(r.messages[0].titre_affiche(), chaine(540));
  EXPECT_EQ(r.messages[0].texte_affiche(), chaine(558));
  EXPECT_EQ(r.messages[0].son, 14);
  EXPECT_TRUE(bulles.isEmpty());
  EXPECT_NEAR(f2_souscritique(1.4, 0.6331), 0.77967, 1e-5);
}

TEST_F(Formules, IsoCritiqueSansNotice) {
  // Set 0.9 bar g, back pressure 0: P1 = 2.0, r = 1.013 / 2 = 0.5065 < 0.5283: critical,
  // Kb = 1 and no notice.
  air("4");
  article_courant.valtarage = 0.9f;
  article_courant.valsurpression = 0.1f;
  ASSERT_TRUE(calculer().ok);
  EXPECT_FLOAT_EQ(article_courant.correction_cpression, 1.0f);
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(Formules, ValeursQuiNeSeDimensionnentPasSontRefusees) {
  // Each of these would divide by zero, or take the square root of a negative number: the
  // area stays 0, the calculation is refused and a message says why (shown by the caller).
  struct Cas {
    const char* nom;
    std::function<void(ArticleCourant&)> defaire;
  };
  const Cas cas[] = {
      {"Kd 0", [](ArticleCourant& a) { a.kd = 0; }},
      {"Z 0", [](ArticleCourant& a) { a.facteur_z = 0; }},
      {"M 0", [](ArticleCourant& a) { a.massemol = 0; }},
      {"C 0",
       [](ArticleCourant& a) {
         a.cp_cv = 0;
         calcul_coefficient_c(a);
       }},
      {"T 0", [](ArticleCourant& a) { a.valtempk = 0; }},
      {"Kc au-dessus de 1", [](ArticleCourant& a) { a.valdiscrupt = 1.2f; }},
      {"surpression d'un autre code", [](ArticleCourant& a) { a.valsurpression = 0.1f; }},
      {"construction autre sans Kd",
       [](ArticleCourant& a) {
         a.api_526 = QStringLiteral("autre");
         a.kd_utilise = 0;
       }},
  };
  for (const Cas& c : cas) {
    air("1");
    bulles.clear();
    c.defaire(article_courant);
    const CompteRendu r = calculer();
    EXPECT_FALSE(r.ok) << c.nom;
    EXPECT_EQ(double(article_courant.section_calculee), 0.0) << c.nom;
    EXPECT_EQ(article_courant.section_calculee_sq, 0.0f) << c.nom;
    EXPECT_EQ(r.messages.size(), 1) << c.nom;
    EXPECT_EQ(r.messages.value(0).son, 13) << c.nom;
    EXPECT_TRUE(bulles.isEmpty()) << c.nom;
  }
}

TEST_F(Formules, IsoSousUnBarAvecDixPourCentEstRefuse) {
  // Below 1 bar g the ISO overpressure is in bar: a 10 left from another code would mean a
  // relieving pressure of 11.5 bar a.
  air("4");
  article_courant.valtarage = 0.5f;
  article_courant.valsurpression = 10;
  const CompteRendu r = calculer();
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.messages.size(), 1);
  EXPECT_EQ(r.messages[0].titre_affiche(), chaine(533));
}

TEST_F(Formules, ContrePressionAtteignantLOuvertureEstRefusee) {
  // Codes "1" to "3" below 1 bar g: q = (Pb + 1) / P1 must stay below 1.
  air("1");
  article_courant.valtarage = 0.5f;
  article_courant.valcpression = 0.6f;  // (0.6 + 1) / 1.55 > 1
  EXPECT_FALSE(calculer().ok);
}

TEST(CapaciteGaz, InverseDeLaSection) {
  // The capacity of the required area under the same conditions is the flow sized.
  DonneesGaz d;
  d.kd = 0.975;
  d.c = 356.06;
  d.p1 = 12;
  d.kb = 1;
  d.t = 293.15;
  d.z = 1;
  d.m = 28.97;
  d.g = 1;
  for (const char* code : {"1", "3", "4"}) {
    for (bool volume : {false, true}) {
      d.code = QLatin1String(code);
      d.volume = volume && QLatin1String(code) != QLatin1String("4");
      d.c = QLatin1String(code) == QLatin1String("4") ? 2.7 : 356.06;
      d.debit = 10000;
      const double s = section_gaz(d);
      EXPECT_NEAR(debit_gaz(d, s), 10000, 1e-6) << code << volume;
    }
  }
  // Air, code "1": the 10.05 cm² of the example pass 10000 × 10.05 / 10.0519 = 9998.1 kg/h.
  d.code = QStringLiteral("1");
  d.c = 356.06;
  d.volume = false;
  EXPECT_NEAR(debit_gaz(d, 10.05), 9998.1, 0.2);
}

TEST(CapaciteGaz, ValeursNonFiniesNiSectionNiDebit) {
  // Each input in turn infinite, minus infinite or NaN, for each code and flow basis: no area
  // and no flow, never an area of 0 or a flow that an infinite value made look like a result.
  const double non_finis[] = {std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
  double DonneesGaz::*const membres[] = {&DonneesGaz::kd, &DonneesGaz::c, &DonneesGaz::p1,
                                         &DonneesGaz::kb, &DonneesGaz::t, &DonneesGaz::z,
                                         &DonneesGaz::m,  &DonneesGaz::g, &DonneesGaz::debit};
  for (const char* code : {"1", "4"}) {
    for (const bool volume : {false, true}) {
      for (double DonneesGaz::*const membre : membres) {
        // G is read by the normal volume formula of codes "1" to "3" only, M by every other.
        const bool iso = QLatin1String(code) == QLatin1String("4");
        if (membre == &DonneesGaz::g && (iso || !volume)) continue;
        if (membre == &DonneesGaz::m && !iso && volume) continue;
        for (const double x : non_finis) {
          DonneesGaz d;
          d.code = QLatin1String(code);
          d.kd = 0.975;
          d.c = iso ? 2.7 : 356.06;
          d.p1 = 12;
          d.t = 293.15;
          d.m = 28.97;
          d.g = 1;
          d.debit = 10000;
          d.volume = volume;
          d.*membre = x;
          EXPECT_NE(defaut_donnees(d), DefautGaz::Aucun) << code << volume << x;
          EXPECT_EQ(section_gaz(d), 0.0) << code << volume << x;
          // The capacity does not read the flow.
          if (membre != &DonneesGaz::debit) {
            EXPECT_EQ(debit_gaz(d, 10.05), 0.0) << code << volume << x;
          }
        }
      }
    }
  }
}

TEST(ReglageRessort, ContrePressionConstante) {
  // Set 10 bar g, constant back pressure 2 bar g: 8 without bellows, 10 with.
  EXPECT_DOUBLE_EQ(reglage_ressort(10, 2, QStringLiteral("Constante"), QStringLiteral("Non")), 8);
  EXPECT_DOUBLE_EQ(reglage_ressort(10, 2, QStringLiteral("Constante"), QStringLiteral("Oui")), 10);
  EXPECT_DOUBLE_EQ(reglage_ressort(10, 2, QStringLiteral("variable"), QStringLiteral("Non")), 10);
}

TEST(Controles, ChampsDuGaz) {
  // Cp/cv as typed.
  for (const char* t : {"1.4", "1.001", "3.0", ""}) {
    EXPECT_EQ(validation_cpcv(QLatin1String(t)), ResultatCpcv::Passe) << t;
  }
  EXPECT_EQ(validation_cpcv(QStringLiteral("3")), ResultatCpcv::Refuse);  // under 3 characters
  EXPECT_EQ(validation_cpcv(QStringLiteral("1.0")), ResultatCpcv::RefuseMisAZero);
  EXPECT_EQ(validation_cpcv(QStringLiteral("3.01")), ResultatCpcv::RefuseMisAZero);
  EXPECT_EQ(validation_cpcv(QStringLiteral("14")), ResultatCpcv::Refuse);
  EXPECT_EQ(validation_cpcv(QStringLiteral(".14")), ResultatCpcv::Refuse);
  EXPECT_EQ(validation_cpcv(QStringLiteral("1.")), ResultatCpcv::Refuse);
  // Z.
  EXPECT_TRUE(z_admis(0.001f));
  EXPECT_TRUE(z_admis(3));
  EXPECT_FALSE(z_admis(3.01f));
  EXPECT_FALSE(z_admis(0));
  // Overpressure.
  EXPECT_TRUE(surpression_admise(QStringLiteral("1"), 16, 10));
  EXPECT_FALSE(surpression_admise(QStringLiteral("1"), 15, 10));
  EXPECT_TRUE(surpression_admise(QStringLiteral("3"), 21, 10));
  EXPECT_TRUE(surpression_admise(QStringLiteral("4"), 10, 2));
  EXPECT_FALSE(surpression_admise(QStringLiteral("4"), 16, 2));
  EXPECT_TRUE(surpression_admise(QStringLiteral("4"), 0.1f, 0.5f));
  EXPECT_FALSE(surpression_admise(QStringLiteral("4"), 0.1f, 2));
  // Temperatures, as the Single members hold them.
  EXPECT_TRUE(temperature_admise(-267.77f));
  EXPECT_TRUE(temperature_admise(537.8f));
  EXPECT_FALSE(temperature_admise(537.81f));
  EXPECT_TRUE(temperature_admise(static_cast<float>((1000 - 32) * 5.0 / 9)));
  EXPECT_TRUE(temperature_admise(0));
  // Set pressure range.
  EXPECT_FALSE(controle_plage_tarage(0.1f).has_value());
  EXPECT_FALSE(controle_plage_tarage(441).has_value());
  EXPECT_EQ(controle_plage_tarage(0.07f)->texte, 606);
  EXPECT_EQ(controle_plage_tarage(441.01f)->texte, 608);
}

}  // namespace
}  // namespace orifex
