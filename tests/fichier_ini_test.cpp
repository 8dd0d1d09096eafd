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

TEST(FichierIni, TextReadsStopAt127Characters) {
  Ini ini;
  ini.ecrire("[Options]\r\nlong=" + QByteArray(300, 'x') + "\r\n");
  EXPECT_EQ(ini.fichier().lire_texte(QStringLiteral("Options"), QStringLiteral("long")).size(), 127);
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
