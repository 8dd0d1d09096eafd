#pragma once
// What orifex's shell windows bring to the program's services: their openers in the window
// registry (and the workstation letter's window). Called once by the program's main.
#include "common/registre_fenetres.h"

namespace orifex {

void installer_fenetres_shell(RegistreFenetres& r);

// One per window file, called by installer_fenetres_shell.
void declarer_fenetres_langue(RegistreFenetres& r);
void declarer_fenetres_trombonne(RegistreFenetres& r);
void declarer_fenetres_menu(RegistreFenetres& r);
void declarer_fenetres_init(RegistreFenetres& r);
void declarer_fenetres_option(RegistreFenetres& r);
void declarer_fenetres_societe(RegistreFenetres& r);
void declarer_fenetres_informations(RegistreFenetres& r);

}  // namespace orifex
