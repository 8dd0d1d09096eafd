#pragma once
// The field chain of the entry windows (the fluid entry windows, the quotation entry, the case
// windows of the other programs): a column of entry boxes filled from top to bottom.
//
//  - Each box filters its keys (FiltreTouches) before they reach it: digits and "." pass, "-"
//    only in a signed box and only where a sign can stand (first, or just after an exponent's
//    "e"), Space and every other character are discarded. Control
//    keys (arrows, Delete, Home, End, shortcuts) are not characters and pass.
//  - What the filter lets in is not always a number ("." alone, "1-5" once the "e" of "1e-5"
//    is deleted): a box's text is read whole by nombre_boite (common/nombres.h) when it is
//    confirmed, and refused naming the box when it is no number.
//  - In a number box "," is the decimal sign exactly as "." is: typed, pasted or dropped, it
//    enters as ".", so that "0,045" reads 0.045 and never 45. A second decimal sign is refused
//    as a refused key is.
//  - Text that reaches a box by another road (pasted by key, menu or middle button, dropped,
//    committed by an input method) passes the same filter: an insertion that holds a
//    character the box would not take from the keyboard is refused whole, as a key carrying
//    it is, and the box keeps its text. Text a window puts into a box itself is not filtered.
//  - Backspace first selects, from the caret on, as many characters as stand before the caret
//    (unless the field says otherwise), then takes effect.
//  - Enter runs the field's `entree` action and is then discarded. The action moves the focus
//    to the next field itself (ChaineSaisie::aller), before its checks run; a failing check
//    puts the focus back on its own field.
//  - The Up arrow runs the field's `haut` action (usually aller(previous field)).
//  - Any other key is first offered to the field's `touche` action, when it has one (a beep at
//    a full box, the caret put back at the end): the key goes no further when it answers true.
//  - A mouse press into a box runs its `clic` action (the checks of the fields above it, see
//    executer) after the box has taken the focus.
//  - A box that takes the focus by a click has its caret at the end of its text. A box the focus
//    is put into otherwise (aller, Tab, a shortcut) has its value selected, caret at the end, so
//    that what is typed replaces it; a value the window writes into it before the user's first
//    key or click there (a proposed value) is selected as well. `prise_focus` then runs. `perte_focus` runs when the focus moves to another control of the same window; not
//    when the window itself loses the activation (a balloon or a dialog opening over it), so
//    that a message shown from a focus handler never calls that handler again.
//  - Boxes take the focus by mouse or from code only (no Tab): the only ways into a field are
//    the chain's own, which run its checks. A window that checks every field again before it
//    stores anything may let Tab in (`tabulation`).
//  - From a box that Tab cannot reach, Tab moves on as Enter does and Shift+Tab runs `haut`:
//    Tab follows the column of boxes, so that "50 Tab 80 Tab" fills two boxes. The unit list
//    of the box's row (lier_liste) is opened from the box by Alt+Down or F4, when it is shown
//    and enabled: the box keeps the focus, Escape closes the list unchanged, and a unit picked
//    runs the list's action (the box's value is then read in that unit). A row's list takes
//    the focus by mouse only; on it, Enter and Tab confirm the unit it shows and move on as
//    Enter on the box does, and Up and Shift+Tab go back to the box.
//  - A row may have a button beside its box instead (lier_bouton: the button that opens a pick
//    list of names): Tab from the box goes to it; on it, Enter and Space press it, Tab moves on
//    as Enter on the box does, Up and Shift+Tab go back to the box.
//
// Typical use in a window's constructor:
//   chaine_ = new ChaineSaisie(this);
//   chaine_->ajouter({saisie_tarage, FiltreTouches::Numerique,
//                     [this] { entree_tarage(); },
//                     [this] { chaine_->aller(saisie_debit); },
//                     [this] { clic_tarage(); }});
//
// Unit lists are plain pick lists (ListeUnites): their items are the rows of a unit table;
// a choice made by the user or put back from code runs the same action. A list changes only by
// a deliberate choice: its popup opened (a click, F4, Alt+Down or Space on the list, F4 or
// Alt+Down in its row's box) and an item picked there. Arrows, Page Up/Down, Home, End, typed letters and the wheel leave a closed list as it
// is, so that a list reached by Tab or under the mouse never turns 20 °C into 20 °F unseen.
#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QInputMethodEvent;
class QKeyEvent;
class QWheelEvent;

namespace orifex {

class ListeUnites;

enum class FiltreTouches {
  Numerique,       // digits and one decimal sign ("." or ",", kept as ".")
  NumeriqueSigne,  // the same and "-" (temperatures)
  Chiffres,        // digits only
  Libre,           // any character
  Aucun            // no character at all (read-only display boxes)
};

struct ChampSaisie {
  ChampSaisie(QLineEdit* b, FiltreTouches f, std::function<void()> e = {},
              std::function<void()> h = {}, std::function<void()> c = {})
      : boite(b), filtre(f), entree(std::move(e)), haut(std::move(h)), clic(std::move(c)) {}
  QLineEdit* boite = nullptr;
  FiltreTouches filtre = FiltreTouches::Numerique;
  std::function<void()> entree;           // Enter
  std::function<void()> haut;             // Up arrow; none when empty
  std::function<void()> clic;             // mouse press into the box
  std::function<void()> perte_focus;      // focus moved to another control of the window
  std::function<void()> prise_focus;      // focus taken (after the caret went to the end)
  std::function<bool(const QKeyEvent&)> touche;  // a key before the filter; true: used up
  bool selection_retour_arriere = true;   // Backspace selects from the caret first
  bool curseur_fin_apres_touche = false;  // caret back to the end after every key release
  bool tabulation = false;                // Tab also reaches the box
  ListeUnites* liste = nullptr;           // the unit list of the box's row (lier_liste)
  QAbstractButton* bouton = nullptr;      // the button beside the box (lier_bouton)
};

class ChaineSaisie : public QObject {
  Q_OBJECT
 public:
  explicit ChaineSaisie(QWidget* fenetre);

  // Takes `champ.boite` into the chain (its focus policy becomes click-only).
  void ajouter(const ChampSaisie& champ);
  const ChampSaisie* champ(const QLineEdit* boite) const;
  // Makes `liste` the unit list of `boite`'s row, opened from the box by keys (see above); its
  // focus policy becomes click-only. Nothing when the box is not in the chain.
  void lier_liste(const QLineEdit* boite, ListeUnites* liste);
  // Puts `bouton` on the keyboard road of `boite`'s row (see above), in the Tab order.
  void lier_bouton(const QLineEdit* boite, QAbstractButton* bouton);

  // Puts the focus in `cible` (a box, a list, a button); a box's value is selected (above).
  static void aller(QWidget* cible);

  // Whether a character may enter a box with filter `f`.
  static bool caractere_admis(FiltreTouches f, QChar c);
  // Whether going from `avant` to `apres` brings into a box with filter `f` a character that
  // it refuses (one more of it than `avant` held), a second decimal sign into a number, or a
  // "-" where no sign can stand (signes_mal_places).
  static bool ajoute_refuse(FiltreTouches f, const QString& avant, const QString& apres);
  // How many "-" of `texte` stand where no sign can: a sign is the first character, or the
  // exponent's, just after its "e" or "E".
  static qsizetype signes_mal_places(const QString& texte);
  // `apres` with the commas the edit from `avant` brought into a number box turned into ".".
  static QString virgules_apportees_en_points(FiltreTouches f, const QString& avant,
                                              const QString& apres);

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  // The field whose row list or button `voisin` is.
  const ChampSaisie* champ_voisin(const QObject* voisin) const;
  bool touche_liste(const ChampSaisie& c, const QKeyEvent& k);
  bool touche_bouton(const ChampSaisie& c, const QKeyEvent& k);
  QList<ChampSaisie> champs_;
};

// Gives a box outside any chain the chain's filter for what is pasted, dropped or typed into
// it (a price box, say): its characters, and its decimal comma taken as ".".
void filtrer_insertions(QLineEdit* boite, FiltreTouches filtre);

// A unit or value list: a non-editable pick list. `action` runs when the user picks an item
// and when code puts a choice back with choisir().
class ListeUnites : public QComboBox {
  Q_OBJECT
 public:
  ListeUnites(const QString& nom, const QStringList& items, QWidget* parent);
  void definir_action(std::function<void()> action) { action_ = std::move(action); }
  // Selects `index` (no choice, -1, or an index past the list counts as 0) and runs the
  // action as a pick would, when the choice changes or when `toujours` is set.
  void choisir(int index, bool toujours = false);
  // The index the conversions use: no choice counts as 0.
  int index_utile() const { return currentIndex() < 0 ? 0 : currentIndex(); }

 protected:
  // A closed list keeps its choice (see above); the keys that open the popup open it.
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  std::function<void()> action_;
};

}  // namespace orifex
