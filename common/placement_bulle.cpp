/*
 * Places the assistant and its balloons in screen twips, and a pixel balloon beside an entry box,
 * each placement trying one side and falling back to another.
 */
#include "common/placement_bulle.h"

#include <algorithm>

namespace orifex {

namespace {
constexpr int kAssistantGauche = 6480;
constexpr int kAssistantHaut = 5016;
constexpr int kRecouvrement = 700;  // the balloon's pointer reaches this far over the assistant
constexpr int kArrivee = 3840;
}  // namespace

Placement placement_bulle(int largeur, int hauteur) {
  Placement p;
  // With hauteur 2000: 5016 - 2000 + 700 = 3716, so the balloon's bottom edge runs 700 twips past
  // the assistant's top.
  p.haut = kAssistantHaut - hauteur + kRecouvrement;
  p.queue = 0;
  p.gauche = kAssistantGauche - largeur + kRecouvrement;
  p.queue = 0;
  return p;
}

Placement placement_contre_assistant(int a_gauche, int a_haut, int a_largeur, int largeur,
                                     int hauteur) {
  Placement p;
  // With a_haut 1000 and hauteur 2000: 1000 - 2000 + 700 = -300 is below 0, so the balloon sits
  // level with the assistant's top, queue 3.
  if (a_haut - hauteur + kRecouvrement >= 0) {
    p.haut = a_haut - hauteur + kRecouvrement;
    p.queue = 0;
  } else {
    p.haut = a_haut;
    p.queue = 3;
  }
  // The horizontal choice comes second and is the one the balloon keeps.
  if (a_gauche - largeur + kRecouvrement >= 0) {
    p.gauche = a_gauche - largeur + kRecouvrement;
    p.queue = 0;
  } else {
    p.gauche = a_gauche + a_largeur - kRecouvrement;
    p.queue = 2;
  }
  return p;
}

PositionAssistant depart_assistant(int p) {
  if (p == 15) return {10100, 1000};
  return {8000, 4800};
}

bool pas_glissement(PositionAssistant& position, int p, int q) {
  // The check comes before the move, so the last step can take haut past kArrivee.
  if (position.haut > kArrivee) return false;
  position.haut += 30 * q;
  position.gauche -= 50 * p;
  return true;
}

QPoint placement_a_cote(const QRect& champ, const QSize& taille, const QRect& ecran) {
  constexpr int ecart = 6;
  int x = 0;
  int y = champ.top();
  if (champ.right() + ecart + taille.width() <= ecran.right()) {
    x = champ.right() + ecart;
  } else if (champ.left() - ecart - taille.width() >= ecran.left()) {
    x = champ.left() - ecart - taille.width();
  } else {
    x = champ.left();
    y = champ.bottom() + ecart;
  }
  // The max keeps clamp's bounds ordered when the balloon is wider than the screen, pinning it to
  // the left edge; +1 undoes QRect::right() being width - 1 past left.
  x = std::clamp(x, ecran.left(), std::max(ecran.left(), ecran.right() + 1 - taille.width()));
  y = std::clamp(y, ecran.top(), std::max(ecran.top(), ecran.bottom() + 1 - taille.height()));
  return {x, y};
}

}  // namespace orifex

