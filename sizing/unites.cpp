#include "sizing/unites.h"

#include <array>
#include <cmath>

#include "common/nombres.h"

namespace orifex {

namespace {

// {text, before, multiplier, divisor, after}: ((x - before) * multiplier / divisor) - after.
constexpr std::array<UniteLineaire, 15> kPression = {{
    {"Bar (G)", 0, 1, 1, 0},
    {"Psig", 0, 1, 14.504, 0},
    {"Kg/cm2 (G)", 0, 1, 1.0197, 0},
    {"Dan/cm2 (G)", 0, 1, 1, 0},
    {"MPa (G)", 0, 10, 1, 0},
    {"kPa (G)", 0, 1, 100, 0},
    {"Bar abs", 0, 1, 1, 1.013},
    {"Kg/cm2 abs", 1.013, 1, 1.0197, 0},
    {"Psia", 14.7, 0.069, 1, 0},
    {"Atü", 0, 1, 1, 0},
    {"Ata", 0, 1, 1, 1.013},
    {"mm CE", 0, 1, 10197, 0},
    {"mm Hg", 0, 1, 750.06, 0},
    {"kPa abs", 0, 1, 100, 1.013},
    {"Millibar (G)", 0, 1, 1000, 0},
}};

constexpr std::array<UniteLineaire, 15> avec(std::array<UniteLineaire, 15> t, double avant_abs) {
  t[1] = {"Psig", 0, 0.069, 1, 0};
  t[7] = {"Kg/cm2 abs", avant_abs, 1, 1.0197, 0};
  return t;
}

constexpr std::array<UniteLineaire, 15> kContrepressionGaz = avec(kPression, 1.0);
constexpr std::array<UniteLineaire, 15> kContrepression = avec(kPression, 1.013);

constexpr std::array<UniteLineaire, 3> kTemperature = {{
    {"°Celsius", 0, 1, 1, 0},
    {"°Fahrenheit", 32, 5, 9, 0},
    {"°Kelvin", 0, 1, 1, 273.15},
}};

}  // namespace

std::span<const UniteLineaire> unites_pression() { return kPression; }
std::span<const UniteLineaire> unites_contrepression_gaz() { return kContrepressionGaz; }
std::span<const UniteLineaire> unites_contrepression() { return kContrepression; }
std::span<const UniteLineaire> unites_temperature() { return kTemperature; }

int code_legende_pression(int index) {
  if (index >= 0 && index <= 6) return 130 + index;
  if (index == 14) return 138;
  return 0;
}

QStringList textes(std::span<const UniteLineaire> unites) {
  QStringList r;
  for (const UniteLineaire& u : unites) r << QString::fromUtf8(u.texte);
  return r;
}

const UniteLineaire& unite(std::span<const UniteLineaire> unites, int index) {
  if (index < 0 || index >= static_cast<int>(unites.size())) index = 0;
  return unites[static_cast<std::size_t>(index)];
}

double tarage_bar_g(int index, double x) {
  return RoundNumber(unite(unites_pression(), index).convertir(x), 2);
}

double contrepression_bar_g(int index, double x, bool fenetre_gaz) {
  const auto table = fenetre_gaz ? unites_contrepression_gaz() : unites_contrepression();
  return std::floor(unite(table, index).convertir(x) * 100) / 100;
}

double temperature_celsius(int index, double t) {
  return unite(unites_temperature(), index).convertir(t);
}

double temperature_kelvin(double t_celsius) { return RoundNumber(t_celsius + 273.15, 3); }

QStringList unites_debit_gaz() {
  return {QStringLiteral("Nm3/H"), QStringLiteral("Kg/H"), QStringLiteral("SCFM"),
          QStringLiteral("Lbs/H"), QStringLiteral("MMSCFD")};
}

DebitGaz debit_gaz(int index, double x, double masse_mol) {
  switch (index) {
    case 1:
      return {x, false};
    case 2:
      return {x * masse_mol * 0.0716862, false};
    case 3:
      return {x * 0.4536, false};
    // Million standard cubic feet a day into Nm3/h: per minute, per hour, ft3 to m3, standard
    // to normal conditions (the product of the constants is 1108.4166666666665).
    case 4:
      return {x * 694.4444444444445 * 60 * 0.0283 * 0.94, true};
    default:
      return {x, true};
  }
}

}  // namespace orifex
