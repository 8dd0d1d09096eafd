#pragma once
// Sounds 10 to 16 of the suite, compiled in, played asynchronously.
#include <QByteArray>
#include <QString>

namespace orifex {

// Where a sound goes. The default plays through Qt Multimedia; with no audio device it plays
// nothing and reports nothing. Tests put a recorder in its place.
class SortieSon {
 public:
  virtual ~SortieSon() = default;
  virtual void jouer(int id, const QByteArray& wav) = 0;
};

// Replaces the output (nullptr restores the default). The caller keeps ownership.
void definir_sortie_son(SortieSon* sortie);

// The bytes of sound `id` (a complete PCM WAV file), empty when there is no such sound.
QByteArray ressource_son(int id);

// Plays sound `ResourceId` only when `etat_son` is exactly "Open". The bytes are kept in
// `donnees_son` for as long as the sound may play; a new sound cuts the previous one.
// Returns at once.
void BeginPlaySound(int ResourceId, const QString& etat_son, QByteArray& donnees_son);

}  // namespace orifex
