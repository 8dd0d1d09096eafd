// Enter on a focused button or option presses it, as Space does; Alt+Down or F4 opens a
// button's arrow, whether it opens a menu or a window.
#include "common/ui/touches.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QWidget>

namespace orifex {

namespace {

// The arrow of a tool button that opens a window rather than a menu.
class FlecheQuiOuvre : public QObject {
 public:
  static constexpr QLatin1String kNom{"fleche_qui_ouvre"};
  FlecheQuiOuvre(QAbstractButton* bouton, std::function<void()> ouvrir)
      : QObject(bouton), bouton_(bouton), ouvrir_(std::move(ouvrir)) {
    setObjectName(kNom);
    // A tool button's own arrow is clicked in it; a separate arrow is a button of its own.
    if (qobject_cast<QToolButton*>(bouton)) bouton->installEventFilter(this);
  }

  // Opens the window; after a key the button has the focus again, drawn, once it closes.
  void ouvrir(bool clavier) {
    QPointer<QAbstractButton> b(bouton_);
    const auto ouvrir = ouvrir_;  // a copy: the window opened may unload the button's own
    ouvrir();
    if (clavier && b && b->isVisible() && b->window()->isVisible()) donner_focus_visible(b);
  }

  bool eventFilter(QObject* objet, QEvent* event) override {
    if (objet != bouton_ || (event->type() != QEvent::MouseButtonPress &&
                             event->type() != QEvent::MouseButtonDblClick)) {
      return false;
    }
    const auto* m = static_cast<const QMouseEvent*>(event);
    auto* outil = static_cast<QToolButton*>(bouton_);
    if (m->button() != Qt::LeftButton || !outil->isEnabled()) return false;
    QStyleOptionToolButton option;
    option.initFrom(outil);
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    option.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
    option.toolButtonStyle = outil->toolButtonStyle();
    option.iconSize = outil->iconSize();
    const QRect fleche = outil->style()->subControlRect(QStyle::CC_ToolButton, &option,
                                                        QStyle::SC_ToolButtonMenu, outil);
    if (!fleche.contains(m->position().toPoint())) return false;
    ouvrir(false);
    return true;
  }

 private:
  QAbstractButton* bouton_;
  std::function<void()> ouvrir_;
};

// Watches every key pressed in the program: Enter on a focused push or tool button clicks it.
class EntreeBoutons : public QObject {
 public:
  // Found again by its name: without its own meta-object a search by type would take any
  // child of the application for it.
  static constexpr QLatin1String kNom{"entree_boutons"};
  explicit EntreeBoutons(QObject* parent) : QObject(parent) { setObjectName(kNom); }

  bool eventFilter(QObject* objet, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !objet->isWidgetType()) return false;
    const auto* k = static_cast<const QKeyEvent*>(event);
    // Only where the key is first delivered: the focused control itself, not a parent that a
    // box passed the key on to.
    if (objet != QApplication::focusWidget()) return false;
    // The arrow of a tool button with a drop-down, or the arrow beside a button (the printing
    // language beside a print button), opens by Alt+Down or F4, as a list does.
    auto* outil = qobject_cast<QToolButton*>(objet);
    auto* fenetre = objet->findChild<FlecheQuiOuvre*>(FlecheQuiOuvre::kNom,
                                                      Qt::FindDirectChildrenOnly);
    if (fenetre || (outil && outil->menu())) {
      const bool ouvre = (k->key() == Qt::Key_Down && k->modifiers() == Qt::AltModifier) ||
                         (k->key() == Qt::Key_F4 && k->modifiers() == Qt::NoModifier);
      if (ouvre) {
        if (!static_cast<QWidget*>(objet)->isEnabled()) return true;
        if (fenetre) {
          fenetre->ouvrir(true);
        } else {
          outil->showMenu();
        }
        return true;
      }
    }
    const bool entree = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (!entree || (k->modifiers() & ~Qt::KeypadModifier)) return false;
    auto* bouton = qobject_cast<QAbstractButton*>(objet);
    if (!qobject_cast<QPushButton*>(objet) && !qobject_cast<QToolButton*>(objet)) return false;
    // A held key presses once, not once per repeat.
    if (!k->isAutoRepeat() && bouton->isEnabled() && bouton->isVisible()) bouton->click();
    return true;
  }
};

}  // namespace

void fleche_qui_ouvre(QToolButton* bouton, std::function<void()> ouvrir) {
  if (!bouton->menu()) bouton->setMenu(new QMenu(bouton));
  bouton->setPopupMode(QToolButton::MenuButtonPopup);
  new FlecheQuiOuvre(bouton, std::move(ouvrir));
}

void fleche_qui_ouvre(QAbstractButton* bouton, QAbstractButton* fleche) {
  QPointer<QAbstractButton> f(fleche);
  const auto presser = [f] {
    if (f && f->isEnabled()) f->click();
  };
  new FlecheQuiOuvre(bouton, presser);
  new FlecheQuiOuvre(fleche, presser);
}

void installer_entree_boutons() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || app->findChild<QObject*>(EntreeBoutons::kNom, Qt::FindDirectChildrenOnly)) return;
  app->installEventFilter(new EntreeBoutons(app));
}

bool entree_sur_option(QWidget* fenetre, QKeyEvent* k) {
  const bool entree = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  if (!entree || (k->modifiers() & ~Qt::KeypadModifier)) return false;
  auto* option = qobject_cast<QRadioButton*>(QApplication::focusWidget());
  if (!option || !fenetre->isAncestorOf(option)) return false;
  k->accept();
  // A held key chooses once.
  if (!k->isAutoRepeat() && option->isEnabled()) option->click();
  return true;
}

QString avec_touche_acces(const QString& texte) {
  if (texte.contains(QLatin1Char('&'))) return texte;
  return QLatin1Char('&') + texte;
}

}  // namespace orifex
