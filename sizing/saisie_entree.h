#pragma once
// The entry model behind the gas, steam and liquid windows: the rows of each fluid in their
// order, what confirming each row checks (with the message codes it shows), which checks of
// the rows above a click into a row runs, and where it then puts the focus, how a typed value
// becomes the number the sizing holds, and what the model proposes in a box (10 % of
// overpressure, 0.1 bar under ISO 4126-1 below 1 bar g, the design temperature copied from
// the relieving one until the user types one, "0" for no rupture disc, Z = 1). Where the three windows differ, the
// difference is a field of ReglesEntree, so that one code path serves the three fluids.
//
// The model writes the item it is given through named setters and answers each confirmation
// with a Verdict (passed or refused, the messages in order, whether the item counts as
// modified, the row the focus goes back to). What a window has to redraw comes as signals: a
// text proposed for a box, the fixed "Bar (G)" overpressure of ISO below 1 bar g, the back
// pressure whose nature must be asked, the constant back pressure a bellows turns variable.
// A window builds its widgets, forwards each key and Enter to the model, shows the verdict's
// messages and binds the signals; it holds no rule.
//
//   SaisieEntree m(FluideSaisie::Vapeur, article_courant);
//   connect(&m, &SaisieEntree::texte_propose, ...);
//   m.saisir_tarage(box->text(), list->currentText());      // on every key
//   const Verdict v = m.confirmer_tarage(box->text(), list->index_utile());  // on Enter
//   montrer(v);
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "common/compte_rendu.h"
#include "sizing/fin_saisie.h"

namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

// The rows of the entry windows (one box each, with its unit list where it has one).
enum class Rang {
  NomGaz,
  Cpcv,
  MasseMol,
  NomLiquide,
  Densite,
  Tarage,
  Temperature,
  TemperatureConception,
  Debit,
  Surpression,
  Contrepression,
  Soufflet,
  FacteurZ,
  Viscosite,
  Disque,
};

// The checks a click into a row runs on the rows above it. The model orders them; the window
// runs each on its own boxes and says whether it passed.
enum class Controle {
  Cpcv,
  MasseMolaire,
  Densite,
  TarageExige,     // the set pressure not empty (steam: then its saturation lookup)
  TarageConverti,  // the set pressure converted, its range checked
  Temperature,
  Saturation,  // steam's saturation lookup of the code, while the steam is saturated
  TemperatureConception,
  Debit,  // the flow present (checked only when a flow is typed)
  Surpression,
  ContrepressionConvertie,  // the back pressure converted from its box; refuses nothing
  Contrepression,
  Soufflet,
  FacteurZ,
  ViscositeConvertie,  // the viscosity converted; refuses nothing
};

// Where a click into a box puts the focus: left where the click put it, in the box before the
// checks, in the box once they passed, or in the box before them and again at the end, whatever
// they found.
enum class FocusClic { Laisse, Avant, Apres, AvantEtFin };

// A click into a row: it runs the first `controles` checks of its fluid's chain, the last of
// them stopping the chain on a refusal unless `dernier_arrete` is false.
struct ClicRang {
  Rang rang = Rang::Tarage;
  int controles = 0;
  bool dernier_arrete = true;
  FocusClic focus = FocusClic::Laisse;
  // Whether the focus goes into the box before the checks run.
  bool focus_avant() const { return focus == FocusClic::Avant || focus == FocusClic::AvantEtFin; }
};

// What a click's chain ended in: whether every check that stops the chain passed, and the row
// the focus goes to at the end (none: the refusing check has placed it, or the click leaves
// it where it is).
struct IssueClic {
  bool passe = true;
  std::optional<Rang> focus;
  bool operator==(const IssueClic&) const = default;
};

// What differs between the three fluids' windows.
struct ReglesEntree {
  FluideSaisie fluide = FluideSaisie::Gaz;
  QList<Rang> rangs;  // the order of the chain, the flow included
  // The checks of the click chain in the order they run, and what a click into each row runs
  // of them (a row not listed runs none and leaves the focus).
  QList<Controle> chaine_clic;
  QList<ClicRang> clics;

  // Set pressure. Gas and liquid keep it rounded to 2 decimals; steam keeps every decimal and
  // rounds only a value below 0.1 bar g (which the range check then refuses or not as shown).
  bool tarage_arrondi = true;
  bool tarage_zero_manquant = true;  // a typed 0 is as missing as an empty box (gas, steam)
  // The click chain's notice of an empty set pressure waits to be closed (not for a gas).
  bool tarage_exige_modal = true;
  // The notice of a set pressure below 1 bar g (codes other than ISO 4126-1): gas gives it to
  // every value under 1 but 0, steam and liquid only from above 0 (a negative one is left to
  // the range check).
  bool notice_tarage_negatif = false;
  // ISO 4126-1 below 1 bar g: steam needs a set pressure above 0 (an empty box is no reason).
  bool iso_tarage_positif = false;
  // ISO 4126-1: leaving the set pressure box settles the overpressure at once, the fixed
  // 0.1 bar below 1 bar g or the list's first row from 1 bar g (liquid).
  bool iso_surpression_au_depart = false;
  // When the overpressure is proposed below 1 bar g under ISO 4126-1: the 0.1 bar and its
  // notice at once (gas at the set pressure, liquid as the overpressure box is reached), or
  // only the fixed box, the notice waiting for the overpressure box (steam).
  bool iso_annonce_au_tarage = false;

  // Relieving temperature: its upper limit in °C (steam's own table stops at 537.77).
  double temperature_max = 537.8;

  // Overpressure: which values pass, and the refusal's message.
  enum class Surpressions { SelonCode, TroisDixSeizeVingtEtUn, FacteurKp };
  Surpressions surpressions = Surpressions::SelonCode;

  // Back pressure: the "Kg/cm2 abs" row of the gas list starts from 1.0 (1.013 elsewhere);
  // gas and liquid truncate the value to 2 decimals, steam keeps it as converted.
  bool contrepression_liste_gaz = false;
  bool contrepression_tronquee = true;
  bool contrepression_refus_modifie = true;  // steam's refusal leaves indicateur_modif alone
  bool contrepression_refus_modal = true;    // gas shows it without waiting
  bool atm_nature = false;                   // gas: naturecpression "ATM" at 0
  // The bellows list stays enabled after a back pressure unless a variable one has forced a
  // bellows (gas, liquid); steam enables it every time.
  bool soufflet_force_bloque = true;

  // Bellows: an empty box is refused (gas with indicateur_modif, liquid without); the
  // constant-back-pressure word compared exactly (gas) or in any case (steam, liquid).
  bool soufflet_obligatoire = false;
  int son_soufflet_vide = 14;
  bool soufflet_vide_modifie = true;
  bool constante_casse_exacte = false;

  // Rupture-disc factor above 1: refused with its message (gas), or the box emptied and
  // nothing else (liquid). Steam has no such row.
  bool disque_refus_message = false;
};

const ReglesEntree& regles_entree(FluideSaisie fluide);

// A message of a check, with whether the window waits for it to be closed.
struct MessageSaisie {
  MessageRefus message;
  bool modal = true;
  bool operator==(const MessageSaisie&) const = default;
};

// What confirming a row ended in.
struct Verdict {
  bool ok = true;                // false: refused
  bool modifie = false;          // the item counts as modified (indicateur_modif 1)
  QList<MessageSaisie> messages; // to show in order
  std::optional<Rang> retour;    // the row the focus goes back to
  bool bip = false;              // a refusal that only beeps

  void signaler(int titre, int texte, int son, bool modal = true) {
    messages.append({MessageRefus::codes(titre, texte, son), modal});
  }
  void refuser(Rang r, bool avec_modif = true) {
    ok = false;
    modifie = modifie || avec_modif;
    retour = r;
  }
};

// The verdict recorded in the program state: a modification sets indicateur_modif 1; a
// verdict without one leaves it as it was.
void reporter(const Verdict& v, EtatProgramme& e);

// ---------------------------------------------------------------------------------------
// The rules as pure functions of the fluid's data.

// The rows of the chain; with an imposed orifice there is no flow row.
QList<Rang> rangs_entree(FluideSaisie fluide, bool orifice_impose);
// A set pressure typed as x in the unit of list index `index`, in bar g as the fluid holds it.
double tarage_saisi(const ReglesEntree& r, int index, double x);
// Whether leaving the set pressure box (codes other than ISO) gives the notice of a set
// pressure under 1 bar g, for a set pressure of p bar g (tarage_saisi).
bool notice_tarage_sous_un_bar(const ReglesEntree& r, const QString& code, double p);
// ISO 4126-1 below 1 bar g: the overpressure is 0.1 bar, shown as fixed.
bool surpression_iso_fixe(const ReglesEntree& r, const QString& code, double valtarage);
// The overpressure the row proposes once the set pressure is known: "0.1" or "10".
QString surpression_proposee(const ReglesEntree& r, const QString& code, double valtarage);
// The overpressure confirmed: nullopt when it passes, else the refusal's message. `kp`
// receives the liquid's factor for an overpressure that passes.
std::optional<MessageSaisie> refus_surpression(const ReglesEntree& r, const QString& code,
                                               float valsurpression, double valtarage,
                                               float* kp = nullptr);
// A back pressure typed as x in the unit of list index `index`, in bar g.
double contrepression_saisie(const ReglesEntree& r, int index, double x);
// A relieving temperature typed as t in the unit of `index`, in °C (gas, steam; the liquid's
// conversion also writes its absolute temperature, see conversion_temperature_liquide).
double temperature_saisie(const ReglesEntree& r, int index, double t);
bool temperature_relief_admise(const ReglesEntree& r, double t_celsius);
// A bellows confirmed on a constant back pressure turns it variable.
bool soufflet_rend_variable(const ReglesEntree& r, const QString& naturecpression,
                            const QString& soufflet);

// The string code of a row's caption, which names its box in a refusal.
int legende_rang(Rang rang);
// A row's box whose text is no number (nombre_boite: "38-231", "--5", "-"): refused with a
// message naming the box, the box keeping its text, the focus sent back to it, the item left as
// it was. nullopt for a number or an empty box. Every confirmation of a box starts with it.
std::optional<Verdict> refus_nombre(Rang rang, const QString& texte);

// The rupture-disc factor confirmed: the factor held (1 without a disc), or the refusal.
struct ResultatDisque {
  enum class Issue { SansDisque, Facteur, Refuse } issue = Issue::SansDisque;
  float kc = 1;  // valdiscrupt
};
ResultatDisque disque_saisi(const QString& texte, double valeur);

// ---------------------------------------------------------------------------------------
// The area and the inputs it was sized from.
//
// A required area belongs to the inputs it was sized from. Each sizing notes those inputs in
// the item (noter_entrees_section: the end of the chain, SaisieEntree::terminer, and the steam
// back-pressure dialog that sizes by itself); comparing them with the inputs the item holds
// tells whether the area still holds, whatever road changed an input since. The windows take
// the area and OK away as soon as it does not; OK and the save refuse an item whose area its
// own inputs no longer give, saying why.
//
//   noter_entrees_section(a);                       // once sized
//   if (const auto m = refus_selection(a)) ...      // OK: the message to show, the area dropped
//   if (const auto m = refus_enregistrement(a)) ... // the save: not written

// The inputs the sizing of `a` reads, one "name=value" each (a member, or one of the three of
// a value typed in a unit: "tarage", "tarage.unite", "tarage.valeur"), as texts that compare:
// a unit by its text, a number as held, the bellows as a yes or a no in either language, the
// texts the save writes as "." or " " in place of an empty one as empty, a flow of 0 as 0.
QStringList entrees_dimensionnement(const ArticleCourant& a);
// Notes the inputs of `a` as those its area was just sized from.
void noter_entrees_section(ArticleCourant& a);
// The captions (string codes) of the inputs that changed since the area was sized, each once,
// in the order entrees_dimensionnement lists them; an input with no caption of its own (the
// sizing mode) gives none.
QList<int> entrees_changees(const ArticleCourant& a);
// Whether `a` holds the result of a sizing of exactly the inputs it holds now: its area, or
// with an imposed orifice the inputs it was confirmed with.
bool section_tenue(const ArticleCourant& a);
// OK to the selection: nullopt when the item holds such a result, or when nothing was sized
// for it here (nothing to compare: the selection finds a missing area itself); otherwise the
// message that says why it does not (the inputs changed since, or the area taken away), in the
// interface language.
std::optional<MessageRefus> refus_selection(const ArticleCourant& a);
// The save of an item sized here with a required flow: nullopt when its area is the one its
// inputs gave; otherwise why it is not saved. An item that no entry window sized here (an
// item built elsewhere, a row read back) has its own checks and passes.
std::optional<MessageRefus> refus_enregistrement(const ArticleCourant& a);

// ---------------------------------------------------------------------------------------
// The model

class SaisieEntree : public QObject {
  Q_OBJECT
 public:
  SaisieEntree(FluideSaisie fluide, ArticleCourant& article, QObject* parent = nullptr);

  const ReglesEntree& regles() const { return regles_; }
  ArticleCourant& article() { return a_; }
  QList<Rang> rangs() const;
  bool orifice_impose() const;
  bool code_iso() const;

  // A click into row `rang`: how much of the chain it runs and where it puts the focus.
  ClicRang clic(Rang rang) const;
  // A box reopened by a click into row `rang`: the area shown no longer holds, so it is
  // cleared; returns what the click runs.
  ClicRang rouvrir(Rang rang);
  // Walks the click chain up to row `rang`: the checks the row's click runs, in order, each
  // through `controler` (the window runs it and returns whether it passed), until one that
  // stops the chain refuses. The flow is not checked with an imposed orifice, nor the
  // saturation lookup once the steam is superheated; both are decided as the walk reaches
  // them, since a check above may have just made the steam superheated.
  IssueClic cliquer(Rang rang, const std::function<bool(Controle)>& controler) const;

  // The code pop-up: 0 "API 520 avec certification", 1 "sans certification", 2 "ASME VIII
  // div.1", 3 "ISO 4126-1" (choixnorme, api_520; ASME and ISO drop the API 526 edition).
  // Returns the string code of the code's status-bar panel.
  int choisir_code(int n);
  // The API 526 edition: 0 1984, 1 1995, 2 2002 (api_526). Returns its panel's string code.
  int choisir_edition(int n);

  // The fluid's flow settings for a code without certification, and on loading: its fluid and
  // nature, and the flow unit it starts from (a gas the one its list shows, `unite_liste`; steam
  // Kg/H, a liquid Litre/H with viscosities in centipoises).
  void regler_ecoulement(const QString& unite_liste);
  // The Kd of the fluid's column in the code's table (a liquid under ISO 4126-1 its own table);
  // none for a valve of another construction than API 526 ("autre"), which has no Kd to read.
  std::optional<ControleTable> lire_kd_ecoulement();
  // Steam saturated (no superheat: k1 = 1) or superheated.
  void choisir_vapeur(bool surchauffee);

  // The name of the gas or liquid as typed or picked.
  void nommer(const QString& nom);
  // A usual liquid picked: superheated water by its name; the list opened again: no longer.
  void choisir_liquide_usuel(const QString& nom);
  void quitter_liquide_usuel();
  // A unit picked in a row's list, held as the list shows it.
  void choisir_unite(Rang rang, const QString& unite);
  // The required area shown no longer holds (another code, a box changed): taken away. The
  // inputs it was sized from stay noted, so that the save still knows what it belonged to.
  void effacer_section();
  // Whether the item holds the result of a sizing of the inputs it holds now (section_tenue).
  bool section_tenue() const;
  // The end of the entry (fin_saisie) with what the window read: the fluid is the model's, and
  // the flow typed counts only when there is one to type (no imposed orifice). A set pressure
  // typed and not confirmed since (held as typed, not in the unit of `saisie.unite_tarage`) is
  // refused, asking for Enter. Sized, the item notes the inputs its area belongs to
  // (noter_entrees_section).
  FinSaisie terminer(SaisieFinale saisie, const DebitSaisi& debit, EtatProgramme& e);
  // The gas's relative density from its molecular mass, and its coefficient C from its Cp/cv.
  float calculer_densite_gaz();
  void calculer_coefficient_c();

  // Typing: the record follows the box and its unit as each key changes them.
  void saisir_tarage(const QString& texte, const QString& unite);
  void saisir_temperature(const QString& texte, const QString& unite);
  void saisir_temperature_conception(const QString& texte, const QString& unite);
  void saisir_debit(const QString& texte, const QString& unite);
  void saisir_surpression(const QString& texte);
  void saisir_contrepression(const QString& texte);
  void saisir_soufflet(const QString& choix);
  void saisir_facteur_z(const QString& texte);
  void saisir_disque(const QString& texte);
  void saisir_cpcv(const QString& texte);
  void saisir_masse_molaire(const QString& texte);
  void saisir_densite(const QString& texte);
  void saisir_viscosite(const QString& texte);

  // Steam's saturation temperature held as the table gives it, and its absolute temperature.
  void tenir_temperature(float valtemp);
  // The back pressure forgotten: its check reads it again from the box.
  void oublier_contrepression();

  // Conversions run when a box is left or its unit changed.
  void convertir_temperature(const QString& texte, int index, const QString& unite);
  void convertir_temperature_conception(const QString& texte, int index, const QString& unite);
  void convertir_contrepression(const QString& texte, int index, const QString& unite);
  // The flow in the unit the sizing of the fluid takes (Kg/H or Nm3/H as listed for a gas).
  void convertir_debit(const QString& texte, int index, const QString& unite);

  // Confirmations (Enter, or the checks a click into a later row runs).
  Verdict confirmer_tarage(const QString& texte, int index);
  // The click chain's checks of the set pressure: an empty box refused, then the value
  // converted and its range checked.
  Verdict exiger_tarage(const QString& texte);
  Verdict convertir_tarage(const QString& texte, int index);
  // Leaving the set pressure box: the notice below 1 bar g, once per value.
  Verdict quitter_tarage(const QString& texte, int index);
  // Leaving the set pressure box where ISO 4126-1 settles the overpressure at once
  // (iso_surpression_au_depart): below 1 bar g the fixed 0.1 bar held in the item
  // (surpression_fixe(true)), from 1 bar g the list at its first row (surpression_fixe(false),
  // liste_surpression_iso); other codes as quitter_tarage. nullopt: nothing further to check,
  // the box being empty, or at 0 under another code.
  std::optional<Verdict> depart_tarage(const QString& texte, int index);
  // The overpressure proposed once the set pressure is known: 10 %, or the ISO rule below.
  Verdict proposer_surpression();
  // ISO 4126-1 below 1 bar g: 0.1 bar, fixed, with its notice; the focus on to the back
  // pressure.
  Verdict surpression_iso_basse();
  // Whether the overpressure is the fixed 0.1 bar of ISO 4126-1 below 1 bar g.
  bool surpression_iso() const;
  Verdict confirmer_temperature(const QString& texte);
  // Steam: a relieving temperature above saturation makes saturated steam superheated, with
  // its notice, the item modified. The comparison is with the saturation temperature as the
  // lookup showed it (ISO 4126-1 shows two decimals): `saturation_lue` when one was shown.
  // Returns whether the steam turned superheated.
  bool surchauffer(std::optional<double> saturation_lue, Verdict& v);
  // The design temperature proposed equal to the relieving temperature just confirmed
  // (`texte`), while its box (`tempmeca`, as it stands) is empty or still holds the model's
  // last proposal: a design temperature the user typed stays, whatever the relieving
  // temperature becomes. Returns whether it was proposed.
  bool copier_temperature(const QString& texte, const QString& tempmeca);
  Verdict confirmer_temperature_conception(const QString& texte);
  Verdict confirmer_debit(const QString& texte);
  // The flow checked by a click into a later row (the liquid only asks for a text there).
  Verdict controler_debit_present(const QString& texte);
  Verdict confirmer_surpression(const QString& texte);
  // The overpressure held, checked as the click chain does: nothing proposed.
  Verdict controler_surpression();
  Verdict confirmer_contrepression(const QString& texte, int index, const QString& unite,
                                   bool clic_saisie = false);
  Verdict confirmer_soufflet(const QString& texte);
  // Enter in the Z box: an empty box or 0 becomes 1, then controler_facteur_z.
  Verdict confirmer_facteur_z(const QString& texte);
  Verdict controler_facteur_z(const QString& texte);
  Verdict confirmer_disque(const QString& texte);

  // The gas's own rows: Cp/cv and the molecular mass, on Enter (the box keeps the focus) and
  // as the click chain checks them (refused).
  Verdict confirmer_cpcv(const QString& texte);
  Verdict controler_cpcv(const QString& texte);
  Verdict confirmer_masse_molaire(const QString& texte);
  Verdict controler_masse_molaire(const QString& texte);
  // The liquid's own rows: the relative density (held in densitegaz), the viscosity (an empty
  // box or 0 means none: "0"; a text that is no number refused).
  Verdict confirmer_densite(const QString& texte);
  Verdict confirmer_viscosite(const QString& texte);

 signals:
  // A text the model puts in a row's box. The model has already written the record: the
  // window sets the text with its typing signal blocked.
  void texte_propose(orifex::Rang rang, const QString& texte);
  // The overpressure is the fixed 0.1 bar of ISO below 1 bar g (the list hidden, the "Bar (G)"
  // box shown), or the list again.
  void surpression_fixe(bool fixe);
  // ISO 4126-1 from 1 bar g, once the set pressure is left: the list at its first row, with no
  // choice (iso_surpression_au_depart).
  void liste_surpression_iso();
  // A back pressure other than 0 was confirmed: its nature must be asked.
  void nature_contrepression_demandee();
  // A bellows on a constant back pressure: the back pressure is now handled as variable.
  void contrepression_rendue_variable();
  // The bellows list enabled or not after a back pressure.
  void liste_soufflet_active(bool active);

 private:
  void proposer(Rang r, const QString& t) { emit texte_propose(r, t); }

  const ReglesEntree& regles_;
  ArticleCourant& a_;
  std::optional<double> notice_tarage_;  // the set pressure whose notice was shown
  std::optional<QString> tempmeca_proposee_;  // the design temperature last proposed
};

}  // namespace orifex
