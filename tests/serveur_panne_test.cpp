// A server that stops answering, and a commit whose answer is lost, as a workstation lives them.
// The workstation reaches the throwaway cluster through a TCP relay of the tests
// (tests/support/relais_tcp.h) that stops passing anything on (a server process frozen, a disk
// stalled, a virtual machine paused, a cable cut) or cuts a connection just after the server
// took a commit; the server's own processes are also frozen with SIGSTOP. A wait that lasts is
// said after a second over the window, naming the server, with "Abandonner", and the window
// paints meanwhile; without anybody to say it to, it ends at its bound; either way nothing is
// written and the next save goes through once the server is back. A save whose commit answer
// was lost is found again, never made twice, never made again under the next number.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "cadre/ui/lecture_dite.h"
#include "common/langue.h"
#include "common/serveur.h"
#include "common/suivi_attente.h"
#include "quotation/offres.h"
#include "quotation/offres_serveur.h"
#include "quotation/ui/attente_offres.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "tests/quotation_exemple.h"
#include "tests/support/attente_test.h"
#include "tests/support/fenetre_comptee.h"
#include "tests/support/outils_test.h"
#include "tests/support/relais_tcp.h"
#include "tests/support/schema_test.h"
#include "tests/support/serveur_jetable.h"

using namespace orifex;

namespace {

const QDate kJour(2024, 5, 17);

// Item `item` of quotation OF<numero>_A: the first item makes the quotation.
ResultatEnregistrement sauver(int item, int numero = 12) {
  test::article_air();
  article_courant.item = QString::number(item);
  etat_programme.numero = numero;
  etat_programme.ajout_item = item == 1 ? 0 : 1;
  etat_programme.lettre_poste = QStringLiteral("A");
  article_courant.offre_courante = nom_offre(numero, QStringLiteral("A"));
  creatable(article_courant, etat_programme, kJour);
  return enregtable(article_courant, etat_programme, kJour);
}

// Sends SIGSTOP to a process of the server while it lives, and SIGCONT after.
class Fige {
 public:
  explicit Fige(qint64 pid) : pid_(pid) { ok_ = pid_ > 0 && ::kill(pid_t(pid_), SIGSTOP) == 0; }
  ~Fige() { reprendre(); }
  Fige(const Fige&) = delete;
  Fige& operator=(const Fige&) = delete;
  bool ok() const { return ok_; }
  void reprendre() {
    if (ok_) ::kill(pid_t(pid_), SIGCONT);
    ok_ = false;
  }

 private:
  qint64 pid_;
  bool ok_ = false;
};

// The TCP options of the workstation's socket: the one socket of this process connected to
// `port`; nullopt when there is not exactly one.
struct OptionsTcp {
  int keepalive, sans_acquittement_ms, silence_s, intervalle_s, sondes;
};
std::optional<OptionsTcp> options_tcp(int port) {
  std::optional<OptionsTcp> r;
  int trouves = 0;
  for (const QFileInfo& f : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files)) {
    const int fd = f.fileName().toInt();
    sockaddr_in pair{};
    socklen_t n = sizeof pair;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&pair), &n) != 0 || pair.sin_family != AF_INET ||
        ntohs(pair.sin_port) != port) {
      continue;
    }
    ++trouves;
    const auto option = [fd](int niveau, int nom) {
      int v = -1;
      socklen_t l = sizeof v;
      return ::getsockopt(fd, niveau, nom, &v, &l) == 0 ? v : -1;
    };
    r = OptionsTcp{option(SOL_SOCKET, SO_KEEPALIVE), option(IPPROTO_TCP, TCP_USER_TIMEOUT),
                   option(IPPROTO_TCP, TCP_KEEPIDLE), option(IPPROTO_TCP, TCP_KEEPINTVL),
                   option(IPPROTO_TCP, TCP_KEEPCNT)};
  }
  if (trouves != 1) return std::nullopt;
  return r;
}

class Panne : public ::testing::Test {
 protected:
  void SetUp() override {
    ORIFEX_EXIGE_SERVEUR();
    definir_langue(QStringLiteral("F"));
    test::ServeurJetable& s = test::ServeurJetable::commun();
    const int port = s.ecouter_tcp();
    ASSERT_GT(port, 0) << s.raison().toStdString();
    relais.emplace(port);
    ASSERT_GT(relais->port(), 0);
    // The installation made through the cluster's socket; the workstation goes through the relay.
    reglage = s.reglage(test::schema_du_test(QStringLiteral("p_")));
    reglage.hote = QStringLiteral("127.0.0.1");
    reglage.port = relais->port();
    serveur::imposer_reglage(reglage);
    test::article_air();
    test::creer_base_offres();
  }
  void TearDown() override {
    if (relais) relais->reprendre();
    serveur::regler_attente_reponse_maximale(0);
    serveur::imposer_reglage(std::nullopt);
    relais.reset();
  }
  // What the server holds, read through the cluster's own socket; "%S" is the test's schema.
  QString sql(QString requete) {
    requete.replace(QStringLiteral("%S"), QStringLiteral("\"%1\"").arg(reglage.schema));
    return test::ServeurJetable::commun().psql(requete);
  }
  int items(const QString& offre = QStringLiteral("OF12_A")) {
    return sql(QStringLiteral("SELECT count(*) FROM %S.offre_item WHERE offre = '%1'").arg(offre)).toInt();
  }
  int compteur() { return sql(QStringLiteral("SELECT numero FROM %S.numoffre")).toInt(); }

  std::optional<test::RelaisTcp> relais;
  serveur::Reglage reglage;
  test::Environnement env;
};

// The server stops answering in the middle of the office's work. Over the window that saves, the
// wait is said after a second, naming the server, with the longest it may last and
// "Abandonner"; the window paints meanwhile; "Abandonner" ends it at once: the save is refused,
// saying it was given up, nothing is written. The server back, the same save goes through.
TEST_F(Panne, AServerThatStopsAnsweringIsSaidAfterASecondOverThePaintingWindowAndGivenUp) {
  ASSERT_EQ(sauver(1).issue, IssueEnregistrement::Enregistre);
  test::FenetreComptee fenetre;
  fenetre.resize(300, 200);
  fenetre.show();
  QString texte;
  qint64 dit_apres_ms = -1;
  int peintures_au_dit = -1;
  QElapsedTimer montre;
  QTimer guet;
  guet.setInterval(20);
  QObject::connect(&guet, &QTimer::timeout, [&] {
    QProgressDialog* d = test::attente_dite_visible();
    if (!d) return;
    if (peintures_au_dit < 0) {
      texte = d->labelText();
      dit_apres_ms = montre.elapsed();
      peintures_au_dit = fenetre.peintures;
      fenetre.update();
    } else if (fenetre.peintures > peintures_au_dit) {
      if (QPushButton* abandonner = d->findChild<QPushButton*>()) {
        EXPECT_EQ(abandonner->text(), QStringLiteral("Abandonner"));
        abandonner->click();
      }
    }
  });
  relais->suspendre();
  ResultatEnregistrement r;
  bool abandonnee = false;
  {
    AttenteBaseOffres attente(&fenetre);
    guet.start();
    montre.start();
    r = sauver(2);
    abandonnee = attente.abandonnee();
    guet.stop();
  }
  EXPECT_EQ(test::attente_dite_visible(), nullptr) << "the dialog goes with the wait";
  ASSERT_GE(dit_apres_ms, 0) << "the wait was never said: " << r.texte.toStdString();
  EXPECT_GE(dit_apres_ms, serveur::REPONSE_DITE_APRES_MS);
  EXPECT_TRUE(texte.contains(QStringLiteral("la base des offres (%1)").arg(reglage.nom()))) << texte.toStdString();
  EXPECT_TRUE(texte.contains(QStringLiteral("sur 30 s au plus"))) << texte.toStdString();
  EXPECT_GT(fenetre.peintures, peintures_au_dit) << "the window did not paint while it waited";
  EXPECT_TRUE(abandonnee);
  EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
  EXPECT_TRUE(r.texte.contains(reglage.nom())) << r.texte.toStdString();
  EXPECT_TRUE(r.texte.contains(QStringLiteral("abandonnée"))) << r.texte.toStdString();
  EXPECT_TRUE(r.texte.contains(QStringLiteral("rien n'a été écrit"))) << r.texte.toStdString();
  EXPECT_EQ(items(), 1);

  relais->reprendre();
  const ResultatEnregistrement apres = sauver(2);
  EXPECT_EQ(apres.issue, IssueEnregistrement::Enregistre) << apres.texte.toStdString();
  EXPECT_EQ(items(), 2);
}

// Without a window to say it to (a utility, a test), the wait ends at its bound, shortened here:
// the save is refused saying that the server does not answer, naming it, and nothing is written.
// A follower that lets the wait go on is told of it after a second, naming the server and the
// bound, and never earlier.
TEST_F(Panne, AWaitForAServerThatDoesNotAnswerEndsAtItsBound) {
  ASSERT_EQ(sauver(1).issue, IssueEnregistrement::Enregistre);
  constexpr int kBorneMs = 2500;
  serveur::regler_attente_reponse_maximale(kBorneMs);
  relais->suspendre();
  QList<AvancementAttente> dits;
  QElapsedTimer montre;
  montre.start();
  ResultatEnregistrement r;
  {
    SuiviAttenteActif suivi([&](const AvancementAttente& ou) {
      dits << ou;
      return true;
    });
    r = sauver(2);
  }
  EXPECT_GE(montre.elapsed(), kBorneMs);
  EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
  EXPECT_TRUE(r.texte.contains(reglage.nom())) << r.texte.toStdString();
  EXPECT_TRUE(r.texte.contains(QStringLiteral("ne répond plus"))) << r.texte.toStdString();
  for (const AvancementAttente& ou : dits) {
    EXPECT_TRUE(ou.objet.contains(reglage.nom())) << ou.objet.toStdString();
    EXPECT_GE(ou.ecoule_ms, serveur::REPONSE_DITE_APRES_MS);
    EXPECT_EQ(ou.limite_ms, kBorneMs);
  }
  relais->reprendre();
  EXPECT_EQ(items(), 1);
  EXPECT_EQ(sauver(2).issue, IssueEnregistrement::Enregistre);
  EXPECT_EQ(items(), 2);
}

// A read said over its window (the list of quotations) waits for a server that stopped
// answering as a save does: said after a second, given up by "Abandonner"; the read then fails
// whole, naming the server, and is never taken for an empty or shorter list.
TEST_F(Panne, AReadOverItsWindowIsSaidAndGivenUpWhole) {
  ASSERT_EQ(sauver(1).issue, IssueEnregistrement::Enregistre);
  ASSERT_EQ(sauver(2).issue, IssueEnregistrement::Enregistre);
  test::FenetreComptee fenetre;
  fenetre.resize(300, 200);
  fenetre.show();
  relais->suspendre();
  ListeOffres liste;
  int dites = 0;
  {
    test::AbandonAttentes abandons;
    LectureDite lecture(&fenetre, QStringLiteral("Lecture de la liste des offres…"));
    liste = liste_offres();
    dites = abandons.dites();
  }
  EXPECT_EQ(dites, 1);
  EXPECT_FALSE(liste.lisible);
  EXPECT_TRUE(liste.offres.isEmpty());
  EXPECT_TRUE(liste.erreur.contains(reglage.nom())) << liste.erreur.toStdString();
  relais->reprendre();
  const ListeOffres apres = liste_offres();
  ASSERT_TRUE(apres.lisible) << apres.erreur.toStdString();
  ASSERT_EQ(apres.offres.size(), 1);
  EXPECT_EQ(apres.offres[0].items.nombre_items, 2);
}

// The server's own processes frozen (SIGSTOP), the connection open and the kernel answering: the
// session's process in the middle of the office's work, then the server's main process while
// the workstation connects. Each wait is said and given up; nothing is written; once the
// processes run again, the next save goes through.
TEST_F(Panne, AServerProcessFrozenIsSaidAndGivenUp) {
  ASSERT_EQ(sauver(1).issue, IssueEnregistrement::Enregistre);
  // Item `item` saved while process `pid` of the server is frozen: the wait is said once and
  // given up there; refused, naming the server.
  const auto sauver_fige = [&](qint64 pid, int item) {
    Fige fige(pid);
    ASSERT_TRUE(fige.ok());
    QList<AvancementAttente> dits;
    ResultatEnregistrement r;
    {
      SuiviAttenteActif suivi([&](const AvancementAttente& ou) {
        dits << ou;
        return false;
      });
      r = sauver(item);
    }
    EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
    ASSERT_EQ(dits.size(), 1);
    EXPECT_TRUE(dits[0].objet.contains(reglage.nom())) << dits[0].objet.toStdString();
    EXPECT_TRUE(r.texte.contains(reglage.nom())) << r.texte.toStdString();
    EXPECT_TRUE(r.texte.contains(QStringLiteral("abandonn"))) << r.texte.toStdString();
  };
  QSqlQuery q;
  ASSERT_TRUE(serveur::connexion().executer(QStringLiteral("SELECT pg_backend_pid()"), {}, &q) && q.next());
  sauver_fige(q.value(0).toLongLong(), 2);
  EXPECT_EQ(items(), 1);
  ASSERT_EQ(sauver(2).issue, IssueEnregistrement::Enregistre);
  EXPECT_EQ(items(), 2);

  // The main process frozen as the workstation connects anew.
  serveur::fermer();
  sauver_fige(test::ServeurJetable::commun().pid_serveur(), 3);
  EXPECT_EQ(items(), 2);
  const ResultatEnregistrement r = sauver(3);
  EXPECT_EQ(r.issue, IssueEnregistrement::Enregistre) << r.texte.toStdString();
  EXPECT_EQ(items(), 3);
}

// A cut cable leaves no answer and no error: the kernel gives the connection up once the server
// has left data unacknowledged for the longest wait, and probes an idle connection. Read on the
// workstation's socket itself; and the server ends a session left idle in a transaction (a
// workstation gone in the middle of a save) once the longest wait for a lock has passed.
TEST_F(Panne, TheConnectionCarriesKeepalivesAndATimeoutForUnacknowledgedData) {
  ASSERT_EQ(sauver(1).issue, IssueEnregistrement::Enregistre);
  const std::optional<OptionsTcp> o = options_tcp(relais->port());
  ASSERT_TRUE(o);
  EXPECT_EQ(o->keepalive, 1);
  EXPECT_EQ(o->sans_acquittement_ms, serveur::ATTENTE_REPONSE_MAXIMALE_MS);
  EXPECT_EQ(o->silence_s, 10);
  EXPECT_EQ(o->intervalle_s, 5);
  EXPECT_EQ(o->sondes, 4);
  QSqlQuery q;
  ASSERT_TRUE(serveur::connexion().executer(QStringLiteral("SHOW idle_in_transaction_session_timeout"), {}, &q) &&
              q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("1min"));
}

// The keepalives and the bound on unacknowledged data are the program's defaults only: what the
// office's service entry sets for them is what the socket carries, the others keep the
// program's; an entry that turns keepalives off gets none of them.
TEST_F(Panne, TheServiceEntrysOwnKeepalivesAndTimeoutStay) {
  QTemporaryDir dossier;
  QFile services(dossier.filePath(QStringLiteral("pg_service.conf")));
  ASSERT_TRUE(services.open(QIODevice::WriteOnly));
  services.write(QStringLiteral("[bureau]\nhost=127.0.0.1\nport=%1\ndbname=orifex\nuser=orifex\n"
                                "keepalives_idle=77\ntcp_user_timeout=12345\n"
                                "[sans_sondes]\nhost=127.0.0.1\nport=%1\ndbname=orifex\nuser=orifex\n"
                                "keepalives=0\n")
                     .arg(relais->port())
                     .toUtf8());
  services.close();
  // The office's service file, for this test only.
  struct FichierServices {
    explicit FichierServices(const QString& chemin)
        : avait(qEnvironmentVariableIsSet("PGSERVICEFILE")), avant(qgetenv("PGSERVICEFILE")) {
      qputenv("PGSERVICEFILE", QFile::encodeName(chemin));
    }
    ~FichierServices() {
      serveur::imposer_reglage(std::nullopt);
      if (avait) {
        qputenv("PGSERVICEFILE", avant);
      } else {
        qunsetenv("PGSERVICEFILE");
      }
    }
    bool avait;
    QByteArray avant;
  } const fichier(services.fileName());
  serveur::Reglage par_service;
  par_service.schema = reglage.schema;
  par_service.service = QStringLiteral("bureau");
  serveur::imposer_reglage(par_service);
  ASSERT_EQ(sauver(1).issue, IssueEnregistrement::Enregistre);
  std::optional<OptionsTcp> o = options_tcp(relais->port());
  ASSERT_TRUE(o);
  EXPECT_EQ(o->keepalive, 1);
  EXPECT_EQ(o->silence_s, 77);
  EXPECT_EQ(o->sans_acquittement_ms, 12345);
  EXPECT_EQ(o->intervalle_s, 5);
  EXPECT_EQ(o->sondes, 4);

  par_service.service = QStringLiteral("sans_sondes");
  serveur::imposer_reglage(par_service);
  ASSERT_TRUE(serveur::connexion().ok()) << serveur::connexion().erreur().toStdString();
  o = options_tcp(relais->port());
  ASSERT_TRUE(o);
  EXPECT_EQ(o->keepalive, 0);
  EXPECT_NE(o->silence_s, 10);
  EXPECT_EQ(o->sans_acquittement_ms, serveur::ATTENTE_REPONSE_MAXIMALE_MS);
}

// The connection cut around a commit, each way the answer can be lost. Whatever the workstation
// was told first, the item is stored once, the quotation made once under its own number, the
// counter moved once: never an orphan quotation under the next number, never an item twice.
TEST_F(Panne, ASaveWhoseCommitAnswerWasLostIsFoundAgainAndNeverMadeTwice) {
  enum class Coupure {
    Apres,        // the connection cut once the server had the commit
    Avant,        // cut before the server had it
    ApresParti,   // cut once the server had it, and the server out of reach after
    Fige,         // the server frozen once it had it: the wait for its answer given up
  };
  struct Cas {
    const char* nom;
    int item;  // 1: the first item, which makes the quotation
    Coupure coupure;
    IssueEnregistrement premiere;  // what the first save says
  };
  const Cas cas[] = {
      {"first item, the answer lost, the server there", 1, Coupure::Apres, IssueEnregistrement::Enregistre},
      {"added item, the answer lost, the server there", 2, Coupure::Apres, IssueEnregistrement::Enregistre},
      {"first item, cut before the commit", 1, Coupure::Avant, IssueEnregistrement::Refuse},
      {"first item, the answer lost, the server gone", 1, Coupure::ApresParti, IssueEnregistrement::Refuse},
      {"added item, the answer lost, the server gone", 2, Coupure::ApresParti, IssueEnregistrement::Refuse},
      {"first item, the server frozen at the commit", 1, Coupure::Fige, IssueEnregistrement::Refuse},
  };
  int numero = 20;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    ++numero;
    const QString offre = nom_offre(numero, QStringLiteral("A"));
    if (c.item > 1) {
      ASSERT_EQ(sauver(1, numero).issue, IssueEnregistrement::Enregistre);
    }
    const int coupures = relais->coupures();
    switch (c.coupure) {
      case Coupure::Apres:
      case Coupure::ApresParti:
        relais->couper_apres("COMMIT", c.coupure == Coupure::ApresParti);
        break;
      case Coupure::Avant:
        relais->couper_avant("COMMIT");
        break;
      case Coupure::Fige:
        relais->suspendre_apres("COMMIT");
        break;
    }
    const bool serveur_parti = c.coupure == Coupure::ApresParti || c.coupure == Coupure::Fige;
    ResultatEnregistrement r;
    {
      // The server gone: its wait given up once said, as the user would.
      SuiviAttenteActif suivi([](const AvancementAttente&) { return false; });
      r = sauver(c.item, numero);
    }
    EXPECT_EQ(relais->coupures(), coupures + (c.coupure == Coupure::Fige ? 0 : 1));
    EXPECT_EQ(r.issue, c.premiere) << r.texte.toStdString();
    if (serveur_parti) {
      EXPECT_TRUE(r.texte.contains(QStringLiteral("pu être fait"))) << r.texte.toStdString();
      EXPECT_TRUE(r.texte.contains(reglage.nom())) << r.texte.toStdString();
      // Saved again while the server is still gone: still not known, still said so.
      ResultatEnregistrement encore;
      {
        SuiviAttenteActif suivi([](const AvancementAttente&) { return false; });
        encore = sauver(c.item, numero);
      }
      EXPECT_EQ(encore.issue, IssueEnregistrement::Refuse);
      EXPECT_TRUE(encore.texte.contains(QStringLiteral("pu être fait"))) << encore.texte.toStdString();
      relais->reprendre();
    }
    if (r.issue != IssueEnregistrement::Enregistre) {
      // The user saves again: found made, or made now; said saved either way.
      const ResultatEnregistrement encore = sauver(c.item, numero);
      EXPECT_EQ(encore.issue, IssueEnregistrement::Enregistre) << encore.texte.toStdString();
    }
    EXPECT_EQ(items(offre), c.item);
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM %S.offre_item WHERE offre = '%1' AND \"Item\" = '%2'")
                      .arg(offre)
                      .arg(c.item)),
              QStringLiteral("1"));
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM %S.offre WHERE numero > %1").arg(numero)),
              QStringLiteral("0"))
        << "a quotation made under the next number";
    EXPECT_EQ(compteur(), numero);
  }
}

// A schema an earlier version made has no table of tokens: the first save adds it beside the
// others, which keep their shape. A role that may write the quotations but not the tokens (its
// rights given table by table before the table existed) saves all the same, without tokens.
TEST_F(Panne, TheTokensTableIsAddedAndARoleWithoutRightsOnItStillSaves) {
  ASSERT_EQ(sauver(1).issue, IssueEnregistrement::Enregistre);
  const QString colonnes_avant =
      sql(QStringLiteral("SELECT string_agg(table_name || '.' || column_name, ',' ORDER BY table_name, "
                         "ordinal_position) FROM information_schema.columns WHERE table_schema = '%1' "
                         "AND table_name <> 'enregistrement'")
              .arg(reglage.schema));
  // As an earlier version left it.
  sql(QStringLiteral("DROP TABLE %S.enregistrement"));
  serveur::fermer();
  ASSERT_EQ(sauver(2).issue, IssueEnregistrement::Enregistre);
  EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM %S.enregistrement")), QStringLiteral("1"));
  EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(table_name || '.' || column_name, ',' ORDER BY "
                               "table_name, ordinal_position) FROM information_schema.columns WHERE "
                               "table_schema = '%1' AND table_name <> 'enregistrement'")
                    .arg(reglage.schema)),
            colonnes_avant);

  sql(QStringLiteral("DROP TABLE %S.enregistrement"));
  test::ServeurJetable::commun().psql(QStringLiteral(
      "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'sans_jetons') THEN "
      "CREATE ROLE sans_jetons LOGIN; END IF; END $$"));
  sql(QStringLiteral("GRANT USAGE ON SCHEMA %S TO sans_jetons; "
                     "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %S TO sans_jetons; "
                     "GRANT USAGE ON ALL SEQUENCES IN SCHEMA %S TO sans_jetons"));
  serveur::Reglage autre = reglage;
  autre.utilisateur = QStringLiteral("sans_jetons");
  serveur::imposer_reglage(autre);
  const ResultatEnregistrement r = sauver(3);
  EXPECT_EQ(r.issue, IssueEnregistrement::Enregistre) << r.texte.toStdString();
  EXPECT_EQ(items(), 3);
  EXPECT_EQ(sql(QStringLiteral("SELECT to_regclass('%S.enregistrement') IS NULL")), QStringLiteral("t"));
}

}  // namespace
