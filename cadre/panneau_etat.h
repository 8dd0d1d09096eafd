#pragma once
// One status-bar panel as it stands: its text and whether it shows. Its own header, so that
// the panels (barre_etat.h) and the frame's interface that displays them (interface_cadre.h)
// both name it without either including the other's header.
#include <QString>

namespace orifex {

struct PanneauEtat {
  QString texte;
  bool visible = true;
};

}  // namespace orifex
