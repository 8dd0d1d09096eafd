#include "documents/impressions.h"

#include "common/langue.h"
#include "documents/chargement.h"
#include "documents/fiche_technique.h"
#include "affaire/article.h"

namespace orifex::documents {

namespace {
OptionsFiche options() {
  OptionsFiche o;
  o.langue = langue_programme().impression;
  o.societe = lire_societe();
  return o;
}

IssueImpression illisible(const QString& message) {
  return {ResultatImpression::echec, message};
}

// The documents draw their copies themselves, in the order the dialog's "collate" asks for.
DemandeImpression demande(const QString& titre, const QString& fichier) {
  DemandeImpression d{titre};
  d.copies_dessinees = true;
  d.fichier = fichier;
  return d;
}

OptionsFiche avec_copies(OptionsFiche o, const impression::Page& p) {
  o.exemplaires = p.exemplaires();
  o.assembler = p.assembler();
  return o;
}
}  // namespace

QString nom_fichier_document(Document document, int langue, const QString& table,
                             const QString& item, const QString& partie) {
  const bool francais = langue == kFrancais;
  QString nom;
  switch (document) {
    case Document::recapitulatif:
      nom = francais ? QStringLiteral("recapitulatif") : QStringLiteral("summary");
      break;
    case Document::fiches:
      nom = francais ? QStringLiteral("fiches") : QStringLiteral("data_sheets");
      break;
    case Document::fiche:
      nom = francais ? QStringLiteral("fiche") : QStringLiteral("data_sheet");
      break;
    case Document::note:
      nom = francais ? QStringLiteral("note") : QStringLiteral("calculation_note");
      break;
  }
  QStringList parties;
  for (const QString& p : {table.trimmed(), nom, item.trimmed(), partie.trimmed()})
    if (!p.isEmpty()) parties << p;
  return parties.join(QLatin1Char('_'));
}

QString titre_document(Document document, int langue, const QString& table,
                       const QString& item) {
  switch (document) {
    case Document::recapitulatif:
    case Document::fiches: return table;
    case Document::fiche:
      return (langue == kFrancais ? QStringLiteral("Fiche technique %1")
                                  : QStringLiteral("Data sheet %1"))
          .arg(item.trimmed());
    case Document::note: return langue_programme().table.chaine(langue + 60);
  }
  return table;
}

IssueImpression imprimer_fiche(const ArticleCourant& article) {
  const OptionsFiche o = options();
  if (!o.societe.refus.isEmpty()) return illisible(message_societe_refusee(o.societe));
  return imprimer(demande(titre_document(Document::fiche, o.langue, article.offre_courante,
                                         article.item),
                          nom_fichier_document(Document::fiche, o.langue,
                                               article.offre_courante, article.item)),
                  [&](impression::Page& p) {
                    return dessiner_fiche(p, article, avec_copies(o, p));
                  });
}

IssueImpression imprimer_item(const ArticleCourant& base, const QString& table,
                              const QString& item) {
  ArticleCourant a = base;
  const Chargement c = charge_folio(table, item, a);
  if (c.issue != IssueChargement::charge) return illisible(c.message);
  return imprimer_fiche(a);
}

IssueImpression imprimer_lot(const ArticleCourant& article, const QString& table,
                             const SuiviLot& suivi) {
  const LignesOffre l = lignes_offre(table);
  if (!l.lisible) return illisible(l.erreur);
  if (l.lignes.isEmpty()) return {ResultatImpression::imprime, {}};
  const OptionsFiche o = options();
  if (!o.societe.refus.isEmpty()) return illisible(message_societe_refusee(o.societe));
  return imprimer(demande(titre_document(Document::fiches, o.langue, table),
                          nom_fichier_document(Document::fiches, o.langue, table)),
                  [&](impression::Page& p) {
    return dessiner_lot(p, l.lignes, l.nombre_lignes, article, avec_copies(o, p), suivi);
  });
}

IssueImpression imprimer_recapitulatif(const ArticleCourant& article, const QString& table) {
  const LignesOffre l = lignes_offre(table);
  if (!l.lisible) return illisible(l.erreur);
  if (l.lignes.isEmpty()) return {ResultatImpression::imprime, {}};
  const OptionsFiche o = options();
  if (!o.societe.refus.isEmpty()) return illisible(message_societe_refusee(o.societe));
  return imprimer(demande(titre_document(Document::recapitulatif, o.langue, table),
                          nom_fichier_document(Document::recapitulatif, o.langue, table)),
                  [&](impression::Page& p) {
    return dessiner_recapitulatif(p, l.lignes, article, avec_copies(o, p));
  });
}

}  // namespace orifex::documents
