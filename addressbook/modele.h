#pragma once
// The grid's data: every record of the customer file as a table (ModeleFiches) and the view the
// window shows of it (VueFiches): the records of one letter tab or of one company, with the
// phone display rule, in the order of the sort setting. No widget: the window binds a
// QTableView to the view; tests read the view directly.
//
//   ModeleFiches modele;  modele.recharger(carnet);      // whole file, once
//   VueFiches vue;  vue.setSourceModel(&modele);
//   vue.afficher_lettre(QStringLiteral("B"));             // a letter tab switches in memory
#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <array>

#include "addressbook/carnet.h"
#include "common/fichier_client.h"

namespace orifex::carnet {

// The grid's columns: 0 to 7 shown, 8 the prefix and 9 the record number, both hidden.
enum Colonne {
  ColContact = 0,
  ColSociete,
  ColTelephone,
  ColFax,
  ColAdresse,
  ColPageWeb,
  ColEmail,
  ColPays,
  ColPrefixe,
  ColNumero,
  NombreColonnes
};

// The header of column 0 … 8 (column 9 has none).
QString entete_colonne(int colonne);

// The phone pattern "00-00-00-00-00": a number shown as five pairs of digits, zeros added in
// front up to ten digits (extra digits stay in the first group); an empty value stays empty
// and a value that is not a number is shown unchanged.
QString motif_telephone(const QString& valeur);

// The phone or fax `valeur` of record `f` as the grid's letter and company views show it: in
// the phone pattern while the record's phone has at most ten characters, else as stored.
QString telephone_affiche(const FicheClient& f, const QString& valeur);

// "Aucune référence.", "1 référence :", "n références :".
QString texte_nombre_references(int n);

// The letter tabs: "A" … "Z" then "0-9".
QStringList onglets_lettres();

class ModeleFiches : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Reads the whole file again. On a failure the message is returned, and kept (refus()) until
  // the next reading; the rows are those read before a record refused, none when the file
  // cannot be read.
  Resultat recharger(const FichierCarnet& fichier);
  // Reads it again only when it changed since the last reading (its size or its time), or
  // when invalider() was called: a view change of an unchanged file costs no reading.
  Resultat recharger_si_change(const FichierCarnet& fichier);
  // After a write of this program: the next recharger_si_change reads the file whatever its
  // time says (two writes within the clock's resolution keep the same time).
  void invalider() { signature_.clear(); }
  void definir(QList<FicheClient> fiches);

  // Why the last reading failed; empty when it passed.
  const QString& refus() const { return refus_; }

  const QList<FicheClient>& fiches() const { return fiches_; }
  const FicheClient& fiche(int ligne) const { return fiches_.at(ligne); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  // The stored texts without their trailing spaces; column 9 the record number as text.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QString refus_;
  QList<FicheClient> fiches_;
  QString signature_;
};

class VueFiches : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit VueFiches(QObject* parent = nullptr);

  // The letter view: a contact whose first stored character, upper-cased, is the letter; for
  // "0-9" one that starts with a decimal digit.
  void afficher_lettre(const QString& onglet);
  // The company view: the records whose company, trimmed and upper-cased, is `societe`
  // upper-cased; the empty text lists the records without company.
  void afficher_societe(const QString& societe);
  // SortBy and SortOrder: a column 0 … 8 compared as text, case counting; anything else the
  // entry order.
  void definir_tri(int colonne, int ordre);
  void trier();
  // Col<i>Align of the settings for the cells and headers of columns 0 … 8: '^' centred, '>'
  // right, anything else left.
  void definir_alignements(const std::array<QChar, 9>& alignements);

  bool vue_lettres() const { return lettres_; }
  const QString& onglet() const { return onglet_; }
  int tri() const { return tri_; }

  // The record number of view row `ligne`, 0 when there is no such row.
  int numero(int ligne) const;
  // The cell as shown in the grid.
  QString cellule(int ligne, int colonne) const;

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 protected:
  bool filterAcceptsRow(int ligne, const QModelIndex& parent) const override;
  bool lessThan(const QModelIndex& gauche, const QModelIndex& droite) const override;

 private:
  const ModeleFiches* source() const;
  QString texte_source(int ligne, int colonne) const;
  bool lettres_ = true;
  QString onglet_ = QStringLiteral("A");
  QString cle_societe_;
  int tri_ = 0;
  int ordre_ = 0;
  std::array<QChar, 9> alignements_{};
};

}  // namespace orifex::carnet
