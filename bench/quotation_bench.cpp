// The quotation store at the size of a well-used installation: a quotation database holding
// 1,000 quotations of 10 items. Measures saving one more item into one of them (the whole
// save: open, checks, duplicate test, row, commit) and listing the items of one quotation.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "common/base.h"
#include "common/chemins.h"
#include "quotation/ligne_offre.h"
#include "quotation/offres.h"
#include "shell/article.h"
#include "shell/etat.h"

using namespace orifex;

namespace {

constexpr int kOffres = 1000;
constexpr int kItems = 10;

void article_exemple() {
  article_courant = ArticleCourant{};
  etat_programme = EtatProgramme{};
  langue_programme().langue = QStringLiteral("F");
  langue_programme().ecran = 100;
  etat_programme.lettre_poste = QStringLiteral("A");
  ArticleCourant& a = article_courant;
  for (QString* m : {&a.api_520,         &a.api_526,         &a.choixcalcul,     &a.nomgaz,
                     &a.naturefluide,    &a.tarage,          &a.unitetarage,     &a.cpression,
                     &a.unite_cpression, &a.naturecpression, &a.soufflet,        &a.temp,
                     &a.unitetemp,       &a.tempmeca,        &a.unitetempmeca,   &a.debit,
                     &a.unitedebit,      &a.unite_viscosite, &a.unitepservice,   &a.selectnorme,
                     &a.norme,           &a.matierecorps,    &a.normebrides,     &a.symbolbuse,
                     &a.dnentree,        &a.dnsortie,        &a.ratingentree,    &a.ratingsortie,
                     &a.entraxea,        &a.entraxeb,        &a.hauteur,         &a.poidsunit,
                     &a.figure,          &a.ressort,         &a.levier,          &a.nace,
                     &a.faceentree,      &a.facesortie,      &a.visessai,        &a.remarques,
                     &a.busematiere,     &a.clapetmatiere,   &a.souffletmatiere, &a.chapeaumatiere,
                     &a.guidematiere,    &a.matierejt,       &a.etat_chapeau,    &a.choixnorme}) {
    *m = QStringLiteral("X");
  }
  a.fluide = QStringLiteral("Gaz");
  a.classepression = QStringLiteral("150");
  a.valtarage = 10.0f;
  a.debitmaxi = 6780.5f;
  a.sectionbuse = 8.303f;
  a.section_calculee = 6.1234;
  a.nom_du_client = QStringLiteral("RAFFINERIE DU SUD");
  a.numero_demande = QStringLiteral("DA-118");
  a.affaire = QStringLiteral("UNITE 12");
  a.date_de_demande = QStringLiteral("31/12/1998");
  a.repere = QStringLiteral("PSV 101");
  a.quantite = 1;
}

// A program folder with the reference database and a quotation database of 1,000 quotations.
class Installation {
 public:
  Installation() {
    definir_dossier_programme(dossier_.path());
    QFile::copy(QStringLiteral(ORIFEX_REFERENCE_DB), RenvoiChemin("orifex.mdb"));
    QFile(RenvoiChemin("orifex.mdb")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    db::Connexion base = db::Connexion::ouvrir_ou_creer(chemin_base_offres());
    article_exemple();
    base.transaction([&] {
      QStringList noms, marques;
      for (int i = 0; i < NOMBRE_CHAMPS_OFFRE; ++i) {
        noms << db::identifiant(nom_champ_offre(i));
        marques << QStringLiteral("?");
      }
      for (int n = 1; n <= kOffres; ++n) {
        const QString table = nom_offre(n, QStringLiteral("A"));
        if (!base.executer(sql_creation_table_offre(table))) return false;
        article_courant.offre_courante = table;
        for (int i = 1; i <= kItems; ++i) {
          article_courant.item = QString::number(i);
          const QVariantList v =
              valeurs_ligne_offre(article_courant, etat_programme, QDate(2024, 5, 17), nullptr);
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
  }
  ~Installation() { definir_dossier_programme(QString()); }

 private:
  QTemporaryDir dossier_;
};

Installation& installation() {
  static Installation i;
  return i;
}

void BM_EnregistrerItemDansUneOffre(benchmark::State& state) {
  installation();
  article_exemple();
  etat_programme.ajout_item = 1;
  etat_programme.indicateur_modif = 1;
  etat_programme.table_existe = 1;
  article_courant.offre_courante = nom_offre(kOffres / 2, QStringLiteral("A"));
  int numero = 100;
  for (auto _ : state) {
    article_courant.item = QString::number(numero++);
    creatable();
    const ResultatEnregistrement r = enregtable();
    if (r.issue != IssueEnregistrement::Enregistre) {
      state.SkipWithError(r.texte.toStdString().c_str());
      break;
    }
  }
}
BENCHMARK(BM_EnregistrerItemDansUneOffre)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_PremierItemDUneNouvelleOffre(benchmark::State& state) {
  installation();
  article_exemple();
  int numero = kOffres + 1;
  for (auto _ : state) {
    etat_programme.ajout_item = 0;
    etat_programme.numero = static_cast<std::int16_t>(numero++);
    article_courant.item = QStringLiteral("1");
    creatable();
    const ResultatEnregistrement r = enregtable();
    if (r.issue != IssueEnregistrement::Enregistre) {
      state.SkipWithError(r.texte.toStdString().c_str());
      break;
    }
  }
}
BENCHMARK(BM_PremierItemDUneNouvelleOffre)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_ListerLesItemsDUneOffre(benchmark::State& state) {
  installation();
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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
