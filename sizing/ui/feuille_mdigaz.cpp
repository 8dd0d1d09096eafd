#include "sizing/ui/feuille_mdigaz.h"

#include <QEvent>
#include <QShortcut>
#include <algorithm>
#include <utility>
#include <vector>
#include <QStyle>
#include <QVBoxLayout>

#include "affaire/article.h"
#include "affaire/etat.h"
#include "sizing/controles.h"
#include "sizing/gaz.h"
#include "common/tables_reference.h"
#include "sizing/unites.h"
#include "sizing/ui/installation.h"
#include "common/ui/touches.h"
#include "common/noms_fenetres.h"

namespace orifex {

using namespace entree;

Feuille_mdigaz::Feuille_mdigaz(QWidget* parent) : FeuilleEntree(parent, kNom, FluideSaisie::Gaz) {
  construire();
  // A new window opens on the gas's name, the first row: what the user types first is the name,
  // and Tab from it reaches "Gaz parfait". A code or edition chosen later goes back to Cp/cv.
  premier_champ_ = saisie_nomgaz;
  champ_code_ = saisie_cpcv;
  charger();
  gaz_liste();
  ecoulement();
  cacher_ok();
}

void Feuille_mdigaz::construire() {
  construire_rangs({unites_debit_gaz(), textes(unites_contrepression_gaz()),
                    {QStringLiteral("10"), QStringLiteral("16"), QStringLiteral("21")}, 3,
                    "Label__unitereglageressort"});
  creer_propres({{&Label_nomgaz, "Label_nomgaz"},
                 {&Label_cpcv, "Label_cpcv"},
                 {&Label_massemol, "Label_massemol"},
                 {&Label_densite, "Label_densite"},
                 {&Label_Z, "Label_Z"},
                 {&Label_disc, "Label_disc"}},
                {{&saisie_nomgaz, "saisie_nomgaz", 35},
                 {&saisie_cpcv, "saisie_cpcv", 5},
                 {&saisie_massemol, "saisie_massemol", 6},
                 {&saisie_densitegaz, "saisie_densitegaz", 5},
                 {&saisie_z, "saisie_z", 5},
                 {&saisie_disquerupture, "saisie_disquerupture", 4}});
  saisie_nomgaz->setFixedWidth(200);

  Cmd_gaz = new QPushButton(this);
  Cmd_gaz->setObjectName(QStringLiteral("Cmd_gaz"));
  Cmd_gaz1 = new QPushButton(this);
  Cmd_gaz1->setObjectName(QStringLiteral("Cmd_gaz1"));
  Cmd_gaz1->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  Cmd_gaz1->setFixedWidth(28);
  Cmd_gaz1->setFocusPolicy(Qt::ClickFocus);

  Listegaz = new QListWidget(this);
  Listegaz->setObjectName(QStringLiteral("Listegaz"));
  Listegaz->hide();
  Frame_calculk = new QFrame(this);
  Frame_calculk->setObjectName(QStringLiteral("Frame_calculk"));
  Frame_calculk->setFrameShape(QFrame::Box);
  auto* lk = new QVBoxLayout(Frame_calculk);
  lk->setContentsMargins(4, 4, 4, 4);
  lk->addWidget(new QLabel(QStringLiteral("C (API 520)"), Frame_calculk));
  List_c = new QListWidget(Frame_calculk);
  List_c->setObjectName(QStringLiteral("List_c"));
  lk->addWidget(List_c);
  Frame_calculk->hide();
  rangs_propres_ = {{Rang::Cpcv, Label_cpcv, saisie_cpcv, Cmd_gaz1},
                    {Rang::MasseMol, Label_massemol, saisie_massemol},
                    {Rang::Densite, Label_densite, saisie_densitegaz},
                    {Rang::FacteurZ, Label_Z, saisie_z},
                    {Rang::Disque, Label_disc, saisie_disquerupture}};
  listes_unites_ = {Combo_unitetemp,   Combo_unitetempmeca, Combo_unitedebit,
                    Combo_unitetarage, Combo_coefecoulgaz,  Combo_unitecpression};
  index_unites_ = &etat_programme.index_unites_gaz;

  // Rows.
  grille_->addWidget(Label_nomgaz, 0, 0);
  grille_->addWidget(paire(saisie_nomgaz, Cmd_gaz), 0, 1, 1, 2);
  poser_rangs(0);
  grille_->addWidget(Listegaz, 0, 3, 9, 1);
  grille_->addWidget(Frame_calculk, 0, 4, 9, 1);
  grille_->setColumnStretch(5, 1);
  poser(false, {Label_cpcv, Label_massemol, Label_densite, Label_temp, Label_tempmeca,
                Label_debit, Label_tarage, Label_surpression, Label_cpression, Label_soufflet,
                Label_Z, Label_disc, Label_reglageressoprt});

  // ---- The chain ----
  chainer({
      {.boite = saisie_nomgaz,
       .filtre = FiltreTouches::Libre,
       .entree = vers(saisie_cpcv),
       .clic = [this] { Listegaz->hide(); }},
      // Up goes back to the name, as Enter comes down from it: what is typed next is a name,
      // never a key to "Gaz parfait" (Tab from the name reaches it).
      {saisie_cpcv, FiltreTouches::Numerique, [this] { entree_cpcv(); },
       vers(saisie_nomgaz),
       [this] {
         // An empty box passes here: the chain asks for it later.
         const QString t = saisie_cpcv->text();
         if (t.isEmpty() || montrer(modele_->controler_cpcv(t))) modele_->calculer_coefficient_c();
       },
       {}, true, true},
      {saisie_massemol, FiltreTouches::Numerique, [this] { entree_massemol(); },
       vers(saisie_cpcv),
       [this] {
         modele_->saisir_masse_molaire(saisie_massemol->text());
         if (!saisie_densitegaz->text().isEmpty()) calcul_densegaz();
       }},
      {saisie_densitegaz, FiltreTouches::Libre, [this] { entree_massemol(false); }},
      ligne_temperature(saisie_massemol),
      ligne_temperature_conception(),
      {saisie_debit, FiltreTouches::Numerique, [this] { entree_debit(); }, vers(saisie_tempmeca),
       [this] { convertir_debit(); }},
      {saisie_tarage, FiltreTouches::Numerique, [this] { entree_tarage(); }, vers_debit(),
       [this] { quitter_tarage(); }},
      {saisie_surpression, FiltreTouches::Numerique, [this] { entree_surpression(); },
       vers(saisie_tarage), {}, [this] { prendre_surpression(); }, false},
      {saisie_cpression, FiltreTouches::Numerique, [this] { controle_atm(); },
       vers(saisie_surpression), {}, [] { etat_programme.clic_saisie = 0; }},
      {saisie_soufflet, FiltreTouches::Chiffres, [this] { entree_soufflet(); },
       vers(saisie_cpression)},
      {saisie_z, FiltreTouches::Numerique, [this] { entree_z(); }, vers(saisie_cpression)},
      {saisie_disquerupture, FiltreTouches::Numerique, [this] { entree_disque(); },
       vers_sans_ok(saisie_z)},
  });
  chaine_->lier_bouton(saisie_nomgaz, Cmd_gaz);

  // ---- Change actions ----
  SaisieEntree* m = modele_;
  connect(saisie_nomgaz, &QLineEdit::textChanged, m, &SaisieEntree::nommer);
  connect(saisie_cpcv, &QLineEdit::textChanged, m, &SaisieEntree::saisir_cpcv);
  connect(saisie_massemol, &QLineEdit::textChanged, m, &SaisieEntree::saisir_masse_molaire);
  lier_saisies();
  connect(saisie_z, &QLineEdit::textChanged, this, [this, m](const QString& t) {
    if (t.contains(QLatin1Char(','))) {
      QString u = t;
      saisie_z->setText(u.replace(QLatin1Char(','), QLatin1Char('.')));
      return;
    }
    m->saisir_facteur_z(t);
  });
  connect(saisie_disquerupture, &QLineEdit::textChanged, m, &SaisieEntree::saisir_disque);

  // ---- Lists and buttons ----
  lier_actions();
  connect(Cmd_gaz, &QPushButton::clicked, this, [this] {
    // An empty list is read again (the table may have been put right since); a table refused
    // for a cell that is not a number says which.
    if (Listegaz->count() == 0) {
      gaz_liste();
      if (Listegaz->count() == 0 && montrer_refus_reference(chaine(16), QStringLiteral("gazparfaits"))) {
        return;
      }
    }
    // The list takes the focus: the arrows go through it and Enter picks, as a click does.
    ouvrir_liste_de_choix(Listegaz);
    Frame_calculk->hide();
  });
  lier_liste_de_choix(Listegaz, Cmd_gaz, [this](int ligne, const QString& nom) {
    if (list_gaz(ligne, nom)) {
      ChaineSaisie::aller(saisie_temp);
    } else {
      Cmd_gaz->setFocus(Qt::OtherFocusReason);
    }
  });
  connect(Cmd_gaz1, &QPushButton::clicked, this, [this] {
    if (!liste_coefficients_c()) return;
    Frame_calculk->show();
    Listegaz->hide();
    // The list takes the focus: the arrows go through it and Enter picks, as a click does.
    ouvrir_liste_de_choix(List_c);
  });
  lier_liste_de_choix(
      List_c, saisie_cpcv,
      [this](int ligne, const QString& texte) { choix_coefficient_c(ligne, texte); },
      Frame_calculk);
  // Its picture button takes no focus: the list of C opens from the Cp/cv box by Alt+Down or
  // F4, as a row's list opens from its box.
  for (const QKeySequence& touche : {QKeySequence(Qt::Key_F4), QKeySequence(Qt::ALT | Qt::Key_Down)}) {
    auto* raccourci = new QShortcut(touche, saisie_cpcv);
    raccourci->setContext(Qt::WidgetShortcut);
    raccourci->setAutoRepeat(false);
    connect(raccourci, &QShortcut::activated, Cmd_gaz1, &QPushButton::click);
  }
}

bool Feuille_mdigaz::liste_coefficients_c() {
  List_c->clear();
  const auto lignes = tables_reference().coefficients_c();
  if (!lignes) return !montrer_refus_reference(windowTitle(), QStringLiteral("coefficientC"));
  for (int i = 0; i < lignes->size(); ++i) ajouter_au_choix(List_c, lignes->at(i).c, i);
  return true;
}

// ---------------------------------------------------------------------------------------
// Captions, activation

void Feuille_mdigaz::textes_fluide() {
  legender_rangs(100, false);
  const std::pair<QLabel*, int> legendes[] = {{Label_nomgaz, 17},  {Label_cpcv, 19},
                                              {Label_massemol, 20}, {Label_densite, 21},
                                              {Label_Z, 29},        {Label_disc, 30}};
  for (const auto& [l, code] : legendes) l->setText(chaine(code));
  Cmd_gaz->setText(avec_touche_acces(chaine(16)));
  Cmd_gaz->setToolTip(chaine(328));
  const std::pair<QLineEdit*, int> bulles[] = {{saisie_cpcv, 300},          {saisie_massemol, 301},
                                               {saisie_densitegaz, 302},    {saisie_z, 310},
                                               {saisie_disquerupture, 311}, {saisie_nomgaz, 312}};
  for (const auto& [b, code] : bulles) b->setToolTip(chaine(code));
  // textes_fluide: with an imposed orifice there is no flow to type.
  montrer_debit();
}

void Feuille_mdigaz::unitelangue() {
  legendes_pression({Combo_unitetarage, Combo_unitecpression});
  Label_unitereglageressort->setText(chaine(130));
  Label_message_saisie_donnee->setText(chaine(565));
}

void Feuille_mdigaz::activation() {
  reprendre_unites();
  unitelangue();
}

void Feuille_mdigaz::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) textes_fluide();
}

int Feuille_mdigaz::index_unite_debit() const { return Combo_unitedebit->currentIndex(); }

// ---------------------------------------------------------------------------------------
// Gas list, coefficient list, fluid settings

void Feuille_mdigaz::gaz_liste() {
  Listegaz->clear();
  const auto gaz = tables_reference().gaz_parfaits();
  if (!gaz) return;
  const QString& langue = langue_programme().langue;
  // Each entry keeps its row of the table. The table is stored in the French names' order;
  // the English names are listed in their own, as an index of chemicals orders them (1,3-
  // BUTADIENE among the B's), so that the list opens on ACETYLENE and AIR in both languages.
  std::vector<std::pair<QString, int>> noms;
  for (int i = 0; i < gaz->size(); ++i) {
    const GazParfait& g = gaz->at(i);
    if (langue == QLatin1String("F")) {
      noms.emplace_back(g.nom_francais, i);
    } else if (langue == QLatin1String("A")) {
      noms.emplace_back(g.nom_anglais, i);
    }
  }
  if (langue == QLatin1String("A")) {
    std::stable_sort(noms.begin(), noms.end(), [](const auto& a, const auto& b) {
      return avant_en_ordre_chimique(a.first, b.first);
    });
  }
  for (const auto& [nom, i] : noms) ajouter_au_choix(Listegaz, nom, i);
  Listegaz->setCurrentRow(-1);
  Listegaz->hide();
}

bool Feuille_mdigaz::list_gaz(int ligne, const QString& nom) {
  const auto gaz = tables_reference().gaz_parfaits();
  const bool anglais = langue_programme().langue == QLatin1String("A");
  const GazParfait* g = gaz ? ligne_choisie(*gaz, ligne, nom, [anglais](const GazParfait& x) {
    return anglais ? x.nom_anglais : x.nom_francais;
  })
                            : nullptr;
  Listegaz->clearSelection();
  Listegaz->hide();
  if (!g) {
    montrer_choix_refuse(chaine(16), QStringLiteral("gazparfaits"), nom);
    gaz_liste();
    return false;
  }
  saisie_nomgaz->setText(nom);
  saisie_massemol->setText(g->masse_mol.trimmed());
  saisie_cpcv->setText(g->cp_cv.trimmed());
  calcul_densegaz();
  // The coefficient follows the gas picked (a relieving temperature already typed would
  // otherwise keep the C of the gas before).
  modele_->calculer_coefficient_c();
  return true;
}

void Feuille_mdigaz::calcul_densegaz() {
  saisie_densitegaz->setText(texte_nombre(modele_->calculer_densite_gaz()));
}

bool Feuille_mdigaz::choix_coefficient_c(int ligne, const QString& texte) {
  const auto lignes = tables_reference().coefficients_c();
  const LigneCoefficientC* l =
      lignes ? ligne_choisie(*lignes, ligne, texte, [](const LigneCoefficientC& x) { return x.c; })
             : nullptr;
  List_c->clearSelection();
  if (!l) {
    // The frame stays open on the list read again, for the pick to be made again.
    montrer_choix_refuse(QStringLiteral("C (API 520)"), QStringLiteral("coefficientC"), texte);
    if (liste_coefficients_c()) {
      ouvrir_liste_de_choix(List_c);
    } else {
      Frame_calculk->hide();
    }
    return false;
  }
  saisie_cpcv->setText(l->k.trimmed());
  modele_->saisir_cpcv(saisie_cpcv->text());
  modele_->calculer_coefficient_c();
  Frame_calculk->hide();
  ChaineSaisie::aller(saisie_massemol);
  return true;
}

// ---------------------------------------------------------------------------------------
// Checks

bool Feuille_mdigaz::controle_atm() {
  // Always from the box: a value left at 0 by a click into the box would otherwise wipe the
  // typed back pressure.
  saisie_cpression->setCursorPosition(saisie_cpression->text().size());
  return confirmer_contrepression(false, true);
}

void Feuille_mdigaz::apres_contrepression(bool variable, IssueContrepression issue) {
  if (variable && issue == IssueContrepression::SouffletImpose) {
    ChaineSaisie::aller(saisie_z);
    return;
  }
  FeuilleEntree::apres_contrepression(variable, issue);
}

bool Feuille_mdigaz::controle_soufflet() {
  if (!dans_clic_) ChaineSaisie::aller(saisie_z);
  const Verdict v = modele_->confirmer_soufflet(saisie_soufflet->text());
  const bool passe = montrer(v);
  // A bellows that passed but whose variable back-pressure operation refused: back to it.
  if (v.ok && !v.messages.isEmpty() && !passe) ChaineSaisie::aller(saisie_cpression);
  return passe;
}

bool Feuille_mdigaz::controle_z() {
  const bool passe = montrer(modele_->controler_facteur_z(saisie_z->text()));
  if (passe && !dans_clic_) ChaineSaisie::aller(saisie_disquerupture);
  return passe;
}

// ---------------------------------------------------------------------------------------
// Enter actions

void Feuille_mdigaz::entree_cpcv() {
  const Verdict v = modele_->confirmer_cpcv(saisie_cpcv->text());
  montrer(v);
  if (!v.retour) ChaineSaisie::aller(saisie_massemol);
}

void Feuille_mdigaz::entree_massemol(bool modifie) {
  Verdict v = modele_->confirmer_masse_molaire(saisie_massemol->text());
  v.modifie = v.modifie && modifie;
  montrer(v);
  if (v.retour) return;
  calcul_densegaz();
  ChaineSaisie::aller(saisie_temp);
}

void Feuille_mdigaz::entree_tempmeca() {
  // Checked in both modes: with an imposed orifice the chain would otherwise take a design
  // temperature out of range up to the selection.
  conversion_tempmeca();
  ChaineSaisie::aller(saisie_debit_visible() ? saisie_debit : saisie_tarage);
  controle_donneetempmeca();
}

void Feuille_mdigaz::entree_debit() {
  convertir_debit();
  ChaineSaisie::aller(saisie_tarage);
  montrer(modele_->confirmer_debit(saisie_debit->text()));
}

void Feuille_mdigaz::entree_tarage() {
  // Converted first, so that the overpressure is chosen on the set pressure in bar g.
  const Verdict v =
      modele_->confirmer_tarage(saisie_tarage->text(), Combo_unitetarage->index_utile());
  if (!montrer(v) || v.retour) return;
  const Verdict p = modele_->proposer_surpression();
  montrer(p);
  if (!p.retour) ChaineSaisie::aller(modele_->code_iso() ? saisie_cpression : saisie_surpression);
}

void Feuille_mdigaz::entree_soufflet() {
  saisie_soufflet->setText(Combo_soufflet->currentText());
  modele_->saisir_soufflet(Combo_soufflet->currentText());
  controle_soufflet();
}

void Feuille_mdigaz::entree_z() {
  const Verdict v = modele_->confirmer_facteur_z(saisie_z->text());
  if (montrer(v) && !dans_clic_) ChaineSaisie::aller(saisie_disquerupture);
}

void Feuille_mdigaz::entree_disque() {
  if (!montrer(modele_->confirmer_disque(saisie_disquerupture->text()))) return;

  // The flow, the coefficients, the spring setting and the area.
  calculer({}, saisie_disquerupture);
}

// ---------------------------------------------------------------------------------------
// Clicks into the boxes

bool Feuille_mdigaz::avant_clic(Rang rang) {
  // The back pressure is read again from the box by its check.
  if (rang == Rang::Contrepression) modele_->oublier_contrepression();
  if (rang == Rang::FacteurZ) etat_programme.clic_saisie = 1;
  return true;
}

bool Feuille_mdigaz::clic_cache_ok(Rang rang) const { return rang != Rang::Disque; }

void Feuille_mdigaz::apres_clic(Rang rang) {
  switch (rang) {
    case Rang::Cpcv:
      Listegaz->hide();
      break;
    case Rang::Densite:
      calcul_densegaz();
      break;
    case Rang::Tarage:
      saisie_surpression->clear();
      saisie_surpressioniso->hide();
      Combo_coefecoulgaz->show();
      break;
    case Rang::Disque:
      if (etat_programme.compteur_passage == 0) etat_programme.indicateur_modif = 2;
      break;
    default:
      break;
  }
}

bool Feuille_mdigaz::controler_clic(Controle controle) {
  switch (controle) {
    case Controle::Cpcv:
      return montrer(modele_->controler_cpcv(saisie_cpcv->text()));
    case Controle::MasseMolaire:
      return montrer(modele_->controler_masse_molaire(saisie_massemol->text()));
    case Controle::Debit:
      return montrer(modele_->confirmer_debit(saisie_debit->text()));
    case Controle::Contrepression:
      return controle_atm();
    case Controle::FacteurZ:
      return controle_z();
    default:
      return FeuilleEntree::controler_clic(controle);
  }
}

// ---------------------------------------------------------------------------------------
// Lists

void Feuille_mdigaz::clic_liste_debit() {
  liste_choisie();
  modele_->choisir_unite(Rang::Debit, Combo_unitedebit->currentText());
  convertir_debit();
  if (saisie_cpcv->text().isEmpty()) {
    ChaineSaisie::aller(saisie_cpcv);
  } else if (!saisie_temp->text().isEmpty()) {
    const bool vers_debit = !saisie_tempmeca->text().isEmpty() && saisie_debit_visible();
    ChaineSaisie::aller(vers_debit ? saisie_debit : saisie_tempmeca);
  } else {
    ChaineSaisie::aller(saisie_temp);
  }
}

void Feuille_mdigaz::clic_liste_tarage() {
  modele_->choisir_unite(Rang::Tarage, Combo_unitetarage->currentText());
  liste_choisie();
  QLineEdit* vide = premier_vide(
      {saisie_cpcv, saisie_massemol, saisie_densitegaz, saisie_temp, saisie_tempmeca, saisie_debit});
  ChaineSaisie::aller(vide ? vide : saisie_tarage);
}

void Feuille_mdigaz::clic_liste_cpression() {
  saisie_cpression->setCursorPosition(saisie_cpression->text().size());
  choisir_unite_contrepression(premier_vide({saisie_cpcv, saisie_massemol, saisie_densitegaz,
                                             saisie_temp, saisie_tempmeca, saisie_debit,
                                             saisie_tarage, saisie_surpression}));
}

void Feuille_mdigaz::clic_liste_soufflet() {
  ChaineSaisie::aller(choisir_soufflet() ? saisie_z : saisie_cpression);
}

void declarer_fenetres_mdigaz(RegistreFenetres& r) {
  r.declarer(Feuille_mdigaz::kNom, [] { Feuille_mdigaz::afficher(); });
}

}  // namespace orifex
