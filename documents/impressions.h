#pragma once
// The printing roads of the stored quotations, as the windows call them: one item's data sheet,
// the data sheets of a whole quotation, the quotation summary. Each prints through the
// program's printer service (the print dialog) in the printing language, on copies of the
// record, and tells what happened; the caller shows the message.
//
//   const IssueImpression r = imprimer_item(article, article.offre_courante, article.item);
//   if (r.resultat == ResultatImpression::echec) avertir(r.message);
#include <QString>

#include "common/impression.h"
#include "documents/fiche_technique.h"

namespace orifex {

struct ArticleCourant;

namespace documents {

// The data sheet of `article` as it stands (the data-sheet window's item).
IssueImpression imprimer_fiche(const ArticleCourant& article);

// The data sheet of item `item` of quotation `table`, loaded from the store into a copy of
// `base` (which gives what the row does not hold, the company data); `base` is left as it is.
IssueImpression imprimer_item(const ArticleCourant& base, const QString& table,
                              const QString& item);

// One data sheet per item of quotation `table`, in item order, under one print dialog; the
// company data from `article`. `suivi` hears how far the batch has gone (fiche_technique.h).
IssueImpression imprimer_lot(const ArticleCourant& article, const QString& table,
                             const SuiviLot& suivi = {});

// The summary of quotation `table`; the company data from `article`.
IssueImpression imprimer_recapitulatif(const ArticleCourant& article, const QString& table);

// The documents, for the name of their PDF file.
enum class Document { recapitulatif, fiches, fiche, note };

// The title of a document's print job and PDF file, in the printing language `langue`: the
// quotation for the summary and the batch of sheets, "Fiche technique 9" / "Data sheet 9" for
// the sheet of one item, "NOTE DE CALCUL" / "CALCULATION SHEET" for a note.
QString titre_document(Document document, int langue, const QString& table,
                       const QString& item = {});

// The name a document's PDF file is proposed under, in the printing language `langue`:
// the quotation, the document, and the item for the sheet and the note of one item
// ("OF12_A_recapitulatif", "OF12_A_fiches", "OF12_A_fiche_3", "OF12_A_note_3"); `partie`
// tells apart the two notes of one item (flashing water: "OF12_A_note_3_liquide").
QString nom_fichier_document(Document document, int langue, const QString& table,
                             const QString& item = {}, const QString& partie = {});

}  // namespace documents
}  // namespace orifex
