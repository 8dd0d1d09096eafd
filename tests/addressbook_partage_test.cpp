// The customer file shared by several programs at once: concurrent additions and deletions,
// records found again by their content, undo of every kind of change and never past another
// program's change, characters the file cannot store, leftovers of cut-short writes, and one
// address book per user.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <cstdio>
#include <optional>
#include <thread>

#include "addressbook/carnet.h"
#include "addressbook/outils.h"
#include "addressbook/saisie.h"
#include "addressbook/ui/reveil.h"
#include "common/cp1252.h"
#include "common/fichier_client.h"
#include "common/instance_unique.h"
#include "tests/support/carnet_test.h"
#include "tests/support/outils_test.h"

namespace orifex::carnet {
namespace {

using essai::client;
using essai::lire;

// A file (created when missing, empty when `contenu` is) last written two minutes ago.
void dater_il_y_a_deux_minutes(const QString& chemin, const QByteArray& contenu = {}, bool ecrire = true) {
  QFile f(chemin);
  ASSERT_TRUE(f.open(ecrire ? QIODevice::WriteOnly : QIODevice::ReadWrite));
  if (ecrire) f.write(contenu);
  f.flush();
  ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
}

class Partage : public ::testing::Test {
 protected:
  QTemporaryDir dossier;
  QString chemin = dossier.filePath(QStringLiteral("orifexclient.fic"));
  // Two programs on one file, each with its own undo copy.
  FichierCarnet un{chemin, dossier.filePath(QStringLiteral("oldtemp1"))};
  FichierCarnet deux{chemin, dossier.filePath(QStringLiteral("oldtemp2"))};
  QStringList contacts() {
    QStringList r;
    for (const FicheClient& f : FichierClient(chemin).toutes()) r << f.contact;
    return r;
  }
  void remplir(const QStringList& noms) {
    QList<FicheClient> f;
    for (const QString& n : noms) f << client(n);
    essai::ecrire_fiches(chemin, f);
  }
};

TEST_F(Partage, ConcurrentAdditionsAndDeletionsLoseAndMisplaceNothing) {
  QStringList base;
  for (int i = 0; i < 10; ++i) base << QStringLiteral("Base-%1").arg(i);
  remplir(base);
  constexpr int n = 150;
  // Each program adds its records, deletes every third one just after adding it, and deletes
  // five of the starting records, all with record numbers that the other's deletions shift.
  auto travail = [&](const FichierCarnet& f, const QString& marque, int premiere_base, QStringList* echecs) {
    for (int i = 0; i < n; ++i) {
      const QString nom = QStringLiteral("%1-%2").arg(marque).arg(i);
      if (Resultat r = f.ajouter(client(nom)); !r.ok) echecs->append(r.message);
      if (i % 3 == 0) {
        if (Resultat r = f.supprimer({{1, client(nom)}}); !r.ok) echecs->append(r.message);
      }
      if (i < 5) {
        const int b = premiere_base + i;
        if (Resultat r = f.supprimer({{b + 1, client(base[b])}}); !r.ok) echecs->append(r.message);
      }
    }
  };
  QStringList echecs_un, echecs_deux;
  std::thread a([&] { travail(un, QStringLiteral("A"), 0, &echecs_un); });
  std::thread b([&] { travail(deux, QStringLiteral("B"), 5, &echecs_deux); });
  a.join();
  b.join();
  EXPECT_TRUE(echecs_un.isEmpty()) << echecs_un.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(echecs_deux.isEmpty()) << echecs_deux.join(QLatin1Char('\n')).toStdString();

  const QStringList fin = contacts();
  EXPECT_EQ(QFileInfo(chemin).size(), fin.size() * TAILLE_FICHE_CLIENT);
  for (const QString& marque : {QStringLiteral("A"), QStringLiteral("B")}) {
    QStringList attendus, trouves;
    for (int i = 0; i < n; ++i) {
      if (i % 3 != 0) attendus << QStringLiteral("%1-%2").arg(marque).arg(i);
    }
    for (const QString& c : fin) {
      if (c.startsWith(marque + QLatin1Char('-'))) trouves << c;
    }
    // Every one there once, in the order it was added.
    EXPECT_EQ(trouves, attendus) << marque.toStdString();
  }
  EXPECT_EQ(fin.size(), 2 * (n - n / 3));
}

// One of the two programs of the next test: run by it as a process of its own, never alone.
TEST(PartageProcessus, DISABLED_AjoutsEtSuppressions) {
  const QString chemin = qEnvironmentVariable("ORIFEX_ESSAI_FICHIER");
  const QString marque = qEnvironmentVariable("ORIFEX_ESSAI_MARQUE");
  ASSERT_FALSE(chemin.isEmpty());
  const FichierCarnet f(chemin, chemin + QStringLiteral(".annulation-") + marque);
  for (int i = 0; i < 300; ++i) {
    const QString nom = QStringLiteral("%1-%2").arg(marque).arg(i);
    ASSERT_TRUE(f.ajouter(client(nom)).ok) << i;
    if (i % 3 == 0) {
      ASSERT_TRUE(f.supprimer({{1, client(nom)}}).ok) << i;
    }
  }
}

TEST_F(Partage, TwoProcessesAddingAndDeletingAtOnceLoseNothing) {
  QList<QProcess*> programmes;
  for (const char* marque : {"P", "Q"}) {
    auto* p = new QProcess;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("ORIFEX_ESSAI_FICHIER"), chemin);
    e.insert(QStringLiteral("ORIFEX_ESSAI_MARQUE"), QString::fromLatin1(marque));
    p->setProcessEnvironment(e);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->setStandardOutputFile(QProcess::nullDevice());
    p->start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--gtest_also_run_disabled_tests"),
              QStringLiteral("--gtest_filter=PartageProcessus.DISABLED_AjoutsEtSuppressions")});
    programmes << p;
  }
  for (QProcess* p : programmes) {
    EXPECT_TRUE(p->waitForFinished(300000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
    delete p;
  }
  const QStringList fin = contacts();
  for (const QString& marque : {QStringLiteral("P"), QStringLiteral("Q")}) {
    QStringList attendus, trouves;
    for (int i = 0; i < 300; ++i) {
      if (i % 3 != 0) attendus << QStringLiteral("%1-%2").arg(marque).arg(i);
    }
    for (const QString& c : fin) {
      if (c.startsWith(marque + QLatin1Char('-'))) trouves << c;
    }
    EXPECT_EQ(trouves, attendus) << marque.toStdString();
  }
  EXPECT_EQ(fin.size(), 400);
}

TEST_F(Partage, TheRecordTheUserSawIsFoundByItsContent) {
  remplir({QStringLiteral("Alice"), QStringLiteral("Arthur"), QStringLiteral("Anne")});
  // Both programs show Alice 1, Arthur 2, Anne 3. The first deletes Alice.
  ASSERT_TRUE(un.supprimer({{1, client(QStringLiteral("Alice"))}}).ok);
  // The second, still showing Arthur as record 2, deletes Arthur, not Anne.
  ASSERT_TRUE(deux.supprimer({{2, client(QStringLiteral("Arthur"))}}).ok);
  EXPECT_EQ(contacts(), QStringList{QStringLiteral("Anne")});
  // It modifies Anne, shown as record 3: the record now first is the one changed.
  ASSERT_TRUE(deux.remplacer({3, client(QStringLiteral("Anne"))}, client(QStringLiteral("Anne B"))).ok);
  EXPECT_EQ(contacts(), QStringList{QStringLiteral("Anne B")});

  // A record changed or removed meanwhile: said, and nothing changed.
  const QByteArray avant = lire(chemin);
  for (const Resultat& r : {un.supprimer({{1, client(QStringLiteral("Anne"))}}),
                            un.remplacer({1, client(QStringLiteral("Anne"))}, client(QStringLiteral("X"))),
                            // all or none: Anne B exists, Alice no more
                            un.supprimer({{1, client(QStringLiteral("Anne B"))}, {2, client(QStringLiteral("Alice"))}})}) {
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("modifiée ou supprimée par un autre programme")))
        << r.message.toStdString();
  }
  EXPECT_EQ(lire(chemin), avant);

  // Identical records (a duplicate) are taken one each.
  remplir({QStringLiteral("Dup"), QStringLiteral("Dup"), QStringLiteral("Zed")});
  ASSERT_TRUE(un.supprimer({{1, client(QStringLiteral("Dup"))}, {2, client(QStringLiteral("Dup"))}}).ok);
  EXPECT_EQ(contacts(), QStringList{QStringLiteral("Zed")});
}

TEST_F(Partage, UndoRestoresTheStateBeforeTheLastChangeWhateverItWas) {
  remplir({QStringLiteral("Alice"), QStringLiteral("Arthur")});
  EXPECT_FALSE(un.annulation_possible());
  // The reported case: delete Alice, add a customer, undo: the addition goes, Alice stays gone.
  ASSERT_TRUE(un.supprimer({{1, client(QStringLiteral("Alice"))}}).ok);
  const QByteArray apres_suppression = lire(chemin);
  ASSERT_TRUE(un.ajouter(client(QStringLiteral("Nouveau Client"))).ok);
  ASSERT_TRUE(un.annulation_possible());
  ASSERT_TRUE(un.annuler().ok);
  EXPECT_EQ(lire(chemin), apres_suppression);
  // One level: undo is off until the next change.
  EXPECT_FALSE(un.annulation_possible());
  EXPECT_FALSE(un.annuler().ok);
  EXPECT_EQ(lire(chemin), apres_suppression);

  // A modification and a bulk replacement are undone the same way; a copy of the store (as
  // the windows hold) undoes what another copy did.
  const FichierCarnet copie = un;
  ASSERT_TRUE(copie.remplacer({1, client(QStringLiteral("Arthur"))}, client(QStringLiteral("Arthur M"))).ok);
  EXPECT_TRUE(un.annulation_possible());
  ASSERT_TRUE(un.annuler().ok);
  EXPECT_EQ(lire(chemin), apres_suppression);
  ASSERT_TRUE(remplacer_en_serie(un, ChampOutil::Contact, QStringLiteral("arthur"), QStringLiteral("ARTHUR")).resultat.ok);
  EXPECT_EQ(contacts(), QStringList{QStringLiteral("ARTHUR")});
  ASSERT_TRUE(copie.annuler().ok);
  EXPECT_EQ(lire(chemin), apres_suppression);
}

TEST_F(Partage, UndoNeverReachesBackPastAnotherProgramsChange) {
  remplir({QStringLiteral("Alice"), QStringLiteral("Arthur")});
  ASSERT_TRUE(un.supprimer({{1, client(QStringLiteral("Alice"))}}).ok);
  ASSERT_TRUE(deux.ajouter(client(QStringLiteral("Bruno"))).ok);
  const QByteArray avant = lire(chemin);
  const Resultat r = un.annuler();
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("modifié par un autre programme"))) << r.message.toStdString();
  EXPECT_EQ(lire(chemin), avant);
  EXPECT_EQ(contacts(), (QStringList{QStringLiteral("Arthur"), QStringLiteral("Bruno")}));
  EXPECT_FALSE(un.annulation_possible());
  // The other program's own last change can still be undone.
  ASSERT_TRUE(deux.annuler().ok);
  EXPECT_EQ(contacts(), QStringList{QStringLiteral("Arthur")});
}

TEST_F(Partage, CharactersWithoutAWindows1252ByteAreRefusedByName) {
  const struct {
    const char* texte;
    char32_t refuse;  // 0: every character has its byte
  } cas[] = {{"Łódzka", U'Ł'}, {"Société Œuvre € … ÿ", 0}, {"Zoë 😀", U'😀'}, {"µ", 0}, {"Ωmega", U'Ω'}};
  for (const auto& c : cas) {
    const auto r = caractere_hors_cp1252(QString::fromUtf8(c.texte));
    EXPECT_EQ(r.value_or(0), c.refuse) << c.texte;
  }
  EXPECT_EQ(nommer_caractere(U'Ł'), QStringLiteral("« Ł » (U+0141)"));

  remplir({QStringLiteral("Alice")});
  const QByteArray avant = lire(chemin);
  FicheClient lodz = client(QStringLiteral("Marek"), QStringLiteral("Łódzka"));
  for (const Resultat& r : {un.ajouter(lodz), un.remplacer({1, client(QStringLiteral("Alice"))}, lodz)}) {
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("« Ł » (U+0141)"))) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(QStringLiteral("« Société »"))) << r.message.toStdString();
  }
  // A bulk replacement of a value the file cannot store, typed so or once upper-cased.
  for (const QString& valeur : {QStringLiteral("Łukasz"),
                                valeur_remplacement(ChampOutil::Contact, QStringLiteral("ωmega"), false)}) {
    const IssueRemplacement r = remplacer_en_serie(un, ChampOutil::Contact, QStringLiteral("alice"), valeur);
    EXPECT_FALSE(r.resultat.ok) << valeur.toStdString();
    EXPECT_TRUE(r.lignes.isEmpty());
  }
  EXPECT_EQ(lire(chemin), avant);

  // The entry form's OK: refused first, the field named and focused.
  essai::BoitesEnregistrees boites;
  const Controle c = controler_saisie(client(QStringLiteral("Jan"), {}, {}, QStringLiteral("000")));
  EXPECT_TRUE(c.ecrire);
  FicheClient f = client(QStringLiteral("Jan"));
  f.adresse = QStringLiteral("ul. Łąkowa 3");
  const Controle refus = controler_saisie(f);
  EXPECT_FALSE(refus.ecrire);
  EXPECT_EQ(refus.focus, ChampSaisie::Adresse);
  ASSERT_EQ(boites.vues.size(), 1);
  EXPECT_TRUE(boites.vues[0].texte.contains(QStringLiteral("« Ł » (U+0141)")));
  EXPECT_TRUE(boites.vues[0].texte.contains(QStringLiteral("« Adresse »")));
}

// Only what the program's own writes leave is taken for leftovers: the user's copies beside
// the file, whatever their names, stay.
TEST_F(Partage, LeftoversOfCutShortWritesGoAtTheNextStart) {
  remplir({QStringLiteral("Alice")});
  const QByteArray avant = lire(chemin);
  const QString undo = dossier.filePath(QStringLiteral("oldtemp1"));
  const QStringList restes = {dossier.filePath(QStringLiteral(".orifexclient.fic~orifexclient-ecriture-aB3xYz09")),
                              dossier.filePath(QStringLiteral(".oldtemp1~orifexclient-ecriture-Q1w2E3r4"))};
  QStringList gardes = {dossier.filePath(QStringLiteral("autre.fic.aB3xYz")),
                        dossier.filePath(QStringLiteral(".autre.fic~orifexclient-ecriture-aB3xYz09")),
                        dossier.filePath(QStringLiteral(".orifexclient.fic~orifexclient-ecriture-aB3"))};
  for (const char* copie : {".backup", ".sauve1", ".copie2", ".bak001", ".txt", ".sauvegarde", ".aB3xYz"}) {
    gardes << chemin + QLatin1String(copie);
  }
  for (const QString& c : restes + gardes) {
    QFile f(c);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("reste");
  }
  ASSERT_TRUE(un.ouvrir().ok);
  for (const QString& c : restes) EXPECT_FALSE(QFile::exists(c)) << c.toStdString();
  for (const QString& c : gardes) EXPECT_TRUE(QFile::exists(c)) << c.toStdString();
  EXPECT_EQ(lire(chemin), avant);
  // A write leaves nothing behind but the file and its undo copy.
  QStringList attendus = QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden) << QStringLiteral("oldtemp1");
  ASSERT_TRUE(un.ajouter(client(QStringLiteral("Bob"))).ok);
  QStringList presents = QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden);
  attendus.sort();
  presents.sort();
  EXPECT_EQ(presents, attendus);
}

// A writer killed between making the lock file and writing its owner in it leaves the lock
// empty: it stops nobody for good. A lock whose owner runs still waits, however old its file.
TEST_F(Partage, AnEmptyLockLeftByAKilledWriterIsTakenOver) {
  remplir({QStringLiteral("Alice")});
  const QString verrou = chemin + QStringLiteral(".lock");
  dater_il_y_a_deux_minutes(verrou);
  const Resultat r = un.ajouter(client(QStringLiteral("Bob")));
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(contacts(), (QStringList{QStringLiteral("Alice"), QStringLiteral("Bob")}));
  EXPECT_FALSE(QFile::exists(verrou));

  QLockFile tenu(verrou);
  ASSERT_TRUE(tenu.tryLock(0));
  dater_il_y_a_deux_minutes(verrou, {}, false);
  bool fait = false;
  const Resultat bloque = sous_verrou(chemin, [&] { fait = true; return Resultat{}; }, 300);
  EXPECT_FALSE(bloque.ok);
  EXPECT_FALSE(fait);
  EXPECT_TRUE(bloque.message.contains(QStringLiteral("en cours d'écriture"))) << bloque.message.toStdString();
  EXPECT_TRUE(QFile::exists(verrou));
}

// A lock file as QLockFile writes it for a program running on the computer `poste`.
QByteArray verrou_du_poste(const char* poste) {
  return QByteArrayLiteral("4242\norifexclient\n") + poste + QByteArrayLiteral("\n0f1e2d3c4b5a\nboot\n");
}

// On a shared folder, a program killed on another computer while writing leaves a lock naming
// that computer, whose holder cannot be looked for from here. A write takes milliseconds: half
// a minute on, the lock is taken over; until then a change fails naming that computer.
TEST_F(Partage, ALockOfAnotherComputerIsTakenOverOnceHalfAMinuteOld) {
  remplir({QStringLiteral("Alice")});
  const QString verrou = chemin + QStringLiteral(".lock");
  QStringList fichiers = QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden) << QStringLiteral("oldtemp1");
  fichiers.sort();

  dater_il_y_a_deux_minutes(verrou, verrou_du_poste("PC-ATELIER"));
  const Resultat r = un.ajouter(client(QStringLiteral("Bob")));
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(contacts(), (QStringList{QStringLiteral("Alice"), QStringLiteral("Bob")}));
  // Nothing of the take-over is left beside the file (the undo copy is the addition's).
  QStringList presents = QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden);
  presents.sort();
  EXPECT_EQ(presents, fichiers);

  // Fresh: the change fails, names the computer, and leaves file and lock as they were.
  {
    QFile f(verrou);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(verrou_du_poste("PC-ATELIER"));
  }
  const QByteArray avant = lire(chemin);
  bool fait = false;
  const Resultat bloque = sous_verrou(chemin, [&] { fait = true; return Resultat{}; }, 300);
  EXPECT_FALSE(bloque.ok);
  EXPECT_FALSE(fait);
  EXPECT_TRUE(bloque.message.contains(QStringLiteral("par l'ordinateur « PC-ATELIER »")))
      << bloque.message.toStdString();
  EXPECT_TRUE(bloque.message.contains(QStringLiteral("réessayez dans un instant")));
  EXPECT_EQ(lire(chemin), avant);
  EXPECT_EQ(lire(verrou), verrou_du_poste("PC-ATELIER"));

  // One that comes of age while a change waits for it is taken over then.
  {
    QFile f(verrou);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-27), QFileDevice::FileModificationTime));
  }
  const Resultat attendu = sous_verrou(chemin, [&] { fait = true; return Resultat{}; }, 8000);
  EXPECT_TRUE(attendu.ok) << attendu.message.toStdString();
  EXPECT_TRUE(fait);
}

// Two computers on one shared folder, played by two threads whose locks name two computers, with
// a take-over age of just over a second instead of half a minute.
class DeuxPostes : public Partage {
 protected:
  static constexpr int kPerimeMs = 1500;
  void SetUp() override {
    un.regler_verrou({20000, kPerimeMs, {}});
    deux.regler_verrou({20000, kPerimeMs, QStringLiteral("PC-AUTRE")});
  }
  QString verrou = chemin + QStringLiteral(".lock");
};

// A bulk replacement on a slow disk stays in the lock three times the take-over age; another
// computer adds four records meanwhile. The lock, renewed while it is held, is never taken over:
// the additions wait for it, none runs inside the replacement, and all five changes are kept.
TEST_F(DeuxPostes, ASlowWriterKeepsItsLockAndTheOtherComputersAdditionsAreKept) {
  QStringList base;
  for (int i = 0; i < 10; ++i) base << QStringLiteral("Base-%1").arg(i);
  remplir(base);
  std::atomic<int> dedans = 0, au_plus = 0;
  std::atomic<bool> commence = false;
  auto entrer = [&] {
    const int n = ++dedans;
    for (int m = au_plus; n > m && !au_plus.compare_exchange_weak(m, n);) {
    }
  };
  Resultat lent;
  std::thread a([&] {
    lent = un.modifier([&](const QByteArray& avant, QByteArray* apres) {
      entrer();
      commence = true;
      QThread::msleep(3 * kPerimeMs);
      *apres = avant;
      for (qsizetype i = 0; i < avant.size() / TAILLE_FICHE_CLIENT; ++i) {
        FicheClient f = FichierClient::decoder(avant.mid(i * TAILLE_FICHE_CLIENT, TAILLE_FICHE_CLIENT));
        f.contact = f.contact.toUpper();
        apres->replace(i * TAILLE_FICHE_CLIENT, TAILLE_FICHE_CLIENT, FichierClient::encoder(f));
      }
      --dedans;
      return Resultat{};
    });
  });
  while (!commence) QThread::msleep(1);
  QStringList echecs;
  for (int i = 0; i < 4; ++i) {
    const FicheClient nouveau = client(QStringLiteral("Autre-%1").arg(i));
    const Resultat r = deux.modifier([&](const QByteArray& avant, QByteArray* apres) {
      entrer();
      *apres = avant.left(avant.size() / TAILLE_FICHE_CLIENT * TAILLE_FICHE_CLIENT) +
               FichierClient::encoder(nouveau);
      --dedans;
      return Resultat{};
    });
    if (!r.ok) echecs << r.message;
  }
  a.join();
  EXPECT_TRUE(lent.ok) << lent.message.toStdString();
  EXPECT_TRUE(echecs.isEmpty()) << echecs.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(au_plus, 1);
  QStringList attendus;
  for (const QString& b : base) attendus << b.toUpper();
  for (int i = 0; i < 4; ++i) attendus << QStringLiteral("Autre-%1").arg(i);
  EXPECT_EQ(contacts(), attendus);
  EXPECT_FALSE(QFile::exists(verrou));
}

// What a taker does to a lock it judges left: moved aside, its own made in its place.
void prendre_a_la_place(const QString& verrou, const QByteArray& nouveau) {
  ASSERT_TRUE(QFile::rename(verrou, verrou + QStringLiteral(".perime-essai")));
  ASSERT_TRUE(QFile::remove(verrou + QStringLiteral(".perime-essai")));
  QFile f(verrou);
  ASSERT_TRUE(f.open(QIODevice::NewOnly));
  f.write(nouveau);
}

// A holder whose lock another took over while it wrote (its computer frozen past the take-over
// age) writes nothing over what the other may have written, says so, and leaves the other's
// lock in place when it ends.
TEST_F(DeuxPostes, AWriterThatLostItsLockWritesNothingSaysSoAndLeavesTheNewLock) {
  remplir({QStringLiteral("Alice")});
  ASSERT_TRUE(un.ajouter(client(QStringLiteral("Bob"))).ok);
  const QByteArray avant = lire(chemin);
  const QByteArray autre = verrou_du_poste("PC-ATELIER");
  const Resultat r = un.modifier([&](const QByteArray& a, QByteArray* apres) {
    prendre_a_la_place(verrou, autre);
    *apres = a + FichierClient::encoder(client(QStringLiteral("Perdu")));
    return Resultat{};
  });
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("n'a pas été enregistré"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QStringLiteral("l'ordinateur « PC-ATELIER »"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QStringLiteral("Rien n'a été écrit"))) << r.message.toStdString();
  EXPECT_EQ(lire(chemin), avant);
  // The newcomer's lock is still there as it made it; nothing else is left beside the file.
  EXPECT_EQ(lire(verrou), autre);
  const QStringList restes = QDir(dossier.path()).entryList(
      {QStringLiteral(".orifexclient.fic*"), QStringLiteral("*.perime-*"), QStringLiteral("*.rmlock")},
      QDir::Files | QDir::Hidden);
  EXPECT_TRUE(restes.isEmpty()) << restes.join(QLatin1Char(' ')).toStdString();
}

// A taker killed between moving a left lock aside and removing it leaves it beside the file:
// the next start removes it. One a moment old may be in a program's hands, and stays.
TEST_F(Partage, ALockMovedAsideByATakerKilledHalfWayGoesAtTheNextStart) {
  remplir({QStringLiteral("Alice")});
  const QString vieux = chemin + QStringLiteral(".lock.perime-3k9x0");
  const QString frais = chemin + QStringLiteral(".lock.perime-7q2w1");
  dater_il_y_a_deux_minutes(vieux, verrou_du_poste("PC-ATELIER"));
  {
    QFile f(frais);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(verrou_du_poste("PC-ATELIER"));
  }
  ASSERT_TRUE(un.ouvrir().ok);
  EXPECT_FALSE(QFile::exists(vieux));
  EXPECT_TRUE(QFile::exists(frais));
  EXPECT_EQ(contacts(), QStringList{QStringLiteral("Alice")});
}

// One of the programs of the next test: takes the file's lock in a change, says so, and stays
// in it until it is killed.
TEST(PartageProcessus, DISABLED_TientLeVerrou) {
  const QString chemin = qEnvironmentVariable("ORIFEX_ESSAI_FICHIER");
  ASSERT_FALSE(chemin.isEmpty());
  const FichierCarnet f(chemin, chemin + QStringLiteral(".annulation-tenu"));
  (void)f.modifier([](const QByteArray&, QByteArray*) {
    std::fputs("tenu\n", stdout);
    std::fflush(stdout);
    QThread::sleep(60);
    return Resultat::echec(QStringLiteral("attente"));
  });
}

// A program killed on this computer while it held the lock: the next change takes it over at
// once, since a dead holder's lock is freed by the system.
TEST_F(Partage, TheLockOfAWriterKilledOnThisComputerIsTakenOverAtOnce) {
  remplir({QStringLiteral("Alice")});
  QProcess p;
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  e.insert(QStringLiteral("ORIFEX_ESSAI_FICHIER"), chemin);
  p.setProcessEnvironment(e);
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(QCoreApplication::applicationFilePath(),
          {QStringLiteral("--gtest_also_run_disabled_tests"),
           QStringLiteral("--gtest_filter=PartageProcessus.DISABLED_TientLeVerrou")});
  QElapsedTimer t;
  t.start();
  QByteArray sortie;
  while (!sortie.contains("tenu\n") && t.elapsed() < 15000) {
    p.waitForReadyRead(100);
    sortie += p.readAllStandardOutput();
  }
  ASSERT_TRUE(QFile::exists(chemin + QStringLiteral(".lock")));
  // Alive, it keeps the lock.
  EXPECT_FALSE(sous_verrou(chemin, [] { return Resultat{}; }, 300).ok);
  p.kill();
  ASSERT_TRUE(p.waitForFinished(5000));
  t.restart();
  const Resultat r = un.ajouter(client(QStringLiteral("Bob")));
  EXPECT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_LT(t.elapsed(), 2000);
  EXPECT_EQ(contacts(), (QStringList{QStringLiteral("Alice"), QStringLiteral("Bob")}));
  EXPECT_FALSE(QFile::exists(chemin + QStringLiteral(".lock")));
}

// Asks the running copy from another thread, as a later start does from its own process,
// while this thread runs the running copy's event loop.
bool reveiller_en_repondant(const QString& programme) {
  std::atomic<int> r{-1};
  std::thread autre([&] { r = reveiller_instance(programme, 0) ? 1 : 0; });
  while (r < 0) QTest::qWait(10);
  autre.join();
  return r == 1;
}

TEST(InstanceCarnet, AnEmptyLockLeftByAKilledStartIsTakenOver) {
  test::Environnement env;
  const QString verrou = chemin_verrou_instance(QStringLiteral("essai_vide"));
  ASSERT_FALSE(verrou.isEmpty());
  dater_il_y_a_deux_minutes(verrou);
  InstanceUnique premiere(QStringLiteral("essai_vide"));
  EXPECT_TRUE(premiere.premiere());
  EXPECT_TRUE(reveiller_en_repondant(QStringLiteral("essai_vide")));
  // The running copy's lock is as old as the copy: it still keeps the later starts out.
  dater_il_y_a_deux_minutes(verrou, {}, false);
  EXPECT_FALSE(InstanceUnique(QStringLiteral("essai_vide")).premiere());
}

TEST(InstanceCarnet, ALaterStartWakesTheRunningCopy) {
  test::Environnement env;
  auto premiere = std::make_unique<InstanceUnique>(QStringLiteral("essai_instance"));
  ASSERT_TRUE(premiere->premiere());
  QSignalSpy reveil(premiere.get(), &InstanceUnique::reveil);
  {
    InstanceUnique seconde(QStringLiteral("essai_instance"));
    EXPECT_FALSE(seconde.premiere());
  }
  EXPECT_TRUE(reveiller_en_repondant(QStringLiteral("essai_instance")));
  EXPECT_EQ(reveil.size(), 1);
  // Another user (another configuration folder) has its own.
  {
    test::Environnement autre;
    EXPECT_TRUE(InstanceUnique(QStringLiteral("essai_instance")).premiere());
  }
  // Once the running copy ends, the next start is the running one.
  premiere.reset();
  EXPECT_FALSE(reveiller_instance(QStringLiteral("essai_instance"), 0));
  EXPECT_TRUE(InstanceUnique(QStringLiteral("essai_instance")).premiere());
}

// A later start of the address book: the running copy's window comes forward and the start
// ends with 0; a running copy that is stopped or hung keeps its lock and its socket, and the
// system accepts the connection for it, but it never answers: the start says so and ends with 1.
TEST(InstanceCarnet, ALaterStartWakesTheRunningAddressBookOrSaysItDoesNotAnswer) {
  test::Environnement env;
  essai::BoitesEnregistrees boites;
  InstanceUnique premiere(QStringLiteral("orifexclient"));
  ASSERT_TRUE(premiere.premiere());
  QWidget fenetre;
  montrer_au_reveil(premiere, fenetre);
  const InstanceUnique seconde(QStringLiteral("orifexclient"));
  ASSERT_FALSE(seconde.premiere());
  EXPECT_EQ(reveiller_carnet_ouvert(premiere), std::nullopt);

  std::optional<int> fin;
  std::atomic<bool> fini = false;
  std::thread autre([&] {
    fin = reveiller_carnet_ouvert(seconde);
    fini = true;
  });
  while (!fini) QTest::qWait(10);
  autre.join();
  EXPECT_EQ(fin, 0);
  EXPECT_TRUE(fenetre.isVisible());
  EXPECT_TRUE(boites.vues.isEmpty());

  // Stopped: this thread runs no event loop while the later start asks.
  fenetre.hide();
  EXPECT_EQ(reveiller_carnet_ouvert(seconde), 1);
  EXPECT_FALSE(fenetre.isVisible());
  ASSERT_EQ(boites.vues.size(), 1);
  EXPECT_EQ(boites.vues[0].icone, Icone::Avertissement);
  EXPECT_TRUE(boites.vues[0].texte.contains(QStringLiteral("déjà ouvert, mais sa fenêtre ne répond pas")))
      << boites.vues[0].texte.toStdString();
}

TEST(InstanceCarnet, TwoStartsOfTheAddressBookGiveOneWindow) {
  const QString programme = QStringLiteral(ORIFEX_BIN_DIR "/orifexclient");
  if (!QFileInfo(programme).isExecutable()) GTEST_SKIP() << "orifexclient is not built";
  QTemporaryDir config, execution;
  QFile::setPermissions(execution.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  e.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
  e.insert(QStringLiteral("XDG_RUNTIME_DIR"), execution.path());
  e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  QProcess premier, second;
  for (QProcess* p : {&premier, &second}) {
    p->setProcessEnvironment(e);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  }
  premier.start(programme, {});
  ASSERT_TRUE(premier.waitForStarted(5000));
  // Its socket appears once it runs.
  QElapsedTimer t;
  t.start();
  auto socket = [&] {
    return !QDir(execution.path()).entryList({QStringLiteral("orifexclient-*.sock")}, QDir::System | QDir::Files).isEmpty();
  };
  while (!socket() && t.elapsed() < 15000) QTest::qWait(50);
  ASSERT_TRUE(socket());
  second.start(programme, {});
  ASSERT_TRUE(second.waitForFinished(15000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(premier.state(), QProcess::Running);
  premier.terminate();
  if (!premier.waitForFinished(5000)) premier.kill();
}

}  // namespace
}  // namespace orifex::carnet
