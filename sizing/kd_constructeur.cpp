#include "sizing/kd_constructeur.h"

#include <cmath>

#include "common/nombres.h"
#include "affaire/article.h"
#include "affaire/fenetres.h"

namespace orifex {

float kd_constructeur(const QString& texte, const QString& api_520) {
  const double v = valeur_boite(texte);
  return static_cast<float>(api_520 == QLatin1String("3") ? v * 0.9 : v);
}

bool kd_constructeur_accepte(float kd_utilise) {
  return std::isfinite(kd_utilise) && kd_utilise >= kd_constructeur_mini &&
         kd_utilise <= kd_constructeur_maxi;
}

void saisir_kd_constructeur(ArticleCourant& a, const QString& texte) {
  a.kd_utilise = kd_constructeur(texte, a.api_520);
}

void oublier_kd_constructeur(ArticleCourant& a) { a.kd_utilise = 0; }

QString fenetre_apres_kd_constructeur(const QString& fluide) {
  return fenetre_saisie_fluide(fluide);
}

}  // namespace orifex
