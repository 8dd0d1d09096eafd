/*
 * Gives the stored special-construction code, recognises either that code or the record's "autre",
 * and names the price-mark column.
 */
#include "quotation/champ_offre.h"

namespace orifex {

QString code_construction_speciale() { return QStringLiteral("autr"); }

bool est_construction_speciale(const QString& api_526) {
  return api_526 == QLatin1String("autre") || api_526 == code_construction_speciale();
}

QString nom_champ_prix_fixe() { return QStringLiteral("Prixfixe"); }

}  // namespace orifex
