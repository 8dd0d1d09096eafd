#pragma once
// The quotation store, free of widgets: naming a quotation, saving one item row (with the
// substitutions, the checks, the duplicate test and the counter, all in one transaction),
// numbering and listing the items of a quotation, listing every quotation. Every operation
// works on the program's one connection to orifex_offre.mdb (db::connexion_programme), kept
// open between operations.
#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <optional>

#include "quotation/entretien_offres.h"

namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

namespace db {
class Connexion;
}

// Every row of quotation `table` of the open quotation database `base` (the file `chemin`), in
// stored order, read through the row's declaration (quotation/declaration_ligne.h): only from a
// table the engine's check finds sound, and only when every row reads and no Item stands
// twice. Otherwise no rows and, in `erreur`, why (the refusal names the file, the quotation,
// the item and the column); `refusee` tells a row refused from a table that cannot be read.
// Every reader that acts on a quotation's rows (print, price, delete, copy, add) takes them
// from here.
struct LectureOffre {
  std::optional<QList<QSqlRecord>> lignes;
  QString erreur;
  bool refusee = false;
  // The quotation is not in the store (deleted meanwhile): no table of that name in the
  // folder's database, no row of it on the server, where a quotation is its rows.
  bool absente = false;
};
// With `seul_item`, for a reader of one item: its rows whole, the others by their Item (see
// lire_lignes_offre).
LectureOffre lire_offre(db::Connexion& base, const QString& table, const QString& chemin,
                        const QString& seul_item = {});

// "OF" + number + "_" + workstation letter.
QString nom_offre(std::int64_t numero, const QString& lettre);

// The quotation number of a quotation table's name (12 for "OF12_A"); 0 for another name.
std::int64_t numero_de_table(const QString& table);

// The quotation database of the program folder (the program never creates the file).
QString chemin_base_offres();

// Names the quotation of item `a` and stamps the save date: `offre_courante` = "OF" & numero &
// "_" & lettre_poste of `e` unless an item is being added (`ajout_item` 1), `date_enregist` =
// yyyymmdd. The table itself is created by the save, inside its transaction, when it is missing.
void creatable(ArticleCourant& a, const EtatProgramme& e,
               const QDate& jour = QDate::currentDate());

// The substitutions made on item `a` before its row is written (kept in the item):
// "ASME VIII div.1" for code 3, a zero flow as 0.0005, "." for empty remarks and flow text,
// " " for empty company members, back-pressure nature and viscosity unit.
void substitutions_enregistrement(ArticleCourant& a);

enum class IssueEnregistrement {
  Enregistre,  // the row is stored
  Doublon,     // the item text is already in the table: nothing written
  Refuse       // a check or the database refused the save: nothing written
};

struct ResultatEnregistrement {
  IssueEnregistrement issue = IssueEnregistrement::Refuse;
  QString titre;  // the message to show when the row was not stored
  QString texte;
  bool table_creee = false;
  bool compteur_ecrit = false;
  // A new quotation whose number already names a table: the next free number (also put in
  // etat_programme.numero by enregtable), or 0 when none is left.
  std::int64_t numero_propose = 0;
  // Neither made nor refused for sure: the commit went without an answer (the server's road),
  // so the row may be stored; the next save of the item finds out and says it.
  bool incertain = false;
};

// Writes the row of item `a` into its table `offre_courante` of the quotation database, after
// the substitutions (which stay in `a`). The result says whether the row was stored; on
// success `indicateur_modif` of `e` = 1 and one more `compteur_passage`. The table (when
// missing), the row and, for the first item of a new quotation, the counter of orifex.mdb
// (never lowered) are written in one transaction: a failure leaves both databases as they were.
// The first item of a new quotation (`ajout_item` 0) never goes into an existing table: when
// its number already names one, nothing is written and the next free number is proposed
// (`numero_propose`, also set in `numero`), so that saving again creates that quotation. An
// added item (`ajout_item` 1) goes into its quotation's existing table. An item whose required
// area its own inputs no longer give (refus_enregistrement, sizing/saisie_entree.h) is refused
// before anything is written or substituted, saying why.
ResultatEnregistrement enregtable(ArticleCourant& a, EtatProgramme& e,
                                  const QDate& jour = QDate::currentDate());

// The same write on an open quotation database `base`: what enregtable does once it has
// opened the files. `compteur` true: the first item of new quotation `numero` (1 to
// NUMERO_OFFRE_MAX), whose table must not exist yet, with orifex.mdb attached as "ref" for
// its counter. A `table` that is not a quotation table name ("OF<number>_<letter>") is refused
// before any SQL runs.
ResultatEnregistrement ecrire_item(db::Connexion& base, const QString& table,
                                   const QVariantList& valeurs, bool compteur,
                                   std::int64_t numero);

// Whether `table` holds a row whose Item is exactly `item`; false also when the table is
// missing. `erreur` is set when the table cannot be read.
bool cherche_item(const QString& table, const QString& item, QString* erreur = nullptr);

// The item number of an item text: its leading number (3 for "3" and "3V").
int numero_item(const QString& item);

struct ListeItems {
  QStringList lignes;    // "item--tag", by item number 1 to 500, variants after their item
  int nombre_items = 0;  // rows of the table
  int compte_items = 0;  // rows whose Item holds no "V"
  bool lisible = true;   // false when the table exists but cannot be read
  QString refus;         // why, when a row's item or tag is refused by its declaration
};

// The items of quotation table `table` (none when it is missing).
ListeItems liste_item(const QString& table);

struct OffreListee {
  QString table;  // "OF12_A"
  std::int64_t numero = 0;
  QString lettre;
  // The header, as its first row holds it.
  QString client;
  QString numero_demande;
  QString affaire;
  QString date_de_demande;
  ListeItems items;
};

struct ListeOffres {
  QList<OffreListee> offres;  // by number, then workstation letter
  QStringList illisibles;     // quotation tables whose rows could not be read
  QStringList endommagees;    // those of them found damaged (a page, or the check)
  // The quotations a row of which its declaration refuses (an item that is no item number,
  // an item twice): not listed; each message names the file, the quotation, the item, the
  // column.
  QStringList refusees;
  bool lisible = true;        // false when the database or its list of tables cannot be read
  QString erreur;             // why, naming the file, in the interface language
};

// Every quotation of the quotation database with its items: one query for the list of tables
// and one per quotation for its rows, in one read transaction on the program's connection.
// Each table is checked (db::Connexion::verifier_table) before it is read: one that is damaged
// is not listed, even when its rows read without error. A quotation that an earlier list read
// and accepted, and that nobody changed since (its check still holds), is listed as then read.
ListeOffres liste_offres();

// The next item number proposed when adding an item: the count of non-variant items + 1.
int numero_item_suivant(const QString& table);

// The quotation store behind one interface: the quotations with their items, kept either in
// the folder's quotation database (orifex_offre.mdb) or on the office's server
// (common/serveur.h, quotation/offres_serveur.h). Which one serves is chosen from the setting
// the program read once (common/magasins.h), so that an operation never goes half to one store
// and half to the other; the functions above and every other caller (the browser, the
// documents, the transfer window) ask the store, never which road it is on.
//
//   const ListeOffres l = magasin_offres().liste_offres();
class MagasinOffres {
 public:
  virtual ~MagasinOffres() = default;

  // The store as a refusal names it: the quotation database's file name, or the server.
  virtual QString lieu() const = 0;
  // Whether the store can be asked at all; otherwise false with why (the file that does not
  // open). The server says why at each operation.
  virtual bool disponible(QString* erreur) = 0;

  // Every row of quotation `table` in stored order, read through the row's declaration
  // (lire_offre): only whole, with `seul_item` as lire_lignes_offre takes it.
  virtual LectureOffre lire(const QString& table, const QString& seul_item = {}) = 0;
  // The rows as stored, unread (the price check changes them before reading them); nullopt
  // with `faute` when they cannot be read (a damaged table in the folder).
  virtual std::optional<QList<QSqlRecord>> lignes(const QString& table, QString* faute) = 0;

  // The write of one item row, made by enregtable (see ecrire_item): `compteur` true for the
  // first item of new quotation `numero`.
  virtual ResultatEnregistrement ecrire(const QString& table, const QVariantList& valeurs,
                                        bool compteur, std::int64_t numero) = 0;
  virtual bool cherche_item(const QString& table, const QString& item, QString* erreur) = 0;
  virtual ListeItems liste_item(const QString& table) = 0;
  virtual ListeOffres liste_offres() = 0;
  // The names of the quotations, for a choice of one: in the folder every quotation table's,
  // without reading it; on the server those of its list. nullopt (with `erreur`) when the store
  // cannot be read.
  virtual std::optional<QStringList> noms_offres(QString* erreur) = 0;

  // What the browser changes: 1 done, 0 no such quotation or row, -1 failed (`faute` set, in
  // the interface language). An item's first row is the one changed or deleted.
  virtual int premiere_ligne(const QString& table, const QString& item, QString* faute) = 0;
  virtual int supprimer_offre(const QString& table, QString* faute) = 0;
  virtual int supprimer_item(const QString& table, const QString& item, QString* faute) = 0;
  virtual int ecrire_prix(const QString& table, const QString& item, const QString& repere,
                          int quantite, const QString& prix, QString* faute) = 0;

  // The start's upkeep, before anything reads the store: the folder's database cleaned up and
  // compacted (quotation/entretien_offres.h); the server, which keeps its tables compact
  // itself, asked whether it answers with its schema, and named when it does not.
  virtual ResultatCompactage entretenir() = 0;
};

// The store of the program, by the setting it read once.
MagasinOffres& magasin_offres();

}  // namespace orifex
