// Lines of a list or tree chosen or taken by the keys as a click does.
#include "common/ui/touches.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListWidget>
#include <QShortcut>

namespace orifex {

void choisir_au_clavier(QAbstractItemView* vue, std::function<void(const QModelIndex&)> choisir) {
  QItemSelectionModel* selection = vue->selectionModel();
  if (!selection) return;
  QObject::connect(selection, &QItemSelectionModel::selectionChanged, vue,
                   [choisir](const QItemSelection& choisies) {
                     if (QApplication::mouseButtons() != Qt::NoButton) return;
                     const QModelIndexList lignes = choisies.indexes();
                     if (!lignes.isEmpty()) choisir(lignes.first());
                   });
}

namespace {

// Enter or Space on a list: its highlighted line is taken.
class PriseAuClavier : public QObject {
 public:
  PriseAuClavier(QListWidget* liste, std::function<void(QListWidgetItem*)> prendre)
      : QObject(liste), liste_(liste), prendre_(std::move(prendre)) {
    liste->installEventFilter(this);
  }
  bool eventFilter(QObject* objet, QEvent* event) override {
    if (objet != liste_ || event->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<const QKeyEvent*>(event);
    const bool prise = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                       k->key() == Qt::Key_Space;
    if (!prise || (k->modifiers() & ~Qt::KeypadModifier)) return false;
    QListWidgetItem* ligne = liste_->currentItem();
    if (!ligne || k->isAutoRepeat()) return true;
    ligne->setSelected(true);
    const auto prendre = prendre_;  // a copy: taking the line may unload the window
    prendre(ligne);
    return true;
  }

 private:
  QListWidget* liste_;
  std::function<void(QListWidgetItem*)> prendre_;
};

}  // namespace

void prendre_ligne_au_clavier(QListWidget* liste, std::function<void(QListWidgetItem*)> prendre) {
  new PriseAuClavier(liste, std::move(prendre));
}

void choisir_nom_dans_liste(QListWidget* liste,
                            std::function<void(const QString&, bool)> prendre) {
  QObject::connect(liste, &QListWidget::itemClicked, liste, [prendre](QListWidgetItem* l) {
    if (l) prendre(l->text(), true);
  });
  QObject::connect(liste, &QListWidget::itemActivated, liste, [prendre](QListWidgetItem* l) {
    if (l) prendre(l->text(), true);
  });
  choisir_au_clavier(liste,
                     [prendre](const QModelIndex& i) { prendre(i.data().toString(), false); });
  auto* espace = new QShortcut(QKeySequence(Qt::Key_Space), liste);
  espace->setObjectName(QStringLiteral("espace_client"));
  espace->setContext(Qt::WidgetShortcut);
  espace->setAutoRepeat(false);
  QObject::connect(espace, &QShortcut::activated, liste, [liste, prendre] {
    QListWidgetItem* l = liste->currentItem();
    if (!l) return;
    l->setSelected(true);
    prendre(l->text(), true);
  });
}

}  // namespace orifex
