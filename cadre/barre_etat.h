#pragma once
// The status-bar panels of the main frame, as the other windows write them: panel 3 code,
// 4 construction, 5 mode, 6 quotation, 7 item (numbered from 1 as the panels are). A changed
// panel is shown through the frame's interface (cadre/interface_cadre.h); without a frame the
// texts are only kept.
#include <QString>

#include "cadre/panneau_etat.h"

namespace orifex {

// Sets the text (and the visibility) of panel `numero`, 1 to 8.
void ecrire_panneau(int numero, const QString& texte, bool visible = true);
void montrer_panneau(int numero, bool visible);
PanneauEtat panneau(int numero);

}  // namespace orifex
