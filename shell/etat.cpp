#include "shell/etat.h"

#include "common/fichier_ini.h"
#include "common/son.h"

namespace orifex {

EtatProgramme etat_programme;

void init_langue() {
  const FichierIni ini(etat_programme.chemin_ini);
  QString lu = ini.lire_texte(QStringLiteral("Options"), QStringLiteral("Langue"));
  if (lu == QLatin1String("10")) lu = QStringLiteral("F");
  definir_langue(lu);
}

void BeginPlaySound(int ResourceId) {
  orifex::BeginPlaySound(ResourceId, etat_programme.etat_son, etat_programme.donnees_son);
}

}  // namespace orifex
