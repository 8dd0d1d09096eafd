// The texts of a window's boxes retained, to tell whether the user typed since.
#include "common/ui/touches.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace orifex {

namespace {

// Each box the user can type into, with its text; `voir` is called once per box.
template <typename Voir>
void boites_saisie(const QWidget* fenetre, Voir voir) {
  for (const QLineEdit* b : fenetre->findChildren<QLineEdit*>()) {
    if (!b->isReadOnly()) voir(b, b->text());
  }
  for (const QPlainTextEdit* b : fenetre->findChildren<QPlainTextEdit*>()) {
    if (!b->isReadOnly()) voir(b, b->toPlainText());
  }
  for (const QTextEdit* b : fenetre->findChildren<QTextEdit*>()) {
    if (!b->isReadOnly()) voir(b, b->toPlainText());
  }
}

}  // namespace

void SaisieRetenue::retenir(const QWidget* fenetre) {
  textes_.clear();
  boites_saisie(fenetre, [this](const QObject* b, const QString& t) { textes_.insert(b, t); });
}

bool SaisieRetenue::changee(const QWidget* fenetre) const {
  bool changee = false;
  // A box that came after the texts were retained counts as having been empty.
  boites_saisie(fenetre, [this, &changee](const QObject* b, const QString& t) {
    if (textes_.value(b) != t) changee = true;
  });
  return changee;
}

}  // namespace orifex
