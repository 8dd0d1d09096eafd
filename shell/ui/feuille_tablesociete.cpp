// The company record and country editors, and the warning of an incomplete company record,
// declared in the program's window registry.
#include "common/langue.h"
#include "common/noms_fenetres.h"
#include "common/ui/feuille_editeur.h"
#include "shell/editeurs.h"
#include "shell/ui/installation.h"

namespace orifex {

void declarer_fenetres_societe(RegistreFenetres& r) {
  declarer_editeur(r, fenetres::Feuille_personalisationi, config_personalisation);
  declarer_editeur(r, fenetres::Feuille_pays, config_pays);
  declarer_avertissement_table(
      r, {fenetres::Feuille_tablesociete, [] {
            return texte_local(QStringLiteral("Table de personalisation"),
                               QStringLiteral("Company data table"));
          },
          [] { return chaine(520); }, [] { return chaine(525); },
          [] { return QString(fenetres::Feuille_personalisationi); }});
}

}  // namespace orifex
