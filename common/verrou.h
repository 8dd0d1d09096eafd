#pragma once
// Lock files that a killed holder cannot leave behind for good, and that a live holder keeps.
//
// QLockFile takes over the lock of a holder that has died, from the owner written in the
// file. A holder killed between making the file and writing its owner leaves an empty file
// that names nobody, and a lock without stale time (one that may rightly be held long, such as
// the one a program holds for its whole run) would wait for it for ever. A live holder writes
// its owner at once, so a lock file that names no owner and has stayed so for a few seconds is
// abandoned: it is removed, under the same guard QLockFile uses for a stale lock, unless its
// holder still keeps it open.
//
// Whether a holder on another computer of a shared folder still lives cannot be seen from here.
// `VerrouPartage` is the lock for a file that programs on several computers change: its holder
// renews it every few seconds for as long as it holds it, from a thread of its own, whatever
// blocks the thread that writes; a lock of another computer that nobody renewed for the take-over
// age was left by a program killed there, and is taken over. Ages are read on the clock of the
// computer that holds the folder, never on a workstation's. Before the last step of a write, the
// holder checks that the lock is still its own (`a_moi`), and its release removes only its own.
//
//   VerrouPartage verrou(chemin + QStringLiteral(".lock"));
//   if (!verrou.prendre(10000)) { ... verrou.erreur() or poste_du_verrou() says why ... }
//   ... write a temporary file ...
//   if (!verrou.a_moi()) { ... another took it: write nothing ... }
//   ... rename the temporary file; the lock is released when `verrou` goes ...
#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace orifex {

// How long a lock file may name no owner before it counts as abandoned, in milliseconds.
inline constexpr int DELAI_VERROU_SANS_PROPRIETAIRE = 5000;
// How long a lock of another computer may go without being renewed before it is taken over.
inline constexpr int PERIME_VERROU_AUTRE_POSTE = 30000;

// Removes the lock file `chemin` when it names no owner, has not changed for `delai_ms` on the
// folder's clock, and no holder keeps it open and locked; true when it did. A lock file that
// names its owner, or that cannot be read or opened for writing, is left.
bool lever_verrou_abandonne(const QString& chemin, int delai_ms = DELAI_VERROU_SANS_PROPRIETAIRE);

// Takes `verrou`, asking again every few milliseconds until `attente_ms` has passed (0: once),
// and takes over an abandoned lock on the way. A lock file that names no owner yet is waited
// for until it is abandoned or names one, even beyond `attente_ms`: it belongs either to a
// holder that is writing its owner at this moment or to one that was killed. False: the lock
// is another's, and `verrou.error()` says why.
//
// `perime_autre_poste_ms` (0: never) is the age beyond which a lock naming another computer is
// taken over; until then it is waited for like any other. For a program that holds its lock
// for a moment only: a QLockFile is not renewed (a long holder on a shared folder takes a
// `VerrouPartage`).
bool prendre_verrou(QLockFile& verrou, int attente_ms,
                    int delai_ms = DELAI_VERROU_SANS_PROPRIETAIRE, int perime_autre_poste_ms = 0);

// Removes the lock file `chemin` when it names a computer other than `ce_poste` (empty: this
// one) and was last written or renewed at least `perime_ms` ago; true when it did. Two
// programs on different computers may try at once: only one removes it, and never a lock made
// or renewed meanwhile.
bool lever_verrou_perime(const QString& chemin, int perime_ms, const QString& ce_poste = {});

// The computer named by the lock file `chemin` when it is not `ce_poste` (empty: this one);
// empty when it names that one, nobody, or there is no lock.
QString poste_du_verrou(const QString& chemin, const QString& ce_poste = {});

// Removes what takers of the lock `chemin` killed half-way left beside it (`chemin.perime-*`,
// the lock they were moving aside) once a few seconds old on the folder's clock.
void lever_restes_verrou(const QString& chemin);

class VerrouPartage {
 public:
  struct Reglages {
    // Age beyond which a lock of another computer that nobody renewed is taken over; this
    // holder renews its own several times within it.
    int perime_ms = PERIME_VERROU_AUTRE_POSTE;
    // This computer's name as the lock file gives it (empty: the system's). Tests play a
    // second computer with another.
    QString poste;
  };

  explicit VerrouPartage(QString chemin) : VerrouPartage(std::move(chemin), Reglages{}) {}
  VerrouPartage(QString chemin, Reglages reglages);
  ~VerrouPartage();
  VerrouPartage(const VerrouPartage&) = delete;
  VerrouPartage& operator=(const VerrouPartage&) = delete;

  const QString& chemin() const { return chemin_; }
  const QString& poste() const { return reglages_.poste; }

  // Takes the lock as prendre_verrou does, taking over the lock of a holder that died on this
  // computer, an abandoned one, and one of another computer not renewed for the take-over age.
  // False: `erreur()` is the system's error number when the lock file could not be made, 0
  // when another holds it.
  bool prendre(int attente_ms);
  int erreur() const { return erreur_; }
  bool tenu() const { return fd_ >= 0; }

  // True while the lock file is still the one this object made (not taken over by another).
  bool a_moi() const;

  // Stops renewing and removes the lock file, only when it is still this object's own.
  void liberer();

 private:
  bool installer(int fd);

  QString chemin_;
  Reglages reglages_;
  QByteArray contenu_;  // what the lock file says, with a mark that no other holder writes
  int fd_ = -1;
  int erreur_ = 0;
  std::thread renouvellement_;
  std::mutex m_;
  std::condition_variable cv_;
  bool arret_ = false;
};

}  // namespace orifex
