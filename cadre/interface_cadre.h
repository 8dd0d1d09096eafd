#pragma once
// The main frame as everything below it reaches it, in one interface that the frame
// (shell/ui/feuille_menu.h) installs when it is made and clears when it goes: its window, showing
// a window inside it, its home page, its quotation browser button, the display of its
// status-bar panels and the redraw of its home page. Without a frame (a test, a window opened on
// its own) nothing is installed: the texts and states below are kept and nothing is shown.
//
// The windows use it through cadre/ui/cadre.h; the status bar (barre_etat.h) and the home page's
// state (etat_accueil.h) call its displays when they change. The widgets are only named here,
// never reached: this library holds no window.
#include <QString>
#include <functional>

#include "cadre/panneau_etat.h"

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
  // Shows status-bar panel `numero` (1 to 8) as it now stands.
  std::function<void(int numero, const PanneauEtat& panneau)> afficher_panneau;
  // Says `texte` in the status bar in place of panels 3 to 7 (what a read that may last is
  // reading); an empty text gives the panels back as they stand.
  std::function<void(const QString& texte)> dire_lecture;
  // Sets the status bar's clock to the time and paints the frame now, without handling any
  // event: called while a read holds the window's thread.
  std::function<void()> tenir_affichage;
  // The home page's state (etat_accueil()) has changed: the home page, if the frame holds one,
  // shows it again.
  std::function<void()> redessiner_accueil;
};

// Installed by the frame when it is made, cleared ({}) when it goes.
void definir_interface_cadre(InterfaceCadre cadre);

// The installed interface; every member is empty without a frame.
const InterfaceCadre& interface_cadre();

}  // namespace orifex
