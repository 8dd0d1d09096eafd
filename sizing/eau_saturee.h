#pragma once
// The saturated-water side calculator (ASME VIII division 1, appendix 11): from the set
// pressure, the relieving temperature and the flow, the state of the water, the required area
// from the fitted capacity curve of saturated water, the API 526 orifice of table sectapi and
// three capacities of that orifice; and its printed sheet. It works on its own inputs only:
// the item being sized is never touched.
//
//   const ResultatEauSaturee r = calcul_eau_saturee({10, 175, 10000}, *tables_reference().sectapi());
//   if (!r.ok) avertir(titre, r.message);
#include <QList>
#include <QString>

#include "common/page.h"
#include "common/tables_reference.h"

namespace orifex {

struct EntreeEauSaturee {
  double tarage = 0;  // P, set pressure, bar g
  double temp = 0;    // T, relieving temperature, °C
  double debit = 0;   // W, required flow, kg/h
};

enum class EtatEau { saturee = 1, vapeur = 2, refroidie = 3 };

// ts = 100 (P + 1.013)^0.25, saturation temperature in °C for P in bar g.
double temperature_saturation(double tarage);
// qm = −0.295 P² + 140.38 P + 444.21, capacity of saturated water in kg/h per cm² of area.
double capacite_eau_saturee(double tarage);
// Steam above ts, saturated water above 0.95 ts, cooled water otherwise (strict comparisons).
EtatEau etat_eau(double temp, double ts);
// The text code of a state: 799 saturated water, 800 steam, 801 cooled water.
int code_etat_eau(EtatEau e);

struct ResultatEauSaturee {
  bool ok = false;        // false: refused (message) or no orifice large enough (code 648)
  QString message;        // the refusal, or text 648
  bool calcule = false;   // state and required area are known (even without an orifice)
  double ts = 0;
  double qm = 0;
  EtatEau etat = EtatEau::saturee;
  double section = 0;     // required area, cm², 2 decimals
  double section_sq = 0;  // in², 3 decimals
  QString symbole;        // the orifice
  double section_buse = 0;
  double section_buse_sq = 0;
  double debit_proportion = 0;  // kg/h, A W / section
  double debit_vapeur = 0;      // kg/h, A 52.5 × 0.975 (1.1 P + 1.013)
  double debit_eau = 0;         // kg/h, 1000 A 0.65 √(1.1 P) / 0.196
};

// The calculation; an empty or zero flow, a negative set pressure or an unreadable sectapi are
// refused with a message before anything is computed.
ResultatEauSaturee calcul_eau_saturee(const EntreeEauSaturee& e,
                                      const std::optional<QList<LigneSectapi>>& sectapi);

// What the printed sheet shows: the window's captions and texts as they stand.
struct FeuilleEauSaturee {
  QString titre;
  QString annonce;
  struct Ligne {
    QString libelle;
    QString valeur;
    QString unite;  // empty: none
  };
  Ligne item, repere, affaire, fluide, tarage, temperature, debit;
  Ligne etat, section, orifice, section_buse;
  Ligne debit_proportion, debit_vapeur, debit_eau;
};

// The text of an area pair: "5.5 cm2    |   0.853 in2".
QString texte_sections(const QString& cm2, const QString& in2);
// The note cut into slices of 110 characters, each followed by "-" and without its leading
// blanks; a line break in the note stands as "--".
QStringList tranches_annonce(const QString& annonce);

// Draws the sheet on one page and ends the document.
bool imprimer_eau_saturee(impression::Page& p, const FeuilleEauSaturee& f);

}  // namespace orifex
