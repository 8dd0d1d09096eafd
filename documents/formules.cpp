/*
 * Builds what a formula window shows from a sizing record. A table gives one entry per window
 * name: its family, whether it is the sizing or the imposed-orifice window, its caption string,
 * its size and its equation text. vue_formule looks the name up and picks the record to show; for
 * flashing superheated water that is only the part the window's equation sized. It then lets the
 * family's layout function append the labelled rows and place the equation, the buttons and the
 * mark. A second table pairs each printed picture file with the window whose equation it shows.
 */
#include "documents/formules.h"

#include <algorithm>


#include "common/langue.h"
#include "documents/format_nombres.h"
#include "documents/note_calcul.h"
#include "common/noms_fenetres.h"
#include "affaire/article.h"

namespace orifex {

namespace {

// The family chooses the layout function. The three gas families go to lignes_gaz, the two steam
// families to lignes_vapeur, and liquide to lignes_liquide.
enum class Famille { gaz_kg, gaz_nm, gaz_iso, vapeur, vapeur_iso, liquide };
// Liquid windows: without certification (code 1), with it (codes 2 and 3), ISO 4126-1.
enum class Certification { sans, avec, iso };

// One formula window. definition() returns the first entry whose nom matches, so names are kept
// distinct. Only the liquid layout reads certification and kg; kg chooses the flow caption (368
// for kg/h, 361 for l/h).
struct Definition {
  QLatin1String nom;
  Famille famille;
  bool impose;  // shows the rated capacity of the chosen orifice
  int titre;    // caption string
  int largeur, hauteur;
  const char* equation;
  Certification certification = Certification::sans;
  bool kg = true;  // liquid flow in kg/h (else l/h)
};

// The equations as the windows show them: a sizing window solves for the area, its
// imposed-orifice twin for the flow.
const Definition kDefinitions[] = {
    {fenetres::Feuille_formulegazkg, Famille::gaz_kg, false, 677, 8595, 4995,
     "A = 1.316 × W / (C × Kd × P1 × Kb × Kc) × √((T × Z) / M)"},
    {fenetres::Feuille_formulegazkgimpo, Famille::gaz_kg, true, 677, 8595, 4995,
     "W = A × C × Kd × P1 × Kb × Kc / 1.316 × √(M / (T × Z))"},
    {fenetres::Feuille_formulegaznm, Famille::gaz_nm, false, 676, 8610, 5130,
     "A = W × √(T × Z × G) / (3.165 × C × Kd × P1 × Kb × Kc)"},
    {fenetres::Feuille_formulegaznmimpo, Famille::gaz_nm, true, 676, 8610, 5130,
     "W = A × 3.165 × C × Kd × P1 × Kb × Kc / √(T × Z × G)"},
    {fenetres::Feuille_formulegazkgiso, Famille::gaz_iso, false, 542, 8595, 4995,
     "A = Qm / (Po × C × Kdr × Kb × Kc × √(M / (Z × To)))"},
    {fenetres::Feuille_formulegazkgisoimpo, Famille::gaz_iso, true, 542, 8595, 4995,
     "Qm = Po × C × A × Kdr × Kb × Kc × √(M / (Z × To))"},
    {fenetres::Feuille_formulevapeur, Famille::vapeur, false, 678, 8595, 4560,
     "A = Q / (52.5 × P1 × Kd × Kn × Ksh × Kb)"},
    {fenetres::Feuille_formulevapeurimpo, Famille::vapeur, true, 678, 8595, 4560,
     "Q = A × 52.5 × P1 × Kd × Kn × Ksh × Kb"},
    {fenetres::Feuille_formulevapeuriso, Famille::vapeur_iso, false, 678, 9540, 5565,
     "A = Qm / (0.2883 × C × Kdr × Kb × √(Po / v))"},
    {fenetres::Feuille_formulevapeurisoimpo, Famille::vapeur_iso, true, 678, 9540, 5565,
     "Qm = 0.2883 × C × A × Kdr × Kb × √(Po / v)"},
    {fenetres::Feuille_formuleliqm3, Famille::liquide, false, 679, 8595, 5355,
     "A = Q / (5092.2 × Kd × Kp × Kv × Kw × Kc) × √(G / (1.25 × P − Pb))", Certification::sans,
     false},
    {fenetres::Feuille_formuleliqm3impo, Famille::liquide, true, 679, 8595, 5355,
     "Q = A × 5092.2 × Kd × Kp × Kv × Kw × Kc × √(1.25 × P − Pb) / √G", Certification::sans,
     false},
    {fenetres::Feuille_formuleliqkg, Famille::liquide, false, 680, 8595, 5070,
     "A = Q / (5092.2 × Kd × Kp × Kv × Kw × Kc × √G × √(1.25 × P − Pb))", Certification::sans},
    {fenetres::Feuille_formuleliqkgimpo, Famille::liquide, true, 680, 8595, 5070,
     "Q = A × 5092.2 × Kd × Kp × Kv × Kw × Kc × √G × √(1.25 × P − Pb)", Certification::sans},
    {fenetres::Feuille_formuleliqm3avec, Famille::liquide, false, 681, 8595, 5355,
     "A = Q / (5092.2 × Kd × Kv × Kw × Kc) × √(G / (P1 − P2))", Certification::avec, false},
    {fenetres::Feuille_formuleliqm3avecimpo, Famille::liquide, true, 681, 8595, 5355,
     "Q = A × 5092.2 × Kd × Kv × Kw × Kc × √(P1 − P2) / √G", Certification::avec, false},
    {fenetres::Feuille_formuleliqkgavec, Famille::liquide, false, 682, 8595, 5205,
     "A = Q / (5092.2 × Kd × Kv × Kw × Kc × √G × √(P1 − P2))", Certification::avec},
    {fenetres::Feuille_formuleliqkgavecimpo, Famille::liquide, true, 682, 8595, 5205,
     "Q = A × 5092.2 × Kd × Kv × Kw × Kc × √G × √(P1 − P2)", Certification::avec},
    {fenetres::Feuille_formuleliqkgiso, Famille::liquide, false, 682, 8595, 5745,
     "A = Qm / (1.61 × Kdr × Kv × Kc) × √(v / (Po − Pb))", Certification::iso},
    {fenetres::Feuille_formuleliqkgiso_orifice, Famille::liquide, true, 682, 8595, 5745,
     "Qm = 1.61 × Kdr × Kv × Kc × A × √((Po − Pb) / v)", Certification::iso},
};

// Linear search by exact name. A null result makes vue_formule return an empty view and
// equation_fenetre an empty text.
const Definition* definition(const QString& nom) {
  for (const Definition& d : kDefinitions) {
    if (d.nom == nom) return &d;
  }
  return nullptr;
}

// Every label and value rectangle is this tall. The layout functions space their rows 480 apart,
// which leaves a gap between rows.
constexpr int kHauteurLigne = 285;

// A value as a label shows it: a single with up to seven significant digits, a fixed-point
// value with its up to four decimals.
QString texte_valeur(float v) { return documents::texte_nombre(v); }
QString texte_valeur(const Monnaie& v) { return documents::texte_nombre(v); }

// The values that depend on the mode: a sizing window shows the required flow and area, an
// imposed-orifice window the rated capacity and the area of the chosen orifice.
struct Valeurs {
  // Four texts ready to display: the flow, the area in cm², the area in mm² and the area in square
  // inches.
  QString debit, cm2, mm2, sqin;
};

// In imposed mode the mm² value goes through cm2_en_mm2, so 8.86 cm² shows as 886. In sizing mode
// the mm² value is section_calculee × 100 held as a fixed-point amount, so it shows at most four
// decimals.
Valeurs valeurs_du_mode(const ArticleCourant& a, bool impose) {
  if (impose) {
    return {texte_valeur(a.debitmaxi), texte_valeur(a.s9),
            texte_valeur(documents::cm2_en_mm2(a.s9)), texte_valeur(a.s9_sq)};
  }
  return {texte_valeur(a.valdebit), texte_valeur(a.section_calculee),
          texte_valeur(Monnaie(double(a.section_calculee) * 100.0)), texte_valeur(a.section_calculee_sq)};
}

// Appends rows to the view it was built on. It holds only a reference, so the view must outlive
// it, as it does inside each layout function.
class Constructeur {
 public:
  explicit Constructeur(VueFormule& v) : v_(v) {}

  // The label and value rectangles share the row's top y. The value width defaults to 1095.
  // VueFormule::ligne later finds the row by `nom`.
  void ligne(const char* nom, const QString& legende, const QString& valeur, int x, int y,
             int largeur_legende, int x_valeur, int largeur_valeur = 1095) {
    v_.lignes.append({QLatin1String(nom), legende, valeur, QRect(x, y, largeur_legende, kHauteurLigne),
                      QRect(x_valeur, y, largeur_valeur, kHauteurLigne)});
  }

 private:
  VueFormule& v_;
};

// When api_520 is "3", the caption gains " *0.9". The same code makes the ASME mark visible.
QString legende_kd(const ArticleCourant& a) {
  QString t = chaine(356);
  if (a.api_520 == QLatin1String("3")) t += QStringLiteral(" *0.9");
  return t;
}

// Only an ISO window whose set pressure is below 1 takes caption 559. Every other window uses 353.
QString legende_surpression(const ArticleCourant& a, bool iso) {
  return chaine(iso && a.valtarage < 1 ? 559 : 353);
}

// The left column's five rows start at y 120, or at 240 in the Nm window: 120, 600, 1080, 1560,
// 2040. The overpressure and area rows sit at fixed heights below them, and the right column
// repeats the five row heights.
void lignes_gaz(VueFormule& v, const Definition& d, const ArticleCourant& a) {
  Constructeur c(v);
  const bool iso = d.famille == Famille::gaz_iso;
  const bool nm = d.famille == Famille::gaz_nm;
  const Valeurs m = valeurs_du_mode(a, d.impose);
  const int y0 = nm ? 240 : 120;
  const auto y = [y0](int rang) { return y0 + 480 * rang; };
  constexpr int xl = 240, wl = 2895, xv = 3240, xr = 4440, xrv = 7440;

  c.ligne("Label_debit", chaine(iso ? 536 : nm ? 346 : 359), m.debit, xl, y(0), wl, xv);
  c.ligne("Label_temperature", chaine(iso ? 537 : 347), texte_valeur(a.valtempk), xl, y(1), wl, xv);
  c.ligne("Label_z", chaine(348), texte_valeur(a.facteur_z), xl, y(2), wl, xv);
  c.ligne("Label_densite", chaine(349), texte_valeur(a.densitegaz), xl, y(3), wl, xv);
  c.ligne("Label_constante", chaine(iso ? 539 : 350), texte_valeur(iso ? a.ciso : a.c1), xl, y(4),
          wl, xv);
  c.ligne("Label_surpression", legende_surpression(a, iso), texte_valeur(a.valsurpression), xl,
          nm ? 2640 : 2400, wl, xv);
  // Area value width: for kg windows xa 2160 gives 3240 − 2160 − 60 = 1020. For the Nm window xa
  // 2040 gives 1260, which is then capped at the usual 1095.
  const int xa = nm ? 2040 : 2160;
  // The area values stop short of the formula picture on their right.
  const int wa = (nm ? 3360 : 3240) - xa - 60;
  // The ISO window shows the area in mm²; the others show it in cm².
  c.ligne("Label_section", chaine(iso ? 541 : 351), iso ? m.mm2 : m.cm2, xl, nm ? 3120 : 2880,
          xa - xl - 60, xa, std::min(wa, 1095));
  c.ligne("Label_section_sq", chaine(352), m.sqin, xl, nm ? 3600 : 3360, xa - xl - 60, xa,
          std::min(wa, 1095));

  c.ligne("Label_pression", chaine(iso ? 538 : 354), texte_valeur(a.plouvert), xr, y(0), wl, xrv,
          1035);
  c.ligne("Label_masse", chaine(355), texte_valeur(a.massemol), xr, y(1), wl, xrv, 1035);
  c.ligne("Label_kd", iso ? chaine(553) : legende_kd(a), texte_valeur(a.kd_utilise), xr, y(2), wl,
          xrv, 1035);
  c.ligne("Label_kb", chaine(357), texte_valeur(a.correction_cpression), xr, y(3), wl, xrv, 1035);
  c.ligne("Label_kq", chaine(358), texte_valeur(a.valdiscrupt), xr, y(4), wl, xrv, 1035);

  // The Nm window's rows start lower, so its equation box moves down and right.
  v.place_equation = nm ? QRect(3360, 3000, 5010, 1245) : QRect(3240, 2760, 5115, 1395);
  const int yb = nm ? 4365 : 4275;
  v.place_impression = QRect(6480, yb, 855, 555);
  v.place_fermer = QRect(7440, yb, 855, 555);
  v.place_tampon = QRect(240, yb - 555, 1200, 1200);
  // The ISO gas window sets no mark here, so the view keeps its default mark fields.
  if (!iso) {
    v.tampon = Tampon::asme;
    v.tampon_visible = a.api_520 == QLatin1String("3");
  }
  // Only the Nm window names its close button Cmd_quitter.
  v.bouton_fermer = nm ? QStringLiteral("Cmd_quitter") : QStringLiteral("Cmd_suite");
}

// Steam windows have one left column of five rows from y 240. The two area rows use value boxes at
// x 2400 that are 3360 − 2400 − 60 = 900 wide.
void lignes_vapeur(VueFormule& v, const Definition& d, const ArticleCourant& a) {
  Constructeur c(v);
  const bool iso = d.famille == Famille::vapeur_iso;
  const Valeurs m = valeurs_du_mode(a, d.impose);
  const auto y = [](int rang) { return 240 + 480 * rang; };
  constexpr int xl = 360, wl = 2772, xv = 3360, xr = 4680, xrv = 7680;

  c.ligne("Label_debit", chaine(359), m.debit, xl, y(0), wl, xv);
  c.ligne("Label_pression", chaine(iso ? 538 : 354), texte_valeur(a.plouvert), xl, y(1), wl, xv);
  c.ligne("Label_kd", iso ? chaine(553) : legende_kd(a), texte_valeur(a.kd_utilise), xl, y(2), wl,
          xv);
  c.ligne("Label_kb", chaine(357), texte_valeur(a.correction_cpression), xl, y(3), wl, xv);
  c.ligne("Label_ksh", chaine(iso ? 554 : 360), texte_valeur(a.k1), xl, y(4), wl, xv);
  c.ligne("Label_section", chaine(iso ? 543 : 351), iso ? m.mm2 : m.cm2, xl, 2880, 2400 - xl - 60,
          2400, 3360 - 2400 - 60);
  c.ligne("Label_section_sq", chaine(352), m.sqin, xl, 3240, 2400 - xl - 60, 2400,
          3360 - 2400 - 60);

  // Right-column value width: ISO gives 9540 − 7680 − 120 = 1740, the ASME window 8595 − 7680 −
  // 120 = 795.
  const int wv = (iso ? 9540 : 8595) - xrv - 120;
  c.ligne("Label_surpression", legende_surpression(a, iso), texte_valeur(a.valsurpression), xr,
          y(0), wl, xrv, wv);
  c.ligne("Label_kn", chaine(690), texte_valeur(a.k6), xr, y(1), wl, xrv, wv);
  // C and v appear only in the ISO equation, so only that window gets these rows.
  if (iso) {
    c.ligne("Label_c", chaine(555), texte_valeur(a.ciso), xr, y(2), wl, xrv, wv);
    c.ligne("Label_v", chaine(556), texte_valeur(a.viso), xr, y(3), wl, xrv, wv);
  }

  const int yb = iso ? 4800 : 3840;
  const int largeur = iso ? 9540 : 8595;
  // For the ISO window yb is 4800. The equation box is then 9540 − 3360 − 240 = 5940 wide and 4800
  // − 2520 − 120 = 2160 tall.
  v.place_equation = QRect(3360, 2520, largeur - 3360 - 240, yb - 2520 - 120);
  v.place_impression = QRect(largeur - 2115, yb, 855, 555);
  v.place_fermer = QRect(largeur - 1155, yb, 855, 555);
  // The mark where no row is: below the areas in the taller ISO window, else under the right
  // column's two rows.
  // The ISO window wears the ISO mark, as the other ISO formulas do; the ASME mark is the
  // ASME code's.
  if (iso) {
    v.place_tampon = QRect(240, 3600, 750, 780);
    v.tampon = Tampon::iso;
    v.tampon_visible = true;
  } else {
    v.place_tampon = QRect(7080, 1200, 1200, 1200);
    v.tampon = Tampon::asme;
    v.tampon_visible = a.api_520 == QLatin1String("3");
  }
  // Both steam windows use the same close button name.
  v.bouton_fermer = QStringLiteral("Cmd_sectvap");
}

void lignes_liquide(VueFormule& v, const Definition& d, const ArticleCourant& brut) {
  Constructeur c(v);
  // Works on the display copy, so a Kv stored as 0 shows as 1.
  const ArticleCourant a = article_affiche(brut);
  const bool iso = d.certification == Certification::iso;
  const bool avec = d.certification == Certification::avec;
  const Valeurs m = valeurs_du_mode(a, d.impose);
  const auto y = [](int rang) { return 240 + 480 * rang; };
  constexpr int xl = 240, wl = 2892, xv = 3240, xr = 4440, xrv = 7440;

  // ISO takes caption 561. Otherwise the kg flag chooses 368 for kg/h or 361 for l/h.
  const int legende_debit = iso ? 561 : d.kg ? 368 : 361;
  c.ligne("Label_debit", chaine(legende_debit), m.debit, xl, y(0), wl, xv);
  c.ligne("Label_tarage", chaine(362), texte_valeur(a.valtarage), xl, y(1), wl, xv);
  c.ligne("Label_densite", chaine(363), texte_valeur(a.densitegaz), xl, y(2), wl, xv);
  // The ISO window shows the back pressure plus 1, just as its p1 row below adds 1.
  c.ligne("Label_cpression", chaine(iso ? 562 : avec ? 370 : 364),
          texte_valeur(iso ? a.valcpression + 1.0f : a.valcpression), xl, y(3), wl, xv);
  c.ligne("Label_kv", chaine(365), texte_valeur(a.kw), xl, y(4), wl, xv);
  c.ligne("Label_kd", iso ? chaine(563) : legende_kd(a), texte_valeur(a.kd_utilise), xl, y(5), wl,
          xv);
  if (iso) {
    // The caption is padded with blanks up to the letter v. sur_ecran turns the pattern's
    // separator into a point, so 0.123456789 shows as "0.12345679".
    c.ligne("Label_volume", chaine(570) + QStringLiteral("                               v"),
            documents::sur_ecran(
                documents::format_motif(a.volumemassique, QStringLiteral("0.########"))),
            xl, y(6), wl, xv);
  }

  c.ligne("Label_surpression", chaine(353), texte_valeur(a.valsurpression), xr, y(0), wl, xrv,
          1035);
  // The full-lift pressure: P1 = p1 × the set pressure, gauge (absolute for ISO 4126-1).
  // The imposed-orifice ISO window takes p1 from the overpressure, on its own copy.
  float p1 = a.p1;
  if (iso && d.impose) p1 = 1.0f + a.valsurpression / 100.0f;
  if (iso) {
    // Example: an overpressure of 10 gives p1 = 1.1, and a set pressure of 10 then shows 1.1 × 10
    // + 1 = 12.
    c.ligne("Label_p1", chaine(560), texte_valeur(p1 * a.valtarage + 1.0f), xr, y(1), wl, xrv, 1035);
    c.ligne("Label_kq", chaine(358), texte_valeur(a.valdiscrupt), xr, y(2), wl, xrv, 1035);
    c.ligne("Label_section", chaine(564), m.mm2, xr, 1560, 7320 - xr - 60, 7320, 1155);
    c.ligne("Label_section_sq", chaine(352), m.sqin, xr, 1920, 7320 - xr - 60, 7320, 1155);
  } else {
    // The certified windows show P1 = p1 × set pressure, with no added 1. The uncertified windows
    // show Kp in that place instead.
    if (avec) {
      c.ligne("Label_p1", chaine(369), texte_valeur(p1 * a.valtarage), xr, y(1), wl, xrv, 1035);
    } else {
      c.ligne("Label_kp", chaine(366), texte_valeur(a.kp), xr, y(1), wl, xrv, 1035);
    }
    c.ligne("Label_kw", chaine(367), texte_valeur(a.correction_cpression), xr, y(2), wl, xrv, 1035);
    c.ligne("Label_kq", chaine(358), texte_valeur(a.valdiscrupt), xr, y(3), wl, xrv, 1035);
    // The non-ISO area values sit at x 6240 with the default width. Their captions are 6240 − 4440
    // − 60 = 1740 wide.
    c.ligne("Label_section", chaine(351), m.cm2, xr, 2160, 6240 - xr - 60, 6240);
    c.ligne("Label_section_sq", chaine(352), m.sqin, xr, 2520, 6240 - xr - 60, 6240);
  }

  // The buttons sit 795 above the bottom of the window, for example at 4560 in a window 5355 tall.
  const int yb = d.hauteur - 795;
  const int ye = iso ? 3480 : 3000;
  // The picture leaves the bottom-left corner to the mark.
  const int xe = iso ? 1200 : 1560;
  // The right edge is fixed at 8595 − 240, the width of every liquid window. For a non-ISO window
  // that makes the box 6795 wide.
  v.place_equation = QRect(xe, ye, 8595 - 240 - xe, yb - ye - 120);
  v.place_impression = QRect(6480, yb, 855, 555);
  v.place_fermer = QRect(7440, yb, 855, 555);
  if (iso) {
    v.tampon = Tampon::iso;
    // The ISO mark shows only when api_520 is "4"; the ASME mark shows only when it is "3".
    v.tampon_visible = a.api_520 == QLatin1String("4");
    v.place_tampon = QRect(240, yb - 225, 750, 780);
  } else {
    v.tampon = Tampon::asme;
    v.tampon_visible = a.api_520 == QLatin1String("3");
    v.place_tampon = QRect(240, ye, 1200, 1200);
  }
  v.bouton_fermer = QStringLiteral("Cmd_suite");
}

}  // namespace

// Returns the first row with that name, or null if there is none. The pointer points into `lignes`
// and is valid only while that list is left unchanged.
const LigneFormule* VueFormule::ligne(const QString& n) const {
  for (const LigneFormule& l : lignes) {
    if (l.nom == n) return &l;
  }
  return nullptr;
}

// Built once on the first call, in table order. The function-local static is initialised safely
// even if several threads call at once.
const QStringList& noms_fenetres_formule() {
  static const QStringList noms = [] {
    QStringList r;
    for (const Definition& d : kDefinitions) r << d.nom;
    return r;
  }();
  return noms;
}

bool est_fenetre_formule(const QString& nom) { return definition(nom) != nullptr; }

// The equation literals hold ×, √ and −, so they are read as UTF-8. An unknown name gives an empty
// text.
QString equation_fenetre(const QString& nom) {
  const Definition* d = definition(nom);
  return d ? QString::fromUtf8(d->equation) : QString();
}

// A copy of the record with Kv 0 replaced by 1. All other fields are unchanged.
ArticleCourant article_affiche(const ArticleCourant& a) {
  ArticleCourant r = a;
  if (r.kw == 0) r.kw = 1;
  return r;
}

// An unknown name returns a default view whose name is empty.
VueFormule vue_formule(const QString& nom, const ArticleCourant& article) {
  VueFormule v;
  const Definition* d = definition(nom);
  if (!d) return v;
  // Flashing superheated water is sized in two parts, each by its own formula: a sizing
  // window shows the part its equation sized (the water in a liquid window, the flashed
  // steam in a steam window), never the totals beside one part's equation.
  ArticleCourant partie;
  const ArticleCourant* source = &article;
  // The record is split only when the window is a sizing window, the water is flashing ("Oui") and
  // the family is not a gas. `partie` is declared in this scope, so `source` stays valid to the
  // end of the function.
  if (!d->impose && article.eau_surchauffee == QLatin1String("Oui") &&
      d->famille != Famille::gaz_kg && d->famille != Famille::gaz_nm &&
      d->famille != Famille::gaz_iso) {
    const QList<ArticleCourant> parties = notes_a_imprimer(article);
    // Part 0 is the water and part 1 the steam. value() falls back to the whole record when
    // notes_a_imprimer returns too few parts.
    partie = parties.value(d->famille == Famille::liquide ? 0 : 1, article);
    source = &partie;
  }
  const ArticleCourant& a = *source;
  v.nom = nom;
  v.titre = chaine(d->titre);
  v.taille = QSize(d->largeur, d->hauteur);
  v.equation = QString::fromUtf8(d->equation);
  v.bulle_impression = chaine(797);
  // Each family fills the rows, the placements and the mark through its own layout function.
  switch (d->famille) {
    case Famille::gaz_kg:
    case Famille::gaz_nm:
    case Famille::gaz_iso:
      lignes_gaz(v, *d, a);
      break;
    case Famille::vapeur:
    case Famille::vapeur_iso:
      lignes_vapeur(v, *d, a);
      break;
    case Famille::liquide:
      lignes_liquide(v, *d, a);
      break;
  }
  return v;
}

// --- Pictures of the printed pages ----------------------------------------------------------

namespace {

// Pairs a printed picture file name with the window whose equation it shows.
struct Fichier {
  const char* fichier;
  QLatin1String fenetre;
};

// Each printed picture shows the equation of one window. The liquid pictures of codes 1 to 3
// are the sizing equations whatever the mode.
const Fichier kFichiers[] = {
    {"fliqkgsans.gif", fenetres::Feuille_formuleliqkg},
    {"formuleliqm3sans.gif", fenetres::Feuille_formuleliqm3},
    {"fliqkgavec.gif", fenetres::Feuille_formuleliqkgavec},
    {"fliqm3avec.gif", fenetres::Feuille_formuleliqm3avec},
    {"formule_liq_iso.gif", fenetres::Feuille_formuleliqkgiso},
    {"formule_liq_iso_orifice.gif", fenetres::Feuille_formuleliqkgiso_orifice},
    {"fvap.gif", fenetres::Feuille_formulevapeur},
    {"fvapimpo.gif", fenetres::Feuille_formulevapeurimpo},
    {"fvapiso.gif", fenetres::Feuille_formulevapeuriso},
    {"fvapisoimpo.gif", fenetres::Feuille_formulevapeurisoimpo},
    {"fgaznm3.gif", fenetres::Feuille_formulegaznm},
    {"fgaznmimpo.gif", fenetres::Feuille_formulegaznmimpo},
    {"fgazkg.gif", fenetres::Feuille_formulegazkg},
    {"fgazkgimpo.gif", fenetres::Feuille_formulegazkgimpo},
    {"fgazkgiso.gif", fenetres::Feuille_formulegazkgiso},
    {"fgazkgisoimpo.gif", fenetres::Feuille_formulegazkgisoimpo},
};

}  // namespace

// Built once, in the order of the picture table.
const QStringList& fichiers_formules() {
  static const QStringList noms = [] {
    QStringList r;
    for (const Fichier& f : kFichiers) r << QLatin1String(f.fichier);
    return r;
  }();
  return noms;
}

// The file name must match exactly, including letter case. An unknown file gives an empty window
// name.
QString fenetre_du_fichier(const QString& fichier) {
  for (const Fichier& f : kFichiers) {
    if (fichier == QLatin1String(f.fichier)) return f.fenetre;
  }
  return {};
}

}  // namespace orifex
