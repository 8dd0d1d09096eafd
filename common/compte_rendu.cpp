/*
 * Resolves a message's texts, where a nonzero string code takes precedence over the free text, and
 * shows each message in order as a modal balloon.
 */
#include "common/compte_rendu.h"

#include "common/langue.h"
#include "common/messages.h"

namespace orifex {

QString MessageRefus::titre_affiche() const { return titre != 0 ? chaine(titre) : titre_libre; }
QString MessageRefus::texte_affiche() const { return texte != 0 ? chaine(texte) : texte_libre; }

void afficher_messages(const CompteRendu& r) {
  for (const MessageRefus& m : r.messages) {
    afficher_bulle({m.titre_affiche(), m.texte_affiche(), m.son, true, false});
  }
}

}  // namespace orifex
