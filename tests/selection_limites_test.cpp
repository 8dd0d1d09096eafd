// The eight limit checks of the selected valve at their limits: what each decides (failure,
// message, limit table offered, buttons, members written), how the decision is applied, and
// the messages a refused selection hands back to its window.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "common/base.h"
#include "common/langue.h"
#include "common/services.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "common/messages.h"
#include "sizing/limites.h"
#include "sizing/materiaux.h"
#include "sizing/selection.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"

using namespace orifex;

namespace {

// A WCB ANSI 150 valve, orifice L, set at 10 bar g, relieving and design temperature 20 degC.
ArticleCourant base() {
  // Each check test starts from this article and changes only the fields its case needs, so the
  // limits a case leaves alone stay generous: 19.65 bar g maxima, a 0.8 minimum and no back
  // pressure.
  ArticleCourant a;
  a.selectnorme = QStringLiteral("ANSI");
  a.norme = QStringLiteral("ANSI 150");
  // Class index 1 is the full class. Cases set 8 for the light class, which the rating checks
  // skip.
  a.indice_classe = 1;
  a.matierecorps = matiere::A216WCB;
  a.api_526 = QStringLiteral("2002");
  a.valtarage = 10;
  a.valcpression = 0;
  a.valtemp = 20;
  a.valtempmeca = 20;
  a.soufflet = QStringLiteral("Non");
  a.symbolbuse = QStringLiteral("L");
  a.tarage_maxi_api = QStringLiteral("19.65");
  a.tarage_maxi_pn = QStringLiteral("16");
  a.tarage_maxi_froid = QStringLiteral("19.65");
  // This second cold limit matters only in the colder cases: at -120 degC the check compares
  // against it, while at -100 degC a set pressure above it still passes.
  a.tarage_maxi_moins60 = QStringLiteral("0");
  a.tarage_mini = QStringLiteral("0.8");
  a.cpression_constante_api = QStringLiteral("19.65");
  // This is the balanced back-pressure limit used when a bellows is fitted. The bellows tests set
  // it to "0" for a series that offers no bellows at all.
  a.cpression_equilibree_api = QStringLiteral("8");
  a.cpression_constante_pn = QStringLiteral("16");
  a.rating_sortie_choisi = QStringLiteral("150");
  // The missing-table test expects this inlet table name to appear in its message text.
  a.table_pt_entree = QStringLiteral("dtwcb1");
  a.table_pt_sortie = QStringLiteral("dtwcb1");
  return a;
}

// Rows of the A216 WCB class 150 rating up to 200 degC.
const TablePression kWcb150 = QList<LignePressionTemperature>{
    {-29, 19.6f}, {38, 19.6f}, {100, 17.7f}, {150, 15.8f}, {200, 13.8f}};

// What a check is expected to decide.
struct Attendu {
  // Whether the check refuses the selection; a refusal can come without a message, and a message
  // without a refusal.
  bool echec = false;
  int titre = 0;  // 0: no message
  // The title and text are numbers of strings; the test of appliquer shows they are turned into
  // text through chaine().
  int texte = 0;
  int son = 0;
  // The limit table offered to the window (offrir_table); 0 means none is offered.
  int table = 0;
  // Whether the check asks the window to clear the class choices.
  bool efface = false;
  bool continuer = false;  // Continue disabled
  bool changer = false;    // Changer orifice disabled
};

// One named case: preparer edits a fresh base() article, and attendu is what the check must decide
// for it.
struct Cas {
  const char* nom;
  std::function<void(ArticleCourant&)> preparer;
  Attendu attendu;
};

// Every decision field is compared. When no title is expected, the message must be absent
// altogether. Otherwise ASSERT_TRUE leaves this helper before the message is dereferenced, and the
// remaining fields go unchecked for that case.
void verifier(const ResultatControle& r, const Attendu& e) {
  EXPECT_EQ(r.echec, e.echec);
  if (e.titre == 0) {
    EXPECT_FALSE(r.message.has_value());
  } else {
    ASSERT_TRUE(r.message.has_value());
    EXPECT_EQ(r.message->titre, e.titre);
    EXPECT_EQ(r.message->texte, e.texte);
    EXPECT_EQ(r.message->son, e.son);
  }
  EXPECT_EQ(r.table, e.table);
  EXPECT_EQ(r.efface_classes, e.efface);
  EXPECT_EQ(r.desactive_continuer, e.continuer);
  EXPECT_EQ(r.desactive_changer, e.changer);
}

// Each case runs on its own copy of base(), so one case's edits never reach the next. SCOPED_TRACE
// adds the case name to every failure report.
template <typename Controle>
void executer(const std::vector<Cas>& cas, Controle controle) {
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    ArticleCourant a = base();
    c.preparer(a);
    verifier(controle(a), c.attendu);
  }
}

// Value-initialised: no failure, no message, no table, no clearing and both buttons left enabled.
const Attendu kPasse{};
// Refusal with title 654, text 653 and sound 13, offering table 2. The classes are cleared and
// both Continue and Changer orifice are disabled.
const Attendu kTarageMaxi{true, 654, 653, 13, 2, true, true, true};

}  // namespace

TEST(ControleTarageMaxi, LimiteParNormeEtSerie) {
  executer(
      {
          {"ANSI at the limit", [](ArticleCourant& a) { a.valtarage = 19.65f; }, kPasse},
          {"ANSI above", [](ArticleCourant& a) { a.valtarage = 19.66f; }, kTarageMaxi},
          // Limits held as text are compared in single precision: equal passes.
          {"ANSI 300 at 51.02",
           [](ArticleCourant& a) {
             // Both sides become the same float (51.02 read from text and 51.02f), so neither is
             // greater and the selection passes.
             a.tarage_maxi_api = QStringLiteral("51.02");
             a.valtarage = 51.02f;
           },
           kPasse},
          {"DIN at the PN limit",
           [](ArticleCourant& a) {
             // DIN compares against tarage_maxi_pn (16), not the API 19.65. So 16 passes while
             // 16.5 fails even though it is under 19.65.
             a.selectnorme = QStringLiteral("DIN");
             a.valtarage = 16;
           },
           kPasse},
          {"DIN above the PN limit",
           [](ArticleCourant& a) {
             a.selectnorme = QStringLiteral("DIN");
             a.valtarage = 16.5f;
           },
           kTarageMaxi},
          {"DIN 40 light allows 19.6",
           [](ArticleCourant& a) {
             // In the light DIN class the PN 40 text is not what decides: 19.6 passes, but 19.65,
             // which the ANSI case accepts, is refused.
             a.selectnorme = QStringLiteral("DIN");
             a.indice_classe = 8;
             a.tarage_maxi_pn = QStringLiteral("40");
             a.valtarage = 19.6f;
           },
           kPasse},
          {"DIN 40 light refuses 19.65",
           [](ArticleCourant& a) {
             a.selectnorme = QStringLiteral("DIN");
             a.indice_classe = 8;
             a.tarage_maxi_pn = QStringLiteral("40");
             a.valtarage = 19.65f;
           },
           kTarageMaxi},
          {"ISO-PN light uses the API maximum",
           [](ArticleCourant& a) {
             // ISO-PN in the light class is held to tarage_maxi_api, so 19.65 equals the limit and
             // passes.
             a.selectnorme = QStringLiteral("ISO-PN");
             a.indice_classe = 8;
             a.valtarage = 19.65f;
           },
           kPasse},
          // A limit read whole, never by the number it starts with: "25O" is no maximum of 25,
          // and a limit that is no number lets nothing pass.
          {"a limit that is no number refuses",
           [](ArticleCourant& a) { a.tarage_maxi_api = QStringLiteral("25O"); },
           kTarageMaxi},
          {"a limit with its thousands separator",
           [](ArticleCourant& a) {
             // The limit text is read with its group separator, so "1 000" counts as 1000 and 999
             // is under it.
             a.tarage_maxi_api = QStringLiteral("1 000");
             a.valtarage = 999;
           },
           kPasse},
      },
      [](const ArticleCourant& a) { return controle_tarage_maxi(a); });
}

TEST(ControleBasseTemperature, MoinsSoixanteEtMoinsCent) {
  // Same message as kTarageMaxi, but no table is offered and Changer orifice stays enabled.
  const Attendu froid_seul{true, 654, 653, 13, 0, true, true, false};
  executer(
      {
          // Exactly -60 degC: the check does not run, whatever the limit.
          {"-60 skips",
           [](ArticleCourant& a) {
             // The limit "0" would refuse any positive set pressure; the case passes only because
             // nothing is checked at -60.
             a.valtemp = -60;
             a.tarage_maxi_froid = QStringLiteral("0");
           },
           kPasse},
          {"-61 at the limit",
           [](ArticleCourant& a) {
             // Just below -60 the cold limit tarage_maxi_froid (19.65) applies, and equal passes.
             a.valtemp = -61;
             a.valtarage = 19.65f;
           },
           kPasse},
          {"-61 above",
           [](ArticleCourant& a) {
             // 19 is above 18.96, and the refusal is the full kTarageMaxi one, not froid_seul.
             a.valtemp = -61;
             a.tarage_maxi_froid = QStringLiteral("18.96");
             a.valtarage = 19;
           },
           kTarageMaxi},
          {"-100 ignores the -60 limit",
           [](ArticleCourant& a) {
             // 16 exceeds 15.5 yet passes: at -100 degC the second limit is not used, and 16 is
             // under the cold limit of 19.65.
             a.valtemp = -100;
             a.tarage_maxi_moins60 = QStringLiteral("15.5");
             a.valtarage = 16;
           },
           kPasse},
          {"-120 at the -60 limit",
           [](ArticleCourant& a) {
             // At -120 degC the second limit 15.5 decides; 15.5 equals it and passes.
             a.valtemp = -120;
             a.tarage_maxi_moins60 = QStringLiteral("15.5");
             a.valtarage = 15.5f;
           },
           kPasse},
          {"-120 above the -60 limit",
           [](ArticleCourant& a) {
             a.valtemp = -120;
             a.tarage_maxi_moins60 = QStringLiteral("15.5");
             a.valtarage = 16;
           },
           froid_seul},
          // Edition 1984 leaves the second limit empty: any positive set pressure fails.
          {"-120 edition 1984",
           [](ArticleCourant& a) {
             // With the second limit text emptied, even 0.5 bar g is refused, with froid_seul.
             a.valtemp = -120;
             a.tarage_maxi_moins60.clear();
             a.valtarage = 0.5f;
           },
           froid_seul},
      },
      [](const ArticleCourant& a) { return controle_basse_temperature(a); });
  // At 20 degC the check reports that it did not run (a_couru false), which tells a skip apart
  // from a pass.
  ArticleCourant a = base();
  EXPECT_FALSE(controle_basse_temperature(a).a_couru);
}

TEST(ControlePressionTemperature, PremiereLigneQuiAtteintLaTemperature) {
  // Exceeding a row gives title 656, text 655 and sound 14, offering table 1, and disables Changer
  // orifice.
  const Attendu depasse{true, 656, 655, 14, 1, true, true, true};
  // Falling past the table's last row keeps the same message and table, but with sound 13 and
  // Changer orifice left enabled.
  const Attendu hors_table{true, 656, 655, 13, 1, true, true, false};
  const std::vector<Cas> cas = {
      {"20 degC reads the 38 degC row at its limit", [](ArticleCourant& a) { a.valtarage = 19.6f; },
       kPasse},
      // 110 degC between the 100 and 150 degC rows takes the 150 degC row.
      {"110 degC at the 150 row",
       [](ArticleCourant& a) {
         a.valtemp = a.valtempmeca = 110;
         a.valtarage = 15.8f;
       },
       kPasse},
      {"110 degC above the 150 row",
       [](ArticleCourant& a) {
         // 16 is above the 15.8 bar of the 150 degC row that 110 degC reads.
         a.valtemp = a.valtempmeca = 110;
         a.valtarage = 16;
       },
       depasse},
      {"the design temperature when higher",
       [](ArticleCourant& a) {
         // A design temperature of 150.5 above the relieving 20 is the one compared. It is past
         // the 150 row, so the 200 row (13.8) applies and 14 fails.
         a.valtempmeca = 150.5f;
         a.valtarage = 14;
       },
       depasse},
      {"beyond the table",
       [](ArticleCourant& a) {
         // No row reaches 201 degC (the last is 200), so even 1 bar g fails, with hors_table.
         a.valtemp = 201;
         a.valtarage = 1;
       },
       hors_table},
      // The light class does not check the rating at all.
      {"light class skips",
       [](ArticleCourant& a) {
         // 500 degC and 40 bar g would fail any row, so the pass shows the light class is not
         // checked.
         a.indice_classe = 8;
         a.valtemp = 500;
         a.valtarage = 40;
       },
       kPasse},
  };
  executer(cas, [](const ArticleCourant& a) { return controle_pression_temperature(a, kWcb150); });

  ArticleCourant a = base();
  // With the design temperature above the relieving one, the result records 120 as
  // temp_comparaison and sets indicateur_tenue_meca to 0.
  a.valtempmeca = 120;
  const ResultatControle r = controle_pression_temperature(a, kWcb150);
  EXPECT_EQ(r.temp_comparaison, 120.0f);
  EXPECT_EQ(r.indicateur_tenue_meca, 0);
  a.indice_classe = 8;
  EXPECT_FALSE(controle_pression_temperature(a, kWcb150).a_couru);
  // A missing rating table is said as such.
  a.indice_classe = 1;
  // With no table at all the check fails, and its free text names the inlet table from
  // table_pt_entree.
  const ResultatControle absente = controle_pression_temperature(a, std::nullopt);
  EXPECT_TRUE(absente.echec);
  ASSERT_TRUE(absente.message);
  EXPECT_TRUE(absente.message->texte_libre.contains(QStringLiteral("dtwcb1")));
}

TEST(ControleMatiereTemperature, PlagesParMatiere) {
  // desactivees lists the material options the check tells the window to disable, compared in
  // order, so the order matters as much as the content.
  struct CasMatiere {
    QString matiere;
    float t;
    bool passe;
    QStringList desactivees;
  };
  const QString wcb = QStringLiteral("Option_a216wcb"), wc6 = QStringLiteral("Option_a217wc6"),
                lc3 = QStringLiteral("Option_a352lc3");
  // Worked edges for WCB: -28.9 passes, while -29 to -29.4 fail without disabling options, and -30
  // also disables the WCB and WC6 options. At 400 degC WCB passes yet still disables LC3. LC3
  // passes at 343.2 and fails at 343.3, but only at 344 does it disable its own option. An unknown
  // material always fails.
  const CasMatiere cas[] = {
      {matiere::A351CF8M, -200, true, {}},
      {matiere::A351CF8M, 800, true, {}},
      {matiere::A216WCB, 400, true, {lc3}},
      {matiere::A216WCB, 343.3f, true, {}},
      {matiere::A216WCB, -28.9f, true, {}},
      {matiere::A216WCB, -29, false, {}},
      {matiere::A216WCB, -29.2f, false, {}},
      {matiere::A216WCB, -29.4f, false, {}},
      {matiere::A216WCB, -30, false, {wcb, wc6}},
      {matiere::A216WCB, -102, false, {wcb, wc6, lc3}},
      {matiere::A216WCB, 427, false, {wcb, lc3}},
      {matiere::A352LC3, 343.2f, true, {}},
      {matiere::A352LC3, 343.3f, false, {}},
      {matiere::A352LC3, 344, false, {lc3}},
      {matiere::A352LC3, -102, false, {wcb, wc6, lc3}},
      {matiere::A217WC6, -28.9f, true, {}},
      {matiere::A217WC6, -29, false, {}},
      {matiere::A217WC6, -30, false, {wcb, lc3, wc6}},
      // The nickel alloys keep the ranges their options check at the relieving temperature.
      {matiere::A494M35, 315.56f, true, {}},
      {matiere::A494M35, -28, true, {}},
      {matiere::A494M35, 320, false, {QStringLiteral("Option_m35")}},
      {matiere::A351CN7M, 148.9f, true, {}},
      {matiere::A351CN7M, 150, false, {QStringLiteral("Option_cn7m")}},
      {QStringLiteral("?"), 20, false, {}},
  };
  for (const CasMatiere& c : cas) {
    SCOPED_TRACE(testing::Message() << c.matiere.toStdString() << " " << c.t);
    ArticleCourant a = base();
    a.matierecorps = c.matiere;
    // The material is judged at the design temperature; valtemp stays at the base 20.
    a.valtempmeca = c.t;
    const ResultatControle r = controle_matiere_temperature(a);
    EXPECT_EQ(r.echec, !c.passe);
    EXPECT_EQ(r.matieres_desactivees, c.desactivees);
    if (!c.passe) {
      // Every material refusal has the same decision: title 660, text 659, sound 14, no table,
      // classes cleared, Continue disabled. It also hides the class frames.
      verifier(r, {true, 660, 659, 14, 0, true, true, false});
      EXPECT_TRUE(r.cacher_cadres_classes);
    }
  }
}

TEST(ControleTenueMeca, RatingALaTemperatureDeCalcul) {
  // Unlike the pressure-temperature check, a temperature past the table here gets this same
  // message, with title 658, text 657 and sound 13.
  const Attendu depasse{true, 658, 657, 13, 0, true, true, false};
  executer(
      {
          {"at the 150 row",
           [](ArticleCourant& a) {
             // At exactly 150 degC the 150 row (15.8) is read, so 15.8 passes and 15.9 fails.
             a.valtempmeca = 150;
             a.valtarage = 15.8f;
           },
           kPasse},
          {"above the 150 row",
           [](ArticleCourant& a) {
             a.valtempmeca = 150;
             a.valtarage = 15.9f;
           },
           depasse},
          {"beyond the table",
           [](ArticleCourant& a) {
             a.valtempmeca = 250;
             a.valtarage = 1;
           },
           depasse},
          {"light class skips",
           [](ArticleCourant& a) {
             a.indice_classe = 8;
             a.valtempmeca = 250;
           },
           kPasse},
      },
      [](const ArticleCourant& a) { return controle_tenue_meca(a, kWcb150); });
  // An exceeded row sets indicateur_tenue_meca to 1. Past the table it is left empty, not 0 or 1.
  ArticleCourant a = base();
  a.valtempmeca = 150;
  a.valtarage = 16;
  EXPECT_EQ(controle_tenue_meca(a, kWcb150).indicateur_tenue_meca, 1);
  a.valtempmeca = 250;
  EXPECT_FALSE(controle_tenue_meca(a, kWcb150).indicateur_tenue_meca.has_value());
}

TEST(ControleTarageMiniSoufflet, SouffletInterditEtMinimum) {
  // The bellows minima are 3.5 for orifice D and 2.5 for orifice J. The base orifice L has no row
  // here.
  const TableTarageMini mini = QList<LigneTarageMini>{{"D", "3.5"}, {"J", "2.5"}};
  // Title 665, text 664 and sound 14, offering table 4. The classes are kept, and both buttons are
  // disabled.
  const Attendu trop_bas{true, 665, 664, 14, 4, false, true, true};
  executer(
      {
          {"no bellows: nothing checked",
           [](ArticleCourant& a) {
             // The base soufflet is "Non", so neither the missing bellows option nor a 0.1 bar set
             // pressure is looked at.
             a.cpression_equilibree_api = QStringLiteral("0");
             a.valtarage = 0.1f;
           },
           kPasse},
          // The series allows no bellows: said, Continue refused, the selection goes on.
          {"bellows not allowed",
           [](ArticleCourant& a) {
             // No refusal, but a message with title 28 and text 663 appears, and Continue is
             // disabled.
             a.soufflet = QStringLiteral("Oui");
             a.cpression_equilibree_api = QStringLiteral("0");
             a.valtarage = 0.1f;
           },
           {false, 28, 663, 13, 0, false, true, false}},
          {"at the bellows minimum",
           [](ArticleCourant& a) {
             // "Yes" counts as a bellows just as "Oui" does. 3.5 equals the D minimum and passes.
             a.soufflet = QStringLiteral("Yes");
             a.symbolbuse = QStringLiteral("D");
             a.valtarage = 3.5f;
           },
           kPasse},
          {"below the bellows minimum",
           [](ArticleCourant& a) {
             a.soufflet = QStringLiteral("Oui");
             // 2.4 is under the 2.5 minimum of row J.
             a.symbolbuse = QStringLiteral("J");
             a.valtarage = 2.4f;
           },
           trop_bas},
          // No row for the orifice: the series value stays.
          {"no row keeps the series value",
           [](ArticleCourant& a) {
             // With L absent from the table, the series tarage_mini of 2 decides, and 1.9 is under
             // it.
             a.soufflet = QStringLiteral("Oui");
             a.tarage_mini = QStringLiteral("2");
             a.valtarage = 1.9f;
           },
           trop_bas},
      },
      [&mini](const ArticleCourant& a) { return controle_tarage_mini_soufflet(a, mini); });
  ArticleCourant a = base();
  a.soufflet = QStringLiteral("Oui");
  a.symbolbuse = QStringLiteral("D");
  // The result carries the minimum that was applied, taken here from row D.
  EXPECT_EQ(controle_tarage_mini_soufflet(a, mini).tarage_mini, QStringLiteral("3.5"));
}

TEST(ControleContrepression, SerieRatingDeSortie) {
  // A series-limit refusal (title 667, text 666) that clears the classes.
  const Attendu serie{true, 667, 666, 13, 0, true, true, false};
  // The API constant-limit refusal has the same message and buttons, but leaves the classes alone.
  const Attendu api{true, 667, 666, 13, 0, false, true, false};
  // An outlet rating refusal (title 670, text 669) that offers table 1.
  const Attendu rating{true, 670, 669, 13, 1, true, true, false};
  // Past the outlet table the message is the pressure-temperature one (656/655), with no table
  // offered.
  const Attendu hors_table{true, 656, 655, 13, 0, true, true, false};
  const std::vector<Cas> cas = {
      {"within every limit", [](ArticleCourant& a) { a.valcpression = 19.6f; }, kPasse},
      {"above the API constant limit",
       [](ArticleCourant& a) {
         // 10.5 is above the API constant limit of 10 and under every other limit, so api is the
         // refusal.
         a.cpression_constante_api = QStringLiteral("10");
         a.valcpression = 10.5f;
       },
       api},
      {"bellows above the balanced limit",
       [](ArticleCourant& a) {
         // With a bellows the balanced limit 8 applies: 8.5 fails with the series refusal, and 8
         // passes.
         a.soufflet = QStringLiteral("Oui");
         a.valcpression = 8.5f;
       },
       serie},
      {"bellows at the balanced limit",
       [](ArticleCourant& a) {
         a.soufflet = QStringLiteral("Oui");
         a.valcpression = 8;
       },
       kPasse},
      // DIN: within the PN limit, but also within the API constant limit.
      {"DIN above the PN limit",
       [](ArticleCourant& a) {
         // 16.5 is above the PN 16 limit, though under the API 19.65.
         a.selectnorme = QStringLiteral("DIN");
         a.valcpression = 16.5f;
       },
       serie},
      {"DIN within PN, above API",
       [](ArticleCourant& a) {
         // 12 is within PN 16 but above the API constant limit of 10, so DIN is held to both.
         a.selectnorme = QStringLiteral("DIN");
         a.cpression_constante_api = QStringLiteral("10");
         a.valcpression = 12;
       },
       api},
      {"DIN ignores the bellows limit",
       [](ArticleCourant& a) {
         // Under DIN, 9 bar passes with a bellows even though it exceeds the balanced limit of 8.
         a.selectnorme = QStringLiteral("DIN");
         a.soufflet = QStringLiteral("Oui");
         a.valcpression = 9;
       },
       kPasse},
      {"above the outlet rating",
       [](ArticleCourant& a) {
         // At 200 degC the outlet row is 13.8, so 14 exceeds the outlet rating.
         a.valtemp = a.valtempmeca = 200;
         a.valcpression = 14;
       },
       rating},
      {"beyond the outlet table",
       [](ArticleCourant& a) {
         // Only the relieving temperature is raised here; 250 is past the last row, 200, so even 1
         // bar fails.
         a.valtemp = 250;
         a.valcpression = 1;
       },
       hors_table},
  };
  executer(cas, [](const ArticleCourant& a) { return controle_contrepression(a, kWcb150); });

  ArticleCourant a = base();
  a.valtemp = a.valtempmeca = 200;
  a.valcpression = 14;
  // Choosing outlet rating "16" makes the check report source 1 and switch the outlet table name
  // to wcbdin1 instead of the base dtwcb1.
  a.rating_sortie_choisi = QStringLiteral("16");
  const ResultatControle r = controle_contrepression(a, kWcb150);
  EXPECT_EQ(r.choix_source_pt, 1.0f);
  EXPECT_EQ(r.table_pt_sortie, QStringLiteral("wcbdin1"));
  EXPECT_EQ(r.temp_comparaison, 200.0f);
  EXPECT_TRUE(r.cache_figure);
  EXPECT_TRUE(r.message->modal);
  // An API-limit refusal does not set temp_comparaison, which stays 0.
  a.cpression_constante_api = QStringLiteral("10");
  a.valcpression = 11;
  EXPECT_EQ(controle_contrepression(a, kWcb150).temp_comparaison, 0.0f);
  // The refusal that follows with a bellows comes with a non-modal message.
  a.soufflet = QStringLiteral("Oui");
  EXPECT_FALSE(controle_contrepression(a, kWcb150).message->modal);
}

TEST(ControleTarageMini, MinimumDeLOrifice) {
  const TableTarageMini mini = QList<LigneTarageMini>{{"K", "0.8"}, {"L", "0.8"}};
  // Title 662, text 661 and sound 14, offering table 3. The classes are kept, and both buttons are
  // disabled.
  const Attendu trop_bas{true, 662, 661, 14, 3, false, true, true};
  executer(
      {
          {"equal passes", [](ArticleCourant& a) { a.valtarage = 0.8f; }, kPasse},
          {"below", [](ArticleCourant& a) { a.valtarage = 0.79f; }, trop_bas},
          {"no row keeps the series value",
           [](ArticleCourant& a) {
             // T has no row, so the series minimum of 0.2 applies, and 0.19 is under it.
             a.symbolbuse = QStringLiteral("T");
             a.tarage_mini = QStringLiteral("0.2");
             a.valtarage = 0.19f;
           },
           trop_bas},
          {"a minimum that is no number refuses",
           [](ArticleCourant& a) {
             // "0.2 bar" does not read as a number, so even 10 bar g is refused.
             a.symbolbuse = QStringLiteral("T");
             a.tarage_mini = QStringLiteral("0.2 bar");
             a.valtarage = 10;
           },
           trop_bas},
      },
      [&mini](const ArticleCourant& a) { return controle_tarage_mini(a, mini); });
}

namespace {

// Records each window call as text, in order, so a test can compare the exact call sequence. The
// bools print as 0 or 1.
struct VueEnregistree : VueSelection {
  QStringList appels;
  void efface_classes() override { appels << QStringLiteral("efface"); }
  void cacher_cadres_classes() override { appels << QStringLiteral("cadres"); }
  void activer_continuer(bool a) override { appels << QStringLiteral("continuer %1").arg(a); }
  void activer_changer(bool a) override { appels << QStringLiteral("changer %1").arg(a); }
  void offrir_table(int n) override { appels << QStringLiteral("table %1").arg(n); }
  void montrer_figure(bool v) override { appels << QStringLiteral("figure %1").arg(v); }
  void desactiver_matiere(const QString& o) override { appels << o; }
  void afficher_figure(const QString& t) override { appels << QStringLiteral("fig '%1'").arg(t); }
};

}  // namespace

TEST(AppliquerControle, MembresEtatFenetreEtMessage) {
  PorteeServices portee;
  // Resets the global article and program state, so values left by other tests do not leak in.
  test::remettre_etat_initial();
  QList<DemandeBulle> bulles;
  // Captures every message request instead of showing it; the returned false is the display's
  // answer.
  definir_afficheur_bulle([&](const DemandeBulle& d) {
    bulles.append(d);
    return false;
  });
  // Working on the global article lets the test see what appliquer writes into it.
  ArticleCourant& a = article_courant;
  a = base();
  a.valtemp = a.valtempmeca = 200;
  a.valcpression = 14;
  VueEnregistree vue;
  // appliquer returns true for a refusal. It writes choix_table 1 into the program state and
  // copies the source and comparison temperature into the article. It then calls the window in the
  // order clear, Continue off, table 1, figure hidden, and sends one message built from strings
  // 670 and 669.
  EXPECT_TRUE(appliquer(controle_contrepression(a, kWcb150), a, etat_programme, &vue));
  EXPECT_EQ(etat_programme.choix_table, 1);
  EXPECT_EQ(a.choix_source_pt, 1.0f);
  EXPECT_EQ(a.temp_comparaison, 200.0f);
  EXPECT_EQ(vue.appels, (QStringList{"efface", "continuer 0", "table 1", "figure 0"}));
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(bulles[0].titre, chaine(670));
  EXPECT_EQ(bulles[0].texte, chaine(669));
  EXPECT_EQ(bulles[0].son, 13);

  // Checks that pass (the low-temperature one does not even run here) report no failure and
  // show nothing.
  a = base();
  // A null window is accepted here.
  EXPECT_FALSE(appliquer(controle_basse_temperature(a), a, etat_programme, nullptr));
  EXPECT_FALSE(appliquer(controle_tarage_maxi(a), a, etat_programme, nullptr));
  // Neither passing check asked for a message.
  EXPECT_EQ(bulles.size(), 1);
  // The hook is emptied so that no later call reaches the captured list after this test ends.
  definir_afficheur_bulle({});
}

// A flow whose required area was cleared in the entry window: the selection and the rating
// refuse it and hand their message back; the window shows it, not they.
TEST(SelectionRefusee, MessageRenduSansRienAfficher) {
  PorteeServices portee;
  test::remettre_etat_initial();
  int montrees = 0;
  definir_afficheur_bulle([&montrees](const DemandeBulle&) {
    ++montrees;
    return false;
  });
  ArticleCourant& a = article_courant;
  a.fluide = QStringLiteral("Gaz");
  a.choixcalcul = QStringLiteral("debit");
  // A zero required area for a flow calculation is what both entry points refuse.
  a.section_calculee = 0;
  // Title 126 and sound 13, with its free text taken from texte_section_modifiee().
  const MessageControle attendu{126, 0, 13, true, texte_section_modifiee()};
  const SourceSelection source(QStringLiteral(ORIFEX_FIXTURE_DB));

  VueEnregistree vue;
  // The selection still tells the window to show an empty figure and disable Continue, but the
  // message comes back in s.messages.
  const ResultatSelection s = selection_orifice(vue, source, a, etat_programme);
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(s.messages, QList<MessageControle>{attendu});
  EXPECT_EQ(vue.appels, (QStringList{"fig ''", "continuer 0"}));

  // The capacity entry point refuses the same article with the same message.
  const ResultatSelection c = capacite_soupape(source, 0, a, etat_programme);
  EXPECT_FALSE(c.ok);
  EXPECT_EQ(c.messages, QList<MessageControle>{attendu});

  // The display hook never fired: showing the messages is left to the caller.
  EXPECT_EQ(montrees, 0);
  definir_afficheur_bulle({});
}

// Sized on actual areas (ISO 4126-1), an orifice whose actual area was left empty in sectapi
// is not skipped for the next one: the selection stops and names the cell.
TEST(SelectionRefusee, UneSectionReelleVideNEstPasSautee) {
  PorteeServices portee;
  test::remettre_etat_initial();
  // French is set because the expected words of the message are French.
  definir_langue(QStringLiteral("F"));
  QTemporaryDir dossier;
  // This works on a copy of the fixture base in which orifice J's actual area is NULL. An empty
  // path means the copy could not be made.
  const QString copie = test::base_modifiee(
      dossier.path(), QStringLiteral("UPDATE \"sectapi\" SET \"SectionR sqinch\" = NULL "
                                     "WHERE \"Symbol buse\" = 'J'"));
  ASSERT_FALSE(copie.isEmpty());
  ArticleCourant& a = article_courant;
  a = base();
  a.fluide = QStringLiteral("Gaz");
  a.api_520 = QStringLiteral("4");
  a.choixcalcul = QStringLiteral("debit");
  a.section_calculee = 6.45f;
  a.s9_sq = 1.4f;  // J (1.454 in2 actual) is the orifice; with it empty, K would be taken
  VueEnregistree vue;
  const ResultatSelection s = selection_orifice(vue, SourceSelection(copie), a, etat_programme);
  EXPECT_FALSE(s.ok);
  ASSERT_EQ(s.messages.size(), 1);
  const QString m = s.messages.first().texte_libre;
  // The message must name the table, row 6 with its comma, the quoted column name and the word
  // "vide".
  for (const char* mot : {"sectapi", "ligne 6,", "« SectionR sqinch »", "vide"}) {
    EXPECT_TRUE(m.contains(QString::fromUtf8(mot))) << m.toStdString();
  }
  // The selection must not have gone on to K.
  EXPECT_NE(a.symbolbuse, QStringLiteral("K"));
  // The program connection is closed before dossier goes out of scope and its directory, holding
  // the copy, is removed.
  db::fermer_connexion_programme();
}
