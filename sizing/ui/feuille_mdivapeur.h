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

#include "sizing/ui/chaine_saisie.h"

namespace orifex {

class Feuille_mdivapeur : public QWidget {
  Q_OBJECT
 public:
  explicit Feuille_mdivapeur(QWidget* parent = nullptr);
  ~Feuille_mdivapeur() override;

  // Creates the window (registered as "Feuille_mdivapeur") when it is not loaded, and shows it
  // in the main frame.
  static Feuille_mdivapeur* afficher();
  static Feuille_mdivapeur* instance();  // nullptr when not loaded

  // Public procedures.
  void ecoulement_vapeur();  // fluid settings, captions and Kd
  void vartable();           // stores the unit choices
  void unitelangue();
  // The code pop-ups' choices: 0 "API 520 avec certification", 1 "sans certification",
  // 2 "ASME VIII div.1", 3 "ISO 4126-1"; editions 0 to 2.
  void choisir_code(int n);
  void choisir_edition(int n);

  // Controls, by their names.
  QLabel *Label_tarage, *Label_temp, *Label_tempmeca, *Label_debit, *Label_surpression,
      *Label_cpression, *Label_soufflet, *Label_reglageressoprt;
  QLineEdit *saisie_tarage, *saisie_temp, *saisie_tempmeca, *saisie_debit, *saisie_surpression,
      *saisie_surpressioniso, *saisie_cpression, *saisie_soufflet;
  ListeUnites *Combo_unitetarage, *Combo_unitetemp, *Combo_unitetempmeca, *Combo_unitedebit,
      *Combo_coefecoulgaz, *Combo_unitecpression, *Combo_soufflet;
  QLabel* Label_nomvapeur;
  QGroupBox* Frame_optionvapeur;
  QRadioButton *Option_vapsat, *Option_vapsurch;
  QPushButton* Cmd_ok;
  QFrame *Frame_floapi520, *Frame_floapi526;
  QLabel *Label_520avec, *Label_520sans, *Label_asme, *Label_iso;
  QLabel* Label_api526[3];
  QLabel *Label_reglageressort, *Label_unitereglageressort, *Label_message_saisie_donnee;
  // The required area once computed (cm² and in²).
  QLabel* Label_section_calculee;

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void construire();
  void textes_fluide();
  void activation();
  void cacher_ok();
  void montrer_ok();
  void montrer_section();
  bool saisie_debit_visible() const;

  // Steam state.
  void option_saturee();
  void option_surchauffee();
  void choisir_surchauffee();  // the option marked from code, with its action
  void saturation();           // the saturation lookup of the code, with its effects

  // Enter actions.
  void entree_tarage();
  void entree_temp();
  void entree_tempmeca();
  void entree_debit();
  void entree_surpression();
  void entree_cpression();
  void entree_soufflet();

  // Checks and conversions.
  void controle_tarage();  // set pressure present, then the saturation lookup
  void conversion_tarage();
  void conversion_temperature();
  void conversion_tempmeca();
  void controle_donnee();
  void controle_donneetempmeca();
  void controle_debit();  // flow conversion with its empty-box message
  void conversion_cpression();
  void controle_atm();
  void controle_soufflet();
  void surpression_iso_basse();
  void notice_tarage_basse();
  void reglage_et_calcul(bool arrondi);

  // Clicks into the boxes and the lists.
  void clic_champ(QLineEdit* boite);
  bool etapes(int jusqua);
  QLineEdit* premier_vide(bool jusqua_surpression) const;
  void clic_liste_tarage();
  void clic_liste_temp();
  void clic_liste_tempmeca();
  void clic_liste_debit();
  void clic_liste_surpression();
  void clic_liste_cpression();
  void clic_liste_soufflet();
  void ok();

  ChaineSaisie* chaine_ = nullptr;
  bool premiere_activation_ = true;
  bool dans_clic_ = false;
  // The saturation temperature the lookup put into the temperature box, as shown there.
  std::optional<double> saturation_lue_;
  std::optional<double> notice_tarage_;
};

}  // namespace orifex
