#pragma once
// Starting the sibling programs and utilities of the program folder: by file name with an
// argument list, never through a shell, without waiting.
#include <QString>
#include <QStringList>

namespace orifex {

class Lanceur {
 public:
  virtual ~Lanceur() = default;
  // Starts `chemin` detached; false when it could not be started.
  virtual bool demarrer(const QString& chemin, const QStringList& arguments) = 0;
};

// Replaces the launcher (nullptr restores the default). The caller keeps ownership.
void definir_lanceur(Lanceur* lanceur);

// Starts program `nom` of the program folder without arguments. False when the program is
// missing or could not start: the caller tells the user.
bool demarrer_programme(const QString& nom);

}  // namespace orifex
