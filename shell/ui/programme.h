#pragma once
// The start of orifex: settings file, language, start window, main frame and home page.
namespace orifex {

class Feuille_menu;

// Runs the start-up sequence up to the home page; returns the main frame.
Feuille_menu* demarrer_orifex();

// Installs the windows that the start-up sequence shows (information, assistant, warnings).
void installer_interface_demarrage();

}  // namespace orifex
