// The liquid entry window driven as a user drives it: a usual liquid picked from the list,
// fields confirmed with Enter, the area shown once the rupture-disc factor is confirmed; the
// superheated-water frame with its flow split into steam and water; the ISO 4126-1 overpressure
// below 1 bar g; the viscosity units.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>

#include "affaire/article.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "common/ui/touches.h"
#include "sizing/eau_surchauffee.h"
#include "sizing/liquide_tables.h"
#include "sizing/ui/feuille_entree.h"
#include "sizing/ui/feuille_mdiliquide.h"
#include "tests/support/etat_test.h"
#include "tests/support/fenetre_entree_test.h"
#include "tests/support/outils_test.h"

namespace orifex {
namespace {

using test::attendre;

class FenetreLiquide : public test::FenetreEntree<Feuille_mdiliquide> {
 protected:
  FenetreLiquide() : FenetreEntree("2", {QStringLiteral("Feuille_mdiliquide")}) {}

  void choisir_liquide(const QString& nom) {
    w->Cmd_liquide->click();
    attendre();
    const auto items = w->List_liquide->findItems(nom, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << nom.toStdString();
    const QRect r = w->List_liquide->visualItemRect(items.first());
    QTest::mouseClick(w->List_liquide->viewport(), Qt::LeftButton, {}, r.center());
    attendre();
  }
  // 10 000 l/h of water at 20 °C, set 10 bar g, 10 %: the focus on the back pressure.
  void eau_jusqua_contrepression() {
    choisir_liquide(QStringLiteral("EAU"));
    for (const char* t : {"20", "20", "10000", "10", "10"}) saisir(QLatin1String(t));
  }

  test::Environnement env;
};

TEST_F(FenetreLiquide, WaterWorkedExample) {
  ouvrir();
  EXPECT_EQ(focus(), w->saisie_nomliquide);  // the first row, the name, where typing begins
  EXPECT_FLOAT_EQ(article_courant.kd, 0.65f);
  choisir_liquide(QStringLiteral("EAU"));
  EXPECT_EQ(w->saisie_nomliquide->text(), QStringLiteral("EAU"));
  EXPECT_EQ(w->saisie_densite->text(), QStringLiteral("1.000"));
  EXPECT_EQ(focus(), w->saisie_temp);
  EXPECT_TRUE(article_courant.eau_surchauffee.isEmpty());

  saisir(QStringLiteral("20"));
  EXPECT_EQ(focus(), w->saisie_tempmeca);
  EXPECT_EQ(w->saisie_tempmeca->text(), QStringLiteral("20"));
  saisir(QStringLiteral("20"));
  EXPECT_EQ(focus(), w->saisie_debit);
  saisir(QStringLiteral("10000"));
  EXPECT_EQ(focus(), w->saisie_tarage);
  EXPECT_FLOAT_EQ(article_courant.valdebit, 10000.0f);
  EXPECT_EQ(article_courant.indicateur_unitdebit, 0);
  saisir(QStringLiteral("10"));
  EXPECT_EQ(focus(), w->saisie_surpression);
  EXPECT_EQ(w->saisie_surpression->text(), QStringLiteral("10"));
  saisir(QStringLiteral("10"));
  EXPECT_EQ(focus(), w->saisie_cpression);
  saisir(QString());
  EXPECT_EQ(w->saisie_cpression->text(), QStringLiteral("0"));
  EXPECT_EQ(focus(), w->saisie_soufflet);
  QTest::keyClick(focus(), Qt::Key_Return);
  attendre();
  EXPECT_EQ(focus(), w->saisie_viscosite);
  saisir(QString());
  EXPECT_EQ(w->saisie_viscosite->text(), QStringLiteral("0"));
  EXPECT_EQ(focus(), w->saisie_disquerupture);
  saisir(QString());

  const ArticleCourant& a = article_courant;
  EXPECT_FLOAT_EQ(a.valdiscrupt, 1.0f);
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 0.911);
  EXPECT_FLOAT_EQ(a.section_calculee_sq, 0.141f);
  EXPECT_TRUE(w->Cmd_ok->isVisible());
  EXPECT_TRUE(w->Label_section_calculee->text().contains(QStringLiteral("0.911")));
  EXPECT_TRUE(bulles.isEmpty());

  // A rupture-disc factor above 1 is refused silently.
  QTest::mouseClick(w->saisie_disquerupture, Qt::LeftButton);
  attendre();
  saisir(QStringLiteral("1.2"));
  EXPECT_TRUE(w->saisie_disquerupture->text().isEmpty());
  EXPECT_EQ(double(a.section_calculee), 0.0);
  saisir(QStringLiteral("0.9"));
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 1.0122);
}

TEST_F(FenetreLiquide, TypedWithTheFrenchDecimalComma) {
  // "30,5" is thirty and a half, never 305.
  ouvrir();
  choisir_liquide(QStringLiteral("EAU"));
  for (const char* t : {"20", "20", "30,5", "10,5"}) saisir(QLatin1String(t));
  EXPECT_EQ(w->saisie_debit->text(), QStringLiteral("30.5"));
  EXPECT_FLOAT_EQ(article_courant.valdebit, 30.5f);
  EXPECT_FLOAT_EQ(article_courant.valtarage, 10.5f);
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(FenetreLiquide, KeyboardRoadThroughTheFlowUnit) {
  // Water typed with the keyboard alone, its flow given as 10 M3/H picked in the flow unit
  // list, which F4 opens from the flow box: the 0.911 cm² of 10 000 l/h.
  ouvrir();
  ASSERT_EQ(focus(), w->saisie_nomliquide);  // opened on the name; typed, Enter goes on
  entrer(QStringLiteral("EAU DE VILLE"));
  ASSERT_EQ(focus(), w->saisie_densite);
  entrer(QStringLiteral("1"));
  ASSERT_EQ(focus(), w->saisie_temp);
  confirmer_par_la_liste(QStringLiteral("20"), w->Combo_unitetemp);
  ASSERT_EQ(focus(), w->saisie_tempmeca);
  EXPECT_FLOAT_EQ(article_courant.valtemp, 20.0f);
  frapper(Qt::Key_Return);
  ASSERT_EQ(focus(), w->saisie_debit);

  taper_sur(QStringLiteral("10"));
  unite_de_debit_au_clavier(2);
  EXPECT_EQ(w->Combo_unitedebit->currentText(), QStringLiteral("M3/H"));
  ASSERT_EQ(focus(), w->saisie_tarage);
  EXPECT_FLOAT_EQ(article_courant.valdebit, 10000.0f);

  entrer(QStringLiteral("10"));
  ASSERT_EQ(focus(), w->saisie_surpression);
  frapper(Qt::Key_Return);  // 10 %
  frapper(Qt::Key_Return);  // atmospheric
  frapper(Qt::Key_Return);  // no bellows
  ASSERT_EQ(focus(), w->saisie_viscosite);
  // The viscosity's unit list opens from its box too.
  confirmer_par_la_liste({}, w->Combo_uniteviscosite);
  ASSERT_EQ(focus(), w->saisie_disquerupture);
  frapper(Qt::Key_Return);
  EXPECT_DOUBLE_EQ(double(article_courant.section_calculee), 0.911);
  EXPECT_TRUE(w->Cmd_ok->isVisible());
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(FenetreLiquide, SuperheatedWaterFrame) {
  ouvrir();
  choisir_liquide(QStringLiteral("EAU SURCHAUFFEE"));
  EXPECT_EQ(article_courant.eau_surchauffee, QStringLiteral("Oui"));
  saisir(QStringLiteral("180"));
  EXPECT_FALSE(w->Frame_eausurchauffee->isVisible());
  saisir(QStringLiteral("180"));
  // The frame opens on the design temperature: flow in Kg/H, focus on the superheated flow.
  EXPECT_TRUE(w->Frame_eausurchauffee->isVisible());
  EXPECT_EQ(w->Combo_unitedebit->currentText(), QStringLiteral("Kg/H"));
  EXPECT_FALSE(w->Combo_unitedebit->isEnabled());
  EXPECT_EQ(focus(), w->Frame_eausurchauffee->saisie_debiteausurch);
  w->Frame_eausurchauffee->Option_eauatm->click();
  attendre();
  EXPECT_EQ(focus(), w->Frame_eausurchauffee->saisie_debiteausurch);
  saisir(QStringLiteral("2000"));
  // 15.26 % of 2000 kg/h flash at atmospheric discharge; density 0.887.
  EXPECT_EQ(w->Frame_eausurchauffee->Label_valeurvapeur->text(), QStringLiteral("15.26 %"));
  EXPECT_EQ(w->Frame_eausurchauffee->Label_valeurliquide->text(), QStringLiteral("84.74 %"));
  EXPECT_EQ(w->Frame_eausurchauffee->Label_valeurdebitvapeur->text(), QStringLiteral("305.2 Kg/H"));
  EXPECT_EQ(w->Frame_eausurchauffee->Label_valeurdebiteau->text(), QStringLiteral("1694.8 Kg/H"));
  EXPECT_EQ(w->saisie_densite->text(), QStringLiteral("0.887"));
  ASSERT_TRUE(w->Frame_eausurchauffee->cmd_eauok->isEnabled());
  w->Frame_eausurchauffee->cmd_eauok->click();
  attendre();
  EXPECT_EQ(w->saisie_debit->text(), QStringLiteral("1694.8"));
  EXPECT_EQ(focus(), w->saisie_tarage);
  saisir(QStringLiteral("10"));
  saisir(QStringLiteral("10"));
  saisir(QString());
  QTest::keyClick(focus(), Qt::Key_Return);
  attendre();
  saisir(QString());
  saisir(QString());

  // Water 0.164 cm² and steam 0.497 cm²: 0.661 cm² in all.
  const ArticleCourant& a = article_courant;
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 0.661);
  EXPECT_FLOAT_EQ(a.section_liquide_flash, 0.164f);
  EXPECT_DOUBLE_EQ(a.section_vapeur_flash.toDouble(), 0.497);
  EXPECT_FLOAT_EQ(a.section_calculee_sq, 0.1025f);
  EXPECT_EQ(a.naturefluide, QStringLiteral("Liquide"));
  EXPECT_FLOAT_EQ(a.valdebit, 2000.0f);
  EXPECT_FALSE(w->Frame_eausurchauffee->isVisible());
  EXPECT_TRUE(w->Cmd_ok->isVisible());
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(FenetreLiquide, SuperheatedWaterBelow110DegreesIsPlainWater) {
  ouvrir();
  choisir_liquide(QStringLiteral("EAU SURCHAUFFEE"));
  saisir(QStringLiteral("100"));
  EXPECT_TRUE(bulle(420));
  EXPECT_TRUE(article_courant.eau_surchauffee.isEmpty());
  EXPECT_EQ(w->saisie_nomliquide->text(), QStringLiteral("EAU"));
  EXPECT_EQ(w->saisie_densite->text(), QStringLiteral("1"));
  EXPECT_EQ(focus(), w->saisie_temp);
}

TEST_F(FenetreLiquide, VariableBackPressureByTheDialog) {
  // Set 10 bar g. 0.8 bar g variable (8 %) is negligible: Kw 1, on to the bellows. 2.5 bar g
  // (25 %) forces the bellows, whose chart gives Kw 0.87 (row 30), and leads on to the
  // viscosity: ΔP 11 - 2.5 = 8.5; A = 10 000 / (5092.2 x 0.65 x 0.87 x √8.5) = 10 000 /
  // 8395.5 = 1.1911 -> 1.19 cm².
  struct Cas {
    const char* contrepression;
    float kw;
    bool soufflet_force;
  };
  for (const Cas& c : {Cas{"0.8", 1.0f, false}, Cas{"2.5", 0.87f, true}}) {
    RegistreFenetres::instance().decharger(QStringLiteral("Feuille_mdiliquide"));
    attendre();
    bulles.clear();
    ouvrir();
    eau_jusqua_contrepression();
    ASSERT_EQ(focus(), w->saisie_cpression) << c.contrepression;
    repondre_dialogue("Cmd_variable");
    saisir(QLatin1String(c.contrepression));
    EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_liqcpression")));
    EXPECT_FLOAT_EQ(article_courant.correction_cpression, c.kw) << c.contrepression;
    EXPECT_EQ(w->Label_cpression->text(), chaine(760)) << c.contrepression;
    EXPECT_TRUE(bulle(c.soufflet_force ? 641 : 638)) << c.contrepression;
    if (!c.soufflet_force) {
      EXPECT_EQ(focus(), w->saisie_soufflet);
      continue;
    }
    EXPECT_EQ(article_courant.soufflet, QStringLiteral("Oui"));
    EXPECT_EQ(w->saisie_soufflet->text(), chaine(71));
    EXPECT_EQ(w->Label_reglageressort->text(), QStringLiteral("10"));
    ASSERT_EQ(focus(), w->saisie_viscosite);
    saisir(QString());
    saisir(QString());
    EXPECT_DOUBLE_EQ(double(article_courant.section_calculee), 1.19);
    EXPECT_TRUE(w->Cmd_ok->isVisible());
  }
}

TEST_F(FenetreLiquide, IsoBelowOneBarTakesATenthOfABar) {
  article_courant.api_520 = QStringLiteral("4");
  ouvrir();
  EXPECT_FALSE(w->Combo_coefecoulgaz->isEnabled());
  choisir_liquide(QStringLiteral("EAU"));
  saisir(QStringLiteral("20"));
  saisir(QStringLiteral("20"));
  saisir(QStringLiteral("1000"));
  saisir(QStringLiteral("0.5"));
  EXPECT_TRUE(bulle(545));
  EXPECT_EQ(w->saisie_surpression->text(), QStringLiteral("0.1"));
  EXPECT_FLOAT_EQ(article_courant.valsurpression, 0.1f);
  EXPECT_TRUE(w->saisie_surpressioniso->isVisible());
  EXPECT_EQ(focus(), w->saisie_cpression);
  saisir(QString());
  QTest::keyClick(focus(), Qt::Key_Return);
  attendre();
  saisir(QString());
  saisir(QString());
  // ΔP 0.6 bar; 1000 kg/h: 36.2243 mm² -> 0.3622 cm².
  EXPECT_DOUBLE_EQ(double(article_courant.section_calculee), 0.3622);
}

TEST_F(FenetreLiquide, ViscosityUnits) {
  ouvrir();
  eau_jusqua_contrepression();
  saisir(QString());
  QTest::keyClick(focus(), Qt::Key_Return);
  attendre();
  ASSERT_EQ(focus(), w->saisie_viscosite);
  w->Combo_uniteviscosite->choisir(3);  // Degré Barbey
  attendre();
  saisir(QStringLiteral("50"));
  EXPECT_FLOAT_EQ(article_courant.valviscosite, 100.0f);
  // 100 cP: Kv 0.9779 of Re 2784 through orifice E, 0.93 cm².
  saisir(QString());
  EXPECT_DOUBLE_EQ(double(article_courant.section_calculee), 0.93);
  QTest::mouseClick(w->saisie_viscosite, Qt::LeftButton);
  attendre();
  saisir(QStringLiteral("0"));
  EXPECT_FLOAT_EQ(article_courant.valviscosite, 0.0f);
}

// The usual liquids of the shipped table, in either interface language, each picked from the
// list by a click and by the keys.
class ListeDesLiquides : public test::FenetreEntree<Feuille_mdiliquide> {
 protected:
  ListeDesLiquides() : FenetreEntree("2", {QStringLiteral("Feuille_mdiliquide")}) {}
  void TearDown() override {
    FenetreEntree::TearDown();
    definir_tables_liquide(nullptr);
    definir_langue(QStringLiteral("F"));
  }

  void cliquer(int k) { cliquer_entree(w->Cmd_liquide, w->List_liquide, k); }
  void au_clavier(int k) {
    entree_depuis_la_boite(w->saisie_nomliquide, w->Cmd_liquide, w->List_liquide, k);
  }

  test::Environnement env{QStringLiteral(ORIFEX_REFERENCE_DB)};
};

// Every entry of the sorted list, French or English, picked by a click or by the keys, fills
// its own row's name and specific gravity, whatever place the sort gives it (the table is
// stored in the French names' order, which the English names do not follow); superheated water
// alone is taken for it, and its frame opens once the temperatures are typed.
TEST_F(ListeDesLiquides, ChaqueLiquideRemplitSaPropreLigne) {
  const auto table = tables_liquide().liquides();
  ASSERT_TRUE(table);
  ASSERT_EQ(table->size(), 27);
  for (const char* langue : {"F", "A"}) {
    SCOPED_TRACE(langue);
    definir_langue(QLatin1String(langue));
    const bool anglais = QLatin1String(langue) == QLatin1String("A");
    const auto nom = [anglais](const LigneLiquideUsuel& l) {
      return anglais ? l.nom_anglais : l.nom_francais;
    };
    ouvrir();
    const int n = w->List_liquide->count();
    ASSERT_EQ(n, table->size());
    bool hors_de_leur_rang = false;
    for (int k = 0; k < n; ++k)
      hors_de_leur_rang |= ligne_du_choix(w->List_liquide->item(k)) != k;
    // The English names sort otherwise than the table stands: the picks below try each row.
    if (anglais) {
      EXPECT_TRUE(hors_de_leur_rang) << "the shipped table is in English order now";
    }
    int eaux = 0;
    for (const bool clavier : {false, true}) {
      for (int k = 0; k < n; ++k) {
        const QString texte = w->List_liquide->item(k)->text();
        SCOPED_TRACE((clavier ? "keys, " : "click, ") + texte.toStdString());
        const LigneLiquideUsuel* ligne = nullptr;
        for (const LigneLiquideUsuel& l : *table) {
          if (nom(l) != texte) continue;
          ASSERT_EQ(ligne, nullptr) << "two rows of one name";
          ligne = &l;
        }
        ASSERT_NE(ligne, nullptr);
        w->saisie_densite->clear();
        if (clavier) {
          au_clavier(k);
        } else {
          cliquer(k);
        }
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_FALSE(w->List_liquide->isVisible());
        EXPECT_EQ(w->saisie_nomliquide->text(), texte);
        EXPECT_EQ(article_courant.nomgaz, texte);
        EXPECT_EQ(w->saisie_densite->text(), ligne->densite.trimmed());
        EXPECT_EQ(focus(), w->saisie_temp);
        const bool eau = nom_eau_surchauffee(texte);
        EXPECT_EQ(article_courant.eau_surchauffee == QStringLiteral("Oui"), eau);
        EXPECT_TRUE(bulles.isEmpty()) << bulles.value(0).texte.toStdString();
        if (!eau) continue;
        ++eaux;
        saisir(QStringLiteral("180"));
        saisir(QStringLiteral("180"));
        EXPECT_TRUE(w->Frame_eausurchauffee->isVisible());
        EXPECT_EQ(w->Combo_unitedebit->currentText(), QStringLiteral("Kg/H"));
        EXPECT_EQ(focus(), w->Frame_eausurchauffee->saisie_debiteausurch);
      }
    }
    EXPECT_EQ(eaux, 2);
    RegistreFenetres::instance().decharger(Feuille_mdiliquide::kNom);
    attendre();
  }
}

// A pick whose row the table no longer holds under that name (the table written since the
// list was filled) is said, fills nothing, and the list is read again: the next pick fills the
// row it names now.
TEST_F(ListeDesLiquides, UnChoixQuiNeRepondPlusEstDit) {
  definir_langue(QStringLiteral("A"));
  ouvrir();
  const auto table = tables_liquide().liquides();
  ASSERT_TRUE(table);
  // The same rows, the first one moved to the end: every row's place has changed.
  TablesLiquideMemoire ecrite = TablesLiquideMemoire::copie(tables_liquide());
  ecrite.liquides_->append(ecrite.liquides_->takeFirst());
  definir_tables_liquide(&ecrite);
  for (const bool clavier : {false, true}) {
    SCOPED_TRACE(clavier ? "keys" : "click");
    bulles.clear();
    const auto eau = w->List_liquide->findItems(QStringLiteral("WATER"), Qt::MatchExactly);
    ASSERT_EQ(eau.size(), 1);
    const int k = w->List_liquide->row(eau.first());
    if (clavier) {
      ecrite.liquides_->append(ecrite.liquides_->takeFirst());
      au_clavier(k);
    } else {
      cliquer(k);
    }
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(bulles.size(), 1);
    EXPECT_TRUE(bulles[0].texte.contains(QStringLiteral("\"WATER\""))) << bulles[0].texte.toStdString();
    EXPECT_TRUE(bulles[0].texte.contains(QStringLiteral("liquide"))) << bulles[0].texte.toStdString();
    EXPECT_TRUE(w->saisie_nomliquide->text().isEmpty());
    EXPECT_TRUE(w->saisie_densite->text().isEmpty());
    EXPECT_EQ(focus(), w->Cmd_liquide);
    // Read again: WATER now stands for its row of the table as written.
    bulles.clear();
    cliquer(w->List_liquide->row(w->List_liquide->findItems(QStringLiteral("WATER"), Qt::MatchExactly).first()));
    EXPECT_TRUE(bulles.isEmpty());
    EXPECT_EQ(w->saisie_nomliquide->text(), QStringLiteral("WATER"));
    EXPECT_EQ(w->saisie_densite->text(), QStringLiteral("1.000"));
    w->saisie_nomliquide->clear();
    w->saisie_densite->clear();
  }
}

}  // namespace
}  // namespace orifex

// The area line of an entry window shows a tiny area with its digits, in cm² and in square
// inches (0.0015 and 0.00023, not 0.000); a usual area keeps the window's decimals.
namespace orifex {

TEST(LigneDeSection, UneSectionMinusculeGardeSesChiffres) {
  test::Environnement env;
  QLabel label;
  article_courant.section_calculee = 0.0015;
  article_courant.section_calculee_sq = 0.00023f;
  afficher_section(&label, 3);
  EXPECT_TRUE(label.text().contains(QStringLiteral(" 0.0015 "))) << label.text().toStdString();
  EXPECT_TRUE(label.text().endsWith(QStringLiteral(" 0.00023"))) << label.text().toStdString();
  article_courant.section_calculee = 0.911;
  article_courant.section_calculee_sq = 0.141f;
  afficher_section(&label, 3);
  EXPECT_TRUE(label.text().endsWith(QStringLiteral(" 0.141"))) << label.text().toStdString();
}

}  // namespace orifex
