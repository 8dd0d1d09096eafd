#include "common/messages.h"

namespace orifex {

ServicesMessages& services_messages() {
  static ServicesMessages s;
  return s;
}

void definir_afficheur_bulle(AfficheurBulle a) { services_messages().bulle = std::move(a); }
void definir_question(QuestionBulle q) { services_messages().question = std::move(q); }
void definir_afficheur_message(AfficheurMessage a) { services_messages().message = std::move(a); }

void boite_message(const QString& titre, const QString& texte) {
  const AfficheurMessage afficheur = services_messages().message;
  if (afficheur) afficheur(titre, texte);
}

void jouer_son(int id) {
  if (id != 0 && services_messages().son) services_messages().son(id);
}

bool afficher_bulle(const DemandeBulle& demande) {
  jouer_son(demande.son);
  // A copy: the display may replace the services while it runs.
  const AfficheurBulle afficheur = services_messages().bulle;
  return afficheur ? afficheur(demande) : false;
}

void avertir(const QString& titre, const QString& texte) {
  afficher_bulle({titre, texte, 13, true, false});
}

void informer(const QString& titre, const QString& texte) {
  afficher_bulle({titre, texte, 14, true, false});
}

bool poser_question(const QString& titre, const QString& texte) {
  const QuestionBulle question = services_messages().question;
  return question ? question(titre, texte) : true;
}

}  // namespace orifex
