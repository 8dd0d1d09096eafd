#pragma once
// The one record editor of the suite, free of widgets: a table of a database shown one record
// at a time, with add, delete, save and refresh where the table allows them. Each editor window
// is a configuration of it (ConfigEditeur): its fields with their widths, the fields it cannot
// change, the value it puts in place of one that is too small or empty, and its texts.
//
// The rows are held in a QSqlTableModel with manual submit, keyed by the table's rowid (the
// tables have no key of their own), in stored order. A save writes the one changed row in one
// transaction: when the database refuses it, nothing is written, its message is returned and
// the row keeps what was typed. Every write that succeeded reloads the reference tables the
// program holds in memory, so that the next sizing reads the new values.
//
//   EditeurTable e(config, RenvoiChemin("orifex.mdb"));
//   e.modele()->setData(e.modele()->index(0, e.colonne(1)), "0.1");
//   const ResultatEditeur r = e.enregistrer(0);   // stores "0.2" in a table with that floor
#include <QList>
#include <QSqlTableModel>
#include <QString>
#include <QSqlRecord>
#include <functional>
#include <memory>
#include <optional>

#include "common/base.h"

namespace orifex {

struct ChampEditeur {
  QString nom;                // field of the table
  int largeur = 0;            // characters at most
  bool lecture_seule = false; // shown, never changed
  int code_libelle = 0;       // string code of its label; 0: `libelle` in both languages
  QString libelle;
  int indice = -1;            // index of its box in the window; -1: its position
  bool gras = false;
  // A number the program reads (also every field whose column is declared in
  // common/plages_colonnes.h): the decimal comma is taken as "." (stored with "."), and a text
  // that is not wholly a number (nombre_entier), a number outside its column's declared range,
  // or an empty box where the declaration gives an empty cell no meaning, is refused at the
  // save, naming the field.
  bool nombre = false;
};

// The buttons an editor may carry.
enum class ActionEditeur { Ajouter, Supprimer, Rafraichir, Enregistrer, Fermer };

struct BoutonEditeur {
  ActionEditeur action;
  QString nom;  // objectName of the button
  int code;     // string code of its caption
};

struct ConfigEditeur {
  QString fenetre;   // window name
  QString table;     // table of orifex.mdb
  int code_titre = 0;
  QString titre;     // the caption when code_titre is 0
  QList<ChampEditeur> champs;
  QList<BoutonEditeur> boutons;  // in their order on the window
  QString prefixe_libelle = QStringLiteral("lblLabels");
  int largeur_twips = 5565;
  // A value of field `champ_plancher` below `plancher` is saved as `texte_plancher` (an empty
  // box too); a text that is not a number is refused first.
  int champ_plancher = -1;
  double plancher = 0;
  QString texte_plancher;
  // An empty box is saved as one space (a missing value for the coefficient checks) instead of
  // no value.
  bool espace_si_vide = false;
  // The field whose text is kept in upper case whenever any box changes; -1: none.
  int champ_majuscules = -1;
  // The text in front of the database's message when a write fails.
  QString prefixe_erreur = QStringLiteral("Data error event hit err:");
  // The text in front of the record's position; empty: the position alone.
  QString legende_position = QStringLiteral("Record: ");
  // "Enregistrement réalisé avec succès" shows after a save.
  bool message_enregistre = false;
  // Informative labels (string codes), shown under the boxes; red ones after.
  QList<int> notes;
  QList<int> notes_rouges;
  // Run when the window closes.
  std::function<void()> a_la_fermeture;
  // Run once a save is committed, with the table's first row as now stored: a copy of the
  // record kept elsewhere too (the office's server). A text says why that copy failed.
  std::function<std::optional<QString>(const QSqlRecord&)> apres_ecriture;

  bool permet(ActionEditeur a) const;
};

// The usual buttons, French-named: add and delete when `ajout`, then refresh, save, close.
QList<BoutonEditeur> boutons_editeur(bool ajout);
// The text in front of a refused write for the editors that report the database's own words.
QString prefixe_erreur_base();

struct ResultatEditeur {
  bool ok = true;
  QString message;  // why nothing was written
  int ligne = -1;   // the row current after the operation (-1: none)
};

class EditeurTable {
 public:
  // Opens `chemin` (an existing database) and reads the table from its first record.
  EditeurTable(ConfigEditeur config, const QString& chemin);
  ~EditeurTable();
  EditeurTable(const EditeurTable&) = delete;
  EditeurTable& operator=(const EditeurTable&) = delete;

  const ConfigEditeur& config() const { return config_; }
  bool ouvert() const { return ouvert_; }
  const QString& erreur() const { return erreur_; }

  QSqlTableModel* modele() const;
  // The model column of field `champ` (its place in the configuration), -1 when missing.
  int colonne(int champ) const;
  int lignes() const;
  // The stored or typed text of field `champ` on row `ligne`.
  QString texte(int ligne, int champ) const;
  // Puts `texte` into field `champ` of row `ligne` (not written yet).
  void modifier(int ligne, int champ, const QString& texte);
  bool modifie() const;

  // A new empty row at the end, not written until it is saved; its index, or -1 when the
  // table allows no addition.
  int ajouter();
  // Writes the changes of row `ligne` (with the corrections of the configuration: the decimal
  // comma of a number field, then the floor) in one transaction. A number field that holds
  // something else than a number (blanks around it and French thousands separators allowed,
  // an empty box allowed), or a number outside its column's range, refuses the save, naming
  // the field; what was typed stays. A new row left with every box empty is
  // dropped instead of stored.
  ResultatEditeur enregistrer(int ligne);
  // Deletes row `ligne` at once (the window asks first) and gives the row to show next: the
  // next one, or the last when that passes the end, -1 when none is left.
  ResultatEditeur supprimer(int ligne);
  // Drops what was typed and reads the table again, from the file as it is now, checked as at
  // the opening; the first row is current. False, with erreur(), when the file or the table
  // cannot be read any more (then modele() is null and the editor is no longer ouvert()).
  bool rafraichir();

  // The caption of the record's position (counting from 1); empty without a current row.
  QString legende(int ligne) const;

 private:
  // Opens the table of `chemin` through a connection checked whole.
  void ouvrir(const QString& chemin);
  ResultatEditeur echec(const QString& detail);
  // Writes the model's changes in one transaction and reloads the reference tables; the
  // database's message when it refused them (nothing written). `garder`: what was typed stays.
  std::optional<QString> ecrire(bool garder);
  ConfigEditeur config_;
  std::optional<db::Connexion> base_;
  std::unique_ptr<QSqlTableModel> modele_;
  QList<int> colonnes_;
  bool ouvert_ = false;
  QString erreur_;
  int nouvelle_ = -1;  // the row added and not written yet
};

}  // namespace orifex
