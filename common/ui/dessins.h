#pragma once
// The pictures every program's windows share, drawn for this suite: the valve of the balloons
// and their close button, and the small helpers the other pictures are drawn with.
#include <QColor>
#include <QPixmap>
#include <QSize>

class QPainter;

namespace orifex::dessins {

// A transparent picture of `taille`.
QPixmap vide(QSize taille);
// A round-jointed pen of colour `c` and width `largeur`.
void crayon(QPainter& p, const QColor& c, double largeur);

// A spring-loaded safety valve (body, bonnet, spring, lever), stretched to `taille`.
QPixmap soupape(QSize taille);

// The close button of the balloons.
QPixmap fermer_bulle();

}  // namespace orifex::dessins
