// The selection window driven as a user would: flange standard, proposed material, class, the
// pipeline's result on screen, the orifice lists, Continue, Escape going back, the return to the home
// page, the limit table viewers.
// The air example runs on the shipped reference database; the edge cases on the fixture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "common/base.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "common/services.h"
#include "common/tables_reference.h"
#include "shell/accueil.h"
#include "affaire/article.h"
#include "shell/choix_offre.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "sizing/limites_tables.h"
#include "sizing/selection.h"
#include "sizing/ui/feuille_calcul.h"
#include "sizing/ui/feuille_mdigaz.h"
#include "sizing/ui/feuille_table_limite.h"
#include "shell/ui/feuille_langue.h"
#include "shell/ui/feuille_menu.h"
#include "shell/ui/feuille_menu1.h"
#include "tests/support/etat_test.h"
#include "tests/support/exemples.h"
#include "tests/support/outils_test.h"
#include "sizing/ui/installation.h"

using namespace orifex;

namespace {

class FenetreSelection : public ::testing::Test {
 protected:
  PorteeServices portee_;  // this test's balloons and windows
  void SetUp() override {
    installer_fenetres_sizing(services().fenetres);
    test::remettre_etat_initial();
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.append(d);
      return false;
    });
  }
  void TearDown() override {
    RegistreFenetres::instance().decharger(QStringLiteral("Feuille_calcul"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    definir_afficheur_bulle({});
  }

  Feuille_calcul* ouvrir() {
    bulles.clear();
    EXPECT_TRUE(ouvrir_fenetre(QStringLiteral("Feuille_calcul")));
    auto* f = qobject_cast<Feuille_calcul*>(
        RegistreFenetres::instance().fenetre(QStringLiteral("Feuille_calcul")));
    EXPECT_TRUE(f);
    return f;
  }
  template <typename T>
  T* w(Feuille_calcul* f, const char* nom) {
    T* r = f->findChild<T*>(QLatin1String(nom));
    EXPECT_TRUE(r) << nom;
    return r;
  }
  void cliquer(Feuille_calcul* f, const char* nom) { w<QAbstractButton>(f, nom)->click(); }
  QStringList lettres(Feuille_calcul* f) {
    QStringList r;
    auto* l = w<QListWidget>(f, "List_buse");
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
  }
  void choisir_lettre(Feuille_calcul* f, const QString& lettre) {
    auto* l = w<QListWidget>(f, "List_buse");
    const auto trouves = l->findItems(lettre, Qt::MatchExactly);
    ASSERT_FALSE(trouves.isEmpty()) << lettre.toStdString();
    emit l->itemClicked(trouves.first());
  }
  // The air example with an imposed orifice: no required area.
  static void preparer_orifice_impose() {
    test::preparer_exemple_air();
    article_courant.choixcalcul = QStringLiteral("Orifice impose");
    article_courant.section_calculee = 0;
  }
  bool bulle_de(int texte) const {
    for (const DemandeBulle& d : bulles) {
      if (d.texte == chaine(texte)) return true;
    }
    return false;
  }

  QList<DemandeBulle> bulles;
};

}  // namespace

TEST_F(FenetreSelection, ExempleAirSurLaBaseLivree) {
  test::Environnement env(QStringLiteral(ORIFEX_REFERENCE_DB));
  test::preparer_exemple_air();
  Feuille_calcul* f = ouvrir();
  ASSERT_TRUE(f);
  EXPECT_EQ(w<QLabel>(f, "Label_sectcalcul")->text(), QStringLiteral("10.05"));
  EXPECT_FALSE(w<QWidget>(f, "Frame_figure")->isVisibleTo(f));
  // The window asks for the flange standard until it is chosen.
  EXPECT_FALSE(w<QLabel>(f, "Label_message")->text().isEmpty());

  const QString norme = w<QLabel>(f, "Label_message")->text();
  cliquer(f, "Option_ansi");
  // Then for the next choices: the material proposed, the pressure class.
  EXPECT_NE(w<QLabel>(f, "Label_message")->text(), norme);
  EXPECT_TRUE(w<QLabel>(f, "Label_message")->text().contains(QStringLiteral("classe de pression")))
      << w<QLabel>(f, "Label_message")->text().toStdString();
  // Edition 2002 at 20 degC: A216WCB proposed, A352LC3 hidden, the nickel alloys offered.
  EXPECT_TRUE(w<QRadioButton>(f, "Option_a216wcb")->isChecked());
  EXPECT_EQ(article_courant.matierecorps, QStringLiteral("A216WCB"));
  EXPECT_FALSE(w<QWidget>(f, "Option_a352lc3")->isVisibleTo(f));
  EXPECT_TRUE(w<QWidget>(f, "Option_m35")->isVisibleTo(f));
  EXPECT_TRUE(w<QWidget>(f, "Option_cn7m")->isVisibleTo(f));
  EXPECT_TRUE(w<QWidget>(f, "Frame_classepression")->isVisibleTo(f));
  EXPECT_FALSE(w<QWidget>(f, "Frame_classepressiondin")->isVisibleTo(f));

  cliquer(f, "Option_ansi150");
  const ArticleCourant& a = article_courant;
  EXPECT_TRUE(bulles.isEmpty()) << bulles.value(0).texte.toStdString();
  EXPECT_EQ(a.symbolbuse, QStringLiteral("K"));
  EXPECT_EQ(w<QLineEdit>(f, "Text_fig")->text(), QStringLiteral("3.K.4"));
  EXPECT_EQ(a.figure, QStringLiteral("3.K.4"));
  EXPECT_EQ(a.norme, QStringLiteral("ANSI 150"));
  EXPECT_EQ(a.table_serie, QStringLiteral("deuswcb195"));
  EXPECT_EQ(a.table_pt_entree, QStringLiteral("dtwcb1"));
  EXPECT_EQ(a.table_pt_sortie, QStringLiteral("dtwcb1"));
  EXPECT_EQ(a.normebrides, QStringLiteral("Ansi B16.34(1996)"));
  EXPECT_EQ(a.classepression, QStringLiteral("150"));
  EXPECT_FLOAT_EQ(a.sectionbuse, 11.86f);
  EXPECT_EQ(etat_programme.indicateur_classe, QStringLiteral("9"));
  EXPECT_TRUE(w<QWidget>(f, "Frame_figure")->isVisibleTo(f));
  EXPECT_TRUE(w<QWidget>(f, "Cmd_changer")->isEnabled());
  EXPECT_TRUE(w<QWidget>(f, "Cmd_continuer")->isEnabled());
  EXPECT_FALSE(w<QWidget>(f, "Cmd_table")->isEnabled());
  // Rated capacity through orifice K, 11.86 x 0.975 x 356.06 x 12 x √(28.97 / 293.15) /
  // 1.3164 = 11 798.73 kg/h (the typed flow scaled by the area rounded down to 10.05 cm² would
  // read 11 800.99), 109 dB at 30 m (ratio 11: L1 56.6), 139 dB at 1 m, 103 daN.
  EXPECT_NEAR(a.debitmaxi, 11798.73, 0.005);
  EXPECT_EQ(a.bruit30, 109);
  EXPECT_EQ(a.bruit1, 139);
  EXPECT_EQ(a.force, 103);
  const QString capacite = w<QLabel>(f, "Label_capacite")->text();
  EXPECT_TRUE(capacite.contains(QStringLiteral("11798.73 Kg/H")));
  EXPECT_TRUE(capacite.contains(QStringLiteral("103 daN")));

  // "Changer orifice" lists the orifices of the series at least as large as the required area;
  // a pick reruns every check.
  cliquer(f, "Cmd_changer");
  const QStringList liste = lettres(f);
  EXPECT_EQ(liste.first(), QStringLiteral("K"));
  EXPECT_FALSE(liste.contains(QStringLiteral("J")));
  EXPECT_TRUE(liste.contains(QStringLiteral("T")));
  EXPECT_EQ(w<QListWidget>(f, "List_buse1")->item(0)->text(), QStringLiteral("3-4"));
  choisir_lettre(f, QStringLiteral("L"));
  EXPECT_EQ(a.symbolbuse, QStringLiteral("L"));
  EXPECT_EQ(w<QLineEdit>(f, "Text_fig")->text(), QStringLiteral("3.L.4"));
  EXPECT_FLOAT_EQ(a.s9, 18.41f);
  EXPECT_TRUE(w<QWidget>(f, "Cmd_continuer")->isEnabled());
  EXPECT_FALSE(w<QWidget>(f, "List_buse")->isVisibleTo(f));
}

// Escape goes back: the window closes without Continue's checks or the accessories, before a
// class is chosen as after it. The reminder button below the window stays a reminder.
TEST_F(FenetreSelection, EchapRevientSansContinuer) {
  test::Environnement env;
  test::preparer_exemple_air();
  article_courant.s9_sq = 2.853f;  // orifice L, in the fixture's series
  int ouvertures = 0;
  services().fenetres.declarer(QStringLiteral("Feuille_accessoire"), [&ouvertures] { ++ouvertures; });
  for (const bool classe : {false, true}) {
    Feuille_calcul* f = ouvrir();
    cliquer(f, "cmd_return");
    EXPECT_EQ(bulles.last().texte, chaine(165));
    if (classe) {
      cliquer(f, "Option_ansi");
      cliquer(f, "Option_ansi150");
      ASSERT_TRUE(w<QWidget>(f, "Cmd_continuer")->isEnabled());
    }
    bulles.clear();
    QTest::keyClick(f, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bulles.isEmpty()) << classe;
    EXPECT_EQ(ouvertures, 0) << classe;
    EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_calcul"))) << classe;
  }
}

// With the list of "Changer d'orifice" open, Escape closes that list alone: the valve shown
// stays with what the list hid, the focus goes back to the button, and only the next Escape
// closes the window.
TEST_F(FenetreSelection, EchapFermeLaListeDeChangerOrificeSeule) {
  test::Environnement env(QStringLiteral(ORIFEX_REFERENCE_DB));
  test::preparer_exemple_air();
  Feuille_calcul* f = ouvrir();
  ASSERT_TRUE(f);
  cliquer(f, "Option_ansi");
  cliquer(f, "Option_ansi150");
  ASSERT_TRUE(w<QWidget>(f, "Cmd_changer")->isEnabled());
  const QString figure = w<QLineEdit>(f, "Text_fig")->text();
  const bool impose = w<QWidget>(f, "Cmd_impose")->isVisibleTo(f);
  const bool serie = w<QWidget>(f, "Label_serie")->isVisibleTo(f);
  cliquer(f, "Cmd_changer");
  auto* liste = w<QListWidget>(f, "List_buse");
  ASSERT_TRUE(liste->isVisibleTo(f));

  liste->setFocus();
  QTest::keyClick(liste, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_calcul")));
  EXPECT_FALSE(liste->isVisibleTo(f));
  EXPECT_FALSE(w<QWidget>(f, "List_buse1")->isVisibleTo(f));
  EXPECT_EQ(w<QWidget>(f, "Cmd_impose")->isVisibleTo(f), impose);
  EXPECT_EQ(w<QWidget>(f, "Label_serie")->isVisibleTo(f), serie);
  EXPECT_EQ(w<QLineEdit>(f, "Text_fig")->text(), figure);
  EXPECT_EQ(article_courant.symbolbuse, QStringLiteral("K"));
  EXPECT_TRUE(w<QWidget>(f, "Cmd_continuer")->isEnabled());
  EXPECT_EQ(f->focusWidget(), w<QWidget>(f, "Cmd_changer"));

  QTest::keyClick(f, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_calcul")));
}

TEST_F(FenetreSelection, ContinuerCalculeEtPasseAuxAccessoires) {
  test::Environnement env;
  test::preparer_exemple_air();
  article_courant.api_526 = QStringLiteral("95");
  article_courant.s9_sq = 2.853f;  // orifice L, in the fixture's series
  int ouvertures = 0;
  services().fenetres.declarer(QStringLiteral("Feuille_accessoire"), [&ouvertures] { ++ouvertures; });
  etat_programme.compteur_passage = 1;
  etat_programme.indicateur_modif = 1;
  etat_programme.table_existe = 1;
  Feuille_calcul* f = ouvrir();
  cliquer(f, "Option_ansi");
  cliquer(f, "Option_ansi150");
  ASSERT_EQ(article_courant.symbolbuse, QStringLiteral("L"));
  article_courant.debitmaxi = 0;
  cliquer(f, "Cmd_continuer");
  EXPECT_EQ(ouvertures, 1);
  EXPECT_GT(article_courant.debitmaxi, 0.0f);
  EXPECT_EQ(etat_programme.indicateur_modif, 0);
  EXPECT_EQ(etat_programme.table_existe, 0);
  EXPECT_EQ(etat_programme.compteur_passage, 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_calcul")));
}

TEST_F(FenetreSelection, SectionEffaceeDansLaFenetreDeSaisie) {
  test::Environnement env;
  test::preparer_exemple_air();
  article_courant.s9_sq = 2.853f;
  int ouvertures = 0;
  services().fenetres.declarer(QStringLiteral("Feuille_accessoire"), [&ouvertures] { ++ouvertures; });
  Feuille_calcul* f = ouvrir();
  cliquer(f, "Option_ansi");
  cliquer(f, "Option_ansi150");
  ASSERT_EQ(w<QLineEdit>(f, "Text_fig")->text(), QStringLiteral("3.L.4"));
  // A click into a field of the entry window clears the area while this window is open.
  article_courant.section_calculee = 0;
  bulles.clear();
  cliquer(f, "Cmd_continuer");
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(bulles[0].texte, texte_section_modifiee());
  EXPECT_EQ(ouvertures, 0);
  EXPECT_TRUE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_calcul")));
  // A changed area is refused in the same way.
  article_courant.section_calculee = 12.5;
  cliquer(f, "Cmd_continuer");
  EXPECT_EQ(ouvertures, 0);
  // Choosing the class again without an area selects nothing.
  article_courant.section_calculee = 0;
  bulles.clear();
  cliquer(f, "Option_ansi150");
  EXPECT_TRUE(w<QLineEdit>(f, "Text_fig")->text().isEmpty());
  EXPECT_FALSE(w<QWidget>(f, "Cmd_continuer")->isEnabled());
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(bulles[0].texte, texte_section_modifiee());
}

TEST_F(FenetreSelection, SectionAuDelaDuDernierOrifice) {
  test::Environnement env;
  test::preparer_exemple_air();
  article_courant.s9_sq = 26.5f;
  Feuille_calcul* f = ouvrir();
  cliquer(f, "Option_ansi");
  bulles.clear();
  cliquer(f, "Option_ansi150");
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(bulles[0].titre, chaine(649));
  EXPECT_EQ(bulles[0].texte, chaine(648));
  EXPECT_TRUE(w<QLineEdit>(f, "Text_fig")->text().isEmpty());
  EXPECT_FALSE(w<QWidget>(f, "Frame_figure")->isVisibleTo(f));
  EXPECT_FALSE(w<QWidget>(f, "Cmd_continuer")->isEnabled());
}

TEST_F(FenetreSelection, TarageMiniMontreLaSoupapeSansContinuer) {
  test::Environnement env;
  test::preparer_exemple_air();
  article_courant.s9_sq = 2.853f;  // L: minimum 0.8 bar g
  article_courant.valtarage = 0.5f;
  Feuille_calcul* f = ouvrir();
  cliquer(f, "Option_ansi");
  bulles.clear();
  cliquer(f, "Option_ansi150");
  EXPECT_TRUE(bulle_de(661));
  EXPECT_EQ(etat_programme.choix_table, 3);
  EXPECT_EQ(w<QLineEdit>(f, "Text_fig")->text(), QStringLiteral("3.L.4"));
  EXPECT_TRUE(w<QWidget>(f, "Frame_figure")->isVisibleTo(f));
  EXPECT_TRUE(w<QWidget>(f, "Cmd_changer")->isEnabled());
  EXPECT_FALSE(w<QWidget>(f, "Cmd_continuer")->isEnabled());
  EXPECT_TRUE(w<QWidget>(f, "Cmd_table")->isEnabled());

  // The Table button opens the minimum set pressure viewer on the orifice's row; the viewer
  // leaves the series table, so that "Changer orifice" still lists the series afterwards.
  QString marquee;
  QTimer::singleShot(0, [&marquee] {
    auto* v = qobject_cast<Feuille_taragemini*>(QApplication::activeModalWidget());
    if (!v) return;
    for (int i = 1; i < v->grille()->rowCount(); ++i) {
      if (v->grille()->item(i, 0)->background().color() == QColor(255, 255, 0)) {
        marquee = v->grille()->item(i, 0)->text();
      }
    }
    v->findChild<QPushButton*>(QStringLiteral("Cmd_quitter"))->click();
  });
  cliquer(f, "Cmd_table");
  EXPECT_EQ(marquee, QStringLiteral("L  >>>>"));
  EXPECT_EQ(article_courant.table_serie, QStringLiteral("deuswcb195"));
  cliquer(f, "Cmd_changer");
  EXPECT_EQ(lettres(f), (QStringList{"L", "T"}));
}

TEST_F(FenetreSelection, ChangerOrificeRefuseNeMontrePasDeCapacite) {
  test::Environnement env;
  test::preparer_exemple_air();
  ArticleCourant& a = article_courant;
  a.s9_sq = 2.853f;  // L, accepted at 10 bar g
  a.section_calculee = 18.40;
  Feuille_calcul* f = ouvrir();
  cliquer(f, "Option_ansi");
  cliquer(f, "Option_ansi150");
  ASSERT_EQ(w<QLineEdit>(f, "Text_fig")->text(), QStringLiteral("3.L.4"));
  ASSERT_TRUE(w<QWidget>(f, "Frame_figure")->isVisibleTo(f));
  ASSERT_FALSE(w<QLabel>(f, "Label_capacite")->text().isEmpty());
  // T holds at most 4.48 bar g: picked in "Changer orifice" it is refused, and neither the
  // refused valve nor a rated capacity for it stays on screen.
  cliquer(f, "Cmd_changer");
  bulles.clear();
  choisir_lettre(f, QStringLiteral("T"));
  EXPECT_TRUE(bulle_de(653));
  EXPECT_TRUE(w<QLineEdit>(f, "Text_fig")->text().isEmpty());
  EXPECT_FALSE(w<QWidget>(f, "Frame_figure")->isVisibleTo(f));
  EXPECT_TRUE(w<QLabel>(f, "Label_capacite")->text().isEmpty());
  EXPECT_FALSE(w<QWidget>(f, "Cmd_continuer")->isEnabled());
}

TEST_F(FenetreSelection, SouffletInterditPuisChangerOrifice) {
  test::Environnement env;
  test::preparer_exemple_air();
  ArticleCourant& a = article_courant;
  a.api_526 = QStringLiteral("84");
  a.soufflet = QStringLiteral("Oui");
  a.s9_sq = 0.110f;  // D: the 1984 series allows no bellows on it
  a.section_calculee = 0.70;
  a.valtarage = 2;
  Feuille_calcul* f = ouvrir();
  cliquer(f, "Option_ansi");
  EXPECT_FALSE(w<QWidget>(f, "Option_m35")->isVisibleTo(f));
  cliquer(f, "Option_ansi150");
  EXPECT_EQ(a.table_serie, QStringLiteral("deuswcb1"));
  EXPECT_TRUE(bulle_de(663));
  // Only a notice: the selection runs to its end (the valve shown, its orifice changeable).
  EXPECT_EQ(w<QLineEdit>(f, "Text_fig")->text(), QStringLiteral("1.D.2"));
  EXPECT_TRUE(w<QWidget>(f, "Frame_figure")->isVisibleTo(f));
  EXPECT_TRUE(w<QWidget>(f, "Cmd_changer")->isEnabled());
  EXPECT_FALSE(w<QWidget>(f, "Cmd_continuer")->isEnabled());
  // Picking D again from the list says it again and keeps Continue refused.
  cliquer(f, "Cmd_changer");
  EXPECT_EQ(lettres(f), (QStringList{"D", "L"}));
  bulles.clear();
  choisir_lettre(f, QStringLiteral("D"));
  EXPECT_TRUE(bulle_de(663));
  EXPECT_FALSE(w<QWidget>(f, "Cmd_continuer")->isEnabled());
  // L allows a bellows: Continue comes back.
  cliquer(f, "Cmd_changer");
  choisir_lettre(f, QStringLiteral("L"));
  EXPECT_TRUE(w<QWidget>(f, "Cmd_continuer")->isEnabled());
}

// The messages of one selection reach the user in the order its checks gave them: the notice
// of a check that lets the selection go on, then the refusal that stops it.
TEST_F(FenetreSelection, MessagesDansLOrdreDesControles) {
  test::Environnement env;
  test::preparer_exemple_air();
  ArticleCourant& a = article_courant;
  a.api_526 = QStringLiteral("84");
  a.soufflet = QStringLiteral("Oui");
  a.s9_sq = 0.110f;  // D: no bellows in the 1984 series, set at 1.5 bar g at least
  a.section_calculee = 0.70;
  a.valtarage = 1;
  Feuille_calcul* f = ouvrir();
  cliquer(f, "Option_ansi");
  bulles.clear();
  cliquer(f, "Option_ansi150");
  ASSERT_EQ(bulles.size(), 2);
  EXPECT_EQ(bulles[0].texte, chaine(663));
  EXPECT_EQ(bulles[1].texte, chaine(661));
  EXPECT_EQ(bulles[1].son, 14);
  // The refusal stops the selection: no Continue, the minimum set pressure table offered.
  EXPECT_FALSE(w<QWidget>(f, "Cmd_continuer")->isEnabled());
  EXPECT_TRUE(w<QWidget>(f, "Cmd_table")->isEnabled());
}

// A series whose size is not one ("abc" would list "abc-2", and print abc" in the type) is
// not listed: the window names the cell instead, and nothing can be picked.
TEST_F(FenetreSelection, OrificeImposeNeListePasUneSerieRefusee) {
  test::Environnement env;
  preparer_orifice_impose();
  {
    db::Connexion c = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    ASSERT_TRUE(c.executer(QStringLiteral("UPDATE \"deuswcb195\" SET \"DN entrée Ansi\" = 'abc' "
                                          "WHERE \"Buse symbol\" = 'L'"),
                           {}))
        << c.erreur().toStdString();
  }
  db::fermer_connexion_programme();
  recharger_tables_reference();
  Feuille_calcul* f = ouvrir();
  cliquer(f, "Option_ansi");
  bulles.clear();
  cliquer(f, "Option_ansi150");
  EXPECT_TRUE(lettres(f).isEmpty());
  ASSERT_FALSE(bulles.isEmpty());
  EXPECT_TRUE(bulles.first().texte.contains(QStringLiteral("deuswcb195")) &&
              bulles.first().texte.contains(QStringLiteral("« DN entrée Ansi »")) &&
              bulles.first().texte.contains(QStringLiteral("abc")))
      << bulles.first().texte.toStdString();
  EXPECT_FALSE(w<QWidget>(f, "Cmd_continuer")->isEnabled());
  recharger_tables_reference();
}

TEST_F(FenetreSelection, OrificeImposeListeLaSerie) {
  test::Environnement env;
  preparer_orifice_impose();
  ArticleCourant& a = article_courant;
  Feuille_calcul* f = ouvrir();
  EXPECT_FALSE(w<QWidget>(f, "Cmd_calcul")->isEnabled());
  EXPECT_FALSE(w<QWidget>(f, "Cmd_impose")->isVisibleTo(f));
  cliquer(f, "Option_ansi");
  cliquer(f, "Option_ansi150");
  EXPECT_EQ(lettres(f), (QStringList{"D", "J", "L", "T"}));
  EXPECT_EQ(w<QListWidget>(f, "List_buse1")->item(3)->text(), QStringLiteral("8-10"));
  EXPECT_FALSE(w<QWidget>(f, "Cmd_continuer")->isEnabled());
  choisir_lettre(f, QStringLiteral("L"));
  EXPECT_EQ(a.symbolbuse, QStringLiteral("L"));
  EXPECT_FLOAT_EQ(a.s9, 18.41f);
  EXPECT_EQ(w<QLineEdit>(f, "Text_fig")->text(), QStringLiteral("3.L.4"));
  EXPECT_TRUE(w<QWidget>(f, "Cmd_impose")->isVisibleTo(f));
  EXPECT_FALSE(w<QWidget>(f, "Cmd_calcul")->isEnabled());
  EXPECT_TRUE(w<QWidget>(f, "Cmd_continuer")->isEnabled());
  // The gas window's list says kg/h: the capacity of L by the API formula, 18 315 kg/h.
  EXPECT_EQ(a.indicateur_unitdebit, 0);
  EXPECT_NEAR(a.debitmaxi, 18.41f * 0.975f * 356.06f * 12 * std::sqrt(28.97 / 293.15) / 1.3164, 1.0);
}

// An orifice picked from the list that passes every check, for a liquid that has no capacity
// through it (an overpressure without its Kp): the refusal is shown and the window goes no
// further than after a failed check.
TEST_F(FenetreSelection, OrificeImposeSansCapaciteLiquide) {
  test::Environnement env;
  preparer_orifice_impose();
  ArticleCourant& a = article_courant;
  a.fluide = QStringLiteral("Liquide");
  a.valsurpression = 12;
  Feuille_calcul* f = ouvrir();
  cliquer(f, "Option_ansi");
  cliquer(f, "Option_ansi150");
  bulles.clear();
  choisir_lettre(f, QStringLiteral("L"));
  EXPECT_EQ(w<QLineEdit>(f, "Text_fig")->text(), QStringLiteral("3.L.4"));
  EXPECT_TRUE(w<QWidget>(f, "Frame_figure")->isVisibleTo(f));
  EXPECT_TRUE(bulle_de(470));
  EXPECT_TRUE(w<QLabel>(f, "Label_capacite")->text().isEmpty());
  EXPECT_FALSE(w<QWidget>(f, "Cmd_impose")->isVisibleTo(f));
  EXPECT_FALSE(w<QWidget>(f, "Cmd_continuer")->isEnabled());

  // With its Kp the same pick is rated and goes on.
  a.valsurpression = 10;
  cliquer(f, "Cmd_changer");
  choisir_lettre(f, QStringLiteral("L"));
  EXPECT_FALSE(w<QLabel>(f, "Label_capacite")->text().isEmpty());
  EXPECT_TRUE(w<QWidget>(f, "Cmd_impose")->isVisibleTo(f));
  EXPECT_TRUE(w<QWidget>(f, "Cmd_continuer")->isEnabled());
}

TEST_F(FenetreSelection, MatiereProposeeEtAlliageRefuse) {
  test::Environnement env;
  test::preparer_exemple_air();
  article_courant.api_526 = QStringLiteral("84");
  article_courant.valtemp = -50;
  Feuille_calcul* f = ouvrir();
  cliquer(f, "Option_din");
  EXPECT_TRUE(w<QRadioButton>(f, "Option_a352lc3")->isChecked());
  EXPECT_FALSE(w<QWidget>(f, "Option_a216wcb")->isEnabled());
  EXPECT_TRUE(w<QWidget>(f, "Frame_classepressiondin")->isVisibleTo(f));
  TearDown();

  SetUp();
  test::preparer_exemple_air();
  article_courant.valtemp = 320;
  f = ouvrir();
  cliquer(f, "Option_ansi");
  ASSERT_TRUE(w<QRadioButton>(f, "Option_a216wcb")->isChecked());
  bulles.clear();
  cliquer(f, "Option_m35");
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(bulles[0].titre, chaine(658));
  EXPECT_EQ(bulles[0].texte, chaine(140));
  EXPECT_EQ(bulles[0].son, 13);
  EXPECT_FALSE(w<QRadioButton>(f, "Option_m35")->isChecked());
  EXPECT_TRUE(w<QRadioButton>(f, "Option_a216wcb")->isChecked());
  EXPECT_EQ(article_courant.matierecorps, QStringLiteral("A216WCB"));

  // 450 degC proposes A217WC6, which refuses every class-1 and light class.
  article_courant.valtemp = 450;
  cliquer(f, "Option_isopn");
  EXPECT_TRUE(w<QRadioButton>(f, "Option_a217wc6")->isChecked());
  for (const char* o : {"Option_isopn16", "Option_isopn20", "Option_isopn401", "Option_isopn501"}) {
    EXPECT_FALSE(w<QWidget>(f, o)->isEnabled()) << o;
  }
  EXPECT_TRUE(w<QWidget>(f, "Option_isopn40")->isEnabled());
}

TEST_F(FenetreSelection, SerieLegereAuDessusDe1965) {
  test::Environnement env;
  test::preparer_exemple_air();
  article_courant.valtarage = 20;
  Feuille_calcul* f = ouvrir();
  cliquer(f, "Option_ansi");
  EXPECT_FALSE(w<QWidget>(f, "Option_ansi3001")->isEnabled());
  EXPECT_TRUE(w<QWidget>(f, "Option_ansi300")->isEnabled());
  TearDown();
  SetUp();
  test::preparer_exemple_air();
  article_courant.valtarage = 19.65f;
  article_courant.s9_sq = 2.853f;
  f = ouvrir();
  cliquer(f, "Option_ansi");
  EXPECT_TRUE(w<QWidget>(f, "Option_ansi3001")->isEnabled());
  // The light class reads the class-150 series with the class-300 rating, inlet rating 300.
  cliquer(f, "Option_ansi3001");
  EXPECT_EQ(article_courant.table_serie, QStringLiteral("deuswcb195"));
  EXPECT_EQ(article_courant.table_pt_entree, QStringLiteral("dtwcb2"));
  EXPECT_EQ(article_courant.indice_classe, 8.0f);
  EXPECT_EQ(article_courant.ratingentree, QStringLiteral("300"));
  EXPECT_EQ(w<QLabel>(f, "Label_serie")->text(), chaine(705));
  EXPECT_TRUE(w<QWidget>(f, "Label_serie")->isVisibleTo(f));
}

// The series shown beside the proposed valve is in the screen's language for every pair of
// classes, ISO-PN 40's included.
TEST_F(FenetreSelection, LaSerieSeLitDansLaLangueDeLEcran) {
  test::Environnement env;
  test::preparer_exemple_air();
  definir_langue(QStringLiteral("A"));
  article_courant.valtarage = 19.65f;
  article_courant.s9_sq = 2.853f;
  Feuille_calcul* f = ouvrir();
  cliquer(f, "Option_isopn");
  for (const auto& [option, serie] : {std::pair{"Option_isopn401", "Light series"},
                                      std::pair{"Option_isopn40", "Normal series"},
                                      std::pair{"Option_isopn501", "Light series"}}) {
    if (!w<QWidget>(f, option)->isEnabled()) continue;
    cliquer(f, option);
    EXPECT_EQ(w<QLabel>(f, "Label_serie")->text(), QLatin1String(serie)) << option;
  }
  definir_langue(QStringLiteral("F"));
}

TEST_F(FenetreSelection, ConstructionAutreRetourneALAccueil) {
  test::Environnement env;
  test::preparer_exemple_air();
  article_courant.api_526 = QStringLiteral("autre");
  etat_programme.compteur_passage = 3;
  Feuille_calcul* f = ouvrir();
  EXPECT_FALSE(w<QWidget>(f, "Frame_normebrides")->isVisibleTo(f));
  EXPECT_FALSE(w<QWidget>(f, "Cmd_table")->isVisibleTo(f));
  EXPECT_TRUE(w<QWidget>(f, "Cmd_calcul")->isVisibleTo(f));
  EXPECT_TRUE(w<QWidget>(f, "Cmd_continuer")->isEnabled());
  cliquer(f, "Cmd_continuer");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_calcul")));
  EXPECT_EQ(etat_programme.compteur_passage, 0);
  EXPECT_EQ(article_courant.valtarage, 0.0f);
  EXPECT_EQ(etat_programme.index_unites_gaz[2], 0);
}

// The return to the home page closes the wizard in the home page's state: a later redraw of
// the page, here the one a change of interface language makes, must not bring it back.
TEST_F(FenetreSelection, RetourALAccueilSurvitAuRedessin) {
  test::Environnement env;
  env.ecrire_ini("[Orifex]\r\npremier=1\r\n[Options]\r\ninitiale=B\r\nBoiteinfo=1\r\n"
                 "Boitedialogue=1\r\n");
  etat_programme.chemin_ini = env.ini();
  auto* cadre = new Feuille_menu;
  cadre->show();
  Feuille_menu1* p = cadre->afficher_accueil();
  const QList<QWidget*> cadres = {p->Frame_newoffre, p->Frame_526, p->Frame_debit,
                                  p->Frame_sansdebit, p->Frame_fluide};
  const QList<QLabel*> resume = {p->Label_api,      p->Label1_api526,  p->Label_debit,
                                 p->Label_texte520, p->Label_texte526, p->Label_textedebit};

  // The wizard up to an "autre" construction, which the selection window sends home.
  ASSERT_TRUE(commande_nouvelle_offre(article_courant, etat_programme));
  QTest::mouseClick(p->Label_asme, Qt::LeftButton);
  QTest::mouseClick(p->Label1_526, Qt::LeftButton);
  QTest::mouseClick(p->Label_autre, Qt::LeftButton);
  ASSERT_EQ(article_courant.api_526, QStringLiteral("autre"));
  for (QWidget* c : cadres) ASSERT_TRUE(c->isVisibleTo(p)) << c->objectName().toStdString();
  ASSERT_FALSE(p->Label_api->text().trimmed().isEmpty());
  Feuille_calcul* f = ouvrir();
  ASSERT_TRUE(f);
  cliquer(f, "Cmd_continuer");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_calcul")));

  Feuille_langue::afficher()->Command_anglais->click();
  for (QWidget* c : cadres) EXPECT_FALSE(c->isVisibleTo(p)) << c->objectName().toStdString();
  for (QLabel* l : resume) EXPECT_EQ(l->text().toStdString(), " ") << l->objectName().toStdString();
  delete cadre;
}

TEST_F(FenetreSelection, LaCaseDeFermetureRameneALaSaisie) {
  test::Environnement env;
  env.ecrire_ini("[Orifex]\r\npremier=1\r\n[Options]\r\ninitiale=B\r\nBoiteinfo=1\r\n");
  etat_programme.chemin_ini = env.ini();
  auto* cadre = new Feuille_menu;
  cadre->show();
  cadre->afficher_accueil();
  article_courant.fluide = QStringLiteral("Gaz");
  ASSERT_TRUE(ouvrir_fenetre(fenetres::Feuille_mdigaz));
  test::preparer_exemple_air();
  auto* gaz = qobject_cast<Feuille_mdigaz*>(RegistreFenetres::instance().fenetre(fenetres::Feuille_mdigaz));
  ASSERT_TRUE(gaz);
  gaz->Cmd_ok->hide();  // as after its OK, which opened the selection
  Feuille_calcul* f = ouvrir();
  ASSERT_TRUE(f);
  ASSERT_EQ(nom_fenetre_active(), QStringLiteral("Feuille_calcul"));
  auto* sous = qobject_cast<QMdiSubWindow*>(f->parentWidget());
  ASSERT_TRUE(sous);
  sous->close();
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(nom_fenetre_active(), QStringLiteral("Feuille_mdigaz"));
  EXPECT_TRUE(gaz->Cmd_ok->isVisibleTo(gaz));
  EXPECT_EQ(article_courant.valdebit, 10000.0f);
  RegistreFenetres::instance().decharger(fenetres::Feuille_mdigaz);
  delete cadre;
}

TEST_F(FenetreSelection, VisionneusePressionTemperature) {
  test::Environnement env;
  ArticleCourant& a = article_courant;
  a.table_pt_entree = QStringLiteral("dtwcb2");  // rows 100, 150, 200 degC
  a.matierecorps = QStringLiteral("A216WCB");
  a.norme = QStringLiteral("ANSI 300");
  a.normebrides = QStringLiteral("Ansi B16.34(1996)");
  etat_programme.indicateur_tenue_meca = 1;
  a.valtempmeca = 150;
  const SourceSelection source;
  GrilleLimite g = grille_pression_temperature(source.lignes(a.table_pt_entree), a, etat_programme);
  ASSERT_EQ(g.colonne0.size(), 5);
  EXPECT_EQ(g.ligne_marquee, 3);
  EXPECT_EQ(g.colonne0[3], QStringLiteral("150  >>>>"));
  EXPECT_EQ(g.colonne1[3], QStringLiteral("45.1"));
  EXPECT_EQ(g.couleur, CouleurMarque::Vert);
  a.valtempmeca = 151;
  g = grille_pression_temperature(source.lignes(a.table_pt_entree), a, etat_programme);
  EXPECT_EQ(g.ligne_marquee, 4);
  // After a failure at the relieving temperature: the comparison temperature, in yellow.
  etat_programme.indicateur_tenue_meca = 0;
  a.temp_comparaison = 201;
  g = grille_pression_temperature(source.lignes(a.table_pt_entree), a, etat_programme);
  EXPECT_EQ(g.ligne_marquee, -1);
  EXPECT_EQ(g.couleur, CouleurMarque::Jaune);

  // The outlet table after a back-pressure failure, once.
  a.choix_source_pt = 1;
  a.table_pt_sortie = QStringLiteral("dtwcb1");
  a.selectnorme = QStringLiteral("ANSI");
  a.rating_sortie_choisi = QStringLiteral("150");
  a.temp_comparaison = 20;
  {
    Feuille_graphe v;
    EXPECT_EQ(v.grille()->rowCount(), 7);
    EXPECT_EQ(v.grille()->item(0, 0)->text(), QStringLiteral("Temp.°C"));
    EXPECT_EQ(v.grille()->item(2, 0)->text(), QStringLiteral("38  >>>>"));
    EXPECT_EQ(v.grille()->item(2, 1)->background().color(), QColor(255, 255, 0));
    EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("Label_norme"))->text(),
              chaine(703) + QStringLiteral(" : ANSI  150"));
  }
  EXPECT_EQ(a.choix_source_pt, 0.0f);
  // A table that does not exist shows an empty grid.
  a.table_pt_entree = QStringLiteral("absente");
  Feuille_graphe vide;
  EXPECT_EQ(vide.grille()->rowCount(), 1);
}

TEST_F(FenetreSelection, VisionneuseTarageMaxi) {
  test::Environnement env;
  ArticleCourant& a = article_courant;
  a.table_serie = QStringLiteral("deusf8m195");  // -60 degC 15.5, -100 degC 12
  a.symbolbuse = QStringLiteral("J");
  a.selectnorme = QStringLiteral("ANSI");
  a.valtemp = 20;
  const SourceSelection source;
  const auto serie = source.lignes(a.table_serie);
  GrilleLimite g = grille_tarage_maxi(serie, a);
  ASSERT_EQ(g.colonne0, (QList<QString>{"D", "J  >>>>"}));
  EXPECT_EQ(g.ligne_marquee, 1);
  EXPECT_EQ(g.colonne1[1], QStringLiteral("18.96"));
  a.valtemp = -105;
  EXPECT_EQ(grille_tarage_maxi(serie, a).colonne1[1], QStringLiteral("15.5"));
  a.valtemp = -120;
  EXPECT_EQ(grille_tarage_maxi(serie, a).colonne1[1], QStringLiteral("12"));
  a.selectnorme = QStringLiteral("DIN");
  EXPECT_EQ(grille_tarage_maxi(serie, a).colonne1[1], QStringLiteral("16"));
  // No standard and no low temperature: no field, the previous row's value (0 at first).
  a.selectnorme.clear();
  a.valtemp = 20;
  EXPECT_EQ(grille_tarage_maxi(serie, a).colonne1, (QList<QString>{"0", "0"}));

  a.selectnorme = QStringLiteral("ANSI");
  a.indice_classe = 8;
  a.api_526 = QStringLiteral("95");
  a.temp = QStringLiteral("20");
  a.unitetemp = QStringLiteral("°Celsius");
  Feuille_taragemaxi v;
  EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("Label_serie"))->text(), chaine(705));
  EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("Label_selectnorme"))->text(), chaine(52));
  EXPECT_EQ(v.findChild<QLabel*>(QStringLiteral("Label_temp"))->text(),
            chaine(22) + QStringLiteral(": 20°Celsius"));
  EXPECT_EQ(v.grille()->item(2, 0)->text(), QStringLiteral("J  >>>>"));
  EXPECT_EQ(v.windowTitle(), chaine(707));
  EXPECT_EQ(a.table_serie, QStringLiteral("deusf8m195"));
}

// The arrow (Continue) pressed by Enter once the keyboard has put the focus on it: the
// selection goes on to the accessories.
TEST_F(FenetreSelection, EntreeSurLaFlecheContinue) {
  test::Environnement env;
  test::preparer_exemple_air();
  article_courant.api_526 = QStringLiteral("95");
  article_courant.s9_sq = 2.853f;  // orifice L, in the fixture's series
  int ouvertures = 0;
  services().fenetres.declarer(QStringLiteral("Feuille_accessoire"), [&ouvertures] { ++ouvertures; });
  Feuille_calcul* f = ouvrir();
  f->show();
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  cliquer(f, "Option_ansi");
  cliquer(f, "Option_ansi150");
  ASSERT_EQ(article_courant.symbolbuse, QStringLiteral("L"));
  auto* fleche = w<QPushButton>(f, "Cmd_continuer");
  fleche->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), fleche);
  QTest::keyClick(fleche, Qt::Key_Return);
  EXPECT_EQ(ouvertures, 1);
  EXPECT_GT(article_courant.debitmaxi, 0.0f);
}

// The two classes of a light/normal pair share their class text: each caption names its
// series, in the screen's language, so that no two choices of a frame read alike.
TEST_F(FenetreSelection, LesDeuxClassesDUnePaireSeDistinguent) {
  test::Environnement env;
  test::preparer_exemple_air();
  struct Cas {
    const char* langue;
    const char* legere;
    const char* normale;
  };
  for (const Cas& c : {Cas{"F", "ANSI 300 (Série légère)", "ANSI 300 (Série normale)"},
                       Cas{"A", "ANSI 300 (Light series)", "ANSI 300 (Normal series)"}}) {
    definir_langue(QLatin1String(c.langue));
    Feuille_calcul* f = ouvrir();
    ASSERT_TRUE(f);
    EXPECT_EQ(w<QRadioButton>(f, "Option_ansi3001")->text(), QString::fromUtf8(c.legere));
    EXPECT_EQ(w<QRadioButton>(f, "Option_ansi300")->text(), QString::fromUtf8(c.normale));
    for (QGroupBox* g : f->findChildren<QGroupBox*>()) {
      QStringList vues;
      for (QRadioButton* b : g->findChildren<QRadioButton*>()) {
        EXPECT_FALSE(vues.contains(b->text())) << c.langue << " " << b->text().toStdString();
        vues << b->text();
      }
    }
    RegistreFenetres::instance().decharger(QStringLiteral("Feuille_calcul"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  definir_langue(QStringLiteral("F"));
}
