/*
 * Converts between Windows-1252 bytes and QString through one table for the 0x80–0x9F range, with
 * every other byte keeping its Latin-1 code point. Around it sit helpers that find the first
 * character a text cannot store, upper-case a text without leaving the encoding, and find control
 * characters to refuse.
 */
#include "common/cp1252.h"

#include "common/langue.h"

#include <QList>

namespace orifex {

namespace {
// 0x80..0x9F of Windows-1252; 0 marks the five unassigned bytes (kept as their Latin-1 code).
constexpr char16_t k_80_9f[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
}  // namespace

QString depuis_cp1252(const QByteArray& octets) {
  QString r;
  r.reserve(octets.size());
  for (char c : octets) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes outside 0x80–0x9F, and unassigned ones, keep their value as code point, so no byte is
    // lost.
    if (b >= 0x80 && b <= 0x9F && k_80_9f[b - 0x80] != 0) {
      r += QChar(k_80_9f[b - 0x80]);
    } else {
      r += QChar(static_cast<char16_t>(b));
    }
  }
  return r;
}

namespace {
// True for ASCII, for 0xA0–0xFF, and for any of the 32 table entries, where an unassigned slot
// stands for its own code 0x80 + i.
bool a_un_octet(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return true;
  for (int i = 0; i < 32; ++i) {
    if (u == (k_80_9f[i] != 0 ? k_80_9f[i] : char32_t(0x80 + i))) return true;
  }
  return false;
}
}  // namespace

std::optional<char32_t> caractere_hors_cp1252(const QString& texte) {
  // toUcs4 joins surrogate pairs, so a character outside the BMP is reported whole rather than as
  // half a pair.
  for (const char32_t u : texte.toUcs4()) {
    if (!a_un_octet(u)) return u;
  }
  return std::nullopt;
}

QString majuscules_cp1252(const QString& texte) {
  QList<char32_t> r;
  r.reserve(texte.size());
  for (const char32_t u : texte.toUcs4()) {
    const char32_t m = QChar::toUpper(u);
    // A character with no capital, or whose capital has no byte, keeps its original form.
    r.append(m != u && a_un_octet(m) ? m : u);
  }
  return QString::fromUcs4(r.constData(), r.size());
}

QString nommer_caractere(char32_t c) {
  const bool visible = QChar::isPrint(c) && !QChar::isSurrogate(c);
  // Pads to four hex digits and capitalises them: 0x141 gives U+0141.
  const QString code = QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
  if (!visible) return code;
  return QStringLiteral("« %1 » (%2)").arg(QString::fromUcs4(&c, 1), code);
}

QByteArray vers_cp1252(const QString& texte) {
  QByteArray r;
  r.reserve(texte.size());
  for (QChar ch : texte) {
    const char16_t u = ch.unicode();
    // Iterates UTF-16 units, so a surrogate pair yields two "?".
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      r += static_cast<char>(u);
      continue;
    }
    char octet = '?';
    for (int i = 0; i < 32; ++i) {
      // The five unassigned bytes were read as their Latin-1 control codes: they go back to
      // the same bytes, so that what is read writes back unchanged.
      const char16_t lu = k_80_9f[i] != 0 ? k_80_9f[i] : char16_t(0x80 + i);
      if (lu == u) {
        octet = static_cast<char>(0x80 + i);
        break;
      }
    }
    r += octet;
  }
  return r;
}

std::optional<char32_t> caractere_de_controle(const QString& texte) {
  for (const QChar c : texte) {
    const char16_t u = c.unicode();
    if (u == u'\t' || u == u'\n' || u == u'\r') continue;
    // Tab, LF and CR pass; the rest of 0x00–0x1F, DEL and the C1 range up to 0x9F are returned, so
    // U+0085 is caught.
    if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) return char32_t(u);
  }
  return std::nullopt;
}

QString raison_caractere_de_controle(char32_t c) {
  return texte_local(QStringLiteral("le texte tient le caractère de contrôle %1, qu'aucun champ "
                                    "n'enregistre (seuls la tabulation et le retour à la ligne "
                                    "le sont) : retirez-le"),
                     QStringLiteral("the text holds control character %1, which no field stores "
                                    "(only the tab and the line break are): remove it"))
      .arg(nommer_caractere(c));
}

}  // namespace orifex
