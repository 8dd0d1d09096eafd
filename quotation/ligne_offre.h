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

namespace orifex {

struct ArticleCourant;
struct ContexteLangue;

enum class TypeChamp { Texte, Entier, Monnaie, Date };

struct ChampOffre {
  const char* nom = nullptr;  // UTF-8, matched without regard to case
  TypeChamp type = TypeChamp::Texte;
  int largeur = 0;  // characters, for text fields; 0 otherwise
};

inline constexpr int NOMBRE_CHAMPS_OFFRE = 108;

// The fields in the order of creation, taken from the row's declaration (declaration_ligne.h).
const std::array<ChampOffre, NOMBRE_CHAMPS_OFFRE>& champs_offre();

// A special construction ("autre" in the item record) is stored in the four characters of
// "API 526" as this code; every reader gives the record "autre" back for it.
QString code_construction_speciale();
// Whether the stored "API 526" (or the record's) names a special construction.
bool est_construction_speciale(const QString& api_526);

// The SQL type of a field: TEXT(width), SMALLINT, CURRENCY or DATE.
QString type_sql_champ(const ChampOffre& c);

// Position (0-based) of the field called `nom` (any case), or -1.
int indice_champ_offre(const QString& nom);
QString nom_champ_offre(int indice);

// Positions (0-based) of the fields the program itself refers to.
namespace champ {
inline constexpr int nom_du_client = 0;
inline constexpr int numero_demande = 1;
inline constexpr int affaire = 2;
inline constexpr int date_de_demande = 3;
inline constexpr int item = 4;
inline constexpr int numoffre = 5;
inline constexpr int repere = 6;
inline constexpr int revision = 7;
inline constexpr int quantite = 8;
inline constexpr int date = 9;
inline constexpr int langue = 10;
inline constexpr int debit = 22;
inline constexpr int choixnorme = 23;
inline constexpr int naturecpression = 28;
inline constexpr int classepression = 35;
inline constexpr int hauteur = 38;
inline constexpr int valdebit = 58;
inline constexpr int valdiscrupt = 67;
inline constexpr int discrupt = 83;
inline constexpr int valdensegaz = 84;
inline constexpr int unite_viscosite = 87;
inline constexpr int date_enregist = 88;
inline constexpr int remarques = 89;
inline constexpr int code_construction = 99;
}  // namespace champ

// CREATE TABLE for quotation table `table` (a checked name): the 108 fields in order. The
// widths and the no-empty-text rule are held by whoever writes (valeurs_ligne_offre, and
// db::texte_stockable for a single field): constraints in the schema would make every opening
// of a database of a thousand quotations ten times slower.
QString sql_creation_table_offre(const QString& table);

// Whether the fields of an existing table are the 108 of the item row, in order, followed or
// not by the price mark (nom_champ_prix_fixe).
bool structure_offre_conforme(const QStringList& champs);

// `Hauteur` holds the valve height from the save and the unit price once the browser sets one,
// as every reader of the row (the transfer first) expects. Whether a price was set is kept
// beside it, in a column of its own after the 108 fields: 1 once the browser saved a price.
// The column is added to a quotation table by its first price; a row without it (null, or a
// table from before the column) has no price, whatever `Hauteur` holds, so that a height is
// never shown as a price. `Hauteur` itself is never changed by reading. A mark that is not 0 or
// 1 reads as none here: a reader that shows or prints the row refuses it first.
// (prix_fixe and prix_unitaire, which read the mark, are in quotation/declaration_ligne.h.)
QString nom_champ_prix_fixe();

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
