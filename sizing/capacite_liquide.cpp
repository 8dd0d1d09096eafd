#include "sizing/capacite_liquide.h"

#include "common/messages.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "sizing/eau_surchauffee.h"

namespace orifex {

CapaciteLiquide capacite_liquide(ArticleCourant& a, EtatProgramme& e) {
  if (a.eau_surchauffee != QLatin1String("Oui") || a.choixcalcul == QLatin1String("debit")) {
    return calcul_debit_maxi_liquide(a, e);
  }
  CapaciteLiquide c;
  // No noise or force is worked out for a liquid: none may stay from a gas or steam item.
  a.bruit1 = 0;
  a.bruit30 = 0;
  a.force = 0;
  a.choixcalcul = QStringLiteral("debit");
  const CapaciteEau eau = debitmaxeausurchauffe(a, e);
  c.compte_rendu += eau.compte_rendu;
  switch (eau.issue) {
    case CapaciteEauSurchauffee::Echec:
      return c;
    case CapaciteEauSurchauffee::EauNormale:
      c.calculee = true;
      return c;
    case CapaciteEauSurchauffee::Calculee:
      break;
  }
  // 1000 kg/h scaled to the orifice: a mass flow, in the item's flow unit.
  a.debitmaxi =
      static_cast<float>(capacite_dans_unite(a.debitmaxi, true, a.unitedebit, a.densitegaz));
  c.calculee = true;
  return c;
}

bool debit_maxi_liquide(ArticleCourant& a, EtatProgramme& e) {
  const CapaciteLiquide c = capacite_liquide(a, e);
  afficher_messages(c.compte_rendu);
  // Superheated water that turned plain comes with the refusal of its fraction and yet a
  // capacity: the callers steer by whether a capacity was found, not by that refusal.
  return c.calculee;
}

}  // namespace orifex
