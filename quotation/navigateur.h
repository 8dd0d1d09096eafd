#pragma once
// The quotation browser without its window: the tree of every quotation and its items, what a
// click or an expansion makes current, and the operations on the current pair (quotation,
// item): delete a quotation or an item, read and save an item's tag, quantity and unit price,
// reopen a quotation to add an item. Results come back as data; the questions are put through
// the program's question service (messages.h), the window shows the rest.
//
// An item node carries its own quotation: clicking it makes that quotation current, so that an
// operation never pairs an item with another quotation's name.
#include <QStandardItemModel>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "common/compte_rendu.h"

namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

// A quotation with its item nodes' texts ("2V___PSV 101 B"), by item number.
struct OffreArbre {
  QString table;
  QStringList items;
};

struct ArbreOffres {
  QString titre;  // "*Liste des offres"
  QList<OffreArbre> offres;  // by quotation number
  bool lisible = true;
  QString erreur;            // why the database or a quotation could not be read
};

// Every quotation table of the quotation database and its items (numbers 1 to 500).
ArbreOffres lire_arbre();

// The kind of a node of the tree, read back from its text as the browser always did.
enum class SorteNoeud { Titre, Offre, Item };

// Roles of the tree model's items.
inline constexpr int kRoleSorte = Qt::UserRole + 1;  // SorteNoeud as int
inline constexpr int kRoleOffre = Qt::UserRole + 2;  // the quotation table of the node

// The tree as a model, its labels not editable: the title, then one node per quotation with
// its items as children.
std::unique_ptr<QStandardItemModel> modele_arbre(const ArbreOffres& arbre);

// The item text of an item node's text: the part before the first "_".
QString item_du_noeud(const QString& texte);

// What the browser acts on: `offre_courante` and `item` of the record (" " for none).
struct Selection {
  QString offre = QStringLiteral(" ");
  QString item = QStringLiteral(" ");
  bool offre_choisie() const { return offre.startsWith(QLatin1String("OF")); }
  bool item_choisi() const { return item != QLatin1String(" ") && !item.isEmpty(); }
};

// The browser's current pair becomes that of item `a` (its `offre_courante` and `item`): the
// data sheet and the price frame act on it.
void suivre_selection(ArticleCourant& a, const Selection& s);

// Closing the browser: the quotation the program is adding items to when the browser opened
// (`offre_en_ajout`, empty for none) is current again in `a`, with no item, whatever was
// browsed; nothing changes outside the add-item mode of `e`.
void fermer_navigation(ArticleCourant& a, const EtatProgramme& e, const QString& offre_en_ajout);

// A click on a node of `sorte`, with its text and its quotation.
void cliquer(Selection& s, SorteNoeud sorte, const QString& texte, const QString& offre);
// The expansion of a node: no item is current; a quotation node becomes the current one.
void deployer(Selection& s, SorteNoeud sorte, const QString& offre);

enum class IssueSuppression { Rien, Refusee, Supprimee, Echec };
struct ResultatSuppression {
  IssueSuppression issue = IssueSuppression::Rien;
  QString message;  // Echec: the database's message
  bool offre_supprimee = false;
};

// The delete button: nothing without a current quotation; the quotation without a current
// item, else the item, each after its question (624/625, 626/627). A quotation table is
// dropped only under a quotation table's name. "No" clears the item and returns Refusee.
ResultatSuppression supprimer_selection(Selection& s);

// The fields of the price frame, as the item's first row holds them.
struct LignePrix {
  QString item;
  QString repere;
  QString figure;
  int quantite = 0;
  QString prix;  // the unit price, kept in Hauteur; empty while none was set
  // Why the row's quantity or price mark cannot be read (a damaged cell, named with its
  // quotation and item); `quantite` and `prix` are then empty, and the row is not taken.
  QString refus;
};

// The first row of `table` whose Item is `item`; nullopt when there is none.
std::optional<LignePrix> lire_prix(const QString& table, const QString& item);

// Item `a` takes the tag, the quantity and the unit price (kept in `hauteur`) of `l`: the row
// the price frame shows, or what it has just stored.
void prendre_prix(ArticleCourant& a, const LignePrix& l);

// Writes the tag, the quantity and the unit price into the first row of `table` whose Item is
// `item`, and marks the row as priced (adding the mark's column to the table the first time). An empty tag or price, or one too long for its field, is refused with its message
// and nothing is written; the report's last message is "Enregistrement réussi avec succès"
// (an information) when the row is stored. A missing item writes nothing and says nothing.
CompteRendu enregistrer_prix(const QString& table, const QString& item, const QString& repere,
                             int quantite, const QString& prix);

// Reopens quotation `table` for a new item: the add-item flags of `e`, item `a` reset for a new
// item (remise_zero, no remarks) with the header of its last row, the status panels 6 and 7.
// False (with `erreur`) when it cannot be read. `a` and `e` are the program's record and state:
// remise_zero resets those.
bool ajout_item_offre(ArticleCourant& a, EtatProgramme& e, const QString& table,
                      QString* erreur = nullptr);

// Ends the add-item mode (its quotation was deleted): the flags of state `e` cleared, no quotation current in
// item `a`, the home page's label and the status panels back.
void fin_ajout_item(ArticleCourant& a, EtatProgramme& e);

}  // namespace orifex
