#include "common/ui/feuille_editeur.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QDataWidgetMapper>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/chemins.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/ui/chaine_saisie.h"
#include "common/ui/mesures.h"
#include "common/ui/touches.h"

namespace orifex {

namespace {

QString texte_code(int code, const QString& fixe) { return code > 0 ? chaine(code) : fixe; }

void centrer(QWidget* w) {
  const QScreen* ecran = w->screen();
  if (!ecran) return;
  QRect r = w->frameGeometry();
  r.moveCenter(ecran->availableGeometry().center());
  w->move(r.topLeft());
}

}  // namespace

int largeur_titre(const QString& titre, QFont police) {
  // The title bar's font is bold on most desktops; its buttons and margins take about as much
  // again as three of its letters, with room for the close box.
  police.setBold(true);
  const QFontMetrics m(police);
  return m.horizontalAdvance(titre) + 3 * m.averageCharWidth() + 80;
}

FeuilleEditeur::FeuilleEditeur(ConfigEditeur config, const QString& chemin, QWidget* parent)
    : QDialog(parent), editeur_(std::make_unique<EditeurTable>(std::move(config), chemin)) {
  const ConfigEditeur& c = editeur_->config();
  setObjectName(c.fenetre);
  setWindowTitle(texte_code(c.code_titre, c.titre));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setMinimumWidth(std::max(px(c.largeur_twips), largeur_titre(windowTitle(), font())));

  auto* principal = new QVBoxLayout(this);
  auto* grille = new QGridLayout;
  principal->addLayout(grille);
  for (int i = 0; i < c.champs.size(); ++i) {
    const ChampEditeur& champ = c.champs[i];
    const int indice = champ.indice >= 0 ? champ.indice : i;
    auto* l = new QLabel(texte_code(champ.code_libelle, champ.libelle), this);
    l->setObjectName(QStringLiteral("%1_%2").arg(c.prefixe_libelle).arg(i));
    auto* b = new QLineEdit(this);
    b->setObjectName(QStringLiteral("txtFields_%1").arg(indice));
    if (champ.largeur > 0) b->setMaxLength(champ.largeur);
    b->setEnabled(!champ.lecture_seule);
    // A number box takes digits and one decimal sign, its comma shown as "." as in every
    // entry box.
    if (champ.nombre) filtrer_insertions(b, FiltreTouches::Numerique);
    if (champ.gras) {
      QFont f = b->font();
      f.setBold(true);
      b->setFont(f);
    }
    l->setBuddy(b);
    grille->addWidget(l, i, 0);
    grille->addWidget(b, i, 1);
    boites_.append(b);
  }
  for (const int code : c.notes) {
    auto* l = new QLabel(chaine(code), this);
    l->setObjectName(code == 711 ? QStringLiteral("Label1") : QStringLiteral("Label_%1").arg(code));
    l->setWordWrap(true);
    principal->addWidget(l);
  }
  const char* noms_rouges[] = {"Label_info_kdr", "Label_info2_kdr"};
  for (int i = 0; i < c.notes_rouges.size(); ++i) {
    auto* l = new QLabel(chaine(c.notes_rouges[i]), this);
    l->setObjectName(i < 2 ? QLatin1String(noms_rouges[i]) : QStringLiteral("Label_%1").arg(c.notes_rouges[i]));
    l->setStyleSheet(QStringLiteral("color: red;"));
    principal->addWidget(l);
  }
  if (c.message_enregistre) {
    Label_enregistre = new QLabel(chaine(526), this);
    Label_enregistre->setObjectName(QStringLiteral("Label_enregistre"));
    Label_enregistre->hide();
    principal->addWidget(Label_enregistre);
  }

  // The record navigator: first, previous, the position, next, last.
  auto* navigation = new QWidget(this);
  navigation->setObjectName(QStringLiteral("Data1"));
  auto* ln = new QHBoxLayout(navigation);
  ln->setContentsMargins(0, 0, 0, 0);
  const struct {
    const char* nom;
    QStyle::StandardPixmap image;
    std::function<int()> cible;
  } pas[] = {{"Data_premier", QStyle::SP_MediaSkipBackward, [] { return 0; }},
             {"Data_precedent", QStyle::SP_MediaSeekBackward, [this] { return std::max(0, ligne_ - 1); }},
             {"Data_suivant", QStyle::SP_MediaSeekForward,
              [this] { return std::min(editeur_->lignes() - 1, ligne_ + 1); }},
             {"Data_dernier", QStyle::SP_MediaSkipForward, [this] { return editeur_->lignes() - 1; }}};
  for (int i = 0; i < 4; ++i) {
    if (i == 2) {
      legende_ = new QLabel(navigation);
      legende_->setObjectName(QStringLiteral("Data_legende"));
      legende_->setAlignment(Qt::AlignCenter);
      ln->addWidget(legende_, 1);
    }
    auto* b = new QToolButton(navigation);
    b->setObjectName(QLatin1String(pas[i].nom));
    b->setIcon(style()->standardIcon(pas[i].image));
    const auto cible = pas[i].cible;
    connect(b, &QToolButton::clicked, this, [this, cible] { aller(cible()); });
    ln->addWidget(b);
  }
  principal->addWidget(navigation);

  auto* barre = new QHBoxLayout;
  for (const BoutonEditeur& d : c.boutons) {
    auto* b = new QPushButton(chaine(d.code), this);
    b->setObjectName(d.nom);
    b->setAutoDefault(false);
    barre->addWidget(b);
    boutons_.append({d.action, b});
    switch (d.action) {
      case ActionEditeur::Ajouter: connect(b, &QPushButton::clicked, this, &FeuilleEditeur::ajouter); break;
      case ActionEditeur::Supprimer: connect(b, &QPushButton::clicked, this, &FeuilleEditeur::supprimer); break;
      case ActionEditeur::Rafraichir: connect(b, &QPushButton::clicked, this, &FeuilleEditeur::rafraichir); break;
      case ActionEditeur::Enregistrer: connect(b, &QPushButton::clicked, this, [this] { enregistrer(); }); break;
      case ActionEditeur::Fermer: connect(b, &QPushButton::clicked, this, &FeuilleEditeur::reject); break;
    }
  }
  principal->addLayout(barre);

  if (!editeur_->ouvert()) return;
  mapper_ = new QDataWidgetMapper(this);
  mapper_->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
  lier();
  // The mapper's delegate takes Escape in a box to undo the typing silently; the window's
  // filter, installed after it, sees the key first and closes the window as its button does.
  for (QLineEdit* b : boites_) b->installEventFilter(this);
  // Escape, the close button and box, a new quotation and quit ask first over typing not saved.
  demander_avant_de_fermer(this, {.saisie_perdue = [this] { return saisie_non_enregistree(); },
                                  .fermer = [this] { fermer(); }});

  if (c.champ_majuscules >= 0 && c.champ_majuscules < boites_.size()) {
    QLineEdit* societe = boites_[c.champ_majuscules];
    for (QLineEdit* b : boites_) {
      connect(b, &QLineEdit::textEdited, this, [societe] {
        const QString haut = societe->text().toUpper();
        if (haut != societe->text()) {
          societe->setText(haut);
          societe->setCursorPosition(haut.size());
        }
      });
    }
  }
  if (c.espace_si_vide) {
    for (QLineEdit* b : boites_) {
      connect(b, &QLineEdit::textChanged, b, [b](const QString& t) {
        if (t.isEmpty()) b->setText(QStringLiteral(" "));
      });
    }
  }
  montrer(editeur_->lignes() > 0 ? 0 : -1);
  adjustSize();
  centrer(this);
}

FeuilleEditeur::~FeuilleEditeur() {
  // The mapper lets go of the model before the editor (and its connection) goes.
  delete mapper_;
}

QPushButton* FeuilleEditeur::bouton(ActionEditeur action) const {
  for (const auto& [a, b] : boutons_) {
    if (a == action) return b;
  }
  return nullptr;
}

void FeuilleEditeur::montrer(int ligne) {
  ligne_ = ligne;
  if (!mapper_) return;
  if (ligne >= 0) {
    mapper_->setCurrentIndex(ligne);
  } else {
    for (QLineEdit* b : boites_) b->clear();
  }
  legende_->setText(editeur_->legende(ligne));
}

bool FeuilleEditeur::ecrire_si_modifie() {
  if (!mapper_ || ligne_ < 0) return true;
  mapper_->submit();
  if (!editeur_->modifie()) return true;
  const ResultatEditeur r = editeur_->enregistrer(ligne_);
  if (!r.ok) {
    avertir(windowTitle(), r.message);
    return false;
  }
  ligne_ = r.ligne;
  return true;
}

bool FeuilleEditeur::aller(int ligne) {
  if (!ecrire_si_modifie()) return false;
  if (editeur_->lignes() == 0) {
    montrer(-1);
    return true;
  }
  montrer(std::clamp(ligne, 0, editeur_->lignes() - 1));
  return true;
}

void FeuilleEditeur::ajouter() {
  if (!ecrire_si_modifie()) return;
  const int ligne = editeur_->ajouter();
  if (ligne >= 0) {
    montrer(ligne);
    if (!boites_.isEmpty()) boites_.first()->setFocus();
  }
}

void FeuilleEditeur::supprimer() {
  if (!mapper_ || ligne_ < 0) return;
  if (!poser_question(windowTitle(), texte_local(QStringLiteral("Supprimer cet enregistrement ?"),
                                                 QStringLiteral("Delete this record?")))) {
    return;
  }
  const ResultatEditeur r = editeur_->supprimer(ligne_);
  if (!r.ok) avertir(windowTitle(), r.message);
  montrer(r.ok ? r.ligne : std::min(ligne_, editeur_->lignes() - 1));
}

bool FeuilleEditeur::enregistrer() {
  if (Label_enregistre) Label_enregistre->hide();
  if (!mapper_ || ligne_ < 0) return true;
  mapper_->submit();
  const ResultatEditeur r = editeur_->enregistrer(ligne_);
  if (!r.ok) {
    avertir(windowTitle(), r.message);
    return false;
  }
  montrer(r.ligne);
  if (Label_enregistre) Label_enregistre->show();
  return true;
}

void FeuilleEditeur::lier() {
  mapper_->setModel(editeur_->modele());
  for (int i = 0; i < boites_.size(); ++i) mapper_->addMapping(boites_[i], editeur_->colonne(i));
}

void FeuilleEditeur::rafraichir() {
  if (Label_enregistre) Label_enregistre->hide();
  if (!mapper_) return;
  // The table is read anew through another model: a file that can no longer be read shows
  // no rows of before, it is said and the window closes.
  mapper_->setModel(nullptr);
  if (!editeur_->rafraichir()) {
    avertir(windowTitle(), texte_local(QStringLiteral("La table ne peut pas être relue : %1"),
                                       QStringLiteral("The table cannot be read again: %1"))
                               .arg(editeur_->erreur()));
    fermer();
    return;
  }
  lier();
  montrer(editeur_->lignes() > 0 ? 0 : -1);
}

void FeuilleEditeur::fermer() {
  if (ferme_) return;
  ferme_ = true;
  if (editeur_->config().a_la_fermeture) editeur_->config().a_la_fermeture();
  const QString nom = objectName();
  if (RegistreFenetres::instance().fenetre(nom) == this) {
    RegistreFenetres::instance().decharger(nom);
  } else {
    hide();
    deleteLater();
  }
}

bool FeuilleEditeur::eventFilter(QObject* objet, QEvent* event) {
  // Escape in a box, which the delegate keeps from the window's shortcut: the window's own
  // way of closing, with its question.
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
    fermer_en_demandant(this);
    return true;
  }
  return QDialog::eventFilter(objet, event);
}

bool FeuilleEditeur::saisie_non_enregistree() const {
  return std::any_of(boites_.cbegin(), boites_.cend(),
                     [](const QLineEdit* b) { return b->isModified(); });
}

// The close button and box: what was typed into the record shown and not saved is not thrown
// away unasked.
void FeuilleEditeur::reject() { fermer_en_demandant(this); }

void declarer_editeur(RegistreFenetres& r, const QString& nom, std::function<ConfigEditeur()> config) {
  r.declarer(nom, [nom, config] {
    RegistreFenetres& registre = RegistreFenetres::instance();
    if (auto* w = qobject_cast<QWidget*>(registre.fenetre(nom))) {
      w->show();
      w->raise();
      return;
    }
    auto* f = new FeuilleEditeur(config(), RenvoiChemin(QStringLiteral("orifex.mdb")));
    if (!f->editeur().ouvert()) {
      const QString titre = f->windowTitle();
      const QString erreur = f->editeur().erreur();
      delete f;
      avertir(titre, texte_local(QStringLiteral("La table ne peut pas être ouverte : %1"),
                                 QStringLiteral("The table cannot be opened: %1"))
                         .arg(erreur));
      return;
    }
    registre.enregistrer(nom, f);
    f->setWindowModality(Qt::ApplicationModal);
    f->show();
    // Active at once, so that its keys (Escape first) reach it without a click.
    f->raise();
    f->activateWindow();
  });
}

// ---------------------------------------------------------------------------------------------

FeuilleAvertissementTable::FeuilleAvertissementTable(ConfigAvertissement config, QWidget* parent)
    : QDialog(parent), config_(std::move(config)) {
  setObjectName(config_.nom);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  resize(px(5265), px(3285));
  auto* principal = new QVBoxLayout(this);
  auto* Label1 = new QLabel(config_.message(), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  principal->addWidget(Label1, 1);
  auto* barre = new QHBoxLayout;
  auto* Cmd_table = new QPushButton(config_.legende_bouton(), this);
  Cmd_table->setObjectName(QStringLiteral("Cmd_table"));
  auto* Command_ok = new QPushButton(this);
  Command_ok->setObjectName(QStringLiteral("Command_ok"));
  Command_ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  Command_ok->setText(QStringLiteral("OK"));
  barre->addWidget(Cmd_table);
  barre->addStretch(1);
  barre->addWidget(Command_ok);
  principal->addLayout(barre);
  setWindowTitle(config_.titre());
  connect(Cmd_table, &QPushButton::clicked, this, [this] { ouvrir_fenetre(config_.editeur()); });
  connect(Command_ok, &QPushButton::clicked, this, &FeuilleAvertissementTable::reject);
  jouer_son(14);
  centrer(this);
  // The window opens on the table's button, which Enter presses: it wears the default frame
  // and its focus ring, not the OK button beside it.
  Cmd_table->setDefault(true);
  donner_focus_visible(Cmd_table);
}

void FeuilleAvertissementTable::reject() {
  if (RegistreFenetres::instance().fenetre(objectName()) == this) {
    RegistreFenetres::instance().decharger(objectName());
  } else {
    QDialog::reject();
  }
}

void declarer_avertissement_table(RegistreFenetres& r, const ConfigAvertissement& config) {
  r.declarer(config.nom, [config] {
    RegistreFenetres& registre = RegistreFenetres::instance();
    if (registre.chargee(config.nom)) registre.decharger(config.nom);
    auto* f = new FeuilleAvertissementTable(config);
    registre.enregistrer(config.nom, f);
    f->setWindowModality(Qt::ApplicationModal);
    f->show();
    // Active at once, so that its keys (Escape first) reach it without a click.
    f->raise();
    f->activateWindow();
  });
}

}  // namespace orifex
