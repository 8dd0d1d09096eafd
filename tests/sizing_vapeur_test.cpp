// Steam sizing: the worked examples of the four codes, the Napier factor, the superheat
// correction and the ISO 4126-1 properties read from generated steam tables whose values are
// known, the subcritical correction below 1 bar g, the saturation lookups, and the refusals
// that keep a meaningless area from reaching the selection, returned with their messages while
// nothing is shown; the pure area and capacity formulas with worked examples.
#include <gtest/gtest.h>

#include <QFile>
#include <limits>

#include "common/services.h"
#include "common/chemins.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "common/messages.h"
#include "sizing/vapeur.h"
#include "sizing/vapeur_tables.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"
#include "tests/support/tables_vapeur_test.h"

namespace orifex {
namespace {

using test::iso;
using test::surchauffe;

void ecrire(const QString& nom, const QByteArray& contenu) {
  QFile f(RenvoiChemin(nom));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(contenu);
}

class Vapeur : public ::testing::Test {
 protected:
  PorteeServices portee_;  // this test's balloons and windows
  void SetUp() override {
    test::remettre_etat_initial();
    vider_cache_tables_vapeur();
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.append(d);
      return false;
    });
  }
  void TearDown() override { definir_afficheur_bulle({}); }

  // 1000 kg/h of saturated steam at 10 bar g, 10 %, Kd 0.975, atmospheric discharge.
  static ArticleCourant& saturee(const char* code) {
    ArticleCourant& a = article_courant;
    a.api_520 = QString::fromLatin1(code);
    a.api_526 = QStringLiteral("95");
    a.fluide = QStringLiteral("Vapeur");
    a.naturefluide = vapeur_saturee;
    a.valtarage = 10;
    a.valsurpression = 10;
    a.valdebit = 1000;
    a.kd = 0.975f;
    a.cp_cv = 1.3f;
    a.correction_cpression = 1;
    return a;
  }

  // The sizing of the record; the balloons it might show are recorded in `bulles`.
  static CompteRendu calculer() { return calcul_section_vapeur(article_courant, etat_programme); }
  static Saturation saturation() { return temperature_saturation_code(article_courant, etat_programme); }

  // A refusal: one message returned, none shown, no area, and the item marked as modified.
  void attendre_echec(const CompteRendu& r, const char* cas) {
    EXPECT_FALSE(r.ok) << cas;
    EXPECT_EQ(double(article_courant.section_calculee), 0.0) << cas;
    EXPECT_EQ(article_courant.section_calculee_sq, 0.0f) << cas;
    EXPECT_EQ(r.messages.size(), 1) << cas;
    EXPECT_TRUE(bulles.isEmpty()) << cas;
    EXPECT_EQ(etat_programme.indicateur_modif, 1) << cas;
  }

  test::Environnement env;
  QList<DemandeBulle> bulles;
};

TEST_F(Vapeur, SaturatedWorkedExamples) {
  struct Cas {
    const char* code;
    float kd_utilise;
    double cm2;
    float in2;
  };
  const Cas cas[] = {
      {"1", 0.975f, 1.63, 0.253f},
      {"2", 0.975f, 1.63, 0.253f},
      {"3", 0.8775f, 1.81, 0.281f},
  };
  for (const Cas& c : cas) {
    test::remettre_etat_initial();
    ArticleCourant& a = saturee(c.code);
    a.k1 = 1.3f;  // an ISO exponent left by an earlier calculation is no Ksh
    ASSERT_TRUE(calculer().ok) << c.code;
    EXPECT_FLOAT_EQ(a.plouvert, 12.0f);
    EXPECT_FLOAT_EQ(a.kd_utilise, c.kd_utilise) << c.code;
    EXPECT_FLOAT_EQ(a.k1, 1.0f);
    EXPECT_FLOAT_EQ(a.k6, 1.0f);
    EXPECT_DOUBLE_EQ(double(a.section_calculee), c.cm2) << c.code;
    EXPECT_FLOAT_EQ(a.section_calculee_sq, c.in2) << c.code;
    EXPECT_FLOAT_EQ(a.s9, float(c.cm2));
    EXPECT_FLOAT_EQ(a.s9_sq, c.in2);
  }
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(Vapeur, AreaKeepsThreeDecimalsUpTo099) {
  // A = W / 614.25 (0.525 x 12 x 0.975) / 100.
  struct Cas {
    float debit;
    double cm2;
  };
  for (const Cas& c : {Cas{608.1075f, 0.99}, Cas{608.599f, 0.99}, Cas{604.67f, 0.984},
                       Cas{614.25f, 1.0}}) {
    ArticleCourant& a = saturee("1");
    a.valdebit = c.debit;
    ASSERT_TRUE(calculer().ok);
    EXPECT_DOUBLE_EQ(double(a.section_calculee), c.cm2) << c.debit;
  }
}

TEST_F(Vapeur, NapierFactor) {
  struct Cas {
    float tarage, surpression, kn;
  };
  for (const Cas& c : {Cas{150, 10, 1.063f}, Cas{100, 3, 1.0f}, Cas{100, 10, 1.002f},
                       Cas{99.99f, 10, 1.0f}, Cas{200, 21, 1.296f}}) {
    const auto kn = facteur_napier(c.tarage, c.surpression);
    ASSERT_TRUE(kn) << c.tarage;
    EXPECT_FLOAT_EQ(*kn, c.kn) << c.tarage << " bar g " << c.surpression << " %";
  }
  // Beyond the pole of the expression (4629 psia) there is no factor.
  EXPECT_FALSE(facteur_napier(300, 10));

  // 100 000 kg/h at 150 bar g, code "1": P1 166 bar a, A = 100 000 / (0.525 x 166 x 0.975 x
  // 1.063) / 100 = 11.07 cm².
  ArticleCourant& a = saturee("1");
  a.valtarage = 150;
  a.valdebit = 100000;
  ASSERT_TRUE(calculer().ok);
  EXPECT_FLOAT_EQ(a.k6, 1.063f);
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 11.07);
  EXPECT_FLOAT_EQ(a.section_calculee_sq, 1.716f);
}

TEST_F(Vapeur, SuperheatFactorFromTheTable) {
  ecrire(QStringLiteral("datacs.val"), surchauffe());
  struct Cas {
    float temp, k1;
  };
  for (const Cas& c : {Cas{405, 0.751f}, Cas{400, 0.731f}, Cas{150, 0.501f}, Cas{300, 0.631f}}) {
    ArticleCourant& a = saturee("1");
    a.naturefluide = vapeur_surchauffee;
    a.valtemp = c.temp;
    ASSERT_TRUE(calculer().ok) << c.temp;
    EXPECT_FLOAT_EQ(a.k1, c.k1) << c.temp;
  }
  // 300 °C: A = 1000 / (0.525 x 12 x 0.975 x 0.631) / 100 = 2.580 -> 2.58 cm², 0.4 in².
  EXPECT_DOUBLE_EQ(double(article_courant.section_calculee), 2.58);
  EXPECT_FLOAT_EQ(article_courant.section_calculee_sq, 0.4f);

  // "Vapeur" (the flashed part of superheated water) takes no superheat correction.
  ArticleCourant& a = saturee("2");
  a.naturefluide = QStringLiteral("Vapeur");
  a.valtemp = 300;
  a.k1 = 0.631f;
  ASSERT_TRUE(calculer().ok);
  EXPECT_FLOAT_EQ(a.k1, 1.0f);
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 1.63);
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(Vapeur, SuperheatOutsideTheTableIsAFailedCheck) {
  struct Cas {
    const char* nom;
    float tarage, temp;
    bool fichier;
  };
  for (const Cas& c : {Cas{"above 640 °C", 10, 650, true}, Cas{"above the last pressure", 200.5f, 300, true},
                       Cas{"no datacs.val", 10, 300, false}}) {
    QFile::remove(RenvoiChemin(QStringLiteral("datacs.val")));
    if (c.fichier) ecrire(QStringLiteral("datacs.val"), surchauffe());
    bulles.clear();
    test::remettre_etat_initial();
    ArticleCourant& a = saturee("1");
    a.naturefluide = vapeur_surchauffee;
    a.valtarage = c.tarage;
    a.valtemp = c.temp;
    a.k1 = 1;  // a k1 left as it was would give the saturated area
    a.section_calculee = 5.0;
    attendre_echec(calculer(), c.nom);
  }
}

// API Standard 520 Part I, 7th edition (2000), Table 9, the superheat correction factor Ksh
// by set pressure (psig) and relieving temperature (°F) as printed; 0 where it prints a dash
// (saturated steam at that set pressure).
constexpr int kDegresF[10] = {300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200};
struct LigneKsh {
  int psig;
  double ksh[10];
};
const LigneKsh kKshApi520[] = {
    {15, {1.00, 0.98, 0.93, 0.88, 0.84, 0.80, 0.77, 0.74, 0.72, 0.70}},
    {20, {1.00, 0.98, 0.93, 0.88, 0.84, 0.80, 0.77, 0.74, 0.72, 0.70}},
    {40, {1.00, 0.99, 0.93, 0.88, 0.84, 0.81, 0.77, 0.74, 0.72, 0.70}},
    {60, {0, 0.99, 0.93, 0.88, 0.84, 0.81, 0.77, 0.75, 0.72, 0.70}},
    {80, {0, 0.99, 0.93, 0.88, 0.84, 0.81, 0.77, 0.75, 0.72, 0.70}},
    {100, {0, 0.99, 0.94, 0.89, 0.84, 0.81, 0.77, 0.75, 0.72, 0.70}},
    {120, {0, 0.99, 0.94, 0.89, 0.84, 0.81, 0.78, 0.75, 0.72, 0.70}},
    {140, {0, 0.99, 0.94, 0.89, 0.85, 0.81, 0.78, 0.75, 0.72, 0.70}},
    {160, {0, 0.99, 0.94, 0.89, 0.85, 0.81, 0.78, 0.75, 0.72, 0.70}},
    {180, {0, 0.99, 0.94, 0.89, 0.85, 0.81, 0.78, 0.75, 0.72, 0.70}},
    {200, {0, 0.99, 0.95, 0.89, 0.85, 0.81, 0.78, 0.75, 0.72, 0.70}},
    {220, {0, 0.99, 0.95, 0.89, 0.85, 0.81, 0.78, 0.75, 0.72, 0.70}},
    {240, {0, 0, 0.95, 0.90, 0.85, 0.81, 0.78, 0.75, 0.72, 0.70}},
    {260, {0, 0, 0.95, 0.90, 0.85, 0.81, 0.78, 0.75, 0.72, 0.70}},
    {280, {0, 0, 0.96, 0.90, 0.85, 0.81, 0.78, 0.75, 0.72, 0.70}},
    {300, {0, 0, 0.96, 0.90, 0.85, 0.81, 0.78, 0.75, 0.72, 0.70}},
    {350, {0, 0, 0.96, 0.90, 0.86, 0.82, 0.78, 0.75, 0.72, 0.70}},
    {400, {0, 0, 0.96, 0.91, 0.86, 0.82, 0.78, 0.75, 0.72, 0.70}},
    {500, {0, 0, 0.96, 0.92, 0.86, 0.82, 0.78, 0.75, 0.73, 0.70}},
    {600, {0, 0, 0.97, 0.92, 0.87, 0.82, 0.79, 0.75, 0.73, 0.70}},
    {800, {0, 0, 0, 0.95, 0.88, 0.83, 0.79, 0.76, 0.73, 0.70}},
    {1000, {0, 0, 0, 0.96, 0.89, 0.84, 0.78, 0.76, 0.73, 0.71}},
    {1250, {0, 0, 0, 0.97, 0.91, 0.85, 0.80, 0.77, 0.74, 0.71}},
    {1500, {0, 0, 0, 1.00, 0.93, 0.86, 0.81, 0.77, 0.74, 0.71}},
    {1750, {0, 0, 0, 0, 0.94, 0.86, 0.81, 0.77, 0.73, 0.70}},
    {2000, {0, 0, 0, 0, 0.95, 0.86, 0.80, 0.76, 0.72, 0.69}},
    {2500, {0, 0, 0, 0, 0.95, 0.85, 0.78, 0.73, 0.69, 0.66}},
    {3000, {0, 0, 0, 0, 1.00, 0.82, 0.74, 0.69, 0.65, 0.62}},
};

// The shipped datacs.val, read by the sizing itself, gives API 520's factor at every grid
// point of its table within the table's rounding (0.005); the grid points beyond the file
// (1200 °F is 649 °C, 3000 psig 207 bar g) are refused, not sized with a wrong factor.
TEST_F(Vapeur, ShippedSuperheatTableGivesApi520sFactorAtEveryGridPoint) {
  QFile::remove(RenvoiChemin(QStringLiteral("datacs.val")));
  ASSERT_TRUE(QFile::copy(QStringLiteral(ORIFEX_SOURCE_DIR "/resources/data/datacs.val"),
                          RenvoiChemin(QStringLiteral("datacs.val"))));
  int lus = 0, refuses = 0;
  for (const LigneKsh& l : kKshApi520) {
    for (int j = 0; j < 10; ++j) {
      if (l.ksh[j] == 0) continue;
      SCOPED_TRACE(testing::Message() << l.psig << " psig, " << kDegresF[j] << " °F");
      test::remettre_etat_initial();
      ArticleCourant& a = saturee("1");
      a.naturefluide = vapeur_surchauffee;
      a.valtarage = static_cast<float>(l.psig * 0.0689476);
      a.valtemp = static_cast<float>((kDegresF[j] - 32) / 1.8);
      a.k1 = 0;
      bulles.clear();
      const CompteRendu r = calculer();
      if (a.valtarage > 200 || a.valtemp > 640) {
        attendre_echec(r, "beyond the table");
        ++refuses;
        continue;
      }
      ASSERT_TRUE(r.ok);
      EXPECT_NEAR(a.k1, l.ksh[j], 0.005 + 1e-6);
      ++lus;
    }
  }
  EXPECT_EQ(lus, 194);
  EXPECT_EQ(refuses, 33);

  // 10 000 kg/h at 1000 psig (68.95 bar g) and 900 °F (482.2 °C), 10 %, Kd 0.975: Ksh 0.78,
  // P1 = 68.9476 x 1.1 + 1 = 76.842 bar a, A = 10000 / (0.525 x 76.842 x 0.975 x 0.78) / 100
  // = 3.259 -> 3.26 cm², 0.505 in² (the factor 0.798 read before gave 3.19 cm²).
  test::remettre_etat_initial();
  ArticleCourant& a = saturee("1");
  a.naturefluide = vapeur_surchauffee;
  a.valtarage = 68.9476f;
  a.valtemp = 482.2f;
  a.valdebit = 10000;
  ASSERT_TRUE(calculer().ok);
  EXPECT_FLOAT_EQ(a.k1, 0.78f);
  EXPECT_FLOAT_EQ(a.plouvert, 76.842f);
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 3.26);
  EXPECT_FLOAT_EQ(a.section_calculee_sq, 0.505f);
}

TEST_F(Vapeur, IsoWorkedExamples) {
  ecrire(QStringLiteral("datacs_iso.val"), iso(250));
  struct Cas {
    const char* nom;
    const QString nature;
    float tarage, temp, debit;
    float viso, k1, ciso;
    double cm2;
    float in2;
  };
  const Cas cas[] = {
      // P1 12 bar a: block 1 of the 12 bar a row; A = 1000 / (0.2883 x 0.975 x 2.6024 x
      // √(12 / 0.786)) / 100 = 3.499 -> 3.5 cm².
      {"saturated, 10 bar g", vapeur_saturee, 10, 500, 1000, 0.786f, 1.301f, 2.6024f, 3.5, 0.543f},
      // P1 6.5 bar a halfway between the 6 and 7 bar a rows.
      {"saturated, 5 bar g", vapeur_saturee, 5, 0, 1000, 0.797f, 1.301f, 2.6013f, 4.79, 0.742f},
      // 245 °C halfway between the 240 °C and 250 °C blocks: volume (0.936 + 0.946) / 2.
      {"superheated, 245 °C", vapeur_surchauffee, 10, 245, 1000, 0.941f, 1.3165f, 2.6024f, 3.83, 0.594f},
      // The flashed part of superheated water takes the superheated path.
      {"Vapeur, 245 °C", QStringLiteral("Vapeur"), 10, 245, 1000, 0.941f, 1.3165f, 2.6024f, 3.83, 0.594f},
      // 150 bar g: the ISO formula has no Napier factor. A = 10 000 / (0.2883 x 0.975 x 2.6332
      // x √(166 / 0.478)) / 100 = 7.25 cm².
      {"saturated, 150 bar g", vapeur_saturee, 150, 0, 10000, 0.478f, 1.301f, 2.6332f, 7.25, 1.124f},
  };
  for (const Cas& c : cas) {
    test::remettre_etat_initial();
    ArticleCourant& a = saturee("4");
    a.naturefluide = c.nature;
    a.valtarage = c.tarage;
    a.valtemp = c.temp;
    a.valdebit = c.debit;
    ASSERT_TRUE(calculer().ok) << c.nom;
    EXPECT_FLOAT_EQ(a.viso, c.viso) << c.nom;
    EXPECT_FLOAT_EQ(a.k1, c.k1) << c.nom;
    EXPECT_FLOAT_EQ(a.ciso, c.ciso) << c.nom;
    EXPECT_FLOAT_EQ(a.k6, 1.0f) << c.nom;
    EXPECT_FLOAT_EQ(a.kd_utilise, 0.975f) << c.nom;
    EXPECT_DOUBLE_EQ(double(a.section_calculee), c.cm2) << c.nom;
    EXPECT_FLOAT_EQ(a.section_calculee_sq, c.in2) << c.nom;
  }
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(Vapeur, IsoNearTheCriticalPointSizesWithANotice) {
  // From 5 % below the critical pressure of water (0.95 x 220.64 = 209.6 bar a) the ISO nozzle
  // formula is at the edge of its validity: a notice, and the sizing goes on. 10 000 kg/h of
  // saturated steam on the table of known values (v 0.81 - 0.002 P1, C 2.6 + 0.0002 P1):
  //  180 bar g, P1 199 bar a: A = 10 000 / (0.2883 x 0.975 x 2.6398 x √(199 / 0.412)) / 100
  //                           = 6.13 cm², no notice;
  //  190 bar g, P1 210 bar a: C 2.642, v 0.39: 5.8028 -> 5.80 cm², the notice.
  ecrire(QStringLiteral("datacs_iso.val"), iso(250));
  struct Cas {
    float tarage;
    double cm2;
    bool notice;
  };
  for (const Cas& c : {Cas{180, 6.13, false}, Cas{190, 5.80, true}}) {
    for (const char* mode : {"debit", "Orifice impose"}) {
      test::remettre_etat_initial();
      ArticleCourant& a = saturee("4");
      a.choixcalcul = QLatin1String(mode);
      a.valtarage = c.tarage;
      a.valdebit = 10000;
      const CompteRendu r = calculer();
      ASSERT_TRUE(r.ok) << c.tarage << mode;
      const bool avec_debit = QLatin1String(mode) == QLatin1String("debit");
      EXPECT_DOUBLE_EQ(double(a.section_calculee), avec_debit ? c.cm2 : 0.0) << c.tarage;
      ASSERT_EQ(r.messages.size(), c.notice ? 1 : 0) << c.tarage << mode;
      if (c.notice) {
        EXPECT_EQ(r.messages[0].son, 14);
        EXPECT_TRUE(r.messages[0].texte_affiche().contains(QStringLiteral("220,64 bar abs")));
      }
    }
  }
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(Vapeur, IsoAboveTheCriticalPressureOnlyWhereWaterIsGasLike) {
  // 200 bar g: P1 = 200 x 1.1 + 1 = 221 bar a, above the critical pressure. There is no
  // saturated steam there, and at or below the line's reference (pseudo-critical)
  // temperature, 321 °C on the table of known values (100 + P), water is too dense for the
  // perfect-gas nozzle formula, whose flux would be far too high: both are refused. At 330 °C
  // (block 25): v = 1.05 - 0.002 x 221 = 0.6080, C = 2.6 + 0.0002 x 221 = 2.6442,
  // A = 10 000 / (0.2883 x 0.975 x 2.6442 x √(221 / 0.6080)) / 100 = 7.06 cm², with the
  // notice.
  ecrire(QStringLiteral("datacs_iso.val"), iso(250));
  {
    ArticleCourant& a = saturee("4");
    a.valtarage = 200;
    a.valdebit = 10000;
    const CompteRendu r = calculer();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(double(a.section_calculee), 0.0);
  }
  for (float t : {300.0f, 321.0f}) {
    test::remettre_etat_initial();
    ArticleCourant& a = saturee("4");
    a.naturefluide = vapeur_surchauffee;
    a.valtarage = 200;
    a.valtemp = t;
    a.valdebit = 10000;
    const CompteRendu r = calculer();
    EXPECT_FALSE(r.ok) << t;
    EXPECT_EQ(double(a.section_calculee), 0.0) << t;
  }
  test::remettre_etat_initial();
  ArticleCourant& a = saturee("4");
  a.naturefluide = vapeur_surchauffee;
  a.valtarage = 200;
  a.valtemp = 330;
  a.valdebit = 10000;
  const CompteRendu r = calculer();
  ASSERT_TRUE(r.ok);
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 7.06);
  ASSERT_EQ(r.messages.size(), 1);
  EXPECT_EQ(r.messages[0].son, 14);
}

TEST_F(Vapeur, NapierFactorDoesNotApplyToIso) {
  // ISO 4126-1 takes the real specific volume: Kn does not apply. The record keeps 1 in k6 (a
  // neutral factor, as the quotation row stores a number) and says that it does not apply.
  ecrire(QStringLiteral("datacs_iso.val"), iso(250));
  ArticleCourant& a = saturee("4");
  a.valtarage = 150;
  a.k6 = 1.063f;  // an API 520 Napier factor left by an earlier calculation
  ASSERT_TRUE(calculer().ok);
  EXPECT_FLOAT_EQ(a.k6, 1.0f);
  EXPECT_TRUE(kn_sans_objet(a));
  a.api_520 = QStringLiteral("1");
  ASSERT_TRUE(calculer().ok);
  EXPECT_FLOAT_EQ(a.k6, 1.063f);
  EXPECT_FALSE(kn_sans_objet(a));
}

TEST_F(Vapeur, IsoOutsideTheTableIsAFailedCheck) {
  struct Cas {
    const char* nom;
    int lignes;  // 0: no file
    QString nature;
    float tarage, temp;
  };
  const Cas cas[] = {
      {"superheated at 90 °C", 250, vapeur_surchauffee, 10, 90},
      {"superheated above 680 °C", 250, vapeur_surchauffee, 10, 681},
      {"relieving pressure above the last row", 250, vapeur_saturee, 228, 0},
      {"no datacs_iso.val", 0, vapeur_saturee, 10, 0},
  };
  for (const Cas& c : cas) {
    QFile::remove(RenvoiChemin(QStringLiteral("datacs_iso.val")));
    if (c.lignes) ecrire(QStringLiteral("datacs_iso.val"), iso(c.lignes));
    bulles.clear();
    test::remettre_etat_initial();
    ArticleCourant& a = saturee("4");
    a.naturefluide = c.nature;
    a.valtarage = c.tarage;
    a.valtemp = c.temp;
    a.section_calculee = 5.0;
    attendre_echec(calculer(), c.nom);
  }
}

TEST_F(Vapeur, IsoBelowOneBarKeepsItsTenthOfABar) {
  ecrire(QStringLiteral("datacs_iso.val"), iso(250));
  ArticleCourant& a = saturee("4");
  a.valtarage = 0.5f;
  a.valdebit = 200;
  // The saturation lookup sets the ISO overpressure: 0.1 bar below 1 bar g, not 10 %.
  EXPECT_EQ(temperature_saturation_iso(a, etat_programme).issue, ResultatSaturation::Trouvee);
  EXPECT_FLOAT_EQ(a.valsurpression, 0.1f);
  a.valsurpression = 10;  // even a stale 10 % is not taken for bar
  const CompteRendu r = calculer();
  ASSERT_TRUE(r.ok);
  EXPECT_FLOAT_EQ(a.valsurpression, 0.1f);
  // Properties at 1.501 bar a; relieving 1.6 bar a; r = 1.013 / 1.6 = 0.6331 above the
  // critical ratio 0.5455 of k 1.301: subcritical, Kb = 735 F2 √(1 - r) / 346.98 = 0.98.
  EXPECT_FLOAT_EQ(a.plouvert, 1.6f);
  EXPECT_FLOAT_EQ(a.kb, 63.31f);
  EXPECT_FLOAT_EQ(a.cp_cv, 1.301f);
  EXPECT_FLOAT_EQ(a.correction_cpression, 0.98f);
  EXPECT_FLOAT_EQ(a.viso, 0.807f);
  EXPECT_FLOAT_EQ(a.ciso, 2.6003f);
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 1.98);
  ASSERT_EQ(r.messages.size(), 1);
  EXPECT_EQ(r.messages[0].titre_affiche(), chaine(540));
  EXPECT_EQ(r.messages[0].texte_affiche(), chaine(558));
  EXPECT_EQ(r.messages[0].son, 14);
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(Vapeur, SubcriticalBelowOneBarForTheApiCodes) {
  // 0.5 bar g + 10 %: P1 1.55 bar a, q = 1 / 1.55 with k 1.3: Kb = 0.97 (truncated);
  // A = 100 / (0.525 x 1.55 x 0.975 x 0.97) / 100 = 1.30 cm².
  ArticleCourant& a = saturee("1");
  a.valtarage = 0.5f;
  a.valdebit = 100;
  ASSERT_TRUE(calculer().ok);
  EXPECT_FLOAT_EQ(a.plouvert, 1.55f);
  EXPECT_FLOAT_EQ(a.kb, 65.35f);
  EXPECT_FLOAT_EQ(a.correction_cpression, 0.97f);
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 1.3);
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(Vapeur, InputsThatCannotBeSizedAreRefused) {
  struct Cas {
    const char* nom;
    std::function<void(ArticleCourant&)> regler;
  };
  const Cas cas[] = {
      {"no flow", [](ArticleCourant& a) { a.valdebit = 0; }},
      {"back pressure above the set pressure", [](ArticleCourant& a) { a.valcpression = 10.5f; }},
      {"coefficient 0 from the table", [](ArticleCourant& a) { a.kd = 0; }},
      {"manufacturer coefficient 0",
       [](ArticleCourant& a) {
         a.api_526 = QStringLiteral("autre");
         a.kd_utilise = 0;
       }},
      {"set pressure above 200 bar g", [](ArticleCourant& a) { a.valtarage = 201; }},
      {"set pressure below 0.1 bar g", [](ArticleCourant& a) { a.valtarage = 0.05f; }},
  };
  for (const Cas& c : cas) {
    bulles.clear();
    test::remettre_etat_initial();
    ArticleCourant& a = saturee("3");
    c.regler(a);
    a.section_calculee = 5.0;
    attendre_echec(calculer(), c.nom);
  }
  // ISO 4126-1 allows 219 bar g but no more.
  bulles.clear();
  test::remettre_etat_initial();
  saturee("4").valtarage = 219.5f;
  const CompteRendu r = calculer();
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.messages.size(), 1);
  EXPECT_EQ(r.messages[0].texte_affiche(), chaine(169));
}

TEST_F(Vapeur, ManufacturerCoefficientIsUsedAsTyped) {
  ArticleCourant& a = saturee("3");
  a.api_526 = QStringLiteral("autre");
  a.kd_utilise = 0.8775f;  // typed 0.975, already x 0.9 for ASME VIII
  a.kd = 0.5f;
  ASSERT_TRUE(calculer().ok);
  EXPECT_FLOAT_EQ(a.kd_utilise, 0.8775f);
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 1.81);
}

TEST_F(Vapeur, SaturationTemperatureForTheApiCodes) {
  // 10 bar g: key 10 x 1.0197 + 0.98 = 11.177 -> 11; the fixture's row 11 holds 183.21 °C.
  ArticleCourant& a = saturee("1");
  const Saturation trouvee = saturation();
  EXPECT_EQ(trouvee.issue, ResultatSaturation::Trouvee);
  EXPECT_FLOAT_EQ(a.valtemp, 183.0f);
  EXPECT_FLOAT_EQ(a.temp_saturation, 183.0f);
  EXPECT_EQ(a.temp, QStringLiteral("183"));
  EXPECT_TRUE(trouvee.compte_rendu.messages.isEmpty());

  // Beyond the table's last key the steam becomes superheated and the user types the
  // temperature: a notice, the lookup is not refused.
  a.valtarage = 250;
  const Saturation hors = temperature_saturation(a, etat_programme);
  EXPECT_EQ(hors.issue, ResultatSaturation::HorsTable);
  EXPECT_EQ(a.naturefluide, vapeur_surchauffee);
  EXPECT_EQ(etat_programme.indicateur_modif, 1);
  EXPECT_TRUE(hors.compte_rendu.ok);
  ASSERT_EQ(hors.compte_rendu.messages.size(), 1);
  EXPECT_EQ(hors.compte_rendu.messages[0].texte_affiche(), chaine(779));
  EXPECT_EQ(hors.compte_rendu.messages[0].son, 14);
  EXPECT_EQ(temperature_saturation(a, etat_programme).issue, ResultatSaturation::SansObjet);
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(Vapeur, SaturationTemperatureForIso) {
  ecrire(QStringLiteral("datacs_iso.val"), iso(250));
  struct Cas {
    float tarage;
    float valtemp;
    float saturation;
    float surpression;
  };
  // 4.5 bar g: 5.5 bar a between the 5 and 6 bar a rows (105 and 106 °C): 105.5 °C.
  // 1 bar g: the 2 bar a row without interpolation.
  for (const Cas& c : {Cas{4.5f, 105.5f, 105.0f, 10.0f}, Cas{1.0f, 102.0f, 102.0f, 10.0f},
                       Cas{0.5f, 102.0f, 102.0f, 0.1f}}) {
    ArticleCourant& a = saturee("4");
    a.valtarage = c.tarage;
    a.valsurpression = 3;
    EXPECT_EQ(saturation().issue, ResultatSaturation::Trouvee) << c.tarage;
    EXPECT_FLOAT_EQ(a.valtemp, c.valtemp) << c.tarage;
    EXPECT_FLOAT_EQ(a.temp_saturation, c.saturation) << c.tarage;
    EXPECT_FLOAT_EQ(a.valsurpression, c.surpression) << c.tarage;
  }
  ArticleCourant& a = saturee("4");
  a.valtarage = 250;
  EXPECT_EQ(temperature_saturation_iso(a, etat_programme).issue, ResultatSaturation::HorsTable);
  EXPECT_EQ(a.naturefluide, vapeur_surchauffee);

  QFile::remove(RenvoiChemin(QStringLiteral("datacs_iso.val")));
  vider_cache_tables_vapeur();
  bulles.clear();
  saturee("4");
  const Saturation echec = temperature_saturation_iso(article_courant, etat_programme);
  EXPECT_EQ(echec.issue, ResultatSaturation::Echec);
  EXPECT_FALSE(echec.compte_rendu.ok);
  EXPECT_EQ(echec.compte_rendu.messages.size(), 1);
  EXPECT_TRUE(bulles.isEmpty());
}

TEST(SectionVapeur, WorkedExamplesAndTheirCapacity) {
  // Codes "1" to "3": A = W / (0.525 P1 Kd Ksh Kn Kb) / 100; code "4":
  // A = W / (0.2883 Kd C Kn Kb √(P1 / v)) / 100.
  auto api = [](double debit, double p1, double ksh, double kn, double kb) {
    DonneesVapeur d;
    d.code = QStringLiteral("1");
    d.kd = 0.975;
    d.p1 = p1;
    d.ksh = ksh;
    d.kn = kn;
    d.kb = kb;
    d.debit = debit;
    return d;
  };
  DonneesVapeur iso = api(1000, 12, 1, 1, 1);
  iso.code = QStringLiteral("4");
  iso.c = 2.6024;
  iso.v = 0.786;
  iso.ksh = 0.5;  // no superheat factor in the ISO formula
  struct Cas {
    const char* nom;
    DonneesVapeur d;
    double cm2;
  };
  const Cas cas[] = {
      // 0.525 × 12 × 0.975 = 6.1425: 1000 / 6.1425 / 100 = 1.62800.
      {"saturated, 10 bar g", api(1000, 12, 1, 1, 1), 1.62800},
      // 6.1425 × 0.631 = 3.87592: 1000 / 3.87592 / 100 = 2.58003.
      {"superheated, Ksh 0.631", api(1000, 12, 0.631, 1, 1), 2.58003},
      // 0.525 × 166 × 0.975 × 1.063 = 90.3244: 100 000 / 90.3244 / 100 = 11.0712.
      {"Napier, 150 bar g", api(100000, 166, 1, 1.063, 1), 11.0712},
      // 0.525 × 1.55 × 0.975 × 0.97 = 0.769604: 100 / 0.769604 / 100 = 1.29937.
      {"subcritical, Kb 0.97", api(100, 1.55, 1, 1, 0.97), 1.29937},
      // 0.2883 × 0.975 × 2.6024 = 0.731515; √(12 / 0.786) = 3.90732; 1000 / 2.85827 / 100
      // = 3.49862.
      {"ISO 4126-1", iso, 3.49862},
  };
  for (const Cas& c : cas) {
    const double s = section_vapeur(c.d);
    EXPECT_NEAR(s, c.cm2, 5e-6) << c.nom;
    // The area passes the flow it was sized for.
    EXPECT_NEAR(debit_vapeur(c.d, s), c.d.debit, 1e-9 * c.d.debit) << c.nom;
  }
  // The rounded areas pass a little more: 1.63 cm² × 100 × 6.1425 = 1001.23 kg/h, and
  // 3.5 cm² × 100 × 0.731515 × 3.90732 = 1000.39 kg/h.
  EXPECT_NEAR(debit_vapeur(api(0, 12, 1, 1, 1), 1.63), 1001.2275, 1e-9);
  EXPECT_NEAR(debit_vapeur(iso, 3.5), 1000.39, 0.005);
  // No coefficient: no area rather than an infinite one.
  DonneesVapeur sans_kd = api(1000, 12, 1, 1, 1);
  sans_kd.kd = 0;
  EXPECT_EQ(section_vapeur(sans_kd), 0.0);
}

TEST(SectionVapeur, NonFiniteInputsGiveNeitherAreaNorFlow) {
  // Each input of each formula in turn infinite, minus infinite or NaN: no area and no flow
  // (an infinite P1 or v would otherwise give an area of 0 or a flow of 0 as if they were
  // results), and defaut_donnees names it.
  const double non_finis[] = {std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
  struct Membre {
    const char* nom;
    double DonneesVapeur::*membre;
    const char* codes;  // the codes whose formula reads it
  };
  const Membre membres[] = {{"Kd", &DonneesVapeur::kd, "14"}, {"P1", &DonneesVapeur::p1, "14"},
                            {"Kb", &DonneesVapeur::kb, "14"}, {"Kn", &DonneesVapeur::kn, "14"},
                            {"Ksh", &DonneesVapeur::ksh, "1"}, {"C", &DonneesVapeur::c, "4"},
                            {"v", &DonneesVapeur::v, "4"},     {"W", &DonneesVapeur::debit, "14"}};
  for (const Membre& m : membres) {
    for (const char* code = m.codes; *code; ++code) {
      for (const double x : non_finis) {
        DonneesVapeur d;
        d.code = QString(QLatin1Char(*code));
        d.kd = 0.975;
        d.p1 = 12;
        d.c = 2.6257;
        d.v = 0.1633;
        d.debit = 1000;
        d.*m.membre = x;
        EXPECT_NE(defaut_donnees(d), DefautVapeur::Aucun) << m.nom << " " << *code << " " << x;
        EXPECT_EQ(section_vapeur(d), 0.0) << m.nom << " " << *code << " " << x;
        // The capacity does not read the flow.
        if (m.membre != &DonneesVapeur::debit) {
          EXPECT_EQ(debit_vapeur(d, 1.63), 0.0) << m.nom << " " << *code << " " << x;
        }
      }
    }
  }
  DonneesVapeur d;
  d.code = QStringLiteral("1");
  d.kd = 0.975;
  d.p1 = 12;
  for (const double x : non_finis) EXPECT_EQ(debit_vapeur(d, x), 0.0) << x;
}

TEST_F(Vapeur, DamagedTableFileIsRefusedWithItsLine) {
  // A copy of the shipped file with one field damaged: a value that no field holds in plain
  // digits (1e308, which a rounding turned into infinity), or one beyond the doubles (1e999,
  // which the number rule reads as 0). The sizing is refused and says which file and which
  // line (for a value looked up, the two lines that bracket the pressure); before, 1e308 gave
  // an ISO area of 0 cm² without a word.
  struct Cas {
    const char* nom;
    const char* fichier;
    const char* code;
    QString nature;
    float temp;
    int ligne;
    int colonne;
    QByteArray champ;
  };
  const Cas cas[] = {
      // 10 bar g + 10 % relieves at 12 bar a: line 12, block 1 (saturated), its volume.
      {"ISO volume 1e308", "datacs_iso.val", "4", vapeur_saturee, 0, 12, 15, " 1e308"},
      {"ISO exponent 1e999", "datacs_iso.val", "4", vapeur_saturee, 0, 12, 22, " 1e999"},
      // 250 °C: block 17 of line 12, its coefficient C.
      {"ISO C 1e308, superheated", "datacs_iso.val", "4", vapeur_surchauffee, 250, 12,
       15 + 21 * 16 + 14, " 1e308"},
      // 10 bar g, 300 °C: the 170-400 °C line of 10 bar g (line 19), column 300 °C (14th).
      {"Ksh 1e308", "datacs.val", "1", vapeur_surchauffee, 300, 19, 8 + 7 * 13, " 1e308"},
  };
  for (const Cas& c : cas) {
    const QString nom = QLatin1String(c.fichier);
    QFile::remove(RenvoiChemin(nom));
    QFile source(QStringLiteral(ORIFEX_SOURCE_DIR "/resources/data/") + nom);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QList<QByteArray> lignes = source.readAll().split('\n');
    lignes[c.ligne - 1].replace(c.colonne - 1, c.champ.size(), c.champ);
    ecrire(nom, lignes.join('\n'));
    vider_cache_tables_vapeur();
    bulles.clear();
    test::remettre_etat_initial();
    ArticleCourant& a = saturee(c.code);
    a.naturefluide = c.nature;
    a.valtemp = c.temp;
    a.section_calculee = 5.0;
    const CompteRendu r = calculer();
    attendre_echec(r, c.nom);
    ASSERT_FALSE(r.messages.isEmpty());
    const QString texte = r.messages[0].texte_affiche();
    EXPECT_TRUE(texte.contains(QStringLiteral("%1, ligne").arg(nom)) &&
                texte.contains(QString::number(c.ligne)))
        << c.nom << ": " << texte.toStdString();
  }
}

TEST(VapeurUnites, FlowAndTemperature) {
  EXPECT_DOUBLE_EQ(debit_vapeur_kg_h(1, 0), 1.0);
  EXPECT_DOUBLE_EQ(debit_vapeur_kg_h(1, 1), 0.4536);
  EXPECT_DOUBLE_EQ(debit_vapeur_kg_h(1, 2), 3600.0);
  EXPECT_DOUBLE_EQ(debit_vapeur_kg_h(1, 3), 1000.0);
  EXPECT_DOUBLE_EQ(debit_vapeur_kg_h(7, -1), 7.0);
  EXPECT_EQ(unites_debit_vapeur().value(3), QStringLiteral("Tonnes/H"));
  EXPECT_DOUBLE_EQ(temperature_vapeur_celsius(180.12345, 0), 180.123);
  EXPECT_DOUBLE_EQ(temperature_vapeur_celsius(212, 1), 100.0);
  EXPECT_NEAR(temperature_vapeur_celsius(473.15, 2), 200.0, 1e-9);
}

}  // namespace
}  // namespace orifex
