#include "affaire/societe.h"

#include <QSqlRecord>

namespace orifex {

std::optional<QStringList> fiche_societe(const db::Connexion& base) {
  const auto lignes = base.lignes(QStringLiteral("Personalisation"));
  if (!lignes || lignes->isEmpty()) return std::nullopt;
  const QSqlRecord& r = lignes->first();
  QStringList valeurs;
  for (const char* champ : {"Societé", "Nom", "Adresse", "Telephone", "Email"}) {
    valeurs << r.value(QString::fromUtf8(champ)).toString();
  }
  return valeurs;
}

}  // namespace orifex
