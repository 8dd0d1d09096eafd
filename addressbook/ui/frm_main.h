#pragma once
// The address book's main window: the customer file in one grid, by letter tab or by company,
// with the menus, the toolbar and the status bar that reach every command. The grid is a
// QTableView over the records (addressbook/modele.h); the file operations are in
// addressbook/carnet.h, the checks and texts in addressbook/saisie.h.
//
//   frmMain w;   w.show();   w.ouvrir_rep();
#include <QMainWindow>
#include <QMap>
#include <QUrl>
#include <functional>

#include "addressbook/carnet.h"
#include "addressbook/modele.h"
#include "addressbook/modem.h"
#include "addressbook/reglages.h"

class QAction;
class QActionGroup;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QTabBar;
class QTableView;
class QTimer;
class QToolBar;
class QWidget;

namespace orifex::carnet {

class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  // `chemin_demarrage`: the command-line text, which only names the undo copy.
  explicit frmMain(const QString& chemin_demarrage = QString(), QWidget* parent = nullptr);

  // The opening of the customer file (created empty when missing), then the letter view.
  void ouvrir_rep();

  // Views.
  void vue_lettres();
  void vue_societes();
  void choisir_onglet(int index);
  void choisir_societe(int index);
  // The current view filled again from the file.
  void rafraichir();
  void reconstruire_societes();

  // Record commands.
  void nouvelle_fiche();
  void modifier_fiche(bool duplication);
  void supprimer_fiches();
  void couper();
  void copier();
  void annuler();
  void trier_par(int colonne);

  // Tools.
  void rechercher();
  void imprimer_fichier();
  void exporter_texte();
  void sauvegarde_restauration(int mode);
  void informations();
  void modifications_en_serie();
  void modifications_par_societe();
  void ouvrir_page_web();
  void envoyer_email();
  // Dials the current row (appel_selection), or a phone and prefix as given.
  void appel_selection();
  void composer(const QString& telephone, const QString& prefixe);
  Numerotation& numerotation() { return numerotation_; }

  // What tests and the commands read.
  const FichierCarnet& fichier() const { return fichier_; }
  VueFiches* vue() const { return vue_; }
  ModeleFiches* modele() const { return modele_; }
  QTableView* grille() const { return grdRef; }
  QAction* action(const QString& nom) const;
  // The toolbar button of index `i` (1 … 24).
  QAction* bouton(int i) const { return boutons_.value(i); }
  QString texte_panneau1() const;
  QString texte_nombre() const;
  bool logo_anime() const;

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void creer_menus();
  void creer_barre_outils();
  void creer_barre_etat();
  void creer_centre();
  void active_commandes(bool actif);
  void appliquer_largeurs();
  void pret();
  void aide_bouton(int index);
  void fixer_panneau1(const QString& texte, int image);
  void logo_suivant();
  void SetAnimState(bool marche);
  void menu_reference(const QPoint& position);
  // A key on the grid that moves along the letter tabs, applied; false for any other key.
  bool changer_d_onglet(const QKeyEvent* k);
  // The current row, or -1 with the "no selection" message ending in `action`.
  int ligne_courante(const QString& action);
  QStringList cellules(int ligne) const;
  void fin_numerotation(IssueNumerotation issue);
  void ouvre_cible(const QUrl& cible, const QString& texte);
  // The web or mail command on the current row's cell `colonne`.
  void ouvrir_cellule(int colonne, const QString& absente,
                      const std::function<QUrl(const QString&)>& adresse, const QString& prefixe);
  // The entry form for record `numero` (-1 new), then the views again.
  void formulaire(int numero, bool duplication);
  // "Annuler" enabled exactly while the last change of this program can be undone.
  void maj_annulation();
  // After a change (or a refused one): the file read again, views, company list and undo.
  void relire();

  FichierCarnet fichier_;
  ReglagesCarnet reglages_;
  ModeleFiches* modele_;
  VueFiches* vue_;
  bool ouvert_ = false;
  // Set while the stored widths are applied, so that they are not stored back rounded.
  bool applique_largeurs_ = false;
  bool vue_lettres_ = true;
  QString societe_choisie_;
  int logo_suivant_ = 200;
  bool logo_visible_ = true;
  bool logo_anime_ = true;
  QMap<int, QAction*> boutons_;
  Numerotation numerotation_;
  QWidget* attente_appel_ = nullptr;

  QToolBar* Toolbar;
  QTabBar* tbsRep;
  QTableView* grdRef;
  QWidget* picNbFound;
  QLabel* lblNbFound;
  QLabel* lblThemes;
  QComboBox* cboThemes;
  QLabel* picLogo;
  QLabel* panneau1_image_;
  QLabel* panneau1_;
  QLabel* panneau_date_;
  QLabel* panneau_heure_;
  QMenu* mnuRef;
  QMenu* mnuLogo;
  QMenu* mnuSortBy;
  QTimer* tmrAnim;
  QTimer* tmrButtonHelp;
  QTimer* horloge_;
};

}  // namespace orifex::carnet
