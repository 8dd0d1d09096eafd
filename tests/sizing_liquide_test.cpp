// Liquid sizing: the worked examples of the API 520 / ASME and ISO 4126-1 formulas, the
// overpressure and Kp rules, the rupture disc, the viscosity correction by Reynolds number on
// the fixture's orifice and viscosity tables, the rated capacity of a chosen or imposed
// orifice in every flow unit, the unit conversions, and the refusals that keep a square root
// of a negative pressure difference or a division by a zero area out of the results, returned
// with their messages while nothing is shown; the pure area and capacity formulas with worked
// examples.
#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <functional>
#include <string>

#include "common/services.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "common/messages.h"
#include "sizing/capacite.h"
#include "sizing/capacite_liquide.h"
#include "sizing/gaz.h"
#include "sizing/liquide.h"
#include "sizing/selection.h"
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

  // The sizing and the capacity of the record; the balloons they might show are recorded in
  // `bulles`.
  static CompteRendu calculer() { return calcul_section_liquide(article_courant, etat_programme); }
  static CapaciteLiquide capacite() {
    return calcul_debit_maxi_liquide(article_courant, etat_programme);
  }

  // A refusal: one message returned, none shown, no area, and the item marked as modified.
  void attendre_echec(const CompteRendu& r, const char* cas) {
    EXPECT_FALSE(r.ok) << cas;
    EXPECT_EQ(double(article_courant.section_calculee), 0.0) << cas;
    EXPECT_EQ(r.messages.size(), 1) << cas;
    EXPECT_TRUE(bulles.isEmpty()) << cas;
    EXPECT_EQ(etat_programme.indicateur_modif, 1) << cas;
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
    ASSERT_TRUE(calculer().ok) << c.nom;
    EXPECT_NEAR(double(a.section_calculee), c.cm2, 1e-9) << c.nom;
    EXPECT_FLOAT_EQ(a.section_calculee_sq, c.in2) << c.nom;
    EXPECT_FLOAT_EQ(a.s9, float(c.cm2)) << c.nom;
    EXPECT_FLOAT_EQ(a.s9_sq, c.in2) << c.nom;
  }
  EXPECT_TRUE(bulles.isEmpty());
}

// A tiny required area (20.5 l/h of diesel oil, G 0.84, set 12.5 bar g, code 2): A = 20.5 /
// (5092.2 x 0.65) x √(0.84 / 13.75) = 0.0015309 cm², kept to its two significant digits
// (0.0015, never the 0.002 of three decimals, nor 0), 0.00023 in²; the selection then proposes
// the smallest orifice. With a viscosity the corrected area, rounded to 2 decimals, gave 0 and
// no valve: it keeps its digits too.
TEST_F(Liquide, ATinyAreaKeepsItsDigitsAndTakesTheSmallestOrifice) {
  const SourceSelection source;
  const auto orifices = source.orifices();
  ASSERT_TRUE(orifices && !orifices->isEmpty());
  for (const float viscosite : {0.0f, 5.0f}) {
    test::remettre_etat_initial();
    ArticleCourant& a = liquide("2");
    a.valdebit = 20.5f;
    a.debit = QStringLiteral("20.5");
    a.densitegaz = 0.84f;
    a.valtarage = 12.5f;
    a.valviscosite = viscosite;
    ASSERT_TRUE(calculer().ok) << viscosite;
    const double aire = a.section_calculee;
    if (viscosite == 0) {
      EXPECT_DOUBLE_EQ(aire, 0.0015);
      EXPECT_FLOAT_EQ(a.section_calculee_sq, 0.00023f);
    } else {
      // Corrected by its Kv, to two significant digits.
      EXPECT_NEAR(aire, 0.0015309 / double(a.kw), 0.05 * aire) << a.kw;
      EXPECT_GT(a.section_calculee_sq, 0.0f);
    }
    EXPECT_FALSE(section_requise_absente(a)) << viscosite;
    const std::optional<LigneOrifice> o = choisir_orifice(*orifices, a);
    ASSERT_TRUE(o) << viscosite;
    EXPECT_EQ(o->symbole, orifices->first().symbole) << viscosite;
    // Its capacity through that orifice is a number, not a division by a zero area.
    a.sectionbuse = o->section;
    ASSERT_TRUE(capacite().calculee) << viscosite;
    EXPECT_GT(a.debitmaxi, a.valdebit) << viscosite;
  }
}

// The rounding that keeps two significant digits of a tiny value and leaves the others to
// their decimals.
TEST(ArrondiSignificatif, DeuxChiffresAuMoins) {
  const struct {
    double x;
    int decimales;
    double attendu;
  } cas[] = {{0.0015309, 3, 0.0015}, {0.0026, 3, 0.0026}, {0.00261, 2, 0.0026},
             {0.5123, 3, 0.512},     {0.05123, 3, 0.051}, {1.2345, 2, 1.23},
             {0.000012345, 3, 0.000012}, {0, 3, 0}};
  for (const auto& c : cas) EXPECT_DOUBLE_EQ(arrondi_significatif(c.x, c.decimales), c.attendu) << c.x;
  // The item holds 4 decimals: a positive area below them is held as the smallest it holds.
  EXPECT_DOUBLE_EQ(section_tenue(0.00002), 0.0001);
  EXPECT_DOUBLE_EQ(section_tenue(0.00264), 0.0026);
  EXPECT_DOUBLE_EQ(section_tenue(0), 0);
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
    ASSERT_TRUE(calculer().ok) << c.code << " " << c.surpression;
    EXPECT_FLOAT_EQ(a.p1, c.p1) << c.code << " " << c.surpression;
    EXPECT_FLOAT_EQ(a.kp, c.kp) << c.code << " " << c.surpression;
  }
  // Code 1 has no Kp for 12 %.
  test::remettre_etat_initial();
  liquide("1").valsurpression = 12;
  const CompteRendu r = calculer();
  attendre_echec(r, "12 %");
  EXPECT_EQ(r.messages.value(0).texte_affiche(), chaine(470));
}

TEST_F(Liquide, IsoFormula) {
  // 10 000 l/h of G 0.8 becomes 8 000 kg/h; v = 1 / 800; A = 8000 / (1.61 x 0.7) x
  // √(0.00125 / 11) = 75.6702 mm² -> 0.7567 cm² (four decimals kept).
  ArticleCourant& a = liquide("4");
  a.densitegaz = 0.8f;
  a.kd = 0.65f;
  for (int fois = 0; fois < 2; ++fois) {
    ASSERT_TRUE(calculer().ok);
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
  ASSERT_TRUE(calculer().ok);
  EXPECT_FLOAT_EQ(b.valsurpression, 0.1f);
  EXPECT_DOUBLE_EQ(double(b.section_calculee), 0.3622);
}

TEST_F(Liquide, NothingIsComputedForAnImposedOrifice) {
  ArticleCourant& a = liquide("2");
  a.choixcalcul = QStringLiteral("Orifice impose");
  a.section_calculee = 3.0;
  EXPECT_TRUE(calculer().ok);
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
      // An infinite density passed the check of a positive one and gave an area of 0 cm².
      {"infinite density", "2",
       [](ArticleCourant& a) { a.densitegaz = std::numeric_limits<float>::infinity(); }},
      {"infinite flow", "2",
       [](ArticleCourant& a) { a.valdebit = std::numeric_limits<float>::infinity(); }},
      {"no flow", "2", [](ArticleCourant& a) { a.valdebit = 0; }},
      {"rupture disc above 1", "2", [](ArticleCourant& a) { a.valdiscrupt = 1.2f; }},
  };
  for (const Cas& c : cas) {
    bulles.clear();
    test::remettre_etat_initial();
    ArticleCourant& a = liquide(c.code);
    c.regler(a);
    a.section_calculee = 5.0;
    attendre_echec(calculer(), c.nom);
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
  ASSERT_TRUE(calculer().ok);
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
  ASSERT_TRUE(calculer().ok);
  EXPECT_FLOAT_EQ(b.kw, 0.5f);
  EXPECT_DOUBLE_EQ(double(b.section_calculee), 0.911);
}

TEST_F(Liquide, ViscosityCorrectionBeyondTheLargestOrifice) {
  // A0 = 455.4649 cm², larger than orifice T (167.7 cm²): the Reynolds number through T,
  // 120 927, lies beyond the table (Kv 1); the correction stops there and says so.
  ArticleCourant& a = liquide("2");
  a.valdebit = 5e6f;
  a.valviscosite = 100;
  const CompteRendu r = calculer();
  ASSERT_TRUE(r.ok);
  EXPECT_FLOAT_EQ(a.kw, 1.0f);
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 455.46);
  // A warning that lets the area stand.
  ASSERT_EQ(r.messages.size(), 1);
  EXPECT_EQ(r.messages[0].texte_affiche(), chaine(648));
  EXPECT_EQ(r.messages[0].son, 13);
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(Liquide, CapacityWithTheFlowGiven) {
  ArticleCourant& a = liquide("2");
  ASSERT_TRUE(calculer().ok);
  a.sectionbuse = 1.265f;
  // What the formula that sized the item passes through the orifice, 1.265 x 5092.2 x 0.65 x
  // √11 = 13 886.91 l/h, whole in the typed unit: not the typed flow scaled by the rounded
  // area (10 000 / 0.911 x 1.265 = 13 885.84, which a rounding down would have overstated).
  ASSERT_TRUE(capacite().calculee);
  EXPECT_FLOAT_EQ(a.debitmaxi, 13886.0f);
  a.unitedebit = QStringLiteral("USGPM");
  ASSERT_TRUE(capacite().calculee);
  EXPECT_FLOAT_EQ(a.debitmaxi, 61.0f);  // 13 886.91 / 3.785 / 60 = 61.15

  a.section_calculee = 0.0;  // a click into a field clears the area
  a.debitmaxi = 7;
  const CapaciteLiquide refusee = capacite();
  EXPECT_FALSE(refusee.calculee);
  EXPECT_FALSE(refusee.compte_rendu.ok);
  EXPECT_FLOAT_EQ(a.debitmaxi, 7.0f);
  EXPECT_TRUE(bulles.isEmpty());
  // The form the selection calls shows the refusal and says no capacity was found.
  EXPECT_FALSE(debit_maxi_liquide(article_courant, etat_programme));
  EXPECT_EQ(bulles.size(), 1);
}

// A steam item sized before leaves its noise and force in the record; a liquid's capacity
// works out neither, so none of them may stay.
TEST_F(Liquide, NoNoiseOrForceLeftFromASteamItem) {
  ArticleCourant& a = liquide("2");
  a.bruit1 = 139;
  a.bruit30 = 109;
  a.force = 69;
  ASSERT_TRUE(calculer().ok);
  a.sectionbuse = 1.265f;
  ASSERT_TRUE(capacite().calculee);
  EXPECT_EQ(a.bruit1, 0.0f);
  EXPECT_EQ(a.bruit30, 0.0f);
  EXPECT_EQ(a.force, 0.0f);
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
    ASSERT_TRUE(capacite().calculee) << c.nom;
    EXPECT_NEAR(a.debitmaxi, c.capacite, 2e-5) << c.nom;
    EXPECT_EQ(a.symbolbuse, QStringLiteral("E")) << c.nom;
    EXPECT_FLOAT_EQ(a.sectionbuse, 1.265f) << c.nom;
  }
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(Liquide, ARuptureDiscLowersTheImposedOrificeCapacity) {
  // Kc 0.9 in front of orifice E (1.265 cm²). Flow given, 10 000 l/h: the area 0.911 / 0.9 =
  // 1.0122 cm², the capacity that of the valve times Kc, 13 886.91 x 0.9 = 12 498.22 ->
  // 12 498 l/h, as when the same orifice is imposed; ISO 15 075.95 kg/h x 0.9 = 13 568.36 ->
  // 13 568 kg/h.
  ArticleCourant& a = liquide("2");
  a.valdiscrupt = 0.9f;
  ASSERT_TRUE(calculer().ok);
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 1.0122);
  a.sectionbuse = 1.265f;
  ASSERT_TRUE(capacite().calculee);
  EXPECT_FLOAT_EQ(a.debitmaxi, 12498.0f);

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
    ASSERT_TRUE(capacite().calculee) << c.code << " " << c.kc;
    EXPECT_FLOAT_EQ(b.debitmaxi, float(c.capacite)) << c.code << " " << c.kc;
  }

  // A factor above 1 is refused, not turned into a larger capacity.
  test::remettre_etat_initial();
  ArticleCourant& d = liquide("2");
  d.choixcalcul = QStringLiteral("Orifice impose");
  d.valdiscrupt = 1.2f;
  d.sectionbuse = 1.265f;
  d.debitmaxi = 0;
  const CapaciteLiquide refusee = capacite();
  EXPECT_FALSE(refusee.calculee);
  EXPECT_FALSE(refusee.compte_rendu.ok);
}

TEST(SectionLiquide, WorkedExamplesAndTheirCapacity) {
  // Codes "1" to "3": A = Q √G / (5092.2 Kd Kp Kw √ΔP) for l/h, W / (5092.2 Kd Kp Kw √G √ΔP)
  // for kg/h; code "4": A = W / (1.61 Kd) √(v / ΔP) mm².
  auto api = [](double kd, double kp, double kw, double dp, double g, bool masse) {
    DonneesLiquide d;
    d.code = QStringLiteral("2");
    d.kd = kd;
    d.kp = kp;
    d.kw = kw;
    d.dp = dp;
    d.g = g;
    d.masse = masse;
    d.debit = 10000;
    return d;
  };
  DonneesLiquide iso;
  iso.code = QStringLiteral("4");
  iso.kd = 0.7;
  iso.kp = 0.5;  // neither Kp nor Kw enter the ISO formula
  iso.kw = 0.5;
  iso.dp = 11;
  iso.v = 0.00125;
  iso.debit = 8000;
  struct Cas {
    const char* nom;
    DonneesLiquide d;
    double cm2;
    double precision;  // relative, on the flow through the area
  };
  const Cas cas[] = {
      // 5092.2 x 0.65 = 3309.93; x √11 (3.316625) = 10 977.80; 10 000 / 10 977.80 = 0.910930.
      {"10 000 l/h, G 1", api(0.65, 1, 1, 11, 1, false), 0.910930, 1e-12},
      // x √0.8 (0.894427): 0.814760.
      {"10 000 l/h, G 0.8", api(0.65, 1, 1, 11, 0.8, false), 0.814760, 1e-12},
      // ÷ √0.8: 1.018450.
      {"10 000 kg/h, G 0.8", api(0.65, 1, 1, 11, 0.8, true), 1.018450, 1e-12},
      // Code 1 at 10 %: Kp 0.6, ΔP 1.25 x 10 = 12.5: 3309.93 x 0.6 x 3.535534 = 7021.41;
      // 1.424213.
      {"Kp 0.6, ΔP 12.5", api(0.65, 0.6, 1, 12.5, 1, false), 1.424213, 1e-12},
      // ASME Kd 0.585 with a bellows Kw 0.87: 5092.2 x 0.585 x 0.87 x 3.316625 = 8595.68;
      // 1.163384.
      {"Kd 0.585, Kw 0.87", api(0.585, 1, 0.87, 11, 1, false), 1.163384, 1e-12},
      // 8000 / (1.61 x 0.7) = 7098.49; x √(0.00125 / 11) (0.0106600) = 75.6702 mm², held to
      // 1e-4 mm²: 0.756702 cm².
      {"ISO 4126-1, 8000 kg/h", iso, 0.756702, 2e-6},
  };
  for (const Cas& c : cas) {
    const double s = section_liquide(c.d);
    EXPECT_NEAR(s, c.cm2, 5e-7) << c.nom;
    // The area passes the flow it was sized for.
    EXPECT_NEAR(debit_liquide(c.d, s), c.d.debit, c.precision * c.d.debit) << c.nom;
  }
  // Orifice E, 1.265 cm²: 1.265 x 10 977.80 = 13 886.91 l/h; ISO through 1.426 cm²:
  // 1.61 x 0.7 x 142.6 x √8800 (93.8083) = 15 075.95 kg/h.
  EXPECT_NEAR(debit_liquide(api(0.65, 1, 1, 11, 1, false), 1.265), 13886.91, 0.005);
  EXPECT_NEAR(debit_liquide(iso, 1.426), 15075.95, 0.005);
  // No coefficient: no area rather than an infinite one.
  EXPECT_EQ(section_liquide(api(0, 1, 1, 11, 1, false)), 0.0);
}

TEST(SectionLiquide, NonFiniteInputsGiveNeitherAreaNorFlow) {
  // Each input the code's formula reads, in turn infinite, minus infinite or NaN: no area and
  // no flow (an infinite ΔP or G gave an area of 0 as if it were a result).
  const double non_finis[] = {std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
  struct Membre {
    const char* nom;
    double DonneesLiquide::*membre;
    const char* codes;
  };
  const Membre membres[] = {{"Kd", &DonneesLiquide::kd, "24"}, {"Kp", &DonneesLiquide::kp, "2"},
                            {"Kw", &DonneesLiquide::kw, "2"},  {"dP", &DonneesLiquide::dp, "24"},
                            {"G", &DonneesLiquide::g, "2"},    {"v", &DonneesLiquide::v, "4"},
                            {"Q", &DonneesLiquide::debit, "24"}};
  for (const Membre& m : membres) {
    for (const char* code = m.codes; *code; ++code) {
      for (const bool masse : {false, true}) {
        for (const double x : non_finis) {
          DonneesLiquide d;
          d.code = QString(QLatin1Char(*code));
          d.kd = 0.65;
          d.dp = 11;
          d.v = 0.001;
          d.debit = 10000;
          d.masse = masse;
          d.*m.membre = x;
          EXPECT_FALSE(donnees_liquide_valides(d)) << m.nom << " " << *code << " " << x;
          EXPECT_EQ(section_liquide(d), 0.0) << m.nom << " " << *code << " " << x;
          // The capacity does not read the flow.
          if (m.membre != &DonneesLiquide::debit) {
            EXPECT_EQ(debit_liquide(d, 1.265), 0.0) << m.nom << " " << *code << " " << x;
          }
        }
      }
    }
  }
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
  conversion_debit_liquide(a, QStringLiteral("2"), 2);
  EXPECT_FLOAT_EQ(a.valdebit, 2000.0f);
  EXPECT_EQ(a.indicateur_unitdebit, 0);
  EXPECT_EQ(a.unitedebit, QStringLiteral("M3/H"));
  EXPECT_EQ(a.debit, QStringLiteral("2"));
  conversion_debit_liquide(a, QStringLiteral("750"), 1);
  EXPECT_EQ(a.indicateur_unitdebit, 1);
  // The temperature conversion leaves the flow basis to the flow conversion, whatever the code.
  for (const char* code : {"2", "4"}) {
    a.api_520 = QString::fromLatin1(code);
    conversion_temperature_liquide(a, 212, 1);
    EXPECT_EQ(a.indicateur_unitdebit, 1) << code;
    EXPECT_FLOAT_EQ(a.valtemp, 100.0f);
    EXPECT_FLOAT_EQ(a.valtempk, 373.15f);
  }
  a.viscosite = 0;
  a.densitegaz = 1;
  conversion_viscosite(a, 3);
  EXPECT_EQ(a.valviscosite, 0.0f);
}

}  // namespace
}  // namespace orifex
