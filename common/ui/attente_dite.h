#pragma once
// The follower a window installs over a call that may wait (common/suivi_attente.h): nothing
// during the first second, so that a short wait is not seen; then a dialog over the window
// that says what is waited for, the computer that holds it when known, the seconds so far and
// the longest the wait may last, with a button that gives the wait up (the call then fails as
// when its time runs out, and leaves everything as it was). Between two tries of the wait the
// program handles its events, so that every window keeps painting; the dialog is modal, so
// that nothing else is started meanwhile from the keyboard or the mouse. A wait for a database
// calls this from inside SQLite's busy handler: whatever those events (a timer, a message from
// another program) start on the connection that waits is refused by that connection
// (common/base.h), never run inside the wait.
//
//   SuiviAttenteActif suivi(attente_dite(this));
#include <QWidget>

#include "common/suivi_attente.h"

namespace orifex {

// How long a wait goes unsaid.
inline constexpr int ATTENTE_DITE_APRES_MS = 1000;

SuiviAttente attente_dite(QWidget* fenetre);

// The sentence the dialog shows for `ou`, in the interface language.
QString texte_attente(const AvancementAttente& ou);

}  // namespace orifex
