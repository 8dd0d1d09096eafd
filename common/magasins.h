#pragma once
// The office's stores (the quotations with their items, the quotation counter, the workstation
// letters, the company record) each stand behind one interface with two implementations: the
// program folder's files, and the office's server (common/serveur.h). Which one serves is
// decided here only, from the setting the program read once (serveur::reglage_programme), so
// that no caller asks which road it is on and no operation goes half to each store.
//
//   MagasinLettres& magasin_lettres() {
//     return magasin_du_reglage<MagasinLettres, LettresDossier, LettresServeur>();
//   }
#include "common/serveur.h"

namespace orifex {

template <class Magasin, class Dossier, class Serveur>
Magasin& magasin_du_reglage() {
  // Both are stateless: the setting alone says which serves.
  static Dossier du_dossier;
  static Serveur du_serveur;
  if (serveur::serveur_actif()) return du_serveur;
  return du_dossier;
}

}  // namespace orifex
