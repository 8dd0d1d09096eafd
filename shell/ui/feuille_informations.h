#pragma once
// The three information windows: the about box, the read-me and the regulation pages chooser.
// None of them changes any data.
#include <QDialog>
#include <QList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace orifex {

class Feuille_apropos : public QDialog {
  Q_OBJECT
 public:
  // Shows the window modally.
  static void afficher();
  explicit Feuille_apropos(QWidget* parent = nullptr);
  void StartSysInfo();

  QLabel* picIcon;
  QLabel* lblTitle;
  QLabel* lblVersion;
  QLabel* lblDescription;
  QLabel* lblDisclaimer;
  QPushButton* cmdOK;
  QPushButton* cmdSysInfo;
};

class Feuille_lisezmoi : public QDialog {
  Q_OBJECT
 public:
  // Shows the window modally.
  static void afficher();
  explicit Feuille_lisezmoi(QWidget* parent = nullptr);

  QPlainTextEdit* Text_lisezmoi;
};

class Feuille_reglementation : public QDialog {
  Q_OBJECT
 public:
  // The window, created and shown (not modally) when it is not loaded.
  static Feuille_reglementation* afficher();
  explicit Feuille_reglementation(QWidget* parent = nullptr);

  // Opens the page of option `n` (in the order of the options).
  void choisir(int n);

  QLabel* Label_textreglementation;
  QLabel* Label_textdecret26;
  QLabel* Label_textce;
  QList<QRadioButton*> options;
  QPushButton* Command_quitter;
};

}  // namespace orifex
