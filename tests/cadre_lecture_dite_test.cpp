// A read said over its window (cadre/ui/lecture_dite.h), without the whole frame: the frame is
// a stand-in that counts what it is asked (the text said, the display held), and the windows are
// plain widgets whose paints are counted. How often the screen is painted during a read, and a
// read started inside another read, are what these cases look at; the windows that read are
// driven whole in quotation_lecture_dite_test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <chrono>
#include <thread>

#include "cadre/barre_etat.h"
#include "cadre/interface_cadre.h"
#include "cadre/ui/lecture_dite.h"
#include "common/suivi_attente.h"
#include "tests/support/fenetre_comptee.h"

using namespace orifex;
using orifex::test::FenetreComptee;
using namespace std::chrono_literals;

namespace {

// The frame as the read reaches it: what it was told to say, and how often it held the display.
class CadreCompte : public ::testing::Test {
 protected:
  void SetUp() override {
    InterfaceCadre i;
    i.dire_lecture = [this](const QString& t) { dits << t; };
    i.tenir_affichage = [this] { ++tenues; };
    definir_interface_cadre(std::move(i));
    dire_lecture({});
    dits.clear();
  }
  void TearDown() override {
    definir_interface_cadre({});
    dire_lecture({});
  }
  QStringList dits;
  int tenues = 0;
};

// A read of many quick steps paints no more often than every quarter of a second, by the
// read's own clock: the bound is the time the steps took, whatever the machine's pace. And a
// step a quarter of a second after the last paint paints again.
TEST_F(CadreCompte, AReadPaintsAtMostEveryQuarterOfASecondAndAtLeastOnceEachQuarter) {
  FenetreComptee f;
  f.resize(200, 100);
  f.show();
  int tenues_pendant = 0;
  int peintures_pendant = 0;
  qint64 duree_ms = 0;
  {
    LectureDite lecture(&f, QStringLiteral("Lecture de la liste des offres (essai)…"));
    const int tenues_avant = tenues;
    const int peintures_avant = f.peintures;
    QElapsedTimer montre;
    montre.start();
    // Steps as quick as the machine gives them, for a little over a second.
    int pas = 0;
    while (montre.elapsed() < 1100 || pas < 2000) {
      lecture_avance();
      ++pas;
    }
    duree_ms = montre.elapsed();
    tenues_pendant = tenues - tenues_avant;
    peintures_pendant = f.peintures - peintures_avant;
    // The read's clock started before ours: at most one paint per whole quarter since then.
    const qint64 bornes = duree_ms / LECTURE_PEINTE_TOUTES_MS + 1;
    EXPECT_LE(tenues_pendant, bornes) << pas << " steps in " << duree_ms << " ms";
    EXPECT_LE(peintures_pendant, bornes) << pas << " steps in " << duree_ms << " ms";
    EXPECT_GE(tenues_pendant, 1) << "a read of a second paints on the way";
    EXPECT_GE(peintures_pendant, 1) << "its own window too";

    // A step after a quarter of a second since the last paint paints; one at once after it
    // does not.
    std::this_thread::sleep_for(std::chrono::milliseconds(LECTURE_PEINTE_TOUTES_MS + 20));
    const int t = tenues;
    const int p = f.peintures;
    lecture_avance();
    EXPECT_EQ(tenues, t + 1);
    EXPECT_EQ(f.peintures, p + 1);
    lecture_avance();
    EXPECT_EQ(tenues, t + 1) << "painted again at once";
    EXPECT_EQ(f.peintures, p + 1) << "painted again at once";
  }
  EXPECT_EQ(dits, (QStringList{QStringLiteral("Lecture de la liste des offres (essai)…"), QString()}));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A read started inside another (a quotation read while the list is read) says its own text
// while it lasts and gives the outer read's text back after; while the inner read lasts, the
// outer read's window is painted too, and once it is over the outer read goes on painting its
// own. The steps are a quarter of a second apart at least, so each one is due to paint.
TEST_F(CadreCompte, AReadInsideAReadKeepsTheOuterReadsTextAndPaints) {
  FenetreComptee dehors;
  FenetreComptee dedans;
  dehors.resize(200, 100);
  dedans.resize(200, 100);
  dehors.show();
  dedans.show();
  const auto pas_du = [] {
    std::this_thread::sleep_for(std::chrono::milliseconds(LECTURE_PEINTE_TOUTES_MS + 20));
    lecture_avance();
  };
  {
    LectureDite exterieure(&dehors, QStringLiteral("Lecture de la liste des offres (essai)…"));
    EXPECT_EQ(lecture_dite(), QStringLiteral("Lecture de la liste des offres (essai)…"));
    {
      LectureDite interieure(&dedans, QStringLiteral("Lecture de l'offre OF12_A (essai)…"));
      EXPECT_EQ(lecture_dite(), QStringLiteral("Lecture de l'offre OF12_A (essai)…"));
      const int dehors_avant = dehors.peintures;
      const int dedans_avant = dedans.peintures;
      const int tenues_avant = tenues;
      pas_du();
      pas_du();
      EXPECT_GE(dedans.peintures - dedans_avant, 2) << "the inner read's window";
      EXPECT_GE(dehors.peintures - dehors_avant, 2) << "the outer read's window, during the inner read";
      // Each read holds the frame's display at its own pace: both did at each step.
      EXPECT_GE(tenues - tenues_avant, 4);
    }
    EXPECT_EQ(lecture_dite(), QStringLiteral("Lecture de la liste des offres (essai)…"))
        << "the outer read's text, given back";
    EXPECT_EQ(dits.last(), QStringLiteral("Lecture de la liste des offres (essai)…"));
    const int dehors_avant = dehors.peintures;
    const int dedans_avant = dedans.peintures;
    pas_du();
    EXPECT_EQ(dehors.peintures - dehors_avant, 1) << "the outer read still paints its window";
    EXPECT_EQ(dedans.peintures, dedans_avant) << "the inner read is over";
    EXPECT_NE(QApplication::overrideCursor(), nullptr) << "the outer read's wait cursor";
  }
  EXPECT_TRUE(lecture_dite().isEmpty());
  EXPECT_EQ(dits.last(), QString());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // No read: a step paints nothing.
  const int p = dehors.peintures;
  const int t = tenues;
  pas_du();
  EXPECT_EQ(dehors.peintures, p);
  EXPECT_EQ(tenues, t);
}

}  // namespace
