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

// A read's followers nest: the one installed last runs first, then the one it replaced, at
// every step; each scope gives back the follower it found.
TEST(SuiviAttente, AReadsFollowersNestAndEachScopeGivesBackTheOneBefore) {
  QStringList vus;
  lecture_avance();  // none: nothing happens
  {
    SuiviLectureActif dehors([&] { vus << QStringLiteral("dehors"); });
    lecture_avance();
    EXPECT_EQ(vus, QStringList{QStringLiteral("dehors")});
    vus.clear();
    {
      SuiviLectureActif dedans([&] { vus << QStringLiteral("dedans"); });
      lecture_avance();
      lecture_avance();
      EXPECT_EQ(vus, (QStringList{QStringLiteral("dedans"), QStringLiteral("dehors"),
                                  QStringLiteral("dedans"), QStringLiteral("dehors")}));
      vus.clear();
      {
        SuiviLectureActif vide({});
        lecture_avance();
        EXPECT_EQ(vus, (QStringList{QStringLiteral("dedans"), QStringLiteral("dehors")}))
            << "an empty follower passes the step on";
        vus.clear();
      }
    }
    lecture_avance();
    EXPECT_EQ(vus, QStringList{QStringLiteral("dehors")});
    vus.clear();
  }
  lecture_avance();
  EXPECT_TRUE(vus.isEmpty());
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

// A save behind another program waits for as long as that program keeps the file, whether it
// writes or stops for seconds inside its save (here three, past the two after which an earlier
// wait gave up on a holder that wrote nothing): with a window following the wait, and without.
// Only the longest wait ends it otherwise, as locked, changing nothing.
TEST(SuiviAttente, TheWaitForADatabaseLastsAsLongAsItsHolderKeepsIt) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString chemin = dossier.filePath(QStringLiteral("orifex_offre.mdb"));
  {
    db::Connexion c = db::Connexion::ouvrir_ou_creer(chemin);
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE t (x)")));
  }
  db::Connexion base = db::Connexion::ouvrir(chemin);
  ASSERT_TRUE(base.ok());
  constexpr qint64 kArretMs = 3000;
  // Followed: the holder, which writes nothing, lets go once the wait has lasted three seconds.
  {
    db::Connexion immobile = db::Connexion::ouvrir(chemin);
    ASSERT_TRUE(immobile.executer(QStringLiteral("BEGIN IMMEDIATE")));
    bool libere = false;
    qint64 dernier = 0;
    SuiviAttenteActif suivi([&](const AvancementAttente& ou) {
      dernier = ou.ecoule_ms;
      if (!libere && ou.ecoule_ms >= kArretMs) {
        libere = true;
        // From within the wait, on another connection: this one is not the one that waits.
        EXPECT_TRUE(immobile.executer(QStringLiteral("ROLLBACK")));
      }
      return true;
    });
    EXPECT_TRUE(base.transaction([&] { return base.executer(QStringLiteral("INSERT INTO t VALUES (1)")); }))
        << "refused after " << dernier << " ms: " << base.erreur().toStdString();
    EXPECT_TRUE(libere);
  }
  // Not followed: the other program, on a thread of its own, stops for three seconds.
  {
    std::atomic<int> tenue = 0;
    std::thread autre([&] {
      db::Connexion immobile = db::Connexion::ouvrir(chemin);
      tenue = immobile.executer(QStringLiteral("BEGIN IMMEDIATE")) ? 1 : -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(kArretMs));
      immobile.executer(QStringLiteral("ROLLBACK"));
    });
    while (tenue == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const bool fait = tenue == 1 && base.transaction([&] { return base.executer(QStringLiteral("INSERT INTO t VALUES (2)")); });
    autre.join();
    EXPECT_TRUE(fait) << base.erreur().toStdString();
  }
  // Past the longest wait (shortened here), refused as locked.
  {
    const test::AttenteVerrouCourte courte(300);
    db::Connexion immobile = db::Connexion::ouvrir(chemin);
    ASSERT_TRUE(immobile.executer(QStringLiteral("BEGIN IMMEDIATE")));
    EXPECT_FALSE(base.transaction([&] { return base.executer(QStringLiteral("INSERT INTO t VALUES (3)")); }));
    EXPECT_EQ(base.panne(), db::Panne::Verrouillee);
    ASSERT_TRUE(immobile.executer(QStringLiteral("ROLLBACK")));
  }
  QSqlQuery q;
  ASSERT_TRUE(base.executer(QStringLiteral("SELECT count(*) FROM t"), {}, &q) && q.next());
  EXPECT_EQ(q.value(0).toInt(), 2);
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
  QStringList tables_vues;
  db::Panne refus = db::Panne::Aucune;
  QString raison;
  {
    SuiviAttenteActif suivi([&](const AvancementAttente&) {
      if (base.executer(QStringLiteral("SELECT count(*) FROM t"))) ++acceptees;
      if (essais == 0) {
        refus = base.panne();
        raison = db::raison_echec(base);
        tables_vues = base.tables();
        EXPECT_EQ(base.panne(), db::Panne::EnAttente) << "an empty list taken for an empty file";
      }
      if (++essais == 10) autre.liberer();
      return true;
    });
    EXPECT_TRUE(base.transaction([&] { return base.executer(QStringLiteral("INSERT INTO t VALUES (1)")); }))
        << base.erreur().toStdString();
  }
  EXPECT_GE(essais, 10);
  EXPECT_EQ(acceptees, 0);
  // The refusal says what it is: neither the access rights nor the disk.
  EXPECT_EQ(refus, db::Panne::EnAttente);
  EXPECT_TRUE(raison.contains(QStringLiteral("attend déjà"))) << raison.toStdString();
  EXPECT_FALSE(raison.contains(QStringLiteral("droits"))) << raison.toStdString();
  EXPECT_TRUE(tables_vues.isEmpty());
  EXPECT_EQ(base.tables(), QStringList{QStringLiteral("t")});
  QSqlQuery q;
  ASSERT_TRUE(base.executer(QStringLiteral("SELECT count(*) FROM t"), {}, &q) && q.next());
  EXPECT_EQ(q.value(0).toInt(), 1);
}

// The program's connection asked for, or closed, by the events of its own wait (a timer, a
// window closing) is neither opened anew nor closed under that wait: its change goes through,
// and it is closed once the wait is over.
TEST(SuiviAttente, TheProgramsConnectionIsNeverClosedFromWithinItsOwnWait) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString chemin = dossier.filePath(QStringLiteral("orifex_offre.mdb"));
  {
    db::Connexion c = db::Connexion::ouvrir_ou_creer(chemin);
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE t (x)")));
  }
  db::Connexion& base = db::connexion_programme(chemin);
  ASSERT_TRUE(base.ok());
  test::BaseTenue autre(chemin);
  ASSERT_TRUE(autre.tenue());
  int essais = 0;
  bool meme = true;
  {
    SuiviAttenteActif suivi([&](const AvancementAttente&) {
      db::fermer_connexion_programme(chemin);
      db::fermer_connexion_programme();
      meme = meme && &db::connexion_programme(chemin) == &base && base.dans_son_attente();
      if (++essais == 5) autre.liberer();
      return true;
    });
    EXPECT_TRUE(base.transaction([&] { return base.executer(QStringLiteral("INSERT INTO t VALUES (1)")); }))
        << base.erreur().toStdString();
  }
  EXPECT_TRUE(meme);
  EXPECT_FALSE(db::connexion_programme_ouverte(chemin)) << "closed once the wait is over";
  db::Connexion& apres = db::connexion_programme(chemin);
  ASSERT_TRUE(apres.ok());
  const auto lignes = apres.lignes(QStringLiteral("t"));
  ASSERT_TRUE(lignes);
  EXPECT_EQ(lignes->size(), 1);
  db::fermer_connexion_programme();
}
