#pragma once
// The short help texts that the row labels of the gas, steam and liquid entry windows show when
// clicked ("What's This"), free of widgets: which rows have one, and its text in the interface
// language from the help table.
//
//   label->setWhatsThis(texte_aide_ligne(QStringLiteral("Feuille_mdigaz"), label->objectName()));
#include <QList>
#include <QString>

namespace orifex {

// One row label of an entry window with a help text, and the number of that text in the help
// table (resources/strings/orifex_aide.tsv: text n is string 100 + n in French, 1100 + n in
// English).
struct LigneAide {
  const char* label;
  int contexte;
};
// The row labels with a help text of the gas, steam and liquid windows (Feuille_mdigaz,
// Feuille_mdivapeur, Feuille_mdiliquide); empty for any other window.
const QList<LigneAide>& lignes_aide(const QString& fenetre);
// The help text of a row label in the interface language; empty when the label has none.
QString texte_aide_ligne(const QString& fenetre, const QString& label);
// The same in a given language (for the tests of both languages).
QString texte_aide_ligne(const QString& fenetre, const QString& label, bool anglais);

}  // namespace orifex
