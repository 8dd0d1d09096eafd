// A reference database kept from an earlier build holds the certified liquid coefficient 0.65
// in table api52093 (code "1"), which sizes every code-"1" liquid 4.6 % too small: the start
// puts that value right however the cell spells it, once, and says so once; any other value is
// left as it is. A database that cannot be written keeps it, and every start says so.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "common/base.h"
#include "common/chemins.h"
#include "common/messages.h"
#include "common/services.h"
#include "common/tables_reference.h"
#include "affaire/article.h"
#include "shell/demarrage.h"
#include "affaire/etat.h"
#include "tests/support/base_tenue.h"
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

// Any cell that reads as the number 0.65 is the shipped value, written otherwise: put right
// like the plain text, the message naming what the cell held.
TEST_F(KdLiquideAuDemarrage, ToutTexteQuiSeLitCommeLeNombre065EstCorrige) {
  const QVariant ecritures[] = {QStringLiteral("0.650"), QStringLiteral(" 0.65"),
                                QStringLiteral("0.65 "), QStringLiteral(".65"),
                                QStringLiteral("6.5e-1"), QStringLiteral("+0.6500"),
                                QVariant(0.65)};
  for (const QVariant& v : ecritures) {
    SCOPED_TRACE(v.toString().toStdString() + " (" + v.typeName() + ")");
    avertissements.clear();
    ecrire_liquide(v);
    recharger_tables_reference();
    demarrer();
    ASSERT_EQ(avertissements.size(), 1);
    EXPECT_TRUE(avertissements[0].contains(QStringLiteral("valait ") + v.toString().trimmed()))
        << avertissements[0].toStdString();
    EXPECT_EQ(liquide_stocke().toString(), QStringLiteral("0.62"));
    EXPECT_EQ(tables_reference().coefficients(TableCoefficients::Api52093)->liquide, 0.62);
  }
}

TEST_F(KdLiquideAuDemarrage, UneAutreValeurResteTelleQuelle) {
  // A value that is not 0.65 is someone's, and the program does not guess; "0,65" is no
  // stored number (the sizing refuses the table, naming the cell).
  const QVariant autres[] = {QStringLiteral("0.62"), QStringLiteral("0,65"),
                             QStringLiteral("0.651"), QStringLiteral("0.65abc"),
                             QStringLiteral("65"),    QStringLiteral("0.6"),
                             QStringLiteral("0.7"),   QVariant(0.62),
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

// Another program writing orifex.mdb through the start: nothing is changed, and every start
// says that the value stays, naming it, the clause and the file; once the database is free,
// the next start puts it right and the messages stop.
TEST_F(KdLiquideAuDemarrage, UneBaseQuiNePeutEtreEcriteLeDitAChaqueDemarrage) {
  ecrire_liquide(QStringLiteral("0.650"));
  {
    const test::AttenteVerrouCourte courte;
    db::Connexion autre = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    ASSERT_TRUE(autre.executer(QStringLiteral("BEGIN IMMEDIATE"))) << autre.erreur().toStdString();
    demarrer();
    demarrer();
    ASSERT_EQ(avertissements.size(), 2);
    for (const QString& a : avertissements) {
      EXPECT_TRUE(a.contains(QStringLiteral("vaut 0.650"))) << a.toStdString();
      EXPECT_TRUE(a.contains(QStringLiteral("API RP 520 partie I"))) << a.toStdString();
      EXPECT_TRUE(a.contains(QStringLiteral("liquide ne requérant pas de certification de "
                                            "capacité"))) << a.toStdString();
      EXPECT_TRUE(a.contains(QStringLiteral("Kd 0.62"))) << a.toStdString();
      EXPECT_TRUE(a.contains(QStringLiteral("orifex.mdb"))) << a.toStdString();
      EXPECT_TRUE(a.contains(QStringLiteral("verrouillé"))) << a.toStdString();
      EXPECT_TRUE(a.contains(QStringLiteral("chaque démarrage"))) << a.toStdString();
    }
    EXPECT_EQ(liquide_stocke().toString(), QStringLiteral("0.650"));
    ASSERT_TRUE(autre.executer(QStringLiteral("ROLLBACK")));
  }
  demarrer();
  ASSERT_EQ(avertissements.size(), 3);
  EXPECT_TRUE(avertissements[2].contains(QStringLiteral("corrigé à 0.62"))) << avertissements[2].toStdString();
  EXPECT_EQ(liquide_stocke().toString(), QStringLiteral("0.62"));
  demarrer();
  EXPECT_EQ(avertissements.size(), 3);

  // In English too.
  definir_langue(QStringLiteral("A"));
  ecrire_liquide(QStringLiteral(".65"));
  {
    const test::AttenteVerrouCourte courte;
    db::Connexion autre = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    ASSERT_TRUE(autre.executer(QStringLiteral("BEGIN IMMEDIATE")));
    demarrer();
    ASSERT_TRUE(autre.executer(QStringLiteral("ROLLBACK")));
  }
  ASSERT_EQ(avertissements.size(), 4);
  EXPECT_TRUE(avertissements[3].contains(QStringLiteral("is .65")) &&
              avertissements[3].contains(QStringLiteral("API RP 520 Part I gives Kd 0.62 for "
                                                        "liquid valves not requiring capacity "
                                                        "certification")))
      << avertissements[3].toStdString();
  definir_langue(QStringLiteral("F"));
}

}  // namespace
