#pragma once
// The accessories and trim window: eight steps, each confirmed by its "Ok", from the bonnet to
// the accessories, then Continue to the valve data sheet. By keys: each step's "Ok" takes the
// focus as the step opens, with its proposals made (a material or seat line picked takes the
// focus back to it), so Enter after Enter confirms the proposals; Shift+Tab reaches a step's
// choices.
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

#include "quotation/accessoires.h"

class QCheckBox;
class QKeyEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace orifex {

class Feuille_accessoire : public QWidget {
  Q_OBJECT
 public:
  explicit Feuille_accessoire(QWidget* parent = nullptr);
  ~Feuille_accessoire() override;

  // Captions in the interface language.
  void text_langue();

  // The steps, numbered from 1 (bonnet) to 8 (accessories).
  enum Etape { Chapeau = 1, Matieres, Joint, FaceEntree, FaceSortie, Levier, Ressort, Accessoires };

 protected:
  // Enter in a material or seat list picks its current line; Enter on another choice of a step
  // presses that step's "Ok" (a focused button is pressed by Enter itself).
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Partie {
    QLabel* titre = nullptr;
    QLabel* valeur = nullptr;
    QPushButton* bouton = nullptr;
    QListWidget* liste = nullptr;
    QCheckBox* stellite = nullptr;
    PartieRemarque quelle = PartieRemarque::Buse;
    QString table;
    QString propose;
    bool triee = true;
  };

  void construire();
  void charger();
  void liste_matieres(Partie& p);
  void remplir(QComboBox* combo, const ListeReference& liste);
  void signaler_lecture(const QString& erreur);

  // Later steps than `etape` disabled, their "Ok" buttons and Continue hidden.
  void verrouiller_apres(int etape);
  void ouvrir_etape(int etape);
  // The "Ok" of `etape` takes the focus, when it is shown.
  void vers_ok(int etape);
  // The list `liste` shows with the focus on its current line (the first when none).
  static void vers_liste(QListWidget* liste);

  void clic_option_chapeau(bool ouvert);
  void clic_nace();
  void ok_chapeau();
  void bouton_matiere(Partie& p);
  // Escape: the material or seat list opened last closes, and its part and the later steps
  // read again as they did before its "Matière" button; false when no such list is open.
  bool fermer_liste_matiere();
  // Escape with no list open: back to the fluid entry window with its data, as from the
  // selection window; Continue goes on only when pressed.
  void revenir();
  void ligne_matiere(Partie& p, QListWidgetItem* ligne);
  void clic_stellite(Partie& p, bool coche);
  void ok_matieres();
  void bouton_joint();
  void ligne_joint(QListWidgetItem* ligne);
  void ok_joint();
  void choix_face(bool entree);
  void ok_face(bool entree);
  void ok_levier();
  void ok_ressort();
  void clic_degraissage(QCheckBox* coche, QCheckBox* autre);
  void ok_accessoires();
  void continuer();

  std::array<QGroupBox*, 9> frames_{};
  std::array<QPushButton*, 9> oks_{};

  QRadioButton* Option_chapeauferme;
  QRadioButton* Option_chapeauouvert;
  QCheckBox* Check_normenace;
  Partie chapeau_, buse_, clapet_, soufflet_;
  QLabel* Label_jt;
  QPushButton* cmd_jt;
  QListWidget* List_jt;
  QComboBox* Combo_ansientree;
  QLabel* Label_ansientree;
  QComboBox* Combo_ansisortie;
  QLabel* Label_ansisortie;
  QComboBox* Combo_levier;
  QComboBox* Combo_ressort;
  QCheckBox* Check_visessai;
  QCheckBox* Check_detectfuite;
  QCheckBox* Check_enveloppe;
  QCheckBox* Check_cryo;
  QCheckBox* Check_oxygene;
  QPushButton* Cmd_continuer;

  TablesFaces tables_;
  QString etat_chapeau_valide_;  // the bonnet state as the bonnet "Ok" left it
  QString ressort_propose_;
  QStringList erreurs_lecture_;
  std::unique_ptr<RemarquesAccessoires> remarques_;
  QString excedent_signale_;  // what the user was last told did not fit in the remarks

  // What a "Matière" button changed, kept from the moment its list opens until a line is
  // picked in it or a step is confirmed, the last opened at the end. `partie` is null for the
  // seat, whose list stays shown and keeps its lines instead.
  struct AvantMatiere {
    Partie* partie;
    QString valeur;
    bool valeur_visible;
    std::int16_t choix;
    std::array<bool, 9> frames;
    std::array<bool, 9> oks;
    bool continuer;
    QStringList lignes_joint;
    int ligne_joint = -1;
  };
  QList<AvantMatiere> avant_matiere_;
  // The window as it reads before a "Matière" button (of a part, or of the seat when null).
  AvantMatiere avant_liste(Partie* p) const;

  // Puts the remarks into the record and tells the user what did not fit, once per change.
  void prendre_remarques();
};

}  // namespace orifex
