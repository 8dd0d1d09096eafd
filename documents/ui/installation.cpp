#include "documents/ui/installation.h"

namespace orifex {

void installer_fenetres_documents(RegistreFenetres& r) {
  declarer_fenetres_folio(r);
  declarer_fenetres_edition(r);
  declarer_fenetres_formules(r);
  declarer_fenetres_note(r);
}

}  // namespace orifex
