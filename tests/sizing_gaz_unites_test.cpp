// Unit conversions of the entry windows: set pressure and back pressure into bar g, the
// temperatures into °C and K, the gas flows into kg/h or Nm3/h. Figures worked by hand.
#include <gtest/gtest.h>

#include "sizing/unites.h"

namespace orifex {
namespace {

TEST(Unites, ListesDansLOrdreDesFenetres) {
  const QStringList p = textes(unites_pression());
  ASSERT_EQ(p.size(), 15);
  EXPECT_EQ(p[0], QStringLiteral("Bar (G)"));
  EXPECT_EQ(p[1], QStringLiteral("Psig"));
  EXPECT_EQ(p[7], QStringLiteral("Kg/cm2 abs"));
  EXPECT_EQ(p[9], QStringLiteral("Atü"));
  EXPECT_EQ(p[14], QStringLiteral("Millibar (G)"));
  EXPECT_EQ(textes(unites_contrepression_gaz()), p);
  EXPECT_EQ(textes(unites_temperature()),
            (QStringList{QStringLiteral("°Celsius"), QStringLiteral("°Fahrenheit"),
                         QStringLiteral("°Kelvin")}));
  EXPECT_EQ(unites_debit_gaz(),
            (QStringList{QStringLiteral("Nm3/H"), QStringLiteral("Kg/H"), QStringLiteral("SCFM"),
                         QStringLiteral("Lbs/H"), QStringLiteral("MMSCFD")}));
  // Captions from the string table: items 0 to 6 and 14.
  EXPECT_EQ(code_legende_pression(0), 130);
  EXPECT_EQ(code_legende_pression(6), 136);
  EXPECT_EQ(code_legende_pression(7), 0);
  EXPECT_EQ(code_legende_pression(14), 138);
}

TEST(Unites, PressionDeTarage) {
  struct Cas {
    int index;
    double x, bar_g;
  };
  // Rounded to 2 decimals.
  const Cas cas[] = {
      {0, 10, 10},     {1, 1, 0.07},     // 1 / 14.504 = 0.0689
      {1, 2, 0.14},    {1, 100, 6.89},   // 6.8946
      {1, 145, 10},    {1, 145.04, 10},  // 9.9972, 10.0000
      {2, 10, 9.81},   {3, 5, 5},        // 10 / 1.0197 = 9.8068
      {4, 1.5, 15},    {5, 250, 2.5},
      {6, 2, 0.99},    {7, 2, 0.97},  // 2 − 1.013 = 0.987; 0.987 / 1.0197 = 0.9679
      {8, 29.7, 1.04}, {9, 3, 3},     // (29.7 − 14.7) × 0.069 = 1.035
      {10, 3.013, 2},  {11, 10197, 1},
      {12, 750.06, 1}, {13, 201.3, 1},  // 2.013 − 1.013
      {14, 500, 0.5},  {-1, 7, 7},      // no choice: bar g
  };
  for (const Cas& c : cas) {
    EXPECT_DOUBLE_EQ(tarage_bar_g(c.index, c.x), c.bar_g) << c.index << " " << c.x;
  }
}

TEST(Unites, ContrePression) {
  struct Cas {
    int index;
    double x;
    bool gaz;
    double bar_g;
  };
  // Truncated to 2 decimals toward minus infinity.
  const Cas cas[] = {
      {1, 100, true, 6.9},  // 100 × 0.069 (the set pressure gives 6.89)
      {1, 10, true, 0.69},   {1, 20, true, 1.38},
      {1, 50, true, 3.45},   {7, 2, true, 0.98},  // (2 − 1) / 1.0197 = 0.98068
      {7, 2, false, 0.96},    // (2 − 1.013) / 1.0197 = 0.96793, steam and liquid
      {0, 0.29, true, 0.28},  // 0.29 × 100 = 28.999999999999996
      {0, 5, true, 5},       {6, 0.5, true, -0.52},  // 0.5 − 1.013 = −0.513 → −0.52
  };
  for (const Cas& c : cas) {
    EXPECT_DOUBLE_EQ(contrepression_bar_g(c.index, c.x, c.gaz), c.bar_g)
        << c.index << " " << c.x << " " << c.gaz;
  }
  // 100 Psig typed in both boxes: the back pressure is above the set pressure as held.
  EXPECT_GT(static_cast<float>(contrepression_bar_g(1, 100, true)),
            static_cast<float>(tarage_bar_g(1, 100)));
  for (double psig : {10.0, 20.0, 50.0}) {
    EXPECT_EQ(static_cast<float>(contrepression_bar_g(1, psig, true)),
              static_cast<float>(tarage_bar_g(1, psig)))
        << psig;
  }
}

TEST(Unites, Temperatures) {
  EXPECT_DOUBLE_EQ(temperature_celsius(0, 20), 20);
  EXPECT_DOUBLE_EQ(temperature_celsius(1, 68), 20);  // (68 − 32) × 5 / 9
  EXPECT_DOUBLE_EQ(temperature_celsius(1, 32), 0);
  EXPECT_NEAR(temperature_celsius(1, 1000), 537.7778, 1e-4);  // 968 × 5 / 9
  EXPECT_NEAR(temperature_celsius(2, 273.15), 0, 1e-12);
  EXPECT_DOUBLE_EQ(temperature_celsius(2, 300), 300 - 273.15);
  EXPECT_DOUBLE_EQ(temperature_kelvin(20), 293.15);
  EXPECT_DOUBLE_EQ(temperature_kelvin(-267.77), 5.38);
}

TEST(Unites, DebitGaz) {
  // SCFM: x × M × 0.0716862 kg/h: 100 × 16.04 × 0.0716862 = 114.9846648.
  DebitGaz d = debit_gaz(2, 100, 16.04);
  EXPECT_NEAR(d.valeur, 114.9846648, 1e-7);
  EXPECT_FALSE(d.volume);
  // MMSCFD: 694.4444… × 60 × 0.0283 × 0.94 = 1108.4166666666665 Nm3/h.
  d = debit_gaz(4, 1, 16.04);
  EXPECT_DOUBLE_EQ(d.valeur, 1108.4166666666665);
  EXPECT_TRUE(d.volume);
  d = debit_gaz(3, 1000, 0);  // Lbs/H × 0.4536
  EXPECT_DOUBLE_EQ(d.valeur, 453.6);
  EXPECT_FALSE(d.volume);
  d = debit_gaz(1, 10000, 0);
  EXPECT_DOUBLE_EQ(d.valeur, 10000);
  EXPECT_FALSE(d.volume);
  d = debit_gaz(0, 10000, 0);
  EXPECT_TRUE(d.volume);
  d = debit_gaz(-1, 5, 0);  // no choice: Nm3/H
  EXPECT_DOUBLE_EQ(d.valeur, 5);
  EXPECT_TRUE(d.volume);
}

}  // namespace
}  // namespace orifex
