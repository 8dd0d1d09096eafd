// Liquid sizing: the worked examples of the API 520 / ASME and ISO 4126-1 formulas, the
// overpressure and Kp rules, the rupture disc, the viscosity correction by Reynolds number on
// the fixture's orifice and viscosity tables, the rated capacity of a chosen or imposed
// orifice in every flow unit, the unit conversions, and the refusals that keep a square root
// of a negative pressure difference or a division by a zero area out of the results.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "common/services.h"
#include "shell/article.h"
#include "shell/etat.h"
#include "common/messages.h"
#include "sizing/capacite.h"
#include "sizing/liquide.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"

namespace orifex {
namespace {

class Liquide : public ::testing::Test {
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

  // 10 000 l/h of a liquid of G 1, set 10 bar g, overpressure 10 %, atmospheric discharge,
  // Kd 0.65, no rupture disc, no viscosity.
  static ArticleCourant& liquide(const char* code) {
    ArticleCourant& a = article_courant;
    a.api_520 = QString::fromLatin1(code);
    a.api_526 = QStringLiteral("95");
    a.fluide = a.naturefluide = QStringLiteral("Liquide");
    a.choixcalcul = QStringLiteral("debit");
    a.valdebit = 10000;
    a.debit = QStringLiteral("10000");
    a.unitedebit = QStringLiteral("Litre/H");
    a.indicateur_unitdebit = 0;
    a.densitegaz = 1;
    a.valtarage = 10;
    a.valsurpression = 10;
    a.kd = 0.65f;
    a.kd_iso_liquide = 0.7f;
    a.valdiscrupt = 1;
    a.kp = 0.6f;
    return a;
  }

  void attendre_echec(const char* cas, int bulles_attendues = 1) {
    EXPECT_EQ(etat_programme.code_retour, QStringLiteral("1")) << cas;
    EXPECT_EQ(double(article_courant.section_calculee), 0.0) << cas;
    EXPECT_EQ(bulles.size(), bulles_attendues) << cas;
  }

  test::Environnement env;
  QList<DemandeBulle> bulles;
};

TEST_F(Liquide, WorkedExamples) {
  struct Cas {
    const char* nom;
    const char* code;
    std::function<void(ArticleCourant&)> regler;
    double cm2;
    float in2;
  };
  const Cas cas[] = {
      // ΔP 11 bar: A = 10 000 / (5092.2 x 0.65 x √11) = 0.9109 -> 0.911 cm².
      {"10 000 l/h, code 2", "2", [](ArticleCourant&) {}, 0.911, 0.141f},
      {"30 000 l/h, code 2", "2", [](ArticleCourant& a) { a.valdebit = 30000; }, 2.73, 0.423f},
      // Kd 0.9 x 0.65: 1.0121 -> 1.01.
      {"ASME VIII", "3", [](ArticleCourant&) {}, 1.01, 0.157f},
      // Code 1 takes ΔP at 125 % of the set pressure with Kp of the overpressure: 0.6 at 10 %.
      {"code 1, 10 %", "1", [](ArticleCourant&) {}, 1.42, 0.22f},
      {"code 1, 25 %", "1", [](ArticleCourant& a) { a.valsurpression = 25; }, 0.855, 0.133f},
      // Volume basis multiplies by √G, mass basis divides by it.
      {"volume, G 0.8", "2", [](ArticleCourant& a) { a.densitegaz = 0.8f; }, 0.815, 0.126f},
      {"mass, G 0.8", "2",
       [](ArticleCourant& a) {
         a.densitegaz = 0.8f;
         a.indicateur_unitdebit = 1;
       },
       1.02, 0.158f},
      // Kc 0.9 enlarges the rounded area: 0.911 / 0.9 = 1.0122.
      {"rupture disc 0.9", "2", [](ArticleCourant& a) { a.valdiscrupt = 0.9f; }, 1.0122, 0.157f},
      // Kc 0 means no disc.
      {"rupture disc 0", "2", [](ArticleCourant& a) { a.valdiscrupt = 0; }, 0.911, 0.141f},
  };
  for (const Cas& c : cas) {
    test::remettre_etat_initial();
    ArticleCourant& a = liquide(c.code);
    c.regler(a);
    ASSERT_TRUE(calcul_section_liquide()) << c.nom;
    EXPECT_NEAR(double(a.section_calculee), c.cm2, 1e-9) << c.nom;
    EXPECT_FLOAT_EQ(a.section_calculee_sq, c.in2) << c.nom;
    EXPECT_FLOAT_EQ(a.s9, float(c.cm2)) << c.nom;
    EXPECT_FLOAT_EQ(a.s9_sq, c.in2) << c.nom;
  }
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(Liquide, OverpressureAndKp) {
  struct Cas {
    const char* code;
    float surpression;
    float p1, kp;
  };
  for (const Cas& c : {Cas{"1", 10, 1.25f, 0.6f}, Cas{"1", 15, 1.25f, 0.8f}, Cas{"1", 20, 1.25f, 0.9f},
                       Cas{"1", 25, 1.25f, 1.0f}, Cas{"2", 15, 1.15f, 1.0f}, Cas{"3", 25, 1.25f, 1.0f},
                       Cas{"4", 10, 1.1f, 1.0f}}) {
    test::remettre_etat_initial();
    ArticleCourant& a = liquide(c.code);
    a.valsurpression = c.surpression;
    a.kp = 0.123f;  // a factor left from another overpressure is not used
    ASSERT_TRUE(calcul_section_liquide()) << c.code << " " << c.surpression;
    EXPECT_FLOAT_EQ(a.p1, c.p1) << c.code << " " << c.surpression;
    EXPECT_FLOAT_EQ(a.kp, c.kp) << c.code << " " << c.surpression;
  }
  // Code 1 has no Kp for 12 %.
  test::remettre_etat_initial();
  liquide("1").valsurpression = 12;
  EXPECT_FALSE(calcul_section_liquide());
  attendre_echec("12 %");
  EXPECT_EQ(bulles[0].texte, chaine(470));
}

TEST_F(Liquide, IsoFormula) {
  // 10 000 l/h of G 0.8 becomes 8 000 kg/h; v = 1 / 800; A = 8000 / (1.61 x 0.7) x
  // √(0.00125 / 11) = 75.6702 mm² -> 0.7567 cm² (four decimals kept).
  ArticleCourant& a = liquide("4");
  a.densitegaz = 0.8f;
  a.kd = 0.65f;
  for (int fois = 0; fois < 2; ++fois) {
    ASSERT_TRUE(calcul_section_liquide());
    EXPECT_FLOAT_EQ(a.valdebit, 8000.0f) << "converted once";
    EXPECT_EQ(a.indicateur_unitdebit, 1);
    EXPECT_FLOAT_EQ(a.volumemassique, 0.00125f);
    EXPECT_FLOAT_EQ(a.kd_utilise, 0.7f);
    EXPECT_FLOAT_EQ(a.kd, 0.7f);
    EXPECT_DOUBLE_EQ(double(a.section_calculee), 0.7567);
    EXPECT_FLOAT_EQ(a.section_calculee_sq, 0.117f);
  }
  // Below 1 bar g the overpressure is 0.1 bar, even when the item still holds 10 %:
  // ΔP = 0.5 + 0.1; 1000 kg/h of water: 36.2243 mm² -> 0.3622 cm².
  test::remettre_etat_initial();
  ArticleCourant& b = liquide("4");
  b.valtarage = 0.5f;
  b.valdebit = 1000;
  ASSERT_TRUE(calcul_section_liquide());
  EXPECT_FLOAT_EQ(b.valsurpression, 0.1f);
  EXPECT_DOUBLE_EQ(double(b.section_calculee), 0.3622);
}

TEST_F(Liquide, NothingIsComputedForAnImposedOrifice) {
  ArticleCourant& a = liquide("2");
  a.choixcalcul = QStringLiteral("Orifice impose");
  a.section_calculee = 3.0;
  EXPECT_TRUE(calcul_section_liquide());
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 3.0);
}

TEST_F(Liquide, InputsThatCannotBeSizedAreRefused) {
  struct Cas {
    const char* nom;
    const char* code;
    std::function<void(ArticleCourant&)> regler;
  };
  const Cas cas[] = {
      {"back pressure above the set pressure", "2", [](ArticleCourant& a) { a.valcpression = 10.5f; }},
      {"no pressure difference", "2",
       [](ArticleCourant& a) {
         a.valsurpression = 0;
         a.valcpression = 10;
       }},
      {"coefficient 0", "2", [](ArticleCourant& a) { a.kd = 0; }},
      {"ISO coefficient 0", "4", [](ArticleCourant& a) { a.kd_iso_liquide = 0; }},
      {"manufacturer coefficient 0",
       "3",
       [](ArticleCourant& a) {
         a.api_526 = QStringLiteral("autre");
         a.kd_utilise = 0;
       }},
      {"density 0", "2", [](ArticleCourant& a) { a.densitegaz = 0; }},
      {"no flow", "2", [](ArticleCourant& a) { a.valdebit = 0; }},
      {"rupture disc above 1", "2", [](ArticleCourant& a) { a.valdiscrupt = 1.2f; }},
  };
  for (const Cas& c : cas) {
    bulles.clear();
    test::remettre_etat_initial();
    ArticleCourant& a = liquide(c.code);
    c.regler(a);
    a.section_calculee = 5.0;
    EXPECT_FALSE(calcul_section_liquide()) << c.nom;
    attendre_echec(c.nom);
    EXPECT_TRUE(std::isfinite(a.section_calculee_sq)) << c.nom;
  }
}

TEST_F(Liquide, ViscosityCorrection) {
  // A0 = 0.9109; orifice E (1.265 cm²); R = Int(10 000 x 31.32 / (100 x √1.265)) = 2784;
  // Kv of Re 10 000 = 0.9779; A = 0.9109 / 0.9779 = 0.9315 -> 0.93, still orifice E: done.
  ArticleCourant& a = liquide("2");
  a.valviscosite = 100;
  a.sectionbuse = 8.303f;
  a.sectionbuse_sq = 1.287f;
  a.symbolbuse = QStringLiteral("J");
  ASSERT_TRUE(calcul_section_liquide());
  EXPECT_FLOAT_EQ(a.kw, 0.9779f);
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 0.93);
  EXPECT_FLOAT_EQ(a.section_calculee_sq, 0.144f);
  // The orifice chosen by the selection is not the correction's business.
  EXPECT_FLOAT_EQ(a.sectionbuse, 8.303f);
  EXPECT_FLOAT_EQ(a.sectionbuse_sq, 1.287f);
  EXPECT_EQ(a.symbolbuse, QStringLiteral("J"));
  EXPECT_TRUE(bulles.isEmpty());

  // No viscosity: no correction, Kv untouched.
  test::remettre_etat_initial();
  ArticleCourant& b = liquide("2");
  b.kw = 0.5f;
  ASSERT_TRUE(calcul_section_liquide());
  EXPECT_FLOAT_EQ(b.kw, 0.5f);
  EXPECT_DOUBLE_EQ(double(b.section_calculee), 0.911);
}

TEST_F(Liquide, ViscosityCorrectionBeyondTheLargestOrifice) {
  // A0 = 455.4649 cm², larger than orifice T (167.7 cm²): the Reynolds number through T,
  // 120 927, lies beyond the table (Kv 1); the correction stops there and says so.
  ArticleCourant& a = liquide("2");
  a.valdebit = 5e6f;
  a.valviscosite = 100;
  ASSERT_TRUE(calcul_section_liquide());
  EXPECT_FLOAT_EQ(a.kw, 1.0f);
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 455.46);
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(bulles[0].texte, chaine(648));
}

TEST_F(Liquide, CapacityWithTheFlowGiven) {
  ArticleCourant& a = liquide("2");
  ASSERT_TRUE(calcul_section_liquide());
  a.sectionbuse = 1.265f;
  a.unitedebit = QStringLiteral("USGPM");
  // The typed flow scaled by the areas, in the typed unit: 10 000 / 0.911 x 1.265.
  ASSERT_TRUE(calcul_debit_maxi_liquide());
  EXPECT_FLOAT_EQ(a.debitmaxi, 13885.84f);

  a.section_calculee = 0.0;  // a click into a field clears the area
  a.debitmaxi = 7;
  EXPECT_FALSE(calcul_debit_maxi_liquide());
  EXPECT_EQ(etat_programme.code_retour, QStringLiteral("1"));
  EXPECT_FLOAT_EQ(a.debitmaxi, 7.0f);
}

TEST_F(Liquide, CapacityOfAnImposedOrifice) {
  struct Cas {
    const char* nom;
    const char* code;
    const char* unite;
    float densite;
    float viscosite;
    double capacite;
  };
  // API: 1.265 x 5092.2 x 0.65 x √11 = 13 886.91 l/h. ISO: 1.61 x 0.7 x 142.6 x
  // √(11 / 0.00125) = 15 075.95 kg/h for G 0.8 (18 844.9 l/h).
  const Cas cas[] = {
      {"API, Litre/H", "2", "Litre/H", 1, 0, 13886},
      {"API, M3/H keeps its decimals", "2", "M3/H", 1, 0, 13.886911},
      {"API, USGPM whole", "2", "USGPM", 1, 0, 61},
      {"API, UKGPM whole", "2", "UKGPM", 1, 0, 50},
      {"API, USGPD whole", "2", "USGPD", 1, 0, 88054},
      {"ISO, Kg/H", "4", "Kg/H", 0.8f, 0, 15075},
      {"ISO, Litre/H through the density", "4", "Litre/H", 0.8f, 0, 18844},
      {"ISO, M3/H through the density", "4", "M3/H", 0.8f, 0, 18.844941},
      // R = Int(18 844.9 x 0.8 x 31.32 / (50 x √1.426)) = 7908 -> Kv 0.9779 on the ISO
      // capacity: 15 075.95 x 0.9779 = 14 742.77 kg/h.
      {"ISO with a viscosity", "4", "Kg/H", 0.8f, 50, 14742},
  };
  for (const Cas& c : cas) {
    test::remettre_etat_initial();
    ArticleCourant& a = liquide(c.code);
    a.choixcalcul = QStringLiteral("Orifice impose");
    a.unitedebit = QString::fromLatin1(c.unite);
    a.indicateur_unitdebit = a.unitedebit == QLatin1String("Kg/H") ? 1 : 0;
    a.densitegaz = c.densite;
    a.valviscosite = c.viscosite;
    a.sectionbuse = 1.265f;
    a.s9 = std::string(c.code) == "4" ? 1.426f : 1.265f;
    a.symbolbuse = QStringLiteral("E");
    ASSERT_TRUE(calcul_debit_maxi_liquide()) << c.nom;
    EXPECT_NEAR(a.debitmaxi, c.capacite, 2e-5) << c.nom;
    EXPECT_EQ(a.symbolbuse, QStringLiteral("E")) << c.nom;
    EXPECT_FLOAT_EQ(a.sectionbuse, 1.265f) << c.nom;
  }
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(Liquide, ARuptureDiscLowersTheImposedOrificeCapacity) {
  // Kc 0.9 in front of orifice E (1.265 cm²). Flow given, 10 000 l/h: the area 0.911 / 0.9 =
  // 1.0122 cm², the capacity 10 000 / 1.0122 x 1.265 = 12 497.53 l/h. The same orifice
  // imposed must relieve no more: API 13 886.91 x 0.9 = 12 498.22 -> 12 498 l/h; ISO
  // 15 075.95 kg/h x 0.9 = 13 568.36 -> 13 568 kg/h.
  ArticleCourant& a = liquide("2");
  a.valdiscrupt = 0.9f;
  ASSERT_TRUE(calcul_section_liquide());
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 1.0122);
  a.sectionbuse = 1.265f;
  ASSERT_TRUE(calcul_debit_maxi_liquide());
  EXPECT_NEAR(a.debitmaxi, 12497.53, 0.01);

  struct Cas {
    const char* code;
    const char* unite;
    float densite;
    float kc;
    double capacite;
  };
  const Cas cas[] = {
      {"2", "Litre/H", 1, 0.9f, 12498},
      {"2", "Litre/H", 1, 0, 13886},  // no rupture disc
      {"4", "Kg/H", 0.8f, 0.9f, 13568},
  };
  for (const Cas& c : cas) {
    test::remettre_etat_initial();
    ArticleCourant& b = liquide(c.code);
    b.choixcalcul = QStringLiteral("Orifice impose");
    b.unitedebit = QString::fromLatin1(c.unite);
    b.indicateur_unitdebit = b.unitedebit == QLatin1String("Kg/H") ? 1 : 0;
    b.densitegaz = c.densite;
    b.valdiscrupt = c.kc;
    b.sectionbuse = 1.265f;
    b.s9 = std::string(c.code) == "4" ? 1.426f : 1.265f;
    ASSERT_TRUE(calcul_debit_maxi_liquide()) << c.code << " " << c.kc;
    EXPECT_FLOAT_EQ(b.debitmaxi, float(c.capacite)) << c.code << " " << c.kc;
  }

  // A factor above 1 is refused, not turned into a larger capacity.
  test::remettre_etat_initial();
  ArticleCourant& d = liquide("2");
  d.choixcalcul = QStringLiteral("Orifice impose");
  d.valdiscrupt = 1.2f;
  d.sectionbuse = 1.265f;
  d.debitmaxi = 0;
  EXPECT_FALSE(calcul_debit_maxi_liquide());
  EXPECT_EQ(etat_programme.code_retour, QStringLiteral("1"));
}

TEST(LiquideUnites, FlowViscosityTemperature) {
  struct Debit {
    int index;
    double x, lh;
    std::int16_t base;
  };
  for (const Debit& d : {Debit{0, 5, 5, 0}, Debit{1, 5, 5, 1}, Debit{2, 10, 10000, 0},
                         Debit{3, 1, 272.76, 0}, Debit{4, 1, 227.1, 0}, Debit{5, 24, 3.785, 0},
                         Debit{-1, 5, 5, 0}}) {
    const DebitLiquide r = debit_liquide(d.x, d.index);
    EXPECT_NEAR(r.valeur, d.lh, 1e-9) << d.index;
    EXPECT_EQ(r.indicateur_unitdebit, d.base) << d.index;
  }
  struct Viscosite {
    int index;
    double x, g, cp;
  };
  for (const Viscosite& v : {Viscosite{0, 12, 0.8, 12}, Viscosite{1, 10, 0.8, 8},
                             Viscosite{2, 2, 1, 14.64}, Viscosite{3, 50, 1, 100},
                             Viscosite{3, 0, 1, 0}}) {
    EXPECT_NEAR(viscosite_centipoise(v.x, v.index, v.g), v.cp, 1e-9) << v.index << " " << v.x;
  }

  test::remettre_etat_initial();
  ArticleCourant& a = article_courant;
  conversion_debit_liquide(QStringLiteral("2"), 2);
  EXPECT_FLOAT_EQ(a.valdebit, 2000.0f);
  EXPECT_EQ(a.indicateur_unitdebit, 0);
  EXPECT_EQ(a.unitedebit, QStringLiteral("M3/H"));
  EXPECT_EQ(a.debit, QStringLiteral("2"));
  conversion_debit_liquide(QStringLiteral("750"), 1);
  EXPECT_EQ(a.indicateur_unitdebit, 1);
  // The temperature conversion leaves the flow basis to the flow conversion, whatever the code.
  for (const char* code : {"2", "4"}) {
    a.api_520 = QString::fromLatin1(code);
    conversion_temperature_liquide(212, 1);
    EXPECT_EQ(a.indicateur_unitdebit, 1) << code;
    EXPECT_FLOAT_EQ(a.valtemp, 100.0f);
    EXPECT_FLOAT_EQ(a.valtempk, 373.15f);
  }
  a.viscosite = 0;
  a.densitegaz = 1;
  conversion_viscosite(3);
  EXPECT_EQ(a.valviscosite, 0.0f);
}

}  // namespace
}  // namespace orifex
