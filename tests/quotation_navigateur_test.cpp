// The quotation browser: the tree's order and texts, what a click makes current, deleting a
// quotation or an item, the price frame, the messages of an operation without its selection,
// and reopening a quotation for a new item.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "common/base.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/services.h"
#include "documents/chargement.h"
#include "quotation/ligne_offre.h"
#include "quotation/navigateur.h"
#include "quotation/offres.h"
#include "quotation/ui/feuille_treeview.h"
#include "quotation/ui/installation.h"
#include "cadre/etat_accueil.h"
#include "affaire/article.h"
#include "cadre/barre_etat.h"
#include "affaire/etat.h"
#include "tests/quotation_exemple.h"
#include "tests/support/attente_test.h"
#include "tests/support/base_tenue.h"
#include "tests/support/outils_test.h"

using namespace orifex;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

struct Ligne {
  const char* item;
  const char* repere;
  const char* client = "CLIENT";
  int revision = 0;
};

// A quotation table with whole rows, as the store writes them (an air valve), holding the
// fields the browser reads.
void creer_offre(const QString& table, const QList<Ligne>& lignes) {
  db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
  ASSERT_TRUE(c.executer(sql_creation_table_offre(table))) << c.erreur().toStdString();
  const ArticleCourant garde = article_courant;
  const EtatProgramme etat = etat_programme;
  test::article_air();
  ArticleCourant a = article_courant;
  article_courant = garde;
  etat_programme = etat;
  QStringList noms, marques;
  for (int i = 0; i < NOMBRE_CHAMPS_OFFRE; ++i) {
    noms << db::identifiant(nom_champ_offre(i));
    marques << QStringLiteral("?");
  }
  for (const Ligne& l : lignes) {
    a.item = QLatin1String(l.item);
    a.repere = QLatin1String(l.repere);
    a.figure = QStringLiteral("FIG ") + QLatin1String(l.item);
    a.quantite = 1;
    a.hauteur = QStringLiteral("350");
    a.revision = static_cast<std::int16_t>(l.revision);
    a.nom_du_client = QLatin1String(l.client);
    a.affaire = QStringLiteral("AFFAIRE");
    a.numero_demande = QStringLiteral("DA-1");
    a.date_de_demande = QStringLiteral("01/02/2024");
    a.offre_courante = table;
    QStringList fautes;
    const QVariantList v = valeurs_ligne_offre(a, langue_programme(), QDate(2024, 2, 1), &fautes);
    ASSERT_TRUE(fautes.isEmpty()) << fautes.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(c.executer(u("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(db::identifiant(table), noms.join(QLatin1Char(',')),
                                    marques.join(QLatin1Char(','))),
                           v))
        << c.erreur().toStdString();
  }
}

QVariant sql(const QString& requete) {
  db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
  QSqlQuery q;
  if (!c.executer(requete, {}, &q) || !q.next()) return QVariant(QStringLiteral("<none>"));
  return q.value(0);
}

QStringList textes(const QStandardItemModel& m, const QModelIndex& parent = {}) {
  QStringList r;
  for (int i = 0; i < m.rowCount(parent); ++i) r << m.index(i, 0, parent).data().toString();
  return r;
}

class Navigateur : public ::testing::Test {
 protected:
  PorteeServices portee_;
  test::Environnement env;
  std::vector<DemandeBulle> bulles;
  QStringList questions;
  bool reponse = true;

  void SetUp() override {
    test::article_air();
    test::creer_base_offres();
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.push_back(d);
      return false;
    });
    definir_question([this](const QString& titre, const QString& texte) {
      questions << titre + QLatin1Char('|') + texte;
      return reponse;
    });
    installer_fenetres_quotation(services().fenetres);
    for (int n = 1; n <= 8; ++n) ecrire_panneau(n, QString(), true);
    creer_offre(QStringLiteral("OF12_B"), {{"1", "B-1"}});
    creer_offre(QStringLiteral("OF12_A"), {{"3", "PSV 3"},
                                           {"1", "PSV 1"},
                                           {"2", "PSV 101 B"},
                                           {"501", "LOIN"},
                                           {"2V", "PSV 2V", "AUTRE CLIENT", 2}});
    creer_offre(QStringLiteral("OF3_A"), {{"1", "T-1"}, {"2", "T-2"}});
  }
  void TearDown() override {
    for (const QString& n : RegistreFenetres::instance().chargees()) RegistreFenetres::instance().decharger(n);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    db::fermer_connexion_programme();
  }

  Feuille_treeview* ouvrir() {
    EXPECT_TRUE(ouvrir_fenetre(fenetres::Feuille_treeview));
    auto* f = qobject_cast<Feuille_treeview*>(RegistreFenetres::instance().fenetre(fenetres::Feuille_treeview));
    if (f) f->show();
    return f;
  }
  // Clicks the item shown as `noeud` under quotation OF12_A, opening the quotation in the tree;
  // returns the item's place in the tree.
  QModelIndex cliquer_item(Feuille_treeview* f, const QString& noeud) {
    const QModelIndex offre = f->noeud(QStringLiteral("OF12_A"));
    f->TreeView1->expand(offre);
    const QModelIndex item = f->noeud(noeud, offre);
    EXPECT_TRUE(item.isValid()) << noeud.toStdString();
    f->TreeView1->scrollTo(item);
    QTest::mouseClick(f->TreeView1->viewport(), Qt::LeftButton, {},
                      f->TreeView1->visualRect(item).center());
    return item;
  }
  QStringList messages() const {
    QStringList r;
    for (const DemandeBulle& b : bulles) r << b.texte;
    return r;
  }
};

TEST_F(Navigateur, TreeOrderAndTexts) {
  const ArbreOffres a = lire_arbre();
  const auto m = modele_arbre(a);
  EXPECT_EQ(textes(*m), (QStringList{u("*Liste des offres"), "OF3_A", "OF12_A", "OF12_B"}));
  EXPECT_EQ(textes(*m, m->index(2, 0)),
            (QStringList{"1___PSV 1", "2___PSV 101 B", "2V___PSV 2V", "3___PSV 3"}));
  // Labels are not editable, and each node knows its kind and its quotation.
  const QModelIndex item = m->index(1, 0, m->index(2, 0));
  EXPECT_FALSE(m->flags(item) & Qt::ItemIsEditable);
  EXPECT_EQ(item.data(kRoleOffre).toString(), QStringLiteral("OF12_A"));
  EXPECT_EQ(item.data(kRoleSorte).toInt(), static_cast<int>(SorteNoeud::Item));
  EXPECT_EQ(item_du_noeud(QStringLiteral("2V___PSV 2V")), QStringLiteral("2V"));
}

TEST_F(Navigateur, EveryQuotationListedEvenInASmallDatabase) {
  db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
  ASSERT_TRUE(c.executer(QStringLiteral("DROP TABLE \"OF12_A\"")));
  ASSERT_TRUE(c.executer(QStringLiteral("DROP TABLE \"OF12_B\"")));
  ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE \"notes\" (x)")));
  const auto m = modele_arbre(lire_arbre());
  EXPECT_EQ(textes(*m), (QStringList{u("*Liste des offres"), "OF3_A"}));
}

TEST_F(Navigateur, ClickMakesTheItemsOwnQuotationCurrent) {
  Selection s;
  cliquer(s, SorteNoeud::Offre, QStringLiteral("OF3_A"), QStringLiteral("OF3_A"));
  EXPECT_EQ(s.offre, QStringLiteral("OF3_A"));
  EXPECT_EQ(s.item, QStringLiteral(" "));
  deployer(s, SorteNoeud::Offre, QStringLiteral("OF12_A"));
  // An item node of OF3_A clicked after expanding OF12_A acts on OF3_A.
  cliquer(s, SorteNoeud::Item, QStringLiteral("2___T-2"), QStringLiteral("OF3_A"));
  EXPECT_EQ(s.offre, QStringLiteral("OF3_A"));
  EXPECT_EQ(s.item, QStringLiteral("2"));
  cliquer(s, SorteNoeud::Titre, u("*Liste des offres"), QString());
  EXPECT_FALSE(s.offre_choisie());
  EXPECT_FALSE(s.item_choisi());
}

TEST_F(Navigateur, DeleteQuotationAndItem) {
  const qlonglong compteur = test::compteur_offres();
  Selection s;
  s.offre = QStringLiteral("OF12_A");
  reponse = false;
  EXPECT_EQ(supprimer_selection(s).issue, IssueSuppression::Refusee);
  EXPECT_EQ(questions.last(), u("Suppression offre|Supprimer l'offre N°OF12_A"));
  // "No" keeps the quotation's table.
  EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'OF12_A'")).toInt(), 1);
  reponse = true;
  s.item = QStringLiteral("2");
  EXPECT_EQ(supprimer_selection(s).issue, IssueSuppression::Supprimee);
  EXPECT_EQ(questions.last(), u("Suppression d'item|Supprimer l'item N°2"));
  EXPECT_EQ(s.item, QStringLiteral(" "));
  const auto m = modele_arbre(lire_arbre());
  EXPECT_EQ(textes(*m, m->index(2, 0)), (QStringList{"1___PSV 1", "2V___PSV 2V", "3___PSV 3"}));
  // An item no longer there: nothing, no question.
  s.item = QStringLiteral("2");
  const int n = questions.size();
  EXPECT_EQ(supprimer_selection(s).issue, IssueSuppression::Rien);
  EXPECT_EQ(questions.size(), n);

  s.item = QStringLiteral(" ");
  const ResultatSuppression r = supprimer_selection(s);
  EXPECT_EQ(r.issue, IssueSuppression::Supprimee);
  EXPECT_TRUE(r.offre_supprimee);
  EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'OF12_A'")).toInt(), 0);
  EXPECT_EQ(test::compteur_offres(), compteur);

  // Only a quotation table's name is ever dropped.
  db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
  ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE \"OF1_A; x\" (a)")));
  s.offre = QStringLiteral("OF1_A; x");
  EXPECT_EQ(supprimer_selection(s).issue, IssueSuppression::Rien);
  EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'OF1_A; x'")).toInt(), 1);
}

// A deletion refused by another program holding the database says why in the user's words,
// without SQLite's, and that nothing was deleted.
TEST_F(Navigateur, ARefusedDeletionSaysNothingWasDeleted) {
  reponse = true;
  Selection s;
  s.offre = QStringLiteral("OF12_A");
  const test::AttenteVerrouCourte courte;
  db::Connexion autre = db::Connexion::ouvrir(test::chemin_offres());
  ASSERT_TRUE(autre.executer(QStringLiteral("BEGIN IMMEDIATE")));
  const ResultatSuppression r = supprimer_selection(s);
  autre.executer(QStringLiteral("ROLLBACK"));
  EXPECT_EQ(r.issue, IssueSuppression::Echec);
  EXPECT_TRUE(r.message.contains(u("est verrouillé"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(u("Rien n'a été supprimé."))) << r.message.toStdString();
  EXPECT_FALSE(r.message.contains(QStringLiteral("SQLite"))) << r.message.toStdString();
  EXPECT_FALSE(r.message.contains(QStringLiteral("database is locked"))) << r.message.toStdString();
  EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'OF12_A'")).toInt(), 1);
}

TEST_F(Navigateur, PriceFrameReadsAndSaves) {
  const auto l = lire_prix(QStringLiteral("OF12_A"), QStringLiteral("2V"));
  ASSERT_TRUE(l);
  EXPECT_EQ(l->repere, QStringLiteral("PSV 2V"));
  EXPECT_EQ(l->figure, QStringLiteral("FIG 2V"));
  EXPECT_TRUE(l->prix.isEmpty());  // a height, no price yet
  EXPECT_FALSE(lire_prix(QStringLiteral("OF12_A"), QStringLiteral("9")));

  const CompteRendu r = enregistrer_prix(QStringLiteral("OF12_A"), QStringLiteral("2"),
                                         QStringLiteral("psv-1"), 2, QStringLiteral("1250.50"));
  EXPECT_TRUE(r.ok);
  ASSERT_EQ(r.messages.size(), 1);
  EXPECT_EQ(r.messages[0].texte_affiche(), u("Enregistrement réussi avec succès"));
  EXPECT_EQ(sql(u("SELECT \"Hauteur\" FROM \"OF12_A\" WHERE \"Item\" = '2'")).toString(), QStringLiteral("1250.50"));
  EXPECT_EQ(sql(u("SELECT \"Quantité\" FROM \"OF12_A\" WHERE \"Item\" = '2'")).toInt(), 2);
  EXPECT_EQ(sql(u("SELECT \"Repère\" FROM \"OF12_A\" WHERE \"Item\" = '2'")).toString(), QStringLiteral("psv-1"));
  // The same-numbered item of another quotation is untouched.
  EXPECT_EQ(sql(u("SELECT \"Repère\" FROM \"OF3_A\" WHERE \"Item\" = '2'")).toString(), QStringLiteral("T-2"));
  // The English screen says it in English.
  definir_langue(QStringLiteral("A"));
  const CompteRendu anglais = enregistrer_prix(QStringLiteral("OF12_A"), QStringLiteral("2"),
                                               QStringLiteral("psv-1"), 2, QStringLiteral("1250.50"));
  definir_langue(QStringLiteral("F"));
  ASSERT_EQ(anglais.messages.size(), 1);
  EXPECT_EQ(anglais.messages[0].texte_affiche(), QStringLiteral("Record saved successfully"));

  // An empty tag or price is refused with its message, nothing written.
  const struct {
    const char* repere;
    const char* prix;
  } refus[] = {{"", "10"}, {"A", ""}, {"A", "123456789"}};
  for (const auto& c : refus) {
    const CompteRendu e = enregistrer_prix(QStringLiteral("OF12_A"), QStringLiteral("2"),
                                           QLatin1String(c.repere), 3, QLatin1String(c.prix));
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.messages.size(), 1);
  }
  EXPECT_EQ(sql(u("SELECT \"Quantité\" FROM \"OF12_A\" WHERE \"Item\" = '2'")).toInt(), 2);
  // An item deleted meanwhile: nothing written, nothing said.
  const CompteRendu absent = enregistrer_prix(QStringLiteral("OF12_A"), QStringLiteral("9"),
                                              QStringLiteral("A"), 1, QStringLiteral("1"));
  EXPECT_TRUE(absent.ok);
  EXPECT_TRUE(absent.messages.isEmpty());
}

// The quantity and the price mark of a stored row are read whole within their range: a damaged
// cell is said, naming quotation, item and column, and never shown as the number it starts with.
TEST_F(Navigateur, ADamagedQuantityOrPriceMarkIsSaidNeverShown) {
  ASSERT_TRUE(enregistrer_prix(QStringLiteral("OF12_A"), QStringLiteral("3"),
                               QStringLiteral("PSV 3"), 1, QStringLiteral("99.5"))
                  .ok);
  const struct {
    const char* colonne;
    const char* valeur;  // nullptr: NULL
    const char* raison;  // nullptr: read
    int quantite;
  } cas[] = {
      {"Quantité", "12abc", "« 12abc » n'est pas un nombre", 0},
      {"Quantité", "1,5", "« 1,5 » n'est pas un nombre", 0},
      {"Quantité", "-2", "« -2 » est hors de l'intervalle", 0},
      {"Quantité", nullptr, "la cellule est vide", 0},
      {"Quantité", " 4 ", nullptr, 4},
      {"Prixfixe", "1x", "« 1x » n'est pas un nombre", 0},
      {"Prixfixe", "2", "« 2 » est hors de l'intervalle", 0},
  };
  for (const auto& c : cas) {
    db::Connexion b = db::Connexion::ouvrir(test::chemin_offres());
    ASSERT_TRUE(b.executer(u("UPDATE \"OF12_A\" SET \"Quantité\" = '1', \"Prixfixe\" = 1 WHERE "
                             "\"Item\" = '3'")));
    ASSERT_TRUE(b.executer(u("UPDATE \"OF12_A\" SET %1 = ? WHERE \"Item\" = '3'")
                               .arg(db::identifiant(u(c.colonne))),
                           {c.valeur ? QVariant(u(c.valeur)) : QVariant(QMetaType(QMetaType::QString))}));
    const auto l = lire_prix(QStringLiteral("OF12_A"), QStringLiteral("3"));
    ASSERT_TRUE(l) << c.colonne;
    EXPECT_EQ(l->repere, QStringLiteral("PSV 3"));
    if (!c.raison) {
      EXPECT_TRUE(l->refus.isEmpty()) << l->refus.toStdString();
      EXPECT_EQ(l->quantite, c.quantite);
      EXPECT_EQ(l->prix, QStringLiteral("99.5"));
      continue;
    }
    EXPECT_TRUE(l->prix.isEmpty()) << c.colonne << " " << (c.valeur ? c.valeur : "NULL");
    for (const QString& attendu : {u("orifex_offre.mdb, offre OF12_A, item 3"),
                                   u("« %1 »").arg(u(c.colonne)), u(c.raison)}) {
      EXPECT_TRUE(l->refus.contains(attendu)) << l->refus.toStdString();
    }
  }
}

// The rows of the fixture hold a height (350) in Hauteur and no price: the price box shows
// none until a price is saved, which marks the row and adds the mark's column to a table
// made before it.
TEST_F(Navigateur, AnUnpricedItemShowsNoPrice) {
  EXPECT_EQ(db::Connexion::ouvrir(test::chemin_offres()).champs(QStringLiteral("OF12_A")).size(),
            NOMBRE_CHAMPS_OFFRE);
  const auto avant = lire_prix(QStringLiteral("OF12_A"), QStringLiteral("3"));
  ASSERT_TRUE(avant);
  EXPECT_TRUE(avant->prix.isEmpty());
  ASSERT_TRUE(enregistrer_prix(QStringLiteral("OF12_A"), QStringLiteral("3"),
                               QStringLiteral("PSV 3"), 1, QStringLiteral("99.5"))
                  .ok);
  EXPECT_EQ(lire_prix(QStringLiteral("OF12_A"), QStringLiteral("3"))->prix, QStringLiteral("99.5"));
  EXPECT_TRUE(lire_prix(QStringLiteral("OF12_A"), QStringLiteral("1"))->prix.isEmpty());
  // The height of the other rows is kept as it was.
  EXPECT_EQ(sql(u("SELECT \"Hauteur\" FROM \"OF12_A\" WHERE \"Item\" = '1'")).toString(),
            QStringLiteral("350"));
  const QStringList champs =
      db::Connexion::ouvrir(test::chemin_offres()).champs(QStringLiteral("OF12_A"));
  EXPECT_EQ(champs.size(), NOMBRE_CHAMPS_OFFRE + 1);
  EXPECT_TRUE(structure_offre_conforme(champs));
  // A second price uses the column already there.
  ASSERT_TRUE(enregistrer_prix(QStringLiteral("OF12_A"), QStringLiteral("1"),
                               QStringLiteral("PSV 1"), 1, QStringLiteral("10"))
                  .ok);
  EXPECT_EQ(lire_prix(QStringLiteral("OF12_A"), QStringLiteral("1"))->prix, QStringLiteral("10"));
}

TEST_F(Navigateur, OperationsWithoutTheirSelectionSaySo) {
  Feuille_treeview* f = ouvrir();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(article_courant.offre_courante, QStringLiteral(" "));
  const struct {
    int bouton;
    const char* noeud;  // "" nothing, else a quotation node
    int message;
  } cas[] = {{6, "", 462}, {4, "", 462}, {6, "OF12_A", 460}, {8, "OF12_A", 461}, {8, "", 461}};
  for (const auto& c : cas) {
    f->charge_arbre();
    if (*c.noeud) f->cliquer_noeud(f->noeud(QLatin1String(c.noeud)));
    bulles.clear();
    QTest::mouseClick(f->bouton(c.bouton), Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{chaine(c.message)}) << c.bouton << c.noeud;
  }
  // Delete with nothing selected does nothing.
  f->charge_arbre();
  bulles.clear();
  QTest::mouseClick(f->bouton(2), Qt::LeftButton);
  EXPECT_TRUE(bulles.empty());
  EXPECT_TRUE(questions.isEmpty());
}

// Escape closes the price frame as its "Quitter" does: a tag, quantity or price typed and not
// saved is not lost unasked; once saved, Escape closes the frame at once.
TEST_F(Navigateur, EchapSurLeCadreDePrix) {
  Feuille_treeview* f = ouvrir();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(cliquer_item(f, QStringLiteral("2___PSV 101 B")).isValid());
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  for (QLineEdit* b : {f->saisie_repere, f->saisie_quantite}) {
    SCOPED_TRACE(b->objectName().toStdString());
    QTest::mouseClick(f->bouton(6), Qt::LeftButton);
    ASSERT_TRUE(f->Frame_ajoutprix->isVisible());
    questions.clear();
    QTest::keyClicks(b, QStringLiteral("7"));
    const QString tape = b->text();
    reponse = false;
    QTest::keyClick(b, Qt::Key_Escape);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(f->Frame_ajoutprix->isVisible());
    EXPECT_EQ(b->text(), tape);
    reponse = true;
    QTest::keyClick(b, Qt::Key_Escape);
    EXPECT_EQ(questions.size(), 2);
    EXPECT_FALSE(f->Frame_ajoutprix->isVisible());
  }
  QTest::mouseClick(f->bouton(6), Qt::LeftButton);
  QTest::keyClicks(f->saisie_prix, QStringLiteral("9"));
  QTest::mouseClick(f->Cmd_save, Qt::LeftButton);
  questions.clear();
  QTest::keyClick(f->saisie_prix, Qt::Key_Escape);
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_FALSE(f->Frame_ajoutprix->isVisible());
  // "Quitter" pressed by keys leaves the keys where Escape leaves them: on the tree, its focus
  // drawn, whatever the window showed before.
  QTest::mouseClick(f->bouton(6), Qt::LeftButton);
  ASSERT_TRUE(f->Frame_ajoutprix->isVisible());
  f->Cmd_quit->setFocus(Qt::OtherFocusReason);
  f->setAttribute(Qt::WA_KeyboardFocusChange, false);
  QTest::keyClick(f->Cmd_quit, Qt::Key_Space);
  QCoreApplication::processEvents();
  EXPECT_FALSE(f->Frame_ajoutprix->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), f->TreeView1);
  EXPECT_TRUE(f->testAttribute(Qt::WA_KeyboardFocusChange));
}

TEST_F(Navigateur, WindowPricesAndDeletesThroughTheTree) {
  Feuille_treeview* f = ouvrir();
  ASSERT_NE(f, nullptr);
  const QModelIndex offre = f->noeud(QStringLiteral("OF12_A"));
  f->TreeView1->expand(offre);
  EXPECT_EQ(article_courant.offre_courante, QStringLiteral("OF12_A"));
  const QModelIndex item = f->noeud(QStringLiteral("2___PSV 101 B"), offre);
  ASSERT_TRUE(item.isValid());
  f->TreeView1->scrollTo(item);
  QTest::mouseClick(f->TreeView1->viewport(), Qt::LeftButton, {}, f->TreeView1->visualRect(item).center());
  EXPECT_EQ(article_courant.item, QStringLiteral("2"));
  QTest::mouseClick(f->bouton(6), Qt::LeftButton);
  ASSERT_TRUE(f->Frame_ajoutprix->isVisible());
  EXPECT_EQ(f->Label_item->text(), QStringLiteral("2"));
  EXPECT_EQ(f->saisie_repere->text(), QStringLiteral("PSV 101 B"));
  f->saisie_repere->clear();
  QTest::keyClicks(f->saisie_repere, QStringLiteral("psv-1"));
  f->saisie_quantite->clear();
  QTest::keyClicks(f->saisie_quantite, QStringLiteral("2x"));
  // A price typed in French keeps its decimals where they were: never 125050.
  f->saisie_prix->clear();
  QTest::keyClicks(f->saisie_prix, QStringLiteral("1250,50 x,"));
  EXPECT_EQ(f->saisie_quantite->text(), QStringLiteral("2"));
  EXPECT_EQ(f->saisie_prix->text(), QStringLiteral("1250.50"));
  bulles.clear();
  QTest::mouseClick(f->Cmd_save, Qt::LeftButton);
  EXPECT_EQ(messages(), QStringList{u("Enregistrement réussi avec succès")});
  EXPECT_EQ(sql(u("SELECT \"Hauteur\" FROM \"OF12_A\" WHERE \"Item\" = '2'")).toString(), QStringLiteral("1250.50"));

  // An empty price is refused with a message.
  f->saisie_prix->clear();
  bulles.clear();
  QTest::mouseClick(f->Cmd_save, Qt::LeftButton);
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_NE(bulles[0].son, 0);
  EXPECT_EQ(sql(u("SELECT \"Hauteur\" FROM \"OF12_A\" WHERE \"Item\" = '2'")).toString(), QStringLiteral("1250.50"));

  // Deleting the item rebuilds the tree; the other items keep their numbers.
  QTest::mouseClick(f->bouton(2), Qt::LeftButton);
  EXPECT_EQ(questions.size(), 1);
  const QModelIndex apres = f->noeud(QStringLiteral("OF12_A"));
  QStringList items;
  for (int i = 0; i < f->TreeView1->model()->rowCount(apres); ++i) {
    items << f->TreeView1->model()->index(i, 0, apres).data().toString();
  }
  EXPECT_EQ(items, (QStringList{"1___PSV 1", "2V___PSV 2V", "3___PSV 3"}));
  EXPECT_EQ(article_courant.offre_courante, QStringLiteral(" "));
  QTest::mouseClick(f->Cmd_exit, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(RegistreFenetres::instance().chargee(fenetres::Feuille_treeview));
}

TEST_F(Navigateur, ReopenQuotationForANewItem) {
  etat_programme.compteur_passage = 3;
  Feuille_treeview* f = ouvrir();
  ASSERT_NE(f, nullptr);
  f->cliquer_noeud(f->noeud(QStringLiteral("OF12_A")));
  QTest::mouseClick(f->bouton(4), Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(RegistreFenetres::instance().chargee(fenetres::Feuille_treeview));
  EXPECT_EQ(etat_programme.ajout_item, 1);
  EXPECT_EQ(etat_programme.indicateur_modif, 1);
  EXPECT_EQ(etat_programme.table_existe, 1);
  EXPECT_EQ(etat_programme.compteur_passage, 4);
  EXPECT_EQ(article_courant.offre_courante, QStringLiteral("OF12_A"));
  // The header of the last row.
  EXPECT_EQ(article_courant.nom_du_client, QStringLiteral("AUTRE CLIENT"));
  EXPECT_EQ(article_courant.revision, 2);
  EXPECT_EQ(article_courant.figure, QStringLiteral("FIG 2V"));
  EXPECT_EQ(article_courant.affaire, QStringLiteral("AFFAIRE"));
  EXPECT_EQ(panneau(6).texte, u("Offre N°:OF12_A"));
  EXPECT_TRUE(panneau(6).visible);
  EXPECT_TRUE(panneau(7).texte.startsWith(u("Item N°:")));
  EXPECT_EQ(etat_accueil().Label_menu1, chaine(234));
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_EQ(bulles[0].titre, chaine(775));
  EXPECT_EQ(bulles[0].texte, chaine(782));
  EXPECT_EQ(bulles[0].son, 0);
  EXPECT_EQ(numero_item_suivant(article_courant.offre_courante), 5);
  // The new item, sized as the entry windows leave it, goes into the reopened quotation under
  // its header and the next number.
  {
    const ArticleCourant ouvert = article_courant;
    const EtatProgramme etat = etat_programme;
    test::article_air();
    ArticleCourant a = article_courant;
    a.offre_courante = ouvert.offre_courante;
    a.nom_du_client = ouvert.nom_du_client;
    a.affaire = ouvert.affaire;
    a.numero_demande = ouvert.numero_demande;
    a.date_de_demande = ouvert.date_de_demande;
    a.revision = ouvert.revision;
    article_courant = a;
    etat_programme = etat;
  }
  article_courant.item = QStringLiteral("5");
  article_courant.repere = QStringLiteral("PSV 5");
  creatable(article_courant, etat_programme, QDate(2024, 5, 17));
  const ResultatEnregistrement e = enregtable(article_courant, etat_programme, QDate(2024, 5, 17));
  ASSERT_EQ(e.issue, IssueEnregistrement::Enregistre) << e.texte.toStdString();
  EXPECT_EQ(sql(u("SELECT \"Repère\" FROM \"OF12_A\" WHERE \"Item\" = '5'")).toString(), QStringLiteral("PSV 5"));

  // Browsing another quotation and leaving: the quotation in progress is current again.
  f = ouvrir();
  f->cliquer_noeud(f->noeud(QStringLiteral("OF3_A")));
  QTest::mouseClick(f->Cmd_exit, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(article_courant.offre_courante, QStringLiteral("OF12_A"));

  // Deleting it ends the add-item mode.
  f = ouvrir();
  f->cliquer_noeud(f->noeud(QStringLiteral("OF12_A")));
  QTest::mouseClick(f->bouton(2), Qt::LeftButton);
  EXPECT_EQ(etat_programme.ajout_item, 0);
  EXPECT_EQ(etat_programme.table_existe, 0);
  EXPECT_EQ(etat_accueil().Label_menu1, chaine(6));
  EXPECT_TRUE(panneau(6).texte.isEmpty());
  QTest::mouseClick(f->Cmd_exit, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(article_courant.offre_courante, QStringLiteral(" "));
}

// Viewing an item loads its row into the record; the item then added to its quotation starts
// as a new item, never from the row that was only viewed.
TEST_F(Navigateur, AnAddedItemTakesNothingFromAViewedItem) {
  ArticleCourant& a = article_courant;
  a.offre_courante = QStringLiteral("OF12_A");
  a.item = QStringLiteral("7");
  a.remarques = QStringLiteral("Peinture RAL 5015");
  a.levier = QStringLiteral("Levier ouvert");
  a.visessai = QStringLiteral("Oui");
  a.nace = QStringLiteral("Nace");
  etat_programme.ajout_item = 1;
  etat_programme.indicateur_modif = 1;
  etat_programme.table_existe = 1;
  creatable(article_courant, etat_programme, QDate(2024, 5, 17));
  ASSERT_EQ(enregtable(article_courant, etat_programme, QDate(2024, 5, 17)).issue,
            IssueEnregistrement::Enregistre);
  // Later, in the browser: item 7 viewed (its row loaded), then "Ajout d'un item".
  a.remarques = a.levier = a.visessai = a.nace = QStringLiteral("?");
  a.item = QStringLiteral("7");
  ASSERT_EQ(documents::charge_folio_courant(article_courant).issue, documents::IssueChargement::charge);
  ASSERT_EQ(a.levier, QStringLiteral("Levier ouvert"));
  ASSERT_TRUE(ajout_item_offre(article_courant, etat_programme, QStringLiteral("OF12_A")));
  EXPECT_TRUE(a.remarques.isEmpty());
  EXPECT_EQ(a.levier, QStringLiteral(" "));
  EXPECT_EQ(a.visessai, QStringLiteral(" "));
  EXPECT_EQ(a.nace, QStringLiteral(" "));
  EXPECT_EQ(a.fluide, QStringLiteral(" "));
  // The quotation's header stays.
  EXPECT_EQ(a.offre_courante, QStringLiteral("OF12_A"));
  EXPECT_EQ(a.nom_du_client, QStringLiteral("RAFFINERIE DU SUD"));
}

TEST_F(Navigateur, DoubleClickAndPrintOpenTheDataSheetOfTheClickedItem) {
  QStringList ouvertes;
  services().fenetres.declarer(fenetres::Feuille_folio, [&] {
    ouvertes << article_courant.offre_courante + QLatin1Char('/') + article_courant.item;
  });
  services().fenetres.declarer(fenetres::Feuille_folio_impression_fiche, [&] {
    ouvertes << QStringLiteral("imprimer ") + article_courant.offre_courante + QLatin1Char('/') +
                    article_courant.item;
  });
  Feuille_treeview* f = ouvrir();
  const QModelIndex a = f->noeud(QStringLiteral("OF3_A"));
  f->TreeView1->expand(f->noeud(QStringLiteral("OF12_A")));
  f->double_clic(f->noeud(QStringLiteral("2___T-2"), a));
  f->cliquer_noeud(f->noeud(QStringLiteral("1___PSV 1"), f->noeud(QStringLiteral("OF12_A"))));
  QTest::mouseClick(f->bouton(8), Qt::LeftButton);
  EXPECT_EQ(ouvertes, (QStringList{"OF3_A/2", "imprimer OF12_A/1"}));

  // Enter on the item the arrows reached opens it as a double click does; on a quotation,
  // nothing opens.
  ouvertes.clear();
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  f->TreeView1->setFocus();
  f->TreeView1->setCurrentIndex(f->noeud(QStringLiteral("OF3_A")));
  QTest::keyClick(f->TreeView1, Qt::Key_Return);
  f->TreeView1->setCurrentIndex(f->noeud(QStringLiteral("1___T-1"), a));
  QTest::keyClick(f->TreeView1, Qt::Key_Return);
  EXPECT_EQ(ouvertes, (QStringList{"OF3_A/1"}));
}

// By keys alone: the browser opens on the tree (not on "Supprimer"), the arrows choose the
// node they highlight as a click does, and the item reached is priced: "Ajout du puht" pressed
// by Enter, the price typed, "Enregistrer" pressed by Enter.
TEST_F(Navigateur, ItemChosenByTheArrowsAndPricedByKeys) {
  Feuille_treeview* f = ouvrir();
  ASSERT_NE(f, nullptr);
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  const auto attendre = [] {
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
  };
  const auto touche = [&attendre](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k), m);
    attendre();
  };
  attendre();
  ASSERT_EQ(QApplication::focusWidget(), f->TreeView1);
  touche(Qt::Key_Down);
  EXPECT_EQ(article_courant.offre_courante, QStringLiteral("OF3_A"));
  touche(Qt::Key_Right);  // open it
  touche(Qt::Key_Down);
  touche(Qt::Key_Down);
  EXPECT_EQ(article_courant.offre_courante, QStringLiteral("OF3_A"));
  EXPECT_EQ(article_courant.item, QStringLiteral("2"));

  for (int i = 0; i < 10 && QApplication::focusWidget() != f->bouton(6); ++i) {
    touche(Qt::Key_Backtab, Qt::ShiftModifier);
  }
  ASSERT_EQ(QApplication::focusWidget(), f->bouton(6));
  touche(Qt::Key_Return);
  ASSERT_TRUE(f->Frame_ajoutprix->isVisible()) << messages().join('|').toStdString();
  EXPECT_EQ(f->Label_item->text(), QStringLiteral("2"));
  EXPECT_EQ(f->saisie_repere->text(), QStringLiteral("T-2"));
  for (int i = 0; i < 10 && QApplication::focusWidget() != f->saisie_prix; ++i) touche(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), f->saisie_prix);
  QTest::keyClicks(f->saisie_prix, QStringLiteral("99.50"));
  touche(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), f->Cmd_save);
  touche(Qt::Key_Return);
  EXPECT_EQ(messages(), QStringList{u("Enregistrement réussi avec succès")});
  EXPECT_EQ(sql(u("SELECT \"Hauteur\" FROM \"OF3_A\" WHERE \"Item\" = '2'")).toString(),
            QStringLiteral("99.50"));
}

// "Ajout du puht" puts the focus, drawn, in the price box: the price is typed at once, and
// Enter there saves it.
// The price frame of an item whose stored quantity is damaged says so and shows no quantity;
// an empty quantity box is refused, never saved as 0; what is typed then repairs the row.
TEST_F(Navigateur, ThePriceFrameRepairsADamagedQuantityAndNeverSavesAnEmptyOne) {
  ASSERT_TRUE(db::Connexion::ouvrir(test::chemin_offres())
                  .executer(u("UPDATE \"OF12_A\" SET \"Quantité\" = '12abc' WHERE \"Item\" = '2'")));
  Feuille_treeview* f = ouvrir();
  ASSERT_NE(f, nullptr);
  f->cliquer_noeud(f->noeud(QStringLiteral("2___PSV 101 B"), f->noeud(QStringLiteral("OF12_A"))));
  const std::int16_t quantite_avant = article_courant.quantite;
  bulles.clear();
  QTest::mouseClick(f->bouton(6), Qt::LeftButton);
  ASSERT_TRUE(f->Frame_ajoutprix->isVisible());
  ASSERT_EQ(messages().size(), 1) << messages().join('|').toStdString();
  EXPECT_TRUE(messages()[0].contains(u("« Quantité » : « 12abc » n'est pas un nombre")))
      << messages()[0].toStdString();
  EXPECT_EQ(f->Label_item->text(), QStringLiteral("2"));
  EXPECT_TRUE(f->saisie_quantite->text().isEmpty());
  EXPECT_TRUE(f->saisie_prix->text().isEmpty());
  EXPECT_EQ(article_courant.quantite, quantite_avant);
  // The frame's wrapped notice shows every line it takes.
  QCoreApplication::processEvents();
  const auto* notice = f->Frame_ajoutprix->findChild<QLabel*>(QStringLiteral("Label_enregistrement"));
  ASSERT_NE(notice, nullptr);
  EXPECT_GE(notice->height(), notice->heightForWidth(notice->width()));

  QTest::keyClicks(f->saisie_prix, QStringLiteral("75"));
  bulles.clear();
  QTest::mouseClick(f->Cmd_save, Qt::LeftButton);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].contains(u("« Quantité » ne peut pas rester vide"))) << messages()[0].toStdString();
  EXPECT_EQ(sql(u("SELECT \"Quantité\" FROM \"OF12_A\" WHERE \"Item\" = '2'")).toString(),
            QStringLiteral("12abc"));
  EXPECT_EQ(sql(u("SELECT \"Hauteur\" FROM \"OF12_A\" WHERE \"Item\" = '2'")).toString(),
            QStringLiteral("350"));

  QTest::keyClicks(f->saisie_quantite, QStringLiteral("3"));
  bulles.clear();
  QTest::mouseClick(f->Cmd_save, Qt::LeftButton);
  EXPECT_EQ(messages(), QStringList{u("Enregistrement réussi avec succès")});
  EXPECT_EQ(sql(u("SELECT \"Quantité\" FROM \"OF12_A\" WHERE \"Item\" = '2'")).toInt(), 3);
  EXPECT_EQ(sql(u("SELECT \"Hauteur\" FROM \"OF12_A\" WHERE \"Item\" = '2'")).toString(),
            QStringLiteral("75"));
}

TEST_F(Navigateur, ThePriceFrameOpensOnThePriceAndEnterSaves) {
  Feuille_treeview* f = ouvrir();
  ASSERT_NE(f, nullptr);
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  f->cliquer_noeud(f->noeud(QStringLiteral("1___T-1"), f->noeud(QStringLiteral("OF3_A"))));
  f->bouton(6)->setFocus(Qt::TabFocusReason);
  QTest::keyClick(f->bouton(6), Qt::Key_Space);
  QCoreApplication::processEvents();
  ASSERT_TRUE(f->Frame_ajoutprix->isVisible()) << messages().join('|').toStdString();
  ASSERT_EQ(QApplication::focusWidget(), f->saisie_prix);
  EXPECT_TRUE(f->testAttribute(Qt::WA_KeyboardFocusChange));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("480"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(messages(), QStringList{u("Enregistrement réussi avec succès")});
  EXPECT_EQ(sql(u("SELECT \"Hauteur\" FROM \"OF3_A\" WHERE \"Item\" = '1'")).toString(),
            QStringLiteral("480"));
  // Saved: Escape closes the frame without a question.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(f->Frame_ajoutprix->isVisible());
  EXPECT_TRUE(questions.isEmpty());
}

// Another workstation saving holds the browser's changes up: the wait is said after a second,
// and "Abandonner" gives the change up with a message that says so; nothing is written or
// deleted, and what was typed stays. Once the other workstation is done, the save goes through.
TEST_F(Navigateur, AWaitForTheDatabaseIsSaidAndGivingItUpChangesNothing) {
  Feuille_treeview* f = ouvrir();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(cliquer_item(f, QStringLiteral("2___PSV 101 B")).isValid());
  QTest::mouseClick(f->bouton(6), Qt::LeftButton);
  ASSERT_TRUE(f->Frame_ajoutprix->isVisible());
  f->saisie_prix->setText(QStringLiteral("1250.50"));
  // Gives up every wait said.
  test::AbandonAttentes abandons;
  const QString abandon = u("L'attente de la base des offres a été abandonnée : rien n'y est écrit.");
  const QString prix = u("SELECT \"Hauteur\" FROM \"OF12_A\" WHERE \"Item\" = '2'");
  {
    test::BaseTenue autre(test::chemin_offres());
    ASSERT_TRUE(autre.tenue());
    bulles.clear();
    QTest::mouseClick(f->Cmd_save, Qt::LeftButton);
    EXPECT_EQ(abandons.dites(), 1);
    ASSERT_EQ(bulles.size(), 1u) << messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(bulles[0].texte.startsWith(abandon)) << bulles[0].texte.toStdString();
  }
  EXPECT_EQ(sql(prix).toString(), QStringLiteral("350"));
  EXPECT_EQ(f->saisie_prix->text(), QStringLiteral("1250.50"));
  bulles.clear();
  QTest::mouseClick(f->Cmd_save, Qt::LeftButton);
  EXPECT_EQ(messages(), QStringList{u("Enregistrement réussi avec succès")});
  EXPECT_EQ(sql(prix).toString(), QStringLiteral("1250.50"));

  {
    test::BaseTenue autre(test::chemin_offres());
    ASSERT_TRUE(autre.tenue());
    bulles.clear();
    QTest::mouseClick(f->bouton(2), Qt::LeftButton);
    EXPECT_EQ(abandons.dites(), 2);
    ASSERT_EQ(bulles.size(), 1u) << messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(bulles[0].texte.startsWith(abandon)) << bulles[0].texte.toStdString();
    EXPECT_TRUE(bulles[0].texte.contains(u("Rien n'est supprimé."))) << bulles[0].texte.toStdString();
  }
  EXPECT_EQ(sql(u("SELECT count(*) FROM \"OF12_A\" WHERE \"Item\" = '2'")).toInt(), 1);
}

// The print button's arrow opens the printing language at once, by F4 or Alt+Down on the
// button as by a click on the arrow, with no menu between; once the language window closes
// (Escape), the focus is back on the button, drawn.
TEST_F(Navigateur, LaFlecheDImpressionOuvreLaLangueDUneTouche) {
  int ouvertures = 0;
  bool menu_vu = false;
  services().fenetres.declarer(fenetres::Feuille_impressionlangue, [&] {
    ++ouvertures;
    menu_vu = menu_vu || QApplication::activePopupWidget() != nullptr;
    // The window has the focus while it shows, as a modal window takes it.
    if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
  });
  Feuille_treeview* f = ouvrir();
  ASSERT_NE(f, nullptr);
  f->resize(1000, 600);  // every toolbar button in sight
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  QToolButton* imprimer = f->bouton(8);
  ASSERT_TRUE(imprimer->isVisible());
  imprimer->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), imprimer);
  QTest::keyClick(imprimer, Qt::Key_F4);
  EXPECT_EQ(ouvertures, 1);
  EXPECT_EQ(QApplication::focusWidget(), imprimer);
  QTest::keyClick(imprimer, Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(ouvertures, 2);
  EXPECT_EQ(QApplication::focusWidget(), imprimer);
  EXPECT_TRUE(f->testAttribute(Qt::WA_KeyboardFocusChange));
  // A click on the arrow, at the button's right edge; a click on the button itself prints.
  QTest::mouseClick(imprimer, Qt::LeftButton, {}, QPoint(imprimer->width() - 3, imprimer->height() / 2));
  EXPECT_EQ(ouvertures, 3);
  EXPECT_FALSE(menu_vu);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  bulles.clear();
  QTest::mouseClick(imprimer, Qt::LeftButton, {}, QPoint(8, imprimer->height() / 2));
  EXPECT_EQ(ouvertures, 3);
  EXPECT_EQ(messages(), QStringList{chaine(461)});
}

// "No" to the deletion of an item leaves no item current: the tree's highlight moves to its
// quotation, so that it never shows an item that "Imprimer un item" would not print.
TEST_F(Navigateur, ApresNonALaSuppressionLeSurlignageSuitLaSelection) {
  Feuille_treeview* f = ouvrir();
  ASSERT_NE(f, nullptr);
  const QModelIndex item = cliquer_item(f, QStringLiteral("1___PSV 1"));
  const QModelIndex offre = f->noeud(QStringLiteral("OF12_A"));
  ASSERT_EQ(article_courant.item, QStringLiteral("1"));
  reponse = false;
  QTest::mouseClick(f->bouton(2), Qt::LeftButton);
  ASSERT_EQ(questions.size(), 1);
  EXPECT_EQ(sql(u("SELECT COUNT(*) FROM \"OF12_A\" WHERE \"Item\" = '1'")).toInt(), 1);
  EXPECT_EQ(article_courant.item, QStringLiteral(" "));
  EXPECT_EQ(article_courant.offre_courante, QStringLiteral("OF12_A"));
  EXPECT_EQ(f->TreeView1->currentIndex(), offre);
  EXPECT_FALSE(f->TreeView1->selectionModel()->isSelected(item));
  // The item highlighted again is printed.
  QStringList imprimes;
  services().fenetres.declarer(fenetres::Feuille_folio_impression_fiche, [&] {
    imprimes << article_courant.offre_courante + QLatin1Char('/') + article_courant.item;
  });
  QTest::mouseClick(f->TreeView1->viewport(), Qt::LeftButton, {}, f->TreeView1->visualRect(item).center());
  QTest::mouseClick(f->bouton(8), Qt::LeftButton, {}, QPoint(8, f->bouton(8)->height() / 2));
  EXPECT_EQ(imprimes, QStringList{QStringLiteral("OF12_A/1")});
}

}  // namespace
