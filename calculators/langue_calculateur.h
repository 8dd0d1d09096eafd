#pragma once
// The language of the two calculators.
//
// Each calculator reads key Langue of section [Options] of orifex.ini (written by orifex) at
// start: the letter is the key's text, "F" when the key is missing. The fire-case calculator
// keeps a language value from it: 1100 for "A", 100 for "F", and for any other letter the
// value it had (0 at start) — its captions are then French and its messages English. The
// boiler calculator uses only the letter.
//
// Texts come from the program's string table (common/langue.h), code n being string 100 + n
// in French and 1100 + n in English; texte(code, anglais) takes one language explicitly.
#include <QString>

namespace orifex {

struct LangueCalculateur {
  QString lettre = QStringLiteral("F");
  int valeur = 0;  // 100 French, 1100 English, 0 for any other letter
  bool legendes_anglaises() const { return valeur == 1100; }
  bool messages_francais() const { return valeur == 100; }
};

// Reads the settings file of the configuration folder; a missing file reads as a missing key.
LangueCalculateur lire_langue_calculateur();
// The same from a given settings file.
LangueCalculateur lire_langue_calculateur(const QString& chemin_ini);

// Text of `code` of the program's string table, in English or in French.
QString texte(int code, bool anglais);

}  // namespace orifex
