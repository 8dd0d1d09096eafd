/*
 * Draws the shell's pictures with QPainter in fixed coordinates: bullets on a 24 by 24 canvas, two
 * paper-clip frames on 125 by 95, and flags at any size scaled from its width and height. The
 * bullets and clip start from vide and use the shared crayon and kEncre. The flag starts from a
 * white-filled pixmap and always gets a grey border, whatever the country.
 */
#include "shell/ui/dessins.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace orifex::dessins {

QPixmap puce(Puce sorte) {
  QPixmap image = vide(QSize(24, 24));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  switch (sorte) {
    // A blue disc with a white outline and a white right-pointing triangle, about centred on
    // 12,12.
    case Puce::Menu: {
      crayon(p, Qt::white, 1.5);
      p.setBrush(QColor(0x20, 0x30, 0x90));
      p.drawEllipse(QRectF(2, 2, 20, 20));
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      p.drawPolygon(QPolygonF({QPointF(9, 6.5), QPointF(17, 12), QPointF(9, 17.5)}));
      break;
    }
    case Puce::Entree: {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x20, 0x30, 0x90));
      // The square spans 6..18 and the dot 9.5..14.5, both centred on 12,12.
      p.drawRoundedRect(QRectF(6, 6, 12, 12), 3, 3);
      p.setBrush(QColor(0xff, 0xd8, 0x40));
      p.drawEllipse(QRectF(9.5, 9.5, 5, 5));
      break;
    }
    case Puce::Choix: {
      crayon(p, QColor(0x20, 0x30, 0x90), 1.5);
      p.setBrush(QColor(0xff, 0xd8, 0x40));
      // A diamond whose corners touch 3 and 21 on each axis.
      p.drawPolygon(QPolygonF({QPointF(12, 3), QPointF(21, 12), QPointF(12, 21), QPointF(3, 12)}));
      break;
    }
  }
  return image;
}

QPixmap trombonne(int trame) {
  // A paper clip with two eyes; frame 0 has them closed (the blink), frame 1 open.
  QPixmap image = vide(QSize(125, 95));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(25, 0);  // 25 pixels are cut on each side by the window
  // Three bends: the outer top (x 30..54), the bottom (18..54) and the inner top (18..42); the
  // wire ends at 42,66 inside the outer loop.
  QPainterPath fil;
  fil.moveTo(30, 88);
  fil.lineTo(30, 22);
  fil.arcTo(QRectF(30, 8, 24, 24), 180, -180);
  fil.lineTo(54, 74);
  fil.arcTo(QRectF(18, 62, 36, 26), 0, -180);
  fil.lineTo(18, 30);
  fil.arcTo(QRectF(18, 18, 24, 24), 180, -180);
  fil.lineTo(42, 66);
  QPen acier(QColor(0x60, 0x68, 0x78), 5);
  acier.setCapStyle(Qt::RoundCap);
  p.setPen(acier);
  p.setBrush(Qt::NoBrush);
  p.drawPath(fil);
  // The same path again in a thin light pen over the thick dark one, leaving a highlight along the
  // wire's middle.
  QPen reflet(QColor(0xd8, 0xe0, 0xea), 1.6);
  reflet.setCapStyle(Qt::RoundCap);
  p.setPen(reflet);
  p.drawPath(fil);
  // Eyes.
  for (double x : {22.0, 46.0}) {
    // Any frame other than 0 draws open eyes.
    if (trame == 0) {
      crayon(p, kEncre, 2);
      p.drawLine(QPointF(x - 6, 38), QPointF(x + 6, 38));
    } else {
      crayon(p, kEncre, 1.5);
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(x, 38), 7, 8);
      p.setBrush(kEncre);
      p.drawEllipse(QPointF(x + 1.5, 39.5), 3, 3.5);
    }
  }
  // Eyebrows.
  crayon(p, kEncre, 2);
  p.drawLine(QPointF(15, 26), QPointF(27, 24));
  p.drawLine(QPointF(41, 24), QPointF(53, 26));
  return image;
}

QPixmap drapeau(const QString& pays, QSize taille) {
  // A new QPixmap's content is undefined, hence the white fill; an unknown country keeps it, and
  // only the border is drawn.
  QPixmap image(taille);
  image.fill(Qt::white);
  QPainter p(&image);
  const double w = taille.width();
  const double h = taille.height();
  auto bandes_verticales = [&](QColor a, QColor b, QColor c) {
    p.fillRect(QRectF(0, 0, w / 3, h), a);
    p.fillRect(QRectF(w / 3, 0, w / 3, h), b);
    // The third stripe takes what is left, w - 2w/3, so it ends exactly at the right edge.
    p.fillRect(QRectF(2 * w / 3, 0, w - 2 * w / 3, h), c);
  };
  if (pays == QLatin1String("fr")) {
    bandes_verticales(QColor(0x00, 0x23, 0x95), Qt::white, QColor(0xed, 0x29, 0x39));
  } else if (pays == QLatin1String("it")) {
    bandes_verticales(QColor(0x00, 0x92, 0x46), Qt::white, QColor(0xce, 0x2b, 0x37));
  } else if (pays == QLatin1String("de")) {
    p.fillRect(QRectF(0, 0, w, h / 3), Qt::black);
    p.fillRect(QRectF(0, h / 3, w, h / 3), QColor(0xdd, 0x00, 0x00));
    p.fillRect(QRectF(0, 2 * h / 3, w, h - 2 * h / 3), QColor(0xff, 0xce, 0x00));
  } else if (pays == QLatin1String("es")) {
    p.fillRect(QRectF(0, 0, w, h), QColor(0xaa, 0x15, 0x1b));
    // Yellow from h/4 to 3h/4 gives red, yellow, red in the ratio 1:2:1.
    p.fillRect(QRectF(0, h / 4, w, h / 2), QColor(0xf1, 0xbf, 0x00));
  } else if (pays == QLatin1String("gb")) {
    // Antialiasing only here, for the diagonals; the other flags are axis-aligned rectangles.
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, w, h), QColor(0x01, 0x21, 0x69));
    p.setPen(QPen(Qt::white, h / 5));
    p.drawLine(QPointF(0, 0), QPointF(w, h));
    p.drawLine(QPointF(0, h), QPointF(w, 0));
    p.setPen(QPen(QColor(0xc8, 0x10, 0x2e), h / 15));
    p.drawLine(QPointF(0, 0), QPointF(w, h));
    p.drawLine(QPointF(0, h), QPointF(w, 0));
    // The crosses come after the diagonals so they lie on top: white 0.3h wide, then red 0.18h; at
    // the default height 26 that is 7.8 and 4.68 pixels.
    p.fillRect(QRectF(0, h * 0.35, w, h * 0.3), Qt::white);
    p.fillRect(QRectF(w / 2 - h * 0.15, 0, h * 0.3, h), Qt::white);
    p.fillRect(QRectF(0, h * 0.41, w, h * 0.18), QColor(0xc8, 0x10, 0x2e));
    p.fillRect(QRectF(w / 2 - h * 0.09, 0, h * 0.18, h), QColor(0xc8, 0x10, 0x2e));
  }
  p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
  p.setBrush(Qt::NoBrush);
  // w - 1 and h - 1 keep the one-pixel border inside the pixmap.
  p.drawRect(QRectF(0, 0, w - 1, h - 1));
  return image;
}

}  // namespace orifex::dessins
