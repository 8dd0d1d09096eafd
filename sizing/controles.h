#pragma once
// What the sizing checks of the fluids share: how a failed check reports itself, and the
// refusal when a reference table cannot be read.
#include <QString>

#include "common/compte_rendu.h"
#include "shell/article.h"
#include "shell/coefficients.h"

namespace orifex {

// For the callers that still steer by code_retour (the entry windows' field chains): shows the
// messages of a sizing routine in order and, when it refused, leaves code_retour "1" as a
// failed check always has. Returns whether the routine passed.
bool rendre_compte(const CompteRendu& r);
// The same for a check of the coefficient tables (its window, or its balloon).
bool rendre_compte(const ControleTable& c);

}  // namespace orifex

namespace orifex::controle {

// A failed check: its message (balloon, sound `son`), `code_retour` "1", `indicateur_modif` 1.
void echec(const QString& titre, const QString& texte, int son = 13);

// A reference table that cannot be read: the calculation cannot be made (a failed check).
void refus_table(const QString& titre, const char* table);

// The back pressure reaches the relieving pressure: no flow can be relieved (a failed check).
void refus_contrepression();

inline bool code_iso(const ArticleCourant& a) { return a.api_520 == QLatin1String("4"); }

}  // namespace orifex::controle
