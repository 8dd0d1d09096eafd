#pragma once
// The names of the address book's windows, as their objectName.
#include "common/noms_fenetres.h"

namespace orifex::carnet::noms {
using fenetres::feuille_parametre;
using fenetres::frmMain;
using fenetres::frmMakeTxtFile;
using fenetres::frmModfic;
using fenetres::frmModraf;
using fenetres::frmNewRef;
using fenetres::frmPrint;
using fenetres::frmRepInfos;
using fenetres::frmSaveRestore;
using fenetres::frmSearch;
}  // namespace orifex::carnet::noms
