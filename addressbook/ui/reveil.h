#pragma once
// One address book per user. A later start asks the running copy to bring its window forward
// and ends, or says so when that copy does not answer; the running copy brings its window (and
// a modal window over it) forward when asked.
//
//   InstanceUnique instance(QStringLiteral("orifexclient"));
//   if (const std::optional<int> fin = carnet::reveiller_carnet_ouvert(instance)) return *fin;
//   ...
//   carnet::montrer_au_reveil(instance, fenetre);
#include <optional>

class QWidget;

namespace orifex {
class InstanceUnique;
}

namespace orifex::carnet {

// Nothing when this copy is the running one. Otherwise the exit code this start ends with: 0
// once the running copy brought its window forward, 1 after a message saying that it does not
// answer (it is gone, stopped or hung).
std::optional<int> reveiller_carnet_ouvert(const InstanceUnique& instance);

// Brings `fenetre` forward each time a later start asks `instance`.
void montrer_au_reveil(InstanceUnique& instance, QWidget& fenetre);

}  // namespace orifex::carnet
