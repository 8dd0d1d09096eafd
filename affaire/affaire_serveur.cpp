#include "affaire/affaire_serveur.h"

#include <QSqlQuery>

#include "common/serveur.h"

namespace orifex {

namespace {

const char* const kChampsSociete[] = {"Societé", "Nom", "Adresse", "Telephone", "Email"};

}  // namespace

CompteurOffres lire_compteur_serveur() {
  CompteurOffres r;
  serveur::Connexion* c = serveur::connexion_prete(&r.erreur);
  QSqlQuery q;
  if (!c || !c->executer(QStringLiteral("SELECT numero FROM %1").arg(c->table(QStringLiteral("numoffre"))),
                         {}, &q)) {
    if (c) r.erreur = c->erreur();
    return r;
  }
  if (q.next()) {
    // The column's own check keeps the number between 0 and the largest: read as it stands.
    const std::optional<std::int64_t> n = valeur_compteur(q.value(0));
    if (!n) {
      r.erreur = q.value(0).toString();
      return r;
    }
    r.valeur = *n;
    r.vide = false;
  }
  r.lisible = true;
  return r;
}

bool avancer_compteur_serveur(serveur::Connexion& c, std::int64_t numero) {
  // Never lowered: the numbers of deleted quotations are not given again. The row the upsert
  // writes stays locked until the commit; a row not there yet is waited for the same way.
  return c.executer(QStringLiteral("INSERT INTO %1 AS n (id, numero) VALUES (1, ?) ON CONFLICT "
                                   "(id) DO UPDATE SET numero = GREATEST(n.numero, EXCLUDED.numero)")
                        .arg(c.table(QStringLiteral("numoffre"))),
                    {QVariant::fromValue<qlonglong>(numero)});
}

std::optional<QStringList> fiche_societe_serveur(QString* refus) {
  if (refus) refus->clear();
  serveur::Connexion* c = serveur::connexion_prete(refus);
  QStringList champs;
  for (const char* n : kChampsSociete) champs << QLatin1Char('"') + QString::fromUtf8(n) + QLatin1Char('"');
  QSqlQuery q;
  if (!c || !c->executer(QStringLiteral("SELECT %1 FROM %2")
                             .arg(champs.join(QStringLiteral(", ")),
                                  c->table(QStringLiteral("Personalisation"))),
                         {}, &q)) {
    if (c && refus) *refus = c->erreur();
    return std::nullopt;
  }
  if (!q.next()) return std::nullopt;
  QStringList valeurs;
  for (int i = 0; i < 5; ++i) valeurs << q.value(i).toString();
  return valeurs;
}

bool ecrire_fiche_societe_serveur(const QStringList& fiche, QString* refus) {
  serveur::Connexion* c = serveur::connexion_prete(refus);
  if (!c) return false;
  QStringList champs, marques, suite;
  QVariantList valeurs;
  for (int i = 0; i < 5; ++i) {
    const QString n = QLatin1Char('"') + QString::fromUtf8(kChampsSociete[i]) + QLatin1Char('"');
    champs << n;
    marques << QStringLiteral("?");
    suite << n + QStringLiteral(" = EXCLUDED.") + n;
    valeurs << fiche.value(i);
  }
  const bool ok = c->executer(QStringLiteral("INSERT INTO %1 (id, %2) VALUES (1, %3) ON CONFLICT "
                                             "(id) DO UPDATE SET %4")
                                  .arg(c->table(QStringLiteral("Personalisation")),
                                       champs.join(QStringLiteral(", ")),
                                       marques.join(QStringLiteral(", ")),
                                       suite.join(QStringLiteral(", "))),
                              valeurs);
  if (!ok && refus) *refus = c->erreur();
  return ok;
}

}  // namespace orifex
