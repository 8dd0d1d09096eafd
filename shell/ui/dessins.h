#pragma once
// The pictures of orifex's shell windows, drawn for this suite: the bullets of the home page,
// the assistant and the flags of the language windows. The toolbar's buttons, the wizard's
// blinking arrow, the valve and the balloons' close button are shared (common/ui/dessins.h).
#include <QPixmap>
#include <QSize>
#include <QString>

#include "common/ui/dessins.h"

namespace orifex::dessins {

// The bullet beside a main menu label, a menu entry, a wizard label.
enum class Puce { Menu, Entree, Choix };
QPixmap puce(Puce sorte);

// Frame 0 or 1 of the desktop assistant (a paper clip that blinks).
QPixmap trombonne(int trame);

// The flag of "fr", "gb", "de", "it" or "es".
QPixmap drapeau(const QString& pays, QSize taille = QSize(40, 26));

}  // namespace orifex::dessins
