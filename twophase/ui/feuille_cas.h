#pragma once
// The case window of diphasique_orifex, one class for every case, built from the case's
// description (twophase/cas.h): the input block on the left with its boxes in entry order, the
// result block under it, the heading, description, coefficient advice and item, tag and affair
// boxes on the right, and the bottom row of the calculate image and the calculate, print and
// exit buttons. Each case has at most one window; the start form opens it with ouvrir().
//
// The boxes follow one set of rules in every case: their keys are filtered by kind, each change
// is converted at once into the shared record, Enter and the Up arrow move along the entry
// order, a click sends the focus back to the first empty box before it, and reaching the last
// box enables the calculation. The calculation (twophase/calcul_omega.h) fills the result
// labels; print is offered only while they answer the boxes as they stand. Inputs refused
// before calculating (refus_saisie) or a failed calculation empty them; a refusal puts the
// focus in the refused box with its text selected.
#include <QFont>
#include <QHash>
#include <QList>
#include <QWidget>

#include "common/ui/touches.h"
#include "twophase/cas.h"
#include "twophase/note_cas.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace orifex {
class ChaineSaisie;
}

namespace orifex::diphasique {

class Feuille_cas : public QWidget {
  Q_OBJECT
 public:
  // Shows the window of `cas` (created when it is not loaded, brought forward otherwise) and
  // puts the focus in its fluid box.
  static Feuille_cas* ouvrir(Cas cas);
  // The loaded window of `cas`, or nullptr.
  static Feuille_cas* instance(Cas cas);

  explicit Feuille_cas(Cas cas, QWidget* parent = nullptr);

  const DescriptionCas& description_cas() const { return desc_; }

  // Runs the case's calculation and shows its results.
  void calcul_omega();
  // One blink step's flag change: returns `a` and sets the blink flag to its opposite.
  bool changedetexte(bool a);
  bool clignote() const { return clignote_; }
  // One tick of Timer1: while Calcul is enabled, the calculate image shows or hides.
  void tic();
  // The sheet the print button prints: the last complete calculation of this window and the
  // boxes as they stand.
  NoteCas feuille() const;
  void impression_calcul();

  QLineEdit* boite(const QString& nom) const;
  QLabel* label(const QString& nom) const;
  QList<QLineEdit*> saisies() const { return saisies_; }
  QStringList textes_saisies() const;

  QPushButton* Cmd_calcul = nullptr;
  QPushButton* cmd_print = nullptr;
  QPushButton* Cmd_exit = nullptr;
  QLabel* Image_calcul = nullptr;
  QTimer* Timer1 = nullptr;

 private:
  void construire();
  void placer_rangee_du_bas();
  void brancher_saisies();
  void ordre_tabulation();
  void changement(int k, const QString& texte);
  void stocker_saisie(int k, const QString& texte);
  void ecrire_saisies();
  // Sets the result labels named in `textes` (objectName, text).
  void afficher_resultats(const QHash<QString, QString>& textes);
  // Empties every result label and withdraws the sheet (refused inputs, a failed calculation).
  void effacer_resultats();
  void entree(int k);
  void clic(int k);
  void prise_focus(int k);
  QLabel* ajouter_label(const QString& nom, const QString& texte, int gauche, int haut,
                        int largeur = 0, int hauteur = 0);

  DescriptionCas desc_;
  ChaineSaisie* chaine_ = nullptr;
  QList<QLineEdit*> saisies_;           // entry order
  QList<QLineEdit*> entete_;            // item, tag, affair
  QHash<QString, QLabel*> labels_;
  bool clignote_ = false;
  QHash<QString, QFont> polices_resultats_;  // design fonts of the wrapping result labels
  ResultatCalcul dernier_resultat_;
  DonneesCas dernieres_donnees_;
  SaisieRetenue saisie_;  // the boxes as the window opened
};

}  // namespace orifex::diphasique
