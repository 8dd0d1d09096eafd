#include "affaire/article.h"

#include "affaire/etat.h"

namespace orifex {

ArticleCourant article_courant;

void remise_zero(ArticleCourant& a, EtatProgramme& e, bool page_accueil) {
  const QString un = QStringLiteral(" ");

  if (e.ajout_item == 0) {
    a.indicateur_unitdebit = 1;
    a.kd = 0;
    a.unite_viscosite = QStringLiteral("Centipoises");
    a.massemol = 0;
  }

  // Mode choices: only the fluid is cleared.
  a.fluide = un;

  // Process inputs (temp and visco carry over).
  a.nomgaz = un;
  a.naturefluide = un;
  a.tarage = un;
  a.unitetarage = un;
  a.valtarage = 0;
  a.valsurpression = 0;
  a.cpression = un;
  a.unite_cpression = QStringLiteral("0");
  a.valcpression = 0;
  a.naturecpression = un;
  a.soufflet = un;
  a.unitetemp = un;
  a.valtemp = 0;
  a.valtempk = 0;
  a.tempmeca = un;
  a.unitetempmeca = un;
  a.valtempmeca = 0;
  a.debit = QStringLiteral("  ");
  a.unitedebit = un;
  a.valdebit = 0;
  a.indicateur_unitdebit = 1;
  a.cp_cv = 1.001f;
  a.massemol = 0;
  a.facteur_z = 0;
  a.densitegaz = 0;
  a.viscosite = 0;
  a.unite_viscosite = QStringLiteral("Centipoises");
  a.valviscosite = 0;
  a.valdiscrupt = 1;
  a.unitepservice = un;
  a.valpservice = 0;

  // Computed values (kd only above, when no item is being added).
  a.plouvert = 0;
  a.p1 = 0;
  a.c1 = 0;
  a.k1 = 0;
  a.k6 = 0;
  a.kq = 0;
  a.kb = 0;
  a.correction_cpression = 0;
  a.kp = 0;
  a.kw = 0;
  a.section_calculee = 0.0;
  a.entrees_section.clear();
  a.section_calculee_sq = 0;
  a.s9 = 0;
  a.sectionbuse = 0;
  a.debitmaxi = 0;
  a.valreglageressort = 0;
  a.pression_service = 0;

  // Selection results.
  a.selectnorme = un;
  a.norme = un;
  a.indice_classe = 0;
  a.matierecorps = un;
  a.table_serie = un;
  a.table_pt_entree = un;
  a.table_pt_sortie = un;
  a.symbolbuse = un;
  a.classepression = un;
  for (QString* m : {&a.dn_entree_ansi, &a.dn_sortie_ansi, &a.dn_entree_pn, &a.dn_sortie_pn,
                     &a.dn_entree_isopn, &a.dn_sortie_isopn, &a.rating_entree_ansi,
                     &a.rating_sortie_ansi, &a.rating_entree_pn, &a.rating_sortie_pn,
                     &a.rating_entree_isopn, &a.rating_sortie_isopn, &a.tarage_maxi_api,
                     &a.tarage_maxi_pn, &a.tarage_maxi_froid, &a.tarage_maxi_moins60,
                     &a.tarage_mini, &a.tarage_mini_soufflet, &a.cpression_constante_api,
                     &a.cpression_equilibree_api, &a.cpression_constante_pn, &a.dnentree,
                     &a.dnsortie, &a.ratingentree, &a.ratingsortie, &a.entraxea, &a.entraxeb,
                     &a.hauteur, &a.poidsunit, &a.figure}) {
    *m = un;
  }

  a.prix_fixe = false;

  // Accessories.
  a.ressort = un;
  a.levier = un;
  a.stellite = un;
  a.nace = un;
  a.faceentree = un;
  a.facesortie = un;
  a.visessai = un;
  a.remarques.clear();
  a.remarques_accessoires.clear();

  // Superheated water.
  a.eau_surchauffee.clear();

  // A new item is not saved yet: its note is dated the day it is printed, not the day the
  // previous item was saved.
  a.date_enregist.clear();

  e.clic_saisie = 0;
  e.choix_table = 0;
  if (e.indicateur_modif != 1) e.indicateur_modif = 0;

  if (page_accueil) {
    a.temp_comparaison = 0;
    a.choix_source_pt = 0;
  }
}

bool sans_bruit_ni_force(const ArticleCourant& a) { return a.fluide == QLatin1String("Liquide"); }

void traduction_anglais(ArticleCourant& a) {
  for (QString* m : {&a.soufflet, &a.visessai}) {
    if (*m == QLatin1String("Non")) *m = QStringLiteral("No");
    if (*m == QLatin1String("Oui")) *m = QStringLiteral("Yes");
  }
  if (a.matierejt == QStringLiteral("Métal/Métal")) a.matierejt = QStringLiteral("Metal/Metal");
}

}  // namespace orifex
