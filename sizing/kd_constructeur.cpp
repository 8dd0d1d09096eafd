/*
 * Turns a typed manufacturer discharge coefficient into the Kd used, reduced by 0.9 under code
 * "3". It also stores it on the item or clears it, checks its bounds, and picks the window and
 * balloon string codes that match the item's code and fluid.
 */
#include "sizing/kd_constructeur.h"

#include <cmath>

#include "common/nombres.h"
#include "affaire/article.h"
#include "cadre/fenetres.h"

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

LegendesKdasme legendes_kdasme(const ArticleCourant& art) {
  LegendesKdasme l;
  if (art.api_520 == QLatin1String("4")) {
    l = {533, 532, 535, 0};
  } else {
    l = {436, 496, 531, 0};
  }
  // Fluids other than "Vapeur" and "Liquide", gas included, take string 100.
  if (art.fluide == QLatin1String("Vapeur")) {
    l.fluide = 402;
  } else if (art.fluide == QLatin1String("Liquide")) {
    l.fluide = 401;
  } else {
    l.fluide = 100;
  }
  return l;
}

}  // namespace orifex
