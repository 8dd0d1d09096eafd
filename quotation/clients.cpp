/*
 * Builds the item window's customer list through the shared customer-file reader: trimmed,
 * non-empty company names for the chosen country filter, sorted alphabetically, with duplicates
 * kept.
 */
#include "quotation/clients.h"

namespace orifex {

QStringList liste_clients(const QString& chemin, int filtre_pays, QString* refus) {
  return societes_clients(chemin, {.filtre_pays = filtre_pays,
                                   .rognees = true,
                                   .sans_vides = true,
                                   .sans_doublons = false,
                                   .alphabetique = true},
                          refus);
}

}  // namespace orifex
