/*
 * Puts two counter stores behind one interface. The folder store opens orifex.mdb from the program
 * folder with a checked open and reads its numoffre table by its quoted name. The server store
 * hands the read to lire_compteur_serveur. magasin_compteur returns whichever one the setting
 * picks.
 */
#include "affaire/magasin_compteur.h"

#include "affaire/affaire_serveur.h"
#include "common/base.h"
#include "common/chemins.h"
#include "common/magasins.h"

namespace orifex {

namespace {

class CompteurDossier final : public MagasinCompteur {
 public:
  CompteurOffres lire() override {
    db::Connexion base = db::Connexion::ouvrir_verifiee(RenvoiChemin(QStringLiteral("orifex.mdb")));
    return lire_compteur_offres(base, db::identifiant(QStringLiteral("numoffre")));
  }
};

class CompteurServeur final : public MagasinCompteur {
 public:
  CompteurOffres lire() override { return lire_compteur_serveur(); }
};

}  // namespace

MagasinCompteur& magasin_compteur() {
  return magasin_du_reglage<MagasinCompteur, CompteurDossier, CompteurServeur>();
}

}  // namespace orifex
