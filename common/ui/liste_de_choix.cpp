// A pick list of a table's rows opened by a button beside a box, driven by the keys.
#include "common/ui/touches.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>

namespace orifex {

namespace {

// The role that holds an entry's row of its table.
constexpr int kRoleLigne = Qt::UserRole;

class ClavierListe : public QObject {
 public:
  ClavierListe(QListWidget* liste, QWidget* retour, QWidget* cadre,
               std::function<void(QListWidgetItem*)> choisir)
      : QObject(liste), liste_(liste), retour_(retour), cadre_(cadre),
        choisir_(std::move(choisir)) {}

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
      if (cadre_) {
        cadre_->hide();
      } else {
        liste_->hide();
      }
      if (retour_) retour_->setFocus(Qt::OtherFocusReason);
    }
    return true;
  }

 private:
  QListWidget* liste_;
  QPointer<QWidget> retour_;
  QPointer<QWidget> cadre_;
  std::function<void(QListWidgetItem*)> choisir_;
};

}  // namespace

void ajouter_au_choix(QListWidget* liste, const QString& texte, int ligne) {
  auto* entree = new QListWidgetItem(texte);
  entree->setData(kRoleLigne, ligne);
  liste->addItem(entree);
}

int ligne_du_choix(const QListWidgetItem* entree) {
  if (!entree) return -1;
  bool ok = false;
  const int ligne = entree->data(kRoleLigne).toInt(&ok);
  return ok ? ligne : -1;
}

void lier_liste_de_choix(QListWidget* liste, QWidget* retour,
                         std::function<void(int ligne, const QString& texte)> choisir,
                         QWidget* cadre) {
  // The entry's own row and text, read before the pick runs (it may empty the list).
  auto prendre = [choisir = std::move(choisir)](QListWidgetItem* item) {
    if (!item) return;
    const int ligne = ligne_du_choix(item);
    const QString texte = item->text();
    choisir(ligne, texte);
  };
  QObject::connect(liste, &QListWidget::itemClicked, liste, prendre);
  liste->installEventFilter(new ClavierListe(liste, retour, cadre, std::move(prendre)));
}

void ouvrir_liste_de_choix(QListWidget* liste) {
  liste->show();
  liste->raise();
  if (!liste->currentItem() && liste->count() > 0) liste->setCurrentRow(0);
  liste->setFocus(Qt::OtherFocusReason);
}

}  // namespace orifex
