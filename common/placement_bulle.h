#pragma once
// Where the balloon windows and the desktop assistant stand, in twips (1/1440 inch) of the
// screen as the program has always placed them. The windows convert to pixels.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace orifex {

struct Placement {
  int gauche = 0;
  int haut = 0;
  int queue = 0;  // side of the balloon's pointer: 0 below right, 2 below left, 3 above
};

// A balloon (message balloon, start notice) of the given size, placed as the assistant's
// menus are placed against an assistant standing at 6480, 5016, pointer towards it.
Placement placement_bulle(int largeur, int hauteur);

// The assistant's question menu or fluid note, of the given size, against the assistant at
// (a_gauche, a_haut) of width a_largeur: above it when it fits, else at its top; on its left
// when it fits, else on its right.
Placement placement_contre_assistant(int a_gauche, int a_haut, int a_largeur, int largeur,
                                     int hauteur);

struct PositionAssistant {
  int gauche = 0;
  int haut = 0;
};

// Where the assistant appears, p being the screen's twips per pixel horizontally.
PositionAssistant depart_assistant(int p);

// One step of the assistant's slide-in (p, q twips per pixel horizontally and vertically).
// False, with the position unchanged, when the assistant has arrived.
bool pas_glissement(PositionAssistant& position, int p, int q);

// A balloon about an entry box: beside the box, never over it. On its right when the balloon
// fits there on the screen, else on its left, else below it; its top level with the box's
// (moved up when it would leave the screen), and always within `ecran`. Pixels.
QPoint placement_a_cote(const QRect& champ, const QSize& taille, const QRect& ecran);

}  // namespace orifex
