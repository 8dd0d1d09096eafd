#include "quotation/ui/feuille_treeview.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "cadre/ui/lecture_dite.h"
#include "common/base.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/noms_fenetres.h"
#include "common/nombres.h"
#include "common/registre_fenetres.h"
#include "common/ui/chaine_saisie.h"
#include "common/ui/touches.h"
#include "quotation/offres.h"
#include "quotation/ui/attente_offres.h"
#include "quotation/ui/cadre_offre.h"
#include "quotation/ui/installation.h"
#include "affaire/article.h"
#include "affaire/etat.h"

namespace orifex {

namespace {

const QString kNom = fenetres::Feuille_treeview;

void declarer(RegistreFenetres& r) {
  r.declarer(kNom, [] {
    if (QWidget* w = fenetre_chargee(kNom)) {
      afficher_plein_cadre(w);
      return;
    }
    auto* f = new Feuille_treeview;
    enregistrer_fenetre_offre(kNom, f);
    // Shown before its tree is read: a read that lasts is seen painted and said.
    afficher_plein_cadre(f);
    f->charge_arbre();
    // The window opens on the tree, not on "Supprimer" where a reflex Enter would delete: once
    // the tree is there to take it, and again once the main frame has shown the window, which
    // gives the focus to a control of its own choosing, unless the user has moved it since.
    auto sur_l_arbre = [f] {
      QWidget* w = QApplication::focusWidget();
      if (!w || !f->isAncestorOf(w) || w == f->bouton(2)) donner_focus_visible(f->TreeView1);
    };
    sur_l_arbre();
    QTimer::singleShot(0, f->TreeView1, sur_l_arbre);
  });
}

QLabel* etiquette(QWidget* parent, const char* nom, int code) {
  auto* l = new QLabel(chaine(code), parent);
  l->setObjectName(QLatin1String(nom));
  return l;
}

QLineEdit* boite(QWidget* parent, const char* nom, int largeur, const QString& motif) {
  auto* b = new QLineEdit(parent);
  b->setObjectName(QLatin1String(nom));
  b->setMaxLength(largeur);
  if (!motif.isEmpty()) b->setValidator(new QRegularExpressionValidator(QRegularExpression(motif), b));
  return b;
}

}  // namespace

void declarer_fenetres_treeview(RegistreFenetres& r) { declarer(r); }

Feuille_treeview::Feuille_treeview(QWidget* parent) : QWidget(parent) {
  setObjectName(kNom);
  setWindowTitle(chaine(455));
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(QStringLiteral("#Feuille_treeview { background: rgb(128,128,255); }"));
  if (etat_programme.ajout_item == 1 && db::nom_table_offre_valide(article_courant.offre_courante)) {
    offre_en_ajout_ = article_courant.offre_courante;
  }

  auto* principal = new QVBoxLayout(this);
  Toolbar1 = new QToolBar(this);
  Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
  Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  const struct {
    int position;
    int code;
    QStyle::StandardPixmap image;
  } defs[] = {{2, 457, QStyle::SP_TrashIcon},
              {4, 234, QStyle::SP_FileDialogNewFolder},
              {6, 454, QStyle::SP_FileDialogDetailedView},
              {8, 458, QStyle::SP_DialogSaveButton}};
  for (const auto& d : defs) {
    auto* b = new QToolButton(Toolbar1);
    b->setObjectName(QStringLiteral("Toolbar1_%1").arg(d.position));
    b->setText(chaine(d.code).trimmed());
    b->setIcon(style()->standardIcon(d.image));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const int n = d.position;
    connect(b, &QToolButton::clicked, this, [this, n] { clic_bouton(n); });
    if (n == 8) {
      // The print button's arrow chooses the printing language, by a click or one key.
      fleche_qui_ouvre(b, [] { ouvrir_fenetre(fenetres::Feuille_impressionlangue); });
    }
    Toolbar1->addWidget(b);
    Toolbar1->addSeparator();
    boutons_ << b;
  }
  principal->addWidget(Toolbar1);

  auto* milieu = new QHBoxLayout;
  TreeView1 = new QTreeView(this);
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  TreeView1->setHeaderHidden(true);
  TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView1->setRootIsDecorated(true);
  TreeView1->setMinimumWidth(320);
  connect(TreeView1, &QTreeView::clicked, this, &Feuille_treeview::cliquer_noeud);
  connect(TreeView1, &QTreeView::expanded, this, &Feuille_treeview::deployer_noeud);
  connect(TreeView1, &QTreeView::doubleClicked, this, &Feuille_treeview::double_clic);
  TreeView1->installEventFilter(this);
  milieu->addWidget(TreeView1, 1);

  Frame_ajoutprix = new QGroupBox(chaine(454), this);
  Frame_ajoutprix->setObjectName(QStringLiteral("Frame_ajoutprix"));
  auto* g = new QGridLayout(Frame_ajoutprix);
  g->addWidget(etiquette(Frame_ajoutprix, "Label_itemt", 415), 0, 0);
  Label_item = new QLabel(Frame_ajoutprix);
  Label_item->setObjectName(QStringLiteral("Label_item"));
  g->addWidget(Label_item, 0, 1);
  g->addWidget(etiquette(Frame_ajoutprix, "Label_modelet", 412), 1, 0);
  Label_modele = new QLabel(Frame_ajoutprix);
  Label_modele->setObjectName(QStringLiteral("Label_modele"));
  g->addWidget(Label_modele, 1, 1);
  g->addWidget(etiquette(Frame_ajoutprix, "Label_reperet", 227), 2, 0);
  saisie_repere = boite(Frame_ajoutprix, "saisie_repere", 20, {});
  g->addWidget(saisie_repere, 2, 1);
  g->addWidget(etiquette(Frame_ajoutprix, "Label_quantitet", 414), 3, 0);
  saisie_quantite = boite(Frame_ajoutprix, "saisie_quantite", 3, QStringLiteral("[0-9]*"));
  g->addWidget(saisie_quantite, 3, 1);
  g->addWidget(etiquette(Frame_ajoutprix, "Label_prixt", 453), 4, 0);
  saisie_prix = boite(Frame_ajoutprix, "saisie_prix", 8, {});
  filtrer_insertions(saisie_prix, FiltreTouches::Numerique);
  g->addWidget(saisie_prix, 4, 1);
  QLabel* notice = etiquette(Frame_ajoutprix, "Label_enregistrement", 459);
  notice->setWordWrap(true);
  g->addWidget(notice, 5, 0, 1, 2);
  Cmd_save = new QPushButton(chaine(695), Frame_ajoutprix);
  Cmd_save->setObjectName(QStringLiteral("Cmd_save"));
  Cmd_quit = new QPushButton(chaine(109), Frame_ajoutprix);
  Cmd_quit->setObjectName(QStringLiteral("Cmd_quit"));
  g->addWidget(Cmd_save, 6, 0);
  g->addWidget(Cmd_quit, 6, 1);
  connect(Cmd_save, &QPushButton::clicked, this, &Feuille_treeview::enregistrer_prix);
  // The frame closes with the keys on the tree, its focus drawn: the hidden button would leave
  // them on whatever follows it.
  auto fermer_prix = [this] {
    Frame_ajoutprix->hide();
    donner_focus_visible(TreeView1);
  };
  connect(Cmd_quit, &QPushButton::clicked, this, fermer_prix);
  // Escape closes the price frame as its "Quitter" does, asking first for a tag, quantity or
  // price typed in it and not saved; without the frame it leaves the browser as "Continuer"
  // does.
  demander_avant_de_fermer(
      this,
      {[this] {
        return Frame_ajoutprix->isVisible() &&
               (saisie_repere->isModified() || saisie_quantite->isModified() ||
                saisie_prix->isModified());
      },
      [this, fermer_prix] {
        if (!Frame_ajoutprix->isVisible()) {
          quitter();
          return;
        }
        fermer_prix();
      }});
  for (QLineEdit* b : {saisie_repere, saisie_quantite, saisie_prix}) b->installEventFilter(this);
  Frame_ajoutprix->hide();
  milieu->addWidget(Frame_ajoutprix, 0, Qt::AlignTop);
  milieu->addStretch(0);
  principal->addLayout(milieu, 1);

  auto* bas = new QHBoxLayout;
  bas->addStretch(1);
  Cmd_exit = bouton_image(this, QStringLiteral("Cmd_exit"), style()->standardIcon(QStyle::SP_ArrowForward),
                          chaine(691));
  Cmd_exit->setText(chaine(691));
  connect(Cmd_exit, &QPushButton::clicked, this, &Feuille_treeview::quitter);
  bas->addWidget(Cmd_exit);
  principal->addLayout(bas);

  // Tab goes from the tree through the price frame to "Continuer", then along the toolbar with
  // "Supprimer" last, so that a reflex Tab and Enter after "Continuer" never deletes.
  QWidget* avant = TreeView1;
  for (QWidget* w : std::initializer_list<QWidget*>{saisie_repere, saisie_quantite, saisie_prix,
                                                    Cmd_save, Cmd_quit, Cmd_exit, bouton(4),
                                                    bouton(6), bouton(8), bouton(2)}) {
    w->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(avant, w);
    avant = w;
  }

  // The tree is read once the window shows (charge_arbre), so that a read that lasts is seen.
  modele_ = std::make_unique<QStandardItemModel>();
  TreeView1->setModel(modele_.get());
}

Feuille_treeview::~Feuille_treeview() {
  fermer_navigation(article_courant, etat_programme, offre_en_ajout_);
}

QToolButton* Feuille_treeview::bouton(int n) const { return boutons_.value(n / 2 - 1); }

void Feuille_treeview::suivre() { suivre_selection(article_courant, s_); }

void Feuille_treeview::charge_arbre() {
  // Nothing is current until a node is clicked or highlighted by the keys.
  s_ = Selection{};
  suivre();
  ArbreOffres arbre;
  {
    LectureDite lecture(this, lecture_liste_offres());
    arbre = lire_arbre();
  }
  // The new model replaces the old only once the view lets it go.
  std::unique_ptr<QStandardItemModel> ancien = std::move(modele_);
  modele_ = modele_arbre(arbre);
  // A valve for each quotation; an item shows its arrow when it is selected.
  const QIcon soupape = style()->standardIcon(QStyle::SP_DriveHDIcon);
  const QIcon fleche = style()->standardIcon(QStyle::SP_ArrowRight);
  for (int i = 1; i < modele_->rowCount(); ++i) {
    QStandardItem* o = modele_->item(i);
    o->setIcon(soupape);
    for (int j = 0; j < o->rowCount(); ++j) {
      o->child(j)->setData(QVariant(), Qt::DecorationRole);
      o->child(j)->setData(fleche, Qt::UserRole + 10);
    }
  }
  TreeView1->setModel(modele_.get());
  connect(TreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [](const QModelIndex& maintenant, const QModelIndex& avant) {
            auto* m = const_cast<QAbstractItemModel*>(maintenant.model());
            if (avant.isValid() && avant.data(kRoleSorte).toInt() == static_cast<int>(SorteNoeud::Item)) {
              m->setData(avant, QVariant(), Qt::DecorationRole);
            }
            if (maintenant.data(kRoleSorte).toInt() == static_cast<int>(SorteNoeud::Item)) {
              m->setData(maintenant, maintenant.data(Qt::UserRole + 10), Qt::DecorationRole);
            }
          });
  // A node the arrows highlight is chosen as a click chooses it.
  choisir_au_clavier(TreeView1, [this](const QModelIndex& i) { cliquer_noeud(i); });
  if (!arbre.erreur.isEmpty()) avertir(chaine(455), arbre.erreur);
}

QModelIndex Feuille_treeview::noeud(const QString& texte, const QModelIndex& parent) const {
  for (int i = 0; i < modele_->rowCount(parent); ++i) {
    const QModelIndex n = modele_->index(i, 0, parent);
    if (n.data().toString() == texte) return n;
  }
  return {};
}

void Feuille_treeview::cliquer_noeud(const QModelIndex& i) {
  if (!i.isValid()) return;
  const auto sorte = static_cast<SorteNoeud>(i.data(kRoleSorte).toInt());
  cliquer(s_, sorte, i.data().toString(), i.data(kRoleOffre).toString());
  suivre();
  if (Frame_ajoutprix->isVisible() && sorte == SorteNoeud::Item) montrer_prix();
}

void Feuille_treeview::deployer_noeud(const QModelIndex& i) {
  if (!i.isValid()) return;
  RegistreFenetres::instance().decharger(fenetres::Feuille_folio);
  Frame_ajoutprix->hide();
  deployer(s_, static_cast<SorteNoeud>(i.data(kRoleSorte).toInt()), i.data(kRoleOffre).toString());
  suivre();
}

void Feuille_treeview::double_clic(const QModelIndex& i) {
  cliquer_noeud(i);
  if (s_.item_choisi()) ouvrir_fenetre(fenetres::Feuille_folio);
}

void Feuille_treeview::clic_bouton(int n) {
  switch (n) {
    case 2: {
      ResultatSuppression r;
      {
        // Another workstation saving holds the delete up: said after a second, may be given up.
        AttenteBaseOffres attente(this);
        r = supprimer_selection(s_);
        if (attente.abandonnee() && r.issue == IssueSuppression::Echec) {
          r.message = attente_offres_abandonnee(texte_local(QStringLiteral("Rien n'est supprimé."),
                                                            QStringLiteral("Nothing is deleted.")));
        }
      }
      suivre();
      if (r.issue == IssueSuppression::Echec) avertir(chaine(455), r.message);
      if (r.offre_supprimee && r.issue == IssueSuppression::Supprimee) {
        // A quotation deleted while items were being added to it ends that mode.
        if (s_.offre == offre_en_ajout_) {
          offre_en_ajout_.clear();
          if (etat_programme.ajout_item == 1) fin_ajout_item(article_courant, etat_programme);
        }
      }
      if (r.issue == IssueSuppression::Supprimee || r.issue == IssueSuppression::Echec) {
        Frame_ajoutprix->hide();
        charge_arbre();
      } else if (r.issue == IssueSuppression::Refusee) {
        // "No" leaves no item current: the highlight moves up to the quotation, so that what
        // the tree shows is what the next button acts on (a print then asks for an item).
        const QModelIndex offre = noeud(s_.offre);
        if (offre.isValid() && TreeView1->currentIndex() != offre) {
          TreeView1->selectionModel()->setCurrentIndex(offre,
                                                       QItemSelectionModel::ClearAndSelect);
        }
      }
      break;
    }
    case 4: {
      if (!s_.offre_choisie()) {
        informer(chaine(455), chaine(462));
        break;
      }
      QString erreur;
      const QString table = s_.offre;
      bool ajoute = false;
      {
        LectureDite lecture(this, lecture_offre_dite(table));
        ajoute = ajout_item_offre(article_courant, etat_programme, table, &erreur);
      }
      if (!ajoute) {
        avertir(chaine(455), erreur.isEmpty() ? chaine(462) : erreur);
        break;
      }
      offre_en_ajout_ = table;
      RegistreFenetres::instance().decharger(kNom);
      afficher_bulle({chaine(775), chaine(782), 0, true, false});
      break;
    }
    case 6:
      if (!s_.offre_choisie() && !s_.item_choisi()) {
        informer(chaine(455), chaine(462));
      } else {
        ajout_prix();
      }
      break;
    case 8:
      if (!s_.item_choisi()) {
        informer(chaine(455), chaine(461));
      } else {
        // Loads the item's row, prints its data sheet through the dialog, unloads the window.
        ouvrir_fenetre(fenetres::Feuille_folio_impression_fiche);
      }
      break;
    default: break;
  }
}

void Feuille_treeview::ajout_prix() {
  if (!s_.item_choisi()) {
    informer(chaine(455), chaine(460));
    return;
  }
  Frame_ajoutprix->show();
  // The frame's notice wraps: the window grows, if it must, to the height its lines take at
  // this width, which a layout asks of no window already shown.
  layout()->activate();
  if (const int h = layout()->totalHeightForWidth(width()); h > height()) resize(width(), h);
  montrer_prix();
  // What is typed goes into the price; Enter there saves.
  donner_focus_visible(saisie_prix);
}

void Feuille_treeview::montrer_prix() {
  std::optional<LignePrix> l;
  {
    LectureDite lecture(this, lecture_item_dite(s_.offre, s_.item));
    l = lire_prix(s_.offre, s_.item);
  }
  if (!l) return;  // no such row: the frame keeps what it showed
  Label_item->setText(l->item);
  saisie_repere->setText(l->repere);
  Label_modele->setText(l->figure);
  if (!l->refus.isEmpty()) {
    // A damaged quantity or price mark: shown as nothing, never as another item's, and the
    // item is not taken; what is typed and saved here repairs the row.
    saisie_quantite->clear();
    saisie_prix->clear();
    avertir(chaine(455), l->refus);
    return;
  }
  saisie_quantite->setText(QString::number(l->quantite));
  saisie_prix->setText(l->prix);
  prendre_prix(article_courant, *l);
}

void Feuille_treeview::enregistrer_prix() {
  const QString repere = saisie_repere->text();
  // The box takes three digits at most (its validator): an empty one is refused, never saved
  // as 0.
  if (saisie_quantite->text().trimmed().isEmpty()) {
    avertir(chaine(455), texte_local(QStringLiteral("« %1 » ne peut pas rester vide : tapez le "
                                                    "nombre de soupapes de l'item."),
                                     QStringLiteral("\"%1\" cannot stay empty: type the "
                                                    "number of valves of the item."))
                             .arg(chaine(414).trimmed()));
    donner_focus_visible(saisie_quantite);
    return;
  }
  const int quantite = static_cast<int>(valeur_boite(saisie_quantite->text()));
  const QString prix = saisie_prix->text();
  CompteRendu r;
  {
    // Another workstation saving holds the save up: said after a second, may be given up.
    AttenteBaseOffres attente(this);
    r = orifex::enregistrer_prix(s_.offre, s_.item, repere, quantite, prix);
    if (attente.abandonnee() && !r.ok) {
      r = CompteRendu();
      const QString reste =
          texte_local(QStringLiteral("L'item garde ce qu'il tenait ; ce qui est tapé reste à "
                                     "l'écran."),
                      QStringLiteral("The item keeps what it held; what is typed stays on screen."));
      r.refuser(MessageRefus::textes(chaine(454), attente_offres_abandonnee(reste)));
    }
  }
  if (r.ok) {
    prendre_prix(article_courant, LignePrix{s_.item, repere, QString(), quantite, prix, QString()});
    for (QLineEdit* b : {saisie_repere, saisie_quantite, saisie_prix}) b->setModified(false);
  }
  afficher_messages(r);
}

bool Feuille_treeview::eventFilter(QObject* objet, QEvent* event) {
  if (objet == TreeView1 && event->type() == QEvent::KeyPress) {
    // Enter on an item opens its data sheet, as a double click does.
    const auto* k = static_cast<QKeyEvent*>(event);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        !(k->modifiers() & ~Qt::KeypadModifier)) {
      if (!k->isAutoRepeat()) double_clic(TreeView1->currentIndex());
      return true;
    }
  }
  auto* b = qobject_cast<QLineEdit*>(objet);
  if (b && event->type() == QEvent::FocusIn) {
    // Focusing a box puts the caret at the end of its text.
    QTimer::singleShot(0, b, [b] { b->end(false); });
  } else if (b == saisie_prix && event->type() == QEvent::KeyPress &&
             (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
              static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter)) {
    // Enter in the price saves as "Enregistrer" does.
    if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) enregistrer_prix();
    return true;
  } else if (b && b != saisie_quantite && event->type() == QEvent::KeyPress &&
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
    // Backspace in the tag and price boxes as in the entry windows.
    preparer_retour_arriere(b);
  }
  return QWidget::eventFilter(objet, event);
}

void Feuille_treeview::quitter() { RegistreFenetres::instance().decharger(kNom); }

}  // namespace orifex
