#pragma once
// The address book's tool windows: statistics, text export, printing, save and restore, search
// and the two bulk replacements. Each is thin: the work is in addressbook/outils.h.
#include <QDialog>
#include <QList>
#include <functional>

#include "addressbook/carnet.h"
#include "addressbook/outils.h"
#include "common/ui/touches.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace orifex::carnet {

// "Informations sur le répertoire".
class frmRepInfos : public QDialog {
  Q_OBJECT
 public:
  explicit frmRepInfos(const FichierCarnet& fichier, QWidget* parent = nullptr);
  // The value shown against a label ("Nombre de références :" …).
  QString valeur(const QString& etiquette) const;
};

// "Conversion au format Texte".
class frmMakeTxtFile : public QDialog {
  Q_OBJECT
 public:
  explicit frmMakeTxtFile(const FichierCarnet& fichier, QWidget* parent = nullptr);
  void valider();
  QLineEdit* txtFilePath;
  QPushButton* cmdOK;

 private:
  FichierCarnet fichier_;
  QLabel* lblPCent;
  QProgressBar* barre_;
  SaisieRetenue saisie_;  // the path as the window opened
};

// "Imprimer": the selected records, the chosen company's or the whole file.
class frmPrint : public QDialog {
  Q_OBJECT
 public:
  // `selection`: record numbers of the selected rows (empty: none); `societe`: the company
  // view's choice, null when the letter view is on or the list is empty ("" for "<aucun>").
  frmPrint(const FichierCarnet& fichier, QList<int> selection, const QString& societe,
           QWidget* parent = nullptr);
  void valider();
  QRadioButton* optOneRef;
  QRadioButton* optRep;
  QRadioButton* optTheme;
  QLabel* lblCurrPrinter;

 private:
  // "Configurer...": the system's printer choice; the print then starts on that printer.
  void configurer();
  void afficher_imprimante();
  FichierCarnet fichier_;
  QList<int> selection_;
  QString societe_;
  QString imprimante_;
};

// "Sauvegarde du répertoire" (mode 1) and "Restauration du répertoire" (mode 0). The drive is
// a mounted removable volume, or any folder the user chooses.
class frmSaveRestore : public QDialog {
  Q_OBJECT
 public:
  frmSaveRestore(const FichierCarnet& fichier, int mode, QWidget* parent = nullptr);
  void valider();
  // After a restore: the file restored, which the program works on for the rest of the run.
  const QString& chemin_restaure() const { return restaure_; }
  QLineEdit* txtDossier;
  QPushButton* cmdOK;

 private:
  bool support_present();
  void sauvegarder();
  void restaurer();
  FichierCarnet fichier_;
  int mode_;
  QString restaure_;
  QLabel* lblEnCours_;
  SaisieRetenue saisie_;  // the folder as the window opened
};

// The three search windows share their form.
class FenetreRecherche : public QDialog {
  Q_OBJECT
 public:
  enum class Genre { Recherche, Serie, Rafale };
  FenetreRecherche(Genre genre, const FichierCarnet& fichier, int tri, int ordre,
                   QWidget* parent = nullptr);
  // OK: a run, or the reset after one ("Nouvelle recherche").
  void valider();
  void choisir(ChampOutil champ);
  QLineEdit* txtSearch;
  QComboBox* CboTheme;
  QPushButton* cmdOK;
  QLabel* lblResult;
  QTableWidget* grdRef;
  QLineEdit* saisie(ChampOutil champ) const;
  // Dialling a result row (right mouse button in the search window).
  std::function<void(const QString& telephone, const QString& prefixe)> composer;

 signals:
  // A replacement changed the customer file.
  void fichier_modifie();

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  void ajouter(const FicheClient& f);
  void remplir_societes();
  void fin(int n);
  Genre genre_;
  FichierCarnet fichier_;
  int tri_, ordre_;
  std::optional<ChampOutil> champ_;
  QButtonGroup* options_;
  QList<QPair<ChampOutil, QLineEdit*>> saisies_;
  // The size at loading, which a reset ("Nouvelle recherche") brings back.
  QSize taille_initiale_;
  SaisieRetenue saisie_;  // the boxes at loading and after each run
};

}  // namespace orifex::carnet
