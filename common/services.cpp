#include "common/services.h"

namespace orifex {

namespace {
std::unique_ptr<Services>& courants() {
  static std::unique_ptr<Services> s = std::make_unique<Services>();
  return s;
}
}  // namespace

Services& services() { return *courants(); }

PorteeServices::PorteeServices(bool heriter) {
  auto nouveaux = std::make_unique<Services>();
  if (heriter) {
    nouveaux->bulle = courants()->bulle;
    nouveaux->question = courants()->question;
    nouveaux->son = courants()->son;
  }
  precedents_ = std::exchange(courants(), std::move(nouveaux));
}

PorteeServices::~PorteeServices() { courants() = std::move(precedents_); }

}  // namespace orifex
