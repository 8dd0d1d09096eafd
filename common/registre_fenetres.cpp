#include "common/registre_fenetres.h"

#include <QMetaObject>

#include "common/langue.h"
#include "common/messages.h"

namespace orifex {

RegistreFenetres& RegistreFenetres::instance() {
  static RegistreFenetres r;
  return r;
}

void RegistreFenetres::declarer(const QString& nom, std::function<void()> ouvrir) {
  ouvertures_.insert(nom, std::move(ouvrir));
}

bool RegistreFenetres::disponible(const QString& nom) const {
  const auto it = ouvertures_.constFind(nom);
  return it != ouvertures_.constEnd() && *it;
}

bool RegistreFenetres::ouvrir(const QString& nom) {
  if (!disponible(nom)) {
    informer(QStringLiteral("ORIFEX"),
             texte_local(QStringLiteral("Cette fenêtre (%1) n'est pas encore disponible.").arg(nom),
                         QStringLiteral("This window (%1) is not available yet.").arg(nom)));
    return false;
  }
  // A copy: opening may declare windows again.
  const std::function<void()> ouverture = ouvertures_.value(nom);
  ouverture();
  return true;
}

void RegistreFenetres::enregistrer(const QString& nom, QObject* fenetre,
                                   std::function<void(QObject*)> dechargement) {
  entrees_.removeIf([&nom](const Entree& e) { return e.nom == nom || e.fenetre.isNull(); });
  entrees_.append({nom, fenetre, std::move(dechargement)});
}

QObject* RegistreFenetres::fenetre(const QString& nom) const {
  for (const Entree& e : entrees_) {
    if (e.nom == nom && !e.fenetre.isNull()) return e.fenetre.data();
  }
  return nullptr;
}

bool RegistreFenetres::decharger(const QString& nom) {
  for (qsizetype i = 0; i < entrees_.size(); ++i) {
    if (entrees_[i].nom != nom) continue;
    Entree e = entrees_.takeAt(i);
    if (e.fenetre.isNull()) return false;
    if (e.dechargement) {
      e.dechargement(e.fenetre.data());
    } else {
      QObject* f = e.fenetre.data();
      if (f->isWidgetType()) QMetaObject::invokeMethod(f, "hide");
      f->deleteLater();
    }
    return true;
  }
  return false;
}

QStringList RegistreFenetres::chargees() const {
  QStringList r;
  for (const Entree& e : entrees_) {
    if (!e.fenetre.isNull()) r << e.nom;
  }
  return r;
}

bool ouvrir_fenetre(const QString& nom) { return RegistreFenetres::instance().ouvrir(nom); }
bool ouverture_disponible(const QString& nom) { return RegistreFenetres::instance().disponible(nom); }

}  // namespace orifex
