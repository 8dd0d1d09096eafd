#pragma once
// The customer lists of the item window, read from the customer file orifexclient.fic.
#include <QString>
#include <QStringList>

namespace orifex {

// The customer file of the program folder.
QString chemin_fichier_clients();

// The company names of the customers in France (`filtre_pays` 0: country number "000" or
// blank) or in the other countries (1: any other country number), in alphabetical order
// (accents and case set aside). Only the three-character country number decides; the
// outside-line digit after it plays no part. A missing or unreadable file gives no names;
// records without a company name are left out.
QStringList liste_clients(const QString& chemin, int filtre_pays);

// Alphabetical order of customer names: accents and case are set aside first.
bool avant_alphabetique(const QString& a, const QString& b);

}  // namespace orifex
