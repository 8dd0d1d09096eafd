#pragma once
// The steam entry window: the service conditions of a safety valve on steam, typed field by
// field with Enter (see ChaineSaisie): set pressure, relieving and design temperatures, flow,
// overpressure, back pressure and bellows, with the choice between saturated and superheated
// steam (the saturation temperature of saturated steam is looked up from the steam tables).
// Confirming the bellows sizes the item (calcul_section_vapeur) and shows the OK button, which
// keeps the unit choices and opens the selection window.
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <optional>

class QKeyEvent;

#include "common/ui/chaine_saisie.h"
#include "common/noms_fenetres.h"
#include "sizing/ui/feuille_entree.h"

namespace orifex {

class Feuille_mdivapeur : public FeuilleEntree, public FenetreEnregistree<Feuille_mdivapeur> {
  Q_OBJECT
 public:
  explicit Feuille_mdivapeur(QWidget* parent = nullptr);

  static inline const QString kNom = fenetres::Feuille_mdivapeur;  // its registered name

  // Public procedures.
  void unitelangue();
  // Saturated steam, as a click on its option.
  void proposer_nature() override;
  // A variable back pressure has sized the item: with a forced bellows the OK button shows;
  // otherwise the focus stays where it is.
  void apres_contrepression(bool variable, IssueContrepression issue) override;

  // Controls of steam only (the others are FeuilleEntree's), by their names.
  QLabel* Label_nomvapeur;
  QGroupBox* Frame_optionvapeur;
  QRadioButton *Option_vapsat, *Option_vapsurch;

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  void construire();
  void textes_fluide() override;
  void activation() override;

  // Steam state. The options' actions move the focus on to the set pressure, unless an arrow
  // chose (choix_par_fleches_): the focus then stays on the option.
  void option_saturee();
  void option_surchauffee();
  void choisir_surchauffee();  // the option marked from code, with its action
  bool saturation();           // the saturation lookup of the code, with its effects

  // Enter actions.
  void entree_tarage();
  void entree_tempmeca() override;
  void entree_debit();
  void entree_soufflet();

  // Checks and conversions.
  // Each returns whether it passed.
  bool controle_tarage();  // set pressure present, then the saturation lookup
  bool controle_debit();  // flow conversion with its empty-box message
  bool controle_donnee() override;  // with the switch to superheated steam
  bool controle_soufflet() override;
  void reglage_et_calcul();

  // Clicks into the boxes and the lists.
  void apres_clic(Rang rang) override;
  bool controler_clic(Controle controle) override;
  void clic_liste_tarage() override;
  void clic_liste_debit() override;
  void clic_liste_cpression() override;
  void clic_liste_soufflet() override;

  void vers_tarage_apres_option();
  QRadioButton* option_choisie() const;
  // The keys of a focused option; returns whether it used the key.
  bool touche_option(QRadioButton* option, const QKeyEvent& k);

  // The saturation temperature the lookup put into the temperature box, as shown there.
  std::optional<double> saturation_lue_;
  bool choix_par_fleches_ = false;
};

}  // namespace orifex
