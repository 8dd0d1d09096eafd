#pragma once
// The openers of the document windows (item data sheet, printing dialog, formula windows,
// calculation note) in the program's window registry. Called once by the program's main.
#include "common/registre_fenetres.h"

namespace orifex {

void installer_fenetres_documents(RegistreFenetres& r);

// One per window file, called by installer_fenetres_documents.
void declarer_fenetres_folio(RegistreFenetres& r);
void declarer_fenetres_edition(RegistreFenetres& r);
void declarer_fenetres_formules(RegistreFenetres& r);
void declarer_fenetres_note(RegistreFenetres& r);

}  // namespace orifex
