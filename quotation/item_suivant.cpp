/*
 * Turns the choice made once an item is saved into changes to the program state, the saved record,
 * the home page and the status bar, and names the window to show next. The status bar is updated
 * first for every choice except the end of the quotation. The two choices that go on entering
 * items also raise the add-item flags and the pass counter.
 */
#include "quotation/item_suivant.h"

#include "cadre/etat_accueil.h"
#include "affaire/article.h"
#include "cadre/barre_etat.h"
#include "affaire/etat.h"
#include "affaire/fin_offre.h"
#include "cadre/fenetres.h"
#include "common/noms_fenetres.h"
#include "quotation/offres.h"

namespace orifex {

QString ligne_confirmation_item(const QString& item) {
  return QStringLiteral("Item ") + item + QStringLiteral("      ") + chaine(754);
}

namespace {

// The status bar names the item now being entered, the one after those the quotation holds.
void annoncer_item_suivant(const ArticleCourant& a) {
  ecrire_panneau(7, chaine(59) + QString::number(numero_item_suivant(a.offre_courante)), true);
}

}  // namespace

QString appliquer_choix_item(ArticleCourant& a, EtatProgramme& e, ChoixItemSuivant choix) {
  // The panel is written before any flag or reset, from the record's current quotation, for the
  // three choices that go on entering items.
  if (choix != ChoixItemSuivant::FinOffre) annoncer_item_suivant(a);
  switch (choix) {
    case ChoixItemSuivant::StrictementIdentique:
      e.ajout_item = 1;
      return fenetres::Feuille_offre;

    case ChoixItemSuivant::ServiceIdentique:
      e.indicateur_modif = 1;
      e.table_existe = 1;
      e.ajout_item = 1;
      a.remarques.clear();
      // The next item keeps the conditions, not the saving day of the one saved.
      a.date_enregist.clear();
      ++e.compteur_passage;
      return fenetre_saisie_fluide(a.fluide);

    case ChoixItemSuivant::AutreItem: {
      ++e.compteur_passage;
      e.indicateur_modif = 1;
      e.table_existe = 1;
      e.ajout_item = 1;
      decharger_fenetres_saisie();
      decharge_feuilles(a);
      // The record is reset before its remarks are cleared and before the home page is relabelled,
      // so the new item starts empty of the saved item's entries.
      remise_zero(a, e, false);
      a.remarques.clear();
      EtatAccueil& accueil = etat_accueil();
      accueil.Label_menu1 = chaine(234);
      accueil.Option1 = -1;
      accueil_modifie();
      // The empty name sends the caller back to the home page, whose label was just changed.
      return QString();
    }

    case ChoixItemSuivant::FinOffre:
      fin_offre(a, e);
      fermer_fenetres_offre();
      return QString();
  }
  // Reached only when `choix` holds a value outside the four enumerators.
  return QString();
}

}  // namespace orifex
