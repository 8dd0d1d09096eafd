#pragma once
// The fixed waits of start-up and exit: a timer-driven pause that keeps the user's input
// out (as the old counted loops did) without spinning the processor.
namespace orifex {

void attente_fixe(int millisecondes);
// Tests run the waits at scale 0.
void definir_echelle_attente(double echelle);

}  // namespace orifex
