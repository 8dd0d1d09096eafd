#pragma once
// The discharge coefficient of a construction other than API 526 ("autre"), typed by the
// engineer from the manufacturer's data before the fluid entry window opens. The accepted value
// is `kd_utilise`, which the area formulas of the three fluids then use instead of a table
// coefficient.
#include <QString>

namespace orifex {

struct ArticleCourant;

// The bounds of the coefficient used, compared as Singles and accepted themselves.
constexpr float kd_constructeur_mini = 0.4f;
constexpr float kd_constructeur_maxi = 0.891f;

// The coefficient used for a typed text: its leading number ("." decimal point, 0 without
// one), multiplied by 0.9 for ASME VIII (code "3"), held as a Single.
float kd_constructeur(const QString& texte, const QString& api_520);

// Whether a coefficient used lies within 0.4 ... 0.891. The same check for every code and
// every way of closing the window, so that a coefficient of 0 never reaches a formula: for
// ASME VIII the typed value may thus lie between 0.445 and 0.99.
bool kd_constructeur_accepte(float kd_utilise);

// The coefficient typed in the window, held as it is typed: `kd_utilise` follows each key
// (kd_constructeur of the text under the item's code).
void saisir_kd_constructeur(ArticleCourant& a, const QString& texte);
// Each activation of the window forgets the coefficient: the text typed before must be edited
// again for a coefficient to be held.
void oublier_kd_constructeur(ArticleCourant& a);

// The entry window that follows an accepted coefficient: "Feuille_mdigaz" for "Gaz",
// "Feuille_mdivapeur" for "Vapeur", "Feuille_mdiliquide" for "Liquide"; empty otherwise.
QString fenetre_apres_kd_constructeur(const QString& fluide);

// What the manufacturer-coefficient balloon of an "autre" construction shows, by string code:
// its title, its text, its prompt and its fluid line, for the held code and fluid.
struct LegendesKdasme {
  int titre = 0;
  int texte = 0;
  int invite = 0;
  int fluide = 0;
};
LegendesKdasme legendes_kdasme(const ArticleCourant& art);

}  // namespace orifex
