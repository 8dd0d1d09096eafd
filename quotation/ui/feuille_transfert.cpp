#include "quotation/ui/feuille_transfert.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "cadre/ui/lecture_dite.h"
#include "common/base.h"
#include "common/fichier_client.h"
#include "common/instance_unique.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/noms_fenetres.h"
#include "common/registre_fenetres.h"
#include "common/ui/touches.h"
#include "quotation/clients.h"
#include "quotation/courriel.h"
#include "quotation/offres.h"
#include "quotation/transfert.h"
#include "quotation/ui/attente_offres.h"
#include "quotation/ui/cadre_offre.h"
#include "quotation/ui/installation.h"
#include "common/lanceur.h"
#include "affaire/article.h"
#include "affaire/etat.h"

namespace orifex {

namespace {

const QString kNom = fenetres::Feuille_transfert;

// The subject itself, in the interface language: the mail program gives it its caption.
QString sujet_transfert() {
  return texte_local(QStringLiteral("Offre de soupape"), QStringLiteral("Relief valve quotation"));
}

// The busy pointer for the length of a scope.
struct Sablier {
  Sablier() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Sablier() { QApplication::restoreOverrideCursor(); }
};

QString choisir_eml_dialogue(const QString& propose) {
  return QFileDialog::getSaveFileName(
      QApplication::activeWindow(),
      texte_local(QStringLiteral("Enregistrer le message"), QStringLiteral("Save the message")),
      propose, QStringLiteral("E.mail (*.eml)"));
}

}  // namespace

std::function<QString(const QString&)> Feuille_transfert::choisir_fichier_eml = choisir_eml_dialogue;

void declarer_fenetres_transfert(RegistreFenetres& r) {
  r.declarer(kNom, [] { Feuille_transfert::afficher(); });
}

Feuille_transfert* Feuille_transfert::afficher() {
  auto* f = qobject_cast<Feuille_transfert*>(RegistreFenetres::instance().fenetre(kNom));
  if (!f) {
    f = new Feuille_transfert;
    // Shown before the quotations are read: a read that lasts is seen painted and said.
    centrer_ecran(f);
    f->show();
    if (!f->liste_offres()) {  // said to the user: the window is unloaded
      delete f;
      return nullptr;
    }
    enregistrer_fenetre_offre(kNom, f);
    // The window opens on the quotations, its focus drawn: Space or the arrows choose one,
    // Tab goes on to the customers. The list may have taken the focus while it was still
    // empty: its first line is then made current (not chosen), as a focus on a filled list
    // makes it.
    donner_focus_visible(f->List_offre);
    if (!f->List_offre->currentItem() && f->List_offre->count() > 0) {
      f->List_offre->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    }
  }
  f->show();
  f->raise();
  f->activateWindow();
  return f;
}

Feuille_transfert::Feuille_transfert(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(kNom);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(chaine(787));
  resize(467, 406);  // 7005 x 6090 twips

  auto nomme = [](QWidget* w, const char* nom) {
    w->setObjectName(QString::fromLatin1(nom));
    return w;
  };
  Label_offre = new QLabel(chaine(755), this);
  nomme(Label_offre, "Label_offre");
  List_offre = new QListWidget(this);
  nomme(List_offre, "List_offre");
  List_offre->setToolTip(chaine(755));
  Label_message = new QLabel(chaine(783), this);
  nomme(Label_message, "Label_message");
  Label_message->setWordWrap(true);
  Label_message->setStyleSheet(QStringLiteral("background: #000080; color: white; padding: 4px;"));
  Label_destinataire = new QLabel(chaine(795), this);
  nomme(Label_destinataire, "Label_destinataire");
  List_client = new QListWidget(this);
  nomme(List_client, "List_client");
  List_client->setEnabled(false);
  Label_email = new QLabel(QStringLiteral("E.mail"), this);
  nomme(Label_email, "Label_email");
  saisie_email = new QLineEdit(this);
  nomme(saisie_email, "saisie_email");
  saisie_email->setToolTip(QStringLiteral("Adresse E-mail modifiable"));
  saisie_email->setEnabled(false);
  saisie_message = new QPlainTextEdit(this);
  nomme(saisie_message, "saisie_message");
  saisie_message->setToolTip(QStringLiteral("Texte modifiable"));
  saisie_message->setEnabled(false);
  // Tab leaves the message for the buttons instead of typing a tab into it.
  saisie_message->setTabChangesFocus(true);
  Label_copie = new QLabel(this);
  nomme(Label_copie, "Label_copie");
  Label_copie->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
  Label_copie->hide();
  Cmd_fichierclient = new QPushButton(chaine(45), this);
  nomme(Cmd_fichierclient, "Cmd_fichierclient");
  Cmd_fichierclient->setToolTip(chaine(263));
  Cmd_ok = new QPushButton(QStringLiteral("E.mail"), this);
  nomme(Cmd_ok, "Cmd_ok");
  Cmd_ok->setToolTip(chaine(788));
  Cmd_ok->setEnabled(false);
  Cmd_quitter = new QPushButton(chaine(752), this);
  nomme(Cmd_quitter, "Cmd_quitter");
  Cmd_quitter->setToolTip(chaine(56));

  // No dial-up here: the system's network carries the message.
  Frame_connexion = new QGroupBox(texte_local(QStringLiteral("Connexion"), QStringLiteral("Connection")), this);
  nomme(Frame_connexion, "Frame_connexion");
  Label1 = new QLabel(chaine(794), Frame_connexion);
  nomme(Label1, "Label1");
  ListBox1 = new QListWidget(Frame_connexion);
  nomme(ListBox1, "ListBox1");
  ListBox1->addItem(texte_local(QStringLiteral("Réseau du système"), QStringLiteral("System network")));
  ListBox1->setCurrentRow(0);
  ListBox1->setMaximumHeight(40);
  Command1 = new QPushButton(chaine(791), Frame_connexion);
  nomme(Command1, "Command1");
  Command1->setEnabled(false);
  Command2 = new QPushButton(chaine(792), Frame_connexion);
  nomme(Command2, "Command2");
  Command2->setEnabled(false);
  Label2 = new QLabel(Frame_connexion);
  nomme(Label2, "Label2");
  Label3 = new QLabel(Frame_connexion);
  nomme(Label3, "Label3");
  auto* gc = new QGridLayout(Frame_connexion);
  gc->addWidget(Label1, 0, 0, 1, 2);
  gc->addWidget(ListBox1, 1, 0, 1, 2);
  gc->addWidget(Command1, 2, 0);
  gc->addWidget(Command2, 2, 1);
  gc->addWidget(Label2, 3, 0, 1, 2);
  gc->addWidget(Label3, 4, 0, 1, 2);
  // Shown after a send, whole: the window grows for it rather than squashing it.
  Label2->setMinimumHeight(Label2->fontMetrics().lineSpacing());
  Label3->setMinimumHeight(Label3->fontMetrics().lineSpacing());
  ListBox1->setMinimumHeight(ListBox1->maximumHeight());
  Frame_connexion->setMinimumHeight(Frame_connexion->sizeHint().height());
  Frame_connexion->hide();

  auto* g = new QGridLayout(this);
  g->addWidget(Label_offre, 0, 0);
  g->addWidget(List_offre, 1, 0, 3, 1);
  g->addWidget(Label_message, 0, 1, 2, 1);
  g->addWidget(Label_destinataire, 2, 1);
  g->addWidget(List_client, 3, 1);
  auto* ligne_email = new QHBoxLayout;
  ligne_email->addWidget(Label_email);
  ligne_email->addWidget(saisie_email);
  g->addLayout(ligne_email, 4, 0, 1, 2);
  g->addWidget(saisie_message, 5, 0, 1, 2);
  g->addWidget(Label_copie, 6, 0, 1, 2);
  g->addWidget(Frame_connexion, 7, 0, 1, 2);
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(Cmd_fichierclient);
  boutons->addStretch();
  boutons->addWidget(Cmd_ok);
  boutons->addWidget(Cmd_quitter);
  g->addLayout(boutons, 8, 0, 1, 2);

  connect(List_offre, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* i) { choisir_offre(i->text()); });
  connect(List_client, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* i) { choisir_client(i->text()); });
  // A line the arrows highlight is chosen as a click chooses it.
  choisir_au_clavier(List_offre, [this](const QModelIndex& i) { choisir_offre(i.data().toString()); });
  choisir_au_clavier(List_client,
                     [this](const QModelIndex& i) { choisir_client(i.data().toString()); });
  // Enter on a line takes it as Space does; a quotation already copied is not copied again.
  connect(List_offre, &QListWidget::itemActivated, this, [this](QListWidgetItem* i) {
    if (i && i->text() != offre_copiee_) choisir_offre(i->text());
  });
  connect(List_client, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* i) { if (i) choisir_client(i->text()); });
  for (QListWidget* l : {List_offre, List_client}) focus_visible_si_vide(l);
  connect(saisie_message, &QPlainTextEdit::textChanged, this,
          [this] { etat_programme.texte_message = saisie_message->toPlainText(); });
  // The address book runs once per user: a running one is brought forward, not started again.
  connect(Cmd_fichierclient, &QPushButton::clicked, this, [] {
    if (!reveiller_instance(QStringLiteral("orifexclient"), 0)) {
      lancer_ou_signaler(QStringLiteral("orifexclient"));
    }
  });
  connect(Cmd_ok, &QPushButton::clicked, this, [this] { envoyer(); });
  // Back from the address book its button opened (or from any other window), the recipients
  // read the customer file again: a customer added there is offered at once.
  installEventFilter(this);
  connect(Cmd_quitter, &QPushButton::clicked, this, [this] { close(); });
  // The message or address the user typed is not thrown away by a stray Escape.
  demander_avant_de_fermer(this, {[this] {
    return saisie_message->document()->isModified() || saisie_email->isModified();
  }});
}

QString Feuille_transfert::destinataire() const { return saisie_email->text().trimmed(); }

bool Feuille_transfert::eventFilter(QObject* objet, QEvent* event) {
  // The frame, or this window alone, made active again: every widget of it hears of it.
  if (objet == this && event->type() == QEvent::ActivationChange && isActiveWindow() &&
      !offre_copiee_.isEmpty() && List_client->isEnabled()) {
    // Once the activation's events have run, and not after the window has gone.
    QTimer::singleShot(0, this, [this] {
      const QString choisi =
          List_client->currentItem() ? List_client->currentItem()->text() : QString();
      const QSignalBlocker bloque(List_client->selectionModel());
      remplir_clients();
      const auto memes = List_client->findItems(choisi, Qt::MatchExactly);
      if (!choisi.isEmpty() && !memes.isEmpty()) List_client->setCurrentItem(memes.first());
    });
  }
  return QWidget::eventFilter(objet, event);
}

bool Feuille_transfert::liste_offres() {
  List_offre->clear();
  QString erreur;
  std::optional<QStringList> noms;
  {
    LectureDite lecture(this, lecture_liste_offres());
    noms = magasin_offres().noms_offres(&erreur);
  }
  if (!noms) {
    avertir(chaine(787), QStringLiteral("Erreur, connection impossible") +
                             (erreur.isEmpty() ? QString() : QStringLiteral(" : ") + erreur));
    return false;
  }
  List_offre->addItems(*noms);
  return true;
}

void Feuille_transfert::choisir_offre(const QString& offre) {
  offre_copiee_.clear();
  Cmd_ok->setEnabled(false);
  Label_copie->hide();
  ResultatCopie r;
  {
    LectureDite lecture(this, lecture_offre_dite(offre));
    r = copier_offre_transfert(offre, expediteur_article(article_courant),
                               langue_programme().ecran);
  }
  if (!r.ok) {
    List_client->setEnabled(false);
    saisie_email->setEnabled(false);
    saisie_message->setEnabled(false);
    avertir(chaine(787), r.message);
    return;
  }
  offre_copiee_ = offre;
  List_client->setEnabled(true);
  saisie_email->setEnabled(true);
  Label_destinataire->show();
  Label_copie->setText(chaine(790));
  Label_copie->show();
  saisie_message->setPlainText(texte_message_transfert(offre, r.numero_demande, r.affaire,
                                                       langue_programme().anglais()));
  Cmd_ok->setEnabled(true);
  liste_clients_transfert();
}

void Feuille_transfert::liste_clients_transfert() {
  List_client->clear();
  QApplication::processEvents();
  // The customers after a record that cannot be one are not listed: said, with the record,
  // once when the list is made (not at every return to the window, which re-reads it).
  const QString refus = remplir_clients();
  if (!refus.isEmpty()) avertir(windowTitle(), refus);
}

QString Feuille_transfert::remplir_clients() {
  List_client->clear();
  QString refus;
  List_client->addItems(societes_clients(chemin_fichier_clients(),
                                         {.filtre_pays = std::nullopt,
                                          .rognees = false,
                                          .sans_vides = true,
                                          .sans_doublons = true,
                                          .alphabetique = true},
                                         &refus));
  return refus;
}

void Feuille_transfert::choisir_client(const QString& societe) {
  // The address box writes nothing into the item being sized: a pick is taken whatever the
  // state of that item (back from its window, or modified).
  QApplication::processEvents();
  // Every record is read: the last one of that name gives the address.
  bool trouve = false;
  QString adresse;
  for (const FicheClient& f : FichierClient(chemin_fichier_clients()).toutes()) {
    if (f.societe == societe) {
      trouve = true;
      adresse = f.email;
    }
  }
  if (!trouve) return;
  saisie_email->setEnabled(true);
  saisie_email->setText(adresse);
  // The message stays as typed, and so does what Escape knows of it.
  const bool tape = saisie_message->document()->isModified();
  saisie_message->setPlainText(etat_programme.texte_message);
  saisie_message->document()->setModified(tape);
  saisie_message->setEnabled(true);
  Label_copie->setText(QString());
}

void Feuille_transfert::etat_connexion() {
  // The system's network stands for the dial-up connection: it counts as open.
  Label2->setText(texte_local(QStringLiteral("État : connecté."), QStringLiteral("Status: connected.")));
  Label3->setText(texte_local(QStringLiteral("(Le réseau du système est utilisé)"),
                              QStringLiteral("(The system's network is used)")));
}

void Feuille_transfert::envoyer() {
  if (envoi_en_cours_) return;
  const QString adresse = destinataire();
  if (adresse.isEmpty() || adresse == QLatin1String(".")) {
    afficher_bulle({QStringLiteral(" E.mail"), chaine(785), 14, true, false});
    saisie_email->setFocus();
    return;
  }
  if (!adresse_courriel_valide(adresse)) {
    avertir(QStringLiteral(" E.mail"),
            texte_local(QStringLiteral("L'adresse « %1 » n'est pas une adresse E.mail."),
                        QStringLiteral("\"%1\" is not an e-mail address."))
                .arg(adresse));
    saisie_email->setFocus();
    return;
  }
  if (offre_copiee_.isEmpty()) return;
  ResultatArchive archive;
  {
    Sablier s;
    archive = preparer_archive(offre_copiee_);
  }
  if (!archive.ok) {
    avertir(chaine(787), archive.message);
    return;
  }
  if (Frame_connexion->isHidden()) {
    // The window grows by the frame, which then shows whole between the status row and the
    // buttons (the window's minimum alone leaves it short: it does not count the wrapped
    // notice at the top at the window's width).
    const int avant = height();
    Frame_connexion->show();
    const int espace = std::max(0, static_cast<QGridLayout*>(layout())->verticalSpacing());
    resize(width(), avant + Frame_connexion->minimumSizeHint().height() + espace);
  }
  etat_connexion();
  attente_messagerie(true);
  const Courriel c{adresse, sujet_transfert(), saisie_message->toPlainText(), archive.chemin};
  // The mail program may take its time (up to kDelaiMessagerie) to answer: the window goes on
  // meanwhile, and a window closed by then hears nothing more.
  remettre_courriel(c, this, [this, offre = offre_copiee_, c](const ResultatCourriel& envoi) {
    attente_messagerie(false);
    reponse_messagerie(offre, c, envoi);
  });
}

void Feuille_transfert::attente_messagerie(bool attente) {
  envoi_en_cours_ = attente;
  Cmd_ok->setEnabled(!attente);
  List_offre->setEnabled(!attente);
  if (attente) {
    Label3->setText(texte_local(QStringLiteral("(Remise du message au programme de messagerie...)"),
                                QStringLiteral("(Handing the message to the mail program...)")));
    setCursor(Qt::BusyCursor);
  } else {
    etat_connexion();
    unsetCursor();
  }
}

void Feuille_transfert::reponse_messagerie(const QString& offre, const Courriel& c,
                                           const ResultatCourriel& envoi) {
  if (envoi.issue == IssueCourriel::remis) {
    Label_copie->setText(chaine(789));
    Label_copie->show();
    return;
  }
  // No mail program took it: the same message as a file, where the user chooses.
  const QString propose = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                              .filePath(offre + QStringLiteral(".eml"));
  informer(chaine(787),
           envoi.message + QLatin1Char('\n') +
               texte_local(QStringLiteral("Le message va être enregistré dans un fichier à "
                                          "envoyer plus tard."),
                           QStringLiteral("The message will be saved in a file to send later.")));
  const QString chemin = choisir_fichier_eml ? choisir_fichier_eml(propose) : QString();
  QString erreur;
  if (chemin.isEmpty()) {
    // The user gave up: nothing sent, nothing said to be.
  } else if (enregistrer_eml(c, chemin, &erreur)) {
    const QString texte = texte_local(QStringLiteral("Le message est enregistré dans %1."),
                                      QStringLiteral("The message is saved in %1."))
                              .arg(QDir::toNativeSeparators(chemin));
    Label_copie->setText(texte);
    Label_copie->show();
    informer(chaine(787), texte);
  } else {
    avertir(chaine(787), erreur);
  }
}

}  // namespace orifex
