#pragma once
// The quotation item window: the quotation header (customer, request, job, request date), the
// item (number, variant, tag, revision, quantity), their checks, and the save of the item as
// one row of the quotation table. The boxes are a field chain (common/ui/chaine_saisie.h):
// Enter checks a box and moves on, the Up arrow goes back, a click checks the boxes above.
#include <QDialog>
#include <QString>
#include <array>

#include "common/ui/touches.h"
#include "quotation/boites_offre.h"
#include "quotation/saisie_offre.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace orifex {

class ChaineSaisie;

class Feuille_offre : public QDialog {
  Q_OBJECT
 public:
  explicit Feuille_offre(QWidget* parent = nullptr);

  // Captions in the interface language.
  void text_langue();
  // Fills the customer list for `filtre_pays` (nothing while an item is being added).
  void choixclient();
  // The steps that run as the window opens; a message closing over it leaves every choice as
  // it was.
  void activer();
  // Saves the item (the save button).
  void enregistrer();

  static constexpr int LARGEUR_CLIENT_SAISI = 22;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void reject() override;

 private:
  void construire();
  void construire_chaine();
  void charger();
  bool ajout() const;
  // The item as the record keeps it: the number typed, with "V" for a variant.
  QString item_saisi() const;
  // The item takes the text of box `b`.
  void saisir(BoiteOffre b, const QString& texte);
  // The member of box `b` follows the text of `boite` as it changes.
  void suivre(QLineEdit* boite, BoiteOffre b);
  QLineEdit* boite(ControleEntete c) const;
  // Runs check `c`; false (after its message) when its box is empty.
  bool controler(ControleEntete c);
  // Runs the checks before `jusqua` in order; false at the first that fails.
  bool chaine_controles(int jusqua);
  void message(const QString& titre, const QString& texte, bool avertissement);
  void clic_boite(QLineEdit* b);
  void liste_item();
  void revenir();
  void sortir();
  void fichier_client();

  QRadioButton* Option_france;
  QRadioButton* Option_etranger;
  QLabel* Label_pays;
  QLabel* Label_choixclient;
  QListWidget* List_client;
  QPushButton* Cmd_fichierclient;

  QLineEdit* saisie_nomclient;
  QLineEdit* saisie_numerodemande;
  QLineEdit* saisie_nomaffaire;
  QLineEdit* saisie_datedemande;
  QLineEdit* saisie_offrenumero;
  QLineEdit* saisie_item;
  QLineEdit* saisie_repere;
  QLineEdit* saisie_revision;
  QLineEdit* saisie_quantite;
  QCheckBox* Check_variante;
  QPushButton* cmd_listeitem;
  QListWidget* List_item;
  QPushButton* Cmd_revenir;
  QPushButton* cmd_exit;
  QPushButton* Cmd_enregistrement;
  QLabel* Image_enreg;
  std::array<QLabel*, 10> labels_{};
  ChaineSaisie* chaine_ = nullptr;

  bool active_ = false;
  bool remplissage_ = false;  // the window itself is filling a box
  // The address book was started: the customer list is read again when the window is active
  // anew, for the country chosen.
  bool relire_clients_ = false;
  SaisieRetenue saisie_;      // the boxes as the window opened
};

}  // namespace orifex
