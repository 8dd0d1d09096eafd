#include "sizing/liquide_tables.h"

#include <QSqlRecord>

#include "common/base.h"
#include "common/chemins.h"
#include "common/nombres.h"

namespace orifex {

namespace {

// A stored value read by the suite's number rule; column names without regard to case.
double nombre(const QSqlRecord& r, const char* colonne) {
  const int i = r.indexOf(QString::fromUtf8(colonne));
  return i < 0 ? 0.0 : lire_nombre(r.value(i).toString());
}

QString texte(const QSqlRecord& r, const char* colonne) {
  const int i = r.indexOf(QString::fromUtf8(colonne));
  return i < 0 || r.value(i).isNull() ? QString() : r.value(i).toString();
}

std::optional<QList<QSqlRecord>> lire(const QString& chemin, const QString& table) {
  db::Connexion base = db::Connexion::ouvrir(chemin);
  if (!base.ok()) return std::nullopt;
  return base.lignes(table);
}

TablesLiquide*& source() {
  static TablesLiquide* s = nullptr;
  return s;
}

}  // namespace

QString TablesLiquideBase::chemin() const {
  return chemin_.isEmpty() ? RenvoiChemin(QStringLiteral("orifex.mdb")) : chemin_;
}

std::optional<QList<LigneLiquideUsuel>> TablesLiquideBase::liquides() const {
  const auto lignes = lire(chemin(), QStringLiteral("liquide"));
  if (!lignes) return std::nullopt;
  QList<LigneLiquideUsuel> r;
  r.reserve(lignes->size());
  for (const QSqlRecord& l : *lignes) {
    r.append({texte(l, "Nom Français"), texte(l, "Nom Anglais"), texte(l, "Densité")});
  }
  return r;
}

std::optional<QList<LigneViscosite>> TablesLiquideBase::viscosite() const {
  const auto lignes = lire(chemin(), QStringLiteral("viscosite"));
  if (!lignes) return std::nullopt;
  QList<LigneViscosite> r;
  r.reserve(lignes->size());
  for (const QSqlRecord& l : *lignes) {
    r.append({nombre(l, "reynolds"), static_cast<float>(nombre(l, "Kw"))});
  }
  return r;
}

std::optional<QList<LigneMolier>> TablesLiquideBase::molier() const {
  const auto lignes = lire(chemin(), QStringLiteral("molier"));
  if (!lignes) return std::nullopt;
  QList<LigneMolier> r;
  r.reserve(lignes->size());
  for (const QSqlRecord& l : *lignes) {
    r.append({nombre(l, "temp"), nombre(l, "entalpie"), nombre(l, "poidspecif")});
  }
  return r;
}

std::optional<QList<LigneMolier1>> TablesLiquideBase::molier1() const {
  const auto lignes = lire(chemin(), QStringLiteral("molier1"));
  if (!lignes) return std::nullopt;
  QList<LigneMolier1> r;
  r.reserve(lignes->size());
  for (const QSqlRecord& l : *lignes) {
    r.append({nombre(l, "tarage"), nombre(l, "enthalpie"), nombre(l, "chaleur")});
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
