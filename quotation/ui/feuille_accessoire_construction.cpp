// The accessories window's widgets: the bonnet and lever step, the materials of the parts, the
// seat, the facings, the spring and the accessory boxes, built once and bound to the window.
#include "quotation/ui/feuille_accessoire.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/langue.h"
#include "quotation/ui/cadre_offre.h"
#include "affaire/article.h"
#include "common/noms_fenetres.h"

namespace orifex {

namespace {

// Gives the widget its object name and returns the same pointer, so a widget can be created, named
// and stored in one expression; the template keeps the caller's exact type, so no cast is needed.
template <typename W>
W* nomme(W* w, const char* nom) {
  w->setObjectName(QLatin1String(nom));
  return w;
}

}  // namespace

// Fills frames_ and oks_ at the Etape values 1 to 8, leaving index 0 null, and places every frame
// on one window grid. Signals are connected only at the end, because each connect needs its sender
// widget and the Partie pointers already built.
void Feuille_accessoire::construire() {
  setObjectName(fenetres::Feuille_accessoire);
  auto* grille = new QGridLayout(this);
  // Each "Ok" is created with the window as parent and named by the caller; adding it to a frame's
  // layout then reparents it into that frame.
  const auto ok = [this](const char* nom) {
    auto* b = nomme(new QPushButton(QStringLiteral("Ok"), this), nom);
    b->setMinimumWidth(60);
    // The steps do not move when their "Ok" shows.
    QSizePolicy p = b->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    b->setSizePolicy(p);
    return b;
  };

  // 1 bonnet
  frames_[Chapeau] = nomme(new QGroupBox(this), "Frame_chapeau");
  Option_chapeauferme = nomme(new QRadioButton(frames_[Chapeau]), "Option_chapeauferme");
  Option_chapeauouvert = nomme(new QRadioButton(frames_[Chapeau]), "Option_chapeauouvert");
  Check_normenace = nomme(new QCheckBox(frames_[Chapeau]), "Check_normenace");
  oks_[Chapeau] = ok("cmd_7");
  // Only the bonnet "Ok" is made default and auto-default here; the other seven keep QPushButton's
  // own settings.
  oks_[Chapeau]->setDefault(true);
  oks_[Chapeau]->setAutoDefault(true);
  {
    auto* l = new QHBoxLayout(frames_[Chapeau]);
    l->addWidget(Option_chapeauferme);
    l->addWidget(Option_chapeauouvert);
    l->addWidget(Check_normenace);
    l->addStretch();
    l->addWidget(oks_[Chapeau]);
  }

  // 2 materials
  frames_[Matieres] = nomme(new QGroupBox(this), "Frame_matierebuse");
  {
    // One column per part: row 0 title, row 1 sunken value, row 2 "Matière" button, row 3 stellite
    // box where there is one, row 4 the hidden list, row 5 the step's "Ok".
    auto* l = new QGridLayout(frames_[Matieres]);
    struct Def {
      Partie* p;
      PartieRemarque quelle;
      const char *titre, *valeur, *bouton, *liste, *stellite;
    };
    // A null stellite name leaves p.stellite null for the bonnet and the bellows, and the connect
    // loop below checks that null before binding toggled.
    const Def defs[] = {{&chapeau_, PartieRemarque::Chapeau, "Label_chapeau", "Label_chapeau1",
                         "cmd_chapeau", "List_chapeau", nullptr},
                        {&buse_, PartieRemarque::Buse, "Label_buse", "Label_buse1", "Cmd_buse",
                         "List_buse", "Check_buse"},
                        {&clapet_, PartieRemarque::Clapet, "Label_clapet", "Label_clapet1",
                         "cmd_clapet", "List_clapet", "Check_clapet"},
                        {&soufflet_, PartieRemarque::Soufflet, "Label_soufflet", "Label_soufflet1",
                         "cmd_soufflet", "List_soufflet", nullptr}};
    // Counts the parts placed; after the four parts it is 4, so colonne - 1 puts the "Ok" under
    // the bellows column.
    int colonne = 0;
    for (const Def& d : defs) {
      Partie& p = *d.p;
      p.quelle = d.quelle;
      p.titre = nomme(new QLabel(frames_[Matieres]), d.titre);
      p.valeur = nomme(new QLabel(frames_[Matieres]), d.valeur);
      p.valeur->setFrameShape(QFrame::Panel);
      p.valeur->setFrameShadow(QFrame::Sunken);
      p.valeur->setMinimumWidth(110);
      p.bouton = nomme(new QPushButton(frames_[Matieres]), d.bouton);
      p.liste = nomme(new QListWidget(frames_[Matieres]), d.liste);
      p.liste->setMaximumHeight(110);
      // A list opens in the room of its column: it neither widens the column nor pushes the
      // rows below it.
      QSizePolicy place(QSizePolicy::Ignored, QSizePolicy::Preferred);
      place.setRetainSizeWhenHidden(true);
      p.liste->setSizePolicy(place);
      p.liste->hide();
      l->addWidget(p.titre, 0, colonne);
      l->addWidget(p.valeur, 1, colonne);
      l->addWidget(p.bouton, 2, colonne);
      if (d.stellite) {
        p.stellite = nomme(new QCheckBox(frames_[Matieres]), d.stellite);
        l->addWidget(p.stellite, 3, colonne);
      }
      l->addWidget(p.liste, 4, colonne);
      ++colonne;
    }
    // The bonnet is the only part whose triee is false; the other three keep the struct's default
    // of true.
    chapeau_.table = QStringLiteral("matierechapeau");
    chapeau_.triee = false;
    buse_.table = QStringLiteral("matierebuse");
    clapet_.table = QStringLiteral("matiereclapet");
    soufflet_.table = QStringLiteral("matieresoufflet");
    oks_[Matieres] = ok("cmd_ok1");
    l->addWidget(oks_[Matieres], 5, colonne - 1, Qt::AlignRight);
    // Row 4 takes the spare height, so an open list grows downward and leaves the buttons above it
    // in place.
    l->setRowStretch(4, 1);
  }

  // 3 seat
  frames_[Joint] = nomme(new QGroupBox(this), "Frame_jt");
  Label_jt = nomme(new QLabel(frames_[Joint]), "Label_jt");
  cmd_jt = nomme(new QPushButton(frames_[Joint]), "cmd_jt");
  List_jt = nomme(new QListWidget(frames_[Joint]), "List_jt");
  List_jt->setMaximumHeight(110);
  oks_[Joint] = ok("cmd_ok6");
  {
    auto* l = new QGridLayout(frames_[Joint]);
    l->addWidget(Label_jt, 0, 0);
    l->addWidget(cmd_jt, 1, 0);
    // The seat list spans rows 0 to 2 of column 1 and is not hidden here. Its "Ok" sits in column
    // 2, at the bottom right, beside it.
    l->addWidget(List_jt, 0, 1, 3, 1);
    l->addWidget(oks_[Joint], 2, 2, Qt::AlignRight | Qt::AlignBottom);
  }

  // 4 and 5 facings
  const auto face = [&](int etape, const char* frame, const char* combo, const char* label,
                        const char* bouton, QComboBox** c, QLabel** code) {
    // Shared by both facing steps; the combo and the sunken code label come back through
    // pointer-to-pointer, because each step stores them in its own pair of members.
    frames_[etape] = nomme(new QGroupBox(this), frame);
    *c = nomme(new QComboBox(frames_[etape]), combo);
    (*c)->setMinimumWidth(220);
    *code = nomme(new QLabel(frames_[etape]), label);
    (*code)->setFrameShape(QFrame::Panel);
    (*code)->setFrameShadow(QFrame::Sunken);
    (*code)->setMinimumWidth(70);
    oks_[etape] = ok(bouton);
    auto* l = new QHBoxLayout(frames_[etape]);
    // Stretch factor 1 gives the combo every spare pixel; the code label and the "Ok" keep their
    // minimum widths.
    l->addWidget(*c, 1);
    l->addWidget(*code);
    l->addWidget(oks_[etape]);
  };
  face(FaceEntree, "Frame_brideentreeansi", "Combo_ansientree", "Label_ansientree", "cmd_ok2",
       &Combo_ansientree, &Label_ansientree);
  face(FaceSortie, "Frame_bridesortieansi", "Combo_ansisortie", "Label_ansisortie", "cmd_ok3",
       &Combo_ansisortie, &Label_ansisortie);

  // 6 lever, 7 spring
  const auto combo_etape = [&](int etape, const char* frame, const char* combo,
                               const char* bouton) {
    // The lever and spring steps have no label of their own, so only the combo is returned to be
    // stored.
    frames_[etape] = nomme(new QGroupBox(this), frame);
    auto* c = nomme(new QComboBox(frames_[etape]), combo);
    c->setMinimumWidth(260);
    oks_[etape] = ok(bouton);
    auto* l = new QHBoxLayout(frames_[etape]);
    l->addWidget(c, 1);
    l->addWidget(oks_[etape]);
    return c;
  };
  Combo_levier = combo_etape(Levier, "Frame_accessoire", "Combo_levier", "cmd_ok4");
  Combo_ressort = combo_etape(Ressort, "Frame_ressort", "Combo_ressort", "cmd_ok5");

  // 8 accessories
  frames_[Accessoires] = nomme(new QGroupBox(this), "Frame_visessai");
  Check_visessai = nomme(new QCheckBox(frames_[Accessoires]), "Check_visessai");
  Check_detectfuite = nomme(new QCheckBox(frames_[Accessoires]), "Check_detectfuite");
  Check_enveloppe = nomme(new QCheckBox(frames_[Accessoires]), "Check_enveloppe");
  Check_cryo = nomme(new QCheckBox(frames_[Accessoires]), "Check_cryo");
  Check_oxygene = nomme(new QCheckBox(frames_[Accessoires]), "Check_oxygene");
  oks_[Accessoires] = ok("Cmd_ok7");
  {
    auto* l = new QGridLayout(frames_[Accessoires]);
    l->addWidget(Check_visessai, 0, 0);
    l->addWidget(Check_detectfuite, 0, 1);
    l->addWidget(Check_enveloppe, 1, 0);
    l->addWidget(Check_cryo, 1, 1);
    l->addWidget(Check_oxygene, 2, 1);
    l->addWidget(oks_[Accessoires], 2, 2, Qt::AlignRight);
  }

  // Continue is created last and sits outside any step frame.
  Cmd_continuer = bouton_image(this, QStringLiteral("Cmd_continuer"),
                               style()->standardIcon(QStyle::SP_ArrowRight), chaine(691));

  // Column 0 holds the bonnet at row 0 and the materials across rows 1 to 4. Column 1 holds the
  // seat, both facings, the lever and the spring. The accessories span both columns in row 5, and
  // Continue sits at the right of row 6. Row 6 stretches, which keeps the steps packed at the top.
  grille->addWidget(frames_[Chapeau], 0, 0);
  grille->addWidget(frames_[Matieres], 1, 0, 4, 1);
  grille->addWidget(frames_[Joint], 0, 1);
  grille->addWidget(frames_[FaceEntree], 1, 1);
  grille->addWidget(frames_[FaceSortie], 2, 1);
  grille->addWidget(frames_[Levier], 3, 1);
  grille->addWidget(frames_[Ressort], 4, 1);
  grille->addWidget(frames_[Accessoires], 5, 0, 1, 2);
  grille->addWidget(Cmd_continuer, 6, 1, Qt::AlignRight | Qt::AlignBottom);
  grille->setRowStretch(6, 1);

  // Events
  connect(Option_chapeauferme, &QRadioButton::clicked, this,
          [this] { clic_option_chapeau(false); });
  connect(Option_chapeauouvert, &QRadioButton::clicked, this,
          [this] { clic_option_chapeau(true); });
  connect(Check_normenace, &QCheckBox::clicked, this, [this] { clic_nace(); });
  connect(oks_[Chapeau], &QPushButton::clicked, this, [this] { ok_chapeau(); });
  // The lambdas capture pointers to the four Partie members of this window, so each stays valid
  // for as long as the window and its widgets live.
  for (Partie* partie : {&chapeau_, &buse_, &clapet_, &soufflet_}) {
    connect(partie->bouton, &QPushButton::clicked, this,
            [this, partie] { bouton_matiere(*partie); });
    connect(partie->liste, &QListWidget::itemClicked, this,
            [this, partie](QListWidgetItem* ligne) { ligne_matiere(*partie, ligne); });
    if (partie->stellite) {
      // Unlike the other boxes, the stellite boxes use toggled, so a setChecked from code that
      // changes their state also reaches clic_stellite.
      connect(partie->stellite, &QCheckBox::toggled, this,
              [this, partie](bool coche) { clic_stellite(*partie, coche); });
    }
  }
  connect(oks_[Matieres], &QPushButton::clicked, this, [this] { ok_matieres(); });
  connect(cmd_jt, &QPushButton::clicked, this, [this] { bouton_joint(); });
  connect(List_jt, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* ligne) { ligne_joint(ligne); });
  connect(oks_[Joint], &QPushButton::clicked, this, [this] { ok_joint(); });
  // activated fires only on a choice made by the user, not on setCurrentIndex, so filling the
  // facing combos from code triggers no choix_face.
  connect(Combo_ansientree, &QComboBox::activated, this, [this] { choix_face(true); });
  connect(Combo_ansisortie, &QComboBox::activated, this, [this] { choix_face(false); });
  connect(oks_[FaceEntree], &QPushButton::clicked, this, [this] { ok_face(true); });
  connect(oks_[FaceSortie], &QPushButton::clicked, this, [this] { ok_face(false); });
  // The lever choice goes into the record as soon as it is picked; the lever "Ok" confirms the
  // step separately.
  connect(Combo_levier, &QComboBox::activated, this, [this] {
    noter_choix(article_courant, ChampAccessoire::Levier, Combo_levier->currentText());
  });
  connect(oks_[Levier], &QPushButton::clicked, this, [this] { ok_levier(); });
  connect(oks_[Ressort], &QPushButton::clicked, this, [this] { ok_ressort(); });
  // The clicked box comes first and the other degreasing box second, so each click passes the pair
  // in its own order.
  connect(Check_cryo, &QCheckBox::clicked, this,
          [this] { clic_degraissage(Check_cryo, Check_oxygene); });
  connect(Check_oxygene, &QCheckBox::clicked, this,
          [this] { clic_degraissage(Check_oxygene, Check_cryo); });
  connect(oks_[Accessoires], &QPushButton::clicked, this, [this] { ok_accessoires(); });
  connect(Cmd_continuer, &QPushButton::clicked, this, [this] { continuer(); });
}

}  // namespace orifex
