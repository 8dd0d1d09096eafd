#include "common/page_peintre.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>

namespace orifex::impression {

PagePeintre::PagePeintre(QPagedPaintDevice* appareil) : appareil_(appareil) {
  if (!appareil_) {
    signaler_erreur(QStringLiteral("Aucune imprimante"));
    return;
  }
  rx_ = appareil_->logicalDpiX();
  ry_ = appareil_->logicalDpiY();
  const QSizeF mm = appareil_->pageLayout().fullRect(QPageLayout::Millimeter).size();
  largeur_ = mm.width() / 25.4 * TWIPS_PAR_POUCE;
  hauteur_ = mm.height() / 25.4 * TWIPS_PAR_POUCE;
  if (!peintre_.begin(appareil_)) {
    signaler_erreur(QStringLiteral("L'impression n'a pas pu commencer"));
    return;
  }
  // Positions are from the corner of the sheet, not from the printable area.
  const QRectF zone = appareil_->pageLayout().paintRectPixels(appareil_->logicalDpiX());
  peintre_.translate(-zone.left(), -zone.top());
  peintre_.setRenderHint(QPainter::Antialiasing);
  peintre_.setRenderHint(QPainter::TextAntialiasing);
}

PagePeintre::~PagePeintre() { fermer(); }

bool PagePeintre::fermer() {
  if (peintre_.isActive() && !peintre_.end()) signaler_erreur(QStringLiteral("Erreur d'impression"));
  return erreur().isEmpty();
}

QFont PagePeintre::police_qt(const Police& p) const {
  QFont f(p.nom);
  f.setPointSizeF(p.taille > 0 ? p.taille : 1);
  f.setBold(p.gras);
  f.setItalic(p.italique);
  f.setUnderline(p.souligne);
  return f;
}

double PagePeintre::mesurer_largeur(const Police& p, const QString& texte) const {
  QFontMetricsF m(police_qt(p), appareil_);
  return m.horizontalAdvance(texte) * TWIPS_PAR_POUCE / rx_;
}

double PagePeintre::mesurer_hauteur(const Police& p) const {
  QFontMetricsF m(police_qt(p), appareil_);
  return m.height() * TWIPS_PAR_POUCE / ry_;
}

// The average character width by which Tab columns are counted: the widths of the lower-case
// letters and the space weighted by their frequency in English text (the rule of the first
// TrueType OS/2 tables, which printer drivers report for Arial). A font's own average width is
// taken over all its glyphs in newer fonts (Liberation Sans reports 30 % more than Arial for the
// same letters), which would push every column off the page.
double PagePeintre::mesurer_moyenne(const Police& p) const {
  static constexpr struct {
    char c;
    int poids;
  } kFrequences[] = {{'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20},
                     {'g', 14}, {'h', 42}, {'i', 63}, {'j', 3},  {'k', 6},   {'l', 35},
                     {'m', 20}, {'n', 56}, {'o', 56}, {'p', 17}, {'q', 4},   {'r', 49},
                     {'s', 56}, {'t', 71}, {'u', 31}, {'v', 10}, {'w', 18},  {'x', 3},
                     {'y', 18}, {'z', 2},  {' ', 166}};
  QFontMetricsF m(police_qt(p), appareil_);
  double somme = 0;
  for (const auto& f : kFrequences) somme += f.poids * m.horizontalAdvance(QLatin1Char(f.c));
  return somme / 1000.0 * TWIPS_PAR_POUCE / rx_;
}

void PagePeintre::avant_dessin() {
  if (page_a_ouvrir_ && peintre_.isActive()) {
    appareil_->newPage();
    page_a_ouvrir_ = false;
  }
}

void PagePeintre::dessiner_texte(const Police& p, const QColor& c, double x, double y,
                                 const QString& texte) {
  if (!peintre_.isActive()) return;
  avant_dessin();
  const QFont f = police_qt(p);
  peintre_.setFont(f);
  peintre_.setPen(c);
  QFontMetricsF m(f, appareil_);
  peintre_.drawText(QPointF(dx(x), dy(y) + m.ascent()), texte);
}

void PagePeintre::dessiner_trait(const QColor& c, double x1, double y1, double x2, double y2,
                                 double epaisseur) {
  if (!peintre_.isActive()) return;
  avant_dessin();
  peintre_.setPen(QPen(c, std::max(dx(epaisseur), 1.0)));
  peintre_.drawLine(QPointF(dx(x1), dy(y1)), QPointF(dx(x2), dy(y2)));
}

void PagePeintre::dessiner_rectangle(const QColor& trait, const QColor& remplissage,
                                     const QRectF& r, double epaisseur) {
  if (!peintre_.isActive()) return;
  avant_dessin();
  peintre_.setPen(epaisseur > 0 ? QPen(trait, std::max(dx(epaisseur), 1.0)) : QPen(Qt::NoPen));
  peintre_.setBrush(remplissage.isValid() ? QBrush(remplissage) : QBrush(Qt::NoBrush));
  peintre_.drawRect(rect(r));
  peintre_.setBrush(Qt::NoBrush);
}

void PagePeintre::dessiner_ellipse(const QColor& c, const QRectF& r, double epaisseur) {
  if (!peintre_.isActive()) return;
  avant_dessin();
  peintre_.setPen(QPen(c, std::max(dx(epaisseur), 1.0)));
  peintre_.setBrush(Qt::NoBrush);
  peintre_.drawEllipse(rect(r));
}

void PagePeintre::dessiner_image(const QImage& image, const QRectF& r) {
  if (!peintre_.isActive()) return;
  avant_dessin();
  peintre_.drawImage(rect(r), image);
}

bool PagePeintre::terminer_page() {
  if (!peintre_.isActive()) return false;
  avant_dessin();
  if (!appareil_->newPage()) {
    signaler_erreur(QStringLiteral("Erreur d'impression"));
    return false;
  }
  return true;
}

bool PagePeintre::terminer_document() {
  if (!peintre_.isActive()) return false;
  page_a_ouvrir_ = true;
  return true;
}

detail::DetenteurPdf::DetenteurPdf(const QString& chemin, const QString& titre,
                                   QPageLayout::Orientation sens)
    : ecrivain(std::make_unique<QPdfWriter>(chemin)) {
  ecrivain->setResolution(600);
  ecrivain->setPageSize(QPageSize(QPageSize::A4));
  ecrivain->setPageOrientation(sens);
  ecrivain->setPageMargins(QMarginsF(0, 0, 0, 0));
  ecrivain->setTitle(titre);
  ecrivain->setCreator(QStringLiteral("Orifex"));
}

PdfPage::PdfPage(const QString& chemin, const QString& titre, QPageLayout::Orientation sens)
    : DetenteurPdf(chemin, titre, sens), PagePeintre(ecrivain.get()) {}

PdfPage::~PdfPage() { fermer(); }

}  // namespace orifex::impression
