#pragma once
// The limit table viewers opened by the selection window's Table button: a read-only two-column
// grid of one reference table with the row that applies to the selection marked, a few labels
// and a quit button. Each showing reads its table afresh; nothing is written to it.
#include <QDialog>

#include "sizing/limites_tables.h"

class QLabel;
class QShowEvent;
class QPushButton;
class QTableWidget;
class QTimer;

namespace orifex {

class FeuilleTableLimite : public QDialog {
  Q_OBJECT
 public:
  QTableWidget* grille() const { return MSFlexGrid1; }

 protected:
  FeuilleTableLimite(const QString& nom, int largeur_twips, int hauteur_twips, int colonne1_twips,
                     bool colonne0_a_gauche, QWidget* parent);
  void remplir(const GrilleLimite& g);
  QLabel* ajouter_label(const char* nom);
  void showEvent(QShowEvent* event) override;

  QTableWidget* MSFlexGrid1 = nullptr;
  QPushButton* Cmd_quitter = nullptr;

 private:
  bool colonne0_a_gauche_;
  int ligne_marquee_ = -1;
};

// Pressure-temperature rating table of the chosen material and class.
class Feuille_graphe : public FeuilleTableLimite {
  Q_OBJECT
 public:
  explicit Feuille_graphe(QWidget* parent = nullptr);

 private:
  QLabel* Label_matierecorps;
  QLabel* Label_norme;
  QLabel* Label_normepression;
};

// The three set-pressure viewers share their labels.
class FeuilleTarage : public FeuilleTableLimite {
  Q_OBJECT
 protected:
  FeuilleTarage(const QString& nom, int caption, QWidget* parent);

  QLabel* Label_matierecorps;
  QLabel* Label_norme;
  QLabel* Label_selectnorme;
  QLabel* Label_temp;
  QLabel* Label_serie;
};

// Maximum set pressure per orifice of the selected series; the series label blinks.
class Feuille_taragemaxi : public FeuilleTarage {
  Q_OBJECT
 public:
  explicit Feuille_taragemaxi(QWidget* parent = nullptr);

 private:
  QTimer* Timer1;
  bool clignotement_ = false;
};

// Minimum set pressure per orifice, table Minitarage.
class Feuille_taragemini : public FeuilleTarage {
  Q_OBJECT
 public:
  explicit Feuille_taragemini(QWidget* parent = nullptr);
};

// Minimum set pressure per orifice with bellows, table minitaragesoufflet.
class Feuille_tarageminisoufflet : public FeuilleTarage {
  Q_OBJECT
 public:
  explicit Feuille_tarageminisoufflet(QWidget* parent = nullptr);
};

}  // namespace orifex
