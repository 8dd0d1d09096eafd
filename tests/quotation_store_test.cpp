// The quotation store: the 108-field row, the substitutions, the checks before the write, the
// duplicate test, the counter, item numbering, and a save interrupted by a crash.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <QtSql>
#include <sqlite3.h>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>
#include <chrono>
#include <thread>

#include "common/base.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "common/suivi_attente.h"
#include "documents/chargement.h"
#include "quotation/navigateur.h"
#include "quotation/ligne_offre.h"
#include "quotation/offres.h"
#include "shell/accueil.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "tests/quotation_exemple.h"
#include "tests/support/base_tenue.h"
#include "tests/support/outils_test.h"

using namespace orifex;

namespace {

const QDate& kJour = test::kJourEnregistrement;

using test::deux_items;
using test::sauver;

QSqlRecord ligne(const QString& table, int n) {
  db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
  const auto l = c.lignes(table);
  return l && n < l->size() ? l->at(n) : QSqlRecord();
}

// Makes the statements of `c` whose text holds `motif` fail while the object lives, as a read
// fails for a passing cause (a lock met, a share that did not answer): SQLite's progress
// handler interrupts them, and the file stays as it is.
class EchecPassager {
 public:
  EchecPassager(const db::Connexion& c, QByteArray motif) : motif_(std::move(motif)) {
    const QVariant h = c.base().driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0) {
      poignee_ = *static_cast<sqlite3* const*>(h.data());
    }
    if (poignee_) sqlite3_progress_handler(poignee_, 1, &EchecPassager::progression, this);
  }
  ~EchecPassager() {
    if (poignee_) sqlite3_progress_handler(poignee_, 0, nullptr, nullptr);
  }
  EchecPassager(const EchecPassager&) = delete;
  EchecPassager& operator=(const EchecPassager&) = delete;
  bool installe() const { return poignee_ != nullptr; }
  int fois = 0;

 private:
  static int progression(void* p) {
    auto* e = static_cast<EchecPassager*>(p);
    for (sqlite3_stmt* s = sqlite3_next_stmt(e->poignee_, nullptr); s;
         s = sqlite3_next_stmt(e->poignee_, s)) {
      if (sqlite3_stmt_busy(s) && QByteArray(sqlite3_sql(s)).contains(e->motif_)) {
        ++e->fois;
        return 1;
      }
    }
    return 0;
  }
  QByteArray motif_;
  sqlite3* poignee_ = nullptr;
};

class Magasin : public ::testing::Test {
 protected:
  void SetUp() override {
    test::article_air();
    test::creer_base_offres();
  }
  test::Environnement env;
};

TEST_F(Magasin, PremierEnregistrementCreeLaTableEtAvanceLeCompteur) {
  const ResultatEnregistrement r = sauver();
  ASSERT_EQ(r.issue, IssueEnregistrement::Enregistre) << r.texte.toStdString();
  EXPECT_TRUE(r.table_creee);
  EXPECT_TRUE(r.compteur_ecrit);
  EXPECT_EQ(article_courant.offre_courante, QStringLiteral("OF12_A"));
  EXPECT_EQ(article_courant.date_enregist, QStringLiteral("20240517"));
  EXPECT_EQ(etat_programme.indicateur_modif, 1);
  EXPECT_EQ(etat_programme.compteur_passage, 1);

  db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
  const QStringList champs = c.champs(QStringLiteral("OF12_A"));
  ASSERT_EQ(champs.size(), 108);
  EXPECT_EQ(champs.first(), QStringLiteral("Nom du client"));
  EXPECT_EQ(champs[6], QStringLiteral("Repère"));
  EXPECT_EQ(champs[38], QStringLiteral("Hauteur"));
  EXPECT_EQ(champs[88], QStringLiteral("date enregist"));
  EXPECT_EQ(champs.last(), QStringLiteral("ciso"));
  EXPECT_TRUE(structure_offre_conforme(champs));
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF12_A")), 1);
  EXPECT_EQ(test::compteur_offres(), 12);

  const QSqlRecord l = ligne(QStringLiteral("OF12_A"), 0);
  EXPECT_EQ(l.value("Numoffre").toString(), QStringLiteral("OF12_A"));
  EXPECT_EQ(l.value("Item").toString(), QStringLiteral("1"));
  EXPECT_EQ(l.value("Date").toString(), QStringLiteral("2024-05-17"));
  EXPECT_EQ(l.value("Langue").toString(), QStringLiteral("F"));
  EXPECT_EQ(l.value("Fichier ressource").toInt(), 100);
  EXPECT_DOUBLE_EQ(l.value("date enregist").toDouble(), 20240517.0);
  EXPECT_EQ(l.value("Classepression").toInt(), 150);
  EXPECT_EQ(l.value("Sectionbuse").toString(), QStringLiteral("8.303"));
  EXPECT_EQ(l.value("debitmaxi").toString(), QStringLiteral("6780.5"));
  EXPECT_EQ(l.value("Section calculée").toString(), QStringLiteral("6.1234"));
  EXPECT_EQ(l.value("force").toString(), QStringLiteral("71"));
  EXPECT_EQ(l.value("bruit1").toString(), QStringLiteral("113"));
  EXPECT_DOUBLE_EQ(l.value("Cp/cv").toDouble(), 1.4);
  EXPECT_DOUBLE_EQ(l.value("valtempk").toDouble(), 293.15);
  // Never written, and the same value twice.
  EXPECT_TRUE(l.value("valdensegaz").isNull());
  EXPECT_TRUE(l.value("code_construction").isNull());
  EXPECT_EQ(l.value("discrupt").toDouble(), l.value("valdiscrupt").toDouble());
}

TEST_F(Magasin, CompteurAjouteSaLigneQuandLaTableEstVide) {
  {
    db::Connexion c = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    ASSERT_TRUE(c.executer(QStringLiteral("DELETE FROM \"numoffre\"")));
  }
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  EXPECT_EQ(test::compteur_offres(), 12);
}

TEST_F(Magasin, CompteurJamaisAbaisse) {
  {
    db::Connexion c = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    ASSERT_TRUE(c.executer(QStringLiteral("UPDATE \"numoffre\" SET \"numero\" = 40")));
  }
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  EXPECT_EQ(test::compteur_offres(), 40);
}

TEST_F(Magasin, CompteurDePlusieursLignesAvanceEtNeGardeQuUneLigne) {
  // An old counter table of two rows: each new quotation still gets the next number, and the
  // save leaves one row holding it.
  {
    db::Connexion c = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    ASSERT_TRUE(c.executer(QStringLiteral("DELETE FROM \"numoffre\"")));
    ASSERT_TRUE(c.executer(QStringLiteral("INSERT INTO \"numoffre\" VALUES (5), (3)")));
  }
  for (const int attendu : {6, 7}) {
    test::article_air();
    ASSERT_TRUE(numero_offre());
    EXPECT_EQ(etat_programme.numero, attendu);
    const ResultatEnregistrement r = sauver();
    ASSERT_EQ(r.issue, IssueEnregistrement::Enregistre) << r.texte.toStdString();
    EXPECT_TRUE(r.table_creee) << attendu;
    EXPECT_EQ(test::valeur_sql(QStringLiteral("orifex.mdb"),
                               QStringLiteral("SELECT count(*) FROM \"numoffre\""))
                  .toInt(),
              1);
    EXPECT_EQ(test::compteur_offres(), attendu);
  }
}

TEST_F(Magasin, NumerosDOffreAuDelaDe16BitsEtHorsLimites) {
  const struct {
    std::int64_t numero;
    const char* table;  // empty: refused
  } cas[] = {{32768, "OF32768_A"}, {65536, "OF65536_A"}, {999999, "OF999999_A"},
             {0, ""},              {-32768, ""},         {1000000, ""}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.numero);
    test::article_air();
    etat_programme.numero = c.numero;
    const qlonglong compteur = test::compteur_offres();
    const ResultatEnregistrement r = sauver();
    if (*c.table) {
      ASSERT_EQ(r.issue, IssueEnregistrement::Enregistre) << r.texte.toStdString();
      EXPECT_EQ(test::nombre_lignes(QLatin1String(c.table)), 1);
      EXPECT_EQ(test::compteur_offres(), c.numero);
    } else {
      EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
      EXPECT_FALSE(r.texte.isEmpty());
      EXPECT_EQ(test::compteur_offres(), compteur);
    }
  }
  db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
  QStringList offres = c.tables();
  offres.removeIf([](const QString& t) { return !db::nom_table_offre_valide(t); });
  EXPECT_EQ(offres.size(), 3);
}

TEST_F(Magasin, CompteurIllisibleRefuseLaNouvelleOffre) {
  {
    db::Connexion c = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    ASSERT_TRUE(c.executer(QStringLiteral("UPDATE \"numoffre\" SET \"numero\" = '1e30'")));
  }
  const ResultatEnregistrement r = sauver();
  EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
  EXPECT_TRUE(r.texte.contains(QStringLiteral("1e+30"))) << r.texte.toStdString();
  db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
  EXPECT_TRUE(c.tables().isEmpty());
}

// The counter is read from the reference database as every reference table is: a file the
// check finds damaged (one cell pointer of another table moved, which reads without an error)
// refuses the new quotation, naming the damage, and nothing is written.
TEST_F(Magasin, UneBaseDeReferenceEndommageeRefuseLaNouvelleOffre) {
  db::fermer_connexion_programme();
  ASSERT_TRUE(test::deplacer_pointeur_cellule(RenvoiChemin(QStringLiteral("orifex.mdb")),
                                              QStringLiteral("matierejointtorique"), 0));
  const ResultatEnregistrement r = sauver();
  EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
  EXPECT_TRUE(r.texte.contains(QStringLiteral("orifex.mdb"))) << r.texte.toStdString();
  EXPECT_TRUE(r.texte.contains(QStringLiteral("endommag"))) << r.texte.toStdString();
  db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
  EXPECT_TRUE(c.tables().isEmpty());
  db::fermer_connexion_programme();
}

TEST_F(Magasin, SecondItemAjouteSansRecreerNiToucherLeCompteur) {
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  {
    db::Connexion c = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    ASSERT_TRUE(c.executer(QStringLiteral("UPDATE \"numoffre\" SET \"numero\" = 7")));
  }
  // As after "Item strictement identique".
  etat_programme.ajout_item = 1;
  article_courant.item = QStringLiteral("2");
  article_courant.repere = QStringLiteral("PSV 101 B");
  const ResultatEnregistrement r = sauver();
  ASSERT_EQ(r.issue, IssueEnregistrement::Enregistre) << r.texte.toStdString();
  EXPECT_FALSE(r.table_creee);
  EXPECT_FALSE(r.compteur_ecrit);
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF12_A")), 2);
  EXPECT_EQ(test::compteur_offres(), 7);
  EXPECT_EQ(etat_programme.compteur_passage, 2);
  // The technical fields of the two rows are the same.
  const QSqlRecord un = ligne(QStringLiteral("OF12_A"), 0);
  const QSqlRecord deux = ligne(QStringLiteral("OF12_A"), 1);
  for (int i = champ::langue; i < NOMBRE_CHAMPS_OFFRE; ++i) {
    EXPECT_EQ(un.value(i), deux.value(i)) << nom_champ_offre(i).toStdString();
  }
  EXPECT_EQ(deux.value("Repère").toString(), QStringLiteral("PSV 101 B"));
}

TEST_F(Magasin, ItemEnDoubleRefuseEtVarianteAcceptee) {
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  etat_programme.ajout_item = 1;
  article_courant.item = QStringLiteral("2");
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);

  const int passages = etat_programme.compteur_passage;
  article_courant.item = QStringLiteral("2");
  const ResultatEnregistrement doublon = sauver();
  EXPECT_EQ(doublon.issue, IssueEnregistrement::Doublon);
  EXPECT_EQ(doublon.titre, QStringLiteral("N° item"));
  EXPECT_EQ(doublon.texte, QStringLiteral("Cet item existe déjà."));
  EXPECT_EQ(etat_programme.compteur_passage, passages);
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF12_A")), 2);

  article_courant.item = QStringLiteral("2V");
  EXPECT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF12_A")), 3);
  // The comparison is exact: "2v" is no "2V".
  EXPECT_TRUE(cherche_item(QStringLiteral("OF12_A"), QStringLiteral("2V")));
  EXPECT_FALSE(cherche_item(QStringLiteral("OF12_A"), QStringLiteral("2v")));
}

TEST_F(Magasin, Substitutions) {
  ArticleCourant& a = article_courant;
  // An imposed orifice, whose flow box stays empty: the row of an item sized with a flow holds
  // its flow in figures, and the writer refuses one without, naming it.
  a.choixcalcul = QStringLiteral("debit");
  a.debit.clear();
  const ResultatEnregistrement sans_debit = sauver();
  EXPECT_EQ(sans_debit.issue, IssueEnregistrement::Refuse) << sans_debit.texte.toStdString();
  EXPECT_TRUE(sans_debit.texte.contains(QStringLiteral("« Debit »")))
      << sans_debit.texte.toStdString();
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF12_A")), 0);
  a.choixcalcul = QStringLiteral("Orifice impose");
  a.valdebit = 0.0f;
  a.remarques.clear();
  a.debit.clear();
  a.naturecpression.clear();
  a.unite_viscosite.clear();
  a.nom.clear();
  a.email.clear();
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  const QSqlRecord l = ligne(QStringLiteral("OF12_A"), 0);
  EXPECT_DOUBLE_EQ(l.value("Valdebit").toDouble(), 0.0005);
  EXPECT_EQ(l.value("remarques").toString(), QStringLiteral("."));
  EXPECT_EQ(l.value("Debit").toString(), QStringLiteral("."));
  EXPECT_EQ(l.value("Naturecpression").toString(), QStringLiteral(" "));
  EXPECT_EQ(l.value("Unité viscosité").toString(), QStringLiteral(" "));
  // The substituted values stay in the record.
  EXPECT_EQ(a.remarques, QStringLiteral("."));
  EXPECT_FLOAT_EQ(a.valdebit, 0.0005f);
  EXPECT_EQ(a.nom, QStringLiteral(" "));
  EXPECT_EQ(a.email, QStringLiteral(" "));
}

TEST_F(Magasin, AsmeVIIIStockeeSousSonNomDansLesDeuxLangues) {
  for (const int langue : {100, 1100}) {
    test::article_air();
    langue_programme().ecran = langue;
    etat_programme.numero = langue;
    article_courant.api_520 = QStringLiteral("3");
    article_courant.choixnorme = QStringLiteral("API 520");
    ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
    EXPECT_EQ(ligne(article_courant.offre_courante, 0).value("Choixnorme").toString(),
              QStringLiteral("ASME VIII div.1"));
  }
}

TEST_F(Magasin, ChampsControlesAvantEcriture) {
  // A text too long for its field, and an empty header text whose check was bypassed.
  article_courant.nomgaz = QString(36, QLatin1Char('X'));
  article_courant.repere.clear();
  const ResultatEnregistrement r = sauver();
  EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
  EXPECT_TRUE(r.texte.contains(QStringLiteral("Nomgaz"))) << r.texte.toStdString();
  EXPECT_TRUE(r.texte.contains(QStringLiteral("Repère"))) << r.texte.toStdString();
  // Nothing written: no table, no counter.
  db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
  EXPECT_FALSE(c.table_existe(QStringLiteral("OF12_A")));
  EXPECT_EQ(test::compteur_offres(), 0);

  // A value out of its type's range is refused too.
  test::article_air();
  article_courant.classepression = QStringLiteral("40000");
  EXPECT_EQ(sauver().issue, IssueEnregistrement::Refuse);
}

TEST_F(Magasin, NouvelleOffreNEcritJamaisDansLaTableDUneAutre) {
  // Old quotations 12 and 20 of this workstation and 40 of another one; then the counter set
  // back (or the reference database reinstalled) proposes 12 again.
  for (const auto& [numero, lettre] : {std::pair{12, "A"}, {20, "A"}, {40, "B"}}) {
    test::article_air();
    etat_programme.numero = numero;
    etat_programme.lettre_poste = QLatin1String(lettre);
    ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre) << numero;
  }
  {
    db::Connexion c = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    ASSERT_TRUE(c.executer(QStringLiteral("UPDATE \"numoffre\" SET \"numero\" = 11")));
  }
  test::article_air();
  article_courant.nom_du_client = QStringLiteral("CHIMIE DE L'EST");
  ResultatEnregistrement r = sauver();
  EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
  EXPECT_TRUE(r.texte.contains(QStringLiteral("OF12_A"))) << r.texte.toStdString();
  // Past every quotation of the office, the other workstation's 40 included.
  EXPECT_TRUE(r.texte.contains(QStringLiteral("OF41_A"))) << r.texte.toStdString();
  EXPECT_EQ(r.numero_propose, 41);
  EXPECT_EQ(etat_programme.numero, 41);
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF12_A")), 1);
  EXPECT_EQ(ligne(QStringLiteral("OF12_A"), 0).value("Nom du client").toString(),
            QStringLiteral("RAFFINERIE DU SUD"));
  EXPECT_EQ(test::compteur_offres(), 11);

  // Saved again, the new quotation takes the number proposed.
  r = sauver();
  ASSERT_EQ(r.issue, IssueEnregistrement::Enregistre) << r.texte.toStdString();
  EXPECT_TRUE(r.table_creee);
  EXPECT_EQ(ligne(QStringLiteral("OF41_A"), 0).value("Nom du client").toString(),
            QStringLiteral("CHIMIE DE L'EST"));
  EXPECT_EQ(test::compteur_offres(), 41);

  // No number is left past the largest one.
  test::article_air();
  etat_programme.numero = 999999;
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  test::article_air();
  etat_programme.numero = 999999;
  r = sauver();
  EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
  EXPECT_EQ(r.numero_propose, 0);
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF999999_A")), 1);
}

TEST_F(Magasin, AjoutDItemRefuseUneTableQuiNEstPasUneOffre) {
  {
    db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE \"OF13_A\" (\"Item\" TEXT)")));
  }
  etat_programme.ajout_item = 1;
  article_courant.offre_courante = QStringLiteral("OF13_A");
  EXPECT_EQ(sauver().issue, IssueEnregistrement::Refuse);
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF13_A")), 0);
}

TEST_F(Magasin, BaseAbsenteOuNomInvalide) {
  QFile::remove(test::chemin_offres());
  const ResultatEnregistrement r = sauver();
  EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
  EXPECT_FALSE(r.texte.isEmpty());
  // The program never creates the file itself.
  EXPECT_FALSE(QFile::exists(test::chemin_offres()));

  test::creer_base_offres();
  for (const char* lettre : {"a", "AB", "", "A\"; DROP TABLE x; --", "A\n"}) {
    test::article_air();
    etat_programme.lettre_poste = QString::fromUtf8(lettre);
    EXPECT_EQ(sauver().issue, IssueEnregistrement::Refuse) << lettre;
  }
  db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
  EXPECT_TRUE(c.tables().isEmpty());
}

TEST_F(Magasin, EcritureDirecteRefuseUnNomQuiNEstPasUneOffre) {
  // The write on an open database checks the table name itself, not only its callers.
  const QVariantList valeurs =
      valeurs_ligne_offre(article_courant, langue_programme(), kJour, nullptr);
  db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
  ASSERT_TRUE(c.ok());
  for (const char* table : {"numoffre", "OF12_a", "OF12_A\"; DROP TABLE x; --", ""}) {
    const ResultatEnregistrement r =
        ecrire_item(c, QString::fromUtf8(table), valeurs, false, 12);
    EXPECT_EQ(r.issue, IssueEnregistrement::Refuse) << table;
    EXPECT_FALSE(r.texte.isEmpty()) << table;
  }
  EXPECT_TRUE(c.tables().isEmpty());
}

TEST_F(Magasin, OffreRouverteGardeSonNom) {
  etat_programme.numero = 5;
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  // Reopened from the browser later, when the counter has moved on.
  etat_programme.numero = 30;
  etat_programme.ajout_item = 1;
  etat_programme.indicateur_modif = 1;
  etat_programme.table_existe = 1;
  article_courant.item = QStringLiteral("2");
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF5_A")), 2);
  EXPECT_EQ(test::compteur_offres(), 5);
}

TEST_F(Magasin, NumerotationEtListeDesItems) {
  const auto ajouter = [](const char* item, const char* repere) {
    article_courant.item = QString::fromUtf8(item);
    article_courant.repere = QString::fromUtf8(repere);
    ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre) << item;
    etat_programme.ajout_item = 1;
  };
  EXPECT_EQ(numero_item_suivant(QStringLiteral("OF12_A")), 1);  // no table yet
  ajouter("2", "PSV 2");
  ajouter("1V", "PSV 1 B");
  ajouter("1", "PSV 1");
  article_courant.repere = QStringLiteral("EN COURS");
  const ListeItems l = liste_item(QStringLiteral("OF12_A"));
  EXPECT_EQ(l.lignes, (QStringList{QStringLiteral("1V--PSV 1 B"), QStringLiteral("1--PSV 1"),
                                   QStringLiteral("2--PSV 2")}));
  EXPECT_EQ(l.nombre_items, 3);
  EXPECT_EQ(l.compte_items, 2);
  EXPECT_EQ(numero_item_suivant(QStringLiteral("OF12_A")), 3);
  // Listing the items leaves the record alone.
  EXPECT_EQ(article_courant.repere, QStringLiteral("EN COURS"));

  // Item 2 deleted from 1, 2, 3: the count proposes 3, which the duplicate test refuses.
  ajouter("3", "PSV 3");
  {
    db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
    ASSERT_TRUE(c.executer(QStringLiteral("DELETE FROM \"OF12_A\" WHERE \"Item\" IN ('2', '1V')")));
  }
  EXPECT_EQ(numero_item_suivant(QStringLiteral("OF12_A")), 3);
  article_courant.item = QStringLiteral("3");
  EXPECT_EQ(sauver().issue, IssueEnregistrement::Doublon);
}

// A quotation of forty items spans several pages. With one of them damaged, SQLite ends each
// scan there as at the last row: the reads refuse the table instead of taking the items
// before the damage for the whole quotation, and a duplicate past it is not written again.
TEST_F(Magasin, UnePageEndommageeRefuseLaTableAuLieuDeLaRaccourcir) {
  for (int i = 1; i <= 40; ++i) {
    article_courant.item = QString::number(i);
    ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre) << i;
    etat_programme.ajout_item = 1;
  }
  db::fermer_connexion_programme();
  ASSERT_TRUE(test::endommager_feuille(test::chemin_offres(), QStringLiteral("OF12_A"), 1));

  const ListeOffres offres = liste_offres();
  EXPECT_TRUE(offres.offres.isEmpty());
  EXPECT_EQ(offres.illisibles, QStringList{QStringLiteral("OF12_A")});
  EXPECT_FALSE(liste_item(QStringLiteral("OF12_A")).lisible);

  QString erreur;
  EXPECT_FALSE(cherche_item(QStringLiteral("OF12_A"), QStringLiteral("40"), &erreur));
  EXPECT_FALSE(erreur.isEmpty());
  article_courant.item = QStringLiteral("40");
  const ResultatEnregistrement r = sauver();
  EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
  EXPECT_TRUE(r.texte.contains(QStringLiteral("OF12_A"))) << r.texte.toStdString();
}

// A page of a quotation whose first cell pointer points at its second cell reads without
// error: one item comes twice and another is lost. The check finds it: the quotation is
// neither listed (it is named as damaged, with its file, in the interface language, without
// SQLite's English) nor printed, nor reopened, nor given another item.
TEST_F(Magasin, UnePageAuxCellulesCroiseesNEstNiListeeNiImprimee) {
  for (int i = 1; i <= 40; ++i) {
    article_courant.item = QString::number(i);
    ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre) << i;
    etat_programme.ajout_item = 1;
  }
  etat_programme.numero = 13;
  etat_programme.ajout_item = 0;
  article_courant.item = QStringLiteral("1");
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);  // OF13_A, sound
  db::fermer_connexion_programme();
  ASSERT_TRUE(test::deplacer_pointeur_cellule(test::chemin_offres(), QStringLiteral("OF12_A"), 1));
  {
    // What a read alone gives: no error, 40 rows, one item twice.
    db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
    const auto lignes = c.lignes(QStringLiteral("OF12_A"));
    ASSERT_TRUE(lignes.has_value());
    QStringList items;
    for (const QSqlRecord& l : *lignes) items << l.value(QStringLiteral("Item")).toString();
    EXPECT_EQ(items.removeDuplicates(), 1);
  }

  const ListeOffres offres = liste_offres();
  ASSERT_EQ(offres.offres.size(), 1);
  EXPECT_EQ(offres.offres[0].table, QStringLiteral("OF13_A"));
  EXPECT_EQ(offres.illisibles, QStringList{QStringLiteral("OF12_A")});
  EXPECT_EQ(offres.endommagees, QStringList{QStringLiteral("OF12_A")});
  EXPECT_FALSE(liste_item(QStringLiteral("OF12_A")).lisible);
  for (const int langue : {100, 1100}) {
    langue_programme().ecran = langue;
    const ArbreOffres arbre = lire_arbre();
    EXPECT_TRUE(arbre.erreur.contains(QStringLiteral("OF12_A"))) << arbre.erreur.toStdString();
    EXPECT_TRUE(arbre.erreur.contains(QDir::toNativeSeparators(test::chemin_offres())));
    EXPECT_TRUE(arbre.erreur.contains(langue == 100 ? QStringLiteral("endommagées")
                                                    : QStringLiteral("Damaged")))
        << arbre.erreur.toStdString();
    EXPECT_FALSE(arbre.erreur.contains(QStringLiteral("malformed"))) << arbre.erreur.toStdString();
  }
  langue_programme().ecran = 100;

  ArticleCourant copie = article_courant;
  const documents::Chargement folio =
      documents::charge_folio(QStringLiteral("OF12_A"), QStringLiteral("5"), copie);
  EXPECT_EQ(folio.issue, documents::IssueChargement::illisible);
  EXPECT_TRUE(folio.message.contains(QStringLiteral("endommagé"))) << folio.message.toStdString();
  EXPECT_FALSE(documents::lignes_offre(QStringLiteral("OF12_A")).lisible);
  EXPECT_TRUE(documents::lignes_offre(QStringLiteral("OF13_A")).lisible);

  QString erreur;
  EXPECT_FALSE(ajout_item_offre(article_courant, etat_programme, QStringLiteral("OF12_A"), &erreur));
  EXPECT_TRUE(erreur.contains(QStringLiteral("endommagé"))) << erreur.toStdString();

  test::article_air();
  etat_programme.ajout_item = 1;
  article_courant.offre_courante = QStringLiteral("OF12_A");
  article_courant.item = QStringLiteral("41");
  const ResultatEnregistrement r = enregtable(article_courant, etat_programme, kJour);
  EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
  EXPECT_TRUE(r.texte.contains(QStringLiteral("endommagé"))) << r.texte.toStdString();
}

// The quotation database replaced in place while the program's connection to it stays open
// (a backup put back over it, its times restored, its change counter moved): the next read of
// the quotation checks it again, and neither lists, prints nor searches the damaged table.
TEST_F(Magasin, UneBaseRemplaceeEnPlaceApresOuvertureEstVerifieeALaLectureSuivante) {
  for (int i = 1; i <= 40; ++i) {
    article_courant.item = QString::number(i);
    ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre) << i;
    etat_programme.ajout_item = 1;
  }
  ASSERT_EQ(liste_offres().offres.size(), 1);
  ASSERT_TRUE(cherche_item(QStringLiteral("OF12_A"), QStringLiteral("1")));
  ASSERT_TRUE(db::connexion_programme_ouverte(test::chemin_offres()));
  QTemporaryDir d;
  const QString copie = d.filePath(QStringLiteral("orifex_offre.mdb"));
  ASSERT_TRUE(QFile::copy(test::chemin_offres(), copie));
  // Item 1, the first row of the first leaf, is the one lost.
  ASSERT_TRUE(test::deplacer_pointeur_cellule(copie, QStringLiteral("OF12_A"), 0));
  ASSERT_TRUE(test::copier_en_place(copie, test::chemin_offres()));
  ASSERT_TRUE(db::connexion_programme_ouverte(test::chemin_offres()));

  const ListeOffres offres = liste_offres();
  EXPECT_TRUE(offres.offres.isEmpty());
  EXPECT_EQ(offres.endommagees, QStringList{QStringLiteral("OF12_A")});
  EXPECT_FALSE(liste_item(QStringLiteral("OF12_A")).lisible);
  ArticleCourant copie_article = article_courant;
  EXPECT_EQ(documents::charge_folio(QStringLiteral("OF12_A"), QStringLiteral("2"), copie_article)
                .issue,
            documents::IssueChargement::illisible);
  // Item 1 reads as missing; the search says the table cannot be read instead.
  QString erreur;
  EXPECT_FALSE(cherche_item(QStringLiteral("OF12_A"), QStringLiteral("1"), &erreur));
  EXPECT_FALSE(erreur.isEmpty());
}

// A backup of this very file put back over it as `cp -p` does: same inode, times restored and
// the same change counter, so that SQLite keeps the pages the program's connection holds. A
// sound copy whose item 40 has another tag is read as it is, and a later save keeps the copy's
// change, where the lists gave the old tag as checked and the save wrote the old page back
// over the copy's. A damaged copy is refused, where it was listed from the old pages.
TEST_F(Magasin, UneCopieAuMemeCompteurRemiseSurLaBaseOuverteEstLueDuFichier) {
  for (int i = 1; i <= 40; ++i) {
    article_courant.item = QString::number(i);
    article_courant.repere = QStringLiteral("R%1").arg(i);
    ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre) << i;
    etat_programme.ajout_item = 1;
  }
  // The copy, changed, then given the counter of the file it is put back over.
  const auto au_meme_compteur = [](const QString& copie) {
    QFile source(test::chemin_offres());
    QFile cible(copie);
    if (!source.open(QIODevice::ReadOnly) || !cible.open(QIODevice::ReadWrite)) return false;
    const QByteArray compteur = source.read(28).mid(24);
    return compteur.size() == 4 && cible.seek(24) && cible.write(compteur) == 4;
  };
  QTemporaryDir d;
  const QString copie = d.filePath(QStringLiteral("orifex_offre.mdb"));
  {
    ASSERT_TRUE(liste_item(QStringLiteral("OF12_A")).lignes.contains(QStringLiteral("40--R40")));
    ASSERT_TRUE(QFile::copy(test::chemin_offres(), copie));
    db::Connexion c = db::Connexion::ouvrir(copie);
    ASSERT_TRUE(c.executer(QStringLiteral("UPDATE \"OF12_A\" SET %1 = 'COPIE' WHERE %2 = '40'")
                               .arg(db::identifiant(nom_champ_offre(champ::repere)),
                                    db::identifiant(nom_champ_offre(champ::item)))));
  }
  ASSERT_TRUE(au_meme_compteur(copie));
  ASSERT_TRUE(test::copier_en_place(copie, test::chemin_offres(), false));

  const QStringList items = liste_item(QStringLiteral("OF12_A")).lignes;
  EXPECT_TRUE(items.contains(QStringLiteral("40--COPIE"))) << items.join(u' ').toStdString();
  article_courant.item = QStringLiteral("41");
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  EXPECT_EQ(ligne(QStringLiteral("OF12_A"), 39).value(nom_champ_offre(champ::repere)).toString(),
            QStringLiteral("COPIE"));
  EXPECT_EQ(ligne(QStringLiteral("OF12_A"), 40).value(nom_champ_offre(champ::item)).toString(),
            QStringLiteral("41"));
  EXPECT_TRUE(db::Connexion::ouvrir_verifiee(test::chemin_offres()).ok());

  // The same with a copy damaged as no read reports: item 1 lost, another twice.
  ASSERT_TRUE(liste_item(QStringLiteral("OF12_A")).lisible);
  QFile::remove(copie);
  ASSERT_TRUE(QFile::copy(test::chemin_offres(), copie));
  ASSERT_TRUE(test::deplacer_pointeur_cellule(copie, QStringLiteral("OF12_A"), 0));
  ASSERT_TRUE(test::copier_en_place(copie, test::chemin_offres(), false));
  EXPECT_EQ(liste_offres().endommagees, QStringList{QStringLiteral("OF12_A")});
  EXPECT_FALSE(liste_item(QStringLiteral("OF12_A")).lisible);
  ArticleCourant lu = article_courant;
  EXPECT_EQ(documents::charge_folio(QStringLiteral("OF12_A"), QStringLiteral("2"), lu).issue,
            documents::IssueChargement::illisible);
  QString erreur;
  EXPECT_FALSE(cherche_item(QStringLiteral("OF12_A"), QStringLiteral("1"), &erreur));
  EXPECT_FALSE(erreur.isEmpty());
}

// Two workstations saving items into the quotation database at the same time, each through
// its own connection: every save waits its turn, none is refused as "locked".
TEST_F(Magasin, DeuxPostesEnregistrentEnMemeTempsSansRefus) {
  constexpr int kItems = 100;
  // The rows are made here: the threads only write.
  std::vector<std::vector<QVariantList>> valeurs(2);
  for (int p = 0; p < 2; ++p) {
    for (int i = 1; i <= kItems; ++i) {
      article_courant.offre_courante = nom_offre(20 + p, p == 0 ? QStringLiteral("A") : QStringLiteral("B"));
      article_courant.item = QString::number(i);
      substitutions_enregistrement(article_courant);
      QStringList fautes;
      valeurs[p].push_back(valeurs_ligne_offre(article_courant, langue_programme(), kJour, &fautes));
      ASSERT_TRUE(fautes.isEmpty());
    }
  }
  std::atomic<int> refus{0};
  std::vector<QString> textes(2);
  auto poste = [&](int p) {
    db::Connexion base = db::Connexion::ouvrir(test::chemin_offres());
    const QString table = nom_offre(20 + p, p == 0 ? QStringLiteral("A") : QStringLiteral("B"));
    for (const QVariantList& v : valeurs[p]) {
      const ResultatEnregistrement r = ecrire_item(base, table, v, false, 0);
      if (r.issue != IssueEnregistrement::Enregistre) {
        ++refus;
        textes[p] = r.texte;
      }
      // A user's saves come one action apart, not back to back.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  };
  std::thread a(poste, 0);
  std::thread b(poste, 1);
  a.join();
  b.join();
  EXPECT_EQ(refus.load(), 0) << textes[0].toStdString() << textes[1].toStdString();
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF20_A")), kItems);
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF21_B")), kItems);
}

// The first item of a new quotation writes both files. When another program holds the
// reference database (the counter's file), the message names orifex.mdb, not the quotation
// database; nothing is written.
TEST_F(Magasin, UnCompteurVerrouilleEstNommeDansSonFichier) {
  const test::AttenteVerrouCourte courte;
  db::Connexion autre = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
  ASSERT_TRUE(autre.executer(QStringLiteral("BEGIN IMMEDIATE")));
  const ResultatEnregistrement r = sauver();
  autre.executer(QStringLiteral("ROLLBACK"));
  EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
  const QString reference = QDir::toNativeSeparators(RenvoiChemin(QStringLiteral("orifex.mdb")));
  EXPECT_TRUE(r.texte.contains(reference + QStringLiteral(" est verrouillé"))) << r.texte.toStdString();
  EXPECT_FALSE(r.texte.contains(QStringLiteral("orifex_offre.mdb est"))) << r.texte.toStdString();
  EXPECT_EQ(test::nombre_lignes(QStringLiteral("OF12_A")), 0);

  // The quotation database held instead: that one is named.
  db::fermer_connexion_programme();
  db::Connexion offres = db::Connexion::ouvrir(test::chemin_offres());
  ASSERT_TRUE(offres.executer(QStringLiteral("BEGIN IMMEDIATE")));
  const ResultatEnregistrement o = sauver();
  offres.executer(QStringLiteral("ROLLBACK"));
  EXPECT_EQ(o.issue, IssueEnregistrement::Refuse);
  EXPECT_TRUE(o.texte.contains(QDir::toNativeSeparators(test::chemin_offres()) +
                               QStringLiteral(" est verrouillé")))
      << o.texte.toStdString();
  // No raw database text: "database is locked Impossible de récupérer la ligne".
  EXPECT_FALSE(o.texte.contains(QStringLiteral("database is locked"))) << o.texte.toStdString();
  EXPECT_FALSE(o.texte.contains(QStringLiteral("SQLite"))) << o.texte.toStdString();
}

// A save that cannot write says why in the interface language: a full disk is no write
// protection, and the reverse. SQLite's own words (in English) never follow. The
// program's kept connection is given SQLite's limits: a page count that leaves no room gives
// the code a full disk gives, and a connection made read-only the code of a read-only file.
TEST_F(Magasin, UneEcritureImpossibleDitPourquoiDansLaLangueDeLInterface) {
  const struct {
    const char* nom;
    const char* pragma;
    int langue;
    QStringList attendus;
    QStringList exclus;
  } cas[] = {
      {"disque plein", "PRAGMA max_page_count = 1", 100,
       {"a échoué : le disque de", "est plein"}, {"protégé", "SQLite", "database"}},
      {"full disk", "PRAGMA max_page_count = 1", 1100,
       {"failed: the disk holding", "is full"}, {"protected", "SQLite", "database"}},
      {"protégée en écriture", "PRAGMA query_only = 1", 100,
       {"a échoué : ", "est protégé en écriture"}, {"plein", "SQLite", "readonly"}},
      {"write-protected", "PRAGMA query_only = 1", 1100,
       {"failed: ", "is write-protected"}, {"full", "SQLite", "readonly"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    test::Environnement local;
    test::creer_base_offres();
    test::article_air();
    langue_programme().ecran = c.langue;
    const qlonglong avant = test::compteur_offres();
    db::Connexion& base = db::connexion_programme(test::chemin_offres());
    ASSERT_TRUE(base.executer(QString::fromUtf8(c.pragma)));
    const ResultatEnregistrement r = sauver();
    EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
    const QString chemin = QDir::toNativeSeparators(test::chemin_offres());
    EXPECT_TRUE(r.texte.contains(chemin)) << r.texte.toStdString();
    for (const QString& mot : c.attendus) {
      EXPECT_TRUE(r.texte.contains(mot)) << r.texte.toStdString();
    }
    for (const QString& mot : c.exclus) {
      EXPECT_FALSE(r.texte.contains(mot)) << r.texte.toStdString();
    }
    EXPECT_EQ(test::compteur_offres(), avant);  // nothing written
  }
  langue_programme().ecran = 100;
}

TEST_F(Magasin, SauverEtLireSurLaConnexionGardeeDuProgramme) {
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  db::Connexion& c = db::connexion_programme(test::chemin_offres());
  // A temporary trigger belongs to its connection: it sees only the saves made on it.
  ASSERT_TRUE(c.executer(QStringLiteral("CREATE TEMP TABLE journal (item TEXT)")));
  ASSERT_TRUE(c.executer(QStringLiteral(
      "CREATE TEMP TRIGGER t AFTER INSERT ON main.\"OF12_A\" "
      "BEGIN INSERT INTO journal VALUES (new.\"Item\"); END")));
  etat_programme.ajout_item = 1;
  article_courant.item = QStringLiteral("2");
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  QSqlQuery q;
  ASSERT_TRUE(c.executer(QStringLiteral("SELECT item FROM temp.journal"), {}, &q));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("2"));
  q = QSqlQuery();

  // While this connection holds the file alone, only reads made on it get an answer.
  ASSERT_TRUE(c.executer(QStringLiteral("BEGIN EXCLUSIVE")));
  EXPECT_TRUE(cherche_item(QStringLiteral("OF12_A"), QStringLiteral("2")));
  EXPECT_EQ(liste_item(QStringLiteral("OF12_A")).nombre_items, 2);
  EXPECT_EQ(numero_item_suivant(QStringLiteral("OF12_A")), 3);
  const ListeOffres offres = liste_offres();
  ASSERT_EQ(offres.offres.size(), 1);
  EXPECT_EQ(offres.offres[0].items.nombre_items, 2);
  ASSERT_TRUE(c.executer(QStringLiteral("ROLLBACK")));
}

// A request date that is no date (31/02, which an earlier version let in) is never written,
// and a stored one refuses its row where it is read, naming the column: it is never printed
// as typed.
TEST_F(Magasin, UneDateImpossibleNEstNiEcriteNiImprimee) {
  article_courant.date_de_demande = QStringLiteral("31/02/2027");
  const ResultatEnregistrement r = sauver();
  EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
  EXPECT_TRUE(r.texte.contains(QStringLiteral("Date de demande"))) << r.texte.toStdString();
  article_courant.date_de_demande = QStringLiteral("28/02/2027");
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  {
    db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
    ASSERT_TRUE(c.executer(QStringLiteral("UPDATE \"OF12_A\" SET \"Date de demande\" = '31/02/2027'")));
  }
  ArticleCourant lu;
  const documents::Chargement l = documents::charge_folio(QStringLiteral("OF12_A"), article_courant.item, lu);
  EXPECT_EQ(l.issue, documents::IssueChargement::refuse);
  EXPECT_TRUE(l.message.contains(QStringLiteral("« Date de demande »"))) << l.message.toStdString();
  EXPECT_TRUE(l.message.contains(QStringLiteral("31/02/2027"))) << l.message.toStdString();
  const ListeOffres liste = liste_offres();
  EXPECT_TRUE(liste.offres.isEmpty());
  ASSERT_EQ(liste.refusees.size(), 1);
  EXPECT_TRUE(liste.refusees[0].contains(QStringLiteral("Date de demande")));
}

// Each list keeps what it checked and read of every quotation, for as long as the quotation
// stays as it was: what changes between two lists is checked and read again, whoever changed
// it. The program's own writes on its kept connection (a row its declaration refuses, a
// column it does not declare), another program's write, and a page damaged in a copy put
// back over the file are each caught at the next list, and named as at the first.
TEST_F(Magasin, CeQuiChangeEntreDeuxListesEstVerifieEtLuDeNouveau) {
  for (const int numero : {12, 13, 14}) {
    etat_programme.numero = numero;
    etat_programme.ajout_item = 0;
    for (int i = 1; i <= (numero == 12 ? 40 : 2); ++i) {
      article_courant.item = QString::number(i);
      ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre) << numero << ' ' << i;
      etat_programme.ajout_item = 1;
    }
  }
  const auto tables = [](const ListeOffres& l) {
    QStringList r;
    for (const OffreListee& o : l.offres) r << o.table;
    return r;
  };
  const QStringList toutes{QStringLiteral("OF12_A"), QStringLiteral("OF13_A"),
                           QStringLiteral("OF14_A")};
  ASSERT_EQ(tables(liste_offres()), toutes);
  ASSERT_EQ(tables(liste_offres()), toutes);
  const QString date = db::identifiant(nom_champ_offre(champ::date_de_demande));

  // The program's own writes, on its connection, which stays open.
  db::Connexion& c = db::connexion_programme(test::chemin_offres());
  ASSERT_TRUE(c.executer(
      QStringLiteral("UPDATE \"OF13_A\" SET %1 = '31/02/2027' WHERE \"Item\" = '2'").arg(date)));
  ASSERT_TRUE(c.executer(QStringLiteral("ALTER TABLE \"OF14_A\" ADD COLUMN \"Intrus\" TEXT")));
  ASSERT_TRUE(db::connexion_programme_ouverte(test::chemin_offres()));
  ListeOffres l = liste_offres();
  EXPECT_EQ(tables(l), QStringList{QStringLiteral("OF12_A")});
  ASSERT_EQ(l.refusees.size(), 2);
  EXPECT_TRUE(l.refusees[0].contains(QStringLiteral("OF13_A"))) << l.refusees[0].toStdString();
  EXPECT_TRUE(l.refusees[0].contains(QStringLiteral("31/02/2027"))) << l.refusees[0].toStdString();
  EXPECT_TRUE(l.refusees[1].contains(QStringLiteral("OF14_A"))) << l.refusees[1].toStdString();
  EXPECT_TRUE(l.refusees[1].contains(QStringLiteral("Intrus"))) << l.refusees[1].toStdString();
  EXPECT_TRUE(db::connexion_programme_ouverte(test::chemin_offres()));

  // Put right by the program, then another program's write into a quotation listed since.
  ASSERT_TRUE(db::connexion_programme(test::chemin_offres())
                  .executer(QStringLiteral("UPDATE \"OF13_A\" SET %1 = '28/02/2027'").arg(date)));
  ASSERT_TRUE(db::connexion_programme(test::chemin_offres())
                  .executer(QStringLiteral("ALTER TABLE \"OF14_A\" DROP COLUMN \"Intrus\"")));
  ASSERT_EQ(tables(liste_offres()), toutes);
  {
    db::Connexion autre = db::Connexion::ouvrir(test::chemin_offres());
    ASSERT_TRUE(autre.executer(
        QStringLiteral("UPDATE \"OF12_A\" SET %1 = '31/02/2027' WHERE \"Item\" = '40'").arg(date)));
  }
  l = liste_offres();
  EXPECT_EQ(tables(l), (QStringList{QStringLiteral("OF13_A"), QStringLiteral("OF14_A")}));
  ASSERT_EQ(l.refusees.size(), 1);
  EXPECT_TRUE(l.refusees[0].contains(QStringLiteral("OF12_A"))) << l.refusees[0].toStdString();
  // The file unchanged, listed again in the other language: its refusal is said in that one.
  langue_programme().langue = QStringLiteral("A");
  langue_programme().ecran = 1100;
  const ListeOffres en_anglais = liste_offres();
  langue_programme().langue = QStringLiteral("F");
  langue_programme().ecran = 100;
  ASSERT_EQ(en_anglais.refusees.size(), 1);
  EXPECT_NE(en_anglais.refusees[0], l.refusees[0]) << l.refusees[0].toStdString();
  EXPECT_EQ(liste_offres().refusees, l.refusees);

  // Put right, listed, then a copy whose page reads without error but is damaged is put back.
  {
    db::Connexion autre = db::Connexion::ouvrir(test::chemin_offres());
    ASSERT_TRUE(autre.executer(QStringLiteral("UPDATE \"OF12_A\" SET %1 = '28/02/2027'").arg(date)));
  }
  ASSERT_EQ(tables(liste_offres()), toutes);
  QTemporaryDir d;
  const QString copie = d.filePath(QStringLiteral("orifex_offre.mdb"));
  ASSERT_TRUE(QFile::copy(test::chemin_offres(), copie));
  ASSERT_TRUE(test::deplacer_pointeur_cellule(copie, QStringLiteral("OF12_A"), 1));
  ASSERT_TRUE(test::copier_en_place(copie, test::chemin_offres()));
  l = liste_offres();
  EXPECT_EQ(tables(l), (QStringList{QStringLiteral("OF13_A"), QStringLiteral("OF14_A")}));
  EXPECT_EQ(l.illisibles, QStringList{QStringLiteral("OF12_A")});
  EXPECT_EQ(l.endommagees, QStringList{QStringLiteral("OF12_A")});
  // And the second list, from what the first found, says the same.
  l = liste_offres();
  EXPECT_EQ(tables(l), (QStringList{QStringLiteral("OF13_A"), QStringLiteral("OF14_A")}));
  EXPECT_EQ(l.endommagees, QStringList{QStringLiteral("OF12_A")});
}

// The list keeps its whole result only under the mark of the file it read it in, whole. A
// change made while the list reads (here by the program itself, between two tables, after the
// changed one was read) leaves a result that is the file's neither before nor after it.
TEST_F(Magasin, UnChangementPendantLaListeNEstPasServiCommeLaListeSuivante) {
  deux_items({12, 13, 14});
  const QString client = db::identifiant(nom_champ_offre(champ::nom_du_client));
  ASSERT_EQ(liste_offres().offres.size(), 3);
  {
    // OF12_A read, then changed before OF14_A is read.
    SuiviLectureActif suivi([&, pas = 0]() mutable {
      if (++pas != 3) return;
      ASSERT_TRUE(db::connexion_programme(test::chemin_offres())
                      .executer(QStringLiteral("UPDATE \"OF12_A\" SET %1 = 'NOUVEAU'").arg(client)));
    });
    // The file changed by another program first, so that the list reads its tables again.
    db::Connexion autre = db::Connexion::ouvrir(test::chemin_offres());
    ASSERT_TRUE(autre.executer(QStringLiteral("UPDATE \"OF13_A\" SET %1 = 'AUTRE'").arg(client)));
    const ListeOffres pendant = liste_offres();
    ASSERT_EQ(pendant.offres.size(), 3);
    ASSERT_NE(pendant.offres[0].client, QStringLiteral("NOUVEAU"));
  }
  const ListeOffres apres = liste_offres();
  ASSERT_EQ(apres.offres.size(), 3);
  EXPECT_EQ(apres.offres[0].client, QStringLiteral("NOUVEAU"));
  EXPECT_EQ(apres.offres[1].client, QStringLiteral("AUTRE"));
}

// A table that could not be read during a list (a passing failure: a lock met, a share that
// did not answer) is said by that list, and read again by the next one although nothing in the
// file changed: the list that missed it is not the file's whole list.
TEST_F(Magasin, UneTableManqueeParUneListeEstLueParLaSuivante) {
  deux_items({12, 13, 14});
  ASSERT_EQ(liste_offres().offres.size(), 3);
  {
    // Another program's change: the next list reads the file again.
    db::Connexion autre = db::Connexion::ouvrir(test::chemin_offres());
    ASSERT_TRUE(autre.executer(
        QStringLiteral("UPDATE \"OF13_A\" SET %1 = 'AUTRE'")
            .arg(db::identifiant(nom_champ_offre(champ::nom_du_client)))));
  }
  db::Connexion& c = db::connexion_programme(test::chemin_offres());
  {
    EchecPassager echec(c, QByteArrayLiteral("\"OF13_A\""));
    ASSERT_TRUE(echec.installe());
    const ListeOffres l = liste_offres();
    ASSERT_GT(echec.fois, 0);
    ASSERT_TRUE(l.lisible);
    EXPECT_EQ(l.illisibles, QStringList{QStringLiteral("OF13_A")});
    EXPECT_TRUE(l.endommagees.isEmpty());
    EXPECT_EQ(l.offres.size(), 2);
  }
  ASSERT_TRUE(db::connexion_programme_ouverte(test::chemin_offres()));
  const ListeOffres l = liste_offres();
  EXPECT_TRUE(l.illisibles.isEmpty()) << l.illisibles.join(QLatin1Char(' ')).toStdString();
  ASSERT_EQ(l.offres.size(), 3);
  EXPECT_EQ(l.offres[1].table, QStringLiteral("OF13_A"));
  EXPECT_EQ(l.offres[1].client, QStringLiteral("AUTRE"));
}

// A connection that cannot read the file's marks keeps nothing of a list: each list reads the
// file, and another program's change is listed at once.
TEST_F(Magasin, SansMarqueLisibleChaqueListeLitLeFichier) {
  deux_items({12, 13});
  db::Connexion& c = db::connexion_programme(test::chemin_offres());
  EchecPassager echec(c, QByteArrayLiteral("pragma_data_version("));
  ASSERT_TRUE(echec.installe());
  ASSERT_EQ(c.marque_etat(), 0u);
  ASSERT_EQ(liste_offres().offres.size(), 2);
  ASSERT_EQ(liste_offres().offres.size(), 2);
  {
    db::Connexion autre = db::Connexion::ouvrir(test::chemin_offres());
    ASSERT_TRUE(autre.executer(QStringLiteral("DROP TABLE \"OF12_A\"")));
  }
  const ListeOffres l = liste_offres();
  // Still the same connection, its marks still unreadable.
  ASSERT_EQ(&db::connexion_programme(test::chemin_offres()), &c);
  EXPECT_EQ(c.marque_etat(), 0u);
  ASSERT_EQ(l.offres.size(), 1);
  EXPECT_EQ(l.offres[0].table, QStringLiteral("OF13_A"));
}

TEST_F(Magasin, ListeDeToutesLesOffresAvecLeursItems) {
  const struct {
    int numero;
    const char* lettre;
    const char* client;
    QStringList items;
  } offres[] = {{10, "A", "CHIMIE DE L'EST", {"1", "2", "1V"}},
                {2, "B", "NORDIC GAS AS", {"1"}},
                {2, "A", "RAFFINERIE DU SUD", {"2", "1"}}};
  for (const auto& o : offres) {
    test::article_air();
    etat_programme.numero = o.numero;
    etat_programme.lettre_poste = QLatin1String(o.lettre);
    article_courant.nom_du_client = QLatin1String(o.client);
    if (QLatin1String(o.client) == QLatin1String("RAFFINERIE DU SUD")) {
      // Number 2 under a second letter, as an older installation stored it: written as an added
      // item is, since a new quotation never takes a number another holds.
      etat_programme.ajout_item = 1;
      article_courant.offre_courante = nom_offre(o.numero, etat_programme.lettre_poste);
    }
    for (const QString& item : o.items) {
      article_courant.item = item;
      article_courant.repere = QStringLiteral("PSV ") + item;
      ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
      etat_programme.ajout_item = 1;
    }
  }
  {
    // A table named like a quotation whose rows are not an item's, and a table of another kind.
    db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE \"OF5_A\" (\"Item\" TEXT)")));
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE \"autre\" (\"Item\" TEXT)")));
  }
  const ListeOffres l = liste_offres();
  ASSERT_TRUE(l.lisible);
  EXPECT_EQ(l.illisibles, QStringList{QStringLiteral("OF5_A")});
  ASSERT_EQ(l.offres.size(), 3);
  // By number (2 before 10), then letter.
  EXPECT_EQ(l.offres[0].table, QStringLiteral("OF2_A"));
  EXPECT_EQ(l.offres[1].table, QStringLiteral("OF2_B"));
  EXPECT_EQ(l.offres[2].table, QStringLiteral("OF10_A"));
  EXPECT_EQ(l.offres[2].numero, 10);
  EXPECT_EQ(l.offres[2].lettre, QStringLiteral("A"));
  EXPECT_EQ(l.offres[2].client, QStringLiteral("CHIMIE DE L'EST"));
  EXPECT_EQ(l.offres[2].numero_demande, QStringLiteral("DA-2024-118"));
  EXPECT_EQ(l.offres[2].affaire, QStringLiteral("UNITE 12"));
  EXPECT_EQ(l.offres[2].date_de_demande, QStringLiteral("31/12/1998"));
  // The same list of items as for one quotation.
  for (const OffreListee& o : l.offres) {
    const ListeItems seule = liste_item(o.table);
    EXPECT_EQ(o.items.lignes, seule.lignes) << o.table.toStdString();
    EXPECT_EQ(o.items.compte_items, seule.compte_items) << o.table.toStdString();
  }
  EXPECT_EQ(l.offres[2].items.lignes,
            (QStringList{QStringLiteral("1--PSV 1"), QStringLiteral("1V--PSV 1V"),
                         QStringLiteral("2--PSV 2")}));

  QFile::remove(test::chemin_offres());
  EXPECT_FALSE(liste_offres().lisible);
  EXPECT_FALSE(QFile::exists(test::chemin_offres()));
}

TEST(LigneOffre, NombresEnTexte) {
  struct Cas {
    double valeur;
    int largeur, decimales;
    const char* attendu;
  };
  const Cas cas[] = {{8.303, 8, 4, "8.303"},
                     {6.1234, 8, 4, "6.1234"},
                     {1234.5678, 8, 4, "1234.568"},
                     {0.0, 8, 4, "0"},
                     {-0.00001, 8, 4, "0"},
                     {123456789.0, 8, 4, ""},
                     {12345678.4, 8, 4, "12345678"},
                     {71.0, 6, 0, "71"},
                     {2.5, 10, 4, "2.5"}};
  for (const Cas& c : cas) {
    EXPECT_EQ(texte_nombre(c.valeur, c.largeur, c.decimales), QString::fromUtf8(c.attendu))
        << c.valeur;
  }
  EXPECT_EQ(indice_champ_offre(QStringLiteral("VALTEMPMECA")), 57);
  EXPECT_EQ(indice_champ_offre(QStringLiteral("inconnu")), -1);
}

// ---- Four workstations saving into one quotation database at once.

constexpr int kQuotationsParPoste = 30;
constexpr int kItemsParQuotation = 5;

// What these tests wait for is a condition (a program started, a save made, the saves done),
// never a time: a loaded machine takes minutes where an idle one takes seconds. Only a program
// that stopped going on exceeds this bound.
constexpr int kBlocageMs = 180000;

// How the quotation database stands: every save changes its size or its time of change.
QString etat_fichier(const QString& chemin) {
  const QFileInfo i(chemin);
  return QString::number(i.size()) + QLatin1Char('/') +
         QString::number(i.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch()) +
         QLatin1Char('/') + QString::number(QFileInfo::exists(chemin + QStringLiteral("-journal")));
}

// Waits for `p` to end while the savers go on: false only when the quotation database `chemin`
// stood still for kBlocageMs (a saver stopped, or one waiting for ever) before `p` ended.
bool attendre_fin_en_progres(QProcess& p, const QString& chemin) {
  QString etat = etat_fichier(chemin);
  QElapsedTimer immobile;
  immobile.start();
  while (!p.waitForFinished(500)) {
    if (p.state() == QProcess::NotRunning) return true;
    const QString maintenant = etat_fichier(chemin);
    if (maintenant != etat) {
      etat = maintenant;
      immobile.restart();
    } else if (immobile.elapsed() > kBlocageMs) {
      return false;
    }
  }
  return true;
}

// Runs in a child process, one per workstation: quotations of five items made one after the
// other as a user makes them (the number the home page proposes; when another workstation took
// it meanwhile, the number the refusal proposes), 150 saves in all, from the moment the file
// "depart" appears. Each quotation made is printed; any other refusal fails the run.
TEST(PostesSimultanes, PosteEnfant) {
  const QString dossier = qEnvironmentVariable("ORIFEX_POSTE_OFFRES");
  const QString lettre = qEnvironmentVariable("ORIFEX_POSTE_LETTRE");
  if (dossier.isEmpty()) GTEST_SKIP() << "helper of the workstations test";
  definir_dossier_programme(dossier);
  QElapsedTimer depuis;
  depuis.start();
  while (!QFile::exists(dossier + QStringLiteral("/depart")) && depuis.elapsed() < 20000) {
    QThread::msleep(1);
  }
  int refus = 0;
  for (int offre = 1; offre <= kQuotationsParPoste; ++offre) {
    QString table;
    for (int item = 1; item <= kItemsParQuotation; ++item) {
      test::article_air();
      etat_programme.lettre_poste = lettre;
      etat_programme.ajout_item = item == 1 ? 0 : 1;
      if (item == 1) {
        etat_programme.indicateur_modif = 0;
        ASSERT_TRUE(numero_offre());
      } else {
        article_courant.offre_courante = table;
      }
      article_courant.item = QString::number(item);
      ResultatEnregistrement r;
      for (int essai = 0; essai < 1000; ++essai) {
        creatable(article_courant, etat_programme, kJour);
        r = enregtable(article_courant, etat_programme, kJour);
        if (r.issue != IssueEnregistrement::Refuse || r.numero_propose == 0) break;
      }
      if (r.issue != IssueEnregistrement::Enregistre) {
        ++refus;
        std::cout << "refused " << article_courant.offre_courante.toStdString() << " item "
                  << item << ": " << r.texte.toStdString() << std::endl;
      } else if (item == 1) {
        table = article_courant.offre_courante;
        std::cout << "made " << table.toStdString() << std::endl;
      }
    }
  }
  EXPECT_EQ(refus, 0);
}

// Four workstations, each its own program, make 30 quotations of five items each in one
// quotation database at once. A save waits for the others however many are before it: none is
// refused but for a number another workstation took meanwhile, every quotation has a number of
// its own across the office (never one number under two letters) and holds its five items
// once each, in order.
TEST(PostesSimultanes, QuatrePostesEnregistrentSansRefusNiPerteNiDoublon) {
  test::Environnement env;
  test::creer_base_offres();
  const qlonglong compteur_avant = test::compteur_offres();
  const QStringList lettres = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                               QStringLiteral("D")};
  std::vector<std::unique_ptr<QProcess>> postes;
  for (const QString& lettre : lettres) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
    pe.insert(QStringLiteral("ORIFEX_POSTE_OFFRES"), env.programme());
    pe.insert(QStringLiteral("ORIFEX_POSTE_LETTRE"), lettre);
    pe.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p->setProcessEnvironment(pe);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--gtest_filter=PostesSimultanes.PosteEnfant")});
    ASSERT_TRUE(p->waitForStarted(kBlocageMs));
    postes.push_back(std::move(p));
  }
  // All four begin together, once each has started.
  QThread::msleep(300);
  QFile depart(env.programme() + QStringLiteral("/depart"));
  ASSERT_TRUE(depart.open(QIODevice::WriteOnly));
  depart.close();
  QStringList faites;
  for (qsizetype i = 0; i < lettres.size(); ++i) {
    QProcess& p = *postes[size_t(i)];
    // However slowly the savers go, only one that stopped going on fails the wait.
    ASSERT_TRUE(attendre_fin_en_progres(p, test::chemin_offres())) << lettres[i].toStdString();
    const QString sortie = QString::fromUtf8(p.readAll());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << lettres[i].toStdString();
    EXPECT_EQ(p.exitCode(), 0) << lettres[i].toStdString() << "\n" << sortie.toStdString();
    int du_poste = 0;
    for (const QString& l : sortie.split(QLatin1Char('\n'))) {
      if (!l.startsWith(QStringLiteral("made "))) continue;
      faites << l.mid(5).trimmed();
      EXPECT_TRUE(faites.last().endsWith(QLatin1Char('_') + lettres[i])) << l.toStdString();
      ++du_poste;
    }
    EXPECT_EQ(du_poste, kQuotationsParPoste) << lettres[i].toStdString();
  }

  db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
  ASSERT_TRUE(c.ok());
  // The quotations, without the table of the file's change marks.
  QStringList tables = c.tables();
  tables.removeIf([](const QString& t) { return !db::nom_table_offre_valide(t); });
  EXPECT_EQ(tables.size(), lettres.size() * kQuotationsParPoste);
  QMap<std::int64_t, QString> par_numero;
  for (const QString& table : tables) {
    EXPECT_TRUE(faites.contains(table)) << table.toStdString();
    const std::int64_t n = numero_de_table(table);
    EXPECT_FALSE(par_numero.contains(n))
        << "number " << n << ": " << par_numero.value(n).toStdString() << " and " << table.toStdString();
    par_numero.insert(n, table);
    const auto lignes = c.lignes(table);
    ASSERT_TRUE(lignes.has_value()) << table.toStdString();
    QStringList items;
    for (const QSqlRecord& l : *lignes) items << l.value(QStringLiteral("Item")).toString();
    QStringList attendus;
    for (int item = 1; item <= kItemsParQuotation; ++item) attendus << QString::number(item);
    EXPECT_EQ(items, attendus) << table.toStdString();
  }
  ASSERT_FALSE(par_numero.isEmpty());
  EXPECT_EQ(test::compteur_offres(), std::max<qlonglong>(compteur_avant, par_numero.lastKey()));
}

// ---- A save loop killed in the middle: every table and every row stays whole.

// Runs in a child process: quotations of five items, saved one after the other for ever.
TEST(CrashEnregistrement, BoucleEnfant) {
  const QString dossier = qEnvironmentVariable("ORIFEX_BOUCLE_OFFRES");
  if (dossier.isEmpty()) GTEST_SKIP() << "helper of the crash test";
  definir_dossier_programme(dossier);
  for (int numero = 1; numero < 30000; ++numero) {
    for (int item = 1; item <= 5; ++item) {
      test::article_air();
      etat_programme.numero = numero;
      etat_programme.ajout_item = item == 1 ? 0 : 1;
      if (item > 1) article_courant.offre_courante = nom_offre(numero, QStringLiteral("A"));
      article_courant.item = QString::number(item);
      creatable(article_courant, etat_programme, kJour);
      const ResultatEnregistrement r = enregtable(article_courant, etat_programme, kJour);
      if (r.issue != IssueEnregistrement::Enregistre) std::abort();
    }
  }
}

TEST(CrashEnregistrement, TablesEtLignesIntactesApresUnArretBrutal) {
  test::Environnement env;
  test::creer_base_offres();
  const QString dossier = env.programme();
  for (const int attente_ms : {150, 400, 900}) {
    QProcess enfant;
    QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
    pe.insert(QStringLiteral("ORIFEX_BOUCLE_OFFRES"), dossier);
    pe.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    enfant.setProcessEnvironment(pe);
    enfant.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=CrashEnregistrement.BoucleEnfant")});
    ASSERT_TRUE(enfant.waitForStarted(kBlocageMs));
    // Once it saves, let it go on for a while, then kill it without warning (SIGKILL).
    QElapsedTimer depuis;
    depuis.start();
    while (test::compteur_offres() < 1 && depuis.elapsed() < kBlocageMs &&
           enfant.state() != QProcess::NotRunning) {
      enfant.waitForFinished(10);  // a helper that died says so here, not after the bound
    }
    ASSERT_GE(test::compteur_offres(), 1) << "the helper saved nothing";
    QThread::msleep(static_cast<unsigned long>(attente_ms));
    enfant.kill();
    ASSERT_TRUE(enfant.waitForFinished(kBlocageMs));
    // Reopen: the database is sound, every quotation table whole.
    int plus_grand = 0;
    qsizetype nombre_tables = 0;
    {
      db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
      ASSERT_TRUE(c.ok());
      QSqlQuery q;
      ASSERT_TRUE(c.executer(QStringLiteral("PRAGMA integrity_check"), {}, &q));
      ASSERT_TRUE(q.next());
      EXPECT_EQ(q.value(0).toString(), QStringLiteral("ok"));
      QStringList tables = c.tables();
      tables.removeIf([](const QString& t) { return !db::nom_table_offre_valide(t); });
      nombre_tables = tables.size();
      for (const QString& t : tables) {
        ASSERT_TRUE(db::nom_table_offre_valide(t)) << t.toStdString();
        ASSERT_TRUE(structure_offre_conforme(c.champs(t))) << t.toStdString();
        plus_grand = std::max(plus_grand, t.mid(2, t.indexOf(QLatin1Char('_')) - 2).toInt());
        const auto lignes = c.lignes(t);
        ASSERT_TRUE(lignes.has_value());
        ASSERT_FALSE(lignes->isEmpty()) << t.toStdString();
        for (int n = 0; n < lignes->size(); ++n) {
          const QSqlRecord& r = lignes->at(n);
          EXPECT_EQ(r.value("Item").toString(), QString::number(n + 1)) << t.toStdString();
          for (int i = 0; i < NOMBRE_CHAMPS_OFFRE; ++i) {
            if (i == champ::valdensegaz || i == champ::code_construction) continue;
            ASSERT_FALSE(r.value(i).isNull())
                << t.toStdString() << " " << nom_champ_offre(i).toStdString();
          }
        }
      }
    }
    // The counter moved with the tables: never behind a table that exists.
    EXPECT_EQ(test::compteur_offres(), plus_grand);
    std::cout << "killed after " << attente_ms << " ms: " << nombre_tables << " quotations\n";
    // The next run starts from an empty database again.
    QFile::remove(test::chemin_offres());
    test::creer_base_offres();
    db::Connexion ref = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    ASSERT_TRUE(ref.executer(QStringLiteral("UPDATE \"numoffre\" SET \"numero\" = 0")));
  }
}

}  // namespace

// A quotation table made by another program moves the schema: the list after it reads the
// file again, and the list after that, nothing having changed, is the one kept (SQLite reading
// its schema again is not a write of the program's).
TEST_F(Magasin, LaListeApresUneTableFaiteAilleursEstGardee) {
  deux_items({12, 13});
  ASSERT_EQ(liste_offres().offres.size(), 2);
  {
    db::Connexion autre = db::Connexion::ouvrir(test::chemin_offres());
    ASSERT_TRUE(autre.executer(
        QStringLiteral("CREATE TABLE \"OF14_A\" AS SELECT * FROM \"OF13_A\" WHERE 0")));
  }
  const ListeOffres apres = liste_offres();
  ASSERT_TRUE(apres.lisible);
  int pas = 0;
  {
    SuiviLectureActif suivi([&pas] { ++pas; });
    const ListeOffres encore = liste_offres();
    EXPECT_EQ(encore.offres.size(), apres.offres.size());
  }
  EXPECT_EQ(pas, 0) << "the list read the file again although nothing changed";
}
