#pragma once
// The printer service of the programs: the print dialog (which also offers a PDF file), then
// the job drawn on the chosen printer. Installed once in a program's main:
//
//   installer_imprimante();
#include "common/impression.h"

namespace orifex {

void installer_imprimante();

// The dialog road itself, for a window that wants its own dialog parent.
IssueImpression imprimer_avec_dialogue(const DemandeImpression& demande,
                                       const TravailImpression& travail);

}  // namespace orifex
