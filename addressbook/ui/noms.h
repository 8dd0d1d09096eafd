#pragma once
// The names of the address book's windows, as their objectName.
#include "common/noms_fenetres.h"

namespace orifex::carnet::noms {
using fenetres::feuille_parametre;
using fenetres::frmMain;
using fenetres::frmNewRef;
}  // namespace orifex::carnet::noms
