#pragma once
// Windows open one another by name. Each window registers how it opens when the program
// starts; a window that a caller names but that this build does not have yet says so in the
// balloon instead of failing.
#include <QString>
#include <functional>

namespace orifex {

// Registers the opening of window `nom`. Used at static initialisation:
//   static const bool enregistre = enregistrer_ouverture("Feuille_calcul", [] { ... });
bool enregistrer_ouverture(const QString& nom, std::function<void()> ouvrir);

// Opens window `nom`; false (after telling the user) when there is no such window.
bool ouvrir_fenetre(const QString& nom);
bool ouverture_disponible(const QString& nom);

}  // namespace orifex
