// The gas entry window driven as a user drives it: fields confirmed with Enter in their
// order, Up moving back, the key filter, the checks' messages, the back-pressure dialog, and
// the required area shown once the last field is confirmed.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "common/langue.h"
#include "common/services.h"
#include "common/tables_reference.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "common/ui/touches.h"
#include "sizing/ui/feuille_cpression.h"
#include "sizing/ui/feuille_mdigaz.h"
#include "tests/support/etat_test.h"
#include "tests/support/fenetre_entree_test.h"
#include "tests/support/outils_test.h"

namespace orifex {
namespace {

using test::attendre;

class FenetreGaz : public test::FenetreEntree<Feuille_mdigaz> {
 protected:
  FenetreGaz() : FenetreEntree("1", {QStringLiteral("Feuille_mdigaz")}) {}

  void taper(const QString& texte) {
    QTest::keyClicks(focus(), texte);
    attendre();
  }
  void touche(Qt::Key k) {
    QTest::keyClick(focus(), k);
    attendre();
  }
  void cliquer(QWidget* boite) {
    QTest::mouseClick(boite, Qt::LeftButton);
    attendre();
  }
  // The air example up to the back pressure, in the given units.
  void air_jusqua_contrepression(int unite_temp, const QString& temp, int unite_tarage,
                                 const QString& tarage) {
    w->Combo_unitetemp->choisir(unite_temp);
    w->Combo_unitetempmeca->choisir(unite_temp);
    w->Combo_unitetarage->choisir(unite_tarage);
    w->Combo_unitedebit->choisir(1);
    ChaineSaisie::aller(w->saisie_nomgaz);
    attendre();
    saisir(QStringLiteral("AIR"));
    saisir(QStringLiteral("1.4"));
    saisir(QStringLiteral("28.97"));
    saisir(temp);
    saisir(temp);
    saisir(QStringLiteral("10000"));
    saisir(tarage);
    saisir(QStringLiteral("10"));
  }
};

TEST_F(FenetreGaz, ExempleDeLAirEnBarEtDegresCelsius) {
  test::Environnement env;
  ouvrir();
  EXPECT_EQ(focus(), w->saisie_nomgaz);  // the first row, the name, where typing begins
  w->Combo_unitedebit->choisir(1);  // Kg/H
  ChaineSaisie::aller(w->saisie_nomgaz);
  attendre();
  // Each Enter moves to the next field in the window's order.
  const QList<std::pair<QString, QLineEdit*>> ordre = {
      {QStringLiteral("AIR"), w->saisie_cpcv},
      {QStringLiteral("1.4"), w->saisie_massemol},
      {QStringLiteral("28.97"), w->saisie_temp},
      {QStringLiteral("20"), w->saisie_tempmeca},
      {QStringLiteral("20"), w->saisie_debit},
      {QStringLiteral("10000"), w->saisie_tarage},
      {QStringLiteral("10"), w->saisie_surpression},
      {QStringLiteral("10"), w->saisie_cpression},
      {QStringLiteral(""), w->saisie_soufflet},       // empty back pressure: atmospheric
      {QStringLiteral(""), w->saisie_z},              // bellows taken from its list ("Non")
      {QStringLiteral(""), w->saisie_disquerupture},  // empty Z becomes 1
  };
  for (const auto& [texte, suivant] : ordre) {
    saisir(texte);
    ASSERT_EQ(focus(), suivant) << suivant->objectName().toStdString();
  }
  EXPECT_EQ(w->saisie_densitegaz->text(), QStringLiteral("1"));
  EXPECT_EQ(w->saisie_cpression->text(), QStringLiteral("0"));
  EXPECT_EQ(article_courant.naturecpression, QStringLiteral("ATM"));
  EXPECT_EQ(w->saisie_soufflet->text(), chaine(72));
  EXPECT_EQ(w->saisie_z->text(), QStringLiteral("1"));
  EXPECT_FALSE(w->Cmd_ok->isVisible());

  saisir(QString());  // no rupture disc
  EXPECT_EQ(w->saisie_disquerupture->text(), QStringLiteral("1"));
  EXPECT_TRUE(w->Cmd_ok->isVisible());
  EXPECT_EQ(focus(), w->Cmd_ok);
  const ArticleCourant& a = article_courant;
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 10.05);
  EXPECT_FLOAT_EQ(a.section_calculee_sq, 1.558f);
  EXPECT_FLOAT_EQ(a.valdiscrupt, 1.0f);
  EXPECT_FLOAT_EQ(a.valreglageressort, 10.0f);
  EXPECT_FLOAT_EQ(a.pression_service, 9.0f);
  EXPECT_EQ(w->Label_reglageressort->text(), QStringLiteral("10"));
  EXPECT_TRUE(w->Label_section_calculee->text().contains(QStringLiteral("10.05")));
  EXPECT_TRUE(w->Label_section_calculee->text().contains(QStringLiteral("1.558")));
  EXPECT_TRUE(bulles.isEmpty()) << bulles.value(0).texte.toStdString();

  // Up from the last field goes back to Z and hides the OK button.
  ChaineSaisie::aller(w->saisie_disquerupture);
  attendre();
  touche(Qt::Key_Up);
  EXPECT_EQ(focus(), w->saisie_z);
  EXPECT_FALSE(w->Cmd_ok->isVisible());
}

// In English the perfect gases are listed in the order of their English names (the table
// keeps the French one), as a chemist's index orders them, and a gas picked there fills its
// own row's values.
TEST_F(FenetreGaz, LesGazParfaitsSontDansLOrdreDeLaLangue) {
  test::Environnement env(QStringLiteral(ORIFEX_REFERENCE_DB));
  definir_langue(QStringLiteral("A"));
  ouvrir();
  w->Cmd_gaz->click();
  attendre();
  ASSERT_TRUE(w->Listegaz->isVisible());
  QStringList noms;
  for (int i = 0; i < w->Listegaz->count(); ++i) noms << w->Listegaz->item(i)->text();
  ASSERT_GT(noms.size(), 2);
  // In a chemist's order: the locants set aside, so that 1,3-BUTADIENE stands among the B's.
  QStringList triees = noms;
  std::stable_sort(triees.begin(), triees.end(), avant_en_ordre_chimique);
  EXPECT_EQ(noms, triees);
  EXPECT_EQ(noms.mid(0, 2), (QStringList{QStringLiteral("ACETYLENE"), QStringLiteral("AIR")}));
  const auto gaz = tables_reference().gaz_parfaits();
  ASSERT_TRUE(gaz);
  QStringList table;
  for (const GazParfait& g : *gaz) table << g.nom_anglais;
  EXPECT_NE(noms, table) << "the shipped table is no longer in French order: pick another check";
  // The last English name, picked by keys, fills its own row.
  w->Listegaz->setCurrentRow(noms.size() - 1);
  QTest::keyClick(w->Listegaz, Qt::Key_Return);
  attendre();
  const GazParfait* choisi = nullptr;
  for (const GazParfait& g : *gaz) {
    if (g.nom_anglais == noms.last()) choisi = &g;
  }
  ASSERT_NE(choisi, nullptr);
  EXPECT_EQ(w->saisie_nomgaz->text(), noms.last());
  EXPECT_EQ(w->saisie_massemol->text(), choisi->masse_mol.trimmed());
  EXPECT_EQ(w->saisie_cpcv->text(), choisi->cp_cv.trimmed());
  definir_langue(QStringLiteral("F"));
}

// The perfect gases and the coefficients C of the shipped tables, each entry of their lists
// picked by a click and by the keys (the gases from the name box: Tab to "Gaz parfait", Space;
// the coefficients from the Cp/cv box: F4), in either interface language.
class ListesDuGaz : public FenetreGaz {
 protected:
  void TearDown() override {
    FenetreGaz::TearDown();
    definir_tables_reference(nullptr);
    definir_langue(QStringLiteral("F"));
  }
  void gaz_au_clavier(int k) { entree_depuis_la_boite(w->saisie_nomgaz, w->Cmd_gaz, w->Listegaz, k); }
  void c_au_clavier(int k) {
    ChaineSaisie::aller(w->saisie_cpcv);
    attendre();
    frapper(Qt::Key_F4);
    ASSERT_TRUE(w->Frame_calculk->isVisible());
    entree_au_clavier(w->List_c, k);
  }
};

TEST_F(ListesDuGaz, ChaqueGazEtChaqueCRemplissentLeurPropreLigne) {
  test::Environnement env(QStringLiteral(ORIFEX_REFERENCE_DB));
  const auto gaz = tables_reference().gaz_parfaits();
  const auto c = tables_reference().coefficients_c();
  ASSERT_TRUE(gaz && c);
  ASSERT_EQ(gaz->size(), 36);
  for (const char* langue : {"F", "A"}) {
    SCOPED_TRACE(langue);
    definir_langue(QLatin1String(langue));
    const bool anglais = QLatin1String(langue) == QLatin1String("A");
    ouvrir();
    ASSERT_EQ(w->Listegaz->count(), gaz->size());
    for (const bool clavier : {false, true}) {
      for (int k = 0; k < w->Listegaz->count(); ++k) {
        const QString texte = w->Listegaz->item(k)->text();
        SCOPED_TRACE((clavier ? "keys, " : "click, ") + texte.toStdString());
        const GazParfait* ligne = nullptr;
        for (const GazParfait& g : *gaz) {
          if ((anglais ? g.nom_anglais : g.nom_francais) != texte) continue;
          ASSERT_EQ(ligne, nullptr) << "two rows of one name";
          ligne = &g;
        }
        ASSERT_NE(ligne, nullptr);
        w->saisie_massemol->clear();
        w->saisie_cpcv->clear();
        if (clavier) {
          gaz_au_clavier(k);
        } else {
          cliquer_entree(w->Cmd_gaz, w->Listegaz, k);
        }
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_FALSE(w->Listegaz->isVisible());
        EXPECT_EQ(w->saisie_nomgaz->text(), texte);
        EXPECT_EQ(article_courant.nomgaz, texte);
        EXPECT_EQ(w->saisie_massemol->text(), ligne->masse_mol.trimmed());
        EXPECT_EQ(w->saisie_cpcv->text(), ligne->cp_cv.trimmed());
        EXPECT_FALSE(w->saisie_densitegaz->text().isEmpty());
        EXPECT_EQ(focus(), w->saisie_temp);
        EXPECT_TRUE(bulles.isEmpty()) << bulles.value(0).texte.toStdString();
      }
    }
    ASSERT_EQ(w->List_c->count(), 0);  // filled when asked for
    for (const bool clavier : {false, true}) {
      for (int k = 0; k < c->size(); ++k) {
        SCOPED_TRACE((clavier ? "keys, C " : "click, C ") + c->at(k).c.toStdString());
        w->saisie_cpcv->clear();
        if (clavier) {
          c_au_clavier(k);
        } else {
          cliquer_entree(w->Cmd_gaz1, w->List_c, k);
        }
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(w->List_c->count(), c->size());
        EXPECT_EQ(w->List_c->item(k)->text(), c->at(k).c);
        EXPECT_FALSE(w->Frame_calculk->isVisible());
        EXPECT_EQ(w->saisie_cpcv->text(), c->at(k).k.trimmed());
        EXPECT_FLOAT_EQ(article_courant.cp_cv, c->at(k).k.toFloat());
        EXPECT_EQ(focus(), w->saisie_massemol);
        EXPECT_TRUE(bulles.isEmpty()) << bulles.value(0).texte.toStdString();
      }
    }
    // Escape closes the coefficients' frame unpicked, the focus back in the Cp/cv box.
    ChaineSaisie::aller(w->saisie_cpcv);
    attendre();
    frapper(Qt::Key_F4);
    ASSERT_TRUE(w->Frame_calculk->isVisible());
    frapper(Qt::Key_Escape);
    EXPECT_FALSE(w->Frame_calculk->isVisible());
    EXPECT_EQ(focus(), w->saisie_cpcv);
    ASSERT_NE(RegistreFenetres::instance().fenetre(Feuille_mdigaz::kNom), nullptr);
    RegistreFenetres::instance().decharger(Feuille_mdigaz::kNom);
    attendre();
  }
}

// A pick whose row the table no longer holds under that name (the table written since the
// list was filled) is said and fills nothing; the list is read again, and the next pick fills
// the row it names now. The same for a gas and for a coefficient C.
TEST_F(ListesDuGaz, UnChoixQuiNeRepondPlusEstDit) {
  test::Environnement env(QStringLiteral(ORIFEX_REFERENCE_DB));
  ouvrir();
  TablesMemoire ecrite = TablesMemoire::copie(tables_reference());
  ASSERT_TRUE(ecrite.gaz_parfaits_ && ecrite.coefficients_c_);
  // The list filled from the file, then the table written: its first row moved to the end.
  ecrite.gaz_parfaits_->append(ecrite.gaz_parfaits_->takeFirst());
  definir_tables_reference(&ecrite);

  const auto air = w->Listegaz->findItems(QStringLiteral("AIR"), Qt::MatchExactly);
  ASSERT_EQ(air.size(), 1);
  cliquer_entree(w->Cmd_gaz, w->Listegaz, w->Listegaz->row(air.first()));
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_TRUE(bulles[0].texte.contains(QStringLiteral("« AIR »"))) << bulles[0].texte.toStdString();
  EXPECT_TRUE(bulles[0].texte.contains(QStringLiteral("gazparfaits")));
  EXPECT_TRUE(w->saisie_nomgaz->text().isEmpty());
  EXPECT_TRUE(w->saisie_massemol->text().isEmpty());
  EXPECT_EQ(focus(), w->Cmd_gaz);
  bulles.clear();
  cliquer_entree(w->Cmd_gaz, w->Listegaz,
                 w->Listegaz->row(w->Listegaz->findItems(QStringLiteral("AIR"), Qt::MatchExactly).first()));
  EXPECT_TRUE(bulles.isEmpty());
  EXPECT_EQ(w->saisie_nomgaz->text(), QStringLiteral("AIR"));
  EXPECT_EQ(w->saisie_massemol->text(), QStringLiteral("28.97"));

  // The coefficients C, read as their list opens, written while it is open, picked by the keys:
  // said, the frame kept open on its list read again.
  const QString cp_cv = w->saisie_cpcv->text();
  bulles.clear();
  ChaineSaisie::aller(w->saisie_cpcv);
  attendre();
  frapper(Qt::Key_F4);
  ASSERT_TRUE(w->Frame_calculk->isVisible());
  ecrite.coefficients_c_->append(ecrite.coefficients_c_->takeFirst());
  entree_au_clavier(w->List_c, 1);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_TRUE(bulles[0].texte.contains(QStringLiteral("coefficientC"))) << bulles[0].texte.toStdString();
  EXPECT_EQ(w->saisie_cpcv->text(), cp_cv);
  EXPECT_TRUE(w->Frame_calculk->isVisible());
  EXPECT_EQ(focus(), w->List_c);
  bulles.clear();
  entree_au_clavier(w->List_c, 1);
  EXPECT_TRUE(bulles.isEmpty());
  EXPECT_EQ(w->saisie_cpcv->text(), ecrite.coefficients_c_->at(1).k.trimmed());
  EXPECT_FALSE(w->Frame_calculk->isVisible());
}

TEST_F(FenetreGaz, RouteDuClavierJusquALUniteDeDebit) {
  // A new user with the keyboard only: the air example with its flow in Kg/H picked from the
  // flow unit list, which F4 opens from the flow box.
  test::Environnement env;
  ouvrir();
  ASSERT_EQ(focus(), w->saisie_nomgaz);  // the window opens on the name; left empty, Enter
  touche(Qt::Key_Return);                  // goes on to Cp/cv
  ASSERT_EQ(focus(), w->saisie_cpcv);
  taper_sur(QStringLiteral("1.4"));
  frapper(Qt::Key_Tab);  // Tab moves on as Enter
  ASSERT_EQ(focus(), w->saisie_massemol);
  entrer(QStringLiteral("28.97"));
  ASSERT_EQ(focus(), w->saisie_temp);

  // The temperature's unit list opens from its box and closes unchanged; Tab then confirms
  // the temperature in the unit shown.
  confirmer_par_la_liste(QStringLiteral("20"), w->Combo_unitetemp);
  EXPECT_EQ(focus(), w->saisie_tempmeca);
  EXPECT_EQ(w->Combo_unitetemp->currentText(), QStringLiteral("°Celsius"));
  EXPECT_FLOAT_EQ(article_courant.valtemp, 20.0f);
  frapper(Qt::Key_Return);
  ASSERT_EQ(focus(), w->saisie_debit);

  // The flow, then its unit, which nothing changes but its popup: Kg/H.
  taper_sur(QStringLiteral("10000"));
  unite_de_debit_au_clavier(1);
  EXPECT_EQ(article_courant.unitedebit, QStringLiteral("Kg/H"));
  EXPECT_EQ(focus(), w->saisie_tarage);
  EXPECT_FLOAT_EQ(article_courant.valdebit, 10000.0f);
  EXPECT_EQ(article_courant.indicateur_unitdebit, 0);

  // Shift+Tab goes back up the column as Up does, Tab down it again.
  taper_sur(QStringLiteral("10"));
  frapper(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(focus(), w->saisie_debit);
  frapper(Qt::Key_Tab);
  ASSERT_EQ(focus(), w->saisie_tarage);
  EXPECT_EQ(w->saisie_tarage->text(), QStringLiteral("10"));
  frapper(Qt::Key_Return);
  ASSERT_EQ(focus(), w->saisie_surpression);
  for (int i = 0; i < 5; ++i) frapper(Qt::Key_Return);  // 10 %, ATM, no bellows, Z 1, no disc
  EXPECT_TRUE(w->Cmd_ok->isVisible());
  EXPECT_DOUBLE_EQ(double(article_courant.section_calculee), 10.05);
  EXPECT_TRUE(bulles.isEmpty()) << bulles.value(0).texte.toStdString();
}

TEST_F(FenetreGaz, TabRemplitLesBoitesDansLOrdre) {
  // "50 Tab 80 Tab 300 Tab" from the relieving temperature: each value in its own box, held in
  // the item, none dropped on a unit list; Tab has confirmed each as Enter does.
  test::Environnement env;
  ouvrir();
  w->Combo_unitedebit->choisir(1);  // Kg/H
  for (const char* t : {"1.4", "28.97"}) saisir(QLatin1String(t));
  ASSERT_EQ(focus(), w->saisie_temp);
  for (const char* t : {"50", "80", "300"}) {
    QTest::keyClicks(focus(), QLatin1String(t));
    frapper(Qt::Key_Tab);
  }
  EXPECT_EQ(w->saisie_temp->text(), QStringLiteral("50"));
  EXPECT_EQ(w->saisie_tempmeca->text(), QStringLiteral("80"));
  EXPECT_EQ(w->saisie_debit->text(), QStringLiteral("300"));
  EXPECT_EQ(focus(), w->saisie_tarage);
  EXPECT_FLOAT_EQ(article_courant.valtemp, 50.0f);
  EXPECT_FLOAT_EQ(article_courant.valtempmeca, 80.0f);
  EXPECT_FLOAT_EQ(article_courant.valdebit, 300.0f);
  for (ListeUnites* l : {w->Combo_unitetemp, w->Combo_unitetempmeca}) {
    EXPECT_EQ(l->currentIndex(), 0) << l->objectName().toStdString();
  }
  EXPECT_EQ(w->Combo_unitedebit->currentIndex(), 1);
  EXPECT_TRUE(bulles.isEmpty()) << bulles.value(0).texte.toStdString();

  // The rest by Tab as well: set pressure, the 10 % proposed, atmospheric, no bellows, Z 1,
  // no rupture disc. The area of 300 kg/h of air at 50 °C from the 10.05 cm² of 10 000 kg/h
  // at 20 °C under the same pressures: A grows as W x sqrt(T), 10.05 x 0.03 x
  // sqrt(323.15 / 293.15) = 0.3166 cm².
  QTest::keyClicks(focus(), QStringLiteral("10"));
  for (int i = 0; i < 10 && !w->Cmd_ok->isVisible(); ++i) frapper(Qt::Key_Tab);
  EXPECT_TRUE(w->Cmd_ok->isVisible());
  EXPECT_EQ(w->saisie_surpression->text(), QStringLiteral("10"));
  EXPECT_NEAR(double(article_courant.section_calculee), 0.3166, 0.006);
}

TEST_F(FenetreGaz, MemeServiceEnPsigEtFahrenheit) {
  // 145.04 Psig = 10.00 bar g, 68 °F = 20 °C: the same area.
  test::Environnement env;
  ouvrir();
  air_jusqua_contrepression(1, QStringLiteral("68"), 1, QStringLiteral("145.04"));
  EXPECT_FLOAT_EQ(article_courant.valtarage, 10.0f);
  EXPECT_FLOAT_EQ(article_courant.valtemp, 20.0f);
  EXPECT_FLOAT_EQ(article_courant.valtempk, 293.15f);
  saisir(QString());
  saisir(QString());
  saisir(QString());
  saisir(QString());
  EXPECT_DOUBLE_EQ(double(article_courant.section_calculee), 10.05);
  EXPECT_FLOAT_EQ(article_courant.section_calculee_sq, 1.558f);
  EXPECT_FLOAT_EQ(article_courant.pression_service, 130.54f);  // 0.9 × 145.04 in Psig
}

TEST_F(FenetreGaz, FlecheHautRemonteDUnChamp) {
  test::Environnement env;
  ouvrir();
  struct Cas {
    QLineEdit* depuis;
    QLineEdit* vers;
  };
  const Cas cas[] = {
      {w->saisie_massemol, w->saisie_cpcv},         {w->saisie_temp, w->saisie_massemol},
      {w->saisie_tempmeca, w->saisie_temp},         {w->saisie_debit, w->saisie_tempmeca},
      {w->saisie_tarage, w->saisie_debit},          {w->saisie_surpression, w->saisie_tarage},
      {w->saisie_cpression, w->saisie_surpression}, {w->saisie_soufflet, w->saisie_cpression},
      {w->saisie_z, w->saisie_cpression},           {w->saisie_disquerupture, w->saisie_z}};
  for (const Cas& c : cas) {
    ChaineSaisie::aller(c.depuis);
    attendre();
    touche(Qt::Key_Up);
    EXPECT_EQ(focus(), c.vers) << c.depuis->objectName().toStdString();
  }
  // Up from Cp/cv goes to the name, as Enter comes down from it.
  ChaineSaisie::aller(w->saisie_cpcv);
  attendre();
  touche(Qt::Key_Up);
  EXPECT_EQ(focus(), w->saisie_nomgaz);
}

TEST_F(FenetreGaz, OrificeImposeSansDebit) {
  test::Environnement env;
  article_courant.choixcalcul = QStringLiteral("Orifice impose");
  ouvrir();
  EXPECT_FALSE(w->saisie_debit->isVisible());
  ChaineSaisie::aller(w->saisie_tempmeca);
  attendre();
  saisir(QStringLiteral("20"));
  EXPECT_EQ(focus(), w->saisie_tarage);
  touche(Qt::Key_Up);
  EXPECT_EQ(focus(), w->saisie_tempmeca);
}

TEST_F(FenetreGaz, FiltreDesTouches) {
  test::Environnement env;
  ouvrir();
  ChaineSaisie::aller(w->saisie_tarage);
  attendre();
  // The comma is the decimal sign; the "." after it is a second one, refused.
  taper(QStringLiteral("1a 2,-5.x"));
  EXPECT_EQ(w->saisie_tarage->text(), QStringLiteral("12.5"));
  ChaineSaisie::aller(w->saisie_temp);
  attendre();
  taper(QStringLiteral("-20b"));
  EXPECT_EQ(w->saisie_temp->text(), QStringLiteral("-20"));
  ChaineSaisie::aller(w->saisie_nomgaz);
  attendre();
  taper(QStringLiteral("Gaz n°2"));
  EXPECT_EQ(w->saisie_nomgaz->text(), QStringLiteral("Gaz n°2"));
  EXPECT_EQ(article_courant.nomgaz, QStringLiteral("Gaz n°2"));
}

TEST_F(FenetreGaz, MessagesDesChamps) {
  test::Environnement env;
  ouvrir();
  // Empty Cp/cv: 203/202, not waiting, the focus stays.
  ChaineSaisie::aller(w->saisie_cpcv);
  attendre();
  touche(Qt::Key_Return);
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(bulles[0].titre, chaine(203));
  EXPECT_FALSE(bulles[0].modal);
  EXPECT_EQ(focus(), w->saisie_cpcv);

  // Cp/cv 3.01: a beep only, the box keeps the focus, cp_cv 0.
  bulles.clear();
  saisir(QStringLiteral("3.01"));
  EXPECT_EQ(focus(), w->saisie_cpcv);
  EXPECT_FLOAT_EQ(article_courant.cp_cv, 0.0f);
  EXPECT_TRUE(bulles.isEmpty());
  saisir(QStringLiteral("1.4"));
  EXPECT_EQ(focus(), w->saisie_massemol);
  EXPECT_FLOAT_EQ(article_courant.c1, 356.06f);

  // Molecular mass 0: 205/204.
  saisir(QStringLiteral("0"));
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(bulles[0].texte, chaine(204));
  EXPECT_EQ(focus(), w->saisie_massemol);
  saisir(QStringLiteral("16.04"));
  EXPECT_EQ(w->saisie_densitegaz->text(), QStringLiteral("0.553"));

  // A relieving temperature of 0 °C is a temperature, not an empty field.
  bulles.clear();
  saisir(QStringLiteral("0"));
  EXPECT_TRUE(bulles.isEmpty());
  EXPECT_EQ(focus(), w->saisie_tempmeca);
  EXPECT_EQ(w->saisie_tempmeca->text(), QStringLiteral("0"));
  // 537.81 °C is refused with 601/600 and the focus goes back.
  ChaineSaisie::aller(w->saisie_temp);
  attendre();
  saisir(QStringLiteral("537.81"));
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(bulles[0].titre, chaine(601));
  EXPECT_EQ(bulles[0].son, 13);
  EXPECT_EQ(focus(), w->saisie_temp);
  saisir(QStringLiteral("537.8"));
  EXPECT_EQ(focus(), w->saisie_tempmeca);
  saisir(QStringLiteral("20"));
  saisir(QStringLiteral("1000"));

  // Set pressure 1 Psig (0.07 bar g): 607/606; 2 Psig (0.14) passes.
  bulles.clear();
  w->Combo_unitetarage->choisir(1);
  ChaineSaisie::aller(w->saisie_tarage);
  attendre();
  saisir(QStringLiteral("1"));
  ASSERT_FALSE(bulles.isEmpty());
  EXPECT_EQ(bulles[0].texte, chaine(606));
  EXPECT_EQ(focus(), w->saisie_tarage);
  w->Combo_unitetarage->choisir(0);
  ChaineSaisie::aller(w->saisie_tarage);
  attendre();
  saisir(QStringLiteral("10"));
  EXPECT_EQ(focus(), w->saisie_surpression);

  // Overpressure 15 refused (617/616), 16 passes.
  bulles.clear();
  saisir(QStringLiteral("15"));
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(bulles[0].titre, chaine(617));
  EXPECT_EQ(focus(), w->saisie_surpression);
  saisir(QStringLiteral("16"));
  EXPECT_EQ(focus(), w->saisie_cpression);

  // A back pressure above the set pressure: 603/602, the chain stops there.
  bulles.clear();
  saisir(QStringLiteral("10.5"));
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(bulles[0].titre, chaine(603));
  EXPECT_FALSE(bulles[0].modal);
  EXPECT_EQ(focus(), w->saisie_cpression);

  // Z 3.01: a beep, the focus stays, Z 0; "0,9" is held as 0.9.
  saisir(QStringLiteral("0"));
  EXPECT_EQ(focus(), w->saisie_soufflet);
  saisir(QString());
  EXPECT_EQ(focus(), w->saisie_z);
  bulles.clear();
  saisir(QStringLiteral("3.01"));
  EXPECT_EQ(focus(), w->saisie_z);
  EXPECT_FLOAT_EQ(article_courant.facteur_z, 0.0f);
  w->saisie_z->setText(QStringLiteral("0,9"));
  EXPECT_EQ(w->saisie_z->text(), QStringLiteral("0.9"));
  EXPECT_FLOAT_EQ(article_courant.facteur_z, 0.9f);

  // Rupture-disc factor 1.2: refused with a message, the text stays, nothing computed.
  touche(Qt::Key_Return);
  EXPECT_EQ(focus(), w->saisie_disquerupture);
  saisir(QStringLiteral("1.2"));
  EXPECT_EQ(w->saisie_disquerupture->text(), QStringLiteral("1.2"));
  EXPECT_FALSE(w->Cmd_ok->isVisible());
  EXPECT_EQ(double(article_courant.section_calculee), 0.0);
  saisir(QStringLiteral("0.9"));
  EXPECT_TRUE(w->Cmd_ok->isVisible());
  EXPECT_FLOAT_EQ(article_courant.valdiscrupt, 0.9f);
}

TEST_F(FenetreGaz, NoticeSousUnBarUneFoisParValeur) {
  test::Environnement env;
  ouvrir();
  ChaineSaisie::aller(w->saisie_tarage);
  attendre();
  saisir(QStringLiteral("0.5"));
  // The notice 662/557 once, and the focus back in the set pressure; confirming the same
  // value again goes on without it.
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(bulles[0].titre, chaine(662));
  EXPECT_EQ(focus(), w->saisie_tarage);
  touche(Qt::Key_Return);
  EXPECT_EQ(bulles.size(), 1);
  EXPECT_EQ(focus(), w->saisie_surpression);
  ChaineSaisie::aller(w->saisie_tarage);
  attendre();
  ChaineSaisie::aller(w->saisie_surpression);
  attendre();
  EXPECT_EQ(bulles.size(), 1);
  // Another value below 1 bar g brings it once more.
  ChaineSaisie::aller(w->saisie_tarage);
  attendre();
  saisir(QStringLiteral("0.6"));
  EXPECT_EQ(bulles.size(), 2);
}

TEST_F(FenetreGaz, IsoSousUnBar) {
  test::Environnement env;
  article_courant.api_520 = QStringLiteral("4");
  article_courant.choixnorme = QStringLiteral("ISO 4126-1");
  ouvrir();
  ChaineSaisie::aller(w->saisie_tarage);
  attendre();
  saisir(QStringLiteral("0.5"));
  EXPECT_EQ(w->saisie_surpression->text(), QStringLiteral("0.1"));
  EXPECT_FALSE(w->Combo_coefecoulgaz->isVisible());
  EXPECT_TRUE(w->saisie_surpressioniso->isVisible());
  EXPECT_FLOAT_EQ(article_courant.valsurpression, 0.1f);
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(bulles[0].titre, chaine(533));
  EXPECT_EQ(bulles[0].texte, chaine(545));
  EXPECT_EQ(focus(), w->saisie_cpression);
}

TEST_F(FenetreGaz, ContrePressionConstanteParLeDialogue) {
  test::Environnement env;
  ouvrir();
  air_jusqua_contrepression(0, QStringLiteral("20"), 0, QStringLiteral("10"));
  ASSERT_EQ(focus(), w->saisie_cpression);
  // 7 bar g constant: subcritical, Kb 0.96; the dialog sends the focus to the bellows.
  repondre_dialogue("Cmd_cpressionconstante");
  saisir(QStringLiteral("7"));
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_gazcpression")));
  EXPECT_EQ(article_courant.naturecpression, QStringLiteral("Constante"));
  EXPECT_FLOAT_EQ(article_courant.correction_cpression, 0.96f);
  EXPECT_EQ(w->Label_cpression->text(), chaine(759));
  EXPECT_EQ(focus(), w->saisie_soufflet);
  saisir(QString());  // "Non"
  saisir(QString());  // Z 1
  saisir(QString());  // no disc
  // Spring setting 10 − 7 = 3; area 10.05 / 0.96 before rounding: 10.4707 → 10.47.
  EXPECT_FLOAT_EQ(article_courant.valreglageressort, 3.0f);
  EXPECT_DOUBLE_EQ(double(article_courant.section_calculee), 10.47);
}

TEST_F(FenetreGaz, ContrePressionVariableForceLeSoufflet) {
  test::Environnement env;
  ouvrir();
  air_jusqua_contrepression(0, QStringLiteral("20"), 0, QStringLiteral("10"));
  // 3 bar g variable (30 %): bellows forced, list disabled, focus to Z.
  repondre_dialogue("Cmd_cpressionvariable");
  saisir(QStringLiteral("3"));
  EXPECT_EQ(article_courant.soufflet, QStringLiteral("Oui"));
  EXPECT_EQ(w->saisie_soufflet->text(), chaine(71));
  EXPECT_FALSE(w->Combo_soufflet->isEnabled());
  EXPECT_EQ(focus(), w->saisie_z);
  ASSERT_FALSE(bulles.isEmpty());
  EXPECT_EQ(bulles.last().texte, chaine(641));
  // A click into Z asks again for the nature of the back pressure before the focus lands.
  repondre_dialogue("Cmd_cpressionvariable");
  cliquer(w->saisie_z);
  EXPECT_EQ(focus(), w->saisie_z);
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_gazcpression")));
}

TEST_F(FenetreGaz, ClicReverifieLesChampsAuDessus) {
  test::Environnement env;
  ouvrir();
  // A click into the set pressure with an empty Cp/cv stops at the first check.
  cliquer(w->saisie_tarage);
  ASSERT_FALSE(bulles.isEmpty());
  EXPECT_EQ(bulles[0].titre, chaine(203));
  EXPECT_EQ(focus(), w->saisie_cpcv);
}

TEST_F(FenetreGaz, BoutonOkGardeLesUnitesEtOuvreLaSelection) {
  test::Environnement env;
  static int ouvertures;
  ouvertures = 0;
  services().fenetres.declarer(fenetres::Feuille_calcul, [] { ++ouvertures; });
  ouvrir();
  air_jusqua_contrepression(1, QStringLiteral("68"), 1, QStringLiteral("145.04"));
  saisir(QString());
  saisir(QString());
  saisir(QString());
  saisir(QString());
  ASSERT_TRUE(w->Cmd_ok->isVisible());
  touche(Qt::Key_Return);
  EXPECT_EQ(ouvertures, 1);
  EXPECT_FALSE(w->Cmd_ok->isVisible());
  const auto& s = etat_programme.index_unites_gaz;
  EXPECT_EQ(s[0], 1);
  EXPECT_EQ(s[1], 1);
  EXPECT_EQ(s[2], 1);
  EXPECT_EQ(s[3], 1);
  EXPECT_EQ(s[4], 0);
  EXPECT_EQ(s[5], 0);
}

}  // namespace
}  // namespace orifex
