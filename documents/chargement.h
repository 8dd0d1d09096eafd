#pragma once
// Bringing a stored quotation item back: one row of a quotation table "OF<n>_<letter>" into an
// item record, by the column map of the item row, and the rows of a quotation in the order the
// documents print them (by item number, variants after their item in stored order).
//
//   ArticleCourant copie = article_courant;
//   const Chargement c = charge_folio(article_courant.offre_courante, article_courant.item, copie);
//   if (c.issue == IssueChargement::charge) article_courant = copie;
//
// Loading never touches the program's languages: the row's own language letter comes back in
// the result, for the captions of the data-sheet window.
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

namespace orifex {

struct ArticleCourant;

namespace documents {

// What loading a row gives: its language letter, or why it is refused.
struct LigneChargee {
  QString langue;  // the row's language letter ("F" or "A")
  QString refus;   // empty when loaded; else the message naming quotation, item and column
  bool ok() const { return refus.isEmpty(); }
};

// Replaces the members of `article` from `ligne` (columns found by name, any case); a column the
// row does not have leaves its member alone. The data-sheet window, the batch of data sheets
// and the summary all load a row through this one map, every column of it: a sheet of the batch
// prints what the item's own sheet prints. Every number is read whole within its column's
// declared range (common/plages_colonnes.h); a row with one that is not is refused and leaves
// `article` as it was. `table` names the quotation in the message (the row's own Numoffre when
// empty).
LigneChargee charger_ligne(const QSqlRecord& ligne, ArticleCourant& article,
                           const QString& table = {});

// The message of a stored row refused for the cell of column `colonne`: `raison` says what the
// cell holds. In the interface language.
QString message_ligne_refusee(const QString& table, const QString& item, const QString& colonne,
                              const QString& raison);

// The columns that charger_ligne reads as numbers.
QStringList colonnes_nombres_ligne();

enum class IssueChargement {
  charge,       // the row is in the record
  introuvable,  // no row holds the item: the record is unchanged
  illisible,    // the database or the table cannot be read: the record is unchanged
  refuse        // the row holds a number that is not one, or out of its range: the record is
                // unchanged, and the message names the quotation, the item and the column
};

struct Chargement {
  IssueChargement issue = IssueChargement::illisible;
  QString langue;   // the row's language letter ("F" or "A")
  QString message;  // why it could not be read
};

// Loads into `article` the first row, in stored order, whose Item is exactly `item`, from the
// quotation table `table` of the program's quotation database.
Chargement charge_folio(const QString& table, const QString& item, ArticleCourant& article);

// The same for the item `article` names (its `offre_courante` and `item`), loaded into
// `article` itself when found (left as it was otherwise): what the quotation browser does
// before it shows or prints an item.
Chargement charge_folio_courant(ArticleCourant& article);

// The rows of a quotation in printing order: item numbers 1 upwards, rows of one number in stored
// order; a row whose item number is 0 is left out. `nombre_lignes` counts every row of the table.
// A row to be printed that charger_ligne refuses refuses them all: no rows, `lisible` false,
// `refusee` true and its message in `erreur`.
struct LignesOffre {
  QList<QSqlRecord> lignes;
  int nombre_lignes = 0;
  bool lisible = true;
  bool refusee = false;
  QString erreur;
};
LignesOffre lignes_offre(const QString& table);

// The same order over rows already read.
QList<QSqlRecord> ordonner_par_item(const QList<QSqlRecord>& lignes);

// The saving day as printed and shown, dd/mm/yyyy: from a stored date, or from the yyyymmdd
// text a save leaves in the record; any other text as it stands.
QString date_courte(const QVariant& v);

// The language offset of a row's letter: "A" English, anything else French.
int offset_langue_ligne(const QString& lettre);

}  // namespace documents
}  // namespace orifex
