// The next-item choices: each one's flags against the state table, what it resets, where it
// leads, and the window's close box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QtSql>

#include "common/services.h"
#include "quotation/item_suivant.h"
#include "cadre/etat_accueil.h"
#include "affaire/article.h"
#include "cadre/barre_etat.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "tests/quotation_exemple.h"
#include "tests/support/outils_test.h"
#include "quotation/ui/installation.h"

using namespace orifex;

namespace {

// The program state right after the first item of quotation 12 was saved.
void apres_premier_enregistrement() {
  // Built on the air item of the test fixture; the fields below are then set to values that the
  // choices are expected either to change or to keep.
  test::article_air();
  EtatProgramme& e = etat_programme;
  e.ajout_item = 0;
  e.indicateur_modif = 1;
  e.table_existe = 0;
  e.compteur_passage = 1;
  // Units are set to a nonzero value, so the end of the quotation can be seen setting them back to
  // 0.
  e.index_unites_gaz.fill(3);
  article_courant.offre_courante = QStringLiteral("OF12_A");
  article_courant.remarques = QStringLiteral("Note.");
  // Panels 3 to 7 get the texts p3 to p7 and are shown, so the end of the quotation can be seen
  // emptying and hiding them.
  for (int n = 3; n <= 7; ++n) ecrire_panneau(n, QStringLiteral("p%1").arg(n), true);
}

TEST(ChoixItemSuivant, TableDesEtats) {
  // One row per choice gives the four state flags expected after it, whether the remarks are
  // emptied, whether the record is reset (seen as its fluid becoming a single blank), and the
  // window it names next, empty for none.
  struct Cas {
    ChoixItemSuivant choix;
    int ajout, modif, existe, passage;
    bool remarques_videes, article_remis;
    const char* suivante;
  };
  // Example: starting from compteur_passage 1, ServiceIdentique and AutreItem raise it to 2 and
  // set table_existe to 1. StrictementIdentique keeps both unchanged, and FinOffre sets all four
  // flags to 0.
  const Cas cas[] = {
      {ChoixItemSuivant::StrictementIdentique, 1, 1, 0, 1, false, false, "Feuille_offre"},
      {ChoixItemSuivant::ServiceIdentique, 1, 1, 1, 2, true, false, "Feuille_mdigaz"},
      {ChoixItemSuivant::AutreItem, 1, 1, 1, 2, true, true, ""},
      {ChoixItemSuivant::FinOffre, 0, 0, 0, 0, true, true, ""},
  };
  for (const Cas& c : cas) {
    // Each row gets a new environment, built before the state is set, so no choice sees what the
    // previous one left.
    test::Environnement env;
    apres_premier_enregistrement();
    // The failing row is named by the choice's numeric value.
    SCOPED_TRACE(static_cast<int>(c.choix));
    const QString suivante = appliquer_choix_item(article_courant, etat_programme, c.choix);
    const EtatProgramme& e = etat_programme;
    EXPECT_EQ(e.ajout_item, c.ajout);
    EXPECT_EQ(e.indicateur_modif, c.modif);
    EXPECT_EQ(e.table_existe, c.existe);
    EXPECT_EQ(e.compteur_passage, c.passage);
    EXPECT_EQ(article_courant.remarques.isEmpty(), c.remarques_videes);
    EXPECT_EQ(article_courant.fluide == QStringLiteral(" "), c.article_remis);
    // QString equality treats null and empty alike, so the empty expectation matches a null
    // result.
    EXPECT_EQ(suivante, QString::fromUtf8(c.suivante));
    // The quotation header stays for the next item of the same quotation.
    if (c.choix != ChoixItemSuivant::FinOffre) {
      EXPECT_EQ(article_courant.offre_courante, QStringLiteral("OF12_A"));
      EXPECT_EQ(article_courant.nom_du_client, QStringLiteral("RAFFINERIE DU SUD"));
    }
  }
}

TEST(ChoixItemSuivant, FluideDecideDeLaFenetreDeSaisie) {
  EXPECT_EQ(fenetre_saisie_fluide("Gaz"), QStringLiteral("Feuille_mdigaz"));
  EXPECT_EQ(fenetre_saisie_fluide("Vapeur"), QStringLiteral("Feuille_mdivapeur"));
  EXPECT_EQ(fenetre_saisie_fluide("Liquide"), QStringLiteral("Feuille_mdiliquide"));
  // A blank fluid, as a reset record holds, names no entry window.
  EXPECT_EQ(fenetre_saisie_fluide(" "), QString());
}

TEST(ChoixItemSuivant, AutreItemSurLaPageDAccueil) {
  test::Environnement env;
  apres_premier_enregistrement();
  // Option1 is cleared first, so the -1 checked below can only come from the choice.
  etat_accueil().Option1 = 0;
  appliquer_choix_item(article_courant, etat_programme, ChoixItemSuivant::AutreItem);
  EXPECT_EQ(etat_accueil().Label_menu1, QStringLiteral("   Ajout d'un item"));
  EXPECT_EQ(etat_accueil().Option1, -1);
}

TEST(ChoixItemSuivant, FinDeLOffreFermeTout) {
  test::Environnement env;
  apres_premier_enregistrement();
  // These are set to values other than their reset ones, so clearing them at the end of the
  // quotation is visible.
  etat_accueil().Frame_newoffre = true;
  etat_accueil().Label_api = QStringLiteral("API 520");
  appliquer_choix_item(article_courant, etat_programme, ChoixItemSuivant::FinOffre);
  for (int n = 3; n <= 7; ++n) {
    EXPECT_TRUE(panneau(n).texte.isEmpty()) << n;
    EXPECT_FALSE(panneau(n).visible) << n;
  }
  EXPECT_EQ(etat_programme.index_unites_gaz[0], 0);
  EXPECT_FALSE(etat_accueil().Frame_newoffre);
  EXPECT_EQ(etat_accueil().Label_api, QStringLiteral(" "));
}

class FenetreItem : public ::testing::Test {
 protected:
  // Declared first, so it is built before, and destroyed after, the environment and the balloon
  // list.
  PorteeServices portee_;  // this test's balloons and windows
  void SetUp() override {
    installer_fenetres_quotation(services().fenetres);
    // Every balloon request is kept in bulles instead of being shown, and the displayer answers
    // false.
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.push_back(d);
      return false;
    });
  }
  void TearDown() override {
    decharge_feuilles(article_courant);
    // Deferred deletions are flushed, so the windows unloaded above are destroyed before the next
    // test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    definir_afficheur_bulle({});
  }
  // Returns null when the registry holds no window of that name, or when that window is not a
  // widget.
  QWidget* fenetre(const char* nom) {
    return qobject_cast<QWidget*>(RegistreFenetres::instance().fenetre(QString::fromUtf8(nom)));
  }
  test::Environnement env;
  std::vector<DemandeBulle> bulles;
};

TEST_F(FenetreItem, LigneDeConfirmation) {
  apres_premier_enregistrement();
  article_courant.item = QStringLiteral("2V");
  ouvrir_fenetre(QStringLiteral("Feuille_item"));
  QWidget* f = fenetre("Feuille_item");
  ASSERT_NE(f, nullptr);
  // The label joins the item code taken from the record with the confirmation text.
  EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("Label_item"))->text(),
            QStringLiteral("Item 2V      Item correctement enregistré"));
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Enregistrement de l'offre"));
}

TEST_F(FenetreItem, CaseDeFermetureFinitLOffre) {
  apres_premier_enregistrement();
  ouvrir_fenetre(QStringLiteral("Feuille_item"));
  QWidget* f = fenetre("Feuille_item");
  ASSERT_NE(f, nullptr);
  // The window is closed through its close box rather than through one of its choice buttons.
  f->close();
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_item")));
  // As "Fin de l'offre": the next save starts a new quotation instead of re-creating this one.
  EXPECT_EQ(etat_programme.ajout_item, 0);
  EXPECT_EQ(etat_programme.indicateur_modif, 0);
  EXPECT_EQ(etat_programme.table_existe, 0);
  EXPECT_EQ(etat_programme.compteur_passage, 0);
}

TEST_F(FenetreItem, ItemStrictementIdentiqueEnregistreLaMemeSoupape) {
  test::article_air();
  test::creer_base_offres();
  // The quotation's table is created and item 1 is saved, so the window starts from a real stored
  // row.
  creatable(article_courant, etat_programme);
  ASSERT_EQ(enregtable(article_courant, etat_programme).issue, IssueEnregistrement::Enregistre);
  ouvrir_fenetre(QStringLiteral("Feuille_item"));
  QWidget* item = fenetre("Feuille_item");
  ASSERT_NE(item, nullptr);
  item->findChild<QPushButton*>(QStringLiteral("Cmd_strictementident"))->click();
  // The status bar names the item now being entered, not the one saved.
  EXPECT_EQ(panneau(7).texte, QStringLiteral("Item N°:2"));
  QWidget* offre = fenetre("Feuille_offre");
  ASSERT_NE(offre, nullptr);
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_item")));
  auto boite = [offre](const char* nom) {
    return offre->findChild<QLineEdit*>(QString::fromUtf8(nom));
  };
  // The entry window proposes the next item number and leaves the tag and quantity boxes empty for
  // typing.
  EXPECT_EQ(boite("saisie_item")->text(), QStringLiteral("2"));
  EXPECT_TRUE(boite("saisie_repere")->text().isEmpty());
  EXPECT_TRUE(boite("saisie_quantite")->text().isEmpty());
  QTest::keyClicks(boite("saisie_repere"), QStringLiteral("PSV 101 B"));
  QTest::keyClicks(boite("saisie_quantite"), QStringLiteral("1"));
  offre->findChild<QPushButton*>(QStringLiteral("Cmd_enregistrement"))->click();
  // Any balloon means the save was refused; the assertion prints the first balloon's text.
  ASSERT_TRUE(bulles.empty()) << bulles[0].texte.toStdString();
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF12_A")), 2);
  EXPECT_EQ(panneau(7).texte, QStringLiteral("Item N°:2"));
  db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
  const auto lignes = c.lignes(QStringLiteral("OF12_A"));
  ASSERT_EQ(lignes->size(), 2);
  // The second row repeats the first row's listed sizing, construction and header fields; only the
  // typed tag is checked to differ.
  for (const char* champ : {"Debit", "Figure", "Ressort", "Levier", "Faceentree",
                            "Section calculée", "Valtarage", "remarques", "Nom du client"}) {
    EXPECT_EQ(lignes->at(0).value(champ), lignes->at(1).value(champ)) << champ;
  }
  EXPECT_EQ(lignes->at(1).value("Repère").toString(), QStringLiteral("PSV 101 B"));
}

}  // namespace
