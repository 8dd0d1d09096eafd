// The capacity of an area is the inverse of the formula that sized it, code by code: over many
// duties of steam (codes "1" to "4", saturated and superheated, from 0.5 to 219 bar g, with the
// shipped steam tables), gas (every code, every flow unit and so every flow basis, with and
// without a rupture disc) and liquid (every code and flow unit), the item is sized with its
// flow, and the rated capacity through the unrounded required area must give that flow back,
// by both roads of the selection: the flow given, and the same area imposed as the orifice
// (the imposed-orifice sizing runs first, as the entry window runs it without a flow).
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <functional>

#include "common/chemins.h"
#include "common/nombres.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "sizing/capacite.h"
#include "sizing/gaz.h"
#include "sizing/liquide.h"
#include "sizing/unites.h"
#include "sizing/vapeur.h"
#include "sizing/vapeur_tables.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"

namespace orifex {
namespace {

const TableBruit kSansBruit = std::nullopt;

// The capacity in the typed unit against the typed flow: a few millionths, and the rounding
// of the capacity to 2 decimals.
void attendre_debit(double capacite, double debit, const std::string& cas) {
  EXPECT_NEAR(capacite, debit, 2e-6 * debit + 0.005) << cas;
}

class CapaciteInverse : public ::testing::Test {
 protected:
  void SetUp() override {
    test::remettre_etat_initial();
    vider_cache_tables_vapeur();
    for (const char* nom : {"datacs.val", "datacs_iso.val"}) {
      ASSERT_TRUE(QFile::copy(QStringLiteral(ORIFEX_SOURCE_DIR "/resources/data/") +
                                  QLatin1String(nom),
                              RenvoiChemin(QLatin1String(nom))));
    }
  }
  void TearDown() override { vider_cache_tables_vapeur(); }

  test::Environnement env;
};

TEST_F(CapaciteInverse, VapeurParCodeEtEtat) {
  struct Etat {
    QString nature;
    float temp;  // relieving temperature of superheated steam, °C
  };
  const Etat etats[] = {{vapeur_saturee, 0},
                        {vapeur_surchauffee, 400},
                        {vapeur_surchauffee, 540},
                        {vapeur_surchauffee, 250}};
  const float tarages[] = {0.5f, 3, 10, 45, 100, 150, 200, 219};
  int cas_essayes = 0;
  for (const char* code : {"1", "2", "3", "4"}) {
    const bool iso = QLatin1String(code) == QLatin1String("4");
    for (const float tarage : tarages) {
      if (tarage > (iso ? tarage_maxi_vapeur_iso : tarage_maxi_vapeur_api)) continue;
      for (const Etat& etat : etats) {
        // 250 °C is superheated only at the lower pressures.
        if (etat.temp == 250 && tarage > 30) continue;
        // ISO 4126-1 refuses saturated steam above the critical pressure, where it does not
        // exist (see the steam sizing tests).
        if (iso && etat.nature == vapeur_saturee && tarage * 1.1 + 1 >= pression_critique_eau) {
          continue;
        }
        for (int unite = 0; unite < unites_debit_vapeur().size(); ++unite) {
          const QString texte = QStringLiteral("%1 %2 bar g %3 %4 °C, %5")
                                    .arg(QLatin1String(code))
                                    .arg(double(tarage))
                                    .arg(etat.nature)
                                    .arg(double(etat.temp))
                                    .arg(unites_debit_vapeur()[unite]);
          const std::string cas = texte.toStdString();
          // 12 000 kg/h as typed in each unit.
          const double debit = 12000.0 / debit_vapeur_kg_h(1.0, unite);
          auto duty = [&](ArticleCourant& a, bool donne) {
            a = ArticleCourant{};
            a.api_520 = QLatin1String(code);
            a.api_526 = QStringLiteral("95");
            a.fluide = QStringLiteral("Vapeur");
            a.naturefluide = etat.nature;
            a.choixcalcul = donne ? QStringLiteral("debit") : QStringLiteral("Orifice impose");
            a.valtarage = tarage;
            if (iso) {
              a.valsurpression = tarage < 1 ? 0.1f : 10.0f;
            } else {
              a.valsurpression = tarage > 120 ? 21.0f : 10.0f;
            }
            a.valtemp = etat.temp;
            a.kd = 0.975f;
            a.cp_cv = 1.3f;
            a.correction_cpression = 1;
            a.unitedebit = unites_debit_vapeur()[unite];
            if (donne) a.valdebit = static_cast<float>(debit_vapeur_kg_h(debit, unite));
          };

          ArticleCourant& a = article_courant;
          duty(a, true);
          const CompteRendu r = calcul_section_vapeur(a, etat_programme);
          ASSERT_TRUE(r.ok) << cas;
          const double aire = section_vapeur(donnees_vapeur(a));
          ASSERT_GT(aire, 0) << cas;
          // The flow given: the capacity through the unrounded area.
          a.sectionbuse = static_cast<float>(aire);
          ASSERT_TRUE(debit_maxi_vapeur(a, kSansBruit)) << cas;
          attendre_debit(a.debitmaxi, debit, cas + ", flow given");
          EXPECT_EQ(unite_debit_maxi(a), unites_debit_vapeur()[unite]) << cas;

          // The same area imposed: the sizing without a flow, then the capacity.
          ArticleCourant b;
          duty(b, false);
          const CompteRendu ri = calcul_section_vapeur(b, etat_programme);
          ASSERT_TRUE(ri.ok) << cas;
          EXPECT_EQ(double(b.section_calculee), 0.0) << cas;
          b.sectionbuse = static_cast<float>(aire);
          ASSERT_TRUE(debit_maxi_vapeur(b, kSansBruit)) << cas;
          attendre_debit(b.debitmaxi, debit, cas + ", orifice imposed");
          ++cas_essayes;
        }
      }
    }
  }
  EXPECT_GT(cas_essayes, 300);
}

TEST_F(CapaciteInverse, GazParCodeEtBaseDeDebit) {
  struct Gaz {
    const char* nom;
    float k, m, z, t;  // t in K
  };
  const Gaz gaz[] = {{"air", 1.4f, 28.97f, 1, 293.15f},
                     {"CO2", 1.29f, 44.01f, 0.95f, 350},
                     {"methane", 1.31f, 16.04f, 0.9f, 320}};
  const float tarages[] = {0.5f, 5, 40};
  const float disques[] = {0, 0.9f};
  for (const char* code : {"1", "2", "3", "4"}) {
    const bool iso = QLatin1String(code) == QLatin1String("4");
    for (const Gaz& g : gaz) {
      for (const float tarage : tarages) {
        for (const float kc : disques) {
          for (int unite = 0; unite < unites_debit_gaz().size(); ++unite) {
            const std::string cas = std::string(code) + " " + g.nom + " " +
                                    std::to_string(tarage) + " bar g Kc " + std::to_string(kc) +
                                    " " + unites_debit_gaz()[unite].toStdString();
            const double debit = 5000;  // as typed, in its unit
            auto duty = [&](ArticleCourant& a, bool donne) {
              a = ArticleCourant{};
              a.api_520 = QLatin1String(code);
              a.choixnorme = QStringLiteral("API 520");
              a.api_526 = QStringLiteral("95");
              a.fluide = a.naturefluide = QStringLiteral("Gaz");
              a.choixcalcul = donne ? QStringLiteral("debit") : QStringLiteral("Orifice impose");
              a.cp_cv = g.k;
              calcul_coefficient_c(a);
              a.massemol = g.m;
              a.densitegaz = static_cast<float>(densite_gaz(g.m));
              a.facteur_z = g.z;
              a.valtempk = g.t;
              a.valtarage = tarage;
              a.valsurpression = iso && tarage < 1 ? 0.1f : 10.0f;
              a.kd = 0.975f;
              a.correction_cpression = 1;
              a.valdiscrupt = kc;
              a.unitedebit = unites_debit_gaz()[unite];
              if (donne) {
                const DebitGaz d = debit_gaz(unite, debit, g.m);
                a.valdebit = static_cast<float>(d.valeur);
                a.indicateur_unitdebit = d.volume ? 1 : 0;
                a.debit = QString::number(debit);
              }
            };
            ArticleCourant& a = article_courant;
            duty(a, true);
            ASSERT_TRUE(calcul_section_gaz(a).ok) << cas;
            const double aire = section_gaz(donnees_gaz(a)) / (kc == 0 ? 1.0 : kc);
            ASSERT_GT(aire, 0) << cas;
            a.sectionbuse = static_cast<float>(aire);
            ASSERT_TRUE(debit_maxi_gaz(a, unite, kSansBruit)) << cas;
            attendre_debit(a.debitmaxi, debit, cas + ", flow given");

            ArticleCourant b;
            duty(b, false);
            ASSERT_TRUE(calcul_section_gaz(b).ok) << cas;
            b.sectionbuse = static_cast<float>(aire);
            ASSERT_TRUE(debit_maxi_gaz(b, unite, kSansBruit)) << cas;
            attendre_debit(b.debitmaxi, debit, cas + ", orifice imposed");
          }
        }
      }
    }
  }
}

TEST_F(CapaciteInverse, LiquideParCodeEtUnite) {
  // The capacity is whole in l/h, kg/h, UKGPM, USGPM and USGPD: it may fall short of the flow
  // by less than one unit, never exceed it; m3/h keeps its decimals.
  const float tarages[] = {0.5f, 10, 60};
  const float densites[] = {0.8f, 1.0f};
  const float disques[] = {0, 0.9f};
  for (const char* code : {"1", "2", "3", "4"}) {
    const bool iso = QLatin1String(code) == QLatin1String("4");
    for (const float tarage : tarages) {
      for (const float densite : densites) {
        for (const float kc : disques) {
          for (int unite = 0; unite < unites_debit_liquide().size(); ++unite) {
            const QString nom_unite = unites_debit_liquide()[unite];
            const std::string cas = std::string(code) + " " + std::to_string(tarage) +
                                    " bar g G " + std::to_string(densite) + " Kc " +
                                    std::to_string(kc) + " " + nom_unite.toStdString();
            // About 60 m3/h in each unit.
            const double debit = 60000.0 / debit_liquide(1.0, unite).valeur;
            const QString texte = QString::number(debit, 'f', 6);
            auto duty = [&](ArticleCourant& a, bool donne) {
              a = ArticleCourant{};
              a.api_520 = QLatin1String(code);
              a.api_526 = QStringLiteral("95");
              a.fluide = a.naturefluide = QStringLiteral("Liquide");
              a.choixcalcul = donne ? QStringLiteral("debit") : QStringLiteral("Orifice impose");
              a.valtarage = tarage;
              a.valsurpression = iso ? (tarage < 1 ? 0.1f : 10.0f) : 10.0f;
              a.kd = 0.65f;
              a.kd_iso_liquide = 0.7f;
              a.densitegaz = densite;
              a.valdiscrupt = kc;
              a.correction_cpression = 1;
              conversion_debit_liquide(a, texte, unite);
              if (!donne) a.valdebit = 0;
            };
            ArticleCourant& a = article_courant;
            duty(a, true);
            ASSERT_TRUE(calcul_section_liquide(a, etat_programme).ok) << cas;
            // The unrounded area of the formula, from what the sizing left in the record.
            DonneesLiquide d;
            d.code = a.api_520;
            d.kd = a.kd_utilise;
            d.kp = a.kp;
            d.kw = a.correction_cpression;
            d.dp = (iso && tarage < 1 ? double(a.valtarage) + double(a.valsurpression)
                                      : double(a.p1) * double(a.valtarage)) -
                   double(a.valcpression);
            d.g = a.densitegaz;
            d.v = a.volumemassique;
            d.debit = a.valdebit;
            d.masse = a.indicateur_unitdebit == 1;
            const double aire = section_liquide(d) / (kc == 0 ? 1.0 : kc);
            ASSERT_GT(aire, 0) << cas;

            const auto verifier = [&](const ArticleCourant& x, const std::string& route) {
              const bool entier = nom_unite != QLatin1String("M3/H");
              if (entier) {
                EXPECT_LE(x.debitmaxi, debit * (1 + 2e-6)) << cas << route;
                EXPECT_GT(x.debitmaxi, debit * (1 - 2e-6) - 1) << cas << route;
              } else {
                attendre_debit(x.debitmaxi, debit, cas + route);
              }
            };
            a.sectionbuse = static_cast<float>(aire);
            ASSERT_TRUE(calcul_debit_maxi_liquide(a, etat_programme).calculee) << cas;
            verifier(a, ", flow given");

            ArticleCourant b;
            duty(b, false);
            b.sectionbuse = static_cast<float>(aire);
            b.s9 = static_cast<float>(aire);
            ASSERT_TRUE(calcul_debit_maxi_liquide(b, etat_programme).calculee) << cas;
            verifier(b, ", orifice imposed");
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace orifex
