#include "documents/ui/feuille_formule.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "common/noms_fenetres.h"
#include "common/registre_fenetres.h"
#include "common/ui/mesures.h"
#include "documents/equations.h"
#include "documents/ui/dessins_documents.h"
#include "documents/ui/installation.h"
#include "affaire/article.h"

namespace orifex {

namespace {

QRect ecran(const QRect& t) { return px(t.x(), t.y(), t.width(), t.height()); }

QLabel* etiquette(QWidget* parent, const QString& nom, const QRect& place, const QString& style) {
  auto* l = new QLabel(parent);
  l->setObjectName(nom);
  l->setGeometry(ecran(place));
  l->setStyleSheet(style);
  return l;
}

QPushButton* bouton_image(QWidget* parent, const QString& nom, const QRect& place,
                          const QPixmap& image) {
  auto* b = new QPushButton(parent);
  b->setObjectName(nom);
  b->setGeometry(ecran(place));
  b->setIcon(QIcon(image));
  b->setIconSize(image.size());
  return b;
}

}  // namespace

void declarer_fenetres_formules(RegistreFenetres& r) {
  for (const QString& nom : noms_fenetres_formule()) {
    r.declarer(nom, [nom] { FeuilleFormule::afficher(nom); });
  }
}

FeuilleFormule* FeuilleFormule::instance() {
  for (const QString& nom : noms_fenetres_formule()) {
    if (auto* f = qobject_cast<FeuilleFormule*>(RegistreFenetres::instance().fenetre(nom))) return f;
  }
  return nullptr;
}

void FeuilleFormule::afficher(const QString& nom) {
  RegistreFenetres& r = RegistreFenetres::instance();
  // A window left from an earlier item would show that item's numbers: always start afresh.
  r.decharger(nom);
  auto* f = new FeuilleFormule(nom, QApplication::activeWindow());
  r.enregistrer(nom, f);
  f->exec();
  r.decharger(nom);
}

FeuilleFormule::FeuilleFormule(const QString& nom, QWidget* parent)
    : QDialog(parent), vue_(vue_formule(nom, article_courant)) {
  setObjectName(nom);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(px(vue_.taille.width()), px(vue_.taille.height()));
  construire();
  text_langue();
}

namespace {
QString style_legende(double points) {
  return QStringLiteral("background: #e0f0ff; color: black; font-family: 'MS Sans Serif'; "
                        "font-size: %1pt;")
      .arg(points);
}

// A caption longer than its place (some English ones) takes a smaller type, down to 5.5 points,
// so that it shows whole beside its value.
void legende_entiere(QLabel* e, const QString& texte) {
  e->setText(texte);
  e->ensurePolished();
  double points = 7;
  QFont f = e->font();
  for (; points > 5.5; points -= 0.5) {
    f.setPointSizeF(points);
    if (QFontMetrics(f).horizontalAdvance(texte) <= e->contentsRect().width()) break;
  }
  e->setStyleSheet(style_legende(points));
}
}  // namespace

void FeuilleFormule::construire() {
  const QString legende = style_legende(7);
  const QString valeur = QStringLiteral(
      "background: white; color: black; border: 1px solid #404040; padding-left: 2px; "
      "font-size: 8pt;");
  for (const LigneFormule& l : vue_.lignes) {
    etiquette(this, l.nom, l.place_legende, legende);
    auto* v = etiquette(this, l.nom + QStringLiteral("_valeur"), l.place_valeur, valeur);
    v->setText(l.valeur);
  }
  Image1 = etiquette(this, QStringLiteral("Image1"), vue_.place_equation,
                     QStringLiteral("background: white;"));
  Image1->setPixmap(QPixmap::fromImage(equations::image(vue_.equation, Image1->size())));
  Image1->setAccessibleName(vue_.equation);

  if (vue_.tampon != Tampon::aucun) {
    const bool asme = vue_.tampon == Tampon::asme;
    QRect place = vue_.place_tampon;
    // 80 × 80 and 50 × 52 pixels.
    place.setSize(asme ? QSize(1200, 1200) : QSize(750, 780));
    QLabel* l = etiquette(this, asme ? QStringLiteral("Image_asme") : QStringLiteral("Image_iso"),
                          place, QString());
    l->setPixmap(asme ? dessins::marque_asme(l->size()) : dessins::marque_iso(l->size()));
    l->setVisible(vue_.tampon_visible);
    (asme ? Image_asme : Image_iso) = l;
  }

  Cmd_impression = bouton_image(this, QStringLiteral("Cmd_impression"), vue_.place_impression,
                                dessins::imprimante(QSize(28, 28)));
  connect(Cmd_impression, &QPushButton::clicked, this,
          [] { ouvrir_fenetre(fenetres::Feuille_note); });
  bouton_fermer = bouton_image(this, vue_.bouton_fermer, vue_.place_fermer,
                               dessins::sortie(QSize(28, 28)));
  connect(bouton_fermer, &QPushButton::clicked, this, &QDialog::reject);
}

void FeuilleFormule::text_langue() {
  // The captions of the moment: the view is taken again in the interface language.
  const VueFormule v = vue_formule(vue_.nom, article_courant);
  setWindowTitle(v.titre);
  for (const LigneFormule& l : v.lignes) {
    if (auto* e = findChild<QLabel*>(l.nom)) legende_entiere(e, l.legende);
  }
  Cmd_impression->setToolTip(v.bulle_impression);
}

}  // namespace orifex
