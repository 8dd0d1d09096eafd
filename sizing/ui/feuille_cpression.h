#pragma once
// The back-pressure dialogs of the three entry windows: Feuille_gazcpression,
// Feuille_vapcpression and Feuille_liqcpression. Each asks whether the back pressure is
// constant or variable, runs the fluid's operation (sizing/contrepression.h), shows its
// messages, unloads itself and hands the outcome to the entry window, which moves its focus by
// it (and, for a dialog it waited for, its check passes or not by it). The entry window is
// reached through the window registry as an EntreeContrepression, never through its controls.
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QString>
#include <optional>

#include "sizing/contrepression.h"
#include "sizing/fin_saisie.h"
#include "sizing/ui/entree_contrepression.h"

namespace orifex {

// The entry window as the back-pressure operations write it: the operations of the window
// registered as `nom_fenetre` (nothing when it is not loaded), and the dialog registered as
// `nom_dialogue` hidden before a notice.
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
  EntreeContrepression* fenetre() const;
  QString fenetre_;
  QString dialogue_;
};

class FeuilleContrepression : public QDialog {
  Q_OBJECT
 public:
  FeuilleContrepression(FluideSaisie fluide, QWidget* parent = nullptr);

  // Opens the dialog of `fluide` over its entry window: modally for gas and liquid (returns
  // when a button has been pressed, with how the operation it ran ended), without waiting for
  // steam (nothing to return yet). Nothing either when the dialog was unloaded unanswered.
  static std::optional<IssueContrepression> ouvrir(FluideSaisie fluide);
  static QString nom(FluideSaisie fluide);
  static QString nom_fenetre_saisie(FluideSaisie fluide);
  // The entry window of `fluide`, when it is loaded.
  static EntreeContrepression* feuille_saisie(FluideSaisie fluide);

  // The variable back-pressure operation run by an entry window's bellows check, without the
  // dialog on screen; returns how it ended.
  static IssueContrepression variable_sans_dialogue(FluideSaisie fluide);

  QGroupBox* Frame_cpression;
  QPushButton* bouton_constante;  // Cmd_cpressionconstante (liquid: Cmd_constante)
  QPushButton* bouton_variable;   // Cmd_cpressionvariable (liquid: Cmd_variable)
  QPushButton* cmd_return;

 protected:
  // Every way of closing (Escape, the close box) leaves the dialog open with a balloon until
  // a nature is chosen.
  void closeEvent(QCloseEvent* event) override;

 private:
  void constante();
  void variable();
  void decharger();
  // Runs the operation of the button pressed, unloads the dialog and hands the outcome to the
  // entry window (and to ouvrir, which waits for it).
  void repondre(bool variable);
  FluideSaisie fluide_;
  bool choisi_ = false;
  std::optional<IssueContrepression>* issue_ = nullptr;  // ouvrir's answer, while it waits
};

}  // namespace orifex
