#pragma once
// The start notice: the message balloon's look with a tall valve picture, a text, the box
// "Ne plus afficher ce message" and the close button; shown modally once per start when the
// settings allow it.
#include "common/ui/feuille_bulle.h"

namespace orifex {

class Feuille_info : public FenetreBulle {
  Q_OBJECT
 public:
  explicit Feuille_info(const QString& texte, QWidget* parent = nullptr);
  // The box's state when the close button was pressed.
  bool coche() const { return coche_; }

  QLabel* Label_texte;
  QLabel* Image_soupape;
  QPushButton* Cmd_suite;
  QCheckBox* Check_info;

 public slots:
  // Close button (and Esc): keeps the box's state for coche().
  void reject() override;

 private:
  bool coche_ = false;
};

}  // namespace orifex
