#pragma once
// Where the suite's files are: the program folder (data, databases, pictures, help) and the
// user's configuration folder, which stands for the old Windows folder (settings files).
#include <QString>

namespace orifex {

// The program folder, then a separator when the folder does not end with one, then `text`
// unchanged (it may hold a subfolder or a wildcard pattern). The file need not exist.
QString RenvoiChemin(const QString& text);

// The folder that holds the settings files: $XDG_CONFIG_HOME, or ~/.config when unset.
// Empty when it cannot be determined.
QString repertoire_windows();

// orifex's settings file: the configuration folder and "/orifex.ini".
QString chemin_fichier_ini();

// True when a file (not a folder) matches `path`; the file-name part may hold wildcards.
bool fichier_existe(const QString& path);

// The program folder is the executable's folder; tests point it elsewhere.
QString dossier_programme();
void definir_dossier_programme(const QString& dossier);
// Changes each time the program folder is set, so that what is kept from its files (the
// reference tables in memory) follows it at the cost of comparing two numbers.
unsigned generation_dossier_programme();

}  // namespace orifex
