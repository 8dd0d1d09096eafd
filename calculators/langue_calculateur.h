#pragma once
// The language of the two calculators.
//
// Each calculator reads key Langue of section [Options] of orifex.ini (written by orifex) at
// start, as orifex reads it (common/reglages_orifex.h): "A" English, "F" French, in either case;
// French when the key is missing or empty; any other value is said and taken as French. The
// fire-case calculator keeps the language value from it (1100 English, 100 French); the boiler
// calculator uses only the letter.
//
// Texts come from the program's string table (common/langue.h), code n being string 100 + n
// in French and 1100 + n in English; texte(code, anglais) takes one language explicitly.
#include <QString>

namespace orifex {

struct LangueCalculateur {
  QString lettre = QStringLiteral("F");
  int valeur = 100;  // 100 French, 1100 English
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
