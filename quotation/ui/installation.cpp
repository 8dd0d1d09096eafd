/*
 * Hands the program's window registry to six declaring functions in turn, each registering its
 * file's quotation window openers.
 */
#include "quotation/ui/installation.h"

namespace orifex {

void installer_fenetres_quotation(RegistreFenetres& r) {
  declarer_fenetres_item(r);
  declarer_fenetres_accessoire(r);
  declarer_fenetres_data(r);
  declarer_fenetres_offre(r);
  // The browser's opener brings back an already loaded browser instead of building a second one.
  declarer_fenetres_treeview(r);
  declarer_fenetres_transfert(r);
}

}  // namespace orifex
