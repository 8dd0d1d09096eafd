#include "shell/etat.h"

#include "common/chaines.h"
#include "common/fichier_ini.h"
#include "common/son.h"

namespace orifex {

EtatProgramme etat_programme;

namespace {
const TableChaines& table() {
  static const TableChaines t = TableChaines::charger(QStringLiteral(":/strings/orifex.tsv"));
  return t;
}
}  // namespace

QString chaine(int code) { return table().chaine(etat_programme.langue_ecran + code); }

QString chaine_impression(int code) {
  return table().chaine(etat_programme.langue_impression + code);
}

bool chaine_existe(int code) { return table().contient(100 + code) && table().contient(1100 + code); }

void init_langue() {
  const FichierIni ini(etat_programme.chemin_ini);
  QString lu = ini.lire_texte(QStringLiteral("Options"), QStringLiteral("Langue"));
  if (lu == QLatin1String("10")) lu = QStringLiteral("F");
  // Any value but "A" is taken as French, so that a text can always be fetched.
  if (lu != QLatin1String("A")) lu = QStringLiteral("F");
  etat_programme.langue = lu;
  const std::int32_t offset = lu == QLatin1String("A") ? 1100 : 100;
  etat_programme.langue_ecran = offset;
  etat_programme.langue_impression = offset;
}

void BeginPlaySound(int ResourceId) {
  orifex::BeginPlaySound(ResourceId, etat_programme.etat_son, etat_programme.donnees_son);
}

}  // namespace orifex
