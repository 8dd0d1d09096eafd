// The address book's windows as a user drives them: the first run, the entry form and its
// first-use prefix question, the views, and delete, cut, undo and copy on the grid.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QImage>
#include <functional>

#include "addressbook/boites.h"
#include "addressbook/carnet.h"
#include "addressbook/reglages.h"
#include "addressbook/ui/feuille_parametre.h"
#include "addressbook/ui/frm_main.h"
#include "addressbook/ui/boites_qt.h"
#include "addressbook/ui/frm_new_ref.h"
#include "common/base.h"
#include "common/chemins.h"
#include "common/messages.h"
#include "common/ui/touches.h"
#include "common/fichier_client.h"
#include "common/services.h"
#include "tests/support/carnet_test.h"
#include "tests/support/outils_test.h"

namespace orifex::carnet {
namespace {

using essai::client;
using essai::lire;

// Runs `faire` on the modal window named `nom` once it shows (the caller then opens it).
void quand_modal(const QString& nom, std::function<void(QWidget*)> faire) {
  auto* minuteur = new QTimer;
  minuteur->setInterval(10);
  QObject::connect(minuteur, &QTimer::timeout, [minuteur, nom, faire] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w->objectName() != nom || !w->isVisible()) return;
    minuteur->stop();
    minuteur->deleteLater();
    QApplication::setActiveWindow(w);
    faire(w);
  });
  minuteur->start();
}

class FenetreCarnet : public ::testing::Test {
 protected:
  test::Environnement env;
  PorteeServices portee;
  essai::BoitesEnregistrees enregistreur;
  QList<Boite>& boites = enregistreur.vues;
  QList<Reponse>& reponses = enregistreur.reponses;
  QList<int> sons;
  QString demarrage = QStringLiteral("essai-%1").arg(QCoreApplication::applicationPid());
  std::unique_ptr<frmMain> w;

  void SetUp() override {
    services().son = [this](int id) { sons.append(id); };
  }
  void TearDown() override {
    w.reset();
    QFile::remove(chemin_annulation(demarrage));
  }
  QString fichier() const { return env.programme() + QStringLiteral("/orifexclient.fic"); }
  void remplir(const QList<FicheClient>& fiches) { essai::ecrire_fiches(fichier(), fiches); }
  void ouvrir() {
    w = std::make_unique<frmMain>(demarrage);
    w->show();
    QApplication::setActiveWindow(w.get());
    w->ouvrir_rep();
  }
  QStringList contacts_vus() {
    QStringList r;
    for (int i = 0; i < w->vue()->rowCount(); ++i) r << w->vue()->cellule(i, ColContact);
    return r;
  }
  QStringList contacts_fichier() {
    QStringList r;
    for (const FicheClient& f : FichierClient(fichier()).toutes()) r << f.contact;
    return r;
  }
  void onglet(const QString& lettre) {
    auto* t = w->findChild<QTabBar*>(QStringLiteral("tbsRep"));
    for (int i = 0; i < t->count(); ++i) {
      if (t->tabText(i) == lettre) t->setCurrentIndex(i);
    }
  }
  void choisir_ligne(int ligne) {
    QApplication::setActiveWindow(w.get());
    w->grille()->setFocus();
    w->grille()->setCurrentIndex(w->vue()->index(ligne, 0));
  }
};

TEST_F(FenetreCarnet, FirstRunCreatesTheFileAndEveryCommandIsUsable) {
  ASSERT_FALSE(QFile::exists(fichier()));
  ouvrir();
  EXPECT_TRUE(QFile::exists(fichier()));
  EXPECT_EQ(QFileInfo(fichier()).size(), 0);
  EXPECT_TRUE(w->findChild<QMenu*>(QStringLiteral("mnuRef"))->isEnabled());
  EXPECT_TRUE(w->action(QStringLiteral("optFloppySave"))->isEnabled());
  EXPECT_TRUE(w->bouton(5)->isVisible());
  EXPECT_FALSE(w->action(QStringLiteral("optUndo"))->isEnabled());
  EXPECT_EQ(w->texte_nombre(), QStringLiteral("Aucune référence."));
  EXPECT_EQ(w->texte_panneau1(), QStringLiteral("Répertoire alphanumérique  -  Prêt."));
  EXPECT_TRUE(lire(chemin_reglages()).startsWith("[annuaire_clients]\r\npremier =0\r\n"));
  EXPECT_TRUE(boites.isEmpty());
}

TEST_F(FenetreCarnet, NewRecordsAfterThePrefixQuestionThenModifyAndDuplicate) {
  ouvrir();
  quand_modal(QStringLiteral("feuille_parametre"), [](QWidget* p) {
    auto* f = static_cast<feuille_parametre*>(p);
    QTest::keyClicks(f->Text_prefix, QStringLiteral("x0"));  // only the digit stays
    EXPECT_EQ(f->Text_prefix->text(), QStringLiteral("0"));
    f->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  });
  QString etat;
  quand_modal(QStringLiteral("frmNewRef"), [&etat, this](QWidget* d) {
    auto* f = static_cast<frmNewRef*>(d);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Création d'une référence"));
    EXPECT_EQ(f->Text_prefix->text(), QStringLiteral("0"));
    EXPECT_EQ(f->txtMinitel->text(), QStringLiteral("000"));
    EXPECT_EQ(f->txtNomPays->text(), QStringLiteral("France"));
    // A French customer typed field by field, Enter moving on.
    f->txtDescript->setFocus();
    QTest::keyClicks(f->txtDescript, QStringLiteral("Dupont "));
    f->txtDescript->insert(QStringLiteral("Hélène"));
    QTest::keyClick(f->txtDescript, Qt::Key_Return);
    EXPECT_TRUE(f->cboTheme->hasFocus());
    QTest::keyClicks(f->cboTheme->lineEdit(), QStringLiteral("Vannes & Cie"));
    f->txtPhone->setFocus();
    QTest::keyClicks(f->txtPhone, QStringLiteral("05a47281936"));
    EXPECT_EQ(f->txtPhone->text(), QStringLiteral("0547281936"));
    f->cmdOK->click();
    EXPECT_EQ(f->txtDescript->text(), QString());  // emptied for the next one
    EXPECT_EQ(f->txtMinitel->text(), QString());
    EXPECT_TRUE(f->Timer1->isActive());
    etat = f->StatusBar1->currentMessage();
    // A foreign one: the country is chosen from the list.
    QTest::keyClicks(f->txtDescript, QStringLiteral("Schmidt"));
    f->cboTheme->setEditText(QStringLiteral("Ventil GmbH"));
    f->txtMinitel->setFocus();
    EXPECT_TRUE(f->lstPays->isVisible());
    const auto trouves = f->lstPays->findItems(QStringLiteral("Allemagne"), Qt::MatchExactly);
    EXPECT_EQ(trouves.size(), 1);
    f->lstPays->setCurrentItem(trouves.value(0));
    const QRect r = f->lstPays->visualItemRect(trouves.value(0));
    QTest::mouseClick(f->lstPays->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(f->txtMinitel->text(), QStringLiteral("003"));
    EXPECT_FALSE(f->lstPays->isVisible());
    f->Text_prefix->setText(QStringLiteral("9"));
    f->txtWeb->setFocus();
    EXPECT_EQ(f->txtWeb->text(), QStringLiteral("http://"));
    QTest::keyClick(f->txtDescript, Qt::Key_Return, Qt::ControlModifier);  // Ctrl+Enter: OK
    f->cmdCancel->click();
  });
  w->action(QStringLiteral("optNewRef"))->trigger();
  EXPECT_EQ(etat, QStringLiteral("La référence a été enregistrée !"));
  EXPECT_EQ(sons, (QList<int>{10, 10}));
  const QList<FicheClient> fiches = FichierClient(fichier()).toutes();
  ASSERT_EQ(fiches.size(), 2);
  EXPECT_EQ(fiches[0].contact, QStringLiteral("Dupont Hélène"));
  EXPECT_EQ(fiches[0].societe, QStringLiteral("Vannes & Cie"));
  EXPECT_EQ(fiches[0].pays, QStringLiteral("000"));
  EXPECT_EQ(fiches[0].prefixe, QStringLiteral("0"));
  EXPECT_EQ(fiches[1].pays, QStringLiteral("003"));
  EXPECT_EQ(fiches[1].prefixe, QStringLiteral("9"));
  EXPECT_EQ(fiches[1].page_web, QString());  // the box's "http://" alone is no page
  EXPECT_TRUE(boites.isEmpty());
  onglet(QStringLiteral("D"));
  EXPECT_EQ(contacts_vus(), QStringList{QStringLiteral("Dupont Hélène")});
  EXPECT_EQ(w->vue()->cellule(0, ColTelephone), QStringLiteral("05-47-28-19-36"));

  // Modify: the form closes after the write, the record keeps its place.
  choisir_ligne(0);
  quand_modal(QStringLiteral("frmNewRef"), [](QWidget* d) {
    auto* f = static_cast<frmNewRef*>(d);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Modifier une référence"));
    EXPECT_EQ(f->txtPhone->text(), QStringLiteral("0547281936"));
    f->txtPhone->setText(QStringLiteral("0547281999"));
    f->cmdOK->click();
  });
  w->bouton(6)->trigger();
  EXPECT_EQ(FichierClient(fichier()).toutes()[0].telephone, QStringLiteral("0547281999"));
  EXPECT_EQ(FichierClient(fichier()).nombre_fiches(), 2);

  // Duplicate, OK twice: two copies appended, the original unchanged. The second OK and the
  // closing by Enter on the focused button, as everywhere in the program.
  choisir_ligne(0);
  quand_modal(QStringLiteral("frmNewRef"), [](QWidget* d) {
    auto* f = static_cast<frmNewRef*>(d);
    f->cmdOK->click();
    f->cmdOK->setFocus();
    QTest::keyClick(f->cmdOK, Qt::Key_Return);
    f->cmdCancel->setFocus();
    QTest::keyClick(f->cmdCancel, Qt::Key_Return);
    EXPECT_FALSE(f->isVisible());
  });
  w->action(QStringLiteral("optCopy"))->trigger();
  EXPECT_EQ(contacts_fichier(), (QStringList{QStringLiteral("Dupont Hélène"), QStringLiteral("Schmidt"),
                                             QStringLiteral("Dupont Hélène"), QStringLiteral("Dupont Hélène")}));
  EXPECT_EQ(contacts_vus().size(), 3);
  EXPECT_EQ(w->texte_nombre(), QStringLiteral("3 références :"));
}

// A file refused at a record: the window says so, naming the record, shows the records before
// it, and its status bar says the refusal instead of "Prêt.".
TEST_F(FenetreCarnet, AFileRefusedAtARecordIsSaidAndTheStatusBarIsNotReady) {
  remplir({client(QStringLiteral("Alpha")), client(QStringLiteral("Bravo"), {}, {}, QStringLiteral("abc")),
           client(QStringLiteral("Charlie"))});
  FichierIni(chemin_reglages()).ecrire(QStringLiteral("annuaire_clients"), QStringLiteral("premier"), QStringLiteral("1"));
  ouvrir();
  ASSERT_FALSE(boites.isEmpty());
  EXPECT_TRUE(boites[0].texte.contains(QStringLiteral("à la fiche 2 : le code pays « abc »")))
      << boites[0].texte.toStdString();
  EXPECT_EQ(contacts_vus(), QStringList{QStringLiteral("Alpha")});
  EXPECT_FALSE(w->texte_panneau1().contains(QStringLiteral("Prêt"))) << w->texte_panneau1().toStdString();
  EXPECT_TRUE(w->texte_panneau1().contains(QStringLiteral("fiche 2"))) << w->texte_panneau1().toStdString();
}

TEST_F(FenetreCarnet, AnUnknownCountryShowsFranceAndAMissingContactIsRefused) {
  remplir({client(QStringLiteral("Zorro"), {}, {}, QStringLiteral("999"))});
  FichierIni(chemin_reglages()).ecrire(QStringLiteral("annuaire_clients"), QStringLiteral("premier"), QStringLiteral("1"));
  const FichierCarnet carnet(fichier(), QString());
  frmNewRef f(carnet, 1, false);
  EXPECT_EQ(f.txtMinitel->text(), QStringLiteral("999"));
  EXPECT_EQ(f.txtNomPays->text(), QStringLiteral("France"));
  f.txtDescript->clear();
  f.valider();
  ASSERT_EQ(boites.size(), 1);
  EXPECT_EQ(boites[0].titre, QStringLiteral("Saisie manquante"));
  EXPECT_FALSE(f.fiche_enregistree());
  EXPECT_EQ(contacts_fichier(), QStringList{QStringLiteral("Zorro")});
}

// The form speaks in its own status bar, sorts its countries, and opens their list in room
// kept for it: OK and Fermer stay where the pointer found them.
TEST_F(FenetreCarnet, TheFormsOwnStatusBarSortedCountriesAndButtonsThatStayPut) {
  FichierIni(chemin_reglages()).ecrire(QStringLiteral("annuaire_clients"), QStringLiteral("premier"), QStringLiteral("1"));
  const FichierCarnet carnet(fichier(), QString());
  frmNewRef f(carnet, -1, false);
  f.show();
  EXPECT_EQ(f.StatusBar1->currentMessage(), QStringLiteral("Tapez <Tab> ou <Entrée> pour valider chaque saisie."));
  EXPECT_EQ(f.cmdOK->toolTip(), QStringLiteral("Enregistre la référence"));
  EXPECT_EQ(f.cmdCancel->toolTip(), QStringLiteral("Annule et quitte"));
  EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label_prefix"))->text(),
            QStringLiteral("Pour acceder à une ligne exterieure (Si néant = OK)"));
  const QRect ok = f.cmdOK->geometry(), fermer = f.cmdCancel->geometry();
  f.txtMinitel->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(f.lstPays->isVisible());
  EXPECT_EQ(f.cmdOK->geometry(), ok);
  EXPECT_EQ(f.cmdCancel->geometry(), fermer);
  QStringList pays;
  for (int i = 0; i < f.lstPays->count(); ++i) pays << f.lstPays->item(i)->text();
  ASSERT_GT(pays.size(), 2);
  QStringList tries = pays;
  std::sort(tries.begin(), tries.end(), [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
  EXPECT_EQ(pays, tries);
  f.Text_prefix->setFocus();
  EXPECT_EQ(f.StatusBar1->currentMessage(), QStringLiteral("Entrez le préfix pour accéder à une ligne exterieure"));
}

// The one-character "Préfixe" boxes of the record form and of the prefix window show that
// they have the focus, reached by Tab or as the window opens: drawn otherwise with it, and
// wide enough for their character with the caret beside it.
TEST_F(FenetreCarnet, ThePrefixBoxesShowTheirFocus) {
  FichierIni(chemin_reglages()).ecrire(QStringLiteral("annuaire_clients"), QStringLiteral("premier"), QStringLiteral("1"));
  const auto dessine_avec_le_focus = [](QLineEdit* boite, QWidget* ailleurs) {
    QApplication::processEvents();
    const QImage avec = boite->grab().toImage();
    ailleurs->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    const QFontMetrics m(boite->font());
    EXPECT_GE(boite->width(), 3 * m.horizontalAdvance(QLatin1Char('0')) + 8);
    return boite->grab().toImage() != avec;
  };
  {
    frmNewRef f(FichierCarnet(fichier(), QString()), -1, false);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.txtMinitel->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.txtMinitel, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.Text_prefix);
    EXPECT_TRUE(dessine_avec_le_focus(f.Text_prefix, f.txtDescript));
  }
  {
    feuille_parametre p;
    p.show();
    p.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    ASSERT_EQ(QApplication::focusWidget(), p.Text_prefix);
    EXPECT_TRUE(dessine_avec_le_focus(p.Text_prefix, p.findChild<QWidget*>(QStringLiteral("Command1"))));
  }
}

TEST_F(FenetreCarnet, DeleteCutUndoAndCopyOnTheGrid) {
  remplir({client(QStringLiteral("Alice"), QStringLiteral("Zeta")),
           client(QStringLiteral("Bravo"), QStringLiteral("Alpha"), QStringLiteral("0512345678")),
           client(QStringLiteral("Arthur"), QStringLiteral("Alpha")),
           client(QStringLiteral("Anne"), QStringLiteral("Beta")),
           client(QStringLiteral("Amélie"), QString())});
  const QByteArray avant = lire(fichier());
  ouvrir();
  EXPECT_EQ(contacts_vus(), (QStringList{QStringLiteral("Alice"), QStringLiteral("Amélie"),
                                         QStringLiteral("Anne"), QStringLiteral("Arthur")}));

  // Nothing selected: the message, nothing changed.
  w->grille()->setCurrentIndex({});
  QTest::keyClick(w->grille(), Qt::Key_Delete);
  ASSERT_EQ(boites.size(), 1);
  EXPECT_EQ(boites[0].texte, QStringLiteral("Aucune référence sélectionnée. Veuillez sélectionner "
                                            "la référence à supprimer."));
  boites.clear();

  // Sorted by company, three rows selected from the bottom up: exactly those three go.
  w->action(QStringLiteral("optSortBy_1"))->trigger();
  EXPECT_EQ(contacts_vus(), (QStringList{QStringLiteral("Amélie"), QStringLiteral("Arthur"),
                                         QStringLiteral("Anne"), QStringLiteral("Alice")}));
  choisir_ligne(3);
  w->grille()->selectionModel()->select(
      QItemSelection(w->vue()->index(1, 0), w->vue()->index(3, 0)),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  reponses = {Reponse::Non};
  QTest::keyClick(w->grille(), Qt::Key_Delete);
  ASSERT_EQ(boites.size(), 1);
  EXPECT_EQ(boites[0].titre, QStringLiteral("Confirmation de la suppression"));
  EXPECT_EQ(boites[0].texte, QStringLiteral("Êtes vous sûr(e) de vouloir supprimer ces 3 références ?"));
  EXPECT_EQ(lire(fichier()), avant);
  QTest::keyClick(w->grille(), Qt::Key_Delete);
  EXPECT_EQ(contacts_fichier(), (QStringList{QStringLiteral("Bravo"), QStringLiteral("Amélie")}));
  EXPECT_EQ(contacts_vus(), QStringList{QStringLiteral("Amélie")});
  EXPECT_TRUE(w->action(QStringLiteral("optUndo"))->isEnabled());

  // Undo brings every record back at its number.
  w->action(QStringLiteral("optUndo"))->trigger();
  EXPECT_EQ(lire(fichier()), avant);
  EXPECT_FALSE(w->action(QStringLiteral("optUndo"))->isEnabled());

  // Cut: the row's text on the clipboard, kept when the deletion is declined.
  w->action(QStringLiteral("optSortBy_99"))->trigger();
  onglet(QStringLiteral("B"));
  choisir_ligne(0);
  boites.clear();
  reponses = {Reponse::Annuler};
  w->action(QStringLiteral("optCut"))->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("Bravo ,  Alpha ,  05-12-34-56-78 ,  000"));
  ASSERT_EQ(boites.size(), 1);
  EXPECT_EQ(boites[0].texte,
            QStringLiteral("Êtes vous sûr(e) de vouloir supprimer la référence \"Bravo\"?"));
  EXPECT_EQ(lire(fichier()), avant);
  w->action(QStringLiteral("optcopref"))->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Mr Bravo / Tél. : 05-12-34-56-78"));
  w->action(QStringLiteral("optCut"))->trigger();
  EXPECT_EQ(FichierClient(fichier()).nombre_fiches(), 4);
  EXPECT_EQ(w->texte_nombre(), QStringLiteral("Aucune référence."));

  // An undo copy gone: the message, the file as it is.
  QFile::remove(chemin_annulation(demarrage));
  boites.clear();
  const QByteArray apres = lire(fichier());
  w->action(QStringLiteral("optUndo"))->trigger();
  ASSERT_EQ(boites.size(), 1);
  EXPECT_EQ(boites[0].texte, QStringLiteral("Impossible d'annuler (fichier cache introuvable)"));
  EXPECT_EQ(lire(fichier()), apres);
}

TEST_F(FenetreCarnet, UndoAfterAnAdditionTakesBackTheAdditionOnly) {
  FichierIni(chemin_reglages()).ecrire(QStringLiteral("annuaire_clients"), QStringLiteral("premier"), QStringLiteral("1"));
  remplir({client(QStringLiteral("Alice")), client(QStringLiteral("Arthur")), client(QStringLiteral("Anne"))});
  ouvrir();
  choisir_ligne(0);  // Alice
  QTest::keyClick(w->grille(), Qt::Key_Delete);
  const QByteArray apres_suppression = lire(fichier());
  EXPECT_EQ(contacts_fichier(), (QStringList{QStringLiteral("Arthur"), QStringLiteral("Anne")}));
  quand_modal(QStringLiteral("frmNewRef"), [](QWidget* d) {
    auto* f = static_cast<frmNewRef*>(d);
    f->txtDescript->setText(QStringLiteral("Nouveau Client"));
    f->cmdOK->click();
    f->cmdCancel->click();
  });
  w->action(QStringLiteral("optNewRef"))->trigger();
  EXPECT_EQ(contacts_fichier().last(), QStringLiteral("Nouveau Client"));
  ASSERT_TRUE(w->action(QStringLiteral("optUndo"))->isEnabled());
  boites.clear();
  w->action(QStringLiteral("optUndo"))->trigger();
  EXPECT_TRUE(boites.isEmpty());
  EXPECT_EQ(lire(fichier()), apres_suppression);
  EXPECT_FALSE(w->action(QStringLiteral("optUndo"))->isEnabled());
}

TEST_F(FenetreCarnet, TwoWindowsDeleteTheRecordEachShows) {
  remplir({client(QStringLiteral("Alice")), client(QStringLiteral("Arthur")), client(QStringLiteral("Anne"))});
  ouvrir();
  frmMain autre(demarrage + QStringLiteral("-2"));
  autre.show();
  autre.ouvrir_rep();
  // The first window deletes Alice; the second still shows Alice, Anne, Arthur.
  choisir_ligne(0);
  QTest::keyClick(w->grille(), Qt::Key_Delete);
  QApplication::setActiveWindow(&autre);
  autre.grille()->setFocus();
  ASSERT_EQ(autre.vue()->cellule(2, ColContact), QStringLiteral("Arthur"));
  autre.grille()->setCurrentIndex(autre.vue()->index(2, 0));
  boites.clear();
  autre.supprimer_fiches();
  ASSERT_EQ(boites.size(), 1);
  EXPECT_EQ(boites[0].texte, QStringLiteral("Êtes vous sûr(e) de vouloir supprimer la référence \"Arthur\"?"));
  EXPECT_EQ(contacts_fichier(), QStringList{QStringLiteral("Anne")});
  // The first window still shows Arthur, deleted meanwhile: said, nothing deleted, and its
  // grid then shows the file as it is.
  ASSERT_EQ(contacts_vus(), (QStringList{QStringLiteral("Anne"), QStringLiteral("Arthur")}));
  choisir_ligne(1);
  boites.clear();
  QTest::keyClick(w->grille(), Qt::Key_Delete);
  ASSERT_EQ(boites.size(), 2);
  EXPECT_TRUE(boites[1].texte.contains(QStringLiteral("modifiée ou supprimée par un autre programme")));
  EXPECT_EQ(contacts_fichier(), QStringList{QStringLiteral("Anne")});
  EXPECT_EQ(contacts_vus(), QStringList{QStringLiteral("Anne")});
  QFile::remove(chemin_annulation(demarrage + QStringLiteral("-2")));
}

// The form asks the suite's one question (in the address book's boxes, as the program shows
// it), by Escape, by its close box and by a command that closes every window.
TEST_F(FenetreCarnet, EscapeAsksBeforeDiscardingTypedInput) {
  FichierIni(chemin_reglages()).ecrire(QStringLiteral("annuaire_clients"), QStringLiteral("premier"), QStringLiteral("1"));
  const FichierCarnet carnet(fichier(), QString());
  definir_question([](const QString& titre, const QString& texte) {
    return montrer({Icone::Question, titre, texte, Boutons::OuiNon, Reponse::Non}) == Reponse::Oui;
  });
  {
    // Nothing typed: Escape closes at once.
    frmNewRef f(carnet, -1, false);
    f.show();
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(boites.isEmpty());
  }
  frmNewRef f(carnet, -1, false);
  f.show();
  QApplication::setActiveWindow(&f);
  f.txtDescript->setFocus();
  QTest::keyClicks(f.txtDescript, QStringLiteral("Dupont"));
  reponses = {Reponse::Non};
  QTest::keyClick(f.txtDescript, Qt::Key_Escape);
  ASSERT_EQ(boites.size(), 1);
  EXPECT_EQ(boites[0].icone, Icone::Question);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.txtDescript->text(), QStringLiteral("Dupont"));
  // The close box asks the same way, and so does a command that closes every window.
  reponses = {Reponse::Non};
  f.close();
  EXPECT_EQ(boites.size(), 2);
  EXPECT_TRUE(f.isVisible());
  reponses = {Reponse::Non};
  EXPECT_FALSE(abandonner_saisies(QStringLiteral("Fichier client")));
  EXPECT_EQ(boites.size(), 3);
  EXPECT_EQ(boites[2].titre, f.windowTitle());
  EXPECT_TRUE(f.isVisible());
  reponses = {Reponse::Oui};
  QTest::keyClick(f.txtDescript, Qt::Key_Escape);
  EXPECT_EQ(boites.size(), 4);
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(QFile::exists(fichier()) && QFileInfo(fichier()).size() > 0);
  definir_question({});
}

// By keys alone a new record reaches "OK": Enter in the last box, the prefix, goes on to it,
// its focus drawn, as Enter from the country box does.
TEST_F(FenetreCarnet, EnterFromThePrefixReachesOk) {
  FichierIni(chemin_reglages()).ecrire(QStringLiteral("annuaire_clients"), QStringLiteral("premier"), QStringLiteral("1"));
  const FichierCarnet carnet(fichier(), QString());
  frmNewRef f(carnet, -1, false);
  f.show();
  QApplication::setActiveWindow(&f);
  f.txtDescript->setFocus();
  QTest::keyClicks(f.txtDescript, QStringLiteral("Dupont"));
  f.cboTheme->setEditText(QStringLiteral("Chimie Est"));
  f.Text_prefix->setFocus();
  QTest::keyClick(f.Text_prefix, Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), f.cmdOK);
  EXPECT_TRUE(f.testAttribute(Qt::WA_KeyboardFocusChange));
}

// Enter pressed on the desktop's box of a question that would throw typed input away answers
// "Non": the record stays. Asked by the form's Escape and by the suite's own question.
TEST_F(FenetreCarnet, EnterOnTheCloseQuestionKeepsTheRecord) {
  FichierIni(chemin_reglages()).ecrire(QStringLiteral("annuaire_clients"), QStringLiteral("premier"), QStringLiteral("1"));
  const FichierCarnet carnet(fichier(), QString());
  installer_boites_qt();
  // Enter on the next message box that shows; its "Oui" and "Non" are read as they stand.
  QString question;
  const auto entree_sur_la_question = [&question] {
    auto* minuteur = new QTimer;
    minuteur->setInterval(10);
    QObject::connect(minuteur, &QTimer::timeout, [minuteur, &question] {
      auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!m || !m->isVisible()) return;
      minuteur->stop();
      minuteur->deleteLater();
      question = m->text();
      EXPECT_EQ(m->defaultButton(), m->button(QMessageBox::No)) << question.toStdString();
      QTest::keyClick(m, Qt::Key_Return);
    });
    minuteur->start();
  };

  frmNewRef f(carnet, -1, false);
  f.show();
  QApplication::setActiveWindow(&f);
  f.txtDescript->setFocus();
  QTest::keyClicks(f.txtDescript, QStringLiteral("Dupont"));
  entree_sur_la_question();
  QTest::keyClick(f.txtDescript, Qt::Key_Escape);
  EXPECT_TRUE(question.contains(QStringLiteral("Fermer sans garder ce qui a été saisi")))
      << question.toStdString();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.txtDescript->text(), QStringLiteral("Dupont"));

  question.clear();
  entree_sur_la_question();
  EXPECT_FALSE(abandonner_saisie(QStringLiteral("Fichier client")));
  EXPECT_FALSE(question.isEmpty());

  definir_question({});
  definir_afficheur_boites({});
}

TEST_F(FenetreCarnet, TheFormRefusesACharacterTheFileCannotStore) {
  FichierIni(chemin_reglages()).ecrire(QStringLiteral("annuaire_clients"), QStringLiteral("premier"), QStringLiteral("1"));
  remplir({client(QStringLiteral("Alice"))});
  const QByteArray avant = lire(fichier());
  frmNewRef f(FichierCarnet(fichier(), QString()), -1, false);
  f.show();
  f.txtDescript->setText(QStringLiteral("Marek"));
  f.cboTheme->setEditText(QStringLiteral("Łódzka"));
  f.valider();
  ASSERT_EQ(boites.size(), 1);
  EXPECT_TRUE(boites[0].texte.contains(QStringLiteral("« Ł » (U+0141)"))) << boites[0].texte.toStdString();
  EXPECT_FALSE(f.fiche_enregistree());
  EXPECT_EQ(lire(fichier()), avant);
}

// With the grid's focus, the letter tabs answer Ctrl+Tab (round the strip), Ctrl+Shift+Tab,
// Ctrl+Page Up and Down, and the arrows Right and Left (up to the strip's ends); the grid shows
// the tab's contacts.
TEST_F(FenetreCarnet, TheLetterTabsAnswerTheKeysFromTheGrid) {
  remplir({client(QStringLiteral("Arnaud")), client(QStringLiteral("Bernard")),
           client(QStringLiteral("Zola"))});
  ouvrir();
  auto* t = w->findChild<QTabBar*>(QStringLiteral("tbsRep"));
  ASSERT_EQ(t->tabText(t->currentIndex()), QStringLiteral("A"));
  w->grille()->setFocus();
  ASSERT_TRUE(w->grille()->hasFocus());
  const auto touche = [this](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(w->grille(), k, m);
    QCoreApplication::processEvents();
  };
  const auto lettre = [t] { return t->tabText(t->currentIndex()); };
  touche(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(lettre(), QStringLiteral("B"));
  EXPECT_EQ(contacts_vus(), QStringList{QStringLiteral("Bernard")});
  touche(Qt::Key_Right);
  EXPECT_EQ(lettre(), QStringLiteral("C"));
  touche(Qt::Key_Left);
  touche(Qt::Key_Left);
  EXPECT_EQ(lettre(), QStringLiteral("A"));
  touche(Qt::Key_Left);  // the first tab: the arrow stops there
  EXPECT_EQ(lettre(), QStringLiteral("A"));
  touche(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);  // round to the last
  EXPECT_EQ(lettre(), QStringLiteral("0-9"));
  touche(Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(lettre(), QStringLiteral("Z"));
  EXPECT_EQ(contacts_vus(), QStringList{QStringLiteral("Zola")});
  touche(Qt::Key_PageDown, Qt::ControlModifier);
  touche(Qt::Key_Tab, Qt::ControlModifier);  // round to the first
  EXPECT_EQ(lettre(), QStringLiteral("A"));
  EXPECT_TRUE(w->grille()->hasFocus());
}

TEST_F(FenetreCarnet, CompanyViewLogoAndStatusHelp) {
  remplir({client(QStringLiteral("Alice"), QStringLiteral("3M")),
           client(QStringLiteral("Bravo"), QStringLiteral("alpha")),
           client(QStringLiteral("Carla"), QStringLiteral("  ")),
           client(QStringLiteral("Dan"), QStringLiteral("ALPHA "))});
  ouvrir();
  w->bouton(12)->trigger();
  auto* societes = w->findChild<QComboBox*>(QStringLiteral("cboThemes"));
  ASSERT_TRUE(societes->isVisible());
  EXPECT_FALSE(w->findChild<QTabBar*>(QStringLiteral("tbsRep"))->isVisible());
  // "<aucun>" stays first even before a company whose name sorts ahead of it.
  EXPECT_EQ(societes->itemText(0), QStringLiteral("<aucun>"));
  EXPECT_EQ(societes->itemText(1), QStringLiteral("3M"));
  EXPECT_EQ(societes->count(), 3);
  EXPECT_EQ(contacts_vus(), QStringList{QStringLiteral("Carla")});
  societes->setCurrentIndex(2);
  emit societes->activated(2);
  EXPECT_EQ(contacts_vus(), (QStringList{QStringLiteral("Bravo"), QStringLiteral("Dan")}));
  EXPECT_EQ(w->texte_panneau1(), QStringLiteral("Répertoire thématique  -  Prêt."));
  EXPECT_TRUE(w->bouton(12)->isChecked());
  EXPECT_FALSE(w->bouton(11)->isChecked());
  w->action(QStringLiteral("optAlphaRep"))->trigger();
  EXPECT_EQ(contacts_vus(), QStringList{QStringLiteral("Alice")});

  // Status help: the button under the pointer, then the ready text as soon as the pointer is
  // over the grid.
  auto* barre = w->findChild<QToolBar*>(QStringLiteral("Toolbar"));
  for (const auto& [index, aide] : {std::pair{5, "Ajouter une référence au fichier."},
                                    std::pair{7, "Supprimer la fiche."}}) {
    QEnterEvent entree(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(barre->widgetForAction(w->bouton(index)), &entree);
    EXPECT_EQ(w->texte_panneau1(), QString::fromUtf8(aide));
  }
  QTest::mouseMove(w->grille()->viewport(), QPoint(20, 20));
  EXPECT_EQ(w->texte_panneau1(), QStringLiteral("Répertoire alphanumérique  -  Prêt."));

  // The logo: hidden, its animation is greyed and stops; shown again, it resumes.
  EXPECT_TRUE(w->logo_anime());
  w->action(QStringLiteral("optShowLogo"))->trigger();
  EXPECT_FALSE(w->action(QStringLiteral("optAnimLogo"))->isEnabled());
  EXPECT_FALSE(w->logo_anime());
  w->action(QStringLiteral("optShowLogo"))->trigger();
  EXPECT_TRUE(w->logo_anime());
}

// Both editors by Enter alone: from the country box (its list shown) Enter goes on to "OK",
// its focus drawn; the next Enter writes. Creation keeps the form open on the contact, the
// modification closes it; either way, once the form is gone the grid has the keys, its focus
// drawn, on the record modified or the one it was on.
TEST_F(FenetreCarnet, EnterFromTheCountryBoxInBothEditors) {
  remplir({client(QStringLiteral("Alpha"), QStringLiteral("A SA"), {}, QStringLiteral("000")),
           client(QStringLiteral("Zorro"), QStringLiteral("Z SA"), {}, QStringLiteral("003"))});
  FichierIni(chemin_reglages()).ecrire(QStringLiteral("annuaire_clients"), QStringLiteral("premier"), QStringLiteral("1"));
  ouvrir();
  const auto focus = [] { return QApplication::focusWidget(); };
  for (const bool creation : {true, false}) {
    SCOPED_TRACE(creation ? "creation" : "modification");
    choisir_ligne(0);
    const QString choisi = w->vue()->cellule(0, ColContact);
    ASSERT_EQ(choisi, QStringLiteral("Alpha"));
    bool vu = false;
    quand_modal(QStringLiteral("frmNewRef"), [&](QWidget* d) {
      auto* f = static_cast<frmNewRef*>(d);
      vu = true;
      f->txtDescript->setFocus();
      if (creation) QTest::keyClicks(f->txtDescript, QStringLiteral("Dupont"));
      for (int i = 0; i < 7; ++i) QTest::keyClick(focus(), Qt::Key_Return);
      ASSERT_EQ(focus(), f->txtMinitel);
      EXPECT_TRUE(f->lstPays->isVisible());
      QTest::keyClick(focus(), Qt::Key_Return);
      ASSERT_EQ(focus(), f->cmdOK);
      EXPECT_TRUE(f->testAttribute(Qt::WA_KeyboardFocusChange));
      QTest::keyClick(focus(), Qt::Key_Return);
      EXPECT_TRUE(f->fiche_enregistree());
      EXPECT_EQ(f->isVisible(), creation);
      if (creation) {
        EXPECT_EQ(focus(), f->txtDescript);
        QTest::keyClick(focus(), Qt::Key_Escape);
        EXPECT_FALSE(f->isVisible());
      }
    });
    if (creation) {
      w->action(QStringLiteral("optNewRef"))->trigger();
    } else {
      w->bouton(6)->trigger();
    }
    EXPECT_TRUE(vu);
    // The desktop gives the main window the activation back once the form has gone.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QApplication::processEvents();
    EXPECT_TRUE(boites.isEmpty());
    ASSERT_EQ(focus(), w->grille());
    EXPECT_TRUE(w->testAttribute(Qt::WA_KeyboardFocusChange));
    ASSERT_TRUE(w->grille()->currentIndex().isValid());
    EXPECT_EQ(w->vue()->cellule(w->grille()->currentIndex().row(), ColContact), choisi);
  }
  EXPECT_EQ(contacts_fichier(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Zorro"),
                                             QStringLiteral("Dupont")}));
}

// The country list by keys in both editors: Down (or F4) from the country box goes into the
// list on the country the box holds; typed letters and the arrows fill the country as they
// move, the list staying open; Space or Enter takes the one highlighted, closes the list and
// goes on to "OK", its focus drawn.
TEST_F(FenetreCarnet, TheCountryListFillsTheCountryByKeysInBothEditors) {
  remplir({client(QStringLiteral("Zorro"), QStringLiteral("Z SA"), {}, QStringLiteral("000"))});
  FichierIni(chemin_reglages()).ecrire(QStringLiteral("annuaire_clients"), QStringLiteral("premier"), QStringLiteral("1"));
  const FichierCarnet carnet(fichier(), QString());
  struct Cas {
    int numero;  // -1 a new record, 1 the first record modified
    Qt::Key entrer;
    Qt::Key prendre;
  };
  for (const Cas c : {Cas{-1, Qt::Key_Down, Qt::Key_Space}, Cas{-1, Qt::Key_F4, Qt::Key_Return},
                      Cas{1, Qt::Key_Down, Qt::Key_Return}, Cas{1, Qt::Key_F4, Qt::Key_Space}}) {
    SCOPED_TRACE(testing::Message() << c.numero << " " << c.entrer << " " << c.prendre);
    frmNewRef f(carnet, c.numero, false);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.txtMinitel->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(f.lstPays->isVisible());
    QTest::keyClick(f.txtMinitel, c.entrer);
    ASSERT_EQ(QApplication::focusWidget(), f.lstPays);
    ASSERT_TRUE(f.lstPays->currentItem());
    EXPECT_EQ(f.lstPays->currentItem()->text(), QStringLiteral("France"));
    QTest::keyClicks(f.lstPays, QStringLiteral("Allem"));
    EXPECT_EQ(f.txtNomPays->text(), QStringLiteral("Allemagne"));
    EXPECT_EQ(f.txtMinitel->text(), QStringLiteral("003"));
    EXPECT_TRUE(f.lstPays->isVisible());
    QTest::keyClick(f.lstPays, Qt::Key_Down);
    const QString suivant = f.lstPays->currentItem()->text();
    EXPECT_NE(suivant, QStringLiteral("Allemagne"));
    EXPECT_EQ(f.txtNomPays->text(), suivant);
    EXPECT_NE(f.txtMinitel->text(), QStringLiteral("003"));
    QTest::keyClick(f.lstPays, Qt::Key_Up);
    QTest::keyClick(f.lstPays, c.prendre);
    EXPECT_EQ(f.txtNomPays->text(), QStringLiteral("Allemagne"));
    EXPECT_EQ(f.fiche().pays, QStringLiteral("003"));
    EXPECT_FALSE(f.lstPays->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.cmdOK);
    EXPECT_TRUE(f.testAttribute(Qt::WA_KeyboardFocusChange));
  }
}

// Two countries of one name (a country list extended since, two Congos) each give their own
// code, picked by a click or by the keys, and Down from the country box goes into the list on
// the country whose code the box holds: the sorted list carries each name's row.
TEST_F(FenetreCarnet, TwoCountriesOfOneNameEachGiveTheirOwnCode) {
  FichierIni(chemin_reglages()).ecrire(QStringLiteral("annuaire_clients"), QStringLiteral("premier"), QStringLiteral("1"));
  {
    db::Connexion& b = db::connexion_programme(RenvoiChemin(QStringLiteral("orifex.mdb")));
    ASSERT_TRUE(b.executer(QStringLiteral("INSERT INTO \"Pays\" VALUES (?, ?), (?, ?)"),
                           {QStringLiteral("Congo"), QStringLiteral("901"), QStringLiteral("Congo"),
                            QStringLiteral("902")}))
        << b.erreur().toStdString();
    db::fermer_connexion_programme();
  }
  const FichierCarnet carnet(fichier(), QString());
  frmNewRef f(carnet, -1, false);
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.txtMinitel->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(f.lstPays->isVisible());
  // The list is filled again each time the country box takes the focus: the Congos by their
  // places, which the sort keeps.
  const auto congos = f.lstPays->findItems(QStringLiteral("Congo"), Qt::MatchExactly);
  ASSERT_EQ(congos.size(), 2);
  const int premier = f.lstPays->row(congos.first());
  ASSERT_EQ(f.lstPays->row(congos.last()), premier + 1);
  QStringList codes;  // each Congo's code, in the list's order
  for (const int rang : {premier, premier + 1}) {
    QListWidgetItem* congo = f.lstPays->item(rang);
    ASSERT_EQ(congo->text(), QStringLiteral("Congo"));
    f.lstPays->scrollToItem(congo);
    QApplication::processEvents();
    const QRect r = f.lstPays->visualItemRect(congo);
    QTest::mouseClick(f.lstPays->viewport(), Qt::LeftButton, {}, r.center());
    codes << f.txtMinitel->text();
    EXPECT_EQ(f.txtNomPays->text(), QStringLiteral("Congo"));
    f.txtMinitel->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(f.lstPays->isVisible());
  }
  QStringList tries = codes;
  tries.sort();
  EXPECT_EQ(tries, (QStringList{QStringLiteral("901"), QStringLiteral("902")}));
  // By the keys: into the list on the second Congo, the one the box holds; Up, Enter: the first.
  QTest::keyClick(f.txtMinitel, Qt::Key_Down);
  ASSERT_EQ(QApplication::focusWidget(), f.lstPays);
  ASSERT_EQ(f.lstPays->currentRow(), premier + 1);
  QTest::keyClick(f.lstPays, Qt::Key_Up);
  ASSERT_EQ(f.lstPays->currentRow(), premier);
  EXPECT_EQ(f.txtMinitel->text(), codes.first());
  QTest::keyClick(f.lstPays, Qt::Key_Return);
  EXPECT_EQ(f.fiche().pays, codes.first());
  EXPECT_EQ(f.txtNomPays->text(), QStringLiteral("Congo"));
}

// A lock left on the shared folder by another computer (its program killed there) holds no
// window up without a word. The address book starts at once beside it: the file is there, and
// only its creation needs the lock. OK in the record form waits for it; after a second a dialog
// names the computer and the longest wait, and "Abandonner" gives the wait up, the form and the
// file as they were.
TEST_F(FenetreCarnet, ALeftLockOfAnotherComputerHoldsNoWindowUpWithoutAWord) {
  FichierIni(chemin_reglages()).ecrire(QStringLiteral("annuaire_clients"), QStringLiteral("premier"), QStringLiteral("1"));
  remplir({client(QStringLiteral("Alice"))});
  const QByteArray avant = lire(fichier());
  const QString verrou = fichier() + QStringLiteral(".lock");
  const QByteArray laisse = QByteArrayLiteral("4242\norifexclient\nPC-ATELIER\n0f1e2d3c4b5a\nboot\n");
  {
    QFile f(verrou);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(laisse);
  }
  // Bounds only a wait for the lock's take-over age (half a minute) exceeds.
  QElapsedTimer t;
  t.start();
  ouvrir();
  EXPECT_LT(t.elapsed(), 15000) << "the start waited for the lock";
  EXPECT_TRUE(boites.isEmpty());
  EXPECT_EQ(contacts_vus(), QStringList{QStringLiteral("Alice")});

  frmNewRef f(w->fichier(), -1, false);
  f.show();
  f.txtDescript->setText(QStringLiteral("Bob"));
  QString dit;
  quand_modal(QStringLiteral("Attente_dite"), [&dit](QWidget* d) {
    dit = static_cast<QProgressDialog*>(d)->labelText();
    auto* abandonner = d->findChild<QPushButton*>();
    ASSERT_NE(abandonner, nullptr);
    EXPECT_EQ(abandonner->text(), QStringLiteral("Abandonner"));
    abandonner->click();
  });
  t.restart();
  f.valider();
  EXPECT_LT(t.elapsed(), 15000) << "the wait was not given up";
  EXPECT_TRUE(dit.contains(QStringLiteral("PC-ATELIER"))) << dit.toStdString();
  EXPECT_TRUE(dit.contains(QStringLiteral("sur 30 s au plus"))) << dit.toStdString();
  ASSERT_EQ(boites.size(), 1);
  EXPECT_TRUE(boites[0].texte.contains(QStringLiteral("abandonné"))) << boites[0].texte.toStdString();
  EXPECT_TRUE(boites[0].texte.contains(QStringLiteral("« PC-ATELIER »"))) << boites[0].texte.toStdString();
  EXPECT_FALSE(f.fiche_enregistree());
  EXPECT_EQ(f.txtDescript->text(), QStringLiteral("Bob"));
  EXPECT_EQ(lire(fichier()), avant);
  EXPECT_EQ(lire(verrou), laisse);
  QFile::remove(verrou);
}

}  // namespace
}  // namespace orifex::carnet
