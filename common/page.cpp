/*
 * Implements the font metrics shared by the back ends, the device-independent layout logic of
 * Page, and the recording back end. Page's public methods keep the print position, margin, font
 * and page number, measure through the protected mesurer_* hooks and draw through the dessiner_*
 * hooks; x_ and y_ are private to Page, so only its methods move them. Centring, right alignment,
 * Tab columns and fitting text into a box are all computed here from those measures, so a job lays
 * out the same on any back end that measures alike. PageEnregistree appends one Trace per hook
 * call, tagged with its own sheet counter, which both kinds of end advance.
 */
#include "common/page.h"

#include <QFontMetricsF>
#include <QImageReader>

namespace orifex::impression {

QFont police_qt(const Police& p) {
  QFont f(p.nom);
  // A size of zero or below becomes 1 point, because QFont::setPointSizeF ignores sizes that are
  // not positive.
  f.setPointSizeF(p.taille > 0 ? p.taille : 1);
  f.setBold(p.gras);
  f.setItalic(p.italique);
  f.setUnderline(p.souligne);
  return f;
}

double largeur_police(const Police& p, const QString& texte, const QPaintDevice* appareil) {
  QFontMetricsF m(police_qt(p), appareil);
  // QFontMetricsF measures in device pixels, and multiplying by 1440 and dividing by the logical
  // dpi turns that into twips. For example, 100 pixels at 600 dpi make 100 × 1440 / 600 = 240
  // twips.
  return m.horizontalAdvance(texte) * TWIPS_PAR_POUCE / appareil->logicalDpiX();
}

double hauteur_police(const Police& p, const QPaintDevice* appareil) {
  QFontMetricsF m(police_qt(p), appareil);
  // Height, which is ascent plus descent, is converted with the vertical dpi, so it stays right on
  // a device whose two resolutions differ.
  return m.height() * TWIPS_PAR_POUCE / appareil->logicalDpiY();
}

double moyenne_police(const Police& p, const QPaintDevice* appareil) {
  static constexpr struct {
    char c;
    int poids;
  } kFrequences[] = {{'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20},
                     {'g', 14}, {'h', 42}, {'i', 63}, {'j', 3},  {'k', 6},   {'l', 35},
                     {'m', 20}, {'n', 56}, {'o', 56}, {'p', 17}, {'q', 4},   {'r', 49},
                     {'s', 56}, {'t', 71}, {'u', 31}, {'v', 10}, {'w', 18},  {'x', 3},
                     {'y', 18}, {'z', 2},  {' ', 166}};
  QFontMetricsF m(police_qt(p), appareil);
  double somme = 0;
  for (const auto& f : kFrequences) somme += f.poids * m.horizontalAdvance(QLatin1Char(f.c));
  // The weights add up to exactly 1000 (space 166, e 100 and so on), so dividing the weighted sum
  // by 1000 gives the average advance of one character in pixels. That average is then converted
  // to twips as in largeur_police.
  return somme / 1000.0 * TWIPS_PAR_POUCE / appareil->logicalDpiX();
}

void Page::ecrire(const QString& texte) {
  // Empty text calls no hook, so the recording back end keeps no Trace for it.
  if (!texte.isEmpty()) dessiner_texte(police_, couleur_, x_, y_, texte);
  x_ += mesurer_largeur(police_, texte);
}

void Page::ecrire_ligne(const QString& texte) {
  if (!texte.isEmpty()) dessiner_texte(police_, couleur_, x_, y_, texte);
  // With no text this just starts a new line: x goes back to the margin, not to 0, and y drops by
  // one line height of the current font.
  x_ = marge_;
  y_ += mesurer_hauteur(police_);
}

void Page::ecrire_a(double x, double y, const QString& texte) {
  placer(x, y);
  ecrire(texte);
}

void Page::ecrire_centre(double x_centre, double y, const QString& texte) {
  // The text starts half its width left of the centre. A text 2000 twips wide centred on 5000
  // starts at 4000 and leaves the position at 6000.
  ecrire_a(x_centre - mesurer_largeur(police_, texte) / 2, y, texte);
}

void Page::ecrire_droite(double x_droite, double y, const QString& texte) {
  // The text starts its own width left of x_droite, so it ends exactly on x_droite and the
  // position is left there.
  ecrire_a(x_droite - mesurer_largeur(police_, texte), y, texte);
}

void Page::tab(int colonne) {
  // Column 0 or a negative column counts as column 1, which is the margin itself. With a margin of
  // 500 and an average width of 100, tab(10) aims at 500 + 9 × 100 = 1400.
  const double cible = marge_ + (std::max(colonne, 1) - 1) * mesurer_moyenne(police_);
  // A position up to half a twip past the column counts as at it and stays on this line. A
  // position further past moves one line down first, so text never steps backwards on a line.
  if (x_ > cible + 0.5) {
    x_ = marge_;
    y_ += mesurer_hauteur(police_);
  }
  x_ = cible;
}


double Page::largeur_texte(const QString& texte) const { return mesurer_largeur(police_, texte); }
double Page::hauteur_ligne() const { return mesurer_hauteur(police_); }

double Page::colonne(int n) const {
  // This uses the same formula as tab, so it gives where tab(n) would put the text when no line
  // break is needed.
  return marge_ + (std::max(n, 1) - 1) * mesurer_moyenne(police_);
}

namespace {
// This single ellipsis character marks cut text; its width is counted in every fit test, so the
// mark itself always fits.
const QString kPoints = QStringLiteral("…");
}

double Page::ecrire_dans(double x_gauche, double x_droite, double y, const QString& texte,
                         Cadrage cadrage, double taille_min) {
  // The font is saved so that any shrinking lasts only for this text; it is restored before
  // returning.
  const Police avant = police_;
  // A box given right to left has no room rather than negative room, so any non-empty text is cut
  // down to nothing.
  const double place = std::max(0.0, x_droite - x_gauche);
  double l = mesurer_largeur(police_, texte);
  // Shrink by half points while the text is too wide.
  while (l > place && police_.taille - 0.5 >= taille_min) {
    police_.taille -= 0.5;
    l = mesurer_largeur(police_, texte);
  }
  QString t = texte;
  if (l > place) {
    // Cut at a character, keeping room for the mark of the cut.
    while (!t.isEmpty() && mesurer_largeur(police_, t + kPoints) > place) t.chop(1);
    t = t.isEmpty() ? QString() : t + kPoints;
    l = mesurer_largeur(police_, t);
  }
  double x = x_gauche;
  // By this point l never exceeds place, so centred and right-aligned text always starts inside
  // the box.
  if (cadrage == Cadrage::centre) x = x_gauche + (place - l) / 2;
  else if (cadrage == Cadrage::droite) x = x_droite - l;
  placer(x, y);
  ecrire(t);
  police_ = avant;
  return t.isEmpty() ? x_gauche : x + l;
}

int Page::ecrire_lignes_dans(const QRectF& boite, const QStringList& lignes, double taille_min) {
  // An empty list draws nothing and leaves the font untouched.
  if (lignes.isEmpty()) return 0;
  const Police avant = police_;
  const auto tient = [&] {
    // The lines fit only when, stacked together, they are no taller than the box and none of them
    // is wider than it. Shrinking stops at the first size that fits or at taille_min.
    if (lignes.size() * mesurer_hauteur(police_) > boite.height()) return false;
    for (const QString& l : lignes)
      if (mesurer_largeur(police_, l) > boite.width()) return false;
    return true;
  };
  while (!tient() && police_.taille - 0.5 >= taille_min) police_.taille -= 0.5;
  const double h = mesurer_hauteur(police_);
  // This is the number of whole lines the box holds at the chosen size. For example, a 1000-twip
  // box holds 4 lines of 230 twips (10 points at fixed metrics).
  const int place = std::max(0, static_cast<int>(boite.height() / h));
  const int n = std::min<int>(place, static_cast<int>(lignes.size()));
  for (int i = 0; i < n; ++i) {
    QString l = lignes[i];
    // The ellipsis is added before ecrire_dans fits the line, so it takes part in any cut.
    if (i == n - 1 && n < lignes.size()) l += kPoints;
    // Passing the current size as the minimum keeps every line at the one size chosen above; a
    // line that is still too wide gets cut, not shrunk further.
    ecrire_dans(boite.left(), boite.right(), boite.top() + i * h, l, Cadrage::gauche,
                police_.taille);
  }
  police_ = avant;
  return n;
}

void Page::trait(double x1, double y1, double x2, double y2, double epaisseur) {
  dessiner_trait(couleur_, x1, y1, x2, y2, epaisseur);
  // The position ends at the second end point, as given.
  x_ = x2;
  y_ = y2;
}

void Page::cadre(double x1, double y1, double x2, double y2, double epaisseur) {
  // An invalid QColor as fill leaves the box unfilled, and normalized() lets the two corners come
  // in any order.
  dessiner_rectangle(couleur_, QColor(), QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(),
                     epaisseur);
  // The position goes to the second corner as given, not to the normalized one.
  x_ = x2;
  y_ = y2;
}

bool Page::image(const QString& chemin, double x, double y, double l, double h) {
  QImageReader lecteur(chemin);
  const QImage img = lecteur.read();
  if (img.isNull()) {
    // A failed read reports the path and Qt's reason for the failure and draws nothing.
    signaler_erreur(QStringLiteral("%1 : %2").arg(chemin, lecteur.errorString()));
    return false;
  }
  return image(img, x, y, l, h);
}

bool Page::image(const QImage& img, double x, double y, double l, double h) {
  if (img.isNull()) return false;
  // One picture pixel at 96 dpi is 1440 / 96 = 15 twips, so a 200 × 100 picture given no size
  // covers 3000 × 1500 twips. Each side is replaced on its own, so the proportions can change.
  const double px = TWIPS_PAR_POUCE / 96.0;
  if (l <= 0) l = img.width() * px;
  if (h <= 0) h = img.height() * px;
  dessiner_image(img, QRectF(x, y, l, h));
  return true;
}

bool Page::nouvelle_page() {
  const bool ok = terminer_page();
  // The page number advances even when the device failed, and the position goes to the sheet's
  // corner, not to the margin.
  ++page_;
  x_ = 0;
  y_ = 0;
  return ok;
}

bool Page::fin_document() {
  const bool ok = terminer_document();
  // Numbering restarts at 1 for the next document, whatever the end returned.
  page_ = 1;
  x_ = 0;
  y_ = 0;
  return ok;
}

// --- recording back end ---------------------------------------------------------------------

namespace {
// The device the recording page measures real fonts on: a printer's 600 dots per inch.
const QImage& appareil_de_mesure() {
  // This image is built once, on first use. QImage takes dots per metre, and 600 / 0.0254 rounds
  // to 23622, so fonts measure here as they would on a 600 dpi printer.
  static const QImage image = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    i.setDotsPerMeterX(qRound(600 / 0.0254));
    i.setDotsPerMeterY(qRound(600 / 0.0254));
    return i;
  }();
  return image;
}
}  // namespace

double PageEnregistree::mesurer_largeur(const Police& p, const QString& texte) const {
  if (reelles_) return largeur_police(p, texte, &appareil_de_mesure());
  // Each character, spaces included, is fraction_ of the size wide, counted in UTF-16 units. At 10
  // points and 0.5, "abc" is 3 × 10 × 20 × 0.5 = 300 twips.
  return texte.size() * p.taille * TWIPS_PAR_POINT * fraction_;
}
double PageEnregistree::mesurer_hauteur(const Police& p) const {
  if (reelles_) return hauteur_police(p, &appareil_de_mesure());
  // A line is 1.15 times the font size, so 10 points give 230 twips.
  return p.taille * TWIPS_PAR_POINT * 1.15;
}
double PageEnregistree::mesurer_moyenne(const Police& p) const {
  if (reelles_) return moyenne_police(p, &appareil_de_mesure());
  // The average equals one character's width, so Tab columns line up with characters: at 10
  // points, tab(11) stands 10 × 100 = 1000 twips past the margin.
  return p.taille * TWIPS_PAR_POINT * fraction_;
}

void PageEnregistree::dessiner_texte(const Police& p, const QColor& c, double x, double y,
                                     const QString& texte) {
  // The box is measured with the font the hook received, so its width matches what ecrire added to
  // the position.
  traces_.append({Trace::Genre::texte, page_courante_, x, y, x + mesurer_largeur(p, texte),
                  y + mesurer_hauteur(p), texte, p, c, 0, false});
}

void PageEnregistree::dessiner_trait(const QColor& c, double x1, double y1, double x2, double y2,
                                     double epaisseur) {
  // page_courante_ is this back end's own sheet count, which both kinds of end advance. It is
  // unlike numero_page, which fin_document resets to 1.
  traces_.append({Trace::Genre::trait, page_courante_, x1, y1, x2, y2, {}, police(), c,
                  epaisseur, false});
}

void PageEnregistree::dessiner_rectangle(const QColor& trait, const QColor& remplissage,
                                         const QRectF& r, double epaisseur) {
  // plein records only whether a fill colour was given, not which colour it was.
  traces_.append({Trace::Genre::rectangle, page_courante_, r.left(), r.top(), r.right(),
                  r.bottom(), {}, police(), trait, epaisseur, remplissage.isValid()});
}

// Only where the picture went is kept, not the picture itself.
void PageEnregistree::dessiner_image(const QImage&, const QRectF& r) {
  traces_.append({Trace::Genre::image, page_courante_, r.left(), r.top(), r.right(), r.bottom(),
                  {}, police(), {}, 0, false});
}

bool PageEnregistree::terminer_page() {
  traces_.append({Trace::Genre::fin_page, page_courante_, 0, 0, 0, 0, {}, police(), {}, 0, false});
  // The end is recorded and counted before the failure is checked, so a failed end still counts as
  // a sheet.
  ++page_courante_;
  // echec_ is never cleared here, so while it is set every later page or document end fails as
  // well.
  if (echec_) {
    signaler_erreur(QStringLiteral("Erreur d'impression"));
    return false;
  }
  return true;
}

bool PageEnregistree::terminer_document() {
  traces_.append(
      {Trace::Genre::fin_document, page_courante_, 0, 0, 0, 0, {}, police(), {}, 0, false});
  // A document end also starts a new sheet number, so texts drawn after it are found under the
  // next page in textes(page).
  ++page_courante_;
  if (echec_) {
    signaler_erreur(QStringLiteral("Erreur d'impression"));
    return false;
  }
  return true;
}

QStringList PageEnregistree::textes(int page) const {
  QStringList r;
  for (const Trace& t : traces_)
    if (t.genre == Trace::Genre::texte && (page <= 0 || t.page == page)) r << t.texte;
  return r;
}

const Trace* PageEnregistree::trouver(const QString& texte, bool contient) const {
  // The result points into traces_, which a later recorded call may reallocate as the list grows.
  for (const Trace& t : traces_)
    if (t.genre == Trace::Genre::texte && (contient ? t.texte.contains(texte) : t.texte == texte))
      return &t;
  return nullptr;
}

int PageEnregistree::pages() const {
  // A page end always ends a sheet; a document end ends one only when something was drawn
  // since the last end.
  int n = 0;
  bool dessine = false;
  for (const Trace& t : traces_) {
    if (t.genre == Trace::Genre::fin_page) {
      ++n;
      dessine = false;
    } else if (t.genre == Trace::Genre::fin_document) {
      // For example, text, page end, text, document end counts 2 sheets, while text, page end,
      // document end counts 1.
      if (dessine) ++n;
      dessine = false;
    } else {
      dessine = true;
    }
  }
  return n;
}

int PageEnregistree::documents() const {
  int n = 0;
  // Document ends are counted whether or not anything was drawn before them.
  for (const Trace& t : traces_)
    if (t.genre == Trace::Genre::fin_document) ++n;
  return n;
}

}  // namespace orifex::impression
