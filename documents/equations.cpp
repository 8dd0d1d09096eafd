/*
 * Turns the plain text of an equation into a tree of nodes and sets that tree as nested boxes.
 * Lecteur parses the text by recursive descent: equation splits on "=", somme on plus and minus,
 * produit on × and "/", and facteur reads roots, brackets, numbers and symbols. Compositeur walks
 * the tree with a single routine, poser, which returns each node's box and also draws it when
 * given a painter. Fractions, roots and brackets measure their children first so they can place
 * them. The public functions parse, measure and then draw; image measures at 20 points and sets
 * the equation again at the size that fills the picture.
 */
#include "documents/equations.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <vector>

namespace orifex::equations {

namespace {

// --- Reading the text --------------------------------------------------------------------

struct Noeud {
  // symbole is drawn italic, nombre upright as written, and signe is an operator with space around
  // it. suite lays its enfants side by side; fraction holds numerator then denominator; racine and
  // groupe each hold one child.
  enum class Genre { symbole, nombre, signe, suite, fraction, racine, groupe };
  Genre genre = Genre::suite;
  QString texte;
  std::vector<Noeud> enfants;
};

Noeud feuille(Noeud::Genre g, const QString& t) {
  Noeud n;
  n.genre = g;
  n.texte = t;
  return n;
}

// Brackets that only group disappear under a fraction bar or a radical.
Noeud sans_groupe(Noeud n) {
  if (n.genre == Noeud::Genre::groupe && n.enfants.size() == 1) return n.enfants.front();
  return n;
}

Noeud suite(std::vector<Noeud> elements) {
  // A single element comes back unwrapped, so "x" is a symbol node rather than a suite of one.
  if (elements.size() == 1) return std::move(elements.front());
  Noeud n;
  n.genre = Noeud::Genre::suite;
  n.enfants = std::move(elements);
  return n;
}

class Lecteur {
 public:
  explicit Lecteur(const QString& texte) : t_(texte) {}

  Noeud equation() {
    std::vector<Noeud> membres{somme()};
    // voir skips whitespace first, so spaces anywhere in the text are ignored.
    while (voir() == QLatin1Char('=')) {
      prendre();
      membres.push_back(feuille(Noeud::Genre::signe, QStringLiteral("=")));
      membres.push_back(somme());
    }
    return suite(std::move(membres));
  }

 private:
  QChar voir() {
    while (i_ < t_.size() && t_.at(i_).isSpace()) ++i_;
    // At the end it returns a null QChar, which matches no operator and so ends every loop.
    return i_ < t_.size() ? t_.at(i_) : QChar();
  }
  QChar prendre() {
    const QChar c = voir();
    if (i_ < t_.size()) ++i_;
    return c;
  }
  // Both the minus sign U+2212 and the hyphen are read as minus; the tree always stores U+2212.
  static bool moins(QChar c) { return c == QChar(0x2212) || c == QLatin1Char('-'); }

  Noeud somme() {
    std::vector<Noeud> termes{produit()};
    for (QChar c = voir(); c == QLatin1Char('+') || moins(c); c = voir()) {
      prendre();
      termes.push_back(feuille(Noeud::Genre::signe, moins(c) ? QString(QChar(0x2212))
                                                             : QStringLiteral("+")));
      termes.push_back(produit());
    }
    return suite(std::move(termes));
  }

  Noeud produit() {
    std::vector<Noeud> gauche{facteur()};
    // "/" takes everything gathered so far in this product as its numerator. "a × b / c" puts "a ×
    // b" over c, and "a / b / c" nests (a/b)/c.
    for (QChar c = voir(); c == QChar(0x00D7) || c == QLatin1Char('/'); c = voir()) {
      prendre();
      Noeud droite = facteur();
      if (c == QLatin1Char('/')) {
        Noeud f;
        f.genre = Noeud::Genre::fraction;
        f.enfants.push_back(sans_groupe(suite(std::move(gauche))));
        f.enfants.push_back(sans_groupe(std::move(droite)));
        gauche.clear();
        gauche.push_back(std::move(f));
      } else {
        gauche.push_back(feuille(Noeud::Genre::signe, QString(QChar(0x00D7))));
        gauche.push_back(std::move(droite));
      }
    }
    return suite(std::move(gauche));
  }

  Noeud facteur() {
    const QChar c = voir();
    if (c == QChar(0x221A)) {
      prendre();
      Noeud r;
      r.genre = Noeud::Genre::racine;
      // The root takes only the next factor: in "√(G / M)" the whole bracket goes under the
      // radical without its brackets, while in "√x + 1" only x does.
      r.enfants.push_back(sans_groupe(facteur()));
      return r;
    }
    if (c == QLatin1Char('(')) {
      prendre();
      Noeud g;
      g.genre = Noeud::Genre::groupe;
      g.enfants.push_back(equation());
      // A missing ")" is tolerated; the group then ends where the text ends.
      if (voir() == QLatin1Char(')')) prendre();
      return g;
    }
    const int debut = i_;
    // Digits and dots run together, so "52.5" is one number.
    if (c.isDigit() || c == QLatin1Char('.')) {
      while (i_ < t_.size() && (t_.at(i_).isDigit() || t_.at(i_) == QLatin1Char('.'))) ++i_;
      return feuille(Noeud::Genre::nombre, t_.mid(debut, i_ - debut));
    }
    if (c.isLetter()) {
      while (i_ < t_.size() && t_.at(i_).isLetterOrNumber()) ++i_;
      return feuille(Noeud::Genre::symbole, t_.mid(debut, i_ - debut));
    }
    // Anything else stands as written, so that no text is ever lost.
    prendre();
    return feuille(Noeud::Genre::nombre, QString(c));
  }

  QString t_;
  int i_ = 0;
};

// --- Typesetting ---------------------------------------------------------------------------

struct Boite {
  double largeur = 0;
  // The height is montee plus descente; every placement is relative to the baseline.
  double montee = 0;    // above the baseline
  double descente = 0;  // below it
  double hauteur() const { return montee + descente; }
};

class Compositeur {
 public:
  Compositeur(QPaintDevice* appareil, double points) : appareil_(appareil), points_(points) {}

  // A null painter makes poser compute the box without drawing anything.
  Boite mesurer(const Noeud& n, double echelle = 1) const { return poser(nullptr, n, 0, 0, echelle); }
  void dessiner(QPainter& p, const Noeud& n, double x, double base) const {
    poser(&p, n, x, base, 1);
  }

 private:
  QFont police(double echelle, bool italique) const {
    QFont f(QStringLiteral("Liberation Serif"));
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(points_ * echelle);
    f.setItalic(italique);
    return f;
  }
  double em(double echelle) const {
    // One em is 0.85 of the font's line height at this scale; every gap and stroke below is a
    // fraction of it.
    return QFontMetricsF(police(echelle, false), appareil_).height() * 0.85;
  }

  // A run of text: its box, drawn when a painter is given.
  Boite texte(QPainter* p, const QString& t, double x, double base, double echelle,
              bool italique) const {
    const QFont f = police(echelle, italique);
    const QFontMetricsF m(f, appareil_);
    if (p) {
      p->setFont(f);
      p->drawText(QPointF(x, base), t);
    }
    // Italic text is widened by 8 % of the average character width so that the slanted overhang
    // does not touch what follows.
    return {m.horizontalAdvance(t) + (italique ? m.averageCharWidth() * 0.08 : 0), m.ascent(),
            m.descent()};
  }

  // The layout of node `n` with its baseline at (x, base): the same walk measures and draws.
  Boite poser(QPainter* p, const Noeud& n, double x, double base, double echelle) const {
    const double e = em(echelle);
    switch (n.genre) {
      case Noeud::Genre::nombre:
        return texte(p, n.texte, x, base, echelle, false);
      case Noeud::Genre::symbole: {
        // A subscript applies only to a capital followed by at least one character, with no other
        // capital: "Kd" becomes K with subscript d, while "KD" and "x1" stay as written.
        const bool indice = n.texte.size() > 1 && n.texte.at(0).isUpper() &&
                            std::none_of(n.texte.begin() + 1, n.texte.end(),
                                         [](QChar c) { return c.isUpper(); });
        if (!indice) return texte(p, n.texte, x, base, echelle, true);
        Boite b = texte(p, n.texte.left(1), x, base, echelle, true);
        const double bas = e * 0.22;
        // The subscript is set at 0.68 scale and lowered by 0.22 em; the descent grows to hold it.
        const Boite s = texte(p, n.texte.mid(1), x + b.largeur, base + bas, echelle * 0.68, true);
        return {b.largeur + s.largeur, b.montee, std::max(b.descente, s.descente + bas)};
      }
      case Noeud::Genre::signe: {
        // "=" gets 0.3 em of space on each side, and every other sign gets 0.18 em.
        const double marge = n.texte == QLatin1String("=") ? e * 0.3 : e * 0.18;
        Boite b = texte(p, n.texte, x + marge, base, echelle, false);
        b.largeur += 2 * marge;
        return b;
      }
      case Noeud::Genre::suite: {
        Boite b;
        for (const Noeud& enfant : n.enfants) {
          // Each child starts at the width accumulated so far; the ascent and descent of the run
          // are the children's maxima.
          const Boite c = poser(p, enfant, x + b.largeur, base, echelle);
          b.largeur += c.largeur;
          b.montee = std::max(b.montee, c.montee);
          b.descente = std::max(b.descente, c.descente);
        }
        return b;
      }
      case Noeud::Genre::fraction: {
        // Both parts are measured first, so the bar width and the vertical offsets are known
        // before drawing.
        const Boite haut = mesurer(n.enfants[0], echelle);
        const Boite bas = mesurer(n.enfants[1], echelle);
        const double axe = e * 0.3;
        const double trait = std::max(1.0, e * 0.05);
        const double jeu = e * 0.14;
        const double marge = e * 0.12;
        const double largeur = std::max(haut.largeur, bas.largeur) + 2 * marge;
        if (p) {
          const double y = base - axe;
          // The bar is inset by half a margin on each side, so it is largeur − marge wide.
          p->fillRect(QRectF(x + marge * 0.5, y - trait / 2, largeur - marge, trait), Qt::black);
          // Each part is centred horizontally; the numerator's descent sits jeu above the bar and
          // the denominator's ascent jeu below it.
          poser(p, n.enfants[0], x + (largeur - haut.largeur) / 2,
                y - trait / 2 - jeu - haut.descente, echelle);
          poser(p, n.enfants[1], x + (largeur - bas.largeur) / 2,
                y + trait / 2 + jeu + bas.montee, echelle);
        }
        // The ascent is axe + half bar + jeu + numerator height, and the descent is denominator
        // height + jeu + half bar − axe.
        return {largeur, axe + trait / 2 + jeu + haut.hauteur(),
                bas.hauteur() + jeu + trait / 2 - axe};
      }
      case Noeud::Genre::racine: {
        const Boite c = mesurer(n.enfants[0], echelle);
        const double trait = std::max(1.0, e * 0.05);
        const double jeu = e * 0.12;
        const double signe = e * 0.55;
        // The top of the radical clears the content's ascent by jeu plus one stroke.
        const double haut = c.montee + jeu + trait;
        if (p) {
          const double sommet = base - haut + trait / 2;
          const double fond = base + c.descente;
          QPainterPath chemin;
          // The path runs as a short tick at the left, down to the bottom at 0.55 of the sign
          // width, up to the top at signe, then across over the content plus 0.08 em.
          chemin.moveTo(x + e * 0.05, fond - (fond - sommet) * 0.42);
          chemin.lineTo(x + signe * 0.3, fond - (fond - sommet) * 0.5);
          chemin.lineTo(x + signe * 0.55, fond);
          chemin.lineTo(x + signe, sommet);
          chemin.lineTo(x + signe + c.largeur + e * 0.08, sommet);
          QPen crayon(Qt::black, trait);
          crayon.setJoinStyle(Qt::MiterJoin);
          p->setPen(crayon);
          p->setBrush(Qt::NoBrush);
          p->drawPath(chemin);
          poser(p, n.enfants[0], x + signe, base, echelle);
        }
        return {signe + c.largeur + e * 0.12, haut, c.descente};
      }
      case Noeud::Genre::groupe: {
        const Boite c = mesurer(n.enfants[0], echelle);
        // Brackets as tall as what they hold.
        const double grandeur = std::max(1.0, c.hauteur() / std::max(1.0, em(echelle) * 1.1));
        const Boite o = mesurer(feuille(Noeud::Genre::nombre, QStringLiteral("(")),
                                echelle * grandeur);
        // This shift lowers or raises the brackets so that their vertical centre matches the
        // content's centre.
        const double decalage = (o.descente - o.montee + c.montee - c.descente) / 2;
        if (p) {
          texte(p, QStringLiteral("("), x, base - decalage, echelle * grandeur, false);
          poser(p, n.enfants[0], x + o.largeur, base, echelle);
          texte(p, QStringLiteral(")"), x + o.largeur + c.largeur, base - decalage,
                echelle * grandeur, false);
        }
        // The box takes the larger extent of the content and of the shifted brackets on each side.
        return {2 * o.largeur + c.largeur, std::max(c.montee, o.montee + decalage),
                std::max(c.descente, o.descente - decalage)};
      }
    }
    return {};
  }

  QPaintDevice* appareil_;
  double points_;
};

QImage& appareil_de_mesure() {
  // When there is no painter, this 1×1 image is the device that fonts are measured against; the
  // static copy is shared by every call to taille.
  static QImage img(1, 1, QImage::Format_RGB32);
  return img;
}

}  // namespace

QSizeF taille(const QString& texte, double points) {
  const Compositeur c(&appareil_de_mesure(), points);
  const Boite b = c.mesurer(Lecteur(texte).equation());
  return {b.largeur, b.hauteur()};
}

void dessiner(QPainter& p, const QString& texte, QPointF coin, double points) {
  const Compositeur c(p.device(), points);
  const Noeud n = Lecteur(texte).equation();
  const Boite b = c.mesurer(n);
  p.save();
  p.setPen(Qt::black);
  // The baseline is placed montee below coin, so the box's top-left corner lands on coin.
  c.dessiner(p, n, coin.x(), coin.y() + b.montee);
  p.restore();
}

QImage image(const QString& texte, QSize taille_image) {
  // expandedTo keeps the image at least 1×1 even for an empty or negative size.
  QImage img(taille_image.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  img.fill(Qt::white);
  // Measured at a reference size on the image itself, then set at the size that fills it.
  constexpr double reference = 20;
  const Compositeur c(&img, reference);
  const Noeud n = Lecteur(texte).equation();
  const Boite b = c.mesurer(n);
  // Text that gives an empty box leaves the image plain white.
  if (b.largeur <= 0 || b.hauteur() <= 0) return img;
  const double marge = 0.06;
  // The scale fits the box into 88 % of each side. For a 600×160 image and a 200×40 box: 528/200 =
  // 2.64 and 140.8/40 = 3.52, so the scale is 2.64 and the size 52.8 points.
  const double echelle = std::min(img.width() * (1 - 2 * marge) / b.largeur,
                                  img.height() * (1 - 2 * marge) / b.hauteur());
  const double points = reference * echelle;
  const Compositeur final(&img, points);
  // The equation is measured again at the final size, and that box is what centres it.
  const Boite f = final.mesurer(n);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(Qt::black);
  // x centres the width; the baseline sits half the spare height down plus the ascent.
  final.dessiner(p, n, (img.width() - f.largeur) / 2, (img.height() - f.hauteur()) / 2 + f.montee);
  return img;
}

}  // namespace orifex::equations
