#pragma once
// Printing the calculation note of the item being sized: one A4 page per note in the printing
// language, drawn on the data sheet's frame (documents/fiche_technique.h) from a copy of the
// record, so that printing never changes the live item. Flashing superheated water prints two
// notes, its liquid part and its steam part (notes_a_imprimer), each through its own print
// dialog.
//
//   const IssueNotes r =
//       imprimer_notes(article_courant, langue_programme().impression, etat_programme);
//   if (!r.erreurs.isEmpty()) avertir(titre, r.erreurs.join('\n'));
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "common/page.h"

namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

// Draws the note of `article` (a copy: the printing-language texts, the remarks and the flow
// of an imposed orifice are worked on it) in the printing language `langue`, with the company
// record of the program folder, the pictures taken from `dossier` (the program folder when
// empty). False when a picture cannot be read or the device fails: the page says why.
bool dessiner_note(impression::Page& p, const ArticleCourant& article, int langue,
                   const QString& dossier = {});

struct IssueNotes {
  int imprimees = 0;    // notes printed
  int annulees = 0;     // print dialogs cancelled
  QStringList erreurs;  // why a note could not be printed
};

// The name a note's PDF file is proposed under: its quotation, "note" and its item (and the
// part `partie` of flashing water). The quotation is the one the item is added to, or for the
// first item of a new quotation the one its save will create (the number begun, `e.numero`);
// that number is only provisional until the save, so such a note also carries the moment it
// is printed (`moment`, yyyyMMdd-HHmmss), and a note of a quotation never saved never takes
// the name of another's.
QString nom_fichier_note(const ArticleCourant& note, const EtatProgramme& e, int langue,
                         const QString& partie = {},
                         const QDateTime& moment = QDateTime::currentDateTime());

// Prints the notes of item `a` through the program's printer, each with its own dialog; a
// cancelled dialog does not prevent the next note. `e` tells which quotation the item is in.
IssueNotes imprimer_notes(const ArticleCourant& a, int langue, const EtatProgramme& e);

}  // namespace orifex
