#pragma once
// The fixture shared by the tests of the fluid entry windows (gas, steam, liquid): a fresh
// program state with an item under the given code, the sizing windows' openers and balloons
// recorded instead of shown (services of the test's own scope), the
// window opened in the main frame and driven from the keyboard, and the windows unloaded after
// each test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtTest/QTest>

#include <optional>

#include "common/messages.h"
#include "common/services.h"
#include "shell/article.h"
#include "shell/etat.h"
#include "shell/fenetres.h"
#include "sizing/ui/feuille_cpression.h"
#include "sizing/ui/installation.h"
#include "tests/support/etat_test.h"

namespace orifex::test {

inline void attendre() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

template <class Feuille>
class FenetreEntree : public ::testing::Test {
 protected:
  // `api_520`: the item's code; `a_decharger`: the windows unloaded after each test.
  FenetreEntree(const char* api_520, QStringList a_decharger)
      : api_520_(QLatin1String(api_520)), a_decharger_(std::move(a_decharger)) {}

  void SetUp() override {
    // The sizing windows open one another (back pressure, coefficient notes, selection).
    portee_.emplace();
    installer_fenetres_sizing(services().fenetres);
    remettre_etat_initial();
    apres_remise();
    ArticleCourant& a = article_courant;
    a.api_520 = api_520_;
    a.choixnorme = QStringLiteral("API 520");
    a.api_526 = QStringLiteral("95");
    a.choixcalcul = QStringLiteral("debit");
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.append(d);
      return false;
    });
  }
  void TearDown() override {
    for (const QString& nom : a_decharger_) RegistreFenetres::instance().decharger(nom);
    attendre();
    portee_.reset();
  }
  // Runs right after the program state is reset (caches of the fluid's tables).
  virtual void apres_remise() {}

  Feuille* ouvrir() {
    w = Feuille::afficher();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    attendre();
    return w;
  }
  QWidget* focus() const { return QApplication::focusWidget(); }
  // Types into the focused box and confirms it.
  void saisir(const QString& texte) {
    if (auto* b = qobject_cast<QLineEdit*>(focus())) b->clear();
    QTest::keyClicks(focus(), texte);
    attendre();
    QTest::keyClick(focus(), Qt::Key_Return);
    attendre();
  }
  // Presses a button of the modal back-pressure dialog once it is up.
  static void repondre_dialogue(const char* bouton) {
    auto* minuterie = new QTimer;
    minuterie->setInterval(5);
    QObject::connect(minuterie, &QTimer::timeout, [minuterie, bouton] {
      auto* d = qobject_cast<FeuilleContrepression*>(QApplication::activeModalWidget());
      if (!d || !d->isVisible()) return;
      minuterie->stop();
      minuterie->deleteLater();
      if (auto* b = d->findChild<QPushButton*>(QLatin1String(bouton))) b->click();
    });
    minuterie->start();
  }
  // Whether a balloon with string code `texte` was shown.
  bool bulle(int texte) const {
    for (const DemandeBulle& d : bulles) {
      if (d.texte == chaine(texte)) return true;
    }
    return false;
  }

  Feuille* w = nullptr;
  std::optional<PorteeServices> portee_;
  QList<DemandeBulle> bulles;

 private:
  QString api_520_;
  QStringList a_decharger_;
};

}  // namespace orifex::test
