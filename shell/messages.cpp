#include "shell/messages.h"

#include "shell/etat.h"

namespace orifex {

namespace {
AfficheurBulle& afficheur() {
  static AfficheurBulle a;
  return a;
}
}  // namespace

void definir_afficheur_bulle(AfficheurBulle a) { afficheur() = std::move(a); }

bool afficher_bulle(const DemandeBulle& demande) {
  if (demande.son != 0) BeginPlaySound(demande.son);
  const bool coche = afficheur() ? afficheur()(demande) : false;
  etat_programme.coche_bulle = coche ? 1 : 0;
  return coche;
}

void avertir(const QString& titre, const QString& texte) {
  afficher_bulle({titre, texte, 13, true, false});
}

void informer(const QString& titre, const QString& texte) {
  afficher_bulle({titre, texte, 14, true, false});
}

}  // namespace orifex
