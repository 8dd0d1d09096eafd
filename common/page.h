#pragma once
// The one page-drawing layer of the suite: every printed page (data sheets, calculation notes,
// two-phase sheets, customer lists, calculator sheets) is drawn through `Page`, in twips
// (1440 per inch) from the top-left corner of the paper, with the habits of a printer object:
// a font state that stays until changed, a print position that text moves, `Tab(n)` columns
// measured in the average character width of the current font, lines, boxes, pictures, page
// and document ends.
//
//   bool fiche(impression::Page& p, const Donnees& d) {
//     p.definir_police({.taille = 14, .gras = true});
//     p.placer(1000, 800);
//     p.ecrire_ligne("FICHE TECHNIQUE");
//     p.tab(10); p.ecrire(d.repere);
//     return p.fin_document();
//   }
//
// Back ends: `PagePeintre` (common/page_peintre.h) paints on a printer or a PDF file; the
// recording `PageEnregistree` below keeps every call with fixed font metrics, for tests.
// A print job is a function over data (a loaded row, a copy of the record), never a member of
// a window.
#include <QColor>
#include <algorithm>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

namespace orifex::impression {

inline constexpr double TWIPS_PAR_POUCE = 1440.0;
inline constexpr double TWIPS_PAR_POINT = 20.0;
inline constexpr double TWIPS_PAR_CM = 1440.0 / 2.54;

// Paper sizes in twips.
inline constexpr double A4_LARGEUR = 11906;
inline constexpr double A4_HAUTEUR = 16838;

// Arial is drawn with Liberation Sans, which has the same metrics.
struct Police {
  QString nom = QStringLiteral("Arial");
  double taille = 10;  // points
  bool gras = false;
  bool italique = false;
  bool souligne = false;

  bool operator==(const Police&) const = default;
};

// The metrics of a font as printed (in twips), which the painting back end and the recording
// one measuring real fonts share. The average width by which Tab columns are counted is the
// width of the lower-case letters and the space weighted by their frequency in English text (the
// rule of the first TrueType OS/2 tables, which printer drivers report for Arial): a font's own
// average width is taken over all its glyphs in newer fonts (Liberation Sans reports 30 % more
// than Arial for the same letters), which would push every column off the page.
QFont police_qt(const Police& p);
double largeur_police(const Police& p, const QString& texte, const QPaintDevice* appareil);
double hauteur_police(const Police& p, const QPaintDevice* appareil);
double moyenne_police(const Police& p, const QPaintDevice* appareil);

class Page {
 public:
  virtual ~Page() = default;

  // Size of the paper in twips (the whole sheet: positions are from its corner).
  virtual double largeur() const = 0;
  virtual double hauteur() const = 0;

  // Font state: kept across calls and pages until changed.
  void definir_police(const Police& police) { police_ = police; }
  const Police& police() const { return police_; }
  void taille_police(double points) { police_.taille = points; }
  void gras(bool oui) { police_.gras = oui; }
  void italique(bool oui) { police_.italique = oui; }
  void souligne(bool oui) { police_.souligne = oui; }

  // Colour of text, lines and box edges (black by default).
  void couleur(const QColor& c) { couleur_ = c; }
  const QColor& couleur() const { return couleur_; }

  // The print position (CurrentX, CurrentY), in twips. The left margin is where a line end
  // takes the position back to.
  double x() const { return x_; }
  double y() const { return y_; }
  void placer(double x, double y) { x_ = x; y_ = y; }
  void placer_x(double x) { x_ = x; }
  void marge_gauche(double x) { marge_ = x; }
  double marge_gauche() const { return marge_; }

  // Text at the print position, its top at y. `ecrire` leaves the position at the end of the
  // text (Print t;); `ecrire_ligne` moves it to the left margin one line lower (Print t).
  void ecrire(const QString& texte);
  void ecrire_ligne(const QString& texte = {});
  // Text whose left edge, centre or right edge is at x, at height y; the position is left
  // after the text on the same line.
  void ecrire_a(double x, double y, const QString& texte);
  void ecrire_centre(double x_centre, double y, const QString& texte);
  void ecrire_droite(double x_droite, double y, const QString& texte);

  // Tab(n): the position moves to column n (counting from 1) of the current font, the columns
  // being the average character width from the left margin; a position already past that
  // column goes to the next line first.
  void tab(int colonne);

  double largeur_texte(const QString& texte) const;  // TextWidth
  double hauteur_ligne() const;                      // TextHeight of one line
  // Where Tab(n) of the current font stands, without moving the position.
  double colonne(int n) const;

  // Text kept inside a box of the page, so that it never runs over a line, a picture or the
  // frame: drawn in the box [x_gauche, x_droite] at height y, placed by `cadrage`; too wide,
  // the font shrinks, down to `taille_min` points, and what still does not fit is cut and ends
  // with "…". The font state is left as it was; the position is left after the text. Returns
  // the right edge of what was drawn (x_gauche when nothing was).
  enum class Cadrage { gauche, centre, droite };
  double ecrire_dans(double x_gauche, double x_droite, double y, const QString& texte,
                     Cadrage cadrage = Cadrage::gauche, double taille_min = 6);
  // Lines one under the other inside a box: the font shrinks, down to `taille_min`, until they
  // all stand in it; lines that still do not fit are left out, the last one drawn ending with
  // "…". Returns the number of lines drawn.
  int ecrire_lignes_dans(const QRectF& boite, const QStringList& lignes, double taille_min = 6);

  // Copies asked for in the print dialog; the printer service sets it, a job that draws its
  // copies itself reads it.
  int exemplaires() const { return exemplaires_; }
  void definir_exemplaires(int n) { exemplaires_ = std::max(n, 1); }
  // Whether those copies are collated (the whole document once per copy: 1, 2, …, 1, 2, …) or
  // each page in all its copies before the next (1, 1, 2, 2, …).
  bool assembler() const { return assembler_; }
  void definir_assemblage(bool oui) { assembler_ = oui; }

  // Lines and boxes; the thickness is in twips (15 twips is one pixel of a 96 dpi screen).
  void trait(double x1, double y1, double x2, double y2, double epaisseur = 15);
  void cadre(double x1, double y1, double x2, double y2, double epaisseur = 15);

  // A picture from a file or a resource (":/…"), scaled into the box; a width or height of 0
  // takes the picture's own size at 96 dpi. False, nothing drawn, when it cannot be read.
  bool image(const QString& chemin, double x, double y, double l = 0, double h = 0);
  bool image(const QImage& image, double x, double y, double l = 0, double h = 0);

  // Page end (NewPage: the position goes back to the top-left corner) and document end
  // (EndDoc: drawing after it starts the next document, as printing copies one after the
  // other does). False when the device failed; `erreur()` then says why.
  bool nouvelle_page();
  bool fin_document();
  int numero_page() const { return page_; }
  QString erreur() const { return erreur_; }
  // A job that stops drawing (a picture it cannot read) says why, as a failed device does.
  void signaler_erreur(const QString& message) { erreur_ = message; }
  // A job that left something out and went on (a sheet it could not draw whole) says what.
  void signaler_incident(const QString& message) { incident_ = message; }
  QString incident() const { return incident_; }

 protected:
  virtual double mesurer_largeur(const Police& p, const QString& texte) const = 0;
  virtual double mesurer_hauteur(const Police& p) const = 0;
  virtual double mesurer_moyenne(const Police& p) const = 0;
  virtual void dessiner_texte(const Police& p, const QColor& c, double x, double y,
                              const QString& texte) = 0;
  virtual void dessiner_trait(const QColor& c, double x1, double y1, double x2, double y2,
                              double epaisseur) = 0;
  virtual void dessiner_rectangle(const QColor& trait, const QColor& remplissage,
                                  const QRectF& r, double epaisseur) = 0;
  virtual void dessiner_image(const QImage& image, const QRectF& r) = 0;
  virtual bool terminer_page() = 0;
  virtual bool terminer_document() = 0;

 private:
  Police police_;
  QColor couleur_ = Qt::black;
  double x_ = 0;
  double y_ = 0;
  double marge_ = 0;
  int page_ = 1;
  int exemplaires_ = 1;
  bool assembler_ = true;
  QString erreur_;
  QString incident_;
};

// What the recording back end kept of one call.
struct Trace {
  enum class Genre { texte, trait, rectangle, image, fin_page, fin_document };
  Genre genre;
  int page = 1;
  // A text's box runs from (x, y) to (x2, y2): its width and one line height.
  double x = 0, y = 0, x2 = 0, y2 = 0;
  QString texte;
  Police police;
  QColor couleur;
  double epaisseur = 0;
  bool plein = false;
};

// Records every call. Its metrics are fixed by default: every character is half the font size
// wide (taille × 10 twips), a line is 1.15 × the font size high; `largeur_caractere` changes the
// width of a character (in font sizes), and `metriques_reelles` measures with the fonts the
// painting back end uses, so that a layout can be checked against any font. Tests read
// `traces()`, the texts of a page, or where a text was drawn.
class PageEnregistree : public Page {
 public:
  explicit PageEnregistree(double largeur = A4_LARGEUR, double hauteur = A4_HAUTEUR)
      : largeur_(largeur), hauteur_(hauteur) {}

  void largeur_caractere(double fraction_de_taille) { fraction_ = fraction_de_taille; }
  void metriques_reelles(bool oui) { reelles_ = oui; }

  double largeur() const override { return largeur_; }
  double hauteur() const override { return hauteur_; }

  const QList<Trace>& traces() const { return traces_; }
  // The texts drawn, in order (on one sheet when `page` > 0: sheets are counted from 1 across
  // page and document ends).
  QStringList textes(int page = 0) const;
  // The first text equal to `texte` (or containing it when `contient`); nullptr when none.
  const Trace* trouver(const QString& texte, bool contient = false) const;
  int pages() const;  // pages ended, counting the last one ended by the document end
  int documents() const;

  // Makes the next page or document end fail, as a printer running out of paper would.
  void echouer_a_la_fin_de_page(bool oui) { echec_ = oui; }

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
  double largeur_, hauteur_;
  double fraction_ = 0.5;
  bool reelles_ = false;
  QList<Trace> traces_;
  int page_courante_ = 1;
  bool echec_ = false;
};

}  // namespace orifex::impression
