// Orifexfeugaz: relief area of a vessel holding gas or vapour exposed to an external fire.
#include "calculators/ui/feuille_feugaz.h"
#include "calculators/ui/programme.h"

int main(int argc, char** argv) {
  return orifex::calculateurs::executer<orifex::feugaz::Feuille_menu_feugaz>(
      argc, argv, QStringLiteral("Orifexfeugaz"), QStringLiteral(":/strings/Orifexfeugaz.tsv"),
      false);
}
