#include "affaire/etat.h"

namespace orifex {

EtatProgramme etat_programme;

}  // namespace orifex
