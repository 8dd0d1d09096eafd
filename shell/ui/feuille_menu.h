#pragma once
// The main frame of orifex: a multiple-document window that holds the home page and the
// secondary windows.
#include <QMainWindow>

class QMdiArea;

namespace orifex {

class Feuille_menu1;

class Feuille_menu : public QMainWindow {
  Q_OBJECT
 public:
  explicit Feuille_menu(QWidget* parent = nullptr);
  ~Feuille_menu() override;

  // Captions the frame in the current interface language.
  void legender();
  QMdiArea* zone() const { return zone_; }
  Feuille_menu1* accueil() const { return accueil_; }
  // Shows the home page inside the frame, creating it on first use (which runs the
  // first-creation sequence of start-up).
  Feuille_menu1* afficher_accueil();
  // The exit command: the toolbar's exit button passes true.
  void quitter(bool depuis_barre_outils);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QMdiArea* zone_;
  Feuille_menu1* accueil_ = nullptr;
  bool ferme_ = false;
};

// The main frame, once created.
Feuille_menu* feuille_menu();

// Shows `fenetre` as a child window of the main frame (or on its own when there is no frame,
// as in tests) and brings it to the front.
void afficher_dans_cadre(QWidget* fenetre);

}  // namespace orifex
