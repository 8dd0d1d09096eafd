// Rules of the valve selection without a window: the material proposal, the options each
// choice enables, the table names of a class, the outlet tables, the orifice choice, the flange
// sizes and ratings, the designation and the formula window of each case.
#include <gtest/gtest.h>

#include <QSqlField>
#include <QSqlRecord>

#include "affaire/article.h"
#include "affaire/etat.h"
#include "sizing/materiaux.h"
#include "sizing/selection.h"

using namespace orifex;

namespace {

// Compares with the option's final state, so an option never mentioned yields false for both
// values. A check of the form EXPECT_FALSE(contient(..., false)) therefore passes when the option
// is enabled and also when it is not touched at all.
bool contient(const QList<EtatOption>& etats, const QString& option, bool valeur) {
  // The last state given for an option is the one that stays.
  std::optional<bool> dernier;
  for (const EtatOption& e : etats) {
    if (e.option == option) dernier = e.valeur;
  }
  return dernier == valeur;
}

}  // namespace

// Each row gives the edition, a temperature, the material expected in the proposal and the
// material options that must be disabled. Every other option that is offered must end up enabled.
TEST(MatiereProposee, ParEditionEtTemperature) {
  struct Cas {
    bool edition_84;
    float t;
    QString proposee;
    QStringList desactivees;
  };
  const Cas cas[] = {
      {false, 20, matiere::A216WCB, {}},
      {false, -50, matiere::A351CF8M, {"Option_a216wcb", "Option_a217wc6"}},
      {false, -150, matiere::A351CF8M, {"Option_a216wcb", "Option_a217wc6"}},
      {false, 450, matiere::A217WC6, {"Option_a216wcb"}},
      // Exactly on a threshold nothing is proposed: the material held before stays.
      {false, -29.4f, QString(), {}},
      {false, 427.22f, QString(), {}},
      {true, 20, matiere::A216WCB, {}},
      {true, -50, matiere::A352LC3, {"Option_a216wcb", "Option_a217wc6"}},
      {true, -101.11f, matiere::A352LC3, {"Option_a216wcb", "Option_a217wc6"}},
      {true, -150, matiere::A351CF8M, {"Option_a216wcb", "Option_a217wc6", "Option_a352lc3"}},
      {true, 350, matiere::A216WCB, {"Option_a352lc3"}},
      {true, 450, matiere::A217WC6, {"Option_a216wcb", "Option_a352lc3"}},
  };
  for (const Cas& c : cas) {
    // The trace prints "84" or "2002" followed by the temperature, so a failure names its row.
    SCOPED_TRACE(testing::Message() << (c.edition_84 ? "84 " : "2002 ") << c.t);
    // The 1984 edition goes through select_matiere and every other row through propose_matiere,
    // and both return the same PropositionMatiere shape. For example, 2002 at -50 proposes
    // A351CF8M and disables the WCB and WC6 options, while 1984 at -50 proposes A352LC3 instead.
    const PropositionMatiere p = c.edition_84 ? select_matiere(c.t) : propose_matiere(c.t);
    EXPECT_EQ(p.proposee, c.proposee);
    for (const QString& o : options_matieres()) {
      // The A352LC3 option is offered only in the 1984 edition. In a 2002 row it is therefore not
      // required to be enabled unless the row lists it as disabled.
      const bool offerte = c.edition_84 || o != QLatin1String("Option_a352lc3");
      if (c.desactivees.contains(o)) {
        EXPECT_TRUE(contient(p.activation, o, false)) << o.toStdString();
      } else if (offerte && o != QLatin1String("Option_m35") && o != QLatin1String("Option_cn7m")) {
        EXPECT_TRUE(contient(p.activation, o, true)) << o.toStdString();
      }
    }
  }
}

// The flange rule gives which material options are shown and whether the class lists are hidden.
// ANSI 2002 hides A352LC3 and shows A494M35 and A351CN7M, ANSI 95 and DIN 2002 hide all three, and
// ANSI 84 hides A494M35.
TEST(MatiereProposee, OptionsOffertesParNormeEtEdition) {
  const QString lc3 = QStringLiteral("Option_a352lc3"), m35 = QStringLiteral("Option_m35"),
                cn7m = QStringLiteral("Option_cn7m");
  RegleBrides r = regle_brides(NormeBrides::Ansi, QStringLiteral("2002"));
  EXPECT_FALSE(r.edition_84);
  EXPECT_TRUE(contient(r.visibilite, lc3, false));
  EXPECT_TRUE(contient(r.visibilite, m35, true));
  EXPECT_TRUE(contient(r.visibilite, cn7m, true));
  r = regle_brides(NormeBrides::Ansi, QStringLiteral("95"));
  for (const QString& o : {lc3, m35, cn7m}) EXPECT_TRUE(contient(r.visibilite, o, false));
  r = regle_brides(NormeBrides::Ansi, QStringLiteral("84"));
  EXPECT_TRUE(r.edition_84);
  EXPECT_TRUE(contient(r.visibilite, m35, false));
  r = regle_brides(NormeBrides::Din, QStringLiteral("2002"));
  for (const QString& o : {lc3, m35, cn7m}) EXPECT_TRUE(contient(r.visibilite, o, false));
  EXPECT_FALSE(r.cacher_listes);
  r = regle_brides(NormeBrides::IsoPn, QStringLiteral("84"));
  EXPECT_TRUE(r.edition_84);
  // An empty state list would make contient false for every option, so the list itself is checked.
  // The rule for ISO-PN 1984 sets no visibility at all and hides the lists instead.
  EXPECT_TRUE(r.visibilite.isEmpty());
  EXPECT_TRUE(r.cacher_listes);
}

// There are 24 pressure classes, and Option_isopn401 is the single one not counted among the
// active options. ISO-PN 16 is index 1 and not a pair, while the ANSI light series 3001 is index 8
// with series code 705. ISO-PN 40 splits into 705 for its 401 option and 706 for its 40 option.
TEST(ClassesPression, VingtQuatreOptionsEtLeurIndice) {
  ASSERT_EQ(classes_pression().size(), 24);
  ASSERT_EQ(options_classes_actives().size(), 23);
  EXPECT_FALSE(options_classes_actives().contains(QStringLiteral("Option_isopn401")));
  const ClassePression* iso16 = classe_pression(QStringLiteral("Option_isopn16"));
  ASSERT_TRUE(iso16);
  EXPECT_EQ(iso16->indice, 1);
  EXPECT_EQ(iso16->texte, QStringLiteral("ISO-PN 16"));
  EXPECT_FALSE(iso16->paire());
  const ClassePression* legere = classe_pression(QStringLiteral("Option_ansi3001"));
  EXPECT_EQ(legere->indice, 8);
  EXPECT_EQ(legere->code_serie, 705);
  // The ISO-PN 40 pair names its series from the string table too, in the screen's language.
  EXPECT_EQ(classe_pression(QStringLiteral("Option_isopn401"))->code_serie, 705);
  EXPECT_EQ(classe_pression(QStringLiteral("Option_isopn40"))->code_serie, 706);
  // ISO-PN accounts for 10 of the 24 options.
  EXPECT_EQ(options_classes(NormeBrides::IsoPn).size(), 10);
}

TEST(ClassesPression, SerieLegereAuDessusDe1965) {
  // 19.65 bar g keeps the light class; 20 bar g disables it for the held standard.
  RegleMatiere r = regle_matiere(matiere::A216WCB, NormeBrides::Ansi, 19.65f);
  // Because contient is false for an option left untouched, this only shows that 19.65 does not
  // disable the light class. It does not show that the class is enabled.
  EXPECT_FALSE(contient(r.activation, QStringLiteral("Option_ansi3001"), false));
  r = regle_matiere(matiere::A216WCB, NormeBrides::Ansi, 20.0f);
  EXPECT_TRUE(contient(r.activation, QStringLiteral("Option_ansi3001"), false));
  // With A351CF8M on DIN, both halves of the DIN 40 pair (401 and 400) are disabled at 20 bar g.
  r = regle_matiere(matiere::A351CF8M, NormeBrides::Din, 20.0f);
  EXPECT_TRUE(contient(r.activation, QStringLiteral("Option_din401"), false));
  EXPECT_TRUE(contient(r.activation, QStringLiteral("Option_din400"), false));
  r = regle_matiere(matiere::A352LC3, NormeBrides::IsoPn, 20.0f);
  EXPECT_TRUE(contient(r.activation, QStringLiteral("Option_isopn501"), false));
  EXPECT_TRUE(contient(r.activation, QStringLiteral("Option_isopn401"), false));
  // The material rule also sets options of another standard. Here ANSI 150 is enabled while ISO-PN
  // is the held standard.
  EXPECT_TRUE(contient(r.activation, QStringLiteral("Option_ansi150"), true));
}

TEST(ClassesPression, Wc6SansClasseUnNiSerieLegere) {
  // 5 bar g is far below the 19.65 light-series limit, yet WC6 still disables the light options of
  // all three standards. It also disables the class-one options (ANSI 150, DIN 16, ISO-PN 16 and
  // 20), so the pressure plays no part in this result.
  const RegleMatiere r = regle_matiere(matiere::A217WC6, NormeBrides::Ansi, 5.0f);
  for (const char* o : {"Option_ansi150", "Option_din16", "Option_isopn16", "Option_isopn20",
                        "Option_ansi3001", "Option_din401", "Option_isopn401", "Option_isopn501"}) {
    EXPECT_TRUE(contient(r.activation, QLatin1String(o), false)) << o;
  }
  EXPECT_TRUE(contient(r.visibilite, QStringLiteral("Option_ansi900"), true));
}

TEST(ClassesPression, AlliagesDeNickel) {
  // The A494M35 upper limit lies between 315.56 and 320, and -28 is still inside its range. The
  // A351CN7M limit lies between 148.9 and 150.
  EXPECT_FALSE(dans_plage_matiere(matiere::A494M35, 320.0f));
  EXPECT_TRUE(dans_plage_matiere(matiere::A494M35, 315.56f));
  EXPECT_TRUE(dans_plage_matiere(matiere::A494M35, -28.0f));
  EXPECT_FALSE(dans_plage_matiere(matiere::A351CN7M, 150.0f));
  EXPECT_TRUE(dans_plage_matiere(matiere::A351CN7M, 148.9f));
  // Each nickel alloy has its own out-of-range text number, 140 for A494M35 and 142 for A351CN7M.
  EXPECT_EQ(texte_hors_plage(matiere::A494M35), 140);
  EXPECT_EQ(texte_hors_plage(matiere::A351CN7M), 142);
  // A494M35-1 with ANSI flanges: light series above 9.65 bar g, no class 900 and above.
  const RegleMatiere m35 = regle_matiere(matiere::A494M35, NormeBrides::Ansi, 9.7f);
  EXPECT_TRUE(contient(m35.activation, QStringLiteral("Option_ansi3001"), false));
  EXPECT_TRUE(contient(m35.visibilite, QStringLiteral("Option_ansi1500"), false));
  const RegleMatiere cn7m = regle_matiere(matiere::A351CN7M, NormeBrides::Ansi, 15.86f);
  // A351CN7M at 15.86 bar g leaves the ANSI light class untouched and sets no visibility, unlike
  // A494M35 just above 9.65.
  EXPECT_FALSE(contient(cn7m.activation, QStringLiteral("Option_ansi3001"), false));
  EXPECT_TRUE(cn7m.visibilite.isEmpty());
}

// Each row maps a class option, a body material and an edition to the series table, the inlet
// pressure–temperature table and the flange standard text. The value nullopt marks a combination
// that has no series.
TEST(TablesClasse, NomsParMatiereClasseEtEdition) {
  struct Cas {
    const char* option;
    QString matiere;
    const char* edition;
    // Using an optional lets a single table hold both the combinations that have tables and the
    // ones that have none.
    std::optional<TablesClasse> attendu;
  };
  const QString ansi = QStringLiteral("Ansi B16.34(1996)");
  // Editions 2002 and 95 give the same series table with the "95" suffix, while 1984 drops it; for
  // example, ANSI 150 WCB gives deuswcb195 against deuswcb1. Light class 3001 keeps the class-one
  // series table but takes the class-two inlet table dtwcb2.
  const Cas cas[] = {
      {"Option_ansi150", matiere::A216WCB, "2002", TablesClasse{"deuswcb195", "dtwcb1", ansi}},
      {"Option_ansi150", matiere::A216WCB, "95", TablesClasse{"deuswcb195", "dtwcb1", ansi}},
      {"Option_ansi150", matiere::A216WCB, "84", TablesClasse{"deuswcb1", "dtwcb1", ansi}},
      {"Option_ansi3001", matiere::A216WCB, "84", TablesClasse{"deuswcb1", "dtwcb2", ansi}},
      {"Option_din40", matiere::A216WCB, "95", TablesClasse{"deuswcb295", "wcbdin2", "DIN 2401"}},
      {"Option_isopn16", matiere::A216WCB, "2002", TablesClasse{"deuswcb195", "wcbpn1", "NFE 29.005"}},
      {"Option_isopn16", matiere::A351CF8M, "2002",
       TablesClasse{"deusf8m195", "inoxpn1", "NFE 29.300"}},
      {"Option_isopn501", matiere::A351CF8M, "2002",
       TablesClasse{"deusf8m195", "dtinoxt2", "NFE 29.005"}},
      {"Option_din16", matiere::A351CF8M, "84", TablesClasse{"deusf8m1", "inoxpn1", "NFE 29300"}},
      {"Option_din16", matiere::A352LC3, "84",
       TablesClasse{"deuslcb1", "dtlcbt1", "ANSI B16.34(1996)"}},
      {"Option_isopn40", matiere::A352LC3, "84", TablesClasse{"deuslcb2", "dtlcbt2", ansi}},
      {"Option_ansi300", matiere::A217WC6, "2002", TablesClasse{"deuswc6295", "dtwc6t2", ansi}},
      {"Option_ansi3001", matiere::A217WC6, "84", TablesClasse{"deuswc61", "dtwc6t2", ansi}},
      {"Option_din401", matiere::A217WC6, "2002",
       TablesClasse{"deuswc6195", "wc6din2", "DIN 2401"}},
      {"Option_ansi600", matiere::A494M35, "2002",
       TablesClasse{"deusm3513", "a494m353", "API 526 (2002)"}},
      {"Option_ansi2500", matiere::A351CN7M, "2002",
       TablesClasse{"deuscn7m6", "a351CN7M6", "API 526 (2002)"}},
      // Combinations without a series.
      {"Option_ansi150", matiere::A217WC6, "2002", std::nullopt},
      {"Option_ansi3001", matiere::A217WC6, "2002", std::nullopt},
      {"Option_isopn20", matiere::A217WC6, "84", std::nullopt},
      {"Option_ansi150", matiere::A352LC3, "2002", std::nullopt},
      {"Option_ansi900", matiere::A494M35, "2002", std::nullopt},
      {"Option_din16", matiere::A351CN7M, "2002", std::nullopt},
      {"Option_ansi150", matiere::A494M35, "84", std::nullopt},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.option << " " << c.matiere.toStdString() << " "
                                    << c.edition);
    const ClassePression* classe = classe_pression(QLatin1String(c.option));
    ASSERT_TRUE(classe);
    const auto t = tables_classe(*classe, c.matiere, QLatin1String(c.edition));
    // The presence of a result is compared before any field is read. This keeps the loop from
    // dereferencing an empty result against an expected one.
    ASSERT_EQ(t.has_value(), c.attendu.has_value());
    if (t) {
      EXPECT_EQ(t->table_serie, c.attendu->table_serie);
      EXPECT_EQ(t->table_pt_entree, c.attendu->table_pt_entree);
      EXPECT_EQ(t->normebrides, c.attendu->normebrides);
    }
  }
  // DIN 400 is refused for A351CF8M but not for A216WCB. A refused class differs from one without
  // tables, which tables_classe reports as nullopt.
  EXPECT_TRUE(classe_refusee(*classe_pression(QStringLiteral("Option_din400")), matiere::A351CF8M));
  EXPECT_FALSE(classe_refusee(*classe_pression(QStringLiteral("Option_din400")), matiere::A216WCB));
}

// A class picked in the window: written with its tables; refused, nothing written; without a
// series, the class written but the earlier tables kept and the flag raised, so that they do
// not select a valve of another material or class.
TEST(TablesClasse, ClasseChoisieDansLaFenetre) {
  // The issue field is the expected result of choisir_classe, and norme and table_serie are the
  // values the article must hold after the call.
  struct Cas {
    const char* option;
    QString matiere;
    IssueClasse issue;
    const char* norme;
    const char* table_serie;
  };
  const Cas cas[] = {
      {"Option_ansi300", matiere::A216WCB, IssueClasse::Retenue, "ANSI 300", "deuswcb295"},
      {"Option_din400", matiere::A351CF8M, IssueClasse::Refusee, "avant", "avant"},
      {"Option_ansi150", matiere::A352LC3, IssueClasse::SansTables, "ANSI 150", "avant"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.option);
    ArticleCourant a;
    a.api_526 = QStringLiteral("2002");
    a.matierecorps = c.matiere;
    // Every written field starts as "avant", so each check can tell whether the call overwrote it.
    // In the SansTables row, for example, norme becomes "ANSI 150" while table_serie stays
    // "avant".
    a.norme = a.table_serie = a.table_pt_entree = a.normebrides = QStringLiteral("avant");
    EtatProgramme e;
    const ClassePression* classe = classe_pression(QLatin1String(c.option));
    ASSERT_TRUE(classe);
    EXPECT_EQ(choisir_classe(a, e, *classe), c.issue);
    EXPECT_EQ(a.norme, QLatin1String(c.norme));
    EXPECT_EQ(a.table_serie, QLatin1String(c.table_serie));
    const bool retenue = c.issue == IssueClasse::Retenue;
    // The inlet table changes only when the class is retained, and it stays "avant" for both a
    // refused class and a class without tables.
    EXPECT_EQ(a.table_pt_entree == QLatin1String("avant"), !retenue);
    // The class indicator becomes "9" whenever the class is written, including the case without
    // tables, and stays empty when the class is refused.
    EXPECT_EQ(e.indicateur_classe,
              c.issue == IssueClasse::Refusee ? QString() : QStringLiteral("9"));
  }
}

// The outlet table depends on the material and the outlet rating. WCB maps both 150 and 16 to
// dtwcb1 and 300 to dtwcb2, while A494M35 at 300 falls onto the WC6 table dtwc6t2.
TEST(TablesClasse, TableDeSortie) {
  EXPECT_EQ(table_sortie(matiere::A216WCB, QStringLiteral("150")), QStringLiteral("dtwcb1"));
  EXPECT_EQ(table_sortie(matiere::A216WCB, QStringLiteral("300")), QStringLiteral("dtwcb2"));
  EXPECT_EQ(table_sortie(matiere::A216WCB, QStringLiteral("16")), QStringLiteral("dtwcb1"));
  EXPECT_EQ(table_sortie(matiere::A217WC6, QStringLiteral("20")), QStringLiteral("dtwc6t1"));
  EXPECT_EQ(table_sortie(matiere::A217WC6, QStringLiteral("600")), QStringLiteral("dtwc6t2"));
  EXPECT_EQ(table_sortie(matiere::A494M35, QStringLiteral("150")), QStringLiteral("a494m35-1"));
  EXPECT_EQ(table_sortie(matiere::A494M35, QStringLiteral("300")), QStringLiteral("dtwc6t2"));
  EXPECT_EQ(table_sortie(matiere::A351CN7M, QStringLiteral("300")), QStringLiteral("a351CN7M-2"));

  ArticleCourant a;
  a.matierecorps = matiere::A351CF8M;
  a.rating_sortie_ansi = QStringLiteral("300");
  a.rating_sortie_pn = QStringLiteral("16");
  a.rating_sortie_isopn = QStringLiteral("20");
  a.selectnorme = QStringLiteral("DIN");
  // The selected flange standard chooses which outlet rating becomes the chosen one. DIN takes the
  // PN rating 16, which gives dtinoxt1 for A351CF8M, while ANSI takes 300, which gives dtinoxt2.
  table_pression_temperature(a);
  EXPECT_EQ(a.rating_sortie_choisi, QStringLiteral("16"));
  EXPECT_EQ(a.table_pt_sortie, QStringLiteral("dtinoxt1"));
  a.selectnorme = QStringLiteral("ANSI");
  table_pression_temperature(a);
  EXPECT_EQ(a.table_pt_sortie, QStringLiteral("dtinoxt2"));
  // ISO-PN takes the ISO-PN outlet rating, here "20", and the same article is reused with only
  // selectnorme changed.
  a.selectnorme = QStringLiteral("ISO-PN");
  table_pression_temperature(a);
  EXPECT_EQ(a.rating_sortie_choisi, QStringLiteral("20"));

  // The rating viewer's outlet table after a back-pressure failure.
  EXPECT_EQ(table_contrepression(matiere::A216WCB, QStringLiteral("16")), QStringLiteral("wcbdin1"));
  EXPECT_EQ(table_contrepression(matiere::A351CF8M, QStringLiteral("20")),
            QStringLiteral("dtinoxt1"));
  EXPECT_EQ(table_contrepression(matiere::A494M35, QStringLiteral("150")),
            QStringLiteral("a494m351"));
  EXPECT_EQ(table_contrepression(matiere::A216WCB, QStringLiteral("300")), std::nullopt);
  EXPECT_EQ(table_contrepression(matiere::A217WC6, QStringLiteral("150")), std::nullopt);
}

namespace {

// The API 526 orifices with the suite's areas (as in the reference data).
QList<LigneOrifice> orifices() {
  // Each row holds a symbol and four numbers. The first two are taken for code 2 and the last two
  // for code 4, as the list test shows. Under codes 1 and 2, the required area is compared with
  // the second column: 1.287 selects J and 1.288 selects K.
  return {{"D", 0.710f, 0.110f, 0.800f, 0.124f},  {"E", 1.265f, 0.196f, 1.426f, 0.221f},
          {"F", 1.981f, 0.307f, 2.239f, 0.347f},  {"G", 3.245f, 0.503f, 3.665f, 0.568f},
          {"H", 5.065f, 0.785f, 5.723f, 0.887f},  {"J", 8.303f, 1.287f, 9.381f, 1.454f},
          {"K", 11.86f, 1.838f, 13.40f, 2.077f},  {"L", 18.41f, 2.853f, 20.80f, 3.224f},
          {"M", 23.23f, 3.600f, 26.25f, 4.068f},  {"N", 28.00f, 4.340f, 31.64f, 4.904f},
          {"P", 41.16f, 6.380f, 46.51f, 7.209f},  {"Q", 71.29f, 11.05f, 80.58f, 12.49f},
          {"R", 103.2f, 16.00f, 116.6f, 18.08f},  {"T", 167.7f, 26.00f, 189.5f, 29.38f}};
}

}  // namespace

// The orifice comes either from the required area, taking the first row whose area reaches it, or
// from the imposed letter. Each row gives the calculation code, the mode, the required area, the
// imposed letter and the expected symbol.
TEST(ChoixOrifice, ParSectionOuParLettre) {
  struct Cas {
    const char* code;
    const char* choix;
    float s9_sq;
    const char* symbolbuse;
    const char* attendu;  // nullptr: no orifice
  };
  // Under code 1, a required area of 1.558 lies above J's 1.287 and at or below K's 1.838, so K is
  // chosen.
  const Cas cas[] = {
      {"1", "debit", 1.558f, "", "K"},   // the air example
      {"1", "debit", 1.287f, "", "J"},   // equal area selects that orifice
      {"2", "debit", 1.288f, "", "K"},
      {"1", "debit", 26.0f, "", "T"},
      {"1", "debit", 26.01f, "", nullptr},  // beyond the last row: message 648
      {"3", "debit", 1.287f, "", "J"},   // ASME VIII compares the actual areas
      {"3", "debit", 1.5f, "", "K"},
      {"3", "debit", 29.39f, "", nullptr},
      {"4", "debit", 1.454f, "", "J"},
      {"4", "Orifice impose", 2.077f, "L", "K"},  // ISO 4126-1 by area in both modes
      {"1", "Orifice impose", 0.0f, "L", "L"},    // imposed orifice by its letter
      {"3", "Orifice impose", 99.0f, "F", "F"},
      {"2", "Orifice impose", 0.0f, "Z", nullptr},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.choix << " " << c.s9_sq);
    ArticleCourant a;
    a.api_520 = QLatin1String(c.code);
    a.choixcalcul = QLatin1String(c.choix);
    a.s9_sq = c.s9_sq;
    a.symbolbuse = QLatin1String(c.symbolbuse);
    // The list is rebuilt for each call, so every case starts from the same rows.
    const auto o = choisir_orifice(orifices(), a);
    ASSERT_EQ(o.has_value(), c.attendu != nullptr);
    if (o) {
      EXPECT_EQ(o->symbole, QLatin1String(c.attendu));
    }
  }
}

TEST(ChoixOrifice, LettreDeLaListe) {
  ArticleCourant a;
  a.api_520 = QStringLiteral("4");
  // Under code 4 the letter L brings in the third and fourth columns of its row, 20.80 and 3.224.
  ASSERT_TRUE(prendre_orifice_liste(orifices(), QStringLiteral("L"), a));
  EXPECT_EQ(a.symbolbuse, QStringLiteral("L"));
  EXPECT_FLOAT_EQ(a.s9, 20.80f);
  EXPECT_FLOAT_EQ(a.s9_sq, 3.224f);
  // The same article is reused with code 2, so the area columns depend on the code held at the
  // time of the call, not on the earlier choice.
  a.api_520 = QStringLiteral("2");
  ASSERT_TRUE(prendre_orifice_liste(orifices(), QStringLiteral("L"), a));
  EXPECT_FLOAT_EQ(a.s9, 18.41f);
  EXPECT_FLOAT_EQ(a.s9_sq, 2.853f);
  // An unknown letter returns false.
  EXPECT_FALSE(prendre_orifice_liste(orifices(), QStringLiteral("Z"), a));
}

namespace {

// Builds an in-memory row of string fields in the given order, so the row readers can be tested
// without a database.
QSqlRecord ligne(std::initializer_list<std::pair<const char*, const char*>> champs) {
  QSqlRecord r;
  for (const auto& [nom, valeur] : champs) {
    QSqlField f(QString::fromUtf8(nom), QMetaType(QMetaType::QString));
    f.setValue(QString::fromUtf8(valeur));
    r.append(f);
  }
  return r;
}

}  // namespace

// The edition decides where the low-temperature columns go. For 1984, the cold maximum set
// pressure comes from the -60°C column (15.5). For 95 and 2002, it comes from the -29°C column
// (18.96) and the -60°C column goes to its own member. An empty edition leaves both members empty.
TEST(LigneSerie, ChampsBassesTemperaturesParEdition) {
  const QSqlRecord l = ligne({{"Buse symbol", "L"},
                              {"classe de pression", "150"},
                              {"tarage maxi -60°C", "15.5"},
                              {"Tarage maxi -29°C", "18.96"},
                              {"Tarage mini", "0.8"},
                              {"C/pression équilibrée API", "0"}});
  for (const char* edition : {"84", "95", "2002", ""}) {
    SCOPED_TRACE(edition);
    ArticleCourant a;
    a.api_526 = QLatin1String(edition);
    copier_ligne_serie(l, a);
    EXPECT_EQ(a.classepression, QStringLiteral("150"));
    EXPECT_EQ(a.tarage_mini, QStringLiteral("0.8"));
    EXPECT_EQ(a.cpression_equilibree_api, QStringLiteral("0"));
    const QString e = QLatin1String(edition);
    EXPECT_EQ(a.tarage_maxi_froid, e == "84" ? QStringLiteral("15.5")
                                   : e.isEmpty() ? QString()
                                                 : QStringLiteral("18.96"));
    EXPECT_EQ(a.tarage_maxi_moins60, (e == "95" || e == "2002") ? QStringLiteral("15.5") : QString());
  }
  // The row is found by its "Buse symbol" field, so K finds nothing in a series that holds only L.
  EXPECT_TRUE(ligne_serie({l}, QStringLiteral("L")).has_value());
  EXPECT_FALSE(ligne_serie({l}, QStringLiteral("K")).has_value());
}

// Each row sets the flange standard, the class text and its index, then checks the inlet and
// outlet ratings and the designation built from the sizes of the selected standard.
TEST(LigneSerie, BridesEtDesignation) {
  struct Cas {
    const char* norme_brides;
    const char* norme;
    float indice;
    const char* entree;
    const char* sortie;
    const char* figure;
  };
  // For index 1, both ratings come from the row. For index 8, the light series, the inlet rating
  // is the number in the class text: ANSI 300 gives inlet 300 and outlet 150, ANSI 150 gives 150
  // for both.
  const Cas cas[] = {
      {"ANSI", "ANSI 150", 1, "150", "150", "3.L.4"},
      {"ANSI", "ANSI 300", 8, "300", "150", "3.L.4"},  // light: inlet rating 300 whatever the row
      {"DIN", "DIN 16", 1, "16", "16", "80.L.100"},
      {"DIN", "DIN 40", 8, "40", "16", "80.L.100"},
      {"ISO-PN", "ISO-PN 40", 8, "40", "16", "81.L.101"},  // PN ratings, light inlet 40
      {"ISO-PN", "ISO-PN 16", 1, "16", "16", "81.L.101"},
      {"ISO-PN", "ISO-PN 50", 8, "50", "20", "81.L.101"},  // ISO-PN ratings, light inlet 50
      {"ISO-PN", "ISO-PN 20", 1, "20", "20", "81.L.101"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.norme);
    ArticleCourant a;
    a.selectnorme = QLatin1String(c.norme_brides);
    a.norme = QLatin1String(c.norme);
    a.indice_classe = c.indice;
    a.symbolbuse = QStringLiteral("L");
    a.dn_entree_ansi = QStringLiteral("3");
    a.dn_sortie_ansi = QStringLiteral("4");
    a.dn_entree_pn = QStringLiteral("80");
    a.dn_sortie_pn = QStringLiteral("100");
    a.dn_entree_isopn = QStringLiteral("81");
    a.dn_sortie_isopn = QStringLiteral("101");
    a.rating_entree_ansi = a.rating_sortie_ansi = QStringLiteral("150");
    a.rating_entree_pn = a.rating_sortie_pn = QStringLiteral("16");
    a.rating_entree_isopn = a.rating_sortie_isopn = QStringLiteral("20");
    // Every size and rating member for all three standards is filled, so a wrong choice of
    // standard shows up as a different number.
    brides_entree_sortie(a);
    EXPECT_EQ(a.ratingentree, QLatin1String(c.entree));
    EXPECT_EQ(a.ratingsortie, QLatin1String(c.sortie));
    // The designation is inlet size, letter and outlet size joined by dots. For ISO-PN this is
    // 81.L.101, and compose_figure also stores it in the article.
    EXPECT_EQ(compose_figure(a), QLatin1String(c.figure));
    EXPECT_EQ(a.figure, QLatin1String(c.figure));
  }
}

TEST(LigneSerie, ListeDesOrificesEtChangerOrifice) {
  const QList<QSqlRecord> serie = {
      ligne({{"Buse symbol", "J"}, {"DN entrée Ansi", "2"}, {"DN sortie Ansi", "3"},
             {"DN entrée PN", "50"}, {"DN sortie PN", "80"}, {"section", "8.3032"}}),
      ligne({{"Buse symbol", "K"}, {"DN entrée Ansi", "3"}, {"DN sortie Ansi", "4"},
             {"DN entrée PN", "80"}, {"DN sortie PN", "100"}, {"section", "11.858"}}),
      ligne({{"Buse symbol", "L"}, {"DN entrée Ansi", "3"}, {"DN sortie Ansi", "4"},
             {"DN entrée PN", "80"}, {"DN sortie PN", "100"}, {"section", "18.4064"}})};
  ArticleCourant a;
  a.selectnorme = QStringLiteral("DIN");
  // Without a minimum area, every row is listed, with its inlet and outlet sizes in the selected
  // standard. DIN uses the PN columns, so J is listed as "50-80".
  const QList<OrificeSerie> toutes = orifices_serie(serie, a);
  ASSERT_EQ(toutes.size(), 3);
  EXPECT_EQ(toutes[0], (OrificeSerie{"J", "50-80"}));
  // The size members keep the last row read.
  EXPECT_EQ(a.dn_entree_pn, QStringLiteral("80"));
  EXPECT_EQ(a.dn_sortie_ansi, QStringLiteral("4"));
  a.selectnorme = QStringLiteral("ANSI");
  // An orifice whose area equals the required area is listed.
  const QList<OrificeSerie> plus_grandes = orifices_serie(serie, a, 11.858);
  ASSERT_EQ(plus_grandes.size(), 2);
  EXPECT_EQ(plus_grandes[0], (OrificeSerie{"K", "3-4"}));
  EXPECT_EQ(orifices_serie(serie, a, 11.86).size(), 1);
}

// The formula window depends on the fluid, the calculation code, the flow-unit indicator and the
// mode. Each row gives the window for the calculation and the window for the imposed orifice.
TEST(FenetreFormule, ParFluideCodeEtUnite) {
  struct Cas {
    const char* fluide;
    const char* code;
    std::int16_t unite;
    const char* choix;
    const char* calcul;
    const char* impose;
  };
  // For liquids under codes 1 to 3, unit 1 gives a "kg" window and unit 0 an "m3" one, with codes
  // 2 and 3 adding "avec". The imposed window usually adds "impo", but the code-4 liquid windows
  // are the same in both modes.
  const Cas cas[] = {
      {"Gaz", "4", 1, "debit", "Feuille_formulegazkgiso", "Feuille_formulegazkgisoimpo"},
      {"Gaz", "1", 1, "debit", "Feuille_formulegaznm", "Feuille_formulegaznmimpo"},
      {"Gaz", "3", 0, "debit", "Feuille_formulegazkg", "Feuille_formulegazkgimpo"},
      {"Vapeur", "4", 0, "debit", "Feuille_formulevapeuriso", "Feuille_formulevapeurisoimpo"},
      {"Vapeur", "2", 0, "debit", "Feuille_formulevapeur", "Feuille_formulevapeurimpo"},
      {"Liquide", "1", 1, "debit", "Feuille_formuleliqkg", "Feuille_formuleliqkgimpo"},
      {"Liquide", "1", 0, "debit", "Feuille_formuleliqm3", "Feuille_formuleliqm3impo"},
      {"Liquide", "3", 1, "debit", "Feuille_formuleliqkgavec", "Feuille_formuleliqkgavecimpo"},
      {"Liquide", "2", 0, "debit", "Feuille_formuleliqm3avec", "Feuille_formuleliqm3avecimpo"},
      {"Liquide", "4", 0, "debit", "Feuille_formuleliqkgiso", "Feuille_formuleliqkgiso"},
      {"Liquide", "4", 0, "Orifice impose", "Feuille_formuleliqkgiso_orifice",
       "Feuille_formuleliqkgiso_orifice"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.fluide << " " << c.code << " " << c.unite);
    ArticleCourant a;
    a.fluide = QLatin1String(c.fluide);
    a.api_520 = QLatin1String(c.code);
    a.indicateur_unitdebit = c.unite;
    a.choixcalcul = QLatin1String(c.choix);
    EXPECT_EQ(fenetre_formule(a, false), QLatin1String(c.calcul));
    EXPECT_EQ(fenetre_formule(a, true), QLatin1String(c.impose));
    // The calculation's window list holds exactly the window fenetre_formule gives with false.
    EXPECT_EQ(fenetres_formule_calcul(a), QStringList{QLatin1String(c.calcul)});
  }
  // Flashing superheated water: the water part's window, then its steam part's.
  ArticleCourant a;
  a.fluide = QStringLiteral("Liquide");
  a.eau_surchauffee = QStringLiteral("Oui");
  a.api_520 = QStringLiteral("2");
  a.indicateur_unitdebit = 1;
  a.choixcalcul = QStringLiteral("debit");
  // With code 2 and unit 1, the water part takes the liquid "kg" window with "avec". The steam
  // part takes the same window as the Vapeur row for code 2, and the order is water first.
  EXPECT_EQ(fenetres_formule_calcul(a),
            (QStringList{"Feuille_formuleliqkgavec", "Feuille_formulevapeur"}));
}
