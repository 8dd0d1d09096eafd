#include "sizing/ui/feuille_mdivapeur.h"

#include <QEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "affaire/article.h"
#include "affaire/etat.h"
#include "sizing/controles.h"
#include "sizing/gaz.h"
#include "sizing/unites.h"
#include "sizing/vapeur.h"
#include "sizing/ui/installation.h"
#include "common/noms_fenetres.h"
#include "common/ui/touches.h"

namespace orifex {

using namespace entree;

namespace {
// `texte` with its access key on the first `lettre` (either case) after its first character,
// else on its first character.
QString touche_acces(const QString& texte, QChar lettre) {
  const int i = texte.indexOf(lettre, 1, Qt::CaseInsensitive);
  if (texte.contains(QLatin1Char('&')) || i < 0) return avec_touche_acces(texte);
  return texte.left(i) + QLatin1Char('&') + texte.mid(i);
}
}  // namespace

Feuille_mdivapeur::Feuille_mdivapeur(QWidget* parent)
    : FeuilleEntree(parent, kNom, FluideSaisie::Vapeur) {
  listes_cachent_ok_ = false;
  construire();
  premier_champ_ = saisie_tarage;
  champ_code_ = saisie_tarage;
  charger();
  Option_vapsat->setChecked(true);
  option_saturee();
  ecoulement();
  cacher_ok();
}

void Feuille_mdivapeur::construire() {
  construire_rangs({unites_debit_vapeur(), textes(unites_contrepression()),
                    {QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("16"),
                     QStringLiteral("21")},
                    8});
  Combo_coefecoulgaz->setCurrentIndex(1);

  Label_nomvapeur = new QLabel(this);
  Label_nomvapeur->setObjectName(QStringLiteral("Label_nomvapeur"));
  Label_nomvapeur->setFrameShape(QFrame::Panel);
  Label_nomvapeur->setFrameShadow(QFrame::Sunken);
  QFont gras = font();
  gras.setBold(true);
  Label_nomvapeur->setFont(gras);
  Frame_optionvapeur = new QGroupBox(this);
  Frame_optionvapeur->setObjectName(QStringLiteral("Frame_optionvapeur"));
  Option_vapsat = new QRadioButton(Frame_optionvapeur);
  Option_vapsat->setObjectName(QStringLiteral("Option_vapsat"));
  Option_vapsurch = new QRadioButton(Frame_optionvapeur);
  Option_vapsurch->setObjectName(QStringLiteral("Option_vapsurch"));
  auto* lo = new QVBoxLayout(Frame_optionvapeur);
  lo->addWidget(Option_vapsat);
  lo->addWidget(Option_vapsurch);
  // On the keyboard road before the set pressure: Shift+Tab or Up from the set pressure
  // reaches the chosen option, the arrows choose the other one, Tab and Enter go on.
  for (QRadioButton* o : {Option_vapsat, Option_vapsurch}) {
    o->setFocusPolicy(Qt::StrongFocus);
    o->installEventFilter(this);
  }
  listes_unites_ = {Combo_unitetarage, Combo_unitetemp,    Combo_unitetempmeca,
                    Combo_unitedebit,  Combo_coefecoulgaz, Combo_unitecpression};
  index_unites_ = &etat_programme.index_unites_vapeur;

  // Rows.
  poser_rangs(0);
  auto* etat = new QVBoxLayout;
  etat->addWidget(Label_nomvapeur);
  etat->addWidget(Frame_optionvapeur);
  etat->addStretch(1);
  grille_->addLayout(etat, 0, 3, 4, 1);
  grille_->setColumnStretch(4, 1);
  poser(false, {Label_tarage, Label_temp, Label_tempmeca, Label_debit, Label_surpression,
                Label_cpression, Label_soufflet, Label_reglageressoprt});

  // ---- The chain ----
  chainer({
      {saisie_tarage, FiltreTouches::NumeriqueSigne, [this] { entree_tarage(); },
       [this] { ChaineSaisie::aller(option_choisie()); }, [this] { quitter_tarage(); }},
      ligne_temperature(saisie_tarage),
      ligne_temperature_conception(),
      {saisie_debit, FiltreTouches::Numerique, [this] { entree_debit(); }, vers(saisie_tempmeca)},
      {saisie_surpression, FiltreTouches::Numerique, [this] { entree_surpression(); },
       vers_debit(), {}, [this] { prendre_surpression(); }},
      {saisie_cpression, FiltreTouches::Numerique,
       [this] { confirmer_contrepression(false, false); }, vers(saisie_surpression)},
      {saisie_soufflet, FiltreTouches::Libre, [this] { entree_soufflet(); },
       vers_sans_ok(saisie_cpression)},
  });

  // ---- Change actions ----
  lier_saisies();

  // ---- Lists, options and buttons ----
  lier_actions();
  connect(Option_vapsat, &QRadioButton::clicked, this, [this] { option_saturee(); });
  connect(Option_vapsurch, &QRadioButton::clicked, this, [this] { option_surchauffee(); });
}

// ---------------------------------------------------------------------------------------
// Captions, activation

void Feuille_mdivapeur::textes_fluide() {
  legender_rangs(402);
  // Alt+S and Alt+R in either language ("Saturée" / "Saturated", "Surchauffée" /
  // "Superheated"): no other control of the window answers them.
  Option_vapsat->setText(touche_acces(chaine(232), QLatin1Char('s')));
  Option_vapsurch->setText(touche_acces(chaine(233), QLatin1Char('r')));
  Frame_optionvapeur->setTitle(chaine(637));
  // Saturated steam, as if the user had chosen it.
  Option_vapsat->setChecked(true);
  option_saturee();
  montrer_debit();
}

void Feuille_mdivapeur::unitelangue() {
  legendes_pression({Combo_unitetarage, Combo_unitecpression});
  Label_unitereglageressort->setText(chaine(130));
}

void Feuille_mdivapeur::activation() {
  reprendre_unites();
  Label_nomvapeur->setText(
      chaine(modele_->article().naturefluide == vapeur_surchauffee ? 762 : 635));
  Label_message_saisie_donnee->setText(chaine(565));
  unitelangue();
  // The isentropic exponent of steam and its coefficient C.
  modele_->saisir_cpcv(QStringLiteral("1.3"));
  modele_->calculer_coefficient_c();
}

// ---------------------------------------------------------------------------------------
// Steam state

void Feuille_mdivapeur::option_saturee() {
  Combo_unitetemp->setEnabled(false);
  modele_->choisir_vapeur(false);
  Label_nomvapeur->setText(chaine(635));
  saturation();
  if (isVisible()) vers_tarage_apres_option();
}

void Feuille_mdivapeur::proposer_nature() { Option_vapsat->click(); }

void Feuille_mdivapeur::option_surchauffee() {
  vers_tarage_apres_option();
  Combo_unitetemp->setEnabled(true);
  modele_->choisir_vapeur(true);
  Label_nomvapeur->setText(chaine(762));
  saturation_lue_.reset();
}

void Feuille_mdivapeur::choisir_surchauffee() {
  Option_vapsurch->setChecked(true);
  option_surchauffee();
}

bool Feuille_mdivapeur::saturation() {
  const Saturation s = temperature_saturation_code(modele_->article(), etat_programme);
  const bool passe = rendre_compte(s.compte_rendu);
  switch (s.issue) {
    case ResultatSaturation::Trouvee: {
      Combo_unitetemp->setEnabled(false);
      // The table gives °C: the lists show it, so that the text is read in its own unit.
      const QSignalBlocker b1(Combo_unitetemp);
      Combo_unitetemp->setCurrentIndex(0);
      const float valtemp = modele_->article().valtemp;
      const QString texte = modele_->article().temp;
      saisie_temp->setText(texte);
      // Held as the table gives it, not as the box's typing rounds it.
      modele_->tenir_temperature(valtemp);
      saturation_lue_ = valtemp;
      break;
    }
    case ResultatSaturation::HorsTable:
      // The steam is now superheated: the user types its temperature.
      Option_vapsurch->setChecked(true);
      Combo_unitetemp->setEnabled(true);
      Label_nomvapeur->setText(chaine(762));
      saturation_lue_.reset();
      break;
    case ResultatSaturation::SansObjet:
    case ResultatSaturation::Echec:
      break;
  }
  return passe;
}

// ---------------------------------------------------------------------------------------
// Checks and conversions

bool Feuille_mdivapeur::controle_tarage() {
  if (!montrer(modele_->exiger_tarage(saisie_tarage->text()))) return false;
  return modele_->article().naturefluide != vapeur_saturee || saturation();
}

bool Feuille_mdivapeur::controle_donnee() {
  if (!montrer(modele_->confirmer_temperature(saisie_temp->text()))) return false;
  // The turn to superheated steam is a notice: it refuses nothing.
  Verdict v;
  if (modele_->surchauffer(saturation_lue_, v)) {
    choisir_surchauffee();
    montrer(v);
  }
  return true;
}

bool Feuille_mdivapeur::controle_debit() {
  if (!montrer(modele_->confirmer_debit(saisie_debit->text()))) return false;
  convertir_debit();
  return true;
}

void Feuille_mdivapeur::apres_contrepression(bool variable, IssueContrepression issue) {
  if (!variable || issue == IssueContrepression::Refusee) {
    FeuilleEntree::apres_contrepression(variable, issue);
  } else if (issue == IssueContrepression::SouffletImpose) {
    // The dialog sized the item (and noted the inputs of its area).
    brancher_suivi();
    Cmd_ok->show();
    Cmd_ok->setFocus();
  }
}

bool Feuille_mdivapeur::controle_soufflet() {
  return montrer(modele_->confirmer_soufflet(saisie_soufflet->text()));
}

// The spring setting, the service pressure and the area (sizing/fin_saisie.h): the same
// whether the bellows is confirmed with Enter or picked from its list.
void Feuille_mdivapeur::reglage_et_calcul() { calculer({}, saisie_soufflet, true); }

// ---------------------------------------------------------------------------------------
// Enter actions

void Feuille_mdivapeur::entree_tarage() {
  ArticleCourant& a = modele_->article();
  modele_->saisir_tarage(saisie_tarage->text(), Combo_unitetarage->currentText());
  const Verdict v =
      modele_->confirmer_tarage(saisie_tarage->text(), Combo_unitetarage->index_utile());
  if (!montrer(v) || v.retour) return;
  if (!rendre_compte(controle_tarage_vapeur(a, etat_programme))) {
    ChaineSaisie::aller(saisie_tarage);
    return;
  }
  // The overpressure: ISO 4126-1 leaves no choice in the list.
  Combo_coefecoulgaz->setEnabled(!modele_->code_iso());
  montrer(modele_->proposer_surpression());
  if (a.naturefluide == vapeur_saturee) {
    saturation();
    // The saturation temperature, in °C, proposed as design temperature; one the user typed
    // stays, in the unit it was typed in.
    if (!saisie_temp->text().isEmpty() && a.naturefluide == vapeur_saturee &&
        copier_temperature()) {
      const QSignalBlocker b(Combo_unitetempmeca);
      Combo_unitetempmeca->setCurrentIndex(0);
      conversion_tempmeca();
    }
  }
  ChaineSaisie::aller(a.naturefluide == vapeur_saturee ? saisie_tempmeca : saisie_temp);
}

void Feuille_mdivapeur::entree_tempmeca() {
  if (!saisie_debit_visible()) {
    ChaineSaisie::aller(saisie_surpression);
    return;
  }
  conversion_tempmeca();
  if (controle_donneetempmeca()) ChaineSaisie::aller(saisie_debit);
}

void Feuille_mdivapeur::entree_debit() {
  if (controle_debit()) ChaineSaisie::aller(saisie_surpression);
}

void Feuille_mdivapeur::entree_soufflet() {
  saisie_soufflet->setText(Combo_soufflet->currentText());
  modele_->saisir_soufflet(Combo_soufflet->currentText());
  if (!controle_soufflet()) {
    ChaineSaisie::aller(saisie_cpression);
    return;
  }
  reglage_et_calcul();
}

// ---------------------------------------------------------------------------------------
// Clicks into the boxes

void Feuille_mdivapeur::apres_clic(Rang rang) {
  // The bellows: the back pressure checked again, which may ask for its nature again.
  if (rang != Rang::Soufflet) return;
  ChaineSaisie::aller(saisie_cpression);
  confirmer_contrepression(false, false);
}

bool Feuille_mdivapeur::controler_clic(Controle controle) {
  switch (controle) {
    case Controle::TarageExige:
      return controle_tarage();
    case Controle::Saturation:
      return saturation();
    case Controle::Debit:
      return controle_debit();
    default:
      return FeuilleEntree::controler_clic(controle);
  }
}

// ---------------------------------------------------------------------------------------
// Lists

void Feuille_mdivapeur::clic_liste_tarage() {
  modele_->choisir_unite(Rang::Tarage, Combo_unitetarage->currentText());
  liste_choisie();
  ChaineSaisie::aller(saisie_tarage);
}

void Feuille_mdivapeur::clic_liste_debit() {
  modele_->choisir_unite(Rang::Debit, Combo_unitedebit->currentText());
  liste_choisie();
  QLineEdit* vide = premier_vide({saisie_temp, saisie_tempmeca, saisie_debit});
  if (vide) {
    ChaineSaisie::aller(vide);
  } else {
    ChaineSaisie::aller(saisie_debit_visible() ? saisie_debit : saisie_tempmeca);
  }
}

void Feuille_mdivapeur::clic_liste_cpression() {
  choisir_unite_contrepression(premier_vide(
      {saisie_temp, saisie_tempmeca, saisie_debit, saisie_tarage, saisie_surpression}));
}

void Feuille_mdivapeur::clic_liste_soufflet() {
  if (!choisir_soufflet()) {
    ChaineSaisie::aller(saisie_cpression);
    return;
  }
  reglage_et_calcul();
}

// ---------------------------------------------------------------------------------------
// OK, pop-ups, help

QRadioButton* Feuille_mdivapeur::option_choisie() const {
  return Option_vapsurch->isChecked() ? Option_vapsurch : Option_vapsat;
}

void Feuille_mdivapeur::vers_tarage_apres_option() {
  if (!choix_par_fleches_) ChaineSaisie::aller(saisie_tarage);
}

bool Feuille_mdivapeur::touche_option(QRadioButton* option, const QKeyEvent& k) {
  if (k.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  switch (k.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right: {
      // The other option chosen as a click chooses it, the focus kept on it.
      QRadioButton* autre = option == Option_vapsat ? Option_vapsurch : Option_vapsat;
      choix_par_fleches_ = true;
      autre->click();
      choix_par_fleches_ = false;
      autre->setFocus(Qt::TabFocusReason);
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!option->isChecked()) {
        option->click();  // on to the set pressure, as a click
        return true;
      }
      Q_FALLTHROUGH();
    case Qt::Key_Tab:
      ChaineSaisie::aller(saisie_tarage);
      return true;
    case Qt::Key_Backtab:
      return true;  // the first stop of the road
    default:
      return false;
  }
}

bool Feuille_mdivapeur::eventFilter(QObject* objet, QEvent* event) {
  // The back-pressure dialog shows the button after sizing with a forced bellows.
  if (objet == Cmd_ok && event->type() == QEvent::Show) montrer_section();
  if ((objet == Option_vapsat || objet == Option_vapsurch) && event->type() == QEvent::KeyPress) {
    if (touche_option(static_cast<QRadioButton*>(objet), *static_cast<QKeyEvent*>(event)))
      return true;
  }
  return FeuilleEntree::eventFilter(objet, event);
}

void declarer_fenetres_mdivapeur(RegistreFenetres& r) {
  r.declarer(Feuille_mdivapeur::kNom, [] { Feuille_mdivapeur::afficher(); });
}

}  // namespace orifex
