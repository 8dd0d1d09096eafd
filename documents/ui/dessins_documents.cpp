#include "documents/ui/dessins_documents.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include "common/ui/dessins.h"

namespace orifex::dessins {

namespace {

const QColor kEncre(0x1f, 0x2f, 0x4f);

// A painter on a transparent picture, scaled so that the drawing works on a 40 × 40 grid.
struct Toile {
  explicit Toile(QSize taille, double l = 40, double h = 40) : image(vide(taille)), p(&image) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(taille.width() / l, taille.height() / h);
  }
  QPixmap image;
  QPainter p;
};

void texte_centre(QPainter& p, const QRectF& r, const QString& t, double taille, bool gras) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(qMax(1, qRound(taille)));
  f.setBold(gras);
  p.setFont(f);
  p.drawText(r, Qt::AlignCenter, t);
}

}  // namespace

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
  QPainterPath fleche;
  fleche.moveTo(18, 17);
  fleche.lineTo(28, 17);
  fleche.lineTo(28, 12);
  fleche.lineTo(37, 20);
  fleche.lineTo(28, 28);
  fleche.lineTo(28, 23);
  fleche.lineTo(18, 23);
  fleche.closeSubpath();
  p.drawPath(fleche);
  return t.image;
}

QPixmap langue_impression(QSize taille) {
  Toile t(taille, 10, 40);
  QPainter& p = t.p;
  p.setPen(Qt::NoPen);
  p.setBrush(kEncre);
  p.drawPolygon(QPolygonF({QPointF(2, 16), QPointF(8, 20), QPointF(2, 24)}));
  return t.image;
}

QPixmap marque_asme(QSize taille) {
  Toile t(taille);
  QPainter& p = t.p;
  p.fillRect(QRectF(0, 0, 40, 40), Qt::white);
  crayon(p, Qt::black, 2);
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(3, 3, 34, 34), 6, 6);
  p.drawLine(QPointF(8, 22), QPointF(32, 22));
  texte_centre(p, QRectF(3, 5, 34, 16), QStringLiteral("ASME"), 10, true);
  texte_centre(p, QRectF(3, 22, 34, 14), QStringLiteral("VIII-1"), 8, false);
  return t.image;
}

QPixmap marque_iso(QSize taille) {
  Toile t(taille);
  QPainter& p = t.p;
  p.fillRect(QRectF(0, 0, 40, 40), Qt::white);
  crayon(p, QColor(0x10, 0x30, 0x80), 2);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(3, 6, 34, 28));
  p.setPen(QColor(0x10, 0x30, 0x80));
  texte_centre(p, QRectF(3, 8, 34, 16), QStringLiteral("ISO"), 11, true);
  texte_centre(p, QRectF(3, 20, 34, 10), QStringLiteral("4126"), 7, false);
  return t.image;
}

QPixmap enregistre(QSize taille) {
  Toile t(taille, 28, 40);
  QPainter& p = t.p;
  crayon(p, kEncre, 1.2);
  p.setBrush(QColor(0x35, 0x5c, 0xa8));
  p.drawRect(QRectF(2, 8, 24, 24));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(6, 8, 16, 9));
  p.setBrush(QColor(0x9a, 0xa4, 0xb4));
  p.drawRect(QRectF(7, 23, 14, 9));
  return t.image;
}

}  // namespace orifex::dessins
