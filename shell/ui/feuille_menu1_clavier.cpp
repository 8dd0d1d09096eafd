// The home page's keyboard road: the Tab order, the arrows within a column or a panel and into
// the panel a label opens, Enter and Space on a label, Alt+N for a new quotation, and the focus
// moving on once a choice is made. Reaching a label from the keyboard acts as the pointer
// passing over it; the page itself (feuille_menu1.cpp) draws and answers the pointer.
#include "shell/ui/feuille_menu1.h"

#include "cadre/etat_accueil.h"
#include "common/ui/touches.h"
#include "shell/choix_offre.h"

#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace orifex {

namespace {
// Whether the focus is moving because a key asked for it (Tab, Shift+Tab, an arrow). Qt also
// moves the focus "as Tab does" when the control holding it is hidden (a panel closing under
// it); that move must not act as the pointer passing over the next label.
bool& deplacement_clavier() {
  static bool d = false;
  return d;
}
}  // namespace

void Etiquette::focusInEvent(QFocusEvent* event) {
  QLabel::focusInEvent(event);
  // Not when the page only gets the activation back (a window over it closed, the focus put
  // back where it was) nor from a click, which has already done what the pointer does.
  const Qt::FocusReason r = event->reason();
  const bool tab = r == Qt::TabFocusReason || r == Qt::BacktabFocusReason;
  if ((tab && deplacement_clavier()) || r == Qt::ShortcutFocusReason) emit atteinte(r);
}

void Etiquette::keyPressEvent(QKeyEvent* event) {
  const int k = event->key();
  const bool sans_modif = !(event->modifiers() & ~Qt::KeypadModifier);
  if (sans_modif && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space)) {
    // What a click runs may unload the page (the exit) or open a window over it.
    QPointer<Etiquette> moi(this);
    emit appuye();
    if (moi) emit clique();
    if (moi) emit validee();
    return;
  }
  // The arrows and the rest go to the page.
  event->ignore();
}

void Feuille_menu1::construire_clavier() {
  // Escape steps back: out of a menu panel onto its main label, or one panel of the wizard
  // back. The home page itself never closes by it.
  demander_avant_de_fermer(
      this, {.fermer = [] {},
             .reculer = [this] {
               return fermer_panneau(focusWidget()) || reculer_assistant(focusWidget());
             }});
  // Tab follows the page: "Nouvelle offre" then the wizard's panels in the order of the
  // choices, then each main label followed by the entries of its panel. Hidden controls are
  // passed over, so Tab only walks what the pointer could reach.
  QList<QWidget*> ordre;
  ordre << Label_menu1;
  for (Etiquette* l : codes_ + editions_ + modes_) ordre << l;
  for (QPushButton* b : Option1) ordre << b;
  ordre << Label2_menu1 << Label3_menu1;
  for (Etiquette* l : Label_utilitaire) ordre << l;
  ordre << Label_gaz << Label_liquide << Label4_menu1;
  for (Etiquette* l : Label_parametre) ordre << l;
  ordre << Label7_menu1;
  for (Etiquette* l : Label_information) ordre << l;
  ordre << Label5_menu1 << Label8_menu1;
  for (Etiquette* l : Label_preference) ordre << l;
  ordre << Label6_menu1;
  for (int i = 1; i < ordre.size(); ++i) setTabOrder(ordre[i - 1], ordre[i]);

  // Reaching a label from the keyboard is passing over it; "Nouvelle offre" reached again while
  // its wizard is open (coming back up from a panel) keeps the choices made, where passing the
  // pointer over it again starts afresh. Its access key always starts afresh.
  for (Etiquette* l : findChildren<Etiquette*>()) {
    if (l == Label_menu1 || l == Label_email) continue;
    connect(l, &Etiquette::atteinte, l, &Etiquette::survole);
    connect(l, &Etiquette::validee, this, [this, l] { apres_validation(l); });
  }
  connect(Label_menu1, &Etiquette::atteinte, this, [this](Qt::FocusReason) {
    if (!Frame_newoffre->isVisible()) survol_nouvelle_offre();
  });
  connect(Label_menu1, &Etiquette::validee, this, [this] { apres_validation(Label_menu1); });
  // Alt+N, for "Nouvelle offre" as for "New quotation".
  auto* nouvelle = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_N), this);
  nouvelle->setObjectName(QStringLiteral("raccourci_nouvelle_offre"));
  nouvelle->setContext(Qt::WidgetWithChildrenShortcut);
  connect(nouvelle, &QShortcut::activated, this, [this] {
    survol_nouvelle_offre();
    apres_validation(Label_menu1);
  });
  for (QPushButton* b : Option1) b->installEventFilter(this);
  for (Etiquette* l : findChildren<Etiquette*>()) l->installEventFilter(this);
}

namespace {
QWidget* premier_visible(const QList<QWidget*>& groupe) {
  for (QWidget* w : groupe) {
    if (w->isVisible() && w->isEnabled()) return w;
  }
  return nullptr;
}

template <class T>
QList<QWidget*> widgets(const QList<T*>& l) {
  return QList<QWidget*>(l.begin(), l.end());
}

// The focus given from the keyboard, so that the control acts as the pointer passing over it.
bool donner_focus(QWidget* w) {
  if (!w) return false;
  deplacement_clavier() = true;
  w->setFocus(Qt::TabFocusReason);
  deplacement_clavier() = false;
  return true;
}
}  // namespace

void Feuille_menu1::apres_validation(Etiquette* label) {
  // A choice made from the keyboard moves on to the panel it opened, so that Enter after Enter
  // walks the wizard down to the fluid.
  if (label == Label_menu1) {
    if (!Frame_newoffre->isVisible()) survol_nouvelle_offre();
    if (Frame_newoffre->isVisible()) donner_focus(premier_visible(widgets(codes_)));
    return;
  }
  const struct {
    QWidget* label;
    QList<QWidget*> panneau;
  } panneaux[] = {{Label3_menu1, widgets(Label_utilitaire)},
                  {Label4_menu1, widgets(Label_parametre)},
                  {Label7_menu1, widgets(Label_information)},
                  {Label8_menu1, widgets(Label_preference)},
                  {Label_utilitaire.value(3), {Label_gaz, Label_liquide}}};
  for (const auto& p : panneaux) {
    if (p.label == label) {
      donner_focus(premier_visible(p.panneau));
      return;
    }
  }
  if (codes_.contains(label)) {
    donner_focus(premier_visible(widgets(editions_)));
  } else if (editions_.contains(label) || modes_.contains(label)) {
    // A mode, or the other construction (which needs none): on to the fluids.
    if (!donner_focus(premier_visible(widgets(Option1)))) donner_focus(premier_visible(widgets(modes_)));
  }
}

QList<QList<QWidget*>> Feuille_menu1::groupes_clavier() const {
  return {widgets(menus_),           widgets(codes_),           widgets(editions_),
          widgets(modes_),           widgets(Option1),          widgets(Label_utilitaire),
          {Label_gaz, Label_liquide}, widgets(Label_parametre),  widgets(Label_information),
          widgets(Label_preference)};
}

bool Feuille_menu1::deplacer_focus(QWidget* depuis, int touche) {
  const QList<QList<QWidget*>> groupes = groupes_clavier();
  int g = -1;
  for (int i = 0; i < groupes.size() && g < 0; ++i) {
    if (groupes[i].contains(depuis)) g = i;
  }
  if (g < 0) return false;
  const QList<QWidget*>& groupe = groupes[g];
  // The fluid buttons stand in a row: left and right move between them, up goes back to the
  // modes. Elsewhere the entries stand in columns.
  const bool rangee = g == 4;
  const int avant = rangee ? Qt::Key_Left : Qt::Key_Up;
  const int apres = rangee ? Qt::Key_Right : Qt::Key_Down;
  if (touche == avant || touche == apres) {
    const int pas = touche == apres ? 1 : -1;
    const int n = static_cast<int>(groupe.size());
    int i = static_cast<int>(groupe.indexOf(depuis));
    for (int k = 0; k < n; ++k) {
      i = (i + pas + n) % n;
      if (groupe[i]->isVisible() && groupe[i]->isEnabled()) return donner_focus(groupe[i]);
    }
    return true;
  }
  // Into the panel a main label opens, or the wizard's next panel; back out of it.
  QWidget* cible = nullptr;
  if (touche == Qt::Key_Right) {
    if (g == 0) {
      const QWidget* l = depuis;
      const int panneau = l == Label_menu1    ? 1
                          : l == Label3_menu1 ? 5
                          : l == Label4_menu1 ? 7
                          : l == Label7_menu1 ? 8
                          : l == Label8_menu1 ? 9
                                              : -1;
      if (panneau > 0) cible = premier_visible(groupes[panneau]);
    } else if (g >= 1 && g <= 3) {
      for (int suivant = g + 1; suivant <= 4 && !cible; ++suivant) cible = premier_visible(groupes[suivant]);
    } else if (g == 5 && depuis == Label_utilitaire.value(3)) {
      cible = premier_visible(groupes[6]);
    }
  } else if (touche == Qt::Key_Left || (rangee && touche == Qt::Key_Up)) {
    if (g >= 2 && g <= 4) {
      for (int precedent = g - 1; precedent >= 1 && !cible; --precedent) {
        cible = premier_visible(groupes[precedent]);
      }
    } else if (g == 1) {
      cible = Label_menu1;
    } else if (g == 6) {
      cible = Label_utilitaire.value(3);
    } else if (g >= 5) {
      cible = g == 5 ? Label3_menu1 : g == 7 ? Label4_menu1 : g == 8 ? Label7_menu1 : Label8_menu1;
    }
  }
  if (cible) donner_focus(cible);
  return true;
}

bool Feuille_menu1::fermer_panneau(QWidget* depuis) {
  const struct {
    QList<QWidget*> panneau;
    Etiquette* label;
  } panneaux[] = {{widgets(Label_utilitaire) << Label_gaz << Label_liquide, Label3_menu1},
                  {widgets(Label_parametre), Label4_menu1},
                  {widgets(Label_information), Label7_menu1},
                  {widgets(Label_preference), Label8_menu1}};
  for (const auto& p : panneaux) {
    if (!p.panneau.contains(depuis)) continue;
    // Back on the label that opened the panel, its focus drawn, without passing over it again.
    fermer_menus_accueil();
    donner_focus_visible(p.label);
    return true;
  }
  return false;
}

bool Feuille_menu1::reculer_assistant(QWidget* depuis) {
  const QList<QList<QWidget*>> groupes = groupes_clavier();
  // Groups 1 to 4 are the wizard's panels: codes, editions, modes, fluids.
  int g = 0;
  for (int i = 1; i <= 4 && g == 0; ++i) {
    if (groupes[i].contains(depuis)) g = i;
  }
  if (g == 0) return false;
  fermer_panneau_assistant(static_cast<PanneauAssistant>(g - 1));
  // Back on the choice made in the panel before (the label in red), or its first label; from
  // the codes, on "Nouvelle offre". The focus is drawn, and passing over the label is not
  // run again (which would start afresh).
  QWidget* cible = Label_menu1;
  for (int avant = g - 1; avant >= 1; --avant) {
    QWidget* premier = premier_visible(groupes[avant]);
    if (!premier) continue;
    cible = premier;
    for (QWidget* w : groupes[avant]) {
      if (w->isVisible() && etat_accueil().rouges.contains(w->objectName())) cible = w;
    }
    break;
  }
  donner_focus_visible(cible);
  return true;
}

void Feuille_menu1::keyPressEvent(QKeyEvent* event) {
  const int k = event->key();
  const bool fleche = k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Left || k == Qt::Key_Right;
  if (fleche && !(event->modifiers() & ~Qt::KeypadModifier) && deplacer_focus(focusWidget(), k)) {
    return;
  }
  QWidget::keyPressEvent(event);
}

bool Feuille_menu1::eventFilter(QObject* objet, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int t = static_cast<QKeyEvent*>(event)->key();
    if (t == Qt::Key_Tab || t == Qt::Key_Backtab) {
      // The move Tab makes follows at once, within the key's own handling.
      deplacement_clavier() = true;
      QTimer::singleShot(0, this, [] { deplacement_clavier() = false; });
    }
  }
  auto* b = qobject_cast<QPushButton*>(objet);
  if (b && Option1.contains(b) && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // Enter on a focused button is the program-wide key filter's (common/ui/touches.h).
    if (k->modifiers() & ~Qt::KeypadModifier) return false;
    const int t = k->key();
    if (t == Qt::Key_Up || t == Qt::Key_Down || t == Qt::Key_Left || t == Qt::Key_Right) {
      deplacer_focus(b, t);
      return true;
    }
  }
  return QWidget::eventFilter(objet, event);
}

}  // namespace orifex
