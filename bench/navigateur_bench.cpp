// The quotation browser on a well-used installation: a quotation database of 1,000 quotations
// of 10 items, built once per process in a temporary program folder. Measures opening the
// browser (every quotation and its items read and the tree model built) and saving one item's
// tag, quantity and unit price from the price frame (the row found, written and committed).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "common/base.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "common/messages.h"
#include "quotation/ligne_offre.h"
#include "quotation/navigateur.h"
#include "quotation/offres.h"
#include "affaire/article.h"
#include "bench/article_exemple.h"

using namespace orifex;

namespace {

constexpr int kOffres = 1000;
constexpr int kItems = 10;

// A program folder with the reference database and kOffres quotations of kItems items, each
// row as the item window's save writes it (every declared column within its declaration), so
// that the browser lists it and the price frame prices it.
class Installation {
 public:
  Installation() {
    definir_dossier_programme(dossier_.path());
    qputenv("XDG_CONFIG_HOME", dossier_.path().toLocal8Bit());
    QFile::copy(QStringLiteral(ORIFEX_REFERENCE_DB), RenvoiChemin(QStringLiteral("orifex.mdb")));
    db::Connexion base = db::Connexion::ouvrir_ou_creer(chemin_base_offres());
    base.executer(QStringLiteral("PRAGMA cache_size = -65536"));
    article_exemple();
    QStringList noms, marques;
    for (int i = 0; i < NOMBRE_CHAMPS_OFFRE; ++i) {
      noms << db::identifiant(nom_champ_offre(i));
      marques << QStringLiteral("?");
    }
    const bool ok = base.transaction([&] {
      for (int n = 1; n <= kOffres; ++n) {
        const QString table = nom_offre(n, QStringLiteral("A"));
        if (!base.executer(sql_creation_table_offre(table))) return false;
        article_courant.offre_courante = table;
        for (int i = kItems; i >= 1; --i) {
          article_courant.item = QString::number(i);
          article_courant.repere = QStringLiteral("PSV %1").arg(i);
          const QVariantList v = valeurs_ligne_offre(article_courant, langue_programme(),
                                                     QDate(2024, 5, 17), nullptr);
          if (!base.executer(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(db::identifiant(table), noms.join(QLatin1Char(',')),
                                      marques.join(QLatin1Char(','))),
                             v)) {
            return false;
          }
        }
      }
      return true;
    });
    if (!ok) erreur_ = base.erreur();
  }
  const QString& erreur() const { return erreur_; }

 private:
  QTemporaryDir dossier_;
  QString erreur_;
};

Installation& installation() {
  static Installation i;
  return i;
}

bool prete(benchmark::State& state) {
  if (installation().erreur().isEmpty()) return true;
  state.SkipWithError(installation().erreur().toStdString().c_str());
  return false;
}

// Opened again and again on a file unchanged between two openings; the program's first list
// (every quotation checked and read) made before the timing.
void BM_OuvrirLeNavigateur(benchmark::State& state) {
  if (!prete(state)) return;
  lire_arbre();
  for (auto _ : state) {
    const auto modele = modele_arbre(lire_arbre());
    if (modele->rowCount() != kOffres + 1 || modele->item(kOffres)->rowCount() != kItems) {
      state.SkipWithError("wrong tree");
      break;
    }
    benchmark::DoNotOptimize(modele.get());
  }
}
BENCHMARK(BM_OuvrirLeNavigateur)->Unit(benchmark::kMillisecond);

void BM_EnregistrerUnPrix(benchmark::State& state) {
  if (!prete(state)) return;
  int n = 0;
  for (auto _ : state) {
    ++n;
    const CompteRendu r = enregistrer_prix(nom_offre(500, QStringLiteral("A")), QStringLiteral("7"),
                                           QStringLiteral("PSV 7"), n % 100 + 1,
                                           QString::number(1000 + n % 9000));
    if (!r.ok || r.messages.size() != 1) {
      const QString pourquoi = QStringLiteral("price not saved: ") +
                               (r.messages.isEmpty() ? QString() : r.messages.first().texte_libre);
      state.SkipWithError(pourquoi.toStdString().c_str());
      break;
    }
  }
}
BENCHMARK(BM_EnregistrerUnPrix)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  charger_chaines(QStringLiteral(":/strings/orifex.tsv"));
  definir_afficheur_bulle([](const DemandeBulle&) { return false; });
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
