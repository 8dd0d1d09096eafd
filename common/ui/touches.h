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
//
// A command that closes every window at once (a new quotation, quit) asks the same question
// first, once, when one of the windows shown holds what was typed: fermer_par_echap declares
// its window's test, and a window that leaves by Escape otherwise declares it itself:
//
//   declarer_saisie(this, [this] { return saisie_tapee(); });
//   ...
//   if (!abandonner_saisies(titre)) return;  // before the command closes everything
//
// Enter presses the push or tool button that has the focus, in every window of the program,
// as Space does (Qt alone does it only for a dialog's auto-default buttons), and Alt+Down or F4
// opens the arrow of a tool button that has one. Each program
// installs it at its start, through demarrer_programme (depart.h).
#include <QHash>
#include <QString>
#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QKeyEvent;
class QModelIndex;
class QListWidget;
class QListWidgetItem;
class QObject;
class QToolButton;
class QWidget;

namespace orifex {

// Every other way the window closes (its close box, Alt+F4, the window manager, a button that
// calls close()) asks the same question first, and "no" keeps the window open.
// `fermer` replaces the window's close() where its close button does something else. A list
// whose popup is open when Escape comes (a unit list) closes alone: the window stays. So does
// a panel the window opened inside itself: `fermer_panneau` closes the one opened last and
// answers true, or answers false when none is open and Escape goes on to the window.
void fermer_par_echap(QWidget* fenetre, std::function<bool()> saisie_perdue = {},
                      std::function<void()> fermer = {},
                      std::function<bool()> fermer_panneau = {});

// Enter on a focused button presses it. Enter in a box still goes to the box (its field
// chain validates and moves on) and, when the box leaves it, to the dialog's default button.
// Alt+Down or F4 on a focused tool button opens its drop-down arrow. Installing it again
// changes nothing.
void installer_entree_boutons();

// The drop-down arrow of `bouton` opens a window rather than a menu (the printing language
// beside a print button): a click on the arrow, or Alt+Down or F4 on the button, runs `ouvrir`
// at once, and after a key the focus is back on the button, drawn, once the window has closed.
// The arrow is drawn as a drop-down's; a menu the button holds (an entry with its shortcut)
// never shows from it.
void fleche_qui_ouvre(QToolButton* bouton, std::function<void()> ouvrir);

// The same keys for a print button whose arrow is a narrow button of its own beside it (the
// calculation note's): Alt+Down or F4 on `bouton` or on `fleche` presses `fleche`, and the
// focus is back, drawn, on the button the key was pressed on once the window has closed.
void fleche_qui_ouvre(QAbstractButton* bouton, QAbstractButton* fleche);

// `dessous`, the window a window now closed was opened over, has the keys again: it is
// activated and its focused control (the first it offers by Tab, when none) shows its focus,
// once the events of the closing have run. Nothing happens when it has gone or is hidden by
// then.
void rendre_les_touches(QWidget* dessous);

// Enter on the focused option (radio button) of `fenetre` chooses it as Space does, for a
// window whose keyPressEvent receives the key the option passes on; true when it did.
//
//   void F::keyPressEvent(QKeyEvent* e) { if (!entree_sur_option(this, e)) QWidget::keyPressEvent(e); }
bool entree_sur_option(QWidget* fenetre, QKeyEvent* event);

// Gives `cible` the focus with its focus ring drawn, as after a move by the keyboard: the
// style draws a button's ring only once the keyboard has moved the focus in its window.
void donner_focus_visible(QWidget* cible);

// The line the keys highlight in a list or a tree (the arrows, Space) is chosen as a click
// chooses it: `choisir` runs with it. A line highlighted by the mouse is left to the view's
// click, so that a click chooses once. The line a view makes current as it takes the focus
// is no choice: it is not highlighted. Called again after the view's model changes.
void choisir_au_clavier(QAbstractItemView* vue, std::function<void(const QModelIndex&)> choisir);

// A list of names to pick one from (the customer list of a header): a click, Enter or Space
// takes the highlighted name and moves on, `prendre(nom, true)`; the arrows fill it and stay
// in the list, `prendre(nom, false)`, so that the next arrow can choose another.
void choisir_nom_dans_liste(QListWidget* liste,
                            std::function<void(const QString&, bool)> prendre);

// `fenetre`, shown without waiting beside the box `champ` it is about (a balloon), leaves the
// keys to the box's window, even where the desktop activates it, and closes as soon as the
// user types in another window of the program; the key still goes where it was typed.
// Modifier keys alone type nothing. Calling it again for the same window changes nothing.
void laisser_les_touches_au_champ(QWidget* fenetre, QWidget* champ);

// The question asked before typed input is thrown away; true to go on.
bool abandonner_saisie(const QString& titre);

// Declares that `fenetre` holds what was typed whenever `saisie_perdue` answers true, for
// abandonner_saisies. The declaration goes with the window.
void declarer_saisie(QWidget* fenetre, std::function<bool()> saisie_perdue);

// Before a command that closes every window of the program: true when no window shown holds
// what was typed, or when the user answered yes to the question, asked once under the title of
// the first such window (`titre` when it has none).
bool abandonner_saisies(const QString& titre);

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

// A pick list of names opened by a button beside a box (the perfect gases, the usual
// liquids): a click on an item or Enter on the current one runs `choisir` with it; Escape,
// Tab and Shift+Tab hide the list and give the focus back to `retour`. ouvrir_liste_de_choix
// shows the list with the focus on its current item, the first when none is.
void lier_liste_de_choix(QListWidget* liste, QWidget* retour,
                         std::function<void(QListWidgetItem*)> choisir);
void ouvrir_liste_de_choix(QListWidget* liste);

// `texte` with its first character as its access key (Alt with that letter presses the
// button or reaches the label's buddy).
QString avec_touche_acces(const QString& texte);

}  // namespace orifex
