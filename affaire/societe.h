#pragma once
// The company record of orifex.mdb, as start-up loads it into the item record and the printed
// documents head their pages with it.
#include <QStringList>
#include <optional>

#include "common/base.h"

namespace orifex {

// The company record (Societé, Nom, Adresse, Telephone, Email) of orifex.mdb; nullopt when the
// table cannot be read or holds no row. `refus`, when given, gets why it could not be read (the
// database not opened, or found damaged, or the table unreadable), and stays empty for a table
// that holds no row.
std::optional<QStringList> fiche_societe(const db::Connexion& base, QString* refus = nullptr);

}  // namespace orifex
