// The follower of a wait: installed for a scope, said after a second, given up by its button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <thread>

#include "common/base.h"
#include "common/langue.h"
#include "common/suivi_attente.h"
#include "common/ui/attente_dite.h"
#include "tests/support/attente_test.h"
#include "tests/support/base_tenue.h"

using namespace orifex;

namespace {

QProgressDialog* dialogue_attente() { return test::attente_dite_visible(); }

AvancementAttente a(qint64 ms) {
  AvancementAttente ou;
  ou.objet = QStringLiteral("le fichier client");
  ou.occupant = QStringLiteral("POSTE-B");
  ou.ecoule_ms = ms;
  ou.limite_ms = 30000;
  return ou;
}

}  // namespace

TEST(SuiviAttente, WithoutAFollowerEveryWaitGoesOnAndAScopeRestoresTheOneBefore) {
  EXPECT_FALSE(attente_suivie());
  EXPECT_TRUE(attente_continue(a(50000)));
  {
    SuiviAttenteActif dehors([](const AvancementAttente&) { return false; });
    EXPECT_FALSE(attente_continue(a(0)));
    {
      SuiviAttenteActif dedans([](const AvancementAttente&) { return true; });
      EXPECT_TRUE(attente_continue(a(0)));
    }
    EXPECT_FALSE(attente_continue(a(0)));
  }
  EXPECT_FALSE(attente_suivie());
  EXPECT_TRUE(attente_continue(a(0)));
}

TEST(SuiviAttente, AWaitIsSaidAfterASecondNamingItsHolderAndItsButtonGivesItUp) {
  definir_langue(QStringLiteral("F"));
  QWidget fenetre;
  fenetre.show();
  {
    SuiviAttenteActif suivi(attente_dite(&fenetre));
    EXPECT_TRUE(attente_continue(a(200)));
    EXPECT_EQ(dialogue_attente(), nullptr) << "a short wait goes unsaid";
    EXPECT_TRUE(attente_continue(a(1500)));
    QProgressDialog* d = dialogue_attente();
    ASSERT_NE(d, nullptr);
    const QString texte = d->labelText();
    EXPECT_TRUE(texte.contains(QStringLiteral("En attente du fichier client"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("POSTE-B"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("30 s"))) << texte.toStdString();
    auto* abandonner = d->findChild<QPushButton*>();
    ASSERT_NE(abandonner, nullptr);
    EXPECT_EQ(abandonner->text(), QStringLiteral("Abandonner"));
    abandonner->click();
    EXPECT_FALSE(attente_continue(a(2500)));
    EXPECT_FALSE(attente_continue(a(2600))) << "once given up, the wait stays given up";
  }
  EXPECT_EQ(dialogue_attente(), nullptr) << "the dialog goes with its scope";
}

TEST(SuiviAttente, TheSentenceFollowsTheInterfaceLanguage) {
  definir_langue(QStringLiteral("A"));
  AvancementAttente ou = a(12400);
  ou.objet = QStringLiteral("the customer file");
  EXPECT_EQ(texte_attente(ou),
            QStringLiteral("Waiting for the customer file, held by computer \u201cPOSTE-B\u201d: "
                           "12 s of 30 s at most."));
  ou.occupant.clear();
  ou.limite_ms = 0;
  EXPECT_EQ(texte_attente(ou), QStringLiteral("Waiting for the customer file: 12 s."));
  definir_langue(QStringLiteral("F"));
  // "de" contracts before "le" and "les", not before "la".
  const struct {
    const char* objet;
    const char* attendu;
  } cas[] = {{"le fichier client", "En attente du fichier client : 12 s."},
             {"les fichiers", "En attente des fichiers : 12 s."},
             {"la base orifex_offre.mdb", "En attente de la base orifex_offre.mdb : 12 s."}};
  for (const auto& c : cas) {
    ou.objet = QString::fromUtf8(c.objet);
    EXPECT_EQ(texte_attente(ou), QString::fromUtf8(c.attendu));
  }
}

// The database's wait for a lock held by another program asks the follower at each try, with
// the file it waits for and the longest wait, and gives up when the follower says so.
TEST(SuiviAttente, TheWaitForALockedDatabaseAsksTheFollowerAndEndsWhenItSaysSo) {
  definir_langue(QStringLiteral("F"));
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString chemin = dossier.filePath(QStringLiteral("orifex_offre.mdb"));
  {
    db::Connexion c = db::Connexion::ouvrir_ou_creer(chemin);
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE t (x)")));
  }
  db::Connexion base = db::Connexion::ouvrir(chemin);
  ASSERT_TRUE(base.ok());

  // Given up at its first try: the change fails as locked, and writes nothing.
  {
    test::BaseTenue autre(chemin);
    ASSERT_TRUE(autre.tenue());
    QList<AvancementAttente> vus;
    {
      SuiviAttenteActif suivi([&](const AvancementAttente& ou) {
        vus << ou;
        return false;
      });
      EXPECT_FALSE(base.transaction(
          [&] { return base.executer(QStringLiteral("INSERT INTO t VALUES (1)")); }));
    }
    EXPECT_EQ(base.panne(), db::Panne::Verrouillee);
    ASSERT_EQ(vus.size(), 1) << "asked once, then given up";
    EXPECT_EQ(vus[0].objet, QStringLiteral("la base orifex_offre.mdb"));
    EXPECT_EQ(vus[0].limite_ms, db::ATTENTE_VERROU_MAXIMALE_MS);
  }
  QSqlQuery q;
  ASSERT_TRUE(base.executer(QStringLiteral("SELECT count(*) FROM t"), {}, &q) && q.next());
  EXPECT_EQ(q.value(0).toInt(), 0);
  q = QSqlQuery();

  // Followed on: the wait goes on while the other program saves, and the change goes through
  // once it is done.
  {
    test::BaseTenue autre(chemin);
    ASSERT_TRUE(autre.tenue());
    qint64 dernier = -1;
    int essais = 0;
    bool croissant = true;
    {
      SuiviAttenteActif suivi([&](const AvancementAttente& ou) {
        croissant = croissant && ou.ecoule_ms >= dernier;
        dernier = ou.ecoule_ms;
        if (++essais == 20) autre.liberer();
        return true;
      });
      EXPECT_TRUE(base.transaction(
          [&] { return base.executer(QStringLiteral("INSERT INTO t VALUES (2)")); }))
          << base.erreur().toStdString();
    }
    EXPECT_GE(essais, 20);
    EXPECT_TRUE(croissant);
  }
  ASSERT_TRUE(base.executer(QStringLiteral("SELECT count(*) FROM t"), {}, &q) && q.next());
  EXPECT_EQ(q.value(0).toInt(), 1);
}

// A save behind another program that keeps writing waits past the two seconds given to a
// holder that writes nothing, and goes through once that program is done; behind a holder that
// writes nothing it is refused as locked after those two seconds, changing nothing.
TEST(SuiviAttente, TheWaitForADatabaseGoesOnWhileItsHolderKeepsWriting) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString chemin = dossier.filePath(QStringLiteral("orifex_offre.mdb"));
  {
    db::Connexion c = db::Connexion::ouvrir_ou_creer(chemin);
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE t (x)")));
  }
  db::Connexion base = db::Connexion::ouvrir(chemin);
  ASSERT_TRUE(base.ok());
  const qint64 tenue_ms = db::ATTENTE_VERROU_SANS_CHANGEMENT_MS * 3 / 2;
  {
    // The other program, on a thread of its own (a connection serves the thread that made it).
    std::atomic<int> tenue = 0;
    std::thread fin([&] {
      test::BaseTenue autre(chemin);
      tenue = autre.tenue() ? 1 : -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(tenue_ms));
      autre.liberer();
    });
    while (tenue == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(tenue, 1);
    QElapsedTimer t;
    t.start();
    const bool fait = base.transaction([&] { return base.executer(QStringLiteral("INSERT INTO t VALUES (1)")); });
    const qint64 duree = t.elapsed();
    fin.join();
    EXPECT_TRUE(fait) << "refused after " << duree << " ms: " << base.erreur().toStdString();
    EXPECT_GE(duree, tenue_ms - 100);
  }
  {
    db::Connexion immobile = db::Connexion::ouvrir(chemin);
    ASSERT_TRUE(immobile.executer(QStringLiteral("BEGIN IMMEDIATE")));
    EXPECT_FALSE(base.transaction([&] { return base.executer(QStringLiteral("INSERT INTO t VALUES (2)")); }));
    EXPECT_EQ(base.panne(), db::Panne::Verrouillee);
    ASSERT_TRUE(immobile.executer(QStringLiteral("ROLLBACK")));
  }
  QSqlQuery q;
  ASSERT_TRUE(base.executer(QStringLiteral("SELECT count(*) FROM t"), {}, &q) && q.next());
  EXPECT_EQ(q.value(0).toInt(), 1);
}

// What the events handled by a follower start on the connection that waits is refused, never
// run inside SQLite's busy handler; the wait itself goes on and its change goes through.
TEST(SuiviAttente, TheWaitingConnectionRefusesStatementsFromItsOwnFollower) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString chemin = dossier.filePath(QStringLiteral("orifex_offre.mdb"));
  {
    db::Connexion c = db::Connexion::ouvrir_ou_creer(chemin);
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE t (x)")));
  }
  db::Connexion base = db::Connexion::ouvrir(chemin);
  ASSERT_TRUE(base.ok());
  test::BaseTenue autre(chemin);
  ASSERT_TRUE(autre.tenue());
  int essais = 0;
  int acceptees = 0;
  {
    SuiviAttenteActif suivi([&](const AvancementAttente&) {
      if (base.executer(QStringLiteral("SELECT count(*) FROM t"))) ++acceptees;
      if (++essais == 10) autre.liberer();
      return true;
    });
    EXPECT_TRUE(base.transaction([&] { return base.executer(QStringLiteral("INSERT INTO t VALUES (1)")); }))
        << base.erreur().toStdString();
  }
  EXPECT_GE(essais, 10);
  EXPECT_EQ(acceptees, 0);
  QSqlQuery q;
  ASSERT_TRUE(base.executer(QStringLiteral("SELECT count(*) FROM t"), {}, &q) && q.next());
  EXPECT_EQ(q.value(0).toInt(), 1);
}
