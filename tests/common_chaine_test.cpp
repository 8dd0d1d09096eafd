// The keyboard road of the field chain and its unit lists, on a small window of three boxes
// whose first row has a unit list: Tab from a box to its row's list, Enter and Tab on the list
// moving on as Enter on the box, Up and Shift+Tab back; a closed list that keeps its choice
// under arrows, letters and the wheel, and changes through its popup only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/QTest>

#include <memory>

#include "common/ui/chaine_saisie.h"

namespace orifex {
namespace {

void attendre() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// A key from the keyboard: to the open popup when there is one, else to the focused control.
void frapper(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QWidget* cible = QApplication::activePopupWidget();
  if (cible && cible->focusWidget()) cible = cible->focusWidget();
  if (!cible) cible = QApplication::focusWidget();
  ASSERT_NE(cible, nullptr);
  QTest::keyClick(cible, k, m);
  attendre();
}

void roulette(QWidget* w, int delta) {
  const QPointF ici(w->width() / 2.0, w->height() / 2.0);
  QWheelEvent e(ici, w->mapToGlobal(ici), QPoint(), QPoint(0, delta), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
  attendre();
}

// Temperature (with its unit list), then two boxes without a list; Enter goes down the column,
// Up back up it.
class Chaine : public ::testing::Test {
 protected:
  void SetUp() override {
    fenetre = std::make_unique<QWidget>();
    auto* v = new QVBoxLayout(fenetre.get());
    for (QLineEdit** b : {&temp, &debit, &tarage}) {
      *b = new QLineEdit(fenetre.get());
      v->addWidget(*b);
    }
    unite = new ListeUnites(QStringLiteral("Combo_unitetemp"),
                            {QStringLiteral("°Celsius"), QStringLiteral("°Fahrenheit"),
                             QStringLiteral("°Kelvin")},
                            fenetre.get());
    v->addWidget(unite);
    unite->definir_action([this] { ++choix; });
    chaine = new ChaineSaisie(fenetre.get());
    auto vers = [](QLineEdit* b) { return [b] { ChaineSaisie::aller(b); }; };
    chaine->ajouter({temp, FiltreTouches::NumeriqueSigne,
                     [this] {
                       ++entrees_temp;
                       ChaineSaisie::aller(debit);
                     }});
    chaine->ajouter({debit, FiltreTouches::Numerique, vers(tarage), vers(temp)});
    chaine->ajouter({tarage, FiltreTouches::Numerique, {}, vers(debit)});
    chaine->lier_liste(temp, unite);
    fenetre->show();
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre.get()));
  }
  void TearDown() override {
    if (QWidget* p = QApplication::activePopupWidget()) p->close();
    fenetre.reset();
  }
  QWidget* focus() const { return QApplication::focusWidget(); }
  void sur(QWidget* w) {
    ChaineSaisie::aller(w);
    attendre();
  }

  std::unique_ptr<QWidget> fenetre;
  QLineEdit *temp = nullptr, *debit = nullptr, *tarage = nullptr;
  ListeUnites* unite = nullptr;
  ChaineSaisie* chaine = nullptr;
  int choix = 0;
  int entrees_temp = 0;
};

TEST_F(Chaine, RouteDeLaTabulation) {
  struct Cas {
    const char* nom;
    QWidget* depuis;
    Qt::Key touche;
    Qt::KeyboardModifiers modificateurs;
    QWidget* vers;
    int entrees_temp;  // the temperature's Enter action ran
  };
  const Cas cas[] = {
      {"Tab from a box to its row's list", temp, Qt::Key_Tab, {}, unite, 0},
      {"Enter on the list confirms the box", unite, Qt::Key_Return, {}, debit, 1},
      {"keypad Enter on the list", unite, Qt::Key_Enter, {}, debit, 1},
      {"Tab on the list moves on as Enter", unite, Qt::Key_Tab, {}, debit, 1},
      {"Up on the list back to its box", unite, Qt::Key_Up, {}, temp, 0},
      {"Shift+Tab on the list back to its box", unite, Qt::Key_Backtab, Qt::ShiftModifier, temp,
       0},
      {"Tab from a box without a list moves on as Enter", debit, Qt::Key_Tab, {}, tarage, 0},
      {"Shift+Tab from a box goes up the chain", tarage, Qt::Key_Backtab, Qt::ShiftModifier,
       debit, 0},
  };
  for (const Cas& c : cas) {
    entrees_temp = 0;
    sur(c.depuis);
    frapper(c.touche, c.modificateurs);
    EXPECT_EQ(focus(), c.vers) << c.nom;
    EXPECT_EQ(entrees_temp, c.entrees_temp) << c.nom;
  }
  EXPECT_EQ(choix, 0);
  EXPECT_EQ(unite->currentIndex(), 0);
}

TEST_F(Chaine, TabulationSansListeDisponible) {
  // A list hidden or disabled (an ISO overpressure, a forced bellows) is not on the road: Tab
  // from its box moves on as Enter.
  for (const bool cachee : {true, false}) {
    entrees_temp = 0;
    unite->setVisible(!cachee);
    unite->setEnabled(cachee);
    sur(temp);
    frapper(Qt::Key_Tab);
    EXPECT_EQ(focus(), debit) << (cachee ? "hidden" : "disabled");
    EXPECT_EQ(entrees_temp, 1);
  }
}

TEST_F(Chaine, ListeFermeeGardeSonChoix) {
  // The list reached by Tab, the user presses what a closed list would take as a choice.
  sur(temp);
  frapper(Qt::Key_Tab);
  ASSERT_EQ(focus(), unite);
  for (Qt::Key k : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_PageUp}) {
    frapper(k);
    EXPECT_EQ(unite->currentIndex(), 0) << k;
  }
  QTest::keyClicks(unite, QStringLiteral("°F"));
  attendre();
  EXPECT_EQ(unite->currentIndex(), 0) << "a typed letter";
  roulette(unite, -120);
  roulette(unite, 120);
  EXPECT_EQ(unite->currentIndex(), 0) << "the wheel";
  EXPECT_EQ(focus(), unite);
  EXPECT_EQ(choix, 0);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

  // Under the mouse without the focus, the wheel changes nothing either.
  sur(debit);
  roulette(unite, -120);
  EXPECT_EQ(unite->currentIndex(), 0);
  EXPECT_EQ(choix, 0);
}

TEST_F(Chaine, LePopupChoisit) {
  struct Cas {
    const char* nom;
    Qt::Key ouvre;
    Qt::KeyboardModifiers modificateurs;
  };
  const Cas cas[] = {{"F4", Qt::Key_F4, {}},
                     {"Alt+Down", Qt::Key_Down, Qt::AltModifier},
                     {"Space", Qt::Key_Space, {}}};
  int attendus = 0;
  for (const Cas& c : cas) {
    unite->setCurrentIndex(0);
    sur(unite);
    frapper(c.ouvre, c.modificateurs);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << c.nom;
    // Escape closes it without a choice.
    frapper(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << c.nom;
    EXPECT_EQ(unite->currentIndex(), 0) << c.nom;
    EXPECT_EQ(choix, attendus) << c.nom;
    // Open again, one row down, Enter: °Fahrenheit, picked as a click would.
    frapper(c.ouvre, c.modificateurs);
    frapper(Qt::Key_Down);
    frapper(Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << c.nom;
    EXPECT_EQ(unite->currentIndex(), 1) << c.nom;
    EXPECT_EQ(choix, ++attendus) << c.nom;
  }
}

}  // namespace
}  // namespace orifex
