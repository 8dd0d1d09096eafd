#include "twophase/tables_diphasiques.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlRecord>
#include <cmath>
#include <limits>
#include <memory>

#include "common/base.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "common/plages_colonnes.h"
#include "common/tables_reference.h"

namespace orifex::diphasique {

namespace {

QString nom_fichier(const QString& chemin) { return QFileInfo(chemin).fileName(); }

QString table_absente(const QString& table, const QString& base) {
  return texte_local(QStringLiteral("La table %1 manque dans la base %2.")
                         .arg(table, base),
                     QStringLiteral("Table %1 is missing from database %2.").arg(table, base));
}

QString champ_absent(const QString& champ, const QString& table, const QString& base) {
  return texte_local(QStringLiteral("Le champ « %1 » manque dans la table %2 de la base %3.")
                         .arg(champ, table, base),
                     QStringLiteral("Field \"%1\" is missing from table %2 of database %3.")
                         .arg(champ, table, base));
}

std::optional<LignesTexte> lire_connexion(const db::Connexion& c, const QString& chemin,
                                          const QString& table, const QStringList& champs,
                                          QString* erreur) {
  const QString base = nom_fichier(chemin);
  // Opened checked whole (once while the file stays the same), and checked again here: a
  // damaged page may read without error, and a damaged schema would make every table look
  // missing.
  if ((!c.ok() && c.panne() == db::Panne::Endommagee) || (c.ok() && !c.verifier())) {
    *erreur = texte_local(QStringLiteral("La table %1 de la base %2 ne peut pas être lue : %3.")
                              .arg(table, base, db::raison_echec(c)),
                          QStringLiteral("Table %1 of database %2 cannot be read: %3.")
                              .arg(table, base, db::raison_echec(c)));
    return std::nullopt;
  }
  if (!c.ok()) {
    *erreur = c.panne() == db::Panne::Absente
                  ? texte_local(QStringLiteral("La base %1 est introuvable (%2).").arg(base, chemin),
                                QStringLiteral("Database %1 cannot be found (%2).").arg(base, chemin))
                  : texte_local(QStringLiteral("La base %1 ne peut pas être ouverte : %2")
                                    .arg(base, c.erreur()),
                                QStringLiteral("Database %1 cannot be opened: %2")
                                    .arg(base, c.erreur()));
    return std::nullopt;
  }
  if (!c.table_existe(table)) {
    *erreur = table_absente(table, base);
    return std::nullopt;
  }
  const QStringList presents = c.champs(table);
  QList<int> index;
  for (const QString& champ : champs) {
    int i = -1;
    for (int k = 0; k < presents.size(); ++k) {
      if (presents[k].compare(champ, Qt::CaseInsensitive) == 0) i = k;
    }
    if (i < 0) {
      *erreur = champ_absent(champ, table, base);
      return std::nullopt;
    }
    index.append(i);
  }
  const auto lignes = c.lignes(table);
  if (!lignes) {
    // The table is there: a read cut short is a damaged page, not a missing table.
    *erreur = texte_local(QStringLiteral("La table %1 de la base %2 ne peut pas être lue : %3")
                              .arg(table, base, db::raison_echec(c)),
                          QStringLiteral("Table %1 of database %2 cannot be read: %3")
                              .arg(table, base, db::raison_echec(c)));
    return std::nullopt;
  }
  LignesTexte r;
  r.reserve(lignes->size());
  for (const QSqlRecord& rec : *lignes) {
    QStringList l;
    for (int i : index) l.append(rec.value(i).toString());
    r.append(l);
  }
  return r;
}

TablesDiphasiques* tables_test = nullptr;

}  // namespace

TablesDiphasiquesBase::TablesDiphasiquesBase(QString chemin, Acces acces)
    : chemin_(std::move(chemin)), acces_(acces) {}

void TablesDiphasiquesBase::suivre_source() {
  if (acces_ != Acces::garder) return;
  // One stat: a file renamed over this one, or a copy put in place, is another look.
  const std::optional<ReleveFichier> maintenant = relever_attributs(QFile::encodeName(chemin_));
  if (maintenant == releve_) return;
  gardees_.clear();
  oublier();
  releve_ = maintenant;
}

std::optional<LignesTexte> TablesDiphasiquesBase::lire(const QString& table,
                                                       const QStringList& champs,
                                                       QString* erreur) {
  suivre_source();
  if (acces_ == Acces::ouvrir_a_chaque_lecture) {
    const db::Connexion c = db::Connexion::ouvrir_verifiee(chemin_);
    return lire_connexion(c, chemin_, table, champs, erreur);
  }
  const QString cle = table.toLower() + QLatin1Char('\t') + champs.join(QLatin1Char('\t'));
  const auto gardee = gardees_.constFind(cle);
  if (gardee != gardees_.constEnd()) return *gardee;
  auto r = lire_connexion(db::connexion_programme_verifiee(chemin_), chemin_, table, champs, erreur);
  if (r) gardees_.insert(cle, *r);  // a table that failed is tried again at the next read
  return r;
}

std::shared_ptr<const TableNombres> TablesDiphasiques::nombres(const QString& table,
                                                              const QStringList& champs,
                                                              QString* erreur,
                                                              const QStringList& textes_seuls) {
  suivre_source();
  const bool garder = garder_nombres();
  QString cle;
  if (garder) {
    cle = table.toLower() + QLatin1Char('\t') + champs.join(QLatin1Char('\t'));
    const auto gardee = nombres_.constFind(cle);
    if (gardee != nombres_.constEnd()) return *gardee;
  }
  auto lignes = lire(table, champs, erreur);
  if (!lignes) return nullptr;
  auto t = std::make_shared<TableNombres>();
  t->colonnes.assign(champs.size(), std::vector<float>(lignes->size(), 0.0f));
  const QString base = QStringLiteral("diphasique.mdb");
  // The fields read, whole, by their declaration: every number whole, within its range and
  // never empty (no two-phase column gives an empty cell a meaning), the orders the lookups
  // rely on (omega, Pb/Ps and the areas rising), and what the table needs as a whole (a
  // letter no two orifices share).
  const QString refus =
      verifier_table(base, table, int(lignes->size()), champs, cellules_lues(champs, *lignes));
  if (!refus.isEmpty()) {
    *erreur = refus;
    return nullptr;
  }
  for (int c = 0; c < champs.size(); ++c) {
    if (textes_seuls.contains(champs[c])) continue;
    for (qsizetype r = 0; r < lignes->size(); ++r) {
      const LectureCellule lu = lire_cellule(base, table, int(r) + 1, champs[c], (*lignes)[r].at(c));
      if (!lu.ok()) {
        *erreur = lu.refus;
        return nullptr;
      }
      const std::optional<float> v = simple_precision(lu.valeur.value_or(0.0));
      if (!v) {
        const QString cellule = (*lignes)[r].at(c).trimmed();
        *erreur = cellule_endommagee(
            table, r, champs[c],
            QStringLiteral("le nombre %1 dépasse la simple précision").arg(cellule),
            QStringLiteral("number %1 is beyond single precision").arg(cellule));
        return nullptr;
      }
      t->colonnes[c][r] = *v;
    }
  }
  t->textes = std::move(*lignes);
  if (garder) nombres_.insert(cle, t);
  return t;
}

void TablesDiphasiquesMemoire::definir(const QString& table, const QStringList& champs,
                                       const LignesTexte& lignes) {
  tables_.insert(table.toLower(), Table{champs, lignes});
  oublier();
}

std::optional<LignesTexte> TablesDiphasiquesMemoire::lire(const QString& table,
                                                          const QStringList& champs,
                                                          QString* erreur) {
  const QString base = QStringLiteral("diphasique.mdb");
  const auto t = tables_.constFind(table.toLower());
  if (t == tables_.constEnd()) {
    *erreur = table_absente(table, base);
    return std::nullopt;
  }
  QList<int> index;
  for (const QString& champ : champs) {
    const int i = t->champs.indexOf(champ);
    if (i < 0) {
      *erreur = champ_absent(champ, table, base);
      return std::nullopt;
    }
    index.append(i);
  }
  LignesTexte r;
  for (const QStringList& l : t->lignes) {
    QStringList c;
    for (int i : index) c.append(l.value(i));
    r.append(c);
  }
  return r;
}

TablesDiphasiques& tables_diphasiques() {
  if (tables_test) return *tables_test;
  // Follows the program folder: another folder is another file.
  static std::unique_ptr<TablesDiphasiquesBase> tables;
  static unsigned generation = 0;
  if (!tables || generation != generation_dossier_programme()) {
    tables = std::make_unique<TablesDiphasiquesBase>(RenvoiChemin(QStringLiteral("diphasique.mdb")));
    generation = generation_dossier_programme();
  }
  return *tables;
}

void definir_tables_diphasiques(TablesDiphasiques* tables) { tables_test = tables; }

QString cellule_endommagee(const QString& table, qsizetype ligne, const QString& champ,
                           const QString& pourquoi, const QString& why) {
  const QString n = QString::number(ligne + 1);
  return texte_local(QStringLiteral("La table %1 de la base diphasique.mdb est endommagée : "
                                    "ligne %2, champ « %3 », %4.")
                         .arg(table, n, champ, pourquoi),
                     QStringLiteral("Table %1 of database diphasique.mdb is damaged: row %2, "
                                    "field \"%3\", %4.")
                         .arg(table, n, champ, why));
}

std::optional<float> simple_precision(double v) {
  // Checked before the conversion: a double beyond float's range has no float value.
  if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max())) {
    return std::nullopt;
  }
  return static_cast<float>(v);
}

}  // namespace orifex::diphasique
