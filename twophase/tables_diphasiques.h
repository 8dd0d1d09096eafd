#pragma once
// The tables of the two-phase database diphasique.mdb (critical pressure ratios hc, d3colonne
// and d3hc<n>, back-pressure factors facteur_cpression, API 526 orifices SectAPI) behind one
// interface, so that the lookups read the program's file or rows a test fills in.
//
//  - TablesDiphasiquesBase reads a file: either through the program's one connection, each
//    table read once and kept in memory (the program's way), or opening and closing the file
//    at each read.
//  - TablesDiphasiquesMemoire holds rows set by a test.
// A read that fails names what is missing: the file, a table or a field.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orifex::diphasique {

// The texts of some fields of every row of a table, in stored order.
using LignesTexte = QList<QStringList>;

class TablesDiphasiques {
 public:
  virtual ~TablesDiphasiques() = default;
  // The fields `champs` of every row of `table`; nullopt, with the reason in `erreur`, when
  // the database, the table or one of the fields cannot be read.
  virtual std::optional<LignesTexte> lire(const QString& table, const QStringList& champs,
                                          QString* erreur) = 0;
};

class TablesDiphasiquesBase : public TablesDiphasiques {
 public:
  enum class Acces { garder, ouvrir_a_chaque_lecture };
  explicit TablesDiphasiquesBase(QString chemin, Acces acces = Acces::garder);
  std::optional<LignesTexte> lire(const QString& table, const QStringList& champs,
                                  QString* erreur) override;
  const QString& chemin() const { return chemin_; }

 private:
  QString chemin_;
  Acces acces_;
  QHash<QString, LignesTexte> gardees_;  // key: table and fields
};

class TablesDiphasiquesMemoire : public TablesDiphasiques {
 public:
  // Sets table `table` with its field names and rows (texts, as the file would hold them).
  void definir(const QString& table, const QStringList& champs, const LignesTexte& lignes);
  void retirer(const QString& table) { tables_.remove(table.toLower()); }
  std::optional<LignesTexte> lire(const QString& table, const QStringList& champs,
                                  QString* erreur) override;

 private:
  struct Table {
    QStringList champs;
    LignesTexte lignes;
  };
  QHash<QString, Table> tables_;
};

// The program's tables: diphasique.mdb of the program folder, kept in memory. A test may put
// its own in their place (nullptr puts the program's back).
TablesDiphasiques& tables_diphasiques();
void definir_tables_diphasiques(TablesDiphasiques* tables);

// A number as the tables hold it: blanks anywhere ignored, then the leading number, "." as the
// decimal point; 0 without one. Taken to single precision.
float nombre_table(const QString& texte);

}  // namespace orifex::diphasique
