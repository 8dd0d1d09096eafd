// orifexclient: the customer address book whose file the quotations of orifex draw on.
#include <QApplication>
#include <QByteArray>

#include "addressbook/reglages.h"
#include "addressbook/ui/boites_qt.h"
#include "addressbook/ui/frm_main.h"
#include "addressbook/ui/reveil.h"
#include "common/instance_unique.h"
#include "common/services.h"
#include "common/ui/depart.h"
#include "common/ui/imprimante.h"
#include "common/son.h"

int main(int argc, char** argv) {
  using namespace orifex;
  QApplication app(argc, argv);
  // The address book speaks French alone, from no string table; so do Qt's dialogs in it.
  demarrer_programme(QStringLiteral("orifexclient"));
  carnet::installer_boites_qt();
  // One address book per user: a second start brings the running one's window forward.
  InstanceUnique instance(QStringLiteral("orifexclient"));
  if (const std::optional<int> fin = carnet::reveiller_carnet_ouvert(instance)) return *fin;
  installer_imprimante();
  // Sound 10 after each saved record, while PlaySounds is 1.
  static QByteArray donnees_son;
  const bool sons = carnet::lire_reglages(FichierIni(carnet::chemin_reglages())).sons;
  services().son = [sons](int id) {
    BeginPlaySound(id, sons ? QStringLiteral("Open") : QString(), donnees_son);
  };

  const QStringList arguments = QApplication::arguments();
  carnet::frmMain fenetre(arguments.size() > 1 ? arguments.mid(1).join(QLatin1Char(' ')) : QString());
  carnet::montrer_au_reveil(instance, fenetre);
  fenetre.show();
  fenetre.ouvrir_rep();
  return QApplication::exec();
}
