#pragma once
// The company record of orifex.mdb, as start-up loads it into the item record and the printed
// documents head their pages with it.
#include <QStringList>
#include <optional>

#include "common/base.h"

namespace orifex {

// The company record (Societé, Nom, Adresse, Telephone, Email) of orifex.mdb: its first row.
// nullopt when it cannot give the company's name and address, and then `refus`, when given,
// gets why, in the interface language: the database missing, damaged or locked (said as the
// database layer says it, naming the file), the table missing or unreadable, no row, a column
// missing, or the company name or the address empty. Every road that prints a document, and
// the start of the program, read the record through it: a document never goes out with a
// blank company.
std::optional<QStringList> fiche_societe(const db::Connexion& base, QString* refus = nullptr);

}  // namespace orifex
