#pragma once
// Gas and vapour sizing: the coefficient C from the ratio of specific heats, the required
// orifice area by each code ("1" API 520, "2" API 520 certified, "3" ASME VIII div. 1 with
// 0.9 × Kd, "4" ISO 4126-1), the back-pressure correction of subcritical flow at set
// pressures below 1 bar g, and the checks of the gas-only entry fields.
//
// Two levels:
//  - pure functions over a small input struct (coefficient_c, section_gaz, debit_gaz), which
//    the selection window also uses for the rated capacity of an orifice;
//  - routines over the item record they are given (calcul_coefficient_c, calcul_section_gaz,
//    correction_souscritique), which read and write the record members with their declared
//    types (floats), the arithmetic in between in double. They show nothing: what they refuse
//    or have to say comes back as a CompteRendu, which the caller shows.
//
// Units: pressures in bar (P1 absolute), temperatures in K, areas in cm², mass flows in kg/h,
// normal volume flows in Nm3/h, M in kg/kmol, G relative to air.
#include <QString>
#include <optional>

#include "common/compte_rendu.h"

namespace orifex {

struct ArticleCourant;

// ---------------------------------------------------------------------------------------
// Coefficient C

struct CoefficientC {
  double c1 = 0;    // for the API 520 and ASME formulas: RoundNumber(520 × F, 2)
  double ciso = 0;  // for the ISO 4126-1 formula: RoundNumber(3.948 × F, 2)
};
// F = √(k × (2 / (k + 1))^((k + 1) / (k − 1))). k = 1 takes the limit of F as k tends to 1,
// e^(−1/2) (C = 315.40 and 2.39), instead of dividing by zero; k ≤ 0 gives 0.
CoefficientC coefficient_c(double k);
// Writes c1 and ciso from cp_cv.
void calcul_coefficient_c(ArticleCourant& a);

// ---------------------------------------------------------------------------------------
// Area and capacity

struct DonneesGaz {
  QString code;         // api_520: "1" to "4"
  double kd = 0;        // Kd used (ASME: already × 0.9)
  double c = 0;         // C: c1 for codes "1" to "3", ciso for code "4"
  double p1 = 0;        // relieving pressure, bar a
  double kb = 1;        // back-pressure correction
  double t = 0;         // relieving temperature, K
  double z = 1;         // compressibility factor
  double m = 0;         // molecular mass, kg/kmol
  double g = 0;         // relative density to air (normal volume flow only)
  double debit = 0;     // kg/h, or Nm3/h when `volume`
  bool volume = false;  // normal volume flow; code "4" converts it to kg/h (× M / 22.4)
};

// Why a set of values cannot be sized: every one of them would give an infinite, zero or
// meaningless area.
enum class DefautGaz { Aucun, Kd, C, P1, Kb, Temperature, Z, MasseMol, Densite, Debit };
DefautGaz defaut_donnees(const DonneesGaz& d);

// The required area in cm², unrounded:
//  codes "1" to "3", Nm3/h: A = V × √(T Z G) / (Kd C P1 3.165 Kb)
//  codes "1" to "3", kg/h:  A = W × 1.3164 / (Kd C P1 Kb √(M / (T Z)))
//  code "4" (kg/h; Nm3/h first becomes W = V × M / 22.4):
//                           A = W / (Kd C P1 Kb √(M / (T Z))) / 100
// Returns 0 when defaut_donnees finds a fault or the values give no finite area.
double section_gaz(const DonneesGaz& d);

// The inverse: the flow that the area A (cm²) passes under the same conditions, in the unit
// of d.debit (kg/h, or Nm3/h when d.volume; for code "4" always kg/h); 0 for values that
// cannot be sized, an area that is not a finite positive number, or no finite flow. d.debit
// is not read.
//  codes "1" to "3", Nm3/h: V = A Kd C P1 3.165 Kb / √(T Z G)
//  codes "1" to "3", kg/h:  W = A Kd C P1 √(M / (T Z)) Kb / 1.3164
//  code "4":                W = 100 A Kd C P1 Kb √(M / (T Z))
double debit_gaz(const DonneesGaz& d, double section_cm2);

// The rounding of the required area: above 0.99 cm², 2 decimals (codes "1" to "3") or 6
// decimals (code "4"); 0.99 cm² or less, 3 decimals, or more for a tiny area (see
// arrondi_significatif); each held with 4 decimals (see section_tenue).
double arrondi_section(double a, const QString& code);

// A value rounded to `decimales` decimals, or to as many more (up to 9) as keep two of its
// significant digits: 0.0026 cm² to 3 decimals stays 0.0026 (not 0.003), to 2 decimals it is
// not 0. A tiny required area so prints and selects as the area it is.
double arrondi_significatif(double x, int decimales);

// An area as the item holds it (4 decimals): a positive area that the holding would make 0
// is held as 0.0001, the smallest it holds, above the need, never taken for no area.
double section_tenue(double x);

// The relieving pressure in bar a: P1 = Pset + Pset × overpressure / 100 + 1; with code "4"
// below 1 bar g the overpressure is 0.1 bar: P1 = Pset + 0.1 + 1.
double pression_ouverture(const QString& code, double valtarage, double valsurpression);

// ---------------------------------------------------------------------------------------
// Routines over the item record

// The inputs of the area formula from the record, read once calcul_section_gaz has set the
// relieving pressure, the coefficient used and the back-pressure correction (plouvert,
// kd_utilise, correction_cpression).
DonneesGaz donnees_gaz(const ArticleCourant& a);

// Computes plouvert, kd_utilise, correction_cpression, kb (below 1 bar g), the required area
// section_calculee (cm², 4 decimals), section_calculee_sq (in², 3 decimals), s9 and s9_sq.
// With code "4" and a normal volume flow, valdebit becomes the mass flow in kg/h and
// indicateur_unitdebit 0, so that whatever reads the flow afterwards (noise, reaction force)
// reads a mass flow and never applies M / 22.4 a second time.
// Values that cannot be sized (a coefficient, Z, M, T or C of 0, a back pressure at or above
// the relieving pressure, a rupture-disc factor outside 0 … 1, an overpressure of another
// code) are refused with their message, and the area stays 0.
CompteRendu calcul_section_gaz(ArticleCourant& a);

// Kb of a set pressure below 1 bar g (subcritical flow): writes plouvert, kb and
// correction_cpression; with code "4" reports the subcritical notice (540/558) when the flow
// is not critical. Refused when the back pressure is not below the relieving pressure.
CompteRendu correction_souscritique(ArticleCourant& a);

// Pure forms of the two factors.
// Codes "1" to "3": Kb = √x truncated to 2 decimals, 0 becoming 1; q = (Pb + 1) / P1.
double kb_souscritique_api(double k, double q);
// Code "4" and the constant back pressure: F2 and Kb = RoundNumber(735 F2 √(1 − r) / c1, 2).
double f2_souscritique(double k, double r);
double kb_souscritique(double k, double r, double c1);
// The critical pressure ratio (2 / (k + 1))^(k / (k − 1)).
double rapport_critique(double k);

// ---------------------------------------------------------------------------------------
// Gas-only entry checks

// Cp/cv as typed: an empty text passes; fewer than 3 characters or a second character other
// than "." is refused as it stands; a value outside 1.001 … 3 is refused and cp_cv becomes 0.
enum class ResultatCpcv { Passe, Refuse, RefuseMisAZero };
ResultatCpcv validation_cpcv(const QString& texte);

// Relative density from M: M / 28.97 held as a Single, then truncated to 3 decimals.
double densite_gaz(double masse_mol);

// Z within 0.001 … 3.
bool z_admis(double z);

// The overpressure allowed by the code: "1" to "3": 10, 16 or 21 %; "4": 10 %, or 0.1 bar
// when the set pressure is below 1 bar g.
bool surpression_admise(const QString& code, double valsurpression, double valtarage);

// The relieving and design temperatures: −267.77 … 537.8 °C.
bool temperature_admise(double t_celsius);

// The set pressure: 0.1 … 441 bar g. Returns 0 when it passes, else the failed limit's
// message (title, text) codes.
struct MessageCode {
  int titre = 0;
  int texte = 0;
};
std::optional<MessageCode> controle_plage_tarage(double valtarage);

// The spring setting: the set pressure, less a constant back pressure unless a bellows is
// fitted.
double reglage_ressort(double valtarage, double valcpression, const QString& naturecpression,
                       const QString& soufflet);

// "Oui" or "Yes" (the yes/no members hold either language).
bool oui(const QString& texte);

}  // namespace orifex
