#include "documents/ui/feuille_edition.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "common/langue.h"
#include "common/messages.h"
#include "common/noms_fenetres.h"
#include "common/registre_fenetres.h"
#include "common/ui/touches.h"
#include "documents/folio.h"
#include "documents/impressions.h"
#include "documents/ui/installation.h"
#include "affaire/article.h"
#include "cadre/barre_etat.h"

namespace orifex {

namespace {
const QString kNom = fenetres::Feuille_edition;
}

void Feuille_edition::ouvrir() {
  RegistreFenetres& r = RegistreFenetres::instance();
  r.decharger(kNom);
  QApplication::restoreOverrideCursor();
  auto* f = new Feuille_edition(QApplication::activeWindow());
  f->setAttribute(Qt::WA_DeleteOnClose);
  r.enregistrer(kNom, f);
  f->exec();
}

Feuille_edition::Feuille_edition(QWidget* parent) : QDialog(parent) {
  setObjectName(kNom);
  setWindowTitle(chaine(758));
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  setStyleSheet(QStringLiteral("QDialog#Feuille_edition { background: #C0C0FF; }"
                               "QRadioButton { background: blue; color: white; }"));
  auto* g = new QGridLayout(this);
  auto* titre = new QLabel(chaine(755), this);
  titre->setObjectName(QStringLiteral("Label_offre"));
  QFont f = titre->font();
  f.setBold(true);
  f.setUnderline(true);
  titre->setFont(f);
  List_offre = new QListWidget(this);
  List_offre->setObjectName(QStringLiteral("List_offre"));
  Option_fiche = new QRadioButton(chaine(756), this);
  Option_fiche->setObjectName(QStringLiteral("Option_fiche"));
  Option_recap = new QRadioButton(chaine(757), this);
  Option_recap->setObjectName(QStringLiteral("Option_recap"));
  groupe_ = new QButtonGroup(this);
  groupe_->addButton(Option_fiche);
  groupe_->addButton(Option_recap);
  Option_fiche->hide();
  Option_recap->hide();
  auto* quitter = new QPushButton(chaine(56), this);
  quitter->setObjectName(QStringLiteral("Cmd_quitter"));
  quitter->setToolTip(chaine(56));
  // Enter in the list goes on to the prints, not to "Quitter".
  quitter->setAutoDefault(false);
  g->addWidget(titre, 0, 0, 1, 2);
  g->addWidget(List_offre, 1, 0, 3, 1);
  g->addWidget(Option_fiche, 1, 1);
  g->addWidget(Option_recap, 2, 1);
  g->addWidget(quitter, 3, 1, Qt::AlignRight | Qt::AlignBottom);
  resize(5535 / 15, 2625 / 15);

  connect(List_offre, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* i) { choisir_offre(i->text()); });
  // A line the arrows highlight is chosen as a click chooses it; Enter goes on to the prints.
  choisir_au_clavier(List_offre, [this](const QModelIndex& i) { choisir_offre(i.data().toString()); });
  connect(List_offre, &QListWidget::itemActivated, this, [this](QListWidgetItem* i) {
    if (Option_fiche->isHidden()) choisir_offre(i->text());
    // Once the Enter is spent: the dialog still sees it, and must not take it for the print's.
    QTimer::singleShot(0, Option_fiche, [this] { donner_focus_visible(Option_fiche); });
  });
  connect(Option_fiche, &QRadioButton::clicked, this, [this] { imprimer(true); });
  connect(Option_recap, &QRadioButton::clicked, this, [this] { imprimer(false); });
  connect(quitter, &QPushButton::clicked, this,
          [] { RegistreFenetres::instance().decharger(fenetres::Feuille_edition); });
  charge_listeoffre();
  donner_focus_visible(List_offre);
}

void Feuille_edition::choisir_offre(const QString& table) {
  documents::choisir_offre_edition(article_courant, table);
  groupe_->setExclusive(false);
  Option_fiche->setChecked(false);
  Option_recap->setChecked(false);
  groupe_->setExclusive(true);
  Option_fiche->show();
  Option_recap->show();
}

void Feuille_edition::keyPressEvent(QKeyEvent* event) {
  if (!entree_sur_option(this, event)) QDialog::keyPressEvent(event);
}

void Feuille_edition::charge_listeoffre() {
  List_offre->clear();
  QString erreur;
  const QStringList tables = documents::tables_offres(&erreur);
  if (!erreur.isEmpty()) informer(QStringLiteral("ORIFEX"), erreur);
  List_offre->addItems(tables);
}

void Feuille_edition::imprimer(bool fiches) {
  const QString table = article_courant.offre_courante;
  // The dialog goes first; the printing carries on without it.
  RegistreFenetres::instance().decharger(kNom);
  // The status bar follows the batch: sheet n of the total, cleared at the end.
  const documents::SuiviLot suivi = [](int numero, int total) {
    const bool en_cours = numero != 0;
    ecrire_panneau(3, en_cours ? documents::texte_suivi_lot() : QString(), en_cours);
    ecrire_panneau(4, en_cours ? documents::texte_numero_lot(numero, total) : QString(),
                   en_cours);
  };
  const IssueImpression r = fiches
                                ? documents::imprimer_lot(article_courant, table, suivi)
                                : documents::imprimer_recapitulatif(article_courant, table);
  if (!r.message.isEmpty()) avertir(QStringLiteral("ORIFEX"), r.message);
}

void declarer_fenetres_edition(RegistreFenetres& r) {
  r.declarer(kNom, [] { Feuille_edition::ouvrir(); });
}

}  // namespace orifex
