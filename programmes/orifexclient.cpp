// orifexclient: the customer address book whose file the quotations of orifex draw on.
#include <QApplication>
#include <QByteArray>

#include "addressbook/boites.h"
#include "addressbook/reglages.h"
#include "addressbook/ui/boites_qt.h"
#include "addressbook/ui/frm_main.h"
#include "common/instance_unique.h"
#include "common/langue.h"
#include "common/services.h"
#include "common/ui/imprimante.h"
#include "common/son.h"

int main(int argc, char** argv) {
  using namespace orifex;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("orifexclient"));
  // The address book speaks French alone; so do Qt's dialogs in it.
  traduire_qt();
  carnet::installer_boites_qt();
  // One address book per user: a second start brings the running one's window forward.
  InstanceUnique instance(QStringLiteral("orifexclient"));
  if (!instance.premiere()) {
    if (reveiller_instance(QStringLiteral("orifexclient"), 10000)) return 0;
    carnet::signaler(carnet::Icone::Avertissement, QStringLiteral("Fichier client"),
                     QStringLiteral("Le fichier client est déjà ouvert, mais sa fenêtre ne répond "
                                    "pas. Fermez-la, puis recommencez."));
    return 1;
  }
  installer_imprimante();
  // Sound 10 after each saved record, while PlaySounds is 1.
  static QByteArray donnees_son;
  const bool sons = carnet::lire_reglages(FichierIni(carnet::chemin_reglages())).sons;
  services().son = [sons](int id) {
    BeginPlaySound(id, sons ? QStringLiteral("Open") : QString(), donnees_son);
  };

  const QStringList arguments = QApplication::arguments();
  carnet::frmMain fenetre(arguments.size() > 1 ? arguments.mid(1).join(QLatin1Char(' ')) : QString());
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
  fenetre.show();
  fenetre.ouvrir_rep();
  return QApplication::exec();
}
