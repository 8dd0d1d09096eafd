/*
 * Runs the entry window for liquids: its own rows (name, specific gravity, viscosity, rupture
 * disc) sit among FeuilleEntree's shared rows, and they are chained by Enter so that each box's
 * action checks its text through modele_ and sends the focus on, until the confirmed disc triggers
 * the area calculation. A list of usual liquids fills the name and the specific gravity from the
 * liquid table. A superheated-water frame can take over the flow, locking the flow unit and the
 * overpressure list until retour_eau_normale gives them back. Clicks into boxes go through the
 * avant_clic, controler_clic and apres_clic overrides. etat_programme.clic_saisie is shared state:
 * a click on viscosity sets it, and controle_atm reads it and resets it.
 */
#include "sizing/ui/feuille_mdiliquide.h"

#include <QStyle>
#include <QVBoxLayout>

#include "affaire/article.h"
#include "affaire/etat.h"
#include "sizing/controles.h"
#include "sizing/eau_surchauffee.h"
#include "sizing/liquide.h"
#include "sizing/liquide_tables.h"
#include "common/tables_reference.h"
#include "sizing/unites.h"
#include "sizing/ui/installation.h"
#include "common/noms_fenetres.h"
#include "common/ui/touches.h"

namespace orifex {

using namespace entree;

// The widgets must exist before premier_champ_ and champ_code_ point at them, so construire comes
// first; the usual liquids are then listed and the overpressure list is left on its first entry.
Feuille_mdiliquide::Feuille_mdiliquide(QWidget* parent)
    : FeuilleEntree(parent, kNom, FluideSaisie::Liquide) {
  construire();
  // A new window opens on the liquid's name, the first row: what the user types first is the
  // name, and Tab from it reaches "Liquides usuels". A code or edition chosen later goes back to
  // the specific gravity.
  premier_champ_ = saisie_nomliquide;
  champ_code_ = saisie_densite;
  charger();
  liste_liquides();
  ecoulement();
  // Outside the ISO code the overpressure list is a free choice; under ISO it stays disabled.
  Combo_coefecoulgaz->setEnabled(!modele_->code_iso());
  Combo_coefecoulgaz->setCurrentIndex(0);
  cacher_ok();
  // The fixed ISO overpressure leaves no choice in the list.
  connect(modele_, &SaisieEntree::surpression_fixe, this, [this](bool fixe) {
    // Only a true value disables the list; false leaves it as it is, and re-enabling is left to
    // apres_clic on Surpression and to retour_eau_normale.
    if (fixe) Combo_coefecoulgaz->setEnabled(false);
  });
  // The ISO overpressure list both locks the choice and puts it back on the first entry.
  connect(modele_, &SaisieEntree::liste_surpression_iso, this, [this] {
    Combo_coefecoulgaz->setEnabled(false);
    Combo_coefecoulgaz->setCurrentIndex(0);
  });
  // The turn to plain water reaches whichever liquid window is loaded.
  definir_retour_eau_normale_interface([] {
    // No liquid window loaded means instance() gives null and the turn to plain water does nothing
    // here.
    if (Feuille_mdiliquide* w = instance()) w->retour_eau_normale();
  });
}

void Feuille_mdiliquide::construire() {
  construire_rangs({unites_debit_liquide(), textes(unites_contrepression()),
                    {QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20"),
                     QStringLiteral("25")}});
  creer_propres({{&Label_nomliquide, "Label_nomliquide"},
                 {&Label_densite, "Label_densite"},
                 {&Label_viscosite, "Label_viscosite"},
                 {&Label_disc, "Label_disc"}},
                {{&saisie_nomliquide, "saisie_nomliquide", 35},
                 {&saisie_densite, "saisie_densite", 5},
                 {&saisie_viscosite, "saisie_viscosite", 6},
                 {&saisie_disquerupture, "saisie_disquerupture", 4}});
  // The caption of the usual liquids' button, not a row's.
  Label_liqusuel = new QLabel(this);
  Label_liqusuel->setObjectName(QStringLiteral("Label_liqusuel"));
  // The same 200 pixels as List_liquide, so the list opens exactly under the name in column 1.
  saisie_nomliquide->setFixedWidth(200);
  Combo_uniteviscosite = new ListeUnites(QStringLiteral("Combo_uniteviscosite"),
                                         unites_viscosite(), this);

  Cmd_liquide = new QPushButton(this);
  Cmd_liquide->setObjectName(QStringLiteral("Cmd_liquide"));
  Cmd_liquide->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  Cmd_liquide->setFixedWidth(28);

  List_liquide = new QListWidget(this);
  List_liquide->setObjectName(QStringLiteral("List_liquide"));
  List_liquide->setSortingEnabled(true);
  List_liquide->setFont(Label_section_calculee->font());
  List_liquide->hide();
  // The liquid's own rows, each with its caption and box, and with its unit list for viscosity, in
  // the order poser_rangs lays them.
  rangs_propres_ = {{Rang::NomLiquide, Label_nomliquide, saisie_nomliquide},
                    {Rang::Densite, Label_densite, saisie_densite},
                    {Rang::Viscosite, Label_viscosite, saisie_viscosite, Combo_uniteviscosite},
                    {Rang::Disque, Label_disc, saisie_disquerupture}};
  // index_unites_ points at the liquid's own slot of etat_programme, so these seven lists keep
  // positions separate from other windows'.
  listes_unites_ = {Combo_unitetemp,    Combo_unitetempmeca,  Combo_unitedebit,
                    Combo_unitetarage,  Combo_coefecoulgaz,   Combo_unitecpression,
                    Combo_uniteviscosite};
  index_unites_ = &etat_programme.index_unites_liquide;

  // The frame works on the same article as modele_, so what it sets is what the calculation reads.
  Frame_eausurchauffee = new FrameEauSurchauffee(modele_->article(), this);

  // Rows.
  grille_->addWidget(paire(Label_liqusuel, Cmd_liquide), 0, 1, Qt::AlignLeft);
  // The usual liquids' button holds grid row 0, so the rows are laid from row 1.
  poser_rangs(1);
  List_liquide->setFixedWidth(200);
  // The list spans eight grid rows from row 2, over the boxes below the name; it stays hidden
  // until Cmd_liquide opens it.
  grille_->addWidget(List_liquide, 2, 1, 8, 1, Qt::AlignLeft);
  grille_->addWidget(Frame_eausurchauffee, 1, 3, 13, 1, Qt::AlignTop);
  // The stretch on row 13 and column 4 keeps every row and the frame packed to the top left when
  // the window grows.
  grille_->setRowStretch(13, 1);
  grille_->setColumnStretch(4, 1);
  poser(true, {Label_densite, Label_temp, Label_tempmeca, Label_debit, Label_tarage,
               Label_surpression, Label_cpression, Label_soufflet, Label_viscosite, Label_disc,
               Label_reglageressoprt});

  // ---- The chain ----
  chainer({
      {.boite = saisie_nomliquide,
       .filtre = FiltreTouches::Libre,
       .entree = vers(saisie_densite),
       .clic = [this] { List_liquide->hide(); }},
      // Up goes back to the name, as Enter comes down from it (Tab from the name reaches the
      // usual liquids' button).
      {saisie_densite, FiltreTouches::Numerique, [this] { entree_densite(); },
       vers(saisie_nomliquide)},
      ligne_temperature(saisie_densite),
      ligne_temperature_conception(),
      {saisie_debit, FiltreTouches::Numerique, [this] { entree_debit(); }, vers(saisie_tempmeca),
       [this] { controle_debit(); }},
      {saisie_tarage, FiltreTouches::Numerique, [this] { entree_tarage(); }, vers_debit(),
       [this] { quitter_tarage(); }, [this] { prendre_tarage(); }},
      {saisie_surpression, FiltreTouches::Numerique, [this] { entree_surpression(); },
       vers(saisie_tarage), {}, [this] { prendre_surpression(); }},
      {saisie_cpression, FiltreTouches::Numerique,
       [this] {
         // The focus moves on before the back-pressure check, so any move made by the
         // back-pressure handling (apres_contrepression sends a variable one to viscosity) comes
         // last and wins.
         ChaineSaisie::aller(saisie_soufflet);
         controle_atm();
       },
       vers(saisie_surpression)},
      {saisie_soufflet, FiltreTouches::Chiffres, [this] { entree_soufflet(); },
       vers(saisie_cpression)},
      {saisie_viscosite, FiltreTouches::Numerique, [this] { entree_viscosite(); },
       vers(saisie_soufflet)},
      {saisie_disquerupture, FiltreTouches::Numerique, [this] { entree_disque(); },
       vers(saisie_viscosite)},
  });
  // The frame is tied into chaine_ once the chain is built, like the button and the unit list
  // below.
  lier_eau_surchauffee();
  chaine_->lier_bouton(saisie_nomliquide, Cmd_liquide);
  // The caption's access key set by avec_touche_acces then focuses the button.
  Label_liqusuel->setBuddy(Cmd_liquide);
  chaine_->lier_liste(saisie_viscosite, Combo_uniteviscosite);

  // ---- Change actions ----
  SaisieEntree* m = modele_;
  // Each keystroke feeds the raw text to the model; checks and conversions wait for Enter or a
  // click.
  connect(saisie_nomliquide, &QLineEdit::textChanged, m, &SaisieEntree::nommer);
  connect(saisie_densite, &QLineEdit::textChanged, m, &SaisieEntree::saisir_densite);
  lier_saisies();
  connect(saisie_viscosite, &QLineEdit::textChanged, m, &SaisieEntree::saisir_viscosite);
  connect(saisie_disquerupture, &QLineEdit::textChanged, m, &SaisieEntree::saisir_disque);

  // ---- Lists and buttons ----
  lier_actions();
  Combo_uniteviscosite->definir_action([this] { clic_liste_viscosite(); });

  connect(Cmd_liquide, &QPushButton::clicked, this, [this] {
    // An empty list is read again (the table may have been put right since); a table refused
    // for a cell that is not a number says which.
    if (List_liquide->count() == 0) {
      liste_liquides();
      // montrer_refus_reference returning true means a refusal was shown, and the list is not
      // opened; otherwise even a still empty list opens.
      if (List_liquide->count() == 0 && montrer_refus_reference(chaine(761), QStringLiteral("liquide"))) {
        return;
      }
    }
    // The list takes the focus: the arrows go through it and Enter picks, as a click does.
    ouvrir_liste_de_choix(List_liquide);
    Frame_eausurchauffee->hide();
    // Picking a usual liquid leaves superheated water, so the frame is hidden and the flow unit
    // freed again.
    Combo_unitedebit->setEnabled(true);
    modele_->quitter_liquide_usuel();
  });
  lier_liste_de_choix(List_liquide, Cmd_liquide, [this](int ligne, const QString& nom) {
    // On success the specific gravity is already filled from the table, so the focus skips
    // straight to temperature; on failure it returns to the button.
    if (list_liquideusuel(ligne, nom)) {
      ChaineSaisie::aller(saisie_temp);
    } else {
      Cmd_liquide->setFocus(Qt::OtherFocusReason);
    }
  });
}

// ---------------------------------------------------------------------------------------
// Captions, activation

void Feuille_mdiliquide::textes_fluide() {
  // Captions and tooltips come from numbered strings, so a language change reaches every label
  // through chaine.
  legender_rangs(401);
  Label_nomliquide->setText(chaine(17));
  Label_liqusuel->setText(avec_touche_acces(chaine(761)));
  Label_densite->setText(chaine(21));
  Label_viscosite->setText(chaine(108));
  Label_disc->setText(chaine(30));
  const std::pair<QLineEdit*, int> bulles[] = {{saisie_densite, 302},
                                               {saisie_disquerupture, 311},
                                               {saisie_nomliquide, 312},
                                               {saisie_viscosite, 314}};
  for (const auto& [b, code] : bulles) b->setToolTip(chaine(code));
  Combo_uniteviscosite->setToolTip(chaine(329));
  Cmd_liquide->setToolTip(chaine(694));
  // The name box is cleared and the list hidden whenever the captions are set again.
  saisie_nomliquide->clear();
  List_liquide->hide();
  montrer_debit();
}

void Feuille_mdiliquide::liste_liquides() {
  List_liquide->clear();
  // A missing table leaves the list empty; the button then tries to read it again.
  const auto liquides = tables_liquide().liquides();
  if (liquides) {
    // The list sorts its entries: each keeps its row of the table, stored in the French names'
    // order, which the English names do not follow.
    const QString& langue = langue_programme().langue;
    // Each entry keeps i, its row in the table, so a pick can be traced back however the sorted
    // list orders it; a language other than F or A adds no entry.
    for (int i = 0; i < liquides->size(); ++i) {
      const LigneLiquideUsuel& l = liquides->at(i);
      if (langue == QLatin1String("F")) ajouter_au_choix(List_liquide, l.nom_francais, i);
      if (langue == QLatin1String("A")) ajouter_au_choix(List_liquide, l.nom_anglais, i);
    }
  }
  List_liquide->hide();
}

// ligne_choisie yields null when the table is gone or row `ligne` no longer carries `nom` in the
// current language; the user is then told why and the list is rebuilt.
bool Feuille_mdiliquide::list_liquideusuel(int ligne, const QString& nom) {
  const bool anglais = langue_programme().langue == QLatin1String("A");
  const auto liquides = tables_liquide().liquides();
  const LigneLiquideUsuel* l =
      liquides ? ligne_choisie(*liquides, ligne, nom,
                               [anglais](const LigneLiquideUsuel& x) {
                                 return anglais ? x.nom_anglais : x.nom_francais;
                               })
               : nullptr;
  List_liquide->clearSelection();
  List_liquide->hide();
  if (!l) {
    montrer_choix_refuse(chaine(761), QStringLiteral("liquide"), nom);
    liste_liquides();
    return false;
  }
  // Each setText goes through textChanged, so the model receives the name and the trimmed specific
  // gravity as if they had been typed, around choisir_liquide_usuel.
  saisie_nomliquide->setText(nom);
  modele_->choisir_liquide_usuel(nom);
  saisie_densite->setText(l->densite.trimmed());
  return true;
}

void Feuille_mdiliquide::unitelangue() {
  // The captions of all three pressure-unit lists, the frame's back-pressure list included, follow
  // the language.
  legendes_pression(
      {Combo_unitetarage, Combo_unitecpression, Frame_eausurchauffee->Combo_eaucpression});
  Label_unitereglageressort->setText(chaine(130));
}

void Feuille_mdiliquide::activation() {
  // The unit positions are restored before their captions are set for the current language.
  reprendre_unites();
  unitelangue();
  Frame_eausurchauffee->legender();
  Label_message_saisie_donnee->setText(chaine(565));
}

// ---------------------------------------------------------------------------------------
// Code pop-ups

ControleTable Feuille_mdiliquide::lire_kd() {
  // Under the ISO code the coefficient is checked against the ISO table for the article; any other
  // code uses the base check.
  return modele_->code_iso() ? controle_coefficient_iso(modele_->article())
                             : FeuilleEntree::lire_kd();
}

// ---------------------------------------------------------------------------------------
// Checks and conversions

bool Feuille_mdiliquide::controle_donnee() {
  // Both checks always run: a temperature out of range does not skip the superheated-water check,
  // and the result is accepted only when both pass.
  const bool plage = montrer(modele_->confirmer_temperature(saisie_temp->text()));
  // The checks of superheated water follow even a range refusal.
  const Issue<TemperatureEau> eau =
      controle_temperature_eau_surchauffee(modele_->article(), etat_programme);
  const bool eau_admise = rendre_compte(eau.compte_rendu);
  // A refused superheated-water temperature puts the focus back on temperature, whatever the range
  // check said.
  if (eau.issue == TemperatureEau::Refusee) ChaineSaisie::aller(saisie_temp);
  return plage && eau_admise;
}

void Feuille_mdiliquide::controle_debit() {
  // A hidden flow box has nothing to convert.
  if (saisie_debit_visible()) convertir_debit();
}

bool Feuille_mdiliquide::controle_debit_vide() {
  if (!saisie_debit_visible()) return true;
  // While the frame waits for its flow, the check fails and sends the focus to the frame's flow
  // instead of judging the flow box.
  if (Frame_eausurchauffee->debit_attendu()) {
    Frame_eausurchauffee->aller_au_debit();
    return false;
  }
  return montrer(modele_->controler_debit_present(saisie_debit->text()));
}

bool Feuille_mdiliquide::controle_atm() {
  // A back pressure reached by a click keeps its nature; the click is then spent.
  const bool passe = confirmer_contrepression(etat_programme.clic_saisie != 0, false);
  etat_programme.clic_saisie = 0;
  return passe;
}

void Feuille_mdiliquide::apres_contrepression(bool variable, IssueContrepression issue) {
  // A variable back pressure that is neither refused nor negligible leads on to viscosity, the
  // liquid's row after the bellows; every other case goes to the base.
  if (variable && issue != IssueContrepression::Refusee &&
      issue != IssueContrepression::Negligeable) {
    ChaineSaisie::aller(saisie_viscosite);
    return;
  }
  FeuilleEntree::apres_contrepression(variable, issue);
}

bool Feuille_mdiliquide::controle_soufflet() {
  // A missing bellows is refused where the focus is.
  Verdict v = modele_->confirmer_soufflet(saisie_soufflet->text());
  // Without its return box the verdict leaves the focus where it is; controler_clic adds the move
  // back to the bellows for clicks.
  v.retour.reset();
  return montrer(v);
}

void Feuille_mdiliquide::conversion_viscosite() {
  saisie_viscosite->setCursorPosition(saisie_viscosite->text().size());
  // The conversion works on the article, with the viscosity list's unit position.
  orifex::conversion_viscosite(modele_->article(), Combo_uniteviscosite->index_utile());
}

void Feuille_mdiliquide::prendre_tarage() {
  {
    // Blocking signals keeps the blank from reaching the model, which receives an empty
    // overpressure on the next line instead.
    const QSignalBlocker b(saisie_surpression);
    saisie_surpression->setText(QStringLiteral(" "));
  }
  modele_->saisir_surpression(QString());
  if (!modele_->code_iso()) {
    Combo_coefecoulgaz->show();
    Combo_coefecoulgaz->setEnabled(true);
    Combo_coefecoulgaz->setCurrentIndex(0);
  }
}

void Feuille_mdiliquide::prendre_surpression() {
  // 10 %, or the fixed 0.1 bar of ISO 4126-1 below 1 bar g with its notice.
  const Verdict v = modele_->proposer_surpression();
  montrer(v);
  // A verdict with a return box leaves the focus to montrer; otherwise the cursor goes after the
  // second character of the proposed value.
  if (v.retour) return;
  saisie_surpression->setCursorPosition(2);
}

void Feuille_mdiliquide::quitter_tarage() {
  const std::optional<Verdict> v =
      modele_->depart_tarage(saisie_tarage->text(), Combo_unitetarage->index_utile());
  // No verdict from depart_tarage means nothing to show; otherwise it is shown and the flow is
  // converted again.
  if (!v) return;
  montrer(*v);
  controle_debit();
}

// ---------------------------------------------------------------------------------------
// Enter actions

void Feuille_mdiliquide::entree_densite() {
  if (montrer(modele_->confirmer_densite(saisie_densite->text()))) {
    ChaineSaisie::aller(saisie_temp);
  }
}

void Feuille_mdiliquide::entree_temp() {
  // The temperature is converted before it is checked, and copied only when controle_donnee
  // accepts it.
  conversion_temperature();
  if (!controle_donnee()) return;
  copier_temperature();
  ChaineSaisie::aller(saisie_tempmeca);
}

void Feuille_mdiliquide::entree_tempmeca() {
  // With no flow box the flow row is skipped and the focus goes straight to the set pressure.
  if (!saisie_debit_visible()) {
    ChaineSaisie::aller(saisie_tarage);
    return;
  }
  // The focus moves first, so the frame opening and the design-temperature check can still move it
  // again.
  ChaineSaisie::aller(saisie_debit);
  conversion_tempmeca();
  ouvrir_eau_surchauffee();
  controle_donneetempmeca();
}

void Feuille_mdiliquide::entree_debit() {
  // The focus moves on before the verdict is shown, so any focus the verdict sets comes last.
  ChaineSaisie::aller(saisie_tarage);
  montrer(modele_->confirmer_debit(saisie_debit->text()));
  controle_debit();
}

void Feuille_mdiliquide::entree_tarage() {
  // The model receives the raw text with the unit caption, then checks it against the unit
  // position; only an accepted verdict with no return box moves on to overpressure.
  modele_->saisir_tarage(saisie_tarage->text(), Combo_unitetarage->currentText());
  const Verdict v =
      modele_->confirmer_tarage(saisie_tarage->text(), Combo_unitetarage->index_utile());
  if (montrer(v) && !v.retour) ChaineSaisie::aller(saisie_surpression);
}

void Feuille_mdiliquide::entree_soufflet() {
  ChaineSaisie::aller(saisie_viscosite);
  // The box takes the bellows list's current text rather than anything typed, and the model
  // receives the same text.
  saisie_soufflet->setText(Combo_soufflet->currentText());
  modele_->saisir_soufflet(Combo_soufflet->currentText());
  controle_soufflet();
}

void Feuille_mdiliquide::entree_viscosite() {
  // A refused viscosity is not converted and the focus stays put.
  if (!montrer(modele_->confirmer_viscosite(saisie_viscosite->text()))) return;
  conversion_viscosite();
  ChaineSaisie::aller(saisie_disquerupture);
}

void Feuille_mdiliquide::entree_disque() {
  const Verdict v = modele_->confirmer_disque(saisie_disquerupture->text());
  // A refused disc, or a verdict with a return box, stops short of the calculation.
  if (!montrer(v) || v.retour) return;

  // The spring setting, the coefficient of the code, the viscosity and the flow in their
  // units, and the area (sizing/fin_saisie.h).
  const bool eau = eau_surchauffee() && saisie_debit_visible();
  SaisieFinale saisie;
  saisie.unite_viscosite = Combo_uniteviscosite->index_utile();
  saisie.eau_surchauffee = eau;
  calculer(saisie, saisie_disquerupture, false, [this, eau] {
    // The frame is shown and hidden again only for superheated water; plain liquids skip this
    // step.
    if (!eau) return;
    Frame_eausurchauffee->afficher();
    Frame_eausurchauffee->hide();
  });
}

// ---------------------------------------------------------------------------------------
// Clicks into the boxes

bool Feuille_mdiliquide::avant_clic(Rang rang) {
  // Superheated water waiting for its flow: the frame takes the click.
  if (rang == Rang::Debit && Frame_eausurchauffee->debit_attendu() &&
      Frame_eausurchauffee->isVisible()) {
    // Returning false cancels the click; the frame's own flow gets the focus instead.
    Frame_eausurchauffee->aller_au_debit();
    return false;
  }
  // The flag lets the next controle_atm treat the back pressure as reached by a click.
  if (rang == Rang::Viscosite) etat_programme.clic_saisie = 1;
  return true;
}

void Feuille_mdiliquide::apres_clic(Rang rang) {
  switch (rang) {
    case Rang::Densite:
      List_liquide->hide();
      break;
    case Rang::Temperature:
      Frame_eausurchauffee->effacer_options();
      break;
    case Rang::Tarage:
      // Outside the ISO code, returning to the set pressure hides the ISO overpressure box.
      if (!modele_->code_iso()) saisie_surpressioniso->hide();
      break;
    case Rang::Surpression:
      // Returning to overpressure frees the list again outside ISO and puts it back on its first
      // entry.
      Combo_coefecoulgaz->setEnabled(!modele_->code_iso());
      Combo_coefecoulgaz->setCurrentIndex(0);
      break;
    default:
      break;
  }
}

bool Feuille_mdiliquide::controler_clic(Controle controle) {
  switch (controle) {
    case Controle::Densite:
      return montrer(modele_->confirmer_densite(saisie_densite->text()));
    case Controle::Debit:
      return controle_debit_vide();
    case Controle::Contrepression:
      // The back-pressure check spends the click flag, like every call of controle_atm.
      return controle_atm();
    case Controle::Soufflet:
      // Refused where the focus is on Enter; a click goes back to the bellows.
      if (controle_soufflet()) return true;
      // Unlike Enter, a refused click sends the focus back to the bellows.
      ChaineSaisie::aller(saisie_soufflet);
      return false;
    case Controle::ViscositeConvertie:
      conversion_viscosite();
      return true;
    default:
      return FeuilleEntree::controler_clic(controle);
  }
}

// ---------------------------------------------------------------------------------------
// Lists

void Feuille_mdiliquide::clic_liste_tempmeca() {
  liste_choisie();
  conversion_tempmeca();
  ouvrir_eau_surchauffee();
  // An empty temperature takes the focus first; otherwise it stays on the design temperature.
  ChaineSaisie::aller(saisie_temp->text().isEmpty() ? saisie_temp : saisie_tempmeca);
}

void Feuille_mdiliquide::clic_liste_debit() {
  liste_choisie();
  modele_->choisir_unite(Rang::Debit, Combo_unitedebit->currentText());
  // The focus goes to the first missing row: empty specific gravity gives density; a filled
  // temperature with filled design temperature and a shown flow box gives flow; a filled
  // temperature otherwise gives design temperature; an empty temperature gives temperature.
  if (saisie_densite->text().isEmpty()) {
    ChaineSaisie::aller(saisie_densite);
  } else if (!saisie_temp->text().isEmpty()) {
    const bool vers_debit = !saisie_tempmeca->text().isEmpty() && saisie_debit_visible();
    ChaineSaisie::aller(vers_debit ? saisie_debit : saisie_tempmeca);
  } else {
    ChaineSaisie::aller(saisie_temp);
  }
  // The flow text is converted again in the unit now chosen.
  controle_debit();
}

void Feuille_mdiliquide::clic_liste_tarage() {
  liste_choisie();
  modele_->choisir_unite(Rang::Tarage, Combo_unitetarage->currentText());
  // The focus goes to the first empty of the four earlier boxes, or to the set pressure when all
  // are filled.
  QLineEdit* vide = premier_vide({saisie_densite, saisie_temp, saisie_tempmeca, saisie_debit});
  ChaineSaisie::aller(vide ? vide : saisie_tarage);
}

void Feuille_mdiliquide::clic_liste_surpression() {
  liste_choisie();
  {
    const QSignalBlocker b(saisie_surpression);
    // The box shows the picked text without echoing it, and the model receives it once on the next
    // line.
    saisie_surpression->setText(Combo_coefecoulgaz->currentText());
  }
  modele_->saisir_surpression(Combo_coefecoulgaz->currentText());
  controle_coefecoulgaz();
}

void Feuille_mdiliquide::clic_liste_cpression() {
  // The first empty box before the back pressure, or null when all are filled, goes to
  // choisir_unite_contrepression.
  choisir_unite_contrepression(premier_vide(
      {saisie_temp, saisie_tempmeca, saisie_debit, saisie_tarage, saisie_surpression}));
}

void Feuille_mdiliquide::clic_liste_soufflet() {
  // An accepted bellows choice leads on to viscosity; otherwise the focus goes back to the back
  // pressure.
  ChaineSaisie::aller(choisir_soufflet() ? saisie_viscosite : saisie_cpression);
}

void Feuille_mdiliquide::clic_liste_viscosite() {
  liste_choisie();
  modele_->choisir_unite(Rang::Viscosite, Combo_uniteviscosite->currentText());
  // The focus returns to viscosity and the value is converted into the new unit.
  ChaineSaisie::aller(saisie_viscosite);
  conversion_viscosite();
}

// ---------------------------------------------------------------------------------------
// Superheated water

bool Feuille_mdiliquide::eau_surchauffee() const {
  return est_eau_surchauffee(modele_->article());
}

void Feuille_mdiliquide::montrer_section() {
  afficher_section(Label_section_calculee, eau_surchauffee() ? 4 : 3);
}

void Feuille_mdiliquide::quitter_tempmeca() {
  conversion_tempmeca();
  ouvrir_eau_surchauffee();
}

void Feuille_mdiliquide::ouvrir_eau_surchauffee() { Frame_eausurchauffee->ouvrir(); }

void Feuille_mdiliquide::lier_eau_surchauffee() {
  FrameEauSurchauffee* eau = Frame_eausurchauffee;
  eau->lier(chaine_);
  connect(eau, &FrameEauSurchauffee::ouvert, this, [this] {
    // The flow list is locked on that unit, and the overpressure list is disabled while the frame
    // is open.
    Combo_unitedebit->choisir(1);  // Kg/H: the parts of the flow are mass flows
    Combo_unitedebit->setEnabled(false);
    Combo_coefecoulgaz->setEnabled(false);
  });
  connect(eau, &FrameEauSurchauffee::densite, this, [this](const QString& texte) {
    // The frame's specific gravity reaches the box only with the flow shown, and without signals,
    // so the model is not fed it from here.
    if (!saisie_debit_visible()) return;
    const QSignalBlocker b(saisie_densite);
    saisie_densite->setText(texte);
  });
  eau->ecrire_debit = [this](const QString& texte) {
    saisie_debit->setText(texte);
    // The frame receives the text the box kept after setText, which may differ from `texte`.
    return saisie_debit->text();
  };
  // A flow accepted by the frame leads on to the set pressure.
  connect(eau, &FrameEauSurchauffee::debit_retenu, this,
          [this] { ChaineSaisie::aller(saisie_tarage); });
}

void Feuille_mdiliquide::retour_eau_normale() {
  Frame_eausurchauffee->hide();
  Combo_unitedebit->setEnabled(true);
  {
    // The unit goes back to its first entry without firing the list's action; the texts below are
    // also set without signals, so they do not reach the model from here.
    const QSignalBlocker b(Combo_unitedebit);
    Combo_unitedebit->setCurrentIndex(0);
  }
  {
    const QSignalBlocker b(saisie_nomliquide);
    saisie_nomliquide->setText(QStringLiteral("EAU"));
  }
  {
    const QSignalBlocker b(saisie_densite);
    saisie_densite->setText(QStringLiteral("1"));
  }
  // The flow box is read again in the unit now shown.
  controle_debit();
  // The overpressure list is free again outside the ISO code, and the focus goes back to
  // temperature.
  Combo_coefecoulgaz->setEnabled(!modele_->code_iso());
  ChaineSaisie::aller(saisie_temp);
}

void declarer_fenetres_mdiliquide(RegistreFenetres& r) {
  // The window's name is registered with an action that shows it, so other windows can open it by
  // name.
  r.declarer(Feuille_mdiliquide::kNom, [] { Feuille_mdiliquide::afficher(); });
}

}  // namespace orifex
