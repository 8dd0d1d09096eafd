#pragma once
// Steam sizing: the required orifice area for steam by the four codes held in `api_520`
// ("1" API 520 without certification, "2" API 520 with certification, "3" ASME VIII div. 1,
// "4" ISO 4126-1), with the superheat correction Ksh (datacs.val), the Napier correction Kn
// and the back-pressure correction Kb; for ISO 4126-1 the specific volume, isentropic exponent
// and coefficient C of datacs_iso.val. Also the saturation-temperature lookups and the unit
// conversions of the steam entry window.
//
// Everything reads and writes `article_courant`. Every routine that can refuse returns false
// after a failed check: its message has been shown (balloon), `code_retour` is "1" and
// `indicateur_modif` 1, and the required area is left at 0, so that no stale or meaningless
// area can reach the valve selection. The reasons: no flow, a set pressure outside the steam
// tables, a back pressure at or above the set pressure, a discharge coefficient of 0, a
// missing or unreadable table file, a relieving pressure or temperature outside a table, or a
// table value that cannot be used.
#include <QString>
#include <QStringList>
#include <optional>

namespace orifex {

// Texts of `naturefluide` for steam. "Vapeur" alone (the flashed part of superheated water)
// is neither: the API 520 and ASME codes apply no superheat correction to it and ISO 4126-1
// takes its properties at the relieving temperature.
inline const QString vapeur_saturee = QStringLiteral("Vapeur saturée");
inline const QString vapeur_surchauffee = QStringLiteral("Vapeur surchauffée");

// The limits of the steam tables on the set pressure, bar g.
constexpr float tarage_maxi_vapeur_api = 200.0f;  // codes "1" to "3" (datacs.val)
constexpr float tarage_maxi_vapeur_iso = 219.0f;  // code "4" (datacs_iso.val)

// The single entry point: for code "4" the ISO properties then the ISO area, otherwise the
// Napier formula with Ksh for superheated steam (1 for any other steam).
bool calcul_section_vapeur();

// The ISO 4126-1 area; expects `viso`, `k1` (isentropic exponent) and `ciso` from
// coefficient_surchauffe_iso.
bool calcul_section_vapeur_iso();

// Ksh from datacs.val into `k1` (1 for saturated steam), truncated to 3 decimals.
bool coefficient_surchauffe();

// `viso`, `k1` and `ciso` from datacs_iso.val at the relieving pressure (and, for any steam
// that is not saturated, the relieving temperature), each to 4 decimals.
bool coefficient_surchauffe_iso();

// Napier factor Kn: 1 below 100 bar g; from 100 bar g (0.1906 P - 1000) / (0.2292 P - 1061)
// with P the relieving pressure in psia, to 3 decimals, at least 1. nullopt where the
// expression has no meaning (P at or beyond its pole, 4629 psia).
std::optional<float> facteur_napier(float valtarage, float valsurpression);

// Relieving pressure P1 in bar a of the API 520 / ASME formula: set pressure + overpressure
// (in % of the set pressure) + 1, to 3 decimals.
float pression_ouverture_vapeur(float valtarage, float valsurpression);

// The steam tables' limit on the set pressure by code: 200 bar g for codes "1" to "3"
// (message 635/170), 219 bar g for code "4" (635/169). False after the message.
bool controle_tarage_vapeur();

// ---------------------------------------------------------------------------------------
// Saturation temperature of saturated steam.

enum class ResultatSaturation {
  SansObjet,  // nothing to look up (no set pressure, or the steam is not saturated)
  Trouvee,    // `valtemp`, `temp_saturation` and `temp` hold the saturation temperature
  HorsTable,  // beyond the table: the steam is now superheated and the user types the
              // temperature (message 635/779 shown)
  Echec,      // the table cannot be read: failed check, message shown
};

// Codes "1" to "3": table vapsat by the key set pressure x 1.0197 + 0.98 (whole number),
// the whole part of the temperature.
ResultatSaturation temperature_saturation();

// Code "4": datacs_iso.val, interpolated between the rows that bracket the absolute set
// pressure, to 2 decimals. It also sets the ISO overpressure: 10 % from 1 bar g, and 0.1 bar
// below 1 bar g (never resetting that one to 10).
ResultatSaturation temperature_saturation_iso();

// The lookup of the item's code: the one lookup every place of the steam window runs.
ResultatSaturation temperature_saturation_code();

// Turns the item into superheated steam after a saturation lookup went beyond its table or
// the relieving temperature exceeds the saturation temperature: `naturefluide`,
// `indicateur_modif`; the window updates its option buttons.
void passage_vapeur_surchauffee();

// ---------------------------------------------------------------------------------------
// Unit conversions of the steam window.

// The flow units, in list order: "Kg/H", "Lbs/H", "Kg/S", "Tonnes/H".
const QStringList& unites_debit_vapeur();
// A flow typed in the unit of list index `index` (-1 counts as 0), in kg/h.
double debit_vapeur_kg_h(double x, int index);

// A relieving temperature typed in the unit of index `index` ("°Celsius", "°Fahrenheit",
// "°Kelvin"; -1 counts as 0), in °C: °C to 3 decimals, (t - 32) x 5 / 9, t - 273.15.
double temperature_vapeur_celsius(double t, int index);

}  // namespace orifex
