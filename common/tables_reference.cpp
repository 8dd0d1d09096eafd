#include "common/tables_reference.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <vector>

#include "common/base.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/nombres.h"
#include "common/plages_colonnes.h"
#include "common/releve_fichier.h"

namespace orifex {

namespace {

// Column names are compared without regard to case (QSqlRecord::indexOf does so).
QVariant valeur(const QSqlRecord& r, const char* colonne) {
  const int i = r.indexOf(QString::fromUtf8(colonne));
  return i < 0 ? QVariant() : r.value(i);
}

// The first cell of the form being made that its column's declaration refuses, with its row
// and column.
struct CelluleRefusee {
  QSqlRecord ligne;
  QString champ;
  QVariant valeur;
  bool absente = false;  // the table has no such column
};
// The refusal of the form being made and the table it is made of (forme_reference sets them
// around the former); none outside one.
std::optional<CelluleRefusee>* refus_en_cours = nullptr;
const QString* table_en_cours = nullptr;

// The file whose declarations the reference tables follow, whatever the file is called.
const QString& base_reference() {
  static const QString b = QStringLiteral("orifex.mdb");
  return b;
}

// Why the last read of each table was refused, by table name in lower case.
QHash<QString, QString>& refus_par_table() {
  static QHash<QString, QString> r;
  return r;
}

// Why the last read of each table failed for its database (a damaged page, the file locked or
// missing), by table name in lower case.
QHash<QString, QString>& panne_par_table() {
  static QHash<QString, QString> r;
  return r;
}

// A cell read through its column's declaration: nullopt when it holds no value that the
// declaration lets it hold; the first cell the declaration refuses (not wholly a number,
// outside its range, empty where that has no meaning, a column the table lacks or that is
// not declared) refuses the form being made. Outside a form (no table named) nothing is
// read.
Cellule cellule(const QSqlRecord& r, const QString& colonne) {
  const int i = r.indexOf(colonne);
  const QString champ = i < 0 ? colonne : r.fieldName(i);
  const QVariant v = i < 0 ? QVariant() : r.value(i);
  const QString table = table_en_cours ? *table_en_cours : QString();
  const LectureCellule lu = lire_cellule(base_reference(), table, 0, champ, v);
  if (!lu.ok() || i < 0) {
    if (refus_en_cours && !*refus_en_cours) *refus_en_cours = CelluleRefusee{r, champ, v, i < 0};
    return std::nullopt;
  }
  return lu.valeur;
}

Cellule cellule(const QSqlRecord& r, const char* colonne) {
  return cellule(r, QString::fromUtf8(colonne));
}

// The reason a read of `table` through `base` failed, kept for raison_table_reference; a table
// that the database simply lacks keeps none (its readers say it is missing). The callers have
// cleared the table's last refusal before reading.
void noter_panne(const db::Connexion& base, const QString& table) {
  if (base.panne() == db::Panne::Autre && base.ok() && !base.table_existe(table)) {
    // A table the sizing or the selection needs is named as missing: no value stands in
    // for it. Another is passed over by its reader.
    if (table_requise(base_reference(), table)) {
      panne_par_table().insert(
          table.toLower(),
          message_table_manquante(QFileInfo(base.chemin()).fileName(), table));
    } else {
      panne_par_table().remove(table.toLower());
    }
    return;
  }
  const QString fichier = QFileInfo(base.chemin()).fileName();
  const QString raison =
      texte_local(QStringLiteral("La table %1 de la base %2 ne peut pas être lue : %3.")
                      .arg(table, fichier, db::raison_echec(base)),
                  QStringLiteral("Table %1 of database %2 cannot be read: %3.")
                      .arg(table, fichier, db::raison_echec(base)));
  panne_par_table().insert(table.toLower(), raison);
  // Because of the file (damaged, locked, cannot be read) rather than a missing table or
  // database: that is also the table's refusal, so that its reader says damage where it would
  // say a table to complete or a table missing.
  switch (base.panne()) {
    case db::Panne::Aucune:
    case db::Panne::Absente:
    case db::Panne::Autre:
      break;
    default:
      refus_par_table().insert(table.toLower(), raison);
  }
}

// `faire` over `lignes`, or nullptr when a cell refuses the table; the refusal is kept for
// refus_table_reference.
std::shared_ptr<const void> former(const QString& chemin, const QString& table,
                                   const QList<QSqlRecord>& lignes,
                                   detail::FaiseurForme faire) {
  std::optional<CelluleRefusee> refus;
  std::optional<CelluleRefusee>* avant = refus_en_cours;
  const QString* table_avant = table_en_cours;
  refus_en_cours = &refus;
  table_en_cours = &table;
  std::shared_ptr<const void> f = faire(lignes);
  refus_en_cours = avant;
  table_en_cours = table_avant;
  const QString base = QFileInfo(chemin.isEmpty() ? RenvoiChemin(QStringLiteral("orifex.mdb"))
                                                  : chemin)
                           .fileName();
  QString raison;
  if (refus) {
    const int ligne = int(lignes.indexOf(refus->ligne)) + 1;
    raison = lire_cellule(base_reference(), table, ligne, refus->champ, refus->valeur, base).refus;
    if (refus->absente && colonne_declaree(base_reference(), table, refus->champ)) {
      raison = message_colonne_absente(base, table, refus->champ);
    }
  } else {
    // The whole table by its declaration, the columns the reader did not take included: every
    // declared cell, the orders and what the table needs as a whole (a letter no two orifices
    // share...).
    raison = verifier_table(base_reference(), table, int(lignes.size()), colonnes_lues(lignes),
                            cellules_lues(lignes), base);
  }
  if (raison.isEmpty()) {
    refus_par_table().remove(table.toLower());
    return f;
  }
  refus_par_table().insert(table.toLower(), raison);
  return nullptr;
}

// A table of the program folder's orifex.mdb as read, with the forms made of its rows.
struct TableEnMemoire {
  QList<QSqlRecord> lignes;
  std::vector<std::pair<const void*, std::shared_ptr<const void>>> formes;
};

// The program's reference tables and the connection they are read through, for the program
// folder of `generation`. Used from the thread of the windows only, as every connection.
struct Memoire {
  unsigned generation = 0;
  bool suivie = false;  // generation says which folder the tables come from
  std::unique_ptr<db::Connexion> base;
  // The file as it stood when the connection was opened, before its first table was read:
  // another look that differs (another file renamed over it, a copy put in place, a write by
  // an editor of another program) drops every table held.
  std::optional<ReleveFichier> releve;
  QHash<QString, TableEnMemoire> tables;

  void vider() {
    tables.clear();
    base.reset();
    releve.reset();
  }
};

QByteArray chemin_reference() {
  return QFile::encodeName(RenvoiChemin(QStringLiteral("orifex.mdb")));
}

Memoire& memoire_seule() {
  static Memoire m;
  return m;
}

// The tables of the program folder as it is now: another folder empties them.
Memoire& memoire() {
  Memoire& m = memoire_seule();
  const unsigned g = generation_dossier_programme();
  if (!m.suivie || m.generation != g) {
    m.vider();
    m.generation = g;
    m.suivie = true;
  }
  // Another file renamed over the one the tables came from (as installers put a new version
  // in place), a copy put in place under the same name, a write by another program, or the
  // file gone: the tables are read again from what the path names now, checked, never kept
  // from the old file, so that no calculation mixes the tables of two files with the editors
  // and the accessories, which read the file itself. Unchanged, this costs one stat.
  if (m.base && (relever_attributs(chemin_reference()) != m.releve || m.base->fichier_remplace())) {
    m.vider();
  }
  return m;
}

// The connection is closed with the application, while its database driver is still there.
void fermer_avec_l_application() {
  static bool inscrit = false;
  if (inscrit || !QCoreApplication::instance()) return;
  inscrit = true;
  qAddPostRoutine([] { memoire_seule().vider(); });
}

// The table held in memory, read now when it is not held yet; nullptr when the database or
// the table cannot be read (nothing is kept then: the next read tries again).
TableEnMemoire* table_en_memoire(const QString& table) {
  Memoire& m = memoire();
  const auto t = m.tables.find(table);
  if (t != m.tables.end()) return &t.value();
  refus_par_table().remove(table.toLower());
  if (!m.base) {
    // Looked at before it is opened: a change while the tables are read is seen at the next.
    m.releve = relever_attributs(chemin_reference());
    // Checked whole when opened: a damaged page may read without error and give one row
    // twice and lose another.
    m.base = std::make_unique<db::Connexion>(
        db::Connexion::ouvrir_verifiee(RenvoiChemin(QStringLiteral("orifex.mdb"))));
    fermer_avec_l_application();
  }
  // And again before a table is first read, when the file has changed since it was found
  // sound (a backup copied over it keeps its name, and may keep its times, not its time of
  // change); unchanged, this costs one stat.
  if (!m.base->ok() || !m.base->verifier()) {
    noter_panne(*m.base, table);
    m.base.reset();
    return nullptr;
  }
  auto lignes = m.base->lignes(table);
  if (!lignes) {
    noter_panne(*m.base, table);
    return nullptr;
  }
  panne_par_table().remove(table.toLower());
  return &m.tables.insert(table, TableEnMemoire{std::move(*lignes), {}}).value();
}

std::optional<LigneCoefficients> premiere_ligne_coefficients(const QList<QSqlRecord>& lignes) {
  if (lignes.isEmpty()) return std::nullopt;
  const QSqlRecord& r = lignes.first();
  return LigneCoefficients{cellule(r, "GAZ"), cellule(r, "Vapeur"), cellule(r, "Liquide")};
}

QList<LigneSectapi> lire_sectapi(const QList<QSqlRecord>& lignes) {
  return chaque_ligne<LigneSectapi>(lignes, [](const QSqlRecord& l) {
    return LigneSectapi{texte_cellule(l, "Symbol buse"), nombre_requis(l, "Section"),
                        nombre_requis(l, "Section sqinch"), cellule(l, "SectionR"),
                        cellule(l, "SectionR sqinch")};
  });
}

QList<GazParfait> lire_gaz_parfaits(const QList<QSqlRecord>& lignes) {
  return chaque_ligne<GazParfait>(lignes, [](const QSqlRecord& l) {
    // The relative density is not read by the sizing (the gas window derives it from M), but
    // a stored number column holds a number or nothing.
    texte_nombre_cellule(l, "Densité");
    return GazParfait{texte_cellule(l, "Nom Français"), texte_cellule(l, "Nom Anglais"),
                      texte_nombre_cellule(l, "Masse Moléculaire"),
                      texte_nombre_cellule(l, "Cp/cv")};
  });
}

QList<LigneCoefficientC> lire_coefficients_c(const QList<QSqlRecord>& lignes) {
  return chaque_ligne<LigneCoefficientC>(lignes, [](const QSqlRecord& l) {
    return LigneCoefficientC{texte_nombre_cellule(l, "c"), texte_nombre_cellule(l, "k")};
  });
}

QList<LigneCorrection> lire_correction(const QList<QSqlRecord>& lignes) {
  return chaque_ligne<LigneCorrection>(lignes, [](const QSqlRecord& l) {
    return LigneCorrection{nombre_requis(l, "pourcentage"), nombre_requis(l, "coefficient")};
  });
}

TablesBase& base_programme() {
  static TablesBase base;
  return base;
}

TablesReference*& source() {
  static TablesReference* s = nullptr;
  return s;
}

}  // namespace

namespace detail {

std::shared_ptr<const void> forme_en_memoire(const QString& table, const void* cle,
                                             FaiseurForme faire) {
  const TableEnMemoire* t = table_en_memoire(table);
  if (!t) return nullptr;
  for (const auto& [c, f] : t->formes) {
    if (c == cle) return f;
  }
  // The rows are copied (shared): making the form may read other tables into memory.
  const QList<QSqlRecord> lignes = t->lignes;
  std::shared_ptr<const void> f = former({}, table, lignes, faire);
  if (!f) return nullptr;  // a refused table is formed again at its next read
  // Found again: making the form may have read other tables into memory.
  if (TableEnMemoire* u = table_en_memoire(table)) u->formes.emplace_back(cle, f);
  return f;
}

std::shared_ptr<const void> forme_fichier(const QString& chemin, const QString& table,
                                          FaiseurForme faire) {
  const auto lignes = lignes_reference(chemin, table);
  if (!lignes) return nullptr;
  return former(chemin, table, *lignes, faire);
}

}  // namespace detail

void recharger_tables_reference() { memoire_seule().vider(); }

QString nom_table(TableCoefficients table) {
  switch (table) {
    case TableCoefficients::Api52093:
      return QStringLiteral("api52093");
    case TableCoefficients::Api520avec:
      return QStringLiteral("api520avec");
    case TableCoefficients::IsoCoeffecoul:
      return QStringLiteral("iso_coeffecoul");
  }
  return {};
}

QString nom_table(TableCorrection table) {
  switch (table) {
    case TableCorrection::Gazcpresv10:
      return QStringLiteral("gazcpresv10");
    case TableCorrection::Gazcpresv16:
      return QStringLiteral("gazcpresv16");
    case TableCorrection::Liqcpresv:
      return QStringLiteral("liqcpresv");
  }
  return {};
}

std::optional<QList<QSqlRecord>> lignes_reference(const QString& chemin, const QString& table) {
  if (chemin.isEmpty()) {
    const TableEnMemoire* t = table_en_memoire(table);
    if (!t) return std::nullopt;
    return t->lignes;
  }
  refus_par_table().remove(table.toLower());
  db::Connexion base = db::Connexion::ouvrir_verifiee(chemin);
  auto lignes = base.ok() ? base.lignes(table) : std::nullopt;
  if (lignes) {
    panne_par_table().remove(table.toLower());
  } else {
    noter_panne(base, table);
  }
  return lignes;
}

QString texte_cellule(const QSqlRecord& r, const char* colonne) {
  const QVariant v = valeur(r, colonne);
  return v.isNull() ? QString() : v.toString();
}

double nombre_cellule(const QSqlRecord& r, const QString& colonne) {
  return cellule(r, colonne).value_or(0.0);
}

double nombre_cellule(const QSqlRecord& r, const char* colonne) {
  return cellule(r, colonne).value_or(0.0);
}

QString texte_nombre_cellule(const QSqlRecord& r, const char* colonne) {
  cellule(r, colonne);
  const QString t = texte_cellule(r, colonne);
  return texte_nombre_entier(t).value_or(t);
}

double nombre_requis(const QSqlRecord& r, const char* colonne) {
  return nombre_cellule(r, colonne);
}

QString texte_nombre_requis(const QSqlRecord& r, const char* colonne) {
  return texte_nombre_cellule(r, colonne);
}

QString refus_table_reference(const QString& table) {
  return refus_par_table().value(table.toLower());
}

QString raison_table_reference(const QString& table) {
  const QString refus = refus_table_reference(table);
  return refus.isEmpty() ? panne_par_table().value(table.toLower()) : refus;
}

bool montrer_refus_reference(const QString& titre, const QString& table) {
  const QString refus = raison_table_reference(table);
  if (refus.isEmpty()) return false;
  avertir(titre, refus);
  return true;
}

void montrer_choix_refuse(const QString& titre, const QString& table, const QString& texte) {
  if (montrer_refus_reference(titre, table)) return;
  avertir(titre,
          texte_local(QStringLiteral("« %1 » ne répond plus à sa ligne de la table « %2 », qui a "
                                     "changé depuis que la liste a été remplie : rien n'est "
                                     "repris. La liste est relue : choisissez à nouveau.")
                          .arg(texte.trimmed(), table),
                      QStringLiteral("\"%1\" no longer matches its row of table \"%2\", which "
                                     "has changed since the list was filled: nothing is taken. "
                                     "The list is read again: pick again.")
                          .arg(texte.trimmed(), table)));
}

std::optional<LigneCoefficients> TablesBase::coefficients(TableCoefficients table) const {
  const auto f = forme_reference<&premiere_ligne_coefficients>(chemin_, nom_table(table));
  return f ? *f : std::nullopt;
}

std::optional<QList<LigneSectapi>> TablesBase::sectapi() const {
  return valeur_reference<&lire_sectapi>(chemin_, QStringLiteral("sectapi"));
}

std::optional<QList<GazParfait>> TablesBase::gaz_parfaits() const {
  return valeur_reference<&lire_gaz_parfaits>(chemin_, QStringLiteral("gazparfaits"));
}

std::optional<QList<LigneCoefficientC>> TablesBase::coefficients_c() const {
  return valeur_reference<&lire_coefficients_c>(chemin_, QStringLiteral("coefficientC"));
}

std::optional<QList<LigneCorrection>> TablesBase::correction(TableCorrection table) const {
  return valeur_reference<&lire_correction>(chemin_, nom_table(table));
}

TablesMemoire TablesMemoire::copie(const TablesReference& s) {
  TablesMemoire m;
  for (TableCoefficients t : {TableCoefficients::Api52093, TableCoefficients::Api520avec,
                              TableCoefficients::IsoCoeffecoul}) {
    m.coefficients_[static_cast<int>(t)] = s.coefficients(t);
  }
  m.sectapi_ = s.sectapi();
  m.gaz_parfaits_ = s.gaz_parfaits();
  m.coefficients_c_ = s.coefficients_c();
  for (TableCorrection t :
       {TableCorrection::Gazcpresv10, TableCorrection::Gazcpresv16, TableCorrection::Liqcpresv}) {
    m.corrections_[static_cast<int>(t)] = s.correction(t);
  }
  return m;
}

TablesReference& tables_reference() {
  TablesReference* s = source();
  return s ? *s : base_programme();
}

void definir_tables_reference(TablesReference* tables) { source() = tables; }

namespace {

// A chemical name without its leading locants ("1-", "1,3-", "2,2-") or "normal" prefix ("N-").
QString nom_sans_prefixe(const QString& nom) {
  static const QRegularExpression prefixe(QStringLiteral("^(?:\\d+(?:,\\d+)*-|N-)+"),
                                          QRegularExpression::CaseInsensitiveOption);
  QString n = nom.trimmed();
  n.remove(prefixe);
  return n;
}

}  // namespace

bool avant_en_ordre_chimique(const QString& a, const QString& b) {
  const int c = QString::compare(nom_sans_prefixe(a), nom_sans_prefixe(b), Qt::CaseInsensitive);
  if (c != 0) return c < 0;
  return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

}  // namespace orifex
