#include "shell/compteur_offres.h"

#include <QSqlQuery>
#include <algorithm>

#include "common/base.h"
#include "common/nombres.h"

namespace orifex {

CompteurOffres lire_compteur_offres(db::Connexion& base, const QString& table) {
  CompteurOffres r;
  QSqlQuery q;
  if (!base.executer(QStringLiteral("SELECT \"numero\" FROM %1 ORDER BY rowid").arg(table), {},
                     &q)) {
    r.erreur = base.erreur();
    return r;
  }
  r.lisible = true;
  while (q.next()) {
    const auto n = static_cast<std::int64_t>(lire_nombre(q.value(0).toString()));
    r.valeur = r.vide ? n : std::max(r.valeur, n);
    r.vide = false;
  }
  return r;
}

bool ecrire_compteur_offres(db::Connexion& base, const QString& table, std::int64_t valeur) {
  QSqlQuery q;
  if (!base.executer(QStringLiteral("SELECT min(rowid) FROM %1").arg(table), {}, &q)) {
    return false;
  }
  const QVariant premiere = q.next() ? q.value(0) : QVariant();
  q = QSqlQuery();
  if (premiere.isNull()) {
    return base.executer(QStringLiteral("INSERT INTO %1 (\"numero\") VALUES (?)").arg(table),
                         {QVariant::fromValue<qlonglong>(valeur)});
  }
  // The table keeps one row: the others, left by an older table, go.
  return base.executer(QStringLiteral("UPDATE %1 SET \"numero\" = ? WHERE rowid = ?").arg(table),
                       {QVariant::fromValue<qlonglong>(valeur), premiere}) &&
         base.executer(QStringLiteral("DELETE FROM %1 WHERE rowid <> ?").arg(table), {premiere});
}

}  // namespace orifex
