#pragma once
// The valve data sheet: the configured valve on one screen. Only the model designation and the
// remarks can be edited; Save goes on to the quotation item window.
#include <QString>
#include <QWidget>

#include "quotation/fiche_donnees.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QGridLayout;

namespace orifex {

class Feuille_data : public QWidget {
  Q_OBJECT
 public:
  explicit Feuille_data(QWidget* parent = nullptr);

  // The model designation proposed (composer_figure_fiche), into the record and its box.
  void compose_figure();
  // The sheet is read, then saved: the save button takes the keys, its focus drawn, so that
  // what is typed before a click never goes into the model's box.
  void donner_les_touches();

  static constexpr int LARGEUR_FIGURE = kLargeurFigure;
  static constexpr int LARGEUR_REMARQUES = kLargeurRemarques;

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  void construire();
  void charger();
  QLineEdit* valeur(QGridLayout* grille, int ligne, int colonne, const char* nom_titre,
                    const QString& titre, const char* nom, const QString& texte);
  void frame_fluide(QGroupBox* frame, const QList<std::pair<QString, QString>>& lignes);
  void enregistrer();
  void modifier();
  void quitter();

  QLineEdit* Text_fig = nullptr;
  QPlainTextEdit* Text_remarques = nullptr;
  QGroupBox* Frame_gaz = nullptr;
  QGroupBox* Frame_vapeur = nullptr;
  QGroupBox* Frame_liquide = nullptr;
  QGridLayout* grille_ = nullptr;
  QPushButton* Cmd_enregistrer = nullptr;
  QPushButton* cmd_modification = nullptr;
  QPushButton* Cmd_quitter = nullptr;
};

}  // namespace orifex
