#pragma once
// Sounds 10 to 16 of the suite, compiled in, played asynchronously.
#include <QByteArray>
#include <QString>

namespace orifex {

// Where a sound goes. The default plays through Qt Multimedia, whose audio layer is set up at
// the first sound away from the windows' thread, so that no start waits for it; with no sound
// server or no audio device it plays nothing and reports nothing. Tests put a recorder in its
// place.
class SortieSon {
 public:
  virtual ~SortieSon() = default;
  virtual void jouer(int id, const QByteArray& wav) = 0;
};

// Whether a sound server answers on this machine: one of $PULSE_SERVER when it is set, else
// the user's or the system's PulseAudio socket (PipeWire's too). Looked at without the sound
// library, so that a missing server is neither waited for nor reported.
bool serveur_son_present();

// Replaces the output (nullptr restores the default). The caller keeps ownership.
void definir_sortie_son(SortieSon* sortie);

// The bytes of sound `id` (a complete PCM WAV file), empty when there is no such sound.
QByteArray ressource_son(int id);

// Plays sound `ResourceId` only when `etat_son` is exactly "Open". The bytes are kept in
// `donnees_son` for as long as the sound may play; a new sound cuts the previous one.
// Returns at once.
void BeginPlaySound(int ResourceId, const QString& etat_son, QByteArray& donnees_son);

}  // namespace orifex
