#include "documents/ui/feuille_folio.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "cadre/ui/lecture_dite.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/noms_fenetres.h"
#include "common/registre_fenetres.h"
#include "common/ui/touches.h"
#include "documents/chargement.h"
#include "documents/folio.h"
#include "documents/impressions.h"
#include "documents/ui/installation.h"
#include "quotation/ui/attente_offres.h"
#include "affaire/article.h"
#include "cadre/barre_etat.h"

namespace orifex {

namespace {
const QString kNom = fenetres::Feuille_folio;
}

void Feuille_folio::ouvrir() {
  documents::Chargement c;
  {
    // The item's row is read under the window that asked for it (the browser).
    LectureDite lecture(QApplication::activeWindow(),
                        lecture_item_dite(article_courant.offre_courante, article_courant.item));
    c = documents::charge_folio_courant(article_courant);
  }
  if (c.issue != documents::IssueChargement::charge) {
    informer(QStringLiteral("ORIFEX"), c.message);
    return;
  }
  const ArticleCourant& a = article_courant;
  for (int n = 3; n <= 7; ++n) ecrire_panneau(n, QString(), false);
  for (const documents::PanneauFolio& p : documents::panneaux_folio(a, c.langue))
    ecrire_panneau(p.numero, p.texte, p.visible);
  RegistreFenetres& r = RegistreFenetres::instance();
  r.decharger(kNom);
  auto* f = new Feuille_folio(c.langue, QApplication::activeWindow());
  f->setAttribute(Qt::WA_DeleteOnClose);
  r.enregistrer(kNom, f);
  f->exec();
}

Feuille_folio::Feuille_folio(const QString& langue_ligne, QWidget* parent) : QDialog(parent) {
  setObjectName(kNom);
  construire(langue_ligne);
}

void Feuille_folio::construire(const QString& langue_ligne) {
  const ArticleCourant& a = article_courant;
  auto* principal = new QVBoxLayout(this);
  auto* haut = new QGridLayout;
  auto* milieu = new QHBoxLayout;
  auto* gauche = new QGridLayout;
  auto* droite = new QVBoxLayout;
  principal->addLayout(haut);
  principal->addLayout(milieu);
  milieu->addLayout(gauche, 1);
  milieu->addLayout(droite, 1);

  const QString cadre_visible = documents::cadre_folio(a);
  QGroupBox* cadre = nullptr;
  QGridLayout* grille_cadre = nullptr;
  int ligne_haut = 0, ligne_gauche = 0, ligne_cadre = 0, colonne_cadre = 0;
  for (const documents::TexteControle& t : documents::textes_folio(a, langue_ligne,
                                                                   langue_programme().ecran)) {
    if (t.nom == kNom) {
      setWindowTitle(t.texte);
      continue;
    }
    if (t.nom.startsWith(QLatin1String("Frame_"))) {
      cadre = new QGroupBox(t.texte, this);
      cadre->setObjectName(t.nom);
      grille_cadre = new QGridLayout(cadre);
      ligne_cadre = colonne_cadre = 0;
      droite->addWidget(cadre);
      if (t.nom != QLatin1String("Frame_selection")) cadre->setVisible(t.nom == cadre_visible);
      continue;
    }
    QWidget* w;
    if (t.nom == QLatin1String("Text_chapeau")) {
      auto* e = new QLineEdit(t.texte, this);
      e->setReadOnly(true);
      w = e;
    } else {
      w = new QLabel(t.texte, this);
    }
    w->setObjectName(t.nom);
    if (cadre) {
      grille_cadre->addWidget(w, ligne_cadre, colonne_cadre);
      // Selection rows: caption and value; fluid rows: caption, value and unit.
      const int largeur = cadre->objectName() == QLatin1String("Frame_selection") ? 2 : 3;
      if (++colonne_cadre == largeur) {
        colonne_cadre = 0;
        ++ligne_cadre;
      }
    } else if (ligne_haut < 6) {
      // The header: customer, job, references and dates, two by line.
      haut->addWidget(w, ligne_haut / 2, ligne_haut % 2);
      ++ligne_haut;
    } else {
      // Item and construction rows: caption, then value.
      gauche->addWidget(w, ligne_gauche / 2, ligne_gauche % 2);
      ++ligne_gauche;
    }
  }

  auto* remarques = new QPlainTextEdit(documents::remarques_folio(a), this);
  remarques->setObjectName(QStringLiteral("Text_remarques"));
  remarques->setMaximumHeight(80);
  connect(remarques, &QPlainTextEdit::textChanged, this, [remarques] {
    documents::noter_remarques_folio(article_courant, remarques->toPlainText());
  });
  principal->addWidget(remarques);

  cadre_logo_ = new QGroupBox(QStringLiteral("Encombrements"), this);
  cadre_logo_->setObjectName(QStringLiteral("Frame_logo"));
  auto* logo = new QGridLayout(cadre_logo_);
  auto* image = new QLabel(cadre_logo_);
  image->setObjectName(QStringLiteral("Image_logo"));
  image->setPixmap(QPixmap(RenvoiChemin(QStringLiteral("soupaxes.gif"))));
  logo->addWidget(image, 0, 0, 2, 1);
  auto* la = new QLabel(QStringLiteral("A ="), cadre_logo_);
  la->setObjectName(QStringLiteral("Label_a"));
  auto* va = new QLabel(cadre_logo_);
  va->setObjectName(QStringLiteral("Label_entraxea"));
  auto* lb = new QLabel(QStringLiteral("B ="), cadre_logo_);
  lb->setObjectName(QStringLiteral("Label_b"));
  auto* vb = new QLabel(cadre_logo_);
  vb->setObjectName(QStringLiteral("Label_entraxeb"));
  logo->addWidget(la, 0, 1);
  logo->addWidget(va, 0, 2);
  logo->addWidget(lb, 1, 1);
  logo->addWidget(vb, 1, 2);
  cadre_logo_->hide();
  principal->addWidget(cadre_logo_);

  auto* boutons = new QHBoxLayout;
  auto* montrer = new QPushButton(QStringLiteral("A / B"), this);
  montrer->setObjectName(QStringLiteral("Cmd_logo1"));
  auto* cacher = new QPushButton(QStringLiteral("—"), this);
  cacher->setObjectName(QStringLiteral("Cmd_logo"));
  auto* quitter = new QPushButton(chaine(56), this);
  quitter->setObjectName(QStringLiteral("Cmd_quitter"));
  boutons->addWidget(montrer);
  boutons->addWidget(cacher);
  boutons->addStretch();
  boutons->addWidget(quitter);
  principal->addLayout(boutons);
  connect(montrer, &QPushButton::clicked, this, [this, va, vb] {
    va->setText(article_courant.entraxea + QStringLiteral("mm"));
    vb->setText(article_courant.entraxeb + QStringLiteral("mm"));
    cadre_logo_->show();
  });
  connect(cacher, &QPushButton::clicked, cadre_logo_, &QWidget::hide);
  connect(quitter, &QPushButton::clicked, this, [this] { fermer_en_demandant(this); });
  // Escape and the exit close the sheet; remarks typed for the next print are not lost unasked,
  // and once the user has agreed to lose them the item reads again as it did when the sheet
  // opened: they never come back on another sheet.
  const QString remarques_ouverture = a.remarques;
  demander_avant_de_fermer(
      this, {.saisie_perdue = [remarques] { return remarques->document()->isModified(); },
             .abandonner = [remarques_ouverture] {
               documents::noter_remarques_folio(article_courant, remarques_ouverture);
             }});
}

void Feuille_folio::impression_fiche() {
  const IssueImpression r =
      documents::imprimer_item(article_courant, article_courant.offre_courante, article_courant.item);
  if (!r.message.isEmpty()) avertir(QStringLiteral("ORIFEX"), r.message);
}

void Feuille_folio::charge_folio() {
  documents::Chargement c;
  {
    // The item's row is read under the window that asked for it (the browser).
    LectureDite lecture(QApplication::activeWindow(),
                        lecture_item_dite(article_courant.offre_courante, article_courant.item));
    c = documents::charge_folio_courant(article_courant);
  }
  if (c.issue != documents::IssueChargement::charge) informer(QStringLiteral("ORIFEX"), c.message);
}

void declarer_fenetres_folio(RegistreFenetres& r) {
  r.declarer(kNom, [] { Feuille_folio::ouvrir(); });
  r.declarer(fenetres::Feuille_folio_impression_fiche, [] { Feuille_folio::impression_fiche(); });
  r.declarer(fenetres::Feuille_folio_charge_folio, [] { Feuille_folio::charge_folio(); });
}

}  // namespace orifex
