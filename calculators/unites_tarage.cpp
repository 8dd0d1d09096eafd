/*
 * Holds the set-pressure unit table. Its captions fill the unit lists, and tarage_bar_g converts a
 * typed value with the row chosen by the list's index.
 */
#include "calculators/unites_tarage.h"

#include "calculators/simple.h"
#include "common/nombres.h"

namespace orifex {

namespace {
// For example, Psig: 29.008 gives 29.008 / 14.504 = 2 bar g. kPa abs: 201.3 gives 201.3 / 100 −
// 1.013 = 1 bar g.
constexpr UniteTarage kUnites[] = {
    {u"Bar (G)"},
    {u"Psig", 0, 14.504},
    {u"Kg/cm2 (G)", 0, 1.0197},
    {u"Dan/cm2 (G)"},
    {u"MPa (G)", 0, 1, 10},
    {u"kPa (G)", 0, 100},
    {u"Bar abs", 0, 1, 1, 1.013},
    {u"Kg/cm2 abs", 1.013, 1.0197},  // the atmosphere comes off before the division
    {u"Psia", 14.7, 1, 0.069},
    {u"Atü"},
    {u"Ata", 0, 1, 1, 1.013},
    {u"mm CE", 0, 10197},
    {u"mm Hg", 0, 750.06},
    {u"kPa abs", 0, 100, 1, 1.013},  // the atmosphere comes off after the division
    {u"Millibar (G)", 0, 1000},
};
}  // namespace

std::span<const UniteTarage> unites_tarage() { return kUnites; }

QStringList libelles_tarage() {
  QStringList l;
  for (const UniteTarage& u : kUnites) l << QString::fromUtf16(u.libelle);
  return l;
}

float tarage_bar_g(int index, const QString& texte) {
  // An out-of-range index, including −1, uses row 0, Bar (G), whose default fields leave the
  // number unchanged.
  if (index < 0 || index >= static_cast<int>(std::size(kUnites))) index = 0;
  const UniteTarage& u = kUnites[index];
  const double v = valeur_boite(texte);
  return en_simple((v - u.avant) / u.diviseur * u.facteur - u.apres);
}

}  // namespace orifex
