#pragma once
// The main frame as the windows it holds reach it: the window to parent their dialogs on,
// showing a window inside it, bringing the home page back to the front, offering the quotation
// browser again, through the one interface the frame (shell/ui/feuille_menu.h) installs at
// its creation (cadre/interface_cadre.h); without a frame (a test, a window opened on its own)
// a window shows on its own and the rest does nothing. Nothing here knows the frame's class.
//
//   auto* f = new Feuille_offre(fenetre_cadre());
//   afficher_dans_cadre(f);
#include "cadre/interface_cadre.h"

class QWidget;

namespace orifex {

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
