#pragma once
// The office's database server: an installation may keep its quotations, its quotation
// counter, its workstation letters, its company record and its customers on a PostgreSQL
// server instead of the files of the shared program folder. One setting, in the program
// folder's "orifex_serveur.ini" (so that every workstation of the office reads the same),
// names the server; with no server named, nothing here is used and every store keeps its
// files. The password never sits in that file: libpq finds it where PostgreSQL users keep it
// (~/.pgpass, a service file, or the system login through peer authentication). The TLS mode
// and every connection parameter the setting does not name come from the office's own libpq
// means (PGSSLMODE and the other PG* variables, the service entry); with nothing set, TLS is
// used when the server offers it (libpq's sslmode=prefer).
//
//   [Serveur]                 ; a comment after blanks and ";" is no part of the value
//   hote=db.bureau.local      ; or a socket folder such as /var/run/postgresql
//   port=5432
//   base=orifex
//   schema=orifex
//   utilisateur=              ; empty: the system login name
//   service=                  ; a pg_service.conf entry, instead of the keys above
//
// The file is UTF-8 (a role "rené" stays "rené"), [Serveur] comes first, and nothing else.
//
// The stores reach the server through one connection per thread (serveur::connexion()),
// opened at its first use and opened again, between two operations, once the server has
// dropped it. A statement held behind another workstation's transaction is waited for in
// steps of a fraction of a second, each step told to the thread's wait follower
// (common/suivi_attente.h) with who holds it as the server tells it; the follower that gives
// up ends the wait, and the transaction is rolled back: nothing is written.
//
// Every exchange with the server (a connection, a statement and its answer) is made by a
// thread of the connection's own, while the thread that asked waits for it in steps: once an
// exchange has lasted a second the wait follower is told, naming the server (a window says it
// over itself, and keeps painting). A server that does not answer (its process frozen, its
// disk stalled, its virtual machine paused, the cable cut) is then given up by the follower or
// at ATTENTE_REPONSE_MAXIMALE_MS: the connection is cut, and opened again at the next operation.
// A save of an item carries a token of its own, written in its transaction, so that a commit
// whose answer was lost is found again rather than made twice (transaction_identifiee).
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

namespace orifex::serveur {

struct Reglage {
  QString hote;  // host name, address or socket folder; empty: libpq's default socket
  int port = 0;  // 0: not given, libpq's own (PGPORT, the service's, 5432)
  QString base;
  QString schema = QStringLiteral("orifex");
  QString utilisateur;  // empty: the system login name (or the service's)
  QString service;      // a pg_service.conf entry; then host, port and base may stay empty
  // Whether a server is named at all.
  bool actif() const { return !base.isEmpty() || !service.isEmpty(); }
  // The server as the user is told of it: "host:port/base" (or the service).
  QString nom() const;
};

// The setting file of the installation: "orifex_serveur.ini" of the program folder.
QString chemin_reglage();

// A schema name the program accepts: a lower-case letter or "_", then lower-case letters,
// digits or "_", 63 characters at most. It is quoted as well wherever it goes into SQL.
bool schema_valide(const QString& schema);

// A service name the program accepts: a letter, digit or "_", then letters, digits, "_", "."
// or "-", 63 characters at most; never blanks, quotes or "=", which would carry options.
bool service_valide(const QString& service);

// The setting as the file holds it, read as UTF-8 (with or without a byte-order mark) by the
// suite's one reader of settings files (common/fichier_ini.h): nullopt when no server is named
// (no file, or a file whose keys are all given empty). A file that exists is otherwise taken
// whole or refused: no regular file (a folder, a named pipe) or a link that names nothing, a
// file past TAILLE_MAXI_REGLAGES bytes (refused before it is read), a file that gives no key
// (empty, or comments only), a NUL or another control character, a line that is not UTF-8, a
// line before [Serveur], another section, a line that is no "key = value", a key it does not
// know, a key given twice, a key that names a password in any spelling, keys without a base
// or a service, a service that is not a bare name, a schema refused by schema_valide or
// longer than 63 bytes, a port that is no port. `refus` then says why, naming the line or the key, in the
// interface language, and the stores refuse to work rather than quietly use the folder's
// files: "bsae=orifex" or "[Serveru]" must not leave the office on the folder without a word.
std::optional<Reglage> lire_reglage(QString* refus = nullptr);

// The setting the stores use: the file's, read once at the program's first use of a store and
// kept for its life (a file changed meanwhile counts from the next start), or one a test or a
// utility imposed.
std::optional<Reglage> reglage_programme(QString* refus = nullptr);
// Imposes `r` (nullopt: the stores follow the file again, read anew). Closes the connections.
void imposer_reglage(std::optional<Reglage> r);
// Whether the stores use a server: a setting names one (a refused setting counts as naming
// one: the stores then refuse to work, with the reason).
bool serveur_actif();

// What kept the last operation from succeeding, as far as the user is told.
enum class Panne {
  Aucune,
  Injoignable,   // no answer, the connection lost, the server starting, its certificate refused
  Connexion,     // the server refused the login, or the database is missing
  Attente,       // a wait for another workstation was given up, or lasted too long
  Conflit,       // a constraint refused the row (a letter taken, a number given twice)
  Reglage,       // the setting is refused
  Autre
};

// How long a statement held behind another workstation's transaction is waited for in all,
// in steps of ETAPE_ATTENTE_MS after each of which the follower is told.
inline constexpr int ETAPE_ATTENTE_MS = 200;
inline constexpr int ATTENTE_MAXIMALE_MS = 60000;
// How long a server that is starting (it refuses every login meanwhile) is waited for at a
// connection, in steps told to the thread's wait follower, before it is said to be starting.
inline constexpr int ETAPE_DEMARRAGE_MS = 250;
inline constexpr int ATTENTE_DEMARRAGE_MS = 10000;
// How long one exchange with the server (a statement and its answer, the making of a
// connection) is waited for when the server does not answer, before the connection is cut and
// the operation said to have failed; the thread's wait follower is told of it once it has
// lasted REPONSE_DITE_APRES_MS, and may give it up sooner. The same time bounds, in the
// kernel, the data the server leaves unacknowledged (a cut cable), unless the office's service
// entry sets its own tcp_user_timeout.
inline constexpr int ATTENTE_REPONSE_MAXIMALE_MS = 30000;
inline constexpr int REPONSE_DITE_APRES_MS = 1000;
// Tests only: the longest wait for an answer, in place of ATTENTE_REPONSE_MAXIMALE_MS (0 puts it
// back).
void regler_attente_reponse_maximale(int ms);

class Connexion {
 public:
  Connexion(const Reglage& reglage, const QString& nom_connexion);
  ~Connexion();
  Connexion(const Connexion&) = delete;
  Connexion& operator=(const Connexion&) = delete;

  const Reglage& reglage() const { return reglage_; }
  // Opens the connection when it is not open, or not alive any more; false with the reason.
  bool ouvrir();
  // Whether the connection is open in libpq's eyes; after the server dropped it, libpq says so
  // only at the next exchange.
  bool ok() const;
  // Whether the connection answers an exchange now (an empty statement), which libpq's status
  // alone does not tell: the probe that decides whether a failed statement is tried again on a
  // connection opened anew.
  bool repond();
  Panne panne() const { return panne_; }
  // Why the last operation failed, in the interface language, naming the server.
  const QString& erreur() const { return erreur_; }
  // The server's SQLSTATE of the last failure, when it gave one.
  const QString& etat_sql() const { return etat_sql_; }
  QSqlDatabase base() const;

  // The schema, quoted; "schema"."table", quoted.
  QString schema_sql() const;
  QString table(const QString& nom) const;

  // Runs `sql` with `valeurs` bound in order; false with the reason. Within a transaction a
  // statement held by another workstation's lock is waited for as the header says.
  bool executer(const QString& sql, const QVariantList& valeurs = {},
                QSqlQuery* resultat = nullptr);

  // Runs `corps` in one transaction: committed when it returns true, rolled back otherwise.
  // A connection the server dropped since the last operation is opened again first; a
  // failure during the transaction or at its commit leaves nothing written (the server rolls
  // back what it did not commit).
  bool transaction(const std::function<bool()>& corps);
  bool en_transaction() const { return en_transaction_; }
  // Whether the connection is telling a follower of its wait: a call from the events that
  // follower handles is refused (and the connection neither closed nor replaced under it).
  bool en_attente() const { return dans_attente_; }

  // The same for a save that must never be made twice, `cle` naming what it saves as its
  // caller knows it (a quotation and its item). The transaction carries a token of its own,
  // written with it; when the answer of its commit is lost (the connection cut once the server
  // had it), the server is asked, on a new connection, whether that token was committed, and the
  // save is said made or not made accordingly. When it cannot be asked then (the server gone),
  // the save is said uncertain and the token kept: the next save of the same `cle` asks first,
  // and finds the earlier one made (`*retrouvee` true, `corps` not run) or makes it. A schema
  // where the token's table cannot be made or written (a role without the right) saves as
  // transaction() does.
  bool transaction_identifiee(const QString& cle, const std::function<bool()>& corps,
                              bool* retrouvee = nullptr);
  // Whether a save of `cle` was left without an answer, not known since to be made or not.
  bool en_doute(const QString& cle) const;

  // Checks that the schema holds an installation this role may use; with `creer`, makes the
  // schema and the store's tables when missing (the copy step only). Without it, a missing
  // schema is refused naming the server and the schema (a misspelt setting never makes a new
  // installation), and a schema the role may not use is refused naming the rights.
  bool preparer_schema(bool creer = false);

  // Whether a table of the store holds a row (a schema that already holds data); the rows
  // every installation has (its mark, the address book's and the quotations' change marks,
  // the saves' tokens) aside.
  std::optional<bool> schema_occupe();

  // Records `panne` with `texte` as the failure (for the stores' own refusals).
  void echec(Panne panne, const QString& texte);

 private:
  enum class Issue { Faite, Refusee, Incertaine };
  class Echangeur;
  Issue transaction_jeton(const std::function<bool()>& corps, const QString& jeton);
  // Whether the transaction that carried `jeton` was committed; nullopt when the server cannot
  // tell now.
  std::optional<bool> jeton_enregistre(const QString& jeton);
  // Whether saves carry their token here: the token's table made when missing, once per
  // connection.
  bool jetons_possibles();
  // Runs `appel`, an exchange with the server, on the connection's exchange thread, waiting for
  // it as the header says; false when the wait was given up or passed its bound (`coupe_` set,
  // the failure recorded). An exchange that cannot be cut (`coupable` false: the making of a
  // connection) is left to end by itself, and what it uses must be its own.
  bool echanger(const std::function<void()>& appel, bool coupable = true);
  // Whether a call may reach the server now: not from inside this connection's own wait (the
  // events a follower handles), which is refused with the reason.
  bool hors_attente();
  void couper();
  bool executer_requete(QSqlQuery& q, const QString& sql, const QVariantList& valeurs = {});
  // Drops `q`'s statement on the exchange thread: the server frees a prepared statement then.
  void liberer(QSqlQuery& q);
  bool executer_une_fois(QSqlQuery& q, const QString& sql, const QVariantList& valeurs);
  void echec_sql(const QSqlError& e);
  QString qui_tient() ;
  Reglage reglage_;
  QString nom_;
  Panne panne_ = Panne::Aucune;
  QString erreur_;
  QString etat_sql_;
  bool en_transaction_ = false;
  bool dans_attente_ = false;  // a follower is being told: its events must not reach the server
  bool coupe_ = false;         // the last exchange was given up and the connection cut
  bool session_reglee_ = false;
  int jetons_ = -1;  // whether saves carry their token: -1 not known yet
  QList<QPair<QString, QString>> doutes_;  // saves left without an answer: key and token
  std::unique_ptr<Echangeur> echangeur_;
};

// The thread's connection to the server of the setting (opened if need be; check ok()).
// Only when serveur_actif(); the reference stays valid until fermer().
Connexion& connexion();
// The thread's connection, open, on a schema that holds an installation this role may use;
// nullptr (with `erreur`, naming the server) when it is not.
Connexion* connexion_prete(QString* erreur = nullptr);
// At a program's start: false (with `erreur`) when a server is set and its schema cannot serve
// (unreachable, misspelt, no rights), so that it is said before the workstation's letter is
// asked; true on the folder's road.
bool serveur_pret_au_demarrage(QString* erreur);
// Closes every connection of this thread.
void fermer();

// When a save of `cle` (Connexion::transaction_identifiee) on this thread's connection was left
// without an answer: what the user is told of it, with `raison` why the server cannot be asked
// now; empty otherwise. Nothing is opened to know it.
QString enregistrement_en_doute(const QString& cle, const QString& raison);

// The texts of a failure, in the interface language.
QString serveur_injoignable(const Reglage& r, const QString& detail);

}  // namespace orifex::serveur
