#include "sizing/ui/feuille_cpression.h"

#include <algorithm>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "affaire/article.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "common/compte_rendu.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "common/ui/mesures.h"
#include "sizing/ui/installation.h"
#include "common/noms_fenetres.h"
#include "common/ui/touches.h"

namespace orifex {

namespace {

// Shows the messages of an operation's outcome and returns how it ended, which the entry
// window steers by.
IssueContrepression rendre(const ResultatContrepression& r) {
  afficher_messages(r.compte_rendu);
  return r.issue;
}

void declarer(RegistreFenetres& r) {
  r.declarer(fenetres::Feuille_gazcpression,
                          [] { FeuilleContrepression::ouvrir(FluideSaisie::Gaz); });
  r.declarer(fenetres::Feuille_vapcpression,
                          [] { FeuilleContrepression::ouvrir(FluideSaisie::Vapeur); });
  r.declarer(fenetres::Feuille_liqcpression,
                          [] { FeuilleContrepression::ouvrir(FluideSaisie::Liquide); });
}

}  // namespace

void declarer_fenetres_cpression(RegistreFenetres& r) { declarer(r); }

// ---------------------------------------------------------------------------------------

EntreeContrepression* VueFenetreFluide::fenetre() const {
  return qobject_cast<EntreeContrepression*>(RegistreFenetres::instance().fenetre(fenetre_));
}

void VueFenetreFluide::activer_liste_soufflet(bool actif) {
  if (EntreeContrepression* f = fenetre()) f->activer_liste_soufflet(actif);
}

void VueFenetreFluide::texte_soufflet(const QString& texte) {
  if (EntreeContrepression* f = fenetre()) f->texte_soufflet(texte);
}

void VueFenetreFluide::legende_contrepression(const QString& t) {
  if (EntreeContrepression* f = fenetre()) f->legende_contrepression(t);
}

void VueFenetreFluide::afficher_reglage_ressort(const QString& t) {
  if (EntreeContrepression* f = fenetre()) f->afficher_reglage_ressort(t);
}

void VueFenetreFluide::decharger_dialogue() {
  // The dialog is hidden at once; the button that runs the operation unloads it afterwards.
  if (auto* d = qobject_cast<QWidget*>(RegistreFenetres::instance().fenetre(dialogue_))) {
    d->hide();
  }
}

// ---------------------------------------------------------------------------------------

QString FeuilleContrepression::nom(FluideSaisie fluide) {
  switch (fluide) {
    case FluideSaisie::Gaz:
      return fenetres::Feuille_gazcpression;
    case FluideSaisie::Vapeur:
      return fenetres::Feuille_vapcpression;
    case FluideSaisie::Liquide:
      return fenetres::Feuille_liqcpression;
  }
  return {};
}

QString FeuilleContrepression::nom_fenetre_saisie(FluideSaisie fluide) {
  switch (fluide) {
    case FluideSaisie::Gaz:
      return fenetres::Feuille_mdigaz;
    case FluideSaisie::Vapeur:
      return fenetres::Feuille_mdivapeur;
    case FluideSaisie::Liquide:
      return fenetres::Feuille_mdiliquide;
  }
  return {};
}

EntreeContrepression* FeuilleContrepression::feuille_saisie(FluideSaisie fluide) {
  return qobject_cast<EntreeContrepression*>(
      RegistreFenetres::instance().fenetre(nom_fenetre_saisie(fluide)));
}

FeuilleContrepression::FeuilleContrepression(FluideSaisie fluide, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      fluide_(fluide) {
  const bool liquide = fluide == FluideSaisie::Liquide;
  setObjectName(nom(fluide));
  setWindowTitle(chaine(fluide == FluideSaisie::Gaz ? 942 : 941));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 255));
  setPalette(pal);

  Frame_cpression = new QGroupBox(chaine(701), this);
  Frame_cpression->setObjectName(QStringLiteral("Frame_cpression"));
  bouton_constante = new QPushButton(chaine(696), Frame_cpression);
  bouton_constante->setObjectName(liquide ? QStringLiteral("Cmd_constante")
                                          : QStringLiteral("Cmd_cpressionconstante"));
  bouton_variable = new QPushButton(chaine(697), Frame_cpression);
  bouton_variable->setObjectName(liquide ? QStringLiteral("Cmd_variable")
                                         : QStringLiteral("Cmd_cpressionvariable"));
  for (QPushButton* b : {bouton_constante, bouton_variable}) {
    b->setMinimumHeight(34);
    b->setAutoDefault(false);
  }
  auto* lf = new QVBoxLayout(Frame_cpression);
  lf->addWidget(bouton_constante);
  lf->addWidget(bouton_variable);

  // The reminder button lies below the dialog's visible area, as designed: no one sees its
  // caption or reaches it.
  cmd_return = new QPushButton(QStringLiteral("cmd_return"), this);
  cmd_return->setObjectName(QStringLiteral("cmd_return"));
  cmd_return->setAutoDefault(false);
  cmd_return->hide();

  auto* l = new QVBoxLayout(this);
  l->addWidget(Frame_cpression);
  // Its designed size, or wider where a caption or the whole title needs it (the title bar's
  // buttons and margins take about 120 pixels beside the title).
  l->activate();
  const int titre = fontMetrics().horizontalAdvance(windowTitle()) + 120;
  setFixedSize(std::max({px(fluide == FluideSaisie::Gaz ? 3200 : 3000), sizeHint().width(), titre}),
               std::max(px(2600), sizeHint().height()));

  // The dialog opens with the constant back pressure focused, its ring drawn.
  donner_focus_visible(bouton_constante);

  connect(bouton_constante, &QPushButton::clicked, this, &FeuilleContrepression::constante);
  connect(bouton_variable, &QPushButton::clicked, this, &FeuilleContrepression::variable);
  connect(cmd_return, &QPushButton::clicked, this, [] {
    afficher_bulle({chaine(163), chaine(164), 13, true, false});
  });
  // Escape closes as the close box does: the dialog stays until a nature is chosen
  // (closeEvent).
  demander_avant_de_fermer(this);
}

std::optional<IssueContrepression> FeuilleContrepression::ouvrir(FluideSaisie fluide) {
  RegistreFenetres& r = RegistreFenetres::instance();
  r.decharger(nom(fluide));
  // The entry window it answers for: the dialog opens over it.
  QObject* entree = r.fenetre(nom_fenetre_saisie(fluide));
  auto* saisie =
      qobject_cast<EntreeContrepression*>(entree) ? qobject_cast<QWidget*>(entree) : nullptr;
  auto* d = new FeuilleContrepression(fluide, saisie ? saisie->window() : nullptr);
  r.enregistrer(nom(fluide), d, [](QObject* o) {
    auto* dlg = static_cast<FeuilleContrepression*>(o);
    dlg->choisi_ = true;  // unloading from code is not the user's close
    dlg->done(QDialog::Rejected);
    dlg->hide();
    dlg->deleteLater();
  });
  if (saisie) {
    const QPoint origine = saisie->mapToGlobal(QPoint(0, 0));
    d->move(origine + QPoint(px(6150), px(2000)));
  }
  if (fluide == FluideSaisie::Vapeur) {
    d->show();
    return std::nullopt;
  }
  // The dialog may be gone once exec returns: its answer is written here.
  std::optional<IssueContrepression> issue;
  d->issue_ = &issue;
  QPointer<FeuilleContrepression> garde(d);
  QPointer<QWidget> fenetre(saisie ? saisie->window() : nullptr);
  d->exec();
  if (garde) {
    garde->issue_ = nullptr;
    if (!garde->choisi_) garde->decharger();
  }
  // Back to the entry window, where the button has put the focus.
  if (fenetre) fenetre->activateWindow();
  return issue;
}

IssueContrepression FeuilleContrepression::variable_sans_dialogue(FluideSaisie fluide) {
  VueFenetreFluide vue(nom_fenetre_saisie(fluide), nom(fluide));
  return rendre(operation_contrepression(article_courant, etat_programme, fluide, true, &vue));
}

void FeuilleContrepression::decharger() {
  choisi_ = true;
  if (!RegistreFenetres::instance().decharger(objectName())) {
    done(QDialog::Rejected);
    deleteLater();
  }
}

void FeuilleContrepression::constante() { repondre(false); }

void FeuilleContrepression::variable() { repondre(true); }

void FeuilleContrepression::repondre(bool variable) {
  const FluideSaisie fluide = fluide_;
  VueFenetreFluide vue(nom_fenetre_saisie(fluide), nom(fluide));
  const IssueContrepression issue =
      rendre(repondre_contrepression(article_courant, etat_programme, fluide, variable, &vue));
  if (issue_) *issue_ = issue;
  etat_programme.indicateur_modif = 1;
  decharger();
  if (EntreeContrepression* f = feuille_saisie(fluide)) f->apres_contrepression(variable, issue);
}

void FeuilleContrepression::closeEvent(QCloseEvent* event) {
  if (choisi_) {
    event->accept();
    return;
  }
  // The nature of the back pressure must be chosen: the dialog stays.
  afficher_bulle({chaine(163), chaine(164), 13, true, false});
  event->ignore();
}

}  // namespace orifex
