#pragma once
// Steam sizing: the required orifice area for steam by the four codes held in `api_520`
// ("1" API 520 without certification, "2" API 520 with certification, "3" ASME VIII div. 1,
// "4" ISO 4126-1), with the superheat correction Ksh (datacs.val), the Napier correction Kn
// and the back-pressure correction Kb; for ISO 4126-1 the specific volume, isentropic exponent
// and coefficient C of datacs_iso.val. Also the saturation-temperature lookups and the unit
// conversions of the steam entry window.
//
// Two levels, as for gas:
//  - pure functions over a small input struct (section_vapeur, debit_vapeur);
//  - routines over the item record and the program state they are given, which read and write
//    the record members with their declared types (floats), the arithmetic in between in
//    double. They show nothing: a routine that refuses returns its refusal and message as data
//    (CompteRendu, shown by the caller), marks the item as modified for the other windows
//    (indicateur_modif 1), and leaves the required area at 0, so that no stale or meaningless
//    area can reach the valve selection. The reasons: no flow, a set pressure outside the
//    steam tables, a back pressure at or above the set pressure, a discharge coefficient of 0,
//    a missing or unreadable table file, a relieving pressure or temperature outside a table,
//    a table value that cannot be used, or a factor or area that is not a finite positive
//    number.
//
// With an imposed orifice (`choixcalcul` "Orifice impose") there is no flow and no area:
// the routines compute everything the capacity of the orifice needs (plouvert, kd_utilise,
// k1, k6, the back-pressure correction and, for ISO 4126-1, ciso and viso) and leave the
// required area at 0.
//
// Units: pressures in bar (P1 absolute), temperatures in °C, areas in cm², flows in kg/h,
// specific volumes in m³/kg.
#include <QString>
#include <QStringList>
#include <optional>

#include "common/compte_rendu.h"
#include "sizing/issue.h"

namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

// Texts of `naturefluide` for steam. "Vapeur" alone (the flashed part of superheated water)
// is neither: the API 520 and ASME codes apply no superheat correction to it and ISO 4126-1
// takes its properties at the relieving temperature.
inline const QString vapeur_saturee = QStringLiteral("Vapeur saturée");
inline const QString vapeur_surchauffee = QStringLiteral("Vapeur surchauffée");

// The limits of the steam tables on the set pressure, bar g.
constexpr float tarage_maxi_vapeur_api = 200.0f;  // codes "1" to "3" (datacs.val)
constexpr float tarage_maxi_vapeur_iso = 219.0f;  // code "4" (datacs_iso.val)

// The critical point of water (IAPWS-IF97): above this pressure steam is never saturated.
constexpr double pression_critique_eau = 220.64;       // bar a
constexpr double temperature_critique_eau = 373.946;   // °C
// ISO 4126-1 treats steam as a perfect gas of the local isentropic exponent; within 5 % of the
// critical pressure, and above it, the steam is far from that and the formula is at the edge
// of its validity: the sizing goes on with a notice from this relieving pressure (bar a) up.
constexpr double pression_limite_iso_vapeur = 0.95 * pression_critique_eau;

// ---------------------------------------------------------------------------------------
// Area and capacity

struct DonneesVapeur {
  QString code;       // api_520: "4" ISO 4126-1, any other code the API 520 / ASME formula
  double kd = 0;      // Kd used (ASME: already × 0.9)
  double p1 = 0;      // relieving pressure, bar a
  double kb = 1;      // back-pressure correction
  double ksh = 1;     // superheat correction Ksh (codes "1" to "3")
  double kn = 1;      // Napier correction Kn (1 with ISO, whose C and v already hold it)
  double c = 0;       // ISO: coefficient C of the steam's isentropic exponent
  double v = 0;       // ISO: specific volume at the relieving conditions, m³/kg
  double debit = 0;   // kg/h
};

// Why a set of values cannot be sized: a factor of the code's formula that is not a finite
// positive number (ISO 4126-1 reads C and v, not Ksh), or a flow that is negative or not
// finite.
enum class DefautVapeur { Aucun, Kd, P1, Kb, Ksh, Kn, C, Volume, Debit };
DefautVapeur defaut_donnees(const DonneesVapeur& d);

// The required area in cm², unrounded (0 where defaut_donnees finds a fault or the values
// give no finite area):
//  codes "1" to "3": A = W / (0.525 P1 Kd Ksh Kn Kb) / 100
//  code "4":         A = W / (0.2883 Kd C Kn Kb √(P1 / v)) / 100
double section_vapeur(const DonneesVapeur& d);

// The inverse: the flow in kg/h that the area A (cm²) passes under the same conditions (0 for
// values that cannot be sized, or an area that is not a finite positive number). d.debit is
// not read.
//  codes "1" to "3": W = 100 A × 0.525 P1 Kd Ksh Kn Kb
//  code "4":         W = 100 A × 0.2883 Kd C Kn Kb √(P1 / v)
double debit_vapeur(const DonneesVapeur& d, double section_cm2);

// The inputs of the area formula from the record (kd_utilise, plouvert, correction_cpression,
// k1, k6, ciso, viso, valdebit).
DonneesVapeur donnees_vapeur(const ArticleCourant& a);

// ---------------------------------------------------------------------------------------
// Routines over the item record

// The single entry point: for code "4" the ISO properties then the ISO area, otherwise the
// Napier formula with Ksh for superheated steam (1 for any other steam).
CompteRendu calcul_section_vapeur(ArticleCourant& a, EtatProgramme& e);

// The ISO 4126-1 area; expects `viso`, `k1` (isentropic exponent) and `ciso` from
// coefficient_surchauffe_iso. From pression_limite_iso_vapeur up it adds its notice (an
// information: the sizing goes on).
CompteRendu calcul_section_vapeur_iso(ArticleCourant& a, EtatProgramme& e);

// Whether the Napier factor does not apply to the item: ISO 4126-1 steam, whose formula takes
// the real specific volume and so already holds what Kn corrects. `k6` then holds 1, a
// neutral factor, because the record and the quotation row keep Kn as a number; whoever
// shows Kn (a formula window, a stored row read back, which keeps api_520 and fluide) shows
// "not applicable" when this holds.
bool kn_sans_objet(const ArticleCourant& a);

// Ksh from datacs.val into `k1` (1 for saturated steam), truncated to 3 decimals.
CompteRendu coefficient_surchauffe(ArticleCourant& a, EtatProgramme& e);

// `viso`, `k1` and `ciso` from datacs_iso.val at the relieving pressure (and, for any steam
// that is not saturated, the relieving temperature), each to 4 decimals.
CompteRendu coefficient_surchauffe_iso(ArticleCourant& a, EtatProgramme& e);

// Napier factor Kn: 1 below 100 bar g; from 100 bar g (0.1906 P - 1000) / (0.2292 P - 1061)
// with P the relieving pressure in psia, to 3 decimals, at least 1. nullopt where the
// expression has no meaning (P at or beyond its pole, 4629 psia).
std::optional<float> facteur_napier(float valtarage, float valsurpression);

// Relieving pressure P1 in bar a of the API 520 / ASME formula: set pressure + overpressure
// (in % of the set pressure) + 1, to 3 decimals.
float pression_ouverture_vapeur(float valtarage, float valsurpression);

// The steam tables' limit on the set pressure by code: 200 bar g for codes "1" to "3"
// (message 635/170), 219 bar g for code "4" (635/169), refused beyond.
CompteRendu controle_tarage_vapeur(const ArticleCourant& a, EtatProgramme& e);

// ---------------------------------------------------------------------------------------
// Saturation temperature of saturated steam.

enum class ResultatSaturation {
  SansObjet,  // nothing to look up (no set pressure, or the steam is not saturated)
  Trouvee,    // `valtemp`, `temp_saturation` and `temp` hold the saturation temperature
  HorsTable,  // beyond the table: the steam is now superheated and the user types the
              // temperature (notice 635/779)
  Echec,      // the table cannot be read: refused with its message
};
// The outcome, with the notice or the refusal to show.
using Saturation = Issue<ResultatSaturation>;

// Codes "1" to "3": table vapsat by the key set pressure x 1.0197 + 0.98 (whole number),
// the whole part of the temperature.
Saturation temperature_saturation(ArticleCourant& a, EtatProgramme& e);

// Code "4": datacs_iso.val, interpolated between the rows that bracket the absolute set
// pressure, to 2 decimals. It also sets the ISO overpressure: 10 % from 1 bar g, and 0.1 bar
// below 1 bar g (never resetting that one to 10).
Saturation temperature_saturation_iso(ArticleCourant& a, EtatProgramme& e);

// The lookup of the item's code: the one lookup every place of the steam window runs.
Saturation temperature_saturation_code(ArticleCourant& a, EtatProgramme& e);

// Turns the item into superheated steam after a saturation lookup went beyond its table or
// the relieving temperature exceeds the saturation temperature: `naturefluide`,
// `indicateur_modif`; the window updates its option buttons.
void passage_vapeur_surchauffee(ArticleCourant& a, EtatProgramme& e);

// ---------------------------------------------------------------------------------------
// Unit conversions of the steam window.

// The flow units, in list order: "Kg/H", "Lbs/H", "Kg/S", "Tonnes/H".
const QStringList& unites_debit_vapeur();
// A flow typed in the unit of list index `index` (-1 counts as 0), in kg/h.
double debit_vapeur_kg_h(double x, int index);
// The unit of the steam window's list named `unitedebit`; "Kg/H" for a name the list does not
// hold (an imposed orifice, whose flow box and unit list are hidden).
QString unite_debit_vapeur(const QString& unitedebit);
// A flow in kg/h expressed in the unit named `unitedebit` (unite_debit_vapeur).
double debit_vapeur_dans_unite(double kg_h, const QString& unitedebit);

// A relieving temperature typed in the unit of index `index` ("°Celsius", "°Fahrenheit",
// "°Kelvin"; -1 counts as 0), in °C: °C to 3 decimals, (t - 32) x 5 / 9, t - 273.15.
double temperature_vapeur_celsius(double t, int index);

}  // namespace orifex
