#include "documents/fiche_technique.h"

#include <QFileInfo>
#include <QHash>
#include <QImage>

#include "common/base.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "common/nombres.h"
#include "documents/chargement.h"
#include "documents/format_nombres.h"
#include "documents/formules.h"
#include "quotation/declaration_ligne.h"
#include "quotation/ligne_offre.h"
#include "affaire/article.h"
#include "affaire/societe.h"
#include "sizing/liquide.h"
#include "sizing/materiaux.h"

namespace orifex::documents {

Societe lire_societe() {
  Societe s;
  const db::Connexion base = db::Connexion::ouvrir_verifiee(RenvoiChemin(QStringLiteral("orifex.mdb")));
  // The one check of every print road: a record that cannot give the company's name and
  // address, orifex.mdb missing or damaged alike, refuses the document before it is printed.
  const auto fiche = fiche_societe(base, &s.refus);
  if (!fiche) return s;
  s.presente = true;
  s.societe = (*fiche)[0];
  s.nom = (*fiche)[1];
  s.adresse = (*fiche)[2];
  s.telephone = (*fiche)[3];
  s.email = (*fiche)[4];
  return s;
}

QString message_societe_refusee(const Societe& s) {
  if (s.refus.isEmpty()) return {};
  return texte_local(QStringLiteral("La fiche de la société (table Personalisation) ne peut pas "
                                    "être lue : %1. Rien n'est imprimé."),
                     QStringLiteral("The company record (table Personalisation) cannot be read: "
                                    "%1. Nothing is printed."))
      .arg(s.refus);
}

QString texte_suivi_lot() {
  return texte_local(QStringLiteral("Impression de la fiche"),
                     QStringLiteral("Printing the data sheet"));
}

QString texte_numero_lot(int numero, int total) {
  return QStringLiteral("N° :%1/%2").arg(numero).arg(total);
}

namespace {

// `valeur` is UTF-8 ("Vapeur saturée").
bool est(const QString& texte, const char* valeur) { return texte == QString::fromUtf8(valeur); }

// The code's numeric value, as the code text is compared with numbers.
int code(const ArticleCourant& a) { return static_cast<int>(lire_nombre(a.api_520)); }

// A bellows valve: "Oui", or "Yes" as the English data sheet stores it.
bool avec_soufflet(const ArticleCourant& a) {
  return est(a.soufflet, "Oui") || est(a.soufflet, "Yes");
}

// The one message naming every picture that could not be read.
QString message_images(const QStringList& fichiers) {
  return texte_local(QStringLiteral("Image introuvable ou illisible dans le dossier du programme : "
                                    "%1. Les pages qui en ont besoin ne sont pas imprimées."),
                     QStringLiteral("Picture missing or unreadable in the program folder: %1. "
                                    "The pages that need it are not printed."))
      .arg(fichiers.join(QStringLiteral(", ")));
}

// The pictures of one print, read once: every sheet of a batch and every copy draws the same
// images, which the PDF back end then stores once.
using Images = QHash<QString, QImage>;

// Inner edges of the frame and of the line at X 6800 that text keeps clear of.
constexpr double kEcart = 60;
constexpr double kDroiteCadre = 11000 - kEcart;
constexpr double kLigne6800 = 6800;
// The smallest font a value or a description shrinks to, to stay in its column.
constexpr double kTailleMin = 5;

class Dessin {
 public:
  Dessin(impression::Page& p, const OptionsFiche& o, Images& images)
      : p_(p), o_(o), images_(images) {
    dossier_ = o.dossier.isEmpty() ? RenvoiChemin(QString()) : o.dossier;
    if (!dossier_.endsWith(QLatin1Char('/'))) dossier_ += QLatin1Char('/');
  }

  QString s(int n) const { return langue_programme().table.chaine(o_.langue + n); }

  void police(double taille, bool gras = false, bool souligne = false) {
    p_.definir_police({.nom = QStringLiteral("Arial"), .taille = taille, .gras = gras,
                       .souligne = souligne});
  }
  // Text at a place of its own, kept left of the current right limit.
  void a(double x, double y, const QString& t) { p_.ecrire_dans(x, droite_, y, t); }
  // Text at Tab(n) of the current font on the current line; never on the text before it (a
  // column already passed moves the text just after it, where the printer would go to the next
  // line), never past the right limit: a text too long for the room after its column stays in
  // its column in a smaller font. Only a text that even the smallest font cannot hold there
  // starts before its column, as far as the text before allows, and is cut when still too wide.
  void tab(int n, const QString& t) {
    const double gauche = p_.x() > 0 ? p_.x() + kEcart : 0.0;
    double x = std::max(p_.colonne(n), gauche);
    const impression::Police avant = p_.police();
    p_.taille_police(kTailleMin);
    const double l = p_.largeur_texte(t);
    p_.definir_police(avant);
    if (x + l > droite_) x = std::max(gauche, droite_ - l);
    p_.ecrire_dans(x, droite_, p_.y(), t, impression::Page::Cadrage::gauche, kTailleMin);
  }
  // Text wanted at x, moved right to clear what stands left of `gauche` and left to end before
  // `droite`, shrunk when the box is still too narrow.
  void dans(double x, double gauche, double droite, double y, const QString& t) {
    const double l = p_.largeur_texte(t);
    double xx = std::max(x, gauche);
    if (xx + l > droite) xx = std::max(gauche, droite - l);
    p_.ecrire_dans(xx, droite, y, t);
  }
  // The right limit of the rows drawn next: the frame, or the line at X 6800 where it runs.
  void limite(double droite) { droite_ = droite; }
  void trait(double x1, double y1, double x2, double y2) { p_.trait(x1, y1, x2, y2, 1); }
  void trait_h(double y) { trait(700, y, 11000, y); }

  // Loads the pictures a page needs before anything of it is drawn; the names that cannot be
  // read are added to `manquantes` and the page is not to be drawn.
  bool charger(const QStringList& fichiers, QStringList& manquantes) {
    bool ok = true;
    for (const QString& f : fichiers) {
      const QString chemin = dossier_ + f;
      auto i = images_.find(chemin);
      if (i == images_.end()) i = images_.insert(chemin, QImage(chemin));
      if (i->isNull()) {
        ok = false;
        if (!manquantes.contains(f)) manquantes << f;
      }
    }
    return ok;
  }

  // A picture of the program folder, loaded by `charger` beforehand.
  bool image(const QString& fichier, double x, double y, double l, double h) {
    const QString chemin = dossier_ + fichier;
    auto i = images_.find(chemin);
    if (i == images_.end()) i = images_.insert(chemin, QImage(chemin));
    if (!i->isNull() && p_.image(*i, x, y, l, h)) return true;
    if (erreur_.isEmpty()) erreur_ = message_images({fichier});
    return false;
  }
  const QString& erreur() const { return erreur_; }

  // Company name centred on X 3500, counting 234 twips a character, kept right of the logo and
  // left of the header block.
  void nom_societe(const QString& societe, double taille) {
    police(taille, true);
    dans(3500 - std::round(societe.size() * 234.0 / 2.0), 1800 + 2 * kEcart, 6000 - kEcart, 480,
         societe);
  }

  impression::Page& p_;
  const OptionsFiche& o_;

 private:
  Images& images_;
  QString dossier_;
  QString erreur_;
  double droite_ = kDroiteCadre;
};

// "du" and the saving date of the revision line. A note printed before its item is first saved
// has no saving date yet: it is dated the day it is printed, the day a save would give it.
QString date_revision(const Dessin& d, const ArticleCourant& a) {
  QString date = date_courte(a.date_enregist).trimmed();
  if (date.isEmpty() && d.o_.note) {
    const QDate jour = d.o_.jour.isValid() ? d.o_.jour : QDate::currentDate();
    date = jour.toString(QStringLiteral("dd/MM/yyyy"));
  }
  if (date.isEmpty()) return {};
  return d.s(819) + QLatin1Char(' ') + date;
}

// The header block at X 6000: customer, reference, job, dates, quotation, revision and page.
// The value column is counted in the regular font, so that bold and regular values line up.
void entete(Dessin& d, const ArticleCourant& a, int colonne_valeur, bool recap,
            const QString& page) {
  d.limite(kDroiteCadre);
  d.police(10);
  const struct {
    double y;
    int chaine;
    const QString& valeur;
    bool gras;
  } rangees[] = {{300, 239, a.nom_du_client, true},
                 {550, 240, a.numero_demande, false},
                 {800, 241, a.affaire, true},
                 {1050, 242, a.date_de_demande, false},
                 {1300, 243, a.offre_courante, false}};
  // The note is printed before the item is stored: no quotation number yet.
  const int n = d.o_.note ? 4 : 5;
  // One value column for every row, counted in the regular font; moved left when the longest
  // value would pass the frame, never onto the labels.
  double fin_libelles = 6000, plus_longue = 0;
  for (int i = 0; i < n; ++i) {
    d.police(10);
    fin_libelles = std::max(fin_libelles, 6000 + d.p_.largeur_texte(d.s(rangees[i].chaine)));
    d.police(10, rangees[i].gras);
    plus_longue = std::max(plus_longue, d.p_.largeur_texte(rangees[i].valeur));
  }
  d.police(10);
  const double colonne = std::max(fin_libelles + kEcart,
                                  std::min(d.p_.colonne(colonne_valeur), kDroiteCadre - plus_longue));
  for (int i = 0; i < n; ++i) {
    d.police(10);
    d.a(6000, rangees[i].y, d.s(rangees[i].chaine));
    d.police(10, rangees[i].gras);
    d.p_.ecrire_dans(colonne, kDroiteCadre, rangees[i].y, rangees[i].valeur);
  }
  d.police(10);
  d.a(6000, 1550, d.s(246));
  // Revision, saving date and page number share the line: at their columns while they fit,
  // else in a smaller font, the page number moved left to end inside the frame and kept whole.
  const QString textes[3] = {nombre_general(a.revision), date_revision(d, a),
                             QStringLiteral("Page : ") + page};
  const double colonnes[3] = {d.p_.colonne(recap ? 88 : 85), d.p_.colonne(recap ? 92 : 89),
                              d.p_.colonne(108)};
  const double debut = d.p_.x() + kEcart;
  double xs[3];
  double taille = 10;
  for (;; taille -= 0.5) {
    d.police(taille);
    // Each text at its column, or left of it by what the texts after it need.
    double l[3], reste[3];
    for (int i = 0; i < 3; ++i) l[i] = d.p_.largeur_texte(textes[i]);
    reste[2] = l[2];
    for (int i = 1; i >= 0; --i) reste[i] = l[i] + kEcart + reste[i + 1];
    double fin = debut - kEcart;
    for (int i = 0; i < 3; ++i) {
      xs[i] = std::max(fin + kEcart, std::min(colonnes[i], kDroiteCadre - reste[i]));
      fin = xs[i] + l[i];
    }
    if (fin <= kDroiteCadre || taille <= 6) break;
  }
  for (int i = 0; i < 3; ++i) d.p_.ecrire_dans(xs[i], kDroiteCadre, 1550, textes[i]);
  d.police(10);
}

// --- Data sheet ---


// A value of one of the program's own lists, in the printing language.
QString liste(const Dessin& d, ListeProgramme l, const QString& stocke) {
  return texte_liste(l, stocke, d.o_.langue);
}

// A unit of one of the program's lists as the page prints it ("kg/h", "kg/cm² (G)").
QString unite(const Dessin& d, ListeProgramme l, const QString& stocke) {
  return unite_imprimee(liste(d, l, stocke));
}

}  // namespace

QString texte_construction(const QString& api_526, int langue) {
  const QString e = api_526.trimmed();
  if (e == QLatin1String("84")) return langue_programme().table.chaine(langue + 51);
  if (e == QLatin1String("95")) return langue_programme().table.chaine(langue + 52);
  if (e == QLatin1String("2002")) return QStringLiteral("API 526 (2002)");
  return langue == kFrancais ? QStringLiteral("Construction spéciale")
                             : QStringLiteral("Special construction");
}

QString titre_fiche(int langue) {
  return langue == kFrancais ? QStringLiteral("FICHE TECHNIQUE") : QStringLiteral("DATA SHEET");
}

QString rating_imprime(const QString& selectnorme, const QString& rating) {
  const QString r = rating.trimmed();
  const QString norme = selectnorme.trimmed();
  // A DIN or ISO-PN rating is a nominal pressure: "PN 40", never a bare 40 that reads as a class.
  const bool pn = norme == QLatin1String("DIN") || norme == QLatin1String("ISO-PN");
  if (!pn || r.isEmpty() || r.startsWith(QLatin1String("PN"), Qt::CaseInsensitive)) return rating;
  return QStringLiteral("PN ") + r;
}

SerieClasse serie_classe(const QString& norme, const QString& classepression) {
  bool paire = false;
  for (const ClassePression& c : classes_pression())
    if (c.paire() && c.texte == norme.trimmed()) paire = true;
  if (!paire) return SerieClasse::aucune;
  // The row of the series table keeps its table's ASME class: the light series is made on the
  // class-150 series (table digit 1), the normal one on the class-300 series (digit 2).
  const int classe = static_cast<int>(lire_nombre(classepression));
  if (classe == 150) return SerieClasse::legere;
  if (classe == 300) return SerieClasse::normale;
  return SerieClasse::aucune;
}

QString texte_serie_classe(SerieClasse serie, int langue) {
  if (serie == SerieClasse::aucune) return {};
  return langue_programme().table.chaine(langue + (serie == SerieClasse::legere ? 705 : 706));
}

namespace {

void ligne(Dessin& d, double y, const QString& litteral, const QString& libelle) {
  d.a(900, y, litteral + libelle);
}

// The note's row literals " 1- " to "20- ": one blank after the hyphen in every row.
QString litteral_note(const QString& litteral) {
  QString t = litteral;
  while (t.endsWith(QStringLiteral("  "))) t.chop(1);
  return t;
}

// `fiche`: a data sheet, alone or in a batch (one item gives one sheet, whichever road prints
// it); else the calculation note.
void rangees_construction(Dessin& d, const ArticleCourant& a, bool fiche) {
  const QString pouce = marque_pouce(a.selectnorme);
  // The note knows the connections chosen so far, not yet the construction details.
  const bool note = d.o_.note;
  const auto ligne = [note](Dessin& d, double y, const QString& litteral, const QString& libelle) {
    orifex::documents::ligne(d, y, note ? litteral_note(litteral) : litteral, libelle);
  };
  // Rows beside the line at X 6800 end before it; the others before the frame.
  const double avant_ligne = kLigne6800 - kEcart;
  d.limite(avant_ligne);
  d.police(9, false, true);
  d.a(750, 1900, d.s(687));
  d.police(9);
  ligne(d, 2150, QStringLiteral(" 1-  "), d.s(59));
  d.tab(60, a.item);
  // Rows 1 and 2 stand 225 apart, as rows 2 and 3: a 9-point line is about 210 high.
  ligne(d, 2375, QStringLiteral(" 2-  "), d.s(66));
  d.tab(60, a.repere);
  ligne(d, 2600, QStringLiteral(" 3-  "), d.s(68));
  d.tab(59, nombre_general(a.quantite));
  if (note) {
    ligne(d, 2850, QStringLiteral(" 4-  "), d.s(374));
    ligne(d, 3100, QStringLiteral(" 5-  "), d.s(371));
  } else {
    ligne(d, 2850, QStringLiteral(" 4-  "), d.s(374));
    d.tab(60, d.s(373));
    ligne(d, 3100, QStringLiteral(" 5-  "),
          d.s(371) + QLatin1Char(' ') + liste(d, ListeProgramme::etat_chapeau, a.etat_chapeau));
    d.tab(60, a.chapeaumatiere);
  }
  d.trait_h(3350);

  d.limite(kDroiteCadre);
  d.police(9, false, true);
  d.a(750, 3450, d.s(375));
  d.police(9);
  ligne(d, 3700, QStringLiteral(" 6-  "), d.s(376));
  d.tab(60, a.dnentree + pouce);
  d.tab(75, QStringLiteral("¦"));
  d.tab(79, a.dnsortie + pouce);
  ligne(d, 3950, QStringLiteral(" 7-  "), d.s(377));
  d.tab(38, a.selectnorme);
  d.tab(60, rating_imprime(a.selectnorme, a.ratingentree));
  d.tab(75, QStringLiteral("¦"));
  d.tab(79, rating_imprime(a.selectnorme, a.ratingsortie));
  // Light and normal series of one class differ in their dimensions only: the sheet says which.
  const QString serie = texte_serie_classe(serie_classe(a.norme, a.classepression), d.o_.langue);
  if (!serie.isEmpty()) d.tab(88, serie);
  ligne(d, 4200, QStringLiteral(" 8-  "), d.s(378));
  d.tab(60, a.faceentree);
  d.tab(75, QStringLiteral("¦"));
  d.tab(79, a.facesortie);
  d.trait_h(4450);

  d.limite(avant_ligne);
  d.police(9, false, true);
  d.a(750, 4550, d.s(379));
  d.police(9);
  const struct {
    double y;
    const char* litteral;
    int chaine;
    const QString& valeur;
  } materiaux[] = {
      {4800, " 9-  ", 78, a.matierecorps}, {5050, "10- ", 79, a.busematiere},
      {5300, "11- ", 80, a.clapetmatiere}, {5550, "12- ", 81, a.guidematiere},
      {5800, "13- ", 82, a.matierejt},     {6050, "14- ", 83, a.ressort},
  };
  // A note is printed while the item is sized: the body material the selection holds is
  // printed, the materials not chosen yet at that stage leave their row out rather than print
  // it empty.
  for (const auto& m : materiaux) {
    if (note && m.valeur.trimmed().isEmpty()) continue;
    ligne(d, m.y, QString::fromUtf8(m.litteral), d.s(m.chaine));
    d.tab(60, m.valeur);
  }
  const bool soufflet = avec_soufflet(a);
  const QString texte_soufflet = soufflet ? a.souffletmatiere : d.s(72);
  if (!note || !texte_soufflet.trimmed().isEmpty()) {
    ligne(d, 6300, soufflet ? QStringLiteral("15- ") : QStringLiteral("15-  "), d.s(28));
    d.tab(60, texte_soufflet);
  }
  d.trait_h(6550);

  d.police(9, false, true);
  d.a(750, 6650, d.s(337));
  d.police(9);
  // The lever's texts are the longest of the sheet ("Capuchon boulonné à levier étanche"):
  // both values of the block share one column, moved left from Tab(60) as far as the longer
  // needs to stand whole in the 9 points of the sheet, never onto the captions; they shrink
  // only when even that room is too narrow.
  ligne(d, 6900, QStringLiteral("16-  "), d.s(73));
  const double fin16 = d.p_.x();
  ligne(d, 7150, QStringLiteral("17-  "), d.s(74));
  const double fin17 = d.p_.x();
  const double longueur =
      std::max(d.p_.largeur_texte(a.levier), d.p_.largeur_texte(a.visessai));
  const double x_options = std::max(std::max(fin16, fin17) + 2 * kEcart,
                                    std::min(d.p_.colonne(60), avant_ligne - longueur));
  d.p_.ecrire_dans(x_options, avant_ligne, 6900, a.levier, impression::Page::Cadrage::gauche,
                   kTailleMin);
  d.p_.ecrire_dans(x_options, avant_ligne, 7150, a.visessai, impression::Page::Cadrage::gauche,
                   kTailleMin);
  d.trait_h(7400);

  d.limite(kDroiteCadre);
  d.police(9, false, true);
  d.a(750, 7500, d.s(380));
  d.police(9);
  const int c = code(a);
  QString texte_code;
  if (est(a.api_520, "4")) texte_code = d.s(533);
  else if (c == 3) texte_code = d.s(436);
  else if (c == 2) texte_code = d.s(384);
  else if (c == 1) texte_code = d.s(385);
  ligne(d, 7750, fiche ? QStringLiteral("18-  ") : QStringLiteral("18- "), d.s(381));
  if (!texte_code.isEmpty()) d.tab(60, texte_code);
  if (fiche) {
    // The construction the item was made to, whichever edition it is.
    ligne(d, 8000, QStringLiteral("19-  "), d.s(382));
    d.tab(60, texte_construction(a.api_526, d.o_.langue));
  } else {
    ligne(d, 8000, QStringLiteral("19- "), QString());
  }
  ligne(d, 8250, fiche ? QStringLiteral("20-  ") : QStringLiteral("20- "), d.s(383));
  d.tab(60, a.nace);
  d.trait_h(8500);
  d.limite(avant_ligne);
  d.police(9, false, true);
  d.a(750, 8600, d.s(386));
  d.police(9);
}

// The overpressure unit of steam and gas: bar gauge for an ISO set pressure below 1 bar gauge.
QString unite_surpression(const Dessin& d, const ArticleCourant& a) {
  return est(a.api_520, "4") && a.valtarage < 1 ? d.s(130) : QStringLiteral("%");
}

// Rows 21 to 33: the service conditions of the item's fluid.
void rangees_service(Dessin& d, const ArticleCourant& a, bool fiche) {
  d.limite(kLigne6800 - kEcart);
  const bool gaz = est(a.fluide, "Gaz");
  const auto r = [&](int n, const QString& libelle) {
    const QString litteral = QString::number(n) + ((gaz && !d.o_.note) || fiche
                                                       ? QStringLiteral("-  ")
                                                       : QStringLiteral("- "));
    ligne(d, 8850 + (n - 21) * 250.0, litteral, libelle);
  };
  const auto seul = [&](int n) { r(n, QString()); };
  // A text value at Tab(60) and its unit at Tab(70).
  const auto rangee = [&](int n, const QString& libelle, const QString& valeur,
                          const QString& unite) {
    r(n, libelle);
    d.tab(60, texte_imprime(valeur));
    d.tab(70, unite);
  };
  // An imposed orifice has no required flow: a dash, not the stored "Inconnu" of its window.
  const auto debit = [&] {
    if (est(a.choixcalcul, "debit")) {
      rangee(22, d.s(88), a.debit, unite(d, ListeProgramme::unite_debit, a.unitedebit));
    } else {
      r(22, d.s(88));
      d.tab(60, QStringLiteral("-"));
    }
  };
  const auto pression = [&](const QString& u) {
    return unite(d, ListeProgramme::unite_pression, u);
  };
  const auto tarage = [&](int n) { rangee(n, d.s(25), a.tarage, pression(a.unitetarage)); };
  // "°C", "°F", "K": the lists' words ("°Kelvin") are no units.
  const auto temperature = [&](int n) {
    rangee(n, d.s(22), a.temp, unite_imprimee(a.unitetemp));
  };
  const auto temp_meca = [&](int n) {
    rangee(n, d.s(23), a.tempmeca, unite_imprimee(a.unitetempmeca));
  };
  const auto contrepression = [&](int n) {
    rangee(n,
           d.s(95) + QLatin1Char(' ') +
               liste(d, ListeProgramme::nature_contrepression, a.naturecpression),
           a.cpression, pression(a.unite_cpression));
  };
  const auto surpression = [&](int n, const QString& unite) {
    r(n, d.s(117));
    d.tab(59, nombre_general(a.valsurpression));
    d.tab(70, unite);
  };
  const auto disque = [&](int n) {
    r(n, d.s(30));
    d.tab(59, nombre_general(a.valdiscrupt));
  };
  const auto ressort = [&] {
    r(33, d.s(31));
    d.tab(59, nombre_general(a.valreglageressort));
    d.tab(70, d.s(130));
  };

  if (est(a.fluide, "Liquide")) {
    r(21, d.s(87));
    d.tab(40, liste(d, ListeProgramme::nom_liquide, a.nomgaz));
    d.tab(70, liste(d, ListeProgramme::nature_fluide, a.naturefluide));
    debit();
    r(23, d.s(90));
    d.tab(59, nombre_general(a.densitegaz));
    r(24, d.s(108));
    const ViscositeImprimee viscosite = viscosite_imprimee(a, d.o_.langue);
    d.tab(59, nombre_general(viscosite.valeur));
    if (!viscosite.unite.isEmpty()) d.tab(70, viscosite.unite);
    tarage(25);
    temperature(26);
    temp_meca(27);
    contrepression(28);
    surpression(29, QStringLiteral("%"));
    disque(30);
    seul(31);
    seul(32);
    ressort();
  } else if (est(a.fluide, "Vapeur")) {
    r(21, d.s(87));
    d.tab(60, est(a.naturefluide, "Vapeur saturée") ? d.s(635) : d.s(762));
    debit();
    seul(23);
    seul(24);
    tarage(25);
    temperature(26);
    temp_meca(27);
    contrepression(28);
    surpression(29, unite_surpression(d, a));
    seul(30);
    seul(31);
    seul(32);
    ressort();
  } else if (gaz) {
    r(21, d.s(87));
    d.tab(50, liste(d, ListeProgramme::nature_fluide, a.naturefluide));
    d.tab(60, liste(d, ListeProgramme::nom_gaz, a.nomgaz));
    debit();
    r(23, d.s(90));
    d.tab(59, nombre_general(a.densitegaz));
    r(24, d.s(20));
    d.tab(59, nombre_general(a.massemol));
    r(25, d.s(19));
    d.tab(59, nombre_general(a.cp_cv));
    r(26, d.s(29));
    d.tab(59, nombre_general(a.facteur_z));
    tarage(27);
    temperature(28);
    temp_meca(29);
    contrepression(30);
    surpression(31, unite_surpression(d, a));
    disque(32);
    ressort();
  }
}

// Areas are held in cm².
const QString kCm2 = QStringLiteral("cm²");

// The unit of the specific volume the ISO 4126-1 formulas take, after its description.
const QString kUniteVolumeMassique = QStringLiteral(" (m³/kg)");

struct Valeur {
  QString symbole;
  QString valeur;
  QString description;
};

// The values the sizing formula used, beside the service rows, and the formula's picture.
QList<Valeur> valeurs_formule(const Dessin& d, ArticleCourant& a) {
  const bool iso = est(a.api_520, "4");
  const bool code1 = est(a.api_520, "1");
  const QString suffixe = code(a) == 3 ? QStringLiteral(" *0.9") : QStringLiteral(" ");
  const QString kd = d.s(397) + suffixe;
  const auto n = [](float v) { return nombre_general(v); };
  // The overpressure has no symbol in the formulas: the row names it by a short word of its
  // own, as every other row is named.
  const QString surp = d.o_.langue == kFrancais ? QStringLiteral("Surp") : QStringLiteral("OP");
  QList<Valeur> v;
  if (est(a.fluide, "Liquide")) {
    if (iso) {
      v << Valeur{QStringLiteral("Qm ="), n(a.valdebit), QStringLiteral("kg/h")};
      // The relieving pressure the formula took ΔP from, in bar a: the liquid sizing keeps
      // no relieving pressure of its own in the item (`plouvert` is the gas and steam one).
      const double p0 =
          pression_decharge_liquide(a.api_520, a.valtarage, a.valsurpression) + 1.013;
      v << Valeur{QStringLiteral("P0  ="), n(static_cast<float>(p0)), d.s(403)};
    } else {
      v << Valeur{QStringLiteral("Q  ="), n(a.valdebit),
                  a.indicateur_unitdebit == 1 ? d.s(392) : d.s(391)};
      // P1 is the relieving pressure the formula takes P1 − P2 from, not the set pressure:
      // code "1" at 25 % overpressure, the other codes at theirs (15 bar g, 10 %: 16.5).
      const float p1 = code1 ? a.p1 * a.valtarage
                             : static_cast<float>(pression_decharge_liquide(
                                   a.api_520, a.valtarage, a.valsurpression));
      v << Valeur{QStringLiteral("P1  ="), n(p1), d.s(497)};
    }
    v << Valeur{QStringLiteral("G  ="), n(a.densitegaz), d.s(394)};
    if (iso) {
      // The back pressure ΔP was taken from, in bar a: the atmosphere's 1.013 where the valve
      // discharges to it, so that P0 − Pb printed gives the area printed.
      const float absolue = a.valcpression + 1.013f;
      v << Valeur{QStringLiteral("Pb ="), n(absolue), d.s(569)};
    } else {
      v << Valeur{QStringLiteral("P2 ="), n(a.valcpression), d.s(395)};
    }
    v << Valeur{QStringLiteral("Kv ="), n(a.kw), d.s(396)};
    v << Valeur{iso ? QStringLiteral("Kdr=") : QStringLiteral("Kd ="), n(a.kd), kd};
    v << Valeur{surp + QStringLiteral(" ="), n(a.valsurpression), d.s(353)};
    if (iso) {
      // The specific volume the formula took from the density, to six significant digits: the
      // stored row keeps only four decimals of it (.0012 for .00117647), a transferred one none.
      const double vm = volume_massique_liquide(a.densitegaz);
      v << Valeur{QStringLiteral("v ="), nombre_significatif(vm > 0 ? vm : a.volumemassique, 6),
                  d.s(570) + kUniteVolumeMassique};
    } else {
      v << Valeur{QStringLiteral("Kp ="), n(a.kp), d.s(398)};
    }
    v << Valeur{QStringLiteral("Kw ="), n(a.correction_cpression), d.s(399)};
    v << Valeur{QStringLiteral("Kc ="), n(a.valdiscrupt), d.s(400)};
  } else if (est(a.fluide, "Vapeur")) {
    v << Valeur{iso ? QStringLiteral("Qm") : QStringLiteral("Q"), n(a.valdebit), d.s(392)};
    v << Valeur{iso ? QStringLiteral("P0") : QStringLiteral("P1"), n(a.plouvert), d.s(403)};
    v << Valeur{iso ? QStringLiteral("Kdr") : QStringLiteral("Kd"), n(a.kd), kd};
    v << Valeur{QStringLiteral("Kb"), n(a.correction_cpression), d.s(399)};
    // The window's long caption ("at pressure / temperature") would print in a few points: the
    // value is the one at the relieving conditions the rows above give.
    if (iso) v << Valeur{QStringLiteral("v"), n(a.viso), d.s(570) + kUniteVolumeMassique};
    else v << Valeur{QStringLiteral("Ksh"), n(a.k1), d.s(360)};
    v << Valeur{surp, n(a.valsurpression),
                iso && a.valtarage < 1 ? d.s(559) : d.s(353)};
    if (iso) v << Valeur{QStringLiteral("C"), n(a.ciso), d.s(555)};
    else v << Valeur{QStringLiteral("Kn"), n(a.k6), d.s(690)};
  } else if (est(a.fluide, "Gaz")) {
    if (iso) v << Valeur{QStringLiteral("Qm"), n(a.valdebit), d.s(392)};
    else
      v << Valeur{QStringLiteral("W"), n(a.valdebit),
                  a.indicateur_unitdebit == 1 ? d.s(404) : d.s(392)};
    v << Valeur{iso ? QStringLiteral("P0") : QStringLiteral("P1"), n(a.plouvert), d.s(403)};
    v << Valeur{QStringLiteral("G"), n(a.densitegaz), d.s(410)};
    if (iso) v << Valeur{QStringLiteral("C"), n(a.ciso), d.s(544)};
    else v << Valeur{QStringLiteral("C"), n(a.c1), d.s(405)};
    v << Valeur{QStringLiteral("M"), n(a.massemol), d.s(406)};
    // The note shows the coefficient the formula used (a construction "autre" types its own).
    const float kd_gaz = iso && d.o_.note ? a.kd_utilise : a.kd;
    v << Valeur{iso ? QStringLiteral("Kdr") : QStringLiteral("Kd"), n(kd_gaz), kd};
    v << Valeur{iso ? QStringLiteral("To") : QStringLiteral("T"), n(a.valtempk), d.s(407)};
    v << Valeur{QStringLiteral("Z"), n(a.facteur_z), d.s(408)};
    v << Valeur{QStringLiteral("Kb"), n(a.correction_cpression), d.s(409)};
    v << Valeur{QStringLiteral("Kc"), n(a.valdiscrupt), d.s(400)};
  }
  return v;
}

bool avec_formule(const ArticleCourant& a, const OptionsFiche& o);

bool colonne_valeurs(Dessin& d, ArticleCourant& a) {
  const bool liquide = est(a.fluide, "Liquide");
  if (!avec_formule(a, d.o_)) return true;
  // An imposed orifice shows its rated capacity on the flow line.
  if (!est(a.choixcalcul, "debit")) a.valdebit = a.debitmaxi;
  const QList<Valeur> valeurs = valeurs_formule(d, a);
  // The column stands between the line at X 6800 and the frame.
  const double gauche = kLigne6800 + kEcart;
  d.limite(kDroiteCadre);
  d.police(9, false, true);
  d.p_.placer(gauche, 8600);
  d.tab(105, d.s(689));
  d.police(8);
  double y = 9100;
  for (const Valeur& v : valeurs) {
    d.p_.placer(0, y);
    d.p_.ecrire_dans(std::max(d.p_.colonne(98), gauche), kDroiteCadre, y, v.symbole);
    if (!liquide) d.tab(102, QStringLiteral("="));
    d.tab(104, v.valeur);
    // A description too long for the room left of the frame stays in its column, smaller.
    d.tab(117, unite_imprimee(v.description));
    y += 250;
  }
  return d.image(image_formule(a), 6950, 12300, 4000, 1100);
}

void sections_orifices(Dessin& d, const ArticleCourant& a, bool fiche) {
  d.limite(kLigne6800 - kEcart);
  d.police(9, false, true);
  d.a(750, 12250, d.s(387));
  d.police(9);
  const bool debit = est(a.choixcalcul, "debit");
  if (fiche) {
    // An imposed orifice has no calculated area (the capacity's work value 0.0001 is none):
    // its area is the selected one below, its capacity the maximum flow.
    ligne(d, 12500, QStringLiteral("34-  "), d.s(118));
    if (debit) {
      d.tab(59, nombre_general(a.section_calculee));
      d.tab(70, kCm2);
    } else {
      d.tab(59, QStringLiteral("-"));
    }
    ligne(d, 12750, QStringLiteral("35-  "), d.s(119));
    d.tab(59, nombre_general(a.sectionbuse));
    d.tab(70, kCm2);
    ligne(d, 13000, QStringLiteral("36-  "), d.s(388));
    d.police(9, true);
    d.tab(60, a.symbolbuse);
    d.police(9);
    ligne(d, 13250, QStringLiteral("37-  "), d.s(99));
    d.tab(59, nombre_general(a.debitmaxi));
    d.tab(70, unite(d, ListeProgramme::unite_debit, a.unitedebit));
  } else {
    // The unit stands beside the value, not in the label.
    const QString libelle = debit ? d.s(118) : d.s(119);
    const bool iso = est(a.api_520, "4");
    const QString u = iso ? QStringLiteral("mm²") : kCm2;
    ligne(d, 12500, QStringLiteral("34- "), libelle);
    if (iso) {
      d.tab(59, nombre_general(cm2_en_mm2(a.s9)));
    } else {
      d.tab(59, debit ? nombre_general(a.section_calculee) : nombre_general(a.s9));
    }
    d.tab(70, u);
    // An imposed orifice: its own area in square inches, as the formula window shows it.
    ligne(d, 12750, QStringLiteral("35- "), libelle);
    d.tab(59, nombre_general(debit ? a.section_calculee_sq : a.s9_sq));
    d.tab(70, unite_imprimee(d.s(940)));
    ligne(d, 13000, QStringLiteral("36- "), QString());
    ligne(d, 13250, QStringLiteral("37- "), QString());
  }
  d.trait_h(13500);
}

// The company contact under the frame: the name (or "Suivie par: " and the name) and the
// address left of the telephone sign, the telephone between its sign and the mail sign, the
// e-mail after the mail sign; each kept clear of the signs.
// The telephone and the e-mail are one line: both signs at one height, both texts in one size,
// each centred on its sign.
struct PiedDePage {
  double y_nom, taille_nom;
  bool souligne;
  QString nom;
  double y_adresse;
  double y_signes;                      // the top of both signs, 400 × 400
  double x_teleph, x_telephone;         // the sign, the number
  double x_mail;                        // the mail sign, moved right for a long number
};

bool pied_de_page(Dessin& d, const PiedDePage& f, const Societe& soc) {
  // The name and the address on the left, as wide as they are (never past the telephone sign
  // at its designed place).
  d.police(f.taille_nom, false, f.souligne);
  double fin_gauche = 750 + d.p_.largeur_texte(f.nom);
  d.police(10);
  fin_gauche = std::min(std::max(fin_gauche, 750 + d.p_.largeur_texte(soc.adresse)),
                        f.x_teleph - kEcart);
  // The telephone and the e-mail in one size, the largest up to 10 points at which the signs,
  // the number and the address stand side by side before the frame's edge: the signs stay at
  // their places while that room is enough, else move left as far as the name and the address
  // leave room, and the mail sign right to clear a long number.
  const double fin = 11000 - kEcart;
  const double decalage_texte = f.x_telephone - f.x_teleph;  // from the sign to its number
  double taille = 10, x_teleph = f.x_teleph;
  for (;; taille -= 0.5) {
    d.police(taille);
    const double besoin = decalage_texte + d.p_.largeur_texte(soc.telephone) + 2 * kEcart + 400 +
                          kEcart + d.p_.largeur_texte(soc.email);
    x_teleph = std::max(fin_gauche + 2 * kEcart, std::min(f.x_teleph, fin - besoin));
    if (x_teleph + besoin <= fin || taille <= kTailleMin) break;
  }
  const double x_telephone = x_teleph + decalage_texte;
  const double l_tel = d.p_.largeur_texte(soc.telephone);
  const double l_mail = d.p_.largeur_texte(soc.email);
  const double x_mail = std::max(x_teleph + 400 + kEcart,
                                 std::min(std::max(f.x_mail, x_telephone + l_tel + 2 * kEcart),
                                          fin - l_mail - kEcart - 400));
  const double y_texte = f.y_signes + std::round((400 - d.p_.hauteur_ligne()) / 2);
  const impression::Police pied = d.p_.police();
  d.police(f.taille_nom, false, f.souligne);
  d.p_.ecrire_dans(750, x_teleph - kEcart, f.y_nom, f.nom);
  d.police(10);
  d.p_.ecrire_dans(750, x_teleph - kEcart, f.y_adresse, soc.adresse);
  d.p_.definir_police(pied);
  if (!d.image(QStringLiteral("teleph.gif"), x_teleph, f.y_signes, 400, 400)) return false;
  d.p_.ecrire_dans(x_telephone, x_mail - kEcart, y_texte, soc.telephone,
                   impression::Page::Cadrage::gauche, kTailleMin);
  if (!d.image(QStringLiteral("mail10.gif"), x_mail, f.y_signes, 400, 400)) return false;
  d.p_.ecrire_dans(x_mail + 400 + kEcart, fin, y_texte, soc.email,
                   impression::Page::Cadrage::gauche, kTailleMin);
  d.police(10);
  return true;
}

// The remarks in their box: one line per line typed, each cut in slices of `largeur`
// characters; lines that do not stand in the box make the font smaller.
void remarques(Dessin& d, const ArticleCourant& a, int largeur, const QRectF& boite) {
  d.police(10);
  d.p_.marge_gauche(boite.left());
  d.p_.ecrire_lignes_dans(boite,
                          lignes_remarques(remarques_imprimees(a.remarques, d.o_.langue), largeur));
  d.p_.marge_gauche(0);
}

// The note's lower part: remarks, logo and the company contact; no valve drawing, dimensions,
// noise or model, which the item has not reached yet.
bool partie_basse_note(Dessin& d, ArticleCourant& a, const Societe& soc) {
  d.limite(kDroiteCadre);
  d.trait_h(12150);
  d.police(d.p_.police().taille, false, true);
  d.a(750, 13550, d.s(389));
  d.trait(6800, 8500, 6800, 13500);
  d.trait(6800, 4440, 6800, 7400);
  if (!d.image(QStringLiteral("imagesoup5.gif"), 800, 200, 1000, 1500)) return false;
  // Above the frame's bottom at 14550.
  remarques(d, a, 50, QRectF(QPointF(900, 13800), QPointF(kDroiteCadre, 14550 - 20)));
  return pied_de_page(d, {14600, 16, false, soc.nom, 14950, 14750, 5850, 6260, 7700}, soc);
}

bool partie_basse(Dessin& d, ArticleCourant& a, const Societe& soc) {
  if (d.o_.note) return partie_basse_note(d, a, soc);
  d.limite(kDroiteCadre);
  d.trait_h(12150);
  d.trait_h(14250);
  d.police(d.p_.police().taille, false, true);
  d.a(750, 14250, d.s(389));
  d.trait(6800, 8500, 6800, 13500);
  d.trait(6800, 4440, 6800, 7400);
  d.trait(6800, 1800, 6800, 3350);
  if (!d.image(QStringLiteral("imagesoup5.gif"), 800, 200, 1000, 1500)) return false;
  // The dimensions right of the valve drawing.
  d.police(12);
  d.p_.placer(0, 5050);
  d.dans(d.p_.colonne(90), 7000 + 1100 + kEcart, kDroiteCadre, 5050,
         QStringLiteral("A = ") + a.entraxea + QStringLiteral(" mm"));
  d.dans(d.p_.colonne(90), 7000 + 1100 + kEcart, kDroiteCadre, 5400,
         QStringLiteral("B = ") + a.entraxeb + QStringLiteral(" mm"));
  // Noise and force right of the line at X 6800, each on its own line above the rule at 7400.
  d.police(10);
  const struct {
    double y;
    int chaine;
    float valeur;
    const char* unite;
  } bruits[] = {{6650, 746, a.bruit1, "dB"}, {6900, 747, a.bruit30, "dB"},
                {7150, 748, a.force, "daN"}};
  const bool sans_bruit = sans_bruit_ni_force(a);
  // The three values stand in one column and their units in another: captions at Tab(78),
  // values at Tab(95), units at Tab(104), each column moved right of the longest text before it
  // ("Forces de réact. =" passes Tab(95) in French), then left as far as the frame needs; the
  // captions shrink before a value or a unit is cut.
  QString libelles[3], valeurs[3], unites[3];
  double l_libelle = 0, l_valeur = 0, l_unite = 0;
  for (int i = 0; i < 3; ++i) {
    libelles[i] = d.s(bruits[i].chaine) + QStringLiteral(" =");
    valeurs[i] = sans_bruit ? QStringLiteral("-") : nombre_general(bruits[i].valeur);
    if (!sans_bruit) unites[i] = QString::fromUtf8(bruits[i].unite);
    l_libelle = std::max(l_libelle, d.p_.largeur_texte(libelles[i]));
    l_valeur = std::max(l_valeur, d.p_.largeur_texte(valeurs[i]));
    l_unite = std::max(l_unite, d.p_.largeur_texte(unites[i]));
  }
  const double bord = kLigne6800 + kEcart;
  double x_libelles = std::max(d.p_.colonne(78), bord);
  double x_valeurs = std::max(d.p_.colonne(95), x_libelles + l_libelle + kEcart);
  double x_unites = std::max(d.p_.colonne(104), x_valeurs + l_valeur + kEcart);
  x_unites = std::min(x_unites, kDroiteCadre - l_unite);
  x_valeurs = std::max(bord, std::min(x_valeurs, x_unites - kEcart - l_valeur));
  x_libelles = std::max(bord, std::min(x_libelles, x_valeurs - kEcart - l_libelle));
  for (int i = 0; i < 3; ++i) {
    const double y = bruits[i].y;
    d.p_.ecrire_dans(x_libelles, std::max(x_libelles, x_valeurs - kEcart), y, libelles[i]);
    d.p_.ecrire_dans(x_valeurs, sans_bruit ? kDroiteCadre : std::max(x_valeurs, x_unites - kEcart),
                     y, valeurs[i]);
    if (!sans_bruit) d.p_.ecrire_dans(x_unites, kDroiteCadre, y, unites[i]);
  }
  d.police(12, false, true);
  d.p_.placer(0, 13550);
  const bool marque = a.figure.startsWith(QLatin1Char('*'));
  d.tab(10, marque ? QStringLiteral("*Type :    ") : QStringLiteral(" Type :    "));
  d.police(12);
  d.p_.ecrire_dans(d.p_.x(), kDroiteCadre, 13550, marque ? a.figure.mid(1) : a.figure);

  // Under their heading, inside the frame, on the single and the batch sheet alike.
  remarques(d, a, 70, QRectF(QPointF(900, 14500), QPointF(kDroiteCadre, 15250 - 20)));

  return pied_de_page(d, {15300, 12, true, d.s(818) + soc.nom, 15550, 15300, 5450, 5900, 7700},
                      soc);
}

// Whether the sheet of `a` carries the values column and its formula picture.
bool avec_formule(const ArticleCourant& a, const OptionsFiche& o) {
  const bool liquide = est(a.fluide, "Liquide");
  if (!liquide && !est(a.fluide, "Vapeur") && !est(a.fluide, "Gaz")) return false;
  // Superheated water sized in two parts has no single formula: the stored row holds only the
  // totals, which no one equation gives, so neither a batch sheet nor a data sheet pairs them
  // with the liquid equation. The note prints each part with its own values and formula.
  return !(!o.note && liquide && est(a.nomgaz, "EAU SURCHAUFFEE"));
}

// The pictures one sheet draws.
QStringList images_de_la_fiche(const ArticleCourant& a, const OptionsFiche& o) {
  QStringList l{QStringLiteral("imagesoup5.gif")};
  if (!o.note) l << QStringLiteral("soupaxes.gif");
  l << QStringLiteral("teleph.gif") << QStringLiteral("mail10.gif");
  if (avec_formule(a, o)) l << image_formule(a);
  return l;
}

enum class IssueFiche { dessinee, sans_image, echec };

// One sheet, drawn whole or not at all: a picture it needs that cannot be read leaves the
// page untouched and its name in `manquantes`.
IssueFiche une_fiche(impression::Page& p, const ArticleCourant& article, const OptionsFiche& o,
                     Images& images, QStringList& manquantes) {
  // A viscosity factor never worked out is 1 in the formula, and prints so.
  ArticleCourant a = article_affiche(article);
  Dessin d(p, o, images);
  converse_impression(a, o.langue);
  if (!d.charger(images_de_la_fiche(a, o), manquantes)) return IssueFiche::sans_image;
  if (o.societe.presente) a.societe = o.societe.societe;
  Societe pied = o.societe.presente ? o.societe : Societe{};
  // Without a company record the note signs with the company data loaded at start.
  if (o.note && !o.societe.presente) pied = {false, a.societe, a.nom, a.adresse, a.telephone, a.email, {}};
  p.marge_gauche(0);
  // The batch sheet has the single sheet's frame, whose foot holds the remarks.
  const double bas = o.note ? 14550 : 15250;
  // The valve drawing first: its white ground never hides the lines and texts around it.
  if (!o.note && !d.image(QStringLiteral("soupaxes.gif"), 7000, 4550, 1100, 2000)) {
    if (!d.erreur().isEmpty()) p.signaler_erreur(d.erreur());
    return IssueFiche::echec;
  }
  d.trait(700, bas, 700, 100);
  d.trait(700, 100, 11000, 100);
  d.trait(700, bas, 11000, bas);
  d.trait(11000, bas, 11000, 100);
  d.nom_societe(a.societe, 17);
  d.police(17, true);
  d.dans(2250, 2250, 6000 - kEcart, 1100, o.note ? d.s(60) : titre_fiche(o.langue));
  const QString page = o.lot ? nombre_general(o.numero) + QStringLiteral("/") +
                                   nombre_general(o.total)
                             : nombre_general(1) + QStringLiteral("/") + nombre_general(1);
  entete(d, a, 87, false, page);
  d.trait_h(1800);
  d.police(9);
  rangees_construction(d, a, !o.note);
  sections_orifices(d, a, !o.note);
  rangees_service(d, a, !o.note);
  if (!colonne_valeurs(d, a) || !partie_basse(d, a, pied)) {
    // The pictures were read beforehand: only a device fault lands here.
    if (!d.erreur().isEmpty()) p.signaler_erreur(d.erreur());
    p.fin_document();
    return IssueFiche::echec;
  }
  return p.fin_document() ? IssueFiche::dessinee : IssueFiche::echec;
}

QString texte_champ(const QSqlRecord& r, const char* nom) {
  const QVariant v = r.value(QString::fromUtf8(nom));
  return v.isNull() ? QString() : v.toString();
}

}  // namespace

// Steam always by code and mode; gas by code, flow basis and mode; liquid by code and flow
// basis, or by mode for code "4".
QString image_formule(const ArticleCourant& a) {
  const bool iso = est(a.api_520, "4");
  const bool debit = est(a.choixcalcul, "debit");
  if (est(a.fluide, "Liquide")) {
    if (iso) return debit ? QStringLiteral("formule_liq_iso.gif")
                          : QStringLiteral("formule_liq_iso_orifice.gif");
    if (est(a.api_520, "1"))
      return a.indicateur_unitdebit != 0 ? QStringLiteral("fliqkgsans.gif")
                                         : QStringLiteral("formuleliqm3sans.gif");
    return a.indicateur_unitdebit != 0 ? QStringLiteral("fliqkgavec.gif")
                                       : QStringLiteral("fliqm3avec.gif");
  }
  if (est(a.fluide, "Vapeur")) {
    if (iso) return debit ? QStringLiteral("fvapiso.gif") : QStringLiteral("fvapisoimpo.gif");
    return debit ? QStringLiteral("fvap.gif") : QStringLiteral("fvapimpo.gif");
  }
  if (est(a.fluide, "Gaz")) {
    if (iso) return debit ? QStringLiteral("fgazkgiso.gif") : QStringLiteral("fgazkgisoimpo.gif");
    if (a.indicateur_unitdebit == 1)
      return debit ? QStringLiteral("fgaznm3.gif") : QStringLiteral("fgaznmimpo.gif");
    return debit ? QStringLiteral("fgazkg.gif") : QStringLiteral("fgazkgimpo.gif");
  }
  return {};
}

QStringList lignes_remarques(const QString& remarques, int largeur) {
  // A line typed ends at CR LF, LF or CR, whichever the box or the store kept.
  QString t = remarques;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lignes;
  if (t.isEmpty()) return lignes;
  for (const QString& tapee : t.split(QLatin1Char('\n'))) {
    if (tapee.isEmpty()) {
      lignes << QString();
      continue;
    }
    for (qsizetype i = 0; i < tapee.size(); i += largeur) {
      const QString tranche = tapee.mid(i, largeur);
      qsizetype k = 0;
      while (k < tranche.size() && tranche[k] == QLatin1Char(' ')) ++k;
      lignes << tranche.mid(k);
    }
  }
  // Blank lines typed after the text print nothing.
  while (!lignes.isEmpty() && lignes.last().isEmpty()) lignes.removeLast();
  return lignes;
}

namespace {
// The copies of one sheet, each its own document.
IssueFiche fiches(impression::Page& p, const ArticleCourant& article, const OptionsFiche& o,
                  Images& images, QStringList& manquantes) {
  for (int c = 0; c < std::max(1, o.exemplaires); ++c) {
    const IssueFiche i = une_fiche(p, article, o, images, manquantes);
    if (i != IssueFiche::dessinee) return i;
  }
  return IssueFiche::dessinee;
}
}  // namespace

bool dessiner_fiche(impression::Page& p, ArticleCourant article, const OptionsFiche& o) {
  Images images;
  QStringList manquantes;
  const IssueFiche i = fiches(p, article, o, images, manquantes);
  if (i == IssueFiche::sans_image) p.signaler_erreur(message_images(manquantes));
  return i == IssueFiche::dessinee;
}

bool dessiner_lot(impression::Page& p, const QList<QSqlRecord>& lignes, int nombre_lignes,
                  const ArticleCourant& base, OptionsFiche o, const SuiviLot& suivi) {
  o.lot = true;
  o.total = nombre_lignes;
  Images images;
  QStringList manquantes;
  int dessinees = 0;
  bool ok = true;
  // Collated copies: the whole batch once per copy, each sheet once a round; else each sheet
  // in all its copies before the next.
  const int tours = o.assembler ? std::max(1, o.exemplaires) : 1;
  if (o.assembler) o.exemplaires = 1;
  // A sheet that lacks a picture is left out and the batch goes on with the next row.
  for (int tour = 0; tour < tours && ok; ++tour) {
    for (int k = 0; k < lignes.size() && ok; ++k) {
      ArticleCourant a = base;
      const LigneChargee c = charger_ligne(lignes[k], a);
      if (!c.ok()) {
        // Nothing of a quotation is printed past a row that cannot be read whole.
        p.signaler_erreur(c.refus);
        ok = false;
        break;
      }
      o.numero = k + 1;
      if (suivi) suivi(o.numero, o.total);
      const IssueFiche i = fiches(p, a, o, images, manquantes);
      if (i == IssueFiche::dessinee) ++dessinees;
      ok = i != IssueFiche::echec;
    }
  }
  if (suivi) suivi(0, 0);
  if (!ok) return false;
  if (!manquantes.isEmpty()) {
    if (dessinees == 0) {
      p.signaler_erreur(message_images(manquantes));
      return false;
    }
    p.signaler_incident(message_images(manquantes));
  }
  return true;
}

// --- Summary ---

namespace {

// The summary's columns lie between the frame and the separators at X 1500, 3600, 5100, 7000,
// 8500 and 9300: every heading and value is placed in its own column by its measured width, so
// that it stays there whatever the font.
// The ratings' column is the widest after the tag's: it holds the standard, both ratings and
// the series ("ISO-PN 50 / 20 (normal)").
constexpr double kSeparateurs[] = {700, 1500, 3600, 5100, 7000, 8500, 9300, 11000};
constexpr int kColonnesRecap = 7;

// Text of column `c` (0 to 6) on the line y; numbers stand against the right of their column.
void dans_colonne(Dessin& d, int c, double y, const QString& texte,
                  impression::Page::Cadrage cadrage) {
  d.p_.ecrire_dans(kSeparateurs[c] + kEcart, kSeparateurs[c + 1] - kEcart, y, texte, cadrage);
}

// The ratings as the summary prints them: the standard named as the sheets name it, then the
// inlet and outlet ratings ("DIN PN 40 / 16", "ISO-PN 50 / 20", "ANSI 300 / 150"; the name
// ISO-PN says PN already).
QString ratings_recap(const QString& selectnorme, const QString& entree, const QString& sortie) {
  const QString norme = selectnorme.trimmed();
  const QString e = norme.endsWith(QLatin1String("PN")) ? entree.trimmed()
                                                        : rating_imprime(norme, entree).trimmed();
  const QString paire = e + QStringLiteral(" / ") + sortie.trimmed();
  return norme.isEmpty() ? paire : norme + QLatin1Char(' ') + paire;
}

// The series in the summary's rating column: "(légère)" / "(light)".
QString serie_courte(SerieClasse serie, int langue) {
  const bool legere = serie == SerieClasse::legere;
  if (langue == kFrancais)
    return legere ? QStringLiteral("(légère)") : QStringLiteral("(normale)");
  return legere ? QStringLiteral("(light)") : QStringLiteral("(normal)");
}

impression::Page::Cadrage cadrage_colonne(int c) {
  return c >= 5 ? impression::Page::Cadrage::droite : impression::Page::Cadrage::gauche;
}

bool debut_page_recap(Dessin& d, const ArticleCourant& a, const Societe& pied, int page,
                      int pages) {
  d.trait(700, 100, 11000, 100);
  d.trait(700, 14550, 11000, 14550);
  d.trait(700, 100, 700, 14550);
  d.trait(11000, 100, 11000, 14550);
  for (int c = 1; c < kColonnesRecap; ++c)
    d.trait(kSeparateurs[c], 1800, kSeparateurs[c], 14550);
  d.nom_societe(a.societe, 15);
  d.police(15, true);
  d.dans(2250, 2250, 6000 - kEcart, 1100, d.s(411));
  entete(d, a, 88, true,
         nombre_general(page) + QStringLiteral("/") + nombre_general(pages));
  d.trait_h(1800);
  d.trait_h(2500);
  if (!d.image(QStringLiteral("imagesoup5.gif"), 800, 200, 1000, 1500)) return false;
  d.police(9, false, true);
  const int tetes[kColonnesRecap] = {415, 227, 412, 413, 260, 414, 453};
  for (int c = 0; c < kColonnesRecap; ++c)
    dans_colonne(d, c, 1850, d.s(tetes[c]), impression::Page::Cadrage::centre);
  if (!pied_de_page(d, {14600, 16, false, pied.nom, 14950, 14750, 5850, 6260, 7700}, pied))
    return false;
  d.police(9);
  return true;
}

}  // namespace

bool dessiner_recapitulatif(impression::Page& p, const QList<QSqlRecord>& lignes,
                            const ArticleCourant& base, const OptionsFiche& o) {
  if (lignes.isEmpty()) return true;
  ArticleCourant a = base;
  Images images;
  Dessin d(p, o, images);
  QStringList manquantes;
  if (!d.charger({QStringLiteral("imagesoup5.gif"), QStringLiteral("teleph.gif"),
                  QStringLiteral("mail10.gif")},
                 manquantes)) {
    p.signaler_erreur(message_images(manquantes));
    return false;
  }
  if (o.societe.presente) a.societe = o.societe.societe;
  const Societe pied = o.societe.presente ? o.societe : Societe{};
  // The header comes from the first row of the table; every quantity is read whole.
  const LigneChargee premiere = charger_ligne(lignes.first(), a);
  QList<ArticleCourant> items;
  for (const QSqlRecord& r : lignes) {
    ArticleCourant q;
    const LigneChargee c = charger_ligne(r, q);
    if (!premiere.ok() || !c.ok()) {
      p.signaler_erreur(premiere.ok() ? c.refus : premiere.refus);
      return false;
    }
    items << q;
  }
  p.marge_gauche(0);
  constexpr int kLignesParPage = 34;
  const int pages = (static_cast<int>(lignes.size()) + kLignesParPage - 1) / kLignesParPage;
  // Collated: every page once per copy; else each page in all its copies before the next.
  // The ratings' texts, and the one size they are all printed in: the size at which the
  // longest fits its column, so that a "(normal)" entry is never smaller than a "(light)" one.
  QStringList ratings;
  for (qsizetype k = 0; k < lignes.size(); ++k) {
    const ArticleCourant& item = items[k];
    QString t = ratings_recap(item.selectnorme, texte_champ(lignes[k], "Ratingentree"),
                              texte_champ(lignes[k], "Ratingsortie"));
    const SerieClasse serie = serie_classe(item.norme, item.classepression);
    if (serie != SerieClasse::aucune) t += QLatin1Char(' ') + serie_courte(serie, o.langue);
    ratings << t;
  }
  double taille_ratings = 9;
  {
    const double place = kSeparateurs[4] - kSeparateurs[3] - 2 * kEcart;
    d.police(9);
    const auto tiennent = [&] {
      for (const QString& t : ratings)
        if (d.p_.largeur_texte(t) > place) return false;
      return true;
    };
    while (!tiennent() && taille_ratings - 0.5 >= kTailleMin) {
      taille_ratings -= 0.5;
      d.p_.taille_police(taille_ratings);
    }
    d.police(9);
  }
  const int copies = std::max(1, o.exemplaires);
  for (int n = 0; n < copies * pages; ++n) {
    const int page = o.assembler ? n % pages : n / copies;
    if (!debut_page_recap(d, a, pied, page + 1, pages)) {
      if (!d.erreur().isEmpty()) p.signaler_erreur(d.erreur());
      p.fin_document();
      return false;
    }
    const int fin = std::min<int>(static_cast<int>(lignes.size()),
                                  (page + 1) * kLignesParPage);
    double y = 2300;
    for (int k = page * kLignesParPage; k < fin; ++k) {
      const QSqlRecord& r = lignes[k];
      const ArticleCourant& item = items[k];
      y += 350;
      const QString valeurs[kColonnesRecap] = {
          texte_champ(r, "Item"),
          texte_champ(r, "Repère"),
          texte_champ(r, "Figure"),
          ratings[k],
          texte_champ(r, "Matierecorps"),
          nombre_general(static_cast<std::int64_t>(item.quantite)).trimmed(),
          // A point and the zero of a price below 1, as every number of the documents.
          format_texte(prix_unitaire(r).trimmed(), QStringLiteral("#####0.00"),
                       QLatin1Char('.'))};
      for (int col = 0; col < kColonnesRecap; ++col) {
        d.p_.taille_police(col == 3 ? taille_ratings : 9);
        dans_colonne(d, col, y, valeurs[col], cadrage_colonne(col));
      }
      d.p_.taille_police(9);
    }
    if (!p.fin_document()) return false;
  }
  return true;
}

}  // namespace orifex::documents
