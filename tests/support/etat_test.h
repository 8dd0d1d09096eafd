#pragma once
#include "common/langue.h"
#include "common/services.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "shell/preferences.h"

namespace orifex::test {

// Puts the item record, the program state and the language back to their values at program
// start, with orifex's sounds playing through its sound switch as they do in the program.
inline void remettre_etat_initial() {
  article_courant = ArticleCourant{};
  etat_programme = EtatProgramme{};
  definir_langue(QStringLiteral("F"));
  services().son = [](int id) { BeginPlaySound(id); };
}

}  // namespace orifex::test
