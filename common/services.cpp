#include "common/services.h"

#include <utility>

namespace orifex {

namespace {
std::unique_ptr<Services>& courants() {
  static std::unique_ptr<Services> s = std::make_unique<Services>();
  return s;
}
}  // namespace

Services& services() { return *courants(); }

PorteeServices::PorteeServices()
    : precedents_(std::exchange(courants(), std::make_unique<Services>())) {}

PorteeServices::~PorteeServices() { courants() = std::move(precedents_); }

}  // namespace orifex
