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

// Replaces the members of `article` from `ligne` (columns found by name, any case); a column the
// row does not have leaves its member alone. Returns the row's language letter. The data-sheet
// window, the batch of data sheets and the summary all load a row through this one map, every
// column of it: a sheet of the batch prints what the item's own sheet prints.
QString charger_ligne(const QSqlRecord& ligne, ArticleCourant& article);

enum class IssueChargement {
  charge,       // the row is in the record
  introuvable,  // no row holds the item: the record is unchanged
  illisible     // the database or the table cannot be read: the record is unchanged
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
struct LignesOffre {
  QList<QSqlRecord> lignes;
  int nombre_lignes = 0;
  bool lisible = true;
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
