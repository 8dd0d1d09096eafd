#pragma once
// The windows of orifex are laid out in twips (1/1440 inch); on screen a logical pixel is
// 1/96 inch, so 15 twips make a pixel.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtMath>

namespace orifex {

constexpr int kTwipsParPixel = 15;

inline int px(int twips) { return qRound(twips / double(kTwipsParPixel)); }
inline int twips(int pixels) { return pixels * kTwipsParPixel; }
inline QRect px(int gauche, int haut, int largeur, int hauteur) {
  return QRect(px(gauche), px(haut), px(largeur), px(hauteur));
}

}  // namespace orifex
