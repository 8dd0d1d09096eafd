#pragma once
// The fields of a quotation table as types and constants: what a field is (its name, SQL type and
// width), how many a row has, the positions the program refers to, the price mark's name and the
// code of a special construction. Shared by the row's declaration (quotation/declaration_ligne.h),
// which lists each column with its field, and by the writer and readers of the row
// (quotation/ligne_offre.h), which take the fields from that declaration: the declaration needs
// nothing else from them, so the two depend one way only.
#include <QString>

namespace orifex {

enum class TypeChamp { Texte, Entier, Monnaie, Date };

struct ChampOffre {
  const char* nom = nullptr;  // UTF-8, matched without regard to case
  TypeChamp type = TypeChamp::Texte;
  int largeur = 0;  // characters, for text fields; 0 otherwise
};

inline constexpr int NOMBRE_CHAMPS_OFFRE = 108;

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

// A special construction ("autre" in the item record) is stored in the four characters of
// "API 526" as this code; every reader gives the record "autre" back for it.
QString code_construction_speciale();
// Whether the stored "API 526" (or the record's) names a special construction.
bool est_construction_speciale(const QString& api_526);

// `Hauteur` holds the valve height from the save and the unit price once the browser sets one,
// as every reader of the row (the transfer first) expects. Whether a price was set is kept
// beside it, in a column of its own after the 108 fields: 1 once the browser saved a price.
// The column is added to a quotation table by its first price; a row without it (null, or a
// table from before the column) has no price, whatever `Hauteur` holds, so that a height is
// never shown as a price. `Hauteur` itself is never changed by reading. A mark that is not 0 or
// 1 reads as none here: a reader that shows or prints the row refuses it first.
// (prix_fixe and prix_unitaire, which read the mark, are in quotation/declaration_ligne.h.)
QString nom_champ_prix_fixe();

}  // namespace orifex
