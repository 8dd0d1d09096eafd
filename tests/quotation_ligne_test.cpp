// The item row as the row writer makes it from the record: the series' pressure class, a text
// of the record, goes into its Integer field read whole, never by the number it starts with.
#include <gtest/gtest.h>

#include <QDate>
#include <optional>

#include "affaire/article.h"
#include "common/langue.h"
#include "quotation/ligne_offre.h"
#include "tests/quotation_exemple.h"
#include "tests/support/outils_test.h"

using namespace orifex;

namespace {

TEST(LigneOffre, LaClasseDePressionEstLueEntiere) {
  test::Environnement env;
  const struct {
    const char* classe;
    std::optional<int> stockee;  // nullopt: the row is refused
  } cas[] = {
      {"150", 150},        {" 300 ", 300},          {"1 500", 1500},
      {" ", 0},            {"", 0},                 // no series chosen: no class
      {"15O", std::nullopt}, {"150.5", std::nullopt}, {"300 bar", std::nullopt},
      {"40000", std::nullopt},                      // beyond its field
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.classe);
    test::article_air();
    article_courant.offre_courante = QStringLiteral("OF12_A");
    article_courant.classepression = QString::fromUtf8(c.classe);
    QStringList fautes;
    const QVariantList v =
        valeurs_ligne_offre(article_courant, langue_programme(), QDate(2024, 3, 1), &fautes);
    ASSERT_GT(v.size(), champ::classepression);
    if (c.stockee) {
      EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QLatin1Char('\n')).toStdString();
      EXPECT_EQ(v[champ::classepression].toInt(), *c.stockee);
    } else {
      ASSERT_EQ(fautes.size(), 1);
      EXPECT_TRUE(fautes.first().contains(QStringLiteral("Classepression")))
          << fautes.first().toStdString();
    }
  }
}

}  // namespace
