/*
 * Reads the liquid reference tables into typed rows and chooses which source the liquid sizing
 * reads. TablesLiquideBase hands its path and a table name to valeur_reference, with one row
 * parser per table. tables_liquide returns whatever definir_tables_liquide last installed, or else
 * a default TablesLiquideBase with an empty path. copie takes a snapshot of any source in memory,
 * which a test can then edit and install.
 */
#include "sizing/liquide_tables.h"

#include "common/tables_reference.h"

namespace orifex {

namespace {

// The installed source lives in this function-local static. Its starting value, nullptr, selects
// the default base. The pointer is not owned here, so the installer must keep the object alive
// while it is installed.
TablesLiquide*& source() {
  static TablesLiquide* s = nullptr;
  return s;
}

QList<LigneLiquideUsuel> lire_liquides(const QList<QSqlRecord>& lignes) {
  return chaque_ligne<LigneLiquideUsuel>(lignes, [](const QSqlRecord& l) {
    // The density is kept as text, as LigneLiquideUsuel holds it; the other readers take every
    // column through nombre_requis.
    return LigneLiquideUsuel{texte_cellule(l, "Nom Français"), texte_cellule(l, "Nom Anglais"),
                             texte_nombre_cellule(l, "Densité")};
  });
}

QList<LigneViscosite> lire_viscosite(const QList<QSqlRecord>& lignes) {
  return chaque_ligne<LigneViscosite>(lignes, [](const QSqlRecord& l) {
    // Narrowed to float, as LigneViscosite holds Kv.
    return LigneViscosite{nombre_requis(l, "reynolds"),
                          static_cast<float>(nombre_requis(l, "Kw"))};
  });
}

QList<LigneMolier> lire_molier(const QList<QSqlRecord>& lignes) {
  return chaque_ligne<LigneMolier>(lignes, [](const QSqlRecord& l) {
    return LigneMolier{nombre_requis(l, "temp"), nombre_requis(l, "entalpie"),
                       nombre_requis(l, "poidspecif")};
  });
}

QList<LigneMolier1> lire_molier1(const QList<QSqlRecord>& lignes) {
  return chaque_ligne<LigneMolier1>(lignes, [](const QSqlRecord& l) {
    return LigneMolier1{nombre_requis(l, "tarage"), nombre_requis(l, "enthalpie"),
                        nombre_requis(l, "chaleur")};
  });
}

}  // namespace

std::optional<QList<LigneLiquideUsuel>> TablesLiquideBase::liquides() const {
  return valeur_reference<&lire_liquides>(chemin_, QStringLiteral("liquide"));
}

std::optional<QList<LigneViscosite>> TablesLiquideBase::viscosite() const {
  return valeur_reference<&lire_viscosite>(chemin_, QStringLiteral("viscosite"));
}

std::optional<QList<LigneMolier>> TablesLiquideBase::molier() const {
  return valeur_reference<&lire_molier>(chemin_, QStringLiteral("molier"));
}

std::optional<QList<LigneMolier1>> TablesLiquideBase::molier1() const {
  return valeur_reference<&lire_molier1>(chemin_, QStringLiteral("molier1"));
}

// Each table is copied as the source returns it, nullopt included, so a table unreadable in the
// source reads as missing in the copy. A TablesLiquideBase source is read here once per table.
TablesLiquideMemoire TablesLiquideMemoire::copie(const TablesLiquide& s) {
  TablesLiquideMemoire m;
  m.liquides_ = s.liquides();
  m.viscosite_ = s.viscosite();
  m.molier_ = s.molier();
  m.molier1_ = s.molier1();
  return m;
}

// The default base is built once, with an empty path; an installed source wins for as long as it
// stays installed.
TablesLiquide& tables_liquide() {
  static TablesLiquideBase base;
  TablesLiquide* s = source();
  return s ? *s : base;
}

void definir_tables_liquide(TablesLiquide* tables) { source() = tables; }

}  // namespace orifex
