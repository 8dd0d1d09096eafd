// The frame's closing of the program and the keys that close windows in it: Alt+F4 and Ctrl+F4 close the window in front
// inside the frame, as its close button does and after its question, never the program while
// such a window is in front; Alt+F4 on the home page quits as the exit button does. Ctrl+Q
// quits from every window of the program, the modal ones over the frame included (the
// calculation note, a formula), where the frame's own keys do not reach.
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>

#include "common/ui/touches.h"
#include "shell/ui/feuille_menu.h"

namespace orifex {

void Feuille_menu::construire_touches_fermeture() {
  for (const QKeySequence& touche : {QKeySequence(Qt::ALT | Qt::Key_F4),
                                     QKeySequence(Qt::CTRL | Qt::Key_F4)}) {
    auto* s = new QShortcut(touche, this);
    s->setObjectName(touche[0].keyboardModifiers() == Qt::AltModifier
                         ? QStringLiteral("fermer_alt_f4")
                         : QStringLiteral("fermer_ctrl_f4"));
    s->setContext(Qt::WindowShortcut);
    s->setAutoRepeat(false);
    const bool programme = touche[0].keyboardModifiers() == Qt::AltModifier;
    connect(s, &QShortcut::activated, this, [this, programme] { fermer_fenetre_active(programme); });
  }
  // Ctrl+Q from the program's other windows; in the frame the toolbar's own key takes it.
  quitter_au_clavier(this, [this] { quitter(false); });
}

bool Feuille_menu::fermer_les_autres_fenetres() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == this || !w->isVisible() || w->windowType() == Qt::Popup ||
        w->windowType() == Qt::ToolTip) {
      continue;
    }
    if (!w->close()) return false;
  }
  return true;
}

void Feuille_menu::fermer_fenetre_active(bool programme) {
  QMdiSubWindow* sous = zone_->activeSubWindow();
  if (sous && sous != sous_accueil_ && sous->widget() && sous->isVisible()) {
    fermer_en_demandant(sous->widget());
    return;
  }
  if (programme) quitter(false);
}

}  // namespace orifex
