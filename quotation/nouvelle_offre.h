#pragma once
// Closing the quotation in progress, as the frame's close-quotation button and the quotation
// window's exit do: the record, the program state, the home page, the status bar and the
// windows of the quotation all start again for a new one.
//
//   nouvelle_offre(article_courant, etat_programme);
namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

// Closes the quotation in progress: unloads the entry windows, clears the flags of `e`, the
// status panels and the saved unit positions, resets the record `a` and unloads the secondary
// windows.
void nouvelle_offre(ArticleCourant& a, EtatProgramme& e);

}  // namespace orifex
