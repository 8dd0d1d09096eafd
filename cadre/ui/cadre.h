#pragma once
// The main frame as the windows it holds reach it: the window to parent their dialogs on,
// showing a window inside it, bringing the home page back to the front, offering the quotation
// browser again. The frame (shell/ui/feuille_menu.h) installs these at its creation, as it
// installs the status-bar display; without a frame (a test, a window opened on its own) a
// window shows on its own and the rest does nothing. Nothing here knows the frame's class.
//
//   auto* f = new Feuille_offre(fenetre_cadre());
//   afficher_dans_cadre(f);
#include <functional>

class QWidget;

namespace orifex {

struct InterfaceCadre {
  // The frame's own window.
  std::function<QWidget*()> fenetre;
  // Shows `fenetre` as a child window of the frame and brings it to the front.
  std::function<void(QWidget* fenetre)> afficher;
  // Shows the home page in the frame, in front, creating it on first use; returns it.
  std::function<QWidget*()> accueil;
  // The toolbar's quotation browser button is offered again: a quotation has ended.
  std::function<void()> offrir_navigateur;
};

// Installed by the frame when it is made, cleared ({}) when it goes.
void definir_interface_cadre(InterfaceCadre cadre);

// The frame's window, the parent of the windows that open over it; nullptr without a frame.
QWidget* fenetre_cadre();

// Shows `fenetre` as a child window of the frame and brings it to the front; without a frame,
// on its own, raised and active.
void afficher_dans_cadre(QWidget* fenetre);

// Brings the home page to the front of the frame and returns it; nullptr without a frame.
QWidget* afficher_accueil();

// Offers the quotation browser's toolbar button again; nothing without a frame.
void offrir_navigateur_offres();

}  // namespace orifex
