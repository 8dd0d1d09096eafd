#pragma once
// The main frame of orifex: a multiple-document window that holds the home page and the
// secondary windows, with the toolbar of the program's commands and the status bar whose
// panels summarise the choices in progress. Everything below reaches it through the one
// interface of cadre/interface_cadre.h, which it installs when it is made (its window, its
// status-bar panels, its home page's redraw); only the shell and the program's main know this
// class.
#include <QMainWindow>
#include <QPointer>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;

namespace orifex {

class Feuille_menu1;

class Feuille_menu : public QMainWindow {
  Q_OBJECT
 public:
  explicit Feuille_menu(QWidget* parent = nullptr);
  ~Feuille_menu() override;

  // Captions the frame and its tool tips in the current interface language.
  void text_langue();
  void legender() { text_langue(); }
  QMdiArea* zone() const { return zone_; }
  Feuille_menu1* accueil() const { return accueil_; }
  // Shows the home page inside the frame, creating it on first use (which runs the
  // first-creation sequence of start-up).
  Feuille_menu1* afficher_accueil();
  // The exit command: the toolbar's exit button passes true.
  void quitter(bool depuis_barre_outils);
  // Alt+F4 (`programme`) and Ctrl+F4: the window in front inside the frame closes as its close
  // button does, asking first over what was typed; with the home page in front, Alt+F4 quits.
  void fermer_fenetre_active(bool programme);
  // Button 2 of the toolbar (the quotation browser) is offered again: a quotation has ended.
  void offrir_navigateur_offres();
  // Shows `fenetre` as a child window of the frame and brings it to the front.
  void afficher(QWidget* fenetre);
  // Opens the author's web site; a failure is reported in a system message box.
  void connection_internet();

  QToolBar* Toolbar1;
  QStatusBar* StatusBar1;
  QTimer* tmrAnimation_Timer;
  // Toolbar button at position n (the even positions 2 to 24).
  QToolButton* bouton(int n) const;
  // Status-bar panel n (1 to 8).
  QLabel* label_panneau(int n) const;
  // The toolbar's click on button n; a click on panel n of the status bar.
  void clic_bouton(int n);
  void clic_panneau(int n);
  // One tick of the animation: panel 8 shows the next icon (100 to 107).
  void tick_animation();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  void construire_barre_outils();
  // Alt+F4, Ctrl+F4, and Ctrl+Q from the program's other windows.
  void construire_touches_fermeture();
  // Before the frame ends the program: the program's other windows close, asking nothing
  // more once the user has agreed. False when one of them stays (a choice it still needs):
  // the program then goes on, the frame with it.
  bool fermer_les_autres_fenetres();
  // F6: the keys to the toolbar's first usable button, or back to where they came from.
  void basculer_barre_outils();
  void construire_barre_etat();
  // The clock's panels set to the time now.
  void montrer_heure();
  // What a read that may last reads, in place of panels 3 to 7; empty gives them back.
  void dire_lecture(const QString& texte);
  void placer_accueil();
  QMdiArea* zone_;
  QMdiSubWindow* sous_accueil_ = nullptr;
  Feuille_menu1* accueil_ = nullptr;
  QList<QToolButton*> boutons_;
  QPointer<QWidget> retour_barre_;  // the control F6 took the keys from
  QList<QLabel*> panneaux_;
  QLabel* lecture_ = nullptr;  // what a read that may last reads, over panels 3 to 7
  QWidget* position13_ = nullptr;
  QTimer* horloge_;
  int compteur_ = 100;
  bool ferme_ = false;
  bool quitte_ = false;  // quit asked over typed input already
};

// The main frame, once created.
Feuille_menu* feuille_menu();

// The name of the main frame's active child window (the home page when no other child is in
// front), empty without a frame.
QString nom_fenetre_active();

}  // namespace orifex
