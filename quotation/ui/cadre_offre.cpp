#include "quotation/ui/cadre_offre.h"

#include <QEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "quotation/item_suivant.h"
#include "affaire/article.h"
#include "cadre/fenetres.h"
#include "cadre/ui/cadre.h"
#include "common/noms_fenetres.h"
#include "common/registre_fenetres.h"

namespace orifex {

void enregistrer_fenetre_offre(const QString& nom, QWidget* fenetre) {
  fenetre->setObjectName(nom);
  RegistreFenetres::instance().enregistrer(nom, fenetre, [](QObject* objet) {
    auto* w = qobject_cast<QWidget*>(objet);
    if (!w) {
      objet->deleteLater();
      return;
    }
    w->hide();
    if (auto* sous = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
      // The frame window goes with its content.
      sous->hide();
      sous->deleteLater();
      // The entry window, which stays loaded under the item's windows, is in front again
      // once none of them is left.
      const RegistreFenetres& r = RegistreFenetres::instance();
      if (r.chargee(fenetres::Feuille_accessoire) ||
          r.chargee(fenetres::Feuille_data)) {
        return;
      }
      QWidget* saisie = fenetre_chargee(fenetre_saisie_fluide(article_courant.fluide));
      auto* sous_saisie = saisie ? qobject_cast<QMdiSubWindow*>(saisie->parentWidget()) : nullptr;
      if (sous_saisie && sous_saisie->mdiArea() && sous_saisie->isVisible()) {
        sous_saisie->mdiArea()->setActiveSubWindow(sous_saisie);
      }
    } else {
      w->deleteLater();
    }
  });
}

namespace {
// Keeps a child window over the whole client area of the main frame, as the frame resizes.
class SuiviCadre : public QObject {
 public:
  // Found again by its name: without its own meta-object a search by type would take any
  // child of the frame window for it.
  static constexpr QLatin1String kNom{"suivi_cadre"};
  SuiviCadre(QMdiSubWindow* sous, QWidget* zone) : QObject(sous), sous_(sous) {
    setObjectName(kNom);
    zone->installEventFilter(this);
  }
  bool eventFilter(QObject* objet, QEvent* event) override {
    if (event->type() == QEvent::Resize && sous_) {
      sous_->setGeometry(QRect(QPoint(0, 0), static_cast<QWidget*>(objet)->size()));
    }
    return false;
  }

 private:
  QPointer<QMdiSubWindow> sous_;
};
}  // namespace

void afficher_plein_cadre(QWidget* fenetre) {
  afficher_dans_cadre(fenetre);
  auto* sous = qobject_cast<QMdiSubWindow*>(fenetre->parentWidget());
  if (!sous) return;
  QMdiArea* zone = sous->mdiArea();
  if (!zone) return;
  // Top left of the client area and as large as it; the caption stays, without the buttons
  // that would let it be shrunk away from the steps.
  sous->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  sous->setWindowTitle(fenetre->windowTitle());
  sous->setGeometry(QRect(QPoint(0, 0), zone->viewport()->size()));
  if (!sous->findChild<QObject*>(SuiviCadre::kNom, Qt::FindDirectChildrenOnly)) {
    new SuiviCadre(sous, zone->viewport());
  }
  sous->show();
  zone->setActiveSubWindow(sous);
}

void centrer_ecran(QWidget* fenetre) {
  const QScreen* ecran = fenetre->screen();
  if (!ecran) return;
  QRect r = fenetre->frameGeometry();
  r.moveCenter(ecran->availableGeometry().center());
  fenetre->move(r.topLeft());
}

QPushButton* bouton_image(QWidget* parent, const QString& nom, const QIcon& image,
                          const QString& info_bulle) {
  auto* b = new QPushButton(parent);
  b->setObjectName(nom);
  b->setIcon(image);
  b->setIconSize(QSize(32, 32));
  b->setToolTip(info_bulle);
  b->setAccessibleName(info_bulle);
  return b;
}

void preparer_retour_arriere(QLineEdit* boite) {
  const int position = boite->cursorPosition();
  if (position > 0 && position < boite->text().size()) boite->setSelection(position, position);
}

QWidget* fenetre_chargee(const QString& nom) {
  return qobject_cast<QWidget*>(RegistreFenetres::instance().fenetre(nom));
}

}  // namespace orifex
