// The server's change mark and the list kept under it: an unchanged office is listed again from
// the program's memory, and every write to the quotations, by this program, another
// workstation or another tool, moves the mark so that the next list reads again the quotations
// it wrote. A write no row trigger sees (the triggers disabled, a replication role, a rewrite, a
// table that inherits, a trigger dropped and made again) drops the list kept. A schema made
// before the mark gets it; one whose mark cannot be trusted or made is read whole at every list.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <functional>
#include <thread>

#include "affaire/article.h"
#include "affaire/etat.h"
#include "common/serveur.h"
#include "quotation/ligne_offre.h"
#include "quotation/offres.h"
#include "quotation/offres_serveur.h"
#include "tests/quotation_exemple.h"
#include "tests/support/outils_test.h"
#include "tests/support/serveur_jetable.h"

using namespace orifex;

namespace {

const QDate kJour(2024, 5, 17);

QString schema_du_test() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  QString n = QString::fromLatin1(info->name()).toLower();
  n.replace(QLatin1Char('/'), QLatin1Char('_'));
  return QStringLiteral("m_") + n.left(50);
}

ResultatEnregistrement sauver() {
  creatable(article_courant, etat_programme, kJour);
  return enregtable(article_courant, etat_programme, kJour);
}

// What a list shows: each quotation with its client and its items.
QStringList vue(const ListeOffres& l) {
  QStringList v;
  if (!l.lisible) v << QStringLiteral("illisible: ") + l.erreur;
  for (const OffreListee& o : l.offres)
    v << o.table + QLatin1Char(' ') + o.client + QLatin1Char(' ') + o.items.lignes.join(QLatin1Char('|'));
  v << l.refusees;
  return v;
}

// The list as the server holds it now: read by a new connection, which keeps nothing yet.
QStringList vue_du_serveur() {
  serveur::fermer();
  return vue(liste_offres());
}

// A list, and the rows of quotations it read from the server.
QStringList vue_lue(std::int64_t* lues) {
  const std::int64_t avant = lignes_liste_lues_serveur();
  const QStringList v = vue(liste_offres());
  *lues = lignes_liste_lues_serveur() - avant;
  return v;
}

class Marque : public ::testing::Test {
 protected:
  void SetUp() override {
    ORIFEX_EXIGE_SERVEUR();
    test::article_air();
    test::creer_base_offres();
    reglage_ = test::ServeurJetable::commun().reglage(schema_du_test());
    serveur::imposer_reglage(reglage_);
    // Two quotations of two items.
    ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);  // OF12_A
    etat_programme.ajout_item = 1;
    article_courant.item = QStringLiteral("2");
    article_courant.repere = QStringLiteral("PSV 102");
    ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
    etat_programme.ajout_item = 0;
    etat_programme.numero = 7;
    article_courant.item = QStringLiteral("1");
    article_courant.nom_du_client = QStringLiteral("USINE B");
    ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);  // OF7_A
  }
  void TearDown() override {
    serveur::imposer_reglage(std::nullopt);
    serveur::fermer();
  }
  QString psql(const QString& sql) {
    bool ok = false;
    const QString r = test::ServeurJetable::commun().psql(
        sql.contains(QStringLiteral("%1")) ? sql.arg(schema()) : sql, QStringLiteral("orifex"), &ok);
    EXPECT_TRUE(ok) << sql.toStdString() << ": " << r.toStdString();
    return r;
  }
  QString schema() const { return QLatin1Char('"') + reglage_.schema + QLatin1Char('"'); }
  qlonglong marque() { return psql(QStringLiteral("SELECT generation FROM %1.marque_offres")).toLongLong(); }
  // The schema as an earlier copy of the program made it: the quotation tables, no mark.
  void sans_marque() {
    psql(QStringLiteral("DROP TRIGGER orifex_marque ON %1.offre; "
                        "DROP TRIGGER orifex_marque_vidage ON %1.offre; "
                        "DROP TRIGGER orifex_marque ON %1.offre_item; "
                        "DROP TRIGGER orifex_marque_vidage ON %1.offre_item; "
                        "DROP FUNCTION %1.orifex_marquer_offres(); DROP TABLE %1.marque_offres"));
  }
  serveur::Reglage reglage_;
  test::Environnement env;
};

// An unchanged office is listed from memory: no row is read again, which is what proves the list
// kept. Every write is seen at the next list, which reads again the quotations it wrote, and
// only they (a table emptied: every quotation).
TEST_F(Marque, UneListeInchangeeVientDeLaMemoireEtChaqueEcritureLaRenouvelle) {
  const QStringList avant = vue(liste_offres());
  ASSERT_EQ(avant.size(), 2);
  std::int64_t lues = -1;
  EXPECT_EQ(vue_lue(&lues), avant);
  EXPECT_EQ(lues, 0);

  const struct {
    const char* quoi;
    const char* sql;
    const char* ecrites;  // the quotations the write changed
  } cas[] = {
      {"another workstation's item",
       "CREATE TEMP TABLE x AS SELECT * FROM %1.offre_item WHERE offre = 'OF12_A' AND \"Item\" = "
       "'1'; UPDATE x SET rang = nextval(pg_get_serial_sequence('%1.offre_item', 'rang')), "
       "\"Item\" = '3', \"Repère\" = 'PSV 103'; INSERT INTO %1.offre_item SELECT * FROM x",
       "'OF12_A'"},
      {"a tag changed", "UPDATE %1.offre_item SET \"Repère\" = 'PSV 999' WHERE \"Item\" = '2'",
       "'OF12_A'"},
      {"a client changed", "UPDATE %1.offre_item SET \"Nom du client\" = 'USINE C' WHERE offre = "
                           "'OF7_A'", "'OF7_A'"},
      {"an item deleted", "DELETE FROM %1.offre_item WHERE \"Item\" = '3'", "'OF12_A'"},
      {"a quotation made", "INSERT INTO %1.offre (nom, numero, lettre) VALUES ('OF40_B', 40, 'B')",
       "'OF40_B'"},
      {"a quotation deleted", "DELETE FROM %1.offre WHERE nom = 'OF7_A'", "'OF7_A'"},
      {"every item emptied", "TRUNCATE %1.offre_item", "'OF12_A', 'OF40_B'"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    const QStringList vu = vue(liste_offres());
    psql(QString::fromUtf8(c.sql));
    const QString attendues = psql(QStringLiteral("SELECT count(*) FROM %1.offre o LEFT JOIN "
                                                  "%1.offre_item i ON i.offre = o.nom WHERE o.nom "
                                                  "IN (%2)")
                                       .arg(schema(), QString::fromUtf8(c.ecrites)));
    const QStringList apres = vue_lue(&lues);
    EXPECT_NE(apres, vu);
    EXPECT_EQ(lues, attendues.toLongLong());
    EXPECT_EQ(apres, vue_du_serveur());
  }
}

// The writes that fire no row trigger, each made after a list was kept and seen by the next
// one: the triggers disabled and enabled again around a change in one transaction (what a data
// restore from a dump does, the dump's own restore among them), a session in the replication
// role, a table rewritten, a row of a table that inherits the items' table, and a trigger
// dropped before a change and made again by another workstation (which moves the mark).
TEST_F(Marque, UneEcritureQueNulDeclencheurNeVoitEstVue) {
  const QString sauvegarde = QDir(env.configuration()).filePath(QStringLiteral("donnees.sql"));
  const auto jetable = [] { return &test::ServeurJetable::commun(); };
  const struct {
    const char* quoi;
    std::function<void()> avant;  // before the list is kept
    std::function<void()> ecrire;
  } cas[] = {
      {"the triggers disabled around the change", [] {},
       [&] {
         psql(QStringLiteral("ALTER TABLE %1.offre_item DISABLE TRIGGER ALL; UPDATE %1.offre_item "
                             "SET \"Repère\" = 'PSV 501' WHERE \"Item\" = '2'; ALTER TABLE "
                             "%1.offre_item ENABLE TRIGGER ALL"));
       }},
      {"a trigger disabled around the change, then firing always again as before", [] {},
       [&] {
         psql(QStringLiteral("ALTER TABLE %1.offre_item DISABLE TRIGGER orifex_marque; UPDATE "
                             "%1.offre_item SET \"Repère\" = 'PSV 503' WHERE \"Item\" = '2'; ALTER "
                             "TABLE %1.offre_item ENABLE ALWAYS TRIGGER orifex_marque"));
       }},
      {"a data restore from a dump",
       [&] {
         // The dump holds a third item of OF12_A, deleted since; its restore writes it again
         // with the triggers disabled, the rows still there left as they are.
         psql(QStringLiteral(
             "CREATE TEMP TABLE x AS SELECT * FROM %1.offre_item WHERE offre = 'OF12_A' AND "
             "\"Item\" = '1'; UPDATE x SET rang = nextval(pg_get_serial_sequence('%1.offre_item', "
             "'rang')), \"Item\" = '3', \"Repère\" = 'PSV 103'; INSERT INTO %1.offre_item SELECT * "
             "FROM x"));
         bool ok = false;
         const QString sortie = jetable()->client(
             {QStringLiteral("pg_dump"), QStringLiteral("-a"), QStringLiteral("--disable-triggers"),
              QStringLiteral("--inserts"), QStringLiteral("--on-conflict-do-nothing"),
              QStringLiteral("-t"), reglage_.schema + QStringLiteral(".offre_item"),
              QStringLiteral("-f"), sauvegarde},
             QStringLiteral("orifex"), &ok);
         ASSERT_TRUE(ok) << sortie.toStdString();
         psql(QStringLiteral("DELETE FROM %1.offre_item WHERE \"Item\" = '3'"));
       },
       [&] {
         bool ok = false;
         const QString sortie = jetable()->client(
             {QStringLiteral("psql"), QStringLiteral("-X"), QStringLiteral("-q"),
              QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-1"),
              QStringLiteral("-f"), sauvegarde},
             QStringLiteral("orifex"), &ok);
         ASSERT_TRUE(ok) << sortie.toStdString();
       }},
      {"a session in the replication role", [] {},
       [&] {
         psql(QStringLiteral("SET session_replication_role = replica; UPDATE %1.offre_item SET "
                             "\"Nom du client\" = 'CACHE' WHERE offre = 'OF7_A'"));
       }},
      {"a column's type changed through a rewrite", [] {},
       [&] {
         psql(QStringLiteral("ALTER TABLE %1.offre_item ALTER COLUMN \"Repère\" TYPE text USING "
                             "\"Repère\" || ' R'"));
       }},
      {"a trigger dropped, then made again by another workstation", [] {},
       [&] {
         psql(QStringLiteral("DROP TRIGGER orifex_marque ON %1.offre_item; UPDATE %1.offre_item "
                             "SET \"Repère\" = 'PSV 502' WHERE \"Item\" = '2'"));
         const qlonglong m = marque();
         std::thread autre([] {
           liste_offres();
           serveur::fermer();
         });
         autre.join();
         EXPECT_EQ(psql(QStringLiteral("SELECT count(*) FROM pg_trigger WHERE tgname = "
                                       "'orifex_marque' AND tgrelid = '%1.offre_item'::regclass")),
                   QStringLiteral("1"));
         EXPECT_GT(marque(), m);
       }},
      {"a row of a table that inherits the items' table", [] {},
       [&] {
         psql(QStringLiteral(
             "CREATE TABLE %1.offre_item_suite () INHERITS (%1.offre_item); CREATE TEMP TABLE x "
             "AS SELECT * FROM %1.offre_item WHERE offre = 'OF7_A'; UPDATE x SET rang = "
             "nextval(pg_get_serial_sequence('%1.offre_item', 'rang')), \"Item\" = '4', "
             "\"Repère\" = 'PSV 704'; INSERT INTO %1.offre_item_suite SELECT * FROM x"));
       }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    c.avant();
    const QStringList vu = vue(liste_offres());
    std::int64_t lues = -1;
    ASSERT_EQ(vue_lue(&lues), vu);
    ASSERT_EQ(lues, 0);
    c.ecrire();
    const QStringList apres = vue(liste_offres());
    EXPECT_NE(apres, vu);
    EXPECT_EQ(apres, vue_du_serveur());
  }
  // While a table inherits the items' table, no list is kept: each reads the office, and a row
  // of the heir is seen at once.
  const QStringList vu = vue(liste_offres());
  std::int64_t lues = 0;
  EXPECT_EQ(vue_lue(&lues), vu);
  EXPECT_GT(lues, 0);
  psql(QStringLiteral("UPDATE %1.offre_item_suite SET \"Repère\" = 'PSV 705'"));
  EXPECT_TRUE(vue(liste_offres()).join(QLatin1Char(' ')).contains(QStringLiteral("PSV 705")));
}

// Each of the program's own writes moves the mark once, and another workstation's save (its own
// connection) is seen by the list this one kept.
TEST_F(Marque, ChaqueEcritureDuProgrammeBougeLaMarque) {
  const QString t = QStringLiteral("OF12_A");
  QVariantList ligne;
  for (int i = 0; i < NOMBRE_CHAMPS_OFFRE; ++i) ligne << QVariant();
  const auto rangee = lignes_offre_serveur(t);
  ASSERT_TRUE(rangee && !rangee->isEmpty());
  for (int i = 0; i < NOMBRE_CHAMPS_OFFRE; ++i) ligne[i] = rangee->first().value(i);
  QString erreur;
  const struct {
    const char* quoi;
    std::function<bool()> ecrire;
  } cas[] = {
      {"an item added", [&] {
         QVariantList v = ligne;
         v[champ::item] = QStringLiteral("5");
         return ecrire_item_serveur(t, v, false, 12).ok;
       }},
      {"a new quotation", [&] {
         QVariantList v = ligne;
         v[champ::numoffre] = QStringLiteral("OF20_A");
         return ecrire_item_serveur(QStringLiteral("OF20_A"), v, true, 20).ok;
       }},
      {"a price", [&] {
         return ecrire_prix_serveur(t, QStringLiteral("5"), QStringLiteral("PSV 5"), 1,
                                    QStringLiteral("1250"), &erreur) == 1;
       }},
      {"an item deleted", [&] { return supprimer_item_serveur(t, QStringLiteral("5"), &erreur) == 1; }},
      {"a quotation deleted", [&] { return supprimer_offre_serveur(QStringLiteral("OF20_A"), &erreur) == 1; }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    const qlonglong avant = marque();
    ASSERT_TRUE(c.ecrire()) << erreur.toStdString();
    EXPECT_EQ(marque(), avant + 1);
  }

  // Another workstation: a thread has its own connection, as another program would.
  const QStringList vu = vue(liste_offres());
  std::thread autre([&] {
    QVariantList v = ligne;
    v[champ::item] = QStringLiteral("6");
    EXPECT_TRUE(ecrire_item_serveur(t, v, false, 12).ok);
    serveur::fermer();
  });
  autre.join();
  const QStringList apres = vue(liste_offres());
  EXPECT_NE(apres, vu);
  EXPECT_EQ(apres, vue_du_serveur());
}

// After another workstation's write, a quotation whose cells the list read are the same as
// when it was accepted is accepted again without its rows being checked; one whose cells moved
// is checked again, whether the change refuses it or makes it acceptable again.
TEST_F(Marque, SeuleLOffreDontLesCellulesOntBougeEstVerifieeDeNouveau) {
  ASSERT_EQ(vue(liste_offres()).size(), 2);
  const auto changer = [&](const char* valeur) {
    psql(QStringLiteral("UPDATE %1.offre_item SET \"Date de demande\" = %2 WHERE offre = 'OF7_A'")
             .arg(schema(), QString::fromLatin1(valeur)));
  };
  const auto refus = [](const ListeOffres& l) { return l.refusees.join(QLatin1Char('\n')); };
  changer("'41/13/2026'");
  ListeOffres l = liste_offres();
  EXPECT_EQ(vue(l), vue_du_serveur());
  ASSERT_EQ(l.offres.size(), 1);
  EXPECT_EQ(l.offres[0].table, QStringLiteral("OF12_A"));
  EXPECT_TRUE(refus(l).contains(QStringLiteral("OF7_A"))) << refus(l).toStdString();

  changer("'17/05/2024'");
  l = liste_offres();
  EXPECT_EQ(vue(l), vue_du_serveur());
  EXPECT_EQ(l.offres.size(), 2);
  EXPECT_TRUE(l.refusees.isEmpty()) << refus(l).toStdString();

  // Every cell of OF7_A read by the list, in turn, made what the declaration refuses, by
  // another workstation while OF12_A is unchanged: each is seen at the next list.
  const struct {
    const char* colonne;
    const char* refusee;
  } cellules[] = {{"Item", "'abc'"},           {"Repère", "repeat('x', 200)"},
                  {"Nom du client", "repeat('x', 200)"}, {"N° demande", "repeat('x', 200)"},
                  {"Affaire", "repeat('x', 200)"},        {"Date de demande", "'2024-05-17'"}};
  for (const auto& c : cellules) {
    SCOPED_TRACE(c.colonne);
    const QString avant =
        psql(QStringLiteral("SELECT \"%2\" FROM %1.offre_item WHERE offre = 'OF7_A'")
                 .arg(schema(), QString::fromUtf8(c.colonne)));
    psql(QStringLiteral("UPDATE %1.offre_item SET \"%2\" = %3 WHERE offre = 'OF7_A'")
             .arg(schema(), QString::fromUtf8(c.colonne), QString::fromLatin1(c.refusee)));
    l = liste_offres();
    EXPECT_EQ(vue(l), vue_du_serveur());
    EXPECT_EQ(l.offres.size(), 1);
    psql(QStringLiteral("UPDATE %1.offre_item SET \"%2\" = '%3' WHERE offre = 'OF7_A'")
             .arg(schema(), QString::fromUtf8(c.colonne), avant));
    EXPECT_EQ(liste_offres().offres.size(), 2);
  }
}

// A schema made before the mark: given it by the first connection that may, and kept under it
// from then on.
TEST_F(Marque, UnSchemaSansMarqueLaRecoit) {
  sans_marque();
  serveur::fermer();
  const QStringList avant = vue(liste_offres());
  ASSERT_EQ(avant.size(), 2);
  EXPECT_EQ(psql(QStringLiteral("SELECT count(*) FROM pg_trigger WHERE tgrelid IN "
                                "('%1.offre'::regclass, '%1.offre_item'::regclass) AND tgname "
                                "LIKE 'orifex_marque%'")),
            QStringLiteral("4"));
  const qlonglong m = marque();
  psql(QStringLiteral("UPDATE %1.offre_item SET \"Repère\" = 'PSV 777' WHERE \"Item\" = '2'"));
  EXPECT_GT(marque(), m);
  const QStringList apres = vue(liste_offres());
  EXPECT_NE(apres, avant);
  EXPECT_EQ(apres, vue_du_serveur());
}

// No mark to trust: a role that may not make it on a schema without it, or a trigger disabled.
// The list is then read whole every time: a write that moves nothing is still seen.
TEST_F(Marque, SansMarqueDeConfianceChaqueListeLitLeServeur) {
  const struct {
    const char* quoi;
    bool sans_droit;
  } cas[] = {{"a role without the right to make it", true}, {"a trigger disabled", false}};
  psql(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = "
                      "'poste_simple') THEN CREATE ROLE poste_simple LOGIN; END IF; END $$"));
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    if (c.sans_droit) {
      sans_marque();
      psql(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO poste_simple; "
                          "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO "
                          "poste_simple; GRANT USAGE ON ALL SEQUENCES IN SCHEMA %1 TO poste_simple"));
      serveur::Reglage r = reglage_;
      r.utilisateur = QStringLiteral("poste_simple");
      serveur::imposer_reglage(r);
    } else {
      serveur::imposer_reglage(reglage_);
      serveur::fermer();
      liste_offres();  // the mark made again
      psql(QStringLiteral("ALTER TABLE %1.offre_item DISABLE TRIGGER orifex_marque"));
    }
    const ListeOffres premiere = liste_offres();
    ASSERT_TRUE(premiere.lisible) << premiere.erreur.toStdString();
    const QStringList avant = vue(premiere);
    psql(QStringLiteral("SET session_replication_role = replica; UPDATE %1.offre_item SET "
                        "\"Repère\" = '%2' WHERE \"Item\" = '2'")
             .arg(QStringLiteral("%1"), QString::fromUtf8(c.quoi).left(20)));
    const QStringList apres = vue(liste_offres());
    EXPECT_NE(apres, avant);
    if (c.sans_droit) {
      EXPECT_EQ(psql(QStringLiteral("SELECT to_regclass('%1.marque_offres') IS NULL")),
                QStringLiteral("t"));
    }
  }
}

// A role that may write the quotations and has no right on the mark saves all the same (the
// triggers move the mark with their owner's rights), its save moves the mark, and it keeps its
// lists under the mark as every workstation does.
TEST_F(Marque, UnRoleSansDroitSurLaMarqueEnregistreEtLaBouge) {
  psql(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = "
                      "'poste_items') THEN CREATE ROLE poste_items LOGIN; END IF; END $$"));
  psql(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO poste_items; GRANT SELECT, INSERT, UPDATE, "
                      "DELETE ON %1.offre, %1.offre_item, %1.numoffre TO poste_items; GRANT USAGE "
                      "ON ALL SEQUENCES IN SCHEMA %1 TO poste_items; REVOKE ALL ON %1.marque_offres "
                      "FROM poste_items"));
  const auto rangee = lignes_offre_serveur(QStringLiteral("OF7_A"));
  ASSERT_TRUE(rangee && !rangee->isEmpty());
  QVariantList ligne;
  for (int i = 0; i < NOMBRE_CHAMPS_OFFRE; ++i) ligne << rangee->first().value(i);
  ligne[champ::item] = QStringLiteral("2");

  serveur::Reglage r = reglage_;
  r.utilisateur = QStringLiteral("poste_items");
  serveur::imposer_reglage(r);
  const QStringList avant = vue(liste_offres());
  std::int64_t lues = -1;
  EXPECT_EQ(vue_lue(&lues), avant);
  EXPECT_EQ(lues, 0);
  const qlonglong m = marque();
  const EcritureServeur e = ecrire_item_serveur(QStringLiteral("OF7_A"), ligne, false, 7);
  EXPECT_TRUE(e.ok) << e.faute.toStdString();
  EXPECT_EQ(marque(), m + 1);
  const QStringList apres = vue_lue(&lues);
  EXPECT_NE(apres, avant);
  EXPECT_EQ(lues, 2);  // OF7_A's two items
  serveur::imposer_reglage(reglage_);
  EXPECT_EQ(apres, vue_du_serveur());
}

// What no mark sees (a change made beneath the server's statements) is mended by the
// administrator's remedy: every workstation's next list reads the office whole.
TEST_F(Marque, LeRemedeFaitToutRelire) {
  const QStringList avant = vue(liste_offres());
  std::int64_t lues = -1;
  EXPECT_EQ(vue_lue(&lues), avant);
  EXPECT_EQ(lues, 0);
  QString erreur;
  std::thread administrateur([&] {
    EXPECT_TRUE(relire_offres_serveur(&erreur)) << erreur.toStdString();
    serveur::fermer();
  });
  administrateur.join();
  EXPECT_EQ(vue_lue(&lues), avant);
  EXPECT_EQ(lues, 3);  // every row of the office
  EXPECT_EQ(vue_lue(&lues), avant);
  EXPECT_EQ(lues, 0);
}

// The journal is trimmed to its last moves: a list kept before them reads the office whole,
// since the quotations written before the trim are no longer named.
TEST_F(Marque, UnJournalRaccourciFaitToutRelire) {
  const QStringList avant = vue(liste_offres());
  psql(QStringLiteral("UPDATE %1.offre_item SET \"Nom du client\" = 'USINE D' WHERE offre = 'OF7_A'"));
  // Many writes later (the mark set by hand just before a trim), another one is saved.
  psql(QStringLiteral("UPDATE %1.marque_offres SET generation = (generation / 1000 + 20) * 1000 - 1"));
  psql(QStringLiteral("UPDATE %1.offre_item SET \"Repère\" = 'PSV 902' WHERE \"Item\" = '2'"));
  EXPECT_EQ(psql(QStringLiteral("SELECT count(*) FROM %1.marque_offres_journal")), QStringLiteral("1"));
  std::int64_t lues = 0;
  const QStringList apres = vue_lue(&lues);
  EXPECT_EQ(lues, 3);  // every row of the office
  EXPECT_NE(apres, avant);
  EXPECT_TRUE(apres.join(QLatin1Char(' ')).contains(QStringLiteral("USINE D")));
  EXPECT_EQ(apres, vue_du_serveur());
}

// A read of one quotation is its own: it never answers from the whole list kept, nor becomes
// it, whether the mark moved in between or not.
TEST_F(Marque, UneOffreLueSeuleNeDevientPasLaListe) {
  const ListeOffres premiere = liste_offres();
  const QStringList entiere = vue(premiere);
  ASSERT_EQ(entiere.size(), 2);
  ASSERT_EQ(premiere.offres[0].table, QStringLiteral("OF7_A"));
  for (const bool ecrite : {false, true}) {
    SCOPED_TRACE(ecrite ? "the mark moved" : "the mark unchanged");
    if (ecrite) {
      psql(QStringLiteral("UPDATE %1.offre_item SET \"Repère\" = 'PSV 901' WHERE offre = 'OF7_A'"));
    }
    const ListeItems items = liste_item(QStringLiteral("OF7_A"));
    ASSERT_TRUE(items.lisible) << items.refus.toStdString();
    EXPECT_EQ(items.nombre_items, 1);
    EXPECT_EQ(items.lignes, ecrite ? QStringList{QStringLiteral("1--PSV 901")} : premiere.offres[0].items.lignes);
    const QStringList apres = vue(liste_offres());
    EXPECT_EQ(apres.size(), 2);
    EXPECT_EQ(apres, vue_du_serveur());
  }
}

// A null cell is not the cell it is taken for in Qt (an empty text, the number 0): a quotation
// accepted with the one is judged again with the other. And an item row whose Item is null is a
// row all the same, refused as the folder refuses it, not a quotation without items.
TEST_F(Marque, UneCelluleNulleNEstPasCelleQuElleSemble) {
  // Another tool made the tag a number: 0 is a tag, null is none.
  psql(QStringLiteral("ALTER TABLE %1.offre_item ALTER COLUMN \"Repère\" TYPE integer USING 0"));
  ASSERT_EQ(liste_offres().offres.size(), 2);
  psql(QStringLiteral("UPDATE %1.offre_item SET \"Repère\" = NULL WHERE offre = 'OF7_A'"));
  ListeOffres l = liste_offres();
  EXPECT_EQ(vue(l), vue_du_serveur());
  ASSERT_EQ(l.offres.size(), 1);
  EXPECT_TRUE(l.refusees.join(QLatin1Char('\n')).contains(QStringLiteral("OF7_A")));
  psql(QStringLiteral("UPDATE %1.offre_item SET \"Repère\" = 0 WHERE offre = 'OF7_A'"));
  ASSERT_EQ(liste_offres().offres.size(), 2);

  psql(QStringLiteral("UPDATE %1.offre_item SET \"Item\" = NULL WHERE offre = 'OF7_A'"));
  for (const bool neuve : {false, true}) {
    SCOPED_TRACE(neuve ? "a new connection" : "the list kept");
    if (neuve) serveur::fermer();
    l = liste_offres();
    ASSERT_EQ(l.offres.size(), 1);
    EXPECT_EQ(l.offres[0].table, QStringLiteral("OF12_A"));
    EXPECT_TRUE(l.refusees.join(QLatin1Char('\n')).contains(QStringLiteral("OF7_A")));
  }
}

}  // namespace
