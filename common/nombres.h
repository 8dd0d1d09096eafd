#pragma once
// Numbers as the suite reads and rounds them.
#include <QList>
#include <QString>
#include <optional>

namespace orifex {

// The leading-number rule: the leading number of the text, "." as the decimal point whatever
// the locale, leading blanks allowed, an optional sign and exponent; an empty text, one without a
// leading number, or one beyond double precision reads 0. Only for the settings and for a text
// already checked whole: a box's text is read by nombre_boite, and a stored cell through its
// column's declaration (lire_cellule, common/plages_colonnes.h), both by nombre_entier.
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

// A number typed in a box, read whole by the rule of nombre_entier: "38-231", "10-0", "--5",
// "-", "1-" or "0 65" are no number, never the number they start with; "-5", "1e-3" and
// "1 000" are. An empty or blank box holds none: whether a box may stay empty is its caller's
// rule. Every box of the five programs that holds a quantity goes through it, the typing (where
// an unfinished text counts 0 until it is confirmed) as the confirmation (where it is refused,
// message_boite). The address book's phone, fax and prefix boxes hold no quantity: a phone
// number is a row of digits kept as typed, its leading zero included ("0547281936"), up to 15 of
// them, that nobody calculates with. Those boxes take digits only as they are typed, and the
// entry form checks them by its own rules (addressbook/saisie.h: ten digits, a value above 0).
struct NombreBoite {
  enum class Etat { vide, nombre, illisible };
  Etat etat = Etat::vide;
  double valeur = 0;  // the number; 0 when the box is empty or holds no number
  bool illisible() const { return etat == Etat::illisible; }
  bool vide() const { return etat == Etat::vide; }
};
NombreBoite nombre_boite(const QString& texte);

// The number of a box as it is typed or read for a calculation: nombre_boite's value, 0 for an
// empty box or one that holds no number (whose confirmation refuses it).
inline double valeur_boite(const QString& texte) { return nombre_boite(texte).valeur; }

// The boxes a calculation reads at once (a window's Calculate button): each named by its
// caption, read in order by nombre_boite. Their numbers (an empty box 0), or the first box
// that holds no number, with its refusal (message_boite) for the window to show before it
// puts the focus back in that box.
struct BoiteALire {
  QString nom;    // its caption
  QString texte;  // its text
};
struct BoitesLues {
  QList<double> valeurs;
  int refusee = -1;  // the index of the first box that holds no number; -1: all were read
  QString message;
  bool ok() const { return refusee < 0; }
};
BoitesLues lire_boites(const QList<BoiteALire>& boites);

// The refusal of a box whose text is no number, naming the box by its caption, in the
// interface language. The box keeps its text and the focus, for the user to correct it.
QString message_boite(const QString& nom_boite, const QString& texte);

// Rounds to `DecimalPlaces` decimals as Fix((InNum + 0.5/p)·p)/p with p = 10^DecimalPlaces.
// Half up for positive values; for negative values the truncation toward zero moves the
// result up (−1.234 to 2 decimals gives −1.22). Every rounding of a shown result uses it.
double RoundNumber(double InNum, int DecimalPlaces);

// A number in plain decimal notation with "." and at most `decimales` decimals, trailing
// zeros dropped ("0.###" for 3).
QString texte_decimales(double valeur, int decimales);

// A result as every window shows it: the shortest text that reads back to its
// single-precision value, seven significant digits where they do and up to nine where they do
// not ("16777216", not "1.677722e+07"), "." as the decimal point and no thousands separator,
// whatever the computer's regional settings ("4.79", "11696.88"): the boxes beside it take a
// point, and a result copied into one of them reads back to the same number.
QString texte_court(float valeur);

}  // namespace orifex
