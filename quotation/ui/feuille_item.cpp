#include "quotation/ui/feuille_item.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "quotation/ui/cadre_offre.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "cadre/ui/cadre.h"
#include "cadre/saisie_fluide.h"
#include "common/registre_fenetres.h"
#include "quotation/ui/installation.h"
#include "common/noms_fenetres.h"
#include "common/ui/touches.h"

namespace orifex {

namespace {

const QString kNom = fenetres::Feuille_item;

void declarer(RegistreFenetres& r) {
  r.declarer(kNom, [] {
  if (QWidget* w = fenetre_chargee(kNom)) {
    w->show();
    w->raise();
    return;
  }
  auto* f = new Feuille_item(fenetre_cadre());
  enregistrer_fenetre_offre(kNom, f);
  f->setWindowModality(Qt::ApplicationModal);
  centrer_ecran(f);
  f->show();
});
}

// The entry window of the fluid, in front (it stayed loaded) with its OK button shown again and
// the keys on it, where the user left the window for the selection: one Enter goes on with the
// same conditions, and the boxes are there to change one.
void revenir_saisie(const QString& nom) {
  if (!ouvrir_fenetre(nom)) return;
  if (SaisieFluide* saisie = saisie_fluide(nom)) saisie->reprendre();
}

}  // namespace

void declarer_fenetres_item(RegistreFenetres& r) { declarer(r); }

Feuille_item::Feuille_item(QWidget* parent) : QDialog(parent) {
  setObjectName(kNom);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  // Its designed size (5490 x 3180 twips).
  resize(366, 212);
  auto* principal = new QVBoxLayout(this);
  Label_item = new QLabel(this);
  Label_item->setObjectName(QStringLiteral("Label_item"));
  principal->addWidget(Label_item);
  auto* Frame_item = new QGroupBox(this);
  Frame_item->setObjectName(QStringLiteral("Frame_item"));
  principal->addWidget(Frame_item);
  auto* g = new QGridLayout(Frame_item);
  struct Def {
    const char* bouton;
    const char* label;
    QLabel** cible;
    QStyle::StandardPixmap image;
    ChoixItemSuivant choix;
  };
  const Def defs[] = {{"Cmd_strictementident", "Label_strictementident", &Label_strictementident,
                       QStyle::SP_FileDialogNewFolder, ChoixItemSuivant::StrictementIdentique},
                      {"Cmd_serviceident", "Label_serviceident", &Label_serviceident,
                       QStyle::SP_BrowserReload, ChoixItemSuivant::ServiceIdentique},
                      {"Cmd_condition", "Label_condition", &Label_condition, QStyle::SP_FileIcon,
                       ChoixItemSuivant::AutreItem},
                      {"Cmd_exit", "Label_exit", &Label_exit, QStyle::SP_DialogCloseButton,
                       ChoixItemSuivant::FinOffre}};
  int n = 0;
  QPushButton* premier = nullptr;
  for (const Def& d : defs) {
    auto* b = new QPushButton(Frame_item);
    b->setObjectName(QLatin1String(d.bouton));
    b->setIcon(style()->standardIcon(d.image));
    b->setAutoDefault(false);
    *d.cible = new QLabel(Frame_item);
    (*d.cible)->setObjectName(QLatin1String(d.label));
    g->addWidget(b, n, 0);
    g->addWidget(*d.cible, n, 1);
    const ChoixItemSuivant choix = d.choix;
    connect(b, &QPushButton::clicked, this, [this, choix] { choisir(choix); });
    if (!premier) premier = b;
    ++n;
  }
  // The window opens with its first choice focused, its ring drawn: Enter presses it.
  donner_focus_visible(premier);
  text_langue();
  Label_item->setText(ligne_confirmation_item(article_courant.item));
}

void Feuille_item::text_langue() {
  setWindowTitle(chaine(684));
  if (auto* f = findChild<QGroupBox*>(QStringLiteral("Frame_item"))) f->setTitle(chaine(249));
  Label_strictementident->setText(chaine(251));
  Label_serviceident->setText(chaine(786));
  Label_condition->setText(chaine(252));
  Label_exit->setText(chaine(250));
}

void Feuille_item::choisir(ChoixItemSuivant choix) {
  if (choisi_) return;
  choisi_ = true;
  const QString suivante = appliquer_choix_item(article_courant, etat_programme, choix);
  RegistreFenetres::instance().decharger(kNom);
  switch (choix) {
    case ChoixItemSuivant::StrictementIdentique:
      ouvrir_fenetre(suivante);
      break;
    case ChoixItemSuivant::ServiceIdentique:
      if (!suivante.isEmpty()) revenir_saisie(suivante);
      break;
    case ChoixItemSuivant::AutreItem:
      break;
    case ChoixItemSuivant::FinOffre:
      offrir_navigateur_offres();
      break;
  }
}

void Feuille_item::closeEvent(QCloseEvent* event) {
  // Closing the window ends the quotation, as "Fin de l'offre" does: the flags of the save
  // would otherwise send the next item into the quotation just closed.
  choisir(ChoixItemSuivant::FinOffre);
  event->accept();
}

void Feuille_item::reject() { choisir(ChoixItemSuivant::FinOffre); }

}  // namespace orifex
