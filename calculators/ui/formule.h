#pragma once
// The pictures of the calculators' formulas, drawn for this suite: "gauche = numérateur over
// dénominateur", the denominator under a fraction bar, black on white.
#include <QPixmap>
#include <QSize>
#include <QString>

namespace orifex {

QPixmap dessiner_fraction(QSize taille, const QString& gauche, const QString& numerateur,
                          const QString& denominateur, const QString& droite = {});

}  // namespace orifex
