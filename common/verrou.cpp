#include "common/verrou.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <cstdlib>
#include <optional>

namespace orifex {

namespace {

enum class Etat { Absent, Proprietaire, SansProprietaire };

struct EtatVerrou {
  Etat etat = Etat::Absent;
  qint64 age_ms = 0;  // since the file last changed (a clock set back counts as well)
  QString poste;      // the computer named, when it names its owner
};

// What the lock file says of its holder: QLockFile writes the holder's process number, its
// program and its computer's name on its first three lines. A file that cannot be read is taken
// to name one (QLockFile then decides).
EtatVerrou etat_verrou(const QString& chemin) {
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) return {f.exists() ? Etat::Proprietaire : Etat::Absent};
  bool nombre = false;
  const qint64 pid = f.readLine(64).trimmed().toLongLong(&nombre);
  if (nombre && pid > 0) {
    f.readLine(4096);
    return {Etat::Proprietaire, 0, QString::fromUtf8(f.readLine(1024).trimmed())};
  }
  const QDateTime modifie = QFileInfo(chemin).lastModified().toUTC();
  return {Etat::SansProprietaire, std::abs(modifie.msecsTo(QDateTime::currentDateTimeUtc()))};
}

bool autre_poste(const EtatVerrou& e) {
  return e.etat == Etat::Proprietaire && !e.poste.isEmpty() &&
         e.poste != QSysInfo::machineHostName();
}

// A lock file as it was when judged: its content and when it last changed.
struct Empreinte {
  QByteArray contenu;
  QDateTime modifie;
  bool operator==(const Empreinte&) const = default;
};

std::optional<Empreinte> empreinte(const QString& chemin) {
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return Empreinte{f.read(64 * 1024), QFileInfo(chemin).lastModified().toUTC()};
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

bool lever_verrou_perime(const QString& chemin, int perime_ms) {
  if (perime_ms <= 0 || !autre_poste(etat_verrou(chemin))) return false;
  // The same guard as for an abandoned lock: of two programs that find the lock stale at once,
  // the second looks again only once the first has replaced it by its own.
  QLockFile garde(chemin + QStringLiteral(".rmlock"));
  if (!garde.tryLock(0)) return false;
  const std::optional<Empreinte> vue = empreinte(chemin);
  if (!vue || !autre_poste(etat_verrou(chemin))) return false;
  // The age is the lock file's time against that of the guard just made beside it: both are
  // stamped by the clock of the computer that holds the folder, so a workstation whose clock is
  // ahead or behind neither takes a live holder's lock nor waits for ever. A time written in the
  // lock by its holder would set that holder's clock against this one. A clock set back counts
  // as well: a lock dated ahead of the folder's present was not made a moment ago.
  const QDateTime maintenant = QFileInfo(garde.fileName()).lastModified().toUTC();
  if (!maintenant.isValid() || std::abs(vue->modifie.msecsTo(maintenant)) < perime_ms) return false;
  // Moved aside in one step, then looked at: only the lock judged stale is removed. One made
  // anew meanwhile by a program that skips the guard is put back, unless yet another took its
  // place.
  const QByteArray nom = QFile::encodeName(chemin);
  const QByteArray ecarte = QFile::encodeName(
      chemin + QStringLiteral(".perime-%1").arg(QRandomGenerator::global()->generate64(), 0, 36));
  if (::rename(nom.constData(), ecarte.constData()) != 0) return false;
  const bool meme = empreinte(QFile::decodeName(ecarte)) == vue;
  if (!meme) (void)::link(ecarte.constData(), nom.constData());
  ::unlink(ecarte.constData());
  return meme;
}

QString poste_du_verrou(const QString& chemin) {
  const EtatVerrou e = etat_verrou(chemin);
  return autre_poste(e) ? e.poste : QString();
}

bool prendre_verrou(QLockFile& verrou, int attente_ms, int delai_ms, int perime_autre_poste_ms) {
  const QDeadlineTimer fin(attente_ms);
  const QString chemin = verrou.fileName();
  // A lock of another computer is judged on the folder's clock, which costs a file: once a
  // second is enough against a bound of several seconds.
  QDeadlineTimer prochain_jugement(0);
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
    if (perime_autre_poste_ms > 0 && autre_poste(e) && prochain_jugement.hasExpired()) {
      if (lever_verrou_perime(chemin, perime_autre_poste_ms)) continue;
      prochain_jugement.setRemainingTime(1000);
    }
    if (fin.hasExpired() && !encore) return false;
    // Asked again every few milliseconds: a write takes a moment, and the lock's own waits
    // double up to seconds.
    QThread::msleep(2 + QRandomGenerator::global()->bounded(6));
  }
}

}  // namespace orifex
