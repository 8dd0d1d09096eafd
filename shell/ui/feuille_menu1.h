#pragma once
// The home page of orifex: a borderless light-blue page filling the main frame, with the main
// menu column whose panels open when the pointer passes over a label, the new-quotation wizard
// and the summary of the current choices. The page renders etat_accueil() (shell/accueil.h);
// the wizard's logic is shell/choix_offre.h. Its keyboard road is feuille_menu1_clavier.cpp.
#include <QLabel>
#include <QList>
#include <QWidget>

class QFrame;
class QPushButton;
class QTimer;

namespace orifex {

// A label of the home page that reacts to the pointer: entering it, pressing on it, clicking it.
// The keyboard drives it alike: reaching it by Tab, an arrow or an access key (`atteinte`) is,
// as a rule, passing over it, and Enter or Space on it is pressing and clicking it (then
// `validee`, for the page to move the focus on). The label that has the focus shows it with a
// dashed border.
class Etiquette : public QLabel {
  Q_OBJECT
 public:
  explicit Etiquette(QWidget* parent = nullptr);

 signals:
  void survole();
  void appuye();
  void clique();
  void validee();
  // Reached from the keyboard (Tab, Shift+Tab, an arrow, an access key), with the reason.
  void atteinte(Qt::FocusReason raison);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

class Feuille_menu1 : public QWidget {
  Q_OBJECT
 public:
  explicit Feuille_menu1(QWidget* parent = nullptr);
  ~Feuille_menu1() override;

  // Captions and tool tips in the current interface language.
  void texte_traduction();
  void legender() { texte_traduction(); }
  // Shows etat_accueil(); the frame calls it each time the state changes.
  void rafraichir();
  // One tick of the blink timer of the two mode pictures.
  void clignoter();

  // Main menu column.
  Etiquette* Label_menu1;
  Etiquette* Label2_menu1;
  Etiquette* Label3_menu1;
  Etiquette* Label4_menu1;
  Etiquette* Label7_menu1;
  Etiquette* Label5_menu1;
  Etiquette* Label8_menu1;
  Etiquette* Label6_menu1;
  QLabel* Label1_entete;
  QLabel* Label_logiciel;
  Etiquette* Label_email;

  // Summary column.
  QFrame* Frame_menu1;
  QLabel* Label_selection;
  QLabel* Label_api;
  QLabel* Label1_api526;
  QLabel* Label_debit;
  QLabel* Label_texte520;
  QLabel* Label_texte526;
  QLabel* Label_textedebit;

  // Wizard.
  QFrame* Frame_newoffre;
  QFrame* Frame_526;
  QFrame* Frame_debit;
  QFrame* Frame_sansdebit;
  QFrame* Frame_fluide;
  Etiquette* Label_520avec;
  Etiquette* Label_520sans;
  Etiquette* Label_asme;
  Etiquette* Label_iso;
  Etiquette* Label_526;
  Etiquette* Label1_526;
  Etiquette* Label2_526;
  Etiquette* Label_autre;
  QLabel* Image_autre;
  Etiquette* Label_avec;
  Etiquette* Label_sans_1;
  QLabel* Image_avec;
  QLabel* Image_sans_1;
  QList<QPushButton*> Option1;
  QTimer* Timer_avec;

  // Menu panels.
  QFrame* Frame_utilitaire;
  QFrame* Frame_feufluide;
  QFrame* Frame_parametre;
  QFrame* Frame_information;
  QFrame* Frame_preference;
  QList<Etiquette*> Label_utilitaire;
  QList<Etiquette*> Label_parametre;
  QList<Etiquette*> Label_information;
  QList<Etiquette*> Label_preference;
  Etiquette* Label_gaz;
  Etiquette* Label_liquide;

 signals:
  void quitter_demande();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // The arrows move the focus: up and down within a column or a panel, right into the panel a
  // label opens (or the wizard's next panel), left back out of it.
  void keyPressEvent(QKeyEvent* event) override;
  // Enter on a fluid button presses it, as Space does; the arrows move between the three.
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  void construire_colonne();
  void construire_resume();
  void construire_assistant();
  void construire_menus();
  Etiquette* etiquette_menu(const char* nom, int y);
  void survol_menu(Etiquette* label);
  void survol_nouvelle_offre();
  void survol_groupe(const QList<Etiquette*>& groupe, Etiquette* label, bool fort);
  void clic_parametre(int n);
  void clic_utilitaire(int n);
  void clic_information(int n);
  void clic_preference(int n);
  void effacer_surlignage_assistant();
  // The keyboard road: the Tab order (each main label followed by its panel's entries, the
  // wizard's panels after "Nouvelle offre"), the groups the arrows move in, and where the
  // focus goes once a label is validated.
  void construire_clavier();
  void apres_validation(Etiquette* label);
  // The groups of focusable controls the arrows walk, in their order on the page.
  QList<QList<QWidget*>> groupes_clavier() const;
  bool deplacer_focus(QWidget* depuis, int touche);
  // Escape on an entry of a menu panel: the panel closes and the focus goes back to its main
  // label. False when `depuis` is in no panel.
  bool fermer_panneau(QWidget* depuis);
  // Escape in a panel of the wizard: the panel closes with those after it and the focus goes
  // back to the choice made in the panel before, or to "Nouvelle offre" from the codes. False
  // when `depuis` is in no panel of the wizard.
  bool reculer_assistant(QWidget* depuis);
  QList<Etiquette*> menus_;
  QList<Etiquette*> codes_;
  QList<Etiquette*> editions_;
  QList<Etiquette*> modes_;
};

// The style of a label of the home page: background, border, text colour.
void styler_etiquette(QLabel* label, const QColor& fond, bool bordure, const QColor& texte);

}  // namespace orifex
