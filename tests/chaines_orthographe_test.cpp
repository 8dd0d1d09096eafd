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
  const char* faute;  // a regular expression
  const char* juste;
  bool casse = false;  // compared with regard to case (a unit's capitals)
};

const Faute kFautes[] = {
    {"Desing", "Design"},
    {"Carbone steel", "Carbon steel"},
    {"Fonction of", "Function of"},
    {"RECAPITULATORY", "SUMMARY"},
    {"Centistockes", "Centistokes"},
    {"stockes", "stokes"},
    {"Coefficient decharge", "Coefficient de décharge"},
    {"To choice", "Choose"},
    {"Fermé\\tClose\\b", "Closed"},
    {"Superheat steam", "Superheated steam"},
    {"Massic", "Specific volume"},
    {"°K\\b", "K (kelvins take no degree sign)", true},
    {"\\bKpa\\b", "kPa", true},
    {"\\bMpa\\b", "MPa", true},
    {"2 phases? systems", "A 2-phase system"},
    {"\\bHi subcool", "High subcooling"},
    {"subcool region pattern", "Flow pattern in the subcooling region"},
    {"\\bPortages?\\b", "Portée"},
    {"Levier relevage", "Levier de relevage"},
    {"zône", "zone"},
    {"à(l|d)'", "à l'"},
    {"au\\s+dessus", "au-dessus"},
    {"\\bEcoulement", "Écoulement", true},
    {"Somme data", "Some data"},
    {"ofthe|limitsautorized", "of the limits allowed"},
    {"prélininaire|uitiser", "préliminaire, utiliser"},
    {"\\bApi 520", "API 520", true},
    {"disc,safety", "disc, safety"},
    {"RECAPITULATIF", "RÉCAPITULATIF", true},
    {"area Cm2 :", "area : (the unit stands beside the value)"},
};

// Walks resources/<dossier> and its subfolders under the source directory set at build time,
// keeping files that match any of the glob patterns. Sorting gives the failures the same order on
// every run, whatever order the file system lists them in.
QStringList fichiers(const char* dossier, const QStringList& motifs) {
  QStringList r;
  QDirIterator it(QStringLiteral(ORIFEX_SOURCE_DIR "/resources/") + QLatin1String(dossier),
                  motifs, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) r << it.next();
  r.sort();
  return r;
}

// On a file that cannot be opened, it records a non-fatal failure and returns an empty list, so
// the caller's loops skip that file and check the rest.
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
  // Five or more files must be found; otherwise a wrong resource path would let the test pass
  // having read nothing.
  ASSERT_GE(tous.size(), 5);
  // The unit lists the windows show and the records keep are written in the code.
  tous << QStringLiteral(ORIFEX_SOURCE_DIR "/sizing/unites.cpp")
       << QStringLiteral(ORIFEX_SOURCE_DIR "/calculators/unites_tarage.cpp");
  // Each pattern is compiled once, and it sits at the same index as its entry in kFautes, so
  // kFautes[i].juste names the right correction.
  QList<QRegularExpression> motifs;
  for (const Faute& f : kFautes)
    motifs << QRegularExpression(QString::fromUtf8(f.faute),
                                 f.casse ? QRegularExpression::NoPatternOption
                                         : QRegularExpression::CaseInsensitiveOption);
  for (const QString& chemin : tous) {
    const QStringList l = lignes(chemin);
    for (qsizetype n = 0; n < l.size(); ++n) {
      for (qsizetype i = 0; i < motifs.size(); ++i) {
        // match finds only the first hit, so a line gets one failure per pattern however often the
        // word recurs; one line can still fail for several patterns.
        const QRegularExpressionMatch m = motifs[i].match(l[n]);
        if (m.hasMatch())
          ADD_FAILURE() << chemin.toStdString() << ":" << n + 1 << ": \""
                        << m.captured().toStdString() << "\" is written \"" << kFautes[i].juste
                        << "\"";
      }
    }
  }
}

TEST(Orthographe, UnTexteAnglaisEcritSesDecimalesAvecUnPoint) {
  // A digit, a comma, then a digit, as in "1,5".
  const QRegularExpression virgule(QStringLiteral("\\d,\\d"));
  const QStringList tables = fichiers("strings", {QStringLiteral("*.tsv")});
  ASSERT_GE(tables.size(), 5);
  for (const QString& chemin : tables) {
    const QStringList l = lignes(chemin);
    // Starting at 1 skips the header row. A line with fewer than three tab fields, such as the
    // empty one after a final newline, has no third column and is passed over.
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
