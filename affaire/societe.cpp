#include "affaire/societe.h"

#include <QSqlRecord>

#include "common/langue.h"

namespace orifex {

std::optional<QStringList> fiche_societe(const db::Connexion& base, QString* refus) {
  const QString table = QStringLiteral("Personalisation");
  auto refuser = [refus](const QString& raison) -> std::optional<QStringList> {
    if (refus) *refus = raison;
    return std::nullopt;
  };
  // A missing file and a damaged one both come here, each said by the database layer.
  if (!base.ok()) return refuser(db::raison_echec(base));
  if (!base.table_existe(table)) {
    return refuser(texte_local(QStringLiteral("la table %1 manque dans la base"),
                               QStringLiteral("table %1 is missing from the database"))
                       .arg(table));
  }
  const auto lignes = base.lignes(table);
  if (!lignes) return refuser(db::raison_echec(base));
  if (lignes->isEmpty()) {
    return refuser(texte_local(QStringLiteral("la table ne contient aucune ligne"),
                               QStringLiteral("the table holds no row")));
  }
  const QSqlRecord& r = lignes->first();
  QStringList valeurs;
  for (const char* champ : {"Societé", "Nom", "Adresse", "Telephone", "Email"}) {
    const QString nom = QString::fromUtf8(champ);
    const int i = r.indexOf(nom);
    if (i < 0) {
      return refuser(texte_local(QStringLiteral("le champ « %1 » manque"),
                                 QStringLiteral("field \"%1\" is missing"))
                         .arg(nom));
    }
    valeurs << (r.isNull(i) ? QString() : r.value(i).toString());
  }
  // The name and the address head every page: without them a document goes out unsigned.
  if (valeurs[0].trimmed().isEmpty()) {
    return refuser(texte_local(QStringLiteral("le nom de la société (champ « Societé ») est vide"),
                               QStringLiteral("the company name (field \"Societé\") is empty")));
  }
  if (valeurs[2].trimmed().isEmpty()) {
    return refuser(texte_local(QStringLiteral("l'adresse (champ « Adresse ») est vide"),
                               QStringLiteral("the address (field \"Adresse\") is empty")));
  }
  return valeurs;
}

}  // namespace orifex
