#pragma once
#include "shell/article.h"
#include "shell/etat.h"

namespace orifex::test {

// Puts the item record and the program state back to their values at program start.
inline void remettre_etat_initial() {
  article_courant = ArticleCourant{};
  etat_programme = EtatProgramme{};
  etat_programme.langue = QStringLiteral("F");
  etat_programme.langue_ecran = 100;
  etat_programme.langue_impression = 100;
}

}  // namespace orifex::test
