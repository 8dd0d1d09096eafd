#include "cadre/etat_accueil.h"

#include "cadre/barre_etat.h"
#include "cadre/interface_cadre.h"
#include "common/langue.h"

namespace orifex {

namespace {
void blanchir_resume(EtatAccueil& a) {
  const QString un = QStringLiteral(" ");
  a.Label_textedebit = un;
  a.Label_texte520 = un;
  a.Label_texte526 = un;
  a.Label_api = un;
  a.Label1_api526 = un;
  a.Label_debit = un;
}

void cacher_panneaux_assistant(EtatAccueil& a) {
  a.Frame_newoffre = false;
  a.Frame_526 = false;
  a.Frame_debit = false;
  a.Frame_sansdebit = false;
  a.Frame_fluide = false;
}

void cacher_menus(EtatAccueil& a) {
  a.Frame_utilitaire = false;
  a.Frame_parametre = false;
  a.Frame_information = false;
  a.Frame_preference = false;
}
}  // namespace

EtatAccueil& etat_accueil() {
  static EtatAccueil e;
  return e;
}

void accueil_modifie() {
  const InterfaceCadre& cadre = interface_cadre();
  if (cadre.redessiner_accueil) cadre.redessiner_accueil();
}

std::int16_t changedetexte(std::int16_t& bascule) {
  if (bascule == -1) {
    bascule = 0;
    return -1;
  }
  bascule = -1;
  return 0;
}

void nouvelle_offre_accueil() {
  EtatAccueil& a = etat_accueil();
  cacher_panneaux_assistant(a);
  blanchir_resume(a);
  cacher_menus(a);
  a.Label_menu1 = chaine(6);
  for (int n = 7; n >= 3; --n) ecrire_panneau(n, QString(), panneau(n).visible);
  accueil_modifie();
}

void fermer_menus_accueil() {
  cacher_menus(etat_accueil());
  accueil_modifie();
}

void fermer_assistant_accueil() {
  EtatAccueil& a = etat_accueil();
  cacher_panneaux_assistant(a);
  blanchir_resume(a);
  // The status bar's summary of the code, construction and mode goes with the wizard that
  // showed them: the next quotation starts them afresh.
  for (int n = 5; n >= 3; --n) ecrire_panneau(n, QString(), false);
  accueil_modifie();
}

void survol_menu_accueil(MenuAccueil menu) {
  EtatAccueil& a = etat_accueil();
  cacher_panneaux_assistant(a);
  cacher_menus(a);
  switch (menu) {
    case MenuAccueil::Utilitaires: a.Frame_utilitaire = true; break;
    case MenuAccueil::Parametres: a.Frame_parametre = true; break;
    case MenuAccueil::Informations: a.Frame_information = true; break;
    case MenuAccueil::AidePreferences: a.Frame_preference = true; break;
    default: break;
  }
  blanchir_resume(a);
  accueil_modifie();
}

}  // namespace orifex
