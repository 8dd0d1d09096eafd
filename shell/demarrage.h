#pragma once
// Start-up and exit of orifex, free of widgets: the settings-file test, the first-creation
// sequence of the home page, the compaction of the quotation database, the removal of the
// transfer leftovers, the company record and the exit command. The windows supply what must
// be shown through `InterfaceDemarrage`.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "common/base.h"

#include "common/langue.h"
#include "common/reglages_orifex.h"
#include "quotation/entretien_offres.h"

namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

// Start window, creation: sets `chemin_ini`, then, when key `initiale` holds no workstation
// letter, writes the fifteen lines of a new file (common/reglages_orifex.h) where there is none,
// or empties the key keeping every other byte of the file; a value of initiale that was not a
// letter is kept in `initiale_refusee` for the letter window to say. False when that write
// failed, or the file is refused (which the reader has said: nothing is written to it).
bool test_fichier_ini();

// Whether the start window shows itself for its fixed wait (key Feuille_acceuille not 1).
bool splash_a_afficher();

struct InterfaceDemarrage {
  // The start information window with its text; returns whether its box
  // "Ne plus afficher ce message" was ticked.
  std::function<bool(const QString& texte)> afficher_info;
  // The desktop assistant (not modal).
  std::function<void()> afficher_assistant;
  // The warning that the company record is incomplete (modal).
  std::function<void()> afficher_table_societe;
};
void definir_interface_demarrage(InterfaceDemarrage interface_);
const InterfaceDemarrage& interface_demarrage();

// Steps that run once the home page exists, at its first creation: start information,
// assistant, sound switch, check of the reference database and company record (once per run),
// compaction, fixed wait, greeting, transfer leftovers. A reference or quotation database that
// cannot serve is reported there, naming the file and what will not work; start-up goes on. A
// missing quotation database is made, empty, only when the user says so.
// The company record is read into `a`; the settings and run flags are kept in `e`.
void premiere_creation_accueil(ArticleCourant& a, EtatProgramme& e);

// What keeps the reference database orifex.mdb of the program folder from serving (missing,
// empty, not a database, locked, lacking the tables sizing and saving need), as the message to
// show, naming the file and what will not work; empty when it serves. The file is only read:
// the program never makes nor replaces it.
QString probleme_base_reference();

// Earlier builds shipped the liquid coefficient of table api52093 (code "1", API 520 without
// certification) as 0.65, the certified method's value; the uncertified method that code "1"
// sizes by takes 0.62 (API RP 520 Part I, liquid valves not requiring capacity certification).
// A reference database whose cell still reads as the number 0.65, however written ("0.650",
// ".65", "6.5e-1"), is put right (one committed update; the table has no editor, so the value
// can only be the one shipped), and the message says so once. Where the database cannot be
// written (write-protected, another program writing it) nothing changes and the message says
// that the value stays, naming it and the clause, at every start until it is put right. Empty
// when there is nothing to say (another value, the user's or already 0.62, is left alone).
QString corriger_kd_liquide_sans_certification();

// The start's upkeep of the quotation store (MagasinOffres::entretenir): orifex_offre.mdb
// compacted and cleaned up (quotation/entretien_offres.h), or the office's server asked whether
// it answers.
ResultatCompactage compacte_base_offres();

// The office's server, checked as the program starts, before the workstation's letter is asked
// or anything saved: a setting that names a server but cannot serve (the file refused, the
// server out of reach, a schema misspelt or holding no installation) is said, naming the
// server and the schema; the start goes on. The start's upkeep does not say the same again.
// Nothing is checked, nor said, when no server is set.
void verifier_serveur_au_demarrage();

// The quotation database is missing (or a file of no byte) at start: asks whether to create an
// empty one, naming the file with its full path, and creates it only on yes. True when the file exists afterwards.
// On no nothing is made: saving and opening quotations are refused with a message until the
// file is back (a program folder moved, a disk not mounted).
bool proposer_base_offres_vide();

// Deletes orifex_transfert.mdb and every "OF*.orx" of the program folder, silently.
void supprimer_restes_transfert();

// Loads the company record into the item record `a`; false when it could not. Incomplete (no row,
// or an empty or absent Societé, Nom, Adresse or Telephone): shows the warning. A reference
// database that cannot serve is reported instead (probleme_base_reference).
bool charge_personalisation(ArticleCourant& a);

// The exit command up to the closing of the main frame: flags, exit sound, backup utility
// when key Sauvegarde is 1 (the program's database connections closed first; a missing utility
// is reported and the exit goes on), and the fixed wait when it comes from the toolbar.
// Nothing is written anywhere.
void commande_sortie(bool depuis_barre_outils);

}  // namespace orifex
