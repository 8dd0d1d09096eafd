#pragma once
// The home page, shown inside the main frame.
#include <QWidget>

class QLabel;

namespace orifex {

class Feuille_menu1 : public QWidget {
  Q_OBJECT
 public:
  explicit Feuille_menu1(QWidget* parent = nullptr);
  ~Feuille_menu1() override;
  void legender();

 signals:
  void quitter_demande();

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  QLabel* Label_menu1;
  QLabel* Label6_menu1;
};

}  // namespace orifex
