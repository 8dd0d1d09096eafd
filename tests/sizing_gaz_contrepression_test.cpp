// The back-pressure operations of the three fluids: constant (90 % limit, critical or
// subcritical flow with its Kb) and variable (negligible up to 10 %, bellows forced above,
// refused above 50 %, factor read from the bellows table). Figures worked by hand. The
// operations return their outcome and messages and show nothing themselves.
#include <gtest/gtest.h>

#include <functional>

#include <QList>

#include "common/services.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "common/messages.h"
#include "sizing/contrepression.h"
#include "sizing/gaz.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"

namespace orifex {
namespace {

// Records what the operations write into the entry window.
struct VueEnregistree : VueContrepression {
  void activer_liste_soufflet(bool actif) override { liste_active = actif; }
  void texte_soufflet(const QString& t) override { soufflet = t; }
  void legende_contrepression(const QString& t) override { legende = t; }
  void afficher_reglage_ressort(const QString& t) override { reglage = t; }
  void decharger_dialogue() override { ++dechargements; }
  std::optional<bool> liste_active;
  QString soufflet = QStringLiteral("?");
  QString legende, reglage;
  int dechargements = 0;
};

QList<LigneCorrection> table(std::initializer_list<std::pair<double, double>> lignes) {
  QList<LigneCorrection> t;
  for (const auto& [p, c] : lignes) t.append({p, c});
  return t;
}

class Contrepression : public ::testing::Test {
 protected:
  PorteeServices portee_;  // this test's balloons and windows
  void SetUp() override {
    test::remettre_etat_initial();
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.append(d);
      return false;
    });
    // Rows of the bellows charts every 5 % from where they leave 1.
    tables.corrections_[int(TableCorrection::Gazcpresv10)] =
        table({{30, 1.0}, {35, 0.95}, {40, 0.87}, {45, 0.78}, {50, 0.69}});
    tables.corrections_[int(TableCorrection::Gazcpresv16)] =
        table({{38, 1.0}, {40, 0.98}, {45, 0.94}, {50, 0.91}});
    tables.corrections_[int(TableCorrection::Liqcpresv)] =
        table({{15, 1.0}, {20, 0.97}, {30, 0.87}, {40, 0.77}, {50, 0.67}});
    definir_tables_reference(&tables);
    ArticleCourant& a = article_courant;
    a.api_520 = QStringLiteral("1");
    a.choixnorme = QStringLiteral("API 520");
    a.valtarage = 10;
    a.valsurpression = 10;
    a.cp_cv = 1.4f;
    calcul_coefficient_c(a);  // 356.06
  }
  void TearDown() override {
    EXPECT_TRUE(bulles.isEmpty()) << "an operation showed a balloon itself";
    definir_tables_reference(nullptr);
    definir_afficheur_bulle({});
  }
  const QList<MessageRefus>& messages() const { return r.compte_rendu.messages; }

  TablesMemoire tables;
  QList<DemandeBulle> bulles;
  VueEnregistree vue;
  ResultatContrepression r;  // the last operation's outcome
};

TEST_F(Contrepression, ConstanteGazCritiqueEtSousCritique) {
  // Set 10 bar g, +10 %: P1 = 10 + 1 + 1.013 = 12.013 bar a.
  // 5 bar g: R = 6.013 / 12.013 = 50.05 %, r = 0.5005 < rc = 0.5283: critical, Kb 1, no notice.
  ArticleCourant& a = article_courant;
  a.valcpression = 5;
  a.correction_cpression = 0.5f;
  r = opt_cpressionconstgaz(a, &vue);
  EXPECT_FLOAT_EQ(a.plouvert, 12.013f);
  EXPECT_FLOAT_EQ(a.correction_cpression, 1.0f);
  EXPECT_EQ(a.naturecpression, QStringLiteral("Constante"));
  EXPECT_EQ(a.soufflet, QStringLiteral(" "));
  EXPECT_EQ(vue.soufflet, QString());
  EXPECT_EQ(vue.liste_active, true);
  EXPECT_EQ(vue.legende, chaine(759));
  EXPECT_EQ(r.issue, IssueContrepression::Acceptee);
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_DOUBLE_EQ(rapport_constante(5, 12.013), 50.05);

  // 7 bar g: R = 8.013 / 12.013 = 66.70 %: notice 674/673; F2 = √(3.5 × 0.667^1.4286
  // × (1 − 0.667^0.2857) / 0.333) = √(3.5 × 0.560734 × 0.109261 / 0.333) = 0.80246;
  // Kb = 735 × 0.80246 × √0.333 / 356.06 = 0.9559 → 0.96.
  a.valcpression = 7;
  r = opt_cpressionconstgaz(a, &vue);
  EXPECT_FLOAT_EQ(a.correction_cpression, 0.96f);
  EXPECT_NEAR(f2_souscritique(1.4, 0.667), 0.8025, 5e-5);
  EXPECT_EQ(r.issue, IssueContrepression::Acceptee);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_EQ(messages()[0].titre_affiche(), chaine(674));
  EXPECT_EQ(messages()[0].texte_affiche(), chaine(673));
  EXPECT_EQ(messages()[0].son, 14);

  // ISO 4126-1: the same factor under the ISO title.
  a.api_520 = QStringLiteral("4");
  r = opt_cpressionconstgaz(a, &vue);
  EXPECT_FLOAT_EQ(a.correction_cpression, 0.96f);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_EQ(messages()[0].titre_affiche(), chaine(540));
}

TEST_F(Contrepression, ConstanteLimiteA90) {
  // Set 10 bar g, 9.8 bar g: 10.813 / 12.013 = 90.01 % refused (674/675).
  ArticleCourant& a = article_courant;
  a.valcpression = 9.8f;
  r = opt_cpressionconstgaz(a, &vue);
  EXPECT_EQ(r.issue, IssueContrepression::Refusee);
  EXPECT_FALSE(r.compte_rendu.ok);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_EQ(messages()[0].texte_affiche(), chaine(675));
  EXPECT_EQ(messages()[0].son, 13);
  // Set 2.85 bar g, 2.72 bar g: P1 = 3.135 + 1.013 = 4.148; 3.733 / 4.148 = 89.995 → 90.00 %
  // passes.
  a.valtarage = 2.85f;
  a.valcpression = 2.72f;
  r = opt_cpressionconstgaz(a, &vue);
  EXPECT_EQ(r.issue, IssueContrepression::Acceptee);
  EXPECT_FLOAT_EQ(a.plouvert, 4.148f);
  EXPECT_DOUBLE_EQ(rapport_constante(a.valcpression, a.plouvert), 90.0);
  // Steam refuses with its own message.
  a.valtarage = 10;
  a.valcpression = 9.8f;
  r = opt_vapcpressionconstgaz(a, &vue);
  EXPECT_EQ(r.issue, IssueContrepression::Refusee);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_EQ(messages()[0].titre_affiche(), chaine(672));
  EXPECT_EQ(messages()[0].texte_affiche(), chaine(671));
}

TEST_F(Contrepression, VariableSeuilsDuSoufflet) {
  struct Cas {
    float contrepression;  // bar g, set pressure 10 bar g
    IssueContrepression issue;
    float facteur;
    int message;  // text code of the first message, 0 for none
  };
  using I = IssueContrepression;
  // p = whole part of Pb / Pset × 100.
  const Cas cas[] = {
      {1.0f, I::Acceptee, 1.0f, 638},          // 10 %: negligible
      {1.09f, I::Acceptee, 1.0f, 638},         // 10.9 %: whole part 10, negligible
      {1.1f, I::SouffletImpose, 1.0f, 641},    // 11 %: bellows forced, row 30 → 1.00
      {4.2f, I::SouffletImpose, 0.78f, 641},   // 42 % (4.2 held as 4.1999998) → row 45
      {5.0f, I::SouffletImpose, 0.69f, 641},   // 50 % → row 50
      {5.05f, I::SouffletImpose, 0.69f, 641},  // 50.5 %: whole part 50
      {5.1f, I::Refusee, 0.5f, 640},           // 51 % (5.1 held as 5.0999999): refused
  };
  for (const Cas& c : cas) {
    ArticleCourant& a = article_courant;
    a.valcpression = c.contrepression;
    a.naturecpression = QStringLiteral("variable");
    a.soufflet = QStringLiteral(" ");
    a.correction_cpression = 0.5f;
    vue = VueEnregistree{};
    r = opt_cpressionvargaz(a, etat_programme, &vue);
    EXPECT_EQ(r.issue, c.issue) << c.contrepression;
    EXPECT_EQ(r.compte_rendu.ok, c.issue != I::Refusee) << c.contrepression;
    EXPECT_FLOAT_EQ(a.correction_cpression, c.facteur) << c.contrepression;
    ASSERT_FALSE(messages().isEmpty()) << c.contrepression;
    EXPECT_EQ(messages()[0].texte_affiche(), chaine(c.message)) << c.contrepression;
    const bool force = c.issue == I::SouffletImpose;
    EXPECT_EQ(a.soufflet == QLatin1String("Oui"), force) << c.contrepression;
    if (force) {
      EXPECT_EQ(vue.soufflet, chaine(71));
      EXPECT_EQ(vue.liste_active, false);
      EXPECT_EQ(vue.legende, chaine(760));
      EXPECT_EQ(vue.reglage, QStringLiteral("10"));
    }
    if (c.message == 638) {
      EXPECT_EQ(vue.dechargements, 1);  // the dialog goes before its notice
      EXPECT_EQ(vue.legende, chaine(760));
    }
  }
}

TEST_F(Contrepression, VariableChoixDeLaTable) {
  ArticleCourant& a = article_courant;
  a.naturecpression = QStringLiteral("variable");
  a.valcpression = 4.2f;  // 42 %
  // API 520, 16 %: gazcpresv16, row 45 → 0.94.
  a.valsurpression = 16;
  r = opt_cpressionvargaz(a, etat_programme, &vue);
  EXPECT_FLOAT_EQ(a.correction_cpression, 0.94f);
  // API 520, 21 %: no table, factor 1.
  a.valsurpression = 21;
  tables.corrections_[int(TableCorrection::Gazcpresv10)] = std::nullopt;  // never read
  r = opt_cpressionvargaz(a, etat_programme, &vue);
  EXPECT_FLOAT_EQ(a.correction_cpression, 1.0f);
  EXPECT_EQ(r.issue, IssueContrepression::SouffletImpose);
  // ASME with 21 %: gazcpresv10 (missing here: reported, refused).
  a.choixnorme = QStringLiteral("ASME VIII div.1");
  a.api_520 = QStringLiteral("3");
  r = opt_cpressionvargaz(a, etat_programme, &vue);
  EXPECT_EQ(r.issue, IssueContrepression::Refusee);
  EXPECT_EQ(table_variable_gaz(QStringLiteral("ASME VIII div.1"), 21),
            TableCorrection::Gazcpresv10);
  EXPECT_EQ(table_variable_gaz(QStringLiteral("API 520"), 16), TableCorrection::Gazcpresv16);
  EXPECT_FALSE(table_variable_gaz(QStringLiteral("API 520"), 21).has_value());
  EXPECT_EQ(table_variable_vapeur(16), TableCorrection::Gazcpresv16);
  EXPECT_EQ(table_variable_vapeur(10), TableCorrection::Gazcpresv10);
}

TEST_F(Contrepression, TableSansLignePourLePourcentage) {
  // A table that ends below p stops with a message instead of reading past its end.
  ArticleCourant& a = article_courant;
  tables.corrections_[int(TableCorrection::Gazcpresv10)] = table({{30, 1.0}, {40, 0.87}});
  a.naturecpression = QStringLiteral("variable");
  a.valcpression = 4.5f;  // 45 %
  a.correction_cpression = 0.5f;
  r = opt_cpressionvargaz(a, etat_programme, &vue);
  EXPECT_EQ(r.issue, IssueContrepression::Refusee);
  EXPECT_FLOAT_EQ(a.correction_cpression, 0.5f);
  ASSERT_EQ(messages().size(), 2);  // the forced bellows, then the missing row
  EXPECT_TRUE(messages()[1].texte_affiche().contains(QStringLiteral("gazcpresv10")));
  EXPECT_FALSE(facteur_correction(table({{30, 1.0}}), 31).has_value());
  EXPECT_FALSE(facteur_correction(std::nullopt, 10).has_value());
  EXPECT_DOUBLE_EQ(*facteur_correction(table({{30, 1.0}, {40, 0.87}}), 30), 1.0);
}

TEST_F(Contrepression, VariableSansPressionDeTarageEstRefuseeAvecSonMessage) {
  // A variable back pressure is a share of the set pressure: with none (0 or below) each
  // fluid's operation is refused, and says why instead of refusing without a word.
  using Operation = std::function<ResultatContrepression(ArticleCourant&)>;
  const Operation operations[] = {
      [](ArticleCourant& a) { return opt_cpressionvargaz(a, etat_programme); },
      [](ArticleCourant& a) { return opt_vapcpressionvargaz(a, etat_programme); },
      [](ArticleCourant& a) { return opt_liqcpressionvariable(a, etat_programme); }};
  for (const float tarage : {0.0f, -1.0f}) {
    for (const Operation& operation : operations) {
      ArticleCourant& a = article_courant;
      a.valtarage = tarage;
      a.valcpression = 2;
      a.correction_cpression = 0.5f;
      r = operation(a);
      EXPECT_EQ(r.issue, IssueContrepression::Refusee) << tarage;
      EXPECT_FALSE(r.compte_rendu.ok);
      ASSERT_EQ(messages().size(), 1) << tarage;
      EXPECT_EQ(messages()[0].texte_affiche(), chaine(210));
      EXPECT_FLOAT_EQ(a.correction_cpression, 0.5f);
    }
  }
}

TEST_F(Contrepression, SouffletDejaChoisiEnConstante) {
  // Constant back pressure with bellows "Oui" (the bellows check runs the variable
  // operation): no forced-bellows message, the factor is read.
  ArticleCourant& a = article_courant;
  a.naturecpression = QStringLiteral("Constante");
  a.soufflet = QStringLiteral("Oui");
  a.valcpression = 4.2f;
  r = opt_cpressionvargaz(a, etat_programme, &vue);
  EXPECT_EQ(r.issue, IssueContrepression::Acceptee);
  EXPECT_FLOAT_EQ(a.correction_cpression, 0.78f);
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Contrepression, Liquide) {
  ArticleCourant& a = article_courant;
  // Variable at 8 %: Kw 1, negligible.
  a.valcpression = 0.8f;
  a.naturecpression = QStringLiteral("variable");
  r = opt_liqcpressionvariable(a, etat_programme, &vue);
  EXPECT_EQ(r.issue, IssueContrepression::Negligeable);
  EXPECT_FLOAT_EQ(a.correction_cpression, 1.0f);
  // Variable at 25 %: bellows forced, Kw of row 30 = 0.87, message 639/641 with sound 14.
  a.valcpression = 2.5f;
  r = opt_liqcpressionvariable(a, etat_programme, &vue);
  EXPECT_EQ(r.issue, IssueContrepression::SouffletImpose);
  EXPECT_FLOAT_EQ(a.correction_cpression, 0.87f);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_EQ(messages()[0].son, 14);
  // Then a constant answer: no limit, no factor, and the Kw of the variable answer goes.
  a.valcpression = 9.5f;
  r = opt_liqcpressionconst(a, &vue);
  EXPECT_EQ(r.issue, IssueContrepression::Acceptee);
  EXPECT_FLOAT_EQ(a.correction_cpression, 1.0f);
  EXPECT_EQ(a.naturecpression, QStringLiteral("Constante"));
  EXPECT_FLOAT_EQ(a.plouvert, 12.013f);
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Contrepression, VapeurVariableCalculeLaSection) {
  ArticleCourant& a = article_courant;
  // The steam area routine starts by clearing the area it will compute.
  a.section_calculee = 99.0;
  a.tarage = QStringLiteral("145");
  a.valcpression = 3;  // 30 %
  a.naturecpression = QStringLiteral("variable");
  r = opt_vapcpressionvargaz(a, etat_programme, &vue);
  EXPECT_EQ(double(a.section_calculee), 0.0);
  EXPECT_FLOAT_EQ(a.pression_service, 130.5f);  // 0.9 × 145 as typed
  EXPECT_FLOAT_EQ(a.valreglageressort, 10.0f);
  ASSERT_FALSE(messages().isEmpty());
  EXPECT_EQ(messages()[0].titre_affiche(), chaine(28));
  // The item has no flow: the area refuses it, and with it the back pressure.
  EXPECT_EQ(r.issue, IssueContrepression::Refusee);
  EXPECT_EQ(messages().last().texte_affiche(), chaine(200));
}

// The dialog's answer holds the nature chosen before the operation runs: a variable one stays
// "variable", a constant one is written again by its operation.
TEST_F(Contrepression, LaReponseDuDialogueDonneLaNature) {
  ArticleCourant& a = article_courant;
  a.valcpression = 0.5f;  // 5 %: negligible
  r = repondre_contrepression(a, etat_programme, FluideSaisie::Liquide, true, &vue);
  EXPECT_EQ(a.naturecpression, QStringLiteral("variable"));
  EXPECT_EQ(r.issue, IssueContrepression::Negligeable);
  r = repondre_contrepression(a, etat_programme, FluideSaisie::Liquide, false, &vue);
  EXPECT_EQ(a.naturecpression, QStringLiteral("Constante"));
  EXPECT_EQ(r.issue, IssueContrepression::Acceptee);
  // Without asking, the operation leaves the nature as it was.
  a.naturecpression = QStringLiteral("Constante");
  a.soufflet = QStringLiteral("Oui");
  a.valcpression = 2.5f;  // 25 %
  r = operation_contrepression(a, etat_programme, FluideSaisie::Gaz, true, &vue);
  EXPECT_EQ(a.naturecpression, QStringLiteral("Constante"));
  EXPECT_EQ(r.issue, IssueContrepression::Acceptee);
  EXPECT_FLOAT_EQ(a.correction_cpression, 1.0f);
}

}  // namespace
}  // namespace orifex
