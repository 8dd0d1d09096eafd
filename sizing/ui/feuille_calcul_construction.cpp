// The calculation window's widgets: the area, the flange standard, body material and pressure
// class choices, the orifice lists and the buttons, built once and bound to the window's rules.
#include "sizing/ui/feuille_calcul.h"

#include "common/ui/touches.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "affaire/etat.h"
#include "common/ui/mesures.h"

namespace orifex {

// Builds every widget once, top to bottom in one vertical layout, and registers each radio option
// twice: options_ maps its object name to the button, and clics_ maps the button to its handler.
// It ends by fixing the window's minimum size from its fullest state and hiding again the frames
// that come and go.
void Feuille_calcul::construire() {
  auto* racine = new QVBoxLayout(this);
  racine->setContentsMargins(8, 8, 8, 8);
  racine->setSpacing(6);

  auto* ligne_section = new QHBoxLayout;
  Label__section = new QLabel(this);
  Label__section->setObjectName(QStringLiteral("Label__section"));
  Label_sectcalcul = new QLabel(this);
  Label_sectcalcul->setObjectName(QStringLiteral("Label_sectcalcul"));
  QFont gras = Label_sectcalcul->font();
  gras.setBold(true);
  Label_sectcalcul->setFont(gras);
  ligne_section->addWidget(Label__section);
  ligne_section->addWidget(Label_sectcalcul);
  ligne_section->addStretch();
  racine->addLayout(ligne_section);

  // A click does not call clic directly: the connection looks the handler up in clics_ at click
  // time, so the stored handler is the one that runs. If no handler is stored for the button,
  // value() gives an empty std::function and the click does nothing.
  auto ajouter_option = [this](QWidget* parent, const QString& nom, const QString& texte,
                               std::function<void()> clic) {
    auto* b = new QRadioButton(texte, parent);
    b->setObjectName(nom);
    options_.insert(nom, b);
    clics_.insert(b, std::move(clic));
    connect(b, &QRadioButton::clicked, this, [this, b] {
      if (auto f = clics_.value(b)) f();
    });
    return b;
  };

  Frame_normebrides = new QGroupBox(this);
  Frame_normebrides->setObjectName(QStringLiteral("Frame_normebrides"));
  auto* lb = new QHBoxLayout(Frame_normebrides);
  Option_ansi = ajouter_option(Frame_normebrides, QStringLiteral("Option_ansi"),
                               QStringLiteral("ANSI"), [this] { clic_brides(NormeBrides::Ansi); });
  Option_din = ajouter_option(Frame_normebrides, QStringLiteral("Option_din"), QStringLiteral("DIN"),
                              [this] { clic_brides(NormeBrides::Din); });
  Option_isopn =
      ajouter_option(Frame_normebrides, QStringLiteral("Option_isopn"),
                     QStringLiteral("ISO-PN (NFE29203)"), [this] { clic_brides(NormeBrides::IsoPn); });
  for (QRadioButton* b : {Option_ansi, Option_din, Option_isopn}) lb->addWidget(b);
  racine->addWidget(Frame_normebrides);

  Frame_matierecorps = new QGroupBox(this);
  Frame_matierecorps->setObjectName(QStringLiteral("Frame_matierecorps"));
  auto* lm = new QGridLayout(Frame_matierecorps);
  const QStringList legendes = {QStringLiteral("A216WCB"),   QStringLiteral("A217WC6"),
                                QStringLiteral("A351CF8M"),  QStringLiteral("A352LC3"),
                                QStringLiteral("A494-M35-1"), QStringLiteral("A351-CN7M")};
  // The option names and the captions are matched by index, so options_matieres() must not have
  // more entries than the six captions in legendes.
  for (int i = 0; i < options_matieres().size(); ++i) {
    const QString nom = options_matieres()[i];
    const QString m = matiere_option(nom);
    const bool alliage = m == matiere::A494M35 || m == matiere::A351CN7M;
    // m and alliage are captured by value, so each button keeps its own material and calls either
    // clic_alliage or clic_matiere for it.
    QRadioButton* b = ajouter_option(Frame_matierecorps, nom, legendes[i], [this, m, alliage] {
      alliage ? clic_alliage(m) : clic_matiere(m);
    });
    // Two options per row: the option at index 3 goes to row 1, column 1.
    lm->addWidget(b, i / 2, i % 2);
    // The two alloy options start hidden when the window is built.
    if (alliage) b->hide();
  }
  racine->addWidget(Frame_matierecorps);

  // Builds one group box per flange standard, holding only the classes of that standard, and adds
  // it to the root layout. All three frames are built here; which one shows is decided later.
  auto cadre_classes = [&](const char* nom, NormeBrides norme) {
    auto* g = new QGroupBox(this);
    g->setObjectName(QLatin1String(nom));
    auto* l = new QGridLayout(g);
    // Two columns; a light-series class starts a row, its normal-series twin beside it.
    int ligne = 0, colonne = 0;
    for (const ClassePression& c : classes_pression()) {
      if (c.norme != norme) continue;
      const ClassePression* p = &c;
      // The two classes of a pair share their class text: each caption names its series.
      const QString legende =
          c.paire() ? c.texte + QStringLiteral(" (") + chaine(c.indice == 8 ? 705 : 706) +
                          QLatin1Char(')')
                    : c.texte;
      // The handler receives the class through the pointer p, read when the option is clicked.
      QRadioButton* b = ajouter_option(g, c.option, legende, [this, p] { clic_classe(*p); });
      if (c.paire()) b->setToolTip(chaine(c.code_serie));
      // A class with indice 8 never takes the second column. If the current row already holds one
      // option, it moves to the start of the next row. For example, with one option in row 0,
      // column 0, it is placed at row 1, column 0.
      if (c.indice == 8 && colonne != 0) {
        ++ligne;
        colonne = 0;
      }
      l->addWidget(b, ligne, colonne);
      // After the second column, the row is full: the next option starts at the next row, column
      // 0.
      if (++colonne == 2) {
        ++ligne;
        colonne = 0;
      }
    }
    racine->addWidget(g);
    return g;
  };
  Frame_classepression = cadre_classes("Frame_classepression", NormeBrides::Ansi);
  Frame_classepressiondin = cadre_classes("Frame_classepressiondin", NormeBrides::Din);
  Frame_classepressionisopn = cadre_classes("Frame_classepressionisopn", NormeBrides::IsoPn);

  Frame_figure = new QGroupBox(this);
  Frame_figure->setObjectName(QStringLiteral("Frame_figure"));
  auto* lf = new QVBoxLayout(Frame_figure);
  auto* ligne_fig = new QHBoxLayout;
  Text_fig = new QLineEdit(Frame_figure);
  Text_fig->setObjectName(QStringLiteral("Text_fig"));
  Text_fig->setReadOnly(true);
  Text_fig->setFont(gras);
  Label_serie = new QLabel(Frame_figure);
  Label_serie->setObjectName(QStringLiteral("Label_serie"));
  Label_serie->setFont(gras);
  ligne_fig->addWidget(Text_fig);
  ligne_fig->addWidget(Label_serie);
  lf->addLayout(ligne_fig);
  // What the proposed valve delivers: rated capacity, noise and reaction force.
  Label_capacite = new QLabel(Frame_figure);
  Label_capacite->setObjectName(QStringLiteral("Label_capacite"));
  lf->addWidget(Label_capacite);
  racine->addWidget(Frame_figure);

  auto* ligne_listes = new QHBoxLayout;
  // List_buse holds the letters and List_buse1 the sizes beside them. List_buse1 is disabled, so
  // only List_buse takes clicks and keys, and its scroll position drives List_buse1's.
  List_buse = new QListWidget(this);
  List_buse->setObjectName(QStringLiteral("List_buse"));
  List_buse1 = new QListWidget(this);
  List_buse1->setObjectName(QStringLiteral("List_buse1"));
  List_buse1->setEnabled(false);
  for (QListWidget* l : {List_buse, List_buse1}) l->setMaximumHeight(120);
  Image_choixbuse = new QLabel(this);
  Image_choixbuse->setObjectName(QStringLiteral("Image_choixbuse"));
  Image_choixbuse->setPixmap(style()->standardIcon(QStyle::SP_ArrowLeft).pixmap(32, 32));
  ligne_listes->addWidget(List_buse);
  ligne_listes->addWidget(List_buse1);
  ligne_listes->addWidget(Image_choixbuse);
  racine->addLayout(ligne_listes);
  // A mouse click and a keyboard pick in the letters list both lead to clic_liste.
  connect(List_buse, &QListWidget::itemClicked, this, &Feuille_calcul::clic_liste);
  prendre_ligne_au_clavier(List_buse, [this](QListWidgetItem* l) { clic_liste(l); });
  // The sizes beside each letter follow the letters' list.
  connect(List_buse->verticalScrollBar(), &QScrollBar::valueChanged,
          List_buse1->verticalScrollBar(), &QScrollBar::setValue);

  Label_message = new QLabel(this);
  Label_message->setObjectName(QStringLiteral("Label_message"));
  racine->addWidget(Label_message);
  racine->addStretch();

  auto* ligne_boutons = new QHBoxLayout;
  auto bouton = [this, ligne_boutons](const char* nom, void (Feuille_calcul::*clic)()) {
    auto* b = new QPushButton(this);
    b->setObjectName(QLatin1String(nom));
    // With autoDefault off, a push button does not become the default button when it takes focus.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, clic);
    ligne_boutons->addWidget(b);
    return b;
  };
  Cmd_calcul = bouton("Cmd_calcul", &Feuille_calcul::clic_calcul);
  Cmd_impose = bouton("Cmd_impose", &Feuille_calcul::clic_impose);
  Cmd_changer = bouton("Cmd_changer", &Feuille_calcul::clic_changer);
  Cmd_table = bouton("Cmd_table", &Feuille_calcul::clic_table);
  ligne_boutons->addStretch();
  Cmd_continuer = bouton("Cmd_continuer", &Feuille_calcul::clic_continuer);
  Cmd_continuer->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
  Cmd_continuer->setIconSize(QSize(28, 28));
  racine->addLayout(ligne_boutons);

  // Out of the user's sight (below the visible area of the window): reachable from code only.
  cmd_return = new QPushButton(this);
  cmd_return->setObjectName(QStringLiteral("cmd_return"));
  cmd_return->setAutoDefault(false);
  cmd_return->setGeometry(0, px(6960), 10, 10);
  cmd_return->hide();
  connect(cmd_return, &QPushButton::clicked, this, &Feuille_calcul::clic_return);

  // The timer runs from construction on, every 500 ms, and calls clignoter for the whole life of
  // the window.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, &Feuille_calcul::clignoter);
  Timer1->start();

  // The window keeps the size of its fullest state, so that frames shown later find room.
  Label_capacite->setMinimumHeight(Label_capacite->fontMetrics().lineSpacing() * 3);
  // Every widget that comes and goes is shown at once, and of the three class frames only the
  // ISO-PN one is shown. The layout is then computed, and its size hint, widened to at least 440
  // px, becomes the minimum size.
  const QList<QWidget*> variables = {Frame_matierecorps, Frame_classepressionisopn, Frame_figure,
                                     Label_serie, List_buse, List_buse1, Image_choixbuse,
                                     Cmd_impose};
  for (QWidget* v : variables) v->setVisible(true);
  Frame_classepression->hide();
  Frame_classepressiondin->hide();
  racine->activate();
  setMinimumSize(racine->sizeHint().expandedTo(QSize(440, 0)));
  // When construire returns, these widgets and the ANSI and DIN class frames are hidden. The area
  // line, the flange standard, the message label and the Calcul, Changer, Table and Continue
  // buttons remain.
  for (QWidget* v : variables) v->setVisible(false);
}

}  // namespace orifex
