// The workstation letters on the office's server: a letter is registered once (the table's key
// refuses it to a second workstation), the settings mark the server's installation, and at
// start a letter another workstation holds is asked again.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "affaire/etat.h"
#include "common/fichier_ini.h"
#include "common/langue.h"
#include "common/serveur.h"
#include "shell/poste.h"
#include "shell/poste_serveur.h"
#include "tests/support/outils_test.h"
#include "tests/support/serveur_jetable.h"

using namespace orifex;

namespace {

class Lettres : public ::testing::Test {
 protected:
  void SetUp() override {
    ORIFEX_EXIGE_SERVEUR();
    etat_programme.chemin_ini = env.ini();
    serveur::imposer_reglage(test::ServeurJetable::commun().reglage(QStringLiteral("lettres")));
  }
  void TearDown() override { serveur::imposer_reglage(std::nullopt); }
  test::Environnement env;
};

TEST_F(Lettres, UneLettreParPosteEtLeDemarrage) {
  const ResultatLettre b = enregistrer_lettre(QStringLiteral("B"));
  ASSERT_TRUE(b.ok) << b.message.toStdString();
  const FichierIni ini(env.ini());
  EXPECT_EQ(ini.lire_texte(QStringLiteral("Options"), QStringLiteral("initiale"), QString()),
            QStringLiteral("B"));
  const QString marque = ini.lire_texte(QStringLiteral("Options"), QStringLiteral("initiale_base"), QString());
  EXPECT_TRUE(marque.startsWith(QStringLiteral("serveur:lettres:"))) << marque.toStdString();
  EXPECT_EQ(lettres_en_service(), QStringList{QStringLiteral("B")});

  // Asked again, by this workstation or another: refused as in use, nothing written.
  const ResultatLettre encore = enregistrer_lettre(QStringLiteral("B"));
  EXPECT_FALSE(encore.ok);
  EXPECT_TRUE(encore.message.contains(QStringLiteral("déjà en service"))) << encore.message.toStdString();
  EXPECT_FALSE(enregistrer_lettre(QStringLiteral("b")).ok);
  EXPECT_EQ(lettres_en_service(), QStringList{QStringLiteral("B")});

  // At start: this workstation's own letter, registered here.
  EXPECT_EQ(lettre_au_demarrage(QStringLiteral("B")).issue, IssueLettreDemarrage::deja_inscrite);
  // Another workstation (its own settings) with the same letter is asked for another.
  test::Environnement autre;
  etat_programme.chemin_ini = autre.ini();
  const ResultatLettreDemarrage prise = lettre_au_demarrage(QStringLiteral("B"));
  EXPECT_EQ(prise.issue, IssueLettreDemarrage::prise);
  EXPECT_TRUE(prise.message.contains(QStringLiteral("« B »"))) << prise.message.toStdString();
  // A letter nobody holds is registered for it at start.
  EXPECT_EQ(lettre_au_demarrage(QStringLiteral("D")).issue, IssueLettreDemarrage::inscrite);
  EXPECT_EQ(lettres_en_service(), (QStringList{QStringLiteral("B"), QStringLiteral("D")}));
}

// Freeing a letter acts on the server's table: the installation that holds it frees it (its
// settings cleared, the letter free for another workstation); another's is refused, naming the
// workstation, and one nobody holds is said to be not in use.
TEST_F(Lettres, UneLettreSeLibereSurLeServeur) {
  serveur::imposer_reglage(test::ServeurJetable::commun().reglage(QStringLiteral("lettres_liberees")));
  ASSERT_TRUE(enregistrer_lettre(QStringLiteral("E")).ok);
  const QString ini_e = etat_programme.chemin_ini;
  // Another workstation, its own settings and letter.
  test::Environnement autre;
  etat_programme.chemin_ini = autre.ini();
  ASSERT_TRUE(enregistrer_lettre(QStringLiteral("F")).ok);

  const ResultatLettre pas_la_sienne = liberer_lettre(QStringLiteral("E"));
  EXPECT_FALSE(pas_la_sienne.ok);
  EXPECT_TRUE(pas_la_sienne.message.contains(QStringLiteral("n'est pas celle de cette installation")))
      << pas_la_sienne.message.toStdString();
  const ResultatLettre personne = liberer_lettre(QStringLiteral("G"));
  EXPECT_FALSE(personne.ok);
  EXPECT_TRUE(personne.message.contains(QStringLiteral("n'est pas en service")))
      << personne.message.toStdString();
  EXPECT_EQ(lettres_en_service(), (QStringList{QStringLiteral("E"), QStringLiteral("F")}));

  const ResultatLettre f = liberer_lettre(QStringLiteral("F"));
  ASSERT_TRUE(f.ok) << f.message.toStdString();
  EXPECT_EQ(lettres_en_service(), QStringList{QStringLiteral("E")});
  EXPECT_TRUE(FichierIni(autre.ini())
                  .lire_texte(QStringLiteral("Options"), QStringLiteral("initiale"), QString())
                  .isEmpty());
  // The first workstation frees its own, and the letter can be had again.
  etat_programme.chemin_ini = ini_e;
  ASSERT_TRUE(liberer_lettre(QStringLiteral("E")).ok);
  EXPECT_EQ(lettres_en_service(), QStringList{});
  EXPECT_TRUE(enregistrer_lettre(QStringLiteral("F")).ok);
}

// An English screen reads the server's refusals in English whole, the holder it names too,
// whether a French workstation registered the letter or an earlier version kept its holder as
// a French sentence.
TEST_F(Lettres, UnRefusSeDitDansLaLangueDuLecteur) {
  const serveur::Reglage r = test::ServeurJetable::commun().reglage(QStringLiteral("lettres_langues"));
  serveur::imposer_reglage(r);
  ASSERT_TRUE(enregistrer_lettre(QStringLiteral("M")).ok);
  bool ok = false;
  test::ServeurJetable::commun().psql(
      QString::fromUtf8("INSERT INTO \"%1\".initiale (lettre, installation, nom) VALUES ('N', "
                        "'ancienne', 'l''installation de marie sur l''ordinateur « PC-MARIE » "
                        "(paramètres /home/marie/.config/orifex.ini)')")
          .arg(r.schema),
      QStringLiteral("orifex"), &ok);
  ASSERT_TRUE(ok);
  test::Environnement autre;
  etat_programme.chemin_ini = autre.ini();
  definir_langue(QStringLiteral("A"));
  const ResultatLettre m = enregistrer_lettre(QStringLiteral("M"));
  const ResultatLettreDemarrage n = lettre_au_demarrage(QStringLiteral("N"));
  const ResultatLettre liberer_n = liberer_lettre(QStringLiteral("N"));
  definir_langue(QStringLiteral("F"));
  EXPECT_FALSE(m.ok);
  EXPECT_TRUE(m.message.startsWith(QStringLiteral(" The letter chosen is already in use")))
      << m.message.toStdString();
  EXPECT_TRUE(m.message.contains(QStringLiteral("It is held by the installation of ")))
      << m.message.toStdString();
  EXPECT_EQ(n.issue, IssueLettreDemarrage::prise);
  const QString marie = QStringLiteral(
      "It is held by the installation of marie on computer \u201cPC-MARIE\u201d (settings "
      "/home/marie/.config/orifex.ini).");
  EXPECT_TRUE(n.message.contains(marie)) << n.message.toStdString();
  EXPECT_FALSE(liberer_n.ok);
  EXPECT_TRUE(liberer_n.message.contains(marie)) << liberer_n.message.toStdString();
  for (const QString& t : {m.message, n.message, liberer_n.message}) {
    for (const char* francais : {"installation de", "ordinateur", "paramètres", "déjà", "tenue"}) {
      EXPECT_FALSE(t.contains(QString::fromUtf8(francais))) << t.toStdString();
    }
  }
}

// A letter nobody holds is freed while the workstation whose settings prove it its own starts:
// the freeing holds the row it read until it removes it, so the starting workstation waits and
// then finds the letter free and registers it; it is never told it holds a letter that the
// freeing then removes behind it.
TEST_F(Lettres, UneLiberationTientLaLigneQuUnPosteProuveLeSien) {
  const serveur::Reglage r = test::ServeurJetable::commun().reglage(QStringLiteral("lettres_course"));
  serveur::imposer_reglage(r);
  test::ServeurJetable::commun().psql(
      QStringLiteral("INSERT INTO \"%1\".initiale (lettre) VALUES ('L')").arg(r.schema));
  // The workstation that registered L in the folder before the move (its settings' mark).
  const QString marque_dossier = QStringLiteral("marque-du-dossier");
  const QString ini_l = env.configuration() + QStringLiteral("/poste_l.ini");
  FichierIni(ini_l).ecrire(QStringLiteral("Options"), QStringLiteral("initiale"), QStringLiteral("L"));
  FichierIni(ini_l).ecrire(QStringLiteral("Options"), QStringLiteral("initiale_base"), marque_dossier);
  const PosteServeur poste_l{QStringLiteral("poste-l"), QStringLiteral("le poste L"), ini_l, marque_dossier};
  const PosteServeur autre{QStringLiteral("autre"), QStringLiteral("l'autre poste"), env.ini(),
                           marque_dossier};

  std::future<ResultatLettreDemarrage> demarrage;
  definir_avant_liberation_serveur([&] {
    demarrage = std::async(std::launch::async, [&] {
      const ResultatLettreDemarrage d = lettre_serveur_au_demarrage(QStringLiteral("L"), poste_l);
      serveur::fermer();
      return d;
    });
    demarrage.wait_for(std::chrono::milliseconds(1500));
  });
  const ResultatLettre liberee = liberer_lettre_serveur(QStringLiteral("L"), autre);
  definir_avant_liberation_serveur({});
  EXPECT_TRUE(liberee.ok) << liberee.message.toStdString();
  ASSERT_TRUE(demarrage.valid());
  const ResultatLettreDemarrage d = demarrage.get();
  EXPECT_TRUE(d.issue == IssueLettreDemarrage::inscrite ||
              d.issue == IssueLettreDemarrage::deja_inscrite)
      << d.message.toStdString();
  // Told it holds L: the server says so too.
  EXPECT_EQ(test::ServeurJetable::commun().psql(
                QStringLiteral("SELECT installation FROM \"%1\".initiale WHERE lettre = 'L'").arg(r.schema)),
            QStringLiteral("poste-l"));
}

}  // namespace

// An office made before each letter named its holder: its letters table gains the columns at
// the first connection, and a letter is then registered and refused as on a new office.
TEST_F(Lettres, UnBureauDUneVersionPrecedenteRecoitLesTenantsDesLettres) {
  const QString schema = QStringLiteral("lettres_anciennes");
  serveur::imposer_reglage(test::ServeurJetable::commun().reglage(schema));
  ASSERT_TRUE(serveur::connexion_prete(nullptr));
  serveur::fermer();
  bool ok = false;
  test::ServeurJetable::commun().psql(
      QStringLiteral("ALTER TABLE %1.initiale DROP COLUMN installation, DROP COLUMN nom").arg(schema),
      QStringLiteral("orifex"), &ok);
  ASSERT_TRUE(ok);

  const ResultatLettre h = enregistrer_lettre(QStringLiteral("H"));
  ASSERT_TRUE(h.ok) << h.message.toStdString();
  EXPECT_EQ(lettre_au_demarrage(QStringLiteral("H")).issue, IssueLettreDemarrage::deja_inscrite);
  test::Environnement autre;
  etat_programme.chemin_ini = autre.ini();
  EXPECT_EQ(lettre_au_demarrage(QStringLiteral("H")).issue, IssueLettreDemarrage::prise);
}
