#pragma once
// The saturated-water calculator: set pressure, relieving temperature and flow in, the state
// of the water, the required area, the API 526 orifice and three capacities out, and a printed
// sheet of it all. It keeps its own inputs: the item being sized is left alone.
#include <QWidget>

#include "common/ui/touches.h"
#include "sizing/eau_saturee.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace orifex {

class ChaineSaisie;

class Feuille_calculeausurchauffee : public QWidget {
  Q_OBJECT
 public:
  // The window, created and shown (not modally) with the focus in the set pressure.
  static Feuille_calculeausurchauffee* afficher();
  explicit Feuille_calculeausurchauffee(QWidget* parent = nullptr);

  void calcul_eau_saturee();
  void impression_eau_saturee();
  // What the printed sheet shows, from the captions and boxes as they stand.
  FeuilleEauSaturee feuille() const;

  QLabel* Label_texte;
  QLabel* Label_annonce;
  QLineEdit* saisie_fluide;
  QLineEdit* saisie_tarage;
  QLineEdit* saisie_temp_f;
  QLineEdit* saisie_debitgaz;
  QLineEdit* saisie_item;
  QLineEdit* saisie_repere;
  QLineEdit* saisie_affaire;
  QLabel* Label_etatliquidetexte;
  QLabel* Label_sectionrequisetexte;
  QLabel* Label_sectionrequisetexte1;
  QLabel* Label_orificetexte;
  QLabel* Label_sectionselectetexte;
  QLabel* Label_sectionselectetexte1;
  QLabel* Label_debittotal;
  QLabel* Label_debittotal1;
  QLabel* Label_vapeur;
  QLabel* Label_vapeur1;
  QLabel* Label_eau;
  QLabel* Label_eau1;
  QPushButton* Cmd_calcul;
  QPushButton* cmd_print;
  QPushButton* cmd_exit;
  QLabel* Image_calcul;
  QTimer* Timer1;

 private:
  QLabel* libelle(const char* nom, const QString& texte);
  ChaineSaisie* chaine_;
  QLabel* Label_donnees_fluide_;
  QLabel* Label_donnees_tarage_;
  QLabel* Label_temperature_;
  QLabel* Label_debitgaz_;
  QLabel* Label_etatfluide_;
  QLabel* Label_sectionrequise_;
  QLabel* Label_orifice_;
  QLabel* Label_sectionselectionne_;
  QLabel* Label_item_;
  QLabel* Label_repere_;
  QLabel* Label_affaire_;
  int switchval_ = 0;
  SaisieRetenue saisie_;  // the boxes as the window opened
};

}  // namespace orifex
