#include "common/suivi_attente.h"

#include <utility>

namespace orifex {

namespace {
// One per thread: the customer file's lock renews itself from a thread of its own, which
// never waits on behalf of a window.
thread_local SuiviAttente suivi_courant;
}  // namespace

SuiviAttenteActif::SuiviAttenteActif(SuiviAttente suivi)
    : precedent_(std::exchange(suivi_courant, std::move(suivi))) {}

SuiviAttenteActif::~SuiviAttenteActif() { suivi_courant = std::move(precedent_); }

bool attente_continue(const AvancementAttente& ou) {
  return !suivi_courant || suivi_courant(ou);
}

bool attente_suivie() { return static_cast<bool>(suivi_courant); }

}  // namespace orifex
