// The shared lock's take-over and its wait, played by several simulated computers in one
// process: each is a VerrouPartage with a name and a machine of its own, and the slow steps are
// injected where the lock's code names them, never left to the clock.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>

#include "common/suivi_attente.h"
#include "common/verrou.h"

namespace orifex {
namespace {

// Installs a step of the lock's code for the length of a test, and takes it away after.
struct Etapes {
  explicit Etapes(EtapeVerrou e) { definir_etape_verrou(std::move(e)); }
  ~Etapes() { definir_etape_verrou({}); }
};

VerrouPartage::Reglages poste(const char* nom, int perime_ms) {
  VerrouPartage::Reglages r;
  r.poste = QString::fromLatin1(nom);
  r.machine = QByteArray("machine-") + nom;
  r.demarrage = "demarrage";
  r.perime_ms = perime_ms;
  return r;
}

QByteArray lire(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ecrire(const QString& chemin, const QByteArray& octets) {
  QFile f(chemin);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(octets);
}

// A folder of its own for one test's lock.
struct DossierVerrou {
  QTemporaryDir d;
  QString chemin = d.filePath(QStringLiteral("orifexclient.fic.lock"));
};

// The renewals of computer `qui` fail while `gele` holds (always, without it): its lock stays as
// it was last written.
EtapeVerrou renouvellements_geles(const char* qui, const std::atomic<bool>* gele = nullptr) {
  return [qui, gele](const char* etape, const QString& poste) -> int {
    const bool fige = poste == QLatin1String(qui) && QByteArray(etape) == "renouvellement";
    return fige && (!gele || *gele) ? EIO : 0;
  };
}

// Waits (a few seconds at most) until `condition` holds.
template <typename F>
bool attendre(F condition) {
  QElapsedTimer t;
  t.start();
  while (!condition()) {
    if (t.elapsed() > 10000) return false;
    QThread::msleep(5);
  }
  return true;
}

// A release removes its own lock only: one that another computer made at the lock's name
// between the release's look and its removal stays, and its holder may write.
TEST(VerrouPartage, AReleaseLeavesALockMadeByAnotherMeanwhile) {
  const DossierVerrou dossier;
  ASSERT_TRUE(dossier.d.isValid());
  const QString& chemin = dossier.chemin;
  VerrouPartage partant(chemin, poste("PC-PARTANT", 30000));
  VerrouPartage suivant(chemin, poste("PC-SUIVANT", 30000));
  ASSERT_TRUE(partant.prendre(0));
  bool suivant_tient = false;
  {
    Etapes etapes([&](const char* etape, const QString& qui) -> int {
      if (qui != QStringLiteral("PC-PARTANT") || QByteArray(etape) != "liberation") return 0;
      // Its lock gone meanwhile (a taker that judged it left), and another's made there.
      QFile::remove(chemin);
      suivant_tient = suivant.prendre(0);
      return 0;
    });
    partant.liberer();
  }
  ASSERT_TRUE(suivant_tient);
  EXPECT_TRUE(suivant.a_moi());
  EXPECT_TRUE(lire(chemin).contains("PC-SUIVANT"));
  EXPECT_EQ(suivant.pret_a_ecrire(), 0);
}

// A new holder clears what killed takers left beside the lock: a lock moved aside at once, a
// take-over's own lock once older than twice the take-over age; a young one belongs to a taker
// at work and stays.
TEST(VerrouPartage, ANewHolderClearsWhatKilledTakersLeft) {
  const DossierVerrou dossier;
  ASSERT_TRUE(dossier.d.isValid());
  const QString& chemin = dossier.chemin;
  const struct {
    const char* suffixe;
    qint64 age_s;
    bool reste;
  } restes[] = {{".perime-1a2b", 0, false},
                {".perime-3c4d", 3600, false},
                {".reprise-vieux", 3600, false},
                {".reprise-jeune", 0, true}};
  for (const auto& r : restes) {
    const QString f = chemin + QLatin1String(r.suffixe);
    ecrire(f, "4242\norifexclient\nPC-MORT\nmachine-morte\ndemarrage\n00000000\n");
    QFile fichier(f);
    ASSERT_TRUE(fichier.open(QIODevice::ReadWrite));
    ASSERT_TRUE(fichier.setFileTime(QDateTime::currentDateTime().addSecs(-r.age_s),
                                    QFileDevice::FileModificationTime));
  }
  VerrouPartage nouveau(chemin, poste("PC-NOUVEAU", 1500));
  ASSERT_TRUE(nouveau.prendre(0));
  for (const auto& r : restes) {
    EXPECT_EQ(QFile::exists(chemin + QLatin1String(r.suffixe)), r.reste) << r.suffixe;
  }
}

// A lock a taker moves aside to look at comes back at once: a renewal that finds it out of its
// place once does not count it lost, and its holder writes once it is back; out of its place at
// the next renewal too, it is lost.
TEST(VerrouPartage, ALockLookedAtByATakerIsLostOnlyWhenItStaysAway) {
  const DossierVerrou dossier;
  ASSERT_TRUE(dossier.d.isValid());
  const QString& chemin = dossier.chemin;
  const QString a_cote = chemin + QStringLiteral(".regarde");
  std::atomic<int> renouvellements{0};
  std::atomic<bool> ne_revient_pas{false};
  Etapes etapes([&](const char* etape, const QString& qui) -> int {
    if (qui != QStringLiteral("PC-UN") || QByteArray(etape) != "renouvellement") return 0;
    const int n = ++renouvellements;
    if (n == 1 || (ne_revient_pas && !QFile::exists(a_cote))) QFile::rename(chemin, a_cote);
    if (n == 2) QFile::rename(a_cote, chemin);
    return 0;
  });
  VerrouPartage tenant(chemin, poste("PC-UN", 600));
  ASSERT_TRUE(tenant.prendre(0));
  ASSERT_TRUE(attendre([&] { return renouvellements >= 4; }));
  EXPECT_FALSE(tenant.perdu());
  EXPECT_TRUE(tenant.a_moi());
  EXPECT_EQ(tenant.pret_a_ecrire(), 0);

  ne_revient_pas = true;
  EXPECT_TRUE(attendre([&] { return tenant.perdu(); }));
  EXPECT_EQ(tenant.pret_a_ecrire(), ENOLCK);
}

// A loss once seen is never forgotten: a lock that went and whose copy stands at its name again
// (put back by hand, restored from a backup) is not written under.
TEST(VerrouPartage, ALossAlreadySeenStopsTheWriteEvenWithTheLockBack) {
  const DossierVerrou dossier;
  ASSERT_TRUE(dossier.d.isValid());
  const QString& chemin = dossier.chemin;
  VerrouPartage tenant(chemin, poste("PC-UN", 30000));
  ASSERT_TRUE(tenant.prendre(0));
  const QByteArray copie = lire(chemin);
  ASSERT_TRUE(QFile::remove(chemin));
  EXPECT_FALSE(tenant.a_moi());
  ASSERT_TRUE(tenant.perdu());
  ecrire(chemin, copie);
  EXPECT_EQ(tenant.pret_a_ecrire(), ENOLCK);
  EXPECT_FALSE(tenant.renouvele_recemment());
}

// A write needs a renewal within a third of the take-over age, not merely within the age: a
// holder whose renewals stopped a while ago writes nothing, even though nobody may take its
// lock over yet; renewed again, it writes.
TEST(VerrouPartage, AWriteNeedsARenewalWithinAThirdOfTheTakeOverAge) {
  constexpr int kPerimeMs = 3000;
  const DossierVerrou dossier;
  ASSERT_TRUE(dossier.d.isValid());
  const QString& chemin = dossier.chemin;
  std::atomic<bool> gele{false};
  Etapes etapes(renouvellements_geles("PC-UN", &gele));
  VerrouPartage tenant(chemin, poste("PC-UN", kPerimeMs));
  ASSERT_TRUE(tenant.prendre(0));
  gele = true;
  QThread::msleep(kPerimeMs / 2);  // past a third of the age, well within the age
  EXPECT_FALSE(tenant.renouvele_recemment());
  EXPECT_EQ(tenant.pret_a_ecrire(), EIO);
  gele = false;
  EXPECT_EQ(tenant.pret_a_ecrire(), 0);
  EXPECT_TRUE(tenant.renouvele_recemment());
}

// Another computer's lock that nobody renews is taken over only once it has stayed unchanged
// for the whole take-over age on the taker's clock, not after a part of it.
TEST(VerrouPartage, ALeftLockIsTakenOverOnlyAfterTheWholeAge) {
  constexpr int kPerimeMs = 1500;
  const DossierVerrou dossier;
  ASSERT_TRUE(dossier.d.isValid());
  const QString& chemin = dossier.chemin;
  Etapes etapes(renouvellements_geles("PC-FIGE"));
  VerrouPartage fige(chemin, poste("PC-FIGE", kPerimeMs));
  VerrouPartage preneur(chemin, poste("PC-PRENEUR", kPerimeMs));
  ASSERT_TRUE(fige.prendre(0));
  QElapsedTimer attente;
  attente.start();
  ASSERT_TRUE(preneur.prendre(10 * kPerimeMs));
  EXPECT_GE(attente.elapsed(), kPerimeMs);
  EXPECT_TRUE(preneur.a_moi());
  EXPECT_FALSE(fige.a_moi());
}

// A taker that judged a left lock and then stopped, while another computer took that lock over
// and holds its own, live: woken, it moves nothing but the lock it judged. Whether the folder
// swaps two names in one step or not, the lock's name is never free meanwhile (a third computer
// asking for it then is refused), the new holder keeps its lock and may write, and the slow
// taker is refused as behind a live holder, not told that the folder does not answer.
TEST(VerrouPartage, ASlowTakerMovesOnlyTheLockItJudgedLeft) {
  constexpr int kPerimeMs = 1500;
  for (const bool echange : {true, false}) {
    SCOPED_TRACE(echange ? "swap" : "no swap");
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("orifexclient.fic.lock"));
    {
      QFile f(chemin);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("4242\norifexclient\nPC-MORT\nmachine-morte\ndemarrage\n00000000\n");
    }
    VerrouPartage lent(chemin, poste("PC-LENT", kPerimeMs));
    VerrouPartage vainqueur(chemin, poste("PC-VAINQUEUR", kPerimeMs));
    VerrouPartage troisieme(chemin, poste("PC-TROIS", kPerimeMs));
    bool vainqueur_tient = false;
    int essais_troisieme = 0;
    bool troisieme_tient = false;
    auto essayer_troisieme = [&] {
      ++essais_troisieme;
      if (troisieme.prendre(0)) troisieme_tient = true;
    };
    bool repris = false;
    {
      Etapes etapes([&](const char* etape, const QString& qui) -> int {
        if (qui != QStringLiteral("PC-LENT")) return 0;
        const QByteArray e(etape);
        if (e == "reprise" && !repris) {
          repris = true;
          // Stopped after its last look: the other computer takes the left lock over meanwhile.
          vainqueur_tient = vainqueur.prendre(10 * kPerimeMs);
          return 0;
        }
        if (e == "echange" && !echange) return EINVAL;
        // Wherever the slow taker stands after its move, a third computer asks for the lock.
        if (e == "echange-regard" || e == "ecart" || e == "remise") essayer_troisieme();
        return 0;
      });
      EXPECT_FALSE(lent.prendre(kPerimeMs / 2));
    }
    ASSERT_TRUE(repris);
    ASSERT_TRUE(vainqueur_tient);
    EXPECT_EQ(lent.empechement(), VerrouPartage::Empechement::Aucun);
    EXPECT_EQ(lent.erreur(), 0);
    EXPECT_EQ(lent.occupant(), QStringLiteral("PC-VAINQUEUR"));
    EXPECT_FALSE(troisieme_tient) << essais_troisieme << " tries";
    EXPECT_TRUE(vainqueur.a_moi());
    // Never taken from it (a renewal late on a busy machine is another matter).
    EXPECT_NE(vainqueur.pret_a_ecrire(), ENOLCK);
    EXPECT_FALSE(vainqueur.perdu());
    EXPECT_TRUE(lire(chemin).contains("PC-VAINQUEUR"));
    vainqueur.liberer();
    EXPECT_FALSE(QFile::exists(chemin));
    // Nothing of the take-over is left beside the lock.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
  }
}

// A waiter is refused only when one holder kept the lock for the whole of its wait: a second
// holder that takes the lock just as the first lets go is waited for afresh, and the longest
// wait said grows with it, never said shorter than the wait lasts.
TEST(VerrouPartage, EveryNewHolderIsWaitedForAsLongAsTheWaitWasGiven) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString chemin = dossier.filePath(QStringLiteral("orifexclient.fic.lock"));
  constexpr int kAttenteMs = 2000;
  VerrouPartage premier(chemin, poste("PC-UN", 30000));
  VerrouPartage second(chemin, poste("PC-DEUX", 30000));
  VerrouPartage attend(chemin, poste("PC-TROIS", 30000));
  ASSERT_TRUE(premier.prendre(0));
  bool relais = false, fin = false;
  qint64 dit = 0, dernier = 0;
  bool jamais_plus_court = true;
  bool pris = false;
  {
    SuiviAttenteActif suivi([&](const AvancementAttente& ou) {
      jamais_plus_court = jamais_plus_court && ou.limite_ms >= dit;
      dit = ou.limite_ms;
      dernier = ou.ecoule_ms;
      if (!relais && ou.ecoule_ms >= kAttenteMs / 4) {
        // The first holder lets go, and another computer takes the lock at once.
        relais = true;
        premier.liberer();
        EXPECT_TRUE(second.prendre(0));
      } else if (relais && !fin && ou.ecoule_ms >= kAttenteMs * 11 / 10) {
        // Past the end of the wait counted from the first holder, well before its end counted
        // from the second.
        fin = true;
        second.liberer();
      }
      return true;
    });
    pris = attend.prendre(kAttenteMs);
  }
  EXPECT_TRUE(relais);
  EXPECT_TRUE(fin);
  EXPECT_TRUE(pris) << "refused after " << dernier << " ms";
  EXPECT_TRUE(jamais_plus_court);
  EXPECT_GE(dit, dernier);
  EXPECT_GE(dit, kAttenteMs / 4 + kAttenteMs);
}

// A holder whose lock another computer took over (its renewals stopped, the lock left to look
// abandoned) releases nothing but its own: the new holder keeps its lock, and a third computer
// that asks while the released holder is at work never gets in.
TEST(VerrouPartage, AHolderThatLostItsLockReleasesNothingOfTheNewHolders) {
  constexpr int kPerimeMs = 1500;
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString chemin = dossier.filePath(QStringLiteral("orifexclient.fic.lock"));
  VerrouPartage perdant(chemin, poste("PC-PERDANT", kPerimeMs));
  VerrouPartage preneur(chemin, poste("PC-PRENEUR", kPerimeMs));
  VerrouPartage troisieme(chemin, poste("PC-TROIS", kPerimeMs));
  std::atomic<bool> liberation{false};
  bool troisieme_tient = false;
  int essais_troisieme = 0;
  Etapes etapes([&](const char* etape, const QString& qui) -> int {
    if (qui != QStringLiteral("PC-PERDANT")) return 0;
    const QByteArray e(etape);
    // Frozen: its lock is renewed no more, and looks left.
    if (e == "renouvellement") return EIO;
    // Wherever the released holder stands with the name, the third computer asks for it.
    if (liberation && (e == "ecart" || e.startsWith("remise"))) {
      ++essais_troisieme;
      if (troisieme.prendre(0)) troisieme_tient = true;
    }
    return 0;
  });
  ASSERT_TRUE(perdant.prendre(0));
  ASSERT_TRUE(preneur.prendre(10 * kPerimeMs));
  EXPECT_FALSE(perdant.a_moi());
  liberation = true;
  perdant.liberer();
  if (troisieme.prendre(0)) troisieme_tient = true;
  EXPECT_FALSE(troisieme_tient) << essais_troisieme << " tries";
  EXPECT_TRUE(preneur.a_moi());
  EXPECT_NE(preneur.pret_a_ecrire(), ENOLCK);
  EXPECT_FALSE(preneur.perdu());
  EXPECT_EQ(perdant.preneur(), QStringLiteral("PC-PRENEUR"));
  EXPECT_TRUE(lire(chemin).contains("PC-PRENEUR"));
}

// What a taker at work keeps beside the lock (its own lock made whole before the swap) stays
// while it works, even when another computer takes the lock meanwhile and clears away what
// killed takers left: the taker's swap then finds its lock where it made it, and nothing of
// the take-over is left once it is over.
TEST(VerrouPartage, ATakersOwnLockBesideTheLockStaysWhileItWorks) {
  constexpr int kPerimeMs = 1500;
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString chemin = dossier.filePath(QStringLiteral("orifexclient.fic.lock"));
  VerrouPartage gele(chemin, poste("PC-GELE", kPerimeMs));
  VerrouPartage preneur(chemin, poste("PC-PRENEUR", kPerimeMs));
  VerrouPartage nouveau(chemin, poste("PC-NOUVEAU", kPerimeMs));
  const auto reprises = [&] {
    return QDir(dossier.path())
        .entryList({QStringLiteral("orifexclient.fic.lock.reprise-*")}, QDir::Files | QDir::Hidden);
  };
  bool vu = false;
  QStringList avant, apres;
  bool nouveau_tient = false;
  Etapes etapes([&](const char* etape, const QString& qui) -> int {
    if (qui == QStringLiteral("PC-GELE")) return QByteArray(etape) == "renouvellement" ? EIO : 0;
    if (qui != QStringLiteral("PC-PRENEUR") || QByteArray(etape) != "echange" || vu) return 0;
    vu = true;
    // Between its own lock made whole and the swap: the frozen holder lets go at last, and a
    // new holder takes the free name.
    avant = reprises();
    gele.liberer();
    nouveau_tient = nouveau.prendre(0);
    apres = reprises();
    return 0;
  });
  ASSERT_TRUE(gele.prendre(0));
  bool abandonne = false;
  {
    // Given up once the new holder is met: its live lock would be waited for.
    SuiviAttenteActif suivi([&](const AvancementAttente&) {
      abandonne = vu;
      return !vu;
    });
    EXPECT_FALSE(preneur.prendre(10 * kPerimeMs));
  }
  ASSERT_TRUE(vu);
  ASSERT_TRUE(nouveau_tient);
  EXPECT_EQ(avant.size(), 1);
  EXPECT_EQ(apres, avant);
  EXPECT_TRUE(abandonne);
  EXPECT_TRUE(nouveau.a_moi());
  EXPECT_NE(nouveau.pret_a_ecrire(), ENOLCK);
  nouveau.liberer();
  EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

}  // namespace
}  // namespace orifex
