#pragma once
// The reference tables of the sizing in orifex.mdb, behind one interface, for every program that
// reads them: the discharge coefficients
// (api52093, api520avec, iso_coeffecoul), the orifice areas (sectapi), the perfect gases
// (gazparfaits), the coefficients C (coefficientC) and the back-pressure corrections of
// balanced bellows (gazcpresv10, gazcpresv16, liqcpresv).
//
// The program holds the reference tables of its folder's orifex.mdb in memory while the file
// stays the same: each table is read once, on its first use, through one connection kept
// open, and kept with the forms the readers make of its rows (forme_reference), so that a
// sizing and a selection read rows already converted instead of opening the database. Every
// table held is dropped, and read again checked at its next use, when the file changes (a
// file renamed over it, a copy put in place, a write by another program: one stat at each
// read tells it), after recharger_tables_reference(), which a table editor calls once its
// write has succeeded, and when the program folder changes (each test has its own). A table
// or a database that cannot be read is not kept: it reports as missing, and is tried again at
// the next read.
//
// Two sources behind the interface:
//  - TablesBase reads the program's tables in memory (or, given a file, that file at each
//    read);
//  - TablesMemoire holds rows filled by a test, or copied once from another source
//    (TablesMemoire::copie).
// The sizing reads through tables_reference(), the program's tables by default.
//
// Every cell the program reads as a number is read through its column's declaration
// (lire_cellule, common/plages_colonnes.h): whole (nombre_entier: blanks around it and French
// thousands separators allowed, "." as the decimal point), within the range its quantity
// allows, empty only where the declaration gives an empty cell a meaning, and, for the columns
// a lookup scans, in the declared order along the rows; and each table meets what it needs as
// a whole (verifier_exigences: no orifice letter given twice, none empty). A cell that is not
// ("1,4" written by another program, "28,97", "2.5 bar", "0 65", a molar mass -5, an empty
// orifice area, an area smaller than the letter's before it, a second "E"), or a column no
// declaration names, refuses its table:
// the read gives nothing, as for a missing table, and refus_table_reference() names the file,
// the table, the row, the column and what it allows, which the reader reports. The editors
// store numbers with "." and take their limits from the same declaration
// (common/editeur_table.h), so only a table written by other means is refused.
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "common/plages_colonnes.h"

namespace orifex {

// The three coefficient tables, one per code family.
enum class TableCoefficients { Api52093, Api520avec, IsoCoeffecoul };
// The three back-pressure correction tables.
enum class TableCorrection { Gazcpresv10, Gazcpresv16, Liqcpresv };

QString nom_table(TableCoefficients table);
QString nom_table(TableCorrection table);

// A cell read as the sizing reads every stored number: nullopt when it holds no value (absent,
// or a text of blanks only); otherwise its number (a cell that is not one refuses its table).
using Cellule = std::optional<double>;

// The first row of a coefficient table (only that row is used).
struct LigneCoefficients {
  Cellule gaz;      // column GAZ
  Cellule vapeur;   // column Vapeur
  Cellule liquide;  // column Liquide
};

// One row of sectapi: the areas as their declaration read them.
struct LigneSectapi {
  QString symbole;                    // "Symbol buse"
  double section = 0;                 // "Section", cm²
  double section_sq = 0;              // "Section sqinch", in²
  std::optional<double> section_r;     // "SectionR", cm²; nullopt when not filled in
  std::optional<double> section_r_sq;  // "SectionR sqinch", in²; nullopt when not filled in
};

struct GazParfait {
  QString nom_francais;  // "Nom Français"
  QString nom_anglais;   // "Nom Anglais"
  QString masse_mol;     // "Masse Moléculaire", as stored
  QString cp_cv;         // "Cp/cv", as stored
};

struct LigneCoefficientC {
  QString c;  // read through its declaration, written plainly: the list shows it and the pick
              // compares it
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

// The program folder's reference tables in memory, or the file given, read at each call.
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
  QString chemin_;  // empty: the program folder's tables in memory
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
// order, from memory for the program folder's orifex.mdb (`chemin` empty), else from the file
// `chemin` opened for this read only; nullopt when the database or the table cannot be read.
std::optional<QList<QSqlRecord>> lignes_reference(const QString& chemin, const QString& table);
// A cell as stored, column named without regard to case: empty when the column is missing or
// holds no value.
QString texte_cellule(const QSqlRecord& r, const char* colonne);
// A cell read as a number through its column's declaration, inside a form (forme_reference):
// 0 when empty where the declaration lets it be; a cell the declaration refuses refuses the
// table being formed.
double nombre_cellule(const QSqlRecord& r, const QString& colonne);
double nombre_cellule(const QSqlRecord& r, const char* colonne);
// A cell kept as its text and read as a number later (shown in a box, compared): checked as
// nombre_cellule checks it, and written plainly (texte_nombre_entier: " 1 000 " gives "1000")
// so that the later reading gives the number checked.
QString texte_nombre_cellule(const QSqlRecord& r, const char* colonne);
// The same; the declaration says whether the column may be empty (a limit, a factor, a key of
// a lookup may not). Kept for the readers that name a column needed.
double nombre_requis(const QSqlRecord& r, const char* colonne);
QString texte_nombre_requis(const QSqlRecord& r, const char* colonne);

// Why the last read of `table` of the reference database gave nothing, when one of its cells
// is not a number: the message naming the table, the row and the column; empty when its last
// read passed, or failed for another reason (a missing table or database).
QString refus_table_reference(const QString& table);
// Why the last read of `table` of the reference database gave nothing, whatever the cause: a
// cell as refus_table_reference names it, else the database's failure with the table and the
// file named (a damaged page, the file locked or missing); empty when its last read passed or
// the database simply has no such table (one the sizing or the selection needs is named missing).
QString raison_table_reference(const QString& table);
// Shows why the table gave nothing (raison_table_reference) under `titre` (a warning); false,
// showing nothing, when there is no reason to give.
bool montrer_refus_reference(const QString& titre, const QString& table);


// The order of a list of chemical names, as a chemist's index orders them: by the name itself,
// its locants and its "normal" prefix set aside ("1,3-BUTADIENE" and "N-BUTANE" stand among the
// B's, beside "1-BUTENE"), the whole names deciding between equal names. The English perfect
// gases are listed so; the French names, stored with their locants after them, are the same.
bool avant_en_ordre_chimique(const QString& a, const QString& b);

// The row a pick list filled from `lignes` (in stored order, one entry per row) gives for its
// entry `ligne`, shown as `texte`: that row, when `texte_de` still gives it `texte` (compared as
// the table's uniqueness rule compares names); nullptr when the table has changed since the
// list was filled. A pick fills the row picked, never another row found by its name.
template <class Ligne, class Texte>
const Ligne* ligne_choisie(const QList<Ligne>& lignes, int ligne, const QString& texte,
                           Texte texte_de) {
  if (ligne < 0 || ligne >= lignes.size()) return nullptr;
  const Ligne& l = lignes[ligne];
  return memes_cles(texte_de(l), texte) ? &l : nullptr;
}

// Says why a pick of entry `texte` of the list filled from `table` took nothing (the table can
// no longer be read, or ligne_choisie found its row changed), under `titre`: a pick is never
// dropped without a word. The caller fills its list again.
void montrer_choix_refuse(const QString& titre, const QString& table, const QString& texte);

// Each row made into a `Ligne` by `faire`, in stored order: the usual form of a table.
template <class Ligne, class Faire>
QList<Ligne> chaque_ligne(const QList<QSqlRecord>& lignes, Faire faire) {
  QList<Ligne> r;
  r.reserve(lignes.size());
  for (const QSqlRecord& l : lignes) r.append(faire(l));
  return r;
}

// The rows of `table` in the form `former` makes of them (a function of
// const QList<QSqlRecord>&), as lignes_reference finds them: for the program folder's tables
// the form is made once per load and kept with the rows, so that readers share it; for a file
// it is made at each call. nullptr when the table cannot be read.
//   const auto orifices = forme_reference<&lire_orifices>({}, QStringLiteral("sectapi"));
template <auto former>
auto forme_reference(const QString& chemin, const QString& table);
// The same form as a value, nullopt when the table cannot be read (a copy of a Qt list shares
// its rows).
template <auto former>
auto valeur_reference(const QString& chemin, const QString& table);

// Drops the reference tables held in memory and closes their connection: the next read takes
// them from the database again. A table editor calls it once its write has succeeded.
void recharger_tables_reference();

// ---------------------------------------------------------------------------------------
// The templates above.

namespace detail {
using FaiseurForme = std::shared_ptr<const void> (*)(const QList<QSqlRecord>&);
// The form of the program's table `table` known by `cle`, made by `faire` when the table is
// held without it; nullptr when the table cannot be read or a cell refuses it.
std::shared_ptr<const void> forme_en_memoire(const QString& table, const void* cle,
                                             FaiseurForme faire);
// The form of table `table` of the file `chemin`, read for this call.
std::shared_ptr<const void> forme_fichier(const QString& chemin, const QString& table,
                                          FaiseurForme faire);
template <auto former>
inline constexpr char cle_forme = 0;
}  // namespace detail

template <auto former>
auto forme_reference(const QString& chemin, const QString& table) {
  using Forme = std::remove_cvref_t<decltype(former(std::declval<const QList<QSqlRecord>&>()))>;
  const detail::FaiseurForme faire =
      [](const QList<QSqlRecord>& lignes) -> std::shared_ptr<const void> {
    return std::make_shared<const Forme>(former(lignes));
  };
  if (!chemin.isEmpty()) {
    return std::static_pointer_cast<const Forme>(detail::forme_fichier(chemin, table, faire));
  }
  return std::static_pointer_cast<const Forme>(
      detail::forme_en_memoire(table, &detail::cle_forme<former>, faire));
}

template <auto former>
auto valeur_reference(const QString& chemin, const QString& table) {
  const auto f = forme_reference<former>(chemin, table);
  using Forme = std::remove_const_t<typename decltype(f)::element_type>;
  return f ? std::optional<Forme>(*f) : std::nullopt;
}

}  // namespace orifex
