#include "common/suivi_attente.h"

#include <utility>

namespace orifex {

namespace {
// One per thread: the customer file's lock renews itself from a thread of its own, which
// never waits on behalf of a window.
thread_local SuiviAttente suivi_courant;
thread_local bool abandon_courant = false;
thread_local SuiviLecture lecture_courante;
}  // namespace

SuiviAttenteActif::SuiviAttenteActif(SuiviAttente suivi)
    : precedent_(std::exchange(suivi_courant, std::move(suivi))),
      abandon_precedent_(std::exchange(abandon_courant, false)) {}

SuiviAttenteActif::~SuiviAttenteActif() {
  suivi_courant = std::move(precedent_);
  abandon_courant = abandon_precedent_;
}

bool attente_continue(const AvancementAttente& ou) {
  if (!suivi_courant || suivi_courant(ou)) return true;
  abandon_courant = true;
  return false;
}

bool attente_abandonnee() { return abandon_courant; }

bool attente_suivie() { return static_cast<bool>(suivi_courant); }

SuiviLectureActif::SuiviLectureActif(SuiviLecture suivi) : precedent_(lecture_courante) {
  lecture_courante = [suivi = std::move(suivi), avant = precedent_] {
    if (suivi) suivi();
    if (avant) avant();
  };
}

SuiviLectureActif::~SuiviLectureActif() { lecture_courante = std::move(precedent_); }

void lecture_avance() {
  if (lecture_courante) lecture_courante();
}

}  // namespace orifex
