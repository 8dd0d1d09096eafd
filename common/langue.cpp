#include "common/langue.h"

namespace orifex {

ContexteLangue& langue_programme() {
  static ContexteLangue c;
  return c;
}

void charger_chaines(const QString& chemin) { langue_programme().table = TableChaines::charger(chemin); }

void definir_langue(const QString& lettre) {
  ContexteLangue& c = langue_programme();
  // Any value but "A" is taken as French, so that a text can always be fetched.
  c.langue = lettre == QLatin1String("A") ? QStringLiteral("A") : QStringLiteral("F");
  c.ecran = c.langue == QLatin1String("A") ? kAnglais : kFrancais;
  c.impression = c.ecran;
}

// A code outside the table's range has no text (and no offset is added to it).
QString chaine(int code) {
  const ContexteLangue& c = langue_programme();
  return TableChaines::code_valide(code) ? c.table.chaine(c.ecran + code) : QString();
}

QString chaine_impression(int code) {
  const ContexteLangue& c = langue_programme();
  return TableChaines::code_valide(code) ? c.table.chaine(c.impression + code) : QString();
}

bool chaine_existe(int code) {
  if (!TableChaines::code_valide(code)) return false;
  const TableChaines& t = langue_programme().table;
  return t.contient(kFrancais + code) && t.contient(kAnglais + code);
}

QString texte_local(const QString& francais, const QString& anglais) {
  return langue_programme().anglais() ? anglais : francais;
}

}  // namespace orifex
