#pragma once
// How a wait that may last is followed while it lasts, so that the window it holds up keeps
// painting, says what it waits for and lets the user give up.
//
// The rules of a wait (how long, when a lock is taken over) stay with whoever waits: the
// customer file's lock, the database's wait for another program's save. At each try such a
// wait calls attente_continue with where it stands, and gives up, as when its time runs out,
// when that answers false. A window installs a follower for the length of the call that may
// wait, and the calls beneath it need no parameter for it:
//
//   SuiviAttenteActif suivi(attente_dite(this));   // common/ui/attente_dite.h
//   const auto r = enregistrer(...);               // may wait for the lock; says so after 1 s
//
// Without a follower (tests, programs without windows) every wait runs as before.
#include <QString>
#include <QtGlobal>
#include <functional>

namespace orifex {

struct AvancementAttente {
  // What is waited for, in the interface language ("le fichier client", "the quotation
  // database"); the follower builds its sentence around it.
  QString objet;
  // The computer named by the lock that holds the wait up, when known.
  QString occupant;
  // How long this wait has lasted, on the waiter's own steady clock.
  qint64 ecoule_ms = 0;
  // When the wait ends by itself (the take-over age of a left lock, the longest wait for a
  // busy database), counted from its start as `ecoule_ms`; 0 when unknown.
  qint64 limite_ms = 0;
};

// Answers whether the wait goes on: false gives it up.
using SuiviAttente = std::function<bool(const AvancementAttente&)>;

// Installs `suivi` as the follower of this thread's waits while the object lives; the one it
// replaced comes back after it.
class SuiviAttenteActif {
 public:
  explicit SuiviAttenteActif(SuiviAttente suivi);
  ~SuiviAttenteActif();
  SuiviAttenteActif(const SuiviAttenteActif&) = delete;
  SuiviAttenteActif& operator=(const SuiviAttenteActif&) = delete;

 private:
  SuiviAttente precedent_;
  bool abandon_precedent_ = false;
};

// Called by a wait at each try: whether to go on. True without a follower. A follower that
// answered false once goes on being asked; it keeps answering false until it is replaced.
bool attente_continue(const AvancementAttente& ou);

// Whether a follower is installed on this thread.
bool attente_suivie();

// Whether the follower installed on this thread gave a wait up: a routine whose database call
// failed as locked tells the user that the wait was given up, not that the file is locked.
bool attente_abandonnee();

// A read that may last on the window's thread (every quotation listed, table after table or
// row after row) is no wait for another program, and cannot be given up halfway (a list cut
// short would be taken for the file's). It calls lecture_avance between two of its steps; the
// window that reads installs a follower for the length of the read (cadre/ui/lecture_dite.h),
// which keeps the screen painted and its clock going without handling any event, so that
// nothing else reaches the store in the middle of the read. Without a follower the call does
// nothing. Followers nest: the one installed last runs first, then the one it replaced, so
// that a test can slow a read down around the window's own follower.
using SuiviLecture = std::function<void()>;

class SuiviLectureActif {
 public:
  explicit SuiviLectureActif(SuiviLecture suivi);
  ~SuiviLectureActif();
  SuiviLectureActif(const SuiviLectureActif&) = delete;
  SuiviLectureActif& operator=(const SuiviLectureActif&) = delete;

 private:
  SuiviLecture precedent_;
};

void lecture_avance();

}  // namespace orifex
