// The workstation-letter window, the options window and the two language windows, driven
// through their controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

#include "common/services.h"
#include "common/base.h"
#include "common/chemins.h"
#include "common/fichier_ini.h"
#include "common/reglages_orifex.h"
#include "common/langue.h"
#include "shell/accueil.h"
#include "shell/choix_offre.h"
#include "shell/demarrage.h"
#include "affaire/etat.h"
#include "common/messages.h"
#include "shell/poste.h"
#include "shell/poste_serveur.h"
#include "shell/preferences.h"
#include "shell/ui/feuille_init.h"
#include "shell/ui/feuille_langue.h"
#include "common/ui/touches.h"
#include "shell/ui/feuille_menu.h"
#include "shell/ui/feuille_menu1.h"
#include "shell/ui/feuille_informations.h"
#include "shell/ui/feuille_option.h"
#include "tests/support/demarrage_muet.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"
#include "common/ui/feuille_bulle.h"
#include "shell/ui/feuille_info.h"

using namespace orifex;
using orifex::test::Environnement;

namespace {

QStringList lettres_de_la_table() {
  db::Connexion base = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
  QStringList r;
  const auto lignes = base.lignes(QStringLiteral("initiale"));
  if (!lignes) return {QStringLiteral("<illisible>")};
  for (const QSqlRecord& l : *lignes) {
    r << l.value(QStringLiteral("lettre")).toString();
  }
  return r;
}

void executer(const QString& sql) {
  db::Connexion base = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
  ASSERT_TRUE(base.executer(sql)) << base.erreur().toStdString();
}

QString cle(const Environnement& env, const char* nom) {
  return FichierIni(env.ini()).lire_texte(QStringLiteral("Options"), QLatin1String(nom), QStringLiteral("absente"));
}

class Reglages : public ::testing::Test {
 protected:
  PorteeServices portee_;  // this test's balloons and windows
  void SetUp() override {
    test::remettre_etat_initial();
    etat_programme.chemin_ini = env.ini();
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.push_back(d);
      return false;
    });
  }
  void TearDown() override { definir_afficheur_bulle({}); }
  Environnement env;
  std::vector<DemandeBulle> bulles;
};

}  // namespace

TEST_F(Reglages, LetterWindow) {
  executer(QStringLiteral("INSERT INTO \"initiale\" VALUES ('C'), ('B')"));
  env.ecrire_ini("[Options]\r\ninitiale=\r\nLangue=F\r\n");
  Feuille_init f;
  f.show();
  EXPECT_EQ(f.objectName(), QStringLiteral("Feuille_init"));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("initiale"));

  // Typing follows into lettre_poste at once, in upper case; only letters can be typed.
  QTest::keyClicks(f.txtFields_0, QStringLiteral("7"));
  EXPECT_TRUE(f.txtFields_0->text().isEmpty());
  QTest::keyClicks(f.txtFields_0, QStringLiteral("b"));
  EXPECT_EQ(f.txtFields_0->text(), QStringLiteral("B"));
  EXPECT_EQ(etat_programme.lettre_poste, QStringLiteral("B"));

  // A letter in use is refused; nothing is written.
  QTest::mouseClick(f.cmdUpdate, Qt::LeftButton);
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_EQ(bulles[0].texte, QString::fromUtf8(" La lettre choisie est déjà en service, en choisir une autre"));
  EXPECT_FALSE(f.Label_ok->isVisible());
  EXPECT_EQ(lettres_de_la_table(), (QStringList{QStringLiteral("C"), QStringLiteral("B")}));
  EXPECT_EQ(cle(env, "initiale"), QString());

  // Close with a letter in use is refused too: it would name another workstation's tables.
  QTest::mouseClick(f.cmdClose, Qt::LeftButton);
  EXPECT_EQ(bulles.size(), 2u);
  EXPECT_TRUE(f.isVisible());

  // The letters in use, sorted.
  QTest::mouseClick(f.Command_lettre, Qt::LeftButton);
  ASSERT_TRUE(f.List_lettre->isVisible());
  ASSERT_EQ(f.List_lettre->count(), 2);
  EXPECT_EQ(f.List_lettre->item(0)->text(), QStringLiteral("B"));

  // An empty box: Save does nothing, Close keeps the window.
  f.txtFields_0->clear();
  QTest::mouseClick(f.cmdUpdate, Qt::LeftButton);
  QTest::mouseClick(f.cmdClose, Qt::LeftButton);
  QTest::keyClick(&f, Qt::Key_Escape);
  EXPECT_EQ(bulles.size(), 2u);
  EXPECT_TRUE(f.isVisible());

  // A free letter is saved in the table and the settings file.
  QTest::keyClicks(f.txtFields_0, QStringLiteral("d"));
  QTest::mouseClick(f.cmdUpdate, Qt::LeftButton);
  EXPECT_TRUE(f.Label_ok->isVisible());
  EXPECT_EQ(f.Label_ok->text(), QStringLiteral("Enregistrement correct"));
  EXPECT_EQ(lettres_de_la_table(), (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("D")}));
  EXPECT_EQ(cle(env, "initiale"), QStringLiteral("D"));

  // The saved letter may be closed on.
  QTest::mouseClick(f.cmdClose, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(etat_programme.lettre_poste, QStringLiteral("D"));
  EXPECT_EQ(bulles.size(), 2u);
}

// At start, the letter of the settings file against the folder's table: registered while it is
// free, left alone once this workstation registered it there, asked again, with a message, when
// another workstation holds it.
TEST_F(Reglages, LetterOfTheSettingsCheckedAtStart) {
  int demandes = 0;
  definir_demande_lettre([&] { ++demandes; });
  const auto demarrer = [&] {
    demandes = 0;
    bulles.clear();
    test::remettre_etat_initial();
    etat_programme.chemin_ini = env.ini();
    affectation();
  };
  const QString base = RenvoiChemin(QStringLiteral("orifex.mdb"));
  const QStringList cb{QStringLiteral("C"), QStringLiteral("B")};

  // Settings from an earlier installation: B is free here, and is registered.
  executer(QStringLiteral("INSERT INTO \"initiale\" VALUES ('C')"));
  env.ecrire_ini("[Options]\r\ninitiale=B\r\n");
  demarrer();
  EXPECT_EQ(etat_programme.lettre_poste, QStringLiteral("B"));
  EXPECT_EQ(demandes, 0);
  EXPECT_TRUE(bulles.empty());
  EXPECT_EQ(lettres_de_la_table(), cb);
  // Registered: the next start finds it this workstation's and changes nothing.
  demarrer();
  EXPECT_EQ(etat_programme.lettre_poste, QStringLiteral("B"));
  EXPECT_EQ(demandes, 0);
  EXPECT_TRUE(bulles.empty());
  EXPECT_EQ(lettres_de_la_table(), cb);

  // A new installation in the same folder, where another workstation took B first: B is asked
  // again, and the other workstation's row stays.
  db::fermer_connexion_programme();
  ASSERT_TRUE(QFile::remove(base));
  ASSERT_TRUE(QFile::copy(QStringLiteral(ORIFEX_FIXTURE_DB), base));
  QFile(base).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  executer(QStringLiteral("INSERT INTO \"initiale\" VALUES ('B')"));
  demarrer();
  EXPECT_TRUE(etat_programme.lettre_poste.isEmpty());
  EXPECT_EQ(demandes, 1);
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_TRUE(bulles[0].texte.contains(QStringLiteral("« B »"))) << bulles[0].texte.toStdString();
  EXPECT_EQ(lettres_de_la_table(), QStringList{QStringLiteral("B")});

  // The letter given in the window is this workstation's from then on.
  ASSERT_TRUE(enregistrer_lettre(QStringLiteral("D")).ok);
  demarrer();
  EXPECT_EQ(etat_programme.lettre_poste, QStringLiteral("D"));
  EXPECT_EQ(demandes, 0);
  EXPECT_TRUE(bulles.empty());
  EXPECT_EQ(lettres_de_la_table(), (QStringList{QStringLiteral("B"), QStringLiteral("D")}));

  // Settings that say nothing of where their letter was registered, then orifex.mdb put back
  // from a copy (another file for the settings' mark): the table says that this installation
  // holds D, which stays its own.
  env.ecrire_ini("[Options]\r\ninitiale=D\r\n");
  demarrer();
  EXPECT_EQ(etat_programme.lettre_poste, QStringLiteral("D"));
  EXPECT_EQ(demandes, 0);
  EXPECT_TRUE(bulles.empty());
  db::fermer_connexion_programme();
  ASSERT_TRUE(QFile::copy(base, base + QStringLiteral(".copie")));
  ASSERT_TRUE(QFile::remove(base));
  ASSERT_TRUE(QFile::rename(base + QStringLiteral(".copie"), base));
  demarrer();
  EXPECT_EQ(etat_programme.lettre_poste, QStringLiteral("D"));
  EXPECT_EQ(demandes, 0);
  EXPECT_TRUE(bulles.empty());
  // B, registered by an earlier version (no holder named) and not by these settings, is asked.
  env.ecrire_ini("[Options]\r\ninitiale=B\r\n");
  demarrer();
  EXPECT_TRUE(etat_programme.lettre_poste.isEmpty());
  EXPECT_EQ(demandes, 1);
  EXPECT_EQ(bulles.size(), 1u);
  env.ecrire_ini("[Options]\r\ninitiale=D\r\n");

  // No table to check against: the letter serves as it stands, and the start-up says what is
  // wrong with orifex.mdb.
  db::fermer_connexion_programme();
  ASSERT_TRUE(QFile::remove(base));
  demarrer();
  EXPECT_EQ(etat_programme.lettre_poste, QStringLiteral("D"));
  EXPECT_EQ(demandes, 0);
  EXPECT_TRUE(bulles.empty());
  definir_demande_lettre({});
}

TEST_F(Reglages, LetterClosedWithoutSavingServesThisRunOnly) {
  Feuille_init f;
  f.show();
  QTest::keyClicks(f.txtFields_0, QStringLiteral("k"));
  QTest::mouseClick(f.cmdClose, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(etat_programme.lettre_poste, QStringLiteral("K"));
  EXPECT_TRUE(lettres_de_la_table().isEmpty());
  EXPECT_EQ(cle(env, "initiale"), QStringLiteral("absente"));
}

TEST_F(Reglages, LetterNotSavedWhenTheSettingsFileCannotBeWritten) {
  QDir().mkpath(env.ini());  // a folder where the settings file should be
  const ResultatLettre r = enregistrer_lettre(QStringLiteral("E"));
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.message.isEmpty());
  EXPECT_TRUE(lettres_de_la_table().isEmpty());  // the row is rolled back

  Feuille_init f;
  f.show();
  QTest::keyClicks(f.txtFields_0, QStringLiteral("e"));
  QTest::mouseClick(f.cmdUpdate, Qt::LeftButton);
  EXPECT_FALSE(f.Label_ok->isVisible());
  EXPECT_EQ(bulles.size(), 1u);
}

TEST_F(Reglages, LetterRules) {
  EXPECT_FALSE(enregistrer_lettre(QStringLiteral("5")).ok);
  EXPECT_FALSE(enregistrer_lettre(QStringLiteral("ab")).ok);
  EXPECT_FALSE(enregistrer_lettre(QString()).ok);
  EXPECT_TRUE(lettres_de_la_table().isEmpty());
  EXPECT_FALSE(fermeture_lettre(QString(), QString()).ok);
  EXPECT_TRUE(fermeture_lettre(QString(), QString()).message.isEmpty());
}

TEST_F(Reglages, LetterWindowInEnglish) {
  Feuille_init f;
  QTest::mouseClick(f.cmd_langue, Qt::LeftButton);
  EXPECT_EQ(f.cmdUpdate->text(), QStringLiteral("&Save"));
  EXPECT_EQ(f.cmdClose->text(), QStringLiteral("&Close"));
  EXPECT_EQ(f.Label_ok->text(), QStringLiteral("Correct recording"));
  EXPECT_TRUE(f.lblLabels_0->text().startsWith(QStringLiteral("Enter the first letter")));
  EXPECT_TRUE(f.Label_initiale->text().startsWith(QStringLiteral("Install the program")));
}

// The window opens in the interface's language: English when the interface is English, with no
// flag pressed; French otherwise.
TEST_F(Reglages, LetterWindowOpensInTheInterfaceLanguage) {
  const struct {
    const char* langue;
    const char* enregistrer;
    const char* fermer;
    const char* invite;
  } cas[] = {{"A", "&Save", "&Close", "Enter the first letter"},
             {"F", "&Enregistrer", "&Fermer", "Introduire  la première  lettre"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.langue);
    definir_langue(QLatin1String(c.langue));
    Feuille_init f;
    EXPECT_EQ(f.cmdUpdate->text(), QLatin1String(c.enregistrer));
    EXPECT_EQ(f.cmdClose->text(), QLatin1String(c.fermer));
    EXPECT_TRUE(f.lblLabels_0->text().startsWith(QString::fromUtf8(c.invite)))
        << f.lblLabels_0->text().toStdString();
  }
  definir_langue(QStringLiteral("F"));
}

// The confirmation sits between Save and "Voir les lettres utilisées": its whole text must be
// readable there in both languages, not cut off by its box.
TEST_F(Reglages, LetterSavedConfirmationIsReadableInFull) {
  for (const bool anglais : {false, true}) {
    SCOPED_TRACE(anglais ? "English" : "French");
    Feuille_init f;
    if (anglais) QTest::mouseClick(f.cmd_langue, Qt::LeftButton);
    f.show();
    QTest::keyClicks(f.txtFields_0, anglais ? QStringLiteral("f") : QStringLiteral("e"));
    QTest::mouseClick(f.cmdUpdate, Qt::LeftButton);
    ASSERT_TRUE(f.Label_ok->isVisible());
    const QRect boite = f.Label_ok->contentsRect();
    const QRect texte = f.Label_ok->fontMetrics().boundingRect(
        boite, int(f.Label_ok->alignment()) | (f.Label_ok->wordWrap() ? Qt::TextWordWrap : 0),
        f.Label_ok->text());
    EXPECT_LE(texte.width(), boite.width()) << f.Label_ok->text().toStdString();
    EXPECT_LE(texte.height(), boite.height()) << f.Label_ok->text().toStdString();
    EXPECT_LE(f.Label_ok->geometry().right(), f.Command_lettre->geometry().left());
  }
}

// The letter window keeps an access key on each of its buttons, all different, in French and
// once switched to English by its flag, and its title follows the switch.
TEST_F(Reglages, TheLetterWindowKeepsItsAccessKeysInEnglish) {
  for (const bool anglais : {false, true}) {
    SCOPED_TRACE(anglais ? "English" : "French");
    Feuille_init f;
    if (anglais) QTest::mouseClick(f.cmd_langue, Qt::LeftButton);
    EXPECT_EQ(f.windowTitle(), anglais ? QStringLiteral("Initial") : QStringLiteral("initiale"));
    QSet<QKeySequence> touches;
    for (QPushButton* b : {f.cmdUpdate, f.Command_lettre, f.Command_liberer, f.cmdClose}) {
      const QKeySequence t = QKeySequence::mnemonic(b->text());
      EXPECT_FALSE(t.isEmpty()) << b->text().toStdString();
      touches.insert(t);
    }
    EXPECT_EQ(touches.size(), 4);
  }
}

// English captions are longer than the French ones the windows were drawn for: every box shows
// its whole caption, and the balloon's box can be seen before it is ticked.
TEST_F(Reglages, TickBoxCaptionsShowWholeInBothLanguages) {
  for (const char* langue : {"F", "A"}) {
    SCOPED_TRACE(langue);
    definir_langue(QLatin1String(langue));
    feuille_option f;
    f.show();
    for (QCheckBox* b : {f.Check_rappel, f.Check_son, f.Check_demarrage}) {
      EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
      EXPECT_LE(b->parentWidget()->geometry().right(), f.width()) << b->text().toStdString();
    }
    Feuille_bulle* bulle = Feuille_bulle::charger();
    bulle->remplir({QStringLiteral("T"), QStringLiteral("X"), 0, false, true});
    QCheckBox* c = bulle->Check_boitedialogue;
    EXPECT_GE(c->width(), c->sizeHint().width()) << c->text().toStdString();
    EXPECT_TRUE(c->styleSheet().isEmpty());
    RegistreFenetres::instance().decharger(fenetres::Feuille_bulle);
    Feuille_info info(chaine(166));
    EXPECT_GE(info.Check_info->width(), info.Check_info->sizeHint().width());
    EXPECT_TRUE(info.Check_info->styleSheet().isEmpty());
  }
  definir_langue(QStringLiteral("F"));
}

TEST_F(Reglages, OptionsWindow) {
  const struct {
    const char* ini;
    bool rappel, son, demarrage;
  } cas[] = {
      {"[Options]\r\nSauvegarde=1\r\nSon =1\r\nFeuille_acceuille=1\r\n", true, true, true},
      {"[Options]\r\nSauvegarde=0\r\nSon=2\r\nFeuille_acceuille=10\r\n", false, false, false},
      {"", false, false, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.ini);
    env.ecrire_ini(c.ini);
    feuille_option f;
    EXPECT_EQ(f.Check_rappel->isChecked(), c.rappel);
    EXPECT_EQ(f.Check_son->isChecked(), c.son);
    EXPECT_EQ(f.Check_demarrage->isChecked(), c.demarrage);
    EXPECT_EQ(etat_programme.etat_son, c.son ? QStringLiteral("Open") : QStringLiteral("Close"));
    EXPECT_EQ(f.Frame_son->title(), QStringLiteral("Son"));
    EXPECT_EQ(f.Check_son->text(), QStringLiteral("Activer les sons"));
  }

  // Cancel writes nothing.
  env.ecrire_ini("[Options]\r\nSon=1\r\n");
  {
    feuille_option f;
    f.show();
    f.Check_son->setChecked(false);
    QTest::mouseClick(f.Command_annul, Qt::LeftButton);
    EXPECT_EQ(cle(env, "son"), QStringLiteral("1"));
    EXPECT_EQ(etat_programme.etat_son, QStringLiteral("Open"));
  }

  // OK writes the three keys and silences the program at once.
  feuille_option f;
  f.show();
  QTest::mouseClick(f.Check_son, Qt::LeftButton);
  QTest::mouseClick(f.Check_rappel, Qt::LeftButton);
  test::sons().joues.clear();
  QTest::mouseClick(f.Command_ok, Qt::LeftButton);
  EXPECT_EQ(cle(env, "Sauvegarde"), QStringLiteral("1"));
  EXPECT_EQ(cle(env, "Son"), QStringLiteral("0"));
  EXPECT_EQ(cle(env, "Feuille_acceuille"), QStringLiteral("0"));
  EXPECT_EQ(etat_programme.etat_son, QStringLiteral("Close"));
  BeginPlaySound(14);
  EXPECT_TRUE(test::sons().joues.isEmpty());
}

// The three options go in one write: a settings file that cannot be written keeps none of
// them, and the user is told once, while the sounds follow the choice for this run.
TEST_F(Reglages, OptionsThatCannotBeWrittenAreSaidAndNoneIsKept) {
  env.ecrire_ini("[Options]\r\nSauvegarde=0\r\nSon=0\r\nFeuille_acceuille=0\r\n");
  const QByteArray avant = env.lire_ini();
  QFile::remove(env.ini());
  QDir().mkpath(env.ini());  // a folder where the file goes: no write can succeed
  EXPECT_FALSE(ecrire_options({true, true, true}));
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_TRUE(bulles[0].texte.contains(QStringLiteral("n'a pas pu être écrit"))) << bulles[0].texte.toStdString();
  EXPECT_EQ(etat_programme.etat_son, QStringLiteral("Open"));
  QDir().rmdir(env.ini());
  env.ecrire_ini(avant);
  bulles.clear();
  EXPECT_TRUE(ecrire_options({true, false, true}));
  EXPECT_TRUE(bulles.empty());
  EXPECT_EQ(cle(env, "Sauvegarde"), QStringLiteral("1"));
  EXPECT_EQ(cle(env, "Son"), QStringLiteral("0"));
  EXPECT_EQ(cle(env, "Feuille_acceuille"), QStringLiteral("1"));
}

// The options window opens with its first box's focus drawn; a box ticked by Space is not
// thrown away by Escape without a question: "no" keeps the window and the tick, "yes" closes
// it and writes nothing.
TEST_F(Reglages, OptionsTickedBySpaceAreAskedAboutBeforeEscapeLosesThem) {
  env.ecrire_ini("[Options]\r\nSon=0\r\n");
  int questions = 0;
  bool reponse = false;
  definir_question([&](const QString&, const QString&) {
    ++questions;
    return reponse;
  });
  feuille_option* f = feuille_option::afficher();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), f->Check_rappel);
  const QImage dessine = f->Check_rappel->grab().toImage();
  f->Command_ok->setFocus(Qt::OtherFocusReason);
  f->Check_rappel->setFocus(Qt::OtherFocusReason);
  f->setAttribute(Qt::WA_KeyboardFocusChange, false);
  QCoreApplication::processEvents();
  EXPECT_NE(f->Check_rappel->grab().toImage(), dessine) << "no focus drawn on the first box";
  QTest::keyClick(f->Check_rappel, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), f->Check_son);
  QTest::keyClick(f->Check_son, Qt::Key_Space);
  ASSERT_TRUE(f->Check_son->isChecked());
  QPointer<feuille_option> garde = f;
  QTest::keyClick(f->Check_son, Qt::Key_Escape);
  EXPECT_EQ(questions, 1);
  ASSERT_TRUE(garde && garde->isVisible());
  EXPECT_TRUE(f->Check_son->isChecked());
  reponse = true;
  QTest::keyClick(f->Check_son, Qt::Key_Escape);
  EXPECT_EQ(questions, 2);
  EXPECT_TRUE(!garde || !garde->isVisible());
  EXPECT_EQ(cle(env, "Son"), QStringLiteral("0"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Untouched, Escape closes at once.
  f = feuille_option::afficher();
  garde = f;
  QTest::keyClick(f, Qt::Key_Escape);
  EXPECT_EQ(questions, 2);
  EXPECT_TRUE(!garde || !garde->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  definir_question({});
}

// No French stands alone in an English window, nor a French name among the languages named in
// their own tongue: the interface-language window names Spanish as the printing-language
// window does, and the legislation window's heading is English.
TEST_F(Reglages, EnglishWindowsHoldNoFrenchCaption) {
  for (const char* langue : {"F", "A"}) {
    SCOPED_TRACE(langue);
    definir_langue(QLatin1String(langue));
    const bool anglais = langue[0] == 'A';
    Feuille_langue l;
    // Every language in its own tongue, whatever the interface's: no "Espagnol" beside
    // "Deutsch" and "Italiano".
    EXPECT_EQ(l.Command_Espagnol->text(), QStringLiteral("Español"));
    EXPECT_EQ(l.Command_allemand->text(), QStringLiteral("Deutsch"));
    EXPECT_EQ(l.Command_italien->text(), QStringLiteral("Italiano"));
    Feuille_reglementation r;
    EXPECT_EQ(r.Label_textdecret26->text(),
              anglais ? QStringLiteral("1926 Decree") : QStringLiteral("Décret de 1926"));
  }
  definir_langue(QStringLiteral("F"));
}

TEST_F(Reglages, InterfaceLanguageRecaptionsFrameAndHomePage) {
  env.ecrire_ini("[Orifex]\r\npremier=1\r\n[Options]\r\ninitiale=B\r\nLangue=F\r\nBoiteinfo=1\r\n");
  definir_interface_demarrage(test::demarrage_muet());
  init_langue();
  auto* cadre = new Feuille_menu;
  Feuille_menu1* accueil = cadre->afficher_accueil();
  EXPECT_EQ(cadre->windowTitle(), QString::fromUtf8("Calcul soupape de Sécurité"));
  EXPECT_EQ(accueil->Label_menu1->text(), QStringLiteral("Nouvelle offre"));

  // A choice in progress.
  choisir_offre(article_courant, etat_programme, ChoixOffre::Api520Sans);
  choisir_offre(article_courant, etat_programme, ChoixOffre::Edition95);
  choisir_offre(article_courant, etat_programme, ChoixOffre::OrificeImpose);

  auto* f = Feuille_langue::afficher();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Choix de la langue"));
  EXPECT_EQ(f->Label_attention->text(), chaine(730));
  QTest::mouseClick(f->Command_anglais, Qt::LeftButton);
  EXPECT_EQ(cle(env, "Langue"), QStringLiteral("A"));
  EXPECT_EQ(langue_programme().langue, QStringLiteral("A"));
  EXPECT_EQ(langue_programme().ecran, 1100);
  EXPECT_EQ(langue_programme().impression, 1100);
  EXPECT_EQ(cadre->windowTitle(), QStringLiteral("Safety Valve Sizing"));
  EXPECT_EQ(cadre->bouton(24)->toolTip(), chaine(40) + QStringLiteral(" (Ctrl+Q)"));
  EXPECT_EQ(accueil->Label_menu1->text(), QStringLiteral("New quotation"));
  EXPECT_EQ(accueil->Label3_menu1->text(), QStringLiteral("Utilities"));
  // The choice in progress shows in English too, in the summary and the status bar.
  EXPECT_EQ(accueil->Label_api->text(), QStringLiteral("API 520 without certification"));
  EXPECT_EQ(accueil->Label_debit->text(), QStringLiteral("Imposed orifice"));
  EXPECT_EQ(accueil->Label_texte526->text(), chaine(125));
  EXPECT_EQ(cadre->label_panneau(3)->text(), QStringLiteral("API 520 without certification"));
  EXPECT_EQ(cadre->label_panneau(5)->text(), QStringLiteral("Imposed orifice"));

  // And back to French.
  f = Feuille_langue::afficher();
  QTest::mouseClick(f->Command_francais, Qt::LeftButton);
  EXPECT_EQ(cle(env, "Langue"), QStringLiteral("F"));
  EXPECT_EQ(langue_programme().ecran, 100);
  EXPECT_EQ(accueil->Label3_menu1->text(), QStringLiteral("Utilitaires"));

  // German, Spanish and Italian: a warning, nothing changes, the window stays.
  f = Feuille_langue::afficher();
  for (QPushButton* b : {f->Command_allemand, f->Command_Espagnol, f->Command_italien}) {
    QTest::mouseClick(b, Qt::LeftButton);
  }
  ASSERT_EQ(bulles.size(), 3u);
  EXPECT_EQ(bulles[0].titre, QStringLiteral("Logiciel Allemand"));
  EXPECT_EQ(bulles[1].texte, QString::fromUtf8("Non programmé en Espagnol à ce jour"));
  EXPECT_EQ(bulles[2].son, 13);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(langue_programme().ecran, 100);
  delete cadre;
  QApplication::processEvents();
  definir_interface_demarrage({});
}

// The language windows open on the language in use with its focus drawn, so that Enter keeps
// it; Tab reaches the others and Enter chooses.
TEST_F(Reglages, LanguageWindowsOpenOnTheLanguageInUseByKeys) {
  installer_entree_boutons();
  env.ecrire_ini("[Options]\r\nLangue=F\r\n");
  definir_langue(QStringLiteral("F"));
  const auto ouvrir = [] {
    Feuille_langue* f = Feuille_langue::afficher();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    QApplication::processEvents();
    return f;
  };
  Feuille_langue* f = ouvrir();
  ASSERT_EQ(QApplication::focusWidget(), f->Command_francais);
  EXPECT_TRUE(f->testAttribute(Qt::WA_KeyboardFocusChange));  // the ring is drawn
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), f->Command_anglais);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(langue_programme().ecran, 1100);
  EXPECT_EQ(cle(env, "Langue"), QStringLiteral("A"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  f = ouvrir();
  EXPECT_EQ(QApplication::focusWidget(), f->Command_anglais);
  EXPECT_TRUE(f->testAttribute(Qt::WA_KeyboardFocusChange));
  f->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // The printing language: English since the windows switched to it.
  Feuille_impressionlangue g;
  g.show();
  g.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
  EXPECT_EQ(QApplication::focusWidget(), g.Command_anglais);
  EXPECT_TRUE(g.testAttribute(Qt::WA_KeyboardFocusChange));
}

TEST_F(Reglages, PrintLanguageOnly) {
  env.ecrire_ini("[Options]\r\nLangue=F\r\n");
  Feuille_impressionlangue f;
  f.show();
  // One composed letter: the ñ drawn whole, never a diaeresis beside an n.
  EXPECT_EQ(f.Command_Espagnol->text(), QString::fromUtf8("Espa\u00f1ol"));
  EXPECT_EQ(f.Command_Espagnol->text().normalized(QString::NormalizationForm_C),
            f.Command_Espagnol->text());
  QTest::mouseClick(f.Command_anglais, Qt::LeftButton);
  EXPECT_EQ(langue_programme().impression, 1100);
  EXPECT_EQ(langue_programme().ecran, 100);
  EXPECT_EQ(langue_programme().langue, QStringLiteral("F"));
  EXPECT_EQ(cle(env, "Langue"), QStringLiteral("F"));
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), QDialog::Accepted);

  Feuille_impressionlangue g;
  g.show();
  QTest::mouseClick(g.Command_francais, Qt::LeftButton);
  EXPECT_EQ(langue_programme().impression, 100);
}

namespace {
QStringList detenteurs() {
  db::Connexion base = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
  QStringList r;
  const auto lignes = base.lignes(QStringLiteral("initiale_installation"));
  if (!lignes) return {QStringLiteral("<illisible>")};
  for (const QSqlRecord& l : *lignes) r << l.value(QStringLiteral("lettre")).toString();
  return r;
}
}  // namespace

// The letters of an earlier version's file, where a letter could be registered twice, keep
// their rows (one per letter) when the table is first written, and the table refuses a letter
// twice from then on. A letter held by another installation is refused naming it, even the same
// user's other installation on this computer (another settings file); a letter registered by
// another workstation between a save's first look and its write is found under the write lock;
// only the installation that holds a letter may free it, here or by the window's button.
TEST_F(Reglages, LettersAreOnePerRowNamedByTheirInstallationAndFreedByIt) {
  // An earlier version's table: no index, no holders, C twice.
  executer(QStringLiteral("DROP INDEX \"initiale_lettre\""));
  executer(QStringLiteral("DROP TABLE \"initiale_installation\""));
  executer(QStringLiteral("INSERT INTO \"initiale\" VALUES ('C'), ('B'), ('C')"));
  env.ecrire_ini("[Options]\r\ninitiale=\r\n");
  ASSERT_TRUE(enregistrer_lettre(QStringLiteral("D")).ok);
  EXPECT_EQ(lettres_de_la_table(), (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("D")}));
  EXPECT_EQ(detenteurs(), QStringList{QStringLiteral("D")});
  {
    db::Connexion base = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    EXPECT_FALSE(base.executer(QStringLiteral("INSERT INTO \"initiale\" VALUES ('D')")));
  }

  // The same user's other installation (another settings file) registers F.
  const QString ici = env.ini();
  const QString ailleurs = env.ini() + QStringLiteral(".autre");
  etat_programme.chemin_ini = ailleurs;
  ASSERT_TRUE(enregistrer_lettre(QStringLiteral("F")).ok);
  etat_programme.chemin_ini = ici;
  const ResultatLettre refus = enregistrer_lettre(QStringLiteral("F"));
  EXPECT_FALSE(refus.ok);
  EXPECT_TRUE(refus.message.startsWith(QString::fromUtf8(" La lettre choisie est déjà en service")))
      << refus.message.toStdString();
  EXPECT_TRUE(refus.message.contains(QDir::toNativeSeparators(ailleurs))) << refus.message.toStdString();
  const ResultatLettre pas_la_sienne = liberer_lettre(QStringLiteral("F"));
  EXPECT_FALSE(pas_la_sienne.ok);
  EXPECT_TRUE(pas_la_sienne.message.contains(QDir::toNativeSeparators(ailleurs)));
  // An earlier version's C, which these settings do not give, is nobody's to free here.
  EXPECT_FALSE(liberer_lettre(QStringLiteral("C")).ok);

  // Registered by another workstation between the first look and the write: refused.
  definir_avant_inscription_lettre([] {
    executer(QStringLiteral("INSERT INTO \"initiale\" VALUES ('G')"));
    executer(QStringLiteral("INSERT INTO \"initiale_installation\" VALUES ('G', 'autre', "
                            "'l''installation de marie sur l''ordinateur « PC-MARIE »')"));
  });
  const ResultatLettre tard = enregistrer_lettre(QStringLiteral("G"));
  definir_avant_inscription_lettre({});
  EXPECT_FALSE(tard.ok);
  EXPECT_TRUE(tard.message.contains(QStringLiteral("PC-MARIE"))) << tard.message.toStdString();
  EXPECT_EQ(lettres_de_la_table().count(QStringLiteral("G")), 1);
  EXPECT_EQ(cle(env, "initiale"), QStringLiteral("D"));

  // This installation frees its own letter by the window's button: row, holder and settings.
  Feuille_init f;
  f.show();
  QTest::keyClicks(f.txtFields_0, QStringLiteral("d"));
  QTest::mouseClick(f.Command_liberer, Qt::LeftButton);
  EXPECT_TRUE(bulles.empty());
  EXPECT_FALSE(lettres_de_la_table().contains(QStringLiteral("D")));
  EXPECT_FALSE(detenteurs().contains(QStringLiteral("D")));
  EXPECT_TRUE(cle(env, "initiale").isEmpty());
  // Another installation's letter in the box: refused, naming it.
  f.txtFields_0->clear();
  QTest::keyClicks(f.txtFields_0, QStringLiteral("f"));
  QTest::mouseClick(f.Command_liberer, Qt::LeftButton);
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_TRUE(bulles[0].texte.contains(QDir::toNativeSeparators(ailleurs))) << bulles[0].texte.toStdString();
  EXPECT_TRUE(lettres_de_la_table().contains(QStringLiteral("F")));
  f.txtFields_0->clear();
  QTest::keyClicks(f.txtFields_0, QStringLiteral("d"));
  QTest::mouseClick(f.cmdClose, Qt::LeftButton);
}

// The settings' letter is read as the start reads it, in either case: a letter freed whose key
// holds it in lower case is emptied there too, so that the next start asks for a letter rather
// than take the freed one again.
TEST_F(Reglages, ALetterFreedIsEmptiedFromTheSettingsWhateverItsCase) {
  env.ecrire_ini("[Options]\r\ninitiale=\r\n");
  ASSERT_TRUE(enregistrer_lettre(QStringLiteral("Q")).ok);
  ASSERT_EQ(cle(env, "initiale"), QStringLiteral("Q"));
  FichierIni(env.ini()).ecrire(QStringLiteral("Options"), QStringLiteral("initiale"), QStringLiteral("q"));
  ASSERT_EQ(ReglagesOrifex(env.ini()).lettre_poste(), QStringLiteral("Q"));
  const ResultatLettre r = liberer_lettre(QStringLiteral("Q"));
  EXPECT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_FALSE(lettres_de_la_table().contains(QStringLiteral("Q")));
  EXPECT_TRUE(cle(env, "initiale").isEmpty());
  EXPECT_TRUE(ReglagesOrifex(env.ini()).lettre_poste().isEmpty());
}

// A letter's holder is kept as data (user, computer, settings) and worded in the reader's
// language, whatever the language of the workstation that registered it: names holding the
// separators come back whole, a sentence an earlier version kept (in French or in English) is
// read back into its parts, and any other text is said as it stands.
TEST(Detenteurs, TheHolderIsKeptAsDataAndWordedInTheReadersLanguage) {
  const Detenteur marie{QStringLiteral("marie"), QStringLiteral("PC-MARIE"),
                        QStringLiteral("/home/marie/.config/orifex.ini")};
  const QString francais = QString::fromUtf8(
      "l'installation de marie sur l'ordinateur « PC-MARIE » (paramètres "
      "/home/marie/.config/orifex.ini)");
  const QString anglais = QString::fromUtf8(
      "the installation of marie on computer \u201cPC-MARIE\u201d (settings "
      "/home/marie/.config/orifex.ini)");
  const struct {
    const char* cas;
    QString garde;
    QString francais, anglais;
  } cas[] = {
      {"kept as data", detenteur_garde(marie), francais, anglais},
      {"an earlier version's French sentence", francais, francais, anglais},
      {"an earlier version's English sentence", anglais, francais, anglais},
      {"a French sentence without the settings",
       QString::fromUtf8("l'installation de marie sur l'ordinateur « PC-MARIE »"),
       QString::fromUtf8("l'installation de marie sur l'ordinateur « PC-MARIE »"),
       QString::fromUtf8("the installation of marie on computer \u201cPC-MARIE\u201d")},
      {"separators in the names",
       detenteur_garde({QStringLiteral("jean dupont@bureau"), QStringLiteral("pc:2 %a"),
                        QStringLiteral("/tmp/a b@c:d/orifex.ini")}),
       QString::fromUtf8("l'installation de jean dupont@bureau sur l'ordinateur « pc:2 %a » "
                         "(paramètres /tmp/a b@c:d/orifex.ini)"),
       QString::fromUtf8("the installation of jean dupont@bureau on computer \u201cpc:2 %a\u201d "
                         "(settings /tmp/a b@c:d/orifex.ini)")},
      {"any other text", QStringLiteral("poste de Marie"), QStringLiteral("poste de Marie"),
       QStringLiteral("poste de Marie")},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    definir_langue(QStringLiteral("F"));
    EXPECT_EQ(texte_detenteur(c.garde), c.francais);
    definir_langue(QStringLiteral("A"));
    EXPECT_EQ(texte_detenteur(c.garde), c.anglais);
  }
  // Kept as data, the holder holds no sentence of either language.
  EXPECT_FALSE(detenteur_garde(marie).contains(QStringLiteral("installation")));
  definir_langue(QStringLiteral("F"));
}

// A letter registered on a French screen is refused on an English one in English whole: the
// refusal and the holder it names.
TEST_F(Reglages, ALetterRefusedIsSaidInTheReadersLanguageWhoeverRegisteredIt) {
  const QString ailleurs = env.ini() + QStringLiteral(".autre");
  etat_programme.chemin_ini = ailleurs;
  ASSERT_TRUE(enregistrer_lettre(QStringLiteral("K")).ok);
  etat_programme.chemin_ini = env.ini();
  definir_langue(QStringLiteral("A"));
  const ResultatLettre refus = enregistrer_lettre(QStringLiteral("K"));
  const ResultatLettre pas_la_sienne = liberer_lettre(QStringLiteral("K"));
  definir_langue(QStringLiteral("F"));
  EXPECT_FALSE(refus.ok);
  EXPECT_TRUE(refus.message.startsWith(QStringLiteral(" The letter chosen is already in use")))
      << refus.message.toStdString();
  EXPECT_TRUE(refus.message.contains(QStringLiteral("It is held by the installation of ")))
      << refus.message.toStdString();
  EXPECT_TRUE(refus.message.contains(QStringLiteral("(settings %1)").arg(QDir::toNativeSeparators(ailleurs))))
      << refus.message.toStdString();
  EXPECT_FALSE(pas_la_sienne.ok);
  EXPECT_TRUE(pas_la_sienne.message.contains(QStringLiteral("It is held by the installation of ")))
      << pas_la_sienne.message.toStdString();
  for (const QString& m : {refus.message, pas_la_sienne.message}) {
    for (const char* francais : {"installation de", "ordinateur", "paramètres", "déjà", "tenue"}) {
      EXPECT_FALSE(m.contains(QString::fromUtf8(francais))) << m.toStdString();
    }
  }
}

// A settings value that is none of its key's choices is said once, in the interface language,
// and the program goes on with its default: a workstation letter that is not one letter (the
// letter window used to open without a word), a language other than A or F (taken as French
// without a word, while the letter was case-folded), a switch other than 0 or 1 ("1,5" was
// read 1 by its leading digit). The language is case-folded as the letter is.
TEST_F(Reglages, ValuesNoneOfTheirChoicesAreSaidOnceInTheInterfaceLanguage) {
  int demandes = 0;
  definir_demande_lettre([&] { ++demandes; });
  const struct {
    const char* valeur;
    const char* lettre;  // the letter taken; empty: asked
    bool dit;
  } lettres[] = {{"a", "A", false}, {" b ", "B", false}, {"", "", false},
                 {"AB", "", true},  {"1", "", true},      {"?", "", true}};
  for (const auto& c : lettres) {
    SCOPED_TRACE(c.valeur);
    demandes = 0;
    bulles.clear();
    test::remettre_etat_initial();
    etat_programme.chemin_ini = env.ini();
    env.ecrire_ini(QByteArray("[Options]\r\ninitiale=") + c.valeur + "\r\n");
    affectation();
    EXPECT_EQ(etat_programme.lettre_poste, QString::fromUtf8(c.lettre));
    EXPECT_EQ(demandes, *c.lettre ? 0 : 1);
    if (c.dit) {
      ASSERT_EQ(bulles.size(), 1u);
      EXPECT_TRUE(bulles[0].texte.contains(QStringLiteral("« %1 »").arg(QString::fromUtf8(c.valeur))) &&
                  bulles[0].texte.contains(QStringLiteral("n'est pas une lettre de A à Z")))
          << bulles[0].texte.toStdString();
    } else {
      EXPECT_TRUE(bulles.empty());
    }
  }
  definir_demande_lettre({});

  const struct {
    const char* valeur;
    bool anglais;
    bool dit;
  } langues[] = {{"A", true, false},  {"a", true, false},  {" f ", false, false},
                 {"10", false, false}, {"", false, false}, {"Xq", false, true}, {"EN", false, true}};
  for (const auto& c : langues) {
    SCOPED_TRACE(c.valeur);
    bulles.clear();
    env.ecrire_ini(QByteArray("[Options]\r\nLangue=") + c.valeur + "\r\n");
    init_langue();
    EXPECT_EQ(langue_programme().anglais(), c.anglais);
    ASSERT_EQ(bulles.size(), c.dit ? 1u : 0u);
    if (c.dit) {
      EXPECT_TRUE(bulles[0].texte.contains(QStringLiteral("« %1 »").arg(QString::fromUtf8(c.valeur))) &&
                  bulles[0].texte.contains(QStringLiteral("Langue")))
          << bulles[0].texte.toStdString();
      // Once: the same value read again is not said again.
      init_langue();
      EXPECT_EQ(bulles.size(), 1u);
    }
  }
  definir_langue(QStringLiteral("F"));

  const struct {
    const char* valeur;
    bool son;
    bool dit;
  } interrupteurs[] = {{"1", true, false}, {" 0 ", false, false}, {"", false, false},
                       {"1,5", false, true}, {"7", false, true}, {"oui", false, true}};
  for (const auto& c : interrupteurs) {
    SCOPED_TRACE(c.valeur);
    bulles.clear();
    env.ecrire_ini(QByteArray("[Options]\r\nSon=") + c.valeur + "\r\n");
    EXPECT_EQ(lire_options().son, c.son);
    ASSERT_EQ(bulles.size(), c.dit ? 1u : 0u);
    if (c.dit) {
      EXPECT_TRUE(bulles[0].texte.contains(QStringLiteral("« %1 »").arg(QString::fromUtf8(c.valeur))) &&
                  bulles[0].texte.contains(QStringLiteral("Son")))
          << bulles[0].texte.toStdString();
    }
  }
  // In English, in English.
  definir_langue(QStringLiteral("A"));
  bulles.clear();
  env.ecrire_ini("[Options]\r\nSon=1.0\r\n");
  lire_options();
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_TRUE(bulles[0].texte.contains(QStringLiteral("which is none of its choices")))
      << bulles[0].texte.toStdString();
  definir_langue(QStringLiteral("F"));
}
