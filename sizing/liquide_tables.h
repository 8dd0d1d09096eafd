#pragma once
// The reference tables of the liquid sizing that the shared reference interface
// (common/tables_reference.h: coefficients, orifice areas, back-pressure corrections) does not hold:
// the usual liquids of the entry window (liquide), the viscosity correction (viscosite) and
// the two water tables of superheated water that flashes (molier by temperature, molier1 by
// pressure).
//
// Two sources, as for the other reference tables: the program folder's tables held in memory
// (common/tables_reference.h: read once, again after an editor's write), or a file given, and
// rows filled by a test or a benchmark.
#include <QList>
#include <QString>
#include <optional>

namespace orifex {

// liquide: a usual liquid, its names and its relative density as stored (a text).
struct LigneLiquideUsuel {
  QString nom_francais;  // "Nom Français"
  QString nom_anglais;   // "Nom Anglais"
  QString densite;       // "Densité"
};

// viscosite: Reynolds number and the factor Kv of the liquid formula.
struct LigneViscosite {
  double reynolds = 0;
  float kv = 0;  // column "Kw"
};

// molier: water by temperature, °C; enthalpy in kcal/kg; specific volume in m³/kg.
struct LigneMolier {
  double temp = 0;
  double enthalpie = 0;  // column "entalpie"
  double volume = 0;     // column "poidspecif"
};

// molier1: saturated water by gauge pressure, bar g; enthalpy and latent heat in kcal/kg.
struct LigneMolier1 {
  double tarage = 0;
  double enthalpie = 0;
  double chaleur = 0;
};

class TablesLiquide {
 public:
  virtual ~TablesLiquide() = default;
  // nullopt: the table (or its database) cannot be read. Rows in stored order.
  virtual std::optional<QList<LigneLiquideUsuel>> liquides() const = 0;
  virtual std::optional<QList<LigneViscosite>> viscosite() const = 0;
  virtual std::optional<QList<LigneMolier>> molier() const = 0;
  virtual std::optional<QList<LigneMolier1>> molier1() const = 0;
};

// The program folder's reference tables in memory, or the file given, read at each call.
class TablesLiquideBase : public TablesLiquide {
 public:
  TablesLiquideBase() = default;
  explicit TablesLiquideBase(QString chemin) : chemin_(std::move(chemin)) {}
  std::optional<QList<LigneLiquideUsuel>> liquides() const override;
  std::optional<QList<LigneViscosite>> viscosite() const override;
  std::optional<QList<LigneMolier>> molier() const override;
  std::optional<QList<LigneMolier1>> molier1() const override;

 private:
  QString chemin_;  // empty: the program folder's tables in memory
};

// Rows held in memory; a table left nullopt reads as missing.
class TablesLiquideMemoire : public TablesLiquide {
 public:
  std::optional<QList<LigneLiquideUsuel>> liquides_;
  std::optional<QList<LigneViscosite>> viscosite_;
  std::optional<QList<LigneMolier>> molier_;
  std::optional<QList<LigneMolier1>> molier1_;

  static TablesLiquideMemoire copie(const TablesLiquide& source);

  std::optional<QList<LigneLiquideUsuel>> liquides() const override { return liquides_; }
  std::optional<QList<LigneViscosite>> viscosite() const override { return viscosite_; }
  std::optional<QList<LigneMolier>> molier() const override { return molier_; }
  std::optional<QList<LigneMolier1>> molier1() const override { return molier1_; }
};

// The source the liquid sizing reads; installing nullptr puts the database back.
TablesLiquide& tables_liquide();
void definir_tables_liquide(TablesLiquide* tables);

}  // namespace orifex
