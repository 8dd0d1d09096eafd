// Keys in the windows: Enter presses the button that has the focus (and leaves boxes and a
// dialog's default button as they were), each window opens with the focus, drawn, in its
// first box, so that the first word typed lands in it, and no Tab stop does nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include "common/impression.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "common/services.h"
#include "common/ui/feuille_editeur.h"
#include "common/ui/touches.h"
#include "documents/ui/feuille_edition.h"
#include "documents/ui/feuille_note.h"
#include "documents/ui/installation.h"
#include "quotation/ui/installation.h"
#include "cadre/etat_accueil.h"
#include "shell/ui/feuille_informations.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "sizing/ui/feuille_cpression.h"
#include "tests/quotation_exemple.h"
#include "tests/support/outils_test.h"
#include "tests/support/focus_test.h"

using namespace orifex;

namespace {

void attendre() {
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

QWidget* focus() { return QApplication::focusWidget(); }

QString nom_focus() { return focus() ? focus()->objectName() : QStringLiteral("(none)"); }

// A key as the keyboard sends it: to the control that has the focus.
void presser(int touche, Qt::KeyboardModifiers m = Qt::NoModifier, bool repetee = false) {
  ASSERT_NE(focus(), nullptr);
  QKeyEvent appui(QEvent::KeyPress, touche, m, QString(), repetee);
  QApplication::sendEvent(focus(), &appui);
  // The press may have closed the window: the release goes where the focus is now.
  if (focus()) {
    QKeyEvent relache(QEvent::KeyRelease, touche, m, QString(), repetee);
    QApplication::sendEvent(focus(), &relache);
  }
  attendre();
}

// The mechanism on plain windows: which button Enter presses, by what has the focus.
TEST(EntreeBouton, EnterPressesTheFocusedButtonOnly) {
  installer_entree_boutons();
  installer_entree_boutons();  // twice changes nothing: one press per Enter

  QWidget fenetre;
  auto* bouton = new QPushButton(QStringLiteral("bouton"), &fenetre);
  auto* outil = new QToolButton(&fenetre);
  auto* boite_fenetre = new QLineEdit(&fenetre);
  auto* lf = new QVBoxLayout(&fenetre);
  for (QWidget* w : std::initializer_list<QWidget*>{bouton, outil, boite_fenetre}) lf->addWidget(w);

  QDialog dialogue;
  auto* boite = new QLineEdit(&dialogue);
  auto* coche = new QCheckBox(&dialogue);
  auto* ok = new QPushButton(QStringLiteral("ok"), &dialogue);
  ok->setDefault(true);
  auto* autre = new QPushButton(QStringLiteral("autre"), &dialogue);
  autre->setAutoDefault(false);
  auto* ld = new QVBoxLayout(&dialogue);
  for (QWidget* w : std::initializer_list<QWidget*>{boite, coche, ok, autre}) ld->addWidget(w);

  QStringList presses;
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{bouton, outil, ok, autre}) {
    b->setObjectName(b->text().isEmpty() ? QStringLiteral("outil") : b->text());
    QObject::connect(b, &QAbstractButton::clicked, b, [&presses, b] { presses << b->objectName(); });
  }

  struct Cas {
    QWidget* cible;
    int touche;
    Qt::KeyboardModifiers modif;
    bool repetee;
    QString presse;  // the button pressed, empty for none
  };
  const Cas cas[] = {
      {bouton, Qt::Key_Return, Qt::NoModifier, false, "bouton"},
      {bouton, Qt::Key_Enter, Qt::KeypadModifier, false, "bouton"},
      {outil, Qt::Key_Return, Qt::NoModifier, false, "outil"},
      {bouton, Qt::Key_Return, Qt::ControlModifier, false, ""},
      {bouton, Qt::Key_Return, Qt::NoModifier, true, ""},  // a held key presses once
      {boite_fenetre, Qt::Key_Return, Qt::NoModifier, false, ""},
      // In a dialog: the focused button, not the default one; from a box or a tick box,
      // the default button as before.
      {autre, Qt::Key_Return, Qt::NoModifier, false, "autre"},
      {ok, Qt::Key_Return, Qt::NoModifier, false, "ok"},
      {boite, Qt::Key_Return, Qt::NoModifier, false, "ok"},
      {coche, Qt::Key_Enter, Qt::KeypadModifier, false, "ok"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.cible->objectName().toStdString() + " " + std::to_string(c.touche));
    QWidget* w = c.cible->window();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    c.cible->setFocus();
    ASSERT_EQ(focus(), c.cible);
    presses.clear();
    presser(c.touche, c.modif, c.repetee);
    EXPECT_EQ(presses, c.presse.isEmpty() ? QStringList() : QStringList{c.presse})
        << c.cible->objectName().toStdString() << " " << c.touche << " " << c.modif.toInt();
  }
}

// The warning of an incomplete table (the company record) opens on its "Table
// personalisation" button: Enter presses it, and it is the one drawn with the focus and the
// default frame, not the OK button beside it.
TEST(AvertissementTable, OpensOnItsButtonDrawnAsTheOneEnterPresses) {
  installer_entree_boutons();
  QStringList ouvertes;
  PorteeServices portee;
  services().fenetres.declarer(QStringLiteral("Editeur"), [&ouvertes] { ouvertes << "Editeur"; });
  FeuilleAvertissementTable f({QStringLiteral("Feuille_tablesociete"),
                               [] { return QStringLiteral("Table de personalisation"); },
                               [] { return QStringLiteral("La table n'est pas renseignée"); },
                               [] { return QStringLiteral("Table personalisation"); },
                               [] { return QStringLiteral("Editeur"); }});
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  attendre();
  auto* table = f.findChild<QPushButton*>(QStringLiteral("Cmd_table"));
  auto* ok = f.findChild<QPushButton*>(QStringLiteral("Command_ok"));
  ASSERT_EQ(focus(), table);
  EXPECT_TRUE(table->isDefault());
  EXPECT_FALSE(ok->isDefault());
  EXPECT_TRUE(f.testAttribute(Qt::WA_KeyboardFocusChange)) << "the focus ring is not drawn";
  EXPECT_TRUE(test::anneau_dessine(table, ok));
  presser(Qt::Key_Return);
  EXPECT_EQ(ouvertes, QStringList{"Editeur"});
  EXPECT_TRUE(f.isVisible());
}

// ---------------------------------------------------------------------------------------------

// The quotation's windows over an air item, with their balloons recorded.
class Fenetres : public ::testing::Test {
 protected:
  PorteeServices portee_;
  void SetUp() override {
    installer_fenetres_quotation(services().fenetres);
    installer_fenetres_documents(services().fenetres);
    test::article_air();
    test::creer_base_offres();
    etat_programme.numero = 12;
    etat_programme.lettre_poste = QStringLiteral("A");
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.push_back(d);
      return false;
    });
  }
  void TearDown() override {
    for (const QString& n : RegistreFenetres::instance().chargees()) {
      RegistreFenetres::instance().decharger(n);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    definir_afficheur_bulle({});
  }
  // The window registered as `nom`, opened and active.
  QWidget* ouvrir(const char* nom) {
    EXPECT_TRUE(ouvrir_fenetre(QLatin1String(nom)));
    auto* w = qobject_cast<QWidget*>(RegistreFenetres::instance().fenetre(QLatin1String(nom)));
    if (!w) return nullptr;
    activer(w);
    return w;
  }
  static void activer(QWidget* w) {
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    attendre();
  }
  bool chargee(const char* nom) const {
    return RegistreFenetres::instance().chargee(QLatin1String(nom));
  }
  test::Environnement env;
  std::vector<DemandeBulle> bulles;
};

// Enter on the button that has the focus, in the windows where only Space pressed it.
TEST_F(Fenetres, EnterPressesTheFocusedButton) {
  struct Cas {
    const char* fenetre;
    const char* bouton;
    std::function<void(QWidget*)> preparer;
    std::function<void()> verifier;
  };
  const Cas cas[] = {
      // The data sheet's save goes on to the header window.
      {"Feuille_data", "Cmd_enregistrer", {}, [this] {
         EXPECT_FALSE(chargee("Feuille_data"));
         EXPECT_TRUE(chargee("Feuille_offre"));
       }},
      // The header window's save checks the header: the customer is asked for first.
      {"Feuille_offre", "Cmd_enregistrement",
       [](QWidget* w) {
         w->findChild<QLineEdit*>(QStringLiteral("saisie_quantite"))->setText(QStringLiteral("1"));
       },
       [this] {
         ASSERT_FALSE(bulles.empty());
         EXPECT_EQ(bulles.front().titre, chaine(219));
       }},
      // "Autre item": the home page offers the next item of the same quotation.
      {"Feuille_item", "Cmd_condition", {}, [this] {
         EXPECT_EQ(etat_accueil().Label_menu1, chaine(234));
         EXPECT_EQ(etat_programme.ajout_item, 1);
         EXPECT_FALSE(chargee("Feuille_item"));
       }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.fenetre);
    test::article_air();
    etat_programme.ajout_item = 0;
    bulles.clear();
    QWidget* w = ouvrir(c.fenetre);
    ASSERT_NE(w, nullptr);
    if (c.preparer) c.preparer(w);
    auto* b = w->findChild<QPushButton*>(QLatin1String(c.bouton));
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled());
    b->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focus(), b);
    presser(Qt::Key_Return);
    c.verifier();
    for (const QString& n : RegistreFenetres::instance().chargees()) {
      RegistreFenetres::instance().decharger(n);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

using test::anneau_dessine;

// The header windows and the back-pressure dialog open with the focus, drawn, in their first
// box: the first word typed lands in it.
TEST_F(Fenetres, EachWindowOpensWithAVisibleFocusInItsFirstBox) {
  // A new quotation's header: the customer box, not the country options before it.
  {
    etat_programme.ajout_item = 0;
    QWidget* offre = ouvrir("Feuille_offre");
    ASSERT_NE(offre, nullptr);
    ASSERT_EQ(nom_focus(), QStringLiteral("saisie_nomclient"));
    QTest::keyClicks(nullptr, QStringLiteral("RAFFINERIE"));
    EXPECT_EQ(offre->findChild<QLineEdit*>(QStringLiteral("saisie_nomclient"))->text(),
              QStringLiteral("RAFFINERIE"));
    RegistreFenetres::instance().decharger(QStringLiteral("Feuille_offre"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The calculation note's header.
  {
    Feuille_note note;
    activer(&note);
    ASSERT_EQ(focus(), note.saisie_nomclient);
    QTest::keyClicks(nullptr, QStringLiteral("ACME"));
    EXPECT_EQ(note.saisie_nomclient->text(), QStringLiteral("ACME"));
  }
  // The next-item choices: the first one, its ring drawn.
  {
    test::article_air();
    article_courant.item = QStringLiteral("1");
    QWidget* item = ouvrir("Feuille_item");
    ASSERT_NE(item, nullptr);
    auto* premier = item->findChild<QPushButton*>(QStringLiteral("Cmd_strictementident"));
    ASSERT_EQ(focus(), premier);
    EXPECT_TRUE(anneau_dessine(premier, item->findChild<QPushButton*>(QStringLiteral("Cmd_exit"))));
    RegistreFenetres::instance().decharger(QStringLiteral("Feuille_item"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The back-pressure dialogs: the constant back pressure, its ring drawn.
  for (FluideSaisie fluide : {FluideSaisie::Gaz, FluideSaisie::Vapeur, FluideSaisie::Liquide}) {
    FeuilleContrepression d(fluide);
    activer(&d);
    ASSERT_EQ(focus(), d.bouton_constante) << nom_focus().toStdString();
    EXPECT_TRUE(anneau_dessine(d.bouton_constante, d.bouton_variable));
  }
}

// A control the keys reach shows that it has the focus: the browser's "Continuer" reached by
// Tab, and the toolbar after it with "Supprimer" last; the legislation window's first page as the
// window opens; the print window's choices once a quotation is chosen; Alt+Down on the
// browser's print button opens its printing-language arrow.
TEST_F(Fenetres, ControlsReachedByKeysShowTheirFocus) {
  {
    QWidget* navigateur = ouvrir("Feuille_treeview");
    ASSERT_NE(navigateur, nullptr);
    navigateur->resize(1200, 800);  // the whole toolbar in sight
    attendre();
    QStringList arrets;
    for (int i = 0; i < 20 && nom_focus() != QLatin1String("Cmd_exit"); ++i) {
      arrets << nom_focus();
      presser(Qt::Key_Tab);
    }
    ASSERT_EQ(nom_focus(), QStringLiteral("Cmd_exit")) << arrets.join(' ').toStdString();
    QWidget* continuer = focus();
    EXPECT_TRUE(anneau_dessine(continuer, navigateur->findChild<QWidget*>(QStringLiteral("TreeView1"))));
    // After it the toolbar's buttons that can be used, "Supprimer" last, then the tree.
    QStringList attendus;
    for (const char* b : {"Toolbar1_4", "Toolbar1_6", "Toolbar1_8", "Toolbar1_2"}) {
      const QWidget* w = navigateur->findChild<QWidget*>(QLatin1String(b));
      if (w->isEnabled() && w->isVisible()) attendus << QLatin1String(b);
    }
    attendus << QStringLiteral("TreeView1");
    continuer->setFocus(Qt::TabFocusReason);
    QStringList apres;
    for (int i = 0; i < attendus.size(); ++i) {
      presser(Qt::Key_Tab);
      apres << nom_focus();
    }
    EXPECT_EQ(apres, attendus);
    // The print button's arrow by keys, once an item can be printed.
    bool langue_ouverte = false;
    services().fenetres.declarer(fenetres::Feuille_impressionlangue,
                                 [&langue_ouverte] { langue_ouverte = true; });
    auto* imprimer = navigateur->findChild<QWidget*>(QStringLiteral("Toolbar1_8"));
    imprimer->setEnabled(true);
    imprimer->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focus(), imprimer);
    presser(Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(langue_ouverte);
    // Escape leaves the browser as "Continuer" does.
    activer(navigateur);
    navigateur->findChild<QWidget*>(QStringLiteral("TreeView1"))->setFocus(Qt::TabFocusReason);
    presser(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(chargee("Feuille_treeview"));
  }
  {
    Feuille_reglementation legislation;
    activer(&legislation);
    ASSERT_FALSE(legislation.options.isEmpty());
    ASSERT_EQ(focus(), legislation.options.first());
    EXPECT_FALSE(legislation.options.first()->isChecked());
    EXPECT_TRUE(anneau_dessine(legislation.options.first(), legislation.Command_quitter));
  }
  {
    article_courant.item = QStringLiteral("1");
    creatable(article_courant, etat_programme);
    ASSERT_EQ(enregtable(article_courant, etat_programme).issue, IssueEnregistrement::Enregistre);
    article_courant.offre_courante.clear();
    Feuille_edition f;
    activer(&f);
    ASSERT_EQ(nom_focus(), QStringLiteral("List_offre"));
    presser(Qt::Key_Return);
    ASSERT_EQ(nom_focus(), QStringLiteral("Option_fiche"));
    auto* fiche = f.findChild<QWidget*>(QStringLiteral("Option_fiche"));
    auto* recap = f.findChild<QWidget*>(QStringLiteral("Option_recap"));
    EXPECT_TRUE(anneau_dessine(fiche, recap));
    recap->setFocus(Qt::TabFocusReason);
    attendre();
    EXPECT_TRUE(anneau_dessine(recap, fiche));
  }
}

// The data sheet's Tab chain: from the model box straight to the remarks, no stop that does
// nothing (the picture beside the remarks), and on to the save.
TEST_F(Fenetres, TheDataSheetHasNoDeadTabStop) {
  QWidget* fiche = ouvrir("Feuille_data");
  ASSERT_NE(fiche, nullptr);
  auto* modele = fiche->findChild<QLineEdit*>(QStringLiteral("Text_fig"));
  modele->setFocus(Qt::TabFocusReason);
  presser(Qt::Key_Tab);
  EXPECT_EQ(nom_focus(), QStringLiteral("Text_remarques"));
  QStringList arrets;
  for (int i = 0; i < 200 && !arrets.contains(nom_focus()); ++i) {
    arrets << nom_focus();
    presser(Qt::Key_Tab);
  }
  EXPECT_FALSE(arrets.contains(QStringLiteral("cmd_rmarques"))) << arrets.join(' ').toStdString();
  EXPECT_TRUE(arrets.contains(QStringLiteral("Cmd_enregistrer"))) << arrets.join(' ').toStdString();
}

// The print dialog by keys: it opens on the quotations, its focus drawn; Enter on a quotation
// offers the prints and goes on to the first (not to "Quitter"); Enter there prints it.
TEST_F(Fenetres, ThePrintDialogIsUsedByKeys) {
  article_courant.item = QStringLiteral("1");
  creatable(article_courant, etat_programme);
  const ResultatEnregistrement r = enregtable(article_courant, etat_programme);
  ASSERT_EQ(r.issue, IssueEnregistrement::Enregistre) << r.texte.toStdString();
  article_courant.offre_courante.clear();
  QStringList imprimes;
  services().imprimante = [&imprimes](const DemandeImpression& d, const TravailImpression&) {
    imprimes << d.titre;
    return IssueImpression{ResultatImpression::annule, {}};
  };
  Feuille_edition f;
  services().fenetres.enregistrer(fenetres::Feuille_edition, &f,
                                  [](QObject* o) { static_cast<QWidget*>(o)->hide(); });
  activer(&f);
  ASSERT_EQ(nom_focus(), QStringLiteral("List_offre"));
  EXPECT_TRUE(f.testAttribute(Qt::WA_KeyboardFocusChange));
  presser(Qt::Key_Return);
  EXPECT_EQ(article_courant.offre_courante, QStringLiteral("OF12_A"));
  EXPECT_TRUE(f.isVisible());
  ASSERT_EQ(nom_focus(), QStringLiteral("Option_fiche"));
  EXPECT_TRUE(imprimes.isEmpty());
  presser(Qt::Key_Return);
  EXPECT_EQ(imprimes.size(), 1);
  EXPECT_FALSE(f.isVisible());
}

}  // namespace
