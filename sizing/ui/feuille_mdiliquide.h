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

#include "sizing/ui/chaine_saisie.h"

namespace orifex {

class Feuille_mdiliquide : public QWidget {
  Q_OBJECT
 public:
  explicit Feuille_mdiliquide(QWidget* parent = nullptr);
  ~Feuille_mdiliquide() override;

  // Creates the window (registered as "Feuille_mdiliquide") when it is not loaded, and shows
  // it in the main frame.
  static Feuille_mdiliquide* afficher();
  static Feuille_mdiliquide* instance();  // nullptr when not loaded

  // Public procedures.
  void vartable();                             // stores the seven unit choices
  void list_liquideusuel(const QString& nom);  // takes the liquid clicked in the list
  void ecoulement_liquide();
  void unitelangue();
  // The code pop-ups' choices: 0 "API 520 avec certification", 1 "sans certification",
  // 2 "ASME VIII div.1", 3 "ISO 4126-1"; editions 0 to 2.
  void choisir_code(int n);
  void choisir_edition(int n);

  // Controls, by their names.
  QLabel *Label_nomliquide, *Label_liqusuel, *Label_densite, *Label_temp, *Label_tempmeca,
      *Label_debit, *Label_tarage, *Label_surpression, *Label_cpression, *Label_soufflet,
      *Label_viscosite, *Label_disc, *Label_reglageressoprt;
  QLineEdit *saisie_nomliquide, *saisie_densite, *saisie_temp, *saisie_tempmeca, *saisie_debit,
      *saisie_tarage, *saisie_surpression, *saisie_surpressioniso, *saisie_cpression,
      *saisie_soufflet, *saisie_viscosite, *saisie_disquerupture;
  ListeUnites *Combo_unitetemp, *Combo_unitetempmeca, *Combo_unitedebit, *Combo_unitetarage,
      *Combo_coefecoulgaz, *Combo_unitecpression, *Combo_soufflet, *Combo_uniteviscosite;
  QPushButton *Cmd_liquide, *Cmd_ok;
  QListWidget* List_liquide;
  QFrame *Frame_floapi520, *Frame_floapi526;
  QLabel *Label_520avec, *Label_520sans, *Label_asme, *Label_iso;
  QLabel* Label_api526[3];
  QLabel *Label_reglageressort, *Label_unitereglageressort, *Label_message_saisie_donnee;
  QLabel* Label_section_calculee;  // the required area once computed (cm² and in²)

  // Superheated water.
  QGroupBox* Frame_eausurchauffee;
  QLabel* Label_eausurchauffee;
  QGroupBox* Frame_eaucpression;
  QRadioButton *Option_eauatm, *Option_eaucpression;
  QLabel* Label_eaucpression;
  QLineEdit* saisie_eaucpression;
  ListeUnites* Combo_eaucpression;
  QPushButton* Cmd_eaucpression;
  QLabel *Label_pourcentvapeur, *Label_valeurvapeur, *Label_pourcentliquide,
      *Label_valeurliquide, *Label_densiteeau, *Label_valeurdensite, *Label_textdebit;
  QLineEdit* saisie_debiteausurch;
  ListeUnites* Combo_uniteeausurch;
  QLabel *Label_debitvapeur, *Label_valeurdebitvapeur, *Label_debiteau, *Label_valeurdebiteau;
  QPushButton* cmd_eauok;

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void construire();
  void construire_eau_surchauffee();
  void textes_fluide();
  void liste_liquides();
  void activation();
  void cacher_ok();
  void montrer_section();
  bool saisie_debit_visible() const;
  bool eau_surchauffee() const;

  // Enter actions.
  void entree_densite();
  void entree_temp();
  void entree_tempmeca();
  void entree_debit();
  void entree_tarage();
  void entree_surpression();
  void entree_cpression();
  void entree_soufflet();
  void entree_viscosite();
  void entree_disque();

  // Checks and conversions.
  void controle_densite();
  void conversion_temperature();
  void conversion_tempmeca();
  void controle_donnee();
  void controle_donneetempmeca();
  void controle_debit();
  void controle_debit_vide();
  void controle_tarage();
  void conversion_tarage();
  void controle_coefecoulgaz();
  void conversion_cpression();
  void controle_atm();
  void controle_soufflet();
  void conversion_viscosite();
  void quitter_tarage();
  void surpression_iso_basse();

  // Superheated water.
  void ouvrir_eau_surchauffee();
  void vaporisation();
  void repartition();
  void afficher_eau_surchauffee();  // the fraction, density and parts held in the item
  void conversion_cpression_eau();
  void valider_cpression_eau();
  void retour_eau_normale();

  // Clicks into the boxes and the lists.
  void clic_champ(QLineEdit* boite);
  bool etapes(int jusqua);
  QLineEdit* premier_vide(std::initializer_list<QLineEdit*> boites) const;
  void clic_liste_temp();
  void clic_liste_tempmeca();
  void clic_liste_debit();
  void clic_liste_tarage();
  void clic_liste_surpression();
  void clic_liste_cpression();
  void clic_liste_soufflet();
  void clic_liste_viscosite();
  void ok();

  ChaineSaisie* chaine_ = nullptr;
  bool premiere_activation_ = true;
  bool dans_clic_ = false;
  std::optional<double> notice_tarage_;
};

}  // namespace orifex
