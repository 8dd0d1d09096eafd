#include "cadre/ui/cadre.h"

#include <QWidget>

namespace orifex {

QWidget* fenetre_cadre() {
  const InterfaceCadre& i = interface_cadre();
  return i.fenetre ? i.fenetre() : nullptr;
}

void afficher_dans_cadre(QWidget* fenetre) {
  const InterfaceCadre& i = interface_cadre();
  if (i.afficher) {
    i.afficher(fenetre);
    return;
  }
  fenetre->show();
  fenetre->raise();
  fenetre->activateWindow();
}

QWidget* afficher_accueil() {
  const InterfaceCadre& i = interface_cadre();
  return i.accueil ? i.accueil() : nullptr;
}

void offrir_navigateur_offres() {
  const InterfaceCadre& i = interface_cadre();
  if (i.offrir_navigateur) i.offrir_navigateur();
}

}  // namespace orifex
