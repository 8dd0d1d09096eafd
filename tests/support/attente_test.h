#pragma once
// The dialog that says a wait (common/ui/attente_dite.h), as tests find it and give it up.
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

namespace orifex::test {

// The dialog that says a wait, while it shows; null otherwise.
inline QProgressDialog* attente_dite_visible() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String("Attente_dite") && w->isVisible()) {
      return qobject_cast<QProgressDialog*>(w);
    }
  }
  return nullptr;
}

// While it lives, gives up every wait said, by the dialog's button, and counts them.
class AbandonAttentes {
 public:
  AbandonAttentes() {
    guet_.setInterval(20);
    QObject::connect(&guet_, &QTimer::timeout, [this] {
      if (QProgressDialog* d = attente_dite_visible()) {
        if (QPushButton* abandonner = d->findChild<QPushButton*>()) {
          ++dites_;
          abandonner->click();
        }
      }
    });
    guet_.start();
  }
  int dites() const { return dites_; }

 private:
  QTimer guet_;
  int dites_ = 0;
};

}  // namespace orifex::test
