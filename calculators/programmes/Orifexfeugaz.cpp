// Orifexfeugaz: relief area of a vessel holding gas or vapour exposed to an external fire.
#include <QApplication>

#include "calculators/ui/feuille_feugaz.h"
#include "common/langue.h"
#include "common/ui/feuille_bulle.h"

int main(int argc, char** argv) {
  using namespace orifex;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Orifexfeugaz"));
  charger_chaines(QStringLiteral(":/strings/Orifexfeugaz.tsv"));
  installer_bulles();
  feugaz::Feuille_menu fenetre;
  fenetre.show();
  return QApplication::exec();
}
