// The balloon and the services of a program that links common alone (a calculator, say): no
// window or global of orifex comes with them. Every include below is from common/.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "common/langue.h"
#include "common/messages.h"
#include "common/placement_bulle.h"
#include "common/services.h"
#include "common/ui/feuille_bulle.h"

namespace orifex {
namespace {

// Lines up the sound service, the balloon and the button so that one blocking call can be checked
// from start to end. The zero-delay timer fires while afficher_bulle is still waiting, which is
// why the lambda finds an instance and `vue` is already true once the call returns.
TEST(BulleSeule, ShowsAndClosesWithTheProgramsOwnServices) {
  PorteeServices portee;
  installer_bulles();
  QList<int> sons;
  // The sound service becomes a recorder. The test expects exactly one play, with the id 13 passed
  // in the request.
  services().son = [&sons](int id) { sons << id; };

  bool vue = false;
  QTimer::singleShot(0, [&vue] {
    Feuille_bulle* b = Feuille_bulle::instance();
    ASSERT_NE(b, nullptr);
    vue = b->isVisible();
    EXPECT_EQ(b->Label_titre->text(), QStringLiteral("Calcul"));
    EXPECT_TRUE(b->Check_boitedialogue->isVisible());
    EXPECT_FALSE(b->Check_boitedialogue->text().isEmpty());
    // The box is ticked before Cmd_suite is clicked. With both done, the call below is expected to
    // return true.
    b->Check_boitedialogue->setChecked(true);
    QTest::mouseClick(b->Cmd_suite, Qt::LeftButton);
  });
  EXPECT_TRUE(afficher_bulle({QStringLiteral("Calcul"), QStringLiteral("Texte"), 13, true, true}));
  EXPECT_TRUE(vue);
  EXPECT_EQ(sons, QList<int>{13});
  // The instance only goes back to nullptr after one more round of events, not as soon as
  // afficher_bulle returns.
  QApplication::processEvents();
  EXPECT_EQ(Feuille_bulle::instance(), nullptr);
}

// The title shows whole, in the balloon as in the question: wrapped within its label's width
// and height, never cut at the label's edge.
TEST(BulleSeule, LongTitlesShowWhole) {
  PorteeServices portee;
  installer_bulles();
  // The bounding rectangle is laid out at the label's contents width with a height of 100000, so
  // the wrapped text is never clipped while it is measured. Its wrapped height and width must then
  // each fit inside the contents rectangle.
  const auto entier = [](QLabel* l, const QString& titre) {
    EXPECT_EQ(l->text(), titre);
    EXPECT_TRUE(l->wordWrap()) << titre.toStdString();
    const QRect r = l->fontMetrics().boundingRect(QRect(0, 0, l->contentsRect().width(), 100000),
                                                  Qt::TextWordWrap, titre);
    EXPECT_LE(r.height(), l->contentsRect().height()) << titre.toStdString();
    EXPECT_LE(r.width(), l->contentsRect().width()) << titre.toStdString();
    // It stays inside the balloon, above the message.
    QWidget* corps = l->parentWidget();
    EXPECT_TRUE(corps->rect().contains(l->geometry())) << titre.toStdString();
  };
  // The titles run from a long English one down to "Calcul". Each one is tried first in the
  // balloon and then in a Feuille_question built on the stack.
  for (const char* t : {"Fire conditions sizing for vessels containing Gases and vapors only",
                        "Calcul du débit d'eau vaporisée en circuit fermé",
                        "Enregistrement de la fiche technique", "Calcul"}) {
    const QString titre = QString::fromUtf8(t);
    // With these fields, afficher_bulle returns while the balloon is still open, so its labels can
    // be checked directly, with no timer.
    afficher_bulle({titre, QStringLiteral("Texte"), 0, false, false});
    Feuille_bulle* b = Feuille_bulle::instance();
    ASSERT_NE(b, nullptr);
    entier(b->Label_titre, titre);
    EXPECT_LE(b->Label_titre->geometry().bottom(), b->Label_texte->geometry().top());
    // The balloon is closed and events are run before the question is built. The next title's
    // afficher_bulle then starts with no balloon.
    b->reject();
    QApplication::processEvents();
    Feuille_question q(titre, QStringLiteral("Texte"));
    entier(q.Label_titre, titre);
    EXPECT_LE(q.Label_titre->geometry().bottom(), q.Label_texte->geometry().top());
  }
}

TEST(BulleSeule, EnterAcknowledgesTheBalloon) {
  PorteeServices portee;
  installer_bulles();
  bool vue = false;
  QTimer::singleShot(0, [&vue] {
    Feuille_bulle* b = Feuille_bulle::instance();
    ASSERT_NE(b, nullptr);
    vue = b->isVisible();
    QTest::keyClick(b, Qt::Key_Return);
  });
  afficher_bulle({QStringLiteral("Calcul"), QStringLiteral("Texte"), 13, true, false});
  EXPECT_TRUE(vue);
  QApplication::processEvents();
  EXPECT_EQ(Feuille_bulle::instance(), nullptr);
}

// placement_a_cote is tested as a plain function on a 1280x1024 screen with a 350x258 balloon. In
// the first case the field's right() is 179, so x 185 leaves a gap. In the third case the bottom
// would be 900+258=1158, so y becomes 1024-258=766. In the last case a full-width field leaves no
// side room, and the balloon drops to y 125, below the field's bottom at 120.
TEST(BulleSeule, BesideTheFieldNeverOverIt) {
  const QRect ecran(0, 0, 1280, 1024);
  const QSize taille(350, 258);
  struct Cas {
    QRect champ;
    QPoint attendu;
  };
  const Cas cas[] = {
      {QRect(100, 200, 80, 20), QPoint(185, 200)},    // room on the right
      {QRect(1100, 200, 80, 20), QPoint(744, 200)},   // on the left
      {QRect(100, 900, 80, 20), QPoint(185, 766)},    // moved up to stay on the screen
      {QRect(0, 100, 1280, 20), QPoint(0, 125)},      // no room on either side: below
  };
  for (const Cas& c : cas) {
    const QPoint p = placement_a_cote(c.champ, taille, ecran);
    EXPECT_EQ(p, c.attendu) << c.champ.x() << "," << c.champ.y();
    const QRect bulle(p, taille);
    EXPECT_FALSE(bulle.intersects(c.champ));
    EXPECT_TRUE(ecran.contains(bulle));
  }
}

// Warns while a box holds the focus and checks that the balloon does not cover it. The frame is
// read inside the timer, before reject. The box's rectangle is mapped to global coordinates after
// avertir returns, so both rectangles are compared on the same screen.
TEST(BulleSeule, ABalloonAboutTheFocusedBoxLeavesItInView) {
  PorteeServices portee;
  installer_bulles();
  QWidget fenetre;
  fenetre.setGeometry(40, 40, 300, 200);
  auto* boite = new QLineEdit(&fenetre);
  boite->setGeometry(20, 60, 120, 24);
  fenetre.show();
  fenetre.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
  boite->setFocus();
  QRect vue;
  QTimer::singleShot(0, [&vue] {
    Feuille_bulle* b = Feuille_bulle::instance();
    ASSERT_NE(b, nullptr);
    vue = b->frameGeometry();
    b->reject();
  });
  avertir(QStringLiteral("Tarage"), QStringLiteral("Valeur hors limites"));
  const QRect champ(boite->mapToGlobal(QPoint(0, 0)), boite->size());
  EXPECT_FALSE(vue.isEmpty());
  EXPECT_FALSE(vue.intersects(champ));
}

// With a fresh scope and nothing installed, poser_question answers true. An unknown window name is
// reported once through the balloon display, and the text carries that name.
TEST(BulleSeule, QuestionAndMissingWindowWithoutAnyService) {
  PorteeServices portee;
  // Nothing installed: a question is answered yes and nothing is shown.
  EXPECT_TRUE(poser_question(QStringLiteral("T"), QStringLiteral("?")));

  // A window this program has no opener for says so in the balloon.
  QList<DemandeBulle> vues;
  definir_afficheur_bulle([&vues](const DemandeBulle& d) {
    vues << d;
    return false;
  });
  EXPECT_FALSE(ouvrir_fenetre(QStringLiteral("Feuille_absente")));
  ASSERT_EQ(vues.size(), 1);
  EXPECT_TRUE(vues[0].texte.contains(QStringLiteral("Feuille_absente")));

  int ouvertures = 0;
  // A declared opener runs exactly once per ouvrir_fenetre call, which then returns true.
  services().fenetres.declarer(QStringLiteral("Feuille_presente"), [&ouvertures] { ++ouvertures; });
  EXPECT_TRUE(ouvrir_fenetre(QStringLiteral("Feuille_presente")));
  EXPECT_EQ(ouvertures, 1);
}

// The inner scope starts from empty services, so avertir never reaches the outer display and
// `exterieur` stays 0. The inner scope's window declaration is gone once it ends. The outer
// display comes back, counting informer as 1.
TEST(BulleSeule, ServicesComeBackAtTheEndOfTheScope) {
  int exterieur = 0;
  PorteeServices dehors;
  definir_afficheur_bulle([&exterieur](const DemandeBulle&) {
    ++exterieur;
    return false;
  });
  {
    PorteeServices dedans;
    avertir(QStringLiteral("T"), QStringLiteral("X"));  // no display in the inner scope
    services().fenetres.declarer(QStringLiteral("Feuille_x"), [] {});
  }
  EXPECT_EQ(exterieur, 0);
  EXPECT_FALSE(ouverture_disponible(QStringLiteral("Feuille_x")));
  informer(QStringLiteral("T"), QStringLiteral("X"));
  EXPECT_EQ(exterieur, 1);
}

TEST(BulleSeule, LanguageContextGivesTheProgramsStrings) {
  // langue_programme is program-wide, so the context is saved here and put back at the end.
  ContexteLangue avant = langue_programme();
  // A two-language table, parsed from tab-separated text: code 5 gives "Bonjour" in the fr column
  // and "Hello" in the en column.
  langue_programme().table = TableChaines::analyser(QStringLiteral("code\tfr\ten\n5\tBonjour\tHello\n"));
  definir_langue(QStringLiteral("A"));
  EXPECT_EQ(chaine(5), QStringLiteral("Hello"));
  EXPECT_TRUE(chaine_existe(5));
  EXPECT_EQ(texte_local(QStringLiteral("oui"), QStringLiteral("yes")), QStringLiteral("yes"));
  definir_langue(QStringLiteral("x"));  // anything but "A" is French
  EXPECT_EQ(chaine(5), QStringLiteral("Bonjour"));
  langue_programme() = avant;
}

// Qt's own texts (print and file dialogs, standard buttons) follow the interface language: the
// print dialog's words the README's quick start names, in each language.
TEST(BulleSeule, QtsOwnTextsFollowTheLanguage) {
  // Each entry is a Qt context, the English source text and the French text expected. Under "A",
  // translate must return the source text itself.
  const struct {
    const char* contexte;
    const char* texte;
    const char* francais;
  } dialogue[] = {{"QPrintDialog", "Print", "Imprimer"},
                  {"QPrintDialog", "Print to File (PDF)", "Imprimer dans un fichier (PDF)"},
                  {"QPrintWidget", "Output &file:", "&Fichier de sortie :"},
                  {"QPrintDialog", "&Print", "Im&primer"}};
  definir_langue(QStringLiteral("F"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
  for (const auto& d : dialogue) {
    EXPECT_EQ(QCoreApplication::translate(d.contexte, d.texte), QString::fromUtf8(d.francais));
  }
  definir_langue(QStringLiteral("A"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
  for (const auto& d : dialogue) {
    EXPECT_EQ(QCoreApplication::translate(d.contexte, d.texte), QLatin1String(d.texte));
  }
  // The test ends with French set again, and checks it.
  definir_langue(QStringLiteral("F"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
}

}  // namespace
}  // namespace orifex
