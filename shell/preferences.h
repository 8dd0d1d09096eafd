#pragma once
// The settings that the user changes from the home page's preferences: the options (backup at
// exit, sounds, start splash) and the interface and printing languages; the language read at
// start and the sounds played by the switch.
#include <QString>

namespace orifex {

struct Options {
  bool sauvegarde = false;      // key Sauvegarde: start the backup utility at exit
  bool son = false;             // key Son: sounds on
  bool sans_demarrage = false;  // key Feuille_acceuille: no start splash
  bool operator==(const Options&) const = default;
};

// Reads the three keys as every reader of the file does (common/reglages_orifex.h: on when it
// reads 1, off when it reads 0 or nothing; any other value is said once and taken as off) and
// sets `chemin_ini` and the sound switch `etat_son` from key Son.
Options lire_options();

// Writes the three keys, "1" or "0", in one write (sauvegarde, son, Feuille_acceuille), and
// switches the sounds on or off at once. False (after telling the user) when the settings
// file could not be written; the sound switch follows the choice all the same.
bool ecrire_options(const Options& options);

// The interface language: writes key Langue ("A" English, "F" French) and sets the language
// letter and both offsets. False (after telling the user) when the key could not be written;
// the language changes for this run all the same.
bool choisir_langue_interface(bool anglais);

// The language of printed documents only, until the next choice or the next start.
void choisir_langue_impression(bool anglais);

// Reads key Langue of the settings file and sets the program's language letter and both
// offsets: "A" or "a" English, "F" or "f" (or no value) French; any other value is French,
// said once.
void init_langue();

// Plays a sound when the sound switch is on.
void BeginPlaySound(int ResourceId);

enum class LangueNonProgrammee { Allemand, Espagnol, Italien };
// German, Spanish and Italian are not available: warning sound and balloon, nothing changes.
void langue_non_programmee(LangueNonProgrammee langue);

}  // namespace orifex
