#include "cadre/ui/lecture_dite.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "cadre/barre_etat.h"
#include "cadre/ui/cadre.h"
#include "common/ui/attente_dite.h"

namespace orifex {

namespace {

// The window on screen before the read begins: a window just shown (a window of its own, or
// one the frame has just taken in) is drawn once the window system has shown it, which takes a
// turn of the event loop. The user's input is left for after the read. Nothing of the store is
// open yet: this is the turn the loop would take before a read started by a timer.
void peindre_avant(QWidget* fenetre) {
  if (!fenetre || !fenetre->isVisible()) return;
  QWidget* haut = fenetre->window();
  QElapsedTimer montre;
  montre.start();
  do {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  } while (haut->windowHandle() && !haut->windowHandle()->isExposed() && montre.elapsed() < 300);
  haut->repaint();
}

}  // namespace

LectureDite::LectureDite(QWidget* fenetre, const QString& texte)
    : fenetre_(fenetre),
      avant_(lecture_dite()),
      suivi_([this] { tenir(); }),
      attente_(attente_dite(fenetre)) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  dire_lecture(texte);
  peindre_avant(fenetre);
  tenir_affichage();
  depuis_.start();
}

LectureDite::~LectureDite() {
  dire_lecture(avant_);
  QApplication::restoreOverrideCursor();
}

void LectureDite::tenir() {
  if (depuis_.elapsed() < LECTURE_PEINTE_TOUTES_MS) return;
  depuis_.restart();
  tenir_affichage();
  // A window of its own (not inside the frame) is painted too.
  if (fenetre_ && fenetre_->isVisible() && fenetre_->window() != fenetre_cadre()) {
    fenetre_->window()->repaint();
  }
}

}  // namespace orifex
