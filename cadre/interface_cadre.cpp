#include "cadre/interface_cadre.h"

namespace orifex {

namespace {
InterfaceCadre& installee() {
  static InterfaceCadre i;
  return i;
}
}  // namespace

void definir_interface_cadre(InterfaceCadre cadre) { installee() = std::move(cadre); }

const InterfaceCadre& interface_cadre() { return installee(); }

}  // namespace orifex
