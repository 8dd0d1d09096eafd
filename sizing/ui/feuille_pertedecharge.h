#pragma once
// The gas pipe pressure-drop calculator (simplified Renouard formula). It reads and writes
// nothing outside itself.
#include <QWidget>

#include "common/ui/touches.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orifex {

class ChaineSaisie;

class Feuille_pertedecharge : public QWidget {
  Q_OBJECT
 public:
  // The window, created and shown (not modally) with the focus in the density.
  static Feuille_pertedecharge* afficher();
  explicit Feuille_pertedecharge(QWidget* parent = nullptr);

  void calcul();

 protected:
  // The buttons below the boxes lead back to them: Shift+Tab or Up from Calcul to the
  // diameter, Tab from the exit round to the density, Shift+Tab or Up from the exit to Calcul.
  bool eventFilter(QObject* objet, QEvent* event) override;

 public:
  QLabel* Label_texte;
  QLabel* Image_formuleperte;
  QLabel* Label_formule;
  QLineEdit* saisie_densite;
  QLineEdit* saisie_longueur;
  QLineEdit* saisie_debit;
  QLineEdit* saisie_diametre;
  QLabel* Label_resultat;
  QPushButton* Cmd_calcul;
  QPushButton* Cmd_exit;

 private:
  ChaineSaisie* chaine_;
  SaisieRetenue saisie_;  // the boxes as the window opened
};

}  // namespace orifex
