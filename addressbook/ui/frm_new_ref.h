#pragma once
// The customer entry form: creates, modifies or duplicates one record of the customer file.
// The main window opens it modally; the rules (checks, writing, countries) are in
// addressbook/saisie.h, the form only carries the fields and the focus.
#include <QDialog>
#include <QList>
#include <optional>

#include "addressbook/carnet.h"
#include "addressbook/saisie.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QTimer;

namespace orifex::carnet {

class frmNewRef : public QDialog {
  Q_OBJECT
 public:
  // `numero` -1 for a new record, else the record to modify; `duplication` writes the loaded
  // record as new ones. `vue`: the record as the grid showed it (read from the file when
  // not given); the modification is written over that record wherever it now is.
  frmNewRef(const FichierCarnet& fichier, int numero, bool duplication, QWidget* parent = nullptr,
            const std::optional<FicheClient>& vue = std::nullopt);

  bool fiche_enregistree() const { return fiche_enregistree_; }

  // OK: the checks, then the write.
  void valider();
  // The record the fields hold.
  FicheClient fiche() const;
  // Whether the fields hold something typed and not saved.
  bool saisie_en_cours() const;

  QLineEdit* txtDescript;
  QComboBox* cboTheme;
  QLineEdit* txtPhone;
  QLineEdit* txtFax;
  QLineEdit* txtMail;
  QLineEdit* txtWeb;
  QLineEdit* txtEMail;
  QLineEdit* txtMinitel;
  QLineEdit* txtNomPays;
  QLineEdit* Text_prefix;
  QListWidget* lstPays;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QStatusBar* StatusBar1;
  QTimer* Timer1;

 signals:
  // A text for the form's status bar; the empty text brings back its tag text.
  void texte_etat(const QString& texte);

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void remplir_pays();
  // The country highlighted in the list into the country box and its name; the list hides
  // unless `fermer` is false (a move of the arrows, which may go on to another).
  void choisir_pays(bool fermer = true);
  void vider();
  FichierCarnet fichier_;
  int numero_;
  std::optional<FicheVue> vue_;
  FicheClient reference_;  // the fields as loaded or last saved
  bool duplication_;
  bool fiche_enregistree_ = false;
  QList<Pays> pays_;
  QList<QWidget*> ordre_;
};

}  // namespace orifex::carnet
