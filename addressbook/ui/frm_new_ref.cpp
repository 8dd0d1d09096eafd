#include "addressbook/ui/frm_new_ref.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "addressbook/boites.h"
#include "addressbook/reglages.h"
#include "addressbook/ui/feuille_parametre.h"
#include "addressbook/ui/noms.h"
#include "common/chemins.h"
#include "common/ui/attente_dite.h"
#include "common/messages.h"
#include "common/tables_reference.h"
#include "common/ui/touches.h"

namespace orifex::carnet {

namespace {
QLineEdit* champ(QWidget* parent, const char* nom, const QString& bulle, int longueur) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(nom));
  e->setToolTip(bulle);
  if (longueur > 0) e->setMaxLength(longueur);
  return e;
}

// The status bar's tag text, which it shows at rest.
const QString kTexteEtat = QStringLiteral("Tapez <Tab> ou <Entrée> pour valider chaque saisie.");

bool compare_sans_casse(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) < 0;
}
}  // namespace

frmNewRef::frmNewRef(const FichierCarnet& fichier, int numero, bool duplication, QWidget* parent,
                     const std::optional<FicheClient>& vue)
    : QDialog(parent), fichier_(fichier), numero_(numero), duplication_(duplication) {
  setObjectName(noms::frmNewRef);
  setWindowTitle(QStringLiteral("Création d'une référence"));

  // The first use asks for the outside-line prefix before the form shows.
  const FichierIni ini(chemin_reglages());
  if (question_prefixe_due(ini)) {
    feuille_parametre p(parent);
    p.exec();
  }

  txtDescript = champ(this, "txtDescript", QStringLiteral("Nom  (saisie obligatoire)"), 50);
  cboTheme = new QComboBox(this);
  cboTheme->setObjectName(QStringLiteral("cboTheme"));
  cboTheme->setToolTip(QStringLiteral("Société (saisie fortement conseillée)"));
  cboTheme->setEditable(true);
  cboTheme->setInsertPolicy(QComboBox::NoInsert);
  txtPhone = champ(this, "txtPhone", QStringLiteral("Téléphone  (facultatif)"), 15);
  txtFax = champ(this, "txtFax", QStringLiteral("Fax  (facultatif)"), 15);
  txtMail = champ(this, "txtMail", QStringLiteral("Adresse  (facultatif)"), 60);
  txtWeb = champ(this, "txtWeb", QStringLiteral("Web  (facultatif)"), 60);
  txtEMail = champ(this, "txtEMail", QStringLiteral("E-Mail  (facultatif)"), 75);
  txtMinitel = champ(this, "txtMinitel", QStringLiteral("Pays  (saisie obligatoire)"), 3);
  txtNomPays = champ(this, "txtNomPays", QString(), 0);
  txtNomPays->setReadOnly(true);
  txtNomPays->setFocusPolicy(Qt::NoFocus);
  Text_prefix = champ(this, "Text_prefix", QStringLiteral("Préfix (facultatif)"), 1);
  // Its one character, the caret beside it and the focus frame round them stay in sight: the
  // help text beside it would squeeze it to its smallest.
  Text_prefix->setMinimumWidth(3 * Text_prefix->fontMetrics().horizontalAdvance(QLatin1Char('0')) + 12);
  const QRegularExpression chiffres(QStringLiteral("[0-9]*"));
  txtPhone->setValidator(new QRegularExpressionValidator(chiffres, this));
  txtFax->setValidator(new QRegularExpressionValidator(chiffres, this));
  // The country code is a number: the file's reading refuses a record whose code is not.
  txtMinitel->setValidator(new QRegularExpressionValidator(chiffres, this));
  Text_prefix->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9*#,]?")), this));
  lstPays = new QListWidget(this);
  lstPays->setObjectName(QStringLiteral("lstPays"));
  lstPays->setSortingEnabled(true);
  // The list opens in room kept for it: the fields and buttons never move when it shows.
  QSizePolicy garde = lstPays->sizePolicy();
  garde.setRetainSizeWhenHidden(true);
  lstPays->setSizePolicy(garde);
  lstPays->hide();
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setToolTip(QStringLiteral("Enregistre la référence"));
  cmdOK->setAutoDefault(false);
  cmdCancel = new QPushButton(QStringLiteral("Fermer"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setToolTip(QStringLiteral("Annule et quitte"));
  cmdCancel->setAutoDefault(false);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->showMessage(kTexteEtat);
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(2500);
  Timer1->setSingleShot(true);

  auto* formulaire = new QFormLayout;
  formulaire->addRow(QStringLiteral("Contact :"), txtDescript);
  formulaire->addRow(QStringLiteral("Société :"), cboTheme);
  formulaire->addRow(QStringLiteral("N° de téléphone :"), txtPhone);
  formulaire->addRow(QStringLiteral("N° de fax :"), txtFax);
  formulaire->addRow(QStringLiteral("Adresse :"), txtMail);
  formulaire->addRow(QStringLiteral("Page Web :"), txtWeb);
  formulaire->addRow(QStringLiteral("E-Mail :"), txtEMail);
  auto* ligne_pays = new QHBoxLayout;
  ligne_pays->addWidget(txtMinitel, 1);
  ligne_pays->addWidget(txtNomPays, 4);
  formulaire->addRow(QStringLiteral("Pays :"), ligne_pays);
  auto* ligne_prefixe = new QHBoxLayout;
  ligne_prefixe->addWidget(Text_prefix);
  auto* aide_prefixe =
      new QLabel(QStringLiteral("Pour acceder à une ligne exterieure (Si néant = OK)"), this);
  aide_prefixe->setObjectName(QStringLiteral("Label_prefix"));
  ligne_prefixe->addWidget(aide_prefixe, 1);
  formulaire->addRow(QStringLiteral("Préfixe :"), ligne_prefixe);
  auto* gauche = new QVBoxLayout;
  gauche->addLayout(formulaire);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(cmdOK);
  boutons->addWidget(cmdCancel);
  gauche->addLayout(boutons);
  auto* corps = new QHBoxLayout;
  corps->addLayout(gauche, 3);
  corps->addWidget(lstPays, 1);
  auto* tout = new QVBoxLayout(this);
  tout->addLayout(corps);
  tout->addWidget(StatusBar1);

  ordre_ = {txtDescript, cboTheme, txtPhone, txtFax, txtMail, txtWeb, txtEMail, txtMinitel, cmdOK};
  setTabOrder(txtDescript, cboTheme);
  setTabOrder(cboTheme, txtPhone);
  setTabOrder(txtPhone, txtFax);
  setTabOrder(txtFax, txtMail);
  setTabOrder(txtMail, txtWeb);
  setTabOrder(txtWeb, txtEMail);
  setTabOrder(txtEMail, txtMinitel);
  setTabOrder(txtMinitel, Text_prefix);
  setTabOrder(Text_prefix, cmdOK);
  setTabOrder(cmdOK, cmdCancel);
  for (QWidget* w : {static_cast<QWidget*>(txtDescript), static_cast<QWidget*>(cboTheme),
                     static_cast<QWidget*>(txtPhone), static_cast<QWidget*>(txtFax),
                     static_cast<QWidget*>(txtMail), static_cast<QWidget*>(txtWeb),
                     static_cast<QWidget*>(txtEMail), static_cast<QWidget*>(txtMinitel),
                     static_cast<QWidget*>(Text_prefix), static_cast<QWidget*>(cmdOK),
                     static_cast<QWidget*>(cmdCancel), static_cast<QWidget*>(lstPays)}) {
    w->installEventFilter(this);
  }
  cboTheme->lineEdit()->installEventFilter(this);

  connect(cmdOK, &QPushButton::clicked, this, &frmNewRef::valider);
  // Escape, the close box and the window manager ask the suite's one question before a record
  // typed and not saved is thrown away.
  demander_avant_de_fermer(this, {.saisie_perdue = [this] { return saisie_en_cours(); },
                                  .fermer = [this] { QDialog::reject(); }});
  // "Fermer" ("Annule et quitte") is the user's own choice: it closes without asking.
  connect(cmdCancel, &QPushButton::clicked, this, [this] { QDialog::reject(); });
  connect(lstPays, &QListWidget::itemClicked, this, [this] { choisir_pays(); });
  // The arrows and typed letters fill the country as they move through the list, which stays
  // open for the next move; Enter or Space takes it (eventFilter).
  choisir_au_clavier(lstPays, [this](const QModelIndex&) { choisir_pays(false); });
  connect(Timer1, &QTimer::timeout, this, [this] { emit texte_etat(QString()); });
  connect(this, &frmNewRef::texte_etat, StatusBar1,
          [this](const QString& t) { StatusBar1->showMessage(t.isEmpty() ? kTexteEtat : t); });

  // The country table, held for the form's life.
  QString erreur;
  if (auto p = lire_pays(RenvoiChemin(QStringLiteral("orifex.mdb")), &erreur)) {
    pays_ = *p;
  } else {
    signaler(Icone::Avertissement, QStringLiteral("Pays"),
             QStringLiteral("La table des pays de « orifex.mdb » ne peut pas être lue ; la liste "
                            "des pays reste vide.\n\n") +
                 erreur);
  }
  remplir_pays();
  // Every country's name shows whole in the list.
  lstPays->setMinimumWidth(lstPays->sizeHintForColumn(0) + 2 * lstPays->frameWidth() +
                           lstPays->verticalScrollBar()->sizeHint().width() + 8);

  // Loading.
  Text_prefix->setText(lire_prefixe(ini));
  txtMinitel->setText(QStringLiteral("000"));
  txtNomPays->setText(QStringLiteral("France"));
  QStringList societes = fichier_.liste_societes();
  std::sort(societes.begin(), societes.end(), compare_sans_casse);
  cboTheme->addItems(societes);
  cboTheme->setCurrentIndex(-1);
  cboTheme->setEditText(QString());
  if (numero_ != -1) {
    setWindowTitle(QStringLiteral("Modifier une référence"));
    const std::optional<FicheClient> f = vue ? vue : fichier_.lire(numero_);
    if (f) {
      vue_ = FicheVue{numero_, *f};
      txtDescript->setText(f->contact.trimmed());
      cboTheme->setEditText(f->societe.trimmed());
      txtPhone->setText(f->telephone.trimmed());
      txtFax->setText(f->fax.trimmed());
      txtMail->setText(f->adresse.trimmed());
      txtWeb->setText(f->page_web.trimmed());
      txtEMail->setText(f->email.trimmed());
      txtMinitel->setText(f->pays.trimmed());
      Text_prefix->setText(filtrer_prefixe(f->prefixe.trimmed()));
      const QString nom = nom_du_pays(pays_, f->pays);
      if (!nom.isEmpty()) txtNomPays->setText(nom);
    }
  }
  reference_ = fiche();
  txtDescript->setFocus();
}

// The "http://" the web box fills itself with is no typing: fiche() leaves it out.
bool frmNewRef::saisie_en_cours() const { return fiche() != reference_; }

FicheClient frmNewRef::fiche() const {
  FicheClient f;
  f.contact = txtDescript->text();
  f.societe = cboTheme->currentText();
  f.telephone = txtPhone->text();
  f.fax = txtFax->text();
  f.adresse = txtMail->text();
  f.email = txtEMail->text();
  f.page_web = page_web_saisie(txtWeb->text());
  f.pays = txtMinitel->text();
  f.prefixe = Text_prefix->text();
  return f;
}

void frmNewRef::remplir_pays() {
  lstPays->clear();
  // The list sorts the names: each keeps its row, so that two countries of one name each give
  // their own code.
  for (int i = 0; i < pays_.size(); ++i) ajouter_au_choix(lstPays, pays_[i].nom, i);
}

void frmNewRef::choisir_pays(bool fermer) {
  if (QListWidgetItem* i = lstPays->currentItem()) {
    if (const Pays* p = ligne_choisie(pays_, ligne_du_choix(i), i->text(),
                                      [](const Pays& x) { return x.nom; })) {
      txtMinitel->setText(p->code);
      txtNomPays->setText(i->text());
    } else {
      signaler(Icone::Avertissement, QStringLiteral("Pays"),
               QStringLiteral("« %1 » ne répond plus à sa ligne de la table des pays : rien "
                              "n'est repris.")
                   .arg(i->text()));
    }
  }
  if (fermer) lstPays->hide();
}

void frmNewRef::vider() {
  for (QLineEdit* e : {txtDescript, txtPhone, txtFax, txtMail, txtWeb, txtEMail, txtMinitel,
                       txtNomPays, Text_prefix}) {
    e->clear();
  }
  cboTheme->setEditText(QString());
}

void frmNewRef::valider() {
  const Controle c = controler_saisie(fiche());
  auto focus = [this](ChampSaisie champ) {
    switch (champ) {
      case ChampSaisie::Contact: txtDescript->setFocus(); break;
      case ChampSaisie::Telephone: txtPhone->setFocus(); break;
      case ChampSaisie::Fax: txtFax->setFocus(); break;
      case ChampSaisie::Email: txtEMail->setFocus(); break;
      case ChampSaisie::Societe: cboTheme->setFocus(); break;
      case ChampSaisie::Adresse: txtMail->setFocus(); break;
      case ChampSaisie::PageWeb: txtWeb->setFocus(); break;
      case ChampSaisie::Pays: txtMinitel->setFocus(); break;
      case ChampSaisie::Prefixe: Text_prefix->setFocus(); break;
      case ChampSaisie::Aucun: break;
    }
  };
  focus(c.focus);
  if (!c.ecrire) return;
  if (duplication_) {
    numero_ = -1;
    vue_.reset();
  }
  Resultat r;
  {
    // Another computer's write or left lock may hold the record up: said after a second, and
    // given up by the user with the form as it was.
    SuiviAttenteActif suivi(attente_dite(this));
    r = enregistrer_fiche(fichier_, vue_, fiche());
  }
  if (!r.ok) {
    signaler(Icone::Erreur, QStringLiteral("Enregistrement impossible"), r.message);
    return;
  }
  fiche_enregistree_ = true;
  jouer_son(10);
  if (numero_ == -1) {
    if (!duplication_) {
      vider();
      emit texte_etat(QStringLiteral("La référence a été enregistrée !"));
    }
    reference_ = fiche();
    Timer1->start();
    txtDescript->setFocus();
    return;
  }
  accept();
}

bool frmNewRef::eventFilter(QObject* objet, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (auto* e = qobject_cast<QLineEdit*>(objet)) {
      if (e == txtWeb && e->text().isEmpty()) e->setText(QStringLiteral("http://"));
      QTimer::singleShot(0, e, [e] { e->end(false); });
    }
    if (objet == txtMinitel) {
      remplir_pays();
      lstPays->show();
    } else if (objet == cboTheme || objet == cboTheme->lineEdit()) {
      emit texte_etat(QStringLiteral("Entrez une société, ou choisissez-en une dans la liste."));
    } else if (objet == Text_prefix) {
      emit texte_etat(QStringLiteral("Entrez le préfix pour accéder à une ligne exterieure"));
    }
  } else if (event->type() == QEvent::FocusOut &&
             (objet == cboTheme || objet == cboTheme->lineEdit())) {
    emit texte_etat(QString());
  } else if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    const bool entree = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (entree && (k->modifiers() & Qt::ControlModifier)) {
      valider();
      return true;
    }
    // Down, Alt+Down or F4 in the country box goes into the list it shows, on the country it
    // holds, as into a drop-down list.
    const bool descendre = (k->key() == Qt::Key_Down &&
                            (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::AltModifier)) ||
                           (k->key() == Qt::Key_F4 && k->modifiers() == Qt::NoModifier);
    if (objet == txtMinitel && descendre && lstPays->isVisible()) {
      // The entry of the country whose code the box holds (two countries may share a name).
      const QString code = txtMinitel->text().trimmed();
      for (int k = 0; k < lstPays->count(); ++k) {
        const int ligne = ligne_du_choix(lstPays->item(k));
        if (ligne >= 0 && ligne < pays_.size() && pays_[ligne].code.trimmed() == code) {
          lstPays->setCurrentRow(k);
          break;
        }
      }
      donner_focus_visible(lstPays);
      return true;
    }
    // Enter or Space in the country list takes the country and goes on to "OK", as Enter
    // from the country box does.
    if (objet == lstPays && (entree || k->key() == Qt::Key_Space) &&
        !(k->modifiers() & ~Qt::KeypadModifier)) {
      if (lstPays->currentItem()) {
        choisir_pays();
        donner_focus_visible(cmdOK);
      }
      return true;
    }
    if (entree) {
      // On "OK" and "Fermer" Enter presses the button (the program-wide key filter); from the
      // prefix, the last box, it goes on to "OK", drawn, as from the country box.
      if (objet == Text_prefix) {
        donner_focus_visible(cmdOK);
        return true;
      }
      QObject* source = objet == cboTheme->lineEdit() ? cboTheme : objet;
      const qsizetype i = ordre_.indexOf(static_cast<QWidget*>(source));
      if (i >= 0 && i + 1 < ordre_.size()) {
        // Moved by a key, so drawn: from the country box the focus goes on to "OK", which
        // shows it has it before the next Enter presses it.
        donner_focus_visible(ordre_.at(i + 1));
        return true;
      }
    }
  }
  return QDialog::eventFilter(objet, event);
}

void frmNewRef::keyPressEvent(QKeyEvent* event) {
  // Enter never presses a default button: it moves the focus (eventFilter).
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

}  // namespace orifex::carnet
