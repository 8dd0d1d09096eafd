#pragma once
// Starting the sibling programs and utilities of the program folder: by file name with an
// argument list, never through a shell, without waiting for them. Web and mail addresses go to
// the desktop's handler, also without a shell; before handing one over, the desktop is asked
// (xdg-mime, waited for up to 5 s) whether a program takes its kind of address, since the
// hand-over itself says nothing when none does.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QObject;

namespace orifex {

// How a command run to its end (or to its time limit) went.
struct IssueCommande {
  bool demarree = false;  // false: missing or not executable
  bool terminee = false;  // false: still running when the time limit came (left running)
  int code = -1;          // exit code, when it ended normally
};

class Lanceur {
 public:
  virtual ~Lanceur() = default;
  // Starts `chemin` detached; false when it could not be started.
  virtual bool demarrer(const QString& chemin, const QStringList& arguments) = 0;
  // Hands `adresse` (http, https or mailto) to the desktop's handler; false when the desktop
  // has no program for it or the hand-over failed. Asking the desktop which program takes the
  // address waits for its answer, up to 5 s: the caller's window does not repaint meanwhile.
  virtual bool ouvrir_adresse(const QUrl& adresse) = 0;
  // Runs `programme` (a path, or a name looked up on the PATH) with an argument list, without
  // waiting: the caller's event loop goes on, and `fin` is called once, from that loop, when
  // the command has ended, could not start, or is still running after `delai_ms` (then it is
  // left running, not killed). `fin` is not called once `contexte` is destroyed.
  virtual void executer(const QString& programme, const QStringList& arguments, int delai_ms,
                        QObject* contexte, std::function<void(const IssueCommande&)> fin);
  // Shows the local page `chemin` (help, information) with the desktop's program for it,
  // without waiting; `fin` says, from the event loop, whether a program took it.
  virtual void montrer_page(const QString& chemin, QObject* contexte,
                            std::function<void(bool)> fin);
};

// Replaces the launcher (nullptr restores the default). The caller keeps ownership.
void definir_lanceur(Lanceur* lanceur);

// Launches program `nom` of the program folder (another program of the suite, a utility)
// without arguments. False when the program is missing or could not start: the caller tells the
// user. (What a program does at its own start is demarrer_programme, common/ui/depart.h.)
bool lancer_programme(const QString& nom);
// Launches the program at `chemin` (found elsewhere than the program folder) the same way.
bool lancer_chemin(const QString& chemin, const QStringList& arguments);
// Launches program `nom` of the program folder; when it is missing or cannot start, the user is
// told so, naming the folder. Returns whether it started. orifex alone starts the others, hence
// the warning's title.
bool lancer_ou_signaler(const QString& nom);

// Opens a web page or a new mail with the desktop's browser or mail program. Only http, https
// and mailto addresses are opened. False when nothing could open it: the caller tells the user.
// It returns once the desktop has said whether a program takes the address (up to 5 s when the
// desktop is slow to answer), not once that program has started.
bool ouvrir_adresse(const QUrl& adresse);

// Runs a command of the PATH (or a path) through the launcher, as above.
void executer_commande(const QString& programme, const QStringList& arguments, int delai_ms,
                       QObject* contexte, std::function<void(const IssueCommande&)> fin);

// Shows a help or information page of the program folder in the desktop's browser. `fin`
// is called once, from the event loop, true when a program took the page, false when none
// could (no opener, or the opener found no program for it): the caller tells the user.
void montrer_page(const QString& chemin, QObject* contexte, std::function<void(bool)> fin);

// Opens an existing file with the desktop's program for its type (the path goes as an
// address, never through a command line). False when it could not be handed over.
bool ouvrir_fichier(const QString& chemin);

}  // namespace orifex
