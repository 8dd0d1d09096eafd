#include "sizing/kd_constructeur.h"

#include <cmath>

#include "common/nombres.h"

namespace orifex {

float kd_constructeur(const QString& texte, const QString& api_520) {
  const double v = lire_nombre(texte);
  return static_cast<float>(api_520 == QLatin1String("3") ? v * 0.9 : v);
}

bool kd_constructeur_accepte(float kd_utilise) {
  return std::isfinite(kd_utilise) && kd_utilise >= kd_constructeur_mini &&
         kd_utilise <= kd_constructeur_maxi;
}

QString fenetre_apres_kd_constructeur(const QString& fluide) {
  if (fluide == QLatin1String("Gaz")) return QStringLiteral("Feuille_mdigaz");
  if (fluide == QLatin1String("Vapeur")) return QStringLiteral("Feuille_mdivapeur");
  if (fluide == QLatin1String("Liquide")) return QStringLiteral("Feuille_mdiliquide");
  return {};
}

}  // namespace orifex
