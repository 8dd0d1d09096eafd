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

// The company record's store: orifex.mdb, or the office's server (affaire/affaire_serveur.h),
// by the setting the program read once (common/serveur.h); nothing asks which.
class MagasinSociete {
 public:
  virtual ~MagasinSociete() = default;
  // fiche_societe's reading (`base` is orifex.mdb, which the folder's store reads).
  virtual std::optional<QStringList> fiche(const db::Connexion& base, QString* refus) = 0;
  // After the record's editor saved `fiche` (five fields) in orifex.mdb: nothing more in the
  // folder; on the server the record goes there too, where the documents read it. nullopt
  // when done, otherwise why not.
  virtual std::optional<QString> apres_ecriture(const QStringList& fiche) = 0;
};
MagasinSociete& magasin_societe();

}  // namespace orifex
