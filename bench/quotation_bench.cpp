// The quotation store and the start-up at the sizes of a well-used installation: program
// folders holding the reference database and a quotation database of 0, 1,000 or 5,000
// quotations of 10 items, each built once per process in a temporary folder. Measures the
// start-up work up to the home page (fixed waits left out), the real program's start up to its
// home page, saving one more item into a quotation and the first item of a new one (the whole
// save: checks, duplicate test, row, counter, commit), listing the items of one quotation, and
// listing every quotation with its items. Each run takes numbers no earlier run of the process
// took, so that --benchmark_repetitions measures the same work again.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <utility>

#include "common/attente.h"
#include "common/base.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "common/messages.h"
#include "quotation/ligne_offre.h"
#include "quotation/offres.h"
#include "affaire/article.h"
#include "shell/demarrage.h"
#include "affaire/etat.h"
#include "shell/preferences.h"
#include "bench/article_exemple.h"
#include "bench/autre_poste.h"

using namespace orifex;

namespace {

constexpr int kOffres = 1000;
constexpr int kItems = 10;

// A program folder (and configuration folder) with the reference database and a quotation
// database of `offres` quotations of kItems items, as a user's installation holds them: the
// settings file of a run after the first, the counter at the last quotation, the file compact.
// The quotations are generated in one transaction: the items of the first are written from
// the record, each other quotation copies them under its own name.
class Installation {
 public:
  // A copy of `modele`'s folder: the 5,000-quotation file is generated once, and each
  // benchmark that changes its file has its own copy.
  explicit Installation(const Installation& modele) : offres_(modele.offres_), erreur_(modele.erreur_) {
    for (const char* f : {"orifex.mdb", "orifex_offre.mdb", "orifex.ini"}) {
      const QString nom = QString::fromLatin1(f);
      if (!QFile::copy(modele.dossier_.filePath(nom), dossier_.filePath(nom))) {
        erreur_ = QStringLiteral("installation not copied: ") + nom;
      }
    }
    QFile(dossier_.filePath(QStringLiteral("orifex.mdb")))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    activer();
  }
  explicit Installation(int offres) : offres_(offres) {
    activer();
    QFile::copy(QStringLiteral(ORIFEX_REFERENCE_DB), RenvoiChemin("orifex.mdb"));
    QFile(RenvoiChemin("orifex.mdb")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QFile ini(dossier_.filePath(QStringLiteral("orifex.ini")));
    if (ini.open(QIODevice::WriteOnly)) {
      ini.write("[Orifex]\r\npremier=1\r\n[Options]\r\nFeuille_acceuille=1\r\nSon=0\r\n"
                "Boiteinfo=1\r\nLangue=F\r\ninitiale=A\r\n");
    }
    db::Connexion base = db::Connexion::ouvrir_ou_creer(chemin_base_offres());
    // Creating thousands of tables reads the growing schema each time: keep it in memory.
    base.executer(QStringLiteral("PRAGMA cache_size = -65536"));
    article_exemple();
    const bool ok = base.transaction([&] {
      QStringList noms, marques, copie;
      for (int i = 0; i < NOMBRE_CHAMPS_OFFRE; ++i) {
        noms << db::identifiant(nom_champ_offre(i));
        marques << QStringLiteral("?");
        copie << (i == champ::numoffre ? QStringLiteral("?") : noms.last());
      }
      const QString premiere = nom_offre(1, QStringLiteral("A"));
      for (int n = 1; n <= offres_; ++n) {
        const QString table = nom_offre(n, QStringLiteral("A"));
        if (!base.executer(sql_creation_table_offre(table))) return false;
        if (n > 1) {
          if (!base.executer(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY rowid")
                                 .arg(db::identifiant(table), noms.join(QLatin1Char(',')),
                                      copie.join(QLatin1Char(',')), db::identifiant(premiere)),
                             {table})) {
            return false;
          }
          continue;
        }
        article_courant.offre_courante = table;
        for (int i = 1; i <= kItems; ++i) {
          article_courant.item = QString::number(i);
          const QVariantList v =
              valeurs_ligne_offre(article_courant, langue_programme(), QDate(2024, 5, 17), nullptr);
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
    db::Connexion ref = db::Connexion::ouvrir(RenvoiChemin("orifex.mdb"));
    if (!ok || !ref.executer(QStringLiteral("UPDATE \"numoffre\" SET \"numero\" = ?"), {offres_})) {
      erreur_ = base.erreur() + ref.erreur();
    }
  }

  // Makes it the program folder and the configuration folder of the process.
  void activer() {
    db::fermer_connexion_programme();
    definir_dossier_programme(dossier_.path());
    qputenv("XDG_CONFIG_HOME", dossier_.path().toLocal8Bit());
  }

  const QString& erreur() const { return erreur_; }

 private:
  QTemporaryDir dossier_;
  int offres_;
  QString erreur_;
};

// Which copy of an installation a benchmark works on: those that write or damage the file
// have theirs, so that the others measure the file as generated.
enum class Copie { Lue, Ecritures, AutrePoste, NouvellesOffres, Endommagee, EndommageeMarquee };

// The installation of `offres` quotations, built at its first use in the process (the copies
// from the one that is only read).
Installation& installation(int offres, Copie copie = Copie::Lue) {
  static std::map<std::pair<int, Copie>, std::unique_ptr<Installation>> faites;
  std::unique_ptr<Installation>& i = faites[{offres, copie}];
  if (!i) {
    i = copie == Copie::Lue || copie == Copie::Ecritures
            ? std::make_unique<Installation>(offres)
            : std::make_unique<Installation>(installation(offres));
    i->activer();
  } else {
    i->activer();
  }
  return *i;
}

bool prete(benchmark::State& state, const Installation& i) {
  if (i.erreur().isEmpty()) return true;
  state.SkipWithError(i.erreur().toStdString().c_str());
  return false;
}

// What start-up would have shown: a warning means it did not do its usual work.
QStringList& avertissements() {
  static QStringList a;
  return a;
}

// From the settings file to the home page's first creation (the company record, the check of
// the reference database, the compaction check, the transfer leftovers), fixed waits left out;
// as a program starts, with no database connection open.
void BM_DemarrageJusquALAccueil(benchmark::State& state) {
  Installation& i = installation(static_cast<int>(state.range(0)));
  if (!prete(state, i)) return;
  avertissements().clear();
  for (auto _ : state) {
    db::fermer_connexion_programme();
    etat_programme = EtatProgramme{};
    if (!test_fichier_ini()) {
      state.SkipWithError("settings file not written");
      break;
    }
    init_langue();
    benchmark::DoNotOptimize(splash_a_afficher());
    premiere_creation_accueil(article_courant, etat_programme);
    if (!avertissements().isEmpty()) {
      state.SkipWithError(avertissements().first().toStdString().c_str());
      break;
    }
  }
}
BENCHMARK(BM_DemarrageJusquALAccueil)
    ->Arg(0)
    ->Arg(kOffres)
    ->Arg(5 * kOffres)
    ->Unit(benchmark::kMillisecond);

// A program folder of its own for the real program, built at its first use: the program, the
// reference database and a copy of the quotation database of installation(offres); a settings
// file that goes straight to the home page with sounds on.
struct DossierProgramme {
  QTemporaryDir dossier;
  QTemporaryDir configuration;
  QString erreur;
};

DossierProgramme& dossier_programme(int offres) {
  static std::map<int, std::unique_ptr<DossierProgramme>> faits;
  std::unique_ptr<DossierProgramme>& d = faits[offres];
  if (d) return *d;
  d = std::make_unique<DossierProgramme>();
  const Installation& i = installation(offres);
  db::fermer_connexion_programme();
  const QString programme = QStringLiteral(ORIFEX_BIN_DIR "/orifex");
  if (!i.erreur().isEmpty()) {
    d->erreur = i.erreur();
  } else if (!QFile::copy(programme, d->dossier.filePath(QStringLiteral("orifex"))) ||
             !QFile::copy(QStringLiteral(ORIFEX_REFERENCE_DB), d->dossier.filePath(QStringLiteral("orifex.mdb"))) ||
             !QFile::copy(chemin_base_offres(), d->dossier.filePath(QStringLiteral("orifex_offre.mdb")))) {
    d->erreur = QStringLiteral("program folder not made (is %1 built?)").arg(programme);
  }
  QFile(d->dossier.filePath(QStringLiteral("orifex.mdb"))).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  QFile ini(d->configuration.filePath(QStringLiteral("orifex.ini")));
  if (!ini.open(QIODevice::WriteOnly) ||
      ini.write("[Orifex]\r\npremier=1\r\n[Options]\r\nFeuille_acceuille=1\r\nSon=1\r\n"
                "Boiteinfo=1\r\nLangue=F\r\ninitiale=A\r\n") < 0) {
    d->erreur = QStringLiteral("settings file not written");
  }
  return *d;
}

// The real program, from its start to the home page shown with its event loop running, on
// the offscreen platform and without a sound server (looked for, never waited for): what a
// user waits at each start, the fixed waits of the start included.
void BM_ProgrammeJusquALAccueil(benchmark::State& state) {
  DossierProgramme& d = dossier_programme(static_cast<int>(state.range(0)));
  if (!d.erreur.isEmpty()) {
    state.SkipWithError(d.erreur.toStdString().c_str());
    return;
  }
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  e.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("orifex.demarrage.info=true"));
  e.insert(QStringLiteral("XDG_CONFIG_HOME"), d.configuration.path());
  e.insert(QStringLiteral("HOME"), d.configuration.path());
  e.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString());
  e.insert(QStringLiteral("PULSE_SERVER"),
           QStringLiteral("unix:") + d.configuration.filePath(QStringLiteral("absent/native")));
  for (auto _ : state) {
    QProcess p;
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(d.dossier.filePath(QStringLiteral("orifex")), {});
    QByteArray sortie;
    while (!sortie.contains("home page shown") && p.state() != QProcess::NotRunning) {
      p.waitForReadyRead(20);
      sortie += p.readAll();
    }
    state.PauseTiming();
    const bool accueil = sortie.contains("home page shown");
    p.kill();
    p.waitForFinished(10000);
    state.ResumeTiming();
    if (!accueil) {
      state.SkipWithError(("no home page: " + sortie.left(500)).constData());
      break;
    }
  }
}
BENCHMARK(BM_ProgrammeJusquALAccueil)
    ->Arg(0)
    ->Arg(kOffres)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_EnregistrerItemDansUneOffre(benchmark::State& state) {
  Installation& i = installation(kOffres, Copie::Ecritures);
  if (!prete(state, i)) return;
  article_exemple();
  etat_programme.ajout_item = 1;
  etat_programme.indicateur_modif = 1;
  etat_programme.table_existe = 1;
  // Items 100 to 9999 (the 4 characters of the Item field) of one quotation after another,
  // across every run of the process.
  static int offre = kOffres / 2;
  static int item = 100;
  for (auto _ : state) {
    if (item > 9999) {
      ++offre;
      item = 100;
    }
    article_courant.offre_courante = nom_offre(offre, QStringLiteral("A"));
    article_courant.item = QString::number(item++);
    creatable(article_courant, etat_programme);
    const ResultatEnregistrement r = enregtable(article_courant, etat_programme);
    if (r.issue != IssueEnregistrement::Enregistre) {
      state.SkipWithError(r.texte.toStdString().c_str());
      break;
    }
  }
}
BENCHMARK(BM_EnregistrerItemDansUneOffre)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_PremierItemDUneNouvelleOffre(benchmark::State& state) {
  Installation& i = installation(kOffres, Copie::Ecritures);
  if (!prete(state, i)) return;
  article_exemple();
  static std::int64_t numero = kOffres + 1;  // across every run of the process
  for (auto _ : state) {
    etat_programme.ajout_item = 0;
    etat_programme.numero = numero++;
    article_courant.item = QStringLiteral("1");
    creatable(article_courant, etat_programme);
    const ResultatEnregistrement r = enregtable(article_courant, etat_programme);
    if (r.issue != IssueEnregistrement::Enregistre) {
      state.SkipWithError(r.texte.toStdString().c_str());
      break;
    }
  }
}
BENCHMARK(BM_PremierItemDUneNouvelleOffre)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_ListerLesItemsDUneOffre(benchmark::State& state) {
  Installation& i = installation(kOffres);
  if (!prete(state, i)) return;
  const QString table = nom_offre(kOffres / 3, QStringLiteral("A"));
  for (auto _ : state) {
    const ListeItems l = liste_item(table);
    benchmark::DoNotOptimize(l.lignes.size());
    if (l.nombre_items != kItems) {
      state.SkipWithError("wrong item count");
      break;
    }
  }
}
BENCHMARK(BM_ListerLesItemsDUneOffre)->Unit(benchmark::kMicrosecond);

// The list as the browser draws it again and again, the file unchanged between two lists:
// at 1,000 and 5,000 quotations, so that a cost growing faster than the file shows. The first
// list of the program, which checks and reads every quotation, is made before the timing
// (BM_ListerApresLEcritureDUnAutrePoste measures it).
void BM_ListerToutesLesOffresAvecLeursItems(benchmark::State& state) {
  const int offres = static_cast<int>(state.range(0));
  Installation& i = installation(offres);
  if (!prete(state, i)) return;
  liste_offres();
  for (auto _ : state) {
    const ListeOffres l = liste_offres();
    benchmark::DoNotOptimize(l.offres.size());
    if (!l.lisible || l.offres.size() != offres || l.offres.last().items.nombre_items != kItems) {
      state.SkipWithError("wrong quotation list");
      break;
    }
  }
}
BENCHMARK(BM_ListerToutesLesOffresAvecLeursItems)
    ->Arg(kOffres)
    ->Arg(5 * kOffres)
    ->Unit(benchmark::kMillisecond);

bool liste_complete(benchmark::State& state, const ListeOffres& l, qsizetype offres) {
  if (l.lisible && l.offres.size() == offres && l.illisibles.isEmpty() && l.refusees.isEmpty()) {
    return true;
  }
  state.SkipWithError(QStringLiteral("wrong quotation list: %1 quotations, %2 unreadable, %3 refused %4")
                          .arg(l.offres.size()).arg(l.illisibles.size()).arg(l.refusees.size())
                          .arg(l.refusees.value(0)).toStdString().c_str());
  return false;
}

// The list after another workstation saved one more item into a quotation: what the browser
// shows in an office where colleagues save all day. Only the quotation the marks name is
// checked and read again; its new item is listed.
void BM_ListerApresUnItemDUnAutrePoste(benchmark::State& state) {
  const int offres = static_cast<int>(state.range(0));
  Installation& i = installation(offres, Copie::AutrePoste);
  if (!prete(state, i)) return;
  AutrePoste autre;
  // Items 100 to 9999 of one quotation after another, across every run of the process.
  static std::map<int, std::pair<std::int64_t, int>> suivants;
  auto& [offre, item] = suivants.try_emplace(offres, offres / 2, 100).first->second;
  // Its first save makes the file's table of marks (once in the file's life), then the
  // program's first list: neither is what is measured.
  if (!autre.enregistrer_item_suivant(offre, item)) {
    state.SkipWithError(autre.erreur().toStdString().c_str());
    return;
  }
  liste_offres();
  for (auto _ : state) {
    state.PauseTiming();
    const bool ecrit = autre.enregistrer_item_suivant(offre, item);
    state.ResumeTiming();
    const ListeOffres l = liste_offres();
    if (!ecrit) {
      state.SkipWithError(autre.erreur().toStdString().c_str());
      break;
    }
    if (!liste_complete(state, l, offres)) break;
    if (l.offres.at(offre - 1).items.nombre_items < kItems + 1) {
      state.SkipWithError("the other workstation's item is not listed");
      break;
    }
  }
}
BENCHMARK(BM_ListerApresUnItemDUnAutrePoste)
    ->Arg(kOffres)
    ->Arg(5 * kOffres)
    ->Unit(benchmark::kMillisecond);

// The list after another workstation made a new quotation (a table made: the schema moves).
void BM_ListerApresUneOffreDUnAutrePoste(benchmark::State& state) {
  const int offres = static_cast<int>(state.range(0));
  Installation& i = installation(offres, Copie::NouvellesOffres);
  if (!prete(state, i)) return;
  AutrePoste autre;
  static std::map<int, std::int64_t> faites;
  std::int64_t& numero = faites.try_emplace(offres, offres).first->second;
  if (!autre.enregistrer(++numero, 1, true)) {
    state.SkipWithError(autre.erreur().toStdString().c_str());
    return;
  }
  liste_offres();
  for (auto _ : state) {
    state.PauseTiming();
    const bool ecrit = autre.enregistrer(++numero, 1, true);
    state.ResumeTiming();
    const ListeOffres l = liste_offres();
    if (!ecrit) {
      state.SkipWithError(autre.erreur().toStdString().c_str());
      break;
    }
    if (!liste_complete(state, l, numero)) break;
  }
}
BENCHMARK(BM_ListerApresUneOffreDUnAutrePoste)
    ->Arg(kOffres)
    ->Arg(5 * kOffres)
    ->Unit(benchmark::kMillisecond);

// The first list of a program just started: every quotation checked (the whole file at once),
// its columns and rows read through their declaration.
void BM_PremiereListeDuProgramme(benchmark::State& state) {
  const int offres = static_cast<int>(state.range(0));
  Installation& i = installation(offres);
  if (!prete(state, i)) return;
  for (auto _ : state) {
    state.PauseTiming();
    db::fermer_connexion_programme();
    state.ResumeTiming();
    if (!liste_complete(state, liste_offres(), offres)) break;
  }
}
BENCHMARK(BM_PremiereListeDuProgramme)
    ->Arg(kOffres)
    ->Arg(5 * kOffres)
    ->Unit(benchmark::kMillisecond);

// The first list of a program just started, on a copy of an installation whose quotation
// table in the middle is damaged: the whole file's check fails, and the damaged table is named
// by one read of each table, not by a check of each table alone (which grows with the square of
// the file). With `marques`, another workstation saved first, which made the file's table of
// change marks (a table without rowid, read whole with the others): a copy of its own.
void premiere_liste_endommagee(benchmark::State& state, bool marques) {
  const int offres = static_cast<int>(state.range(0));
  Installation& i = installation(offres, marques ? Copie::EndommageeMarquee : Copie::Endommagee);
  if (!prete(state, i)) return;
  const QString table = nom_offre(offres / 2, QStringLiteral("A"));
  if (!table_du_milieu_endommagee(offres, marques)) {
    state.SkipWithError("table not damaged");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    db::fermer_connexion_programme();
    state.ResumeTiming();
    const ListeOffres l = liste_offres();
    if (!l.lisible || l.offres.size() != offres - 1 || l.endommagees != QStringList{table}) {
      state.SkipWithError("the damaged table is not the one named");
      break;
    }
  }
}

void BM_PremiereListeAvecUneTableEndommagee(benchmark::State& state) {
  premiere_liste_endommagee(state, false);
}
BENCHMARK(BM_PremiereListeAvecUneTableEndommagee)
    ->Arg(kOffres)
    ->Arg(5 * kOffres)
    ->Unit(benchmark::kMillisecond);

void BM_PremiereListeAvecUneTableEndommageeEtDesMarques(benchmark::State& state) {
  premiere_liste_endommagee(state, true);
}
BENCHMARK(BM_PremiereListeAvecUneTableEndommageeEtDesMarques)
    ->Arg(kOffres)
    ->Arg(5 * kOffres)
    ->Unit(benchmark::kMillisecond);

// The first list after a write that left no change mark (another tool, an older program):
// every quotation checked and read again, as at the program's first list.
void BM_ListerApresLEcritureDUnAutrePoste(benchmark::State& state) {
  const int offres = static_cast<int>(state.range(0));
  Installation& i = installation(offres);
  if (!prete(state, i)) return;
  for (auto _ : state) {
    state.PauseTiming();
    db::Connexion autre = db::Connexion::ouvrir(chemin_base_offres());
    const bool ecrit = autre.executer(QStringLiteral("PRAGMA user_version = 1"));
    state.ResumeTiming();
    const ListeOffres l = liste_offres();
    if (!ecrit || !l.lisible || l.offres.size() != offres) {
      state.SkipWithError("wrong quotation list");
      break;
    }
  }
}
BENCHMARK(BM_ListerApresLEcritureDUnAutrePoste)
    ->Arg(kOffres)
    ->Arg(5 * kOffres)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  definir_echelle_attente(0.0);
  charger_chaines(QStringLiteral(":/strings/orifex.tsv"));
  definir_afficheur_bulle([](const DemandeBulle& d) {
    avertissements() << d.texte;
    return false;
  });
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
