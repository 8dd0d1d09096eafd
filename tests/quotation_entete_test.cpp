// The quotation item window: request date, customer lists, checks, item numbering and the
// save, as the engineer drives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWindow>
#include <QCloseEvent>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QtSql>
#include <functional>

#include "common/services.h"
#include "common/chemins.h"
#include "common/cp1252.h"
#include "common/fichier_client.h"
#include "quotation/boites_offre.h"
#include "quotation/clients.h"
#include "quotation/saisie_offre.h"
#include "affaire/article.h"
#include "cadre/barre_etat.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "tests/quotation_exemple.h"
#include "tests/support/attente_test.h"
#include "tests/support/base_tenue.h"
#include "tests/support/outils_test.h"
#include "quotation/ui/installation.h"

using namespace orifex;

namespace {

TEST(DateDemande, ReglesDeLaTouchEntree) {
  using J = JugementDate;
  struct Cas {
    const char* texte;
    J jugement;
    const char* affichee;
  };
  const Cas cas[] = {
      {"31121998", J::acceptee, "31/12/1998"},    {"32121998", J::impossible, "32/12/1998"},
      {"31131998", J::impossible, "31/13/1998"},  {"31121997", J::impossible, "31/12/1997"},
      {"3112199", J::incomplete, "3112199"},      {"311219980", J::incomplete, "311219980"},
      {"31/12/1998", J::incomplete, "31/12/1998"}, {"", J::incomplete, ""},
      // Days the calendar does not have: the month's last day, leap years, day or month 00.
      {"31022027", J::impossible, "31/02/2027"},  {"29022027", J::impossible, "29/02/2027"},
      {"29022028", J::acceptee, "29/02/2028"},    {"29022000", J::acceptee, "29/02/2000"},
      {"29022100", J::impossible, "29/02/2100"},  {"31042027", J::impossible, "31/04/2027"},
      {"30042027", J::acceptee, "30/04/2027"},    {"00012027", J::impossible, "00/01/2027"},
      {"01002027", J::impossible, "01/00/2027"},  {"00001998", J::impossible, "00/00/1998"},
      {"01132027", J::impossible, "01/13/2027"},  {"01011998", J::acceptee, "01/01/1998"},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(juger_date_demande(QString::fromUtf8(c.texte)), c.jugement) << c.texte;
    EXPECT_EQ(date_demande_acceptee(QString::fromUtf8(c.texte)), c.jugement == J::acceptee)
        << c.texte;
    EXPECT_EQ(date_demande_affichee(QString::fromUtf8(c.texte)), QString::fromUtf8(c.affichee))
        << c.texte;
  }
  // What a save takes: the printed form of a day of the calendar, and nothing else.
  const struct {
    const char* texte;
    bool complete;
  } saisies[] = {{"31/12/1998", true},  {"29/02/2028", true},  {"31/13/1998", false},
                 {"31/02/2027", false}, {"31/04/2027", false}, {"00/01/2027", false},
                 {"1/13/2027", false},  {"3112", false},       {"31/12/1998\n", false}};
  for (const auto& c : saisies) {
    EXPECT_EQ(date_demande_complete(QString::fromUtf8(c.texte)), c.complete) << c.texte;
  }
  // The box is named in the title of the refusal.
  EXPECT_EQ(refus_date_demande().titre, QStringLiteral("Date de demande"));
}

// What a box puts into the item: upper case for the request, job and tag, numbers for the
// revision and quantity; an added item keeps its quotation's request number.
TEST(BoitesOffre, LeMembreSuitLaBoite) {
  ArticleCourant a;
  EtatProgramme e;
  saisir_boite_offre(a, e, BoiteOffre::Client, QStringLiteral("Raffinerie du Sud"));
  saisir_boite_offre(a, e, BoiteOffre::NumDemande, QStringLiteral("da-12"));
  saisir_boite_offre(a, e, BoiteOffre::Affaire, QStringLiteral("unité 14"));
  saisir_boite_offre(a, e, BoiteOffre::Repere, QStringLiteral("psv 1"));
  saisir_boite_offre(a, e, BoiteOffre::Revision, QStringLiteral("07"));
  saisir_boite_offre(a, e, BoiteOffre::Quantite, QString());
  EXPECT_EQ(a.nom_du_client, QStringLiteral("Raffinerie du Sud"));
  EXPECT_EQ(a.numero_demande, QStringLiteral("DA-12"));
  EXPECT_EQ(a.affaire, QStringLiteral("UNITÉ 14"));
  EXPECT_EQ(a.repere, QStringLiteral("PSV 1"));
  EXPECT_EQ(a.revision, 7);
  EXPECT_EQ(a.quantite, 0);
  EXPECT_EQ(item_offre(QStringLiteral("3"), true), QStringLiteral("3V"));

  e.ajout_item = 1;
  e.compte_items = 4;
  saisir_boite_offre(a, e, BoiteOffre::NumDemande, QStringLiteral("autre"));
  EXPECT_EQ(a.numero_demande, QStringLiteral("DA-12"));
  EXPECT_EQ(numero_item_propose(e), QStringLiteral("5"));
  a.item = QStringLiteral("5");
  a.quantite = 3;
  ouvrir_item_offre(a, e);
  EXPECT_EQ(a.item, QStringLiteral("5"));
  EXPECT_EQ(a.revision, 7);
  EXPECT_TRUE(a.repere.isEmpty());
  EXPECT_EQ(a.quantite, 0);

  e.ajout_item = 0;
  ouvrir_item_offre(a, e);
  EXPECT_EQ(a.item, QStringLiteral("1"));
  EXPECT_EQ(a.revision, 0);
}

// One record of the customer file: company name at 51, e-mail at 111, the country code at 246.
QByteArray fiche(const char* societe, const char* code) {
  QByteArray r(TAILLE_FICHE_CLIENT, ' ');
  const QByteArray s = vers_cp1252(QString::fromUtf8(societe));
  r.replace(50, s.size(), s);
  const QByteArray c(code);
  r.replace(245, c.size(), c);
  return r;
}

void ecrire_clients(const QList<QByteArray>& fiches, const QByteArray& reste = {}) {
  QFile f(chemin_fichier_clients());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  for (const QByteArray& x : fiches) f.write(x);
  f.write(reste);
}

TEST(Clients, ListesParPays) {
  test::Environnement env;
  test::remettre_etat_initial();
  ecrire_clients({fiche("Zinc SA", "000 "), fiche("acier du Nord", "0000"), fiche("Étoile", "    "),
                  fiche("Bravo Ltd", "0010"), fiche("Alpha GmbH", "001 "),
                  fiche("Charlie Inc", "0241"), fiche("", "000 ")},
                 QByteArray(100, 'x'));
  EXPECT_EQ(liste_clients(chemin_fichier_clients(), 0),
            (QStringList{QStringLiteral("acier du Nord"), QStringLiteral("Étoile"),
                         QStringLiteral("Zinc SA")}));
  // Country 001 with a blank outside-line digit is abroad, like any other number.
  EXPECT_EQ(liste_clients(chemin_fichier_clients(), 1),
            (QStringList{QStringLiteral("Alpha GmbH"), QStringLiteral("Bravo Ltd"),
                         QStringLiteral("Charlie Inc")}));
  QFile::remove(chemin_fichier_clients());
  EXPECT_TRUE(liste_clients(chemin_fichier_clients(), 0).isEmpty());
  EXPECT_FALSE(QFile::exists(chemin_fichier_clients()));
}

class FenetreOffre : public ::testing::Test {
 protected:
  PorteeServices portee_;  // this test's balloons and windows
  void SetUp() override {
    installer_fenetres_quotation(services().fenetres);
    test::article_air();
    test::creer_base_offres();
    ecrire_clients({fiche("RAFFINERIE DU SUD", "000 "), fiche("CHIMIE DE L'EST", "0000"),
                    fiche("NORDIC GAS AS", "049 ")});
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.push_back(d);
      return false;
    });
  }
  void TearDown() override {
    decharge_feuilles(article_courant);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    definir_afficheur_bulle({});
  }
  QWidget* ouvrir() {
    ouvrir_fenetre(QStringLiteral("Feuille_offre"));
    f = qobject_cast<QWidget*>(
        RegistreFenetres::instance().fenetre(QStringLiteral("Feuille_offre")));
    if (f) {
      f->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    }
    return f;
  }
  QLineEdit* b(const char* nom) {
    auto* e = f->findChild<QLineEdit*>(QString::fromUtf8(nom));
    EXPECT_NE(e, nullptr) << nom;
    return e;
  }
  QPushButton* enreg() { return f->findChild<QPushButton*>(QStringLiteral("Cmd_enregistrement")); }
  void cliquer(const char* nom) { QTest::mouseClick(b(nom), Qt::LeftButton); }
  void taper(const char* nom, const QString& texte) {
    b(nom)->setFocus();
    QTest::keyClicks(b(nom), texte);
  }
  void remplir_entete() {
    auto* l = f->findChild<QListWidget*>(QStringLiteral("List_client"));
    ASSERT_GE(l->count(), 1);
    emit l->itemClicked(
        l->findItems(QStringLiteral("RAFFINERIE DU SUD"), Qt::MatchExactly).first());
    taper("saisie_numerodemande", QStringLiteral("da-118"));
    taper("saisie_nomaffaire", QStringLiteral("unite 12"));
    taper("saisie_datedemande", QStringLiteral("31121998"));
    QTest::keyClick(b("saisie_datedemande"), Qt::Key_Return);
    b("saisie_datedemande")->clearFocus();
    taper("saisie_repere", QStringLiteral("psv 101 a"));
  }
  test::Environnement env;
  QWidget* f = nullptr;
  std::vector<DemandeBulle> bulles;
};

TEST_F(FenetreOffre, NouvelleOffreALOuverture) {
  ASSERT_NE(ouvrir(), nullptr);
  EXPECT_EQ(b("saisie_item")->text(), QStringLiteral("1"));
  EXPECT_EQ(b("saisie_revision")->text(), QStringLiteral("0"));
  EXPECT_EQ(b("saisie_offrenumero")->text(), QStringLiteral("OF12_A"));
  EXPECT_TRUE(b("saisie_nomclient")->text().isEmpty());
  EXPECT_FALSE(enreg()->isEnabled());
  auto* l = f->findChild<QListWidget*>(QStringLiteral("List_client"));
  ASSERT_EQ(l->count(), 2);
  EXPECT_EQ(l->item(0)->text(), QStringLiteral("CHIMIE DE L'EST"));
  f->findChild<QRadioButton*>(QStringLiteral("Option_etranger"))->click();
  ASSERT_EQ(l->count(), 1);
  EXPECT_EQ(l->item(0)->text(), QStringLiteral("NORDIC GAS AS"));
}

// The customer list by keys: Space or Enter on a customer fills the customer box and goes on
// to the request number, as a click does, so that what is typed next lands there; an arrow to
// another customer fills the box with that one and stays in the list.
TEST_F(FenetreOffre, ClientChoisiAuClavier) {
  ASSERT_NE(ouvrir(), nullptr);
  auto* l = f->findChild<QListWidget*>(QStringLiteral("List_client"));
  f->findChild<QRadioButton*>(QStringLiteral("Option_etranger"))->click();
  ASSERT_EQ(l->count(), 1);
  for (const Qt::Key k : {Qt::Key_Space, Qt::Key_Return}) {
    b("saisie_nomclient")->clear();
    b("saisie_numerodemande")->clear();
    l->setFocus(Qt::TabFocusReason);
    QTest::keyClick(l, k);
    EXPECT_EQ(b("saisie_nomclient")->text(), QStringLiteral("NORDIC GAS AS"));
    ASSERT_EQ(QApplication::focusWidget(), b("saisie_numerodemande")) << k;
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("da-7"));
    EXPECT_EQ(b("saisie_numerodemande")->text(), QStringLiteral("DA-7")) << k;
    // The window knows the keyboard moved the focus: the box's focus is drawn.
    EXPECT_TRUE(f->testAttribute(Qt::WA_KeyboardFocusChange)) << k;
  }

  f->findChild<QRadioButton*>(QStringLiteral("Option_france"))->click();
  ASSERT_EQ(l->count(), 2);
  l->setFocus(Qt::TabFocusReason);
  QTest::keyClick(l, Qt::Key_Down);
  const QString premier = b("saisie_nomclient")->text();
  EXPECT_FALSE(premier.isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), l);
  QTest::keyClick(l, l->currentRow() == 0 ? Qt::Key_Down : Qt::Key_Up);
  EXPECT_EQ(b("saisie_nomclient")->text(), l->currentItem()->text());
  EXPECT_NE(b("saisie_nomclient")->text(), premier);
  EXPECT_EQ(QApplication::focusWidget(), l);
}

// Back from the address book ("Fichier client"), the country chosen stays, and its list is
// read again with what the address book changed; the customer highlighted stays highlighted.
TEST_F(FenetreOffre, LePaysEtLaListeRestentAuRetourDuCarnet) {
  ASSERT_NE(ouvrir(), nullptr);
  auto* l = f->findChild<QListWidget*>(QStringLiteral("List_client"));
  auto* etranger = f->findChild<QRadioButton*>(QStringLiteral("Option_etranger"));
  etranger->click();
  ASSERT_EQ(l->count(), 1);
  l->setCurrentRow(0);
  f->findChild<QPushButton*>(QStringLiteral("Cmd_fichierclient"))->click();
  // The address book adds a customer abroad while its window has the keys.
  ecrire_clients({fiche("RAFFINERIE DU SUD", "000 "), fiche("CHIMIE DE L'EST", "0000"),
                  fiche("NORDIC GAS AS", "049 "), fiche("ALPINE CHEMIE AG", "041 ")});
  QWidget carnet;
  carnet.show();
  carnet.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&carnet));
  carnet.close();
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  QCoreApplication::processEvents();
  EXPECT_TRUE(etranger->isChecked());
  EXPECT_FALSE(f->findChild<QRadioButton*>(QStringLiteral("Option_france"))->isChecked());
  ASSERT_EQ(l->count(), 2);
  ASSERT_NE(l->currentItem(), nullptr);
  EXPECT_EQ(l->currentItem()->text(), QStringLiteral("NORDIC GAS AS"));
}

TEST_F(FenetreOffre, QuantiteActiveEtClicDesactiveLEnregistrement) {
  ASSERT_NE(ouvrir(), nullptr);
  taper("saisie_quantite", QStringLiteral("x2"));
  EXPECT_EQ(b("saisie_quantite")->text(), QStringLiteral("2"));
  EXPECT_TRUE(enreg()->isEnabled());
  cliquer("saisie_nomclient");
  EXPECT_FALSE(enreg()->isEnabled());
}

// The picture that comes beside the save button takes room kept for it: the back and close
// buttons stay under the pointer.
TEST_F(FenetreOffre, LesBoutonsRestentEnPlaceQuandLImageApparait) {
  ASSERT_NE(ouvrir(), nullptr);
  auto* revenir = f->findChild<QPushButton*>(QStringLiteral("Cmd_revenir"));
  auto* sortir = f->findChild<QPushButton*>(QStringLiteral("cmd_exit"));
  ASSERT_TRUE(revenir && sortir);
  f->layout()->activate();
  const QRect r = revenir->geometry(), s = sortir->geometry();
  taper("saisie_quantite", QStringLiteral("2"));
  ASSERT_TRUE(f->findChild<QLabel*>(QStringLiteral("Image_enreg"))->isVisible());
  f->layout()->activate();
  EXPECT_EQ(revenir->geometry(), r);
  EXPECT_EQ(sortir->geometry(), s);
}

TEST_F(FenetreOffre, ControlesEnChaineAuClic) {
  ASSERT_NE(ouvrir(), nullptr);
  remplir_entete();
  b("saisie_repere")->clear();
  bulles.clear();
  cliquer("saisie_quantite");
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_EQ(bulles[0].titre, QStringLiteral("Repère"));
  EXPECT_EQ(bulles[0].texte, QStringLiteral("Le champ repère ne peut pas être vide."));
  EXPECT_EQ(bulles[0].son, 14);
  EXPECT_TRUE(b("saisie_repere")->hasFocus());
  // After the balloon the item box shows what it showed.
  EXPECT_EQ(b("saisie_item")->text(), QStringLiteral("1"));
}

// Each message of the window (an empty box said by Enter, by a click or by the save, a request
// date the calendar does not have) leaves every choice as it was: the other countries' list
// with the customer picked in it, the item number typed and its variant.
TEST_F(FenetreOffre, UnMessageLaisseChaqueChoixCommeIlEtait) {
  ASSERT_NE(ouvrir(), nullptr);
  auto* l = f->findChild<QListWidget*>(QStringLiteral("List_client"));
  auto* france = f->findChild<QRadioButton*>(QStringLiteral("Option_france"));
  auto* etranger = f->findChild<QRadioButton*>(QStringLiteral("Option_etranger"));
  auto* variante = f->findChild<QCheckBox*>(QStringLiteral("Check_variante"));
  etranger->click();
  ASSERT_EQ(l->count(), 1);
  l->setFocus(Qt::TabFocusReason);
  QTest::keyClick(l, Qt::Key_Space);
  ASSERT_EQ(b("saisie_nomclient")->text(), QStringLiteral("NORDIC GAS AS"));
  b("saisie_item")->setText(QStringLiteral("5"));
  variante->click();
  ASSERT_EQ(article_courant.item, QStringLiteral("5V"));

  const struct {
    const char* cas;
    std::function<void()> message;
    const char* titre;
  } messages[] = {
      {"Enter on the empty request box",
       [&] {
         b("saisie_numerodemande")->setFocus();
         QTest::keyClick(b("saisie_numerodemande"), Qt::Key_Return);
       },
       "N° de demande"},
      {"a click below the empty job box",
       [&] {
         taper("saisie_numerodemande", QStringLiteral("da-7"));
         cliquer("saisie_datedemande");
       },
       "Référence affaire"},
      {"a day the calendar does not have",
       [&] {
         taper("saisie_nomaffaire", QStringLiteral("unite 3"));
         taper("saisie_datedemande", QStringLiteral("31022027"));
         QTest::keyClick(b("saisie_datedemande"), Qt::Key_Return);
       },
       "Date de demande"},
      {"the save with an empty tag",
       [&] {
         b("saisie_datedemande")->clear();
         taper("saisie_datedemande", QStringLiteral("31122026"));
         QTest::keyClick(b("saisie_datedemande"), Qt::Key_Return);
         b("saisie_quantite")->setText(QStringLiteral("1"));
         enreg()->click();
       },
       "Repère"},
  };
  for (const auto& m : messages) {
    SCOPED_TRACE(m.cas);
    bulles.clear();
    m.message();
    ASSERT_EQ(bulles.size(), 1u);
    EXPECT_EQ(bulles[0].titre, QString::fromUtf8(m.titre));
    EXPECT_TRUE(etranger->isChecked());
    EXPECT_FALSE(france->isChecked());
    ASSERT_EQ(l->count(), 1);
    ASSERT_NE(l->currentItem(), nullptr);
    EXPECT_EQ(l->currentItem()->text(), QStringLiteral("NORDIC GAS AS"));
    EXPECT_EQ(b("saisie_nomclient")->text(), QStringLiteral("NORDIC GAS AS"));
    EXPECT_EQ(b("saisie_item")->text(), QStringLiteral("5"));
    EXPECT_TRUE(variante->isChecked());
    EXPECT_EQ(article_courant.item, QStringLiteral("5V"));
    EXPECT_EQ(b("saisie_offrenumero")->text(), QStringLiteral("OF12_A"));
  }
}

TEST_F(FenetreOffre, EntreeDansAffaireSansClient) {
  ASSERT_NE(ouvrir(), nullptr);
  taper("saisie_nomaffaire", QStringLiteral("x"));
  QTest::keyClick(b("saisie_nomaffaire"), Qt::Key_Return);
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_EQ(bulles[0].titre, QStringLiteral("Nom du client"));
  EXPECT_TRUE(b("saisie_nomclient")->hasFocus());
}

TEST_F(FenetreOffre, DateTapeeEtAffichee) {
  ASSERT_NE(ouvrir(), nullptr);
  taper("saisie_datedemande", QStringLiteral("31a12/1998"));
  EXPECT_EQ(b("saisie_datedemande")->text(), QStringLiteral("31121998"));
  QTest::keyClick(b("saisie_datedemande"), Qt::Key_Return);
  EXPECT_TRUE(b("saisie_repere")->hasFocus());
  EXPECT_EQ(b("saisie_datedemande")->text(), QStringLiteral("31/12/1998"));
  EXPECT_EQ(article_courant.date_de_demande, QStringLiteral("31/12/1998"));
  // Enter in a box already reading dd/mm/yyyy keeps the focus there.
  b("saisie_datedemande")->setFocus();
  QTest::keyClick(b("saisie_datedemande"), Qt::Key_Return);
  EXPECT_TRUE(b("saisie_datedemande")->hasFocus());
}

// A day the calendar does not have is refused by Enter and by the save, naming the box; the
// text stays to be corrected and no row is written.
TEST_F(FenetreOffre, DateImpossibleRefuseeEnNommantLaBoite) {
  ASSERT_NE(ouvrir(), nullptr);
  remplir_entete();
  bulles.clear();
  b("saisie_datedemande")->clear();
  taper("saisie_datedemande", QStringLiteral("31022027"));
  QTest::keyClick(b("saisie_datedemande"), Qt::Key_Return);
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_EQ(bulles[0].titre, QStringLiteral("Date de demande"));
  EXPECT_EQ(bulles[0].texte, refus_date_demande().texte);
  EXPECT_TRUE(b("saisie_datedemande")->hasFocus());
  EXPECT_EQ(b("saisie_datedemande")->text(), QStringLiteral("31022027"));

  // Left by Tab, the box shows the date's printed form; the save refuses it all the same.
  bulles.clear();
  b("saisie_datedemande")->clearFocus();
  EXPECT_EQ(b("saisie_datedemande")->text(), QStringLiteral("31/02/2027"));
  b("saisie_quantite")->setText(QStringLiteral("1"));
  enreg()->click();
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_EQ(bulles[0].titre, QStringLiteral("Date de demande"));
  EXPECT_TRUE(b("saisie_datedemande")->hasFocus());
  EXPECT_FALSE(db::Connexion::ouvrir(test::chemin_offres()).table_existe(QStringLiteral("OF12_A")));
  EXPECT_TRUE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_offre")));

  // Corrected to the leap day of 2028, the item is saved with it.
  bulles.clear();
  b("saisie_datedemande")->clear();
  taper("saisie_datedemande", QStringLiteral("29022028"));
  QTest::keyClick(b("saisie_datedemande"), Qt::Key_Return);
  EXPECT_TRUE(bulles.empty());
  enreg()->click();
  ASSERT_TRUE(bulles.empty()) << bulles[0].texte.toStdString();
  db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
  EXPECT_EQ(c.lignes(QStringLiteral("OF12_A"))->first().value("Date de demande").toString(),
            QStringLiteral("29/02/2028"));
}

TEST_F(FenetreOffre, EntreeDescendLaChaine) {
  ASSERT_NE(ouvrir(), nullptr);
  remplir_entete();
  const struct {
    const char* depuis;
    const char* vers;
  } cas[] = {
      {"saisie_nomclient", "saisie_numerodemande"}, {"saisie_numerodemande", "saisie_nomaffaire"},
      {"saisie_nomaffaire", "saisie_datedemande"},  {"saisie_item", "saisie_repere"},
      {"saisie_repere", "saisie_revision"},         {"saisie_revision", "saisie_quantite"},
      {"saisie_quantite", "saisie_quantite"},  // the last box: a beep while it is empty
  };
  for (const auto& c : cas) {
    b(c.depuis)->setFocus();
    QTest::keyClick(b(c.depuis), Qt::Key_Return);
    EXPECT_TRUE(b(c.vers)->hasFocus()) << c.depuis;
  }
  EXPECT_TRUE(bulles.empty());

  // An empty request number stops Enter with its message; Tab moves on without a check.
  b("saisie_numerodemande")->clear();
  b("saisie_numerodemande")->setFocus();
  QTest::keyClick(b("saisie_numerodemande"), Qt::Key_Return);
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_EQ(bulles[0].titre, texte_controle(ControleEntete::NumDemande).titre);
  EXPECT_TRUE(b("saisie_numerodemande")->hasFocus());
  QTest::keyClick(b("saisie_numerodemande"), Qt::Key_Tab);
  EXPECT_TRUE(b("saisie_nomaffaire")->hasFocus());
  EXPECT_EQ(bulles.size(), 1u);
}

TEST_F(FenetreOffre, FlecheHautRemonteLaChaine) {
  ASSERT_NE(ouvrir(), nullptr);
  const struct {
    const char* depuis;
    const char* vers;
  } cas[] = {
      {"saisie_nomclient", "saisie_nomclient"},  // the first box keeps the focus
      {"saisie_numerodemande", "saisie_nomclient"},
      {"saisie_nomaffaire", "saisie_numerodemande"},
      {"saisie_datedemande", "saisie_nomaffaire"},
      {"saisie_offrenumero", "saisie_offrenumero"},
      {"saisie_item", "saisie_datedemande"},
      {"saisie_repere", "saisie_datedemande"},
      {"saisie_revision", "saisie_repere"},
      {"saisie_quantite", "saisie_revision"},
  };
  for (const auto& c : cas) {
    b(c.depuis)->setFocus();
    QTest::keyClick(b(c.depuis), Qt::Key_Up);
    EXPECT_TRUE(b(c.vers)->hasFocus()) << c.depuis;
  }
  // Going back checks nothing, even past empty boxes.
  EXPECT_TRUE(bulles.empty());
}

TEST_F(FenetreOffre, TouchesAdmisesParBoite) {
  ASSERT_NE(ouvrir(), nullptr);
  const struct {
    const char* boite;
    const char* tape;
    const char* lu;
  } cas[] = {
      {"saisie_nomclient", "Acme 2-b", "Acme 2-b"},
      {"saisie_numerodemande", "da 7/b", "DA 7/B"},
      {"saisie_nomaffaire", "unit 1.a", "UNIT 1.A"},
      {"saisie_item", "1a 2.", "12"},
      {"saisie_repere", "psv-1 a", "PSV-1 A"},
      {"saisie_revision", "x-3", "3"},
      {"saisie_quantite", "1 .5", "15"},
      {"saisie_offrenumero", "9", "OF12_A"},
  };
  for (const auto& c : cas) {
    if (!b(c.boite)->isReadOnly()) b(c.boite)->clear();
    taper(c.boite, QString::fromUtf8(c.tape));
    EXPECT_EQ(b(c.boite)->text().toStdString(), c.lu) << c.boite;
  }
}

TEST_F(FenetreOffre, ClientEtDemandeSeTapentEnFin) {
  ASSERT_NE(ouvrir(), nullptr);
  // The caret put at the start: the customer and request boxes still add at their end, the
  // other boxes where the caret stands.
  for (const char* nom : {"saisie_nomclient", "saisie_numerodemande", "saisie_nomaffaire"}) {
    taper(nom, QStringLiteral("AB"));
    b(nom)->setCursorPosition(0);
    QTest::keyClicks(b(nom), QStringLiteral("X"));
  }
  EXPECT_EQ(b("saisie_nomclient")->text(), QStringLiteral("ABX"));
  EXPECT_EQ(b("saisie_numerodemande")->text(), QStringLiteral("ABX"));
  EXPECT_EQ(b("saisie_nomaffaire")->text(), QStringLiteral("XAB"));
  // Backspace takes their last character.
  b("saisie_nomclient")->setCursorPosition(0);
  QTest::keyClick(b("saisie_nomclient"), Qt::Key_Backspace);
  EXPECT_EQ(b("saisie_nomclient")->text(), QStringLiteral("AB"));
}

TEST_F(FenetreOffre, EnregistrementCompletPuisItemSuivant) {
  ASSERT_NE(ouvrir(), nullptr);
  remplir_entete();
  taper("saisie_quantite", QStringLiteral("2"));
  enreg()->click();
  ASSERT_TRUE(bulles.empty()) << bulles[0].texte.toStdString();
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF12_A")), 1);
  EXPECT_EQ(test::compteur_offres(), 12);
  EXPECT_EQ(panneau(6).texte, QStringLiteral("Offre N°:OF12_A"));
  EXPECT_EQ(panneau(7).texte, QStringLiteral("Item N°:1"));
  EXPECT_TRUE(panneau(6).visible && panneau(7).visible);
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_offre")));
  EXPECT_TRUE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_item")));
  const QSqlRecord l = [] {
    db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
    return c.lignes(QStringLiteral("OF12_A"))->first();
  }();
  EXPECT_EQ(l.value("Nom du client").toString(), QStringLiteral("RAFFINERIE DU SUD"));
  EXPECT_EQ(l.value("N° demande").toString(), QStringLiteral("DA-118"));
  EXPECT_EQ(l.value("Affaire").toString(), QStringLiteral("UNITE 12"));
  EXPECT_EQ(l.value("Date de demande").toString(), QStringLiteral("31/12/1998"));
  EXPECT_EQ(l.value("Repère").toString(), QStringLiteral("PSV 101 A"));
  EXPECT_EQ(l.value("Quantité").toInt(), 2);
}

TEST_F(FenetreOffre, NumeroDUneOffreExistanteRefusePuisNumeroLibreALEnregistrementSuivant) {
  // Quotation 12 was saved before the counter was set back: the window proposes 12 again.
  creatable(article_courant, etat_programme);
  ASSERT_EQ(enregtable(article_courant, etat_programme).issue, IssueEnregistrement::Enregistre);
  test::article_air();
  ASSERT_NE(ouvrir(), nullptr);
  EXPECT_EQ(b("saisie_offrenumero")->text(), QStringLiteral("OF12_A"));
  remplir_entete();
  taper("saisie_quantite", QStringLiteral("1"));
  enreg()->click();
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_TRUE(bulles[0].texte.contains(QStringLiteral("OF13_A"))) << bulles[0].texte.toStdString();
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF12_A")), 1);
  EXPECT_TRUE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_offre")));

  bulles.clear();
  enreg()->click();
  ASSERT_TRUE(bulles.empty()) << bulles[0].texte.toStdString();
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF13_A")), 1);
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF12_A")), 1);
  EXPECT_EQ(panneau(6).texte, QStringLiteral("Offre N°:OF13_A"));
  EXPECT_EQ(test::compteur_offres(), 13);
}

TEST_F(FenetreOffre, EnregistrementControleLEnteteContourne) {
  ASSERT_NE(ouvrir(), nullptr);
  remplir_entete();
  // Tab would have moved past the tag box without any check.
  b("saisie_repere")->clear();
  b("saisie_quantite")->setText(QStringLiteral("1"));
  enreg()->click();
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_EQ(bulles[0].titre, QStringLiteral("Repère"));
  db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
  EXPECT_FALSE(c.table_existe(QStringLiteral("OF12_A")));
  EXPECT_TRUE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_offre")));
}

TEST_F(FenetreOffre, VarianteEnregistreeAvecSonV) {
  ASSERT_NE(ouvrir(), nullptr);
  remplir_entete();
  b("saisie_item")->setText(QStringLiteral("3"));
  f->findChild<QCheckBox*>(QStringLiteral("Check_variante"))->click();
  EXPECT_EQ(article_courant.item, QStringLiteral("3V"));
  EXPECT_EQ(b("saisie_item")->text(), QStringLiteral("3"));
  taper("saisie_quantite", QStringLiteral("1"));
  enreg()->click();
  EXPECT_EQ(panneau(7).texte, QStringLiteral("Item N°:3V"));
}

TEST_F(FenetreOffre, AjoutDItemNumeroteEtDoublonRefuse) {
  // A quotation whose items are 1 and 3 (item 2 deleted in the browser).
  for (const char* item : {"1", "2", "3"}) {
    article_courant.item = QString::fromUtf8(item);
    creatable(article_courant, etat_programme);
    ASSERT_EQ(enregtable(article_courant, etat_programme).issue, IssueEnregistrement::Enregistre);
    etat_programme.ajout_item = 1;
  }
  {
    db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
    ASSERT_TRUE(c.executer(QStringLiteral("DELETE FROM \"OF12_A\" WHERE \"Item\" = '2'")));
  }
  article_courant.numero_demande = QStringLiteral("DA-2024-118");
  ASSERT_NE(ouvrir(), nullptr);
  EXPECT_EQ(b("saisie_item")->text(), QStringLiteral("3"));
  EXPECT_EQ(b("saisie_offrenumero")->text(), QStringLiteral("OF12_A"));
  EXPECT_EQ(b("saisie_nomclient")->text(), QStringLiteral("RAFFINERIE DU SUD"));
  EXPECT_TRUE(b("saisie_repere")->text().isEmpty());
  EXPECT_TRUE(article_courant.repere.isEmpty());
  EXPECT_FALSE(f->findChild<QListWidget*>(QStringLiteral("List_client"))->isVisibleTo(f));
  // Typing in the request box leaves the quotation's request number alone.
  taper("saisie_numerodemande", QStringLiteral("Z"));
  EXPECT_EQ(article_courant.numero_demande, QStringLiteral("DA-2024-118"));

  taper("saisie_repere", QStringLiteral("PSV 3"));
  taper("saisie_quantite", QStringLiteral("1"));
  bulles.clear();
  enreg()->click();
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_EQ(bulles[0].texte, QStringLiteral("Cet item existe déjà."));
  EXPECT_EQ(bulles[0].son, 14);
  EXPECT_TRUE(b("saisie_quantite")->text().isEmpty());
  EXPECT_FALSE(enreg()->isEnabled());
  EXPECT_TRUE(b("saisie_item")->hasFocus());
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF12_A")), 2);
  // The engineer types another number.
  b("saisie_item")->setText(QStringLiteral("4"));
  taper("saisie_quantite", QStringLiteral("1"));
  enreg()->click();
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF12_A")), 3);
}


TEST_F(FenetreOffre, AjoutDItemListeLesItemsParNumero) {
  // Saved in the order 1, 2, 1V: the list shows an item's variants after it.
  for (const char* item : {"1", "2", "1V"}) {
    article_courant.item = QString::fromUtf8(item);
    article_courant.repere = QStringLiteral("PSV ") + QString::fromUtf8(item);
    creatable(article_courant, etat_programme);
    ASSERT_EQ(enregtable(article_courant, etat_programme).issue, IssueEnregistrement::Enregistre);
    etat_programme.ajout_item = 1;
  }
  ASSERT_NE(ouvrir(), nullptr);
  auto* li = f->findChild<QListWidget*>(QStringLiteral("List_item"));
  ASSERT_EQ(li->count(), 3);
  EXPECT_EQ(li->item(0)->text(), QStringLiteral("1--PSV 1"));
  EXPECT_EQ(li->item(1)->text(), QStringLiteral("1V--PSV 1V"));
  EXPECT_EQ(li->item(2)->text(), QStringLiteral("2--PSV 2"));
  EXPECT_EQ(etat_programme.compte_items, 2);
  EXPECT_EQ(b("saisie_item")->text(), QStringLiteral("3"));
  EXPECT_EQ(article_courant.item, QStringLiteral("3"));
  EXPECT_TRUE(b("saisie_repere")->hasFocus());
}

using test::attente_dite_visible;

// Counts the paintings of a window.
class Peintures : public QObject {
 public:
  explicit Peintures(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++nombre;
    return false;
  }
  int nombre = 0;
};

// Another workstation is saving into the quotation database as the item is saved: the wait is
// said over the window after a second, the window keeps painting, and "Abandonner" gives the
// save up: refused with a message that says so, nothing written (neither the table nor the
// counter), the item kept in the window. Saved again once the other workstation is done.
TEST_F(FenetreOffre, UneAttenteDeLaBaseEstDiteEtPeutEtreAbandonnee) {
  ASSERT_NE(ouvrir(), nullptr);
  remplir_entete();
  taper("saisie_quantite", QStringLiteral("2"));
  const qlonglong compteur = test::compteur_offres();
  Peintures peintures(f);
  QString texte;
  int peintures_avant = -1;
  QTimer guet;
  guet.setInterval(20);
  QObject::connect(&guet, &QTimer::timeout, [&] {
    QProgressDialog* d = attente_dite_visible();
    if (!d) return;
    if (peintures_avant < 0) {
      // Said: the window is asked to paint while the save waits.
      texte = d->labelText();
      peintures_avant = peintures.nombre;
      f->update();
    } else if (peintures.nombre > peintures_avant) {
      QPushButton* abandonner = d->findChild<QPushButton*>();
      if (abandonner) abandonner->click();
    }
  });
  {
    test::BaseTenue autre(test::chemin_offres());
    ASSERT_TRUE(autre.tenue());
    guet.start();
    enreg()->click();
    guet.stop();
  }
  EXPECT_EQ(attente_dite_visible(), nullptr) << "the dialog goes with the wait";
  ASSERT_GE(peintures_avant, 0) << "the wait was never said";
  EXPECT_GT(peintures.nombre, peintures_avant) << "the window did not paint while it waited";
  EXPECT_TRUE(texte.contains(QStringLiteral("la base des offres"))) << texte.toStdString();
  EXPECT_TRUE(texte.contains(QStringLiteral("sur 60 s au plus"))) << texte.toStdString();
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_TRUE(bulles[0].texte.startsWith(
      QStringLiteral("L'attente de la base des offres a été abandonnée : rien n'y est écrit.")))
      << bulles[0].texte.toStdString();
  {
    db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
    EXPECT_FALSE(c.table_existe(QStringLiteral("OF12_A")));
  }
  EXPECT_EQ(test::compteur_offres(), compteur);
  EXPECT_TRUE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_offre")));
  EXPECT_EQ(b("saisie_quantite")->text(), QStringLiteral("2"));
  EXPECT_EQ(b("saisie_repere")->text(), QStringLiteral("PSV 101 A"));

  bulles.clear();
  enreg()->click();
  ASSERT_TRUE(bulles.empty()) << bulles[0].texte.toStdString();
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF12_A")), 1);
  EXPECT_EQ(test::compteur_offres(), 12);
}

// Without giving up, the save waits for the other workstation and goes through once it is done.
TEST_F(FenetreOffre, UneAttenteSuivieJusquAuBoutEnregistre) {
  ASSERT_NE(ouvrir(), nullptr);
  remplir_entete();
  taper("saisie_quantite", QStringLiteral("2"));
  test::BaseTenue autre(test::chemin_offres());
  ASSERT_TRUE(autre.tenue());
  bool dite = false;
  QTimer guet;
  guet.setInterval(20);
  QObject::connect(&guet, &QTimer::timeout, [&] {
    if (dite || !attente_dite_visible()) return;
    dite = true;
    autre.liberer();
  });
  guet.start();
  enreg()->click();
  guet.stop();
  EXPECT_TRUE(dite) << "the wait was never said";
  ASSERT_TRUE(bulles.empty()) << bulles[0].texte.toStdString();
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF12_A")), 1);
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_offre")));
  EXPECT_TRUE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_item")));
  EXPECT_EQ(attente_dite_visible(), nullptr);
}

// The X ("Revenir au menu") throws the sized item and the quotation in progress away: it asks
// first, by Enter as by a click, in a new quotation and in an added item; "no" keeps the
// window, what was typed and the quotation. Tab after the quantity reaches the save button in
// both, never the X.
TEST_F(FenetreOffre, LeXDemandeAvantDAbandonnerLItem) {
  int questions = 0;
  bool reponse = false;
  definir_question([&](const QString&, const QString&) {
    ++questions;
    return reponse;
  });
  for (const bool ajout : {false, true}) {
    SCOPED_TRACE(ajout ? "added item" : "new quotation");
    questions = 0;
    if (ajout) {
      // The second item of quotation 12, its first saved.
      test::article_air();
      article_courant.item = QStringLiteral("1");
      creatable(article_courant, etat_programme);
      ASSERT_EQ(enregtable(article_courant, etat_programme).issue, IssueEnregistrement::Enregistre);
      etat_programme.ajout_item = 1;
    }
    ASSERT_NE(ouvrir(), nullptr);
    if (!ajout) remplir_entete();
    if (ajout) taper("saisie_repere", QStringLiteral("psv 2"));
    taper("saisie_quantite", QStringLiteral("3"));
    QTest::keyClick(b("saisie_quantite"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), enreg());

    auto* x = f->findChild<QPushButton*>(QStringLiteral("cmd_exit"));
    x->setFocus(Qt::TabFocusReason);
    reponse = false;
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_EQ(questions, 1);
    ASSERT_TRUE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_offre")));
    EXPECT_EQ(b("saisie_quantite")->text(), QStringLiteral("3"));
    EXPECT_FALSE(b("saisie_repere")->text().isEmpty());
    EXPECT_EQ(etat_programme.ajout_item, ajout ? 1 : 0);
    EXPECT_EQ(article_courant.nomgaz, QStringLiteral("Air"));

    reponse = true;
    x->click();
    EXPECT_EQ(questions, 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_offre")));
    EXPECT_EQ(etat_programme.ajout_item, 0);
  }
  definir_question({});
}

// With the item list open, Escape closes the list alone: the window, the tag typed and the
// focus stay, and nothing is asked. The window manager's close then asks as Escape would,
// and "no" keeps everything.
TEST_F(FenetreOffre, EchapFermeLaListeDesItemsSeule) {
  int questions = 0;
  definir_question([&](const QString&, const QString&) {
    ++questions;
    return false;
  });
  article_courant.item = QStringLiteral("1");
  creatable(article_courant, etat_programme);
  ASSERT_EQ(enregtable(article_courant, etat_programme).issue, IssueEnregistrement::Enregistre);
  etat_programme.ajout_item = 1;
  ASSERT_NE(ouvrir(), nullptr);
  taper("saisie_repere", QStringLiteral("psv 2"));
  const QString repere = b("saisie_repere")->text();
  auto* bouton = f->findChild<QPushButton*>(QStringLiteral("cmd_listeitem"));
  auto* liste = f->findChild<QListWidget*>(QStringLiteral("List_item"));
  ASSERT_TRUE(bouton && liste);
  bouton->setFocus(Qt::TabFocusReason);
  QTest::keyClick(bouton, Qt::Key_Space);
  ASSERT_TRUE(liste->isVisible());

  QTest::keyClick(bouton, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_offre")));
  EXPECT_TRUE(f->isVisible());
  EXPECT_FALSE(liste->isVisible());
  EXPECT_EQ(questions, 0);
  EXPECT_EQ(QApplication::focusWidget(), bouton);
  EXPECT_EQ(b("saisie_repere")->text(), repere);

  QCloseEvent fermeture;
  QCoreApplication::sendEvent(f->windowHandle(), &fermeture);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(questions, 1);
  ASSERT_TRUE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_offre")));
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(b("saisie_repere")->text(), repere);
  EXPECT_EQ(etat_programme.ajout_item, 1);
  definir_question({});
}

}  // namespace
