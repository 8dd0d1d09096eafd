#pragma once
// The record-editor window over EditeurTable (common/editeur_table.h): one box per field bound
// through a QDataWidgetMapper with manual submit, a record navigator with the record's
// position, and the buttons its configuration allows. Moving to another record saves the one
// shown when it was changed; a write the database refuses is reported and the record stays as
// typed. The window of a table warning (an incomplete table, with a button that opens its
// editor) is here too: both are configurations, declared in a program's window registry.
//
//   declarer_editeur(r, [] { return config_pays(); });
//   declarer_avertissement_table(r, {fenetres::Feuille_tableasme, ...});
#include <QDialog>
#include <QFont>
#include <QList>
#include <functional>
#include <memory>

#include "common/editeur_table.h"
#include "common/registre_fenetres.h"

class QDataWidgetMapper;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace orifex {

// The width a window needs for its title bar to show `titre` whole, in `police` (the desktop
// cuts a longer title short in its middle).
int largeur_titre(const QString& titre, QFont police);

class FeuilleEditeur : public QDialog {
  Q_OBJECT
 public:
  FeuilleEditeur(ConfigEditeur config, const QString& chemin, QWidget* parent = nullptr);
  ~FeuilleEditeur() override;

  EditeurTable& editeur() { return *editeur_; }
  int ligne_courante() const { return ligne_; }
  QLineEdit* boite(int champ) const { return boites_.value(champ); }
  QPushButton* bouton(ActionEditeur action) const;

  // The navigator's moves; each saves the record shown first when it was changed. False when
  // that save was refused (the record stays shown).
  bool aller(int ligne);
  void ajouter();
  void supprimer();
  bool enregistrer();
  void rafraichir();
  void fermer();

 protected:
  void reject() override;
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  // Binds the boxes to the editor's model.
  void lier();
  void montrer(int ligne);
  bool ecrire_si_modifie();
  // Whether a box of the record shown holds typing not yet saved.
  bool saisie_non_enregistree() const;
  std::unique_ptr<EditeurTable> editeur_;
  QDataWidgetMapper* mapper_ = nullptr;
  QList<QLineEdit*> boites_;
  QList<QPair<ActionEditeur, QPushButton*>> boutons_;
  QLabel* legende_ = nullptr;
  QLabel* Label_enregistre = nullptr;
  int ligne_ = -1;
  bool ferme_ = false;
};

// Declares editor `config().fenetre` in `r`: opened modally above the others, bound to the
// program folder's orifex.mdb; a table that cannot be opened is reported instead.
void declarer_editeur(RegistreFenetres& r, const QString& nom, std::function<ConfigEditeur()> config);

// A warning that a table is incomplete: a message, a button that opens the table's editor and
// an OK button (also Esc). The texts and the editor are read when the window loads or the
// button is pressed.
struct ConfigAvertissement {
  QString nom;
  std::function<QString()> titre;
  std::function<QString()> message;
  std::function<QString()> legende_bouton;
  std::function<QString()> editeur;  // the window Cmd_table opens
};

class FeuilleAvertissementTable : public QDialog {
  Q_OBJECT
 public:
  explicit FeuilleAvertissementTable(ConfigAvertissement config, QWidget* parent = nullptr);

 protected:
  void reject() override;

 private:
  ConfigAvertissement config_;
};

void declarer_avertissement_table(RegistreFenetres& r, const ConfigAvertissement& config);

}  // namespace orifex
