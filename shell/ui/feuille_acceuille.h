#pragma once
// The start window: shown as a splash for a fixed wait while orifex starts.
#include <QDialog>

class QLabel;

namespace orifex {

class Feuille_acceuille : public QDialog {
  Q_OBJECT
 public:
  explicit Feuille_acceuille(QWidget* parent = nullptr);
  void legender();

 private:
  QLabel* Label_orifex;
  QLabel* Label_norme;
  QLabel* Label_version;
  QLabel* Label_avert;
  QLabel* Label_ecriture1;
};

}  // namespace orifex
