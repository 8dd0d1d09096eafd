#pragma once
// The quotation counter: table numoffre of orifex.mdb holds the number of the last quotation
// begun, in one row. The home page reads it to propose the next number; the save of a new
// quotation's first item writes it, in the save's transaction, never lowering it. An old table
// may hold several rows: the largest number counts, and the next write leaves one row.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace orifex {

namespace db {
class Connexion;
}

// The largest quotation number: every item row keeps its quotation's name in the 10 characters
// of its Numoffre field, and "OF999999_A" fills them.
inline constexpr std::int64_t NUMERO_OFFRE_MAX = 999999;

// A stored counter: a whole number from 0 to NUMERO_OFFRE_MAX (as a number or a text of one);
// nullopt for anything else (empty, a word, a fraction, a negative number, a larger number).
std::optional<std::int64_t> valeur_compteur(const QVariant& stocke);

struct CompteurOffres {
  bool lisible = false;     // the table was read and every row holds a counter
  bool vide = true;         // it holds no row
  std::int64_t valeur = 0;  // the largest number it holds
  QString erreur;           // why it is not lisible
};

// Reads the counter from `table` of `base`: "numoffre" on orifex.mdb, or the attached copy
// ("ref"."numoffre", quoted) on the quotation database.
CompteurOffres lire_compteur_offres(db::Connexion& base, const QString& table);

// Writes `valeur` as the one row of `table` (see lire_compteur_offres). False, with the
// database's error, when it could not.
bool ecrire_compteur_offres(db::Connexion& base, const QString& table, std::int64_t valeur);

}  // namespace orifex
