#include "shell/ui/installation.h"

namespace orifex {

void installer_fenetres_shell(RegistreFenetres& r) {
  declarer_fenetres_langue(r);
  declarer_fenetres_trombonne(r);
  declarer_fenetres_menu(r);
  declarer_fenetres_init(r);
  declarer_fenetres_option(r);
  declarer_fenetres_societe(r);
  declarer_fenetres_informations(r);
}

}  // namespace orifex
