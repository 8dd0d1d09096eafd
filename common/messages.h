#pragma once
// How every check of a program reports: the caller gives a title and a text, the warning or
// the information sound plays, and the message balloon shows them (as a rule modally). Yes/no
// questions are put the same way. What shows them is the program's service (services.h): the
// balloon windows of common/ui in a program, a recorder in tests; with none installed nothing
// is shown, the box counts as unticked and a question is answered yes.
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
// Puts a yes/no question; returns whether the answer was yes.
using QuestionBulle = std::function<bool(const QString& titre, const QString& texte)>;

// A system message box: a title, a text, an OK button and no icon.
using AfficheurMessage = std::function<void(const QString& titre, const QString& texte)>;

// The running program's ways of showing messages, putting questions and playing sounds; a
// program installs them once (services.h gathers them with the other services).
struct ServicesMessages {
  AfficheurBulle bulle;           // none: nothing is shown, the box counts as unticked
  QuestionBulle question;         // none: the answer is yes
  AfficheurMessage message;       // system message boxes; none: nothing is shown
  std::function<void(int)> son;   // none: silence
};
ServicesMessages& services_messages();

// Installs the display or the question in the running program's services.
void definir_afficheur_bulle(AfficheurBulle afficheur);
void definir_question(QuestionBulle question);
void definir_afficheur_message(AfficheurMessage afficheur);

// Plays the sound and shows the balloon. Returns whether its box was ticked.
bool afficher_bulle(const DemandeBulle& demande);

// A failed check: warning sound, modal balloon.
void avertir(const QString& titre, const QString& texte);
// A notice: information sound, modal balloon.
void informer(const QString& titre, const QString& texte);

// A system message box (nothing without a display installed).
void boite_message(const QString& titre, const QString& texte);

// A yes/no question in the balloon.
bool poser_question(const QString& titre, const QString& texte);

// Plays sound `id` through the program's sound service (nothing without one).
void jouer_son(int id);

}  // namespace orifex
