#include "cadre/barre_etat.h"

#include <array>

#include "cadre/interface_cadre.h"

namespace orifex {

namespace {
std::array<PanneauEtat, 9>& panneaux() {
  static std::array<PanneauEtat, 9> p;
  return p;
}
QString& lecture() {
  static QString l;
  return l;
}
void publier(int numero) {
  const InterfaceCadre& cadre = interface_cadre();
  if (cadre.afficher_panneau) cadre.afficher_panneau(numero, panneaux()[numero]);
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

void dire_lecture(const QString& texte) {
  lecture() = texte;
  const InterfaceCadre& cadre = interface_cadre();
  if (cadre.dire_lecture) cadre.dire_lecture(texte);
}

QString lecture_dite() { return lecture(); }

void tenir_affichage() {
  const InterfaceCadre& cadre = interface_cadre();
  if (cadre.tenir_affichage) cadre.tenir_affichage();
}

PanneauEtat panneau(int numero) {
  if (numero < 1 || numero > 8) return {};
  return panneaux()[numero];
}

}  // namespace orifex
