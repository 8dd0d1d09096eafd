#pragma once
// The item the quotation store's benchmarks save: every text field the save writes filled, an
// air valve's numbers, a quotation header; workstation "A".
#include "common/langue.h"
#include "affaire/article.h"
#include "affaire/etat.h"

namespace orifex {

inline void article_exemple() {
  article_courant = ArticleCourant{};
  etat_programme = EtatProgramme{};
  langue_programme().langue = QStringLiteral("F");
  langue_programme().ecran = 100;
  etat_programme.lettre_poste = QStringLiteral("A");
  ArticleCourant& a = article_courant;
  for (QString* m : {&a.api_520,         &a.api_526,         &a.choixcalcul,     &a.nomgaz,
                     &a.naturefluide,    &a.tarage,          &a.unitetarage,     &a.cpression,
                     &a.unite_cpression, &a.naturecpression, &a.soufflet,        &a.temp,
                     &a.unitetemp,       &a.tempmeca,        &a.unitetempmeca,   &a.debit,
                     &a.unitedebit,      &a.unite_viscosite, &a.unitepservice,   &a.selectnorme,
                     &a.norme,           &a.matierecorps,    &a.normebrides,     &a.symbolbuse,
                     &a.dnentree,        &a.dnsortie,        &a.ratingentree,    &a.ratingsortie,
                     &a.entraxea,        &a.entraxeb,        &a.hauteur,         &a.poidsunit,
                     &a.figure,          &a.ressort,         &a.levier,          &a.nace,
                     &a.faceentree,      &a.facesortie,      &a.visessai,        &a.remarques,
                     &a.busematiere,     &a.clapetmatiere,   &a.souffletmatiere, &a.chapeaumatiere,
                     &a.guidematiere,    &a.matierejt,       &a.etat_chapeau,    &a.choixnorme}) {
    *m = QStringLiteral("X");
  }
  // The codes and the numbers typed as the windows leave them: a stored row is read back
  // through its declaration, and the save writes only a row that reads.
  a.api_520 = QStringLiteral("1");
  a.choixnorme = QStringLiteral("API 520");
  a.api_526 = QStringLiteral("2002");
  a.choixcalcul = QStringLiteral("debit");
  a.tarage = QStringLiteral("10");
  a.cpression = QStringLiteral("0");
  a.naturecpression = QStringLiteral("Constante");
  a.soufflet = QStringLiteral("Non");
  a.temp = QStringLiteral("20");
  a.tempmeca = QStringLiteral("50");
  a.debit = QStringLiteral("5000");
  a.valdebit = 5000.0f;
  a.selectnorme = QStringLiteral("ANSI");
  a.dnentree = QStringLiteral("3");
  a.dnsortie = QStringLiteral("4");
  a.ratingentree = QStringLiteral("150");
  a.ratingsortie = QStringLiteral("150");
  a.entraxea = QStringLiteral("156");
  a.entraxeb = QStringLiteral("165");
  a.hauteur = QStringLiteral("620");
  a.poidsunit = QStringLiteral("39");
  a.visessai = QStringLiteral("Non");
  a.nace = QStringLiteral("Nace");
  a.etat_chapeau = QStringLiteral("Fermé");
  // Each unit one of its quantity's, beside the fixed-unit value it agrees with, and the gas's
  // numbers within what a sized item holds.
  a.naturefluide = QStringLiteral("Gaz");
  a.unitetarage = QStringLiteral("bar eff.");
  a.unite_cpression = QStringLiteral("bar eff.");
  a.unitepservice = QStringLiteral("bar eff.");
  a.unitetemp = QStringLiteral("°C");
  a.valtemp = 20.0f;
  a.valtempk = 293.15f;
  a.unitetempmeca = QStringLiteral("°C");
  a.valtempmeca = 50.0f;
  a.unitedebit = QStringLiteral("kg/h");
  a.unite_viscosite = QStringLiteral("Centipoises");
  a.cp_cv = 1.4f;
  a.massemol = 28.97f;
  a.facteur_z = 1.0f;
  a.densitegaz = 1.0f;
  a.kd = 0.975f;
  a.p1 = 12.013f;
  a.plouvert = 12.013f;
  a.valreglageressort = 10.0f;
  a.fluide = QStringLiteral("Gaz");
  a.classepression = QStringLiteral("150");
  a.valtarage = 10.0f;
  a.debitmaxi = 6780.5f;
  a.sectionbuse = 8.303f;
  a.section_calculee = 6.1234;
  a.nom_du_client = QStringLiteral("RAFFINERIE DU SUD");
  a.numero_demande = QStringLiteral("DA-118");
  a.affaire = QStringLiteral("UNITE 12");
  a.date_de_demande = QStringLiteral("31/12/1998");
  a.repere = QStringLiteral("PSV 101");
  a.quantite = 1;
}

}  // namespace orifex
