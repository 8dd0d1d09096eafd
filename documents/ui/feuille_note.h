#pragma once
// Feuille_note: the calculation-note window, opened modally from a formula window. The engineer
// gives the note's header (customer, request, job, date, item, tag, revision, quantity), which
// the boxes write into article_courant through documents/note_calcul.h, picks the customer from
// the customer file's French or foreign list, chooses the printing language and prints the note.
// The checks, what the boxes store, the customer list and what is printed live in
// documents/note_calcul.h.
#include <QDialog>
#include <array>

#include "common/ui/touches.h"
#include "documents/note_calcul.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace orifex {

class Feuille_note : public QDialog {
  Q_OBJECT
 public:
  explicit Feuille_note(QWidget* parent = nullptr);

  // Creates the window, shows it modally and unloads it when it closes.
  static void afficher();
  static Feuille_note* instance();  // nullptr when not loaded

  // Fills List_client from the customer file by filtre_pays.
  void choixclient();
  // Captions the labels and options in the interface language.
  void text_langue();
  // The check of box `b`: when it fails, its message and the focus back in it. Returns whether
  // the box passed.
  bool controler(BoiteNote b);
  // The print button: one note, or the two parts of flashing superheated water.
  void imprimer_note();

  QLabel* Label_pays;
  QRadioButton* Option_france;
  QRadioButton* Option_etranger;
  QLabel* Label_choixclient;
  QListWidget* List_client;
  QLabel* Label_date;
  QLabel* Image_enreg;
  QLineEdit* saisie_nomclient;
  QLineEdit* saisie_numerodemande;
  QLineEdit* saisie_nomaffaire;
  QLineEdit* saisie_datedemande;
  QLineEdit* saisie_item;
  QLineEdit* saisie_repere;
  QLineEdit* saisie_revision;
  QLineEdit* saisie_quantite;
  QPushButton* Cmd_impression;
  QPushButton* Cmd_impression1;
  QPushButton* Cmd_exit;

  QLineEdit* boite(BoiteNote b) const { return boites_[static_cast<int>(b)]; }

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  // The window's activation steps: the captions again (the country chosen stays).
  void activation();
  // The keys of the customer list, and the road by keys to printing.
  void construire_clavier_clients();
  void construire_clavier_impression();
  void choisir_pays(int filtre);
  void touche_entree(BoiteNote b);
  void boite_modifiee(BoiteNote b, const QString& texte);
  void montrer_refus(const RefusNote& r);
  int index(QObject* o) const;

  std::array<QLineEdit*, kNombreBoitesNote> boites_{};
  std::array<QLabel*, kNombreBoitesNote> etiquettes_{};
  SaisieRetenue saisie_;  // the header as the window opened
};

}  // namespace orifex
