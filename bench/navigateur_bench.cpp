// The quotation browser on a well-used installation: a quotation database of 1,000 quotations
// of 10 items, built once per process in a temporary program folder. Measures opening the
// browser (every quotation and its items read and the tree model built) and saving one item's
// tag, quantity and unit price from the price frame (the row found, written and committed).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <utility>

#include "common/base.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "common/messages.h"
#include "quotation/ligne_offre.h"
#include "quotation/navigateur.h"
#include "quotation/offres.h"
#include "affaire/article.h"
#include "bench/article_exemple.h"
#include "bench/autre_poste.h"

using namespace orifex;

namespace {

constexpr int kOffres = 1000;
constexpr int kItems = 10;

// A program folder with the reference database and kOffres quotations of kItems items, each
// row as the item window's save writes it (every declared column within its declaration), so
// that the browser lists it and the price frame prices it.
class Installation {
 public:
  explicit Installation(int offres = kOffres) {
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
    QStringList copie;
    for (int i = 0; i < NOMBRE_CHAMPS_OFFRE; ++i) {
      copie << (i == champ::numoffre ? QStringLiteral("?") : noms.at(i));
    }
    const bool ok = base.transaction([&] {
      for (int n = 1; n <= offres; ++n) {
        const QString table = nom_offre(n, QStringLiteral("A"));
        if (!base.executer(sql_creation_table_offre(table))) return false;
        // The rows of the first quotation, under each other's name.
        if (n > 1) {
          if (!base.executer(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY rowid")
                                 .arg(db::identifiant(table), noms.join(QLatin1Char(',')),
                                      copie.join(QLatin1Char(',')),
                                      db::identifiant(nom_offre(1, QStringLiteral("A")))),
                             {table})) {
            return false;
          }
          continue;
        }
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
  // Makes it the program folder of the process.
  void activer() {
    db::fermer_connexion_programme();
    definir_dossier_programme(dossier_.path());
    qputenv("XDG_CONFIG_HOME", dossier_.path().toLocal8Bit());
  }
  const QString& erreur() const { return erreur_; }

 private:
  QTemporaryDir dossier_;
  QString erreur_;
};

// The installation of `offres` quotations, built at its first use in the process; `ecrite`
// for the benchmarks whose other workstation writes into it or that damage it.
Installation& installation(int offres = kOffres, int ecrite = 0) {
  static std::map<std::pair<int, int>, std::unique_ptr<Installation>> faites;
  std::unique_ptr<Installation>& i = faites[{offres, ecrite}];
  if (!i) i = std::make_unique<Installation>(offres);
  i->activer();
  return *i;
}

bool prete(benchmark::State& state, Installation& i = installation()) {
  if (i.erreur().isEmpty()) return true;
  state.SkipWithError(i.erreur().toStdString().c_str());
  return false;
}

// The browser opened after another workstation saved one more item into a quotation
// (`nouvelle` 0) or made a new quotation (1): what a user opens in an office where colleagues
// save all day.
void BM_OuvrirLeNavigateurApresUnAutrePoste(benchmark::State& state) {
  const int offres = static_cast<int>(state.range(0));
  const bool nouvelle = state.range(1) != 0;
  Installation& i = installation(offres, nouvelle ? 2 : 1);
  if (!prete(state, i)) return;
  AutrePoste autre;
  static std::map<std::pair<int, bool>, std::pair<std::int64_t, int>> suivants;
  auto& [numero, item] =
      suivants.try_emplace({offres, nouvelle}, nouvelle ? offres : offres / 2, 100).first->second;
  // Its first save makes the file's table of marks (once in the file's life), then the
  // program's first list: neither is what is measured.
  if (!(nouvelle ? autre.enregistrer(++numero, 1, true) : autre.enregistrer_item_suivant(numero, item))) {
    state.SkipWithError("the other workstation's save failed");
    return;
  }
  lire_arbre();
  for (auto _ : state) {
    state.PauseTiming();
    const bool ecrit = nouvelle ? autre.enregistrer(++numero, 1, true)
                                : autre.enregistrer_item_suivant(numero, item);
    state.ResumeTiming();
    const auto modele = modele_arbre(lire_arbre());
    if (!ecrit) {
      state.SkipWithError("the other workstation's save failed");
      break;
    }
    const int attendues = nouvelle ? int(numero) : offres;
    if (modele->rowCount() != attendues + 1) {
      state.SkipWithError("wrong tree");
      break;
    }
    benchmark::DoNotOptimize(modele.get());
  }
}
BENCHMARK(BM_OuvrirLeNavigateurApresUnAutrePoste)
    ->Args({kOffres, 0})
    ->Args({5 * kOffres, 0})
    ->Args({kOffres, 1})
    ->Args({5 * kOffres, 1})
    ->Unit(benchmark::kMillisecond);

// The browser's first opening in a program just started, on a file of which one quotation
// table is damaged (`endommagee` 1) or none: every quotation checked and read.
void BM_PremiereOuvertureDuNavigateur(benchmark::State& state) {
  const int offres = static_cast<int>(state.range(0));
  const bool endommagee = state.range(1) != 0;
  Installation& i = installation(offres, endommagee ? 3 : 0);
  if (!prete(state, i)) return;
  if (endommagee && !table_du_milieu_endommagee(offres)) {
    state.SkipWithError("table not damaged");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    db::fermer_connexion_programme();
    state.ResumeTiming();
    const auto modele = modele_arbre(lire_arbre());
    if (modele->rowCount() != offres + 1 - (endommagee ? 1 : 0)) {
      state.SkipWithError("wrong tree");
      break;
    }
    benchmark::DoNotOptimize(modele.get());
  }
}
BENCHMARK(BM_PremiereOuvertureDuNavigateur)
    ->Args({kOffres, 0})
    ->Args({5 * kOffres, 0})
    ->Args({kOffres, 1})
    ->Args({5 * kOffres, 1})
    ->Unit(benchmark::kMillisecond);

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
