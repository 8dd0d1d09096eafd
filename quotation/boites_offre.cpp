/*
 * Copies what the item window's boxes hold into the item record. Each box goes to its member: the
 * request number, job and tag upper-cased, the revision and quantity turned into 16-bit numbers.
 * ouvrir_item_offre resets the record as the window opens, and appliquer_saisie_item sends five
 * boxes through saisir_boite_offre at the save, so both typing and saving use one conversion. The
 * program state's ajout_item flag decides whether the item number and revision are proposed and
 * whether the request number may change.
 */
#include "quotation/boites_offre.h"

#include "common/nombres.h"
#include "affaire/article.h"
#include "affaire/etat.h"

namespace orifex {

namespace {

std::int16_t entier(const QString& texte) { return static_cast<std::int16_t>(valeur_boite(texte)); }

}  // namespace

bool boite_en_majuscules(BoiteOffre b) {
  return b == BoiteOffre::NumDemande || b == BoiteOffre::Affaire || b == BoiteOffre::Repere;
}

void saisir_boite_offre(ArticleCourant& a, const EtatProgramme& e, BoiteOffre b,
                        const QString& texte) {
  const QString t = boite_en_majuscules(b) ? texte.toUpper() : texte;
  switch (b) {
    case BoiteOffre::Client: a.nom_du_client = t; break;
    case BoiteOffre::NumDemande:
      if (e.ajout_item != 1) a.numero_demande = t;
      break;
    case BoiteOffre::Affaire: a.affaire = t; break;
    case BoiteOffre::DateDemande: a.date_de_demande = t; break;
    case BoiteOffre::Item: a.item = t; break;
    case BoiteOffre::Repere: a.repere = t; break;
    case BoiteOffre::Revision: a.revision = entier(t); break;
    case BoiteOffre::Quantite: a.quantite = entier(t); break;
  }
}

QString item_offre(const QString& numero, bool variante) {
  return numero + (variante ? QStringLiteral("V") : QString());
}

QString numero_item_propose(const EtatProgramme& e) {
  // Example: with compte_items 3, an added item is proposed as "4"; any ajout_item other than 1
  // gives "1".
  return e.ajout_item == 1 ? QString::number(e.compte_items + 1) : QStringLiteral("1");
}

void ouvrir_item_offre(ArticleCourant& a, const EtatProgramme& e) {
  if (e.ajout_item != 1) {
    a.item = numero_item_propose(e);
    a.revision = 0;
  }
  a.repere.clear();
  a.quantite = 0;
}

void appliquer_saisie_item(ArticleCourant& a, const EtatProgramme& e, const SaisieItemOffre& s) {
  saisir_boite_offre(a, e, BoiteOffre::DateDemande, s.date_de_demande);
  saisir_boite_offre(a, e, BoiteOffre::Item, s.item);
  saisir_boite_offre(a, e, BoiteOffre::Repere, s.repere);
  saisir_boite_offre(a, e, BoiteOffre::Revision, s.revision);
  saisir_boite_offre(a, e, BoiteOffre::Quantite, s.quantite);
}

}  // namespace orifex
