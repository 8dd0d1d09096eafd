#include "common/attente.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace orifex {

namespace {
double& echelle() {
  static double e = 1.0;
  return e;
}
}  // namespace

void definir_echelle_attente(double e) { echelle() = e; }

void attente_fixe(int millisecondes) {
  const int ms = static_cast<int>(millisecondes * echelle());
  if (ms <= 0 || !QCoreApplication::instance()) return;
  QEventLoop boucle;
  QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
  boucle.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace orifex
