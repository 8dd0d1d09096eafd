#pragma once
// Numbers as the suite reads and rounds them.
#include <QString>

namespace orifex {

// The one rule for reading a number from a text (entry boxes, reference tables): the leading
// number of the text, "." as the decimal point whatever the locale, leading blanks allowed,
// an optional sign and exponent; an empty text or one without a leading number reads 0.
double lire_nombre(const QString& texte);

// Rounds to `DecimalPlaces` decimals as Fix((InNum + 0.5/p)·p)/p with p = 10^DecimalPlaces.
// Half up for positive values; for negative values the truncation toward zero moves the
// result up (−1.234 to 2 decimals gives −1.22). Every rounding of a shown result uses it.
double RoundNumber(double InNum, int DecimalPlaces);

// A number in plain decimal notation with "." and at most `decimales` decimals, trailing
// zeros dropped ("0.###" for 3).
QString texte_decimales(double valeur, int decimales);

}  // namespace orifex
