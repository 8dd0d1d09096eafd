#pragma once
// A read that may last (the first look of a program, a file another tool changed, a slow share
// or server) over the window that waits for it: the window is painted before the read starts,
// the pointer is the wait cursor, and the frame's status bar says what is read, in place of
// panels 3 to 7; all is as before once the read is over. The read stays on the window's thread
// (the store's connection belongs to it): between two of its steps (lecture_avance, in
// common/suivi_attente.h) the frame is painted again and its clock set, every quarter of a
// second, without handling any event, so that nothing else reaches the store meanwhile and the
// user's keys and clicks wait for the read. The read itself is never cut short (a list cut short
// would be taken for the store's); a wait inside it (a server that does not answer, another
// workstation's lock) is said over the window after a second, as every wait is
// (common/ui/attente_dite.h), and given up there the read fails whole, saying so.
//
//   afficher_dans_cadre(f);                          // shown first
//   {
//     LectureDite lecture(f, texte_lecture_liste()); // painted, said, wait cursor
//     arbre = lire_arbre();                          // the frame's clock goes on
//   }                                                // cursor and panels back
#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include "common/suivi_attente.h"

class QWidget;

namespace orifex {

class LectureDite {
 public:
  LectureDite(QWidget* fenetre, const QString& texte);
  ~LectureDite();
  LectureDite(const LectureDite&) = delete;
  LectureDite& operator=(const LectureDite&) = delete;

 private:
  void tenir();
  QPointer<QWidget> fenetre_;
  QString avant_;  // what the status bar said before (a read inside a read)
  QElapsedTimer depuis_;
  SuiviLectureActif suivi_;
  SuiviAttenteActif attente_;
};

// How often the screen is painted again during a read, in milliseconds.
inline constexpr int LECTURE_PEINTE_TOUTES_MS = 250;

}  // namespace orifex
