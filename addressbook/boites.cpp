#include "addressbook/boites.h"

namespace orifex::carnet {

namespace {
AfficheurBoite& afficheur() {
  static AfficheurBoite a;
  return a;
}
}  // namespace

void definir_afficheur_boites(AfficheurBoite a) { afficheur() = std::move(a); }

Reponse montrer(const Boite& boite) {
  if (afficheur()) return afficheur()(boite);
  return boite.boutons == Boutons::OuiNonAnnuler ? Reponse::Oui : Reponse::Ok;
}

void signaler(Icone icone, const QString& titre, const QString& texte) {
  montrer(Boite{icone, titre, texte, Boutons::Ok});
}

}  // namespace orifex::carnet
