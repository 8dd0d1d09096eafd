#include "tests/support/outils_test.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include "common/base.h"
#include "common/chemins.h"

namespace orifex::test {

SonsEnregistres& sons() {
  static SonsEnregistres s;
  return s;
}

LanceurFactice& lanceur() {
  static LanceurFactice l;
  return l;
}

Environnement::Environnement(const QString& base) {
  ancien_xdg_ = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", configuration_.path().toLocal8Bit());
  definir_dossier_programme(programme_.path());
  if (!base.isEmpty()) {
    QFile::copy(base, programme_.path() + QStringLiteral("/orifex.mdb"));
    QFile(programme_.path() + QStringLiteral("/orifex.mdb"))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  }
  sons().joues.clear();
  lanceur().demarres.clear();
  lanceur().reussir = true;
  lanceur().au_demarrage = {};
}

Environnement::~Environnement() {
  // The program's connections belong to this test's files.
  db::fermer_connexion_programme();
  lanceur().au_demarrage = {};
  definir_dossier_programme(QString());
  qputenv("XDG_CONFIG_HOME", ancien_xdg_);
}

void Environnement::ecrire_ini(const QByteArray& contenu) const {
  QFile f(ini());
  if (f.open(QIODevice::WriteOnly)) f.write(contenu);
}

QByteArray Environnement::lire_ini() const {
  QFile f(ini());
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Environnement::societe_essai() const {
  QFile f(QStringLiteral(ORIFEX_SOURCE_DIR "/tests/fixtures/orifex/societe_fixture.sql"));
  if (!f.open(QIODevice::ReadOnly)) return false;
  QString sql;
  for (const QString& ligne : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
    if (!ligne.startsWith(QLatin1String("--"))) sql += ligne + QLatin1Char(' ');
  }
  db::Connexion c = db::Connexion::ouvrir(programme_.path() + QStringLiteral("/orifex.mdb"));
  return c.executer(sql.trimmed());
}

namespace {
// Where the `feuille`-th leaf page of `table` starts in `fichier`, in bytes; -1 when there is
// no such leaf (or it is the first page, whose header comes first).
qint64 debut_feuille(const QString& fichier, const QString& table, int feuille) {
  db::Connexion c = db::Connexion::ouvrir(fichier);
  QSqlQuery q;
  // dbstat walks the b-tree: a leaf's path orders the leaves as their keys do.
  if (!c.executer(QStringLiteral("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = "
                                 "'leaf' ORDER BY path LIMIT 1 OFFSET ?"),
                  {table, feuille}, &q) ||
      !q.next()) {
    return -1;
  }
  const qint64 page = q.value(0).toLongLong();
  if (!c.executer(QStringLiteral("PRAGMA page_size"), {}, &q) || !q.next()) return -1;
  const qint64 taille = q.value(0).toLongLong();
  return page < 2 || taille <= 0 ? -1 : (page - 1) * taille;
}
}  // namespace

bool endommager_feuille(const QString& fichier, const QString& table, int feuille) {
  const qint64 debut = debut_feuille(fichier, table, feuille);
  QFile f(fichier);
  if (debut < 0 || !f.open(QIODevice::ReadWrite)) return false;
  // Byte 0 of a b-tree page says its kind (13 for a table leaf); 0 is no kind at all.
  return f.seek(debut) && f.write(QByteArray(1, '\0')) == 1;
}

bool deplacer_pointeur_cellule(const QString& fichier, const QString& table, int feuille) {
  const qint64 debut = debut_feuille(fichier, table, feuille);
  QFile f(fichier);
  if (debut < 0 || !f.open(QIODevice::ReadWrite) || !f.seek(debut)) return false;
  // A leaf's header is 8 bytes: its kind, the first free block, the number of cells (2 bytes,
  // big-endian), the start of the cells and the fragmented bytes; the 2-byte cell pointers
  // follow, in key order.
  const QByteArray entete = f.read(12);
  if (entete.size() < 12 || (quint8(entete[3]) << 8 | quint8(entete[4])) < 2) return false;
  return f.seek(debut + 8) && f.write(entete.mid(10, 2)) == 2;
}

bool copier_en_place(const QString& source, const QString& cible, bool avancer_compteur) {
  const QByteArray nom = QFile::encodeName(cible);
  struct stat avant {};
  if (::stat(nom.constData(), &avant) != 0) return false;
  QFile lu(source);
  if (!lu.open(QIODevice::ReadOnly)) return false;
  QByteArray contenu = lu.readAll();
  if (contenu.size() < 100) return false;
  // The file change counter: bytes 24 to 27 of the header, big-endian.
  quint32 compteur = 0;
  for (int i = 0; i < 4; ++i) compteur = compteur << 8 | quint8(contenu[24 + i]);
  if (avancer_compteur) ++compteur;
  for (int i = 0; i < 4; ++i) contenu[24 + i] = char(quint8(compteur >> (8 * (3 - i))));
  QFile ecrit(cible);
  if (!ecrit.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      ecrit.write(contenu) != contenu.size() || !ecrit.flush()) {
    return false;
  }
  ecrit.close();
  const struct timespec dates[2] = {avant.st_atim, avant.st_mtim};
  struct stat apres {};
  return ::utimensat(AT_FDCWD, nom.constData(), dates, 0) == 0 &&
         ::stat(nom.constData(), &apres) == 0 && apres.st_ino == avant.st_ino &&
         apres.st_mtim.tv_sec == avant.st_mtim.tv_sec &&
         apres.st_mtim.tv_nsec == avant.st_mtim.tv_nsec;
}

QString base_modifiee(const QString& dossier, const QString& sql) {
  const QString copie = QDir(dossier).filePath(QStringLiteral("orifex.mdb"));
  if (!QFile::copy(QStringLiteral(ORIFEX_FIXTURE_DB), copie) ||
      !QFile(copie).setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
    return {};
  }
  db::Connexion c = db::Connexion::ouvrir(copie);
  return c.executer(sql) ? copie : QString();
}

}  // namespace orifex::test
