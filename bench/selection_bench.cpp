// A full gas sizing followed by the valve selection, on the shipped reference database: the
// air example (10 000 kg/h, 20 degC, set 10 bar g, +10 %, API 520 / API 526 (2002), ANSI 150):
// unit conversions, Kd read from its table, C, the required area, the proposed material and
// the class's table names, the orifice and series row, the eight limit checks, and the rated
// capacity, noise and reaction force. The tables are the program's, held in memory as the
// program holds them; the first sizing after an editor's write reads them all again.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "common/chemins.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "sizing/coefficients.h"
#include "common/tables_reference.h"
#include "sizing/gaz.h"
#include "sizing/materiaux.h"
#include "sizing/selection.h"
#include "sizing/unites.h"

using namespace orifex;

namespace {

struct VueMuette : VueSelection {
  void efface_classes() override {}
  void cacher_cadres_classes() override {}
  void activer_continuer(bool) override {}
  void activer_changer(bool) override {}
  void offrir_table(int) override {}
  void montrer_figure(bool) override {}
  void desactiver_matiere(const QString&) override {}
  void afficher_figure(const QString&) override {}
};

// The entry window's conversions and the gas sizing.
void dimensionner_air() {
  ArticleCourant& a = article_courant;
  a = ArticleCourant{};
  a.api_520 = QStringLiteral("1");
  a.api_526 = QStringLiteral("2002");
  a.choixcalcul = QStringLiteral("debit");
  a.fluide = QStringLiteral("Gaz");
  a.cp_cv = 1.4f;
  a.massemol = 28.97f;
  a.facteur_z = 1;
  a.densitegaz = static_cast<float>(densite_gaz(a.massemol));
  a.valtarage = static_cast<float>(tarage_bar_g(0, 10));
  a.valsurpression = 10;
  a.valtemp = static_cast<float>(temperature_celsius(0, 20));
  a.valtempk = static_cast<float>(temperature_kelvin(a.valtemp));
  a.valtempmeca = a.valtemp;
  a.soufflet = QStringLiteral("Non");
  a.valdiscrupt = 1;
  a.debit = QStringLiteral("10000");
  a.unitedebit = QStringLiteral("Kg/H");
  const DebitGaz d = debit_gaz(1, 10000, a.massemol);
  a.valdebit = static_cast<float>(d.valeur);
  a.indicateur_unitdebit = d.volume ? 1 : 0;
  lecture_kd(a, QStringLiteral("Gaz"));
  calcul_coefficient_c(a);
  calcul_section_gaz(a);
}

// The selection window's decisions for ANSI flanges and class 150, without the window.
bool selectionner(const SourceSelection& source) {
  ArticleCourant& a = article_courant;
  static VueMuette vue;
  a.selectnorme = QStringLiteral("ANSI");
  a.matierecorps = propose_matiere(a.valtemp).proposee;
  const ClassePression* classe = classe_pression(QStringLiteral("Option_ansi150"));
  a.norme = classe->texte;
  a.indice_classe = classe->indice;
  const auto tables = tables_classe(*classe, a.matierecorps, a.api_526);
  a.table_serie = tables->table_serie;
  a.table_pt_entree = tables->table_pt_entree;
  a.normebrides = tables->normebrides;
  const bool passe = selection_orifice(vue, source, a, etat_programme).ok;
  return capacite_soupape(source, 1, a, etat_programme).ok && passe;
}

void BM_DimensionnementEtSelection(benchmark::State& state) {
  const SourceSelection source;
  for (auto _ : state) {
    dimensionner_air();
    benchmark::DoNotOptimize(selectionner(source));
  }
  if (article_courant.symbolbuse != QLatin1String("K") || article_courant.force != 103) {
    state.SkipWithError("the air example did not select orifice K");
  }
}
BENCHMARK(BM_DimensionnementEtSelection)->Unit(benchmark::kMicrosecond);

void BM_DimensionnementEtSelection_ApresRechargement(benchmark::State& state) {
  const SourceSelection source;
  for (auto _ : state) {
    recharger_tables_reference();
    dimensionner_air();
    benchmark::DoNotOptimize(selectionner(source));
  }
  if (article_courant.symbolbuse != QLatin1String("K") || article_courant.force != 103) {
    state.SkipWithError("the air example did not select orifice K");
  }
}
BENCHMARK(BM_DimensionnementEtSelection_ApresRechargement)->Unit(benchmark::kMicrosecond);

void BM_SelectionSeule(benchmark::State& state) {
  const SourceSelection source;
  dimensionner_air();
  for (auto _ : state) benchmark::DoNotOptimize(selectionner(source));
  if (article_courant.symbolbuse != QLatin1String("K")) {
    state.SkipWithError("the air example did not select orifice K");
  }
}
BENCHMARK(BM_SelectionSeule)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  definir_dossier_programme(QStringLiteral(ORIFEX_BIN_DIR));
  langue_programme().ecran = 100;
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}
