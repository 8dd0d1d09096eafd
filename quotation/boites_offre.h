#pragma once
// What the boxes of the item window put into the item, free of widgets: each box as its member
// while it is typed, the item as the window opens, and the boxes taken at the save. The window
// shows the boxes and calls these; the item reaches the save through them.
//
//   saisir_boite_offre(a, e, BoiteOffre::Repere, boite->text());  // "psv 1" kept as "PSV 1"
#include <QString>

namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

// The boxes of the item window that the item keeps.
enum class BoiteOffre { Client, NumDemande, Affaire, DateDemande, Item, Repere, Revision, Quantite };

// Whether box `b` shows its text upper case, as its member keeps it.
bool boite_en_majuscules(BoiteOffre b);

// Item `a` takes the text of box `b`: the request number, the job and the tag upper case, the
// revision and the quantity as numbers, the others as typed. An item added to a quotation
// (`ajout_item` 1 in `e`) keeps its quotation's request number.
void saisir_boite_offre(ArticleCourant& a, const EtatProgramme& e, BoiteOffre b,
                        const QString& texte);

// The item text of the item box: the number typed, with "V" for a variant.
QString item_offre(const QString& numero, bool variante);

// The item number the window proposes: 1 for a new quotation, the count of its non-variant
// items (`compte_items`) + 1 for an item added to it.
QString numero_item_propose(const EtatProgramme& e);

// Item `a` as the item window opens: the first item of a new quotation is item 1, revision 0;
// the tag and the quantity start empty either way, so that the tag of the item saved before
// cannot slip into the next row.
void ouvrir_item_offre(ArticleCourant& a, const EtatProgramme& e);

// What the item boxes show when the item is saved.
struct SaisieItemOffre {
  QString date_de_demande;
  QString item;  // as item_offre makes it
  QString repere;
  QString revision;
  QString quantite;
};

// The row takes what the boxes show: item `a` takes the request date, the item, the tag, the
// revision and the quantity of `s`, each as saisir_boite_offre keeps it.
void appliquer_saisie_item(ArticleCourant& a, const EtatProgramme& e, const SaisieItemOffre& s);

}  // namespace orifex
