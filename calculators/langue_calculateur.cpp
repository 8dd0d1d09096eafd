#include "calculators/langue_calculateur.h"


#include "common/chemins.h"
#include "common/fichier_ini.h"
#include "common/langue.h"

namespace orifex {

LangueCalculateur lire_langue_calculateur() {
  return lire_langue_calculateur(repertoire_windows() + QStringLiteral("/orifex.ini"));
}

LangueCalculateur lire_langue_calculateur(const QString& chemin_ini) {
  LangueCalculateur l;
  // "10" is the reader's default: the key is missing.
  const QString lu =
      FichierIni(chemin_ini).lire_texte(QStringLiteral("Options"), QStringLiteral("Langue"));
  // Case folded, as the main program reads it.
  l.lettre = lu == QLatin1String("10") ? QStringLiteral("F") : lu.trimmed().toUpper();
  if (l.lettre == QLatin1String("A"))
    l.valeur = kAnglais;
  else if (l.lettre == QLatin1String("F"))
    l.valeur = kFrancais;
  return l;
}

QString texte(int code, bool anglais) {
  return langue_programme().table.chaine((anglais ? kAnglais : kFrancais) + code);
}

}  // namespace orifex
