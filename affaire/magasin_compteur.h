#pragma once
// The quotation counter's store, as the home page reads it to propose the next number: table
// numoffre of orifex.mdb in the program folder (affaire/compteur_offres.h), or the office's
// server (affaire/affaire_serveur.h), chosen from the setting the program read once
// (common/magasins.h); the home page never asks which.
//
//   const CompteurOffres c = magasin_compteur().lire();
#include "affaire/compteur_offres.h"

namespace orifex {

class MagasinCompteur {
 public:
  virtual ~MagasinCompteur() = default;
  virtual CompteurOffres lire() = 0;
};

MagasinCompteur& magasin_compteur();

}  // namespace orifex
