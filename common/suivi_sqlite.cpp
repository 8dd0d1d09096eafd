#include "common/suivi_sqlite.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <new>

namespace orifex::db {

namespace {

// The system's layer, which the watched one wraps.
sqlite3_vfs* systeme = nullptr;
sqlite3_vfs suivi;

std::function<int(const PasFichier&)>& crochet() {
  static std::function<int(const PasFichier&)> c;
  return c;
}

// A file open through the watched layer: SQLite's own handle first, the system's file after it.
struct Fichier {
  sqlite3_file base{};
  sqlite3_file* reel = nullptr;
  // The name SQLite opened it by (SQLite keeps it until the file is closed).
  const char* chemin = nullptr;
  bool principal = false;
  int verrou = SQLITE_LOCK_NONE;
  // Between the write lock taken and let go.
  bool en_ecriture = false;
  // Written since the last look; written at all under this lock; written by another program.
  bool sale = false;
  bool a_ecrit = false;
  bool intrusion = false;
  // The file as it was last looked at, its own writes included.
  std::optional<ReleveFichier> vu;
  bool publier = false;
  // The file as the write lock found it, and whether the last published save left it so.
  EcritureCommencee commencee;
  EcritureSuivie derniere;
};

// What the tests' hook makes of a step of a watched file (0: done as usual).
int pas(const Fichier& f, EtapeFichier e, int niveau = 0) {
  return f.principal && crochet() ? crochet()(PasFichier{e, niveau, f.chemin}) : SQLITE_OK;
}

// Where the system's file sits after the watch, aligned as SQLite aligns its own.
constexpr int kDecalage = int((sizeof(Fichier) + 7) / 8 * 8);

const sqlite3_io_methods* methodes();

Fichier* fichier_de(sqlite3_file* f) { return reinterpret_cast<Fichier*>(f); }

std::optional<ReleveFichier> voir(const Fichier& f) { return relever_attributs(QByteArray(f.chemin)); }

// The header's change counter (bytes 24 to 27, big-endian), read through the system's file.
std::optional<quint32> compteur(const Fichier& f) {
  unsigned char o[4] = {};
  if (f.reel->pMethods->xRead(f.reel, o, 4, 24) != SQLITE_OK) return std::nullopt;
  return qFromBigEndian<quint32>(o);
}

// ---- The state published beside the file: 64 bytes, little-endian, with a sum of its own, so
// that a record cut short (read while it is written, a full disk) is no record. A file is the
// one published when the record it would be published as is the very one there.

constexpr char kMagique[8] = {'O', 'R', 'I', 'F', 'E', 'X', 'M', '1'};
constexpr int kTailleEtat = 64;
using EtatPublie = std::array<unsigned char, kTailleEtat>;

QByteArray nom_publie(const char* chemin) { return QByteArray(chemin) + "-marque"; }

quint64 somme(const unsigned char* o, int n) {
  quint64 h = 14695981039346656037ULL;  // FNV-1a
  for (int i = 0; i < n; ++i) h = (h ^ o[i]) * 1099511628211ULL;
  return h;
}

// The record of the file `f` with its header counter at `compteur`.
EtatPublie encoder(quint32 compteur, const ReleveFichier& f) {
  EtatPublie o{};
  unsigned char* p = o.data();
  std::memcpy(p, kMagique, sizeof kMagique);
  qToLittleEndian<quint32>(compteur, p + 8);
  qToLittleEndian<quint64>(f.noeud, p + 16);
  qToLittleEndian<qint64>(f.taille, p + 24);
  qToLittleEndian<qint64>(f.modifie_ns, p + 32);
  qToLittleEndian<qint64>(f.change_ns, p + 40);
  qToLittleEndian<quint64>(somme(p, 48), p + 48);
  return o;
}

// The record is a plain file of the program's own: a link, a pipe or a device a tool left under
// its name is neither written through nor waited on (a pipe with nobody at its other end would
// hold the save that opens it), and reads as no record: the next list checks the whole file.
int ouvrir_publie(const char* chemin, int mode, mode_t droits = 0) {
  const int fd = ::open(nom_publie(chemin).constData(), mode | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                        droits);
  if (fd < 0) return -1;
  struct stat s {};
  if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::optional<EtatPublie> lire_publie(const char* chemin) {
  const int fd = ouvrir_publie(chemin, O_RDONLY);
  if (fd < 0) return std::nullopt;
  EtatPublie o{};
  const ssize_t n = ::pread(fd, o.data(), o.size(), 0);
  ::close(fd);
  if (n != kTailleEtat) return std::nullopt;
  return o;
}

bool conforme(const std::optional<EtatPublie>& p, std::optional<quint32> c,
              const std::optional<ReleveFichier>& r) {
  return p && c && r && r->existe && !r->dossier && *p == encoder(*c, *r);
}

// Written as the write lock is let go, so that no other save comes between the file and its
// record. Made with the database file's rights, as SQLite makes its journals, so that every
// user who may save may write it after the one who made it.
void publier(const Fichier& f) {
  const std::optional<quint32> c = compteur(f);
  struct stat base {};
  if (!c || !f.vu || !f.vu->existe || ::stat(f.chemin, &base) != 0) return;
  const mode_t droits = base.st_mode & 0666;
  const int fd = ouvrir_publie(f.chemin, O_WRONLY | O_CREAT, droits);
  if (fd < 0) return;
  struct stat s {};
  if (::fstat(fd, &s) == 0 && s.st_size == 0) {
    // Just made: the rights the process's mask took away, and, for the system administrator,
    // the database file's owner.
    if ((s.st_mode & 0777) != droits) (void)::fchmod(fd, droits);
    if (::geteuid() == 0 && (s.st_uid != base.st_uid || s.st_gid != base.st_gid)) {
      (void)::fchown(fd, base.st_uid, base.st_gid);
    }
  }
  const EtatPublie o = encoder(*c, *f.vu);
  (void)::pwrite(fd, o.data(), o.size(), 0);
  ::close(fd);
}

// ---- The watch.

void verifier_inchange(Fichier& f) {
  if (f.en_ecriture && voir(f) != f.vu) f.intrusion = true;
}

// `avant`: the file as looked at before the lock was asked for, while the connection held the
// shared lock, under which no other connection can commit: a change between that look and the
// lock taken is another program's write.
void debut_ecriture(Fichier& f, const std::optional<ReleveFichier>& avant) {
  f.en_ecriture = true;
  f.sale = f.a_ecrit = f.intrusion = false;
  f.vu = avant;
  verifier_inchange(f);
  f.commencee = {f.publier && conforme(lire_publie(f.chemin), compteur(f), f.vu), avant};
}

// Before a write of the connection's own: the file as the last look left it, or another
// program wrote it since.
void avant_ecriture(Fichier& f) {
  if (!f.en_ecriture) return;
  if (!f.sale && voir(f) != f.vu) f.intrusion = true;
  f.sale = f.a_ecrit = true;
}

// After a run of the connection's own writes: the file as they left it.
void fin_du_lot(Fichier& f) {
  if (!f.en_ecriture || !f.sale) return;
  f.vu = voir(f);
  f.sale = false;
}

// Called with the write lock let go down to the shared lock: no other connection can commit
// yet, so a change since the last look is another program's write.
void fin_ecriture(Fichier& f) {
  verifier_inchange(f);
  if (f.a_ecrit) {
    ++f.derniere.numero;
    f.derniere.intrusion = f.intrusion;
    f.derniere.apres = f.vu;
    if (f.publier && !f.intrusion) publier(f);
  }
  f.en_ecriture = false;
}

// ---- The file's methods: the system's, with the watch around them.

int fermer(sqlite3_file* p) {
  Fichier* f = fichier_de(p);
  const int rc = f->reel->pMethods->xClose(f->reel);
  f->~Fichier();
  return rc;
}
int lire(sqlite3_file* p, void* o, int n, sqlite3_int64 position) {
  Fichier* f = fichier_de(p);
  fin_du_lot(*f);
  if (const int rc = pas(*f, EtapeFichier::Lecture)) return rc;
  return f->reel->pMethods->xRead(f->reel, o, n, position);
}
int ecrire(sqlite3_file* p, const void* o, int n, sqlite3_int64 position) {
  Fichier* f = fichier_de(p);
  if (const int rc = pas(*f, EtapeFichier::Ecriture)) return rc;
  if (f->principal) avant_ecriture(*f);
  return f->reel->pMethods->xWrite(f->reel, o, n, position);
}
int tronquer(sqlite3_file* p, sqlite3_int64 taille) {
  Fichier* f = fichier_de(p);
  if (f->principal) avant_ecriture(*f);
  return f->reel->pMethods->xTruncate(f->reel, taille);
}
int synchroniser(sqlite3_file* p, int drapeaux) {
  Fichier* f = fichier_de(p);
  const bool suivie = f->principal && f->en_ecriture;
  if (suivie) fin_du_lot(*f);
  if (const int rc = pas(*f, EtapeFichier::Synchronisation)) return rc;
  const int rc = f->reel->pMethods->xSync(f->reel, drapeaux);
  if (suivie) verifier_inchange(*f);
  return rc;
}
int taille_fichier(sqlite3_file* p, sqlite3_int64* taille) {
  Fichier* f = fichier_de(p);
  return f->reel->pMethods->xFileSize(f->reel, taille);
}
int verrouiller(sqlite3_file* p, int niveau) {
  Fichier* f = fichier_de(p);
  if (const int rc = pas(*f, EtapeFichier::Verrou, niveau)) return rc;
  const bool ecriture = f->principal && f->verrou < SQLITE_LOCK_RESERVED && niveau >= SQLITE_LOCK_RESERVED;
  // Looked at before the write lock is asked for, under the shared lock: a change from then on
  // is another program's, however long the lock takes to come.
  std::optional<ReleveFichier> avant;
  if (ecriture && f->verrou >= SQLITE_LOCK_SHARED) avant = voir(*f);
  const int rc = f->reel->pMethods->xLock(f->reel, niveau);
  if (rc == SQLITE_OK && f->principal && niveau > f->verrou) {
    if (ecriture) debut_ecriture(*f, f->verrou >= SQLITE_LOCK_SHARED ? avant : voir(*f));
    f->verrou = niveau;
  }
  return rc;
}
int deverrouiller(sqlite3_file* p, int niveau) {
  Fichier* f = fichier_de(p);
  if (f->principal && f->en_ecriture && niveau < SQLITE_LOCK_RESERVED) {
    pas(*f, EtapeFichier::Liberation);
    fin_du_lot(*f);
    // Down to the shared lock first: the file is looked at a last time while no other
    // connection can commit, and published before any can.
    int rc = f->reel->pMethods->xUnlock(f->reel, SQLITE_LOCK_SHARED);
    if (rc == SQLITE_OK) f->verrou = SQLITE_LOCK_SHARED;
    fin_ecriture(*f);
    if (rc == SQLITE_OK && niveau < SQLITE_LOCK_SHARED) {
      rc = f->reel->pMethods->xUnlock(f->reel, niveau);
      if (rc == SQLITE_OK) f->verrou = niveau;
    }
    return rc;
  }
  const int rc = f->reel->pMethods->xUnlock(f->reel, niveau);
  if (rc == SQLITE_OK && f->principal) f->verrou = std::min(f->verrou, niveau);
  return rc;
}
int verrou_reserve(sqlite3_file* p, int* reserve) {
  Fichier* f = fichier_de(p);
  return f->reel->pMethods->xCheckReservedLock(f->reel, reserve);
}
int controler(sqlite3_file* p, int op, void* argument) {
  Fichier* f = fichier_de(p);
  return f->reel->pMethods->xFileControl(f->reel, op, argument);
}
int taille_secteur(sqlite3_file* p) {
  Fichier* f = fichier_de(p);
  return f->reel->pMethods->xSectorSize(f->reel);
}
int caracteristiques(sqlite3_file* p) {
  Fichier* f = fichier_de(p);
  return f->reel->pMethods->xDeviceCharacteristics(f->reel);
}
int partage_projeter(sqlite3_file* p, int region, int taille, int etendre, void volatile** o) {
  Fichier* f = fichier_de(p);
  if (f->reel->pMethods->iVersion < 2) return SQLITE_IOERR;
  return f->reel->pMethods->xShmMap(f->reel, region, taille, etendre, o);
}
int partage_verrouiller(sqlite3_file* p, int debut, int n, int drapeaux) {
  Fichier* f = fichier_de(p);
  if (f->reel->pMethods->iVersion < 2) return SQLITE_IOERR;
  return f->reel->pMethods->xShmLock(f->reel, debut, n, drapeaux);
}
void partage_barriere(sqlite3_file* p) {
  Fichier* f = fichier_de(p);
  if (f->reel->pMethods->iVersion >= 2) f->reel->pMethods->xShmBarrier(f->reel);
}
int partage_liberer(sqlite3_file* p, int supprimer) {
  Fichier* f = fichier_de(p);
  if (f->reel->pMethods->iVersion < 2) return SQLITE_OK;
  return f->reel->pMethods->xShmUnmap(f->reel, supprimer);
}
int projeter(sqlite3_file* p, sqlite3_int64 position, int n, void** o) {
  Fichier* f = fichier_de(p);
  if (f->reel->pMethods->iVersion < 3) {
    *o = nullptr;
    return SQLITE_OK;
  }
  return f->reel->pMethods->xFetch(f->reel, position, n, o);
}
int deprojeter(sqlite3_file* p, sqlite3_int64 position, void* o) {
  Fichier* f = fichier_de(p);
  if (f->reel->pMethods->iVersion < 3) return SQLITE_OK;
  return f->reel->pMethods->xUnfetch(f->reel, position, o);
}

const sqlite3_io_methods* methodes() {
  static const sqlite3_io_methods m = {
      3,           fermer,           lire,          ecrire,         tronquer,
      synchroniser, taille_fichier,  verrouiller,   deverrouiller,  verrou_reserve,
      controler,   taille_secteur,   caracteristiques, partage_projeter, partage_verrouiller,
      partage_barriere, partage_liberer, projeter,  deprojeter};
  return &m;
}

// ---- The layer's methods: the system's, its files wrapped.

int ouvrir(sqlite3_vfs*, sqlite3_filename nom, sqlite3_file* p, int drapeaux, int* sortie) {
  Fichier* f = new (p) Fichier;
  f->reel = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(p) + kDecalage);
  f->chemin = nom;
  f->principal = nom && (drapeaux & SQLITE_OPEN_MAIN_DB);
  const int rc = systeme->xOpen(systeme, nom, f->reel, drapeaux, sortie);
  if (rc != SQLITE_OK) {
    if (f->reel->pMethods) f->reel->pMethods->xClose(f->reel);
    f->~Fichier();
    p->pMethods = nullptr;
    return rc;
  }
  p->pMethods = methodes();
  return rc;
}
int supprimer(sqlite3_vfs*, const char* nom, int synchro) {
  return systeme->xDelete(systeme, nom, synchro);
}
int acceder(sqlite3_vfs*, const char* nom, int drapeaux, int* o) {
  return systeme->xAccess(systeme, nom, drapeaux, o);
}
int chemin_complet(sqlite3_vfs*, const char* nom, int n, char* o) {
  return systeme->xFullPathname(systeme, nom, n, o);
}
void* bibliotheque(sqlite3_vfs*, const char* nom) { return systeme->xDlOpen(systeme, nom); }
void erreur_bibliotheque(sqlite3_vfs*, int n, char* o) { systeme->xDlError(systeme, n, o); }
void (*symbole(sqlite3_vfs*, void* b, const char* nom))(void) {
  return systeme->xDlSym(systeme, b, nom);
}
void fermer_bibliotheque(sqlite3_vfs*, void* b) { systeme->xDlClose(systeme, b); }
int hasard(sqlite3_vfs*, int n, char* o) { return systeme->xRandomness(systeme, n, o); }
int dormir(sqlite3_vfs*, int us) { return systeme->xSleep(systeme, us); }
int heure(sqlite3_vfs*, double* o) { return systeme->xCurrentTime(systeme, o); }
int derniere_erreur(sqlite3_vfs*, int n, char* o) {
  return systeme->xGetLastError ? systeme->xGetLastError(systeme, n, o) : 0;
}
int heure_entiere(sqlite3_vfs*, sqlite3_int64* o) {
  return systeme->xCurrentTimeInt64(systeme, o);
}
int regler_appel(sqlite3_vfs*, const char* nom, sqlite3_syscall_ptr appel) {
  return systeme->xSetSystemCall(systeme, nom, appel);
}
sqlite3_syscall_ptr appel(sqlite3_vfs*, const char* nom) {
  return systeme->xGetSystemCall(systeme, nom);
}
const char* appel_suivant(sqlite3_vfs*, const char* nom) {
  return systeme->xNextSystemCall(systeme, nom);
}

Fichier* suivi_de(sqlite3* s) {
  sqlite3_file* p = nullptr;
  if (!s || sqlite3_file_control(s, "main", SQLITE_FCNTL_FILE_POINTER, &p) != SQLITE_OK || !p ||
      p->pMethods != methodes()) {
    return nullptr;
  }
  return fichier_de(p);
}

}  // namespace

void installer_suivi_sqlite() {
  static std::once_flag fait;
  std::call_once(fait, [] {
    systeme = sqlite3_vfs_find(nullptr);
    // Version 3 of the layer (the system calls) is what every SQLite of this century gives.
    if (!systeme || systeme->iVersion < 3) return;
    suivi = sqlite3_vfs{3,
                        kDecalage + systeme->szOsFile,
                        systeme->mxPathname,
                        nullptr,
                        "orifex_suivi",
                        nullptr,
                        ouvrir,
                        supprimer,
                        acceder,
                        chemin_complet,
                        bibliotheque,
                        erreur_bibliotheque,
                        symbole,
                        fermer_bibliotheque,
                        hasard,
                        dormir,
                        heure,
                        derniere_erreur,
                        heure_entiere,
                        regler_appel,
                        appel,
                        appel_suivant};
    sqlite3_vfs_register(&suivi, 1);
  });
}

std::optional<EcritureSuivie> derniere_ecriture(sqlite3* connexion) {
  const Fichier* f = suivi_de(connexion);
  if (!f) return std::nullopt;
  return f->derniere;
}

void publier_etat(sqlite3* connexion) {
  if (Fichier* f = suivi_de(connexion)) f->publier = true;
}

std::optional<EcritureCommencee> ecriture_commencee(sqlite3* connexion) {
  const Fichier* f = suivi_de(connexion);
  if (!f || !f->en_ecriture || !f->publier) return std::nullopt;
  return f->commencee;
}

bool fichier_tel_que_publie(const QByteArray& chemin, quint32 compteur,
                            const ReleveFichier& fichier) {
  return conforme(lire_publie(chemin.constData()), compteur, fichier);
}

void regler_crochet_fichier(std::function<int(const PasFichier&)> c) { crochet() = std::move(c); }

}  // namespace orifex::db
