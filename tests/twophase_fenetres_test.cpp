// The windows of diphasique_orifex driven as a user does: the start form's language, hover and
// case labels; the entry rules of the case windows (keys, Enter, Up arrow, focus, clicks,
// yes/no boxes); the calculate button and its blinking; each case sized and printed to a
// recording page from its window, with print offered only while the sheet answers the boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>

#include <optional>

#include "common/impression.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/nombres.h"
#include "common/page.h"
#include "common/services.h"
#include "tests/support/outils_test.h"
#include "tests/support/textes_francais.h"
#include "twophase/donnees_cas.h"
#include "twophase/tables_diphasiques.h"
#include "twophase/ui/feuille_cas.h"
#include "twophase/ui/feuille_principale.h"
#include "common/ui/chaine_saisie.h"
#include "twophase/affichage.h"
#include "twophase/calcul_omega.h"
#include "twophase/cas.h"

namespace orifex::diphasique {
namespace {

void attendre() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

class Fenetres : public ::testing::Test {
 protected:
  void SetUp() override {
    portee_.emplace();
    charger_chaines(QStringLiteral(":/strings/diphasique.tsv"));
    definir_langue(QStringLiteral("F"));
    installer_fenetres_diphasique();
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.append(d);
      return false;
    });
    definir_afficheur_message([this](const QString& titre, const QString& texte) {
      boites.append({titre, texte});
    });
    services().imprimante = [this](const DemandeImpression& d, const TravailImpression& t) {
      titre_impression = d.titre;
      page.emplace();
      page->metriques_reelles(reelles);
      if (echouer) page->echouer_a_la_fin_de_page(true);
      return executer(*page, t);
    };
    definir_tables_diphasiques(&tables);
    donnees_cas() = DonneesCas();
  }
  void TearDown() override {
    for (Cas c : {Cas::D1_D2, Cas::D3, Cas::D4, Cas::D8, Cas::D9, Cas::D14, Cas::D15}) {
      delete Feuille_cas::instance(c);
    }
    attendre();
    definir_tables_diphasiques(nullptr);
    portee_.reset();
    charger_chaines(QStringLiteral(":/strings/orifex.tsv"));
  }

  Feuille_cas* ouvrir(Cas cas) {
    w = Feuille_cas::ouvrir(cas);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    attendre();
    return w;
  }
  QLineEdit* b(const char* nom) const { return w->boite(QLatin1String(nom)); }
  QString l(const char* nom) const { return w->label(QLatin1String(nom))->text(); }
  QWidget* focus() const { return QApplication::focusWidget(); }
  void touche(Qt::Key k) { QTest::keyClick(focus(), k); }
  // The start form, shown and active (it deletes itself once closed).
  Feuille_principale* ouvrir_depart() {
    auto* f = new Feuille_principale;
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    attendre();
    return f;
  }
  // Types into the focused box and presses Enter.
  void saisir(const QString& texte) {
    QTest::keyClicks(focus(), texte);
    touche(Qt::Key_Return);
  }
  void cliquer(QWidget* cible) {
    QTest::mouseClick(cible, Qt::LeftButton, {}, QPoint(5, 5));
    attendre();
  }

  std::optional<PorteeServices> portee_;
  TablesDiphasiquesBase tables{QStringLiteral(ORIFEX_BIN_DIR "/diphasique.mdb")};
  QList<DemandeBulle> bulles;
  QList<DemandeBulle> boites;  // system message boxes: title and text
  std::optional<impression::PageEnregistree> page;
  bool echouer = false;
  bool reelles = false;  // the recording page measures with the printed fonts
  QString titre_impression;  // the last print job's title
  Feuille_cas* w = nullptr;
};

TEST_F(Fenetres, StartFormTakesItsLanguageFromTheSettingsFile) {
  struct Cas { QByteArray ini; bool anglais; };
  for (const Cas& c : {Cas{"[Options]\nLangue=A\n", true}, Cas{"[Options]\nLangue=F\n", false},
                       Cas{"", false}, Cas{"[Options]\nLangue=X\n", false}}) {
    test::Environnement env;
    if (!c.ini.isEmpty()) env.ecrire_ini(c.ini);
    auto* f = new Feuille_principale;
    EXPECT_EQ(donnees_cas().chemin_ini, env.ini());
    EXPECT_EQ(f->Label_n[0]->text(),
              c.anglais ? QStringLiteral("A 2-phase system enters PRV and flashes; no noncondensable present.")
                        : QStringLiteral("2 phases entrent dans la PRV et flashent ; il n'y a pas d'incondensables."))
        << c.ini.toStdString();
    EXPECT_EQ(langue_programme().ecran, c.anglais ? kAnglais : kFrancais);
    delete f;
  }
  definir_langue(QStringLiteral("F"));
}

TEST_F(Fenetres, StartFormHoverAndCaseLabels) {
  test::Environnement env;
  auto* f = new Feuille_principale;
  f->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
  QTest::mouseMove(f->Label_n[2], QPoint(10, 10));
  attendre();
  QTest::mouseMove(f, QPoint(5, f->height() - 5));
  attendre();
  EXPECT_TRUE(f->Label_n[2]->surligne());
  EXPECT_EQ(f->Label_n[2]->palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_FALSE(f->Label_n[0]->surligne());

  // Two clicks on D1-D2 open one window, the focus in its fluid box.
  QTest::mouseClick(f->Label_n[0], Qt::LeftButton);
  attendre();
  Feuille_cas* d12 = Feuille_cas::instance(Cas::D1_D2);
  ASSERT_TRUE(d12);
  d12->boite(QStringLiteral("saisie_fluide"))->setText(QStringLiteral("EAU"));
  QTest::mouseClick(f->Label_n[0], Qt::LeftButton);
  attendre();
  EXPECT_EQ(Feuille_cas::instance(Cas::D1_D2), d12);
  EXPECT_EQ(d12->boite(QStringLiteral("saisie_fluide"))->text(), QStringLiteral("EAU"));
  EXPECT_TRUE(QTest::qWaitForWindowActive(d12));
  EXPECT_EQ(QApplication::focusWidget(), d12->boite(QStringLiteral("saisie_fluide")));

  // Every case label opens its window.
  for (int i = 1; i < 7; ++i) {
    QTest::mouseClick(f->Label_n[i], Qt::LeftButton);
    attendre();
    QWidget* fenetre = QApplication::activeWindow();
    ASSERT_TRUE(fenetre);
    EXPECT_EQ(fenetre->objectName(), fenetre_du_cas(i));
  }
  EXPECT_TRUE(bulles.isEmpty());

  // Closing the start form leaves the case window.
  QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
  attendre();
  EXPECT_TRUE(d12->isVisible());
}

TEST_F(Fenetres, EnterUpArrowAndKeyFilters) {
  ouvrir(Cas::D1_D2);
  EXPECT_EQ(focus(), b("saisie_fluide"));
  touche(Qt::Key_Return);  // empty: stays
  EXPECT_EQ(focus(), b("saisie_fluide"));
  donnees_cas().nomfluide.clear();
  saisir(QStringLiteral("water"));
  EXPECT_EQ(focus(), b("saisie_vapo"));
  EXPECT_EQ(b("saisie_fluide")->text(), QStringLiteral("WATER"));
  EXPECT_EQ(donnees_cas().nomfluide, QStringLiteral("WATER"));
  // Yes/no box: digits refused, lower case shown in capitals.
  QTest::keyClicks(focus(), QStringLiteral("1y"));
  EXPECT_EQ(b("saisie_vapo")->text(), QStringLiteral("Y"));
  touche(Qt::Key_Return);
  EXPECT_EQ(focus(), b("saisie_tarage"));
  // Letters and space are refused in a numeric box; the comma is its decimal sign.
  QTest::keyClicks(focus(), QStringLiteral("1a0, "));
  EXPECT_EQ(b("saisie_tarage")->text(), QStringLiteral("10."));
  EXPECT_FLOAT_EQ(donnees_cas().tarage, 145.0f);
  touche(Qt::Key_Return);
  // Overpressure: above 25 Enter keeps the focus, 25 moves on.
  for (const char* t : {"30", "25.5"}) {
    b("saisie_surpression")->clear();
    saisir(QLatin1String(t));
    EXPECT_EQ(focus(), b("saisie_surpression")) << t;
  }
  EXPECT_TRUE(bulles.isEmpty());
  b("saisie_surpression")->clear();
  saisir(QStringLiteral("25"));
  EXPECT_EQ(focus(), b("saisie_temp_f"));
  QTest::keyClicks(focus(), QStringLiteral("-10"));
  EXPECT_FLOAT_EQ(donnees_cas().temp_r, 474.0f);
  touche(Qt::Key_Up);
  EXPECT_EQ(focus(), b("saisie_surpression"));
  b("saisie_vapo")->setFocus();
  attendre();
  touche(Qt::Key_Up);
  EXPECT_EQ(focus(), b("saisie_fluide"));
  touche(Qt::Key_Up);
  EXPECT_EQ(focus(), b("saisie_fluide"));
  // A pasted text holding what cannot be typed is refused whole: 1e40 never becomes 140.
  b("saisie_debitgaz")->setFocus();
  attendre();
  b("saisie_debitgaz")->insert(QStringLiteral("1e40"));
  EXPECT_EQ(b("saisie_debitgaz")->text(), QString());
  b("saisie_debitgaz")->insert(QStringLiteral("140"));
  EXPECT_EQ(b("saisie_debitgaz")->text(), QStringLiteral("140"));
  EXPECT_FLOAT_EQ(donnees_cas().debitgaz, float(140 / 0.4536));
}

TEST_F(Fenetres, RuptureDiscBoxKeepsYesOrNoAndEmptiedMeansNone) {
  ouvrir(Cas::D3);
  QLineEdit* disque = b("saisie_disquerupture");
  disque->setFocus();
  attendre();
  QTest::keyClicks(disque, QStringLiteral("7y"));
  EXPECT_EQ(disque->text(), QStringLiteral("Y"));
  EXPECT_EQ(donnees_cas().disquerupture, QStringLiteral("Y"));
  touche(Qt::Key_Backspace);
  EXPECT_EQ(disque->text(), QString());
  EXPECT_EQ(donnees_cas().disquerupture, QStringLiteral("N"));
  QTest::keyClicks(disque, QStringLiteral("x"));
  EXPECT_EQ(disque->text(), QString());
  EXPECT_EQ(donnees_cas().disquerupture, QStringLiteral("N"));
  // In French the box takes "O" (oui) too, and its hint reads "O/N"; the record keeps "Y".
  EXPECT_EQ(l("Label_discrupturetexte"), QStringLiteral("O/N"));
  QTest::keyClicks(disque, QStringLiteral("o"));
  EXPECT_EQ(disque->text(), QStringLiteral("O"));
  EXPECT_EQ(donnees_cas().disquerupture, QStringLiteral("Y"));
  delete w;
  attendre();

  // In English "O" is no answer.
  definir_langue(QStringLiteral("A"));
  ouvrir(Cas::D3);
  disque = b("saisie_disquerupture");
  disque->setFocus();
  attendre();
  EXPECT_EQ(l("Label_discrupturetexte"), QStringLiteral("Y/N"));
  QTest::keyClicks(disque, QStringLiteral("o"));
  EXPECT_EQ(disque->text(), QString());
  EXPECT_EQ(donnees_cas().disquerupture, QStringLiteral("N"));
  QTest::keyClicks(disque, QStringLiteral("y"));
  EXPECT_EQ(donnees_cas().disquerupture, QStringLiteral("Y"));
  definir_langue(QStringLiteral("F"));
}

TEST_F(Fenetres, ClicksSendTheFocusBackToEmptyBoxes) {
  ouvrir(Cas::D1_D2);
  b("saisie_fluide")->setText(QStringLiteral("EAU"));
  // Vapour-case box empty: a click in the overpressure box goes there.
  cliquer(b("saisie_surpression"));
  EXPECT_EQ(focus(), b("saisie_vapo"));
  b("saisie_vapo")->setText(QStringLiteral("Y"));
  b("saisie_tarage")->setText(QStringLiteral("10"));
  for (const char* nom : {"saisie_cpression", "saisie_debitgaz", "saisie_debitliquide",
                          "saisie_specificvolumevapor", "saisie_specificvolumeliquid"}) {
    b(nom)->setText(QStringLiteral("1"));
  }
  // Only the overpressure and temperature boxes empty before the latent heat: the last of them.
  cliquer(b("saisie_chaleurlatente"));
  EXPECT_EQ(focus(), b("saisie_temp_f"));
  EXPECT_FALSE(w->Cmd_calcul->isEnabled());
  // The last box with the leading boxes filled enables Calcul, other boxes empty or not.
  cliquer(b("saisie_coeffliquide"));
  EXPECT_EQ(focus(), b("saisie_coeffgaz"));
  EXPECT_TRUE(w->Cmd_calcul->isEnabled());
  cliquer(b("saisie_fluide"));
  EXPECT_FALSE(w->Cmd_calcul->isEnabled());
  // Tab into the last box enables it without checking.
  b("saisie_coeffgaz")->setFocus();
  attendre();
  touche(Qt::Key_Tab);
  EXPECT_EQ(focus(), b("saisie_coeffliquide"));
  EXPECT_TRUE(w->Cmd_calcul->isEnabled());
}

TEST_F(Fenetres, D3LastBoxClickWithAnEmptySetPressureLeavesCalculDisabled) {
  ouvrir(Cas::D3);
  b("saisie_fluide")->setText(QStringLiteral("EAU"));
  cliquer(b("saisie_coeffgaz"));
  EXPECT_EQ(focus(), b("saisie_tarage"));
  EXPECT_FALSE(w->Cmd_calcul->isEnabled());
  // The tag in capitals once left; the item and the job as typed, as every other case keeps
  // the job (D3's sheet printed it alone in capitals).
  for (const char* nom : {"saisie_item", "saisie_repere", "saisie_affaire"}) {
    b(nom)->setFocus();
    attendre();
    QTest::keyClicks(b(nom), QStringLiteral("abc"));
  }
  b("saisie_item")->setFocus();
  attendre();
  EXPECT_EQ(b("saisie_item")->text(), QStringLiteral("abc"));
  EXPECT_EQ(b("saisie_repere")->text(), QStringLiteral("ABC"));
  EXPECT_EQ(b("saisie_affaire")->text(), QStringLiteral("abc"));
}

TEST_F(Fenetres, CalculateImageBlinksWhileCalculIsEnabled) {
  ouvrir(Cas::D4);
  EXPECT_TRUE(w->changedetexte(true));
  EXPECT_FALSE(w->clignote());
  EXPECT_FALSE(w->changedetexte(false));
  EXPECT_TRUE(w->clignote());
  w->changedetexte(true);  // back to false, as at opening
  w->Cmd_calcul->setEnabled(true);
  QList<bool> vu;
  for (int i = 0; i < 3; ++i) {
    w->tic();
    vu.append(w->Image_calcul->isVisible());
  }
  EXPECT_EQ(vu, (QList<bool>{false, true, false}));
  w->tic();
  w->Cmd_calcul->setEnabled(false);
  w->tic();
  EXPECT_TRUE(w->Image_calcul->isVisible());
  // D4: typing in the fluid box disables Calcul.
  w->Cmd_calcul->setEnabled(true);
  b("saisie_fluide")->setText(QStringLiteral("AIR"));
  EXPECT_FALSE(w->Cmd_calcul->isEnabled());
}

// Types a whole case in entry order with Enter, as a user does.
void remplir(Fenetres*, const QStringList& valeurs) {
  for (const QString& v : valeurs) {
    QTest::keyClicks(QApplication::focusWidget(), v);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
}

TEST_F(Fenetres, D1D2SizesPicksAnOrificeAndPrintsItsSheet) {
  ouvrir(Cas::D1_D2);
  remplir(this, {"eau", "y", "10", "10", "150", "1", "1000", "20000", "0.3", "0.0011", "2100",
                 "4.3", "1.3", "n", "0.975", "0.65"});
  EXPECT_EQ(focus(), b("saisie_coeffliquide"));
  EXPECT_TRUE(w->Image_calcul->isVisible());
  ASSERT_TRUE(w->Cmd_calcul->isEnabled());
  EXPECT_FALSE(w->cmd_print->isEnabled());
  QTest::mouseClick(w->Cmd_calcul, Qt::LeftButton);
  EXPECT_TRUE(bulles.isEmpty());
  EXPECT_TRUE(boites.isEmpty());
  EXPECT_EQ(l("Label_flowpatterntexte"), QStringLiteral("Écoulement avec flash"));
  EXPECT_EQ(l("Label_critiquetexte"), QStringLiteral("Débit critique"));
  EXPECT_EQ(l("Label_limitecpressiontexte"), QStringLiteral("C/pression dans les limites acceptables"));
  EXPECT_EQ(l("Label_orificetexte"), QStringLiteral("N"));
  EXPECT_EQ(l("Label_sectionrequisetexte1"), texte_court(3.85f));
  EXPECT_EQ(l("Label_sectionselectetexte1"), texte_court(4.34f));
  ASSERT_TRUE(w->cmd_print->isEnabled());
  b("saisie_item")->setText(QStringLiteral("1"));
  b("saisie_repere")->setText(QStringLiteral("PSV-101"));

  QTest::mouseClick(w->cmd_print, Qt::LeftButton);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->documents(), 1);
  const QStringList textes = page->textes();
  EXPECT_TRUE(textes.contains(QStringLiteral("API 520 annexe D   Section D.2.1          équation D.1 - D.2")));
  EXPECT_TRUE(textes.contains(chaine(0)));
  EXPECT_TRUE(textes.contains(QStringLiteral("PSV-101")));
  EXPECT_TRUE(textes.contains(QStringLiteral("EAU")));
  EXPECT_TRUE(textes.contains(QStringLiteral("bar eff.")));
  // The sheet prints the required area as the window shows it (3.85 in2).
  const impression::Trace* t = page->trouver(QStringLiteral(" cm²    |   "), true);
  ASSERT_TRUE(t) << textes.join(QLatin1Char('|')).toStdString();
  const QString requise = t->texte;
  EXPECT_NEAR(requise.section(QLatin1Char('|'), 1).simplified().section(QLatin1Char(' '), 0, 0)
                  .toDouble(),
              3.85, 0.005)
      << requise.toStdString();
  EXPECT_EQ(t->y, 10150);
  EXPECT_TRUE(t->police.gras);
  const impression::Trace* debit = page->trouver(QStringLiteral(" lb/h"), true);
  ASSERT_TRUE(debit);
  EXPECT_EQ(debit->y, 11200);
  EXPECT_TRUE(debit->texte.startsWith(l("Label_debit_maxikg") + QStringLiteral(" kg/h    |   ")));

  // The same sheet printed to a PDF file shows its values.
  QTemporaryDir dossier;
  const QString pdf = dossier.filePath(QStringLiteral("d1d2.pdf"));
  services().imprimante = [&pdf](const DemandeImpression& d, const TravailImpression& t) {
    return imprimer_pdf(pdf, d, t);
  };
  QTest::mouseClick(w->cmd_print, Qt::LeftButton);
  QProcess texte;
  texte.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(texte.waitForFinished(30000));
  const QString lu = QString::fromUtf8(texte.readAllStandardOutput());
  EXPECT_TRUE(lu.contains(QStringLiteral("PSV-101"))) << lu.toStdString();
  EXPECT_TRUE(lu.contains(QStringLiteral("Section requise")));
  EXPECT_TRUE(lu.contains(requise.simplified().section(QLatin1Char(' '), 0, 0)));

  // A changed input makes the results stale: no sheet until the next calculation.
  b("saisie_debitgaz")->setText(QStringLiteral("2000"));
  EXPECT_FALSE(w->cmd_print->isEnabled());
  QTest::mouseClick(w->Cmd_calcul, Qt::LeftButton);
  EXPECT_TRUE(w->cmd_print->isEnabled());
}

TEST_F(Fenetres, D3PublishedExampleReportsThatNoOrificeIsLargeEnough) {
  ouvrir(Cas::D3);
  remplir(this, {"eau", "4.137", "10", "120", "1.03175", "216560", "0.01945", "0.02265", "n", "0.85"});
  EXPECT_EQ(focus(), b("saisie_coeffgaz"));
  EXPECT_FALSE(w->Image_calcul->isVisible());  // D3 shows it with the blinking only
  ASSERT_TRUE(w->Cmd_calcul->isEnabled());
  QTest::mouseClick(w->Cmd_calcul, Qt::LeftButton);
  // Message 142 in a message box with the program's title, not in the balloon.
  EXPECT_TRUE(bulles.isEmpty());
  ASSERT_EQ(boites.size(), 1);
  EXPECT_EQ(boites[0].texte, chaine(42));
  EXPECT_EQ(boites[0].titre, QApplication::applicationDisplayName());
  EXPECT_EQ(l("Label_flowpatterntexte"), QStringLiteral("Écoulement avec flash"));
  EXPECT_EQ(l("Label_orificetexte"), QString());
  EXPECT_EQ(l("Label_debitmaxilbs"), QString());
  EXPECT_NEAR(valeur_boite(l("Label_sectionrequisetexte")), 244, 2.5);
  EXPECT_FALSE(w->Cmd_calcul->isEnabled());
  EXPECT_FALSE(w->cmd_print->isEnabled());
}

TEST_F(Fenetres, D4SizesAndPrintsAndAFailedPrintIsReported) {
  ouvrir(Cas::D4);
  remplir(this, {"air eau", "10", "10", "20", "0", "500", "10000", "0.1", "0.001", "1.4", "n",
                 "0.975", "0.65"});
  QTest::mouseClick(w->Cmd_calcul, Qt::LeftButton);
  ASSERT_TRUE(boites.isEmpty()) << boites.value(0).texte.toStdString();
  EXPECT_FALSE(l("Label_orificetexte").isEmpty());
  ASSERT_TRUE(w->cmd_print->isEnabled());
  QTest::mouseClick(w->cmd_print, Qt::LeftButton);
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->trouver(QStringLiteral("API 520 annexe D   Section D.2.1          équation D.4")));
  EXPECT_EQ(page->trouver(QStringLiteral("Débit maxi"))->y, 9800);
  // The printer fails at the end of the page: the user is told.
  echouer = true;
  QTest::mouseClick(w->cmd_print, Qt::LeftButton);
  EXPECT_EQ(bulles.size(), 1);
  // A calculation that fails (its tables are missing) offers no sheet and leaves no result
  // beside the inputs it failed on.
  TablesDiphasiquesMemoire aucune;
  definir_tables_diphasiques(&aucune);
  QTest::mouseClick(w->Cmd_calcul, Qt::LeftButton);
  definir_tables_diphasiques(&tables);
  EXPECT_EQ(bulles.size(), 1);
  ASSERT_EQ(boites.size(), 1);
  EXPECT_TRUE(boites[0].texte.contains(QStringLiteral("La table hc manque")))
      << boites[0].texte.toStdString();
  EXPECT_EQ(boites[0].titre, QApplication::applicationDisplayName());
  EXPECT_FALSE(w->cmd_print->isEnabled());
  EXPECT_TRUE(l("Label_orificetexte").isEmpty());
  EXPECT_TRUE(l("Label_sectionrequisetexte").isEmpty());
}

// The start form by keys: the first case focused and drawn as hovered, Tab and the arrows
// among the cases, Enter or Space opening the focused one; then the case sized by keys, its
// calculate button pressed by Enter.
TEST_F(Fenetres, StartFormOpensACaseByKeys) {
  test::Environnement env;
  auto* f = ouvrir_depart();
  ASSERT_EQ(focus(), f->Label_n[0]);
  EXPECT_TRUE(f->Label_n[0]->surligne());
  touche(Qt::Key_Tab);
  EXPECT_EQ(focus(), f->Label_n[1]);
  EXPECT_TRUE(f->Label_n[1]->surligne());
  EXPECT_FALSE(f->Label_n[0]->surligne());
  touche(Qt::Key_Down);
  EXPECT_EQ(focus(), f->Label_n[2]);
  touche(Qt::Key_Up);
  touche(Qt::Key_Up);
  touche(Qt::Key_Up);  // from the first case to the last
  EXPECT_EQ(focus(), f->Label_n[6]);
  touche(Qt::Key_Right);
  EXPECT_EQ(focus(), f->Label_n[0]);

  // Space opens D1-D2; back on the form, Down and Down, Enter opens D4.
  touche(Qt::Key_Space);
  attendre();
  ASSERT_TRUE(Feuille_cas::instance(Cas::D1_D2));
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  ASSERT_EQ(focus(), f->Label_n[0]);
  touche(Qt::Key_Down);
  touche(Qt::Key_Down);
  touche(Qt::Key_Return);
  attendre();
  w = Feuille_cas::instance(Cas::D4);
  ASSERT_TRUE(w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  ASSERT_EQ(focus(), b("saisie_fluide"));

  remplir(this, {"air eau", "10", "10", "20", "0", "500", "10000", "0.1", "0.001", "1.4", "n",
                 "0.975", "0.65"});
  ASSERT_TRUE(w->Cmd_calcul->isEnabled());
  w->Cmd_calcul->setFocus(Qt::TabFocusReason);
  touche(Qt::Key_Return);
  EXPECT_TRUE(boites.isEmpty()) << boites.value(0).texte.toStdString();
  EXPECT_FALSE(l("Label_orificetexte").isEmpty());
  EXPECT_TRUE(w->cmd_print->isEnabled());
  delete f;
}

// The start form's quit button, reached by Tab after the seven cases, shows its focus.
TEST_F(Fenetres, StartFormQuitButtonShowsItsFocus) {
  test::Environnement env;
  auto* f = ouvrir_depart();
  auto* quitter = f->findChild<QPushButton*>(QStringLiteral("Command1"));
  ASSERT_NE(quitter, nullptr);
  for (int i = 0; i < 10 && focus() != quitter; ++i) touche(Qt::Key_Tab);
  ASSERT_EQ(focus(), quitter);
  attendre();
  const QImage avec = quitter->grab().toImage();
  f->Label_n[0]->setFocus(Qt::OtherFocusReason);
  attendre();
  EXPECT_NE(quitter->grab().toImage(), avec);
  delete f;
}

// Escape on the start form closes it, as its close button does: it holds nothing typed.
TEST_F(Fenetres, EscapeClosesTheStartForm) {
  test::Environnement env;
  auto* f = ouvrir_depart();
  ASSERT_NE(focus(), nullptr);
  QPointer<Feuille_principale> garde = f;
  touche(Qt::Key_Escape);
  attendre();
  EXPECT_TRUE(!garde || !garde->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete garde.data();
}

// In English the case windows and the start form show the string table's English, "Process
// data" among it, and no French caption.
TEST_F(Fenetres, EnglishWindowsShowTheStringTablesEnglish) {
  definir_langue(QStringLiteral("A"));
  ouvrir(Cas::D3);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Paragraph D.2.1    Equation D.3"));
  EXPECT_EQ(l("Label_donnees_0"), QStringLiteral("Fluid"));
  EXPECT_EQ(l("Label_debitgaz"), QStringLiteral("Total mass flow at inlet"));
  EXPECT_EQ(l("Label_item"), QStringLiteral("Item"));
  EXPECT_EQ(l("Label_processdata"), QStringLiteral("Process data"));
  EXPECT_EQ(w->Cmd_calcul->text(), QStringLiteral("Calculate"));
  EXPECT_EQ(w->label(QStringLiteral("Label_donnees_1")), nullptr);
  delete w;
  attendre();
  for (Cas c : {Cas::D1_D2, Cas::D3, Cas::D4, Cas::D8, Cas::D9, Cas::D14, Cas::D15}) {
    w = Feuille_cas::ouvrir(c);
    attendre();
    // The caption names the clause in English, and the print job takes it as its title.
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Paragraph D")))
        << w->windowTitle().toStdString();
    EXPECT_FALSE(w->windowTitle().contains(QStringLiteral("Paragraphe")));
    // The button's caption shows whole.
    EXPECT_EQ(w->Cmd_calcul->text(), QStringLiteral("Calculate"));
    EXPECT_GE(w->Cmd_calcul->width(), w->Cmd_calcul->sizeHint().width());
    EXPECT_GE(w->Cmd_calcul->x(), 0);
    // The gauge pressures read as the other windows' unit lists write them.
    for (const char* unite : {"Label_unitetarage", "Label_unitecpression"}) {
      if (QLabel* u = w->label(QLatin1String(unite))) {
        EXPECT_EQ(u->text(), QStringLiteral("Bar (G)")) << unite;
      }
    }
    EXPECT_TRUE(test::textes_francais(w).isEmpty())
        << w->windowTitle().toStdString() << ": "
        << test::textes_francais(w).join(QStringLiteral(" | ")).toStdString();
    delete w;
    attendre();
  }
  w = nullptr;
  definir_langue(QStringLiteral("F"));
}

TEST_F(Fenetres, D9PublishedExampleTypedInItsOwnUnitsSizesAndPrints) {
  ouvrir(Cas::D9);
  remplir(this, {"propane", "17.927", "10", "40", "0.68975", "22.71", "511.3", "7.419", "262.7",
                 "n", "0.975", "0.65"});
  ASSERT_TRUE(w->Cmd_calcul->isEnabled());
  QTest::mouseClick(w->Cmd_calcul, Qt::LeftButton);
  ASSERT_TRUE(boites.isEmpty()) << boites.value(0).texte.toStdString();
  EXPECT_EQ(l("Label_hisubcooltexte"), QStringLiteral("Sous-refroidissement élevé"));
  EXPECT_EQ(l("Label_flowpatterntexte"), QStringLiteral("Débit critique"));
  EXPECT_EQ(l("Label_critiquetexte"), QStringLiteral("Non applicable"));
  EXPECT_EQ(l("Label_orificetexte"), QStringLiteral("F"));
  EXPECT_NEAR(valeur_boite(l("Label_sectionrequisetexte")), 1.345, 0.0135);
  QTest::mouseClick(w->cmd_print, Qt::LeftButton);
  ASSERT_TRUE(page);
  const impression::Trace* debit = page->trouver(QStringLiteral(" USGPM"), true);
  ASSERT_TRUE(debit);
  EXPECT_EQ(debit->y, 10150);
  EXPECT_TRUE(debit->texte.contains(QStringLiteral(" m³/h    |   ")));
  EXPECT_EQ(page->trouver(QStringLiteral("Zone de sous-refroidissement"))->y, 7700);
}

TEST_F(Fenetres, D8D14AndD15EachSizeAndPrint) {
  struct Cas_ { Cas cas; QStringList valeurs; double y_debit; };
  const Cas_ cas[] = {
      {Cas::D8, {"eau", "10", "10", "150", "1", "10", "800", "2.5", "10", "0.015", "0.00125", "300",
                 "y", "0.85", "0.65"}, 11200},
      {Cas::D14, {"eau air", "10", "10", "100", "1", "2000", "8000", "0.2", "0.25", "950",
                  "0.00105", "2000", "4.2", "2", "8", "1.3", "n", "0.975", "0.65"}, 11900},
      {Cas::D15, {"brut", "10", "10", "20", "1", "10000", "800", "0.05", "0.06", "n", "0.85"}, 9400}};
  for (const Cas_& c : cas) {
    page.reset();
    ouvrir(c.cas);
    if (c.cas == Cas::D15) {
      EXPECT_EQ(b("saisie_fluide")->text(), QStringLiteral("crude"));
      b("saisie_fluide")->clear();
    }
    remplir(this, c.valeurs);
    ASSERT_TRUE(w->Cmd_calcul->isEnabled()) << w->objectName().toStdString();
    QTest::mouseClick(w->Cmd_calcul, Qt::LeftButton);
    ASSERT_TRUE(boites.isEmpty()) << w->objectName().toStdString() << " "
                                  << boites.value(0).texte.toStdString();
    EXPECT_FALSE(l("Label_orificetexte").isEmpty());
    ASSERT_TRUE(w->cmd_print->isEnabled());
    QTest::mouseClick(w->cmd_print, Qt::LeftButton);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->trouver(w->label(QStringLiteral("Label_api"))->text())->y, 300);
    const impression::Trace* t = page->trouver(chaine(36));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->y, c.y_debit) << w->objectName().toStdString();
    delete w;
    attendre();
  }
}

TEST_F(Fenetres, TwoOpenCaseWindowsNeverMixTheirInputs) {
  ouvrir(Cas::D3);
  Feuille_cas* d3 = w;
  remplir(this, {"eau", "10", "10", "120", "1", "1000", "0.1", "0.12", "n", "0.85"});
  ouvrir(Cas::D15);
  b("saisie_fluide")->clear();
  remplir(this, {"brut", "2", "10", "20", "0", "5000", "800", "0.05", "0.06", "n", "0.85"});
  EXPECT_FLOAT_EQ(donnees_cas().tarage, 29.0f);
  w = d3;
  QTest::mouseClick(d3->Cmd_calcul, Qt::LeftButton);
  ASSERT_TRUE(boites.isEmpty()) << boites.value(0).texte.toStdString();
  EXPECT_FLOAT_EQ(donnees_cas().tarage, 145.0f);
  EXPECT_FLOAT_EQ(donnees_cas().debittotal, float(1000 / 0.4536));
}

TEST_F(Fenetres, BackspaceDeletesTheCharacterBeforeTheCaret) {
  ouvrir(Cas::D15);
  QLineEdit* t = b("saisie_tarage");
  t->setFocus();
  attendre();
  QTest::keyClicks(t, QStringLiteral("12345"));
  t->setCursorPosition(2);
  QTest::keyClick(t, Qt::Key_Backspace);
  EXPECT_EQ(t->text(), QStringLiteral("1345"));
  // A click in an earlier box leaves Calcul enabled in D15.
  w->Cmd_calcul->setEnabled(true);
  cliquer(b("saisie_surpression"));
  EXPECT_TRUE(w->Cmd_calcul->isEnabled());
}

// What each case window types for one duty, with the back pressure in the fifth box.
struct Saisie {
  Cas cas;
  QStringList valeurs;
};

QList<Saisie> duties(const QString& contre_pression) {
  const QString b = contre_pression;
  return {
      {Cas::D1_D2, {"eau", "y", "10", "10", "150", b, "1000", "20000", "0.3", "0.0011", "2100", "4.3",
                    "1.3", "n", "0.975", "0.65"}},
      {Cas::D3, {"eau", "10", "10", "120", b, "1000", "0.1", "0.12", "n", "0.85"}},
      {Cas::D4, {"air eau", "10", "10", "20", b, "500", "10000", "0.1", "0.001", "1.4", "n", "0.975",
                 "0.65"}},
      {Cas::D8, {"eau", "10", "10", "150", b, "10", "800", "2.5", "10", "0.015", "0.00125", "300", "y",
                 "0.85", "0.65"}},
      {Cas::D9, {"propane", "10", "10", "40", b, "22.71", "511.3", "7.419", "262.7", "n", "0.975",
                 "0.65"}},
      {Cas::D14, {"eau air", "10", "10", "100", b, "2000", "8000", "0.2", "0.25", "950", "0.00105",
                  "2000", "4.2", "2", "8", "1.3", "n", "0.975", "0.65"}},
      {Cas::D15, {"brut", "10", "10", "20", b, "10000", "800", "0.05", "0.06", "n", "0.85"}}};
}

// The duty of `cas` among duties(contre_pression).
Saisie duty(Cas cas, const QString& contre_pression = QStringLiteral("1")) {
  for (const Saisie& x : duties(contre_pression)) {
    if (x.cas == cas) return x;
  }
  return {};
}

// A duty typed into its case window and calculated.
void calculer(Fenetres* f, Feuille_cas*& w, const Saisie& s) {
  w = Feuille_cas::ouvrir(s.cas);
  attendre();
  if (s.cas == Cas::D15) w->boite(QStringLiteral("saisie_fluide"))->clear();
  ChaineSaisie::aller(w->boite(QStringLiteral("saisie_fluide")));
  remplir(f, s.valeurs);
  ASSERT_TRUE(w->Cmd_calcul->isEnabled()) << w->objectName().toStdString();
  QTest::mouseClick(w->Cmd_calcul, Qt::LeftButton);
}

TEST_F(Fenetres, EveryCaseSizesABackPressureOf80PercentOfTheSetPressure) {
  for (const Saisie& s : duties(QStringLiteral("8"))) {
    calculer(this, w, s);
    const std::string nom = w->objectName().toStdString();
    ASSERT_TRUE(boites.isEmpty()) << nom << " " << boites.value(0).texte.toStdString();
    EXPECT_EQ(l("Label_limitecpressiontexte"), chaine(49)) << nom;
    EXPECT_FLOAT_EQ(donnees_cas().rapportcpression, 0.8f) << nom;
    EXPECT_FALSE(l("Label_orificetexte").isEmpty()) << nom;
    EXPECT_GT(valeur_boite(l("Label_sectionrequisetexte1")), 0) << nom;
    EXPECT_TRUE(w->cmd_print->isEnabled()) << nom;
    delete w;
    attendre();
  }
}

// The worked examples of D8 (ratio 0.95), D14 (0.8) and D15 (0.9) give an area on the shipped
// tables; D8 gives 0.26327 in2 over the table's Kb.
TEST_F(Fenetres, WorkedExamplesAboveHalfTheSetPressureGiveAnArea) {
  const QList<Saisie> exemples = {duties(QStringLiteral("9.5"))[3], duties(QStringLiteral("8"))[5],
                                  duties(QStringLiteral("9"))[6]};
  for (const Saisie& s : exemples) {
    calculer(this, w, s);
    const std::string nom = w->objectName().toStdString();
    ASSERT_TRUE(boites.isEmpty()) << nom << " " << boites.value(0).texte.toStdString();
    EXPECT_EQ(l("Label_limitecpressiontexte"), QStringLiteral("Contre-pression élevée")) << nom;
    EXPECT_FALSE(l("Label_orificetexte").isEmpty()) << nom;
    const double aire = valeur_boite(l("Label_sectionrequisetexte1"));
    EXPECT_GT(aire, 0) << nom;
    if (s.cas == Cas::D8) {
      EXPECT_NEAR(aire, 0.26327 / donnees_cas().correction_cpression, 0.006);
    }
    delete w;
    attendre();
  }
}

// A negative discharge coefficient with a negative flow: refused before the calculation with a
// message naming the box, nothing shown, nothing to print.
TEST_F(Fenetres, ANonPositiveInputIsRefusedNamingItsBox) {
  QList<Saisie> d3 = duties(QStringLiteral("1"));
  Saisie s = d3[1];
  s.valeurs[5] = QStringLiteral("-1000");
  s.valeurs[9] = QStringLiteral("-0.85");
  calculer(this, w, s);
  ASSERT_EQ(boites.size(), 1);
  EXPECT_EQ(boites[0].titre, QApplication::applicationDisplayName());
  EXPECT_TRUE(boites[0].texte.contains(chaine(39))) << boites[0].texte.toStdString();
  EXPECT_EQ(focus(), b("saisie_debitgaz"));
  EXPECT_TRUE(l("Label_sectionrequisetexte").isEmpty());
  EXPECT_TRUE(l("Label_debitmaxilbs").isEmpty());
  EXPECT_FALSE(w->cmd_print->isEnabled());
  // The flow made good, the coefficient is named next.
  b("saisie_debitgaz")->setText(QStringLiteral("1000"));
  QTest::mouseClick(w->Cmd_calcul, Qt::LeftButton);
  ASSERT_EQ(boites.size(), 2);
  EXPECT_TRUE(boites[1].texte.contains(chaine(43))) << boites[1].texte.toStdString();
  EXPECT_TRUE(l("Label_sectionrequisetexte").isEmpty());
}

// Values the formulas would take without a word and size wrongly (6.5 typed for 0.65, an empty
// Cp, a liquid that is not subcooled, a partial pressure above the relieving pressure): the
// window names the box, puts the focus there and shows no area; made good, the duty sizes.
TEST_F(Fenetres, AValueThatWouldSizeWronglyIsRefusedWithTheFocusOnItsBox) {
  struct Cas_ {
    Cas cas;
    const char* boite;
    const char* texte;
    const char* bon;
    int legende;  // string code of the box's caption
  };
  for (const Cas_& c : {Cas_{Cas::D1_D2, "saisie_coeffgaz", "6.5", "0.975", 28},
                        Cas_{Cas::D1_D2, "saisie_chaleurspecificliquide", "", "4.3", 25},
                        Cas_{Cas::D9, "saisie_pressionsaturation", "12.02", "7.419", 52},
                        Cas_{Cas::D14, "saisie_noncondensablegas", "12.1", "2", 71},
                        // Read whole: never sized at the 38 bar g it starts with.
                        Cas_{Cas::D14, "saisie_tarage", "38-231", "10", 16},
                        Cas_{Cas::D14, "saisie_tarage", "--5", "10", 16},
                        Cas_{Cas::D1_D2, "saisie_coeffgaz", "0.9-5", "0.975", 28}}) {
    boites.clear();
    const Saisie s = duty(c.cas);
    calculer(this, w, s);
    ASSERT_TRUE(boites.isEmpty()) << boites.value(0).texte.toStdString();
    const QString aire = l("Label_sectionrequisetexte");
    b(c.boite)->setText(QLatin1String(c.texte));
    QTest::mouseClick(w->Cmd_calcul, Qt::LeftButton);
    const std::string nom = w->objectName().toStdString() + " " + c.boite;
    ASSERT_EQ(boites.size(), 1) << nom;
    EXPECT_TRUE(boites[0].texte.contains(chaine(c.legende).trimmed())) << boites[0].texte.toStdString();
    EXPECT_EQ(focus(), b(c.boite)) << nom;
    EXPECT_FALSE(w->cmd_print->isEnabled()) << nom;
    b(c.boite)->setText(QLatin1String(c.bon));
    QTest::mouseClick(w->Cmd_calcul, Qt::LeftButton);
    EXPECT_EQ(boites.size(), 1) << nom;
    EXPECT_EQ(l("Label_sectionrequisetexte"), aire) << nom;
    EXPECT_TRUE(w->cmd_print->isEnabled()) << nom;
    delete w;
    attendre();
  }
}

// D14 with the partial pressures a user types to three or four digits, whose sum passes the
// relieving pressure by a rounding (1.152 + 4.07 = 5.222 bar abs at P0 5.219): the window sizes
// it (1.6722 in2, orifice K, worked by hand in the calculation's tests); 0.6 % over is refused
// naming both boxes; the vapour alone at P0, without gas, sizes.
TEST_F(Fenetres, D14PartialPressuresRoundedToAFewDigitsSizeFromTheWindow) {
  const Saisie s{Cas::D14, {"eau air", "3.8231", "10", "144", "0", "500", "10000", "0.325", "0.456",
                            "923", "0.001084", "2133", "4.29", "1.152", "4.07", "1.33", "n",
                            "0.975", "0.65"}};
  calculer(this, w, s);
  ASSERT_TRUE(boites.isEmpty()) << boites.value(0).texte.toStdString();
  EXPECT_DOUBLE_EQ(valeur_boite(l("Label_sectionrequisetexte")), 10.79);
  EXPECT_DOUBLE_EQ(valeur_boite(l("Label_sectionrequisetexte1")), 1.67);
  EXPECT_EQ(l("Label_orificetexte"), QStringLiteral("K"));
  EXPECT_TRUE(w->cmd_print->isEnabled());

  b("saisie_noncondensablegas")->setText(QStringLiteral("1.181"));
  QTest::mouseClick(w->Cmd_calcul, Qt::LeftButton);
  ASSERT_EQ(boites.size(), 1);
  EXPECT_TRUE(boites[0].texte.contains(chaine(71).trimmed())) << boites[0].texte.toStdString();
  EXPECT_TRUE(boites[0].texte.contains(chaine(52).trimmed())) << boites[0].texte.toStdString();
  EXPECT_EQ(focus(), b("saisie_saturationpression"));
  EXPECT_TRUE(l("Label_sectionrequisetexte").isEmpty());
  EXPECT_FALSE(w->cmd_print->isEnabled());

  b("saisie_noncondensablegas")->setText(QStringLiteral("0"));
  b("saisie_saturationpression")->setText(QStringLiteral("5.22"));
  QTest::mouseClick(w->Cmd_calcul, Qt::LeftButton);
  EXPECT_EQ(boites.size(), 1) << boites.last().texte.toStdString();
  EXPECT_DOUBLE_EQ(valeur_boite(l("Label_sectionrequisetexte1")), 2.01);
  EXPECT_TRUE(w->cmd_print->isEnabled());
}

// After a duty has sized, an input that cannot be sized: the message names its box, the focus
// goes there with the refused text selected so that typing replaces it, and no earlier result
// stays beside it; made good by typing, the duty sizes as before. A table refused during the
// calculation (a Kb of 0) clears the results as well.
TEST_F(Fenetres, ARefusedInputTakesTheFocusWithItsTextSelectedAndClearsEarlierResults) {
  struct Cas_ {
    Cas cas;
    const char* boite;
    const char* texte;  // refused
    const char* bon;    // typed over it
    int legende;        // string code of the box's caption
  };
  auto effaces = [this](const std::string& nom) {
    for (const QString& label : resultats_effaces(w->description_cas()).keys()) {
      EXPECT_TRUE(w->label(label)->text().isEmpty()) << nom << " " << label.toStdString();
    }
    EXPECT_FALSE(w->cmd_print->isEnabled()) << nom;
  };
  for (const Cas_& c : {Cas_{Cas::D14, "saisie_saturationpression", "30", "8", 52},
                        Cas_{Cas::D3, "saisie_specificvolumeliquid", "0.1", "0.12", 41},
                        Cas_{Cas::D4, "saisie_rapportchaleurspecific", "1", "1.4", 26},
                        Cas_{Cas::D9, "saisie_densitetemps", "600", "262.7", 68}}) {
    boites.clear();
    const Saisie s = duty(c.cas);
    calculer(this, w, s);
    ASSERT_TRUE(boites.isEmpty()) << boites.value(0).texte.toStdString();
    const QString aire = l("Label_sectionrequisetexte");
    const QString orifice = l("Label_orificetexte");
    ASSERT_FALSE(aire.isEmpty());
    const std::string nom = w->objectName().toStdString() + " " + c.boite;
    b(c.boite)->setText(QLatin1String(c.texte));
    QTest::mouseClick(w->Cmd_calcul, Qt::LeftButton);
    ASSERT_EQ(boites.size(), 1) << nom;
    EXPECT_TRUE(boites[0].texte.contains(chaine(c.legende).trimmed())) << boites[0].texte.toStdString();
    EXPECT_EQ(focus(), b(c.boite)) << nom;
    EXPECT_EQ(b(c.boite)->selectedText(), QLatin1String(c.texte)) << nom;
    effaces(nom);
    QTest::keyClicks(focus(), QLatin1String(c.bon));
    EXPECT_EQ(b(c.boite)->text(), QLatin1String(c.bon)) << nom;
    QTest::mouseClick(w->Cmd_calcul, Qt::LeftButton);
    EXPECT_EQ(boites.size(), 1) << nom << " " << boites.last().texte.toStdString();
    EXPECT_EQ(l("Label_sectionrequisetexte"), aire) << nom;
    EXPECT_EQ(l("Label_orificetexte"), orifice) << nom;
    EXPECT_TRUE(w->cmd_print->isEnabled()) << nom;

    // The same duty on a back-pressure table with a Kb of 0.
    TablesDiphasiquesMemoire abimees;
    for (const auto& [table, champs] :
         {std::pair{QStringLiteral("hc"), QStringList{QStringLiteral("µ"), QStringLiteral("hc")}},
          std::pair{QStringLiteral("facteur_cpression"),
                    QStringList{QStringLiteral("pbps"), QStringLiteral("kb")}},
          std::pair{QStringLiteral("SectAPI"),
                    QStringList{QStringLiteral("symbol buse"), QStringLiteral("section sqinch"),
                                QStringLiteral("section")}},
          std::pair{QStringLiteral("d3colonne"),
                    QStringList{QStringLiteral("dataw"), QStringLiteral("datacolonne")}}}) {
      QString erreur;
      auto lignes = tables.lire(table, champs, &erreur);
      ASSERT_TRUE(lignes) << erreur.toStdString();
      if (table == QLatin1String("facteur_cpression")) lignes->last()[1] = QStringLiteral("0");
      abimees.definir(table, champs, *lignes);
    }
    definir_tables_diphasiques(&abimees);
    QTest::mouseClick(w->Cmd_calcul, Qt::LeftButton);
    definir_tables_diphasiques(&tables);
    ASSERT_EQ(boites.size(), 2) << nom;
    EXPECT_TRUE(boites[1].texte.contains(QLatin1String("facteur_cpression")))
        << boites[1].texte.toStdString();
    effaces(nom);
    delete w;
    attendre();
  }
}

// The focus put back on a refused value selects it: the value typed next replaces it, never
// lengthens it.
TEST_F(Fenetres, TypingReplacesARefusedValue) {
  const Saisie s = duty(Cas::D1_D2);
  calculer(this, w, s);
  ASSERT_TRUE(boites.isEmpty()) << boites.value(0).texte.toStdString();
  const QString aire = l("Label_sectionrequisetexte");
  b("saisie_coeffgaz")->setText(QStringLiteral("6.5"));
  QTest::mouseClick(w->Cmd_calcul, Qt::LeftButton);
  ASSERT_EQ(boites.size(), 1);
  ASSERT_EQ(focus(), b("saisie_coeffgaz"));
  EXPECT_EQ(b("saisie_coeffgaz")->selectedText(), QStringLiteral("6.5"));
  QTest::keyClicks(focus(), QStringLiteral("0.975"));
  EXPECT_EQ(b("saisie_coeffgaz")->text(), QStringLiteral("0.975"));
  QTest::mouseClick(w->Cmd_calcul, Qt::LeftButton);
  EXPECT_EQ(boites.size(), 1);
  EXPECT_EQ(l("Label_sectionrequisetexte"), aire);
}

// The sheet prints the calculation, not what a label happens to show.
TEST_F(Fenetres, TheSheetIsBuiltFromTheCalculation) {
  calculer(this, w, duties(QStringLiteral("1"))[1]);
  ASSERT_TRUE(boites.isEmpty());
  const QString orifice = l("Label_orificetexte");
  const QString debit = l("Label_debitmaxilbs");
  w->label(QStringLiteral("Label_orificetexte"))->setText(QStringLiteral("Z"));
  w->label(QStringLiteral("Label_debitmaxilbs"))->setText(QStringLiteral("-1"));
  QTest::mouseClick(w->cmd_print, Qt::LeftButton);
  ASSERT_TRUE(page);
  const impression::Trace* t = page->trouver(orifice);
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->police.gras);
  EXPECT_FALSE(page->trouver(QStringLiteral("Z")));
  EXPECT_TRUE(page->trouver(QStringLiteral("   ") + debit + QStringLiteral(" lb/h"), true));
}

// Numbers without a thousands separator and with the point the boxes take, in the window as on
// the sheet, whatever the computer's regional settings and in either language.
TEST_F(Fenetres, NumbersWithAPointWithoutGroupingUnderFrenchSettings) {
  const QLocale avant;
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  for (const char* lettre : {"A", "F"}) {
    definir_langue(QLatin1String(lettre));
    Saisie s = duties(QStringLiteral("1"))[1];
    s.valeurs[5] = QStringLiteral("20000");
    calculer(this, w, s);
    ASSERT_TRUE(boites.isEmpty()) << boites.value(0).texte.toStdString();
    for (const char* nom : {"Label_debit_maxikg", "Label_debitmaxilbs", "Label_sectionrequisetexte",
                            "Label_sectionrequisetexte1", "Label_sectionselectetexte"}) {
      const QString v = l(nom);
      EXPECT_FALSE(v.contains(QLatin1Char(',')) || v.contains(QLatin1Char(' ')) ||
                   v.contains(QChar(0x202F)) || v.contains(QChar(0xA0)))
          << lettre << " " << nom << " " << v.toStdString();
      EXPECT_TRUE(nombre_boite(v).etat == NombreBoite::Etat::nombre) << v.toStdString();
    }
    const QString debit = l("Label_debit_maxikg");
    QTest::mouseClick(w->cmd_print, Qt::LeftButton);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->trouver(debit + QStringLiteral(" kg/h    |   "), true)) << lettre;
    // The print job is named by the caption, in the program's language.
    EXPECT_EQ(titre_impression, QLatin1String(lettre) == QLatin1String("A")
                                    ? QStringLiteral("Paragraph D.2.1    Equation D.3")
                                    : QStringLiteral("Paragraphe D.2.1    Equation D.3"));
    page.reset();
    delete w;
    attendre();
  }
  definir_langue(QStringLiteral("F"));
  QLocale::setDefault(avant);
}

TEST_F(Fenetres, SubsystemSixWindowsOpenMaximised) {
  for (Cas c : {Cas::D1_D2, Cas::D3, Cas::D4, Cas::D8, Cas::D9, Cas::D14, Cas::D15}) {
    w = Feuille_cas::ouvrir(c);
    attendre();
    const bool agrandie = c == Cas::D8 || c == Cas::D9 || c == Cas::D14 || c == Cas::D15;
    EXPECT_EQ(bool(w->windowState() & Qt::WindowMaximized), agrandie) << w->objectName().toStdString();
    delete w;
    attendre();
  }
}

// Every caption of every case window shows whole, in French and in English, and so do the
// longest result texts.
TEST_F(Fenetres, CaptionsShowWholeInBothLanguages) {
  auto entier = [](const QLabel* l) {
    const QRect r = QFontMetrics(l->font()).boundingRect(
        QRect(0, 0, l->width(), 100000), (l->wordWrap() ? Qt::TextWordWrap : 0) | Qt::AlignLeft,
        l->text());
    return r.height() <= l->height() && r.width() <= l->width();
  };
  for (const char* langue : {"F", "A"}) {
    definir_langue(QLatin1String(langue));
    for (Cas c : {Cas::D1_D2, Cas::D3, Cas::D4, Cas::D8, Cas::D9, Cas::D14, Cas::D15}) {
      w = Feuille_cas::ouvrir(c);
      attendre();
      const DescriptionCas& desc = w->description_cas();
      for (const SaisieCas& s : desc.saisies) {
        const QLabel* l = w->label(s.label);
        ASSERT_TRUE(l);
        EXPECT_TRUE(entier(l)) << langue << " " << l->text().toStdString();
        EXPECT_LE(l->x() + l->width(), w->boite(s.boite)->x()) << l->text().toStdString();
      }
      for (LigneResultat r : desc.resultats) {
        const QLabel* l = w->label(label_resultat(r));
        EXPECT_TRUE(entier(l)) << langue << " " << l->text().toStdString();
      }
      delete w;
      attendre();
    }
  }
  // The longest back-pressure text in its value label.
  calculer(this, w, duties(QStringLiteral("1"))[1]);
  const QLabel* limite = w->label(QStringLiteral("Label_limitecpressiontexte"));
  EXPECT_EQ(limite->text(), QStringLiteral("Back pressure within acceptable limits"));
  EXPECT_TRUE(entier(limite));
  definir_langue(QStringLiteral("F"));
}

// The back-pressure text, the longest of the results, stays within its row: it reaches into
// none of the rows below it in any case, and in D8 and D9 it shows whole, in both languages.
TEST_F(Fenetres, TheBackPressureTextStaysInItsRow) {
  auto separes = [&] {
    const QList<LigneResultat>& rangs = w->description_cas().resultats;
    const QLabel* limite = w->label(QStringLiteral("Label_limitecpressiontexte"));
    const qsizetype n = rangs.indexOf(LigneResultat::limite);
    ASSERT_GE(n, 0);
    for (qsizetype i = n + 1; i < rangs.size(); ++i) {
      const QLabel* dessous = w->label(label_resultat(rangs[i]));
      EXPECT_LT(limite->geometry().bottom(), dessous->y())
          << w->objectName().toStdString() << ": " << dessous->objectName().toStdString();
    }
  };
  for (const char* langue : {"F", "A"}) {
    SCOPED_TRACE(langue);
    definir_langue(QLatin1String(langue));
    for (Cas c : {Cas::D1_D2, Cas::D3, Cas::D4, Cas::D14, Cas::D15}) {
      w = Feuille_cas::ouvrir(c);
      attendre();
      separes();
      delete w;
      attendre();
    }
    for (int n : {3, 4}) {  // D8, D9 within the back-pressure limits
      calculer(this, w, duties(QStringLiteral("1"))[n]);
      const QLabel* limite = w->label(QStringLiteral("Label_limitecpressiontexte"));
      EXPECT_EQ(limite->text(), chaine(46));
      const QRect r = limite->fontMetrics().boundingRect(
          QRect(0, 0, limite->width(), 100000), Qt::TextWordWrap | Qt::AlignLeft, limite->text());
      EXPECT_LE(r.height(), limite->height()) << w->objectName().toStdString();
      EXPECT_LE(r.width(), limite->width()) << w->objectName().toStdString();
      separes();
      delete w;
      attendre();
    }
  }
  definir_langue(QStringLiteral("F"));
}

// A damaged database cell (a number beyond single precision, a word in an orifice area, a comma
// decimal in a Kb): the window names the table, row and field, shows no orifice and offers no
// sheet, instead of sizing with what the leading part of the cell reads as.
TEST_F(Fenetres, ADamagedTableCellShowsNoOrificeAndNoSheet) {
  struct Abime {
    const char* table;
    int ligne;  // 0-based row of the damaged cell
    int champ;
    const char* texte;
    QStringList mots;
  };
  const QList<Abime> abimes = {
      {"SectAPI", 13, 2, "1e39", {"SectAPI", "ligne 14", "« section »", "1e39"}},
      {"SectAPI", 3, 1, "abc", {"SectAPI", "ligne 4", "« section sqinch »", "abc"}},
      {"facteur_cpression", 10, 1, "1,7260", {"facteur_cpression", "ligne 11", "« kb »", "1,7260"}},
      {"facteur_cpression", 10, 1, "", {"facteur_cpression", "ligne 11", "« kb »", "vide"}},
  };
  for (const Abime& a : abimes) {
    SCOPED_TRACE(std::string(a.table) + " [" + a.texte + "]");
    boites.clear();
    TablesDiphasiquesMemoire abimees;
    QString erreur;
    for (const auto& [table, champs] :
         {std::pair{QStringLiteral("hc"), QStringList{QStringLiteral("µ"), QStringLiteral("hc")}},
          std::pair{QStringLiteral("facteur_cpression"),
                    QStringList{QStringLiteral("pbps"), QStringLiteral("kb")}},
          std::pair{QStringLiteral("SectAPI"),
                    QStringList{QStringLiteral("symbol buse"), QStringLiteral("section sqinch"),
                                QStringLiteral("section")}}}) {
      auto lignes = tables.lire(table, champs, &erreur);
      ASSERT_TRUE(lignes) << erreur.toStdString();
      if (table == QLatin1String(a.table)) (*lignes)[a.ligne][a.champ] = QLatin1String(a.texte);
      abimees.definir(table, champs, *lignes);
    }
    definir_tables_diphasiques(&abimees);
    calculer(this, w, duties(QStringLiteral("1"))[1]);
    ASSERT_EQ(boites.size(), 1);
    for (const QString& mot : a.mots) {
      EXPECT_TRUE(boites[0].texte.contains(mot)) << boites[0].texte.toStdString();
    }
    EXPECT_TRUE(l("Label_orificetexte").isEmpty());
    EXPECT_TRUE(l("Label_sectionselectetexte").isEmpty());
    EXPECT_FALSE(w->cmd_print->isEnabled());
    delete w;
    attendre();
    definir_tables_diphasiques(&tables);
  }
}

// Each case's sheet, printed from its window in French and in English and measured with the
// fonts it prints with: every label, value and unit stands on its own row, none over another;
// the words are an engineer's in the sheet's language, with no doubled space; the unit column
// holds units only (a yes/no box prints its word); the required area prints the digits the
// window shows; the heading names the appendix and the equation as the standard does.
TEST_F(Fenetres, SheetsPrintEveryRowOnItsLineInTheEngineersWords) {
  reelles = true;
  const QStringList unites = {"bar eff.", "bar g", "%", "°C", "kg/h", "m³/h", "m³/kg", "kg/m³",
                              "kJ/kg", "kJ/(kg·°C)", "bar abs"};
  int rapports_critiques = 0;  // sheets of D8 and D9 in low subcooling
  for (const char* langue : {"F", "A"}) {
    const bool anglais = QLatin1String(langue) == QLatin1String("A");
    definir_langue(QLatin1String(langue));
    QList<Saisie> cas = duties(QStringLiteral("1"));
    // D8 and D9 also in low subcooling, where the flow-pattern texts are the longest.
    cas.append(duties(QStringLiteral("1"))[3]);
    cas.last().valeurs[8] = QStringLiteral("10.9");
    for (const Saisie& s : cas) {
      calculer(this, w, s);
      const DescriptionCas& desc = w->description_cas();
      SCOPED_TRACE(std::string(langue) + " " + desc.nom_fenetre.toStdString());
      ASSERT_TRUE(boites.isEmpty()) << boites.value(0).texte.toStdString();
      page.reset();
      QTest::mouseClick(w->cmd_print, Qt::LeftButton);
      ASSERT_TRUE(page);

      // Rows: the texts of one row share its y and follow each other left to right.
      QMap<double, QList<const impression::Trace*>> rangs;
      for (const impression::Trace& t : page->traces()) {
        if (t.genre == impression::Trace::Genre::texte && t.y >= 2000) rangs[t.y].append(&t);
      }
      QSet<double> attendus = {2000, 2350, 2700};
      for (int k = 0; k < desc.saisies.size(); ++k) attendus.insert(3500 + 350 * k);
      double sous_resultats = 3500 + 350.0 * desc.saisies.size();
      for (int i = 0; i < desc.resultats.size(); ++i) {
        attendus.insert(desc.y_resultat(i));
        sous_resultats = std::max(sous_resultats, desc.y_resultat(i) + 350.0);
      }
      // The rows that let an engineer redo the area, under the results.
      for (int k = 0; k < 4; ++k) attendus.insert(sous_resultats + 350 * k);
      for (auto it = rangs.cbegin(); it != rangs.cend(); ++it) {
        EXPECT_TRUE(attendus.contains(it.key()))
            << "a text pushed off its row: " << it.value().first()->texte.toStdString();
        for (qsizetype j = 1; j < it.value().size(); ++j) {
          EXPECT_LE(it.value()[j - 1]->x2, it.value()[j]->x) << it.value()[j - 1]->texte.toStdString()
                                                             << " over " << it.value()[j]->texte.toStdString();
        }
        if (it.value().size() == 3 && it.key() >= 3500) {
          EXPECT_TRUE(unites.contains(it.value()[2]->texte)) << it.value()[2]->texte.toStdString();
        }
      }

      const QStringList textes = page->textes();
      const QString titre = textes.value(0);
      EXPECT_TRUE(titre.startsWith(anglais ? QStringLiteral("API 520 appendix D   Section D.2.")
                                           : QStringLiteral("API 520 annexe D   Section D.2.")))
          << titre.toStdString();
      EXPECT_TRUE(titre.contains(QRegularExpression(anglais ? QStringLiteral("          equation D\\.\\d")
                                                            : QString::fromUtf8("          équation D\\.\\d"))))
          << titre.toStdString();
      for (const QString& t : textes.mid(1)) {
        QString sans = t;
        sans.remove(QLatin1String(kSeparateur));
        EXPECT_FALSE(sans.contains(QLatin1String("  "))) << t.toStdString();
        for (const char* mot : {"Y/N", "O/N", "(0.85)", "Kelvin", "appendice", ".Un", "F.M", ",avec",
                                "sub critique", "subcritique", "sub critical", "excl.non",
                                "Kg/", "m3", "cm2", "in2", "lbs/h", "Bar(", "thermodynamical",
                                "non soluble", "Non flashing", "2 phase ", "inlet?", "Coefficient décharge",
                                "décharge des 2"}) {
          EXPECT_FALSE(t.contains(QString::fromUtf8(mot))) << mot << " in " << t.toStdString();
        }
        if (!anglais) {
          for (const char* mot : {"noncondensable", "non condensable", "Refroidi", "Faible refroidissement"}) {
            EXPECT_FALSE(t.contains(QString::fromUtf8(mot))) << mot << " in " << t.toStdString();
          }
          EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("(^|[^-])refroidi"))))
              << t.toStdString();
          EXPECT_EQ(t.count(QLatin1Char('(')), t.count(QLatin1Char(')'))) << t.toStdString();
        }
      }
      // One spelling of vapour; a value in kg/m³ is a density, not a relative one.
      EXPECT_FALSE(textes.join('|').contains(
          QRegularExpression(QStringLiteral("\\bvapor\\b"), QRegularExpression::CaseInsensitiveOption)));
      EXPECT_FALSE(textes.contains(QString::fromUtf8("Densité du liquide à l'entrée")));
      // What the area was divided by, so that it can be redone from the page: Pb/Ps and Kb.
      const impression::Trace* kb = page->trouver(anglais ? QStringLiteral("Back pressure factor Kb")
                                                          : QStringLiteral("Facteur de contre-pression Kb"));
      ASSERT_TRUE(kb);
      ASSERT_EQ(rangs[kb->y].size(), 2);
      EXPECT_EQ(rangs[kb->y][1]->texte, texte_decimales(donnees_cas().correction_cpression, 3));
      EXPECT_TRUE(page->trouver(anglais ? QStringLiteral("Back pressure ratio Pb/Ps (gauge)")
                                        : QStringLiteral("Rapport de contre-pression Pb/Ps (relatif)")));
      // In low subcooling, the critical ratio and the rule that gave it.
      if ((desc.cas == Cas::D8 || desc.cas == Cas::D9) && l("Label_hisubcooltexte") == chaine(64)) {
        const impression::Trace* eta = page->trouver(anglais ? QStringLiteral("Critical ratio ηc")
                                                             : QStringLiteral("Rapport critique ηc"));
        ASSERT_TRUE(eta);
        ++rapports_critiques;
        ASSERT_EQ(rangs[eta->y].size(), 2);
        EXPECT_EQ(rangs[eta->y][1]->texte.contains(QStringLiteral("ηs < 0.909")),
                  donnees_cas().eta_s < 0.909f)
            << rangs[eta->y][1]->texte.toStdString();
      }
      // D14's description names Pv0/P0 or Pg0/P0 below 0.1: the sheet prints both and says when
      // neither is (0.666 and 0.166 here).
      if (desc.cas == Cas::D14) {
        EXPECT_TRUE(page->trouver(QStringLiteral("Pv0/P0 ; Pg0/P0")));
        EXPECT_TRUE(page->trouver(anglais ? QStringLiteral("Neither Pv0/P0 nor Pg0/P0 is below 0.1")
                                          : QStringLiteral("Ni Pv0/P0 ni Pg0/P0"),
                                  true));
      }
      // The rupture disc answers in words.
      const impression::Trace* disque = page->trouver(chaine(27));
      ASSERT_TRUE(disque);
      const QString oui = anglais ? QStringLiteral("Yes") : QStringLiteral("Oui");
      const QString non = anglais ? QStringLiteral("No") : QStringLiteral("Non");
      ASSERT_GE(rangs[disque->y].size(), 2);
      const QString reponse = rangs[disque->y][1]->texte;
      EXPECT_EQ(reponse, b("saisie_disquerupture")->text() == QLatin1String("N") ? non : oui);
      // The required area as the window shows it.
      const impression::Trace* requise = page->trouver(chaine(33));
      ASSERT_TRUE(requise);
      ASSERT_GE(rangs[requise->y].size(), 2);
      EXPECT_EQ(rangs[requise->y][1]->texte,
                l("Label_sectionrequisetexte") + QStringLiteral(" cm²") + QLatin1String(kSeparateur) +
                    l("Label_sectionrequisetexte1") + QStringLiteral(" in²"));
      // High and low subcooling each captioned as such.
      if (desc.cas == Cas::D8 || desc.cas == Cas::D9) {
        EXPECT_TRUE(textes.contains(anglais ? QStringLiteral("Flow pattern in the high subcooling region")
                                            : QString::fromUtf8("Écoulement en sous-refroidissement élevé")));
        EXPECT_TRUE(textes.contains(anglais ? QStringLiteral("Flow pattern in the low subcooling region")
                                            : QString::fromUtf8("Écoulement en sous-refroidissement faible")));
      }
      delete w;
      attendre();
    }
  }
  EXPECT_GT(rapports_critiques, 0);
  definir_langue(QStringLiteral("F"));
}

}  // namespace
}  // namespace orifex::diphasique
