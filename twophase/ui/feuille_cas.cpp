#include "twophase/ui/feuille_cas.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "common/impression.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/nombres.h"
#include "common/services.h"
#include "common/ui/chaine_saisie.h"
#include "common/ui/dessins.h"
#include "common/ui/feuille_bulle.h"
#include "common/ui/mesures.h"
#include "common/ui/touches.h"
#include "twophase/affichage.h"
#include "twophase/tables_diphasiques.h"

namespace orifex::diphasique {

namespace {

const QColor kFond(192, 192, 255);
const QColor kFondTitre(128, 128, 255);

// The window's outer measures stand for the frame the title bar and borders add to the client
// area: the bottom row is placed from them, as the windows were designed.
constexpr int kBordure = 4;  // pixels, each side
constexpr int kTitre = 23;   // pixels

QFont police(double points, bool gras, bool souligne = false) {
  QFont f(QStringLiteral("Sans Serif"));
  f.setPointSizeF(points);
  f.setBold(gras);
  f.setUnderline(souligne);
  return f;
}

QString titre_messages() {
  return texte_local(QStringLiteral("Calculs diphasiques"), QStringLiteral("Two-phase calculations"));
}

// The title of the program's message boxes.
QString titre_programme() { return QApplication::applicationDisplayName(); }

// The cases whose windows open maximised.
bool ouvre_agrandie(Cas cas) {
  return cas == Cas::D8 || cas == Cas::D9 || cas == Cas::D14 || cas == Cas::D15;
}

// Whole captions: a text too wide or too long for its label wraps and, when it must, its font
// shrinks until every word shows.
void texte_entier(QLabel* l, const QString& texte, const QFont& police_de_base) {
  l->setFont(police_de_base);
  l->setWordWrap(true);
  ajuster_texte(l, texte);
}

QPixmap icone(QSize taille, const std::function<void(QPainter&)>& dessin) {
  QPixmap pm = dessins::vide(taille);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  dessin(p);
  return pm;
}

QPixmap fleche() {
  return icone({32, 32}, [](QPainter& p) {
    dessins::crayon(p, QColor(0, 0, 255), 4);
    p.drawLine(6, 3, 6, 22);
    p.drawLine(6, 22, 24, 22);
    p.setBrush(QColor(0, 0, 255));
    p.drawPolygon(QPolygon({{22, 15}, {30, 22}, {22, 29}}));
  });
}

QPixmap soupape_rouge() {
  QPixmap pm = dessins::soupape({32, 32});
  QPainter p(&pm);
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  p.fillRect(pm.rect(), QColor(200, 0, 0));
  return pm;
}

QHash<int, Feuille_cas*>& ouvertes() {
  static QHash<int, Feuille_cas*> h;
  return h;
}

}  // namespace

Feuille_cas* Feuille_cas::instance(Cas cas) { return ouvertes().value(int(cas)); }

Feuille_cas* Feuille_cas::ouvrir(Cas cas) {
  Feuille_cas* f = instance(cas);
  const bool nouvelle = !f;
  if (nouvelle) {
    f = new Feuille_cas(cas);
    services().fenetres.enregistrer(f->objectName(), f);
  }
  if (nouvelle && ouvre_agrandie(cas)) {
    f->showMaximized();
  } else {
    f->show();
  }
  f->raise();
  f->activateWindow();
  ChaineSaisie::aller(f->boite(QStringLiteral("saisie_fluide")));
  return f;
}

Feuille_cas::Feuille_cas(Cas cas, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      desc_(description(cas)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(desc_.nom_fenetre);
  setWindowTitle(titre_fenetre(desc_));
  if (cas == Cas::D1_D2) setWindowIcon(QIcon(soupape_rouge()));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kFond);
  setPalette(pal);
  setAutoFillBackground(true);
  setFont(police(8.25, true));
  resize(px(11880), px(desc_.hauteur_client));
  move(px(165), px(450));
  construire();
  placer_rangee_du_bas();
  brancher_saisies();
  ordre_tabulation();
  if (!desc_.texte_fluide.isEmpty()) saisies_[0]->setText(desc_.texte_fluide);
  // Escape closes the case as its exit button does, asking first when something was typed.
  saisie_.retenir(this);
  demander_avant_de_fermer(this, {[this] { return saisie_.changee(this); }});
  ouvertes().insert(int(cas), this);
  connect(this, &QObject::destroyed, [cas, this] {
    if (ouvertes().value(int(cas)) == this) ouvertes().remove(int(cas));
  });
}

QLabel* Feuille_cas::ajouter_label(const QString& nom, const QString& texte, int gauche, int haut,
                                   int largeur, int hauteur) {
  auto* l = new QLabel(texte, this);
  l->setObjectName(nom);
  l->setFont(police(8.25, false));
  if (largeur > 0) {
    l->setGeometry(px(gauche, haut, largeur, hauteur));
  } else {
    l->move(px(gauche), px(haut));
    l->adjustSize();
  }
  labels_.insert(nom, l);
  return l;
}

void Feuille_cas::construire() {
  // Input block headings.
  QLabel* l = ajouter_label(QStringLiteral("Label_processdata"),
                            desc_.chaine_processdata
                                ? chaine(desc_.chaine_processdata)
                                : texte_fixe(QStringLiteral("Données du processus"), 50),
                            360, 240, 2025, 225);
  l->setFont(police(8.25, true, true));
  l->adjustSize();
  l = ajouter_label(QStringLiteral("Label_valeur"), chaine(37), 4200, 240);
  l->setFont(police(9.75, true, true));
  l->adjustSize();
  l = ajouter_label(QStringLiteral("Label_unite"), chaine(38), 5280, 240);
  l->setFont(police(9.75, true, true));
  l->adjustSize();

  // Input rows.
  for (int k = 0; k < desc_.saisies.size(); ++k) {
    const SaisieCas& s = desc_.saisies[k];
    const int haut = desc_.haut_saisie(k);
    const int hauteur = k < 4 ? 295 : 315;
    // The caption has the room left of its box (the fluid box starts further left).
    const int fin = s.genre == GenreSaisie::fluide ? 3480 : 3960;
    QLabel* legende = ajouter_label(s.label, QString(), 360, haut, fin - 60 - 360, hauteur);
    legende->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    texte_entier(legende, chaine(s.chaine), legende->font());
    auto* b = new QLineEdit(this);
    b->setObjectName(s.boite);
    b->setAlignment(Qt::AlignCenter);
    b->setFont(police(8.25, false));
    QPalette p = b->palette();
    p.setColor(QPalette::Base, Qt::white);
    b->setPalette(p);
    if (s.genre == GenreSaisie::fluide) {
      b->setGeometry(px(3480, haut, 2175, hauteur));
    } else {
      b->setGeometry(px(3960, haut, 1215, hauteur));
    }
    if (s.longueur > 0) b->setMaxLength(s.longueur);
    saisies_.append(b);
    if (!s.nom_unite.isEmpty()) ajouter_label(s.nom_unite, texte_unite(s.unite), 5280, haut + 40);
  }

  // Result rows.
  auto valeur = [this](const QString& nom, int gauche, int haut, int largeur, int hauteur,
                       const QColor& couleur) {
    auto* v = new QLabel(this);
    v->setObjectName(nom);
    v->setGeometry(px(gauche, haut, largeur, hauteur));
    v->setAlignment(Qt::AlignCenter);
    v->setFrameShape(QFrame::Box);
    v->setAutoFillBackground(true);
    QPalette p = v->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, couleur);
    v->setPalette(p);
    v->setFont(police(8.25, true));
    labels_.insert(nom, v);
    return v;
  };
  // A text result wraps and shrinks to show whole; its design font is kept for the next text.
  auto texte_long = [this](QLabel* v) {
    v->setWordWrap(true);
    polices_resultats_.insert(v->objectName(), v->font());
  };
  const int gu = desc_.gauche_unite_resultat;
  const bool d3 = desc_.cas == Cas::D3;
  for (int i = 0; i < desc_.resultats.size(); ++i) {
    const LigneResultat r = desc_.resultats[i];
    const int haut = desc_.haut_resultat(i);
    const bool ligne_texte = r == LigneResultat::region || r == LigneResultat::ecoulement ||
                             r == LigneResultat::critique;
    const int fin = ligne_texte ? 3480 : (r == LigneResultat::orifice ? 4200 : 2880);
    QLabel* legende = ajouter_label(label_resultat(r), QString(), 360, haut, fin - 60 - 360, 375);
    legende->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    texte_entier(legende, chaine(desc_.chaine_de_resultat(i)), legende->font());
    const QColor rouge(255, 0, 0);
    const QColor texte = palette().color(QPalette::WindowText);
    switch (r) {
      case LigneResultat::region:
        texte_long(valeur(QStringLiteral("Label_hisubcooltexte"), 3480, haut, 2175, 320, rouge));
        break;
      case LigneResultat::ecoulement:
        texte_long(valeur(QStringLiteral("Label_flowpatterntexte"), 3480, haut, 2175,
                          d3 ? 315 : 320, rouge));
        break;
      case LigneResultat::critique:
        texte_long(valeur(QStringLiteral("Label_critiquetexte"), 3480, haut, 2175,
                          desc_.cas == Cas::D1_D2 ? 320 : 315, rouge));
        break;
      case LigneResultat::limite: {
        // The longest result text: it takes the row's width up to the right-hand column, and
        // its height stops short of the next row, so that a wrapped text never reaches into it.
        const int droite = std::min(desc_.gauche_texte, desc_.gauche_cadre) - 120;
        const int suivante = i + 1 < desc_.resultats.size() ? desc_.haut_resultat(i + 1) : haut + 495;
        texte_long(valeur(QStringLiteral("Label_limitecpressiontexte"), 2880, haut,
                          std::max(3375, droite - 2880), std::min(435, suivante - haut - 60),
                          rouge));
        break;
      }
      case LigneResultat::section_requise:
      case LigneResultat::section_selectionnee: {
        const bool requise = r == LigneResultat::section_requise;
        valeur(requise ? QStringLiteral("Label_sectionrequisetexte")
                       : QStringLiteral("Label_sectionselectetexte"),
               2880, haut, 1335, 375, texte);
        valeur(requise ? QStringLiteral("Label_sectionrequisetexte1")
                       : QStringLiteral("Label_sectionselectetexte1"),
               4920, haut, 1335, 375, texte);
        const QString e = requise ? QStringLiteral("0") : QStringLiteral("1");
        ajouter_label(QStringLiteral("Label_sectiontexte1_") + e, QStringLiteral("cm2"), gu + 0,
                      haut + 80);
        ajouter_label(QStringLiteral("Label_sectiontexte2_") + e, QStringLiteral("in2"),
                      gu + 2040, haut + 80);
        break;
      }
      case LigneResultat::orifice: {
        QLabel* o = valeur(QStringLiteral("Label_orificetexte"), 4200, haut, 735, 375,
                           QColor(0, 0, 255));
        o->setFont(police(12, true));
        break;
      }
      case LigneResultat::debit_maxi:
        valeur(QStringLiteral("Label_debit_maxikg"), 2880, haut, 1335, 315, texte);
        valeur(QStringLiteral("Label_debitmaxilbs"), 4920, haut, 1335, 315, texte);
        ajouter_label(QStringLiteral("Label_debitmaxikgtexte"), desc_.unite_debit_si, gu, haut + 60);
        ajouter_label(QStringLiteral("Label_debitmaxilbstexte"), desc_.unite_debit_us, gu + 2040,
                      haut + 60);
        break;
    }
  }

  // Right-hand column.
  // The case's heading names the standard's clause, in the program's language.
  l = ajouter_label(QStringLiteral("Label_api"), entete_cas(desc_), 6960, 240, 4335, 735);
  l->setFont(police(12, true));
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
  l->setFrameShape(QFrame::Box);
  l->setAutoFillBackground(true);
  {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, kFondTitre);
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
  }
  l = ajouter_label(QStringLiteral("Label_texte"), chaine(desc_.chaine_texte), desc_.gauche_texte,
                    desc_.haut_texte, desc_.largeur_texte, desc_.hauteur_texte);
  l->setFont(police(9.75, true, true));
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
  {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 192));
    l->setPalette(p);
  }
  ajuster_texte(l, l->text());  // a long description shrinks to its place
  auto* cadre = new QGroupBox(chaine(13), this);
  cadre->setObjectName(QStringLiteral("Frame_coeff"));
  cadre->setGeometry(px(desc_.gauche_cadre, desc_.haut_cadre, desc_.largeur_cadre, 2055));
  cadre->setFont(police(8.25, false, true));
  const int hauts[] = {240, 960, 1200, 1440};
  const int hauteurs[] = {615, 255, 255, 255};
  for (int i = 0; i < 4; ++i) {
    auto* c = new QLabel(chaine(9 + i), cadre);
    c->setObjectName(QStringLiteral("Label_coefficient%1").arg(i + 1));
    c->setGeometry(px(240, hauts[i], i == 3 ? 3615 : 3735, hauteurs[i]));
    c->setFont(police(8.25, true));
    c->setWordWrap(true);
    ajuster_texte(c, c->text());
    labels_.insert(c->objectName(), c);
  }
  const QString noms[] = {QStringLiteral("item"), QStringLiteral("repere"), QStringLiteral("affaire")};
  const QString textes[] = {QStringLiteral("Item"),
                            texte_local(QStringLiteral("Repère"), QStringLiteral("Tag")),
                            texte_local(QStringLiteral("Affaire"), QStringLiteral("Job"))};
  const int longueurs[] = {3, 20, 30};
  for (int i = 0; i < 3; ++i) {
    const int haut = desc_.hauts_entete.value(i);
    l = ajouter_label(QStringLiteral("Label_") + noms[i], textes[i], 7200, haut + 40);
    l->setFont(police(8.25, true));
    l->adjustSize();
    auto* b = new QLineEdit(this);
    b->setObjectName(QStringLiteral("saisie_") + noms[i]);
    b->setGeometry(px(8040, haut, 1815, 285));
    b->setAlignment(Qt::AlignCenter);
    b->setMaxLength(longueurs[i]);
    entete_.append(b);
  }

  // Bottom row.
  Image_calcul = new QLabel(this);
  Image_calcul->setObjectName(QStringLiteral("Image_calcul"));
  Image_calcul->setPixmap(fleche());
  Image_calcul->setAlignment(Qt::AlignCenter);
  Image_calcul->resize(px(480), px(480));
  Image_calcul->hide();
  Cmd_calcul =
      new QPushButton(texte_local(QStringLiteral("Calcul"), QStringLiteral("Calculate")), this);
  Cmd_calcul->setObjectName(QStringLiteral("Cmd_calcul"));
  // As wide as designed, or wider where its caption needs it ("Calculate" in bold): never cut.
  Cmd_calcul->resize(std::max(px(735), Cmd_calcul->sizeHint().width()), px(615));
  Cmd_calcul->setEnabled(false);
  cmd_print = new QPushButton(this);
  cmd_print->setObjectName(QStringLiteral("cmd_print"));
  cmd_print->setIcon(QIcon(dessins::imprimante({32, 32})));
  cmd_print->setIconSize({32, 32});
  cmd_print->resize(px(735), px(615));
  cmd_print->setEnabled(false);
  Cmd_exit = new QPushButton(this);
  Cmd_exit->setObjectName(QStringLiteral("Cmd_exit"));
  Cmd_exit->setIcon(QIcon(dessins::sortie({32, 32})));
  Cmd_exit->setIconSize({32, 32});
  Cmd_exit->resize(px(735), px(615));
  connect(Cmd_calcul, &QPushButton::clicked, this, &Feuille_cas::calcul_omega);
  connect(cmd_print, &QPushButton::clicked, this, &Feuille_cas::impression_calcul);
  connect(Cmd_exit, &QPushButton::clicked, this, &QWidget::close);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, &Feuille_cas::tic);
  Timer1->start();
}

void Feuille_cas::placer_rangee_du_bas() {
  // u is three screen pixels; W and H the outer measures, the placement counts from them.
  const int u = 3;
  const int W = width() + 2 * kBordure;
  const int H = height() + kTitre + 2 * kBordure;
  Cmd_exit->move(W - Cmd_exit->width() - 15 * u, H - Cmd_exit->height() - 20 * u);
  cmd_print->move(Cmd_exit->x() - cmd_print->width() - u, H - cmd_print->height() - 20 * u);
  Cmd_calcul->move(cmd_print->x() - Cmd_calcul->width() - u, H - Cmd_calcul->height() - 20 * u);
  Image_calcul->move(Cmd_calcul->x() - Image_calcul->width() - u,
                     H - Image_calcul->height() - 20 * u);
}

void Feuille_cas::brancher_saisies() {
  chaine_ = new ChaineSaisie(this);
  const int n = saisies_.size();
  for (int k = 0; k < n; ++k) {
    const SaisieCas& s = desc_.saisies[k];
    QLineEdit* b = saisies_[k];
    const FiltreTouches filtre =
        s.genre == GenreSaisie::numerique ? FiltreTouches::NumeriqueSigne : FiltreTouches::Libre;
    ChampSaisie c(b, filtre, [this, k] { entree(k); });
    if (k > 0) c.haut = [this, k] { ChaineSaisie::aller(saisies_[k - 1]); };
    c.clic = [this, k] { clic(k); };
    c.prise_focus = [this, k] { prise_focus(k); };
    c.tabulation = true;
    c.selection_retour_arriere = false;  // Backspace deletes the character before the caret
    if (s.genre == GenreSaisie::oui_non) {
      // Letters pass; digits, space and the other signs below ":" do not, but "." and "-"
      // reach the box, which then empties itself.
      c.touche = [](const QKeyEvent& e) {
        const QString t = e.text();
        if (t.isEmpty() || !t.at(0).isPrint()) return false;
        const QChar ch = t.at(0);
        return ch.unicode() < 58 && ch != QLatin1Char('.') && ch != QLatin1Char('-');
      };
    }
    chaine_->ajouter(c);
    connect(b, &QLineEdit::textChanged, this, [this, k](const QString& t) { changement(k, t); });
  }
  for (int i = 0; i < entete_.size(); ++i) {
    QLineEdit* b = entete_[i];
    ChampSaisie c(b, FiltreTouches::Libre, [this, i] {
      if (i < 2 && !entete_[i]->text().isEmpty()) ChaineSaisie::aller(entete_[i + 1]);
    });
    c.tabulation = true;
    c.selection_retour_arriere = false;
    if (desc_.majuscules_repere && i == 1) {
      c.perte_focus = [b] { b->setText(b->text().toUpper()); };
    }
    chaine_->ajouter(c);
  }
}

void Feuille_cas::ordre_tabulation() {
  QList<QWidget*> ordre;
  auto b = [this](const char* nom) { return static_cast<QWidget*>(boite(QLatin1String(nom))); };
  if (desc_.cas == Cas::D1_D2) ordre << Cmd_exit << b("saisie_vapo");
  ordre << b("saisie_tarage") << b("saisie_surpression") << b("saisie_fluide");
  const int depuis = saisies_.indexOf(boite(QStringLiteral("saisie_temp_f")));
  for (int k = depuis; k < saisies_.size(); ++k) ordre << saisies_[k];
  ordre << Cmd_calcul << entete_[0] << entete_[1];
  switch (desc_.cas) {
    case Cas::D1_D2: ordre << entete_[2] << cmd_print; break;
    case Cas::D3: ordre << Cmd_exit << cmd_print << entete_[2]; break;
    default: ordre << Cmd_exit << entete_[2] << cmd_print; break;
  }
  for (int i = 1; i < ordre.size(); ++i) setTabOrder(ordre[i - 1], ordre[i]);
}

QLineEdit* Feuille_cas::boite(const QString& nom) const {
  for (QLineEdit* b : saisies_) {
    if (b->objectName() == nom) return b;
  }
  for (QLineEdit* b : entete_) {
    if (b->objectName() == nom) return b;
  }
  return nullptr;
}

QLabel* Feuille_cas::label(const QString& nom) const { return labels_.value(nom); }

void Feuille_cas::stocker_saisie(int k, const QString& texte) {
  const SaisieCas& s = desc_.saisies[k];
  DonneesCas& d = donnees_cas();
  switch (s.genre) {
    case GenreSaisie::numerique:
      s.stocker(d, valeur_saisie(texte));
      break;
    case GenreSaisie::fluide:
      d.nomfluide = texte;
      break;
    case GenreSaisie::oui_non:
      // Only a yes or no letter stands in the box; an empty box means no rupture disc.
      if (s.champ_texte) d.*s.champ_texte = texte.isEmpty() ? QStringLiteral("N") : valeur_oui_non(texte);
      break;
  }
}

void Feuille_cas::changement(int k, const QString& texte) {
  const SaisieCas& s = desc_.saisies[k];
  // The sheet prints the boxes as they stand: a change makes the last results stale.
  cmd_print->setEnabled(false);
  switch (s.genre) {
    case GenreSaisie::numerique:
      // Pasted and dropped text already passed the field chain's filter, as typed text does.
      break;
    case GenreSaisie::fluide:
      if (desc_.fluide_desactive_calcul) Cmd_calcul->setEnabled(false);
      break;
    case GenreSaisie::oui_non: {
      const QString majuscules = texte.toUpper();
      if (majuscules != texte) {
        saisies_[k]->setText(majuscules);  // runs this rule again on the capitals
        return;
      }
      if (!texte.isEmpty() && !lettre_oui_non(texte)) {
        saisies_[k]->setText(QString());  // runs this rule again on the empty box
        return;
      }
      break;
    }
  }
  stocker_saisie(k, texte);
}

void Feuille_cas::entree(int k) {
  QLineEdit* b = saisies_[k];
  if (b->text().isEmpty()) return;
  if (b->objectName() == QLatin1String("saisie_surpression") && valeur_saisie(b->text()) > 25) {
    return;
  }
  if (k < saisies_.size() - 1) {
    ChaineSaisie::aller(saisies_[k + 1]);
  } else if (desc_.image_a_l_entree) {
    Image_calcul->show();
  }
}

void Feuille_cas::clic(int k) {
  const int n = saisies_.size();
  if (k == 0) {
    if (desc_.clic_desactive_calcul) Cmd_calcul->setEnabled(false);
    return;
  }
  if ((k < n - 1 && desc_.clic_desactive_calcul) || desc_.clic_dernier_desactive) {
    Cmd_calcul->setEnabled(false);
  }
  for (int j = 0; j < k; ++j) {
    if (!saisies_[j]->text().isEmpty()) continue;
    ChaineSaisie::aller(saisies_[j]);
    if (j < desc_.meneuses) return;  // an empty leading box ends the look
  }
  if (k == n - 1) Cmd_calcul->setEnabled(true);
}

void Feuille_cas::prise_focus(int k) {
  if (k == 1) {
    saisies_[0]->setText(donnees_cas().nomfluide.toUpper());
  }
  if (k == saisies_.size() - 1) Cmd_calcul->setEnabled(true);
}

bool Feuille_cas::changedetexte(bool a) {
  clignote_ = !a;
  return a;
}

void Feuille_cas::tic() {
  if (!Cmd_calcul->isEnabled()) return;
  Image_calcul->setVisible(changedetexte(clignote_));
}

void Feuille_cas::ecrire_saisies() {
  for (int k = 0; k < saisies_.size(); ++k) stocker_saisie(k, saisies_[k]->text());
}

QStringList Feuille_cas::textes_saisies() const {
  QStringList t;
  for (const QLineEdit* b : saisies_) t.append(b->text());
  return t;
}

void Feuille_cas::calcul_omega() {
  // A value the formulas cannot take is refused before anything is calculated, naming its box.
  const RefusSaisie refus = refus_saisie(desc_, textes_saisies());
  if (refus.boite >= 0) {
    effacer_resultats();
    boite_message(titre_programme(), refus.message);
    QLineEdit* boite = saisies_[refus.boite];
    ChaineSaisie::aller(boite);
    boite->selectAll();  // the refused value, ready to be typed over
    return;
  }
  DonneesCas& d = donnees_cas();
  // The calculation uses what this window shows, whatever another case window typed since.
  ecrire_saisies();
  const ResultatCalcul r = diphasique::calcul_omega(desc_.cas, d, tables_diphasiques());
  if (r.etat == ResultatCalcul::Etat::erreur) {
    // Nothing of a failed calculation is shown.
    effacer_resultats();
    boite_message(titre_programme(), r.message);
    return;
  }
  afficher_resultats(textes_resultats(r, d));
  if (r.etat == ResultatCalcul::Etat::trop_grande) {
    Cmd_calcul->setEnabled(false);
    cmd_print->setEnabled(false);
    boite_message(titre_programme(), r.message);
    return;
  }
  // What the sheet prints: this calculation, whatever another window calculates later.
  dernier_resultat_ = r;
  dernieres_donnees_ = d;
  cmd_print->setEnabled(true);
}

void Feuille_cas::effacer_resultats() {
  // No earlier result stays beside inputs it does not answer, nor is offered as a sheet.
  afficher_resultats(resultats_effaces(desc_));
  cmd_print->setEnabled(false);
}

void Feuille_cas::afficher_resultats(const QHash<QString, QString>& textes) {
  for (auto it = textes.constBegin(); it != textes.constEnd(); ++it) {
    QLabel* l = label(it.key());
    if (!l) continue;
    if (l->wordWrap()) {
      texte_entier(l, it.value(), polices_resultats_.value(it.key(), l->font()));
    } else {
      l->setText(it.value());
    }
  }
}

NoteCas Feuille_cas::feuille() const {
  QStringList entete;
  for (const QLineEdit* b : entete_) entete.append(b->text());
  return note_du_cas(desc_, dernier_resultat_, dernieres_donnees_, textes_saisies(), entete);
}

void Feuille_cas::impression_calcul() {
  const NoteCas f = feuille();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const IssueImpression r = imprimer(windowTitle().trimmed(), [&f](impression::Page& p) {
    return dessiner_note_cas(p, f);
  });
  QApplication::restoreOverrideCursor();
  if (!r.message.isEmpty()) avertir(titre_messages(), r.message);
}

}  // namespace orifex::diphasique
