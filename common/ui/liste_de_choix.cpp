// A pick list of names opened by a button beside a box, driven by the keys.
#include "common/ui/touches.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>

namespace orifex {

namespace {

class ClavierListe : public QObject {
 public:
  ClavierListe(QListWidget* liste, QWidget* retour, std::function<void(QListWidgetItem*)> choisir)
      : QObject(liste), liste_(liste), retour_(retour), choisir_(std::move(choisir)) {}

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override {
    if (objet != liste_) return false;
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
      return false;
    auto* k = static_cast<QKeyEvent*>(event);
    const bool entree = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Tab leaves the list as Escape does: it never stays open over the boxes below it.
    const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
    if (!entree && !tab && k->key() != Qt::Key_Escape) return false;
    // The list's own keys, before any shortcut of the window (Escape closes windows).
    event->accept();
    if (event->type() == QEvent::ShortcutOverride) return true;
    if (entree) {
      if (QListWidgetItem* item = liste_->currentItem()) {
        const auto choisir = choisir_;  // a copy: the pick may unload the window
        choisir(item);
      }
    } else {
      liste_->hide();
      if (retour_) retour_->setFocus(Qt::OtherFocusReason);
    }
    return true;
  }

 private:
  QListWidget* liste_;
  QPointer<QWidget> retour_;
  std::function<void(QListWidgetItem*)> choisir_;
};

}  // namespace

void lier_liste_de_choix(QListWidget* liste, QWidget* retour,
                         std::function<void(QListWidgetItem*)> choisir) {
  QObject::connect(liste, &QListWidget::itemClicked, liste, [choisir](QListWidgetItem* item) {
    if (item) choisir(item);
  });
  liste->installEventFilter(new ClavierListe(liste, retour, std::move(choisir)));
}

void ouvrir_liste_de_choix(QListWidget* liste) {
  liste->show();
  liste->raise();
  if (!liste->currentItem() && liste->count() > 0) liste->setCurrentRow(0);
  liste->setFocus(Qt::OtherFocusReason);
}

}  // namespace orifex
