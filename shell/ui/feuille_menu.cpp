#include "shell/ui/feuille_menu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "shell/article.h"
#include "shell/demarrage.h"
#include "shell/etat.h"
#include "shell/fenetres.h"
#include "shell/ui/feuille_menu1.h"

namespace orifex {

namespace {
QPointer<Feuille_menu>& instance() {
  static QPointer<Feuille_menu> f;
  return f;
}
}  // namespace

Feuille_menu* feuille_menu() { return instance().data(); }

void afficher_dans_cadre(QWidget* fenetre) {
  if (Feuille_menu* cadre = feuille_menu()) {
    QMdiSubWindow* sous = nullptr;
    for (QMdiSubWindow* s : cadre->zone()->subWindowList()) {
      if (s->widget() == fenetre) sous = s;
    }
    if (!sous) {
      sous = cadre->zone()->addSubWindow(fenetre);
      sous->setAttribute(Qt::WA_DeleteOnClose);
    }
    sous->show();
    fenetre->show();
    cadre->zone()->setActiveSubWindow(sous);
    return;
  }
  fenetre->show();
  fenetre->raise();
  fenetre->activateWindow();
}

Feuille_menu::Feuille_menu(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Feuille_menu"));
  instance() = this;
  etat_programme.guillemet = QStringLiteral("\"");
  zone_ = new QMdiArea(this);
  zone_->setObjectName(QStringLiteral("MDIForm"));
  zone_->setBackground(QColor(0x0b, 0x2f, 0x5b));
  setCentralWidget(zone_);
  resize(1024, 740);
  legender();
}

Feuille_menu::~Feuille_menu() {
  // Unloading the frame unloads its children first, then the secondary windows, and resets
  // the item record. Nothing is saved.
  delete accueil_;
  decharge_feuilles();
  remise_zero(false);
}

void Feuille_menu::legender() {
  setWindowTitle(chaine(0));
  if (accueil_) accueil_->legender();
}

Feuille_menu1* Feuille_menu::afficher_accueil() {
  if (accueil_) {
    accueil_->show();
    return accueil_;
  }
  accueil_ = new Feuille_menu1;
  QMdiSubWindow* sous = zone_->addSubWindow(accueil_, Qt::FramelessWindowHint);
  sous->setObjectName(QStringLiteral("Feuille_menu1_cadre"));
  sous->showMaximized();
  connect(accueil_, &Feuille_menu1::quitter_demande, this, [this] { quitter(false); });
  premiere_creation_accueil();
  return accueil_;
}

void Feuille_menu::quitter(bool depuis_barre_outils) {
  commande_sortie(depuis_barre_outils);
  close();
}

void Feuille_menu::closeEvent(QCloseEvent* event) {
  event->accept();
  if (!ferme_) {
    ferme_ = true;
    // The frame is the program: once it is closed, the program ends.
    QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection);
  }
}

}  // namespace orifex
