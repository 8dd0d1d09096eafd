#pragma once
// The address book's settings file annuaire_clients.ini in the user's configuration folder,
// read by the suite's one reader of settings files (common/fichier_ini.h): Windows-1252, each
// key declared once with its choices, a value none of them said once (in a message box) and
// the key's documented value taken, a refused file said and left unwritten. The program writes
// only the first-use keys, the first-use flag and the outside-line prefix; every other key is
// read at start-up and keeps its default until edited by hand.
#include <QChar>
#include <QString>
#include <array>
#include <optional>

#include "addressbook/carnet.h"
#include "common/fichier_ini.h"

namespace orifex::carnet {

// annuaire_clients.ini of the configuration folder.
QString chemin_reglages();

struct ReglagesCarnet {
  std::array<QChar, 9> alignements;  // Col<i>Align: '<' left, '^' centred, '>' right
  std::array<int, 9> rapports;       // Col<i>xRatio: thousandths of the grid's width
  int gauche = 200, haut = 200, largeur = 800, hauteur = 600;  // [Repertoire], pixels
  std::optional<unsigned> couleur_fond;  // BackColor (0x00BBGGRR); none: the desktop's colour
  int toujours_enregistrer = 0;          // AlwaysAsk4Save, kept and unused
  bool sons = true;                      // PlaySounds = 1
  bool ouverture_auto = false;           // AutoOpenRep = 1
  bool logo_visible = true;              // ShowLogo = 1
  bool logo_anime = true;                // AnimLogo = 1
  int tri = 0;                           // SortBy: 0 … 8 a column, 99 entry order
  int ordre_tri = 0;                     // SortOrder: 0 ascending, 1 descending
  QString chemin_demarrage;              // RepFilePath, when AutoOpenRep is 1
  QString port_modem;                    // CommPort: the modem's serial port
};

ReglagesCarnet lire_reglages(const FichierIni& ini);

// Every key of the file the program reads, as declared (section, choices, what a missing key
// reads as, what a value none of its choices is taken as), in the order of the file's sections.
const QList<DeclarationCle>& declarations_carnet();

// At the main window's creation: unless `premier` is 1, the four first-use lines are written
// where there is no file; a file there keeps every byte and gains those of the four keys it
// lacks (`premier` = 0, an empty prefix), so that keys edited by hand stay.
Resultat verifier_premier_usage(const FichierIni& ini);

// At the entry form's creation: unless `premier` is 1, writes `premier` = 1 and answers true:
// the prefix window is to be shown first.
bool question_prefixe_due(const FichierIni& ini);

// The default prefix of new records: the first character of `prefix` of [annuaire]; empty
// when the key is missing or blank.
QString lire_prefixe(const FichierIni& ini);
// Writes the prefix (an empty one is stored as one space).
Resultat ecrire_prefixe(const FichierIni& ini, const QString& prefixe);

// What an outside-line prefix may hold: a digit, or a character a modem dials (* # and the
// pause ,).
bool caractere_prefixe_valide(QChar c);
// The text kept of a typed prefix: its valid characters only, one at most.
QString filtrer_prefixe(const QString& texte);

}  // namespace orifex::carnet
