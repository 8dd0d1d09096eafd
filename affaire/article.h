#pragma once
// article_courant: the one working record of orifex, everything known about the valve being
// sized, selected, configured and quoted. Windows hand it to the routines of their logic
// libraries, which take it as an argument and change it through named functions; only the
// top of a call names the global.
// Types keep the stored widths: a Single is a float, an Integer 16 bits, a Currency keeps four
// decimals; a Variant holds a text here.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

#include "common/monnaie.h"

namespace orifex {

struct ArticleCourant {
  // --- Mode choices (kept by the reset, except the fluid) ---
  QString api_520;      // "1" API 520, "2" API 520 certified, "3" ASME VIII, "4" ISO 4126-1
  QString choixnorme;   // "API 520", "ASME VIII div.1" or "ISO 4126-1"
  QString api_526;      // "84", "95", "2002" or "autre"
  QString choixcalcul;  // "debit" or "Orifice impose"
  QString fluide;       // "Gaz", "Vapeur" or "Liquide"

  // --- Process inputs ---
  QString nomgaz;  // Variant holding the fluid name
  QString naturefluide;
  QString tarage;
  QString unitetarage;
  float valtarage = 0;       // bar g
  float valsurpression = 0;  // % of the set pressure
  QString cpression;
  QString unite_cpression;
  float valcpression = 0;  // bar g
  QString naturecpression;
  QString soufflet;
  QString temp;
  QString unitetemp;
  float valtemp = 0;   // °C
  float valtempk = 0;  // K
  QString tempmeca;
  QString unitetempmeca;
  float valtempmeca = 0;  // °C
  QString debit;
  QString unitedebit;
  float valdebit = 0;
  std::int16_t indicateur_unitdebit = 0;
  float cp_cv = 0;
  float massemol = 0;
  float facteur_z = 0;
  float densitegaz = 0;
  float viscosite = 0;
  QString unite_viscosite;
  float valviscosite = 0;  // cP
  float valdiscrupt = 0;   // Kc; 1 = no rupture disc
  QString unitepservice;
  float valpservice = 0;
  float visco = 0;

  // --- Computed values ---
  float plouvert = 0;  // P1, bar a
  float p1 = 0;
  float kd = 0;
  float kd_utilise = 0;
  float kd_iso_liquide = 0;
  float c1 = 0;
  float ciso = 0;
  float c = 0;
  float k1 = 0;
  float k6 = 0;  // Kn, the Napier factor: 1 for ISO 4126-1 steam, to which it does not apply
                 // (kn_sans_objet, sizing/vapeur.h); the quotation row keeps it as a number
  float kq = 0;
  float kb = 0;
  float correction_cpression = 0;
  float kp = 0;
  float kw = 0;
  Monnaie section_calculee;  // cm²
  float section_calculee_sq = 0;
  // The inputs the required area was last sized from (entrees_dimensionnement,
  // sizing/saisie_entree.h), compared with those held whenever the area is shown, taken to the
  // selection or saved; not stored. Empty: no area was sized for this item here.
  QStringList entrees_section;
  float s9 = 0;
  float s9_sq = 0;
  float sectionbuse = 0;
  float debitmaxi = 0;
  float valreglageressort = 0;
  float pression_service = 0;
  float temp_saturation = 0;
  float viso = 0;
  float volumemassique = 0;
  float bruit1 = 0;
  float bruit30 = 0;
  float force = 0;

  // --- Selection results ---
  QString selectnorme;
  QString norme;
  float indice_classe = 0;
  QString matierecorps;
  QString normebrides;
  QString table_serie;
  QString table_pt_entree;
  QString table_pt_sortie;  // Variant holding a table name
  QString rating_sortie_choisi;
  QString symbolbuse;
  QString classepression;
  QString dn_entree_ansi, dn_sortie_ansi;
  QString dn_entree_pn, dn_sortie_pn;
  QString dn_entree_isopn, dn_sortie_isopn;
  QString rating_entree_ansi, rating_sortie_ansi;
  QString rating_entree_pn, rating_sortie_pn;
  QString rating_entree_isopn, rating_sortie_isopn;
  QString tarage_maxi_api;
  QString tarage_maxi_pn;
  QString tarage_maxi_froid;
  QString tarage_maxi_moins60;
  QString tarage_mini;
  QString tarage_mini_soufflet;
  QString cpression_constante_api;
  QString cpression_equilibree_api;
  QString cpression_constante_pn;
  QString dnentree, dnsortie;
  QString ratingentree, ratingsortie;
  QString entraxea, entraxeb;
  QString hauteur;
  // Whether `hauteur` holds the unit price of a stored row (set by its loading), not the
  // valve height.
  bool prix_fixe = false;
  QString poidsunit;
  QString figure;
  float sectionbuse_sq = 0;
  float temp_comparaison = 0;
  float choix_source_pt = 0;

  // --- Accessories ---
  QString ressort;
  QString levier;
  QString stellite;
  QString nace;
  QString faceentree, facesortie;
  QString visessai;
  QString remarques;
  // The end of `remarques` that the accessories window wrote last (not stored): coming back to
  // that window for the same item, it is recognised and not written twice.
  QString remarques_accessoires;
  QString busematiere;
  QString clapetmatiere;
  QString souffletmatiere;
  QString chapeaumatiere;
  QString guidematiere;
  QString matierejt;
  QString etat_chapeau;
  QString stellite_buse, stellite_clapet;

  // --- Superheated water that flashes ---
  QString eau_surchauffee;
  float debit_eau_surchauffee = 0;
  float taux_vaporisation = 0;
  float debit_vapeur_flash = 0;
  float debit_eau_flash = 0;
  float eau_contrepression = 0;
  QVariant section_vapeur_flash;
  float section_liquide_flash = 0;
  float kd_eau_surchauffee = 0;
  float kd_vapeur_flash = 0;  // the steam part's coefficient (the code's steam Kd)

  // --- Quotation header (kept by the reset) ---
  QString offre_courante;
  QString nom_du_client;
  QString numero_demande;
  QString affaire;
  QString date_de_demande;
  QString item;
  QString repere;
  std::int16_t revision = 0;
  std::int16_t quantite = 0;
  QString date_enregist;

  // --- Company data (never reset) ---
  QString societe;
  QString nom;
  QString adresse;
  QString telephone;
  QString email;
};

struct EtatProgramme;

extern ArticleCourant article_courant;

// Resets the record `a` for the next item: members with a reset value take it, the mode
// choices, the quotation header, the company data and the members that carry over are left
// alone; the entry flags of `e` are cleared with it. `page_accueil` is the home page's twin,
// which also clears the rating viewer's switches.
void remise_zero(ArticleCourant& a, EtatProgramme& e, bool page_accueil = false);
// A liquid sizing works out neither the noise nor the reaction force of the discharge: a liquid
// item stores none and shows none (a dash), whatever a gas or steam item sized before left in
// the record.
bool sans_bruit_ni_force(const ArticleCourant& a);

// The data sheet's English words for the yes/no members and the metal seat of `a`, used when
// the interface is English.
void traduction_anglais(ArticleCourant& a);
}  // namespace orifex
