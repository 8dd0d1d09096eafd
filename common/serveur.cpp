#include "common/serveur.h"

#include <libpq-fe.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <QElapsedTimer>
#include <QHash>
#include <QHostInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <vector>
#include <mutex>
#include <thread>

#include "common/chemins.h"
#include "common/fichier_ini.h"
#include "common/langue.h"
#include "common/suivi_attente.h"

namespace orifex::serveur {

namespace {

const QString kSection = QStringLiteral("Serveur");

std::optional<Reglage>& reglage_impose() {
  static std::optional<Reglage> r;
  return r;
}
bool& reglage_est_impose() {
  static bool b = false;
  return b;
}
// Changes with each imposed setting, so that every thread's connection follows it.
std::atomic<unsigned> generation_reglage{0};

// The program as the server's activity view names it: "orifex@" and this computer, in the
// characters a connection string takes without quoting.
QString nom_application() {
  QString poste = QHostInfo::localHostName();
  poste.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
  return (QStringLiteral("orifex@") + poste).left(63);
}

// A value of a libpq connection string, quoted: backslashes and quotes escaped.
QString valeur_conninfo(const QString& v) {
  QString e = v;
  e.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  e.replace(QLatin1Char('\''), QStringLiteral("\\'"));
  return QLatin1Char('\'') + e + QLatin1Char('\'');
}

// Whether the server of a setting answers, asked with the setting's parameters as separate
// keywords and values (never pasted into a connection string): PQPING_OK when it answered,
// even to refuse the login; PQPING_REJECT when it is starting, stopping or recovering.
PGPing sonder(const Reglage& r) {
  QList<QByteArray> cles;
  QList<QByteArray> valeurs;
  const auto ajouter = [&](const char* cle, const QString& valeur) {
    if (valeur.isEmpty()) return;
    cles << QByteArray(cle);
    valeurs << valeur.toUtf8();
  };
  ajouter("service", r.service);
  ajouter("host", r.hote);
  if (r.port > 0) ajouter("port", QString::number(r.port));
  ajouter("dbname", r.base);
  ajouter("user", r.utilisateur);
  if (qEnvironmentVariableIsEmpty("PGCONNECT_TIMEOUT")) ajouter("connect_timeout", QStringLiteral("5"));
  std::vector<const char*> k;
  std::vector<const char*> v;
  for (qsizetype i = 0; i < cles.size(); ++i) {
    k.push_back(cles[i].constData());
    v.push_back(valeurs[i].constData());
  }
  k.push_back(nullptr);
  v.push_back(nullptr);
  // expand_dbname 0: a database name is a name, never read as more parameters.
  return PQpingParams(k.data(), v.data(), 0);
}

// Which certificate a failed connection's reason blames. libpq says its own reasons in the
// client's language, the server its in the server's (English or French here), OpenSSL in
// English: the server's certificate, which this workstation could not verify (a name that does
// not match, a root that did not sign it, a root certificate missing); or this workstation's
// own, which the server asks for and did not get or refused (its demand of a valid client
// certificate, a certificate login refused, a TLS alert it sent back), or which this
// workstation could not read; or a certificate the words do not place.
enum class FauteCertificat { aucune, serveur, poste, autre };

FauteCertificat faute_certificat(const QString& detail) {
  const QString d = detail.toLower();
  const auto dit = [&d](std::initializer_list<const char*> mots) {
    return std::any_of(mots.begin(), mots.end(),
                       [&d](const char* m) { return d.contains(QString::fromUtf8(m)); });
  };
  if (dit({"certificate verify failed", "server certificate", "certificat serveur",
           "root certificate", "certificat racine", "ssl certificate's", "du certificat ssl",
           "certificate contains ip address", "le certificat contient une adresse ip"})) {
    return FauteCertificat::serveur;
  }
  if (dit({"client certificate", "certificat client", "clientcert", "certificate authentication",
           "authentification par le certificat", "authentification par certificat",
           "alert unknown ca", "alert bad certificate", "alert certificate", "certificate file",
           "n'a pas pu ouvrir le certificat", "n'a pas pu lire le certificat", "private key",
           "clé privée", "certificate could not be obtained", "le certificat n'a pas pu être obtenu"})) {
    return FauteCertificat::poste;
  }
  return d.contains(QStringLiteral("certific")) ? FauteCertificat::autre : FauteCertificat::aucune;
}

PGconn* connexion_libpq(const QSqlDatabase& db) {
  if (!db.isValid() || !db.driver()) return nullptr;
  const QVariant v = db.driver()->handle();
  // The driver names the type by its struct's tag.
  if (!v.isValid() || (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0)) {
    return nullptr;
  }
  return *static_cast<PGconn* const*>(v.constData());
}

// Whether the connection still answers. A statement that failed on a connection the server
// dropped (a restart) may leave libpq's status as connected until the next exchange: an empty
// query makes one, and sets the status.
bool repond_echange(PGconn* c) {
  if (!c || PQstatus(c) != CONNECTION_OK) return false;
  PGresult* r = PQexec(c, "");
  const bool vide = PQresultStatus(r) == PGRES_EMPTY_QUERY;
  PQclear(r);
  return vide && PQstatus(c) == CONNECTION_OK;
}

// A cut cable or a server computer gone, over TCP (a local socket takes none of these): the
// kernel gives the connection up once the server has left data unacknowledged for the longest
// wait for an answer, and an idle connection (libpq turns keepalives on unless told otherwise)
// is probed after 10 s of silence, every 5 s, 4 times, so that one lost while idle is known
// before a save is sent on it. These are defaults only: each is set on the socket once the
// connection is made, where the connection's parameters leave it unset, so that what the
// office's service entry says of it stays (given in the connection string, they would override
// the entry), and none is set where the entry turns keepalives off.
void regler_tcp(PGconn* c) {
  const int fd = c ? PQsocket(c) : -1;
  sockaddr_storage adresse{};
  socklen_t taille = sizeof adresse;
  if (fd < 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&adresse), &taille) != 0 ||
      (adresse.ss_family != AF_INET && adresse.ss_family != AF_INET6)) {
    return;
  }
  PQconninfoOption* parametres = PQconninfo(c);
  const auto donne = [parametres](const char* cle) -> const char* {
    for (const PQconninfoOption* o = parametres; o && o->keyword; ++o) {
      if (qstrcmp(o->keyword, cle) == 0) return o->val && *o->val ? o->val : nullptr;
    }
    return nullptr;
  };
  const auto regler = [&](const char* cle, int niveau, int nom, int valeur) {
    if (!donne(cle)) ::setsockopt(fd, niveau, nom, &valeur, sizeof valeur);
  };
  const char* keepalives = donne("keepalives");
  if (!keepalives || QByteArray(keepalives).trimmed().toInt() != 0) {
    regler("keepalives_idle", IPPROTO_TCP, TCP_KEEPIDLE, 10);
    regler("keepalives_interval", IPPROTO_TCP, TCP_KEEPINTVL, 5);
    regler("keepalives_count", IPPROTO_TCP, TCP_KEEPCNT, 4);
  }
  regler("tcp_user_timeout", IPPROTO_TCP, TCP_USER_TIMEOUT, ATTENTE_REPONSE_MAXIMALE_MS);
  PQconninfoFree(parametres);
}

bool etat_injoignable(const QString& etat) {
  return etat.startsWith(QStringLiteral("08")) || etat == QStringLiteral("57P01") ||
         etat == QStringLiteral("57P02") || etat == QStringLiteral("57P03");
}

// A role that logs in but may not use the schema or its tables: the rights are what is refused,
// not the login.
QString texte_refus_droits(const Reglage& r, const QString& detail) {
  const QString role = r.utilisateur.isEmpty()
                           ? texte_local(QStringLiteral("de cet utilisateur"), QStringLiteral("of this user"))
                           : texte_local(QStringLiteral("« %1 »"), QStringLiteral("\"%1\""))
                                 .arg(r.utilisateur);
  return texte_local(QStringLiteral("Le serveur de base de données %1 accepte la connexion, mais le "
                                    "rôle %2 n'a pas les droits sur le schéma « %3 » (l'usage du "
                                    "schéma, la lecture et l'écriture de ses tables) ; "
                                    "l'administrateur du serveur les donne par GRANT : %4"),
                     QStringLiteral("The database server %1 accepts the login, but role %2 has no "
                                    "rights on schema \"%3\" (the use of the schema, the reading "
                                    "and writing of its tables); the server's administrator gives "
                                    "them with GRANT: %4"))
      .arg(r.nom(), role, r.schema, detail);
}

// The server's certificate refused by the TLS mode the office set (verify-ca, verify-full):
// said as the certificate's fault, for the administrator to mend, not as a server out of reach.
QString texte_refus_certificat(const Reglage& r, const QString& detail) {
  return texte_local(QStringLiteral("Le certificat du serveur de base de données %1 est refusé "
                                    "(le nom du serveur qu'il porte, l'autorité qui l'a signé, "
                                    "ou le certificat racine du poste) : la connexion chiffrée "
                                    "n'est pas établie ; l'administrateur du serveur vérifie "
                                    "les certificats : %2"),
                     QStringLiteral("The certificate of database server %1 is refused (the "
                                    "server name it bears, the authority that signed it, or "
                                    "the workstation's root certificate): the encrypted "
                                    "connection is not made; the server's administrator checks "
                                    "the certificates: %2"))
      .arg(r.nom(), detail);
}

// The server asks for this workstation's certificate (a client certificate) and did not get one
// it takes.
QString texte_certificat_poste(const Reglage& r, const QString& detail) {
  return texte_local(QStringLiteral("Le serveur de base de données %1 demande le certificat de ce "
                                    "poste (certificat client) et ne l'a pas reçu, ou l'a refusé : "
                                    "la connexion n'est pas établie ; l'administrateur du serveur "
                                    "installe sur ce poste un certificat que le serveur reconnaît "
                                    "(postgresql.crt et postgresql.key du dossier ~/.postgresql, "
                                    "ou sslcert et sslkey de l'entrée de service) : %2"),
                     QStringLiteral("The database server %1 asks for this workstation's "
                                    "certificate (a client certificate) and did not get it, or "
                                    "refused it: the connection is not made; the server's "
                                    "administrator installs on this workstation a certificate "
                                    "the server recognises (postgresql.crt and postgresql.key in "
                                    "the folder ~/.postgresql, or sslcert and sslkey of the "
                                    "service entry): %2"))
      .arg(r.nom(), detail);
}

// A certificate stops the encrypted connection, the words not saying whose.
QString texte_certificat_autre(const Reglage& r, const QString& detail) {
  return texte_local(QStringLiteral("Un certificat empêche la connexion chiffrée au serveur de "
                                    "base de données %1 ; l'administrateur du serveur vérifie "
                                    "les certificats du serveur et de ce poste : %2"),
                     QStringLiteral("A certificate stops the encrypted connection to database "
                                    "server %1; the server's administrator checks the server's "
                                    "certificates and this workstation's: %2"))
      .arg(r.nom(), detail);
}

// A server that takes no login while it starts, stops or recovers, still so after the wait.
QString texte_serveur_demarre(const Reglage& r, const QString& detail) {
  return texte_local(QStringLiteral("Le serveur de base de données %1 démarre (ou s'arrête) et "
                                    "ne prend pas encore de connexion : réessayez dans un "
                                    "moment. %2"),
                     QStringLiteral("The database server %1 is starting (or stopping) and takes "
                                    "no connection yet: try again in a moment. %2"))
      .arg(r.nom(), detail);
}

QString texte_refus_connexion(const Reglage& r, const QString& detail) {
  return texte_local(QStringLiteral("Le serveur de base de données %1 refuse la connexion "
                                    "(utilisateur, mot de passe ou base) : %2"),
                     QStringLiteral("The database server %1 refuses the login (user, password "
                                    "or database): %2"))
      .arg(r.nom(), detail);
}

}  // namespace

QString Reglage::nom() const {
  if (!service.isEmpty() && base.isEmpty()) return QStringLiteral("service ") + service;
  QString h = hote.isEmpty() ? QStringLiteral("localhost") : hote;
  if (port <= 0) return QStringLiteral("%1/%2").arg(h, base);
  return QStringLiteral("%1:%2/%3").arg(h).arg(port).arg(base);
}

QString chemin_reglage() { return RenvoiChemin(QStringLiteral("orifex_serveur.ini")); }

bool service_valide(const QString& service) {
  static const QRegularExpression motif(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]{0,62}$"));
  return motif.match(service).hasMatch();
}

bool schema_valide(const QString& schema) {
  static const QRegularExpression motif(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
  return motif.match(schema).hasMatch();
}

namespace {

// The keys the section may hold; any other is refused, naming it, rather than ignored.
const char* const kCles[] = {"hote", "port", "base", "schema", "utilisateur", "service"};

// Whether a key names a password, in French or English, however it is written ("mot_de_passe",
// "MotDePasse", "mdp", "pwd", "passwd", "password", "pass"...): such a key is refused with
// the reason, whatever its value.
bool cle_mot_de_passe(const QString& cle) {
  QString n;
  for (const QChar c : cle.normalized(QString::NormalizationForm_KD)) {
    if (c.isLetterOrNumber()) n.append(c.toLower());
  }
  for (const char* m : {"pass", "pwd", "mdp", "motde", "secret", "kennwort"}) {
    if (n.contains(QLatin1String(m))) return true;
  }
  return false;
}

// The keys of section [Serveur] as the file writes them, in order: each line "key = value",
// a line that begins with ";" or "#" a comment, and a value followed by blanks and ";" (or
// "#") keeps only what is before them, so that "port=5432   ; the default" reads 5432.
// The file is read by the suite's one reader of settings files (common/fichier_ini.h), as the
// administrator writes it on the system it lives on: UTF-8, with or without the byte-order
// mark that common Windows editors put first. Every line is taken or the file is refused
// naming it (`refus`, without the file's name): a line outside the section, another section,
// a line that is no "key = value", or bytes that are not UTF-8 would otherwise leave the
// workstation on the folder's files while its user believes it is on the server.
struct CleLue {
  QString cle;
  QString valeur;
  int ligne = 0;
};
QList<CleLue> cles_section(const ContenuIni& contenu, QString* refus) {
  QList<CleLue> r;
  refus->clear();
  bool section_vue = false;
  for (const LigneIni& l : contenu.lignes()) {
    const int numero = l.numero;
    const QString ligne = citer_ligne(l.texte);
    // Told where the section goes, rather than only that the line comes before any.
    if (l.sorte == LigneIni::Sorte::Cle && !section_vue) {
      *refus = texte_local(QStringLiteral("la ligne %1 « %2 » vient avant la section [Serveur], "
                                          "qui doit ouvrir le fichier"),
                           QStringLiteral("line %1 \"%2\" comes before section [Serveur], which "
                                          "must open the file"))
                   .arg(numero)
                   .arg(ligne);
      return {};
    }
    if (!l.refus.isEmpty()) {
      *refus = l.refus;
      return {};
    }
    if (l.sorte == LigneIni::Sorte::Vide || l.sorte == LigneIni::Sorte::Commentaire) continue;
    if (l.sorte == LigneIni::Sorte::Section) {
      if (l.nom.compare(kSection, Qt::CaseInsensitive) != 0) {
        *refus = texte_local(QStringLiteral("la ligne %1 « %2 » n'est pas la section du réglage, "
                                            "qui s'écrit [Serveur]"),
                             QStringLiteral("line %1 \"%2\" is not the setting's section, "
                                            "which is written [Serveur]"))
                     .arg(numero)
                     .arg(ligne);
        return {};
      }
      if (section_vue) {
        *refus = texte_local(QStringLiteral("la section [Serveur] est donnée deux fois (ligne %1)"),
                             QStringLiteral("section [Serveur] is given twice (line %1)"))
                     .arg(numero);
        return {};
      }
      section_vue = true;
      continue;
    }
    CleLue c;
    c.ligne = numero;
    c.cle = l.nom;
    QString v = l.valeur;
    static const QRegularExpression commentaire(QStringLiteral("(^|\\s)[;#].*$"));
    v.remove(commentaire);
    c.valeur = v.trimmed();
    r.append(std::move(c));
  }
  return r;
}

}  // namespace

std::optional<Reglage> lire_reglage(QString* refus) {
  if (refus) refus->clear();
  const QString chemin = chemin_reglage();
  auto refuser = [&](const QString& pourquoi) -> std::optional<Reglage> {
    if (refus) {
      *refus = texte_local(QStringLiteral("Le réglage du serveur (%1) est refusé : %2"),
                           QStringLiteral("The server setting (%1) is refused: %2"))
                   .arg(chemin, pourquoi);
    }
    return std::nullopt;
  };
  // Looked at before it is read: a folder, a named pipe or a link that names nothing in its
  // place, or a file past the bound, is refused as such, never taken for no file at all.
  const ContenuIni contenu = ContenuIni::lire(chemin, Encodage::Utf8);
  if (contenu.etat() == ContenuIni::Etat::Absent) return std::nullopt;
  QString ligne_refusee;
  const QList<CleLue> cles = cles_section(contenu, &ligne_refusee);
  if (!ligne_refusee.isEmpty()) return refuser(ligne_refusee);
  if (contenu.etat() == ContenuIni::Etat::Refuse) return refuser(contenu.refus());
  // An empty file, or one of comments or a section alone, says nothing of a server: what was
  // meant cannot be told, so it is not taken for the folder.
  if (cles.isEmpty()) {
    return refuser(texte_local(QStringLiteral("le fichier ne donne aucune clé ; nommez la base du "
                                              "serveur (« base » ou « service ») ou, pour "
                                              "travailler sur les fichiers du dossier, supprimez "
                                              "le fichier"),
                               QStringLiteral("the file gives no key; name the server's database "
                                              "(\"base\" or \"service\") or, to work on the "
                                              "folder's files, remove the file")));
  }
  QHash<QString, QString> valeurs;
  for (const CleLue& c : cles) {
    const QString cle = c.cle.toLower();
    if (cle_mot_de_passe(c.cle)) {
      return refuser(texte_local(
          QStringLiteral("la clé « %1 » (ligne %2) nomme un mot de passe, qui n'a pas sa place "
                         "dans ce fichier ; mettez-le dans le fichier ~/.pgpass de chaque "
                         "utilisateur, ou un fichier de service")
              .arg(c.cle)
              .arg(c.ligne),
          QStringLiteral("key \"%1\" (line %2) names a password, which has no place in this "
                         "file; put it in each user's ~/.pgpass file, or a service file")
              .arg(c.cle)
              .arg(c.ligne)));
    }
    if (std::none_of(std::begin(kCles), std::end(kCles),
                     [&](const char* k) { return cle == QLatin1String(k); })) {
      QStringList connues;
      for (const char* k : kCles) connues << QString::fromLatin1(k);
      return refuser(texte_local(QStringLiteral("la clé « %1 » (ligne %2) n'est pas une clé du "
                                                "réglage (%3)"),
                                 QStringLiteral("key \"%1\" (line %2) is not a key of the "
                                                "setting (%3)"))
                         .arg(c.cle)
                         .arg(c.ligne)
                         .arg(connues.join(QStringLiteral(", "))));
    }
    if (valeurs.contains(cle)) {
      return refuser(texte_local(QStringLiteral("la clé « %1 » est donnée deux fois (ligne %2)"),
                                 QStringLiteral("key \"%1\" is given twice (line %2)"))
                         .arg(c.cle)
                         .arg(c.ligne));
    }
    valeurs.insert(cle, c.valeur);
  }
  Reglage r;
  r.hote = valeurs.value(QStringLiteral("hote"));
  r.base = valeurs.value(QStringLiteral("base"));
  r.utilisateur = valeurs.value(QStringLiteral("utilisateur"));
  r.service = valeurs.value(QStringLiteral("service"));
  if (!r.actif()) {
    // A file that names a host, a port, a role or a schema but no database means a server all
    // the same: it is refused, not taken as the folder.
    for (const CleLue& c : cles) {
      if (c.valeur.isEmpty()) continue;
      return refuser(texte_local(QStringLiteral("la clé « %1 » (ligne %2) est donnée, mais ni "
                                                "« base » ni « service » ne nomme la base du "
                                                "serveur"),
                                 QStringLiteral("key \"%1\" (line %2) is given, but neither "
                                                "\"base\" nor \"service\" names the server's "
                                                "database"))
                         .arg(c.cle)
                         .arg(c.ligne));
    }
    return std::nullopt;
  }
  // A service is the name of a pg_service.conf entry, nothing more: "orifex password=x" or
  // "orifex sslmode=require" would carry options past the entry (a password after all, a
  // weaker TLS mode than the office's).
  if (!r.service.isEmpty() && !service_valide(r.service)) {
    return refuser(texte_local(QStringLiteral("« %1 » n'est pas un nom de service (lettres, "
                                              "chiffres, _ . et -, sans espace ni « = » : les "
                                              "options de connexion vont dans l'entrée du "
                                              "service)"),
                               QStringLiteral("\"%1\" is not a service name (letters, digits, "
                                              "_ . and -, without blanks or \"=\": connection "
                                              "options go in the service entry)"))
                       .arg(r.service));
  }
  const QString port = valeurs.value(QStringLiteral("port"));
  if (!port.isEmpty()) {
    bool ok = false;
    const int p = port.toInt(&ok);
    if (!ok || p < 1 || p > 65535) {
      return refuser(texte_local(QStringLiteral("« %1 » n'est pas un port (1 à 65535)"),
                                 QStringLiteral("\"%1\" is not a port (1 to 65535)"))
                         .arg(port));
    }
    r.port = p;
  }
  const QString schema = valeurs.value(QStringLiteral("schema"));
  if (!schema.isEmpty()) r.schema = schema;
  // PostgreSQL cuts a longer name to its first 63 bytes without a word: two settings that
  // differ past them would share one installation.
  if (const qsizetype octets = r.schema.toUtf8().size(); octets > 63) {
    return refuser(texte_local(QStringLiteral("le nom de schéma « %1 » a %2 octets, 63 au plus "
                                              "(PostgreSQL couperait le reste)"),
                               QStringLiteral("schema name \"%1\" has %2 bytes, at most 63 "
                                              "(PostgreSQL would cut the rest)"))
                       .arg(r.schema)
                       .arg(octets));
  }
  if (!schema_valide(r.schema)) {
    return refuser(texte_local(QStringLiteral("« %1 » n'est pas un nom de schéma accepté (lettres "
                                              "minuscules, chiffres et _, 63 au plus)"),
                               QStringLiteral("\"%1\" is not an accepted schema name (lower-case "
                                              "letters, digits and _, 63 at most)"))
                       .arg(r.schema));
  }
  return r;
}

namespace {
// The setting as the program read it once, with the file it read it from: the stores are
// chosen for the program's life, so that a file changed while it runs never sends half of an
// operation to one store and half to the other. Another program folder (a test's) is read anew.
struct ReglageLu {
  std::mutex garde;
  bool lu = false;
  QString chemin;
  std::optional<Reglage> reglage;
  QString refus;
};
ReglageLu& reglage_lu() {
  static ReglageLu l;
  return l;
}
}  // namespace

std::optional<Reglage> reglage_programme(QString* refus) {
  if (refus) refus->clear();
  if (reglage_est_impose()) return reglage_impose();
  ReglageLu& l = reglage_lu();
  const std::lock_guard<std::mutex> garde(l.garde);
  const QString chemin = chemin_reglage();
  if (!l.lu || l.chemin != chemin) {
    l.reglage = lire_reglage(&l.refus);
    l.chemin = chemin;
    l.lu = true;
  }
  if (refus) *refus = l.refus;
  return l.reglage;
}

void imposer_reglage(std::optional<Reglage> r) {
  fermer();
  reglage_impose() = std::move(r);
  reglage_est_impose() = reglage_impose().has_value();
  {
    // Back to the file: read again at the next use.
    const std::lock_guard<std::mutex> garde(reglage_lu().garde);
    reglage_lu().lu = false;
  }
  ++generation_reglage;
}

bool serveur_actif() {
  QString refus;
  return reglage_programme(&refus).has_value() || !refus.isEmpty();
}

QString serveur_injoignable(const Reglage& r, const QString& detail) {
  return texte_local(QStringLiteral("Le serveur de base de données %1 ne peut pas être joint, ou "
                                    "a coupé la connexion : %2"),
                     QStringLiteral("The database server %1 cannot be reached, or dropped the "
                                    "connection: %2"))
      .arg(r.nom(), detail);
}

namespace {

std::atomic<int> attente_reponse_reglee{0};

int attente_reponse_maximale() {
  const int r = attente_reponse_reglee;
  return r > 0 ? r : ATTENTE_REPONSE_MAXIMALE_MS;
}

// How often the thread that waits for an exchange looks at it again and, past a second, tells
// the wait follower (which paints the windows while it says the wait).
constexpr int kPasEchangeMs = 20;

// What is waited for, as the wait follower's window says it ("En attente de la réponse du
// serveur …").
QString reponse_attendue(const Reglage& r) {
  return texte_local(QStringLiteral("la réponse du serveur %1"), QStringLiteral("the answer of server %1"))
      .arg(r.nom());
}

// A server that has not answered within the longest wait, or whose wait the user gave up.
QString texte_sans_reponse(const Reglage& r, qint64 ms, bool abandon) {
  const qint64 s = std::max<qint64>(1, (ms + 500) / 1000);
  if (abandon) {
    return texte_local(QStringLiteral("L'attente de la réponse du serveur de base de données %1 a été "
                                      "abandonnée au bout de %2 s : la connexion est coupée, rien "
                                      "n'a été écrit"),
                       QStringLiteral("The wait for an answer from database server %1 was given up "
                                      "after %2 s: the connection is cut, nothing was written"))
        .arg(r.nom())
        .arg(s);
  }
  return texte_local(QStringLiteral("Le serveur de base de données %1 ne répond plus depuis %2 s (le "
                                    "serveur arrêté ou figé, son disque bloqué, le réseau coupé) : "
                                    "la connexion est coupée, rien n'a été écrit ; réessayez une "
                                    "fois le serveur revenu"),
                     QStringLiteral("Database server %1 has not answered for %2 s (the server "
                                    "stopped or frozen, its disk stalled, the network cut): the "
                                    "connection is cut, nothing was written; try again once the "
                                    "server is back"))
      .arg(r.nom())
      .arg(s);
}

// A save whose commit went to the server but whose answer did not come back, and which the
// server could not be asked about since; `raison`, when given, says why it cannot be asked now.
QString texte_enregistrement_incertain(const Reglage& r, const QString& raison) {
  QString t = texte_local(QStringLiteral("Le serveur de base de données %1 n'a pas répondu à la "
                                         "validation de l'enregistrement, qui a donc pu être fait : "
                                         "enregistrez de nouveau une fois le serveur revenu ; le "
                                         "programme lui demandera d'abord s'il l'a été, et ne "
                                         "l'enregistrera jamais deux fois."),
                          QStringLiteral("Database server %1 did not answer the commit of the "
                                         "save, which may therefore have been made: save again "
                                         "once the server is back; the program will first ask it "
                                         "whether it was, and will never save it twice."))
                  .arg(r.nom());
  if (!raison.isEmpty()) t += QLatin1Char('\n') + raison;
  return t;
}

// A call made from the events of this connection's own wait (a timer, a window's message,
// handled while a follower says the wait).
QString texte_deja_en_attente(const Reglage& r) {
  return texte_local(QStringLiteral("une opération de ce poste attend déjà le serveur %1 : "
                                    "réessayez une fois qu'elle est finie"),
                     QStringLiteral("an operation of this workstation is already waiting for "
                                    "server %1: try again once it is over"))
      .arg(r.nom());
}

}  // namespace

void regler_attente_reponse_maximale(int ms) { attente_reponse_reglee = std::max(ms, 0); }

// The thread that makes one connection's exchanges with the server, one at a time and in the
// order they were asked; the thread that asked waits for each in steps (Connexion::echanger).
class Connexion::Echangeur {
 public:
  Echangeur() : fil_([this] { tourner(); }) {}
  ~Echangeur() {
    {
      const std::lock_guard<std::mutex> g(m_);
      fin_ = true;
    }
    cv_.notify_all();
    fil_.join();
  }
  Echangeur(const Echangeur&) = delete;
  Echangeur& operator=(const Echangeur&) = delete;

  void lancer(std::function<void()> appel) {
    {
      const std::lock_guard<std::mutex> g(m_);
      file_.push_back(std::move(appel));
      ++lances_;
    }
    cv_.notify_all();
  }
  // Whether every exchange asked has ended, waited for up to `ms` (negative: until it has).
  bool attendre(int ms) {
    std::unique_lock<std::mutex> g(m_);
    const auto finis = [this] { return finis_ == lances_; };
    if (ms < 0) {
      cv_.wait(g, finis);
      return true;
    }
    return cv_.wait_for(g, std::chrono::milliseconds(ms), finis);
  }
  bool libre() {
    const std::lock_guard<std::mutex> g(m_);
    return finis_ == lances_;
  }

 private:
  void tourner() {
    std::unique_lock<std::mutex> g(m_);
    for (;;) {
      cv_.wait(g, [this] { return fin_ || !file_.empty(); });
      if (file_.empty()) return;
      std::function<void()> appel = std::move(file_.front());
      file_.pop_front();
      g.unlock();
      appel();
      appel = nullptr;
      g.lock();
      ++finis_;
      cv_.notify_all();
    }
  }
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> file_;
  quint64 lances_ = 0;
  quint64 finis_ = 0;
  bool fin_ = false;
  std::thread fil_;  // last: started once the rest is made
};

Connexion::Connexion(const Reglage& reglage, const QString& nom_connexion)
    : reglage_(reglage), nom_(nom_connexion) {}

Connexion::~Connexion() {
  // An exchange left to end by itself (a connection being made) ends first: it uses the driver.
  echangeur_.reset();
  {
    QSqlDatabase db = QSqlDatabase::database(nom_, false);
    if (db.isValid()) db.close();
  }
  if (QSqlDatabase::contains(nom_)) QSqlDatabase::removeDatabase(nom_);
}

QSqlDatabase Connexion::base() const { return QSqlDatabase::database(nom_, false); }

bool Connexion::ok() const {
  // A connection still being made, by an exchange whose wait was given up, is not open yet.
  if (echangeur_ && !echangeur_->libre()) return false;
  const QSqlDatabase db = base();
  PGconn* c = connexion_libpq(db);
  return db.isOpen() && c && PQstatus(c) == CONNECTION_OK;
}

bool Connexion::repond() {
  if (!ok()) return false;
  PGconn* c = connexion_libpq(base());
  bool vivante = false;
  return echanger([&] { vivante = repond_echange(c); }) && vivante;
}

bool Connexion::hors_attente() {
  if (!dans_attente_) return true;
  echec(Panne::Attente, texte_deja_en_attente(reglage_));
  return false;
}

void Connexion::couper() {
  // The exchange under way is blocked in libpq on the socket: shut, it ends at once, and libpq
  // marks the connection broken. Nothing is read of libpq's state but the socket's number.
  if (PGconn* c = connexion_libpq(base())) {
    const int fd = PQsocket(c);
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
  }
}

bool Connexion::echanger(const std::function<void()>& appel, bool coupable) {
  if (!echangeur_) echangeur_ = std::make_unique<Echangeur>();
  coupe_ = false;
  echangeur_->lancer(appel);
  QElapsedTimer montre;
  montre.start();
  const int limite = attente_reponse_maximale();
  for (;;) {
    if (echangeur_->attendre(kPasEchangeMs)) return true;
    const qint64 ecoule = montre.elapsed();
    bool continuer = ecoule < limite;
    dans_attente_ = true;
    if (continuer && ecoule >= REPONSE_DITE_APRES_MS) {
      AvancementAttente ou;
      ou.objet = reponse_attendue(reglage_);
      ou.ecoule_ms = ecoule;
      ou.limite_ms = limite;
      continuer = attente_continue(ou);
    }
    dans_attente_ = false;
    if (continuer || echangeur_->attendre(0)) continue;
    if (coupable) {
      couper();
      echangeur_->attendre(-1);
    }
    coupe_ = true;
    const bool abandon = ecoule < limite;
    echec(abandon ? Panne::Attente : Panne::Injoignable, texte_sans_reponse(reglage_, ecoule, abandon));
    return false;
  }
}

bool Connexion::executer_requete(QSqlQuery& q, const QString& sql, const QVariantList& valeurs) {
  bool fait = false;
  return echanger([&] { fait = executer_une_fois(q, sql, valeurs); }) && fait;
}

void Connexion::liberer(QSqlQuery& q) {
  // The statement is freed on the server (a prepared statement's DEALLOCATE) as an exchange,
  // never on this thread, where a server that stopped answering would hold it; on a connection
  // already broken libpq sends nothing. What failed before stays the failure said.
  if (!ok()) {
    q = QSqlQuery();
    return;
  }
  const bool coupe = coupe_;
  const Panne panne = panne_;
  const QString erreur = erreur_;
  echanger([&] { q = QSqlQuery(); });
  coupe_ = coupe;
  panne_ = panne;
  erreur_ = erreur;
}

void Connexion::echec(Panne panne, const QString& texte) {
  panne_ = panne;
  erreur_ = texte;
}

bool Connexion::ouvrir() {
  if (!reglage_.actif()) {
    if (panne_ != Panne::Reglage) {
      echec(Panne::Reglage, texte_local(QStringLiteral("aucun serveur n'est réglé"),
                                        QStringLiteral("no server is set")));
    }
    return false;
  }
  if (!hors_attente()) return false;
  // A connection still being made by an exchange whose wait was given up ends first.
  if (echangeur_ && !echangeur_->libre() && !echanger([] {}, false)) return false;
  if (ok() && session_reglee_) return true;
  QSqlDatabase db = QSqlDatabase::contains(nom_) ? QSqlDatabase::database(nom_, false)
                                                 : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nom_);
  if (!db.isValid()) {
    echec(Panne::Autre, texte_local(QStringLiteral("le pilote PostgreSQL de Qt (QPSQL) manque"),
                                    QStringLiteral("Qt's PostgreSQL driver (QPSQL) is missing")));
    return false;
  }
  // A connection made by an exchange whose wait was given up, and open since, is kept.
  const bool deja_ouverte = ok();
  if (!deja_ouverte) {
    session_reglee_ = false;
    db.close();
  }
  db.setHostName(reglage_.hote);
  db.setPort(reglage_.port > 0 ? reglage_.port : -1);
  db.setDatabaseName(reglage_.base);
  db.setUserName(reglage_.utilisateur);
  // Only what the setting names: the TLS mode, the root certificate and whatever the setting
  // leaves out come from the office's own libpq means (PGSSLMODE and the other PG* variables,
  // the pg_service.conf entry), and libpq's own default (sslmode=prefer) where nothing is set.
  // Qt's driver builds libpq's connection string itself: it quotes the host, database and user,
  // but pastes the options as they stand, so each option here is a checked name (the service,
  // refused by lire_reglage unless it is one) or a value made of safe characters, quoted too.
  QString options = QStringLiteral("application_name=") + nom_application();
  if (qEnvironmentVariableIsEmpty("PGCONNECT_TIMEOUT")) options += QStringLiteral(";connect_timeout=5");
  if (!reglage_.service.isEmpty()) {
    if (!service_valide(reglage_.service)) {
      echec(Panne::Reglage,
            texte_local(QStringLiteral("« %1 » n'est pas un nom de service"),
                        QStringLiteral("\"%1\" is not a service name"))
                .arg(reglage_.service));
      return false;
    }
    options += QStringLiteral(";service=") + valeur_conninfo(reglage_.service);
  }
  db.setConnectOptions(options);
  QElapsedTimer horloge;
  horloge.start();
  bool reessaye = false;
  while (!deja_ouverte) {
    // Made by the exchange thread, which libpq holds for up to connect_timeout when the
    // server does not answer: what it uses is its own, for a wait given up leaves it to end.
    const auto ouvert = std::make_shared<bool>(false);
    if (!echanger([db, ouvert]() mutable { *ouvert = db.open(); }, false)) return false;
    if (*ouvert) break;
    const QString detail = db.lastError().databaseText().trimmed();
    switch (faute_certificat(detail)) {
      case FauteCertificat::serveur:
        echec(Panne::Injoignable, texte_refus_certificat(reglage_, detail));
        return false;
      case FauteCertificat::poste:
        echec(Panne::Connexion, texte_certificat_poste(reglage_, detail));
        return false;
      case FauteCertificat::autre:
        echec(Panne::Injoignable, texte_certificat_autre(reglage_, detail));
        return false;
      case FauteCertificat::aucune:
        break;
    }
    // Whether the server answers tells a server out of reach from a refused login, and a
    // server starting (or stopping, or recovering), which refuses every login for a while.
    const auto ping = std::make_shared<PGPing>(PQPING_NO_RESPONSE);
    if (!echanger([r = reglage_, ping] { *ping = sonder(r); }, false)) return false;
    if (*ping == PQPING_REJECT) {
      AvancementAttente ou;
      ou.objet = texte_local(QStringLiteral("le serveur %1, qui démarre"),
                             QStringLiteral("server %1, which is starting"))
                     .arg(reglage_.nom());
      ou.ecoule_ms = horloge.elapsed();
      ou.limite_ms = ATTENTE_DEMARRAGE_MS;
      bool continuer = ou.ecoule_ms < ATTENTE_DEMARRAGE_MS;
      if (continuer) {
        dans_attente_ = true;
        continuer = attente_continue(ou);
        dans_attente_ = false;
      }
      if (continuer) {
        QThread::msleep(ETAPE_DEMARRAGE_MS);
        continue;
      }
      echec(Panne::Injoignable, texte_serveur_demarre(reglage_, detail));
      return false;
    }
    if (*ping == PQPING_OK && !reessaye) {
      // The server answers now, but the open may have failed before it did (a server that
      // finished starting between the two): tried once more before the login is said refused.
      reessaye = true;
      continue;
    }
    if (*ping == PQPING_OK) {
      echec(Panne::Connexion, texte_refus_connexion(reglage_, detail));
    } else {
      echec(Panne::Injoignable, serveur_injoignable(reglage_, detail));
    }
    return false;
  }
  regler_tcp(connexion_libpq(db));
  QSqlQuery q(db);
  // Every text goes both ways in UTF-8, whatever the server's default. A workstation gone in
  // the middle of a save (a cut cable, a computer switched off) holds its rows on the server no
  // longer than the longest wait for them: the server ends a session left idle in a
  // transaction that long, and its transaction is rolled back.
  if (!executer_requete(q, QStringLiteral("SET client_encoding = 'UTF8'; SET "
                                          "idle_in_transaction_session_timeout = %1")
                               .arg(ATTENTE_MAXIMALE_MS))) {
    if (!coupe_) echec_sql(q.lastError());
    return false;
  }
  session_reglee_ = true;
  panne_ = Panne::Aucune;
  erreur_.clear();
  return true;
}

namespace {
QString entre_guillemets(const QString& n) {
  QString e = n;
  e.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + e + QLatin1Char('"');
}
}  // namespace

QString Connexion::schema_sql() const { return entre_guillemets(reglage_.schema); }

QString Connexion::table(const QString& nom) const {
  return schema_sql() + QLatin1Char('.') + entre_guillemets(nom);
}

void Connexion::echec_sql(const QSqlError& e) {
  etat_sql_ = e.nativeErrorCode();
  const QString detail = e.databaseText().trimmed().isEmpty() ? e.text().trimmed()
                                                              : e.databaseText().trimmed();
  PGconn* c = connexion_libpq(base());
  if (etat_injoignable(etat_sql_) || !c || PQstatus(c) != CONNECTION_OK) {
    echec(Panne::Injoignable, serveur_injoignable(reglage_, detail));
  } else if (etat_sql_ == QStringLiteral("42501")) {
    echec(Panne::Connexion, texte_refus_droits(reglage_, detail));
  } else if (etat_sql_.startsWith(QStringLiteral("28")) || etat_sql_ == QStringLiteral("3D000")) {
    echec(Panne::Connexion, texte_refus_connexion(reglage_, detail));
  } else if (etat_sql_.startsWith(QStringLiteral("23"))) {
    echec(Panne::Conflit, detail);
  } else {
    echec(Panne::Autre, texte_local(QStringLiteral("le serveur %1 a refusé l'opération : %2"),
                                    QStringLiteral("server %1 refused the operation: %2"))
                            .arg(reglage_.nom(), detail));
  }
}

bool Connexion::executer_une_fois(QSqlQuery& q, const QString& sql, const QVariantList& valeurs) {
  // The driver makes a statement with values a prepared statement, which the server takes for
  // queries and changes of rows only: a statement without values (the making of the tables)
  // goes as it stands.
  if (valeurs.isEmpty()) return q.exec(sql);
  if (!q.prepare(sql)) return false;
  for (const QVariant& v : valeurs) q.addBindValue(v);
  return q.exec();
}

QString Connexion::qui_tient() {
  // The workstations in a transaction that holds a lock on a table of the store: the one that
  // holds this statement up is among them. Another role's sessions may show no name.
  QSqlQuery q(base());
  QStringList qui;
  if (executer_requete(q,
                       QStringLiteral("SELECT DISTINCT a.application_name, host(a.client_addr) FROM pg_locks l "
                                      "JOIN pg_stat_activity a ON a.pid = l.pid "
                                      "JOIN pg_class c ON c.oid = l.relation JOIN pg_namespace n ON n.oid = c.relnamespace "
                                      "WHERE l.granted AND l.pid <> pg_backend_pid() AND n.nspname = ? "
                                      "AND a.xact_start IS NOT NULL ORDER BY 1, 2"),
                       {reglage_.schema})) {
    while (q.next()) {
      QString nom = q.value(0).toString();
      const QString adresse =
          q.value(1).isNull() ? texte_local(QStringLiteral("connexion locale"),
                                            QStringLiteral("local connection"))
                              : q.value(1).toString();
      if (nom.isEmpty()) nom = texte_local(QStringLiteral("un poste"), QStringLiteral("a workstation"));
      qui << QStringLiteral("%1 (%2)").arg(nom, adresse);
    }
  }
  liberer(q);
  return qui.join(QStringLiteral(", "));
}

bool Connexion::executer(const QString& sql, const QVariantList& valeurs, QSqlQuery* resultat) {
  if (!hors_attente()) return false;
  if (!en_transaction_ && !ouvrir()) return false;
  QSqlDatabase db = base();
  QSqlQuery q(db);
  // What is handed over replaces what the caller held, whose statement is freed then: on the
  // exchange thread, as every exchange; the statement made here, when not handed over, too.
  const auto rendre = [&] {
    if (resultat && resultat->driver() == q.driver()) {
      echanger([&] { *resultat = std::move(q); });
    } else if (resultat) {
      *resultat = std::move(q);
    } else if (!valeurs.isEmpty()) {
      liberer(q);
    }
  };
  if (!en_transaction_) {
    bool fait = executer_requete(q, sql, valeurs);
    // A connection the server dropped since the last operation (a restart) is found dead by
    // this statement: opened again, the statement is sent once more. Outside a transaction
    // every statement here reads, or writes a whole row again. One given up or cut for want of
    // an answer is not sent again.
    if (!fait && !coupe_ && !repond() && !coupe_ && ouvrir()) {
      liberer(q);
      q = QSqlQuery(base());
      fait = executer_requete(q, sql, valeurs);
    }
    if (!fait) {
      if (!coupe_) echec_sql(q.lastError());
      liberer(q);
      return false;
    }
    rendre();
    return true;
  }
  // Within a transaction: each statement behind a savepoint, so that one stopped by the lock
  // timeout is taken back alone and tried again while the follower lets the wait go on.
  QSqlQuery point(db);
  QElapsedTimer horloge;
  horloge.start();
  for (;;) {
    if (!executer_requete(point, QStringLiteral("SAVEPOINT orifex_attente"))) {
      if (!coupe_) echec_sql(point.lastError());
      liberer(q);
      return false;
    }
    if (executer_requete(q, sql, valeurs)) {
      if (!executer_requete(point, QStringLiteral("RELEASE SAVEPOINT orifex_attente"))) {
        if (!coupe_) echec_sql(point.lastError());
        liberer(q);
        return false;
      }
      rendre();
      return true;
    }
    const QSqlError e = q.lastError();
    if (coupe_ || e.nativeErrorCode() != QStringLiteral("55P03")) {
      if (!coupe_) echec_sql(e);
      liberer(q);
      return false;
    }
    if (!executer_requete(point, QStringLiteral("ROLLBACK TO SAVEPOINT orifex_attente"))) {
      if (!coupe_) echec_sql(point.lastError());
      liberer(q);
      return false;
    }
    AvancementAttente ou;
    ou.objet = texte_local(QStringLiteral("le serveur %1"), QStringLiteral("server %1"))
                   .arg(reglage_.nom());
    ou.occupant = qui_tient();
    ou.ecoule_ms = horloge.elapsed();
    ou.limite_ms = ATTENTE_MAXIMALE_MS;
    bool continuer = !coupe_ && ou.ecoule_ms < ATTENTE_MAXIMALE_MS;
    if (continuer) {
      dans_attente_ = true;
      continuer = attente_continue(ou);
      dans_attente_ = false;
    }
    if (coupe_) {
      liberer(q);
      return false;
    }
    if (!continuer) {
      const QString qui = ou.occupant.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(ou.occupant);
      echec(Panne::Attente,
            attente_abandonnee()
                ? texte_local(QStringLiteral("l'attente d'un autre poste%1 sur le serveur %2 a été "
                                             "abandonnée : rien n'a été écrit"),
                              QStringLiteral("the wait for another workstation%1 on server %2 was "
                                             "given up: nothing was written"))
                      .arg(qui, reglage_.nom())
                : texte_local(QStringLiteral("un autre poste%1 tient le serveur %2 depuis trop "
                                             "longtemps : rien n'a été écrit"),
                              QStringLiteral("another workstation%1 has held server %2 too long: "
                                             "nothing was written"))
                      .arg(qui, reglage_.nom()));
      liberer(q);
      return false;
    }
    q.finish();
  }
}

Connexion::Issue Connexion::transaction_jeton(const std::function<bool()>& corps, const QString& jeton) {
  QSqlQuery q(base());
  bool debut = executer_requete(q, QStringLiteral("BEGIN"));
  if (!debut && !coupe_) {
    // A connection the server dropped since the last operation is found dead here: nothing
    // has begun, so it is opened again once.
    if (repond() || coupe_ || !ouvrir()) {
      if (!coupe_) echec_sql(q.lastError());
      return Issue::Refusee;
    }
    q = QSqlQuery(base());
    debut = executer_requete(q, QStringLiteral("BEGIN"));
  }
  if (!debut) {
    if (!coupe_) echec_sql(q.lastError());
    return Issue::Refusee;
  }
  en_transaction_ = true;
  bool reussi = executer_requete(q, QStringLiteral("SET LOCAL lock_timeout = '%1ms'").arg(ETAPE_ATTENTE_MS));
  if (!reussi && !coupe_) echec_sql(q.lastError());
  reussi = reussi && corps();
  // The save's own token, in the same transaction: committed with it, or not at all.
  if (reussi && !jeton.isEmpty()) {
    reussi = executer(QStringLiteral("INSERT INTO %1 (jeton) VALUES (?)").arg(table(QStringLiteral("enregistrement"))),
                      {jeton});
  }
  en_transaction_ = false;
  if (reussi) {
    if (executer_requete(q, QStringLiteral("COMMIT"))) {
      panne_ = Panne::Aucune;
      return Issue::Faite;
    }
    if (!coupe_) echec_sql(q.lastError());
    // The server that answers refused the commit: nothing was written. One whose answer was
    // lost (the connection cut or dropped) may or may not have committed.
    if (!ok()) return jeton.isEmpty() ? Issue::Refusee : Issue::Incertaine;
  }
  if (ok()) {
    QSqlQuery annule(base());
    executer_requete(annule, QStringLiteral("ROLLBACK"));
  }
  return Issue::Refusee;
}

bool Connexion::transaction(const std::function<bool()>& corps) {
  if (en_transaction_) return corps();
  if (!hors_attente()) return false;
  if (!ouvrir()) return false;
  // A commit whose answer was lost may or may not have happened: the connection is gone, and
  // the caller says the save failed; the store's checks (the duplicate, the number taken) keep
  // a second try from writing it twice, and a save that must be found again carries its token
  // (transaction_identifiee).
  return transaction_jeton(corps, {}) == Issue::Faite;
}

bool Connexion::jetons_possibles() {
  if (jetons_ >= 0) return jetons_ == 1;
  const QString t = table(QStringLiteral("enregistrement"));
  // Made once, by the first workstation that saves, beside the tables an earlier version made
  // and without changing them; a role that may not make it or write it saves without tokens.
  const auto droits = [&]() -> std::optional<bool> {
    QSqlQuery q;
    if (!executer(QStringLiteral("SELECT t.oid IS NOT NULL, has_table_privilege(t.oid, 'SELECT, INSERT') "
                                 "FROM (SELECT to_regclass(?) AS oid) t"),
                  {t}, &q) ||
        !q.next()) {
      return std::nullopt;
    }
    if (!q.value(0).toBool()) return false;
    return q.value(1).toBool() ? std::optional<bool>(true) : std::optional<bool>();
  };
  std::optional<bool> d = droits();
  if (d && !*d) {
    transaction([&] {
      return executer(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"), {reglage_.schema}) &&
             executer(QStringLiteral("SET LOCAL client_min_messages = warning")) &&
             executer(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (jeton text PRIMARY KEY, fait "
                                     "timestamptz NOT NULL DEFAULT now())")
                          .arg(t)) &&
             executer(QStringLiteral("CREATE INDEX IF NOT EXISTS enregistrement_fait ON %1 (fait)").arg(t));
    });
    d = droits();
  }
  if (!ok()) return false;  // the server gone meanwhile: asked again at the next save
  jetons_ = d && *d ? 1 : 0;
  if (jetons_ == 1) {
    // A token is asked about only by the program that saved it, within its run: the old ones go.
    executer(QStringLiteral("DELETE FROM %1 WHERE fait < now() - interval '7 days'").arg(t));
  }
  panne_ = Panne::Aucune;
  erreur_.clear();
  return jetons_ == 1;
}

std::optional<bool> Connexion::jeton_enregistre(const QString& jeton) {
  if (!ouvrir()) return std::nullopt;
  // Claiming the token waits for a transaction that still holds it (a commit under way on the
  // connection that was lost, or one left idle until the server ends it): once claimed or
  // refused, the other's fate is known for sure. The claim itself is taken back.
  std::optional<bool> fait;
  transaction_jeton(
      [&] {
        QSqlQuery q;
        if (!executer(QStringLiteral("INSERT INTO %1 (jeton) VALUES (?) ON CONFLICT (jeton) DO "
                                     "NOTHING RETURNING jeton")
                          .arg(table(QStringLiteral("enregistrement"))),
                      {jeton}, &q)) {
          return false;
        }
        fait = !q.next();
        return false;
      },
      {});
  return fait;
}

bool Connexion::en_doute(const QString& cle) const {
  return std::any_of(doutes_.cbegin(), doutes_.cend(),
                     [&](const QPair<QString, QString>& d) { return d.first == cle; });
}

bool Connexion::transaction_identifiee(const QString& cle, const std::function<bool()>& corps,
                                       bool* retrouvee) {
  if (retrouvee) *retrouvee = false;
  if (en_transaction_) return corps();
  if (!hors_attente()) return false;
  if (!ouvrir()) {
    if (en_doute(cle)) echec(Panne::Injoignable, texte_enregistrement_incertain(reglage_, erreur_));
    return false;
  }
  const auto doute = std::find_if(doutes_.cbegin(), doutes_.cend(),
                                  [&](const QPair<QString, QString>& d) { return d.first == cle; });
  if (doute != doutes_.cend()) {
    // The earlier save of the same thing had no answer: the server says now whether it was made.
    const QString jeton = doute->second;
    const std::optional<bool> fait = jeton_enregistre(jeton);
    if (!fait) {
      echec(Panne::Injoignable, texte_enregistrement_incertain(reglage_, erreur_));
      return false;
    }
    // Asked: whatever it says, the doubt is over.
    doutes_.removeIf([&](const QPair<QString, QString>& d) { return d.first == cle; });
    if (*fait) {
      if (retrouvee) *retrouvee = true;
      panne_ = Panne::Aucune;
      erreur_.clear();
      return true;
    }
  }
  if (!jetons_possibles()) {
    if (!ok()) return false;
    return transaction_jeton(corps, {}) == Issue::Faite;
  }
  const QString jeton = QUuid::createUuid().toString(QUuid::WithoutBraces);
  switch (transaction_jeton(corps, jeton)) {
    case Issue::Faite:
      return true;
    case Issue::Refusee:
      return false;
    case Issue::Incertaine:
      break;
  }
  // The commit's answer was lost: asked at once on a new connection, when the server answers.
  const QString perdue = erreur_;
  const Panne panne = panne_;
  const std::optional<bool> fait = jeton_enregistre(jeton);
  if (fait && *fait) {
    if (retrouvee) *retrouvee = true;
    panne_ = Panne::Aucune;
    erreur_.clear();
    return true;
  }
  if (fait) {
    echec(panne, perdue);
    return false;
  }
  // Kept for the next save of the same thing; a few at most, the oldest going first.
  if (doutes_.size() >= 32) doutes_.removeFirst();
  doutes_.append({cle, jeton});
  echec(Panne::Injoignable, texte_enregistrement_incertain(reglage_, {}));
  return false;
}

bool Connexion::preparer_schema(bool creer) {
  if (!ouvrir()) return false;
  // From the catalogue, which every role reads: whether the schema is there, whether this role
  // may use it, and whether it holds an installation (its tables).
  QSqlQuery q;
  if (!executer(QStringLiteral("SELECT n.oid IS NOT NULL, has_schema_privilege(n.oid, 'USAGE'), "
                               "EXISTS (SELECT 1 FROM pg_class c WHERE c.relnamespace = n.oid AND "
                               "c.relname = 'client'), (SELECT count(*) FROM pg_attribute a "
                               "JOIN pg_class c ON c.oid = a.attrelid WHERE c.relnamespace = n.oid "
                               "AND c.relname = 'initiale' AND a.attname IN ('installation', "
                               "'nom') AND NOT a.attisdropped) FROM (SELECT ?::text AS nom) x "
                               "LEFT JOIN pg_namespace n ON n.nspname = x.nom"),
                {reglage_.schema}, &q) ||
      !q.next()) {
    return false;
  }
  const bool existe = q.value(0).toBool();
  if (existe && !q.value(1).toBool()) {
    echec(Panne::Connexion,
          texte_refus_droits(reglage_, texte_local(QStringLiteral("pas d'USAGE sur le schéma"),
                                                   QStringLiteral("no USAGE on the schema"))));
    return false;
  }
  if (existe && q.value(2).toBool()) {
    if (q.value(3).toInt() == 2) return true;
    // An office made before each letter named its holder: the columns are added once, empty, so
    // that its letters read as held by nobody until their workstations prove them theirs.
    return transaction([&] {
      return executer(QStringLiteral("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS installation text, "
                                     "ADD COLUMN IF NOT EXISTS nom text")
                          .arg(table(QStringLiteral("initiale"))));
    });
  }
  // A schema misspelt in the setting must not become a new, empty installation that numbers
  // from 1 and sees none of the office's quotations: it is made only when asked.
  if (!creer) {
    echec(Panne::Reglage,
          texte_local(QStringLiteral("Le schéma « %1 » n'existe pas sur le serveur de base de "
                                     "données %2, ou ne tient pas d'installation : vérifiez le "
                                     "nom du schéma dans le réglage (%3) ; une installation "
                                     "nouvelle se fait une fois, par « orifex_makedb serveur "
                                     "DOSSIER »."),
                      QStringLiteral("Schema \"%1\" does not exist on database server %2, or "
                                     "holds no installation: check the schema's name in the "
                                     "setting (%3); a new installation is made once, with "
                                     "\"orifex_makedb serveur FOLDER\"."))
              .arg(reglage_.schema, reglage_.nom(), chemin_reglage()));
    return false;
  }
  const QString s = schema_sql();
  return transaction([&] {
    // Two workstations preparing an empty schema at once take turns.
    if (!executer(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"), {reglage_.schema})) {
      return false;
    }
    const QStringList ddl = {
        QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(s),
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id smallint PRIMARY KEY CHECK (id = 1), "
                       "marque text NOT NULL)")
            .arg(table(QStringLiteral("installation"))),
        QStringLiteral("INSERT INTO %1 VALUES (1, md5(random()::text || clock_timestamp()::text)) "
                       "ON CONFLICT DO NOTHING")
            .arg(table(QStringLiteral("installation"))),
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id smallint PRIMARY KEY DEFAULT 1 CHECK "
                       "(id = 1), numero bigint NOT NULL CHECK (numero BETWEEN 0 AND 999999))")
            .arg(table(QStringLiteral("numoffre"))),
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (lettre text PRIMARY KEY CHECK (lettre ~ "
                       "'^[A-Z]$'), poste text, installation text, nom text, depuis timestamptz NOT NULL "
                       "DEFAULT now())")
            .arg(table(QStringLiteral("initiale"))),
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id smallint PRIMARY KEY DEFAULT 1 CHECK "
                       "(id = 1), \"Societé\" text, \"Nom\" text, \"Adresse\" text, "
                       "\"Telephone\" text, \"Email\" text)")
            .arg(table(QStringLiteral("Personalisation"))),
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (numero integer PRIMARY KEY CHECK (numero "
                       ">= 1), contact text NOT NULL, societe text NOT NULL, telephone text NOT "
                       "NULL, fax text NOT NULL, email text NOT NULL, page_web text NOT NULL, "
                       "pays text NOT NULL, prefixe text NOT NULL, adresse text NOT NULL, "
                       "version bigint NOT NULL DEFAULT 1)")
            .arg(table(QStringLiteral("client"))),
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id smallint PRIMARY KEY CHECK (id = 1), "
                       "generation bigint NOT NULL)")
            .arg(table(QStringLiteral("carnet"))),
        QStringLiteral("INSERT INTO %1 VALUES (1, 0) ON CONFLICT DO NOTHING")
            .arg(table(QStringLiteral("carnet"))),
    };
    for (const QString& d : ddl) {
      if (!executer(d)) return false;
    }
    return true;
  });
}

std::optional<bool> Connexion::schema_occupe() {
  QSqlQuery q;
  if (!executer(QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = "
                               "c.relnamespace WHERE n.nspname = ? AND c.relkind = 'r' AND "
                               "c.relname NOT IN ('installation', 'carnet', 'marque_offres', "
                               "'enregistrement', 'marque_offres_journal') ORDER BY 1"),
                {reglage_.schema}, &q)) {
    return std::nullopt;
  }
  QStringList tables;
  while (q.next()) tables << q.value(0).toString();
  for (const QString& t : tables) {
    QSqlQuery r;
    if (!executer(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(table(t)), {}, &r) ||
        !r.next()) {
      return std::nullopt;
    }
    if (r.value(0).toBool()) return true;
  }
  return false;
}

namespace {
struct ConnexionFil {
  std::unique_ptr<Connexion> connexion;
  unsigned generation = 0;
  bool fermer = false;  // asked from within the connection's own wait: closed once it is over
};
thread_local ConnexionFil connexion_fil;
std::atomic<unsigned> numero_connexion{0};
}  // namespace

Connexion& connexion() {
  ConnexionFil& f = connexion_fil;
  QString refus;
  const std::optional<Reglage> r = reglage_programme(&refus);
  // An imposed setting (a test, a utility) replaces the program's: the connection follows it.
  if (f.connexion && (f.generation != generation_reglage ||
                      !r || r->nom() != f.connexion->reglage().nom() ||
                      r->schema != f.connexion->reglage().schema ||
                      r->utilisateur != f.connexion->reglage().utilisateur || f.fermer) &&
      !f.connexion->en_transaction() && !f.connexion->en_attente()) {
    f.connexion.reset();
  }
  if (!f.connexion) {
    f.fermer = false;
    f.connexion = std::make_unique<Connexion>(
        r.value_or(Reglage{}), QStringLiteral("orifex_serveur_%1").arg(++numero_connexion));
    f.generation = generation_reglage;
    if (!r) {
      f.connexion->echec(Panne::Reglage,
                         refus.isEmpty() ? texte_local(QStringLiteral("aucun serveur n'est réglé"),
                                                       QStringLiteral("no server is set"))
                                         : refus);
      return *f.connexion;
    }
  }
  if (r) f.connexion->ouvrir();
  return *f.connexion;
}

QString enregistrement_en_doute(const QString& cle, const QString& raison) {
  const ConnexionFil& f = connexion_fil;
  if (!f.connexion || !f.connexion->en_doute(cle)) return {};
  return texte_enregistrement_incertain(f.connexion->reglage(), raison);
}

Connexion* connexion_prete(QString* erreur) {
  Connexion& c = connexion();
  if (!c.ok() || !c.preparer_schema()) {
    if (erreur) *erreur = c.erreur();
    return nullptr;
  }
  return &c;
}

bool serveur_pret_au_demarrage(QString* erreur) {
  return !serveur_actif() || connexion_prete(erreur) != nullptr;
}

void fermer() {
  ConnexionFil& f = connexion_fil;
  // Asked by the events the connection's own wait handles (a window closing): the connection
  // that waits is not destroyed under its wait, but at the next use once the wait is over.
  if (f.connexion && f.connexion->en_attente()) {
    f.fermer = true;
    return;
  }
  f.connexion.reset();
  f.fermer = false;
}

}  // namespace orifex::serveur
