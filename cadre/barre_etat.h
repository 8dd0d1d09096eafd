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

// What a read that may last is reading, said in the status bar in place of panels 3 to 7 while
// it lasts (cadre/ui/lecture_dite.h); the empty text gives the panels back. Kept without a frame.
void dire_lecture(const QString& texte);
QString lecture_dite();
// The clock set and the frame painted now, without handling any event; nothing without a frame.
void tenir_affichage();

}  // namespace orifex
