#pragma once
// The superheated-water frame of the liquid entry window: the back pressure the water flashes
// to (the atmosphere, or a value typed in its unit), the fraction that flashes with the density
// of the water, and the superheated-water flow split into its steam and water parts; its OK
// makes the water part the flow of the item. The rules are in sizing/eau_surchauffee.h.
//
// The liquid window creates it over the item, puts its two boxes on the window's field chain
// (lier) and hears through the signals and `ecrire_debit` what the frame asks of the window's
// own rows:
//   Frame_eausurchauffee = new FrameEauSurchauffee(modele_->article(), this);
//   Frame_eausurchauffee->lier(chaine_);
//   connect(Frame_eausurchauffee, &FrameEauSurchauffee::ouvert, ...);  // flow list in Kg/H
#include <QGroupBox>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orifex {

struct ArticleCourant;
class ChaineSaisie;
class ListeUnites;

class FrameEauSurchauffee : public QGroupBox {
  Q_OBJECT
 public:
  FrameEauSurchauffee(ArticleCourant& article, QWidget* parent);

  // The two boxes on the window's chain with their lists; the typing, options and buttons.
  void lier(ChaineSaisie* chaine);
  void legender();
  // Superheated water sized on its flow, the frame not shown yet: the frame shown, the window
  // told (ouvert), the discharge to atmosphere until its back pressure is typed, the focus on
  // the superheated-water flow.
  void ouvrir();
  // The fraction, density and parts held in the item.
  void afficher();
  // Neither back-pressure option marked.
  void effacer_options();
  // Superheated water whose flow is still to be typed in the frame.
  bool debit_attendu() const;
  void aller_au_debit();

  // Its controls, by their names.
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

  // The OK: the window puts the water part's text in its flow box and returns the text as the
  // box holds it.
  std::function<QString(const QString&)> ecrire_debit;

 signals:
  // The frame opens: the window's flow list to Kg/H (the parts are mass flows) and its
  // overpressure list, both without choice.
  void ouvert();
  // The density of the superheated water, for the window's density box.
  void densite(const QString& texte);
  // The water part is the flow: the focus on to the set pressure.
  void debit_retenu();

 private:
  void construire();
  // The flashed fraction, shown; returns whether it was found (anything else is refused).
  bool vaporisation();
  void repartition();
  void conversion_cpression();
  void valider_cpression();

  ArticleCourant& a_;
};

}  // namespace orifex
