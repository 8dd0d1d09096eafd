#include "calculators/langue_calculateur.h"

#include "common/chemins.h"
#include "common/reglages_orifex.h"
#include "common/langue.h"

namespace orifex {

LangueCalculateur lire_langue_calculateur() {
  return lire_langue_calculateur(chemin_fichier_ini());
}

LangueCalculateur lire_langue_calculateur(const QString& chemin_ini) {
  LangueCalculateur l;
  // Read as orifex reads it: either case, and any other value (an empty one included) French,
  // said, so that captions and messages are never of two languages.
  l.lettre = ReglagesOrifex(chemin_ini).langue();
  l.valeur = l.lettre == QLatin1String("A") ? kAnglais : kFrancais;
  return l;
}

QString texte(int code, bool anglais) {
  return langue_programme().table.chaine((anglais ? kAnglais : kFrancais) + code);
}

}  // namespace orifex
