#pragma once
// Starting the sibling programs and utilities of the program folder: by file name with an
// argument list, never through a shell, without waiting. Web and mail addresses go to the
// desktop's handler the same way.
#include <QString>
#include <QStringList>
#include <QUrl>

namespace orifex {

class Lanceur {
 public:
  virtual ~Lanceur() = default;
  // Starts `chemin` detached; false when it could not be started.
  virtual bool demarrer(const QString& chemin, const QStringList& arguments) = 0;
  // Hands `adresse` (http, https or mailto) to the desktop's handler; false when the desktop
  // has no program for it or the hand-over failed.
  virtual bool ouvrir_adresse(const QUrl& adresse) = 0;
};

// Replaces the launcher (nullptr restores the default). The caller keeps ownership.
void definir_lanceur(Lanceur* lanceur);

// Starts program `nom` of the program folder without arguments. False when the program is
// missing or could not start: the caller tells the user.
bool demarrer_programme(const QString& nom);

// Opens a web page or a new mail with the desktop's browser or mail program. Only http, https
// and mailto addresses are opened. False when nothing could open it: the caller tells the user.
bool ouvrir_adresse(const QUrl& adresse);

// Opens an existing file with the desktop's program for its type (the path goes as an
// address, never through a command line). False when it could not be handed over.
bool ouvrir_fichier(const QString& chemin);

}  // namespace orifex
