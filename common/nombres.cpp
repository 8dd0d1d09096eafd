#include "common/nombres.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "common/langue.h"

namespace orifex {

namespace {

bool chiffre(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// Blanks a number may have around it.
bool blanc(QChar c) {
  const char16_t u = c.unicode();
  return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r' || u == 0x00A0 || u == 0x202F;
}

// The French thousands separator: a space, or the no-break spaces a word processor puts there.
bool separateur_milliers(QChar c) {
  const char16_t u = c.unicode();
  return u == u' ' || u == 0x00A0 || u == 0x202F;
}

// Appends the ASCII digits of `texte` from `i` (up to `fin`) to `s`; the index after them.
int copier_chiffres(const QString& texte, int i, int fin, std::string& s) {
  while (i < fin && chiffre(texte[i])) {
    s += static_cast<char>(texte[i].unicode());
    ++i;
  }
  return i;
}

// What converting a plain number (an optional "-", digits with one optional ".", an optional
// exponent, all ASCII) gives.
struct Conversion {
  double valeur = 0;
  bool trop_grand = false;  // beyond double precision; `valeur` is then 0
};

// The power of ten of the plain number `s` written 0.d… × 10^ordre (1 for "1", 3 for "123.4",
// -1 for "0.05"), counting its exponent: above 0 means at least 1 in magnitude. Saturates
// rather than overflows on an exponent of many digits.
long long ordre_de_grandeur(const std::string& s) {
  long long ordre = 0;
  bool significatif = false;
  bool decimales = false;
  std::size_t i = s.empty() || s[0] != '-' ? 0 : 1;
  for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
    if (s[i] == '.') {
      decimales = true;
    } else if (!significatif && s[i] != '0') {
      significatif = true;
      if (decimales) break;
      ++ordre;
    } else if (significatif && !decimales) {
      ++ordre;
    } else if (!significatif && decimales) {
      --ordre;
    }
  }
  if (!significatif) return 0;
  while (i < s.size() && s[i] != 'e' && s[i] != 'E') ++i;
  if (i < s.size()) {
    ++i;
    const bool negatif = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    long long e = 0;
    for (; i < s.size(); ++i) e = std::min(e * 10 + (s[i] - '0'), 1'000'000'000LL);
    ordre += negatif ? -e : e;
  }
  return ordre;
}

// The number `s` written plainly, converted whatever the locale of the process: a number too
// small for double precision is 0, one too large is flagged.
Conversion convertir(const std::string& s) {
  Conversion c;
  const char* debut = s.data();
  const char* fin = s.data() + s.size();
  const std::errc erreur = std::from_chars(debut, fin, c.valeur, std::chars_format::general).ec;
  if (erreur == std::errc::result_out_of_range) {
    c.valeur = 0;
    c.trop_grand = ordre_de_grandeur(s) > 0;
  } else if (erreur != std::errc() || !std::isfinite(c.valeur)) {
    c.valeur = 0;
  }
  return c;
}

// The whole of `texte` as one number written plainly ("-1000.5e3"): blanks around it, an
// optional sign, digits (grouped by three with a French thousands separator, or not grouped),
// an optional "." and decimals, an optional exponent. Empty when the text is anything else.
// One pass over the text.
std::string ecriture_plate(const QString& texte) {
  const int n = static_cast<int>(texte.size());
  int i = 0;
  int fin = n;
  while (i < fin && blanc(texte[i])) ++i;
  while (fin > i && blanc(texte[fin - 1])) --fin;
  std::string s;
  s.reserve(static_cast<std::size_t>(fin - i));
  if (i < fin && (texte[i] == QLatin1Char('-') || texte[i] == QLatin1Char('+'))) {
    if (texte[i] == QLatin1Char('-')) s += '-';
    ++i;
  }
  // The whole part; its groups of three after the first when it is grouped.
  int entiers = 0;
  int groupe = 0;  // digits of the current group
  bool groupe_1_zero = false;
  bool groupee = false;
  while (i < fin) {
    if (chiffre(texte[i])) {
      if (entiers == 0) groupe_1_zero = texte[i] == QLatin1Char('0');
      s += static_cast<char>(texte[i].unicode());
      ++entiers;
      ++groupe;
      ++i;
    } else if (separateur_milliers(texte[i]) && i + 1 < fin && chiffre(texte[i + 1])) {
      // A separator follows one to three digits (a first group not a lone 0: "0 650" is not
      // 650) and ends a group of three after the first.
      if (groupee ? groupe != 3 : (groupe == 0 || groupe > 3 || (groupe == 1 && groupe_1_zero))) {
        return {};
      }
      groupee = true;
      groupe = 0;
      ++i;
    } else {
      break;
    }
  }
  if (groupee && groupe != 3) return {};
  int decimales = 0;
  if (i < fin && texte[i] == QLatin1Char('.')) {
    s += '.';
    const int j = copier_chiffres(texte, i + 1, fin, s);
    decimales = j - i - 1;
    i = j;
  }
  if (entiers == 0 && decimales == 0) return {};
  if (i < fin && (texte[i] == QLatin1Char('e') || texte[i] == QLatin1Char('E'))) {
    s += 'e';
    ++i;
    if (i < fin && (texte[i] == QLatin1Char('-') || texte[i] == QLatin1Char('+'))) {
      s += static_cast<char>(texte[i].unicode());
      ++i;
    }
    const int j = copier_chiffres(texte, i, fin, s);
    if (j == i) return {};
    i = j;
  }
  if (i != fin) return {};
  return s;
}

}  // namespace

double lire_nombre(const QString& texte) {
  int i = 0;
  const int n = static_cast<int>(texte.size());
  while (i < n && (texte[i] == QLatin1Char(' ') || texte[i] == QLatin1Char('\t'))) ++i;
  std::string s;
  if (i < n && (texte[i] == QLatin1Char('-') || texte[i] == QLatin1Char('+'))) {
    if (texte[i] == QLatin1Char('-')) s += '-';
    ++i;
  }
  const int debut = i;
  i = copier_chiffres(texte, i, n, s);
  bool chiffres = i > debut;
  if (i < n && texte[i] == QLatin1Char('.')) {
    s += '.';
    const int j = copier_chiffres(texte, i + 1, n, s);
    chiffres = chiffres || j > i + 1;
    i = j;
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
    if (copier_chiffres(texte, j, n, e) > j) s += e;
  }
  return convertir(s).valeur;
}

std::optional<double> nombre_entier(const QString& texte, bool* trop_grand) {
  if (trop_grand) *trop_grand = false;
  const std::string s = ecriture_plate(texte);
  if (s.empty()) return std::nullopt;
  const Conversion c = convertir(s);
  if (c.trop_grand) {
    if (trop_grand) *trop_grand = true;
    return std::nullopt;
  }
  return c.valeur;
}

std::optional<QString> texte_nombre_entier(const QString& texte) {
  const std::string s = ecriture_plate(texte);
  if (s.empty() || convertir(s).trop_grand) return std::nullopt;
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

NombreBoite nombre_boite(const QString& texte) {
  if (texte.trimmed().isEmpty()) return {};
  const std::optional<double> n = nombre_entier(texte);
  if (!n) return {NombreBoite::Etat::illisible, 0};
  return {NombreBoite::Etat::nombre, *n};
}

QString message_boite(const QString& nom_boite, const QString& texte) {
  const QString nom = nom_boite.trimmed();
  return texte_local(
      QStringLiteral("« %1 » : « %2 » n'est pas un nombre. Tapez un seul nombre, avec « . » pour "
                     "les décimales et le signe « - » seulement devant (-5 ; 1e-3) ; la valeur "
                     "n'est pas prise.")
          .arg(nom, texte),
      QStringLiteral("\"%1\": \"%2\" is not a number. Type a single number, with \".\" for the "
                     "decimals and the \"-\" sign only in front (-5; 1e-3); the value is not "
                     "taken.")
          .arg(nom, texte));
}

BoitesLues lire_boites(const QList<BoiteALire>& boites) {
  BoitesLues r;
  for (int i = 0; i < boites.size(); ++i) {
    const NombreBoite n = nombre_boite(boites[i].texte);
    if (n.illisible()) {
      r.refusee = i;
      r.message = message_boite(boites[i].nom, boites[i].texte);
      r.valeurs.clear();
      return r;
    }
    r.valeurs.append(n.valeur);
  }
  return r;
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

QString texte_court(float valeur) {
  // QString::number writes in the C locale: a point, no grouping, whatever QLocale's default.
  // Seven significant digits read most values back, not all (16777216 would show
  // "1.677722e+07" and read back 16777220): one more digit at a time until the text reads back
  // to the same single-precision value; nine always do.
  QString t;
  for (int chiffres = 7; chiffres <= 9; ++chiffres) {
    t = QString::number(double(valeur), 'g', chiffres);
    if (!std::isfinite(valeur) || static_cast<float>(t.toDouble()) == valeur) break;
  }
  return t;
}

}  // namespace orifex
