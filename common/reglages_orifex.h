#pragma once
// The keys of orifex.ini, each declared once with its choices, read the same way by every
// program at every moment it reads them (at start, in use, at exit) through the one reader of
// settings files (common/fichier_ini.h). A value that is none of its key's choices ("1,5",
// "12abc", "nan", an unknown language) is never read by its leading digits nor taken silently:
// it is said once per run, in the interface language, and the value the options window names is
// taken instead ("0" for a switch, French for the language). A file the reader refuses (a
// folder, a file past its size bound, a line that is no section, key or comment) is said once,
// every key then reads as missing, and nothing is written to it.
//
//   const ReglagesOrifex r(etat_programme.chemin_ini);
//   if (r.interrupteur(Interrupteur::Sauvegarde)) ...  // the key reads "1"
//   definir_langue(r.langue());
#include <QByteArray>
#include <QString>
#include <optional>

#include "common/fichier_ini.h"

namespace orifex {

// The switches of the file: each holds "1" or "0".
enum class Interrupteur {
  premier,            // [Orifex]: 1 = the desktop assistant has been shown
  Feuille_acceuille,  // 1 = no start splash
  Sauvegarde,         // 1 = start the backup utility at exit
  Son,                // 1 = sounds on
  Boitedialogue,      // 1 = no ASME VIII notice
  Boitedialogueiso,   // 1 = no ISO 4126-1 notice
  Boiteinfo,          // 1 = no start information window
};

// The key's section and name as the file writes them.
QString section_interrupteur(Interrupteur cle);
QString nom_interrupteur(Interrupteur cle);

// Every key of the file the programs read or write, as declared: its section, its choices, what
// a missing key reads as and what a value none of its choices is taken as.
const DeclarationCle& declaration_interrupteur(Interrupteur cle);
const DeclarationCle& declaration_langue();
const DeclarationCle& declaration_initiale();

// A workstation letter is one letter A to Z: it ends every quotation table's name.
bool lettre_poste_valide(const QString& lettre);

// The lines of a new orifex.ini: fifteen lines ended by CR LF, each key with its value at
// creation.
QByteArray lignes_creation_ini();

class ReglagesOrifex {
 public:
  explicit ReglagesOrifex(QString chemin_ini) : ini_(std::move(chemin_ini)) {}

  const QString& chemin() const { return ini_.chemin(); }

  // Whether the file is refused (said once when it is).
  bool refuse() const;

  // Whether the switch reads "1". Anything but "0", "1", nothing or "10" is said and read "0".
  bool interrupteur(Interrupteur cle) const;

  // "A" (English) or "F" (French), given in either case; "F" when the key is missing or empty.
  // Anything else is said, in French, and taken as "F".
  QString langue() const;

  // The workstation letter of key initiale: one letter A to Z, given in either case; empty
  // when there is none.
  QString lettre_poste() const;
  // What key initiale holds when it is neither a letter nor nothing ("12abc", " 7 ", "AB"): the
  // reason the letter is asked again; empty otherwise.
  QString initiale_refusee() const;

  // The file as the start writes it for want of a letter: a missing file gets the lines of a
  // new one; a file read keeps every byte but key initiale, emptied, and gains each key of a
  // new file it lacks, written with the value the missing key read as (so that nothing reads
  // otherwise after the rewrite). Nothing for a refused file, which is never written.
  std::optional<QByteArray> reecrit_sans_lettre() const;

 private:
  ContenuIni contenu() const { return ini_.contenu(); }
  FichierIni ini_;
};

}  // namespace orifex
