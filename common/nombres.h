#pragma once
// Numbers as the suite reads and rounds them.
#include <QString>
#include <optional>

namespace orifex {

// The leading-number reading of the typed boxes and of the settings: the leading number of the
// text, "." as the decimal point whatever the locale, leading blanks allowed, an optional sign
// and exponent; an empty text, one without a leading number, or one beyond double precision
// reads 0. Never for a stored number: a cell of a table is read whole, through its column's
// declaration (lire_cellule, common/plages_colonnes.h), which reads it by nombre_entier.
double lire_nombre(const QString& texte);

// A number as a stored table or an editor must hold it, whole: blanks around it allowed, an
// optional sign, digits with "." as the decimal point, an optional exponent; blanks inside only
// as the French thousands separator between groups of three digits ("1 000" and "12 345.5",
// not "0 65", "1 4" nor "12 34"). nullopt for anything else ("", "abc", "1,4", "28,97 kg",
// "Inf"), and for a number too large for double precision (`trop_grand` then tells that case:
// "1e999", 400 digits); a number too small for it reads 0. A leading number followed by anything
// else would size with a value nobody wrote: the caller refuses the cell instead. The time it
// takes grows with the length of the text, no faster.
std::optional<double> nombre_entier(const QString& texte, bool* trop_grand = nullptr);

// The text that nombre_entier accepts, written as lire_nombre reads it to the same value:
// without the blanks around it and its thousands separators, digits as written ("1 000.50"
// gives "1000.50"). A text kept to be read later by lire_nombre (a box, a comparison) goes
// through it, so that "1 000" is never read as 1. nullopt where nombre_entier gives nullopt.
std::optional<QString> texte_nombre_entier(const QString& texte);

// Rounds to `DecimalPlaces` decimals as Fix((InNum + 0.5/p)·p)/p with p = 10^DecimalPlaces.
// Half up for positive values; for negative values the truncation toward zero moves the
// result up (−1.234 to 2 decimals gives −1.22). Every rounding of a shown result uses it.
double RoundNumber(double InNum, int DecimalPlaces);

// A number in plain decimal notation with "." and at most `decimales` decimals, trailing
// zeros dropped ("0.###" for 3).
QString texte_decimales(double valeur, int decimales);

}  // namespace orifex
