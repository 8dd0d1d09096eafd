// The entry model against the three entry windows as they stand: the same set pressure typed in
// the same unit gives the same value held in bar g, the same range refusal and the same notice
// below 1 bar g in the window and in the model; the same overpressure is held or refused.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QtTest/QTest>
#include <string>

#include "common/messages.h"
#include "affaire/article.h"
#include "sizing/saisie_entree.h"
#include "sizing/ui/feuille_mdigaz.h"
#include "sizing/ui/feuille_mdiliquide.h"
#include "sizing/ui/feuille_mdivapeur.h"
#include "sizing/vapeur_tables.h"
#include "tests/support/fenetre_entree_test.h"
#include "tests/support/outils_test.h"

namespace orifex {
namespace {

using test::attendre;

struct Cas {
  int unite;
  const char* texte;
};
// Units of the pressure list: 0 bar g, 1 psig, 5 kPa, 6 bar abs, 14 mbar.
const Cas kCas[] = {{0, "10.456"}, {1, "14.5"}, {5, "9.96"}, {5, "10.04"},
                    {14, "54.6"},  {6, "2.013"}, {0, "0.5"}, {1, "5"}};

// Types each case into the window's set pressure and compares with the model over a copy of
// the item as it stood before the case.
template <class Feuille>
class ContreModele : public test::FenetreEntree<Feuille> {
 protected:
  using test::FenetreEntree<Feuille>::FenetreEntree;

  void comparer(FluideSaisie fluide) {
    // One model for the whole table, as one window: the notice is given once per value.
    ArticleCourant copie;
    SaisieEntree modele(fluide, copie);
    for (const Cas& c : kCas) {
      const QString texte = QLatin1String(c.texte);
      copie = article_courant;
      const Verdict confirme = modele.confirmer_tarage(texte, c.unite);
      const Verdict quitte = confirme.ok ? modele.quitter_tarage(texte, c.unite) : Verdict{};

      this->bulles.clear();
      this->w->Combo_unitetarage->choisir(c.unite);
      ChaineSaisie::aller(this->w->saisie_tarage);
      attendre();
      this->saisir(texte);

      EXPECT_FLOAT_EQ(article_courant.valtarage, copie.valtarage) << c.unite << " " << c.texte;
      QList<int> titres;
      for (const MessageSaisie& m : confirme.messages + quitte.messages) titres << m.message.titre;
      bool refus = false;
      bool notice = false;
      for (const DemandeBulle& d : this->bulles) {
        refus = refus || d.titre == chaine(607) || d.titre == chaine(609);
        notice = notice || d.titre == chaine(662);
      }
      EXPECT_EQ(refus, titres.contains(607) || titres.contains(609)) << c.unite << " " << c.texte;
      EXPECT_EQ(notice, titres.contains(662)) << c.unite << " " << c.texte;
    }
  }
  // The overpressure confirmed after a set pressure, under a code: the value held and whether
  // it was refused, in the window and in the model.
  void comparer_surpressions(FluideSaisie fluide) {
    struct CasSurpression {
      const char* code;
      const char* tarage;
      const char* surpression;
    } const cas[] = {{"2", "5", "3"},    {"2", "5", "16"},  {"2", "5", "25"},
                     {"2", "5", "15"},   {"4", "5", "16"},  {"4", "5", "10"},
                     {"4", "0.5", "10"}, {"1", "5", "20"},  {"2", "5", ""}};
    for (const CasSurpression& c : cas) {
      article_courant.api_520 = QLatin1String(c.code);
      ArticleCourant copie = article_courant;
      SaisieEntree modele(fluide, copie);
      const QString tarage = QLatin1String(c.tarage);
      const QString surpression = QLatin1String(c.surpression);
      modele.saisir_tarage(tarage, QStringLiteral("Bar (G)"));
      ASSERT_TRUE(modele.confirmer_tarage(tarage, 0).ok);
      modele.saisir_surpression(surpression);
      const Verdict v = modele.confirmer_surpression(surpression);

      this->w->Combo_unitetarage->choisir(0);
      ChaineSaisie::aller(this->w->saisie_tarage);
      attendre();
      this->saisir(tarage);
      ChaineSaisie::aller(this->w->saisie_surpression);
      attendre();
      this->bulles.clear();
      this->saisir(surpression);

      const auto ici = [&c] { return std::string(c.code) + " " + c.tarage + " " + c.surpression; };
      EXPECT_FLOAT_EQ(article_courant.valsurpression, copie.valsurpression) << ici();
      EXPECT_EQ(this->bulle(616) || this->bulle(470), !v.ok) << ici();
      if (fluide == FluideSaisie::Liquide && v.ok) {
        EXPECT_FLOAT_EQ(article_courant.kp, copie.kp) << ici();
      }
    }
  }

  // A click into `b`, as the user does.
  void cliquer(QLineEdit* b) {
    this->bulles.clear();
    QTest::mouseClick(b, Qt::LeftButton);
    attendre();
  }
  bool premiere_bulle(int titre) const {
    return !this->bulles.isEmpty() && this->bulles.first().titre == chaine(titre);
  }

  test::Environnement env;
};

class GazContreModele : public ContreModele<Feuille_mdigaz> {
 protected:
  GazContreModele() : ContreModele("2", {QStringLiteral("Feuille_mdigaz")}) {}
};

TEST_F(GazContreModele, SetPressureAsTheWindowHoldsIt) {
  ouvrir();
  comparer(FluideSaisie::Gaz);
}

TEST_F(GazContreModele, OverpressureAsTheWindowTakesIt) {
  ouvrir();
  comparer_surpressions(FluideSaisie::Gaz);
}

// What the gas window adds to the click chain the model walks: the name and Cp/cv boxes hide
// the gas list, the density is recomputed without a check, the rupture disc leaves the OK
// button shown, and a refusal above puts the focus on its own box.
TEST_F(GazContreModele, ClicksIntoTheBoxes) {
  ouvrir();
  w->Listegaz->show();
  cliquer(w->saisie_nomgaz);
  EXPECT_FALSE(w->Listegaz->isVisible());
  EXPECT_TRUE(bulles.isEmpty());

  w->saisie_massemol->setText(QStringLiteral("44.01"));
  cliquer(w->saisie_densitegaz);
  EXPECT_EQ(w->saisie_densitegaz->text(), QStringLiteral("1.519"));
  EXPECT_TRUE(bulles.isEmpty());

  w->Listegaz->show();
  cliquer(w->saisie_cpcv);
  EXPECT_FALSE(w->Listegaz->isVisible());
  EXPECT_EQ(focus(), w->saisie_cpcv);
  EXPECT_TRUE(bulles.isEmpty());

  w->Cmd_ok->show();
  cliquer(w->saisie_disquerupture);
  EXPECT_TRUE(w->Cmd_ok->isVisible());
  EXPECT_TRUE(premiere_bulle(203));
  EXPECT_EQ(focus(), w->saisie_cpcv);
  cliquer(w->saisie_z);
  EXPECT_FALSE(w->Cmd_ok->isVisible());
  EXPECT_EQ(focus(), w->saisie_cpcv);
}

class VapeurContreModele : public ContreModele<Feuille_mdivapeur> {
 protected:
  VapeurContreModele()
      : ContreModele("2", {QStringLiteral("Feuille_vapcpression"),
                           QStringLiteral("Feuille_mdivapeur")}) {}
  void apres_remise() override { vider_cache_tables_vapeur(); }
};

TEST_F(VapeurContreModele, SetPressureAsTheWindowHoldsIt) {
  ouvrir();
  comparer(FluideSaisie::Vapeur);
}

TEST_F(VapeurContreModele, OverpressureAsTheWindowTakesIt) {
  ouvrir();
  comparer_surpressions(FluideSaisie::Vapeur);
}

// Steam: a click into the bellows stops at the missing set pressure, which takes the focus; the
// design temperature takes it back whatever its checks found.
TEST_F(VapeurContreModele, ClicksIntoTheBoxes) {
  ouvrir();
  cliquer(w->saisie_soufflet);
  EXPECT_TRUE(premiere_bulle(211));
  EXPECT_EQ(focus(), w->saisie_tarage);
  cliquer(w->saisie_tempmeca);
  EXPECT_TRUE(premiere_bulle(211));
  EXPECT_EQ(focus(), w->saisie_tempmeca);
}

// Steam's set pressure and relieving temperature are signed boxes. A text that is no number,
// left there by an edit, is refused naming the box on Enter: the box keeps its text and the
// focus, and the sizing holds no 38 bar g for "38-231" (nor 0 °C for "-").
TEST_F(VapeurContreModele, ASignedBoxThatHoldsNoNumberIsRefusedNamingIt) {
  ouvrir();
  const struct {
    QLineEdit* boite;
    int legende;
    const char* texte;
  } cas[] = {{w->saisie_tarage, 25, "38-231"}, {w->saisie_tarage, 25, "10-0"},
             {w->saisie_tarage, 25, "-"},      {w->saisie_temp, 22, "--5"},
             {w->saisie_temp, 22, "-"}};
  for (const auto& c : cas) {
    ChaineSaisie::aller(c.boite);
    attendre();
    c.boite->setText(QLatin1String(c.texte));
    bulles.clear();
    QTest::keyClick(c.boite, Qt::Key_Return);
    attendre();
    ASSERT_EQ(bulles.size(), 1) << c.texte;
    EXPECT_TRUE(bulles[0].texte.contains(chaine(c.legende).trimmed())) << bulles[0].texte.toStdString();
    EXPECT_TRUE(bulles[0].texte.contains(QLatin1String(c.texte))) << bulles[0].texte.toStdString();
    EXPECT_EQ(focus(), c.boite) << c.texte;
    EXPECT_EQ(c.boite->text(), QLatin1String(c.texte));
    EXPECT_NE(article_courant.valtarage, 38.0f) << c.texte;
    EXPECT_NE(article_courant.valtarage, 10.0f) << c.texte;
  }
  // Made good, the set pressure is taken.
  ChaineSaisie::aller(w->saisie_tarage);
  attendre();
  bulles.clear();
  saisir(QStringLiteral("38"));
  EXPECT_FLOAT_EQ(article_courant.valtarage, 38.0f);
  EXPECT_NE(focus(), w->saisie_tarage);
}

class LiquideContreModele : public ContreModele<Feuille_mdiliquide> {
 protected:
  LiquideContreModele() : ContreModele("2", {QStringLiteral("Feuille_mdiliquide")}) {}
};

TEST_F(LiquideContreModele, SetPressureAsTheWindowHoldsIt) {
  ouvrir();
  comparer(FluideSaisie::Liquide);
}

TEST_F(LiquideContreModele, OverpressureAsTheWindowTakesIt) {
  ouvrir();
  comparer_surpressions(FluideSaisie::Liquide);
}

// The liquid: the name box only hides the list; a click below a missing density stops there.
TEST_F(LiquideContreModele, ClicksIntoTheBoxes) {
  ouvrir();
  w->List_liquide->show();
  cliquer(w->saisie_nomliquide);
  EXPECT_FALSE(w->List_liquide->isVisible());
  EXPECT_TRUE(bulles.isEmpty());
  cliquer(w->saisie_temp);
  EXPECT_FALSE(bulles.isEmpty());
  EXPECT_EQ(focus(), w->saisie_densite);
}

}  // namespace
}  // namespace orifex
