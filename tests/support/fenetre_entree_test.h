#pragma once
// The fixture shared by the tests of the fluid entry windows (gas, steam, liquid): a fresh
// program state with an item under the given code, the sizing windows' openers and balloons
// recorded instead of shown (services of the test's own scope), the
// window opened in the main frame and driven from the keyboard (with helpers that press keys on
// whatever has the focus, as a user does), and the windows unloaded after each test.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtTest/QTest>

#include <optional>

#include "common/messages.h"
#include "common/services.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "common/ui/chaine_saisie.h"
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
    // And whatever else the test opened (a table warning, a note), so nothing outlives it.
    for (const QString& nom : RegistreFenetres::instance().chargees())
      RegistreFenetres::instance().decharger(nom);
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
  // The keyboard alone: a key goes to the open popup when there is one, else to the control
  // that has the focus.
  void frapper(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* cible = QApplication::activePopupWidget();
    if (cible && cible->focusWidget()) cible = cible->focusWidget();
    if (!cible) cible = focus();
    ASSERT_NE(cible, nullptr);
    QTest::keyClick(cible, k, m);
    attendre();
  }
  // Types over what the focused box holds (Ctrl+A first) without confirming it.
  void taper_sur(const QString& texte) {
    frapper(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus(), texte);
    attendre();
  }
  // Types over the focused box and confirms it with Enter.
  void entrer(const QString& texte) {
    taper_sur(texte);
    frapper(Qt::Key_Return);
  }
  // The popup of the focused list, or of the focused box's unit list, opened with F4, `rangs`
  // rows down, picked with Enter.
  void choisir_au_clavier(int rangs) {
    frapper(Qt::Key_F4);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    for (int i = 0; i < rangs; ++i) frapper(Qt::Key_Down);
    frapper(Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  }
  // `texte` typed over the focused box (unless empty); the row's unit list `liste` opened from
  // the box by Alt+Down and closed unpicked by Escape, the box keeping the focus and its text;
  // then Tab, which confirms the box in the unit the list shows, as Enter does.
  void confirmer_par_la_liste(const QString& texte, ListeUnites* liste) {
    if (!texte.isEmpty()) taper_sur(texte);
    auto* boite = qobject_cast<QLineEdit*>(focus());
    ASSERT_NE(boite, nullptr);
    const QString tenu = boite->text();
    const int avant = liste->currentIndex();
    frapper(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(liste->view()->isVisible()) << liste->objectName().toStdString();
    frapper(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(liste->currentIndex(), avant) << liste->objectName().toStdString();
    ASSERT_EQ(focus(), boite);
    EXPECT_EQ(boite->text(), tenu);
    frapper(Qt::Key_Tab);
  }
  // From the flow box, its value typed: the unit `rangs` rows down picked in the flow unit
  // list, opened from the box by F4; the box keeps its value and has the focus back; then Tab
  // confirms the flow in that unit and moves on.
  void unite_de_debit_au_clavier(int rangs) {
    ASSERT_EQ(focus(), w->saisie_debit);
    const QString valeur = w->saisie_debit->text();
    choisir_au_clavier(rangs);
    EXPECT_EQ(w->Combo_unitedebit->currentIndex(), rangs);
    ASSERT_EQ(focus(), w->saisie_debit);
    EXPECT_EQ(w->saisie_debit->text(), valeur);
    frapper(Qt::Key_Tab);
  }
  // A pick list opened by a click on `bouton`, its entry `k` clicked (scrolled to first).
  void cliquer_entree(QAbstractButton* bouton, QListWidget* liste, int k) {
    QTest::mouseClick(bouton, Qt::LeftButton);
    attendre();
    ASSERT_TRUE(liste->isVisible());
    QListWidgetItem* entree = liste->item(k);
    ASSERT_NE(entree, nullptr);
    liste->scrollToItem(entree);
    attendre();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(entree).center());
    attendre();
  }
  // The open pick list that has the focus, by the keys: Home, Down `k` times, Enter.
  void entree_au_clavier(QListWidget* liste, int k) {
    ASSERT_TRUE(liste->isVisible());
    ASSERT_EQ(focus(), liste);
    frapper(Qt::Key_Home);
    for (int i = 0; i < k; ++i) frapper(Qt::Key_Down);
    ASSERT_EQ(liste->currentRow(), k);
    frapper(Qt::Key_Return);
  }
  // A name's pick list by the keys alone, from the name box `boite`: Tab to the list's button
  // `bouton`, Space, then entry `k` of the list as entree_au_clavier takes it.
  void entree_depuis_la_boite(QLineEdit* boite, QAbstractButton* bouton, QListWidget* liste, int k) {
    ChaineSaisie::aller(boite);
    attendre();
    frapper(Qt::Key_Tab);
    ASSERT_EQ(focus(), bouton);
    frapper(Qt::Key_Space);
    entree_au_clavier(liste, k);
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
