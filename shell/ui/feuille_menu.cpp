#include "shell/ui/feuille_menu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QKeySequence>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QXmlStreamReader>
#include <utility>

#include "cadre/interface_cadre.h"
#include "common/base.h"
#include "shell/accueil.h"
#include "affaire/article.h"
#include "cadre/barre_etat.h"
#include "shell/demarrage.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "shell/informations.h"
#include "shell/preferences.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "shell/ui/dessins.h"
#include "common/ui/attente_dite.h"
#include "common/ui/feuille_bulle.h"
#include "common/ui/touches.h"
#include "shell/ui/feuille_menu1.h"
#include "common/ui/mesures.h"
#include "shell/ui/installation.h"
#include "quotation/nouvelle_offre.h"
#include "common/noms_fenetres.h"
#include "common/lanceur.h"

namespace orifex {

namespace {

QPointer<Feuille_menu>& instance() {
  static QPointer<Feuille_menu> f;
  return f;
}

// The toolbar's buttons by position: the code of the tool tip and the key that presses the
// button from anywhere in the frame. The key is the desktop's own where one exists (Ctrl+O
// open, Ctrl+P print, Ctrl+Shift+S save a copy, Ctrl+Shift+B address book, F1 help, Ctrl+N new,
// Ctrl+Q quit); the others take the initial of what they open.
struct BoutonBarre {
  int position;
  int bulle;
  QKeySequence touche;
};

const QList<BoutonBarre>& boutons_barre() {
  static const QList<BoutonBarre> b = {
      {2, 33, QKeySequence(Qt::CTRL | Qt::Key_O)},
      {4, 34, QKeySequence(Qt::CTRL | Qt::Key_P)},
      {6, 35, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {8, 36, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B)},
      {10, 37, QKeySequence(Qt::CTRL | Qt::Key_U)},   // units
      {12, 38, QKeySequence(Qt::Key_F1)},
      {14, 106, QKeySequence(Qt::CTRL | Qt::Key_N)},  // the quotation closed, a new one begins
      {16, 116, QKeySequence(Qt::CTRL | Qt::Key_F1)}, // read-me, beside the help
      {18, 262, QKeySequence(Qt::CTRL | Qt::Key_E)},  // e-mail
      {20, 440, QKeySequence(Qt::CTRL | Qt::Key_L)},  // legislation, in both languages
      {22, 763, QKeySequence(Qt::CTRL | Qt::Key_I)},  // information
      {24, 40, QKeySequence(Qt::CTRL | Qt::Key_Q)}};
  return b;
}

QColor couleur_svg(const QString& v) {
  return v.isEmpty() || v == QLatin1String("none") ? QColor(Qt::transparent) : QColor(v);
}

// The status-bar icons are small SVG drawings of circles and lines. They are drawn here so that
// they show even where Qt has no SVG image plugin.
QPixmap rendre_icone(const QString& ressource, QSize taille) {
  QFile f(ressource);
  QPixmap image(taille);
  image.fill(Qt::transparent);
  if (!f.open(QIODevice::ReadOnly)) return image;
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QXmlStreamReader xml(&f);
  while (!xml.atEnd()) {
    if (!xml.readNextStartElement()) continue;
    const auto a = xml.attributes();
    auto nombre = [&a](const char* nom) { return a.value(QLatin1String(nom)).toDouble(); };
    if (xml.name() == QLatin1String("svg")) {
      const QStringList vue = a.value(QLatin1String("viewBox")).toString().split(QLatin1Char(' '));
      if (vue.size() == 4 && vue[2].toDouble() > 0 && vue[3].toDouble() > 0) {
        p.scale(taille.width() / vue[2].toDouble(), taille.height() / vue[3].toDouble());
      }
      continue;
    }
    QPen pen(couleur_svg(a.value(QLatin1String("stroke")).toString()));
    pen.setWidthF(a.hasAttribute(QLatin1String("stroke-width")) ? nombre("stroke-width") : 1.0);
    if (a.value(QLatin1String("stroke-linecap")) == QLatin1String("round")) pen.setCapStyle(Qt::RoundCap);
    if (!a.hasAttribute(QLatin1String("stroke"))) pen = Qt::NoPen;
    p.setPen(pen);
    p.setBrush(a.hasAttribute(QLatin1String("fill")) ? couleur_svg(a.value(QLatin1String("fill")).toString())
                                                    : QColor(Qt::black));
    p.save();
    const QString transformation = a.value(QLatin1String("transform")).toString();
    if (transformation.startsWith(QLatin1String("rotate("))) {
      const QStringList v = transformation.mid(7).chopped(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
      if (v.size() == 3) {
        p.translate(v[1].toDouble(), v[2].toDouble());
        p.rotate(v[0].toDouble());
        p.translate(-v[1].toDouble(), -v[2].toDouble());
      } else if (v.size() == 1) {
        p.rotate(v[0].toDouble());
      }
    }
    if (xml.name() == QLatin1String("circle")) {
      p.drawEllipse(QPointF(nombre("cx"), nombre("cy")), nombre("r"), nombre("r"));
    } else if (xml.name() == QLatin1String("line")) {
      p.drawLine(QPointF(nombre("x1"), nombre("y1")), QPointF(nombre("x2"), nombre("y2")));
    } else if (xml.name() == QLatin1String("rect")) {
      p.drawRect(QRectF(nombre("x"), nombre("y"), nombre("width"), nombre("height")));
    }
    p.restore();
  }
  return image;
}

QPixmap icone_animation(int numero) {
  static QHash<int, QPixmap> cache;
  auto it = cache.find(numero);
  if (it == cache.end()) {
    it = cache.insert(numero, rendre_icone(QStringLiteral(":/icons/anim%1.svg").arg(numero), QSize(24, 24)));
  }
  return *it;
}

void declarer(RegistreFenetres& r) {
  r.declarer(fenetres::Feuille_menu1, [] {
  if (Feuille_menu* f = feuille_menu()) f->afficher_accueil();
});
}

}  // namespace

void declarer_fenetres_menu(RegistreFenetres& r) { declarer(r); }

Feuille_menu* feuille_menu() { return instance().data(); }

QString nom_fenetre_active() {
  Feuille_menu* cadre = feuille_menu();
  if (!cadre) return {};
  QMdiSubWindow* s = cadre->zone()->currentSubWindow();
  if (!s) s = cadre->zone()->activeSubWindow();
  if (s && s->widget()) return s->widget()->objectName();
  return cadre->accueil() ? cadre->accueil()->objectName() : QString();
}

// ---------------------------------------------------------------------------------------------

Feuille_menu::Feuille_menu(QWidget* parent) : QMainWindow(parent) {
  setObjectName(fenetres::Feuille_menu);
  instance() = this;
  RegistreFenetres::instance().enregistrer(objectName(), this, [](QObject*) {});
  etat_programme.guillemet = QStringLiteral("\"");
  zone_ = new QMdiArea(this);
  zone_->setObjectName(QStringLiteral("MDIForm"));
  zone_->setBackground(QColor(0xc0, 0xc0, 0xc0));
  zone_->viewport()->installEventFilter(this);
  setCentralWidget(zone_);
  resize(1024, 740);
  construire_barre_outils();
  construire_barre_etat();
  construire_touches_fermeture();

  InterfaceCadre cadre;
  cadre.fenetre = [this]() -> QWidget* { return this; };
  cadre.afficher = [this](QWidget* fenetre) { afficher(fenetre); };
  cadre.accueil = [this]() -> QWidget* { return afficher_accueil(); };
  cadre.offrir_navigateur = [this] { offrir_navigateur_offres(); };
  cadre.afficher_panneau = [this](int n, const PanneauEtat& p) {
    if (QLabel* l = label_panneau(n)) {
      l->setText(p.texte);
      // Under a read said over them, a panel shows once the read is over.
      l->setVisible(p.visible && !(n >= 3 && n <= 7 && lecture_->isVisible()));
    }
  };
  cadre.dire_lecture = [this](const QString& texte) { dire_lecture(texte); };
  cadre.tenir_affichage = [this] {
    montrer_heure();
    // The animation goes on too: a still icon reads as a program that hangs.
    if (tmrAnimation_Timer->isActive()) tick_animation();
    // Painted at once, not queued: the read holds the event loop.
    repaint();
  };
  cadre.redessiner_accueil = [this] {
    if (accueil_) accueil_->rafraichir();
  };
  definir_interface_cadre(std::move(cadre));

  // Load.
  compteur_ = 100;
  text_langue();
  for (int n = 3; n <= 7; ++n) {
    const PanneauEtat p = panneau(n);
    label_panneau(n)->setText(p.texte);
    label_panneau(n)->setVisible(p.visible);
  }
  if (etat_programme.indicateur_modif != 1) {
    for (int n = 7; n >= 3; --n) ecrire_panneau(n, QString(), true);
    for (int n = 7; n >= 3; --n) montrer_panneau(n, false);
  }
  tick_animation();
  tmrAnimation_Timer->start();
}

Feuille_menu::~Feuille_menu() {
  tmrAnimation_Timer->stop();
  // Unloading the frame unloads its children first, then the secondary windows, and resets
  // the item record. Nothing is saved. The home page is no longer redrawn once it is going.
  delete std::exchange(accueil_, nullptr);
  decharge_feuilles(article_courant);
  remise_zero(article_courant, etat_programme, false);
  // The windows reach the frame until it is gone; a newer frame keeps its own.
  if (instance() == this) definir_interface_cadre({});
}

void Feuille_menu::construire_barre_outils() {
  Toolbar1 = new QToolBar(this);
  Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
  Toolbar1->setMovable(false);
  Toolbar1->setFloatable(false);
  Toolbar1->setIconSize(QSize(32, 32));
  Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);
  addToolBar(Qt::TopToolBarArea, Toolbar1);
  for (const BoutonBarre& d : boutons_barre()) {
    const int n = d.position;
    if (n > 2) {
      if (n == 14) {
        // Position 13: the separator that carries the help summary's tool tip.
        auto* s = new QFrame(Toolbar1);
        s->setObjectName(QStringLiteral("Toolbar1_13"));
        s->setFrameShape(QFrame::VLine);
        s->setFrameShadow(QFrame::Sunken);
        s->setFixedWidth(10);
        position13_ = s;
        Toolbar1->addWidget(s);
      } else {
        Toolbar1->addSeparator();
      }
    }
    auto* b = new QToolButton(Toolbar1);
    b->setObjectName(QStringLiteral("Toolbar1_%1").arg(n));
    b->setIcon(dessins::bouton_barre(n));
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    const int bouton_n = n;
    connect(b, &QToolButton::clicked, this, [this, bouton_n] { clic_bouton(bouton_n); });
    Toolbar1->addWidget(b);
    boutons_ << b;
    // The key presses the button as a click does, wherever the focus is in the frame (the home
    // page and the windows inside it), and not while the button is disabled.
    auto* touche = new QShortcut(d.touche, this);
    touche->setObjectName(QStringLiteral("Toolbar1_%1_touche").arg(n));
    touche->setContext(Qt::WindowShortcut);
    touche->setAutoRepeat(false);
    connect(touche, &QShortcut::activated, b, [b] {
      if (b->isEnabled()) b->click();
    });
  }
  // The toolbar is outside the Tab chain of the window inside the frame, which Tab never
  // leaves. F6, the desktop's "next pane" key, takes the keys to its first usable button, where
  // Tab and Shift+Tab walk the buttons; F6 again gives them back to the control they came from,
  // its focus drawn.
  for (QToolButton* b : std::as_const(boutons_)) b->setFocusPolicy(Qt::TabFocus);
  auto* volet = new QShortcut(QKeySequence(Qt::Key_F6), this);
  volet->setObjectName(QStringLiteral("Toolbar1_volet"));
  volet->setContext(Qt::WindowShortcut);
  volet->setAutoRepeat(false);
  connect(volet, &QShortcut::activated, this, [this] { basculer_barre_outils(); });
  // The print button's drop-down chooses the printing language.
  QToolButton* imprimer = bouton(4);
  auto* menu = new QMenu(imprimer);
  menu->setObjectName(QStringLiteral("Toolbar1_4_menu"));
  QAction* langue = menu->addAction(chaine(728));
  // Reached by keys too, from anywhere in the frame; the menu shows the key beside its entry.
  langue->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  langue->setShortcutContext(Qt::WindowShortcut);
  addAction(langue);
  imprimer->setMenu(menu);
  // Its arrow opens the language window at once, by a click or one key.
  auto choisir = [] { ouvrir_fenetre(fenetres::Feuille_impressionlangue); };
  fleche_qui_ouvre(imprimer, choisir);
  connect(langue, &QAction::triggered, this, choisir);
}

void Feuille_menu::basculer_barre_outils() {
  QWidget* f = QApplication::focusWidget();
  if (f && Toolbar1->isAncestorOf(f)) {
    QWidget* retour = retour_barre_.data();
    if (!retour || !retour->isVisible() || !retour->isEnabled()) {
      QMdiSubWindow* active = zone_->activeSubWindow();
      retour = active && active->widget() ? active->widget()->focusWidget() : nullptr;
      if (!retour && active) retour = active->widget();
    }
    if (retour) donner_focus_visible(retour);
    return;
  }
  for (QToolButton* b : std::as_const(boutons_)) {
    if (b->isEnabled() && b->isVisible()) {
      retour_barre_ = f;
      donner_focus_visible(b);
      return;
    }
  }
}

void Feuille_menu::construire_barre_etat() {
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setFixedHeight(34);
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->setMouseTracking(true);
  setStatusBar(StatusBar1);
  const int largeurs[] = {70, 90, 230, 150, 130, 150, 120, 34};
  const char* const cles[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
  for (int i = 0; i < 8; ++i) {
    auto* l = new QLabel(StatusBar1);
    l->setObjectName(QStringLiteral("StatusBar1_%1").arg(QLatin1String(cles[i])));
    l->setProperty("cle", QLatin1String(cles[i]));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(largeurs[i]);
    l->setAlignment(i == 7 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    l->setMouseTracking(true);
    l->installEventFilter(this);
    // From the left edge of panel 3 to the left edge of the last panel the pointer asks for
    // an explanation.
    l->setCursor(i >= 2 && i <= 6 ? Qt::WhatsThisCursor : Qt::ArrowCursor);
    StatusBar1->addWidget(l, i >= 2 && i <= 6 ? 1 : 0);
    panneaux_ << l;
  }
  // A read that may last is said in place of panels 3 to 7, the clock beside it.
  lecture_ = new QLabel(StatusBar1);
  lecture_->setObjectName(QStringLiteral("StatusBar1_lecture"));
  lecture_->setFrameShape(QFrame::Panel);
  lecture_->setFrameShadow(QFrame::Sunken);
  lecture_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lecture_->hide();
  StatusBar1->insertWidget(2, lecture_, 1);
  horloge_ = new QTimer(this);
  horloge_->setInterval(1000);
  connect(horloge_, &QTimer::timeout, this, &Feuille_menu::montrer_heure);
  montrer_heure();
  horloge_->start();
  tmrAnimation_Timer = new QTimer(this);
  tmrAnimation_Timer->setObjectName(QStringLiteral("tmrAnimation_Timer"));
  tmrAnimation_Timer->setInterval(150);
  connect(tmrAnimation_Timer, &QTimer::timeout, this, &Feuille_menu::tick_animation);
}

void Feuille_menu::montrer_heure() {
  panneaux_[0]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
  panneaux_[1]->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

void Feuille_menu::dire_lecture(const QString& texte) {
  lecture_->setText(texte);
  lecture_->setVisible(!texte.isEmpty());
  for (int n = 3; n <= 7; ++n) label_panneau(n)->setVisible(texte.isEmpty() && panneau(n).visible);
}

QToolButton* Feuille_menu::bouton(int n) const {
  if (n < 2 || n > 24 || n % 2 != 0) return nullptr;
  return boutons_.value(n / 2 - 1);
}

QLabel* Feuille_menu::label_panneau(int n) const { return panneaux_.value(n - 1); }

void Feuille_menu::text_langue() {
  setWindowTitle(chaine(0));
  // Each tool tip names the button's key.
  for (const BoutonBarre& d : boutons_barre()) {
    bouton(d.position)
        ->setToolTip(QStringLiteral("%1 (%2)").arg(chaine(d.bulle),
                                                   d.touche.toString(QKeySequence::PortableText)));
  }
  position13_->setToolTip(chaine(39));
  if (QMenu* m = bouton(4)->menu()) m->actions().value(0)->setText(chaine(728));
}

Feuille_menu1* Feuille_menu::afficher_accueil() {
  if (accueil_) {
    sous_accueil_->show();
    accueil_->show();
    zone_->setActiveSubWindow(sous_accueil_);
    return accueil_;
  }
  accueil_ = new Feuille_menu1;
  sous_accueil_ = zone_->addSubWindow(accueil_, Qt::FramelessWindowHint);
  sous_accueil_->setObjectName(fenetres::Feuille_menu1_cadre);
  placer_accueil();
  sous_accueil_->show();
  connect(accueil_, &Feuille_menu1::quitter_demande, this, [this] { quitter(false); });
  {
    // The start cleans the quotation database up and compacts it: behind another
    // workstation's save that waits, said over the frame and open to being given up.
    SuiviAttenteActif suivi(attente_dite(this));
    premiere_creation_accueil(article_courant, etat_programme);
  }
  return accueil_;
}

void Feuille_menu::placer_accueil() {
  if (sous_accueil_) sous_accueil_->setGeometry(zone_->viewport()->rect());
}

void Feuille_menu::quitter(bool depuis_barre_outils) {
  if (!abandonner_saisies(windowTitle(), question_quitter()) || !fermer_les_autres_fenetres()) return;
  quitte_ = true;
  commande_sortie(depuis_barre_outils);
  close();
}

void Feuille_menu::offrir_navigateur_offres() { bouton(2)->setEnabled(true); }

void Feuille_menu::afficher(QWidget* fenetre) {
  QMdiSubWindow* sous = nullptr;
  for (QMdiSubWindow* s : zone_->subWindowList()) {
    if (s->widget() == fenetre) sous = s;
  }
  if (!sous) {
    sous = zone_->addSubWindow(fenetre);
    sous->setAttribute(Qt::WA_DeleteOnClose);
  }
  sous->show();
  fenetre->show();
  zone_->setActiveSubWindow(sous);
}

void Feuille_menu::connection_internet() { ouvrir_site_auteur(); }

void Feuille_menu::clic_bouton(int n) {
  switch (n) {
    case 2: ouvrir_fenetre(fenetres::Feuille_treeview); break;
    case 4:
      QApplication::setOverrideCursor(Qt::WaitCursor);
      ouvrir_fenetre(fenetres::Feuille_edition);
      QApplication::restoreOverrideCursor();
      break;
    case 6:
      db::fermer_connexion_programme();  // the backup utility copies the databases
      lancer_ou_signaler(QStringLiteral("Orifexcopyfiles"));
      break;
    case 8: lancer_ou_signaler(QStringLiteral("orifexclient")); break;
    case 10: lancer_ou_signaler(QStringLiteral("Orifexconvert")); break;
    case 12: ouvrir_page(fichier_aide()); break;
    case 14:
      // What is typed in a window is thrown away by a new quotation only once the user agrees.
      if (!abandonner_saisies(windowTitle())) break;
      offrir_navigateur_offres();
      nouvelle_offre(article_courant, etat_programme);
      break;
    case 16: ouvrir_fenetre(fenetres::Feuille_lisezmoi); break;
    case 18: ouvrir_fenetre(fenetres::Feuille_transfert); break;
    case 20: ouvrir_fenetre(fenetres::Feuille_reglementation); break;
    case 22: ouvrir_fenetre(fenetres::Feuille_Trombonne); break;
    case 24: quitter(true); break;
    default: break;
  }
}

void Feuille_menu::clic_panneau(int n) {
  if (n < 3 || n > 5) return;
  const ArticleCourant& a = article_courant;
  QApplication::processEvents();
  Feuille_bulle* bulle = Feuille_bulle::charger();
  // Along the bottom of the frame, over the panels.
  const QRect cadre = frameGeometry();
  const int haut = cadre.top() + cadre.height() - bulle->height() + px(3 * kTwipsParPixel - 400);
  if (n == 3) bulle->move(cadre.left() + px(10), haut);
  if (n == 4) bulle->move(bulle->x(), haut);
  if (n == 5) bulle->move(cadre.left() + px(6000), haut);

  int titre = 0;
  int texte = 0;
  if (n == 3) {
    if (a.api_520 == QLatin1String("1")) {
      titre = 121;
      texte = 120;
    } else if (a.api_520 == QLatin1String("2")) {
      titre = 123;
      texte = 122;
    } else if (a.api_520 == QLatin1String("3")) {
      titre = 438;
      texte = 437;
    } else if (a.api_520 == QLatin1String("4")) {
      titre = 533;
      texte = 532;
    }
  } else if (n == 4) {
    if (a.api_526 == QLatin1String("84")) {
      titre = 51;
      texte = 124;
    } else if (a.api_526 == QLatin1String("95")) {
      titre = 52;
      texte = 125;
    } else if (a.api_526 == QLatin1String("2002")) {
      titre = 139;
      texte = 141;
    }
  } else {
    titre = 126;
    texte = a.choixcalcul == QLatin1String("debit") ? 127 : 128;
  }
  if (titre == 0) {
    BeginPlaySound(14);
    RegistreFenetres::instance().decharger(bulle->objectName());
    return;
  }
  afficher_bulle({chaine(titre), chaine(texte), 14, true, false});
}

void Feuille_menu::tick_animation() {
  QLabel* l = label_panneau(8);
  l->setPixmap(icone_animation(compteur_));
  l->setProperty("icone", compteur_);
  compteur_ = compteur_ == 107 ? 100 : compteur_ + 1;
}

bool Feuille_menu::eventFilter(QObject* objet, QEvent* event) {
  if (objet == zone_->viewport() && event->type() == QEvent::Resize) {
    placer_accueil();
    return false;
  }
  if (event->type() == QEvent::MouseButtonPress) {
    for (int i = 0; i < panneaux_.size(); ++i) {
      if (objet == panneaux_[i]) {
        clic_panneau(i + 1);
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(objet, event);
}

void Feuille_menu::closeEvent(QCloseEvent* event) {
  // Closed by the desktop (its close button, Alt+F4, whatever window inside the frame is in
  // front): asked as quit asks, saying that the program closes.
  if (!quitte_ && !ferme_ && event->spontaneous() &&
      (!abandonner_saisies(windowTitle(), question_quitter()) || !fermer_les_autres_fenetres())) {
    event->ignore();
    return;
  }
  event->accept();
  if (!ferme_) {
    ferme_ = true;
    // The frame is the program: once it is closed, the program ends.
    QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection);
  }
}

}  // namespace orifex
