#pragma once
// The pictures every program's windows share, drawn for this suite: the valve of the balloons
// and their close button, the print and exit buttons, the pictures of orifex's main toolbar and
// the wizard's blinking arrow (drawn by the frame and by the windows of other folders that carry
// the same buttons), and the small helpers the other pictures are drawn with.
//
//   cmd_exit = new QPushButton(dessins::bouton_barre(24), QString(), this);
#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSize>

namespace orifex::dessins {

// A transparent picture of `taille`.
QPixmap vide(QSize taille);
// A round-jointed pen of colour `c` and width `largeur`.
void crayon(QPainter& p, const QColor& c, double largeur);

// The dark blue the outlines of the pictures are drawn in.
inline const QColor kEncre(0x1f, 0x2f, 0x4f);

// A painter on a transparent picture of `taille`, scaled so that the drawing works on an
// l × h grid.
struct Toile {
  explicit Toile(QSize taille, double l = 40, double h = 40);
  QPixmap image;
  QPainter p;
};

// A spring-loaded safety valve (body, bonnet, spring, lever), stretched to `taille`.
QPixmap soupape(QSize taille);

// The close button of the balloons.
QPixmap fermer_bulle();

// The print button: a printer with paper in and out.
QPixmap imprimante(QSize taille);
// The exit button: a door and an arrow leaving through it.
QPixmap sortie(QSize taille);

// The picture of orifex's toolbar button `bouton` (the even positions 2 to 24).
QIcon bouton_barre(int bouton);

// The blinking arrow beside "Avec débit" and "Orifice imposé".
QPixmap fleche_clignotante();

}  // namespace orifex::dessins
