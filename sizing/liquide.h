#pragma once
// Liquid sizing: the required orifice area for a liquid by API 520 / ASME VIII div. 1
// (codes "1" to "3": 5092.2 Kd Kp Kw √ΔP, l/h or kg/h, cm², bar) or ISO 4126-1 (code "4":
// 1.61 Kdr √(ΔP / v), kg/h, mm², bar, m³/kg), with the overpressure factor Kp, the
// back-pressure factor Kw, the rupture-disc factor Kc and the viscosity correction Kv by
// Reynolds number; the rated capacity of the chosen or imposed orifice; and the unit
// conversions of the liquid entry window.
//
// Two levels, as for gas and steam: pure area and capacity formulas over a small input struct
// (section_liquide, debit_liquide), and routines over the item record and program state they
// are given. The routines show nothing: a routine that refuses returns its refusal and message
// as data (CompteRendu, shown by the caller), marks the item as modified (indicateur_modif 1)
// and leaves the required area at 0. Refused: a back pressure above the set pressure or a
// pressure difference that is not positive (never a square root of it), an overpressure
// without a factor Kp for code "1", a discharge coefficient or density of 0, no flow, a zero
// area for a capacity, a rupture-disc factor above 1, and a table that cannot be read.
//
// Units: pressures in bar, areas in cm², flows in l/h or kg/h, specific volumes in m³/kg.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "common/compte_rendu.h"

namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

// Kp of code "1" (API 520 without certification) by overpressure in %: 10 → 0.6, 15 → 0.8,
// 20 → 0.9, 25 → 1. nullopt for any other overpressure.
std::optional<float> kp_surpression(float valsurpression);

// The relieving pressure of a liquid in bar g, from which the formulas take ΔP (this minus
// the back pressure): the set pressure times 1.25 for code "1", times 1 + the overpressure in
// % / 100 for the other codes; with ISO 4126-1 (code "4") below 1 bar g, the set pressure plus
// the overpressure, which is then in bar. 10 bar g, 10 %, code "4": 11 bar g (12.013 bar a).
double pression_decharge_liquide(const QString& code, double valtarage, double valsurpression);

// The specific volume the ISO 4126-1 formula takes for a liquid of relative density G, in
// m³/kg: 1 / (1000 G) (G 0.85: 0.00117647). 0 for a density that is not a positive number.
double volume_massique_liquide(double densite);

// ---------------------------------------------------------------------------------------
// Area and capacity

struct DonneesLiquide {
  QString code;        // api_520: "4" ISO 4126-1, any other code the API 520 / ASME formula
  double kd = 0;       // Kd used (ASME: already × 0.9; ISO: the Kdr of liquids)
  double kp = 1;       // overpressure factor Kp (codes "1" to "3")
  double kw = 1;       // back-pressure factor Kw (codes "1" to "3")
  double dp = 0;       // pressure difference ΔP, bar
  double g = 1;        // relative density G (codes "1" to "3")
  double v = 0;        // ISO: specific volume, m³/kg
  double debit = 0;    // l/h, or kg/h when `masse`; always kg/h with ISO
  bool masse = false;  // codes "1" to "3": a mass flow
};

// Whether every input of the code's formula is a finite number, positive where the formula
// divides by it or takes its root (Kd, Kp, Kw, ΔP, and G, or v with ISO), the flow not
// negative: an infinity or NaN would give an area or a flow of 0 or infinity.
bool donnees_liquide_valides(const DonneesLiquide& d);

// The required area in cm², before the viscosity correction, the rounding and the rupture
// disc (0 where donnees_liquide_valides fails or the values give no finite area):
//  codes "1" to "3", l/h:  A = Q √G / (5092.2 Kd Kp Kw √ΔP)
//  codes "1" to "3", kg/h: A = W / (5092.2 Kd Kp Kw √G √ΔP)
//  code "4", kg/h:         A = W / (1.61 Kd) × √(v / ΔP) mm², held to 1e-4 mm² as the item
//                          holds it, / 100
double section_liquide(const DonneesLiquide& d);

// The inverse: the flow that the area A (cm²) passes under the same conditions, in the unit
// of d.debit (0 for values that cannot be sized or an area that is not a finite positive
// number). d.debit is not read.
//  codes "1" to "3", l/h:  Q = 5092.2 A Kd Kp Kw √ΔP / √G
//  codes "1" to "3", kg/h: W = 5092.2 A Kd Kp Kw √ΔP √G
//  code "4", kg/h:         W = 1.61 Kd (100 A) √(ΔP / v)
double debit_liquide(const DonneesLiquide& d, double section_cm2);

// ---------------------------------------------------------------------------------------
// Routines over the item record

// The required area when the flow is given (`choixcalcul` "debit"); nothing is done in the
// imposed-orifice mode. Kp is always derived from the overpressure the formula uses, never
// taken from an earlier value of `kp`.
CompteRendu calcul_section_liquide(ArticleCourant& a, EtatProgramme& e);

// The viscosity correction of `section_calculee`: an iteration on the API 526 orifice through
// the Reynolds number, on local values (the orifice chosen by the selection stays as it is).
// When no orifice is large enough it corrects with the largest one and says so (a warning
// that does not refuse).
CompteRendu correction_viscosite(ArticleCourant& a, EtatProgramme& e);

// The rated capacity `debitmaxi` of the chosen orifice (flow given: the typed flow scaled by
// the areas, in the typed unit) or of the imposed orifice (times the rupture-disc factor Kc,
// in the unit of `unitedebit`; a mass flow is turned into a volume unit through the density
// and back). The imposed orifice of superheated water, which flashes, is sized above both the
// liquid and the superheated-water routines (sizing/capacite_liquide.h), which the selection
// reaches.
struct CapaciteLiquide {
  bool calculee = false;     // `debitmaxi` holds the capacity
  CompteRendu compte_rendu;  // superheated water that turned plain is refused and yet has one
};
CapaciteLiquide calcul_debit_maxi_liquide(ArticleCourant& a, EtatProgramme& e);

// The viscosity-corrected capacity of the imposed orifice `s9`, in l/h or kg/h by the flow
// basis (always kg/h with ISO 4126-1, whose formula it corrects by Kv).
CompteRendu debit_liquide_viscosite(ArticleCourant& a, EtatProgramme& e);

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
void conversion_debit_liquide(ArticleCourant& a, const QString& texte, int index);

// The viscosity units, in list order: "Centipoises", "Centistokes", "Degré Engler",
// "Degré Barbey".
const QStringList& unites_viscosite();
// A viscosity in the unit of index `index` (-1 counts as 0), in centipoise, for a liquid of
// relative density `densite`. A viscosity of 0 means no viscosity in every unit.
double viscosite_centipoise(double x, int index, double densite);
// `valviscosite` from the typed `viscosite`, the unit of index `index` and `densitegaz`.
void conversion_viscosite(ArticleCourant& a, int index);

// A relieving temperature typed in the unit of index `index` ("°Celsius", "°Fahrenheit",
// "°Kelvin"; -1 counts as 0), in °C.
double temperature_liquide_celsius(double t, int index);
// `valtemp` and `valtempk` (truncated to 2 decimals). It leaves the flow basis alone.
void conversion_temperature_liquide(ArticleCourant& a, double t, int index);

}  // namespace orifex
