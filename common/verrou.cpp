#include "common/verrou.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <cerrno>
#include <cstdlib>

namespace orifex {

namespace {

enum class Etat { Absent, Proprietaire, SansProprietaire };

struct EtatVerrou {
  Etat etat = Etat::Absent;
  qint64 age_ms = 0;  // since the file last changed (a clock set back counts as well)
};

// What the lock file says of its holder: QLockFile writes the holder's process number on its
// first line. A file that cannot be read is taken to name one (QLockFile then decides).
EtatVerrou etat_verrou(const QString& chemin) {
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) return {f.exists() ? Etat::Proprietaire : Etat::Absent};
  bool nombre = false;
  const qint64 pid = f.readLine(64).trimmed().toLongLong(&nombre);
  if (nombre && pid > 0) return {Etat::Proprietaire};
  const QDateTime modifie = QFileInfo(chemin).lastModified().toUTC();
  return {Etat::SansProprietaire, std::abs(modifie.msecsTo(QDateTime::currentDateTimeUtc()))};
}

bool abandonne(const QString& chemin, int delai_ms) {
  const EtatVerrou e = etat_verrou(chemin);
  return e.etat == Etat::SansProprietaire && e.age_ms >= delai_ms;
}

}  // namespace

bool lever_verrou_abandonne(const QString& chemin, int delai_ms) {
  if (!abandonne(chemin, delai_ms)) return false;
  // The guard QLockFile itself takes before removing a stale lock, so that two programs never
  // remove a lock that one of them has just made anew; under it, the file is looked at again.
  QLockFile garde(chemin + QStringLiteral(".rmlock"));
  if (!garde.tryLock(0) || !abandonne(chemin, delai_ms)) return false;
  const QByteArray nom = QFile::encodeName(chemin);
  const int fd = ::open(nom.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // A holder keeps its lock file open and locked from the moment it makes it, before writing
  // its owner: a file locked so still has a live holder.
  const bool libre = ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
  const bool leve = libre && ::unlink(nom.constData()) == 0;
  ::close(fd);
  return leve;
}

bool prendre_verrou(QLockFile& verrou, int attente_ms, int delai_ms) {
  const QDeadlineTimer fin(attente_ms);
  const QString chemin = verrou.fileName();
  for (;;) {
    if (verrou.tryLock(0)) return true;
    if (verrou.error() != QLockFile::LockFailedError) return false;
    const EtatVerrou e = etat_verrou(chemin);
    // Released meanwhile: asked again, whatever the time.
    bool encore = e.etat == Etat::Absent;
    if (e.etat == Etat::SansProprietaire) {
      if (e.age_ms >= delai_ms && lever_verrou_abandonne(chemin, delai_ms)) continue;
      // Not yet abandoned: it soon names its holder, or it will be.
      encore = e.age_ms < delai_ms;
    }
    if (fin.hasExpired() && !encore) return false;
    // Asked again every few milliseconds: a write takes a moment, and the lock's own waits
    // double up to seconds.
    QThread::msleep(2 + QRandomGenerator::global()->bounded(6));
  }
}

}  // namespace orifex
