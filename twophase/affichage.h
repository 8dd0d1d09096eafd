#pragma once
// What a case window and its printed sheet show of a calculation, formatted once: the texts of
// the result labels come from the record and the calculation's outcome, and the sheet is built
// from the same texts, the case's captions and the boxes as typed. The window sets its labels
// from textes_resultats() and prints note_du_cas() over the record it calculated with.
#include <QHash>
#include <QString>
#include <QStringList>

#include "twophase/calcul_omega.h"
#include "twophase/cas.h"
#include "twophase/donnees_cas.h"
#include "twophase/note_cas.h"

namespace orifex::diphasique {

// The text of each result label a calculation writes, by the label's objectName. A label that
// is not in the result keeps what it shows; a calculation that failed writes none.
QHash<QString, QString> textes_resultats(const ResultatCalcul& r, const DonneesCas& d);

// A unit as the window shows it, in the program's language: the gauge pressures "Bar(eff.)" or
// "Bar(eff)" as designed in French, "Bar (G)" in English, as the other windows write it; the
// yes/no hint "O/N" in French, "Y/N" in English.
QString texte_unite(const QString& unite);

// The letters a yes/no box takes: "Y" and "N", and in French "O" (oui) as well.
bool lettre_oui_non(const QString& texte);
// What the record keeps of a yes/no box: "Y" for "Y" or "O", the text otherwise.
QString valeur_oui_non(const QString& texte);

// The heading of a case (`Label_api`), the window's and the sheet's title, in the program's
// language: "API 520 annexe D ... équation D.3" in French, "API 520 appendix D ... equation
// D.3" in English.
QString entete_cas(const DescriptionCas& desc);

// The case window's caption (and its print job's name) in the program's language: the clause it
// names, "Paragraphe D.2.1    Equation D.1 - D.2 " in French, "Paragraph D.2.1 ..." in English.
QString titre_fenetre(const DescriptionCas& desc);

// Every value label of the result rows of case `desc`, each with an empty text: what the window
// shows once its inputs are refused or its calculation fails, so that no earlier area stands
// beside inputs it does not answer.
QHash<QString, QString> resultats_effaces(const DescriptionCas& desc);

// The printed sheet of case `desc` after calculation `r` over record `d`: title, description,
// the header boxes (item, tag, affair) and the entry boxes as typed, in entry order (a yes/no
// box as the word "Oui"/"Non", "Yes"/"No"), with their units (not the typing hints), and the
// results as textes_resultats() gives them, the digits the window shows.
NoteCas note_du_cas(const DescriptionCas& desc, const ResultatCalcul& r, const DonneesCas& d,
                          const QStringList& saisies, const QStringList& entete);

}  // namespace orifex::diphasique
