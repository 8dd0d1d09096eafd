#pragma once
// Liquid sizing: the required orifice area for a liquid by API 520 / ASME VIII div. 1
// (codes "1" to "3": 5092.2 Kd Kp Kw √ΔP, l/h or kg/h, cm², bar) or ISO 4126-1 (code "4":
// 1.61 Kdr √(ΔP / v), kg/h, mm², bar, m³/kg), with the overpressure factor Kp, the
// back-pressure factor Kw, the rupture-disc factor Kc and the viscosity correction Kv by
// Reynolds number; the rated capacity of the chosen or imposed orifice; and the unit
// conversions of the liquid entry window.
//
// Everything reads and writes `article_courant`. A routine that can refuse returns false
// after a failed check (message shown, `code_retour` "1", `indicateur_modif` 1) and leaves the
// required area at 0. Refused: a back pressure above the set pressure or a pressure
// difference that is not positive (never a square root of it), an overpressure without a
// factor Kp for code "1", a discharge coefficient or density of 0, no flow, a zero area for a
// capacity, a rupture-disc factor above 1, and a table that cannot be read.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace orifex {

// Kp of code "1" (API 520 without certification) by overpressure in %: 10 → 0.6, 15 → 0.8,
// 20 → 0.9, 25 → 1. nullopt for any other overpressure.
std::optional<float> kp_surpression(float valsurpression);

// The required area when the flow is given (`choixcalcul` "debit"); nothing is done in the
// imposed-orifice mode. Kp is always derived from the overpressure the formula uses, never
// taken from an earlier value of `kp`.
bool calcul_section_liquide();

// The viscosity correction of `section_calculee`: an iteration on the API 526 orifice through
// the Reynolds number, on local values (the orifice chosen by the selection stays as it is).
// When no orifice is large enough it corrects with the largest one and says so.
bool correction_viscosite();

// The rated capacity `debitmaxi` of the chosen orifice (flow given: the typed flow scaled by
// the areas, in the typed unit) or of the imposed orifice (times the rupture-disc factor Kc,
// in the unit of `unitedebit`; a mass flow is turned into a volume unit through the density
// and back). Installed as the liquid
// capacity of the selection (debit_maxi_liquide, sizing/capacite.h).
bool calcul_debit_maxi_liquide();

// The viscosity-corrected capacity of the imposed orifice `s9`, in l/h or kg/h by the flow
// basis (always kg/h with ISO 4126-1, whose formula it corrects by Kv).
bool debit_liquide_viscosite();

// The capacity `valeur`, a mass flow in kg/h when `en_masse`, else a volume flow in l/h,
// expressed in the flow unit named `unite`: "Litre/H" and "Kg/H" whole, "M3/H" with its
// decimals, "UKGPM", "USGPM", "USGPD" whole. `densite` is the liquid's relative density.
double capacite_dans_unite(double valeur, bool en_masse, const QString& unite, double densite);

// ---------------------------------------------------------------------------------------
// Unit conversions of the liquid window.

// The flow units, in list order: "Litre/H", "Kg/H", "M3/H", "UKGPM", "USGPM", "USGPD".
const QStringList& unites_debit_liquide();

struct DebitLiquide {
  double valeur = 0;                       // l/h, or kg/h for "Kg/H"
  std::int16_t indicateur_unitdebit = 0;   // 1 for "Kg/H", 0 for every other unit
};
// A flow typed in the unit of list index `index` (-1 counts as 0).
DebitLiquide debit_liquide(double x, int index);

// The flow conversion of the window: `valdebit`, the flow basis, `debit` = the text and
// `unitedebit` = the unit name. The only place that sets the flow basis.
void conversion_debit_liquide(const QString& texte, int index);

// The viscosity units, in list order: "Centipoises", "Centistockes", "Degré Engler",
// "Degré Barbey".
const QStringList& unites_viscosite();
// A viscosity in the unit of index `index` (-1 counts as 0), in centipoise, for a liquid of
// relative density `densite`. A viscosity of 0 means no viscosity in every unit.
double viscosite_centipoise(double x, int index, double densite);
// `valviscosite` from the typed `viscosite`, the unit of index `index` and `densitegaz`.
void conversion_viscosite(int index);

// A relieving temperature typed in the unit of index `index` ("°Celsius", "°Fahrenheit",
// "°Kelvin"; -1 counts as 0), in °C.
double temperature_liquide_celsius(double t, int index);
// `valtemp` and `valtempk` (truncated to 2 decimals). It leaves the flow basis alone.
void conversion_temperature_liquide(double t, int index);

}  // namespace orifex
