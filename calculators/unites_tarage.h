#pragma once
// The fifteen set-pressure units of the two calculators and their conversion to bar gauge.
// Both windows fill their unit list from unites_tarage() in this order and convert with
// tarage_bar_g(index of the list, text of the set-pressure box).
#include <QString>
#include <QStringList>
#include <span>

namespace orifex {

// bar g = (v − avant) / diviseur × facteur − apres, v being the number typed. The factors
// are the rounded values the calculators have always used (1 atm = 1.013 bar = 14.7 psi,
// 1 psi = 0.069 bar, 1 bar = 14.504 psi = 1.0197 kg/cm² = 10197 mm CE = 750.06 mm Hg);
// mm Hg is taken as a gauge pressure.
struct UniteTarage {
  const char16_t* libelle;
  double avant = 0;
  double diviseur = 1;
  double facteur = 1;
  double apres = 0;
};

std::span<const UniteTarage> unites_tarage();
// The captions of the list, in its order.
QStringList libelles_tarage();

// The set pressure in bar gauge, single precision. `index` −1 (nothing chosen) counts as 0,
// "Bar (G)"; the text is read by the suite's number rule (empty: 0).
float tarage_bar_g(int index, const QString& texte);

}  // namespace orifex
