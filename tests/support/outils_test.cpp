#include "tests/support/outils_test.h"

#include <QFile>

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

}  // namespace orifex::test
