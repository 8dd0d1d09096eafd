#pragma once
// The start's upkeep of the quotation database of the program folder, orifex_offre.mdb: what an
// interrupted save left is cleaned up and the file compacted when it has space to reclaim, or
// what stands in the way is said, the file as it was.
#include <QString>

namespace orifex {

struct ResultatCompactage {
  bool ok = true;          // false: `message` says what is wrong and what will not work
  bool absente = false;    // the file is missing or holds no byte: nothing was made (ok stays
                           // true)
  bool compactee = false;  // it had space to reclaim and was compacted
  int super_journaux_supprimes = 0;  // leftover "-mj" files of interrupted saves removed
  QString message;
};

// Compacts orifex_offre.mdb in place when it has space to reclaim (db::a_compacter), then
// removes the super-journals that interrupted saves left beside it and no journal names any
// more. A missing file, or one of no byte, is only reported (`absente`): the quotations live in
// that file, and an empty one made in its place would hide them. A file that is damaged, locked
// or cannot be opened is left as it is and reported. The program's connection to it is closed
// first.
ResultatCompactage compacter_fichier_offres();

// The quotation database `chemin` in the state `etat` (db::etat_base): what will not work while
// it stays so.
QString message_base_offres(const QString& chemin, const QString& etat);

}  // namespace orifex
