#pragma once
// A plain window that counts its paints: whether a wait or a read keeps the screen painted.
#include <QEvent>
#include <QWidget>

namespace orifex::test {

class FenetreComptee : public QWidget {
 public:
  int peintures = 0;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::Paint) ++peintures;
    return QWidget::event(e);
  }
};

}  // namespace orifex::test
