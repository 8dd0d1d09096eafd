#pragma once
// The printed calculation note of a two-phase case: a one-page copy of the case window as it
// stands (title, case description, item, tag and affair, every input row with its label, typed
// value and unit, the results of the calculation). The window gathers its texts into a
// NoteCas; `dessiner_note_cas` draws it on any page (printer, PDF, recording page in tests).
//
// Layout, twips from the page's corner: title Arial 18 at (1000, 300), a rule from (700, 700)
// to (11000, 700), the description in Arial 10 from (600, 1200) in lines of at most 110
// characters, the header rows at y 2000, 2350, 2700, the data rows from y 3500; values at
// column 65, units at column 77 (columns of the average character width); the four last
// results in bold.
#include <QList>
#include <QString>
#include <QStringList>

#include "common/page.h"

namespace orifex::diphasique {

struct LigneNote {
  enum class Genre { saisie, saisie_sans_unite, resultat, resultat_gras };
  Genre genre = Genre::saisie;
  double y = 0;
  QString libelle;
  QString valeur;
  QString unite;
};

struct NoteCas {
  QString titre;
  QString description;
  QList<LigneNote> entete;  // item, tag, affair
  QList<LigneNote> lignes;  // data rows in printing order
};

// The separator between the metric and the US value of a highlighted row.
inline constexpr const char* kSeparateur = "    |   ";

// The description as printed: lines of at most 110 characters, broken between words (never
// inside one), a line break of the text starting a new line; only a word longer than a whole
// line is cut, its cut marked "-". Lines carry no leading or trailing spaces; an empty
// description prints nothing.
QStringList morceaux_description(const QString& texte);

// Draws the sheet and ends the document; false when the device failed (page.erreur()).
bool dessiner_note_cas(impression::Page& page, const NoteCas& note);

}  // namespace orifex::diphasique
