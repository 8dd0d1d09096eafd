// A balloon shown beside a box leaves the keys to the box's window and closes at the next key
// typed elsewhere.
#include "common/ui/touches.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace orifex {

namespace {

// Watches every key pressed in the program while its window shows; goes with the window.
class FermeALaFrappe : public QObject {
 public:
  static constexpr QLatin1String kNom{"laisser_les_touches_au_champ"};
  FermeALaFrappe(QWidget* fenetre, QWidget* champ)
      : QObject(fenetre), fenetre_(fenetre), champ_(champ) {
    setObjectName(kNom);
    QCoreApplication::instance()->installEventFilter(this);
  }

  bool eventFilter(QObject* objet, QEvent* event) override {
    if (objet == fenetre_ && event->type() == QEvent::WindowActivate) {
      if (champ_) champ_->activateWindow();
      return false;
    }
    if (event->type() != QEvent::KeyPress || !objet->isWidgetType()) return false;
    if (!fenetre_->isVisible() || static_cast<QWidget*>(objet)->window() == fenetre_) return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Shift:
      case Qt::Key_Control:
      case Qt::Key_Alt:
      case Qt::Key_AltGr:
      case Qt::Key_Meta:
      case Qt::Key_CapsLock:
        return false;
      default:
        break;
    }
    // Closed at once, so that a message this key brings on opens afresh.
    QCoreApplication::instance()->removeEventFilter(this);
    fenetre_->close();
    return false;
  }

 private:
  QWidget* fenetre_;
  QPointer<QWidget> champ_;
};

}  // namespace

void laisser_les_touches_au_champ(QWidget* fenetre, QWidget* champ) {
  if (!QCoreApplication::instance() ||
      fenetre->findChild<QObject*>(FermeALaFrappe::kNom, Qt::FindDirectChildrenOnly)) {
    return;
  }
  new FermeALaFrappe(fenetre, champ);
  if (champ && !champ->isActiveWindow()) champ->activateWindow();
}

}  // namespace orifex
