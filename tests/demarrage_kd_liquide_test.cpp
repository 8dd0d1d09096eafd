// A reference database kept from an earlier build holds the certified liquid coefficient 0.65
// in table api52093 (code "1"), which sizes every code-"1" liquid 4.6 % too small: the start
// puts exactly that value right, once, and says so once; any other value is left as it is.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "common/base.h"
#include "common/chemins.h"
#include "common/messages.h"
#include "common/services.h"
#include "common/tables_reference.h"
#include "shell/article.h"
#include "shell/demarrage.h"
#include "shell/etat.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"

using namespace orifex;

namespace {

class KdLiquideAuDemarrage : public ::testing::Test {
 protected:
  PorteeServices portee_;
  test::Environnement env;  // the fixture database, whose api52093 holds 0.62
  QStringList avertissements;

  void SetUp() override {
    test::remettre_etat_initial();
    definir_interface_demarrage({});
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      avertissements << d.texte;
      return false;
    });
    env.ecrire_ini("[Orifex]\r\npremier=1\r\n[Options]\r\nSon=0\r\nBoiteinfo=1\r\ninitiale=B\r\n");
    recharger_tables_reference();
  }
  void TearDown() override {
    definir_afficheur_bulle({});
    recharger_tables_reference();
  }

  static void ecrire_liquide(const QVariant& valeur) {
    db::Connexion c = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    ASSERT_TRUE(c.executer(QStringLiteral("UPDATE \"api52093\" SET \"Liquide\" = ?"), {valeur}))
        << c.erreur().toStdString();
  }
  static QVariant liquide_stocke() {
    db::Connexion c = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    QSqlQuery q;
    if (!c.executer(QStringLiteral("SELECT \"Liquide\" FROM \"api52093\""), {}, &q) || !q.next()) {
      return QStringLiteral("<none>");
    }
    return q.value(0);
  }
  // One start of the program, as far as the home page's first creation.
  void demarrer() {
    etat_programme.compteur_passage = 0;
    premiere_creation_accueil(article_courant, etat_programme);
  }
};

TEST_F(KdLiquideAuDemarrage, LAncienneValeurLivreeEstCorrigeeUneFois) {
  ecrire_liquide(QStringLiteral("0.65"));
  // Read before the start, as a program that had sized already would hold it.
  ASSERT_EQ(tables_reference().coefficients(TableCoefficients::Api52093)->liquide, 0.65);

  demarrer();
  ASSERT_EQ(avertissements.size(), 1);
  EXPECT_TRUE(avertissements[0].contains(QStringLiteral("0.62")));
  EXPECT_TRUE(avertissements[0].contains(QStringLiteral("api52093")));
  EXPECT_EQ(liquide_stocke().toString(), QStringLiteral("0.62"));
  // The sizing reads the corrected value at once, and the other columns are untouched.
  const auto ligne = tables_reference().coefficients(TableCoefficients::Api52093);
  ASSERT_TRUE(ligne);
  EXPECT_EQ(ligne->liquide, 0.62);
  EXPECT_EQ(ligne->gaz, 0.975);
  EXPECT_EQ(ligne->vapeur, 0.975);

  // Said once: the next starts find 0.62 and say nothing.
  demarrer();
  demarrer();
  EXPECT_EQ(avertissements.size(), 1);
  EXPECT_EQ(liquide_stocke().toString(), QStringLiteral("0.62"));
}

TEST_F(KdLiquideAuDemarrage, UneAutreValeurResteTelleQuelle) {
  // Only the exact text shipped before is taken for it: a value written otherwise is
  // someone's, and the program does not guess.
  const QVariant autres[] = {QStringLiteral("0.62"), QStringLiteral("0.650"),
                             QStringLiteral(" 0.65"), QStringLiteral("0,65"),
                             QStringLiteral("0.6"),   QStringLiteral("0.7"),
                             QVariant(QMetaType::fromType<QString>())};
  for (const QVariant& v : autres) {
    SCOPED_TRACE(v.isNull() ? std::string("NULL") : v.toString().toStdString());
    avertissements.clear();
    ecrire_liquide(v);
    demarrer();
    EXPECT_TRUE(avertissements.isEmpty());
    EXPECT_EQ(liquide_stocke().isNull(), v.isNull());
    EXPECT_EQ(liquide_stocke().toString(), v.toString());
  }
}

}  // namespace
