#pragma once
// What the sizing checks of the fluids share: how a failed check reports itself as data (its
// message refuses the calculation, and the item counts as modified for the other windows), the
// messages of an unreadable table and of a back pressure that leaves no flow, and the glue by
// which the entry windows show what a routine returned.
#include <QString>

#include "common/compte_rendu.h"
#include "affaire/article.h"
#include "sizing/coefficients.h"
#include "affaire/etat.h"

namespace orifex {

// For the entry windows' field chains: shows the messages of a sizing routine in order.
// Returns whether the routine passed, which is what the caller goes by. (A check of the
// coefficient tables is shown by its own rendre_compte, in sizing/coefficients.h.)
bool rendre_compte(const CompteRendu& r);

}  // namespace orifex

namespace orifex::controle {

// A message whose title is a string code and whose text is the program's own.
inline MessageRefus message(int titre, const QString& texte, int son = 13) {
  return {titre, 0, {}, texte, son};
}

// A failed check of steam or liquid: `m` refuses the calculation, and the item counts as
// modified (indicateur_modif 1).
void refuser(CompteRendu& r, EtatProgramme& e, const MessageRefus& m);

// A reference table that cannot be read: the calculation cannot be made.
MessageRefus message_table(int titre, const char* table);

// The back pressure reaches the relieving pressure: no flow can be relieved.
MessageRefus message_contrepression();

inline bool code_iso(const ArticleCourant& a) { return a.api_520 == QLatin1String("4"); }

}  // namespace orifex::controle
