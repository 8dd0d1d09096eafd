// Steam and liquid sizing, timed on the program folder's data (the shipped orifex.mdb and
// steam-table files):
//  - one ISO 4126-1 sizing of superheated steam, with both steam-table files read for every
//    sizing (as the tables used to be read) and with the tables kept in memory;
//  - one sizing of a viscous liquid (API 520, viscosity correction through the orifice and
//    viscosity tables), on the program's reference tables as it holds them (read once from
//    orifex.mdb, then kept in memory) and on rows copied into memory.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "common/chemins.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "common/messages.h"
#include "sizing/liquide.h"
#include "sizing/liquide_tables.h"
#include "common/tables_reference.h"
#include "sizing/vapeur.h"
#include "sizing/vapeur_tables.h"

namespace {

using namespace orifex;

void preparer_vapeur_iso() {
  article_courant = ArticleCourant{};
  ArticleCourant& a = article_courant;
  a.api_520 = QStringLiteral("4");
  a.api_526 = QStringLiteral("95");
  a.fluide = QStringLiteral("Vapeur");
  a.naturefluide = vapeur_surchauffee;
  a.valtarage = 42.5f;
  a.valsurpression = 10;
  a.valtemp = 387.5f;
  a.valdebit = 25000;
  a.kd = 0.9f;
  a.cp_cv = 1.3f;
  a.correction_cpression = 1;
}

void preparer_liquide_visqueux() {
  article_courant = ArticleCourant{};
  ArticleCourant& a = article_courant;
  a.api_520 = QStringLiteral("2");
  a.api_526 = QStringLiteral("95");
  a.fluide = a.naturefluide = QStringLiteral("Liquide");
  a.choixcalcul = QStringLiteral("debit");
  a.valdebit = 40000;
  a.indicateur_unitdebit = 0;
  a.unitedebit = QStringLiteral("Litre/H");
  a.densitegaz = 0.9f;
  a.valtarage = 12;
  a.valsurpression = 10;
  a.valviscosite = 400;
  a.kd = 0.65f;
  a.valdiscrupt = 1;
}

// Both steam tables read from their files for every sizing.
void BM_VapeurIsoSurchauffee_FichiersLus(benchmark::State& state) {
  QString erreur;
  for (auto _ : state) {
    vider_cache_tables_vapeur();
    preparer_vapeur_iso();
    benchmark::DoNotOptimize(tables_vapeur().surchauffe(&erreur));
    if (!calcul_section_vapeur(article_courant, etat_programme).ok) {
      state.SkipWithError("steam sizing refused");
    }
    benchmark::DoNotOptimize(double(article_courant.section_calculee));
  }
}
BENCHMARK(BM_VapeurIsoSurchauffee_FichiersLus)->Unit(benchmark::kMicrosecond);

// The same sizing with the parsed tables kept for the life of the program.
void BM_VapeurIsoSurchauffee_TablesGardees(benchmark::State& state) {
  QString erreur;
  vider_cache_tables_vapeur();
  for (auto _ : state) {
    preparer_vapeur_iso();
    benchmark::DoNotOptimize(tables_vapeur().surchauffe(&erreur));
    if (!calcul_section_vapeur(article_courant, etat_programme).ok) {
      state.SkipWithError("steam sizing refused");
    }
    benchmark::DoNotOptimize(double(article_courant.section_calculee));
  }
}
BENCHMARK(BM_VapeurIsoSurchauffee_TablesGardees)->Unit(benchmark::kMicrosecond);

// A viscous liquid on the program's reference tables as it holds them (orifices, viscosity):
// read from orifex.mdb on the first run, then kept in memory.
void BM_LiquideVisqueux_Base(benchmark::State& state) {
  for (auto _ : state) {
    preparer_liquide_visqueux();
    if (!calcul_section_liquide(article_courant, etat_programme).ok) {
      state.SkipWithError("liquid sizing refused");
    }
    benchmark::DoNotOptimize(double(article_courant.section_calculee));
  }
}
BENCHMARK(BM_LiquideVisqueux_Base)->Unit(benchmark::kMicrosecond);

// The same with the rows held in memory: the formulas alone.
void BM_LiquideVisqueux_Memoire(benchmark::State& state) {
  TablesMemoire reference = TablesMemoire::copie(TablesBase());
  TablesLiquideMemoire liquide = TablesLiquideMemoire::copie(TablesLiquideBase());
  definir_tables_reference(&reference);
  definir_tables_liquide(&liquide);
  for (auto _ : state) {
    preparer_liquide_visqueux();
    if (!calcul_section_liquide(article_courant, etat_programme).ok) {
      state.SkipWithError("liquid sizing refused");
    }
    benchmark::DoNotOptimize(double(article_courant.section_calculee));
  }
  definir_tables_reference(nullptr);
  definir_tables_liquide(nullptr);
}
BENCHMARK(BM_LiquideVisqueux_Memoire)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  definir_dossier_programme(QStringLiteral(ORIFEX_BIN_DIR));
  langue_programme().langue = QStringLiteral("F");
  langue_programme().ecran = 100;
  // A refused sizing ends the run with its message instead of a balloon.
  definir_afficheur_bulle([](const DemandeBulle& d) {
    qWarning("%s: %s", qPrintable(d.titre), qPrintable(d.texte));
    return false;
  });
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
