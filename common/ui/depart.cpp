/*
 * Names the application, loads the string table only when a path is given, then sets Qt's texts
 * and the button keys.
 */
#include "common/ui/depart.h"

#include <QCoreApplication>

#include "common/langue.h"
#include "common/ui/touches.h"

namespace orifex {

void demarrer_programme(const QString& nom, const QString& chaines) {
  QCoreApplication::setApplicationName(nom);
  if (!chaines.isEmpty()) charger_chaines(chaines);
  traduire_qt();
  installer_entree_boutons();
}

}  // namespace orifex
