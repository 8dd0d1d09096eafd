#pragma once
// The item row of a quotation table: its 108 fields (taken in order from the row's one
// declaration, quotation/declaration_ligne.h, which lists each column with its field), shared by
// the writer (saving an item), the readers (browser, data sheets, printing) and the transfer.
// A quotation is one table "OF<number>_<letter>" of orifex_offre.mdb, one row per item, in
// the order of saving, without key.
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

#include "quotation/champ_offre.h"

namespace orifex {

struct ArticleCourant;
struct ContexteLangue;

// The fields in the order of creation, taken from the row's declaration (declaration_ligne.h).
const std::array<ChampOffre, NOMBRE_CHAMPS_OFFRE>& champs_offre();

// The SQL type of a field: TEXT(width), SMALLINT, CURRENCY or DATE.
QString type_sql_champ(const ChampOffre& c);

// Position (0-based) of the field called `nom` (any case), or -1.
int indice_champ_offre(const QString& nom);
QString nom_champ_offre(int indice);

// CREATE TABLE for quotation table `table` (a checked name): the 108 fields in order. The
// widths and the no-empty-text rule are held by whoever writes (valeurs_ligne_offre, and
// db::texte_stockable for a single field): constraints in the schema would make every opening
// of a database of a thousand quotations ten times slower.
QString sql_creation_table_offre(const QString& table);

// Whether the fields of an existing table are the 108 of the item row, in order, followed or
// not by the price mark (nom_champ_prix_fixe).
bool structure_offre_conforme(const QStringList& champs);

// A number kept in a text field: plain decimal notation with "." and no exponent, at most
// `decimales` decimals, trailing zeros dropped, fewer decimals when the field is too narrow.
// Empty when even the whole part does not fit in `largeur` characters.
QString texte_nombre(double valeur, int largeur, int decimales);

// The values of one item row, in field order, from the record and the interface language it was
// made in, for the save of `jour`. Fields never written (valdensegaz, code_construction) are null; an empty
// text of a field that the item window does not type is null as well (never the empty text).
// Every value is checked against its field: each fault found is appended to `fautes` as a
// line naming the field, and the row must then not be written.
QVariantList valeurs_ligne_offre(const ArticleCourant& a, const ContexteLangue& langue,
                                 const QDate& jour, QStringList* fautes);

}  // namespace orifex
