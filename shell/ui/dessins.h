#pragma once
// The pictures of orifex's shell windows, drawn for this suite: the toolbar buttons, the
// bullets of the home page, the assistant and the flags of the language windows. The valve and
// the balloons' close button are shared by every program (common/ui/dessins.h).
#include <QIcon>
#include <QPixmap>
#include <QString>

#include "common/ui/dessins.h"

namespace orifex::dessins {

// The picture of toolbar button `bouton` (the even positions 2 to 24).
QIcon bouton_barre(int bouton);

// The bullet beside a main menu label, a menu entry, a wizard label.
enum class Puce { Menu, Entree, Choix };
QPixmap puce(Puce sorte);

// The blinking arrow beside "Avec débit" and "Orifice imposé".
QPixmap fleche_clignotante();

// Frame 0 or 1 of the desktop assistant (a paper clip that blinks).
QPixmap trombonne(int trame);

// The flag of "fr", "gb", "de", "it" or "es".
QPixmap drapeau(const QString& pays, QSize taille = QSize(40, 26));

}  // namespace orifex::dessins
