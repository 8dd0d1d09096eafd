#pragma once
// How every check of orifex reports: the caller gives a title and a text, the warning or the
// information sound plays, and the message balloon shows them (as a rule modally). The balloon
// window installs itself as the display; tests install a recorder.
#include <QString>
#include <functional>

namespace orifex {

struct DemandeBulle {
  QString titre;
  QString texte;
  int son = 13;               // 13 warning, 14 information, 0 none
  bool modal = true;          // the caller waits for the balloon to close
  bool case_visible = false;  // shows the box "Ne plus afficher ce message"
};

// Shows a balloon; returns whether its box was ticked when it closed.
using AfficheurBulle = std::function<bool(const DemandeBulle&)>;
void definir_afficheur_bulle(AfficheurBulle afficheur);

// Plays the sound, shows the balloon and keeps the box's state in `coche_bulle`.
// Returns whether the box was ticked.
bool afficher_bulle(const DemandeBulle& demande);

// A failed check: warning sound, modal balloon.
void avertir(const QString& titre, const QString& texte);
// A notice: information sound, modal balloon.
void informer(const QString& titre, const QString& texte);

}  // namespace orifex
