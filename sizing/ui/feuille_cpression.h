#pragma once
// The back-pressure dialogs of the three entry windows: Feuille_gazcpression,
// Feuille_vapcpression and Feuille_liqcpression. Each asks whether the back pressure is
// constant or variable, runs the fluid's operation (sizing/contrepression.h), unloads itself and
// moves the focus in its entry window by the outcome (code_retour).
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QString>

#include "sizing/contrepression.h"
#include "sizing/fin_saisie.h"

namespace orifex {

// The entry window's controls as the back-pressure operations write them, found by name in the
// window registered as `nom_fenetre` (nothing happens for a control the window does not have).
class VueFenetreFluide : public VueContrepression {
 public:
  VueFenetreFluide(QString nom_fenetre, QString nom_dialogue)
      : fenetre_(std::move(nom_fenetre)), dialogue_(std::move(nom_dialogue)) {}
  void activer_liste_soufflet(bool actif) override;
  void texte_soufflet(const QString& texte) override;
  void legende_contrepression(const QString& t) override;
  void afficher_reglage_ressort(const QString& t) override;
  void decharger_dialogue() override;

 private:
  QWidget* fenetre() const;
  QString fenetre_;
  QString dialogue_;
};

class FeuilleContrepression : public QDialog {
  Q_OBJECT
 public:
  FeuilleContrepression(FluideSaisie fluide, QWidget* parent = nullptr);

  // Opens the dialog of `fluide` over its entry window: modally for gas and liquid (returns
  // when a button has been pressed), without waiting for steam.
  static void ouvrir(FluideSaisie fluide);
  static QString nom(FluideSaisie fluide);
  static QString nom_fenetre_saisie(FluideSaisie fluide);

  // The variable back-pressure operation run by an entry window's bellows check, without the
  // dialog on screen.
  static void variable_sans_dialogue(FluideSaisie fluide);

  QGroupBox* Frame_cpression;
  QPushButton* bouton_constante;  // Cmd_cpressionconstante (liquid: Cmd_constante)
  QPushButton* bouton_variable;   // Cmd_cpressionvariable (liquid: Cmd_variable)
  QPushButton* cmd_return;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void constante();
  void variable();
  void decharger();
  FluideSaisie fluide_;
  bool choisi_ = false;
};

}  // namespace orifex
