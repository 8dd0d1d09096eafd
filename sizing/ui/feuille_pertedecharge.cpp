#include "sizing/ui/feuille_pertedecharge.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/langue.h"
#include "common/messages.h"
#include "common/nombres.h"
#include "common/noms_fenetres.h"
#include "common/registre_fenetres.h"
#include "common/ui/affichage.h"
#include "common/ui/chaine_saisie.h"
#include "common/ui/mesures.h"
#include "common/ui/touches.h"
#include "sizing/perte_charge.h"
#include "common/ui/dessins.h"
#include "sizing/ui/installation.h"

namespace orifex {

namespace {
const QString kNom = fenetres::Feuille_pertedecharge;
}  // namespace

void declarer_fenetres_pertedecharge(RegistreFenetres& r) {
  r.declarer(kNom, [] { Feuille_pertedecharge::afficher(); });
}

Feuille_pertedecharge* Feuille_pertedecharge::afficher() {
  auto* f = afficher_fenetre<Feuille_pertedecharge>(kNom);
  ChaineSaisie::aller(f->saisie_densite);
  return f;
}

Feuille_pertedecharge::Feuille_pertedecharge(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(kNom);
  setWindowTitle(chaine(146));
  setStyleSheet(QStringLiteral("QWidget#%1 { background: rgb(192,192,255); }").arg(kNom));
  resize(px(7770), px(6165));

  auto nomme = [](auto* w, const char* nom) {
    w->setObjectName(QString::fromLatin1(nom));
    return w;
  };
  Label_texte = nomme(new QLabel(chaine(154), this), "Label_texte");
  Image_formuleperte = nomme(new QLabel(this), "Image_formuleperte");
  Image_formuleperte->setTextFormat(Qt::RichText);
  Image_formuleperte->setText(QStringLiteral(
      "<span style='font-size:14pt'>P = 48.6 &times; s &times; L &times; "
      "Q<sup>1.82</sup> / D<sup>4.82</sup></span>"));
  Image_formuleperte->setAlignment(Qt::AlignCenter);
  Label_formule = nomme(new QLabel(chaine(155), this), "Label_formule");
  QFont f = Label_formule->font();
  f.setBold(true);
  f.setItalic(true);
  Label_formule->setFont(f);
  Label_formule->setAlignment(Qt::AlignCenter);

  auto* g = new QGridLayout(this);
  g->addWidget(Label_texte, 0, 0, 1, 3);
  g->addWidget(Image_formuleperte, 1, 0, 1, 3);
  g->addWidget(Label_formule, 2, 0, 1, 3);
  struct Ligne {
    const char* libelle;
    int code;
    const char* boite;
    const char* symbole_nom;
    const char* symbole;
    QLineEdit*& saisie;
  };
  Ligne lignes[] = {{"Label_densite", 156, "saisie_densite", "Label_s", "s", saisie_densite},
                    {"Label_longueur", 157, "saisie_longueur", "Label_l", "L", saisie_longueur},
                    {"Label_debit", 158, "saisie_debit", "Label_q", "Q", saisie_debit},
                    {"Label_diametre", 159, "saisie_diametre", "Label_d", "D", saisie_diametre}};
  int rang = 3;
  for (Ligne& l : lignes) {
    auto* libelle = nomme(new QLabel(chaine(l.code), this), l.libelle);
    libelle->setWordWrap(true);
    l.saisie = nomme(new QLineEdit(this), l.boite);
    l.saisie->setMaxLength(8);
    g->addWidget(libelle, rang, 0);
    g->addWidget(l.saisie, rang, 1);
    g->addWidget(nomme(new QLabel(QString::fromLatin1(l.symbole), this), l.symbole_nom), rang, 2);
    ++rang;
  }
  auto* libelle_pression = nomme(new QLabel(chaine(160), this), "Label_pression");
  libelle_pression->setWordWrap(true);
  Label_resultat = nomme(new QLabel(this), "Label_resultat");
  Label_resultat->setFrameShape(QFrame::Panel);
  Label_resultat->setFrameShadow(QFrame::Sunken);
  g->addWidget(libelle_pression, rang, 0);
  g->addWidget(Label_resultat, rang, 1);
  g->addWidget(nomme(new QLabel(QStringLiteral("P"), this), "Label_p"), rang, 2);
  ++rang;
  Cmd_calcul = nomme(
      new QPushButton(texte_local(QStringLiteral("Calcul"), QStringLiteral("Calculate")), this),
      "Cmd_calcul");
  QFont fc = Cmd_calcul->font();
  fc.setBold(true);
  Cmd_calcul->setFont(fc);
  Cmd_calcul->hide();
  Cmd_calcul->setText(avec_touche_acces(Cmd_calcul->text()));
  Cmd_exit = nomme(new QPushButton(dessins::bouton_barre(24), QString(), this), "Cmd_exit");
  Cmd_exit->setToolTip(chaine(56));
  g->addWidget(Cmd_calcul, rang, 0);
  g->addWidget(Cmd_exit, rang, 2);

  // Enter in a filled box moves on; in the diameter it goes on to the Calcul button. A click
  // goes to the first empty box above.
  chaine_ = new ChaineSaisie(this);
  QLineEdit* boites[] = {saisie_densite, saisie_longueur, saisie_debit, saisie_diametre};
  for (int i = 0; i < 4; ++i) {
    QLineEdit* b = boites[i];
    QLineEdit* suivante = i < 3 ? boites[i + 1] : nullptr;
    QLineEdit* precedente = i > 0 ? boites[i - 1] : nullptr;
    ChampSaisie c(
        b, FiltreTouches::Numerique,
        [this, b, suivante] {
          if (b->text().isEmpty()) return;
          if (suivante) {
            ChaineSaisie::aller(suivante);
          } else {
            // The keys go on to the button they made appear: Enter again calculates.
            Cmd_calcul->show();
            donner_focus_visible(Cmd_calcul);
          }
        },
        precedente ? std::function<void()>([precedente] { ChaineSaisie::aller(precedente); })
                   : std::function<void()>(),
        [boites, i] {
          for (int j = 0; j < i; ++j) {
            if (boites[j]->text().isEmpty()) {
              ChaineSaisie::aller(boites[j]);
              return;
            }
          }
        });
    // Calcul shows once the keys reach the diameter, so that its access key calculates from
    // the box as Enter does.
    if (!suivante) c.prise_focus = [this] { Cmd_calcul->show(); };
    chaine_->ajouter(c);
  }
  connect(Cmd_calcul, &QPushButton::clicked, this, [this] { calcul(); });
  connect(Cmd_exit, &QPushButton::clicked, this, [this] { close(); });
  Cmd_calcul->installEventFilter(this);
  Cmd_exit->installEventFilter(this);
  // Escape closes as the exit button does, asking first over typed values.
  saisie_.retenir(this);
  demander_avant_de_fermer(this, {[this] { return saisie_.changee(this); }});
}

bool Feuille_pertedecharge::eventFilter(QObject* objet, QEvent* event) {
  if (event->type() != QEvent::KeyPress || (objet != Cmd_calcul && objet != Cmd_exit)) {
    return QWidget::eventFilter(objet, event);
  }
  const auto* k = static_cast<const QKeyEvent*>(event);
  if (k->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
  const bool avant = k->key() == Qt::Key_Tab;
  const bool arriere = k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Up;
  if (!avant && !arriere) return false;
  if (objet == Cmd_calcul) {
    if (!arriere) return false;  // on to the exit
    ChaineSaisie::aller(saisie_diametre);
  } else if (avant) {
    ChaineSaisie::aller(saisie_densite);
  } else if (Cmd_calcul->isVisible()) {
    donner_focus_visible(Cmd_calcul);
  } else {
    ChaineSaisie::aller(saisie_diametre);
  }
  return true;
}

void Feuille_pertedecharge::calcul() {
  QLineEdit* const boites[] = {saisie_densite, saisie_longueur, saisie_debit, saisie_diametre};
  const int legendes[] = {156, 157, 158, 159};
  QList<BoiteALire> a_lire;
  for (int i = 0; i < 4; ++i) a_lire.append({chaine(legendes[i]), boites[i]->text()});
  const BoitesLues lues = lire_boites(a_lire);
  if (!lues.ok()) {
    Label_resultat->clear();
    avertir(chaine(146), lues.message);
    ChaineSaisie::aller(boites[lues.refusee]);
    return;
  }
  const QList<double>& v = lues.valeurs;
  const ResultatPerteCharge r = perte_de_charge({v[0], v[1], v[2], v[3]});
  if (!r.ok) {
    Label_resultat->clear();
    avertir(chaine(146), r.message);
    ChaineSaisie::aller(saisie_diametre);
    return;
  }
  Label_resultat->setText(r.texte);
}

}  // namespace orifex
