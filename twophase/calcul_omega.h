#pragma once
// The omega method of API 520 Part I appendix D for one two-phase case, in US units, over the
// shared record: relieving and back pressures, omega of the case (equation D.2 from the phase
// properties, D.3 from the specific volume at 90 % of the inlet pressure, D.4 from the gas
// phase alone), critical pressure ratio, critical or subcritical mass flux, two-phase
// discharge coefficient, back-pressure factor Kb, rupture-disc factor Kc, required area
// A = 0.04 W / (Kd Kb Kc G) in in2, the API 526 orifice and its rated flow.
//
// Each result is stored in the record in single precision before the next step reads it. The
// calculation stops at the first step that cannot be computed (a division by zero, the root
// or logarithm of a value that has none, a lookup without a row): the fields written so far
// keep their new values, the others their old ones, and the outcome says why.
#include <QString>

#include "twophase/donnees_cas.h"
#include "twophase/tables_diphasiques.h"

namespace orifex::diphasique {

// D1-D2, D3, D4 and D15 (flashing two-phase flow, D15 with a non-condensable gas and omega from
// v9 as in D3); D8 and D9 (subcooled liquid, omega_s from properties or from the density at
// 90 %); D14 (flashing with a non-condensable gas, omega from properties).
enum class Cas { D1_D2, D3, D4, D8, D9, D14, D15 };

struct ResultatCalcul {
  enum class Etat { complet, trop_grande, erreur };
  Etat etat = Etat::erreur;
  QString message;  // for an error: what to show (message 177, or what a lookup lacked)
  // Codes of the texts of the result rows written before the calculation ended (0: not
  // reached): flow pattern 44 or 47, critical flow 45 or 48, back-pressure limit 46 or 49;
  // in D8 and D9 the subcooling region 56 or 64, the high-subcooling flow 45, 65 or 66 (in
  // texte_ecoulement) and the low-subcooling flow 45, 48 or 66 (in texte_critique).
  int texte_region = 0;
  int texte_ecoulement = 0;
  int texte_critique = 0;
  int texte_limite = 0;
  // The required area as the rated capacity uses it, unrounded (in2). The capacity is in lb/h
  // and kg/h, or in US gallons per minute and m3/h for the liquid cases D8 and D9.
  float section_requise_exacte = 0;
};

ResultatCalcul calcul_omega(Cas cas, DonneesCas& d, TablesDiphasiques& tables);

// The steps where the inputs alone can leave omega at zero or below, reckoned exactly as the
// calculation takes them from the record (the input checks ask them before calculating):
// omega of D3 and D15 from the specific volumes at the inlet and at 90 %, kept to 3 decimals;
// omega_s of D9 from the densities at the inlet and at 90 %; the gas mass fraction of D4,
// kept to 4 decimals, which its omega is proportional to. Not finite where the inputs give no
// value.
float omega_v9(const DonneesCas& d);
float omega_s_densites(const DonneesCas& d);
float fraction_gaz(const DonneesCas& d);

// D14's partial pressures of the gas and of the vapour are typed to a few digits each: the two
// together may pass the relieving pressure P0 by what that rounding explains, at most 0.5 % of
// P0 (4.07 + 1.152 = 5.222 bar abs against 5.219). The highest value one of them or their sum
// may take, in psia, for the relieving pressure `p0` (psia); the input checks refuse beyond.
constexpr double kArrondiPressionsPartielles = 0.005;
float plafond_pressions_partielles(float p0);

}  // namespace orifex::diphasique
