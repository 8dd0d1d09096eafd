#include "shell/etat.h"

namespace orifex {

EtatProgramme etat_programme;

}  // namespace orifex
