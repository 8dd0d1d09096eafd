// The customer file shared by several programs at once: concurrent additions and deletions,
// records found again by their content, undo of every kind of change and never past another
// program's change, characters the file cannot store, leftovers of cut-short writes, and one
// address book per user.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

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
#include <cstring>
#include <optional>
#include <thread>

#include "addressbook/carnet.h"
#include "addressbook/outils.h"
#include "addressbook/saisie.h"
#include "addressbook/ui/reveil.h"
#include "common/cp1252.h"
#include "common/fichier_client.h"
#include "common/instance_unique.h"
#include "common/suivi_attente.h"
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

// A lock whose holder on this computer runs still waits, however old its file.
TEST_F(Partage, ALockWhoseHolderRunsHereIsWaitedForHoweverOld) {
  remplir({QStringLiteral("Alice")});
  const QString verrou = chemin + QStringLiteral(".lock");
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

// How a simulated computer takes the lock: waits `attente_ms`, takes a left lock over after
// `perime_ms`, and names itself `poste` (empty: this computer), with a machine id of its own.
ReglagesVerrou reglages(int attente_ms, int perime_ms, const QString& poste = {}) {
  ReglagesVerrou r;
  r.attente_ms = attente_ms;
  r.perime_ms = perime_ms;
  r.poste = poste;
  if (!poste.isEmpty()) r.machine = "machine-" + poste.toUtf8();
  return r;
}

// Two computers on one shared folder, played by two threads whose locks name two computers, with
// a take-over age of just over a second instead of half a minute.
class DeuxPostes : public Partage {
 protected:
  static constexpr int kPerimeMs = 1500;
  void SetUp() override {
    un.regler_verrou(reglages(20000, kPerimeMs));
    deux.regler_verrou(reglages(20000, kPerimeMs, QStringLiteral("PC-AUTRE")));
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

// Steps of the simulated computers' holders, for the life of the object: `faire` is called at
// each (common/verrou.h) and its answer is the step's.
struct Etapes {
  explicit Etapes(EtapeVerrou faire) { definir_etape_verrou(std::move(faire)); }
  ~Etapes() { definir_etape_verrou({}); }
  Etapes(const Etapes&) = delete;
  Etapes& operator=(const Etapes&) = delete;
};

// The contacts of the records `marque`-0 … `marque`-(n-1) that a computer adds.
QStringList noms(const QString& marque, int n) {
  QStringList r;
  for (int i = 0; i < n; ++i) r << QStringLiteral("%1-%2").arg(marque).arg(i);
  return r;
}

// Adds the records of `noms` one by one; the contacts acknowledged, and the refusals.
void ajouter_tous(const FichierCarnet& f, const QStringList& noms, QStringList* acquittes, QStringList* refus) {
  for (const QString& n : noms) {
    const Resultat r = f.ajouter(client(n));
    if (r.ok) {
      acquittes->append(n);
    } else {
      refus->append(r.message);
    }
  }
}

// A lock that names nobody whole stops nobody for good, whatever it holds: left empty by a
// writer killed while making it, a bare process number (an older writer killed while writing
// it, a file cut short by a full share), a computer line cut short. It is taken over once it
// has not changed for the take-over age, watched on this computer's own clock: its file's date
// two minutes back does not make it older.
TEST_F(DeuxPostes, ALockThatNamesNobodyWholeIsTakenOverOnceUnchangedForTheTakeOverAge) {
  for (const QByteArray& contenu : {QByteArray(), QByteArray("4242\n"), QByteArray("4242"),
                                    QByteArray("4242\norifexclient\nPC-ATEL")}) {
    remplir({QStringLiteral("Alice")});
    dater_il_y_a_deux_minutes(verrou, contenu);
    QElapsedTimer t;
    t.start();
    const Resultat r = un.ajouter(client(QStringLiteral("Bob")));
    EXPECT_TRUE(r.ok) << contenu.constData() << " " << r.message.toStdString();
    EXPECT_GE(t.elapsed(), kPerimeMs) << contenu.constData();
    EXPECT_EQ(contacts(), (QStringList{QStringLiteral("Alice"), QStringLiteral("Bob")})) << contenu.constData();
    EXPECT_FALSE(QFile::exists(verrou));
  }
}

// What nothing frees is named: a folder where the lock file goes (at once), and a lock left in
// a folder that refuses changes (played, where this system lets every folder be written, by a
// share that refuses the move).
TEST_F(DeuxPostes, WhatNoTakeOverCanFreeIsNamed) {
  remplir({QStringLiteral("Alice")});
  const QByteArray avant = lire(chemin);
  ASSERT_TRUE(QDir().mkdir(verrou));
  // At once: refused at the first look, before any step of a wait, whatever the machine's pace.
  int attentes = 0;
  Resultat r;
  {
    SuiviAttenteActif suivi([&](const AvancementAttente&) {
      ++attentes;
      return true;
    });
    r = un.ajouter(client(QStringLiteral("Bob")));
  }
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("est un dossier"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QDir::toNativeSeparators(verrou))) << r.message.toStdString();
  EXPECT_EQ(attentes, 0) << "refused only after waiting";
  EXPECT_EQ(lire(chemin), avant);
  ASSERT_TRUE(QDir().rmdir(verrou));

  dater_il_y_a_deux_minutes(verrou, verrou_du_poste("PC-ATELIER"));
  ASSERT_TRUE(QFile::setPermissions(dossier.path(), QFile::ReadOwner | QFile::ExeOwner));
  const bool fige = ::access(QFile::encodeName(dossier.path()).constData(), W_OK) != 0;
  {
    Etapes etapes([&](const char* etape, const QString&) {
      return !fige && QByteArray(etape) == "reprise" ? EROFS : 0;
    });
    r = un.ajouter(client(QStringLiteral("Bob")));
  }
  QFile::setPermissions(dossier.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("ne peut pas être retiré"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QStringLiteral("protégé en écriture"))) << r.message.toStdString();
  EXPECT_EQ(lire(chemin), avant);
  EXPECT_EQ(lire(verrou), verrou_du_poste("PC-ATELIER"));
}

// A lock of another computer is taken over once a taker has watched it unchanged for the
// take-over age; until then a change fails naming that computer. Its file's date is never set
// against this computer's clock: a live holder whose clock is two minutes behind, renewing its
// lock, keeps it; a left one dated ahead is taken over all the same.
TEST_F(DeuxPostes, ALockOfAnotherComputerIsTakenOverOnlyOnceUnchangedForTheTakeOverAge) {
  remplir({QStringLiteral("Alice")});
  dater_il_y_a_deux_minutes(verrou, verrou_du_poste("PC-ATELIER"));
  const QByteArray avant = lire(chemin);
  bool fait = false;
  ReglagesVerrou court = reglages(300, kPerimeMs);
  Resultat r = sous_verrou(chemin, [&](const VerrouPartage&) { fait = true; return Resultat{}; }, court);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(fait);
  EXPECT_TRUE(r.message.contains(QStringLiteral("par l'ordinateur « PC-ATELIER »"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QStringLiteral("réessayez dans un instant")));
  EXPECT_EQ(lire(verrou), verrou_du_poste("PC-ATELIER"));

  QElapsedTimer t;
  t.start();
  r = un.ajouter(client(QStringLiteral("Bob")));
  EXPECT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_GE(t.elapsed(), kPerimeMs);
  EXPECT_EQ(contacts(), (QStringList{QStringLiteral("Alice"), QStringLiteral("Bob")}));

  // Renewed by a computer whose clock is two minutes behind: every renewal dates the file two
  // minutes back.
  std::atomic<bool> fin = false;
  std::thread retard([&] {
    for (int n = 0; !fin; ++n) {
      {
        QFile f(verrou);
        if (f.open(QIODevice::WriteOnly)) {
          f.write(verrou_du_poste("PC-RETARD") + QByteArray::number(n) + '\n');
          f.flush();
          f.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime);
        }
      }
      QThread::msleep(kPerimeMs / 6);
    }
  });
  QThread::msleep(50);
  court.attente_ms = 3 * kPerimeMs;
  fait = false;
  r = sous_verrou(chemin, [&](const VerrouPartage&) { fait = true; return Resultat{}; }, court);
  fin = true;
  retard.join();
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(fait);
  EXPECT_TRUE(r.message.contains(QStringLiteral("« PC-RETARD »"))) << r.message.toStdString();

  // Left, and dated an hour ahead.
  {
    QFile f(verrou);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(verrou_du_poste("PC-AVANCE"));
    f.flush();
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
  }
  r = un.ajouter(client(QStringLiteral("Carl")));
  EXPECT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(contacts(), (QStringList{QStringLiteral("Alice"), QStringLiteral("Bob"), QStringLiteral("Carl")}));
}

// A holder caught rewriting its lock when the wait ends (the file empty for that moment) is still
// the computer named: the user is told whom to ask, not "another program".
TEST_F(DeuxPostes, TheHolderSeenLastIsNamedEvenIfCaughtRewritingItsLock) {
  remplir({QStringLiteral("Alice")});
  const QByteArray avant = lire(chemin);
  {
    QFile f(verrou);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(verrou_du_poste("PC-ATELIER"));
  }
  std::thread reecriture([&] {
    QThread::msleep(150);
    QFile f(verrou);
    if (f.open(QIODevice::WriteOnly)) f.flush();  // opened to be rewritten: empty from now on
  });
  bool fait = false;
  const Resultat r =
      sous_verrou(chemin, [&](const VerrouPartage&) { fait = true; return Resultat{}; }, reglages(600, 60000));
  reecriture.join();
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(fait);
  EXPECT_TRUE(r.message.contains(QStringLiteral("par l'ordinateur « PC-ATELIER »"))) << r.message.toStdString();
  EXPECT_EQ(lire(chemin), avant);
}

// An address book that starts while another computer adds its first customers: its start finds
// no file and creates one, slowly. The other computer's additions wait for it, and every one
// acknowledged is kept.
TEST_F(DeuxPostes, AStartThatFindsTheFileMissingKeepsWhatAnotherComputerAdds) {
  ASSERT_FALSE(QFile::exists(chemin));
  QStringList acquittes, refus;
  std::thread autre;
  {
    Etapes etapes([&](const char* etape, const QString& poste) {
      if (QByteArray(etape) == "creation" && poste != QStringLiteral("PC-AUTRE")) {
        autre = std::thread([&] { ajouter_tous(deux, noms(QStringLiteral("B"), 5), &acquittes, &refus); });
        QThread::msleep(3 * kPerimeMs);
      }
      return 0;
    });
    const Resultat r = un.ouvrir();
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_TRUE(autre.joinable());
    autre.join();
  }
  EXPECT_TRUE(refus.isEmpty()) << refus.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(acquittes, noms(QStringLiteral("B"), 5));
  EXPECT_EQ(contacts(), acquittes);
}

// A computer frozen whole (both its threads) right after its last look at the lock, past the
// take-over age: the other computer takes the lock over and adds five records. Woken, the
// frozen one finds the file it read replaced, writes nothing and says so; all five are kept.
TEST_F(DeuxPostes, AWriterFrozenBeforeItsLastStepLosesNothingOfWhatTheOtherAdded) {
  remplir({QStringLiteral("Alice")});
  std::atomic<bool> gele = false;
  QStringList acquittes, refus;
  std::thread autre;
  Resultat r;
  {
    Etapes etapes([&](const char* etape, const QString& poste) {
      if (poste == QStringLiteral("PC-AUTRE")) return 0;
      const QByteArray e(etape);
      if (e == "renouvellement") {
        while (gele) QThread::msleep(5);
      } else if (e == "remplacement" && !autre.joinable()) {
        gele = true;
        autre = std::thread([&] { ajouter_tous(deux, noms(QStringLiteral("B"), 5), &acquittes, &refus); });
        QThread::msleep(3 * kPerimeMs);
        gele = false;
      }
      return 0;
    });
    r = un.ajouter(client(QStringLiteral("Gelé")));
    autre.join();
  }
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("n'a pas été enregistré"))) << r.message.toStdString();
  EXPECT_TRUE(refus.isEmpty()) << refus.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(contacts(), QStringList{QStringLiteral("Alice")} + noms(QStringLiteral("B"), 5));

  // Whatever the lock says, the file read must still be the one in place: one written behind
  // the lock's back (a holder that wrongly believed it held it) is never written over.
  const QList<FicheClient> ailleurs = {client(QStringLiteral("Ailleurs"))};
  {
    Etapes etapes([&](const char* etape, const QString&) {
      if (QByteArray(etape) == "remplacement") essai::ecrire_fiches(chemin, ailleurs);
      return 0;
    });
    r = un.ajouter(client(QStringLiteral("Derrière")));
  }
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("n'a pas été enregistré"))) << r.message.toStdString();
  EXPECT_EQ(contacts(), QStringList{QStringLiteral("Ailleurs")});
}

// A customer file that is there opens at once beside another computer's lock, left or live:
// only a missing file's creation needs the lock. A creation that must wait for a left lock
// tells the follower of the wait (the window that says it) where it stands at each try, and
// stops, creating nothing and leaving the lock, when the follower gives up.
TEST_F(DeuxPostes, AnExistingFileOpensAtOnceBesideALockAndACreationsWaitCanBeGivenUp) {
  un.regler_verrou(reglages(20000, 60000));
  dater_il_y_a_deux_minutes(verrou, verrou_du_poste("PC-ATELIER"));
  remplir({QStringLiteral("Alice")});
  QElapsedTimer t;
  t.start();
  Resultat r;
  int attentes = 0;
  {
    SuiviAttenteActif suivi([&](const AvancementAttente&) {
      ++attentes;
      return true;
    });
    r = un.ouvrir();
  }
  EXPECT_TRUE(r.ok) << r.message.toStdString();
  // Not a step of a wait; and a bound only a wait for the lock (a minute here) exceeds.
  EXPECT_EQ(attentes, 0);
  EXPECT_LT(t.elapsed(), 15000);
  EXPECT_EQ(contacts(), QStringList{QStringLiteral("Alice")});
  EXPECT_EQ(lire(verrou), verrou_du_poste("PC-ATELIER"));

  ASSERT_TRUE(QFile::remove(chemin));
  QList<AvancementAttente> vus;
  {
    SuiviAttenteActif suivi([&](const AvancementAttente& ou) {
      vus.append(ou);
      return ou.ecoule_ms < 300;
    });
    t.restart();
    r = un.ouvrir();
  }
  EXPECT_LT(t.elapsed(), 15000);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("abandonné l'attente"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QStringLiteral("« PC-ATELIER »"))) << r.message.toStdString();
  EXPECT_FALSE(QFile::exists(chemin));
  EXPECT_EQ(lire(verrou), verrou_du_poste("PC-ATELIER"));
  ASSERT_GE(vus.size(), 2);
  for (const AvancementAttente& ou : vus) {
    EXPECT_EQ(ou.objet, QStringLiteral("le fichier client"));
    EXPECT_EQ(ou.occupant, QStringLiteral("PC-ATELIER"));
    // Left as it is, the lock is taken over once unchanged for the take-over age, counted from
    // the wait's first look, which came before its first report.
    EXPECT_GE(ou.limite_ms, 60000);
    EXPECT_LE(ou.limite_ms, 60000 + vus.first().ecoule_ms);
  }
  EXPECT_GE(vus.last().ecoule_ms, 300);
}

// A change waiting for another computer's live lock is told where it stands (the wait ends at
// `attente_ms`), and given up leaves the file as it was. What is measured is the wait as it is
// said and given up, for as long as the holder's take-over age: this computer's own take-over
// age is set past that, so that a holder whose renewals a loaded machine delays is still the
// live holder the wait is for, never taken over in the middle of the test.
TEST_F(DeuxPostes, AChangeWaitingForALiveLockIsFollowedAndGivenUpChangesNothing) {
  un.regler_verrou(reglages(20000, 6 * kPerimeMs));
  remplir({QStringLiteral("Alice")});
  const QByteArray avant = lire(chemin);
  std::atomic<bool> tenu = false, fin = false;
  std::thread autre([&] {
    (void)deux.modifier([&](const QByteArray&, QByteArray*) {
      tenu = true;
      while (!fin) QThread::msleep(5);
      return Resultat::echec(QStringLiteral("attente"));
    });
  });
  while (!tenu) QThread::msleep(1);
  QList<AvancementAttente> vus;
  Resultat r;
  {
    SuiviAttenteActif suivi([&](const AvancementAttente& ou) {
      vus.append(ou);
      return ou.ecoule_ms < kPerimeMs;
    });
    r = un.ajouter(client(QStringLiteral("Bob")));
  }
  fin = true;
  autre.join();
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("abandonné l'attente"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QStringLiteral("« PC-AUTRE »"))) << r.message.toStdString();
  EXPECT_EQ(lire(chemin), avant);
  ASSERT_FALSE(vus.isEmpty());
  EXPECT_EQ(vus.last().occupant, QStringLiteral("PC-AUTRE"));
  EXPECT_GE(vus.last().ecoule_ms, kPerimeMs);
  // Renewed, the lock never looks left: the wait ends with its own time, counted from its first
  // look, which came before its first report (not from the start of the test's clock).
  for (const AvancementAttente& ou : vus) {
    EXPECT_GE(ou.limite_ms, 20000);
    EXPECT_LE(ou.limite_ms, 20000 + vus.first().ecoule_ms);
  }
}

// A wait shorter than the take-over age, for a live lock: the longest wait said at first (the
// lock might be left) is never said shorter once renewals show it live, and the wait still
// ends at its own end.
TEST_F(DeuxPostes, TheLongestWaitSaidIsNeverSaidShorter) {
  remplir({QStringLiteral("Alice")});
  std::atomic<bool> tenu = false, fin = false;
  std::thread autre([&] {
    (void)deux.modifier([&](const QByteArray&, QByteArray*) {
      tenu = true;
      while (!fin) QThread::msleep(5);
      return Resultat::echec(QStringLiteral("attente"));
    });
  });
  while (!tenu) QThread::msleep(1);
  un.regler_verrou(reglages(kPerimeMs / 2, kPerimeMs));
  QList<qint64> limites;
  Resultat r;
  {
    SuiviAttenteActif suivi([&](const AvancementAttente& ou) {
      limites.append(ou.limite_ms);
      return true;
    });
    r = un.ajouter(client(QStringLiteral("Bob")));
  }
  fin = true;
  autre.join();
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("« PC-AUTRE »"))) << r.message.toStdString();
  ASSERT_FALSE(limites.isEmpty());
  for (qsizetype i = 1; i < limites.size(); ++i) {
    ASSERT_GE(limites[i], limites[i - 1]) << "said " << limites[i - 1] << " ms, then " << limites[i];
  }
}

// Computer Z adds a customer; computer Y adds one and is frozen whole just before its rename,
// past the take-over age; Z's undo takes the lock over and is done. Y, woken, writes nothing
// and says that another computer changed the file: the undo stays undone.
TEST_F(DeuxPostes, AnUndoTakenOverFromAWriterFrozenBeforeItsRenameStaysUndone) {
  remplir({QStringLiteral("Alice")});
  ASSERT_TRUE(un.ajouter(client(QStringLiteral("Z-1"))).ok);
  std::atomic<bool> gele = false, annule = false;
  Resultat ry, rz;
  {
    Etapes etapes([&](const char* etape, const QString& poste) {
      if (poste != QStringLiteral("PC-AUTRE")) return 0;
      const QByteArray e(etape);
      if (e == "renouvellement") {
        while (gele) QThread::msleep(5);
      } else if (e == "renommage") {
        gele = true;
        while (!annule) QThread::msleep(5);
        gele = false;
      }
      return 0;
    });
    std::thread y([&] { ry = deux.ajouter(client(QStringLiteral("Y-1"))); });
    while (!gele) QThread::msleep(1);
    rz = un.annuler();
    annule = true;
    y.join();
  }
  EXPECT_TRUE(rz.ok) << rz.message.toStdString();
  EXPECT_FALSE(ry.ok);
  EXPECT_TRUE(ry.message.contains(QStringLiteral("n'a pas été enregistré"))) << ry.message.toStdString();
  EXPECT_TRUE(ry.message.contains(QStringLiteral("qui a modifié le fichier entre-temps"))) << ry.message.toStdString();
  EXPECT_TRUE(ry.message.contains(QStringLiteral("Rien n'a été écrit"))) << ry.message.toStdString();
  EXPECT_FALSE(ry.message.contains(QStringLiteral("système"))) << ry.message.toStdString();
  EXPECT_EQ(contacts(), QStringList{QStringLiteral("Alice")});
}

// A holder whose lock was moved aside (a taker between its move and its own lock) while it
// wrote is told so, not that the share did not answer; it writes nothing.
TEST_F(DeuxPostes, AHolderWhoseLockWasMovedAsideIsToldSo) {
  remplir({QStringLiteral("Alice")});
  const QByteArray avant = lire(chemin);
  std::atomic<int> renouvellements = 0;
  Resultat r;
  {
    Etapes etapes([&](const char* etape, const QString& poste) {
      if (poste == QStringLiteral("PC-AUTRE")) return 0;
      const QByteArray e(etape);
      if (e == "renouvellement") {
        ++renouvellements;
      } else if (e == "remplacement") {
        EXPECT_TRUE(QFile::rename(verrou, verrou + QStringLiteral(".perime-essai")));
        // Until a renewal has looked at the lock since: the second one begins after the first
        // ended.
        const int depuis = renouvellements;
        QElapsedTimer t;
        t.start();
        while (renouvellements < depuis + 2 && t.elapsed() < 60000) QThread::msleep(5);
      }
      return 0;
    });
    r = un.ajouter(client(QStringLiteral("Bob")));
  }
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("a été écarté"))) << r.message.toStdString();
  EXPECT_FALSE(r.message.contains(QStringLiteral("n'a pas répondu"))) << r.message.toStdString();
  EXPECT_EQ(lire(chemin), avant);
  QFile::remove(verrou + QStringLiteral(".perime-essai"));
}

// A taker frozen at its take-over step (a left lock judged left, just before it is moved
// aside), while another computer takes that lock over and holds its own, live: woken, the
// frozen one moves the live lock aside, finds it is not the one it judged, and puts it back.
// Nobody is ever inside twice, and both changes are kept.
TEST_F(DeuxPostes, ATakerFrozenAtItsTakeOverStepPutsBackTheLiveLockItFinds) {
  remplir({QStringLiteral("Alice")});
  dater_il_y_a_deux_minutes(verrou, verrou_du_poste("PC-ATELIER"));
  std::atomic<int> dedans = 0, au_plus = 0;
  std::atomic<bool> arrete = false, autre_dedans = false, repris = false;
  auto changement = [&](const QString& nom, std::atomic<bool>* signal) {
    return [&, nom, signal](const QByteArray& avant, QByteArray* apres) {
      const int n = ++dedans;
      for (int m = au_plus; n > m && !au_plus.compare_exchange_weak(m, n);) {
      }
      if (signal) {
        *signal = true;
        // Inside until the frozen taker has woken and made its move.
        QElapsedTimer t;
        t.start();
        while (!repris && t.elapsed() < 60000) QThread::msleep(5);
        QThread::msleep(2 * kPerimeMs / 3);
      }
      *apres = avant + FichierClient::encoder(client(nom));
      --dedans;
      return Resultat{};
    };
  };
  Resultat r_un, r_deux;
  {
    Etapes etapes([&](const char* etape, const QString& poste) {
      if (QByteArray(etape) == "reprise" && poste != QStringLiteral("PC-AUTRE") && !arrete.exchange(true)) {
        QElapsedTimer t;
        t.start();
        while (!autre_dedans && t.elapsed() < 60000) QThread::msleep(5);
        repris = true;
      }
      return 0;
    });
    std::thread a([&] { r_un = un.modifier(changement(QStringLiteral("Un"), nullptr)); });
    while (!arrete) QThread::msleep(1);
    std::thread b([&] { r_deux = deux.modifier(changement(QStringLiteral("Deux"), &autre_dedans)); });
    a.join();
    b.join();
  }
  EXPECT_TRUE(r_deux.ok) << r_deux.message.toStdString();
  EXPECT_TRUE(r_un.ok) << r_un.message.toStdString();
  EXPECT_EQ(au_plus, 1);
  EXPECT_EQ(contacts(), (QStringList{QStringLiteral("Alice"), QStringLiteral("Deux"), QStringLiteral("Un")}));
  EXPECT_FALSE(QFile::exists(verrou));
}

// A left lock is judged by how long it stays unchanged on the taker's steady clock, never by
// its date set against a wall clock: dated an hour ahead or a day back, naming a computer or
// nobody, it is taken over once unchanged for the take-over age, neither sooner nor never.
// The wait is given up past a bound only a hang reaches, so that a fault fails in seconds.
TEST_F(DeuxPostes, ALeftLockIsTakenOverAfterTheTakeOverAgeWhateverItsDate) {
  remplir({QStringLiteral("Alice")});
  const QByteArray contenus[] = {verrou_du_poste("PC-AVANCE"), QByteArray()};
  const qint64 decalages[] = {3600, -86400};
  QStringList attendus = {QStringLiteral("Alice")};
  int n = 0;
  for (const QByteArray& contenu : contenus) {
    for (const qint64 decalage : decalages) {
      {
        QFile f(verrou);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        f.flush();
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(decalage),
                                  QFileDevice::FileModificationTime));
      }
      const QString nom = QStringLiteral("N-%1").arg(++n);
      QElapsedTimer t;
      t.start();
      Resultat r;
      {
        SuiviAttenteActif borne([](const AvancementAttente& ou) { return ou.ecoule_ms < 8 * kPerimeMs; });
        r = un.ajouter(client(nom));
      }
      EXPECT_TRUE(r.ok) << contenu.constData() << decalage << " " << r.message.toStdString();
      EXPECT_GE(t.elapsed(), kPerimeMs) << contenu.constData() << decalage;
      if (r.ok) attendus << nom;
      EXPECT_EQ(contacts(), attendus);
      QFile::remove(verrou);
    }
  }
}

// Renewals that fail (a share that refuses the lock file's writes) are noticed: the write is
// refused once the last one that succeeded is older than a third of the take-over age, and the
// message says why.
TEST_F(DeuxPostes, AFailedRenewalIsNoticedAndSaid) {
  remplir({QStringLiteral("Alice")});
  const QByteArray avant = lire(chemin);
  Etapes etapes([](const char* etape, const QString& poste) {
    return QByteArray(etape) == "renouvellement" && poste != QStringLiteral("PC-AUTRE") ? EIO : 0;
  });
  const Resultat r = un.modifier([&](const QByteArray& a, QByteArray* apres) {
    QThread::msleep(kPerimeMs / 2);
    *apres = a + FichierClient::encoder(client(QStringLiteral("Bob")));
    return Resultat{};
  });
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("n'a pas pu être renouvelé"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QString::fromLocal8Bit(std::strerror(EIO)))) << r.message.toStdString();
  EXPECT_EQ(lire(chemin), avant);
  EXPECT_FALSE(QFile::exists(verrou));
}

// A renewal that hangs (a share that stops answering) holds nothing but itself: the write is
// refused, saying so, rather than made under a lock nobody renewed.
TEST_F(DeuxPostes, AHangingRenewalIsNoticedAndSaid) {
  remplir({QStringLiteral("Alice")});
  const QByteArray avant = lire(chemin);
  std::atomic<bool> une = false;
  Etapes etapes([&](const char* etape, const QString& poste) {
    if (QByteArray(etape) == "renouvellement" && poste != QStringLiteral("PC-AUTRE") && !une.exchange(true)) {
      QThread::msleep(2 * kPerimeMs);
    }
    return 0;
  });
  const Resultat r = un.modifier([&](const QByteArray& a, QByteArray* apres) {
    QThread::msleep(kPerimeMs / 2);
    *apres = a + FichierClient::encoder(client(QStringLiteral("Bob")));
    return Resultat{};
  });
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("n'a pas pu être renouvelé"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QStringLiteral("n'a pas répondu à temps"))) << r.message.toStdString();
  EXPECT_EQ(lire(chemin), avant);
}

// The lock file's first sync held back three times the take-over age (a slow share): its
// holder renews it meanwhile, so the other computer waits, and both changes are kept.
TEST_F(DeuxPostes, ASlowFirstSyncOfTheLockLetsNobodyTakeItOver) {
  remplir({QStringLiteral("Alice")});
  std::atomic<bool> dans_la_synchronisation = false;
  QStringList acquittes, refus;
  Resultat r;
  {
    Etapes etapes([&](const char* etape, const QString& poste) {
      if (QByteArray(etape) == "synchronisation" && poste != QStringLiteral("PC-AUTRE") &&
          !dans_la_synchronisation.exchange(true)) {
        QThread::msleep(3 * kPerimeMs);
      }
      return 0;
    });
    std::thread lent([&] { r = un.ajouter(client(QStringLiteral("Lent"))); });
    while (!dans_la_synchronisation) QThread::msleep(1);
    ajouter_tous(deux, noms(QStringLiteral("B"), 2), &acquittes, &refus);
    lent.join();
  }
  EXPECT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_TRUE(refus.isEmpty()) << refus.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(contacts(), QStringList({QStringLiteral("Alice"), QStringLiteral("Lent")}) + noms(QStringLiteral("B"), 2));
}

// Two computers of one host name (cloned images, a default name) on a share whose locks stay on
// each computer: told apart by their machine id, or by their boot id, neither takes the
// other's live lock.
TEST_F(DeuxPostes, TwoComputersOfOneHostNameNeverTakeEachOthersLiveLock) {
  const struct {
    const char* machine_deux;
    const char* demarrage_deux;
  } cas[] = {{"machine-b", "demarrage-a"}, {"machine-a", "demarrage-b"}};
  for (const auto& c : cas) {
    remplir({QStringLiteral("Alice")});
    ReglagesVerrou r_un = reglages(20000, kPerimeMs, QStringLiteral("PC-CLONE"));
    r_un.machine = "machine-a";
    r_un.demarrage = "demarrage-a";
    r_un.verrou_systeme = false;
    ReglagesVerrou r_deux = r_un;
    r_deux.machine = c.machine_deux;
    r_deux.demarrage = c.demarrage_deux;
    un.regler_verrou(r_un);
    deux.regler_verrou(r_deux);
    std::atomic<bool> commence = false;
    Resultat lent;
    std::thread a([&] {
      lent = un.modifier([&](const QByteArray& avant, QByteArray* apres) {
        commence = true;
        QThread::msleep(2 * kPerimeMs);
        *apres = avant + FichierClient::encoder(client(QStringLiteral("Lent")));
        return Resultat{};
      });
    });
    while (!commence) QThread::msleep(1);
    QStringList acquittes, refus;
    ajouter_tous(deux, noms(QStringLiteral("B"), 2), &acquittes, &refus);
    a.join();
    EXPECT_TRUE(lent.ok) << c.machine_deux << " " << lent.message.toStdString();
    EXPECT_TRUE(refus.isEmpty()) << refus.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(contacts(), QStringList({QStringLiteral("Alice"), QStringLiteral("Lent")}) + noms(QStringLiteral("B"), 2))
        << c.machine_deux;
  }
}

// The guard that takers of an older kind took (`.lock.rmlock`) delays nobody past the lock's own
// age, whether its taker was killed on another computer or is stopped on this one; and a taker
// frozen in the middle of a take-over blocks no other, and loses nothing when it wakes.
TEST_F(DeuxPostes, AFrozenOrKilledTakerDelaysNobodyPastTheLocksAge) {
  remplir({QStringLiteral("Alice")});
  const QString garde = verrou + QStringLiteral(".rmlock");
  dater_il_y_a_deux_minutes(verrou, verrou_du_poste("PC-ATELIER"));
  {
    QFile f(garde);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(verrou_du_poste("PC-PRENEUR"));
  }
  const ReglagesVerrou r8 = reglages(8000, kPerimeMs);
  FichierCarnet f8(chemin, dossier.filePath(QStringLiteral("oldtemp8")));
  f8.regler_verrou(r8);
  Resultat r = f8.ajouter(client(QStringLiteral("Bob")));
  EXPECT_TRUE(r.ok) << r.message.toStdString();
  ASSERT_TRUE(QFile::remove(garde));

  QLockFile arretee(garde);
  ASSERT_TRUE(arretee.tryLock(0));
  dater_il_y_a_deux_minutes(verrou, verrou_du_poste("PC-ATELIER"));
  r = f8.ajouter(client(QStringLiteral("Carl")));
  EXPECT_TRUE(r.ok) << r.message.toStdString();
  arretee.unlock();

  // A third computer stops inside its take-over, just before it moves the left lock aside.
  FichierCarnet trois(chemin, dossier.filePath(QStringLiteral("oldtemp3")));
  trois.regler_verrou(reglages(20000, kPerimeMs, QStringLiteral("PC-TROIS")));
  dater_il_y_a_deux_minutes(verrou, verrou_du_poste("PC-ATELIER"));
  std::atomic<bool> arrete = false, repris = false;
  Resultat r3;
  QStringList acquittes, refus;
  {
    Etapes etapes([&](const char* etape, const QString& poste) {
      if (QByteArray(etape) == "reprise" && poste == QStringLiteral("PC-TROIS") && !arrete.exchange(true)) {
        while (!repris) QThread::msleep(5);
      }
      return 0;
    });
    std::thread t3([&] { r3 = trois.ajouter(client(QStringLiteral("Trois"))); });
    while (!arrete) QThread::msleep(1);
    ajouter_tous(deux, noms(QStringLiteral("B"), 3), &acquittes, &refus);
    repris = true;
    t3.join();
  }
  EXPECT_TRUE(refus.isEmpty()) << refus.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(acquittes, noms(QStringLiteral("B"), 3));
  EXPECT_TRUE(r3.ok) << r3.message.toStdString();
  QStringList attendus = {QStringLiteral("Alice"), QStringLiteral("Bob"), QStringLiteral("Carl")};
  attendus += acquittes;
  attendus << QStringLiteral("Trois");
  EXPECT_EQ(contacts(), attendus);
  EXPECT_FALSE(QFile::exists(verrou));
}

// A change whose lock another computer took and then released names that computer all the
// same; and what writers killed before their rename left goes with the next change.
TEST_F(DeuxPostes, TheLostLockNamesItsTakerAfterItsReleaseAndKilledWritersLeftoversGo) {
  remplir({QStringLiteral("Alice")});
  const QByteArray avant = lire(chemin);
  const Resultat r = un.modifier([&](const QByteArray& a, QByteArray* apres) {
    prendre_a_la_place(verrou, verrou_du_poste("PC-ATELIER"));
    QThread::msleep(kPerimeMs / 2);
    EXPECT_TRUE(QFile::remove(verrou));
    *apres = a + FichierClient::encoder(client(QStringLiteral("Perdu")));
    return Resultat{};
  });
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("l'ordinateur « PC-ATELIER »"))) << r.message.toStdString();
  EXPECT_EQ(lire(chemin), avant);

  const QStringList restes = {dossier.filePath(QStringLiteral(".orifexclient.fic~orifexclient-ecriture-aB3xYz09")),
                              dossier.filePath(QStringLiteral(".orifexclient.fic~orifexclient-ecriture-Zz0Zz0Zz"))};
  for (const QString& c : restes) {
    QFile f(c);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(avant);
  }
  ASSERT_TRUE(deux.ajouter(client(QStringLiteral("Bob"))).ok);
  for (const QString& c : restes) EXPECT_FALSE(QFile::exists(c)) << c.toStdString();
}

// Waiters that outlived their own wait for a left lock: once one of them takes it over, every
// other gets a fresh wait for the new holder, on other computers or on one, and none is refused
// for a write that lasted milliseconds.
TEST_F(DeuxPostes, WaitersPastTheirEndGetAFreshWaitForTheNewHolderOfATakenOverLock) {
  for (const bool un_seul_poste : {false, true}) {
    remplir({QStringLiteral("Alice")});
    dater_il_y_a_deux_minutes(verrou, verrou_du_poste("PC-MORT"));
    QList<std::shared_ptr<FichierCarnet>> postes;
    for (int i = 0; i < 6; ++i) {
      auto f = std::make_shared<FichierCarnet>(chemin, dossier.filePath(QStringLiteral("oldtemp-p%1").arg(i)));
      // Each waits less than the take-over age: all are past their end when the lock is taken.
      f->regler_verrou(reglages(kPerimeMs * 2 / 3, kPerimeMs,
                                un_seul_poste ? QStringLiteral("PC-UN") : QStringLiteral("PC-%1").arg(i)));
      postes << f;
    }
    // What is measured is that no waiter gives up for having waited past its own end. A writer
    // whose own lock a loaded machine kept from being renewed within the take-over age is taken
    // over as the rules say, and refused saying so, having written nothing: it saves again, as
    // its user would, and that refusal is not the one this test looks for.
    QList<Resultat> r(postes.size());
    std::vector<std::thread> fils;
    for (int i = 0; i < postes.size(); ++i) {
      fils.emplace_back([&, i] {
        for (int essai = 0; essai < 5; ++essai) {
          r[i] = postes[i]->ajouter(client(QStringLiteral("P-%1").arg(i)));
          if (r[i].ok || !r[i].message.contains(QStringLiteral("Rien n'a été écrit : recommencez"))) break;
        }
      });
    }
    for (std::thread& t : fils) t.join();
    QStringList refus;
    for (const Resultat& x : r) {
      if (!x.ok) refus << x.message;
    }
    EXPECT_TRUE(refus.isEmpty()) << un_seul_poste << " " << refus.join(QLatin1Char('\n')).toStdString();
    QStringList vus = contacts();
    vus.sort();
    EXPECT_EQ(vus, QStringList({QStringLiteral("Alice")}) + noms(QStringLiteral("P"), 6)) << un_seul_poste;
    EXPECT_FALSE(QFile::exists(verrou));
  }
}

// The end of a wait and the time a lock has stayed unchanged start from one look: a wait as long
// as a left lock takes to look left keeps waiting for it, however long its first look took.
TEST_F(DeuxPostes, AWaitAsLongAsALockTakesToLookLeftIsNotRefusedAtItsEnd) {
  remplir({QStringLiteral("Alice")});
  dater_il_y_a_deux_minutes(verrou, verrou_du_poste("PC-MORT"));
  un.regler_verrou(reglages(kPerimeMs / 3, kPerimeMs));
  Resultat r;
  {
    Etapes etapes([&](const char* etape, const QString&) {
      if (QByteArray(etape) == "regard") QThread::msleep(100);
      return 0;
    });
    r = un.ajouter(client(QStringLiteral("Bob")));
  }
  EXPECT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(contacts(), (QStringList{QStringLiteral("Alice"), QStringLiteral("Bob")}));
}

// A lock longer than a look reads, with this computer's own lines first and a line end just
// where the look stops.
QByteArray verrou_trop_long() {
  QByteArray r("4242\norifexclient\nPC-ICI\nmachine-ici\nboot\n");
  while (r.size() < 4096) r += QByteArray(std::min<qsizetype>(60, 4095 - r.size()), 'z') + '\n';
  return r + "suite sans fin de ligne";
}

// A lock cut short, or longer than any holder writes, names nobody for sure: neither a host
// line cut short (here to this computer's own name), nor a lock cut right after its host line,
// nor a whole host line followed by a machine line cut short, nor this computer's whole lines
// followed by more than a look reads, makes it a lock of this computer, taken over at once; it
// is waited for as a lock of nobody, and the refusal names no computer. A whole lock of a
// computer of the same name and another machine is named: a computer is known by its machine.
TEST_F(DeuxPostes, ALockCutShortIsNeverReadAsWhole) {
  const struct {
    QByteArray contenu;
    const char* poste;
    const char* nomme;
  } cas[] = {
      {QByteArray("4242\norifexclient\nPC"), "PC", nullptr},
      {QByteArray("4242\norifexclient\nPC\n"), "PC", nullptr},
      {QByteArray("4242\norifexclient\nPC-ATELIER\n0f1e"), "PC-ATELIER", nullptr},
      {QByteArray("4242\norifexclient\nPC-ATELIER\n0f1e2d3c4b5a\nbo"), "PC-ATELIER", nullptr},
      {verrou_trop_long(), "PC-ICI", nullptr},
      {verrou_du_poste("PC-ATELIER"), "PC-ATELIER", "PC-ATELIER"},
  };
  for (const auto& c : cas) {
    remplir({QStringLiteral("Alice")});
    const QByteArray avant = lire(chemin);
    dater_il_y_a_deux_minutes(verrou, c.contenu);
    ReglagesVerrou r = reglages(300, kPerimeMs, QString::fromLatin1(c.poste));
    r.machine = c.contenu.startsWith("4242\norifexclient\nPC-ICI") ? "machine-ici" : "une-autre-machine";
    r.demarrage = "boot";
    r.verrou_systeme = false;
    un.regler_verrou(r);
    const Resultat res = un.ajouter(client(QStringLiteral("Bob")));
    EXPECT_FALSE(res.ok) << c.contenu.constData();
    EXPECT_EQ(lire(chemin), avant) << c.contenu.constData();
    EXPECT_EQ(lire(verrou), c.contenu);
    if (c.nomme) {
      EXPECT_TRUE(res.message.contains(QStringLiteral("l'ordinateur « %1 »").arg(QLatin1String(c.nomme))))
          << res.message.toStdString();
    } else {
      EXPECT_TRUE(res.message.contains(QStringLiteral("par un autre programme"))) << res.message.toStdString();
    }
  }
}

// On a share that cannot swap two names, a lock moved aside by a taker that then finds it
// renewed is put back in place, by whichever way the share allows (a rename that refuses to
// replace, a hard link, a plain rename), and taken over only once it stays unchanged again; a
// lock made in its place meanwhile is never replaced. When no way puts it back, the taker says
// so and changes nothing.
TEST_F(DeuxPostes, ALockMovedAsideIsPutBackWithoutReplacingANewerOne) {
  const struct {
    int remise, lien, renommage;  // the error each way fails with (0: it works)
    bool nouveau;                 // a lock made in its place while it was aside
    bool remis;
  } cas[] = {{0, 0, 0, false, true},          {EINVAL, 0, 0, false, true},
             {EINVAL, EPERM, 0, false, true}, {EINVAL, EPERM, EIO, false, false},
             {0, 0, 0, true, true},           {EINVAL, 0, 0, true, true},
             {EINVAL, EPERM, 0, true, true}};
  const QByteArray renouvele = verrou_du_poste("PC-ATELIER") + "00000001\n";
  const QByteArray nouveau = verrou_du_poste("PC-NOUVEAU") + "00000000\n";
  for (const auto& c : cas) {
    const QString cas_nom = QStringLiteral("%1/%2/%3/%4").arg(c.remise).arg(c.lien).arg(c.renommage).arg(c.nouveau);
    remplir({QStringLiteral("Alice")});
    const QByteArray avant = lire(chemin);
    dater_il_y_a_deux_minutes(verrou, verrou_du_poste("PC-ATELIER") + "00000000\n");
    un.regler_verrou(reglages(2 * kPerimeMs / 3, kPerimeMs / 3));
    int reprises = 0;
    int ecarts = 0;
    QByteArray au_retour;  // the lock in place when the taker came back to take it over
    QStringList ecartes_au_retour;
    Resultat r;
    {
      Etapes etapes([&](const char* etape, const QString&) -> int {
        const QByteArray e(etape);
        if (e == "echange") return EINVAL;
        if (e == "ecart" && ++ecarts == 1) {
          // Renewed between the taker's last look and its move.
          QFile f(verrou);
          if (f.open(QIODevice::WriteOnly)) f.write(renouvele);
          return 0;
        }
        if (e == "reprise") {
          if (++reprises == 1) return 0;
          au_retour = lire(verrou);
          ecartes_au_retour = QDir(dossier.path()).entryList({QStringLiteral("*.perime-*")}, QDir::Files);
          // Stopped there: what is looked at is the way back.
          return EACCES;
        }
        if (e == "remise" && c.nouveau) {
          QFile f(verrou);
          if (f.open(QIODevice::NewOnly)) f.write(nouveau);
        }
        if (e == "remise") return c.remise;
        if (e == "remise-lien") return c.lien;
        if (e == "remise-renommage") return c.renommage;
        return 0;
      });
      r = un.ajouter(client(QStringLiteral("Bob")));
    }
    EXPECT_FALSE(r.ok) << cas_nom.toStdString();
    EXPECT_EQ(lire(chemin), avant) << cas_nom.toStdString();
    if (c.remis) {
      EXPECT_EQ(reprises, 2) << cas_nom.toStdString();
      EXPECT_EQ(au_retour, c.nouveau ? nouveau : renouvele) << cas_nom.toStdString();
      EXPECT_TRUE(ecartes_au_retour.isEmpty()) << cas_nom.toStdString();
    } else {
      EXPECT_EQ(reprises, 1) << cas_nom.toStdString();
      EXPECT_TRUE(r.message.contains(QStringLiteral("n'a pas pu être remis en place"))) << r.message.toStdString();
      EXPECT_TRUE(r.message.contains(QStringLiteral("rien n'a été changé"))) << r.message.toStdString();
      const QStringList ecartes = QDir(dossier.path()).entryList({QStringLiteral("*.perime-*")}, QDir::Files);
      ASSERT_EQ(ecartes.size(), 1);
      EXPECT_EQ(lire(dossier.filePath(ecartes[0])), renouvele);
      QFile::remove(dossier.filePath(ecartes[0]));
    }
    QFile::remove(verrou);
  }
}

// A writer's leftover that the share refuses to remove stops every change, the undo included:
// a writer frozen before its rename could still put it over them. The refusal names the file,
// says why and what to do, and nothing is changed; once it can go, changes go through again.
TEST_F(DeuxPostes, ALeftoverThatCannotBeRemovedStopsTheChangeAndSaysWhatToDo) {
  remplir({QStringLiteral("Alice")});
  ASSERT_TRUE(un.ajouter(client(QStringLiteral("Bob"))).ok);
  const QByteArray avant = lire(chemin);
  const QString reste = dossier.filePath(QStringLiteral(".orifexclient.fic~orifexclient-ecriture-AbCd1234"));
  {
    QFile f(reste);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(FichierClient::encoder(client(QStringLiteral("Fige"))));
  }
  {
    Etapes etapes([](const char* etape, const QString&) { return QByteArray(etape) == "nettoyage" ? EACCES : 0; });
    const Resultat refus[] = {un.ajouter(client(QStringLiteral("Carl"))), un.annuler()};
    for (const Resultat& r : refus) {
      EXPECT_FALSE(r.ok);
      EXPECT_TRUE(r.message.contains(QDir::toNativeSeparators(reste))) << r.message.toStdString();
      EXPECT_TRUE(r.message.contains(QStringLiteral("protégé en écriture"))) << r.message.toStdString();
      EXPECT_TRUE(r.message.contains(QStringLiteral("Supprimez ce fichier"))) << r.message.toStdString();
      EXPECT_TRUE(r.message.contains(QStringLiteral("rien n'a été changé"))) << r.message.toStdString();
    }
  }
  EXPECT_EQ(lire(chemin), avant);
  EXPECT_TRUE(QFile::exists(reste));
  EXPECT_TRUE(un.annulation_possible());
  ASSERT_TRUE(un.annuler().ok);
  EXPECT_FALSE(QFile::exists(reste));
  EXPECT_EQ(contacts(), QStringList{QStringLiteral("Alice")});
}


// A creation that a leftover the share refuses to remove stops says that no file was made, not
// that the file stayed as it was: there was none yet.
TEST_F(DeuxPostes, ACreationStoppedByALeftoverSaysNoFileWasMade) {
  ASSERT_FALSE(QFile::exists(chemin));
  const QString reste = dossier.filePath(QStringLiteral(".orifexclient.fic~orifexclient-ecriture-AbCd1234"));
  {
    QFile f(reste);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  Etapes etapes([](const char* etape, const QString&) { return QByteArray(etape) == "nettoyage" ? EACCES : 0; });
  const Resultat r = un.ouvrir();
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("n'a pas pu être créé"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QStringLiteral("Aucun fichier client n'a été créé"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QDir::toNativeSeparators(reste))) << r.message.toStdString();
  EXPECT_FALSE(r.message.contains(QStringLiteral("n'a pas été modifié"))) << r.message.toStdString();
  EXPECT_FALSE(r.message.contains(QStringLiteral("resté tel qu'il était"))) << r.message.toStdString();
  EXPECT_FALSE(QFile::exists(chemin));
}

// A taker killed between moving a left lock aside and removing it leaves it beside the file:
// the next program that takes the lock removes it, whatever its age (no clock is read).
TEST_F(Partage, ALockMovedAsideByATakerKilledHalfWayGoesWithTheNextLock) {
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
  EXPECT_FALSE(QFile::exists(frais));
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

// One of the programs of the next test: a computer of its own (ORIFEX_ESSAI_POSTE, take-over
// age ORIFEX_ESSAI_PERIME) that says when it holds the lock, stays in its change a moment,
// then adds a record and says whether it was written.
TEST(PartageProcessus, DISABLED_AjouteLentement) {
  const QString chemin = qEnvironmentVariable("ORIFEX_ESSAI_FICHIER");
  ASSERT_FALSE(chemin.isEmpty());
  FichierCarnet f(chemin, chemin + QStringLiteral(".annulation-lent"));
  ReglagesVerrou r;
  r.perime_ms = qEnvironmentVariableIntValue("ORIFEX_ESSAI_PERIME");
  r.poste = qEnvironmentVariable("ORIFEX_ESSAI_POSTE");
  r.machine = "machine-" + r.poste.toUtf8();
  f.regler_verrou(r);
  const Resultat fin = f.modifier([](const QByteArray& avant, QByteArray* apres) {
    std::fputs("tenu\n", stdout);
    std::fflush(stdout);
    QThread::msleep(500);
    *apres = avant + FichierClient::encoder(client(QStringLiteral("Enfant")));
    return Resultat{};
  });
  std::fputs(fin.ok ? "ecrit\n" : "refuse\n", stdout);
  std::fflush(stdout);
}

// A writer on another computer, a process of its own, stopped (SIGSTOP) while it holds the
// lock, past the take-over age: this computer takes the lock over and adds its records; woken
// (SIGCONT), the stopped one writes nothing. One killed (SIGKILL) there while it holds the lock
// is taken over once its lock has not changed for the take-over age.
TEST_F(DeuxPostes, AWriterStoppedOrKilledOnAnotherComputerLosesNothingAndStopsNobody) {
  remplir({QStringLiteral("Alice")});
  for (const bool tuer : {false, true}) {
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("ORIFEX_ESSAI_FICHIER"), chemin);
    e.insert(QStringLiteral("ORIFEX_ESSAI_PERIME"), QString::number(kPerimeMs));
    e.insert(QStringLiteral("ORIFEX_ESSAI_POSTE"), QStringLiteral("PC-ENFANT"));
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_also_run_disabled_tests"),
             QStringLiteral("--gtest_filter=PartageProcessus.DISABLED_AjouteLentement")});
    QElapsedTimer t;
    t.start();
    QByteArray sortie;
    while (!sortie.contains("tenu\n") && t.elapsed() < 15000) {
      p.waitForReadyRead(20);
      sortie += p.readAllStandardOutput();
    }
    ASSERT_TRUE(sortie.contains("tenu\n"));
    ::kill(static_cast<pid_t>(p.processId()), tuer ? SIGKILL : SIGSTOP);
    QStringList acquittes, refus;
    const QString marque = tuer ? QStringLiteral("K") : QStringLiteral("S");
    ajouter_tous(un, noms(marque, 3), &acquittes, &refus);
    EXPECT_TRUE(refus.isEmpty()) << refus.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(acquittes, noms(marque, 3));
    if (!tuer) ::kill(static_cast<pid_t>(p.processId()), SIGCONT);
    ASSERT_TRUE(p.waitForFinished(15000));
    sortie += p.readAllStandardOutput();
    if (!tuer) {
      EXPECT_TRUE(sortie.contains("refuse\n")) << sortie.constData();
    }
  }
  EXPECT_EQ(contacts(), QStringList{QStringLiteral("Alice")} + noms(QStringLiteral("S"), 3) + noms(QStringLiteral("K"), 3));
  EXPECT_FALSE(QFile::exists(verrou));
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
  // At once: taken over at the first look, before any step of a wait.
  int attentes = 0;
  Resultat r;
  {
    SuiviAttenteActif suivi([&](const AvancementAttente&) {
      ++attentes;
      return true;
    });
    r = un.ajouter(client(QStringLiteral("Bob")));
  }
  EXPECT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(attentes, 0) << "taken over only after waiting";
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
