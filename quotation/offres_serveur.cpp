#include "quotation/offres_serveur.h"

#include <QHash>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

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

// The current row of `q` from its column `premiere` on, in a copy of `modele` (those
// columns' names and types, taken once per result).
QSqlRecord ligne_lue(const QSqlQuery& q, const QSqlRecord& modele, int premiere) {
  QSqlRecord l = modele;
  for (int k = 0; k < l.count(); ++k) l.setValue(k, q.value(premiere + k));
  return l;
}

}  // namespace

namespace {

const QString kMarque = QStringLiteral("marque_offres");
// The triggers that move the mark, two on each of the quotation tables.
const QString kDeclencheurs = QStringLiteral("'orifex_marque', 'orifex_marque_vidage'");
constexpr int kNombreDeclencheurs = 4;

// What the connection found of the schema's change mark when it prepared the quotation tables.
struct EtatOffres {
  QString cle;           // the connection and schema prepared
  bool marque = false;   // the mark and its triggers are there
};
thread_local EtatOffres etat_offres;

// The change mark of the quotation tables: a counter row that every transaction writing to
// `offre` or `offre_item` moves once, by the server's own triggers, whoever writes (this
// program's saves, prices, deletions and copies, an older copy of it, another tool). A
// constraint trigger deferred to the commit: the counter's row is locked last and held only
// while the writer commits, so writers never wait on it in the middle of their work and no
// two of them hold it against each other's rows. Its number starts from the clock, and its
// row's xmin names the last writer, so that a schema made again or restored from a copy never
// shows a mark a list was kept under.
QStringList ddl_marque(const serveur::Connexion& c) {
  const QString marque = c.table(kMarque);
  const QString fonction = c.schema_sql() + QStringLiteral(".orifex_marquer_offres()");
  QStringList d{
      QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id smallint PRIMARY KEY CHECK (id = 1), "
                     "generation bigint NOT NULL)")
          .arg(marque),
      QStringLiteral("INSERT INTO %1 VALUES (1, (extract(epoch FROM clock_timestamp()) * 1000)"
                     "::bigint) ON CONFLICT DO NOTHING")
          .arg(marque),
      // Once per transaction (the writer's id kept in a setting local to it); the commit may
      // wait its turn behind another writer's commit, not the step of a statement's wait.
      // Written for the servers offices keep (txid_current and EXECUTE PROCEDURE: PostgreSQL
      // 9.6 on).
      QStringLiteral("CREATE OR REPLACE FUNCTION %1 RETURNS trigger LANGUAGE plpgsql AS $f$ "
                     "BEGIN "
                     "IF current_setting('orifex.marque_offres', true) IS DISTINCT FROM "
                     "txid_current()::text THEN "
                     "PERFORM set_config('lock_timeout', '%2ms', true); "
                     "UPDATE %3 SET generation = generation + 1 WHERE id = 1; "
                     "PERFORM set_config('orifex.marque_offres', txid_current()::text, true); "
                     "END IF; "
                     "RETURN NULL; "
                     "END $f$")
          .arg(fonction)
          .arg(serveur::ATTENTE_MAXIMALE_MS)
          .arg(marque)};
  for (const QString& t : {kOffre, kItem}) {
    d << QStringLiteral("DROP TRIGGER IF EXISTS orifex_marque ON %1").arg(c.table(t))
      << QStringLiteral("DROP TRIGGER IF EXISTS orifex_marque_vidage ON %1").arg(c.table(t))
      << QStringLiteral("CREATE CONSTRAINT TRIGGER orifex_marque AFTER INSERT OR UPDATE OR DELETE "
                        "ON %1 DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE PROCEDURE %2")
             .arg(c.table(t), fonction)
      << QStringLiteral("CREATE TRIGGER orifex_marque_vidage AFTER TRUNCATE ON %1 FOR EACH "
                        "STATEMENT EXECUTE PROCEDURE %2")
             .arg(c.table(t), fonction);
  }
  return d;
}

// The mark as it stands (its number and its row's last writer), or nullopt when there is
// none to trust: no mark table, or a trigger missing or disabled (a write would not move it).
std::optional<std::pair<qlonglong, QString>> lire_marque(serveur::Connexion& c) {
  QSqlQuery q;
  if (!c.executer(QStringLiteral("SELECT m.generation, m.xmin::text, (SELECT count(*) FROM "
                                 "pg_trigger t WHERE t.tgrelid IN (?::regclass, ?::regclass) AND "
                                 "t.tgname IN (%2) AND t.tgenabled IN ('O', 'A')) FROM %1 m "
                                 "WHERE m.id = 1")
                      .arg(c.table(kMarque), kDeclencheurs),
                  {c.table(kOffre), c.table(kItem)}, &q) ||
      !q.next() || q.value(2).toInt() != kNombreDeclencheurs) {
    return std::nullopt;
  }
  return std::make_pair(q.value(0).toLongLong(), q.value(1).toString());
}

}  // namespace

namespace {

// What the schema holds of the quotation tables: the tables, and the mark with its triggers.
struct TablesOffres {
  bool tables = false;
  bool marque = false;
};
std::optional<TablesOffres> tables_offres(serveur::Connexion& c) {
  QSqlQuery q;
  if (!c.executer(QStringLiteral("SELECT to_regclass(?) IS NOT NULL, to_regclass(?) IS NOT NULL, "
                                 "(SELECT count(*) FROM pg_trigger t WHERE t.tgrelid IN "
                                 "(to_regclass(?), to_regclass(?)) AND t.tgname IN (%1) AND "
                                 "t.tgenabled IN ('O', 'A'))")
                      .arg(kDeclencheurs),
                  {c.table(kItem), c.table(kMarque), c.table(kOffre), c.table(kItem)}, &q) ||
      !q.next()) {
    return std::nullopt;
  }
  return TablesOffres{q.value(0).toBool(),
                      q.value(1).toBool() && q.value(2).toInt() == kNombreDeclencheurs};
}

}  // namespace

bool preparer_offres(serveur::Connexion& c) {
  // Asked once per connection: the tables are made by the first workstation that needs them.
  const QString cle = c.base().connectionName() + QLatin1Char('|') + c.reglage().schema;
  if (etat_offres.cle == cle) return true;
  const std::optional<TablesOffres> avant = tables_offres(c);
  if (!avant) return false;
  // Tables made inside a caller's transaction (the copy) are there only once it commits: what
  // is seen there is not remembered.
  const auto retenir = [&](bool marque) {
    if (!c.en_transaction()) etat_offres = {cle, marque};
  };
  if (avant->tables && avant->marque) {
    retenir(true);
    return true;
  }
  QStringList champs;
  for (const ChampOffre& ch : champs_offre()) {
    champs << identifiant(QString::fromUtf8(ch.nom)) + QLatin1Char(' ') + type_serveur(ch);
  }
  champs << identifiant(nom_champ_prix_fixe()) + QStringLiteral(" smallint");
  const auto preparer = [&](bool avec_marque) {
    return c.transaction([&] {
      // Two workstations preparing at once take turns, and the second finds done what the first
      // did: it takes no lock on the tables that the first one's saves would wait behind.
      if (!c.executer(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"),
                      {c.reglage().schema})) {
        return false;
      }
      const std::optional<TablesOffres> t = tables_offres(c);
      if (!t) return false;
      if (!t->tables) {
        if (!(c.executer(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (nom text PRIMARY KEY CHECK "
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
                             .arg(c.table(kItem))))) {
          return false;
        }
      }
      if (!avec_marque || (t->tables && t->marque)) return true;
      // A schema made before the mark (an earlier copy) is given it here too.
      if (!c.executer(QStringLiteral("SET LOCAL client_min_messages = warning"))) return false;
      for (const QString& d : ddl_marque(c))
        if (!c.executer(d)) return false;
      return true;
    });
  };
  if (preparer(true)) {
    retenir(true);
    return true;
  }
  // A mark that cannot be made (a role without the right to make a trigger, a server without
  // the triggers' language): the quotations work as before, every list read whole.
  if (!preparer(false)) return false;
  c.echec(serveur::Panne::Aucune, {});
  retenir(false);
  return true;
}

namespace {
// What an item's save is known by to the connection (serveur::Connexion::transaction_identifiee).
QString cle_item(const QString& table, const QString& item) {
  return table + QLatin1Char('|') + item.trimmed();
}
}  // namespace

bool item_serveur_en_doute(const QString& table, const QString& item) {
  return !serveur::enregistrement_en_doute(cle_item(table, item), {}).isEmpty();
}

EcritureServeur ecrire_item_serveur(const QString& table, const QVariantList& valeurs,
                                    bool compteur, std::int64_t numero) {
  EcritureServeur r;
  // The save of this item of this quotation carries its own token: a save whose commit was
  // answered by nothing is found again by the next one, never made twice, never made again under
  // the next number.
  const QString cle = cle_item(table, valeurs.value(champ::item).toString());
  serveur::Connexion* c = connexion_offres(&r.faute);
  if (!c) {
    // An earlier save of it is still in doubt: said so, with why the server cannot be asked.
    if (const QString doute = serveur::enregistrement_en_doute(cle, r.faute); !doute.isEmpty()) {
      r.incertain = true;
      r.faute = doute;
    }
    return r;
  }
  const QString lettre = table.right(1);
  QString faute;
  bool retrouvee = false;
  const bool ok = c->transaction_identifiee(cle, [&]() -> bool {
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
  }, &retrouvee);
  if (ok) {
    r.ok = true;
    if (retrouvee) {
      // Made by the earlier try, whose answer was lost: as that try made it.
      r.table_creee = compteur;
      r.compteur_ecrit = compteur;
    }
    return r;
  }
  if (!r.numero_pris && !r.doublon) r.faute = c->erreur();
  r.incertain = c->en_doute(cle);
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

namespace {

// The last whole list of this thread's connection, kept under the change mark it was read
// after: while the mark has not moved, no transaction has written a quotation since, and the
// list is given again without the office's rows being sent once more.
struct ListeGardee {
  QString cle;  // the connection and schema (EtatOffres::cle)
  std::pair<qlonglong, QString> marque;
  QList<LigneListeServeur> lignes;
  QStringList refusees;
};
thread_local ListeGardee liste_gardee;

// The six cells a list reads of an item's row (item, tag, client, request, job, date).
using CellulesListe = std::array<QVariant, 6>;

// The quotations the lists of this thread accepted, with the cells they read, for results of
// the columns `colonnes` (the connection, the office, and each column's name and type).
struct VerdictsListe {
  QString colonnes;
  QHash<QString, QList<CellulesListe>> acceptees;
};
thread_local VerdictsListe verdicts_liste;

// The same cells: the same values, and null where the other is (Qt takes a null text for an
// empty one, which the declaration may not).
bool memes_cellules(const QList<CellulesListe>& a, const QList<CellulesListe>& b) {
  return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                    [](const CellulesListe& x, const CellulesListe& y) {
                      for (std::size_t k = 0; k < x.size(); ++k) {
                        if (x[k].isNull() != y[k].isNull() || x[k] != y[k]) return false;
                      }
                      return true;
                    });
}

}  // namespace

std::optional<QList<LigneListeServeur>> lignes_liste_serveur(const QString& offre, QString* erreur,
                                                             QStringList* refusees) {
  serveur::Connexion* c = connexion_offres(erreur);
  if (!c) return std::nullopt;
  // The mark is read before the rows: a write committed in between moves it past the one the
  // list is kept under, so the list is read again next time, never kept older than its mark.
  std::optional<std::pair<qlonglong, QString>> marque;
  if (offre.isEmpty() && etat_offres.marque) {
    marque = lire_marque(*c);
    if (!marque) {
      liste_gardee = {};
    } else if (liste_gardee.cle == etat_offres.cle && liste_gardee.marque == *marque) {
      if (refusees) *refusees << liste_gardee.refusees;
      return liste_gardee.lignes;
    }
  }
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
  QStringList refus_liste;
  // The item's columns, their names and types taken once from the result: the rows of a
  // quotation to check fill copies of it with their values (the driver would make every
  // field again for each row's record).
  QSqlRecord modele = q.record();
  modele.remove(1);
  modele.remove(0);
  // The quotations an earlier list accepted, with the cells it read: a quotation whose cells
  // are the same again, in a result of the same columns and types from the same office, is
  // accepted as it was without its rows going through the declaration again. A change of one
  // row of the office checks that quotation alone.
  QString colonnes = etat_offres.cle + QLatin1Char('|') + c->reglage().nom();
  for (int k = 0; k < modele.count(); ++k) {
    colonnes += QLatin1Char('|') + modele.fieldName(k) + QLatin1Char(':') +
                QString::number(modele.field(k).metaType().id());
  }
  VerdictsListe& verdicts = verdicts_liste;
  if (verdicts.colonnes != colonnes) verdicts = VerdictsListe{colonnes, {}};
  QHash<QString, QList<CellulesListe>> acceptees;
  QList<CellulesListe> cellules;
  qsizetype debut = 0;
  // The columns listed, read as the row declares them, quotation by quotation as the folder's
  // list reads them: a quotation a row of which is refused is left out and named.
  auto fin_offre = [&] {
    if (!r.isEmpty() && debut < r.size()) {
      const QString nom = r.at(debut).offre;
      const auto deja = verdicts.acceptees.constFind(nom);
      if (deja != verdicts.acceptees.cend() && memes_cellules(*deja, cellules)) {
        acceptees.insert(nom, *deja);
      } else {
        QList<QSqlRecord> lues;
        lues.reserve(cellules.size());
        for (const CellulesListe& ligne : std::as_const(cellules)) {
          QSqlRecord l = modele;
          for (int k = 0; k < l.count(); ++k) l.setValue(k, ligne[static_cast<std::size_t>(k)]);
          lues.append(std::move(l));
        }
        if (const RefusLigne refus = lire_lignes_offre(lues, {c->reglage().nom(), nom}, {},
                                                          EtendueLignes::colonnes_lues)) {
          refus_liste << refus.message;
          r.remove(debut, r.size() - debut);
          verdicts.acceptees.remove(nom);
        } else {
          acceptees.insert(nom, cellules);
        }
      }
    }
    cellules.clear();
    debut = r.size();
  };
  // Each cell taken from the driver once (it converts the server's text at every call).
  QVariant v[8];
  while (q.next()) {
    lecture_avance();  // a window waiting on a long list keeps its screen
    for (int k = 0; k < 8; ++k) v[k] = q.value(k);
    LigneListeServeur l;
    l.offre = v[0].toString();
    if (!r.isEmpty() && debut < r.size() && r.at(debut).offre != l.offre) fin_offre();
    l.numero = v[1].toLongLong();
    l.sans_item = v[2].isNull();
    if (!l.sans_item) cellules.append({v[2], v[3], v[4], v[5], v[6], v[7]});
    l.item = v[2].toString();
    l.repere = v[3].toString();
    l.client = v[4].toString();
    l.numero_demande = v[5].toString();
    l.affaire = v[6].toString();
    l.date_de_demande = v[7].toString();
    r.append(std::move(l));
  }
  fin_offre();
  // After a whole list, only its quotations are remembered: a deleted one is forgotten.
  if (!une) {
    verdicts.acceptees = std::move(acceptees);
  } else {
    for (auto a = acceptees.cbegin(); a != acceptees.cend(); ++a) verdicts.acceptees.insert(a.key(), a.value());
  }
  if (refusees) *refusees << refus_liste;
  if (marque) liste_gardee = {etat_offres.cle, *marque, r, refus_liste};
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
  const QSqlRecord modele = q.record();
  while (q.next()) lignes.append(ligne_lue(q, modele, 0));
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
