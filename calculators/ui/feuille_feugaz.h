#pragma once
// The one window of Orifexfeugaz: the fire case of a vessel holding only gas or vapour. The
// engineer types F', the set pressure (fifteen units) and the wetted area (m² or ft², or from
// the vessel's diameter and length in the area frame); Enter in the area box computes the
// relief area and picks the API 526 orifice (calculators/feu.h). Messages go through the
// program's balloon, without sound.
#include <QWidget>

#include "calculators/langue_calculateur.h"
#include "common/ui/touches.h"

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orifex {
class ChaineSaisie;
class ListeUnites;
}  // namespace orifex

namespace orifex::feugaz {

class Feuille_menu_feugaz : public QWidget {
  Q_OBJECT
 public:
  // Reads the language from the settings file and captions the window.
  explicit Feuille_menu_feugaz(QWidget* parent = nullptr);
  // With a language already read (tests).
  Feuille_menu_feugaz(const LangueCalculateur& langue, QWidget* parent);

  // The window's procedures.
  void controle_donneetarage();
  void controle_donneesurface();
  void calcul_section();
  void unitemesure();
  void controle_donneediametre();
  void calcul_surface();
  void controle_donneelongueur();
  void remise_blanc();
  void controle_langue();

  // Values kept by the window (single precision, as typed or converted).
  float pdo() const { return pdo_; }
  float a_prime() const { return a_prime_; }
  int unite_surface() const { return unite_surface_; }
  float diametre() const { return d_; }
  float longueur() const { return l_; }
  float p1() const { return p1_; }

  QGroupBox* Frame_formule;
  QLabel* Image_formule;
  QLabel* Label_formule;
  QLabel* Label_textf;
  QLabel* Label_f;
  QLineEdit* saisie_f;
  QLabel* Label_textp;
  QLabel* Label_p;
  QLineEdit* saisie_tarage;
  ListeUnites* Combo_tarage;
  QLabel* Label_textas;
  QLabel* Label_as;
  QLineEdit* saisie_surface;
  ListeUnites* Combo_surface;
  QLabel* Label_texta;
  QLabel* Label_a;
  QLabel* Label_resultat;
  QLabel* Label_textasq;
  QLabel* Label_resultatsq;
  QLabel* Label_sylbolbuse;
  QLabel* Label_buse;
  QLabel* Label_sectionbusecm2;
  QLabel* Label_tsectioncm2;
  QLabel* Label_sectionbusesq;
  QLabel* Label_tsectionsq;
  QPushButton* Cmd_calculsurface;
  QGroupBox* Frame_calculsurface;
  QLabel* Label_diametre;
  QLineEdit* saisie_diametre;
  QLabel* Label_unitediametre;
  QLabel* Label_longueur;
  QLineEdit* saisie_longueur;
  QLabel* Label_unitelongueur;
  QPushButton* Cmd_calcul;
  QPushButton* Cmd_quit;
  QPushButton* cmd_exit;

 protected:
  // The window fits what it shows: it grows for the exposed-area frame and shrinks without it.
  // Tab leads from the last box to the buttons and round them (touche_tabulation).
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  void construire();
  // A message of the string table: title code, text code + 1, in the messages' language.
  void message(int code, bool modal = true);
  // An empty box: its message, the focus kept there; true when it was empty.
  bool signaler_vide(QLineEdit* boite, int code);
  void entree_f();
  void entree_tarage();
  void entree_surface();
  void entree_diametre();
  void entree_longueur();
  void clic_tarage();
  void clic_surface();
  void choix_surface();
  void ouvrir_calcul_surface();
  void calcul_depuis_dimensions();
  // The set pressure converted and checked again; false after its message.
  bool tarage_valide();
  void vider_resultats();
  void vider_orifice();
  // Tab or Shift+Tab on the last box of a column or on a button: the area box calculates as
  // Enter does, then goes on to the buttons (to "Calcul de la surface" while it is empty); the
  // length box shows the calculation button and goes to it; the buttons shown follow each
  // other, the last back to F', the first back to the last box. True when the key was used.
  bool touche_tabulation(QObject* objet, const QKeyEvent& k);

  LangueCalculateur langue_;
  ChaineSaisie* chaine_ = nullptr;
  float f_ = 0;
  float pdo_ = 0;
  float p1_ = 0;
  float a_prime_ = 0;
  int unite_surface_ = 1;
  float d_ = 0;
  float l_ = 0;
  QString drapeau_;  // "1" after a failed set-pressure check
  SaisieRetenue saisie_;  // the boxes as the window opened
};

}  // namespace orifex::feugaz
