#include "common/ui/feuille_bulle.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include "common/langue.h"
#include "common/placement_bulle.h"
#include "common/registre_fenetres.h"
#include "common/ui/dessins.h"
#include "common/ui/mesures.h"
#include "common/ui/touches.h"

namespace orifex {

namespace {
const QColor kJaunePale(255, 255, 192);
constexpr int kQueue = 16;  // height of the pointer below the balloon, in pixels

QPointer<Feuille_bulle>& bulle_courante() {
  static QPointer<Feuille_bulle> b;
  return b;
}

// The box's state when the last balloon closed (the balloon is gone by then).
bool& derniere_coche() {
  static bool c = false;
  return c;
}

QLabel* creer_label(QWidget* parent, const char* nom, QRect place) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(nom));
  l->setGeometry(place);
  return l;
}

QFont police(double points, bool gras = false, bool souligne = false) {
  QFont f = QApplication::font();
  f.setPointSizeF(points);
  f.setBold(gras);
  f.setUnderline(souligne);
  return f;
}

// The balloon's title: from the valve picture to the balloon's right edge and down to the
// message, wrapped, its font shrinking until the whole title shows ("Fire conditions sizing for
// vessels containing Gases and vapors only" as "Enregistrement de la fiche technique").
QLabel* creer_titre(QWidget* parent, const QFont& police) {
  QLabel* l = creer_label(parent, "Label_titre", px(720, 120, 3975, 480));
  l->setFont(police);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return l;
}

QPushButton* bouton_fermer(QWidget* parent, QRect place) {
  auto* b = new QPushButton(parent);
  b->setObjectName(QStringLiteral("Cmd_suite"));
  b->setGeometry(place);
  b->setIcon(dessins::fermer_bulle());
  b->setIconSize(QSize(22, 22));
  b->setCursor(Qt::PointingHandCursor);
  b->setAutoDefault(false);
  b->setStyleSheet(QStringLiteral("QPushButton { background: rgb(192,192,255); border: 1px solid "
                                  "#606080; border-radius: 4px; }"
                                  " QPushButton:focus { border: 1px dashed black; }"
                                  " QPushButton:pressed { background: rgb(160,160,230); }"));
  return b;
}
}  // namespace

// ---------------------------------------------------------------------------------------------

FenetreBulle::FenetreBulle(const QString& nom, QSize taille, QRect corps, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool),
      fond_(kJaunePale),
      bord_(QApplication::palette().color(QPalette::ButtonText)) {
  setObjectName(nom);
  setFixedSize(taille);
  setAutoFillBackground(false);
  corps_ = new QWidget(this);
  corps_->setObjectName(QStringLiteral("truc1"));
  corps_->setGeometry(corps);
  corps_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  appliquer();
}

void FenetreBulle::definir_couleurs(const QColor& fond, const QColor& bord, int rayon) {
  fond_ = fond;
  bord_ = bord;
  rayon_ = rayon;
  QPalette p = corps_->palette();
  p.setColor(QPalette::Window, fond_);
  corps_->setPalette(p);
  appliquer();
}

QPainterPath FenetreBulle::forme() const {
  QRectF r = corps_->geometry();
  r.adjust(0.5, 0.5, -0.5, -0.5);
  // The pointer takes the last pixels of the balloon control on its side.
  if (queue_ == 3) {
    r.setRight(r.right() - kQueue);
  } else {
    r.setBottom(r.bottom() - kQueue);
  }
  const double rayon = qMin<double>(rayon_, qMin(r.width(), r.height()) / 3);
  QPainterPath p;
  p.addRoundedRect(r, rayon, rayon);
  QPainterPath pointe;
  if (queue_ == 3) {
    const double y = r.top() + r.height() * 0.25;
    pointe.moveTo(r.right() - 2, y);
    pointe.lineTo(r.right() + kQueue, y - 6);
    pointe.lineTo(r.right() - 2, y + 16);
  } else if (queue_ == 2) {
    const double x = r.left() + r.width() * 0.18;
    pointe.moveTo(x + 16, r.bottom() - 2);
    pointe.lineTo(x - 10, r.bottom() + kQueue);
    pointe.lineTo(x, r.bottom() - 2);
  } else {
    const double x = r.right() - r.width() * 0.18;
    pointe.moveTo(x - 16, r.bottom() - 2);
    pointe.lineTo(x + 10, r.bottom() + kQueue);
    pointe.lineTo(x, r.bottom() - 2);
  }
  pointe.closeSubpath();
  return p.united(pointe).simplified();
}

void FenetreBulle::appliquer() {
  const QPainterPath f = forme();
  // A shaped window (rather than a translucent one) shows right without a compositor.
  QPainterPathStroker contour;
  contour.setWidth(2);
  setMask(QRegion(f.united(contour.createStroke(f)).toFillPolygon().toPolygon()));
  update();
}

void FenetreBulle::placer() {
  const Placement p = placement_bulle(twips(width()), twips(height()));
  QPoint origine;
  if (QScreen* ecran = QApplication::primaryScreen()) origine = ecran->geometry().topLeft();
  definir_queue(p.queue);
  move(origine + QPoint(px(p.gauche), px(p.haut)));
  appliquer();
}

void FenetreBulle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(192, 192, 192));
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(bord_, 1.5));
  p.setBrush(fond_);
  p.drawPath(forme());
}

void FenetreBulle::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  appliquer();
}

void preparer_case_bulle(QCheckBox* boite) {
  // A style sheet would take the box's frame away with its background: the caption is made
  // black through the palette, so that the box shows before it is ticked.
  QPalette palette = boite->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  boite->setPalette(palette);
  // The caption shows whole: the font shrinks (down to 6 points) when a language's text is
  // longer than the room the box has.
  QFont f = boite->font();
  for (double points = f.pointSizeF() > 0 ? f.pointSizeF() : 8.25;
       points > 6 && boite->sizeHint().width() > boite->width(); points -= 0.25) {
    f.setPointSizeF(points);
    boite->setFont(f);
  }
}

void ajuster_texte(QLabel* label, const QString& texte) {
  label->setText(texte);
  QFont f = label->font();
  const int largeur = label->width();
  const int hauteur = label->height();
  double points = f.pointSizeF() > 0 ? f.pointSizeF() : 8.25;
  while (points > 6) {
    f.setPointSizeF(points);
    const QFontMetrics m(f);
    const QRect r = m.boundingRect(QRect(0, 0, largeur, 100000), Qt::TextWordWrap, texte);
    if (r.height() <= hauteur) break;
    points -= 0.5;
  }
  label->setFont(f);
}

// ---------------------------------------------------------------------------------------------

Feuille_bulle::Feuille_bulle(QWidget* parent)
    : FenetreBulle(QStringLiteral("Feuille_bulle"), QSize(px(5250), px(3870)),
                   px(360, 120, 4815, 3735), parent) {
  setWindowTitle(QStringLiteral("ORIFEX"));
  QWidget* c = corps();
  Image_soupape = creer_label(c, "Image_soupape", px(120, 120, 492, 492));
  Image_soupape->setPixmap(dessins::soupape(Image_soupape->size()));
  Label_titre = creer_titre(c, police(8.25, false, true));
  Label_texte = creer_label(c, "Label_texte", px(240, 600, 4095, 2415));
  Label_texte->setFont(police(8.25));
  Label_texte->setWordWrap(true);
  Label_texte->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Cmd_suite = bouton_fermer(c, px(3480, 2640, 735, 495));
  connect(Cmd_suite, &QPushButton::clicked, this, &Feuille_bulle::reject);
  Check_boitedialogue = new QCheckBox(c);
  Check_boitedialogue->setObjectName(QStringLiteral("Check_boitedialogue"));
  // Wider than designed: the caption must show whole in any font.
  Check_boitedialogue->setGeometry(px(360, 3000, 3060, 300));
  Check_boitedialogue->setFont(police(8.25));
  Check_boitedialogue->setText(chaine_existe(494) ? chaine(494)
                                                : texte_local(QStringLiteral("Ne plus afficher ce message"),
                                                              QStringLiteral("Do not show this message again")));
  Check_boitedialogue->setChecked(false);
  Check_boitedialogue->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{Label_titre, Label_texte}) {
    w->setStyleSheet(QStringLiteral("background: transparent; color: black;"));
  }
  preparer_case_bulle(Check_boitedialogue);
}

Feuille_bulle* Feuille_bulle::instance() { return bulle_courante().data(); }

Feuille_bulle* Feuille_bulle::charger() {
  if (Feuille_bulle* b = bulle_courante().data()) return b;
  auto* b = new Feuille_bulle;
  bulle_courante() = b;
  RegistreFenetres::instance().enregistrer(b->objectName(), b, [](QObject* o) {
    bulle_courante().clear();
    static_cast<QWidget*>(o)->hide();
    o->deleteLater();
  });
  b->placer();
  return b;
}

void Feuille_bulle::remplir(const DemandeBulle& d) {
  Label_titre->setFont(police(8.25, false, true));  // a shorter title takes the design's size
  ajuster_texte(Label_titre, d.titre);
  ajuster_texte(Label_texte, d.texte);
  if (d.case_visible) Check_boitedialogue->show();
}

namespace {
// A balloon about an entry box stands beside it, so that the box it complains about stays in
// view. The box is the one holding the focus when the balloon is asked for; returned, or
// nullptr when the focus is in no box.
QWidget* placer_pres_du_champ(Feuille_bulle* b) {
  QWidget* champ = QApplication::focusWidget();
  if (!champ || champ->window() == b || !champ->isVisible() ||
      !(qobject_cast<QLineEdit*>(champ) || qobject_cast<QComboBox*>(champ))) {
    return nullptr;
  }
  if (QScreen* ecran = champ->screen() ? champ->screen() : QApplication::primaryScreen()) {
    const QRect zone(champ->mapToGlobal(QPoint(0, 0)), champ->size());
    b->move(placement_a_cote(zone, b->size(), ecran->availableGeometry()));
  }
  return champ;
}
}  // namespace

bool Feuille_bulle::afficher(const DemandeBulle& d) {
  QPointer<Feuille_bulle> b = charger();
  b->remplir(d);
  const QPointer<QWidget> champ = placer_pres_du_champ(b);
  if (!d.modal) {
    // A balloon about a box leaves the keys in the box, and stands beside it until the user
    // types on.
    b->setAttribute(Qt::WA_ShowWithoutActivating, champ != nullptr);
    b->show();
    b->raise();
    if (champ) laisser_les_touches_au_champ(b, champ);
    return false;
  }
  // One balloon: a modal request over a balloon already on screen takes it over and waits.
  if (b->isVisible()) b->hide();
  b->setModal(true);
  b->exec();
  return b ? b->coche_ : derniere_coche();
}

void Feuille_bulle::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    Cmd_suite->click();
    return;
  }
  FenetreBulle::keyPressEvent(event);
}

void Feuille_bulle::reject() {
  if (ferme_) return;
  ferme_ = true;
  coche_ = Check_boitedialogue->isChecked();
  derniere_coche() = coche_;
  QDialog::reject();
  if (!RegistreFenetres::instance().decharger(objectName())) deleteLater();
  bulle_courante().clear();
}

void Feuille_bulle::closeEvent(QCloseEvent* event) {
  reject();
  event->accept();
}

// ---------------------------------------------------------------------------------------------

Feuille_question::Feuille_question(const QString& titre, const QString& texte, QWidget* parent)
    : FenetreBulle(QStringLiteral("Feuille_question"), QSize(px(5250), px(3870)),
                   px(360, 120, 4815, 3735), parent) {
  setWindowTitle(QStringLiteral("ORIFEX"));
  setModal(true);
  QWidget* c = corps();
  auto* image = creer_label(c, "Image_soupape", px(120, 120, 492, 492));
  image->setPixmap(dessins::soupape(image->size()));
  Label_titre = creer_titre(c, police(8.25, true, true));
  ajuster_texte(Label_titre, titre);
  Label_texte = creer_label(c, "Label_texte", px(240, 600, 4095, 1935));
  Label_texte->setFont(police(8.25));
  Label_texte->setWordWrap(true);
  Label_texte->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ajuster_texte(Label_texte, texte);
  const bool anglais = langue_programme().anglais();
  Cmd_oui = new QPushButton(anglais ? QStringLiteral("Yes") : QStringLiteral("Oui"), c);
  Cmd_oui->setObjectName(QStringLiteral("Cmd_oui"));
  Cmd_oui->setGeometry(px(1800, 2640, 1095, 435));
  Cmd_non = new QPushButton(anglais ? QStringLiteral("No") : QStringLiteral("Non"), c);
  Cmd_non->setObjectName(QStringLiteral("Cmd_non"));
  Cmd_non->setGeometry(px(3120, 2640, 1095, 435));
  Cmd_non->setDefault(true);
  connect(Cmd_oui, &QPushButton::clicked, this, &QDialog::accept);
  connect(Cmd_non, &QPushButton::clicked, this, &QDialog::reject);
  for (QWidget* w : std::initializer_list<QWidget*>{Label_titre, Label_texte}) {
    w->setStyleSheet(QStringLiteral("background: transparent; color: black;"));
  }
  const Placement p = placement_bulle(twips(width()), twips(height()));
  definir_queue(p.queue);
  move(px(p.gauche), px(p.haut));
  appliquer();
}

bool Feuille_question::poser(const QString& titre, const QString& texte) {
  jouer_son(14);
  Feuille_question q(titre, texte);
  return q.exec() == QDialog::Accepted;
}

void installer_bulles() {
  definir_afficheur_bulle(&Feuille_bulle::afficher);
  definir_question(&Feuille_question::poser);
}

}  // namespace orifex
