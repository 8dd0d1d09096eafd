#include "common/nombres.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdlib>
#include <string>

namespace orifex {

double lire_nombre(const QString& texte) {
  int i = 0;
  const int n = static_cast<int>(texte.size());
  while (i < n && (texte[i] == QLatin1Char(' ') || texte[i] == QLatin1Char('\t'))) ++i;
  std::string s;
  if (i < n && (texte[i] == QLatin1Char('-') || texte[i] == QLatin1Char('+'))) {
    s += static_cast<char>(texte[i].unicode());
    ++i;
  }
  bool chiffres = false;
  while (i < n && texte[i].isDigit() && texte[i].unicode() < 128) {
    s += static_cast<char>(texte[i].unicode());
    ++i;
    chiffres = true;
  }
  if (i < n && texte[i] == QLatin1Char('.')) {
    s += '.';
    ++i;
    while (i < n && texte[i].isDigit() && texte[i].unicode() < 128) {
      s += static_cast<char>(texte[i].unicode());
      ++i;
      chiffres = true;
    }
  }
  if (!chiffres) return 0.0;
  // An exponent counts only when digits follow it ("1.5E2" is 150, "2E" is 2).
  if (i < n && (texte[i] == QLatin1Char('e') || texte[i] == QLatin1Char('E'))) {
    int j = i + 1;
    std::string e = "e";
    if (j < n && (texte[j] == QLatin1Char('-') || texte[j] == QLatin1Char('+'))) {
      e += static_cast<char>(texte[j].unicode());
      ++j;
    }
    bool chiffres_e = false;
    while (j < n && texte[j].isDigit() && texte[j].unicode() < 128) {
      e += static_cast<char>(texte[j].unicode());
      ++j;
      chiffres_e = true;
    }
    if (chiffres_e) s += e;
  }
  const double v = std::strtod(s.c_str(), nullptr);
  return std::isfinite(v) ? v : 0.0;
}

std::optional<double> nombre_entier(const QString& texte, bool* trop_grand) {
  if (trop_grand) *trop_grand = false;
  QString t = texte;
  t.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
  static const QRegularExpression nombre(
      QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
  if (!nombre.match(t).hasMatch()) return std::nullopt;
  const double v = lire_nombre(t);
  // The reading rule gives 0 for a number too large for double precision: a non-zero
  // mantissa with a positive exponent that reads as 0 is such a number.
  static const QRegularExpression au_dela(
      QStringLiteral("^[+-]?\\d*\\.?\\d*[1-9]\\d*\\.?\\d*[eE]\\+?\\d+"));
  if (v == 0 && au_dela.match(t).hasMatch()) {
    if (trop_grand) *trop_grand = true;
    return std::nullopt;
  }
  return v;
}

double RoundNumber(double InNum, int DecimalPlaces) {
  if (DecimalPlaces < 0) DecimalPlaces = 0;
  if (DecimalPlaces > 9) DecimalPlaces = 9;
  long p = 1;
  for (int i = 0; i < DecimalPlaces; ++i) p *= 10;
  const double pd = static_cast<double>(p);
  return std::trunc((InNum + 0.5 / pd) * pd) / pd;
}

QString texte_decimales(double valeur, int decimales) {
  QString t = QString::number(valeur, 'f', decimales);
  if (t.contains(QLatin1Char('.'))) {
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  }
  if (t == QLatin1String("-0")) t = QStringLiteral("0");
  return t;
}


}  // namespace orifex
