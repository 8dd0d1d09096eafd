#include "quotation/nouvelle_offre.h"

#include "affaire/fin_offre.h"
#include "cadre/etat_accueil.h"
#include "cadre/fenetres.h"

namespace orifex {

void nouvelle_offre(ArticleCourant& a, EtatProgramme& e) {
  decharger_fenetres_saisie();
  // The home page and the panels read nothing of the record or the flags: they may go first.
  nouvelle_offre_accueil();
  fin_offre(a, e);
  decharge_feuilles(a);
}

}  // namespace orifex
