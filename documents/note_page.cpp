#include "documents/note_page.h"

#include "common/base.h"
#include "common/impression.h"
#include "common/langue.h"
#include "documents/fiche_technique.h"
#include "documents/format_nombres.h"
#include "documents/impressions.h"
#include "documents/formules.h"
#include "documents/note_calcul.h"
#include "quotation/offres.h"
#include "affaire/article.h"
#include "affaire/etat.h"

namespace orifex {

bool dessiner_note(impression::Page& p, const ArticleCourant& article, int langue,
                   const QString& dossier) {
  documents::OptionsFiche o;
  o.note = true;
  o.langue = langue;
  o.societe = documents::lire_societe();
  o.dossier = dossier;
  if (const QString refus = documents::message_societe_refusee(o.societe); !refus.isEmpty()) {
    p.signaler_erreur(refus);
    return false;
  }
  if (const QString refus = note_impossible(article); !refus.isEmpty()) {
    p.signaler_erreur(refus);
    return false;
  }
  // A viscosity factor never computed is 1, as the formula windows show it.
  return documents::dessiner_fiche(p, article_affiche(article), o);
}

QString nom_fichier_note(const ArticleCourant& note, const EtatProgramme& e, int langue,
                         const QString& partie, const QDateTime& moment) {
  // A saved item (it has its saving day) or an added one is in its quotation's table.
  const bool offre_enregistree = e.ajout_item == 1 || !note.date_enregist.trimmed().isEmpty();
  QString offre = offre_enregistree ? note.offre_courante
                  : e.numero >= 1   ? nom_offre(e.numero, e.lettre_poste)
                                    : QString();
  if (!db::nom_table_offre_valide(offre)) offre.clear();
  QString nom = documents::nom_fichier_document(documents::Document::note, langue, offre,
                                                note.item, partie);
  if (!offre_enregistree)
    nom += QLatin1Char('_') + moment.toString(QStringLiteral("yyyyMMdd-HHmmss"));
  return nom;
}

IssueNotes imprimer_notes(const ArticleCourant& a, int langue, const EtatProgramme& e) {
  IssueNotes r;
  // Said before the print dialog opens: nothing would be printed.
  for (const QString& refus : {note_impossible(a),
                               documents::message_societe_refusee(documents::lire_societe())}) {
    if (!refus.isEmpty()) {
      r.erreurs << refus;
      return r;
    }
  }
  const QList<ArticleCourant> notes = notes_a_imprimer(a);
  const QDateTime moment = QDateTime::currentDateTime();
  for (const ArticleCourant& note : notes) {
    // Named in the language it is printed in, whatever the interface's.
    DemandeImpression demande{
        documents::titre_document(documents::Document::note, langue, note.offre_courante)};
    // Each note its own file; the two notes of flashing water named by their part.
    const QString partie =
        notes.size() > 1
            ? documents::texte_liste(documents::ListeProgramme::nature_fluide, note.fluide, langue)
                  .toLower()
            : QString();
    demande.fichier = nom_fichier_note(note, e, langue, partie, moment);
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
