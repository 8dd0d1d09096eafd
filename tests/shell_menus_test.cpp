// Every entry of the home page's menu panels, on a fake launcher: the window each opens, the
// program each starts from the program folder, a missing program or page reported, the
// certified-coefficient entry leaving the item's code alone, and "Ouvrir fichier offre" with
// a complete and an incomplete company record.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <utility>
#include <QTest>

#include "common/base.h"
#include "common/chemins.h"
#include "common/lanceur.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/services.h"
#include "affaire/article.h"
#include "shell/demarrage.h"
#include "affaire/etat.h"
#include "shell/ui/feuille_menu1.h"
#include "shell/ui/installation.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"

using namespace orifex;

namespace {

class Menus : public ::testing::Test {
 protected:
  PorteeServices portee_;
  test::Environnement env{QStringLiteral(ORIFEX_REFERENCE_DB)};
  std::vector<DemandeBulle> bulles;
  QStringList ouvertes;
  std::unique_ptr<Feuille_menu1> page;

  void SetUp() override {
    test::remettre_etat_initial();
    etat_programme.chemin_ini = env.ini();
    env.ecrire_ini("[Options]\r\ninitiale=B\r\n");
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.push_back(d);
      return false;
    });
    InterfaceDemarrage i;
    i.afficher_table_societe = [] { ouvrir_fenetre(fenetres::Feuille_tablesociete); };
    definir_interface_demarrage(i);
    test::lanceur().demarres.clear();
    test::lanceur().reussir = true;
    page = std::make_unique<Feuille_menu1>();
    // Every window a menu opens, as the name it is opened by.
    for (const QLatin1String nom :
         {fenetres::Feuille_gazs, fenetres::Feuille_api520av, fenetres::Feuille_liquide,
          fenetres::Feuille_personalisationi, fenetres::Feuille_pays, fenetres::Feuille_mini,
          fenetres::Feuille_minitaragesoufflet, fenetres::Feuille_sectapi,
          fenetres::Feuille_isocoeff, fenetres::Feuille_reglementation,
          fenetres::Feuille_calculeausurchauffee, fenetres::Feuille_pertedecharge,
          fenetres::Feuille_langue, fenetres::feuille_option, fenetres::Feuille_apropos,
          fenetres::Feuille_treeview, fenetres::Feuille_tablesociete}) {
      services().fenetres.declarer(nom, [this, nom] { ouvertes << nom; });
    }
  }
  void TearDown() override {
    page.reset();
    definir_interface_demarrage({});
    test::lanceur().reussir = true;
  }
  QStringList demarres() const {
    QStringList r;
    for (const QString& c : test::lanceur().demarres) r << QFileInfo(c).fileName();
    return r;
  }
  void effacer() {
    ouvertes.clear();
    bulles.clear();
    test::lanceur().demarres.clear();
  }
  // Entry n of a panel, and what its balloon must name when the program or page is missing.
  struct EntreeManquante {
    QList<Etiquette*> Feuille_menu1::*liste;
    int n;
    QString nom;
  };
  void cliquer_manquante(const EntreeManquante& c) {
    effacer();
    QTest::mouseClick(((*page).*(c.liste))[c.n], Qt::LeftButton);
    ASSERT_EQ(bulles.size(), 1u) << c.nom.toStdString();
    EXPECT_TRUE(bulles[0].texte.contains(c.nom)) << bulles[0].texte.toStdString();
  }
};

struct Entree {
  int n;
  const char* fenetre;    // the window opened, or ""
  const char* programme;  // the program started, or ""
};

TEST_F(Menus, ParametersEntries) {
  const Entree cas[] = {{0, "Feuille_gazs", ""},     {1, "Feuille_api520av", ""},
                        {2, "", "orifexclient"},     {3, "Feuille_liquide", ""},
                        {4, "Feuille_personalisationi", ""}, {5, "Feuille_pays", ""},
                        {6, "Feuille_mini", ""},     {7, "Feuille_minitaragesoufflet", ""},
                        {8, "Feuille_sectapi", ""},  {9, "Feuille_isocoeff", ""}};
  for (const Entree& c : cas) {
    effacer();
    QTest::mouseClick(page->Label_parametre[c.n], Qt::LeftButton);
    EXPECT_EQ(ouvertes, *c.fenetre ? QStringList{QLatin1String(c.fenetre)} : QStringList()) << c.n;
    EXPECT_EQ(demarres(), *c.programme ? QStringList{QLatin1String(c.programme)} : QStringList()) << c.n;
    EXPECT_TRUE(bulles.empty()) << c.n;
  }
}

TEST_F(Menus, CertifiedCoefficientEntryLeavesTheItemsCodeAlone) {
  article_courant.choixnorme = QStringLiteral("ASME VIII div.1");
  QTest::mouseClick(page->Label_parametre[1], Qt::LeftButton);
  EXPECT_EQ(article_courant.choixnorme, QStringLiteral("ASME VIII div.1"));
}

TEST_F(Menus, UtilitiesEntriesAndFireCase) {
  const Entree cas[] = {{0, "Feuille_reglementation", ""}, {2, "", "Orifex_z"},
                        {3, "", ""},                       {4, "Feuille_calculeausurchauffee", ""},
                        {5, "", "orifex_debiteau"},        {6, "", "diphasique_orifex"},
                        {7, "Feuille_pertedecharge", ""}};
  for (const Entree& c : cas) {
    effacer();
    QTest::mouseClick(page->Label_utilitaire[c.n], Qt::LeftButton);
    EXPECT_EQ(ouvertes, *c.fenetre ? QStringList{QLatin1String(c.fenetre)} : QStringList()) << c.n;
    EXPECT_EQ(demarres(), *c.programme ? QStringList{QLatin1String(c.programme)} : QStringList()) << c.n;
    EXPECT_TRUE(bulles.empty()) << c.n;
  }
  effacer();
  QTest::mousePress(page->Label_gaz, Qt::LeftButton);
  QTest::mousePress(page->Label_liquide, Qt::LeftButton);
  EXPECT_EQ(demarres(), (QStringList{"Orifexfeugaz", "Orifexfeuliq"}));
}

TEST_F(Menus, MissingProgramsAndPagesAreReported) {
  test::lanceur().reussir = false;
  const EntreeManquante cas[] = {
      {&Feuille_menu1::Label_parametre, 2, "orifexclient"},
      {&Feuille_menu1::Label_utilitaire, 5, "orifex_debiteau"},
      {&Feuille_menu1::Label_utilitaire, 6, "diphasique_orifex"},
      {&Feuille_menu1::Label_utilitaire, 1, "atex2.html"},
      {&Feuille_menu1::Label_information, 0, "calcul_soupapes_liquide.htm"},
      {&Feuille_menu1::Label_information, 5, "chaudiere_circuit_ferme.htm"},
      {&Feuille_menu1::Label_preference, 3, "orifex_index.html"}};
  for (const auto& c : cas) cliquer_manquante(c);
  effacer();
  QTest::mousePress(page->Label_gaz, Qt::LeftButton);
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_TRUE(bulles[0].texte.contains(QStringLiteral("Orifexfeugaz")));
}

// The desktop's opener takes seconds to answer that no browser takes a page: from the click on
// "Directive ATEX" (or the help) to its answer the pointer shows the wait, and the answer is
// said; a page shown ends the wait without a word.
TEST_F(Menus, APageWaitsForTheDesktopWithTheWaitShown) {
  struct Attente : Lanceur {
    bool demarrer(const QString&, const QStringList&) override { return true; }
    bool ouvrir_adresse(const QUrl&) override { return true; }
    void montrer_page(const QString&, QObject*, std::function<void(bool)> f) override {
      fin = std::move(f);
    }
    std::function<void(bool)> fin;
  } attente;
  {
    QFile f(RenvoiChemin(QStringLiteral("atex2.html")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
  }
  definir_lanceur(&attente);
  for (const bool montree : {false, true}) {
    SCOPED_TRACE(montree);
    effacer();
    QTest::mouseClick(page->Label_utilitaire[1], Qt::LeftButton);
    ASSERT_TRUE(attente.fin);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    EXPECT_TRUE(bulles.empty());
    std::exchange(attente.fin, {})(montree);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(bulles.size(), montree ? 0u : 1u);
    if (!bulles.empty()) {
      EXPECT_TRUE(bulles[0].texte.contains(QStringLiteral("atex2.html")))
          << bulles[0].texte.toStdString();
    }
  }
  definir_lanceur(&test::lanceur());
}

// In English the ATEX and technical-information entries look for the pages' English twins,
// kept under en/ like the regulation pages; in French for the pages themselves.
TEST_F(Menus, InformationPagesFollowTheInterfaceLanguage) {
  test::lanceur().reussir = false;
  const EntreeManquante pages[] = {
      {&Feuille_menu1::Label_utilitaire, 1, "atex2.html"},
      {&Feuille_menu1::Label_information, 3, "pdo_pr.htm"},
      {&Feuille_menu1::Label_information, 5, "chaudiere_circuit_ferme.htm"}};
  for (const char* langue : {"F", "A"}) {
    definir_langue(QLatin1String(langue));
    const QString dossier = langue_programme().anglais() ? QStringLiteral("en/") : QString();
    for (const auto& p : pages)
      cliquer_manquante({p.liste, p.n, RenvoiChemin(dossier + p.nom)});
  }
}

TEST_F(Menus, PreferencesEntries) {
  const Entree cas[] = {{0, "Feuille_langue", ""}, {1, "feuille_option", ""}, {2, "Feuille_apropos", ""}};
  for (const Entree& c : cas) {
    effacer();
    QTest::mouseClick(page->Label_preference[c.n], Qt::LeftButton);
    EXPECT_EQ(ouvertes, QStringList{QLatin1String(c.fenetre)}) << c.n;
  }
}

// Passing over the other preference entries leaves "Aide sur....." lit; once used it lets its
// highlight go instead of staying lit over the help it opened.
TEST_F(Menus, HelpOnEntryLetsItsHighlightGoOnceUsed) {
  Etiquette* aide = page->Label_preference[3];
  emit aide->survole();
  EXPECT_TRUE(aide->property("surligne").toBool());
  emit page->Label_preference[0]->survole();
  EXPECT_TRUE(aide->property("surligne").toBool());
  QTest::mouseClick(aide, Qt::LeftButton);
  EXPECT_FALSE(aide->property("surligne").toBool());
}

// The program as shipped holds an empty company record: the first quotation asks for the
// company, and no document goes out with a made-up one. Filled, the record lets it through; a
// field emptied again stops it.
TEST_F(Menus, OpenQuotationFileNeedsACompleteCompanyRecord) {
  QTest::mouseClick(page->Label2_menu1, Qt::LeftButton);
  EXPECT_EQ(ouvertes, QStringList{QStringLiteral("Feuille_tablesociete")});
  EXPECT_EQ(article_courant.societe, QString());
  effacer();
  ASSERT_TRUE(env.societe_essai());
  QTest::mouseClick(page->Label2_menu1, Qt::LeftButton);
  EXPECT_EQ(ouvertes, QStringList{QStringLiteral("Feuille_treeview")});
  EXPECT_EQ(article_courant.societe, QStringLiteral("SOCIETE D'ESSAI"));
  effacer();
  {
    db::Connexion c = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    ASSERT_TRUE(c.executer(QStringLiteral("UPDATE \"Personalisation\" SET \"Telephone\" = NULL")));
  }
  QTest::mouseClick(page->Label2_menu1, Qt::LeftButton);
  EXPECT_EQ(ouvertes, QStringList{QStringLiteral("Feuille_tablesociete")});
}

}  // namespace
