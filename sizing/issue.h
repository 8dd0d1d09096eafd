#pragma once
// A sizing routine's own answer together with what it has to say: `issue` is the outcome the
// caller acts on (a saturation found, water that turned plain, ...), `compte_rendu` the
// messages to show and whether a check refused. The routine shows nothing itself.
//
//   const Issue<ResultatSaturation> s = temperature_saturation_code(a, e);
//   afficher_messages(s.compte_rendu);
//   if (s.issue == ResultatSaturation::HorsTable) { ... }
#include "common/compte_rendu.h"

namespace orifex {

template <class T>
struct Issue {
  T issue{};
  CompteRendu compte_rendu;
};

}  // namespace orifex
