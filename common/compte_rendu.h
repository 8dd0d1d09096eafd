#pragma once
// What a calculation or a check tells its caller, as data: whether it passed, and the messages
// to show, in order. The routine never shows anything itself; the window that called it shows
// the messages (afficher_messages) and decides where the focus goes. Messages name string
// codes of the program's table, or carry a text the table does not hold.
//
//   CompteRendu r = calcul_section_gaz(article);
//   afficher_messages(r);
//   if (!r.ok) { ... }
#include <QList>
#include <QString>

namespace orifex {

struct MessageRefus {
  int titre = 0;          // string code of the title (0: titre_libre)
  int texte = 0;          // string code of the text (0: texte_libre)
  QString titre_libre;
  QString texte_libre;
  int son = 13;           // 13 warning, 14 information, 0 none
  bool operator==(const MessageRefus&) const = default;

  static MessageRefus codes(int titre, int texte, int son = 13) { return {titre, texte, {}, {}, son}; }
  static MessageRefus textes(const QString& titre, const QString& texte, int son = 13) {
    return {0, 0, titre, texte, son};
  }
  // The texts in the interface language.
  QString titre_affiche() const;
  QString texte_affiche() const;
};

struct CompteRendu {
  bool ok = true;
  QList<MessageRefus> messages;

  // A refusal: the calculation stops and its message is shown.
  void refuser(const MessageRefus& m) {
    ok = false;
    messages.append(m);
  }
  // A notice: shown, the calculation goes on.
  void signaler(const MessageRefus& m) { messages.append(m); }
  // Takes the messages (and the refusal) of a step.
  CompteRendu& operator+=(const CompteRendu& autre) {
    ok = ok && autre.ok;
    messages += autre.messages;
    return *this;
  }
};

// Shows every message in a modal balloon, in order, each with its sound.
void afficher_messages(const CompteRendu& r);

}  // namespace orifex
