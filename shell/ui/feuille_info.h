#pragma once
// The start information window: a text, the box "Ne plus afficher ce message" and a close
// button; shown modally at start.
#include <QDialog>

class QCheckBox;
class QLabel;

namespace orifex {

class Feuille_info : public QDialog {
  Q_OBJECT
 public:
  explicit Feuille_info(const QString& texte, QWidget* parent = nullptr);
  bool coche() const;

 private:
  QLabel* Label_texte;
  QCheckBox* Check_afficher;
};

}  // namespace orifex
