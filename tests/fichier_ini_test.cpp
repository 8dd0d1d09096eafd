#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/fichier_ini.h"

using namespace orifex;

namespace {
struct Ini {
  QTemporaryDir d;
  QString chemin() const { return d.filePath(QStringLiteral("sous/orifex.ini")); }
  FichierIni fichier() const { return FichierIni(chemin()); }
  void ecrire(const QByteArray& contenu) {
    FichierIni(chemin()).remplacer(contenu);
  }
  QByteArray lire() const {
    QFile f(chemin());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};
}  // namespace

TEST(FichierIni, ReadsWithCaseAndSpacesIgnored) {
  Ini ini;
  ini.ecrire(
      "[Options]\r\nSon =1\r\nSAUVEGARDE= 1 \r\ninitiale=A\r\nvide=\r\nneg=-5\r\n"
      "Langue =A\r\nnombre=12abc\r\n[Autre]\r\nSon=7\r\n");
  const FichierIni f = ini.fichier();
  EXPECT_EQ(f.lire_entier(QStringLiteral("options"), QStringLiteral("son")), 1);
  EXPECT_EQ(f.lire_entier(QStringLiteral("Options"), QStringLiteral("Sauvegarde")), 1);
  EXPECT_EQ(f.lire_entier(QStringLiteral("Options"), QStringLiteral("initiale")), 0);  // a letter
  EXPECT_EQ(f.lire_entier(QStringLiteral("Options"), QStringLiteral("vide")), 10);     // empty
  EXPECT_EQ(f.lire_entier(QStringLiteral("Options"), QStringLiteral("neg")), 0);
  EXPECT_EQ(f.lire_entier(QStringLiteral("Options"), QStringLiteral("nombre")), 12);
  EXPECT_EQ(f.lire_entier(QStringLiteral("Options"), QStringLiteral("absente")), 10);
  EXPECT_EQ(f.lire_entier(QStringLiteral("Autre"), QStringLiteral("son")), 7);
  EXPECT_EQ(f.lire_texte(QStringLiteral("OPTIONS"), QStringLiteral("langue")), QStringLiteral("A"));
  EXPECT_EQ(f.lire_texte(QStringLiteral("Options"), QStringLiteral("vide")), QString());
  EXPECT_EQ(f.lire_texte(QStringLiteral("Options"), QStringLiteral("absente")), QStringLiteral("10"));
  EXPECT_EQ(f.lire_texte(QStringLiteral("Nulle"), QStringLiteral("Langue")), QStringLiteral("10"));
}

TEST(FichierIni, MissingFileGivesDefaults) {
  Ini ini;
  const FichierIni f = ini.fichier();
  EXPECT_EQ(f.lire_entier(QStringLiteral("Options"), QStringLiteral("initiale")), 10);
  EXPECT_EQ(f.lire_texte(QStringLiteral("Options"), QStringLiteral("Langue")), QStringLiteral("10"));
}

// A value is read whole: cut at the 127 characters a text read once kept, "1", blanks and a
// word would read as "1".
TEST(FichierIni, TextReadsTakeTheWholeValue) {
  Ini ini;
  ini.ecrire("[Options]\r\nlong=" + QByteArray(300, 'x') + "\r\ncoupe=1" + QByteArray(130, ' ') +
             "x\r\n");
  EXPECT_EQ(ini.fichier().lire_texte(QStringLiteral("Options"), QStringLiteral("long")),
            QString(300, QLatin1Char('x')));
  EXPECT_EQ(ini.fichier().lire_texte(QStringLiteral("Options"), QStringLiteral("coupe")),
            QStringLiteral("1") + QString(130, QLatin1Char(' ')) + QStringLiteral("x"));
}

TEST(FichierIni, WritesReplaceOrAddKeysAndCreateSectionsAndFile) {
  Ini ini;
  const FichierIni f = ini.fichier();
  ASSERT_TRUE(f.ecrire(QStringLiteral("Options"), QStringLiteral("Son"), QStringLiteral("1")));
  EXPECT_EQ(ini.lire(), QByteArray("[Options]\r\nSon=1\r\n"));
  ASSERT_TRUE(f.ecrire(QStringLiteral("options"), QStringLiteral("SON"), QStringLiteral("0")));
  ASSERT_TRUE(f.ecrire(QStringLiteral("Options"), QStringLiteral("Langue"), QStringLiteral("A")));
  ASSERT_TRUE(f.ecrire(QStringLiteral("Orifex"), QStringLiteral("premier"), QStringLiteral("1")));
  EXPECT_EQ(ini.lire(), QByteArray("[Options]\r\nSON=0\r\nLangue=A\r\n[Orifex]\r\npremier=1\r\n"));
  EXPECT_EQ(f.lire_entier(QStringLiteral("Options"), QStringLiteral("son")), 0);
}

TEST(FichierIni, AKeyAddedToASectionFollowedByAnotherStaysInItsSection) {
  Ini ini;
  ini.ecrire("[Orifex]\r\npremier =0\r\n\r\n[Options]\r\nSon =1\r\n");
  ASSERT_TRUE(ini.fichier().ecrire(QStringLiteral("Orifex"), QStringLiteral("autre"), QStringLiteral("x")));
  EXPECT_EQ(ini.lire(), QByteArray("[Orifex]\r\npremier =0\r\nautre=x\r\n\r\n[Options]\r\nSon =1\r\n"));
}

TEST(FichierIni, AFailedWriteIsReportedAndLeavesTheFile) {
  QTemporaryDir d;
  // The "file" is a folder: nothing can be written there.
  const QString chemin = d.filePath(QStringLiteral("orifex.ini"));
  QDir().mkpath(chemin);
  EXPECT_FALSE(FichierIni(chemin).ecrire(QStringLiteral("Options"), QStringLiteral("Son"), QStringLiteral("1")));
}

// A whole number too long for the program's integers reads as the largest one, never as a
// number wrapped round to a negative or small value.
TEST(FichierIni, AWholeNumberPastTheLargestReadsAsTheLargest) {
  const struct {
    const char* valeur;
    int lu;
  } cas[] = {{"2147483647", 2147483647},         {"2147483648", 2147483647},
             {"4294967297", 2147483647},         {"99999999999999999999999999", 2147483647},
             {"1e300", 1},                       {"0000000000000000000000000012", 12}};
  Ini ini;
  for (const auto& c : cas) {
    ini.ecrire(QByteArray("[Options]\r\nn=") + c.valeur + "\r\n");
    EXPECT_EQ(ini.fichier().lire_entier(QStringLiteral("Options"), QStringLiteral("n")), c.lu)
        << c.valeur;
  }
}

// A comment line is never a key, whatever it holds: neither read nor replaced by a write.
TEST(FichierIni, CommentLinesAreNeverKeys) {
  Ini ini;
  ini.ecrire("[Options]\r\n;Son=1\r\n ; Langue=A\r\n;=7\r\n");
  const FichierIni f = ini.fichier();
  for (const char* cle : {";Son", "; Langue", ";"}) {
    EXPECT_EQ(f.lire_texte(QStringLiteral("Options"), QLatin1String(cle)), QStringLiteral("10")) << cle;
    EXPECT_EQ(f.lire_entier(QStringLiteral("Options"), QLatin1String(cle)), 10) << cle;
  }
  EXPECT_EQ(f.lire_entier(QStringLiteral("Options"), QStringLiteral("Son")), 10);
  ASSERT_TRUE(f.ecrire(QStringLiteral("Options"), QStringLiteral(";Son"), QStringLiteral("0")));
  EXPECT_EQ(ini.lire(), QByteArray("[Options]\r\n;Son=1\r\n ; Langue=A\r\n;=7\r\n;Son=0\r\n"));
}

// Several keys go in one write: each replaced or added as a single write would, and on a
// failure none of them is written.
TEST(FichierIni, SeveralKeysInOneWriteAllOrNone) {
  Ini ini;
  ini.ecrire("[Options]\r\nSon =1\r\n[Autre]\r\nx=1\r\n");
  const FichierIni f = ini.fichier();
  ASSERT_TRUE(f.ecrire(QStringLiteral("options"),
                       {{QStringLiteral("sauvegarde"), QStringLiteral("1")},
                        {QStringLiteral("son"), QStringLiteral("0")},
                        {QStringLiteral("Feuille_acceuille"), QStringLiteral("1")}}));
  EXPECT_EQ(ini.lire(), QByteArray("[Options]\r\nson=0\r\nsauvegarde=1\r\nFeuille_acceuille=1\r\n"
                                   "[Autre]\r\nx=1\r\n"));
  QTemporaryDir d;
  const QString dossier = d.filePath(QStringLiteral("orifex.ini"));
  QDir().mkpath(dossier);
  EXPECT_FALSE(FichierIni(dossier).ecrire(QStringLiteral("Options"),
                                          {{QStringLiteral("a"), QStringLiteral("1")},
                                           {QStringLiteral("b"), QStringLiteral("1")}}));
}
