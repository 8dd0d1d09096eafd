// The keyboard alone: a gas valve taken from the home page to the row the quotation database
// keeps with nothing but keys pressed on the control that has the focus (Tab, the arrows,
// Enter, Space, typed text); the box each fluid entry window opens on; and the smaller roads
// of the keyboard (the home page's arrows and access key, the workstation letter, the start
// notice, the assistant's answers, the perfect-gas list, the data sheet's remarks, picture
// buttons and Ctrl+Tab).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>
#include <optional>

#include "cadre/barre_etat.h"
#include "cadre/etat_accueil.h"
#include "common/base.h"
#include "common/chemins.h"
#include "common/fichier_client.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "common/services.h"
#include "common/ui/feuille_bulle.h"
#include "common/noms_fenetres.h"
#include "documents/ui/feuille_formule.h"
#include "documents/ui/feuille_note.h"
#include "quotation/ui/feuille_transfert.h"
#include "quotation/ui/installation.h"
#include "shell/accueil.h"
#include "affaire/article.h"
#include "shell/choix_offre.h"
#include "shell/demarrage.h"
#include "affaire/etat.h"
#include "shell/ui/feuille_info.h"
#include "shell/ui/feuille_init.h"
#include "shell/ui/feuille_langue.h"
#include "shell/ui/feuille_menu.h"
#include "shell/ui/feuille_menu1.h"
#include "shell/ui/feuille_trombonne.h"
#include "shell/ui/installation.h"
#include "sizing/ui/feuille_entree.h"
#include "sizing/ui/feuille_mdigaz.h"
#include "sizing/ui/feuille_mdiliquide.h"
#include "sizing/ui/installation.h"
#include "sizing/vapeur_tables.h"
#include "tests/quotation_exemple.h"
#include "tests/support/demarrage_muet.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"
#include "tests/support/textes_francais.h"
#include "tests/support/focus_test.h"
#include "tests/support/clavier_test.h"

using namespace orifex;

namespace {

void attendre() {
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

QWidget* fenetre(const char* nom) {
  return qobject_cast<QWidget*>(RegistreFenetres::instance().fenetre(QLatin1String(nom)));
}

using test::focus;
using test::frapper;
using test::nom_focus;
using test::tab_jusqua;
using test::taper;

using test::anneau_dessine;

// The fixture: a fresh program state in a test installation, the main frame with its home page,
// the windows of the three libraries, balloons recorded.
class Clavier : public ::testing::Test {
 protected:
  void SetUp() override {
    portee_.emplace();
    installer_fenetres_shell(services().fenetres);
    installer_fenetres_sizing(services().fenetres);
    installer_fenetres_quotation(services().fenetres);
    test::remettre_etat_initial();
    vider_cache_tables_vapeur();
    ASSERT_TRUE(env.societe_essai());
    etat_programme.chemin_ini = env.ini();
    etat_programme.numero = 1;
    etat_programme.lettre_poste = QStringLiteral("A");
    env.ecrire_ini("[Orifex]\r\npremier=1\r\n[Options]\r\ninitiale=A\r\nBoiteinfo=1\r\n"
                   "Boitedialogue=1\r\nBoitedialogueiso=1\r\n");
    test::creer_base_offres();
    for (const char* f : {"datacs.val", "datacs_iso.val"}) {
      QFile::copy(QStringLiteral(ORIFEX_SOURCE_DIR "/resources/data/") + QLatin1String(f),
                  RenvoiChemin(QLatin1String(f)));
    }
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.append(d.texte);
      return false;
    });
    definir_question([](const QString&, const QString&) { return false; });
    definir_interface_demarrage(test::demarrage_muet());
  }
  void TearDown() override {
    delete cadre;
    for (const QString& nom : RegistreFenetres::instance().chargees())
      RegistreFenetres::instance().decharger(nom);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    attendre();
    definir_afficheur_bulle({});
    definir_question({});
    definir_interface_demarrage({});
    portee_.reset();
    definir_langue(QStringLiteral("F"));
  }

  // The main frame, active, with the home page in it.
  Feuille_menu1* ouvrir_cadre() {
    cadre = new Feuille_menu;
    cadre->resize(1280, 900);
    cadre->show();
    Feuille_menu1* p = cadre->afficher_accueil();
    cadre->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(cadre));
    attendre();
    return p;
  }

  // The frame closed and every window unloaded, for the next case of a test.
  void fermer_cadre() {
    delete cadre;
    cadre = nullptr;
    for (const QString& nom : RegistreFenetres::instance().chargees())
      RegistreFenetres::instance().decharger(nom);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    attendre();
  }

  // The wizard by keys from "Nouvelle offre": API 520 without certification, API 526 (2002),
  // a required flow, then the fluid of the button `fluide` (0 gas, 1 steam, 2 liquid).
  void assistant_par_le_clavier(Feuille_menu1* p, int fluide) {
    ASSERT_EQ(focus(), p->Label_menu1);
    frapper(Qt::Key_Return);
    ASSERT_EQ(focus(), p->Label_520avec);
    frapper(Qt::Key_Down);
    frapper(Qt::Key_Return);
    ASSERT_EQ(focus(), p->Label_526);
    frapper(Qt::Key_Down);
    frapper(Qt::Key_Down);
    ASSERT_EQ(focus(), p->Label2_526);
    frapper(Qt::Key_Return);
    ASSERT_EQ(focus(), p->Label_avec);
    frapper(Qt::Key_Return);
    ASSERT_EQ(focus(), p->Option1[0]);
    for (int i = 0; i < 4 && focus() != p->Option1[fluide]; ++i) frapper(Qt::Key_Right);
    ASSERT_EQ(focus(), p->Option1[fluide]);
    frapper(Qt::Key_Return);
  }

  // The gas window of a new item (API 520 without certification, 2002, a required flow),
  // opened as the wizard opens it, on the gas's name; the name left empty, Enter goes on to
  // Cp/cv, where the window is left.
  Feuille_mdigaz* ouvrir_gaz() {
    ouvrir_cadre();
    for (ChoixOffre choix : {ChoixOffre::Api520Sans, ChoixOffre::Edition2002,
                             ChoixOffre::AvecDebit, ChoixOffre::Gaz}) {
      choisir_offre(article_courant, etat_programme, choix);
    }
    attendre();
    auto* gaz = qobject_cast<Feuille_mdigaz*>(fenetre("Feuille_mdigaz"));
    EXPECT_NE(gaz, nullptr);
    if (!gaz) return gaz;
    EXPECT_EQ(focus(), gaz->saisie_nomgaz) << nom_focus().toStdString();
    frapper(Qt::Key_Return);
    EXPECT_EQ(focus(), gaz->saisie_cpcv) << nom_focus().toStdString();
    return gaz;
  }

  // The road of a name's row and the button of its list, from the first box below it:
  // Shift+Tab and Up go back to the name as Enter comes down from it, and a name typed there
  // stays a name (its space never opens the list); Tab goes on to the button, then down again.
  void route_du_nom(QLineEdit* premiere, QWidget* bouton, QLineEdit* nom, QListWidget* liste) {
    ASSERT_EQ(focus(), premiere);
    for (const bool fleche : {false, true}) {
      if (fleche) frapper(Qt::Key_Up);
      else frapper(Qt::Key_Backtab, Qt::ShiftModifier);
      ASSERT_EQ(focus(), nom) << fleche;
      frapper(Qt::Key_Tab);
      EXPECT_EQ(focus(), bouton) << fleche;
      frapper(Qt::Key_Tab);
      ASSERT_EQ(focus(), premiere) << fleche;
    }
    frapper(Qt::Key_Up);
    ASSERT_EQ(focus(), nom);
    taper(QStringLiteral("GAZ A"));
    EXPECT_EQ(nom->text(), QStringLiteral("GAZ A"));
    EXPECT_FALSE(liste->isVisible());
    frapper(Qt::Key_Return);
    ASSERT_EQ(focus(), premiere);
    nom->clear();
  }

  // Air through the gas window by keys, Enter down to its OK button.
  Feuille_mdigaz* jusqua_ok() {
    Feuille_mdigaz* gaz = ouvrir_gaz();
    if (!gaz) return nullptr;
    saisir_au_clavier({{gaz->saisie_cpcv, "1.4"},
                       {gaz->saisie_massemol, "28.97"},
                       {gaz->saisie_temp, "20"},
                       {gaz->saisie_tempmeca, "20"},
                       {gaz->saisie_debit, "10000"},
                       {gaz->saisie_tarage, "10"}});
    if (HasFatalFailure()) return gaz;
    entree_jusqua_ok(gaz->Cmd_ok);
    return gaz;
  }

  // The same, up to the selection window opened by its OK button.
  Feuille_mdigaz* jusqua_la_selection() {
    Feuille_mdigaz* gaz = jusqua_ok();
    if (!gaz || HasFatalFailure()) return gaz;
    EXPECT_EQ(focus(), gaz->Cmd_ok);
    EXPECT_GT(double(article_courant.section_calculee), 0.0);
    frapper(Qt::Key_Return);
    EXPECT_NE(fenetre("Feuille_calcul"), nullptr);
    attendre();
    return gaz;
  }

  // Each box in turn: it has the focus, its text is typed over what it holds, Enter.
  struct Saisie {
    QLineEdit* boite;
    const char* texte;
  };
  void saisir_au_clavier(std::initializer_list<Saisie> saisies) {
    for (const Saisie& s : saisies) {
      ASSERT_EQ(focus(), s.boite) << nom_focus().toStdString();
      taper(QLatin1String(s.texte));
      frapper(Qt::Key_Return);
    }
  }

  // Enter pressed down the rest of the form until its OK button `ok` shows.
  void entree_jusqua_ok(QWidget* ok) {
    for (int n = 0; n < 12 && !ok->isVisible(); ++n) frapper(Qt::Key_Return);
    ASSERT_TRUE(ok->isVisible()) << nom_focus().toStdString() << " "
                                 << bulles.join(QLatin1Char('|')).toStdString();
  }

  // From the entry window's OK button, by keys: Enter, then in the selection ANSI, class 150,
  // Continue; the accessories as proposed, each step confirmed, Continue. Ends on the data
  // sheet.
  void selection_et_accessoires_au_clavier(QWidget* ok,
                                          std::function<void(QWidget*)> sur_accessoires = {}) {
    ASSERT_EQ(focus(), ok);
    frapper(Qt::Key_Return);
    QWidget* calcul = fenetre("Feuille_calcul");
    ASSERT_NE(calcul, nullptr);
    attendre();
    ASSERT_TRUE(tab_jusqua("Option_ansi"));
    frapper(Qt::Key_Space);
    ASSERT_TRUE(tab_jusqua("Option_ansi150"));
    frapper(Qt::Key_Space);
    ASSERT_TRUE(tab_jusqua("Cmd_continuer"));
    frapper(Qt::Key_Space);

    QWidget* accessoires = fenetre("Feuille_accessoire");
    ASSERT_NE(accessoires, nullptr) << bulles.join(QLatin1Char('|')).toStdString();
    attendre();
    if (sur_accessoires) sur_accessoires(accessoires);
    for (const char* b_ok : {"cmd_7", "cmd_ok1", "cmd_ok6", "cmd_ok2", "cmd_ok3", "cmd_ok4",
                             "cmd_ok5", "Cmd_ok7"}) {
      auto* b = accessoires->findChild<QAbstractButton*>(QLatin1String(b_ok));
      if (!b || !b->isVisible() || !b->isEnabled()) continue;
      ASSERT_TRUE(tab_jusqua(b_ok));
      frapper(Qt::Key_Space);
    }
    ASSERT_TRUE(tab_jusqua("Cmd_continuer"));
    frapper(Qt::Key_Space);
    ASSERT_NE(fenetre("Feuille_data"), nullptr);
    attendre();
  }

  // From the data sheet, by keys: save, the item window's customer, request and item typed,
  // Save; then the one row the quotation table holds, read once the frame has closed.
  void enregistrer_au_clavier(QSqlRecord* ligne) {
    jusqua_la_fenetre_item();
    if (HasFatalFailure()) return;

    const QString table = article_courant.offre_courante;
    delete cadre;
    cadre = nullptr;
    attendre();
    db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
    const auto lignes = c.lignes(table);
    ASSERT_TRUE(lignes);
    ASSERT_EQ(lignes->size(), 1);
    *ligne = lignes->first();
  }

  // From the data sheet to the saved item, by keys, up to the window of the next item's choice.
  void jusqua_la_fenetre_item() {
    ASSERT_TRUE(tab_jusqua("Cmd_enregistrer"));
    frapper(Qt::Key_Space);
    QWidget* offre = fenetre("Feuille_offre");
    ASSERT_NE(offre, nullptr);
    attendre();
    const struct {
      const char* boite;
      const char* texte;
    } offre_saisies[] = {{"saisie_nomclient", "RAFFINERIE DU SUD"},
                         {"saisie_numerodemande", "da-118"},
                         {"saisie_nomaffaire", "unite 12"},
                         {"saisie_datedemande", "31121998"},
                         {"saisie_repere", "psv 101 a"},
                         {"saisie_quantite", "2"}};
    for (const auto& s : offre_saisies) {
      ASSERT_TRUE(tab_jusqua(s.boite));
      taper(QLatin1String(s.texte));
      if (QLatin1String(s.boite) == QLatin1String("saisie_datedemande")) frapper(Qt::Key_Return);
    }
    ASSERT_TRUE(tab_jusqua("Cmd_enregistrement"));
    frapper(Qt::Key_Space);
    ASSERT_NE(fenetre("Feuille_item"), nullptr) << bulles.join(QLatin1Char('|')).toStdString();
  }

  std::optional<PorteeServices> portee_;
  test::Environnement env{QStringLiteral(ORIFEX_REFERENCE_DB)};
  Feuille_menu* cadre = nullptr;
  QStringList bulles;
};

// ---------------------------------------------------------------------------------------------

TEST_F(Clavier, DeLAccueilALaLigneEnregistreeSansLaSouris) {
  Feuille_menu1* p = ouvrir_cadre();
  // The page opens with the focus on its first main label, "Nouvelle offre", drawn dashed;
  // nothing has started yet.
  ASSERT_EQ(focus(), p->Label_menu1);
  EXPECT_FALSE(p->Frame_newoffre->isVisible());

  // Enter opens the wizard and goes into its code panel; the arrows walk a panel, Enter
  // chooses and moves on to the panel the choice opened.
  frapper(Qt::Key_Return);
  ASSERT_TRUE(p->Frame_newoffre->isVisible());
  ASSERT_EQ(focus(), p->Label_520avec);
  frapper(Qt::Key_Down);
  ASSERT_EQ(focus(), p->Label_520sans);
  EXPECT_EQ(p->Label_520sans->property("fond").value<QColor>(), QColor(Qt::black));  // as hovered
  frapper(Qt::Key_Return);
  EXPECT_EQ(article_courant.api_520, QStringLiteral("1"));
  ASSERT_EQ(focus(), p->Label_526);
  frapper(Qt::Key_Down);
  frapper(Qt::Key_Down);
  ASSERT_EQ(focus(), p->Label2_526);
  frapper(Qt::Key_Space);  // Space as Enter
  EXPECT_EQ(article_courant.api_526, QStringLiteral("2002"));
  ASSERT_EQ(focus(), p->Label_avec);
  frapper(Qt::Key_Return);
  EXPECT_EQ(article_courant.choixcalcul, QStringLiteral("debit"));
  ASSERT_EQ(focus(), p->Option1[0]);
  frapper(Qt::Key_Return);  // gas

  auto* gaz = qobject_cast<Feuille_mdigaz*>(fenetre("Feuille_mdigaz"));
  ASSERT_NE(gaz, nullptr);
  attendre();
  // The gas window opens on the name, its first row: what is typed first lands there; Enter
  // goes on to Cp/cv.
  ASSERT_EQ(focus(), gaz->saisie_nomgaz);
  taper(QStringLiteral("AIR SEC"));
  EXPECT_EQ(gaz->saisie_nomgaz->text(), QStringLiteral("AIR SEC"));
  frapper(Qt::Key_Return);
  ASSERT_EQ(focus(), gaz->saisie_cpcv);

  // Air, 10 000 kg/h (the flow list's second unit, picked in its popup), 20 °C, 10 bar g + 10 %,
  // no back pressure, no bellows, Z 1, no rupture disc.
  const struct {
    QLineEdit* boite;
    const char* texte;
  } saisies[] = {{gaz->saisie_cpcv, "1.4"},   {gaz->saisie_massemol, "28.97"},
                 {gaz->saisie_temp, "20"},    {gaz->saisie_tempmeca, "20"},
                 {gaz->saisie_debit, "10000"}};
  for (const auto& s : saisies) {
    ASSERT_EQ(focus(), s.boite) << nom_focus().toStdString();
    frapper(Qt::Key_A, Qt::ControlModifier);
    taper(QLatin1String(s.texte));
    if (s.boite == gaz->saisie_debit) {
      frapper(Qt::Key_F4);  // the flow unit list, opened from its box
      frapper(Qt::Key_Down);
      frapper(Qt::Key_Return);
      ASSERT_EQ(gaz->Combo_unitedebit->currentIndex(), 1);
      ASSERT_EQ(focus(), gaz->saisie_debit);
    }
    frapper(Qt::Key_Return);
  }
  ASSERT_EQ(focus(), gaz->saisie_tarage);
  taper(QStringLiteral("10"));
  frapper(Qt::Key_Return);
  entree_jusqua_ok(gaz->Cmd_ok);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_NEAR(article_courant.section_calculee, 10.05, 1e-4);
  selection_et_accessoires_au_clavier(gaz->Cmd_ok);
  ASSERT_FALSE(HasFatalFailure());

  // The data sheet: remarks typed, Tab leaves them for the buttons; Ctrl+Tab does not put
  // another window in front of it; its picture buttons show the focus.
  QWidget* fiche = fenetre("Feuille_data");
  ASSERT_NE(fiche, nullptr);
  attendre();
  ASSERT_TRUE(tab_jusqua("Text_remarques"));
  taper(QStringLiteral("Essai"));
  frapper(Qt::Key_Tab);
  auto* remarques = fiche->findChild<QPlainTextEdit*>(QStringLiteral("Text_remarques"));
  EXPECT_EQ(remarques->toPlainText(), QStringLiteral("Essai"));
  EXPECT_NE(focus(), remarques);
  const auto active = [this] { return cadre->zone()->activeSubWindow(); };
  QMdiSubWindow* sous_fiche = active();
  ASSERT_TRUE(sous_fiche && sous_fiche->widget() == fiche);
  frapper(Qt::Key_Tab, Qt::ControlModifier);
  QTest::keyRelease(focus(), Qt::Key_Control);
  attendre();
  EXPECT_EQ(active(), sous_fiche);
  ASSERT_TRUE(focus() && fiche->isAncestorOf(focus()));
  frapper(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyRelease(focus(), Qt::Key_Control);
  attendre();
  EXPECT_EQ(active(), sous_fiche);
  ASSERT_EQ(fenetre("Feuille_data"), fiche);

  // The picture buttons (quit, back, save) are drawn otherwise with the focus than without.
  ASSERT_TRUE(tab_jusqua("Cmd_enregistrer"));
  QWidget* enregistrer = focus();
  const QImage avec_focus = enregistrer->grab().toImage();
  frapper(Qt::Key_Backtab);
  EXPECT_NE(focus(), enregistrer);
  EXPECT_NE(enregistrer->grab().toImage(), avec_focus);
  QSqlRecord l;
  enregistrer_au_clavier(&l);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(l.value("Fluide").toString(), QStringLiteral("Gaz"));
  EXPECT_EQ(l.value("API 520").toString(), QStringLiteral("1"));
  EXPECT_EQ(l.value("Symbolbuse").toString(), QStringLiteral("K"));
  EXPECT_NEAR(l.value("Section calculée").toDouble(), 10.05, 1e-4);
  // The capacity of orifice K (the same air through its area, as the road through the calls
  // stores it): more than the flow asked for.
  EXPECT_NEAR(l.value("debitmaxi").toDouble(), 11798.73, 0.005);
  EXPECT_EQ(l.value("remarques").toString(), QStringLiteral("Essai"));
}

// ---------------------------------------------------------------------------------------------

// Each fluid window opens on its first row, where what the user types first belongs: the gas
// and liquid windows on the fluid's name (letters typed for it are kept, never dropped by a
// numeric box), the steam window on the set pressure.
TEST_F(Clavier, ChaqueFenetreDeSaisieSOuvreSurSonPremierChamp) {
  const struct {
    ChoixOffre fluide;
    const char* fenetre;
    const char* champ;
    const char* texte;
  } cas[] = {{ChoixOffre::Gaz, "Feuille_mdigaz", "saisie_nomgaz", "AZOTE"},
             {ChoixOffre::Vapeur, "Feuille_mdivapeur", "saisie_tarage", "1"},
             {ChoixOffre::Liquide, "Feuille_mdiliquide", "saisie_nomliquide", "EAU DE MER"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.fenetre);
    ouvrir_cadre();
    for (ChoixOffre choix : {ChoixOffre::Api520Sans, ChoixOffre::Edition2002, ChoixOffre::AvecDebit,
                             c.fluide}) {
      choisir_offre(article_courant, etat_programme, choix);
    }
    attendre();
    QWidget* w = fenetre(c.fenetre);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(nom_focus(), QLatin1String(c.champ));
    // The first letters typed land there.
    taper(QLatin1String(c.texte));
    EXPECT_EQ(w->findChild<QLineEdit*>(QLatin1String(c.champ))->text(), QLatin1String(c.texte));
    fermer_cadre();
  }
}

// ---------------------------------------------------------------------------------------------

TEST_F(Clavier, AccueilParLesFlechesEtLaToucheDAcces) {
  Feuille_menu1* p = ouvrir_cadre();
  ASSERT_EQ(focus(), p->Label_menu1);
  // Down to "Utilitaires" opens its panel as the pointer does; Right goes into it, Down along
  // it, Enter on "Calcul au feu API 520" offers the two fluids, Enter on "Gaz" starts the fire
  // case program.
  frapper(Qt::Key_Down);
  frapper(Qt::Key_Down);
  ASSERT_EQ(focus(), p->Label3_menu1);
  EXPECT_TRUE(p->Frame_utilitaire->isVisible());
  frapper(Qt::Key_Right);
  ASSERT_EQ(focus(), p->Label_utilitaire[0]);
  for (int i = 0; i < 3; ++i) frapper(Qt::Key_Down);
  ASSERT_EQ(focus(), p->Label_utilitaire[3]);
  EXPECT_TRUE(p->Frame_feufluide->isVisible());
  frapper(Qt::Key_Return);
  ASSERT_EQ(focus(), p->Label_gaz);
  test::lanceur().demarres.clear();
  frapper(Qt::Key_Return);
  EXPECT_EQ(test::lanceur().demarres, QStringList{RenvoiChemin(QStringLiteral("Orifexfeugaz"))});
  // Left goes back out, panel by panel; Up wraps round the main column.
  frapper(Qt::Key_Left);
  EXPECT_EQ(focus(), p->Label_utilitaire[3]);
  frapper(Qt::Key_Left);
  EXPECT_EQ(focus(), p->Label3_menu1);
  for (int i = 0; i < 3; ++i) frapper(Qt::Key_Up);
  EXPECT_EQ(focus(), p->Label6_menu1);

  // Alt+N starts a new quotation from anywhere on the page and goes to the first code.
  frapper(Qt::Key_N, Qt::AltModifier);
  EXPECT_TRUE(p->Frame_newoffre->isVisible());
  EXPECT_EQ(focus(), p->Label_520avec);
  // Back up to "Nouvelle offre" with the wizard open keeps the choice made.
  frapper(Qt::Key_Down);
  frapper(Qt::Key_Return);
  ASSERT_EQ(article_courant.api_520, QStringLiteral("1"));
  frapper(Qt::Key_Left);  // editions → codes
  frapper(Qt::Key_Left);  // codes → "Nouvelle offre"
  EXPECT_EQ(focus(), p->Label_menu1);
  EXPECT_EQ(article_courant.api_520, QStringLiteral("1"));
  EXPECT_TRUE(p->Frame_526->isVisible());
  // Shift+Tab and Tab walk the same road.
  frapper(Qt::Key_Tab);
  EXPECT_EQ(focus(), p->Label_520avec);

  // The label with the focus is drawn otherwise than without it.
  const QImage avec = p->Label_520avec->grab().toImage();
  frapper(Qt::Key_Down);
  const QImage sans = p->Label_520avec->grab().toImage();
  EXPECT_NE(avec, sans);
}

// The toolbar by keys: F6 takes the keys from the home page to its first button, Tab walks to
// the print button, whose arrow opens the printing language, and F6 gives the keys back.
TEST_F(Clavier, LaBarreDOutilsAtteinteParF6EtRendue) {
  bool langue_ouverte = false;
  services().fenetres.declarer(fenetres::Feuille_impressionlangue,
                               [&langue_ouverte] { langue_ouverte = true; });
  Feuille_menu1* p = ouvrir_cadre();
  ASSERT_EQ(focus(), p->Label_menu1);
  auto* barre = cadre->findChild<QWidget*>(QStringLiteral("Toolbar1"));
  ASSERT_NE(barre, nullptr);
  frapper(Qt::Key_F6);
  ASSERT_TRUE(focus() && barre->isAncestorOf(focus())) << nom_focus().toStdString();
  ASSERT_TRUE(tab_jusqua("Toolbar1_4", 12));
  QWidget* imprimer = focus();
  EXPECT_TRUE(anneau_dessine(imprimer, p->Label_menu1));
  frapper(Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(langue_ouverte);
  imprimer->setFocus(Qt::TabFocusReason);
  attendre();
  frapper(Qt::Key_F6);
  EXPECT_EQ(focus(), p->Label_menu1);
}

TEST_F(Clavier, LettreDuPosteEnregistreeParEntree) {
  env.ecrire_ini("[Options]\r\ninitiale=\r\n");
  bool vue = false;
  QTimer::singleShot(0, [&vue] {
    auto* f = qobject_cast<Feuille_init*>(RegistreFenetres::instance().fenetre(fenetres::Feuille_init));
    ASSERT_NE(f, nullptr);
    vue = true;
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    EXPECT_EQ(focus(), f->txtFields_0);
    taper(QStringLiteral("q"));
    frapper(Qt::Key_Return);
    EXPECT_TRUE(f->Label_ok->isVisible());
    EXPECT_TRUE(f->isVisible());
    frapper(Qt::Key_Escape);  // closes once the letter is saved
  });
  affectation();
  EXPECT_TRUE(vue);
  EXPECT_EQ(etat_programme.lettre_poste, QStringLiteral("Q"));
  EXPECT_TRUE(env.lire_ini().contains("initiale=Q"));
}

TEST_F(Clavier, AvisDeDemarrageFermeParEntree) {
  Feuille_info info(chaine(166));
  QTimer::singleShot(0, [&info] {
    info.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&info));
    info.Check_info->setFocus();
    frapper(Qt::Key_Space);  // ticked from the keyboard
    frapper(Qt::Key_Return);
    // Not closed: the test's own guard closes it.
    if (info.isVisible()) info.done(-1);
  });
  EXPECT_NE(info.exec(), -1);
  // The ticked box is what the start reads to stop showing the notice.
  EXPECT_TRUE(info.Check_info->isChecked());
  EXPECT_TRUE(info.coche());
}

TEST_F(Clavier, LesReponsesDeLAssistantPrennentLeFocus) {
  definir_afficheur_bulle(&Feuille_bulle::afficher);
  ouvrir_cadre();
  Feuille_message* m = Feuille_message::afficher();
  m->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(m));
  auto* ligne = m->findChild<QPushButton*>(QStringLiteral("asAssisPopup6"));
  ligne->setFocus();
  frapper(Qt::Key_Space);
  Feuille_bulle* b = Feuille_bulle::instance();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowActive(b));
  EXPECT_EQ(focus(), b->Cmd_suite);
  frapper(Qt::Key_Return);  // read, closed
  attendre();
  EXPECT_EQ(Feuille_bulle::instance(), nullptr);
}

// An answer read and closed gives the keys back to the menu, on the line that opened it, and
// Escape then closes the menu.
TEST_F(Clavier, ApresUneReponseEchapFermeLeMenuDeLAssistant) {
  definir_afficheur_bulle(&Feuille_bulle::afficher);
  Feuille_menu1* p = ouvrir_cadre();
  Feuille_message* m = Feuille_message::afficher();
  ASSERT_TRUE(QTest::qWaitForWindowActive(m));
  ASSERT_EQ(nom_focus(), QStringLiteral("asAssisPopup1"));
  ASSERT_TRUE(tab_jusqua("asAssisPopup6", 8));
  QWidget* ligne = focus();
  frapper(Qt::Key_Space);
  Feuille_bulle* b = Feuille_bulle::instance();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(b));
  ASSERT_EQ(focus(), b->Cmd_suite);
  frapper(Qt::Key_Escape);  // read, closed
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  attendre();
  ASSERT_EQ(Feuille_bulle::instance(), nullptr);
  ASSERT_EQ(Feuille_message::instance(), m);
  EXPECT_TRUE(QTest::qWaitForWindowActive(m));
  EXPECT_EQ(focus(), ligne);
  frapper(Qt::Key_Escape);
  attendre();
  EXPECT_EQ(Feuille_message::instance(), nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowActive(cadre));
  EXPECT_EQ(focus(), p->Label_menu1);
}

// The perfect gases by keys only: "Gaz parfait" has a place on the road of the name's row
// (Tab from the name) and its access key; Enter picks, Escape
// closes the list without a pick.
TEST_F(Clavier, ListeDesGazParfaitsAtteinteEtChoisieAuClavier) {
  Feuille_mdigaz* gaz = ouvrir_gaz();
  ASSERT_NE(gaz, nullptr);
  route_du_nom(gaz->saisie_cpcv, gaz->Cmd_gaz, gaz->saisie_nomgaz, gaz->Listegaz);
  ASSERT_FALSE(HasFatalFailure());

  // Alt+G from the first box opens the list with the focus on it; Escape closes it unpicked.
  frapper(Qt::Key_G, Qt::AltModifier);
  QTRY_VERIFY(gaz->Listegaz->isVisible());
  ASSERT_GT(gaz->Listegaz->count(), 1);
  ASSERT_EQ(focus(), gaz->Listegaz);
  frapper(Qt::Key_Escape);
  EXPECT_FALSE(gaz->Listegaz->isVisible());
  EXPECT_EQ(focus(), gaz->Cmd_gaz);
  EXPECT_TRUE(gaz->saisie_nomgaz->text().isEmpty());
  ASSERT_NE(fenetre("Feuille_mdigaz"), nullptr);  // the window stays

  // Space on the button, Down, Enter: the gas is picked.
  frapper(Qt::Key_Space);
  ASSERT_TRUE(gaz->Listegaz->isVisible());
  ASSERT_EQ(focus(), gaz->Listegaz);
  frapper(Qt::Key_Down);
  const QString nom = gaz->Listegaz->currentItem()->text();
  frapper(Qt::Key_Return);
  EXPECT_FALSE(gaz->Listegaz->isVisible());
  EXPECT_EQ(gaz->saisie_nomgaz->text(), nom);
  EXPECT_EQ(article_courant.nomgaz, nom);
  EXPECT_FALSE(gaz->saisie_cpcv->text().isEmpty());
  EXPECT_EQ(focus(), gaz->saisie_temp);

  // Ctrl+A selects the text of Cp/cv, whose caret otherwise goes back to the end after each
  // key: what is typed next replaces it.
  QTest::mouseClick(gaz->saisie_cpcv, Qt::LeftButton);
  attendre();
  ASSERT_EQ(focus(), gaz->saisie_cpcv);
  frapper(Qt::Key_A, Qt::ControlModifier);
  QTest::keyRelease(focus(), Qt::Key_Control);
  EXPECT_EQ(gaz->saisie_cpcv->selectedText(), gaz->saisie_cpcv->text());
  taper(QStringLiteral("1.3"));
  EXPECT_EQ(gaz->saisie_cpcv->text(), QStringLiteral("1.3"));
}

// A liquid item by keys only, from the home page to its stored row, its fluid picked in the
// usual liquids: reached by Tab from the name, or by the access key of "Liquides usuels".
TEST_F(Clavier, LiquideUsuelChoisiAuClavierJusquALaLigneEnregistree) {
  Feuille_menu1* p = ouvrir_cadre();
  assistant_par_le_clavier(p, 2);
  ASSERT_FALSE(HasFatalFailure());
  auto* liq = qobject_cast<Feuille_mdiliquide*>(fenetre("Feuille_mdiliquide"));
  ASSERT_NE(liq, nullptr);
  attendre();
  // Opened on the name, Enter goes on to the specific gravity.
  ASSERT_EQ(focus(), liq->saisie_nomliquide);
  frapper(Qt::Key_Return);
  route_du_nom(liq->saisie_densite, liq->Cmd_liquide, liq->saisie_nomliquide, liq->List_liquide);
  ASSERT_FALSE(HasFatalFailure());

  // Alt with the first letter of "Liquides usuels" opens the list on its first item. Tab or
  // Shift+Tab leaves it as Escape does: the list never stays open over the boxes, and the
  // keys are back on its button.
  const QString legende = liq->Label_liqusuel->text();
  ASSERT_TRUE(legende.startsWith(QLatin1Char('&'))) << legende.toStdString();
  for (const Qt::Key sortie : {Qt::Key_Tab, Qt::Key_Backtab}) {
    frapper(static_cast<Qt::Key>(legende.at(1).toUpper().unicode()), Qt::AltModifier);
    QTRY_VERIFY(liq->List_liquide->isVisible());
    ASSERT_EQ(focus(), liq->List_liquide);
    frapper(sortie, sortie == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_FALSE(liq->List_liquide->isVisible()) << sortie;
    EXPECT_EQ(focus(), liq->Cmd_liquide) << sortie;
    EXPECT_TRUE(liq->saisie_nomliquide->text().isEmpty());
  }
  frapper(static_cast<Qt::Key>(legende.at(1).toUpper().unicode()), Qt::AltModifier);
  QTRY_VERIFY(liq->List_liquide->isVisible());
  ASSERT_EQ(focus(), liq->List_liquide);
  const auto eau = liq->List_liquide->findItems(QStringLiteral("EAU"), Qt::MatchExactly);
  ASSERT_EQ(eau.size(), 1);
  while (liq->List_liquide->currentItem() != eau.first()) {
    const QListWidgetItem* avant = liq->List_liquide->currentItem();
    frapper(liq->List_liquide->row(avant) < liq->List_liquide->row(eau.first()) ? Qt::Key_Down
                                                                               : Qt::Key_Up);
    ASSERT_NE(liq->List_liquide->currentItem(), avant);
  }
  frapper(Qt::Key_Return);
  EXPECT_FALSE(liq->List_liquide->isVisible());
  EXPECT_EQ(liq->saisie_nomliquide->text(), QStringLiteral("EAU"));
  EXPECT_EQ(liq->saisie_densite->text(), QStringLiteral("1.000"));

  // 10 000 l/h of water at 20 °C, 10 bar g + 10 %, no back pressure, no bellows, no viscosity,
  // no rupture disc.
  saisir_au_clavier({{liq->saisie_temp, "20"},
                     {liq->saisie_tempmeca, "20"},
                     {liq->saisie_debit, "10000"},
                     {liq->saisie_tarage, "10"}});
  ASSERT_FALSE(HasFatalFailure());
  entree_jusqua_ok(liq->Cmd_ok);
  ASSERT_FALSE(HasFatalFailure());
  const double aire = double(article_courant.section_calculee);
  EXPECT_GT(aire, 0.0);
  selection_et_accessoires_au_clavier(liq->Cmd_ok);
  ASSERT_FALSE(HasFatalFailure());
  QSqlRecord l;
  enregistrer_au_clavier(&l);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(l.value("Fluide").toString(), QStringLiteral("Liquide"));
  EXPECT_EQ(l.value("Nomgaz").toString(), QStringLiteral("EAU"));
  EXPECT_NEAR(l.value("Section calculée").toDouble(), aire, 1e-4);
}

// A value the window proposes, or puts the focus back on, is selected: what is typed replaces
// it. The design temperature is proposed from the relieving temperature.
TEST_F(Clavier, LaFrappeRemplaceLaValeurProposee) {
  Feuille_mdigaz* gaz = ouvrir_gaz();
  ASSERT_NE(gaz, nullptr);
  saisir_au_clavier({{gaz->saisie_cpcv, "1.4"}, {gaz->saisie_massemol, "28.97"},
                     {gaz->saisie_temp, "95"}});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(focus(), gaz->saisie_tempmeca);
  EXPECT_EQ(gaz->saisie_tempmeca->text(), QStringLiteral("95"));
  EXPECT_EQ(gaz->saisie_tempmeca->selectedText(), QStringLiteral("95"));
  bulles.clear();
  saisir_au_clavier({{gaz->saisie_tempmeca, "150"}});
  EXPECT_EQ(gaz->saisie_tempmeca->text(), QStringLiteral("150"));
  EXPECT_FLOAT_EQ(article_courant.valtempmeca, 150.0f);
  EXPECT_TRUE(bulles.isEmpty()) << bulles.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(focus(), gaz->saisie_debit);

  // Up brings the focus back to a box that holds a value: selected too. An arrow first keeps
  // the value and edits it.
  frapper(Qt::Key_Up);
  ASSERT_EQ(focus(), gaz->saisie_tempmeca);
  EXPECT_EQ(gaz->saisie_tempmeca->selectedText(), QStringLiteral("150"));
  frapper(Qt::Key_End);
  frapper(Qt::Key_Backspace);
  EXPECT_EQ(gaz->saisie_tempmeca->text(), QStringLiteral("15"));

  // A click places the caret instead: it selects nothing.
  QTest::mouseClick(gaz->saisie_temp, Qt::LeftButton);
  attendre();
  ASSERT_EQ(focus(), gaz->saisie_temp);
  EXPECT_FALSE(gaz->saisie_temp->hasSelectedText());
}

// Going back over a filled gas form after the selection (Escape from it, then Enter and Tab
// through the relieving temperature) keeps the design temperature the user typed: the item is
// stored with it.
TEST_F(Clavier, TemperatureDeConceptionTapeeGardeeAuRetour) {
  Feuille_mdigaz* gaz = ouvrir_gaz();
  ASSERT_NE(gaz, nullptr);
  saisir_au_clavier({{gaz->saisie_cpcv, "1.4"}, {gaz->saisie_massemol, "28.97"},
                     {gaz->saisie_temp, "50"}});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(gaz->saisie_tempmeca->text(), QStringLiteral("50"));  // proposed
  saisir_au_clavier({{gaz->saisie_tempmeca, "80"},
                     {gaz->saisie_debit, "10000"},
                     {gaz->saisie_tarage, "10"}});
  ASSERT_FALSE(HasFatalFailure());
  entree_jusqua_ok(gaz->Cmd_ok);
  ASSERT_EQ(focus(), gaz->Cmd_ok);
  frapper(Qt::Key_Return);
  ASSERT_NE(fenetre("Feuille_calcul"), nullptr);
  attendre();
  frapper(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  attendre();
  ASSERT_EQ(fenetre("Feuille_calcul"), nullptr);

  // Into the relieving temperature, Enter: the 80 stays. Up, then Tab: it stays again.
  QTest::mouseClick(gaz->saisie_temp, Qt::LeftButton);
  attendre();
  ASSERT_EQ(focus(), gaz->saisie_temp);
  frapper(Qt::Key_Return);
  ASSERT_EQ(focus(), gaz->saisie_tempmeca);
  EXPECT_EQ(gaz->saisie_tempmeca->text(), QStringLiteral("80"));
  frapper(Qt::Key_Up);
  ASSERT_EQ(focus(), gaz->saisie_temp);
  frapper(Qt::Key_Tab);
  ASSERT_EQ(focus(), gaz->saisie_tempmeca);
  EXPECT_EQ(gaz->saisie_tempmeca->text(), QStringLiteral("80"));
  EXPECT_EQ(article_courant.tempmeca, QStringLiteral("80"));

  // Down the form again to the stored row.
  entree_jusqua_ok(gaz->Cmd_ok);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FLOAT_EQ(article_courant.valtempmeca, 80.0f);
  selection_et_accessoires_au_clavier(gaz->Cmd_ok);
  ASSERT_FALSE(HasFatalFailure());
  QSqlRecord l;
  enregistrer_au_clavier(&l);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(l.value("Temp").toString(), QStringLiteral("50"));
  EXPECT_EQ(l.value("Tempmeca").toString(), QStringLiteral("80"));
  EXPECT_DOUBLE_EQ(l.value("Valtempmeca").toDouble(), 80.0);
}

// The item window's back button leaves the engineer on the entry window underneath, which has
// the keys again with its focus drawn on a control of its own.
TEST_F(Clavier, RevenirDeLaFenetreDItemRendLesTouchesALaSaisie) {
  Feuille_mdigaz* gaz = jusqua_ok();
  ASSERT_FALSE(HasFatalFailure());
  selection_et_accessoires_au_clavier(gaz->Cmd_ok);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(tab_jusqua("Cmd_enregistrer"));
  frapper(Qt::Key_Space);
  QPointer<QWidget> offre = fenetre("Feuille_offre");
  ASSERT_NE(offre, nullptr);
  attendre();
  ASSERT_TRUE(tab_jusqua("Cmd_revenir"));
  // Whatever the frame showed before, the focus it gets back is drawn.
  cadre->setAttribute(Qt::WA_KeyboardFocusChange, false);
  frapper(Qt::Key_Space);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  attendre();
  ASSERT_TRUE(offre.isNull());
  EXPECT_EQ(QApplication::activeWindow(), cadre);
  ASSERT_NE(focus(), nullptr);
  EXPECT_EQ(focus(), gaz->Cmd_ok) << nom_focus().toStdString();
  EXPECT_TRUE(gaz->Cmd_ok->isVisible());
  EXPECT_TRUE(cadre->testAttribute(Qt::WA_KeyboardFocusChange));
  // Enter there sizes again: the selection opens.
  frapper(Qt::Key_Return);
  EXPECT_NE(fenetre("Feuille_calcul"), nullptr);
}

// Escape in the selection window goes back to the entry window, never on to the accessories.
TEST_F(Clavier, EchapDansLaSelectionRevientALaSaisie) {
  Feuille_mdigaz* gaz = jusqua_la_selection();
  ASSERT_FALSE(HasFatalFailure());
  const double aire = double(article_courant.section_calculee);
  // With a class chosen, Continue is ready: Escape still does not press it.
  ASSERT_TRUE(tab_jusqua("Option_ansi"));
  frapper(Qt::Key_Space);
  ASSERT_TRUE(tab_jusqua("Option_ansi150"));
  frapper(Qt::Key_Space);
  ASSERT_TRUE(fenetre("Feuille_calcul")->findChild<QWidget*>(QStringLiteral("Cmd_continuer"))->isEnabled());
  frapper(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  attendre();
  EXPECT_EQ(fenetre("Feuille_calcul"), nullptr);
  EXPECT_EQ(fenetre("Feuille_accessoire"), nullptr);
  QMdiSubWindow* active = cadre->zone()->activeSubWindow();
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->widget(), gaz);
  EXPECT_EQ(gaz->saisie_cpcv->text(), QStringLiteral("1.4"));
  EXPECT_EQ(double(article_courant.section_calculee), aire);
  // The focus is back on the OK button the user left, not on "Gaz parfait": Enter opens the
  // selection again, never the perfect-gas list.
  EXPECT_EQ(focus(), gaz->Cmd_ok) << nom_focus().toStdString();
  EXPECT_TRUE(anneau_dessine(gaz->Cmd_ok, gaz->saisie_tarage));
  frapper(Qt::Key_Return);
  EXPECT_FALSE(gaz->Listegaz->isVisible());
  EXPECT_NE(fenetre("Feuille_calcul"), nullptr);
}

// Escape leaves a fluid entry window for the home page: at once while nothing is typed in it;
// with a value typed, after a question whose "no" keeps the window and the value.
TEST_F(Clavier, EchapQuitteLaFenetreDeSaisiePourLAccueil) {
  int questions = 0;
  bool reponse = false;
  definir_question([&](const QString&, const QString&) {
    ++questions;
    return reponse;
  });
  const struct {
    int fluide;  // the wizard's fluid button
    const char* fenetre;
  } cas[] = {{0, "Feuille_mdigaz"}, {1, "Feuille_mdivapeur"}, {2, "Feuille_mdiliquide"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.fenetre);
    Feuille_menu1* p = ouvrir_cadre();
    assistant_par_le_clavier(p, c.fluide);
    ASSERT_FALSE(HasFatalFailure());
    QPointer<QWidget> w = fenetre(c.fenetre);
    ASSERT_NE(w, nullptr);
    attendre();
    ASSERT_TRUE(focus() && w->isAncestorOf(focus())) << nom_focus().toStdString();

    // Nothing typed: no question, back to the home page, where Enter on the fluid opens the
    // window again.
    questions = 0;
    frapper(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    attendre();
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(fenetre(c.fenetre), nullptr);
    EXPECT_TRUE(w.isNull());
    ASSERT_NE(cadre->zone()->activeSubWindow(), nullptr);
    EXPECT_EQ(cadre->zone()->activeSubWindow()->widget(), p);
    ASSERT_EQ(focus(), p->Option1[c.fluide]) << nom_focus().toStdString();
    frapper(Qt::Key_Return);
    w = fenetre(c.fenetre);
    ASSERT_NE(w, nullptr);
    attendre();

    // A value typed: asked; "no" keeps the window and the value, "yes" goes back.
    auto* boite = qobject_cast<QLineEdit*>(focus());
    ASSERT_NE(boite, nullptr);
    ASSERT_TRUE(w->isAncestorOf(boite));
    taper(QStringLiteral("12"));
    reponse = false;
    frapper(Qt::Key_Escape);
    EXPECT_EQ(questions, 1);
    ASSERT_EQ(fenetre(c.fenetre), w.data());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(boite->text(), QStringLiteral("12"));
    reponse = true;
    frapper(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    attendre();
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(fenetre(c.fenetre), nullptr);
    EXPECT_EQ(focus(), p->Option1[c.fluide]) << nom_focus().toStdString();

    fermer_cadre();
  }
}

// Ctrl+Q and Ctrl+N close every window, Alt+F4 and Ctrl+F4 the window in front inside the
// frame (never the program while one is): over a value typed in an entry window they ask
// first, as Escape does, and "no" keeps the window, the value and the program; "yes" to Alt+F4
// closes the window alone, "yes" to Ctrl+N starts anew. An untouched window goes without a
// question. On the home page Alt+F4 is the program's: it quits.
TEST_F(Clavier, LesTouchesDeFermetureDemandentAvantDePerdreLaSaisie) {
  int questions = 0;
  bool reponse = false;
  definir_question([&](const QString&, const QString&) {
    ++questions;
    return reponse;
  });
  Feuille_mdigaz* gaz = ouvrir_gaz();
  ASSERT_NE(gaz, nullptr);
  QPointer<QWidget> w = gaz;
  ASSERT_EQ(focus(), gaz->saisie_cpcv);

  // Untouched: Ctrl+N starts anew at once, Ctrl+F4 closes the window at once.
  for (const Qt::Key touche : {Qt::Key_N, Qt::Key_F4}) {
    if (touche == Qt::Key_F4) {
      gaz = ouvrir_gaz();
      ASSERT_NE(gaz, nullptr);
      ASSERT_EQ(focus(), gaz->saisie_cpcv);
    }
    frapper(touche, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    attendre();
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(fenetre("Feuille_mdigaz"), nullptr);
    EXPECT_TRUE(cadre->isVisible());
    fermer_cadre();
  }

  gaz = ouvrir_gaz();
  ASSERT_NE(gaz, nullptr);
  w = gaz;
  ASSERT_EQ(focus(), gaz->saisie_cpcv);
  taper(QStringLiteral("1.4"));
  const struct {
    Qt::Key touche;
    Qt::KeyboardModifier avec;
  } touches[] = {{Qt::Key_Q, Qt::ControlModifier}, {Qt::Key_N, Qt::ControlModifier},
                 {Qt::Key_F4, Qt::AltModifier}, {Qt::Key_F4, Qt::ControlModifier}};
  for (const auto& t : touches) {
    SCOPED_TRACE(QKeySequence(t.touche | t.avec).toString().toStdString());
    const int avant = questions;
    frapper(t.touche, t.avec);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    attendre();
    EXPECT_EQ(questions, avant + 1);
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(fenetre("Feuille_mdigaz"), w.data());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(cadre->isVisible());
    EXPECT_EQ(gaz->saisie_cpcv->text(), QStringLiteral("1.4"));
  }
  reponse = true;
  frapper(Qt::Key_F4, Qt::AltModifier);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  attendre();
  EXPECT_EQ(questions, 5);
  EXPECT_EQ(fenetre("Feuille_mdigaz"), nullptr);
  EXPECT_TRUE(cadre->isVisible());
  ASSERT_NE(cadre->zone()->activeSubWindow(), nullptr);
  EXPECT_EQ(cadre->zone()->activeSubWindow()->widget(), cadre->accueil());
  ASSERT_TRUE(focus() && cadre->accueil()->isAncestorOf(focus())) << nom_focus().toStdString();
  frapper(Qt::Key_F4, Qt::AltModifier);
  EXPECT_FALSE(cadre->isVisible());
  EXPECT_EQ(questions, 5);
  fermer_cadre();

  gaz = ouvrir_gaz();
  ASSERT_NE(gaz, nullptr);
  taper(QStringLiteral("1.4"));
  frapper(Qt::Key_N, Qt::ControlModifier);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  attendre();
  EXPECT_EQ(questions, 6);
  EXPECT_EQ(fenetre("Feuille_mdigaz"), nullptr);
}

// The desktop's Alt+F4 (or its close box) reaches the frame, whatever window inside it is in
// front: over a value typed in an entry window the question says that the program closes, in
// the interface's language; "no" keeps the window, the value and the program.
TEST_F(Clavier, LaFermetureDuCadreParLeBureauDitQueLeProgrammeSeFerme) {
  for (const char* langue : {"F", "A"}) {
    SCOPED_TRACE(langue);
    definir_langue(QLatin1String(langue));
    QStringList questions;
    definir_question([&](const QString&, const QString& texte) {
      questions << texte;
      return false;
    });
    Feuille_mdigaz* gaz = ouvrir_gaz();
    ASSERT_NE(gaz, nullptr);
    taper(QStringLiteral("1.4"));
    QCloseEvent e;
    QCoreApplication::sendEvent(cadre->windowHandle(), &e);
    attendre();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QString::fromUtf8(langue[0] == 'F'
                                                  ? "Quitter le programme sans garder ce qui a été saisi ?"
                                                  : "Quit the program without keeping what was typed?"));
    EXPECT_TRUE(cadre->isVisible());
    EXPECT_EQ(fenetre("Feuille_mdigaz"), gaz);
    EXPECT_EQ(gaz->saisie_cpcv->text(), QStringLiteral("1.4"));
    definir_question([](const QString&, const QString&) { return true; });
    fermer_cadre();
  }
  definir_question({});
  definir_langue(QStringLiteral("F"));
}

// In the English interface the windows of an item show the string table's English: the status
// bar, the accessories and the data sheet hold no French caption.
TEST_F(Clavier, EnAnglaisLesFenetresDeLItemSontEnAnglais) {
  definir_langue(QStringLiteral("A"));
  Feuille_mdigaz* gaz = jusqua_la_selection();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(gaz, nullptr);
  EXPECT_TRUE(test::textes_francais(cadre->statusBar()).isEmpty())
      << test::textes_francais(cadre->statusBar()).join(QStringLiteral(" | ")).toStdString();
  frapper(Qt::Key_Escape);  // back from the selection to the OK arrow
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  attendre();
  selection_et_accessoires_au_clavier(gaz->Cmd_ok, [](QWidget* accessoires) {
    EXPECT_TRUE(test::textes_francais(accessoires).isEmpty())
        << test::textes_francais(accessoires).join(QStringLiteral(" | ")).toStdString();
  });
  ASSERT_FALSE(HasFatalFailure());
  QWidget* fiche = fenetre("Feuille_data");
  ASSERT_NE(fiche, nullptr);
  EXPECT_TRUE(test::textes_francais(fiche).isEmpty())
      << test::textes_francais(fiche).join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(test::textes_francais(cadre->statusBar()).isEmpty())
      << test::textes_francais(cadre->statusBar()).join(QStringLiteral(" | ")).toStdString();
  definir_langue(QStringLiteral("F"));
}

// The interface language changed by keys from the home page's "Langue": the keys come back to
// "Langue", its focus drawn, and Escape closes its panel, back on the label that opened it.
TEST_F(Clavier, ApresUnChangementDeLangueLeFocusEstVisibleEtEchapFermeLePanneau) {
  Feuille_menu1* p = ouvrir_cadre();
  ASSERT_EQ(focus(), p->Label_menu1);
  for (int i = 0; i < 10 && focus() != p->Label8_menu1; ++i) frapper(Qt::Key_Up);
  ASSERT_EQ(focus(), p->Label8_menu1);
  ASSERT_TRUE(p->Frame_preference->isVisible());
  frapper(Qt::Key_Right);
  ASSERT_EQ(focus(), p->Label_preference[0]);
  frapper(Qt::Key_Return);
  auto* langue = qobject_cast<Feuille_langue*>(fenetre("Feuille_langue"));
  ASSERT_NE(langue, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(langue));
  ASSERT_EQ(focus(), langue->Command_francais);
  frapper(Qt::Key_Tab);
  ASSERT_EQ(focus(), langue->Command_anglais);
  frapper(Qt::Key_Return);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  attendre();
  EXPECT_TRUE(langue_programme().anglais());
  // The desktop gives the frame the activation back once the language window has gone.
  cadre->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(cadre));
  attendre();
  EXPECT_EQ(focus(), p->Label_preference[0]) << nom_focus().toStdString();
  EXPECT_TRUE(cadre->testAttribute(Qt::WA_KeyboardFocusChange));
  frapper(Qt::Key_Escape);
  EXPECT_FALSE(p->Frame_preference->isVisible());
  EXPECT_EQ(focus(), p->Label8_menu1);
  // Escape on a main label does nothing more.
  frapper(Qt::Key_Escape);
  EXPECT_EQ(focus(), p->Label8_menu1);
}

// Enter down the gas form reaches the OK arrow with its focus drawn, though no Tab was pressed.
TEST_F(Clavier, LaFlecheOKAtteinteParEntreeMontreSonFocus) {
  Feuille_mdigaz* gaz = jusqua_ok();
  ASSERT_NE(gaz, nullptr);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(focus(), gaz->Cmd_ok);
  attendre();
  const QImage avec = gaz->Cmd_ok->grab().toImage();
  gaz->Cmd_ok->clearFocus();
  attendre();
  EXPECT_NE(gaz->Cmd_ok->grab().toImage(), avec);
}

// The printing language beside the print button, by keys: Ctrl+Shift+P from the home page, and
// Alt+Down on the focused print button.
TEST_F(Clavier, LaLangueDImpressionAuClavier) {
  ouvrir_cadre();
  int ouvertures = 0;
  services().fenetres.declarer(fenetres::Feuille_impressionlangue, [&ouvertures] { ++ouvertures; });
  frapper(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  attendre();
  EXPECT_EQ(ouvertures, 1);
  QToolButton* imprimer = cadre->bouton(4);
  ASSERT_NE(imprimer, nullptr);
  imprimer->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(focus(), imprimer);
  frapper(Qt::Key_Down, Qt::AltModifier);
  attendre();
  EXPECT_EQ(ouvertures, 2);
}

// Escape in the new-quotation wizard goes back one panel at a time to the choice made in the
// panel before, its focus drawn and the choices kept, then closes the wizard onto "Nouvelle
// offre"; as Escape closes a menu panel onto its main label.
TEST_F(Clavier, EchapRemonteLAssistantPanneauParPanneau) {
  Feuille_menu1* p = ouvrir_cadre();
  ASSERT_EQ(focus(), p->Label_menu1);
  frapper(Qt::Key_Return);
  ASSERT_EQ(focus(), p->Label_520avec);
  frapper(Qt::Key_Down);
  frapper(Qt::Key_Return);  // API 520 without certification
  ASSERT_EQ(focus(), p->Label_526);
  frapper(Qt::Key_Down);
  frapper(Qt::Key_Return);  // API 526 (1995)
  ASSERT_EQ(focus(), p->Label_avec);
  frapper(Qt::Key_Down);
  frapper(Qt::Key_Return);  // imposed orifice
  ASSERT_EQ(focus(), p->Option1[0]);
  frapper(Qt::Key_Right);
  ASSERT_EQ(focus(), p->Option1[1]);

  // The status bar sums the choices up as long as the wizard shows them, and lets them go
  // with the wizard.
  const struct {
    QFrame* ferme;
    QWidget* retour;
    bool choix_dans_la_barre;
  } pas[] = {{p->Frame_fluide, p->Label_sans_1, true},
             {p->Frame_debit, p->Label1_526, true},
             {p->Frame_526, p->Label_520sans, true},
             {p->Frame_newoffre, p->Label_menu1, false}};
  for (const auto& e : pas) {
    SCOPED_TRACE(e.ferme->objectName().toStdString());
    ASSERT_TRUE(e.ferme->isVisible());
    frapper(Qt::Key_Escape);
    EXPECT_FALSE(e.ferme->isVisible());
    EXPECT_EQ(focus(), e.retour) << nom_focus().toStdString();
    EXPECT_TRUE(cadre->testAttribute(Qt::WA_KeyboardFocusChange));
    for (int n = 3; n <= 5; ++n) {
      EXPECT_EQ(cadre->label_panneau(n)->isVisible(), e.choix_dans_la_barre) << n;
      EXPECT_EQ(cadre->label_panneau(n)->text().isEmpty(), !e.choix_dans_la_barre) << n;
    }
  }
  EXPECT_FALSE(p->Frame_sansdebit->isVisible());
  EXPECT_EQ(article_courant.api_520, QStringLiteral("1"));
  EXPECT_EQ(article_courant.api_526, QStringLiteral("95"));
  EXPECT_EQ(article_courant.choixcalcul, QStringLiteral("Orifice impose"));
  // Escape on "Nouvelle offre" does nothing more; Enter there opens the wizard again.
  frapper(Qt::Key_Escape);
  EXPECT_EQ(focus(), p->Label_menu1);
  frapper(Qt::Key_Return);
  EXPECT_TRUE(p->Frame_newoffre->isVisible());
  EXPECT_EQ(focus(), p->Label_520avec);
}

// Enter on a focused option of the selection window chooses it, as Space does: the flange
// standard, then the class, which makes Continue ready.
TEST_F(Clavier, EntreeChoisitLOptionDeLaSelection) {
  jusqua_la_selection();
  ASSERT_FALSE(HasFatalFailure());
  QWidget* calcul = fenetre("Feuille_calcul");
  ASSERT_NE(calcul, nullptr);
  auto* ansi = calcul->findChild<QRadioButton*>(QStringLiteral("Option_ansi"));
  auto* classe = calcul->findChild<QRadioButton*>(QStringLiteral("Option_ansi150"));
  auto* continuer = calcul->findChild<QWidget*>(QStringLiteral("Cmd_continuer"));
  ASSERT_TRUE(ansi && classe && continuer);
  ASSERT_TRUE(tab_jusqua("Option_ansi"));
  EXPECT_FALSE(ansi->isChecked());
  frapper(Qt::Key_Return);
  EXPECT_TRUE(ansi->isChecked());
  ASSERT_TRUE(tab_jusqua("Option_ansi150"));
  frapper(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_TRUE(classe->isChecked());
  EXPECT_TRUE(continuer->isEnabled());
  // Still the selection: Enter chose, it went nowhere.
  EXPECT_NE(fenetre("Feuille_calcul"), nullptr);
  EXPECT_EQ(fenetre("Feuille_accessoire"), nullptr);
}

// The assistant's question menu, over the home page's "Nouvelle offre", takes the keys when it
// shows; Escape closes it and gives the keys back to the home page.
TEST_F(Clavier, EchapFermeLeMenuDeLAssistant) {
  Feuille_menu1* p = ouvrir_cadre();
  ASSERT_EQ(focus(), p->Label_menu1);
  Feuille_message* m = Feuille_message::afficher();
  ASSERT_TRUE(QTest::qWaitForWindowActive(m));
  ASSERT_TRUE(focus() && m->isAncestorOf(focus()));
  frapper(Qt::Key_Escape);
  attendre();
  EXPECT_EQ(Feuille_message::instance(), nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowActive(cadre));
  EXPECT_EQ(focus(), p->Label_menu1);
}

// The e-mail window by keys alone: Ctrl+E from the home page opens it on the quotations, its
// focus drawn; Space chooses the quotation, Tab reaches the customers and the arrows choose one;
// Tab goes on through the address and the message to the buttons; Escape closes it.
TEST_F(Clavier, EnvoiParCourrielOuvertEtClientChoisiAuClavier) {
  test::article_air();
  etat_programme.chemin_ini = env.ini();
  etat_programme.numero = 1;
  etat_programme.lettre_poste = QStringLiteral("A");
  article_courant.item = QStringLiteral("1");
  creatable(article_courant, etat_programme);
  const ResultatEnregistrement r = enregtable(article_courant, etat_programme);
  ASSERT_EQ(r.issue, IssueEnregistrement::Enregistre) << r.texte.toStdString();
  etat_programme.indicateur_modif = 0;
  {
    QFile f(chemin_fichier_clients());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const auto& [societe, email] : {std::pair{"Acier Nord", "achats@acier.example"},
                                         std::pair{"Chimie Est", "achats@chimie.example"}}) {
      FicheClient c;
      c.contact = QStringLiteral("Achats");
      c.societe = QLatin1String(societe);
      c.email = QLatin1String(email);
      f.write(FichierClient::encoder(c));
    }
  }

  Feuille_menu1* p = ouvrir_cadre();
  ASSERT_EQ(focus(), p->Label_menu1);
  frapper(Qt::Key_E, Qt::ControlModifier);
  auto* t = qobject_cast<Feuille_transfert*>(fenetre("Feuille_transfert"));
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(t));
  attendre();
  ASSERT_EQ(focus(), t->List_offre);
  EXPECT_TRUE(t->testAttribute(Qt::WA_KeyboardFocusChange));
  frapper(Qt::Key_Space);
  ASSERT_TRUE(t->List_client->isEnabled()) << bulles.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(t->saisie_message->toPlainText().startsWith(QStringLiteral("Offre N°:OF1_A")));

  frapper(Qt::Key_Tab);
  ASSERT_EQ(focus(), t->List_client);
  frapper(Qt::Key_Down);
  EXPECT_EQ(t->saisie_email->text(), QStringLiteral("achats@chimie.example"));
  frapper(Qt::Key_Up);
  EXPECT_EQ(t->saisie_email->text(), QStringLiteral("achats@acier.example"));

  // On through the address and the message, out of the message by Tab, to the send button.
  frapper(Qt::Key_Tab);
  EXPECT_EQ(focus(), t->saisie_email);
  frapper(Qt::Key_Tab);
  ASSERT_EQ(focus(), t->saisie_message);
  const QString message = t->saisie_message->toPlainText();
  ASSERT_TRUE(tab_jusqua("Cmd_ok", 6));
  EXPECT_EQ(t->saisie_message->toPlainText(), message);
  frapper(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(fenetre("Feuille_transfert"), nullptr);
}

// "Conditions service identiques" brings the gas window back with its conditions and the keys on
// its OK button, where the user goes on: one Enter opens the selection for the next item.
TEST_F(Clavier, ConditionsIdentiquesRendentLaMainSurOK) {
  Feuille_mdigaz* gaz = jusqua_ok();
  ASSERT_NE(gaz, nullptr);
  ASSERT_FALSE(HasFatalFailure());
  selection_et_accessoires_au_clavier(gaz->Cmd_ok);
  ASSERT_FALSE(HasFatalFailure());
  jusqua_la_fenetre_item();
  ASSERT_FALSE(HasFatalFailure());
  QWidget* item = fenetre("Feuille_item");
  ASSERT_TRUE(QTest::qWaitForWindowActive(item));
  ASSERT_TRUE(tab_jusqua("Cmd_serviceident", 8));
  frapper(Qt::Key_Return);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  attendre();
  ASSERT_EQ(fenetre("Feuille_item"), nullptr);
  ASSERT_EQ(fenetre("Feuille_mdigaz"), gaz);
  EXPECT_EQ(gaz->saisie_tarage->text(), QStringLiteral("10"));
  ASSERT_TRUE(gaz->Cmd_ok->isVisible());
  EXPECT_EQ(focus(), gaz->Cmd_ok) << nom_focus().toStdString();
  frapper(Qt::Key_Return);
  EXPECT_NE(fenetre("Feuille_calcul"), nullptr);
}

}  // namespace

namespace {

// A quotation of one item stored in the quotation database, as the e-mail window lists it,
// and two customers with their addresses.
void offre_et_clients_enregistres(const QString& ini) {
  test::article_air();
  etat_programme.chemin_ini = ini;
  etat_programme.numero = 1;
  etat_programme.lettre_poste = QStringLiteral("A");
  article_courant.item = QStringLiteral("1");
  creatable(article_courant, etat_programme);
  const ResultatEnregistrement r = enregtable(article_courant, etat_programme);
  ASSERT_EQ(r.issue, IssueEnregistrement::Enregistre) << r.texte.toStdString();
  etat_programme.indicateur_modif = 0;
  QFile f(chemin_fichier_clients());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  for (const auto& [societe, email] : {std::pair{"Acier Nord", "achats@acier.example"},
                                       std::pair{"Chimie Est", "achats@chimie.example"}}) {
    FicheClient c;
    c.contact = QStringLiteral("Achats");
    c.societe = QLatin1String(societe);
    c.email = QLatin1String(email);
    f.write(FichierClient::encoder(c));
  }
}

}  // namespace

// "Quitter" (Ctrl+Q in the frame) over a value typed in a calculator or the e-mail window asks
// once: "no" keeps the whole program as it was, the frame, the window and its value; "yes"
// ends it, and the windows it closes on the way out ask nothing more.
TEST_F(Clavier, QuitterSurUneSaisieNeDemandeQuUneFois) {
  int questions = 0;
  bool reponse = false;
  definir_question([&](const QString&, const QString&) {
    ++questions;
    return reponse;
  });
  offre_et_clients_enregistres(env.ini());
  ASSERT_FALSE(HasFatalFailure());
  const struct {
    const char* fenetre;
    const char* boite;
  } cas[] = {{"Feuille_pertedecharge", "saisie_densite"},
             {"Feuille_calculeausurchauffee", "saisie_tarage"},
             {"Feuille_transfert", "saisie_email"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.fenetre);
    ouvrir_cadre();
    ASSERT_TRUE(ouvrir_fenetre(QLatin1String(c.fenetre)));
    QPointer<QWidget> w = fenetre(c.fenetre);
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    attendre();
    if (auto* t = qobject_cast<Feuille_transfert*>(w.data())) {
      ASSERT_EQ(focus(), t->List_offre);
      frapper(Qt::Key_Space);  // the quotation, which opens the address
    }
    auto* boite = w->findChild<QLineEdit*>(QLatin1String(c.boite));
    ASSERT_NE(boite, nullptr);
    ASSERT_TRUE(boite->isEnabled());
    boite->setFocus(Qt::OtherFocusReason);
    taper(QStringLiteral("12"));
    const QString tape = boite->text();
    ASSERT_FALSE(tape.isEmpty());
    cadre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(cadre));
    attendre();

    questions = 0;
    reponse = false;
    frapper(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(cadre->isVisible());
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(boite->text(), tape);

    reponse = true;
    frapper(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(questions, 2);
    EXPECT_FALSE(cadre->isVisible());
    // The program's end closes every window left, as the application's quit does.
    QApplication::closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    attendre();
    EXPECT_EQ(questions, 2);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    fermer_cadre();
  }
}

// Ctrl+Q quits from the windows of their own over the frame too: the calculation note and a
// formula, modal as they are.
TEST_F(Clavier, CtrlQQuitteDepuisLaNoteEtUneFormule) {
  int questions = 0;
  definir_question([&](const QString&, const QString&) {
    ++questions;
    return true;
  });
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE(n == 0 ? "note" : "formula");
    ouvrir_cadre();
    QPointer<QDialog> d;
    if (n == 0) {
      d = new Feuille_note(cadre);
    } else {
      d = new FeuilleFormule(QString(fenetres::Feuille_formulegazkg), cadre);
    }
    d->show();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    attendre();
    if (!focus() || !d->isAncestorOf(focus())) d->nextInFocusChain()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(focus() && d->isAncestorOf(focus())) << nom_focus().toStdString();
    frapper(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(cadre->isVisible());
    QApplication::closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    attendre();
    delete d.data();
    fermer_cadre();
  }
  EXPECT_EQ(questions, 0);
}

// The list of "Changer d'orifice" by keys: the arrows move in it, Enter or Space takes the
// orifice highlighted, as a click does.
TEST_F(Clavier, ChangerDOrificeAuClavier) {
  jusqua_la_selection();
  ASSERT_FALSE(HasFatalFailure());
  QWidget* calcul = fenetre("Feuille_calcul");
  ASSERT_NE(calcul, nullptr);
  auto* liste = calcul->findChild<QListWidget*>(QStringLiteral("List_buse"));
  ASSERT_NE(liste, nullptr);
  // The orifice can be changed once a class is chosen.
  ASSERT_TRUE(tab_jusqua("Option_ansi"));
  frapper(Qt::Key_Space);
  ASSERT_TRUE(tab_jusqua("Option_ansi150"));
  frapper(Qt::Key_Space);
  for (const Qt::Key prise : {Qt::Key_Return, Qt::Key_Space}) {
    SCOPED_TRACE(prise == Qt::Key_Return ? "Enter" : "Space");
    ASSERT_TRUE(tab_jusqua("Cmd_changer"));
    frapper(Qt::Key_Space);
    ASSERT_TRUE(liste->isVisible());
    ASSERT_GE(liste->count(), 2);
    ASSERT_TRUE(tab_jusqua("List_buse"));
    liste->setCurrentRow(0);
    frapper(Qt::Key_Down);
    const QString lettre = liste->currentItem()->text();
    ASSERT_EQ(lettre, liste->item(1)->text());
    frapper(prise);
    EXPECT_EQ(article_courant.symbolbuse, lettre);
    EXPECT_FALSE(liste->isVisible());
    EXPECT_NE(fenetre("Feuille_calcul"), nullptr);
  }
}

// Escape with the seat's material list open closes that list alone: the window, the choices
// confirmed before it and the seat stay; the seat's "Ok" goes on.
TEST_F(Clavier, EchapFermeLaListeDuSiegeSeule) {
  Feuille_mdigaz* gaz = jusqua_ok();
  ASSERT_FALSE(HasFatalFailure());
  selection_et_accessoires_au_clavier(gaz->Cmd_ok, [this](QWidget* a) {
    for (const char* ok : {"cmd_7", "cmd_ok1"}) {
      ASSERT_TRUE(tab_jusqua(ok));
      frapper(Qt::Key_Space);
    }
    auto* liste = a->findChild<QListWidget*>(QStringLiteral("List_jt"));
    auto* ok6 = a->findChild<QWidget*>(QStringLiteral("cmd_ok6"));
    ASSERT_TRUE(liste && ok6);
    ASSERT_TRUE(ok6->isVisible());
    const int lignes = liste->count();
    const QString siege = article_courant.matierejt;
    ASSERT_TRUE(tab_jusqua("cmd_jt"));
    frapper(Qt::Key_Space);
    ASSERT_GT(liste->count(), lignes);
    ASSERT_EQ(focus(), liste);
    frapper(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    attendre();
    ASSERT_EQ(fenetre("Feuille_accessoire"), a);
    EXPECT_EQ(liste->count(), lignes);
    EXPECT_EQ(article_courant.matierejt, siege);
    EXPECT_TRUE(ok6->isVisible());
    EXPECT_EQ(nom_focus(), QStringLiteral("cmd_jt"));
  });
}

// After Calcul in the gas pressure drop the keys lead back to the boxes: Shift+Tab and Up from
// Calcul to the diameter, Tab from the exit round to the density.
TEST_F(Clavier, LaPerteDeChargeApresCalculRendLesBoites) {
  ouvrir_cadre();
  ASSERT_TRUE(ouvrir_fenetre(QStringLiteral("Feuille_pertedecharge")));
  QWidget* w = fenetre("Feuille_pertedecharge");
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  attendre();
  ASSERT_EQ(nom_focus(), QStringLiteral("saisie_densite"));
  for (const char* v : {"0.6", "100", "500", "50"}) {
    taper(QLatin1String(v));
    frapper(Qt::Key_Return);
  }
  ASSERT_EQ(nom_focus(), QStringLiteral("Cmd_calcul"));
  frapper(Qt::Key_Return);
  EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("Label_resultat"))->text().isEmpty());
  ASSERT_EQ(nom_focus(), QStringLiteral("Cmd_calcul"));
  frapper(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(nom_focus(), QStringLiteral("saisie_diametre"));
  frapper(Qt::Key_Return);
  ASSERT_EQ(nom_focus(), QStringLiteral("Cmd_calcul"));
  frapper(Qt::Key_Up);
  EXPECT_EQ(nom_focus(), QStringLiteral("saisie_diametre"));
  frapper(Qt::Key_Return);
  frapper(Qt::Key_Tab);
  ASSERT_EQ(nom_focus(), QStringLiteral("Cmd_exit"));
  frapper(Qt::Key_Up);
  EXPECT_EQ(nom_focus(), QStringLiteral("Cmd_calcul"));
  frapper(Qt::Key_Tab);
  frapper(Qt::Key_Tab);
  EXPECT_EQ(nom_focus(), QStringLiteral("saisie_densite"));
}

// Saturated water's reference boxes never hold the keys: Tab and Shift+Tab leave the project
// box, and Up climbs back to the tag.
TEST_F(Clavier, LeProjetDeLEauSatureeSeQuitteAuClavier) {
  ouvrir_cadre();
  ASSERT_TRUE(ouvrir_fenetre(QStringLiteral("Feuille_calculeausurchauffee")));
  QWidget* w = fenetre("Feuille_calculeausurchauffee");
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  auto* projet = w->findChild<QLineEdit*>(QStringLiteral("saisie_affaire"));
  ASSERT_NE(projet, nullptr);
  for (const Qt::Key k : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Up}) {
    SCOPED_TRACE(int(k));
    projet->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focus(), projet);
    taper(QStringLiteral("U12"));
    frapper(k, k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_NE(focus(), projet);
    if (k != Qt::Key_Tab) {
      EXPECT_EQ(nom_focus(), QStringLiteral("saisie_repere"));
    }
    projet->clear();
  }
  // Enter in the project keeps the focus there.
  projet->setFocus(Qt::TabFocusReason);
  taper(QStringLiteral("U12"));
  frapper(Qt::Key_Return);
  EXPECT_EQ(focus(), projet);
}

// After the item window's back road, the e-mail window's customer pick fills the address and
// opens the message, as it does at any time.
TEST_F(Clavier, ApresLeRetourDeLItemLeCourrielPrendLeClient) {
  offre_et_clients_enregistres(env.ini());
  ASSERT_FALSE(HasFatalFailure());
  Feuille_mdigaz* gaz = jusqua_ok();
  ASSERT_FALSE(HasFatalFailure());
  selection_et_accessoires_au_clavier(gaz->Cmd_ok);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(tab_jusqua("Cmd_enregistrer"));
  frapper(Qt::Key_Space);
  ASSERT_NE(fenetre("Feuille_offre"), nullptr);
  attendre();
  ASSERT_TRUE(tab_jusqua("Cmd_revenir"));
  frapper(Qt::Key_Space);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  attendre();
  ASSERT_EQ(fenetre("Feuille_offre"), nullptr);

  frapper(Qt::Key_E, Qt::ControlModifier);
  auto* t = qobject_cast<Feuille_transfert*>(fenetre("Feuille_transfert"));
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(t));
  attendre();
  ASSERT_EQ(focus(), t->List_offre);
  frapper(Qt::Key_Space);
  ASSERT_TRUE(t->List_client->isEnabled());
  frapper(Qt::Key_Tab);
  ASSERT_EQ(focus(), t->List_client);
  frapper(Qt::Key_Down);
  EXPECT_FALSE(t->saisie_email->text().isEmpty());
  EXPECT_TRUE(t->saisie_message->isEnabled());
}

// An item being added to a stored quotation, then left by Escape: the home page reads
// "Nouvelle offre" again, and Alt+N there begins a new quotation, the old quotation and item
// gone from the status bar and from the note's header. "Ajout d'un item" goes on with it.
TEST_F(Clavier, NouvelleOffreApresUnItemQuitteRepartDeZero) {
  for (const bool ajout : {false, true}) {
    SCOPED_TRACE(ajout ? "Ajout d'un item" : "Nouvelle offre");
    Feuille_menu1* p = ouvrir_cadre();
    article_courant.offre_courante = QStringLiteral("OF7_A");
    article_courant.item = QStringLiteral("2");
    article_courant.nom_du_client = QStringLiteral("ACIER NORD");
    etat_programme.ajout_item = 1;
    etat_programme.table_existe = 1;
    ecrire_panneau(6, chaine(58) + QStringLiteral("OF7_A"), true);
    ecrire_panneau(7, chaine(59) + QStringLiteral("2"), true);
    if (ajout) {
      etat_accueil().Label_menu1 = chaine(234);
      accueil_modifie();
    }
    attendre();
    p->Label_menu1->setFocus(Qt::TabFocusReason);
    attendre();
    frapper(Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(p->Frame_newoffre->isVisible());
    EXPECT_EQ(cadre->label_panneau(6)->text().contains(QStringLiteral("OF7_A")), ajout);
    EXPECT_EQ(cadre->label_panneau(7)->text().isEmpty(), !ajout);
    EXPECT_EQ(etat_programme.ajout_item, ajout ? 1 : 0);
    {
      Feuille_note note;
      EXPECT_EQ(note.saisie_nomclient->text().isEmpty(), !ajout);
    }
    fermer_cadre();
    test::remettre_etat_initial();
  }
}
