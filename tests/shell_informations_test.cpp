// The about box, the read-me and the regulation pages: what they show, and the pages they
// open in both languages.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "common/chemins.h"
#include "common/langue.h"
#include "common/services.h"
#include "shell/accueil.h"
#include "shell/informations.h"
#include "shell/ui/feuille_informations.h"
#include "shell/ui/installation.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"

using namespace orifex;

namespace {

// The pages handed to the desktop's browser, as files, in the order they went.
QStringList pages_montrees() {
  QStringList pages;
  // Each address the fake launcher recorded is turned back into a local file path, so the checks
  // below compare paths and not URLs; an address that is not a file URL gives an empty string.
  for (const QString& a : test::lanceur().adresses) pages << QUrl(a).toLocalFile();
  return pages;
}

TEST(Informations, Version) {
  // texte_version writes the three numbers after "Version", separated by dots, and the program's
  // own version must give the same text as 6.0.1.
  EXPECT_EQ(texte_version(6, 0, 1), QStringLiteral("Version 6.0.1"));
  EXPECT_EQ(texte_version_programme(), QStringLiteral("Version 6.0.1"));
}

TEST(Informations, LisezMoi) {
  const QString t = texte_lisezmoi();
  // Each heading and the warranty phrase must appear, and the streamed part names the one that is
  // missing when this fails.
  for (const char* partie : {"Sommaire", "1. Le programme", "2. Conditions d'utilisation",
                             "3. Désinstallation", "sans aucune garantie"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(partie))) << partie;
  // Trimming first means a trailing line break does not stop the author's site address from
  // counting as the read-me's last text.
  EXPECT_TRUE(t.trimmed().endsWith(adresse_site_auteur()));
  EXPECT_TRUE(t.contains(adresse_email_auteur()));
}

TEST(Informations, InfosSystemeAbsentes) {
  // PATH is saved, pointed at an empty temporary folder while demarrer_infos_systeme is expected
  // to fail, then restored at once so later tests see the real one.
  const QByteArray path = qgetenv("PATH");
  QTemporaryDir vide;
  qputenv("PATH", QFile::encodeName(vide.path()));
  EXPECT_FALSE(demarrer_infos_systeme());
  qputenv("PATH", path);
  EXPECT_EQ(texte_infos_systeme_absentes(),
            QStringLiteral("Les informations système ne sont pas disponibles actuellement"));
}

// The ten pages of the program folder exist in French and in English, written for the suite.
TEST(Informations, PagesInstallees) {
  // ORIFEX_BIN_DIR is the program folder given at build time; each page is checked there and in
  // its en/ subfolder, so the ten pages make twenty files.
  const QString bin = QStringLiteral(ORIFEX_BIN_DIR);
  ASSERT_EQ(pages_reglementation().size(), 10);
  for (const PageReglementation& p : pages_reglementation()) {
    for (const QString& chemin : {bin + QLatin1Char('/') + QLatin1String(p.page),
                                  bin + QStringLiteral("/en/") + QLatin1String(p.page)}) {
      QFile f(chemin);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << chemin.toStdString();
      const QString html = QString::fromUtf8(f.readAll());
      EXPECT_TRUE(html.contains(QStringLiteral("ORIFEX"))) << chemin.toStdString();
      EXPECT_TRUE(html.contains(QStringLiteral("legifrance.gouv.fr"))) << chemin.toStdString();
    }
  }
}

class FenetresInformations : public ::testing::Test {
 protected:
  // Order matters: the state is reset, then the string table is loaded, since chaine() in the
  // tests reads it, and only then are the shell windows declared.
  void SetUp() override {
    test::remettre_etat_initial();
    charger_chaines(QStringLiteral(":/strings/orifex.tsv"));
    installer_fenetres_shell(services().fenetres);
  }
  // Unloading here also covers a test that stopped on an ASSERT while the regulation window was
  // still open.
  void TearDown() override { services().fenetres.decharger(fenetres::Feuille_reglementation); }
  // Declared before env, so it is built first and destroyed last.
  PorteeServices portee;
  test::Environnement env;
};

TEST_F(FenetresInformations, OuvreursDeclares) {
  for (const QString& nom : {QString(fenetres::Feuille_apropos), QString(fenetres::Feuille_lisezmoi),
                             QString(fenetres::Feuille_reglementation)})
    EXPECT_TRUE(services().fenetres.disponible(nom)) << nom.toStdString();
}

TEST_F(FenetresInformations, AProposEtLisezMoi) {
  // Both are modal: each is looked at, then unloaded, while it is shown.
  QString version, titre, lisezmoi;
  // A zero-delay timer fires only once the modal window's event loop runs inside ouvrir_fenetre,
  // and unloading the window there lets that call return.
  QTimer::singleShot(0, [&] {
    auto* f = qobject_cast<Feuille_apropos*>(services().fenetres.fenetre(fenetres::Feuille_apropos));
    // If the cast fails, the strings stay empty and the EXPECTs below fail instead of the test
    // crashing.
    if (f) {
      version = f->lblVersion->text();
      titre = f->windowTitle();
    }
    services().fenetres.decharger(fenetres::Feuille_apropos);
  });
  ASSERT_TRUE(ouvrir_fenetre(fenetres::Feuille_apropos));
  EXPECT_EQ(version, QStringLiteral("Version 6.0.1"));
  EXPECT_EQ(titre, chaine(739));
  EXPECT_FALSE(services().fenetres.chargee(fenetres::Feuille_apropos));

  QTimer::singleShot(0, [&] {
    auto* f = qobject_cast<Feuille_lisezmoi*>(services().fenetres.fenetre(fenetres::Feuille_lisezmoi));
    if (f) lisezmoi = f->Text_lisezmoi->toPlainText();
    services().fenetres.decharger(fenetres::Feuille_lisezmoi);
  });
  ASSERT_TRUE(ouvrir_fenetre(fenetres::Feuille_lisezmoi));
  EXPECT_EQ(lisezmoi, texte_lisezmoi());
}

TEST_F(FenetresInformations, PagesDeLaReglementationDansLesDeuxLangues) {
  // The pages of the program folder.
  for (const PageReglementation& p : pages_reglementation()) {
    for (const QString& chemin : {RenvoiChemin(QLatin1String(p.page)),
                                  RenvoiChemin(QStringLiteral("en/") + QLatin1String(p.page))}) {
      // Empty files are enough, written for both the French page and its en/ twin, with the en
      // folder created first.
      QDir().mkpath(QFileInfo(chemin).path());
      QFile f(chemin);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
  }
  // "F" is French and "A" is English, as the anglais flag below reads them.
  for (const char* lettre : {"F", "A"}) {
    definir_langue(QString::fromLatin1(lettre));
    ASSERT_TRUE(ouvrir_fenetre(fenetres::Feuille_reglementation));
    auto* f = qobject_cast<Feuille_reglementation*>(
        services().fenetres.fenetre(fenetres::Feuille_reglementation));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), chaine(440));
    ASSERT_EQ(f->options.size(), 10);
    for (QRadioButton* o : f->options) EXPECT_FALSE(o->isChecked());
    // The addresses recorded so far are cleared, so the ten clicks below are the only pages and
    // keep the order of the options.
    test::lanceur().adresses.clear();
    for (QRadioButton* o : f->options) o->click();
    const QStringList pages = pages_montrees();
    ASSERT_EQ(pages.size(), 10);
    const bool anglais = QLatin1String(lettre) == QLatin1String("A");
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(f->options[i]->text(), chaine(pages_reglementation()[i].code));
      // Both paths go through cleanPath, so a doubled slash or "./" in either one is not a
      // difference; anglais picks the en/ copy.
      EXPECT_EQ(QDir::cleanPath(pages[i]),
                QDir::cleanPath(chemin_page_reglementation(QLatin1String(pages_reglementation()[i].page), anglais)));
    }
    // Closed with an option chosen, it opens again with none.
    f->Command_quitter->click();
    // The window's deletion is deferred, so the pending DeferredDelete events are delivered before
    // checking that it is no longer loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(services().fenetres.chargee(fenetres::Feuille_reglementation));
  }
}

}  // namespace

// In the English screen the read-me and the System Info answer are English: none of the French
// words of their French texts shows.
TEST(Informations, LeLisezMoiEtLesInfosSystemeSontAnglaisEnAnglais) {
  // Both texts are taken in English and French is set back before any check, so a failure cannot
  // leave later tests in English.
  definir_langue(QStringLiteral("A"));
  const QString lisezmoi = texte_lisezmoi();
  const QString infos = texte_infos_systeme_absentes();
  definir_langue(QStringLiteral("F"));
  EXPECT_TRUE(lisezmoi.startsWith(QLatin1String("ORIFEX - READ ME"))) << lisezmoi.toStdString();
  EXPECT_EQ(infos, QStringLiteral("System information is not available at the moment"));
  for (const char* francais : {"LISEZ-MOI", "Sommaire", "Conditions d'utilisation", "soupape",
                               "Désinstallation", "informations système"})
    EXPECT_FALSE(lisezmoi.contains(QString::fromUtf8(francais), Qt::CaseInsensitive)) << francais;
  // Back in French, the same call gives the French read-me again, which shows the text is chosen
  // on each call.
  EXPECT_TRUE(texte_lisezmoi().startsWith(QLatin1String("ORIFEX - LISEZ-MOI")));
}
