/*
 * Makes and drives one throwaway PostgreSQL cluster for the tests, running each outside program
 * through executer_programme, which forks, sends the program's output to a log file, waits for it,
 * and lets lire read that file back. demarre() builds the cluster once: it makes the temporary
 * folder, runs initdb, appends settings to postgresql.conf and starts the server with relancer().
 * lancer() turns a program name into its full path and, when the tests run as root, runs it as the
 * chosen system user. ecouter_tcp, activer_tls and exiger_certificat_client each append more
 * settings and then restart or reload the server; exiger_certificat_client calls activer_tls
 * first. The methods share the cluster's folder, data folder, port, system user and the last
 * failure reason in raison_.
 */
#include "tests/support/serveur_jetable.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace orifex::test {

namespace {

// Runs `arguments` (the program first, never through a shell) with its output in `journal`;
// whether it ended with status 0.
bool executer_programme(const QStringList& arguments, const QString& journal) {
  // The arguments are encoded before fork so the child only opens, redirects and executes; argv
  // points into the buffers of `octets`, which therefore must outlive execv.
  std::vector<QByteArray> octets;
  for (const QString& a : arguments) octets.push_back(QFile::encodeName(a));
  std::vector<char*> argv;
  for (QByteArray& o : octets) argv.push_back(o.data());
  argv.push_back(nullptr);
  const QByteArray sortie = QFile::encodeName(journal);
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // O_TRUNC makes each run replace the log, so the caller reads back this run's output alone; if
    // the file cannot be opened, the child keeps the test's own stdout and stderr.
    const int fd = ::open(sortie.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      ::close(fd);
    }
    // The server must not inherit the test's descriptors (ctest's pipe among them), or the
    // test's output would stay open for as long as the server runs.
    for (int i = 3; i < 1024; ++i) ::close(i);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int etat = 0;
  // A signal interrupting the wait makes waitpid fail with EINTR; retrying keeps the child from
  // being left unreaped and its status unread.
  while (::waitpid(pid, &etat, 0) < 0 && errno == EINTR) {
  }
  // A child killed by a signal has not exited normally, so it counts as a failure just like a
  // non-zero status.
  return WIFEXITED(etat) && WEXITSTATUS(etat) == 0;
}

// A file that is missing or cannot be read gives an empty string, not an error.
QString lire(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

QString ServeurJetable::dossier_programmes() {
  const QDir racine(QStringLiteral("/usr/lib/postgresql"));
  // QDir::Name sorts the names as text, which would put "9" after "15"; the numeric sort below
  // reorders {"9", "15", "16"} into 16, 15, 9, and a name that is not a number reads as 0 and goes
  // last.
  QStringList versions = racine.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  // The newest first.
  std::sort(versions.begin(), versions.end(),
            [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
  for (const QString& v : versions) {
    const QString bin = racine.filePath(v + QStringLiteral("/bin"));
    // A version is taken only if all three programs are executable there; otherwise the next older
    // one is tried.
    if (QFileInfo(bin + QStringLiteral("/initdb")).isExecutable() &&
        QFileInfo(bin + QStringLiteral("/pg_ctl")).isExecutable() &&
        QFileInfo(bin + QStringLiteral("/psql")).isExecutable()) {
      return bin;
    }
  }
  return {};
}

ServeurJetable& ServeurJetable::commun() {
  // Created at the first call and destroyed when the program exits, which is when the destructor
  // stops the server and removes its folder.
  static ServeurJetable s;
  return s;
}

bool ServeurJetable::lancer(const QStringList& arguments, QString* sortie) {
  QStringList a = arguments;
  // Precondition: `arguments` is not empty, since its first element (the program name) is replaced
  // by its full path.
  a[0] = dossier_programmes() + QLatin1Char('/') + a[0];
  if (!utilisateur_systeme_.isEmpty()) {
    // As root, the command becomes runuser -u <user> -- <program> <arguments>, so the server and
    // its tools run under the user that owns the folder.
    a = QStringList{QStringLiteral("/usr/sbin/runuser"), QStringLiteral("-u"), utilisateur_systeme_,
                    QStringLiteral("--")} +
        a;
  }
  const QString journal = dossier_ + QStringLiteral("/commande.log");
  const bool ok = executer_programme(a, journal);
  if (sortie) *sortie = lire(journal);
  return ok;
}

bool ServeurJetable::demarre() {
  // Only the first call tries: after a failure, later calls return false again without retrying,
  // and raison_ keeps the first reason.
  if (essaye_) return demarre_;
  essaye_ = true;
  if (dossier_programmes().isEmpty()) {
    raison_ = QStringLiteral("PostgreSQL's server programs are not installed");
    return false;
  }
  // mkdtemp replaces the XXXXXX in place, so `modele` then holds the path of the folder it
  // created.
  QByteArray modele = QDir::tempPath().toUtf8() + "/orifex-pg-XXXXXX";
  if (!::mkdtemp(modele.data())) {
    raison_ = QStringLiteral("no temporary folder");
    return false;
  }
  dossier_ = QString::fromUtf8(modele);
  socket_ = dossier_;
  donnees_ = dossier_ + QStringLiteral("/donnees");
  // The server refuses to run as root: as root, the folder goes to an unprivileged user.
  if (::geteuid() == 0) {
    // The first of the two users that exists and to which the folder can be given is kept.
    for (const char* nom : {"postgres", "nobody"}) {
      if (const passwd* p = ::getpwnam(nom)) {
        if (::chown(modele.constData(), p->pw_uid, p->pw_gid) == 0) {
          utilisateur_systeme_ = QString::fromLatin1(nom);
          break;
        }
      }
    }
    if (utilisateur_systeme_.isEmpty()) {
      raison_ = QStringLiteral("no unprivileged user (postgres, nobody) to run the server as");
      return false;
    }
  }
  ::chmod(modele.constData(), 0700);
  QString sortie;
  // Trust authentication and the superuser "orifex" let the tests and psql connect without a
  // password; --no-sync skips the flush to disk.
  if (!lancer({QStringLiteral("initdb"), QStringLiteral("-D"), donnees_, QStringLiteral("-A"),
               QStringLiteral("trust"), QStringLiteral("-U"), QStringLiteral("orifex"),
               QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--no-sync"),
               QStringLiteral("--no-instructions")},
              &sortie)) {
    raison_ = QStringLiteral("initdb failed: ") + sortie;
    return false;
  }
  // Socket-only, in the cluster's own folder: no port is taken on the machine, and clusters of
  // test programs running at once never meet.
  QFile conf(donnees_ + QStringLiteral("/postgresql.conf"));
  if (!conf.open(QIODevice::Append)) {
    raison_ = QStringLiteral("postgresql.conf cannot be written");
    return false;
  }
  // These lines are appended, and in postgresql.conf a later setting overrides an earlier one;
  // with listen_addresses empty, port_ (5432 by default) only names the socket file inside the
  // folder.
  conf.write(QStringLiteral("\nlisten_addresses = ''\nunix_socket_directories = '%1'\nport = %2\n"
                            "max_connections = 60\nfsync = off\n")
                 .arg(socket_)
                 .arg(port_)
                 .toUtf8());
  conf.close();
  if (!relancer()) return false;
  // Set only once the server has started, so the destructor stops only a server that really ran.
  demarre_ = true;
  return true;
}

bool ServeurJetable::relancer() {
  QString sortie;
  // -w makes pg_ctl wait, for up to 60 s, until the server accepts connections; on failure the
  // server's log is added to the reason.
  if (!lancer({QStringLiteral("pg_ctl"), QStringLiteral("-D"), donnees_, QStringLiteral("-l"),
               dossier_ + QStringLiteral("/serveur.log"), QStringLiteral("-w"), QStringLiteral("-t"),
               QStringLiteral("60"), QStringLiteral("start")},
              &sortie)) {
    raison_ = QStringLiteral("pg_ctl start failed: ") + sortie +
              lire(dossier_ + QStringLiteral("/serveur.log"));
    return false;
  }
  return true;
}

qint64 ServeurJetable::pid_serveur() const {
  if (donnees_.isEmpty()) return 0;
  // The first line of postmaster.pid is the PID; without the file the text is empty and toLongLong
  // gives 0.
  return lire(donnees_ + QStringLiteral("/postmaster.pid")).section(QLatin1Char('\n'), 0, 0).trimmed().toLongLong();
}

bool ServeurJetable::arreter() {
  // Immediate mode stops the server without a checkpoint, so the next relancer() goes through
  // crash recovery.
  return lancer({QStringLiteral("pg_ctl"), QStringLiteral("-D"), donnees_, QStringLiteral("-m"),
                 QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
}

QString ServeurJetable::psql(const QString& sql, const QString& base, bool* ok) {
  const QString journal = dossier_ + QStringLiteral("/psql.log");
  // -X skips any psqlrc, -q -A -t print bare unaligned rows (a single value comes back as its
  // text), and ON_ERROR_STOP turns an SQL error into a non-zero status; errors go to the same log,
  // so on failure the returned text is the error.
  const bool r = executer_programme(
      {dossier_programmes() + QStringLiteral("/psql"), QStringLiteral("-X"), QStringLiteral("-q"),
       QStringLiteral("-A"), QStringLiteral("-t"), QStringLiteral("-v"),
       QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), socket_, QStringLiteral("-p"),
       QString::number(port_), QStringLiteral("-U"), QStringLiteral("orifex"), QStringLiteral("-d"),
       base, QStringLiteral("-c"), sql},
      journal);
  if (ok) *ok = r;
  return lire(journal).trimmed();
}

QString ServeurJetable::client(const QStringList& arguments, const QString& base, bool* ok) {
  const QString journal = dossier_ + QStringLiteral("/client.log");
  // Connection options go right after the program's path and before its own arguments; an empty
  // list gives an empty program name.
  QStringList a{dossier_programmes() + QLatin1Char('/') + arguments.value(0), QStringLiteral("-h"),
                socket_, QStringLiteral("-p"), QString::number(port_), QStringLiteral("-U"),
                QStringLiteral("orifex"), QStringLiteral("-d"), base};
  a += arguments.mid(1);
  const bool r = executer_programme(a, journal);
  if (ok) *ok = r;
  return lire(journal).trimmed();
}

serveur::Reglage ServeurJetable::reglage(const QString& schema, const QString& base) {
  // bases_ remembers the databases already checked, so each one costs a psql query only on its
  // first reglage in a program.
  if (demarre() && !bases_.contains(base)) {
    bool existe = false;
    const QString n = psql(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'")
                               .arg(base),
                           QStringLiteral("postgres"), &existe);
    // If the query fails, `n` holds the error text rather than "0", so no creation is tried.
    if (n == QStringLiteral("0")) {
      psql(QStringLiteral("CREATE DATABASE \"%1\"").arg(base), QStringLiteral("postgres"));
    }
    bases_ << base;
  }
  serveur::Reglage r;
  // A host that is a folder path makes libpq connect through the Unix socket in that folder.
  r.hote = socket_;
  r.port = port_;
  r.base = base;
  r.schema = schema;
  r.utilisateur = QStringLiteral("orifex");
  // The installation made as the office makes it (the copy step's own creation): the stores
  // never make a schema themselves.
  if (demarre()) {
    // This runs on every call of reglage once the server is up, not only when the database was
    // just created.
    serveur::Connexion c(r, QStringLiteral("orifex_jetable_installation"));
    c.preparer_schema(true);
  }
  return r;
}

int ServeurJetable::ecouter_tcp() {
  // A second call returns the port already chosen, without restarting the server again.
  if (tcp_) return port_;
  if (!demarre()) return 0;
  // A port the system gives as free now; taken again at once by the server.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  int libre = 0;
  // Binding to port 0 makes the kernel choose a free port, which getsockname then reads back; the
  // socket is closed so the server can bind that port.
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0) {
    libre = ntohs(a.sin_port);
  }
  if (fd >= 0) ::close(fd);
  if (libre == 0) return 0;
  QFile conf(donnees_ + QStringLiteral("/postgresql.conf"));
  if (!conf.open(QIODevice::Append)) return 0;
  // The new listen_addresses and port override the earlier lines; since the socket file is named
  // after the port, it changes along with them.
  conf.write(QStringLiteral("\nlisten_addresses = '127.0.0.1'\nport = %1\n").arg(libre).toUtf8());
  conf.close();
  // The port only takes effect when the server starts, hence this stop; its result is ignored
  // because relancer reports any failure.
  lancer({QStringLiteral("pg_ctl"), QStringLiteral("-D"), donnees_, QStringLiteral("-m"),
          QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
  // Set before the restart so that later psql and reglage calls reach the new socket.
  port_ = libre;
  if (!relancer()) return 0;
  tcp_ = true;
  return port_;
}

QString ServeurJetable::activer_tls() {
  // The certificates are made once; later calls return the same root file.
  if (!racine_tls_.isEmpty()) return racine_tls_;
  if (!demarre()) return {};
  const QString openssl = QStringLiteral("/usr/bin/openssl");
  const QString d = dossier_ + QStringLiteral("/tls");
  QDir().mkpath(d);
  const QString journal = d + QStringLiteral("/openssl.log");
  QFile ext(d + QStringLiteral("/ext.cnf"));
  if (!ext.open(QIODevice::WriteOnly)) return {};
  ext.write("subjectAltName=DNS:localhost\n");
  ext.close();
  const auto f = [&](const char* nom) { return d + QLatin1Char('/') + QLatin1String(nom); };
  const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                          QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
  // In order: a self-signed root, a key and request for CN=localhost, then the root signs that
  // request with the subjectAltName from ext.cnf; each is valid for 2 days.
  const QList<QStringList> etapes = {
      QStringList{openssl, QStringLiteral("req"), QStringLiteral("-x509")} + ec +
          QStringList{QStringLiteral("-keyout"), f("racine.key"), QStringLiteral("-out"),
                      f("racine.crt"), QStringLiteral("-days"), QStringLiteral("2"),
                      QStringLiteral("-subj"), QStringLiteral("/CN=orifex test root")},
      QStringList{openssl, QStringLiteral("req")} + ec +
          QStringList{QStringLiteral("-keyout"), f("serveur.key"), QStringLiteral("-out"),
                      f("serveur.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost")},
      QStringList{openssl, QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                  f("serveur.csr"), QStringLiteral("-CA"), f("racine.crt"), QStringLiteral("-CAkey"),
                  f("racine.key"), QStringLiteral("-CAcreateserial"), QStringLiteral("-out"),
                  f("serveur.crt"), QStringLiteral("-days"), QStringLiteral("2"),
                  QStringLiteral("-extfile"), f("ext.cnf")},
  };
  for (const QStringList& e : etapes) {
    if (!executer_programme(e, journal)) {
      raison_ = QStringLiteral("openssl failed: ") + lire(journal);
      return {};
    }
  }
  // The server reads its key only when no one else may.
  for (const char* nom : {"serveur.key", "serveur.crt"}) {
    // As root, the key and certificate go to the server's user; with mode 0600 only that owner can
    // read them.
    const QByteArray chemin = QFile::encodeName(f(nom));
    if (!utilisateur_systeme_.isEmpty()) {
      if (const passwd* p = ::getpwnam(utilisateur_systeme_.toLatin1().constData())) {
        if (::chown(chemin.constData(), p->pw_uid, p->pw_gid) != 0) return {};
      }
    }
    ::chmod(chemin.constData(), 0600);
  }
  ::chmod(QFile::encodeName(d).constData(), 0755);
  // Appended TLS settings, picked up by the reload below without a restart.
  QFile conf(donnees_ + QStringLiteral("/postgresql.conf"));
  if (!conf.open(QIODevice::Append)) return {};
  conf.write(QStringLiteral("\nssl = on\nssl_cert_file = '%1'\nssl_key_file = '%2'\n")
                 .arg(f("serveur.crt"), f("serveur.key"))
                 .toUtf8());
  conf.close();
  QString sortie;
  if (!lancer({QStringLiteral("pg_ctl"), QStringLiteral("-D"), donnees_, QStringLiteral("reload")},
              &sortie)) {
    raison_ = QStringLiteral("pg_ctl reload failed: ") + sortie;
    return {};
  }
  // The reload is taken by the server a moment later.
  for (int i = 0; i < 50; ++i) {
    // Polls up to 50 × 100 ms = 5 s until SHOW ssl reports "on"; otherwise the server log goes
    // into raison_.
    if (psql(QStringLiteral("SHOW ssl"), QStringLiteral("postgres")) == QStringLiteral("on")) {
      racine_tls_ = f("racine.crt");
      return racine_tls_;
    }
    ::usleep(100000);
  }
  raison_ = QStringLiteral("the server did not take TLS: ") +
            lire(dossier_ + QStringLiteral("/serveur.log"));
  return {};
}

bool ServeurJetable::exiger_certificat_client(const QString& base, const QString& dossier) {
  // TLS must be active first: the root certificate and its key (in the same folder) sign the
  // workstation certificate.
  if (activer_tls().isEmpty()) return false;
  const QString openssl = QStringLiteral("/usr/bin/openssl");
  const QString tls = QFileInfo(racine_tls_).path();
  const QString journal = dossier + QStringLiteral("/openssl.log");
  const auto f = [&](const char* nom) { return dossier + QLatin1Char('/') + QLatin1String(nom); };
  const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                          QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
  // "poste" is signed by the test root and keeps its serial file in `dossier`, so the TLS folder
  // is not written; "etranger" is self-signed, so the server cannot verify it.
  const QList<QStringList> etapes = {
      QStringList{openssl, QStringLiteral("req")} + ec +
          QStringList{QStringLiteral("-keyout"), f("poste.key"), QStringLiteral("-out"),
                      f("poste.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=orifex")},
      QStringList{openssl, QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                  f("poste.csr"), QStringLiteral("-CA"), racine_tls_, QStringLiteral("-CAkey"),
                  tls + QStringLiteral("/racine.key"), QStringLiteral("-CAcreateserial"),
                  QStringLiteral("-CAserial"), f("racine.srl"), QStringLiteral("-out"), f("poste.crt"),
                  QStringLiteral("-days"), QStringLiteral("2")},
      QStringList{openssl, QStringLiteral("req"), QStringLiteral("-x509")} + ec +
          QStringList{QStringLiteral("-keyout"), f("etranger.key"), QStringLiteral("-out"),
                      f("etranger.crt"), QStringLiteral("-days"), QStringLiteral("2"),
                      QStringLiteral("-subj"), QStringLiteral("/CN=orifex")},
  };
  for (const QStringList& e : etapes) {
    if (!executer_programme(e, journal)) {
      raison_ = QStringLiteral("openssl failed: ") + lire(journal);
      return false;
    }
  }
  // libpq takes a key only when no one else may read it.
  for (const char* nom : {"poste.key", "etranger.key"}) ::chmod(QFile::encodeName(f(nom)).constData(), 0600);
  // The server verifies a client certificate against the root (a first reload: the rule below
  // is refused while no root is loaded), then asks for one on TLS connections to `base`.
  const auto recharger = [&] {
    QString sortie;
    if (lancer({QStringLiteral("pg_ctl"), QStringLiteral("-D"), donnees_, QStringLiteral("reload")},
               &sortie)) {
      return true;
    }
    raison_ = QStringLiteral("pg_ctl reload failed: ") + sortie;
    return false;
  };
  // The CA file must be loaded before the pg_hba rule is written, hence this first reload and the
  // 5 s poll on SHOW ssl_ca_file below.
  QFile conf(donnees_ + QStringLiteral("/postgresql.conf"));
  if (!conf.open(QIODevice::Append)) return false;
  conf.write(QStringLiteral("\nssl_ca_file = '%1'\n").arg(racine_tls_).toUtf8());
  conf.close();
  if (!recharger()) return false;
  bool chargee = false;
  for (int i = 0; i < 50 && !chargee; ++i) {
    chargee = psql(QStringLiteral("SHOW ssl_ca_file"), QStringLiteral("postgres")) == racine_tls_;
    if (!chargee) ::usleep(100000);
  }
  if (!chargee) {
    raison_ = QStringLiteral("the server did not take its root of client certificates: ") +
              lire(dossier_ + QStringLiteral("/serveur.log"));
    return false;
  }
  QFile hba(donnees_ + QStringLiteral("/pg_hba.conf"));
  if (!hba.open(QIODevice::ReadOnly)) return false;
  const QByteArray regles = hba.readAll();
  hba.close();
  if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  hba.write(QStringLiteral("hostssl %1 all 127.0.0.1/32 trust clientcert=verify-ca\n").arg(base).toUtf8() +
            regles);
  hba.close();
  // A second reload puts the rewritten pg_hba.conf into effect; its success is the result.
  return recharger();
}

ServeurJetable::~ServeurJetable() {
  // A cluster whose folder was never made leaves nothing to clean; errors from remove_all are
  // collected in `e` and ignored.
  if (dossier_.isEmpty()) return;
  if (demarre_) arreter();
  std::error_code e;
  std::filesystem::remove_all(QFile::encodeName(dossier_).toStdString(), e);
}

}  // namespace orifex::test
