// The cost of checking the reference databases as the programs open them (SQLite's quick
// check of the whole file): orifex.mdb and diphasique.mdb as shipped, opened and checked
// afresh (the first opening of a run, or after the file changed), opened when already found
// sound in this run (the file unchanged: no page read), and opened without any check, for
// comparison; and the check made again before a table is first read from a connection kept
// open, the file unchanged. The start-up pays the first once, for orifex.mdb; see
// BM_DemarrageJusquALAccueil and BM_ProgrammeJusquALAccueil in quotation_bench for the start-up
// as a whole.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "common/base.h"

using namespace orifex;

namespace {

const char* const kBases[] = {ORIFEX_BIN_DIR "/orifex.mdb", ORIFEX_BIN_DIR "/diphasique.mdb"};

// A copy of shipped database `n`, whose time of change a run may move to make it "another"
// file for the check.
struct Copie {
  QTemporaryDir dossier;
  QString chemin;
  explicit Copie(int n) : chemin(dossier.filePath(QStringLiteral("base.mdb"))) {
    QFile::copy(QString::fromUtf8(kBases[n]), chemin);
    QFile(chemin).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  }
  void toucher() const {
    // utimensat with UTIME_NOW: the modification and change times move, not the content.
    ::utimensat(AT_FDCWD, QFile::encodeName(chemin).constData(), nullptr, 0);
  }
};

void BM_OuvrirEtVerifier_Premiere(benchmark::State& state) {
  const Copie c(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    c.toucher();
    state.ResumeTiming();
    const db::Connexion base = db::Connexion::ouvrir_verifiee(c.chemin);
    if (!base.ok()) {
      state.SkipWithError(base.erreur().toStdString().c_str());
      break;
    }
  }
}
BENCHMARK(BM_OuvrirEtVerifier_Premiere)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OuvrirEtVerifier_DejaVerifiee(benchmark::State& state) {
  const Copie c(static_cast<int>(state.range(0)));
  if (!db::Connexion::ouvrir_verifiee(c.chemin).ok()) state.SkipWithError("not sound");
  for (auto _ : state) {
    const db::Connexion base = db::Connexion::ouvrir_verifiee(c.chemin);
    benchmark::DoNotOptimize(base.ok());
  }
}
BENCHMARK(BM_OuvrirEtVerifier_DejaVerifiee)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What the first read of a table adds on a connection kept open, its file unchanged since it
// was found sound: the file's attributes, read once, and no page.
void BM_VerifierConnexionGardee(benchmark::State& state) {
  const Copie c(static_cast<int>(state.range(0)));
  const db::Connexion base = db::Connexion::ouvrir_verifiee(c.chemin);
  if (!base.ok()) state.SkipWithError("not sound");
  for (auto _ : state) benchmark::DoNotOptimize(base.verifier());
}
BENCHMARK(BM_VerifierConnexionGardee)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_OuvrirSansVerifier(benchmark::State& state) {
  const Copie c(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const db::Connexion base = db::Connexion::ouvrir(c.chemin);
    benchmark::DoNotOptimize(base.ok());
  }
}
BENCHMARK(BM_OuvrirSansVerifier)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
