#pragma once
// The back-pressure operations of the three fluids. When a back pressure other than 0 is
// confirmed, the entry window asks whether it is constant or variable; the answer sets
// naturecpression, the relieving pressure plouvert and the correction factor held in
// correction_cpression (Kb for gas and steam, Kw for liquid). A variable back pressure of more
// than 10 % of the set pressure forces a balanced bellows and reads the bellows' correction
// table; above 50 % it is refused, as a constant back pressure above 90 % of the relieving
// pressure is (gas, steam).
//
// The operations work on the item record they are given and show nothing: how they ended
// (IssueContrepression) and their messages come back as data; the dialog shows the messages
// and hands the outcome to its entry window. They write the entry window's controls (bellows
// box and list, back-pressure caption, spring setting) through VueContrepression; without a
// view (tests, or a window not loaded) only the record changes.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "common/tables_reference.h"
#include "sizing/fin_saisie.h"
#include "sizing/issue.h"

namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

class VueContrepression {
 public:
  virtual ~VueContrepression() = default;
  virtual void activer_liste_soufflet(bool actif) = 0;          // Combo_soufflet
  virtual void texte_soufflet(const QString& texte) = 0;        // saisie_soufflet
  virtual void legende_contrepression(const QString& t) = 0;    // Label_cpression
  virtual void afficher_reglage_ressort(const QString& t) = 0;  // Label_reglageressort
  virtual void decharger_dialogue() = 0;                        // the dialog before a notice
};

// The back-pressure row's caption at a back pressure of 0 (atmospheric), and every caption the
// row can show: its own, the same at 0, and the constant and variable natures the operations
// below write, so that the window can keep the room of the longest.
QString legende_contrepression_atm();
QStringList legendes_contrepression();

enum class IssueContrepression {
  Acceptee,        // the back pressure stands
  Refusee,         // refused: the window puts the focus back on the back pressure
  SouffletImpose,  // a variable back pressure above 10 % has forced a balanced bellows
  Negligeable,     // a liquid's variable back pressure of 10 % or less
};
using ResultatContrepression = Issue<IssueContrepression>;

// Gas: constant (opt_cpressionconstgaz) and variable (opt_cpressionvargaz).
ResultatContrepression opt_cpressionconstgaz(ArticleCourant& a, VueContrepression* vue = nullptr);
ResultatContrepression opt_cpressionvargaz(ArticleCourant& a, EtatProgramme& e,
                                           VueContrepression* vue = nullptr);
// Steam: the same family with the steam window's messages; the variable operation ends by
// computing the steam area (calcul_section_vapeur), whose refusal refuses the operation.
ResultatContrepression opt_vapcpressionconstgaz(ArticleCourant& a,
                                                VueContrepression* vue = nullptr);
ResultatContrepression opt_vapcpressionvargaz(ArticleCourant& a, EtatProgramme& e,
                                              VueContrepression* vue = nullptr);
// Liquid: the constant operation refuses nothing and sets Kw = 1; the variable one reads
// liqcpresv.
ResultatContrepression opt_liqcpressionconst(ArticleCourant& a, VueContrepression* vue = nullptr);
ResultatContrepression opt_liqcpressionvariable(ArticleCourant& a, EtatProgramme& e,
                                                VueContrepression* vue = nullptr);

// The operation of `fluide`, constant or variable (the bellows check of an entry window runs
// the variable one without asking).
ResultatContrepression operation_contrepression(ArticleCourant& a, EtatProgramme& e,
                                                FluideSaisie fluide, bool variable,
                                                VueContrepression* vue = nullptr);
// The answer of the dialog: the nature chosen, held as "constante" or "variable" (the constant
// operations then write their own "Constante"), and its operation.
ResultatContrepression repondre_contrepression(ArticleCourant& a, EtatProgramme& e,
                                               FluideSaisie fluide, bool variable,
                                               VueContrepression* vue = nullptr);

// ---------------------------------------------------------------------------------------
// Pure parts

// Back pressure in % of the set pressure (gauge), whole part: the variable operations' p.
// nullopt when the set pressure is not positive.
std::optional<int> pourcentage_variable(double valcpression, double valtarage);

// The correction table of a gas variable back pressure: with choixnorme "API 520" an
// overpressure of 16 % reads gazcpresv16 and 21 % no table (nullopt: factor 1); every other
// case gazcpresv10.
std::optional<TableCorrection> table_variable_gaz(const QString& choixnorme, double valsurpression);
// Steam: by the overpressure alone.
std::optional<TableCorrection> table_variable_vapeur(double valsurpression);

// The first row whose pourcentage is at least p gives the factor; nullopt when the table
// cannot be read or has no such row.
std::optional<double> facteur_correction(const std::optional<QList<LigneCorrection>>& table, int p);

// The constant operation's relieving pressure (bar a; 1.013 here) and back-pressure ratio R
// in % of it (absolute pressures, 2 decimals).
double plouvert_constante(double valtarage, double valsurpression);
double rapport_constante(double valcpression, double plouvert);

}  // namespace orifex
