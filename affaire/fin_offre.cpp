/*
 * Ends a quotation in three steps: it clears the quotation flags, resets the record without the
 * home page's extra clearing, then zeroes each fluid's saved unit positions.
 */
#include "affaire/fin_offre.h"

#include "affaire/article.h"
#include "affaire/etat.h"

namespace orifex {

void effacer_drapeaux_offre(EtatProgramme& e) {
  e.compteur_passage = 0;
  e.ajout_item = 0;
  e.indicateur_modif = 0;
  e.table_existe = 0;
}

void fin_offre(ArticleCourant& a, EtatProgramme& e) {
  effacer_drapeaux_offre(e);
  remise_zero(a, e, false);
  e.index_unites_gaz.fill(0);
  e.index_unites_vapeur.fill(0);
  e.index_unites_liquide.fill(0);
}

}  // namespace orifex
