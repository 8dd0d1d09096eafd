/*
 * Draws a formula onto a white pixmap of the given size: the left text, then the numerator over a
 * bar with the denominator under it, both centred on the wider of the two, then an optional
 * right-hand text. The italic serif font is a quarter of the pixmap's height.
 */
#include "calculators/ui/formule.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace orifex {

QPixmap dessiner_fraction(QSize taille, const QString& gauche, const QString& numerateur,
                          const QString& denominateur, const QString& droite) {
  QPixmap image(taille);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont police(QStringLiteral("Liberation Serif"));
  police.setItalic(true);
  // With at least 8 pixels. For the 72-pixel formula picture this gives an 18-pixel font.
  police.setPixelSize(qMax(8, taille.height() / 4));
  p.setFont(police);
  p.setPen(Qt::black);
  const QFontMetrics m(police);
  const int marge = m.horizontalAdvance(QLatin1Char(' '));
  const int milieu = taille.height() / 2;
  const int largeur_gauche = m.horizontalAdvance(gauche + QLatin1Char(' '));
  // The baseline sits half an ascent below the middle, so the left text lines up with the fraction
  // bar.
  p.drawText(marge, milieu + m.ascent() / 2 - 1, gauche);
  const int x = marge + largeur_gauche;
  const int largeur = qMax(m.horizontalAdvance(numerateur), m.horizontalAdvance(denominateur));
  p.drawText(QRect(x, milieu - m.height() - 2, largeur, m.height()), Qt::AlignCenter, numerateur);
  p.drawLine(x, milieu, x + largeur, milieu);
  p.drawText(QRect(x, milieu + 2, largeur, m.height()), Qt::AlignCenter, denominateur);
  // The right-hand text is drawn only when given, one space width past the bar.
  if (!droite.isEmpty()) p.drawText(x + largeur + marge, milieu + m.ascent() / 2 - 1, droite);
  return image;
}

}  // namespace orifex
