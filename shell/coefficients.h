#pragma once
// The discharge coefficient Kd of the valve and the checks of the coefficient and orifice
// tables. Code "1" (API 520 without certification) reads table api52093, codes "2" and "3"
// (API 520 certified, ASME VIII div. 1) the certified table api520avec, code "4" (ISO 4126-1)
// iso_coeffecoul; the actual orifice areas are in sectapi. The ASME factor 0.9 is applied by
// the area formulas, not here.
//
// Each check that fails has shown its warning (the window Feuille_coefficient or
// Feuille_tableasme, or, in a build without those windows, a balloon with their texts) and
// leaves code_retour = "1"; callers clear code_retour first and stop when it is "1".
#include <QString>
#include <optional>

#include "common/tables_reference.h"

namespace orifex {

struct ArticleCourant;

// The table of a code: "4" iso_coeffecoul, "1" api52093, any other code api520avec.
TableCoefficients table_du_code(const QString& api_520);

// What charge_coefficient_kd decides from the first row of the certified or ISO table.
struct DecisionKd {
  std::optional<float> kd;  // nullopt: kd keeps its value
  bool kp_un = false;       // liquid: kp = 1
  bool echec = false;       // a value the fluid needs is 0 or missing
};
DecisionKd evaluer_coefficient_kd(const QString& fluide, const QString& api_520,
                                  const std::optional<LigneCoefficients>& ligne);

// Loads kd for the held fluide and api_520 from the certified table (the ISO table with code
// "4") and checks that the values the fluid needs are there.
void charge_coefficient_kd();

// Checks iso_coeffecoul for the held fluid; for a liquid also sets kd_iso_liquide and kp = 1.
void controle_coefficient_iso();

// Checks that every row of sectapi has its actual areas (SectionR, SectionR sqinch).
// Returns the index of the first incomplete row, or -1 when the table is complete; a table
// that cannot be read counts as incomplete at row 0.
int premiere_ligne_incomplete(const std::optional<QList<LigneSectapi>>& sectapi);
void controle_sectapi();

// The Kd a fluid entry window reads for its sizing: the column of `colonne` ("Gaz", "Vapeur",
// "Liquide") in the first row of the held code's table (api52093 included). Nothing is read
// with the construction "autre" (the typed coefficient applies) and true is returned.
// A missing table, row or value, or a coefficient of 0, is refused: the warning is shown,
// kd = 0 (so that no area is ever computed with the coefficient of another code) and
// code_retour = "1"; returns false.
bool lecture_kd(const QString& colonne);
// The same decision without effects: the coefficient, or nullopt when it is refused.
std::optional<double> kd_de_la_table(const std::optional<LigneCoefficients>& ligne,
                                     const QString& colonne);

// The warning of an incomplete coefficient table for the held code (the coefficient window
// when this build has it).
void avertir_table_coefficients();

}  // namespace orifex
