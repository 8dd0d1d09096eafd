// The ways out of an entry window by keys: Escape back to the home page, and the return from
// the selection window with the focus where the user left the entry window.
#include <QKeyEvent>
#include <QMdiSubWindow>

#include "cadre/ui/cadre.h"
#include "common/ui/touches.h"
#include "sizing/ui/feuille_entree.h"

namespace orifex {

bool FeuilleEntree::saisie_tapee() const {
  for (const QLineEdit* b : findChildren<QLineEdit*>()) {
    if (!b->isReadOnly() && !b->text().isEmpty()) return true;
  }
  return false;
}

void FeuilleEntree::retour_accueil() {
  // The focus leaves this window first as it leaves a window for another, so that the boxes'
  // checks on losing it do not run over a window being thrown away (and pull it back in).
  QWidget* cadre = fenetre_cadre();
  if (cadre) cadre->setFocus(Qt::ActiveWindowFocusReason);
  // Closed as the frame closes its windows (closeEvent stores the units and unloads it).
  if (auto* sous = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    sous->close();
  } else {
    close();
  }
  // The home page takes the front and the keys, on the control the user left it on (the frame
  // would leave the focus nowhere once the window holding it is gone).
  if (!cadre) return;
  QWidget* accueil = afficher_accueil();
  QWidget* cible = accueil->focusWidget();
  (cible ? cible : accueil)->setFocus(Qt::ActiveWindowFocusReason);
}

void FeuilleEntree::reprendre() {
  offrir_validation();
  afficher_dans_cadre(this);
  // The frame gives the window back the focus it last had, which the OK button lost when it
  // was hidden for the selection: the user's own control takes it again.
  QWidget* cible = focus_quitte_;
  if (!cible || !isAncestorOf(cible) || !cible->isVisible() || !cible->isEnabled()) cible = Cmd_ok;
  // No OK offered (the area was taken away meanwhile): the keys go back to the chain.
  if (cible == Cmd_ok && Cmd_ok->isHidden()) cible = champ_code_;
  if (qobject_cast<QLineEdit*>(cible)) {
    ChaineSaisie::aller(cible);
  } else {
    donner_focus_visible(cible);
  }
}

}  // namespace orifex
