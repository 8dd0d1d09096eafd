#pragma once
// The four choices offered once an item is saved, free of widgets: the flags each one sets,
// what it resets and unloads, and the window that comes next.
#include <QString>

#include "cadre/fenetres.h"  // fenetre_saisie_fluide

namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

enum class ChoixItemSuivant {
  StrictementIdentique,  // "Item strictement identique": same valve, next item number
  ServiceIdentique,      // "Conditions service identiques": back to the entry window
  AutreItem,             // "Autre item": a new item of the same quotation, from the home page
  FinOffre               // "Fin de l'offre": the quotation is closed
};

// Applies a choice to the program state `e`, the saved item `a`, the home page and the status
// bar, and unloads what the choice unloads. Returns the window to show next ("Feuille_offre",
// the entry window of the fluid of `a`, or empty for the home page). `a` and `e` are the
// program's record and state: the reset of a new item (remise_zero) and the end of the
// quotation (fin_offre) work on those.
QString appliquer_choix_item(ArticleCourant& a, EtatProgramme& e, ChoixItemSuivant choix);

// The confirmation line: "Item " & item & six blanks & text 754.
QString ligne_confirmation_item(const QString& item);


}  // namespace orifex
