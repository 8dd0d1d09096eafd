#pragma once
// Selection of the valve: the API 526 orifice for the required area, the row of the valve
// series table for that orifice, the flange sizes and ratings of the chosen standard, the model
// designation, and the pipeline that runs the limit checks in their order. Free of widgets: the
// selection window implements `VueSelection` and shows the messages the pipeline hands back;
// what its choices write into the item is written here, the item passed by the window.
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "sizing/capacite.h"
#include "sizing/limites.h"
#include "sizing/materiaux.h"

namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

// A row of the orifice table `sectapi`.
struct LigneOrifice {
  QString symbole;        // "Symbol buse"
  float section = 0;      // "section", cm2
  float section_sq = 0;   // "section sqinch", in2
  float sectionR = 0;     // "sectionR", cm2
  float sectionR_sq = 0;  // "sectionR sqinch", in2
};

// A row of a valve series table (`table_serie`): the fields the selection copies into the
// item, as stored (texts).
struct LigneSerie {
  QString buse;  // "Buse symbol"
  QString classepression;
  QString dn_entree_ansi, dn_sortie_ansi, dn_entree_pn, dn_sortie_pn, dn_entree_isopn,
      dn_sortie_isopn;
  QString rating_entree_ansi, rating_entree_pn, rating_entree_isopn, rating_sortie_ansi,
      rating_sortie_pn, rating_sortie_isopn;
  QString tarage_maxi_api, tarage_maxi_pn;
  QString cpression_constante_api, cpression_equilibree_api, cpression_constante_pn;
  QString entraxea, entraxeb, hauteur, poidsunit;
  QString tarage_mini, tarage_mini_soufflet;
  QString tarage_maxi_moins29;  // "Tarage maxi -29°C"
  QString tarage_maxi_moins60;  // "tarage maxi -60°C"
};
LigneSerie lire_ligne_serie(const QSqlRecord& ligne);
QList<LigneSerie> lire_serie(const QList<QSqlRecord>& lignes);

// The reference tables the selection reads, each in the form the selection uses: by default
// the program's tables held in memory (common/tables_reference.h), whose forms are made once
// per load, so that a selection reads no database and converts no row; or the database file
// given, read at each call. A table that cannot be read is nullopt (nullptr).
class SourceSelection {
 public:
  SourceSelection() = default;  // the program folder's orifex.mdb, in memory
  explicit SourceSelection(QString chemin) : chemin_(std::move(chemin)) {}

  std::optional<QList<LigneOrifice>> orifices() const;
  // The rows of the series table `table`, for the row of the selected orifice.
  std::shared_ptr<const QList<LigneSerie>> serie(const QString& table) const;
  // Any table as stored (the table viewers, the orifice lists).
  std::optional<QList<QSqlRecord>> lignes(const QString& table) const;
  TablePression pression_temperature(const QString& table) const;
  TableTarageMini tarage_mini(const QString& table) const;
  TableBruit bruit() const;

 private:
  QString chemin_;  // empty: the program's tables in memory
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
// The first row of a series table for the letter, or nothing.
std::optional<QSqlRecord> ligne_serie(const QList<QSqlRecord>& serie, const QString& symbolbuse);
const LigneSerie* ligne_serie(const QList<LigneSerie>& serie, const QString& symbolbuse);
// Copies the fields of a series row into the members; the low-temperature fields follow the
// API 526 edition.
void copier_ligne_serie(const LigneSerie& ligne, ArticleCourant& a);
void copier_ligne_serie(const QSqlRecord& ligne, ArticleCourant& a);
// Inlet and outlet sizes and ratings of the chosen flange standard.
void brides_entree_sortie(ArticleCourant& a);
// The model designation: inlet size . letter . outlet size ("3.L.4").
QString compose_figure(ArticleCourant& a);

// The choices of the selection window, written into the item: the flange standard and the
// body material picked.
void choisir_norme_brides(ArticleCourant& a, NormeBrides norme);
void choisir_matiere(ArticleCourant& a, const QString& matierecorps);

// A pressure class picked for the held body material and edition.
enum class IssueClasse {
  Refusee,     // the class does not exist for the material: nothing written
  SansTables,  // no series for it: the class is written, the earlier tables stay and must not
               // serve
  Retenue,     // the class and its tables are written
};
// Writes `norme`, `indice_classe` and the class's tables, and marks the class as chosen
// (`indicateur_classe` "9"). Returns how the choice ended.
IssueClasse choisir_classe(ArticleCourant& a, EtatProgramme& e, const ClassePression& classe);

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
// The formula windows the calculation button shows, in order: that window, and for flashing
// superheated water sized from its flow the steam window of its flashed part after the water
// part's liquid window, each part beside its own equation.
QStringList fenetres_formule_calcul(const ArticleCourant& a);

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

// `selection_orifice`: orifice, series row, designation and the eight checks in their order,
// written into the item and the program state. ok when every check passed (the minimum set
// pressure included).
ResultatSelection selection_orifice(VueSelection& vue, const SourceSelection& source,
                                    ArticleCourant& a, EtatProgramme& e);
// The rated capacity of the selected valve by fluid: whether one was found (a liquid's
// messages shown); nothing for a fluid other than liquid, gas or steam.
// `index_unite_debit_gaz` is the position of the gas window's flow-unit list.
std::optional<bool> debit_maxi_soupape(ArticleCourant& a, EtatProgramme& e,
                                       const SourceSelection& source, int index_unite_debit_gaz);

// The rated capacity, noise and force by fluid. Not ok, with its message, when a gas or steam
// has lost its required area; a liquid is ok whatever its capacity gave.
ResultatSelection capacite_soupape(const SourceSelection& source, int index_unite_debit_gaz,
                                   ArticleCourant& a, EtatProgramme& e);
}  // namespace orifex
