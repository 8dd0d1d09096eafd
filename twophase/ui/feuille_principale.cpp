#include "twophase/ui/feuille_principale.h"

#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include "common/chemins.h"
#include "common/langue.h"
#include "common/registre_fenetres.h"
#include "common/services.h"
#include "common/ui/chaine_saisie.h"
#include "common/ui/dessins.h"
#include "common/ui/feuille_bulle.h"
#include "common/ui/mesures.h"
#include "common/ui/touches.h"
#include "twophase/donnees_cas.h"
#include "twophase/ui/feuille_cas.h"

namespace orifex::diphasique {

namespace {

const QColor kFond(128, 128, 255);
const QColor kCadre(192, 192, 255);

void fond(QWidget* w, const QColor& c, const QColor& texte) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::WindowText, texte);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

QFont gras() {
  QFont f(QStringLiteral("Sans Serif"));
  f.setPointSizeF(8.25);
  f.setBold(true);
  return f;
}

}  // namespace

LabelCas::LabelCas(const QString& nom, QWidget* parent) : QLabel(parent) {
  setObjectName(nom);
  setMouseTracking(true);
  setWordWrap(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void LabelCas::surligner(bool oui) {
  surligne_ = oui;
  QPalette p = palette();
  p.setColor(QPalette::Window, oui ? QColor(Qt::black) : kFond);
  setPalette(p);
  setFrameShape(oui ? QFrame::Box : QFrame::NoFrame);
}

void LabelCas::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clique();
}

void LabelCas::mouseMoveEvent(QMouseEvent*) { emit survole(); }
void LabelCas::enterEvent(QEnterEvent*) { emit survole(); }

void LabelCas::focusInEvent(QFocusEvent* event) {
  QLabel::focusInEvent(event);
  emit survole();
}

void LabelCas::keyPressEvent(QKeyEvent* event) {
  const int k = event->key();
  const bool sans_modif = !(event->modifiers() & ~Qt::KeypadModifier);
  if (sans_modif && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space)) {
    if (!event->isAutoRepeat()) emit clique();
    return;
  }
  event->ignore();
}

QString fenetre_du_cas(int i) {
  static const QLatin1String noms[] = {fenetres::Feuille_d1_d2, fenetres::Feuille_d3,
                                       fenetres::Feuille_d4,    fenetres::Feuille_d8,
                                       fenetres::Feuille_d9,    fenetres::Feuille_d14,
                                       fenetres::Feuille_d15};
  return i >= 0 && i < 7 ? QString(noms[i]) : QString();
}

void installer_fenetres_diphasique() {
  RegistreFenetres& r = services().fenetres;
  r.declarer(fenetres::Feuille_d1_d2, [] { Feuille_cas::ouvrir(Cas::D1_D2); });
  r.declarer(fenetres::Feuille_d3, [] { Feuille_cas::ouvrir(Cas::D3); });
  r.declarer(fenetres::Feuille_d4, [] { Feuille_cas::ouvrir(Cas::D4); });
  r.declarer(fenetres::Feuille_d8, [] { Feuille_cas::ouvrir(Cas::D8); });
  r.declarer(fenetres::Feuille_d9, [] { Feuille_cas::ouvrir(Cas::D9); });
  r.declarer(fenetres::Feuille_d14, [] { Feuille_cas::ouvrir(Cas::D14); });
  r.declarer(fenetres::Feuille_d15, [] { Feuille_cas::ouvrir(Cas::D15); });
}

QString Feuille_principale::chemin_ini() {
  return QDir(repertoire_windows()).filePath(QStringLiteral("orifex.ini"));
}

Feuille_principale::Feuille_principale(QWidget* parent) : QWidget(parent) {
  setObjectName(fenetres::Feuille_principale);
  setAttribute(Qt::WA_DeleteOnClose);
  fond(this, kFond, Qt::black);
  setFont(gras());
  resize(px(11190), px(6720));

  DonneesCas& d = donnees_cas();
  d.chemin_ini = chemin_ini();
  init_langue(d);
  setWindowTitle(texte_local(QStringLiteral("Calculs diphasiques"), QStringLiteral("Two-phase calculations")));

  struct Place {
    int haut, largeur, hauteur, chaine;
    QColor texte;
  };
  const Place places[7] = {{480, 5055, 495, 0, palette().color(QPalette::HighlightedText)},
                           {1200, 5055, 855, 1, Qt::white},
                           {2400, 5055, 495, 3, palette().color(QPalette::Base)},
                           {3240, 4935, 495, 5, Qt::white},
                           {4080, 5055, 855, 6, Qt::white},
                           {5120, 5055, 975, 7, Qt::white},
                           {6165, 5295, 495, 8, Qt::white}};
  const int hauts_images[7] = {360, 1320, 2280, 3240, 4200, 5160, 6120};
  const QPixmap icone = dessins::soupape({32, 32});
  for (int i = 0; i < 7; ++i) {
    auto* l = new LabelCas(QStringLiteral("Label_n%1").arg(i + 1), this);
    l->setGeometry(px(1320, places[i].haut, places[i].largeur, places[i].hauteur));
    fond(l, kFond, places[i].texte);
    l->setFont(gras());
    ajuster_texte(l, chaine(places[i].chaine));  // a long case text shrinks to its place
    Label_n[i] = l;
    connect(l, &LabelCas::survole, this, [this, i] { survol(i); });
    connect(l, &LabelCas::clique, this, [i] { ouvrir_fenetre(fenetre_du_cas(i)); });
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1_%1").arg(i));
    image->setPixmap(icone);
    image->setAlignment(Qt::AlignCenter);
    image->setGeometry(px(480, hauts_images[i], 480, 480));
  }

  auto* texte = new QLabel(chaine(4), this);
  texte->setObjectName(QStringLiteral("Label_text"));
  texte->setGeometry(px(6600, 120, 4095, 2055));
  texte->setWordWrap(true);
  texte->setFont(QFont(QStringLiteral("Sans Serif"), 7));
  texte->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  fond(texte, kFond, palette().color(QPalette::WindowText));

  auto* buse = new QLabel(chaine(2), this);
  buse->setObjectName(QStringLiteral("Label_orifice_buse"));
  buse->setGeometry(px(6600, 2760, 4095, 495));
  buse->setWordWrap(true);
  fond(buse, kCadre, Qt::black);

  auto* cadre = new QGroupBox(chaine(13), this);
  cadre->setObjectName(QStringLiteral("Frame_coeff"));
  cadre->setGeometry(px(6600, 3720, 4095, 1695));
  fond(cadre, kCadre, Qt::black);
  const int hauts[4] = {240, 840, 1080, 1320};
  const int hauteurs[4] = {615, 255, 375, 255};
  for (int i = 0; i < 4; ++i) {
    auto* c = new QLabel(chaine(9 + i), cadre);
    c->setObjectName(QStringLiteral("Label_coefficient%1").arg(i + 1));
    c->setGeometry(px(240, hauts[i], i == 3 ? 3615 : 3735, hauteurs[i]));
    c->setWordWrap(true);
    QFont f = gras();
    f.setBold(i > 0);
    c->setFont(f);
    ajuster_texte(c, c->text());
  }

  auto* fermer = new QPushButton(this);
  fermer->setObjectName(QStringLiteral("Command1"));
  fermer->setGeometry(px(10080, 5760, 615, 615));
  fermer->setIcon(QIcon(dessins::fermer_bulle()));
  fermer->setIconSize({28, 28});
  connect(fermer, &QPushButton::clicked, this, &QWidget::close);
  // Escape closes the menu as its close button does (it holds nothing typed).
  demander_avant_de_fermer(this);
}

void Feuille_principale::survol(int i) {
  for (int k = 0; k < 7; ++k) Label_n[k]->surligner(k == i);
}

void Feuille_principale::keyPressEvent(QKeyEvent* event) {
  const int k = event->key();
  const bool suivant = k == Qt::Key_Down || k == Qt::Key_Right;
  const bool precedent = k == Qt::Key_Up || k == Qt::Key_Left;
  int i = 0;
  while (i < 7 && Label_n[i] != focusWidget()) ++i;
  if (i == 7 || (!suivant && !precedent)) {
    QWidget::keyPressEvent(event);
    return;
  }
  // From the last case to the first and back.
  Label_n[(i + (suivant ? 1 : 6)) % 7]->setFocus(Qt::OtherFocusReason);
}

}  // namespace orifex::diphasique
