#pragma once
// What the three information windows show and open: the version line and the system
// information program of the about box, the read-me text, and the regulation pages with the
// option of each; the opening of those pages and of the author's addresses in the desktop's
// programs, a failure told to the user.
#include <QList>
#include <QString>

namespace orifex {

// "Version 6.0.1".
QString texte_version(int majeur, int mineur, int revision);
// The version line of this program.
QString texte_version_programme();

// The system-information programs tried in turn on the PATH.
QStringList programmes_infos_systeme();
// Starts the first system-information program found; false when none could start (the
// caller shows "Les informations système ne sont pas disponibles actuellement").
bool demarrer_infos_systeme();
QString texte_infos_systeme_absentes();

// The read-me text (French, whatever the language), ending with the author's addresses.
QString texte_lisezmoi();

// The author's web site and mail address, opened by "Orifex sur le Web" and the mail label.
QString adresse_site_auteur();
QString adresse_email_auteur();
// Opens the author's web site in the desktop's browser; when none could, tells the user.
void ouvrir_site_auteur();
// The system's message when a web or mail address could not be opened.
void message_activation(const QString& cible);

// Opens a page or help file of the program folder in the desktop's browser; a missing page,
// or one that no program could show, is reported with its name.
void ouvrir_page(const QString& chemin);

// One choice of the regulation window.
struct PageReglementation {
  const char* option;  // the option button's name
  int code;            // its caption
  bool decret_1926;    // column of the 1926 decree, else of the EC directives
  const char* page;    // the page in the program folder
};
const QList<PageReglementation>& pages_reglementation();
// The page file in the program folder: the French page, or its English twin under "en/". The
// ATEX and technical-information pages of the home page's menus are found the same way.
QString chemin_page_reglementation(const QString& page, bool anglais);

}  // namespace orifex
