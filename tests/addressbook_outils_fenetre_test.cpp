// The address book's tool windows as a user drives them: search and the two replacements, the
// text export, printing, save and restore, the statistics, web and mail links, and dialling a
// pseudo-terminal from the main grid.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "addressbook/boites.h"
#include "addressbook/carnet.h"
#include "addressbook/reglages.h"
#include "addressbook/ui/fenetres_outils.h"
#include "addressbook/ui/frm_main.h"
#include "common/fichier_client.h"
#include "common/page.h"
#include "common/services.h"
#include "tests/support/carnet_test.h"
#include "tests/support/outils_test.h"

namespace orifex::carnet {
namespace {

using essai::client;
using essai::lire;

// boites and reponses are references into enregistreur, which is declared above them, so it exists
// before they bind. The store and its undo copy sit in the test environment's program folder.
class Outils : public ::testing::Test {
 protected:
  test::Environnement env;
  PorteeServices portee;
  essai::BoitesEnregistrees enregistreur;
  QList<Boite>& boites = enregistreur.vues;
  QList<Reponse>& reponses = enregistreur.reponses;
  QString chemin = env.programme() + QStringLiteral("/orifexclient.fic");
  FichierCarnet fichier{chemin, env.programme() + QStringLiteral("/oldtemp")};

  void SetUp() override {
    // The first-use key is set to 1 in the settings before each test.
    FichierIni(chemin_reglages()).ecrire(QStringLiteral("annuaire_clients"), QStringLiteral("premier"), QStringLiteral("1"));
  }
  void remplir(const QList<FicheClient>& fiches) { essai::ecrire_fiches(chemin, fiches); }
  // Every cell read here must hold an item, since item() is dereferenced without a check.
  static QStringList colonne(QTableWidget* t, int c) {
    QStringList r;
    for (int i = 0; i < t->rowCount(); ++i) r << t->item(i, c)->text();
    return r;
  }
};

TEST_F(Outils, SearchFindsByPrefixAndDialsFromTheResults) {
  remplir({client(QStringLiteral("Le Val")), client(QStringLiteral("ALBA"), {}, QStringLiteral("0512345678")),
           client(QStringLiteral("Alpha"))});
  FenetreRecherche f(FenetreRecherche::Genre::Recherche, fichier, 0, 0);
  QStringList appels;
  // Dialling is routed to this function, which records each call as phone|prefix instead of
  // calling out.
  f.composer = [&appels](const QString& t, const QString& p) { appels << t + QLatin1Char('|') + p; };
  f.show();
  const QSize taille = f.size();
  EXPECT_FALSE(f.cmdOK->isEnabled());
  // "al" finds ALBA and Alpha, which start with it whatever the case, but not "Le Val", where it
  // falls inside the name.
  QTest::keyClicks(f.txtSearch, QStringLiteral("al"));
  f.cmdOK->click();
  EXPECT_EQ(colonne(f.grdRef, 0), (QStringList{QStringLiteral("ALBA"), QStringLiteral("Alpha")}));
  EXPECT_EQ(f.lblResult->text(), QStringLiteral("2 références trouvées :"));
  // The phones read as in the main grid.
  EXPECT_EQ(colonne(f.grdRef, 2), (QStringList{QStringLiteral("05-12-34-56-78"), QString()}));
  EXPECT_EQ(f.cmdOK->text(), QStringLiteral("Nouvelle recherche"));
  QTest::mouseClick(f.grdRef->viewport(), Qt::RightButton, {},
                    f.grdRef->visualItemRect(f.grdRef->item(0, 0)).center());
  // A right click on a result dials the stored digits, without the dashes shown and with an empty
  // prefix.
  EXPECT_EQ(appels, QStringList{QStringLiteral("0512345678|")});  // unformatted
  // Contact and address take 19 % of the grown grid, the other columns 10 %.
  const int grille = f.grdRef->viewport()->width();
  EXPECT_EQ(f.grdRef->columnWidth(0), grille * 19 / 100);
  EXPECT_EQ(f.grdRef->columnWidth(4), grille * 19 / 100);
  EXPECT_EQ(f.grdRef->columnWidth(2), grille * 10 / 100);
  // After a search the button reads "Nouvelle recherche", and clicking it clears the search, the
  // results and the size.
  f.cmdOK->click();  // reset
  EXPECT_EQ(f.size(), taille);  // back to its size at loading
  EXPECT_EQ(f.txtSearch->text(), QString());
  EXPECT_EQ(f.grdRef->rowCount(), 0);
  f.choisir(ChampOutil::Telephone);
  f.txtSearch->setText(QStringLiteral("05 12"));
  f.cmdOK->click();
  // The stored phone holds no blank, so "05 12" matches nothing.
  EXPECT_EQ(f.lblResult->text(), QStringLiteral("Aucune référence trouvée."));
}

TEST_F(Outils, SerialAndPerCompanyReplacementWindows) {
  remplir({client(QStringLiteral("a"), QStringLiteral("alpha")), client(QStringLiteral("b"), QStringLiteral("ALPHA")),
           client(QStringLiteral("c"), QStringLiteral("Beta"))});
  FenetreRecherche serie(FenetreRecherche::Genre::Serie, fichier, 0, 0);
  serie.show();
  serie.choisir(ChampOutil::Societe);
  ASSERT_TRUE(serie.CboTheme->isVisible());
  // Choosing the company shows a list of the stored company names and copies the first into the
  // search box.
  EXPECT_EQ(serie.CboTheme->itemText(0), QStringLiteral("ALPHA"));
  EXPECT_EQ(serie.txtSearch->text(), QStringLiteral("ALPHA"));
  serie.cmdOK->click();  // no replacement value: the focus goes to its box, nothing runs
  EXPECT_EQ(serie.grdRef->rowCount(), 0);
  // Both "alpha" and "ALPHA" are replaced, and the value is stored in upper case.
  serie.saisie(ChampOutil::Societe)->setText(QStringLiteral("Alpha SA"));
  serie.cmdOK->click();
  EXPECT_EQ(serie.lblResult->text(), QStringLiteral("2 références trouvées :"));
  const QList<FicheClient> f = FichierClient(chemin).toutes();
  EXPECT_EQ(f[0].societe, QStringLiteral("ALPHA SA"));
  EXPECT_EQ(f[1].societe, QStringLiteral("ALPHA SA"));
  EXPECT_EQ(f[2].societe, QStringLiteral("Beta"));

  FenetreRecherche rafale(FenetreRecherche::Genre::Rafale, fichier, 0, 0);
  rafale.show();
  rafale.txtSearch->setText(QStringLiteral("ALPHA SA"));
  rafale.cmdOK->click();  // no field chosen
  EXPECT_EQ(rafale.lblResult->text(), QStringLiteral("Aucune référence trouvée."));
  rafale.cmdOK->click();
  rafale.choisir(ChampOutil::Telephone);
  rafale.saisie(ChampOutil::Telephone)->setText(QStringLiteral("0512"));
  rafale.cmdOK->click();
  // A short phone replacement is padded with '*' to ten characters, so "0512" becomes
  // "0512******".
  EXPECT_EQ(FichierClient(chemin).toutes()[1].telephone, QStringLiteral("0512******"));

  // A replacement value the file cannot store: refused by name before any record is read.
  const QByteArray avant = lire(chemin);
  rafale.cmdOK->click();  // "Nouvelle recherche"
  rafale.choisir(ChampOutil::Adresse);
  rafale.saisie(ChampOutil::Adresse)->setText(QStringLiteral("ul. Łąkowa 3"));
  boites.clear();
  rafale.cmdOK->click();
  ASSERT_EQ(boites.size(), 1);
  // "Ł" has no Windows-1252 byte, so the message names the character and its code point. The
  // button still reading "OK" shows no search ran.
  EXPECT_TRUE(boites[0].texte.contains(QStringLiteral("« Ł » (U+0141)"))) << boites[0].texte.toStdString();
  EXPECT_EQ(rafale.cmdOK->text(), QStringLiteral("OK"));
  EXPECT_EQ(lire(chemin), avant);
}

TEST_F(Outils, TextExportAsksBeforeReplacingAndOpensThroughTheDesktop) {
  remplir({client(QStringLiteral("Bob"))});
  frmMakeTxtFile f(fichier);
  EXPECT_EQ(f.txtFilePath->text(), env.programme() + QStringLiteral("/orifexclient.txt"));
  QFile ancien(f.txtFilePath->text());
  ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
  ancien.write("ancien");
  ancien.close();
  // Answering No to replacing the existing export keeps it as it was.
  reponses = {Reponse::Non};
  f.valider();
  EXPECT_EQ(lire(f.txtFilePath->text()), QByteArray("ancien"));
  // The first Yes replaces the file and the second opens it through the desktop.
  reponses = {Reponse::Oui, Reponse::Oui};
  f.valider();
  // Each record becomes one CRLF-ended line with its country code.
  EXPECT_EQ(lire(f.txtFilePath->text()), QByteArray("Bob ## Pays: 000\r\n"));
  EXPECT_EQ(boites.last().texte,
            QStringLiteral("Le fichier texte a été créé avec succès.\nVoulez-vous l'ouvrir maintenant ?"));
  EXPECT_EQ(test::lanceur().adresses.last(), QUrl::fromLocalFile(f.txtFilePath->text()).toString());
  boites.clear();
  // A path in a missing folder gives one box saying the file could not be created.
  f.txtFilePath->setText(env.programme() + QStringLiteral("/absent/x.txt"));
  f.valider();
  ASSERT_EQ(boites.size(), 1);
  EXPECT_TRUE(boites[0].texte.startsWith(QStringLiteral("Impossible de créer le fichier")));
}

TEST_F(Outils, PrintingTheWholeFileTheCompanyOrTheSelection) {
  remplir({client(QStringLiteral("Alpha"), QStringLiteral("X")), client(QStringLiteral("Bravo")),
           client(QStringLiteral("Charlie"), QStringLiteral("x "))});
  // The page records the texts drawn on it and is laid out as A4, with the height given before the
  // width.
  impression::PageEnregistree page(impression::A4_HAUTEUR, impression::A4_LARGEUR);
  bool echec = false;
  QList<QPageLayout::Orientation> sens;
  // Each print request records its orientation. It then fails with "plus de papier" or runs the
  // job on the recorded page.
  services().imprimante = [&](const DemandeImpression& d, const TravailImpression& t) {
    sens << d.orientation;
    if (echec) return IssueImpression{ResultatImpression::echec, QStringLiteral("plus de papier")};
    return executer(page, t);
  };
  {
    // With a selection and no company, only record 2 is printed and the company option is
    // disabled.
    frmPrint f(fichier, {2}, QString());
    EXPECT_FALSE(f.optTheme->isEnabled());
    f.valider();
    EXPECT_EQ(page.textes(), (QStringList{QStringLiteral("Bravo"), QStringLiteral("000")}));
    EXPECT_EQ(sens, QList{QPageLayout::Landscape});  // the columns need the paper on its side
  }
  {
    frmPrint f(fichier, {}, QStringLiteral("X"));
    EXPECT_FALSE(f.optOneRef->isEnabled());
    f.optTheme->setChecked(true);
    f.valider();
    // "X" also picks "x " whatever the case or trailing blank, and the printed company is trimmed.
    EXPECT_EQ(page.textes(2), (QStringList{QStringLiteral("Alpha"), QStringLiteral("X"), QStringLiteral("000"),
                                           QStringLiteral("Charlie"), QStringLiteral("x"), QStringLiteral("000")}));
  }
  {
    // An empty company prints the records that have none.
    frmPrint f(fichier, {}, QStringLiteral(""));  // "<aucun>"
    f.optTheme->setChecked(true);
    f.valider();
    EXPECT_EQ(page.textes(3), (QStringList{QStringLiteral("Bravo"), QStringLiteral("000")}));
  }
  echec = true;
  frmPrint f(fichier, {1}, QString());
  f.valider();
  ASSERT_FALSE(boites.isEmpty());
  EXPECT_TRUE(boites.last().texte.contains(QStringLiteral("plus de papier")));
}

TEST_F(Outils, SaveAndRestoreOnAFolderStandingForADrive) {
  remplir({client(QStringLiteral("Alpha")), client(QStringLiteral("Bravo"))});
  const QByteArray original = lire(chemin);
  QTemporaryDir lecteur;
  {
    // The second argument chooses saving (1) or restoring (0), as the window titles show. The
    // temporary folder stands for the medium.
    frmSaveRestore s(fichier, 1);
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Sauvegarde du répertoire"));
    s.txtDossier->setText(lecteur.path());
    s.valider();
    EXPECT_EQ(lire(lecteur.filePath(QStringLiteral("orifexclient.fic"))), original);
    EXPECT_EQ(boites.last().texte, QStringLiteral("Sauvegarde réalisée avec succès !"));
  }
  {
    // Already there: asked, No copies nothing.
    remplir({client(QStringLiteral("Charlie"))});
    reponses = {Reponse::Non};
    frmSaveRestore s(fichier, 1);
    s.txtDossier->setText(lecteur.path());
    s.valider();
    // The medium already holds a copy, so the user is asked, and No leaves the earlier copy there.
    EXPECT_TRUE(boites.last().texte.startsWith(QStringLiteral("Cette disquette contient déjà un répertoire nommé \"orifexclient\"")));
    EXPECT_EQ(lire(lecteur.filePath(QStringLiteral("orifexclient.fic"))), original);
  }
  {
    // Restoring with No: under another name, which becomes the open file.
    reponses = {Reponse::Non};
    frmSaveRestore r(fichier, 0);
    r.txtDossier->setText(lecteur.path());
    r.valider();
    // The copy is restored as orifexclient_2.fic, and the open store keeps its single record.
    EXPECT_EQ(r.chemin_restaure(), env.programme() + QStringLiteral("/orifexclient_2.fic"));
    EXPECT_EQ(lire(r.chemin_restaure()), original);
    EXPECT_EQ(FichierClient(chemin).nombre_fiches(), 1);
  }
  {
    // A restore that fails (a folder stands where the copy goes) changes nothing, and says so.
    QFile::remove(env.programme() + QStringLiteral("/orifexclient_2.fic"));
    // A folder at the restore target makes the copy fail, and no restored path is returned.
    QDir().mkpath(env.programme() + QStringLiteral("/orifexclient_2.fic"));
    const QByteArray avant = lire(chemin);
    reponses = {Reponse::Non};
    frmSaveRestore r(fichier, 0);
    r.txtDossier->setText(lecteur.path());
    r.valider();
    EXPECT_TRUE(r.chemin_restaure().isEmpty());
    EXPECT_TRUE(boites.last().texte.startsWith(QStringLiteral("La restauration a échoué")));
    EXPECT_EQ(lire(chemin), avant);
  }
  {
    // No medium: Retry or Cancel.
    boites.clear();
    reponses = {Reponse::Annuler};
    frmSaveRestore r(fichier, 0);
    r.txtDossier->setText(lecteur.filePath(QStringLiteral("absent")));
    r.valider();
    ASSERT_EQ(boites.size(), 1);
    // A missing medium asks Retry or Cancel in one box, answered Cancel here.
    EXPECT_EQ(boites[0].boutons, Boutons::OkAnnuler);
  }
}

TEST_F(Outils, StatisticsWindow) {
  QList<FicheClient> f;
  for (int i = 0; i < 40; ++i) f << client(QStringLiteral("C%1").arg(i), QStringLiteral("S%1").arg(i % 3));
  remplir(f);
  frmRepInfos w(fichier);
  EXPECT_EQ(w.valeur(QStringLiteral("Nombre de références :")), QStringLiteral("40"));
  EXPECT_EQ(w.valeur(QStringLiteral("Nombre de société :")), QStringLiteral("3"));
  // 40 records of 309 bytes make 12 360 bytes, shown with a blank between thousands.
  EXPECT_EQ(w.valeur(QStringLiteral("Taille du fichier :")), QStringLiteral("12 360 octets"));
  // Every record has a country code, but none has a phone.
  EXPECT_EQ(w.valeur(QStringLiteral("Codes pays   :")), QStringLiteral("40"));
  EXPECT_EQ(w.valeur(QStringLiteral("Numéros de téléphone :")), QStringLiteral("0"));
  EXPECT_TRUE(w.valeur(QStringLiteral("Dernière modification :")).startsWith(QStringLiteral("Le  ")));
}

TEST_F(Outils, WebMailAndDiallingFromTheMainGrid) {
  // The test opens a pseudo-terminal and keeps its master end; grantpt and unlockpt make the slave
  // end usable. Non-blocking reads let the loop below poll without hanging.
  int maitre = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(maitre, 0);
  ASSERT_EQ(grantpt(maitre), 0);
  ASSERT_EQ(unlockpt(maitre), 0);
  fcntl(maitre, F_SETFL, O_NONBLOCK);
  // The slave's path becomes the dialling port, so the dial command arrives on the master end.
  FichierIni(chemin_reglages()).ecrire(QStringLiteral("Options"), QStringLiteral("CommPort"),
                                       QString::fromLocal8Bit(ptsname(maitre)));
  FicheClient a = client(QStringLiteral("Alpha"), {}, QStringLiteral("0512345678"));
  a.prefixe = QStringLiteral("0");
  a.page_web = QStringLiteral("www.alpha.fr");
  a.email = QStringLiteral("achats@alpha.fr");
  FicheClient b = client(QStringLiteral("Arthur"));
  b.page_web = QStringLiteral("file:///etc/passwd");
  remplir({a, b});
  // The window's name is unique per process, and the undo copy named after it is removed at the
  // end.
  frmMain w(QStringLiteral("essai-outils-%1").arg(QCoreApplication::applicationPid()));
  w.show();
  QApplication::setActiveWindow(&w);
  w.ouvrir_rep();
  w.grille()->setFocus();
  w.grille()->setCurrentIndex(w.vue()->index(0, 0));
  w.action(QStringLiteral("optOpenWeb"))->trigger();
  w.action(QStringLiteral("optSendEMail"))->trigger();
  EXPECT_EQ(test::lanceur().adresses.mid(test::lanceur().adresses.size() - 2),
            (QStringList{QStringLiteral("http://www.alpha.fr"), QStringLiteral("mailto:achats@alpha.fr")}));
  w.grille()->setCurrentIndex(w.vue()->index(1, 0));
  boites.clear();
  // A file: address is not opened, and an error box is shown instead.
  w.action(QStringLiteral("optOpenWeb"))->trigger();  // not a web address: refused
  ASSERT_EQ(boites.size(), 1);
  EXPECT_TRUE(boites[0].texte.startsWith(QStringLiteral("Une erreur s'est produite lors de l'activation de la cible")));
  boites.clear();
  QTest::keyClick(w.grille(), Qt::Key_Return);  // no phone
  ASSERT_EQ(boites.size(), 1);
  EXPECT_EQ(boites[0].texte, QStringLiteral("Aucun n° téléphone n'est spécifiée pour cette référence."));

  // The first row, prefix 0: the dashes of the shown number go.
  w.numerotation().definir_delais(10, 2000);
  w.grille()->setCurrentIndex(w.vue()->index(0, 0));
  boites.clear();
  QTest::keyClick(w.grille(), Qt::Key_Return);
  ASSERT_TRUE(w.numerotation().en_cours());
  // A dial asked for while one is running is refused with a message.
  w.bouton(16)->trigger();  // a second dial while one runs is refused
  ASSERT_EQ(boites.size(), 1);
  EXPECT_EQ(boites[0].texte, QStringLiteral("Un appel est déjà en cours."));
  QByteArray recu;
  QElapsedTimer t;
  t.start();
  // The loop reads until a carriage return arrives or three seconds pass, pausing 5 ms so the
  // window can send.
  while (!recu.contains("\r") && t.elapsed() < 3000) {
    QTest::qWait(5);
    char tampon[128];
    const ssize_t n = ::read(maitre, tampon, sizeof tampon);
    if (n > 0) recu.append(tampon, n);
  }
  // The Hayes dial command carries prefix 0 followed by the number without its dashes. The ';'
  // keeps the modem in command mode after dialling.
  EXPECT_EQ(recu, QByteArray("ATDT00512345678;\r"));
  // The "call in progress" window is gone before the pick-up message shows.
  bool attente_visible = true;
  // Each message box is checked for whether the "call in progress" window is still visible when it
  // appears.
  definir_afficheur_boites([&](const Boite& b) {
    const auto* attente = w.findChild<QWidget*>(QStringLiteral("attente_appel"));
    attente_visible = attente && attente->isVisible();
    boites.append(b);
    return Reponse::Ok;
  });
  // The modem's "OK" reply ends the call.
  ASSERT_EQ(::write(maitre, "\r\nOK\r\n", 6), 6);
  QTRY_VERIFY_WITH_TIMEOUT(!w.numerotation().en_cours(), 3000);
  EXPECT_FALSE(attente_visible);
  EXPECT_EQ(boites.last().texte,
            QStringLiteral("Veuillez décrocher le combiné du téléphone et ensuite appuyer sur Entrée ou "
                           "cliquer sur OK"));
  ::close(maitre);
  QFile::remove(chemin_annulation(QStringLiteral("essai-outils-%1").arg(QCoreApplication::applicationPid())));
}

}  // namespace
}  // namespace orifex::carnet
