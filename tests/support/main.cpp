// The main of every test program: a QApplication on the offscreen platform, orifex's string
// table loaded, Enter pressing the focused button as in every program, sounds recorded,
// processes faked, fixed waits skipped. The services of each
// test (balloons, windows) are installed by its fixture, within a scope.
#include <gtest/gtest.h>

#include <QApplication>

#include "common/attente.h"
#include "common/langue.h"
#include "common/ui/touches.h"
#include "tests/support/outils_test.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  orifex::definir_echelle_attente(0.0);
  orifex::charger_chaines(QStringLiteral(":/strings/orifex.tsv"));
  orifex::installer_entree_boutons();
  orifex::definir_sortie_son(&orifex::test::sons());
  orifex::definir_lanceur(&orifex::test::lanceur());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
