#pragma once
// The new-quotation wizard of the home page: sizing code, construction, mode and fluid, each a
// click that writes the item record, the summary column and the status-bar panels, runs the
// coefficient checks where needed and shows the next panel. Free of widgets: the home page
// renders etat_accueil() after each call.
#include <QString>

namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

enum class ChoixOffre {
  Api520Sans,     // Label_520sans
  Api520Avec,     // Label_520avec
  Asme,           // Label_asme
  Iso,            // Label_iso
  Edition84,      // Label_526
  Edition95,      // Label1_526
  Edition2002,    // Label2_526
  Autre,          // Label_autre
  AvecDebit,      // Label_avec
  OrificeImpose,  // Label_sans (1)
  Gaz,            // Option1 (0)
  Vapeur,         // Option1 (1)
  Liquide         // Option1 (2)
};

// Runs one click of the wizard: the choice is written into the item `art`; the checks it runs
// leave their flag in `e`.
void choisir_offre(ArticleCourant& art, EtatProgramme& e, ChoixOffre choix);

// The pointer has entered "Nouvelle offre": starts a new quotation (or the next item of the
// quotation in progress). Runs once per entry. When a fluid entry window is loaded the item in
// it would be lost, so the user is asked first; a "no", or an incomplete company record,
// leaves everything as it was. Returns whether the sequence ran to its end. The item `art`
// takes the company record and, unless an item is being added to the quotation, is reset;
// `e` holds the quotation's flags.
bool commande_nouvelle_offre(ArticleCourant& art, EtatProgramme& e);

// The wizard's panels, in the order the choices show them.
enum class PanneauAssistant { Codes, Editions, Modes, Fluides };

// Escape in a panel of the wizard: that panel closes with those after it, and the choices made
// stay in the item; from the codes' panel the whole wizard closes, as when the pointer leaves
// it for another menu. The home page is told.
void fermer_panneau_assistant(PanneauAssistant panneau);

// After a change of interface language: the summary lines and status-bar panels 3 to 5 that
// show a choice take the text of that choice in the new language, from the choices held in
// the item `art`.
void retraduire_choix(const ArticleCourant& art);

// Whether an item is being entered: one of the three fluid entry windows is loaded.
bool item_en_cours();

}  // namespace orifex
