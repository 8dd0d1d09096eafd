#pragma once
// What the letters' two stores (shell/poste.h: orifex.mdb; shell/poste_serveur.h: the office's
// server) answer: a letter saved or freed, and the letter of the settings looked at at start.
#include <QString>

namespace orifex {

struct ResultatLettre {
  bool ok = false;
  QString message;  // why the letter was refused or not saved; empty when ok
};

// The letter of the settings file at start, against the letters' store.
enum class IssueLettreDemarrage {
  deja_inscrite,  // this workstation registered it in this orifex.mdb: nothing to do
  inscrite,       // no workstation held it (settings from an earlier installation): registered
                  // now, row and mark, so that no other workstation can take it
  prise,          // another workstation holds it: the letter must be asked again (`message`)
  non_verifiee    // the table could not be read, or the letter not written (`message` says
                  // so): the letter serves for this run as it stands
};
struct ResultatLettreDemarrage {
  IssueLettreDemarrage issue = IssueLettreDemarrage::non_verifiee;
  QString message;  // what to tell the user; empty when there is nothing to say
};

}  // namespace orifex
