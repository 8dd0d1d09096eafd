// diphasique_orifex: sizing of safety relief valves in two-phase service by the omega method.
#include <QApplication>
#include <QMessageBox>

#include "common/services.h"
#include "common/ui/depart.h"
#include "common/ui/feuille_bulle.h"
#include "common/ui/imprimante.h"
#include "common/ui/touches.h"
#include "twophase/ui/feuille_principale.h"

int main(int argc, char** argv) {
  using namespace orifex;
  QApplication app(argc, argv);
  demarrer_programme(QStringLiteral("diphasique_orifex"),
                     QStringLiteral(":/strings/diphasique.tsv"));
  installer_bulles();
  // The program reports in system message boxes: OK only, no icon.
  definir_afficheur_message([](const QString& titre, const QString& texte) {
    QMessageBox m(QMessageBox::NoIcon, titre, texte, QMessageBox::Ok, QApplication::activeWindow());
    m.exec();
  });
  installer_imprimante();
  diphasique::installer_fenetres_diphasique();

  // The start form reads the language when it is created; the program ends with its last
  // window.
  auto* depart = new diphasique::Feuille_principale;
  // Ctrl+Q quits from every window, asking first over a case's typed values.
  quitter_au_clavier(depart);
  depart->show();
  return QApplication::exec();
}
