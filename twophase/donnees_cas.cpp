#include "twophase/donnees_cas.h"

#include "common/fichier_ini.h"
#include "common/langue.h"

namespace orifex::diphasique {

DonneesCas& donnees_cas() {
  static DonneesCas d;
  return d;
}

void init_langue(DonneesCas& d) {
  const QString lu = FichierIni(d.chemin_ini)
                         .lire_texte(QStringLiteral("Options"), QStringLiteral("Langue"));
  // An unknown letter would leave the program without any text: it counts as French.
  d.langue = lu == QLatin1String("A") ? QStringLiteral("A") : QStringLiteral("F");
  definir_langue(d.langue);
}

}  // namespace orifex::diphasique
