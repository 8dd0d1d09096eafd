// The office's server beside the embedded default, in one run: the same installation of 1,000
// quotations of 10 items and 10,000 customers, once in a program folder (SQLite files) and once
// in a throwaway local PostgreSQL cluster (initdb in a temporary folder, Unix socket). Measures
// saving one more item into a quotation, listing every quotation with its items, opening the
// browser (its tree, built from that list), and reading the address book's 10,000 customers.
// Each benchmark takes the road as its argument: 0 the folder, 1 the server. On the server,
// the list and the browser are measured both with the office unchanged since the last list
// (kept under the server's change mark) and after another workstation saved one item (the
// quotation whose rows moved read again), at 1,000 quotations and, with a second argument, at
// 5,000 (a schema of its own, filled on the server from the first).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "addressbook/carnet.h"
#include "bench/article_exemple.h"
#include "common/attente.h"
#include "common/base.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "common/serveur.h"
#include "quotation/copie_serveur.h"
#include "quotation/ligne_offre.h"
#include "quotation/navigateur.h"
#include "quotation/offres.h"
#include "quotation/offres_serveur.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "tests/support/serveur_jetable.h"

using namespace orifex;

namespace {

constexpr int kOffres = 1000;
constexpr int kItems = 10;
constexpr int kClients = 10000;

// The installation on both roads, built once: the folder's files, then the same on the server
// through the copy an office makes when it moves over.
class Installation {
 public:
  Installation() {
    definir_dossier_programme(dossier_.path());
    qputenv("XDG_CONFIG_HOME", dossier_.path().toLocal8Bit());
    QFile::copy(QStringLiteral(ORIFEX_REFERENCE_DB), RenvoiChemin("orifex.mdb"));
    QFile(RenvoiChemin("orifex.mdb")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
      db::Connexion base = db::Connexion::ouvrir_ou_creer(chemin_base_offres());
      base.executer(QStringLiteral("PRAGMA cache_size = -65536"));
      article_exemple();
      // Rows the copy to the server accepts: every declared number within its range.
      article_courant.valdebit = 5000.0f;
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
      if (!ok) erreur_ = base.erreur();
    }
    QFile clients(chemin_fichier_clients());
    if (clients.open(QIODevice::WriteOnly)) {
      for (int i = 0; i < kClients; ++i) {
        FicheClient f;
        f.contact = QStringLiteral("CONTACT %1").arg(i);
        f.societe = QStringLiteral("SOCIETE %1").arg(i % 700);
        f.pays = QStringLiteral("000");
        clients.write(FichierClient::encoder(f));
      }
    }
    clients.close();
    if (!erreur_.isEmpty()) return;
    if (!test::ServeurJetable::commun().demarre()) {
      erreur_ = test::ServeurJetable::commun().raison();
      return;
    }
    serveur_ = test::ServeurJetable::commun().reglage(QStringLiteral("banc"));
    serveur::imposer_reglage(serveur_);
    db::fermer_connexion_programme();
    const ResultatCopie r = copier_vers_serveur(dossier_.path(), false);
    if (!r.ok) erreur_ = r.message;
    serveur::imposer_reglage(std::nullopt);
  }

  // Road 0: the folder; 1: the server, of 1,000 quotations or of `offres` (the server only).
  bool activer(benchmark::State& state, int offres = kOffres) {
    if (!erreur_.isEmpty()) {
      state.SkipWithError(erreur_.toStdString().c_str());
      return false;
    }
    db::fermer_connexion_programme();
    offres_ = offres;
    if (state.range(0) == 1 && offres_ != kOffres && !remplir_serveur(offres_)) {
      state.SkipWithError(erreur_.toStdString().c_str());
      return false;
    }
    actif_ = offres_ == kOffres ? serveur_ : grands_.at(offres_);
    serveur::imposer_reglage(state.range(0) == 1 ? std::optional<serveur::Reglage>(actif_) : std::nullopt);
    return true;
  }

  // Another workstation of the office saves one item: its tag changed on the server, through
  // a connection of its own (the program's would know of its own write).
  bool autre_poste_enregistre(benchmark::State& state) {
    if (!autre_.isValid()) {
      autre_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("autre_poste"));
      autre_.setHostName(serveur_.hote);
      autre_.setPort(serveur_.port > 0 ? serveur_.port : -1);
      autre_.setDatabaseName(serveur_.base);
      autre_.setUserName(serveur_.utilisateur);
    }
    QSqlQuery q(autre_);
    if ((!autre_.isOpen() && !autre_.open()) ||
        !q.prepare(QStringLiteral("UPDATE %1.offre_item SET \"Repère\" = ? WHERE rang = (SELECT "
                                  "min(rang) FROM %1.offre_item WHERE offre = ?)")
                       .arg(db::identifiant(actif_.schema))) ||
        (q.addBindValue(QStringLiteral("PSV %1").arg(++ecritures_)),
         q.addBindValue(nom_offre(offres_ / 3, QStringLiteral("A"))), !q.exec()) ||
        q.numRowsAffected() != 1) {
      state.SkipWithError("the other workstation could not save");
      return false;
    }
    return true;
  }

 private:
  // A schema of `offres` quotations of kItems items, once per process: the rows of the first
  // quotation of the 1,000 given again under each number, on the server itself.
  bool remplir_serveur(int offres) {
    if (grands_.count(offres)) return true;
    const serveur::Reglage r =
        test::ServeurJetable::commun().reglage(QStringLiteral("banc_%1").arg(offres));
    serveur::imposer_reglage(r);
    serveur::Connexion& c = serveur::connexion();
    const QString de = db::identifiant(serveur_.schema);
    QStringList champs;
    for (int i = 0; i < NOMBRE_CHAMPS_OFFRE; ++i) {
      champs << (i == champ::numoffre ? QStringLiteral("'OF' || n || '_A'")
                                      : db::identifiant(nom_champ_offre(i)));
    }
    QStringList noms;
    for (int i = 0; i < NOMBRE_CHAMPS_OFFRE; ++i) noms << db::identifiant(nom_champ_offre(i));
    const bool ok = c.ok() && preparer_offres(c) && c.transaction([&] {
      return c.executer(QStringLiteral("INSERT INTO %1 (nom, numero, lettre) SELECT 'OF' || n || "
                                       "'_A', n, 'A' FROM generate_series(1, ?) n")
                            .arg(c.table(QStringLiteral("offre"))),
                        {offres}) &&
             c.executer(QStringLiteral("INSERT INTO %1 (offre, %2) SELECT 'OF' || n || '_A', %3 "
                                       "FROM generate_series(1, ?) n, (SELECT * FROM %4.offre_item "
                                       "WHERE offre = 'OF1_A' ORDER BY rang) i ORDER BY n")
                            .arg(c.table(QStringLiteral("offre_item")), noms.join(QLatin1Char(',')),
                                 champs.join(QLatin1Char(',')), de),
                        {offres}) &&
             c.executer(QStringLiteral("UPDATE %1 SET numero = ?").arg(c.table(QStringLiteral("numoffre"))),
                        {offres});
    });
    if (!ok) erreur_ = c.erreur();
    serveur::fermer();
    serveur::imposer_reglage(std::nullopt);
    if (ok) grands_[offres] = r;
    return ok;
  }

  QSqlDatabase autre_;
  int ecritures_ = 0;
  QTemporaryDir dossier_;
  serveur::Reglage serveur_;
  std::map<int, serveur::Reglage> grands_;
  serveur::Reglage actif_;
  int offres_ = kOffres;
  QString erreur_;
};

Installation& installation() {
  static Installation i;
  return i;
}

void BM_EnregistrerUnItemAMilleOffres(benchmark::State& state) {
  if (!installation().activer(state)) return;
  article_exemple();
  etat_programme.ajout_item = 1;
  etat_programme.indicateur_modif = 1;
  etat_programme.table_existe = 1;
  // Items 100 to 9999 of one quotation after another, on each road.
  static int item[2] = {100, 100};
  static int offre[2] = {kOffres / 2, kOffres / 2};
  const int route = int(state.range(0));
  for (auto _ : state) {
    if (item[route] > 9999) {
      ++offre[route];
      item[route] = 100;
    }
    article_courant.offre_courante = nom_offre(offre[route], QStringLiteral("A"));
    article_courant.item = QString::number(item[route]++);
    creatable(article_courant, etat_programme);
    const ResultatEnregistrement r = enregtable(article_courant, etat_programme);
    if (r.issue != IssueEnregistrement::Enregistre) {
      state.SkipWithError(r.texte.toStdString().c_str());
      break;
    }
  }
}
BENCHMARK(BM_EnregistrerUnItemAMilleOffres)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(200);

// On each road, the list drawn again and again, the quotations unchanged between two lists;
// the first list of the road (the folder checks and reads every quotation) made before the
// timing.
void BM_ListerToutesLesOffres(benchmark::State& state) {
  if (!installation().activer(state)) return;
  liste_offres();
  for (auto _ : state) {
    const ListeOffres l = liste_offres();
    if (!l.lisible || l.offres.size() < kOffres) {
      state.SkipWithError("wrong quotation list");
      break;
    }
  }
}
BENCHMARK(BM_ListerToutesLesOffres)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// After another workstation saved one item, the server sent the rows of that quotation alone
// (`avant`: the rows read before the list): a list that reads the office again fails the
// benchmark, whatever its time.
bool une_offre_relue(benchmark::State& state, std::int64_t avant) {
  const std::int64_t lues = lignes_liste_lues_serveur() - avant;
  state.counters["lignes"] = double(lues);
  if (lues > kItems) {
    state.SkipWithError("the list read more than the quotation another workstation saved");
    return false;
  }
  return true;
}

// The server's list when the office has changed: another workstation saved one item since
// the last list, and the quotation whose rows moved is read again.
void lister_apres_un_autre_poste(benchmark::State& state, int offres) {
  if (!installation().activer(state, offres)) return;
  liste_offres();
  for (auto _ : state) {
    state.PauseTiming();
    const bool ecrit = installation().autre_poste_enregistre(state);
    state.ResumeTiming();
    if (!ecrit) break;
    const std::int64_t avant = lignes_liste_lues_serveur();
    const ListeOffres l = liste_offres();
    if (!l.lisible || l.offres.size() < offres) {
      state.SkipWithError("wrong quotation list");
      break;
    }
    if (!une_offre_relue(state, avant)) break;
  }
}
void BM_ListerApresLEcritureDUnAutrePoste(benchmark::State& state) {
  lister_apres_un_autre_poste(state, kOffres);
}
BENCHMARK(BM_ListerApresLEcritureDUnAutrePoste)->Arg(1)->Unit(benchmark::kMillisecond);

void ouvrir_le_navigateur_apres_un_autre_poste(benchmark::State& state, int offres) {
  if (!installation().activer(state, offres)) return;
  lire_arbre();
  for (auto _ : state) {
    state.PauseTiming();
    const bool ecrit = installation().autre_poste_enregistre(state);
    state.ResumeTiming();
    if (!ecrit) break;
    const std::int64_t avant = lignes_liste_lues_serveur();
    const auto m = modele_arbre(lire_arbre());
    benchmark::DoNotOptimize(m->rowCount());
    if (!une_offre_relue(state, avant)) break;
  }
}
void BM_OuvrirLeNavigateurApresLEcritureDUnAutrePoste(benchmark::State& state) {
  ouvrir_le_navigateur_apres_un_autre_poste(state, kOffres);
}
BENCHMARK(BM_OuvrirLeNavigateurApresLEcritureDUnAutrePoste)->Arg(1)->Unit(benchmark::kMillisecond);

// The same two at 5,000 quotations: their names, with the number as a second argument.
const bool kCinqMille = [] {
  benchmark::RegisterBenchmark("BM_ListerApresLEcritureDUnAutrePoste", [](benchmark::State& s) {
    lister_apres_un_autre_poste(s, 5 * kOffres);
  })->Args({1, 5 * kOffres})->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_OuvrirLeNavigateurApresLEcritureDUnAutrePoste",
                               [](benchmark::State& s) {
                                 ouvrir_le_navigateur_apres_un_autre_poste(s, 5 * kOffres);
                               })
      ->Args({1, 5 * kOffres})
      ->Unit(benchmark::kMillisecond);
  return true;
}();

void BM_OuvrirLeNavigateur(benchmark::State& state) {
  if (!installation().activer(state)) return;
  lire_arbre();
  for (auto _ : state) {
    const auto m = modele_arbre(lire_arbre());
    benchmark::DoNotOptimize(m->rowCount());
  }
}
BENCHMARK(BM_OuvrirLeNavigateur)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OuvrirLeCarnetDixMilleClients(benchmark::State& state) {
  if (!installation().activer(state)) return;
  const carnet::FichierCarnet f(chemin_fichier_clients(), QString());
  for (auto _ : state) {
    QList<FicheClient> fiches;
    if (!f.lire_tout(&fiches).ok || fiches.size() != kClients) {
      state.SkipWithError("wrong customer count");
      break;
    }
    benchmark::DoNotOptimize(carnet::liste_societes(fiches).size());
  }
}
BENCHMARK(BM_OuvrirLeCarnetDixMilleClients)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  definir_echelle_attente(0.0);
  charger_chaines(QStringLiteral(":/strings/orifex.tsv"));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  serveur::imposer_reglage(std::nullopt);
  return 0;
}
