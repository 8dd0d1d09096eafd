#pragma once
// The one database layer of the suite: SQLite files (keeping their old names) through Qt Sql.
// Identifiers are always quoted, a name built at run time is checked against its pattern,
// values go in as bound parameters, rows are read in stored order, and a write the user sees
// as saved is one committed transaction.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;

namespace orifex {
struct ReleveFichier;
}

namespace orifex::db {

// "name" with embedded quotes doubled: safe for any table or field name.
QString identifiant(const QString& nom);

// A quotation table is "OF" + the quotation number + "_" + the workstation letter.
bool nom_table_offre_valide(const QString& nom);

// A text stored in a text field: the old engine refused the empty text and cut nothing; we
// refuse both the empty text and a text longer than the field.
bool texte_stockable(const QString& valeur, int largeur);

// What kept a database from serving, as far as the user is told.
enum class Panne {
  Aucune,
  Absente,       // no file, or a file of no byte (which SQLite would take for an empty database)
  Inaccessible,  // the file cannot be opened (a folder in its place, access rights, the disk)
  Endommagee,    // not a database, or a damaged one
  Verrouillee,   // another program holds it
  EnAttente,     // asked of a connection while it waits for a lock, from within that wait
  DisquePlein,   // a write found no room left (on the disk, or under the file's size limit)
  Protegee,      // a write refused: the file, its folder or its disk is write-protected
  Autre
};

// Every connection waits for a lock held by another program (or another connection) in the
// same way, at its reads, its writes, and its transaction's start and commit: it tries again at
// short random intervals for as long as the other program keeps the lock, and gives up, with
// Panne::Verrouillee, only after ATTENTE_VERROU_MAXIMALE_MS in all. A holder that dies frees
// its lock with it (the system's locks go with their process), so a lock still held is a live
// holder's: one that pauses inside its save (a slow disk, a computer busy elsewhere) is waited
// for as one that writes.
//
// A window may follow that wait (common/suivi_attente.h), say it with "Abandonner" and handle
// the program's events meanwhile; the user's giving up is then the only thing that ends the
// wait sooner. The wait runs inside SQLite's busy handler, where touching the connection that
// waits is forbidden: while the follower runs, that connection refuses every statement it is
// asked to prepare (SQLite's authorizer) and fails it with Panne::EnAttente, a statement
// prepared before, run again and meeting a lock, gives up at once instead of waiting inside the
// wait, and the program's connection is neither opened anew nor closed under it (its closing
// is done once the wait is over). Other connections serve as usual.
inline constexpr int ATTENTE_VERROU_MAXIMALE_MS = 60000;

// Tests only: the longest wait for a lock, in place of ATTENTE_VERROU_MAXIMALE_MS (0 puts it
// back), so that a test of a refused save needs not wait a minute.
void regler_attente_verrou_maximale(int ms);

class Connexion {
 public:
  // Opens an existing database; `ok()` is false (with `erreur()`) when the file is missing or
  // holds no byte: such a file is no database yet, and the first write would silently make it
  // an empty one where the program expects its data.
  static Connexion ouvrir(const QString& chemin);
  // Opens the database, creating an empty one when the file is missing or holds no byte; the
  // empty database is written at once, so that it is a database file from then on.
  static Connexion ouvrir_ou_creer(const QString& chemin);
  // Opens an existing database that the program reads as reference data, and checks it whole
  // (verifier): a damaged file is not ok(), with Panne::Endommagee and the check's report.
  static Connexion ouvrir_verifiee(const QString& chemin);

  Connexion(Connexion&& autre) noexcept;
  Connexion& operator=(Connexion&&) = delete;
  Connexion(const Connexion&) = delete;
  ~Connexion();

  bool ok() const { return ok_; }
  const QString& chemin() const { return chemin_; }
  const QString& erreur() const { return erreur_; }
  // The kind of the last failure (of the opening, or of the last statement that failed).
  Panne panne() const { return panne_; }
  QSqlDatabase base() const;
  // Whether the connection is inside its wait for a lock, its follower running: it refuses
  // every statement until the wait is over.
  bool dans_son_attente() const;

  // The tables and fields are read from the file; one that cannot be read (the connection
  // waiting for a lock, a damaged schema) keeps the failure as `panne()` and `erreur()` say,
  // and gives an empty list: ask `panne()` before taking an empty list for an empty file.
  bool table_existe(const QString& table) const;
  QStringList tables() const;
  QStringList champs(const QString& table) const;

  // Every row of `table`, in stored order; nullopt when the table cannot be read, also when
  // a row past the first cannot (a damaged page): never the rows before it as if they were
  // the whole table.
  std::optional<QList<QSqlRecord>> lignes(const QString& table) const;

  // Whether the rows of `q`, read with next() until it returned false, all came: SQLite ends
  // a scan at a page it cannot read as it ends it at the last row, and only the query's error
  // tells them apart. False keeps that error as the last failure. Asked after every loop over
  // the rows of a query, and after a next() that found no row.
  bool lecture_complete(const QSqlQuery& q) const;

  // Whether SQLite's quick check finds the whole file sound. Some damage reads without any
  // error: a leaf page whose first cell pointer points at another cell of the page gives one
  // row twice and loses another, and only the check sees it. False keeps the failure
  // (Panne::Endommagee, with the check's report as the error). A file found sound is not read
  // again while it stays the same file with the same size and times (its time of change
  // included, which a copy over it moves even when its other times are put back): a program
  // that opens its reference database for each operation checks it once, and a connection
  // kept open checks it again, before its next read, only once it has changed. The check reads
  // the file through a fresh connection, never through pages this one keeps from before.
  bool verifier() const;
  // Whether the path now names another file than the one this connection opened, or none: a
  // file renamed over it (as installers do) or deleted. The connection still reads the old one.
  bool fichier_remplace() const;
  // The same check for table `table` and its indexes only (the table must exist). What it
  // found is kept by the connection while the table stays as it was: until another program's
  // commit names it in the file's change marks, or leaves no mark (tenir_marques), or this
  // connection writes into the table or makes, drops or alters it. The first tables asked
  // after a change are checked one by one; once several are asked (two after a change nobody
  // named, as at the first look), the whole file is checked in one pass (SQLite's check of one
  // table walks the whole schema, so a check per table of a list grows with the square of the
  // file). A file found damaged then has each table read once, and those whose read fails (a
  // page it cannot read, rows out of order) are the damaged ones; only damage that no read
  // shows is named by checking the tables one by one.
  bool verifier_table(const QString& table) const;

  // Whether the caller concluded `sujet` of table `table` (its columns and rows accepted by
  // their declaration, say) since the table last changed, as verifier_table keeps its check;
  // `conclure` records it. Only a conclusion drawn from the table found sound by verifier_table
  // and unchanged since is recorded, and it goes with the check.
  bool conclu(const QString& table, const QString& sujet) const;
  void conclure(const QString& table, const QString& sujet) const;
  // Makes the connection keep the file's change marks: every transaction it commits records,
  // in the same transaction, which tables it wrote (a small table of the file, made at the first
  // such write, and made again when a tool left another thing under its name), and publishes
  // beside the file the file as the commit left it (common/suivi_sqlite.h). Another connection
  // that keeps marks too then reads, after a commit it did not make, which tables moved, and
  // forgets only what it knew of those, but only while the file is, now, the one the last marked
  // commit left, and each marked commit since began from the file the one before it left, or
  // from the file this connection last looked at. Anything else makes it forget everything and
  // check the whole file once: a commit that left no mark (another tool, an older program, a
  // write outside a transaction), a file whose header counted more commits than the marks, a
  // write from outside SQLite before, during or after a marked commit (a page zeroed, a cell
  // edited, a copy put back, whatever its counter). A file without the marks table reads as
  // before.
  void tenir_marques();

  // A mark of the state of the file as this connection last looked at it: it changes whenever
  // a conclusion may no longer hold (another connection's commit, a schema change, this
  // connection's own write, the file reopened), so that what a caller drew from the whole file
  // under one mark holds while the mark does. 0 when nothing can be kept.
  quint64 marque_etat() const;
  // The same for the list of the file's tables: it changes whenever a table may have been
  // made, dropped or renamed (a change of the schema, whoever made it; a change nobody named;
  // the file reopened). 0 when nothing can be kept.
  quint64 marque_tables() const;

  // Runs `sql` with `valeurs` bound in order. On failure returns false and keeps the error.
  bool executer(const QString& sql, const QVariantList& valeurs = {},
                QSqlQuery* resultat = nullptr);

  // Runs `corps` inside one transaction: committed when it returns true, rolled back
  // otherwise (or when the commit fails). The transaction takes the write lock of every
  // database of the connection as it begins (BEGIN IMMEDIATE): one that first reads and then
  // writes would be refused at once when another program began writing meanwhile, where a
  // writer waiting at its start takes its turn (see the wait for a lock above); the commit
  // waits in the same way for the programs still reading. Whatever fails, the transaction is
  // over when it returns: a connection that SQLite leaves inside it even after the rollback is
  // closed (not ok()), never kept holding the file.
  bool transaction(const std::function<bool()>& corps);

  // One read of several statements that sees one state of the file, locking it once: a
  // savepoint, which nests in a transaction already open. Its end, whatever failed inside,
  // leaves the connection as it found it: the savepoint released, or rolled back to and
  // released, or, when it began the transaction and SQLite refuses both (a damaged page read
  // inside it), the transaction rolled back; a connection still inside it then is closed (not
  // ok()). The failure met inside stays the connection's last (panne, erreur).
  //
  //   db::Connexion::Lecture lecture(base);
  //   if (!lecture.ouverte()) ... base.panne() says why
  class Lecture {
   public:
    explicit Lecture(Connexion& base);
    ~Lecture();
    Lecture(const Lecture&) = delete;
    Lecture& operator=(const Lecture&) = delete;
    bool ouverte() const { return ouverte_; }

   private:
    Connexion& base_;
    bool ouverte_ = false;
    bool commencee_ = false;
  };

  // Whether the connection is inside a transaction (SQLite's, whoever began it).
  bool en_transaction() const;

  // Compacts the file in place, whatever it holds, with a larger page cache while it runs.
  // It rewrites the whole file: see a_compacter for when it is worth it.
  bool compacter();

  // The pages of the file that hold nothing (its free list), and all its pages. Neither reads
  // the schema: a database of thousands of tables answers at once.
  struct Pages {
    qint64 libres = 0;
    qint64 total = 0;
  };
  std::optional<Pages> pages();

  // Removes the super-journals ("<file>-mj" and nine hex digits) that SQLite left beside this
  // database when a save across two databases was cut short, and returns how many went. Only
  // those that no rollback journal names are removed: SQLite reads a journal that names a
  // super-journal which is gone as committed, so such a one stays until the database it
  // belongs to is opened and rolled back. The journals looked at are those the super-journal
  // lists and every "-journal" of this folder. Run it after opening the databases, which rolls
  // back their hot journals; it holds the write lock meanwhile, so that no other program is
  // between creating a super-journal and deleting it. Nothing is removed when that lock cannot
  // be had.
  int supprimer_super_journaux_orphelins();

 private:
  friend Connexion& connexion_programme_verifiee(const QString& chemin);
  friend Connexion& connexion_programme(const QString& chemin);
  Connexion(const QString& chemin, bool creer);
  void echec(const QSqlError& e) const;
  bool controle(const QString& pragma) const;
  // What the connection remembers of its tables, and the marks it is kept against.
  struct Memoire;
  Memoire* memoire_a_jour() const;
  QString nom_;
  QString chemin_;
  bool ok_ = false;
  // A failed read is a failure too: kept by const reads.
  mutable QString erreur_;
  mutable Panne panne_ = Panne::Aucune;
  // The wait for a lock, SQLite's busy handler: its state stays where it is when the
  // connection moves.
  struct AttenteVerrou;
  std::unique_ptr<AttenteVerrou> attente_;
  std::unique_ptr<Memoire> memoire_;
  // Called after a statement that changed rows, once its changes are committed (the program's
  // connection takes the file as it then stands for its own); the count of rows changed so far.
  std::function<void()> apres_ecriture_;
  qint64 changements_ = 0;
  // The file opened (device and inode): the path may name another one later.
  quint64 peripherique_ouvert_ = 0;
  quint64 noeud_ouvert_ = 0;
  // Whether `f` (a look at a path) is the file this connection opened.
  bool est_le_fichier_ouvert(const std::optional<ReleveFichier>& f) const;
  // Whether this connection writes the change marks (tenir_marques).
  bool marques_ = false;
  // The file changed while this connection held its write lock, before its commit wrote it:
  // another tool wrote it from outside SQLite, and the pages this connection keeps may no
  // longer be the file's. The program's connection is then opened anew at its next use.
  bool fichier_douteux_ = false;
  // After a failed check of the whole file: which tables are damaged, each read once.
  bool nommer_endommagees(Memoire& m) const;
  // Records, before a transaction's commit, the marks of the tables it wrote (tenir_marques).
  bool marquer();
  bool ecrire_marques(const QSet<QString>& tables);
  // The transactions and reads of several statements in progress (transaction, Lecture): a
  // transaction SQLite holds with none in progress was left by a failure, never begun for a
  // caller still at work.
  int portees_ = 0;
  // A transaction a caller began itself (BEGIN, SAVEPOINT run through executer), still open:
  // the caller is still at work in it.
  bool transaction_appelant_ = false;
  // The connection's SQLite handle (none when Qt Sql gave none).
  sqlite3* poignee() const;
  // Runs `nettoyage` (a rollback, a setting put back) keeping the last failure as it was: the
  // one the caller reports.
  void en_gardant_panne(const std::function<void()>& nettoyage);
  // Ends a transaction of the connection that no caller is in (portees_ 0), rolling it back;
  // closes the connection when SQLite keeps it inside even so. The last failure is kept.
  void finir_transaction_laissee();
  // After a commit of this connection: whether another program wrote the file while this one
  // held its write lock (the watch of common/suivi_sqlite.h), which makes the file doubtful.
  // True once per write of its own that ended since it was last asked (a commit, or a write
  // outside a transaction).
  bool apres_validation(bool de_l_appelant = false);
  quint64 ecritures_suivies_ = 0;
};

// What kept the last operation on `base` from succeeding, in the interface language, to follow
// "failed:" in a message: the disk full, the file or its folder write-protected, the file
// locked, damaged or missing, or another failure, told apart by SQLite's result code; then
// SQLite's own words in brackets, as the detail.
QString raison_echec(const Connexion& base);
// The same for a failure met in `fichier`, a database attached to `base` (its counter, say):
// the file named is the one at fault, not the connection's own.
QString raison_echec(const Connexion& base, const QString& fichier);
// What is wrong with the database `base` failed to open or read, in the interface language, to
// follow its name ("est endommagée…", "is damaged…"), SQLite's own words after it where they
// tell more.
QString etat_base(const Connexion& base);

// Whether the database file `chemin` can be written now: false when another program holds
// its write lock, or the file cannot be written. Asked after a save that failed for a lock
// while two files took part in it, to name the one at fault; waits for no lock.
bool ecriture_possible(const QString& chemin);

// Whether a file of `pages` pages of which `libres` hold nothing is worth compacting: one page
// in ten free. Compaction rewrites the whole file, seconds for thousands of quotations; a file
// that is already compact, or nearly, is left alone.
bool a_compacter(const Connexion::Pages& pages);

// The program's own connection to the existing database file `chemin`, shared by every use of
// that file: opened at its first use and kept for the life of the program, so that an
// operation does not open the file again while nobody else writes it. It follows the file:
// another path is another connection, and a file deleted, replaced or written since without a
// commit SQLite sees (another program folder, a copy put back, another tool's write) is opened
// anew at the next use that finds it between two operations, so that what it reads and checks
// comes from the file and not from pages kept from before. Its own writes keep it open, unless
// the file changed while it held its write lock (another tool wrote it during the save, its
// commit included); so does another connection's commit (another workstation's save: SQLite
// sees it and drops its pages itself, and the connection's memory forgets what the file's
// change marks name). Asked for from within its own wait for a lock, it is handed back as it
// is. It is never handed out inside a transaction that no caller is in (one a failure left
// open): that is rolled back first, so that the program never keeps the file's lock between
// two operations. It never creates the file: a missing file gives a connection that is not
// ok(), with the reason. The reference stays valid until fermer_connexion_programme; its
// queries, until the next call for the same file. One thread.
Connexion& connexion_programme(const QString& chemin);

// The program's connection to the reference database `chemin`, as connexion_programme keeps
// it, checked whole (verifier) before it is handed out: unchanged since its last check, this
// costs one stat. A damaged file gives a connection that is not ok(), with Panne::Endommagee
// and the check's report; the next use opens the file again and checks it.
Connexion& connexion_programme_verifiee(const QString& chemin);

// Whether the program's connection to `chemin` is open.
bool connexion_programme_ouverte(const QString& chemin);

// Closes the program's connection to `chemin`, or every one when `chemin` is empty: before the
// file is compacted, and before a utility copies it. The next use opens it again. A connection
// inside its own wait for a lock is closed once that wait is over, at its next use.
void fermer_connexion_programme(const QString& chemin = QString());

}  // namespace orifex::db
