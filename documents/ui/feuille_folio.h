#pragma once
// The item data-sheet window: the stored item `item` of quotation `offre_courante`, loaded into
// the item record and shown read-only, captioned in the language the item was saved in. The
// remarks may be edited for the next print (never written back to the quotation). Opened by
// name (modal) from the quotation browser, after it has set offre_courante and item.
#include <QDialog>
#include <QString>

class QGroupBox;

namespace orifex {

class Feuille_folio : public QDialog {
  Q_OBJECT
 public:
  // Loads the item; when it is not in the quotation the user is told and no window opens.
  static void ouvrir();
  // The browser's toolbar: the data sheet of the current item printed through the print dialog
  // (the record is left as it is), and the current item loaded into the record. Each reports a
  // failure in the balloon. Reached by name: fenetres::Feuille_folio_impression_fiche and
  // fenetres::Feuille_folio_charge_folio.
  static void impression_fiche();
  static void charge_folio();

  Feuille_folio(const QString& langue_ligne, QWidget* parent = nullptr);

 private:
  void construire(const QString& langue_ligne);
  QGroupBox* cadre_logo_ = nullptr;
};

}  // namespace orifex
