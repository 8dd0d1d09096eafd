#include "addressbook/ui/reveil.h"

#include <QApplication>
#include <QWidget>

#include "addressbook/boites.h"
#include "common/instance_unique.h"

namespace orifex::carnet {

std::optional<int> reveiller_carnet_ouvert(const InstanceUnique& instance) {
  if (instance.premiere()) return std::nullopt;
  // Its socket comes a moment after its lock: a copy starting at this moment is waited for.
  if (reveiller_instance(QStringLiteral("orifexclient"), 10000)) return 0;
  signaler(Icone::Avertissement, QStringLiteral("Fichier client"),
           QStringLiteral("Le fichier client est déjà ouvert, mais sa fenêtre ne répond pas. "
                          "Fermez-la, puis recommencez."));
  return 1;
}

void montrer_au_reveil(InstanceUnique& instance, QWidget& fenetre) {
  QObject::connect(&instance, &InstanceUnique::reveil, &fenetre, [&fenetre] {
    fenetre.setWindowState(fenetre.windowState() & ~Qt::WindowMinimized);
    fenetre.show();
    fenetre.raise();
    fenetre.activateWindow();
    // A modal window open over it stays in front.
    if (QWidget* modale = QApplication::activeModalWidget()) {
      modale->raise();
      modale->activateWindow();
    }
  });
}

}  // namespace orifex::carnet
