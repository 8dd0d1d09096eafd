#pragma once
// The customer lists of the item window, read from the customer file orifexclient.fic.
#include <QString>
#include <QStringList>

#include "common/fichier_client.h"

namespace orifex {

// The company names of the customers in France (`filtre_pays` 0: country number "000" or
// blank) or in the other countries (1: any other country number), in alphabetical order
// (accents and case set aside). Only the three-character country number decides; the
// outside-line digit after it plays no part. A missing or unreadable file gives no names;
// records without a company name are left out. A record that cannot be one ends the list
// there: `refus`, when given, names it (FichierClient::lire_fiches).
QStringList liste_clients(const QString& chemin, int filtre_pays, QString* refus = nullptr);

}  // namespace orifex
