#pragma once
// The printing dialog: the quotations of the quotation database in a list; choosing one shows
// the two prints (the data sheets of every item, the summary); choosing a print closes the
// dialog and prints in the printing language. Opened by name, modal, from the main frame. By
// keys: the arrows or Space choose a quotation, Enter goes on to the prints, Enter or Space on
// a print chooses it.
#include <QDialog>

class QButtonGroup;
class QKeyEvent;
class QListWidget;
class QRadioButton;

namespace orifex {

class Feuille_edition : public QDialog {
  Q_OBJECT
 public:
  static void ouvrir();
  explicit Feuille_edition(QWidget* parent = nullptr);

  // Fills the list with the quotation tables.
  void charge_listeoffre();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The quotation `table` chosen: the two prints offered, neither chosen.
  void choisir_offre(const QString& table);
  void imprimer(bool fiches);
  QListWidget* List_offre = nullptr;
  QRadioButton* Option_fiche = nullptr;
  QRadioButton* Option_recap = nullptr;
  QButtonGroup* groupe_ = nullptr;
};

}  // namespace orifex
