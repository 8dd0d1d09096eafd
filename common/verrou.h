#pragma once
// Lock files that a killed holder cannot leave behind for good.
//
// QLockFile takes over the lock of a holder that has died, from the owner written in the
// file. A holder killed between making the file and writing its owner leaves an empty file
// that names nobody, and a lock without stale time (one that may rightly be held long, such as
// the one a program holds for its whole run) would wait for it for ever. A live holder writes
// its owner at once, so a lock file that names no owner and has stayed so for a few seconds is
// abandoned: it is removed, under the same guard QLockFile uses for a stale lock, unless its
// holder still keeps it open.
//
// QLockFile can tell whether a holder has died only on its own computer. On a shared folder, a
// lock that names another computer would stay for ever once its holder is killed there: a
// caller whose holders keep the lock for a moment only gives a bound, beyond which a lock
// naming another computer is taken over, whichever it names. A lock naming this computer is
// still kept while its holder lives, however old.
//
//   QLockFile verrou(chemin + QStringLiteral(".lock"));
//   verrou.setStaleLockTime(0);  // only a dead holder's lock is stale
//   if (!prendre_verrou(verrou, 10000)) { ... verrou.error() says why ... }
#include <QLockFile>
#include <QString>

namespace orifex {

// How long a lock file may name no owner before it counts as abandoned, in milliseconds.
inline constexpr int DELAI_VERROU_SANS_PROPRIETAIRE = 5000;

// Removes the lock file `chemin` when it names no owner, has not changed for `delai_ms` and no
// holder keeps it open; true when it did. A lock file that names its owner is left to
// QLockFile.
bool lever_verrou_abandonne(const QString& chemin, int delai_ms = DELAI_VERROU_SANS_PROPRIETAIRE);

// Takes `verrou`, asking again every few milliseconds until `attente_ms` has passed (0: once),
// and takes over an abandoned lock on the way. A lock file that names no owner yet is waited
// for until it is abandoned or names one, even beyond `attente_ms`: it belongs either to a
// holder that is writing its owner at this moment or to one that was killed. False: the lock
// is another's, and `verrou.error()` says why.
//
// `perime_autre_poste_ms` (0: never) is the age beyond which a lock naming another computer is
// taken over; until then it is waited for like any other.
bool prendre_verrou(QLockFile& verrou, int attente_ms,
                    int delai_ms = DELAI_VERROU_SANS_PROPRIETAIRE, int perime_autre_poste_ms = 0);

// Removes the lock file `chemin` when it names another computer and is at least `perime_ms`
// old; true when it did. Two programs on different computers may try at once: only one
// removes it, and never a lock made anew meanwhile.
bool lever_verrou_perime(const QString& chemin, int perime_ms);

// The computer named by the lock file `chemin` when it is not this one; empty when it names
// this one, nobody, or there is no lock.
QString poste_du_verrou(const QString& chemin);

}  // namespace orifex
