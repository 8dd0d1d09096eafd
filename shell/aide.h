#pragma once
// The help of orifex and the pages its menus open, free of widgets: which page of the program
// folder each command opens (the help contents, the keyword index, the ATEX page, the six
// technical-information pages) and every page a user can reach that way. The short help texts
// of the entry windows' row labels are sizing/aide_lignes.h.
//
//   ouvrir_page(RenvoiChemin(page_aide(langue_programme().anglais())));
#include <QString>
#include <QStringList>

namespace orifex {

// The help contents of the interface language: orifex.html (French) or orifexangl.html.
QString page_aide(bool anglais);
// The keyword index of the help ("Aide sur....."): orifex_index.html or orifexangl_index.html.
QString page_index_aide(bool anglais);
// "Directive ATEX 94/9/CE" of the utilities menu; like the regulation pages, its English twin
// lies under en/.
QString page_atex(bool anglais);
// The six technical-information entries, in their order on the home page, in the given
// language (English twins under en/).
QStringList pages_information(bool anglais);

// Every page, as a path relative to the program folder, that the home page's menus, the
// toolbar, the help commands and the regulation chooser open in the given interface language.
QStringList pages_ouvertes(bool anglais);

}  // namespace orifex
