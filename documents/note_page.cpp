#include "documents/note_page.h"

#include "common/impression.h"
#include "common/langue.h"
#include "documents/note_calcul.h"
#include "shell/article.h"

namespace orifex {

bool dessiner_note(impression::Page&, const ArticleCourant&, int, const QString&) { return false; }  // TEMP

IssueNotes imprimer_notes(const ArticleCourant& a, int langue) {
  IssueNotes r;
  for (const ArticleCourant& note : notes_a_imprimer(a)) {
    const IssueImpression i = imprimer(chaine(60), [&](impression::Page& p) {
      return dessiner_note(p, note, langue);
    });
    switch (i.resultat) {
      case ResultatImpression::imprime: ++r.imprimees; break;
      case ResultatImpression::annule: ++r.annulees; break;
      case ResultatImpression::echec: r.erreurs << i.message; break;
    }
  }
  return r;
}

}  // namespace orifex
