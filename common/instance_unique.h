#pragma once
// One running copy of a program per user. The first copy holds a lock file and listens on a
// local socket, both in the user's private runtime folder and named after the program and
// the user's configuration folder; a later start finds the lock held, asks the running copy
// to bring its window forward, and ends instead of opening a second window.
//
//   InstanceUnique instance(QStringLiteral("orifexclient"));
//   if (!instance.premiere()) return reveiller_instance(QStringLiteral("orifexclient"), 10000) ? 0 : 1;
//   QObject::connect(&instance, &InstanceUnique::reveil, &fenetre, [&] { ... raise ... });
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

namespace orifex {

class InstanceUnique : public QObject {
  Q_OBJECT
 public:
  explicit InstanceUnique(const QString& programme, QObject* parent = nullptr);
  ~InstanceUnique() override;

  // This copy is the running one (it holds the lock and answers the later starts). A lock
  // that cannot be made at all (no runtime folder) leaves every copy first.
  bool premiere() const { return premiere_; }

 signals:
  // A later start asked this copy to bring its window forward.
  void reveil();

 private:
  std::unique_ptr<QLockFile> verrou_;
  QLocalServer* serveur_ = nullptr;
  bool premiere_ = true;
};

// The lock file that the running copy of `programme` holds for this user; empty when there is
// no runtime folder.
QString chemin_verrou_instance(const QString& programme);

// Asks the running copy of `programme` to bring its window forward, trying to reach it for
// up to `attente_ms` (0: once), and waits up to `reponse_ms` for its answer. False when no
// running copy could be reached, or one was but did not answer (it is stopped or hung).
bool reveiller_instance(const QString& programme, int attente_ms, int reponse_ms = 5000);

}  // namespace orifex
