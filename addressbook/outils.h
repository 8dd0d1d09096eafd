#pragma once
// The address book's tools over the whole customer file, without windows: search, serial and
// per-company replacement, the text export, the statistics, the save to and restore from a
// removable drive, the printed list, and what the web, mail and dial commands take from a row.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "addressbook/carnet.h"
#include "common/fichier_client.h"
#include "common/page.h"

namespace orifex::carnet {

// --- Search and replacement ---------------------------------------------------------------

enum class ChampOutil { Contact, Societe, Telephone, Fax, Adresse, PageWeb, Email, Pays };

// The record numbers (from 1) whose field, upper-cased and trimmed (phone and fax also without
// spaces), begins with `texte` upper-cased: the compared length counts a trailing space, so
// "AL " finds only "AL" itself.
QList<int> rechercher(const QList<FicheClient>& fiches, ChampOutil champ, const QString& texte);

// Orders record numbers as the main grid orders its rows (SortBy, SortOrder): a column 0 … 8
// compared as stored text, case counting, or the entry order.
QList<int> trier_numeros(const QList<FicheClient>& fiches, QList<int> numeros, int tri, int ordre);

// What a search or a replacement found: "Aucune référence trouvée.", "1 référence trouvée :",
// "%1 références trouvées :".
QString texte_references_trouvees(int n);

// A replacement value as the windows hold it: upper-cased as far as the file's code page goes
// (majuscules_cp1252: "Anne µ Straße" gives "ANNE µ STRAßE"); a phone shorter than 10
// characters (and a fax when `fax_complete`) completed with "*" up to 10.
QString valeur_remplacement(ChampOutil champ, const QString& saisie, bool fax_complete);

// One record a replacement touched: its number, and the row shown (fields before or after,
// as each window shows them).
struct Remplacement {
  int numero = 0;
  FicheClient ligne;
};

struct IssueRemplacement {
  Resultat resultat;
  QList<Remplacement> lignes;
};

// "Modifications en série": the records whose field equals `cle` (contact, company, address,
// e-mail: upper-cased and trimmed; phone: without spaces; fax: trimmed) receive `valeur`.
// The file is written once, whole; on a failure nothing is changed.
IssueRemplacement remplacer_en_serie(const FichierCarnet& fichier, ChampOutil champ,
                                     const QString& cle, const QString& valeur);
// "Modification des champs par rafale": the records of company `societe` receive `valeur` in
// their phone, fax, address or e-mail.
IssueRemplacement remplacer_par_societe(const FichierCarnet& fichier, ChampOutil champ,
                                        const QString& societe, const QString& valeur);

// --- Text export --------------------------------------------------------------------------

// One line per record, CR LF, Windows-1252: the contact, then " ## Société: " and the company
// and so on for each non-empty field (the prefix is not exported).
QByteArray texte_export(const QList<FicheClient>& fiches);
// The export path proposed: the customer file's path with ".txt" for its last four characters.
QString chemin_export(const QString& chemin_fichier);
// Writes the export as a whole file; a failure leaves any earlier file as it was.
Resultat exporter(const FichierCarnet& fichier, const QString& chemin);

// --- Statistics ---------------------------------------------------------------------------

struct Statistiques {
  int references = 0;
  int societes = 0;
  qint64 taille = 0;
  int telephones = 0, fax = 0, adresses = 0, pages_web = 0, emails = 0, pays = 0;
  QDateTime modification;  // invalid when the file is missing
};
Statistiques statistiques(const FichierCarnet& fichier);
// "12 360 octets", "1 octet", "0 octet".
QString texte_taille(qint64 octets);
// "Le  Samedi 12 Décembre 2026  à  18h43".
QString texte_modification(const QDateTime& quand);

// --- Save and restore ---------------------------------------------------------------------

// Copies `source` to `cible` through a temporary file renamed at the end: a failure leaves
// `cible` as it was. The message tells a write-protected medium apart.
Resultat copier_fichier(const QString& source, const QString& cible);
// The restore: copies `source` over the customer file `cible` under its lock, as a change of
// the file (`sous_verrou`), the source read before the lock is taken.
Resultat restaurer_fichier(const QString& source, const QString& cible,
                           const ReglagesVerrou& reglages = {});
// The first "*.fic" file of `dossier` (by name), empty when none.
QString premier_fichier_fic(const QString& dossier);
// "orifexclient.fic" gives "orifexclient_2.fic".
QString nom_restauration_bis(const QString& nom);
// The first mounted volume that looks removable (mounted under /media or /run/media), empty
// when none: where a save goes by default.
QString volume_amovible();

// --- Printing -----------------------------------------------------------------------------

// The customer list: one line per record at the columns of the list, in file order, 1.5 ×
// the height of "X" apart, new pages when the next line would pass the printable height. A value
// too long for its column is printed smaller, then cut, so that it never runs over the next.
bool imprimer_liste(impression::Page& page, const QList<FicheClient>& fiches);

// --- Web, mail and dialling ---------------------------------------------------------------

// The web page of a cell as an address to open: only http and https (and mailto) addresses;
// an address without scheme is taken as http. Invalid: nothing to open.
QUrl adresse_web(const QString& cellule);
QUrl adresse_mail(const QString& cellule);

// The number to dial from a row's phone and prefix cells: the phone trimmed, or the prefix
// and the phone with every "-" removed.
QString numero_a_composer(const QString& telephone, const QString& prefixe);
// Whether a number holds only what a modem dials: digits, * # , and the dashes and spaces of a
// shown number.
bool numero_composable(const QString& numero);
// "ATDT" + number + ";" + CR; dashes and spaces are left out when `nettoyer`.
QByteArray commande_numerotation(const QString& numero);

}  // namespace orifex::carnet
