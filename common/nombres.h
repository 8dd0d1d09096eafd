#pragma once
// Numbers as the suite reads and rounds them.
#include <QString>
#include <optional>

namespace orifex {

// The one rule for reading a number from a text (entry boxes, reference tables): the leading
// number of the text, "." as the decimal point whatever the locale, leading blanks allowed,
// an optional sign and exponent; an empty text or one without a leading number reads 0.
double lire_nombre(const QString& texte);

// A number as a stored table must hold it, whole: blanks anywhere are ignored, then the whole
// text is one number (an optional sign, digits with "." as the decimal point, an optional
// exponent), read by lire_nombre. nullopt for anything else ("", "abc", "1,4", "28,97 kg",
// "Inf"), and for a number too large for double precision, which lire_nombre would read as 0
// (`trop_grand` then tells that case). A leading number followed by anything else would size
// with a value nobody wrote: the caller refuses the cell instead.
std::optional<double> nombre_entier(const QString& texte, bool* trop_grand = nullptr);

// Rounds to `DecimalPlaces` decimals as Fix((InNum + 0.5/p)·p)/p with p = 10^DecimalPlaces.
// Half up for positive values; for negative values the truncation toward zero moves the
// result up (−1.234 to 2 decimals gives −1.22). Every rounding of a shown result uses it.
double RoundNumber(double InNum, int DecimalPlaces);

// A number in plain decimal notation with "." and at most `decimales` decimals, trailing
// zeros dropped ("0.###" for 3).
QString texte_decimales(double valeur, int decimales);

}  // namespace orifex
