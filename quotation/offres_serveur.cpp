#include "quotation/offres_serveur.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <array>
#include <limits>
#include <map>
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
const QString kJournal = QStringLiteral("marque_offres_journal");
const QString kFonction = QStringLiteral("orifex_marquer_offres()");
// How many quotations a journal may name to a list before it reads the office whole, how many
// moves of the mark the journal keeps, and how often it is trimmed to them.
constexpr int kNomsAuPlus = 1000;
constexpr int kJournalGarde = 10000;
constexpr int kJournalTaille = 1000;
// A mark's number made from the clock: one no list was kept under.
const QString kHorloge = QStringLiteral("(extract(epoch FROM clock_timestamp()) * 1000)::bigint");

// What the connection found of the schema's change mark when it prepared the quotation tables.
struct EtatOffres {
  QString cle;           // the connection and schema prepared
  bool marque = false;   // the mark and its triggers are there
};
thread_local EtatOffres etat_offres;

// The body of the triggers' function. Once per transaction, the first time it fires (the
// writer's id and the mark it moved to kept in a setting local to the transaction), it moves
// the mark; each row then notes its quotation in the journal under that mark, once per name
// in a row, so that a list kept under an earlier mark reads again only the quotations named
// since. A table emptied names no row: the journal's floor is raised to the mark, and every
// list kept before it reads the office whole. The commit may wait its turn behind another
// writer's commit, not the step of a statement's wait. Every few moves, the journal is trimmed
// to the last ones: a list kept before them reads the office whole. Written for the servers
// offices keep (txid_current: PostgreSQL 9.6 on).
QString corps_marque(const serveur::Connexion& c) {
  return QStringLiteral(
             "DECLARE "
             "etat text := coalesce(current_setting('orifex.marque_offres', true), ''); "
             "tx text := txid_current()::text; "
             "g bigint; noms text[]; n text; "
             "BEGIN "
             "IF split_part(etat, ':', 1) = tx THEN "
             "g := split_part(etat, ':', 2)::bigint; "
             "ELSE "
             "PERFORM set_config('lock_timeout', '%3ms', true); "
             "UPDATE %1 SET generation = generation + 1 WHERE id = 1 RETURNING generation INTO g; "
             "IF g IS NULL THEN RETURN NULL; END IF; "
             "IF g % %5 = 0 THEN "
             "DELETE FROM %2 WHERE generation <= g - %4; "
             "UPDATE %1 SET plancher = g - %4 WHERE id = 1 AND plancher < g - %4; "
             "END IF; "
             "PERFORM set_config('orifex.marque_offres', tx || ':' || g, true); "
             "PERFORM set_config('orifex.marque_offre', '', true); "
             "END IF; "
             "IF TG_LEVEL = 'STATEMENT' THEN "
             "UPDATE %1 SET plancher = g WHERE id = 1; "
             "RETURN NULL; "
             "END IF; "
             "IF TG_TABLE_NAME = 'offre' THEN "
             "IF TG_OP <> 'INSERT' THEN noms := noms || OLD.nom; END IF; "
             "IF TG_OP <> 'DELETE' THEN noms := noms || NEW.nom; END IF; "
             "ELSE "
             "IF TG_OP <> 'INSERT' THEN noms := noms || OLD.offre; END IF; "
             "IF TG_OP <> 'DELETE' THEN noms := noms || NEW.offre; END IF; "
             "END IF; "
             "FOREACH n IN ARRAY noms LOOP "
             "IF n IS DISTINCT FROM current_setting('orifex.marque_offre', true) THEN "
             "INSERT INTO %2 VALUES (g, n) ON CONFLICT DO NOTHING; "
             "PERFORM set_config('orifex.marque_offre', n, true); "
             "END IF; "
             "END LOOP; "
             "RETURN NULL; "
             "END ")
      .arg(c.table(kMarque), c.table(kJournal))
      .arg(serveur::ATTENTE_MAXIMALE_MS)
      .arg(kJournalGarde)
      .arg(kJournalTaille);
}

// The function's body as the server keeps it, for the checks that it is this one.
QString empreinte_marque(const serveur::Connexion& c) {
  return QString::fromLatin1(
      QCryptographicHash::hash(corps_marque(c).toUtf8(), QCryptographicHash::Md5).toHex());
}

// The change mark of the quotation tables: a counter row that every transaction writing to
// `offre` or `offre_item` moves once, and a journal of the quotations each move names, by the
// server's own triggers, whoever writes (this program's saves, prices, deletions and copies,
// an older copy of it, another tool, a replication worker: the triggers fire ALWAYS, whatever
// the session's replication role). A constraint trigger deferred to the commit: the counter's
// row is locked last and held only while the writer commits, so writers never wait on it in
// the middle of their work and no two of them hold it against each other's rows. The function
// runs with its owner's rights (the tables' owner), so that a role that may write the
// quotations moves the mark without any right on it; everyone may read the mark and its
// journal, which name numbers and quotations only. Its number starts from the clock, and its
// row's xmin names the last writer, so that a schema made again or restored from a copy never
// shows a mark a list was kept under. Made again, it moves: a write made while it was missing,
// disabled or not to be trusted is seen by every list kept before, and the journal starts over.
QStringList ddl_marque(const serveur::Connexion& c) {
  const QString marque = c.table(kMarque);
  const QString journal = c.table(kJournal);
  const QString fonction = c.schema_sql() + QLatin1Char('.') + kFonction;
  QStringList d{
      QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id smallint PRIMARY KEY CHECK (id = 1), "
                     "generation bigint NOT NULL)")
          .arg(marque),
      QStringLiteral("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS plancher bigint NOT NULL DEFAULT 0")
          .arg(marque),
      QStringLiteral("INSERT INTO %1 (id, generation) VALUES (1, %2) ON CONFLICT DO NOTHING")
          .arg(marque, kHorloge),
      QStringLiteral("UPDATE %1 SET generation = generation + 1, plancher = generation + 1 WHERE id = 1")
          .arg(marque),
      QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (generation bigint NOT NULL, offre text NOT "
                     "NULL, PRIMARY KEY (generation, offre))")
          .arg(journal),
      QStringLiteral("DELETE FROM %1").arg(journal),
      QStringLiteral("CREATE OR REPLACE FUNCTION %1 RETURNS trigger LANGUAGE plpgsql SECURITY "
                     "DEFINER SET search_path = pg_catalog, pg_temp AS $f$%2$f$")
          .arg(fonction, corps_marque(c)),
  };
  for (const QString& t : {kOffre, kItem}) {
    d << QStringLiteral("DROP TRIGGER IF EXISTS orifex_marque ON %1").arg(c.table(t))
      << QStringLiteral("DROP TRIGGER IF EXISTS orifex_marque_vidage ON %1").arg(c.table(t))
      << QStringLiteral("CREATE CONSTRAINT TRIGGER orifex_marque AFTER INSERT OR UPDATE OR DELETE "
                        "ON %1 DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE PROCEDURE %2")
             .arg(c.table(t), fonction)
      << QStringLiteral("CREATE TRIGGER orifex_marque_vidage AFTER TRUNCATE ON %1 FOR EACH "
                        "STATEMENT EXECUTE PROCEDURE %2")
             .arg(c.table(t), fonction)
      << QStringLiteral("ALTER TABLE %1 ENABLE ALWAYS TRIGGER orifex_marque, ENABLE ALWAYS "
                        "TRIGGER orifex_marque_vidage")
             .arg(c.table(t));
  }
  // The function runs as the tables' owner whoever made it again (a member of the owner's
  // role): the mark and its journal are the owner's too.
  d << QStringLiteral("DO $o$ DECLARE p text := (SELECT relowner::regrole::text FROM pg_class "
                      "WHERE oid = '%1'::regclass); BEGIN "
                      "EXECUTE 'ALTER TABLE %2 OWNER TO ' || p; "
                      "EXECUTE 'ALTER TABLE %3 OWNER TO ' || p; "
                      "EXECUTE 'ALTER FUNCTION %4 OWNER TO ' || p; END $o$")
           .arg(c.table(kOffre), marque, journal, fonction)
    << QStringLiteral("GRANT SELECT ON %1, %2 TO PUBLIC").arg(marque, journal);
  return d;
}

// A text as an SQL literal (standard strings: a quote doubled).
QString litteral(QString t) {
  return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The statements that look at the mark, for one schema, with its objects' names and the
// function's fingerprint as literals: a statement without bound values goes to the server in
// one exchange (a bound one is prepared, run, then given up: three), and the look comes before
// every list. The look's statement takes the mark the journal is asked after between its two
// parts.
struct RequetesMarque {
  QString cle;                         // the schema they name
  QString tables;                      // tables_offres
  QString regard_avant, regard_apres;  // regarder_marque
};
const RequetesMarque& requetes_marque(const serveur::Connexion& c) {
  thread_local RequetesMarque r;
  const QString cle = c.schema_sql();
  if (r.cle == cle) return r;
  const QString empreinte = empreinte_marque(c);
  // The schema's quotation tables, mark, journal and function, found by their names.
  const QString objets =
      QStringLiteral("WITH r AS (SELECT to_regclass(%1) AS o, to_regclass(%2) AS i, to_regclass(%3) "
                     "AS m, to_regclass(%4) AS j, to_regprocedure(%5) AS f) ")
          .arg(litteral(c.table(kOffre)), litteral(c.table(kItem)), litteral(c.table(kMarque)),
               litteral(c.table(kJournal)), litteral(c.schema_sql() + QLatin1Char('.') + kFonction));
  // Whether the mark can be trusted as the schema holds it: the mark with its floor, the
  // journal, this very function, run with its owner's rights, and its four triggers on the two
  // tables, each of the kind made here, firing ALWAYS, calling it.
  const QString fiable =
      QStringLiteral(
          "(r.m IS NOT NULL AND r.j IS NOT NULL AND r.f IS NOT NULL AND "
          "EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = r.m AND a.attname = 'plancher' "
          "AND NOT a.attisdropped) AND "
          "EXISTS (SELECT 1 FROM pg_proc p WHERE p.oid = r.f AND p.prosecdef AND md5(p.prosrc) = %1) "
          "AND (SELECT count(*) FROM pg_trigger t WHERE t.tgrelid IN (r.o, r.i) AND t.tgfoid = r.f "
          "AND t.tgenabled = 'A' AND t.tgqual IS NULL AND t.tgattr::text = '' AND ((t.tgname = "
          "'orifex_marque' AND t.tgtype = 29 AND t.tginitdeferred) OR (t.tgname = "
          "'orifex_marque_vidage' AND t.tgtype = 32))) = 4)")
          .arg(litteral(empreinte));
  r.cle = cle;
  r.tables = objets + QStringLiteral("SELECT r.i IS NOT NULL, ") + fiable + QStringLiteral(" FROM r");
  const QString regard =
      objets +
      QStringLiteral(
          "SELECT %1, EXISTS (SELECT 1 FROM pg_inherits h WHERE h.inhparent IN (r.o, r.i)), "
          "(SELECT string_agg(t.oid::text || ':' || t.xmin::text || ':' || t.tgenabled::text, ',' "
          "ORDER BY t.oid) FROM pg_trigger t WHERE t.tgrelid IN (r.o, r.i)) || '|' || "
          "(SELECT string_agg(k.oid::text || ':' || k.xmin::text || ':' || k.relfilenode::text, "
          "',' ORDER BY k.oid) FROM pg_class k WHERE k.oid IN (r.o, r.i, r.m, r.j)) || '|' || "
          "coalesce((SELECT p.xmin::text FROM pg_proc p WHERE p.oid = r.f), '') || '|' || "
          "pg_postmaster_start_time()::text, "
          "m.id IS NOT NULL, m.generation, m.plancher, m.xmin::text, "
          "(SELECT count(*) || ':' || coalesce(string_agg(x.offre, ','), '') FROM (SELECT "
          "DISTINCT offre FROM %2 WHERE generation > |depuis| LIMIT %3) x) "
          "FROM r LEFT JOIN %4 m ON m.id = 1")
          .arg(fiable, c.table(kJournal))
          .arg(kNomsAuPlus + 1)
          .arg(c.table(kMarque));
  const QString depuis = QStringLiteral("|depuis|");
  const qsizetype ici = regard.indexOf(depuis);
  r.regard_avant = regard.left(ici);
  r.regard_apres = regard.mid(ici + depuis.size());
  return r;
}

// What a look at the mark found (regarder_marque).
struct RegardMarque {
  bool lu = false;         // the look was answered
  bool fiable = false;     // the mark, its journal, function and triggers are this program's
  bool ligne = false;      // the mark's row is there
  bool heritiers = false;  // a table inherits a quotation table: its rows move no mark
  // Everything a write that moves no mark changes: the triggers of the two tables (which one,
  // the last change of each, whether it fires), the four tables' files and catalogue rows (a
  // rewrite, a table made again), the function's row, and the server's start (a cluster put
  // back from a copy of its files).
  QString signature;
  qlonglong generation = 0;
  qlonglong plancher = 0;
  QString xmin;  // the mark row's last writer
  // The quotations the journal names after the mark asked for; nullopt when they are more than
  // a list reads one by one.
  std::optional<QStringList> nommees;
  // Whether the look failed for want of a right, which no repair gives.
  bool sans_droit = false;

  // The mark vouches for the list it is read with.
  bool garant() const { return lu && fiable && ligne && !heritiers; }
};

// One look at the mark (one round trip): its state, and the quotations its journal names after
// mark `depuis` (none asked: a mark past every other).
RegardMarque regarder_marque(serveur::Connexion& c, qlonglong depuis) {
  RegardMarque r;
  QSqlQuery q;
  const RequetesMarque& requetes = requetes_marque(c);
  // Prepared once on the server per connection: its plan is kept there, and each look runs it
  // in one exchange. A connection opened again since (a server started again) no longer holds
  // it: it is prepared again, under a name of its own.
  thread_local QString preparee;
  thread_local int preparations = 0;
  const QString cle = c.base().connectionName() + QLatin1Char('|') + requetes.cle;
  const auto preparer = [&] {
    const QString nom = QStringLiteral("orifex_regard_offres_%1").arg(++preparations);
    preparee.clear();
    if (!c.executer(QStringLiteral("PREPARE %1 (bigint) AS ").arg(nom) + requetes.regard_avant +
                    QStringLiteral("$1") + requetes.regard_apres)) {
      return false;
    }
    preparee = cle + QLatin1Char('|') + nom;
    return true;
  };
  const auto executer = [&] {
    return c.executer(QStringLiteral("EXECUTE %1 (%2)").arg(preparee.section(QLatin1Char('|'), -1)).arg(depuis),
                      {}, &q);
  };
  bool lu = (preparee.startsWith(cle + QLatin1Char('|')) || preparer()) && executer();
  if (!lu && c.etat_sql() == QStringLiteral("26000")) lu = preparer() && executer();
  if (!lu || !q.next()) {
    r.sans_droit = c.etat_sql() == QStringLiteral("42501");
    return r;
  }
  r.lu = true;
  r.fiable = q.value(0).toBool();
  r.heritiers = q.value(1).toBool();
  r.signature = q.value(2).toString();
  r.ligne = q.value(3).toBool();
  r.generation = q.value(4).toLongLong();
  r.plancher = q.value(5).toLongLong();
  r.xmin = q.value(6).toString();
  const QString noms = q.value(7).toString();
  const qsizetype deux_points = noms.indexOf(QLatin1Char(':'));
  if (noms.left(deux_points).toInt() <= kNomsAuPlus) {
    r.nommees = QStringList();
    if (deux_points + 1 < noms.size()) r.nommees = noms.mid(deux_points + 1).split(QLatin1Char(','));
  }
  return r;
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
  if (!c.executer(requetes_marque(c).tables, {}, &q) || !q.next()) {
    return std::nullopt;
  }
  return TablesOffres{q.value(0).toBool(), q.value(1).toBool()};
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
      // A schema made before the mark (an earlier copy), or whose mark is not this program's as
      // it stands (a trigger disabled, dropped or firing at origin only, the function replaced,
      // the journal missing), is given it here, and the mark moves.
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

// The six cells a list reads of an item's row (item, tag, client, request, job, date).
using CellulesListe = std::array<QVariant, 6>;

// The quotations the lists of this thread accepted, with the cells they read, for results of
// the columns `colonnes` (the connection, the office, and each column's name and type).
struct VerdictsListe {
  QString colonnes;
  QHash<QString, QList<CellulesListe>> acceptees;
};
thread_local VerdictsListe verdicts_liste;

// The rows of quotations the lists of this thread read from the server.
thread_local std::int64_t lignes_lues = 0;

// The same cells: the same values, and null where the other is (Qt takes a null text for an
// empty one, and a null number for 0, which the declaration may not).
bool memes_cellules(const QList<CellulesListe>& a, const QList<CellulesListe>& b) {
  return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                    [](const CellulesListe& x, const CellulesListe& y) {
                      for (std::size_t k = 0; k < x.size(); ++k) {
                        if (x[k].isNull() != y[k].isNull() || x[k] != y[k]) return false;
                      }
                      return true;
                    });
}

// Where a quotation stands in a list: by number, then workstation letter, then name (the order
// of the statement that reads it, whose texts compare byte by byte).
struct PlaceOffre {
  std::int64_t numero = 0;
  QString lettre;
  QString nom;
  bool operator<(const PlaceOffre& o) const {
    if (numero != o.numero) return numero < o.numero;
    if (const int c = lettre.compare(o.lettre); c != 0) return c < 0;
    return nom < o.nom;
  }
};

// One quotation of a list as read: its rows, or why its reader refused them.
struct BlocListe {
  PlaceOffre place;
  QList<LigneListeServeur> lignes;
  QString refus;
};

// The list rows of quotations `noms` (every quotation: nullopt) in one statement, each
// quotation's rows read through the stored row's declaration as the folder's list reads them:
// one whose rows are refused comes with its refusal and no row. A quotation whose cells an
// earlier list accepted, in a result of the same columns and types from the same office, is
// accepted as it was without its rows going through the declaration again.
std::optional<QList<BlocListe>> lire_blocs(serveur::Connexion& c, const QStringList* noms,
                                           QString* erreur) {
  QStringList champs;
  for (const int ch : {champ::item, champ::repere, champ::nom_du_client, champ::numero_demande,
                       champ::affaire, champ::date_de_demande}) {
    champs << QStringLiteral("i.") + identifiant(nom_champ_offre(ch));
  }
  // The names as one array value, each element quoted.
  QString tableau;
  if (noms) {
    QStringList e;
    for (QString n : *noms) {
      n.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
      e << QLatin1Char('"') + n + QLatin1Char('"');
    }
    tableau = QLatin1Char('{') + e.join(QLatin1Char(',')) + QLatin1Char('}');
  }
  QSqlQuery q;
  // A quotation without items has one row, its item's key null; an item whose cells are null
  // is a row all the same, read and judged as one.
  if (!c.executer(QStringLiteral("SELECT o.nom, o.numero, o.lettre, i.rang IS NULL, %1 FROM %2 o "
                                 "LEFT JOIN %3 i ON i.offre = o.nom %4 ORDER BY o.numero, "
                                 "o.lettre COLLATE \"C\", o.nom COLLATE \"C\", i.rang")
                      .arg(champs.join(QStringLiteral(", ")), c.table(kOffre), c.table(kItem),
                           noms ? QStringLiteral("WHERE o.nom = ANY (?::text[])") : QString()),
                  noms ? QVariantList{tableau} : QVariantList{}, &q)) {
    if (erreur) *erreur = c.erreur();
    return std::nullopt;
  }
  constexpr int kPremiere = 4;  // the first of the six cells
  // The item's columns, their names and types taken once from the result: the rows of a
  // quotation to check fill copies of it with their values (the driver would make every
  // field again for each row's record).
  QSqlRecord modele = q.record();
  for (int k = 0; k < kPremiere; ++k) modele.remove(0);
  QString colonnes = etat_offres.cle + QLatin1Char('|') + c.reglage().nom();
  for (int k = 0; k < modele.count(); ++k) {
    colonnes += QLatin1Char('|') + modele.fieldName(k) + QLatin1Char(':') +
                QString::number(modele.field(k).metaType().id());
  }
  VerdictsListe& verdicts = verdicts_liste;
  if (verdicts.colonnes != colonnes) verdicts = VerdictsListe{colonnes, {}};
  QHash<QString, QList<CellulesListe>> acceptees;
  QList<BlocListe> r;
  QList<CellulesListe> cellules;
  // The rows of the quotation read last, judged as a whole once its last row is read.
  auto fin_offre = [&] {
    if (r.isEmpty()) return;
    BlocListe& b = r.last();
    const QString& nom = b.place.nom;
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
      if (const RefusLigne refus = lire_lignes_offre(lues, {c.reglage().nom(), nom}, {},
                                                        EtendueLignes::colonnes_lues)) {
        b.refus = refus.message;
        b.lignes.clear();
        verdicts.acceptees.remove(nom);
      } else {
        acceptees.insert(nom, cellules);
      }
    }
    cellules.clear();
  };
  // Each cell taken from the driver once (it converts the server's text at every call).
  QVariant v[kPremiere + 6];
  while (q.next()) {
    lecture_avance();  // a window waiting on a long list keeps its screen
    ++lignes_lues;
    for (int k = 0; k < kPremiere + 6; ++k) v[k] = q.value(k);
    LigneListeServeur l;
    l.offre = v[0].toString();
    if (r.isEmpty() || r.last().place.nom != l.offre) {
      fin_offre();
      r.append(BlocListe{{v[1].toLongLong(), v[2].toString(), l.offre}, {}, {}});
    }
    l.numero = r.last().place.numero;
    l.sans_item = v[3].toBool();
    if (!l.sans_item) {
      cellules.append({v[4], v[5], v[6], v[7], v[8], v[9]});
      l.item = v[4].toString();
      l.repere = v[5].toString();
      l.client = v[6].toString();
      l.numero_demande = v[7].toString();
      l.affaire = v[8].toString();
      l.date_de_demande = v[9].toString();
    }
    r.last().lignes.append(std::move(l));
  }
  fin_offre();
  // After a whole list, only its quotations are remembered: a deleted one is forgotten.
  if (!noms) {
    verdicts.acceptees = std::move(acceptees);
  } else {
    for (const QString& n : *noms) verdicts.acceptees.remove(n);
    for (auto a = acceptees.cbegin(); a != acceptees.cend(); ++a) verdicts.acceptees.insert(a.key(), a.value());
  }
  return r;
}

// The last whole list of this thread's connection, quotation by quotation, kept under the
// change mark it was read after: while the mark has not moved, no transaction has written a
// quotation since, and the list is given again without the office's rows being sent once
// more; once it has moved, the quotations its journal names since are read again, and only
// they.
struct ListeGardee {
  QString cle;        // the connection and schema (EtatOffres::cle)
  QString signature;  // RegardMarque::signature
  qlonglong generation = 0;
  QString xmin;
  std::map<PlaceOffre, BlocListe> blocs;
  QHash<QString, PlaceOffre> places;
  // The list as given: its quotations in order, and the refusals in the same order.
  QList<OffreListeServeur> offres;
  QStringList refusees;

  bool garde(const RegardMarque& m) const {
    return cle == etat_offres.cle && !cle.isEmpty() && signature == m.signature;
  }
  void remplacer(QList<BlocListe>&& lus, const QStringList* noms) {
    if (!noms) {
      blocs.clear();
      places.clear();
    } else {
      for (const QString& n : *noms) {
        const auto p = places.constFind(n);
        if (p == places.cend()) continue;
        blocs.erase(*p);
        places.erase(p);
      }
    }
    for (BlocListe& b : lus) {
      places.insert(b.place.nom, b.place);
      const PlaceOffre p = b.place;
      blocs.insert_or_assign(p, std::move(b));
    }
    offres.clear();
    refusees.clear();
    offres.reserve(static_cast<qsizetype>(blocs.size()));
    for (const auto& [p, b] : blocs) {
      if (!b.refus.isEmpty()) {
        refusees << b.refus;
      } else {
        offres.append(OffreListeServeur{p.nom, p.numero, b.lignes});
      }
    }
  }
};
thread_local ListeGardee liste_gardee;

// The whole list, from the list kept, or read again where the mark cannot vouch for it.
std::optional<QList<OffreListeServeur>> liste_entiere(serveur::Connexion& c, QString* erreur,
                                                     QStringList* refusees) {
  ListeGardee& gardee = liste_gardee;
  std::optional<RegardMarque> regard;
  if (etat_offres.marque) {
    // The mark is looked at before the rows are read: a write committed in between moves it
    // past the one the list is kept under, so its quotations are read again next time.
    const auto regarder = [&] {
      return regarder_marque(c, gardee.cle == etat_offres.cle && !gardee.cle.isEmpty()
                                    ? gardee.generation
                                    : std::numeric_limits<qlonglong>::max());
    };
    regard = regarder();
    if (regard->lu && regard->fiable && !regard->ligne) {
      // The mark's row removed: made again from the clock (a number no list was kept under).
      c.executer(QStringLiteral("INSERT INTO %1 (id, generation, plancher) VALUES (1, %2, %2) ON "
                                "CONFLICT DO NOTHING")
                     .arg(c.table(kMarque), kHorloge));
      regard = regarder();
    } else if ((regard->lu && !regard->fiable) || (!regard->lu && !regard->sans_droit)) {
      // The mark as it stands cannot vouch for what was written (a trigger disabled or dropped,
      // firing at origin only, the function replaced, the mark or its journal missing): made
      // again where this role may, which moves it, and looked at again.
      etat_offres.cle.clear();
      if (!preparer_offres(c)) {
        if (erreur) *erreur = c.erreur();
        return std::nullopt;
      }
      regard = etat_offres.marque ? std::optional<RegardMarque>(regarder()) : std::nullopt;
    }
    if (regard && !regard->garant()) regard.reset();
  }
  const bool gardee_valide = regard && gardee.garde(*regard);
  if (gardee_valide && regard->generation == gardee.generation && regard->xmin == gardee.xmin) {
    if (refusees) *refusees << gardee.refusees;
    return gardee.offres;
  }
  // Since the list kept: the quotations the journal names, when it names each one written.
  const QStringList* noms = nullptr;
  if (gardee_valide && regard->generation > gardee.generation && regard->plancher <= gardee.generation &&
      regard->nommees &&
      std::all_of(regard->nommees->cbegin(), regard->nommees->cend(), db::nom_table_offre_valide)) {
    noms = &*regard->nommees;
  }
  std::optional<QList<BlocListe>> lus =
      noms && noms->isEmpty() ? QList<BlocListe>() : lire_blocs(c, noms, erreur);
  if (!lus) {
    gardee = {};
    return std::nullopt;
  }
  gardee.remplacer(std::move(*lus), noms);
  if (refusees) *refusees << gardee.refusees;
  const QList<OffreListeServeur> offres = gardee.offres;
  if (regard) {
    gardee.cle = etat_offres.cle;
    gardee.signature = regard->signature;
    gardee.generation = regard->generation;
    gardee.xmin = regard->xmin;
  } else {
    gardee = {};
  }
  return offres;
}

}  // namespace

std::optional<QList<OffreListeServeur>> offres_liste_serveur(QString* erreur, QStringList* refusees) {
  serveur::Connexion* c = connexion_offres(erreur);
  if (!c) return std::nullopt;
  return liste_entiere(*c, erreur, refusees);
}

std::optional<QList<LigneListeServeur>> lignes_liste_serveur(const QString& offre, QString* erreur,
                                                             QStringList* refusees) {
  serveur::Connexion* c = connexion_offres(erreur);
  if (!c) return std::nullopt;
  QList<LigneListeServeur> r;
  if (offre.isEmpty()) {
    // Every quotation: the whole list, its rows one after another.
    const auto offres = liste_entiere(*c, erreur, refusees);
    if (!offres) return std::nullopt;
    for (const OffreListeServeur& o : *offres) r += o.lignes;
    return r;
  }
  // One quotation, read alone, whatever list is kept: the list kept is the whole office's.
  const QStringList une{offre};
  const auto lus = lire_blocs(*c, &une, erreur);
  if (!lus) return std::nullopt;
  for (const BlocListe& b : *lus) {
    if (!b.refus.isEmpty() && refusees) *refusees << b.refus;
    r += b.lignes;
  }
  return r;
}

std::int64_t lignes_liste_lues_serveur() { return lignes_lues; }

bool relire_offres_serveur(QString* erreur) {
  serveur::Connexion* c = connexion_offres(erreur);
  if (!c) return false;
  // Made again first where it is not this program's (which moves it too).
  etat_offres.cle.clear();
  if (!preparer_offres(*c)) {
    if (erreur) *erreur = c->erreur();
    return false;
  }
  // Without a mark every list reads the office whole already.
  if (!etat_offres.marque) return true;
  if (!c->transaction([&] {
        return c->executer(QStringLiteral("UPDATE %1 SET generation = generation + 1, plancher = "
                                          "generation + 1 WHERE id = 1")
                               .arg(c->table(kMarque)));
      })) {
    if (erreur) *erreur = c->erreur();
    return false;
  }
  return true;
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
