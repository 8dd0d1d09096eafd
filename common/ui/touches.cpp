#include "common/ui/touches.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyleOptionToolButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include "common/langue.h"
#include "common/messages.h"

namespace orifex {

bool abandonner_saisie(const QString& titre, const QString& question) {
  if (!question.isEmpty()) return poser_question(titre, question);
  return poser_question(titre, texte_local(QStringLiteral("Fermer sans garder ce qui a été saisi ?"),
                                           QStringLiteral("Close without keeping what was typed?")));
}

namespace {

// Watches Escape as it is pressed in the program: a press that an open pick list (a unit
// list's popup) receives is the list's alone. The list closes on it before the window's own
// Escape is looked at, so the window asks whether this press began on a list. Installed once,
// with the first window that closes by Escape.
class EchapDeListe : public QObject {
 public:
  static constexpr QLatin1String kNom{"echap_de_liste"};
  static EchapDeListe* instance() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return nullptr;
    // Found by its name: without its own meta-object a search by type would take any child.
    auto* e = static_cast<EchapDeListe*>(app->findChild<QObject*>(kNom, Qt::FindDirectChildrenOnly));
    if (!e) {
      e = new EchapDeListe(app);
      app->installEventFilter(e);
    }
    return e;
  }
  // Whether the Escape being pressed now closed (or is closing) an open list.
  bool pour_une_liste() const { return liste_; }

  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type t = event->type();
    if (t != QEvent::KeyPress && t != QEvent::ShortcutOverride && t != QEvent::KeyRelease)
      return false;
    const auto* k = static_cast<const QKeyEvent*>(event);
    if (k->key() != Qt::Key_Escape) {
      if (t == QEvent::KeyPress) liste_ = false;
    } else if (t == QEvent::KeyRelease) {
      if (!k->isAutoRepeat()) liste_ = false;
    } else if (QApplication::activePopupWidget()) {
      liste_ = true;
    }
    return false;
  }

 private:
  explicit EchapDeListe(QObject* parent) : QObject(parent) { setObjectName(kNom); }
  bool liste_ = false;
};

// The list whose popup has the keys, closed; false when no list is open and this Escape did
// not begin on one.
bool fermer_liste_ouverte() {
  QWidget* popup = QApplication::activePopupWidget();
  if (!popup) {
    const EchapDeListe* e = EchapDeListe::instance();
    return e && e->pour_une_liste();
  }
  for (QWidget* w = popup; w; w = w->parentWidget()) {
    if (auto* liste = qobject_cast<QComboBox*>(w)) {
      liste->hidePopup();
      return true;
    }
  }
  popup->close();
  return true;
}

// A window closed as its close box closes it: inside the main frame, with the frame window
// that holds it.
void fermer_fenetre(QWidget* fenetre) {
  if (auto* sous = qobject_cast<QMdiSubWindow*>(fenetre->parentWidget())) {
    sous->close();
  } else {
    fenetre->close();
  }
}

// The closing of one window: its question, asked by every way it closes, and its Escape. A
// child of the window, found by its name. Once the user has agreed to lose what was typed, by
// this window's question or by the one a command asks for every window, nothing asks again
// until the window is shown or activated anew (the user works in it again).
class DemandeFermeture : public QObject {
 public:
  static constexpr QLatin1String kNom{"demande_fermeture"};
  DemandeFermeture(QWidget* fenetre, Fermeture f)
      : QObject(fenetre), fenetre_(fenetre), f_(std::move(f)) {
    setObjectName(kNom);
    fenetre->installEventFilter(this);
  }
  static DemandeFermeture* de(const QObject* o) { return dynamic_cast<DemandeFermeture*>(const_cast<QObject*>(o)); }
  static DemandeFermeture* de_fenetre(const QWidget* fenetre) {
    return de(fenetre->findChild<QObject*>(kNom, Qt::FindDirectChildrenOnly));
  }

  QWidget* fenetre() const { return fenetre_; }
  bool saisie_perdue() const {
    return !accordee_ && fenetre_->isVisible() && f_.saisie_perdue && f_.saisie_perdue();
  }

  // The user's agreement to lose what was typed: what typing wrote on is undone.
  void accorder() {
    accordee_ = true;
    if (f_.abandonner) {
      const auto abandonner = f_.abandonner;  // a copy: it may unload the window
      abandonner();
    }
  }

  // Asks when closing would lose typing (whatever was typed, with `toujours`); true to go on.
  bool demander(bool toujours = false) {
    if (accordee_ || !(toujours || saisie_perdue())) return true;
    if (!abandonner_saisie(fenetre_->windowTitle())) return false;
    accorder();
    return true;
  }

  // The window closes by its own way once the question is answered.
  void fermer() {
    QPointer<DemandeFermeture> moi(this);
    if (!demander() || !moi) return;
    if (f_.fermer) {
      const auto fermer = f_.fermer;  // a copy: it may unload the window
      fermer();
    } else {
      fermer_fenetre(fenetre_);
    }
    // A way of closing that only closed a panel of the window (the browser's price frame)
    // leaves it open: what is typed next is asked about again.
    if (moi && fenetre_->isVisible()) accordee_ = false;
  }

  // Escape: a list or panel open in the window closes first.
  void echap() {
    if (fermer_liste_ouverte()) return;
    if (f_.reculer) {
      const auto reculer = f_.reculer;
      if (reculer()) return;
    }
    fermer();
  }

  bool eventFilter(QObject* objet, QEvent* event) override {
    if (objet != fenetre_) return false;
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::WindowActivate:
        accordee_ = false;
        return false;
      case QEvent::Close:
        if (demander()) return false;
        event->ignore();
        return true;
      case QEvent::KeyPress: {
        // Escape that no control of the window took, where the window's shortcut did not
        // take it first (the window not the active one).
        const auto* k = static_cast<const QKeyEvent*>(event);
        if (k->key() != Qt::Key_Escape || (k->modifiers() & ~Qt::KeypadModifier)) return false;
        echap();
        return true;
      }
      default:
        return false;
    }
  }

 private:
  QWidget* fenetre_;
  Fermeture f_;
  bool accordee_ = false;
};

}  // namespace

bool abandonner_saisies(const QString& titre, const QString& question) {
  QList<QPointer<DemandeFermeture>> perdues;
  for (QWidget* haut : QApplication::topLevelWidgets()) {
    for (QObject* o : haut->findChildren<QObject*>(DemandeFermeture::kNom)) {
      DemandeFermeture* d = DemandeFermeture::de(o);
      if (d && d->saisie_perdue()) perdues << d;
    }
  }
  if (perdues.isEmpty()) return true;
  const QString t = perdues.first()->fenetre()->windowTitle();
  if (!abandonner_saisie(t.isEmpty() ? titre : t, question)) return false;
  // One answer for every window: none asks again as the command closes it.
  for (const QPointer<DemandeFermeture>& d : perdues) {
    if (d) d->accorder();
  }
  return true;
}

QString question_quitter() {
  return texte_local(QStringLiteral("Quitter le programme sans garder ce qui a été saisi ?"),
                     QStringLiteral("Quit the program without keeping what was typed?"));
}

namespace {

// Watches Ctrl+Q in every window of the program; goes with the main window.
class QuitterAuClavier : public QObject {
 public:
  QuitterAuClavier(QWidget* principale, std::function<void()> quitter)
      : QObject(principale), quitter_(std::move(quitter)) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  bool eventFilter(QObject* objet, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !objet->isWidgetType()) return false;
    // Once, where the key is first delivered.
    if (objet != QApplication::focusWidget() && objet != QApplication::activeWindow()) return false;
    const auto* k = static_cast<const QKeyEvent*>(event);
    if (k->key() != Qt::Key_Q || k->modifiers() != Qt::ControlModifier) return false;
    if (!k->isAutoRepeat()) {
      const auto quitter = quitter_;  // a copy: quitting unloads the window that holds it
      quitter();
    }
    return true;
  }

 private:
  std::function<void()> quitter_;
};

}  // namespace

void quitter_au_clavier(QWidget* principale, std::function<void()> quitter) {
  if (!quitter) {
    QPointer<QWidget> p(principale);
    quitter = [p] {
      if (!p || !abandonner_saisies(p->windowTitle(), question_quitter())) return;
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != p && w->isVisible() && w->windowType() != Qt::Popup &&
            w->windowType() != Qt::ToolTip && !w->close()) {
          return;
        }
      }
      if (p) p->close();
    };
  }
  new QuitterAuClavier(principale, std::move(quitter));
}

void demander_avant_de_fermer(QWidget* fenetre, Fermeture fermeture) {
  EchapDeListe::instance();
  auto* demande = new DemandeFermeture(fenetre, std::move(fermeture));
  auto* echap = new QShortcut(QKeySequence(Qt::Key_Escape), fenetre);
  echap->setObjectName(QStringLiteral("echap"));
  echap->setContext(Qt::WindowShortcut);
  QObject::connect(echap, &QShortcut::activated, demande, [demande] { demande->echap(); });
}

bool demander_abandon(QWidget* fenetre) {
  if (DemandeFermeture* d = DemandeFermeture::de_fenetre(fenetre)) return d->demander(true);
  return abandonner_saisie(fenetre->windowTitle());
}

void fermer_en_demandant(QWidget* fenetre) {
  if (!fenetre) return;
  if (DemandeFermeture* d = DemandeFermeture::de_fenetre(fenetre)) {
    d->fermer();
  } else {
    fermer_fenetre(fenetre);
  }
}

namespace {

// The arrow of a tool button that opens a window rather than a menu.
class FlecheQuiOuvre : public QObject {
 public:
  static constexpr QLatin1String kNom{"fleche_qui_ouvre"};
  FlecheQuiOuvre(QAbstractButton* bouton, std::function<void()> ouvrir)
      : QObject(bouton), bouton_(bouton), ouvrir_(std::move(ouvrir)) {
    setObjectName(kNom);
    // A tool button's own arrow is clicked in it; a separate arrow is a button of its own.
    if (qobject_cast<QToolButton*>(bouton)) bouton->installEventFilter(this);
  }

  // Opens the window; after a key the button has the focus again, drawn, once it closes.
  void ouvrir(bool clavier) {
    QPointer<QAbstractButton> b(bouton_);
    const auto ouvrir = ouvrir_;  // a copy: the window opened may unload the button's own
    ouvrir();
    if (clavier && b && b->isVisible() && b->window()->isVisible()) donner_focus_visible(b);
  }

  bool eventFilter(QObject* objet, QEvent* event) override {
    if (objet != bouton_ || (event->type() != QEvent::MouseButtonPress &&
                             event->type() != QEvent::MouseButtonDblClick)) {
      return false;
    }
    const auto* m = static_cast<const QMouseEvent*>(event);
    auto* outil = static_cast<QToolButton*>(bouton_);
    if (m->button() != Qt::LeftButton || !outil->isEnabled()) return false;
    QStyleOptionToolButton option;
    option.initFrom(outil);
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    option.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
    option.toolButtonStyle = outil->toolButtonStyle();
    option.iconSize = outil->iconSize();
    const QRect fleche = outil->style()->subControlRect(QStyle::CC_ToolButton, &option,
                                                        QStyle::SC_ToolButtonMenu, outil);
    if (!fleche.contains(m->position().toPoint())) return false;
    ouvrir(false);
    return true;
  }

 private:
  QAbstractButton* bouton_;
  std::function<void()> ouvrir_;
};

// Watches every key pressed in the program: Enter on a focused push or tool button clicks it.
class EntreeBoutons : public QObject {
 public:
  // Found again by its name: without its own meta-object a search by type would take any
  // child of the application for it.
  static constexpr QLatin1String kNom{"entree_boutons"};
  explicit EntreeBoutons(QObject* parent) : QObject(parent) { setObjectName(kNom); }

  bool eventFilter(QObject* objet, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !objet->isWidgetType()) return false;
    const auto* k = static_cast<const QKeyEvent*>(event);
    // Only where the key is first delivered: the focused control itself, not a parent that a
    // box passed the key on to.
    if (objet != QApplication::focusWidget()) return false;
    // The arrow of a tool button with a drop-down, or the arrow beside a button (the printing
    // language beside a print button), opens by Alt+Down or F4, as a list does.
    auto* outil = qobject_cast<QToolButton*>(objet);
    auto* fenetre = objet->findChild<FlecheQuiOuvre*>(FlecheQuiOuvre::kNom,
                                                      Qt::FindDirectChildrenOnly);
    if (fenetre || (outil && outil->menu())) {
      const bool ouvre = (k->key() == Qt::Key_Down && k->modifiers() == Qt::AltModifier) ||
                         (k->key() == Qt::Key_F4 && k->modifiers() == Qt::NoModifier);
      if (ouvre) {
        if (!static_cast<QWidget*>(objet)->isEnabled()) return true;
        if (fenetre) {
          fenetre->ouvrir(true);
        } else {
          outil->showMenu();
        }
        return true;
      }
    }
    const bool entree = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (!entree || (k->modifiers() & ~Qt::KeypadModifier)) return false;
    auto* bouton = qobject_cast<QAbstractButton*>(objet);
    if (!qobject_cast<QPushButton*>(objet) && !qobject_cast<QToolButton*>(objet)) return false;
    // A held key presses once, not once per repeat.
    if (!k->isAutoRepeat() && bouton->isEnabled() && bouton->isVisible()) bouton->click();
    return true;
  }
};

// Each box the user can type into, with its text; `voir` is called once per box.
template <typename Voir>
void boites_saisie(const QWidget* fenetre, Voir voir) {
  for (const QLineEdit* b : fenetre->findChildren<QLineEdit*>()) {
    if (!b->isReadOnly()) voir(b, b->text());
  }
  for (const QPlainTextEdit* b : fenetre->findChildren<QPlainTextEdit*>()) {
    if (!b->isReadOnly()) voir(b, b->toPlainText());
  }
  for (const QTextEdit* b : fenetre->findChildren<QTextEdit*>()) {
    if (!b->isReadOnly()) voir(b, b->toPlainText());
  }
}

}  // namespace

void fleche_qui_ouvre(QToolButton* bouton, std::function<void()> ouvrir) {
  if (!bouton->menu()) bouton->setMenu(new QMenu(bouton));
  bouton->setPopupMode(QToolButton::MenuButtonPopup);
  new FlecheQuiOuvre(bouton, std::move(ouvrir));
}

void fleche_qui_ouvre(QAbstractButton* bouton, QAbstractButton* fleche) {
  QPointer<QAbstractButton> f(fleche);
  const auto presser = [f] {
    if (f && f->isEnabled()) f->click();
  };
  new FlecheQuiOuvre(bouton, presser);
  new FlecheQuiOuvre(fleche, presser);
}

void rendre_les_touches(QWidget* dessous) {
  if (!dessous) return;
  // Once the closing window's own events have run: a window below that goes with it (its
  // caller closes it at once) is left alone.
  QPointer<QWidget> fenetre(dessous->window());
  QTimer::singleShot(0, fenetre, [fenetre] {
    if (!fenetre || !fenetre->isVisible()) return;
    if (QApplication::activeWindow() != fenetre) fenetre->activateWindow();
    QWidget* cible = fenetre->focusWidget();
    if (!cible || !cible->isVisible() || !cible->isEnabled()) {
      cible = fenetre->nextInFocusChain();
      while (cible && cible != fenetre &&
             !(cible->isVisible() && cible->isEnabled() && (cible->focusPolicy() & Qt::TabFocus))) {
        cible = cible->nextInFocusChain();
      }
    }
    if (cible && cible != fenetre) donner_focus_visible(cible);
  });
}

void installer_entree_boutons() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || app->findChild<QObject*>(EntreeBoutons::kNom, Qt::FindDirectChildrenOnly)) return;
  app->installEventFilter(new EntreeBoutons(app));
}

namespace {

// Watches every key pressed in the program while its window shows; goes with the window.
class FermeALaFrappe : public QObject {
 public:
  static constexpr QLatin1String kNom{"laisser_les_touches_au_champ"};
  FermeALaFrappe(QWidget* fenetre, QWidget* champ)
      : QObject(fenetre), fenetre_(fenetre), champ_(champ) {
    setObjectName(kNom);
    QCoreApplication::instance()->installEventFilter(this);
  }

  bool eventFilter(QObject* objet, QEvent* event) override {
    if (objet == fenetre_ && event->type() == QEvent::WindowActivate) {
      if (champ_) champ_->activateWindow();
      return false;
    }
    if (event->type() != QEvent::KeyPress || !objet->isWidgetType()) return false;
    if (!fenetre_->isVisible() || static_cast<QWidget*>(objet)->window() == fenetre_) return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Shift:
      case Qt::Key_Control:
      case Qt::Key_Alt:
      case Qt::Key_AltGr:
      case Qt::Key_Meta:
      case Qt::Key_CapsLock:
        return false;
      default:
        break;
    }
    // Closed at once, so that a message this key brings on opens afresh.
    QCoreApplication::instance()->removeEventFilter(this);
    fenetre_->close();
    return false;
  }

 private:
  QWidget* fenetre_;
  QPointer<QWidget> champ_;
};

}  // namespace

void laisser_les_touches_au_champ(QWidget* fenetre, QWidget* champ) {
  if (!QCoreApplication::instance() ||
      fenetre->findChild<QObject*>(FermeALaFrappe::kNom, Qt::FindDirectChildrenOnly)) {
    return;
  }
  new FermeALaFrappe(fenetre, champ);
  if (champ && !champ->isActiveWindow()) champ->activateWindow();
}

bool entree_sur_option(QWidget* fenetre, QKeyEvent* k) {
  const bool entree = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  if (!entree || (k->modifiers() & ~Qt::KeypadModifier)) return false;
  auto* option = qobject_cast<QRadioButton*>(QApplication::focusWidget());
  if (!option || !fenetre->isAncestorOf(option)) return false;
  k->accept();
  // A held key chooses once.
  if (!k->isAutoRepeat() && option->isEnabled()) option->click();
  return true;
}

namespace {

// Marks a window, once it is active, as if the keyboard had moved its focus: showing a window
// forgets how its focus last moved. Goes with the mark.
class MarqueClavier : public QObject {
 public:
  explicit MarqueClavier(QWidget* fenetre) : QObject(fenetre), fenetre_(fenetre) {
    fenetre->installEventFilter(this);
  }
  static void marquer(QWidget* fenetre) {
    fenetre->setAttribute(Qt::WA_KeyboardFocusChange);
    if (QWidget* f = fenetre->focusWidget()) f->update();
  }
  bool eventFilter(QObject* objet, QEvent* event) override {
    if (objet == fenetre_ && event->type() == QEvent::WindowActivate) {
      marquer(fenetre_);
      deleteLater();
    }
    return false;
  }

 private:
  QWidget* fenetre_;
};

}  // namespace

void donner_focus_visible(QWidget* cible) {
  cible->setFocus(Qt::OtherFocusReason);
  QWidget* fenetre = cible->window();
  if (fenetre->isVisible() && fenetre->isActiveWindow()) {
    MarqueClavier::marquer(fenetre);
  } else {
    new MarqueClavier(fenetre);
  }
}

namespace {

// Draws the focus of an empty list over its viewport, where the list itself draws nothing.
class FocusListeVide : public QObject {
 public:
  explicit FocusListeVide(QAbstractItemView* vue) : QObject(vue), objet_vue_(vue) {
    vue->installEventFilter(this);
    vue->viewport()->installEventFilter(this);
  }
  bool eventFilter(QObject* objet, QEvent* event) override {
    // While the view is destroyed it still sends events (its focus lost, a last paint), but its
    // list part is gone by then: the object answers as a plain widget, and nothing is drawn.
    auto* vue = qobject_cast<QAbstractItemView*>(objet_vue_);
    if (!vue) return false;
    const QEvent::Type t = event->type();
    if (objet == objet_vue_ && (t == QEvent::FocusIn || t == QEvent::FocusOut)) {
      vue->viewport()->update();
      return false;
    }
    if (objet != vue->viewport() || t != QEvent::Paint || !vue->hasFocus() || !vue->model() ||
        vue->model()->rowCount(vue->rootIndex()) > 0) {
      return false;
    }
    QPainter p(vue->viewport());
    QStyleOptionFocusRect o;
    o.initFrom(vue->viewport());
    o.rect = vue->viewport()->rect().adjusted(1, 1, -1, -1);
    o.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    o.backgroundColor = vue->palette().color(QPalette::Base);
    vue->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, vue);
    return true;
  }

 private:
  // Kept as an object, so that asking what it still is costs no call on a view half destroyed.
  QObject* objet_vue_;
};

}  // namespace

void focus_visible_si_vide(QAbstractItemView* vue) { new FocusListeVide(vue); }

void choisir_au_clavier(QAbstractItemView* vue, std::function<void(const QModelIndex&)> choisir) {
  QItemSelectionModel* selection = vue->selectionModel();
  if (!selection) return;
  QObject::connect(selection, &QItemSelectionModel::selectionChanged, vue,
                   [choisir](const QItemSelection& choisies) {
                     if (QApplication::mouseButtons() != Qt::NoButton) return;
                     const QModelIndexList lignes = choisies.indexes();
                     if (!lignes.isEmpty()) choisir(lignes.first());
                   });
}

namespace {

// Enter or Space on a list: its highlighted line is taken.
class PriseAuClavier : public QObject {
 public:
  PriseAuClavier(QListWidget* liste, std::function<void(QListWidgetItem*)> prendre)
      : QObject(liste), liste_(liste), prendre_(std::move(prendre)) {
    liste->installEventFilter(this);
  }
  bool eventFilter(QObject* objet, QEvent* event) override {
    if (objet != liste_ || event->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<const QKeyEvent*>(event);
    const bool prise = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                       k->key() == Qt::Key_Space;
    if (!prise || (k->modifiers() & ~Qt::KeypadModifier)) return false;
    QListWidgetItem* ligne = liste_->currentItem();
    if (!ligne || k->isAutoRepeat()) return true;
    ligne->setSelected(true);
    const auto prendre = prendre_;  // a copy: taking the line may unload the window
    prendre(ligne);
    return true;
  }

 private:
  QListWidget* liste_;
  std::function<void(QListWidgetItem*)> prendre_;
};

}  // namespace

void prendre_ligne_au_clavier(QListWidget* liste, std::function<void(QListWidgetItem*)> prendre) {
  new PriseAuClavier(liste, std::move(prendre));
}

void choisir_nom_dans_liste(QListWidget* liste,
                            std::function<void(const QString&, bool)> prendre) {
  QObject::connect(liste, &QListWidget::itemClicked, liste, [prendre](QListWidgetItem* l) {
    if (l) prendre(l->text(), true);
  });
  QObject::connect(liste, &QListWidget::itemActivated, liste, [prendre](QListWidgetItem* l) {
    if (l) prendre(l->text(), true);
  });
  choisir_au_clavier(liste,
                     [prendre](const QModelIndex& i) { prendre(i.data().toString(), false); });
  auto* espace = new QShortcut(QKeySequence(Qt::Key_Space), liste);
  espace->setObjectName(QStringLiteral("espace_client"));
  espace->setContext(Qt::WidgetShortcut);
  espace->setAutoRepeat(false);
  QObject::connect(espace, &QShortcut::activated, liste, [liste, prendre] {
    QListWidgetItem* l = liste->currentItem();
    if (!l) return;
    l->setSelected(true);
    prendre(l->text(), true);
  });
}

void SaisieRetenue::retenir(const QWidget* fenetre) {
  textes_.clear();
  boites_saisie(fenetre, [this](const QObject* b, const QString& t) { textes_.insert(b, t); });
}

bool SaisieRetenue::changee(const QWidget* fenetre) const {
  bool changee = false;
  // A box that came after the texts were retained counts as having been empty.
  boites_saisie(fenetre, [this, &changee](const QObject* b, const QString& t) {
    if (textes_.value(b) != t) changee = true;
  });
  return changee;
}

namespace {

class ClavierListe : public QObject {
 public:
  ClavierListe(QListWidget* liste, QWidget* retour, std::function<void(QListWidgetItem*)> choisir)
      : QObject(liste), liste_(liste), retour_(retour), choisir_(std::move(choisir)) {}

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override {
    if (objet != liste_) return false;
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
      return false;
    auto* k = static_cast<QKeyEvent*>(event);
    const bool entree = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Tab leaves the list as Escape does: it never stays open over the boxes below it.
    const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
    if (!entree && !tab && k->key() != Qt::Key_Escape) return false;
    // The list's own keys, before any shortcut of the window (Escape closes windows).
    event->accept();
    if (event->type() == QEvent::ShortcutOverride) return true;
    if (entree) {
      if (QListWidgetItem* item = liste_->currentItem()) {
        const auto choisir = choisir_;  // a copy: the pick may unload the window
        choisir(item);
      }
    } else {
      liste_->hide();
      if (retour_) retour_->setFocus(Qt::OtherFocusReason);
    }
    return true;
  }

 private:
  QListWidget* liste_;
  QPointer<QWidget> retour_;
  std::function<void(QListWidgetItem*)> choisir_;
};

}  // namespace

void lier_liste_de_choix(QListWidget* liste, QWidget* retour,
                         std::function<void(QListWidgetItem*)> choisir) {
  QObject::connect(liste, &QListWidget::itemClicked, liste, [choisir](QListWidgetItem* item) {
    if (item) choisir(item);
  });
  liste->installEventFilter(new ClavierListe(liste, retour, std::move(choisir)));
}

void ouvrir_liste_de_choix(QListWidget* liste) {
  liste->show();
  liste->raise();
  if (!liste->currentItem() && liste->count() > 0) liste->setCurrentRow(0);
  liste->setFocus(Qt::OtherFocusReason);
}

QString avec_touche_acces(const QString& texte) {
  if (texte.contains(QLatin1Char('&'))) return texte;
  return QLatin1Char('&') + texte;
}

}  // namespace orifex
