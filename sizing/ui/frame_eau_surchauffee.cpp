#include "sizing/ui/frame_eau_surchauffee.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/langue.h"
#include "common/messages.h"
#include "common/nombres.h"
#include "common/ui/chaine_saisie.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "sizing/controles.h"
#include "sizing/eau_surchauffee.h"
#include "sizing/ui/feuille_entree.h"
#include "sizing/unites.h"

namespace orifex {

using namespace entree;

FrameEauSurchauffee::FrameEauSurchauffee(ArticleCourant& article, QWidget* parent)
    : QGroupBox(parent), a_(article) {
  construire();
}

void FrameEauSurchauffee::construire() {
  setObjectName(QStringLiteral("Frame_eausurchauffee"));
  setFixedWidth(300);
  auto* v = new QVBoxLayout(this);
  auto etiquette = [this](const char* nom) {
    auto* l = new QLabel(this);
    l->setObjectName(QLatin1String(nom));
    return l;
  };
  Label_eausurchauffee = etiquette("Label_eausurchauffee");
  Label_eausurchauffee->setWordWrap(true);
  v->addWidget(Label_eausurchauffee);

  Frame_eaucpression = new QGroupBox(this);
  Frame_eaucpression->setObjectName(QStringLiteral("Frame_eaucpression"));
  auto* g = new QGridLayout(Frame_eaucpression);
  Option_eauatm = new QRadioButton(Frame_eaucpression);
  Option_eauatm->setObjectName(QStringLiteral("Option_eauatm"));
  Option_eaucpression = new QRadioButton(Frame_eaucpression);
  Option_eaucpression->setObjectName(QStringLiteral("Option_eaucpression"));
  Label_eaucpression = new QLabel(Frame_eaucpression);
  Label_eaucpression->setObjectName(QStringLiteral("Label_eaucpression"));
  saisie_eaucpression = new QLineEdit(Frame_eaucpression);
  saisie_eaucpression->setObjectName(QStringLiteral("saisie_eaucpression"));
  saisie_eaucpression->setMaxLength(8);
  saisie_eaucpression->setFixedWidth(80);
  Combo_eaucpression = new ListeUnites(QStringLiteral("Combo_eaucpression"),
                                       textes(unites_contrepression()), Frame_eaucpression);
  Cmd_eaucpression = new QPushButton(Frame_eaucpression);
  Cmd_eaucpression->setObjectName(QStringLiteral("Cmd_eaucpression"));
  Cmd_eaucpression->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
  Cmd_eaucpression->setEnabled(false);
  g->addWidget(Option_eauatm, 0, 0);
  g->addWidget(Option_eaucpression, 0, 1);
  g->addWidget(Label_eaucpression, 1, 0, 1, 2);
  g->addWidget(saisie_eaucpression, 2, 0);
  g->addWidget(Combo_eaucpression, 2, 1);
  g->addWidget(Cmd_eaucpression, 2, 2);
  v->addWidget(Frame_eaucpression);

  // Label and value side by side, a row each.
  auto paires = [&etiquette](std::initializer_list<std::pair<QLabel**, const char*>> labels) {
    auto* grille = new QGridLayout;
    int n = 0;
    for (const auto& [l, nom] : labels) {
      *l = etiquette(nom);
      grille->addWidget(*l, n / 2, n % 2);
      ++n;
    }
    return grille;
  };
  v->addLayout(paires({{&Label_pourcentvapeur, "Label_pourcentvapeur"},
                       {&Label_valeurvapeur, "Label_valeurvapeur"},
                       {&Label_pourcentliquide, "Label_pourcentliquide"},
                       {&Label_valeurliquide, "Label_valeurliquide"},
                       {&Label_densiteeau, "Label_densiteeau"},
                       {&Label_valeurdensite, "Label_valeurdensite"}}));

  Label_textdebit = etiquette("Label_textdebit");
  v->addWidget(Label_textdebit);
  auto* d = new QHBoxLayout;
  saisie_debiteausurch = new QLineEdit(this);
  saisie_debiteausurch->setObjectName(QStringLiteral("saisie_debiteausurch"));
  saisie_debiteausurch->setMaxLength(10);
  saisie_debiteausurch->setFixedWidth(90);
  Combo_uniteeausurch = new ListeUnites(QStringLiteral("Combo_uniteeausurch"),
                                        unites_debit_eau_surchauffee(), this);
  d->addWidget(saisie_debiteausurch);
  d->addWidget(Combo_uniteeausurch);
  d->addStretch(1);
  v->addLayout(d);

  v->addLayout(paires({{&Label_debitvapeur, "Label_debitvapeur"},
                       {&Label_valeurdebitvapeur, "Label_valeurdebitvapeur"},
                       {&Label_debiteau, "Label_debiteau"},
                       {&Label_valeurdebiteau, "Label_valeurdebiteau"}}));
  cmd_eauok = new QPushButton(this);
  cmd_eauok->setObjectName(QStringLiteral("cmd_eauok"));
  cmd_eauok->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
  cmd_eauok->setEnabled(false);
  v->addWidget(cmd_eauok, 0, Qt::AlignRight);
  for (QWidget* b : std::initializer_list<QWidget*>{Cmd_eaucpression, cmd_eauok, Option_eauatm,
                                                    Option_eaucpression}) {
    b->setFocusPolicy(Qt::ClickFocus);
  }
  hide();
}

void FrameEauSurchauffee::legender() {
  setTitle(chaine(424));
  const std::pair<QLabel*, int> legendes[] = {
      {Label_eausurchauffee, 425}, {Label_eaucpression, 427}, {Label_pourcentvapeur, 417},
      {Label_pourcentliquide, 428}, {Label_densiteeau, 21},   {Label_textdebit, 429},
      {Label_debitvapeur, 430},     {Label_debiteau, 431}};
  for (const auto& [l, code] : legendes) l->setText(chaine(code));
  Frame_eaucpression->setTitle(chaine(426));
  Option_eauatm->setText(chaine(72));
  Option_eaucpression->setText(chaine(71));
}

namespace {
// A box of the frame whose text is no number: refused naming it, the box keeping its text and
// the focus.
bool lisible(QLineEdit* boite, const QLabel* legende) {
  if (!nombre_boite(boite->text()).illisible()) return true;
  avertir(chaine(424), message_boite(legende->text(), boite->text()));
  ChaineSaisie::aller(boite);
  return false;
}
}  // namespace

void FrameEauSurchauffee::lier(ChaineSaisie* chaine) {
  {
    ChampSaisie c{saisie_eaucpression, FiltreTouches::Numerique, [this] {
                    if (!lisible(saisie_eaucpression, Label_eaucpression)) return;
                    Cmd_eaucpression->setEnabled(true);
                    Cmd_eaucpression->setFocus(Qt::OtherFocusReason);
                    conversion_cpression();
                  }};
    c.perte_focus = [this] { conversion_cpression(); };
    chaine->ajouter(c);
  }
  {
    // The fraction is found before the split, so that the parts shown are those of the
    // temperature and back pressure now held.
    ChampSaisie c{saisie_debiteausurch, FiltreTouches::Numerique, [this] {
                    if (!lisible(saisie_debiteausurch, Label_textdebit)) return;
                    if (!vaporisation()) return;
                    repartition();
                    cmd_eauok->setEnabled(true);
                  }};
    c.perte_focus = [this] {
      if (vaporisation()) repartition();
    };
    chaine->ajouter(c);
  }
  chaine->lier_liste(saisie_eaucpression, Combo_eaucpression);
  chaine->lier_liste(saisie_debiteausurch, Combo_uniteeausurch);
  connect(saisie_eaucpression, &QLineEdit::textChanged, this,
          [this](const QString& t) { saisir_cpression_eau(a_, t); });
  connect(saisie_debiteausurch, &QLineEdit::textChanged, this,
          [this](const QString& t) { saisir_debit_eau(a_, t); });
  Combo_uniteeausurch->definir_action([this] {
    repartition();
    ChaineSaisie::aller(saisie_debiteausurch);
  });
  Combo_eaucpression->definir_action([this] { conversion_cpression(); });
  connect(Option_eauatm, &QRadioButton::clicked, this, [this] {
    choisir_decharge_eau(a_, false);
    Frame_eaucpression->hide();
    ChaineSaisie::aller(saisie_debiteausurch);
  });
  connect(Option_eaucpression, &QRadioButton::clicked, this, [this] {
    choisir_decharge_eau(a_, true);
    ChaineSaisie::aller(saisie_eaucpression);
  });
  connect(Cmd_eaucpression, &QPushButton::clicked, this, [this] { valider_cpression(); });
  connect(cmd_eauok, &QPushButton::clicked, this, [this] {
    prendre_part_eau(a_, ecrire_debit);
    emit debit_retenu();
    cmd_eauok->setEnabled(false);
  });
}

void FrameEauSurchauffee::ouvrir() {
  if (!cadre_eau_surchauffee(a_) || isVisible()) return;
  show();
  Frame_eaucpression->show();
  emit ouvert();
  ouvrir_eau_surchauffee(a_);
  saisie_eaucpression->clear();
  Cmd_eaucpression->setToolTip(chaine(691));
  cmd_eauok->setToolTip(chaine(691));
  ChaineSaisie::aller(saisie_debiteausurch);
}

void FrameEauSurchauffee::afficher() {
  emit densite(texte_nombre(a_.densitegaz));
  Label_valeurvapeur->setText(texte_nombre(a_.taux_vaporisation) + QStringLiteral(" %"));
  Label_valeurliquide->setText(
      texte_nombre(RoundNumber(100.0 - a_.taux_vaporisation, 2)) + QStringLiteral(" %"));
  Label_valeurdensite->setText(texte_nombre(a_.densitegaz));
  Label_valeurdebitvapeur->setText(texte_nombre(a_.debit_vapeur_flash) + QStringLiteral(" Kg/H"));
  Label_valeurdebiteau->setText(texte_nombre(a_.debit_eau_flash) + QStringLiteral(" Kg/H"));
}

void FrameEauSurchauffee::effacer_options() {
  for (QRadioButton* o : {Option_eauatm, Option_eaucpression}) {
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
  }
}

bool FrameEauSurchauffee::debit_attendu() const {
  return est_eau_surchauffee(a_) && saisie_debiteausurch->text().isEmpty();
}

void FrameEauSurchauffee::aller_au_debit() { ChaineSaisie::aller(saisie_debiteausurch); }

bool FrameEauSurchauffee::vaporisation() {
  const Issue<Vaporisation> v = vaporisation_eau(a_, etat_programme);
  // Every issue but a fraction found is a refusal.
  const bool calculee = rendre_compte(v.compte_rendu);
  if (v.issue == Vaporisation::Calculee) afficher();
  return calculee;
}

void FrameEauSurchauffee::repartition() {
  repartition_debit_eau(a_, nombre(saisie_debiteausurch), Combo_uniteeausurch->index_utile());
  afficher();
}

void FrameEauSurchauffee::conversion_cpression() {
  convertir_cpression_eau(a_, Combo_eaucpression->index_utile(), nombre(saisie_eaucpression));
}

void FrameEauSurchauffee::valider_cpression() {
  conversion_cpression();
  if (!rendre_compte(controle_cpression_eau(a_, etat_programme))) {
    ChaineSaisie::aller(saisie_eaucpression);
    return;
  }
  if (!vaporisation()) return;
  repartition();
  Frame_eaucpression->hide();
  ChaineSaisie::aller(saisie_debiteausurch);
}

}  // namespace orifex
