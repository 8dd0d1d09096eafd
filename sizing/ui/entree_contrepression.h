#pragma once
// An entry window as its back-pressure dialog (sizing/ui/feuille_cpression.h) drives it,
// reached by its name in the window registry: the bellows list and box, the back-pressure
// caption and the spring setting as the dialog's operation writes them, and where the focus
// goes once the operation has run. The entry windows implement it (sizing/ui/feuille_entree.h);
// the dialog knows only this header.
#include <QObject>
#include <QString>

#include "sizing/contrepression.h"

namespace orifex {

class EntreeContrepression {
 public:
  virtual ~EntreeContrepression() = default;
  virtual void activer_liste_soufflet(bool actif) = 0;           // Combo_soufflet
  virtual void texte_soufflet(const QString& texte) = 0;         // saisie_soufflet
  virtual void legende_contrepression(const QString& texte) = 0; // Label_cpression
  virtual void afficher_reglage_ressort(const QString& texte) = 0; // Label_reglageressort
  // Back on the back pressure when it was refused, else on to the bellows; each window says
  // where a variable back pressure leads.
  virtual void apres_contrepression(bool variable, IssueContrepression issue) = 0;
};

}  // namespace orifex

Q_DECLARE_INTERFACE(orifex::EntreeContrepression, "org.orifex.EntreeContrepression")
