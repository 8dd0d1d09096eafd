#pragma once
// Moving an office over to its server: copies what a program folder keeps for the office (the
// quotations of orifex_offre.mdb with their items, the counter, the workstation letters and
// the company record of orifex.mdb, the customers of orifexclient.fic) into the server's
// schema named by the setting, in one transaction: all of it or nothing. Every row is checked
// on the way as a reader would check it (the quotation table's fields, each declared number
// within its range, the counter, each letter, each whole customer record); the first that
// fails stops the copy, naming the file, the table and the row. A schema that already holds
// data is refused unless the copy is told to add to it; a quotation the server already holds
// is never written over.
//   ResultatCopie r = copier_vers_serveur(dossier, false);   // orifex_makedb serveur DOSSIER
#include <QString>

namespace orifex {

struct ResultatCopie {
  bool ok = false;
  QString message;  // why nothing was copied, in the interface language
  int offres = 0;
  int items = 0;
  int lettres = 0;
  int societe = 0;  // 1 when the company record was copied
  int clients = 0;
  qlonglong compteur = -1;  // the counter copied; -1 when the folder has none
  // "offres 12, items 40, ..." for the tool's report.
  QString resume() const;
};

// Copies program folder `dossier` into the server of the setting now in force (the folder's
// own orifex_serveur.ini unless one is imposed). `ajouter`: a schema that holds data takes
// the copy after its own.
ResultatCopie copier_vers_serveur(const QString& dossier, bool ajouter);

}  // namespace orifex
