#include "quotation/nouvelle_offre.h"

#include "affaire/article.h"
#include "affaire/etat.h"
#include "affaire/fin_offre.h"
#include "cadre/etat_accueil.h"
#include "cadre/fenetres.h"

namespace orifex {

void nouvelle_offre(ArticleCourant& a, EtatProgramme& e) {
  decharger_fenetres_saisie();
  effacer_drapeaux_offre(e);
  nouvelle_offre_accueil();
  e.index_unites_gaz.fill(0);
  e.index_unites_vapeur.fill(0);
  e.index_unites_liquide.fill(0);
  remise_zero(a, e, false);
  decharge_feuilles(a);
}

}  // namespace orifex
