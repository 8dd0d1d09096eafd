#pragma once
// The unit lists of the fluid entry windows and their conversions into the units the sizing
// holds: pressures in bar g, temperatures in °C, gas flows in kg/h or Nm3/h. Each list is a
// table, one row per list item in the list's order, so that a window fills its list from the
// table and converts with the row of the chosen index (no choice, -1, counts as index 0).
//
// A row computes ((x - avant) * multiplicateur / diviseur) - apres. Each conversion is written
// exactly as the sizing has always computed it (a division stays a division), so results
// rounded to two decimals fall on the same side of a half.
#include <QString>
#include <QStringList>
#include <span>

namespace orifex {

struct UniteLineaire {
  const char* texte;  // the list item as designed (UTF-8)
  double avant = 0;
  double multiplicateur = 1;
  double diviseur = 1;
  double apres = 0;
  double convertir(double x) const { return ((x - avant) * multiplicateur / diviseur) - apres; }
};

// Set pressure (and the pressure lists of the three windows): 15 items, into bar g.
std::span<const UniteLineaire> unites_pression();
// Back pressure: the pressure table with two rows of its own, "Psig" (x × 0.069) and
// "Kg/cm2 abs" ((x − 1) / 1.0197 in the gas window, (x − 1.013) / 1.0197 in the steam and
// liquid windows, as the set pressure).
std::span<const UniteLineaire> unites_contrepression_gaz();
std::span<const UniteLineaire> unites_contrepression();
// Temperature lists: "°Celsius", "°Fahrenheit", "°Kelvin", into °C.
std::span<const UniteLineaire> unites_temperature();

// Index of the items of the pressure lists whose caption the string table gives (items 0 to 6
// and 14: codes 130 to 136 and 138); the other items keep their designed text.
int code_legende_pression(int index);  // 0 when the item keeps its designed text

// The list items as designed.
QStringList textes(std::span<const UniteLineaire> unites);

// The row of `index` (no choice or an index past the list counts as 0).
const UniteLineaire& unite(std::span<const UniteLineaire> unites, int index);

// Set pressure typed as x in the unit of `index`, in bar g rounded to 2 decimals.
double tarage_bar_g(int index, double x);
// Back pressure typed as x in the unit of `index`, in bar g truncated to 2 decimals toward
// minus infinity (a typed 0.29 bar g becomes 0.28: 0.29 × 100 lies just below 29).
double contrepression_bar_g(int index, double x, bool fenetre_gaz);
// Temperature typed as t in the unit of `index`, in °C.
double temperature_celsius(int index, double t);
// The absolute relieving temperature held with it: RoundNumber(t °C + 273.15, 3).
double temperature_kelvin(double t_celsius);

// Gas flow units: "Nm3/H", "Kg/H", "SCFM", "Lbs/H", "MMSCFD".
QStringList unites_debit_gaz();
struct DebitGaz {
  double valeur = 0;    // kg/h, or Nm3/h when volume
  bool volume = false;  // true: normal volume flow (Nm3/h); indicateur_unitdebit = 1
};
// Flow typed as x in the unit of `index`; M (kg/kmol) is needed for SCFM.
DebitGaz debit_gaz(int index, double x, double masse_mol);

}  // namespace orifex
