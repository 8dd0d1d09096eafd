#pragma once
// The one declaration of every number column that the five programs read from a database:
// the reference tables of orifex.mdb (by name, the rating and series tables by family), the
// two-phase tables of diphasique.mdb; the stored quotation row (orifex_offre.mdb) declares its
// columns by the same means beside its definition (quotation/declaration_ligne.h). Each column
// says the range its quantity allows (from the standard or from physics, given in the comment
// beside it), what an empty cell means (it refuses its table, or it means "none" where the
// table gives it that meaning) and the order along the stored rows that a lookup relies on
// (temperatures of a rating table, areas by letter).
//
// Every reader of a stored number reads it through lire_cellule(): the whole text must be one
// number (nombre_entier), within its column's range; otherwise the reader refuses its table,
// or its row, with the message lire_cellule gives (file, table, row, column and the range, in
// the interface language). A lookup that relies on an order checks it with verifier_ordre().
// What a table needs as a whole (a letter no two rows share, a text no row leaves empty, a
// minimum not above its maximum) is declared beside its columns (exigences_declarees) and
// checked by verifier_exigences() over the rows a reader has read.
// The table editors take their limits from the same declaration.
//   const LectureCellule c = lire_cellule(base, table, ligne, colonne, valeur);
//   if (!c.refus.isEmpty()) return refuser(c.refus);
//   if (c.valeur) ... // else: an empty cell that means "none"
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace orifex {

struct Plage {
  double bas;
  bool bas_inclus;
  double haut;  // +infinity: no upper bound (only a stored row's quantities, none of the
                // reference tables': each of those has a physical bound)
  bool haut_inclus;

  // Whether `v` is in the range. A number that is not finite, or that single precision cannot
  // hold (above 3.4e38, read as infinity where the program computes in single precision), is
  // in no range: every declared column refuses it.
  bool contient(double v) const;
  // The interval in the interface language: "]0 ; 1]" in French, "(0, 1]" in English.
  QString texte() const;
};

// What an empty cell (NULL, or blanks only) of a column means.
enum class SiVide {
  refuse,  // nothing: an empty cell refuses its table (or its row)
  aucune   // "none", where the table's data source gives it that meaning
};

// The order of a column along the stored rows that a lookup relies on.
enum class OrdreLignes {
  libre,      // none
  croissant,  // each value above the one before (areas by letter, temperatures)
  decroissant // each value below the one before
};

struct ColonneDeclaree {
  const char* base;     // the file: "orifex.mdb", "diphasique.mdb", "orifex_offre.mdb"
  const char* table;    // the table's name, or for a family a regular expression matched
                        // whole without regard to case ("dt[a-z0-9]+")
  const char* colonne;  // the column's name, compared without regard to case
  Plage plage;
  SiVide vide;
  OrdreLignes ordre;
  bool famille = false;  // `table` is a family's pattern
  bool entier = false;   // a whole number written in digits (a count, a class, a counter):
                         // "1e3" and "150.0" are refused
  bool chiffres = false;  // printed as stored (a size, a rating, a weight): written in digits
                          // with no exponent, so "1e3" is refused and "1.5" is not
};

// Every declared column.
std::span<const ColonneDeclaree> colonnes_declarees();

// The declaration of column `colonne` of table `table` of file `base` (file name only, any
// case); nullptr for a column that is not declared.
const ColonneDeclaree* colonne_declaree(const QString& base, const QString& table,
                                        const QString& colonne);

// A stored cell read through its declaration.
struct LectureCellule {
  std::optional<double> valeur;  // nullopt: an empty cell that means "none", or a refusal
  QString refus;                 // why the cell is refused; empty when it is read
  // What is wrong with the cell itself, without the file, the table and the row ("« 12abc »
  // n'est pas un nombre"), for a caller that names the row its own way.
  QString raison;
  bool ok() const { return refus.isEmpty(); }
};

// Reads `cellule`, row `ligne` (from 1) of column `colonne` of table `table` of file `base`:
// the whole text must be a finite number that single precision holds, within the declared
// range; an empty cell gives nullopt where
// it means "none" and a refusal where it refuses. An undeclared column is a fault of the
// program, refused as such (a test walks every column the programs read).
// `fichier`, when given, is the name the messages give the file (a copy read under another
// name); the declaration is that of `base`.
LectureCellule lire_cellule(const QString& base, const QString& table, int ligne,
                            const QString& colonne, const QVariant& cellule,
                            const QString& fichier = {});

// The same reading by declaration `d` itself, for a declaration kept beside the row it
// declares (the stored quotation row, quotation/declaration_ligne.h): `base` is the file the
// messages name.
LectureCellule lire_cellule_declaree(const ColonneDeclaree& d, const QString& base,
                                     const QString& table, int ligne, const QString& colonne,
                                     const QVariant& cellule);

// The form by which a key of a table (an orifice letter, a name offered in a list, a code) is
// compared: without the blanks around it, case folded. The uniqueness rule of a table
// (Exigence::unique) compares by it, and so does every lookup by such a key: a letter stored
// "K " or "k" passes the rule, and the lookup for "K" finds it.
QString cle_comparee(const QString& cle);
bool memes_cles(const QString& a, const QString& b);

// What a table needs as a whole, beyond each of its cells.
enum class Exigence {
  rempli,  // a text that no row may leave empty (an orifice letter, a facing code)
  unique,  // no two rows hold the same text, blanks around it and case aside: a lookup by it
           // takes the first row, and the other is never reached, or reached for the wrong one
  au_plus,  // on each row where both hold a number, `colonne` is at most `colonne2` (a minimum
            // and its maximum); both are number columns, read through their declarations
  lignes    // a table a reader needs (`colonne` unused; the sizing's and the selection's, the
            // company record): it holds at least one row and every column declared for it; no
            // value stands in for one emptied, nor for a column dropped
};

struct ExigenceTable {
  const char* base;     // as in ColonneDeclaree
  const char* table;    // the table's name, or a family's pattern
  Exigence exigence;
  const char* colonne;
  const char* colonne2 = nullptr;  // au_plus: the maximum
  bool famille = false;
};

// Every declared need of a table as a whole.
std::span<const ExigenceTable> exigences_declarees();

// Those of table `table` of file `base`, in declaration order.
std::vector<const ExigenceTable*> exigences_de_table(const QString& base, const QString& table);

// The cell of row `ligne` (from 0) and column `colonne` (any case) of the rows being checked;
// nullopt when the rows hold no such column.
using CelluleLue = std::function<std::optional<QVariant>(int ligne, const QString& colonne)>;

// Checks every need declared for table `table` of file `base` over its `nombre_lignes` rows.
// Empty when each holds; otherwise the refusal naming the file (`fichier` when given, as for
// lire_cellule), the table, the first row and the column that break one, and the row it
// clashes with. A column a need names that the rows do not hold refuses the table as missing:
// a reader of a table reads the columns of its needs. A table without rows meets every need
// but Exigence::lignes, which it refuses as empty.
QString verifier_exigences(const QString& base, const QString& table, int nombre_lignes,
                           const CelluleLue& cellule, const QString& fichier = {});

// Checks a table as read, whole, by its declaration: every cell of every declared column of
// `colonnes` (the columns the rows hold, as the file names them) through lire_cellule, the
// order declared along the rows, then the needs of the table as a whole (verifier_exigences).
// Empty when the table passes; otherwise the refusal naming the file (`fichier` when given),
// the table, the first row and the column at fault. Every reader of a reference table checks
// what it reads by it, whatever form it keeps the rows in (cellules_lues).
QString verifier_table(const QString& base, const QString& table, int nombre_lignes,
                       const QStringList& colonnes, const CelluleLue& cellule,
                       const QString& fichier = {});

// The cells of rows as a reader holds them, for verifier_table and verifier_exigences: the
// records of a query, or texts of the fields `champs` (in that order) row by row.
CelluleLue cellules_lues(const QList<QSqlRecord>& lignes);
CelluleLue cellules_lues(const QStringList& champs, const QList<QStringList>& lignes);
// The columns the records hold (those of the first; none for no row).
QStringList colonnes_lues(const QList<QSqlRecord>& lignes);

// The declared columns of table `table` of file `base`, in declaration order.
std::vector<const ColonneDeclaree*> colonnes_de_table(const QString& base, const QString& table);

// Checks the declared order of column `colonne` over its values in stored order (nullopt for
// an empty cell, skipped); `premiere_ligne` is the row number of the first value. Empty when
// the order holds (or none is declared); otherwise the message naming the first row out of
// order.
QString verifier_ordre(const QString& base, const QString& table, const QString& colonne,
                       const std::vector<std::optional<double>>& valeurs, int premiere_ligne = 1,
                       const QString& fichier = {});

// The message of a stored table refused for a cell outside its range: table `table` of
// database `base`, row `ligne` (from 1), field `champ`, the text found.
QString message_cellule_hors_plage(const QString& base, const QString& table, int ligne,
                                   const QString& champ, const QString& texte,
                                   const Plage& plage);

// The message of a stored table refused for a cell that is not a number: table `table` of
// database `base`, row `ligne` (from 1), field `champ`, the text found (or an empty cell).
QString message_cellule_refusee(const QString& base, const QString& table, int ligne,
                                const QString& champ, const QString& texte);

// The message of a stored table refused because it lacks a declared column that a reader needs.
QString message_colonne_absente(const QString& base, const QString& table, const QString& champ);

// The message of a table that a reader needs and that holds no row.
QString message_table_vide(const QString& base, const QString& table);

// The message of a table that a reader needs and that the database lacks.
QString message_table_manquante(const QString& base, const QString& table);

// Whether table `table` of file `base` is one a reader needs (Exigence::lignes): missing or
// empty, it is refused rather than passed over.
bool table_requise(const QString& base, const QString& table);

// The message of an editor's field left empty where its column needs a number.
QString message_champ_vide(const QString& champ, const Plage& plage);

// The message of an editor's field whose value is outside its range.
QString message_champ_hors_plage(const QString& champ, const QString& texte, const Plage& plage);

}  // namespace orifex
