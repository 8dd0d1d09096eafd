#include "addressbook/modele.h"

#include <QFileInfo>

#include "common/cp1252.h"

namespace orifex::carnet {

namespace {
bool colonne_triable(int c) { return c >= ColContact && c <= ColPrefixe; }

const QString& champ(const FicheClient& f, int colonne) {
  switch (colonne) {
    case ColContact: return f.contact;
    case ColSociete: return f.societe;
    case ColTelephone: return f.telephone;
    case ColFax: return f.fax;
    case ColAdresse: return f.adresse;
    case ColPageWeb: return f.page_web;
    case ColEmail: return f.email;
    case ColPays: return f.pays;
    default: return f.prefixe;
  }
}
}  // namespace

QString entete_colonne(int colonne) {
  static const QStringList entetes = {
      QStringLiteral("Contact"), QStringLiteral("Société"),  QStringLiteral("Téléphone"),
      QStringLiteral("Fax"),     QStringLiteral("Adresse"),  QStringLiteral("Page Web"),
      QStringLiteral("E-Mail"),  QStringLiteral("Pays"),     QStringLiteral("Préfix")};
  return colonne >= 0 && colonne < entetes.size() ? entetes.at(colonne) : QString();
}

QString motif_telephone(const QString& valeur) {
  if (valeur.isEmpty()) return valeur;
  for (const QChar c : valeur) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return valeur;
  }
  QString chiffres = valeur;
  while (chiffres.size() > 1 && chiffres.startsWith(QLatin1Char('0'))) chiffres.remove(0, 1);
  chiffres = chiffres.rightJustified(10, QLatin1Char('0'));
  QString r = chiffres.left(chiffres.size() - 8);
  for (qsizetype i = chiffres.size() - 8; i < chiffres.size(); i += 2) {
    r += QLatin1Char('-') + chiffres.mid(i, 2);
  }
  return r;
}

QString telephone_affiche(const FicheClient& f, const QString& valeur) {
  if (f.telephone.size() <= 10) return motif_telephone(valeur);
  // A long phone: both numbers as stored, with their padding.
  return valeur.leftJustified(champs_fiche::telephone.largeur, QLatin1Char(' '));
}

QString texte_nombre_references(int n) {
  if (n <= 0) return QStringLiteral("Aucune référence.");
  if (n == 1) return QStringLiteral("1 référence :");
  return QStringLiteral("%1 références :").arg(n);
}

QStringList onglets_lettres() {
  QStringList r;
  for (char c = 'A'; c <= 'Z'; ++c) r << QString(QLatin1Char(c));
  r << QStringLiteral("0-9");
  return r;
}

namespace {
QString signature_fichier(const QString& chemin) {
  const QFileInfo info(chemin);
  if (!info.exists()) return QStringLiteral("-");
  return QStringLiteral("%1|%2|%3|%4")
      .arg(chemin)
      .arg(info.size())
      .arg(info.lastModified().toMSecsSinceEpoch())
      .arg(info.metadataChangeTime().toMSecsSinceEpoch());
}
}  // namespace

Resultat ModeleFiches::recharger(const FichierCarnet& fichier) {
  const QString signature = signature_fichier(fichier.chemin());
  QList<FicheClient> fiches;
  const Resultat r = fichier.lire_tout(&fiches);
  // A file refused at a record keeps the records before it (lire_tout gives them); one that
  // cannot be read gives none.
  definir(std::move(fiches));
  signature_ = r.ok ? signature : QString();
  refus_ = r.ok ? QString() : r.message;
  return r;
}

Resultat ModeleFiches::recharger_si_change(const FichierCarnet& fichier) {
  if (!signature_.isEmpty() && signature_ == signature_fichier(fichier.chemin())) return {};
  return recharger(fichier);
}

void ModeleFiches::definir(QList<FicheClient> fiches) {
  signature_.clear();
  refus_.clear();
  beginResetModel();
  fiches_ = std::move(fiches);
  endResetModel();
}

int ModeleFiches::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(fiches_.size());
}

int ModeleFiches::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : NombreColonnes;
}

QVariant ModeleFiches::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  if (index.column() == ColNumero) return QString::number(index.row() + 1);
  return champ(fiches_.at(index.row()), index.column());
}

QVariant ModeleFiches::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return entete_colonne(section);
  return QAbstractTableModel::headerData(section, orientation, role);
}

VueFiches::VueFiches(QObject* parent) : QSortFilterProxyModel(parent) {
  setDynamicSortFilter(false);
}

const ModeleFiches* VueFiches::source() const {
  return static_cast<const ModeleFiches*>(sourceModel());
}

void VueFiches::afficher_lettre(const QString& onglet) {
  lettres_ = true;
  onglet_ = onglet;
  invalidateFilter();
  trier();
}

void VueFiches::afficher_societe(const QString& societe) {
  lettres_ = false;
  cle_societe_ = majuscules_cp1252(societe.trimmed());
  invalidateFilter();
  trier();
}

void VueFiches::definir_tri(int colonne, int ordre) {
  tri_ = colonne;
  ordre_ = ordre;
}

void VueFiches::trier() {
  if (colonne_triable(tri_)) {
    sort(tri_, ordre_ == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
  } else {
    sort(ColNumero, Qt::AscendingOrder);
  }
}

bool VueFiches::filterAcceptsRow(int ligne, const QModelIndex&) const {
  const FicheClient& f = source()->fiche(ligne);
  if (!lettres_) return majuscules_cp1252(f.societe.trimmed()) == cle_societe_;
  if (f.contact.isEmpty()) return false;
  const QChar premier = f.contact.at(0);
  if (onglet_.size() == 1) return premier.toUpper() == onglet_.at(0);
  return premier >= QLatin1Char('0') && premier <= QLatin1Char('9');
}

QString VueFiches::texte_source(int ligne, int colonne) const {
  const FicheClient& f = source()->fiche(ligne);
  if (colonne == ColNumero) return QString::number(ligne + 1);
  if (colonne != ColTelephone && colonne != ColFax) return champ(f, colonne);
  const QString& valeur = champ(f, colonne);
  if (lettres_ && onglet_.size() != 1) return valeur;  // the "0-9" tab shows them as stored
  return telephone_affiche(f, valeur);
}

bool VueFiches::lessThan(const QModelIndex& gauche, const QModelIndex& droite) const {
  if (gauche.column() == ColNumero) return gauche.row() < droite.row();
  return texte_source(gauche.row(), gauche.column())
             .compare(texte_source(droite.row(), droite.column()), Qt::CaseSensitive) < 0;
}

namespace {

Qt::Alignment alignement(QChar c) {
  if (c == QLatin1Char('^')) return Qt::AlignHCenter | Qt::AlignVCenter;
  if (c == QLatin1Char('>')) return Qt::AlignRight | Qt::AlignVCenter;
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

void VueFiches::definir_alignements(const std::array<QChar, 9>& alignements) {
  alignements_ = alignements;
}

QVariant VueFiches::data(const QModelIndex& index, int role) const {
  if (index.isValid() && role == Qt::TextAlignmentRole && index.column() < 9) {
    return QVariant::fromValue(alignement(alignements_[index.column()]));
  }
  if (!index.isValid() || role != Qt::DisplayRole) return QSortFilterProxyModel::data(index, role);
  return texte_source(mapToSource(index).row(), index.column());
}

QVariant VueFiches::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal && section >= 0 &&
      section < 9) {
    return QVariant::fromValue(alignement(alignements_[section]));
  }
  return QSortFilterProxyModel::headerData(section, orientation, role);
}

int VueFiches::numero(int ligne) const {
  if (ligne < 0 || ligne >= rowCount()) return 0;
  return mapToSource(this->index(ligne, 0)).row() + 1;
}

QString VueFiches::cellule(int ligne, int colonne) const {
  if (ligne < 0 || ligne >= rowCount()) return {};
  return texte_source(mapToSource(this->index(ligne, 0)).row(), colonne);
}

}  // namespace orifex::carnet
