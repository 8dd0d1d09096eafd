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
// `VerrouPartage` is the lock for a file that programs on several computers change. Its holder
// renews it every few seconds for as long as it holds it, from a thread of its own, whatever
// blocks the thread that writes: each renewal writes the lock file again with a counter one
// higher. A lock is read whole or not at all: one that names another computer, or names nobody
// whole (empty, cut short, longer than any holder writes, a bare process number, unreadable), is
// taken over once a taker has watched it stay unchanged for the take-over age on its own steady
// clock: no two computers' clocks are ever compared. A computer is known by its machine id (and
// its boot id), never by its host name: two computers of one name never take each other's live
// lock. A take-over swaps the taker's own lock, made whole beside it, with what stands at the
// lock's name in one step, and swaps back at once anything but the lock it judged: the name is
// never free, and a taker moves another's lock only for that moment (where the folder cannot
// swap, the lock is looked at through a hard link first and only the one judged is moved
// aside). A taker frozen in that moment for a third of the take-over age, or one slow between
// its look and its move on a share that can neither swap nor link, can still cost a live
// holder its lock: that holder's check before writing finds it out of place or gone, and it
// writes nothing. Before the last step of a write the holder asks `pret_a_ecrire`: the
// lock is still its own and was renewed within a third of the take-over age; its release
// removes only its own lock. Every holder met while waiting is waited for as long as the wait
// was given: a wait ends by itself only when one holder kept the lock for the whole of it.
//
//   VerrouPartage verrou(chemin + QStringLiteral(".lock"));
//   if (!verrou.prendre(10000)) { ... erreur(), empechement() or occupant() says why ... }
//   ... write a temporary file ...
//   if (verrou.pret_a_ecrire() != 0) { ... lost or not renewed: write nothing ... }
//   ... rename the temporary file; the lock is released when `verrou` goes ...
#include <QByteArray>
#include <QElapsedTimer>
#include <QLockFile>
#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "common/releve_fichier.h"

namespace orifex {

// How long a lock file may name no owner before it counts as abandoned, in milliseconds.
inline constexpr int DELAI_VERROU_SANS_PROPRIETAIRE = 5000;
// How long a lock of another computer may go without being renewed before it is taken over.
inline constexpr int PERIME_VERROU_AUTRE_POSTE = 30000;

// Takes `verrou`, asking again every few milliseconds until `attente_ms` has passed (0: once),
// and takes over on the way a lock file that names no owner and has not changed for `delai_ms`
// on the folder's clock, unless a holder still keeps it open and locked. One that names no
// owner yet is waited for until it is abandoned or names one, even beyond `attente_ms`: it
// belongs either to a holder that is writing its owner at this moment or to one that was
// killed. False: the lock is another's, and `verrou.error()` says why. For a lock held on this
// computer: whether a holder on another computer still lives cannot be seen from its QLockFile
// (such a lock is a `VerrouPartage`).
bool prendre_verrou(QLockFile& verrou, int attente_ms, int delai_ms = DELAI_VERROU_SANS_PROPRIETAIRE);

// Tests only: called at the named steps of a shared lock's holder with its computer's name, so
// that a test slows or stops one simulated computer there, or makes the step fail: a non-zero
// return is the error number the step then fails with, where the step can fail. Steps:
// "synchronisation" (before the lock file's first sync), "renouvellement" (a renewal),
// "regard" (a taker's first look at a lock it found), "reprise" (a take-over, after its last
// look at the lock judged left), "echange" (the swap of the taker's own lock with what stands
// at the lock's name: a folder without it is played by failing it with EINVAL),
// "echange-regard" (after that swap, before what was swapped out is looked at), "ecart" (where
// the folder cannot swap: before the lock found to be the one judged is moved aside), "remise",
// "remise-lien" and "remise-renommage" (a lock moved aside put back by a rename that refuses to
// replace, by a hard link, by a plain rename: a share without the way is played by failing it
// with EINVAL or EPERM), "liberation" (a release, once the lock was found its own and before it
// is moved aside to be removed), and, from the address book, "creation", "remplacement", "renommage"
// and "nettoyage" (before a missing file is created, before the last looks of a write, between
// those looks and its rename, before a killed writer's leftover is removed).
using EtapeVerrou = std::function<int(const char* etape, const QString& poste)>;
void definir_etape_verrou(EtapeVerrou etape);
int etape_verrou(const char* etape, const QString& poste);

class VerrouPartage {
 public:
  struct Reglages {
    // Age beyond which a lock of another computer that nobody renewed is taken over; this
    // holder renews its own several times within it.
    int perime_ms = PERIME_VERROU_AUTRE_POSTE;
    // This computer as the lock file gives it (empty: the system's host name, machine id and
    // boot id). Tests play other computers with others.
    QString poste;
    QByteArray machine;
    QByteArray demarrage;
    // The holder also locks the file with the system's lock, which tells a dead holder on this
    // computer at once. Tests play a share whose locks stay on each computer with false.
    bool verrou_systeme = true;
    // What the lock guards, as a wait that lasts names it to the user ("le fichier client").
    QString objet;
  };
  // Why `prendre` failed when the lock is not simply another's.
  enum class Empechement {
    Aucun,     // another holds it (or `erreur()` says why the file could not be made)
    Dossier,   // a folder stands where the lock file goes
    Reste,     // a lock left there cannot be removed (the folder refuses it: `erreur()`)
    Remise,    // a lock moved aside to be looked at, found live, could not be put back
               // (`erreur()`); its holder finds it gone and writes nothing
    Abandon,   // the follower of the wait gave it up (common/suivi_attente.h)
  };

  explicit VerrouPartage(QString chemin) : VerrouPartage(std::move(chemin), Reglages{}) {}
  VerrouPartage(QString chemin, Reglages reglages);
  ~VerrouPartage();
  VerrouPartage(const VerrouPartage&) = delete;
  VerrouPartage& operator=(const VerrouPartage&) = delete;

  const QString& chemin() const { return chemin_; }
  const QString& poste() const { return reglages_.poste; }

  // Takes the lock, asking again every few milliseconds until `attente_ms` has passed (0:
  // once). On the way it takes over the lock of a holder that died on this computer at once,
  // and one that names another computer or nobody once it has not changed for the take-over
  // age; such a lock, unchanged long enough to look left, is waited for even beyond
  // `attente_ms`. At each try it tells the follower of this thread's waits where it stands
  // (`attente_continue`: the computer named, the time so far, when the wait ends by itself) and
  // gives up when that answers false. False: `erreur()` is the system's error number when the
  // lock file could not be made or a left one removed, 0 when another holds it;
  // `empechement()` and `occupant()` say more.
  bool prendre(int attente_ms);
  int erreur() const { return erreur_; }
  Empechement empechement() const { return empechement_; }
  // The computer that held the lock when `prendre` gave up, when another one.
  const QString& occupant() const { return occupant_; }
  bool tenu() const { return fd_ >= 0; }

  // True while the lock file is still the one this object made (not taken over by another).
  // A lock that a taker swapped out or moved aside to look at it is not, for that moment, but
  // is not lost either: `pret_a_ecrire` waits for it to come back.
  bool a_moi() const;
  // Whether the last step of a write may be made now: 0 when the lock is still this object's
  // and was renewed within a third of the take-over age (a renewal is asked for when the last
  // one is older); ENOLCK when another took it; else the error of the renewals that failed
  // (ETIMEDOUT when none came back in time).
  int pret_a_ecrire() const;
  // The computer seen holding the lock once this object lost it (kept after it released it);
  // empty when none was seen or it named nobody.
  QString preneur() const;
  // True once this holder found its lock gone or another's (moved aside or taken over).
  bool perdu() const;
  // Whether the last successful renewal began within a third of the take-over age, read on
  // this holder's clock without any file operation (the very last look before a write).
  bool renouvele_recemment() const;

  // Stops renewing and removes the lock file, only when it is still this object's own.
  void liberer();

 private:
  // Where this holder's lock stands: in its place, out of it but still named beside it (a taker
  // looking at it), or gone or replaced.
  enum class Place { Sienne, Ecartee, Perdue };
  Place place() const;
  void preparer_entete();
  // Takes over the lock judged left as `vue` found it (see prendre): the descriptor of this
  // holder's lock, standing in its place; -1 to look again; -2 refused (`erreur_`); -3 the
  // folder cannot swap two names in one step.
  int reprendre(const ReleveFichier& vue);
  bool installer(int fd, bool entete_pret);
  QByteArray contenu(quint32 compteur) const;
  int renouveler();
  void noter_preneur(const ReleveFichier& vu) const;

  QString chemin_;
  QByteArray nom_;      // the path as the system takes it
  Reglages reglages_;
  QByteArray entete_;   // what the lock file says of its holder, with a mark no other writes
  int fd_ = -1;
  int erreur_ = 0;
  Empechement empechement_ = Empechement::Aucun;
  QString occupant_;
  QElapsedTimer horloge_;  // this holder's steady clock
  std::thread renouvellement_;
  // Guards the renewal state below; never held during a file operation.
  mutable std::mutex m_;
  mutable std::condition_variable cv_;
  bool arret_ = false;
  mutable bool demande_ = false;  // a renewal asked for now
  qint64 dernier_ = -1;           // when the last successful renewal began, on horloge_
  int echec_ = 0;                 // the error of the last failed renewal (0: the last succeeded)
  quint64 renouvellements_ = 0;   // renewals done, succeeded or not
  bool ecartee_ = false;          // the last renewal found the lock out of its place
  quint32 compteur_ = 0;
  mutable bool perdu_ = false;
  mutable QString preneur_;
};

}  // namespace orifex
