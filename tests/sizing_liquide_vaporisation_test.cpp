// Superheated water that flashes: the flashed fraction from the fixture's water tables, the
// split of the flow, the temperature and back-pressure limits, the two-part sizing, a part of
// 0 kg/h, the imposed-orifice capacity, and the turn to plain water. The routines return their
// messages and refusals; nothing is shown while they run.
#include <gtest/gtest.h>

#include <QFile>

#include "common/services.h"
#include "common/tables_reference.h"
#include "common/chemins.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "common/messages.h"
#include "sizing/capacite_liquide.h"
#include "sizing/eau_surchauffee.h"
#include "sizing/liquide.h"
#include "sizing/liquide_tables.h"
#include "sizing/vapeur_tables.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"

namespace orifex {
namespace {

class EauSurchauffee : public ::testing::Test {
 protected:
  PorteeServices portee_;  // this test's balloons and windows
  void SetUp() override {
    test::remettre_etat_initial();
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.append(d);
      return false;
    });
    definir_retour_eau_normale_interface([this] { ++retours_interface; });
  }
  void TearDown() override {
    definir_afficheur_bulle({});
    definir_retour_eau_normale_interface({});
    definir_tables_liquide(nullptr);
  }

  // Superheated water at 180 °C, set 10 bar g, 10 %, code "2" (fixture coefficients: liquid
  // 0.65, steam 0.975), discharge to atmosphere.
  static ArticleCourant& eau(const char* code = "2") {
    ArticleCourant& a = article_courant;
    a.api_520 = QString::fromLatin1(code);
    a.api_526 = QStringLiteral("95");
    a.fluide = a.naturefluide = QStringLiteral("Liquide");
    a.nomgaz = QStringLiteral("EAU SURCHAUFFEE");
    a.eau_surchauffee = QStringLiteral("Oui");
    a.choixcalcul = QStringLiteral("debit");
    a.unitedebit = QStringLiteral("Kg/H");
    a.valtemp = 180;
    a.valtarage = 10;
    a.valsurpression = 10;
    a.kd = 0.65f;
    a.valdiscrupt = 1;
    a.cp_cv = 1.3f;
    return a;
  }

  test::Environnement env;
  QList<DemandeBulle> bulles;
  int retours_interface = 0;
};

TEST_F(EauSurchauffee, SplitOfTheFlow) {
  ArticleCourant& a = eau();
  a.taux_vaporisation = 12.34f;
  a.densitegaz = 0.887f;
  struct Cas {
    double debit;
    int unite;
    float w, vapeur, eau;
  };
  for (const Cas& c : {Cas{2000, 0, 2000, 246.8f, 1753.2f}, Cas{2, 1, 1774, 218.9f, 1555.1f},
                       Cas{2000, 2, 1774, 218.9f, 1555.1f}, Cas{2000, -1, 2000, 246.8f, 1753.2f}}) {
    repartition_debit_eau(a, c.debit, c.unite);
    EXPECT_FLOAT_EQ(a.debit_eau_surchauffee, c.w) << c.unite;
    EXPECT_FLOAT_EQ(a.debit_vapeur_flash, c.vapeur) << c.unite;
    EXPECT_FLOAT_EQ(a.debit_eau_flash, c.eau) << c.unite;
  }
}

// What the frame of the liquid window writes: its opening discharges to atmosphere, its OK makes
// the water part the flow of the item, the text as the flow box holds it.
TEST_F(EauSurchauffee, TheFrameWritesTheItem) {
  ArticleCourant& a = eau();
  EXPECT_TRUE(cadre_eau_surchauffee(a));
  a.valcpression = 3.5f;
  a.cpression = QStringLiteral("3.5");
  ouvrir_eau_surchauffee(a);
  EXPECT_FLOAT_EQ(a.valcpression, 0.0f);
  EXPECT_EQ(a.cpression, QStringLiteral("0"));

  a.debit_eau_flash = 1694.8f;
  a.indicateur_unitdebit = 0;
  float debit_vu = 0;
  prendre_part_eau(a, [&](const QString& texte) {
    // The flow is already the water part when the box is written, the unit not yet a mass.
    debit_vu = a.valdebit;
    EXPECT_EQ(a.indicateur_unitdebit, 0);
    EXPECT_EQ(texte, QStringLiteral("1694.8"));
    return QStringLiteral("1694.");  // as a box too short would hold it
  });
  EXPECT_FLOAT_EQ(debit_vu, 1694.8f);
  EXPECT_FLOAT_EQ(a.valdebit, 1694.8f);
  EXPECT_EQ(a.debit, QStringLiteral("1694."));
  EXPECT_EQ(a.indicateur_unitdebit, 1);

  // No frame for an imposed orifice, nor for plain water.
  a.choixcalcul = QStringLiteral("Orifice impose");
  EXPECT_FALSE(cadre_eau_surchauffee(a));
  a.choixcalcul = QStringLiteral("debit");
  a.eau_surchauffee.clear();
  EXPECT_FALSE(cadre_eau_surchauffee(a));
}

TEST_F(EauSurchauffee, FlashedFractionAndDensity) {
  // molier at 180 °C: 182.29 kcal/kg, 0.00112739 m³/kg -> density 0.887.
  // To atmosphere: (182.29 - 100.05) / 538.8 = 15.26 %.
  ArticleCourant& a = eau();
  a.eau_contrepression = 0;
  a.valcpression = 5;  // ignored without back pressure
  EXPECT_EQ(vaporisation_eau(a, etat_programme).issue, Vaporisation::Calculee);
  EXPECT_FLOAT_EQ(a.densitegaz, 0.887f);
  EXPECT_FLOAT_EQ(a.taux_vaporisation, 15.26f);
  // Against 5 bar g: molier1 gives 160.25 and 498.08: 4.42 %.
  a.eau_contrepression = 1;
  const Issue<Vaporisation> contre = vaporisation_eau(a, etat_programme);
  EXPECT_EQ(contre.issue, Vaporisation::Calculee);
  EXPECT_FLOAT_EQ(a.taux_vaporisation, 4.42f);
  EXPECT_TRUE(contre.compte_rendu.messages.isEmpty());

  // 150 °C against 10 bar g does not reach saturation: plain water.
  a.valtemp = 150;
  a.valcpression = 10;
  a.indicateur_unitdebit = 1;
  const Issue<Vaporisation> normale = vaporisation_eau(a, etat_programme);
  EXPECT_EQ(normale.issue, Vaporisation::EauNormale);
  EXPECT_EQ(a.eau_surchauffee, QString());
  EXPECT_EQ(a.nomgaz, QStringLiteral("EAU"));
  EXPECT_FLOAT_EQ(a.densitegaz, 1.0f);
  EXPECT_EQ(a.unitedebit, QStringLiteral("Litre/H"));
  EXPECT_EQ(a.indicateur_unitdebit, 0);
  EXPECT_FALSE(normale.compte_rendu.ok);
  EXPECT_EQ(etat_programme.indicateur_modif, 1);
  EXPECT_EQ(retours_interface, 1);
  ASSERT_EQ(normale.compte_rendu.messages.size(), 1);
  EXPECT_EQ(normale.compte_rendu.messages[0].titre_affiche(), chaine(422));
  EXPECT_EQ(normale.compte_rendu.messages[0].texte_affiche(), chaine(423));
  EXPECT_TRUE(bulles.isEmpty());
}

// molier spans several pages of the shipped database. A page past the first that cannot be
// read ends SQLite's scan as the last row does: the rows before it stop short of 180 °C, and
// the water would "not flash". The table is refused instead, named with its file.
TEST_F(EauSurchauffee, ADamagedPageOfTheWaterTableIsRefusedNotTakenAsAShorterTable) {
  test::Environnement reference{QStringLiteral(ORIFEX_REFERENCE_DB)};
  ArticleCourant& a = eau();
  a.eau_contrepression = 0;
  ASSERT_EQ(vaporisation_eau(a, etat_programme).issue, Vaporisation::Calculee);
  EXPECT_FLOAT_EQ(a.taux_vaporisation, 15.26f);

  recharger_tables_reference();  // closes the file, so that the damage is read afresh
  ASSERT_TRUE(test::endommager_feuille(reference.programme() + QStringLiteral("/orifex.mdb"),
                                       QStringLiteral("molier"), 1));
  eau();
  a.eau_contrepression = 0;
  const Issue<Vaporisation> v = vaporisation_eau(a, etat_programme);
  EXPECT_EQ(v.issue, Vaporisation::Echec);
  EXPECT_EQ(a.eau_surchauffee, QStringLiteral("Oui"));  // not turned into plain water
  ASSERT_EQ(v.compte_rendu.messages.size(), 1);
  const QString texte = v.compte_rendu.messages[0].texte_affiche();
  EXPECT_TRUE(texte.contains(QStringLiteral("molier")) && texte.contains(QStringLiteral("orifex.mdb")))
      << texte.toStdString();
  recharger_tables_reference();
}

TEST_F(EauSurchauffee, TemperatureAndBackPressureLimits) {
  struct Cas {
    float temp;
    TemperatureEau resultat;
    int texte;
  };
  for (const Cas& c : {Cas{110, TemperatureEau::Acceptee, 0}, Cas{374.15f, TemperatureEau::Acceptee, 0},
                       Cas{109.9f, TemperatureEau::EauNormale, 420},
                       Cas{374.2f, TemperatureEau::Refusee, 419}}) {
    test::remettre_etat_initial();
    bulles.clear();
    ArticleCourant& a = eau();
    a.valtemp = c.temp;
    const Issue<TemperatureEau> t = controle_temperature_eau_surchauffee(a, etat_programme);
    EXPECT_EQ(t.issue, c.resultat) << c.temp;
    if (c.texte) {
      ASSERT_EQ(t.compte_rendu.messages.size(), 1) << c.temp;
      EXPECT_EQ(t.compte_rendu.messages[0].texte_affiche(), chaine(c.texte));
      EXPECT_FALSE(t.compte_rendu.ok);
    } else {
      EXPECT_TRUE(t.compte_rendu.messages.isEmpty()) << c.temp;
    }
    EXPECT_TRUE(bulles.isEmpty()) << c.temp;
    EXPECT_EQ(a.eau_surchauffee.isEmpty(), c.resultat == TemperatureEau::EauNormale) << c.temp;
  }
  // Plain water is not checked.
  test::remettre_etat_initial();
  article_courant.valtemp = 50;
  EXPECT_EQ(controle_temperature_eau_surchauffee(article_courant, etat_programme).issue,
            TemperatureEau::Acceptee);

  article_courant.valcpression = 51;
  EXPECT_TRUE(controle_cpression_eau(article_courant, etat_programme).ok);
  article_courant.valcpression = 51.01f;
  const CompteRendu cpression = controle_cpression_eau(article_courant, etat_programme);
  EXPECT_FALSE(cpression.ok);
  ASSERT_EQ(cpression.messages.size(), 1);
  EXPECT_EQ(cpression.messages[0].texte_affiche(), chaine(421));
  EXPECT_TRUE(bulles.isEmpty());
  // Truncated to 2 decimals towards minus infinity; Psig x 0.069.
  EXPECT_FLOAT_EQ(cpression_eau(0, 3.4567), 3.45f);
  EXPECT_FLOAT_EQ(cpression_eau(-1, 0.29), 0.28f);
  EXPECT_FLOAT_EQ(cpression_eau(1, 50), 3.45f);
}

TEST_F(EauSurchauffee, TwoPartSizing) {
  // 2000 kg/h at 15.26 %: steam 305.2, water 1694.8 kg/h.
  // Water (mass basis, G 0.887): 1694.8 / (5092.2 x 0.65 x √0.887 x √11) = 0.164 cm².
  // Steam ("Vapeur", Kd 0.975): 305.2 / (0.525 x 12 x 0.975) / 100 = 0.497 cm².
  struct Cas {
    float kc;
    float eau;
    double vapeur;
    double total;
    float in2;
  };
  for (const Cas& c : {Cas{1, 0.164f, 0.497, 0.661, 0.1025f},
                       // The rupture disc reduces both parts: 0.164 / 0.9 and 0.497 / 0.9.
                       Cas{0.9f, 0.1822f, 0.5522, 0.7344, 0.1138f}}) {
    test::remettre_etat_initial();
    ArticleCourant& a = eau();
    a.valdiscrupt = c.kc;
    a.taux_vaporisation = 99;  // a fraction found before the temperature changed
    a.densitegaz = 0.887f;
    repartition_debit_eau(a, 2000, 0);
    a.valdebit = a.debit_eau_flash;
    ASSERT_TRUE(calcul_eau_surchauffee(a, etat_programme).ok) << c.kc;
    EXPECT_FLOAT_EQ(a.taux_vaporisation, 15.26f);
    EXPECT_FLOAT_EQ(a.debit_vapeur_flash, 305.2f);
    EXPECT_FLOAT_EQ(a.debit_eau_flash, 1694.8f);
    EXPECT_FLOAT_EQ(a.section_liquide_flash, c.eau) << c.kc;
    EXPECT_DOUBLE_EQ(a.section_vapeur_flash.toDouble(), c.vapeur) << c.kc;
    EXPECT_DOUBLE_EQ(double(a.section_calculee), c.total) << c.kc;
    EXPECT_FLOAT_EQ(a.section_calculee_sq, c.in2) << c.kc;
    EXPECT_FLOAT_EQ(a.s9_sq, c.in2);
    EXPECT_FLOAT_EQ(a.s9, float(c.total));
    // A liquid again, with its own coefficient and total flow.
    EXPECT_EQ(a.naturefluide, QStringLiteral("Liquide"));
    EXPECT_EQ(a.fluide, QStringLiteral("Liquide"));
    EXPECT_EQ(a.nomgaz, QStringLiteral("EAU SURCHAUFFEE"));
    EXPECT_FLOAT_EQ(a.kd, 0.65f);
    EXPECT_FLOAT_EQ(a.kd_eau_surchauffee, 0.65f);
    // The steam part's coefficient is kept for its calculation note.
    EXPECT_GT(a.kd_vapeur_flash, 0.0f);
    EXPECT_NE(a.kd_vapeur_flash, a.kd_eau_surchauffee);
    EXPECT_FLOAT_EQ(a.valdebit, 2000.0f);
    EXPECT_EQ(a.debit, QStringLiteral("2000"));
    EXPECT_EQ(a.remarques, chaine(432));
  }
  EXPECT_TRUE(bulles.isEmpty());

  // The capacity of the chosen orifice is the total flow scaled by the areas.
  ArticleCourant& a = article_courant;
  a.sectionbuse = 1.265f;
  ASSERT_TRUE(calcul_debit_maxi_liquide(a, etat_programme).calculee);
  EXPECT_FLOAT_EQ(a.debitmaxi, 3444.99f);  // 2000 / 0.7344 x 1.265
}

// ISO 4126-1 sizes the water part with the liquid Kdr, which the liquid formula copies into
// `kd`: that is the liquid coefficient the item keeps, not the API 520 one it held before.
// The shipped database and steam table give the steam part its coefficient and properties.
TEST(EauSurchauffeeIso, TheItemKeepsTheLiquidCoefficientItWasSizedWith) {
  PorteeServices portee;
  test::remettre_etat_initial();
  test::Environnement env{QStringLiteral(ORIFEX_REFERENCE_DB)};
  ASSERT_TRUE(QFile::copy(QStringLiteral(ORIFEX_BIN_DIR "/datacs_iso.val"),
                          RenvoiChemin(QStringLiteral("datacs_iso.val"))));
  vider_cache_tables_vapeur();
  QList<DemandeBulle> bulles;
  definir_afficheur_bulle([&bulles](const DemandeBulle& d) {
    bulles.append(d);
    return false;
  });
  ArticleCourant& a = article_courant;
  a.api_520 = QStringLiteral("4");
  a.api_526 = QStringLiteral("95");
  a.fluide = a.naturefluide = QStringLiteral("Liquide");
  a.eau_surchauffee = QStringLiteral("Oui");
  a.choixcalcul = QStringLiteral("debit");
  a.valtemp = 180;
  a.valtarage = 10;
  a.valsurpression = 10;
  a.kd = 0.65f;             // the liquid column of api520avec, as the window reads it
  a.kd_iso_liquide = 0.585f;
  a.valdiscrupt = 1;
  repartition_debit_eau(a, 2000, 0);
  const bool calcule = calcul_eau_surchauffee(a, etat_programme).ok;
  definir_afficheur_bulle({});
  vider_cache_tables_vapeur();
  ASSERT_TRUE(calcule);
  EXPECT_TRUE(bulles.isEmpty());
  EXPECT_GT(a.section_liquide_flash, 0.0f);
  EXPECT_GT(a.section_vapeur_flash.toDouble(), 0.0);
  EXPECT_FLOAT_EQ(a.kd, 0.585f);
  EXPECT_FLOAT_EQ(a.kd_eau_surchauffee, 0.585f);
  EXPECT_FLOAT_EQ(a.kd_utilise, 0.585f);
  EXPECT_GT(a.kd_vapeur_flash, 0.0f);
}

TEST_F(EauSurchauffee, AFractionOfNoneOrAllSizesTheOnePartLeft) {
  TablesLiquideMemoire tables = TablesLiquideMemoire::copie(TablesLiquideBase());
  definir_tables_liquide(&tables);
  struct Cas {
    double enthalpie;
    float taux;
    double eau, vapeur;
  };
  // 0 %: 2000 kg/h of water of density 1: 2000 / (5092.2 x 0.65 x √11) = 0.182 cm².
  // 100 %: 2000 kg/h of steam: 2000 / 614.25 / 100 = 3.26 cm².
  for (const Cas& c : {Cas{100.05, 0, 0.182, 0}, Cas{638.85, 100, 0, 3.26}}) {
    tables.molier_ = QList<LigneMolier>{{200, c.enthalpie, 0.001}};
    test::remettre_etat_initial();
    ArticleCourant& a = eau();
    repartition_debit_eau(a, 2000, 0);
    ASSERT_TRUE(calcul_eau_surchauffee(a, etat_programme).ok) << c.taux;
    EXPECT_FLOAT_EQ(a.taux_vaporisation, c.taux);
    EXPECT_FLOAT_EQ(a.section_liquide_flash, float(c.eau)) << c.taux;
    EXPECT_DOUBLE_EQ(a.section_vapeur_flash.toDouble(), c.vapeur) << c.taux;
    EXPECT_DOUBLE_EQ(double(a.section_calculee), c.eau + c.vapeur) << c.taux;
  }
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(EauSurchauffee, ImposedOrificeCapacity) {
  // For 1000 kg/h: steam 152.6 (0.248 cm²) and water 847.4 kg/h (0.082 cm²), 0.33 cm² in
  // all; orifice E (1.265 cm²) carries 1000 x 1.265 / 0.33 = 3833.33 kg/h.
  struct Cas {
    const char* unite;
    float capacite;
  };
  for (const Cas& c : {Cas{"Kg/H", 3833}, Cas{"Litre/H", 4321}}) {
    test::remettre_etat_initial();
    ArticleCourant& a = eau();
    a.choixcalcul = QStringLiteral("Orifice impose");
    a.unitedebit = QString::fromLatin1(c.unite);
    a.sectionbuse = 1.265f;
    a.s9 = 1.265f;
    a.s9_sq = 0.196f;
    const CapaciteLiquide capacite = capacite_liquide(a, etat_programme);
    ASSERT_TRUE(capacite.calculee) << c.unite;
    EXPECT_TRUE(capacite.compte_rendu.messages.isEmpty()) << c.unite;
    EXPECT_FLOAT_EQ(a.debitmaxi, c.capacite) << c.unite;
    EXPECT_EQ(a.choixcalcul, QStringLiteral("Orifice impose"));
    EXPECT_EQ(a.naturefluide, QStringLiteral("Liquide"));
    EXPECT_FLOAT_EQ(a.kd, 0.65f);
    EXPECT_EQ(double(a.section_calculee), 0.0);
    EXPECT_FLOAT_EQ(a.valdebit, 0.0f);
    EXPECT_EQ(etat_programme.indicateur_modif, 1);
    // The imposed orifice stays as the selection chose it.
    EXPECT_FLOAT_EQ(a.s9, 1.265f);
    EXPECT_FLOAT_EQ(a.s9_sq, 0.196f);
    EXPECT_NEAR(a.taux_vaporisation, 100 * 0.248 / 0.33, 1e-4) << "steam share of the area";
  }
  EXPECT_TRUE(bulles.isEmpty());
}

TEST_F(EauSurchauffee, ImposedOrificeTurnsToPlainWater) {
  // 150 °C against 10 bar g: negative fraction. The item becomes plain water, keeps its
  // imposed orifice and gets the plain-water capacity: 1.265 x 5092.2 x 0.65 x √11 l/h.
  const auto article = [this]() -> ArticleCourant& {
    ArticleCourant& a = eau();
    a.valtemp = 150;
    a.valcpression = 10;
    a.choixcalcul = QStringLiteral("Orifice impose");
    a.sectionbuse = 1.265f;
    a.s9 = 1.265f;
    return a;
  };
  ArticleCourant& a = article();
  const CapaciteLiquide capacite = capacite_liquide(a, etat_programme);
  EXPECT_TRUE(capacite.calculee);
  EXPECT_EQ(a.eau_surchauffee, QString());
  EXPECT_EQ(a.choixcalcul, QStringLiteral("Orifice impose"));
  EXPECT_EQ(a.unitedebit, QStringLiteral("Litre/H"));
  // ΔP 11 - 10 = 1 bar: 1.265 x 5092.2 x 0.65 x 1 = 4187.1 l/h.
  EXPECT_FLOAT_EQ(a.debitmaxi, 4187.0f);
  // The negative fraction is refused, and yet the plain water has its capacity.
  EXPECT_FALSE(capacite.compte_rendu.ok);
  ASSERT_EQ(capacite.compte_rendu.messages.size(), 1);
  EXPECT_EQ(capacite.compte_rendu.messages[0].texte_affiche(), chaine(423));
  EXPECT_TRUE(bulles.isEmpty());

  // The form the selection window calls shows that refusal, and since there is a capacity
  // answers that one was found: the window goes on with the orifice (its impose button,
  // Continue) instead of stopping as after a failure.
  test::remettre_etat_initial();
  ArticleCourant& b = article();
  EXPECT_TRUE(debit_maxi_liquide(article_courant, etat_programme));
  EXPECT_FLOAT_EQ(b.debitmaxi, 4187.0f);
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(bulles[0].texte, chaine(423));
}

TEST_F(EauSurchauffee, AFailedPartLeavesALiquidWithoutArea) {
  // Steam above the steam tables' 200 bar g: the steam part is refused, the item stays a
  // liquid with no area.
  ArticleCourant& a = eau();
  a.valtarage = 250;
  repartition_debit_eau(a, 2000, 0);
  a.section_calculee = 4.0;
  const CompteRendu r = calcul_eau_surchauffee(a, etat_programme);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(double(a.section_calculee), 0.0);
  EXPECT_EQ(a.naturefluide, QStringLiteral("Liquide"));
  EXPECT_FLOAT_EQ(a.kd, 0.65f);
  EXPECT_FLOAT_EQ(a.valdebit, 2000.0f);
  ASSERT_EQ(r.messages.size(), 1);
  EXPECT_EQ(r.messages[0].texte_affiche(), chaine(170));
  EXPECT_TRUE(bulles.isEmpty());
}

}  // namespace
}  // namespace orifex
