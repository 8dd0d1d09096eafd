#pragma once
// Moving an office over to its server: copies what a program folder keeps for the office (the
// quotations of orifex_offre.mdb with their items, the counter, the workstation letters and
// the company record of orifex.mdb, the customers of orifexclient.fic) into the server's
// schema named by the setting, in one transaction that makes the schema too when missing: all
// of it or nothing, and a copy refused leaves the server as it found it. Each letter goes with
// the installation that holds it (shell/poste_serveur.h). Every row is checked
// on the way as a reader would check it (the quotation table's fields, each declared number
// within its range, the counter, each letter, each whole customer record); the first that
// fails stops the copy, naming the file, the table and the row. A schema that already holds
// data is refused unless the copy is told to add to it; a quotation the server already holds
// is never written over. An addition adds: a customer the server already holds is not written
// twice (cle_client), the server's company record is kept unless the copy is told to replace
// it, and a letter already taken stays its holder's; what was left is counted. A quotation
// whose number the server already held under another letter is copied too (old pairs stay
// readable), named, and the counter moved past it.
//   ResultatCopie r = copier_vers_serveur(dossier, false);   // orifex_makedb serveur DOSSIER
#include <QString>
#include <QStringList>

#include "common/fichier_client.h"

namespace orifex {

struct ResultatCopie {
  bool ok = false;
  QString message;  // why nothing was copied, in the interface language
  int offres = 0;
  int items = 0;
  int lettres = 0;
  int societe = 0;  // 1 when the company record was copied
  int clients = 0;
  // Left by an addition because the server already held them.
  int clients_presents = 0;
  int lettres_presentes = 0;
  int societe_gardee = 0;  // 1 when the server's own company record was kept
  qlonglong compteur = -1;  // the counter copied; -1 when the folder has none
  // The folder's quotations whose number a quotation of the server already held (under
  // another letter), each "OF5_C (OF5_A)"; and the server's counter, moved past them (-1: none).
  QStringList numeros_doubles;
  qlonglong compteur_porte = -1;
  // "offres 12, items 40, ..." for the tool's report.
  QString resume() const;
};

// Copies program folder `dossier` into the server of the setting now in force (the folder's
// own orifex_serveur.ini unless one is imposed). `ajouter`: a schema that holds data takes
// the copy after its own; `remplacer_societe`: an addition writes the folder's company record
// over the server's. Makes the schema and its tables when missing: the one place an
// installation on the server begins.
ResultatCopie copier_vers_serveur(const QString& dossier, bool ajouter, bool remplacer_societe = false);

// How an addition recognises a customer the server already holds: the whole record, each field
// with its outer and doubled spaces set aside and in capitals (majuscules_cp1252). Two records
// that differ in anything else (a telephone number, an address) are two customers, both kept.
QString cle_client(const FicheClient& f);

}  // namespace orifex
