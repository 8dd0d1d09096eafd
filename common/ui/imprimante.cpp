#include "common/ui/imprimante.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

#include "common/page_peintre.h"
#include "common/services.h"

namespace orifex {

IssueImpression imprimer_avec_dialogue(const DemandeImpression& demande,
                                       const TravailImpression& travail) {
  const QString& titre = demande.titre;
  QPrinter imprimante(QPrinter::HighResolution);
  imprimante.setFullPage(true);
  imprimante.setDocName(titre);
  imprimante.setPageSize(QPageSize(QPageSize::A4));
  imprimante.setPageOrientation(demande.orientation);
  // The file the dialog proposes, should the user print to a PDF file: the document's own name
  // in the folder last written to. Naming a ".pdf" file turns the printer into a PDF writer:
  // it goes back to the system's printer, which keeps the name for the dialog, when there is
  // one.
  imprimante.setOutputFileName(fichier_pdf_propose(demande));
  imprimante.setOutputFormat(QPrinter::NativeFormat);
  if (!demande.imprimante.isEmpty()) imprimante.setPrinterName(demande.imprimante);
  QPrintDialog dialogue(&imprimante, QApplication::activeWindow());
  dialogue.setWindowTitle(titre);
  if (dialogue.exec() != QDialog::Accepted) return {ResultatImpression::annule, {}};
  if (imprimante.outputFormat() == QPrinter::PdfFormat)
    retenir_dossier_pdf(imprimante.outputFileName());
  // The copies are drawn here, for a PDF file as for a printer: the device prints each once,
  // in the order the dialog's "collate" asks for.
  const int exemplaires = std::max(imprimante.copyCount(), 1);
  const bool assembler = imprimante.collateCopies();
  imprimante.setCopyCount(1);
  IssueImpression r;
  {
    impression::PagePeintre page(&imprimante);
    page.definir_exemplaires(exemplaires);
    page.definir_assemblage(assembler);
    r = executer(page, travail, demande.copies_dessinees);
    if (!page.fermer() && r.resultat != ResultatImpression::echec)
      r = {ResultatImpression::echec, page.erreur()};
  }
  if (r.resultat != ResultatImpression::echec && imprimante.printerState() == QPrinter::Error)
    r = {ResultatImpression::echec, QStringLiteral("Erreur d'impression")};
  return r;
}

void installer_imprimante() { services().imprimante = imprimer_avec_dialogue; }

}  // namespace orifex
