// The result an entry window shows, the required area and the OK button that leads to the
// selection, and how it follows the inputs the item was sized from (sizing/saisie_entree.h,
// refus_selection): whatever road changes one of them, the area and OK go away, and OK refuses
// an item whose area its inputs no longer give.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "affaire/article.h"
#include "common/compte_rendu.h"
#include "common/langue.h"
#include "common/ui/touches.h"
#include "sizing/controles.h"
#include "sizing/saisie_entree.h"
#include "sizing/ui/feuille_entree.h"

namespace orifex {

void FeuilleEntree::montrer_section() { afficher_section(Label_section_calculee, 3); }

void FeuilleEntree::changer_code(int n) {
  appliquer_code(n);
  oublier_section();
}

void FeuilleEntree::oublier_section() {
  cacher_ok();
  modele_->effacer_section();
  montrer_section();
}

bool FeuilleEntree::section_montree() const {
  return !Cmd_ok->isHidden() || double(modele_->article().section_calculee) > 0;
}

void FeuilleEntree::suivre_section() {
  // Once the event that changed the item has run its course: a box set by the window is read
  // into the item by its own typing action, and a lookup may put back what a first step
  // rounded (steam's saturation temperature), so that only what the item holds in the end is
  // compared.
  if (suivi_prevu_) return;
  suivi_prevu_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        suivi_prevu_ = false;
        if (section_montree() && refus_selection(modele_->article())) oublier_section();
      },
      Qt::QueuedConnection);
}

void FeuilleEntree::brancher_suivi() {
  if (suivi_branche_) return;
  suivi_branche_ = true;
  // A box the user edits (typed, pasted, cut, undone) is a changed input, whatever key or
  // button made the change and wherever the focus goes next.
  for (QLineEdit* b : findChildren<QLineEdit*>()) {
    if (b->isReadOnly()) continue;
    connect(b, &QLineEdit::textEdited, this, [this] {
      if (section_montree()) oublier_section();
    });
    // A box the window fills (a usual fluid picked) is compared as the item then holds it.
    connect(b, &QLineEdit::textChanged, this, [this] { suivre_section(); });
  }
  // What the lists, the options and the dialogs change reaches the item: compared with the
  // inputs the area was sized from once the pick's own action has run, and whenever the focus
  // moves within the window (a dialog closed, a box left, a box that empties another on
  // reaching it).
  for (QComboBox* l : findChildren<QComboBox*>()) {
    connect(l, &QComboBox::activated, this, [this] { suivre_section(); });
  }
  for (QRadioButton* o : findChildren<QRadioButton*>()) {
    connect(o, &QAbstractButton::clicked, this, [this] { suivre_section(); });
  }
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* maintenant) {
    if (maintenant && isAncestorOf(maintenant)) suivre_section();
  });
}

void FeuilleEntree::cacher_ok() { Cmd_ok->hide(); }

void FeuilleEntree::offrir_validation() {
  // Offered again only with an area its inputs still give.
  if (refus_selection(modele_->article())) {
    oublier_section();
    return;
  }
  brancher_suivi();
  Cmd_ok->setVisible(true);
}

void FeuilleEntree::montrer_bouton_ok() {
  brancher_suivi();
  QApplication::processEvents();
  Cmd_ok->setToolTip(chaine(691));
  Cmd_ok->show();
  // Reached by Enter down the boxes: its focus is drawn as after a Tab.
  donner_focus_visible(Cmd_ok);
}

void FeuilleEntree::ok() {
  // Whatever road changed an input without taking the area away, no item goes to the
  // selection with an area its own inputs no longer give: said, and the area dropped.
  if (const auto refus = refus_selection(modele_->article())) {
    oublier_section();
    CompteRendu r;
    r.refuser(*refus);
    rendre_compte(r);
    ChaineSaisie::aller(champ_code_);
    return;
  }
  focus_quitte_ = focusWidget();
  vartable();
  ouvrir_selection([this] { cacher_ok(); });
}

}  // namespace orifex
