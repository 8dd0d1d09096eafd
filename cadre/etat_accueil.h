#pragma once
// The home page of orifex as the rest of the program sees it, free of widgets: which panels
// are shown, what the summary column says, which wizard labels show their choice in red, and
// what other windows and the quotation logic do to it (closing the wizard, a new quotation).
// The home page window renders this state and is told when it changes, through the frame that
// holds it (cadre/interface_cadre.h); tests read it directly.
// The home page's own routines are in shell/accueil.h.
#include <QSet>
#include <QString>
#include <cstdint>

namespace orifex {

struct EtatAccueil {
  // Wizard panels, in the order the choices show them.
  bool Frame_newoffre = false;
  bool Frame_526 = false;
  bool Frame_debit = false;
  bool Frame_sansdebit = false;
  bool Frame_fluide = false;

  // Menu panels.
  bool Frame_utilitaire = false;
  bool Frame_parametre = false;
  bool Frame_information = false;
  bool Frame_preference = false;
  bool Frame_feufluide = false;

  // Summary column.
  QString Label_api;
  QString Label1_api526;
  QString Label_debit;
  QString Label_texte520;
  QString Label_texte526;
  QString Label_textedebit;
  bool Label_debit_visible = true;

  // Wizard labels.
  bool Label_avec_visible = true;
  bool Label_sans_visible = true;   // Label_sans (1)
  bool Image_avec_visible = true;
  bool Image_sans_visible = true;   // Image_sans (1)
  bool Label_autre_visible = false;  // with Image_autre; offered once ASME VIII or ISO was chosen
  bool buse_longue = false;          // construction captions "Buse longue construction ..."
  QSet<QString> rouges;              // labels whose text shows the choice in red
  int Option1 = -1;                  // fluid button pressed: 0 gas, 1 steam, 2 liquid, -1 none

  // Caption of Label_menu1 ("Nouvelle offre", or "   Ajout d'un item" while adding an item).
  QString Label_menu1;

  // Blink switch of the two mode pictures (-1 or 0, see changedetexte).
  std::int16_t clignotement = -1;
};

// The one home page state of the run.
EtatAccueil& etat_accueil();

// The state has changed: the frame's home page shows it again; nothing is shown without a frame.
void accueil_modifie();

// The blink switch: when it holds -1 it becomes 0 and the result is -1; when it holds 0 it
// becomes -1 and the result is 0.
std::int16_t changedetexte(std::int16_t& bascule);

// Closing the quotation as the home page and the status bar show it: wizard and menu panels
// hidden, summary blanked, "Nouvelle offre" captioned again, panels 7 to 3 emptied (still
// visible). Part of nouvelle_offre.
void nouvelle_offre_accueil();

// Hides the wizard panels, blanks the summary column and empties and hides status-bar panels
// 5 to 3 (the end of a quotation, Escape out of the wizard's first panel).
void fermer_assistant_accueil();

// Hides the menu panels (Escape in one of them); the wizard and the summary stay.
void fermer_menus_accueil();

// The main menu labels of the home page, in their order on the page.
enum class MenuAccueil {
  NouvelleOffre,        // Label_menu1
  OuvrirOffre,          // Label2_menu1
  Utilitaires,          // Label3_menu1
  Parametres,           // Label4_menu1
  Informations,         // Label7_menu1
  Web,                  // Label5_menu1
  AidePreferences,      // Label8_menu1
  Quitter               // Label6_menu1
};

// The pointer over a main menu label other than "Nouvelle offre": every panel but the label's
// own is hidden and the six summary labels are blanked (the choices stay in the record).
void survol_menu_accueil(MenuAccueil menu);

}  // namespace orifex
