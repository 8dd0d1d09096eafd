#pragma once
// What the main of each calculator does: the application, the program's string table,
// balloons and keys (Ctrl+Q quits), its one window shown (centred when asked), and the event loop until it closes.
#include <QApplication>
#include <QScreen>

#include "common/ui/depart.h"
#include "common/ui/feuille_bulle.h"
#include "common/ui/touches.h"

namespace orifex::calculateurs {

template <class Feuille>
int executer(int argc, char** argv, const QString& nom, const QString& chaines, bool centree) {
  QApplication app(argc, argv);
  demarrer_programme(nom, chaines);
  installer_bulles();
  Feuille fenetre;
  if (const QScreen* ecran = QApplication::primaryScreen(); centree && ecran) {
    QRect r = fenetre.frameGeometry();
    r.moveCenter(ecran->availableGeometry().center());
    fenetre.move(r.topLeft());
  }
  // Ctrl+Q quits as in every program of the suite, asking first over typed values.
  quitter_au_clavier(&fenetre);
  fenetre.show();
  return QApplication::exec();
}

}  // namespace orifex::calculateurs
