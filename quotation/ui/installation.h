#pragma once
// The openers of the quotation windows (quotation and item entry, accessories, data sheet) in
// the program's window registry. Called once by the program's main.
#include "common/registre_fenetres.h"

namespace orifex {

void installer_fenetres_quotation(RegistreFenetres& r);

// One per window file, called by installer_fenetres_quotation.
void declarer_fenetres_item(RegistreFenetres& r);
void declarer_fenetres_accessoire(RegistreFenetres& r);
void declarer_fenetres_data(RegistreFenetres& r);
void declarer_fenetres_offre(RegistreFenetres& r);
void declarer_fenetres_treeview(RegistreFenetres& r);
void declarer_fenetres_transfert(RegistreFenetres& r);

}  // namespace orifex
