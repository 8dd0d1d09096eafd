/*
 * Drives the entry window of a valve sizing for gas, steam or liquid. Three rule sets
 * (ReglesEntree), each built once and picked by fluid, fix the rows, the check chain a click runs
 * and the small differences between the windows. SaisieEntree writes into the held ArticleCourant:
 * `saisir_*` store text as typed (an unreadable number counts 0), `convertir_*` convert through a
 * unit index, and `confirmer_*`/`controler_*` return a Verdict with messages, refusal and where
 * the focus goes. The inputs an area was sized from are noted by `terminer` after success;
 * `section_tenue`, `refus_selection` and `refus_enregistrement` compare the current inputs against
 * that note.
 */
#include "sizing/saisie_entree.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "common/langue.h"
#include "common/nombres.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "sizing/controles.h"
#include "sizing/eau_surchauffee.h"
#include "sizing/gaz.h"
#include "sizing/liquide.h"
#include "sizing/unites.h"
#include "sizing/vapeur.h"

namespace orifex {

namespace {

// Narrows a computed double to float before it is stored in the item or returned as a factor.
float f(double v) { return static_cast<float>(v); }

// Each `clics` entry gives a row, how many checks of `chaine_clic` its click runs, whether a
// failure of the last of them stops the click, and where the focus goes. Fields not set here keep
// their ReglesEntree defaults.
ReglesEntree regles_gaz() {
  ReglesEntree r;
  r.fluide = FluideSaisie::Gaz;
  r.rangs = {Rang::NomGaz,         Rang::Cpcv,        Rang::MasseMol,       Rang::Densite,
             Rang::Temperature,    Rang::TemperatureConception,             Rang::Debit,
             Rang::Tarage,         Rang::Surpression, Rang::Contrepression, Rang::Soufflet,
             Rang::FacteurZ,       Rang::Disque};
  // A negative set pressure below 1 also brings the under-one-bar notice (see
  // notice_tarage_sous_un_bar).
  r.notice_tarage_negatif = true;
  // Passed as the modal flag of the empty set pressure message in exiger_tarage.
  r.tarage_exige_modal = false;
  // The overpressure is judged by surpression_admise for the chosen code.
  r.surpressions = ReglesEntree::Surpressions::SelonCode;
  // Handed to contrepression_bar_g when the back pressure is converted.
  r.contrepression_liste_gaz = true;
  r.contrepression_refus_modal = false;
  r.atm_nature = true;
  r.soufflet_obligatoire = true;
  // Third argument of `signaler` when the bellows box is left empty.
  r.son_soufflet_vide = 14;
  // Second argument of `refuser` for an empty bellows box.
  r.soufflet_vide_modifie = true;
  // "Constante" must match with its exact case for the bellows to make the back pressure variable.
  r.constante_casse_exacte = true;
  // A disc factor above 1 gets a message and keeps its text, instead of the box being emptied.
  r.disque_refus_message = true;
  // An ISO set pressure below 1 bar makes proposer_surpression go through surpression_iso_basse,
  // message included.
  r.iso_annonce_au_tarage = true;
  using C = Controle;
  // Indexes into this chain are what the counts in `clics` refer to; for example, 5 runs Cpcv
  // through Debit.
  r.chaine_clic = {C::Cpcv,           C::MasseMolaire,   C::Temperature, C::TemperatureConception,
                   C::Debit,          C::TarageExige,    C::TarageConverti,
                   C::Surpression,    C::Contrepression, C::Soufflet,    C::FacteurZ};
  // The relieving temperature checks the molecular mass without stopping on it, and the set
  // pressure the flow: the focus lands in the clicked box all the same.
  r.clics = {{Rang::Cpcv, 0, true, FocusClic::Avant},
             {Rang::MasseMol, 1, true, FocusClic::Laisse},
             {Rang::Densite, 0, true, FocusClic::Laisse},
             {Rang::Temperature, 2, false, FocusClic::Apres},
             {Rang::TemperatureConception, 4, true, FocusClic::Apres},
             {Rang::Debit, 4, true, FocusClic::Apres},
             {Rang::Tarage, 5, false, FocusClic::Avant},
             {Rang::Surpression, 7, true, FocusClic::Avant},
             {Rang::Contrepression, 8, true, FocusClic::Avant},
             {Rang::Soufflet, 9, true, FocusClic::Avant},
             {Rang::FacteurZ, 10, true, FocusClic::Apres},
             {Rang::Disque, 11, true, FocusClic::Apres}};
  return r;
}

// Steam has no name, density or mass rows; its rows start with the set pressure.
ReglesEntree regles_vapeur() {
  ReglesEntree r;
  r.fluide = FluideSaisie::Vapeur;
  r.rangs = {Rang::Tarage,      Rang::Temperature,    Rang::TemperatureConception,
             Rang::Debit,       Rang::Surpression,    Rang::Contrepression,
             Rang::Soufflet};
  // The set pressure is converted by the plain unit table; under 0.1 it goes through
  // RoundNumber(v, 2), instead of tarage_bar_g.
  r.tarage_arrondi = false;
  // With the ISO code, only a set pressure above 0 and below 1 fixes the overpressure at 0.1.
  r.iso_tarage_positif = true;
  // Upper bound of temperature_relief_admise for steam, in °C.
  r.temperature_max = 537.77;
  // Only 3, 10, 16 or 21 are accepted, compared exactly as floats; 10.5 is refused.
  r.surpressions = ReglesEntree::Surpressions::TroisDixSeizeVingtEtUn;
  // The back pressure goes through the unit table only, not contrepression_bar_g.
  r.contrepression_tronquee = false;
  r.contrepression_refus_modifie = false;
  // The bellows list is enabled after every accepted back pressure.
  r.soufflet_force_bloque = false;
  using C = Controle;
  // Saturation is skipped by cliquer unless the steam is saturated, but it still counts toward a
  // click's number of checks.
  r.chaine_clic = {C::TarageExige, C::TarageConverti,        C::Temperature,
                   C::Saturation,  C::TemperatureConception, C::Debit};
  // The bellows runs the chain only: its window then checks the back pressure itself.
  r.clics = {{Rang::Tarage, 0, true, FocusClic::Avant},
             {Rang::Temperature, 4, true, FocusClic::Apres},
             {Rang::TemperatureConception, 4, true, FocusClic::AvantEtFin},
             {Rang::Debit, 5, true, FocusClic::Apres},
             {Rang::Surpression, 6, true, FocusClic::Apres},
             {Rang::Contrepression, 6, true, FocusClic::Apres},
             {Rang::Soufflet, 6, true, FocusClic::Laisse}};
  return r;
}

// Liquid adds the viscosity row and handles the overpressure through the Kp factor.
ReglesEntree regles_liquide() {
  ReglesEntree r;
  r.fluide = FluideSaisie::Liquide;
  r.rangs = {Rang::NomLiquide,     Rang::Densite,  Rang::Temperature, Rang::TemperatureConception,
             Rang::Debit,          Rang::Tarage,   Rang::Surpression,
             Rang::Contrepression, Rang::Soufflet, Rang::Viscosite,   Rang::Disque};
  // A typed set pressure of 0 is not treated as missing by confirmer_tarage.
  r.tarage_zero_manquant = false;
  // An overpressure is accepted when kp_surpression finds a factor, which controler_surpression
  // then stores in `kp`.
  r.surpressions = ReglesEntree::Surpressions::FacteurKp;
  r.soufflet_obligatoire = true;
  r.son_soufflet_vide = 13;
  r.soufflet_vide_modifie = false;
  r.iso_annonce_au_tarage = true;
  // With the ISO code, leaving the set pressure (depart_tarage) decides at once between the fixed
  // 0.1 and the ISO list.
  r.iso_surpression_au_depart = true;
  using C = Controle;
  // The overpressure is not part of the liquid's chain.
  r.chaine_clic = {C::Densite,        C::Temperature,    C::TemperatureConception,
                   C::Debit,          C::TarageExige,    C::TarageConverti,
                   C::ContrepressionConvertie,           C::Contrepression,
                   C::Soufflet,       C::ViscositeConvertie};
  // Example: a click on Contrepression runs its first 7 checks, Densite through
  // ContrepressionConvertie, so the new value is converted before it is compared.
  r.clics = {{Rang::Densite, 0, true, FocusClic::Avant},
             {Rang::Temperature, 1, true, FocusClic::Apres},
             {Rang::TemperatureConception, 2, true, FocusClic::Apres},
             {Rang::Debit, 3, true, FocusClic::Apres},
             {Rang::Tarage, 4, true, FocusClic::Apres},
             {Rang::Surpression, 6, true, FocusClic::Apres},
             {Rang::Contrepression, 7, true, FocusClic::Apres},
             {Rang::Soufflet, 8, true, FocusClic::Apres},
             {Rang::Viscosite, 9, true, FocusClic::Apres},
             {Rang::Disque, 10, true, FocusClic::Apres}};
  return r;
}

// Whitespace-only text counts as empty here, unlike the plain isEmpty tests used by most
// confirmations.
bool vide(const QString& t) { return t.trimmed().isEmpty(); }

// A box's number as it is typed: a text not yet (or no longer) a number counts 0 until its
// confirmation refuses it (refus_nombre).
double valeur(const QString& t) { return nombre_boite(t).valeur; }

}  // namespace

// ---------------------------------------------------------------------------------------
// The area and the inputs it was sized from

namespace {

// A number as the item holds it, in full.
QString nombre_tenu(double v) { return QString::number(v, 'g', 9); }

// An exact, case-sensitive match on the stored choice text, the same test as the member of that
// name.
bool orifice_impose(const ArticleCourant& a) {
  return a.choixcalcul == QLatin1String("Orifice impose");
}

// The inputs of `a` the sizing reads, each with the caption code of its row (0: no row of its
// own). The empty texts the save writes as "." or " " count as empty; the bellows is a yes or a
// no in either language; a flow of 0 is 0 whatever the save wrote in its place.
QList<std::pair<QString, int>> entrees(const ArticleCourant& a) {
  // Each pair is a "name=value" text and the caption code that entrees_changees reports for it.
  // The order is fixed, so equal inputs always give equal lists.
  QList<std::pair<QString, int>> e;
  // The value is trimmed, so a single space written by the save and "." both become the empty
  // value.
  const auto texte = [&e](QAnyStringView nom, const QString& v, int legende) {
    QString t = v.trimmed();
    if (t == QLatin1String(".")) t.clear();
    e.append({nom.toString() + QLatin1Char('=') + t, legende});
  };
  // Nine significant digits are enough to tell apart any two distinct float values, so a changed
  // float field always yields a changed entry.
  const auto nombre = [&e](QAnyStringView nom, double v, int legende) {
    e.append({nom.toString() + QLatin1Char('=') + nombre_tenu(v), legende});
  };
  // A value typed in a unit, on one row: its text, its unit and the value the sizing read.
  const auto saisie = [&](const char* nom, const QString& t, const QString& unite, double v,
                          int legende) {
    // One row gives three entries under the same caption, so entrees_changees names that row only
    // once.
    const QString n = QLatin1String(nom);
    texte(n, t, legende);
    texte(n + QLatin1String(".unite"), unite, legende);
    nombre(n + QLatin1String(".valeur"), v, legende);
  };
  texte("api_520", a.api_520, 381);
  texte("api_526", a.api_526, 382);
  texte("choixcalcul", a.choixcalcul, 0);
  texte("fluide", a.fluide, 804);
  // Superheated water is sized under its own name, whatever language it was picked in.
  const bool eau = a.eau_surchauffee.trimmed() == QLatin1String("Oui");
  if (!eau) texte("nomgaz", a.nomgaz, 17);
  texte("eau_surchauffee", a.eau_surchauffee, 424);
  saisie("tarage", a.tarage, a.unitetarage, a.valtarage, 25);
  nombre("valsurpression", a.valsurpression, 26);
  saisie("cpression", a.cpression, a.unite_cpression, a.valcpression, 27);
  texte("naturecpression", a.naturecpression, 27);
  nombre("correction_cpression", a.correction_cpression, 27);
  // Empty when the text is blank; otherwise "1" or "0" as oui() judges it, so the language it was
  // picked in makes no difference.
  const QString soufflet = a.soufflet.trimmed().isEmpty() ? QString()
                           : oui(a.soufflet)              ? QStringLiteral("1")
                                                          : QStringLiteral("0");
  texte("soufflet", soufflet, 28);
  saisie("temp", a.temp, a.unitetemp, a.valtemp, 22);
  saisie("tempmeca", a.tempmeca, a.unitetempmeca, a.valtempmeca, 23);
  // An imposed orifice has no flow: what the sheet writes there ("Inconnu") is no input.
  if (!orifice_impose(a)) {
    // A held flow of exactly 0.0005 is listed as 0, so both values give the same entry.
    saisie("debit", a.debit, a.unitedebit, a.valdebit == 0.0005f ? 0.0 : double(a.valdebit), 24);
  }
  nombre("valdiscrupt", a.valdiscrupt, 30);
  // The else branch takes every fluid text other than "Gaz" and "Vapeur".
  if (a.fluide == QLatin1String("Gaz")) {
    nombre("cp_cv", a.cp_cv, 19);
    nombre("massemol", a.massemol, 20);
    nombre("facteur_z", a.facteur_z, 29);
  } else if (a.fluide == QLatin1String("Vapeur")) {
    texte("naturefluide", a.naturefluide, 637);
  } else {
    nombre("densitegaz", a.densitegaz, 21);
    nombre("viscosite", a.viscosite, 108);
    texte("unite_viscosite", a.unite_viscosite, 108);
    nombre("debit_eau_surchauffee", a.debit_eau_surchauffee, 424);
  }
  // A coefficient typed for a construction of the manufacturer's own.
  if (a.api_526 == QLatin1String("autre")) nombre("kd", a.kd, 0);
  return e;
}

// A caption as a name in a sentence: without the colon or the percent sign that ends it.
QString nom_legende(int code) {
  // Example: a caption "Flow:" becomes "Flow". The loop stops at the first other character, a
  // space included.
  QString t = chaine(code).trimmed();
  while (t.endsWith(QLatin1Char(':')) || t.endsWith(QLatin1Char('%'))) t.chop(1);
  return t.trimmed();
}

// Why an item holds no area of its inputs: the inputs that changed since it was sized, by
// their captions, or its area taken away; then what to do (`suite`).
MessageRefus message_section(const ArticleCourant& a, int suite) {
  // The names come from the current entries missing from the note, so an input that disappeared
  // (the flow of a newly imposed orifice) is not named.
  QStringList noms;
  for (const int code : entrees_changees(a)) noms << nom_legende(code);
  const bool change = a.entrees_section != entrees_dimensionnement(a);
  // 960 when the inputs differ from those the area was sized from; 963 when they match, so only
  // the area itself is missing.
  QString texte = chaine(change ? 960 : 963);
  // A change confined to entries with caption 0 (`choixcalcul`, `kd`) gives 960 with no list of
  // names.
  if (!noms.isEmpty()) texte += QLatin1Char('\n') + noms.join(QLatin1String(", ")) + QLatin1Char('.');
  texte += QLatin1Char('\n') + chaine(suite);
  return controle::message(806, texte, 13);
}

}  // namespace

// Keeps only the texts; two calls on unchanged inputs give equal lists, which section_tenue relies
// on.
QStringList entrees_dimensionnement(const ArticleCourant& a) {
  QStringList l;
  for (const auto& [entree, legende] : entrees(a)) l << entree;
  return l;
}

// Called by `terminer` after a successful sizing only.
void noter_entrees_section(ArticleCourant& a) { a.entrees_section = entrees_dimensionnement(a); }

// Example: the set pressure text goes from "10" to "12". "tarage=12" is not noted, so 25 is added;
// "tarage.valeur=…" is skipped because 25 is already in the list. Entries with caption 0 are never
// reported.
QList<int> entrees_changees(const ArticleCourant& a) {
  const QSet<QString> notees(a.entrees_section.cbegin(), a.entrees_section.cend());
  QList<int> codes;
  for (const auto& [entree, legende] : entrees(a)) {
    if (notees.contains(entree) || legende == 0 || codes.contains(legende)) continue;
    codes << legende;
  }
  return codes;
}

// An area is held only when something was noted, the inputs are unchanged, and either the orifice
// is imposed or a positive area was computed.
bool section_tenue(const ArticleCourant& a) {
  if (a.entrees_section.isEmpty() || a.entrees_section != entrees_dimensionnement(a)) return false;
  return orifice_impose(a) || double(a.section_calculee) > 0;
}

std::optional<MessageRefus> refus_selection(const ArticleCourant& a) {
  // Nothing sized here, nothing to compare: the selection says itself that an area is missing.
  if (a.entrees_section.isEmpty() || section_tenue(a)) return std::nullopt;
  // 961 is the follow-up text of the selection.
  return message_section(a, 961);
}

std::optional<MessageRefus> refus_enregistrement(const ArticleCourant& a) {
  // What the entry windows sized with a required flow; an imposed orifice's capacity is the
  // selection's, worked out from the inputs as they stand.
  if (a.entrees_section.isEmpty() || orifice_impose(a)) return std::nullopt;
  // Otherwise refused with follow-up 962, whether the inputs changed or the area was cleared.
  if (section_tenue(a)) return std::nullopt;
  return message_section(a, 962);
}

// Caption code of each row. Disque, like any value not listed, falls through to 30.
int legende_rang(Rang rang) {
  switch (rang) {
    case Rang::NomGaz:
    case Rang::NomLiquide:
      return 17;
    case Rang::Cpcv:
      return 19;
    case Rang::MasseMol:
      return 20;
    case Rang::Densite:
      return 21;
    case Rang::Temperature:
      return 22;
    case Rang::TemperatureConception:
      return 23;
    case Rang::Debit:
      return 24;
    case Rang::Tarage:
      return 25;
    case Rang::Surpression:
      return 26;
    case Rang::Contrepression:
      return 27;
    case Rang::Soufflet:
      return 28;
    case Rang::FacteurZ:
      return 29;
    case Rang::Viscosite:
      return 108;
    case Rang::Disque:
      break;
  }
  return 30;
}

// Only a text that nombre_boite finds unreadable is refused here. The message names the row's
// caption and quotes the typed text.
std::optional<Verdict> refus_nombre(Rang rang, const QString& texte) {
  if (!nombre_boite(texte).illisible()) return std::nullopt;
  Verdict v;
  const int legende = legende_rang(rang);
  v.messages.append({controle::message(legende, message_boite(chaine(legende), texte))});
  // Nothing typed is lost: the box keeps its text, the focus goes back to it.
  v.refuser(rang, false);
  return v;
}

// Only ever sets the modification flag; a verdict without `modifie` leaves it as it was.
void reporter(const Verdict& v, EtatProgramme& e) {
  if (v.modifie) e.indicateur_modif = 1;
}

// Each rule set is built once, on first use, and the references stay valid for the life of the
// program. Any fluid not listed gets the liquid rules.
const ReglesEntree& regles_entree(FluideSaisie fluide) {
  static const ReglesEntree gaz = regles_gaz();
  static const ReglesEntree vapeur = regles_vapeur();
  static const ReglesEntree liquide = regles_liquide();
  switch (fluide) {
    case FluideSaisie::Gaz:
      return gaz;
    case FluideSaisie::Vapeur:
      return vapeur;
    case FluideSaisie::Liquide:
      break;
  }
  return liquide;
}

// An imposed orifice has no flow row.
QList<Rang> rangs_entree(FluideSaisie fluide, bool orifice_impose) {
  QList<Rang> r = regles_entree(fluide).rangs;
  if (orifice_impose) r.removeAll(Rang::Debit);
  return r;
}

// Values of 0.1 and above are kept exactly as converted.
double tarage_saisi(const ReglesEntree& r, int index, double x) {
  if (r.tarage_arrondi) return tarage_bar_g(index, x);
  const double v = unite(unites_pression(), index).convertir(x);
  return v < 0.1 ? RoundNumber(v, 2) : v;
}

// Never with the ISO code ("4"), at 1 bar or above, or at exactly 0. Between 0 and 1 always; a
// negative value (-0.2) only when `notice_tarage_negatif` is set, as in the gas rules.
bool notice_tarage_sous_un_bar(const ReglesEntree& r, const QString& code, double p) {
  if (code == QLatin1String("4")) return false;
  if (p >= 1 || p == 0) return false;
  return p > 0 || r.notice_tarage_negatif;
}

// Example: ISO with 0.5 gives true. ISO with 0 or a negative value gives true only when
// `iso_tarage_positif` is unset, so the steam rules give false at 0.
bool surpression_iso_fixe(const ReglesEntree& r, const QString& code, double valtarage) {
  if (code != QLatin1String("4") || valtarage >= 1) return false;
  return valtarage > 0 || !r.iso_tarage_positif;
}

QString surpression_proposee(const ReglesEntree& r, const QString& code, double valtarage) {
  return surpression_iso_fixe(r, code, valtarage) ? QStringLiteral("0.1") : QStringLiteral("10");
}

// A refusal's codes differ by mode and, in the code-driven mode, by whether the code is ISO. `kp`
// may be null, in which case the factor found is dropped.
std::optional<MessageSaisie> refus_surpression(const ReglesEntree& r, const QString& code,
                                               float valsurpression, double valtarage,
                                               float* kp) {
  switch (r.surpressions) {
    case ReglesEntree::Surpressions::SelonCode:
      if (surpression_admise(code, valsurpression, valtarage)) return std::nullopt;
      if (code == QLatin1String("4")) return MessageSaisie{MessageRefus::codes(533, 545, 13)};
      return MessageSaisie{MessageRefus::codes(617, 616, 13)};
    case ReglesEntree::Surpressions::TroisDixSeizeVingtEtUn: {
      const float s = valsurpression;
      if (s == 3.0f || s == 10.0f || s == 16.0f || s == 21.0f) return std::nullopt;
      return MessageSaisie{MessageRefus::codes(617, 616, 13)};
    }
    // Any mode not listed falls through to the Kp path.
    case ReglesEntree::Surpressions::FacteurKp:
      break;
  }
  const std::optional<float> k = kp_surpression(valsurpression);
  if (!k) return MessageSaisie{MessageRefus::codes(617, 470, 14)};
  if (kp) *kp = *k;
  return std::nullopt;
}

double contrepression_saisie(const ReglesEntree& r, int index, double x) {
  if (r.contrepression_tronquee) return contrepression_bar_g(index, x, r.contrepression_liste_gaz);
  return unite(unites_contrepression(), index).convertir(x);
}

// The steam and liquid helpers take the value first; the general one takes the unit index first.
double temperature_saisie(const ReglesEntree& r, int index, double t) {
  if (r.fluide == FluideSaisie::Vapeur) return temperature_vapeur_celsius(t, index);
  if (r.fluide == FluideSaisie::Liquide) return temperature_liquide_celsius(t, index);
  return temperature_celsius(index, t);
}

// Both bounds are inclusive; the lower bound, -267.77 °C, is the same for every fluid.
bool temperature_relief_admise(const ReglesEntree& r, double t) {
  return t >= -267.77 && t <= r.temperature_max;
}

bool soufflet_rend_variable(const ReglesEntree& r, const QString& naturecpression,
                            const QString& soufflet) {
  const Qt::CaseSensitivity casse = r.constante_casse_exacte ? Qt::CaseSensitive
                                                             : Qt::CaseInsensitive;
  return naturecpression.compare(QLatin1String("Constante"), casse) == 0 && oui(soufflet);
}

// Empty text or 0 means no disc with factor 1. Above 1 is refused. A typed 0.9 gives the factor
// 0.9.
ResultatDisque disque_saisi(const QString& texte, double valeur) {
  if (texte.isEmpty() || valeur == 0) return {ResultatDisque::Issue::SansDisque, 1};
  if (valeur > 1) return {ResultatDisque::Issue::Refuse, 0};
  return {ResultatDisque::Issue::Facteur, f(valeur)};
}

// ---------------------------------------------------------------------------------------
// The model

SaisieEntree::SaisieEntree(FluideSaisie fluide, ArticleCourant& article, QObject* parent)
    : QObject(parent), regles_(regles_entree(fluide)), a_(article) {}

bool SaisieEntree::orifice_impose() const {
  return a_.choixcalcul == QLatin1String("Orifice impose");
}

// "4" is the code choisir_code gives to ISO 4126-1.
bool SaisieEntree::code_iso() const { return a_.api_520 == QLatin1String("4"); }

QList<Rang> SaisieEntree::rangs() const { return rangs_entree(regles_.fluide, orifice_impose()); }

// A row with no entry in the rules runs no check and leaves the focus alone.
ClicRang SaisieEntree::clic(Rang rang) const {
  for (const ClicRang& c : regles_.clics) {
    if (c.rang == rang) return c;
  }
  return {rang, 0, true, FocusClic::Laisse};
}

// Runs the first `controles` checks of the chain, capped at its length. A skipped check (flow with
// an imposed orifice, saturation when the steam is not saturated) still uses up a place. A failure
// stops the click unless it is the last check and `dernier_arrete` is false. Example, gas
// Temperature (2, false): a failed Cpcv stops with `passe` false; a failed MasseMolaire lets
// `passe` stay true.
IssueClic SaisieEntree::cliquer(Rang rang, const std::function<bool(Controle)>& controler) const {
  const ClicRang c = clic(rang);
  IssueClic issue;
  const int n = std::min<int>(c.controles, static_cast<int>(regles_.chaine_clic.size()));
  for (int i = 0; i < n; ++i) {
    const Controle k = regles_.chaine_clic[i];
    if (k == Controle::Debit && orifice_impose()) continue;
    if (k == Controle::Saturation && a_.naturefluide != vapeur_saturee) continue;
    const bool arrete = i + 1 < n || c.dernier_arrete;
    if (!controler(k) && arrete) {
      issue.passe = false;
      break;
    }
  }
  // Apres sets the focus only when every check passed; AvantEtFin sets it in every case. The other
  // kinds leave `issue.focus` as IssueClic starts it.
  if ((c.focus == FocusClic::Apres && issue.passe) || c.focus == FocusClic::AvantEtFin) {
    issue.focus = rang;
  }
  return issue;
}

// Maps the window's index to standard, code and panel. Indices 0 and 1 are both "API 520", with
// codes "2" and "1". Example: n = 3 writes "ISO 4126-1" and "4", clears the edition and returns
// 171. Out of range, nothing is written and 0 is returned.
int SaisieEntree::choisir_code(int n) {
  static const char* const normes[] = {"API 520", "API 520", "ASME VIII div.1", "ISO 4126-1"};
  static const char* const codes[] = {"2", "1", "3", "4"};
  static const int panneaux[] = {53, 8, 162, 171};
  if (n < 0 || n > 3) return 0;
  a_.choixnorme = QLatin1String(normes[n]);
  a_.api_520 = QLatin1String(codes[n]);
  if (n >= 2) a_.api_526.clear();
  return panneaux[n];
}

// Out of range, the edition is left unchanged and 0 is returned.
int SaisieEntree::choisir_edition(int n) {
  static const char* const editions[] = {"84", "95", "2002"};
  static const int panneaux[] = {51, 52, 139};
  if (n < 0 || n > 2) return 0;
  a_.api_526 = QLatin1String(editions[n]);
  return panneaux[n];
}

// Must run before any reading that depends on `fluide` or `naturefluide`. The steam name " " is
// listed as empty by `entrees` because it is trimmed.
void SaisieEntree::regler_ecoulement(const QString& unite_liste) {
  switch (regles_.fluide) {
    case FluideSaisie::Gaz:
      a_.fluide = QStringLiteral("Gaz");
      a_.naturefluide = QStringLiteral("Gaz");
      // "Nm3/H" on load; read again later, the unit stays the one the flow list shows.
      choisir_unite(Rang::Debit, unite_liste);
      break;
    case FluideSaisie::Vapeur:
      a_.fluide = QStringLiteral("Vapeur");
      a_.naturefluide = vapeur_saturee;
      a_.unitedebit = QStringLiteral("Kg/H");
      a_.indicateur_unitdebit = 0;
      a_.nomgaz = QStringLiteral(" ");
      break;
    case FluideSaisie::Liquide:
      a_.fluide = QStringLiteral("Liquide");
      a_.naturefluide = QStringLiteral("Liquide");
      a_.unitedebit = QStringLiteral("Litre/H");
      a_.unite_viscosite = QStringLiteral("Centipoises");
      a_.indicateur_unitdebit = 0;
      break;
  }
}

// "autre" means a coefficient typed by hand, so nothing is read. A liquid under ISO goes through
// its own coefficient check.
std::optional<ControleTable> SaisieEntree::lire_kd_ecoulement() {
  if (a_.api_526 == QLatin1String("autre")) return std::nullopt;
  switch (regles_.fluide) {
    case FluideSaisie::Gaz:
      return lecture_kd(a_, a_.naturefluide);
    case FluideSaisie::Vapeur:
      return lecture_kd(a_, QStringLiteral("Vapeur"));
    case FluideSaisie::Liquide:
      break;
  }
  return code_iso() ? controle_coefficient_iso(a_) : lecture_kd(a_, QStringLiteral("Liquide"));
}

// Going back to saturated resets `k1` to 1; superheated leaves it as it was.
void SaisieEntree::choisir_vapeur(bool surchauffee) {
  if (!surchauffee) a_.k1 = 1;
  a_.naturefluide = surchauffee ? vapeur_surchauffee : vapeur_saturee;
}

void SaisieEntree::nommer(const QString& nom) { a_.nomgaz = nom; }

// Only ever sets "Oui"; the flag is cleared by quitter_liquide_usuel.
void SaisieEntree::choisir_liquide_usuel(const QString& nom) {
  nommer(nom);
  if (nom_eau_surchauffee(nom)) a_.eau_surchauffee = QStringLiteral("Oui");
}

void SaisieEntree::quitter_liquide_usuel() { a_.eau_surchauffee.clear(); }

// Rows without a unit are ignored.
void SaisieEntree::choisir_unite(Rang rang, const QString& u) {
  switch (rang) {
    case Rang::Tarage:
      a_.unitetarage = u;
      break;
    case Rang::Temperature:
      a_.unitetemp = u;
      break;
    case Rang::TemperatureConception:
      a_.unitetempmeca = u;
      break;
    case Rang::Debit:
      a_.unitedebit = u;
      break;
    case Rang::Contrepression:
      a_.unite_cpression = u;
      break;
    case Rang::Viscosite:
      a_.unite_viscosite = u;
      break;
    default:
      break;
  }
}

// After this, section_tenue is false unless the orifice is imposed.
void SaisieEntree::effacer_section() {
  a_.section_calculee = 0.0;
  a_.section_calculee_sq = 0;
}

bool SaisieEntree::section_tenue() const { return orifex::section_tenue(a_); }

// The fluid comes from the rules and never from the caller. An imposed orifice keeps whatever flow
// `saisie` already held.
FinSaisie SaisieEntree::terminer(SaisieFinale saisie, const DebitSaisi& debit, EtatProgramme& e) {
  saisie.fluide = regles_.fluide;
  if (!orifice_impose()) saisie.debit = debit;
  // A set pressure typed since it was last confirmed holds the number as typed, not converted
  // from its unit nor checked: never sized from (the chain may be left without Enter, and a
  // list below picked). Confirmed, the value held is the text's in its unit.
  if (!nombre_boite(a_.tarage).illisible() &&
      f(tarage_saisi(regles_, saisie.unite_tarage, valeur(a_.tarage))) != a_.valtarage) {
    FinSaisie r;
    r.calcul.refuser(controle::message(legende_rang(Rang::Tarage), chaine(565), 14));
    return r;
  }
  const FinSaisie r = fin_saisie(a_, e, saisie);
  // The area belongs to the inputs it was sized from: noted, so that any later change of one
  // of them is seen, whatever road made it.
  if (r.ok()) noter_entrees_section(a_);
  return r;
}

// Reopening any row drops the area, so selection and saving are refused until `terminer` succeeds
// again.
ClicRang SaisieEntree::rouvrir(Rang rang) {
  effacer_section();
  return clic(rang);
}

// Writes the density into the item as well as returning it.
float SaisieEntree::calculer_densite_gaz() {
  a_.densitegaz = f(densite_gaz(a_.massemol));
  return a_.densitegaz;
}

void SaisieEntree::calculer_coefficient_c() { calcul_coefficient_c(a_); }

// `valtarage` holds the typed number in the typed unit until confirmer_tarage or convertir_tarage
// converts it.
void SaisieEntree::saisir_tarage(const QString& texte, const QString& unite_texte) {
  a_.tarage = texte;
  a_.unitetarage = unite_texte;
  a_.valtarage = f(valeur(texte));
}

// Gas keeps `valtemp` as it was and only recomputes C. Steam holds the typed number, through
// RoundNumber(…, 3), unconverted. Liquid stores only text and unit.
void SaisieEntree::saisir_temperature(const QString& texte, const QString& unite_texte) {
  a_.temp = texte;
  a_.unitetemp = unite_texte;
  switch (regles_.fluide) {
    case FluideSaisie::Gaz:
      // The coefficient C follows every change of the temperature.
      calcul_coefficient_c(a_);
      break;
    case FluideSaisie::Vapeur:
      a_.valtemp = f(RoundNumber(valeur(texte), 3));
      break;
    case FluideSaisie::Liquide:
      break;
  }
}

void SaisieEntree::saisir_temperature_conception(const QString& texte,
                                                 const QString& unite_texte) {
  a_.valtempmeca = f(valeur(texte));
  a_.tempmeca = texte;
  a_.unitetempmeca = unite_texte;
}

// Gas keeps only the text and liquid only the value; steam updates only the unit, and its text and
// value come from convertir_debit.
void SaisieEntree::saisir_debit(const QString& texte, const QString& unite_texte) {
  a_.unitedebit = unite_texte;
  switch (regles_.fluide) {
    case FluideSaisie::Gaz:
      a_.debit = texte;
      break;
    case FluideSaisie::Liquide:
      a_.valdebit = f(valeur(texte));
      break;
    case FluideSaisie::Vapeur:
      break;
  }
}

void SaisieEntree::saisir_surpression(const QString& texte) {
  a_.valsurpression = f(valeur(texte));
}

// The bellows text " " is listed as empty by `entrees`, so the bellows is missing until it is
// chosen again.
void SaisieEntree::saisir_contrepression(const QString& texte) {
  // A new back pressure asks again for the bellows.
  a_.valcpression = f(valeur(texte));
  a_.cpression = texte;
  a_.soufflet = QStringLiteral(" ");
  emit liste_soufflet_active(true);
  proposer(Rang::Soufflet, QString());
}

void SaisieEntree::saisir_soufflet(const QString& choix) { a_.soufflet = choix; }

void SaisieEntree::saisir_facteur_z(const QString& texte) {
  a_.facteur_z = f(valeur(texte));
}

void SaisieEntree::saisir_disque(const QString& texte) {
  a_.valdiscrupt = f(valeur(texte));
}

void SaisieEntree::saisir_densite(const QString& texte) {
  a_.densitegaz = f(valeur(texte));
}

void SaisieEntree::saisir_viscosite(const QString& texte) {
  a_.viscosite = f(valeur(texte));
}

void SaisieEntree::saisir_cpcv(const QString& texte) { a_.cp_cv = f(valeur(texte)); }

void SaisieEntree::saisir_masse_molaire(const QString& texte) {
  a_.massemol = f(valeur(texte));
}

// The absolute temperature is kept in step with every held value.
void SaisieEntree::tenir_temperature(float valtemp) {
  a_.valtemp = valtemp;
  a_.valtempk = f(temperature_kelvin(valtemp));
}

void SaisieEntree::oublier_contrepression() { a_.valcpression = 0; }

// The unit is written before the conversion on both paths.
void SaisieEntree::convertir_temperature(const QString& texte, int index,
                                         const QString& unite_texte) {
  a_.unitetemp = unite_texte;
  if (regles_.fluide == FluideSaisie::Liquide) {
    // The liquid's conversion also writes its absolute temperature, its own way.
    conversion_temperature_liquide(a_, valeur(texte), index);
    return;
  }
  // Kelvin is derived from the converted °C, not from the typed value.
  a_.valtemp = f(temperature_saisie(regles_, index, valeur(texte)));
  a_.valtempk = f(temperature_kelvin(a_.valtemp));
}

// The design temperature uses the general conversion for every fluid, unlike the relief
// temperature.
void SaisieEntree::convertir_temperature_conception(const QString& texte, int index,
                                                    const QString& unite_texte) {
  a_.unitetempmeca = unite_texte;
  a_.valtempmeca = f(temperature_celsius(index, valeur(texte)));
}

void SaisieEntree::convertir_contrepression(const QString& texte, int index,
                                            const QString& unite_texte) {
  a_.valcpression = f(contrepression_saisie(regles_, index, valeur(texte)));
  a_.unite_cpression = unite_texte;
  a_.cpression = texte;
}

// Gas marks a volume flow with 1 and leaves the unit as chosen; steam is held in kg/h with marker
// 0 and writes the unit.
void SaisieEntree::convertir_debit(const QString& texte, int index, const QString& unite_texte) {
  switch (regles_.fluide) {
    case FluideSaisie::Gaz: {
      const DebitGaz d = debit_gaz(index, valeur(texte), a_.massemol);
      a_.valdebit = f(d.valeur);
      a_.indicateur_unitdebit = d.volume ? 1 : 0;
      a_.debit = texte;
      break;
    }
    case FluideSaisie::Vapeur:
      a_.valdebit = f(debit_vapeur_kg_h(valeur(texte), index));
      a_.indicateur_unitdebit = 0;
      a_.debit = texte;
      a_.unitedebit = unite_texte;
      break;
    case FluideSaisie::Liquide:
      conversion_debit_liquide(a_, texte, index);
      break;
  }
}

// An empty box, or 0 when the rules count it as missing, is reported and returns the focus without
// a refusal; anything else is converted and range-checked.
Verdict SaisieEntree::confirmer_tarage(const QString& texte, int index) {
  if (auto r = refus_nombre(Rang::Tarage, texte)) return *r;
  const bool manquant =
      texte.isEmpty() || (regles_.tarage_zero_manquant && valeur(texte) == 0);
  if (manquant) {
    // Nothing to convert yet: the box keeps the focus, nothing is refused.
    Verdict v;
    v.signaler(211, 210, 14);
    v.modifie = true;
    v.retour = Rang::Tarage;
    return v;
  }
  return convertir_tarage(texte, index);
}

// Checks only presence; the modal flag comes from the rules.
Verdict SaisieEntree::exiger_tarage(const QString& texte) {
  if (auto r = refus_nombre(Rang::Tarage, texte)) return *r;
  Verdict v;
  if (texte.isEmpty()) {
    v.signaler(211, 210, 14, regles_.tarage_exige_modal);
    v.refuser(Rang::Tarage);
  }
  return v;
}

// Replaces the as-typed value with the converted one; an out-of-range value keeps it but refuses
// the row.
Verdict SaisieEntree::convertir_tarage(const QString& texte, int index) {
  if (auto r = refus_nombre(Rang::Tarage, texte)) return *r;
  Verdict v;
  a_.valtarage = f(tarage_saisi(regles_, index, valeur(texte)));
  if (const auto m = controle_plage_tarage(a_.valtarage)) {
    v.signaler(m->titre, m->texte, 13);
    v.refuser(Rang::Tarage);
  }
  return v;
}

// Never refuses. Example: leaving at 0.5 bar shows the notice; leaving again at 0.5 does not; at 2
// there is no notice and the memory keeps 0.5; at 0.6 the notice comes back.
Verdict SaisieEntree::quitter_tarage(const QString& texte, int index) {
  Verdict v;
  if (texte.isEmpty() || nombre_boite(texte).illisible()) return v;
  // Steam compares the set pressure as converted, before any rounding.
  const double x = valeur(texte);
  const double p = regles_.tarage_arrondi ? tarage_bar_g(index, x)
                                          : unite(unites_pression(), index).convertir(x);
  if (!notice_tarage_sous_un_bar(regles_, a_.api_520, p)) return v;
  // Once per value: the notice refuses nothing, and leaving the box again with the same set
  // pressure must not bring it back.
  if (notice_tarage_ && *notice_tarage_ == p) return v;
  notice_tarage_ = p;
  v.signaler(662, 557, 14);
  v.retour = Rang::Tarage;
  return v;
}

// Returns nullopt when there is nothing to do, and an empty verdict once the ISO overpressure is
// decided. Outside the ISO departure rule a value of 0 gives nothing; any other value goes to
// quitter_tarage.
std::optional<Verdict> SaisieEntree::depart_tarage(const QString& texte, int index) {
  if (texte.isEmpty() || nombre_boite(texte).illisible()) return std::nullopt;
  const double p = tarage_bar_g(index, valeur(texte));
  if (!(regles_.iso_surpression_au_depart && code_iso())) {
    if (p == 0) return std::nullopt;
    return quitter_tarage(texte, index);
  }
  // The decision uses tarage_bar_g's value, not the held `valtarage`.
  const bool fixe = p < 1;
  emit surpression_fixe(fixe);
  if (fixe) {
    // The overpressure box says so when it gets the focus.
    saisir_surpression(QStringLiteral("0.1"));
  } else {
    emit liste_surpression_iso();
  }
  return Verdict{};
}

// The focus goes to the back pressure: the overpressure box has nothing to take.
Verdict SaisieEntree::surpression_iso_basse() {
  Verdict v;
  emit surpression_fixe(true);
  proposer(Rang::Surpression, QStringLiteral("0.1"));
  a_.valsurpression = 0.1f;
  v.signaler(533, 545, 14);
  v.retour = Rang::Contrepression;
  return v;
}

bool SaisieEntree::surpression_iso() const {
  return surpression_iso_fixe(regles_, a_.api_520, a_.valtarage);
}

// With ISO below 1 bar and no announcement, only the fixed state is signalled and `valsurpression`
// is left as it was. Otherwise 10 % is proposed and held.
Verdict SaisieEntree::proposer_surpression() {
  if (surpression_iso_fixe(regles_, a_.api_520, a_.valtarage)) {
    if (regles_.iso_annonce_au_tarage) return surpression_iso_basse();
    emit surpression_fixe(true);
    return {};
  }
  emit surpression_fixe(false);
  proposer(Rang::Surpression, QStringLiteral("10"));
  a_.valsurpression = 10;
  return {};
}

// Saturation is the larger of the held and the read value, with 0 when nothing was read. Example:
// saturation 180, valtemp 185 switches to superheated with message 635/634 and returns true;
// 180.0000005 stays saturated. Only saturated steam can switch.
bool SaisieEntree::surchauffer(std::optional<double> saturation_lue, Verdict& v) {
  const double saturation = std::max<double>(a_.temp_saturation, saturation_lue.value_or(0));
  if (a_.naturefluide != vapeur_saturee || a_.valtemp <= saturation + 1e-6) return false;
  a_.naturefluide = vapeur_surchauffee;
  v.signaler(635, 634, 14);
  v.modifie = true;
  return true;
}

Verdict SaisieEntree::confirmer_temperature(const QString& texte) {
  if (auto r = refus_nombre(Rang::Temperature, texte)) return *r;
  Verdict v;
  // An empty box is missing; a typed 0 °C (32 °F, 273.15 K) is a temperature like any other.
  if (vide(texte)) {
    v.signaler(207, 206, 14);
  } else if (!temperature_relief_admise(regles_, a_.valtemp)) {
    v.signaler(601, 600, 13);
  } else {
    return v;
  }
  v.refuser(Rang::Temperature);
  return v;
}

// Copies only into an empty design box or one still holding the last copy. Example: 120 copied,
// relief changed to 130, box still "120", so it is copied again; a typed 150 stays.
bool SaisieEntree::copier_temperature(const QString& texte, const QString& tempmeca) {
  // Going back over a filled form must not overwrite what the user typed: the rating of the
  // valve is checked at the design temperature.
  if (!vide(tempmeca) && tempmeca != tempmeca_proposee_) return false;
  a_.tempmeca = texte;
  a_.valtempmeca = f(valeur(texte));
  tempmeca_proposee_ = texte;
  proposer(Rang::TemperatureConception, texte);
  return true;
}

Verdict SaisieEntree::confirmer_temperature_conception(const QString& texte) {
  if (auto r = refus_nombre(Rang::TemperatureConception, texte)) return *r;
  Verdict v;
  if (vide(texte)) {
    v.signaler(209, 208, 14);
  } else if (!temperature_admise(a_.valtempmeca)) {
    v.signaler(605, 604, 13);
  } else {
    return v;
  }
  v.refuser(Rang::TemperatureConception);
  return v;
}

// Only gas and an empty steam box are refused. Steam at or below 0 and liquid show the message
// with `modifie` set; liquid also returns the focus.
Verdict SaisieEntree::confirmer_debit(const QString& texte) {
  if (auto r = refus_nombre(Rang::Debit, texte)) return *r;
  Verdict v;
  switch (regles_.fluide) {
    case FluideSaisie::Gaz:
      // The flow as converted: a flow of 0 in any unit is missing.
      if (texte.isEmpty() || a_.valdebit == 0) {
        v.signaler(201, 200, 14);
        v.refuser(Rang::Debit);
      }
      break;
    case FluideSaisie::Vapeur:
      if (texte.isEmpty()) {
        v.signaler(201, 200, 14);
        v.refuser(Rang::Debit);
      } else if (valeur(texte) <= 0) {
        // Shown, and the chain goes on: the area formula refuses a flow of 0.
        v.signaler(201, 200, 14);
        v.modifie = true;
      }
      break;
    case FluideSaisie::Liquide:
      if (texte.isEmpty() || valeur(texte) <= 0) {
        v.signaler(201, 200, 14);
        v.modifie = true;
        v.retour = Rang::Debit;
      }
      break;
  }
  return v;
}

// Liquid checks presence only; any other fluid runs the full confirmation.
Verdict SaisieEntree::controler_debit_present(const QString& texte) {
  if (auto r = refus_nombre(Rang::Debit, texte)) return *r;
  if (regles_.fluide != FluideSaisie::Liquide) return confirmer_debit(texte);
  Verdict v;
  if (texte.isEmpty()) {
    v.signaler(201, 200, 14);
    v.refuser(Rang::Debit);
  }
  return v;
}

Verdict SaisieEntree::confirmer_surpression(const QString& texte) {
  if (auto r = refus_nombre(Rang::Surpression, texte)) return *r;
  // An ISO set pressure below 1 bar fixes 0.1 whatever was typed.
  if (surpression_iso_fixe(regles_, a_.api_520, a_.valtarage)) return surpression_iso_basse();
  Verdict v;
  // An empty box takes 10 before the checks below.
  if (vide(texte)) {
    proposer(Rang::Surpression, QStringLiteral("10"));
    a_.valsurpression = 10;
  }
  if (code_iso() && a_.valsurpression != 10.0f) {
    // ISO 4126-1 takes 10 % from 1 bar g.
    v.signaler(533, 545, 14);
    proposer(Rang::Surpression, QStringLiteral("10"));
    a_.valsurpression = 10;
  }
  // The check's messages follow any ISO notice above.
  const Verdict c = controler_surpression();
  v.messages += c.messages;
  if (!c.ok) v.refuser(Rang::Surpression);
  return v;
}

// Works on a copy of `kp`, so a refusal leaves the item's factor unchanged; it is stored only in
// the Kp mode.
Verdict SaisieEntree::controler_surpression() {
  Verdict v;
  float kp = a_.kp;
  if (const auto m = refus_surpression(regles_, a_.api_520, a_.valsurpression, a_.valtarage, &kp)) {
    v.messages.append(*m);
    v.refuser(Rang::Surpression);
    return v;
  }
  if (regles_.surpressions == ReglesEntree::Surpressions::FacteurKp) a_.kp = kp;
  return v;
}

Verdict SaisieEntree::confirmer_contrepression(const QString& texte, int index,
                                               const QString& unite_texte, bool clic_saisie) {
  if (auto r = refus_nombre(Rang::Contrepression, texte)) return *r;
  Verdict v;
  // The conversion is written before the test, so a refused value stays held.
  convertir_contrepression(texte, index, unite_texte);
  // Compared in the held units after conversion; equal to the set pressure passes.
  if (a_.valcpression > a_.valtarage) {
    v.signaler(603, 602, 13, regles_.contrepression_refus_modal);
    v.refuser(Rang::Contrepression, regles_.contrepression_refus_modifie);
    return v;
  }
  const bool force = a_.naturecpression == QLatin1String("variable") && oui(a_.soufflet);
  // The list is disabled only when the rules block it and the back pressure is variable with a
  // bellows.
  emit liste_soufflet_active(!(regles_.soufflet_force_bloque && force));
  // A nonzero back pressure keeps its value; "0.0" converts to 0 and takes the atmosphere branch
  // below.
  if (!texte.isEmpty() && texte != QLatin1String("0") && a_.valcpression != 0) {
    // A liquid's back pressure reached by a click keeps the nature it was given.
    if (!(regles_.fluide == FluideSaisie::Liquide && clic_saisie)) {
      emit nature_contrepression_demandee();
    }
    return v;
  }
  // No back pressure: the valve discharges to the atmosphere.
  if (regles_.atm_nature) {
    proposer(Rang::Contrepression, QStringLiteral("0"));
    // The gas window's box runs its typing action when its text changes: the bellows is
    // asked again.
    if (texte != QLatin1String("0")) saisir_contrepression(QStringLiteral("0"));
    a_.naturecpression = QStringLiteral("ATM");
  } else {
    proposer(Rang::Contrepression, QStringLiteral("0"));
  }
  // Zero back pressure: the text, value and correction are put back to their neutral values
  // whatever was typed.
  a_.cpression = QStringLiteral("0");
  a_.valcpression = 0;
  a_.correction_cpression = 1;
  return v;
}

Verdict SaisieEntree::confirmer_soufflet(const QString& texte) {
  Verdict v;
  // Uses `isEmpty`, so " " written by saisir_contrepression passes here when given as text.
  if (regles_.soufflet_obligatoire && texte.isEmpty()) {
    v.signaler(215, 214, regles_.son_soufflet_vide);
    v.refuser(Rang::Soufflet, regles_.soufflet_vide_modifie);
    return v;
  }
  // Reads the held bellows choice, not `texte`. Example: nature "Constante" with bellows yes gives
  // message 652/651.
  if (soufflet_rend_variable(regles_, a_.naturecpression, a_.soufflet)) {
    // A bellows cancels a constant back pressure's effect on the spring: it is handled as
    // variable.
    v.signaler(652, 651, 14);
    emit contrepression_rendue_variable();
  }
  return v;
}

Verdict SaisieEntree::confirmer_facteur_z(const QString& texte) {
  if (auto r = refus_nombre(Rang::FacteurZ, texte)) return *r;
  Verdict v;
  // Empty or a held 0 is accepted as 1 without a range check.
  if (texte.isEmpty() || a_.facteur_z == 0) {
    proposer(Rang::FacteurZ, QStringLiteral("1"));
    a_.facteur_z = 1;
    return v;
  }
  return controler_facteur_z(texte);
}

Verdict SaisieEntree::controler_facteur_z(const QString& texte) {
  if (auto r = refus_nombre(Rang::FacteurZ, texte)) return *r;
  Verdict v;
  if (texte.isEmpty()) {
    v.signaler(217, 216, 14, false);
    v.refuser(Rang::FacteurZ);
    return v;
  }
  // Reads the held factor; with it at 0, any sizing that checks Z refuses it until it is retyped.
  if (!z_admis(a_.facteur_z)) {
    // No area is ever computed with a Z out of range.
    a_.facteur_z = 0;
    v.bip = true;
    v.refuser(Rang::FacteurZ, false);
  }
  return v;
}

Verdict SaisieEntree::confirmer_disque(const QString& texte) {
  if (auto r = refus_nombre(Rang::Disque, texte)) return *r;
  Verdict v;
  // Judges the held value written by saisir_disque, with the text telling empty from 0.
  const ResultatDisque d = disque_saisi(texte, a_.valdiscrupt);
  switch (d.issue) {
    case ResultatDisque::Issue::SansDisque:
      // Without a disc the factor is 1, as the sheets print it.
      proposer(Rang::Disque, QStringLiteral("1"));
      break;
    case ResultatDisque::Issue::Facteur:
      break;
    case ResultatDisque::Issue::Refuse:
      if (regles_.disque_refus_message) {
        // A factor above 1 would enlarge the valve's capacity: refused, the text stays.
        v.messages.append({controle::message(
            30,
            texte_local(QStringLiteral("Le coefficient disque de rupture est compris entre 0 "
                                       "et 1 (0 : pas de disque de rupture)."),
                        QStringLiteral("The rupture disc factor lies between 0 and 1 (0: no "
                                       "rupture disc).")))});
        v.refuser(Rang::Disque, false);
      } else {
        // The box emptied, and nothing else.
        proposer(Rang::Disque, QString());
        a_.valdiscrupt = 0;
        v.retour = Rang::Disque;
      }
      return v;
  }
  // Reached only for SansDisque and Facteur; a refusal returned above.
  a_.valdiscrupt = d.kc;
  return v;
}

Verdict SaisieEntree::confirmer_cpcv(const QString& texte) {
  if (auto r = refus_nombre(Rang::Cpcv, texte)) return *r;
  Verdict v;
  // Reported with the focus back, but not refused.
  if (texte.isEmpty()) {
    v.signaler(203, 202, 14, false);
    v.modifie = true;
    v.retour = Rang::Cpcv;
  }
  return v;
}

Verdict SaisieEntree::controler_cpcv(const QString& texte) {
  if (auto r = refus_nombre(Rang::Cpcv, texte)) return *r;
  Verdict v;
  if (texte.isEmpty()) {
    v.signaler(203, 202, 14, false);
    v.refuser(Rang::Cpcv, false);
    return v;
  }
  // Three outcomes: passed, refused and zeroed, or refused with the held value kept.
  const ResultatCpcv r = validation_cpcv(texte);
  if (r == ResultatCpcv::Passe) return v;
  // A beep only; a value out of range is put to 0, a text not written as a number stays.
  if (r == ResultatCpcv::RefuseMisAZero) a_.cp_cv = 0;
  v.bip = true;
  v.refuser(Rang::Cpcv, false);
  return v;
}

Verdict SaisieEntree::confirmer_masse_molaire(const QString& texte) {
  if (auto r = refus_nombre(Rang::MasseMol, texte)) return *r;
  Verdict v;
  // Reads the held mass, so a typed "0" counts as missing.
  if (texte.isEmpty() || a_.massemol == 0) {
    v.signaler(205, 204, 14, false);
    v.modifie = true;
    v.retour = Rang::MasseMol;
  }
  return v;
}

Verdict SaisieEntree::controler_masse_molaire(const QString& texte) {
  if (auto r = refus_nombre(Rang::MasseMol, texte)) return *r;
  Verdict v;
  // A mass of 0 is as missing as an empty box: the formulas divide by it.
  if (texte.isEmpty() || valeur(texte) == 0) {
    v.signaler(205, 204, 14);
    v.refuser(Rang::MasseMol);
  }
  return v;
}

Verdict SaisieEntree::confirmer_densite(const QString& texte) {
  if (auto r = refus_nombre(Rang::Densite, texte)) return *r;
  Verdict v;
  // The held density, typed or computed from the molar mass, must not be 0.
  if (texte.isEmpty() || a_.densitegaz == 0) {
    v.signaler(231, 230, 14);
    v.refuser(Rang::Densite);
  }
  return v;
}

Verdict SaisieEntree::confirmer_viscosite(const QString& texte) {
  if (auto r = refus_nombre(Rang::Viscosite, texte)) return *r;
  // Viscosity is never refused: empty or 0 becomes an explicit 0.
  if (texte.isEmpty() || a_.viscosite == 0) {
    proposer(Rang::Viscosite, QStringLiteral("0"));
    a_.viscosite = 0;
  }
  return {};
}

}  // namespace orifex
