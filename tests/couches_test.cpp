// The main frame sits on top of the windows it holds: no folder but the shell's own and the
// programs' mains includes a header of shell/, and no other folder's libraries link the shell's.
// Every folder of the source tree is read (a new one is covered as it comes), but for the
// shell, the mains, the tests and benchmarks (which drive the shell to test it), and the build
// trees. A line that breaks the rule is named with its file and number.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Folders that may reach the shell: itself, the mains over it, and the tests and benchmarks of it.
const QStringList& dossiers_au_dessus() {
  static const QStringList d = {QStringLiteral("shell"), QStringLiteral("programmes"),
                                QStringLiteral("tests"), QStringLiteral("bench")};
  return d;
}

// The top-level folders of the source tree under the rule: all but those above, hidden ones
// and build trees.
QStringList dossiers_sous_le_cadre() {
  const QDir racine(QStringLiteral(ORIFEX_SOURCE_DIR));
  QStringList resultat;
  for (const QString& d : racine.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (d.startsWith(QLatin1Char('.')) || dossiers_au_dessus().contains(d) ||
        QFileInfo::exists(racine.filePath(d + QStringLiteral("/CMakeCache.txt")))) {
      continue;
    }
    resultat << d;
  }
  return resultat;
}

// Every line of the files named by `filtres` under the folders, matching `motif`, as
// "path:line: text".
QStringList lignes_trouvees(const QStringList& filtres, const QRegularExpression& motif) {
  const QDir racine(QStringLiteral(ORIFEX_SOURCE_DIR));
  QStringList trouvees;
  for (const QString& d : dossiers_sous_le_cadre()) {
    QDirIterator it(racine.filePath(d), filtres, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      if (!f.open(QIODevice::ReadOnly)) {
        trouvees << racine.relativeFilePath(f.fileName()) + QStringLiteral(": unreadable");
        continue;
      }
      int numero = 0;
      while (!f.atEnd()) {
        const QString ligne = QString::fromUtf8(f.readLine()).trimmed();
        ++numero;
        if (motif.match(ligne).hasMatch()) {
          trouvees << QStringLiteral("%1:%2: %3")
                          .arg(racine.relativeFilePath(f.fileName()))
                          .arg(numero)
                          .arg(ligne);
        }
      }
    }
  }
  return trouvees;
}

TEST(Couches, LeCadreEstAuDessusDesFenetresQuIlContient) {
  // The folders the rule reads include the windows the frame holds.
  const QStringList dossiers = dossiers_sous_le_cadre();
  for (const char* d : {"common", "affaire", "cadre", "sizing", "quotation", "documents"}) {
    EXPECT_TRUE(dossiers.contains(QLatin1String(d))) << d;
  }

  const QStringList inclusions =
      lignes_trouvees({QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                      QRegularExpression(QStringLiteral(R"(^#\s*include\s*["<]shell/)")));
  EXPECT_TRUE(inclusions.isEmpty()) << inclusions.join(QLatin1Char('\n')).toStdString();

  const QStringList liens = lignes_trouvees({QStringLiteral("CMakeLists.txt")},
                                            QRegularExpression(QStringLiteral(R"(\borifex_shell)")));
  EXPECT_TRUE(liens.isEmpty()) << liens.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
