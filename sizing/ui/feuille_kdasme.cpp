/*
 * Shows a balloon that asks for the manufacturer's Kd and is registered under its window name.
 * afficher creates it only once, sets its captions for the current item through legendes_kdasme,
 * shows it and puts the focus in the box. Each text change is stored into article_courant through
 * saisir_kd_constructeur, and each activation clears it through oublier_kd_constructeur. valider
 * is reached by Enter through the chain, by the button and by Esc. It refuses unreadable text with
 * a balloon and a coefficient that is not accepted with a beep. Otherwise it unloads the balloon
 * and opens the window that fenetre_apres_kd_constructeur names for the fluid.
 */
#include "sizing/ui/feuille_kdasme.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "affaire/article.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "common/messages.h"
#include "common/nombres.h"
#include "common/registre_fenetres.h"
#include "common/ui/dessins.h"
#include "common/ui/mesures.h"
#include "sizing/kd_constructeur.h"
#include "common/ui/chaine_saisie.h"
#include "sizing/ui/installation.h"
#include "common/noms_fenetres.h"

namespace orifex {

namespace {

// One name serves for the declaration, the instance lookup and the registration.
const QString kNom = fenetres::Feuille_kdasme;

void declarer(RegistreFenetres& r) {
  r.declarer(kNom, [] { Feuille_kdasme::afficher(); });
}

// A transparent background lets the balloon's own colour show behind the labels.
QLabel* etiquette(QWidget* parent, const char* nom, QRect place) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(nom));
  l->setGeometry(place);
  l->setStyleSheet(QStringLiteral("background: transparent; color: black;"));
  return l;
}

}  // namespace

void declarer_fenetres_kdasme(RegistreFenetres& r) { declarer(r); }

Feuille_kdasme* Feuille_kdasme::instance() {
  // qobject_cast also yields nullptr if the name is registered to a window of another type.
  return qobject_cast<Feuille_kdasme*>(RegistreFenetres::instance().fenetre(kNom));
}

Feuille_kdasme* Feuille_kdasme::afficher() {
  Feuille_kdasme* w = instance();
  if (!w) {
    w = new Feuille_kdasme;
    RegistreFenetres::instance().enregistrer(kNom, w);  // unloading hides and deletes it
  }
  // Captions are set at every showing, not only on creation, so they follow the code and fluid the
  // item holds at that moment.
  w->legender();
  w->show();
  w->raise();
  w->activateWindow();
  ChaineSaisie::aller(w->saisie_coeff);
  return w;
}

Feuille_kdasme::Feuille_kdasme(QWidget* parent)
    : FenetreBulle(kNom, QSize(px(5250), px(3870)), px(0, 0, 4815, 3735), parent) {
  setWindowTitle(QStringLiteral("ORIFEX"));
  setModal(false);
  definir_couleurs(QColor(255, 255, 192), QApplication::palette().color(QPalette::ButtonText), 25);
  QWidget* c = corps();

  Image_soupape = etiquette(c, "Image_soupape", px(120, 120, 492, 492));
  Image_soupape->setPixmap(dessins::soupape(Image_soupape->size()));

  Label_titre = etiquette(c, "Label_titre", px(720, 120, 3132, 372));
  QFont titre(QStringLiteral("MS Sans Serif"));
  titre.setPointSizeF(8.25);
  titre.setUnderline(true);
  Label_titre->setFont(titre);

  Label_texte = etiquette(c, "Label_texte", px(240, 600, 4095, 1335));
  Label_texte->setWordWrap(true);
  Label_texte->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  Label_fluide = etiquette(c, "Label_fluide", px(240, 2280, 4095, 400));
  QFont fluide(QStringLiteral("MS Sans Serif"));
  fluide.setPointSizeF(12);
  fluide.setBold(true);
  fluide.setUnderline(true);
  Label_fluide->setFont(fluide);
  Label_fluide->setText(QStringLiteral("Fluide :"));

  Label_coeff = etiquette(c, "Label_coeff", px(240, 2760, 2500, 300));
  Label_coeff->setText(QStringLiteral("Entrer le coefficient  Kd "));

  saisie_coeff = new QLineEdit(c);
  saisie_coeff->setObjectName(QStringLiteral("saisie_coeff"));
  saisie_coeff->setGeometry(px(2760, 2640, 615, 405));
  saisie_coeff->setMaxLength(5);

  Cmd_suite = new QPushButton(c);
  Cmd_suite->setObjectName(QStringLiteral("Cmd_suite"));
  Cmd_suite->setGeometry(px(3600, 2640, 735, 495));
  Cmd_suite->setIcon(dessins::fermer_bulle());
  Cmd_suite->setIconSize(QSize(22, 22));
  Cmd_suite->setCursor(Qt::PointingHandCursor);
  // No default button and focus only by click: Enter in the box is left to the chain's action, and
  // Tab does not stop on the button.
  Cmd_suite->setAutoDefault(false);
  Cmd_suite->setDefault(false);
  Cmd_suite->setFocusPolicy(Qt::ClickFocus);
  connect(Cmd_suite, &QPushButton::clicked, this, &Feuille_kdasme::valider);

  chaine_ = new ChaineSaisie(this);
  chaine_->ajouter({saisie_coeff, FiltreTouches::NumeriqueSigne, [this] { valider(); }});
  // kd_utilise is read later by valider, so the item must hold each keystroke as it is typed.
  connect(saisie_coeff, &QLineEdit::textChanged, this,
          [](const QString& t) { saisir_kd_constructeur(article_courant, t); });

  // Placed as the message balloon, its pointer below on the right.
  QPoint origine;
  // Without a primary screen the origin stays at (0, 0).
  if (QScreen* ecran = QApplication::primaryScreen()) origine = ecran->geometry().topLeft();
  definir_queue(0);
  move(origine + QPoint(px(6480 - 5250 + 700), px(5016 - 3870 + 700)));
  appliquer();
}

void Feuille_kdasme::legender() {
  const LegendesKdasme l = legendes_kdasme(article_courant);
  Label_titre->setText(chaine(l.titre));
  ajuster_texte(Label_texte, chaine(l.texte));
  Label_fluide->setText(chaine(l.fluide));
  Label_coeff->setText(chaine(l.invite));
}

void Feuille_kdasme::changeEvent(QEvent* event) {
  FenetreBulle::changeEvent(event);
  // Each activation forgets the coefficient: the text typed before must be edited again.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    oublier_kd_constructeur(article_courant);
  }
}

void Feuille_kdasme::valider() {
  // Unreadable text is handled before acceptance, because the item's value would not show why the
  // text was refused.
  if (nombre_boite(saisie_coeff->text()).illisible()) {
    // "0.9-5" is no coefficient of 0.9: the box keeps its text and the focus.
    afficher_bulle({Label_titre->text(), message_boite(Label_coeff->text(), saisie_coeff->text()),
                    13, true, false});
    ChaineSaisie::aller(saisie_coeff);
    return;
  }
  // If activation cleared the coefficient and nothing was typed since, the check runs on what the
  // item holds after the clearing.
  if (!kd_constructeur_accepte(article_courant.kd_utilise)) {
    QApplication::beep();
    ChaineSaisie::aller(saisie_coeff);
    return;
  }
  const QString suite = fenetre_apres_kd_constructeur(article_courant.fluide);
  // Unloaded before the next window opens; an empty name opens nothing and only closes the
  // balloon.
  RegistreFenetres::instance().decharger(kNom);
  if (!suite.isEmpty()) ouvrir_fenetre(suite);
}

// Esc goes through the same check instead of closing the dialog, so the balloon cannot be
// dismissed without an accepted coefficient.
void Feuille_kdasme::reject() { valider(); }

}  // namespace orifex
