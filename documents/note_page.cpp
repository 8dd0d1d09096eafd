#include "documents/note_page.h"

#include "common/impression.h"
#include "common/langue.h"
#include "documents/fiche_technique.h"
#include "documents/format_nombres.h"
#include "documents/impressions.h"
#include "documents/formules.h"
#include "documents/note_calcul.h"
#include "shell/article.h"

namespace orifex {

bool dessiner_note(impression::Page& p, const ArticleCourant& article, int langue,
                   const QString& dossier) {
  documents::OptionsFiche o;
  o.note = true;
  o.langue = langue;
  o.societe = documents::lire_societe();
  o.dossier = dossier;
  // A viscosity factor never computed is 1, as the formula windows show it.
  return documents::dessiner_fiche(p, article_affiche(article), o);
}

IssueNotes imprimer_notes(const ArticleCourant& a, int langue) {
  IssueNotes r;
  const QList<ArticleCourant> notes = notes_a_imprimer(a);
  for (const ArticleCourant& note : notes) {
    DemandeImpression demande{chaine(60)};
    // Each note its own file; the two notes of flashing water named by their part.
    const QString partie =
        notes.size() > 1
            ? documents::texte_liste(documents::ListeProgramme::nature_fluide, note.fluide, langue)
                  .toLower()
            : QString();
    demande.fichier = documents::nom_fichier_document(documents::Document::note, langue,
                                                      note.offre_courante, note.item, partie);
    const IssueImpression i = imprimer(demande, [&](impression::Page& p) {
      return dessiner_note(p, note, langue);
    });
    switch (i.resultat) {
      case ResultatImpression::imprime: ++r.imprimees; break;
      case ResultatImpression::annule: ++r.annulees; break;
      case ResultatImpression::echec: r.erreurs << i.message; break;
      case ResultatImpression::incomplet:
        ++r.imprimees;
        r.erreurs << i.message;
        break;
    }
  }
  return r;
}

}  // namespace orifex
