#include "twophase/cas.h"

namespace orifex::diphasique {

double bar_en_psi(double bar) { return bar * 14.5; }
double celsius_en_rankine(double c) { return c * 9.0 / 5.0 + 32.0 + 460.0; }
double kg_en_lb(double kg) { return kg / 0.4536; }
double m3kg_en_ft3lb(double v) { return v * 16.02; }
double kjkg_en_btulb(double h) { return h * 0.43; }
double kjkgc_en_btulbf(double c) { return c * 0.2388; }

double valeur_saisie(const QString& texte) {
  QString t;
  for (QChar c : texte) {
    if (c != QLatin1Char(' ')) t.append(c);
  }
  int i = 0;
  QString lu;
  if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) lu.append(t[i++]);
  bool point = false;
  bool chiffre = false;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c.isDigit() && c.unicode() < 128) {
      lu.append(c);
      chiffre = true;
    } else if (c == QLatin1Char('.') && !point) {
      lu.append(c);
      point = true;
    } else {
      break;
    }
  }
  if (!chiffre) return 0;
  bool ok = false;
  const double v = lu.toDouble(&ok);
  return ok ? v : 0;
}

namespace {

using D = DonneesCas;

std::function<void(D&, double)> champ(float D::* f, double (*conversion)(double) = nullptr) {
  return [f, conversion](D& d, double v) {
    d.*f = static_cast<float>(conversion ? conversion(v) : v);
  };
}

std::function<void(D&, double)> champ_double(double D::* f) {
  return [f](D& d, double v) { d.*f = v; };
}

SaisieCas fluide() {
  return {QStringLiteral("saisie_fluide"), QStringLiteral("Label_donnees_0"), 14, {}, {},
          GenreSaisie::fluide, 0, {}, nullptr};
}
SaisieCas tarage() {
  return {QStringLiteral("saisie_tarage"), QStringLiteral("Label_donnees_2"), 16,
          QStringLiteral("Label_unitetarage"), QStringLiteral("Bar(eff.)"), GenreSaisie::numerique,
          6, champ(&D::tarage, bar_en_psi)};
}
SaisieCas surpression() {
  return {QStringLiteral("saisie_surpression"), QStringLiteral("Label_donnees_3"), 17,
          QStringLiteral("Label_surpression2"), QStringLiteral("%"), GenreSaisie::numerique, 4,
          champ(&D::surpression)};
}
SaisieCas temperature() {
  return {QStringLiteral("saisie_temp_f"), QStringLiteral("Label_temperature_f_0"), 18,
          QStringLiteral("Label_unitetemp_f"), QStringLiteral("°C"), GenreSaisie::numerique, 8,
          champ(&D::temp_r, celsius_en_rankine)};
}
SaisieCas contrepression() {
  return {QStringLiteral("saisie_cpression"), QStringLiteral("Label_contrepression"), 19,
          QStringLiteral("Label_unitecpression"), QStringLiteral("Bar(eff)"),
          GenreSaisie::numerique, 8, champ(&D::cpression, bar_en_psi)};
}
SaisieCas debit(int chaine, float D::* f) {
  return {QStringLiteral("saisie_debitgaz"), QStringLiteral("Label_debitgaz"), chaine,
          QStringLiteral("Label_unitedebitgaz_0"), QStringLiteral("Kg/h"), GenreSaisie::numerique,
          8, champ(f, kg_en_lb)};
}
SaisieCas debit_liquide() {
  return {QStringLiteral("saisie_debitliquide"), QStringLiteral("Label_debitliquide"), 21,
          QStringLiteral("Label_unitedebitgaz_1"), QStringLiteral("Kg/h"), GenreSaisie::numerique,
          8, champ(&D::debitliquide, kg_en_lb)};
}
SaisieCas volume_vapeur(int chaine, float D::* f) {
  return {QStringLiteral("saisie_specificvolumevapor"), QStringLiteral("Label_specificvolumevapor"),
          chaine, QStringLiteral("Label_unitedebitgaz_2"), QStringLiteral("m3/kg"),
          GenreSaisie::numerique, 8, champ(f, m3kg_en_ft3lb)};
}
SaisieCas volume_liquide(int chaine, float D::* f) {
  return {QStringLiteral("saisie_specificvolumeliquid"),
          QStringLiteral("Label_specificvolumeliquide"), chaine,
          QStringLiteral("Label_unitedebitgaz_3"), QStringLiteral("m3/kg"),
          GenreSaisie::numerique, 8, champ(f, m3kg_en_ft3lb)};
}
SaisieCas rapport_k() {
  return {QStringLiteral("saisie_rapportchaleurspecific"),
          QStringLiteral("Label_rapportchaleurspecific"), 26,
          QStringLiteral("Label_rapportchaleurspecifictexte"), QStringLiteral("k"),
          GenreSaisie::numerique, 5, champ(&D::rapportchaleurs)};
}
SaisieCas disque() {
  return {QStringLiteral("saisie_disquerupture"), QStringLiteral("Label_disquerupture"), 27,
          QStringLiteral("Label_discrupturetexte"), QStringLiteral("Y/N"), GenreSaisie::oui_non, 1,
          {}, &D::disquerupture};
}
SaisieCas coeff_gaz() {
  return {QStringLiteral("saisie_coeffgaz"), QStringLiteral("Label_coeffgaz"), 28, {}, {},
          GenreSaisie::numerique, 5, champ_double(&D::coeffgaz)};
}
SaisieCas coeff_liquide() {
  return {QStringLiteral("saisie_coeffliquide"), QStringLiteral("Label_coeffliquide"), 29, {}, {},
          GenreSaisie::numerique, 5, champ_double(&D::coeffliquide)};
}

QList<int> pas(int premier, int dernier, int n) {
  QList<int> r;
  for (int i = 0; i < n; ++i) r.append(premier + (dernier - premier) * i / (n - 1));
  return r;
}

DescriptionCas d1_d2() {
  DescriptionCas c;
  c.cas = Cas::D1_D2;
  c.nom_fenetre = QStringLiteral("Feuille_d1_d2");
  c.titre = QStringLiteral("Paragraphe D.2.1    Equation D.1 - D.2 ");
  c.label_api = QStringLiteral("API 520 appendix D   Section D.2.1          équation D1 - D2");
  c.chaine_texte = 0;
  c.saisies = {fluide(),
               {QStringLiteral("saisie_vapo"), QStringLiteral("Label_donnees_1"), 15,
                QStringLiteral("Label_vaporisation"), QStringLiteral("Y/N"), GenreSaisie::oui_non, 1,
                {}, nullptr},
               tarage(), surpression(), temperature(), contrepression(),
               debit(20, &D::debitgaz), debit_liquide(),
               volume_vapeur(22, &D::volumespecifiquevapeur),
               volume_liquide(23, &D::volumespecifiqueliquide),
               {QStringLiteral("saisie_chaleurlatente"), QStringLiteral("Label_chaleurlatente"), 24,
                QStringLiteral("Label_chaleurlatente2"), QStringLiteral("kJ/kg"),
                GenreSaisie::numerique, 8, champ(&D::chaleurlatente, kjkg_en_btulb)},
               {QStringLiteral("saisie_chaleurspecificliquide"),
                QStringLiteral("Label_chaleurspecificliquide"), 25,
                QStringLiteral("Label_chaleurspecificliquide2"), QStringLiteral("kJ/kg°C"),
                GenreSaisie::numerique, 5, champ(&D::chaleurspecifiqueliquide, kjkgc_en_btulbf)},
               rapport_k(), disque(), coeff_gaz(), coeff_liquide()};
  c.meneuses = 3;
  c.hauts_saisies = pas(600, 5030, 16);
  c.resultats = {LigneResultat::ecoulement, LigneResultat::critique, LigneResultat::limite,
                 LigneResultat::section_requise, LigneResultat::orifice,
                 LigneResultat::section_selectionnee, LigneResultat::debit_maxi};
  c.hauts_resultats = {5330, 5630, 5925, 6340, 6720, 7070, 7430};
  c.hauts_entete = {4680, 5040, 5420};
  c.gauche_texte = 7200; c.haut_texte = 1560; c.largeur_texte = 4095; c.hauteur_texte = 855;
  c.gauche_cadre = 7200; c.haut_cadre = 2400; c.largeur_cadre = 4095;
  c.y_resultats = {9100, 9450, 9800, 10150, 10500, 10850, 11200};
  return c;
}

DescriptionCas d3() {
  DescriptionCas c;
  c.cas = Cas::D3;
  c.nom_fenetre = QStringLiteral("Feuille_d3");
  c.titre = QStringLiteral("Paragraphe D 2.1    Equation D.3");
  c.label_api = QStringLiteral("API 520 appendix D   Section D.2.1          équation D.3");
  c.chaine_texte = 1;
  SaisieCas kd = coeff_gaz();
  kd.chaine = 43;
  kd.nom_unite = QStringLiteral("Label_coeff2phases");
  kd.unite = QStringLiteral("(0.85)");
  kd.stocker = champ(&D::coeff2phases);
  c.saisies = {fluide(), tarage(), surpression(), temperature(), contrepression(),
               debit(39, &D::debittotal), volume_vapeur(40, &D::volumespecifique0),
               volume_liquide(41, &D::volumespecifique9), disque(), kd};
  c.meneuses = 2;
  c.image_a_l_entree = false;
  c.clic_dernier_desactive = true;
  c.majuscules_repere_affaire = true;
  c.hauts_saisies = {600, 890, 1170, 1460, 1740, 2040, 2340, 2640, 2940, 3240};
  c.resultats = {LigneResultat::ecoulement, LigneResultat::critique, LigneResultat::limite,
                 LigneResultat::section_requise, LigneResultat::orifice,
                 LigneResultat::section_selectionnee, LigneResultat::debit_maxi};
  c.hauts_resultats = {3540, 3840, 4140, 4560, 4920, 5280, 5640};
  c.hauts_entete = {5280, 5640, 6000};
  c.gauche_texte = 6960; c.haut_texte = 1200; c.largeur_texte = 4335; c.hauteur_texte = 1695;
  c.gauche_cadre = 6960; c.haut_cadre = 2880; c.largeur_cadre = 4335;
  c.y_resultats = {7000, 7350, 7700, 8050, 8400, 8700, 9050};
  return c;
}

DescriptionCas d4() {
  DescriptionCas c;
  c.cas = Cas::D4;
  c.nom_fenetre = QStringLiteral("Feuille_d4");
  c.titre = QStringLiteral("Par0agraphe D.2.1    Equation D.4");
  c.label_api = QStringLiteral("API 520 appendix D   Section D.2.1          équation D.4");
  c.chaine_texte = 3;
  // The gas-flow box has the limit of the others: a longer number could leave single precision.
  c.saisies = {fluide(), tarage(), surpression(), temperature(), contrepression(),
               debit(20, &D::debitgaz), debit_liquide(),
               volume_vapeur(22, &D::volumespecifiquevapeur),
               volume_liquide(23, &D::volumespecifiqueliquide), rapport_k(), disque(),
               coeff_gaz(), coeff_liquide()};
  c.meneuses = 2;
  c.fluide_desactive_calcul = true;
  c.hauts_saisies = pas(600, 4140, 13);
  c.resultats = {LigneResultat::critique, LigneResultat::limite, LigneResultat::section_requise,
                 LigneResultat::orifice, LigneResultat::section_selectionnee,
                 LigneResultat::debit_maxi};
  c.hauts_resultats = {4440, 4740, 5160, 5520, 5880, 6240};
  c.hauts_entete = {4680, 5040, 5400};
  c.gauche_texte = 7080; c.haut_texte = 1080; c.largeur_texte = 4095; c.hauteur_texte = 855;
  c.gauche_cadre = 7200; c.haut_cadre = 2160; c.largeur_cadre = 4095;
  c.gauche_unite_resultat = 4200;
  c.y_resultats = {8050, 8400, 8750, 9100, 9450, 9800};
  return c;
}

}  // namespace

const DescriptionCas& description(Cas cas) {
  static const DescriptionCas a = d1_d2();
  static const DescriptionCas b = d3();
  static const DescriptionCas c = d4();
  switch (cas) {
    case Cas::D1_D2: return a;
    case Cas::D3: return b;
    case Cas::D4: return c;
  }
  return a;
}

QString label_resultat(LigneResultat l) {
  switch (l) {
    case LigneResultat::ecoulement: return QStringLiteral("Label_ecoulement");
    case LigneResultat::critique: return QStringLiteral("Label_critiqueflow");
    case LigneResultat::limite: return QStringLiteral("Label_limitecpression");
    case LigneResultat::section_requise: return QStringLiteral("Label_sectionrequise");
    case LigneResultat::orifice: return QStringLiteral("Label_orifice");
    case LigneResultat::section_selectionnee: return QStringLiteral("Label_sectionselectionne");
    case LigneResultat::debit_maxi: return QStringLiteral("Label_debit_max");
  }
  return {};
}

int chaine_resultat(LigneResultat l) {
  switch (l) {
    case LigneResultat::ecoulement: return 30;
    case LigneResultat::critique: return 31;
    case LigneResultat::limite: return 32;
    case LigneResultat::section_requise: return 33;
    case LigneResultat::orifice: return 34;
    case LigneResultat::section_selectionnee: return 35;
    case LigneResultat::debit_maxi: return 36;
  }
  return 0;
}

}  // namespace orifex::diphasique
