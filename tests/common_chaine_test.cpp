// The keyboard road of the field chain and its unit lists, on a small window of three boxes
// whose first row has a unit list: Tab from a box to its row's list, Enter and Tab on the list
// moving on as Enter on the box, Up and Shift+Tab back; a closed list that keeps its choice
// under arrows, letters and the wheel, and changes through its popup only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/QTest>

#include <memory>
#include <utility>

#include "common/ui/chaine_saisie.h"

namespace orifex {
namespace {

void attendre() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Pastes `texte` at the end of `b` as Ctrl+V does.
void coller(QLineEdit* b, const QString& texte) {
  QGuiApplication::clipboard()->setText(texte);
  ChaineSaisie::aller(b);
  QTest::keyClick(b, Qt::Key_End);
  QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
  attendre();
}

// Drops `texte` onto `b` at its end.
void deposer(QLineEdit* b, const QString& texte) {
  QMimeData donnees;
  donnees.setText(texte);
  const QPointF ici(b->width() - 2, b->height() / 2.0);
  QDragEnterEvent entree(ici.toPoint(), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(b, &entree);
  QDragMoveEvent passage(ici.toPoint(), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(b, &passage);
  QDropEvent e(ici, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(b, &e);
  attendre();
}

// Commits `texte` at the end of `b` as an input method (a compose key, an on-screen keyboard)
// does.
void composer(QLineEdit* b, const QString& texte) {
  ChaineSaisie::aller(b);
  QTest::keyClick(b, Qt::Key_End);
  QInputMethodEvent e;
  e.setCommitString(texte);
  QApplication::sendEvent(b, &e);
  attendre();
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
      {"Tab from a box with a list moves on as Enter", temp, Qt::Key_Tab, {}, debit, 1},
      {"Tab from a box without a list moves on as Enter", debit, Qt::Key_Tab, {}, tarage, 0},
      {"Shift+Tab from a box goes up the chain", tarage, Qt::Key_Backtab, Qt::ShiftModifier,
       debit, 0},
      // The list, given the focus by the mouse.
      {"Enter on the list confirms the box", unite, Qt::Key_Return, {}, debit, 1},
      {"keypad Enter on the list", unite, Qt::Key_Enter, {}, debit, 1},
      {"Tab on the list moves on as Enter", unite, Qt::Key_Tab, {}, debit, 1},
      {"Up on the list back to its box", unite, Qt::Key_Up, {}, temp, 0},
      {"Shift+Tab on the list back to its box", unite, Qt::Key_Backtab, Qt::ShiftModifier, temp,
       0},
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

TEST_F(Chaine, TabSuitLesBoitesSansRienPerdre) {
  // Values typed one after the other with Tab between them: each lands in its own box, none on
  // the unit list beside the first.
  sur(temp);
  QTest::keyClicks(focus(), QStringLiteral("50"));
  frapper(Qt::Key_Tab);
  QTest::keyClicks(focus(), QStringLiteral("80"));
  frapper(Qt::Key_Tab);
  QTest::keyClicks(focus(), QStringLiteral("300"));
  EXPECT_EQ(temp->text(), QStringLiteral("50"));
  EXPECT_EQ(debit->text(), QStringLiteral("80"));
  EXPECT_EQ(tarage->text(), QStringLiteral("300"));
  EXPECT_EQ(unite->currentIndex(), 0);
  EXPECT_EQ(choix, 0);
}

TEST_F(Chaine, ListeIndisponibleNeSOuvrePas) {
  // A list hidden or disabled (an ISO overpressure, a forced bellows) does not open from its
  // box: the box keeps the focus and its text.
  for (const bool cachee : {true, false}) {
    unite->setVisible(!cachee);
    unite->setEnabled(cachee);
    sur(temp);
    temp->setText(QStringLiteral("20"));
    for (const auto& [touche, mod] : {std::pair{Qt::Key_F4, Qt::KeyboardModifiers{}},
                                      std::pair{Qt::Key_Down, Qt::KeyboardModifiers{Qt::AltModifier}}}) {
      frapper(touche, mod);
      EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << (cachee ? "hidden" : "disabled");
      EXPECT_EQ(focus(), temp);
      EXPECT_EQ(temp->text(), QStringLiteral("20"));
    }
  }
  EXPECT_EQ(choix, 0);
}

TEST_F(Chaine, ListeFermeeGardeSonChoix) {
  // The list given the focus (by the mouse), the user presses what a closed list would take as
  // a choice.
  sur(unite);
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
  // The popup opened on the focused list, or from the list's box, where the focus stays.
  struct Cas {
    const char* nom;
    QWidget* depuis;
    Qt::Key ouvre;
    Qt::KeyboardModifiers modificateurs;
  };
  const Cas cas[] = {{"F4", unite, Qt::Key_F4, {}},
                     {"Alt+Down", unite, Qt::Key_Down, Qt::AltModifier},
                     {"Space", unite, Qt::Key_Space, {}},
                     {"F4 in its box", temp, Qt::Key_F4, {}},
                     {"Alt+Down in its box", temp, Qt::Key_Down, Qt::AltModifier}};
  int attendus = 0;
  for (const Cas& c : cas) {
    unite->setCurrentIndex(0);
    sur(c.depuis);
    temp->setText(QStringLiteral("20"));
    frapper(c.ouvre, c.modificateurs);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << c.nom;
    // Escape closes it without a choice.
    frapper(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << c.nom;
    EXPECT_EQ(unite->currentIndex(), 0) << c.nom;
    EXPECT_EQ(choix, attendus) << c.nom;
    EXPECT_EQ(focus(), c.depuis) << c.nom;
    // Open again, one row down, Enter: °Fahrenheit, picked as a click would.
    frapper(c.ouvre, c.modificateurs);
    frapper(Qt::Key_Down);
    frapper(Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << c.nom;
    EXPECT_EQ(unite->currentIndex(), 1) << c.nom;
    EXPECT_EQ(choix, ++attendus) << c.nom;
    EXPECT_EQ(focus(), c.depuis) << c.nom;
    EXPECT_EQ(temp->text(), QStringLiteral("20")) << c.nom;
    EXPECT_EQ(entrees_temp, 0) << c.nom;
  }
}

TEST_F(Chaine, TexteColleDeposeOuComposeFiltreCommeAuClavier) {
  // Every road into a box, each with a text a key filter refuses and one it takes.
  using Route = void (*)(QLineEdit*, const QString&);
  const struct {
    const char* nom;
    Route route;
  } routes[] = {{"Ctrl+V", coller},
                {"the menu's paste", [](QLineEdit* b, const QString& t) {
                   QGuiApplication::clipboard()->setText(t);
                   b->paste();
                 }},
                {"a drop", deposer},
                {"an input method", composer}};
  for (const auto& r : routes) {
    for (QLineEdit* b : {temp, debit, tarage}) b->clear();
    r.route(debit, QStringLiteral("-1"));
    EXPECT_EQ(debit->text(), QString()) << r.nom << ": no sign in a box without one";
    r.route(debit, QStringLiteral("1e5"));
    EXPECT_EQ(debit->text(), QString()) << r.nom << ": refused whole, never turned into 15";
    r.route(debit, QStringLiteral("0.045"));
    EXPECT_EQ(debit->text(), QStringLiteral("0.045")) << r.nom;
    r.route(debit, QStringLiteral(" 2"));
    EXPECT_EQ(debit->text(), QStringLiteral("0.045")) << r.nom << ": a space is no digit";
    r.route(debit, QStringLiteral(",5"));
    EXPECT_EQ(debit->text(), QStringLiteral("0.045")) << r.nom << ": a second decimal sign";
    r.route(temp, QStringLiteral("-1"));
    EXPECT_EQ(temp->text(), QStringLiteral("-1")) << r.nom << ": a sign where one is allowed";
    r.route(tarage, QStringLiteral("30,5"));
    EXPECT_EQ(tarage->text(), QStringLiteral("30.5")) << r.nom << ": the decimal comma";
    r.route(temp, QStringLiteral(",5"));
    EXPECT_EQ(temp->text(), QStringLiteral("-1.5")) << r.nom << ": the decimal comma";
  }
}

TEST_F(Chaine, LaVirguleTapeeEstLeSigneDecimal) {
  // A French engineer types the decimal comma: the box holds the number meant.
  sur(debit);
  QTest::keyClicks(debit, QStringLiteral("30,5"));
  EXPECT_EQ(debit->text(), QStringLiteral("30.5"));
  // A second decimal sign, "," or ".", is refused as a letter is; digits still follow.
  QTest::keyClicks(debit, QStringLiteral(",.2"));
  EXPECT_EQ(debit->text(), QStringLiteral("30.52"));
  // Typed over a selection that holds the decimal sign, it takes its place.
  debit->setSelection(2, 1);
  QTest::keyClicks(debit, QStringLiteral(","));
  EXPECT_EQ(debit->text(), QStringLiteral("30.52"));
  debit->setSelection(0, 5);
  QTest::keyClicks(debit, QStringLiteral("0,7"));
  EXPECT_EQ(debit->text(), QStringLiteral("0.7"));
  // A box of whole numbers keeps refusing it, as it refuses ".".
  auto quantite = std::make_unique<QLineEdit>(fenetre.get());
  chaine->ajouter({quantite.get(), FiltreTouches::Chiffres});
  quantite->show();
  sur(quantite.get());
  QTest::keyClicks(quantite.get(), QStringLiteral("1,5.2"));
  EXPECT_EQ(quantite->text(), QStringLiteral("152"));
}

TEST(VirgulesApportees, SeulesCellesDeLaSaisieDeviennentDesPoints) {
  const struct {
    FiltreTouches filtre;
    const char* avant;
    const char* apres;
    const char* garde;
  } cas[] = {
      {FiltreTouches::Numerique, "", "0,045", "0.045"},
      {FiltreTouches::NumeriqueSigne, "-1", "-1,5", "-1.5"},
      {FiltreTouches::Numerique, "12", "1,2", "1.2"},        // typed between the digits
      {FiltreTouches::Numerique, "1,5", "1,52", "1,52"},     // the window's own comma stays
      {FiltreTouches::Numerique, "1,5", "21,5", "21,5"},
      {FiltreTouches::Numerique, "1,5", "1", "1"},           // a deletion brings nothing
      {FiltreTouches::Libre, "", "1,5", "1,5"},              // free text keeps its commas
      {FiltreTouches::Chiffres, "", "1,5", "1,5"},           // refused before, never turned
  };
  for (const auto& c : cas) {
    EXPECT_EQ(ChaineSaisie::virgules_apportees_en_points(c.filtre, QString::fromUtf8(c.avant),
                                                         QString::fromUtf8(c.apres)),
              QString::fromUtf8(c.garde))
        << c.avant << " -> " << c.apres;
  }
}

TEST_F(Chaine, TexteDeLaFenetreNonFiltre) {
  // What the window writes itself stays, and the user can still edit around it; what the user
  // brings is filtered.
  debit->setText(QStringLiteral("1,5"));
  EXPECT_EQ(debit->text(), QStringLiteral("1,5"));
  coller(debit, QStringLiteral("-1"));
  EXPECT_EQ(debit->text(), QStringLiteral("1,5"));
  QTest::keyClicks(debit, QStringLiteral("2"));
  EXPECT_EQ(debit->text(), QStringLiteral("1,52"));
  QTest::keyClick(debit, Qt::Key_Backspace);
  EXPECT_EQ(debit->text(), QStringLiteral("1,5"));
  // Replacing a selection that held a refused character by the same text brings nothing new.
  debit->selectAll();
  QGuiApplication::clipboard()->setText(QStringLiteral("1,5"));
  debit->paste();
  EXPECT_EQ(debit->text(), QStringLiteral("1,5"));
}

TEST_F(Chaine, LaFrappeRemplaceLaValeurOuLeFocusEstMis) {
  // The focus put into a box that holds a value selects it: what is typed replaces it.
  debit->setText(QStringLiteral("12"));
  sur(debit);
  EXPECT_EQ(debit->selectedText(), QStringLiteral("12"));
  QTest::keyClicks(debit, QStringLiteral("3"));
  EXPECT_EQ(debit->text(), QStringLiteral("3"));

  // A value the window writes once the focus has come (a proposed value) is selected as well,
  // until the user's first key there.
  tarage->clear();
  sur(tarage);
  tarage->setText(QStringLiteral("95"));
  attendre();
  EXPECT_EQ(tarage->selectedText(), QStringLiteral("95"));
  QTest::keyClicks(tarage, QStringLiteral("150"));
  EXPECT_EQ(tarage->text(), QStringLiteral("150"));

  // An arrow first edits the value instead; a write of the window after it selects nothing.
  sur(tarage);
  QTest::keyClick(tarage, Qt::Key_End);
  QTest::keyClicks(tarage, QStringLiteral("0"));
  EXPECT_EQ(tarage->text(), QStringLiteral("1500"));
  tarage->setText(QStringLiteral("7"));
  EXPECT_FALSE(tarage->hasSelectedText());

  // A click places the caret at the end, selecting nothing.
  QTest::mouseClick(debit, Qt::LeftButton, {}, QPoint(2, debit->height() / 2));
  attendre();
  ASSERT_EQ(focus(), debit);
  EXPECT_FALSE(debit->hasSelectedText());
  EXPECT_EQ(debit->cursorPosition(), debit->text().size());

  // A box whose caret goes back to the end after each key keeps the selection Ctrl+A makes.
  auto cpcv = std::make_unique<QLineEdit>(fenetre.get());
  ChampSaisie c(cpcv.get(), FiltreTouches::Numerique);
  c.curseur_fin_apres_touche = true;
  chaine->ajouter(c);
  cpcv->show();
  cpcv->setText(QStringLiteral("1.4"));
  QTest::mouseClick(cpcv.get(), Qt::LeftButton);
  attendre();
  ASSERT_EQ(focus(), cpcv.get());
  QTest::keyClick(cpcv.get(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(cpcv->selectedText(), QStringLiteral("1.4"));
  QTest::keyClicks(cpcv.get(), QStringLiteral("1.3"));
  EXPECT_EQ(cpcv->text(), QStringLiteral("1.3"));
}

TEST_F(Chaine, LeSigneNEntreQueLaOuUnSignePeutSeTenir) {
  // Typed: "-" only as the first character of a signed box; elsewhere the key is lost and the
  // box keeps what it held.
  sur(temp);
  QTest::keyClicks(temp, QStringLiteral("38-231"));
  EXPECT_EQ(temp->text(), QStringLiteral("38231"));
  temp->setCursorPosition(0);
  QTest::keyClicks(temp, QStringLiteral("-"));
  EXPECT_EQ(temp->text(), QStringLiteral("-38231"));
  QTest::keyClicks(temp, QStringLiteral("-"));
  EXPECT_EQ(temp->text(), QStringLiteral("-38231"));
  // Before a sign, a digit would leave the sign inside the number.
  temp->setCursorPosition(0);
  QTest::keyClicks(temp, QStringLiteral("1"));
  EXPECT_EQ(temp->text(), QStringLiteral("-38231"));
  // Pasted, the same rule: "10-0" never enters.
  temp->clear();
  coller(temp, QStringLiteral("10-0"));
  EXPECT_EQ(temp->text(), QString());
  coller(temp, QStringLiteral("-10"));
  EXPECT_EQ(temp->text(), QStringLiteral("-10"));
  // A box without a sign takes none anywhere.
  sur(debit);
  QTest::keyClicks(debit, QStringLiteral("-5"));
  EXPECT_EQ(debit->text(), QStringLiteral("5"));
}

TEST(AjouteRefuse, CompteLesCaracteresRefuses) {
  const struct {
    FiltreTouches filtre;
    const char* avant;
    const char* apres;
    bool refuse;
  } cas[] = {
      {FiltreTouches::Numerique, "", "12.5", false},
      {FiltreTouches::Numerique, "", "-1", true},
      {FiltreTouches::NumeriqueSigne, "", "-1", false},
      {FiltreTouches::Chiffres, "1", "1.5", true},
      {FiltreTouches::Numerique, "a1", "a12", false},
      {FiltreTouches::Numerique, "a1", "aa1", true},
      {FiltreTouches::Numerique, "1-2", "12", false},
      {FiltreTouches::Aucun, "", "1", true},
      {FiltreTouches::Libre, "", "é -x", false},
      {FiltreTouches::Numerique, "", "0,045", false},
      {FiltreTouches::Numerique, "1.2", "1.2.", true},
      {FiltreTouches::Numerique, "1.2", "1.2,", true},
      {FiltreTouches::NumeriqueSigne, "-1,5", "-1,5.", true},
      {FiltreTouches::Numerique, "1,5", "1,52", false},   // the window's own sign
      {FiltreTouches::Numerique, "1.2.3", "1.2.34", false},
      {FiltreTouches::Chiffres, "", "1,5", true},
      {FiltreTouches::Libre, "", "1,5.2", false},
      // A sign first, or just after an exponent's "e", and nowhere else.
      {FiltreTouches::NumeriqueSigne, "", "-", false},
      {FiltreTouches::NumeriqueSigne, "38", "-38", false},
      {FiltreTouches::NumeriqueSigne, "38231", "38-231", true},
      {FiltreTouches::NumeriqueSigne, "10", "10-", true},
      {FiltreTouches::NumeriqueSigne, "-", "--", true},
      {FiltreTouches::NumeriqueSigne, "-5", "1-5", true},
      {FiltreTouches::NumeriqueSigne, "1e", "1e-", false},
      {FiltreTouches::NumeriqueSigne, "1E", "1E-", false},
      {FiltreTouches::NumeriqueSigne, "", "38-231", true},
      {FiltreTouches::NumeriqueSigne, "1e-5", "1-5", false},  // taken away: left to the reading
      {FiltreTouches::NumeriqueSigne, "12-3", "12-34", false},  // the window's own text
  };
  for (const auto& c : cas) {
    EXPECT_EQ(ChaineSaisie::ajoute_refuse(c.filtre, QString::fromUtf8(c.avant),
                                          QString::fromUtf8(c.apres)),
              c.refuse)
        << c.avant << " -> " << c.apres;
  }
}

}  // namespace
}  // namespace orifex
