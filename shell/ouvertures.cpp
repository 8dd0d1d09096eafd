#include "shell/ouvertures.h"

#include <QHash>

#include "shell/demarrage.h"
#include "shell/messages.h"

namespace orifex {

namespace {
QHash<QString, std::function<void()>>& ouvertures() {
  static QHash<QString, std::function<void()>> o;
  return o;
}
}  // namespace

bool enregistrer_ouverture(const QString& nom, std::function<void()> ouvrir) {
  ouvertures().insert(nom, std::move(ouvrir));
  return true;
}

bool ouverture_disponible(const QString& nom) { return ouvertures().contains(nom); }

bool ouvrir_fenetre(const QString& nom) {
  const auto it = ouvertures().constFind(nom);
  if (it == ouvertures().constEnd() || !*it) {
    informer(QStringLiteral("ORIFEX"),
             texte_local(QStringLiteral("Cette fenêtre (%1) n'est pas encore disponible.").arg(nom),
                         QStringLiteral("This window (%1) is not available yet.").arg(nom)));
    return false;
  }
  (*it)();
  return true;
}

}  // namespace orifex
