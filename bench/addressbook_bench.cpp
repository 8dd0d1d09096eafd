// The address book with a customer file of 10,000 records (about 3 MB), built once in a
// temporary program folder: opening the main window on it until the grid shows the first
// letter tab, and switching from one letter tab to another.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "addressbook/carnet.h"
#include "addressbook/ui/frm_main.h"
#include "common/chemins.h"
#include "common/fichier_client.h"

using namespace orifex;

namespace {

// The records are spread evenly over the 26 letters by the first letter of their contact.
constexpr int kFiches = 10000;

struct Dossiers {
  QTemporaryDir programme;
  QTemporaryDir configuration;
  Dossiers() {
    // Set before any settings are read, so the window's settings go to a temporary folder.
    qputenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit());
    definir_dossier_programme(programme.path());
    QFile f(carnet::chemin_fichier_carnet());
    f.open(QIODevice::WriteOnly);
    for (int i = 0; i < kFiches; ++i) {
      FicheClient c;
      // For i = 27: contact "B Dupont-27", company "Société 27", telephone "0500000027", country
      // "027".
      c.contact = QStringLiteral("%1 Dupont-%2").arg(QChar(u'A' + i % 26)).arg(i);
      c.societe = QStringLiteral("Société %1").arg(i % 700);
      c.telephone = QStringLiteral("05%1").arg(i, 8, 10, QLatin1Char('0'));
      c.fax = c.telephone;
      c.email = QStringLiteral("contact%1@exemple.fr").arg(i);
      c.page_web = QStringLiteral("http://www.exemple%1.fr").arg(i);
      c.pays = QStringLiteral("%1").arg(i % 60, 3, 10, QLatin1Char('0'));
      c.adresse = QStringLiteral("%1, rue de l'Église, Poitiers").arg(i);
      f.write(FichierClient::encoder(c));
    }
  }
};

Dossiers& dossiers() {
  // A function-local static builds the file once, on the first benchmark run, and both benchmarks
  // share it.
  static Dossiers d;
  return d;
}

void OuvrirEtAfficherLaGrille(benchmark::State& state) {
  dossiers();
  // Each iteration times a new window from construction until pending events are handled. The row
  // count is read so that the work is kept.
  for (auto _ : state) {
    carnet::frmMain w(QStringLiteral("bench"));
    w.show();
    w.ouvrir_rep();
    QApplication::processEvents();
    benchmark::DoNotOptimize(w.vue()->rowCount());
  }
  state.counters["fiches"] = kFiches;
}
BENCHMARK(OuvrirEtAfficherLaGrille)->Unit(benchmark::kMillisecond);

void ChangerOnglet(benchmark::State& state) {
  dossiers();
  carnet::frmMain w(QStringLiteral("bench"));
  w.show();
  w.ouvrir_rep();
  QApplication::processEvents();
  auto* onglets = w.findChild<QTabBar*>(QStringLiteral("tbsRep"));
  int i = 0;
  for (auto _ : state) {
    // Cycles through 1…25 and then 0, so every iteration switches to a different tab.
    i = (i + 1) % 26;
    onglets->setCurrentIndex(i);
    QApplication::processEvents();
    benchmark::DoNotOptimize(w.vue()->rowCount());
  }
}
BENCHMARK(ChangerOnglet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication is built, so the windows need no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
