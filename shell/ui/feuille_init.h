#pragma once
// The workstation-letter window: asks for the letter that ends the name of every quotation
// table made on this computer, and registers it in table `initiale` and in the settings file.
#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace orifex {

class Feuille_init : public QDialog {
  Q_OBJECT
 public:
  explicit Feuille_init(QWidget* parent = nullptr);
  ~Feuille_init() override;

  QLabel* lblLabels_0;
  QLineEdit* txtFields_0;
  QPushButton* cmd_langue;
  QGroupBox* Frame_initiale;
  QLabel* Label_initiale;
  QListWidget* List_lettre;
  QPushButton* cmdUpdate;
  QLabel* Label_ok;
  QPushButton* Command_lettre;
  QPushButton* Command_liberer;
  QPushButton* cmdClose;

 public slots:
  // Esc and the window's closing go the way of cmdClose: the window cannot be left without an
  // acceptable letter.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void enregistrer();
  void voir_lettres();
  void liberer();
  void fermer();
  void anglais();
  QString enregistree_;
  bool fermee_ = false;
};

}  // namespace orifex
