#include "common/tables_reference.h"

#include <QCoreApplication>
#include <QHash>
#include <vector>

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

// A table of the program folder's orifex.mdb as read, with the forms made of its rows.
struct TableEnMemoire {
  QList<QSqlRecord> lignes;
  std::vector<std::pair<const void*, std::shared_ptr<const void>>> formes;
};

// The program's reference tables and the connection they are read through, for the program
// folder of `generation`. Used from the thread of the windows only, as every connection.
struct Memoire {
  unsigned generation = 0;
  bool suivie = false;  // generation says which folder the tables come from
  std::unique_ptr<db::Connexion> base;
  QHash<QString, TableEnMemoire> tables;

  void vider() {
    tables.clear();
    base.reset();
  }
};

Memoire& memoire_seule() {
  static Memoire m;
  return m;
}

// The tables of the program folder as it is now: another folder empties them.
Memoire& memoire() {
  Memoire& m = memoire_seule();
  const unsigned g = generation_dossier_programme();
  if (!m.suivie || m.generation != g) {
    m.vider();
    m.generation = g;
    m.suivie = true;
  }
  return m;
}

// The connection is closed with the application, while its database driver is still there.
void fermer_avec_l_application() {
  static bool inscrit = false;
  if (inscrit || !QCoreApplication::instance()) return;
  inscrit = true;
  qAddPostRoutine([] { memoire_seule().vider(); });
}

// The table held in memory, read now when it is not held yet; nullptr when the database or
// the table cannot be read (nothing is kept then: the next read tries again).
TableEnMemoire* table_en_memoire(const QString& table) {
  Memoire& m = memoire();
  const auto t = m.tables.find(table);
  if (t != m.tables.end()) return &t.value();
  if (!m.base) {
    m.base = std::make_unique<db::Connexion>(
        db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb"))));
    fermer_avec_l_application();
  }
  if (!m.base->ok()) {
    m.base.reset();
    return nullptr;
  }
  auto lignes = m.base->lignes(table);
  if (!lignes) return nullptr;
  return &m.tables.insert(table, TableEnMemoire{std::move(*lignes), {}}).value();
}

std::optional<LigneCoefficients> premiere_ligne_coefficients(const QList<QSqlRecord>& lignes) {
  if (lignes.isEmpty()) return std::nullopt;
  const QSqlRecord& r = lignes.first();
  return LigneCoefficients{cellule(r, "GAZ"), cellule(r, "Vapeur"), cellule(r, "Liquide")};
}

QList<LigneSectapi> lire_sectapi(const QList<QSqlRecord>& lignes) {
  return chaque_ligne<LigneSectapi>(lignes, [](const QSqlRecord& l) {
    return LigneSectapi{texte_cellule(l, "Symbol buse"), texte_cellule(l, "Section"),
                        texte_cellule(l, "Section sqinch"), texte_cellule(l, "SectionR"),
                        texte_cellule(l, "SectionR sqinch")};
  });
}

QList<GazParfait> lire_gaz_parfaits(const QList<QSqlRecord>& lignes) {
  return chaque_ligne<GazParfait>(lignes, [](const QSqlRecord& l) {
    return GazParfait{texte_cellule(l, "Nom Français"), texte_cellule(l, "Nom Anglais"),
                      texte_cellule(l, "Masse Moléculaire"), texte_cellule(l, "Cp/cv")};
  });
}

QList<LigneCoefficientC> lire_coefficients_c(const QList<QSqlRecord>& lignes) {
  return chaque_ligne<LigneCoefficientC>(lignes, [](const QSqlRecord& l) {
    return LigneCoefficientC{texte_cellule(l, "c"), texte_cellule(l, "k")};
  });
}

QList<LigneCorrection> lire_correction(const QList<QSqlRecord>& lignes) {
  return chaque_ligne<LigneCorrection>(lignes, [](const QSqlRecord& l) {
    return LigneCorrection{nombre_cellule(l, "pourcentage"), nombre_cellule(l, "coefficient")};
  });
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

namespace detail {

std::shared_ptr<const void> forme_en_memoire(const QString& table, const void* cle,
                                             FaiseurForme faire) {
  const TableEnMemoire* t = table_en_memoire(table);
  if (!t) return nullptr;
  for (const auto& [c, f] : t->formes) {
    if (c == cle) return f;
  }
  std::shared_ptr<const void> f = faire(t->lignes);
  // Found again: making the form may have read other tables into memory.
  if (TableEnMemoire* u = table_en_memoire(table)) u->formes.emplace_back(cle, f);
  return f;
}

}  // namespace detail

void recharger_tables_reference() { memoire_seule().vider(); }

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
  if (chemin.isEmpty()) {
    const TableEnMemoire* t = table_en_memoire(table);
    if (!t) return std::nullopt;
    return t->lignes;
  }
  db::Connexion base = db::Connexion::ouvrir(chemin);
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
  const auto f = forme_reference<&premiere_ligne_coefficients>(chemin_, nom_table(table));
  return f ? *f : std::nullopt;
}

std::optional<QList<LigneSectapi>> TablesBase::sectapi() const {
  return valeur_reference<&lire_sectapi>(chemin_, QStringLiteral("sectapi"));
}

std::optional<QList<GazParfait>> TablesBase::gaz_parfaits() const {
  return valeur_reference<&lire_gaz_parfaits>(chemin_, QStringLiteral("gazparfaits"));
}

std::optional<QList<LigneCoefficientC>> TablesBase::coefficients_c() const {
  return valeur_reference<&lire_coefficients_c>(chemin_, QStringLiteral("coefficientC"));
}

std::optional<QList<LigneCorrection>> TablesBase::correction(TableCorrection table) const {
  return valeur_reference<&lire_correction>(chemin_, nom_table(table));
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
