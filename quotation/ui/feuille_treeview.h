#pragma once
// The quotation browser: the tree of every quotation and its items, with delete, reopening a
// quotation for a new item, the price frame of an item, and the item's data sheet. The rules
// are in quotation/navigateur.h; the window shows their results.
#include <QWidget>
#include <memory>

#include "quotation/navigateur.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QStandardItemModel;
class QToolBar;
class QToolButton;
class QTreeView;

namespace orifex {

class Feuille_treeview : public QWidget {
  Q_OBJECT
 public:
  explicit Feuille_treeview(QWidget* parent = nullptr);
  ~Feuille_treeview() override;

  // Builds the tree again from the quotation database; nothing is current after it.
  void charge_arbre();
  // The toolbar's function buttons at positions 2, 4, 6 and 8.
  void clic_bouton(int n);
  QToolButton* bouton(int n) const;
  // The tree's click, expansion and double click.
  void cliquer_noeud(const QModelIndex& i);
  void deployer_noeud(const QModelIndex& i);
  void double_clic(const QModelIndex& i);
  // The price frame: shown for the current item, and its save.
  void ajout_prix();
  void enregistrer_prix();
  // The index of the node with text `texte` under `parent` (top level by default).
  QModelIndex noeud(const QString& texte, const QModelIndex& parent = {}) const;

  const Selection& selection() const { return s_; }

  QToolBar* Toolbar1;
  QTreeView* TreeView1;
  QGroupBox* Frame_ajoutprix;
  QLabel* Label_item;
  QLabel* Label_modele;
  QLineEdit* saisie_repere;
  QLineEdit* saisie_quantite;
  QLineEdit* saisie_prix;
  QPushButton* Cmd_save;
  QPushButton* Cmd_quit;
  QPushButton* Cmd_exit;

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  void suivre();
  void quitter();
  void montrer_prix();
  std::unique_ptr<QStandardItemModel> modele_;
  QList<QToolButton*> boutons_;
  Selection s_;
  // The quotation the program is adding items to when the browser opened: it is current
  // again when the browser closes, unless it was deleted here.
  QString offre_en_ajout_;
};

}  // namespace orifex
