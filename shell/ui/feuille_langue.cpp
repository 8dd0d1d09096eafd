#include "shell/ui/feuille_langue.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "shell/accueil.h"
#include "affaire/article.h"
#include "shell/choix_offre.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "common/registre_fenetres.h"
#include "shell/preferences.h"
#include "shell/ui/dessins.h"
#include "shell/ui/feuille_menu.h"
#include "shell/ui/feuille_menu1.h"
#include "common/langue.h"
#include "common/ui/mesures.h"
#include "common/ui/touches.h"
#include "shell/ui/installation.h"
#include "common/noms_fenetres.h"

namespace orifex {

namespace {
const QString kLangue = fenetres::Feuille_langue;
const QString kImpression = fenetres::Feuille_impressionlangue;

void declarer(RegistreFenetres& r) {
  r.declarer(kLangue, [] { Feuille_langue::afficher(); });
  r.declarer(kImpression, [] { Feuille_impressionlangue::afficher(); });
}
}  // namespace

void declarer_fenetres_langue(RegistreFenetres& r) { declarer(r); }

FenetreLangue::FenetreLangue(const QString& nom, bool impression, QWidget* parent)
    : QDialog(parent) {
  setObjectName(nom);
  setWindowTitle(chaine(728));
  setFixedSize(px(6780), px(impression ? 2400 : 3435));

  Frame_langue = new QGroupBox(chaine(729), this);
  Frame_langue->setObjectName(QStringLiteral("Frame_langue"));
  Frame_langue->setGeometry(px(120, 120, 6540, 2055));
  Frame_langue->setCursor(Qt::PointingHandCursor);
  auto* grille = new QGridLayout(Frame_langue);
  struct Bouton {
    QPushButton*& bouton;
    const char* nom;
    QString texte;
    const char* pays;
  };
  // Each language is named in its own tongue, in both windows and whatever the interface's
  // language: "Espagnol" would stand alone in French beside "Deutsch" and "Italiano".
  const QString espagnol = QStringLiteral("Español");
  Bouton boutons[] = {{Command_francais, "Command_fran\u00e7ais", QStringLiteral("Français"), "fr"},
                      {Command_anglais, "Command_anglais", QStringLiteral("English"), "gb"},
                      {Command_allemand, "Command_allemand", QStringLiteral("Deutsch"), "de"},
                      {Command_italien, "Command_italien", QStringLiteral("Italiano"), "it"},
                      {Command_Espagnol, "Command_Espagnol", espagnol, "es"}};
  int colonne = 0;
  for (Bouton& b : boutons) {
    auto* image = new QLabel(Frame_langue);
    image->setObjectName(QStringLiteral("Image_%1").arg(QLatin1String(b.pays)));
    image->setPixmap(dessins::drapeau(QLatin1String(b.pays), QSize(48, 32)));
    image->setAlignment(Qt::AlignCenter);
    b.bouton = new QPushButton(b.texte, Frame_langue);
    b.bouton->setObjectName(QString::fromUtf8(b.nom));
    b.bouton->setAutoDefault(false);
    grille->addWidget(image, 0, colonne, Qt::AlignCenter);
    grille->addWidget(b.bouton, 1, colonne);
    ++colonne;
  }
  connect(Command_francais, &QPushButton::clicked, this, [this] { choisir(false); });
  connect(Command_anglais, &QPushButton::clicked, this, [this] { choisir(true); });
  connect(Command_allemand, &QPushButton::clicked, this,
          [] { langue_non_programmee(LangueNonProgrammee::Allemand); });
  connect(Command_Espagnol, &QPushButton::clicked, this,
          [] { langue_non_programmee(LangueNonProgrammee::Espagnol); });
  connect(Command_italien, &QPushButton::clicked, this,
          [] { langue_non_programmee(LangueNonProgrammee::Italien); });

  if (QScreen* ecran = QApplication::primaryScreen()) {
    move(ecran->availableGeometry().center() - rect().center());
  }
  // The window opens on the language in use, its focus drawn: Enter keeps it, the arrows and
  // Tab reach the others.
  const ContexteLangue& l = langue_programme();
  const bool anglais = impression ? l.impression == kAnglais : l.anglais();
  donner_focus_visible(anglais ? Command_anglais : Command_francais);
}

// ---------------------------------------------------------------------------------------------

Feuille_langue* Feuille_langue::afficher() {
  auto* f = qobject_cast<Feuille_langue*>(RegistreFenetres::instance().fenetre(kLangue));
  if (!f) {
    f = new Feuille_langue;
    RegistreFenetres::instance().enregistrer(kLangue, f);
  }
  f->show();
  f->raise();
  f->activateWindow();
  QApplication::processEvents();
  return f;
}

Feuille_langue::Feuille_langue(QWidget* parent) : FenetreLangue(kLangue, false, parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  Frame_langue->setTitle(chaine(729));
  Frame_attention = new QGroupBox(this);
  Frame_attention->setObjectName(QStringLiteral("Frame_attention"));
  Frame_attention->setGeometry(px(120, 2280, 6540, 1035));
  Label_attention = new QLabel(chaine(730), Frame_attention);
  Label_attention->setObjectName(QStringLiteral("Label_attention"));
  Label_attention->setWordWrap(true);
  Label_attention->setStyleSheet(QStringLiteral("color: rgb(192,0,0); font-weight: bold;"));
  auto* l = new QVBoxLayout(Frame_attention);
  l->addWidget(Label_attention);
}

void Feuille_langue::choisir(bool anglais) {
  choisir_langue_interface(anglais);
  retraduire_choix(article_courant);
  if (Feuille_menu* cadre = feuille_menu()) {
    cadre->text_langue();
    if (Feuille_menu1* accueil = cadre->accueil()) {
      accueil->texte_traduction();
      accueil->update();
      accueil->show();
    }
  }
  QApplication::processEvents();
  close();
  QApplication::processEvents();
  // The keys go back to the home page's "Langue", its focus drawn (Escape then closes its
  // panel), rather than to a page whose captions have just been rewritten under them.
  if (Feuille_menu* cadre = feuille_menu()) {
    Feuille_menu1* accueil = cadre->accueil();
    if (accueil && accueil->isVisible() && !accueil->Label_preference.isEmpty() &&
        accueil->Label_preference.first()->isVisible()) {
      donner_focus_visible(accueil->Label_preference.first());
    }
  }
}

// ---------------------------------------------------------------------------------------------

void Feuille_impressionlangue::afficher() {
  Feuille_impressionlangue f(feuille_menu());
  RegistreFenetres::instance().enregistrer(kImpression, &f, [](QObject* o) {
    static_cast<QDialog*>(o)->done(QDialog::Rejected);
  });
  f.exec();
}

Feuille_impressionlangue::Feuille_impressionlangue(QWidget* parent)
    : FenetreLangue(kImpression, true, parent) {
  setModal(true);
}

void Feuille_impressionlangue::choisir(bool anglais) {
  choisir_langue_impression(anglais);
  accept();
}

}  // namespace orifex
