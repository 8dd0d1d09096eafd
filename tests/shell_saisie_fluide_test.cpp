// The fluid entry windows as the other windows drive them, through the operations the entry
// windows offer: the wizard's steam choice proposes saturated steam in the steam window, and
// "same service" for the next item offers the OK button of the fluid's window again.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>

#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "common/services.h"
#include "quotation/ui/installation.h"
#include "affaire/article.h"
#include "shell/choix_offre.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "sizing/ui/feuille_mdigaz.h"
#include "sizing/ui/feuille_mdivapeur.h"
#include "sizing/ui/installation.h"
#include "sizing/vapeur.h"
#include "sizing/vapeur_tables.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"

using namespace orifex;

namespace {

class SaisieFluidePilotee : public ::testing::Test {
 protected:
  PorteeServices portee_;  // this test's balloons and windows
  void SetUp() override {
    installer_fenetres_sizing(services().fenetres);
    installer_fenetres_quotation(services().fenetres);
    test::remettre_etat_initial();
    vider_cache_tables_vapeur();
    definir_afficheur_bulle([](const DemandeBulle&) { return false; });
  }
  void TearDown() override {
    decharge_feuilles(article_courant);
    decharger_fenetres_saisie();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  test::Environnement env;
};

TEST_F(SaisieFluidePilotee, LAssistantProposeLaVapeurSaturee) {
  choisir_offre(article_courant, etat_programme, ChoixOffre::Api520Sans);
  choisir_offre(article_courant, etat_programme, ChoixOffre::Edition95);
  choisir_offre(article_courant, etat_programme, ChoixOffre::AvecDebit);
  choisir_offre(article_courant, etat_programme, ChoixOffre::Vapeur);
  Feuille_mdivapeur* v = Feuille_mdivapeur::instance();
  ASSERT_NE(v, nullptr);
  // The user turns to superheated steam; the steam button of the wizard, pressed again,
  // proposes saturated steam in the window that stayed open.
  v->Option_vapsurch->click();
  ASSERT_EQ(article_courant.naturefluide, vapeur_surchauffee);
  choisir_offre(article_courant, etat_programme, ChoixOffre::Vapeur);
  ASSERT_EQ(Feuille_mdivapeur::instance(), v);
  EXPECT_TRUE(v->Option_vapsat->isChecked());
  EXPECT_EQ(article_courant.naturefluide, vapeur_saturee);
  EXPECT_FALSE(v->Combo_unitetemp->isEnabled());

  // An "autre" construction leaves the choice to the user.
  v->Option_vapsurch->click();
  article_courant.api_526 = QStringLiteral("autre");
  choisir_offre(article_courant, etat_programme, ChoixOffre::Vapeur);
  EXPECT_TRUE(v->Option_vapsurch->isChecked());
}

TEST_F(SaisieFluidePilotee, MemeServiceOffreDeNouveauLaValidation) {
  article_courant.fluide = QStringLiteral("Gaz");
  ASSERT_TRUE(ouvrir_fenetre(QStringLiteral("Feuille_mdigaz")));
  Feuille_mdigaz* g = Feuille_mdigaz::instance();
  ASSERT_NE(g, nullptr);
  ASSERT_FALSE(g->Cmd_ok->isVisibleTo(g));
  ASSERT_TRUE(ouvrir_fenetre(QStringLiteral("Feuille_item")));
  auto* item = qobject_cast<QWidget*>(
      RegistreFenetres::instance().fenetre(QStringLiteral("Feuille_item")));
  ASSERT_NE(item, nullptr);
  item->findChild<QPushButton*>(QStringLiteral("Cmd_serviceident"))->click();
  ASSERT_EQ(Feuille_mdigaz::instance(), g);
  EXPECT_TRUE(g->Cmd_ok->isVisibleTo(g));
}

}  // namespace
