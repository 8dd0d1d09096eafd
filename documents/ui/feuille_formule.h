#pragma once
// The twenty formula windows, one class configured by the table of documents/formules.h: the
// equation of the item's code and fluid and, beside it, the values of the item just sized.
// Each is shown modally under its own name (Feuille_formulegazkg …), built afresh from the
// record of that moment, and unloaded when it closes; its print button opens the
// calculation-note window over it.
#include <QDialog>

#include "documents/formules.h"

class QLabel;
class QPushButton;

namespace orifex {

class FeuilleFormule : public QDialog {
  Q_OBJECT
 public:
  // A window for name `nom` (one of noms_fenetres_formule()) showing article_courant.
  explicit FeuilleFormule(const QString& nom, QWidget* parent = nullptr);

  // Creates the window `nom`, registers it, shows it modally and unloads it when it closes.
  static void afficher(const QString& nom);
  // The formula window loaded now, or nullptr.
  static FeuilleFormule* instance();

  // Captions the window and its rows from the string table (interface language).
  void text_langue();
  const VueFormule& vue() const { return vue_; }

  QLabel* Image1 = nullptr;
  QLabel* Image_asme = nullptr;  // nullptr where the window has none
  QLabel* Image_iso = nullptr;
  QPushButton* Cmd_impression = nullptr;
  QPushButton* bouton_fermer = nullptr;  // Cmd_suite, Cmd_quitter or Cmd_sectvap

 private:
  void construire();
  VueFormule vue_;
};

}  // namespace orifex
