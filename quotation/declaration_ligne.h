#pragma once
// The declaration of the stored quotation row, every column of it, and its one reader.
//
// A quotation is one table "OF<number>_<letter>" of orifex_offre.mdb, one row per item
// (quotation/ligne_offre.h gives the 108 fields by this list and their SQL types). Each column says here how
// its cell is read: a number through its declared range (common/plages_colonnes.h, the same
// mechanism as the reference tables), a code among the values it may hold, a date, the item
// text, the quotation's name, or a free text with the reason no rule reads it. Every consumer of
// a stored row (documents, browser, item window, price panel, item search, e-mail copy, the
// database server's store) reads it through lire_ligne_offre / lire_lignes_offre, over the
// record it has: the columns it holds are each read, a column the row holds that is not
// declared refuses the row, and so does a declared one that a row read whole lacks (a column
// dropped from its table), or a row whose Numoffre names another quotation. Beyond each cell,
// the row as a whole holds what a sized item of its fluid holds (a gas's Cp/cv, a liquid's
// specific gravity, an orifice's area), and a value typed in a unit holds its unit and agrees
// with its twin in fixed units (the set pressure, the temperatures, and the required flow of a
// row sized with a flow with the flow the sizing read and its unit's mark). A null cell reads
// as a blank one, and what the row was sized as (its fluid, code and mode), never a word typed
// in it, leaves a check out. A row refused is refused naming the file, the quotation, the item
// and the column, and nothing is printed, priced, deleted or copied from it. The writer checks
// the row it is about to write with the same reader: a row it writes always reads.
//
//   const RefusLigne r = lire_lignes_offre(lignes, {QStringLiteral("orifex_offre.mdb"), table});
//   if (r) return refuser(r.message);
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <vector>

#include "common/plages_colonnes.h"
#include "quotation/champ_offre.h"

namespace orifex {

// How a column of the stored row is read.
enum class SorteColonne {
  libre,         // a free text: printed as stored, no calculation and no choice reads it;
                 // empty only where `vide_permis`
  code,          // one of `codes` (compared exactly); empty where `vide_permis`
  unite,         // the caption of a unit: one of `codes`, letter case aside; blank where
                 // `vide_permis`
  legende,       // a caption from one of the program's lists: the same reading as a unit's
  nombre,        // a number within `nombre` (its range, its empty cell, whole or printed)
  nombre_point,  // the same, or one of `codes` for none (the required flow of an imposed
                 // orifice: "." or the "unknown" its window shows)
  date,          // the day of the save, as the engine stores a date (yyyy-mm-dd)
  date_demande,  // the request date, dd/mm/yyyy, a date that exists
  jour_nombre,   // the day of the save as the number yyyymmdd, or 0 where none was stamped
  item,          // the item text: its number from 1, followed by "V" for a variant
  offre,         // the quotation's name, OF<number>_<letter>
  hauteur        // the valve's height in whole mm, or the unit price once priced (Prixfixe 1)
};

struct ColonneLigneOffre {
  QString nom;
  SorteColonne sorte = SorteColonne::libre;
  ColonneDeclaree nombre{};  // nombre, nombre_point, hauteur (the height)
  QStringList codes{};       // code
  bool vide_permis = false;  // code, libre: an empty cell (null or blanks) is "none"
  bool imprimable = false;   // libre: no control character (a material's name)
  ChampOffre champ{};        // the field of a quotation table that holds it: its SQL type and
                             // width (the price mark: the whole number the first price adds)
};

// Every declared column of the stored row: the 108 fields in their order (champs_offre takes
// them from here), then the price mark "Prixfixe".
const std::vector<ColonneLigneOffre>& colonnes_ligne_offre();

// The declaration of column `nom` (any case); nullptr when the row declares none.
const ColonneLigneOffre* colonne_ligne_offre(const QString& nom);

// The unit price kept in "Hauteur" once priced: a number written in digits, at most two
// decimals, at least 0, that fits the field.
ColonneDeclaree declaration_prix();

// Where a row comes from: the file named in a refusal and the quotation (the table's name).
struct PlaceLigne {
  QString fichier;  // "orifex_offre.mdb", or the name of a copy
  QString offre;    // "OF12_A"
};

// Why a row is refused: empty when it reads.
struct RefusLigne {
  QString item;     // the row's Item as stored
  QString colonne;  // the column refused
  QString raison;   // what is wrong with its cell, in the interface language
  QString message;  // the whole refusal: file, quotation, item, column and why
  explicit operator bool() const { return !message.isEmpty(); }
};

// A number of a stored row read through its column's declaration (a number column only);
// refus holds why, without the place.
LectureCellule lire_nombre_ligne(const QString& colonne, const QVariant& cellule);

// Reads the row `ligne` (the columns it holds, by name, any case) through the declaration.
RefusLigne lire_ligne_offre(const QSqlRecord& ligne, const PlaceLigne& place);

// What the records given to lire_lignes_offre hold: every column of their table (SELECT *),
// or only the columns a list reads.
enum class EtendueLignes { entieres, colonnes_lues };

// Every row of a quotation, in stored order: each read as lire_ligne_offre reads it, with its
// Numoffre naming the quotation of `place`, and no Item twice (compared as stored, blanks
// around it aside: the lookups by item compare so). Rows read whole (`entieres`) hold every
// declared column, the price mark aside: a column dropped from the table refuses them.
// With `seul_item`, for a reader of one item (its sheet, its price, the search for it): the
// rows of that item are read whole, the others by their Item alone, the key of every lookup.
RefusLigne lire_lignes_offre(const QList<QSqlRecord>& lignes, const PlaceLigne& place,
                             const QString& seul_item = {},
                             EtendueLignes etendue = EtendueLignes::entieres);

// The columns of a quotation table (its own list, as the file gives it): each one declared,
// and every declared one there (the price mark aside, which a table gets with its first price).
// For a reader that reads only some of them (the browser's list).
RefusLigne lire_colonnes_offre(const QStringList& colonnes, const PlaceLigne& place);

// The values of one row about to be written (valeurs_ligne_offre, in field order) read as the
// row will be read: the writer never writes a row that its readers would refuse.
RefusLigne lire_valeurs_offre(const QVariantList& valeurs, const PlaceLigne& place);

// Whether a price was set on the row: its mark "Prixfixe" reads 1 (quotation/champ_offre.h).
bool prix_fixe(const QSqlRecord& ligne);
// The unit price of a row as stored: its `Hauteur` when a price was set, else empty.
QString prix_unitaire(const QSqlRecord& ligne);

// The message of a row refused at `place`.
QString message_refus_ligne(const PlaceLigne& place, const QString& item, const QString& colonne,
                            const QString& raison);

}  // namespace orifex
