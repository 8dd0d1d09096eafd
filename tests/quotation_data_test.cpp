// The valve data sheet: what it shows, the English words it writes into the record, the model
// designation, the limits of its two editable boxes, and its three ways out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QtSql>
#include <algorithm>

#include "common/services.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "tests/quotation_exemple.h"
#include "tests/support/outils_test.h"
#include "quotation/fiche_donnees.h"
#include "quotation/ui/installation.h"

using namespace orifex;

namespace {

// What the sheet writes into the record as it opens, and the model it proposes.
TEST(FicheDonnees, OuvertureEtModelePropose) {
  // Each row below builds its own local item, so only the program-wide state needs resetting,
  // once, before the table.
  test::remettre_etat_initial();
  // One row per case: the item's inputs, the inch mark handed to the model builder, the remarks'
  // length before opening, then the flow and model expected after. "Orifice impose" turns the flow
  // into "Inconnu", DIN sizes carry no mark, and ISO-PN sizes come back in capitals.
  const struct {
    const char *choixcalcul, *norme, *dnentree, *dnsortie, *guillemet;
    int remarques;  // length of the remarks before
    const char *debit, *figure;
  } cas[] = {
      {"debit", "ANSI", "3", "4", "\"", 10, "5000", "3\".J.4\""},
      {"Orifice impose", "ANSI", "1 1/2", "2", "''", 250, "Inconnu", "1 1/2''.J.2''"},
      {"debit", "DIN", "80", "100", "\"", 200, "5000", "80.J.100"},
      {"debit", "ISO-PN", "dn80", "dn100", "\"", 0, "5000", "DN80.J.DN100"},
  };
  for (const auto& c : cas) {
    // The inlet size differs in every row, so a failure names its row.
    SCOPED_TRACE(c.dnentree);
    ArticleCourant a;
    a.choixcalcul = QString::fromUtf8(c.choixcalcul);
    a.selectnorme = QString::fromUtf8(c.norme);
    a.dnentree = QString::fromUtf8(c.dnentree);
    a.dnsortie = QString::fromUtf8(c.dnsortie);
    a.symbolbuse = QStringLiteral("J");
    // Every row starts at 5000, and only the "Orifice impose" row expects opening to replace it.
    a.debit = QStringLiteral("5000");
    // The service-pressure unit starts different from the set-pressure unit, so the check after
    // opening shows the sheet copied one onto the other.
    a.unitetarage = QStringLiteral("psig");
    a.unitepservice = QStringLiteral("bar eff.");
    // Opening keeps at most kLargeurRemarques characters, so the expected length is the smaller of
    // the row's length and that width; for the 250 row that is kLargeurRemarques.
    a.remarques = QString(c.remarques, QLatin1Char('r'));
    // A leftover model; opening must empty it so that it cannot pass for this item's model.
    a.figure = QStringLiteral("ANCIEN");
    ouvrir_fiche_donnees(a);
    EXPECT_EQ(a.remarques.size(), std::min(c.remarques, kLargeurRemarques));
    EXPECT_EQ(a.debit, QString::fromUtf8(c.debit));
    EXPECT_EQ(a.unitepservice, QStringLiteral("psig"));
    EXPECT_TRUE(a.figure.isEmpty());
    // Composed from inlet, symbol and outlet joined by dots, each size followed by the mark: "3",
    // "J", "4" with a double quote give 3".J.4". The call also stores the result in the item, as
    // the next check shows.
    EXPECT_EQ(composer_figure_fiche(a, QString::fromUtf8(c.guillemet)),
              QString::fromUtf8(c.figure));
    EXPECT_EQ(a.figure, QString::fromUtf8(c.figure));
  }
  // The model within the 50 characters of its field.
  ArticleCourant a;
  a.selectnorme = QStringLiteral("DIN");
  // A 60-character inlet with no mark: the result is put in capitals and cut to 50, so all that is
  // left is the inlet's X's.
  a.dnentree = QString(60, QLatin1Char('x'));
  EXPECT_EQ(composer_figure_fiche(a, QString()), QString(50, QLatin1Char('X')));
  // The typed model in capitals; the saved remarks within their field.
  EXPECT_EQ(saisir_figure_fiche(a, QStringLiteral("psv-3j4")), QStringLiteral("PSV-3J4"));
  EXPECT_EQ(a.figure, QStringLiteral("PSV-3J4"));
  // One character over 200 is dropped.
  noter_remarques_fiche(a, QString(201, QLatin1Char('r')));
  EXPECT_EQ(a.remarques, QString(200, QLatin1Char('r')));
  // The inch mark: the program's, a double quote when it has none.
  EtatProgramme e;
  // A default program state yields a double quote; a set mark is returned as it stands.
  EXPECT_EQ(guillemet_pouces(e), QStringLiteral("\""));
  e.guillemet = QStringLiteral("''");
  EXPECT_EQ(guillemet_pouces(e), QStringLiteral("''"));
}

// Each test opens the real "Feuille_data" window on the air item from test::article_air. TearDown
// unloads the sheets and then delivers pending deferred deletes, so a window closed with
// deleteLater is destroyed before the next test.
class FicheTechnique : public ::testing::Test {
 protected:
  PorteeServices portee_;  // this test's balloons and windows
  void SetUp() override {
    // The quotation windows are registered in this test's services, so ouvrir_fenetre can find
    // "Feuille_data" by name.
    installer_fenetres_quotation(services().fenetres);
    test::article_air();
    // Balloon requests go to a displayer that ignores each one and returns false.
    definir_afficheur_bulle([](const DemandeBulle&) { return false; });
  }
  void TearDown() override {
    decharge_feuilles(article_courant);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An empty displayer is set back, so no later test reaches this fixture's lambda.
    definir_afficheur_bulle({});
  }
  // Looks the window up in the registry after opening it. The result is null when no window was
  // registered, and the tests stop on that with ASSERT_NE.
  QWidget* ouvrir() {
    ouvrir_fenetre(QStringLiteral("Feuille_data"));
    f = qobject_cast<QWidget*>(
        RegistreFenetres::instance().fenetre(QStringLiteral("Feuille_data")));
    return f;
  }
  QString texte(const char* nom) {
    // A missing box fails the test through EXPECT_NE, but an empty string is returned so that the
    // caller does not dereference null.
    auto* e = f->findChild<QLineEdit*>(QString::fromUtf8(nom));
    EXPECT_NE(e, nullptr) << nom;
    return e ? e->text() : QString();
  }
  QString legende(const char* nom) {
    auto* l = f->findChild<QLabel*>(QString::fromUtf8(nom));
    EXPECT_NE(l, nullptr) << nom;
    return l ? l->text() : QString();
  }
  // Declared after portee_, so it is built after the services scope and destroyed before it.
  test::Environnement env;
  // The window last returned by ouvrir; it stays null until the first call.
  QWidget* f = nullptr;
};

TEST_F(FicheTechnique, ValeursEtModeleAnsi) {
  ASSERT_NE(ouvrir(), nullptr);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Fiche technique de la soupape"));
  EXPECT_EQ(texte("Text_corps"), QStringLiteral("A216WCB"));
  EXPECT_EQ(legende("Label_tchapeau"), QStringLiteral("Chapeau Fermé"));
  EXPECT_EQ(texte("Text_dnentree"), QStringLiteral("3\""));
  EXPECT_EQ(texte("Text_dnsortie"), QStringLiteral("4\""));
  EXPECT_EQ(texte("Text_sectcalculée"), QStringLiteral("6.1234"));
  EXPECT_EQ(texte("Text_sectchoisie"), QStringLiteral("8.303"));
  EXPECT_EQ(texte("Text_soufflet"), QStringLiteral("Non"));
  EXPECT_EQ(texte("Text_fig"), QStringLiteral("3\".J.4\""));
  EXPECT_EQ(article_courant.figure, QStringLiteral("3\".J.4\""));
  // Opening copies the set-pressure unit into the service-pressure unit.
  EXPECT_EQ(article_courant.unitepservice, article_courant.unitetarage);
  // isVisibleTo tells which frame the sheet chose for the fluid, whether or not the window itself
  // is on screen.
  EXPECT_TRUE(f->findChild<QGroupBox*>(QStringLiteral("Frame_gaz"))->isVisibleTo(f));
  EXPECT_FALSE(f->findChild<QGroupBox*>(QStringLiteral("Frame_vapeur"))->isVisibleTo(f));
}

// A liquid item after a gas item: the record's noise and force are the gas item's, which the
// liquid sizing never works out; the sheet shows a dash for them.
TEST_F(FicheTechnique, NiBruitNiForcePourUnLiquide) {
  ASSERT_NE(ouvrir(), nullptr);
  // The gas item first fills the record's noise, so the liquid check below sees values left over
  // in the record.
  EXPECT_EQ(texte("Text_bruit1"), QStringLiteral("112.6 dB"));
  // Unloading makes the next ouvrir build a new sheet from the changed record.
  decharge_feuilles(article_courant);
  article_courant.fluide = QStringLiteral("Liquide");
  ASSERT_NE(ouvrir(), nullptr);
  for (const char* nom : {"Text_bruit1", "Text_bruit30", "Text_force"})
    EXPECT_EQ(texte(nom), QStringLiteral("-")) << nom;
}

// The viscosity row: the value typed with its unit; no viscosity shows 0 without the unit the
// liquid window kept from an earlier item.
TEST_F(FicheTechnique, ViscositeSansUniteQuandIlNYEnAPas) {
  article_courant.fluide = QStringLiteral("Liquide");
  article_courant.unite_viscosite = QStringLiteral("Centistokes");
  // Each pass reopens the sheet; at zero the unit kept in the record must not be shown.
  for (const auto& [saisie, attendu] : {std::pair{100.f, "100 Centistokes"}, std::pair{0.f, "0"}}) {
    article_courant.viscosite = saisie;
    ASSERT_NE(ouvrir(), nullptr);
    EXPECT_EQ(texte("Frame_liquide_7"), QString::fromUtf8(attendu));
    // Unloaded at the end of each pass, so the next value is read by a freshly built sheet.
    decharge_feuilles(article_courant);
  }
}

TEST_F(FicheTechnique, IsoEnMillimetresCarresEtDinSansPouce) {
  // With api_520 at "4", the calculated-section label reads mm2.
  article_courant.api_520 = QStringLiteral("4");
  article_courant.selectnorme = QStringLiteral("DIN");
  article_courant.dnentree = QStringLiteral("80");
  article_courant.dnsortie = QStringLiteral("100");
  ASSERT_NE(ouvrir(), nullptr);
  EXPECT_EQ(texte("Text_sectcalculée"), QStringLiteral("612.34"));
  EXPECT_EQ(legende("Label_tsectcalcul"), QStringLiteral("Section calculée mm2:"));
  EXPECT_EQ(texte("Text_sectchoisie"), QStringLiteral("830.3"));
  EXPECT_EQ(texte("Text_sectioncalculeesq"), QStringLiteral("0.949"));
  EXPECT_EQ(texte("Text_dnentree"), QStringLiteral("80"));
  // The DIN sizes take no inch mark, in the box and in the model alike.
  EXPECT_EQ(article_courant.figure, QStringLiteral("80.J.100"));
}

TEST_F(FicheTechnique, AnglaisEcritDansLArticle) {
  langue_programme().ecran = 1100;
  // Opening in language "A" rewrites the record's French words in English before the checks run.
  langue_programme().langue = QStringLiteral("A");
  article_courant.soufflet = QStringLiteral("Oui");
  article_courant.souffletmatiere = QStringLiteral("Inconel 625");
  article_courant.visessai = QStringLiteral("Non");
  article_courant.matierejt = QStringLiteral("Métal/Métal");
  article_courant.choixcalcul = QStringLiteral("Orifice impose");
  ASSERT_NE(ouvrir(), nullptr);
  EXPECT_EQ(article_courant.soufflet, QStringLiteral("Yes"));
  EXPECT_EQ(article_courant.visessai, QStringLiteral("No"));
  EXPECT_EQ(article_courant.matierejt, QStringLiteral("Metal/Metal"));
  // With a bellows, the bellows box shows its material rather than yes or no.
  EXPECT_EQ(texte("Text_soufflet"), QStringLiteral("Inconel 625"));
  EXPECT_EQ(article_courant.debit, QStringLiteral("Unknown"));
}

TEST_F(FicheTechnique, VapeurSatureeOuSurchauffee) {
  article_courant.fluide = QStringLiteral("Vapeur");
  article_courant.naturefluide = QStringLiteral("Vapeur saturée");
  ASSERT_NE(ouvrir(), nullptr);
  EXPECT_EQ(texte("Frame_vapeur_0"), QStringLiteral("Vapeur saturée"));
  decharge_feuilles(article_courant);
  article_courant.naturefluide = QStringLiteral("Vapeur surchauffée");
  ASSERT_NE(ouvrir(), nullptr);
  EXPECT_EQ(texte("Frame_vapeur_0"), QStringLiteral("Vapeur surchauffée"));
}

TEST_F(FicheTechnique, BoitesEditablesBorneesAuxChamps) {
  ASSERT_NE(ouvrir(), nullptr);
  auto* fig = f->findChild<QLineEdit*>(QStringLiteral("Text_fig"));
  fig->clear();
  // Each keystroke is put in capitals and written straight into the record.
  QTest::keyClicks(fig, QStringLiteral("psv-3j4 special"));
  EXPECT_EQ(fig->text(), QStringLiteral("PSV-3J4 SPECIAL"));
  EXPECT_EQ(article_courant.figure, QStringLiteral("PSV-3J4 SPECIAL"));
  // Sixty more characters overflow the field, so the record stops at 50.
  QTest::keyClicks(fig, QString(60, QLatin1Char('x')));
  EXPECT_EQ(article_courant.figure.size(), 50);

  auto* rem = f->findChild<QPlainTextEdit*>(QStringLiteral("Text_remarques"));
  // The box itself cuts the text to 200 characters.
  rem->setPlainText(QString(250, QLatin1Char('r')));
  EXPECT_EQ(rem->toPlainText().size(), 200);
  // Remarks reach the record only through Save.
  EXPECT_EQ(article_courant.remarques, QStringLiteral("Essai"));
  rem->setPlainText(QStringLiteral("Soupape de secours"));
  // Save writes the remarks, closes the sheet and loads the quotation window.
  f->findChild<QPushButton*>(QStringLiteral("Cmd_enregistrer"))->click();
  EXPECT_EQ(article_courant.remarques, QStringLiteral("Soupape de secours"));
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_data")));
  EXPECT_TRUE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_offre")));
}

// The sheet opens with the keys on its save button: Enter saves at once, and letters typed
// before it change nothing in the model's box.
TEST_F(FicheTechnique, LaFicheSOuvreSurSonBoutonEnregistrer) {
  ASSERT_NE(ouvrir(), nullptr);
  f->activateWindow();
  // Focus only settles once the window is really active; processEvents then delivers the pending
  // focus events before the check.
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  QCoreApplication::processEvents();
  auto* enregistrer = f->findChild<QPushButton*>(QStringLiteral("Cmd_enregistrer"));
  ASSERT_EQ(QApplication::focusWidget(), enregistrer);
  const QString modele = texte("Text_fig");
  const QString figure = article_courant.figure;
  // The letters go to the focused button, so the model box and the record stay as they were.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("psv"));
  EXPECT_EQ(texte("Text_fig"), modele);
  EXPECT_EQ(article_courant.figure, figure);
  // Return on the focused button saves, just as a click does.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_data")));
  EXPECT_TRUE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_offre")));
}

TEST_F(FicheTechnique, ModifierEtQuitter) {
  ASSERT_NE(ouvrir(), nullptr);
  // The modification button flags a change, closes the sheet and keeps the item.
  f->findChild<QPushButton*>(QStringLiteral("cmd_modification"))->click();
  EXPECT_EQ(etat_programme.indicateur_modif, 1);
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_data")));
  EXPECT_EQ(article_courant.fluide, QStringLiteral("Gaz"));

  // The X throws the sized item away: it asks first, by a click as by Escape, though nothing
  // was typed; "no" keeps the sheet and the item.
  int questions = 0;
  bool reponse = false;
  // Counts each question and gives the answer the test sets in reponse.
  definir_question([&](const QString&, const QString&) {
    ++questions;
    return reponse;
  });
  ASSERT_NE(ouvrir(), nullptr);
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  f->findChild<QPushButton*>(QStringLiteral("Cmd_quitter"))->click();
  // Escape asks the same question as the click; with "no" both leave the sheet open.
  QTest::keyClick(f, Qt::Key_Escape);
  EXPECT_EQ(questions, 2);
  EXPECT_TRUE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_data")));
  EXPECT_EQ(article_courant.fluide, QStringLiteral("Gaz"));
  reponse = true;
  // With "yes", the sheet closes and the record's fluid is reset to a single space.
  f->findChild<QPushButton*>(QStringLiteral("Cmd_quitter"))->click();
  EXPECT_EQ(questions, 3);
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_data")));
  EXPECT_EQ(article_courant.fluide, QStringLiteral(" "));
  // The hook captures locals by reference that die with this test, so it is cleared before they
  // go.
  definir_question({});
}

}  // namespace
