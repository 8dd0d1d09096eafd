#pragma once
// Another program saving into a database: it holds the write lock (BEGIN IMMEDIATE on a
// connection of its own) and keeps the file moving, as a program writing its rows does; a
// change of this program waits for it for as long as the wait for a lock allows (up to
// ATTENTE_VERROU_MAXIMALE_MS). The file is moved from a thread of its own. `liberer` ends its
// save (rolled back: it wrote nothing).
//
// `AttenteVerrouCourte` shortens the longest wait for a lock while it lives, for a test that
// looks at a save refused once that wait is over.
#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <thread>

#include "common/base.h"

namespace orifex::test {

class BaseTenue {
 public:
  explicit BaseTenue(const QString& chemin)
      : fichier_(QFile::encodeName(chemin)), base_(db::Connexion::ouvrir(chemin)) {
    tenue_ = base_.ok() && base_.executer(QStringLiteral("BEGIN IMMEDIATE"));
    bouge_ = std::thread([this] {
      while (!fin_) {
        ::utimensat(AT_FDCWD, fichier_.constData(), nullptr, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });
  }
  ~BaseTenue() { liberer(); }
  BaseTenue(const BaseTenue&) = delete;
  BaseTenue& operator=(const BaseTenue&) = delete;

  // Whether the lock was taken.
  bool tenue() const { return tenue_; }

  void liberer() {
    fin_ = true;
    if (bouge_.joinable()) bouge_.join();
    if (tenue_) base_.executer(QStringLiteral("ROLLBACK"));
    tenue_ = false;
  }

 private:
  QByteArray fichier_;
  db::Connexion base_;
  bool tenue_ = false;
  std::atomic<bool> fin_{false};
  std::thread bouge_;
};

class AttenteVerrouCourte {
 public:
  explicit AttenteVerrouCourte(int ms = 400) { db::regler_attente_verrou_maximale(ms); }
  ~AttenteVerrouCourte() { db::regler_attente_verrou_maximale(0); }
  AttenteVerrouCourte(const AttenteVerrouCourte&) = delete;
  AttenteVerrouCourte& operator=(const AttenteVerrouCourte&) = delete;
};

}  // namespace orifex::test
