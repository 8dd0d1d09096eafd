#include "cadre/fenetres.h"

#include "cadre/etat_accueil.h"
#include "affaire/article.h"
#include "cadre/barre_etat.h"
#include "common/langue.h"
#include "common/noms_fenetres.h"
#include "common/registre_fenetres.h"

namespace orifex {

const QStringList& feuilles_secondaires() {
  static const QStringList noms = {
      fenetres::Feuille_accessoire, fenetres::Feuille_api520av,
      fenetres::Feuille_coefficient, fenetres::Feuille_vapcpression,
      fenetres::Feuille_data, fenetres::Feuille_formulegazkg,
      fenetres::Feuille_formulegaznm, fenetres::Feuille_item,
      fenetres::Feuille_langue, fenetres::Feuille_offre,
      fenetres::Feuille_treeview, fenetres::Feuille_gazs,
      fenetres::Feuille_acceuille, fenetres::Feuille_apropos,
      fenetres::Feuille_bulle, fenetres::Feuille_folio,
      fenetres::Feuille_formuleliqkg, fenetres::Feuille_formuleliqkgavec,
      fenetres::Feuille_formuleliqm3, fenetres::Feuille_formuleliqm3avec,
      fenetres::Feuille_formulevapeur, fenetres::Feuille_gazcpression,
      fenetres::Feuille_impressionlangue, fenetres::Feuille_liqcpression,
      fenetres::Feuille_liquide, fenetres::Feuille_lisezmoi,
      fenetres::Feuille_personalisationi, fenetres::Feuille_taragemaxi,
      fenetres::Feuille_graphe, fenetres::Feuille_mini,
      fenetres::Feuille_minitaragesoufflet, fenetres::Feuille_taragemini,
      fenetres::Feuille_tarageminisoufflet, fenetres::Feuille_calcul,
      fenetres::Feuille_Trombonne, fenetres::Feuille_message,
      fenetres::Feuille_messagegaz, fenetres::feuille_option,
      fenetres::Feuille_transfert, fenetres::Feuille_reglementation,
      fenetres::Feuille_pays, fenetres::Feuille_note,
      fenetres::Feuille_edition, fenetres::Feuille_init,
      fenetres::Feuille_pertedecharge, fenetres::Feuille_tableasme,
      fenetres::Feuille_tablesociete, fenetres::Feuille_sectapi,
      fenetres::Feuille_calculeausurchauffee};
  return noms;
}

void decharge_feuilles(ArticleCourant& a) {
  RegistreFenetres& r = RegistreFenetres::instance();
  for (const QString& nom : feuilles_secondaires()) r.decharger(nom);
  // The settings file is rewritten at start only: doing it here would wipe the language,
  // sound and options each time a quotation or an item closes without a stored letter.
  if (langue_programme().ecran == 1100) traduction_anglais(a);
}

QString fenetre_saisie_fluide(const QString& fluide) {
  if (fluide == QLatin1String("Gaz")) return fenetres::Feuille_mdigaz;
  if (fluide == QLatin1String("Vapeur")) return fenetres::Feuille_mdivapeur;
  if (fluide == QLatin1String("Liquide")) return fenetres::Feuille_mdiliquide;
  return QString();
}

void decharger_fenetres_saisie() {
  RegistreFenetres& r = RegistreFenetres::instance();
  for (const QLatin1String nom : {fenetres::Feuille_mdigaz, fenetres::Feuille_mdivapeur, fenetres::Feuille_mdiliquide}) {
    r.decharger(nom);
  }
}

void fermer_fenetres_offre() {
  // Through the home page's state, so that its next redraw keeps the wizard closed.
  fermer_assistant_accueil();
  decharger_fenetres_saisie();
  for (int n = 7; n >= 3; --n) ecrire_panneau(n, QString(), false);
}

}  // namespace orifex
