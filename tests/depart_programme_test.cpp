// The start every program of the suite makes: its name, its string table, and Enter pressing the
// focused button in all its windows, installed once however often the start is called.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "common/langue.h"
#include "common/ui/depart.h"

using namespace orifex;

namespace {

// How many clicks one Enter on a focused button of a plain window (no dialog's default) gives.
int clics_par_entree() {
  QWidget fenetre;
  auto* bouton = new QPushButton(QStringLiteral("bouton"), &fenetre);
  (new QVBoxLayout(&fenetre))->addWidget(bouton);
  int clics = 0;
  QObject::connect(bouton, &QPushButton::clicked, [&clics] { ++clics; });
  fenetre.show();
  fenetre.activateWindow();
  if (!QTest::qWaitForWindowActive(&fenetre)) return -1;
  bouton->setFocus();
  QTest::keyClick(bouton, Qt::Key_Return);
  return clics;
}

}  // namespace

TEST(DepartProgramme, TheStartNamesTheProgramAndMakesEnterPressTheFocusedButtonOnce) {
  // The test programs' own start installed the key filter: take it away to see the start's.
  delete qApp->findChild<QObject*>(QStringLiteral("entree_boutons"), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(clics_par_entree(), 0);

  const QString avant = chaine(1);
  ASSERT_FALSE(avant.isEmpty());
  // The address book has no string table: the one loaded stays.
  demarrer_programme(QStringLiteral("orifexclient"));
  demarrer_programme(QStringLiteral("orifexclient"));
  EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("orifexclient"));
  EXPECT_EQ(chaine(1), avant);
  EXPECT_EQ(clics_par_entree(), 1);  // started twice, one click per Enter

  demarrer_programme(QStringLiteral("orifex"), QStringLiteral(":/strings/orifex.tsv"));
  EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("orifex"));
  EXPECT_EQ(chaine(1), avant);
  EXPECT_EQ(clics_par_entree(), 1);
}
