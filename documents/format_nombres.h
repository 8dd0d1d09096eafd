#pragma once
// How the printed documents and the data-sheet window write numbers, and the printing-language
// rewriting of the option texts of an item.
//
//   p.tab(59); p.ecrire(nombre_general(a.valsurpression));   // " 10 "
//   label->setText(format_motif(lire_nombre(a.hauteur), "#####0.00"));   // "1250.00"
//   converse_impression(copie, kAnglais);   // "Capuchon vissé" -> "Screwed cap"
//
// The printed forms write a point and the zero before it, whatever the regional settings, so
// that every number of a page reads one way; the plain form shown on screen (texte_nombre)
// writes a point too. Only the digit patterns of the windows (format_motif) take the separator
// of the regional settings unless told another.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "common/monnaie.h"

namespace orifex {

struct ArticleCourant;

namespace documents {

// The decimal separator of the regional settings.
QChar separateur_decimal();
// A number written by a pattern, as the screen shows it: with a point whatever the regional
// settings (the boxes take it so).
QString sur_ecran(QString nombre);

// The general number form of a printed number: the shortest text that shows the value (at most
// 7 significant digits for a single, 15 for a double, up to 4 decimals for a currency amount),
// a point and the zero before it for a value below 1 ("0.5"), exponent form outside 1E-04 …
// 1E+07 for a single ("1.234568E+07"), a blank in front of a positive value or the minus sign of
// a negative one, and a blank after it: " 12.5 ", "-0.25 ", " 0 ".
QString nombre_general(float valeur);
QString nombre_general(double valeur);
QString nombre_general(const Monnaie& valeur);
QString nombre_general(std::int64_t valeur);
inline QString nombre_general(int valeur) { return nombre_general(std::int64_t{valeur}); }
inline QString nombre_general(std::int16_t valeur) { return nombre_general(std::int64_t{valeur}); }

// A printed number in the general form, but written in full (never in exponent form) with up
// to `chiffres` significant digits: a quantity much below 1 keeps the digits the calculation
// used. nombre_significatif(0.0011764706, 6) gives " 0.00117647 ".
QString nombre_significatif(double valeur, int chiffres);

// An area held in cm² as a single, in mm²: the product is worked on the digits the single
// shows, so that 8.86 cm² gives 886 mm², never the 885.9999 of the single's binary value.
float cm2_en_mm2(float cm2);

// The plain text form of a number shown on screen: the same digits with no blanks around, the
// zero kept before the point, and a point whatever the regional settings, as the boxes take it
// ("0.5", "12.5", "-3"; texte_court for a single).
QString texte_nombre(float valeur);
QString texte_nombre(const Monnaie& valeur);

// A number written by a digit pattern: '0' a digit always written, '#' a digit written when
// significant, one '.' for the separator. "#####0.00": 1250 -> "1250.00", 0.5 -> "0.50";
// "######.00": 0.5 -> ".50"; "0.########": 0.123456789 -> "0.12345679", 3 -> "3." (the
// separator stays, as the pattern asks for it). Rounded half away from zero. The separator is
// `separateur`, or the one of the regional settings when it is null.
QString format_motif(double valeur, const QString& motif, QChar separateur = {});

// A text formatted by a pattern as a number is: a text holding a number is written by the
// pattern, an empty text gives the empty text, any other text is returned as it stands.
QString format_texte(const QString& texte, const QString& motif, QChar separateur = {});

// A stored text as a document prints it: a number written with a comma for its decimals (typed
// so on a computer set to French) with a point, like every other number of the page ("1,5" ->
// "1.5"); any other text as it stands.
QString texte_imprime(const QString& texte);

// The value rounded to `decimales` decimals as the pattern "0.####…" writes it.
double arrondi_motif(double valeur, int decimales);

// A unit as the documents print it, as an engineer writes it: "cm²", "kg/h", "m³/h" (not
// "M3/H", which reads as mega), "Nm³/h", "lb/h", "t/h", "l/h", "in²", "°C", "K"; also inside a
// caption ("Flow in Kg/H" -> "Flow in kg/h"). The stored rows keep the texts of the lists, which
// still read; only the printing writes them so. Any other text stays as it stands.
QString unite_imprimee(const QString& texte);

// --- Printing-language rewriting of the option texts ---

// The members rewritten.
enum class MembreOption { levier, visessai, nace, stellite, etat_chapeau, matierejt, ressort };

// One row of the conversion table: a member whose text is one of `reconnus` takes the text of
// the printing language (`francais` or `anglais`); an empty text means that language leaves
// the member as it is.
struct ConversionOption {
  MembreOption membre;
  QStringList reconnus;
  QString francais;
  QString anglais;
};

// The table, in the order the rows apply (levier and visessai by the yes/no rows, nace,
// stellite, then etat_chapeau, matierejt, ressort and levier by the named options). Each row
// recognises the texts it writes in both languages, so that printing in one language and then
// in the other always gives the second language.
const QList<ConversionOption>& table_conversion_options();

// The mark printed after the nominal sizes: the inch sign for "ANSI" flanges, a blank otherwise.
QString marque_pouce(const QString& selectnorme);

// Rewrites the option texts of `article` into the printing language (`kFrancais` 100 French,
// any other offset English). Texts are compared exactly; a text in no row stays as it is. The
// stellite word after a nozzle's or disc's material is put in the printing language too.
// Printing works on a copy of the record: the live record keeps the texts it was saved with.
void converse_impression(ArticleCourant& article, int langue_impression);

// --- The program's own list values, printed in the printing language ---

// A value the program wrote from one of its lists (a pressure unit's legend, the fluid's
// nature, the kind of back pressure, the bonnet from the string table; the liquid's flow and
// viscosity units; the name of a usual liquid or a perfect gas from its reference table) is
// stored in the language of the list the day it was entered. Printed, it goes back to its list
// value, whichever language it was stored in (and whatever its letter case), and is written in
// the printing language; any other text (what the user typed) stays as it stands.
//
//   texte_liste(ListeProgramme::unite_pression, "Bar eff.", kAnglais);   // "Bar (G)"
//   texte_liste(ListeProgramme::nom_liquide, "EAU", kAnglais);           // "WATER"
enum class ListeProgramme {
  unite_pression,
  nature_fluide,
  nature_contrepression,
  etat_chapeau,
  unite_debit,
  unite_viscosite,
  nom_liquide,
  nom_gaz
};
QString texte_liste(ListeProgramme liste, const QString& stocke, int langue_impression);

// The liquid's viscosity as printed, value and unit in the printing language: the value typed
// in the unit it was typed in, when it gives the centipoise value the sizing used
// (`valviscosite`); otherwise that centipoise value with "Centipoises" / "Centipoise". No
// viscosity is 0 without a unit.
//
//   100 "Centistokes" typed for G 0.85 (85 cP), English:   {100, "Centistokes"}
struct ViscositeImprimee {
  float valeur = 0;
  QString unite;  // empty: no viscosity
};
ViscositeImprimee viscosite_imprimee(const ArticleCourant& a, int langue_impression);

// The remarks as printed: the remarks the program writes by itself (the total area of flashing
// water, the accessories and the changed materials) in the printing language, and nothing for
// the "." a save stores for no remarks.
QString remarques_imprimees(const QString& remarques, int langue_impression);

}  // namespace documents
}  // namespace orifex
