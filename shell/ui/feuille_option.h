#pragma once
// The options window: backup at exit, sounds, start splash.
#include <QDialog>

#include "shell/preferences.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace orifex {

class feuille_option : public QDialog {
  Q_OBJECT
 public:
  // The window, created and shown (not modally) when it is not loaded.
  static feuille_option* afficher();
  explicit feuille_option(QWidget* parent = nullptr);

  QGroupBox* Frame_option1;
  QGroupBox* Frame_son;
  QGroupBox* Frame_feuilleacceuil;
  QCheckBox* Check_rappel;
  QCheckBox* Check_son;
  QCheckBox* Check_demarrage;
  QPushButton* Command_annul;
  QPushButton* Command_ok;

 private:
  Options options_cochees() const;
  void valider();
};

}  // namespace orifex
