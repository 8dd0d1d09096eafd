// The database layer where several programs share one file: a read or a transaction that
// meets a failure ends all the same, and no connection is handed out holding the file; the
// change marks of another workstation's save never hide a write they do not account for; the
// marks table stands whatever a tool left under its name; and a damaged table is named by one
// read of every table, the marks table among them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "common/base.h"
#include "tests/support/autre_programme.h"
#include "tests/support/base_tenue.h"
#include "tests/support/outils_test.h"

using namespace orifex;
using test::contenu;
using test::ecrit_aussitot;
using test::remplir;

namespace {

sqlite3* poignee(const db::Connexion& c) {
  const QVariant h = c.base().driver()->handle();
  return h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(h.data())
                                                                 : nullptr;
}

// A file `chemin` of tables a (one row) and t (300 rows).
void deux_tables(const QString& chemin) {
  db::Connexion c = db::Connexion::ouvrir_ou_creer(chemin);
  ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE a (x)")));
  ASSERT_TRUE(c.executer(QStringLiteral("INSERT INTO a VALUES (1)")));
  ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE t (v TEXT)")));
  ASSERT_TRUE(remplir(c, QStringLiteral("t")));
}

qint64 nombre(db::Connexion& c, const QString& sql) {
  QSqlQuery q;
  return c.executer(sql, {}, &q) && q.next() ? q.value(0).toLongLong() : -1;
}

}  // namespace

// A read of several statements (the list's) in which a damaged page is read: SQLite refuses to
// release its savepoint, even once rolled back to it; only a rollback of the transaction ends
// it. Left open, the connection would hold the file's shared lock for the program's life and no
// other workstation could save. Inside a caller's transaction, the caller's stays its own.
TEST(Lecture, EndsWhateverFailsInsideAndAnotherProgramSavesAtOnce) {
  QTemporaryDir d;
  const QString chemin = d.filePath(QStringLiteral("l.mdb"));
  deux_tables(chemin);
  ASSERT_TRUE(test::endommager_feuille(chemin, QStringLiteral("t"), 1));
  db::Connexion c = db::Connexion::ouvrir(chemin);
  {
    const db::Connexion::Lecture lecture(c);
    ASSERT_TRUE(lecture.ouverte());
    EXPECT_EQ(nombre(c, QStringLiteral("SELECT count(*) FROM a")), 1);
    EXPECT_FALSE(c.lignes(QStringLiteral("t")).has_value());
    EXPECT_FALSE(ecrit_aussitot(chemin)) << "the read holds the file while it lasts";
  }
  EXPECT_FALSE(c.en_transaction());
  EXPECT_EQ(c.panne(), db::Panne::Endommagee) << "the failure met inside is the one said";
  EXPECT_TRUE(c.ok());
  EXPECT_TRUE(ecrit_aussitot(chemin));
  EXPECT_EQ(nombre(c, QStringLiteral("SELECT count(*) FROM a")), 1);

  // A failing statement, and a read that ends without failure.
  for (const char* sql : {"SELECT * FROM absente", "SELECT count(*) FROM a"}) {
    {
      const db::Connexion::Lecture lecture(c);
      ASSERT_TRUE(lecture.ouverte());
      c.executer(QLatin1String(sql));
    }
    EXPECT_FALSE(c.en_transaction()) << sql;
    EXPECT_TRUE(ecrit_aussitot(chemin)) << sql;
  }

  // Inside a caller's transaction: it ends its own part only.
  ASSERT_TRUE(c.executer(QStringLiteral("BEGIN")));
  {
    const db::Connexion::Lecture lecture(c);
    ASSERT_TRUE(lecture.ouverte());
    EXPECT_FALSE(c.lignes(QStringLiteral("t")).has_value());
  }
  EXPECT_TRUE(c.en_transaction());
  EXPECT_TRUE(c.executer(QStringLiteral("ROLLBACK")));
  EXPECT_TRUE(ecrit_aussitot(chemin));
}

// A transaction ends whatever stops it: its body refusing, a statement failing, a damaged page
// read inside it, a commit that another program's read keeps waiting until the wait is over.
// After each, the connection is out of any transaction and another program saves at once.
TEST(Transaction, EndsWhateverStopsItAndAnotherProgramSavesAtOnce) {
  QTemporaryDir d;
  const QString chemin = d.filePath(QStringLiteral("t.mdb"));
  deux_tables(chemin);
  ASSERT_TRUE(test::endommager_feuille(chemin, QStringLiteral("t"), 1));
  const test::AttenteVerrouCourte courte(200);
  db::Connexion c = db::Connexion::ouvrir(chemin);
  const struct {
    const char* cas;
    std::function<bool()> corps;
    bool lecteur = false;
  } cas[] = {
      {"its body refuses", [&] { return c.executer(QStringLiteral("INSERT INTO a VALUES (2)")) && false; }},
      {"a statement fails", [&] { return c.executer(QStringLiteral("INSERT INTO absente VALUES (1)")); }},
      {"a damaged page read", [&] {
         return c.executer(QStringLiteral("INSERT INTO a VALUES (2)")) &&
                c.lignes(QStringLiteral("t")).has_value();
       }},
      {"its commit kept waiting by a reader", [&] { return c.executer(QStringLiteral("INSERT INTO a VALUES (2)")); },
       true},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.cas);
    sqlite3* lecteur = nullptr;
    if (k.lecteur) {
      ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(chemin).constData(), &lecteur,
                                SQLITE_OPEN_READWRITE, nullptr),
                SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(lecteur, "BEGIN; SELECT count(*) FROM a", nullptr, nullptr, nullptr),
                SQLITE_OK);
    }
    EXPECT_FALSE(c.transaction(k.corps));
    if (k.lecteur) {
      EXPECT_EQ(c.panne(), db::Panne::Verrouillee);
      sqlite3_close(lecteur);
    }
    EXPECT_TRUE(c.ok());
    EXPECT_FALSE(c.en_transaction());
    EXPECT_TRUE(ecrit_aussitot(chemin));
    EXPECT_EQ(nombre(c, QStringLiteral("SELECT count(*) FROM a")), 1) << "nothing of it written";
  }
}

// The program's connection is never handed out inside a transaction that nobody is in (one a
// failure left open): it is ended first, and another program saves at once. A transaction the
// caller began itself stays open for it.
TEST(ConnexionProgramme, ATransactionLeftOpenIsEndedBeforeTheConnectionIsHandedOut) {
  QTemporaryDir d;
  const QString chemin = d.filePath(QStringLiteral("p.mdb"));
  deux_tables(chemin);
  db::Connexion& c = db::connexion_programme(chemin);
  // Begun below the connection, as a failure leaves one: no caller is in it.
  ASSERT_EQ(sqlite3_exec(poignee(c), "BEGIN; SELECT count(*) FROM a", nullptr, nullptr, nullptr),
            SQLITE_OK);
  ASSERT_TRUE(c.en_transaction());
  ASSERT_FALSE(ecrit_aussitot(chemin));
  db::Connexion& encore = db::connexion_programme(chemin);
  EXPECT_FALSE(encore.en_transaction());
  EXPECT_TRUE(ecrit_aussitot(chemin));

  ASSERT_TRUE(encore.executer(QStringLiteral("BEGIN")));
  EXPECT_TRUE(db::connexion_programme(chemin).en_transaction());
  EXPECT_TRUE(db::connexion_programme(chemin).executer(QStringLiteral("COMMIT")));
  db::fermer_connexion_programme();
}

namespace {

// Tables t (300 rows), u and v in a new file `chemin`, made without change marks.
void trois_tables(const QString& chemin) {
  db::Connexion c = db::Connexion::ouvrir_ou_creer(chemin);
  ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE t (v TEXT)")));
  ASSERT_TRUE(remplir(c, QStringLiteral("t")));
  for (const char* t : {"u", "v"}) {
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE %1 (x)").arg(QLatin1String(t))));
    ASSERT_TRUE(c.executer(QStringLiteral("INSERT INTO %1 VALUES (1)").arg(QLatin1String(t))));
  }
}

const QStringList kTables{QStringLiteral("t"), QStringLiteral("u"), QStringLiteral("v")};
const QString kVu = QStringLiteral("vu");

QStringList conclues(const db::Connexion& c) {
  QStringList r;
  for (const QString& t : kTables) {
    if (c.conclu(t, kVu)) r << t;
  }
  return r;
}
bool conclure_toutes(const db::Connexion& c) {
  for (const QString& t : kTables) {
    if (!c.verifier_table(t)) return false;
    c.conclure(t, kVu);
  }
  return true;
}

// Another workstation's save of one row into `table`, leaving its marks: a connection of its
// own, opened for it (as another program reads the file it finds).
bool sauver_ailleurs(const QString& chemin, const QString& table) {
  db::Connexion autre = db::Connexion::ouvrir(chemin);
  autre.tenir_marques();
  return autre.transaction([&] {
    return autre.executer(QStringLiteral("INSERT INTO %1 VALUES (2)").arg(db::identifiant(table)));
  });
}

}  // namespace

// Another workstation's marked save names the tables it wrote; another tool's write from
// outside SQLite before it (or after it) is in no mark: a page zeroed, a cell edited in place,
// a copy put back over the file whose counter moved as much as the office's, a copy that went
// its own way restored through SQLite's backup. Each makes a connection that keeps marks
// forget every table and check the whole file, where it kept the tables the marks did not name
// as it knew them; the damage is then found.
TEST(Marques, AWriteTheMarksDoNotAccountForMakesEverythingCheckedAgain) {
  QTemporaryDir d;
  const struct {
    const char* cas;
    bool apres;  // the tool writes after the marked save
    bool endommage;
  } cas[] = {
      {"nothing else", false, false},
      {"a page zeroed", false, true},
      {"a cell edited in place", false, false},
      {"a copy put back in place, its counter as the file's", false, false},
      {"a copy that went its own way, restored through SQLite", false, false},
      {"a page zeroed after the save", true, true},
  };
  int n = 0;
  for (const auto& k : cas) {
    SCOPED_TRACE(k.cas);
    const QString chemin = d.filePath(QStringLiteral("m%1.mdb").arg(++n));
    const QString copie = d.filePath(QStringLiteral("c%1.mdb").arg(n));
    trois_tables(chemin);
    ASSERT_TRUE(sauver_ailleurs(chemin, QStringLiteral("v")));
    ASSERT_TRUE(QFile::copy(chemin, copie));
    // The office's own save since the copy, seen by the connection.
    ASSERT_TRUE(sauver_ailleurs(chemin, QStringLiteral("v")));
    db::Connexion c = db::Connexion::ouvrir(chemin);
    c.tenir_marques();
    ASSERT_TRUE(conclure_toutes(c));
    const auto [racine, taille_page] = test::page_racine(chemin, QStringLiteral("u"));
    const auto ecrire = [&, racine = racine, taille_page = taille_page] {
      const QString quoi = QLatin1String(k.cas);
      if (quoi.startsWith(QLatin1String("a page zeroed"))) {
        return test::ecrire_en_place(chemin, racine, QByteArray(int(taille_page), '\0'));
      }
      if (quoi == QLatin1String("a cell edited in place")) {
        // The first row of t, its text "0xxx…" made "0zzz…" on its page.
        QByteArray octets = contenu(chemin);
        const qsizetype i = octets.indexOf("0" + QByteArray(40, 'x'));
        return i > 0 && test::ecrire_en_place(chemin, i + 1, QByteArray(40, 'z'));
      }
      if (quoi.startsWith(QLatin1String("a copy put back"))) {
        // Its own marked save, then put back as a backup utility does, its counter the file's.
        return sauver_ailleurs(copie, QStringLiteral("u")) &&
               test::copier_avec_compteur(chemin, contenu(copie), test::compteur_fichier(chemin));
      }
      if (quoi.startsWith(QLatin1String("a copy that went"))) {
        // Two saves of its own: after the restore the marks count as many commits as the header.
        return sauver_ailleurs(copie, QStringLiteral("u")) &&
               sauver_ailleurs(copie, QStringLiteral("u")) && test::restaurer(copie, chemin);
      }
      return true;
    };
    if (!k.apres) {
      ASSERT_TRUE(ecrire());
    }
    ASSERT_TRUE(sauver_ailleurs(chemin, QStringLiteral("v")));
    if (k.apres) {
      ASSERT_TRUE(ecrire());
    }
    if (QLatin1String(k.cas) == QLatin1String("nothing else")) {
      EXPECT_EQ(conclues(c), (QStringList{QStringLiteral("t"), QStringLiteral("u")}));
      continue;
    }
    EXPECT_TRUE(conclues(c).isEmpty()) << conclues(c).join(u' ').toStdString();
    EXPECT_EQ(c.verifier_table(QStringLiteral("u")), !k.endommage);
  }
}

// Whatever a tool left under the marks' name (a table of another shape, one without the key
// the marks update by, a view, an index) never refuses a save: the marks are made again, and
// the next save's marks are read as before by another workstation. A table of the marks' shape
// whose name differs only in case is the marks table. A tool's trigger that refuses the marks'
// write leaves the save made, without marks: the other workstation checks everything again.
TEST(Marques, WhateverAToolLeftUnderTheMarksNameNeverRefusesASave) {
  QTemporaryDir d;
  const struct {
    const char* cas;
    const char* sql;
    bool refait;
  } cas[] = {
      {"a table of one column", "CREATE TABLE orifex_marques (nom TEXT)", true},
      {"a table without its key", "CREATE TABLE orifex_marques (nom TEXT NOT NULL, sequence INTEGER NOT NULL)", true},
      {"a view", "CREATE VIEW orifex_marques AS SELECT 1 AS nom, 2 AS sequence", true},
      {"an index", "CREATE INDEX orifex_marques ON u (x)", true},
      {"the marks, in capitals",
       "CREATE TABLE ORIFEX_MARQUES (\"nom\" TEXT PRIMARY KEY NOT NULL, \"sequence\" INTEGER NOT NULL) "
       "WITHOUT ROWID",
       false},
      {"a trigger refusing the marks",
       "CREATE TABLE orifex_marques (\"nom\" TEXT PRIMARY KEY NOT NULL, \"sequence\" INTEGER NOT NULL) "
       "WITHOUT ROWID; CREATE TRIGGER non BEFORE INSERT ON orifex_marques BEGIN SELECT "
       "RAISE(ABORT, 'refused'); END",
       false},
  };
  int n = 0;
  for (const auto& k : cas) {
    SCOPED_TRACE(k.cas);
    const QString chemin = d.filePath(QStringLiteral("f%1.mdb").arg(++n));
    trois_tables(chemin);
    ASSERT_EQ(sqlite3_exec(poignee(db::Connexion::ouvrir(chemin)), k.sql, nullptr, nullptr, nullptr),
              SQLITE_OK);
    db::Connexion c = db::Connexion::ouvrir(chemin);
    c.tenir_marques();
    for (int fois = 0; fois < 2; ++fois) {
      db::Connexion autre = db::Connexion::ouvrir(chemin);
      autre.tenir_marques();
      EXPECT_TRUE(autre.transaction([&] { return autre.executer(QStringLiteral("INSERT INTO v VALUES (3)")); }))
          << autre.erreur().toStdString();
      // The second save is the one looked at.
      if (fois == 0) {
        ASSERT_TRUE(conclure_toutes(c));
      }
    }
    const bool sans_marques = QLatin1String(k.cas).startsWith(QLatin1String("a trigger"));
    const QStringList gardees =
        sans_marques ? QStringList{} : QStringList{QStringLiteral("t"), QStringLiteral("u")};
    EXPECT_EQ(conclues(c), gardees);
    db::Connexion l = db::Connexion::ouvrir(chemin);
    EXPECT_EQ(nombre(l, QStringLiteral("SELECT count(*) FROM v")), 3);
    EXPECT_EQ(nombre(l, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = "
                                       "'orifex_marques' COLLATE NOCASE AND type = 'table'")),
              1);
    if (k.refait) {
      EXPECT_EQ(nombre(l, QStringLiteral("SELECT sequence FROM orifex_marques WHERE nom = ''")), 2);
    }
  }
}

// What a tool leaves under the name of the record a save publishes beside the file (a link to
// another file, a pipe) is neither written through nor waited on: the save is made, the file
// the link names keeps its bytes, and the pipe stays a pipe.
TEST(Marques, WhatStandsUnderThePublishedRecordsNameIsNeitherWrittenThroughNorWaitedOn) {
  QTemporaryDir d;
  for (const bool lien : {true, false}) {
    SCOPED_TRACE(lien ? "a link to another file" : "a pipe");
    const QString chemin = d.filePath(lien ? QStringLiteral("l.mdb") : QStringLiteral("p.mdb"));
    trois_tables(chemin);
    const QByteArray record = QFile::encodeName(chemin + QStringLiteral("-marque"));
    const QString autre = d.filePath(QStringLiteral("autre.txt"));
    const QByteArray octets(200, 'a');
    {
      QFile f(autre);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      ASSERT_EQ(f.write(octets), octets.size());
    }
    if (lien) {
      ASSERT_EQ(::symlink(QFile::encodeName(autre).constData(), record.constData()), 0);
    } else {
      ASSERT_EQ(::mkfifo(record.constData(), 0666), 0);
    }
    ASSERT_TRUE(sauver_ailleurs(chemin, QStringLiteral("v")));
    ASSERT_TRUE(sauver_ailleurs(chemin, QStringLiteral("v")));
    EXPECT_EQ(contenu(autre), octets);
    struct stat s {};
    ASSERT_EQ(::lstat(record.constData(), &s), 0);
    EXPECT_TRUE(lien ? S_ISLNK(s.st_mode) : S_ISFIFO(s.st_mode));
    db::Connexion l = db::Connexion::ouvrir(chemin);
    EXPECT_EQ(nombre(l, QStringLiteral("SELECT count(*) FROM v")), 3);
    ASSERT_TRUE(QFile::remove(QFile::decodeName(record)));
    ASSERT_TRUE(QFile::remove(autre));
  }
}

// A file whose whole check fails has each table read once to name the damaged ones, the marks
// table (which has no rowid) among them: never a check of each table alone, which grows with
// the square of the file.
TEST(Marques, ADamagedTableIsNamedByOneReadOfEachTableWithTheMarksTablePresent) {
  QTemporaryDir d;
  const QString chemin = d.filePath(QStringLiteral("n.mdb"));
  trois_tables(chemin);
  ASSERT_TRUE(sauver_ailleurs(chemin, QStringLiteral("u")));
  ASSERT_TRUE(sauver_ailleurs(chemin, QStringLiteral("u")));
  {
    db::Connexion c = db::Connexion::ouvrir(chemin);
    ASSERT_GT(nombre(c, QStringLiteral("SELECT count(*) FROM orifex_marques")), 1);
  }
  ASSERT_TRUE(test::endommager_feuille(chemin, QStringLiteral("t"), 1));
  db::Connexion c = db::Connexion::ouvrir(chemin);
  c.tenir_marques();
  // The first table asked after the file opened is checked alone, by design.
  EXPECT_TRUE(c.verifier_table(QStringLiteral("u")));
  int controles_seuls = 0;
  sqlite3_trace_v2(
      poignee(c), SQLITE_TRACE_STMT,
      [](unsigned, void* n, void* q, void*) {
        if (QByteArray(sqlite3_sql(static_cast<sqlite3_stmt*>(q))).contains("quick_check(")) {
          ++*static_cast<int*>(n);
        }
        return 0;
      },
      &controles_seuls);
  EXPECT_FALSE(c.verifier_table(QStringLiteral("t")));
  EXPECT_EQ(c.panne(), db::Panne::Endommagee);
  EXPECT_TRUE(c.verifier_table(QStringLiteral("v")));
  EXPECT_TRUE(c.verifier_table(QStringLiteral("orifex_marques")));
  sqlite3_trace_v2(poignee(c), 0, nullptr, nullptr);
  EXPECT_EQ(controles_seuls, 0) << "tables checked one by one";
}

// Measured, not checked (run by hand: --gtest_also_run_disabled_tests; ORIFEX_TOURS rounds,
// 200 by default): another program, a process of its own, writes the file at a random moment
// while the program's connection holds its write lock for a save (a page zeroed, or a copy put
// back whose counter is the one the save writes), round after round. Printed: in how many
// rounds the write landed while the lock was held, and in how many of those the program's next
// read was not the file's.
TEST(Suivi, DISABLED_MesureDUneEcritureDUnAutreOutilPendantLaSauvegarde) {
  const int tours = qEnvironmentVariableIsSet("ORIFEX_TOURS") ? qEnvironmentVariableIntValue("ORIFEX_TOURS") : 200;
  QTemporaryDir d;
  const test::FichierEtCopie f =
      test::fichier_et_copie(d.filePath(QStringLiteral("a.mdb")), d.filePath(QStringLiteral("b.mdb")));
  ASSERT_FALSE(f.copie.isEmpty());
  const QString& a = f.chemin;
  const QByteArray origine = test::contenu(a);
  const QByteArray nom = QFile::encodeName(a);
  const auto lecture = [](db::Connexion& base) -> QString {
    const qint64 n = nombre(base, QStringLiteral("SELECT count(*) FROM t WHERE v LIKE '%y%'"));
    return n < 0 ? QStringLiteral("unreadable") : QString::number(n);
  };
  // How long a save holds its write lock here: the other program writes at a moment drawn
  // evenly over it.
  std::vector<qint64> durees;
  for (int i = 0; i < 9; ++i) {
    db::Connexion& c = db::connexion_programme(a);
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(c.transaction([&] { return c.executer(QStringLiteral("INSERT INTO s VALUES (1)")); }));
    durees.push_back(t.nsecsElapsed() / 1000);
  }
  std::sort(durees.begin(), durees.end());
  const int duree_us = int(durees[durees.size() / 2]);
  std::printf("a save holds the lock about %d us here\n", duree_us);
  for (const bool copie : {false, true}) {
    int pendant = 0;
    int perimes = 0;
    for (int tour = 0; tour < tours; ++tour) {
      db::fermer_connexion_programme();
      {
        QFile f(a);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(origine), origine.size());
      }
      db::Connexion& c = db::connexion_programme(a);
      ASSERT_EQ(lecture(c), QStringLiteral("0"));
      QByteArray ecrit = copie ? f.copie : QByteArray(int(f.taille_page), '\0');
      if (copie) {
        for (const int o : {24, 92}) qToBigEndian<quint32>(test::compteur_fichier(a) + 1, ecrit.data() + o);
      }
      const qint64 position = copie ? 0 : f.page_t;
      const int delai_us = QRandomGenerator::global()->bounded(duree_us + duree_us / 5);
      int tube[2];
      ASSERT_EQ(::pipe(tube), 0);
      const pid_t enfant = ::fork();
      ASSERT_GE(enfant, 0);
      if (enfant == 0) {
        // The other program: only system calls from here.
        const int fd = ::open(nom.constData(), O_RDWR);
        struct flock verrou {};
        const auto tenu = [&] {
          verrou = {};
          verrou.l_type = F_WRLCK;
          verrou.l_whence = SEEK_SET;
          verrou.l_start = 0x40000001;  // SQLite's reserved byte: a writer's lock
          verrou.l_len = 1;
          return ::fcntl(fd, F_GETLK, &verrou) == 0 && verrou.l_type != F_UNLCK;
        };
        (void)!::write(tube[1], "p", 1);
        int attente = 0;
        while (!tenu() && ++attente < 200000) ::usleep(10);
        if (attente >= 200000) ::_exit(2);
        ::usleep(useconds_t(delai_us));
        (void)!::pwrite(fd, ecrit.constData(), size_t(ecrit.size()), position);
        ::_exit(tenu() ? 0 : 1);
      }
      char p = 0;
      ASSERT_EQ(::read(tube[0], &p, 1), 1);
      ::close(tube[0]);
      ::close(tube[1]);
      ASSERT_TRUE(c.transaction([&] { return c.executer(QStringLiteral("INSERT INTO s VALUES (1)")); }));
      int etat = 0;
      ::waitpid(enfant, &etat, 0);
      if (!WIFEXITED(etat) || WEXITSTATUS(etat) != 0) continue;
      ++pendant;
      db::Connexion propre = db::Connexion::ouvrir(a);
      if (lecture(db::connexion_programme(a)) != lecture(propre)) ++perimes;
    }
    db::fermer_connexion_programme();
    std::printf("%s: %d rounds of %d written while the lock was held, %d read stale after\n",
                copie ? "a copy put back with the save's counter" : "a page zeroed", pendant, tours,
                perimes);
  }
}
