// orifex_debiteau: water flow that the relief valve of a closed-circuit boiler must discharge.
#include "calculators/ui/feuille_debiteau.h"
#include "calculators/ui/programme.h"

int main(int argc, char** argv) {
  // The window opens centred on the screen.
  return orifex::calculateurs::executer<orifex::debiteau::Feuille_menu_debiteau>(
      argc, argv, QStringLiteral("orifex_debiteau"),
      QStringLiteral(":/strings/orifex_debiteau.tsv"), true);
}
