#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "common/chaines.h"
#include "affaire/etat.h"
#include "tests/support/etat_test.h"

using namespace orifex;

TEST(TableChaines, ParsesEscapesAndBothLanguages) {
  const TableChaines t = TableChaines::analyser(
      QStringLiteral("code\tfr\ten\n6\tNouvelle offre\tNew quotation\n"
                     "7\tLigne 1\\nLigne 2\tLine 1\\nLine 2\n8\ta\\\\b\\tc\ta\n"));
  EXPECT_EQ(t.chaine(106), QStringLiteral("Nouvelle offre"));
  EXPECT_EQ(t.chaine(1106), QStringLiteral("New quotation"));
  EXPECT_EQ(t.chaine(107), QStringLiteral("Ligne 1\nLigne 2"));
  EXPECT_EQ(t.chaine(108), QStringLiteral("a\\b\tc"));
  // Code 9 has no row, so 109 is absent.
  EXPECT_FALSE(t.contient(109));
}

TEST(TableChaines, CodesOutsideTheTableAreRefused) {
  // 1000 would land on English code 0's place; 2147483600 would overflow with the offset.
  const TableChaines t = TableChaines::analyser(
      QStringLiteral("code\tfr\ten\n0\tzéro\tzero\n1000\tmille\tthousand\n-5\tm\tm\n"
                     "2147483600\tgrand\tbig\n"));
  EXPECT_EQ(t.chaine(1100), QStringLiteral("zero"));
  // Only two of the four rows are kept. Row 1000 would land on 1000+100 = 1100, the slot English
  // code 0 already holds as 0+1100; "zero" stays there.
  EXPECT_EQ(t.numeros().size(), 2);
  // The shared language context is saved here and restored at the end. EXPECT failures do not
  // return early, so the restore always runs.
  ContexteLangue avant = langue_programme();
  langue_programme().table = t;
  definir_langue(QStringLiteral("A"));
  // INT_MAX and INT_MIN are included; adding an offset of 1100 to INT_MAX would overflow an int.
  for (int code : {-5, 1000, 2147483600, 2147483647, -2147483647 - 1}) {
    EXPECT_TRUE(chaine(code).isEmpty()) << code;
    EXPECT_TRUE(chaine_impression(code).isEmpty()) << code;
    EXPECT_FALSE(chaine_existe(code)) << code;
  }
  EXPECT_EQ(chaine(0), QStringLiteral("zero"));
  langue_programme() = avant;
}

TEST(TableChaines, ShippedTableHoldsEveryCodeInBothLanguages) {
  const TableChaines t = TableChaines::charger(QStringLiteral(":/strings/orifex.tsv"));
  ASSERT_FALSE(t.vide());
  const QList<QPair<int, int>> plages = {{0, 172},   {200, 265}, {300, 480}, {490, 497},
                                         {500, 500}, {507, 570}, {600, 821}};
  int total = 0;
  for (const auto& [debut, fin] : plages) {
    for (int n = debut; n <= fin; ++n) {
      ++total;
      EXPECT_FALSE(t.chaine(100 + n).isEmpty()) << "French text of code " << n;
      EXPECT_FALSE(t.chaine(1100 + n).isEmpty()) << "English text of code " << n;
    }
  }
  // 173+66+181+8+1+64+222 = 715, so an edited range shows up here too.
  EXPECT_EQ(total, 715);
  EXPECT_EQ(t.chaine(100), QStringLiteral("Calcul soupape de Sécurité"));
}

TEST(TableChaines, LookupUsesTheLanguageOffsets) {
  test::remettre_etat_initial();
  const TableChaines t = TableChaines::charger(QStringLiteral(":/strings/orifex.tsv"));
  EXPECT_EQ(chaine(6), t.chaine(106));
  langue_programme().ecran = 1100;
  EXPECT_EQ(chaine(6), t.chaine(1106));
  EXPECT_EQ(chaine_impression(6), t.chaine(106));
  // If both languages gave the same text, the two checks above would pass without proving the
  // offsets matter.
  EXPECT_NE(t.chaine(106), t.chaine(1106));
}

// Every code the program asks for by number exists in both languages.
TEST(TableChaines, EveryCodeUsedInTheSourcesExists) {
  // Only a literal number inside the parentheses is captured; calls whose argument is a variable
  // or expression are not checked.
  const QRegularExpression appel(QStringLiteral("\\bchaine(?:_impression)?\\(\\s*(\\d+)\\s*\\)"));
  QSet<int> utilises;
  for (const char* dossier :
       {"common", "affaire", "cadre", "shell", "sizing", "quotation", "documents"}) {
    QDirIterator it(QStringLiteral(ORIFEX_SOURCE_DIR "/") + QLatin1String(dossier),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      const QString texte = QString::fromUtf8(f.readAll());
      for (auto m = appel.globalMatch(texte); m.hasNext();) {
        utilises.insert(m.next().captured(1).toInt());
      }
    }
  }
  // Guards against a wrong source path passing vacuously.
  EXPECT_FALSE(utilises.isEmpty());
  for (int code : utilises) EXPECT_TRUE(chaine_existe(code)) << "missing code " << code;
}
