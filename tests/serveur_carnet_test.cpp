// The address book's customers on both roads: the program folder's customer file (the default)
// and the office's server. Two address books change and undo one customer: what the other
// changed since it was read is refused with the same message on each road, and an undo never
// wipes out the other's change.
#include <gtest/gtest.h>

#include <optional>

#include <barrier>
#include <thread>

#include <QSet>

#include "addressbook/carnet.h"
#include "common/chemins.h"
#include "common/fichier_client.h"
#include "common/serveur.h"
#include "tests/support/carnet_test.h"
#include "tests/support/outils_test.h"
#include "tests/support/serveur_jetable.h"

using namespace orifex;
using carnet::essai::client;

namespace {

enum class Route { Dossier, Serveur };

QString schema_du_test() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  QString n = QString::fromLatin1(info->name()).toLower();
  n.replace(QLatin1Char('/'), QLatin1Char('_'));
  return QStringLiteral("c_") + n.left(50);
}

class Carnets : public ::testing::TestWithParam<Route> {
 protected:
  void SetUp() override {
    if (GetParam() == Route::Serveur) {
      ORIFEX_EXIGE_SERVEUR();
      serveur::imposer_reglage(test::ServeurJetable::commun().reglage(schema_du_test()));
    }
    // Each book keeps to the store the setting named when it was made.
    un.emplace(chemin, env.configuration() + QStringLiteral("/oldtemp1"));
    deux.emplace(chemin, env.configuration() + QStringLiteral("/oldtemp2"));
    ASSERT_TRUE(un->ouvrir().ok);
    ASSERT_TRUE(deux->ouvrir().ok);
  }
  void TearDown() override { serveur::imposer_reglage(std::nullopt); }
  QList<FicheClient> fiches() {
    QList<FicheClient> f;
    EXPECT_TRUE(un->lire_tout(&f).ok);
    return f;
  }
  test::Environnement env;
  QString chemin = chemin_fichier_clients();
  // Two address books on one customer store, each with its own undo.
  std::optional<carnet::FichierCarnet> un;
  std::optional<carnet::FichierCarnet> deux;
};

TEST_P(Carnets, DeuxCarnetsChangentEtAnnulentUnClient) {
  ASSERT_TRUE(un->ajouter(client(QStringLiteral("DUPONT"), QStringLiteral("ACME"))).ok);
  ASSERT_TRUE(un->ajouter(client(QStringLiteral("MARTIN"), QStringLiteral("BETA"))).ok);
  ASSERT_EQ(fiches().size(), 2);
  // Both books show DUPONT as record 1.
  const carnet::FicheVue vue{1, client(QStringLiteral("DUPONT"), QStringLiteral("ACME"))};

  // The second changes it first; the first's change of what it saw is refused.
  ASSERT_TRUE(deux->remplacer(vue, client(QStringLiteral("DUPONT"), QStringLiteral("ACME SA"))).ok);
  const carnet::Resultat refus = un->remplacer(vue, client(QStringLiteral("DUPONT"), QStringLiteral("AUTRE")));
  EXPECT_FALSE(refus.ok);
  EXPECT_TRUE(refus.message.contains(QStringLiteral("modifiée ou supprimée par un autre programme")))
      << refus.message.toStdString();
  EXPECT_EQ(fiches().at(0).societe, QStringLiteral("ACME SA"));

  // The first's undo would wipe out the second's change: refused, nothing undone.
  EXPECT_TRUE(un->annulation_possible());
  const carnet::Resultat annul = un->annuler();
  EXPECT_FALSE(annul.ok);
  EXPECT_TRUE(annul.message.contains(QStringLiteral("modifié par un autre programme depuis votre "
                                                    "dernière modification")))
      << annul.message.toStdString();
  EXPECT_FALSE(un->annulation_possible());
  EXPECT_EQ(fiches().size(), 2);

  // The second's undo puts DUPONT back as it was; undo is then off.
  ASSERT_TRUE(deux->annulation_possible());
  ASSERT_TRUE(deux->annuler().ok);
  EXPECT_EQ(fiches().at(0).societe, QStringLiteral("ACME"));
  EXPECT_FALSE(deux->annulation_possible());
  EXPECT_FALSE(deux->annuler().ok);

  // A deletion by the first, then the second's replacement of the deleted record: refused.
  ASSERT_TRUE(un->supprimer({vue}).ok);
  EXPECT_FALSE(deux->remplacer(vue, client(QStringLiteral("DUPONT"), QStringLiteral("X"))).ok);
  ASSERT_EQ(fiches().size(), 1);
  EXPECT_EQ(fiches().at(0).contact, QStringLiteral("MARTIN"));
  EXPECT_EQ(un->nombre(), 1);
  EXPECT_EQ(un->lire(1)->contact, QStringLiteral("MARTIN"));
  // The quotation windows' readers see the same records.
  EXPECT_EQ(societes_clients(chemin, {}), QStringList{QStringLiteral("BETA")});
  ASSERT_TRUE(un->annuler().ok);
  EXPECT_EQ(fiches().size(), 2);
}

// A control character in a customer's field is refused alike on both roads, naming the field,
// whether the record is added or replaces another; nothing is written.
TEST_P(Carnets, UnCaractereDeControleEstRefuseSurLesDeuxRoutes) {
  ASSERT_TRUE(un->ajouter(client(QStringLiteral("DUPONT"), QStringLiteral("ACME"))).ok);
  const FicheClient nul = client(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"), QStringLiteral("ACME"));
  carnet::Resultat r = un->ajouter(nul);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("« Contact »"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QStringLiteral("U+0000"))) << r.message.toStdString();
  FicheClient echap = client(QStringLiteral("DUPONT"), QStringLiteral("ACME"));
  echap.adresse = QStringLiteral("1 rue") + QChar(0x07);
  r = un->remplacer({1, client(QStringLiteral("DUPONT"), QStringLiteral("ACME"))}, echap);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("« Adresse »"))) << r.message.toStdString();
  ASSERT_EQ(fiches().size(), 1);
  EXPECT_EQ(fiches().at(0), client(QStringLiteral("DUPONT"), QStringLiteral("ACME")));
}

INSTANTIATE_TEST_SUITE_P(DeuxRoutes, Carnets, ::testing::Values(Route::Dossier, Route::Serveur),
                         [](const ::testing::TestParamInfo<Route>& i) {
                           return i.param == Route::Dossier ? "Dossier" : "Serveur";
                         });

// Two address books adding customers on the server at once, each through its own connection,
// side by side: each change is made on the book as the other left it, and none is lost.
TEST(CarnetsServeur, DeuxCarnetsAjoutentEnMemeTempsSansRienPerdre) {
  ORIFEX_EXIGE_SERVEUR();
  test::Environnement env;
  serveur::imposer_reglage(test::ServeurJetable::commun().reglage(QStringLiteral("c_deux_en_meme_temps")));
  constexpr int kParCarnet = 30;
  std::barrier ensemble(2);
  QString fautes[2];
  auto carnet = [&](int p) {
    for (int i = 0; i < kParCarnet; ++i) {
      FicheClient f;
      f.contact = QStringLiteral("CLIENT %1-%2").arg(p).arg(i);
      f.societe = QStringLiteral("SOCIETE %1").arg(p);
      ensemble.arrive_and_wait();
      QString erreur;
      if (!clients_serveur::remplir(FichierClient::encoder(f), &erreur)) fautes[p] = erreur;
    }
    serveur::fermer();
  };
  std::thread a(carnet, 0);
  std::thread b(carnet, 1);
  a.join();
  b.join();
  EXPECT_TRUE(fautes[0].isEmpty()) << fautes[0].toStdString();
  EXPECT_TRUE(fautes[1].isEmpty()) << fautes[1].toStdString();
  const auto tout = clients_serveur::octets();
  ASSERT_TRUE(tout.has_value());
  QSet<QString> contacts;
  for (const FicheClient& f : FichierClient::decoder_tout(*tout)) contacts.insert(f.contact);
  EXPECT_EQ(contacts.size(), 2 * kParCarnet);
  serveur::imposer_reglage(std::nullopt);
}

}  // namespace
