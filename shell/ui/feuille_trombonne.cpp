/*
 * A paperclip assistant: a borderless tool window kept on top, which slides to a place, blinks,
 * and opens a menu or a note that depends on the window in front. Timer2 fires every millisecond
 * and moves it one step of pas_glissement. Each of those steps also stops Timer1, so blinking
 * starts only once the slide ends and clic has run. Feuille_message is the menu of question lines
 * for the home window, and Feuille_messagegaz a note with a single quit line for the
 * Feuille_mdigaz, Feuille_mdivapeur and Feuille_mdiliquide windows. All three are single windows
 * kept in the window registry by name and unloaded through it.
 */
#include "shell/ui/feuille_trombonne.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "shell/accueil.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "common/placement_bulle.h"
#include "shell/ui/dessins.h"
#include "shell/ui/feuille_menu.h"
#include "common/ui/mesures.h"
#include "common/ui/touches.h"
#include "shell/ui/installation.h"
#include "common/noms_fenetres.h"

namespace orifex {

namespace {

const QString kTrombonne = fenetres::Feuille_Trombonne;
const QString kMessage = fenetres::Feuille_message;
const QString kMessagegaz = fenetres::Feuille_messagegaz;

// The loaded window registered under nom, cast to T, or null when none is loaded or it is of
// another type.
template <class T>
T* chargee(const QString& nom) {
  return qobject_cast<T*>(RegistreFenetres::instance().fenetre(nom));
}

void decharger(const QString& nom) { RegistreFenetres::instance().decharger(nom); }

// The screen's twips per pixel.
int twips_par_pixel(bool horizontal) {
  QScreen* ecran = QApplication::primaryScreen();
  if (!ecran) return kTwipsParPixel;
  const double ppp = horizontal ? ecran->logicalDotsPerInchX() : ecran->logicalDotsPerInchY();
  // 1440 twips make an inch: at 96 dots per inch this gives qRound(15.0) = 15 twips per pixel.
  // With no screen or a dots-per-inch of zero or below, kTwipsParPixel is used instead.
  return ppp > 0 ? qRound(1440.0 / ppp) : kTwipsParPixel;
}

// Positions are worked out relative to the primary screen, and this origin is added back when
// moving.
QPoint origine_ecran() {
  QScreen* ecran = QApplication::primaryScreen();
  return ecran ? ecran->geometry().topLeft() : QPoint();
}

// Places a menu or a note of the assistant against it, pointer towards it.
void placer_contre_assistant(FenetreBulle* w) {
  // With no assistant loaded the bubble is left where it is.
  Feuille_Trombonne* a = Feuille_Trombonne::instance();
  if (!a) return;
  const QPoint o = origine_ecran();
  // The assistant's place and both widths go in as twips relative to the screen. The result, a
  // tail side and a top-left corner in twips, is turned back into pixels and offset by the screen
  // origin. appliquer is called once both the tail and the place are set.
  const Placement p =
      placement_contre_assistant(twips(a->x() - o.x()), twips(a->y() - o.y()), twips(a->width()),
                                 twips(w->width()), twips(w->height()));
  w->definir_queue(p.queue);
  w->move(o + QPoint(px(p.gauche), px(p.haut)));
  w->appliquer();
}

// An assistant line: a small picture and a caption; a click picks it.
QPushButton* ligne(QWidget* parent, const char* nom, QRect place, int code) {
  // A flat button styled as a link: pale yellow like the bubbles, blue and underlined under the
  // mouse, and with a dashed border when it has the keyboard focus, so Tab can be followed.
  auto* b = new QPushButton(parent);
  b->setObjectName(QLatin1String(nom));
  b->setGeometry(place);
  b->setText(chaine(code));
  b->setIcon(QIcon(dessins::puce(dessins::Puce::Choix)));
  b->setIconSize(QSize(16, 16));
  b->setFlat(true);
  b->setCursor(Qt::PointingHandCursor);
  QFont f = QApplication::font();
  f.setPointSizeF(8.25);
  b->setFont(f);
  b->setStyleSheet(QStringLiteral(
      "QPushButton { background: rgb(255,255,192); color: black; border: none; text-align: left; }"
      " QPushButton:hover { color: rgb(0,0,192); text-decoration: underline; }"
      " QPushButton:focus { border: 1px dashed rgb(0,0,128); }"));
  return b;
}

// A word-wrapped caption whose background is transparent, so the bubble's own colour shows
// through.
QLabel* titre_assistant(QWidget* parent, QRect place, double points, bool souligne) {
  auto* l = new QLabel(parent);
  l->setObjectName(QStringLiteral("Label_texte"));
  l->setGeometry(place);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont f = QApplication::font();
  f.setPointSizeF(points);
  f.setUnderline(souligne);
  l->setFont(f);
  l->setStyleSheet(QStringLiteral("background: transparent; color: black;"));
  return l;
}

void arreter_animation() {
  // Stops only the blinking. This does nothing when no assistant is loaded.
  if (Feuille_Trombonne* a = Feuille_Trombonne::instance()) a->Timer1->stop();
}

void declarer(RegistreFenetres& r) {
  r.declarer(kTrombonne, [] { Feuille_Trombonne::afficher(); });
}

}  // namespace

void declarer_fenetres_trombonne(RegistreFenetres& r) { declarer(r); }

// ---------------------------------------------------------------------------------------------

Feuille_Trombonne::Feuille_Trombonne()
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(kTrombonne);
  // Closing deletes the assistant, which then has to be made again by afficher.
  setAttribute(Qt::WA_DeleteOnClose);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(255, 224, 192));
  setPalette(pal);
  ImgTrombonne = new QLabel(this);
  ImgTrombonne->setObjectName(QStringLiteral("ImgTrombonne"));
  const QPixmap trame = dessins::trombonne(1);
  ImgTrombonne->setPixmap(trame);
  ImgTrombonne->resize(trame.size());
  ImgTrombonne->setCursor(Qt::PointingHandCursor);
  ImgTrombonne->installEventFilter(this);
  ImgTrombonne->setToolTip(chaine(763));

  // 25 pixels of the picture are cut on each side.
  const int p = twips_par_pixel(true);
  // The picture is moved 25 pixels left and the window made 50 narrower, so a 100-pixel-wide frame
  // shows as a 50-pixel window.
  const int coupe = 25;
  ImgTrombonne->move(-coupe, 0);
  setFixedSize(trame.width() - 2 * coupe, trame.height());
  // The start place comes in twips and is divided per axis by the twips per pixel before the
  // screen origin is added.
  const PositionAssistant depart = depart_assistant(p);
  move(origine_ecran() + QPoint(depart.gauche / p, depart.haut / twips_par_pixel(false)));

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1800);
  connect(Timer1, &QTimer::timeout, this, &Feuille_Trombonne::tick_animation);
  Timer2 = new QTimer(this);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  // Each 1 ms tick makes one slide step, so the slide speed is set by pas_glissement's step size.
  Timer2->setInterval(1);
  connect(Timer2, &QTimer::timeout, this, &Feuille_Trombonne::tick_glissement);
  Timer1->start();
  Timer2->start();
}

Feuille_Trombonne* Feuille_Trombonne::instance() { return chargee<Feuille_Trombonne>(kTrombonne); }

Feuille_Trombonne* Feuille_Trombonne::afficher() {
  Feuille_Trombonne* a = instance();
  if (!a) {
    a = new Feuille_Trombonne;
    RegistreFenetres::instance().enregistrer(kTrombonne, a);
  }
  a->show();
  a->raise();
  return a;
}

void Feuille_Trombonne::montrer_trame(int trame) { ImgTrombonne->setPixmap(dessins::trombonne(trame)); }

void Feuille_Trombonne::tick_glissement() {
  Timer1->stop();
  const int p = twips_par_pixel(true);
  const int q = twips_par_pixel(false);
  const QPoint o = origine_ecran();
  // The position is kept in twips relative to the screen origin. pas_glissement advances it, and
  // the move below reads it back.
  PositionAssistant position{(x() - o.x()) * p, (y() - o.y()) * q};
  if (!pas_glissement(position, p, q)) {
    // On arrival the slide stops for good, the menu or note opens once, and blinking begins.
    Timer2->stop();
    clic();
    Timer1->start();
    return;
  }
  move(o + QPoint(position.gauche / p, position.haut / q));
  // The mask is set on every step and leaves only an oval region of the window visible.
  setMask(QRegion(QRect(QPoint(5, 0), QPoint(70, 90)), QRegion::Ellipse));
  update();
}

void Feuille_Trombonne::tick_animation() {
  // Frame 0 flashes for 100 ms, then the assistant rests on frame 1.
  montrer_trame(0);
  // The window can be unloaded or deleted within the 100 ms, and the guard then skips the frame
  // change.
  QPointer<Feuille_Trombonne> moi(this);
  QTimer::singleShot(100, this, [moi] {
    if (moi) moi->montrer_trame(1);
  });
}

void Feuille_Trombonne::clic() {
  // The window in front picks what opens, and for any other window a click opens nothing.
  const QString active = nom_fenetre_active();
  if (active == fenetres::Feuille_menu1) {
    Feuille_message::afficher();
  } else if (active == fenetres::Feuille_mdigaz ||
             active == fenetres::Feuille_mdivapeur ||
             active == fenetres::Feuille_mdiliquide) {
    Feuille_messagegaz::afficher();
  }
}

bool Feuille_Trombonne::eventFilter(QObject* objet, QEvent* event) {
  // Only the picture's events are taken here, and all others go on to the base filter.
  if (objet != ImgTrombonne) return QWidget::eventFilter(objet, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(event);
      if (m->button() == Qt::LeftButton) {
        glisse_ = false;
        // The offset between the cursor and the window's corner is kept, so a drag moves the
        // window without making it jump. The press is consumed either way.
        prise_ = m->globalPosition().toPoint() - pos();
      }
      return true;
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(event);
      if (m->buttons() & Qt::LeftButton) {
        // The borderless assistant is dragged by its picture.
        glisse_ = true;
        move(m->globalPosition().toPoint() - prise_);
      }
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(event);
      // A right click unloads the menu, the note and the assistant itself.
      if (m->button() == Qt::RightButton) {
        decharger(kMessage);
        decharger(kMessagegaz);
        decharger(kTrombonne);
      } else if (m->button() == Qt::LeftButton) {
        // A release that ends a drag only closes the menu and does not count as a click.
        if (glisse_) {
          glisse_ = false;
          decharger(kMessage);  // the menu closes when the assistant is dragged
        } else {
          clic();
        }
      }
      return true;
    }
    default:
      return QWidget::eventFilter(objet, event);
  }
}

// ---------------------------------------------------------------------------------------------

Feuille_message::Feuille_message()
    : FenetreBulle(kMessage, QSize(px(5265), px(3870)), px(720, 480, 3735, 3255)) {
  setWindowTitle(QStringLiteral("ORIFEX"));
  definir_couleurs(QColor(255, 255, 192), QApplication::palette().color(QPalette::ButtonText), 20);
  QWidget* c = corps();
  // An underlined 8.25-point title.
  Label_texte = titre_assistant(c, px(480, 120, 3000, 330), 8.25, true);
  Label_texte->setText(chaine(772));
  struct Ligne {
    const char* nom;
    int gauche, haut, largeur, hauteur, code, numero;
  };
  // Each line gives its object name, its place in design units, its caption code and its choice
  // number. The name ends in that number, which choisir relies on to find the line again. The quit
  // line, numbered 5, sits last and lower down.
  const Ligne lignes[] = {{"asAssisPopup1", 600, 480, 2655, 285, 773, 1},
                          {"asAssisPopup2", 600, 840, 2655, 285, 774, 2},
                          {"asAssisPopup3", 600, 1200, 2655, 285, 775, 3},
                          {"asAssisPopup4", 600, 1560, 2655, 285, 776, 4},
                          {"asAssisPopup6", 600, 1920, 2655, 285, 777, 6},
                          {"asAssisPopup5", 600, 2400, 1572, 312, 752, 5}};
  for (const Ligne& l : lignes) {
    QPushButton* b = ligne(c, l.nom, px(l.gauche, l.haut, l.largeur, l.hauteur), l.code);
    const int n = l.numero;
    connect(b, &QPushButton::clicked, this, [this, n] { choisir(n); });
  }
}

Feuille_message* Feuille_message::instance() { return chargee<Feuille_message>(kMessage); }

Feuille_message* Feuille_message::afficher() {
  Feuille_message* m = instance();
  if (!m) {
    m = new Feuille_message;
    RegistreFenetres::instance().enregistrer(kMessage, m);
  }
  // The menu is placed before it is shown, so it appears straight at its place against the
  // assistant.
  placer_contre_assistant(m);
  m->show();
  m->raise();
  // The menu stands over the home page: it takes the keys, so that Tab goes through its lines,
  // Enter picks one and Escape closes it.
  m->activateWindow();
  if (auto* premiere = m->findChild<QPushButton*>(QStringLiteral("asAssisPopup1"))) {
    premiere->setFocus(Qt::OtherFocusReason);
  }
  return m;
}

// Escape closes the menu as its "Quitter" line does.
void Feuille_message::reject() { choisir(5); }

void Feuille_message::choisir(int numero) {
  struct Reponse {
    int numero, titre, texte;
    bool assistant_reste;
  };
  // The answers by choice number: title code, text code, and whether the assistant stays. Only
  // choice 6 keeps it. Number 5 has no row, so it falls through to the quit path below.
  static const Reponse reponses[] = {{1, 778, 749, false},
                                     {2, 6, 764, false},
                                     {3, 234, 765, false},
                                     {4, 770, 768, false},
                                     {6, 771, 769, true}};
  for (const Reponse& r : reponses) {
    if (r.numero != numero) continue;
    // Shown without waiting and without sound; the menu stays so that the other answers can
    // be read.
    afficher_bulle({chaine(r.titre), chaine(r.texte), 0, false, false});
    // The answer takes the focus, so that it is read and closed from the keyboard (Enter or
    // Esc) as a message is.
    if (Feuille_bulle* b = Feuille_bulle::instance()) {
      b->activateWindow();
      b->Cmd_suite->setFocus(Qt::OtherFocusReason);
      // Once read, the keys go back to the menu, on the line that opened the answer: Tab on to
      // the next question, Escape closes the menu.
      QPointer<QPushButton> retour =
          findChild<QPushButton*>(QStringLiteral("asAssisPopup%1").arg(numero));
      // The connection is bound to the menu, so it lapses if the menu is deleted first, and the
      // QPointer covers a line that has been deleted.
      connect(b, &QDialog::finished, this, [this, retour] {
        activateWindow();
        raise();
        if (retour) donner_focus_visible(retour);
      });
    }
    // Apart from choice 6 the assistant is unloaded, while the menu stays open.
    if (!r.assistant_reste) decharger(kTrombonne);
    return;
  }
  // "Quitter".
  arreter_animation();
  decharger(kTrombonne);
  decharger(kMessage);
  affectation();
  // The keys go back to the home page the menu stood over.
  if (Feuille_menu* cadre = feuille_menu()) cadre->activateWindow();
}

// ---------------------------------------------------------------------------------------------

Feuille_messagegaz::Feuille_messagegaz()
    : FenetreBulle(kMessagegaz, QSize(px(6675), px(3525)), px(720, 0, 5655, 3375)) {
  setWindowTitle(QStringLiteral("ORIFEX"));
  definir_couleurs(QColor(255, 255, 192), QApplication::palette().color(QPalette::ButtonText), 20);
  QWidget* c = corps();
  // A 9.75-point title, not underlined and set through ajuster_texte, holds the note's whole text.
  Label_texte = titre_assistant(c, px(480, 120, 5025, 2415), 9.75, false);
  ajuster_texte(Label_texte, chaine(766));
  QPushButton* quitter = ligne(c, "asAssisPopup5", px(720, 2520, 2052, 408), 752);
  // The note's quit unloads only the assistant and the note, with no affectation and no handing of
  // the keys to the frame.
  connect(quitter, &QPushButton::clicked, this, [] {
    arreter_animation();
    decharger(kTrombonne);
    decharger(kMessagegaz);
  });
}

Feuille_messagegaz* Feuille_messagegaz::instance() {
  return chargee<Feuille_messagegaz>(kMessagegaz);
}

Feuille_messagegaz* Feuille_messagegaz::afficher() {
  Feuille_messagegaz* m = instance();
  if (!m) {
    m = new Feuille_messagegaz;
    RegistreFenetres::instance().enregistrer(kMessagegaz, m);
  }
  // The note is not activated, so the keys stay with the window in front. It is placed only after
  // showing.
  m->raise();
  m->show();
  placer_contre_assistant(m);
  return m;
}

}  // namespace orifex
