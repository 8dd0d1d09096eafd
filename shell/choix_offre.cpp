#include "shell/choix_offre.h"

#include "common/chemins.h"
#include "common/fichier_ini.h"
#include "common/reglages_orifex.h"
#include "shell/accueil.h"
#include "affaire/article.h"
#include "cadre/barre_etat.h"
#include "shell/demarrage.h"
#include "affaire/etat.h"
#include "affaire/fin_offre.h"
#include "cadre/fenetres.h"
#include "cadre/saisie_fluide.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "sizing/coefficients.h"
#include "common/noms_fenetres.h"

namespace orifex {

namespace {

const QString kOptions = QStringLiteral("Options");
const QString kGaz = fenetres::Feuille_mdigaz;
const QString kVapeur = fenetres::Feuille_mdivapeur;
const QString kLiquide = fenetres::Feuille_mdiliquide;

const QStringList& labels_codes() {
  static const QStringList l = {QStringLiteral("Label_520avec"), QStringLiteral("Label_520sans"),
                                QStringLiteral("Label_asme"), QStringLiteral("Label_iso")};
  return l;
}
const QStringList& labels_editions() {
  static const QStringList l = {QStringLiteral("Label_526"), QStringLiteral("Label1_526"),
                                QStringLiteral("Label2_526")};
  return l;
}
const QStringList& labels_modes() {
  static const QStringList l = {QStringLiteral("Label_avec"), QStringLiteral("Label_sans_1")};
  return l;
}

// The chosen label of a group turns red, its siblings take the window-background colour.
void rougir(const QStringList& groupe, const QString& choisi) {
  QSet<QString>& rouges = etat_accueil().rouges;
  for (const QString& l : groupe) rouges.remove(l);
  rouges.insert(choisi);
}

// The captions of the construction labels: the editions' own names until ASME VIII or
// ISO 4126-1 has been chosen once, then the full-nozzle captions for the rest of the run.
QString legende_edition(int n) {
  if (etat_accueil().buse_longue) return chaine(527 + n);
  static const char* const fixes[] = {"API 526 (1984)", "API 526 (1995)", "API 526 (2002)"};
  return QLatin1String(fixes[n]);
}

void decharger(const QString& nom) { RegistreFenetres::instance().decharger(nom); }

// The notice of ASME VIII or ISO 4126-1, unless its settings key says it has been switched off.
void notice(EtatProgramme& e, Interrupteur cle, int titre, int texte) {
  e.chemin_ini = chemin_fichier_ini();
  if (ReglagesOrifex(e.chemin_ini).interrupteur(cle)) return;
  if (afficher_bulle({chaine(titre), chaine(texte), 14, true, true})) {
    FichierIni(e.chemin_ini).ecrire(kOptions, nom_interrupteur(cle), QStringLiteral("1"));
  }
}

void code_reel(ArticleCourant& art, EtatProgramme& e, bool iso) {
  EtatAccueil& a = etat_accueil();
  a.Label_api = iso ? QStringLiteral("ISO 4126-1") : QStringLiteral("ASME VIII div1, UG 136");
  a.Frame_526 = false;
  accueil_modifie();
  if (iso) {
    notice(e, Interrupteur::Boitedialogueiso, 546, 547);
  } else {
    notice(e, Interrupteur::Boitedialogue, 434, 435);
  }
  art.choixnorme = iso ? QStringLiteral("ISO 4126-1") : QStringLiteral("ASME VIII div.1");
  art.api_520 = iso ? QStringLiteral("4") : QStringLiteral("3");
  a.Label_texte520 = chaine(iso ? 532 : 437);
  a.Frame_debit = false;
  a.Frame_sansdebit = false;
  a.Frame_526 = true;
  a.Label_sans_visible = false;
  a.Image_sans_visible = false;
  a.Frame_fluide = false;
  ecrire_panneau(3, chaine(iso ? 533 : 436));
  montrer_panneau(4, false);
  rougir(labels_codes(), iso ? QStringLiteral("Label_iso") : QStringLiteral("Label_asme"));
  a.buse_longue = true;
  a.Label_autre_visible = true;
}

void edition(ArticleCourant& art, int n) {
  static const char* const valeurs[] = {"84", "95", "2002"};
  static const int textes[] = {124, 125, 141};
  static const int panneaux[] = {51, 52, 139};
  EtatAccueil& a = etat_accueil();
  art.api_526 = QLatin1String(valeurs[n]);
  a.Label1_api526 = legende_edition(n);
  a.Label_texte526 = chaine(textes[n]);
  a.Label_sans_visible = true;
  a.Label_avec_visible = true;
  a.Frame_debit = true;
  a.Frame_sansdebit = true;
  a.Frame_fluide = false;
  ecrire_panneau(4, chaine(panneaux[n]));
  rougir(labels_editions(), labels_editions()[n]);
  accueil_modifie();

  bool ok = art.api_520 != QLatin1String("4")
                ? rendre_compte(charge_coefficient_kd(art))
                : rendre_compte(controle_coefficient_iso(art));
  if (ok) ok = rendre_compte(controle_sectapi(tables_reference().sectapi()));
  if (!ok) {
    // The mode cannot be chosen until the missing table data is entered and the edition
    // clicked again.
    a.Frame_debit = false;
    a.Frame_sansdebit = false;
  }
}

void mode(ArticleCourant& art, bool avec_debit) {
  EtatAccueil& a = etat_accueil();
  art.choixcalcul = avec_debit ? QStringLiteral("debit") : QStringLiteral("Orifice impose");
  if (!avec_debit) art.debit = QStringLiteral("Sans");
  a.Label_debit = chaine(avec_debit ? 54 : 55);
  // After an "autre" construction the summary line was hidden; a mode chosen again shows it.
  a.Label_debit_visible = true;
  a.Label_textedebit = chaine(avec_debit ? 127 : 128);
  a.Frame_fluide = true;
  a.Option1 = -1;
  ecrire_panneau(5, chaine(avec_debit ? 54 : 55));
  rougir(labels_modes(), labels_modes()[avec_debit ? 0 : 1]);
}

// The fluid's entry window, or for an "autre" construction the balloon in which the
// manufacturer's coefficient is typed (that balloon then opens the entry window).
void ouvrir_saisie(const ArticleCourant& art, const QString& fenetre) {
  if (art.api_526 == QLatin1String("autre")) {
    ouvrir_fenetre(fenetres::Feuille_kdasme);
    return;
  }
  ouvrir_fenetre(fenetre);
}

void fluide(ArticleCourant& art, int n) {
  EtatAccueil& a = etat_accueil();
  const bool autre = art.api_526 == QLatin1String("autre");
  a.Option1 = n;
  accueil_modifie();
  switch (n) {
    case 0:
      decharger(kVapeur);
      decharger(kLiquide);
      art.fluide = QStringLiteral("Gaz");
      ouvrir_saisie(art, kGaz);
      break;
    case 1:
      decharger(kLiquide);
      decharger(kGaz);
      art.fluide = QStringLiteral("Vapeur");
      if (!autre && art.api_520 == QLatin1String("3") &&
          !rendre_compte(charge_coefficient_kd(art))) {
        return;
      }
      ouvrir_saisie(art, kVapeur);
      if (!autre) {
        if (SaisieFluide* s = saisie_fluide(kVapeur)) s->proposer_nature();
      }
      break;
    default:
      decharger(kVapeur);
      decharger(kGaz);
      art.fluide = QStringLiteral("Liquide");
      if (art.api_520 == QLatin1String("4") &&
          !rendre_compte(controle_coefficient_iso(art))) {
        return;
      }
      ouvrir_saisie(art, kLiquide);
      break;
  }
}

}  // namespace

void choisir_offre(ArticleCourant& art, EtatProgramme& e, ChoixOffre choix) {
  EtatAccueil& a = etat_accueil();
  switch (choix) {
    case ChoixOffre::Api520Sans:
      a.Frame_526 = true;
      a.Frame_fluide = false;
      a.Frame_debit = false;
      a.Frame_sansdebit = false;
      a.Label_api = chaine(8);
      art.choixnorme = QStringLiteral("API 520");
      art.api_520 = QStringLiteral("1");
      a.Label_texte520 = chaine(120);
      rougir(labels_codes(), QStringLiteral("Label_520sans"));
      ecrire_panneau(3, chaine(8));
      break;

    case ChoixOffre::Api520Avec: {
      // The certified table is checked for the code being chosen, not for the one held
      // before, which may be ISO 4126-1 and would check the ISO table instead.
      const QString avant = art.api_520;
      art.api_520 = QStringLiteral("2");
      if (!rendre_compte(charge_coefficient_kd(art))) {
        art.api_520 = avant;
        break;
      }
      a.Label_api = chaine(9);
      a.Frame_526 = true;
      a.Frame_fluide = false;
      a.Frame_debit = false;
      a.Frame_sansdebit = false;
      art.choixnorme = QStringLiteral("API 520");
      a.Label_texte520 = chaine(122);
      rougir(labels_codes(), QStringLiteral("Label_520avec"));
      ecrire_panneau(3, chaine(53));
      break;
    }

    case ChoixOffre::Asme: code_reel(art, e, false); break;
    case ChoixOffre::Iso: code_reel(art, e, true); break;
    case ChoixOffre::Edition84: edition(art, 0); break;
    case ChoixOffre::Edition95: edition(art, 1); break;
    case ChoixOffre::Edition2002: edition(art, 2); break;

    case ChoixOffre::Autre:
      art.api_526 = QStringLiteral("autre");
      a.Label_debit_visible = false;
      a.Label_sans_visible = false;
      a.Label_avec_visible = false;
      a.Image_avec_visible = false;
      a.Image_sans_visible = false;
      art.choixcalcul = QStringLiteral("debit");
      a.Frame_fluide = true;
      a.Option1 = -1;
      ecrire_panneau(5, chaine(54));
      break;

    case ChoixOffre::AvecDebit: mode(art, true); break;
    case ChoixOffre::OrificeImpose: mode(art, false); break;
    case ChoixOffre::Gaz: fluide(art, 0); break;
    case ChoixOffre::Vapeur: fluide(art, 1); break;
    case ChoixOffre::Liquide: fluide(art, 2); break;
  }
  accueil_modifie();
}

bool item_en_cours() {
  const RegistreFenetres& r = RegistreFenetres::instance();
  return r.chargee(kGaz) || r.chargee(kVapeur) || r.chargee(kLiquide);
}

void fermer_panneau_assistant(PanneauAssistant panneau) {
  EtatAccueil& a = etat_accueil();
  switch (panneau) {
    case PanneauAssistant::Codes:
      fermer_assistant_accueil();
      return;
    case PanneauAssistant::Editions:
      a.Frame_526 = false;
      [[fallthrough]];
    case PanneauAssistant::Modes:
      a.Frame_debit = false;
      a.Frame_sansdebit = false;
      [[fallthrough]];
    case PanneauAssistant::Fluides:
      a.Frame_fluide = false;
      break;
  }
  accueil_modifie();
}

bool commande_nouvelle_offre(ArticleCourant& art, EtatProgramme& e) {
  EtatAccueil& a = etat_accueil();
  if (item_en_cours() &&
      !poser_question(chaine(6).trimmed(),
                      texte_local(QStringLiteral("Un item est en cours de saisie : ses données "
                                                 "seront perdues.\nCommencer quand même ?"),
                                  QStringLiteral("An item is being entered: its data will be "
                                                 "lost.\nStart anyway?")))) {
    return false;
  }

  // "Nouvelle offre" begins a quotation: one still in progress (its item left by Escape) ends
  // first, and the status bar and the note no longer show it. "Ajout d'un item" goes on with
  // the quotation in progress.
  if (a.Label_menu1 != chaine(234)) {
    effacer_drapeaux_offre(e);
    for (int n : {6, 7}) ecrire_panneau(n, QString(), false);
  }
  a.Frame_utilitaire = false;
  a.Frame_preference = false;
  if (!charge_personalisation(art)) {
    accueil_modifie();
    return false;
  }
  a.Frame_information = false;
  a.Frame_newoffre = true;
  a.Frame_526 = false;
  a.Frame_utilitaire = false;
  a.Frame_parametre = false;
  a.Frame_debit = false;
  a.Frame_sansdebit = false;
  a.Frame_fluide = false;
  const QString un = QStringLiteral(" ");
  a.Label_api = un;
  a.Label1_api526 = un;
  a.Label_debit = un;
  a.Label_textedebit = un;
  decharge_feuilles(art);
  if (e.ajout_item != 1) remise_zero(art, e, true);
  numero_offre();
  for (int n : {3, 4, 5}) montrer_panneau(n, false);
  for (int n : {5, 4, 3}) ecrire_panneau(n, QString(), false);
  if (e.ajout_item == 1) e.compteur_passage = 0;
  if (e.table_existe == 0) e.compteur_passage = 1;
  if (e.table_existe == 1) e.indicateur_modif = 1;
  a.Label_texte520 = un;
  a.Label_texte526 = un;
  for (const char* l : {"Label_520avec", "Label_520sans", "Label_asme", "Label_526", "Label1_526",
                        "Label2_526", "Label_avec", "Label_sans_1"}) {
    a.rouges.remove(QLatin1String(l));
  }
  a.Option1 = -1;
  accueil_modifie();
  return true;
}

void retraduire_choix(const ArticleCourant& art) {
  EtatAccueil& a = etat_accueil();
  const QString code = art.api_520;
  const int e = art.api_526 == QLatin1String("84")     ? 0
                : art.api_526 == QLatin1String("95")   ? 1
                : art.api_526 == QLatin1String("2002") ? 2
                                                       : -1;
  const bool avec_debit = art.choixcalcul == QLatin1String("debit");
  const bool impose = art.choixcalcul == QLatin1String("Orifice impose");
  auto montre = [](const QString& t) { return !t.trimmed().isEmpty(); };

  int libelle_code = 0;
  int texte_code = 0;
  int panneau_code = 0;
  if (code == QLatin1String("1")) {
    libelle_code = 8, texte_code = 120, panneau_code = 8;
  } else if (code == QLatin1String("2")) {
    libelle_code = 9, texte_code = 122, panneau_code = 53;
  } else if (code == QLatin1String("3")) {
    texte_code = 437, panneau_code = 436;
  } else if (code == QLatin1String("4")) {
    texte_code = 532, panneau_code = 533;
  }
  if (montre(a.Label_api) && libelle_code) a.Label_api = chaine(libelle_code);
  if (montre(a.Label_texte520) && texte_code) a.Label_texte520 = chaine(texte_code);
  if (montre(panneau(3).texte) && panneau_code) ecrire_panneau(3, chaine(panneau_code), panneau(3).visible);

  static const int textes_editions[] = {124, 125, 141};
  static const int panneaux_editions[] = {51, 52, 139};
  if (e >= 0) {
    if (montre(a.Label1_api526)) a.Label1_api526 = legende_edition(e);
    if (montre(a.Label_texte526)) a.Label_texte526 = chaine(textes_editions[e]);
    if (montre(panneau(4).texte)) ecrire_panneau(4, chaine(panneaux_editions[e]), panneau(4).visible);
  }
  if (avec_debit || impose) {
    if (montre(a.Label_debit)) a.Label_debit = chaine(avec_debit ? 54 : 55);
    if (montre(a.Label_textedebit)) a.Label_textedebit = chaine(avec_debit ? 127 : 128);
    if (montre(panneau(5).texte)) ecrire_panneau(5, chaine(avec_debit ? 54 : 55), panneau(5).visible);
  }
  accueil_modifie();
}

}  // namespace orifex
