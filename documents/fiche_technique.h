#pragma once
// The printed documents of stored quotation items: the technical data sheet of one item (alone,
// or one sheet per item for a whole quotation) and the quotation summary, one line per item on
// pages of 34 rows. Each is a function over data: a copy of the item record, the rows of a
// quotation; the live record is never changed by printing.
//
//   const Societe s = lire_societe();
//   imprimer(titre, [&](impression::Page& p) {
//     return dessiner_fiche(p, article_courant, {.langue = kAnglais, .societe = s});
//   });
//
// Pictures are files of the program folder. A sheet is drawn whole or not at all: one whose
// picture cannot be read is left out, the batch goes on with the next row, and one message in
// `Page::erreur()` (nothing printed) or `Page::incident()` (the other sheets printed) names
// every missing picture. Every text stays in its box: clear of the lines, the pictures and the
// frame, in a smaller font or cut when it does not fit.
#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <functional>

#include "common/page.h"

namespace orifex {

struct ArticleCourant;

namespace documents {

// The company record printed on every document (first row of Personalisation of orifex.mdb).
struct Societe {
  bool presente = false;  // false: the record cannot be read (`refus` says why)
  QString societe;
  QString nom;
  QString adresse;
  QString telephone;
  QString email;
  // Why the record cannot give the company's name and address (orifex.mdb missing or damaged,
  // the table missing or unreadable, no row, a column missing, the name or the address empty),
  // in the interface language; empty when it was read. No document is printed then: it would
  // go out without the supplier's name.
  QString refus;
};
Societe lire_societe();
// The message that refuses a document when the company record could not be read; empty
// otherwise.
QString message_societe_refusee(const Societe& s);

struct OptionsFiche {
  int langue = 100;      // printing language offset
  Societe societe;       // when absent, the company name of the record and empty footer
  bool lot = false;      // a sheet of the batch of a whole quotation
  bool note = false;     // the calculation note of the item being sized (documents/note_page.h)
  int numero = 1;        // batch: position of the sheet, from 1
  int total = 1;         // batch: rows of the quotation
  int exemplaires = 1;   // copies, each its own document (the print dialog's, Page::exemplaires)
  // Several copies of several sheets or pages: the whole set once per copy (1, 2, …, 1, 2, …),
  // or each sheet in all its copies before the next (1, 1, 2, 2, …) when not collated.
  bool assembler = true;
  QString dossier;       // folder of the pictures; the program folder when empty
  QDate jour;            // the day of the printing (today when not set): the date of a note
                         // whose item is not saved yet
};

// The formula picture of an item (by fluid, code, flow basis and mode); empty for a fluid that
// is none of "Liquide", "Vapeur", "Gaz".
QString image_formule(const ArticleCourant& a);

// The remarks as printed: a line for every line typed (CR LF, LF or CR ends one), each cut in
// slices of `largeur` characters (70 on the data sheet, 50 on the note), each slice without its
// leading blanks.
QStringList lignes_remarques(const QString& remarques, int largeur = 70);

// Draws the data sheet of `article` (taken by value: the printing-language texts, the remarks
// and the flow of an imposed orifice are worked on this copy), one document per copy. False
// when a picture cannot be read or the device fails: the page says why.
bool dessiner_fiche(impression::Page& p, ArticleCourant article, const OptionsFiche& o);

// What the batch reports while it prints: the sheet's position and the total, then (0, 0) at
// the end.
using SuiviLot = std::function<void(int numero, int total)>;

// The data sheet of every row of a quotation, in item order (rows already ordered, see
// lignes_offre), one sheet per row, each in `exemplaires` copies. `base` gives the members the
// rows do not hold (the record at the time of printing).
bool dessiner_lot(impression::Page& p, const QList<QSqlRecord>& lignes, int nombre_lignes,
                  const ArticleCourant& base, OptionsFiche o, const SuiviLot& suivi = {});

// The quotation summary: rows ordered by item. Each page is its own document; every copy
// prints all the pages.
bool dessiner_recapitulatif(impression::Page& p, const QList<QSqlRecord>& lignes,
                            const ArticleCourant& base, const OptionsFiche& o);

// The construction an item was made to, by its API 526 edition ("84", "95", "2002"): "API 526
// (1984)", "API 526 (1995)", "API 526 (2002)", else a special construction.
QString texte_construction(const QString& api_526, int langue);

// The title of the data sheet: "FICHE TECHNIQUE" / "DATA SHEET" (the note is titled by string 60).
QString titre_fiche(int langue);

// A flange rating as the documents print it: a DIN or ISO-PN rating named as a nominal pressure
// ("PN 40"), an ANSI class (or a rating of no known standard) as it is stored ("300").
QString rating_imprime(const QString& selectnorme, const QString& rating);

// The series of a class made in two series (ANSI 300, DIN 40, ISO-PN 40 and 50), from the stored
// class `norme` and the class of the series row `classepression` (150: light, 300: normal).
enum class SerieClasse { aucune, legere, normale };
SerieClasse serie_classe(const QString& norme, const QString& classepression);
// "Série légère" / "Light series", "Série normale" / "Normal series"; empty for none.
QString texte_serie_classe(SerieClasse serie, int langue);

// The status-bar texts of the batch: panel 3 and panel 4 ("N° :3/12").
QString texte_suivi_lot();
QString texte_numero_lot(int numero, int total);

}  // namespace documents
}  // namespace orifex
