// The texts the programs show and print (the string tables, the help pages) and the names of the
// reference data are spelt right in both languages: the words once misspelt there stay out, and
// an English text writes its decimals with a point.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

struct Faute {
  const char* faute;
  const char* juste;
};

// Compared without regard to case.
const Faute kFautes[] = {
    {"Desing", "Design"},
    {"Carbone steel", "Carbon steel"},
    {"Fonction of", "Function of"},
    {"RECAPITULATORY", "SUMMARY"},
    {"Centistockes", "Centistokes"},
    {"stockes", "stokes"},
    {"Coefficient decharge", "Coefficient de décharge"},
};

QStringList fichiers(const char* dossier, const QStringList& motifs) {
  QStringList r;
  QDirIterator it(QStringLiteral(ORIFEX_SOURCE_DIR "/resources/") + QLatin1String(dossier),
                  motifs, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) r << it.next();
  r.sort();
  return r;
}

QStringList lignes(const QString& chemin) {
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read " << chemin.toStdString();
    return {};
  }
  return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}

}  // namespace

TEST(Orthographe, AucunMotMalEcritDansLesTextesNiLesDonnees) {
  QStringList tous = fichiers("strings", {QStringLiteral("*.tsv")});
  tous << fichiers("data", {QStringLiteral("*.sql")}) << fichiers("pages", {QStringLiteral("*.html")});
  ASSERT_GE(tous.size(), 5);
  for (const QString& chemin : tous) {
    const QStringList l = lignes(chemin);
    for (qsizetype n = 0; n < l.size(); ++n) {
      for (const Faute& f : kFautes) {
        if (l[n].contains(QString::fromUtf8(f.faute), Qt::CaseInsensitive))
          ADD_FAILURE() << chemin.toStdString() << ":" << n + 1 << ": \"" << f.faute
                        << "\" is written \"" << f.juste << "\"";
      }
    }
  }
}

TEST(Orthographe, UnTexteAnglaisEcritSesDecimalesAvecUnPoint) {
  const QRegularExpression virgule(QStringLiteral("\\d,\\d"));
  const QStringList tables = fichiers("strings", {QStringLiteral("*.tsv")});
  ASSERT_GE(tables.size(), 5);
  for (const QString& chemin : tables) {
    const QStringList l = lignes(chemin);
    for (qsizetype n = 1; n < l.size(); ++n) {
      const QStringList champs = l[n].split(QLatin1Char('\t'));
      if (champs.size() < 3) continue;
      const QRegularExpressionMatch m = virgule.match(champs[2]);
      if (m.hasMatch())
        ADD_FAILURE() << chemin.toStdString() << ":" << n + 1 << ": \"" << m.captured().toStdString()
                      << "\" in the English text";
    }
  }
}
