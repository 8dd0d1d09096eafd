#pragma once
// The status-bar panels of the main frame, as the other windows write them: panel 3 code,
// 4 construction, 5 mode, 6 quotation, 7 item (numbered from 1 as the panels are). The main
// frame installs the display; without a frame the texts are only kept.
#include <QString>
#include <functional>

namespace orifex {

struct PanneauEtat {
  QString texte;
  bool visible = true;
};

// Sets the text (and the visibility) of panel `numero`, 1 to 8.
void ecrire_panneau(int numero, const QString& texte, bool visible = true);
void montrer_panneau(int numero, bool visible);
PanneauEtat panneau(int numero);

// The main frame's display of a changed panel.
void definir_affichage_panneaux(std::function<void(int numero, const PanneauEtat&)> affichage);

}  // namespace orifex
