// Rated capacity, noise and reaction force of the selected valve. The air example: 10 000 kg/h
// of air (M 28.97, k 1.4, Z 1) at 20 degC, set 10 bar g, 10 % overpressure (P1 12 bar a),
// Kd 0.975, C 356.06: required area 10.05 cm2 (10.0519 unrounded), orifice K (11.86 cm2).
// Figures checked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "affaire/article.h"
#include "common/nombres.h"
#include "sizing/capacite.h"
#include "sizing/gaz.h"

using namespace orifex;

namespace {

// Five points of the noise curve up to a ratio of 10.
const TableBruit kBruit =
    QList<LigneBruit>{{1.5f, 28.2f}, {2, 39.2f}, {3, 53.9f}, {5, 55.0f}, {10, 56.4f}};

ArticleCourant air() {
  ArticleCourant a;
  a.fluide = QStringLiteral("Gaz");
  a.api_520 = QStringLiteral("1");
  a.choixcalcul = QStringLiteral("debit");
  a.cp_cv = 1.4f;
  a.massemol = 28.97f;
  a.facteur_z = 1;
  a.densitegaz = 1;
  a.valtempk = 293.15f;
  a.valtemp = 20;
  a.valtarage = 10;
  a.valcpression = 0;
  a.plouvert = 12;
  a.kd_utilise = 0.975f;
  a.c1 = 356.06f;
  a.correction_cpression = 1;
  a.valdiscrupt = 1;
  a.debit = QStringLiteral("10000");
  a.valdebit = 10000;
  a.unitedebit = QStringLiteral("Kg/H");
  a.indicateur_unitdebit = 0;
  a.section_calculee = 10.05;
  a.sectionbuse = 11.86f;
  return a;
}

}  // namespace

TEST(Bruit, TermeL1ParRapportDePression) {
  EXPECT_FLOAT_EQ(terme_bruit(kBruit, 3.0f), 53.9f);  // equal to a row takes that row
  EXPECT_FLOAT_EQ(terme_bruit(kBruit, 3.01f), 55.0f);
  EXPECT_FLOAT_EQ(terme_bruit(kBruit, 1.0f), 28.2f);
  EXPECT_FLOAT_EQ(terme_bruit(kBruit, 11.0f), 58.0f);  // above every row
  EXPECT_FLOAT_EQ(terme_bruit(std::nullopt, 2.0f), 58.0f);
}

TEST(Bruit, NiveauxA30mEt1m) {
  // c = 91.2 sqrt(1.4 x 293.15 / 28.97) = 343.27 m/s; m = 2.7778 kg/s; ratio 11 beyond the
  // table: L30 = 10 log10(0.5 m c2) + 58 = 52.14 + 58 = 110.14.
  NiveauxBruit n = niveaux_bruit(10000 / 3600.0, 1.4, 293.15, 28.97, 10, 0, kBruit);
  EXPECT_EQ(n.bruit30, 110);
  EXPECT_EQ(n.bruit1, 140);
  // Ratio 5 (set 4 bar g, atmospheric outlet): L1 55.0 gives 107.14.
  n = niveaux_bruit(10000 / 3600.0, 1.4, 293.15, 28.97, 4, 0, kBruit);
  EXPECT_EQ(n.bruit30, 107);
  EXPECT_EQ(n.bruit1, n.bruit30 + 30);
  // No flow, no noise (instead of the logarithm of 0).
  n = niveaux_bruit(0, 1.4, 293.15, 28.97, 10, 0, kBruit);
  EXPECT_EQ(n.bruit30, 0);
}

TEST(ForceReaction, ExempleAir) {
  // F = (W / 27.9) sqrt(k / (k + 1) T / M Z) / 10: 10 000 kg/h of air gives 87.08 daN.
  EXPECT_EQ(force_reaction(10000, 1.4, 293.15, 28.97, 1), 87);
  EXPECT_EQ(force_reaction(10000, 1.4, 293.15, 0, 1), 0);
}

TEST(DebitMaxiGaz, DebitDonneExempleAir) {
  ArticleCourant a = air();
  ASSERT_TRUE(debit_maxi_gaz(a, 1, kBruit));
  // What the sizing formula passes through orifice K: 11.86 x 0.975 x 356.06 x 12 x
  // √(28.97 / 293.15) / 1.3164 = 11 798.73 kg/h. The typed flow scaled by the required area
  // rounded down (10.0519 -> 10.05 cm²) would overstate it: 10 000 / 10.05 x 11.86 = 11 800.99.
  EXPECT_NEAR(a.debitmaxi, 11798.73, 0.005);
  // The noise of the required flow: 110 dB.
  EXPECT_EQ(a.bruit30, 110);
  EXPECT_EQ(a.bruit1, 140);
  // The orifice's flow 11 799 kg/h: 102.74 daN.
  EXPECT_EQ(a.force, 103);
  EXPECT_EQ(unite_debit_maxi(a), QStringLiteral("Kg/H"));
}

// What the calculation window shows of it: the flow in its unit, then for a gas or steam the
// noise and the force; a liquid has the flow alone.
TEST(DebitMaxiGaz, TexteDeLaCapacite) {
  ArticleCourant a = air();
  ASSERT_TRUE(debit_maxi_gaz(a, 1, kBruit));
  const QStringList gaz = texte_capacite(a).split(QLatin1Char('\n'));
  ASSERT_EQ(gaz.size(), 3);
  EXPECT_TRUE(gaz[0].endsWith(QStringLiteral(" 11798.73 Kg/H"))) << gaz[0].toStdString();
  EXPECT_TRUE(gaz[1].contains(QStringLiteral(" 110 dB ")) && gaz[1].endsWith(QStringLiteral(" 140 dB")))
      << gaz[1].toStdString();
  EXPECT_TRUE(gaz[2].endsWith(QStringLiteral(" 103 daN"))) << gaz[2].toStdString();
  a.fluide = QStringLiteral("Liquide");
  a.unitedebit = QStringLiteral(" m3/h ");
  a.debitmaxi = 12.5f;
  EXPECT_TRUE(texte_capacite(a).endsWith(QStringLiteral(" 12.50 m3/h")));
  EXPECT_FALSE(texte_capacite(a).contains(QLatin1Char('\n')));
}

TEST(DebitMaxiGaz, DebitDonneDansSonUnite) {
  ArticleCourant a = air();
  a.debit = QStringLiteral("22046.2");  // the same flow typed in lb/h
  a.unitedebit = QStringLiteral("Lbs/H");
  ASSERT_TRUE(debit_maxi_gaz(a, 3, kBruit));
  // Orifice K in the typed unit: 11 798.73 / 0.4536 = 26 011.30 lb/h.
  EXPECT_NEAR(a.debitmaxi, 26011.30, 0.011);
  EXPECT_EQ(unite_debit_maxi(a), QStringLiteral("Lbs/H"));
  EXPECT_EQ(a.force, 103);
}

TEST(DebitMaxiGaz, SectionRequiseEffacee) {
  ArticleCourant a = air();
  a.section_calculee = 0;
  a.debitmaxi = 5;
  EXPECT_TRUE(section_requise_absente(a));
  EXPECT_FALSE(debit_maxi_gaz(a, 1, kBruit));
  EXPECT_EQ(a.debitmaxi, 5.0f);
  EXPECT_EQ(double(a.section_calculee), 0.0);
  // An imposed orifice needs no required area: it becomes 0.0001 cm2.
  a.choixcalcul = QStringLiteral("Orifice impose");
  EXPECT_FALSE(section_requise_absente(a));
  ASSERT_TRUE(debit_maxi_gaz(a, 1, kBruit));
  EXPECT_EQ(a.section_calculee.dix_milliemes(), 1);
}

TEST(DebitMaxiGaz, OrificeImposeAllerRetour) {
  // The capacity of the unrounded required area gives back the required flow, by mass and by
  // normal volume.
  ArticleCourant a = air();
  a.choixcalcul = QStringLiteral("Orifice impose");
  a.sectionbuse = static_cast<float>(10.05193146831344);
  ASSERT_TRUE(debit_maxi_gaz(a, 1, kBruit));
  EXPECT_EQ(a.indicateur_unitdebit, 0);
  EXPECT_NEAR(a.debitmaxi, 10000.0, 0.01);
  EXPECT_EQ(a.force, 87);

  a = air();
  a.choixcalcul = QStringLiteral("Orifice impose");
  a.unitedebit = QStringLiteral("Nm3/H");
  a.sectionbuse = static_cast<float>(12.985604559098714);
  ASSERT_TRUE(debit_maxi_gaz(a, 0, kBruit));
  EXPECT_EQ(a.indicateur_unitdebit, 1);
  EXPECT_NEAR(a.debitmaxi, 10000.0, 0.01);
  // 10 000 Nm3/h of air is 12 927 kg/h: 112.6 daN.
  EXPECT_EQ(a.force, 113);
}

TEST(DebitMaxiGaz, OrificeImposeUnitesEtDisque) {
  struct Cas {
    const char* unite;
    int index;
    float kc;
    double attendu;
  };
  // Orifice K: W = 11.86 x 0.975 x 356.06 x 12 x sqrt(28.97 / 293.15) / 1.3164 = 11 798.727 kg/h.
  const Cas cas[] = {
      {"Kg/H", 1, 1, 11798.73},
      {"Lbs/H", 3, 1, 26011.30},  // / 0.4536
      {"Kg/H", 1, 0.9f, 10618.85},
      {"Kg/H", 1, 0, 11798.73},  // no disc counts as 1
      {"SCFM", 2, 1, 11798.727 / (28.97 * 0.0716862)},
      {"autre", 1, 1, 11798.73},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.unite);
    ArticleCourant a = air();
    a.choixcalcul = QStringLiteral("Orifice impose");
    a.unitedebit = QLatin1String(c.unite);
    a.valdiscrupt = c.kc;
    ASSERT_TRUE(debit_maxi_gaz(a, c.index, kBruit));
    EXPECT_NEAR(a.debitmaxi, c.attendu, 0.011);
    // Noise and force from the flow in kg/h before the unit and the disc: 111 dB, 103 daN.
    EXPECT_EQ(a.bruit30, 111);
    EXPECT_EQ(a.bruit1, 141);
    EXPECT_EQ(a.force, 103);
  }
}

TEST(DebitMaxiGaz, OrificeImposeFormuleDuCode) {
  // An imposed orifice is rated by the formula of the code that sizes the item. Codes "2" and
  // "3" share the API 520 formula (ASME's 0.9 is already in kd_utilise); ISO 4126-1 has its
  // own, with C = 3.948 F(1.4) = 2.70: 100 x 11.86 x 0.975 x 2.70 x 12 x √(28.97 / 293.15)
  // = 11 777.78 kg/h.
  struct Cas {
    const char* code;
    double attendu;
  };
  for (const Cas& c : {Cas{"2", 11798.73}, Cas{"3", 11798.73}, Cas{"4", 11777.78}}) {
    ArticleCourant a = air();
    a.choixcalcul = QStringLiteral("Orifice impose");
    a.api_520 = QLatin1String(c.code);
    a.ciso = 2.7f;
    ASSERT_TRUE(debit_maxi_gaz(a, 1, kBruit));
    EXPECT_NEAR(a.debitmaxi, c.attendu, 0.011) << c.code;
  }
  // Values that cannot be rated give no capacity, no noise and no force rather than NaN.
  ArticleCourant a = air();
  a.choixcalcul = QStringLiteral("Orifice impose");
  a.valtempk = 0;
  ASSERT_TRUE(debit_maxi_gaz(a, 1, kBruit));
  EXPECT_EQ(a.debitmaxi, 0.0f);
  EXPECT_EQ(a.bruit30, 0.0f);
  EXPECT_EQ(a.force, 0.0f);
}

TEST(DebitMaxiGaz, BaseDuDebitSelonLaListe) {
  const std::pair<int, std::int16_t> cas[] = {{-1, 1}, {0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 1}};
  for (const auto& [index, indicateur] : cas) {
    ArticleCourant a = air();
    a.choixcalcul = QStringLiteral("Orifice impose");
    a.indicateur_unitdebit = 7;
    debit_maxi_gaz(a, index, kBruit);
    EXPECT_EQ(a.indicateur_unitdebit, indicateur) << index;
  }
  ArticleCourant a = air();
  a.choixcalcul = QStringLiteral("Orifice impose");
  a.indicateur_unitdebit = 0;
  debit_maxi_gaz(a, 5, kBruit);
  EXPECT_EQ(a.indicateur_unitdebit, 0);
}

TEST(DebitMaxiGaz, IsoVolumeNormalConvertiUneSeuleFois) {
  // ISO 4126-1 with 10 000 Nm3/h of CO2 (k 1.29, C = 3.948 F(1.29) = 2.63): the sizing
  // already holds 19 647.3 kg/h in `valdebit` and the mass basis; the area
  // 19 647.3 / (0.975 x 2.63 x 12 x √(44.01 / 293.15)) / 100 = 16.479 cm².
  ArticleCourant a = air();
  a.api_520 = QStringLiteral("4");
  a.massemol = 44.01f;
  a.cp_cv = 1.29f;
  a.ciso = 2.63f;
  a.indicateur_unitdebit = 0;
  a.debit = QStringLiteral("10000");
  a.unitedebit = QStringLiteral("Nm3/H");
  a.valdebit = static_cast<float>(10000 * 44.01 / 22.4);
  const double aire = section_gaz(donnees_gaz(a));
  EXPECT_NEAR(aire, 16.479, 0.0005);
  a.section_calculee = RoundNumber(aire, 6);
  a.sectionbuse = static_cast<float>(aire);
  EXPECT_FALSE(debit_en_volume_normal(a));
  ASSERT_TRUE(debit_maxi_gaz(a, 0, kBruit));
  // Through that area, back in the typed unit: 10 000 Nm3/h.
  EXPECT_NEAR(a.debitmaxi, 10000.0, 0.005);
  // 19 647 kg/h: 136.4 daN and 110.9 dB (converted twice: 268 daN and 114 dB).
  EXPECT_EQ(a.force, 136);
  EXPECT_EQ(a.bruit30, 111);
  // Codes "1" to "3" keep a normal volume flow as typed.
  a.api_520 = QStringLiteral("1");
  a.indicateur_unitdebit = 1;
  EXPECT_TRUE(debit_en_volume_normal(a));
}

TEST(DebitMaxiVapeur, DebitDonneSansToucherLeGaz) {
  ArticleCourant a;
  a.fluide = QStringLiteral("Vapeur");
  a.choixcalcul = QStringLiteral("debit");
  a.valtemp = 180;
  a.valtempk = 1;
  a.cp_cv = 1.3f;
  a.massemol = 2;
  a.facteur_z = 3;
  a.k1 = 0.95f;
  a.k6 = 1;
  a.api_520 = QStringLiteral("1");
  a.plouvert = 12;
  a.kd_utilise = 0.975f;
  a.correction_cpression = 1;
  a.valtarage = 10;
  a.debit = QStringLiteral("10");
  a.unitedebit = QStringLiteral("Tonnes/H");
  a.valdebit = 10000;
  // 10 t/h with Ksh 0.95: 10 000 / (0.525 x 12 x 0.975 x 0.95) / 100 = 17.1369 cm², held as
  // 17.14; through the unrounded area the formula passes the 10 t/h it was sized for, shown
  // in t/h.
  a.section_calculee = 17.14;
  a.sectionbuse = 17.136859f;
  ASSERT_TRUE(debit_maxi_vapeur(a, kBruit));
  EXPECT_NEAR(a.debitmaxi, 10.0, 0.005);
  EXPECT_EQ(unite_debit_maxi(a), QStringLiteral("Tonnes/H"));
  EXPECT_EQ(a.valdebit, 10000.0f);
  // Steam as k 1.32, M 18.02, Z 1 at 453.15 K: c = 525.44 m/s, L30 = 55.84 + 58 = 113.84;
  // F = 10 000 / 27.9 x sqrt(1.32 / 2.32 x 453.15 / 18.02) / 10 = 135.58.
  EXPECT_EQ(a.bruit30, 114);
  EXPECT_EQ(a.bruit1, 144);
  EXPECT_EQ(a.force, 136);
  // The item's gas members stay as the steam formulas left them.
  EXPECT_EQ(a.cp_cv, 1.3f);
  EXPECT_EQ(a.massemol, 2.0f);
  EXPECT_EQ(a.facteur_z, 3.0f);
  EXPECT_EQ(a.valtempk, 1.0f);
  EXPECT_EQ(a.k1, 0.95f);

  a.section_calculee = 0;
  EXPECT_FALSE(debit_maxi_vapeur(a, kBruit));
}

TEST(DebitMaxiVapeur, OrificeImpose) {
  ArticleCourant a;
  a.fluide = QStringLiteral("Vapeur");
  a.choixcalcul = QStringLiteral("Orifice impose");
  a.valtemp = 180;
  a.valtarage = 10;
  a.sectionbuse = 8.303f;
  a.plouvert = 12;
  a.kd_utilise = 0.975f;
  a.k1 = 1;
  a.k6 = 1;
  a.correction_cpression = 1;
  a.unitedebit = QStringLiteral("Tonnes/H");
  a.valdebit = 5000;
  ASSERT_TRUE(debit_maxi_vapeur(a, kBruit));
  // 8.303 cm2 = 830.3 mm2 x 0.525 x 12 x 0.975 = 5 100.12 kg/h, shown in the unit of the
  // item's flow, and the flow itself left as it was.
  EXPECT_NEAR(a.debitmaxi, 5.10, 1e-6);
  EXPECT_EQ(unite_debit_maxi(a), QStringLiteral("Tonnes/H"));
  EXPECT_EQ(a.valdebit, 5000.0f);
  // 5 100 kg/h of steam at 453.15 K: 69.1 daN.
  EXPECT_EQ(a.force, 69);
}

TEST(DebitMaxiVapeur, CapaciteDansLUniteDuDebit) {
  // Orifice 8.303 cm² (5 100.12 kg/h, as above) in each unit of the steam window; the number
  // and the unit shown beside it always agree, and the flow is never touched. An imposed
  // orifice hides the flow box: no unit typed, kg/h.
  struct Cas {
    const char* unite;
    const char* affichee;
    double capacite;
  };
  const Cas cas[] = {
      {"Kg/H", "Kg/H", 5100.12},
      {"Lbs/H", "Lbs/H", 11243.65},  // / 0.4536
      {"Kg/S", "Kg/S", 1.42},        // / 3600 = 1.4167
      {"Tonnes/H", "Tonnes/H", 5.10},
      {"", "Kg/H", 5100.12},
  };
  for (const char* mode : {"Orifice impose", "debit"}) {
    for (const Cas& c : cas) {
      SCOPED_TRACE(std::string(mode) + " " + c.unite);
      ArticleCourant a;
      a.fluide = QStringLiteral("Vapeur");
      a.api_520 = QStringLiteral("2");
      a.choixcalcul = QLatin1String(mode);
      a.valtemp = 180;
      a.valtarage = 10;
      a.sectionbuse = 8.303f;
      a.section_calculee = 8.0;
      a.plouvert = 12;
      a.kd_utilise = 0.975f;
      a.k1 = 1;
      a.k6 = 1;
      a.correction_cpression = 1;
      a.unitedebit = QLatin1String(c.unite);
      a.valdebit = 4800;
      ASSERT_TRUE(debit_maxi_vapeur(a, kBruit));
      EXPECT_NEAR(a.debitmaxi, c.capacite, 0.0051);
      EXPECT_EQ(unite_debit_maxi(a), QLatin1String(c.affichee));
      EXPECT_EQ(a.valdebit, 4800.0f);
    }
  }
}

TEST(DebitMaxiVapeur, IsoAvecSaFormule) {
  // ISO 4126-1, 10 bar g saturated: v 0.16325 m3/kg, k 1.2879, C 2.6257 at 12 bar a. Sized for
  // 10 000 kg/h: A = 10 000 / (0.2883 x 0.975 x 2.6257 x √(12 / 0.16325)) / 100 = 15.8031 cm².
  // Its capacity through that area is those 10 000 kg/h; the API formula with the exponent in
  // place of Ksh read 100 x 15.8031 x 0.525 x 12 x 0.975 x 1.2879 = 12 502 kg/h (+25 %).
  ArticleCourant a;
  a.fluide = QStringLiteral("Vapeur");
  a.api_520 = QStringLiteral("4");
  a.choixcalcul = QStringLiteral("Orifice impose");
  a.valtemp = 184;
  a.valtarage = 10;
  a.plouvert = 12;
  a.kd_utilise = 0.975f;
  a.k1 = 1.2879f;
  a.k6 = 1;
  a.ciso = 2.6257f;
  a.viso = 0.16325f;
  a.correction_cpression = 1;
  a.unitedebit = QStringLiteral("Kg/H");
  a.sectionbuse = 15.803075f;
  ASSERT_TRUE(debit_maxi_vapeur(a, kBruit));
  EXPECT_NEAR(a.debitmaxi, 10000.0, 0.01);
}

