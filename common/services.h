#pragma once
// The services a program installs once in its main and every part of it uses: how balloons
// and questions are shown, how sounds play, the window registry and where printing goes. Each
// lives with its own module (messages.h, registre_fenetres.h, impression.h); this gathers them.
// Nothing installs itself at static initialisation, so a program that lacks a window's library
// fails to link instead of silently missing the window. A test overrides them within a scope:
//
//   PorteeServices portee;                   // fresh, empty services until the end of scope
//   definir_afficheur_bulle(recorder);
//   services().fenetres.declarer(fenetres::Feuille_calcul, [] { ... });
#include <functional>
#include <memory>

#include "common/impression.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "common/noms_fenetres.h"

namespace orifex {

struct Services {
  AfficheurBulle& bulle;            // none: nothing is shown, the box counts as unticked
  QuestionBulle& question;          // none: the answer is yes
  AfficheurMessage& message;        // system message boxes; none: nothing is shown
  std::function<void(int)>& son;    // none: silence
  RegistreFenetres& fenetres;
  Imprimante& imprimante;           // none: printing fails with a message
};

// The running program's services.
Services& services();

// Replaces the services with fresh, empty ones until the end of the scope, then puts the
// previous ones back.
class PorteeServices {
 public:
  PorteeServices();
  ~PorteeServices();
  PorteeServices(const PorteeServices&) = delete;
  PorteeServices& operator=(const PorteeServices&) = delete;

 private:
  struct Precedents;
  std::unique_ptr<Precedents> precedents_;
};

}  // namespace orifex
