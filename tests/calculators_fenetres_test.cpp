// The windows of the two calculators driven as a user drives them: every road to a result,
// the messages, the languages, and the checks the calculation makes again whatever was typed
// last.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <optional>

#include "calculators/ui/feuille_debiteau.h"
#include "calculators/ui/feuille_feugaz.h"
#include "common/base.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/services.h"
#include "common/ui/chaine_saisie.h"
#include "common/ui/feuille_bulle.h"
#include "tests/support/outils_test.h"

namespace orifex {
namespace {

void attendre() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// One calculator window in a fresh program folder (the fixture database unless told), its
// balloons recorded.
template <class Feuille>
class Calculateur : public ::testing::Test {
 protected:
  Calculateur(const char* chaines) : chaines_(QLatin1String(chaines)) {}
  void SetUp() override {
    QLocale::setDefault(QLocale::c());
    charger_chaines(chaines_);
    portee_.emplace();
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.append(d);
      return false;
    });
    definir_question([this](const QString& titre, const QString& texte) {
      questions.append(titre + QLatin1Char('|') + texte);
      return reponse;
    });
  }
  void TearDown() override {
    w.reset();
    attendre();
    portee_.reset();
    env_.reset();
    charger_chaines(QStringLiteral(":/strings/orifex.tsv"));
    definir_langue(QStringLiteral("F"));
  }
  Feuille* ouvrir(const QString& lettre = QStringLiteral("F"), int valeur = 100,
                  const QString& base = QStringLiteral(ORIFEX_FIXTURE_DB)) {
    env_.emplace(base);
    w = std::make_unique<Feuille>(LangueCalculateur{lettre, valeur}, nullptr);
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    attendre();
    return w.get();
  }
  QWidget* focus() const { return QApplication::focusWidget(); }
  // Types into the focused box (after what it holds) and presses Enter.
  void entrer(const QString& texte) {
    QTest::keyClicks(focus(), texte);
    QTest::keyClick(focus(), Qt::Key_Return);
    attendre();
  }
  void cliquer(QWidget* cible) {
    QTest::mouseClick(cible, Qt::LeftButton, {}, QPoint(5, cible->height() / 2));
    attendre();
  }
  QString dernier_texte() const { return bulles.isEmpty() ? QString() : bulles.last().texte; }
  // Opened in English, Escape over a typed value asks in English, with the question window's
  // own Yes and No; "No" keeps the window.
  void question_de_fermeture_en_anglais() {
    ouvrir(QStringLiteral("A"), 1100);
    QTest::keyClicks(focus(), QStringLiteral("1"));
    QTest::keyClick(focus(), Qt::Key_Escape);
    attendre();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].endsWith(QStringLiteral("|Close without keeping what was typed?")))
        << questions[0].toStdString();
    EXPECT_TRUE(w->isVisible());
    // The question window's own buttons.
    definir_question(&Feuille_question::poser);
    QTimer::singleShot(0, [] {
      auto* q = qobject_cast<Feuille_question*>(QApplication::activeModalWidget());
      ASSERT_NE(q, nullptr);
      EXPECT_EQ(q->Cmd_oui->text(), QStringLiteral("Yes"));
      EXPECT_EQ(q->Cmd_non->text(), QStringLiteral("No"));
      q->Cmd_non->click();
    });
    QTest::keyClick(focus(), Qt::Key_Escape);
    attendre();
    EXPECT_TRUE(w->isVisible());
  }

  // Escape on the unit list `liste`, opened by F4 from its box `boite` after a value typed
  // there: the list closes, the window, its value and its box stay, and nothing is asked.
  void echap_sur_liste_ouverte(QLineEdit* boite, QComboBox* liste) {
    ChaineSaisie::aller(boite);
    attendre();
    QTest::keyClicks(boite, QStringLiteral("12"));
    QTest::keyClick(boite, Qt::Key_F4);
    attendre();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    const int unite = liste->currentIndex();
    QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
    attendre();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(questions.isEmpty()) << questions.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(liste->currentIndex(), unite);
    EXPECT_EQ(boite->text(), QStringLiteral("12"));
    EXPECT_EQ(focus(), boite);
    // The next Escape is the window's again: asked over the typed value, "no" keeps it.
    QTest::keyClick(focus(), Qt::Key_Escape);
    attendre();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(w->isVisible());
  }

  QList<DemandeBulle> bulles;
  QStringList questions;  // title|text of each question put
  bool reponse = false;
  std::unique_ptr<Feuille> w;

 private:
  QString chaines_;
  std::optional<test::Environnement> env_;
  std::optional<PorteeServices> portee_;
};

class FenetreFeu : public Calculateur<feugaz::Feuille_menu_feugaz> {
 protected:
  FenetreFeu() : Calculateur(":/strings/Orifexfeugaz.tsv") {}
  void resultats(const char* a, const char* a_sq, const char* lettre, const char* cm2,
                 const char* sq) {
    EXPECT_EQ(w->Label_resultat->text(), QLatin1String(a));
    EXPECT_EQ(w->Label_resultatsq->text(), QLatin1String(a_sq));
    EXPECT_EQ(w->Label_buse->text(), QLatin1String(lettre));
    EXPECT_EQ(w->Label_tsectioncm2->text(), QLatin1String(cm2));
    EXPECT_EQ(w->Label_tsectionsq->text(), QLatin1String(sq));
  }
};

TEST_F(FenetreFeu, FromTheKeyboardToTheOrifice) {
  ouvrir();
  EXPECT_EQ(w->objectName(), QStringLiteral("Feuille_menu"));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Calcul au feu   API 520  GAZ"));
  EXPECT_FALSE(w->Frame_calculsurface->isVisible());
  EXPECT_FALSE(w->Cmd_calculsurface->isVisible());
  EXPECT_EQ(w->Combo_tarage->currentText(), QStringLiteral("Bar (G)"));
  EXPECT_EQ(w->Combo_surface->currentText(), QStringLiteral("M2"));
  ASSERT_EQ(focus(), w->saisie_f);
  entrer(QStringLiteral("0.045"));
  EXPECT_EQ(focus(), w->saisie_tarage);
  entrer(QStringLiteral("10"));
  EXPECT_EQ(focus(), w->saisie_surface);
  EXPECT_TRUE(w->Cmd_calculsurface->isVisible());
  entrer(QStringLiteral("10"));
  EXPECT_TRUE(bulles.isEmpty());
  EXPECT_FALSE(w->Cmd_calculsurface->isVisible());
  EXPECT_FLOAT_EQ(w->p1(), 12.013f);
  resultats("2.42", "0.375", "G", "3.245", "0.503");
  // The formula shown is the one that gives that area: 18.2 × 0.045 × 10 / √12.013 = 2.363,
  // and the 0.06 cm² the calculation adds makes the 2.42 shown.
  EXPECT_EQ(w->Image_formule->accessibleName(),
            QStringLiteral("A = 18.2 · F' · A' / √(P × 1.1 + 1.013) + 0.06"));
  // Letters, spaces and signs never enter a box.
  QTest::keyClicks(w->saisie_surface, QStringLiteral("a -"));
  EXPECT_EQ(w->saisie_surface->text(), QStringLiteral("10"));
}

TEST_F(FenetreFeu, TheFrenchDecimalCommaIsTheDecimalSign) {
  // Typed in French: "0,045" is 0.045, never 45 thousandths dropped into 45.
  ouvrir();
  entrer(QStringLiteral("0,045"));
  EXPECT_EQ(w->saisie_f->text(), QStringLiteral("0.045"));
  entrer(QStringLiteral("10,0"));
  entrer(QStringLiteral("10"));
  EXPECT_TRUE(bulles.isEmpty());
  resultats("2.42", "0.375", "G", "3.245", "0.503");
  // A second decimal sign, of either kind, is refused as a letter is.
  for (const char* touches : {",5", ".5"}) {
    QTest::keyClick(w->saisie_f, Qt::Key_End);
    QTest::keyClick(w->saisie_f, Qt::Key_Backspace);
    QTest::keyClicks(w->saisie_f, QLatin1String(touches));
    EXPECT_EQ(w->saisie_f->text(), QStringLiteral("0.045")) << touches;
  }
}

TEST_F(FenetreFeu, AreaFromTheVesselsDiameterAndLength) {
  ouvrir();
  entrer(QStringLiteral("0.045"));
  entrer(QStringLiteral("10"));
  // The window fits what it shows: no empty room kept for the hidden frame.
  const int sans_cadre = w->height();
  EXPECT_LE(sans_cadre, w->Frame_formule->geometry().bottom() + 60);
  EXPECT_LE(w->cmd_exit->geometry().bottom(), sans_cadre);
  cliquer(w->Cmd_calculsurface);
  EXPECT_TRUE(w->Frame_calculsurface->isVisible());
  EXPECT_GE(w->height(), w->Frame_calculsurface->geometry().bottom());
  EXPECT_GT(w->cmd_exit->geometry().top(), w->Frame_calculsurface->geometry().bottom());
  EXPECT_EQ(focus(), w->saisie_diametre);
  EXPECT_FALSE(w->Cmd_calcul->isVisible());
  EXPECT_EQ(w->Label_unitediametre->text(), QStringLiteral("mètre(s)"));
  entrer(QStringLiteral("2"));
  EXPECT_EQ(focus(), w->saisie_longueur);
  entrer(QStringLiteral("5"));
  ASSERT_TRUE(w->Cmd_calcul->isVisible());
  cliquer(w->Cmd_calcul);
  EXPECT_FALSE(w->Frame_calculsurface->isVisible());
  EXPECT_EQ(w->saisie_surface->text(), QStringLiteral("37.6991"));
  // 0.045 × 18.2 × 37.6991 / √12.013 + 0.06 = 8.968 cm², 1.39 in²: orifice K.
  resultats("8.97", "1.39", "K", "11.86", "1.838");

  // In square feet the same vessel is 37.6991 ft² = 3.502361 m².
  w->Combo_surface->choisir(1);
  attendre();
  EXPECT_EQ(w->saisie_surface->text(), QString());
  EXPECT_EQ(w->Label_resultat->text(), QString());
  EXPECT_EQ(w->Label_unitelongueur->text(), QStringLiteral("feet(s)"));
  cliquer(w->Cmd_calculsurface);
  entrer(QStringLiteral("2"));
  entrer(QStringLiteral("5"));
  cliquer(w->Cmd_calcul);
  EXPECT_FLOAT_EQ(w->a_prime(), 3.502361f);
  EXPECT_EQ(w->unite_surface(), 2);
  // 0.819 × 3.502361 / √12.013 + 0.06 = 0.888 cm².
  EXPECT_EQ(w->Label_resultat->text(), QStringLiteral("0.89"));

  // Quitting the frame goes back to the area box.
  cliquer(w->Cmd_calculsurface);
  cliquer(w->Cmd_quit);
  EXPECT_FALSE(w->Frame_calculsurface->isVisible());
  EXPECT_EQ(focus(), w->saisie_surface);
}

TEST_F(FenetreFeu, SetPressureOutOfRangeIsClearedAndReported) {
  ouvrir();
  entrer(QStringLiteral("0.045"));
  entrer(QStringLiteral("441.01"));
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(bulles[0].titre, QStringLiteral("Pdo (tarage) maxi."));
  EXPECT_EQ(bulles[0].son, 0);
  EXPECT_TRUE(bulles[0].modal);
  EXPECT_EQ(w->saisie_tarage->text(), QString());
  EXPECT_EQ(focus(), w->saisie_tarage);
  entrer(QStringLiteral("441.004"));
  EXPECT_EQ(bulles.size(), 1);
  EXPECT_FLOAT_EQ(w->pdo(), 441.0f);
  EXPECT_EQ(focus(), w->saisie_surface);

  // A unit chosen while the box is empty: an empty text reads 0.
  w->saisie_tarage->clear();
  w->Combo_tarage->choisir(1);
  attendre();
  EXPECT_EQ(bulles.last().titre, QStringLiteral("Pdo (tarage) mini."));
  EXPECT_EQ(focus(), w->saisie_tarage);
}

TEST_F(FenetreFeu, TheCalculationChecksTheSetPressureWhateverWasTypedLast) {
  ouvrir();
  entrer(QStringLiteral("0.045"));
  entrer(QStringLiteral("441.01"));
  ASSERT_EQ(bulles.size(), 1);
  // Typed again after the refusal, then straight to the area with the mouse.
  QTest::keyClicks(w->saisie_tarage, QStringLiteral("5000"));
  cliquer(w->saisie_surface);
  EXPECT_EQ(bulles.size(), 1);
  entrer(QStringLiteral("10"));
  ASSERT_EQ(bulles.size(), 2);
  EXPECT_EQ(bulles[1].titre, QStringLiteral("Pdo (tarage) maxi."));
  EXPECT_EQ(w->Label_resultat->text(), QString());
  EXPECT_EQ(focus(), w->saisie_tarage);

  // A unit typed in psig is converted before the calculation: 145.04 psig = 10 bar g.
  QTest::keyClicks(w->saisie_tarage, QStringLiteral("145.04"));
  w->Combo_tarage->choisir(1);
  attendre();
  cliquer(w->saisie_surface);
  w->saisie_surface->clear();
  entrer(QStringLiteral("10"));
  EXPECT_EQ(bulles.size(), 2);
  EXPECT_FLOAT_EQ(w->pdo(), 10.0f);
  EXPECT_EQ(w->Label_resultat->text(), QStringLiteral("2.42"));

  // A set pressure changed behind the area box's back: refused, and no earlier result stays.
  ChaineSaisie::aller(w->saisie_surface);
  w->saisie_tarage->setText(QStringLiteral("50000"));
  QTest::keyClick(w->saisie_surface, Qt::Key_Return);
  attendre();
  EXPECT_EQ(bulles.last().titre, QStringLiteral("Pdo (tarage) maxi."));
  EXPECT_EQ(w->Label_resultat->text(), QString());
  EXPECT_EQ(w->Label_buse->text(), QString());
}

TEST_F(FenetreFeu, AChangedOrRefusedInputClearsTheResults) {
  ouvrir();
  // The worked example computed again, then one input changed.
  const auto calculer = [this] {
    w->saisie_f->setText(QStringLiteral("0.045"));
    w->saisie_tarage->setText(QStringLiteral("10"));
    w->Combo_tarage->choisir(0);
    w->saisie_surface->setText(QStringLiteral("10"));
    ChaineSaisie::aller(w->saisie_surface);
    attendre();
    QTest::keyClick(w->saisie_surface, Qt::Key_Return);
    attendre();
    resultats("2.42", "0.375", "G", "3.245", "0.503");
  };
  struct Cas {
    const char* nom;
    std::function<void()> changer;
    int messages;
  };
  const Cas cas[] = {
      {"a set-pressure unit that puts it below 0.1 bar g (10 mm CE)",
       [this] { w->Combo_tarage->choisir(11); }, 1},
      {"a set pressure refused on Enter",
       [this] {
         ChaineSaisie::aller(w->saisie_tarage);
         attendre();
         w->saisie_tarage->setText(QStringLiteral("500"));
         QTest::keyClick(w->saisie_tarage, Qt::Key_Return);
       },
       1},
      {"F' typed",
       [this] {
         ChaineSaisie::aller(w->saisie_f);
         QTest::keyClick(w->saisie_f, Qt::Key_Backspace);
       },
       0},
      {"the set pressure typed",
       [this] { QTest::keyClicks(w->saisie_tarage, QStringLiteral("1")); }, 0},
      {"the area typed", [this] { QTest::keyClicks(w->saisie_surface, QStringLiteral("0")); }, 0},
      {"another set-pressure unit that keeps it in range (10 psig)",
       [this] { w->Combo_tarage->choisir(1); }, 0},
  };
  for (const Cas& c : cas) {
    bulles.clear();
    calculer();
    c.changer();
    attendre();
    EXPECT_EQ(bulles.size(), c.messages) << c.nom;
    for (QLabel* l : {w->Label_resultat, w->Label_resultatsq, w->Label_buse, w->Label_tsectioncm2,
                      w->Label_tsectionsq}) {
      EXPECT_EQ(l->text(), QString()) << c.nom << " " << l->objectName().toStdString();
    }
  }
  // A pasted value the box refuses changes nothing: the result stays with its inputs.
  bulles.clear();
  calculer();
  QGuiApplication::clipboard()->setText(QStringLiteral("-1"));
  w->saisie_f->paste();
  resultats("2.42", "0.375", "G", "3.245", "0.503");
}

TEST_F(FenetreFeu, APastedNegativeNeverEntersABox) {
  ouvrir();
  for (QLineEdit* b :
       {w->saisie_f, w->saisie_tarage, w->saisie_surface, w->saisie_diametre, w->saisie_longueur}) {
    for (const char* colle : {"-1", "-0.045", "1e3", "0,5,1"}) {
      b->clear();
      QGuiApplication::clipboard()->setText(QLatin1String(colle));
      b->paste();
      EXPECT_EQ(b->text(), QString()) << b->objectName().toStdString() << " " << colle;
    }
    // A pasted decimal comma is the decimal sign.
    QGuiApplication::clipboard()->setText(QStringLiteral("0,045"));
    b->paste();
    EXPECT_EQ(b->text(), QStringLiteral("0.045")) << b->objectName().toStdString();
  }
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(FenetreFeu, EmptyBoxesAndBackspace) {
  ouvrir();
  QTest::keyClick(w->saisie_f, Qt::Key_Return);
  attendre();
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(bulles[0].texte, QStringLiteral("Le champ du facteur F' ne peut être vide"));
  EXPECT_FALSE(bulles[0].modal);  // the first wording does not block the window
  EXPECT_EQ(focus(), w->saisie_f);
  // A click in the set pressure with F' empty: back to F'.
  cliquer(w->saisie_tarage);
  EXPECT_EQ(bulles.size(), 2);
  EXPECT_TRUE(bulles[1].modal);
  EXPECT_EQ(focus(), w->saisie_f);

  // Backspace deletes the character before the caret.
  QTest::keyClicks(w->saisie_f, QStringLiteral("0.045"));
  w->saisie_f->setCursorPosition(2);
  QTest::keyClick(w->saisie_f, Qt::Key_Backspace);
  EXPECT_EQ(w->saisie_f->text(), QStringLiteral("0045"));
  w->saisie_f->setText(QStringLiteral("0.045"));
  w->saisie_f->setCursorPosition(5);
  QTest::keyClick(w->saisie_f, Qt::Key_Backspace);
  EXPECT_EQ(w->saisie_f->text(), QStringLiteral("0.04"));

  QTest::keyClick(w->saisie_f, Qt::Key_Return);
  attendre();
  QTest::keyClick(w->saisie_tarage, Qt::Key_Return);
  attendre();
  EXPECT_EQ(dernier_texte(), QStringLiteral("Le champ Pdo (tarage) ne peut pas être vide"));
  entrer(QStringLiteral("10"));
  QTest::keyClick(w->saisie_surface, Qt::Key_Return);
  attendre();
  EXPECT_EQ(dernier_texte(), QStringLiteral("Le champ surface ne peut pas être vide"));
  cliquer(w->Cmd_calculsurface);
  QTest::keyClick(w->saisie_diametre, Qt::Key_Return);
  attendre();
  EXPECT_EQ(dernier_texte(), QStringLiteral("Le champ diamètre ne peut pas être vide"));
  entrer(QStringLiteral("1"));
  QTest::keyClick(w->saisie_longueur, Qt::Key_Return);
  attendre();
  EXPECT_EQ(dernier_texte(), QStringLiteral("Le champ longueur ne peut pas être vide"));
}

// The F' balloon, shown beside its box without waiting, closes once the user types on in the
// window; a modifier key alone leaves it, and what is typed lands in the box.
TEST_F(FenetreFeu, TheBalloonBesideABoxClosesOnceTheUserTypes) {
  ouvrir();
  definir_afficheur_bulle(&Feuille_bulle::afficher);
  ASSERT_EQ(focus(), w->saisie_f);
  QTest::keyClick(focus(), Qt::Key_Return);
  attendre();
  QPointer<Feuille_bulle> b = Feuille_bulle::instance();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->isVisible());
  ASSERT_EQ(focus(), w->saisie_f);  // the keys stay in the box
  QTest::keyClick(focus(), Qt::Key_Shift);
  attendre();
  ASSERT_TRUE(b && b->isVisible());
  QTest::keyClicks(focus(), QStringLiteral("1.2"));
  attendre();
  EXPECT_TRUE(!b || !b->isVisible());
  EXPECT_EQ(Feuille_bulle::instance(), nullptr);
  EXPECT_EQ(w->saisie_f->text(), QStringLiteral("1.2"));
}

TEST_F(FenetreFeu, InEnglish) {
  ouvrir(QStringLiteral("A"), 1100);
  EXPECT_EQ(w->windowTitle(),
            QStringLiteral("Fire conditions sizing for vessels containing Gases and vapors only"));
  EXPECT_EQ(w->Label_textp->text(), QStringLiteral("Set pressure in Bar (G)"));
  EXPECT_EQ(w->cmd_exit->text(), QStringLiteral("Exit"));
  EXPECT_EQ(w->Cmd_quit->text(), QStringLiteral("Quitter"));
  EXPECT_EQ(w->Label_unitediametre->text(), QStringLiteral("meter(s)"));
  entrer(QStringLiteral("0.045"));
  entrer(QStringLiteral("0.094"));
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(bulles[0].titre, QStringLiteral("Mini. set pressure"));
  entrer(QStringLiteral("10"));
  entrer(QStringLiteral("10"));
  EXPECT_EQ(w->Label_buse->text(), QStringLiteral("G"));
}

TEST_F(FenetreFeu, AnotherLetterKeepsFrenchCaptionsAndGivesEnglishMessages) {
  ouvrir(QStringLiteral("D"), 0);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Calcul au feu   API 520  GAZ"));
  entrer(QStringLiteral("0.045"));
  entrer(QStringLiteral("6397"));  // psig would be 441.05; in bar g far above
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(bulles[0].texte,
            QStringLiteral("You're out of pressure allowed by API 526 (max. = 441 bar gauge)."));
}

TEST_F(FenetreFeu, NoOrificeTableOrNoneLargeEnough) {
  ouvrir(QStringLiteral("F"), 100, QString());
  entrer(QStringLiteral("0.045"));
  entrer(QStringLiteral("10"));
  entrer(QStringLiteral("10"));
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(bulles[0].titre, QStringLiteral("Sections API 526"));
  EXPECT_EQ(w->Label_resultat->text(), QStringLiteral("2.42"));
  EXPECT_EQ(w->Label_buse->text(), QString());
}

TEST_F(FenetreFeu, AboveTheLargestOrificeAndTooLargeANumber) {
  ouvrir();
  entrer(QStringLiteral("1"));
  entrer(QStringLiteral("10"));
  entrer(QStringLiteral("100000"));
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(bulles[0].titre, QStringLiteral("Section maxi API 526"));
  EXPECT_FALSE(w->Label_resultat->text().isEmpty());
  EXPECT_EQ(w->Label_buse->text(), QString());
  EXPECT_EQ(w->Label_tsectioncm2->text(), QString());

  cliquer(w->saisie_surface);
  w->saisie_surface->clear();
  entrer(QStringLiteral("1") + QString(45, QLatin1Char('0')));
  EXPECT_EQ(bulles.last().titre, QStringLiteral("Valeur trop grande"));
  EXPECT_EQ(w->Label_resultat->text(), QString());
}

class FenetreDebiteau : public Calculateur<debiteau::Feuille_menu_debiteau> {
 protected:
  FenetreDebiteau() : Calculateur(":/strings/orifex_debiteau.tsv") {}
};

TEST_F(FenetreFeu, EscapeClosesAsTheQuitButtonDoes) {
  ouvrir();
  QTest::keyClick(focus() ? focus() : w.get(), Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
}

TEST_F(FenetreDebiteau, EscapeClosesAsTheQuitButtonDoes) {
  ouvrir();
  QTest::keyClick(focus() ? focus() : w.get(), Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
}

TEST_F(FenetreFeu, EscapeOnAnOpenUnitListClosesTheListOnly) {
  ouvrir();
  echap_sur_liste_ouverte(w->saisie_tarage, w->Combo_tarage);
}

TEST_F(FenetreDebiteau, EscapeOnAnOpenUnitListClosesTheListOnly) {
  ouvrir();
  echap_sur_liste_ouverte(w->saisie_debit, w->Combo_unitedebit);
}

// Tab goes down the three boxes, calculates on the last as Enter does, and goes on to Exit; the
// buttons follow each other round to F'; Shift+Tab from the first button goes back to the
// area. An empty area goes to "Calcul de la surface" first, whose frame is walked the same way.
TEST_F(FenetreFeu, TabReachesTheButtons) {
  ouvrir();
  ASSERT_EQ(focus(), w->saisie_f);
  QTest::keyClicks(focus(), QStringLiteral("0.045"));
  QTest::keyClick(focus(), Qt::Key_Tab);
  QTest::keyClicks(focus(), QStringLiteral("10"));
  QTest::keyClick(focus(), Qt::Key_Tab);
  attendre();
  ASSERT_EQ(focus(), w->saisie_surface);
  ASSERT_TRUE(w->Cmd_calculsurface->isVisible());
  QTest::keyClick(focus(), Qt::Key_Tab);
  attendre();
  ASSERT_EQ(focus(), w->Cmd_calculsurface);
  EXPECT_TRUE(bulles.isEmpty());
  QTest::keyClick(focus(), Qt::Key_Backtab, Qt::ShiftModifier);
  attendre();
  ASSERT_EQ(focus(), w->saisie_surface);
  QTest::keyClicks(focus(), QStringLiteral("10"));
  QTest::keyClick(focus(), Qt::Key_Tab);
  attendre();
  EXPECT_EQ(w->Label_buse->text(), QStringLiteral("G"));
  ASSERT_EQ(focus(), w->cmd_exit);
  EXPECT_TRUE(w->testAttribute(Qt::WA_KeyboardFocusChange));  // its focus ring drawn
  QTest::keyClick(focus(), Qt::Key_Tab);
  attendre();
  EXPECT_EQ(focus(), w->saisie_f);
  ChaineSaisie::aller(w->cmd_exit);
  QTest::keyClick(focus(), Qt::Key_Backtab, Qt::ShiftModifier);
  attendre();
  EXPECT_EQ(focus(), w->saisie_surface);
  // Space on Exit closes the window, asking first over the typed values.
  ChaineSaisie::aller(w->cmd_exit);
  reponse = true;
  QTest::keyClick(focus(), Qt::Key_Space);
  attendre();
  EXPECT_FALSE(w->isVisible());

  // The frame of the vessel's dimensions: Tab from the length to "Calcul", on to "Quitter".
  bulles.clear();
  ouvrir();
  QTest::keyClicks(focus(), QStringLiteral("0.045"));
  QTest::keyClick(focus(), Qt::Key_Tab);
  QTest::keyClicks(focus(), QStringLiteral("10"));
  QTest::keyClick(focus(), Qt::Key_Tab);
  QTest::keyClick(focus(), Qt::Key_Tab);
  attendre();
  ASSERT_EQ(focus(), w->Cmd_calculsurface);
  QTest::keyClick(focus(), Qt::Key_Space);
  attendre();
  ASSERT_EQ(focus(), w->saisie_diametre);
  QTest::keyClicks(focus(), QStringLiteral("2"));
  QTest::keyClick(focus(), Qt::Key_Tab);
  QTest::keyClicks(focus(), QStringLiteral("5"));
  QTest::keyClick(focus(), Qt::Key_Tab);
  attendre();
  ASSERT_EQ(focus(), w->Cmd_calcul);
  QTest::keyClick(focus(), Qt::Key_Tab);
  attendre();
  EXPECT_EQ(focus(), w->Cmd_quit);
  QTest::keyClick(focus(), Qt::Key_Backtab, Qt::ShiftModifier);
  attendre();
  ASSERT_EQ(focus(), w->Cmd_calcul);
  QTest::keyClick(focus(), Qt::Key_Return);
  attendre();
  EXPECT_FALSE(w->Label_buse->text().isEmpty());
  EXPECT_TRUE(bulles.isEmpty());
}

// In English the question put before typed values are thrown away is English, with Yes and No.
TEST_F(FenetreFeu, TheCloseQuestionInEnglish) {
  question_de_fermeture_en_anglais();
}

// The results are written as the boxes take them, with a point, whatever the computer's
// regional settings and in either language.
TEST_F(FenetreFeu, ResultsWithAPointUnderFrenchSettings) {
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  for (const char* lettre : {"A", "F"}) {
    ouvrir(QLatin1String(lettre), QLatin1String(lettre) == QLatin1String("A") ? 1100 : 100);
    entrer(QStringLiteral("0.045"));
    entrer(QStringLiteral("10"));
    entrer(QStringLiteral("10"));
    EXPECT_TRUE(bulles.isEmpty()) << lettre;
    resultats("2.42", "0.375", "G", "3.245", "0.503");
    w.reset();
  }
  QLocale::setDefault(QLocale::c());
}

TEST_F(FenetreDebiteau, ResultsWithAPointUnderFrenchSettings) {
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  for (const char* lettre : {"A", "F"}) {
    ouvrir(QLatin1String(lettre), 0);
    entrer(QStringLiteral("10"));
    entrer(QString());
    w->Combo_unitedebit->choisir(1);  // Watts
    attendre();
    entrer(QStringLiteral("1000000"));
    EXPECT_TRUE(bulles.isEmpty()) << lettre;
    EXPECT_EQ(w->Label_debiteau1->text(), QStringLiteral("1830.64")) << lettre;
    w.reset();
  }
  QLocale::setDefault(QLocale::c());
}

// Started with the suite in English, the boiler calculator's buttons are English, and so is its
// question over typed values, with its Yes and No.
TEST_F(FenetreDebiteau, TheCloseQuestionInEnglish) {
  question_de_fermeture_en_anglais();
  if (HasFatalFailure()) return;
  // In French, the question is French.
  w.reset();
  questions.clear();
  definir_question([this](const QString& titre, const QString& texte) {
    questions.append(titre + QLatin1Char('|') + texte);
    return reponse;
  });
  ouvrir();
  QTest::keyClicks(focus(), QStringLiteral("1"));
  QTest::keyClick(focus(), Qt::Key_Escape);
  attendre();
  ASSERT_EQ(questions.size(), 1);
  EXPECT_TRUE(questions[0].endsWith(QString::fromUtf8("|Fermer sans garder ce qui a été saisi ?")))
      << questions[0].toStdString();
}

TEST_F(FenetreDebiteau, FromTheKeyboardToTheFlow) {
  ouvrir();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Calcul du débit d'eau vaporisée en circuit fermé"));
  EXPECT_EQ(w->Cmd_calcul->text(), QStringLiteral("Calcul"));
  EXPECT_EQ(w->Cmd_quit->text(), QStringLiteral("Quitter"));
  EXPECT_EQ(w->Combo_unitetarage->currentText(), QStringLiteral("Bar (G)"));
  EXPECT_EQ(w->Combo_coefecoulgaz->currentText(), QStringLiteral("10"));
  EXPECT_EQ(w->Combo_unitedebit->currentText(), QStringLiteral("Kcal/h"));
  ASSERT_EQ(focus(), w->saisie_tarage);
  entrer(QStringLiteral("10"));
  EXPECT_EQ(focus(), w->saisie_surpression);
  entrer(QString());  // empty: 10 %
  EXPECT_EQ(w->saisie_surpression->text(), QStringLiteral("10"));
  EXPECT_EQ(focus(), w->saisie_debit);
  w->Combo_unitedebit->choisir(1);  // Watts
  attendre();
  EXPECT_EQ(focus(), w->saisie_debit);
  // Enter in the last box calculates, as the button does.
  entrer(QStringLiteral("1000000"));
  EXPECT_TRUE(bulles.isEmpty());
  EXPECT_EQ(w->Label_debiteau1->text(), QStringLiteral("1830.64"));
  EXPECT_EQ(focus(), w->saisie_debit);
  cliquer(w->Cmd_calcul);
  EXPECT_TRUE(bulles.isEmpty());
  EXPECT_FLOAT_EQ(w->puissance(), 860400.0f);
  EXPECT_FLOAT_EQ(w->p1(), 12.013f);
  EXPECT_EQ(w->Label_debiteau1->text(), QStringLiteral("1830.64"));
  // A click into a box empties the result.
  cliquer(w->saisie_debit);
  EXPECT_EQ(w->Label_debiteau1->text(), QString());

  // 3 % chosen in the list: written into the box, on to the power, no message.
  w->Combo_coefecoulgaz->choisir(1);
  attendre();
  EXPECT_EQ(w->saisie_surpression->text(), QStringLiteral("3"));
  EXPECT_EQ(focus(), w->saisie_debit);
  cliquer(w->Cmd_calcul);
  EXPECT_TRUE(bulles.isEmpty());
  EXPECT_FLOAT_EQ(w->p1(), 11.313f);
  EXPECT_EQ(w->Label_debiteau1->text(), QStringLiteral("1830.64"));
}

// "Calcul" reached by Tab after the power and pressed by Enter gives the flow.
TEST_F(FenetreDebiteau, EnterOnTheFocusedCalculGivesTheFlow) {
  ouvrir();
  entrer(QStringLiteral("10"));
  entrer(QString());
  w->Combo_unitedebit->choisir(1);  // Watts
  attendre();
  entrer(QStringLiteral("1000000"));
  for (int i = 0; i < 10 && focus() != w->Cmd_calcul; ++i) QTest::keyClick(focus(), Qt::Key_Tab);
  ASSERT_EQ(focus(), w->Cmd_calcul);
  QTest::keyClick(focus(), Qt::Key_Return);
  EXPECT_TRUE(bulles.isEmpty());
  EXPECT_EQ(w->Label_debiteau1->text(), QStringLiteral("1830.64"));
}

// "10 Tab 10 Tab 1000000" fills the three boxes in turn: Tab never stops on a unit list, where
// the digits typed next would be lost. The power's unit list opens from its box with F4.
TEST_F(FenetreDebiteau, TabFollowsTheBoxesAndF4OpensTheUnitList) {
  ouvrir();
  ASSERT_EQ(focus(), w->saisie_tarage);
  const char* valeurs[] = {"10", "10", "1000000"};
  for (int i = 0; i < 3; ++i) {
    if (i > 0) QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::keyClicks(focus(), QLatin1String(valeurs[i]));
  }
  attendre();
  EXPECT_EQ(w->saisie_tarage->text(), QStringLiteral("10"));
  EXPECT_EQ(w->saisie_surpression->text(), QStringLiteral("10"));
  EXPECT_EQ(w->saisie_debit->text(), QStringLiteral("1000000"));
  ASSERT_EQ(focus(), w->saisie_debit);

  // Watts picked in the popup F4 opened: the box keeps the focus and its value.
  QTest::keyClick(focus(), Qt::Key_F4);
  attendre();
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  QWidget* cible = popup->focusWidget() ? popup->focusWidget() : popup;
  QTest::keyClick(cible, Qt::Key_Down);
  QTest::keyClick(cible, Qt::Key_Return);
  attendre();
  EXPECT_EQ(w->Combo_unitedebit->currentIndex(), 1);
  EXPECT_EQ(focus(), w->saisie_debit);
  EXPECT_EQ(w->saisie_debit->text(), QStringLiteral("1000000"));

  QTest::keyClick(focus(), Qt::Key_Tab);
  attendre();
  ASSERT_EQ(focus(), w->Cmd_calcul);
  QTest::keyClick(focus(), Qt::Key_Return);
  attendre();
  EXPECT_TRUE(bulles.isEmpty());
  EXPECT_EQ(w->Label_debiteau1->text(), QStringLiteral("1830.64"));
}

TEST_F(FenetreDebiteau, APastedNegativeNeverEntersABoxAndAChangeClearsTheFlow) {
  ouvrir();
  for (QLineEdit* b : {w->saisie_tarage, w->saisie_surpression, w->saisie_debit}) {
    b->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("-1"));
    b->paste();
    EXPECT_EQ(b->text(), QString()) << b->objectName().toStdString();
  }
  // -1000000 W pasted into the power after a flow: refused, the flow stays with its inputs.
  w->saisie_tarage->setText(QStringLiteral("10"));
  w->saisie_surpression->setText(QStringLiteral("10"));
  w->saisie_debit->setText(QStringLiteral("1000000"));
  w->Combo_unitedebit->choisir(1);
  cliquer(w->Cmd_calcul);
  ASSERT_EQ(w->Label_debiteau1->text(), QStringLiteral("1830.64"));
  w->saisie_debit->clear();
  EXPECT_EQ(w->Label_debiteau1->text(), QString()) << "an emptied power";
  w->saisie_debit->setText(QStringLiteral("1000000"));
  cliquer(w->Cmd_calcul);
  QGuiApplication::clipboard()->setText(QStringLiteral("-1000000"));
  w->saisie_debit->selectAll();
  w->saisie_debit->paste();
  EXPECT_EQ(w->saisie_debit->text(), QStringLiteral("1000000"));
  EXPECT_EQ(w->Label_debiteau1->text(), QStringLiteral("1830.64"));
  // Any input typed after the flow (reached by Tab, without a click) clears it.
  for (QLineEdit* b : {w->saisie_tarage, w->saisie_surpression, w->saisie_debit}) {
    cliquer(w->Cmd_calcul);
    ASSERT_FALSE(w->Label_debiteau1->text().isEmpty());
    ChaineSaisie::aller(b);
    QTest::keyClick(b, Qt::Key_End);  // off the selected value: Backspace takes one digit
    QTest::keyClick(b, Qt::Key_Backspace);
    EXPECT_EQ(w->Label_debiteau1->text(), QString()) << b->objectName().toStdString();
    QTest::keyClick(b, Qt::Key_0);  // put back: 10, 10, 1000000
  }
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(FenetreDebiteau, MessagesOfTheChecks) {
  ouvrir();
  cliquer(w->Cmd_calcul);
  EXPECT_EQ(dernier_texte(), QStringLiteral("Le champ tarage ne peut pas être vide"));
  EXPECT_EQ(bulles.last().titre,
            QStringLiteral("Calcul du débit d'eau vaporisée en circuit fermé"));
  EXPECT_EQ(bulles.last().son, 0);
  EXPECT_EQ(focus(), w->saisie_tarage);
  entrer(QStringLiteral("224.01"));
  EXPECT_EQ(dernier_texte(),
            QStringLiteral("Le diagramme de Mollier ne va pas au delà de 224 bar eff."));
  EXPECT_EQ(w->saisie_tarage->text(), QStringLiteral("224.01"));  // kept
  EXPECT_EQ(focus(), w->saisie_tarage);
  w->saisie_tarage->setText(QStringLiteral("0.09"));
  entrer(QString());
  EXPECT_EQ(dernier_texte(),
            QStringLiteral(
                "Les formules de calcul pour Pdo(tarage)< 0.1 bar eff. ne sont pas applicables"));
  w->saisie_tarage->setText(QStringLiteral("10"));
  entrer(QString());
  entrer(QStringLiteral("5"));
  EXPECT_EQ(dernier_texte(), QStringLiteral("Surpression autorisée : 3%  ou 10%"));
  EXPECT_EQ(focus(), w->saisie_surpression);
  w->saisie_surpression->setText(QStringLiteral("3"));
  entrer(QString());
  EXPECT_EQ(focus(), w->saisie_debit);
  const int avant = bulles.size();
  cliquer(w->Cmd_calcul);
  EXPECT_EQ(bulles.size(), avant + 1);
  EXPECT_EQ(dernier_texte(), QStringLiteral("Le champ débit ne peut pas être vide"));
}

TEST_F(FenetreDebiteau, TheCalculationChecksWhateverWasTypedLast) {
  ouvrir(QStringLiteral("F"), 100, QStringLiteral(ORIFEX_REFERENCE_DB));
  entrer(QStringLiteral("10"));
  entrer(QStringLiteral("10"));
  QTest::keyClicks(w->saisie_debit, QStringLiteral("860400"));
  // The set pressure changed to 10 MPa without Enter: 100 bar g, still within the chart.
  w->Combo_unitetarage->choisir(4);
  attendre();
  cliquer(w->Cmd_calcul);
  EXPECT_TRUE(bulles.isEmpty());
  EXPECT_FLOAT_EQ(w->pdo(), 100.0f);
  // Then 25 MPa: 250 bar g, refused before any flow is shown.
  w->saisie_tarage->setText(QStringLiteral("25"));
  cliquer(w->Cmd_calcul);
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(dernier_texte(),
            QStringLiteral("Le diagramme de Mollier ne va pas au delà de 224 bar eff."));
  EXPECT_EQ(w->Label_debiteau1->text(), QString());
  // An overpressure typed without Enter is checked too.
  w->saisie_tarage->setText(QStringLiteral("1"));
  w->saisie_surpression->setText(QStringLiteral("5"));
  cliquer(w->Cmd_calcul);
  EXPECT_EQ(dernier_texte(), QStringLiteral("Surpression autorisée : 3%  ou 10%"));
  EXPECT_EQ(w->Label_debiteau1->text(), QString());
}

TEST_F(FenetreDebiteau, AboveTheCriticalPointAndWithoutTheTable) {
  ouvrir(QStringLiteral("F"), 100, QStringLiteral(ORIFEX_REFERENCE_DB));
  entrer(QStringLiteral("200"));
  entrer(QStringLiteral("10"));
  entrer(QStringLiteral("1000"));  // Enter in the power calculates
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_TRUE(dernier_texte().contains(QStringLiteral("221.013 bar abs")))
      << dernier_texte().toStdString();
  EXPECT_TRUE(dernier_texte().contains(QStringLiteral("point critique")));
  EXPECT_EQ(w->Label_debiteau1->text(), QString());
  // 199 bar g + 10 % = 219.913 bar a: the table's row 220.
  w->saisie_tarage->setText(QStringLiteral("199"));
  cliquer(w->Cmd_calcul);
  EXPECT_EQ(bulles.size(), 1);
  EXPECT_EQ(w->Label_debiteau1->text(), QStringLiteral("29.43"));  // 1000 / 33.98
}

TEST_F(FenetreDebiteau, MissingDatabase) {
  ouvrir(QStringLiteral("F"), 100, QString());
  entrer(QStringLiteral("10"));
  entrer(QStringLiteral("10"));
  entrer(QStringLiteral("1000"));  // Enter in the power calculates
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_TRUE(dernier_texte().startsWith(QStringLiteral("La table moliertarage")));
}

// A latent-heat table refused for one of its cells (an empty pressure would read 0) says which.
TEST_F(FenetreDebiteau, ARefusedTableNamesItsCell) {
  QTemporaryDir dossier;
  const QString copie = test::base_modifiee(
      dossier.path(), QStringLiteral("UPDATE \"moliertarage\" SET \"tarage\" = '' WHERE rowid = "
                                     "(SELECT MIN(rowid) FROM \"moliertarage\")"));
  ASSERT_FALSE(copie.isEmpty());
  ouvrir(QStringLiteral("F"), 100, copie);
  entrer(QStringLiteral("10"));
  entrer(QStringLiteral("10"));
  entrer(QStringLiteral("1000"));
  ASSERT_EQ(bulles.size(), 1);
  for (const char* mot : {"La table moliertarage", "ligne 1,", "« tarage »", "vide"}) {
    EXPECT_TRUE(dernier_texte().contains(QString::fromUtf8(mot))) << dernier_texte().toStdString();
  }
  EXPECT_EQ(w->Label_debiteau1->text(), QString());
}

// The whole window follows the language of the settings file, its messages too: any letter
// but "F" is English; "F" is French whole.
TEST_F(FenetreDebiteau, TheWholeWindowFollowsTheLanguage) {
  const struct {
    const char* lettre;
    const char* calcul;
    const char* tarage;
    const char* puissance;
    const char* titre;
    const char* vide;
  } cas[] = {
      {"A", "Calculation", "Set pressure (Pdo) :", "Boiler power",
       "Calculation of the water flow vaporised in a closed circuit",
       "The set pressure must be filled."},
      {"D", "Calculation", "Set pressure (Pdo) :", "Boiler power",
       "Calculation of the water flow vaporised in a closed circuit",
       "The set pressure must be filled."},
      {"F", "Calcul", "Tarage (Pdo) :", "Puissance de la chaudière",
       "Calcul du débit d'eau vaporisée en circuit fermé",
       "Le champ tarage ne peut pas être vide"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.lettre);
    ouvrir(QLatin1String(c.lettre), 0);
    EXPECT_EQ(w->Cmd_calcul->text(), QString::fromUtf8(c.calcul));
    EXPECT_EQ(w->Label_tarage->text(), QString::fromUtf8(c.tarage));
    EXPECT_EQ(w->Label_puissance->text(), QString::fromUtf8(c.puissance));
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.titre));
    cliquer(w->Cmd_calcul);
    EXPECT_EQ(dernier_texte(), QString::fromUtf8(c.vide));
    EXPECT_EQ(bulles.last().titre, QString::fromUtf8(c.titre));
    w.reset();
  }
}

}  // namespace
}  // namespace orifex
