#include "common/editeur_table.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "common/langue.h"
#include "common/nombres.h"
#include "common/plages_colonnes.h"
#include "common/tables_reference.h"

namespace orifex {

namespace {

// The rows of a table in stored order, each written back under its rowid: the reference
// tables have no key, and two equal rows must stay two rows.
class ModeleEditeur : public QSqlTableModel {
 public:
  ModeleEditeur(const QSqlDatabase& base) : QSqlTableModel(nullptr, base) {
    setEditStrategy(QSqlTableModel::OnManualSubmit);
  }

  QString selectStatement() const override {
    return QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::identifiant(tableName()));
  }

  bool select() override {
    rowids_.clear();
    if (!QSqlTableModel::select()) return false;
    while (canFetchMore()) fetchMore();
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid")
                    .arg(db::identifiant(tableName())))) {
      setLastError(q.lastError());
      return false;
    }
    while (q.next()) rowids_.append(q.value(0).toLongLong());
    // A damaged page ends the scan as the last row does: the rows before it are not the table.
    if (q.lastError().isValid()) {
      setLastError(q.lastError());
      return false;
    }
    return true;
  }

 protected:
  bool updateRowInTable(int row, const QSqlRecord& values) override {
    if (row < 0 || row >= rowids_.size()) return false;
    QStringList champs;
    QVariantList valeurs;
    for (int i = 0; i < values.count(); ++i) {
      if (!values.isGenerated(i)) continue;
      champs << db::identifiant(values.fieldName(i)) + QStringLiteral(" = ?");
      valeurs << values.value(i);
    }
    if (champs.isEmpty()) return true;
    valeurs << rowids_[row];
    return executer(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                        .arg(db::identifiant(tableName()), champs.join(QStringLiteral(", "))),
                    valeurs);
  }

  bool deleteRowFromTable(int row) override {
    if (row < 0 || row >= rowids_.size()) return false;
    return executer(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(db::identifiant(tableName())),
                    {rowids_[row]});
  }

 private:
  bool executer(const QString& sql, const QVariantList& valeurs) {
    QSqlQuery q(database());
    q.prepare(sql);
    for (const QVariant& v : valeurs) q.addBindValue(v);
    if (!q.exec()) {
      setLastError(q.lastError());
      return false;
    }
    return true;
  }
  QList<qint64> rowids_;
};

bool vide(const QVariant& v) { return v.isNull() || v.toString().isEmpty(); }

}  // namespace

QList<BoutonEditeur> boutons_editeur(bool ajout) {
  QList<BoutonEditeur> b;
  if (ajout) {
    b << BoutonEditeur{ActionEditeur::Ajouter, QStringLiteral("cmdAjouter"), 698}
      << BoutonEditeur{ActionEditeur::Supprimer, QStringLiteral("cmdSupprimer"), 699};
  }
  b << BoutonEditeur{ActionEditeur::Rafraichir, QString::fromUtf8("cmdRafraîchir"), 700}
    << BoutonEditeur{ActionEditeur::Enregistrer, QString::fromUtf8("cmdMettreàjour"), 695}
    << BoutonEditeur{ActionEditeur::Fermer, QStringLiteral("cmdFermer"), 109};
  return b;
}

QString prefixe_erreur_base() {
  return texte_local(QStringLiteral("Erreur de la base de données :"), QStringLiteral("Database error:"));
}

bool ConfigEditeur::permet(ActionEditeur a) const {
  for (const BoutonEditeur& b : boutons) {
    if (b.action == a) return true;
  }
  return false;
}

EditeurTable::EditeurTable(ConfigEditeur config, const QString& chemin)
    : config_(std::move(config)) {
  ouvrir(chemin);
}

void EditeurTable::ouvrir(const QString& chemin) {
  base_.emplace(db::Connexion::ouvrir_verifiee(chemin));
  if (!base_->ok()) {
    erreur_ = base_->panne() == db::Panne::Endommagee ? db::raison_echec(*base_) : base_->erreur();
    return;
  }
  auto* m = new ModeleEditeur(base_->base());
  modele_.reset(m);
  m->setTable(config_.table);
  if (!m->select()) {
    erreur_ = m->lastError().text();
    if (erreur_.trimmed().isEmpty()) {
      erreur_ = texte_local(QStringLiteral("la table %1 est introuvable").arg(config_.table),
                            QStringLiteral("table %1 not found").arg(config_.table));
    }
    return;
  }
  const QSqlRecord r = m->record();
  for (const ChampEditeur& c : config_.champs) colonnes_.append(r.indexOf(c.nom));
  ouvert_ = !colonnes_.contains(-1);
  if (!ouvert_) {
    QStringList manquants;
    for (int i = 0; i < colonnes_.size(); ++i) {
      if (colonnes_[i] < 0) manquants << config_.champs[i].nom;
    }
    erreur_ = texte_local(QStringLiteral("champs absents de la table %1 : %2"),
                          QStringLiteral("fields missing from table %1: %2"))
                  .arg(config_.table, manquants.join(QStringLiteral(", ")));
  }
}

EditeurTable::~EditeurTable() {
  // The model goes before the connection it reads through.
  modele_.reset();
  base_.reset();
}

QSqlTableModel* EditeurTable::modele() const { return modele_.get(); }

int EditeurTable::colonne(int champ) const { return colonnes_.value(champ, -1); }

int EditeurTable::lignes() const { return modele_ ? modele_->rowCount() : 0; }

QString EditeurTable::texte(int ligne, int champ) const {
  if (!ouvert_ || ligne < 0 || ligne >= lignes()) return {};
  return modele_->data(modele_->index(ligne, colonne(champ))).toString();
}

void EditeurTable::modifier(int ligne, int champ, const QString& texte) {
  if (!ouvert_ || ligne < 0 || ligne >= lignes()) return;
  if (config_.champs.value(champ).lecture_seule) return;
  modele_->setData(modele_->index(ligne, colonne(champ)), texte);
}

bool EditeurTable::modifie() const { return modele_ && modele_->isDirty(); }

int EditeurTable::ajouter() {
  if (!ouvert_ || !config_.permet(ActionEditeur::Ajouter)) return -1;
  const int ligne = lignes();
  if (!modele_->insertRow(ligne)) return -1;
  nouvelle_ = ligne;
  return ligne;
}

ResultatEditeur EditeurTable::echec(const QString& detail) {
  ResultatEditeur r;
  r.ok = false;
  r.message = config_.prefixe_erreur + QLatin1Char(' ') + detail;
  return r;
}

std::optional<QString> EditeurTable::ecrire(bool garder) {
  QSqlDatabase base = base_->base();
  if (!base.transaction()) return base.lastError().text();
  if (!modele_->submitAll()) {
    const QString detail = modele_->lastError().text();
    base.rollback();
    if (!garder) {
      modele_->revertAll();
      modele_->select();
    }
    return detail;
  }
  if (!base.commit()) {
    const QString detail = base.lastError().text();
    base.rollback();
    modele_->select();
    return detail;
  }
  recharger_tables_reference();
  if (config_.apres_ecriture && modele_->rowCount() > 0) return config_.apres_ecriture(modele_->record(0));
  return std::nullopt;
}

ResultatEditeur EditeurTable::enregistrer(int ligne) {
  ResultatEditeur r;
  r.ligne = ligne;
  // No current row (an empty table, or a new row dropped by a refresh): nothing to write.
  if (!ouvert_ || ligne < 0 || ligne >= lignes()) {
    r.ligne = lignes() > 0 ? 0 : -1;
    return r;
  }
  const bool nouvelle = ligne == nouvelle_;
  // The corrections of the configuration, and the width of every field.
  bool tout_vide = true;
  // A new row left with every box empty is dropped below, whatever its fields allow.
  bool rangee_vide = nouvelle;
  for (int c = 0; c < config_.champs.size() && rangee_vide; ++c) {
    if (config_.champs[c].lecture_seule) continue;
    rangee_vide = modele_->data(modele_->index(ligne, colonne(c))).toString().trimmed().isEmpty();
  }
  for (int c = 0; c < config_.champs.size(); ++c) {
    const ChampEditeur& champ = config_.champs[c];
    if (champ.lecture_seule) continue;
    const QModelIndex i = modele_->index(ligne, colonne(c));
    QVariant v = modele_->data(i);
    // The decimal comma typed as in every entry box: the program reads "." only.
    if (champ.nombre && v.toString().contains(QLatin1Char(','))) {
      v = v.toString().replace(QLatin1Char(','), QLatin1Char('.'));
    }
    // The field's limits come from its column's declaration: its range, and whether it may
    // be left empty.
    const ColonneDeclaree* d =
        colonne_declaree(QStringLiteral("orifex.mdb"), config_.table, champ.nom);
    const bool nombre = champ.nombre || d;
    // A number field holds a whole number ("0 65" is not 65, "abc" not 0), checked before the
    // floor so that the floor never stands in for what is not a number.
    const std::optional<double> n = nombre ? nombre_entier(v.toString()) : std::nullopt;
    if (nombre && !v.toString().trimmed().isEmpty() && !n) {
      return echec(texte_local(QStringLiteral("le champ « %1 » attend un nombre : « %2 » n'en est "
                                              "pas un."),
                               QStringLiteral("field \"%1\" takes a number: \"%2\" is not one."))
                       .arg(champ.nom, v.toString().trimmed()));
    }
    if (c == config_.champ_plancher && (!n || *n < config_.plancher)) {
      v = config_.texte_plancher;
    } else if (n && d && !d->plage.contient(*n)) {
      return echec(message_champ_hors_plage(champ.nom, v.toString(), d->plage));
    }
    // A column whose empty cell has no meaning is never saved empty: the table would be
    // refused at its next read.
    if (d && d->vide == SiVide::refuse && v.toString().trimmed().isEmpty() &&
        !rangee_vide) {
      return echec(message_champ_vide(champ.nom, d->plage));
    }
    if (vide(v)) {
      v = config_.espace_si_vide ? QVariant(QStringLiteral(" ")) : QVariant(QMetaType::fromType<QString>());
    } else if (!v.toString().trimmed().isEmpty()) {
      tout_vide = false;
    }
    if (champ.largeur > 0 && v.toString().size() > champ.largeur) {
      return echec(texte_local(QStringLiteral("le champ « %1 » tient au plus %2 caractères."),
                               QStringLiteral("field \"%1\" holds at most %2 characters."))
                       .arg(champ.nom)
                       .arg(champ.largeur));
    }
    if (v != modele_->data(i) || v.isNull() != modele_->data(i).isNull()) modele_->setData(i, v);
  }
  if (nouvelle && tout_vide) {
    // A new record left empty is not a record: it goes, nothing is written.
    modele_->revertRow(ligne);
    nouvelle_ = -1;
    r.ligne = lignes() > 0 ? std::min(ligne, lignes() - 1) : -1;
    return r;
  }
  if (!modele_->isDirty()) return r;
  if (const auto refus = ecrire(true)) return echec(*refus);
  // A new row is stored at the end of the table.
  if (nouvelle) r.ligne = lignes() - 1;
  nouvelle_ = -1;
  return r;
}

ResultatEditeur EditeurTable::supprimer(int ligne) {
  ResultatEditeur r;
  if (!ouvert_ || ligne < 0 || ligne >= lignes() || !config_.permet(ActionEditeur::Supprimer)) {
    r.ligne = lignes() > 0 ? std::clamp(ligne, 0, lignes() - 1) : -1;
    return r;
  }
  // Only the row deleted is written: what was typed in another row is dropped first.
  const bool nouvelle = ligne == nouvelle_;
  modele_->revertAll();
  nouvelle_ = -1;
  if (nouvelle) {
    r.ligne = lignes() > 0 ? std::min(ligne, lignes() - 1) : -1;
    return r;
  }
  if (!modele_->removeRow(ligne)) return echec(modele_->lastError().text());
  if (const auto refus = ecrire(false)) return echec(*refus);
  r.ligne = lignes() > 0 ? std::min(ligne, lignes() - 1) : -1;
  return r;
}

bool EditeurTable::rafraichir() {
  if (!base_) return false;
  // A fresh connection, checked whole: the file may have been replaced since the editor
  // opened (a copy put back, which the old connection's pages would hide, or another file
  // renamed over it, which the old connection would go on reading).
  const QString chemin = base_->chemin();
  modele_.reset();
  base_.reset();
  colonnes_.clear();
  ouvert_ = false;
  erreur_.clear();
  nouvelle_ = -1;
  ouvrir(chemin);
  return ouvert_;
}

QString EditeurTable::legende(int ligne) const {
  if (ligne < 0 || ligne >= lignes()) return config_.legende_position.trimmed();
  return config_.legende_position + QString::number(ligne + 1);
}

}  // namespace orifex
