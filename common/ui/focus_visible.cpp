// The focus shown as the keyboard shows it: a window given back the keys, a control given the
// focus with its ring drawn, an empty list that has the focus.
#include "common/ui/touches.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <QWidget>

namespace orifex {

void rendre_les_touches(QWidget* dessous) {
  if (!dessous) return;
  // Once the closing window's own events have run: a window below that goes with it (its
  // caller closes it at once) is left alone.
  QPointer<QWidget> fenetre(dessous->window());
  QTimer::singleShot(0, fenetre, [fenetre] {
    if (!fenetre || !fenetre->isVisible()) return;
    if (QApplication::activeWindow() != fenetre) fenetre->activateWindow();
    QWidget* cible = fenetre->focusWidget();
    if (!cible || !cible->isVisible() || !cible->isEnabled()) {
      cible = fenetre->nextInFocusChain();
      while (cible && cible != fenetre &&
             !(cible->isVisible() && cible->isEnabled() && (cible->focusPolicy() & Qt::TabFocus))) {
        cible = cible->nextInFocusChain();
      }
    }
    if (cible && cible != fenetre) donner_focus_visible(cible);
  });
}

namespace {

// Marks a window, once it is active, as if the keyboard had moved its focus: showing a window
// forgets how its focus last moved. Goes with the mark.
class MarqueClavier : public QObject {
 public:
  explicit MarqueClavier(QWidget* fenetre) : QObject(fenetre), fenetre_(fenetre) {
    fenetre->installEventFilter(this);
  }
  static void marquer(QWidget* fenetre) {
    fenetre->setAttribute(Qt::WA_KeyboardFocusChange);
    if (QWidget* f = fenetre->focusWidget()) f->update();
  }
  bool eventFilter(QObject* objet, QEvent* event) override {
    if (objet == fenetre_ && event->type() == QEvent::WindowActivate) {
      marquer(fenetre_);
      deleteLater();
    }
    return false;
  }

 private:
  QWidget* fenetre_;
};

}  // namespace

void donner_focus_visible(QWidget* cible) {
  cible->setFocus(Qt::OtherFocusReason);
  QWidget* fenetre = cible->window();
  if (fenetre->isVisible() && fenetre->isActiveWindow()) {
    MarqueClavier::marquer(fenetre);
  } else {
    new MarqueClavier(fenetre);
  }
}

namespace {

// Draws the focus of an empty list over its viewport, where the list itself draws nothing.
class FocusListeVide : public QObject {
 public:
  explicit FocusListeVide(QAbstractItemView* vue) : QObject(vue), objet_vue_(vue) {
    vue->installEventFilter(this);
    vue->viewport()->installEventFilter(this);
  }
  bool eventFilter(QObject* objet, QEvent* event) override {
    // While the view is destroyed it still sends events (its focus lost, a last paint), but its
    // list part is gone by then: the object answers as a plain widget, and nothing is drawn.
    auto* vue = qobject_cast<QAbstractItemView*>(objet_vue_);
    if (!vue) return false;
    const QEvent::Type t = event->type();
    if (objet == objet_vue_ && (t == QEvent::FocusIn || t == QEvent::FocusOut)) {
      vue->viewport()->update();
      return false;
    }
    if (objet != vue->viewport() || t != QEvent::Paint || !vue->hasFocus() || !vue->model() ||
        vue->model()->rowCount(vue->rootIndex()) > 0) {
      return false;
    }
    QPainter p(vue->viewport());
    QStyleOptionFocusRect o;
    o.initFrom(vue->viewport());
    o.rect = vue->viewport()->rect().adjusted(1, 1, -1, -1);
    o.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    o.backgroundColor = vue->palette().color(QPalette::Base);
    vue->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, vue);
    return true;
  }

 private:
  // Kept as an object, so that asking what it still is costs no call on a view half destroyed.
  QObject* objet_vue_;
};

}  // namespace

void focus_visible_si_vide(QAbstractItemView* vue) { new FocusListeVide(vue); }

}  // namespace orifex
