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
bool prendre_verrou(QLockFile& verrou, int attente_ms,
                    int delai_ms = DELAI_VERROU_SANS_PROPRIETAIRE);

}  // namespace orifex
