// One complete gas sizing, as confirming the last field of the gas window runs it: the set
// pressure, temperature and flow conversions, the Kd of the code's table, the coefficient C
// and the required area (air, 10 000 kg/h at 20 °C, set 10 bar g, +10 %, code "1": 10.05 cm²).
// Measured on the shipped reference database as the program holds it (its tables in memory),
// after each reload an editor's write asks for (the Kd table read again), and on rows copied
// into a TablesMemoire.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "common/chemins.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "sizing/coefficients.h"
#include "sizing/gaz.h"
#include "common/tables_reference.h"
#include "sizing/unites.h"

using namespace orifex;

namespace {

void article_air() {
  article_courant = ArticleCourant{};
  etat_programme = EtatProgramme{};
  ArticleCourant& a = article_courant;
  a.api_520 = QStringLiteral("1");
  a.api_526 = QStringLiteral("95");
  a.fluide = QStringLiteral("Gaz");
  a.naturefluide = QStringLiteral("Gaz");
  a.cp_cv = 1.4f;
  a.massemol = 28.97f;
  a.facteur_z = 1;
  a.valsurpression = 10;
  a.valdiscrupt = 1;
  a.correction_cpression = 1;
}

// The sizing itself, from the typed numbers and the chosen units.
bool dimensionner() {
  ArticleCourant& a = article_courant;
  a.valtarage = static_cast<float>(tarage_bar_g(0, 10));
  a.valtemp = static_cast<float>(temperature_celsius(0, 20));
  a.valtempk = static_cast<float>(temperature_kelvin(a.valtemp));
  const DebitGaz d = debit_gaz(1, 10000, a.massemol);
  a.valdebit = static_cast<float>(d.valeur);
  a.indicateur_unitdebit = d.volume ? 1 : 0;
  a.valcpression = static_cast<float>(contrepression_bar_g(0, 0, true));
  a.densitegaz = static_cast<float>(densite_gaz(a.massemol));
  if (!lecture_kd(a, a.naturefluide).ok()) return false;
  calcul_coefficient_c(a);
  return calcul_section_gaz(a).ok;
}

void verifier(benchmark::State& state) {
  article_air();
  if (!dimensionner() || double(article_courant.section_calculee) != 10.05) {
    state.SkipWithError("the air example does not give 10.05 cm2");
  }
}

void BM_DimensionnementGaz_BaseLivree(benchmark::State& state) {
  definir_tables_reference(nullptr);
  verifier(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(dimensionner());
    benchmark::DoNotOptimize(article_courant.section_calculee);
  }
}
BENCHMARK(BM_DimensionnementGaz_BaseLivree)->Unit(benchmark::kNanosecond);

void BM_DimensionnementGaz_ApresRechargement(benchmark::State& state) {
  definir_tables_reference(nullptr);
  verifier(state);
  for (auto _ : state) {
    recharger_tables_reference();
    benchmark::DoNotOptimize(dimensionner());
    benchmark::DoNotOptimize(article_courant.section_calculee);
  }
}
BENCHMARK(BM_DimensionnementGaz_ApresRechargement)->Unit(benchmark::kMicrosecond);

void BM_DimensionnementGaz_TablesChargees(benchmark::State& state) {
  TablesMemoire tables = TablesMemoire::copie(TablesBase());
  definir_tables_reference(&tables);
  verifier(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(dimensionner());
    benchmark::DoNotOptimize(article_courant.section_calculee);
  }
  definir_tables_reference(nullptr);
}
BENCHMARK(BM_DimensionnementGaz_TablesChargees)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  definir_dossier_programme(QStringLiteral(ORIFEX_BIN_DIR));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
