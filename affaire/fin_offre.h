#pragma once
// The end of a quotation as the item record and the program state keep it: the flags of a
// quotation in progress cleared, the entry windows' saved unit positions back to each list's
// first unit, and the record reset for a new quotation. What the windows show of it (the home
// page's wizard, the status-bar panels, the entry windows unloaded) is the frame's part:
// fermer_fenetres_offre (cadre/fenetres.h) after an item's last window, and nouvelle_offre
// (quotation/nouvelle_offre.h), which does both, when the whole quotation is closed.
//
//   fin_offre(article_courant, etat_programme);
//   fermer_fenetres_offre();
namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

// Clears the flags of a quotation in progress: no item being added, nothing modified, no
// quotation table open, no pass counted.
void effacer_drapeaux_offre(EtatProgramme& e);

// Ends the quotation in progress for the record `a` and the state `e`: the flags of `e`
// cleared, `a` reset as for a new quotation (remise_zero) and the saved unit positions
// cleared. The next save starts a new quotation.
void fin_offre(ArticleCourant& a, EtatProgramme& e);

}  // namespace orifex
