#pragma once
// The range each stored number column of the reference database allows, from the standard or
// from physics, kept as data: one row per table and column (names compared without regard to
// case). A discharge coefficient Kd, a back-pressure factor Kb or Kw and the viscosity factor
// Kv lie in (0, 1]; areas, molar masses, densities and Reynolds numbers above 0; a ratio of
// specific heats above 1; a minimum set pressure not below 0; a water temperature between
// 0 °C and the critical point.
//
// The reader of a table (common/tables_reference.h) checks a cell against it where it checks
// the text, and refuses the table naming the row and the column; a table editor
// (common/editeur_table.h) checks a typed value against it before it saves, naming the field.
//   if (const auto p = plage_colonne("viscosite", "Kw"); p && !p->contient(v)) ...
#include <QString>
#include <optional>

namespace orifex {

struct Plage {
  double bas;
  bool bas_inclus;
  double haut;  // +infinity: no upper bound
  bool haut_inclus;

  bool contient(double v) const;
  // The interval in the interface language: "]0 ; 1]" in French, "(0, 1]" in English.
  QString texte() const;
};

// The range of column `colonne` of table `table`; nullopt for a column without one.
std::optional<Plage> plage_colonne(const QString& table, const QString& colonne);

// The message of a stored table refused for a cell outside its range: table `table` of
// database `base`, row `ligne` (from 1), field `champ`, the text found.
QString message_cellule_hors_plage(const QString& base, const QString& table, int ligne,
                                   const QString& champ, const QString& texte,
                                   const Plage& plage);

// The message of an editor's field whose value is outside its range.
QString message_champ_hors_plage(const QString& champ, const QString& texte, const Plage& plage);

}  // namespace orifex
