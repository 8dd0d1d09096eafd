#pragma once
// The company record and the country table as record editors (common/editeur_table.h): the
// one row of Personalisation, whose company name is kept in upper case, and the countries of
// Pays, numbered for the customer file.
#include "common/editeur_table.h"

namespace orifex {

ConfigEditeur config_personalisation();
ConfigEditeur config_pays();

}  // namespace orifex
