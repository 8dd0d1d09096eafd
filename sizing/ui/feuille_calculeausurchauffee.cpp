/*
 * Sizes an orifice for saturated water. The user types set pressure, temperature and flow; Calcul
 * reads these three boxes and passes them, with the sectapi reference table, to
 * calcul_eau_saturee. It then writes the water's state, the required and selected areas, the
 * orifice and the flows into labels. Print gathers the captions and texts of those labels and
 * boxes into a FeuilleEauSaturee, so the sheet shows what the window shows. A ChaineSaisie moves
 * the focus through the boxes in a fixed order. Calcul stays disabled until the flow box first
 * takes focus; from then on, a timer blinks an arrow beside it.
 */
#include "sizing/ui/feuille_calculeausurchauffee.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/impression.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/nombres.h"
#include "common/noms_fenetres.h"
#include "common/registre_fenetres.h"
#include "common/tables_reference.h"
#include "common/ui/affichage.h"
#include "common/ui/chaine_saisie.h"
#include "common/ui/mesures.h"
#include "common/ui/touches.h"
#include "common/ui/dessins.h"
#include "sizing/ui/installation.h"

namespace orifex {

namespace {

// The window is declared, opened and named under this one string. The stylesheet selector matches
// it as well.
const QString kNom = fenetres::Feuille_calculeausurchauffee;

QString nombre(double v) { return QString::number(v, 'g', 10); }

// The set pressure's unit, on screen and on the sheet, in the interface language.
QString unite_tarage() { return texte_local(QStringLiteral("Bar(eff.)"), QStringLiteral("Bar (G)")); }

}  // namespace

void declarer_fenetres_calculeausurchauffee(RegistreFenetres& r) {
  // Opening the window by its registered name shows it through afficher.
  r.declarer(kNom, [] { Feuille_calculeausurchauffee::afficher(); });
}

Feuille_calculeausurchauffee* Feuille_calculeausurchauffee::afficher() {
  auto* f = afficher_fenetre<Feuille_calculeausurchauffee>(kNom);
  // Focus goes to the set pressure box, past the fluid box, which the constructor has already
  // filled with chaine(799).
  ChaineSaisie::aller(f->saisie_tarage);
  return f;
}

QLabel* Feuille_calculeausurchauffee::libelle(const char* nom, const QString& texte) {
  auto* l = new QLabel(texte, this);
  l->setObjectName(QString::fromLatin1(nom));
  return l;
}

Feuille_calculeausurchauffee::Feuille_calculeausurchauffee(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint) {
  setObjectName(kNom);
  setWindowTitle(texte_local(QStringLiteral("Eau saturée ASME VIII appendice 11"),
                             QStringLiteral("Saturated water ASME VIII appendix 11")));
  // The #name selector applies the background to this window only, not to the widgets inside it.
  setStyleSheet(QStringLiteral("QWidget#%1 { background: rgb(192,192,255); }").arg(kNom));
  resize(px(11025), px(6420));
  QFont gras = font();
  gras.setBold(true);
  setFont(gras);

  Label_texte = libelle("Label_texte", chaine(798));
  QFont titre = gras;
  titre.setPointSizeF(12);
  titre.setUnderline(true);
  Label_texte->setFont(titre);
  Label_annonce = libelle("Label_annonce", chaine(809));
  Label_annonce->setWordWrap(true);
  Label_annonce->setFrameShape(QFrame::Box);
  Label_annonce->setMaximumWidth(px(3200));

  // A length of zero sets no limit, which leaves the prefilled fluid box at Qt's default maximum.
  auto boite = [this](const char* nom, int longueur) {
    auto* b = new QLineEdit(this);
    b->setObjectName(QString::fromLatin1(nom));
    if (longueur > 0) b->setMaxLength(longueur);
    return b;
  };
  Label_donnees_fluide_ = libelle("Label_donnees(0)", chaine(804));
  saisie_fluide = boite("saisie_fluide", 0);
  saisie_fluide->setText(chaine(799));
  Label_donnees_tarage_ = libelle("Label_donnees(2)", chaine(25));
  saisie_tarage = boite("saisie_tarage", 6);
  Label_temperature_ = libelle("Label_temperature_f(0)", chaine(22));
  saisie_temp_f = boite("saisie_temp_f", 8);
  Label_debitgaz_ = libelle("Label_debitgaz", chaine(88));
  saisie_debitgaz = boite("saisie_debitgaz", 9);
  Label_item_ = libelle("Label_item", chaine(65));
  saisie_item = boite("saisie_item", 3);
  Label_repere_ = libelle("Label_repere", chaine(66));
  saisie_repere = boite("saisie_repere", 20);
  Label_affaire_ = libelle("Label_affaire", chaine(62));
  saisie_affaire = boite("saisie_affaire", 30);

  Label_etatfluide_ = libelle("Label_etatfluide", chaine(805));
  Label_etatliquidetexte = libelle("Label_etatliquidetexte", QString());
  Label_etatliquidetexte->setStyleSheet(QStringLiteral("color: red;"));
  Label_sectionrequise_ = libelle("Label_sectionrequise", chaine(806));
  Label_sectionrequisetexte = libelle("Label_sectionrequisetexte", QString());
  Label_sectionrequisetexte1 = libelle("Label_sectionrequisetexte1", QString());
  Label_orifice_ = libelle("Label_orifice", chaine(807));
  Label_orificetexte = libelle("Label_orificetexte", QString());
  Label_orificetexte->setStyleSheet(QStringLiteral("color: blue; font-size: 12pt;"));
  Label_sectionselectionne_ = libelle("Label_sectionselectionne", chaine(808));
  Label_sectionselectetexte = libelle("Label_sectionselectetexte", QString());
  Label_sectionselectetexte1 = libelle("Label_sectionselectetexte1", QString());
  Label_debittotal = libelle("Label_debittotal", chaine(810));
  Label_debittotal1 = libelle("Label_debittotal1", QString());
  Label_vapeur = libelle("Label_vapeur", chaine(811));
  Label_vapeur1 = libelle("Label_vapeur1", QString());
  Label_eau = libelle("Label_eau", chaine(812));
  Label_eau1 = libelle("Label_eau1", QString());

  auto* g = new QGridLayout;
  // The boxes and values take the room of the longest number the window shows: nothing moves
  // or narrows when the results come or go. The state of the water reads across the value
  // and unit columns.
  const int place_valeur =
      QFontMetrics(gras).horizontalAdvance(QStringLiteral("-1.234567891e+10")) + 10;
  for (QWidget* v : std::initializer_list<QWidget*>{
           saisie_fluide, saisie_tarage, saisie_temp_f, saisie_debitgaz, saisie_item,
           saisie_repere, saisie_affaire, Label_sectionrequisetexte, Label_sectionrequisetexte1,
           Label_orificetexte, Label_sectionselectetexte, Label_sectionselectetexte1,
           Label_debittotal1, Label_vapeur1, Label_eau1}) {
    v->setFixedWidth(place_valeur);
  }
  // Column 5 stays empty and takes all spare width, so columns 0 to 4 keep their natural widths at
  // the left.
  g->setColumnStretch(5, 1);
  int rang = 0;
  // Each call fills the next row, so rows appear in call order. A unit label is created only when
  // its name is given, and the second value and unit (the in2 column) only when valeur2 is given.
  auto ligne = [&](QLabel* l, QWidget* valeur, const char* nom_unite, const QString& unite,
                   QWidget* valeur2 = nullptr, const char* nom_unite2 = nullptr,
                   const QString& unite2 = QString()) {
    g->addWidget(l, rang, 0);
    if (valeur == Label_etatliquidetexte) g->addWidget(valeur, rang, 1, 1, 4);
    else g->addWidget(valeur, rang, 1);
    if (nom_unite) g->addWidget(libelle(nom_unite, unite), rang, 2);
    if (valeur2) {
      g->addWidget(valeur2, rang, 3);
      g->addWidget(libelle(nom_unite2, unite2), rang, 4);
    }
    ++rang;
  };
  ligne(Label_donnees_fluide_, saisie_fluide, nullptr, {});
  ligne(Label_donnees_tarage_, saisie_tarage, "Label_unitetarage", unite_tarage());
  ligne(Label_temperature_, saisie_temp_f, "Label_unitetemp_f", QStringLiteral("°C"));
  ligne(Label_debitgaz_, saisie_debitgaz, "Label_unitedebitgaz(0)", QStringLiteral("Kg/h"));
  ligne(Label_etatfluide_, Label_etatliquidetexte, nullptr, {});
  ligne(Label_sectionrequise_, Label_sectionrequisetexte, "Label_sectiontexte1(0)",
        QStringLiteral("cm2"), Label_sectionrequisetexte1, "Label_sectiontexte2(0)",
        QStringLiteral("in2"));
  ligne(Label_orifice_, Label_orificetexte, nullptr, {});
  ligne(Label_sectionselectionne_, Label_sectionselectetexte, "Label_sectiontexte1(1)",
        QStringLiteral("cm2"), Label_sectionselectetexte1, "Label_sectiontexte2(1)",
        QStringLiteral("in2"));
  ligne(Label_debittotal, Label_debittotal1, "Label_unitedebitgaz(1)", QStringLiteral("Kg/h"));
  ligne(Label_vapeur, Label_vapeur1, "Label_unitedebitgaz(2)", QStringLiteral("Kg/h"));
  ligne(Label_eau, Label_eau1, "Label_unitedebitgaz(3)", QStringLiteral("Kg/h"));
  ligne(Label_item_, saisie_item, nullptr, {});
  ligne(Label_repere_, saisie_repere, nullptr, {});
  ligne(Label_affaire_, saisie_affaire, nullptr, {});

  Cmd_calcul = new QPushButton(texte_local(QStringLiteral("Calcul"), QStringLiteral("Calculate")), this);
  Cmd_calcul->setObjectName(QStringLiteral("Cmd_calcul"));
  // Calcul starts disabled. The flow box's prise_focus enables it the first time that box takes
  // focus, and starts the blinking timer at the same time.
  Cmd_calcul->setEnabled(false);
  Cmd_calcul->setText(avec_touche_acces(Cmd_calcul->text()));
  cmd_print = new QPushButton(dessins::bouton_barre(4), QString(), this);
  cmd_print->setObjectName(QStringLiteral("cmd_print"));
  cmd_print->setToolTip(texte_local(QStringLiteral("Imprimer"), QStringLiteral("Print")));
  // Print stays off until a calculation has reached a selected orifice. Nothing in this file
  // disables it again, even after a later calculation fails.
  cmd_print->setEnabled(false);
  cmd_exit = new QPushButton(dessins::bouton_barre(24), QString(), this);
  cmd_exit->setObjectName(QStringLiteral("cmd_exit"));
  cmd_exit->setToolTip(chaine(56));
  Image_calcul = new QLabel(this);
  Image_calcul->setObjectName(QStringLiteral("Image_calcul"));
  Image_calcul->setPixmap(dessins::fleche_clignotante());
  // The arrow blinks in place: its room stays while it is hidden, so the buttons beside it
  // never move under the pointer.
  QSizePolicy garde = Image_calcul->sizePolicy();
  garde.setRetainSizeWhenHidden(true);
  Image_calcul->setSizePolicy(garde);
  Image_calcul->hide();
  // The timer is not started here; blinking begins with the flow box's first focus.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(500);

  auto* droite = new QVBoxLayout;
  droite->addWidget(Label_annonce);
  droite->addStretch();
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(Image_calcul);
  boutons->addWidget(Cmd_calcul);
  boutons->addWidget(cmd_print);
  boutons->addWidget(cmd_exit);
  droite->addLayout(boutons);
  auto* corps = new QHBoxLayout;
  corps->addLayout(g, 3);
  corps->addLayout(droite, 1);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(Label_texte);
  principal->addLayout(corps);

  // The field chain: fluid, set pressure, temperature, flow; then item, tag, project.
  chaine_ = new ChaineSaisie(this);
  // Enter in a box moves the focus on only when the box is not empty. An empty box keeps the
  // focus.
  auto suivant = [](QLineEdit* b, QLineEdit* s) {
    return [b, s] {
      if (!b->text().isEmpty() && s) ChaineSaisie::aller(s);
    };
  };
  auto retour = [](QLineEdit* p) { return [p] { ChaineSaisie::aller(p); }; };
  // The returned action moves the focus to the first empty box among those listed, in their order.
  // If all of them are filled, the focus stays where it is.
  auto premier_vide = [](std::initializer_list<QLineEdit*> avant) {
    const QList<QLineEdit*> l(avant);
    return [l] {
      for (QLineEdit* b : l) {
        if (b->text().isEmpty()) {
          ChaineSaisie::aller(b);
          return;
        }
      }
    };
  };
  chaine_->ajouter({saisie_fluide, FiltreTouches::Libre, suivant(saisie_fluide, saisie_tarage)});
  // Each box lists for premier_vide the boxes before it: fluid, then pressure, then temperature. A
  // gap earlier in the chain is therefore found first.
  chaine_->ajouter({saisie_tarage, FiltreTouches::NumeriqueSigne,
                    suivant(saisie_tarage, saisie_temp_f), retour(saisie_fluide),
                    premier_vide({saisie_fluide})});
  chaine_->ajouter({saisie_temp_f, FiltreTouches::NumeriqueSigne,
                    suivant(saisie_temp_f, saisie_debitgaz), retour(saisie_tarage),
                    premier_vide({saisie_fluide, saisie_tarage})});
  // Enter in the filled flow box goes on to Calcul, which its focus has made ready.
  ChampSaisie debit(saisie_debitgaz, FiltreTouches::NumeriqueSigne,
                    [this] {
                      if (!saisie_debitgaz->text().isEmpty() && Cmd_calcul->isEnabled())
                        donner_focus_visible(Cmd_calcul);
                    },
                    retour(saisie_temp_f),
                    premier_vide({saisie_fluide, saisie_tarage, saisie_temp_f}));
  // Only the first focus has an effect. Once Calcul is enabled, later focuses leave it and the
  // timer alone, and nothing in this file stops the timer.
  debit.prise_focus = [this] {
    if (!Cmd_calcul->isEnabled()) {
      Cmd_calcul->setEnabled(true);
      Timer1->start();
    }
  };
  chaine_->ajouter(debit);
  // The reference boxes are optional: Tab and Shift+Tab pass through them to the buttons and
  // back, Up climbs their column; Enter in the project keeps the focus there.
  ChampSaisie references[] = {
      {saisie_item, FiltreTouches::Libre, suivant(saisie_item, saisie_repere)},
      {saisie_repere, FiltreTouches::Libre, suivant(saisie_repere, saisie_affaire),
       retour(saisie_item)},
      {saisie_affaire, FiltreTouches::Libre, [] {}, retour(saisie_repere)}};
  for (ChampSaisie& c : references) {
    c.tabulation = true;
    chaine_->ajouter(c);
  }
  saisie_fluide->setFocusPolicy(Qt::StrongFocus);

  // The picture beside the buttons blinks while Calcul is offered: shown every second tick.
  connect(Timer1, &QTimer::timeout, this, [this] {
    // switchval_ toggles between -1 and 0, and the arrow shows only at 0: half a second visible,
    // half a second hidden.
    switchval_ = switchval_ == -1 ? 0 : -1;
    Image_calcul->setVisible(switchval_ == 0);
  });
  connect(Cmd_calcul, &QPushButton::clicked, this, [this] { calcul_eau_saturee(); });
  connect(cmd_print, &QPushButton::clicked, this, [this] { impression_eau_saturee(); });
  connect(cmd_exit, &QPushButton::clicked, this, [this] { close(); });
  // Escape closes as the exit button does, asking first over typed values.
  saisie_.retenir(this);
  demander_avant_de_fermer(this, {[this] { return saisie_.changee(this); }});
}

void Feuille_calculeausurchauffee::calcul_eau_saturee() {
  // Every run greys all three flow rows first. After a success, only the row for the computed
  // state is enabled again; after any failure, all three stay greyed.
  for (QLabel* l : {Label_debittotal, Label_debittotal1, Label_vapeur, Label_vapeur1, Label_eau,
                    Label_eau1}) {
    l->setEnabled(false);
  }
  QLineEdit* const boites[] = {saisie_tarage, saisie_temp_f, saisie_debitgaz};
  // The order of this list must match boites, because lues.refusee indexes boites. For example, an
  // unreadable temperature gives refusee 1, which sends the focus to saisie_temp_f.
  const BoitesLues lues = lire_boites({{chaine(25), saisie_tarage->text()},
                                       {chaine(22), saisie_temp_f->text()},
                                       {chaine(88), saisie_debitgaz->text()}});
  if (!lues.ok()) {
    avertir(windowTitle(), lues.message);
    ChaineSaisie::aller(boites[lues.refusee]);
    return;
  }
  const EntreeEauSaturee e{lues.valeurs[0], lues.valeurs[1], lues.valeurs[2]};
  const ResultatEauSaturee r = orifex::calcul_eau_saturee(e, tables_reference().sectapi());
  if (!r.calcule) {
    avertir(windowTitle(), r.message);
    // Where the focus goes after a refusal: a message that mentions sectapi sends it to the flow
    // box. Otherwise, a negative set pressure sends it to the pressure box, and anything else to
    // the flow box. For example, a set pressure of -2 with a message that does not mention sectapi
    // goes to saisie_tarage.
    ChaineSaisie::aller(r.message.contains(QStringLiteral("sectapi")) ? saisie_debitgaz
                        : e.tarage < 0                                ? saisie_tarage
                                                                      : saisie_debitgaz);
    return;
  }
  // The state and the required area are written as soon as the calculation ran, even when no
  // orifice fits.
  Label_etatliquidetexte->setText(chaine(code_etat_eau(r.etat)));
  Label_sectionrequisetexte->setText(nombre(r.section));
  Label_sectionrequisetexte1->setText(nombre(r.section_sq));
  // When no orifice fits, the orifice and selected areas are cleared, but the flow values keep the
  // texts of an earlier run, greyed out by the start of this method.
  if (!r.ok) {
    QMessageBox::information(this, windowTitle(), r.message);
    Label_orificetexte->clear();
    Label_sectionselectetexte->clear();
    Label_sectionselectetexte1->clear();
    return;
  }
  Label_orificetexte->setText(r.symbole);
  Label_sectionselectetexte->setText(nombre(r.section_buse));
  Label_sectionselectetexte1->setText(nombre(r.section_buse_sq));
  Label_debittotal1->setText(nombre(r.debit_proportion));
  Label_vapeur1->setText(nombre(r.debit_vapeur));
  Label_eau1->setText(nombre(r.debit_eau));
  // All three flows are written on every success, but only the row matching the water's state is
  // enabled.
  switch (r.etat) {
    case EtatEau::saturee:
      Label_debittotal->setEnabled(true);
      Label_debittotal1->setEnabled(true);
      break;
    case EtatEau::vapeur:
      Label_vapeur->setEnabled(true);
      Label_vapeur1->setEnabled(true);
      break;
    case EtatEau::refroidie:
      Label_eau->setEnabled(true);
      Label_eau1->setEnabled(true);
      break;
  }
  cmd_print->setEnabled(true);
}

// Every entry is read from the window's current texts: captions, the boxes as they now stand, and
// the result labels. The units are added here rather than read from the unit labels.
FeuilleEauSaturee Feuille_calculeausurchauffee::feuille() const {
  FeuilleEauSaturee f;
  f.titre = Label_texte->text();
  f.annonce = Label_annonce->text();
  const QString kgh = QStringLiteral("Kg/h");
  f.item = {Label_item_->text(), saisie_item->text(), {}};
  f.repere = {Label_repere_->text(), saisie_repere->text(), {}};
  f.affaire = {Label_affaire_->text(), saisie_affaire->text(), {}};
  f.fluide = {Label_donnees_fluide_->text(), saisie_fluide->text(), {}};
  f.tarage = {Label_donnees_tarage_->text(), saisie_tarage->text(), unite_tarage()};
  f.temperature = {Label_temperature_->text(), saisie_temp_f->text(), QStringLiteral("°C")};
  f.debit = {Label_debitgaz_->text(), saisie_debitgaz->text(), kgh};
  f.etat = {Label_etatfluide_->text(), Label_etatliquidetexte->text(), {}};
  // texte_sections joins the cm2 and in2 texts into one value, and the unit is left empty.
  f.section = {Label_sectionrequise_->text(),
               texte_sections(Label_sectionrequisetexte->text(), Label_sectionrequisetexte1->text()),
               {}};
  f.orifice = {Label_orifice_->text(), Label_orificetexte->text(), {}};
  f.section_buse = {Label_sectionselectionne_->text(),
                    texte_sections(Label_sectionselectetexte->text(),
                                   Label_sectionselectetexte1->text()),
                    {}};
  f.debit_proportion = {Label_debittotal->text(), Label_debittotal1->text(), kgh};
  f.debit_vapeur = {Label_vapeur->text(), Label_vapeur1->text(), kgh};
  f.debit_eau = {Label_eau->text(), Label_eau1->text(), kgh};
  return f;
}

void Feuille_calculeausurchauffee::impression_eau_saturee() {
  const FeuilleEauSaturee f = feuille();
  const IssueImpression r = imprimer(windowTitle(), [&f](impression::Page& p) {
    return imprimer_eau_saturee(p, f);
  });
  // Restores one level of the application's override cursor once imprimer returns. A message in
  // the outcome, if any, is then shown as a warning.
  QApplication::restoreOverrideCursor();
  if (!r.message.isEmpty()) avertir(windowTitle(), r.message);
}

}  // namespace orifex
