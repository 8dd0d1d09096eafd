// The program's start on the office's server: a setting that cannot serve (a misspelt schema,
// a refused file) is said when the program starts, naming the server and the schema, before
// anything is saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>

#include "affaire/etat.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/serveur.h"
#include "common/services.h"
#include "shell/accueil.h"
#include "shell/demarrage.h"
#include "shell/ui/feuille_menu.h"
#include "shell/ui/programme.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"
#include "tests/support/serveur_jetable.h"

using namespace orifex;

namespace {

class DemarrageServeur : public ::testing::Test {
 protected:
  PorteeServices portee_;
  void SetUp() override {
    test::remettre_etat_initial();
    definir_interface_demarrage(InterfaceDemarrage{[](const QString&) { return false; }, [] {}, [] {}});
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      avertissements << d.texte;
      return false;
    });
  }
  void TearDown() override {
    definir_afficheur_bulle({});
    serveur::imposer_reglage(std::nullopt);
  }
  void ecrire_reglage(const QByteArray& contenu) {
    QFile f(serveur::chemin_reglage());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
  }
  test::Environnement env;
  QStringList avertissements;
};

// A workstation without a letter yet: the misspelt schema is said before the letter is asked
// (the user would otherwise choose a letter and learn it only at its save), once.
TEST_F(DemarrageServeur, UnSchemaMalEcritEstDitAuDemarrageAvantLaLettre) {
  ORIFEX_EXIGE_SERVEUR();
  const serveur::Reglage r = test::ServeurJetable::commun().reglage(QStringLiteral("present"));
  ecrire_reglage(QStringLiteral("[Serveur]\nhote=%1\nport=%2\nbase=%3\nschema=presnet\nutilisateur=%4\n")
                     .arg(r.hote)
                     .arg(r.port)
                     .arg(r.base, r.utilisateur)
                     .toUtf8());
  serveur::imposer_reglage(std::nullopt);
  QStringList dits_avant_la_lettre;
  int demandes = 0;
  definir_demande_lettre([&] {
    ++demandes;
    dits_avant_la_lettre = avertissements;
  });
  Feuille_menu* cadre = demarrer_orifex();
  ASSERT_NE(cadre, nullptr);
  EXPECT_EQ(demandes, 1);
  const QString schema_dit = QStringLiteral("« presnet »");
  EXPECT_EQ(dits_avant_la_lettre.filter(schema_dit).size(), 1) << dits_avant_la_lettre.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(dits_avant_la_lettre.join(QLatin1Char('\n')).contains(r.nom()));
  EXPECT_EQ(avertissements.filter(schema_dit).size(), 1) << avertissements.join(QLatin1Char('\n')).toStdString();
  definir_demande_lettre({});
  delete cadre;
  QApplication::processEvents();
}

// No server set: nothing is checked nor said.
TEST_F(DemarrageServeur, SansServeurRienNEstDit) {
  verifier_serveur_au_demarrage();
  EXPECT_TRUE(avertissements.isEmpty()) << avertissements.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
