#pragma once
// The discharge coefficient Kd of the valve and the checks of the coefficient and orifice
// tables. Code "1" (API 520 without certification) reads table api52093, codes "2" and "3"
// (API 520 certified, ASME VIII div. 1) the certified table api520avec, code "4" (ISO 4126-1)
// iso_coeffecoul; the actual orifice areas are in sectapi. The ASME factor 0.9 is applied by
// the area formulas, not here.
//
// The checks work on the item record they are given and show nothing: a check that fails
// returns its refusal as a ControleTable, which names the window that edits the faulty table
// (Feuille_coefficient, Feuille_tableasme) and the balloon that stands for it in a build
// without that window. The caller shows it with montrer_refus_table.
#include <QString>
#include <optional>

#include "common/compte_rendu.h"
#include "common/tables_reference.h"

namespace orifex {

struct ArticleCourant;

// What a check of the coefficient or orifice tables reports.
struct ControleTable {
  CompteRendu compte_rendu;  // a failure refuses with the balloon's message
  QString fenetre;           // the window that edits the faulty table; empty: the balloon alone
  bool ok() const { return compte_rendu.ok; }
};
// Shows a failed check: the table's window when this build has it, else the balloon. Nothing
// for a check that passed.
void montrer_refus_table(const ControleTable& c);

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

// Loads kd for the record's fluide and api_520 from the certified table (the ISO table with
// code "4") and checks that the values the fluid needs are there.
ControleTable charge_coefficient_kd(ArticleCourant& a);

// Checks iso_coeffecoul for the record's fluid; for a liquid also sets kd_iso_liquide and
// kp = 1.
ControleTable controle_coefficient_iso(ArticleCourant& a);

// Checks that every row of sectapi has its actual areas (SectionR, SectionR sqinch).
// Returns the index of the first incomplete row, or -1 when the table is complete; a table
// that cannot be read counts as incomplete at row 0.
int premiere_ligne_incomplete(const std::optional<QList<LigneSectapi>>& sectapi);
ControleTable controle_sectapi(const std::optional<QList<LigneSectapi>>& sectapi);

// A check shown as the offer choice and the entry windows show it: a failure through
// montrer_refus_table. Returns whether the check passed, which is what the caller goes by.
bool rendre_compte(const ControleTable& c);

// The Kd a fluid entry window reads for its sizing: the column of `colonne` ("Gaz", "Vapeur",
// "Liquide") in the first row of the record's code's table (api52093 included). Nothing is
// read with the construction "autre" (the typed coefficient applies), and the check passes.
// A missing table, row or value, or a coefficient of 0, is refused, and kd = 0 (so that no
// area is ever computed with the coefficient of another code).
ControleTable lecture_kd(ArticleCourant& a, const QString& colonne);
// The same decision without effects: the coefficient, or nullopt when it is refused.
std::optional<double> kd_de_la_table(const std::optional<LigneCoefficients>& ligne,
                                     const QString& colonne);

// The refusal of an incomplete coefficient table for the code `api_520`, whose column
// `colonne` of its first row holds no coefficient: the message names the table, the row and
// the column, and the coefficient window opens on it; api52093, which has no editor, is said
// alone.
ControleTable refus_table_coefficients(const QString& api_520, const QString& colonne);

}  // namespace orifex
