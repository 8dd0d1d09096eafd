#include "common/verrou.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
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
#include <memory>
#include <optional>
#include <utility>

#include "common/releve_fichier.h"
#include "common/suivi_attente.h"

namespace orifex {

namespace {

enum class Etat { Absent, Proprietaire, SansProprietaire };

// Whether the lock file names its owner: QLockFile writes the holder's process number, its
// program and its computer's name on its first three lines. A file that cannot be opened or
// read is taken to be held: nothing says that its holder is gone.
Etat etat_verrou(const QString& chemin) {
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) return f.exists() ? Etat::Proprietaire : Etat::Absent;
  const QByteArray contenu = f.read(8192);
  if (f.error() != QFileDevice::NoError) return Etat::Proprietaire;
  bool nombre = false;
  const qint64 pid = contenu.split('\n').value(0).trimmed().toLongLong(&nombre);
  return nombre && pid > 0 ? Etat::Proprietaire : Etat::SansProprietaire;
}

QDateTime modifie(const QString& chemin) { return QFileInfo(chemin).lastModified().toUTC(); }

enum class Verdict { Leve, Jeune, Tenu, Autre };

// An ownerless lock file, judged under the guard QLockFile itself takes before removing a stale
// lock, so that two programs never remove a lock that one of them has just made anew: removed
// when it has not changed for `delai_ms` and no holder keeps it locked. Its age is read on the
// folder's clock, the time of the guard just made, stamped by the computer that holds the
// folder; a clock set back counts as well (a lock dated ahead of that present was not made a
// moment ago). It is opened for writing to try the lock: on a network file system, an
// exclusive lock needs the file open for writing, and a file opened only for reading would
// make a live holder look absent. A file that cannot be opened so counts as kept.
Verdict juger_sans_proprietaire(const QString& chemin, int delai_ms) {
  QLockFile garde(chemin + QStringLiteral(".rmlock"));
  if (!garde.tryLock(0)) return Verdict::Autre;
  const QDateTime maintenant = modifie(garde.fileName());
  if (!maintenant.isValid() || etat_verrou(chemin) != Etat::SansProprietaire) return Verdict::Autre;
  const QDateTime quand = modifie(chemin);
  if (!quand.isValid()) return Verdict::Autre;
  if (std::abs(quand.msecsTo(maintenant)) < delai_ms) return Verdict::Jeune;
  const QByteArray nom = QFile::encodeName(chemin);
  const int fd = ::open(nom.constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return Verdict::Tenu;
  // A holder keeps its lock file open and locked from the moment it makes it, before writing
  // its owner: a file locked so still has a live holder.
  const bool libre = ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
  const Verdict v = libre && ::unlink(nom.constData()) == 0 ? Verdict::Leve : Verdict::Tenu;
  ::close(fd);
  return v;
}

}  // namespace

bool prendre_verrou(QLockFile& verrou, int attente_ms, int delai_ms) {
  // QLockFile itself takes over the lock of a holder that died on this computer.
  const QString chemin = verrou.fileName();
  const QDeadlineTimer fin(attente_ms);
  // An ownerless lock is judged on the folder's clock, which costs a file: twice a second is
  // enough against bounds of several seconds.
  QDeadlineTimer prochain_jugement(0);
  bool encore = false;  // an ownerless lock too young to be judged left: waited for
  for (;;) {
    if (verrou.tryLock(0)) return true;
    if (verrou.error() != QLockFile::LockFailedError) return false;
    const Etat e = etat_verrou(chemin);
    // Released meanwhile: asked again, whatever the time.
    if (e == Etat::Absent) continue;
    if (e != Etat::SansProprietaire) {
      encore = false;
    } else if (prochain_jugement.hasExpired()) {
      prochain_jugement.setRemainingTime(500);
      const Verdict v = juger_sans_proprietaire(chemin, delai_ms);
      if (v == Verdict::Leve) continue;
      // Not yet abandoned: it soon names its holder, or it will be.
      if (v != Verdict::Autre) encore = v == Verdict::Jeune;
    }
    if (fin.hasExpired() && !encore) return false;
    // Asked again every few milliseconds: a write takes a moment.
    QThread::msleep(2 + QRandomGenerator::global()->bounded(6));
  }
}

// --- VerrouPartage --------------------------------------------------------------------------

namespace {

std::mutex m_etape;
std::shared_ptr<const EtapeVerrou> etape_courante;

// A lock file as one look found it. Two looks that find the same are the same lock, not
// renewed in between: a renewal writes a higher counter in it, and a holder of an older kind,
// which only sets the file's time, changes that time.
using Vue = ReleveFichier;

// The lock is opened at every look (`relever_fichier`). One that cannot be opened (unreadable,
// or a link that leads nowhere) is there all the same, and is taken over like a file. Its change
// time is left out: a move aside changes it, and the lock moved is looked at to tell whether
// it is still the one judged.
Vue regarder(const QByteArray& nom) {
  std::optional<Vue> v = relever_fichier(nom, 4096);
  if (!v || !v->existe) v = relever_attributs(nom);
  Vue r = v.value_or(Vue{});
  r.change_ns = 0;
  return r;
}

// Who a lock file names: the holder's process number, program and host name on its first three
// lines as QLockFile writes them, then its machine id and boot id. Whole when the file was read
// to its end, names a process and a host, gives its machine and boot lines, and no line of it is
// cut short: every writer ends its last line, so a lock whose end is not a line's end was caught
// while written, or cut short by a holder killed then or a share that lost its end, and a lock
// longer than what a look reads is not one any holder writes. Such a lock names nobody for sure,
// neither its computer nor its machine.
struct Detenteur {
  qint64 pid = 0;
  QString poste;
  QByteArray machine;
  QByteArray demarrage;
  bool entier = false;
};

Detenteur detenteur(const Vue& v) {
  Detenteur d;
  if (!v.lu || v.debut.size() != v.taille || !v.debut.endsWith('\n')) return d;
  // Its lines and the empty text after the last line end: pid, program, host, machine, boot.
  const QList<QByteArray> lignes = v.debut.split('\n');
  bool nombre = false;
  d.pid = lignes.value(0).trimmed().toLongLong(&nombre);
  if (!nombre || d.pid <= 0) return d;
  if (lignes.size() < 6) return d;
  d.poste = QString::fromUtf8(lignes.value(2).trimmed());
  d.machine = lignes.value(3).trimmed();
  d.demarrage = lignes.value(4).trimmed();
  d.entier = !d.poste.isEmpty();
  return d;
}

// Whether two looks found the same lock, renewed or not in between: the same file, holding the
// same holder and mark (a renewal rewrites only its last line, the counter). A lock made anew
// after a take-over bears another mark, even where the system gives it the node the old one had.
bool meme_verrou(const Vue& a, const Vue& b) {
  auto sans_compteur = [](const QByteArray& c) {
    const qsizetype i = c.lastIndexOf('\n', c.size() - 2);
    return i < 0 ? QByteArray() : c.left(i + 1);
  };
  return a.existe == b.existe && a.peripherique == b.peripherique && a.noeud == b.noeud &&
         a.lu == b.lu && sans_compteur(a.debut) == sans_compteur(b.debut);
}

// Whether the holder ran on this very computer, since this one's last start: known by its
// machine id (the system's, the same whatever the computer is named), and by its boot id where
// both give one; a system that gives no machine id is known by its boot id alone. The host name
// says nothing of it: two computers may bear one name, and one may be renamed. A holder on
// another computer, or on this one before it restarted, is judged by the renewals of its lock.
bool ce_poste(const Detenteur& d, const VerrouPartage::Reglages& r) {
  if (!d.entier) return false;
  if (!d.demarrage.isEmpty() && !r.demarrage.isEmpty() && d.demarrage != r.demarrage) return false;
  if (!d.machine.isEmpty() || !r.machine.isEmpty()) return d.machine == r.machine;
  return !d.demarrage.isEmpty() && d.demarrage == r.demarrage;
}

// Whether the holder named by a lock of this computer is gone: its system freed the lock it
// kept on the file, or, where that cannot be tried, its process is no more.
bool detenteur_parti(const QByteArray& nom, qint64 pid) {
  const int fd = ::open(nom.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (fd >= 0) {
    const bool libre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    const int e = errno;
    ::close(fd);
    if (libre) return true;
    if (e == EWOULDBLOCK) return false;
  }
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Puts the lock moved aside to `ecarte` back at `nom`, never over a lock made there since (whose
// holder then keeps it, and the one moved aside goes: its holder finds its lock not its own and
// writes nothing). A rename that refuses to replace is tried first, then a hard link; a share
// that has neither is left with a look followed by a rename, and there a lock made between the
// two is replaced by the one put back (its holder, finding the lock not its own, writes
// nothing). 0 when put back or given way to a newer lock, else the error of the last way tried;
// the lock then stays moved aside, where its holder's next look finds it gone.
int remettre(const QByteArray& ecarte, const QByteArray& nom, const QString& poste) {
  int e = etape_verrou("remise", poste);
  if (e == 0 && ::renameat2(AT_FDCWD, ecarte.constData(), AT_FDCWD, nom.constData(),
                            RENAME_NOREPLACE) != 0) {
    e = errno;
  }
  if (e == 0) return 0;
  if (e == EEXIST) {
    ::unlink(ecarte.constData());
    return 0;
  }
  // Refused by a share that cannot refuse to replace (EINVAL, ENOSYS, EOPNOTSUPP): another way.
  e = etape_verrou("remise-lien", poste);
  if (e == 0) e = ::link(ecarte.constData(), nom.constData()) == 0 ? 0 : errno;
  if (e == 0 || e == EEXIST) {
    ::unlink(ecarte.constData());
    return 0;
  }
  if (::access(nom.constData(), F_OK) == 0) {
    ::unlink(ecarte.constData());
    return 0;
  }
  e = etape_verrou("remise-renommage", poste);
  if (e == 0) e = ::rename(ecarte.constData(), nom.constData()) == 0 ? 0 : errno;
  return e;
}

// Moves the lock file `nom` aside in one step and looks at it there: it is removed when
// `a_retirer` accepts what it sees, else put back where it was (`remettre`). Moved first,
// looked at after: a look followed by a removal would remove a lock made anew between the two.
// 0, or the error of a move the folder refuses (a lock already gone is none); `*non_remis`
// tells a lock moved aside that could not be put back.
int ecarter(const QByteArray& nom, const std::function<bool(const Vue&)>& a_retirer,
            const QString& poste, bool* non_remis = nullptr) {
  const QByteArray ecarte = nom + ".perime-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
  if (::rename(nom.constData(), ecarte.constData()) != 0) return errno == ENOENT ? 0 : errno;
  if (a_retirer(regarder(ecarte))) {
    ::unlink(ecarte.constData());
    return 0;
  }
  const int e = remettre(ecarte, nom, poste);
  if (e != 0 && non_remis) *non_remis = true;
  return e;
}

// Removes the lock `nom` judged left as `vue` found it, on a folder that cannot swap two names
// in one step: it is first given a second name of this taker's (a hard link, which takes
// whatever stands at the name in one step) and looked at there, so that another lock made since
// is left where it stands, never moved; only the one judged is moved aside and looked at again
// (`ecarter`). A share without hard links is left with the move aside alone. 0, or the error
// of a move the folder refuses or of a lock that could not be put back (`*non_remis`).
int lever_juge(const QByteArray& nom, const Vue& vue, const QString& poste, bool* non_remis) {
  const QByteArray lien =
      nom + ".perime-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
  if (::link(nom.constData(), lien.constData()) == 0) {
    const bool juge = regarder(lien) == vue;
    ::unlink(lien.constData());
    if (!juge) return 0;
  } else if (errno == ENOENT) {
    return 0;
  }
  if (const int e = etape_verrou("ecart", poste); e != 0) return e;
  return ecarter(nom, [&](const Vue& ecarte) { return ecarte == vue; }, poste, non_remis);
}

// Whether a share refused a rename's flags as a way it does not have (a network file system, an
// old kernel), rather than the rename itself.
bool sans_echange(int e) { return e == EINVAL || e == ENOSYS || e == EOPNOTSUPP || e == ENOTSUP; }

// Removes what takers killed half-way left beside the lock: a lock moved aside and not removed
// (".perime-"), at once; a take-over's own lock or the one it swapped out (".reprise-"), once
// older than twice the take-over age on the folder's clock (`present`, the time of the lock just
// made), as no taker at work keeps one that long. Only a new holder does: a lock moved aside by
// a taker at work is either a left one, or a holder's own, whose loss its check before writing
// then finds.
void lever_ecartes(const QString& chemin, qint64 present_ns, int perime_ms) {
  const QFileInfo info(chemin);
  const QString ecarte = info.fileName() + QStringLiteral(".perime-");
  const QString reprise = info.fileName() + QStringLiteral(".reprise-");
  const QDir dossier = info.absoluteDir();
  for (const QString& nom : dossier.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    const QString fichier = dossier.filePath(nom);
    if (nom.startsWith(ecarte)) {
      QFile::remove(fichier);
    } else if (nom.startsWith(reprise)) {
      const std::optional<Vue> v = relever_attributs(QFile::encodeName(fichier));
      if (v && v->existe && present_ns - v->modifie_ns > qint64(perime_ms) * 2000000) {
        QFile::remove(fichier);
      }
    }
  }
}

}  // namespace

void definir_etape_verrou(EtapeVerrou etape) {
  const std::lock_guard verrou(m_etape);
  etape_courante = etape ? std::make_shared<const EtapeVerrou>(std::move(etape)) : nullptr;
}

int etape_verrou(const char* etape, const QString& poste) {
  std::shared_ptr<const EtapeVerrou> e;
  {
    const std::lock_guard verrou(m_etape);
    e = etape_courante;
  }
  return e ? (*e)(etape, poste) : 0;
}

VerrouPartage::VerrouPartage(QString chemin, Reglages reglages)
    : chemin_(std::move(chemin)), nom_(QFile::encodeName(chemin_)), reglages_(std::move(reglages)) {
  if (reglages_.poste.isEmpty()) reglages_.poste = QSysInfo::machineHostName();
  if (reglages_.machine.isEmpty()) reglages_.machine = QSysInfo::machineUniqueId();
  if (reglages_.demarrage.isEmpty()) reglages_.demarrage = QSysInfo::bootUniqueId();
  if (reglages_.perime_ms <= 0) reglages_.perime_ms = PERIME_VERROU_AUTRE_POSTE;
}

VerrouPartage::~VerrouPartage() { liberer(); }

bool VerrouPartage::prendre(int attente_ms) {
  if (tenu()) return true;
  erreur_ = 0;
  empechement_ = Empechement::Aucun;
  occupant_.clear();
  // Every time of the wait is read on one steady clock, from its first look: the end of the
  // wait and the time a lock has stayed unchanged start together, so that a lock that looks
  // left just as the wait would end is still waited for.
  QElapsedTimer attente;
  attente.start();
  qint64 echeance = -1;   // when the wait ends by itself, unless the lock looks left then
  qint64 annonce = 0;     // the longest wait said so far: never said shorter afterwards
  // The lock as last seen, and since when it has not changed.
  Vue vue;
  qint64 inchange_depuis = -1;
  bool vue_laissee = false;  // the lock last seen looked left
  // A holder renews its lock every sixth of the take-over age: a lock unchanged for a third of
  // it looks left, and is waited for until it can be taken over.
  const int semble_laisse = reglages_.perime_ms / 3;
  // The other computer last seen named whole: a holder caught rewriting its lock (empty for a
  // moment) is still the one to name when the wait ends.
  QString dernier_occupant;
  for (;;) {
    const int fd = ::open(nom_.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return installer(fd, false);
    if (errno != EEXIST) {
      erreur_ = errno;
      return false;
    }
    if (echeance < 0) (void)etape_verrou("regard", reglages_.poste);
    const Vue v = regarder(nom_);
    if (!v.existe) continue;  // released meanwhile: asked again at once
    if (v.dossier) {
      erreur_ = EISDIR;
      empechement_ = Empechement::Dossier;
      return false;
    }
    const qint64 maintenant = attente.elapsed();
    if (echeance < 0) {
      echeance = maintenant + attente_ms;
    } else if (!(v == vue) && !meme_verrou(v, vue)) {
      // A new holder: the lock was let go and taken, or a left one taken over. Each holder is
      // waited for as long as this wait was given, from when it is first seen: a wait ends by
      // itself only when one holder kept the lock for the whole of it.
      echeance = std::max(echeance, maintenant + attente_ms);
    }
    if (inchange_depuis < 0 || !(v == vue)) {
      vue = v;
      inchange_depuis = maintenant;
    }
    const qint64 inchange = maintenant - inchange_depuis;
    const Detenteur d = detenteur(v);
    const bool ici = ce_poste(d, reglages_);
    if (d.entier) dernier_occupant = ici ? QString() : d.poste;
    const bool a_reprendre = ici ? detenteur_parti(nom_, d.pid) : inchange >= reglages_.perime_ms;
    if (a_reprendre) {
      // Swapped with this holder's own lock in one step where the folder allows it; where it
      // does not (a network file system), moved aside, looked at and put back if not the one
      // judged.
      const int pris = reprendre(v);
      if (pris >= 0) return installer(pris, true);
      if (pris == -2) {
        empechement_ = Empechement::Reste;
        occupant_ = dernier_occupant;
        return false;
      }
      if (pris == -1) continue;
      bool non_remis = false;
      if (const int e = lever_juge(nom_, v, reglages_.poste, &non_remis); e != 0) {
        erreur_ = e;
        empechement_ = non_remis ? Empechement::Remise : Empechement::Reste;
        occupant_ = dernier_occupant;
        return false;
      }
      continue;
    }
    vue_laissee = !ici && inchange >= semble_laisse;
    if (maintenant >= echeance && !vue_laissee) {
      occupant_ = dernier_occupant;
      return false;
    }
    // Where the wait stands, for a window that says it. It ends by itself at its end, unless
    // the lock, left as it is from now on, looks left by then: it is then taken over once
    // unchanged for the take-over age. The longest wait said is never said shorter later.
    AvancementAttente ou;
    ou.objet = reglages_.objet;
    ou.occupant = dernier_occupant;
    ou.ecoule_ms = maintenant;
    const qint64 limite = !ici && inchange_depuis + semble_laisse <= echeance
                              ? std::max(echeance, inchange_depuis + reglages_.perime_ms)
                              : echeance;
    annonce = std::max(annonce, limite);
    ou.limite_ms = annonce;
    if (!attente_continue(ou)) {
      empechement_ = Empechement::Abandon;
      occupant_ = dernier_occupant;
      return false;
    }
    // Asked again every few milliseconds (a write takes a moment), less often once it lasts.
    const int pause = attente.elapsed() < 1000 ? 2 + QRandomGenerator::global()->bounded(6)
                                               : 20 + QRandomGenerator::global()->bounded(40);
    QThread::msleep(pause);
  }
}

QByteArray VerrouPartage::contenu(quint32 compteur) const {
  // The renewal counter, always eight digits, keeps the file's length.
  return entete_ + QByteArray::number(compteur, 16).rightJustified(8, '0') + '\n';
}

void VerrouPartage::preparer_entete() {
  QString programme = QCoreApplication::applicationName();
  if (programme.isEmpty()) programme = QStringLiteral("orifex");
  // The first five lines as QLockFile writes them; the sixth is this holder's own mark, the
  // seventh the renewal counter.
  entete_ = QByteArray::number(QCoreApplication::applicationPid()) + '\n' + programme.toUtf8() +
            '\n' + reglages_.poste.toUtf8() + '\n' + reglages_.machine + '\n' + reglages_.demarrage +
            '\n' + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + '\n';
}

int VerrouPartage::reprendre(const Vue& vue) {
  if (!(regarder(nom_) == vue)) return -1;
  if (const int e = etape_verrou("reprise", reglages_.poste); e != 0) {
    erreur_ = e;
    return -2;
  }
  // This holder's lock, whole, at a name of its own beside the one it takes over.
  const QByteArray prive =
      nom_ + ".reprise-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
  const int fd = ::open(prive.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    erreur_ = errno;
    return -2;
  }
  auto abandonner = [&](int e) {
    ::close(fd);
    ::unlink(prive.constData());
    if (e == 0 || e == ENOENT) return -1;  // the lock went meanwhile: asked again
    if (sans_echange(e)) return -3;
    erreur_ = e;
    return -2;
  };
  if (reglages_.verrou_systeme) {
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  preparer_entete();
  const QByteArray premier = contenu(0);
  for (qsizetype fait = 0; fait < premier.size();) {
    const ssize_t n = ::pwrite(fd, premier.constData() + fait, size_t(premier.size() - fait), fait);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return abandonner(n < 0 ? errno : EIO);
    fait += n;
  }
  // Swapped in one step with whatever stands at the lock's name now, which is never free: no
  // waiter makes a lock of its own meanwhile.
  int e = etape_verrou("echange", reglages_.poste);
  if (e == 0 && ::renameat2(AT_FDCWD, prive.constData(), AT_FDCWD, nom_.constData(),
                            RENAME_EXCHANGE) != 0) {
    e = errno;
  }
  if (e != 0) return abandonner(e);
  (void)etape_verrou("echange-regard", reglages_.poste);
  if (regarder(prive) == vue) {
    // The lock judged left, and no other: it goes, and this holder's stands in its place.
    ::unlink(prive.constData());
    return fd;
  }
  // Another lock than the one judged (a quicker taker's, or its holder's renewed): swapped back
  // at once, unchanged, and this holder's own goes.
  e = ::renameat2(AT_FDCWD, prive.constData(), AT_FDCWD, nom_.constData(), RENAME_EXCHANGE) == 0
          ? 0
          : errno;
  if (e != 0) {
    // What stood at the name cannot go back: this holder's lock stays in its place, and the
    // one swapped out stays beside it, where its holder finds that it is not its own any more.
    return fd;
  }
  const Vue revenu = regarder(prive);
  if (revenu.lu && revenu.debut.startsWith(entete_)) ::unlink(prive.constData());
  ::close(fd);
  return -1;
}

bool VerrouPartage::installer(int fd, bool entete_pret) {
  // Locked before anything is written in it: a taker on this computer that finds it still
  // empty sees its holder live.
  if (reglages_.verrou_systeme) {
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  if (!entete_pret) preparer_entete();
  fd_ = fd;
  perdu_ = false;
  preneur_.clear();
  arret_ = false;
  demande_ = false;
  echec_ = 0;
  renouvellements_ = 0;
  ecartee_ = false;
  compteur_ = 0;
  dernier_ = -1;
  horloge_.start();
  const qint64 debut = horloge_.elapsed();
  const QByteArray premier = contenu(compteur_);
  int echec = 0;
  for (qsizetype fait = 0; fait < premier.size();) {
    const ssize_t n = ::pwrite(fd, premier.constData() + fait, size_t(premier.size() - fait), fait);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      echec = n < 0 ? errno : EIO;
      break;
    }
    fait += n;
  }
  if (echec == 0) {
    // Renewed from now on, before anything that may block: a slow share that holds the first
    // sync back for long never lets the lock look left.
    const auto intervalle = std::chrono::milliseconds(std::clamp(reglages_.perime_ms / 6, 20, 5000));
    renouvellement_ = std::thread([this, intervalle] {
      for (;;) {
        {
          std::unique_lock verrou(m_);
          cv_.wait_for(verrou, intervalle, [this] { return arret_ || demande_; });
          if (arret_) return;
          demande_ = false;
        }
        const qint64 debut_renouvellement = horloge_.elapsed();
        const int e = renouveler();
        {
          const std::lock_guard verrou(m_);
          if (e == 0) {
            dernier_ = std::max(dernier_, debut_renouvellement);
          }
          echec_ = e;
          ++renouvellements_;
        }
        cv_.notify_all();
      }
    });
    // On a network file system the owner reaches the other computers once written through.
    echec = etape_verrou("synchronisation", reglages_.poste);
    if (echec == 0 && ::fsync(fd) != 0 && errno != EINVAL) echec = errno;
  }
  if (echec != 0) {
    erreur_ = echec;
    if (!renouvellement_.joinable()) {
      // Not even written: nobody takes over a lock this young, the file is this one.
      ::unlink(nom_.constData());
      ::close(fd_);
      fd_ = -1;
      return false;
    }
    liberer();
    return false;
  }
  {
    const std::lock_guard verrou(m_);
    dernier_ = std::max(dernier_, debut);
  }
  if (const std::optional<Vue> present = relever_descripteur(fd_)) {
    lever_ecartes(chemin_, present->modifie_ns, reglages_.perime_ms);
  }
  return true;
}

int VerrouPartage::renouveler() {
  if (const int e = etape_verrou("renouvellement", reglages_.poste); e != 0) return e;
  // Renewed only while still its own: a lock another took over is looked at no more.
  {
    const std::lock_guard verrou(m_);
    if (perdu_) return ENOLCK;
  }
  switch (place()) {
    case Place::Sienne:
      ecartee_ = false;
      break;
    case Place::Ecartee:
      // Looked at by a taker, which puts it back at once: renewed once back. Still out of its
      // place at the next renewal, it is lost.
      if (!std::exchange(ecartee_, true)) return EAGAIN;
      noter_preneur(regarder(nom_));
      return ENOLCK;
    case Place::Perdue:
      return ENOLCK;
  }
  const QByteArray c = contenu(++compteur_);
  for (qsizetype fait = 0; fait < c.size();) {
    const ssize_t n = ::pwrite(fd_, c.constData() + fait, size_t(c.size() - fait), fait);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    fait += n;
  }
  if (::fsync(fd_) != 0 && errno != EINVAL) return errno;
  return 0;
}

void VerrouPartage::noter_preneur(const ReleveFichier& v) const {
  const Detenteur d = detenteur(v);
  const std::lock_guard verrou(m_);
  perdu_ = true;
  if (d.entier && preneur_.isEmpty()) preneur_ = d.poste;
}

VerrouPartage::Place VerrouPartage::place() const {
  if (fd_ < 0) return Place::Perdue;
  const Vue v = regarder(nom_);
  if (v.lu && v.debut.startsWith(entete_)) return Place::Sienne;
  // Unreadable for a moment (a share that does not answer) says nothing of who holds it.
  if (v.existe && !v.lu && !v.dossier) return Place::Ecartee;
  // Not in its place but still named beside it: a taker swapped it out or moved it aside to
  // look at it, and puts it back unless it is the one it judged left.
  struct stat etat {};
  if (::fstat(fd_, &etat) == 0 && etat.st_nlink > 0) return Place::Ecartee;
  noter_preneur(v);
  return Place::Perdue;
}

bool VerrouPartage::a_moi() const { return place() == Place::Sienne; }

int VerrouPartage::pret_a_ecrire() const {
  if (fd_ < 0) return ENOLCK;
  const qint64 limite = reglages_.perime_ms / 3;
  int echec = 0;
  {
    std::unique_lock verrou(m_);
    if (perdu_) return ENOLCK;
    auto frais = [&] { return dernier_ >= 0 && horloge_.elapsed() - dernier_ < limite; };
    if (!frais()) {
      // Asked now, and waited for a while: a renewal that began before the question may end
      // with an older time.
      const quint64 avant = renouvellements_;
      demande_ = true;
      cv_.notify_all();
      cv_.wait_for(verrou, std::chrono::milliseconds(limite),
                   [&] { return frais() || perdu_ || renouvellements_ >= avant + 2; });
      if (perdu_) return ENOLCK;
      if (!frais()) echec = echec_ != 0 && echec_ != ENOLCK ? echec_ : ETIMEDOUT;
    }
  }
  // A lock being looked at by a taker comes back at once: waited for a while, then lost.
  Place p = place();
  QElapsedTimer ecart;
  ecart.start();
  while (p == Place::Ecartee && ecart.elapsed() < limite) {
    QThread::msleep(5);
    p = place();
  }
  if (p == Place::Ecartee) {
    noter_preneur(regarder(nom_));
    return ENOLCK;
  }
  if (p != Place::Sienne) return ENOLCK;
  return echec;
}

QString VerrouPartage::preneur() const {
  const std::lock_guard verrou(m_);
  return preneur_;
}

bool VerrouPartage::perdu() const {
  const std::lock_guard verrou(m_);
  return perdu_;
}

bool VerrouPartage::renouvele_recemment() const {
  const std::lock_guard verrou(m_);
  return fd_ >= 0 && !perdu_ && dernier_ >= 0 && horloge_.elapsed() - dernier_ < reglages_.perime_ms / 3;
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
  // other's. Moved aside and looked at again before it goes.
  if (a_moi()) {
    (void)etape_verrou("liberation", reglages_.poste);
    (void)ecarter(
        nom_, [this](const Vue& v) { return v.lu && v.debut.startsWith(entete_); },
        reglages_.poste);
  }
  ::close(fd_);
  fd_ = -1;
}

}  // namespace orifex
