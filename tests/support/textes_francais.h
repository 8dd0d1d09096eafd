#pragma once
// What a window of an English interface still shows in French: the texts of its visible
// labels, buttons and frame titles (and its own title) that are a French string of the
// program's table whose English differs, or that hold a letter English never uses. What the
// user typed, in boxes, is not looked at.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include "common/langue.h"

namespace orifex::test {

inline QString sans_deux_points(QString t) {
  t = t.simplified();
  t.remove(QLatin1Char('&'));
  while (t.endsWith(QLatin1Char(':'))) t = t.chopped(1).trimmed();
  return t;
}

inline QStringList textes_francais(const QWidget* fenetre) {
  const TableChaines& table = langue_programme().table;
  QSet<QString> francais;
  QSet<QString> anglais;
  for (int n : table.numeros()) {
    if (n < kFrancais || n >= kAnglais) continue;
    const QString fr = sans_deux_points(table.chaine(n));
    const QString en = sans_deux_points(table.chaine(n - kFrancais + kAnglais));
    anglais.insert(en);
    if (fr.size() >= 4 && fr != en) francais.insert(fr);
  }
  static const QString lettres = QStringLiteral("éèêàâçùûôîœÉÈ");
  QStringList vus;
  const auto voir = [&](const QString& brut) {
    const QString t = sans_deux_points(brut);
    if (t.isEmpty() || anglais.contains(t)) return;
    bool accent = false;
    for (QChar c : t) accent = accent || lettres.contains(c);
    if (accent || francais.contains(t)) vus << t;
  };
  voir(fenetre->windowTitle());
  for (const QLabel* l : fenetre->findChildren<QLabel*>()) {
    if (l->isVisible()) voir(l->text());
  }
  for (const QAbstractButton* b : fenetre->findChildren<QAbstractButton*>()) {
    if (b->isVisible()) voir(b->text());
  }
  for (const QGroupBox* g : fenetre->findChildren<QGroupBox*>()) {
    if (g->isVisible()) voir(g->title());
  }
  return vus;
}

}  // namespace orifex::test
