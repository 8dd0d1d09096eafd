#include "sizing/ui/feuille_calcul.h"

#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QTimer>

#include "affaire/article.h"
#include "common/langue.h"
#include "affaire/etat.h"
#include "affaire/fin_offre.h"
#include "cadre/fenetres.h"
#include "cadre/ui/cadre.h"
#include "cadre/saisie_fluide.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "common/ui/mesures.h"
#include "common/ui/touches.h"
#include "sizing/capacite.h"
#include "sizing/materiaux.h"
#include "sizing/ui/feuille_mdigaz.h"
#include "sizing/ui/installation.h"
#include "common/noms_fenetres.h"

namespace orifex {

namespace {

const QString kNom = fenetres::Feuille_calcul;

void declarer(RegistreFenetres& r) {
  r.declarer(fenetres::Feuille_calcul, [] { Feuille_calcul::ouvrir(); });
}

void bulle(int titre, int texte, int son) {
  afficher_bulle({chaine(titre), chaine(texte), son, true, false});
}

// An area as the window shows it: the held value, up to four decimals.
QString texte_section(double valeur) { return QString::number(valeur, 'g', 12); }

bool debit_donne() { return article_courant.choixcalcul == QLatin1String("debit"); }

// Position of the gas window's flow-unit list; the position saved by its OK button when the
// window is no longer loaded.
int index_unite_debit_gaz() {
  if (const Feuille_mdigaz* g = Feuille_mdigaz::instance()) return g->index_unite_debit();
  return etat_programme.index_unites_gaz[2];
}

// The window lives in a sub-window of the main frame when there is one.
void decharger_fenetre(QObject* f) {
  auto* w = qobject_cast<QWidget*>(f);
  if (!w) {
    f->deleteLater();
    return;
  }
  w->hide();
  if (auto* sous = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
    sous->hide();
    sous->deleteLater();
  } else {
    w->deleteLater();
  }
}

}  // namespace

void declarer_fenetres_calcul(RegistreFenetres& r) { declarer(r); }

Feuille_calcul::Feuille_calcul(QWidget* parent) : QWidget(parent) {
  setObjectName(kNom);
  setAttribute(Qt::WA_DeleteOnClose);
  construire();
  RegistreFenetres::instance().enregistrer(kNom, this, decharger_fenetre);
  charger();
  // Escape goes back, never forward: the window closes as its frame's close button closes it,
  // and the entry window it came from takes the front with its data (closeEvent). Continue,
  // which opens the accessories, is pressed only on purpose. With the list of "Changer
  // d'orifice" open, Escape closes that list alone.
  demander_avant_de_fermer(this, {.reculer = [this] { return fermer_changement(); }});
}

Feuille_calcul::~Feuille_calcul() = default;

Feuille_calcul* Feuille_calcul::ouvrir() {
  RegistreFenetres::instance().decharger(kNom);
  auto* f = new Feuille_calcul;
  afficher_dans_cadre(f);
  // Left 6800, top 1950 twips on a screen of 15 twips per pixel.
  const QPoint place(px(6800), px(1950));
  if (auto* sous = qobject_cast<QMdiSubWindow*>(f->parentWidget())) {
    sous->adjustSize();
    sous->move(place);
  } else {
    f->move(place);
  }
  return f;
}

void Feuille_calcul::textes_calcul() {
  setWindowTitle(texte_local(QStringLiteral("Calcul"), QStringLiteral("Calculation")));
  Label__section->setText(chaine(article_courant.api_520 == QLatin1String("4") ? 543 : 85));
  Frame_normebrides->setTitle(chaine(330));
  Frame_matierecorps->setTitle(chaine(331));
  for (QGroupBox* g : {Frame_classepression, Frame_classepressiondin, Frame_classepressionisopn}) {
    g->setTitle(chaine(332));
  }
  Frame_figure->setTitle(chaine(515));
  Cmd_calcul->setText(chaine(692));
  Cmd_impose->setText(chaine(692));
  Cmd_changer->setText(chaine(334));
  Cmd_table->setText(QStringLiteral("Table"));
  Cmd_continuer->setToolTip(chaine(691));
  Label_message->setText(texte_local(QStringLiteral("Sélection de la norme de brides"),
                                     QStringLiteral("Selection of the flange standard")));
  for (QRadioButton* b : {Option_ansi, Option_din, Option_isopn}) b->setToolTip(chaine(490));
}

void Feuille_calcul::charger() {
  const ArticleCourant& a = article_courant;
  etat_programme.indicateur_classe.clear();
  textes_calcul();
  Cmd_impose->hide();
  if (a.choixcalcul == QLatin1String("Orifice impose")) Cmd_calcul->setEnabled(false);
  const double section = a.section_calculee;
  Label_sectcalcul->setText(
      texte_section(a.api_520 == QLatin1String("4") ? section * 100.0 : section));
  Cmd_changer->setEnabled(false);
  Cmd_table->setEnabled(false);
  Frame_matierecorps->hide();
  for (QGroupBox* g : {Frame_classepression, Frame_classepressiondin, Frame_classepressionisopn}) {
    g->hide();
  }
  Frame_figure->hide();
  Label_serie->hide();
  cacher_listes();
  if (a.api_526 != QLatin1String("autre")) {
    for (QRadioButton* b : {Option_ansi, Option_din, Option_isopn}) decocher(b);
  } else {
    Frame_normebrides->hide();
    Cmd_table->hide();
    Cmd_changer->hide();
    Cmd_continuer->setEnabled(true);
    const QIcon icone(QStringLiteral("1000.ico"));
    if (!icone.isNull()) Cmd_continuer->setIcon(icone);
  }
}

// --- Options -----------------------------------------------------------------------------

QRadioButton* Feuille_calcul::option(const QString& nom) const { return options_.value(nom); }

void Feuille_calcul::choisir(QRadioButton* b) {
  if (!b) return;
  b->setChecked(true);
  if (auto f = clics_.value(b)) f();
}

void Feuille_calcul::decocher(QRadioButton* b) {
  if (!b || !b->isChecked()) return;
  b->setAutoExclusive(false);
  b->setChecked(false);
  b->setAutoExclusive(true);
}

void Feuille_calcul::appliquer_activation(const QList<EtatOption>& etats) {
  for (const EtatOption& e : etats) {
    if (QRadioButton* b = option(e.option)) b->setEnabled(e.valeur);
  }
}

void Feuille_calcul::appliquer_visibilite(const QList<EtatOption>& etats) {
  for (const EtatOption& e : etats) {
    if (QRadioButton* b = option(e.option)) b->setVisible(e.valeur);
  }
}

void Feuille_calcul::montrer_cadre_classes(NormeBrides norme) {
  Frame_classepression->setVisible(norme == NormeBrides::Ansi);
  Frame_classepressiondin->setVisible(norme == NormeBrides::Din);
  Frame_classepressionisopn->setVisible(norme == NormeBrides::IsoPn);
}

void Feuille_calcul::cacher_listes() {
  changement_.reset();
  List_buse->hide();
  List_buse1->hide();
  Image_choixbuse->hide();
}

void Feuille_calcul::active_classes() {
  for (const QString& o : options_classes_actives()) {
    if (QRadioButton* b = option(o)) b->setEnabled(true);
  }
}

// --- What the pipeline decides ------------------------------------------------------------

void Feuille_calcul::efface_classes() {
  for (const QString& o : options_classes_actives()) decocher(option(o));
  Text_fig->clear();
}

void Feuille_calcul::cacher_cadres_classes() {
  for (QGroupBox* g : {Frame_classepression, Frame_classepressiondin, Frame_classepressionisopn}) {
    g->hide();
  }
}

void Feuille_calcul::activer_continuer(bool actif) {
  Cmd_continuer->setEnabled(actif);
  if (!actif) continuer_refuse_ = true;
}

void Feuille_calcul::activer_changer(bool actif) { Cmd_changer->setEnabled(actif); }

void Feuille_calcul::offrir_table(int) { Cmd_table->setEnabled(true); }

void Feuille_calcul::montrer_figure(bool visible) { Frame_figure->setVisible(visible); }

void Feuille_calcul::desactiver_matiere(const QString& o) {
  if (QRadioButton* b = option(o)) b->setEnabled(false);
}

void Feuille_calcul::afficher_figure(const QString& texte) { Text_fig->setText(texte); }

// --- Flange standard, material, class --------------------------------------------------------

void Feuille_calcul::select_matiere() {
  const PropositionMatiere p = orifex::select_matiere(article_courant.valtemp);
  appliquer_activation(p.activation);
  if (!p.proposee.isEmpty()) choisir(option(option_matiere(p.proposee)));
}

void Feuille_calcul::propose_matiere() {
  const PropositionMatiere p = orifex::propose_matiere(article_courant.valtemp);
  appliquer_activation(p.activation);
  if (!p.proposee.isEmpty()) choisir(option(option_matiere(p.proposee)));
}

void Feuille_calcul::clic_brides(NormeBrides norme) {
  const ArticleCourant& a = article_courant;
  etat_programme.indicateur_classe.clear();
  Cmd_table->setEnabled(false);
  if (norme == NormeBrides::Ansi) {
    efface_classes();
  } else {
    for (const QString& o : options_classes(norme)) decocher(option(o));
  }
  Frame_figure->hide();
  // The standard is chosen: the line goes on to the next choices.
  Label_message->setText(texte_local(
      QStringLiteral("Sélection de la matière du corps (une est proposée), puis de la classe de "
                     "pression"),
      QStringLiteral("Selection of the body material (one is proposed), then of the pressure "
                     "class")));
  choisir_norme_brides(article_courant, norme);
  const RegleBrides r = regle_brides(norme, a.api_526);
  appliquer_visibilite(r.visibilite);
  if (r.cadre_matieres) Frame_matierecorps->show();
  if (r.edition_84) {
    select_matiere();
  } else {
    propose_matiere();
  }
  montrer_cadre_classes(norme);
  if (au_dessus_serie_legere(a.valtarage)) {
    for (const QString& o : options_legeres(norme)) {
      if (QRadioButton* b = option(o)) b->setEnabled(false);
    }
  }
  Text_fig->clear();
  if (r.cacher_listes) cacher_listes();
}

void Feuille_calcul::clic_matiere(const QString& m) {
  const ArticleCourant& a = article_courant;
  const NormeBrides norme = norme_brides(a.selectnorme);
  const RegleMatiere r = regle_matiere(m, norme, a.valtarage);
  Cmd_table->setEnabled(false);
  active_classes();
  appliquer_visibilite(r.visibilite);
  choisir_matiere(article_courant, m);
  cacher_listes();
  appliquer_activation(r.activation);
  efface_classes();
  Frame_figure->hide();
  consigne_classe();
  if (norme != NormeBrides::Aucune) {
    (norme == NormeBrides::Ansi  ? Frame_classepression
     : norme == NormeBrides::Din ? Frame_classepressiondin
                                 : Frame_classepressionisopn)
        ->show();
  }
}

void Feuille_calcul::clic_alliage(const QString& m) {
  const ArticleCourant& a = article_courant;
  Cmd_table->setEnabled(false);
  if (!dans_plage_matiere(m, a.valtemp)) {
    bulle(658, texte_hors_plage(m), 13);
    decocher(option(option_matiere(m)));
    propose_matiere();
    return;
  }
  const NormeBrides norme = norme_brides(a.selectnorme);
  const RegleMatiere r = regle_matiere(m, norme, a.valtarage);
  active_classes();
  choisir_matiere(article_courant, m);
  cacher_listes();
  appliquer_activation(r.activation);
  appliquer_visibilite(r.visibilite);
  efface_classes();
  Frame_figure->hide();
  consigne_classe();
  if (norme == NormeBrides::Ansi) Frame_classepression->show();
}

void Feuille_calcul::consigne_classe() {
  Label_message->setText(texte_local(QStringLiteral("Sélection de la classe de pression"),
                                     QStringLiteral("Selection of the pressure class")));
}

void Feuille_calcul::consigne_orifice() {
  if (Frame_figure->isVisibleTo(this)) {
    Label_message->setText(texte_local(
        QStringLiteral("Soupape sélectionnée : Continuer (la flèche) pour les accessoires, ou "
                       "Formule de calcul"),
        QStringLiteral("Valve selected: Continue (the arrow) for the accessories, or "
                       "Calculation formula")));
  } else if (!debit_donne()) {
    Label_message->setText(texte_local(QStringLiteral("Choix de l'orifice dans la liste"),
                                       QStringLiteral("Choice of the orifice in the list")));
  } else {
    consigne_classe();
  }
}

void Feuille_calcul::clic_classe(const ClassePression& c) {
  const IssueClasse issue = choisir_classe(article_courant, etat_programme, c);
  if (issue == IssueClasse::Refusee) {
    bulle(647, 646, 14);
    Cmd_continuer->setEnabled(false);
    return;
  }
  Frame_figure->hide();
  cacher_listes();
  Label_serie->hide();
  Cmd_continuer->setToolTip(chaine(691));
  Cmd_continuer->setEnabled(true);
  Cmd_table->setEnabled(false);
  Cmd_changer->setEnabled(true);
  if (issue == IssueClasse::SansTables) {
    const QString& matiere = article_courant.matierecorps;
    Cmd_continuer->setEnabled(false);
    Cmd_changer->setEnabled(false);
    Text_fig->clear();
    afficher_bulle({chaine(126),
                    texte_local(QStringLiteral("La classe %1 n'existe pas en %2 pour cette édition "
                                               "de l'API 526. Choisissez une autre classe ou "
                                               "une autre matière.")
                                    .arg(c.texte, matiere),
                                QStringLiteral("Class %1 does not exist in %2 for this API 526 "
                                               "edition. Choose another class or material.")
                                    .arg(c.texte, matiere)),
                    13, true, false});
    return;
  }
  if (debit_donne()) {
    lancer_selection();
  } else {
    liste_orifices();
  }
  consigne_orifice();
  if (c.paire()) {
    Label_serie->setText(chaine(c.code_serie));
    Label_serie->show();
  }
}

// --- Orifice ---------------------------------------------------------------------------------

bool Feuille_calcul::lancer_selection() {
  continuer_refuse_ = false;
  selection_faite_ = false;
  Label_capacite->clear();
  // A pick in the orifice list reruns the checks with the previous valve still shown: only a
  // run that gets through its checks shows the proposed valve and rates it.
  Frame_figure->hide();
  const ResultatSelection selection =
      selection_orifice(*this, source_, article_courant, etat_programme);
  afficher_messages(selection.messages);
  if (!Frame_figure->isVisibleTo(this)) return selection.ok;
  selection_faite_ = true;
  section_choisie_ = article_courant.section_calculee;
  // A gas or steam finds its capacity whenever the selection kept its required area, so only
  // a liquid without one adds a failure here.
  const bool capacite = afficher_capacite();
  return selection.ok && capacite;
}

bool Feuille_calcul::afficher_capacite() {
  const std::optional<bool> trouvee =
      debit_maxi_soupape(article_courant, etat_programme, source_, index_unite_debit_gaz());
  if (!trouvee) return true;
  if (!*trouvee) {
    Label_capacite->clear();
    return false;
  }
  Label_capacite->setText(texte_capacite(article_courant));
  return true;
}

void Feuille_calcul::liste_orifices() {
  const QString& table_serie = article_courant.table_serie;
  List_buse->clear();
  List_buse1->clear();
  List_buse->show();
  List_buse1->show();
  Image_choixbuse->show();
  Cmd_continuer->setEnabled(false);
  Text_fig->clear();
  // Listed only once the series reads through its declaration: a size that is not one (say
  // "abc") is named rather than listed.
  const auto serie = source_.serie(table_serie) ? source_.lignes(table_serie) : std::nullopt;
  if (!serie) {
    afficher_messages({message_table_absente(649, table_serie)});
    return;
  }
  for (const OrificeSerie& o : orifices_serie(*serie, article_courant)) {
    List_buse->addItem(o.buse);
    List_buse1->addItem(o.dimensions);
  }
}

void Feuille_calcul::clic_changer() {
  const QString& table_serie = article_courant.table_serie;
  if (!changement_) {
    changement_ = ChangementOuvert{Cmd_impose->isVisibleTo(this), Label_serie->isVisibleTo(this)};
  }
  Cmd_impose->hide();
  List_buse->clear();
  List_buse1->clear();
  List_buse->show();
  List_buse1->show();
  Image_choixbuse->show();
  const auto serie = source_.serie(table_serie) ? source_.lignes(table_serie) : std::nullopt;
  if (serie) {
    const double section = article_courant.section_calculee;
    for (const OrificeSerie& o : orifices_serie(*serie, article_courant, section)) {
      List_buse->addItem(o.buse);
      List_buse1->addItem(o.dimensions);
    }
  } else {
    afficher_messages({message_table_absente(649, table_serie)});
  }
  Label_serie->hide();
}

void Feuille_calcul::clic_liste(QListWidgetItem* item) {
  if (!item) return;
  const QString lettre = item->text();
  const QString& code = article_courant.api_520;
  if (code == QLatin1String("4")) Cmd_calcul->setEnabled(true);
  const auto orifices = source_.orifices();
  if (!orifices || !prendre_orifice_liste(*orifices, lettre, article_courant)) {
    bulle(649, 648, 13);
    return;
  }
  if (code == QLatin1String("3") || code == QLatin1String("4")) {
    const double s9 = article_courant.s9;
    Label_sectcalcul->setText(texte_section(code == QLatin1String("4") ? s9 * 100.0 : s9));
  }
  cacher_listes();
  if (!lancer_selection()) return;
  consigne_orifice();
  if (!debit_donne()) {
    Cmd_impose->show();
    Cmd_calcul->setEnabled(false);
  }
  // A check that refused Continue (bellows not allowed) keeps it refused.
  if (!continuer_refuse_) {
    Cmd_continuer->setToolTip(chaine(691));
    Cmd_continuer->setEnabled(true);
  }
}

// --- Buttons ---------------------------------------------------------------------------------

bool Feuille_calcul::section_inchangee() {
  const ArticleCourant& a = article_courant;
  if (!debit_donne()) return true;
  if (section_requise_absente(a)) return false;
  return !selection_faite_ || a.section_calculee == section_choisie_;
}

void Feuille_calcul::clic_calcul() {
  for (const QString& nom : fenetres_formule_calcul(article_courant)) ouvrir_fenetre(nom);
}

void Feuille_calcul::clic_impose() {
  const ResultatSelection capacite =
      capacite_soupape(source_, index_unite_debit_gaz(), article_courant, etat_programme);
  afficher_messages(capacite.messages);
  if (!capacite.ok) return;
  afficher_capacite();
  const QString nom = fenetre_formule(article_courant, true);
  if (!nom.isEmpty()) ouvrir_fenetre(nom);
}

void Feuille_calcul::clic_table() {
  const QString viewers[] = {fenetres::Feuille_graphe, fenetres::Feuille_taragemaxi,
                             fenetres::Feuille_taragemini, fenetres::Feuille_tarageminisoufflet};
  const int n = etat_programme.choix_table;
  if (n >= 1 && n <= 4) ouvrir_fenetre(viewers[n - 1]);
}

void Feuille_calcul::clic_continuer() {
  const ArticleCourant& a = article_courant;
  EtatProgramme& e = etat_programme;
  if (a.api_526 == QLatin1String("autre")) {
    retour_accueil();
    return;
  }
  if (!Option_ansi->isChecked() && !Option_din->isChecked() && !Option_isopn->isChecked()) {
    bulle(126, 172, 14);
    return;
  }
  if (e.indicateur_classe.isEmpty()) {
    bulle(126, 566, 14);
    return;
  }
  // The valve was chosen for the required area of its time: a cleared or changed area would
  // give a rated capacity that the orifice does not deliver.
  if (!section_inchangee()) {
    afficher_bulle({chaine(126), texte_section_modifiee(), 13, true, false});
    return;
  }
  // Without the accessories window the selection stays on screen instead of being lost.
  const QString accessoires = fenetres::Feuille_accessoire;
  if (!ouverture_disponible(accessoires)) {
    ouvrir_fenetre(accessoires);
    return;
  }
  if (e.compteur_passage == 1) e.indicateur_modif = 0;
  const ResultatSelection capacite =
      capacite_soupape(source_, index_unite_debit_gaz(), article_courant, e);
  afficher_messages(capacite.messages);
  if (!capacite.ok) return;
  if (e.indicateur_modif == 0) {
    e.table_existe = 0;
    e.ajout_item = 0;
    e.compteur_passage = 0;
  }
  hide();
  RegistreFenetres::instance().decharger(kNom);
  ouvrir_fenetre(accessoires);
}

void Feuille_calcul::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // Once the frame has dropped this window (it would bring the home page forward), the entry
  // window it came from takes the front again with its data.
  const QString saisie = fenetre_saisie_fluide(article_courant.fluide);
  QPointer<QObject> fenetre = RegistreFenetres::instance().fenetre(saisie);
  if (!fenetre) return;
  QTimer::singleShot(0, fenetre, [fenetre] {
    if (auto* s = qobject_cast<SaisieFluide*>(fenetre.data())) s->reprendre();
  });
}

void Feuille_calcul::clic_return() { bulle(330, 165, 14); }

// Enter on an option chooses it, as Space does.
void Feuille_calcul::keyPressEvent(QKeyEvent* event) {
  if (entree_sur_option(this, event)) return;
  QWidget::keyPressEvent(event);
}

// Escape with the list of "Changer d'orifice" open closes that list alone: the valve shown
// stays, with what the list hid, and the focus goes back to the button.
bool Feuille_calcul::fermer_changement() {
  if (!changement_) return false;
  const ChangementOuvert avant = *changement_;
  cacher_listes();
  Cmd_impose->setVisible(avant.impose_visible);
  Label_serie->setVisible(avant.serie_visible);
  donner_focus_visible(Cmd_changer);
  return true;
}

void Feuille_calcul::retour_accueil() {
  fin_offre(article_courant, etat_programme);
  fermer_fenetres_offre();
  RegistreFenetres::instance().decharger(kNom);
  offrir_navigateur_offres();
}

void Feuille_calcul::clignoter() {
  clignotement_ = !clignotement_;
  Label_serie->setStyleSheet(clignotement_ ? QStringLiteral("color: rgb(255,0,0);")
                                           : QStringLiteral("color: rgb(0,0,255);"));
}

}  // namespace orifex
