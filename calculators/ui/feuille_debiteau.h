#pragma once
// The one window of orifex_debiteau: the water flow that the relief valve of a closed-circuit
// boiler must discharge (calculators/debiteau.h). The engineer types the set pressure (fifteen
// units), the allowed overpressure (3 or 10 %) and the boiler's power (three units); "Calcul",
// or Enter in the power box, shows the flow. Its texts, its messages included, follow the
// language of orifex.ini; messages go through the program's balloon, without sound.
#include <QWidget>

#include "calculators/langue_calculateur.h"
#include "common/ui/touches.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orifex {
class ChaineSaisie;
class ListeUnites;
}  // namespace orifex

namespace orifex::debiteau {

class Feuille_menu_debiteau : public QWidget {
  Q_OBJECT
 public:
  // Reads the language from the settings file and captions the buttons.
  explicit Feuille_menu_debiteau(QWidget* parent = nullptr);
  // With a language already read (tests).
  Feuille_menu_debiteau(const LangueCalculateur& langue, QWidget* parent);

  // The window's procedures. verifie_tarage returns whether the set pressure was accepted;
  // `avancer`: the focus then moves on to the overpressure.
  void converlangue();
  bool verifie_tarage(bool avancer = true);
  bool controle_surpression(bool avancer = true);
  void conversion_puissance();
  void calcul_debit();

  // Values kept by the window.
  float pdo() const { return pdo_; }
  float surpression() const { return s_; }
  float puissance() const { return e_; }
  float p1() const { return p1_; }
  float qm() const { return qm_; }

  QGroupBox* Frame_formule;
  QLabel* Image1;
  QLabel* Label_text;
  QLabel* Label_e;
  QLabel* Label_i;
  QLabel* Label_tarage;
  QLineEdit* saisie_tarage;
  ListeUnites* Combo_unitetarage;
  QLabel* Label_surpression;
  QLineEdit* saisie_surpression;
  ListeUnites* Combo_coefecoulgaz;
  QLabel* Label_puissance;
  QLineEdit* saisie_debit;
  ListeUnites* Combo_unitedebit;
  QLabel* Label_debiteau;
  QLabel* Label_debiteau1;
  QLabel* Label_unitedebit;
  QPushButton* Cmd_calcul;
  QPushButton* Cmd_quit;

 private:
  void construire();
  bool anglais() const;
  // Text `code` of the window's string table in its language.
  QString txt(int code) const;
  void message(const QString& texte_message);
  void message(int code);
  // An empty box: the focus put there, its message; true when it was empty.
  bool signaler_vide(QLineEdit* boite, int code);
  void entree_tarage();
  void entree_surpression();
  void entree_debit();
  void calcul();

  LangueCalculateur langue_;
  ChaineSaisie* chaine_ = nullptr;
  float pdo_ = 0;
  float s_ = 0;
  float e_ = 0;
  float p1_ = 0;
  float qm_ = 0;
  SaisieRetenue saisie_;  // the boxes as the window opened
};

}  // namespace orifex::debiteau
