/*
 * Computes a gas pressure drop from the four inputs of EntreePerteCharge. The diameter is checked
 * first, then the other three inputs for negative or non-finite values, then the formula, then its
 * result. Each refusal returns early with `ok` false and a message in the current language; only a
 * finite result fills `perte`, `texte` and `ok`.
 */
#include "sizing/perte_charge.h"

#include <cmath>

#include "common/langue.h"
#include "common/nombres.h"

namespace orifex {

ResultatPerteCharge perte_de_charge(const EntreePerteCharge& e) {
  ResultatPerteCharge r;
  // Also catches NaN. A diameter of 0 would divide by zero in the formula.
  if (!std::isfinite(e.diametre) || !(e.diametre > 0)) {
    r.message = texte_local(QStringLiteral("Le diamètre intérieur doit être supérieur à 0."),
                            QStringLiteral("The inside diameter must be greater than 0."));
    return r;
  }
  if (!(e.densite >= 0) || !(e.longueur >= 0) || !(e.debit >= 0) || !std::isfinite(e.densite) ||
      !std::isfinite(e.longueur) || !std::isfinite(e.debit)) {
    r.message = texte_local(QStringLiteral("La densité, la longueur et le débit ne peuvent pas "
                                           "être négatifs."),
                            QStringLiteral("The density, the length and the flow cannot be "
                                           "negative."));
    return r;
  }
  // Example: s = 1, L = 100 m, Q = 100 Nm³/h, D = 50 mm gives 48.6·100·4365 / 1.545e8 ≈ 0.137 bar.
  const double dp =
      48.6 * e.densite * e.longueur * std::pow(e.debit, 1.82) / std::pow(e.diametre, 4.82);
  // Very large flows or lengths, or a tiny diameter, can overflow to infinity even though the
  // inputs passed.
  if (!std::isfinite(dp)) {
    r.message = texte_local(QStringLiteral("Le résultat dépasse les nombres calculables."),
                            QStringLiteral("The result is beyond computable numbers."));
    return r;
  }
  r.perte = static_cast<float>(dp);
  r.texte = texte_decimales(r.perte, 3);
  r.ok = true;
  return r;
}

}  // namespace orifex
