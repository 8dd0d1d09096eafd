#include "twophase/donnees_cas.h"

#include "common/reglages_orifex.h"
#include "common/langue.h"

namespace orifex::diphasique {

DonneesCas& donnees_cas() {
  static DonneesCas d;
  return d;
}

void init_langue(DonneesCas& d) {
  // Read as orifex reads it: either case, and any other value French, said.
  d.langue = ReglagesOrifex(d.chemin_ini).langue();
  definir_langue(d.langue);
}

}  // namespace orifex::diphasique
