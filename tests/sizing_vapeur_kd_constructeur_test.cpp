// The manufacturer's discharge coefficient of construction "autre": the value used for a typed
// text, its bounds (the same for every code and every way of closing the window), and the
// entry window that follows.
#include <gtest/gtest.h>

#include "affaire/article.h"
#include "sizing/kd_constructeur.h"

namespace orifex {
namespace {

TEST(KdConstructeur, Bounds) {
  struct Cas {
    const char* code;
    const char* saisie;
    float utilise;
    bool accepte;
  };
  const Cas cas[] = {
      // ASME VIII: the typed value is multiplied by 0.9 before the check.
      {"3", "0.44", 0.396f, false},
      {"3", "0.445", 0.4005f, true},
      {"3", "0.99", 0.891f, true},
      {"3", "0.995", 0.8955f, false},
      // The other codes: the typed value itself, 0.4 and 0.891 accepted.
      {"4", "0.4", 0.4f, true},
      {"4", "0.891", 0.891f, true},
      {"4", "0.39", 0.39f, false},
      {"4", "0.9", 0.9f, false},
      {"1", "0.891", 0.891f, true},
      {"2", "0.4", 0.4f, true},
      // An empty box, a point alone or a text without a number read 0.
      {"2", "", 0.0f, false},
      {"4", ".", 0.0f, false},
      {"3", "abc", 0.0f, false},
      {"1", "-0.5", -0.5f, false},
      // Read whole: "0.9-5" or "0.5-" is no coefficient of 0.9 or 0.5.
      {"1", "0.9-5", 0.0f, false},
      {"2", "0.5-", 0.0f, false},
      {"4", "0.5e-0", 0.5f, true},
  };
  for (const Cas& c : cas) {
    const float kd = kd_constructeur(QString::fromLatin1(c.saisie), QString::fromLatin1(c.code));
    EXPECT_FLOAT_EQ(kd, c.utilise) << c.code << " " << c.saisie;
    EXPECT_EQ(kd_constructeur_accepte(kd), c.accepte) << c.code << " " << c.saisie;
  }
}

// The window's box writes the item through these: the coefficient under the item's own code,
// forgotten at each activation.
TEST(KdConstructeur, TheItemFollowsTheBox) {
  ArticleCourant a;
  a.api_520 = QStringLiteral("3");
  saisir_kd_constructeur(a, QStringLiteral("0.9"));
  EXPECT_FLOAT_EQ(a.kd_utilise, 0.81f);
  a.api_520 = QStringLiteral("2");
  saisir_kd_constructeur(a, QStringLiteral("0.9"));
  EXPECT_FLOAT_EQ(a.kd_utilise, 0.9f);
  oublier_kd_constructeur(a);
  EXPECT_FLOAT_EQ(a.kd_utilise, 0.0f);
  EXPECT_FALSE(kd_constructeur_accepte(a.kd_utilise));
}

TEST(KdConstructeur, NextWindow) {
  EXPECT_EQ(fenetre_apres_kd_constructeur(QStringLiteral("Gaz")), QStringLiteral("Feuille_mdigaz"));
  EXPECT_EQ(fenetre_apres_kd_constructeur(QStringLiteral("Vapeur")),
            QStringLiteral("Feuille_mdivapeur"));
  EXPECT_EQ(fenetre_apres_kd_constructeur(QStringLiteral("Liquide")),
            QStringLiteral("Feuille_mdiliquide"));
  EXPECT_TRUE(fenetre_apres_kd_constructeur(QStringLiteral(" ")).isEmpty());
}

}  // namespace
}  // namespace orifex
