#pragma once
// The steam tables of the steam sizing.
//
// Two fixed-column text files of the program folder, read only:
//  - datacs.val: the superheat correction factor Ksh of the API 520 and ASME VIII formulas, by
//    set pressure and relieving temperature. Every line: columns 1-3 the set pressure (bar g),
//    4-6 the last temperature of the line's range (400 for 170 ... 400 °C, 640 for
//    410 ... 640 °C), then 24 fields of 7 characters from column 8, the factor in the first 6.
//  - datacs_iso.val: the steam properties of ISO 4126-1, one line per absolute pressure
//    (ascending, one bar apart, from 1 bar a): columns 1-3 the pressure, 4-6 a number read
//    and not used, 8-14 the reference temperature, then 60 blocks of 21 characters from
//    column 15 for 90, 100 ... 680 °C, each holding the specific volume (characters 1-6), the
//    isentropic exponent (8-13) and the coefficient C (15-20). Block 1 also serves for saturated steam. Below the critical
//    pressure (220.64 bar a) the reference temperature is the saturation temperature; above
//    it, where water has no saturation, it is the pseudo-critical temperature, the lowest
//    relieving temperature the ISO sizing accepts there (see resources/data/gen_steam_coeff.py).
// Each file is a whole grid, as the sizing's lookups take it for granted: datacs.val one line
// per set pressure from 1 to 200 bar g, bar by bar (the steam window's span, that of API 520's
// superheat table), and per range (the 170 ... 400 °C line and the 410 ... 640 °C line);
// datacs_iso.val one line per bar from 1 to 250 bar a. A line missing would let the lookup
// answer with its neighbour's values (the 640 °C line's column for 10 bar g at 250 °C, or an
// interpolation across two bars), so a line missing, one that is no point of the grid or one
// given twice makes the file unreadable, its message naming the line.
// Every number field is read whole, by the rule of every stored number (nombre_entier: blanks
// around it, "." as the decimal point), within the range its quantity allows (a factor Ksh in
// ]0 ; 1], an exponent above 1, a pressure, a volume, a coefficient C above 0 and bounded),
// and the blank column between two fields must hold a space. A form feed or a vertical tab
// beside a number is no blank to that rule, and a tab in a field is (the value stays right).
// A field that is blank, not wholly a number ("1,5", "0.9x5", "2,6336" would read 1, 0.9, 2
// by their leading number), outside its range ("1e308"), or a field that runs over its
// columns makes the whole file unreadable, its message naming the file, the line and the
// column.
//
// Reading both files used to be part of every sizing. They are now parsed once and kept in
// memory for the life of the program; a file that changes on disk (size or date) is read
// again at the next sizing.
//
// Table vapsat of the reference database gives the saturation temperatures of the API 520 and
// ASME codes.
#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <optional>

namespace orifex {

// ---------------------------------------------------------------------------------------
// datacs.val

struct LigneSurchauffe {
  int numero = 0;          // line number in the file, for the messages
  double pression = 0;     // set pressure, bar g (columns 1-3)
  double temperature = 0;  // last temperature of the line's range, °C (columns 4-6)
  std::array<double, 24> facteurs{};
};

class TableSurchauffe {
 public:
  // The grid: set pressures from premiere_pression to derniere_pression bar g, bar by bar,
  // each with a line ending at 400 °C and one ending at 640 °C.
  static constexpr int premiere_pression = 1;
  static constexpr int derniere_pression = 200;

  // Parses the file's contents. nullopt, with the reason in *erreur, when a line is shorter
  // than its 24 fields, a field holds no number, or the lines are not the whole grid.
  static std::optional<TableSurchauffe> lire(const QByteArray& contenu, QString* erreur);

  const QList<LigneSurchauffe>& lignes() const { return lignes_; }

  // The column (0 ... 23) of a relieving temperature: up to 400 °C the columns run from 170 °C,
  // above it from 410 °C, by 10 °C; the first column whose temperature reaches `valtemp` (the
  // first one below 170 °C). nullopt above 640 °C.
  static std::optional<int> colonne(double valtemp);

  // The raw factor of the first line whose pressure reaches `valtarage` and whose temperature
  // reaches `valtemp`, at the column of `valtemp`. nullopt when no line qualifies (or the
  // temperature lies above the last column).
  std::optional<double> facteur(double valtarage, double valtemp) const;
  // The line of the file that factor was read from (numero), nullopt as for facteur.
  std::optional<int> numero_ligne(double valtarage, double valtemp) const;

 private:
  QList<LigneSurchauffe> lignes_;
};

// ---------------------------------------------------------------------------------------
// datacs_iso.val

struct ProprietesVapeur {
  double volume = 0;    // specific volume, m³/kg
  double exposant = 0;  // isentropic exponent
  double c = 0;         // coefficient C of the ISO 4126-1 formula
};

struct LigneVapeurIso {
  int numero = 0;              // line number in the file, for the messages
  double pression = 0;         // bar a (columns 1-3)
  double temp_saturation = 0;  // reference temperature, °C (columns 8-14): the saturation
                               // temperature, the pseudo-critical one above the critical
                               // pressure (the lowest the ISO sizing accepts there)
  std::array<ProprietesVapeur, 60> blocs{};
};

class TableVapeurIso {
 public:
  static constexpr int nombre_blocs = 60;
  // The grid: one line per bar from premiere_pression to derniere_pression bar a.
  static constexpr int premiere_pression = 1;
  static constexpr int derniere_pression = 250;

  // Parses the file's contents. nullopt, with the reason in *erreur, when a line is shorter
  // than its 60 blocks, a field holds no number, or the lines are not one per bar of the grid.
  static std::optional<TableVapeurIso> lire(const QByteArray& contenu, QString* erreur);

  const QList<LigneVapeurIso>& lignes() const { return lignes_; }

  // Temperature of block j (1 ... 60): 90 + 10 (j - 1) °C.
  static double temperature_bloc(int j) { return 90.0 + 10.0 * (j - 1); }
  // The first block whose temperature reaches `valtemp`; nullopt above 680 °C.
  static std::optional<int> bloc(double valtemp);

  // The two rows that bracket an absolute pressure: the upper row is the first whose pressure
  // reaches p, the lower row the first whose pressure + 1 reaches p (indexes into lignes()).
  struct Encadrement {
    int basse = -1;
    int haute = -1;
  };
  // nullopt when p lies outside the table: above the last row, below the first, or in a gap
  // of the table where the two rows coincide and p is not their pressure.
  std::optional<Encadrement> encadrement(double p) const;

  // The three values of block j at absolute pressure p, interpolated between the bracketing
  // rows and each rounded to 4 decimals. nullopt when p lies outside the table.
  std::optional<ProprietesVapeur> proprietes(double p, int j) const;

 private:
  QList<LigneVapeurIso> lignes_;
};

// ---------------------------------------------------------------------------------------
// vapsat

struct LigneVapsat {
  double tarage = 0;  // pressure key, kg/cm² (absolute, whole numbers)
  double index = 0;   // saturation temperature, °C
};

// ---------------------------------------------------------------------------------------
// Where the sizing finds its steam tables.

class TablesVapeur {
 public:
  virtual ~TablesVapeur() = default;
  // nullptr, with a message for the user in *erreur, when the file is missing or unreadable.
  virtual std::shared_ptr<const TableSurchauffe> surchauffe(QString* erreur) const = 0;
  virtual std::shared_ptr<const TableVapeurIso> iso(QString* erreur) const = 0;
  // nullopt when the table cannot be read. Rows in stored order.
  virtual std::optional<QList<LigneVapsat>> vapsat() const = 0;
};

// The program folder's files (RenvoiChemin("datacs.val"), RenvoiChemin("datacs_iso.val")),
// parsed once and kept, and table vapsat of its orifex.mdb, read at each lookup.
class TablesVapeurProgramme : public TablesVapeur {
 public:
  std::shared_ptr<const TableSurchauffe> surchauffe(QString* erreur) const override;
  std::shared_ptr<const TableVapeurIso> iso(QString* erreur) const override;
  std::optional<QList<LigneVapsat>> vapsat() const override;
};

// The source the steam sizing reads: the program folder.
TablesVapeur& tables_vapeur();

// Forgets the parsed files, so that the next sizing reads them again (benchmarks, tests).
void vider_cache_tables_vapeur();

// The parsing of a file given by its path, through the cache (nullptr with the reason in
// *erreur when it cannot be read).
std::shared_ptr<const TableSurchauffe> charger_table_surchauffe(const QString& chemin,
                                                                QString* erreur);
std::shared_ptr<const TableVapeurIso> charger_table_vapeur_iso(const QString& chemin,
                                                               QString* erreur);

}  // namespace orifex
