#include "addressbook/ui/fenetres_outils.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "addressbook/boites.h"
#include "addressbook/modele.h"
#include "addressbook/ui/noms.h"
#include "common/chemins.h"
#include "common/ui/attente_dite.h"
#include "common/cp1252.h"
#include "common/impression.h"
#include "common/lanceur.h"

namespace orifex::carnet {

namespace {

QPushButton* bouton(QWidget* parent, const char* nom, const QString& texte) {
  auto* b = new QPushButton(texte, parent);
  b->setObjectName(QLatin1String(nom));
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// --- frmRepInfos --------------------------------------------------------------------------

frmRepInfos::frmRepInfos(const FichierCarnet& fichier, QWidget* parent) : QDialog(parent) {
  setObjectName(noms::frmRepInfos);
  setWindowTitle(QStringLiteral("Informations sur le répertoire"));
  const Statistiques s = statistiques(fichier);
  auto* cadre = new QGroupBox(QStringLiteral("Informations sur le répertoire"), this);
  auto* f = new QFormLayout(cadre);
  auto ligne = [&](const QString& etiquette, const QString& valeur) {
    auto* v = new QLineEdit(valeur, cadre);
    v->setReadOnly(true);
    v->setFrame(false);
    v->setObjectName(etiquette);
    v->setCursorPosition(0);
    // The whole value shows (the file's path above all), within a screen's width.
    v->setMinimumWidth(std::min(v->fontMetrics().horizontalAdvance(valeur) + 12, 1000));
    f->addRow(etiquette, v);
  };
  const QString chemin = QDir::toNativeSeparators(fichier.chemin());
  ligne(QStringLiteral("Nombre de références :"), QString::number(s.references));
  ligne(QStringLiteral("Nombre de société :"), QString::number(s.societes));
  ligne(QStringLiteral("Fichier des références :"), chemin + QStringLiteral(" (buffer=") + chemin + QLatin1Char(')'));
  ligne(QStringLiteral("Taille du fichier :"), texte_taille(s.taille));
  ligne(QStringLiteral("Taille d'une référence :"), QStringLiteral("309 octets"));
  ligne(QStringLiteral("Numéros de téléphone :"), QString::number(s.telephones));
  ligne(QStringLiteral("Numéros de Fax :"), QString::number(s.fax));
  ligne(QStringLiteral("Adresses :"), QString::number(s.adresses));
  ligne(QStringLiteral("Pages Web :"), QString::number(s.pages_web));
  ligne(QStringLiteral("E-Mails :"), QString::number(s.emails));
  ligne(QStringLiteral("Codes pays   :"), QString::number(s.pays));
  ligne(QStringLiteral("Dernière modification :"), texte_modification(s.modification));
  auto* ok = bouton(this, "cmdOK", QStringLiteral("OK"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* l = new QVBoxLayout(this);
  l->addWidget(cadre);
  l->addWidget(ok, 0, Qt::AlignRight);
  resize(std::max(560, sizeHint().width()), sizeHint().height());
}

QString frmRepInfos::valeur(const QString& etiquette) const {
  auto* v = findChild<QLineEdit*>(etiquette);
  return v ? v->text() : QString();
}

// --- frmMakeTxtFile -----------------------------------------------------------------------

frmMakeTxtFile::frmMakeTxtFile(const FichierCarnet& fichier, QWidget* parent)
    : QDialog(parent), fichier_(fichier) {
  setObjectName(noms::frmMakeTxtFile);
  setWindowTitle(QStringLiteral("Conversion au format Texte"));
  txtFilePath = new QLineEdit(chemin_export(fichier.chemin()), this);
  txtFilePath->setObjectName(QStringLiteral("txtFilePath"));
  auto* parcourir = bouton(this, "cmdBrowse", QStringLiteral("Parcourir..."));
  cmdOK = bouton(this, "cmdOK", QStringLiteral("OK"));
  cmdOK->setDefault(true);
  auto* annuler = bouton(this, "cmdCancel", QStringLiteral("Annuler"));
  lblPCent = new QLabel(this);
  lblPCent->setObjectName(QStringLiteral("lblPCent"));
  lblPCent->setAlignment(Qt::AlignCenter);
  barre_ = new QProgressBar(this);
  lblPCent->hide();
  barre_->hide();
  auto* l = new QGridLayout(this);
  l->addWidget(new QLabel(QStringLiteral("Fichier texte à créer :"), this), 0, 0, 1, 3);
  l->addWidget(txtFilePath, 1, 0, 1, 2);
  l->addWidget(parcourir, 1, 2);
  l->addWidget(cmdOK, 2, 1);
  l->addWidget(annuler, 2, 2);
  l->addWidget(lblPCent, 3, 0, 1, 3);
  l->addWidget(barre_, 4, 0, 1, 3);
  resize(520, sizeHint().height());
  connect(txtFilePath, &QLineEdit::textChanged, this,
          [this](const QString& t) { cmdOK->setEnabled(!t.isEmpty()); });
  connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdOK, &QPushButton::clicked, this, &frmMakeTxtFile::valider);
  // Escape cancels as "Annuler" does, asking first over a path typed in.
  saisie_.retenir(this);
  demander_avant_de_fermer(this, {[this] { return saisie_.changee(this); }, [this] { reject(); }});
  connect(parcourir, &QPushButton::clicked, this, [this] {
    const QString f = QFileDialog::getSaveFileName(this, QStringLiteral("Fichier texte à créer"),
                                                   txtFilePath->text(),
                                                   QStringLiteral("Document Texte (*.txt)"));
    if (!f.isEmpty()) txtFilePath->setText(f.endsWith(QLatin1String(".txt")) ? f : f + QStringLiteral(".txt"));
  });
}

void frmMakeTxtFile::valider() {
  const QString chemin = txtFilePath->text();
  if (QFileInfo::exists(chemin)) {
    const Reponse r = montrer({Icone::Question, QStringLiteral("Conversion au format Texte"),
                               QStringLiteral("Le fichier \"%1\" existe déjà.\nVoulez-vous le remplacer ?")
                                   .arg(QDir::toNativeSeparators(chemin)),
                               Boutons::OuiNonAnnuler});
    if (r != Reponse::Oui) return;
  }
  lblPCent->show();
  barre_->show();
  barre_->setValue(0);
  QApplication::processEvents();
  // The export is written whole: an earlier file stays as it was when the write fails.
  const Resultat r = exporter(fichier_, chemin);
  barre_->setValue(100);
  lblPCent->setText(QStringLiteral("100%"));
  lblPCent->hide();
  barre_->hide();
  if (!r.ok) {
    signaler(Icone::Erreur, QStringLiteral("Conversion au format Texte"), r.message);
    return;
  }
  hide();
  const Reponse ouvrir = montrer({Icone::Information, QStringLiteral("Conversion au format Texte"),
                                  QStringLiteral("Le fichier texte a été créé avec succès.\n"
                                                 "Voulez-vous l'ouvrir maintenant ?"),
                                  Boutons::OuiNonAnnuler});
  if (ouvrir == Reponse::Oui && !ouvrir_fichier(chemin)) {
    signaler(Icone::Avertissement, QStringLiteral("Conversion au format Texte"),
             QStringLiteral("Aucun programme ne peut ouvrir le fichier \"%1\".")
                 .arg(QDir::toNativeSeparators(chemin)));
  }
  accept();
}

// --- frmPrint -----------------------------------------------------------------------------

frmPrint::frmPrint(const FichierCarnet& fichier, QList<int> selection, const QString& societe,
                   QWidget* parent)
    : QDialog(parent), fichier_(fichier), selection_(std::move(selection)), societe_(societe) {
  setObjectName(noms::frmPrint);
  setWindowTitle(QStringLiteral("Imprimer"));
  auto* cadre = new QGroupBox(QStringLiteral("Imprimer"), this);
  auto* c = new QVBoxLayout(cadre);
  optOneRef = new QRadioButton(QStringLiteral("la (les) référence(s) sélectionnée(s)"), cadre);
  optOneRef->setObjectName(QStringLiteral("optOneRef"));
  optRep = new QRadioButton(QStringLiteral("le répertoire entier"), cadre);
  optRep->setObjectName(QStringLiteral("optRep"));
  optTheme = new QRadioButton(QStringLiteral("les références du thème"), cadre);
  optTheme->setObjectName(QStringLiteral("optTheme"));
  for (QRadioButton* o : {optOneRef, optRep, optTheme}) c->addWidget(o);
  optOneRef->setChecked(true);
  optTheme->setEnabled(!societe_.isNull());
  optOneRef->setEnabled(!selection_.isEmpty());
  auto* ok = bouton(this, "cmdOK", QStringLiteral("OK"));
  ok->setDefault(true);
  auto* annuler = bouton(this, "cmdCancel", QStringLiteral("Annuler"));
  auto* config = bouton(this, "cmdConfig", QStringLiteral("Configurer..."));
  auto* l = new QVBoxLayout(this);
  lblCurrPrinter = new QLabel(this);
  lblCurrPrinter->setObjectName(QStringLiteral("lblCurrPrinter"));
  afficher_imprimante();
  l->addWidget(lblCurrPrinter);
  l->addWidget(cadre);
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(ok);
  b->addWidget(annuler);
  b->addWidget(config);
  l->addLayout(b);
  connect(ok, &QPushButton::clicked, this, &frmPrint::valider);
  connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
  connect(config, &QPushButton::clicked, this, &frmPrint::configurer);
}

void frmPrint::afficher_imprimante() {
  QString nom = imprimante_;
  if (nom.isEmpty()) nom = QPrinterInfo::defaultPrinterName();
  lblCurrPrinter->setText(QStringLiteral("Impression sur : ") +
                          (nom.isEmpty() ? QStringLiteral("l'imprimante choisie à l'impression") : nom));
}

void frmPrint::configurer() {
  QPrinter imprimante;
  if (!imprimante_.isEmpty()) imprimante.setPrinterName(imprimante_);
  QPrintDialog choix(&imprimante, this);
  choix.setObjectName(QStringLiteral("choix_imprimante"));
  choix.setWindowTitle(QStringLiteral("Configurer l'impression"));
  if (choix.exec() == QDialog::Accepted && imprimante.outputFormat() == QPrinter::NativeFormat) {
    imprimante_ = imprimante.printerName();
  }
  QApplication::processEvents();
  afficher_imprimante();
}

void frmPrint::valider() {
  QList<FicheClient> fiches;
  if (const Resultat r = fichier_.lire_tout(&fiches); !r.ok) {
    signaler(Icone::Erreur, QStringLiteral("Imprimer"), r.message);
    return;
  }
  QList<FicheClient> choisies;
  const QString cle = majuscules_cp1252(societe_.trimmed());
  for (int i = 0; i < fiches.size(); ++i) {
    const FicheClient& f = fiches[i];
    if (optRep->isChecked() ||
        (optTheme->isChecked() && majuscules_cp1252(f.societe.trimmed()) == cle) ||
        (optOneRef->isChecked() && selection_.contains(i + 1))) {
      choisies.append(f);
    }
  }
  // The list is printed on paper turned on its side, so that its columns fit.
  const IssueImpression r =
      imprimer({.titre = QStringLiteral("Fichier client"),
                .orientation = QPageLayout::Landscape,
                .imprimante = imprimante_},
               [&choisies](impression::Page& p) { return imprimer_liste(p, choisies); });
  if (r.resultat == ResultatImpression::echec) {
    signaler(Icone::Erreur, QStringLiteral("Imprimer"),
             QStringLiteral("L'impression a échoué :\n") + r.message);
    return;
  }
  if (r.resultat == ResultatImpression::incomplet)
    signaler(Icone::Avertissement, QStringLiteral("Imprimer"), r.message);
  if (r.resultat != ResultatImpression::annule) accept();
}

// --- frmSaveRestore -----------------------------------------------------------------------

frmSaveRestore::frmSaveRestore(const FichierCarnet& fichier, int mode, QWidget* parent)
    : QDialog(parent), fichier_(fichier), mode_(mode) {
  setObjectName(noms::frmSaveRestore);
  setWindowTitle(mode == 1 ? QStringLiteral("Sauvegarde du répertoire")
                           : QStringLiteral("Restauration du répertoire"));
  auto* lbl1 = new QLabel(this);
  lbl1->setObjectName(QStringLiteral("lbl1"));
  lbl1->setWordWrap(true);
  lbl1->setText(QStringLiteral("Choisissez le lecteur amovible (ou un dossier) de la sauvegarde et "
                               "cliquez sur OK."));
  txtDossier = new QLineEdit(volume_amovible(), this);
  txtDossier->setObjectName(QStringLiteral("txtDossier"));
  auto* parcourir = bouton(this, "cmdBrowse", QStringLiteral("Parcourir..."));
  lblEnCours_ = new QLabel(mode == 1 ? QStringLiteral("Sauvegarde en cours...")
                                     : QStringLiteral("Restauration en cours..."),
                           this);
  lblEnCours_->hide();
  cmdOK = bouton(this, "cmdOK", QStringLiteral("OK"));
  cmdOK->setDefault(true);
  auto* annuler = bouton(this, "cmdCancel", QStringLiteral("Annuler"));
  auto* l = new QGridLayout(this);
  l->addWidget(lbl1, 0, 0, 1, 3);
  l->addWidget(txtDossier, 1, 0, 1, 2);
  l->addWidget(parcourir, 1, 2);
  l->addWidget(lblEnCours_, 2, 0, 1, 3);
  l->addWidget(cmdOK, 3, 1);
  l->addWidget(annuler, 3, 2);
  resize(480, sizeHint().height());
  cmdOK->setEnabled(!txtDossier->text().isEmpty());
  connect(txtDossier, &QLineEdit::textChanged, this,
          [this](const QString& t) { cmdOK->setEnabled(!t.isEmpty()); });
  connect(parcourir, &QPushButton::clicked, this, [this] {
    const QString d = QFileDialog::getExistingDirectory(this, windowTitle(), txtDossier->text());
    if (!d.isEmpty()) txtDossier->setText(d);
  });
  connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdOK, &QPushButton::clicked, this, &frmSaveRestore::valider);
  // Escape cancels as "Annuler" does, asking first over a folder typed in.
  saisie_.retenir(this);
  demander_avant_de_fermer(this, {[this] { return saisie_.changee(this); }, [this] { reject(); }});
}

bool frmSaveRestore::support_present() {
  for (;;) {
    const QDir d(txtDossier->text());
    if (d.exists() && d.isReadable()) return true;
    const Reponse r = montrer({Icone::Avertissement, windowTitle(),
                               QStringLiteral("Aucune disquette n'est présente dans le lecteur %1.")
                                   .arg(QDir::toNativeSeparators(txtDossier->text())),
                               Boutons::OkAnnuler});
    if (r != Reponse::Ok) return false;
  }
}

void frmSaveRestore::valider() {
  if (mode_ == 1) sauvegarder();
  else if (mode_ == 0) restaurer();
}

void frmSaveRestore::sauvegarder() {
  if (!support_present()) return;
  const QString nom = nom_fichier(fichier_.chemin());
  const QString cible = QDir(txtDossier->text()).filePath(nom);
  const QFileInfo existe(cible);
  if (existe.exists()) {
    const QLocale fr(QLocale::French);
    const Reponse r = montrer(
        {Icone::Question, windowTitle(),
         QStringLiteral("Cette disquette contient déjà un répertoire nommé \"%1\" sauvegardé le %2 à %3.\n\n"
                        "Voulez-vous l'écraser ?")
             .arg(existe.completeBaseName(), fr.toString(existe.lastModified().date(), QLocale::LongFormat),
                  fr.toString(existe.lastModified().time(), QLocale::LongFormat)),
         Boutons::OuiNonAnnuler});
    if (r != Reponse::Oui) return;
  }
  lblEnCours_->show();
  QApplication::processEvents();
  const Resultat r = copier_fichier(fichier_.chemin(), cible);
  lblEnCours_->hide();
  if (!r.ok) {
    signaler(Icone::Erreur, QStringLiteral("Erreur de Copie"), r.message);
    return;
  }
  signaler(Icone::Information, windowTitle(), QStringLiteral("Sauvegarde réalisée avec succès !"));
  accept();
}

void frmSaveRestore::restaurer() {
  if (!support_present()) return;
  const QString trouve = premier_fichier_fic(txtDossier->text());
  if (trouve.isEmpty()) {
    signaler(Icone::Avertissement, windowTitle(),
             QStringLiteral("Cette disquette ne contient aucun fichier \"orifexclient.fic\" dans sa "
                            "racine.\n\nSi vous savez qu'un répertoire est présent dans un "
                            "sous-dossier de cette disquette, choisissez ce sous-dossier."));
    return;
  }
  const QString dossier = dossier_programme();
  QString nom = trouve;
  if (QFileInfo::exists(QDir(dossier).filePath(nom))) {
    const Reponse r = montrer(
        {Icone::Question, windowTitle(),
         QStringLiteral("Voulez-vous écraser le fichier \"%1\" déjà présent sur votre disque dur ?\n"
                        "Si vous choisissez 'Non', la restauration se fera sous un autre nom.")
             .arg(QDir::toNativeSeparators(QDir(dossier).filePath(nom))),
         Boutons::OuiNonAnnuler});
    if (r == Reponse::Annuler) return;
    if (r == Reponse::Non) nom = nom_restauration_bis(nom);
  }
  lblEnCours_->show();
  QApplication::processEvents();
  const QString cible = QDir(dossier).filePath(nom);
  // Another program may be writing the file restored over: the copy waits for its lock.
  Resultat r;
  {
    SuiviAttenteActif suivi(attente_dite(this));
    r = restaurer_fichier(QDir(txtDossier->text()).filePath(trouve), cible);
  }
  lblEnCours_->hide();
  if (!r.ok) {
    signaler(Icone::Erreur, windowTitle(),
             QStringLiteral("La restauration a échoué ; le fichier du disque dur est resté tel qu'il "
                            "était.\n\n") +
                 r.message);
    return;
  }
  signaler(Icone::Information, windowTitle(),
           QStringLiteral("Restauration effectuée avec succès !\n\nLe fichier répertoire nommé \"%1\" "
                          "de la disquette a été copié dans le dossier \"%2\".")
               .arg(nom, QDir::toNativeSeparators(dossier)));
  restaure_ = cible;
  accept();
}

// --- Search and replacement windows -------------------------------------------------------

namespace {
struct OptionChamp {
  ChampOutil champ;
  const char* texte;
  const char* saisie;
  int largeur;
};
const OptionChamp kOptions[] = {
    {ChampOutil::Contact, "Contact", "saisie_contact", 50},
    {ChampOutil::Telephone, "Téléphone", "saisie_telephone", 15},
    {ChampOutil::Email, "E-Mail", "saisie_email", 75},
    {ChampOutil::Societe, "Société", "saisie_societe", 30},
    {ChampOutil::Fax, "Fax", "saisie_fax", 15},
    {ChampOutil::Adresse, "Adresse", "saisie_adresse", 60},
    {ChampOutil::PageWeb, "Web", nullptr, 60},
    {ChampOutil::Pays, "Pays", nullptr, 3},
};

QList<ChampOutil> options_de(FenetreRecherche::Genre g) {
  using C = ChampOutil;
  switch (g) {
    case FenetreRecherche::Genre::Recherche:
      return {C::Contact, C::Telephone, C::Email, C::Societe, C::Fax, C::Adresse, C::PageWeb, C::Pays};
    case FenetreRecherche::Genre::Serie:
      return {C::Contact, C::Telephone, C::Adresse, C::Societe, C::Fax, C::Email};
    case FenetreRecherche::Genre::Rafale: return {C::Telephone, C::Adresse, C::Fax, C::Email};
  }
  return {};
}

const OptionChamp& option(ChampOutil c) {
  for (const OptionChamp& o : kOptions) {
    if (o.champ == c) return o;
  }
  return kOptions[0];
}
}  // namespace

FenetreRecherche::FenetreRecherche(Genre genre, const FichierCarnet& fichier, int tri, int ordre,
                                   QWidget* parent)
    : QDialog(parent), genre_(genre), fichier_(fichier), tri_(tri), ordre_(ordre) {
  setObjectName(genre == Genre::Recherche ? noms::frmSearch
                : genre == Genre::Serie   ? noms::frmModfic
                                          : noms::frmModraf);
  setWindowTitle(QStringLiteral("Rechercher une référence"));
  auto* l = new QVBoxLayout(this);
  auto* cadre_texte = new QGroupBox(QStringLiteral("Texte ou Valeur recherché(e)"), this);
  auto* ct = new QHBoxLayout(cadre_texte);
  ct->addWidget(new QLabel(QStringLiteral("Rechercher :"), cadre_texte));
  txtSearch = new QLineEdit(cadre_texte);
  txtSearch->setObjectName(QStringLiteral("txtSearch"));
  ct->addWidget(txtSearch, 1);
  CboTheme = new QComboBox(cadre_texte);
  CboTheme->setObjectName(QStringLiteral("CboTheme"));
  ct->addWidget(CboTheme, 1);
  CboTheme->setVisible(genre == Genre::Rafale);
  l->addWidget(cadre_texte);

  auto* cadre_options = new QGroupBox(QStringLiteral("Rechercher une référence par..."), this);
  auto* co = new QGridLayout(cadre_options);
  options_ = new QButtonGroup(this);
  int i = 0;
  for (ChampOutil c : options_de(genre)) {
    auto* o = new QRadioButton(QString::fromUtf8(option(c).texte), cadre_options);
    o->setObjectName(QStringLiteral("opt_") + QString::fromUtf8(option(c).texte));
    options_->addButton(o, static_cast<int>(c));
    co->addWidget(o, i / 4, i % 4);
    ++i;
  }
  l->addWidget(cadre_options);

  if (genre != Genre::Recherche) {
    auto* cadre_valeur = new QGroupBox(QStringLiteral("Texte ou Valeur à enregistré(e)"), this);
    auto* cv = new QHBoxLayout(cadre_valeur);
    cv->addWidget(new QLabel(QStringLiteral("Modifier par...."), cadre_valeur));
    for (ChampOutil c : options_de(genre)) {
      if (!option(c).saisie) continue;
      auto* s = new QLineEdit(cadre_valeur);
      s->setObjectName(QLatin1String(option(c).saisie));
      s->setMaxLength(option(c).largeur);
      s->hide();
      cv->addWidget(s, 1);
      saisies_.append({c, s});
    }
    l->addWidget(cadre_valeur);
  }

  auto* boutons = new QHBoxLayout;
  lblResult = new QLabel(this);
  lblResult->setObjectName(QStringLiteral("lblResult"));
  QFont gras = lblResult->font();
  gras.setBold(true);
  lblResult->setFont(gras);
  boutons->addWidget(lblResult, 1);
  cmdOK = bouton(this, "cmdOK", QStringLiteral("OK"));
  cmdOK->setDefault(true);
  cmdOK->setEnabled(false);
  auto* annuler = bouton(this, "cmdCancel", QStringLiteral("Annuler"));
  boutons->addWidget(cmdOK);
  boutons->addWidget(annuler);
  l->addLayout(boutons);

  grdRef = new QTableWidget(0, 9, this);
  grdRef->setObjectName(QStringLiteral("grdRef"));
  QStringList entetes;
  for (int c = 0; c < 9; ++c) entetes << entete_colonne(c);
  grdRef->setHorizontalHeaderLabels(entetes);
  grdRef->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdRef->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdRef->verticalHeader()->hide();
  grdRef->setWordWrap(false);
  grdRef->viewport()->installEventFilter(this);
  grdRef->hide();
  l->addWidget(grdRef, 1);

  // The search and the serial replacement start on "Contact"; the per-company one on no field.
  if (genre == Genre::Rafale) {
    remplir_societes();
  } else {
    choisir(ChampOutil::Contact);
  }

  connect(txtSearch, &QLineEdit::textChanged, this, [this](const QString& t) { cmdOK->setEnabled(!t.isEmpty()); });
  connect(options_, &QButtonGroup::idClicked, this, [this](int id) { choisir(static_cast<ChampOutil>(id)); });
  connect(CboTheme, &QComboBox::activated, this,
          [this](int i) { txtSearch->setText(majuscules_cp1252(CboTheme->itemText(i))); });
  connect(cmdOK, &QPushButton::clicked, this, &FenetreRecherche::valider);
  connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
  resize(720, 300);
  taille_initiale_ = size();
  // Escape closes the window; a search or a replacement typed and not yet run is not lost
  // unasked.
  saisie_.retenir(this);
  demander_avant_de_fermer(this, {[this] { return saisie_.changee(this); }, [this] { reject(); }});
}

QLineEdit* FenetreRecherche::saisie(ChampOutil champ) const {
  for (const auto& [c, s] : saisies_) {
    if (c == champ) return s;
  }
  return nullptr;
}

void FenetreRecherche::remplir_societes() {
  QStringList societes;
  for (const QString& s : fichier_.liste_societes()) {
    if (genre_ == Genre::Serie) societes << majuscules_cp1252(s);
    else societes << s;
  }
  societes.removeDuplicates();
  std::sort(societes.begin(), societes.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  CboTheme->clear();
  CboTheme->addItems(societes);
  if (!societes.isEmpty() && genre_ == Genre::Serie) {
    txtSearch->setText(majuscules_cp1252(societes.first()));
  }
}

void FenetreRecherche::choisir(ChampOutil champ) {
  champ_ = champ;
  if (auto* b = options_->button(static_cast<int>(champ))) b->setChecked(true);
  if (genre_ == Genre::Recherche) {
    txtSearch->setFocus();
    return;
  }
  for (const auto& [c, s] : saisies_) s->setVisible(c == champ);
  if (genre_ == Genre::Serie) {
    txtSearch->clear();
    CboTheme->setVisible(champ == ChampOutil::Societe);
    if (champ == ChampOutil::Societe) remplir_societes();
    txtSearch->setFocus();
  } else if (QLineEdit* s = saisie(champ)) {
    s->setFocus();
  }
}

void FenetreRecherche::ajouter(const FicheClient& f) {
  const int r = grdRef->rowCount();
  grdRef->insertRow(r);
  // Phone and fax read as in the main grid; the number dialled is the one stored.
  const QString cellules[] = {f.contact, f.societe, telephone_affiche(f, f.telephone),
                              telephone_affiche(f, f.fax), f.adresse, f.page_web, f.email,
                              f.pays, f.prefixe};
  for (int c = 0; c < 9; ++c) grdRef->setItem(r, c, new QTableWidgetItem(cellules[c]));
  grdRef->item(r, ColTelephone)->setData(Qt::UserRole, f.telephone);
}

void FenetreRecherche::fin(int n) {
  lblResult->setText(texte_references_trouvees(n));
  cmdOK->setText(QStringLiteral("Nouvelle recherche"));
  cmdOK->setEnabled(true);
  // What was typed has been used.
  saisie_.retenir(this);
}

void FenetreRecherche::valider() {
  QLineEdit* valeur = champ_ ? saisie(*champ_) : nullptr;
  if (genre_ != Genre::Recherche && champ_ && valeur && valeur->text().isEmpty()) {
    valeur->setFocus();
    return;
  }
  if (cmdOK->text().contains(QLatin1String("Nouv"))) {
    lblResult->clear();
    grdRef->setRowCount(0);
    grdRef->hide();
    cmdOK->setText(QStringLiteral("OK"));
    txtSearch->setEnabled(true);
    if (genre_ == Genre::Recherche) {
      txtSearch->clear();
      txtSearch->setFocus();
    }
    if (genre_ == Genre::Rafale) CboTheme->show();
    cmdOK->setEnabled(!txtSearch->text().isEmpty());
    resize(taille_initiale_);
    saisie_.retenir(this);
    return;
  }
  // A value the customer file cannot store is refused before any record is read.
  if (genre_ != Genre::Recherche && champ_ && valeur) {
    const QString v = valeur_remplacement(*champ_, valeur->text(), genre_ == Genre::Rafale);
    if (const auto c = caractere_hors_cp1252(v)) {
      signaler(Icone::Information, windowTitle(),
               QStringLiteral("Le caractère %1 de la valeur « %2 » ne peut pas être enregistré : "
                              "le fichier client ne garde que les caractères d'Europe de "
                              "l'Ouest (Windows-1252).\nRemplacez-le ; rien n'a été modifié.")
                   .arg(nommer_caractere(*c), v));
      valeur->setFocus();
      return;
    }
  }
  grdRef->setRowCount(0);
  grdRef->show();
  resize(std::max(width(), 860), std::max(height(), 480));
  // Contact and address take 19 % of the grid each, the other columns 10 %.
  layout()->activate();
  const int largeur = grdRef->viewport()->width();
  for (int c = 0; c < grdRef->columnCount(); ++c) {
    grdRef->setColumnWidth(c, largeur * (c == 0 || c == 4 ? 19 : 10) / 100);
  }
  lblResult->setText(QStringLiteral("Lecture du répertoire..."));
  QApplication::processEvents();
  if (genre_ == Genre::Recherche) {
    QList<FicheClient> fiches;
    if (const Resultat r = fichier_.lire_tout(&fiches); !r.ok) {
      signaler(Icone::Erreur, windowTitle(), r.message);
    }
    const QList<int> n = trier_numeros(fiches, rechercher(fiches, *champ_, txtSearch->text()), tri_, ordre_);
    for (int i : n) ajouter(fiches.at(i - 1));
    fin(static_cast<int>(n.size()));
    return;
  }
  const bool rafale = genre_ == Genre::Rafale;
  if (rafale) CboTheme->hide();
  IssueRemplacement r;
  if (champ_ && valeur) {
    const QString v = valeur_remplacement(*champ_, valeur->text(), rafale);
    SuiviAttenteActif suivi(attente_dite(this));
    r = rafale ? remplacer_par_societe(fichier_, *champ_, txtSearch->text(), v)
               : remplacer_en_serie(fichier_, *champ_, txtSearch->text(), v);
  }
  if (!r.resultat.ok) signaler(Icone::Erreur, windowTitle(), r.resultat.message);
  if (!r.lignes.isEmpty()) emit fichier_modifie();
  QList<FicheClient> lignes;
  for (const Remplacement& x : r.lignes) lignes << x.ligne;
  QList<int> ordre;
  for (int i = 1; i <= lignes.size(); ++i) ordre << i;
  if (rafale) ordre = trier_numeros(lignes, ordre, tri_, ordre_);
  for (int i : ordre) ajouter(lignes.at(i - 1));
  fin(static_cast<int>(lignes.size()));
}

bool FenetreRecherche::eventFilter(QObject* objet, QEvent* event) {
  if (objet == grdRef->viewport() && event->type() == QEvent::MouseButtonPress &&
      genre_ == Genre::Recherche) {
    auto* m = static_cast<QMouseEvent*>(event);
    if (m->button() == Qt::RightButton || m->button() == Qt::MiddleButton) {
      const int ligne = grdRef->rowAt(m->position().toPoint().y());
      if (ligne >= 0) {
        grdRef->setFocus();
        grdRef->selectRow(ligne);
        if (composer) {
          composer(grdRef->item(ligne, ColTelephone)->data(Qt::UserRole).toString(),
                   grdRef->item(ligne, ColPrefixe)->text());
        }
        return true;
      }
    }
  }
  return QDialog::eventFilter(objet, event);
}

}  // namespace orifex::carnet
