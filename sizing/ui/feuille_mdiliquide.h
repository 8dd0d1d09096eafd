#pragma once
// The liquid entry window: the service conditions of a safety valve on a liquid, typed field
// by field with Enter (see ChaineSaisie): name (or a usual liquid), density, relieving and
// design temperatures, flow, set pressure, overpressure, back pressure, bellows, viscosity and
// rupture-disc factor. Superheated water that flashes has a frame of its own, where the
// discharge back pressure and the superheated-water flow are typed and split into a steam part
// and a water part. Confirming the rupture-disc factor sizes the item and shows the OK button,
// which keeps the unit choices and opens the selection window.
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <optional>

#include "common/ui/chaine_saisie.h"
#include "common/noms_fenetres.h"
#include "sizing/ui/feuille_entree.h"
#include "sizing/ui/frame_eau_surchauffee.h"

namespace orifex {

class Feuille_mdiliquide : public FeuilleEntree, public FenetreEnregistree<Feuille_mdiliquide> {
  Q_OBJECT
 public:
  explicit Feuille_mdiliquide(QWidget* parent = nullptr);

  static inline const QString kNom = fenetres::Feuille_mdiliquide;  // its registered name

  // Public procedures.
  // Takes the liquid picked in the list: its row of the usual liquids, shown as `nom`; false,
  // having said why and filled the list again, when that row no longer is `nom`.
  bool list_liquideusuel(int ligne, const QString& nom);
  void unitelangue();
  ControleTable lire_kd() override;
  void code_applique() override { Combo_coefecoulgaz->setEnabled(!modele_->code_iso()); }
  // A variable back pressure that stands (bellows forced or already there) leads on to the
  // viscosity; a negligible one to the bellows.
  void apres_contrepression(bool variable, IssueContrepression issue) override;

  // Controls of the liquid only (the others are FeuilleEntree's), by their names.
  QLabel *Label_nomliquide, *Label_liqusuel, *Label_densite, *Label_viscosite, *Label_disc;
  QLineEdit *saisie_nomliquide, *saisie_densite, *saisie_viscosite, *saisie_disquerupture;
  ListeUnites* Combo_uniteviscosite;
  QPushButton* Cmd_liquide;
  QListWidget* List_liquide;

  // Superheated water: its frame, with the controls by their names.
  FrameEauSurchauffee* Frame_eausurchauffee;

 private:
  void construire();
  void lier_eau_surchauffee();  // the frame on the chain, and what it asks of the window
  void textes_fluide() override;
  void liste_liquides();
  void activation() override;
  void montrer_section() override;
  bool eau_surchauffee() const;

  // Enter actions.
  void entree_densite();
  void entree_temp() override;
  void entree_tempmeca() override;
  void quitter_tempmeca() override;  // converted, then the superheated-water frame
  // Reaching the set pressure asks for the overpressure again; reaching the overpressure
  // proposes it.
  void prendre_tarage();
  void prendre_surpression() override;
  void entree_debit();
  void entree_tarage();
  void entree_soufflet();
  void entree_viscosite();
  void entree_disque();

  // Checks and conversions.
  // controle_donnee, controle_debit_vide, controle_atm and controle_soufflet return whether
  // they passed.
  bool controle_donnee() override;
  void controle_debit();
  bool controle_debit_vide();
  bool controle_atm();
  bool controle_soufflet() override;
  void conversion_viscosite();
  void quitter_tarage() override;

  // Superheated water: the frame opened (from the design temperature), and the window's rows
  // once it turns to plain water.
  void ouvrir_eau_surchauffee();
  void retour_eau_normale();

  // Clicks into the boxes and the lists.
  bool avant_clic(Rang rang) override;
  void apres_clic(Rang rang) override;
  bool controler_clic(Controle controle) override;
  void clic_liste_tempmeca() override;
  void clic_liste_debit() override;
  void clic_liste_tarage() override;
  void clic_liste_surpression() override;
  void clic_liste_cpression() override;
  void clic_liste_soufflet() override;
  void clic_liste_viscosite();
};

}  // namespace orifex
