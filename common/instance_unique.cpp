#include "common/instance_unique.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include "common/chemins.h"
#include "common/verrou.h"

namespace orifex {

namespace {

// A second start's request to the running copy: bring your window forward.
const QByteArray kDemandeMontrer = QByteArrayLiteral("montrer\n");
// The running copy's answer once its window is brought forward: a copy that is stopped or hung
// accepts the connection (the system does that for it) but never answers.
const QByteArray kReponseMontree = QByteArrayLiteral("montre\n");

// The lock and socket path without extension. The user is the configuration folder, as for
// the settings: a test with its own folder is its own user.
QString base_instance(const QString& programme) {
  const QString dossier = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dossier.isEmpty()) return {};
  const QByteArray cle =
      QCryptographicHash::hash(QDir(repertoire_windows()).absolutePath().toUtf8(), QCryptographicHash::Sha1)
          .toHex()
          .left(12);
  return dossier + QLatin1Char('/') + programme + QLatin1Char('-') + QString::fromLatin1(cle);
}

}  // namespace

QString chemin_verrou_instance(const QString& programme) {
  const QString base = base_instance(programme);
  return base.isEmpty() ? QString() : base + QStringLiteral(".lock");
}

InstanceUnique::InstanceUnique(const QString& programme, QObject* parent) : QObject(parent) {
  const QString base = base_instance(programme);
  if (base.isEmpty()) return;
  verrou_ = std::make_unique<QLockFile>(chemin_verrou_instance(programme));
  // Held for the program's whole life: only a dead holder's lock is stale, or one left empty by
  // a copy killed while making it (common/verrou.h).
  verrou_->setStaleLockTime(0);
  if (!prendre_verrou(*verrou_, 0)) {
    premiere_ = verrou_->error() != QLockFile::LockFailedError;
    return;
  }
  const QString nom = base + QStringLiteral(".sock");
  QLocalServer::removeServer(nom);  // left by a copy that died
  serveur_ = new QLocalServer(this);
  serveur_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!serveur_->listen(nom)) return;
  connect(serveur_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* s = serveur_->nextPendingConnection()) {
      connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      connect(s, &QLocalSocket::readyRead, this, [this, s] {
        if (!s->readAll().contains(kDemandeMontrer)) return;
        emit reveil();
        s->write(kReponseMontree);
      });
    }
  });
}

InstanceUnique::~InstanceUnique() = default;

bool reveiller_instance(const QString& programme, int attente_ms, int reponse_ms) {
  const QString base = base_instance(programme);
  if (base.isEmpty()) return false;
  const QDeadlineTimer fin(attente_ms);
  for (;;) {
    QLocalSocket s;
    s.connectToServer(base + QStringLiteral(".sock"));
    if (s.waitForConnected(1000)) {
      s.write(kDemandeMontrer);
      const QDeadlineTimer reponse(reponse_ms);
      QByteArray lu;
      while (!lu.contains(kReponseMontree) && s.state() == QLocalSocket::ConnectedState &&
             s.waitForReadyRead(int(reponse.remainingTime()))) {
        lu += s.readAll();
      }
      lu += s.readAll();
      return lu.contains(kReponseMontree);
    }
    // The running copy may be starting: its socket comes a moment after its lock.
    if (fin.hasExpired()) return false;
    QThread::msleep(50);
  }
}

}  // namespace orifex
