#include "common/ui/chaine_saisie.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QValidator>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

namespace orifex {

ChaineSaisie::ChaineSaisie(QWidget* fenetre) : QObject(fenetre) {}

namespace {

// The key filter for every insertion that is not a key press. A validator is the one place
// every such road goes through; it sees the box's new text, and compares it with the text the
// box held. Text set from code has cleared the box's undo history, which an edit never does.
class FiltreInsertion : public QValidator {
 public:
  FiltreInsertion(QLineEdit* boite, FiltreTouches filtre)
      : QValidator(boite), boite_(boite), filtre_(filtre), avant_(boite->text()) {
    connect(boite, &QLineEdit::textChanged, this, [this](const QString& t) { avant_ = t; });
  }
  State validate(QString& texte, int&) const override {
    if (!boite_->isUndoAvailable()) return Acceptable;
    if (ChaineSaisie::ajoute_refuse(filtre_, avant_, texte)) return Invalid;
    // Same length: the caret stays where the edit left it.
    texte = ChaineSaisie::virgules_apportees_en_points(filtre_, avant_, texte);
    return Acceptable;
  }

 private:
  QLineEdit* boite_;
  FiltreTouches filtre_;
  QString avant_;
};

// The box the focus was last put into by the keyboard road or by the window (not by a click),
// until the user's first key or click in it: its value stays selected, even when the window
// writes it after the focus came (a proposed value), so that what is typed replaces it.
QPointer<QLineEdit>& boite_a_remplacer() {
  static QPointer<QLineEdit> b;
  return b;
}

void placer_curseur(QLineEdit* b) {
  if (boite_a_remplacer() == b) {
    b->selectAll();  // the caret at the end, the value selected
  } else {
    b->setCursorPosition(b->text().size());
  }
}

void marquer(QLineEdit* b) {
  boite_a_remplacer() = b;
  placer_curseur(b);
}

void oublier(const QLineEdit* b) {
  if (boite_a_remplacer() == b) boite_a_remplacer() = nullptr;
}

}  // namespace

void filtrer_insertions(QLineEdit* boite, FiltreTouches filtre) {
  if (filtre != FiltreTouches::Libre) boite->setValidator(new FiltreInsertion(boite, filtre));
}

void ChaineSaisie::ajouter(const ChampSaisie& champ) {
  champs_.append(champ);
  champ.boite->setFocusPolicy(champ.tabulation ? Qt::StrongFocus : Qt::ClickFocus);
  champ.boite->installEventFilter(this);
  filtrer_insertions(champ.boite, champ.filtre);
  // A value the window writes into the box while it waits for its first key stays selected.
  QLineEdit* b = champ.boite;
  connect(b, &QLineEdit::textChanged, this, [b] {
    if (boite_a_remplacer() == b && b->hasFocus()) b->selectAll();
  });
}

const ChampSaisie* ChaineSaisie::champ(const QLineEdit* boite) const {
  for (const ChampSaisie& c : champs_) {
    if (c.boite == boite) return &c;
  }
  return nullptr;
}

const ChampSaisie* ChaineSaisie::champ_voisin(const QObject* voisin) const {
  for (const ChampSaisie& c : champs_) {
    if ((c.liste && c.liste == voisin) || (c.bouton && c.bouton == voisin)) return &c;
  }
  return nullptr;
}

void ChaineSaisie::lier_liste(const QLineEdit* boite, ListeUnites* liste) {
  for (ChampSaisie& c : champs_) {
    if (c.boite != boite) continue;
    c.liste = liste;
    liste->setFocusPolicy(Qt::ClickFocus);
    liste->installEventFilter(this);
    return;
  }
}

void ChaineSaisie::lier_bouton(const QLineEdit* boite, QAbstractButton* bouton) {
  for (ChampSaisie& c : champs_) {
    if (c.boite != boite) continue;
    c.bouton = bouton;
    bouton->setFocusPolicy(Qt::StrongFocus);
    bouton->installEventFilter(this);
    return;
  }
}

void ChaineSaisie::aller(QWidget* cible) {
  if (!cible) return;
  cible->setFocus(Qt::OtherFocusReason);
  if (auto* b = qobject_cast<QLineEdit*>(cible)) marquer(b);
}

namespace {
bool a_decimales(FiltreTouches f) {
  return f == FiltreTouches::Numerique || f == FiltreTouches::NumeriqueSigne;
}
bool signe_decimal(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(','); }
qsizetype signes_decimaux(const QString& t) {
  return std::count_if(t.begin(), t.end(), signe_decimal);
}
// Whether `apres` is `avant` with one run of characters taken away, and nothing brought.
bool seulement_retire(const QString& avant, const QString& apres) {
  if (apres.size() >= avant.size()) return false;
  qsizetype debut = 0;
  while (debut < apres.size() && avant[debut] == apres[debut]) ++debut;
  qsizetype fin = 0;
  while (fin < apres.size() - debut &&
         avant[avant.size() - 1 - fin] == apres[apres.size() - 1 - fin]) {
    ++fin;
  }
  return debut + fin == apres.size();
}
}  // namespace

bool ChaineSaisie::caractere_admis(FiltreTouches f, QChar c) {
  switch (f) {
    case FiltreTouches::Libre:
      return true;
    case FiltreTouches::Aucun:
      return false;
    case FiltreTouches::Chiffres:
      return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    case FiltreTouches::NumeriqueSigne:
      if (c == QLatin1Char('-')) return true;
      [[fallthrough]];
    case FiltreTouches::Numerique:
      return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || signe_decimal(c);
  }
  return false;
}

QString ChaineSaisie::virgules_apportees_en_points(FiltreTouches f, const QString& avant,
                                                  const QString& apres) {
  if (!a_decimales(f)) return apres;
  // What the edit brought lies between what it kept of the start and of the end of the text;
  // a comma the window wrote itself, outside it, stays as written.
  const qsizetype n = std::min(avant.size(), apres.size());
  qsizetype debut = 0;
  while (debut < n && avant[debut] == apres[debut]) ++debut;
  qsizetype fin = 0;
  while (fin < n - debut && avant[avant.size() - 1 - fin] == apres[apres.size() - 1 - fin]) ++fin;
  QString t = apres;
  for (qsizetype i = debut; i < t.size() - fin; ++i) {
    if (t[i] == QLatin1Char(',')) t[i] = QLatin1Char('.');
  }
  return t;
}

bool ChaineSaisie::ajoute_refuse(FiltreTouches f, const QString& avant, const QString& apres) {
  QHash<QChar, int> refuses;
  for (QChar c : apres) {
    if (!caractere_admis(f, c)) ++refuses[c];
  }
  for (QChar c : avant) {
    if (auto i = refuses.find(c); i != refuses.end()) --*i;
  }
  for (int n : std::as_const(refuses)) {
    if (n > 0) return true;
  }
  // One decimal sign, "." or ",", in a number.
  if (a_decimales(f) && signes_decimaux(apres) > std::max<qsizetype>(1, signes_decimaux(avant))) {
    return true;
  }
  // A sign only where one can stand. An edit that only takes characters away is left to the
  // reading of the box, which refuses what is then no number: Backspace always works.
  if (f != FiltreTouches::NumeriqueSigne || signes_mal_places(apres) <= signes_mal_places(avant)) {
    return false;
  }
  return !seulement_retire(avant, apres);
}

qsizetype ChaineSaisie::signes_mal_places(const QString& texte) {
  qsizetype n = 0;
  for (qsizetype i = 0; i < texte.size(); ++i) {
    if (texte[i] != QLatin1Char('-')) continue;
    const bool place = i == 0 || texte[i - 1] == QLatin1Char('e') || texte[i - 1] == QLatin1Char('E');
    if (!place) ++n;
  }
  return n;
}

namespace {
// The window itself lost or regained the activation (a balloon, a dialog): not a move between
// the window's controls.
bool changement_de_fenetre(const QFocusEvent* e) {
  return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

bool modificateur_seul(const QKeyEvent& k) {
  switch (k.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
      return true;
    default:
      return false;
  }
}

// The keys that open a list's popup from its box: Alt+Down and F4, as on a list.
bool ouvre_liste(const QKeyEvent& k) {
  if (k.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) return false;
  return k.key() == Qt::Key_F4 || (k.key() == Qt::Key_Down && (k.modifiers() & Qt::AltModifier));
}

// Tab or Shift+Tab as the focus moves with them (Ctrl+Tab belongs to tab pages).
bool tabulation(const QKeyEvent& k) {
  return (k.key() == Qt::Key_Tab || k.key() == Qt::Key_Backtab) &&
         !(k.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}
}  // namespace

bool ChaineSaisie::touche_liste(const ChampSaisie& c, const QKeyEvent& k) {
  // Copies: an action may unload the window and this chain with it.
  const bool entree = k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter;
  if (entree || (tabulation(k) && k.key() == Qt::Key_Tab)) {
    const auto action = c.entree;
    if (action) action();
    return true;
  }
  const bool haut = k.key() == Qt::Key_Up && !(k.modifiers() & Qt::AltModifier);
  if (haut || (tabulation(k) && k.key() == Qt::Key_Backtab)) {
    aller(c.boite);
    return true;
  }
  return false;
}

bool ChaineSaisie::touche_bouton(const ChampSaisie& c, const QKeyEvent& k) {
  if (k.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  if (k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter) {
    c.bouton->click();
    return true;
  }
  if (k.key() == Qt::Key_Tab) {
    const auto action = c.entree;  // a copy: the action may unload the window
    if (action) action();
    return true;
  }
  if (k.key() == Qt::Key_Backtab || k.key() == Qt::Key_Up) {
    aller(c.boite);
    return true;
  }
  return false;
}

bool ChaineSaisie::eventFilter(QObject* objet, QEvent* event) {
  if (const ChampSaisie* v = champ_voisin(objet)) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(objet, event);
    const auto& k = *static_cast<QKeyEvent*>(event);
    return objet == v->liste ? touche_liste(*v, k) : touche_bouton(*v, k);
  }
  auto* boite = qobject_cast<QLineEdit*>(objet);
  const ChampSaisie* c = boite ? champ(boite) : nullptr;
  if (!c) return QObject::eventFilter(objet, event);
  // Copies: an action may unload the window and this chain with it.
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(event);
      // The first key the user presses in the box decides: a character replaces the selected
      // value, an arrow or Backspace edits it; a window's later write no longer selects it.
      if (!modificateur_seul(*k)) oublier(boite);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        const auto action = c->entree;
        if (action) action();
        return true;
      }
      if (!c->tabulation && tabulation(*k)) {
        // Tab goes down the column as Enter does, never onto the row's unit list, where the
        // digits typed next would be lost.
        if (k->key() == Qt::Key_Backtab) {
          const auto action = c->haut;
          if (action) action();
        } else if (c->bouton && c->bouton->isVisible() && c->bouton->isEnabled()) {
          aller(c->bouton);
        } else {
          const auto action = c->entree;
          if (action) action();
        }
        return true;
      }
      if (ouvre_liste(*k)) {
        // The row's unit list opens from its box, as a focused list opens; the box keeps the
        // focus and its text, and a unit picked runs the list's action.
        if (!c->liste || !c->liste->isVisible() || !c->liste->isEnabled()) return false;
        c->liste->showPopup();
        return true;
      }
      if (k->key() == Qt::Key_Up) {
        const auto action = c->haut;
        if (action) action();
        return true;
      }
      if (c->touche && c->touche(*k)) return true;
      if (k->key() == Qt::Key_Backspace) {
        if (c->filtre == FiltreTouches::Aucun) return true;
        if (c->selection_retour_arriere && !boite->hasSelectedText()) {
          const int debut = boite->cursorPosition();
          const int longueur = std::min(debut, static_cast<int>(boite->text().size()) - debut);
          if (longueur > 0) boite->setSelection(debut, longueur);
        }
        return false;
      }
      const QString t = k->text();
      if (t.isEmpty() || !t.at(0).isPrint()) return false;  // not a character
      if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
      for (QChar ch : t) {
        if (!caractere_admis(c->filtre, ch)) return true;
      }
      if (a_decimales(c->filtre) && t == QLatin1String(",")) {
        // The French keyboard's decimal sign, typed as the point it stands for (the insertion
        // filter refuses it when the number already has one).
        boite->insert(QStringLiteral("."));
        return true;
      }
      return false;
    }
    case QEvent::KeyRelease:
      // A selection (Ctrl+A, a value the focus brought) is left for the next key to replace.
      if (c->curseur_fin_apres_touche && !boite->hasSelectedText())
        boite->setCursorPosition(boite->text().size());
      return false;
    case QEvent::FocusIn: {
      auto* f = static_cast<QFocusEvent*>(event);
      if (changement_de_fenetre(f)) return false;
      // A click places its caret (at the end); any other way in selects the value.
      if (f->reason() == Qt::MouseFocusReason) {
        oublier(boite);
      } else {
        marquer(boite);
      }
      // Again after the box has placed its own caret.
      QTimer::singleShot(0, boite, [boite] { placer_curseur(boite); });
      const auto action = c->prise_focus;
      if (action) action();
      return false;
    }
    case QEvent::FocusOut: {
      if (changement_de_fenetre(static_cast<QFocusEvent*>(event))) return false;
      oublier(boite);
      const auto action = c->perte_focus;
      if (action) action();
      return false;
    }
    case QEvent::MouseButtonPress: {
      const auto action = c->clic;
      if (action) {
        // The press first gives the focus to the box, then the chain runs; the press itself
        // still reaches the box (it places the caret), unless the chain moved the focus away.
        action();
        if (!boite->hasFocus()) return true;
      }
      oublier(boite);
      return false;
    }
    case QEvent::Drop:
    case QEvent::InputMethod:
      oublier(boite);
      return false;
    default:
      return QObject::eventFilter(objet, event);
  }
}

ListeUnites::ListeUnites(const QString& nom, const QStringList& items, QWidget* parent)
    : QComboBox(parent) {
  setObjectName(nom);
  setEditable(false);
  addItems(items);
  connect(this, &QComboBox::activated, this, [this](int) {
    if (action_) action_();
  });
}

void ListeUnites::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_F4:
    case Qt::Key_Space:
      QComboBox::keyPressEvent(event);
      return;
    case Qt::Key_Down:
    case Qt::Key_Up:
      if (event->modifiers() & Qt::AltModifier) {
        showPopup();
        return;
      }
      event->accept();
      return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      event->accept();
      return;
    default:
      break;
  }
  // A typed letter would pick the first item it starts; a key that is no character goes on to
  // the window (Enter, Escape, shortcuts).
  if (event->text().isEmpty() || !event->text().at(0).isPrint()) {
    event->ignore();
    return;
  }
  event->accept();
}

void ListeUnites::wheelEvent(QWheelEvent* event) {
  // Left to the window (which may scroll), the list itself unchanged.
  event->ignore();
}

void ListeUnites::inputMethodEvent(QInputMethodEvent* event) { event->accept(); }

void ListeUnites::choisir(int index, bool toujours) {
  if (index < 0 || index >= count()) index = 0;
  const bool change = index != currentIndex();
  setCurrentIndex(index);
  if ((change || toujours) && action_) action_();
}

}  // namespace orifex
