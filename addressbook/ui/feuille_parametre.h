#pragma once
// The prefix window: asks for the character the telephone system needs to reach an outside
// line, kept as `prefix` of [annuaire] in annuaire_clients.ini.
#include <QDialog>

class QLineEdit;

namespace orifex::carnet {

class feuille_parametre : public QDialog {
  Q_OBJECT
 public:
  explicit feuille_parametre(QWidget* parent = nullptr);
  QLineEdit* Text_prefix;
  // OK: writes the prefix (an empty box as one space) and closes; a failed write is reported
  // and the window stays open.
  void valider();
};

}  // namespace orifex::carnet
