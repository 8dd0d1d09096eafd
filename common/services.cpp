#include "common/services.h"

#include <utility>

namespace orifex {

Services& services() {
  static Services s{services_messages().bulle,    services_messages().question,
                    services_messages().message,  services_messages().son,
                    RegistreFenetres::instance(), imprimante_programme()};
  return s;
}

struct PorteeServices::Precedents {
  ServicesMessages messages;
  RegistreFenetres fenetres;
  Imprimante imprimante;
};

PorteeServices::PorteeServices()
    : precedents_(std::make_unique<Precedents>(
          Precedents{std::exchange(services_messages(), {}),
                     std::exchange(RegistreFenetres::instance(), {}),
                     std::exchange(imprimante_programme(), {})})) {}

PorteeServices::~PorteeServices() {
  services_messages() = std::move(precedents_->messages);
  RegistreFenetres::instance() = std::move(precedents_->fenetres);
  imprimante_programme() = std::move(precedents_->imprimante);
}

}  // namespace orifex
