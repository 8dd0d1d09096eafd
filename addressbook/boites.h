#pragma once
// How the address book reports: message boxes in French with an icon and a title, and
// questions answered with a button. The logic asks through these functions; the program
// installs boxes drawn by the desktop (ui/boites_qt.h), a test installs a recorder that
// answers as told. With nothing installed a message shows nothing and a question gets its
// first button.
#include <QString>
#include <functional>
#include <optional>

namespace orifex::carnet {

enum class Icone { Aucune, Information, Avertissement, Question, Erreur };
enum class Boutons { Ok, OkAnnuler, OuiNon, OuiNonAnnuler };
enum class Reponse { Ok, Annuler, Oui, Non };

struct Boite {
  Icone icone = Icone::Information;
  QString titre;
  QString texte;
  Boutons boutons = Boutons::Ok;
  // The button Enter presses; none: the first. A question whose "Oui" throws something away
  // makes the answer that keeps it the default, so that a reflex Enter loses nothing.
  std::optional<Reponse> defaut = std::nullopt;
};

using AfficheurBoite = std::function<Reponse(const Boite&)>;

// Installs the display (an empty function restores the silent default).
void definir_afficheur_boites(AfficheurBoite afficheur);

// Shows a box and returns the button pressed.
Reponse montrer(const Boite& boite);
// A message with the OK button only.
void signaler(Icone icone, const QString& titre, const QString& texte);

}  // namespace orifex::carnet
