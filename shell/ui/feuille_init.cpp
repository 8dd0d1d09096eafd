#include "shell/ui/feuille_init.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

#include "shell/accueil.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "shell/poste.h"
#include "shell/ui/dessins.h"
#include "shell/ui/feuille_menu.h"
#include "common/ui/mesures.h"
#include "shell/ui/installation.h"
#include "common/noms_fenetres.h"

namespace orifex {

namespace {
const QString kNom = fenetres::Feuille_init;

// Modal, and waited for: the home page goes on loading (and its start notice comes) only once
// the letter has been given or the window closed.
void demander_lettre() {
  RegistreFenetres& r = RegistreFenetres::instance();
  if (auto* ouverte = qobject_cast<Feuille_init*>(r.fenetre(kNom)); ouverte && ouverte->isVisible()) {
    ouverte->raise();
    ouverte->activateWindow();
    return;
  }
  auto* f = new Feuille_init(feuille_menu());
  f->setAttribute(Qt::WA_DeleteOnClose);
  r.enregistrer(kNom, f);
  f->setWindowModality(Qt::ApplicationModal);
  f->exec();
}

// The text of string number `numero` (offset and code together), whatever the interface
// language.
QString chaine_numero(int numero) { return langue_programme().table.chaine(numero); }

}  // namespace

void declarer_fenetres_init(RegistreFenetres& r) {
  // The workstation letter is asked through this window, whoever asks for it.
  definir_demande_lettre(&demander_lettre);
  r.declarer(kNom, &demander_lettre);
}

Feuille_init::Feuille_init(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(kNom);
  setWindowTitle(QStringLiteral("initiale"));
  setModal(true);
  setFixedSize(px(7050), px(4575));

  lblLabels_0 = new QLabel(this);
  lblLabels_0->setObjectName(QStringLiteral("lblLabels_0"));
  lblLabels_0->setGeometry(px(240, 240, 4815, 615));
  lblLabels_0->setWordWrap(true);
  lblLabels_0->setText(QStringLiteral("Introduire  la première  lettre de votre nom ou prénom ou si "
                                      "déjà utilisée , une lettre de l'alphabet"));
  txtFields_0 = new QLineEdit(this);
  txtFields_0->setObjectName(QStringLiteral("txtFields_0"));
  txtFields_0->setGeometry(px(5280, 360, 615, 375));
  txtFields_0->setMaxLength(1);
  txtFields_0->setAlignment(Qt::AlignCenter);
  QFont gros = txtFields_0->font();
  gros.setPointSize(12);
  gros.setBold(true);
  txtFields_0->setFont(gros);
  // One letter: what is not a letter cannot be typed.
  txtFields_0->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[A-Za-z]?")), txtFields_0));
  connect(txtFields_0, &QLineEdit::textEdited, this, [this](const QString& t) {
    const QString haut = t.toUpper();
    if (haut != t) txtFields_0->setText(haut);
    etat_programme.lettre_poste = haut;
  });
  cmd_langue = new QPushButton(this);
  cmd_langue->setObjectName(QStringLiteral("cmd_langue"));
  cmd_langue->setGeometry(px(6120, 360, 735, 435));
  cmd_langue->setIcon(QIcon(dessins::drapeau(QStringLiteral("gb"), QSize(36, 22))));
  cmd_langue->setIconSize(QSize(36, 22));
  cmd_langue->setToolTip(QStringLiteral("English"));
  connect(cmd_langue, &QPushButton::clicked, this, &Feuille_init::anglais);

  Frame_initiale = new QGroupBox(QStringLiteral("Concernant l'installation en réseau sous Windows"),
                                 this);
  Frame_initiale->setObjectName(QStringLiteral("Frame_initiale"));
  Frame_initiale->setGeometry(px(240, 960, 4815, 2655));
  Label_initiale = new QLabel(Frame_initiale);
  Label_initiale->setObjectName(QStringLiteral("Label_initiale"));
  Label_initiale->setWordWrap(true);
  Label_initiale->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label_initiale->setText(QStringLiteral(
      "Installez le logiciel sur le serveur du réseau et partagez son répertoire. Sur chaque "
      "poste, installez l'utilitaire d'installation réseau et créez un raccourci vers le "
      "logiciel du serveur. La lettre choisie identifie l'ordinateur et la personne qui a fait "
      "le calcul de la soupape."));
  auto* lay = new QVBoxLayout(Frame_initiale);
  lay->addWidget(Label_initiale);

  List_lettre = new QListWidget(this);
  List_lettre->setObjectName(QStringLiteral("List_lettre"));
  List_lettre->setGeometry(px(5280, 960, 1575, 2175));
  List_lettre->setSortingEnabled(true);
  List_lettre->hide();
  // Frees the letter of the box when it is this installation's own: a letter left by an old
  // installation of the same user serves nobody otherwise.
  Command_liberer = new QPushButton(QStringLiteral("&Libérer"), this);
  Command_liberer->setObjectName(QStringLiteral("Command_liberer"));
  Command_liberer->setGeometry(px(5280, 3195, 1575, 420));
  Command_liberer->setToolTip(QStringLiteral("Libère la lettre de la case, si elle est celle de "
                                             "cette installation"));
  connect(Command_liberer, &QPushButton::clicked, this, &Feuille_init::liberer);

  cmdUpdate = new QPushButton(QStringLiteral("&Enregistrer"), this);
  cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
  cmdUpdate->setGeometry(px(120, 3840, 1290, 420));
  connect(cmdUpdate, &QPushButton::clicked, this, &Feuille_init::enregistrer);
  Label_ok = new QLabel(QStringLiteral("Enregistrement correct"), this);
  Label_ok->setObjectName(QStringLiteral("Label_ok"));
  Label_ok->setGeometry(px(1470, 3840, 2250, 420));
  // Plain weight: in bold the text does not fit between Save and the letters button.
  Label_ok->setStyleSheet(QStringLiteral("color: rgb(0,128,0);"));
  Label_ok->hide();
  Command_lettre = new QPushButton(QStringLiteral("&Voir les lettres utilisées"), this);
  Command_lettre->setObjectName(QStringLiteral("Command_lettre"));
  Command_lettre->setGeometry(px(3780, 3840, 2250, 420));
  connect(Command_lettre, &QPushButton::clicked, this, &Feuille_init::voir_lettres);
  cmdClose = new QPushButton(QStringLiteral("&Fermer"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdClose->setGeometry(px(6090, 3840, 840, 420));
  connect(cmdClose, &QPushButton::clicked, this, &Feuille_init::fermer);
  for (QPushButton* b : {cmdUpdate, Command_lettre, cmdClose, cmd_langue, Command_liberer}) {
    b->setAutoDefault(false);
  }
  // Enter in the letter box saves, as the Save button does (Esc then closes).
  connect(txtFields_0, &QLineEdit::returnPressed, this, &Feuille_init::enregistrer);

  if (QScreen* ecran = QApplication::primaryScreen()) {
    move(ecran->availableGeometry().center() - rect().center());
  }
  // It opens in the interface's language; its flag still turns a French window English.
  if (langue_programme().langue == QLatin1String("A")) anglais();
  txtFields_0->setFocus();
}

Feuille_init::~Feuille_init() { QApplication::restoreOverrideCursor(); }

void Feuille_init::enregistrer() {
  const QString lettre = txtFields_0->text();
  if (lettre.isEmpty()) return;
  const ResultatLettre r = enregistrer_lettre(lettre);
  if (!r.ok) {
    Label_ok->hide();
    avertir(QStringLiteral("initiale"), r.message);
    txtFields_0->setFocus();
    return;
  }
  enregistree_ = lettre;
  etat_programme.lettre_poste = lettre;
  Label_ok->show();
}

void Feuille_init::voir_lettres() {
  List_lettre->clear();
  QString erreur;
  const auto lettres = lettres_en_service(&erreur);
  if (!lettres) {
    avertir(QStringLiteral("initiale"), erreur);
  } else {
    List_lettre->addItems(*lettres);
  }
  List_lettre->show();
  txtFields_0->setFocus();
}

void Feuille_init::liberer() {
  const QString lettre = txtFields_0->text();
  if (lettre.isEmpty()) return;
  const ResultatLettre r = liberer_lettre(lettre);
  Label_ok->hide();
  if (!r.ok) {
    avertir(QStringLiteral("initiale"), r.message);
  } else {
    if (enregistree_ == lettre) enregistree_.clear();
    if (List_lettre->isVisible()) voir_lettres();
  }
  txtFields_0->setFocus();
}

void Feuille_init::fermer() {
  const QString lettre = txtFields_0->text();
  const ResultatLettre r = fermeture_lettre(lettre, enregistree_);
  if (!r.ok) {
    if (!r.message.isEmpty()) avertir(QStringLiteral("initiale"), r.message);
    txtFields_0->setFocus();
    return;
  }
  etat_programme.lettre_poste = lettre;
  Label_ok->hide();
  fermee_ = true;
  QDialog::reject();
}

void Feuille_init::reject() {
  if (!fermee_) fermer();
}

void Feuille_init::closeEvent(QCloseEvent* event) {
  if (fermee_) {
    event->accept();
    return;
  }
  fermer();
  if (fermee_) {
    event->accept();
  } else {
    event->ignore();
  }
}

void Feuille_init::anglais() {
  // The English texts whatever the interface language; nothing turns them back. The buttons
  // keep an access key each, as in French.
  setWindowTitle(QStringLiteral("Initial"));
  lblLabels_0->setText(chaine_numero(1268));
  Label_initiale->setText(chaine_numero(1267));
  cmdUpdate->setText(QStringLiteral("&Save"));
  Label_ok->setText(QStringLiteral("Correct recording"));
  Command_lettre->setText(QStringLiteral("See the &letters used"));
  Command_liberer->setText(QStringLiteral("&Free"));
  Command_liberer->setToolTip(QStringLiteral("Frees the letter in the box, if it is this "
                                             "installation's"));
  Frame_initiale->setTitle(QStringLiteral("Concerning the Windows network  installation"));
  cmdClose->setText(QStringLiteral("&Close"));
}

}  // namespace orifex
