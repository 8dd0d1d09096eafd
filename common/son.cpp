#include "common/son.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <unistd.h>

namespace orifex {

namespace {

// Whether the local socket `chemin` is a server that accepts: at once for a file that is
// missing or that nobody listens on.
bool socket_repond(const QString& chemin) {
  QLocalSocket s;
  s.connectToServer(chemin);
  const bool ok = s.waitForConnected(200);
  s.abort();
  return ok;
}

}  // namespace

// Whether a sound server answers. Qt Multimedia plays through PulseAudio (or PipeWire, which
// speaks its protocol) alone, and asked without a server it reports the failure on the error
// output and may wait for one. So the program looks for the server's socket itself, as the
// sound library would: the servers of $PULSE_SERVER when it is set, else the user's and the
// system's sockets.
bool serveur_son_present() {
  const QString serveurs = qEnvironmentVariable("PULSE_SERVER").trimmed();
  if (!serveurs.isEmpty()) {
    static const QRegularExpression blancs(QStringLiteral("\\s+"));
    static const QRegularExpression machine(QStringLiteral("^\\{[^}]*\\}"));
    for (QString s : serveurs.split(blancs, Qt::SkipEmptyParts)) {
      s.remove(machine);
      if (s.startsWith(QLatin1String("unix:"))) s = s.mid(5);
      // A server over the network is the user's own choice: the sound library is left to it.
      if (!s.startsWith(QLatin1Char('/'))) return true;
      if (socket_repond(s)) return true;
    }
    return false;
  }
  QStringList sockets;
  const QString execution = qEnvironmentVariable("PULSE_RUNTIME_PATH");
  if (!execution.isEmpty()) sockets << execution + QStringLiteral("/native");
  const QString utilisateur = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!utilisateur.isEmpty()) sockets << utilisateur + QStringLiteral("/pulse/native");
  sockets << QStringLiteral("/run/user/%1/pulse/native").arg(::getuid())
          << QStringLiteral("/var/run/pulse/native");
  for (const QString& s : sockets) {
    if (socket_repond(s)) return true;
  }
  return false;
}

namespace {

// Once a sound server is there, a failure of the sound system stays silent too: what Qt
// Multimedia and its PulseAudio layer report goes nowhere.
QtMessageHandler& gestionnaire_precedent() {
  static QtMessageHandler h = nullptr;
  return h;
}

void taire_multimedia(QtMsgType type, const QMessageLogContext& contexte, const QString& texte) {
  const QLatin1String categorie(contexte.category ? contexte.category : "");
  const bool multimedia = categorie.startsWith(QLatin1String("qt.multimedia")) ||
                          texte.startsWith(QLatin1String("PulseAudioService"));
  if (multimedia && type != QtFatalMsg) return;
  gestionnaire_precedent()(type, contexte, texte);
}

class SortieQt : public SortieSon {
 public:
  // Returns at once, whatever the sound system does: the first sound looks for a server (a
  // local socket, at once), and when one answers, Qt Multimedia's audio layer is set up on a
  // thread of its own, since the sound library waits for a server that accepts but does not
  // answer. The sound asked last plays once it is ready, if it is still fresh: a new sound cuts
  // the previous one anyway.
  void jouer(int, const QByteArray& wav) override {
    a_jouer_ = wav;
    demande_.start();
    switch (etat_) {
      case Etat::Pret: lancer(); return;
      case Etat::Recherche:
      case Etat::SansPeripherique: return;
      case Etat::Inconnu: break;
    }
    if (!QCoreApplication::instance() || !serveur_son_present()) return;  // no server, silence
    if (!gestionnaire_precedent()) {
      gestionnaire_precedent() = qInstallMessageHandler(taire_multimedia);
    }
    etat_ = Etat::Recherche;
    QThread* recherche = QThread::create([this] {
      const bool peripherique = !QMediaDevices::defaultAudioOutput().isNull();
      if (QCoreApplication* application = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            application, [this, peripherique] { pret(peripherique); }, Qt::QueuedConnection);
      }
    });
    // A thread left waiting on a server is left alone, never destroyed while it runs.
    QObject::connect(recherche, &QThread::finished, recherche, &QObject::deleteLater);
    recherche->start();
  }

 private:
  enum class Etat { Inconnu, Recherche, Pret, SansPeripherique };

  void pret(bool peripherique) {
    if (!peripherique) {
      etat_ = Etat::SansPeripherique;  // no device, no sound
      return;
    }
    lecteur_ = new QMediaPlayer(QCoreApplication::instance());
    sortie_ = new QAudioOutput(lecteur_);
    lecteur_->setAudioOutput(sortie_);
    tampon_ = new QBuffer(lecteur_);
    etat_ = Etat::Pret;
    // A greeting asked seconds ago is no longer one.
    if (demande_.isValid() && demande_.elapsed() < 2000) lancer();
  }

  void lancer() {
    if (!lecteur_) return;
    lecteur_->stop();
    tampon_->close();
    tampon_->setData(a_jouer_);
    tampon_->open(QIODevice::ReadOnly);
    lecteur_->setSourceDevice(tampon_);
    lecteur_->play();
  }

  Etat etat_ = Etat::Inconnu;
  QPointer<QMediaPlayer> lecteur_;
  QAudioOutput* sortie_ = nullptr;
  QBuffer* tampon_ = nullptr;
  QByteArray a_jouer_;
  QElapsedTimer demande_;
};

SortieSon*& sortie_imposee() {
  static SortieSon* s = nullptr;
  return s;
}

SortieSon& sortie() {
  static SortieQt defaut;
  return sortie_imposee() ? *sortie_imposee() : defaut;
}

}  // namespace

void definir_sortie_son(SortieSon* s) { sortie_imposee() = s; }

QByteArray ressource_son(int id) {
  QFile f(QStringLiteral(":/sounds/son%1.wav").arg(id));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void BeginPlaySound(int ResourceId, const QString& etat_son, QByteArray& donnees_son) {
  if (etat_son != QLatin1String("Open")) return;
  donnees_son = ressource_son(ResourceId);
  if (donnees_son.isEmpty()) return;
  sortie().jouer(ResourceId, donnees_son);
}

}  // namespace orifex
