#include "documents/ui/feuille_note.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QPointer>
#include <QScreen>
#include <QShortcut>

#include "common/fichier_client.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/noms_fenetres.h"
#include "common/registre_fenetres.h"
#include "common/ui/mesures.h"
#include "documents/note_page.h"
#include "documents/ui/dessins_documents.h"
#include "documents/ui/installation.h"
#include "affaire/article.h"
#include "affaire/etat.h"

namespace orifex {

namespace {

const QString kNom = fenetres::Feuille_note;

struct DefinitionBoite {
  const char* nom;
  int y, largeur, longueur, legende;
  bool chiffres;
};
const DefinitionBoite kBoites[kNombreBoitesNote] = {
    {"saisie_nomclient", 120, 2535, 22, 239, false},
    {"saisie_numerodemande", 600, 2535, 22, 240, false},
    {"saisie_nomaffaire", 1080, 2535, 22, 241, false},
    {"saisie_datedemande", 1560, 1095, 10, 242, true},
    {"saisie_item", 2040, 1095, 4, 244, true},
    {"saisie_repere", 2520, 2535, 20, 245, false},
    {"saisie_revision", 3000, 495, 2, 246, true},
    {"saisie_quantite", 3480, 495, 3, 247, true},
};

// Up arrow: the box before, in the window's order (the date box goes back to the job box, the
// tag box to the date box).
BoiteNote precedente(BoiteNote b) {
  switch (b) {
    case BoiteNote::client: return BoiteNote::client;
    case BoiteNote::demande: return BoiteNote::client;
    case BoiteNote::affaire: return BoiteNote::demande;
    case BoiteNote::date: return BoiteNote::affaire;
    case BoiteNote::item: return BoiteNote::date;
    case BoiteNote::repere: return BoiteNote::date;
    case BoiteNote::revision: return BoiteNote::repere;
    case BoiteNote::quantite: return BoiteNote::revision;
  }
  return b;
}

QFont police_gras_souligne() {
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(9.75);
  f.setBold(true);
  f.setUnderline(true);
  return f;
}

}  // namespace

void declarer_fenetres_note(RegistreFenetres& r) {
  r.declarer(kNom, [] { Feuille_note::afficher(); });
}

Feuille_note* Feuille_note::instance() {
  return qobject_cast<Feuille_note*>(RegistreFenetres::instance().fenetre(kNom));
}

void Feuille_note::afficher() {
  RegistreFenetres& r = RegistreFenetres::instance();
  r.decharger(kNom);
  QPointer<QWidget> dessous = QApplication::activeWindow();
  auto* f = new Feuille_note(dessous);
  r.enregistrer(kNom, f);
  f->exec();
  r.decharger(kNom);
  // However it closed (its exit, Escape and its question), the window it opened over has the
  // keys again.
  rendre_les_touches(dessous);
}

Feuille_note::Feuille_note(QWidget* parent) : QDialog(parent) {
  setObjectName(kNom);
  setWindowTitle(texte_local(QStringLiteral("Edition de la note de calcul"),
                             QStringLiteral("Printing the calculation note")));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(px(8625), px(5130));
  setStyleSheet(QStringLiteral("Feuille_note { background: #c0c0ff; }"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xff));
  setPalette(pal);

  Label_pays = new QLabel(this);
  Label_pays->setObjectName(QStringLiteral("Label_pays"));
  Label_pays->setGeometry(px(120, 120, 2895, 255));
  Label_pays->setFont(police_gras_souligne());
  Option_france = new QRadioButton(this);
  Option_france->setObjectName(QStringLiteral("Option_france"));
  Option_france->setGeometry(px(240, 480, 2052, 375));
  Option_etranger = new QRadioButton(this);
  Option_etranger->setObjectName(QStringLiteral("Option_etranger"));
  Option_etranger->setGeometry(px(240, 840, 2055, 255));
  connect(Option_france, &QRadioButton::clicked, this, [this] { choisir_pays(0); });
  connect(Option_etranger, &QRadioButton::clicked, this, [this] { choisir_pays(1); });
  Label_choixclient = new QLabel(this);
  Label_choixclient->setObjectName(QStringLiteral("Label_choixclient"));
  // Wide enough for the English caption too.
  Label_choixclient->setGeometry(px(120, 1320, 2835, 255));
  Label_choixclient->setFont(police_gras_souligne());
  List_client = new QListWidget(this);
  List_client->setObjectName(QStringLiteral("List_client"));
  List_client->setGeometry(px(120, 1800, 3252, 2400));
  construire_clavier_clients();

  for (int i = 0; i < kNombreBoitesNote; ++i) {
    const DefinitionBoite& d = kBoites[i];
    auto* l = new QLabel(this);
    l->setGeometry(px(3720, d.y, 1332, 252));
    l->setStyleSheet(QStringLiteral("background: #0000ff; color: white; font-size: 7pt;"));
    etiquettes_[i] = l;
    auto* b = new QLineEdit(this);
    b->setObjectName(QLatin1String(d.nom));
    b->setGeometry(px(5160, d.y, d.largeur, 285));
    b->setMaxLength(d.longueur);
    b->installEventFilter(this);
    boites_[i] = b;
    const auto boite = static_cast<BoiteNote>(i);
    connect(b, &QLineEdit::textEdited, this,
            [this, boite](const QString& t) { boite_modifiee(boite, t); });
  }
  saisie_nomclient = boites_[0];
  saisie_numerodemande = boites_[1];
  saisie_nomaffaire = boites_[2];
  saisie_datedemande = boites_[3];
  saisie_item = boites_[4];
  saisie_repere = boites_[5];
  saisie_revision = boites_[6];
  saisie_quantite = boites_[7];

  Label_date = new QLabel(texte_date_a_saisir(), this);
  Label_date->setObjectName(QStringLiteral("Label_date"));
  Label_date->setGeometry(px(6480, 1560, 735, 255));
  Label_date->setStyleSheet(
      QStringLiteral("background: #0000ff; color: white; border: 1px solid black; font-size: 6pt;"));
  Image_enreg = new QLabel(this);
  Image_enreg->setObjectName(QStringLiteral("Image_enreg"));
  Image_enreg->setGeometry(px(5760, 3960, 495, 735));
  Image_enreg->setPixmap(dessins::enregistre(Image_enreg->size()));
  Image_enreg->hide();

  const auto bouton = [this](const char* nom, QRect place, const QPixmap& image) {
    auto* b = new QPushButton(this);
    b->setObjectName(QLatin1String(nom));
    b->setGeometry(place);
    b->setIcon(QIcon(image));
    b->setIconSize(image.size());
    b->setAutoDefault(false);
    return b;
  };
  Cmd_impression = bouton("Cmd_impression", px(6360, 4200, 615, 615),
                          dessins::imprimante(QSize(32, 32)));
  Cmd_impression1 = bouton("Cmd_impression1", px(6960, 4200, 135, 615),
                           dessins::langue_impression(QSize(8, 36)));
  Cmd_exit = bouton("Cmd_exit", px(7320, 4200, 735, 615), dessins::sortie(QSize(32, 32)));
  Cmd_impression->setEnabled(false);
  Cmd_impression1->setEnabled(false);
  connect(Cmd_impression, &QPushButton::clicked, this, &Feuille_note::imprimer_note);
  connect(Cmd_impression1, &QPushButton::clicked, this, [this] {
    ouvrir_fenetre(fenetres::Feuille_impressionlangue);
    activation();
  });
  connect(Cmd_exit, &QPushButton::clicked, this, &QWidget::close);  // asks as Escape does
  construire_clavier_impression();

  // Opening: the French list, empty boxes, or the header of the quotation in progress.
  if (etat_programme.ajout_item == 1) {
    const ArticleCourant& a = article_courant;
    saisie_nomclient->setText(a.nom_du_client);
    saisie_numerodemande->setText(a.numero_demande);
    saisie_nomaffaire->setText(a.affaire);
    saisie_datedemande->setText(a.date_de_demande);
    saisie_revision->setText(QString::number(a.revision));
  }
  text_langue();
  Option_france->setChecked(true);
  choisir_pays(0);
  if (const QScreen* s = QApplication::primaryScreen()) {
    move(s->availableGeometry().center() - rect().center());
  }
  // The window opens on the customer box: the first word typed lands in it.
  donner_focus_visible(saisie_nomclient);
  // Escape leaves as the exit button does, but a header typed in is not lost unasked.
  saisie_.retenir(this);
  demander_avant_de_fermer(this, {[this] { return saisie_.changee(this); }, [this] { reject(); }});
}

void Feuille_note::activation() {
  // The captions again; the country chosen stays, and its customer list with it, when a window
  // over the note (the printing language, a message) closes.
  text_langue();
}

void Feuille_note::text_langue() {
  Label_pays->setText(chaine(235));
  Option_france->setText(chaine(236));
  Option_etranger->setText(chaine(237));
  Label_choixclient->setText(chaine(238));
  for (int i = 0; i < kNombreBoitesNote; ++i) etiquettes_[i]->setText(chaine(kBoites[i].legende));
}

void Feuille_note::choisir_pays(int filtre) {
  etat_programme.filtre_pays = static_cast<std::int16_t>(filtre);
  choixclient();
}

void Feuille_note::choixclient() {
  List_client->clear();
  List_client->addItems(
      clients_note(chemin_fichier_clients(), etat_programme.filtre_pays));
}

void Feuille_note::montrer_refus(const RefusNote& r) {
  afficher_bulle({r.titre, r.texte, 14, true, false});
  activation();
  QLineEdit* b = boite(r.boite);
  b->setFocus();
  b->end(false);
}

bool Feuille_note::controler(BoiteNote b) {
  const std::optional<RefusNote> r = controle_note(b, boite(b)->text());
  if (!r) return true;
  montrer_refus(*r);
  return false;
}

void Feuille_note::boite_modifiee(BoiteNote b, const QString& texte) {
  const QString montre =
      saisir_entete_note(article_courant, b, texte, etat_programme.ajout_item == 1);
  if (montre != texte) boite(b)->setText(montre);
  if (b == BoiteNote::quantite) {
    Cmd_impression->setEnabled(true);
    Cmd_impression1->setEnabled(true);
    Cmd_impression->show();
    Cmd_impression1->show();
    Image_enreg->show();
  }
}

void Feuille_note::touche_entree(BoiteNote b) {
  switch (b) {
    case BoiteNote::client: saisie_numerodemande->setFocus(); break;
    case BoiteNote::demande:
      if (controler(b)) saisie_nomaffaire->setFocus();
      break;
    case BoiteNote::affaire:
      if (controler(BoiteNote::client) && controler(b)) saisie_datedemande->setFocus();
      break;
    case BoiteNote::date: {
      const std::optional<QString> d =
          noter_date_note(article_courant, saisie_datedemande->text());
      if (!d) {
        // The text stays as typed, to be corrected.
        montrer_refus(saisie_datedemande->text().isEmpty()
                          ? *controle_note(BoiteNote::date, QString())
                          : refus_date());
        return;
      }
      saisie_datedemande->setText(*d);
      saisie_item->setFocus();
      break;
    }
    case BoiteNote::item: saisie_repere->setFocus(); break;
    case BoiteNote::repere:
      if (controler(b)) saisie_revision->setFocus();
      break;
    case BoiteNote::revision: saisie_quantite->setFocus(); break;
    case BoiteNote::quantite: break;
  }
}

int Feuille_note::index(QObject* o) const {
  for (int i = 0; i < kNombreBoitesNote; ++i) {
    if (boites_[i] == o) return i;
  }
  return -1;
}

bool Feuille_note::eventFilter(QObject* objet, QEvent* evenement) {
  const int i = index(objet);
  if (i < 0) return QDialog::eventFilter(objet, evenement);
  const auto b = static_cast<BoiteNote>(i);
  QLineEdit* e = boites_[i];
  switch (evenement->type()) {
    case QEvent::FocusIn:
      e->end(false);
      break;
    case QEvent::FocusOut:
      if (b == BoiteNote::item) noter_item_note(article_courant, e->text());
      break;
    case QEvent::MouseButtonPress: {
      // A click checks the boxes before, in entry order, and stops at the first that fails.
      for (BoiteNote avant : controles_avant(b)) {
        if (!controler(avant)) return true;
      }
      e->setFocus();
      e->end(false);
      return true;  // the caret stays at the end
    }
    case QEvent::MouseButtonDblClick:
      return true;
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(evenement);
      // Ctrl+A selects the whole text, which the next character or Backspace replaces: a
      // header filled from the quotation is retyped, never appended to.
      if (k->matches(QKeySequence::SelectAll)) {
        e->selectAll();
        return true;
      }
      switch (k->key()) {
        case Qt::Key_Tab:
          // From the quantity, the last box, Tab leaves the header for the print buttons.
          if (b == BoiteNote::quantite) return false;
          touche_entree(b);  // elsewhere Tab moves on as Enter does, with the same checks
          return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
          touche_entree(b);
          return true;
        case Qt::Key_Backtab:
          // Back from the customer, the first box, to the customer list before it.
          if (b == BoiteNote::client) return false;
          boite(precedente(b))->setFocus();
          return true;
        case Qt::Key_Up:
          boite(precedente(b))->setFocus();
          return true;
        case Qt::Key_Escape:
          return false;  // the window's way of closing, with its question
        case Qt::Key_Backspace:
          if (e->text().isEmpty()) {
            QApplication::beep();
          } else {
            if (!e->hasSelectedText()) e->end(false);
            e->backspace();  // the last character, or the whole selection
            emit e->textEdited(e->text());
          }
          return true;
        case Qt::Key_Delete:
          if (e->hasSelectedText()) {
            e->del();
            emit e->textEdited(e->text());
          }
          return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
          return true;  // the caret always stands at the end
        default:
          break;
      }
      const QString t = k->text();
      if (t.isEmpty() || k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return true;
      // Digits 0-9 only: QChar::isDigit also lets in the digits of other scripts.
      if (kBoites[i].chiffres &&
          !(t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9'))) {
        return true;
      }
      // A digit typed on a date shown in its printed form starts a new date: appended, it
      // would be cut at the box's ten characters into another date that reads as one
      // ("01/12/202" and 01122026 gave 01/12/2020). Typed whole, a date is read or refused.
      if (b == BoiteNote::date && e->text().contains(QLatin1Char('/'))) e->selectAll();
      if (!e->hasSelectedText()) {
        if (b == BoiteNote::date && e->text().size() >= 8) QApplication::beep();
        e->end(false);
      }
      return false;  // the box takes the character
    }
    default:
      break;
  }
  return QDialog::eventFilter(objet, evenement);
}

void Feuille_note::imprimer_note() {
  // A note is printed with its whole header (the quantity may be empty, not a text that is no
  // number).
  for (int i = 0; i < kNombreBoitesNote; ++i) {
    if (!controler(static_cast<BoiteNote>(i))) return;
  }
  if (const std::optional<QString> d =
          noter_date_note(article_courant, saisie_datedemande->text())) {
    saisie_datedemande->setText(*d);
  }
  noter_item_note(article_courant, saisie_item->text());
  // The keys come back where they were (the print button, or the box Ctrl+P was pressed in):
  // another copy, or the note in the other printing language, is one more key away.
  QPointer<QWidget> avant = QApplication::focusWidget();
  if (avant && avant->window() != this) avant = nullptr;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const IssueNotes r = imprimer_notes(article_courant, langue_programme().impression, etat_programme);
  QApplication::restoreOverrideCursor();
  if (!r.erreurs.isEmpty()) {
    afficher_bulle({chaine(60), r.erreurs.join(QLatin1Char('\n')), 13, true, false});
    activation();
  }
  if (r.imprimees > 0 && avant && avant->isVisible() && avant->isEnabled()) {
    donner_focus_visible(avant);
  }
}

void Feuille_note::construire_clavier_clients() {
  // A customer chosen fills the customer box: a click, Enter or Space, then on to the request
  // number; the arrows, staying in the list so that the next arrow can choose another.
  const auto prendre_client = [this](const QString& nom, bool avancer) {
    saisie_nomclient->setText(nom);
    boite_modifiee(BoiteNote::client, nom);  // kept in the header as a typed name is
    if (avancer) donner_focus_visible(saisie_numerodemande);
  };
  choisir_nom_dans_liste(List_client, prendre_client);
}

void Feuille_note::construire_clavier_impression() {
  // The Tab chain: the header boxes (which Tab walks as Enter does, with their checks), the
  // print button and the exit, the country choices, the customer list, and round again to the
  // customer box. The language arrow is part of the print button, as a list's arrow is of its
  // box: F4 or Alt+Down on the button opens it, and Tab never stops on it between the two.
  Cmd_impression1->setFocusPolicy(Qt::NoFocus);
  QWidget* chaine[] = {saisie_quantite, Cmd_impression,  Cmd_exit,    Option_france,
                       Option_etranger, List_client,     saisie_nomclient};
  for (std::size_t i = 0; i + 1 < std::size(chaine); ++i) setTabOrder(chaine[i], chaine[i + 1]);
  // The printing language by keys, as beside the browser's print button.
  fleche_qui_ouvre(Cmd_impression, Cmd_impression1);
  // Ctrl+P prints, once a quantity has made printing possible.
  auto* imprimer = new QShortcut(QKeySequence::Print, this);
  imprimer->setObjectName(QStringLiteral("raccourci_impression"));
  connect(imprimer, &QShortcut::activated, this, [this] {
    if (Cmd_impression->isVisible() && Cmd_impression->isEnabled()) Cmd_impression->click();
  });
}

}  // namespace orifex
