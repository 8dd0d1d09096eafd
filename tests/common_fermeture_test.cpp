// The one question asked before what was typed is thrown away, where it can go wrong: a button
// that throws more than the typing away, a command that closes every window at once and is
// then stopped, a hidden window, a close that only closed a panel; Escape's step back (a pick
// list, a panel) and its modifiers; Ctrl+Q held, or stopped by a window that stays. Plain
// windows with one box each, closed as the program's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "common/messages.h"
#include "common/ui/touches.h"

namespace orifex {
namespace {

// A window with one box, declared as the program's windows are: it asks when its box holds
// what was typed.
struct Fenetre {
  std::unique_ptr<QWidget> w = std::make_unique<QWidget>();
  QLineEdit* boite = new QLineEdit(w.get());
  int fermetures = 0;
  // What the window opened in itself (a panel), closed first by Escape's step back.
  bool panneau = false;
  int reculs = 0;
  explicit Fenetre(const QString& titre) {
    w->setWindowTitle(titre);
    (new QVBoxLayout(w.get()))->addWidget(boite);
    demander_avant_de_fermer(w.get(), {.saisie_perdue = [this] { return !boite->text().isEmpty(); },
                                       .fermer = [this] {
                                         ++fermetures;
                                         w->close();
                                       },
                                       .reculer = [this] {
                                         ++reculs;
                                         const bool ouvert = panneau;
                                         panneau = false;
                                         return ouvert;
                                       }});
  }
  // Escape as the window's shortcut receives it (the window the active one).
  void echap() {
    auto* raccourci = w->findChild<QShortcut*>(QStringLiteral("echap"));
    ASSERT_NE(raccourci, nullptr);
    emit raccourci->activated();
  }
};

// A window that refuses to close, as one whose own question was answered "no".
class Refus : public QWidget {
 protected:
  void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

class Fermeture : public ::testing::Test {
 protected:
  int questions = 0;
  bool reponse = false;
  QStringList titres;
  void SetUp() override {
    definir_question([this](const QString& titre, const QString&) {
      ++questions;
      titres << titre;
      return reponse;
    });
  }
  void TearDown() override { definir_question({}); }
};

// A button that throws away more than the typing (the sized item with its quotation) asks
// even when nothing was typed; "no" keeps the window, "yes" closes it without a second
// question.
TEST_F(Fermeture, AnAbandonAsksWhateverWasTyped) {
  Fenetre f(QStringLiteral("Offre"));
  f.w->show();
  reponse = false;
  EXPECT_FALSE(demander_abandon(f.w.get()));
  EXPECT_EQ(questions, 1);
  EXPECT_TRUE(f.w->isVisible());
  reponse = true;
  EXPECT_TRUE(demander_abandon(f.w.get()));
  EXPECT_EQ(questions, 2);
  fermer_en_demandant(f.w.get());
  EXPECT_EQ(questions, 2);
  EXPECT_FALSE(f.w->isVisible());
  // A window that declared nothing is asked about the same way.
  QWidget nue;
  nue.show();
  reponse = false;
  EXPECT_FALSE(demander_abandon(&nue));
  EXPECT_EQ(questions, 3);
}

// A close-all answered "yes" and then stopped (the new quotation given up) leaves the windows
// shown: once a window is shown again, or the user works in it again, its own closing asks
// again.
TEST_F(Fermeture, AStoppedCloseAllLeavesTheQuestionToTheWindowShownAgain) {
  Fenetre f(QStringLiteral("Saisie"));
  f.w->show();
  f.boite->setText(QStringLiteral("12.5"));
  reponse = true;
  ASSERT_TRUE(abandonner_saisies(QStringLiteral("Nouvelle offre")));
  EXPECT_EQ(questions, 1);
  // Stopped: the window is hidden and shown again, typing kept.
  f.w->hide();
  f.w->show();
  reponse = false;
  fermer_en_demandant(f.w.get());
  EXPECT_EQ(questions, 2);
  EXPECT_TRUE(f.w->isVisible());
  EXPECT_EQ(f.boite->text(), QStringLiteral("12.5"));
  // Answered and stopped again, then worked in (activated) without being hidden.
  reponse = true;
  ASSERT_TRUE(abandonner_saisies(QStringLiteral("Nouvelle offre")));
  EXPECT_EQ(questions, 3);
  QEvent active(QEvent::WindowActivate);
  QApplication::sendEvent(f.w.get(), &active);
  reponse = false;
  f.w->close();
  EXPECT_EQ(questions, 4);
  EXPECT_TRUE(f.w->isVisible());
  // Under the close-all's own "yes", the command closes the window without asking again.
  reponse = true;
  ASSERT_TRUE(abandonner_saisies(QStringLiteral("Nouvelle offre")));
  EXPECT_EQ(questions, 5);
  f.w->close();
  EXPECT_EQ(questions, 5);
  EXPECT_FALSE(f.w->isVisible());
}

// A hidden window holds nothing the user sees: a close-all neither asks for it nor takes its
// title; with only hidden windows holding typing it asks nothing at all.
TEST_F(Fermeture, AHiddenWindowsTypingIsNotCountedByACloseAll) {
  Fenetre cachee(QStringLiteral("Cachée"));
  cachee.w->show();
  cachee.boite->setText(QStringLiteral("PSV 1"));
  cachee.w->hide();
  reponse = false;
  EXPECT_TRUE(abandonner_saisies(QStringLiteral("Quitter")));
  EXPECT_EQ(questions, 0);

  Fenetre vue(QStringLiteral("Vue"));
  vue.w->show();
  vue.boite->setText(QStringLiteral("3"));
  EXPECT_FALSE(abandonner_saisies(QStringLiteral("Quitter")));
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(titres, QStringList{QStringLiteral("Vue")});
}

// Ctrl+Q, pressed in any window of the program, asks once over every window holding typing,
// saying that the program ends; "no" keeps every window and what it holds, "yes" closes them
// all, the main window last. With nothing typed it quits at once.
TEST_F(Fermeture, CtrlQQuitsFromEveryWindowAfterOneQuestion) {
  QStringList textes;
  definir_question([&](const QString&, const QString& texte) {
    textes << texte;
    return reponse;
  });
  Fenetre principale(QStringLiteral("Feu"));
  Fenetre autre(QStringLiteral("Cas"));
  quitter_au_clavier(principale.w.get());
  principale.w->show();
  autre.w->show();
  autre.boite->setText(QStringLiteral("8"));
  autre.w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(autre.w.get()));
  autre.boite->setFocus();
  reponse = false;
  QTest::keyClick(autre.boite, Qt::Key_Q, Qt::ControlModifier);
  ASSERT_EQ(textes.size(), 1);
  EXPECT_EQ(textes[0], QStringLiteral("Quitter le programme sans garder ce qui a été saisi ?"));
  EXPECT_TRUE(principale.w->isVisible());
  EXPECT_TRUE(autre.w->isVisible());
  EXPECT_EQ(autre.boite->text(), QStringLiteral("8"));
  reponse = true;
  QTest::keyClick(autre.boite, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(textes.size(), 2);
  EXPECT_FALSE(autre.w->isVisible());
  EXPECT_FALSE(principale.w->isVisible());

  // Nothing typed: at once, from the main window itself.
  principale.w->show();
  principale.w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(principale.w.get()));
  principale.boite->setFocus();
  QTest::keyClick(principale.boite, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(textes.size(), 2);
  EXPECT_FALSE(principale.w->isVisible());
}

// A way of closing that only closed a panel of the window (the browser's price frame) leaves the
// window open: the "yes" it was given counts for that close alone, and what is typed next is
// asked about again.
TEST_F(Fermeture, AYesToACloseThatOnlyClosedAPanelCountsOnce) {
  auto w = std::make_unique<QWidget>();
  auto* boite = new QLineEdit(w.get());
  (new QVBoxLayout(w.get()))->addWidget(boite);
  int panneaux = 0;
  demander_avant_de_fermer(w.get(), {.saisie_perdue = [boite] { return !boite->text().isEmpty(); },
                                     .fermer = [&panneaux] { ++panneaux; }});
  w->show();
  boite->setText(QStringLiteral("1250"));
  reponse = true;
  fermer_en_demandant(w.get());
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(panneaux, 1);
  ASSERT_TRUE(w->isVisible());
  boite->setText(QStringLiteral("1300"));
  reponse = false;
  fermer_en_demandant(w.get());
  EXPECT_EQ(questions, 2) << "the close after the panel's asked nothing";
  EXPECT_EQ(panneaux, 1);
  w->close();
  EXPECT_EQ(questions, 3);
  EXPECT_TRUE(w->isVisible());
}

// Escape steps back before it closes: a panel the window opened closes first, the window
// staying with what it holds; the next Escape, nothing open, closes the window (after its
// question).
TEST_F(Fermeture, EscapeClosesAnOpenPanelFirst) {
  Fenetre f(QStringLiteral("Saisie"));
  f.w->show();
  f.boite->setText(QStringLiteral("7"));
  f.panneau = true;
  f.echap();
  EXPECT_EQ(f.reculs, 1);
  EXPECT_FALSE(f.panneau);
  EXPECT_EQ(questions, 0);
  EXPECT_TRUE(f.w->isVisible());
  reponse = true;
  f.echap();
  EXPECT_EQ(f.reculs, 2);
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(f.fermetures, 1);
  EXPECT_FALSE(f.w->isVisible());
}

// Escape on a pick list's open popup (a unit list) is the list's: the list closes, the window
// stays, whether the window's Escape comes while the popup is open or once the popup has
// closed on the same press. The next press closes the window.
TEST_F(Fermeture, EscapeOnAnOpenPickListClosesTheListAlone) {
  for (const bool apres_le_popup : {false, true}) {
    SCOPED_TRACE(apres_le_popup ? "after the popup closed" : "popup open");
    Fenetre f(QStringLiteral("Unités"));
    auto* unites = new QComboBox(f.w.get());
    unites->addItems({QStringLiteral("Nm3/H"), QStringLiteral("Kg/H")});
    f.w->layout()->addWidget(unites);
    f.w->show();
    f.w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.w.get()));
    unites->showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    if (apres_le_popup) {
      // The press reaches the popup, which closes on it; the window sees the same press.
      QKeyEvent appui(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(popup, &appui);
      unites->hidePopup();
      ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    f.echap();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(f.reculs, 0);
    EXPECT_EQ(f.fermetures, 0);
    EXPECT_TRUE(f.w->isVisible());
    QKeyEvent lache(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f.w.get(), &lache);
    f.echap();
    EXPECT_EQ(f.fermetures, 1);
    EXPECT_FALSE(f.w->isVisible());
  }
}

// Escape that no control took, pressed in a window that is not the active one: alone (or from
// the keypad) it closes the window; with Shift or Ctrl it is another key and closes nothing.
TEST_F(Fermeture, OnlyEscapeAloneClosesTheWindow) {
  const struct {
    Qt::KeyboardModifiers touches;
    bool ferme;
  } cas[] = {{Qt::NoModifier, true},
             {Qt::KeypadModifier, true},
             {Qt::ShiftModifier, false},
             {Qt::ControlModifier, false},
             {Qt::AltModifier, false},
             {Qt::ControlModifier | Qt::ShiftModifier, false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(static_cast<int>(c.touches));
    Fenetre f(QStringLiteral("Saisie"));
    f.w->show();
    QKeyEvent appui(QEvent::KeyPress, Qt::Key_Escape, c.touches);
    QApplication::sendEvent(f.w.get(), &appui);
    EXPECT_EQ(f.fermetures, c.ferme ? 1 : 0);
    EXPECT_EQ(f.w->isVisible(), !c.ferme);
  }
}

// A held Ctrl+Q quits once: the key's repeats are taken and do nothing more.
TEST_F(Fermeture, AHeldCtrlQQuitsOnce) {
  Fenetre principale(QStringLiteral("Feu"));
  int quitte = 0;
  quitter_au_clavier(principale.w.get(), [&quitte] { ++quitte; });
  principale.w->show();
  principale.w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(principale.w.get()));
  principale.boite->setFocus();
  for (const bool repetition : {false, true, true, true}) {
    QKeyEvent appui(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier, QString(), repetition);
    QApplication::sendEvent(principale.boite, &appui);
    EXPECT_TRUE(appui.isAccepted());
  }
  EXPECT_EQ(quitte, 1);
  EXPECT_TRUE(principale.boite->text().isEmpty());
}

// Ctrl+Q stops where a window refuses to close: the main window, closed last, stays with it.
TEST_F(Fermeture, CtrlQLeavesTheMainWindowWhenAWindowStays) {
  Fenetre principale(QStringLiteral("Feu"));
  quitter_au_clavier(principale.w.get());
  Refus tenace;
  principale.w->show();
  tenace.show();
  principale.w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(principale.w.get()));
  principale.boite->setFocus();
  QTest::keyClick(principale.boite, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(tenace.isVisible());
  EXPECT_TRUE(principale.w->isVisible());
  EXPECT_EQ(principale.fermetures, 0);
}

}  // namespace
}  // namespace orifex
