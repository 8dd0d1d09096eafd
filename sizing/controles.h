#pragma once
// What the sizing checks of the fluids share: how a failed check reports itself, and the
// refusal when a reference table cannot be read.
#include <QString>

#include "shell/article.h"

namespace orifex::controle {

// A failed check: its message (balloon, sound `son`), `code_retour` "1", `indicateur_modif` 1.
void echec(const QString& titre, const QString& texte, int son = 13);

// A reference table that cannot be read: the calculation cannot be made (a failed check).
void refus_table(const QString& titre, const char* table);

// The back pressure reaches the relieving pressure: no flow can be relieved (a failed check).
void refus_contrepression();

inline bool code_iso(const ArticleCourant& a) { return a.api_520 == QLatin1String("4"); }

}  // namespace orifex::controle
