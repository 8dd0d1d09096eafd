// The one question asked before what was typed is thrown away, where it can go wrong: a button
// that throws more than the typing away, a command that closes every window at once and is
// then stopped, a hidden window. Plain windows with one box each, closed as the program's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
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
  explicit Fenetre(const QString& titre) {
    w->setWindowTitle(titre);
    (new QVBoxLayout(w.get()))->addWidget(boite);
    demander_avant_de_fermer(w.get(), {.saisie_perdue = [this] { return !boite->text().isEmpty(); },
                                       .fermer = [this] {
                                         ++fermetures;
                                         w->close();
                                       }});
  }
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

}  // namespace
}  // namespace orifex
