#pragma once
// The manufacturer's discharge coefficient of construction "autre": a balloon, shown without
// waiting before the fluid entry window, that explains how the area will be computed and takes
// the coefficient. An accepted coefficient (0.4 ... 0.891 once multiplied by 0.9 for ASME
// VIII) becomes kd_utilise and opens the fluid's entry window; a refused one beeps and keeps
// the focus. Enter, the close button and Esc check alike, so that no coefficient of 0 ever
// reaches a formula.
#include "common/ui/feuille_bulle.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orifex {

class ChaineSaisie;

class Feuille_kdasme : public FenetreBulle {
  Q_OBJECT
 public:
  explicit Feuille_kdasme(QWidget* parent = nullptr);

  // Creates the window (registered as "Feuille_kdasme") when it is not loaded, sets its texts
  // for the held code and fluid, and shows it without waiting.
  static Feuille_kdasme* afficher();
  static Feuille_kdasme* instance();  // nullptr when not loaded

  // The texts for the held code (api_520) and fluid.
  void legender();
  // Enter, the close button and Esc: accepts the coefficient or refuses it with a beep.
  void valider();

  QLabel* Image_soupape;
  QLabel* Label_titre;
  QLabel* Label_texte;
  QLabel* Label_fluide;
  QLabel* Label_coeff;
  QLineEdit* saisie_coeff;
  QPushButton* Cmd_suite;

 public slots:
  void reject() override;  // Esc

 protected:
  void changeEvent(QEvent* event) override;

 private:
  ChaineSaisie* chaine_ = nullptr;
};

}  // namespace orifex
