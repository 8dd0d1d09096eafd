/*
 * The main window of the customer file. It builds itself from the settings and opens the file,
 * then shows its records in grdRef through modele_ (the records read from fichier_) and vue_
 * (those of one letter tab or one company, sorted). It sends menu, toolbar, key and mouse commands
 * to record editing, deletion, the clipboard, undo, the tool windows and telephone dialling.
 * Commands stay hidden or disabled until ouvrir_rep succeeds and sets ouvert_. After each change
 * relire reloads the model, refills the grid and the company list, and updates the Undo action.
 */
#include "addressbook/ui/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "addressbook/boites.h"
#include "addressbook/saisie.h"
#include "addressbook/ui/boutons_carnet.h"
#include "addressbook/ui/feuille_parametre.h"
#include "addressbook/ui/fenetres_outils.h"
#include "addressbook/outils.h"
#include "common/lanceur.h"
#include "common/ui/touches.h"
#include "common/ui/attente_dite.h"
#include "addressbook/ui/frm_new_ref.h"
#include "addressbook/ui/noms.h"

namespace orifex::carnet {

namespace {

const QString kTitre = QStringLiteral("Fichier client");
const QString kPretLettres = QStringLiteral("Répertoire alphanumérique  -  Prêt.");
const QString kPretSocietes = QStringLiteral("Répertoire thématique  -  Prêt.");
const QString kAucun = QStringLiteral("<aucun>");

}  // namespace

// fichier_ starts with an empty undo path, because that path depends on the start-up path, which
// is known only after the settings are read.
frmMain::frmMain(const QString& chemin_demarrage, QWidget* parent)
    : QMainWindow(parent),
      fichier_(chemin_fichier_carnet(), QString()),
      modele_(new ModeleFiches(this)),
      vue_(new VueFiches(this)) {
  setObjectName(noms::frmMain);
  setWindowTitle(kTitre);

  // Initialisation: the first-use check of the settings file.
  const FichierIni ini(chemin_reglages());
  // A failed first-use check only warns; loading goes on with whatever lire_reglages returns.
  if (const Resultat r = verifier_premier_usage(ini); !r.ok) {
    signaler(Icone::Avertissement, kTitre, r.message);
  }

  // Loading.
  reglages_ = lire_reglages(ini);
  vue_->definir_alignements(reglages_.alignements);
  vue_->setSourceModel(modele_);
  vue_->definir_tri(reglages_.tri, reglages_.ordre_tri);
  logo_visible_ = reglages_.logo_visible;
  connect(&numerotation_, &Numerotation::termine, this, &frmMain::fin_numerotation);
  logo_anime_ = reglages_.logo_anime;
  // A start-up path given by the caller takes precedence over the one kept in the settings.
  const QString demarrage = !chemin_demarrage.isEmpty() ? chemin_demarrage : reglages_.chemin_demarrage;
  fichier_ = FichierCarnet(chemin_fichier_carnet(), chemin_annulation(demarrage));

  creer_centre();
  creer_menus();
  creer_barre_outils();
  creer_barre_etat();

  setGeometry(reglages_.gauche, reglages_.haut, reglages_.largeur, reglages_.hauteur);
  // The saved geometry is set before the window is maximized, so it is the size the window returns
  // to when restored.
  setWindowState(windowState() | Qt::WindowMaximized);
  lblNbFound->setText(texte_nombre_references(0));
  fixer_panneau1(QString(), 15);
  // No file is open yet: Undo is disabled and the record commands stay hidden until ouvrir_rep.
  action(QStringLiteral("optUndo"))->setEnabled(false);
  active_commandes(false);

  // The logo.
  action(QStringLiteral("optShowLogo"))->setChecked(logo_visible_);
  action(QStringLiteral("optAnimLogo"))->setChecked(logo_anime_);
  action(QStringLiteral("optAnimLogo"))->setEnabled(logo_visible_);
  // Frame 200 is the logo's resting image, and logo_suivant cycles from it.
  picLogo->setPixmap(logo_visible_ ? image_logo(200) : QPixmap());
  SetAnimState(logo_visible_ && logo_anime_);
}
void frmMain::fixer_panneau1(const QString& texte, int image) {
  panneau1_->setText(texte);
  const BoutonOutil* b = bouton_image(image);
  // When bouton_image finds no button for the index, the panel's image is cleared rather than left
  // as it was.
  panneau1_image_->setPixmap(b ? icone(this, *b).pixmap(16, 16) : QPixmap());
}

QString frmMain::texte_panneau1() const { return panneau1_->text(); }
QString frmMain::texte_nombre() const { return lblNbFound->text(); }
bool frmMain::logo_anime() const { return tmrAnim->isActive(); }

// Checked in order: no file open, then a refusal from the model, then the current view. The first
// that applies sets panel 1.
void frmMain::pret() {
  tmrButtonHelp->stop();
  if (!ouvert_) {
    fixer_panneau1(QStringLiteral("Aucun répertoire ouvert : ouvrez-en un ou créez-en un "
                                  "(Fichier, Nouveau)"),
                   0);
  } else if (!modele_->refus().isEmpty()) {
    // A file refused at a record is not ready: the status bar keeps saying why.
    fixer_panneau1(modele_->refus().simplified(), 0);
  } else if (vue_lettres_) {
    fixer_panneau1(kPretLettres, 15);
  } else {
    fixer_panneau1(kPretSocietes, 16);
  }
}

void frmMain::aide_bouton(int index) {
  const BoutonOutil* b = bouton_outil(index);
  // A button with empty help text leaves panel 1 as it is, but the timer still starts. While it
  // runs, a mouse move over the grid, the tabs or the central widget brings the ready text back
  // through pret, which stops the timer.
  if (b && *b->aide) fixer_panneau1(QString::fromUtf8(b->aide), b->image);
  tmrButtonHelp->start();
}

void frmMain::active_commandes(bool actif) {
  // Toolbar buttons 3 to 15 are hidden, not just disabled; boutons_.value returns null for an
  // index with no action, and that index is skipped.
  for (int i = 3; i <= 15; ++i) {
    if (QAction* a = boutons_.value(i)) a->setVisible(actif);
  }
  for (const char* nom : {"optFloppySave", "optRepInfos"}) action(QLatin1String(nom))->setEnabled(actif);
  for (const char* nom : {"mnuEdit", "mnuRef", "mnuTools"}) {
    findChild<QMenu*>(QLatin1String(nom))->setEnabled(actif);
  }
  picNbFound->setVisible(actif);
  grdRef->setVisible(actif);
  tbsRep->setEnabled(actif);
  // The letter tabs reappear only in the letter view, even when the commands are on.
  tbsRep->setVisible(actif && vue_lettres_);
}

void frmMain::ouvrir_rep() {
  // A file that has to be created is opened at once, with every command usable. Only its
  // creation waits for the lock, and says so when that lasts.
  Resultat r;
  {
    // The scope limits the wait indication to the open call alone, so any error message appears
    // after it has gone.
    SuiviAttenteActif suivi(attente_dite(this));
    r = fichier_.ouvrir();
  }
  if (!r.ok) {
    signaler(Icone::Erreur, kTitre, r.message);
    return;
  }
  ouvert_ = true;
  setWindowTitle(kTitre);
  action(QStringLiteral("optUndo"))->setEnabled(false);
  // Commands and the grid are shown before the widths are applied and the letter view is filled,
  // so the widths are taken from the grid's visible viewport.
  active_commandes(true);
  appliquer_largeurs();
  vue_lettres();
  grdRef->setFocus();
}

void frmMain::appliquer_largeurs() {
  const int largeur = grdRef->viewport()->width();
  if (largeur <= 0) return;
  // The header's signals stay on: the grid moves its cells under the headers through them.
  applique_largeurs_ = true;
  for (int i = 0; i <= ColPays; ++i) {
    // rapports holds each column's share in thousandths of the viewport width: with a share of 250
    // and a width of 800 px, the column gets 200 px.
    grdRef->setColumnWidth(i, qRound(reglages_.rapports[i] / 1000.0 * largeur));
  }
  applique_largeurs_ = false;
}

void frmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Deferred, so the widths are computed from the viewport once the layout has resized it.
  if (!isMinimized()) QTimer::singleShot(0, this, [this] { appliquer_largeurs(); });
}

void frmMain::closeEvent(QCloseEvent* event) {
  // Every change was written when it was made; the other windows go with this one.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w != this && w->isVisible()) w->close();
  }
  event->accept();
}

void frmMain::rafraichir() {
  if (!ouvert_) return;
  const Resultat r = modele_->recharger_si_change(fichier_);
  if (!r.ok) signaler(Icone::Erreur, kTitre, r.message);
  if (vue_lettres_) {
    // An error from the reload is reported, yet the grid is still filled from what the model
    // holds.
    vue_->afficher_lettre(tbsRep->tabText(tbsRep->currentIndex()));
  } else {
    const int i = cboThemes->currentIndex();
    // Index 0 is "<aucun>" and -1 means no entry; both pass an empty name to afficher_societe.
    vue_->afficher_societe(i <= 0 ? QString() : cboThemes->itemText(i));
  }
  lblNbFound->setText(texte_nombre_references(vue_->rowCount()));
}

void frmMain::choisir_onglet(int) {
  // In the company view the tab strip is hidden, so a tab change there does not refill the grid.
  if (vue_lettres_) rafraichir();
}

void frmMain::choisir_societe(int index) {
  societe_choisie_ = index <= 0 ? QString() : cboThemes->itemText(index);
  rafraichir();
}

void frmMain::reconstruire_societes() {
  QStringList societes = liste_societes(modele_->fiches());
  std::sort(societes.begin(), societes.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  // Blocks the box's signals while it is cleared and refilled, so no index change is sent
  // meanwhile and societe_choisie_ keeps the name to look for.
  const QSignalBlocker bloque(cboThemes);
  cboThemes->clear();
  // "<aucun>" always first, so that it is never taken for a company sorted before it.
  cboThemes->addItem(kAucun);
  cboThemes->addItems(societes);
  const int i = societe_choisie_.isEmpty() ? 0 : cboThemes->findText(societe_choisie_);
  // When the chosen company is no longer in the file, findText gives -1 and the box falls back to
  // "<aucun>".
  cboThemes->setCurrentIndex(i < 0 ? 0 : i);
}

void frmMain::vue_lettres() {
  vue_lettres_ = true;
  action(QStringLiteral("optAlphaRep"))->setChecked(true);
  action(QStringLiteral("optThemeRep"))->setChecked(false);
  // Toolbar buttons 11 and 12 are the pair that mirrors the two view actions; only one is checked
  // at a time.
  boutons_[11]->setChecked(true);
  boutons_[12]->setChecked(false);
  tbsRep->setVisible(ouvert_);
  cboThemes->hide();
  lblThemes->hide();
  rafraichir();
  pret();
}

void frmMain::vue_societes() {
  vue_lettres_ = false;
  action(QStringLiteral("optAlphaRep"))->setChecked(false);
  action(QStringLiteral("optThemeRep"))->setChecked(true);
  boutons_[11]->setChecked(false);
  boutons_[12]->setChecked(true);
  tbsRep->hide();
  cboThemes->show();
  lblThemes->show();
  // Reloads before the company list is rebuilt, so the list is taken from the file as it is now.
  modele_->recharger_si_change(fichier_);
  reconstruire_societes();
  rafraichir();
  pret();
}

void frmMain::trier_par(int colonne) {
  reglages_.tri = colonne;
  // Only the column changes; the current ascending or descending order is kept.
  vue_->definir_tri(colonne, reglages_.ordre_tri);
  rafraichir();
}

int frmMain::ligne_courante(const QString& action) {
  const QModelIndex i = grdRef->currentIndex();
  // A row numbered 0 is not a record, so it counts as no selection. The action word goes into the
  // message, and -1 tells the caller to stop.
  if (!i.isValid() || vue_->numero(i.row()) == 0) {
    signaler(Icone::Information, kTitre,
             QStringLiteral("Aucune référence sélectionnée. Veuillez sélectionner la référence "
                            "à %1.")
                 .arg(action));
    return -1;
  }
  return i.row();
}

QStringList frmMain::cellules(int ligne) const {
  QStringList r;
  for (int c = 0; c < NombreColonnes; ++c) r << vue_->cellule(ligne, c);
  return r;
}

void frmMain::maj_annulation() {
  action(QStringLiteral("optUndo"))->setEnabled(fichier_.annulation_possible());
}

void frmMain::relire() {
  modele_->invalider();
  rafraichir();
  reconstruire_societes();
  maj_annulation();
}

void frmMain::formulaire(int numero, bool duplication) {
  // The record as the grid shows it: the form writes over that record wherever it now is.
  std::optional<FicheClient> vue;
  // Record numbers start at 1, so record n is model row n - 1; -1 (a new record) or a number
  // beyond the model leaves vue empty.
  if (numero > 0 && numero <= modele_->rowCount()) vue = modele_->fiche(numero - 1);
  const QModelIndex avant = grdRef->currentIndex();
  const int courante = avant.isValid() ? vue_->numero(avant.row()) : 0;
  frmNewRef f(fichier_, numero, duplication, this, vue);
  f.exec();
  // Also after a refused write: the grid then shows what another program made of the file.
  relire();
  // The grid takes the keys back, on the record modified or the one it was on, with its focus
  // drawn: the form closing by a key would otherwise leave the focus nowhere.
  const int cible = numero > 0 ? numero : courante;
  // Falls back to the first row when the target is no longer shown. If several rows carry the same
  // number, the last one wins.
  int ligne = vue_->rowCount() > 0 ? 0 : -1;
  for (int r = 0; r < vue_->rowCount(); ++r) {
    if (cible > 0 && vue_->numero(r) == cible) ligne = r;
  }
  if (ligne >= 0) grdRef->setCurrentIndex(vue_->index(ligne, 0));
  donner_focus_visible(grdRef);
}

void frmMain::nouvelle_fiche() { formulaire(-1, false); }

void frmMain::modifier_fiche(bool duplication) {
  const QModelIndex i = grdRef->currentIndex();
  if (!i.isValid() || vue_->numero(i.row()) == 0) {
    signaler(Icone::Information, kTitre,
             QStringLiteral("Aucune référence sélectionnée. Veuillez sélectionner la référence à "
                            "modifier."));
    return;
  }
  grdRef->selectRow(i.row());
  formulaire(vue_->numero(i.row()), duplication);
}

void frmMain::supprimer_fiches() {
  const int courante = ligne_courante(QStringLiteral("supprimer"));
  if (courante < 0) return;
  QList<int> lignes;
  const QModelIndexList choisies = grdRef->selectionModel()->selectedRows();
  for (const QModelIndex& x : choisies) lignes << x.row();
  // A selection of one row or none falls back to the current row. Sorting keeps the records in
  // grid order.
  if (lignes.size() <= 1) lignes = {courante};
  std::sort(lignes.begin(), lignes.end());
  QString question;
  if (lignes.size() == 1) {
    grdRef->selectRow(courante);
    question = QStringLiteral("Êtes vous sûr(e) de vouloir supprimer la référence \"%1\"?")
                   .arg(vue_->cellule(courante, ColContact));
  } else {
    question = QStringLiteral("Êtes vous sûr(e) de vouloir supprimer ces %1 références ?")
                   .arg(lignes.size());
  }
  const Reponse r = montrer({Icone::Question, QStringLiteral("Confirmation de la suppression"),
                             question, Boutons::OuiNonAnnuler});
  if (r != Reponse::Oui) return;
  // The records as the grid shows them, found again in the file by their content.
  QList<FicheVue> vues;
  for (int l : lignes) {
    const int n = vue_->numero(l);
    // Each record goes with both its number and its content, so the file can find it even if it
    // has moved since the grid was filled.
    vues.append({n, modele_->fiche(n - 1)});
  }
  Resultat resultat;
  {
    SuiviAttenteActif suivi(attente_dite(this));
    resultat = fichier_.supprimer(vues);
  }
  if (!resultat.ok) signaler(Icone::Erreur, QStringLiteral("Suppression impossible"), resultat.message);
  // relire runs even after a failed deletion, so the grid shows the file as it now is.
  relire();
}

void frmMain::couper() {
  const int ligne = ligne_courante(QStringLiteral("copier"));
  if (ligne < 0) return;
  // The clipboard is filled before the deletion is confirmed, so answering No or Cancel still
  // leaves the text there.
  QApplication::clipboard()->setText(texte_couper(cellules(ligne)));
  supprimer_fiches();
}

void frmMain::copier() {
  const int ligne = ligne_courante(QStringLiteral("copier"));
  if (ligne < 0) return;
  // The clipboard is cleared before it is set, so it never keeps an older content alongside the
  // new text.
  QApplication::clipboard()->clear();
  QApplication::clipboard()->setText(texte_copier(cellules(ligne)));
}

void frmMain::annuler() {
  // Checked before the wait indication, so a missing undo file is reported at once and the grid is
  // not reloaded.
  if (!fichier_.annulation_possible()) {
    signaler(Icone::Erreur, kTitre, QStringLiteral("Impossible d'annuler (fichier cache introuvable)"));
    return;
  }
  Resultat r;
  {
    SuiviAttenteActif suivi(attente_dite(this));
    r = fichier_.annuler();
  }
  if (!r.ok) signaler(Icone::Erreur, QStringLiteral("Annulation impossible"), r.message);
  relire();
}

void frmMain::menu_reference(const QPoint& position) {
  // Modify is the default entry of the record menu, drawn as such each time the menu opens.
  mnuRef->setDefaultAction(action(QStringLiteral("optModifRef")));
  mnuRef->popup(position);
}

void frmMain::SetAnimState(bool marche) {
  if (marche) {
    tmrAnim->start();
    return;
  }
  // Stopping the animation puts the logo back on frame 200 and restarts the cycle from it, but
  // only while the logo is visible.
  tmrAnim->stop();
  if (logo_visible_) {
    picLogo->setPixmap(image_logo(200));
    logo_suivant_ = 200;
  }
}

void frmMain::logo_suivant() {
  picLogo->setPixmap(image_logo(logo_suivant_));
  // Cycles through seven frames, 200 to 206, and then back to 200.
  logo_suivant_ = logo_suivant_ >= 206 ? 200 : logo_suivant_ + 1;
}

bool frmMain::eventFilter(QObject* objet, QEvent* event) {
  const QEvent::Type t = event->type();
  if (objet == grdRef) {
    if (t == QEvent::FocusIn) {
      // Focus in enables buttons 6, 7 and 8, but focus out disables only 6 and 7, so button 8
      // stays enabled.
      for (int i : {6, 7, 8}) boutons_[i]->setEnabled(true);
    } else if (t == QEvent::FocusOut) {
      for (int i : {6, 7}) boutons_[i]->setEnabled(false);
    } else if (t == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(event);
      if (changer_d_onglet(k)) return true;
      const int ligne = grdRef->currentIndex().row();
      switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
          // Enter dials the current record and then selects its row again.
          appel_selection();
          if (ligne >= 0) grdRef->selectRow(ligne);
          return true;
        case Qt::Key_Delete:
          supprimer_fiches();
          return true;
        case Qt::Key_Menu: {
          if (ligne >= 0) grdRef->selectRow(ligne);
          const QRect r = grdRef->visualRect(vue_->index(std::max(ligne, 0), 0));
          // Opens the menu 30 px to the right of the grid's left edge and 7 px below the current
          // row's top; with no current row, row 0 is used.
          menu_reference(grdRef->viewport()->mapToGlobal(QPoint(30 - grdRef->x(), r.top() + 7)));
          return true;
        }
        default: break;
      }
    }
  } else if (objet == grdRef->viewport()) {
    if (t == QEvent::MouseButtonPress) {
      auto* m = static_cast<QMouseEvent*>(event);
      const QModelIndex i = grdRef->indexAt(m->position().toPoint());
      if (i.isValid() && m->button() == Qt::RightButton) {
        grdRef->setFocus();
        grdRef->setCurrentIndex(i);
        // A right-click on a cell makes its row current and selected, and the event is consumed,
        // so the view never handles that press itself.
        grdRef->selectRow(i.row());
        menu_reference(m->globalPosition().toPoint());
        return true;
      }
    } else if (t == QEvent::MouseMove) {
      auto* m = static_cast<QMouseEvent*>(event);
      if (m->buttons() == Qt::NoButton && tmrButtonHelp->isActive()) pret();
    }
  } else if (auto* b = qobject_cast<QToolButton*>(objet); b && b->parent() == Toolbar) {
    // The button under the pointer explains itself in panel 1.
    if (t == QEvent::MouseMove || t == QEvent::Enter) {
      // key returns 0 for a button whose action is not in boutons_, so such a button shows no
      // help.
      const int index = boutons_.key(b->defaultAction(), 0);
      if (index) aide_bouton(index);
    }
  } else if ((objet == tbsRep || objet == centralWidget()) && t == QEvent::MouseMove) {
    if (tmrButtonHelp->isActive()) pret();
  }
  return QMainWindow::eventFilter(objet, event);
}

// From the grid, the letter tabs answer the keys: Ctrl+Tab and Ctrl+Page Down go to the next
// tab, Ctrl+Shift+Tab and Ctrl+Page Up to the one before, round the strip; Right and Left (the
// grid shows whole rows, the arrows have no column to move to) go along it up to its ends.
bool frmMain::changer_d_onglet(const QKeyEvent* k) {
  if (!vue_lettres_ || !tbsRep->isVisible() || tbsRep->count() == 0) return false;
  // The keypad flag is masked out, so keypad arrows act like the main ones.
  const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
  int pas = 0;
  bool tour = false;
  if (m == Qt::ControlModifier && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_PageDown)) {
    pas = 1;
    tour = true;
  } else if ((m == (Qt::ControlModifier | Qt::ShiftModifier) && k->key() == Qt::Key_Backtab) ||
             (m == Qt::ControlModifier && k->key() == Qt::Key_PageUp)) {
    pas = -1;
    tour = true;
  } else if (m == Qt::NoModifier && k->key() == Qt::Key_Right) {
    pas = 1;
  } else if (m == Qt::NoModifier && k->key() == Qt::Key_Left) {
    pas = -1;
  } else {
    return false;
  }
  const int n = tbsRep->count();
  // With 26 tabs, Ctrl+Tab on tab 25 gives (25 + 1 + 26) % 26 = 0 and wraps round to the first.
  // Right on tab 25 gives 26, which is out of range, so the tab stays; the key is consumed either
  // way.
  const int suivant = tour ? (tbsRep->currentIndex() + pas + n) % n : tbsRep->currentIndex() + pas;
  if (suivant >= 0 && suivant < n) tbsRep->setCurrentIndex(suivant);
  return true;
}

void frmMain::rechercher() {
  FenetreRecherche f(FenetreRecherche::Genre::Recherche, fichier_, vue_->tri(), reglages_.ordre_tri, this);
  // Right-clicking a result in the search window dials it through this window's composer, with its
  // checks and its wait box.
  f.composer = [this](const QString& t, const QString& p) { composer(t, p); };
  f.exec();
}

void frmMain::modifications_en_serie() {
  auto* f = new FenetreRecherche(FenetreRecherche::Genre::Serie, fichier_, vue_->tri(), reglages_.ordre_tri, this);
  // The grid keeps its rows until its next fill; only "Annuler" follows the change at once.
  connect(f, &FenetreRecherche::fichier_modifie, this, &frmMain::maj_annulation);
  // Modeless and deleted when closed, so it can stay open beside the grid while the user works.
  f->setAttribute(Qt::WA_DeleteOnClose);
  f->setModal(false);
  f->show();
}

void frmMain::modifications_par_societe() {
  FenetreRecherche f(FenetreRecherche::Genre::Rafale, fichier_, vue_->tri(), reglages_.ordre_tri, this);
  f.exec();
  // The main grid shows the letter view of its tab again, whatever view is on.
  modele_->invalider();
  // Invalidating first makes the reload read the file, so the rows show the replacements just
  // made.
  modele_->recharger_si_change(fichier_);
  vue_->afficher_lettre(tbsRep->tabText(tbsRep->currentIndex()));
  lblNbFound->setText(texte_nombre_references(vue_->rowCount()));
  maj_annulation();
}

void frmMain::imprimer_fichier() {
  QList<int> selection;
  const QModelIndex courant = grdRef->currentIndex();
  // The selection is passed only when the current row has a non-blank contact; otherwise frmPrint
  // receives an empty list.
  if (courant.isValid() && !vue_->cellule(courant.row(), ColContact).trimmed().isEmpty()) {
    for (const QModelIndex& i : grdRef->selectionModel()->selectedRows()) selection << vue_->numero(i.row());
    if (selection.size() <= 1) selection = {vue_->numero(courant.row())};
  }
  QString societe;
  if (!vue_lettres_ && cboThemes->count() > 0) {
    // A non-null empty string stands for "<aucun>". A null QString means the letter view or an
    // empty company box, as frmPrint expects.
    societe = cboThemes->currentIndex() <= 0 ? QStringLiteral("") : cboThemes->currentText();
  }
  frmPrint f(fichier_, selection, societe, this);
  f.exec();
}

void frmMain::exporter_texte() {
  frmMakeTxtFile f(fichier_, this);
  f.exec();
}

void frmMain::sauvegarde_restauration(int mode) {
  frmSaveRestore f(fichier_, mode, this);
  f.exec();
  if (!f.chemin_restaure().isEmpty()) {
    // The rest of the run works on the restored file.
    fichier_ = FichierCarnet(f.chemin_restaure(), fichier_.chemin_annulation());
    modele_->invalider();
    maj_annulation();
  }
}

void frmMain::informations() {
  frmRepInfos f(fichier_, this);
  f.exec();
}

void frmMain::ouvre_cible(const QUrl& cible, const QString& texte) {
  // An invalid URL and a failed open give the same warning, which quotes the text it was given.
  if (!cible.isValid() || !ouvrir_adresse(cible)) {
    signaler(Icone::Avertissement, kTitre,
             QStringLiteral("Une erreur s'est produite lors de l'activation de la cible\n") + texte);
  }
}

void frmMain::ouvrir_cellule(int colonne, const QString& absente,
                             const std::function<QUrl(const QString&)>& adresse,
                             const QString& prefixe) {
  const int ligne = ligne_courante(QStringLiteral("ouvrir"));
  if (ligne < 0) return;
  // The value is trimmed, so a cell of spaces counts as absent. prefixe is used only in the
  // warning text, not in the address.
  const QString valeur = vue_->cellule(ligne, colonne).trimmed();
  if (valeur.isEmpty()) {
    signaler(Icone::Information, kTitre, absente);
    return;
  }
  ouvre_cible(adresse(valeur), prefixe + valeur);
}

void frmMain::ouvrir_page_web() {
  ouvrir_cellule(ColPageWeb, QStringLiteral("Aucune adresse Web n'est spécifiée pour cette référence."),
                 adresse_web, QString());
}

void frmMain::envoyer_email() {
  ouvrir_cellule(ColEmail, QStringLiteral("Aucune adresse e-mail n'est spécifiée pour cette référence."),
                 adresse_mail, QStringLiteral("mailto:"));
}

void frmMain::appel_selection() {
  const int ligne = ligne_courante(QStringLiteral("appeler"));
  if (ligne < 0) return;
  composer(vue_->cellule(ligne, ColTelephone), vue_->cellule(ligne, ColPrefixe));
}

void frmMain::composer(const QString& telephone, const QString& prefixe) {
  // Dialling stops here on a blank number, or while another call is still under way.
  if (telephone.trimmed().isEmpty()) {
    signaler(Icone::Information, kTitre,
             QStringLiteral("Aucun n° téléphone n'est spécifiée pour cette référence."));
    return;
  }
  if (numerotation_.en_cours()) {
    signaler(Icone::Information, kTitre, message_numerotation(IssueNumerotation::DejaEnCours, {}));
    return;
  }
  const QString numero = numero_a_composer(telephone, prefixe);
  // A range of 0 to 0 makes the dialog a busy indicator with no percentage; its Cancel button
  // cancels the call.
  auto* attente = new QProgressDialog(QStringLiteral("Appel du %1 en cours...").arg(numero),
                                      QStringLiteral("Annuler"), 0, 0, this);
  attente->setObjectName(QStringLiteral("attente_appel"));
  attente->setWindowTitle(QStringLiteral("Appel téléphone"));
  attente->setMinimumDuration(0);
  // Kept so fin_numerotation can close this box. If numerotation_.composer ends the call before
  // returning, fin_numerotation has already cleared attente_appel_, and the box is not shown.
  attente_appel_ = attente;
  connect(attente, &QProgressDialog::canceled, &numerotation_, &Numerotation::annuler);
  numerotation_.composer(reglages_.port_modem, numero);
  if (numerotation_.en_cours() && attente_appel_) attente->show();
}

void frmMain::fin_numerotation(IssueNumerotation issue) {
  if (attente_appel_) {
    // Closed before any message: the call is over, whatever follows.
    attente_appel_->hide();
    attente_appel_->deleteLater();
    attente_appel_ = nullptr;
  }
  if (issue == IssueNumerotation::Decroche) {
    QApplication::beep();
    signaler(Icone::Information, kTitre,
             QStringLiteral("Veuillez décrocher le combiné du téléphone et ensuite appuyer sur "
                            "Entrée ou cliquer sur OK"));
    // The line is hung up only after the user closes the message, once the handset has been
    // lifted.
    numerotation_.raccrocher();
    return;
  }
  // A cancelled call ends quietly; every other outcome is reported with the modem port.
  if (issue != IssueNumerotation::Annulee) {
    signaler(Icone::Avertissement, kTitre, message_numerotation(issue, reglages_.port_modem));
  }
}

}  // namespace orifex::carnet
