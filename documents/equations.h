#pragma once
// The sizing equations typeset for the formula windows and the printed pictures, from their
// plain text ("A = Q / (52.5 × P1 × Kd) × √(G / M)"):
//   - "/" between two factors makes a fraction; brackets around a numerator, a denominator or
//     the body of a root only group and are not drawn;
//   - "√" puts the factor that follows under a radical;
//   - a symbol written as a capital followed by lower-case letters or digits takes them as a
//     subscript (Kd, P1, Qm, Ksh); other symbols and numbers stand as written.
// Symbols are italic, numbers and signs upright, black on white, in a serif face.
//
//   QImage img = equations::image(texte, QSize(600, 160));
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

class QPainter;

namespace orifex::equations {

// The equation drawn as large as fits into `taille` pixels, centred, on white.
QImage image(const QString& texte, QSize taille);

// Size of the equation at `points` (in the painter's units), and the equation drawn with its
// top-left corner at `coin`.
QSizeF taille(const QString& texte, double points);
void dessiner(QPainter& p, const QString& texte, QPointF coin, double points);

}  // namespace orifex::equations
