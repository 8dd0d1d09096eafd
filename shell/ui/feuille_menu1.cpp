#include "shell/ui/feuille_menu1.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "common/chemins.h"
#include "common/langue.h"
#include "shell/accueil.h"
#include "shell/aide.h"
#include "affaire/article.h"
#include "shell/choix_offre.h"
#include "shell/demarrage.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "shell/informations.h"
#include "shell/preferences.h"
#include "common/registre_fenetres.h"
#include "shell/ui/dessins.h"
#include "common/ui/mesures.h"
#include "common/noms_fenetres.h"
#include "common/lanceur.h"

namespace orifex {

namespace {

// Window colour values of the page.
const QColor kFond(0x80, 0x80, 0xff);       // &H00FF8080, the page
const QColor kPale(0xc0, 0xc0, 0xff);       // &H00FFC0C0, the summary column and menu panels
const QColor kNoir(0, 0, 0);                // &H00000000, a highlighted label
const QColor kBlanc(255, 255, 255);         // the window-background colour
const QColor kRouge(255, 0, 0);             // the choice made
const QColor kEncre(0x00, 0x00, 0x80);      // text of the menu panels and the summary

enum Sorte { Menu, Assistant, Entree };

void ecrire_style(QLabel* l) {
  const QColor fond = l->property("fond").value<QColor>();
  const QColor texte = l->property("couleur").value<QColor>();
  const bool bordure = l->property("bordure").toBool();
  // The label that has the keyboard's focus shows it with a dashed border of the same width, in
  // a colour that stands out from its background (yellow on the blue page and on black, the
  // ink on a pale panel).
  const QColor focus = fond == QColor(0xc0, 0xc0, 0xff) ? QColor(0x00, 0x00, 0x80) : QColor(255, 255, 0);
  l->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border: %3; padding: 1px 3px; }"
                                  " QLabel:focus { border: 1px dashed %4; }")
                       .arg(fond.name(), texte.name(),
                            bordure ? QStringLiteral("1px solid white") : QStringLiteral("1px solid transparent"),
                            focus.name()));
}

// A label's state: highlighted by the pointer (its kind says how that looks), and for the wizard
// labels whether its text shows the choice in red.
void appliquer(Etiquette* l) {
  const int sorte = l->property("sorte").toInt();
  const bool surligne = l->property("surligne").toBool();
  const bool rouge = etat_accueil().rouges.contains(l->objectName());
  QColor fond = kFond;
  QColor texte = kBlanc;
  if (sorte == Entree) {
    fond = surligne ? kFond : kPale;
    texte = kEncre;
  } else {
    fond = surligne ? kNoir : kFond;
    if (sorte == Assistant && rouge) texte = kRouge;
  }
  styler_etiquette(l, fond, surligne, texte);
}

void surligner(Etiquette* l, bool oui) {
  l->setProperty("surligne", oui);
  appliquer(l);
}

QFont police(double points, bool gras, bool souligne = false) {
  QFont f = QApplication::font();
  f.setPointSizeF(points);
  f.setBold(gras);
  f.setUnderline(souligne);
  return f;
}

QFrame* cadre(QWidget* parent, const char* nom, QRect place, const QColor& fond, bool bord = true) {
  auto* f = new QFrame(parent);
  f->setObjectName(QLatin1String(nom));
  f->setGeometry(place);
  f->setAttribute(Qt::WA_StyledBackground, true);
  f->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: %3; border-radius: 4px; }")
                       .arg(QLatin1String(nom), fond.name(),
                            bord ? QStringLiteral("1px solid rgb(224,224,255)") : QStringLiteral("none")));
  return f;
}

QLabel* image(QWidget* parent, const QString& nom, QPoint place, const QPixmap& p) {
  auto* l = new QLabel(parent);
  l->setObjectName(nom);
  l->setPixmap(p);
  l->setAttribute(Qt::WA_TranslucentBackground);
  l->setStyleSheet(QStringLiteral("background: transparent;"));
  l->move(place);
  l->resize(p.size());
  return l;
}

Etiquette* etiquette(QWidget* parent, const QString& nom, QRect place, Sorte sorte, double points) {
  auto* l = new Etiquette(parent);
  l->setObjectName(nom);
  l->setGeometry(place);
  l->setWordWrap(true);
  l->setFont(police(points, true));
  l->setProperty("sorte", int(sorte));
  l->setProperty("surligne", false);
  l->setCursor(Qt::PointingHandCursor);
  appliquer(l);
  return l;
}

QLabel* resume(QWidget* parent, const char* nom, bool gras, double points = 8.25) {
  auto* l = new QLabel(QStringLiteral(" "), parent);
  l->setObjectName(QLatin1String(nom));
  l->setWordWrap(true);
  l->setFont(police(points, gras));
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(kEncre.name()));
  return l;
}

QFrame* trait(QWidget* parent) {
  auto* t = new QFrame(parent);
  t->setFixedHeight(2);
  t->setStyleSheet(QStringLiteral("background: rgb(128,128,255);"));
  return t;
}

}  // namespace

void styler_etiquette(QLabel* label, const QColor& fond, bool bordure, const QColor& texte) {
  label->setProperty("fond", fond);
  label->setProperty("bordure", bordure);
  label->setProperty("couleur", texte);
  ecrire_style(label);
}

// ---------------------------------------------------------------------------------------------

Etiquette::Etiquette(QWidget* parent) : QLabel(parent) { setFocusPolicy(Qt::StrongFocus); }

void Etiquette::enterEvent(QEnterEvent* event) {
  QLabel::enterEvent(event);
  emit survole();
}

void Etiquette::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) emit appuye();
}

void Etiquette::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clique();
  }
}

// ---------------------------------------------------------------------------------------------

Feuille_menu1::Feuille_menu1(QWidget* parent) : QWidget(parent) {
  setObjectName(fenetres::Feuille_menu1);
  setWindowFlags(Qt::FramelessWindowHint);
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(QStringLiteral("#Feuille_menu1 { background: %1; }").arg(kFond.name()));
  setFont(police(9.75, true));
  setMouseTracking(true);
  resize(px(12810), px(9390));
  RegistreFenetres::instance().enregistrer(objectName(), this, [](QObject*) {});

  etat_accueil() = EtatAccueil{};
  construire_colonne();
  construire_resume();
  construire_assistant();
  construire_menus();
  texte_traduction();
  construire_clavier();
  rafraichir();

  Timer_avec = new QTimer(this);
  Timer_avec->setObjectName(QStringLiteral("Timer_avec"));
  Timer_avec->setInterval(500);
  connect(Timer_avec, &QTimer::timeout, this, &Feuille_menu1::clignoter);
  Timer_avec->start();

  // Load: the workstation letter is asked for when none is stored.
  affectation();
}

Feuille_menu1::~Feuille_menu1() {
  decharge_feuilles(article_courant);
  remise_zero(article_courant, etat_programme, true);
}

static void ajuster_menu(QLabel* l);

Etiquette* Feuille_menu1::etiquette_menu(const char* nom, int y) {
  image(this, QStringLiteral("Image_%1").arg(QLatin1String(nom)), QPoint(px(2760), px(y)),
        dessins::puce(dessins::Puce::Menu));
  Etiquette* l = etiquette(this, QLatin1String(nom), px(3480, y - 30, 2460, 400), Menu, 9.75);
  l->setProperty("y_image", px(y));
  menus_ << l;
  return l;
}

// A main menu label hugs its caption, on two lines when it is too long for the column, and
// stays centred on its picture.
// A wizard label or menu entry keeps its place: a caption too long for it (the English ones
// often are) takes a smaller font, down to 7 points.
static void ajuster_police(QLabel* l, double points_max) {
  // Measured with its style's padding and border, as it will be drawn.
  l->ensurePolished();
  QFont f = l->font();
  for (double points = points_max; points >= 7.0; points -= 0.25) {
    f.setPointSizeF(points);
    l->setFont(f);
    if (l->heightForWidth(l->width()) <= l->height()) return;
  }
}

static void ajuster_menu(QLabel* l) {
  const int largeur_max = px(2460);
  l->setWordWrap(false);
  l->ensurePolished();
  QSize taille = l->sizeHint();
  if (taille.width() > largeur_max) {
    l->setWordWrap(true);
    taille = QSize(largeur_max, l->heightForWidth(largeur_max));
  }
  const int centre = l->property("y_image").toInt() + 12;
  l->setGeometry(px(3480), centre - taille.height() / 2, taille.width(), taille.height());
}

void Feuille_menu1::construire_colonne() {
  Label1_entete = new QLabel(this);
  Label1_entete->setObjectName(QStringLiteral("Label1_entete"));
  Label1_entete->setFont(police(14, true, false));
  Label1_entete->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  Label1_entete->move(px(2760), 0);
  Label_logiciel = new QLabel(this);
  Label_logiciel->setObjectName(QStringLiteral("Label_logiciel"));
  Label_logiciel->setFont(police(8.25, true, false));
  Label_logiciel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  Label_email = new Etiquette(this);
  Label_email->setObjectName(QStringLiteral("Label_email"));
  Label_email->setText(adresse_email_auteur());
  Label_email->setFont(police(8.25, true, true));
  Label_email->setCursor(Qt::PointingHandCursor);
  Label_email->setFocusPolicy(Qt::NoFocus);
  styler_etiquette(Label_email, kFond, false, kNoir);
  Label_email->adjustSize();
  connect(Label_email, &Etiquette::survole, this, [this] { styler_etiquette(Label_email, kFond, false, kRouge); });
  connect(Label_email, &Etiquette::clique, this, [] {
    const QString adresse = adresse_email_auteur();
    if (!ouvrir_adresse(QUrl(QStringLiteral("mailto:") + adresse))) {
      message_activation(adresse);
    }
  });

  Label_menu1 = etiquette_menu("Label_menu1", 720);
  Label2_menu1 = etiquette_menu("Label2_menu1", 1560);
  Label3_menu1 = etiquette_menu("Label3_menu1", 2400);
  Label4_menu1 = etiquette_menu("Label4_menu1", 3240);
  Label7_menu1 = etiquette_menu("Label7_menu1", 3960);
  Label5_menu1 = etiquette_menu("Label5_menu1", 4680);
  Label8_menu1 = etiquette_menu("Label8_menu1", 5520);
  Label6_menu1 = etiquette_menu("Label6_menu1", 6360);

  connect(Label_menu1, &Etiquette::survole, this, &Feuille_menu1::survol_nouvelle_offre);
  for (Etiquette* l : menus_) {
    if (l != Label_menu1) connect(l, &Etiquette::survole, this, [this, l] { survol_menu(l); });
  }
  connect(Label2_menu1, &Etiquette::clique, this, [] {
    if (charge_personalisation(article_courant)) {
      ouvrir_fenetre(fenetres::Feuille_treeview);
    }
  });
  connect(Label5_menu1, &Etiquette::clique, this, &ouvrir_site_auteur);
  connect(Label6_menu1, &Etiquette::clique, this, &Feuille_menu1::quitter_demande);
}

void Feuille_menu1::construire_resume() {
  Frame_menu1 = cadre(this, "Frame_menu1", px(120, 120, 2535, 6735), kPale);
  Label_selection = resume(Frame_menu1, "Label_selection", true, 10);
  QFont f = Label_selection->font();
  f.setUnderline(true);
  Label_selection->setFont(f);
  Label_selection->setAlignment(Qt::AlignHCenter);
  Label_api = resume(Frame_menu1, "Label_api", true, 9);
  Label1_api526 = resume(Frame_menu1, "Label1_api526", true, 9);
  Label_debit = resume(Frame_menu1, "Label_debit", true, 9);
  Label_texte520 = resume(Frame_menu1, "Label_texte520", false, 7.5);
  Label_texte526 = resume(Frame_menu1, "Label_texte526", false, 7.5);
  Label_textedebit = resume(Frame_menu1, "Label_textedebit", false, 7.5);
  auto* l = new QVBoxLayout(Frame_menu1);
  l->setContentsMargins(6, 6, 6, 6);
  l->setSpacing(4);
  l->addWidget(Label_selection);
  l->addWidget(trait(Frame_menu1));
  l->addWidget(Label_api);
  l->addWidget(Label1_api526);
  l->addWidget(Label_debit);
  l->addWidget(trait(Frame_menu1));
  l->addWidget(Label_texte520);
  l->addWidget(trait(Frame_menu1));
  l->addWidget(Label_texte526);
  l->addWidget(trait(Frame_menu1));
  l->addWidget(Label_textedebit);
  l->addStretch(1);
}

void Feuille_menu1::construire_assistant() {
  const QPixmap choix = dessins::puce(dessins::Puce::Choix);
  auto rangee = [&](QFrame* f, const char* nom, int rang, int largeur) {
    const int y = 6 + rang * 42;
    image(f, QStringLiteral("Image_%1").arg(QLatin1String(nom)), QPoint(4, y + 8), choix);
    return etiquette(f, QLatin1String(nom), QRect(32, y, largeur, 38), Assistant, 9.75);
  };
  Frame_newoffre = cadre(this, "Frame_newoffre", px(6000, 480, 2175, 2655), kFond);
  Label_520avec = rangee(Frame_newoffre, "Label_520avec", 0, 108);
  Label_520sans = rangee(Frame_newoffre, "Label_520sans", 1, 108);
  Label_asme = rangee(Frame_newoffre, "Label_asme", 2, 108);
  Label_iso = rangee(Frame_newoffre, "Label_iso", 3, 108);
  codes_ = {Label_520avec, Label_520sans, Label_asme, Label_iso};

  Frame_526 = cadre(this, "Frame_526", px(8400, 480, 3495, 2775), kFond);
  Label_526 = rangee(Frame_526, "Label_526", 0, 196);
  Label1_526 = rangee(Frame_526, "Label1_526", 1, 196);
  Label2_526 = rangee(Frame_526, "Label2_526", 2, 196);
  Label_autre = rangee(Frame_526, "Label_autre", 3, 196);
  Image_autre = Frame_526->findChild<QLabel*>(QStringLiteral("Image_Label_autre"));
  Image_autre->setObjectName(QStringLiteral("Image_autre"));
  editions_ = {Label_526, Label1_526, Label2_526, Label_autre};

  const QPixmap fleche = dessins::fleche_clignotante();
  Frame_debit = cadre(this, "Frame_debit", px(6000, 3360, 2295, 735), kFond);
  Label_avec = etiquette(Frame_debit, QStringLiteral("Label_avec"), QRect(6, 8, 110, 32), Assistant, 9.75);
  Image_avec = image(Frame_debit, QStringLiteral("Image_avec"), QPoint(120, 14), fleche);
  Frame_sansdebit = cadre(this, "Frame_sansdebit", px(8400, 3360, 2295, 735), kFond);
  Label_sans_1 = etiquette(Frame_sansdebit, QStringLiteral("Label_sans_1"), QRect(6, 8, 110, 32),
                           Assistant, 9.75);
  Image_sans_1 = image(Frame_sansdebit, QStringLiteral("Image_sans_1"), QPoint(120, 14), fleche);
  modes_ = {Label_avec, Label_sans_1};

  Frame_fluide = cadre(this, "Frame_fluide", px(5880, 4320, 4695, 975), kFond);
  for (int i = 0; i < 3; ++i) {
    auto* b = new QPushButton(Frame_fluide);
    b->setObjectName(QStringLiteral("Option1_%1").arg(i));
    b->setCheckable(true);
    b->setFont(police(12, true, true));
    b->setGeometry(8 + i * 101, 12, 95, 40);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgb(224,224,255); color: rgb(0,0,128); border: 2px outset white; }"
        " QPushButton:checked { background: rgb(96,96,224); color: white; border: 2px inset white; }"
        " QPushButton:focus { border: 2px dashed rgb(0,0,128); }"
        " QPushButton:checked:focus { border: 2px dashed rgb(255,255,0); }"));
    Option1 << b;
  }

  const struct {
    Etiquette* l;
    ChoixOffre c;
  } clics[] = {{Label_520sans, ChoixOffre::Api520Sans}, {Label_520avec, ChoixOffre::Api520Avec},
               {Label_asme, ChoixOffre::Asme},           {Label_iso, ChoixOffre::Iso},
               {Label_526, ChoixOffre::Edition84},       {Label1_526, ChoixOffre::Edition95},
               {Label2_526, ChoixOffre::Edition2002},    {Label_autre, ChoixOffre::Autre},
               {Label_avec, ChoixOffre::AvecDebit},      {Label_sans_1, ChoixOffre::OrificeImpose}};
  for (const auto& c : clics) {
    const ChoixOffre choix = c.c;
    connect(c.l, &Etiquette::clique, this,
            [choix] { choisir_offre(article_courant, etat_programme, choix); });
  }
  const ChoixOffre fluides[] = {ChoixOffre::Gaz, ChoixOffre::Vapeur, ChoixOffre::Liquide};
  for (int i = 0; i < 3; ++i) {
    const ChoixOffre choix = fluides[i];
    connect(Option1[i], &QPushButton::clicked, this,
            [choix] { choisir_offre(article_courant, etat_programme, choix); });
  }
  for (const QList<Etiquette*>* groupe : {&codes_, &editions_, &modes_}) {
    for (Etiquette* l : *groupe) {
      connect(l, &Etiquette::survole, this, [this, groupe, l] { survol_groupe(*groupe, l, true); });
    }
  }
}

void Feuille_menu1::construire_menus() {
  const QPixmap puce = dessins::puce(dessins::Puce::Entree);
  auto entrees = [&](QFrame* f, const char* nom, int nombre, int largeur, QList<Etiquette*>& liste) {
    for (int i = 0; i < nombre; ++i) {
      const int y = 8 + i * 48;
      image(f, QStringLiteral("Image_%1_%2").arg(QLatin1String(nom)).arg(i), QPoint(6, y + 8), puce);
      Etiquette* l = etiquette(f, QStringLiteral("%1_%2").arg(QLatin1String(nom)).arg(i),
                               QRect(34, y, largeur, 42), Entree, 9);
      liste << l;
    }
  };
  Frame_utilitaire = cadre(this, "Frame_utilitaire", px(6000, 360, 6255, 6135), kPale);
  entrees(Frame_utilitaire, "Label_utilitaire", 8, 186, Label_utilitaire);
  Frame_feufluide = cadre(Frame_utilitaire, "Frame_feufluide", QRect(px(3360), 8 + 3 * 48 - 4, 150, 50), kPale);
  Label_gaz = etiquette(Frame_feufluide, QStringLiteral("Label_gaz"), QRect(4, 8, 68, 32), Entree, 9);
  Label_liquide = etiquette(Frame_feufluide, QStringLiteral("Label_liquide"), QRect(76, 8, 70, 32), Entree, 9);
  Label_gaz->setAlignment(Qt::AlignCenter);
  Label_liquide->setAlignment(Qt::AlignCenter);

  Frame_parametre = cadre(this, "Frame_parametre", px(6000, 360, 5415, 7455), kPale);
  entrees(Frame_parametre, "Label_parametre", 10, 316, Label_parametre);
  Frame_information = cadre(this, "Frame_information", px(5880, 360, 5415, 4335), kPale);
  entrees(Frame_information, "Label_information", 6, 316, Label_information);
  Frame_preference = cadre(this, "Frame_preference", px(5880, 360, 3135, 3015), kPale);
  entrees(Frame_preference, "Label_preference", 4, 164, Label_preference);

  for (int i = 0; i < Label_utilitaire.size(); ++i) {
    Etiquette* l = Label_utilitaire[i];
    connect(l, &Etiquette::survole, this, [this, l, i] {
      survol_groupe(Label_utilitaire, l, false);
      etat_accueil().Frame_feufluide = i == 3;
      Frame_feufluide->setVisible(i == 3);
    });
    connect(l, &Etiquette::clique, this, [this, i] { clic_utilitaire(i); });
  }
  for (int i = 0; i < Label_parametre.size(); ++i) {
    Etiquette* l = Label_parametre[i];
    connect(l, &Etiquette::survole, this, [this, l] { survol_groupe(Label_parametre, l, false); });
    connect(l, &Etiquette::clique, this, [this, i] { clic_parametre(i); });
  }
  for (int i = 0; i < Label_information.size(); ++i) {
    Etiquette* l = Label_information[i];
    connect(l, &Etiquette::survole, this, [this, l] { survol_groupe(Label_information, l, false); });
    connect(l, &Etiquette::clique, this, [this, i] { clic_information(i); });
  }
  for (int i = 0; i < Label_preference.size(); ++i) {
    Etiquette* l = Label_preference[i];
    connect(l, &Etiquette::survole, this, [this, l, i] {
      if (i == 3) {
        survol_groupe(Label_preference, l, false);
        return;
      }
      // Passing over the first three leaves the highlight of "Aide sur....." as it was.
      for (int j = 0; j < 3; ++j) surligner(Label_preference[j], j == i);
    });
    connect(l, &Etiquette::clique, this, [this, i] { clic_preference(i); });
  }
  for (Etiquette* l : {Label_gaz, Label_liquide}) {
    connect(l, &Etiquette::survole, this, [this, l] {
      surligner(Label_gaz, l == Label_gaz);
      surligner(Label_liquide, l == Label_liquide);
    });
  }
  connect(Label_gaz, &Etiquette::appuye, this, [] { lancer_ou_signaler(QStringLiteral("Orifexfeugaz")); });
  connect(Label_liquide, &Etiquette::appuye, this,
          [] { lancer_ou_signaler(QStringLiteral("Orifexfeuliq")); });
}

void Feuille_menu1::texte_traduction() {
  setWindowTitle(chaine(0));
  // An item being added to a quotation stays offered as such in the new language.
  const TableChaines& t = langue_programme().table;
  const QString avant = etat_accueil().Label_menu1;
  const bool ajout = !avant.isEmpty() && (avant == t.chaine(kFrancais + 234) ||
                                          avant == t.chaine(kAnglais + 234));
  etat_accueil().Label_menu1 = chaine(ajout ? 234 : 6);
  Label_menu1->setText(etat_accueil().Label_menu1);
  Label2_menu1->setText(chaine(7));
  Label3_menu1->setText(chaine(3));
  Label4_menu1->setText(chaine(4));
  Label7_menu1->setText(chaine(472));
  Label5_menu1->setText(chaine(781));
  Label8_menu1->setText(chaine(265));
  Label6_menu1->setText(chaine(109));
  for (Etiquette* l : menus_) ajuster_menu(l);
  Label1_entete->setText(chaine(491));
  Label1_entete->adjustSize();
  Label_selection->setText(chaine(143));
  Label_520avec->setText(chaine(9));
  Label_520sans->setText(chaine(8));
  Label_autre->setText(chaine(530));
  Label_avec->setText(chaine(54));
  Label_sans_1->setText(chaine(55));
  Label_asme->setText(QStringLiteral("ASME VIII div1, UG 136"));
  Label_iso->setText(QStringLiteral("ISO 4126-1"));
  const int options[] = {416, 417, 418};
  for (int i = 0; i < 3; ++i) Option1[i]->setText(chaine(options[i]));
  const int utilitaires[] = {440, 144, 463, 464, 798, 466, 145, 146};
  for (int i = 0; i < 8; ++i) Label_utilitaire[i]->setText(chaine(utilitaires[i]));
  Label_gaz->setText(QStringLiteral("  %1  ").arg(chaine(12).trimmed()));
  Label_liquide->setText(QStringLiteral("  %1  ").arg(chaine(14).trimmed()));
  const int parametres[] = {42, 46, 45, 114, 727, 740, 744, 745, 548, 549};
  for (int i = 0; i < 10; ++i) Label_parametre[i]->setText(chaine(parametres[i]));
  const int informations[] = {473, 475, 476, 478, 480, 466};
  for (int i = 0; i < 6; ++i) Label_information[i]->setText(chaine(informations[i]));
  Label_preference[0]->setText(chaine(41));
  Label_preference[1]->setText(QStringLiteral("Options"));
  Label_preference[2]->setText(chaine(115));
  Label_preference[3]->setText(chaine(49));
  Label_logiciel->setText(chaine(147));
  Label_logiciel->adjustSize();
  for (const QList<Etiquette*>* entrees :
       {&Label_utilitaire, &Label_parametre, &Label_information, &Label_preference}) {
    for (Etiquette* l : *entrees) ajuster_police(l, 9);
  }

  const QString ouvrir = chaine(264);
  QList<QWidget*> avec_bulle = {Label2_menu1, Label5_menu1, Label6_menu1, Label_520avec,
                                Label_520sans, Label_asme, Label_526, Label1_526, Label2_526,
                                Label_avec, Label_sans_1, Label_gaz, Label_liquide};
  for (QPushButton* b : Option1) avec_bulle << b;
  for (Etiquette* l : Label_utilitaire) avec_bulle << l;
  for (int i = 0; i < 8; ++i) avec_bulle << Label_parametre[i];
  for (Etiquette* l : Label_information) avec_bulle << l;
  for (Etiquette* l : Label_preference) avec_bulle << l;
  for (QWidget* w : avec_bulle) w->setToolTip(ouvrir);
  Label_email->setToolTip(chaine(161));
  rafraichir();
}

void Feuille_menu1::rafraichir() {
  const EtatAccueil& a = etat_accueil();
  Frame_newoffre->setVisible(a.Frame_newoffre);
  Frame_526->setVisible(a.Frame_526);
  Frame_debit->setVisible(a.Frame_debit);
  Frame_sansdebit->setVisible(a.Frame_sansdebit);
  Frame_fluide->setVisible(a.Frame_fluide);
  Frame_utilitaire->setVisible(a.Frame_utilitaire);
  Frame_parametre->setVisible(a.Frame_parametre);
  Frame_information->setVisible(a.Frame_information);
  Frame_preference->setVisible(a.Frame_preference);
  Frame_feufluide->setVisible(a.Frame_feufluide);

  Label_api->setText(a.Label_api);
  Label1_api526->setText(a.Label1_api526);
  Label_debit->setText(a.Label_debit);
  Label_debit->setVisible(a.Label_debit_visible);
  Label_texte520->setText(a.Label_texte520);
  Label_texte526->setText(a.Label_texte526);
  Label_textedebit->setText(a.Label_textedebit);

  Label_avec->setVisible(a.Label_avec_visible);
  Label_sans_1->setVisible(a.Label_sans_visible);
  Image_avec->setVisible(a.Image_avec_visible);
  Image_sans_1->setVisible(a.Image_sans_visible);
  Label_autre->setVisible(a.Label_autre_visible);
  Image_autre->setVisible(a.Label_autre_visible);
  if (a.buse_longue) {
    Label_526->setText(chaine(527));
    Label1_526->setText(chaine(528));
    Label2_526->setText(chaine(529));
  } else {
    Label_526->setText(QStringLiteral("API 526 (1984)"));
    Label1_526->setText(QStringLiteral("API 526 (1995)"));
    Label2_526->setText(QStringLiteral("API 526 (2002)"));
  }
  for (QList<Etiquette*>* groupe : {&codes_, &editions_, &modes_}) {
    for (Etiquette* l : *groupe) appliquer(l);
  }
  for (QList<Etiquette*>* groupe : {&codes_, &editions_, &modes_}) {
    for (Etiquette* l : *groupe) ajuster_police(l, 9.75);
    // A group reads in one size: the one its longest caption needed.
    double points = 9.75;
    for (Etiquette* l : *groupe) points = std::min(points, l->font().pointSizeF());
    for (Etiquette* l : *groupe) {
      QFont f = l->font();
      f.setPointSizeF(points);
      l->setFont(f);
    }
  }
  for (int i = 0; i < Option1.size(); ++i) Option1[i]->setChecked(i == a.Option1);
  if (!a.Label_menu1.isEmpty() && Label_menu1->text() != a.Label_menu1) {
    Label_menu1->setText(a.Label_menu1);
    ajuster_menu(Label_menu1);  // the label hugs its new caption
  }
}

void Feuille_menu1::clignoter() {
  EtatAccueil& a = etat_accueil();
  if (article_courant.api_526 == QLatin1String("autre")) return;
  const bool visible = changedetexte(a.clignotement) == -1;
  a.Image_avec_visible = visible;
  a.Image_sans_visible = visible;
  Image_avec->setVisible(visible);
  Image_sans_1->setVisible(visible);
}

void Feuille_menu1::survol_menu(Etiquette* label) {
  for (Etiquette* l : menus_) surligner(l, l == label);
  MenuAccueil menu = MenuAccueil::OuvrirOffre;
  if (label == Label3_menu1) menu = MenuAccueil::Utilitaires;
  if (label == Label4_menu1) menu = MenuAccueil::Parametres;
  if (label == Label7_menu1) menu = MenuAccueil::Informations;
  if (label == Label5_menu1) menu = MenuAccueil::Web;
  if (label == Label8_menu1) menu = MenuAccueil::AidePreferences;
  if (label == Label6_menu1) menu = MenuAccueil::Quitter;
  survol_menu_accueil(menu);
}

void Feuille_menu1::survol_nouvelle_offre() {
  // "Nouvelle offre" alone is lit, whether the wizard opens or the company record is asked
  // first: an entry passed over on the way ("Quitter", by the keys) is no longer.
  for (Etiquette* l : menus_) surligner(l, l == Label_menu1);
  if (!commande_nouvelle_offre(article_courant, etat_programme)) return;
  effacer_surlignage_assistant();
}

void Feuille_menu1::effacer_surlignage_assistant() {
  for (Etiquette* l : {Label_520avec, Label_520sans, Label_asme, Label_526, Label1_526, Label2_526,
                       Label_avec, Label_sans_1}) {
    surligner(l, false);
  }
}

void Feuille_menu1::survol_groupe(const QList<Etiquette*>& groupe, Etiquette* label, bool) {
  for (Etiquette* l : groupe) surligner(l, l == label);
}

void Feuille_menu1::clic_parametre(int n) {
  static const char* const fenetres[] = {"Feuille_gazs",  "Feuille_api520av",
                                         nullptr,         "Feuille_liquide",
                                         "Feuille_personalisationi", "Feuille_pays",
                                         "Feuille_mini",  "Feuille_minitaragesoufflet",
                                         "Feuille_sectapi", "Feuille_isocoeff"};
  // The certified-coefficient editor changes no choice of the item in progress: its code
  // (API 520 or ASME VIII) stays what the wizard made it.
  if (n == 2) {
    lancer_ou_signaler(QStringLiteral("orifexclient"));
    return;
  }
  ouvrir_fenetre(QLatin1String(fenetres[n]));
}

void Feuille_menu1::clic_utilitaire(int n) {
  switch (n) {
    case 0: ouvrir_fenetre(fenetres::Feuille_reglementation); break;
    case 1: ouvrir_page(RenvoiChemin(page_atex(langue_programme().anglais()))); break;
    case 2: lancer_ou_signaler(QStringLiteral("Orifex_z")); break;
    case 3: break;  // the pointer over it offers the fluids
    // The calculators open with the focus in their first box, as every entry window does.
    case 4: ouvrir_fenetre(fenetres::Feuille_calculeausurchauffee); break;
    case 5: lancer_ou_signaler(QStringLiteral("orifex_debiteau")); break;
    case 6: lancer_ou_signaler(QStringLiteral("diphasique_orifex")); break;
    case 7: ouvrir_fenetre(fenetres::Feuille_pertedecharge); break;
    default: break;
  }
}

void Feuille_menu1::clic_information(int n) {
  const QStringList pages = pages_information(langue_programme().anglais());
  if (n < 0 || n >= pages.size()) return;
  ouvrir_page(RenvoiChemin(pages[n]));
}

void Feuille_menu1::clic_preference(int n) {
  switch (n) {
    case 0:
      ouvrir_fenetre(fenetres::Feuille_langue);
      QApplication::processEvents();
      break;
    case 1: ouvrir_fenetre(fenetres::feuille_option); break;
    case 2: ouvrir_fenetre(fenetres::Feuille_apropos); break;
    // "Aide sur.....": the keyword index, where a topic is found by typing or picking a word.
    // Passing over the other entries leaves its highlight, so once used it lets it go, lest it
    // stay lit over the help it opened.
    default:
      ouvrir_page(RenvoiChemin(page_index_aide(langue_programme().anglais())));
      if (Label_preference.size() > 3) surligner(Label_preference[3], false);
      break;
  }
}

void Feuille_menu1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int m = px(5 * 3 * kTwipsParPixel);
  Label_email->adjustSize();
  Label_email->move(width() - Label_email->width() - m, height() - Label_email->height() - m);
  Label_logiciel->move(width() - Label_logiciel->width() - m, 4);
  BeginPlaySound(11);
}

void Feuille_menu1::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  styler_etiquette(Label_email, kFond, false, kNoir);
}

}  // namespace orifex
