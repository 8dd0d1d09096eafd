#pragma once
// Closing the quotation in progress, as the frame's close-quotation button and the quotation
// window's exit do: the record, the program state, the home page, the status bar and the
// windows of the quotation all start again for a new one.
//
//   nouvelle_offre(article_courant, etat_programme);
namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

// Closes the quotation in progress: unloads the entry windows, closes the home page's wizard and
// menus and empties the status panels 7 to 3 (nouvelle_offre_accueil), ends the quotation for
// the record `a` and the state `e` (fin_offre: flags, remise_zero, saved unit positions) and
// unloads the secondary windows (decharge_feuilles).
void nouvelle_offre(ArticleCourant& a, EtatProgramme& e);

}  // namespace orifex
