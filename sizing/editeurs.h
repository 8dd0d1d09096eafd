#pragma once
// The reference tables the engineer may complete or correct, as record editors
// (common/editeur_table.h): perfect gases, usual liquids, minimum set pressures without and
// with bellows (floors 0.2 and 1 bar g), the certified and ISO discharge coefficients and the
// orifice areas. And which editor the coefficient warning opens for a code.
#include "common/editeur_table.h"

namespace orifex {

ConfigEditeur config_gazs();
ConfigEditeur config_liquide();
ConfigEditeur config_mini();
ConfigEditeur config_minitaragesoufflet();
ConfigEditeur config_api520av();
ConfigEditeur config_isocoeff();
ConfigEditeur config_sectapi();

// The coefficient editor of code `api_520`: the ISO one for "4", the certified one otherwise.
QString editeur_coefficients(const QString& api_520);

}  // namespace orifex
