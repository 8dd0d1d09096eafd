// The pieces the entry windows are made of: their registration and display in the main frame,
// their look, boxes and captions, the code pop-ups, the unit choices kept between items and
// the area line. The window class itself is in feuille_entree.cpp.
#include "sizing/ui/feuille_entree.h"

#include <cmath>

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <utility>

#include "common/nombres.h"
#include "affaire/article.h"
#include "cadre/barre_etat.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "cadre/ui/cadre.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "sizing/unites.h"
#include "sizing/ui/feuille_cpression.h"
#include "common/noms_fenetres.h"

namespace orifex {

namespace entree {

// Helpers shared by the entry windows: reading and printing box numbers, registering a window and
// showing it to fill the frame's MDI area, the common look of windows, labels, boxes and the OK
// button, the right-click pop-ups of codes and editions, saving and restoring unit list indexes
// between items, and the text of the computed area. creer_menu_codes makes the window the event
// filter of every pop-up label, so its filter can pass them to filtre_labels. A nullopt from
// filtre_labels means the event was not one of its cases.
double nombre(const QLineEdit* b) { return valeur_boite(b->text()); }

// Narrowed to float, then 7 significant digits in 'g' form: 1.0/3 prints as 0.3333333, and 1e-7
// switches to exponent form (1e-07).
QString texte_nombre(double v) { return QString::number(static_cast<float>(v), 'g', 7); }

// Title and text are string codes resolved by chaine; the sound and modality go to the balloon
// unchanged.
void message(int titre, int texte, int son, bool modal) {
  afficher_bulle({chaine(titre), chaine(texte), son, modal, false});
}


}  // namespace entree

// The unload callback defers deletion with deleteLater, so unloading from inside one of the
// window's own handlers does not delete it while that handler runs. When the window sits in a
// QMdiSubWindow, the subwindow is hidden and deleted and takes the window with it.
void enregistrer_feuille_entree(const QString& nom, QWidget* fenetre) {
  RegistreFenetres::instance().enregistrer(nom, fenetre, [](QObject* o) {
    auto* fen = static_cast<QWidget*>(o);
    if (auto* sous = qobject_cast<QMdiSubWindow*>(fen->parentWidget())) {
      sous->hide();
      sous->deleteLater();
    } else {
      fen->hide();
      fen->deleteLater();
    }
  });
}

// The subwindow keeps a title bar without the minimise, maximise and close buttons, so the window
// leaves only by its own actions. It is resized to the whole viewport.
void montrer_feuille_entree(QWidget* w) {
  afficher_dans_cadre(w);
  if (auto* sous = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
    sous->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (QMdiArea* zone = sous->mdiArea()) {
      // Top left of the frame's inner area, filling it.
      sous->setGeometry(QRect(QPoint(0, 0), zone->viewport()->size()));
    }
    sous->show();
  }
  w->activateWindow();
}

void habiller_feuille_entree(QWidget* fenetre) {
  QFont police(QStringLiteral("Arial"));
  police.setPointSizeF(9);
  fenetre->setFont(police);
  fenetre->setAutoFillBackground(true);
  QPalette pal = fenetre->palette();
  pal.setColor(QPalette::Window, entree::kFond);
  fenetre->setPalette(pal);
  fenetre->resize(625, 377);  // 9380 × 5650 twips
}

QLabel* label_entree(QWidget* fenetre, const char* nom) {
  auto* l = new QLabel(fenetre);
  l->setObjectName(QLatin1String(nom));
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, entree::kFondLabel);
  l->setPalette(p);
  l->setMargin(2);
  return l;
}

// longueur caps the characters typed; every box gets the same fixed width, which callers may
// change afterwards.
QLineEdit* boite_entree(QWidget* fenetre, const char* nom, int longueur) {
  QFont police_champs(QStringLiteral("MS Sans Serif"));
  police_champs.setPointSizeF(8.25);
  auto* b = new QLineEdit(fenetre);
  b->setObjectName(QLatin1String(nom));
  b->setMaxLength(longueur);
  b->setFont(police_champs);
  b->setFixedWidth(110);
  return b;
}

// Read-only, so saisie_tapee and the change tracking that skip read-only boxes never treat its
// fixed text as an input.
QLineEdit* boite_surpression_iso(QWidget* fenetre) {
  QLineEdit* b = boite_entree(fenetre, "saisie_surpressioniso", 10);
  b->setReadOnly(true);
  b->setText(QStringLiteral("Bar (G)"));
  b->setFixedWidth(70);
  b->hide();
  return b;
}

QPushButton* bouton_ok_entree(QWidget* fenetre) {
  auto* b = new QPushButton(fenetre);
  b->setObjectName(QStringLiteral("Cmd_ok"));
  b->setIcon(fenetre->style()->standardIcon(QStyle::SP_ArrowRight));
  b->setIconSize(QSize(28, 28));
  b->setFixedSize(48, 40);
  return b;
}

// sauf may be nullptr to empty every box. Read-only boxes are emptied too, including a fixed "Bar
// (G)" box unless it is the one passed.
void vider_boites(QWidget* fenetre, const QLineEdit* sauf) {
  for (QLineEdit* b : fenetre->findChildren<QLineEdit*>()) {
    if (b != sauf) b->clear();
  }
}

// Both frames are built hidden and filled top to bottom, so editions[0..2] follow the order in
// which the labels are added. adjustSize gives the codes frame its final height before
// ouvrir_menu_codes places the editions frame under it.
void creer_menu_codes(QWidget* fenetre, QFrame*& cadre_codes, QFrame*& cadre_editions,
                      QLabel*& avec, QLabel*& sans, QLabel*& asme, QLabel*& iso,
                      QLabel* (&editions)[3]) {
  auto cadre = [fenetre](const char* nom) {
    auto* fr = new QFrame(fenetre);
    fr->setObjectName(QLatin1String(nom));
    fr->setFrameShape(QFrame::Box);
    fr->setAutoFillBackground(true);
    QPalette p = fr->palette();
    p.setColor(QPalette::Window, entree::kFondLabel);
    fr->setPalette(p);
    new QVBoxLayout(fr);
    fr->hide();
    return fr;
  };
  cadre_codes = cadre("Frame_floapi520");
  cadre_editions = cadre("Frame_floapi526");
  auto etiquette = [fenetre](QFrame* fr, const char* nom, const QString& texte) {
    auto* l = new QLabel(texte, fr);
    l->setObjectName(QLatin1String(nom));
    l->setAutoFillBackground(true);
    l->setMargin(3);
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(fenetre);
    fr->layout()->addWidget(l);
    return l;
  };
  avec = etiquette(cadre_codes, "Label_520avec", QStringLiteral("API 520 avec certification"));
  sans = etiquette(cadre_codes, "Label_520sans", QStringLiteral("API 520 sans certification"));
  asme = etiquette(cadre_codes, "Label_asme", QStringLiteral("ASME VIII div.1"));
  iso = etiquette(cadre_codes, "Label_iso", QStringLiteral("ISO 4126-1"));
  editions[0] = etiquette(cadre_editions, "Label_api526_0", QStringLiteral("API 526 (1984)"));
  editions[1] = etiquette(cadre_editions, "Label_api526_1", QStringLiteral("API 526 (1995)"));
  editions[2] = etiquette(cadre_editions, "Label_api526_2", QStringLiteral("API 526 (2002)"));
  for (QFrame* fr : {cadre_codes, cadre_editions}) fr->adjustSize();
}

// Only a right click opens the menu; any other button returns false and the event goes on. The
// editions frame is moved 4 px under the codes frame but is not shown here.
bool ouvrir_menu_codes(QMouseEvent* event, QFrame* cadre_codes, QFrame* cadre_editions) {
  if (event->button() != Qt::RightButton) return false;
  cadre_codes->move(event->position().toPoint());
  cadre_codes->show();
  cadre_codes->raise();
  cadre_editions->move(cadre_codes->geometry().bottomLeft() + QPoint(0, 4));
  return true;
}

// Returns true to consume the event, false to let a pop-up label's other events through, and
// nullopt for objects that are not labels. Entering a pop-up label paints it white on black with a
// box and resets every other label of the same frame. Releasing the button over it calls the
// matching callback with its index. Other labels show their What's This text on a press.
std::optional<bool> filtre_labels(QObject* objet, QEvent* event, QFrame* cadre_codes,
                                  QFrame* cadre_editions, const std::array<QLabel*, 4>& codes,
                                  QLabel* const (&editions)[3],
                                  const std::function<void(int)>& choisir_code,
                                  const std::function<void(int)>& choisir_edition) {
  auto* l = qobject_cast<QLabel*>(objet);
  if (!l) return std::nullopt;
  int code = -1;
  int edition = -1;
  for (int i = 0; i < 4; ++i) {
    if (l == codes[i]) code = i;
  }
  for (int i = 0; i < 3; ++i) {
    if (l == editions[i]) edition = i;
  }
  if (code >= 0 || edition >= 0) {
    QFrame* cadre = code >= 0 ? cadre_codes : cadre_editions;
    if (event->type() == QEvent::Enter) {
      for (QLabel* autre : cadre->findChildren<QLabel*>()) {
        const bool survole = autre == l;
        QPalette p = autre->palette();
        p.setColor(QPalette::Window, survole ? QColor(Qt::black) : entree::kFondLabel);
        p.setColor(QPalette::WindowText, survole ? QColor(Qt::white) : QColor(Qt::black));
        autre->setPalette(p);
        autre->setFrameShape(survole ? QFrame::Box : QFrame::NoFrame);
      }
    } else if (event->type() == QEvent::MouseButtonRelease) {
      if (code >= 0) {
        choisir_code(code);
      } else {
        choisir_edition(edition);
      }
      return true;
    }
    return false;
  }
  if (event->type() == QEvent::MouseButtonPress && !l->whatsThis().isEmpty()) {
    QWhatsThis::showText(static_cast<QMouseEvent*>(event)->globalPosition().toPoint(),
                         l->whatsThis(), l);
    return true;
  }
  return std::nullopt;
}

// Order: any loaded selection window is unloaded, OK is hidden through the caller's callback, then
// the selection window is opened.
void ouvrir_selection(const std::function<void()>& cacher_ok) {
  RegistreFenetres::instance().decharger(fenetres::Feuille_calcul);
  cacher_ok();
  ouvrir_fenetre(fenetres::Feuille_calcul);
}

// Slot i takes the index of the i-th list, so s needs at least as many slots as listes has lists;
// a list with no current item stores -1.
void memoriser_unites(IndexUnites& s, const QList<ListeUnites*>& listes) {
  std::size_t i = 0;
  for (const ListeUnites* l : listes) s[i++] = static_cast<std::int16_t>(l->currentIndex());
}

// The list in sauf keeps its current choice but still uses up its slot, so the lists after it stay
// aligned with their stored indexes.
void restaurer_unites(const IndexUnites& s, const QList<ListeUnites*>& listes,
                      const ListeUnites* sauf) {
  std::size_t i = 0;
  for (ListeUnites* l : listes) {
    if (l != sauf) l->choisir(s[i]);
    ++i;
  }
}

// Items for which code_legende_pression returns 0 keep their text.
void legendes_pression(std::initializer_list<ListeUnites*> listes) {
  for (ListeUnites* l : listes) {
    for (int i = 0; i < l->count(); ++i) {
      if (const int code = code_legende_pression(i)) l->setItemText(i, chaine(code));
    }
    // Millimetres of water column, which no string code names.
    const int mm_ce = l->findText(QStringLiteral("mm CE"));
    if (mm_ce >= 0) l->setItemText(mm_ce, texte_local(QStringLiteral("mm CE"), QStringLiteral("mm WC")));
  }
}

// ensurePolished applies the style's font before it is measured. The minimum width is the widest
// text plus the left and right contents margins plus margin() on each side: texts of 40 and 55 px
// with a margin of 2 and no contents margins give 59.
void reserver_largeur(QLabel* label, const QStringList& textes) {
  label->ensurePolished();
  const QFontMetrics m(label->font());
  int large = 0;
  for (const QString& t : textes) large = std::max(large, m.horizontalAdvance(t));
  const QMargins marges = label->contentsMargins();
  label->setMinimumWidth(large + marges.left() + marges.right() + 2 * label->margin());
}

// With no computed area (zero or less) the label is emptied.
void afficher_section(QLabel* label, int decimales_pouces) {
  const ArticleCourant& a = article_courant;
  const double s = a.section_calculee;
  if (s <= 0) {
    label->clear();
    return;
  }
  // A tiny area in square inches keeps two of its digits (0.00023, not 0.000).
  const double sq = a.section_calculee_sq;
  int decimales = decimales_pouces;
  // With decimales_pouces 3 and sq 0.00023: the threshold starts at 0.01, and 0.00023 is below it,
  // so 4 decimals; below 0.001, so 5; not below 0.0001, so it stops at 5. The count never goes
  // above 6.
  for (double seuil = std::pow(10.0, 1 - decimales); decimales < 6 && sq > 0 && sq < seuil;
       seuil /= 10.0)
    ++decimales;
  label->setText(
      QStringLiteral("%1 %2     %3 %4")
          .arg(chaine(85),
               QString::number(s, 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$"))),
               chaine(102),
               QString::number(sq, 'f', decimales)));
}

}  // namespace orifex
