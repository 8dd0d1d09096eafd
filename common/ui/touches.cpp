#include "common/ui/touches.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>
#include <QWidget>

#include "common/langue.h"
#include "common/messages.h"

namespace orifex {

bool abandonner_saisie(const QString& titre) {
  return poser_question(titre, texte_local(QStringLiteral("Fermer sans garder ce qui a été saisi ?"),
                                           QStringLiteral("Close without keeping what was typed?")));
}

void fermer_par_echap(QWidget* fenetre, std::function<bool()> saisie_perdue,
                      std::function<void()> fermer) {
  auto* echap = new QShortcut(QKeySequence(Qt::Key_Escape), fenetre);
  echap->setObjectName(QStringLiteral("echap"));
  echap->setContext(Qt::WindowShortcut);
  QObject::connect(echap, &QShortcut::activated, fenetre, [fenetre, saisie_perdue, fermer] {
    if (saisie_perdue && saisie_perdue() && !abandonner_saisie(fenetre->windowTitle())) return;
    if (fermer) fermer();
    else fenetre->close();
  });
}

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
