// orifex: sizing and selection of spring-loaded safety relief valves, and their quotations.
#include <QApplication>

#include "common/services.h"
#include "common/ui/depart.h"
#include "common/ui/feuille_bulle.h"
#include "common/ui/imprimante.h"
#include "documents/ui/installation.h"
#include "quotation/ui/installation.h"
#include "shell/preferences.h"
#include "shell/ui/feuille_menu.h"
#include "shell/ui/installation.h"
#include "shell/ui/programme.h"
#include "sizing/ui/installation.h"

int main(int argc, char** argv) {
  using namespace orifex;
  QApplication app(argc, argv);
  demarrer_programme(QStringLiteral("orifex"), QStringLiteral(":/strings/orifex.tsv"));
  QApplication::setQuitOnLastWindowClosed(false);

  // The program's services: its balloons, its sounds and its windows.
  installer_bulles();
  installer_imprimante();
  services().son = [](int id) { BeginPlaySound(id); };
  RegistreFenetres& fenetres = services().fenetres;
  installer_fenetres_shell(fenetres);
  installer_fenetres_sizing(fenetres);
  installer_fenetres_quotation(fenetres);
  installer_fenetres_documents(fenetres);

  Feuille_menu* cadre = demarrer_orifex();
  const int r = QApplication::exec();
  delete cadre;
  return r;
}
