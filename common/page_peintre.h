#pragma once
// The painting back end of the page-drawing layer: a `Page` over a paged device (a printer
// chosen in the print dialog, or a PDF file), twips converted once to device units
// (units = twips × resolution / 1440, the whole sheet addressable). Fonts are matched by
// name; Arial and Times New Roman come out as Liberation Sans and Liberation Serif, whose
// metrics are the same.
//
//   impression::PdfPage pdf("/tmp/fiche.pdf");
//   if (!pdf.ouverte() || !ma_fiche(pdf, donnees)) informer(pdf.erreur());
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <memory>

#include "common/page.h"

namespace orifex::impression {

class PagePeintre : public Page {
 public:
  // The device must stay alive as long as the page; painting begins at once.
  explicit PagePeintre(QPagedPaintDevice* appareil);
  ~PagePeintre() override;

  bool ouverte() const { return peintre_.isActive(); }
  double largeur() const override { return largeur_; }
  double hauteur() const override { return hauteur_; }
  // Ends the job (also done by the destructor). False when the device reported an error.
  bool fermer();

 protected:
  double mesurer_largeur(const Police& p, const QString& texte) const override;
  double mesurer_hauteur(const Police& p) const override;
  double mesurer_moyenne(const Police& p) const override;
  void dessiner_texte(const Police& p, const QColor& c, double x, double y,
                      const QString& texte) override;
  void dessiner_trait(const QColor& c, double x1, double y1, double x2, double y2,
                      double epaisseur) override;
  void dessiner_rectangle(const QColor& trait, const QColor& remplissage, const QRectF& r,
                          double epaisseur) override;
  void dessiner_image(const QImage& image, const QRectF& r) override;
  bool terminer_page() override;
  bool terminer_document() override;

 private:
  double dx(double twips) const { return twips * rx_ / TWIPS_PAR_POUCE; }
  double dy(double twips) const { return twips * ry_ / TWIPS_PAR_POUCE; }
  QRectF rect(const QRectF& r) const { return {dx(r.x()), dy(r.y()), dx(r.width()), dy(r.height())}; }
  void avant_dessin();

  QPagedPaintDevice* appareil_;
  QPainter peintre_;
  double rx_ = 600, ry_ = 600;
  double largeur_ = A4_LARGEUR, hauteur_ = A4_HAUTEUR;
  bool page_a_ouvrir_ = false;  // a document ended: drawing again starts a new sheet
};

namespace detail {
// Holds the PDF writer so that it is made before, and outlives, the painting page.
struct DetenteurPdf {
  DetenteurPdf(const QString& chemin, const QString& titre, QPageLayout::Orientation sens);
  std::unique_ptr<QPdfWriter> ecrivain;
};
}  // namespace detail

// A PDF file on A4 paper, upright or on its side, 600 dpi.
class PdfPage : private detail::DetenteurPdf, public PagePeintre {
 public:
  explicit PdfPage(const QString& chemin, const QString& titre = {},
                   QPageLayout::Orientation sens = QPageLayout::Portrait);
  ~PdfPage() override;
};

}  // namespace orifex::impression
