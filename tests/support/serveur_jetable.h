#pragma once
// A throwaway PostgreSQL cluster for the tests that need a real server: made with initdb in a
// temporary folder at its first use, listening on a Unix socket in that folder only (no TCP
// port), run by the unprivileged "postgres" (or "nobody") system user when the tests run as
// root, and removed when the test program ends. Each test program has its own.
//
//   ORIFEX_EXIGE_SERVEUR();                      // skips the test when PostgreSQL is absent
//   serveur::imposer_reglage(ServeurJetable::commun().reglage(QStringLiteral("t1")));
//
// Only missing server programs skip a test: a cluster that cannot be made or started fails it.
#include <QString>
#include <QStringList>

#include "common/serveur.h"

namespace orifex::test {

class ServeurJetable {
 public:
  static ServeurJetable& commun();

  // The folder of PostgreSQL's programs (initdb, pg_ctl, postgres); empty when not installed.
  static QString dossier_programmes();

  // Whether the server runs (made and started at the first call).
  bool demarre();
  // Why it could not be made or started.
  const QString& raison() const { return raison_; }

  // The socket folder, the port and the database role the tests connect with.
  QString socket() const { return socket_; }
  int port() const { return port_; }

  // A setting naming the cluster's database `base` (created when missing) and `schema`, an
  // installation made when missing (as the copy step makes it).
  serveur::Reglage reglage(const QString& schema, const QString& base = QStringLiteral("orifex"));

  // Runs one SQL statement as the cluster's superuser through psql; its output.
  QString psql(const QString& sql, const QString& base = QStringLiteral("orifex"), bool* ok = nullptr);

  // Runs one of PostgreSQL's client programs (`arguments`: its name, such as "pg_dump", then its
  // own arguments) against the cluster's database `base`, as its superuser; its output.
  QString client(const QStringList& arguments, const QString& base = QStringLiteral("orifex"),
                 bool* ok = nullptr);

  // Makes the server listen on 127.0.0.1 too, at a port free on this machine (the socket
  // moves with it), for what only a TCP connection shows (TLS); the port, 0 when it failed.
  int ecouter_tcp();

  // Makes the server offer TLS (on TCP, see ecouter_tcp) with a certificate for host name
  // "localhost" signed by a root made for the test: the root certificate's file, empty when it
  // failed (`raison` says why).
  QString activer_tls();

  // The server's main process (the postmaster), from its pid file; 0 when it does not run.
  qint64 pid_serveur() const;

  // Makes the server ask a workstation connecting over TLS to database `base` for its
  // certificate (a client certificate signed by the test's root, see activer_tls), and makes
  // two for the tests in `dossier`: "poste.crt"/"poste.key", signed by that root, and
  // "etranger.crt"/"etranger.key", signed by nobody the server knows. False when it failed
  // (`raison` says why).
  bool exiger_certificat_client(const QString& base, const QString& dossier);

  // Stops the server at once (as a crash would) and starts it again.
  bool arreter();
  bool relancer();

  ~ServeurJetable();

 private:
  ServeurJetable() = default;
  bool lancer(const QStringList& arguments, QString* sortie = nullptr);
  QString dossier_;
  QString socket_;
  QString donnees_;
  int port_ = 5432;
  bool essaye_ = false;
  bool tcp_ = false;
  QString racine_tls_;
  bool demarre_ = false;
  QString raison_;
  QString utilisateur_systeme_;  // the system user the server runs as; empty: this one
  QStringList bases_;
};

}  // namespace orifex::test

// Skips the test when PostgreSQL's server programs are not installed; fails it when they are
// and the cluster cannot be started. (For GoogleTest bodies: the header itself needs no test
// library, so that the benchmarks start a cluster too.)
#define ORIFEX_EXIGE_SERVEUR()                                                          \
  do {                                                                                  \
    if (::orifex::test::ServeurJetable::dossier_programmes().isEmpty()) {               \
      GTEST_SKIP() << "PostgreSQL's server programs (postgresql-15) are not installed"; \
    }                                                                                   \
    ASSERT_TRUE(::orifex::test::ServeurJetable::commun().demarre())                     \
        << ::orifex::test::ServeurJetable::commun().raison().toStdString();             \
  } while (0)
