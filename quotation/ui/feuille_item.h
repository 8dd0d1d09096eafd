#pragma once
// The next-item window: confirms the save and offers the four ways on.
#include <QDialog>

#include "quotation/item_suivant.h"

class QLabel;
class QPushButton;

namespace orifex {

class Feuille_item : public QDialog {
  Q_OBJECT
 public:
  explicit Feuille_item(QWidget* parent = nullptr);

  // Captions in the interface language.
  void text_langue();
  // Runs one of the four choices.
  void choisir(ChoixItemSuivant choix);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  QLabel* Label_item;
  QLabel* Label_strictementident;
  QLabel* Label_serviceident;
  QLabel* Label_condition;
  QLabel* Label_exit;
  bool choisi_ = false;
};

}  // namespace orifex
