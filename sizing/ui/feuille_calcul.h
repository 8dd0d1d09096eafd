#pragma once
// The valve selection window: flange standard, body material and pressure class from top to
// bottom; each class choice picks the orifice, reads its series row, composes the designation
// and runs the limit checks (sizing/selection.h). Its buttons show the formula window, open
// the limit table viewers and continue to the accessories.
#include <QHash>
#include <QWidget>
#include <functional>
#include <optional>

#include "common/monnaie.h"
#include "sizing/materiaux.h"
#include "sizing/selection.h"

class QGroupBox;
class QCloseEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTimer;

namespace orifex {

class Feuille_calcul : public QWidget, public VueSelection {
  Q_OBJECT
 public:
  explicit Feuille_calcul(QWidget* parent = nullptr);
  ~Feuille_calcul() override;

  // Material proposal for edition "84", and for the other editions.
  void select_matiere();
  void propose_matiere();

  // Creates a fresh window (unloading an earlier one) and shows it in the main frame.
  static Feuille_calcul* ouvrir();

  // VueSelection
  void efface_classes() override;
  void cacher_cadres_classes() override;
  void activer_continuer(bool actif) override;
  void activer_changer(bool actif) override;
  void offrir_table(int choix_table) override;
  void montrer_figure(bool visible) override;
  void desactiver_matiere(const QString& option) override;
  void afficher_figure(const QString& texte) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // The close box: back to the entry window, not to the home page.
  void closeEvent(QCloseEvent* event) override;

 private:
  void construire();
  void textes_calcul();
  void charger();
  void active_classes();
  void retour_accueil();
  void liste_orifices();
  // The hint line, after the flange standard: the pressure class next, then what the selected
  // valve offers (or the orifice list to choose from).
  void consigne_classe();
  void consigne_orifice();
  // Selects the valve for the orifice held and rates it: false when a check failed or a liquid
  // found no capacity.
  bool lancer_selection();
  // The rated capacity under the designation: false when none was found.
  bool afficher_capacite();
  bool section_inchangee();

  // Marks an option as chosen from code: the same handler as the user's click runs.
  void choisir(QRadioButton* option);
  void decocher(QRadioButton* option);
  QRadioButton* option(const QString& nom) const;
  void appliquer_activation(const QList<EtatOption>& etats);
  void appliquer_visibilite(const QList<EtatOption>& etats);
  void montrer_cadre_classes(NormeBrides norme);
  void cacher_listes();

  void clic_brides(NormeBrides norme);
  void clic_matiere(const QString& matiere);
  void clic_alliage(const QString& matiere);
  void clic_classe(const ClassePression& classe);
  void clic_liste(QListWidgetItem* item);
  void clic_calcul();
  void clic_impose();
  void clic_changer();
  void clic_table();
  void clic_continuer();
  void clic_return();
  void clignoter();

  QLabel* Label__section = nullptr;
  QLabel* Label_sectcalcul = nullptr;
  QGroupBox* Frame_normebrides = nullptr;
  QRadioButton* Option_ansi = nullptr;
  QRadioButton* Option_din = nullptr;
  QRadioButton* Option_isopn = nullptr;
  QGroupBox* Frame_matierecorps = nullptr;
  QGroupBox* Frame_classepression = nullptr;
  QGroupBox* Frame_classepressiondin = nullptr;
  QGroupBox* Frame_classepressionisopn = nullptr;
  QGroupBox* Frame_figure = nullptr;
  QLineEdit* Text_fig = nullptr;
  QLabel* Label_serie = nullptr;
  QLabel* Label_capacite = nullptr;
  QListWidget* List_buse = nullptr;
  QListWidget* List_buse1 = nullptr;
  QLabel* Image_choixbuse = nullptr;
  QLabel* Label_message = nullptr;
  QPushButton* Cmd_calcul = nullptr;
  QPushButton* Cmd_impose = nullptr;
  QPushButton* Cmd_changer = nullptr;
  QPushButton* Cmd_table = nullptr;
  QPushButton* Cmd_continuer = nullptr;
  QPushButton* cmd_return = nullptr;
  QTimer* Timer1 = nullptr;

  QHash<QString, QRadioButton*> options_;
  QHash<QRadioButton*, std::function<void()>> clics_;
  SourceSelection source_;
  bool clignotement_ = false;
  // Set when the pipeline refuses Continue, so that a pick in the orifice list does not enable
  // it again.
  bool continuer_refuse_ = false;
  // The required area the shown valve was selected for.
  Monnaie section_choisie_;
  bool selection_faite_ = false;
  // While the orifice list opened by "Changer d'orifice" is shown: what it hid, given back when
  // Escape closes the list without a pick.
  struct ChangementOuvert {
    bool impose_visible = false;
    bool serie_visible = false;
  };
  std::optional<ChangementOuvert> changement_;
  bool fermer_changement();
};

}  // namespace orifex
