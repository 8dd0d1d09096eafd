#pragma once
// What orifex does with its windows as a whole: the secondary windows unloaded together, the
// fluid entry windows, and what the windows show of the end of a quotation (the quotation
// itself is closed by quotation/nouvelle_offre.h). The registry itself is common/.
#include <QString>
#include <QStringList>

namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

// The 49 secondary windows that decharge_feuilles unloads, in its order.
const QStringList& feuilles_secondaires();

// Unloads the secondary windows in their fixed order, then converts the yes/no members of `a`
// to English when the interface is English.
void decharge_feuilles(ArticleCourant& a);

// The entry window of a fluid ("Gaz", "Vapeur", "Liquide"); empty for any other text.
QString fenetre_saisie_fluide(const QString& fluide);

// Unloads the three fluid entry windows (an item or the quotation is closed).
void decharger_fenetres_saisie();

// Ends the quotation from the last window of an item, as the windows show it: the home page's
// wizard closed, the entry windows unloaded, the status panels 7 to 3 emptied and hidden. The
// record and the state are ended by fin_offre (affaire/fin_offre.h), called first.
void fermer_fenetres_offre();

}  // namespace orifex
