// The close question: one question asked by every way a window closes (its button, Escape,
// Alt+F4, the window manager, a command that closes every window), and Escape's step back
// inside a window before it closes it.
#include "common/ui/touches.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QPointer>
#include <QShortcut>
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

}  // namespace orifex
