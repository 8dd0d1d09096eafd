#include "quotation/ui/feuille_offre.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "cadre/ui/lecture_dite.h"
#include "common/lanceur.h"
#include "quotation/boites_offre.h"
#include "quotation/clients.h"
#include "quotation/offres.h"
#include "quotation/ui/attente_offres.h"
#include "quotation/ui/cadre_offre.h"
#include "affaire/article.h"
#include "cadre/barre_etat.h"
#include "common/langue.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "cadre/saisie_fluide.h"
#include "cadre/ui/cadre.h"
#include "quotation/nouvelle_offre.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "common/ui/chaine_saisie.h"
#include "common/ui/touches.h"
#include "quotation/ui/installation.h"
#include "common/noms_fenetres.h"

namespace orifex {

namespace {

const QString kNom = fenetres::Feuille_offre;

void declarer(RegistreFenetres& r) {
  r.declarer(kNom, [] {
  if (QWidget* w = fenetre_chargee(kNom)) {
    w->show();
    w->raise();
    w->activateWindow();
    return;
  }
  auto* f = new Feuille_offre(fenetre_cadre());
  enregistrer_fenetre_offre(kNom, f);
  f->setWindowModality(Qt::ApplicationModal);
  centrer_ecran(f);
  f->show();
});
}

template <typename W>
W* nomme(W* w, const char* nom) {
  w->setObjectName(QLatin1String(nom));
  return w;
}

bool chiffre(const QKeyEvent& k) {
  return k.text().size() == 1 && k.text().at(0) >= QLatin1Char('0') &&
         k.text().at(0) <= QLatin1Char('9');
}

// The customer and request boxes are typed at their end: the caret goes there before each
// key, and Backspace in an empty box beeps.
std::function<bool(const QKeyEvent&)> frappe_en_fin(QLineEdit* b) {
  return [b](const QKeyEvent& k) {
    b->setCursorPosition(b->text().size());
    if (k.key() == Qt::Key_Backspace && b->text().isEmpty()) {
      QApplication::beep();
      return true;
    }
    return false;
  };
}

// Upper case in the box, as its member keeps it, the caret at the end.
void majuscules(QLineEdit* b) {
  const QString haut = b->text().toUpper();
  if (haut != b->text()) {
    const QSignalBlocker bloque(b);
    b->setText(haut);
  }
  b->setCursorPosition(b->text().size());
}

}  // namespace

void declarer_fenetres_offre(RegistreFenetres& r) { declarer(r); }

Feuille_offre::Feuille_offre(QWidget* parent) : QDialog(parent) {
  setObjectName(kNom);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(192, 192, 255));
  setPalette(p);
  setAutoFillBackground(true);
  construire();
  // Its designed size (11100 x 6060 twips), never less than its controls need.
  resize(QSize(740, 404).expandedTo(minimumSizeHint()));
  charger();
  // Escape goes back as Cmd_revenir does, asking first when a header or item was typed; with
  // the item list open it closes that list alone.
  demander_avant_de_fermer(
      this, {[this] { return saisie_.changee(this); }, [this] { revenir(); },
      [this] {
        if (!List_item->isVisible()) return false;
        List_item->hide();
        donner_focus_visible(cmd_listeitem);
        return true;
      }});
}

bool Feuille_offre::ajout() const { return etat_programme.ajout_item == 1; }

QString Feuille_offre::item_saisi() const {
  return item_offre(saisie_item->text(), Check_variante->isChecked());
}

void Feuille_offre::saisir(BoiteOffre b, const QString& texte) {
  saisir_boite_offre(article_courant, etat_programme, b, texte);
}

void Feuille_offre::suivre(QLineEdit* boite, BoiteOffre b) {
  connect(boite, &QLineEdit::textChanged, this, [this, boite, b] {
    if (boite_en_majuscules(b)) majuscules(boite);
    saisir(b, boite->text());
  });
}

void Feuille_offre::construire() {
  auto* principal = new QHBoxLayout(this);

  // Customer choice
  auto* gauche = new QVBoxLayout;
  Label_pays = nomme(new QLabel(this), "Label_pays");
  Option_france = nomme(new QRadioButton(this), "Option_france");
  Option_etranger = nomme(new QRadioButton(this), "Option_etranger");
  Label_choixclient = nomme(new QLabel(this), "Label_choixclient");
  List_client = nomme(new QListWidget(this), "List_client");
  List_client->setMinimumWidth(230);
  // Without customers yet, the list still shows that Tab stopped on it.
  focus_visible_si_vide(List_client);
  Cmd_fichierclient =
      nomme(new QPushButton(QStringLiteral("Fichier client"), this), "Cmd_fichierclient");
  Cmd_fichierclient->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  gauche->addWidget(Label_pays);
  gauche->addWidget(Option_france);
  gauche->addWidget(Option_etranger);
  gauche->addWidget(Label_choixclient);
  gauche->addWidget(List_client, 1);
  gauche->addWidget(Cmd_fichierclient);
  principal->addLayout(gauche);

  // Header and item
  auto* droite = new QGridLayout;
  const auto ligne = [&](int n, const char* nom_label, const char* nom_boite, int longueur) {
    labels_[static_cast<std::size_t>(n)] = nomme(new QLabel(this), nom_label);
    auto* b = nomme(new QLineEdit(this), nom_boite);
    b->setMaxLength(longueur);
    droite->addWidget(labels_[static_cast<std::size_t>(n)], n, 0);
    droite->addWidget(b, n, 1);
    return b;
  };
  saisie_nomclient = ligne(0, "Label_nomclient", "saisie_nomclient", LARGEUR_CLIENT_SAISI);
  saisie_numerodemande = ligne(1, "Label_numerodemande", "saisie_numerodemande", 22);
  saisie_nomaffaire = ligne(2, "Label_nomaffaire", "saisie_nomaffaire", 22);
  saisie_datedemande = ligne(3, "Label_dateaffaire", "saisie_datedemande", 10);
  saisie_offrenumero = ligne(4, "Label_numeroffre", "saisie_offrenumero", 8);
  saisie_item = ligne(5, "Label_item", "saisie_item", 4);
  saisie_repere = ligne(6, "Label_repere", "saisie_repere", 20);
  saisie_revision = ligne(7, "Label_revision", "saisie_revision", 2);
  saisie_quantite = ligne(8, "Label_quantite", "saisie_quantite", 3);
  // The quotation number is the window's own: "OF" & number & "_" & letter can exceed the 8
  // characters that could be typed.
  saisie_offrenumero->setMaxLength(10);
  saisie_offrenumero->setReadOnly(true);
  auto* date_hint = nomme(new QLabel(texte_date_a_saisir(), this), "Label_date");
  droite->addWidget(date_hint, 3, 2);
  cmd_listeitem = nomme(new QPushButton(this), "cmd_listeitem");
  cmd_listeitem->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
  cmd_listeitem->hide();
  droite->addWidget(cmd_listeitem, 5, 2);
  Check_variante = nomme(new QCheckBox(this), "Check_variante");
  droite->addWidget(Check_variante, 7, 2);
  List_item = nomme(new QListWidget(this), "List_item");
  List_item->setSelectionMode(QAbstractItemView::NoSelection);
  List_item->setFocusPolicy(Qt::NoFocus);
  List_item->hide();
  droite->addWidget(List_item, 0, 3, 9, 1);

  Cmd_revenir = bouton_image(this, QStringLiteral("Cmd_revenir"),
                             style()->standardIcon(QStyle::SP_ArrowBack), chaine(693));
  cmd_exit = bouton_image(this, QStringLiteral("cmd_exit"),
                          style()->standardIcon(QStyle::SP_DialogCloseButton), chaine(56));
  Cmd_enregistrement =
      bouton_image(this, QStringLiteral("Cmd_enregistrement"),
                   style()->standardIcon(QStyle::SP_DialogSaveButton), chaine(695));
  Image_enreg = nomme(new QLabel(this), "Image_enreg");
  Image_enreg->setPixmap(style()->standardIcon(QStyle::SP_ArrowRight).pixmap(24, 24));
  // Its room is kept while it is hidden: the back and close buttons never move under the
  // pointer when it shows.
  QSizePolicy garde = Image_enreg->sizePolicy();
  garde.setRetainSizeWhenHidden(true);
  Image_enreg->setSizePolicy(garde);
  Image_enreg->hide();
  for (QPushButton* b :
       {Cmd_revenir, cmd_exit, Cmd_enregistrement, cmd_listeitem, Cmd_fichierclient}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(Cmd_revenir);
  boutons->addWidget(cmd_exit);
  boutons->addWidget(Image_enreg);
  boutons->addWidget(Cmd_enregistrement);
  droite->addLayout(boutons, 9, 0, 1, 4);
  principal->addLayout(droite, 1);
  construire_chaine();
  // Tab walks the boxes down, each small button beside its box, then the save button before
  // the back and close buttons: an added item (its item-list button shown) has the same stops
  // after the quantity as a new quotation, and Tab there reaches the save, never the X.
  const QList<QWidget*> ordre = {saisie_nomclient, saisie_numerodemande, saisie_nomaffaire,
                                 saisie_datedemande, saisie_offrenumero, saisie_item,
                                 cmd_listeitem, saisie_repere, saisie_revision, Check_variante,
                                 saisie_quantite, Cmd_enregistrement, Cmd_revenir, cmd_exit};
  for (int i = 1; i < ordre.size(); ++i) setTabOrder(ordre[i - 1], ordre[i]);

  // Members follow the boxes.
  suivre(saisie_nomclient, BoiteOffre::Client);
  suivre(saisie_numerodemande, BoiteOffre::NumDemande);
  suivre(saisie_nomaffaire, BoiteOffre::Affaire);
  suivre(saisie_datedemande, BoiteOffre::DateDemande);
  const auto item_suit = [this] { saisir(BoiteOffre::Item, item_saisi()); };
  connect(saisie_item, &QLineEdit::textChanged, this, item_suit);
  connect(Check_variante, &QCheckBox::clicked, this, item_suit);
  suivre(saisie_repere, BoiteOffre::Repere);
  suivre(saisie_revision, BoiteOffre::Revision);
  suivre(saisie_quantite, BoiteOffre::Quantite);
  connect(saisie_quantite, &QLineEdit::textChanged, this, [this] {
    Cmd_enregistrement->setEnabled(true);
    Image_enreg->show();
  });

  connect(Option_france, &QRadioButton::clicked, this, [this] {
    etat_programme.filtre_pays = 0;
    choixclient();
  });
  connect(Option_etranger, &QRadioButton::clicked, this, [this] {
    etat_programme.filtre_pays = 1;
    choixclient();
  });
  // A customer chosen fills the customer box: a click or Enter, then on to the request number;
  // the arrows or Space, staying in the list so that the next arrow can choose another.
  const auto prendre_client = [this](const QString& texte, bool avancer) {
    const QString nom = texte.trimmed();
    // A name from the customer file may be longer than what can be typed.
    saisie_nomclient->setMaxLength(
        std::max<int>(LARGEUR_CLIENT_SAISI, static_cast<int>(nom.size())));
    saisie_nomclient->setText(nom);
    if (avancer) donner_focus_visible(saisie_numerodemande);
  };
  choisir_nom_dans_liste(List_client, prendre_client);
  connect(Cmd_fichierclient, &QPushButton::clicked, this, [this] { fichier_client(); });
  connect(cmd_listeitem, &QPushButton::clicked, this, [this] { List_item->show(); });
  connect(Cmd_enregistrement, &QPushButton::clicked, this, [this] { enregistrer(); });
  connect(Cmd_revenir, &QPushButton::clicked, this, [this] { revenir(); });
  connect(cmd_exit, &QPushButton::clicked, this, [this] { sortir(); });
}

void Feuille_offre::construire_chaine() {
  chaine_ = new ChaineSaisie(this);
  auto aller = [](QLineEdit* cible) { return [cible] { ChaineSaisie::aller(cible); }; };
  // Every box's click runs the checks of the boxes above it.
  auto champ = [this](QLineEdit* b, FiltreTouches filtre, std::function<void()> entree,
                      std::function<void()> haut) {
    ChampSaisie c{b, filtre, std::move(entree), std::move(haut), [this, b] { clic_boite(b); }};
    // The save runs every check again, so Tab may pass from box to box.
    c.tabulation = true;
    return c;
  };
  {
    ChampSaisie c = champ(saisie_nomclient, FiltreTouches::Libre, aller(saisie_numerodemande), {});
    c.touche = frappe_en_fin(saisie_nomclient);
    c.selection_retour_arriere = false;
    chaine_->ajouter(c);
  }
  {
    ChampSaisie c = champ(
        saisie_numerodemande, FiltreTouches::Libre,
        [this] {
          if (controler(ControleEntete::NumDemande)) ChaineSaisie::aller(saisie_nomaffaire);
        },
        aller(saisie_nomclient));
    c.touche = frappe_en_fin(saisie_numerodemande);
    c.selection_retour_arriere = false;
    chaine_->ajouter(c);
  }
  chaine_->ajouter(champ(
      saisie_nomaffaire, FiltreTouches::Libre,
      [this] {
        if (controler(ControleEntete::Client) && controler(ControleEntete::Affaire)) {
          ChaineSaisie::aller(saisie_datedemande);
        }
      },
      aller(saisie_numerodemande)));
  {
    ChampSaisie c = champ(
        saisie_datedemande, FiltreTouches::Chiffres,
        [this] {
          switch (juger_date_demande(saisie_datedemande->text())) {
            case JugementDate::acceptee:
              ChaineSaisie::aller(saisie_repere);
              return;
            case JugementDate::incomplete:
              QApplication::beep();
              break;
            case JugementDate::impossible: {
              // A day the calendar does not have is said, naming the box; the text stays.
              const TexteControle t = refus_date_demande();
              message(t.titre, t.texte, false);
              break;
            }
          }
          saisie_datedemande->setFocus();
        },
        aller(saisie_nomaffaire));
    // Eight digits make a date: a ninth is let in with a beep.
    c.touche = [this](const QKeyEvent& k) {
      if (chiffre(k) && saisie_datedemande->text().size() > 7) QApplication::beep();
      return false;
    };
    c.perte_focus = [this] {
      saisie_datedemande->setText(date_demande_affichee(saisie_datedemande->text()));
    };
    chaine_->ajouter(c);
  }
  chaine_->ajouter(champ(saisie_offrenumero, FiltreTouches::Aucun, {}, {}));
  {
    ChampSaisie c = champ(
        saisie_item, FiltreTouches::Chiffres,
        [this] {
          saisir(BoiteOffre::Item, item_saisi());
          ChaineSaisie::aller(saisie_repere);
        },
        aller(saisie_datedemande));
    c.perte_focus = [this] { saisir(BoiteOffre::Item, item_saisi()); };
    chaine_->ajouter(c);
  }
  chaine_->ajouter(champ(
      saisie_repere, FiltreTouches::Libre,
      [this] {
        if (controler(ControleEntete::Repere)) ChaineSaisie::aller(saisie_revision);
      },
      aller(saisie_datedemande)));
  chaine_->ajouter(champ(saisie_revision, FiltreTouches::Chiffres, aller(saisie_quantite),
                         aller(saisie_repere)));
  chaine_->ajouter(champ(
      saisie_quantite, FiltreTouches::Chiffres,
      [this] {
        if (saisie_quantite->text().isEmpty()) QApplication::beep();
      },
      aller(saisie_revision)));
}

void Feuille_offre::text_langue() {
  setWindowTitle(chaine(683));
  Label_pays->setText(chaine(235));
  Option_france->setText(chaine(236));
  Option_etranger->setText(chaine(237));
  Label_choixclient->setText(chaine(238));
  static const int codes[] = {239, 240, 241, 242, 243, 244, 245, 246, 247};
  for (std::size_t i = 0; i < 9; ++i) labels_[i]->setText(chaine(codes[i]));
  Check_variante->setText(chaine(248));
  Cmd_revenir->setToolTip(chaine(693));
  cmd_exit->setToolTip(chaine(56));
  Cmd_enregistrement->setToolTip(chaine(695));
}

void Feuille_offre::charger() {
  const ArticleCourant& a = article_courant;
  EtatProgramme& e = etat_programme;
  Cmd_enregistrement->setEnabled(false);
  const QSignalBlocker bloque_quantite(saisie_quantite);
  // The item as the window opens; the boxes show it.
  ouvrir_item_offre(article_courant, e);
  if (!ajout()) {
    saisie_item->setText(a.item);
    for (QLineEdit* b : {saisie_nomclient, saisie_numerodemande, saisie_nomaffaire,
                         saisie_datedemande, saisie_repere, saisie_revision, saisie_quantite}) {
      b->clear();
    }
    e.indicateur_modif = 0;
    saisie_offrenumero->setText(nom_offre(e.numero, e.lettre_poste));
  } else {
    saisie_offrenumero->setText(a.offre_courante);
    saisie_nomclient->setMaxLength(
        std::max<int>(LARGEUR_CLIENT_SAISI, static_cast<int>(a.nom_du_client.size())));
    saisie_nomclient->setText(a.nom_du_client);
    saisie_numerodemande->setText(a.numero_demande);
    saisie_nomaffaire->setText(a.affaire);
    saisie_datedemande->setText(a.date_de_demande);
    saisie_revision->setText(QString::number(a.revision));
    saisie_item->setText(a.item);
    List_client->hide();
  }
}

void Feuille_offre::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!active_) {
    active_ = true;
    activer();
    saisie_.retenir(this);
    // A new quotation opens on the customer box, so that the first word typed lands in it
    // (an item added has its focus from the activation: the tag or the quantity box).
    if (!ajout()) donner_focus_visible(saisie_nomclient);
  }
}

void Feuille_offre::activer() {
  const ArticleCourant& a = article_courant;
  EtatProgramme& e = etat_programme;
  // Captions.
  text_langue();
  // A new quotation: the customer list, its proposed number and first item.
  if (!ajout()) {
    e.indicateur_modif = 0;
    List_client->show();
    saisie_offrenumero->setText(nom_offre(e.numero, e.lettre_poste));
    {
      const QSignalBlocker bloque(saisie_item);
      saisie_item->setText(numero_item_propose(e));
    }
    saisir(BoiteOffre::Item, item_saisi());
  } else {
    // An item added to a stored quotation: its header as stored, the customer fixed, the
    // focus on the first empty item box.
    saisie_offrenumero->setText(a.offre_courante);
    liste_item();
    cmd_listeitem->show();
    saisie_nomclient->setText(a.nom_du_client);
    {
      const QSignalBlocker bloque(saisie_numerodemande);
      saisie_numerodemande->setText(a.numero_demande);
    }
    saisie_nomaffaire->setText(a.affaire);
    saisie_datedemande->setText(a.date_de_demande);
    saisie_revision->setText(QString::number(a.revision));
    {
      const QSignalBlocker bloque(saisie_item);
      saisie_item->setText(numero_item_propose(e));
    }
    saisir(BoiteOffre::Item, item_saisi());
    for (QWidget* w :
         {static_cast<QWidget*>(List_client), static_cast<QWidget*>(Label_pays),
          static_cast<QWidget*>(Option_france), static_cast<QWidget*>(Option_etranger),
          static_cast<QWidget*>(Label_choixclient), static_cast<QWidget*>(Cmd_fichierclient)}) {
      w->hide();
    }
    e.indicateur_modif = 1;
    if (saisie_repere->text().isEmpty()) {
      saisie_repere->setFocus();
    } else if (saisie_quantite->text().isEmpty()) {
      saisie_quantite->setFocus();
    }
  }
  // The customer list opens on the French customers.
  Option_france->setChecked(true);
  e.filtre_pays = 0;
  choixclient();
  // The revision as the item holds it.
  {
    const QSignalBlocker bloque(saisie_revision);
    saisie_revision->setText(QString::number(a.revision));
  }
}

void Feuille_offre::choixclient() {
  if (etat_programme.indicateur_modif == 1) return;
  List_client->clear();
  QApplication::processEvents();
  QString refus;
  List_client->addItems(
      liste_clients(chemin_fichier_clients(), etat_programme.filtre_pays, &refus));
  // The customers after a record that cannot be one are not listed: said, with the record.
  if (!refus.isEmpty()) avertir(windowTitle(), refus);
}

void Feuille_offre::liste_item() {
  EtatProgramme& e = etat_programme;
  ListeItems l;
  {
    LectureDite lecture(this, lecture_offre_dite(article_courant.offre_courante));
    l = orifex::liste_item(article_courant.offre_courante);
  }
  List_item->clear();
  // A quotation whose rows do not read lists its refusal, never the items around it.
  List_item->addItems(l.refus.isEmpty() ? l.lignes : QStringList{l.refus});
  e.compte_items = static_cast<std::int16_t>(l.compte_items);
}

QLineEdit* Feuille_offre::boite(ControleEntete c) const {
  switch (c) {
    case ControleEntete::Client:
      return saisie_nomclient;
    case ControleEntete::NumDemande:
      return saisie_numerodemande;
    case ControleEntete::Affaire:
      return saisie_nomaffaire;
    case ControleEntete::DateDemande:
      return saisie_datedemande;
    case ControleEntete::NumOffre:
      return saisie_offrenumero;
    case ControleEntete::Item:
      return saisie_item;
    case ControleEntete::Repere:
      return saisie_repere;
    case ControleEntete::Revision:
      return saisie_revision;
  }
  return nullptr;
}

void Feuille_offre::message(const QString& titre, const QString& texte, bool avertissement) {
  (avertissement ? avertir : informer)(titre, texte);
  // Once the balloon has closed, every choice stays as the engineer left it (the country, the
  // customer list and the customer picked in it, the item number and its variant): only what
  // the refused save may have moved is shown again, the quotation's next free number.
  saisie_offrenumero->setText(ajout() ? article_courant.offre_courante
                                      : nom_offre(etat_programme.numero, etat_programme.lettre_poste));
}

bool Feuille_offre::controler(ControleEntete c) {
  QLineEdit* b = boite(c);
  const bool vide = b->text().trimmed().isEmpty();
  if (vide) {
    const TexteControle t = texte_controle(c);
    message(t.titre, t.texte, false);
    b->setFocus();
  }
  if (c == ControleEntete::Repere) {
    majuscules(saisie_repere);
    saisir(BoiteOffre::Repere, saisie_repere->text());
  }
  return !vide;
}

bool Feuille_offre::chaine_controles(int jusqua) {
  for (int i = 0; i < jusqua && i < NOMBRE_CONTROLES_ENTETE; ++i) {
    if (!controler(static_cast<ControleEntete>(i))) return false;
  }
  return true;
}

void Feuille_offre::clic_boite(QLineEdit* b) {
  Cmd_enregistrement->setEnabled(false);
  const QLineEdit* ordre[] = {saisie_nomclient,   saisie_numerodemande, saisie_nomaffaire,
                              saisie_datedemande, saisie_offrenumero,   saisie_item,
                              saisie_repere,      saisie_revision,      saisie_quantite};
  for (int i = 0; i < 9; ++i) {
    if (ordre[i] == b) {
      chaine_controles(i);
      return;
    }
  }
}

void Feuille_offre::enregistrer() {
  const ArticleCourant& a = article_courant;
  EtatProgramme& e = etat_programme;
  // The checks of the boxes run on a save too: no row goes out with an empty header.
  if (!chaine_controles(NOMBRE_CONTROLES_ENTETE)) {
    Cmd_enregistrement->setEnabled(false);
    return;
  }
  saisie_datedemande->setText(date_demande_affichee(saisie_datedemande->text()));
  if (!date_demande_complete(saisie_datedemande->text())) {
    const TexteControle t = refus_date_demande();
    message(t.titre, t.texte, false);
    saisie_datedemande->setFocus();
    return;
  }
  if (saisie_quantite->text().isEmpty()) {
    QApplication::beep();
    saisie_quantite->setFocus();
    return;
  }
  // The row takes what the boxes show.
  majuscules(saisie_repere);
  appliquer_saisie_item(article_courant, e,
                        {saisie_datedemande->text(), item_saisi(), saisie_repere->text(),
                         saisie_revision->text(), saisie_quantite->text()});

  QApplication::setOverrideCursor(Qt::WaitCursor);
  ResultatEnregistrement r;
  {
    // Another workstation saving holds the save up: said after a second, and may be given up.
    AttenteBaseOffres attente(this);
    creatable(article_courant, e);
    r = enregtable(article_courant, e);
    // A commit given up without its answer may have been made: the store says so itself.
    if (attente.abandonnee() && r.issue != IssueEnregistrement::Enregistre && !r.incertain) {
      r.texte = attente_offres_abandonnee(texte_local(
          QStringLiteral("L'item n'est pas enregistré ; ses données restent à l'écran."),
          QStringLiteral("The item is not saved; its data stay on screen.")));
    }
  }
  QApplication::restoreOverrideCursor();

  if (r.issue != IssueEnregistrement::Enregistre) {
    const bool doublon = r.issue == IssueEnregistrement::Doublon;
    message(r.titre, r.texte, !doublon);
    if (doublon) {
      saisie_quantite->clear();
      Cmd_enregistrement->setEnabled(false);
    }
    saisie_item->setFocus();
    return;
  }
  decharge_feuilles(article_courant);
  ecrire_panneau(6, chaine(58) + a.offre_courante, true);
  ecrire_panneau(7, chaine(59) + a.item, true);
  hide();
  ouvrir_fenetre(fenetres::Feuille_item);
}

void Feuille_offre::revenir() {
  etat_programme.indicateur_modif = 1;
  RegistreFenetres& r = RegistreFenetres::instance();
  r.decharger(fenetres::Feuille_item);
  r.decharger(kNom);
  // The engineer is back on the entry window underneath, with its data and its OK button
  // offered again, and the frame has the keys with that focus drawn, once this window has gone.
  QPointer<QObject> saisie = r.fenetre(fenetre_saisie_fluide(article_courant.fluide));
  QPointer<QWidget> dessous = fenetre_cadre();
  QTimer::singleShot(0, qApp, [saisie, dessous] {
    if (auto* s = qobject_cast<SaisieFluide*>(saisie.data())) s->reprendre();
    rendre_les_touches(dessous);
  });
}

void Feuille_offre::reject() {
  // The close box leaves as "back": the item stays in the record (Escape asks first, above).
  revenir();
}

void Feuille_offre::sortir() {
  // The X throws the sized item away with the quotation in progress: asked first, as Escape
  // asks before typing is lost, whichever key or click reached it.
  if (!demander_abandon(this)) return;
  decharge_feuilles(article_courant);
  nouvelle_offre(article_courant, etat_programme);
}

void Feuille_offre::fichier_client() {
  if (!lancer_programme(QStringLiteral("orifexclient"))) {
    message(QStringLiteral("Fichier client"),
            texte_local(QStringLiteral("Le carnet d'adresses (orifexclient) ne peut pas être "
                                       "démarré : il manque dans le dossier du programme."),
                        QStringLiteral("The address book (orifexclient) cannot be started: it "
                                       "is missing from the program folder.")),
            true);
  }
  // The country chosen and the list stay as they were: coming back from the address book, the
  // list is read again for that country, with what the address book changed.
  relire_clients_ = true;
}

void Feuille_offre::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && relire_clients_ && isActiveWindow()) {
    relire_clients_ = false;
    const QString choisi = List_client->currentItem() ? List_client->currentItem()->text()
                                                      : QString();
    choixclient();
    const QList<QListWidgetItem*> meme = List_client->findItems(choisi, Qt::MatchExactly);
    if (!choisi.isEmpty() && !meme.isEmpty()) {
      const QSignalBlocker bloque(List_client->selectionModel());
      List_client->setCurrentItem(meme.first());
    }
  }
}

}  // namespace orifex
