#pragma once
// The end of a fluid entry window's chain. When the last field is confirmed, the gas, steam and
// liquid windows run the same steps over the item (none when the set pressure or the flow typed
// is no number, refused naming its box): the flow read again from its box in its
// unit, the fluid's own coefficients, the discharge coefficient Kd of the code's table, the
// spring setting and the service pressure (0.9 × the set pressure as typed), then the fluid's
// area formula; the OK button shows when every step passed. The spring setting is held to 2
// decimals (steam, liquid; gas keeps it as computed). This is that sequence, once, over
// the record and the program state: the window passes what it read from its boxes and shows
// what comes back, nothing is shown from here.
//
//   const FinSaisie r = fin_saisie(article_courant, etat_programme, saisie);
//   if (r.reglage) ...                        // the spring setting to show
//   if (!rendre_compte(r.coefficient)) ...    // the coefficient table's refusal
//   if (!rendre_compte(r.calcul)) ...         // the formula's refusal
#include <QString>
#include <optional>

#include "common/compte_rendu.h"
#include "sizing/coefficients.h"

namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

// The fluid of an entry window.
enum class FluideSaisie { Gaz, Vapeur, Liquide };

// A flow as typed in its box, with the position of its unit list.
struct DebitSaisi {
  QString texte;
  int unite = 0;
};

// What the window read from its boxes for the end of its chain.
struct SaisieFinale {
  FluideSaisie fluide = FluideSaisie::Gaz;
  std::optional<DebitSaisi> debit;  // nullopt when the flow box is not shown (imposed orifice)
  int unite_viscosite = 0;          // liquid: the position of the viscosity unit list
  int unite_tarage = 0;             // the position of the set pressure's unit list
  bool eau_surchauffee = false;     // liquid: superheated water, sized in a steam part and a
                                    // water part from the flow of its own frame
};

struct FinSaisie {
  bool reglage = false;       // `valreglageressort` was computed: the window shows it
  ControleTable coefficient;  // the Kd of the code's table; its refusal stops the sequence
  CompteRendu calcul;         // the area formula's messages and refusal
  // Every step passed: the window shows the area and its OK button.
  bool ok() const { return coefficient.ok() && calcul.ok; }
};

FinSaisie fin_saisie(ArticleCourant& a, EtatProgramme& e, const SaisieFinale& s);

}  // namespace orifex
