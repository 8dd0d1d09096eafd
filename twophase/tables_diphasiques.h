#pragma once
// The tables of the two-phase database diphasique.mdb (critical pressure ratios hc, d3colonne
// and d3hc<n>, back-pressure factors facteur_cpression, API 526 orifices SectAPI) behind one
// interface, so that the lookups read the program's file or rows a test fills in.
//
//  - TablesDiphasiquesBase reads a file: either through the program's one connection, each
//    table read once and kept in memory while the file stays the same (the program's way),
//    or opening and closing the file at each read.
//  - TablesDiphasiquesMemoire holds rows set by a test.
// A read that fails names what is missing: the file, a table or a field.
//
// The lookups read a table through nombres(): its numeric fields are read once, when the table
// is first read, each through its column's declaration (common/plages_colonnes.h), and kept as
// numbers until the rows change (a test's definir), so a lookup scans floats instead of texts.
// A cell that is not wholly a number (text, empty, a comma decimal, "Inf"), one outside its
// quantity's range (an eta_c of 1.5, a Kb of 6.9, an area of 0), a number that single
// precision cannot hold, a key or area that breaks the rising order a lookup relies on, or a
// table that does not meet its needs as a whole (an orifice letter empty or given twice)
// refuses the table, naming the file, the row, the field and what it allows: a damaged cell
// never sizes a valve with another value. A reader of a table reads the fields of its needs.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "common/releve_fichier.h"

namespace orifex::diphasique {

// The texts of some fields of every row of a table, in stored order.
using LignesTexte = QList<QStringList>;

// A table as the lookups scan it: for each requested field, its value in every row, in
// stored order (a text field's numbers are 0; its texts stay in `textes`).
struct TableNombres {
  std::vector<std::vector<float>> colonnes;  // [field][row]
  LignesTexte textes;                        // the rows as read
};

class TablesDiphasiques {
 public:
  virtual ~TablesDiphasiques() = default;
  // The fields `champs` of every row of `table`; nullopt, with the reason in `erreur`, when
  // the database, the table or one of the fields cannot be read.
  virtual std::optional<LignesTexte> lire(const QString& table, const QStringList& champs,
                                          QString* erreur) = 0;

  // The fields `champs` of `table` read as numbers (the fields of `textes_seuls` are kept as
  // texts only); nullptr, with the reason in `erreur`, when the table cannot be read or holds
  // a number beyond single precision. Kept while garder_nombres() is true.
  std::shared_ptr<const TableNombres> nombres(const QString& table, const QStringList& champs,
                                              QString* erreur,
                                              const QStringList& textes_seuls = {});

 protected:
  // Whether what was read may be kept until oublier(): false for a source read anew each time.
  virtual bool garder_nombres() const { return true; }
  // Drops what was kept when its source has changed since it was read; called before every
  // read.
  virtual void suivre_source() {}
  void oublier() { nombres_.clear(); }

 private:
  QHash<QString, std::shared_ptr<const TableNombres>> nombres_;  // key: table and fields
};

class TablesDiphasiquesBase : public TablesDiphasiques {
 public:
  enum class Acces { garder, ouvrir_a_chaque_lecture };
  explicit TablesDiphasiquesBase(QString chemin, Acces acces = Acces::garder);
  std::optional<LignesTexte> lire(const QString& table, const QStringList& champs,
                                  QString* erreur) override;
  const QString& chemin() const { return chemin_; }

 protected:
  bool garder_nombres() const override { return acces_ == Acces::garder; }
  // The tables kept are dropped, and read again checked, when the file has changed since they
  // were read (another file renamed over it, a copy put in place): no lookup mixes two files.
  void suivre_source() override;

 private:
  QString chemin_;
  Acces acces_;
  QHash<QString, LignesTexte> gardees_;  // key: table and fields
  std::optional<ReleveFichier> releve_;  // the file as it stood before the tables were read
};

class TablesDiphasiquesMemoire : public TablesDiphasiques {
 public:
  // Sets table `table` with its field names and rows (texts, as the file would hold them).
  void definir(const QString& table, const QStringList& champs, const LignesTexte& lignes);
  void retirer(const QString& table) {
    tables_.remove(table.toLower());
    oublier();
  }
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

// The message of a damaged cell: table, row (0-based `ligne`, shown from 1), field and what is
// wrong with it, in French (`pourquoi`) and English (`why`).
QString cellule_endommagee(const QString& table, qsizetype ligne, const QString& champ,
                           const QString& pourquoi, const QString& why);

// A number read from a table (through its column's declaration, common/plages_colonnes.h)
// taken to single precision, as the lookups scan it; nullopt when single precision cannot hold
// it (a magnitude above its largest value, which would become infinite).
std::optional<float> simple_precision(double valeur);

}  // namespace orifex::diphasique
