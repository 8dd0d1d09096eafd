// The area and the inputs it was sized from, without a screen: the end of the chain notes them,
// any change of one of them (named by its row's caption) makes the area no longer hold, what
// the save and the data sheet write in place of a value changes nothing, and OK and the save
// refuse an item whose area its own inputs no longer give.
#include <gtest/gtest.h>

#include <QDate>
#include <functional>

#include "affaire/article.h"
#include "affaire/etat.h"
#include "common/base.h"
#include "common/langue.h"
#include "common/services.h"
#include "common/tables_reference.h"
#include "quotation/offres.h"
#include "sizing/fin_saisie.h"
#include "sizing/saisie_entree.h"
#include "sizing/vapeur.h"
#include "tests/quotation_exemple.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"

namespace orifex {
namespace {

const QDate kJour(2024, 5, 17);

class SectionTenue : public ::testing::Test {
 protected:
  PorteeServices portee_;
  void SetUp() override {
    test::remettre_etat_initial();
    services().son = [](int) {};
    for (int t = 0; t < 3; ++t) tables.coefficients_[t] = LigneCoefficients{0.975, 0.975, 0.65};
    definir_tables_reference(&tables);
  }
  void TearDown() override { definir_tables_reference(nullptr); }

  // An item of `fluide` under code "2", 10 bar g, 10 %, to the atmosphere, sized by the end of
  // the chain from a flow typed as `debit` in the unit of row `unite`: the inputs of its area
  // noted.
  static ArticleCourant& dimensionne(FluideSaisie fluide, const char* debit = "10000",
                                     int unite = 1) {
    test::remettre_etat_initial();
    ArticleCourant& a = article_courant;
    a.api_520 = QStringLiteral("2");
    a.choixnorme = QStringLiteral("API 520");
    a.api_526 = QStringLiteral("95");
    a.choixcalcul = QStringLiteral("debit");
    a.tarage = QStringLiteral("10");
    a.unitetarage = QStringLiteral("Bar eff.");
    a.valtarage = 10;
    a.valsurpression = 10;
    a.cpression = QStringLiteral("0");
    a.naturecpression = QStringLiteral("ATM");
    a.soufflet = QStringLiteral("Non");
    a.correction_cpression = 1;
    a.valdiscrupt = 1;
    a.temp = a.tempmeca = QStringLiteral("20");
    a.valtemp = a.valtempmeca = 20;
    a.valtempk = 293.15f;
    switch (fluide) {
      case FluideSaisie::Gaz:
        a.fluide = a.naturefluide = QStringLiteral("Gaz");
        a.nomgaz = QStringLiteral("AIR");
        a.cp_cv = 1.4f;
        a.massemol = 28.97f;
        a.facteur_z = 1;
        break;
      case FluideSaisie::Vapeur:
        a.fluide = QStringLiteral("Vapeur");
        a.naturefluide = vapeur_saturee;
        break;
      case FluideSaisie::Liquide:
        a.fluide = a.naturefluide = QStringLiteral("Liquide");
        a.nomgaz = QStringLiteral("EAU");
        a.densitegaz = 1;
        a.unite_viscosite = QStringLiteral("Centipoises");
        break;
    }
    // The end of the chain as the window runs it, through the entry model.
    SaisieEntree modele(fluide, a);
    const FinSaisie r =
        modele.terminer({}, DebitSaisi{QLatin1String(debit), unite}, etat_programme);
    EXPECT_TRUE(r.ok());
    EXPECT_FALSE(a.entrees_section.isEmpty());
    EXPECT_GT(double(a.section_calculee), 0.0);
    return a;
  }

  TablesMemoire tables;
};

// One change of an input after sizing: what it does to the item, and the caption that names
// it (0: an input with no caption of its own).
struct Changement {
  const char* nom;
  std::function<void(ArticleCourant&)> faire;
  int legende;
};

TEST_F(SectionTenue, EveryInputChangedIsSeenAndNamed) {
  const QList<std::pair<FluideSaisie, QList<Changement>>> cas = {
      {FluideSaisie::Gaz,
       {{"set pressure", [](ArticleCourant& a) { a.valtarage = 20; }, 25},
        {"set pressure text", [](ArticleCourant& a) { a.tarage = QStringLiteral("20"); }, 25},
        {"set pressure unit", [](ArticleCourant& a) { a.unitetarage = QStringLiteral("Psig"); }, 25},
        {"overpressure", [](ArticleCourant& a) { a.valsurpression = 21; }, 26},
        {"back pressure", [](ArticleCourant& a) { a.valcpression = 2; }, 27},
        {"back pressure text", [](ArticleCourant& a) { a.cpression = QStringLiteral("2"); }, 27},
        {"back pressure nature", [](ArticleCourant& a) { a.naturecpression = QStringLiteral("variable"); }, 27},
        {"Kb", [](ArticleCourant& a) { a.correction_cpression = 0.9f; }, 27},
        {"bellows", [](ArticleCourant& a) { a.soufflet = QStringLiteral("Oui"); }, 28},
        {"relieving temperature", [](ArticleCourant& a) { a.valtemp = 150; }, 22},
        {"its text", [](ArticleCourant& a) { a.temp = QStringLiteral("150"); }, 22},
        {"its unit", [](ArticleCourant& a) { a.unitetemp = QStringLiteral("°Fahrenheit"); }, 22},
        {"design temperature", [](ArticleCourant& a) { a.valtempmeca = 150; }, 23},
        {"flow", [](ArticleCourant& a) { a.valdebit = 30000; }, 24},
        {"flow text", [](ArticleCourant& a) { a.debit = QStringLiteral("30000"); }, 24},
        {"flow unit", [](ArticleCourant& a) { a.unitedebit = QStringLiteral("Lbs/H"); }, 24},
        {"rupture disc", [](ArticleCourant& a) { a.valdiscrupt = 0.9f; }, 30},
        {"Cp/cv", [](ArticleCourant& a) { a.cp_cv = 1.3f; }, 19},
        {"molecular weight", [](ArticleCourant& a) { a.massemol = 16.04f; }, 20},
        {"Z", [](ArticleCourant& a) { a.facteur_z = 0.9f; }, 29},
        {"name", [](ArticleCourant& a) { a.nomgaz = QStringLiteral("AIR SEC"); }, 17},
        {"code", [](ArticleCourant& a) { a.api_520 = QStringLiteral("4"); }, 381},
        {"edition", [](ArticleCourant& a) { a.api_526 = QStringLiteral("2002"); }, 382},
        {"sizing mode", [](ArticleCourant& a) { a.choixcalcul = QStringLiteral("x"); }, 0}}},
      {FluideSaisie::Vapeur,
       {{"steam condition", [](ArticleCourant& a) { a.naturefluide = vapeur_surchauffee; }, 637},
        {"flow", [](ArticleCourant& a) { a.valdebit = 12000; }, 24}}},
      {FluideSaisie::Liquide,
       {{"specific gravity", [](ArticleCourant& a) { a.densitegaz = 0.8f; }, 21},
        {"viscosity", [](ArticleCourant& a) { a.viscosite = 500; }, 108},
        {"viscosity unit", [](ArticleCourant& a) { a.unite_viscosite = QStringLiteral("SSU"); }, 108},
        {"superheated water", [](ArticleCourant& a) { a.eau_surchauffee = QStringLiteral("Oui"); }, 424},
        {"its flow", [](ArticleCourant& a) { a.debit_eau_surchauffee = 3000; }, 424},
        {"fluid", [](ArticleCourant& a) { a.fluide = QStringLiteral("Gaz"); }, 804}}},
  };
  for (const auto& [fluide, changements] : cas) {
    for (const Changement& c : changements) {
      SCOPED_TRACE(c.nom);
      ArticleCourant& a = dimensionne(fluide);
      ASSERT_TRUE(section_tenue(a));
      EXPECT_FALSE(refus_selection(a));
      EXPECT_FALSE(refus_enregistrement(a));
      c.faire(a);
      EXPECT_FALSE(section_tenue(a));
      const QList<int> changees = entrees_changees(a);
      if (c.legende) {
        EXPECT_TRUE(changees.contains(c.legende)) << changees.size();
      } else {
        EXPECT_TRUE(changees.isEmpty());
      }
      const auto ok = refus_selection(a);
      ASSERT_TRUE(ok);
      EXPECT_EQ(ok->titre_affiche(), chaine(806));
      EXPECT_TRUE(ok->texte_affiche().startsWith(chaine(960)));
      EXPECT_TRUE(ok->texte_affiche().endsWith(chaine(961)));
      if (c.legende) {
        // Named by its caption, without the colon or percent sign the caption ends with.
        QString nom = chaine(c.legende).trimmed();
        while (nom.endsWith(QLatin1Char(':')) || nom.endsWith(QLatin1Char('%'))) nom.chop(1);
        EXPECT_TRUE(ok->texte_affiche().contains(nom.trimmed())) << ok->texte_affiche().toStdString();
      }
      const auto sauve = refus_enregistrement(a);
      ASSERT_TRUE(sauve);
      EXPECT_TRUE(sauve->texte_affiche().endsWith(chaine(962)));
      // Sized again from what it now holds, the item holds its area again.
      noter_entrees_section(a);
      EXPECT_TRUE(section_tenue(a) || !(double(a.section_calculee) > 0));
    }
  }
}

TEST_F(SectionTenue, TheMessageSaysItInTheInterfaceLanguage) {
  ArticleCourant& a = dimensionne(FluideSaisie::Gaz);
  a.valdebit = 1;
  a.valtarage = 20;
  definir_langue(QStringLiteral("A"));
  const auto m = refus_selection(a);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->titre_affiche(), QStringLiteral("Required area"));
  EXPECT_EQ(m->texte_affiche(),
            QStringLiteral("The data have changed since the required area was computed.\n"
                           "Set pressure, Flow rate.\n"
                           "Confirm each value with [ENTER] until the area is computed again, "
                           "then go on."));
  definir_langue(QStringLiteral("F"));
  EXPECT_TRUE(refus_selection(a)->texte_affiche().contains(QStringLiteral("Débit unitaire")));
}

// What the data sheet and the save write in place of a value, on the way to the row, is the
// same input: the bellows in English, "." for an empty flow text, " " for an empty nature or
// viscosity unit, 0.0005 for a flow of 0.
TEST_F(SectionTenue, WhatTheSheetAndTheSaveWriteInPlaceIsNoChange) {
  for (const FluideSaisie fluide : {FluideSaisie::Gaz, FluideSaisie::Vapeur, FluideSaisie::Liquide}) {
    ArticleCourant& a = dimensionne(fluide);
    a.soufflet = QStringLiteral("Oui");
    a.naturecpression.clear();
    a.unite_viscosite.clear();
    noter_entrees_section(a);
    traduction_anglais(a);
    EXPECT_EQ(a.soufflet, QStringLiteral("Yes"));
    substitutions_enregistrement(a);
    EXPECT_EQ(a.naturecpression, QStringLiteral(" "));
    EXPECT_TRUE(section_tenue(a));
    EXPECT_FALSE(refus_enregistrement(a));
  }
}

// The area taken away (a click into a box, another code) leaves nothing to carry on: OK says
// the area is not computed; the save, which knows what the area belonged to, refuses the item
// too.
TEST_F(SectionTenue, AnAreaTakenAwayIsNoAreaAtAll) {
  ArticleCourant& a = dimensionne(FluideSaisie::Liquide);
  SaisieEntree modele(FluideSaisie::Liquide, a);
  EXPECT_TRUE(modele.section_tenue());
  modele.effacer_section();
  EXPECT_FALSE(modele.section_tenue());
  const auto m = refus_selection(a);
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->texte_affiche().startsWith(chaine(963)));
  EXPECT_TRUE(refus_enregistrement(a));
  // Never sized here (an item built elsewhere): nothing to compare; the selection and the save
  // leave such an item to their own checks.
  test::remettre_etat_initial();
  article_courant.section_calculee = 1.5;
  EXPECT_FALSE(section_tenue(article_courant));
  EXPECT_FALSE(refus_selection(article_courant));
  EXPECT_FALSE(refus_enregistrement(article_courant));
}

// An imposed orifice has no required area: OK follows its inputs as confirmed; its capacity is
// the selection's, worked out from the inputs as they stand, so the save does not hold it.
TEST_F(SectionTenue, ImposedOrifice) {
  ArticleCourant& a = dimensionne(FluideSaisie::Gaz);
  a.choixcalcul = QStringLiteral("Orifice impose");
  a.section_calculee = 0.0;
  noter_entrees_section(a);
  EXPECT_TRUE(section_tenue(a));
  EXPECT_FALSE(refus_selection(a));
  a.valtarage = 20;
  EXPECT_TRUE(refus_selection(a));
  EXPECT_FALSE(refus_enregistrement(a));
}

// The save: an item whose area its inputs no longer give writes nothing, not even the
// substitutions, and says why; sized again, it is saved; saved once, the same item (the next
// item number, "Item strictement identique") is saved again.
class EnregistrementTenu : public SectionTenue {
 protected:
  void SetUp() override {
    SectionTenue::SetUp();
    test::creer_base_offres();
  }
  static ResultatEnregistrement sauver() {
    creatable(article_courant, etat_programme, kJour);
    return enregtable(article_courant, etat_programme, kJour);
  }
  test::Environnement env;
};

TEST_F(EnregistrementTenu, AChangedItemIsNotSaved) {
  test::article_air();
  noter_entrees_section(article_courant);
  article_courant.item = QStringLiteral("1");
  article_courant.unite_viscosite.clear();
  article_courant.debit = QStringLiteral("7500");
  article_courant.valdebit = 7500;
  const ResultatEnregistrement r = sauver();
  EXPECT_EQ(r.issue, IssueEnregistrement::Refuse);
  EXPECT_EQ(r.titre, chaine(806));
  EXPECT_TRUE(r.texte.contains(chaine(24))) << r.texte.toStdString();
  EXPECT_TRUE(r.texte.endsWith(chaine(962)));
  EXPECT_FALSE(r.table_creee);
  EXPECT_EQ(article_courant.unite_viscosite, QString());  // no substitution made
  db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
  EXPECT_FALSE(c.lignes(article_courant.offre_courante).has_value() &&
               !c.lignes(article_courant.offre_courante)->isEmpty());

  noter_entrees_section(article_courant);  // sized again from what it holds
  const ResultatEnregistrement s = sauver();
  ASSERT_EQ(s.issue, IssueEnregistrement::Enregistre) << s.texte.toStdString();
  etat_programme.ajout_item = 1;
  article_courant.item = QStringLiteral("2");
  const ResultatEnregistrement t = sauver();
  EXPECT_EQ(t.issue, IssueEnregistrement::Enregistre) << t.texte.toStdString();
}

}  // namespace
}  // namespace orifex
