#include "affaire/societe.h"

#include <QSqlRecord>

#include "affaire/affaire_serveur.h"
#include "common/serveur.h"

namespace orifex {

std::optional<QStringList> fiche_societe(const db::Connexion& base, QString* refus) {
  if (serveur::serveur_actif()) return fiche_societe_serveur(refus);
  const auto lignes = base.lignes(QStringLiteral("Personalisation"));
  if (!lignes) {
    if (refus) *refus = db::raison_echec(base);
    return std::nullopt;
  }
  if (lignes->isEmpty()) return std::nullopt;
  const QSqlRecord& r = lignes->first();
  QStringList valeurs;
  for (const char* champ : {"Societé", "Nom", "Adresse", "Telephone", "Email"}) {
    valeurs << r.value(QString::fromUtf8(champ)).toString();
  }
  return valeurs;
}

}  // namespace orifex
