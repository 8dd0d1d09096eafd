// The steam entry window and the manufacturer-coefficient balloon, driven as a user drives
// them: fields confirmed with Enter, the saturation temperature looked up from the set
// pressure, the switch to superheated steam, the steam limits, the area shown once the bellows
// is confirmed; and the coefficient of an "autre" construction accepted or refused whatever
// key closes the balloon.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QtTest/QTest>

#include "common/services.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "sizing/ui/feuille_cpression.h"
#include "sizing/ui/feuille_calcul.h"
#include "sizing/ui/feuille_kdasme.h"
#include "sizing/ui/feuille_mdivapeur.h"
#include "sizing/vapeur.h"
#include "sizing/vapeur_tables.h"
#include "tests/support/etat_test.h"
#include "tests/support/fenetre_entree_test.h"
#include "tests/support/outils_test.h"
#include "tests/support/tables_vapeur_test.h"

namespace orifex {
namespace {

using test::attendre;

using test::surchauffe;

class FenetreVapeur : public test::FenetreEntree<Feuille_mdivapeur> {
 protected:
  FenetreVapeur()
      : FenetreEntree("1",
                      {QStringLiteral("Feuille_vapcpression"), QStringLiteral("Feuille_mdivapeur"),
                       QStringLiteral("Feuille_kdasme")}) {}
  void apres_remise() override { vider_cache_tables_vapeur(); }
  // The superheated-steam table the window reads (datacs.val).
  void ecrire_table_surchauffe() {
    QFile fichier(RenvoiChemin(QStringLiteral("datacs.val")));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(surchauffe());
  }

  test::Environnement env;
};

// The back-pressure caption names the back pressure's nature once it is known: the boxes keep
// their place whichever caption shows, in either language.
TEST_F(FenetreVapeur, BoxesStayWhenTheBackPressureCaptionChanges) {
  for (const char* langue : {"F", "A"}) {
    SCOPED_TRACE(langue);
    definir_langue(QLatin1String(langue));
    ouvrir();
    w->layout()->activate();
    const int x = w->saisie_cpression->x();
    for (int code : {759, 760, 27}) {
      w->legende_contrepression(chaine(code));
      w->layout()->activate();
      EXPECT_EQ(w->saisie_cpression->x(), x) << code;
      EXPECT_EQ(w->saisie_tarage->x(), x) << code;
    }
    RegistreFenetres::instance().decharger(QStringLiteral("Feuille_mdivapeur"));
    attendre();
  }
  definir_langue(QStringLiteral("F"));
}

// The back-pressure dialogs name themselves in the screen's language, their title shown whole
// beside the title bar's buttons; the reminder button stays out of sight, its name unseen.
TEST_F(FenetreVapeur, BackPressureDialogsShowTheirTitleWhole) {
  struct Cas {
    const char* langue;
    FluideSaisie fluide;
    const char* titre;
  };
  for (const Cas& c : {Cas{"A", FluideSaisie::Gaz, "Back pressure   GAS"},
                       Cas{"A", FluideSaisie::Vapeur, "Back pressure"},
                       Cas{"A", FluideSaisie::Liquide, "Back pressure"},
                       Cas{"F", FluideSaisie::Gaz, "Contrepression   GAZ"},
                       Cas{"F", FluideSaisie::Liquide, "Contrepression"}}) {
    definir_langue(QLatin1String(c.langue));
    FeuilleContrepression d(c.fluide);
    d.show();
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.titre));
    EXPECT_GE(d.width(), d.fontMetrics().horizontalAdvance(d.windowTitle()) + 100) << c.titre;
    EXPECT_FALSE(d.cmd_return->isVisible());
  }
  definir_langue(QStringLiteral("F"));
}

TEST_F(FenetreVapeur, SaturatedSteamWorkedExample) {
  ouvrir();
  EXPECT_TRUE(w->Option_vapsat->isChecked());
  EXPECT_EQ(w->Label_nomvapeur->text(), chaine(635));
  EXPECT_EQ(focus(), w->saisie_tarage);
  EXPECT_FLOAT_EQ(article_courant.cp_cv, 1.3f);
  EXPECT_FLOAT_EQ(article_courant.kd, 0.975f);

  // Saturated steam: the relieving temperature comes from the table (key 11: 183.21 °C) and
  // the focus goes to the design temperature, which takes the same text.
  saisir(QStringLiteral("10"));
  EXPECT_EQ(focus(), w->saisie_tempmeca);
  EXPECT_EQ(w->saisie_temp->text(), QStringLiteral("183"));
  EXPECT_EQ(w->saisie_tempmeca->text(), QStringLiteral("183"));
  EXPECT_FLOAT_EQ(article_courant.valtemp, 183.0f);
  EXPECT_EQ(w->saisie_surpression->text(), QStringLiteral("10"));
  saisir(QStringLiteral("183"));
  EXPECT_EQ(focus(), w->saisie_debit);
  saisir(QStringLiteral("1000"));
  EXPECT_EQ(focus(), w->saisie_surpression);
  saisir(QStringLiteral("10"));
  EXPECT_EQ(focus(), w->saisie_cpression);
  saisir(QString());
  EXPECT_EQ(w->saisie_cpression->text(), QStringLiteral("0"));
  EXPECT_EQ(w->Label_cpression->text(), chaine(27) + QStringLiteral("    ATM"));
  EXPECT_EQ(focus(), w->saisie_soufflet);
  QTest::keyClick(focus(), Qt::Key_Return);
  attendre();

  const ArticleCourant& a = article_courant;
  EXPECT_EQ(a.fluide, QStringLiteral("Vapeur"));
  EXPECT_EQ(a.naturefluide, vapeur_saturee);
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 1.63);
  EXPECT_FLOAT_EQ(a.section_calculee_sq, 0.253f);
  EXPECT_FLOAT_EQ(a.valreglageressort, 10.0f);
  EXPECT_EQ(w->saisie_soufflet->text(), chaine(72));
  EXPECT_TRUE(w->Cmd_ok->isVisible());
  EXPECT_TRUE(w->Label_section_calculee->text().contains(QStringLiteral("1.63")));
  EXPECT_TRUE(bulles.isEmpty());

  // A click into a field reopens the item: no area, no OK.
  QTest::mouseClick(w->saisie_debit, Qt::LeftButton);
  attendre();
  EXPECT_EQ(double(a.section_calculee), 0.0);
  EXPECT_FALSE(w->Cmd_ok->isVisible());
}

TEST_F(FenetreVapeur, KeyboardRoadThroughTheFlowUnit) {
  // The worked example typed with the keyboard alone, its flow given as 1 Tonnes/H picked in
  // the flow unit list, which F4 opens from the flow box: the same 1.63 cm².
  ouvrir();
  ASSERT_EQ(focus(), w->saisie_tarage);
  confirmer_par_la_liste(QStringLiteral("10"), w->Combo_unitetarage);
  ASSERT_EQ(focus(), w->saisie_tempmeca);
  EXPECT_FLOAT_EQ(article_courant.valtarage, 10.0f);
  confirmer_par_la_liste({}, w->Combo_unitetempmeca);
  ASSERT_EQ(focus(), w->saisie_debit);
  EXPECT_FLOAT_EQ(article_courant.valtempmeca, 183.0f);

  taper_sur(QStringLiteral("1"));
  unite_de_debit_au_clavier(3);
  EXPECT_EQ(w->Combo_unitedebit->currentText(), QStringLiteral("Tonnes/H"));
  EXPECT_EQ(focus(), w->saisie_surpression);
  EXPECT_FLOAT_EQ(article_courant.valdebit, 1000.0f);

  frapper(Qt::Key_Return);  // 10 %
  ASSERT_EQ(focus(), w->saisie_cpression);
  frapper(Qt::Key_Return);  // atmospheric
  ASSERT_EQ(focus(), w->saisie_soufflet);
  // The bellows list opens from its box and closes unchanged; Tab takes the answer it shows.
  confirmer_par_la_liste({}, w->Combo_soufflet);
  EXPECT_EQ(w->Combo_soufflet->currentIndex(), 0);
  EXPECT_EQ(w->saisie_soufflet->text(), chaine(72));
  EXPECT_DOUBLE_EQ(double(article_courant.section_calculee), 1.63);
  EXPECT_TRUE(w->Cmd_ok->isVisible());
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(FenetreVapeur, BellowsListSizesAsEnterDoes) {
  // Sized once at 10 bar g (service pressure 9 bar g), then the set pressure changed to
  // 12 bar g and the bellows picked from its list instead of confirmed with Enter: the list
  // sizes with the spring setting and the service pressure computed again, as Enter does
  // (the service pressure stayed at 9 bar g). P1 = 12 x 1.1 + 1 = 14.2 bar a:
  // A = 1000 / (0.525 x 14.2 x 0.975) / 100 = 1.3758 -> 1.38 cm².
  ouvrir();
  saisir(QStringLiteral("10"));
  saisir(QStringLiteral("183"));
  saisir(QStringLiteral("1000"));
  saisir(QStringLiteral("10"));
  saisir(QString());
  QTest::keyClick(focus(), Qt::Key_Return);
  attendre();
  const ArticleCourant& a = article_courant;
  ASSERT_FLOAT_EQ(a.pression_service, 9.0f);
  QTest::mouseClick(w->saisie_tarage, Qt::LeftButton);
  attendre();
  saisir(QStringLiteral("12"));
  w->Combo_soufflet->choisir(0, true);  // the same choice picked again
  attendre();
  EXPECT_FLOAT_EQ(a.pression_service, 10.8f);
  EXPECT_FLOAT_EQ(a.valreglageressort, 12.0f);
  EXPECT_EQ(w->Label_reglageressort->text(), QStringLiteral("12"));
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 1.38);
  EXPECT_TRUE(w->Cmd_ok->isVisible());
}

TEST_F(FenetreVapeur, VariableBackPressureSizesWithTheForcedBellows) {
  // 4.2 bar g variable on a set pressure of 10 bar g (42 %): the bellows is forced and its
  // chart gives Kb 0.78 (row 45); the dialog sizes the item, 1000 / (0.525 x 12 x 0.975 x
  // 0.78) / 100 = 2.087 -> 2.09 cm², and the window shows its OK button with its focus.
  ouvrir();
  saisir(QStringLiteral("10"));
  saisir(QStringLiteral("183"));
  saisir(QStringLiteral("1000"));
  saisir(QStringLiteral("10"));
  ASSERT_EQ(focus(), w->saisie_cpression);
  saisir(QStringLiteral("4.2"));
  auto* d = qobject_cast<FeuilleContrepression*>(
      RegistreFenetres::instance().fenetre(QStringLiteral("Feuille_vapcpression")));
  ASSERT_NE(d, nullptr);
  d->bouton_variable->click();
  attendre();
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_vapcpression")));
  const ArticleCourant& a = article_courant;
  EXPECT_EQ(a.soufflet, QStringLiteral("Oui"));
  EXPECT_EQ(w->saisie_soufflet->text(), chaine(71));
  EXPECT_FALSE(w->Combo_soufflet->isEnabled());
  EXPECT_EQ(w->Label_cpression->text(), chaine(760));
  EXPECT_EQ(w->Label_reglageressort->text(), QStringLiteral("10"));
  EXPECT_FLOAT_EQ(a.correction_cpression, 0.78f);
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 2.09);
  EXPECT_TRUE(w->Cmd_ok->isVisible());
  EXPECT_EQ(w->focusWidget(), w->Cmd_ok);  // the window's own focus, once it is active again
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(bulles[0].titre, chaine(28));
  EXPECT_EQ(bulles[0].texte, chaine(641));
}

TEST_F(FenetreVapeur, SuperheatedSteamAndTheSwitchAboveSaturation) {
  ecrire_table_surchauffe();
  ASSERT_FALSE(HasFatalFailure());
  ouvrir();
  // Typed above the saturation temperature, saturated steam becomes superheated.
  saisir(QStringLiteral("10"));
  QTest::mouseClick(w->saisie_temp, Qt::LeftButton);
  attendre();
  EXPECT_EQ(focus(), w->saisie_temp);
  saisir(QStringLiteral("150"));
  EXPECT_TRUE(w->Option_vapsat->isChecked()) << "150 °C is below saturation";
  QTest::mouseClick(w->saisie_temp, Qt::LeftButton);
  attendre();
  saisir(QStringLiteral("300"));
  EXPECT_TRUE(w->Option_vapsurch->isChecked());
  EXPECT_EQ(article_courant.naturefluide, vapeur_surchauffee);
  EXPECT_EQ(w->Label_nomvapeur->text(), chaine(762));
  EXPECT_TRUE(bulle(634));
  EXPECT_EQ(w->saisie_tempmeca->text(), QStringLiteral("300"));
  // The superheated option sends the user back to the set pressure, from which the chain
  // now goes to the relieving temperature.
  EXPECT_EQ(focus(), w->saisie_tarage);
  saisir(QStringLiteral("10"));
  EXPECT_EQ(focus(), w->saisie_temp);
  EXPECT_EQ(w->saisie_temp->text(), QStringLiteral("300"));
  saisir(QStringLiteral("300"));
  EXPECT_EQ(focus(), w->saisie_tempmeca);
  saisir(QStringLiteral("300"));
  w->Combo_unitedebit->choisir(3);  // Tonnes/H
  attendre();
  QTest::mouseClick(w->saisie_debit, Qt::LeftButton);
  attendre();
  saisir(QStringLiteral("1"));
  EXPECT_FLOAT_EQ(article_courant.valdebit, 1000.0f);
  saisir(QStringLiteral("10"));
  saisir(QStringLiteral("0"));
  QTest::keyClick(focus(), Qt::Key_Return);
  attendre();
  // Ksh 0.631 at 300 °C: 1000 / (0.525 x 12 x 0.975 x 0.631) / 100 = 2.58 cm².
  EXPECT_FLOAT_EQ(article_courant.k1, 0.631f);
  EXPECT_DOUBLE_EQ(double(article_courant.section_calculee), 2.58);
  EXPECT_TRUE(w->Cmd_ok->isVisible());
}

// The steam condition by keys alone: Shift+Tab from the set pressure reaches the chosen
// option, an arrow chooses the other one (the focus staying on it), Tab goes on to the set
// pressure; each option has its access key. Superheated steam so chosen sizes as typed.
TEST_F(FenetreVapeur, SuperheatedSteamChosenByKeys) {
  ecrire_table_surchauffe();
  ASSERT_FALSE(HasFatalFailure());
  ouvrir();
  ASSERT_EQ(focus(), w->saisie_tarage);
  frapper(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(focus(), w->Option_vapsat);
  frapper(Qt::Key_Down);
  EXPECT_EQ(focus(), w->Option_vapsurch);
  EXPECT_TRUE(w->Option_vapsurch->isChecked());
  EXPECT_EQ(article_courant.naturefluide, vapeur_surchauffee);
  frapper(Qt::Key_Up);
  EXPECT_EQ(focus(), w->Option_vapsat);
  EXPECT_EQ(article_courant.naturefluide, vapeur_saturee);
  frapper(Qt::Key_Right);
  frapper(Qt::Key_Tab);
  ASSERT_EQ(focus(), w->saisie_tarage);
  EXPECT_EQ(article_courant.naturefluide, vapeur_surchauffee);

  // The access keys, shown in the captions, choose as a click does: on to the set pressure.
  EXPECT_EQ(w->Option_vapsat->text(), QStringLiteral("&Saturée"));
  EXPECT_EQ(w->Option_vapsurch->text(), QStringLiteral("Su&rchauffée"));
  frapper(Qt::Key_S, Qt::AltModifier);
  QTRY_COMPARE(article_courant.naturefluide, vapeur_saturee);
  frapper(Qt::Key_R, Qt::AltModifier);
  QTRY_COMPARE(article_courant.naturefluide, vapeur_surchauffee);
  QTRY_COMPARE(focus(), static_cast<QWidget*>(w->saisie_tarage));

  // 10 bar g, 300 °C, 1 t/h, 10 %, no back pressure, no bellows, all by keys: the set pressure
  // now leads to the relieving temperature, and the area is the superheated one (2.58 cm²).
  entrer(QStringLiteral("10"));
  ASSERT_EQ(focus(), w->saisie_temp);
  entrer(QStringLiteral("300"));
  ASSERT_EQ(focus(), w->saisie_tempmeca);
  entrer(QStringLiteral("300"));
  ASSERT_EQ(focus(), w->saisie_debit);
  taper_sur(QStringLiteral("1"));
  choisir_au_clavier(3 - w->Combo_unitedebit->currentIndex());  // Tonnes/H
  ASSERT_EQ(w->Combo_unitedebit->currentIndex(), 3);
  frapper(Qt::Key_Return);
  EXPECT_FLOAT_EQ(article_courant.valdebit, 1000.0f);
  for (int n = 0; n < 6 && !w->Cmd_ok->isVisible(); ++n) frapper(Qt::Key_Return);
  ASSERT_TRUE(w->Cmd_ok->isVisible());
  EXPECT_TRUE(w->Option_vapsurch->isChecked());
  EXPECT_FLOAT_EQ(article_courant.k1, 0.631f);
  EXPECT_DOUBLE_EQ(double(article_courant.section_calculee), 2.58);
}

TEST_F(FenetreVapeur, LimitsOfTheSteamFields) {
  ouvrir();
  // Above the steam tables of API 520.
  saisir(QStringLiteral("201"));
  EXPECT_TRUE(bulle(170));
  EXPECT_EQ(focus(), w->saisie_tarage);
  bulles.clear();
  saisir(QStringLiteral("10"));
  saisir(QStringLiteral("183"));
  saisir(QStringLiteral("1000"));
  // Overpressure 5 % is not a steam overpressure.
  saisir(QStringLiteral("5"));
  EXPECT_TRUE(bulle(616));
  EXPECT_EQ(focus(), w->saisie_surpression);
  saisir(QStringLiteral("3"));
  EXPECT_EQ(focus(), w->saisie_cpression);
  // A back pressure above the set pressure is refused.
  bulles.clear();
  saisir(QStringLiteral("12"));
  EXPECT_TRUE(bulle(602));
  EXPECT_EQ(focus(), w->saisie_cpression);
}

TEST_F(FenetreVapeur, IsoOverpressureIsTenPerCent) {
  article_courant.api_520 = QStringLiteral("4");
  ouvrir();
  w->Option_vapsurch->click();
  attendre();
  saisir(QStringLiteral("10"));
  EXPECT_EQ(focus(), w->saisie_temp);
  EXPECT_FALSE(w->Combo_coefecoulgaz->isEnabled());
  saisir(QStringLiteral("250"));
  saisir(QStringLiteral("250"));
  saisir(QStringLiteral("1000"));
  saisir(QStringLiteral("16"));
  EXPECT_TRUE(bulle(545));
  EXPECT_EQ(w->saisie_surpression->text(), QStringLiteral("10"));
  EXPECT_EQ(focus(), w->saisie_cpression);
}

// An imposed orifice: the flow box is hidden, so the item is sized without a flow. The
// window goes through to its OK button and the selection window, whose capacity of the
// orifice picked comes from the factors the sizing computed. On the shipped reference database
// (ISO 4126-1 steam Kd 0.877) and the shipped steam tables.
class FenetreVapeurOrificeImpose : public test::FenetreEntree<Feuille_mdivapeur> {
 protected:
  FenetreVapeurOrificeImpose()
      : FenetreEntree("1", {QStringLiteral("Feuille_calcul"), QStringLiteral("Feuille_mdivapeur")}) {}
  void apres_remise() override { vider_cache_tables_vapeur(); }
  void SetUp() override {
    FenetreEntree::SetUp();
    article_courant.choixcalcul = QStringLiteral("Orifice impose");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORIFEX_SOURCE_DIR "/resources/data/datacs_iso.val"),
                            RenvoiChemin(QStringLiteral("datacs_iso.val"))));
  }

  // 10 bar g of saturated steam, 10 %, atmospheric discharge, confirmed field by field to the
  // bellows; OK opens the selection window, where ANSI 150 and orifice K are picked.
  QLabel* jusqua_la_capacite(const QString& temperature) {
    ouvrir();
    EXPECT_FALSE(w->saisie_debit->isVisible());
    saisir(QStringLiteral("10"));
    EXPECT_EQ(w->saisie_temp->text(), temperature);
    EXPECT_EQ(focus(), w->saisie_tempmeca);
    saisir(temperature);
    EXPECT_EQ(focus(), w->saisie_surpression);
    saisir(QStringLiteral("10"));
    saisir(QString());
    EXPECT_EQ(focus(), w->saisie_soufflet);
    QTest::keyClick(focus(), Qt::Key_Return);
    attendre();
    EXPECT_FALSE(bulle(200)) << "no flow is asked for";
    EXPECT_TRUE(w->Cmd_ok->isVisible());
    EXPECT_EQ(double(article_courant.section_calculee), 0.0);
    if (!w->Cmd_ok->isVisible()) return nullptr;
    w->Cmd_ok->click();
    attendre();
    auto* f = qobject_cast<Feuille_calcul*>(
        RegistreFenetres::instance().fenetre(QStringLiteral("Feuille_calcul")));
    EXPECT_TRUE(f);
    if (!f) return nullptr;
    f->findChild<QAbstractButton*>(QStringLiteral("Option_ansi"))->click();
    f->findChild<QAbstractButton*>(QStringLiteral("Option_ansi150"))->click();
    auto* liste = f->findChild<QListWidget*>(QStringLiteral("List_buse"));
    const auto k = liste->findItems(QStringLiteral("K"), Qt::MatchExactly);
    EXPECT_FALSE(k.isEmpty());
    if (k.isEmpty()) return nullptr;
    emit liste->itemClicked(k.first());
    attendre();
    EXPECT_EQ(article_courant.symbolbuse, QStringLiteral("K"));
    EXPECT_TRUE(f->findChild<QPushButton*>(QStringLiteral("Cmd_impose"))->isVisibleTo(f));
    return f->findChild<QLabel*>(QStringLiteral("Label_capacite"));
  }

  test::Environnement env{QStringLiteral(ORIFEX_REFERENCE_DB)};
};

TEST_F(FenetreVapeurOrificeImpose, ApiJusquALaCapaciteDeLOrifice) {
  QLabel* capacite = jusqua_la_capacite(QStringLiteral("183"));
  ASSERT_TRUE(capacite);
  const ArticleCourant& a = article_courant;
  EXPECT_FLOAT_EQ(a.plouvert, 12.0f);
  EXPECT_FLOAT_EQ(a.kd_utilise, 0.975f);
  EXPECT_FLOAT_EQ(a.k1, 1.0f);
  EXPECT_FLOAT_EQ(a.k6, 1.0f);
  EXPECT_FLOAT_EQ(a.correction_cpression, 1.0f);
  // Orifice K, 11.86 cm²: 1186 mm² x 0.525 x 12 x 0.975 = 7 285.005 kg/h (7 285.00 with the
  // area held as a Single, 11.8599997).
  EXPECT_NEAR(a.debitmaxi, 7285.00, 0.005);
  EXPECT_TRUE(capacite->text().contains(QStringLiteral("7285.00 Kg/H")))
      << capacite->text().toStdString();
}

TEST_F(FenetreVapeurOrificeImpose, IsoJusquALaCapaciteDeLOrifice) {
  article_courant.api_520 = QStringLiteral("4");
  // The saturation temperature of datacs_iso.val at 11 bar a.
  QLabel* capacite = jusqua_la_capacite(QStringLiteral("184.07"));
  ASSERT_TRUE(capacite);
  const ArticleCourant& a = article_courant;
  // ISO 4126-1 properties at 12 bar a, block 1 (saturated), each read to 4 decimals.
  EXPECT_FLOAT_EQ(a.plouvert, 12.0f);
  EXPECT_FLOAT_EQ(a.viso, 0.1633f);
  EXPECT_FLOAT_EQ(a.k1, 1.2879f);
  EXPECT_FLOAT_EQ(a.ciso, 2.6257f);
  EXPECT_FLOAT_EQ(a.kd_utilise, 0.877f);
  EXPECT_FLOAT_EQ(a.k6, 1.0f);
  EXPECT_TRUE(kn_sans_objet(a));
  // Orifice K, its ISO area 13.40 cm²: 1340 x 0.2883 x 0.877 x 2.6257 x √(12 / 0.1633)
  // = 889.60 x 8.57230 = 7 625.91 kg/h.
  EXPECT_NEAR(a.debitmaxi, 7625.91, 0.01);
  EXPECT_TRUE(capacite->text().contains(QStringLiteral("7625.91 Kg/H")))
      << capacite->text().toStdString();
}

class BulleKd : public FenetreVapeur {};

TEST_F(BulleKd, CoefficientBoundsWhateverClosesTheBalloon) {
  ArticleCourant& a = article_courant;
  a.api_526 = QStringLiteral("autre");
  a.api_520 = QStringLiteral("3");
  a.fluide = QStringLiteral("Vapeur");
  struct Cas {
    const char* saisie;
    bool accepte;
    int touche;  // 0 Enter, 1 close button, 2 Esc
  };
  const Cas cas[] = {{"", false, 1},     {"0.44", false, 0}, {"0.995", false, 2},
                     {"0.445", true, 0}, {"0.99", true, 1}};
  for (const Cas& c : cas) {
    RegistreFenetres::instance().decharger(QStringLiteral("Feuille_mdivapeur"));
    attendre();
    Feuille_kdasme* k = Feuille_kdasme::afficher();
    attendre();
    EXPECT_EQ(k->Label_titre->text(), chaine(436));
    EXPECT_EQ(k->Label_fluide->text(), chaine(402));
    EXPECT_EQ(k->Label_coeff->text(), chaine(531));
    k->saisie_coeff->clear();
    QTest::keyClicks(k->saisie_coeff, QString::fromLatin1(c.saisie));
    attendre();
    if (c.touche == 0) {
      QTest::keyClick(k->saisie_coeff, Qt::Key_Return);
    } else if (c.touche == 1) {
      k->Cmd_suite->click();
    } else {
      QTest::keyClick(k, Qt::Key_Escape);
    }
    attendre();
    EXPECT_EQ(Feuille_kdasme::instance() == nullptr, c.accepte) << c.saisie;
    EXPECT_EQ(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_mdivapeur")), c.accepte)
        << c.saisie;
  }
  // The steam window keeps the typed coefficient (0.99 x 0.9) and sizes with it.
  EXPECT_FLOAT_EQ(a.kd_utilise, 0.891f);
}

// A coefficient that is no number, left by an edit ("0.9-5" read 0.9 before), is refused naming
// the box: the balloon stays open with the text as it stands and the focus in its box.
TEST_F(BulleKd, ACoefficientThatIsNoNumberIsRefusedNamingItsBox) {
  article_courant.api_526 = QStringLiteral("autre");
  article_courant.api_520 = QStringLiteral("1");
  article_courant.fluide = QStringLiteral("Vapeur");
  Feuille_kdasme* k = Feuille_kdasme::afficher();
  attendre();
  QTest::keyClicks(k->saisie_coeff, QStringLiteral("0.95"));
  k->saisie_coeff->setCursorPosition(3);
  QTest::keyClicks(k->saisie_coeff, QStringLiteral("-"));
  EXPECT_EQ(k->saisie_coeff->text(), QStringLiteral("0.95"));  // no sign inside a number
  k->saisie_coeff->setText(QStringLiteral("0.9-5"));
  bulles.clear();
  QTest::keyClick(k->saisie_coeff, Qt::Key_Return);
  attendre();
  ASSERT_EQ(Feuille_kdasme::instance(), k);
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_TRUE(bulles[0].texte.contains(chaine(531).trimmed())) << bulles[0].texte.toStdString();
  EXPECT_TRUE(bulles[0].texte.contains(QStringLiteral("0.9-5")));
  EXPECT_EQ(k->saisie_coeff->text(), QStringLiteral("0.9-5"));
  EXPECT_EQ(QApplication::focusWidget(), k->saisie_coeff);
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_mdivapeur")));
}

TEST_F(BulleKd, KeysOfTheCoefficientBox) {
  article_courant.api_526 = QStringLiteral("autre");
  article_courant.api_520 = QStringLiteral("4");
  article_courant.fluide = QStringLiteral("Liquide");
  Feuille_kdasme* k = Feuille_kdasme::afficher();
  attendre();
  EXPECT_EQ(k->Label_titre->text(), chaine(533));
  EXPECT_EQ(k->Label_coeff->text(), chaine(535));
  QTest::keyClicks(k->saisie_coeff, QStringLiteral("0a .8x"));
  attendre();
  EXPECT_EQ(k->saisie_coeff->text(), QStringLiteral("0.8"));
  EXPECT_FLOAT_EQ(article_courant.kd_utilise, 0.8f);
}

}  // namespace
}  // namespace orifex
