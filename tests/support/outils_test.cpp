#include "tests/support/outils_test.h"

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

bool endommager_feuille(const QString& fichier, const QString& table, int feuille) {
  qint64 page = 0;
  qint64 taille = 0;
  {
    db::Connexion c = db::Connexion::ouvrir(fichier);
    QSqlQuery q;
    // dbstat walks the b-tree: a leaf's path orders the leaves as their keys do.
    if (!c.executer(QStringLiteral("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = "
                                   "'leaf' ORDER BY path LIMIT 1 OFFSET ?"),
                    {table, feuille}, &q) ||
        !q.next()) {
      return false;
    }
    page = q.value(0).toLongLong();
    if (!c.executer(QStringLiteral("PRAGMA page_size"), {}, &q) || !q.next()) return false;
    taille = q.value(0).toLongLong();
  }
  QFile f(fichier);
  if (page < 2 || taille <= 0 || !f.open(QIODevice::ReadWrite)) return false;
  // Byte 0 of a b-tree page says its kind (13 for a table leaf); 0 is no kind at all.
  return f.seek((page - 1) * taille) && f.write(QByteArray(1, '\0')) == 1;
}

}  // namespace orifex::test
