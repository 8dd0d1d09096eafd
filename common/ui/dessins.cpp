/*
 * Draws the suite's pictures with QPainter on transparent pixmaps. Pictures that take a size go
 * through Toile, whose painter is scaled so each drawing keeps fixed grid coordinates whatever
 * size is asked. The fixed-size pictures paint straight onto a pixmap of set size. Each shape is
 * drawn with the pen and brush set just before it, and later shapes cover earlier ones. The
 * toolbar icons come from bouton_barre, which hands a fresh 32 × 32 painter to dessiner_bouton to
 * pick the drawing by number.
 */
#include "common/ui/dessins.h"

#include <QPainter>
#include <QPolygonF>

namespace orifex::dessins {

// A new QPixmap's pixels are undefined, so it is filled transparent first; whatever is not drawn
// on stays see-through.
QPixmap vide(QSize taille) {
  QPixmap p(taille);
  p.fill(Qt::transparent);
  return p;
}

// Round joins and caps keep polygon corners and the ends of short strokes rounded at every scale.
void crayon(QPainter& p, const QColor& c, double largeur) {
  QPen pen(c, largeur);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
}

// image is declared before p, so the pixmap exists before the painter opens on it. The scale maps
// the l × h grid onto the pixels: a 20 × 60 picture on a 40 × 60 grid gets factors 0.5 and 1, so
// the drawing is squeezed sideways, not clipped.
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
  // A trapezoid 12 wide where it meets the body (x 12 to 24) and 6 wide at the top (15 to 21),
  // where the cap sits.
  QPolygonF chapeau({QPointF(12, 38), QPointF(15, 12), QPointF(21, 12), QPointF(24, 38)});
  p.drawPolygon(chapeau);
  // Spring.
  crayon(p, QColor(0xf0, 0xf0, 0xf0), 1.4);
  // Six slanted strokes 3.8 apart from y 15: the last starts at 34 and ends at 35.9, still inside
  // the bonnet, which ends at 38.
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

// A fixed 24 × 24 size with no Toile; its two strokes meet at (10, 19) and form a tick.
QPixmap fermer_bulle() {
  QPixmap image = vide(QSize(24, 24));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  crayon(p, QColor(0x1f, 0x6f, 0x3f), 3.5);
  p.drawLine(QPointF(4, 13), QPointF(10, 19));
  p.drawLine(QPointF(10, 19), QPointF(20, 5));
  return image;
}

// Uses Toile's default 40 × 40 grid. The paper in is drawn before the body, which hides its lower
// part; the paper out is drawn after, so it stands in front.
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
  // Print lines at y 28, 31 and 34, all inside the paper out (y 24 to 37).
  for (int i = 0; i < 3; ++i) p.drawLine(QPointF(13, 28 + 3 * i), QPointF(27, 28 + 3 * i));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x2e, 0xa0, 0x44));
  p.drawEllipse(QPointF(31, 18), 1.6, 1.6);
  return t.image;
}

// The arrow starts at x 18, inside the door (6 to 24), and its tip reaches 37, so it seems to
// leave through the door's edge.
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

// --- The main toolbar of orifex ---

namespace {

// Every toolbar picture is drawn on a 32 × 32 grid.
void document(QPainter& p, QRectF r, const QColor& fond = Qt::white) {
  crayon(p, kEncre, 1.5);
  p.setBrush(fond);
  // A sheet with its top right corner folded.
  p.drawPolygon(QPolygonF({r.topLeft(), {r.right() - 6, r.top()}, {r.right(), r.top() + 6},
                           r.bottomRight(), r.bottomLeft()}));
  crayon(p, QColor(0x7a, 0x8a, 0xa8), 1.2);
  // Ruled lines every 4 units from 9 below the top, while more than 3 above the bottom: QRectF(9,
  // 3, 16, 18) has bottom 21 and gets lines at 12 and 16; QRectF(9, 2, 14, 12) has bottom 14, its
  // first line would be 11, not below 11, so it gets none.
  for (double y = r.top() + 9; y < r.bottom() - 3; y += 4) {
    p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
  }
}

void dossier(QPainter& p) {
  crayon(p, QColor(0x8a, 0x5a, 0x00), 1.5);
  p.setBrush(QColor(0xf4, 0xc4, 0x30));
  p.drawPolygon(QPolygonF({{3, 9}, {12, 9}, {15, 12}, {29, 12}, {29, 27}, {3, 27}}));
  p.setBrush(QColor(0xfb, 0xdc, 0x6a));
  p.drawRect(QRectF(3, 15, 26, 12));
}

// Two diagonals of half-extent r through centre: centre (21, 21) with r 5 spans 16 to 26 on each
// axis.
void croix(QPainter& p, QPointF centre, double r, const QColor& c) {
  crayon(p, c, 3.5);
  p.drawLine(centre + QPointF(-r, -r), centre + QPointF(r, r));
  p.drawLine(centre + QPointF(-r, r), centre + QPointF(r, -r));
}

// Odd numbers and numbers outside 2 to 24 match no case and leave the picture empty. Each call
// paints with a fresh painter, so a pen or font set in one case never reaches another button.
void dessiner_bouton(QPainter& p, int bouton) {
  switch (bouton) {
    case 2:  // open a quotation
      document(p, QRectF(9, 3, 16, 18));
      // The folder is drawn after the sheet and covers its lower part, so the sheet seems to stand
      // in it.
      dossier(p);
      break;
    case 4: {  // print
      document(p, QRectF(9, 2, 14, 12));
      crayon(p, kEncre, 1.5);
      p.setBrush(QColor(0xb8, 0xc2, 0xd0));
      p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(8, 20, 16, 9));
      p.setBrush(QColor(0x2e, 0xa0, 0x44));
      // The pen goes only after the paper rectangle has its outline, so the dot that follows has
      // none.
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(25, 15.5), 1.6, 1.6);
      break;
    }
    case 6: {  // backup of the database
      crayon(p, kEncre, 1.5);
      p.setBrush(QColor(0x2f, 0x5f, 0xa8));
      p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(9, 4, 14, 9));
      p.setBrush(QColor(0xd8, 0xdd, 0xe6));
      p.drawRect(QRectF(8, 17, 16, 11));
      p.setBrush(kEncre);
      p.drawRect(QRectF(18, 6, 3, 5));
      break;
    }
    case 8: {  // customer file
      crayon(p, kEncre, 1.5);
      p.setBrush(QColor(0xf6, 0xf1, 0xe0));
      p.drawRoundedRect(QRectF(2, 6, 28, 20), 3, 3);
      p.setBrush(QColor(0x4a, 0x78, 0xb8));
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(10, 13), 3.5, 3.5);
      // Angles are in sixteenths of a degree: from 0 over 180 × 16 the chord is the upper half of
      // the ellipse, shoulders under the head.
      p.drawChord(QRectF(4, 16, 12, 10), 0, 180 * 16);
      crayon(p, QColor(0x7a, 0x8a, 0xa8), 1.5);
      for (double y : {11.0, 15.0, 19.0}) p.drawLine(QPointF(18, y), QPointF(27, y));
      break;
    }
    case 10: {  // unit conversion
      crayon(p, QColor(0x1f, 0x6f, 0x3f), 2.5);
      p.drawLine(QPointF(5, 11), QPointF(26, 11));
      p.drawLine(QPointF(21, 6), QPointF(26, 11));
      p.drawLine(QPointF(21, 16), QPointF(26, 11));
      crayon(p, QColor(0xa8, 0x3a, 0x1f), 2.5);
      p.drawLine(QPointF(27, 22), QPointF(6, 22));
      p.drawLine(QPointF(11, 17), QPointF(6, 22));
      p.drawLine(QPointF(11, 27), QPointF(6, 22));
      break;
    }
    case 12: {  // what's this
      crayon(p, kEncre, 1.2);
      p.setBrush(Qt::white);
      QPolygonF f({QPointF(4, 4), QPointF(4, 22), QPointF(8.5, 18), QPointF(12, 26),
                   QPointF(15, 24.5), QPointF(11.5, 17), QPointF(17, 17)});
      p.drawPolygon(f);
      // The font is taken from the painter, changed and set back; the pen set next colours the
      // question mark only, not the arrow already drawn.
      QFont police = p.font();
      police.setPixelSize(20);
      police.setBold(true);
      p.setFont(police);
      p.setPen(QColor(0x2f, 0x5f, 0xa8));
      p.drawText(QRectF(15, 2, 16, 24), Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
    case 14:  // close the quotation
      dossier(p);
      croix(p, QPointF(21, 21), 5, QColor(0xc0, 0x26, 0x2d));
      break;
    case 16: {  // read me
      document(p, QRectF(6, 3, 20, 26));
      crayon(p, QColor(0x2f, 0x5f, 0xa8), 1);
      p.setBrush(QColor(0x2f, 0x5f, 0xa8));
      p.drawEllipse(QPointF(21, 23), 5.5, 5.5);
      QFont police = p.font();
      police.setPixelSize(9);
      police.setBold(true);
      p.setFont(police);
      p.setPen(Qt::white);
      p.drawText(QRectF(15.5, 17.5, 11, 11), Qt::AlignCenter, QStringLiteral("i"));
      break;
    }
    case 18: {  // e-mail
      crayon(p, kEncre, 1.5);
      p.setBrush(QColor(0xfb, 0xf6, 0xe4));
      p.drawRect(QRectF(3, 8, 26, 17));
      p.drawLine(QPointF(3, 8), QPointF(16, 18));
      p.drawLine(QPointF(29, 8), QPointF(16, 18));
      break;
    }
    case 20: {  // the law: scales
      crayon(p, kEncre, 1.8);
      p.drawLine(QPointF(16, 4), QPointF(16, 26));
      p.drawLine(QPointF(9, 27), QPointF(23, 27));
      p.drawLine(QPointF(6, 9), QPointF(26, 9));
      p.drawLine(QPointF(6, 9), QPointF(3, 17));
      p.drawLine(QPointF(6, 9), QPointF(9, 17));
      p.drawLine(QPointF(26, 9), QPointF(23, 17));
      p.drawLine(QPointF(26, 9), QPointF(29, 17));
      p.setBrush(QColor(0xf4, 0xc4, 0x30));
      // Starting at 180 × 16 over half a turn gives the lower half of each circle, so the pans
      // hang from the string ends at y 17.
      p.drawChord(QRectF(2, 13, 8, 8), 180 * 16, 180 * 16);
      p.drawChord(QRectF(22, 13, 8, 8), 180 * 16, 180 * 16);
      break;
    }
    case 22: {  // for information: the assistant
      // No pen, so the disc has no outline; the pen set before the text colours only the letter.
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x2f, 0x5f, 0xa8));
      p.drawEllipse(QRectF(3, 3, 26, 26));
      QFont police = p.font();
      police.setPixelSize(20);
      police.setBold(true);
      police.setItalic(true);
      p.setFont(police);
      p.setPen(Qt::white);
      p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("i"));
      break;
    }
    case 24: {  // exit
      crayon(p, kEncre, 1.5);
      p.setBrush(QColor(0x9a, 0x6a, 0x3a));
      p.drawRect(QRectF(4, 3, 14, 26));
      p.setBrush(QColor(0xf4, 0xc4, 0x30));
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(15, 16), 1.5, 1.5);
      crayon(p, QColor(0xc0, 0x26, 0x2d), 3);
      p.drawLine(QPointF(17, 16), QPointF(29, 16));
      p.drawLine(QPointF(24, 11), QPointF(29, 16));
      p.drawLine(QPointF(24, 21), QPointF(29, 16));
      break;
    }
    default:
      break;
  }
}

}  // namespace

// p.end() finishes the painting before the pixmap goes into the icon.
QIcon bouton_barre(int bouton) {
  QPixmap image = vide(QSize(32, 32));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  dessiner_bouton(p, bouton);
  p.end();
  return QIcon(image);
}

// A fixed 28 × 20 arrow pointing right: a shaft from x 2 to 15 between y 7 and 13, then a head
// from y 2 to 18 with its tip at (26, 10).
QPixmap fleche_clignotante() {
  QPixmap image = vide(QSize(28, 20));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  crayon(p, QColor(0x70, 0x10, 0x10), 1.2);
  p.setBrush(QColor(0xff, 0x30, 0x30));
  p.drawPolygon(QPolygonF({QPointF(2, 7), QPointF(15, 7), QPointF(15, 2), QPointF(26, 10),
                           QPointF(15, 18), QPointF(15, 13), QPointF(2, 13)}));
  return image;
}

}  // namespace orifex::dessins
