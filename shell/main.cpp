// orifex: sizing and selection of spring-loaded safety relief valves, and their quotations.
#include <QApplication>

#include "shell/ui/feuille_menu.h"
#include "shell/ui/programme.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("orifex"));
  QApplication::setQuitOnLastWindowClosed(false);
  orifex::Feuille_menu* cadre = orifex::demarrer_orifex();
  const int r = QApplication::exec();
  delete cadre;
  return r;
}
