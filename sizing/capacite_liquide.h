#pragma once
// The rated capacity of a liquid item, superheated water included: above both the liquid
// sizing and the superheated-water routines, which each size their own part. The selection
// window reaches the liquid capacity here.
#include "sizing/liquide.h"

namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

// The rated capacity `debitmaxi` of a liquid item (calcul_debit_maxi_liquide). An imposed
// orifice of superheated water is sized as superheated water (`choixcalcul` becomes "debit"):
// its capacity in the flow unit, or, when the water turns out not to flash, the plain-water
// capacity with the refusal of the fraction.
CapaciteLiquide capacite_liquide(ArticleCourant& a, EtatProgramme& e);

// The same for the selection, with the messages shown: returns whether a capacity was found
// (superheated water that turned plain has its refusal shown and yet a capacity).
bool debit_maxi_liquide(ArticleCourant& a, EtatProgramme& e);

}  // namespace orifex
