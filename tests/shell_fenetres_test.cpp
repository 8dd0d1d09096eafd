// The windows of the shell a user sees: the main frame (toolbar, status bar, animation, panel
// explanations), the home page driven by the pointer, the message balloon and its tick box,
// the start notice and the desktop assistant.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QUrl>
#include <QEnterEvent>
#include <QLabel>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "common/services.h"
#include "common/lanceur.h"
#include "common/noms_fenetres.h"
#include "common/chemins.h"
#include "common/fichier_ini.h"
#include "shell/accueil.h"
#include "shell/informations.h"
#include "affaire/article.h"
#include "cadre/barre_etat.h"
#include "shell/choix_offre.h"
#include "shell/demarrage.h"
#include "affaire/etat.h"
#include "cadre/etat_accueil.h"
#include "cadre/fenetres.h"
#include "cadre/interface_cadre.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "common/placement_bulle.h"
#include "common/ui/feuille_bulle.h"
#include "shell/ui/feuille_info.h"
#include "shell/ui/feuille_menu.h"
#include "shell/ui/feuille_menu1.h"
#include "shell/ui/programme.h"
#include "shell/ui/feuille_trombonne.h"
#include "tests/support/demarrage_muet.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"
#include "shell/ui/installation.h"
#include "shell/ui/feuille_init.h"

using namespace orifex;
using orifex::test::Environnement;

namespace {

// Converts a UTF-8 literal to QString so that expected texts with accents compare equal to the
// widgets' text.
QString u(const char* s) { return QString::fromUtf8(s); }

// Sends an enter event straight to the widget at (2, 2) in local, window and screen coordinates.
// The hover handlers run without moving the real pointer and without the widget having to lie
// under it.
void survoler(QWidget* w) {
  QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QApplication::sendEvent(w, &e);
}

// Runs `action` once the next modal window is up (the balloon waits for its close).
void ensuite(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

// Each test starts from the program state reset by the test support, with its own ini file and a
// silent start interface. Windows the test loads are unloaded again in TearDown.
class Fenetres : public ::testing::Test {
 protected:
  PorteeServices portee_;  // this test's balloons and windows
  // The shell's windows are installed into the services before anything opens one. The ini written
  // here has the letter set (initiale=B) and Boiteinfo=1, so loading the home page asks for no
  // letter. Tests that need the letter window or the start notice rewrite the file.
  void SetUp() override {
    installer_fenetres_shell(services().fenetres);
    test::remettre_etat_initial();
    etat_programme.chemin_ini = env.ini();
    etat_programme.etat_son = QStringLiteral("Open");
    env.ecrire_ini("[Orifex]\r\npremier=1\r\n[Options]\r\ninitiale=B\r\nBoiteinfo=1\r\n"
                   "Boitedialogue=1\r\nBoitedialogueiso=1\r\n");
    // The silent start interface keeps the home page's first load from opening real start windows
    // that would wait for a click.
    definir_interface_demarrage(test::demarrage_muet());
    // Panels 1 to 8 are emptied so that no text written by an earlier test is still held when a
    // frame reads them.
    for (int n = 1; n <= 8; ++n) ecrire_panneau(n, QString(), true);
  }
  // The balloon displayer and start interface are cleared first because the recording lambda
  // captures this fixture's `bulles`, which dies with the test. The frame and its home page are
  // skipped in the loop; the tests own the frame, either on the stack or through delete.
  void TearDown() override {
    definir_afficheur_bulle({});
    definir_interface_demarrage({});
    for (const QString& n : RegistreFenetres::instance().chargees()) {
      if (n != QLatin1String("Feuille_menu") && n != QLatin1String("Feuille_menu1")) {
        RegistreFenetres::instance().decharger(n);
      }
    }
    // Lets deferred deletions from the unloading run before the next test builds its windows.
    QApplication::processEvents();
  }
  // Every balloon request is recorded in order instead of opening a window. Returning false
  // answers as an unticked box would, since afficher_bulle hands back the tick box's state, as
  // BalloonTickBox shows.
  void enregistrer_bulles() {
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.push_back(d);
      return false;
    });
  }
  // Supplies this test's ini path; ecrire_ini replaces the whole file each time.
  Environnement env;
  std::vector<DemandeBulle> bulles;
};

// The toolbar's buttons: tool tip and key.
struct BoutonEtTouche {
  int bouton;
  const char* bulle;
  const char* touche;
};
// The buttons are numbered with even numbers from 2 to 24. The first test checks that bouton(3)
// returns null, and button 13 is reached only by object name; its tip names no key.
const BoutonEtTouche kBoutons[] = {{2, "Ouvre une offre de prix", "Ctrl+O"},
                                   {4, "Impression d'une offre", "Ctrl+P"},
                                   {6, "Sauvegarde de la base de données Orifex.mdb", "Ctrl+Shift+S"},
                                   {8, "Ouvre le fichier client", "Ctrl+Shift+B"},
                                   {10, "Conversion des unités", "Ctrl+U"},
                                   {12, "Qu'est-ce que c'est", "F1"},
                                   {14, "Fermer la cotation", "Ctrl+N"},
                                   {16, "Lisez-moi", "Ctrl+F1"},
                                   {18, "Envoi d'une offre par E.mail", "Ctrl+E"},
                                   {20, "Les soupapes dans la législation française", "Ctrl+L"},
                                   {22, "A titre d'information", "Ctrl+I"},
                                   {24, "Quitter le logiciel", "Ctrl+Q"}};

}  // namespace

TEST_F(Fenetres, MainFrameToolbarAndStatusBar) {
  // Written before the frame exists, so the test can check that the frame's load empties panel 4
  // again.
  ecrire_panneau(4, QStringLiteral("ancien"));
  Feuille_menu cadre;
  EXPECT_EQ(cadre.windowTitle(), u("Calcul soupape de Sécurité"));
  // Each tool tip names the key that presses its button.
  for (const BoutonEtTouche& b : kBoutons) {
    // ASSERT rather than EXPECT, because the next line dereferences the button.
    ASSERT_NE(cadre.bouton(b.bouton), nullptr) << b.bouton;
    // The tip is the text followed by the key in brackets, e.g. "Ouvre une offre de prix
    // (Ctrl+O)".
    EXPECT_EQ(cadre.bouton(b.bouton)->toolTip(), u(b.bulle) + QStringLiteral(" (%1)").arg(QLatin1String(b.touche)));
  }
  EXPECT_EQ(cadre.findChild<QWidget*>(QStringLiteral("Toolbar1_13"))->toolTip(), u("Sommaire de l'aide"));
  EXPECT_EQ(cadre.bouton(3), nullptr);

  // Eight panels; 3 to 7 emptied and hidden when the frame loads.
  EXPECT_EQ(cadre.StatusBar1->height(), 34);
  for (int n = 3; n <= 7; ++n) {
    EXPECT_TRUE(panneau(n).texte.isEmpty()) << n;
    EXPECT_FALSE(panneau(n).visible) << n;
    EXPECT_TRUE(cadre.label_panneau(n)->isHidden()) << n;
  }
  // Writers show their panel.
  ecrire_panneau(6, u("Offre N°:12_B"));
  EXPECT_EQ(cadre.label_panneau(6)->text(), u("Offre N°:12_B"));
  EXPECT_FALSE(cadre.label_panneau(6)->isHidden());
  // Panel 3 takes the what's-this cursor, and clicking it opens an explanation (see
  // PanelClickExplainsTheChoice). Panel 8 holds the animation and keeps the arrow.
  EXPECT_EQ(cadre.label_panneau(3)->cursor().shape(), Qt::WhatsThisCursor);
  EXPECT_EQ(cadre.label_panneau(8)->cursor().shape(), Qt::ArrowCursor);

  // The animation: icons 100 to 107 every 150 ms, then 100 again.
  EXPECT_EQ(cadre.tmrAnimation_Timer->interval(), 150);
  EXPECT_TRUE(cadre.tmrAnimation_Timer->isActive());
  QList<int> vues;
  // tick_animation is called by hand so the test does not wait for the timer. Nine readings cover
  // the eight icons and the wrap back to 100.
  for (int i = 0; i < 9; ++i) {
    vues << cadre.label_panneau(8)->property("icone").toInt();
    cadre.tick_animation();
  }
  EXPECT_EQ(vues, (QList<int>{100, 101, 102, 103, 104, 105, 106, 107, 100}));
  EXPECT_FALSE(cadre.label_panneau(8)->pixmap().isNull());
}

TEST_F(Fenetres, FrameLoadedWhileModifyingKeepsThePanels) {
  // With the modification flag set, the frame's load leaves the panels as they are. Compare panel
  // 4 in the first test, which is emptied.
  etat_programme.indicateur_modif = 1;
  ecrire_panneau(6, u("Offre N°:3_B"));
  Feuille_menu cadre;
  EXPECT_EQ(panneau(6).texte, u("Offre N°:3_B"));
  EXPECT_EQ(cadre.label_panneau(6)->text(), u("Offre N°:3_B"));
  EXPECT_FALSE(cadre.label_panneau(6)->isHidden());
}

TEST_F(Fenetres, ToolbarStartsProgramsAndReportsMissingOnes) {
  enregistrer_bulles();
  Feuille_menu cadre;
  cadre.show();
  const struct {
    int bouton;
    const char* programme;
  } cas[] = {{6, "Orifexcopyfiles"}, {8, "orifexclient"}, {10, "Orifexconvert"}};
  // For each program the launch first succeeds: its path via RenvoiChemin is recorded and no
  // balloon appears. Then it fails, and exactly one balloon names the program. `reussir` is set
  // back to true at the top of each pass.
  for (const auto& c : cas) {
    test::lanceur().demarres.clear();
    test::lanceur().reussir = true;
    bulles.clear();
    QTest::mouseClick(cadre.bouton(c.bouton), Qt::LeftButton);
    EXPECT_EQ(test::lanceur().demarres, QStringList{RenvoiChemin(QLatin1String(c.programme))});
    EXPECT_TRUE(bulles.empty());
    test::lanceur().reussir = false;
    QTest::mouseClick(cadre.bouton(c.bouton), Qt::LeftButton);
    ASSERT_EQ(bulles.size(), 1u) << c.programme;
    EXPECT_TRUE(bulles[0].texte.contains(QLatin1String(c.programme)));
  }
  // A window not built yet says so instead of failing.
  bulles.clear();
  // Button 18 opens a window that nothing has declared. The frame answers with one balloon instead
  // of failing.
  QTest::mouseClick(cadre.bouton(18), Qt::LeftButton);
  EXPECT_EQ(bulles.size(), 1u);
}

// Each toolbar button is pressed by its key, from the home page as from a box being typed in
// inside the frame, once per key; a disabled button is not.
TEST_F(Fenetres, ToolbarKeysPressTheirButtons) {
  enregistrer_bulles();
  QStringList ouvertes;
  for (const QString& nom :
       {QString(fenetres::Feuille_treeview), QString(fenetres::Feuille_edition),
        QString(fenetres::Feuille_lisezmoi), QString(fenetres::Feuille_transfert),
        QString(fenetres::Feuille_reglementation), QString(fenetres::Feuille_Trombonne)}) {
    // Each opener only records the window's name. The test can then see which windows the keys
    // opened without building them.
    services().fenetres.declarer(nom, [&ouvertes, nom] { ouvertes << nom; });
  }
  Feuille_menu cadre;
  cadre.show();
  Feuille_menu1* accueil = cadre.afficher_accueil();
  // A line edit in an MDI sub-window stands for a box being typed in. The frame's keys must still
  // press their buttons while such a widget, which takes many keys itself, holds the focus.
  auto* boite = new QLineEdit;
  boite->setObjectName(QStringLiteral("boite"));
  cadre.zone()->addSubWindow(boite)->show();
  cadre.activateWindow();
  // Key clicks go to the focused widget, so the frame must be the active window first.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&cadre));
  QList<int> pressees;
  for (const BoutonEtTouche& b : kBoutons) {
    const int n = b.bouton;
    // Every click of each button is recorded. A key that fired its button twice would show up as
    // two entries.
    QObject::connect(cadre.bouton(n), &QToolButton::clicked, &cadre, [&pressees, n] { pressees << n; });
  }
  // The key text is parsed into a sequence. The ASSERT makes sure it is a single chord, whose key
  // and modifiers are then sent. processEvents lets queued work from the click run before the
  // result is read.
  const auto presser = [](QWidget* ou, const char* touche) {
    const QKeySequence k = QKeySequence::fromString(QLatin1String(touche));
    ASSERT_EQ(k.count(), 1) << touche;
    QTest::keyClick(ou, k[0].key(), k[0].keyboardModifiers());
    QCoreApplication::processEvents();
  };
  for (const BoutonEtTouche& b : kBoutons) {
    // Ctrl+Q hides the frame, so it is pressed only after all the other keys.
    if (b.bouton == 24) continue;  // the exit, last
    for (QWidget* ou : {static_cast<QWidget*>(accueil), static_cast<QWidget*>(boite)}) {
      SCOPED_TRACE(std::string(b.touche) + " in " + ou->objectName().toStdString());
      ou->setFocus();
      pressees.clear();
      // The key goes to whatever widget really holds the focus after setFocus, not to `ou` itself.
      presser(QApplication::focusWidget(), b.touche);
      EXPECT_EQ(pressees, QList<int>{b.bouton});
    }
  }
  // What the keys opened: the windows and the programs, each twice.
  const QStringList fenetres_ouvertes = {fenetres::Feuille_treeview,    fenetres::Feuille_treeview,
                                         fenetres::Feuille_edition,     fenetres::Feuille_edition,
                                         fenetres::Feuille_lisezmoi,    fenetres::Feuille_lisezmoi,
                                         fenetres::Feuille_transfert,   fenetres::Feuille_transfert,
                                         fenetres::Feuille_reglementation,
                                         fenetres::Feuille_reglementation,
                                         fenetres::Feuille_Trombonne,   fenetres::Feuille_Trombonne};
  // Each window appears twice because every key is pressed once from the home page and once from
  // the box. The list follows the order of kBoutons.
  EXPECT_EQ(ouvertes, fenetres_ouvertes);
  // Ctrl+Shift+B starts the client program, once per widget.
  EXPECT_EQ(test::lanceur().demarres.count(RenvoiChemin(QStringLiteral("orifexclient"))), 2);

  // The browser's button, disabled, is not pressed by its key.
  cadre.bouton(2)->setEnabled(false);
  boite->setFocus();
  pressees.clear();
  // Even with the focus in the box, the key of a disabled button produces no click.
  presser(boite, "Ctrl+O");
  EXPECT_TRUE(pressees.isEmpty());
  cadre.bouton(2)->setEnabled(true);

  // Ctrl+Q leaves the program as the exit button does.
  presser(boite, "Ctrl+Q");
  EXPECT_EQ(pressees, QList<int>{24});
  // The exit through its key hides the frame, just as the exit button does.
  EXPECT_FALSE(cadre.isVisible());
}

TEST_F(Fenetres, CloseQuotationButton) {
  Feuille_menu cadre;
  cadre.show();
  // A plain QObject registered under the window's name lets the test see that button 14 unloads
  // it.
  RegistreFenetres::instance().enregistrer(QStringLiteral("Feuille_mdigaz"), new QObject);
  // The state is set up in advance so that each thing button 14 resets can be checked: the browser
  // button is re-enabled, Feuille_mdigaz is unloaded, table_existe goes back to 0, panel 7 is
  // emptied and Frame_526 is cleared.
  cadre.bouton(2)->setEnabled(false);
  etat_programme.table_existe = 1;
  ecrire_panneau(7, u("Item N°:2"));
  etat_accueil().Frame_526 = true;
  QTest::mouseClick(cadre.bouton(14), Qt::LeftButton);
  EXPECT_TRUE(cadre.bouton(2)->isEnabled());
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_mdigaz")));
  EXPECT_EQ(etat_programme.table_existe, 0);
  EXPECT_TRUE(panneau(7).texte.isEmpty());
  EXPECT_FALSE(etat_accueil().Frame_526);
}

TEST_F(Fenetres, PanelClickExplainsTheChoice) {
  enregistrer_bulles();
  Feuille_menu cadre;
  cadre.show();
  // Panels 3 to 7 are written so they are shown before being clicked, because writing a panel
  // shows it.
  for (int n = 3; n <= 7; ++n) ecrire_panneau(n, QStringLiteral("x"));
  // Each row sets one field of the current article and names the balloon title and text it
  // expects. A null title means no balloon. Both choixcalcul values give the same title but
  // different texts.
  const struct {
    int panneau;
    const char* champ;
    const char* valeur;
    const char* titre;
    int texte;
  } cas[] = {
      {3, "api_520", "1", "Soupape avec Kd non certifié", 120},
      {3, "api_520", "2", "Soupape avec Kd certifié", 122},
      {3, "api_520", "3", "Soupape ASME VIII avec Kd certifié", 437},
      {4, "api_526", "84", "API 526 (1984)", 124},
      {4, "api_526", "95", "API 526 (1995)", 125},
      {4, "api_526", "2002", "API 526 (2002)", 141},
      {5, "choixcalcul", "debit", "Sélection d'une soupape", 127},
      {5, "choixcalcul", "Orifice impose", "Sélection d'une soupape", 128},
      {4, "api_526", "autre", nullptr, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.valeur);
    // Only the field named in the row is set; the others keep the values from earlier rows.
    ArticleCourant& a = article_courant;
    if (QLatin1String(c.champ) == QLatin1String("api_520")) a.api_520 = QLatin1String(c.valeur);
    if (QLatin1String(c.champ) == QLatin1String("api_526")) a.api_526 = QLatin1String(c.valeur);
    if (QLatin1String(c.champ) == QLatin1String("choixcalcul")) a.choixcalcul = QLatin1String(c.valeur);
    bulles.clear();
    test::sons().joues.clear();
    QTest::mouseClick(cadre.label_panneau(c.panneau), Qt::LeftButton);
    // Sound 14 plays on every click on panels 3 to 5, including the "autre" row that opens no
    // balloon.
    EXPECT_EQ(test::sons().joues, QList<int>{14});
    if (!c.titre) {
      EXPECT_TRUE(bulles.empty());
      continue;
    }
    ASSERT_EQ(bulles.size(), 1u);
    EXPECT_EQ(bulles[0].titre, u(c.titre));
    EXPECT_EQ(bulles[0].texte, chaine(c.texte));
    EXPECT_TRUE(bulles[0].modal);
  }
  // Panels 1, 2, 6, 7 and 8 explain nothing.
  bulles.clear();
  test::sons().joues.clear();
  // None of these panels plays a sound either.
  for (int n : {1, 2, 6, 7, 8}) QTest::mouseClick(cadre.label_panneau(n), Qt::LeftButton);
  EXPECT_TRUE(bulles.empty());
  EXPECT_TRUE(test::sons().joues.isEmpty());
}

TEST_F(Fenetres, TheFrameInstallsOneInterfaceAndTakesItAwayWhenItGoes) {
  // Two frames exist at once. The newer one holds the interface, and deleting the older one must
  // not clear it.
  auto* ancien = new Feuille_menu;
  auto* cadre = new Feuille_menu;
  // An older frame that goes leaves the newer one's interface whole.
  delete ancien;
  // A reference, so after `delete cadre` the same object can be checked for emptied hooks.
  const InterfaceCadre& i = interface_cadre();
  ASSERT_TRUE(i.fenetre && i.afficher && i.accueil && i.offrir_navigateur && i.afficher_panneau &&
              i.redessiner_accueil);
  EXPECT_EQ(i.fenetre(), cadre);
  ecrire_panneau(6, u("Offre N°:7_B"));
  EXPECT_EQ(cadre->label_panneau(6)->text(), u("Offre N°:7_B"));
  EXPECT_FALSE(cadre->label_panneau(6)->isHidden());
  // The home page it holds shows each change of the home page's state.
  Feuille_menu1* p = cadre->afficher_accueil();
  ASSERT_NE(p, nullptr);
  etat_accueil().Frame_parametre = true;
  // accueil_modifie pushes etat_accueil to the home page, showing Frame_parametre.
  // fermer_menus_accueil then hides it again.
  accueil_modifie();
  EXPECT_FALSE(p->Frame_parametre->isHidden());
  fermer_menus_accueil();
  EXPECT_TRUE(p->Frame_parametre->isHidden());

  delete cadre;
  EXPECT_FALSE(i.fenetre || i.afficher || i.accueil || i.offrir_navigateur ||
               i.afficher_panneau || i.redessiner_accueil);
  // Nothing is left to show them: the states are only kept.
  ecrire_panneau(6, u("Offre N°:8_B"));
  accueil_modifie();
  EXPECT_EQ(panneau(6).texte, u("Offre N°:8_B"));
}

TEST_F(Fenetres, HomePageDrivenByThePointer) {
  enregistrer_bulles();
  QStringList ouvertes;
  services().fenetres.declarer(QStringLiteral("Feuille_mdigaz"), [&] { ouvertes << QStringLiteral("Feuille_mdigaz"); });
  auto* cadre = new Feuille_menu;
  // A large size so that the home page's frames fit and can be visible.
  cadre->resize(1280, 900);
  cadre->show();
  Feuille_menu1* p = cadre->afficher_accueil();
  QApplication::processEvents();
  EXPECT_EQ(nom_fenetre_active(), QStringLiteral("Feuille_menu1"));
  EXPECT_EQ(p->Label_menu1->text(), QStringLiteral("Nouvelle offre"));
  EXPECT_EQ(p->Label6_menu1->text(), QStringLiteral("Quitter"));
  EXPECT_EQ(p->Label2_menu1->toolTip(), QStringLiteral("Cliquez pour ouvrir"));
  EXPECT_TRUE(p->Frame_menu1->isVisible());
  EXPECT_FALSE(p->Frame_newoffre->isVisible());

  // The pointer over "Utilitaires" opens its panel; over "Nouvelle offre" the wizard.
  survoler(p->Label3_menu1);
  EXPECT_TRUE(p->Frame_utilitaire->isVisible());
  // The hovered "Utilitaires" label takes a black background. Hovering "Nouvelle offre" later sets
  // it back to (0x80, 0x80, 0xff).
  EXPECT_EQ(p->Label3_menu1->property("fond").value<QColor>(), QColor(Qt::black));
  survoler(p->Label_utilitaire[3]);
  EXPECT_TRUE(p->Frame_feufluide->isVisible());
  survoler(p->Label_utilitaire[2]);
  EXPECT_FALSE(p->Frame_feufluide->isVisible());
  test::lanceur().demarres.clear();
  // A press, not a full click, is enough to start the program.
  QTest::mousePress(p->Label_gaz, Qt::LeftButton);
  EXPECT_EQ(test::lanceur().demarres, QStringList{RenvoiChemin(QStringLiteral("Orifexfeugaz"))});

  survoler(p->Label_menu1);
  EXPECT_FALSE(p->Frame_utilitaire->isVisible());
  EXPECT_TRUE(p->Frame_newoffre->isVisible());
  EXPECT_EQ(p->Label3_menu1->property("fond").value<QColor>(), QColor(0x80, 0x80, 0xff));

  // Each wizard step reveals the next frame and writes its choice into a panel. The API 520 choice
  // goes to panel 3, API 526 to panel 4 and the flow choice to panel 5.
  QTest::mouseClick(p->Label_520sans, Qt::LeftButton);
  EXPECT_TRUE(p->Frame_526->isVisible());
  EXPECT_EQ(p->Label_api->text(), u("API 520 sans certification"));
  EXPECT_EQ(p->Label_520sans->property("couleur").value<QColor>(), QColor(Qt::red));
  QTest::mouseClick(p->Label1_526, Qt::LeftButton);
  EXPECT_EQ(p->Label1_api526->text(), u("API 526 (1995)"));
  EXPECT_TRUE(p->Frame_debit->isVisible());
  QTest::mouseClick(p->Label_avec, Qt::LeftButton);
  EXPECT_EQ(p->Label_debit->text(), u("Avec débit"));
  EXPECT_TRUE(p->Frame_fluide->isVisible());
  EXPECT_EQ(cadre->label_panneau(3)->text(), u("API 520 sans certification"));
  EXPECT_EQ(cadre->label_panneau(4)->text(), u("API 526 (1995)"));
  EXPECT_EQ(cadre->label_panneau(5)->text(), u("Avec débit"));
  QTest::mouseClick(p->Option1[0], Qt::LeftButton);
  EXPECT_TRUE(p->Option1[0]->isChecked());
  // Ticking Option1[0] opens Feuille_mdigaz through the opener declared above.
  EXPECT_EQ(ouvertes, QStringList{QStringLiteral("Feuille_mdigaz")});

  // Moving on within "Nouvelle offre" does not start the sequence again; entering it again does.
  QMouseEvent mouvement(QEvent::MouseMove, QPointF(4, 4), QPointF(4, 4), Qt::NoButton,
                        Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(p->Label_menu1, &mouvement);
  EXPECT_TRUE(p->Frame_fluide->isVisible());
  survoler(p->Label_menu1);
  EXPECT_FALSE(p->Frame_526->isVisible());
  EXPECT_EQ(p->Label_api->text(), QStringLiteral(" "));
  EXPECT_TRUE(cadre->label_panneau(3)->isHidden());

  // The blinking mode pictures.
  p->clignoter();
  const bool avant = p->Image_avec->isHidden();
  p->clignoter();
  EXPECT_NE(p->Image_avec->isHidden(), avant);
  EXPECT_EQ(p->Image_sans_1->isHidden(), p->Image_avec->isHidden());

  // Every resize plays sound 11.
  etat_programme.etat_son = QStringLiteral("Open");
  test::sons().joues.clear();
  p->resize(p->width() - 10, p->height());
  EXPECT_EQ(test::sons().joues, QList<int>{11});
  delete cadre;
}

TEST_F(Fenetres, BalloonTickBox) {
  // Ticked, then the close button: the box counts as ticked.
  ensuite([] {
    Feuille_bulle* b = Feuille_bulle::instance();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->Check_boitedialogue->isVisible());
    EXPECT_FALSE(b->Check_boitedialogue->isChecked());
    EXPECT_EQ(b->Label_titre->text(), QStringLiteral("Titre"));
    EXPECT_EQ(b->Check_boitedialogue->text(), QStringLiteral("Ne plus afficher ce message"));
    b->Check_boitedialogue->setChecked(true);
    QTest::mouseClick(b->Cmd_suite, Qt::LeftButton);
  });
  // The fifth value shows the tick box; the second call, with false there, hides it. The third
  // value is the sound and the fourth makes the call wait. afficher returns the box's state, so
  // ticking then closing gives true.
  EXPECT_TRUE(Feuille_bulle::afficher({QStringLiteral("Titre"), QStringLiteral("Texte"), 14, true, true}));
  QApplication::processEvents();
  // The window is deleted once events run, so each balloon starts from a new instance.
  EXPECT_EQ(Feuille_bulle::instance(), nullptr);

  // The next balloon starts fresh: box hidden and not ticked; Esc closes it like the button.
  ensuite([] {
    Feuille_bulle* b = Feuille_bulle::instance();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->Check_boitedialogue->isVisible());
    EXPECT_FALSE(b->Check_boitedialogue->isChecked());
    QTest::keyClick(b, Qt::Key_Escape);
  });
  // Esc with the box unticked returns false.
  EXPECT_FALSE(Feuille_bulle::afficher({QStringLiteral("T"), QStringLiteral("X"), 13, true, false}));

  // Through afficher_bulle: the sound, and the box's state returned.
  definir_afficheur_bulle(&Feuille_bulle::afficher);
  test::sons().joues.clear();
  ensuite([] {
    Feuille_bulle* b = Feuille_bulle::instance();
    ASSERT_NE(b, nullptr);
    b->Check_boitedialogue->setChecked(true);
    QTest::keyClick(b, Qt::Key_Escape);
  });
  EXPECT_TRUE(afficher_bulle({QStringLiteral("T"), QStringLiteral("X"), 13, true, true}));
  EXPECT_EQ(test::sons().joues, QList<int>{13});
}

TEST_F(Fenetres, FirstRunAsksTheLetterBeforeTheStartNotice) {
  // No letter is set and Boiteinfo=0, so the first load must ask for the letter and also show the
  // notice.
  env.ecrire_ini("[Orifex]\r\npremier=1\r\n[Options]\r\nBoiteinfo=0\r\n");
  QStringList ordre;
  InterfaceDemarrage i = interface_demarrage();
  i.afficher_info = [&ordre](const QString&) {
    ordre << QStringLiteral("notice");
    return false;
  };
  definir_interface_demarrage(i);
  // While the letter window waits, the home page's load has not gone on to the notice.
  ensuite([&ordre] {
    auto* f = qobject_cast<Feuille_init*>(RegistreFenetres::instance().fenetre(fenetres::Feuille_init));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->isModal());
    ordre << QStringLiteral("lettre");
    // The letter is typed in lowercase and stored as "C", so the window uppercases it.
    QTest::keyClicks(f->txtFields_0, QStringLiteral("c"));
    f->cmdUpdate->click();
    f->cmdClose->click();
  });
  auto* cadre = new Feuille_menu;
  cadre->show();
  cadre->afficher_accueil();
  EXPECT_EQ(ordre, (QStringList{QStringLiteral("lettre"), QStringLiteral("notice")}));
  EXPECT_EQ(etat_programme.lettre_poste, QStringLiteral("C"));
  delete cadre;
}

TEST_F(Fenetres, WebAndMailLinksSayWhenNothingOpensThem) {
  enregistrer_bulles();
  test::lanceur().adresses.clear();
  test::lanceur().reussir = false;
  Feuille_menu cadre;
  // The handover fails, yet the address is still recorded and one balloon names it.
  cadre.connection_internet();
  test::lanceur().reussir = true;
  EXPECT_EQ(test::lanceur().adresses, QStringList{adresse_site_auteur()});
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_TRUE(bulles[0].texte.contains(adresse_site_auteur()));
  // Handed over: nothing to say.
  cadre.connection_internet();
  EXPECT_EQ(bulles.size(), 1u);
  // Only web and mail addresses leave the program.
  EXPECT_FALSE(ouvrir_adresse(QUrl(QStringLiteral("file:///etc/passwd"))));
  EXPECT_FALSE(ouvrir_adresse(QUrl(QStringLiteral("javascript:alert(1)"))));
  EXPECT_TRUE(ouvrir_adresse(QUrl(QStringLiteral("mailto:a@b.c"))));
  EXPECT_EQ(test::lanceur().adresses.size(), 3);

  // The home page's "Orifex sur le Web" and mail labels take the same road.
  cadre.show();
  Feuille_menu1* p = cadre.afficher_accueil();
  QApplication::processEvents();
  bulles.clear();
  test::lanceur().adresses.clear();
  test::lanceur().reussir = false;
  // Both labels fail to open, so each produces one balloon. The mail address is handed over with
  // the "mailto:" prefix.
  QTest::mouseClick(p->Label5_menu1, Qt::LeftButton);
  QTest::mouseClick(p->Label_email, Qt::LeftButton);
  test::lanceur().reussir = true;
  EXPECT_EQ(test::lanceur().adresses,
            (QStringList{adresse_site_auteur(), QStringLiteral("mailto:") + adresse_email_auteur()}));
  ASSERT_EQ(bulles.size(), 2u);
  EXPECT_TRUE(bulles[0].texte.contains(adresse_site_auteur()));
  EXPECT_TRUE(bulles[1].texte.contains(adresse_email_auteur()));
}

TEST_F(Fenetres, AHelpPageThatNoProgramShowsIsNamed) {
  enregistrer_bulles();
  // A real file is written under the program folder so that the page exists and only the handover
  // can fail.
  const QString page = RenvoiChemin(QStringLiteral("pdo_pr.htm"));
  QFile f(page);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<html><body>Pdo</body></html>");
  f.close();
  test::lanceur().adresses.clear();
  test::lanceur().reussir = false;
  // The page is handed over as a file URL; when the handover fails, a balloon names the file.
  ouvrir_page(page);
  test::lanceur().reussir = true;
  EXPECT_EQ(test::lanceur().adresses, QStringList{QUrl::fromLocalFile(page).toString()});
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_TRUE(bulles[0].texte.contains(QStringLiteral("pdo_pr.htm"))) << bulles[0].texte.toStdString();
  // Shown: nothing to say.
  ouvrir_page(page);
  EXPECT_EQ(bulles.size(), 1u);
  // A page missing from the program folder is named too, and nothing is started.
  ouvrir_page(RenvoiChemin(QStringLiteral("absente.htm")));
  ASSERT_EQ(bulles.size(), 2u);
  EXPECT_TRUE(bulles[1].texte.contains(QStringLiteral("absente.htm")));
  EXPECT_EQ(test::lanceur().adresses.size(), 2);
}

TEST_F(Fenetres, BalloonShownWithoutWaitingIsOneWindow) {
  // A request that does not wait returns false at once and leaves the window shown.
  EXPECT_FALSE(Feuille_bulle::afficher({QStringLiteral("Un"), QStringLiteral("1"), 0, false, false}));
  Feuille_bulle* b = Feuille_bulle::instance();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->isVisible());
  // A second request reuses the same window and replaces its title.
  Feuille_bulle::afficher({QStringLiteral("Deux"), QStringLiteral("2"), 0, false, false});
  EXPECT_EQ(Feuille_bulle::instance(), b);
  EXPECT_EQ(b->Label_titre->text(), QStringLiteral("Deux"));
  // Placed against the assistant's place: 1930, 1846 twips for the designed size.
  EXPECT_EQ(b->pos(), QPoint(129, 123));
  EXPECT_EQ(b->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
  // Unloading the forms closes the balloon; its instance is gone once events have run.
  decharge_feuilles(article_courant);
  QApplication::processEvents();
  EXPECT_EQ(Feuille_bulle::instance(), nullptr);
}

TEST_F(Fenetres, StartNoticeTickBox) {
  Feuille_info info(chaine(166));
  EXPECT_TRUE(info.Label_texte->text().startsWith(QStringLiteral("Ce logiciel gratuit")));
  ensuite([&info] {
    info.Check_info->setChecked(true);
    QTest::mouseClick(info.Cmd_suite, Qt::LeftButton);
  });
  // exec runs the notice modally. The queued action ticks the box and presses the button, and
  // coche() then reports the tick.
  info.exec();
  EXPECT_TRUE(info.coche());

  // At the start, the box ticked in the notice is what keeps it from showing again.
  env.ecrire_ini("[Orifex]\r\npremier=1\r\n[Options]\r\ninitiale=B\r\nBoiteinfo=0\r\n");
  InterfaceDemarrage i = interface_demarrage();
  // With the hook cleared, the program's own Feuille_info is shown, so the test finds it as the
  // active modal widget.
  i.afficher_info = {};  // the program's own notice window
  definir_interface_demarrage(i);
  installer_interface_demarrage();
  bool vue = false;
  ensuite([&vue] {
    auto* f = qobject_cast<Feuille_info*>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr);
    vue = true;
    f->Check_info->setChecked(true);
    QTest::mouseClick(f->Cmd_suite, Qt::LeftButton);
  });
  // Ticking the box during this first load writes Boiteinfo=1 into the ini, which is the value the
  // fixture uses when no notice should show.
  premiere_creation_accueil(article_courant, etat_programme);
  EXPECT_TRUE(vue);
  EXPECT_EQ(FichierIni(env.ini()).lire_entier(QStringLiteral("Options"), QStringLiteral("Boiteinfo")),
            1);
}

TEST_F(Fenetres, AssistantMenuAnswers) {
  enregistrer_bulles();
  int demandes = 0;
  // Counts the requests for the letter instead of opening the letter window.
  definir_demande_lettre([&] { ++demandes; });
  auto* cadre = new Feuille_menu;
  cadre->afficher_accueil();
  Feuille_Trombonne* a = Feuille_Trombonne::afficher();
  EXPECT_EQ(a->Timer1->interval(), 1800);
  // The slide ends by itself and opens the menu for the home page.
  for (int i = 0; i < 20 && a->Timer2->isActive(); ++i) a->tick_glissement();
  EXPECT_FALSE(a->Timer2->isActive());
  Feuille_message* m = Feuille_message::instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Label_texte->text(), QStringLiteral("Que souhaitez-vous savoir ?"));

  // "Imprimer un item" answers without waiting and without sound; the assistant stays.
  QTest::mouseClick(m->findChild<QPushButton*>(QStringLiteral("asAssisPopup6")), Qt::LeftButton);
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_EQ(bulles[0].titre, QStringLiteral("Imprimer un item"));
  EXPECT_FALSE(bulles[0].modal);
  EXPECT_EQ(bulles[0].son, 0);
  EXPECT_NE(Feuille_Trombonne::instance(), nullptr);

  // "Avant de commencer" removes the assistant and leaves the menu.
  QTest::mouseClick(m->findChild<QPushButton*>(QStringLiteral("asAssisPopup1")), Qt::LeftButton);
  EXPECT_EQ(bulles.back().titre, QStringLiteral("Initialisation du logiciel"));
  EXPECT_EQ(bulles.back().texte, chaine(749));
  // The assistant is deleted once events run, while the menu window remains.
  QApplication::processEvents();
  EXPECT_EQ(Feuille_Trombonne::instance(), nullptr);
  EXPECT_NE(Feuille_message::instance(), nullptr);

  // "Quitter" closes the menu and asks for the letter when none is set.
  etat_programme.chemin_ini = env.ini();
  // An empty letter in the ini makes "Quitter" ask for it exactly once.
  env.ecrire_ini("[Options]\r\ninitiale=\r\n");
  QTest::mouseClick(m->findChild<QPushButton*>(QStringLiteral("asAssisPopup5")), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(Feuille_message::instance(), nullptr);
  EXPECT_EQ(demandes, 1);
  delete cadre;
  QApplication::processEvents();
}

TEST(PlacementBulle, AgainstTheAssistant) {
  // With nothing else to place it against, the balloon goes to 1930, 1846, with tail 0.
  const Placement b = placement_bulle(5250, 3870);
  EXPECT_EQ(b.gauche, 1930);
  EXPECT_EQ(b.haut, 1846);
  EXPECT_EQ(b.queue, 0);

  // Worked numbers with a 5265 by 3870 balloon. In the first row, left = 4850 − 5265 + 700 = 285
  // and top = 4150 − 3870 + 700 = 980. In the second row the top cannot go above the assistant's
  // 1000, and it stays on the left. In the third row, with no room on the left, left = 1000 + 1125
  // − 700 = 1425 and the tail is 2.
  const struct {
    int a_gauche, a_haut, a_largeur, gauche, haut, queue;
  } cas[] = {
      {4850, 4150, 1125, 4850 - 5265 + 700, 4150 - 3870 + 700, 0},  // above, on the left
      {4850, 1000, 1125, 4850 - 5265 + 700, 1000, 0},              // at its top; left wins
      {1000, 1000, 1125, 1000 + 1125 - 700, 1000, 2},              // on its right
  };
  for (const auto& c : cas) {
    const Placement p = placement_contre_assistant(c.a_gauche, c.a_haut, c.a_largeur, 5265, 3870);
    EXPECT_EQ(p.gauche, c.gauche);
    EXPECT_EQ(p.haut, c.haut);
    EXPECT_EQ(p.queue, c.queue);
  }

  // At 96 dots per inch the assistant slides in 7 steps to 4850, 4150.
  PositionAssistant a = depart_assistant(15);
  int pas = 0;
  while (pas_glissement(a, 15, 15)) ++pas;
  EXPECT_EQ(pas, 7);
  EXPECT_EQ(a.gauche, 4850);
  EXPECT_EQ(a.haut, 4150);
  // With 12 twips per pixel (120 dpi) the start is already the resting place, so the first step
  // reports the end.
  a = depart_assistant(12);
  EXPECT_FALSE(pas_glissement(a, 12, 12));
}
