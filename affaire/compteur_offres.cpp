#include "affaire/compteur_offres.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

#include "common/base.h"
#include "common/langue.h"
#include "common/plages_colonnes.h"

namespace orifex {

std::optional<std::int64_t> valeur_compteur(const QVariant& stocke) {
  // Through the column's declaration: a whole number in digits ("1e3" is no quotation
  // number), within what a quotation's name holds.
  const LectureCellule l = lire_cellule(QStringLiteral("orifex.mdb"), QStringLiteral("numoffre"),
                                        1, QStringLiteral("numero"), stocke);
  if (!l.ok() || !l.valeur || *l.valeur > static_cast<double>(NUMERO_OFFRE_MAX)) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(*l.valeur);
}

CompteurOffres lire_compteur_offres(db::Connexion& base, const QString& table) {
  CompteurOffres r;
  QSqlQuery q;
  if (!base.executer(QStringLiteral("SELECT \"numero\" FROM %1 ORDER BY rowid").arg(table), {},
                     &q)) {
    // A file that could not be opened (damaged, missing) says so in the user's words.
    r.erreur = base.ok() ? base.erreur() : db::raison_echec(base);
    return r;
  }
  int ligne = 0;
  while (q.next()) {
    ++ligne;
    const std::optional<std::int64_t> n = valeur_compteur(q.value(0));
    if (!n) {
      // The row and the field, for the callers that name the table and the file.
      r.erreur = texte_local(QStringLiteral("ligne %3, champ « numero », il contient « %1 », qui "
                                            "n'est pas un numéro d'offre (un nombre entier de 0 à "
                                            "%2)"),
                             QStringLiteral("row %3, field \"numero\", it holds \"%1\", which is "
                                            "not a quotation number (a whole number from 0 to %2)"))
                     .arg(q.value(0).toString())
                     .arg(NUMERO_OFFRE_MAX)
                     .arg(ligne);
      return r;
    }
    r.valeur = r.vide ? *n : std::max(r.valeur, *n);
    r.vide = false;
  }
  // A row that cannot be read may hold the highest number.
  if (!base.lecture_complete(q)) {
    r.erreur = base.erreur();
    return r;
  }
  r.lisible = true;
  return r;
}

bool ecrire_compteur_offres(db::Connexion& base, const QString& table, std::int64_t valeur) {
  QSqlQuery q;
  if (!base.executer(QStringLiteral("SELECT min(rowid) FROM %1").arg(table), {}, &q)) {
    return false;
  }
  const QVariant premiere = q.next() ? q.value(0) : QVariant();
  if (!base.lecture_complete(q)) return false;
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
