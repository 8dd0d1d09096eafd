#pragma once
// The routines of the home page that other windows call: the next quotation number, the
// workstation letter and the help file. The state the home
// page shows is cadre/etat_accueil.h.
#include <QString>
#include <functional>

#include "cadre/etat_accueil.h"

namespace orifex {

// Next quotation number into `numero`: 1 when table numoffre has no row; otherwise, when
// `indicateur_modif` is 0, the counter + 1 (compteur_offres.h); with `indicateur_modif` not 0
// the number of the quotation in progress is kept. A table that cannot be read, a counter that
// is no quotation number, or one at the last number, is reported and the number is left as it
// was. Returns false in that case.
bool numero_offre();


// Reads the workstation letter from the settings file into `lettre_poste`; when none is stored
// (or what is stored is not a letter A to Z) asks for it with the letter window, modally. A
// stored letter is first checked against the folder's table of letters in use
// (lettre_au_demarrage, shell/poste.h): registered when free, asked again, with a message, when
// another workstation holds it.
void affectation();
// The letter window's opening; installed by the window (nothing asks without it).
void definir_demande_lettre(std::function<void()> demande);

// The help file of the interface language (an HTML page of the program folder).
QString fichier_aide();

}  // namespace orifex
