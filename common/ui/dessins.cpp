#include "common/ui/dessins.h"

#include <QPainter>
#include <QPolygonF>

namespace orifex::dessins {

QPixmap vide(QSize taille) {
  QPixmap p(taille);
  p.fill(Qt::transparent);
  return p;
}

void crayon(QPainter& p, const QColor& c, double largeur) {
  QPen pen(c, largeur);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
}

Toile::Toile(QSize taille, double l, double h) : image(vide(taille)), p(&image) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(taille.width() / l, taille.height() / h);
}

QPixmap soupape(QSize taille) {
  // Drawn on a 40 × 60 grid, then stretched.
  Toile t(taille, 40, 60);
  QPainter& p = t.p;
  crayon(p, kEncre, 1.2);
  // Body with inlet below and outlet on the right.
  p.setBrush(QColor(0xc0, 0x26, 0x2d));
  p.drawPolygon(QPolygonF({{10, 38}, {26, 38}, {28, 44}, {36, 44}, {36, 52}, {26, 52}, {24, 54},
                          {12, 54}, {10, 50}}));
  p.setBrush(QColor(0x70, 0x70, 0x78));
  p.drawRect(QRectF(12, 54, 12, 4));   // inlet flange
  p.drawRect(QRectF(36, 42, 3, 12));   // outlet flange
  // Bonnet.
  p.setBrush(QColor(0xd8, 0x3a, 0x3a));
  QPolygonF chapeau({QPointF(12, 38), QPointF(15, 12), QPointF(21, 12), QPointF(24, 38)});
  p.drawPolygon(chapeau);
  // Spring.
  crayon(p, QColor(0xf0, 0xf0, 0xf0), 1.4);
  for (int i = 0; i < 6; ++i) {
    const double y = 15 + i * 3.8;
    p.drawLine(QPointF(15.5, y), QPointF(20.5, y + 1.9));
  }
  // Cap and lever.
  crayon(p, kEncre, 1.2);
  p.setBrush(QColor(0x70, 0x70, 0x78));
  p.drawRect(QRectF(14, 6, 8, 6));
  crayon(p, kEncre, 2);
  p.drawLine(QPointF(18, 6), QPointF(30, 2));
  return t.image;
}

QPixmap fermer_bulle() {
  QPixmap image = vide(QSize(24, 24));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  crayon(p, QColor(0x1f, 0x6f, 0x3f), 3.5);
  p.drawLine(QPointF(4, 13), QPointF(10, 19));
  p.drawLine(QPointF(10, 19), QPointF(20, 5));
  return image;
}

QPixmap imprimante(QSize taille) {
  Toile t(taille);
  QPainter& p = t.p;
  crayon(p, kEncre, 1.5);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(11, 4, 18, 12));  // paper in
  p.setBrush(QColor(0x9a, 0xa4, 0xb4));
  p.drawRoundedRect(QRectF(4, 14, 32, 14), 3, 3);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(10, 24, 20, 13));  // paper out
  crayon(p, kEncre, 1);
  for (int i = 0; i < 3; ++i) p.drawLine(QPointF(13, 28 + 3 * i), QPointF(27, 28 + 3 * i));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x2e, 0xa0, 0x44));
  p.drawEllipse(QPointF(31, 18), 1.6, 1.6);
  return t.image;
}

QPixmap sortie(QSize taille) {
  Toile t(taille);
  QPainter& p = t.p;
  crayon(p, kEncre, 1.5);
  p.setBrush(QColor(0xc8, 0xa0, 0x6a));
  p.drawRect(QRectF(6, 4, 18, 32));  // door
  p.setBrush(QColor(0xc0, 0x26, 0x2d));
  p.drawPolygon(QPolygonF({{18, 17}, {28, 17}, {28, 12}, {37, 20}, {28, 28}, {28, 23}, {18, 23}}));
  return t.image;
}

}  // namespace orifex::dessins
