// The quotation store on both of its roads: the folder's quotation database (the default) and
// the office's PostgreSQL server, the same saves, refusals and lists on each; then what only the
// server road has: its setting, a server out of reach, a wait behind another workstation.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSet>
#include <barrier>
#include <vector>
#include <optional>
#include <thread>

#include "common/base.h"
#include "common/chaines.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "common/serveur.h"
#include "common/suivi_attente.h"
#include "common/compte_rendu.h"
#include "common/messages.h"
#include "quotation/declaration_ligne.h"
#include "quotation/ligne_offre.h"
#include "quotation/navigateur.h"
#include "quotation/offres.h"
#include "quotation/offres_serveur.h"
#include "quotation/transfert.h"
#include "addressbook/carnet.h"
#include "affaire/affaire_serveur.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "tests/quotation_exemple.h"
#include "tests/support/outils_test.h"
#include "tests/support/serveur_jetable.h"

using namespace orifex;

namespace {

const QDate kJour(2024, 5, 17);

enum class Route { Dossier, Serveur };

ResultatEnregistrement sauver() {
  creatable(article_courant, etat_programme, kJour);
  return enregtable(article_courant, etat_programme, kJour);
}

// A schema of its own for each test: the tests of one program share the cluster.
QString schema_du_test() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  QString n = QString::fromLatin1(info->name()).toLower();
  n.replace(QLatin1Char('/'), QLatin1Char('_'));
  return QStringLiteral("t_") + n.left(50);
}

class Magasin : public ::testing::TestWithParam<Route> {
 protected:
  void SetUp() override {
    test::article_air();
    test::creer_base_offres();
    if (GetParam() == Route::Serveur) {
      ORIFEX_EXIGE_SERVEUR();
      serveur::imposer_reglage(test::ServeurJetable::commun().reglage(schema_du_test()));
    }
  }
  void TearDown() override {
    serveur::imposer_reglage(std::nullopt);
    db::fermer_connexion_programme();
  }
  // The rows of quotation `table` as the store holds them.
  QList<QSqlRecord> lignes(const QString& table) {
    if (GetParam() == Route::Serveur) return lignes_offre_serveur(table).value_or(QList<QSqlRecord>());
    db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
    return c.lignes(table).value_or(QList<QSqlRecord>());
  }
  qlonglong compteur() {
    if (GetParam() == Route::Serveur) {
      const CompteurOffres c = lire_compteur_serveur();
      return c.lisible ? c.valeur : -1;
    }
    return test::compteur_offres();
  }
  // Sets the counter as a restored backup would.
  bool regler_compteur(int n) {
    if (GetParam() == Route::Serveur) {
      bool ok = false;
      test::ServeurJetable::commun().psql(
          QStringLiteral("UPDATE \"%1\".numoffre SET numero = %2").arg(schema_du_test()).arg(n),
          QStringLiteral("orifex"), &ok);
      return ok;
    }
    db::Connexion c = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    return c.executer(QStringLiteral("UPDATE \"numoffre\" SET \"numero\" = %1").arg(n));
  }
  test::Environnement env;
};

TEST_P(Magasin, UnEnregistrementDonneLaLigneEtAvanceLeCompteur) {
  const ResultatEnregistrement r = sauver();
  ASSERT_EQ(r.issue, IssueEnregistrement::Enregistre) << r.texte.toStdString();
  EXPECT_TRUE(r.table_creee);
  EXPECT_TRUE(r.compteur_ecrit);
  EXPECT_EQ(etat_programme.indicateur_modif, 1);
  EXPECT_EQ(compteur(), 12);
  const QList<QSqlRecord> l = lignes(QStringLiteral("OF12_A"));
  ASSERT_EQ(l.size(), 1);
  // The fields of the row, by their names: what every reader of the row asks.
  const QSqlRecord& x = l.first();
  for (int i = 0; i < NOMBRE_CHAMPS_OFFRE; ++i) {
    EXPECT_GE(x.indexOf(nom_champ_offre(i)), 0) << nom_champ_offre(i).toStdString();
  }
  EXPECT_EQ(x.value(QStringLiteral("Nom du client")).toString(), QStringLiteral("RAFFINERIE DU SUD"));
  EXPECT_EQ(x.value(QStringLiteral("Numoffre")).toString(), QStringLiteral("OF12_A"));
  EXPECT_EQ(x.value(QStringLiteral("Repère")).toString(), QStringLiteral("PSV 101 A"));
  EXPECT_EQ(x.value(QStringLiteral("Quantité")).toInt(), 2);
  EXPECT_EQ(x.value(QStringLiteral("date enregist")).toString(), QStringLiteral("20240517"));
  EXPECT_EQ(x.value(QStringLiteral("Date")).toString(), QStringLiteral("2024-05-17"));
  EXPECT_FALSE(prix_fixe(x));
}

TEST_P(Magasin, ItemsAjoutesDoublonEtListes) {
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  etat_programme.ajout_item = 1;
  article_courant.item = QStringLiteral("2");
  article_courant.repere = QStringLiteral("PSV 102");
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  article_courant.item = QStringLiteral("1V");
  article_courant.repere = QStringLiteral("PSV 101 B");
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);

  // The same item text again: refused with the store's message, nothing written.
  article_courant.item = QStringLiteral("2");
  const ResultatEnregistrement d = sauver();
  EXPECT_EQ(d.issue, IssueEnregistrement::Doublon);
  EXPECT_EQ(d.texte, chaine(622));
  EXPECT_EQ(lignes(QStringLiteral("OF12_A")).size(), 3);

  EXPECT_TRUE(cherche_item(QStringLiteral("OF12_A"), QStringLiteral("1V")));
  EXPECT_FALSE(cherche_item(QStringLiteral("OF12_A"), QStringLiteral("3")));
  const ListeItems items = liste_item(QStringLiteral("OF12_A"));
  EXPECT_EQ(items.lignes, (QStringList{QStringLiteral("1--PSV 101 A"), QStringLiteral("1V--PSV 101 B"),
                                       QStringLiteral("2--PSV 102")}));
  EXPECT_EQ(items.compte_items, 2);
  EXPECT_EQ(numero_item_suivant(QStringLiteral("OF12_A")), 3);

  // A second quotation of a lower number, then a list by number.
  etat_programme.ajout_item = 0;
  etat_programme.numero = 7;
  article_courant.item = QStringLiteral("1");
  article_courant.nom_du_client = QStringLiteral("USINE B");
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  const ListeOffres liste = liste_offres();
  ASSERT_TRUE(liste.lisible) << liste.erreur.toStdString();
  ASSERT_EQ(liste.offres.size(), 2);
  EXPECT_EQ(liste.offres[0].table, QStringLiteral("OF7_A"));
  EXPECT_EQ(liste.offres[0].client, QStringLiteral("USINE B"));
  EXPECT_EQ(liste.offres[1].table, QStringLiteral("OF12_A"));
  EXPECT_EQ(liste.offres[1].items.nombre_items, 3);
  EXPECT_EQ(liste.offres[1].client, QStringLiteral("RAFFINERIE DU SUD"));
  // The counter never goes down: quotation 7 after 12 leaves it at 12.
  EXPECT_EQ(compteur(), 12);
}

TEST_P(Magasin, UnNumeroDejaPrisEstRefuseEtLeSuivantPropose) {
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  // Another start of the same number (the counter set back): nothing written, 13 proposed.
  test::article_air();
  article_courant.repere = QStringLiteral("AUTRE");
  const ResultatEnregistrement r = sauver();
  EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
  EXPECT_EQ(r.numero_propose, 13);
  EXPECT_EQ(etat_programme.numero, 13);
  EXPECT_TRUE(r.texte.contains(QStringLiteral("OF13_A"))) << r.texte.toStdString();
  EXPECT_EQ(lignes(QStringLiteral("OF12_A")).size(), 1);
  // Saving again creates the proposed quotation.
  EXPECT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  EXPECT_EQ(lignes(QStringLiteral("OF13_A")).size(), 1);
  EXPECT_EQ(compteur(), 13);
}

// A quotation number is the office's: a new quotation whose number another workstation's
// quotation holds is refused, and the number proposed is past every quotation of the office.
TEST_P(Magasin, UnNumeroPrisParUnAutrePosteEstRefuseEtLeSuivantPropose) {
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);  // OF12_A
  test::article_air();
  etat_programme.lettre_poste = QStringLiteral("B");
  etat_programme.numero = 30;
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);  // OF30_B
  // The counter set back (a restored backup): the proposal still passes every quotation.
  ASSERT_TRUE(regler_compteur(11));
  ASSERT_EQ(compteur(), 11);
  // B begins 12: taken by A's quotation, whatever the letter.
  test::article_air();
  etat_programme.lettre_poste = QStringLiteral("B");
  article_courant.repere = QStringLiteral("AUTRE");
  const ResultatEnregistrement r = sauver();
  EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
  EXPECT_TRUE(r.texte.contains(QStringLiteral("OF12_A"))) << r.texte.toStdString();
  // Past the largest quotation (30), not the number refused + 1 (13).
  EXPECT_EQ(r.numero_propose, 31);
  EXPECT_TRUE(r.texte.contains(QStringLiteral("OF31_B"))) << r.texte.toStdString();
  EXPECT_TRUE(lignes(QStringLiteral("OF12_B")).isEmpty());
  EXPECT_EQ(compteur(), 11);
  EXPECT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  EXPECT_EQ(lignes(QStringLiteral("OF31_B")).size(), 1);
  EXPECT_EQ(compteur(), 31);
}

// The number proposed for a taken one is past the counter too: the counter stands past
// quotations since deleted, whose numbers are not given again.
TEST_P(Magasin, LeNumeroProposePasseLeCompteur) {
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);  // OF12_A
  ASSERT_TRUE(regler_compteur(35));
  test::article_air();
  article_courant.repere = QStringLiteral("AUTRE");
  const ResultatEnregistrement r = sauver();  // 12 again
  EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
  EXPECT_EQ(r.numero_propose, 36);
  EXPECT_EQ(compteur(), 35);
}

// Quotations stored before, under one number with two letters, stay what they were: opened,
// listed, added to.
TEST_P(Magasin, DeuxOffresDejaSousUnNumeroRestentOuvertesEtListees) {
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);  // OF12_A
  // OF12_B as an older installation left it: its item written as an added item would be.
  test::article_air();
  etat_programme.lettre_poste = QStringLiteral("B");
  etat_programme.ajout_item = 1;
  article_courant.offre_courante = QStringLiteral("OF12_B");
  article_courant.nom_du_client = QStringLiteral("USINE B");
  creatable(article_courant, etat_programme, kJour);
  ASSERT_EQ(enregtable(article_courant, etat_programme, kJour).issue,
            IssueEnregistrement::Enregistre);
  article_courant.item = QStringLiteral("2");
  ASSERT_EQ(enregtable(article_courant, etat_programme, kJour).issue,
            IssueEnregistrement::Enregistre);
  const ListeOffres liste = liste_offres();
  ASSERT_TRUE(liste.lisible) << liste.erreur.toStdString();
  ASSERT_EQ(liste.offres.size(), 2);
  EXPECT_EQ(liste.offres[0].table, QStringLiteral("OF12_A"));
  EXPECT_EQ(liste.offres[1].table, QStringLiteral("OF12_B"));
  EXPECT_EQ(liste.offres[1].client, QStringLiteral("USINE B"));
  EXPECT_EQ(liste.offres[1].items.nombre_items, 2);
  EXPECT_TRUE(cherche_item(QStringLiteral("OF12_B"), QStringLiteral("2")));
  EXPECT_EQ(lignes(QStringLiteral("OF12_A")).size(), 1);
}

// Two workstations (A and B) making new quotations at once, each through its own connection,
// each number as the home page proposes it (the counter + 1) and, when the other took it
// meanwhile, the one the refusal proposes: every quotation has a number of its own.
TEST_P(Magasin, DeuxPostesFontDesOffresEnMemeTempsChacuneSonNumero) {
  constexpr int kOffres = 40;
  creatable(article_courant, etat_programme, kJour);
  substitutions_enregistrement(article_courant);
  QStringList fautes;
  const QVariantList modele = valeurs_ligne_offre(article_courant, langue_programme(), kJour, &fautes);
  ASSERT_TRUE(fautes.isEmpty());
  const bool dossier = GetParam() == Route::Dossier;
  const qlonglong avant = compteur();
  QStringList faites[2];
  QString refus[2];
  auto poste = [&](int p) {
    const QString lettre = p == 0 ? QStringLiteral("A") : QStringLiteral("B");
    std::optional<db::Connexion> base;
    if (dossier) {
      // As the save attaches it: the counter of orifex.mdb moves in the save's transaction.
      base.emplace(db::Connexion::ouvrir(test::chemin_offres()));
      base->executer(QStringLiteral("ATTACH DATABASE ? AS \"ref\""),
                     {RenvoiChemin(QStringLiteral("orifex.mdb"))});
    }
    for (int i = 0; i < kOffres && refus[p].isEmpty(); ++i) {
      const CompteurOffres c =
          dossier ? lire_compteur_offres(*base, QStringLiteral("\"ref\".\"numoffre\""))
                  : lire_compteur_serveur();
      std::int64_t numero = c.vide ? 1 : c.valeur + 1;
      for (int essai = 0; essai < 1000; ++essai) {
        const QString table = nom_offre(numero, lettre);
        QVariantList v = modele;
        v[champ::numoffre] = table;
        std::int64_t propose = 0;
        QString texte;
        if (dossier) {
          const ResultatEnregistrement r = ecrire_item(*base, table, v, true, numero);
          if (r.issue == IssueEnregistrement::Enregistre) propose = -1;
          else propose = r.numero_propose, texte = r.texte;
        } else {
          const EcritureServeur w = ecrire_item_serveur(table, v, true, numero);
          if (w.ok) propose = -1;
          else propose = w.numero_propose, texte = w.faute;
        }
        if (propose < 0) {
          faites[p] << table;
          break;
        }
        if (propose == 0) {
          refus[p] = table + QStringLiteral(": ") + texte;
          break;
        }
        numero = propose;
      }
    }
    if (!dossier) serveur::fermer();
  };
  std::thread a(poste, 0);
  std::thread b(poste, 1);
  a.join();
  b.join();
  EXPECT_TRUE(refus[0].isEmpty()) << refus[0].toStdString();
  EXPECT_TRUE(refus[1].isEmpty()) << refus[1].toStdString();
  EXPECT_EQ(faites[0].size(), kOffres);
  EXPECT_EQ(faites[1].size(), kOffres);
  const ListeOffres liste = liste_offres();
  ASSERT_TRUE(liste.lisible) << liste.erreur.toStdString();
  EXPECT_EQ(liste.offres.size(), 2 * kOffres);
  QSet<std::int64_t> numeros;
  for (const OffreListee& o : liste.offres) {
    EXPECT_FALSE(numeros.contains(o.numero)) << o.table.toStdString();
    numeros.insert(o.numero);
  }
  EXPECT_EQ(compteur(), avant + 2 * kOffres);
}

// Two workstations adding the same items to one quotation at once, each through its own
// connection, side by side item after item: the one that comes second finds the first's item,
// so that every item is stored once.
TEST_P(Magasin, DeuxPostesAjoutentLesMemesItemsAUneOffreEnMemeTemps) {
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);  // OF12_A, item 1
  constexpr int kItems = 40;
  const QString table = QStringLiteral("OF12_A");
  std::vector<QVariantList> valeurs;
  for (int k = 2; k <= kItems + 1; ++k) {
    article_courant.item = QString::number(k);
    substitutions_enregistrement(article_courant);
    QStringList fautes;
    valeurs.push_back(valeurs_ligne_offre(article_courant, langue_programme(), kJour, &fautes));
    ASSERT_TRUE(fautes.isEmpty());
  }
  const bool dossier = GetParam() == Route::Dossier;
  std::barrier ensemble(2);
  int stockes[2] = {0, 0}, doublons[2] = {0, 0};
  QString fautes[2];
  auto poste = [&](int p) {
    std::optional<db::Connexion> base;
    if (dossier) base.emplace(db::Connexion::ouvrir(test::chemin_offres()));
    for (const QVariantList& v : valeurs) {
      ensemble.arrive_and_wait();
      bool ok = false, doublon = false;
      QString faute;
      if (dossier) {
        const ResultatEnregistrement r = ecrire_item(*base, table, v, false, 0);
        ok = r.issue == IssueEnregistrement::Enregistre;
        doublon = r.issue == IssueEnregistrement::Doublon;
        faute = r.texte;
      } else {
        const EcritureServeur w = ecrire_item_serveur(table, v, false, 12);
        ok = w.ok;
        doublon = w.doublon;
        faute = w.faute;
      }
      if (ok) ++stockes[p];
      else if (doublon) ++doublons[p];
      else fautes[p] = faute;
    }
    if (!dossier) serveur::fermer();
  };
  std::thread a(poste, 0);
  std::thread b(poste, 1);
  a.join();
  b.join();
  EXPECT_TRUE(fautes[0].isEmpty()) << fautes[0].toStdString();
  EXPECT_TRUE(fautes[1].isEmpty()) << fautes[1].toStdString();
  EXPECT_EQ(stockes[0] + stockes[1], kItems);
  EXPECT_EQ(doublons[0] + doublons[1], kItems);
  QStringList items;
  for (const QSqlRecord& l : lignes(table)) items << l.value(QStringLiteral("Item")).toString();
  QStringList attendus;
  for (int k = 1; k <= kItems + 1; ++k) attendus << QString::number(k);
  items.sort();
  attendus.sort();
  EXPECT_EQ(items, attendus);
}

TEST_P(Magasin, UnChampRefuseNEcritRien) {
  article_courant.repere = QString(21, QLatin1Char('X'));  // wider than its 20 characters
  const ResultatEnregistrement r = sauver();
  EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
  EXPECT_TRUE(r.texte.contains(QStringLiteral("Repère"))) << r.texte.toStdString();
  EXPECT_TRUE(lignes(QStringLiteral("OF12_A")).isEmpty());
}

TEST_P(Magasin, LeNavigateurPrixSuppressionsEtAjoutDItem) {
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  etat_programme.ajout_item = 1;
  for (const char* item : {"2", "3"}) {
    article_courant.item = QString::fromLatin1(item);
    ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  }
  // A price on item 2: read back whole, the height left for the price as the row keeps it.
  const CompteRendu prix = enregistrer_prix(QStringLiteral("OF12_A"), QStringLiteral("2"),
                                            QStringLiteral("PSV X"), 3, QStringLiteral("99.5"));
  EXPECT_TRUE(prix.ok);
  const auto l = lire_prix(QStringLiteral("OF12_A"), QStringLiteral("2"));
  ASSERT_TRUE(l.has_value());
  EXPECT_EQ(l->prix, QStringLiteral("99.5"));
  EXPECT_EQ(l->quantite, 3);
  EXPECT_EQ(l->repere, QStringLiteral("PSV X"));
  EXPECT_TRUE(lire_prix(QStringLiteral("OF12_A"), QStringLiteral("1"))->prix.isEmpty());
  EXPECT_FALSE(lire_prix(QStringLiteral("OF12_A"), QStringLiteral("9")).has_value());

  // Adding an item to the quotation from the browser takes its header and revision.
  ASSERT_TRUE(ajout_item_offre(article_courant, etat_programme, QStringLiteral("OF12_A")));
  EXPECT_EQ(article_courant.nom_du_client, QStringLiteral("RAFFINERIE DU SUD"));
  EXPECT_EQ(article_courant.offre_courante, QStringLiteral("OF12_A"));

  QStringList questions;
  definir_question([&](const QString& titre, const QString& texte) {
    questions << titre + QLatin1Char('|') + texte;
    return true;
  });
  Selection sel;
  sel.offre = QStringLiteral("OF12_A");
  sel.item = QStringLiteral("2");
  EXPECT_EQ(supprimer_selection(sel).issue, IssueSuppression::Supprimee);
  EXPECT_EQ(liste_item(QStringLiteral("OF12_A")).compte_items, 2);
  // Gone meanwhile: nothing, and no question.
  sel.item = QStringLiteral("2");
  const qsizetype n = questions.size();
  EXPECT_EQ(supprimer_selection(sel).issue, IssueSuppression::Rien);
  EXPECT_EQ(questions.size(), n);
  sel.item = QStringLiteral(" ");
  const ResultatSuppression tout = supprimer_selection(sel);
  EXPECT_EQ(tout.issue, IssueSuppression::Supprimee);
  EXPECT_TRUE(tout.offre_supprimee);
  EXPECT_TRUE(liste_offres().offres.isEmpty());
  // The number of a deleted quotation is not given again.
  EXPECT_EQ(compteur(), 12);
  definir_question({});
}

// The e-mail copy takes the quotation from the store the program uses, on either road: every
// row, read through the row's declaration; a quotation deleted meanwhile is said to be gone.
TEST_P(Magasin, LaCopieDuCourrielLitLaRouteDuProgramme) {
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  etat_programme.ajout_item = 1;
  article_courant.item = QStringLiteral("2");
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  const QDateTime maintenant(kJour, QTime(10, 0));
  const ResultatCopie c = copier_offre_transfert(QStringLiteral("OF12_A"), {}, 100, maintenant);
  ASSERT_TRUE(c.ok) << c.message.toStdString();
  EXPECT_EQ(c.lignes, 2);

  Selection sel;
  sel.offre = QStringLiteral("OF12_A");
  sel.item = QStringLiteral(" ");
  definir_question([](const QString&, const QString&) { return true; });
  ASSERT_EQ(supprimer_selection(sel).issue, IssueSuppression::Supprimee);
  definir_question({});
  const ResultatCopie partie = copier_offre_transfert(QStringLiteral("OF12_A"), {}, 100, maintenant);
  EXPECT_FALSE(partie.ok);
  EXPECT_TRUE(partie.message.contains(QStringLiteral("L'offre OF12_A n'existe plus.")))
      << partie.message.toStdString();
}

// A control character in a text is refused alike on both roads, naming the field; tabs and line
// breaks are kept.
TEST_P(Magasin, UnCaractereDeControleEstRefuseSurLesDeuxRoutes) {
  article_courant.nom_du_client = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
  ResultatEnregistrement r = sauver();
  EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
  EXPECT_TRUE(r.texte.contains(QStringLiteral("« Nom du client »"))) << r.texte.toStdString();
  EXPECT_TRUE(r.texte.contains(QStringLiteral("U+0000"))) << r.texte.toStdString();
  EXPECT_TRUE(lignes(QStringLiteral("OF12_A")).isEmpty());
  article_courant.nom_du_client = QStringLiteral("USINE") + QChar(0x1B);
  r = sauver();
  EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
  EXPECT_TRUE(r.texte.contains(QStringLiteral("U+001B"))) << r.texte.toStdString();

  article_courant.nom_du_client = QStringLiteral("USINE");
  article_courant.remarques = QStringLiteral("ligne 1\r\nligne 2\tfin");
  r = sauver();
  ASSERT_EQ(r.issue, IssueEnregistrement::Enregistre) << r.texte.toStdString();
  const QList<QSqlRecord> l = lignes(QStringLiteral("OF12_A"));
  ASSERT_EQ(l.size(), 1);
  EXPECT_EQ(l.first().value(QStringLiteral("remarques")).toString(), article_courant.remarques);
}

// A quotation damaged in its store is left out of the list and named, alike on both roads: an
// item twice, a request date that does not exist. (A quantity of -7 is in no column the list
// reads: that quotation is listed on both, and refused when opened.)
TEST_P(Magasin, LaListeLaisseLesOffresEndommageesEtLesNomme) {
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  etat_programme.ajout_item = 1;
  article_courant.item = QStringLiteral("2");
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  etat_programme.ajout_item = 0;
  for (int n : {13, 14, 15}) {
    test::article_air();
    etat_programme.numero = n;
    ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre) << n;
  }
  // The cell of the last row of `offre` set to `valeur` behind the program's back.
  auto abimer = [&](const QString& offre, const QString& colonne, const QString& valeur) {
    if (GetParam() == Route::Serveur) {
      const QString t = QStringLiteral("\"%1\".offre_item").arg(schema_du_test());
      bool ok = false;
      test::ServeurJetable::commun().psql(
          QStringLiteral("UPDATE %1 SET \"%2\" = %3 WHERE rang = (SELECT max(rang) FROM %1 WHERE "
                         "offre = '%4')")
              .arg(t, colonne, valeur, offre),
          QStringLiteral("orifex"), &ok);
      ASSERT_TRUE(ok);
    } else {
      db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
      ASSERT_TRUE(c.executer(QStringLiteral("UPDATE \"%1\" SET \"%2\" = %3 WHERE rowid = (SELECT "
                                            "max(rowid) FROM \"%1\")")
                                 .arg(offre, colonne, valeur)));
    }
  };
  abimer(QStringLiteral("OF12_A"), QStringLiteral("Item"), QStringLiteral("'1'"));
  abimer(QStringLiteral("OF13_A"), QStringLiteral("Date de demande"), QStringLiteral("'41/13/2026'"));
  abimer(QStringLiteral("OF14_A"), QStringLiteral("Quantité"), QStringLiteral("-7"));
  db::fermer_connexion_programme();

  const ListeOffres liste = liste_offres();
  ASSERT_TRUE(liste.lisible) << liste.erreur.toStdString();
  QStringList listees;
  for (const OffreListee& o : liste.offres) listees << o.table;
  EXPECT_EQ(listees, (QStringList{QStringLiteral("OF14_A"), QStringLiteral("OF15_A")}));
  ASSERT_EQ(liste.refusees.size(), 2) << liste.refusees.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(liste.refusees[0].contains(QStringLiteral("OF12_A"))) << liste.refusees[0].toStdString();
  EXPECT_TRUE(liste.refusees[0].contains(QStringLiteral("« Item »"))) << liste.refusees[0].toStdString();
  EXPECT_TRUE(liste.refusees[1].contains(QStringLiteral("OF13_A"))) << liste.refusees[1].toStdString();
  EXPECT_TRUE(liste.refusees[1].contains(QStringLiteral("Date de demande"))) << liste.refusees[1].toStdString();
  // The item list of a damaged quotation is refused with its reason.
  const ListeItems items = liste_item(QStringLiteral("OF12_A"));
  EXPECT_FALSE(items.lisible);
  EXPECT_TRUE(items.refus.contains(QStringLiteral("OF12_A"))) << items.refus.toStdString();
  // The quantity is refused when the quotation is opened.
  const auto ligne = lire_prix(QStringLiteral("OF14_A"), QStringLiteral("1"));
  ASSERT_TRUE(ligne.has_value());
  EXPECT_TRUE(ligne->refus.contains(QStringLiteral("Quantité"))) << ligne->refus.toStdString();
}

INSTANTIATE_TEST_SUITE_P(DeuxRoutes, Magasin, ::testing::Values(Route::Dossier, Route::Serveur),
                         [](const ::testing::TestParamInfo<Route>& i) {
                           return i.param == Route::Dossier ? "Dossier" : "Serveur";
                         });

// The setting of the installation, read from the program folder.
class Reglage : public ::testing::Test {
 protected:
  void ecrire(const QByteArray& contenu) {
    QFile f(serveur::chemin_reglage());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
  }
  test::Environnement env;
};

TEST_F(Reglage, SansFichierNiBaseRienNeChange) {
  EXPECT_FALSE(serveur::lire_reglage().has_value());
  EXPECT_FALSE(serveur::serveur_actif());
  // A file whose keys are all empty names no server.
  ecrire("[Serveur]\nhote=\nbase=\n");
  QString refus;
  EXPECT_FALSE(serveur::lire_reglage(&refus).has_value());
  EXPECT_TRUE(refus.isEmpty());
  EXPECT_FALSE(serveur::serveur_actif());
  // A host without a database names a server all the same: refused, never the folder.
  serveur::imposer_reglage(std::nullopt);
  ecrire("[Serveur]\nhote=db.bureau\n");
  EXPECT_FALSE(serveur::lire_reglage(&refus).has_value());
  EXPECT_TRUE(refus.contains(QStringLiteral("« hote » (ligne 2)"))) << refus.toStdString();
  EXPECT_TRUE(serveur::serveur_actif());
}

TEST_F(Reglage, LesClesLuesEtLesRefus) {
  ecrire("[Serveur]\nhote = db.bureau\nport=5433\nbase=orifex\nschema=bureau_lyon\n");
  auto r = serveur::lire_reglage();
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->hote, QStringLiteral("db.bureau"));
  EXPECT_EQ(r->port, 5433);
  EXPECT_EQ(r->schema, QStringLiteral("bureau_lyon"));
  EXPECT_EQ(r->nom(), QStringLiteral("db.bureau:5433/orifex"));
  // Each refused setting names the server all the same (the stores then refuse to work).
  const struct {
    const char* contenu;
    const char* dans_refus;
  } cas[] = {
      {"[Serveur]\nbase=orifex\nmotdepasse=secret\n", ".pgpass"},
      {"[Serveur]\nbase=orifex\npassword=secret\n", ".pgpass"},
      {"[Serveur]\nbase=orifex\nschema=Bureau\n", "Bureau"},
      {"[Serveur]\nbase=orifex\nschema=a\"; DROP SCHEMA x; --\n", "DROP"},
      {"[Serveur]\nbase=orifex\nport=70000\n", "70000"},
  };
  for (const auto& c : cas) {
    ecrire(c.contenu);
    QString refus;
    EXPECT_FALSE(serveur::lire_reglage(&refus).has_value()) << c.contenu;
    EXPECT_TRUE(refus.contains(QString::fromUtf8(c.dans_refus))) << refus.toStdString();
    EXPECT_TRUE(serveur::serveur_actif()) << c.contenu;
  }
}

TEST_F(Reglage, UnReglageRefuseNeRetombePasSurLeDossier) {
  test::article_air();
  test::creer_base_offres();
  ecrire("[Serveur]\nbase=orifex\nmotdepasse=secret\n");
  const ResultatEnregistrement r = sauver();
  EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
  EXPECT_TRUE(r.texte.contains(QStringLiteral(".pgpass"))) << r.texte.toStdString();
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF12_A")), 0);
  serveur::fermer();
}

// The store is chosen once, from the setting the program read at its first use of a store: a
// setting written while it runs (here one naming a server, even a refused one) sends nothing of
// the next operations elsewhere.
TEST_F(Reglage, UnReglageEcritEnCoursNeChangePasDeMagasin) {
  test::article_air();
  test::creer_base_offres();
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  const auto client = [](const char* contact, const char* societe) {
    FicheClient f;
    f.contact = QString::fromLatin1(contact);
    f.societe = QString::fromLatin1(societe);
    return f;
  };
  const carnet::FichierCarnet livre(chemin_fichier_clients(), env.configuration() + QStringLiteral("/oldtemp"));
  ASSERT_TRUE(livre.ajouter(client("DUPONT", "ACME")).ok);
  ecrire("[Serveur]\nbase=orifex\nmotdepasse=secret\n");
  EXPECT_FALSE(serveur::serveur_actif());
  // The customers too: the book made before, and one made now, keep to the folder's file.
  ASSERT_TRUE(livre.ajouter(client("MARTIN", "BETA")).ok);
  const carnet::FichierCarnet autre(chemin_fichier_clients(), env.configuration() + QStringLiteral("/oldtemp2"));
  EXPECT_EQ(autre.nombre(), 2);
  EXPECT_EQ(societes_clients(chemin_fichier_clients(), {}),
            (QStringList{QStringLiteral("ACME"), QStringLiteral("BETA")}));
  etat_programme.ajout_item = 1;
  article_courant.item = QStringLiteral("2");
  const ResultatEnregistrement r = sauver();
  EXPECT_EQ(r.issue, IssueEnregistrement::Enregistre) << r.texte.toStdString();
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF12_A")), 2);
  const ListeOffres liste = liste_offres();
  ASSERT_EQ(liste.offres.size(), 1);
  EXPECT_EQ(liste.offres[0].items.nombre_items, 2);
  // The next start reads it.
  serveur::imposer_reglage(std::nullopt);
  EXPECT_TRUE(serveur::serveur_actif());
}

class Serveur : public ::testing::Test {
 protected:
  void SetUp() override {
    ORIFEX_EXIGE_SERVEUR();
    test::article_air();
    test::creer_base_offres();
    serveur::imposer_reglage(test::ServeurJetable::commun().reglage(schema_du_test()));
  }
  void TearDown() override { serveur::imposer_reglage(std::nullopt); }
  test::Environnement env;
};

TEST_F(Serveur, UnServeurHorsDAtteinteEstNommeEtRienNEstEcrit) {
  serveur::Reglage absent = test::ServeurJetable::commun().reglage(schema_du_test());
  absent.hote = env.programme();  // a folder where no server listens
  serveur::imposer_reglage(absent);
  const ResultatEnregistrement r = sauver();
  EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
  EXPECT_TRUE(r.texte.contains(absent.nom())) << r.texte.toStdString();
  EXPECT_TRUE(r.texte.contains(QStringLiteral("ne peut pas être joint"))) << r.texte.toStdString();
  EXPECT_TRUE(r.texte.contains(QStringLiteral("restent à l'écran"))) << r.texte.toStdString();
  // The server back: the same save succeeds.
  serveur::imposer_reglage(test::ServeurJetable::commun().reglage(schema_du_test()));
  EXPECT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  EXPECT_EQ(lignes_offre_serveur(QStringLiteral("OF12_A"))->size(), 1);
}

TEST_F(Serveur, UnUtilisateurInconnuEstUnRefusDeConnexion) {
  serveur::Reglage inconnu = test::ServeurJetable::commun().reglage(schema_du_test());
  inconnu.utilisateur = QStringLiteral("personne");
  serveur::imposer_reglage(inconnu);
  const ResultatEnregistrement r = sauver();
  EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
  EXPECT_TRUE(r.texte.contains(QStringLiteral("refuse la connexion"))) << r.texte.toStdString();
  EXPECT_TRUE(r.texte.contains(inconnu.nom())) << r.texte.toStdString();
}

TEST_F(Serveur, LAttenteDUnAutrePosteEstDiteEtAbandonnee) {
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  // Another workstation holds the quotation in its transaction.
  const serveur::Reglage r = test::ServeurJetable::commun().reglage(schema_du_test());
  {
    QSqlDatabase autre = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("autre_poste"));
    autre.setHostName(r.hote);
    autre.setPort(r.port);
    autre.setDatabaseName(r.base);
    autre.setUserName(r.utilisateur);
    autre.setConnectOptions(QStringLiteral("application_name=poste_B"));
    ASSERT_TRUE(autre.open()) << autre.lastError().text().toStdString();
    QSqlQuery q(autre);
    ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM \"%1\".offre WHERE nom = 'OF12_A' FOR UPDATE")
                           .arg(r.schema)));

    QList<AvancementAttente> dits;
    etat_programme.ajout_item = 1;
    article_courant.item = QStringLiteral("2");
    ResultatEnregistrement abandon;
    {
      // The follower gives up at its third call, as the user pressing "Abandonner" would.
      SuiviAttenteActif suivi([&](const AvancementAttente& ou) {
        dits.append(ou);
        return dits.size() < 3;
      });
      abandon = sauver();
    }
    EXPECT_EQ(abandon.issue, IssueEnregistrement::Refuse);
    ASSERT_EQ(dits.size(), 3);
    EXPECT_TRUE(dits.last().occupant.contains(QStringLiteral("poste_B"))) << dits.last().occupant.toStdString();
    EXPECT_TRUE(dits.last().objet.contains(r.nom()));
    EXPECT_GT(dits.last().ecoule_ms, dits.first().ecoule_ms);
    EXPECT_TRUE(abandon.texte.contains(QStringLiteral("abandonnée"))) << abandon.texte.toStdString();
    q.exec(QStringLiteral("ROLLBACK"));
  }
  QSqlDatabase::removeDatabase(QStringLiteral("autre_poste"));
  EXPECT_EQ(lignes_offre_serveur(QStringLiteral("OF12_A"))->size(), 1);
  // The other workstation done: the same save goes through.
  EXPECT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  EXPECT_EQ(lignes_offre_serveur(QStringLiteral("OF12_A"))->size(), 2);
}

// Two workstations racing for one name: the other makes quotation OF12_A (its first item, its
// customer) between this one's look at the number and its own row. This workstation's new
// quotation is refused with the next number, and its item never goes into the other's
// quotation, which would mix two customers' items.
TEST_F(Serveur, UnNomFaitEntreTempsParUnAutrePosteNeRecoitPasLItem) {
  const serveur::Reglage r = test::ServeurJetable::commun().reglage(schema_du_test());
  ASSERT_TRUE(lignes_offre_serveur(QStringLiteral("OF12_A")).has_value());  // the tables made
  int attentes = 0;
  {
    QSqlDatabase autre = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("autre_nom"));
    autre.setHostName(r.hote);
    autre.setPort(r.port);
    autre.setDatabaseName(r.base);
    autre.setUserName(r.utilisateur);
    ASSERT_TRUE(autre.open()) << autre.lastError().text().toStdString();
    QSqlQuery q(autre);
    ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO \"%1\".offre (nom, numero, lettre) VALUES "
                                      "('OF12_A', 12, 'A')")
                           .arg(r.schema)));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO \"%1\".offre_item (offre, \"Item\", \"Nom du "
                                      "client\") VALUES ('OF12_A', '1', 'CLIENT B')")
                           .arg(r.schema)))
        << q.lastError().text().toStdString();
    ResultatEnregistrement a;
    {
      // This workstation's row waits for the other's: the other commits then.
      SuiviAttenteActif suivi([&](const AvancementAttente&) {
        if (attentes++ == 0) {
          EXPECT_TRUE(QSqlQuery(autre).exec(QStringLiteral("COMMIT")));
        }
        return true;
      });
      a = sauver();
    }
    EXPECT_EQ(a.issue, IssueEnregistrement::Refuse) << a.texte.toStdString();
    EXPECT_EQ(a.numero_propose, 13);
    EXPECT_TRUE(a.texte.contains(QStringLiteral("OF12_A"))) << a.texte.toStdString();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("autre_nom"));
  EXPECT_GE(attentes, 1);
  EXPECT_EQ(test::ServeurJetable::commun().psql(
                QStringLiteral("SELECT string_agg(\"Nom du client\", ',') FROM \"%1\".offre_item "
                               "WHERE offre = 'OF12_A'")
                    .arg(r.schema)),
            QStringLiteral("CLIENT B"));
}

// The setting file names the server's schema; changed to another schema while the program
// runs, the program's operations stay in the schema it started with.
TEST_F(Serveur, UnSchemaChangeDansLeReglageEnCoursNeChangePasDeSchema) {
  const serveur::Reglage r = test::ServeurJetable::commun().reglage(schema_du_test());
  const auto ecrire_reglage = [&](const QString& schema) {
    QFile ini(serveur::chemin_reglage());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[Serveur]\nhote=%1\nport=%2\nbase=%3\nschema=%4\nutilisateur=%5\n")
                  .arg(r.hote)
                  .arg(r.port)
                  .arg(r.base, schema, r.utilisateur)
                  .toUtf8());
  };
  serveur::imposer_reglage(std::nullopt);
  ecrire_reglage(r.schema);
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  ecrire_reglage(r.schema + QStringLiteral("_autre"));
  etat_programme.ajout_item = 1;
  article_courant.item = QStringLiteral("2");
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  EXPECT_EQ(serveur::reglage_programme()->schema, r.schema);
  EXPECT_EQ(test::ServeurJetable::commun()
                .psql(QStringLiteral("SELECT count(*) FROM \"%1\".offre_item").arg(r.schema))
                .trimmed(),
            QStringLiteral("2"));
  EXPECT_EQ(test::ServeurJetable::commun()
                .psql(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = '%1_autre'")
                          .arg(r.schema))
                .trimmed(),
            QStringLiteral("0"));
}

// A server restarted since the last operation: the first read after it finds the connection
// dropped, opens it again and is made all the same.
TEST_F(Serveur, LaPremiereLectureApresUnRedemarrageRouvreLaConnexion) {
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  ASSERT_TRUE(test::ServeurJetable::commun().arreter());
  ASSERT_TRUE(test::ServeurJetable::commun().relancer())
      << test::ServeurJetable::commun().raison().toStdString();
  QString erreur;
  EXPECT_TRUE(cherche_item(QStringLiteral("OF12_A"), QStringLiteral("1"), &erreur))
      << erreur.toStdString();
  EXPECT_TRUE(erreur.isEmpty()) << erreur.toStdString();
  const ListeOffres liste = liste_offres();
  EXPECT_TRUE(liste.lisible) << liste.erreur.toStdString();
  // The same for a save, whose transaction begins on the dropped connection.
  ASSERT_TRUE(test::ServeurJetable::commun().arreter());
  ASSERT_TRUE(test::ServeurJetable::commun().relancer())
      << test::ServeurJetable::commun().raison().toStdString();
  etat_programme.ajout_item = 1;
  article_courant.item = QStringLiteral("2");
  const ResultatEnregistrement r = sauver();
  EXPECT_EQ(r.issue, IssueEnregistrement::Enregistre) << r.texte.toStdString();
}

}  // namespace
