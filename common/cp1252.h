#pragma once
// Single-byte Windows-1252 text: the settings files and the customer file keep this encoding,
// because their fixed record offsets are byte offsets.
#include <QByteArray>
#include <QString>
#include <optional>

namespace orifex {

// Every byte is read: the five bytes Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) become the control characters of the same code, and are written back as those bytes.
QString depuis_cp1252(const QByteArray& octets);
// Characters with no Windows-1252 byte become "?".
QByteArray vers_cp1252(const QString& texte);
// The first character of `texte` (a whole code point) that has no Windows-1252 byte, so that
// a writer can refuse the text instead of storing "?"; nothing when every one has a byte.
std::optional<char32_t> caractere_hors_cp1252(const QString& texte);
// Upper case as far as Windows-1252 goes: each character takes its capital when that capital
// has a byte, and stays as it is otherwise. µ, ß and ƒ have no capital there (QString::toUpper
// would give the Greek Μ, "SS" and Ƒ); à gives À, œ Œ, ÿ Ÿ. The one upper-casing of the texts
// kept in these files, for what is stored and for what is compared with it.
QString majuscules_cp1252(const QString& texte);
// A character for a message: « Ł » (U+0141).
QString nommer_caractere(char32_t c);

// The one rule for control characters in a stored text, on every road (the folder's files,
// the office's server, the copy from one to the other), for quotation rows and customers
// alike: a text keeps its tabs and line breaks (CR, LF) and holds no other control character
// (U+0000 to U+001F, U+007F to U+009F). PostgreSQL's texts cannot hold U+0000 at all, and
// the others are no part of what a user types: a text holding one is refused, not cut.
// The first such character of `texte`, or nothing.
std::optional<char32_t> caractere_de_controle(const QString& texte);
// Why a text holding control character `c` is refused, in the interface language (to follow
// the name of the field).
QString raison_caractere_de_controle(char32_t c);

}  // namespace orifex
