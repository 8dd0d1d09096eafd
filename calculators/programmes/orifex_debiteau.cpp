// orifex_debiteau: water flow that the relief valve of a closed-circuit boiler must discharge.
#include <QApplication>
#include <QScreen>

#include "calculators/ui/feuille_debiteau.h"
#include "common/langue.h"
#include "common/ui/feuille_bulle.h"

int main(int argc, char** argv) {
  using namespace orifex;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("orifex_debiteau"));
  charger_chaines(QStringLiteral(":/strings/orifex_debiteau.tsv"));
  installer_bulles();
  debiteau::Feuille_menu fenetre;
  // Centred on the screen.
  if (const QScreen* ecran = QApplication::primaryScreen()) {
    QRect r = fenetre.frameGeometry();
    r.moveCenter(ecran->availableGeometry().center());
    fenetre.move(r.topLeft());
  }
  fenetre.show();
  return QApplication::exec();
}
