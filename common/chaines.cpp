/*
 * Builds a string table from tab-separated text: each line gives a code, then two strings that
 * become entries 100 + code and 1100 + code once their backslash escapes are undone.
 */
#include "common/chaines.h"

#include <QFile>

namespace orifex {

namespace {

QString sans_echappement(const QString& champ) {
  QString r;
  r.reserve(champ.size());
  for (int i = 0; i < champ.size(); ++i) {
    const QChar c = champ[i];
    if (c == QLatin1Char('\\') && i + 1 < champ.size()) {
      const QChar s = champ[i + 1];
      if (s == QLatin1Char('n')) {
        r += QLatin1Char('\n');
        ++i;
        continue;
      }
      if (s == QLatin1Char('t')) {
        r += QLatin1Char('\t');
        ++i;
        continue;
      }
      if (s == QLatin1Char('\\')) {
        r += QLatin1Char('\\');
        ++i;
        continue;
      }
    }
    r += c;
  }
  return r;
}

}  // namespace

TableChaines TableChaines::analyser(const QString& texte) {
  TableChaines t;
  const QStringList lignes = texte.split(QLatin1Char('\n'));
  for (QString ligne : lignes) {
    // Text with CRLF line ends, split on LF, keeps a trailing CR that would otherwise end up in
    // the English string.
    if (ligne.endsWith(QLatin1Char('\r'))) ligne.chop(1);
    const QStringList champs = ligne.split(QLatin1Char('\t'));
    if (champs.size() < 3) continue;
    bool ok = false;
    const int code = champs[0].trimmed().toInt(&ok);
    if (!ok || !code_valide(code)) continue;  // header line, or a code out of range
    // QHash::insert replaces, so when two lines share a code the later line wins; fields past the
    // third are ignored.
    t.chaines_.insert(100 + code, sans_echappement(champs[1]));
    t.chaines_.insert(1100 + code, sans_echappement(champs[2]));
  }
  return t;
}

TableChaines TableChaines::charger(const QString& chemin) {
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return analyser(QString::fromUtf8(f.readAll()));
}

}  // namespace orifex
