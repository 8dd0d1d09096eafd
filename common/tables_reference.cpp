#include "common/tables_reference.h"

#include "common/base.h"
#include "common/chemins.h"
#include "common/nombres.h"

namespace orifex {

namespace {

// Column names are compared without regard to case (QSqlRecord::indexOf does so).
QVariant valeur(const QSqlRecord& r, const char* colonne) {
  const int i = r.indexOf(QString::fromUtf8(colonne));
  return i < 0 ? QVariant() : r.value(i);
}

Cellule cellule(const QSqlRecord& r, const char* colonne) {
  const QVariant v = valeur(r, colonne);
  if (v.isNull()) return std::nullopt;
  const QString t = v.toString();
  if (t.trimmed().isEmpty()) return std::nullopt;
  return lire_nombre(t);
}

TablesBase& base_programme() {
  static TablesBase base;
  return base;
}

TablesReference*& source() {
  static TablesReference* s = nullptr;
  return s;
}

}  // namespace

QString nom_table(TableCoefficients table) {
  switch (table) {
    case TableCoefficients::Api52093:
      return QStringLiteral("api52093");
    case TableCoefficients::Api520avec:
      return QStringLiteral("api520avec");
    case TableCoefficients::IsoCoeffecoul:
      return QStringLiteral("iso_coeffecoul");
  }
  return {};
}

QString nom_table(TableCorrection table) {
  switch (table) {
    case TableCorrection::Gazcpresv10:
      return QStringLiteral("gazcpresv10");
    case TableCorrection::Gazcpresv16:
      return QStringLiteral("gazcpresv16");
    case TableCorrection::Liqcpresv:
      return QStringLiteral("liqcpresv");
  }
  return {};
}

std::optional<QList<QSqlRecord>> lignes_reference(const QString& chemin, const QString& table) {
  db::Connexion base = db::Connexion::ouvrir(
      chemin.isEmpty() ? RenvoiChemin(QStringLiteral("orifex.mdb")) : chemin);
  if (!base.ok()) return std::nullopt;
  return base.lignes(table);
}

QString texte_cellule(const QSqlRecord& r, const char* colonne) {
  const QVariant v = valeur(r, colonne);
  return v.isNull() ? QString() : v.toString();
}

double nombre_cellule(const QSqlRecord& r, const char* colonne) {
  return lire_nombre(texte_cellule(r, colonne));
}

std::optional<LigneCoefficients> TablesBase::coefficients(TableCoefficients table) const {
  const auto lignes = lignes_reference(chemin_, nom_table(table));
  if (!lignes || lignes->isEmpty()) return std::nullopt;
  const QSqlRecord& r = lignes->first();
  return LigneCoefficients{cellule(r, "GAZ"), cellule(r, "Vapeur"), cellule(r, "Liquide")};
}

std::optional<QList<LigneSectapi>> TablesBase::sectapi() const {
  const auto lignes = lignes_reference(chemin_, QStringLiteral("sectapi"));
  if (!lignes) return std::nullopt;
  QList<LigneSectapi> r;
  r.reserve(lignes->size());
  for (const QSqlRecord& l : *lignes) {
    r.append({texte_cellule(l, "Symbol buse"), texte_cellule(l, "Section"),
              texte_cellule(l, "Section sqinch"), texte_cellule(l, "SectionR"),
              texte_cellule(l, "SectionR sqinch")});
  }
  return r;
}

std::optional<QList<GazParfait>> TablesBase::gaz_parfaits() const {
  const auto lignes = lignes_reference(chemin_, QStringLiteral("gazparfaits"));
  if (!lignes) return std::nullopt;
  QList<GazParfait> r;
  r.reserve(lignes->size());
  for (const QSqlRecord& l : *lignes) {
    r.append({texte_cellule(l, "Nom Français"), texte_cellule(l, "Nom Anglais"),
              texte_cellule(l, "Masse Moléculaire"), texte_cellule(l, "Cp/cv")});
  }
  return r;
}

std::optional<QList<LigneCoefficientC>> TablesBase::coefficients_c() const {
  const auto lignes = lignes_reference(chemin_, QStringLiteral("coefficientC"));
  if (!lignes) return std::nullopt;
  QList<LigneCoefficientC> r;
  r.reserve(lignes->size());
  for (const QSqlRecord& l : *lignes) r.append({texte_cellule(l, "c"), texte_cellule(l, "k")});
  return r;
}

std::optional<QList<LigneCorrection>> TablesBase::correction(TableCorrection table) const {
  const auto lignes = lignes_reference(chemin_, nom_table(table));
  if (!lignes) return std::nullopt;
  QList<LigneCorrection> r;
  r.reserve(lignes->size());
  for (const QSqlRecord& l : *lignes) {
    r.append({nombre_cellule(l, "pourcentage"), nombre_cellule(l, "coefficient")});
  }
  return r;
}

TablesMemoire TablesMemoire::copie(const TablesReference& s) {
  TablesMemoire m;
  for (TableCoefficients t : {TableCoefficients::Api52093, TableCoefficients::Api520avec,
                              TableCoefficients::IsoCoeffecoul}) {
    m.coefficients_[static_cast<int>(t)] = s.coefficients(t);
  }
  m.sectapi_ = s.sectapi();
  m.gaz_parfaits_ = s.gaz_parfaits();
  m.coefficients_c_ = s.coefficients_c();
  for (TableCorrection t :
       {TableCorrection::Gazcpresv10, TableCorrection::Gazcpresv16, TableCorrection::Liqcpresv}) {
    m.corrections_[static_cast<int>(t)] = s.correction(t);
  }
  return m;
}

TablesReference& tables_reference() {
  TablesReference* s = source();
  return s ? *s : base_programme();
}

void definir_tables_reference(TablesReference* tables) { source() = tables; }

}  // namespace orifex
