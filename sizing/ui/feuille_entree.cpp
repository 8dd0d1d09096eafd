/*
 * Drives one fluid's entry window over its SaisieEntree model. Rows are built, laid out in the
 * order the model's rules give, captioned and chained for keyboard travel. Typed text reaches the
 * model on each change, while unit lists, clicks and Enter run the model's checks. Each check
 * returns a Verdict that montrer shows, and montrer then runs any back-pressure operation the
 * model's signals left pending and moves the focus. The dans_clic_ flag is set during clicks and
 * list choices so that checks leave the focus where the click put it. premiere_activation_ limits
 * the restoring of units and the jump to the first box to the first showing.
 */
#include "sizing/ui/feuille_entree.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <utility>

#include "common/nombres.h"
#include "sizing/aide_lignes.h"
#include "affaire/article.h"
#include "cadre/barre_etat.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "common/ui/touches.h"
#include "sizing/controles.h"
#include "sizing/unites.h"
#include "sizing/ui/feuille_cpression.h"
#include "common/noms_fenetres.h"

namespace orifex {

FeuilleEntree::FeuilleEntree(QWidget* parent, const QString& nom, FluideSaisie fluide)
    : QWidget(parent) {
  setObjectName(nom);
  // Closing does not delete the widget through Qt; closeEvent hands it to the registry's unload
  // instead.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // The model is made first, because the lambdas below and every later step reach it through
  // modele_.
  creer_modele(fluide);
  // Escape goes back to the home page; it, a new quotation and quit ask first over what was
  // typed.
  demander_avant_de_fermer(this, {.saisie_perdue = [this] { return saisie_tapee(); },
                                  .fermer = [this] { retour_accueil(); }});
}

void FeuilleEntree::charger() {
  // Empties the boxes through vider_boites, with the ISO overpressure box passed to it, and clears
  // the spring setting shown, which only terminer writes back.
  vider_boites(this, saisie_surpressioniso);
  Label_reglageressort->clear();
}

FinSaisie FeuilleEntree::terminer(SaisieFinale saisie) {
  // The flow is handed over as typed text with its list's index, so the model does the conversion
  // itself.
  const DebitSaisi debit{saisie_debit->text(), Combo_unitedebit->index_utile()};
  saisie.unite_tarage = Combo_unitetarage->index_utile();
  const FinSaisie r = modele_->terminer(std::move(saisie), debit, etat_programme);
  const double reglage = modele_->article().valreglageressort;
  // The spring setting is shown only when the outcome says one was set; otherwise the label keeps
  // what it had.
  if (r.reglage) Label_reglageressort->setText(entree::texte_nombre(reglage));
  return r;
}

// Runs in two stages: a refused coefficient stops everything, and shows the section only when
// section_si_refus asks for it. A failed calculation shows the section, sends the focus to retour
// and leaves OK hidden. A passed one runs calcul_fait and then shows the section and the OK
// button.
void FeuilleEntree::calculer(SaisieFinale saisie, QLineEdit* retour, bool section_si_refus,
                             const std::function<void()>& calcul_fait) {
  const FinSaisie r = terminer(std::move(saisie));
  if (!rendre_compte(r.coefficient)) {
    if (section_si_refus) montrer_section();
    return;
  }
  const bool calcule = rendre_compte(r.calcul);
  if (calcule && calcul_fait) calcul_fait();
  montrer_section();
  if (!calcule) {
    ChaineSaisie::aller(retour);
    return;
  }
  montrer_bouton_ok();
}

// Saves the units the lists show; closeEvent calls it before the window is unloaded.
void FeuilleEntree::vartable() { memoriser_unites(*index_unites_, listes_unites_); }

void FeuilleEntree::ecoulement() {
  modele_->regler_ecoulement(Combo_unitedebit->currentText());
  textes_fluide();
  // Each change of flow kind puts the bellows list back on its first entry.
  Combo_soufflet->setCurrentIndex(0);
  // The Kd is reported only when the model has one for this flow kind.
  if (const auto kd = modele_->lire_kd_ecoulement()) rendre_compte(*kd);
}

void FeuilleEntree::choisir_code(int n) {
  changer_code(n);
  code_applique();
  // Code 1 goes through the flow path, which reads the Kd itself; the other codes read the Kd
  // directly.
  if (n == 1) {
    ecoulement();
  } else {
    rendre_compte(lire_kd());
  }
}

ControleTable FeuilleEntree::lire_kd() { return charge_coefficient_kd(modele_->article()); }

void FeuilleEntree::apres_contrepression(bool, IssueContrepression issue) {
  // A refused back pressure sends the focus back to its own box; any other outcome moves on to the
  // bellows box.
  ChaineSaisie::aller(issue == IssueContrepression::Refusee ? saisie_cpression : saisie_soufflet);
}

void FeuilleEntree::choisir_edition(int n) {
  appliquer_edition(n);
  suivre_section();
  ChaineSaisie::aller(champ_code_);
}

void FeuilleEntree::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The flag is read before activation runs, so only the first showing jumps to the first box,
  // whatever activation does to the flag.
  const bool premiere = premiere_activation_;
  activation();
  if (premiere) aller_au_premier_champ(premier_champ_);
}

// The bellows answer depends on the back-pressure unit, so the bellows list is enabled again and
// its box cleared. The focus goes to `vide` when one is given, otherwise to the back-pressure box,
// and the conversion runs after that.
void FeuilleEntree::choisir_unite_contrepression(QLineEdit* vide) {
  modele_->choisir_unite(Rang::Contrepression, Combo_unitecpression->currentText());
  liste_choisie();
  Combo_soufflet->setEnabled(true);
  saisie_soufflet->clear();
  ChaineSaisie::aller(vide ? vide : saisie_cpression);
  conversion_cpression();
}

bool FeuilleEntree::choisir_soufflet() {
  liste_choisie();
  saisie_soufflet->setText(Combo_soufflet->currentText());
  modele_->saisir_soufflet(Combo_soufflet->currentText());
  // Set while the bellows check runs, so that the checks it reaches (controle_coefecoulgaz,
  // confirmer_contrepression) leave the focus on the list just clicked.
  dans_clic_ = true;
  const bool passe = controle_soufflet();
  dans_clic_ = false;
  return passe;
}

void FeuilleEntree::mouseReleaseEvent(QMouseEvent* event) {
  // A release that ouvrir_menu_codes takes, over the code frames, opens a code menu; any other
  // goes to QWidget.
  if (!ouvrir_menu_codes(event, Frame_floapi520, Frame_floapi526)) {
    QWidget::mouseReleaseEvent(event);
  }
}

bool FeuilleEntree::eventFilter(QObject* objet, QEvent* event) {
  // filtre_labels answers only for the events it handles; anything else falls through to QWidget.
  if (const auto r = filtre_labels(objet, event)) return *r;
  return QWidget::eventFilter(objet, event);
}

void FeuilleEntree::closeEvent(QCloseEvent* event) {
  vartable();
  event->accept();
  RegistreFenetres::instance().decharger(objectName());
}

void FeuilleEntree::aller_au_premier_champ(QLineEdit* champ) {
  // Once the main frame has shown the window, which gives the focus to a control of its own
  // choosing; what the window's activation decides comes after it.
  QPointer<FeuilleEntree> moi(this);
  // Deferred to the event loop and guarded by a QPointer, because the window may be gone before
  // the timer fires. It is skipped when the OK button is already visible, meaning a calculation
  // has finished.
  QTimer::singleShot(0, this, [moi, champ] {
    if (moi && !moi->Cmd_ok->isVisible()) ChaineSaisie::aller(champ);
  });
}

// The flow box only exists on screen when the model does not impose the orifice.
bool FeuilleEntree::saisie_debit_visible() const { return !modele_->orifice_impose(); }

// Returns the first empty box in the order given and skips a hidden flow box, so that box never
// counts as missing. It returns nullptr when every box has text.
QLineEdit* FeuilleEntree::premier_vide(std::initializer_list<QLineEdit*> boites) const {
  for (QLineEdit* b : boites) {
    if (b == saisie_debit && !saisie_debit_visible()) continue;
    if (b->text().isEmpty()) return b;
  }
  return nullptr;
}

void FeuilleEntree::montrer_debit() {
  const bool debit = saisie_debit_visible();
  for (QWidget* w : {static_cast<QWidget*>(Label_debit), static_cast<QWidget*>(saisie_debit),
                     static_cast<QWidget*>(Combo_unitedebit)}) {
    w->setVisible(debit);
  }
}

void FeuilleEntree::lier_listes() {
  // Each box is tied to the list beside it; the overpressure box goes with the overpressure list
  // rather than a unit list.
  const std::pair<QLineEdit*, ListeUnites*> rangs[] = {
      {saisie_temp, Combo_unitetemp},           {saisie_tempmeca, Combo_unitetempmeca},
      {saisie_debit, Combo_unitedebit},         {saisie_tarage, Combo_unitetarage},
      {saisie_surpression, Combo_coefecoulgaz}, {saisie_cpression, Combo_unitecpression},
      {saisie_soufflet, Combo_soufflet}};
  for (const auto& [boite, liste] : rangs) chaine_->lier_liste(boite, liste);
}

void FeuilleEntree::appliquer_code(int n) {
  // The model answers with the caption code of panel 3, and 0 means the code was not taken, so
  // nothing on screen changes.
  const int panneau = modele_->choisir_code(n);
  if (!panneau) return;
  ecrire_panneau(3, chaine(panneau), true);
  // For example, with n = 1 the API 526 frame is shown, the API 520 frame is hidden and panel 4 is
  // left as it was. With n = 2 or more, panel 4 is hidden and both frames are shown.
  if (n >= 2) montrer_panneau(4, false);
  Frame_floapi526->show();
  Frame_floapi526->raise();
  Frame_floapi520->setVisible(n >= 2);
}

void FeuilleEntree::appliquer_edition(int n) {
  // As with codes, 0 from the model leaves the window untouched; otherwise both code frames close.
  const int panneau = modele_->choisir_edition(n);
  if (!panneau) return;
  ecrire_panneau(4, chaine(panneau), true);
  Frame_floapi520->hide();
  Frame_floapi526->hide();
}

void FeuilleEntree::creer_modele(FluideSaisie fluide) {
  fluide_ = fluide;
  modele_ = new SaisieEntree(fluide, article_courant, this);
  connect(modele_, &SaisieEntree::texte_propose, this, [this](Rang r, const QString& t) {
    if (QLineEdit* b = boite(r)) {
      // Signals are blocked so the proposed text is not sent back to the model through the
      // textChanged links of lier_saisies.
      const QSignalBlocker bloque(b);
      b->setText(t);
    }
  });
  connect(modele_, &SaisieEntree::surpression_fixe, this, [this](bool fixe) {
    // Exactly one of the two shares the overpressure cell: the list when the overpressure is free,
    // the ISO box when it is fixed.
    Combo_coefecoulgaz->setVisible(!fixe);
    saisie_surpressioniso->setVisible(fixe);
  });
  // A dialog left without an answer, or not waited for (steam), refuses nothing.
  connect(modele_, &SaisieEntree::nature_contrepression_demandee, this, [this] {
    // Stored rather than run, because montrer runs it once, after the verdict's balloons.
    apres_messages_ = [f = fluide_] {
      return FeuilleContrepression::ouvrir(f) != IssueContrepression::Refusee;
    };
  });
  connect(modele_, &SaisieEntree::contrepression_rendue_variable, this, [this] {
    apres_messages_ = [f = fluide_] {
      return FeuilleContrepression::variable_sans_dialogue(f) != IssueContrepression::Refusee;
    };
  });
  connect(modele_, &SaisieEntree::liste_soufflet_active, this,
          [this](bool actif) { Combo_soufflet->setEnabled(actif); });
}

QLineEdit* FeuilleEntree::boite(Rang r) const {
  // The rows every window has are looked up first, then the window's own rows. nullptr means this
  // window has no box for the rank.
  switch (r) {
    case Rang::Tarage:
      return saisie_tarage;
    case Rang::Temperature:
      return saisie_temp;
    case Rang::TemperatureConception:
      return saisie_tempmeca;
    case Rang::Debit:
      return saisie_debit;
    case Rang::Surpression:
      return saisie_surpression;
    case Rang::Contrepression:
      return saisie_cpression;
    case Rang::Soufflet:
      return saisie_soufflet;
    default:
      break;
  }
  for (const RangPropre& p : rangs_propres_) {
    if (p.rang == r) return p.boite;
  }
  return nullptr;
}

bool FeuilleEntree::montrer(const Verdict& v) {
  // The order matters: balloons, beep and report come first, then the pending operation, then the
  // focus named by the verdict, and the section last.
  for (const MessageSaisie& m : v.messages) {
    afficher_bulle({m.message.titre_affiche(), m.message.texte_affiche(), m.message.son, m.modal,
                    false});
  }
  if (v.bip) QApplication::beep();
  reporter(v, etat_programme);
  bool passe = v.ok;
  if (apres_messages_) {
    // Taken out before it runs, so that a montrer reached from inside the operation cannot run it
    // a second time.
    const std::function<bool()> operation = std::exchange(apres_messages_, nullptr);
    // A refused operation fails the whole check even when the verdict itself passed.
    if (!operation()) passe = false;
  }
  if (v.retour) {
    if (QLineEdit* b = boite(*v.retour)) ChaineSaisie::aller(b);
  }
  // A confirmation may have changed the item (the back-pressure dialog, a value proposed).
  suivre_section();
  return passe;
}

void FeuilleEntree::conversion_tempmeca() {
  modele_->convertir_temperature_conception(saisie_tempmeca->text(),
                                            Combo_unitetempmeca->index_utile(),
                                            Combo_unitetempmeca->currentText());
}

bool FeuilleEntree::controle_donneetempmeca() {
  return montrer(modele_->confirmer_temperature_conception(saisie_tempmeca->text()));
}

bool FeuilleEntree::copier_temperature() {
  // The model decides whether the temperature is copied into the design temperature; nothing more
  // happens when it is not.
  if (!modele_->copier_temperature(saisie_temp->text(), saisie_tempmeca->text())) return false;
  // As if typed: the design temperature's unit is the one its list shows.
  modele_->saisir_temperature_conception(saisie_tempmeca->text(),
                                         Combo_unitetempmeca->currentText());
  return true;
}

void FeuilleEntree::conversion_temperature() {
  modele_->convertir_temperature(saisie_temp->text(), Combo_unitetemp->index_utile(),
                                 Combo_unitetemp->currentText());
}

void FeuilleEntree::conversion_cpression() {
  modele_->convertir_contrepression(saisie_cpression->text(), Combo_unitecpression->index_utile(),
                                    Combo_unitecpression->currentText());
}

void FeuilleEntree::convertir_debit() {
  modele_->convertir_debit(saisie_debit->text(), Combo_unitedebit->index_utile(),
                           Combo_unitedebit->currentText());
}

bool FeuilleEntree::controle_donnee() {
  return montrer(modele_->confirmer_temperature(saisie_temp->text()));
}

void FeuilleEntree::entree_temp() {
  // The focus moves on before the check, so a verdict that names a return box can still take it
  // back, because montrer moves the focus last.
  conversion_temperature();
  ChaineSaisie::aller(saisie_tempmeca);
  // The copy happens only once the temperature has passed its check.
  if (controle_donnee()) copier_temperature();
}

bool FeuilleEntree::conversion_tarage() {
  // The unit is set on the model before the conversion that reads it.
  modele_->choisir_unite(Rang::Tarage, Combo_unitetarage->currentText());
  return montrer(modele_->convertir_tarage(saisie_tarage->text(), Combo_unitetarage->index_utile()));
}

bool FeuilleEntree::controle_coefecoulgaz() {
  const bool passe = montrer(modele_->controler_surpression());
  // During a click or list choice the focus stays put; otherwise a passed overpressure leads to
  // the back pressure.
  if (passe && !dans_clic_) ChaineSaisie::aller(saisie_cpression);
  return passe;
}

bool FeuilleEntree::confirmer_contrepression(bool clic, bool legende) {
  const Verdict v = modele_->confirmer_contrepression(
      saisie_cpression->text(), Combo_unitecpression->index_utile(),
      Combo_unitecpression->currentText(), clic);
  // The plain caption is restored before the verdict is shown; a caption that named the nature of
  // the back pressure would otherwise stay.
  if (v.ok && legende) Label_cpression->setText(chaine(27));
  if (!montrer(v)) return false;
  // A back pressure of "0" gets the atmospheric caption and moves on to the bellows. For example,
  // typing 0 and pressing Enter shows that caption and the focus lands in the bellows box.
  if (saisie_cpression->text() == QLatin1String("0")) {
    Label_cpression->setText(legende_contrepression_atm());
  } else if (!clic) {
    return true;  // the dialog has taken over
  }
  if (!dans_clic_) ChaineSaisie::aller(saisie_soufflet);
  return true;
}

// A line without its own click action falls back to clic_champ on its box. The ISO overpressure
// box is appended last with no filter and no actions. The lists are linked only after every box is
// in the chain.
void FeuilleEntree::chainer(std::initializer_list<LigneChaine> lignes) {
  chaine_ = new ChaineSaisie(this);
  for (const LigneChaine& l : lignes) {
    ChampSaisie c{l.boite, l.filtre, l.entree, l.haut,
                  l.clic ? l.clic : std::function<void()>([this, b = l.boite] { clic_champ(b); })};
    c.perte_focus = l.perte;
    c.prise_focus = l.prise;
    c.selection_retour_arriere = l.selection_retour_arriere;
    c.curseur_fin_apres_touche = l.curseur_fin_apres_touche;
    chaine_->ajouter(c);
  }
  chaine_->ajouter({saisie_surpressioniso, FiltreTouches::Aucun, {}, {}, {}});
  lier_listes();
}

std::function<void()> FeuilleEntree::vers(QLineEdit* b) {
  return [b] { ChaineSaisie::aller(b); };
}

std::function<void()> FeuilleEntree::vers_sans_ok(QLineEdit* b) {
  return [this, b] {
    ChaineSaisie::aller(b);
    cacher_ok();
  };
}

// Goes to the flow box, or skips it to the design temperature when the orifice is imposed.
std::function<void()> FeuilleEntree::vers_debit() {
  return [this] { ChaineSaisie::aller(saisie_debit_visible() ? saisie_debit : saisie_tempmeca); };
}

void FeuilleEntree::quitter_tarage() {
  montrer(modele_->quitter_tarage(saisie_tarage->text(), Combo_unitetarage->index_utile()));
}

void FeuilleEntree::prendre_surpression() {
  // Only checked while the overpressure is the fixed ISO value.
  if (modele_->surpression_iso()) montrer(modele_->surpression_iso_basse());
}

FeuilleEntree::LigneChaine FeuilleEntree::ligne_temperature(QLineEdit* avant) {
  return {saisie_temp, FiltreTouches::NumeriqueSigne, [this] { entree_temp(); }, vers(avant),
          [this] { conversion_temperature(); }};
}

FeuilleEntree::LigneChaine FeuilleEntree::ligne_temperature_conception() {
  return {saisie_tempmeca, FiltreTouches::NumeriqueSigne, [this] { entree_tempmeca(); },
          vers(saisie_temp), [this] { quitter_tempmeca(); }};
}

void FeuilleEntree::entree_surpression() {
  const Verdict v = modele_->confirmer_surpression(saisie_surpression->text());
  // When the verdict named a return box, montrer has already put the focus there, so it stays
  // there.
  if (montrer(v) && !v.retour) ChaineSaisie::aller(saisie_cpression);
}

// Builds the widgets only. The grid is made without a parent here and is attached to the window by
// poser.
void FeuilleEntree::construire_rangs(const FormeEntree& forme) {
  habiller_feuille_entree(this);
  auto label = [this](const char* nom) { return label_entree(this, nom); };
  auto boite = [this](const char* nom, int longueur) { return boite_entree(this, nom, longueur); };
  auto liste = [this](const char* nom, const QStringList& textes) {
    return new ListeUnites(QLatin1String(nom), textes, this);
  };
  Label_temp = label("Label_temp");
  Label_tempmeca = label("Label_tempmeca");
  Label_debit = label("Label_debit");
  Label_tarage = label("Label_tarage");
  Label_surpression = label("Label_surpression");
  Label_cpression = label("Label_cpression");
  Label_soufflet = label("Label_soufflet");
  Label_reglageressoprt = label("Label_reglageressoprt");

  saisie_temp = boite("saisie_temp", 6);
  saisie_tempmeca = boite("saisie_tempmeca", 6);
  saisie_debit = boite("saisie_debit", 10);
  saisie_tarage = boite("saisie_tarage", 8);
  saisie_surpression = boite("saisie_surpression", 3);
  saisie_surpressioniso = boite_surpression_iso(this);
  saisie_cpression = boite("saisie_cpression", 8);
  saisie_soufflet = boite("saisie_soufflet", forme.longueur_soufflet);

  Combo_unitetemp = liste("Combo_unitetemp", textes(unites_temperature()));
  Combo_unitetempmeca = liste("Combo_unitetempmeca", textes(unites_temperature()));
  Combo_unitedebit = liste("Combo_unitedebit", forme.unites_debit);
  Combo_unitetarage = liste("Combo_unitetarage", textes(unites_pression()));
  Combo_coefecoulgaz = liste("Combo_coefecoulgaz", forme.surpressions);
  Combo_unitecpression = liste("Combo_unitecpression", forme.unites_contrepression);
  Combo_soufflet = liste("Combo_soufflet", {chaine(72), chaine(71)});

  Cmd_ok = bouton_ok_entree(this);
  // Reached only by clicking, so Tab and the chain never land on OK.
  Cmd_ok->setFocusPolicy(Qt::ClickFocus);

  Label_reglageressort = new QLabel(this);
  Label_reglageressort->setObjectName(QStringLiteral("Label_reglageressort"));
  Label_reglageressort->setFrameShape(QFrame::Panel);
  Label_reglageressort->setFrameShadow(QFrame::Sunken);
  Label_reglageressort->setFixedWidth(110);
  Label_unitereglageressort = new QLabel(this);
  Label_unitereglageressort->setObjectName(QLatin1String(forme.nom_unite_reglage));
  Label_message_saisie_donnee = new QLabel(this);
  Label_message_saisie_donnee->setObjectName(QStringLiteral("Label_message_saisie_donnee"));
  Label_section_calculee = new QLabel(this);
  Label_section_calculee->setObjectName(QStringLiteral("Label_section_calculee"));
  QFont gras = font();
  gras.setBold(true);
  Label_section_calculee->setFont(gras);

  grille_ = new QGridLayout;
  grille_->setHorizontalSpacing(8);
  grille_->setVerticalSpacing(3);
}

void FeuilleEntree::creer_propres(
    std::initializer_list<std::pair<QLabel**, const char*>> labels,
    std::initializer_list<std::tuple<QLineEdit**, const char*, int>> boites) {
  // Writes each new widget through the member pointer it is given.
  for (const auto& [l, nom] : labels) *l = label_entree(this, nom);
  for (const auto& [b, nom, longueur] : boites) *b = boite_entree(this, nom, longueur);
}

void FeuilleEntree::ligne(int r, QLabel* l, QWidget* b, QWidget* x) {
  // The columns are fixed: caption in 0, box in 1, unit list or extra in 2.
  grille_->addWidget(l, r, 0);
  grille_->addWidget(b, r, 1, Qt::AlignLeft);
  if (x) grille_->addWidget(x, r, 2, Qt::AlignLeft);
}

// Lets the overpressure list and the ISO box share one grid cell, with a stretch keeping them
// left.
QWidget* FeuilleEntree::paire(QWidget* a, QWidget* b) {
  auto* w = new QWidget(this);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(a);
  h->addWidget(b);
  h->addStretch(1);
  return w;
}

void FeuilleEntree::poser_rangs(int premier) {
  const RangPropre communs[] = {
      {Rang::Temperature, Label_temp, saisie_temp, Combo_unitetemp},
      {Rang::TemperatureConception, Label_tempmeca, saisie_tempmeca, Combo_unitetempmeca},
      {Rang::Debit, Label_debit, saisie_debit, Combo_unitedebit},
      {Rang::Tarage, Label_tarage, saisie_tarage, Combo_unitetarage},
      {Rang::Surpression, Label_surpression, saisie_surpression,
       paire(Combo_coefecoulgaz, saisie_surpressioniso)},
      {Rang::Contrepression, Label_cpression, saisie_cpression, Combo_unitecpression},
      {Rang::Soufflet, Label_soufflet, saisie_soufflet, Combo_soufflet}};
  int r = premier;
  // Rows follow the model's order of ranks, and each rank advances the row even when no widget
  // matches it, which leaves that row empty. For example, with premier = 0 and seven ranks, the
  // spring-setting row lands in row 7.
  for (const Rang rang : modele_->regles().rangs) {
    for (const RangPropre& p : communs) {
      if (p.rang == rang) ligne(r, p.label, p.boite, p.apres);
    }
    for (const RangPropre& p : rangs_propres_) {
      if (p.rang == rang) ligne(r, p.label, p.boite, p.apres);
    }
    ++r;
  }
  ligne(r, Label_reglageressoprt, Label_reglageressort, Label_unitereglageressort);
}

// With `etirer` the grid takes the spare height; without it, a stretch pushes the message and OK
// row to the bottom.
void FeuilleEntree::poser(bool etirer, std::initializer_list<QLabel*> aides) {
  auto* bas = new QHBoxLayout;
  auto* textes_bas = new QVBoxLayout;
  textes_bas->addWidget(Label_message_saisie_donnee);
  textes_bas->addWidget(Label_section_calculee);
  bas->addLayout(textes_bas, 1);
  bas->addWidget(Cmd_ok, 0, Qt::AlignRight | Qt::AlignBottom);

  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(10, 8, 14, 8);
  principal->addLayout(grille_, etirer ? 1 : 0);
  if (!etirer) principal->addStretch(1);
  principal->addLayout(bas);

  // Code pop-ups (not in the layout: shown where the right button is released).
  creer_menu_codes();
  // The help labels answer What's This through the event filter; legender_rangs gives them their
  // text.
  for (QLabel* l : aides) {
    l->setCursor(Qt::WhatsThisCursor);
    l->installEventFilter(this);
    aides_.append(l);
  }
}

void FeuilleEntree::legender_rangs(int titre, bool liste_soufflet) {
  setWindowTitle(chaine(titre));
  if (liste_soufflet) {
    // The two bellows entries are renamed in place, which keeps the index already chosen.
    Combo_soufflet->setItemText(0, chaine(72));
    Combo_soufflet->setItemText(1, chaine(71));
  }
  const std::pair<QLabel*, int> legendes[] = {
      {Label_temp, 22},        {Label_tempmeca, 23},    {Label_debit, 24},
      {Label_tarage, 25},      {Label_surpression, 26}, {Label_cpression, 27},
      {Label_soufflet, 28},    {Label_reglageressoprt, 31}};
  for (const auto& [l, code] : legendes) l->setText(chaine(code));
  // The back-pressure caption later names the nature of the back pressure: the caption column
  // keeps the room of its longest text, so the boxes never move when it changes.
  reserver_largeur(Label_cpression, legendes_contrepression());
  const std::pair<QLineEdit*, int> bulles[] = {
      {saisie_temp, 303},       {saisie_tempmeca, 304},    {saisie_debit, 305},
      {saisie_tarage, 306},     {saisie_surpression, 307}, {saisie_cpression, 308},
      {saisie_soufflet, 309}};
  for (const auto& [b, code] : bulles) b->setToolTip(chaine(code));
  const std::pair<ListeUnites*, int> listes[] = {
      {Combo_unitetemp, 321},   {Combo_unitetempmeca, 322}, {Combo_unitedebit, 323},
      {Combo_unitetarage, 324}, {Combo_coefecoulgaz, 325},  {Combo_unitecpression, 326},
      {Combo_soufflet, 327}};
  for (const auto& [l, code] : listes) l->setToolTip(chaine(code));
  for (QLabel* l : std::as_const(aides_)) {
    // The help text is looked up by this window's name together with the label's name.
    l->setWhatsThis(texte_aide_ligne(objectName(), l->objectName()));
  }
  Cmd_ok->setToolTip(chaine(691));
}

void FeuilleEntree::reprendre_unites() {
  // Units are restored only on the first activation; later activations keep what the user picked.
  if (!premiere_activation_) return;
  premiere_activation_ = false;
  restaurer_unites(*index_unites_, listes_unites_, Combo_coefecoulgaz);
}

void FeuilleEntree::clic_champ(QLineEdit* b) {
  std::optional<Rang> rang;
  // Only the ranks this window's rules list can be clicked. A box that is not one of them, or a
  // click that avant_clic refuses, does nothing.
  for (const Rang r : modele_->regles().rangs) {
    if (boite(r) == b) rang = r;
  }
  if (!rang || !avant_clic(*rang)) return;
  if (clic_cache_ok(*rang)) cacher_ok();
  const ClicRang clic = modele_->rouvrir(*rang);
  montrer_section();
  if (clic.focus_avant()) ChaineSaisie::aller(b);
  // The flag holds only around the model's checks, so the focus is decided by the click's outcome
  // and not by the checks.
  dans_clic_ = true;
  const IssueClic issue =
      modele_->cliquer(*rang, [this](Controle c) { return controler_clic(c); });
  dans_clic_ = false;
  if (issue.passe) apres_clic(*rang);
  if (issue.focus) {
    if (QLineEdit* focus = boite(*issue.focus)) ChaineSaisie::aller(focus);
  }
}

bool FeuilleEntree::controler_clic(Controle controle) {
  // Turns the model's named checks into this window's own; converting the back pressure cannot
  // fail.
  switch (controle) {
    case Controle::Temperature:
      return controle_donnee();
    case Controle::TemperatureConception:
      return controle_donneetempmeca();
    case Controle::TarageExige:
      return montrer(modele_->exiger_tarage(saisie_tarage->text()));
    case Controle::TarageConverti:
      return conversion_tarage();
    case Controle::Surpression:
      return controle_coefecoulgaz();
    case Controle::ContrepressionConvertie:
      conversion_cpression();
      return true;
    case Controle::Soufflet:
      return controle_soufflet();
    default:
      break;
  }
  // A check of a row this window does not have checks nothing.
  return true;
}

void FeuilleEntree::lier_saisies() {
  SaisieEntree* m = modele_;
  // Each keystroke reaches the model with the unit text its list shows at that moment.
  connect(saisie_tarage, &QLineEdit::textChanged, this,
          [this, m](const QString& t) { m->saisir_tarage(t, Combo_unitetarage->currentText()); });
  connect(saisie_temp, &QLineEdit::textChanged, this, [this, m](const QString& t) {
    m->saisir_temperature(t, Combo_unitetemp->currentText());
  });
  connect(saisie_tempmeca, &QLineEdit::textChanged, this, [this, m](const QString& t) {
    m->saisir_temperature_conception(t, Combo_unitetempmeca->currentText());
  });
  connect(saisie_debit, &QLineEdit::textChanged, this,
          [this, m](const QString& t) { m->saisir_debit(t, Combo_unitedebit->currentText()); });
  // Overpressure and back pressure take no unit text here, so they are connected straight to the
  // model.
  connect(saisie_surpression, &QLineEdit::textChanged, m, &SaisieEntree::saisir_surpression);
  connect(saisie_cpression, &QLineEdit::textChanged, m, &SaisieEntree::saisir_contrepression);
}

void FeuilleEntree::lier_actions() {
  Combo_unitetemp->definir_action([this] { clic_liste_temp(); });
  Combo_unitetempmeca->definir_action([this] { clic_liste_tempmeca(); });
  Combo_unitedebit->definir_action([this] { clic_liste_debit(); });
  Combo_unitetarage->definir_action([this] { clic_liste_tarage(); });
  Combo_coefecoulgaz->definir_action([this] { clic_liste_surpression(); });
  Combo_unitecpression->definir_action([this] { clic_liste_cpression(); });
  Combo_soufflet->definir_action([this] { clic_liste_soufflet(); });
  connect(Cmd_ok, &QPushButton::clicked, this, [this] { ok(); });
}

void FeuilleEntree::liste_choisie() {
  // Some windows keep OK visible when a list changes; every choice marks the item modified.
  if (listes_cachent_ok_) cacher_ok();
  etat_programme.indicateur_modif = 1;
}

void FeuilleEntree::clic_liste_surpression() {
  liste_choisie();
  // The chosen text enters the box and so reaches saisir_surpression through textChanged.
  saisie_surpression->setText(Combo_coefecoulgaz->currentText());
  ChaineSaisie::aller(saisie_cpression);
}

void FeuilleEntree::clic_liste_temp() {
  liste_choisie();
  conversion_temperature();
  // The design temperature follows the temperature's unit and is re-read in that unit.
  Combo_unitetempmeca->setCurrentIndex(Combo_unitetemp->currentIndex());
  // The design temperature is read in the unit its list now shows.
  conversion_tempmeca();
  ChaineSaisie::aller(saisie_temp);
}

void FeuilleEntree::clic_liste_tempmeca() {
  liste_choisie();
  conversion_tempmeca();
  // An empty temperature is asked for first.
  ChaineSaisie::aller(saisie_temp->text().isEmpty() ? saisie_temp : saisie_tempmeca);
}

void FeuilleEntree::creer_menu_codes() {
  orifex::creer_menu_codes(this, Frame_floapi520, Frame_floapi526, Label_520avec, Label_520sans,
                           Label_asme, Label_iso, Label_api526);
}

std::optional<bool> FeuilleEntree::filtre_labels(QObject* objet, QEvent* event) {
  return orifex::filtre_labels(
      objet, event, Frame_floapi520, Frame_floapi526,
      {Label_520avec, Label_520sans, Label_asme, Label_iso}, Label_api526,
      [this](int n) { choisir_code(n); }, [this](int n) { choisir_edition(n); });
}

}  // namespace orifex
