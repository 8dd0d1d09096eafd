#pragma once
// What another program does to a database file that the program has open, for the tests of
// several workstations on one file: a save made at once (waiting for no lock, so that it fails
// while the program holds the file, even only to read it), bytes written in place from outside
// SQLite, a copy restored through SQLite's backup; the hook on SQLite's work on a file
// (common/suivi_sqlite.h) installed for a while; and a file with a copy of it to put back.
// A test that includes it links SQLite.
#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QSqlQuery>
#include <QString>
#include <QtEndian>
#include <functional>
#include <tuple>
#include <utility>

#include "common/base.h"
#include "common/suivi_sqlite.h"

namespace orifex::test {

inline bool ecrit_aussitot(const QString& chemin) {
  sqlite3* s = nullptr;
  const bool ouverte = sqlite3_open_v2(QFile::encodeName(chemin).constData(), &s,
                                       SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  const bool fait = ouverte && sqlite3_exec(s,
                                            "PRAGMA busy_timeout = 0; PRAGMA synchronous = OFF; "
                                            "CREATE TABLE IF NOT EXISTS autre_poste (x); "
                                            "INSERT INTO autre_poste VALUES (1)",
                                            nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(s);
  return fait;
}

inline QByteArray contenu(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool ecrire_en_place(const QString& chemin, qint64 position, const QByteArray& octets) {
  QFile f(chemin);
  return f.open(QIODevice::ReadWrite) && f.seek(position) && f.write(octets) == octets.size();
}

// 300 rows of 40-odd characters into table `table` of `c` (several leaf pages), in one
// transaction.
inline bool remplir(db::Connexion& c, const QString& table) {
  return c.transaction([&] {
    for (int i = 0; i < 300; ++i) {
      if (!c.executer(QStringLiteral("INSERT INTO %1 VALUES (?)").arg(db::identifiant(table)),
                      {QString::number(i) + QString(40, 'x')})) {
        return false;
      }
    }
    return true;
  });
}

// The first page of table `table` of `chemin`: its offset and size in bytes.
inline std::pair<qint64, qint64> page_racine(const QString& chemin, const QString& table) {
  db::Connexion c = db::Connexion::ouvrir(chemin);
  QSqlQuery q;
  qint64 racine = 0;
  qint64 taille = 0;
  if (c.executer(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {table}, &q) &&
      q.next()) {
    racine = q.value(0).toLongLong();
  }
  if (c.executer(QStringLiteral("PRAGMA page_size"), {}, &q) && q.next()) taille = q.value(0).toLongLong();
  return {(racine - 1) * taille, taille};
}

// The header's change counter of the file `chemin` as it is on the disk.
inline quint32 compteur_fichier(const QString& chemin) {
  const QByteArray e = contenu(chemin).left(28);
  return e.size() == 28 ? qFromBigEndian<quint32>(e.constData() + 24) : 0;
}

// `octets` written over the file at `chemin` in place, its header counter set to `compteur` (at
// both places SQLite keeps it), as a backup utility puts a copy back.
inline bool copier_avec_compteur(const QString& chemin, QByteArray octets, quint32 compteur) {
  if (octets.size() < 100) return false;
  for (const int o : {24, 92}) qToBigEndian<quint32>(compteur, octets.data() + o);
  QFile f(chemin);
  return f.open(QIODevice::ReadWrite) && f.write(octets) == octets.size();
}

// The file `copie` restored over `chemin` through SQLite's backup (what the command line's
// .restore does): one commit of the whole file.
inline bool restaurer(const QString& copie, const QString& chemin) {
  sqlite3* source = nullptr;
  sqlite3* cible = nullptr;
  bool fait = sqlite3_open_v2(QFile::encodeName(copie).constData(), &source, SQLITE_OPEN_READONLY,
                              nullptr) == SQLITE_OK &&
              sqlite3_open_v2(QFile::encodeName(chemin).constData(), &cible, SQLITE_OPEN_READWRITE,
                              nullptr) == SQLITE_OK;
  if (fait) {
    sqlite3_backup* b = sqlite3_backup_init(cible, "main", source, "main");
    fait = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
    fait = sqlite3_backup_finish(b) == SQLITE_OK && fait;
  }
  sqlite3_close(source);
  sqlite3_close(cible);
  return fait;
}

// The hook on SQLite's work on the database files, while the object lives.
class CrochetFichier {
 public:
  explicit CrochetFichier(std::function<int(const db::PasFichier&)> c) {
    db::regler_crochet_fichier(std::move(c));
  }
  ~CrochetFichier() { db::regler_crochet_fichier(nullptr); }
  CrochetFichier(const CrochetFichier&) = delete;
  CrochetFichier& operator=(const CrochetFichier&) = delete;
};

// A file `chemin` of tables s (empty) and t (300 rows of 40-odd characters, several pages), and
// the bytes of a copy of it whose rows of t hold "y" where the file's hold "x", of the same
// length: what another tool puts back over it. `page_t` is where t's first page starts, in
// bytes, and `taille_page` its size.
struct FichierEtCopie {
  QString chemin;
  QByteArray copie;
  qint64 page_t = 0;
  qint64 taille_page = 0;
};
inline FichierEtCopie fichier_et_copie(const QString& chemin, const QString& chemin_copie) {
  FichierEtCopie r{chemin, {}, 0, 0};
  {
    db::Connexion n = db::Connexion::ouvrir_ou_creer(chemin);
    const bool fait = n.executer(QStringLiteral("CREATE TABLE s (x)")) &&
                      n.executer(QStringLiteral("CREATE TABLE \"t\" (\"v\" TEXT)")) &&
                      remplir(n, QStringLiteral("t"));
    if (!fait) return r;
  }
  if (!QFile::copy(chemin, chemin_copie) ||
      !db::Connexion::ouvrir(chemin_copie).executer(QStringLiteral("UPDATE t SET v = replace(v, 'x', 'y')"))) {
    return r;
  }
  r.copie = contenu(chemin_copie);
  std::tie(r.page_t, r.taille_page) = page_racine(chemin, QStringLiteral("t"));
  return r;
}

}  // namespace orifex::test
