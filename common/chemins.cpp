/*
 * Locates the suite's folders. The program folder can be imposed in place of the executable's, and
 * each change bumps a counter that lets cached data notice. The per-user configuration folder
 * holds orifex.ini, and a file test also accepts a wildcard pattern.
 */
#include "common/chemins.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace orifex {

namespace {
QString& dossier_impose() {
  static QString d;
  return d;
}

unsigned& generation() {
  static unsigned g = 0;
  return g;
}
}  // namespace

QString dossier_programme() {
  if (!dossier_impose().isEmpty()) return dossier_impose();
  // Without an application object there is no executable folder to ask, so the working folder
  // stands in.
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QDir::currentPath();
}

void definir_dossier_programme(const QString& dossier) {
  dossier_impose() = dossier;
  // Bumped even when the same folder is set again.
  ++generation();
}

unsigned generation_dossier_programme() { return generation(); }

QString RenvoiChemin(const QString& text) {
  QString dossier = dossier_programme();
  if (!dossier.endsWith(QLatin1Char('/'))) dossier += QLatin1Char('/');
  return dossier + text;
}

QString repertoire_windows() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString chemin_fichier_ini() { return repertoire_windows() + QStringLiteral("/orifex.ini"); }

bool fichier_existe(const QString& path) {
  const QFileInfo info(path);
  const QString nom = info.fileName();
  if (nom.isEmpty()) return false;
  if (!nom.contains(QLatin1Char('*')) && !nom.contains(QLatin1Char('?'))) {
    return info.exists() && info.isFile();
  }
  const QDir dossier = info.absoluteDir();
  return !dossier.entryList({nom}, QDir::Files | QDir::Hidden | QDir::System).isEmpty();
}

}  // namespace orifex
