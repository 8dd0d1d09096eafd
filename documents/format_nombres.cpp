#include "documents/format_nombres.h"

#include <algorithm>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "common/langue.h"
#include "common/nombres.h"
#include "common/tables_reference.h"
#include "affaire/article.h"
#include "sizing/liquide.h"
#include "sizing/liquide_tables.h"

namespace orifex::documents {

QChar separateur_decimal() {
  const QString s = QLocale().decimalPoint();
  return s.isEmpty() ? QLatin1Char('.') : s.front();
}

QString sur_ecran(QString nombre) {
  nombre.replace(separateur_decimal(), QLatin1Char('.'));
  return nombre;
}

namespace {

// printf's %G writes the shortest form with `chiffres` significant digits, in exponent form
// below 1E-04 and from 1E+chiffres; the exponent keeps two digits at least ("1E-05").
QString forme_courte(double v, int chiffres) {
  if (v == 0 || !std::isfinite(v)) return QStringLiteral("0");
  QString s = QString::asprintf("%.*G", chiffres, v);
  // "1.5E+007" on some C libraries: keep two exponent digits at least, as the system does.
  const qsizetype e = s.indexOf(QLatin1Char('E'));
  if (e >= 0) {
    QString mantisse = s.left(e);
    QString exposant = s.mid(e + 1);
    const QChar signe = exposant.front();
    QString chiffres_e = exposant.mid(1);
    while (chiffres_e.size() > 2 && chiffres_e.front() == QLatin1Char('0')) chiffres_e.remove(0, 1);
    s = mantisse + QLatin1Char('E') + signe + chiffres_e;
  }
  return s;
}

// A blank for the sign of a positive value, a blank after. The zero before the point of a
// value below 1 stays ("0.975"), and the separator is a point whatever the regional settings:
// a page mixes computed numbers with the texts typed in the boxes, which take a point, and
// must not print "1.5" beside "8,84".
QString forme_imprimee(QString s) {
  bool negatif = s.startsWith(QLatin1Char('-'));
  if (negatif) s.remove(0, 1);
  return (negatif ? QStringLiteral("-") : QStringLiteral(" ")) + s + QLatin1Char(' ');
}

QString forme_monnaie(const Monnaie& m) {
  const std::int64_t d = m.dix_milliemes();
  const std::int64_t a = d < 0 ? -d : d;
  QString s = QString::number(a / 10000);
  std::int64_t reste = a % 10000;
  if (reste != 0) {
    QString dec = QStringLiteral("%1").arg(reste, 4, 10, QLatin1Char('0'));
    while (dec.endsWith(QLatin1Char('0'))) dec.chop(1);
    s += QLatin1Char('.') + dec;
  }
  return d < 0 ? QLatin1Char('-') + s : s;
}

}  // namespace

QString nombre_general(float valeur) { return forme_imprimee(forme_courte(valeur, 7)); }
QString nombre_general(double valeur) { return forme_imprimee(forme_courte(valeur, 15)); }
QString nombre_general(const Monnaie& valeur) { return forme_imprimee(forme_monnaie(valeur)); }
QString nombre_general(std::int64_t valeur) {
  return valeur < 0 ? QString::number(valeur) + QLatin1Char(' ')
                    : QLatin1Char(' ') + QString::number(valeur) + QLatin1Char(' ');
}

QString nombre_significatif(double valeur, int chiffres) {
  if (valeur == 0 || !std::isfinite(valeur)) return forme_imprimee(QStringLiteral("0"));
  const int exposant = static_cast<int>(std::floor(std::log10(std::fabs(valeur))));
  QString s = QString::number(valeur, 'f', std::max(0, chiffres - 1 - exposant));
  if (s.contains(QLatin1Char('.'))) {
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  }
  return forme_imprimee(s);
}

float cm2_en_mm2(float cm2) {
  // The single's seven significant digits, as it is printed, then the product in decimal.
  const double montre = forme_courte(cm2, 7).toDouble();
  return static_cast<float>(montre * 100.0);
}

// On screen a number is written as the boxes take it, with a point, whatever the settings.
QString texte_nombre(float valeur) { return texte_court(valeur); }
QString texte_nombre(const Monnaie& valeur) { return forme_monnaie(valeur); }

double arrondi_motif(double valeur, int decimales) {
  if (!std::isfinite(valeur)) return 0;
  const double p = std::pow(10.0, decimales);
  // Half away from zero on the decimal digits, as the pattern writes them.
  const double r = std::round(valeur * p) / p;
  return r == 0 ? 0.0 : r;
}

QString format_motif(double valeur, const QString& motif, QChar separateur) {
  const qsizetype point = motif.indexOf(QLatin1Char('.'));
  const QString entiere = point < 0 ? motif : motif.left(point);
  const QString decimale = point < 0 ? QString() : motif.mid(point + 1);
  const int entiers_mini = static_cast<int>(entiere.count(QLatin1Char('0')));
  const int decimales_mini = static_cast<int>(decimale.count(QLatin1Char('0')));
  const int decimales_maxi =
      decimales_mini + static_cast<int>(decimale.count(QLatin1Char('#')));

  const double v = arrondi_motif(valeur, decimales_maxi);
  QString s = QString::number(std::fabs(v), 'f', decimales_maxi);
  QString partie_entiere = s.section(QLatin1Char('.'), 0, 0);
  QString partie_decimale = s.section(QLatin1Char('.'), 1);
  while (partie_decimale.size() > decimales_mini && partie_decimale.endsWith(QLatin1Char('0')))
    partie_decimale.chop(1);
  if (partie_entiere == QLatin1String("0")) partie_entiere.clear();
  while (partie_entiere.size() < entiers_mini) partie_entiere.prepend(QLatin1Char('0'));
  QString r = partie_entiere;
  if (point >= 0) r += (separateur.isNull() ? separateur_decimal() : separateur) + partie_decimale;
  if (v < 0) r.prepend(QLatin1Char('-'));
  return r;
}

QString format_texte(const QString& texte, const QString& motif, QChar separateur) {
  const QString t = texte.trimmed();
  if (t.isEmpty()) return {};
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok) {
    // A number written with the separator of the regional settings reads as well.
    const double w = QLocale().toDouble(t, &ok);
    if (!ok) return texte;
    return format_motif(w, motif, separateur);
  }
  return format_motif(v, motif, separateur);
}

QString texte_imprime(const QString& texte) {
  // Only a whole number with a comma for its decimals: "1,5" but not "1,5,2" nor a name.
  static const QRegularExpression virgule(QStringLiteral("^\\s*[-+]?\\d+,\\d+\\s*$"));
  if (!virgule.match(texte).hasMatch()) return texte;
  QString t = texte;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return t;
}

QString unite_imprimee(const QString& texte) {
  // A whole unit that is a word of the lists rather than a symbol.
  static const struct {
    const char* liste;
    const char* symbole;
  } kMots[] = {{"°Celsius", "°C"}, {"°Fahrenheit", "°F"}, {"°Kelvin", "K"},
               {"Sq inch", "in²"}, {"Pouce carré", "in²"}};
  const QString t = texte.trimmed();
  for (const auto& m : kMots)
    if (t.compare(QString::fromUtf8(m.liste), Qt::CaseInsensitive) == 0)
      return QString::fromUtf8(m.symbole);
  // Symbols inside a unit or a caption ("Flow in Kg/H", "Kg/Cm2(G)"), whatever their letter
  // case; the longer ones first ("Nm3/H" before "M3/H").
  static const QList<std::pair<QRegularExpression, QString>> kSymboles = [] {
    const auto r = [](const char* motif) {
      return QRegularExpression(QStringLiteral("(?<![\\w/])") + QString::fromUtf8(motif) +
                                    QStringLiteral("(?![\\w/])"),
                                QRegularExpression::CaseInsensitiveOption);
    };
    return QList<std::pair<QRegularExpression, QString>>{
        {r("Kg/Cm2"), QStringLiteral("kg/cm²")},   {r("Dan/Cm2"), QStringLiteral("daN/cm²")},
        {r("Nm3/H"), QStringLiteral("Nm³/h")},     {r("M3/H"), QStringLiteral("m³/h")},
        {r("Kg/H"), QStringLiteral("kg/h")},       {r("Kg/S"), QStringLiteral("kg/s")},
        {r("Lbs?/H"), QStringLiteral("lb/h")},     {r("Tonnes/H"), QStringLiteral("t/h")},
        {r("Lit(?:re|er)/H"), QStringLiteral("l/h")}, {r("L/H"), QStringLiteral("l/h")},
        {r("Cm2"), QStringLiteral("cm²")},         {r("mm2"), QStringLiteral("mm²")},
    };
  }();
  QString u = texte;
  for (const auto& [motif, symbole] : kSymboles) u.replace(motif, symbole);
  return u;
}

// --- Option texts ---

const QList<ConversionOption>& table_conversion_options() {
  using M = MembreOption;
  const auto oui_non = [](M m) {
    return QList<ConversionOption>{
        {m, {QStringLiteral("No"), QStringLiteral("Non")}, QStringLiteral("Non"),
         QStringLiteral("No")},
        {m, {QStringLiteral("Yes"), QStringLiteral("Oui"), QStringLiteral("OUI")},
         QStringLiteral("OUI"), QStringLiteral("Yes")},
    };
  };
  static const QList<ConversionOption> table = [&] {
    QList<ConversionOption> t;
    t << oui_non(M::levier) << oui_non(M::visessai);
    t << ConversionOption{M::nace,
                          {QStringLiteral("Nace"), QStringLiteral("Norme Nace"),
                           QStringLiteral("Nace code")},
                          QStringLiteral("Norme Nace"), QStringLiteral("Nace code")};
    t << ConversionOption{M::stellite,
                          {QStringLiteral("Stellité"), QStringLiteral("Stellited")},
                          QStringLiteral("Stellité"), QStringLiteral("Stellited")};
    const auto paire = [](M m, const QString& fr, QStringList en, const QString& en_ecrit) {
      en.prepend(fr);
      return ConversionOption{m, en, fr, en_ecrit};
    };
    t << paire(M::etat_chapeau, QStringLiteral("Ouvert"), {QStringLiteral("Open")},
               QStringLiteral("Open"));
    t << paire(M::etat_chapeau, QStringLiteral("Fermé"), {QStringLiteral("Close")},
               QStringLiteral("Close"));
    t << paire(M::matierejt, QStringLiteral("Métal/Métal"), {QStringLiteral("Metal/Metal")},
               QStringLiteral("Metal/Metal"));
    // Rows saved before the accessory table was spelt right hold "Carbone steel".
    t << paire(M::ressort, QStringLiteral("Acier carbone"),
               {QStringLiteral("Carbon steel"), QStringLiteral("Carbon Steel"),
                QStringLiteral("Carbone steel"), QStringLiteral("Carbone Steel")},
               QStringLiteral("Carbon Steel"));
    t << paire(M::ressort, QStringLiteral("Acier haute température"),
               {QStringLiteral("High temp alloy steel")}, QStringLiteral("High temp alloy steel"));
    t << paire(M::ressort, QStringLiteral("Acier basse température"),
               {QStringLiteral("Low temp alloy steel")}, QStringLiteral("Low temp alloy steel"));
    t << paire(M::ressort, QStringLiteral("Inconel"), {QStringLiteral("High Nickel Alloy")},
               QStringLiteral("High Nickel Alloy"));
    t << paire(M::levier, QStringLiteral("Capuchon vissé"), {QStringLiteral("Screwed cap")},
               QStringLiteral("Screwed cap"));
    t << paire(M::levier, QStringLiteral("Capuchon vissé à levier simple"),
               {QStringLiteral("Screwed cap and plain lever")},
               QStringLiteral("Screwed cap and plain lever"));
    t << paire(M::levier, QStringLiteral("Capuchon boulonné à levier étanche"),
               {QStringLiteral("Bolted cap and packed lever")},
               QStringLiteral("Bolted cap and packed lever"));
    t << paire(M::levier, QStringLiteral("Capuchon vissé à levier étanche"),
               {QStringLiteral("Screwed cap and packed lever")},
               QStringLiteral("Screwed cap and packed lever"));
    t << paire(M::levier, QStringLiteral("Ouverture à distance par air"),
               {QStringLiteral("Remote air actuator")}, QStringLiteral("Remote air actuator"));
    return t;
  }();
  return table;
}

QString marque_pouce(const QString& selectnorme) {
  return selectnorme == QLatin1String("ANSI") ? QStringLiteral("\"") : QStringLiteral(" ");
}

namespace {
QString& membre(ArticleCourant& a, MembreOption m) {
  switch (m) {
    case MembreOption::levier: return a.levier;
    case MembreOption::visessai: return a.visessai;
    case MembreOption::nace: return a.nace;
    case MembreOption::stellite: return a.stellite;
    case MembreOption::etat_chapeau: return a.etat_chapeau;
    case MembreOption::matierejt: return a.matierejt;
    case MembreOption::ressort: return a.ressort;
  }
  return a.levier;
}
}  // namespace

void converse_impression(ArticleCourant& article, int langue_impression) {
  const bool francais = langue_impression == kFrancais;
  for (const ConversionOption& c : table_conversion_options()) {
    QString& texte = membre(article, c.membre);
    const QString& cible = francais ? c.francais : c.anglais;
    if (!cible.isEmpty() && c.reconnus.contains(texte)) texte = cible;
  }
  // A hard-faced nozzle or disc keeps the stellite word after its material ("316L Stellité"),
  // in the language of the day it was chosen: printed in the printing language's.
  const QString stellite = langue_programme().table.chaine(langue_impression + 390);
  for (QString* matiere : {&article.busematiere, &article.clapetmatiere}) {
    for (int langue : {kFrancais, kAnglais}) {
      const QString mot = QLatin1Char(' ') + langue_programme().table.chaine(langue + 390);
      if (matiere->endsWith(mot)) {
        matiere->chop(mot.size());
        *matiere += QLatin1Char(' ') + stellite;
        break;
      }
    }
  }
}

// --- The program's own list values ---

namespace {

// One value of a list in both languages, and the spellings older versions stored it under.
struct Paire {
  QString francais;
  QString anglais;
  QStringList anciens = {};
};

// A value of a list taken from the string table is one code's text, or several codes' texts
// one after the other (the closed bonnet with its vent is text 509 followed by text 522).
using Codes = QList<int>;

QString texte_codes(const Codes& v, int langue) {
  QString t;
  for (int code : v) t += langue_programme().table.chaine(langue + code);
  return t;
}

// The English texts that older versions stored before the table was spelt right; a row saved
// then is still known by its old text.
QStringList anciens_textes(const Codes& v) {
  static const QList<std::pair<Codes, QStringList>> kAnciens = {
      {{509, 522}, {QStringLiteral("Close + vent")}},
      {{509}, {QStringLiteral("Close")}},
      {{762}, {QStringLiteral("Superheat steam")}},
      {{134}, {QStringLiteral("Mpa(G)")}},
      // Older versions spelt the gauge bar without the blank the pressure lists write.
      {{130}, {QStringLiteral("Bar(G)")}},
      // The gas window's pressure list writes these gauge units with a blank before "(G)".
      {{132}, {QStringLiteral("Kg/cm2 (G)")}},
      {{133}, {QStringLiteral("Dan/cm2 (G)")}},
  };
  for (const auto& [codes, textes] : kAnciens)
    if (codes == v) return textes;
  return {};
}

QList<Paire> depuis_codes(const QList<Codes>& valeurs) {
  QList<Paire> l;
  for (const Codes& v : valeurs)
    l.append({texte_codes(v, kFrancais), texte_codes(v, kAnglais), anciens_textes(v)});
  return l;
}

// The names of a reference table's rows, French and English columns.
template <typename Ligne>
QList<Paire> depuis_noms(const std::optional<QList<Ligne>>& lignes) {
  QList<Paire> l;
  if (lignes)
    for (const Ligne& r : *lignes) l.append({r.nom_francais, r.nom_anglais});
  return l;
}

QList<Paire> valeurs_liste(ListeProgramme liste) {
  switch (liste) {
    case ListeProgramme::unite_pression:
      return depuis_codes({{130}, {131}, {132}, {133}, {134}, {135}, {136}, {137}, {138}});
    case ListeProgramme::nature_fluide:
      return depuis_codes({{416}, {417}, {418}, {635}, {762}});
    case ListeProgramme::nature_contrepression: return depuis_codes({{820}, {821}});
    case ListeProgramme::etat_chapeau: return depuis_codes({{509, 522}, {509}, {510}});
    // The liquid window's units are stored as its lists write them (sizing/liquide.h), in
    // French whatever the screen language; the other flow units are the same in English.
    case ListeProgramme::unite_debit:
      return {{QStringLiteral("Litre/H"), QStringLiteral("Liter/H")}};
    // In the list's order (sizing/liquide.h); rows saved before the list was spelt right hold
    // "Centistockes".
    case ListeProgramme::unite_viscosite:
      return {{QStringLiteral("Centipoises"), QStringLiteral("Centipoise")},
              {QStringLiteral("Centistokes"), QStringLiteral("Centistokes"),
               {QStringLiteral("Centistockes")}},
              {QStringLiteral("Degré Engler"), QStringLiteral("Engler degree")},
              {QStringLiteral("Degré Barbey"), QStringLiteral("Barbey degree")}};
    // A name picked from the entry window's list is the French or the English column of its
    // row, as the screen language of the day showed it.
    case ListeProgramme::nom_liquide: return depuis_noms(tables_liquide().liquides());
    case ListeProgramme::nom_gaz: return depuis_noms(tables_reference().gaz_parfaits());
  }
  return {};
}

}  // namespace

QString texte_liste(ListeProgramme liste, const QString& stocke, int langue_impression) {
  if (stocke.trimmed().isEmpty()) return stocke;
  for (const Paire& v : valeurs_liste(liste)) {
    if (v.francais.compare(stocke, Qt::CaseInsensitive) != 0 &&
        v.anglais.compare(stocke, Qt::CaseInsensitive) != 0 &&
        !v.anciens.contains(stocke, Qt::CaseInsensitive))
      continue;
    const QString& cible = langue_impression == kFrancais ? v.francais : v.anglais;
    // A row whose other name was left blank keeps the name it has.
    return cible.trimmed().isEmpty() ? stocke : cible;
  }
  return stocke;
}

ViscositeImprimee viscosite_imprimee(const ArticleCourant& a, int langue_impression) {
  const QList<Paire> unites = valeurs_liste(ListeProgramme::unite_viscosite);
  const auto nom = [&](qsizetype i) {
    return langue_impression == kFrancais ? unites[i].francais : unites[i].anglais;
  };
  // No viscosity has no unit: the one left in the record names another item's viscosity.
  if (!(a.valviscosite > 0)) return {0, QString()};
  const QString francais =
      texte_liste(ListeProgramme::unite_viscosite, a.unite_viscosite, kFrancais);
  qsizetype indice = -1;
  for (qsizetype i = 0; i < unites.size() && indice < 0; ++i)
    if (unites[i].francais == francais) indice = i;
  // The value typed stands beside its unit when it gives the centipoise value the sizing used;
  // a row whose typed value was never stored, or was left by another item, prints the
  // centipoise value with its own unit.
  if (indice > 0 && a.viscosite > 0) {
    const double cp =
        viscosite_centipoise(a.viscosite, static_cast<int>(indice), a.densitegaz);
    const double v = a.valviscosite;
    if (std::fabs(cp - v) <= 1e-4 + 1e-4 * v) return {a.viscosite, nom(indice)};
  }
  return {a.valviscosite, nom(0)};
}

namespace {
// The parts of the remarks the program writes by itself, each as "French, English": the total
// area of flashing water, the accessories (leak detector, steam jacket, degreasing) and the
// materials changed from those proposed (quotation/accessoires.h), which are written in French.
struct RemarqueAutomatique {
  QString francais;
  QString anglais;
};

QList<RemarqueAutomatique> remarques_automatiques() {
  const auto code = [](int c, const QString& fin = {}) {
    return RemarqueAutomatique{langue_programme().table.chaine(kFrancais + c) + fin,
                               langue_programme().table.chaine(kAnglais + c) + fin};
  };
  const QString deux_points = QStringLiteral(" :");
  return {code(432),
          code(513, deux_points),
          code(512, deux_points),
          code(523),
          code(524),
          {QStringLiteral(" Buse :"), QStringLiteral(" Nozzle :")},
          {QStringLiteral(" Clapet :"), QStringLiteral(" Disc :")},
          {QStringLiteral(" Soufflet  :"), QStringLiteral(" Bellows  :")},
          {QStringLiteral(" Chapeau  :"), QStringLiteral(" Bonnet  :")},
          {QStringLiteral(" Ressort  :"), QStringLiteral(" Spring  :")}};
}
}  // namespace

QString remarques_imprimees(const QString& remarques, int langue_impression) {
  // A save stores "." for no remarks, the store refusing an empty text.
  if (remarques.trimmed() == QLatin1String(".")) return {};
  QString r = remarques;
  const bool francais = langue_impression == kFrancais;
  for (const RemarqueAutomatique& m : remarques_automatiques()) {
    const QString& cible = francais ? m.francais : m.anglais;
    const QString& autre = francais ? m.anglais : m.francais;
    if (!autre.isEmpty() && autre != cible) r.replace(autre, cible);
  }
  return r;
}

}  // namespace orifex::documents
