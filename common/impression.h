#pragma once
// Printing a document: a job draws on a `Page`; the program's printer service chooses where it
// goes (the print dialog, which also offers a PDF file, in the programs; a recording page or a
// PDF file in tests). The caller reports the outcome.
//
//   const IssueImpression r = imprimer(QStringLiteral("Fiche technique"),
//                                      [&](impression::Page& p) { return fiche(p, ligne); });
//   if (r.resultat == ResultatImpression::echec) avertir(r.message);
#include <QPageLayout>
#include <QString>
#include <functional>

#include "common/page.h"

namespace orifex {

using TravailImpression = std::function<bool(impression::Page&)>;

// `incomplet`: printed, but some of the document could not be (the message says what).
enum class ResultatImpression { imprime, annule, echec, incomplet };

struct IssueImpression {
  ResultatImpression resultat = ResultatImpression::echec;
  QString message;  // why it failed, or what was left out
};

// What a document asks of the printer: its title (the job's name) and the paper's way round.
// Copies are drawn by the program, never left to the device (a PDF file would keep one): a job
// that orders its copies itself (each sheet of a batch in all its copies before the next) says
// so and reads `Page::exemplaires()`; any other job is run once per copy.
struct DemandeImpression {
  QString titre;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  bool copies_dessinees = false;
  int exemplaires = 1;  // the copies of a PDF file written without the dialog
  // The printer the dialog offers first, as chosen beforehand (empty: the system's default).
  QString imprimante = {};
  // The name a PDF file of this document is proposed under, without folder or ".pdf" (empty:
  // the title): each document its own, so that one never overwrites another.
  QString fichier = {};
};

using Imprimante =
    std::function<IssueImpression(const DemandeImpression&, const TravailImpression&)>;

// The PDF file the print dialog proposes for a document: its name (`fichier`, else the title,
// with the characters a file name cannot hold turned into "_") in the folder a PDF file was
// last written to, the home folder until then.
QString fichier_pdf_propose(const DemandeImpression& demande);
// Remembers the folder of the PDF file just written, for the next proposal.
void retenir_dossier_pdf(const QString& fichier);

// Where the running program prints (installed once through services.h).
Imprimante& imprimante_programme();

// Runs the job on the printer of `services().imprimante`; with none installed, fails with
// "Aucune imprimante n'est installée".
IssueImpression imprimer(const DemandeImpression& demande, const TravailImpression& travail);
inline IssueImpression imprimer(const QString& titre, const TravailImpression& travail) {
  return imprimer(DemandeImpression{titre}, travail);
}

// Runs the job into a PDF file on A4 paper (written whole, or not at all).
IssueImpression imprimer_pdf(const QString& chemin, const DemandeImpression& demande,
                             const TravailImpression& travail);
inline IssueImpression imprimer_pdf(const QString& chemin, const QString& titre,
                                    const TravailImpression& travail) {
  return imprimer_pdf(chemin, DemandeImpression{titre}, travail);
}

// Runs the job on any page, once per copy of `page.exemplaires()` unless it draws its copies
// itself, and turns its outcome into an `IssueImpression`. A job that went on past a fault
// (a sheet it could not draw whole) reports it with `Page::signaler_incident`: the outcome is
// then `incomplet`, with the message.
IssueImpression executer(impression::Page& page, const TravailImpression& travail,
                         bool copies_dessinees = false);

}  // namespace orifex
