/*
 * Paints Page calls on a Qt paged device, either a printer or a PDF writer, with the sheet's
 * corner as origin. The constructor opens one QPainter for the device's whole life; every draw
 * hook does nothing once that painter is inactive, and fermer ends it once. A page end asks the
 * device for a new page at once, while a document end only marks that the next drawing must open
 * one, so a job's last document end adds no blank sheet. PdfPage builds its QPdfWriter in a base
 * class listed first, so the writer exists before PagePeintre receives it.
 */
#include "common/page_peintre.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>

namespace orifex::impression {

PagePeintre::PagePeintre(QPagedPaintDevice* appareil) : appareil_(appareil) {
  // With no device the error is set and the painter never begins, so every later draw or end does
  // nothing and fermer returns false.
  if (!appareil_) {
    signaler_erreur(QStringLiteral("Aucune imprimante"));
    return;
  }
  rx_ = appareil_->logicalDpiX();
  ry_ = appareil_->logicalDpiY();
  const QSizeF mm = appareil_->pageLayout().fullRect(QPageLayout::Millimeter).size();
  // The full sheet is converted from millimetres to twips: the 210 mm width of A4 gives 210 / 25.4
  // × 1440 ≈ 11906 twips.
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
  // end is only called on an active painter, so calling fermer from both the PdfPage and
  // PagePeintre destructors ends it once.
  if (peintre_.isActive() && !peintre_.end()) signaler_erreur(QStringLiteral("Erreur d'impression"));
  return erreur().isEmpty();
}

double PagePeintre::mesurer_largeur(const Police& p, const QString& texte) const {
  return largeur_police(p, texte, appareil_);
}

double PagePeintre::mesurer_hauteur(const Police& p) const { return hauteur_police(p, appareil_); }

double PagePeintre::mesurer_moyenne(const Police& p) const { return moyenne_police(p, appareil_); }

void PagePeintre::avant_dessin() {
  // A page owed by a document end is opened only just before the next drawing.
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
  // y is the top of the text, but QPainter places text by its baseline, so the font's ascent is
  // added.
  peintre_.drawText(QPointF(dx(x), dy(y) + m.ascent()), texte);
}

void PagePeintre::dessiner_trait(const QColor& c, double x1, double y1, double x2, double y2,
                                 double epaisseur) {
  if (!peintre_.isActive()) return;
  avant_dessin();
  // However thin the line asked for, the pen is never narrower than 1.0.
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
  // The brush is cleared so that a filled box does not fill the shapes drawn after it.
  peintre_.setBrush(Qt::NoBrush);
}

void PagePeintre::dessiner_image(const QImage& image, const QRectF& r) {
  if (!peintre_.isActive()) return;
  avant_dessin();
  peintre_.drawImage(rect(r), image);
}

bool PagePeintre::terminer_page() {
  if (!peintre_.isActive()) return false;
  // Any page still owed by a document end is opened first, and then the page end starts another.
  avant_dessin();
  if (!appareil_->newPage()) {
    signaler_erreur(QStringLiteral("Erreur d'impression"));
    return false;
  }
  return true;
}

bool PagePeintre::terminer_document() {
  if (!peintre_.isActive()) return false;
  // No page is opened yet; the next drawing opens it, so the last document of a job leaves no
  // empty sheet.
  page_a_ouvrir_ = true;
  return true;
}

detail::DetenteurPdf::DetenteurPdf(const QString& chemin, const QString& titre,
                                   QPageLayout::Orientation sens)
    : ecrivain(std::make_unique<QPdfWriter>(chemin)) {
  // 600 dpi is the resolution the recording back end measures real fonts at. Zero margins make the
  // printable area the whole sheet.
  ecrivain->setResolution(600);
  ecrivain->setPageSize(QPageSize(QPageSize::A4));
  ecrivain->setPageOrientation(sens);
  ecrivain->setPageMargins(QMarginsF(0, 0, 0, 0));
  ecrivain->setTitle(titre);
  ecrivain->setCreator(QStringLiteral("Orifex"));
}

PdfPage::PdfPage(const QString& chemin, const QString& titre, QPageLayout::Orientation sens)
    : DetenteurPdf(chemin, titre, sens), PagePeintre(ecrivain.get()) {}

// fermer runs here while the writer still exists. PagePeintre's destructor then runs before
// DetenteurPdf's, so the writer outlives the painter.
PdfPage::~PdfPage() { fermer(); }

}  // namespace orifex::impression
