#include "common/verrou.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <optional>

namespace orifex {

namespace {

enum class Etat { Absent, Proprietaire, SansProprietaire };

struct EtatVerrou {
  Etat etat = Etat::Absent;
  QString poste;    // the computer named, when it names its owner
  qint64 pid = 0;   // the holder's process, when it names its owner
};

// What the lock file says of its holder: QLockFile writes the holder's process number, its
// program and its computer's name on its first three lines, and so does VerrouPartage. A file
// that cannot be opened or read is taken to be held: nothing says that its holder is gone.
EtatVerrou etat_verrou(const QString& chemin) {
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) return {f.exists() ? Etat::Proprietaire : Etat::Absent, {}, 0};
  const QByteArray contenu = f.read(8192);
  if (f.error() != QFileDevice::NoError) return {Etat::Proprietaire, {}, 0};
  const QList<QByteArray> lignes = contenu.split('\n');
  bool nombre = false;
  const qint64 pid = lignes.value(0).trimmed().toLongLong(&nombre);
  if (!nombre || pid <= 0) return {Etat::SansProprietaire, {}, 0};
  return {Etat::Proprietaire, QString::fromUtf8(lignes.value(2).trimmed()), pid};
}

QString poste_local(const QString& ce_poste) {
  return ce_poste.isEmpty() ? QSysInfo::machineHostName() : ce_poste;
}

bool autre_poste(const EtatVerrou& e, const QString& ce_poste) {
  return e.etat == Etat::Proprietaire && !e.poste.isEmpty() && e.poste != poste_local(ce_poste);
}

QDateTime modifie(const QString& chemin) { return QFileInfo(chemin).lastModified().toUTC(); }

// A lock file as it was when judged: its content and when it was last written or renewed.
struct Empreinte {
  QByteArray contenu;
  QDateTime modifie;
  bool operator==(const Empreinte&) const = default;
};

// The time is read once the file is open: on a network file system, opening a file fetches its
// attributes afresh from the folder's computer, where a look without it may give cached ones.
std::optional<Empreinte> empreinte(const QString& chemin) {
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray contenu = f.read(64 * 1024);
  if (f.error() != QFileDevice::NoError) return std::nullopt;
  return Empreinte{contenu, modifie(chemin)};
}

QString debut_restes(const QString& chemin) { return QFileInfo(chemin).fileName() + QStringLiteral(".perime-"); }

// The lock files that a taker or a releaser killed between moving one aside and removing it
// left, once `DELAI_VERROU_SANS_PROPRIETAIRE` old on the folder's clock: one a moment old may be
// in the hands of a program at work (a releaser renews its lock just before moving it).
void nettoyer_restes(const QString& chemin, const QDateTime& maintenant) {
  const QFileInfo info(chemin);
  const QString debut = debut_restes(chemin);
  for (const QFileInfo& f :
       info.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (!f.fileName().startsWith(debut)) continue;
    const QDateTime quand = f.lastModified().toUTC();
    if (quand.isValid() && std::abs(quand.msecsTo(maintenant)) >= DELAI_VERROU_SANS_PROPRIETAIRE) {
      QFile::remove(f.absoluteFilePath());
    }
  }
}

// Runs `faire` under the guard QLockFile itself takes before removing a stale lock, so that two
// programs never remove a lock that one of them has just made anew; `faire` looks at the lock
// again under it. It is given the folder's present: the time of the guard just made, stamped by
// the clock of the computer that holds the folder, so that a workstation whose clock is ahead or
// behind neither takes a live holder's lock nor waits for ever. False: the guard is another's.
bool sous_garde(const QString& chemin, const std::function<void(const QDateTime&)>& faire) {
  QLockFile garde(chemin + QStringLiteral(".rmlock"));
  if (!garde.tryLock(0)) return false;
  const QDateTime maintenant = modifie(garde.fileName());
  if (!maintenant.isValid()) return false;
  nettoyer_restes(chemin, maintenant);
  faire(maintenant);
  return true;
}

qint64 age(const QDateTime& quand, const QDateTime& maintenant) {
  // A clock set back counts as well: a lock dated ahead of the folder's present was not made a
  // moment ago.
  return std::abs(quand.msecsTo(maintenant));
}

// Moves the lock file aside in one step, then looks at it: only the one `le_meme` accepts is
// removed. One made anew meanwhile by a program that skips the guard is put back, unless yet
// another took its place (whose holder's check before writing then finds it is not its own).
bool ecarter(const QString& chemin, const std::function<bool(const QString&)>& le_meme) {
  const QByteArray nom = QFile::encodeName(chemin);
  const QString ecarte =
      chemin + QStringLiteral(".perime-%1").arg(QRandomGenerator::global()->generate64(), 0, 36);
  const QByteArray nom_ecarte = QFile::encodeName(ecarte);
  if (::rename(nom.constData(), nom_ecarte.constData()) != 0) return false;
  const bool meme = le_meme(ecarte);
  if (!meme) (void)::link(nom_ecarte.constData(), nom.constData());
  ::unlink(nom_ecarte.constData());
  return meme;
}

enum class Verdict { Leve, Jeune, Tenu, Autre };

// An ownerless lock file, judged under the guard: removed when it has not changed for `delai_ms`
// and no holder keeps it locked. It is opened for writing to try the lock: on a network file
// system, an exclusive lock needs the file open for writing, and a file opened only for reading
// would make a live holder look absent. A file that cannot be opened so counts as kept.
Verdict juger_sans_proprietaire(const QString& chemin, int delai_ms) {
  Verdict v = Verdict::Autre;
  sous_garde(chemin, [&](const QDateTime& maintenant) {
    if (etat_verrou(chemin).etat != Etat::SansProprietaire) return;
    const QDateTime quand = modifie(chemin);
    if (!quand.isValid()) return;
    if (age(quand, maintenant) < delai_ms) {
      v = Verdict::Jeune;
      return;
    }
    const QByteArray nom = QFile::encodeName(chemin);
    const int fd = ::open(nom.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
      v = Verdict::Tenu;
      return;
    }
    // A holder keeps its lock file open and locked from the moment it makes it, before writing
    // its owner: a file locked so still has a live holder.
    const bool libre = ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    v = libre && ::unlink(nom.constData()) == 0 ? Verdict::Leve : Verdict::Tenu;
    ::close(fd);
  });
  return v;
}

// Whether the holder named by a lock of this computer is gone: its system freed the lock it kept
// on the file. Where the file system has no such locks, its process is looked for.
bool detenteur_mort(int fd, qint64 pid) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  if (errno == EWOULDBLOCK) return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// A lock of this computer whose holder died: moved aside and removed under the guard.
bool lever_verrou_mort(const QString& chemin, const QString& ce_poste) {
  const QByteArray nom = QFile::encodeName(chemin);
  auto ouvrir = [&] { return ::open(nom.constData(), O_RDWR | O_CLOEXEC); };
  // A first look without the guard: a live holder is the common case.
  {
    const EtatVerrou e = etat_verrou(chemin);
    if (e.etat != Etat::Proprietaire || e.poste != poste_local(ce_poste)) return false;
    const int fd = ouvrir();
    if (fd < 0) return false;
    const bool mort = detenteur_mort(fd, e.pid);
    ::close(fd);
    if (!mort) return false;
  }
  bool leve = false;
  sous_garde(chemin, [&](const QDateTime&) {
    const EtatVerrou e = etat_verrou(chemin);
    const std::optional<Empreinte> vue = empreinte(chemin);
    if (!vue || e.etat != Etat::Proprietaire || e.poste != poste_local(ce_poste)) return;
    const int fd = ouvrir();
    if (fd < 0) return;
    if (detenteur_mort(fd, e.pid)) {
      leve = ecarter(chemin, [&](const QString& ecarte) { return empreinte(ecarte) == vue; });
    }
    ::close(fd);
  });
  return leve;
}

}  // namespace

bool lever_verrou_abandonne(const QString& chemin, int delai_ms) {
  return juger_sans_proprietaire(chemin, delai_ms) == Verdict::Leve;
}

bool lever_verrou_perime(const QString& chemin, int perime_ms, const QString& ce_poste) {
  if (perime_ms <= 0 || !autre_poste(etat_verrou(chemin), ce_poste)) return false;
  bool leve = false;
  // Of two programs that find the lock stale at once, the second looks again only once the
  // first has replaced it by its own.
  sous_garde(chemin, [&](const QDateTime& maintenant) {
    const std::optional<Empreinte> vue = empreinte(chemin);
    if (!vue || !autre_poste(etat_verrou(chemin), ce_poste)) return;
    // The lock file's time is that of its last renewal, stamped like the guard's by the
    // folder's computer. A time written in the lock by its holder would set that holder's clock
    // against this one.
    if (!vue->modifie.isValid() || age(vue->modifie, maintenant) < perime_ms) return;
    // A renewal that comes between the look and the move changes the time: the lock is put back.
    leve = ecarter(chemin, [&](const QString& ecarte) { return empreinte(ecarte) == vue; });
  });
  return leve;
}

QString poste_du_verrou(const QString& chemin, const QString& ce_poste) {
  const EtatVerrou e = etat_verrou(chemin);
  return autre_poste(e, ce_poste) ? e.poste : QString();
}

void lever_restes_verrou(const QString& chemin) {
  sous_garde(chemin, [](const QDateTime&) {});
}

namespace {

enum class Essai { Pris, Occupe, Echec };

// How a lock is waited for.
struct Attente {
  int attente_ms = 0;
  int delai_ms = DELAI_VERROU_SANS_PROPRIETAIRE;  // ownerless beyond it: abandoned
  int perime_ms = 0;                              // another computer's, not renewed beyond it
  QString poste;                                  // this computer's name (empty: the system's)
  bool juger_ce_poste = false;  // take over a lock of this computer whose holder died
};

// Tries `essayer` every few milliseconds until `a.attente_ms` has passed, taking over on the
// way a lock that was left; an ownerless one is waited for while young, whatever the time.
bool attendre_verrou(const QString& chemin, const Attente& a, const std::function<Essai()>& essayer) {
  const QDeadlineTimer fin(a.attente_ms);
  // A lock is judged on the folder's clock, which costs a file: twice a second is enough
  // against bounds of several seconds.
  QDeadlineTimer prochain_jugement(0);
  bool encore = false;
  for (;;) {
    switch (essayer()) {
      case Essai::Pris: return true;
      case Essai::Echec: return false;
      case Essai::Occupe: break;
    }
    const EtatVerrou e = etat_verrou(chemin);
    // Released meanwhile: asked again, whatever the time.
    if (e.etat == Etat::Absent) continue;
    if (e.etat != Etat::SansProprietaire) encore = false;
    if (prochain_jugement.hasExpired()) {
      prochain_jugement.setRemainingTime(500);
      if (e.etat == Etat::SansProprietaire) {
        const Verdict v = juger_sans_proprietaire(chemin, a.delai_ms);
        if (v == Verdict::Leve) continue;
        // Not yet abandoned: it soon names its holder, or it will be.
        if (v != Verdict::Autre) encore = v == Verdict::Jeune;
      } else if (a.juger_ce_poste && e.poste == poste_local(a.poste)) {
        if (lever_verrou_mort(chemin, a.poste)) continue;
      } else if (a.perime_ms > 0 && autre_poste(e, a.poste) &&
                 lever_verrou_perime(chemin, a.perime_ms, a.poste)) {
        continue;
      }
    }
    if (fin.hasExpired() && !encore) return false;
    // Asked again every few milliseconds: a write takes a moment.
    QThread::msleep(2 + QRandomGenerator::global()->bounded(6));
  }
}

}  // namespace

bool prendre_verrou(QLockFile& verrou, int attente_ms, int delai_ms, int perime_autre_poste_ms) {
  // QLockFile itself takes over the lock of a holder that died on this computer.
  return attendre_verrou(verrou.fileName(), {attente_ms, delai_ms, perime_autre_poste_ms, {}, false}, [&] {
    if (verrou.tryLock(0)) return Essai::Pris;
    return verrou.error() == QLockFile::LockFailedError ? Essai::Occupe : Essai::Echec;
  });
}

// --- VerrouPartage --------------------------------------------------------------------------

VerrouPartage::VerrouPartage(QString chemin, Reglages reglages)
    : chemin_(std::move(chemin)), reglages_(std::move(reglages)) {
  reglages_.poste = poste_local(reglages_.poste);
}

VerrouPartage::~VerrouPartage() { liberer(); }

bool VerrouPartage::prendre(int attente_ms) {
  if (tenu()) return true;
  erreur_ = 0;
  const QByteArray nom = QFile::encodeName(chemin_);
  const Attente a{attente_ms, DELAI_VERROU_SANS_PROPRIETAIRE, reglages_.perime_ms, reglages_.poste, true};
  return attendre_verrou(chemin_, a, [&] {
    const int fd = ::open(nom.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return installer(fd) ? Essai::Pris : Essai::Echec;
    if (errno == EEXIST) return Essai::Occupe;
    erreur_ = errno;
    return Essai::Echec;
  });
}

bool VerrouPartage::installer(int fd) {
  // Locked before anything is written in it: a judge that finds it still empty sees its holder
  // live. A judge that tries the lock at this very moment holds it for an instant only.
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  QString programme = QCoreApplication::applicationName();
  if (programme.isEmpty()) programme = QStringLiteral("orifex");
  // The first five lines as QLockFile writes them; the sixth is this holder's own mark.
  contenu_ = QByteArray::number(QCoreApplication::applicationPid()) + '\n' + programme.toUtf8() +
             '\n' + reglages_.poste.toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
             QSysInfo::bootUniqueId() + '\n' +
             QByteArray::number(QRandomGenerator::system()->generate64(), 36) + '\n';
  int echec = 0;
  for (qsizetype fait = 0; fait < contenu_.size();) {
    const ssize_t n = ::write(fd, contenu_.constData() + fait, size_t(contenu_.size() - fait));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      echec = n < 0 ? errno : EIO;
      break;
    }
    fait += n;
  }
  // On a network file system the owner reaches the other computers once written through.
  if (echec == 0 && ::fsync(fd) != 0 && errno != EINVAL) echec = errno;
  if (echec != 0) {
    // Nobody takes over a lock this young that its holder keeps locked: the file is this one.
    erreur_ = echec;
    ::unlink(QFile::encodeName(chemin_).constData());
    ::close(fd);
    return false;
  }
  fd_ = fd;
  arret_ = false;
  // Renewed several times within the take-over age, from a thread of its own: a slow disk or a
  // program busy elsewhere never lets the lock look left. The time is set through the open file
  // (the one made here, wherever a taker may have moved it), and set so without a time of this
  // computer's, which on a network file system lets the folder's computer stamp it.
  const auto intervalle = std::chrono::milliseconds(std::clamp(reglages_.perime_ms / 6, 20, 5000));
  renouvellement_ = std::thread([this, intervalle] {
    std::unique_lock verrou(m_);
    while (!cv_.wait_for(verrou, intervalle, [this] { return arret_; })) ::futimens(fd_, nullptr);
  });
  return true;
}

bool VerrouPartage::a_moi() const {
  if (fd_ < 0) return false;
  QFile f(chemin_);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray lu = f.read(contenu_.size() + 1);
  return f.error() == QFileDevice::NoError && lu == contenu_;
}

void VerrouPartage::liberer() {
  if (fd_ < 0) return;
  {
    const std::lock_guard verrou(m_);
    arret_ = true;
  }
  cv_.notify_all();
  if (renouvellement_.joinable()) renouvellement_.join();
  // Removed only when still its own: a lock another took over after this one was left is the
  // other's. Moved aside and looked at again before it goes, renewed first so that the moved
  // file is never taken for a leftover while this looks at it.
  if (a_moi()) {
    ::futimens(fd_, nullptr);
    ecarter(chemin_, [this](const QString& ecarte) {
      QFile f(ecarte);
      return f.open(QIODevice::ReadOnly) && f.read(contenu_.size() + 1) == contenu_;
    });
  }
  ::close(fd_);
  fd_ = -1;
}

}  // namespace orifex
