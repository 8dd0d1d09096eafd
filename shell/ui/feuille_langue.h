#pragma once
// The two language windows: the interface language (stored, and the main frame and the home
// page re-captioned at once) and the language of printed documents (before a print).
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace orifex {

class FenetreLangue : public QDialog {
  Q_OBJECT
 public:
  QGroupBox* Frame_langue;
  QPushButton* Command_francais;
  QPushButton* Command_anglais;
  QPushButton* Command_allemand;
  QPushButton* Command_italien;
  QPushButton* Command_Espagnol;

 protected:
  FenetreLangue(const QString& nom, bool impression, QWidget* parent);
  virtual void choisir(bool anglais) = 0;
};

class Feuille_langue : public FenetreLangue {
  Q_OBJECT
 public:
  // The window, created and shown (not modally) when it is not loaded.
  static Feuille_langue* afficher();
  explicit Feuille_langue(QWidget* parent = nullptr);
  QGroupBox* Frame_attention;
  QLabel* Label_attention;

 protected:
  void choisir(bool anglais) override;
};

class Feuille_impressionlangue : public FenetreLangue {
  Q_OBJECT
 public:
  // Shows the window modally.
  static void afficher();
  explicit Feuille_impressionlangue(QWidget* parent = nullptr);

 protected:
  void choisir(bool anglais) override;
};

}  // namespace orifex
