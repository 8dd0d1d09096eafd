// Moving an office over: a program folder's quotations, counter, letters, company record and
// customers copied to the server's schema, every row checked on the way, all or nothing, and a
// schema that holds data refused unless told to add; then the tool that does it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlRecord>

#include "affaire/affaire_serveur.h"
#include "affaire/etat.h"
#include "common/base.h"
#include "common/chemins.h"
#include "common/fichier_client.h"
#include "common/langue.h"
#include "common/serveur.h"
#include "quotation/copie_serveur.h"
#include "quotation/offres.h"
#include "quotation/offres_serveur.h"
#include "common/editeur_table.h"
#include "shell/editeurs.h"
#include "shell/poste.h"
#include "tests/quotation_exemple.h"
#include "tests/support/outils_test.h"
#include "tests/support/serveur_jetable.h"

using namespace orifex;

namespace {

QString schema_du_test() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return QStringLiteral("k_") + QString::fromLatin1(info->name()).toLower().left(50);
}

FicheClient client(const QString& contact, const QString& societe) {
  FicheClient f;
  f.contact = contact;
  f.societe = societe;
  f.pays = QStringLiteral("000");
  return f;
}

void ecrire_fiches(const QString& chemin, const QList<FicheClient>& fiches) {
  QFile f(chemin);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  for (const FicheClient& x : fiches) f.write(FichierClient::encoder(x));
}

// Whether the cluster holds schema `schema` at all.
bool schema_existe(const QString& schema) {
  return test::ServeurJetable::commun().psql(
             QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = '%1'").arg(schema)) ==
         QStringLiteral("1");
}

// A folder with quotations, a counter, letters, a company record and customers.
class Copie : public ::testing::Test {
 protected:
  void SetUp() override {
    ORIFEX_EXIGE_SERVEUR();
    test::article_air();
    test::creer_base_offres();
    // Two quotations saved on the folder road.
    creatable(article_courant, etat_programme, QDate(2024, 5, 17));
    ASSERT_EQ(enregtable(article_courant, etat_programme).issue, IssueEnregistrement::Enregistre);
    etat_programme.ajout_item = 1;
    article_courant.item = QStringLiteral("2");
    ASSERT_EQ(enregtable(article_courant, etat_programme).issue, IssueEnregistrement::Enregistre);
    etat_programme.ajout_item = 0;
    etat_programme.numero = 13;
    test::article_air();
    etat_programme.numero = 13;
    creatable(article_courant, etat_programme, QDate(2024, 5, 18));
    ASSERT_EQ(enregtable(article_courant, etat_programme).issue, IssueEnregistrement::Enregistre);
    {
      db::Connexion ref = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
      ASSERT_TRUE(ref.executer(QStringLiteral("DELETE FROM initiale")));
      ASSERT_TRUE(ref.executer(QStringLiteral("INSERT INTO initiale (lettre) VALUES ('A'), ('C')")));
      ASSERT_TRUE(ref.executer(QStringLiteral("DELETE FROM \"Personalisation\"")));
      ASSERT_TRUE(ref.executer(QStringLiteral("INSERT INTO \"Personalisation\" (\"Societé\", \"Nom\", "
                                              "\"Adresse\", \"Telephone\", \"Email\") VALUES "
                                              "('SOUPAPES SA', 'Jean', '1 rue', '01', 'a@b.fr')")));
    }
    db::fermer_connexion_programme();
    ecrire_fiches(chemin_fichier_clients(),
                                 {client(QStringLiteral("DUPONT"), QStringLiteral("ACME")),
                                  client(QStringLiteral("MARTIN"), QStringLiteral("BETA"))});
    reglage = test::ServeurJetable::commun().reglage(schema_du_test());
    serveur::imposer_reglage(reglage);
  }
  void TearDown() override { serveur::imposer_reglage(std::nullopt); }
  test::Environnement env;
  serveur::Reglage reglage;
};

TEST_F(Copie, ToutLeDossierPasseEtUnSchemaOccupeEstRefuse) {
  const ResultatCopie r = copier_vers_serveur(env.programme(), false);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(r.offres, 2);
  EXPECT_EQ(r.items, 3);
  EXPECT_EQ(r.compteur, 13);
  EXPECT_EQ(r.lettres, 2);
  EXPECT_EQ(r.societe, 1);
  EXPECT_EQ(r.clients, 2);

  // What the stores now read from the server.
  const auto l = lignes_offre_serveur(QStringLiteral("OF12_A"));
  ASSERT_TRUE(l.has_value());
  ASSERT_EQ(l->size(), 2);
  EXPECT_EQ(l->at(1).value(QStringLiteral("Item")).toString(), QStringLiteral("2"));
  EXPECT_EQ(l->at(0).value(QStringLiteral("Quantité")).toInt(), 2);
  EXPECT_EQ(liste_offres().offres.size(), 2);
  EXPECT_EQ(lire_compteur_serveur().valeur, 13);
  EXPECT_EQ(lettres_en_service(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
  EXPECT_EQ(fiche_societe_serveur()->first(), QStringLiteral("SOUPAPES SA"));
  EXPECT_EQ(FichierClient(chemin_fichier_clients()).toutes().size(), 2);

  // Again: the schema holds data now, so nothing is copied.
  const ResultatCopie encore = copier_vers_serveur(env.programme(), false);
  EXPECT_FALSE(encore.ok);
  EXPECT_TRUE(encore.message.contains(QStringLiteral("--ajouter"))) << encore.message.toStdString();
  // Told to add: the quotations the server holds are not written over, and nothing is added.
  const ResultatCopie ajout = copier_vers_serveur(env.programme(), true);
  EXPECT_FALSE(ajout.ok);
  EXPECT_TRUE(ajout.message.contains(QStringLiteral("OF12_A"))) << ajout.message.toStdString();
  EXPECT_EQ(FichierClient(chemin_fichier_clients()).toutes().size(), 2);
}

TEST_F(Copie, UnNombreHorsDeSaPlageArreteLaCopieEtRienNePasse) {
  {
    db::Connexion offres = db::Connexion::ouvrir(test::chemin_offres());
    ASSERT_TRUE(offres.executer(QStringLiteral("UPDATE \"OF13_A\" SET \"Quantité\" = -4")));
  }
  db::fermer_connexion_programme();
  const ResultatCopie r = copier_vers_serveur(env.programme(), false);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("OF13_A"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QStringLiteral("Quantité"))) << r.message.toStdString();
  // All or nothing: not even the quotation before it.
  EXPECT_TRUE(lignes_offre_serveur(QStringLiteral("OF12_A"))->isEmpty());
  EXPECT_EQ(serveur::connexion().schema_occupe(), std::optional<bool>(false));
}

TEST_F(Copie, LOutilCopieLeDossierQueSonReglageNomme) {
  serveur::imposer_reglage(std::nullopt);
  QFile ini(serveur::chemin_reglage());
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write(QStringLiteral("[Serveur]\nhote=%1\nport=%2\nbase=%3\nschema=%4\nutilisateur=%5\n")
                .arg(reglage.hote)
                .arg(reglage.port)
                .arg(reglage.base, reglage.schema, reglage.utilisateur)
                .toUtf8());
  ini.close();
  QProcess outil;
  // Replacing the company record is a part of an addition: alone, it is refused, nothing copied.
  outil.start(QStringLiteral(ORIFEX_MAKEDB),
              {QStringLiteral("serveur"), env.programme(), QStringLiteral("--remplacer-societe")});
  ASSERT_TRUE(outil.waitForFinished(120000));
  EXPECT_EQ(outil.exitCode(), 2);
  EXPECT_TRUE(outil.readAllStandardError().contains("usage"));
  serveur::imposer_reglage(reglage);
  EXPECT_EQ(serveur::connexion().schema_occupe(), std::optional<bool>(false));
  serveur::imposer_reglage(std::nullopt);
  outil.start(QStringLiteral(ORIFEX_MAKEDB), {QStringLiteral("serveur"), env.programme()});
  ASSERT_TRUE(outil.waitForFinished(120000));
  const QString sortie = QString::fromUtf8(outil.readAllStandardOutput());
  EXPECT_EQ(outil.exitCode(), 0) << outil.readAllStandardError().toStdString();
  EXPECT_TRUE(sortie.contains(QStringLiteral("offres 2, items 3, compteur 13, lettres 2, fiche "
                                             "société 1, clients 2")))
      << sortie.toStdString();
  outil.start(QStringLiteral(ORIFEX_MAKEDB), {QStringLiteral("serveur"), env.programme()});
  ASSERT_TRUE(outil.waitForFinished(120000));
  EXPECT_EQ(outil.exitCode(), 1);
  // The administrator's remedy after a change no mark sees: the mark moves, its journal starts
  // over, and every workstation's next list reads the server whole.
  const auto marque = [&] {
    return test::ServeurJetable::commun().psql(
        QStringLiteral("SELECT generation || ':' || plancher FROM \"%1\".marque_offres").arg(reglage.schema));
  };
  const QString avant = marque();
  outil.start(QStringLiteral(ORIFEX_MAKEDB),
              {QStringLiteral("serveur"), env.programme(), QStringLiteral("--relire")});
  ASSERT_TRUE(outil.waitForFinished(120000));
  EXPECT_EQ(outil.exitCode(), 0) << outil.readAllStandardError().toStdString();
  EXPECT_TRUE(outil.readAllStandardOutput().contains("whole list")) ;
  const QString apres = marque();
  EXPECT_NE(apres, avant);
  EXPECT_EQ(apres.section(QLatin1Char(':'), 0, 0), apres.section(QLatin1Char(':'), 1, 1));
}

// An addition adds: the customers the server already holds (the same record, whatever its
// spaces and case) are not written again, the server's company record is kept unless the
// addition is told to replace it, and what was left is counted.
TEST_F(Copie, UnAjoutNeDoublePasLesClientsEtGardeLaFicheSociete) {
  ASSERT_TRUE(copier_vers_serveur(env.programme(), false).ok);
  // Another office's folder: no quotation the server holds, another company, two customers
  // the server holds (one typed otherwise), one new one twice.
  {
    db::Connexion offres = db::Connexion::ouvrir(test::chemin_offres());
    ASSERT_TRUE(offres.executer(QStringLiteral("DROP TABLE \"OF12_A\"")));
    ASSERT_TRUE(offres.executer(QStringLiteral("DROP TABLE \"OF13_A\"")));
    db::Connexion ref = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    ASSERT_TRUE(ref.executer(QStringLiteral("UPDATE \"Personalisation\" SET \"Societé\" = 'AUTRE SA'")));
  }
  db::fermer_connexion_programme();
  ecrire_fiches(chemin_fichier_clients(),
                {client(QStringLiteral(" dupont "), QStringLiteral("Acme")),
                 client(QStringLiteral("MARTIN"), QStringLiteral("BETA")),
                 client(QStringLiteral("DURAND"), QStringLiteral("GAMMA")),
                 client(QStringLiteral("DURAND"), QStringLiteral("GAMMA"))});
  ResultatCopie r = copier_vers_serveur(env.programme(), true);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(r.clients, 1);
  EXPECT_EQ(r.clients_presents, 3);
  EXPECT_EQ(r.societe, 0);
  EXPECT_EQ(r.societe_gardee, 1);
  EXPECT_EQ(r.lettres_presentes, 2);
  EXPECT_TRUE(r.resume().contains(QStringLiteral("déjà sur le serveur : clients 3, lettres 2, fiche "
                                                 "société 1")))
      << r.resume().toStdString();
  QStringList contacts;
  for (const FicheClient& f : FichierClient(chemin_fichier_clients()).toutes()) contacts << f.contact;
  EXPECT_EQ(contacts, (QStringList{QStringLiteral("DUPONT"), QStringLiteral("MARTIN"),
                                   QStringLiteral("DURAND")}));
  EXPECT_EQ(fiche_societe_serveur()->first(), QStringLiteral("SOUPAPES SA"));
  // Told to replace the company record: only that changes.
  r = copier_vers_serveur(env.programme(), true, true);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(r.clients, 0);
  EXPECT_EQ(r.societe, 1);
  EXPECT_EQ(fiche_societe_serveur()->first(), QStringLiteral("AUTRE SA"));
  EXPECT_EQ(FichierClient(chemin_fichier_clients()).toutes().size(), 3);
}

// A customer record that cannot be one (a country code that is not digits) stops the copy
// naming it: the records after it are never left behind while the copy says it succeeded.
TEST_F(Copie, UneFicheClientRefuseeArreteLaCopie) {
  FicheClient refusee = client(QStringLiteral("MARTIN"), QStringLiteral("BETA"));
  refusee.pays = QStringLiteral("abc");
  ecrire_fiches(chemin_fichier_clients(), {client(QStringLiteral("DUPONT"), QStringLiteral("ACME")),
                                           refusee,
                                           client(QStringLiteral("DURAND"), QStringLiteral("GAMMA"))});
  const ResultatCopie r = copier_vers_serveur(env.programme(), false);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("fiche 2"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QStringLiteral("abc"))) << r.message.toStdString();
  EXPECT_EQ(serveur::connexion().schema_occupe(), std::optional<bool>(false));
}

// A control character that a folder's file holds (written there by an earlier version) stops
// the copy, naming its place, under the one rule of both stores: nothing is copied.
// The server is left as the copy found it: without the schema when it had none (an empty
// installation would be taken for the office's by a workstation, numbering from 1, and refuse
// the corrected copy as holding data), which the corrected copy then makes.
TEST_F(Copie, UnCaractereDeControleArreteLaCopie) {
  test::ServeurJetable::commun().psql(QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(reglage.schema));
  ASSERT_FALSE(schema_existe(reglage.schema));
  const QString nul = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
  {
    db::Connexion offres = db::Connexion::ouvrir(test::chemin_offres());
    ASSERT_TRUE(offres.executer(QStringLiteral("UPDATE \"OF13_A\" SET \"Affaire\" = ?"), {nul}));
  }
  db::fermer_connexion_programme();
  ResultatCopie r = copier_vers_serveur(env.programme(), false);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("OF13_A"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QStringLiteral("Affaire"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QStringLiteral("U+0000"))) << r.message.toStdString();
  // The refusal is one sentence, ended by one full stop (its reason brings its own).
  EXPECT_TRUE(r.message.endsWith(QStringLiteral("retirez-le."))) << r.message.toStdString();
  definir_langue(QStringLiteral("A"));
  const ResultatCopie en_anglais = copier_vers_serveur(env.programme(), false);
  definir_langue(QStringLiteral("F"));
  EXPECT_TRUE(en_anglais.message.endsWith(QStringLiteral("remove it."))) << en_anglais.message.toStdString();
  EXPECT_FALSE(schema_existe(reglage.schema));
  {
    db::Connexion offres = db::Connexion::ouvrir(test::chemin_offres());
    ASSERT_TRUE(offres.executer(QStringLiteral("UPDATE \"OF13_A\" SET \"Affaire\" = 'A1'")));
  }
  db::fermer_connexion_programme();
  ecrire_fiches(chemin_fichier_clients(),
                {client(QStringLiteral("DUPONT"), QStringLiteral("ACME")),
                 client(QStringLiteral("MARTIN"), QStringLiteral("BE") + QChar(0) + QStringLiteral("TA"))});
  r = copier_vers_serveur(env.programme(), false);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("fiche 2"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QStringLiteral("« Société »"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.endsWith(QStringLiteral("retirez-le."))) << r.message.toStdString();
  EXPECT_FALSE(schema_existe(reglage.schema));
  // Corrected, the folder is copied whole into the schema the copy makes.
  ecrire_fiches(chemin_fichier_clients(), {client(QStringLiteral("DUPONT"), QStringLiteral("ACME"))});
  r = copier_vers_serveur(env.programme(), false);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(r.offres, 2);
  EXPECT_EQ(r.clients, 1);
  EXPECT_EQ(lire_compteur_serveur().valeur, 13);
  EXPECT_EQ(lignes_offre_serveur(QStringLiteral("OF13_A"))->size(), 1);
}

// An addition whose folder holds a quotation under a number a quotation of the server holds
// with another letter (OF13_C beside OF13_A): both stay readable, the number is named in the
// summary, and the counter moves past it.
TEST_F(Copie, UnNumeroApporteDeuxFoisEstNommeEtLeCompteurLePasse) {
  ASSERT_TRUE(copier_vers_serveur(env.programme(), false).ok);
  test::ServeurJetable::commun().psql(
      QStringLiteral("UPDATE \"%1\".numoffre SET numero = 5").arg(reglage.schema));
  {
    db::Connexion offres = db::Connexion::ouvrir(test::chemin_offres());
    ASSERT_TRUE(offres.executer(QStringLiteral("DROP TABLE \"OF12_A\"")));
    ASSERT_TRUE(offres.executer(QStringLiteral("ALTER TABLE \"OF13_A\" RENAME TO \"OF13_C\"")));
    ASSERT_TRUE(offres.executer(
        QStringLiteral("UPDATE \"OF13_C\" SET \"Affaire\" = 'AUTRE', \"Numoffre\" = 'OF13_C'")));
    db::Connexion ref = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    ASSERT_TRUE(ref.executer(QStringLiteral("UPDATE numoffre SET numero = 2")));
  }
  db::fermer_connexion_programme();
  const ResultatCopie r = copier_vers_serveur(env.programme(), true);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(r.offres, 1);
  EXPECT_EQ(r.numeros_doubles, QStringList{QStringLiteral("OF13_C (OF13_A)")});
  EXPECT_EQ(r.compteur_porte, 13);
  EXPECT_TRUE(r.resume().contains(QStringLiteral("OF13_C (OF13_A)"))) << r.resume().toStdString();
  EXPECT_TRUE(r.resume().contains(QStringLiteral("compteur porté à 13"))) << r.resume().toStdString();
  EXPECT_EQ(lire_compteur_serveur().valeur, 13);
  EXPECT_EQ(lignes_offre_serveur(QStringLiteral("OF13_A"))->size(), 1);
  EXPECT_EQ(lignes_offre_serveur(QStringLiteral("OF13_C"))->size(), 1);
  // A copy into an empty schema names none: the folder's own pairs are what they were.
  test::ServeurJetable::commun().psql(QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(reglage.schema));
  serveur::fermer();
  const ResultatCopie seule = copier_vers_serveur(env.programme(), false);
  ASSERT_TRUE(seule.ok) << seule.message.toStdString();
  EXPECT_TRUE(seule.numeros_doubles.isEmpty());
  EXPECT_FALSE(seule.resume().contains(QStringLiteral("deux fois")));
}

// Every workstation keeps its letter across the move: one registered on the folder with its
// installation, and one an earlier version registered (no holder, the settings' mark of the
// folder's orifex.mdb) are each accepted at their first start on the server, and another
// workstation is told who holds them; a copied letter nobody can prove is held by nobody, and
// can be freed.
TEST_F(Copie, ChaquePosteGardeSaLettreAuDemenagement) {
  serveur::imposer_reglage(std::nullopt);
  const QString ini_d = env.ini();
  etat_programme.chemin_ini = ini_d;
  ASSERT_TRUE(enregistrer_lettre(QStringLiteral("D")).ok);
  // Another workstation of the office: its own settings file.
  const QString ini_e = env.configuration() + QStringLiteral("/poste_e.ini");
  etat_programme.chemin_ini = ini_e;
  ASSERT_TRUE(enregistrer_lettre(QStringLiteral("E")).ok);
  {
    db::Connexion ref = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    ASSERT_TRUE(ref.executer(QStringLiteral("DELETE FROM initiale_installation WHERE lettre = 'E'")));
  }
  db::fermer_connexion_programme();

  serveur::imposer_reglage(reglage);
  const ResultatCopie r = copier_vers_serveur(env.programme(), false);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(r.lettres, 4);
  EXPECT_EQ(lettres_en_service(), (QStringList{QStringLiteral("A"), QStringLiteral("C"),
                                               QStringLiteral("D"), QStringLiteral("E")}));

  etat_programme.chemin_ini = ini_d;
  ResultatLettreDemarrage d = lettre_au_demarrage(QStringLiteral("D"));
  EXPECT_EQ(d.issue, IssueLettreDemarrage::deja_inscrite) << d.message.toStdString();
  etat_programme.chemin_ini = ini_e;
  d = lettre_au_demarrage(QStringLiteral("E"));
  EXPECT_EQ(d.issue, IssueLettreDemarrage::deja_inscrite) << d.message.toStdString();

  // A third workstation: each letter is another's, and the holder is named.
  etat_programme.chemin_ini = env.configuration() + QStringLiteral("/autre.ini");
  for (const QString& l : {QStringLiteral("D"), QStringLiteral("E")}) {
    d = lettre_au_demarrage(l);
    EXPECT_EQ(d.issue, IssueLettreDemarrage::prise) << l.toStdString();
    EXPECT_TRUE(d.message.contains(QStringLiteral("tenue par"))) << d.message.toStdString();
    const ResultatLettre refus = liberer_lettre(l);
    EXPECT_FALSE(refus.ok);
    EXPECT_TRUE(refus.message.contains(QStringLiteral("tenue par"))) << refus.message.toStdString();
  }
  // A letter an earlier version registered, which no workstation proves: held by nobody, it is
  // asked again at start and freed by whoever frees it.
  EXPECT_EQ(lettre_au_demarrage(QStringLiteral("C")).issue, IssueLettreDemarrage::prise);
  const ResultatLettre c = liberer_lettre(QStringLiteral("C"));
  EXPECT_TRUE(c.ok) << c.message.toStdString();
  EXPECT_EQ(lettres_en_service(), (QStringList{QStringLiteral("A"), QStringLiteral("D"),
                                               QStringLiteral("E")}));
  // Each holder frees its own.
  etat_programme.chemin_ini = ini_e;
  EXPECT_TRUE(liberer_lettre(QStringLiteral("E")).ok);
  etat_programme.chemin_ini = ini_d;
  EXPECT_TRUE(liberer_lettre(QStringLiteral("D")).ok);
  EXPECT_EQ(lettres_en_service(), QStringList{QStringLiteral("A")});
}

// A letter goes over with its holder: before its own workstation has started on the server,
// another one is told who holds it and may not free it; its own then finds it its own.
TEST_F(Copie, UneLettreArriveAvecSonTenant) {
  serveur::imposer_reglage(std::nullopt);
  const QString ini_d = env.ini();
  etat_programme.chemin_ini = ini_d;
  ASSERT_TRUE(enregistrer_lettre(QStringLiteral("D")).ok);
  db::fermer_connexion_programme();
  serveur::imposer_reglage(reglage);
  const ResultatCopie r = copier_vers_serveur(env.programme(), false);
  ASSERT_TRUE(r.ok) << r.message.toStdString();

  etat_programme.chemin_ini = env.configuration() + QStringLiteral("/autre.ini");
  const ResultatLettreDemarrage d = lettre_au_demarrage(QStringLiteral("D"));
  EXPECT_EQ(d.issue, IssueLettreDemarrage::prise);
  EXPECT_TRUE(d.message.contains(QStringLiteral("tenue par"))) << d.message.toStdString();
  const ResultatLettre refus = liberer_lettre(QStringLiteral("D"));
  EXPECT_FALSE(refus.ok);
  EXPECT_TRUE(refus.message.contains(QStringLiteral("tenue par"))) << refus.message.toStdString();

  etat_programme.chemin_ini = ini_d;
  const ResultatLettreDemarrage sienne = lettre_au_demarrage(QStringLiteral("D"));
  EXPECT_EQ(sienne.issue, IssueLettreDemarrage::deja_inscrite) << sienne.message.toStdString();
}

}  // namespace

// On the server road the documents read the company record from the server: the record's
// editor, which keeps it in orifex.mdb, saves it on the server too, so that the company asked
// at the first new quotation is the one printed.
TEST_F(Copie, LaFicheSocieteEnregistreeParSonEditeurVaSurLeServeur) {
  ASSERT_TRUE(copier_vers_serveur(env.programme(), false).ok);
  EditeurTable e(config_personalisation(), RenvoiChemin(QStringLiteral("orifex.mdb")));
  ASSERT_TRUE(e.ouvert()) << e.erreur().toStdString();
  e.modifier(0, 0, QStringLiteral("VANNES ET CIE"));
  const ResultatEditeur r = e.enregistrer(0);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  const auto fiche = fiche_societe_serveur();
  ASSERT_TRUE(fiche.has_value());
  EXPECT_EQ(fiche->first(), QStringLiteral("VANNES ET CIE"));
  EXPECT_EQ(fiche->value(2), QStringLiteral("1 rue"));
}
