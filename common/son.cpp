#include "common/son.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>

namespace orifex {

namespace {

class SortieQt : public SortieSon {
 public:
  void jouer(int, const QByteArray& wav) override {
    if (QMediaDevices::defaultAudioOutput().isNull()) return;  // no device, no sound
    if (!lecteur_) {
      lecteur_ = new QMediaPlayer(QCoreApplication::instance());
      sortie_ = new QAudioOutput(lecteur_);
      lecteur_->setAudioOutput(sortie_);
      tampon_ = new QBuffer(lecteur_);
    }
    lecteur_->stop();
    tampon_->close();
    tampon_->setData(wav);
    tampon_->open(QIODevice::ReadOnly);
    lecteur_->setSourceDevice(tampon_);
    lecteur_->play();
  }

 private:
  QPointer<QMediaPlayer> lecteur_;
  QAudioOutput* sortie_ = nullptr;
  QBuffer* tampon_ = nullptr;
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
