#include "sizing/ui/feuille_table_limite.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "affaire/article.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "common/registre_fenetres.h"
#include "common/ui/mesures.h"
#include "sizing/selection.h"
#include "sizing/ui/installation.h"
#include "common/noms_fenetres.h"

namespace orifex {

namespace {

// The viewers are modal over the selection window.
template <typename Fenetre>
void montrer(const QString& nom) {
  QWidget* proprietaire = qobject_cast<QWidget*>(
      RegistreFenetres::instance().fenetre(fenetres::Feuille_calcul));
  if (!proprietaire) proprietaire = QApplication::activeWindow();
  RegistreFenetres::instance().decharger(nom);
  auto* f = new Fenetre(proprietaire);
  f->exec();
}

void declarer(RegistreFenetres& r) {
  r.declarer(fenetres::Feuille_graphe,
                          [] { montrer<Feuille_graphe>(fenetres::Feuille_graphe); });
  r.declarer(fenetres::Feuille_taragemaxi,
                          [] { montrer<Feuille_taragemaxi>(fenetres::Feuille_taragemaxi); });
  r.declarer(fenetres::Feuille_taragemini,
                          [] { montrer<Feuille_taragemini>(fenetres::Feuille_taragemini); });
  r.declarer(fenetres::Feuille_tarageminisoufflet, [] {
      montrer<Feuille_tarageminisoufflet>(fenetres::Feuille_tarageminisoufflet);
    });
}

std::optional<QList<QSqlRecord>> lire_table(const QString& table) {
  return SourceSelection().lignes(table);
}

}  // namespace

void declarer_fenetres_tables_limites(RegistreFenetres& r) { declarer(r); }

FeuilleTableLimite::FeuilleTableLimite(const QString& nom, int largeur, int hauteur, int colonne1,
                                       bool colonne0_a_gauche, QWidget* parent)
    : QDialog(parent), colonne0_a_gauche_(colonne0_a_gauche) {
  setObjectName(nom);
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(true);
  // A window without control box: it closes with its quit button only.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(px(largeur), px(hauteur));
  RegistreFenetres::instance().enregistrer(nom, this);

  auto* racine = new QHBoxLayout(this);
  MSFlexGrid1 = new QTableWidget(this);
  MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
  MSFlexGrid1->setColumnCount(2);
  MSFlexGrid1->horizontalHeader()->hide();
  MSFlexGrid1->verticalHeader()->hide();
  MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MSFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
  MSFlexGrid1->setWordWrap(false);
  QFont petite = MSFlexGrid1->font();
  petite.setPointSizeF(8);
  MSFlexGrid1->setFont(petite);
  MSFlexGrid1->verticalHeader()->setDefaultSectionSize(MSFlexGrid1->fontMetrics().height() + 6);
  MSFlexGrid1->setColumnWidth(0, px(800));
  MSFlexGrid1->setColumnWidth(1, px(colonne1));
  MSFlexGrid1->setFixedWidth(px(800) + px(colonne1) + MSFlexGrid1->frameWidth() * 2 +
                             style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  racine->addWidget(MSFlexGrid1);
  auto* droite = new QVBoxLayout;
  droite->setObjectName(QStringLiteral("colonne_labels"));
  racine->addLayout(droite);
  Cmd_quitter = new QPushButton(this);
  Cmd_quitter->setObjectName(QStringLiteral("Cmd_quitter"));
  Cmd_quitter->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  Cmd_quitter->setIconSize(QSize(24, 24));
  Cmd_quitter->setAutoDefault(false);
  connect(Cmd_quitter, &QPushButton::clicked, this, &QDialog::accept);
}

QLabel* FeuilleTableLimite::ajouter_label(const char* nom) {
  auto* l = new QLabel(this);
  l->setObjectName(QLatin1String(nom));
  l->setWordWrap(true);
  if (auto* droite = findChild<QVBoxLayout*>(QStringLiteral("colonne_labels"))) droite->addWidget(l);
  return l;
}

void FeuilleTableLimite::remplir(const GrilleLimite& g) {
  if (auto* droite = findChild<QVBoxLayout*>(QStringLiteral("colonne_labels"))) {
    droite->addStretch();
    droite->addWidget(Cmd_quitter, 0, Qt::AlignRight);
  }
  const int n = static_cast<int>(g.colonne0.size());
  MSFlexGrid1->clearContents();
  MSFlexGrid1->setRowCount(n + 1);
  const Qt::Alignment haut = Qt::AlignTop;
  auto cellule = [this, haut](int ligne, int colonne, const QString& texte) {
    auto* c = new QTableWidgetItem(texte);
    const bool gauche = colonne == 0 && colonne0_a_gauche_;
    c->setTextAlignment((gauche ? Qt::AlignLeft : Qt::AlignHCenter) | haut);
    MSFlexGrid1->setItem(ligne, colonne, c);
    return c;
  };
  QFont gras = font();
  gras.setBold(true);
  cellule(0, 0, g.titre0)->setFont(gras);
  cellule(0, 1, g.titre1)->setFont(gras);
  const QColor marque = g.couleur == CouleurMarque::Vert ? QColor(0, 255, 0) : QColor(255, 255, 0);
  for (int i = 0; i < n; ++i) {
    QTableWidgetItem* c0 = cellule(i + 1, 0, g.colonne0[i]);
    QTableWidgetItem* c1 = cellule(i + 1, 1, i < g.colonne1.size() ? g.colonne1[i] : QString());
    if (i == g.ligne_marquee) {
      c0->setBackground(marque);
      c1->setBackground(marque);
    }
  }
  ligne_marquee_ = g.ligne_marquee;
  // The given widths, widened where this font needs more room (the marked orifice or
  // temperature with its arrows).
  for (int c = 0; c < 2; ++c) {
    const int largeur = MSFlexGrid1->columnWidth(c);
    MSFlexGrid1->resizeColumnToContents(c);
    if (MSFlexGrid1->columnWidth(c) < largeur) MSFlexGrid1->setColumnWidth(c, largeur);
  }
  MSFlexGrid1->setFixedWidth(MSFlexGrid1->columnWidth(0) + MSFlexGrid1->columnWidth(1) +
                             MSFlexGrid1->frameWidth() * 2 +
                             style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void FeuilleTableLimite::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The marked row is the reason the viewer was opened: bring it into view.
  if (ligne_marquee_ >= 0) {
    MSFlexGrid1->scrollToItem(MSFlexGrid1->item(ligne_marquee_ + 1, 0),
                              QAbstractItemView::PositionAtCenter);
  }
}

Feuille_graphe::Feuille_graphe(QWidget* parent)
    : FeuilleTableLimite(fenetres::Feuille_graphe, 5715, 4155, 800, true, parent) {
  const ArticleCourant& a = article_courant;
  setWindowTitle(chaine(702));
  Label_matierecorps = ajouter_label("Label_matierecorps");
  Label_norme = ajouter_label("Label_norme");
  Label_normepression = ajouter_label("Label_normepression");
  remplir(grille_pression_temperature(lire_table(table_graphe(a)), a, etat_programme));
  Label_matierecorps->setText(chaine(260) + QStringLiteral(" : ") + a.matierecorps);
  QString classe = a.norme;
  if (a.choix_source_pt == 1) {
    const QString& n = a.selectnorme;
    const QString prefixe = n == QLatin1String("ANSI")  ? QStringLiteral("ANSI  ")
                            : n == QLatin1String("DIN") ? QStringLiteral("DIN ")
                                                        : QStringLiteral("ISO-PN ");
    classe = prefixe + a.rating_sortie_choisi;
  }
  Label_norme->setText(chaine(703) + QStringLiteral(" : ") + classe);
  Label_normepression->setText(chaine(702) + QStringLiteral(" : ") + a.normebrides);
  table_graphe_montree(article_courant);
  if (parent) move(parent->mapToGlobal(parent->rect().center()) - rect().center());
}

FeuilleTarage::FeuilleTarage(const QString& nom, int caption, QWidget* parent)
    : FeuilleTableLimite(nom, 6585, 4155, 1560, false, parent) {
  const ArticleCourant& a = article_courant;
  setWindowTitle(chaine(caption));
  Label_matierecorps = ajouter_label("Label_matierecorps");
  Label_norme = ajouter_label("Label_norme");
  Label_selectnorme = ajouter_label("Label_selectnorme");
  Label_temp = ajouter_label("Label_temp");
  Label_serie = ajouter_label("Label_serie");
  Label_matierecorps->setText(chaine(260) + QStringLiteral(" : ") + a.matierecorps);
  Label_norme->setText(chaine(703) + QStringLiteral(" : ") + a.norme);
  Label_selectnorme->setText(texte_edition(a.api_526));
  Label_temp->setText(chaine(22) + QStringLiteral(": ") + a.temp + a.unitetemp);
  Label_serie->setText(texte_serie(a.indice_classe));
  if (QScreen* ecran = QApplication::primaryScreen()) {
    move(ecran->availableGeometry().center() - rect().center());
  }
}

Feuille_taragemaxi::Feuille_taragemaxi(QWidget* parent)
    : FeuilleTarage(fenetres::Feuille_taragemaxi, 707, parent) {
  const ArticleCourant& a = article_courant;
  remplir(grille_tarage_maxi(lire_table(a.table_serie), a));
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, [this] {
    clignotement_ = !clignotement_;
    Label_serie->setStyleSheet(clignotement_ ? QStringLiteral("color: rgb(255,0,0);")
                                             : QStringLiteral("color: rgb(255,255,0);"));
  });
  Timer1->start();
}

// The minimum viewers read their own tables and leave `table_serie` alone, so that "Changer
// orifice" still lists the series afterwards.
Feuille_taragemini::Feuille_taragemini(QWidget* parent)
    : FeuilleTarage(fenetres::Feuille_taragemini, 734, parent) {
  remplir(grille_tarage_mini(lire_table(QStringLiteral("Minitarage")), article_courant));
}

Feuille_tarageminisoufflet::Feuille_tarageminisoufflet(QWidget* parent)
    : FeuilleTarage(fenetres::Feuille_tarageminisoufflet, 743, parent) {
  remplir(grille_tarage_mini(lire_table(QStringLiteral("minitaragesoufflet")), article_courant));
}

}  // namespace orifex
