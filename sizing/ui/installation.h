#pragma once
// The openers of the sizing windows (fluid entry, back pressure, coefficients, selection and
// limit viewers) in the program's window registry. Called once by the program's main.
#include "common/registre_fenetres.h"

namespace orifex {

void installer_fenetres_sizing(RegistreFenetres& r);

// One per window file, called by installer_fenetres_sizing.
void declarer_fenetres_kdasme(RegistreFenetres& r);
void declarer_fenetres_calcul(RegistreFenetres& r);
void declarer_fenetres_tables_limites(RegistreFenetres& r);
void declarer_fenetres_mdigaz(RegistreFenetres& r);
void declarer_fenetres_mdivapeur(RegistreFenetres& r);
void declarer_fenetres_mdiliquide(RegistreFenetres& r);
void declarer_fenetres_cpression(RegistreFenetres& r);
void declarer_fenetres_editeurs(RegistreFenetres& r);
void declarer_fenetres_calculeausurchauffee(RegistreFenetres& r);
void declarer_fenetres_pertedecharge(RegistreFenetres& r);

}  // namespace orifex
