#pragma once
// The keys of a keyboard road, as a user presses them: on the control that has the focus (or
// the open popup), each followed by the events it causes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace orifex::test {

inline void attendre_touches() {
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

inline QWidget* focus() { return QApplication::focusWidget(); }

inline QString nom_focus() {
  QWidget* f = focus();
  return f ? f->objectName() : QStringLiteral("(none)");
}

// A key pressed where the user's key goes: the open popup, else the focused control.
inline void frapper(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QWidget* cible = QApplication::activePopupWidget();
  if (cible && cible->focusWidget()) cible = cible->focusWidget();
  if (!cible) cible = focus();
  ASSERT_NE(cible, nullptr) << "no control has the focus";
  QTest::keyClick(cible, k, m);
  attendre_touches();
}

// Text typed into the focused control.
inline void taper(const QString& texte) {
  ASSERT_NE(focus(), nullptr);
  QTest::keyClicks(focus(), texte);
  attendre_touches();
}

// Tab pressed until the control named `nom` has the focus. Returns whether it got there.
inline bool tab_jusqua(const char* nom, int au_plus = 80) {
  QStringList vus;
  for (int i = 0; i < au_plus; ++i) {
    if (focus() && focus()->objectName() == QString::fromUtf8(nom)) return true;
    vus << nom_focus();
    frapper(Qt::Key_Tab);
  }
  ADD_FAILURE() << "Tab never reached " << nom << ": " << vus.join(QLatin1Char(' ')).toStdString();
  return false;
}

}  // namespace orifex::test
