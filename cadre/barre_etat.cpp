#include "cadre/barre_etat.h"

#include <array>

namespace orifex {

namespace {
std::array<PanneauEtat, 9>& panneaux() {
  static std::array<PanneauEtat, 9> p;
  return p;
}
std::function<void(int, const PanneauEtat&)>& affichage() {
  static std::function<void(int, const PanneauEtat&)> a;
  return a;
}
void publier(int numero) {
  if (affichage()) affichage()(numero, panneaux()[numero]);
}
}  // namespace

void ecrire_panneau(int numero, const QString& texte, bool visible) {
  if (numero < 1 || numero > 8) return;
  panneaux()[numero] = {texte, visible};
  publier(numero);
}

void montrer_panneau(int numero, bool visible) {
  if (numero < 1 || numero > 8) return;
  panneaux()[numero].visible = visible;
  publier(numero);
}

PanneauEtat panneau(int numero) {
  if (numero < 1 || numero > 8) return {};
  return panneaux()[numero];
}

void definir_affichage_panneaux(std::function<void(int, const PanneauEtat&)> a) {
  affichage() = std::move(a);
}

}  // namespace orifex
