#include "sizing/ui/installation.h"

namespace orifex {

void installer_fenetres_sizing(RegistreFenetres& r) {
  declarer_fenetres_kdasme(r);
  declarer_fenetres_calcul(r);
  declarer_fenetres_tables_limites(r);
  declarer_fenetres_mdigaz(r);
  declarer_fenetres_mdivapeur(r);
  declarer_fenetres_mdiliquide(r);
  declarer_fenetres_cpression(r);
  declarer_fenetres_editeurs(r);
  declarer_fenetres_calculeausurchauffee(r);
  declarer_fenetres_pertedecharge(r);
}

}  // namespace orifex
