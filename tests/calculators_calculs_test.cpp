// The calculations of the two calculators without their windows: the set-pressure units, the
// fire case of a gas-filled vessel (with a cross-check against API 521's own formula) and the
// boiler water flow, with their refusals.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "calculators/debiteau.h"
#include "calculators/feu.h"
#include "calculators/langue_calculateur.h"
#include "calculators/unites_tarage.h"
#include "common/chaines.h"
#include "common/tables_reference.h"
#include "tests/support/outils_test.h"

namespace orifex {
namespace {

TEST(UnitesTarage, FifteenUnitsInTheirOrderToBarGauge) {
  struct Cas {
    int index;
    const char* libelle;
    const char* tape;
    double bar_g;
  };
  const Cas cas[] = {
      {0, "Bar (G)", "5", 5},
      {1, "Psig", "14.504", 1},
      {2, "Kg/cm2 (G)", "1.0197", 1},
      {3, "Dan/cm2 (G)", "5", 5},
      {4, "MPa (G)", "1", 10},
      {5, "kPa (G)", "100", 1},
      {6, "Bar abs", "1.013", 0},
      {7, "Kg/cm2 abs", "2", (2 - 1.013) / 1.0197},  // 0.968, not 2/1.0197 − 1.013
      {8, "Psia", "29.2", 1.0005},
      {9, "Atü", "5", 5},
      {10, "Ata", "1.013", 0},
      {11, "mm CE", "10197", 1},
      {12, "mm Hg", "760", 760 / 750.06},  // 1.0133: taken as a gauge pressure
      {13, "kPa abs", "101.3", 0},
      {14, "Millibar (G)", "1000", 1},
  };
  const QStringList libelles = libelles_tarage();
  ASSERT_EQ(libelles.size(), 15);
  for (const Cas& c : cas) {
    EXPECT_EQ(libelles[c.index], QString::fromUtf8(c.libelle));
    EXPECT_NEAR(tarage_bar_g(c.index, QString::fromLatin1(c.tape)), c.bar_g, 2e-6) << c.libelle;
  }
  EXPECT_EQ(libelles[9].at(2).unicode(), 252);  // ü
  EXPECT_NEAR(tarage_bar_g(8, QStringLiteral("14.7")), 0, 1e-6);
}

TEST(UnitesTarage, NoChoiceEmptyAndMalformedTexts) {
  EXPECT_FLOAT_EQ(tarage_bar_g(-1, QStringLiteral("7")), 7.0f);     // nothing chosen: bar g
  // Read whole: no number counts 0 (below the minimum set pressure), never its leading 1.2.
  EXPECT_FLOAT_EQ(tarage_bar_g(0, QStringLiteral("1.2.3")), 0.0f);
  EXPECT_FLOAT_EQ(tarage_bar_g(0, QStringLiteral("1 000")), 1000.0f);
  EXPECT_FLOAT_EQ(tarage_bar_g(0, QString()), 0.0f);
  EXPECT_FLOAT_EQ(tarage_bar_g(6, QString()), -1.013f);
  EXPECT_FLOAT_EQ(tarage_bar_g(10, QString()), -1.013f);
  EXPECT_FLOAT_EQ(tarage_bar_g(13, QString()), -1.013f);
  EXPECT_LT(tarage_bar_g(8, QString()), 0.0f);
  // Beyond single precision: an infinity, which every range check refuses.
  EXPECT_TRUE(std::isinf(tarage_bar_g(0, QStringLiteral("1e300"))));
  EXPECT_EQ(feu::controle_donneetarage(0, QStringLiteral("1e300")).verdict, feu::Verdict::Maxi);
  EXPECT_EQ(debiteau::verifie_tarage(0, QStringLiteral("1e300")).verdict, debiteau::Verdict::Maxi);
}

QList<LigneSectapi> sectapi_api526() {
  const char* lignes[][3] = {
      {"D", "0.710", "0.110"}, {"E", "1.265", "0.196"}, {"F", "1.981", "0.307"},
      {"G", "3.245", "0.503"}, {"H", "5.065", "0.785"}, {"J", "8.303", "1.287"},
      {"K", "11.86", "1.838"}, {"L", "18.41", "2.853"}, {"M", "23.23", "3.600"},
      {"N", "28.00", "4.340"}, {"P", "41.16", "6.380"}, {"Q", "71.29", "11.05"},
      {"R", "103.2", "16.00"}, {"T", "167.7", "26.00"}};
  QList<LigneSectapi> r;
  for (const auto& l : lignes) {
    r.append({QString::fromLatin1(l[0]), std::atof(l[1]), std::atof(l[2]), {}, {}});
  }
  return r;
}

TEST(FeuGaz, WorkedExampleTenSquareMetresAtTenBar) {
  const feu::Tarage t = feu::controle_donneetarage(0, QStringLiteral("10"));
  ASSERT_EQ(t.verdict, feu::Verdict::Accepte);
  const feu::Surface s = feu::controle_donneesurface(0, QStringLiteral("10"));
  const feu::Section r = feu::calcul_section(0.045f, t.pdo, s.a_prime, sectapi_api526());
  EXPECT_FLOAT_EQ(r.p1, 12.013f);
  // 0.045 × 18.2 × 10 / √12.013 = 2.3630, + 0.06 = 2.4230 → 2.42 cm²; 2.42 / 6.45161 = 0.3751.
  EXPECT_FLOAT_EQ(r.a_cm2, 2.42f);
  EXPECT_FLOAT_EQ(r.a_in2, 0.375f);
  EXPECT_EQ(r.echec, feu::Echec::Aucun);
  ASSERT_TRUE(r.orifice);
  EXPECT_EQ(r.orifice->lettre, QStringLiteral("G"));  // the first area of at least 0.375 in²
  EXPECT_FLOAT_EQ(r.orifice->section_cm2, 3.245f);
  EXPECT_FLOAT_EQ(r.orifice->section_in2, 0.503f);
  // The orifice passes the area asked for.
  EXPECT_GE(r.orifice->section_in2, r.a_in2);
}

TEST(FeuGaz, AgreesWithApi521InItsOwnUnits) {
  // API 521: A = F'·A'/√P1, A in in², A' in ft², P1 in psia.
  const double a_prime_ft2 = 10 / (0.3048 * 0.3048);
  const double p1_psia = 12.013 / 0.0689475729;
  const double a_api521_cm2 = 0.045 * a_prime_ft2 / std::sqrt(p1_psia) * 6.4516;
  EXPECT_NEAR(a_api521_cm2, 2.3675, 0.0005);
  // The metric formula of the calculator, before the 0.06 cm² it adds, within 0.2 %.
  const double a_metrique = 0.045 * 18.2 * 10 / std::sqrt(12.013);
  EXPECT_NEAR(a_metrique / a_api521_cm2, 1.0, 0.002);
  // With the 0.06 cm², both sides pick the same orifice.
  const feu::Section r = feu::calcul_section(0.045f, 10.0f, 10.0f, sectapi_api526());
  const auto api521 =
      feu::cherche_buse(sectapi_api526(), static_cast<float>((a_api521_cm2 + 0.06) / 6.45161));
  ASSERT_TRUE(r.orifice && api521);
  EXPECT_EQ(r.orifice->lettre, api521->lettre);
}

TEST(FeuGaz, SetPressureRoundedThenCheckedAgainstBothEnds) {
  struct Cas {
    int index;
    const char* tape;
    float pdo;
    feu::Verdict verdict;
  };
  const Cas cas[] = {
      {0, "441.004", 441.0f, feu::Verdict::Accepte},
      {0, "441.01", 441.01f, feu::Verdict::Maxi},
      {0, "0.1", 0.1f, feu::Verdict::Accepte},
      {0, "0.094", 0.09f, feu::Verdict::Mini},
      {1, "6397", 441.05f, feu::Verdict::Maxi},  // psig
      {6, "", -1.0f, feu::Verdict::Mini},        // empty, bar abs: −1.013 truncated toward 0
      {0, "", 0.0f, feu::Verdict::Mini},
  };
  for (const Cas& c : cas) {
    const feu::Tarage t = feu::controle_donneetarage(c.index, QString::fromLatin1(c.tape));
    EXPECT_FLOAT_EQ(t.pdo, c.pdo) << c.tape;
    EXPECT_EQ(t.verdict, c.verdict) << c.tape;
  }
}

TEST(FeuGaz, WettedAreaFromTheBoxOrFromTheVessel) {
  feu::Surface s = feu::controle_donneesurface(1, QStringLiteral("100"));
  EXPECT_FLOAT_EQ(s.a_prime, 9.290304f);
  EXPECT_EQ(s.unite, 2);
  s = feu::controle_donneesurface(-1, QStringLiteral("12.3456789"));
  EXPECT_FLOAT_EQ(s.a_prime, 12.345679f);  // 6 decimals
  EXPECT_EQ(s.unite, 1);

  EXPECT_FLOAT_EQ(feu::dimension(QStringLiteral("2.345")), 2.35f);
  // D = 2 m, L = 5 m: 2·π·1² + π·2·5 = 37.6991 m².
  const float a = feu::calcul_surface(2.0f, 5.0f);
  EXPECT_FLOAT_EQ(a, 37.6991f);
  EXPECT_EQ(feu::texte_surface(a), QStringLiteral("37.6991"));
  EXPECT_FLOAT_EQ(feu::controle_donneesurface(0, feu::texte_surface(a)).a_prime, 37.6991f);
}

TEST(FeuGaz, OrificeEdgesAndFailures) {
  // F' = 0: only the added 0.06 cm² remains, the smallest orifice.
  feu::Section r = feu::calcul_section(0.0f, 10.0f, 10.0f, sectapi_api526());
  EXPECT_FLOAT_EQ(r.a_cm2, 0.06f);
  EXPECT_FLOAT_EQ(r.a_in2, 0.009f);
  ASSERT_TRUE(r.orifice);
  EXPECT_EQ(r.orifice->lettre, QStringLiteral("D"));

  // An area equal to a row's takes that row.
  QList<LigneSectapi> egal{
      {QStringLiteral("W"), 2, 0.374, {}, {}},
      {QStringLiteral("X"), 2.42, 0.375, {}, {}},
      {QStringLiteral("Y"), 3, 0.5, {}, {}}};
  r = feu::calcul_section(0.045f, 10.0f, 10.0f, egal);
  ASSERT_TRUE(r.orifice);
  EXPECT_EQ(r.orifice->lettre, QStringLiteral("X"));

  // Beyond the largest orifice: the area stays, no orifice.
  r = feu::calcul_section(1.0f, 10.0f, 100000.0f, sectapi_api526());
  EXPECT_EQ(r.echec, feu::Echec::AucunOrifice);
  EXPECT_FALSE(r.orifice);
  EXPECT_GT(r.a_in2, 26.0f);

  // No table, or an empty one.
  EXPECT_EQ(feu::calcul_section(0.045f, 10.0f, 10.0f, std::nullopt).echec,
            feu::Echec::TableIllisible);
  EXPECT_EQ(feu::calcul_section(0.045f, 10.0f, 10.0f, QList<LigneSectapi>{}).echec,
            feu::Echec::TableIllisible);
  EXPECT_FLOAT_EQ(feu::calcul_section(0.045f, 10.0f, 10.0f, std::nullopt).a_cm2, 2.42f);

  // Numbers beyond single precision.
  EXPECT_TRUE(feu::controle_donneesurface(0, QStringLiteral("1") + QString(40, QLatin1Char('0')))
                  .depassement);
  EXPECT_EQ(feu::calcul_section(99999.0f, 0.1f, 3e38f, sectapi_api526()).echec,
            feu::Echec::Depassement);

  // Below zero the formula gives no area: -0.045 would give A = -2.03 cm² and orifice D.
  r = feu::calcul_section(-0.045f, 10.0f, 10.0f, sectapi_api526());
  EXPECT_EQ(r.echec, feu::Echec::FNegatif);
  EXPECT_FALSE(r.orifice);
  EXPECT_EQ(r.a_cm2, 0.0f);
  r = feu::calcul_section(0.045f, 10.0f, -10.0f, sectapi_api526());
  EXPECT_EQ(r.echec, feu::Echec::SurfaceNegative);
  EXPECT_FALSE(r.orifice);
  EXPECT_EQ(feu::calcul_section(0.045f, 10.0f, 0.0f, sectapi_api526()).echec, feu::Echec::Aucun);
}

TEST(FeuGaz, ReadsTheOrificesOfTheReferenceDatabase) {
  test::Environnement env(QStringLiteral(ORIFEX_REFERENCE_DB));
  const feu::Section r = feu::calcul_section(0.045f, 10.0f, 10.0f, tables_reference().sectapi());
  ASSERT_TRUE(r.orifice);
  EXPECT_EQ(r.orifice->lettre, QStringLiteral("G"));
}

TEST(Debiteau, RelievingPressurePowerAndOverpressure) {
  const QList<debiteau::LigneMolier> table{{10, 481.14f}, {11, 477.57f}, {12.013f, 470}};
  debiteau::Debit d = debiteau::calcul_debit(10, 10, 860400, table);
  EXPECT_FLOAT_EQ(d.p1, 12.013f);
  EXPECT_FLOAT_EQ(d.r, 470);  // equal to the row's pressure: that row
  EXPECT_FLOAT_EQ(d.qm, 1830.64f);
  d = debiteau::calcul_debit(10, 3, 860400, table);
  EXPECT_FLOAT_EQ(d.p1, 11.313f);
  EXPECT_FLOAT_EQ(d.r, 470);

  EXPECT_FLOAT_EQ(debiteau::conversion_puissance(1, QStringLiteral("1000000")), 860400.0f);
  EXPECT_FLOAT_EQ(debiteau::conversion_puissance(2, QStringLiteral("2")), 2000.0f);
  EXPECT_FLOAT_EQ(debiteau::conversion_puissance(-1, QStringLiteral("5")), 5.0f);

  for (const char* s : {"3", "10", "10.0"})
    EXPECT_TRUE(debiteau::surpression_admise(QLatin1String(s))) << s;
  for (const char* s : {"5", "", "0", "1"})
    EXPECT_FALSE(debiteau::surpression_admise(QLatin1String(s))) << s;
}

TEST(Debiteau, SetPressureLimits) {
  struct Cas {
    const char* tape;
    debiteau::Verdict verdict;
  };
  const Cas cas[] = {{"224", debiteau::Verdict::Accepte},
                     {"224.01", debiteau::Verdict::Maxi},
                     {"0.1", debiteau::Verdict::Accepte},
                     {"0.09", debiteau::Verdict::Mini},
                     {"", debiteau::Verdict::Mini}};
  for (const Cas& c : cas) {
    EXPECT_EQ(debiteau::verifie_tarage(0, QLatin1String(c.tape)).verdict, c.verdict) << c.tape;
  }
  EXPECT_FLOAT_EQ(debiteau::verifie_tarage(0, QStringLiteral("12.345")).pdo,
                  12.345f);  // not rounded
}

TEST(Debiteau, RefusesWhatTheTableCannotAnswer) {
  const QList<debiteau::LigneMolier> table{{10, 481.14f}, {220, 33.98f}};
  // Above water's critical point there is no latent heat, whatever the table holds.
  const QList<debiteau::LigneMolier> longue{{10, 481.14f}, {300, 10}};
  debiteau::Debit d = debiteau::calcul_debit(200, 10, 1000, longue);
  EXPECT_FLOAT_EQ(d.p1, 221.013f);
  EXPECT_EQ(d.echec, debiteau::Echec::AuDelaCritique);
  // Between the table's last pressure and the critical one.
  d = debiteau::calcul_debit(199.5f, 10, 1000, table);
  EXPECT_EQ(d.echec, debiteau::Echec::HorsTable);
  EXPECT_FLOAT_EQ(d.derniere_pression, 220);
  // No table, an empty one, a latent heat of zero.
  EXPECT_EQ(debiteau::calcul_debit(10, 10, 1000, std::nullopt).echec,
            debiteau::Echec::TableIllisible);
  EXPECT_EQ(debiteau::calcul_debit(10, 10, 1000, QList<debiteau::LigneMolier>{}).echec,
            debiteau::Echec::TableIllisible);
  EXPECT_EQ(debiteau::calcul_debit(10, 10, 1000, QList<debiteau::LigneMolier>{{20, 0}}).echec,
            debiteau::Echec::TableIllisible);
  // A power below zero has no flow (-1000000 W would give -2116.21 kg/h); zero gives zero.
  d = debiteau::calcul_debit(10, 10, -860400, table);
  EXPECT_EQ(d.echec, debiteau::Echec::PuissanceNegative);
  EXPECT_EQ(d.qm, 0.0f);
  d = debiteau::calcul_debit(10, 10, 0, QList<debiteau::LigneMolier>{{20, 470}});
  EXPECT_EQ(d.echec, debiteau::Echec::Aucun);
  EXPECT_EQ(d.qm, 0.0f);
}

TEST(Debiteau, ReadsTheLatentHeatsOfTheReferenceDatabase) {
  {
    test::Environnement env(QStringLiteral(ORIFEX_REFERENCE_DB));
    const auto table = debiteau::lire_moliertarage();
    ASSERT_TRUE(table);
    EXPECT_FLOAT_EQ(table->last().tarage, 220);
    // 12.013 bar a reads the row 12.5 (472.54 kcal/kg): 860400 / 472.54 = 1820.80 kg/h.
    const debiteau::Debit d = debiteau::calcul_debit(10, 10, 860400, table);
    EXPECT_FLOAT_EQ(d.r, 472.54f);
    EXPECT_FLOAT_EQ(d.qm, 1820.8f);
    // The highest set pressure whose relieving pressure stays below the critical point.
    EXPECT_EQ(debiteau::calcul_debit(199, 10, 860400, table).echec, debiteau::Echec::Aucun);
    EXPECT_EQ(debiteau::calcul_debit(224, 3, 860400, table).echec, debiteau::Echec::AuDelaCritique);
  }
  test::Environnement sans_base{QString()};
  EXPECT_FALSE(debiteau::lire_moliertarage());
}

TEST(LangueCalculateur, LetterAndValueFromTheSettingsFile) {
  QTemporaryDir d;
  const QString ini = d.filePath(QStringLiteral("orifex.ini"));
  LangueCalculateur l = lire_langue_calculateur(ini);  // no file
  EXPECT_EQ(l.lettre, QStringLiteral("F"));
  EXPECT_EQ(l.valeur, 100);
  struct Cas {
    const char* contenu;
    const char* lettre;
    int valeur;
  };
  const Cas cas[] = {{"[Options]\r\nLangue=A\r\n", "A", 1100},
                     {"[options]\r\n langue = F \r\n", "F", 100},
                     {"[Options]\r\nLangue=a\r\n", "A", 1100},
                     // Never captions of one language and messages of the other.
                     {"[Options]\r\nLangue=D\r\n", "F", 100},
                     {"[Options]\r\nLangue=\r\n", "F", 100},
                     {"[Options]\r\nAutre=A\r\n", "F", 100}};
  for (const Cas& c : cas) {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.contenu);
    f.close();
    l = lire_langue_calculateur(ini);
    EXPECT_EQ(l.lettre, QLatin1String(c.lettre)) << c.contenu;
    EXPECT_EQ(l.valeur, c.valeur) << c.contenu;
  }
}

TEST(LangueCalculateur, EveryTextInBothLanguages) {
  struct Cas {
    const char* table;
    int dernier;  // the highest code the window uses
  };
  for (const Cas& c : {Cas{":/strings/Orifexfeugaz.tsv", feu::code::kSurfaceNegative + 1},
                       Cas{":/strings/orifex_debiteau.tsv", debiteau::code::kPuissanceNegative}}) {
    const TableChaines t = TableChaines::charger(QLatin1String(c.table));
    ASSERT_FALSE(t.vide()) << c.table;
    ASSERT_TRUE(t.contient(100 + c.dernier)) << c.table;
    for (int n : t.numeros()) {
      const int code = (n - 100) % 1000;
      EXPECT_FALSE(t.chaine(100 + code).isEmpty()) << c.table << " " << code;
      EXPECT_FALSE(t.chaine(1100 + code).isEmpty()) << c.table << " " << code;
    }
  }
}


}  // namespace
}  // namespace orifex
