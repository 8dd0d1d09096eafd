#include "quotation/offres_serveur.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "affaire/affaire_serveur.h"
#include "affaire/compteur_offres.h"
#include "common/suivi_attente.h"
#include "common/base.h"
#include "common/langue.h"
#include "common/serveur.h"
#include "quotation/declaration_ligne.h"
#include "quotation/ligne_offre.h"

namespace orifex {

namespace {

const QString kOffre = QStringLiteral("offre");
const QString kItem = QStringLiteral("offre_item");

QString identifiant(const QString& nom) { return db::identifiant(nom); }

// The server type of a field of the item row: what SQLite gives back for the type of the
// quotation tables (a text, a whole number, a real number), so that a row reads alike.
QString type_serveur(const ChampOffre& c) {
  switch (c.type) {
    case TypeChamp::Entier:
      return QStringLiteral("integer");
    case TypeChamp::Monnaie:
      return QStringLiteral("double precision");
    case TypeChamp::Texte:
    case TypeChamp::Date:
      break;
  }
  return QStringLiteral("text");
}

// The 108 fields and the price mark, quoted, in order.
QString colonnes_ligne() {
  QStringList c;
  for (int i = 0; i < NOMBRE_CHAMPS_OFFRE; ++i) c << identifiant(nom_champ_offre(i));
  c << identifiant(nom_champ_prix_fixe());
  return c.join(QStringLiteral(", "));
}

// The connection, ready for the quotation tables; nullptr (with `faute`) when it is not.
serveur::Connexion* connexion_offres(QString* faute) {
  serveur::Connexion* c = serveur::connexion_prete(faute);
  if (c && !preparer_offres(*c)) {
    if (faute) *faute = c->erreur();
    return nullptr;
  }
  return c;
}

// Past every quotation of any workstation (a number is the office's), past the counter.
std::int64_t numero_libre(serveur::Connexion& c, std::int64_t numero) {
  std::int64_t plus_grand = numero;
  QSqlQuery q;
  if (c.executer(QStringLiteral("SELECT max(numero) FROM %1").arg(c.table(kOffre)), {}, &q) &&
      q.next() && !q.value(0).isNull()) {
    plus_grand = std::max<std::int64_t>(plus_grand, q.value(0).toLongLong());
  }
  if (c.executer(QStringLiteral("SELECT numero FROM %1").arg(c.table(QStringLiteral("numoffre"))),
                 {}, &q) &&
      q.next()) {
    plus_grand = std::max<std::int64_t>(plus_grand, q.value(0).toLongLong());
  }
  return plus_grand < NUMERO_OFFRE_MAX ? plus_grand + 1 : 0;
}

}  // namespace

bool preparer_offres(serveur::Connexion& c) {
  // Asked once per connection: the tables are made by the first workstation that needs them.
  static thread_local QString prete;
  const QString cle = c.base().connectionName() + QLatin1Char('|') + c.reglage().schema;
  if (prete == cle) return true;
  QSqlQuery q;
  if (!c.executer(QStringLiteral("SELECT to_regclass(?)"), {c.table(kItem)}, &q)) return false;
  if (!(q.next() && !q.value(0).isNull())) {
    QStringList champs;
    for (const ChampOffre& ch : champs_offre()) {
      champs << identifiant(QString::fromUtf8(ch.nom)) + QLatin1Char(' ') + type_serveur(ch);
    }
    champs << identifiant(nom_champ_prix_fixe()) + QStringLiteral(" smallint");
    const bool ok = c.transaction([&] {
      return c.executer(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"),
                        {c.reglage().schema}) &&
             c.executer(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (nom text PRIMARY KEY CHECK "
                                       "(nom ~ '^OF[0-9]{1,9}_[A-Z]$'), numero bigint NOT NULL, "
                                       "lettre text NOT NULL, creee timestamptz NOT NULL DEFAULT "
                                       "now())")
                            .arg(c.table(kOffre))) &&
             c.executer(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (rang bigserial PRIMARY KEY, "
                                       "offre text NOT NULL REFERENCES %2 (nom) ON DELETE CASCADE, "
                                       "%3)")
                            .arg(c.table(kItem), c.table(kOffre), champs.join(QStringLiteral(", ")))) &&
             c.executer(QStringLiteral("CREATE INDEX IF NOT EXISTS offre_item_offre ON %1 (offre, "
                                       "rang)")
                            .arg(c.table(kItem)));
    });
    if (!ok) return false;
  }
  prete = cle;
  return true;
}

EcritureServeur ecrire_item_serveur(const QString& table, const QVariantList& valeurs,
                                    bool compteur, std::int64_t numero) {
  EcritureServeur r;
  serveur::Connexion* c = connexion_offres(&r.faute);
  if (!c) return r;
  const QString lettre = table.right(1);
  QString faute;
  const bool ok = c->transaction([&]() -> bool {
    QSqlQuery q;
    if (compteur) {
      // One new quotation at a time in the office: the counter's row, moved first and held
      // until the commit, keeps free the number found free here; a number that a quotation of
      // any workstation holds is refused, with the next free one.
      if (!avancer_compteur_serveur(*c, numero)) return false;
      if (!c->executer(QStringLiteral("SELECT nom FROM %1 WHERE numero = ? ORDER BY nom LIMIT 1")
                           .arg(c->table(kOffre)),
                       {QVariant::fromValue<qlonglong>(numero)}, &q)) {
        return false;
      }
      if (q.next()) {
        r.numero_pris = true;
        r.offre_prise = q.value(0).toString();
        r.numero_propose = numero_libre(*c, numero);
        return false;
      }
      // The name is taken by its row: a quotation begun by any workstation keeps its own.
      if (!c->executer(QStringLiteral("INSERT INTO %1 (nom, numero, lettre) VALUES (?, ?, ?) "
                                      "ON CONFLICT (nom) DO NOTHING RETURNING nom")
                           .arg(c->table(kOffre)),
                       {table, QVariant::fromValue<qlonglong>(numero), lettre}, &q)) {
        return false;
      }
      if (!q.next()) {
        r.numero_pris = true;
        r.offre_prise = table;
        r.numero_propose = numero_libre(*c, numero);
        return false;
      }
      r.table_creee = true;
    } else {
      // Held until the commit: two workstations adding to one quotation take turns, and the
      // duplicate looked for is the one the other may just have written.
      if (!c->executer(QStringLiteral("SELECT nom FROM %1 WHERE nom = ? FOR UPDATE").arg(c->table(kOffre)),
                       {table}, &q)) {
        return false;
      }
      if (!q.next()) {
        // The quotation is gone (or was never there): the item makes it again.
        if (!c->executer(QStringLiteral("INSERT INTO %1 (nom, numero, lettre) VALUES (?, ?, ?)")
                             .arg(c->table(kOffre)),
                         {table, QVariant::fromValue<qlonglong>(numero), lettre})) {
          return false;
        }
        r.table_creee = true;
      } else {
        if (!c->executer(QStringLiteral("SELECT 1 FROM %1 WHERE offre = ? AND %2 = ? LIMIT 1")
                             .arg(c->table(kItem), identifiant(nom_champ_offre(champ::item))),
                         {table, valeurs.value(champ::item)}, &q)) {
          return false;
        }
        if (q.next()) {
          r.doublon = true;
          return false;
        }
      }
    }
    QVariantList v;
    v << table;
    v += valeurs;
    if (!c->executer(insertion_item_serveur(*c, false), v)) {
      return false;
    }
    r.compteur_ecrit = compteur;
    return true;
  });
  if (ok) {
    r.ok = true;
    return r;
  }
  if (!r.numero_pris && !r.doublon) r.faute = c->erreur();
  r.table_creee = r.compteur_ecrit = false;
  return r;
}

QString insertion_item_serveur(const serveur::Connexion& c, bool avec_prix) {
  QStringList noms, marques;
  noms << QStringLiteral("offre");
  marques << QStringLiteral("?");
  for (int i = 0; i < NOMBRE_CHAMPS_OFFRE; ++i) {
    noms << identifiant(nom_champ_offre(i));
    marques << QStringLiteral("?");
  }
  if (avec_prix) {
    noms << identifiant(nom_champ_prix_fixe());
    marques << QStringLiteral("?");
  }
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
      .arg(c.table(kItem), noms.join(QLatin1Char(',')), marques.join(QLatin1Char(',')));
}

bool cherche_item_serveur(const QString& table, const QString& item, QString* erreur) {
  serveur::Connexion* c = connexion_offres(erreur);
  if (!c) return false;
  QSqlQuery q;
  if (!c->executer(QStringLiteral("SELECT 1 FROM %1 WHERE offre = ? AND %2 = ? LIMIT 1")
                       .arg(c->table(kItem), identifiant(nom_champ_offre(champ::item))),
                   {table, item}, &q)) {
    if (erreur) *erreur = c->erreur();
    return false;
  }
  return q.next();
}

std::optional<QList<LigneListeServeur>> lignes_liste_serveur(const QString& offre, QString* erreur,
                                                             QStringList* refusees) {
  serveur::Connexion* c = connexion_offres(erreur);
  if (!c) return std::nullopt;
  QStringList champs;
  for (const int ch : {champ::item, champ::repere, champ::nom_du_client, champ::numero_demande,
                       champ::affaire, champ::date_de_demande}) {
    champs << QStringLiteral("i.") + identifiant(nom_champ_offre(ch));
  }
  QSqlQuery q;
  const bool une = !offre.isEmpty();
  if (!c->executer(QStringLiteral("SELECT o.nom, o.numero, %1 FROM %2 o LEFT JOIN %3 i ON i.offre = "
                                  "o.nom %4 ORDER BY o.numero, o.lettre, i.rang")
                       .arg(champs.join(QStringLiteral(", ")), c->table(kOffre), c->table(kItem),
                            une ? QStringLiteral("WHERE o.nom = ?") : QString()),
                   une ? QVariantList{offre} : QVariantList{}, &q)) {
    if (erreur) *erreur = c->erreur();
    return std::nullopt;
  }
  QList<LigneListeServeur> r;
  // The columns listed, read as the row declares them, quotation by quotation as the folder's
  // list reads them: a quotation a row of which is refused is left out and named.
  QList<QSqlRecord> lues;
  qsizetype debut = 0;
  auto fin_offre = [&] {
    if (!r.isEmpty() && debut < r.size()) {
      const QString nom = r.at(debut).offre;
      if (const RefusLigne refus = lire_lignes_offre(lues, {c->reglage().nom(), nom}, {},
                                                        EtendueLignes::colonnes_lues)) {
        if (refusees) *refusees << refus.message;
        r.remove(debut, r.size() - debut);
      }
    }
    lues.clear();
    debut = r.size();
  };
  while (q.next()) {
    lecture_avance();  // a window waiting on a long list keeps its screen
    if (!r.isEmpty() && debut < r.size() && r.at(debut).offre != q.value(0).toString()) fin_offre();
    if (!q.value(2).isNull()) {
      QSqlRecord ligne = q.record();
      ligne.remove(1);
      ligne.remove(0);
      lues.append(ligne);
    }
    LigneListeServeur l;
    l.offre = q.value(0).toString();
    l.numero = q.value(1).toLongLong();
    l.sans_item = q.value(2).isNull();
    l.item = q.value(2).toString();
    l.repere = q.value(3).toString();
    l.client = q.value(4).toString();
    l.numero_demande = q.value(5).toString();
    l.affaire = q.value(6).toString();
    l.date_de_demande = q.value(7).toString();
    r.append(std::move(l));
  }
  fin_offre();
  return r;
}

std::optional<QList<QSqlRecord>> lignes_offre_serveur(const QString& table, QString* erreur) {
  serveur::Connexion* c = connexion_offres(erreur);
  QSqlQuery q;
  if (!c || !c->executer(QStringLiteral("SELECT %2 FROM %1 WHERE offre = ? ORDER BY rang")
                             .arg(c->table(kItem), colonnes_ligne()),
                         {table}, &q)) {
    if (c && erreur) *erreur = c->erreur();
    return std::nullopt;
  }
  QList<QSqlRecord> lignes;
  while (q.next()) lignes.append(q.record());
  return lignes;
}

namespace {

// The key of the first row of `item` in `table`, for a statement that changes that row.
QString premiere_ligne(serveur::Connexion& c) {
  return QStringLiteral("(SELECT min(rang) FROM %1 WHERE offre = ? AND %2 = ?)")
      .arg(c.table(kItem), identifiant(nom_champ_offre(champ::item)));
}

// The rows a statement changed: 1 or more done, 0 none; -1 failed.
int lignes_changees(serveur::Connexion* c, bool ok, const QSqlQuery& q, QString* erreur) {
  if (!ok) {
    if (erreur) *erreur = c ? c->erreur() : QString();
    return -1;
  }
  return q.numRowsAffected() > 0 ? 1 : 0;
}

}  // namespace

std::optional<QSqlRecord> ligne_item_serveur(const QString& table, const QString& item, QString* erreur) {
  serveur::Connexion* c = connexion_offres(erreur);
  QSqlQuery q;
  if (!c || !c->executer(QStringLiteral("SELECT %2 FROM %1 WHERE rang = %3")
                             .arg(c->table(kItem), colonnes_ligne(), premiere_ligne(*c)),
                         {table, item}, &q)) {
    if (c && erreur) *erreur = c->erreur();
    return std::nullopt;
  }
  if (!q.next()) return std::nullopt;
  return q.record();
}

int ecrire_prix_serveur(const QString& table, const QString& item, const QString& repere,
                        int quantite, const QString& prix, QString* erreur) {
  serveur::Connexion* c = connexion_offres(erreur);
  QSqlQuery q;
  const bool ok =
      c && c->transaction([&] {
        return c->executer(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ?, %5 = 1 WHERE rang = %6")
                               .arg(c->table(kItem), identifiant(nom_champ_offre(champ::repere)),
                                    identifiant(nom_champ_offre(champ::quantite)),
                                    identifiant(nom_champ_offre(champ::hauteur)),
                                    identifiant(nom_champ_prix_fixe()), premiere_ligne(*c)),
                           {repere, quantite, prix, table, item}, &q);
      });
  return lignes_changees(c, ok, q, erreur);
}

int supprimer_item_serveur(const QString& table, const QString& item, QString* erreur) {
  serveur::Connexion* c = connexion_offres(erreur);
  QSqlQuery q;
  const bool ok = c && c->transaction([&] {
    return c->executer(QStringLiteral("DELETE FROM %1 WHERE rang = %2").arg(c->table(kItem), premiere_ligne(*c)),
                       {table, item}, &q);
  });
  return lignes_changees(c, ok, q, erreur);
}

int supprimer_offre_serveur(const QString& table, QString* erreur) {
  serveur::Connexion* c = connexion_offres(erreur);
  QSqlQuery q;
  // Its items go with it (the key's cascade); its number is never given again (the counter).
  const bool ok = c && c->transaction([&] {
    return c->executer(QStringLiteral("DELETE FROM %1 WHERE nom = ?").arg(c->table(kOffre)), {table}, &q);
  });
  return lignes_changees(c, ok, q, erreur);
}

}  // namespace orifex
