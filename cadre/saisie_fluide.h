#pragma once
// A fluid entry window (gas, steam, liquid) as the rest of the program drives it: the home
// page's wizard and the next-item window tell a loaded entry window what to do through this
// interface, reached by its name in the window registry, never through its controls. The entry
// windows implement it (sizing/ui/feuille_entree.h); the shell and the quotation windows only
// know this header.
//
//   if (SaisieFluide* s = saisie_fluide(fenetres::Feuille_mdivapeur)) s->proposer_nature();
#include <QObject>
#include <QString>

#include "common/registre_fenetres.h"

namespace orifex {

class SaisieFluide {
 public:
  virtual ~SaisieFluide() = default;

  // The wizard has just chosen this fluid: the window proposes its usual kind of fluid, as if
  // the user had clicked it (saturated steam for steam). Nothing for a fluid without a choice.
  virtual void proposer_nature() {}

  // The next item has the same service: the data stand as they were confirmed, and the OK
  // button that leads to the selection window is offered again, as long as the item's area is
  // still the one its inputs give (else the area is taken away, to be sized again).
  virtual void offrir_validation() = 0;

  // The selection window was closed by its close box, or the next item has the same service:
  // the entry window comes back to the front with its data as they stand, its OK button offered
  // again, and the keys on the control the user left it by (the OK button).
  virtual void reprendre() = 0;
};

}  // namespace orifex

Q_DECLARE_INTERFACE(orifex::SaisieFluide, "org.orifex.SaisieFluide")

namespace orifex {

// The loaded entry window registered as `nom`, or nullptr (not loaded, or not an entry window).
inline SaisieFluide* saisie_fluide(const QString& nom) {
  return qobject_cast<SaisieFluide*>(RegistreFenetres::instance().fenetre(nom));
}

}  // namespace orifex
