#pragma once
// Escape on a window that is not a dialog: it closes the window as the window's close or
// quit button does. Where closing would throw away what the user typed, `saisie_perdue`
// answers true and the user is asked first.
//
//   fermer_par_echap(this, [this] { return !saisie_message->toPlainText().isEmpty(); });
//
// A window whose boxes it rewrites itself (upper case, a completed date) keeps a
// SaisieRetenue of what they held when it opened, and asks whether they read otherwise now:
//
//   saisie_.retenir(this);
//   fermer_par_echap(this, [this] { return saisie_.changee(this); });
#include <QHash>
#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace orifex {

// `fermer` replaces the window's close() where its close button does something else.
void fermer_par_echap(QWidget* fenetre, std::function<bool()> saisie_perdue = {},
                      std::function<void()> fermer = {});

// The question asked before typed input is thrown away; true to go on.
bool abandonner_saisie(const QString& titre);

// The texts of a window's boxes (the line and text boxes the user can type into) at one
// moment: when the window has opened, and again once what was typed has been used.
class SaisieRetenue {
 public:
  void retenir(const QWidget* fenetre);
  // Whether one of the window's boxes reads otherwise than when last retained.
  bool changee(const QWidget* fenetre) const;

 private:
  QHash<const QObject*, QString> textes_;
};

}  // namespace orifex
