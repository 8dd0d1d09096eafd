#pragma once
// Selection of the valve: the API 526 orifice for the required area, the row of the valve
// series table for that orifice, the flange sizes and ratings of the chosen standard, the model
// designation, and the pipeline that runs the limit checks in their order. Free of widgets: the
// selection window implements `VueSelection` and shows the messages the pipeline hands back.
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <memory>
#include <optional>

#include "sizing/capacite.h"
#include "sizing/limites.h"

namespace orifex {

struct ArticleCourant;

namespace db {
class Connexion;
}

// A row of the orifice table `sectapi`.
struct LigneOrifice {
  QString symbole;        // "Symbol buse"
  float section = 0;      // "section", cm2
  float section_sq = 0;   // "section sqinch", in2
  float sectionR = 0;     // "sectionR", cm2
  float sectionR_sq = 0;  // "sectionR sqinch", in2
};

// The reference tables the selection reads, from the program folder's orifex.mdb. Each read
// goes to the database, so corrections made in the table editors count at once. A table that
// cannot be read is nullopt.
class SourceSelection {
 public:
  SourceSelection();  // the program folder's orifex.mdb
  explicit SourceSelection(const QString& chemin);
  ~SourceSelection();
  SourceSelection(const SourceSelection&) = delete;
  SourceSelection& operator=(const SourceSelection&) = delete;

  std::optional<QList<LigneOrifice>> orifices() const;
  std::optional<QList<QSqlRecord>> lignes(const QString& table) const;
  TablePression pression_temperature(const QString& table) const;
  TableTarageMini tarage_mini(const QString& table) const;
  TableBruit bruit() const;

 private:
  std::unique_ptr<db::Connexion> base_;
};

// The orifice for the item: by the required area in in2 (`s9_sq`) against "section sqinch"
// (API 520 with a flow) or "sectionR sqinch" (ASME VIII with a flow, ISO 4126-1), the first
// row that reaches it; by its letter (`symbolbuse`) for an imposed orifice.
std::optional<LigneOrifice> choisir_orifice(const QList<LigneOrifice>& orifices,
                                            const ArticleCourant& a);
// A letter picked in the orifice list: `symbolbuse`, `s9` and `s9_sq` from its row (the
// "sectionR" areas for codes "3" and "4"). False when `sectapi` has no such letter.
bool prendre_orifice_liste(const QList<LigneOrifice>& orifices, const QString& lettre,
                           ArticleCourant& a);

// The series-row members emptied at the start of each selection.
void vider_ligne_serie(ArticleCourant& a);
// The first row of a series table for the letter, or nullopt.
std::optional<QSqlRecord> ligne_serie(const QList<QSqlRecord>& serie, const QString& symbolbuse);
// Copies the fields of a series row into the members; the low-temperature fields follow the
// API 526 edition.
void copier_ligne_serie(const QSqlRecord& ligne, ArticleCourant& a);
// Inlet and outlet sizes and ratings of the chosen flange standard.
void brides_entree_sortie(ArticleCourant& a);
// The model designation: inlet size . letter . outlet size ("3.L.4").
QString compose_figure(ArticleCourant& a);

// An orifice of the series as the orifice lists show it.
struct OrificeSerie {
  QString buse;
  QString dimensions;  // inlet & "-" & outlet, in the held standard's sizes
  bool operator==(const OrificeSerie&) const = default;
};
// Every row of the series (imposed orifice), or with `section_mini` only those whose "section"
// reaches it ("Changer orifice"). The six size members keep the last row read.
QList<OrificeSerie> orifices_serie(const QList<QSqlRecord>& serie, ArticleCourant& a,
                                   std::optional<double> section_mini = std::nullopt);

// The formula window of the current case: of the required-flow case, or of the imposed orifice.
QString fenetre_formule(const ArticleCourant& a, bool orifice_impose);

// The selection window as the pipeline drives it.
class VueSelection : public VueControles {
 public:
  virtual void afficher_figure(const QString& texte) = 0;  // Text_fig
};

// The message of a selection refused because a flow was given and the required area has been
// cleared (or changed) in the entry window since.
QString texte_section_modifiee();

// What a step of the selection tells its window: whether it went through, and the messages of
// its refusals and checks in the order they arose, for the window to show (afficher_messages).
struct ResultatSelection {
  bool ok = true;
  QList<MessageControle> messages;
};

// `selection_orifice`: orifice, series row, designation and the eight checks in their order.
// ok when every check passed (the minimum set pressure included).
ResultatSelection selection_orifice(VueSelection& vue, const SourceSelection& source);

// The rated capacity, noise and force by fluid; the gas reads the gas window's flow-unit
// position. Not ok, with its message, when the required area is missing.
ResultatSelection capacite_soupape(const SourceSelection& source, int index_unite_debit_gaz);

}  // namespace orifex
