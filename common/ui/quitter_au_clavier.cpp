// Ctrl+Q in every window of the program quits as the program's exit does.
#include "common/ui/touches.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace orifex {

namespace {

// Watches Ctrl+Q in every window of the program; goes with the main window.
class QuitterAuClavier : public QObject {
 public:
  QuitterAuClavier(QWidget* principale, std::function<void()> quitter)
      : QObject(principale), quitter_(std::move(quitter)) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  bool eventFilter(QObject* objet, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !objet->isWidgetType()) return false;
    // Once, where the key is first delivered.
    if (objet != QApplication::focusWidget() && objet != QApplication::activeWindow()) return false;
    const auto* k = static_cast<const QKeyEvent*>(event);
    if (k->key() != Qt::Key_Q || k->modifiers() != Qt::ControlModifier) return false;
    if (!k->isAutoRepeat()) {
      const auto quitter = quitter_;  // a copy: quitting unloads the window that holds it
      quitter();
    }
    return true;
  }

 private:
  std::function<void()> quitter_;
};

}  // namespace

void quitter_au_clavier(QWidget* principale, std::function<void()> quitter) {
  if (!quitter) {
    QPointer<QWidget> p(principale);
    quitter = [p] {
      if (!p || !abandonner_saisies(p->windowTitle(), question_quitter())) return;
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != p && w->isVisible() && w->windowType() != Qt::Popup &&
            w->windowType() != Qt::ToolTip && !w->close()) {
          return;
        }
      }
      if (p) p->close();
    };
  }
  new QuitterAuClavier(principale, std::move(quitter));
}

}  // namespace orifex
