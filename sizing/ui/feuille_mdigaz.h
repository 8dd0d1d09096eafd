#pragma once
// The gas entry window: the service conditions of a gas or vapour other than steam, typed
// field by field with Enter (see ChaineSaisie), checked, converted into article_courant, and
// sized by the area formula of the chosen code when the last field is confirmed. Its OK
// button keeps the unit choices and opens the selection window.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <optional>

#include "sizing/contrepression.h"
#include "common/ui/chaine_saisie.h"
#include "common/noms_fenetres.h"
#include "sizing/ui/feuille_entree.h"

namespace orifex {

class Feuille_mdigaz : public FeuilleEntree, public FenetreEnregistree<Feuille_mdigaz> {
  Q_OBJECT
 public:
  explicit Feuille_mdigaz(QWidget* parent = nullptr);

  static inline const QString kNom = fenetres::Feuille_mdigaz;  // its registered name

  // Public procedures other windows call.
  bool controle_atm();     // back-pressure check, then the back-pressure dialog
  void gaz_liste();
  // The row `ligne` of the perfect gases picked in the list, shown as `nom`; false, having said
  // why and filled the list again, when that row no longer is `nom`.
  bool list_gaz(int ligne, const QString& nom);
  void calcul_densegaz();
  void unitelangue();
  bool controle_soufflet() override;
  bool controle_z();
  // The row `ligne` of the coefficients C picked in their list, shown as `texte`; false, as
  // list_gaz, when that row no longer is `texte`.
  bool choix_coefficient_c(int ligne, const QString& texte);
  // Position of the flow-unit list: the selection window rates the valve in that unit.
  int index_unite_debit() const;
  // A bellows forced by a variable back pressure leads on to Z.
  void apres_contrepression(bool variable, IssueContrepression issue) override;

  // Controls of the gas only (the others are FeuilleEntree's), by their names.
  QLabel *Label_nomgaz, *Label_cpcv, *Label_massemol, *Label_densite, *Label_Z, *Label_disc;
  QLineEdit *saisie_nomgaz, *saisie_cpcv, *saisie_massemol, *saisie_densitegaz, *saisie_z,
      *saisie_disquerupture;
  QPushButton *Cmd_gaz, *Cmd_gaz1;
  QListWidget *Listegaz, *List_c;
  QFrame* Frame_calculk;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void construire();
  void textes_fluide() override;
  void activation() override;
  // Fills List_c with the coefficients C, each entry with its row; false, having said why,
  // when their table is refused.
  bool liste_coefficients_c();

  // Enter actions.
  void entree_cpcv();
  // The molecular mass confirmed (from the density box, a missing mass is no modification).
  void entree_massemol(bool modifie = true);
  void entree_tempmeca() override;
  void entree_debit();
  void entree_tarage();
  void entree_soufflet();
  void entree_z();
  void entree_disque();

  // Clicks into the boxes: the gas's own checks and what its rows add to the chain.
  bool avant_clic(Rang rang) override;
  bool clic_cache_ok(Rang rang) const override;
  void apres_clic(Rang rang) override;
  bool controler_clic(Controle controle) override;

  // Other actions.
  void clic_liste_debit() override;
  void clic_liste_tarage() override;
  void clic_liste_cpression() override;
  void clic_liste_soufflet() override;
};

}  // namespace orifex
