#pragma once
// The quotation counter: table numoffre of orifex.mdb holds the number of the last quotation
// begun, in one row. The home page reads it to propose the next number; the save of a new
// quotation's first item writes it, in the save's transaction, never lowering it. An old table
// may hold several rows: the largest number counts, and the next write leaves one row.
#include <QString>
#include <cstdint>

namespace orifex {

namespace db {
class Connexion;
}

struct CompteurOffres {
  bool lisible = false;     // the table could be read (`erreur` says why not)
  bool vide = true;         // it holds no row
  std::int64_t valeur = 0;  // the largest number it holds
  QString erreur;
};

// Reads the counter from `table` of `base`: "numoffre" on orifex.mdb, or the attached copy
// ("ref"."numoffre", quoted) on the quotation database.
CompteurOffres lire_compteur_offres(db::Connexion& base, const QString& table);

// Writes `valeur` as the one row of `table` (see lire_compteur_offres). False, with the
// database's error, when it could not.
bool ecrire_compteur_offres(db::Connexion& base, const QString& table, std::int64_t valeur);

}  // namespace orifex
