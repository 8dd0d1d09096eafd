#include "sizing/liquide_tables.h"

#include "common/tables_reference.h"

namespace orifex {

namespace {

TablesLiquide*& source() {
  static TablesLiquide* s = nullptr;
  return s;
}

}  // namespace

std::optional<QList<LigneLiquideUsuel>> TablesLiquideBase::liquides() const {
  const auto lignes = lignes_reference(chemin_, QStringLiteral("liquide"));
  if (!lignes) return std::nullopt;
  QList<LigneLiquideUsuel> r;
  r.reserve(lignes->size());
  for (const QSqlRecord& l : *lignes) {
    r.append({texte_cellule(l, "Nom Français"), texte_cellule(l, "Nom Anglais"),
              texte_cellule(l, "Densité")});
  }
  return r;
}

std::optional<QList<LigneViscosite>> TablesLiquideBase::viscosite() const {
  const auto lignes = lignes_reference(chemin_, QStringLiteral("viscosite"));
  if (!lignes) return std::nullopt;
  QList<LigneViscosite> r;
  r.reserve(lignes->size());
  for (const QSqlRecord& l : *lignes) {
    r.append({nombre_cellule(l, "reynolds"), static_cast<float>(nombre_cellule(l, "Kw"))});
  }
  return r;
}

std::optional<QList<LigneMolier>> TablesLiquideBase::molier() const {
  const auto lignes = lignes_reference(chemin_, QStringLiteral("molier"));
  if (!lignes) return std::nullopt;
  QList<LigneMolier> r;
  r.reserve(lignes->size());
  for (const QSqlRecord& l : *lignes) {
    r.append({nombre_cellule(l, "temp"), nombre_cellule(l, "entalpie"),
              nombre_cellule(l, "poidspecif")});
  }
  return r;
}

std::optional<QList<LigneMolier1>> TablesLiquideBase::molier1() const {
  const auto lignes = lignes_reference(chemin_, QStringLiteral("molier1"));
  if (!lignes) return std::nullopt;
  QList<LigneMolier1> r;
  r.reserve(lignes->size());
  for (const QSqlRecord& l : *lignes) {
    r.append({nombre_cellule(l, "tarage"), nombre_cellule(l, "enthalpie"),
              nombre_cellule(l, "chaleur")});
  }
  return r;
}

TablesLiquideMemoire TablesLiquideMemoire::copie(const TablesLiquide& s) {
  TablesLiquideMemoire m;
  m.liquides_ = s.liquides();
  m.viscosite_ = s.viscosite();
  m.molier_ = s.molier();
  m.molier1_ = s.molier1();
  return m;
}

TablesLiquide& tables_liquide() {
  static TablesLiquideBase base;
  TablesLiquide* s = source();
  return s ? *s : base;
}

void definir_tables_liquide(TablesLiquide* tables) { source() = tables; }

}  // namespace orifex
