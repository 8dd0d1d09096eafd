#pragma once
#include "shell/demarrage.h"

namespace orifex::test {

// The start's own windows kept shut, as a user who ticked them all away sees the start: no
// information box (its box left unticked), no desktop assistant, no warning about the company
// record. A test that watches one of them sets that one after.
inline InterfaceDemarrage demarrage_muet() {
  InterfaceDemarrage i;
  i.afficher_info = [](const QString&) { return false; };
  i.afficher_assistant = [] {};
  i.afficher_table_societe = [] {};
  return i;
}

}  // namespace orifex::test
