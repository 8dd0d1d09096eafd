#include "common/base.h"

#include <sqlite3.h>

#include <QAtomicInt>
#include <atomic>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "common/langue.h"
#include "common/memoire_sqlite.h"
#include "common/releve_fichier.h"
#include "common/suivi_attente.h"
#include "common/suivi_sqlite.h"

namespace orifex::db {

QString identifiant(const QString& nom) {
  QString r = nom;
  r.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + r + QLatin1Char('"');
}

bool nom_table_offre_valide(const QString& nom) {
  // Anchored to the whole text: "$" alone would let a final line feed through.
  static const QRegularExpression motif(
      QRegularExpression::anchoredPattern(QStringLiteral("OF[0-9]{1,9}_[A-Z]")));
  return motif.match(nom).hasMatch();
}

bool texte_stockable(const QString& valeur, int largeur) {
  return !valeur.isEmpty() && valeur.size() <= largeur;
}

namespace {
QString nouveau_nom() {
  static QAtomicInt compteur;
  return QStringLiteral("orifex_db_%1").arg(compteur.fetchAndAddRelaxed(1));
}


Panne panne_de(const QSqlError& e) {
  // SQLite's result code, extended or not: its low byte is the primary code.
  switch (e.nativeErrorCode().toInt() & 0xff) {
    case 5:   // SQLITE_BUSY
    case 6:   // SQLITE_LOCKED
      return Panne::Verrouillee;
    case 11:  // SQLITE_CORRUPT
    case 26:  // SQLITE_NOTADB
      return Panne::Endommagee;
    case 13:  // SQLITE_FULL: SQLite's own word for ENOSPC, and for max_page_count reached
      return Panne::DisquePlein;
    case 8:   // SQLITE_READONLY: a file opened read-only (its rights, a read-only mount)
      return Panne::Protegee;
    case 3:   // SQLITE_PERM
    case 10:  // SQLITE_IOERR
    case 14:  // SQLITE_CANTOPEN
    case 23:  // SQLITE_AUTH
      return Panne::Inaccessible;
    default:
      return Panne::Autre;
  }
}

// A file as it stands: another file, or the same one written since, is checked again. None
// for what is not a file there.
std::optional<ReleveFichier> etat_fichier(const QString& chemin) {
  std::optional<ReleveFichier> r = relever_attributs(QFile::encodeName(chemin));
  if (r && (!r->existe || r->dossier)) r.reset();
  return r;
}

std::atomic<int> attente_maximale_reglee{0};

int attente_maximale() {
  const int r = attente_maximale_reglee.load();
  return r > 0 ? r : ATTENTE_VERROU_MAXIMALE_MS;
}

}  // namespace

void regler_attente_verrou_maximale(int ms) { attente_maximale_reglee = std::max(ms, 0); }

// SQLite's own wait polls ever more slowly (100 ms apart after its first quarter second), so
// that among workstations saving in turn, one that has waited longest is the least likely to
// find the lock free: four of them saving 150 items each had saves refused after two seconds,
// though each only waited for other saves. This one polls at short random intervals for as long
// as the lock is held, up to the longest wait: a holder that stops for seconds inside its save
// (its disk, its computer busy elsewhere) still lives, and its lock goes with it if it dies.
// What the connection remembers of its tables, kept against the database's own marks: SQLite's
// data_version (another connection's commit), the schema cookie (a table made, dropped or
// altered), and this connection's own writes and schema changes, seen by SQLite's update hook
// and authorizer as they are made.
struct Connexion::Memoire {
  sqlite3* poignee = nullptr;
  bool marques_lues = false;
  qint64 version = 0;
  qint64 schema = 0;
  // The marks were read inside the transaction still open: nobody else commits before it ends.
  bool dans_transaction = false;
  // Tables (upper case, which leaves a quotation table's name as it is, uncopied) this
  // connection wrote, made, dropped or altered since the last look;
  // `tout_touche` for a change that names none (the file compacted).
  QSet<QString> touchees;
  bool tout_touche = false;
  // Tables of the main database written since the transaction began: its change marks.
  QSet<QString> touchees_transaction;
  struct Table {
    std::optional<bool> saine;
    QString rapport;
    Panne panne = Panne::Aucune;
    std::optional<QStringList> champs;
    // Drawn while the table was found sound and unchanged since: recorded only then
    // (conclure), and dropped with the check whenever it is forgotten or the table is found
    // damaged, so that a conclusion kept is always one of a sound table.
    QStringList conclusions;
    void trouvee(bool s) {
      if (!s) conclusions.clear();
      saine = s;
    }
  };
  QHash<QString, Table> tables;
  // Tables checked one by one since the last change, whether the whole file was checked, and
  // how many are checked one by one before the whole file is: two after a change nobody named
  // (the first list checks every table), more after changes the marks named.
  int manques = 0;
  bool fichier_verifie = false;
  int seuil_fichier = 2;
  // The file's change marks and the header's change counter as last read; nullopt when they
  // could not be (the counter of a file in WAL mode, which does not move at every commit). And
  // the file as it stood then.
  std::optional<quint32> compteur;
  qint64 sequence = 0;
  std::optional<ReleveFichier> vu;
  // Drawn anew from one counter of the program at every change seen: unique across connections.
  quint64 marque = 0;
  // The same for the list of tables: moved only when a table may have been made, dropped or
  // renamed (a change of the schema, a change nobody named).
  quint64 marque_schema = 0;
  static quint64 marque_suivante() {
    static std::atomic<quint64> marques{0};
    return ++marques;
  }
  void nouvelle_marque() { marque = marque_suivante(); }
  void nouveau_schema() {
    nouvelle_marque();
    marque_schema = marque;
  }

  // A change nobody named: every table is checked again, the whole file first.
  void oublier_donnees() {
    for (Table& t : tables) {
      t.saine.reset();
      t.conclusions.clear();
    }
    manques = 0;
    fichier_verifie = false;
    seuil_fichier = 2;
  }
  void toucher(const char* table, const char* base = nullptr) {
    if (!table) return;
    const QString t = QString::fromUtf8(table).toUpper();
    touchees.insert(t);
    if (!base || qstrcmp(base, "main") == 0) touchees_transaction.insert(t);
  }
  static void ecriture(void* contexte, int, const char* base, const char* table, sqlite3_int64) {
    static_cast<Memoire*>(contexte)->toucher(table, base);
  }
  static void annulation(void* contexte) {
    static_cast<Memoire*>(contexte)->dans_transaction = false;
  }
  static int validation(void* contexte) {
    static_cast<Memoire*>(contexte)->dans_transaction = false;
    return 0;
  }
  // The authorizer sees every statement as it is prepared: the changes of the schema and the
  // deletes (SQLite empties a table without calling the update hook) name their table here.
  void autorisation(int action, const char* a, const char* b, const char* base) {
    switch (action) {
      case SQLITE_CREATE_TABLE:
      case SQLITE_DROP_TABLE:
      case SQLITE_DELETE:
      case SQLITE_INSERT:
      case SQLITE_UPDATE:
        toucher(a, base);
        break;
      case SQLITE_ALTER_TABLE:
        // The database is named first, the table second.
        toucher(b, a);
        break;
      case SQLITE_CREATE_INDEX:
      case SQLITE_DROP_INDEX:
        toucher(b, base);
        break;
      default:
        break;
    }
  }
};

struct Connexion::AttenteVerrou {
  QByteArray fichier;
  Memoire* memoire = nullptr;
  QElapsedTimer depuis;      // since this wait began
  // While the follower of the wait runs (it may handle the program's events), this connection
  // is in SQLite's busy handler, which SQLite forbids to touch the connection: whatever those
  // events start on it is refused, never run inside the wait.
  bool dans_suivi = false;

  // SQLite's authorizer, asked for every statement this connection prepares.
  static int autoriser(void* contexte, int action, const char* a, const char* b,
                       const char* base, const char*) {
    auto* attente = static_cast<AttenteVerrou*>(contexte);
    if (attente->dans_suivi) return SQLITE_DENY;
    if (attente->memoire) attente->memoire->autorisation(action, a, b, base);
    return SQLITE_OK;
  }

  // SQLite's busy handler: `fois` is 0 at the first try of each lock; 0 returned gives up.
  static int attendre(void* contexte, int fois) {
    auto* a = static_cast<AttenteVerrou*>(contexte);
    // A statement already prepared, run again from within the follower, that meets a lock: it
    // gives up at once, and the wait it interrupted is left as it stands.
    if (a->dans_suivi) return 0;
    if (fois == 0) a->depuis.start();
    const int maximale = attente_maximale();
    if (a->depuis.elapsed() >= maximale) return 0;
    // A window that started the change says the wait and may give it up (suivi_attente.h).
    if (attente_suivie()) {
      AvancementAttente ou;
      ou.objet = texte_local(QStringLiteral("la base %1"), QStringLiteral("the database %1"))
                     .arg(QFileInfo(QFile::decodeName(a->fichier)).fileName());
      ou.ecoule_ms = a->depuis.elapsed();
      ou.limite_ms = maximale;
      a->dans_suivi = true;
      const bool continuer = attente_continue(ou);
      a->dans_suivi = false;
      if (!continuer) return 0;
    }
    // 1 to 8 ms: a save of another program takes longer, and a lock freed between two of
    // them is seen by any of the waiters, not by the one that waited least.
    std::this_thread::sleep_for(
        std::chrono::microseconds(1000 + QRandomGenerator::global()->bounded(7000)));
    return 1;
  }
};

Connexion::Connexion(const QString& chemin, bool creer) : nom_(nouveau_nom()), chemin_(chemin) {
  const QFileInfo fichier(chemin);
  if (!creer && !fichier.exists()) {
    erreur_ = QStringLiteral("missing database file: %1").arg(chemin);
    panne_ = Panne::Absente;
    return;
  }
  const bool vide = fichier.isFile() && fichier.size() == 0;
  if (!creer && vide) {
    erreur_ = QStringLiteral("empty database file: %1").arg(chemin);
    panne_ = Panne::Absente;
    return;
  }
  if (QFileInfo::exists(chemin) && !QFileInfo(chemin).isFile()) {
    erreur_ = QStringLiteral("not a file: %1").arg(chemin);
    panne_ = Panne::Inaccessible;
    return;
  }
  regler_memoire_sqlite();
  installer_suivi_sqlite();
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nom_);
  db.setDatabaseName(chemin);
  if (!creer) db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
  if (!db.open()) {
    echec(db.lastError());
    return;
  }
  // The connection's wait for a lock, in place of the plain time-out that Qt Sql set, which
  // stays where SQLite's handle cannot be had.
  const QVariant poignee = db.driver()->handle();
  if (poignee.isValid() && qstrcmp(poignee.typeName(), "sqlite3*") == 0) {
    if (sqlite3* s = *static_cast<sqlite3* const*>(poignee.data())) {
      attente_ = std::make_unique<AttenteVerrou>();
      attente_->fichier = QFile::encodeName(chemin);
      memoire_ = std::make_unique<Memoire>();
      memoire_->poignee = s;
      attente_->memoire = memoire_.get();
      sqlite3_busy_handler(s, &AttenteVerrou::attendre, attente_.get());
      sqlite3_set_authorizer(s, &AttenteVerrou::autoriser, attente_.get());
      sqlite3_update_hook(s, &Memoire::ecriture, memoire_.get());
      sqlite3_commit_hook(s, &Memoire::validation, memoire_.get());
      sqlite3_rollback_hook(s, &Memoire::annulation, memoire_.get());
    }
  }
  // A file that is not SQLite opens but fails here. The header is all this reads: the schema
  // of a database of thousands of tables is read at its first real use, if any.
  QSqlQuery q(db);
  // SQLite writes nothing into a new file until its first write: written now, the file is a
  // database that a later opening takes for one.
  const bool a_ecrire = creer && (vide || !fichier.exists());
  if (!q.exec(QStringLiteral("PRAGMA schema_version")) ||
      (a_ecrire && !q.exec(QStringLiteral("PRAGMA user_version = 0")))) {
    echec(q.lastError());
    q = QSqlQuery();
    db.close();
    return;
  }
  // The file SQLite opened, as the sound-file memory knows files.
  if (const std::optional<ReleveFichier> ouvert = etat_fichier(chemin)) {
    peripherique_ouvert_ = ouvert->peripherique;
    noeud_ouvert_ = ouvert->noeud;
  }
  ok_ = true;
}

void Connexion::echec(const QSqlError& e) const {
  erreur_ = e.text();
  panne_ = panne_de(e);
  // Refused by this connection's own authorizer because it was asked from within its wait:
  // neither the access rights nor the disk are at fault.
  if (attente_ && attente_->dans_suivi && (e.nativeErrorCode().toInt() & 0xff) == 23) {
    panne_ = Panne::EnAttente;
  }
}

Connexion Connexion::ouvrir(const QString& chemin) { return Connexion(chemin, false); }
Connexion Connexion::ouvrir_ou_creer(const QString& chemin) { return Connexion(chemin, true); }

Connexion Connexion::ouvrir_verifiee(const QString& chemin) {
  Connexion c(chemin, false);
  if (c.ok_ && !c.verifier()) {
    c.ok_ = false;
    QSqlDatabase::database(c.nom_, false).close();
  }
  return c;
}

Connexion::Connexion(Connexion&& autre) noexcept
    : nom_(std::move(autre.nom_)),
      chemin_(std::move(autre.chemin_)),
      ok_(autre.ok_),
      erreur_(std::move(autre.erreur_)),
      panne_(autre.panne_),
      attente_(std::move(autre.attente_)),
      memoire_(std::move(autre.memoire_)),
      apres_ecriture_(std::move(autre.apres_ecriture_)),
      changements_(autre.changements_),
      peripherique_ouvert_(autre.peripherique_ouvert_),
      noeud_ouvert_(autre.noeud_ouvert_),
      marques_(autre.marques_),
      fichier_douteux_(autre.fichier_douteux_),
      portees_(autre.portees_),
      transaction_appelant_(autre.transaction_appelant_),
      ecritures_suivies_(autre.ecritures_suivies_) {
  autre.nom_.clear();
  autre.ok_ = false;
}

Connexion::~Connexion() {
  if (nom_.isEmpty()) return;
  {
    QSqlDatabase db = QSqlDatabase::database(nom_, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(nom_);
}

QSqlDatabase Connexion::base() const { return QSqlDatabase::database(nom_, false); }

bool Connexion::dans_son_attente() const { return attente_ && attente_->dans_suivi; }

bool Connexion::table_existe(const QString& table) const {
  return tables().contains(table, Qt::CaseInsensitive);
}

QStringList Connexion::tables() const {
  QStringList r;
  if (!ok_) return r;
  // Read here rather than through Qt Sql, which gives an empty list for a schema it could not
  // read: the failure is kept, so that nobody takes a file it could not read for an empty one.
  QSqlQuery q(base());
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                             "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"))) {
    echec(q.lastError());
    return r;
  }
  while (q.next()) r << q.value(0).toString();
  if (!lecture_complete(q)) return {};
  return r;
}

QStringList Connexion::champs(const QString& table) const {
  QStringList r;
  if (!ok_) return r;
  Memoire* m = memoire_a_jour();
  if (m) {
    const auto t = m->tables.constFind(table.toUpper());
    if (t != m->tables.cend() && t->champs) return *t->champs;
  }
  QSqlQuery q(base());
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(identifiant(table)))) {
    echec(q.lastError());
    return r;
  }
  while (q.next()) r << q.value(1).toString();
  if (!lecture_complete(q)) return {};
  // A table that is not there has no field: asked again, it is looked for again.
  if (m && !r.isEmpty()) m->tables[table.toUpper()].champs = r;
  return r;
}

std::optional<QList<QSqlRecord>> Connexion::lignes(const QString& table) const {
  if (!ok_) return std::nullopt;
  QSqlQuery q(base());
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(identifiant(table)))) {
    echec(q.lastError());
    return std::nullopt;
  }
  QList<QSqlRecord> r;
  while (q.next()) r.append(q.record());
  if (!lecture_complete(q)) return std::nullopt;
  return r;
}

bool Connexion::lecture_complete(const QSqlQuery& q) const {
  if (!q.lastError().isValid()) return true;
  echec(q.lastError());
  return false;
}

namespace {

// The files the quick check found sound, by absolute path, as they stood when checked.
std::map<QString, ReleveFichier>& fichiers_sains() {
  static std::map<QString, ReleveFichier> sains;
  return sains;
}

}  // namespace

bool Connexion::controle(const QString& pragma) const {
  if (!ok_) return false;
  QSqlQuery q(base());
  q.setForwardOnly(true);
  if (!q.exec(pragma)) {
    echec(q.lastError());
    return false;
  }
  QStringList rapport;
  while (q.next()) rapport << q.value(0).toString();
  if (!lecture_complete(q)) return false;
  if (rapport == QStringList{QStringLiteral("ok")}) return true;
  erreur_ = rapport.join(QLatin1Char('\n'));
  panne_ = Panne::Endommagee;
  return false;
}

bool Connexion::verifier() const {
  if (!ok_) return false;
  const QString cle = QFileInfo(chemin_).absoluteFilePath();
  // Taken before the check: a write made while it runs makes the next opening check again.
  std::optional<ReleveFichier> avant = etat_fichier(cle);
  // A path that names another file than the one open (a copy renamed over it): the check reads
  // the open one, and says nothing of the other, which is neither taken as sound nor skipped.
  if (!est_le_fichier_ouvert(avant)) avant.reset();
  const auto sain = fichiers_sains().find(cle);
  if (avant && sain != fichiers_sains().end() && sain->second == *avant) return true;
  if (!avant) return controle(QStringLiteral("PRAGMA quick_check"));
  // This connection may hold pages of the file as it stood: SQLite keeps them for as long as
  // the header's change counter is the same, and a copy of this very file put back over it
  // (its times restored) has the same counter, so a check through them would pass whatever the
  // copy holds. The check reads the file through a connection of its own, and this one's pages
  // are dropped, so that its next reads come from the file too.
  const Connexion fraiche(chemin_, false);
  const bool sain_maintenant =
      fraiche.ok_ && fraiche.controle(QStringLiteral("PRAGMA quick_check"));
  if (!sain_maintenant) {
    erreur_ = fraiche.erreur_;
    panne_ = fraiche.panne_;
    fichiers_sains().erase(cle);
    return false;
  }
  QSqlQuery q(base());
  q.exec(QStringLiteral("PRAGMA shrink_memory"));
  fichiers_sains()[cle] = *avant;
  return true;
}

bool Connexion::fichier_remplace() const { return !est_le_fichier_ouvert(etat_fichier(chemin_)); }

bool Connexion::est_le_fichier_ouvert(const std::optional<ReleveFichier>& f) const {
  return f && f->existe && f->peripherique == peripherique_ouvert_ && f->noeud == noeud_ouvert_;
}

namespace {

// SQLite's data_version and schema cookie, read from the file's header (never the schema).
bool lire_marques(sqlite3* s, qint64* version, qint64* schema) {
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(s, "SELECT * FROM pragma_data_version(), pragma_schema_version()", -1,
                         &q, nullptr) != SQLITE_OK) {
    sqlite3_finalize(q);
    return false;
  }
  const bool lu = sqlite3_step(q) == SQLITE_ROW;
  if (lu) {
    *version = sqlite3_column_int64(q, 0);
    *schema = sqlite3_column_int64(q, 1);
  }
  sqlite3_finalize(q);
  return lu;
}

// The file's table of change marks: one row per table a program's transaction wrote, with
// the number of the last such transaction, and the row of the empty name holding that number.
// Its name is not a quotation table's, so that no list of quotations meets it. A marked
// transaction that found the file otherwise than the last marked one left it (another tool
// wrote it between them) leaves one more row, whose name, after kAvant, is the file as that
// transaction found it (see texte_avant), and whose number is its own: a connection that last
// looked at the file as that transaction found it, just before it, may trust the marks from
// there; any other forgets everything. Its name begins with a space, which no table's does.
constexpr const char* kTableMarques = "orifex_marques";
const QString kAvant = QStringLiteral(" avant:");

QString texte_avant(const ReleveFichier& f) {
  return kAvant + QStringLiteral("%1:%2:%3:%4")
                      .arg(f.noeud)
                      .arg(f.taille)
                      .arg(f.modifie_ns)
                      .arg(f.change_ns);
}

// The header's change counter (every commit moves it by one, in rollback-journal mode), or
// nullopt when it cannot be read or the file is in WAL mode, where it does not move at every
// commit. Read through SQLite's own handle of the file: closing another handle of it would
// drop every lock the process holds on it (POSIX locks go with the first close).
std::optional<quint32> compteur_entete(sqlite3* s) {
  sqlite3_file* f = nullptr;
  if (sqlite3_file_control(s, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f ||
      !f->pMethods) {
    return std::nullopt;
  }
  unsigned char e[28] = {};
  if (f->pMethods->xRead(f, e, sizeof e, 0) != SQLITE_OK || e[18] == 2 || e[19] == 2) {
    return std::nullopt;
  }
  return (quint32(e[24]) << 24) | (quint32(e[25]) << 16) | (quint32(e[26]) << 8) | e[27];
}

// One statement over the raw handle: `lire` is given each row; false when it failed (a file
// without the marks table says so in `absente`).
bool requete(sqlite3* s, const char* sql, qint64 valeur,
             const std::function<void(sqlite3_stmt*)>& lire, bool* absente = nullptr) {
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(s, sql, -1, &q, nullptr) != SQLITE_OK) {
    if (absente) *absente = QByteArray(sqlite3_errmsg(s)).startsWith("no such table");
    sqlite3_finalize(q);
    return false;
  }
  if (sqlite3_bind_parameter_count(q) > 0) sqlite3_bind_int64(q, 1, valeur);
  int rc;
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) lire(q);
  sqlite3_finalize(q);
  return rc == SQLITE_DONE;
}

// The tables whose mark moved since the marks read last (`sequence`, `compteur`), and those
// become the marks read last. nullopt when the marks do not account for every commit the
// header counted since (a commit that left no mark), or cannot be read, or when a marked
// commit since found the file otherwise than the one before it left it, unless it is the first
// since and found the file as `vu` (this connection's last look) has it.
std::optional<QSet<QString>> tables_marquees(sqlite3* s, qint64* sequence,
                                             std::optional<quint32>* compteur,
                                             const std::optional<ReleveFichier>& vu) {
  // The marks first, then the header: a commit landing between the two reads is counted by
  // the header and not by the marks, and makes the change one the marks do not explain.
  qint64 derniere = 0;
  bool absente = false;
  const bool lue = requete(
      s, "SELECT \"sequence\" FROM \"orifex_marques\" WHERE \"nom\" = ''", 0,
      [&](sqlite3_stmt* q) { derniere = sqlite3_column_int64(q, 0); }, &absente);
  QSet<QString> nommees;
  bool rupture = false;
  const bool noms_lus =
      lue && (derniere <= *sequence ||
              requete(s, "SELECT \"nom\", \"sequence\" FROM \"orifex_marques\" WHERE "
                         "\"sequence\" > ?1 AND \"nom\" <> ''",
                      *sequence, [&](sqlite3_stmt* q) {
                        const QString nom = QString::fromUtf8(
                            reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
                        if (!nom.startsWith(kAvant)) {
                          nommees.insert(nom);
                          return;
                        }
                        rupture = rupture || sqlite3_column_int64(q, 1) != *sequence + 1 ||
                                  !vu || nom != texte_avant(*vu);
                      }));
  const std::optional<quint32> avant = *compteur;
  *compteur = compteur_entete(s);
  const qint64 sequence_avant = *sequence;
  *sequence = (lue || absente) ? derniere : -1;
  if (!(noms_lus || absente) || rupture || !avant || !*compteur || sequence_avant < 0 ||
      derniere < sequence_avant || qint64(quint32(**compteur - *avant)) != derniere - sequence_avant) {
    return std::nullopt;
  }
  return nommees;
}

}  // namespace

Connexion::Memoire* Connexion::memoire_a_jour() const {
  if (!ok_ || !memoire_ || !memoire_->poignee || dans_son_attente()) return nullptr;
  Memoire& m = *memoire_;
  const bool en_transaction = !sqlite3_get_autocommit(m.poignee);
  // Inside a transaction whose marks were read, no other connection can have committed since.
  if (!(en_transaction && m.dans_transaction && m.marques_lues)) {
    qint64 version = 0;
    qint64 schema = 0;
    if (!lire_marques(m.poignee, &version, &schema)) {
      m.tables.clear();
      m.marques_lues = false;
      return nullptr;
    }
    // The file as this look finds it, taken before its marks are read: a write landing
    // after them is seen at the next look.
    const std::optional<ReleveFichier> maintenant =
        !m.marques_lues || version != m.version ? etat_fichier(chemin_) : std::nullopt;
    if (!m.marques_lues) {
      m.tables.clear();
      m.oublier_donnees();
      tables_marquees(m.poignee, &m.sequence, &m.compteur, maintenant);
      m.nouveau_schema();
      m.vu = maintenant;
    } else if (version != m.version) {
      // Another connection committed. Its marks name the tables it wrote when every commit
      // since the last look left one, each from the file the one before left: only those are
      // forgotten (their columns too: a table made or altered). And only while the file is the
      // one the last of them left, as it published it: another tool's write since (a page
      // zeroed, a copy put back) is in no mark. Otherwise every table is checked again, the
      // whole file first, and their columns are read again if the schema moved.
      std::optional<QSet<QString>> nommees =
          fichier_remplace() ? std::nullopt
                             : tables_marquees(m.poignee, &m.sequence, &m.compteur, m.vu);
      if (nommees && !(maintenant && m.compteur &&
                       fichier_tel_que_publie(QFile::encodeName(chemin_), *m.compteur,
                                              *maintenant))) {
        nommees.reset();
      }
      m.vu = maintenant;
      if (nommees) {
        for (const QString& t : *nommees) m.tables.remove(t);
        m.manques = 0;
        m.fichier_verifie = false;
        m.seuil_fichier = 32;
        m.nouvelle_marque();
      } else {
        if (schema != m.schema) m.tables.clear();
        m.oublier_donnees();
        m.nouveau_schema();
      }
    } else if (schema != m.schema && m.touchees.isEmpty()) {
      // A change of the schema that names no table.
      m.tables.clear();
      m.oublier_donnees();
    }
    if (schema != m.schema) m.nouveau_schema();
    m.version = version;
    m.schema = schema;
    m.marques_lues = true;
    m.dans_transaction = en_transaction;
  }
  if (m.tout_touche) {
    m.tables.clear();
    m.tout_touche = false;
    m.nouveau_schema();
  }
  if (!m.touchees.isEmpty()) {
    m.nouvelle_marque();
    for (const QString& t : std::as_const(m.touchees)) m.tables.remove(t);
    m.touchees.clear();
    m.manques = 0;
    m.fichier_verifie = false;
  }
  return &m;
}

bool Connexion::verifier_table(const QString& table) const {
  const QString pragma = QStringLiteral("PRAGMA quick_check(%1)").arg(identifiant(table));
  Memoire* m = memoire_a_jour();
  if (!m) return controle(pragma);
  const QString cle = table.toUpper();
  if (const auto t = m->tables.constFind(cle); t != m->tables.cend() && t->saine) {
    if (!*t->saine) {
      erreur_ = t->rapport;
      panne_ = t->panne;
    }
    return *t->saine;
  }
  if (++m->manques >= m->seuil_fichier && !m->fichier_verifie) {
    m->fichier_verifie = true;
    const QString erreur = erreur_;
    const Panne panne = panne_;
    if (controle(QStringLiteral("PRAGMA quick_check"))) {
      const QStringList toutes = tables();
      for (const QString& t : toutes) m->tables[t.toUpper()].trouvee(true);
      if (toutes.contains(table, Qt::CaseInsensitive)) return true;
    } else if (panne_ == Panne::Endommagee && nommer_endommagees(*m)) {
      // Every table read once: the one asked was among them.
      if (const auto t = m->tables.constFind(cle); t != m->tables.cend() && t->saine) {
        if (!*t->saine) {
          erreur_ = t->rapport;
          panne_ = t->panne;
        }
        return *t->saine;
      }
    }
    // Damage that no read shows (or a lock met): each table is checked on its own, so that
    // the list names the ones at fault.
    erreur_ = erreur;
    panne_ = panne;
  }
  const bool saine = controle(pragma);
  // A table found damaged stays so until it changes; a lock met is not kept.
  if (saine || panne_ == Panne::Endommagee) {
    Memoire::Table& t = m->tables[cle];
    t.trouvee(saine);
    if (!saine) {
      t.rapport = erreur_;
      t.panne = panne_;
    }
  }
  return saine;
}

// SQLite's check of one table walks the whole schema, so that checking each of thousands of
// tables alone grows with the square of the file. A read of every row of every table costs one
// pass: a page that cannot be read fails its table's read, and a page whose cell pointers
// cross gives a row twice, its rowid out of order. The tables whose read failed so are the
// damaged ones; the others are taken as sound. A table without rowid (the change marks) is
// read whole, its order not looked at. A damage that no read shows in any table (an index, the
// free list) leaves the naming to the check of each table: false.
bool Connexion::nommer_endommagees(Memoire& m) const {
  QList<std::pair<QString, bool>> toutes;  // each table, and whether it has rowids
  if (!requete(m.poignee,
               "SELECT name, wr FROM pragma_table_list WHERE schema = 'main' AND type = 'table' "
               "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
               0, [&](sqlite3_stmt* q) {
                 toutes.append({QString::fromUtf8(reinterpret_cast<const char*>(
                                    sqlite3_column_text(q, 0))),
                                sqlite3_column_int(q, 1) == 0});
               }) ||
      toutes.isEmpty()) {
    return false;
  }
  QHash<QString, QString> endommagees;
  for (const auto& [t, lignes_numerotees] : std::as_const(toutes)) {
    const QByteArray sql = (lignes_numerotees ? QStringLiteral("SELECT rowid, * FROM %1")
                                              : QStringLiteral("SELECT * FROM %1"))
                               .arg(identifiant(t))
                               .toUtf8();
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(m.poignee, sql.constData(), -1, &q, nullptr) != SQLITE_OK) {
      sqlite3_finalize(q);
      return false;
    }
    int rc = SQLITE_OK;
    std::optional<qint64> precedente;
    bool desordre = false;
    while (!desordre && (rc = sqlite3_step(q)) == SQLITE_ROW) {
      if (!lignes_numerotees) continue;
      const qint64 id = sqlite3_column_int64(q, 0);
      desordre = precedente && id <= *precedente;
      precedente = id;
    }
    sqlite3_finalize(q);
    const int code = desordre ? SQLITE_CORRUPT : rc;
    if (code == SQLITE_DONE) continue;
    // A lock or another failure says nothing of the table.
    if ((code & 0xff) != SQLITE_CORRUPT && (code & 0xff) != SQLITE_NOTADB) return false;
    endommagees.insert(t.toUpper(), desordre ? QStringLiteral("rowid out of order in %1").arg(t)
                                             : QString::fromUtf8(sqlite3_errstr(code)));
  }
  if (endommagees.isEmpty()) return false;
  for (const auto& table : std::as_const(toutes)) {
    const QString& t = table.first;
    Memoire::Table& e = m.tables[t.toUpper()];
    const auto d = endommagees.constFind(t.toUpper());
    e.trouvee(d == endommagees.cend());
    if (d != endommagees.cend()) {
      e.rapport = *d;
      e.panne = Panne::Endommagee;
    }
  }
  return true;
}

quint64 Connexion::marque_etat() const {
  const Memoire* m = memoire_a_jour();
  return m ? m->marque : 0;
}

quint64 Connexion::marque_tables() const {
  const Memoire* m = memoire_a_jour();
  return m ? m->marque_schema : 0;
}

bool Connexion::conclu(const QString& table, const QString& sujet) const {
  const Memoire* m = memoire_a_jour();
  if (!m) return false;
  // Kept only of a table found sound and unchanged since (Memoire::Table::conclusions).
  const auto t = m->tables.constFind(table.toUpper());
  return t != m->tables.cend() && t->conclusions.contains(sujet);
}

void Connexion::conclure(const QString& table, const QString& sujet) const {
  Memoire* m = memoire_a_jour();
  if (!m) return;
  // Only of a table found sound and unchanged since: a change between the caller's reading and
  // now has dropped its check with it.
  const auto t = m->tables.find(table.toUpper());
  if (t != m->tables.end() && t->saine.value_or(false) && !t->conclusions.contains(sujet)) {
    t->conclusions.append(sujet);
  }
}

void Connexion::tenir_marques() {
  marques_ = true;
  publier_etat(poignee());
}

// The connection's memory is made whenever Qt Sql gave SQLite's handle at the opening.
sqlite3* Connexion::poignee() const { return ok_ && memoire_ ? memoire_->poignee : nullptr; }

bool Connexion::en_transaction() const {
  sqlite3* s = poignee();
  return s && !sqlite3_get_autocommit(s);
}

bool Connexion::executer(const QString& sql, const QVariantList& valeurs, QSqlQuery* resultat) {
  if (!ok_) return false;
  sqlite3* s = poignee();
  const bool hors_transaction = s && sqlite3_get_autocommit(s);
  const bool de_l_appelant = transaction_appelant_;
  QSqlQuery q(base());
  // Rows are read once, in order: no copy of each row is kept for going back.
  q.setForwardOnly(true);
  // Without values the text goes straight to SQLite: Qt need not look through it for
  // placeholders (a list of a thousand quotations runs a thousand statements).
  const bool fait = valeurs.isEmpty() ? q.exec(sql) : [&] {
    if (!q.prepare(sql)) return false;
    for (const QVariant& v : valeurs) q.addBindValue(v);
    return q.exec();
  }();
  if (s) {
    // A transaction begun here by no transaction nor read of this connection: the caller's.
    if (hors_transaction && !sqlite3_get_autocommit(s) && portees_ == 0) {
      transaction_appelant_ = true;
    }
    if (sqlite3_get_autocommit(s)) transaction_appelant_ = false;
  }
  if (!fait) {
    echec(q.lastError());
    return false;
  }
  if (resultat) *resultat = std::move(q);
  if (memoire_ && memoire_->poignee && sqlite3_get_autocommit(memoire_->poignee)) {
    memoire_->dans_transaction = false;
  }
  // A write of its own committed (outside a transaction, or at its commit): said once.
  if (apres_validation(de_l_appelant) && apres_ecriture_) apres_ecriture_();
  return true;
}

bool Connexion::apres_validation(bool de_l_appelant) {
  sqlite3* s = poignee();
  if (!s || !sqlite3_get_autocommit(s)) return false;
  if (const std::optional<EcritureSuivie> e = derniere_ecriture(s)) {
    if (e->numero == ecritures_suivies_) return false;
    ecritures_suivies_ = e->numero;
    // Another program wrote the file while this connection held its write lock for its own
    // write or transaction: the pages this connection keeps may no longer be the file's. (A
    // transaction a caller began and committed itself is the caller's to judge.)
    if (e->intrusion && !de_l_appelant) fichier_douteux_ = true;
    return true;
  }
  // A file the watch does not follow: rows changed and committed.
  if (sqlite3_total_changes64(s) == changements_) return false;
  changements_ = sqlite3_total_changes64(s);
  return true;
}

void Connexion::en_gardant_panne(const std::function<void()>& nettoyage) {
  const QString erreur = erreur_;
  const Panne panne = panne_;
  nettoyage();
  erreur_ = erreur;
  panne_ = panne;
}

void Connexion::finir_transaction_laissee() {
  if (portees_ > 0 || transaction_appelant_ || !en_transaction()) return;
  en_gardant_panne([this] {
    executer(QStringLiteral("ROLLBACK"));
    if (en_transaction()) {
      // SQLite keeps it inside its transaction even so: closed, it holds the file no longer.
      ok_ = false;
      QSqlDatabase::database(nom_, false).close();
    }
  });
}

bool Connexion::transaction(const std::function<bool()>& corps) {
  if (!ok_) return false;
  ++portees_;
  if (!executer(QStringLiteral("BEGIN IMMEDIATE"))) {
    --portees_;
    return false;
  }
  // With the write lock held, nobody else writes the file through SQLite until the commit,
  // and this connection writes it only at its commit: a file that changes meanwhile was
  // written by another tool. The watch of the file sees it to the end of the commit; a file
  // it does not follow is compared before the commit only.
  const bool suivie = derniere_ecriture(poignee()).has_value();
  const std::optional<ReleveFichier> au_debut = suivie ? std::nullopt : etat_fichier(chemin_);
  if (memoire_) memoire_->touchees_transaction.clear();
  bool fait = corps() && marquer();
  if (fait && !suivie && (!au_debut || etat_fichier(chemin_) != au_debut)) fichier_douteux_ = true;
  fait = fait && executer(QStringLiteral("COMMIT"));
  --portees_;
  if (!fait) {
    // The failure that stopped the transaction is what the caller reports. A failure may have
    // ended the transaction already (SQLite rolls back at some).
    en_gardant_panne([this] {
      if (en_transaction()) executer(QStringLiteral("ROLLBACK"));
      finir_transaction_laissee();
    });
  }
  return fait;
}

Connexion::Lecture::Lecture(Connexion& base) : base_(base) {
  commencee_ = !base_.en_transaction();
  ++base_.portees_;
  ouverte_ = base_.executer(QStringLiteral("SAVEPOINT \"lecture\""));
  if (!ouverte_) --base_.portees_;
}

Connexion::Lecture::~Lecture() {
  if (!ouverte_) return;
  --base_.portees_;
  base_.en_gardant_panne([this] {
    // After a damaged page was read inside it, SQLite refuses to release the savepoint, even
    // once rolled back to it: only a rollback of the whole transaction ends it.
    if (!base_.executer(QStringLiteral("RELEASE \"lecture\""))) {
      base_.executer(QStringLiteral("ROLLBACK TO \"lecture\""));
      if (!base_.executer(QStringLiteral("RELEASE \"lecture\"")) && commencee_) {
        base_.executer(QStringLiteral("ROLLBACK"));
      }
    }
    if (commencee_) base_.finir_transaction_laissee();
  });
}

bool Connexion::marquer() {
  if (!marques_ || !memoire_) return true;
  QSet<QString> tables = std::move(memoire_->touchees_transaction);
  memoire_->touchees_transaction.clear();
  // The marks themselves, and SQLite's own tables (a schema changed), which no one asks for.
  tables.removeIf([](const QString& t) {
    return t == QString::fromLatin1(kTableMarques).toUpper() ||
           t.startsWith(QLatin1String("SQLITE_"));
  });
  if (tables.isEmpty()) return true;
  // The marks are the program's bookkeeping, never a reason to refuse a save: written in a
  // savepoint of their own, they are left out when they cannot be (a tool's trigger on them,
  // say), and the others then check the whole file. Only what refuses the save itself refuses
  // it (the disk full, the file locked, protected or unreadable).
  if (!executer(QStringLiteral("SAVEPOINT \"marques\""))) return false;
  if (ecrire_marques(tables)) return executer(QStringLiteral("RELEASE \"marques\""));
  en_gardant_panne([this] {
    executer(QStringLiteral("ROLLBACK TO \"marques\""));
    executer(QStringLiteral("RELEASE \"marques\""));
  });
  switch (panne_) {
    case Panne::Verrouillee:
    case Panne::DisquePlein:
    case Panne::Protegee:
    case Panne::Inaccessible:
    case Panne::EnAttente:
      return false;
    default:
      return en_transaction();
  }
}

bool Connexion::ecrire_marques(const QSet<QString>& tables) {
  const QString nom = QString::fromLatin1(kTableMarques);
  const QString marques = identifiant(nom);
  // The marks as this program makes them: two columns, the name the key. Asked of the schema
  // SQLite holds, by the table's name: no scan of a schema of thousands of tables at each save.
  QSqlQuery q;
  QStringList colonnes;
  if (!executer(QStringLiteral("SELECT name, upper(type), \"notnull\", pk FROM "
                               "pragma_table_info(?, 'main')"),
                {nom}, &q)) {
    return false;
  }
  while (q.next()) {
    colonnes << QStringLiteral("%1 %2 %3 %4")
                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString());
  }
  if (!lecture_complete(q)) return false;
  if (colonnes != QStringList{QStringLiteral("nom TEXT 1 1"), QStringLiteral("sequence INTEGER 1 0")}) {
    // None yet, or whatever a tool left under the marks' name (a table of another shape, a
    // view, an index): it goes, and the marks are made again. SQLite's names ignore case.
    QStringList autres;  // "VIEW \"x\"", "TABLE \"x\"", ...
    if (!executer(QStringLiteral("SELECT type, name FROM main.sqlite_master WHERE name = ? "
                                 "COLLATE NOCASE AND type IN ('table', 'view', 'index')"),
                  {nom}, &q)) {
      return false;
    }
    while (q.next()) {
      autres << q.value(0).toString().toUpper() + QLatin1Char(' ') +
                    identifiant(q.value(1).toString());
    }
    if (!lecture_complete(q)) return false;
    for (const QString& autre : std::as_const(autres)) {
      if (!executer(QStringLiteral("DROP %1").arg(autre))) return false;
    }
  }
  q = QSqlQuery();
  if (!executer(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\"nom\" TEXT PRIMARY KEY NOT "
                               "NULL, \"sequence\" INTEGER NOT NULL) WITHOUT ROWID")
                    .arg(marques)) ||
      !executer(QStringLiteral("INSERT INTO %1 VALUES ('', 1) ON CONFLICT (\"nom\") DO UPDATE "
                               "SET \"sequence\" = \"sequence\" + 1")
                    .arg(marques)) ||
      !executer(QStringLiteral("SELECT \"sequence\" FROM %1 WHERE \"nom\" = ''").arg(marques),
                {}, &q) ||
      !q.next()) {
    return false;
  }
  const qint64 sequence = q.value(0).toLongLong();
  q = QSqlQuery();
  // Another tool wrote the file since the last marked save (or none was published): this save
  // says how it found the file, for whoever looked at it last just so.
  const std::optional<EcritureCommencee> debut = ecriture_commencee(memoire_->poignee);
  if (debut && !debut->part_du_publie) {
    if (!executer(QStringLiteral("DELETE FROM %1 WHERE substr(\"nom\", 1, %2) = ?")
                      .arg(marques)
                      .arg(kAvant.size()),
                  {kAvant}) ||
        !executer(QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(marques),
                  {debut->trouve ? texte_avant(*debut->trouve) : kAvant, sequence})) {
      return false;
    }
  }
  for (const QString& t : std::as_const(tables)) {
    if (!executer(QStringLiteral("INSERT INTO %1 VALUES (?, ?) ON CONFLICT (\"nom\") DO UPDATE "
                                 "SET \"sequence\" = excluded.\"sequence\"")
                      .arg(marques),
                  {t, sequence})) {
      return false;
    }
  }
  return true;
}

bool Connexion::compacter() {
  if (!ok_) return false;
  QSqlQuery q;
  if (!executer(QStringLiteral("PRAGMA cache_size"), {}, &q) || !q.next()) return false;
  const qlonglong avant = q.value(0).toLongLong();
  q = QSqlQuery();
  // 64 MiB of cache: compaction copies every table through it, and with the default 2 MiB a
  // file of thousands of tables takes three times as long.
  if (!executer(QStringLiteral("PRAGMA cache_size = -65536"))) return false;
  const bool fait = executer(QStringLiteral("VACUUM"));
  // Every table rewritten, in new pages.
  if (memoire_) memoire_->tout_touche = true;
  en_gardant_panne([&] { executer(QStringLiteral("PRAGMA cache_size = %1").arg(avant)); });
  return fait;
}

std::optional<Connexion::Pages> Connexion::pages() {
  QSqlQuery q;
  Pages p;
  // PRAGMA page_count would read the schema; the file's size divided by the page size does not.
  if (!executer(QStringLiteral("PRAGMA freelist_count"), {}, &q) || !q.next()) return std::nullopt;
  p.libres = q.value(0).toLongLong();
  if (!executer(QStringLiteral("PRAGMA page_size"), {}, &q) || !q.next()) return std::nullopt;
  const qint64 taille_page = q.value(0).toLongLong();
  if (taille_page > 0) p.total = QFileInfo(chemin_).size() / taille_page;
  return p;
}

namespace {
QByteArray contenu_fichier(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

int Connexion::supprimer_super_journaux_orphelins() {
  const QFileInfo base(chemin_);
  const QDir dossier = base.absoluteDir();
  // SQLite names them "-mj", six hex digits, "9" and two hex digits.
  const QRegularExpression motif(QRegularExpression::anchoredPattern(
      QRegularExpression::escape(base.fileName()) + QStringLiteral("-mj[0-9A-F]{9}")));
  QStringList super_journaux;
  for (const QString& nom : dossier.entryList({base.fileName() + QStringLiteral("-mj*")},
                                              QDir::Files | QDir::Hidden)) {
    if (motif.match(nom).hasMatch()) super_journaux << nom;
  }
  if (super_journaux.isEmpty()) return 0;
  ++portees_;
  if (!executer(QStringLiteral("BEGIN IMMEDIATE"))) {
    --portees_;
    return 0;
  }
  QStringList journaux;
  for (const QString& nom : dossier.entryList({QStringLiteral("*-journal")},
                                              QDir::Files | QDir::Hidden)) {
    journaux << dossier.filePath(nom);
  }
  int supprimes = 0;
  for (const QString& nom : super_journaux) {
    const QString chemin = dossier.filePath(nom);
    // The journals of the databases the save wrote, each ended by a NUL.
    QStringList a_lire = journaux;
    for (const QByteArray& enfant : contenu_fichier(chemin).split('\0')) {
      if (!enfant.isEmpty()) a_lire << QFile::decodeName(enfant);
    }
    // A journal names its super-journal by its full path; the name alone is enough to keep it.
    const QByteArray nom_octets = QFile::encodeName(nom);
    const bool nomme = std::any_of(a_lire.cbegin(), a_lire.cend(), [&](const QString& j) {
      return QFileInfo(j).isFile() && contenu_fichier(j).contains(nom_octets);
    });
    if (!nomme && QFile::remove(chemin)) ++supprimes;
  }
  --portees_;
  executer(QStringLiteral("ROLLBACK"));
  finir_transaction_laissee();
  return supprimes;
}

QString raison_echec(const Connexion& base) { return raison_echec(base, base.chemin()); }

// SQLite's own words, after the explanation in the interface language.
namespace {
QString detail_sqlite(const Connexion& base) {
  return texte_local(QStringLiteral(" (SQLite : %1)"), QStringLiteral(" (SQLite: %1)"))
      .arg(base.erreur().trimmed());
}
}  // namespace

QString etat_base(const Connexion& base) {
  QString r;
  switch (base.panne()) {
    case Panne::Absente:
      return texte_local(QStringLiteral("est absente"), QStringLiteral("is missing"));
    case Panne::Inaccessible:
      r = texte_local(QStringLiteral("ne peut pas être ouverte (un dossier à sa place, les droits "
                                     "d'accès ou le disque)"),
                      QStringLiteral("cannot be opened (a folder in its place, access rights or "
                                     "the disk)"));
      break;
    case Panne::Endommagee:
      // SQLite's report of damage (pages, cells, "malformed") tells the user nothing more.
      return texte_local(QStringLiteral("est endommagée ou n'est pas une base de données"),
                         QStringLiteral("is damaged or is not a database"));
    case Panne::Verrouillee:
      r = texte_local(QStringLiteral("est verrouillée par un autre programme"),
                      QStringLiteral("is locked by another program"));
      break;
    case Panne::DisquePlein:
      r = texte_local(QStringLiteral("ne peut pas être écrite : le disque est plein"),
                      QStringLiteral("cannot be written: the disk is full"));
      break;
    case Panne::Protegee:
      r = texte_local(QStringLiteral("est protégée en écriture (le fichier, son dossier ou son "
                                     "disque)"),
                      QStringLiteral("is write-protected (the file, its folder or its disk)"));
      break;
    default:
      r = texte_local(QStringLiteral("ne peut pas être lue"), QStringLiteral("cannot be read"));
      break;
  }
  return r + detail_sqlite(base);
}

QString raison_echec(const Connexion& base, const QString& fichier) {
  struct Raison {
    Panne panne;
    const char* francais;
    const char* anglais;
  };
  // %1: the file. The last row is every other failure.
  static const Raison raisons[] = {
      {Panne::DisquePlein, "le disque de %1 est plein : libérez de la place, puis recommencez",
       "the disk holding %1 is full: free some space, then try again"},
      {Panne::Protegee, "%1 est protégé en écriture (le fichier, son dossier ou son disque)",
       "%1 is write-protected (the file, its folder or its disk)"},
      {Panne::Verrouillee, "%1 est verrouillé par un autre programme : réessayez dans un instant",
       "%1 is locked by another program: try again in a moment"},
      {Panne::Endommagee, "%1 est endommagé", "%1 is damaged"},
      {Panne::EnAttente,
       "%1 attend déjà la fin de l'enregistrement d'un autre programme : cette opération n'a pas "
       "été faite, recommencez-la une fois l'attente finie",
       "%1 is already waiting for another program's save to end: this operation was not made, "
       "do it again once the wait is over"},
      {Panne::Absente, "%1 est introuvable", "%1 cannot be found"},
      {Panne::Inaccessible, "%1 n'a pas pu être ouvert ni écrit (droits d'accès ou disque)",
       "%1 could be neither opened nor written (access rights or the disk)"},
      {Panne::Autre, "SQLite a refusé l'opération sur %1", "SQLite refused the operation on %1"},
  };
  const Raison* r = std::find_if(std::begin(raisons), std::end(raisons) - 1,
                                 [&](const Raison& x) { return x.panne == base.panne(); });
  const QString texte =
      texte_local(QString::fromUtf8(r->francais), QString::fromUtf8(r->anglais))
          .arg(QDir::toNativeSeparators(fichier));
  const QString detail = base.erreur().trimmed();
  // SQLite's own words, in English and mixed with the driver's ("database is locked Unable to
  // fetch row"), tell the user nothing that the kind of failure does not: they follow only a
  // failure of no known kind, as its one clue.
  if (detail.isEmpty() || base.panne() != Panne::Autre) return texte;
  return texte + texte_local(QStringLiteral(" (SQLite : %1)"), QStringLiteral(" (SQLite: %1)"))
                     .arg(detail);
}

bool ecriture_possible(const QString& chemin) {
  Connexion c = Connexion::ouvrir(chemin);
  if (!c.ok() || !c.executer(QStringLiteral("PRAGMA busy_timeout = 0"))) return false;
  if (!c.executer(QStringLiteral("BEGIN IMMEDIATE"))) return false;
  c.executer(QStringLiteral("ROLLBACK"));
  return true;
}

bool a_compacter(const Connexion::Pages& pages) {
  return pages.libres > 0 && pages.libres * 10 >= pages.total;
}

namespace {

struct ConnexionGardee {
  std::unique_ptr<Connexion> connexion;
  // The file as it stood when last found to hold nothing another program wrote: the state
  // after this connection's own writes is taken for its own.
  std::optional<ReleveFichier> fichier;
  // SQLite's count of the commits other connections made to the file, as this one last read it.
  std::optional<qint64> version;
  // Asked to close while it waited for a lock from within its own wait: closed at its next use.
  bool a_fermer = false;
};

// SQLite's data_version: it moves when another connection, of this program or another,
// committed to the file, never for this connection's own commits. It reads the file's header,
// never the schema.
std::optional<qint64> version_donnees(Connexion& c) {
  QSqlQuery q;
  if (!c.executer(QStringLiteral("PRAGMA data_version"), {}, &q) || !q.next()) return std::nullopt;
  return q.value(0).toLongLong();
}

// Whether a caller is in the middle of something on the connection: a transaction or a read
// of several statements in progress, a transaction it began itself, or a statement whose rows
// are still being read. It is not closed under them. A transaction none of them holds was left
// by a failure, and has been ended before this is asked (finir_transaction_laissee).
bool occupee(sqlite3* s) {
  if (!s) return false;
  if (!sqlite3_get_autocommit(s)) return true;
  for (sqlite3_stmt* q = sqlite3_next_stmt(s, nullptr); q; q = sqlite3_next_stmt(s, q)) {
    if (sqlite3_stmt_busy(q)) return true;
  }
  return false;
}

std::map<QString, ConnexionGardee>& connexions_gardees() {
  static std::map<QString, ConnexionGardee> gardees;
  return gardees;
}

QString cle(const QString& chemin) { return QFileInfo(chemin).absoluteFilePath(); }

void fermer_toutes() { connexions_gardees().clear(); }

}  // namespace

Connexion& connexion_programme(const QString& chemin) {
  // Closed with the application, while Qt Sql is still there.
  static const bool nettoyage = (qAddPostRoutine(fermer_toutes), true);
  Q_UNUSED(nettoyage);
  ConnexionGardee& g = connexions_gardees()[cle(chemin)];
  // The connection that waits for a lock, asked for again by the events its wait handles, is
  // handed back as it is: opening it anew or closing it would pull it from under its own wait
  // (its statements are refused until the wait is over).
  if (g.connexion && g.connexion->dans_son_attente()) return *g.connexion;
  // A transaction no caller is in was left by a failure: ended before anything, so that the
  // connection is never handed out holding the file (SQLite's shared lock, which keeps every
  // other workstation from saving), nor serving a state of the file from before.
  if (g.connexion) g.connexion->finir_transaction_laissee();
  // Taken before anything is read: a write made from now on is found at the next use.
  const std::optional<ReleveFichier> maintenant = etat_fichier(chemin);
  // The file as it stood after this connection's last own write (or its opening): unchanged,
  // the connection serves on.
  const bool servable = g.connexion && g.connexion->ok() && maintenant && !g.a_fermer &&
                        !g.connexion->fichier_douteux_;
  if (servable && (maintenant == g.fichier || occupee(g.connexion->poignee()))) {
    return *g.connexion;
  }
  // Another connection committed to the same file (SQLite's count of the others' commits
  // moved): SQLite saw the header change and dropped the pages it kept, and the connection's
  // memory reads the file's change marks to forget what the commit changed. Opening the file
  // anew would only lose SQLite's pages and that memory.
  if (servable && g.connexion->est_le_fichier_ouvert(maintenant)) {
    const std::optional<qint64> v = version_donnees(*g.connexion);
    if (v && g.version && *v != *g.version) {
      g.fichier = maintenant;
      g.version = v;
      return *g.connexion;
    }
  }
  // A file changed without a commit SQLite can see (another tool's write, a copy put back),
  // or another file under the same name, is read through a fresh connection. SQLite keeps its
  // pages for as long as the header's change counter is the same, and a copy of this very
  // file put back over it (same inode, same counter) would be read, checked, and written from
  // the pages of before: old rows taken as sound, and a later save writing an old page back
  // over the copy's. This connection's own writes keep it, unless the file changed while it
  // held the write lock (fichier_douteux_). A connection in the middle of a transaction or of a read stays; the next
  // use opens it anew.
  // The old file's connection goes before the new one opens, in the same place: a reference
  // taken before stays valid.
  if (g.connexion) {
    std::destroy_at(g.connexion.get());
    std::construct_at(g.connexion.get(), Connexion::ouvrir(chemin));
  } else {
    g.connexion = std::make_unique<Connexion>(Connexion::ouvrir(chemin));
  }
  g.fichier = maintenant;
  g.a_fermer = false;
  g.version.reset();
  // Kept for the program's life, it keeps up to 256 MiB of the file in memory (2 MiB by
  // default): listing 5,000 quotations (a file of some 40 MiB) after the check of the whole
  // file then reads no page from the disk twice. Pages are taken only as they are read.
  if (g.connexion->ok()) {
    g.connexion->executer(QStringLiteral("PRAGMA cache_size = -262144"));
    g.version = version_donnees(*g.connexion);
    // After each of its own writes, the file as it then stands is this connection's own, unless
    // another connection committed since it last looked (SQLite's count of the others' commits
    // moved): that one's change is read anew at the next use. Only the file's attributes and
    // its header are read, never the schema.
    Connexion* c = g.connexion.get();
    const QString fichier = chemin;
    c->apres_ecriture_ = [&g, c, fichier] {
      if (c->fichier_douteux_) return;
      // The file as its own writes left it, as the watch saw it before the write lock went:
      // another program's write after it (another tool's, or a commit, which SQLite counts) is
      // found at the next use.
      if (const std::optional<EcritureSuivie> e = derniere_ecriture(c->poignee())) {
        if (c->est_le_fichier_ouvert(e->apres)) {
          const std::optional<qint64> v = version_donnees(*c);
          if (v) {
            g.fichier = e->apres;
            g.version = v;
          }
        }
        return;
      }
      // The file first: a file renamed over the path after the count was read would be taken
      // for this connection's own, and its reads would stay on the one it replaced.
      const std::optional<ReleveFichier> etat = etat_fichier(fichier);
      if (!c->est_le_fichier_ouvert(etat)) return;
      const std::optional<qint64> v = version_donnees(*c);
      if (v && v == g.version) g.fichier = etat;
    };
    if (sqlite3* s = c->poignee()) c->changements_ = sqlite3_total_changes64(s);
  }
  return *g.connexion;
}

Connexion& connexion_programme_verifiee(const QString& chemin) {
  Connexion& c = connexion_programme(chemin);
  if (c.ok_ && !c.verifier()) {
    c.ok_ = false;
    QSqlDatabase::database(c.nom_, false).close();
  }
  return c;
}

bool connexion_programme_ouverte(const QString& chemin) {
  const auto it = connexions_gardees().find(cle(chemin));
  return it != connexions_gardees().end() && it->second.connexion && it->second.connexion->ok() &&
         !it->second.a_fermer;
}

void fermer_connexion_programme(const QString& chemin) {
  auto& gardees = connexions_gardees();
  for (auto it = gardees.begin(); it != gardees.end();) {
    if (!chemin.isEmpty() && it->first != cle(chemin)) {
      ++it;
    } else if (it->second.connexion && it->second.connexion->dans_son_attente()) {
      // Asked from within its own wait (a timer, a window closing): closed at its next use.
      it->second.a_fermer = true;
      ++it;
    } else {
      it = gardees.erase(it);
    }
  }
}

}  // namespace orifex::db
