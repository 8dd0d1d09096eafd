#pragma once
// SQLite's file layer, watched, so that what a connection wrote into a database file is told
// apart from what another tool wrote into it meanwhile, and so that another workstation can
// tell the file as a save left it from the same file written since by something else.
//
// The layer wraps the system's and is SQLite's default from installer_suivi_sqlite on (called
// once SQLite's memory is set, before the first connection). Each database file a connection
// opens carries its watch. From the moment the connection takes the file's write lock until it
// lets it go, the file is looked at (node, size, times of modification and of change, the last
// of which no program can set back): as the lock is taken, before and after each run of the
// connection's own writes, around each flush to the disk, and as the lock is let go. A look
// that does not find the file as the connection's own last look or write left it means another
// program wrote it meanwhile: the write lock's writes are then "intruded" (derniere_ecriture).
// The system stamps a change looked at since with a time of its own, so a write made after one
// of these looks is always seen; what stays unseen is a write landing inside one run of the
// connection's own page writes (microseconds), or between the last look and the lock let go.
//
// A connection may publish the file as each of its saves left it (publier_etat): as the write
// lock is let go, the file's header counter (which every commit moves by one) and the file as
// the last look saw it are written into "<file>-marque" beside it. Whoever later finds the file
// with that counter and that node, size and times holds the file that save left, unwritten
// since (fichier_tel_que_publie); a connection that publishes also learns, as it takes the
// write lock, whether the file it is about to change is the one the last published save left
// (part_du_publie). The device number is left out: each computer numbers a shared folder's
// device its own way; the node, size and times are the server's.
#include <QByteArray>
#include <QtGlobal>
#include <functional>
#include <optional>

#include "common/releve_fichier.h"

struct sqlite3;

namespace orifex::db {

// Makes the watched layer SQLite's default, once; connections opened before keep the layer
// they had. After SQLite's memory is set (regler_memoire_sqlite): it starts SQLite.
void installer_suivi_sqlite();

// What the watch of a connection's main database file saw of its last write lock that wrote
// the file: `numero` moves once per such lock, `intrusion` says that another program wrote the
// file while the connection held it, `apres` is the file as the connection's own writes left
// it (as it was looked at last before the lock was let go).
struct EcritureSuivie {
  quint64 numero = 0;
  bool intrusion = false;
  std::optional<ReleveFichier> apres;
};
// nullopt when the connection's main file is not watched (opened before the layer was set).
std::optional<EcritureSuivie> derniere_ecriture(sqlite3* connexion);

// Makes the connection publish the file as each of its saves leaves it ("<file>-marque").
void publier_etat(sqlite3* connexion);
// While a connection that publishes holds the write lock: the file as it found it when it took
// the lock, and whether that is the file the last published save left (false when none was
// published, or it cannot be read). nullopt when the file is not watched, or the lock is not
// held by a connection that publishes.
struct EcritureCommencee {
  bool part_du_publie = false;
  std::optional<ReleveFichier> trouve;
};
std::optional<EcritureCommencee> ecriture_commencee(sqlite3* connexion);

// Whether the database file `chemin`, found as `fichier` with its header counter at `compteur`,
// is the file the last published save left: the counter, node, size and times it published.
bool fichier_tel_que_publie(const QByteArray& chemin, quint32 compteur,
                            const ReleveFichier& fichier);

// Tests only: `crochet` is called at each step of SQLite's work on a watched database file (a
// read, a write, a flush to the disk, a lock asked for at `niveau`, the write lock about to be
// let go), with the file's name, before the step is done: what it returns other than 0
// (SQLITE_OK) is what the step gives SQLite instead of being done, as a failing disk or
// another program's lock would (the return is not used as the write lock is let go). A flush
// is called after the connection's own writes were looked at, where another tool's write is to
// be seen. nullptr removes it.
enum class EtapeFichier { Lecture, Ecriture, Synchronisation, Verrou, Liberation };
struct PasFichier {
  EtapeFichier etape;
  int niveau = 0;
  const char* chemin = nullptr;
};
void regler_crochet_fichier(std::function<int(const PasFichier&)> crochet);

}  // namespace orifex::db
