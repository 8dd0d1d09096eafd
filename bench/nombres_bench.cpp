// Reading a stored number as a whole text (nombre_entier), on texts of growing length: digits
// then junk (refused at the junk), digits only (refused as too large), and a long decimal
// fraction (accepted). Each should grow with the length, no faster: compare the times per
// character across lengths (the "BigO" line gives the fitted order).
#include <benchmark/benchmark.h>

#include <QString>

#include "common/nombres.h"

using namespace orifex;

namespace {

void lire(benchmark::State& state, const QString& texte) {
  for (auto _ : state) benchmark::DoNotOptimize(nombre_entier(texte));
  state.SetComplexityN(state.range(0));
}

void BM_ChiffresPuisAutreChose(benchmark::State& state) {
  lire(state, QString(state.range(0), QLatin1Char('7')) + QLatin1Char('x'));
}

void BM_ChiffresSeuls(benchmark::State& state) {
  lire(state, QString(state.range(0), QLatin1Char('7')));
}

void BM_LongueFraction(benchmark::State& state) {
  lire(state, QStringLiteral("0.") + QString(state.range(0), QLatin1Char('7')));
}

}  // namespace

BENCHMARK(BM_ChiffresPuisAutreChose)->RangeMultiplier(10)->Range(50, 500'000)->Complexity();
BENCHMARK(BM_ChiffresSeuls)->RangeMultiplier(10)->Range(50, 500'000)->Complexity();
BENCHMARK(BM_LongueFraction)->RangeMultiplier(10)->Range(50, 500'000)->Complexity();

BENCHMARK_MAIN();
