#pragma once
// The reference tables of the sizing in orifex.mdb, behind one interface, for every program that
// reads them: the discharge coefficients
// (api52093, api520avec, iso_coeffecoul), the orifice areas (sectapi), the perfect gases
// (gazparfaits), the coefficients C (coefficientC) and the back-pressure corrections of
// balanced bellows (gazcpresv10, gazcpresv16, liqcpresv).
//
// Two sources:
//  - TablesBase reads the reference database orifex.mdb of the program folder, opening it for
//    each read and closing it afterwards, as the sizing always has (the user may correct a
//    table in its editor between two sizings);
//  - TablesMemoire holds the rows in memory: filled by a test, or loaded once from another
//    source (TablesMemoire::copie) where many sizings run on unchanged tables.
// The sizing reads through tables_reference(), the database by default.
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <array>
#include <memory>
#include <optional>

namespace orifex {

// The three coefficient tables, one per code family.
enum class TableCoefficients { Api52093, Api520avec, IsoCoeffecoul };
// The three back-pressure correction tables.
enum class TableCorrection { Gazcpresv10, Gazcpresv16, Liqcpresv };

QString nom_table(TableCoefficients table);
QString nom_table(TableCorrection table);

// A cell read as the sizing reads every stored number: nullopt when it holds no value (absent,
// or a text of blanks only); otherwise the leading number of its text (0 without one).
using Cellule = std::optional<double>;

// The first row of a coefficient table (only that row is used).
struct LigneCoefficients {
  Cellule gaz;      // column GAZ
  Cellule vapeur;   // column Vapeur
  Cellule liquide;  // column Liquide
};

// One row of sectapi, values as stored (texts).
struct LigneSectapi {
  QString symbole;       // "Symbol buse"
  QString section;       // "Section", cm²
  QString section_sq;    // "Section sqinch", in²
  QString section_r;     // "SectionR", cm²; empty when not filled in
  QString section_r_sq;  // "SectionR sqinch", in²; empty when not filled in
};

struct GazParfait {
  QString nom_francais;  // "Nom Français"
  QString nom_anglais;   // "Nom Anglais"
  QString masse_mol;     // "Masse Moléculaire", as stored
  QString cp_cv;         // "Cp/cv", as stored
};

struct LigneCoefficientC {
  QString c;  // as stored: the list shows it and the pick compares it
  QString k;
};

// A row of a correction table: back pressure in % of the set pressure, factor Kb or Kw.
struct LigneCorrection {
  double pourcentage = 0;
  double coefficient = 0;
};

class TablesReference {
 public:
  virtual ~TablesReference() = default;
  // nullopt: the table (or its database) cannot be read, or it has no row.
  virtual std::optional<LigneCoefficients> coefficients(TableCoefficients table) const = 0;
  // nullopt: the table cannot be read. Rows in stored order.
  virtual std::optional<QList<LigneSectapi>> sectapi() const = 0;
  virtual std::optional<QList<GazParfait>> gaz_parfaits() const = 0;
  virtual std::optional<QList<LigneCoefficientC>> coefficients_c() const = 0;
  virtual std::optional<QList<LigneCorrection>> correction(TableCorrection table) const = 0;
};

// The reference database of the program folder (RenvoiChemin("orifex.mdb")), or the file given.
class TablesBase : public TablesReference {
 public:
  TablesBase() = default;
  explicit TablesBase(QString chemin) : chemin_(std::move(chemin)) {}
  std::optional<LigneCoefficients> coefficients(TableCoefficients table) const override;
  std::optional<QList<LigneSectapi>> sectapi() const override;
  std::optional<QList<GazParfait>> gaz_parfaits() const override;
  std::optional<QList<LigneCoefficientC>> coefficients_c() const override;
  std::optional<QList<LigneCorrection>> correction(TableCorrection table) const override;

 private:
  QString chemin_;  // empty: the program folder's orifex.mdb at each read
};

// Rows held in memory; a table left nullopt reads as missing.
class TablesMemoire : public TablesReference {
 public:
  std::array<std::optional<LigneCoefficients>, 3> coefficients_;
  std::optional<QList<LigneSectapi>> sectapi_;
  std::optional<QList<GazParfait>> gaz_parfaits_;
  std::optional<QList<LigneCoefficientC>> coefficients_c_;
  std::array<std::optional<QList<LigneCorrection>>, 3> corrections_;

  // Every table of `source`, read once.
  static TablesMemoire copie(const TablesReference& source);

  std::optional<LigneCoefficients> coefficients(TableCoefficients table) const override {
    return coefficients_[static_cast<int>(table)];
  }
  std::optional<QList<LigneSectapi>> sectapi() const override { return sectapi_; }
  std::optional<QList<GazParfait>> gaz_parfaits() const override { return gaz_parfaits_; }
  std::optional<QList<LigneCoefficientC>> coefficients_c() const override {
    return coefficients_c_;
  }
  std::optional<QList<LigneCorrection>> correction(TableCorrection table) const override {
    return corrections_[static_cast<int>(table)];
  }
};

// The source the sizing reads. Installing nullptr puts the database back.
TablesReference& tables_reference();
void definir_tables_reference(TablesReference* tables);

// How every reader of the reference database takes its rows: the rows of `table` in stored
// order, the database `chemin` (the program folder's orifex.mdb when empty) opened for this
// read only; nullopt when the database or the table cannot be read.
std::optional<QList<QSqlRecord>> lignes_reference(const QString& chemin, const QString& table);
// A cell as stored, column named without regard to case: empty when the column is missing or
// holds no value.
QString texte_cellule(const QSqlRecord& r, const char* colonne);
// A cell by the suite's number rule (0 when missing or empty).
double nombre_cellule(const QSqlRecord& r, const char* colonne);

}  // namespace orifex
