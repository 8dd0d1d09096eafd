// The server road as an office sets it: the setting file read as the README writes it, every
// key it does not know or that names a password refused by name, the TLS mode and the other
// connection parameters left to the office's own libpq means, a schema that is not there
// refused rather than made, and a role without rights told so.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QtEndian>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "common/langue.h"
#include "common/serveur.h"
#include "common/suivi_attente.h"
#include "tests/support/outils_test.h"
#include "tests/support/serveur_jetable.h"

using namespace orifex;

namespace {

void ecrire_reglage(const QByteArray& contenu) {
  QFile f(serveur::chemin_reglage());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(contenu);
}

// The example of orifex_serveur.ini as the README shows it: its indented block that begins
// with "[Serveur]", without the indent.
QByteArray exemple_readme() {
  QFile f(QStringLiteral(ORIFEX_SOURCE_DIR "/README.md"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QStringList lignes = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  QByteArray r;
  bool dedans = false;
  for (const QString& l : lignes) {
    if (!dedans && l == QStringLiteral("    [Serveur]")) dedans = true;
    if (!dedans) continue;
    if (!l.startsWith(QStringLiteral("    "))) break;
    r += l.mid(4).toUtf8() + '\n';
  }
  return r;
}

class ReglageBureau : public ::testing::Test {
 protected:
  void TearDown() override { serveur::imposer_reglage(std::nullopt); }
  test::Environnement env;
};

TEST_F(ReglageBureau, LExempleDuReadmeSeLitCommeIlEstEcrit) {
  const QByteArray exemple = exemple_readme();
  ASSERT_TRUE(exemple.contains("hote=")) << exemple.toStdString();
  ecrire_reglage(exemple);
  QString refus;
  const auto r = serveur::lire_reglage(&refus);
  ASSERT_TRUE(r.has_value()) << refus.toStdString();
  EXPECT_EQ(r->hote, QStringLiteral("server.office.lan"));
  EXPECT_EQ(r->port, 5432);
  EXPECT_EQ(r->base, QStringLiteral("orifex"));
  EXPECT_EQ(r->schema, QStringLiteral("orifex"));
  EXPECT_TRUE(r->utilisateur.isEmpty()) << r->utilisateur.toStdString();
  EXPECT_TRUE(r->service.isEmpty()) << r->service.toStdString();
}

TEST_F(ReglageBureau, UneCleInconnueOuQuiNommeUnMotDePasseEstRefuseeNommee) {
  const QString schema63 = QStringLiteral("s") + QString(62, QLatin1Char('x'));
  const QString schema64 = schema63 + QLatin1Char('x');
  ecrire_reglage("[Serveur]\nbase=orifex\nschema=" + schema63.toLatin1() + "\n");
  EXPECT_TRUE(serveur::lire_reglage().has_value());
  const struct {
    QByteArray contenu;
    QString dans_refus;
  } cas[] = {
      {"[Serveur]\nbase=orifex\nprot=5544\n", QStringLiteral("« prot »")},
      {"[Serveur]\nprot=5544\n", QStringLiteral("« prot »")},
      {"[Serveur]\nbsae=orifex\n", QStringLiteral("« bsae »")},
      {"[Serveur]\nbase=orifex\nport=5433\nport=5434\n", QStringLiteral("« port »")},
      {"[Serveur]\nbase=orifex\nmot_de_passe=x\n", QStringLiteral(".pgpass")},
      {"[Serveur]\nbase=orifex\nMotDePasse=x\n", QStringLiteral(".pgpass")},
      {"[Serveur]\nbase=orifex\nmot de passe=x\n", QStringLiteral(".pgpass")},
      {"[Serveur]\nbase=orifex\nmdp=x\n", QStringLiteral(".pgpass")},
      {"[Serveur]\nbase=orifex\npwd=x\n", QStringLiteral(".pgpass")},
      {"[Serveur]\nbase=orifex\npasswd=x\n", QStringLiteral(".pgpass")},
      {"[Serveur]\nbase=orifex\nPassword=\n", QStringLiteral(".pgpass")},
      {"[Serveur]\nbase=orifex\nschema=" + schema64.toLatin1() + "\n", schema64},
  };
  for (const auto& c : cas) {
    ecrire_reglage(c.contenu);
    QString refus;
    EXPECT_FALSE(serveur::lire_reglage(&refus).has_value()) << c.contenu.toStdString();
    EXPECT_TRUE(refus.contains(c.dans_refus)) << c.contenu.toStdString() << " → " << refus.toStdString();
    // A refused setting keeps the stores off the folder's files.
    EXPECT_TRUE(serveur::serveur_actif()) << c.contenu.toStdString();
  }
  // In English as well.
  definir_langue(QStringLiteral("A"));
  ecrire_reglage("[Serveur]\nbase=orifex\nprot=5544\n");
  QString refus;
  EXPECT_FALSE(serveur::lire_reglage(&refus).has_value());
  EXPECT_TRUE(refus.contains(QStringLiteral("key \"prot\""))) << refus.toStdString();
  definir_langue(QStringLiteral("F"));
}

// A setting file that exists is taken whole or refused naming its line: what a Windows editor
// writes (a byte-order mark, CR LF) is taken, in UTF-8; a misspelt section, keys before the
// section or another encoding are refused, never left to send the office to the folder.
TEST_F(ReglageBureau, UnFichierEstLuEntierEnUtf8OuRefuseEnNommantSaLigne) {
  const QByteArray bom = "\xEF\xBB\xBF";
  for (const QByteArray& contenu :
       {bom + "[Serveur]\r\nbase=orifex\r\nutilisateur=ren\xC3\xA9\r\n",
        QByteArray("; orifex\n\n[ serveur ]  ; the office's\nbase=orifex\nutilisateur=ren\xC3\xA9\n")}) {
    ecrire_reglage(contenu);
    QString refus;
    const auto r = serveur::lire_reglage(&refus);
    ASSERT_TRUE(r.has_value()) << contenu.toStdString() << " → " << refus.toStdString();
    EXPECT_EQ(r->base, QStringLiteral("orifex"));
    EXPECT_EQ(r->utilisateur, QString::fromUtf8("ren\xC3\xA9"));
  }
  const struct {
    QByteArray contenu;
    QString dans_refus;
  } cas[] = {
      {"[Serveru]\nbase=orifex\n", QStringLiteral("ligne 1 « [Serveru] »")},
      {bom + "[Serveru]\nbase=orifex\n", QStringLiteral("ligne 1 « [Serveru] »")},
      {"base=orifex\n[Serveur]\n", QStringLiteral("ligne 1 « base=orifex » vient avant")},
      {"; orifex\n\nbase=orifex\n", QStringLiteral("ligne 3 « base=orifex » vient avant")},
      {"[Serveur]\nbase=orifex\n[Options]\nport=5432\n", QStringLiteral("ligne 3 « [Options] »")},
      {"[Serveur]\nbase=orifex\n[Serveur]\n", QStringLiteral("ligne 3")},
      {"[Serveur] base=orifex\n", QStringLiteral("ligne 1 « [Serveur] base=orifex »")},
      {"[Serveur]\nbase orifex\n", QStringLiteral("ligne 2 « base orifex »")},
      {"[Serveur]\nbase=orifex\nutilisateur=ren\xE9\n", QStringLiteral("ligne 3 n'est pas écrite en UTF-8")},
      // A service is a name: the options it would carry are refused, not passed to libpq.
      {"[Serveur]\nservice=orifex password=x\n", QStringLiteral("« orifex password=x » n'est pas un nom de service")},
      {"[Serveur]\nservice=orifex_lh sslmode=require\n", QStringLiteral("« orifex_lh sslmode=require »")},
      {"[Serveur]\nservice='orifex'\n", QStringLiteral("« 'orifex' »")},
      {"[Serveur]\nservice=orifex;sslmode=disable\n", QStringLiteral("« orifex;sslmode=disable »")},
  };
  for (const auto& c : cas) {
    serveur::imposer_reglage(std::nullopt);
    ecrire_reglage(c.contenu);
    QString refus;
    EXPECT_FALSE(serveur::lire_reglage(&refus).has_value()) << c.contenu.toStdString();
    EXPECT_TRUE(refus.contains(c.dans_refus)) << c.contenu.toStdString() << " → " << refus.toStdString();
    EXPECT_TRUE(serveur::serveur_actif()) << c.contenu.toStdString();
  }
  ecrire_reglage("[Serveur]\nservice=orifex_lh.bureau-2\n");
  EXPECT_EQ(serveur::lire_reglage()->service, QStringLiteral("orifex_lh.bureau-2"));
  // In English, with English quotes.
  definir_langue(QStringLiteral("A"));
  ecrire_reglage(bom + "[Serveru]\nbase=orifex\n");
  QString refus;
  EXPECT_FALSE(serveur::lire_reglage(&refus).has_value());
  EXPECT_TRUE(refus.contains(QStringLiteral("line 1 \"[Serveru]\""))) << refus.toStdString();
  EXPECT_FALSE(refus.contains(QStringLiteral("«"))) << refus.toStdString();
  definir_langue(QStringLiteral("F"));
}

// Sets an environment variable for the life of the object.
class Variable {
 public:
  Variable(const char* nom, const QByteArray& valeur) : nom_(nom) {
    if (const char* v = std::getenv(nom)) ancienne_ = QByteArray(v);
    qputenv(nom, valeur);
  }
  ~Variable() {
    if (ancienne_) qputenv(nom_, *ancienne_);
    else qunsetenv(nom_);
  }

 private:
  const char* nom_;
  std::optional<QByteArray> ancienne_;
};

class ServeurBureau : public ::testing::Test {
 protected:
  void SetUp() override { ORIFEX_EXIGE_SERVEUR(); }
  void TearDown() override { serveur::imposer_reglage(std::nullopt); }
  // Whether the stores reach the server of `r`; `erreur` says why not.
  bool joint(const serveur::Reglage& r, QString* erreur) {
    serveur::imposer_reglage(r);
    const bool ok = serveur::connexion_prete(erreur) != nullptr;
    serveur::imposer_reglage(std::nullopt);
    return ok;
  }
  test::Environnement env;
};

// The cluster has no certificate: a workstation told to verify the server's must refuse it,
// whether the office says so in the environment or in the service entry the setting names.
TEST_F(ServeurBureau, LeModeTlsDuBureauEstSuivi) {
  auto& s = test::ServeurJetable::commun();
  const int port = s.ecouter_tcp();
  ASSERT_GT(port, 0);
  serveur::Reglage r = s.reglage(QStringLiteral("tls"));
  r.hote = QStringLiteral("127.0.0.1");
  QString erreur;
  // Nothing set: libpq's own prefer, which takes a server without TLS.
  ASSERT_TRUE(joint(r, &erreur)) << erreur.toStdString();
  {
    const Variable mode("PGSSLMODE", "verify-full");
    EXPECT_FALSE(joint(r, &erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("127.0.0.1"))) << erreur.toStdString();
  }
  ASSERT_TRUE(joint(r, &erreur)) << erreur.toStdString();

  QTemporaryDir dossier;
  QFile services(dossier.filePath(QStringLiteral("pg_service.conf")));
  ASSERT_TRUE(services.open(QIODevice::WriteOnly));
  services.write(QStringLiteral("[bureau]\nhost=127.0.0.1\nport=%1\ndbname=orifex\nuser=orifex\n"
                                "sslmode=verify-full\n[bureau_prefer]\nhost=127.0.0.1\nport=%1\n"
                                "dbname=orifex\nuser=orifex\n")
                     .arg(port)
                     .toUtf8());
  services.close();
  const Variable fichier("PGSERVICEFILE", QFile::encodeName(services.fileName()));
  serveur::Reglage par_service;
  par_service.schema = r.schema;
  par_service.service = QStringLiteral("bureau_prefer");
  EXPECT_TRUE(joint(par_service, &erreur)) << erreur.toStdString();
  par_service.service = QStringLiteral("bureau");
  EXPECT_FALSE(joint(par_service, &erreur));
  EXPECT_TRUE(erreur.contains(QStringLiteral("service bureau"))) << erreur.toStdString();
}

// The server offers a certificate for "localhost" signed by the office's root: verified against
// that root, a connection to the name it bears is made, and one to another name, without the
// root or against another root is refused as the certificate's fault, not as a server out of
// reach.
TEST_F(ServeurBureau, UnCertificatRefuseEstDitCommeTel) {
  auto& s = test::ServeurJetable::commun();
  const int port = s.ecouter_tcp();
  ASSERT_GT(port, 0);
  const QString racine = s.activer_tls();
  ASSERT_FALSE(racine.isEmpty()) << s.raison().toStdString();
  serveur::Reglage r = s.reglage(QStringLiteral("tls"));
  r.hote = QStringLiteral("localhost");
  QTemporaryDir vide;
  const Variable mode("PGSSLMODE", "verify-full");
  QString erreur;
  {
    const Variable root("PGSSLROOTCERT", QFile::encodeName(racine));
    ASSERT_TRUE(joint(r, &erreur)) << erreur.toStdString();
    r.hote = QStringLiteral("127.0.0.1");
    EXPECT_FALSE(joint(r, &erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("Le certificat du serveur de base de données 127.0.0.1:")))
        << erreur.toStdString();
    EXPECT_FALSE(erreur.contains(QStringLiteral("ne peut pas être joint"))) << erreur.toStdString();
    definir_langue(QStringLiteral("A"));
    EXPECT_FALSE(joint(r, &erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("The certificate of database server 127.0.0.1:")))
        << erreur.toStdString();
    definir_langue(QStringLiteral("F"));
  }
  r.hote = QStringLiteral("localhost");
  {
    // No root certificate where libpq looks for it.
    const Variable root("PGSSLROOTCERT", QFile::encodeName(vide.filePath(QStringLiteral("root.crt"))));
    EXPECT_FALSE(joint(r, &erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("Le certificat du serveur"))) << erreur.toStdString();
  }
  {
    // Another root: the server's own certificate as root signs nothing of the chain.
    const Variable root("PGSSLROOTCERT",
                        QFile::encodeName(QFileInfo(racine).dir().filePath(QStringLiteral("serveur.crt"))));
    EXPECT_FALSE(joint(r, &erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("Le certificat du serveur"))) << erreur.toStdString();
  }
}

// A server that asks for this workstation's certificate is said as asking for it, not as its own
// certificate refused: with none, and with one signed by a root the server does not know, in
// French and in English; with one signed by the office's root the connection is made.
TEST_F(ServeurBureau, UnCertificatDemandeAuPosteEstDitCommeTel) {
  auto& s = test::ServeurJetable::commun();
  ASSERT_GT(s.ecouter_tcp(), 0);
  const QString racine = s.activer_tls();
  ASSERT_FALSE(racine.isEmpty()) << s.raison().toStdString();
  QTemporaryDir certificats;
  ASSERT_TRUE(certificats.isValid());
  serveur::Reglage r = s.reglage(QStringLiteral("tls"), QStringLiteral("certifiee"));
  ASSERT_TRUE(s.exiger_certificat_client(r.base, certificats.path())) << s.raison().toStdString();
  r.hote = QStringLiteral("localhost");
  const auto fichier = [&](const char* nom) { return QFile::encodeName(certificats.filePath(QLatin1String(nom))); };
  const Variable mode("PGSSLMODE", "verify-full");
  const Variable root("PGSSLROOTCERT", QFile::encodeName(racine));
  QString erreur;
  {
    // No certificate of its own: the server asks for one (the rule is taken a moment after the
    // reload; until then the connection is made).
    const Variable aucun("PGSSLCERT", fichier("absent.crt"));
    bool refuse = false;
    for (int i = 0; i < 200 && !refuse; ++i) {
      refuse = !joint(r, &erreur);
      if (!refuse) QThread::msleep(50);
    }
    ASSERT_TRUE(refuse) << "the server never asked for a certificate";
    EXPECT_TRUE(erreur.contains(QStringLiteral("demande le certificat de ce poste"))) << erreur.toStdString();
    EXPECT_FALSE(erreur.contains(QStringLiteral("Le certificat du serveur"))) << erreur.toStdString();
    definir_langue(QStringLiteral("A"));
    EXPECT_FALSE(joint(r, &erreur));
    definir_langue(QStringLiteral("F"));
    EXPECT_TRUE(erreur.contains(QStringLiteral("asks for this workstation's certificate"))) << erreur.toStdString();
    EXPECT_FALSE(erreur.contains(QStringLiteral("The certificate of database server"))) << erreur.toStdString();
  }
  {
    // One signed by a root the server does not know: refused by the server.
    const Variable cert("PGSSLCERT", fichier("etranger.crt"));
    const Variable cle("PGSSLKEY", fichier("etranger.key"));
    EXPECT_FALSE(joint(r, &erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("demande le certificat de ce poste"))) << erreur.toStdString();
  }
  {
    const Variable cert("PGSSLCERT", fichier("poste.crt"));
    const Variable cle("PGSSLKEY", fichier("poste.key"));
    EXPECT_TRUE(joint(r, &erreur)) << erreur.toStdString();
  }
  // The server's own certificate refused is still said as the server's.
  r.hote = QStringLiteral("127.0.0.1");
  EXPECT_FALSE(joint(r, &erreur));
  EXPECT_TRUE(erreur.contains(QStringLiteral("Le certificat du serveur de base de données 127.0.0.1:")))
      << erreur.toStdString();
}

// A service is a name: a setting imposed with options in it (a utility's, a test's) is refused
// before anything is sent, so that "sslmode=disable" cannot override the entry's verify-full.
TEST_F(ServeurBureau, UnServiceQuiPorteDesOptionsEstRefuse) {
  auto& s = test::ServeurJetable::commun();
  const int port = s.ecouter_tcp();
  ASSERT_GT(port, 0);
  QTemporaryDir dossier;
  QFile services(dossier.filePath(QStringLiteral("pg_service.conf")));
  ASSERT_TRUE(services.open(QIODevice::WriteOnly));
  services.write(QStringLiteral("[bureau]\nhost=127.0.0.1\nport=%1\ndbname=orifex\nuser=orifex\n"
                                "sslmode=verify-full\nsslrootcert=%2\n")
                     .arg(port)
                     .arg(dossier.filePath(QStringLiteral("absent.crt")))
                     .toUtf8());
  services.close();
  const Variable fichier("PGSERVICEFILE", QFile::encodeName(services.fileName()));
  serveur::Reglage r;
  r.schema = s.reglage(QStringLiteral("service")).schema;
  QString erreur;
  r.service = QStringLiteral("bureau");
  EXPECT_FALSE(joint(r, &erreur));
  for (const char* service : {"bureau sslmode=disable", "bureau password=x", "bureau' sslmode='disable"}) {
    r.service = QString::fromLatin1(service);
    EXPECT_FALSE(joint(r, &erreur)) << service;
    EXPECT_TRUE(erreur.contains(QStringLiteral("n'est pas un nom de service"))) << erreur.toStdString();
  }
  // The other values are quoted, each one value: on this cluster, which trusts role orifex, a
  // role, database or host that carried options would log in.
  const serveur::Reglage bon = s.reglage(QStringLiteral("service"));
  ASSERT_TRUE(joint(bon, &erreur)) << erreur.toStdString();
  for (const char* valeur : {"orifex dbname=orifex", "orifex' dbname='orifex", "orifex\\' dbname=orifex"}) {
    serveur::Reglage r2 = bon;
    r2.utilisateur = QString::fromLatin1(valeur).replace(QStringLiteral("dbname"), QStringLiteral("user"));
    EXPECT_FALSE(joint(r2, &erreur)) << valeur;
    r2 = bon;
    r2.base = QString::fromLatin1(valeur);
    EXPECT_FALSE(joint(r2, &erreur)) << valeur;
    r2 = bon;
    r2.hote = bon.hote + QLatin1Char(' ') + QString::fromLatin1(valeur).replace(QStringLiteral("dbname"), QStringLiteral("host"));
    EXPECT_FALSE(joint(r2, &erreur)) << valeur;
  }
}

// A stand-in for a PostgreSQL server on a TCP port of 127.0.0.1, answering each connection as
// its script says: refused as a server starting (SQLSTATE 57P03, as the postmaster answers while
// it starts), or by a password request (a server up, which the probe takes as answering).
class FauxServeur {
 public:
  enum class Reponse { Demarre, MotDePasse };
  explicit FauxServeur(QList<Reponse> script, Reponse ensuite) : script_(std::move(script)), ensuite_(ensuite) {
    ecoute_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (::bind(ecoute_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(ecoute_, 16) != 0 ||
        ::getsockname(ecoute_, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
      return;
    }
    port_ = ntohs(a.sin_port);
    fil_ = std::thread([this] { servir(); });
  }
  ~FauxServeur() {
    fin_ = true;
    if (fil_.joinable()) fil_.join();
    ::close(ecoute_);
  }
  int port() const { return port_; }
  int connexions() const { return connexions_; }

 private:
  static bool lire(int fd, char* o, size_t n) {
    while (n > 0) {
      const ssize_t k = ::recv(fd, o, n, 0);
      if (k <= 0) return false;
      o += k;
      n -= size_t(k);
    }
    return true;
  }
  static quint32 entier(const char* o) { return qFromBigEndian<quint32>(o); }
  void servir() {
    while (!fin_) {
      pollfd p{ecoute_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const int fd = ::accept(ecoute_, nullptr, nullptr);
      if (fd < 0) continue;
      const Reponse r = connexions_ < script_.size() ? script_[connexions_] : ensuite_;
      ++connexions_;
      // The TLS and GSS requests are declined, then comes the startup packet.
      char tete[8];
      while (lire(fd, tete, 8)) {
        const quint32 longueur = entier(tete);
        const quint32 code = entier(tete + 4);
        if (code == 80877103u || code == 80877104u) {
          ::send(fd, "N", 1, MSG_NOSIGNAL);
          continue;
        }
        QByteArray reste(int(longueur) - 8, '\0');
        if (!lire(fd, reste.data(), size_t(reste.size()))) break;
        QByteArray m;
        if (r == Reponse::Demarre) {
          const QByteArray champs = QByteArray("SFATAL") + '\0' + "VFATAL" + '\0' + "C57P03" + '\0' +
                                    "Mthe database system is starting up" + '\0' + '\0';
          m = "E" + QByteArray(4, '\0') + champs;
        } else {
          m = "R" + QByteArray(4, '\0') + QByteArray("\0\0\0\3", 4);
        }
        qToBigEndian<quint32>(quint32(m.size() - 1), m.data() + 1);
        ::send(fd, m.constData(), size_t(m.size()), MSG_NOSIGNAL);
        // Waits for the client to hang up.
        char c;
        while (::recv(fd, &c, 1, 0) > 0) {
        }
        break;
      }
      ::close(fd);
    }
  }
  QList<Reponse> script_;
  Reponse ensuite_;
  int ecoute_ = -1;
  int port_ = 0;
  std::atomic<int> connexions_{0};
  std::atomic<bool> fin_{false};
  std::thread fil_;
};

// A server that takes no login while it starts is said to be starting, and waited for as a wait
// the user sees and may give up; a login that failed while it started is never said refused
// because the server answers a moment later (the probe came after it had started).
TEST_F(ReglageBureau, UnServeurQuiDemarreEstDitTel) {
  using R = FauxServeur::Reponse;
  const struct {
    QList<R> script;
    const char* cas;
  } cas[] = {
      {{}, "starting throughout"},
      {{R::Demarre, R::MotDePasse}, "started between the login and the probe"},
  };
  for (const auto& c : cas) {
    FauxServeur faux(c.script, R::Demarre);
    ASSERT_GT(faux.port(), 0);
    serveur::Reglage r;
    r.hote = QStringLiteral("127.0.0.1");
    r.port = faux.port();
    r.base = QStringLiteral("orifex");
    r.utilisateur = QStringLiteral("orifex");
    serveur::Connexion connexion(r, QStringLiteral("demarre"));
    QList<AvancementAttente> dits;
    {
      SuiviAttenteActif suivi([&](const AvancementAttente& ou) {
        dits.append(ou);
        return dits.size() < 3;
      });
      EXPECT_FALSE(connexion.ouvrir()) << c.cas;
    }
    EXPECT_EQ(connexion.panne(), serveur::Panne::Injoignable) << c.cas;
    EXPECT_TRUE(connexion.erreur().contains(QStringLiteral("%1 démarre").arg(r.nom())))
        << c.cas << " → " << connexion.erreur().toStdString();
    ASSERT_EQ(dits.size(), 3) << c.cas;
    EXPECT_TRUE(dits.last().objet.contains(r.nom())) << c.cas;
    EXPECT_EQ(dits.last().limite_ms, serveur::ATTENTE_DEMARRAGE_MS);
  }
  // Once started, the server is waited for no more: the next try finds it.
  FauxServeur faux({R::Demarre, R::Demarre, R::Demarre, R::Demarre}, R::MotDePasse);
  serveur::Reglage r;
  r.hote = QStringLiteral("127.0.0.1");
  r.port = faux.port();
  r.base = QStringLiteral("orifex");
  serveur::Connexion connexion(r, QStringLiteral("demarre"));
  EXPECT_FALSE(connexion.ouvrir());
  EXPECT_EQ(connexion.panne(), serveur::Panne::Connexion) << connexion.erreur().toStdString();
  EXPECT_TRUE(connexion.erreur().contains(QStringLiteral("refuse la connexion"))) << connexion.erreur().toStdString();
  EXPECT_GE(faux.connexions(), 5);
}

// The server dropped the connection (a restart, a backend ended by its administrator) since the
// last operation: libpq's status still says connected, the probe does not, and the first
// transaction, whose BEGIN meets the dropped connection, opens it again and is made.
TEST_F(ServeurBureau, UneConnexionCoupeeSeVoitEtSeRouvreAuDebutDUneTransaction) {
  auto& s = test::ServeurJetable::commun();
  const serveur::Reglage r = s.reglage(QStringLiteral("relance"));
  serveur::imposer_reglage(r);
  QString erreur;
  serveur::Connexion* c = serveur::connexion_prete(&erreur);
  ASSERT_NE(c, nullptr) << erreur.toStdString();
  const auto une_transaction = [&] {
    return c->transaction([&] {
      return c->executer(QStringLiteral("UPDATE %1 SET generation = generation + 1")
                             .arg(c->table(QStringLiteral("carnet"))));
    });
  };
  EXPECT_TRUE(c->repond());
  s.psql(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = "
                        "'orifex' AND pid <> pg_backend_pid() AND application_name LIKE 'orifex@%'"));
  for (int i = 0; i < 50 && s.psql(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE "
                                                   "application_name LIKE 'orifex@%'")) != QStringLiteral("0");
       ++i) {
    QThread::msleep(50);
  }
  EXPECT_TRUE(c->ok());
  EXPECT_FALSE(c->repond());
  ASSERT_TRUE(une_transaction()) << c->erreur().toStdString();
  for (int fois = 0; fois < 2; ++fois) {
    ASSERT_TRUE(s.arreter());
    ASSERT_TRUE(s.relancer()) << s.raison().toStdString();
    EXPECT_TRUE(une_transaction()) << fois << ": " << c->erreur().toStdString();
  }
  EXPECT_EQ(s.psql(QStringLiteral("SELECT generation FROM relance.carnet")), QStringLiteral("3"));
}

TEST_F(ServeurBureau, UnSchemaAbsentEstRefuseEtNonCree) {
  serveur::Reglage r = test::ServeurJetable::commun().reglage(QStringLiteral("present"));
  r.schema = QStringLiteral("presnet");
  QString erreur;
  EXPECT_FALSE(joint(r, &erreur));
  EXPECT_TRUE(erreur.contains(QStringLiteral("« presnet »"))) << erreur.toStdString();
  EXPECT_TRUE(erreur.contains(r.nom())) << erreur.toStdString();
  EXPECT_EQ(test::ServeurJetable::commun().psql(
                QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = 'presnet'")),
            QStringLiteral("0"));
  // The schema made by the copy step is taken.
  r.schema = QStringLiteral("present");
  EXPECT_TRUE(joint(r, &erreur)) << erreur.toStdString();
}

TEST_F(ServeurBureau, UnRoleSansDroitsSurLeSchemaEstDitTel) {
  auto& s = test::ServeurJetable::commun();
  serveur::Reglage r = s.reglage(QStringLiteral("droits"));
  s.psql(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = "
                        "'sans_droits') THEN CREATE ROLE sans_droits LOGIN; END IF; END $$"));
  r.utilisateur = QStringLiteral("sans_droits");
  QString erreur;
  EXPECT_FALSE(joint(r, &erreur));
  EXPECT_TRUE(erreur.contains(QStringLiteral("droits sur le schéma « droits »"))) << erreur.toStdString();
  EXPECT_FALSE(erreur.contains(QStringLiteral("mot de passe"))) << erreur.toStdString();
  // The use of the schema given, but not its tables: the same, once a table is read.
  s.psql(QStringLiteral("GRANT USAGE ON SCHEMA droits TO sans_droits"));
  serveur::imposer_reglage(r);
  ASSERT_NE(serveur::connexion_prete(&erreur), nullptr) << erreur.toStdString();
  EXPECT_FALSE(serveur::connexion().executer(
      QStringLiteral("SELECT count(*) FROM %1").arg(serveur::connexion().table(QStringLiteral("client")))));
  EXPECT_EQ(serveur::connexion().panne(), serveur::Panne::Connexion);
  EXPECT_TRUE(serveur::connexion().erreur().contains(QStringLiteral("« sans_droits »")))
      << serveur::connexion().erreur().toStdString();
  definir_langue(QStringLiteral("A"));
  serveur::imposer_reglage(std::nullopt);
  r.utilisateur = QStringLiteral("sans_droits");
  s.psql(QStringLiteral("REVOKE USAGE ON SCHEMA droits FROM sans_droits"));
  EXPECT_FALSE(joint(r, &erreur));
  EXPECT_TRUE(erreur.contains(QStringLiteral("no rights on schema \"droits\""))) << erreur.toStdString();
  definir_langue(QStringLiteral("F"));
}

}  // namespace
