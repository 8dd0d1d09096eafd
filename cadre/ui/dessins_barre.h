#pragma once
// The pictures of orifex's main toolbar, drawn for this suite, and the blinking arrow of the
// home page's wizard: the frame's toolbar draws them, and the windows inside the frame that
// carry a toolbar's print or exit button, or the arrow, draw the same.
//
//   cmd_exit = new QPushButton(dessins::bouton_barre(24), QString(), this);
#include <QIcon>
#include <QPixmap>

#include "common/ui/dessins.h"

namespace orifex::dessins {

// The picture of toolbar button `bouton` (the even positions 2 to 24).
QIcon bouton_barre(int bouton);

// The blinking arrow beside "Avec débit" and "Orifice imposé".
QPixmap fleche_clignotante();

}  // namespace orifex::dessins
