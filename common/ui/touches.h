#pragma once
// The keys of the program's windows.
//
// Closing a window that holds what the user typed: one question, asked by every way the window
// closes (the pattern of a main window's closeEvent with its maybeSave). A window declares once
// how it closes, and the rest follows:
//
//   demander_avant_de_fermer(this, {.saisie_perdue = [this] { return saisie_.changee(this); }});
//
// Escape closes it, as does its close box, Alt+F4 or Ctrl+F4 in the main frame, the window
// manager, and a button that calls fermer_en_demandant(this). Each asks first when
// `saisie_perdue` answers true; "no" keeps the window and what it holds; "yes" closes it. A
// window whose boxes it rewrites itself (upper case, a completed date) keeps a SaisieRetenue of
// what they held when it opened, and asks whether they read otherwise now.
//
// A command that closes every window at once (a new quotation, quit) asks the same question
// first, once, for all the windows shown that hold what was typed; "yes" there counts for each
// of them, so that none asks again as the command closes it:
//
//   if (!abandonner_saisies(titre)) return;  // before the command closes everything
//
// Enter presses the push or tool button that has the focus, in every window of the program,
// as Space does (Qt alone does it only for a dialog's auto-default buttons), and Alt+Down or F4
// opens the arrow of a tool button that has one. Each program
// installs it at its start, through demarrer_programme (depart.h).
//
// Each mechanism has its file beside this one: the close question (fermeture.cpp), Ctrl+Q
// (quitter_au_clavier.cpp), Enter and the arrows on buttons (entree_boutons.cpp), the focus
// drawn (focus_visible.cpp), a balloon's keys (touches_au_champ.cpp), lines taken by keys
// (listes_au_clavier.cpp), the pick lists (liste_de_choix.cpp) and the retained input
// (saisie_retenue.cpp).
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

// How a window closes, for demander_avant_de_fermer.
struct Fermeture {
  // Whether closing now throws away what the user typed: then the question comes first.
  std::function<bool()> saisie_perdue{};
  // How the window closes, as its close or back button does; close() when empty.
  std::function<void()> fermer{};
  // Escape's step back inside the window: what the window opened in itself last (a list, a
  // panel), closed from what the window keeps of it, the window staying; false when nothing
  // is open and Escape goes on to close the window. A pick list's popup open when Escape comes
  // (a unit list) closes alone before this is asked.
  std::function<bool()> reculer{};
  // Undoes what the typing wrote on as it was typed (a remark written into the item), once
  // the user has agreed to lose it.
  std::function<void()> abandonner{};
};

// Installs the one way `fenetre` closes (see above): its Escape and the question every way of
// closing asks.
void demander_avant_de_fermer(QWidget* fenetre, Fermeture fermeture = {});

// Closes `fenetre` as its close button does (its `fermer`), after the question when closing
// loses what was typed: for a quit button, Alt+F4 and Ctrl+F4. A window that declared nothing
// is closed by close().
void fermer_en_demandant(QWidget* fenetre);

// The same question for a button that throws away more than what was typed (the sized item
// with its quotation), asked whatever was typed: true to go on, and the window's closing that
// follows asks nothing more.
bool demander_abandon(QWidget* fenetre);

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

// A list that has the focus while it holds no line shows it (a focus rectangle inside its
// frame), as a list with lines shows it on its current line: Tab never stops on nothing seen.
void focus_visible_si_vide(QAbstractItemView* vue);

// The line the keys highlight in a list or a tree (the arrows, Space) is chosen as a click
// chooses it: `choisir` runs with it. A line highlighted by the mouse is left to the view's
// click, so that a click chooses once. The line a view makes current as it takes the focus
// is no choice: it is not highlighted. Called again after the view's model changes.
void choisir_au_clavier(QAbstractItemView* vue, std::function<void(const QModelIndex&)> choisir);

// A list whose lines are taken by a click (the orifices of "Changer d'orifice"): Enter or Space
// takes the highlighted line as the click does, `prendre` running with it; the arrows only
// move the highlight.
void prendre_ligne_au_clavier(QListWidget* liste, std::function<void(QListWidgetItem*)> prendre);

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

// The question asked before typed input is thrown away; true to go on. Windows ask it through
// demander_avant_de_fermer, never by themselves. `question`, when given, says more of what
// follows a "yes" (the program ends).
bool abandonner_saisie(const QString& titre, const QString& question = {});

// Before a command that closes every window of the program: true when no window shown holds
// what was typed, or when the user answered yes to the question, asked once under the title of
// the first such window (`titre` when it has none). `question`: as for abandonner_saisie.
bool abandonner_saisies(const QString& titre, const QString& question = {});

// The question a quit asks over typed input: a "yes" ends the program, not one window.
QString question_quitter();

// Ctrl+Q, pressed in any window of the program, `principale` included where no shortcut of its
// own took the key, quits as the program's exit does: `quitter` runs once per press (a held key
// quits once). Without `quitter`: the question over every window shown that holds what was
// typed (question_quitter), then every window closes, `principale` last.
void quitter_au_clavier(QWidget* principale, std::function<void()> quitter = {});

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

// A pick list of the rows of a table opened by a button beside a box (the perfect gases, the
// usual liquids, the gas coefficients C): each entry carries the row of the table it stands
// for, whatever order the list shows them in (a sorted list, names listed in another
// language's order), so that a pick names its own row, never a position in the list.
//
//   ajouter_au_choix(List_liquide, l.nom_anglais, i);  // the table's row i
//   lier_liste_de_choix(List_liquide, Cmd_liquide, [this](int ligne, const QString& nom) {...});
//
// A click on an entry or Enter on the current one runs `choisir` with its row and its text;
// Escape, Tab and Shift+Tab hide the list (or `cadre`, the frame that holds it) and give the
// focus back to `retour`. ouvrir_liste_de_choix shows the list with the focus on its current
// entry, the first when none is.
void ajouter_au_choix(QListWidget* liste, const QString& texte, int ligne);
// The row of the table an entry stands for; -1 for an entry added without one.
int ligne_du_choix(const QListWidgetItem* entree);
void lier_liste_de_choix(QListWidget* liste, QWidget* retour,
                         std::function<void(int ligne, const QString& texte)> choisir,
                         QWidget* cadre = nullptr);
void ouvrir_liste_de_choix(QListWidget* liste);

// `texte` with its first character as its access key (Alt with that letter presses the
// button or reaches the label's buddy).
QString avec_touche_acces(const QString& texte);

}  // namespace orifex
