// The reference-table editors and the two warnings of an incomplete coefficient or orifice
// table, declared in the program's window registry.
#include "common/langue.h"
#include "common/noms_fenetres.h"
#include "common/ui/feuille_editeur.h"
#include "affaire/article.h"
#include "sizing/editeurs.h"
#include "sizing/ui/installation.h"

namespace orifex {

void declarer_fenetres_editeurs(RegistreFenetres& r) {
  declarer_editeur(r, fenetres::Feuille_gazs, config_gazs);
  declarer_editeur(r, fenetres::Feuille_liquide, config_liquide);
  declarer_editeur(r, fenetres::Feuille_mini, config_mini);
  declarer_editeur(r, fenetres::Feuille_minitaragesoufflet, config_minitaragesoufflet);
  declarer_editeur(r, fenetres::Feuille_api520av, config_api520av);
  declarer_editeur(r, fenetres::Feuille_isocoeff, config_isocoeff);
  declarer_editeur(r, fenetres::Feuille_sectapi, config_sectapi);

  // The ISO texts and editor when the code is ISO 4126-1, read at load and at the click.
  auto iso = [] { return article_courant.api_520 == QLatin1String("4"); };
  declarer_avertissement_table(
      r, {fenetres::Feuille_coefficient, [iso] { return chaine(iso() ? 549 : 712); },
          [iso] { return chaine(iso() ? 550 : 817); }, [] { return chaine(493); },
          [] { return editeur_coefficients(article_courant.api_520); }});
  declarer_avertissement_table(
      r, {fenetres::Feuille_tableasme, [] { return chaine(518); }, [] { return chaine(519); },
          [] { return QStringLiteral("Table sections"); },
          [] { return QString(fenetres::Feuille_sectapi); }});
}

}  // namespace orifex
