// The printed documents of a large quotation: the summary of a 100-item quotation and the 100
// data sheets of that quotation, each drawn into a PDF file (A4, 600 dpi) with the pictures of
// the suite, and the same on the recording page, which measures the layout alone.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "common/impression.h"
#include "common/langue.h"
#include "common/page.h"
#include "documents/fiche_technique.h"
#include "affaire/article.h"

using namespace orifex;
using namespace orifex::documents;

namespace {

// Sets both how many records are built and the count passed to dessiner_lot, so the data-sheet run
// draws every record.
constexpr int kItems = 100;

// Builds kItems records with the same fields in the same order. Only Item, Repère and Fluide
// change from one record to the next. Example: k = 4 gives Item "4", Repère "PSV 4" and
// fluides[1], "Vapeur".
QList<QSqlRecord> quotation() {
  QList<QSqlRecord> lignes;
  const char* fluides[] = {"Gaz", "Vapeur", "Liquide"};
  for (int k = 1; k <= kItems; ++k) {
    QSqlRecord r;
    // Each field takes its type from its value's metatype, so Quantité stays an integer, Valdebit
    // a double and the others strings.
    const auto champ = [&](const char* nom, const QVariant& v) {
      QSqlField f(QString::fromUtf8(nom), v.metaType());
      f.setValue(v);
      r.append(f);
    };
    champ("Nom du client", QStringLiteral("RAFFINERIE DU SUD"));
    champ("Numoffre", QStringLiteral("OF12_A"));
    champ("Item", QString::number(k));
    champ("Repère", QStringLiteral("PSV %1").arg(k));
    champ("Quantité", 2);
    champ("Révision", 0);
    champ("Date", QStringLiteral("2024-05-17"));
    champ("Matierecorps", QStringLiteral("A216WCB"));
    champ("Ratingentree", QStringLiteral("300"));
    champ("Ratingsortie", QStringLiteral("150"));
    champ("Figure", QStringLiteral("3\".J.4\""));
    champ("Hauteur", QStringLiteral("1250"));
    champ("Prixfixe", 1);
    // k % 3 runs 1, 2, 0 for k = 1, 2, 3, so the fluids alternate starting with Vapeur.
    champ("Fluide", QString::fromUtf8(fluides[k % 3]));
    champ("API 520", QStringLiteral("2"));
    champ("Choixcalcul", QStringLiteral("debit"));
    champ("Levier", QStringLiteral("Capuchon vissé"));
    champ("remarques", QStringLiteral("Soupape de la ligne de torche, essais au banc."));
    champ("Valdebit", 5000.0);
    champ("Kd", 0.975);
    lignes << r;
  }
  return lignes;
}

OptionsFiche options() {
  OptionsFiche o;
  o.dossier = QStringLiteral(ORIFEX_BIN_DIR);  // the pictures the build puts in the program folder
  o.societe = {true, QStringLiteral("SOUPAPES SA"), QStringLiteral("J. Martin"),
               QStringLiteral("1 rue des Vannes"), QStringLiteral("01 02 03 04 05"),
               QStringLiteral("ventes@exemple.fr"), {}};
  return o;
}

// The records, options and base article are built before the loop, so only the printing is timed.
// fiches chooses the batch of data sheets over the summary.
void pdf(benchmark::State& state, bool fiches) {
  const QList<QSqlRecord> lignes = quotation();
  const OptionsFiche o = options();
  const ArticleCourant base;
  QTemporaryDir dossier;
  // Every iteration prints to this same path inside the temporary folder.
  const QString chemin = dossier.filePath(QStringLiteral("document.pdf"));
  for (auto _ : state) {
    const IssueImpression r = imprimer_pdf(chemin, QStringLiteral("bench"), [&](impression::Page& p) {
      return fiches ? dessiner_lot(p, lignes, kItems, base, o)
                    : dessiner_recapitulatif(p, lignes, base, o);
    });
    // Any outcome other than imprime stops the run with the printer's message.
    if (r.resultat != ResultatImpression::imprime) {
      state.SkipWithError(r.message.toStdString().c_str());
      break;
    }
  }
  // The file's size after the last iteration becomes the "octets" counter. If no PDF was written,
  // the size reads 0.
  state.counters["octets"] = static_cast<double>(QFile(chemin).size());
}

void BM_RecapitulatifCentItemsPdf(benchmark::State& state) { pdf(state, false); }
BENCHMARK(BM_RecapitulatifCentItemsPdf)->Unit(benchmark::kMillisecond);

void BM_CentFichesTechniquesPdf(benchmark::State& state) { pdf(state, true); }
BENCHMARK(BM_CentFichesTechniquesPdf)->Unit(benchmark::kMillisecond);

void BM_CentFichesTechniquesMiseEnPage(benchmark::State& state) {
  const QList<QSqlRecord> lignes = quotation();
  const OptionsFiche o = options();
  const ArticleCourant base;
  for (auto _ : state) {
    // A new page each iteration, so recorded traces do not build up from one iteration to the
    // next.
    impression::PageEnregistree p;
    if (!dessiner_lot(p, lignes, kItems, base, o)) state.SkipWithError("layout failed");
    benchmark::DoNotOptimize(p.traces().size());
  }
}
BENCHMARK(BM_CentFichesTechniquesMiseEnPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before QGuiApplication is built, because the platform is chosen when it is constructed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  charger_chaines(QStringLiteral(":/strings/orifex.tsv"));
  benchmark::Initialize(&argc, argv);
  // Unknown arguments end the program with status 1 before any benchmark runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
