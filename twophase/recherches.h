#pragma once
// The lookups of the two-phase database. Each reads its key from the record and writes what it
// finds back into it; all are step lookups in the tables' stored order, without interpolation:
//  - recherche_hc: eta_c <- "hc" of the last row of hc whose "µ" is below omega;
//  - recherche_kb: correction_cpression <- "kb" of the first row of facteur_cpression whose
//    "pbps" is at or above rapportcpression;
//  - recherche_orifice: the smallest orifice of SectAPI whose "section sqinch" reaches
//    section_calculee_sq (symbolbuse, sectionbuse_sq, sectionbuse), or section_trop_grande 1;
//  - recherche_colonne_d3: colonne_d3 <- "datacolonne" of the last row of d3colonne whose
//    "dataw" is below omega;
//  - recherche_hc_d3: eta_c <- eta_s below 0.909, else "datahc" of the last row of table
//    "d3hc<colonne_d3>" whose "datahs" is below eta_s.
// A key that no row fits (omega at or below the first row, a ratio above the last) is a failed
// lookup with a message: the result field is never left with a value of an earlier run. A
// facteur_cpression holding a Kb below 1e-6 (zero or negative among them), or a SectAPI row
// without its letter, refuses its table, naming row and field, as a damaged cell does.
#include <QString>

#include "twophase/donnees_cas.h"
#include "twophase/tables_diphasiques.h"

namespace orifex::diphasique {

struct IssueRecherche {
  bool ok = true;
  QString message;  // why it failed
};

IssueRecherche recherche_hc(DonneesCas& d, TablesDiphasiques& t);
IssueRecherche recherche_kb(DonneesCas& d, TablesDiphasiques& t);
// An area above the largest orifice is not a failure: section_trop_grande is 1 and the orifice
// fields keep their values; the caller reports it (message 142).
IssueRecherche recherche_orifice(DonneesCas& d, TablesDiphasiques& t);
IssueRecherche recherche_colonne_d3(DonneesCas& d, TablesDiphasiques& t);
IssueRecherche recherche_hc_d3(DonneesCas& d, TablesDiphasiques& t);

}  // namespace orifex::diphasique
