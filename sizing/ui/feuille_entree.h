#pragma once
// What the fluid entry windows (gas, steam, liquid) share: their small reading helpers, their
// creation and display in the main frame, the look of their boxes and captions, the code
// pop-ups opened by the right button, the unit choices kept between items, and the area line.
// Each window keeps what belongs to its fluid: its fields, its checks, its chain.
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <utility>

#include "sizing/coefficients.h"
#include "cadre/fenetres.h"
#include "cadre/saisie_fluide.h"
#include "common/ui/chaine_saisie.h"
#include "sizing/contrepression.h"
#include "sizing/saisie_entree.h"
#include "sizing/ui/entree_contrepression.h"

class QCloseEvent;
class QKeyEvent;
class QShowEvent;
class QGridLayout;
class QEvent;
class QMouseEvent;
class QObject;

namespace orifex {

namespace entree {

inline const QColor kFond(192, 192, 255);
inline const QColor kFondLabel(128, 128, 255);

inline float f(double v) { return static_cast<float>(v); }
inline bool est(const QString& a, const char* b) { return a == QLatin1String(b); }
double nombre(const QLineEdit* b);
// A value held as a Single, shown without the noise of its binary form.
QString texte_nombre(double v);
// A balloon from two string codes, without the "do not show again" box.
void message(int titre, int texte, int son, bool modal = true);

}  // namespace entree

// Registers a new entry window under `nom`; unloading it hides and deletes it (with the
// sub-window of the main frame holding it).
void enregistrer_feuille_entree(const QString& nom, QWidget* fenetre);
// Shows the window in the main frame, filling the frame's inner area from its top left, and
// activates it.
void montrer_feuille_entree(QWidget* fenetre);

// The window registered as `nom`, when it is loaded.
template <class Feuille>
Feuille* feuille_entree_chargee(const QString& nom) {
  return qobject_cast<Feuille*>(RegistreFenetres::instance().fenetre(nom));
}

// The window registered as `nom`, created when it is not loaded, shown in the main frame.
template <class Feuille>
Feuille* afficher_feuille_entree(const QString& nom, Feuille* deja) {
  Feuille* w = deja;
  if (!w) {
    w = new Feuille;
    enregistrer_feuille_entree(nom, w);
  }
  montrer_feuille_entree(w);
  return w;
}

// The static access every entry window has, by the name it is registered under
// (`Feuille::kNom`): `instance()`, nullptr when it is not loaded; `afficher()`, creating it
// when it is not loaded and showing it in the main frame.
template <class Feuille>
struct FenetreEnregistree {
  static Feuille* instance() { return feuille_entree_chargee<Feuille>(Feuille::kNom); }
  static Feuille* afficher() { return afficher_feuille_entree(Feuille::kNom, instance()); }
};

// Construction: the window's font, background and size; a caption; an entry box of at most
// `longueur` characters; the read-only "Bar (G)" box shown beside the overpressure under ISO.
void habiller_feuille_entree(QWidget* fenetre);
QLabel* label_entree(QWidget* fenetre, const char* nom);
QLineEdit* boite_entree(QWidget* fenetre, const char* nom, int longueur);
QLineEdit* boite_surpression_iso(QWidget* fenetre);
QPushButton* bouton_ok_entree(QWidget* fenetre);
// Empties every entry box of the window but `sauf` (the fixed "Bar (G)" box).
void vider_boites(QWidget* fenetre, const QLineEdit* sauf);

// The code pop-ups (not in the layout): the four codes, then the three API 526 editions.
// Their labels send their events to `fenetre`'s event filter (see filtre_labels).
void creer_menu_codes(QWidget* fenetre, QFrame*& cadre_codes, QFrame*& cadre_editions,
                      QLabel*& avec, QLabel*& sans, QLabel*& asme, QLabel*& iso,
                      QLabel* (&editions)[3]);
// The right button released over the window opens the pop-ups there. Returns whether it did.
bool ouvrir_menu_codes(QMouseEvent* event, QFrame* cadre_codes, QFrame* cadre_editions);
// The events of the window's labels: hover and click on a pop-up choice (`choisir_code` 0..3,
// `choisir_edition` 0..2), a press on a caption with a help text. Returns the filter's answer
// when the event was theirs; nothing when the window's own filter should answer.
std::optional<bool> filtre_labels(QObject* objet, QEvent* event, QFrame* cadre_codes,
                                  QFrame* cadre_editions, const std::array<QLabel*, 4>& codes,
                                  QLabel* const (&editions)[3],
                                  const std::function<void(int)>& choisir_code,
                                  const std::function<void(int)>& choisir_edition);
// The OK button: the selection window is unloaded, the button hidden (`cacher_ok`), and the
// selection window opened afresh.
void ouvrir_selection(const std::function<void()>& cacher_ok);

// Unit choices kept between items (etat_programme.index_unites_*): `memoriser_unites` stores
// each list's index at its position; `restaurer_unites` puts back each list but `sauf` from its
// slot, as picks.
using IndexUnites = std::array<std::int16_t, 7>;
void memoriser_unites(IndexUnites& s, const QList<ListeUnites*>& listes);
void restaurer_unites(const IndexUnites& s, const QList<ListeUnites*>& listes,
                      const ListeUnites* sauf);
// The pressure unit captions in the interface language.
void legendes_pression(std::initializer_list<ListeUnites*> listes);

// The label keeps the room of the longest of `textes`, so that the boxes beside it never move
// when its text changes.
void reserver_largeur(QLabel* label, const QStringList& textes);

// The required area (cm², then in² with `decimales_pouces` decimals); empty before sizing.
void afficher_section(QLabel* label, int decimales_pouces);

// What the shared rows of an entry window hold: the flow units, the back-pressure units, the
// overpressures of the list, the length of the bellows box, and the name of the spring
// setting's unit caption.
struct FormeEntree {
  QStringList unites_debit;
  QStringList unites_contrepression;
  QStringList surpressions;
  int longueur_soufflet = 3;
  const char* nom_unite_reglage = "Label_unitereglageressort";
};

// The base of the three entry windows: the controls and the state they all have, the code
// pop-ups opened by the right button, and the events of their labels. Other windows reach an
// entry window as a SaisieFluide, its back-pressure dialog as an EntreeContrepression.
class FeuilleEntree : public QWidget, public SaisieFluide, public EntreeContrepression {
  Q_OBJECT
  Q_INTERFACES(orifex::SaisieFluide orifex::EntreeContrepression)
 public:
  // The window registered as `nom`, with the entry model of its fluid.
  FeuilleEntree(QWidget* parent, const QString& nom, FluideSaisie fluide);

  // SaisieFluide
  void offrir_validation() override;
  void reprendre() override;

  // The code pop-ups' choices: 0 "API 520 avec certification", 1 "sans certification",
  // 2 "ASME VIII div.1", 3 "ISO 4126-1"; editions 0 to 2.
  // The code is applied, then the fluid's flow settings (without certification) or its Kd.
  void choisir_code(int n);
  // An edition chosen: the focus goes back to the window's first row (champ_code_).
  void choisir_edition(int n);
  // Stores the window's unit choices for the next item (etat_programme.index_unites_*).
  void vartable();

  // EntreeContrepression
  void activer_liste_soufflet(bool actif) override { Combo_soufflet->setEnabled(actif); }
  void texte_soufflet(const QString& texte) override { saisie_soufflet->setText(texte); }
  void legende_contrepression(const QString& texte) override { Label_cpression->setText(texte); }
  void afficher_reglage_ressort(const QString& texte) override {
    Label_reglageressort->setText(texte);
  }
  void apres_contrepression(bool variable, IssueContrepression issue) override;

  // Controls every entry window has, by their names.
  QLabel *Label_tarage, *Label_temp, *Label_tempmeca, *Label_debit, *Label_surpression,
      *Label_cpression, *Label_soufflet, *Label_reglageressoprt;
  QLineEdit *saisie_tarage, *saisie_temp, *saisie_tempmeca, *saisie_debit, *saisie_surpression,
      *saisie_surpressioniso, *saisie_cpression, *saisie_soufflet;
  ListeUnites *Combo_unitetemp, *Combo_unitetempmeca, *Combo_unitedebit, *Combo_unitetarage,
      *Combo_coefecoulgaz, *Combo_unitecpression, *Combo_soufflet;
  QPushButton* Cmd_ok;
  QFrame *Frame_floapi520, *Frame_floapi526;
  QLabel *Label_520avec, *Label_520sans, *Label_asme, *Label_iso;
  QLabel* Label_api526[3];
  QLabel *Label_reglageressort, *Label_unitereglageressort, *Label_message_saisie_donnee;
  QLabel* Label_section_calculee;  // the required area once computed (cm² and in²)

 protected:
  // A row of the window's field chain, as data: its box and key filter, Enter, Up (nothing
  // without), what runs as the focus leaves and reaches the box, and the box's own settings. A
  // click into the box runs the window's click chain (clic_champ), or `clic` where the row
  // has one of its own.
  struct LigneChaine {
    QLineEdit* boite;
    FiltreTouches filtre;
    std::function<void()> entree;
    std::function<void()> haut = {};
    std::function<void()> perte = {};
    std::function<void()> prise = {};
    bool selection_retour_arriere = true;
    bool curseur_fin_apres_touche = false;
    std::function<void()> clic = {};
  };

  // The first display restores the previous item's units (reprendre_unites) and puts the focus
  // in premier_champ_, wherever the main frame's activation of the window put it.
  void showEvent(QShowEvent* event) override;
  virtual void activation() = 0;
  // The bellows confirmed; returns whether it passed (with the variable back-pressure
  // operation a bellows on a constant back pressure runs).
  virtual bool controle_soufflet() = 0;
  // A unit picked in the back-pressure list: the bellows asked again, the focus on the first
  // empty row (`vide`) or the back pressure, which is converted.
  void choisir_unite_contrepression(QLineEdit* vide);
  // A bellows picked in its list, checked as in a click chain. Returns whether it passed.
  bool choisir_soufflet();
  // The right button opens the code pop-ups where it is released.
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Enter on the OK button clicks it; then the labels' events.
  bool eventFilter(QObject* objet, QEvent* event) override;
  // Closing stores the unit choices and unloads the window (registered under its object name).
  void closeEvent(QCloseEvent* event) override;
  // Escape's road: back to the home page, the window closed; once the user has typed into it,
  // or picked a name into it, the user is asked first and a "no" keeps the window as it is.
  void retour_accueil();
  // Whether one of the boxes the user fills holds a text (they are all empty when it opens).
  bool saisie_tapee() const;
  // After the first display, the focus goes to `champ` unless the OK button is already shown.
  void aller_au_premier_champ(QLineEdit* champ);
  // With an imposed orifice there is no flow to type: the flow caption, box and list hidden.
  bool saisie_debit_visible() const;
  // The first of `boites` still empty (the flow only when it is typed), nullptr when none is.
  QLineEdit* premier_vide(std::initializer_list<QLineEdit*> boites) const;
  void montrer_debit();
  void cacher_ok();
  // The OK button shown with its tip and given the focus, once the item is sized.
  void montrer_bouton_ok();
  // Makes each shared row's list the one its box opens by keys (ChaineSaisie::lier_liste):
  // temperatures, flow, set pressure, overpressure, back pressure and bellows. Called once the
  // chain holds the boxes.
  void lier_listes();
  // Builds the window's look and the shared rows' captions, boxes and lists, the spring
  // setting line, the message and area captions and the OK button; the window lays them out
  // with `ligne` in its grid, then `poser` puts the grid above the bottom line.
  void construire_rangs(const FormeEntree& forme);
  // The fluid's own captions and boxes (a box with its length), each named as its member.
  void creer_propres(std::initializer_list<std::pair<QLabel**, const char*>> labels,
                     std::initializer_list<std::tuple<QLineEdit**, const char*, int>> boites);
  void ligne(int rang, QLabel* l, QWidget* b, QWidget* x = nullptr);
  QWidget* paire(QWidget* a, QWidget* b);
  // The rows laid out in the order of the fluid's chain from grid row `premier`, then the
  // spring setting's: the shared rows from their controls, the fluid's own from
  // rangs_propres_ (a row it does not list is left to the window, its grid row kept).
  void poser_rangs(int premier);
  // `etirer`: the grid takes the window's height (else a stretch below it). Also builds the
  // code pop-ups, and gives the help cursor and this window's filter to the captions.
  void poser(bool etirer, std::initializer_list<QLabel*> aides);
  // The window's title (string code `titre`), the bellows list's two choices (with
  // `liste_soufflet`), the shared rows' captions, tips and help texts (those of `poser`'s
  // captions), and the OK button's tip, in the interface language.
  void legender_rangs(int titre, bool liste_soufflet = true);
  // The unit choices of the previous item of the quotation (all but the overpressure's), put
  // back as picks on the first display only: afterwards the lists hold the user's own
  // choices, which a later return to the window must not undo.
  void reprendre_unites();
  // The shared boxes' typing actions through the model, then the shared lists' actions and the
  // OK button.
  void lier_saisies();
  void lier_actions();
  // A unit picked: the OK button hidden (not for steam), the item modified.
  void liste_choisie();
  // The temperature lists picked: the design temperature's follows the relieving one's.
  void clic_liste_temp();
  virtual void clic_liste_tempmeca();
  // The overpressure picked in its list, on to the back pressure.
  virtual void clic_liste_surpression();
  virtual void clic_liste_debit() = 0;
  virtual void clic_liste_tarage() = 0;
  virtual void clic_liste_cpression() = 0;
  virtual void clic_liste_soufflet() = 0;
  // Builds the code pop-ups into Frame_floapi520 / Frame_floapi526 and their labels.
  void creer_menu_codes();
  // A code chosen in the code pop-up (0 "API 520 avec certification", 1 "sans
  // certification", 2 "ASME VIII div.1", 3 "ISO 4126-1"): the item's code through the model,
  // the status-bar panels, and the edition pop-up opened (ASME and ISO keep the code pop-up
  // open and drop the edition).
  void appliquer_code(int n);
  // An API 526 edition chosen (0 1984, 1 1995, 2 2002): the item's edition, its panel, and
  // both pop-ups closed.
  void appliquer_edition(int n);

  // The entry model of the window's fluid over article_courant, with its signals bound to the
  // shared rows: a proposed text set without running the box's typing action, the fixed ISO
  // overpressure box, the back-pressure dialog, the bellows list.
  void creer_modele(FluideSaisie fluide);
  // Once built: every box empty but the fixed "Bar (G)" one, no spring setting shown.
  void charger();
  // The end of the entry (sizing/fin_saisie.h): the flow as typed when there is one, the
  // spring setting shown; `saisie` holds what the fluid adds.
  FinSaisie terminer(SaisieFinale saisie);
  // That end shown: a refused coefficient stops there (the area shown again with
  // `section_si_refus`); then the area, with the OK button once it is computed (`calcul_fait`
  // running first), else the focus back on `retour`.
  void calculer(SaisieFinale saisie, QLineEdit* retour, bool section_si_refus = false,
                const std::function<void()>& calcul_fait = {});
  // The required area shown under the rows (three decimals in in²).
  virtual void montrer_section();
  // Another code chosen: the area shown no longer holds.
  void changer_code(int n);
  // The area and OK taken away: an input changed since the item was sized.
  void oublier_section();
  // Whether the window shows a result: its OK, or an area.
  bool section_montree() const;
  // The result shown, compared with the inputs the item holds once the present event is over:
  // taken away when its area was sized from others (sizing/saisie_entree.h, refus_selection).
  void suivre_section();
  // From the first result on, every change of an input is followed, whatever road made it: a
  // box the user edits takes the result away; a box filled by the window, a list picked, an
  // option chosen, a confirmation and the focus moving within the window compare the item with
  // the inputs it was sized from.
  void brancher_suivi();
  // The fluid's flow settings through the model, its captions, and the Kd of its table (a code
  // without certification, and on loading; not for a construction "autre").
  void ecoulement();
  virtual void textes_fluide() = 0;
  // The fluid's Kd read for a certified code (the liquid reads ISO's own table).
  virtual ControleTable lire_kd();
  // What the fluid redraws as soon as another code is applied.
  virtual void code_applique() {}
  // The box of a row (the window's own rows from rangs_propres_).
  QLineEdit* boite(Rang rang) const;
  // A verdict of the model: its messages as balloons, its beep, indicateur_modif as it says,
  // the back-pressure operations it asked for, the focus back to its row. Returns whether it
  // passed: the verdict, unless the back-pressure operation it asked for ran and refused the
  // back pressure.
  bool montrer(const Verdict& v);
  // The shared rows: the design temperature converted and checked, the relieving temperature
  // copied into it while the user has typed none there (returns whether it was), the OK
  // button.
  void conversion_tempmeca();
  bool controle_donneetempmeca();
  bool copier_temperature();
  void ok();
  // The shared rows' conversions through the model, from their boxes and lists.
  void conversion_temperature();
  void conversion_cpression();
  void convertir_debit();
  // The relieving temperature checked (each fluid adds what follows from it). Returns whether
  // it passed.
  virtual bool controle_donnee();
  // Enter in the relieving temperature: converted, checked, and copied as design temperature.
  virtual void entree_temp();
  virtual void entree_tempmeca() = 0;
  // Leaving the design temperature: converted (a liquid may then flash).
  virtual void quitter_tempmeca() { conversion_tempmeca(); }
  // A click into a box: the OK button hidden (clic_cache_ok), the area shown cleared, then the
  // chain the model walks up to the box's row, each check run by controler_clic (dans_clic_
  // meanwhile), and the focus where the model says. The fluid adds what it does before
  // (avant_clic: false ends the click there) and once the chain passed (apres_clic).
  void clic_champ(QLineEdit* boite);
  virtual bool avant_clic(Rang) { return true; }
  virtual bool clic_cache_ok(Rang) const { return true; }
  virtual void apres_clic(Rang) {}
  // One check of a click chain on this window's boxes; returns whether it passed. The shared
  // rows' checks are here, the fluid's own rows' in its window.
  virtual bool controler_clic(Controle controle);
  // The window's field chain: its rows in order, then the fixed "Bar (G)" box; the shared rows'
  // lists put on their boxes' road (lier_listes).
  void chainer(std::initializer_list<LigneChaine> lignes);
  // Up actions: to `b`; to `b` with the OK button hidden; to the flow, or to the design
  // temperature when there is no flow to type.
  static std::function<void()> vers(QLineEdit* b);
  std::function<void()> vers_sans_ok(QLineEdit* b);
  std::function<void()> vers_debit();
  // The chain's two temperature rows, the first going up to `avant`.
  LigneChaine ligne_temperature(QLineEdit* avant);
  LigneChaine ligne_temperature_conception();
  // Leaving the set pressure: the notice below 1 bar g, once per value.
  virtual void quitter_tarage();
  // Reaching the overpressure: the fixed 0.1 bar of ISO 4126-1 below 1 bar g, with its notice.
  virtual void prendre_surpression();
  // The set pressure converted in its list's unit, its range checked. Returns whether it passed.
  bool conversion_tarage();
  // The overpressure held, checked (the focus on to the back pressure outside a click chain).
  bool controle_coefecoulgaz();
  // The back pressure confirmed (a liquid's reached by a click, `clic`, keeps its nature):
  // refused, or its nature asked in the dialog, or none, the valve discharging to the
  // atmosphere (so captioned, the focus on to the bellows). With `legende`, the caption is
  // put back before the dialog. Returns false when refused, here or by the operation the
  // dialog ran.
  bool confirmer_contrepression(bool clic, bool legende);
  // Enter in the overpressure: checked (with the ISO rule below 1 bar g), on to the back
  // pressure.
  void entree_surpression();

  SaisieEntree* modele_ = nullptr;
  // The events of the labels (see the free function filtre_labels).
  std::optional<bool> filtre_labels(QObject* objet, QEvent* event);

  ChaineSaisie* chaine_ = nullptr;
  QGridLayout* grille_ = nullptr;
  QLineEdit* premier_champ_ = nullptr;  // the focus on the first display
  QLineEdit* champ_code_ = nullptr;     // the focus once a code and edition are chosen
  QList<QLabel*> aides_;  // the captions with a help text
  // A row of the fluid's own: its caption, its box, what stands right of the box.
  struct RangPropre {
    Rang rang;
    QLabel* label;
    QLineEdit* boite;
    QWidget* apres = nullptr;
  };
  QList<RangPropre> rangs_propres_;
  // The unit lists in the order of their slots in `index_unites_` (an etat_programme member).
  QList<ListeUnites*> listes_unites_;
  IndexUnites* index_unites_ = nullptr;
  bool premiere_activation_ = true;
  bool dans_clic_ = false;  // a click chain runs: passing checks leave the focus alone
  // A unit picked hides the OK button even when it is the one shown (not for steam, whose OK
  // goes only with a pick that changes the item, as any change does: suivre_section).
  bool listes_cachent_ok_ = true;
  bool suivi_branche_ = false;  // brancher_suivi has run
  bool suivi_prevu_ = false;    // a comparison of suivre_section is on its way
  // The control the user left for the selection window (the OK button, as a rule): the focus
  // goes back to it when the selection window closes (reprendre).
  QPointer<QWidget> focus_quitte_;

 private:
  FluideSaisie fluide_ = FluideSaisie::Gaz;
  // A back-pressure operation the model asked for, run once its verdict's messages are shown;
  // it returns false when it refused the back pressure.
  std::function<bool()> apres_messages_;
};

}  // namespace orifex
