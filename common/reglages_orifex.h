#pragma once
// The keys of orifex.ini, each with its choices, read the same way by every program at every
// moment it reads them (at start, in use, at exit). A value that is none of its key's choices
// ("1,5", "12abc", "nan", an unknown language) is never read by its leading digits nor taken
// silently: it is said once per run, in the interface language, and the value the options
// window names is taken instead ("0" for a switch, French for the language).
//
//   const ReglagesOrifex r(etat_programme.chemin_ini);
//   if (r.interrupteur(Interrupteur::Sauvegarde)) ...  // the key reads "1"
//   definir_langue(r.langue());
#include <QByteArray>
#include <QString>

#include "common/fichier_ini.h"

namespace orifex {

// The switches of the file: each holds "1" or "0". A key that is missing, empty or holds "10"
// (the default the whole-number reads always gave a missing key) means what the table of
// `interrupteur_absent` says.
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
// What a missing or empty key reads as: the notices and the start information stay hidden,
// everything else is off.
bool interrupteur_absent(Interrupteur cle);

// A workstation letter is one letter A to Z: it ends every quotation table's name.
bool lettre_poste_valide(const QString& lettre);

class ReglagesOrifex {
 public:
  explicit ReglagesOrifex(QString chemin_ini) : ini_(std::move(chemin_ini)) {}

  const QString& chemin() const { return ini_.chemin(); }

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

  // The lines of a new file, `creation`, with every key this file holds as one of its choices
  // kept (the language, the switches, RepFilePath): a file rewritten because it has no letter
  // loses nothing else.
  QByteArray lignes_reecrites(const QByteArray& creation) const;

 private:
  FichierIni ini_;
};

// Says that `valeur` of key `cle` is none of its `choix`, and that `pris` is taken: once per run
// for each key and value, in English when `anglais`.
void signaler_valeur_reglage(const QString& chemin, const QString& cle, const QString& valeur,
                             const QString& choix, const QString& pris, bool anglais);
// Tests only: forgets what was said, as a new run would.
void oublier_valeurs_signalees();

}  // namespace orifex
