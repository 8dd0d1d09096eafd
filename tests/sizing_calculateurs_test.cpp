// The two side calculators: saturated water (ASME VIII appendix 11) with its printed sheet, and
// the gas pipe pressure drop (simplified Renouard formula), by their worked examples and
// through their windows.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QApplication>
#include <QLayout>
#include <QTest>
#include <QImage>

#include "common/impression.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "common/page.h"
#include "common/services.h"
#include "common/tables_reference.h"
#include "affaire/article.h"
#include "sizing/eau_saturee.h"
#include "sizing/perte_charge.h"
#include "sizing/ui/feuille_calculeausurchauffee.h"
#include "sizing/ui/feuille_pertedecharge.h"
#include "sizing/ui/installation.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"

using namespace orifex;

namespace {

// API 526 effective areas D to T (cm², in²) as the reference database holds them.
std::optional<QList<LigneSectapi>> sectapi_api526() {
  // Builds the fourteen rows in letter order, D first and T last. In the worked example the
  // required 0.853 in² lies above H (0.785) and below J (1.287), and J is the orifice expected.
  QList<LigneSectapi> l;
  // Each row is the orifice letter, then its area in cm², then in in², all as text; atof turns the
  // two areas into doubles.
  const char* rangs[][3] = {{"D", "0.710", "0.110"}, {"E", "1.265", "0.196"}, {"F", "1.981", "0.307"},
                            {"G", "3.245", "0.503"}, {"H", "5.065", "0.785"}, {"J", "8.303", "1.287"},
                            {"K", "11.86", "1.838"}, {"L", "18.41", "2.853"}, {"M", "23.23", "3.600"},
                            {"N", "28.00", "4.340"}, {"P", "41.16", "6.380"}, {"Q", "71.29", "11.05"},
                            {"R", "103.2", "16.00"}, {"T", "167.7", "26.00"}};
  for (const auto& r : rangs)
    l.append({QString::fromLatin1(r[0]), std::atof(r[1]), std::atof(r[2]), {}, {}});
  // Always returns a table. The Refus test passes std::nullopt instead, and the calculation then
  // reports calcule as false.
  return l;
}

// Worked example at a set pressure of 10 bar gauge; the comment's 11.013 is 10 + 1.013.
TEST(EauSaturee, ExempleA10BarEff) {
  // ts = 100 × 11.013^0.25 = 182.1698 °C; qm = −29.5 + 1403.8 + 444.21 = 1818.51 kg/h/cm².
  EXPECT_NEAR(temperature_saturation(10), 182.17, 0.005);
  // The 1e-9 tolerance means the capacity must come out as the three-term sum itself. The
  // temperature is only checked to 0.005 because 182.1698 is written as 182.17.
  EXPECT_NEAR(capacite_eau_saturee(10), 1818.51, 1e-9);
  // 10 000 / 1818.51 = 5.4990 cm² → 5.50; 5.50 / 6.4516 = 0.85250 → 0.853 in²; orifice J
  // (1.287 in², 8.303 cm²).
  const ResultatEauSaturee r = calcul_eau_saturee({10, 175, 10000}, sectapi_api526());
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  // EXPECT_DOUBLE_EQ on 5.50 and 0.853 requires the result to be rounded before it is stored: two
  // decimals in cm², three in in².
  EXPECT_DOUBLE_EQ(r.section, 5.50);
  EXPECT_DOUBLE_EQ(r.section_sq, 0.853);
  EXPECT_EQ(r.symbole, QStringLiteral("J"));
  // The nozzle areas are those of row J of the table, 8.303 cm² and 1.287 in².
  EXPECT_DOUBLE_EQ(r.section_buse, 8.303);
  EXPECT_DOUBLE_EQ(r.section_buse_sq, 1.287);
  // 8.303 × 10 000 / 5.50 = 15 096.36; per cm² the steam formula gives 52.5 × 0.975 × 12.013
  // = 614.92 and the water formula 1000 × 0.65 × √11 / 0.196 = 10 999.01: × 8.303 = 5105.64
  // and 91 324.79.
  EXPECT_DOUBLE_EQ(r.debit_proportion, 15096.36);
  EXPECT_DOUBLE_EQ(r.debit_vapeur, 5105.64);
  EXPECT_DOUBLE_EQ(r.debit_eau, 91324.79);
  // Dividing the totals back by J's area checks each formula's per-cm² capacity apart from the
  // rounding of the totals.
  EXPECT_NEAR(r.debit_vapeur / 8.303, 614.92, 0.005);
  EXPECT_NEAR(r.debit_eau / 8.303, 10999.01, 0.005);
}

TEST(EauSaturee, EtatsDeLEau) {
  // At 10 bar g: ts = 182.17, 0.95 ts = 173.06; both comparisons are strict.
  struct Cas {
    double temp;
    EtatEau etat;
    int code;
  } cas[] = {{182.2, EtatEau::vapeur, 800}, {173.1, EtatEau::saturee, 799},
             {173.0, EtatEau::refroidie, 801}};
  for (const Cas& c : cas) {
    const ResultatEauSaturee r = calcul_eau_saturee({10, c.temp, 10000}, sectapi_api526());
    EXPECT_EQ(r.etat, c.etat) << c.temp;
    EXPECT_EQ(code_etat_eau(r.etat), c.code) << c.temp;
  }
  // The two boundary checks pin the strict comparisons. Exactly ts is still saturated, so vapour
  // needs a temperature above ts. Exactly 0.95 ts is already subcooled, so saturated needs a
  // temperature above 0.95 ts.
  const double ts = temperature_saturation(10);
  EXPECT_EQ(etat_eau(ts, ts), EtatEau::saturee);
  EXPECT_EQ(etat_eau(0.95 * ts, ts), EtatEau::refroidie);
}

TEST(EauSaturee, Refus) {
  test::remettre_etat_initial();
  // The message strings are loaded first so that r.message and chaine(648) are compared as real
  // texts.
  charger_chaines(QStringLiteral(":/strings/orifex.tsv"));
  struct Cas {
    EntreeEauSaturee e;
    const char* pourquoi;
  } cas[] = {{{10, 175, 0}, "flow 0 (or an empty box)"},
             {{10, 175, -5}, "negative flow"},
             {{-0.5, 175, 1000}, "negative set pressure"}};
  // Zero flow, negative flow and negative set pressure are each refused before any area is worked
  // out: ok and calcule both stay false, and a message is given.
  for (const Cas& c : cas) {
    const ResultatEauSaturee r = calcul_eau_saturee(c.e, sectapi_api526());
    EXPECT_FALSE(r.ok) << c.pourquoi;
    EXPECT_FALSE(r.calcule) << c.pourquoi;
    EXPECT_FALSE(r.message.isEmpty()) << c.pourquoi;
  }
  // Without an orifice table nothing is calculated, even for valid inputs.
  EXPECT_FALSE(calcul_eau_saturee({10, 175, 1000}, std::nullopt).calcule);
  // Beyond orifice T (26 in²): message 648, no orifice, the area still known.
  const ResultatEauSaturee r = calcul_eau_saturee({10, 175, 400000}, sectapi_api526());
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.calcule);
  EXPECT_EQ(r.message, chaine(648));
  EXPECT_TRUE(r.symbole.isEmpty());
}

// Each row of the sheet is {label, value, unit}. The announcement is 120 a's followed by a line
// break and an indented "fin", so it runs past the 110-character slice and also holds a line
// break.
FeuilleEauSaturee feuille_exemple() {
  FeuilleEauSaturee f;
  f.titre = QStringLiteral("Dimensionnement, eau saturée, ASME VIII Appendice 11");
  f.annonce = QString(120, QLatin1Char('a')) + QStringLiteral("\n   fin");
  f.item = {QStringLiteral(" Position-item :"), QStringLiteral("1"), {}};
  f.tarage = {QStringLiteral("Pdo (tarage)"), QStringLiteral("10"), QStringLiteral("Bar(eff.)")};
  f.etat = {QStringLiteral("Etat du fluide"), QStringLiteral("Eau saturée"), {}};
  f.section = {QStringLiteral("Section requise"), texte_sections(QStringLiteral("5.5"), QStringLiteral("0.853")), {}};
  f.orifice = {QStringLiteral("Orifice sélectionné"), QStringLiteral("J"), {}};
  f.debit_proportion = {QStringLiteral("Débit de la soupape"), QStringLiteral("15096.36"), QStringLiteral("Kg/h")};
  return f;
}

TEST(EauSaturee, FeuilleImprimee) {
  // texte_sections joins the cm² and in² values with a fixed separator, giving the single string
  // that is later found bold on the sheet.
  EXPECT_EQ(texte_sections(QStringLiteral("5.5"), QStringLiteral("0.853")),
            QStringLiteral("5.5 cm2    |   0.853 in2"));
  // Each of \r and \n becomes '-', and every slice ends with '-'.
  EXPECT_EQ(tranches_annonce(QStringLiteral("ab\r\ncd")), QStringList{QStringLiteral("ab--cd-")});
  // After a full slice of 110 x's, the two spaces that follow are dropped, so the second slice
  // starts at "suite".
  const QStringList t = tranches_annonce(QString(110, QLatin1Char('x')) + QStringLiteral("  suite"));
  EXPECT_EQ(t, (QStringList{QString(110, QLatin1Char('x')) + QLatin1Char('-'), QStringLiteral("suite-")}));

  // The recording page keeps every trace, with its position, font and kind, instead of drawing it,
  // so the layout can be checked in twips.
  impression::PageEnregistree p;
  ASSERT_TRUE(imprimer_eau_saturee(p, feuille_exemple()));
  EXPECT_EQ(p.documents(), 1);
  const impression::Trace* titre = p.trouver(feuille_exemple().titre);
  ASSERT_TRUE(titre);
  EXPECT_EQ(titre->x, 1000);
  EXPECT_EQ(titre->y, 300);
  EXPECT_EQ(titre->police.taille, 18);
  bool regle = false;
  // Looks for the horizontal rule at y 700, from x 700 to x 11000.
  for (const impression::Trace& tr : p.traces())
    regle = regle || (tr.genre == impression::Trace::Genre::trait && tr.x == 700 && tr.y == 700 &&
                      tr.x2 == 11000 && tr.y2 == 700);
  EXPECT_TRUE(regle);
  // The first slice of the announcement starts at the left margin 600, at y 1200.
  const impression::Trace* note = p.trouver(QString(110, QLatin1Char('a')) + QLatin1Char('-'));
  ASSERT_TRUE(note);
  EXPECT_EQ(note->x, 600);
  EXPECT_EQ(note->y, 1200);
  // The second slice holds the last ten a's, the line break written as dashes, and "fin" with its
  // leading spaces kept.
  EXPECT_TRUE(p.trouver(QStringLiteral("aaaaaaaaaa--   fin-")));
  // Values at column 65 of a 10-point font (50 twips a character in the recording page), units
  // at column 77; the state at column 55 of 12 points; area values bold.
  const impression::Trace* tarage = p.trouver(QStringLiteral("10"));
  ASSERT_TRUE(tarage);
  EXPECT_EQ(tarage->y, 3850);
  // Column n sits at 600 + (n − 1) × the column width. The width is 100 at 10 points (here 64 ×
  // 100) and 120 at 12 points (54 × 120 for the state).
  EXPECT_EQ(tarage->x, 600 + 64 * 100);
  const impression::Trace* unite = p.trouver(QStringLiteral("Bar(eff.)"));
  ASSERT_TRUE(unite);
  EXPECT_EQ(unite->x, 600 + 76 * 100);
  const impression::Trace* etat = p.trouver(QStringLiteral("Eau saturée"));
  ASSERT_TRUE(etat);
  // Each row has a fixed y on the sheet: set pressure at 3850, state at 4900, areas at 5250 and
  // the proportional flow at 6650.
  EXPECT_EQ(etat->y, 4900);
  EXPECT_EQ(etat->police.taille, 12);
  EXPECT_EQ(etat->x, 600 + 54 * 120);
  const impression::Trace* aire = p.trouver(QStringLiteral("5.5 cm2    |   0.853 in2"));
  ASSERT_TRUE(aire);
  EXPECT_EQ(aire->y, 5250);
  EXPECT_TRUE(aire->police.gras);
  // Only the area value is bold; its label keeps the plain font.
  EXPECT_FALSE(p.trouver(QStringLiteral("Section requise"))->police.gras);
  EXPECT_EQ(p.trouver(QStringLiteral("15096.36"))->y, 6650);
}

// Pressure drop = 48.6 × density × length × flow^1.82 / diameter^4.82, and its text is written to
// three decimals.
TEST(PerteDeCharge, Exemples) {
  struct Cas {
    EntreePerteCharge e;
    const char* texte;
  } cas[] = {
      // 48.6 × 0.65 × 100 × 500^1.82 / 100^4.82 = 0.05911 bar
      {{0.65, 100, 500, 100}, "0.059"},
      // 48.6 × 0.6 × 1000 × 1000^1.82 / 50^4.82 = 54.4192 bar
      {{0.6, 1000, 1000, 50}, "54.419"},
      {{0, 100, 500, 100}, "0"},
      {{0.65, 0, 500, 100}, "0"},
      {{0.65, 100, 0, 100}, "0"},
  };
  for (const Cas& c : cas) {
    const ResultatPerteCharge r = perte_de_charge(c.e);
    ASSERT_TRUE(r.ok) << c.texte;
    EXPECT_EQ(r.texte, QString::fromLatin1(c.texte));
  }
  // perte keeps the unrounded value; only texte is rounded.
  EXPECT_NEAR(perte_de_charge({0.6, 1000, 1000, 50}).perte, 54.4192, 1e-3);
  // A zero or negative diameter is refused, since diameter^4.82 is the divisor.
  for (double d : {0.0, -10.0}) {
    const ResultatPerteCharge r = perte_de_charge({0.65, 100, 500, d});
    EXPECT_FALSE(r.ok) << d;
    EXPECT_FALSE(r.message.isEmpty());
  }
  // A negative density is refused even though zero is accepted.
  EXPECT_FALSE(perte_de_charge({-0.65, 100, 500, 100}).ok);
}

class Fenetres : public ::testing::Test {
 protected:
  void SetUp() override {
    test::remettre_etat_initial();
    charger_chaines(QStringLiteral(":/strings/orifex.tsv"));
    installer_fenetres_sizing(services().fenetres);
    // Balloons are recorded in bulles instead of shown, so each test can count the warnings it
    // triggers.
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.push_back(d);
      return false;
    });
  }
  // Both calculators are unloaded after each test so that the next one opens a fresh window.
  void TearDown() override {
    services().fenetres.decharger(fenetres::Feuille_calculeausurchauffee);
    services().fenetres.decharger(fenetres::Feuille_pertedecharge);
  }
  // The saturated-water calculator, opened and active.
  static Feuille_calculeausurchauffee* eau_saturee() {
    // Returns null if the window cannot be opened, cast or made active, so callers assert on the
    // result. An active window is needed for the key events sent by taper.
    if (!ouvrir_fenetre(fenetres::Feuille_calculeausurchauffee)) return nullptr;
    auto* f = qobject_cast<Feuille_calculeausurchauffee*>(
        services().fenetres.fenetre(fenetres::Feuille_calculeausurchauffee));
    if (!f) return nullptr;
    f->activateWindow();
    return QTest::qWaitForWindowActive(f) ? f : nullptr;
  }
  // Types as a user would, clicking the box, focusing it, typing and pressing Enter. The window's
  // filtering of typed characters (letters, spaces) and its Enter handling therefore both take
  // effect.
  static void taper(QLineEdit* b, const QString& texte) {
    QTest::mouseClick(b, Qt::LeftButton);
    b->setFocus();
    QTest::keyClicks(b, texte);
    QTest::keyClick(b, Qt::Key_Return);
  }
  PorteeServices portee;
  test::Environnement env;
  std::vector<DemandeBulle> bulles;
};

// Escape closes both calculators as their exit buttons do.
TEST_F(Fenetres, EchapFermeLesCalculateurs) {
  for (const QString nom : {fenetres::Feuille_calculeausurchauffee, fenetres::Feuille_pertedecharge}) {
    ASSERT_TRUE(ouvrir_fenetre(nom));
    auto* f = qobject_cast<QWidget*>(RegistreFenetres::instance().fenetre(nom));
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // The key goes to the focused widget when there is one, since that is where a real Escape
    // lands.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f, Qt::Key_Escape);
    // Pending deletions are flushed so that chargee reflects the close right away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(RegistreFenetres::instance().chargee(nom)) << nom.toStdString();
  }
}

// The blinking arrow keeps its room: the buttons beside it never move under the pointer.
TEST_F(Fenetres, LaFlecheClignoteSansRienDeplacer) {
  ASSERT_TRUE(ouvrir_fenetre(fenetres::Feuille_calculeausurchauffee));
  auto* f = qobject_cast<Feuille_calculeausurchauffee*>(
      RegistreFenetres::instance().fenetre(fenetres::Feuille_calculeausurchauffee));
  ASSERT_NE(f, nullptr);
  QList<QRect> places;
  for (bool visible : {false, true, false}) {
    f->Image_calcul->setVisible(visible);
    // The layout is activated after each change so that the geometries are recomputed before they
    // are read.
    f->layout()->activate();
    places << f->Cmd_calcul->geometry() << f->cmd_exit->geometry();
  }
  // Compares the button places with the arrow hidden, shown and hidden again.
  EXPECT_EQ(places.mid(0, 2), places.mid(2, 2));
  EXPECT_EQ(places.mid(0, 2), places.mid(4, 2));
}

// The results take the room kept for them: no box narrows and no unit moves when they show.
TEST_F(Fenetres, LesResultatsNeDeplacentRien) {
  Feuille_calculeausurchauffee* f = eau_saturee();
  ASSERT_TRUE(f);
  QList<QWidget*> fixes;
  for (const char* nom : {"saisie_fluide", "saisie_tarage", "saisie_temp_f", "saisie_debitgaz",
                          "saisie_item", "Label_unitetarage", "Label_unitetemp_f",
                          "Label_unitedebitgaz(0)", "Label_sectiontexte1(0)", "Label_sectiontexte2(0)",
                          "Label_sectiontexte2(1)", "Label_unitedebitgaz(3)"}) {
    auto* w = f->findChild<QWidget*>(QLatin1String(nom));
    ASSERT_NE(w, nullptr) << nom;
    fixes << w;
  }
  // Re-lays out the window and returns the geometry of every watched widget, in the order they
  // were listed.
  const auto places = [&] {
    f->layout()->activate();
    QList<QRect> r;
    for (QWidget* w : fixes) r << w->geometry();
    return r;
  };
  const QList<QRect> avant = places();
  taper(f->saisie_tarage, QStringLiteral("10"));
  taper(f->saisie_temp_f, QStringLiteral("173.1"));
  taper(f->saisie_debitgaz, QStringLiteral("10000"));
  f->Cmd_calcul->click();
  ASSERT_FALSE(f->Label_sectionrequisetexte1->text().isEmpty());
  const QList<QRect> apres = places();
  for (int i = 0; i < fixes.size(); ++i) {
    EXPECT_EQ(apres[i], avant[i]) << fixes[i]->objectName().toStdString();
  }
  // The longest results show whole in their place.
  for (QLabel* l : {f->Label_sectionrequisetexte, f->Label_sectionrequisetexte1, f->Label_debittotal1}) {
    // The long text stands for the widest result; with it shown, nothing may move and the label
    // must be wide enough for the whole text.
    l->setText(QStringLiteral("-1.234567891e+10"));
    EXPECT_EQ(places(), avant);
    EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(l->text())) << l->objectName().toStdString();
  }
}

// The set pressure's unit reads as the designed French, and in English as the other windows'
// unit lists write a gauge pressure.
TEST_F(Fenetres, LUniteDuTarageSeLitDansLesDeuxLangues) {
  // Each language reopens the window: it is unloaded and its deletion flushed at the end of the
  // pass.
  for (const char* langue : {"F", "A"}) {
    definir_langue(QLatin1String(langue));
    Feuille_calculeausurchauffee* f = eau_saturee();
    ASSERT_TRUE(f);
    auto* unite = f->findChild<QLabel*>(QStringLiteral("Label_unitetarage"));
    ASSERT_NE(unite, nullptr);
    EXPECT_EQ(unite->text(), QLatin1String(langue) == QLatin1String("F") ? QStringLiteral("Bar(eff.)")
                                                                         : QStringLiteral("Bar (G)"));
    services().fenetres.decharger(fenetres::Feuille_calculeausurchauffee);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Restores French for the tests that follow.
  definir_langue(QStringLiteral("F"));
}

TEST_F(Fenetres, EauSatureeCalculeEtImprime) {
  Feuille_calculeausurchauffee* f = eau_saturee();
  ASSERT_TRUE(f);
  // The window opens showing the saturated-state text, chaine(799), with Calcul and Print disabled
  // until the values are filled in.
  EXPECT_EQ(f->saisie_fluide->text(), chaine(799));
  EXPECT_FALSE(f->Cmd_calcul->isEnabled());
  EXPECT_FALSE(f->cmd_print->isEnabled());
  // Distinct values are put on the item so that any write by the calculator would show.
  // section_calculee is read through double then float, and compared the same way afterwards.
  article_courant.tarage = QStringLiteral("3");
  article_courant.debit = QStringLiteral("77");
  article_courant.symbolbuse = QStringLiteral("D");
  const float section_avant = static_cast<float>(static_cast<double>(article_courant.section_calculee));

  taper(f->saisie_tarage, QStringLiteral("10"));
  taper(f->saisie_temp_f, QStringLiteral("17x3.1"));  // the letter is discarded
  EXPECT_EQ(f->saisie_temp_f->text(), QStringLiteral("173.1"));
  taper(f->saisie_debitgaz, QStringLiteral("10000"));
  // Calcul is enabled once all three boxes hold values.
  EXPECT_TRUE(f->Cmd_calcul->isEnabled());
  f->Cmd_calcul->click();
  // At 173.1 °C the state is saturated. Only the proportional flow is enabled; the vapour and
  // water flows stay disabled.
  EXPECT_EQ(f->Label_etatliquidetexte->text(), chaine(799));
  EXPECT_EQ(f->Label_sectionrequisetexte->text(), QStringLiteral("5.5"));
  EXPECT_EQ(f->Label_sectionrequisetexte1->text(), QStringLiteral("0.853"));
  EXPECT_EQ(f->Label_orificetexte->text(), QStringLiteral("J"));
  EXPECT_EQ(f->Label_debittotal1->text(), QStringLiteral("15096.36"));
  EXPECT_TRUE(f->Label_debittotal1->isEnabled());
  EXPECT_FALSE(f->Label_vapeur1->isEnabled());
  EXPECT_FALSE(f->Label_eau1->isEnabled());
  EXPECT_TRUE(f->cmd_print->isEnabled());
  // The item in progress is not touched.
  EXPECT_EQ(article_courant.tarage, QStringLiteral("3"));
  EXPECT_EQ(article_courant.debit, QStringLiteral("77"));
  EXPECT_EQ(article_courant.symbolbuse, QStringLiteral("D"));
  EXPECT_EQ(static_cast<float>(static_cast<double>(article_courant.section_calculee)), section_avant);

  // Printed through the program's printer: here a PDF file, rendered to a picture.
  QTemporaryDir d;
  const QString pdf = d.filePath(QStringLiteral("eau.pdf"));
  // The program's printer is replaced by one writing a PDF. pdftotext then checks the printed
  // values, and pdftoppm renders it at 50 dpi to eau.png.
  services().imprimante = [&pdf](const DemandeImpression& d, const TravailImpression& t) {
    return imprimer_pdf(pdf, d, t);
  };
  f->cmd_print->click();
  ASSERT_TRUE(QFile::exists(pdf));
  QProcess texte;
  texte.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(texte.waitForFinished(30000));
  const QString contenu = QString::fromUtf8(texte.readAllStandardOutput());
  for (const char* v : {"5.5 cm2", "0.853 in2", "15096.36", "Kg/h", "10000", "173.1"})
    EXPECT_TRUE(contenu.contains(QString::fromUtf8(v))) << v << "\n" << contenu.toStdString();
  QProcess image;
  image.start(QStringLiteral("pdftoppm"),
              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-singlefile"), pdf,
               d.filePath(QStringLiteral("eau"))});
  ASSERT_TRUE(image.waitForFinished(30000));
  QImage rendu(d.filePath(QStringLiteral("eau.png")));
  ASSERT_FALSE(rendu.isNull());
  // More than 500 dark pixels show that something was actually drawn on the page.
  int sombres = 0;
  for (int y = 0; y < rendu.height(); ++y)
    for (int x = 0; x < rendu.width(); ++x) sombres += qGray(rendu.pixel(x, y)) < 128;
  EXPECT_GT(sombres, 500);

  // Cancelling the dialog prints nothing and says nothing.
  bulles.clear();
  // The printer now reports a cancelled dialog; no balloon may follow.
  services().imprimante = [](const DemandeImpression&, const TravailImpression&) {
    return IssueImpression{ResultatImpression::annule, {}};
  };
  f->cmd_print->click();
  EXPECT_TRUE(bulles.empty());

  // A zero flow is refused.
  f->saisie_debitgaz->setText(QStringLiteral("0"));
  f->Cmd_calcul->click();
  ASSERT_EQ(bulles.size(), 1u);

  f->cmd_exit->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The exit button unloads the window once deferred deletions are flushed.
  EXPECT_FALSE(services().fenetres.chargee(fenetres::Feuille_calculeausurchauffee));
}

TEST_F(Fenetres, PerteDeChargeParLaFenetre) {
  ASSERT_TRUE(ouvrir_fenetre(fenetres::Feuille_pertedecharge));
  auto* f = qobject_cast<Feuille_pertedecharge*>(
      services().fenetres.fenetre(fenetres::Feuille_pertedecharge));
  ASSERT_TRUE(f);
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  EXPECT_EQ(f->windowTitle(), chaine(146));
  // Calcul stays hidden until all four boxes hold values.
  EXPECT_FALSE(f->Cmd_calcul->isVisible());
  taper(f->saisie_densite, QStringLiteral("0.65"));
  taper(f->saisie_longueur, QStringLiteral("100"));
  taper(f->saisie_debit, QStringLiteral("5 00"));  // the space is discarded
  taper(f->saisie_diametre, QStringLiteral("100"));
  EXPECT_TRUE(f->Cmd_calcul->isVisible());
  f->Cmd_calcul->click();
  EXPECT_EQ(f->Label_resultat->text(), QStringLiteral("0.059"));
  // With the diameter cleared, the calculation empties the result and warns once.
  f->saisie_diametre->clear();
  f->Cmd_calcul->click();
  EXPECT_TRUE(f->Label_resultat->text().isEmpty());
  ASSERT_EQ(bulles.size(), 1u);
}

// Each calculator reaches its result by keys alone, from the box it opens on: the values typed
// with Enter between them, then the last box left by Enter or by Tab puts the focus, drawn, on
// Calcul, and Enter there calculates.
TEST_F(Fenetres, CalculAtteintAuClavier) {
  enum class Route { entree, tab, touche_acces };
  struct Cas {
    const char* fenetre;
    QStringList valeurs;
    const char* resultat;
    const char* attendu;
  };
  const Cas cas[] = {
      {"Feuille_calculeausurchauffee", {"10", "173.1", "10000"}, "Label_orificetexte", "J"},
      {"Feuille_pertedecharge", {"0.65", "100", "500", "100"}, "Label_resultat", "0.059"},
  };
  for (const Cas& c : cas) {
    for (Route route : {Route::entree, Route::tab, Route::touche_acces}) {
      // The route is shown as its number: 0 is Enter, 1 is Tab, 2 is the access key.
      SCOPED_TRACE(std::string(c.fenetre) + " " + std::to_string(int(route)));
      // Each pass unloads and reopens the window so that the focus starts on the box the window
      // opens on.
      services().fenetres.decharger(QLatin1String(c.fenetre));
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      ASSERT_TRUE(ouvrir_fenetre(QLatin1String(c.fenetre)));
      auto* f = qobject_cast<QWidget*>(services().fenetres.fenetre(QLatin1String(c.fenetre)));
      ASSERT_TRUE(f);
      f->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(f));
      auto* calcul = f->findChild<QPushButton*>(QStringLiteral("Cmd_calcul"));
      auto* resultat = f->findChild<QLabel*>(QLatin1String(c.resultat));
      ASSERT_TRUE(calcul && resultat);
      for (int i = 0; i < c.valeurs.size(); ++i) {
        QWidget* boite = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(boite));
        QTest::keyClicks(boite, c.valeurs[i]);
        // Enter moves to the next box; the last value is left without Enter so that the route
        // decides how the box is left.
        if (i + 1 < c.valeurs.size()) QTest::keyClick(boite, Qt::Key_Return);
      }
      QWidget* derniere = QApplication::focusWidget();
      if (route == Route::touche_acces) {
        // The access key calculates from the last box as the button does (the button's click
        // follows its drawn press a moment later).
        QTest::keyClick(derniere, Qt::Key_C, Qt::AltModifier);
        // Waits up to a second, in steps of 10 ms, because the click follows the button's drawn
        // press after a delay.
        for (int i = 0; i < 100 && resultat->text() != QLatin1String(c.attendu); ++i) QTest::qWait(10);
      } else {
        QTest::keyClick(derniere, route == Route::tab ? Qt::Key_Tab : Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), calcul);
        // WA_KeyboardFocusChange shows that the focus reached Calcul by keyboard, so it is drawn
        // on the button.
        EXPECT_TRUE(f->testAttribute(Qt::WA_KeyboardFocusChange));
        QTest::keyClick(calcul, Qt::Key_Return);
      }
      EXPECT_EQ(resultat->text(), QLatin1String(c.attendu));
    }
  }
}

}  // namespace
