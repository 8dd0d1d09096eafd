#pragma once
// The quotation store on the office's server (common/serveur.h): every quotation is a row of
// table `offre` (its name "OF<number>_<letter>" as the key) and its items rows of `offre_item`
// in the order of saving, with the 108 fields of the item row under their own names and
// types (quotation/ligne_offre.h) and the price mark after them. A row read from the server
// is a QSqlRecord with the same fields as a row of a quotation table of orifex_offre.mdb, so
// that every reader and every check of the stored row serves both stores.
//
// The save of an item is one transaction: a new quotation takes its name by inserting its
// row (the key refuses a name given twice, by any workstation), an added item holds its
// quotation's row while it looks for a duplicate and writes, and the counter moves with the
// first item of a new quotation, never down. quotation/offres.h chooses the store.
//
// The schema keeps a change mark (table `marque_offres`) and its journal
// (`marque_offres_journal`): every transaction that writes to the quotation tables moves the
// mark once and notes there the quotations it wrote, by the server's own triggers, so that no
// write of any workstation, tool or replication worker passes it by. The whole list is kept
// under the mark it was read after: given again while the mark has not moved, and once it has,
// the quotations the journal names since are read again, and only they. At each look the
// triggers' state is checked with the mark: a trigger disabled, dropped, made again or firing at
// origin only, the function replaced, a table rewritten or made again, a table that inherits a
// quotation table, or a server started again (a cluster put back from a copy of its files), and
// the kept list is dropped and the office read whole. A schema made before the mark, or whose
// mark is not this program's as it stands, is given it again when a connection prepares the
// tables or a look finds it so, and the mark moves; where it cannot be made (a role without the
// right) or cannot be trusted, every list reads the server whole.
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <QList>
#include <optional>

namespace orifex {

namespace serveur {
class Connexion;
}

// Creates the quotation tables of the schema and their change mark when missing (once per
// connection).
bool preparer_offres(serveur::Connexion& c);

struct EcritureServeur {
  bool ok = false;
  bool doublon = false;      // the item is already in its quotation: nothing written
  bool numero_pris = false;  // a new quotation's number is taken: nothing written
  QString offre_prise;       // by this quotation (of this workstation or another)
  std::int64_t numero_propose = 0;
  bool table_creee = false;
  bool compteur_ecrit = false;
  QString faute;  // why nothing was written, naming the server
  // The commit went without an answer and the server could not be asked since: the item may
  // have been saved; the next save of it asks first (serveur::Connexion::transaction_identifiee).
  bool incertain = false;
};

// Writes item row `valeurs` (valeurs_ligne_offre) into quotation `table` of number `numero`;
// `compteur` true for the first item of a new quotation. The name and the number are checked
// by the caller (quotation/offres.h, which chooses the store and says the result).
EcritureServeur ecrire_item_serveur(const QString& table, const QVariantList& valeurs,
                                    bool compteur, std::int64_t numero);

// INSERT of one item row: the quotation's name, then the 108 fields in order, then (with
// `avec_prix`) the price mark, each a bound value.
QString insertion_item_serveur(const serveur::Connexion& c, bool avec_prix);

bool cherche_item_serveur(const QString& table, const QString& item, QString* erreur);

// One row of a list of quotations: the quotation, and its item with the header the list shows
// (no item: `sans_item`, a quotation whose items were all deleted).
struct LigneListeServeur {
  QString offre;
  std::int64_t numero = 0;
  bool sans_item = false;
  QString item, repere, client, numero_demande, affaire, date_de_demande;
};
// The rows of quotation `offre` in order of saving, read alone; of every quotation when it is
// empty, by number, then workstation letter, then order of saving (offres_liste_serveur). The
// columns listed are read through the stored row's declaration as the folder's list reads
// them: the rows of a quotation one of whose rows is refused (an item twice, a date that does
// not exist) are left out, and the refusal, naming the server, the quotation, the item and
// the column, is added to `refusees`.
std::optional<QList<LigneListeServeur>> lignes_liste_serveur(const QString& offre, QString* erreur,
                                                             QStringList* refusees = nullptr);

// One quotation of the whole list with its rows.
struct OffreListeServeur {
  QString offre;
  std::int64_t numero = 0;
  QList<LigneListeServeur> lignes;
};
// Every quotation with its rows, by number, then workstation letter, then name, the refused ones
// left out and named in `refusees` (in the same order). Each quotation is read in one statement
// (one state of it); a list after another workstation's save reads again the quotations the
// change mark's journal names, and gives the others as the last list had them: the very rows,
// shared (QList::isSharedWith), so that a caller builds again only what was read again.
std::optional<QList<OffreListeServeur>> offres_liste_serveur(QString* erreur,
                                                            QStringList* refusees = nullptr);

// The rows of quotations the lists of this thread have read from the server so far: what a
// list cost the server and the network (for the benchmarks and the tests that show a list kept,
// or read in part).
std::int64_t lignes_liste_lues_serveur();

// Makes every workstation's next list read the office whole: the mark moves and its journal
// starts over (made again first where it is not this program's). The administrator's remedy
// after a change that no mark sees, one made beneath the server's statements (its files
// written or put back while it ran, a row of the mark written by hand):
// "orifex_makedb serveur FOLDER --relire". False with the reason, naming the server.
bool relire_offres_serveur(QString* erreur);

// Every row of quotation `table` in stored order, with the fields of a quotation table; an
// empty list for a quotation the server does not hold; nullopt (with `erreur`) when it cannot
// be read.
std::optional<QList<QSqlRecord>> lignes_offre_serveur(const QString& table, QString* erreur = nullptr);

// The first row of `item` in quotation `table`, with the fields of a quotation table;
// nullopt when there is none or it cannot be read (`erreur` set then).
std::optional<QSqlRecord> ligne_item_serveur(const QString& table, const QString& item,
                                             QString* erreur = nullptr);

// What the browser changes in a quotation: its price (the tag, the quantity, the unit price in
// `Hauteur` and the price mark, on the first row of `item`), the deletion of one item (its first
// row) or of the whole quotation. 1 done, 0 no such row, -1 failed (`erreur` set).
int ecrire_prix_serveur(const QString& table, const QString& item, const QString& repere,
                        int quantite, const QString& prix, QString* erreur);
int supprimer_item_serveur(const QString& table, const QString& item, QString* erreur);
int supprimer_offre_serveur(const QString& table, QString* erreur);

}  // namespace orifex
