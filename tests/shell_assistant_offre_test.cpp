// The new-quotation wizard of the home page: every click, the members it writes, the summary
// column, the status-bar panels, the notices and their settings keys, the coefficient checks,
// and the new-quotation command; the next quotation number and the workstation letter.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QSqlQuery>

#include "common/base.h"
#include "common/chemins.h"
#include "common/fichier_ini.h"
#include "shell/accueil.h"
#include "affaire/article.h"
#include "cadre/barre_etat.h"
#include "shell/choix_offre.h"
#include "shell/demarrage.h"
#include "sizing/kd_constructeur.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "common/messages.h"
#include "common/services.h"
#include "common/registre_fenetres.h"
#include "common/tables_reference.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"

using namespace orifex;
using orifex::test::Environnement;

namespace {

// What the user sees after a click: the record, the summary column, the panels, the frames.
struct Vue {
  // voir() fills these members by position in its brace initialiser, and most of them are QString,
  // so swapping two fields here, or two values there, still compiles and silently compares the
  // wrong things. Keep the order of both in step.
  QString api_520, choixnorme, api_526, choixcalcul, debit, fluide;
  QString label_api, label_526, label_debit, texte520, texte526, textedebit;
  // The default true is what the first test expects straight after the new-quotation command,
  // because that test never sets this field.
  bool debit_visible = true;
  // Texts of status-bar panels 3, 4 and 5. Left empty and hidden by default, which is what the
  // first test expects after the new-quotation command.
  QString p3, p4, p5;
  bool v3 = false, v4 = false, v5 = false;
  // voir() appends the frame names in the fixed order newoffre, 526, debit, sansdebit, fluide. An
  // expected string must list them in that order, whatever order the clicks showed them in.
  QString cadres;  // visible wizard frames, e.g. "526 debit sansdebit fluide"
};

// Takes a snapshot of the current record, the home-page state and panels 3 to 5 as one Vue. It
// reads the globals at the moment of the call, so call it after the click being checked.
Vue voir() {
  const ArticleCourant& a = article_courant;
  const EtatAccueil& e = etat_accueil();
  // The trailing {} leaves cadres empty; it is filled below from the five frame flags.
  Vue v{a.api_520, a.choixnorme, a.api_526, a.choixcalcul, a.debit, a.fluide,
        e.Label_api, e.Label1_api526, e.Label_debit, e.Label_texte520, e.Label_texte526,
        e.Label_textedebit, e.Label_debit_visible,
        panneau(3).texte, panneau(4).texte, panneau(5).texte,
        panneau(3).visible, panneau(4).visible, panneau(5).visible, {}};
  // Only the frames whose flag is set are named. All five false gives an empty cadres string.
  QStringList c;
  if (e.Frame_newoffre) c << QStringLiteral("newoffre");
  if (e.Frame_526) c << QStringLiteral("526");
  if (e.Frame_debit) c << QStringLiteral("debit");
  if (e.Frame_sansdebit) c << QStringLiteral("sansdebit");
  if (e.Frame_fluide) c << QStringLiteral("fluide");
  v.cadres = c.join(QLatin1Char(' '));
  return v;
}

// Uses EXPECT rather than ASSERT, so one step reports all of its differing fields. SCOPED_TRACE
// tags each failure with the step name passed in.
void comparer(const Vue& attendu, const Vue& vu, const char* etape) {
  SCOPED_TRACE(etape);
  EXPECT_EQ(vu.api_520, attendu.api_520);
  EXPECT_EQ(vu.choixnorme, attendu.choixnorme);
  EXPECT_EQ(vu.api_526, attendu.api_526);
  EXPECT_EQ(vu.choixcalcul, attendu.choixcalcul);
  EXPECT_EQ(vu.debit, attendu.debit);
  EXPECT_EQ(vu.fluide, attendu.fluide);
  EXPECT_EQ(vu.label_api, attendu.label_api);
  EXPECT_EQ(vu.label_526, attendu.label_526);
  EXPECT_EQ(vu.label_debit, attendu.label_debit);
  EXPECT_EQ(vu.texte520, attendu.texte520);
  EXPECT_EQ(vu.texte526, attendu.texte526);
  EXPECT_EQ(vu.textedebit, attendu.textedebit);
  EXPECT_EQ(vu.debit_visible, attendu.debit_visible);
  EXPECT_EQ(vu.p3, attendu.p3);
  EXPECT_EQ(vu.p4, attendu.p4);
  EXPECT_EQ(vu.p5, attendu.p5);
  EXPECT_EQ(vu.v3, attendu.v3);
  EXPECT_EQ(vu.v4, attendu.v4);
  EXPECT_EQ(vu.v5, attendu.v5);
  EXPECT_EQ(vu.cadres, attendu.cadres);
}

// Decodes a UTF-8 literal, needed for expected texts with accents such as "débit" or "imposé".
// Plain ASCII texts use QStringLiteral instead.
QString u(const char* s) { return QString::fromUtf8(s); }

// A write to the reference database, followed by the reload a table editor asks for.
void executer(const QString& sql) {
  // Opens a connection to the reference database named orifex.mdb, as RenvoiChemin locates it,
  // once for each statement.
  db::Connexion base = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
  // An ASSERT in a void helper only returns from executer. The failure is still recorded, with the
  // SQL and the database error, but the calling test carries on.
  ASSERT_TRUE(base.executer(sql)) << sql.toStdString() << " " << base.erreur().toStdString();
  // The tests change a table and expect the very next choice to see the change, e.g. restoring
  // "SectionR sqinch" before Edition95 passes again. This reload comes between the write and that
  // choice.
  recharger_tables_reference();
}

// Each test starts from reset program state, a default home page and blank panels 1 to 8. The
// balloon, question and window hooks are routed into fields that tests read (bulles, questions,
// ouvertes) or steer (cocher, reponse).
class Assistant : public ::testing::Test {
 protected:
  // Declared before env and the hooks' fields, so it is constructed first and destroyed last.
  PorteeServices portee_;  // this test's balloons and windows
  void SetUp() override {
    test::remettre_etat_initial();
    // Label_menu1 gets chaine(6) here. Tests that need the add-item path set chaine(234)
    // themselves, as NewQuotationCommand and ClosingTheQuotationOnTheHomePage do.
    etat_accueil() = EtatAccueil{};
    etat_accueil().Label_menu1 = chaine(6);
    // Panels 1 to 8 are written empty with the flag true. The new-quotation command is then
    // expected to hide panels 3 to 5 and to empty panel 6.
    for (int n = 1; n <= 8; ++n) ecrire_panneau(n, QString(), true);
    // Records each balloon request and answers with cocher. The ASME test sets cocher to true to
    // tick the box; that is what writes Boitedialogue=1 and keeps the notice from coming back.
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.push_back(d);
      return cocher;
    });
    // Counts each question and answers with reponse. Setting reponse to false makes the
    // new-quotation command keep the item in progress.
    definir_question([this](const QString&, const QString&) {
      ++questions;
      return reponse;
    });
    // The six entry windows the wizard may open. Opening one appends its name to ouvertes, so
    // tests check both which windows a click opened and in what order.
    for (const char* nom : {"Feuille_mdigaz", "Feuille_mdivapeur", "Feuille_mdiliquide",
                            "Feuille_kdasme", "Feuille_coefficient", "Feuille_tableasme"}) {
      const QString n = QLatin1String(nom);
      // n is captured by value: it is a loop-local copy that no longer exists once the loop moves
      // on, and the opener runs long after that.
      services().fenetres.declarer(n, [this, n] { ouvertes << n; });
    }
    // Opening the company table is recorded under the name Feuille_tablesociete.
    // NewQuotationStopsAtAnIncompleteCompanyRecord expects it.
    InterfaceDemarrage i;
    i.afficher_table_societe = [this] { ouvertes << QStringLiteral("Feuille_tablesociete"); };
    definir_interface_demarrage(i);
  }
  // Clears the three hooks, whose lambdas capture this, before the fixture is destroyed. It then
  // unloads every window still registered, including the QObjects that tests register themselves.
  void TearDown() override {
    definir_afficheur_bulle({});
    definir_question({});
    definir_interface_demarrage({});
    for (const QString& n : RegistreFenetres::instance().chargees()) {
      RegistreFenetres::instance().decharger(n);
    }
  }

  // Tests write the settings file through env.ecrire_ini and read it back through env.ini().
  Environnement env;
  std::vector<DemandeBulle> bulles;
  // Answer given to a balloon's box. True means ticked.
  bool cocher = false;
  int questions = 0;
  // Answer given to the question before an item in progress is discarded.
  bool reponse = true;
  QStringList ouvertes;
};

}  // namespace

// A single session of eight clicks after a new quotation. Each step changes only what its click
// changes in the running expected Vue, so every comparison checks the whole screen as accumulated
// so far.
TEST_F(Assistant, ApiCodeEditionFlowAndGas) {
  // After the command the record's fluid is a single space and its flow field two spaces. The
  // captions and texts are single spaces and only the newoffre frame shows.
  ASSERT_TRUE(commande_nouvelle_offre(article_courant, etat_programme));
  Vue v;
  v.fluide = QStringLiteral(" ");
  v.debit = QStringLiteral("  ");
  v.label_api = v.label_526 = v.label_debit = QStringLiteral(" ");
  v.texte520 = v.texte526 = v.textedebit = QStringLiteral(" ");
  v.cadres = QStringLiteral("newoffre");
  comparer(v, voir(), "new quotation");

  // A table of steps: the choice to click, a trace name, and the edits that click makes to the
  // expected view.
  const struct {
    ChoixOffre choix;
    const char* nom;
    std::function<void(Vue&)> change;
  } etapes[] = {
      {ChoixOffre::Api520Sans, "API 520 sans certification",
       [](Vue& v) {
         v.api_520 = QStringLiteral("1");
         v.choixnorme = QStringLiteral("API 520");
         v.label_api = u("API 520 sans certification");
         v.texte520 = chaine(120);
         v.p3 = u("API 520 sans certification");
         v.v3 = true;
         v.cadres = QStringLiteral("newoffre 526");
       }},
      {ChoixOffre::Edition95, "API 526 (1995)",
       [](Vue& v) {
         v.api_526 = QStringLiteral("95");
         v.label_526 = u("API 526 (1995)");
         v.texte526 = chaine(125);
         v.p4 = u("API 526 (1995)");
         v.v4 = true;
         v.cadres = QStringLiteral("newoffre 526 debit sansdebit");
       }},
      {ChoixOffre::AvecDebit, "Avec débit",
       [](Vue& v) {
         v.choixcalcul = QStringLiteral("debit");
         v.label_debit = u("Avec débit");
         v.textedebit = chaine(127);
         v.p5 = u("Avec débit");
         v.v5 = true;
         v.cadres = QStringLiteral("newoffre 526 debit sansdebit fluide");
       }},
      {ChoixOffre::OrificeImpose, "Orifice imposé",
       [](Vue& v) {
         v.choixcalcul = QStringLiteral("Orifice impose");
         v.debit = QStringLiteral("Sans");
         v.label_debit = u("Orifice imposé");
         v.textedebit = chaine(128);
         v.p5 = u("Orifice imposé");
       }},
      {ChoixOffre::AvecDebit, "Avec débit again: debit stays Sans",
       [](Vue& v) {
         // v.debit is left at "Sans" from the OrificeImpose step: choosing AvecDebit again changes
         // the mode and its texts but not the flow field. v5 stays true.
         v.choixcalcul = QStringLiteral("debit");
         v.label_debit = u("Avec débit");
         v.textedebit = chaine(127);
         v.p5 = u("Avec débit");
       }},
      {ChoixOffre::Gaz, "Gaz", [](Vue& v) { v.fluide = QStringLiteral("Gaz"); }},
      {ChoixOffre::Edition2002, "API 526 (2002) hides the fluids",
       [](Vue& v) {
         // The fluid frame leaves cadres, but v.fluide keeps "Gaz": the record's fluid is not
         // cleared.
         v.api_526 = QStringLiteral("2002");
         v.label_526 = u("API 526 (2002)");
         v.texte526 = chaine(141);
         v.p4 = u("API 526 (2002)");
         v.cadres = QStringLiteral("newoffre 526 debit sansdebit");
       }},
      {ChoixOffre::Api520Avec, "API 520 avec certification hides the modes",
       [](Vue& v) {
         // Only the code-level fields and frames change. The 526 edition and mode panels p4, p5,
         // v4 and v5 keep their last values.
         v.api_520 = QStringLiteral("2");
         v.label_api = u("API 520 avec certification");
         v.texte520 = chaine(122);
         v.p3 = u("API 520 avec certification");
         v.cadres = QStringLiteral("newoffre 526");
       }},
  };
  // The edits accumulate: each step's lambda changes the Vue left by all the earlier steps.
  for (const auto& e : etapes) {
    choisir_offre(article_courant, etat_programme, e.choix);
    e.change(v);
    comparer(v, voir(), e.nom);
  }
  // Of the eight clicks, only Gaz opens an entry window. No notice balloon is shown along the way.
  EXPECT_EQ(ouvertes, QStringList{QStringLiteral("Feuille_mdigaz")});
  EXPECT_TRUE(bulles.empty());
  EXPECT_FLOAT_EQ(article_courant.kd, 0.975f);  // loaded by the certified code's check
  // The choice shows in red; its siblings take the background colour.
  EXPECT_TRUE(etat_accueil().rouges.contains(QStringLiteral("Label_520avec")));
  // Label_520sans lost its red when the certified code replaced it. The 526 pair below shows the
  // same rule for the editions.
  EXPECT_FALSE(etat_accueil().rouges.contains(QStringLiteral("Label_520sans")));
  EXPECT_TRUE(etat_accueil().rouges.contains(QStringLiteral("Label2_526")));
  EXPECT_FALSE(etat_accueil().rouges.contains(QStringLiteral("Label1_526")));
  EXPECT_TRUE(etat_accueil().rouges.contains(QStringLiteral("Label_avec")));
}

TEST_F(Assistant, AsmeNoticeFullNozzleCaptionsAndOtherConstruction) {
  // Boitedialogue at 0 lets the ASME notice show. cocher is set to true so that its box is ticked.
  env.ecrire_ini("[Options]\r\nBoitedialogue =0\r\nBoitedialogueiso =1\r\n");
  cocher = true;
  choisir_offre(article_courant, etat_programme, ChoixOffre::Asme);
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_EQ(bulles[0].titre, u("Calcul de section suivant le code ASME section VIII."));
  EXPECT_EQ(bulles[0].texte, chaine(435));
  EXPECT_EQ(bulles[0].son, 14);
  EXPECT_TRUE(bulles[0].modal);
  EXPECT_TRUE(bulles[0].case_visible);
  // The ticked box is stored as Boitedialogue=1.
  EXPECT_EQ(FichierIni(env.ini()).lire_entier(QStringLiteral("Options"), QStringLiteral("Boitedialogue")), 1);

  const EtatAccueil& e = etat_accueil();
  // The code choices map to api_520 as follows in these tests: "1" without certification, "2" with
  // it, "3" ASME, "4" ISO.
  EXPECT_EQ(article_courant.api_520, QStringLiteral("3"));
  EXPECT_EQ(article_courant.choixnorme, QStringLiteral("ASME VIII div.1"));
  EXPECT_EQ(e.Label_api, QStringLiteral("ASME VIII div1, UG 136"));
  EXPECT_EQ(e.Label_texte520, chaine(437));
  EXPECT_EQ(panneau(3).texte, u("Code ASME sect. VIII div.1, UG 136 "));
  EXPECT_FALSE(panneau(4).visible);
  EXPECT_FALSE(e.Label_sans_visible);
  EXPECT_TRUE(e.buse_longue);
  EXPECT_TRUE(e.Label_autre_visible);

  // The notice is not shown again once its box was ticked.
  choisir_offre(article_courant, etat_programme, ChoixOffre::Asme);
  // Still one balloon: Boitedialogue is now 1.
  EXPECT_EQ(bulles.size(), 1u);

  // Under ASME the edition caption takes the "Buse longue construction" form, and Label_sans shows
  // again.
  choisir_offre(article_courant, etat_programme, ChoixOffre::Edition84);
  EXPECT_EQ(e.Label1_api526, u("Buse longue construction API 526 (84)"));
  EXPECT_EQ(panneau(4).texte, u("API 526 (1984)"));
  EXPECT_TRUE(panneau(4).visible);
  EXPECT_TRUE(e.Label_sans_visible);

  // "Autre" forces choixcalcul to "debit", hides the flow caption and its image, and shows the
  // fluid frame at once.
  choisir_offre(article_courant, etat_programme, ChoixOffre::Autre);
  EXPECT_EQ(article_courant.api_526, QStringLiteral("autre"));
  EXPECT_EQ(article_courant.choixcalcul, QStringLiteral("debit"));
  EXPECT_FALSE(e.Label_debit_visible);
  EXPECT_FALSE(e.Label_avec_visible);
  EXPECT_FALSE(e.Image_avec_visible);
  EXPECT_TRUE(e.Frame_fluide);
  EXPECT_EQ(panneau(5).texte, u("Avec débit"));

  // Steam with another construction: the coefficient balloon, not the entry window, and no
  // check of the certified table.
  executer(QStringLiteral("UPDATE \"api520avec\" SET \"Vapeur\" = NULL"));
  // Vapeur is made NULL in the certified table just above, yet Feuille_kdasme opens. With another
  // construction that table is not checked.
  choisir_offre(article_courant, etat_programme, ChoixOffre::Vapeur);
  EXPECT_EQ(ouvertes, QStringList{QStringLiteral("Feuille_kdasme")});
  // legendes_kdasme returns message numbers. Under ASME they are 436, 496, 531 and 402; under ISO
  // the test below expects 533, 532 and 535.
  const LegendesKdasme k = legendes_kdasme(article_courant);
  EXPECT_EQ(k.titre, 436);
  EXPECT_EQ(k.texte, 496);
  EXPECT_EQ(k.invite, 531);
  EXPECT_EQ(k.fluide, 402);

  // A mode chosen again brings the summary line back.
  choisir_offre(article_courant, etat_programme, ChoixOffre::Edition95);
  // Choosing Orifice imposé after an edition shows the flow caption again, which "Autre" had
  // hidden.
  choisir_offre(article_courant, etat_programme, ChoixOffre::OrificeImpose);
  EXPECT_TRUE(e.Label_debit_visible);
  EXPECT_EQ(e.Label_debit, u("Orifice imposé"));

  // The full-nozzle captions and "Autre construction" stay after going back to API 520.
  choisir_offre(article_courant, etat_programme, ChoixOffre::Api520Sans);
  // The full-nozzle caption and Label_autre_visible remain set even though the code went back to
  // API 520 without certification.
  choisir_offre(article_courant, etat_programme, ChoixOffre::Edition2002);
  EXPECT_EQ(e.Label1_api526, u("Buse longue construction API 526 (2002)"));
  EXPECT_TRUE(e.Label_autre_visible);
}

TEST_F(Assistant, IsoNoticeAndChecks) {
  // Boitedialogueiso at 0 shows the ISO notice. cocher stays false, so the key is still 0
  // afterwards.
  env.ecrire_ini("[Options]\r\nBoitedialogueiso =0\r\n");
  choisir_offre(article_courant, etat_programme, ChoixOffre::Iso);
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_EQ(bulles[0].titre, u("Calcul de la section suivant code ISO 4126-1"));
  EXPECT_EQ(FichierIni(env.ini()).lire_entier(QStringLiteral("Options"), QStringLiteral("Boitedialogueiso")), 0);
  EXPECT_EQ(article_courant.api_520, QStringLiteral("4"));
  EXPECT_EQ(etat_accueil().Label_texte520, chaine(532));
  EXPECT_EQ(panneau(3).texte, QStringLiteral("Code ISO 4126-1"));
  EXPECT_TRUE(etat_accueil().rouges.contains(QStringLiteral("Label_iso")));

  choisir_offre(article_courant, etat_programme, ChoixOffre::Edition95);
  EXPECT_TRUE(etat_accueil().Frame_debit);  // the ISO table passes without a fluid
  choisir_offre(article_courant, etat_programme, ChoixOffre::AvecDebit);
  choisir_offre(article_courant, etat_programme, ChoixOffre::Liquide);
  // The liquid choice under ISO loads kd_iso_liquide as 0.7 and kp as 1.0.
  EXPECT_FLOAT_EQ(article_courant.kd_iso_liquide, 0.7f);
  EXPECT_FLOAT_EQ(article_courant.kp, 1.0f);
  // No check for steam with ISO.
  choisir_offre(article_courant, etat_programme, ChoixOffre::Vapeur);
  // Liquide, then Vapeur: the windows open in click order, and steam under ISO opens its entry
  // window without the certified-table check.
  EXPECT_EQ(ouvertes, (QStringList{QStringLiteral("Feuille_mdiliquide"), QStringLiteral("Feuille_mdivapeur")}));

  // "Autre construction" with steam under ISO 4126-1.
  choisir_offre(article_courant, etat_programme, ChoixOffre::Autre);
  // "Autre" followed by steam under ISO opens Feuille_kdasme with ISO captions instead of the ASME
  // ones.
  choisir_offre(article_courant, etat_programme, ChoixOffre::Vapeur);
  const LegendesKdasme k = legendes_kdasme(article_courant);
  EXPECT_EQ(k.titre, 533);
  EXPECT_EQ(k.texte, 532);
  EXPECT_EQ(k.invite, 535);
  EXPECT_EQ(ouvertes.last(), QStringLiteral("Feuille_kdasme"));
}

TEST_F(Assistant, FailedChecksStopTheChoice) {
  // Certified code with an incomplete certified table: the coefficient window, nothing else.
  executer(QStringLiteral("UPDATE \"api520avec\" SET \"Liquide\" = NULL"));
  // Api520Sans is chosen first so that the failed certified choice has a prior code to leave in
  // place.
  choisir_offre(article_courant, etat_programme, ChoixOffre::Api520Sans);
  // With Liquide NULL in api520avec, the coefficient window opens. api_520, the caption and panel
  // 3 keep the values of the code before.
  choisir_offre(article_courant, etat_programme, ChoixOffre::Api520Avec);
  EXPECT_EQ(ouvertes, QStringList{QStringLiteral("Feuille_coefficient")});
  EXPECT_EQ(article_courant.api_520, QStringLiteral("1"));
  EXPECT_EQ(etat_accueil().Label_api, u("API 520 sans certification"));
  EXPECT_EQ(panneau(3).texte, u("API 520 sans certification"));

  // An edition whose checks fail hides the mode panels again.
  choisir_offre(article_courant, etat_programme, ChoixOffre::Edition95);
  // Panel 4 still takes the edition's text even though both mode frames stay hidden.
  EXPECT_FALSE(etat_accueil().Frame_debit);
  EXPECT_FALSE(etat_accueil().Frame_sansdebit);
  EXPECT_EQ(panneau(4).texte, u("API 526 (1995)"));
  // The certified table is repaired, then the K nozzle's section is emptied. The edition's check
  // now opens Feuille_tableasme.
  executer(QStringLiteral("UPDATE \"api520avec\" SET \"Liquide\" = '0.65'"));
  executer(QStringLiteral("UPDATE \"sectapi\" SET \"SectionR sqinch\" = '' WHERE \"Symbol buse\" = 'K'"));
  ouvertes.clear();
  choisir_offre(article_courant, etat_programme, ChoixOffre::Edition95);
  EXPECT_EQ(ouvertes, QStringList{QStringLiteral("Feuille_tableasme")});
  EXPECT_FALSE(etat_accueil().Frame_debit);
  // With the section restored, the same edition passes and the flow frame shows.
  executer(QStringLiteral("UPDATE \"sectapi\" SET \"SectionR sqinch\" = '2.077' WHERE \"Symbol buse\" = 'K'"));
  choisir_offre(article_courant, etat_programme, ChoixOffre::Edition95);
  EXPECT_TRUE(etat_accueil().Frame_debit);

  // After refused checks, a check that passes lets the code through.
  choisir_offre(article_courant, etat_programme, ChoixOffre::Api520Avec);
  EXPECT_EQ(article_courant.api_520, QStringLiteral("2"));
}

// Each case breaks the fluid's coefficient table after code, edition and mode are chosen, then
// clicks the fluid.
TEST_F(Assistant, FailedFluidChecksOpenNoEntryWindow) {
  const struct {
    const char* nom;
    ChoixOffre code;
    ChoixOffre fluide;
    const char* casser;
    const char* fenetre;
  } cas[] = {
      {"steam with ASME VIII", ChoixOffre::Asme, ChoixOffre::Vapeur,
       "UPDATE \"api520avec\" SET \"Vapeur\" = NULL", "Feuille_mdivapeur"},
      {"liquid with ISO 4126-1", ChoixOffre::Iso, ChoixOffre::Liquide,
       "UPDATE \"iso_coeffecoul\" SET \"Liquide\" = NULL", "Feuille_mdiliquide"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Environnement local;
    test::remettre_etat_initial();
    // Both notice keys are at 1, so no notice balloon interrupts the clicks.
    local.ecrire_ini("[Options]\r\nBoitedialogue=1\r\nBoitedialogueiso=1\r\n");
    ouvertes.clear();
    choisir_offre(article_courant, etat_programme, c.code);
    choisir_offre(article_courant, etat_programme, ChoixOffre::Edition95);
    choisir_offre(article_courant, etat_programme, ChoixOffre::AvecDebit);
    executer(QLatin1String(c.casser));
    choisir_offre(article_courant, etat_programme, c.fluide);
    // The failed check opens the coefficient window and no entry window.
    EXPECT_EQ(ouvertes, QStringList{QStringLiteral("Feuille_coefficient")});
    // Once the table is put right, the same button opens the entry window.
    executer(QStringLiteral("UPDATE \"api520avec\" SET \"Vapeur\" = '0.975'"));
    // Both tables are restored whatever the case broke, to the values other tests read as kd 0.975
    // and kd_iso_liquide 0.7.
    executer(QStringLiteral("UPDATE \"iso_coeffecoul\" SET \"Liquide\" = '0.7'"));
    choisir_offre(article_courant, etat_programme, c.fluide);
    EXPECT_EQ(ouvertes.last(), QLatin1String(c.fenetre));
  }
}

TEST_F(Assistant, ChoosingAFluidUnloadsTheOtherEntryWindows) {
  RegistreFenetres& r = RegistreFenetres::instance();
  r.enregistrer(QStringLiteral("Feuille_mdigaz"), new QObject);
  r.enregistrer(QStringLiteral("Feuille_mdiliquide"), new QObject);
  choisir_offre(article_courant, etat_programme, ChoixOffre::Api520Sans);
  choisir_offre(article_courant, etat_programme, ChoixOffre::Vapeur);
  // Runs pending deferred deletions, so that any deleteLater queued by the unload takes effect
  // before the registry is asked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(r.chargee(QStringLiteral("Feuille_mdigaz")));
  EXPECT_FALSE(r.chargee(QStringLiteral("Feuille_mdiliquide")));
  EXPECT_EQ(article_courant.fluide, QStringLiteral("Vapeur"));
  EXPECT_EQ(etat_accueil().Option1, 1);
}

TEST_F(Assistant, NewQuotationCommand) {
  // The state is dirtied in every part the command resets or keeps: record, number, panels 3 and
  // 6, red labels, Option1 and the utilities frame.
  article_courant.api_520 = QStringLiteral("2");
  article_courant.tarage = QStringLiteral("12");
  etat_programme.numero = 3;
  ecrire_panneau(3, QStringLiteral("x"));
  ecrire_panneau(6, QStringLiteral("Offre N°:5_A"));
  etat_accueil().rouges = {QStringLiteral("Label_520avec"), QStringLiteral("Label_iso"),
                           QStringLiteral("Label_avec")};
  etat_accueil().Option1 = 2;
  etat_accueil().Frame_utilitaire = true;

  ASSERT_TRUE(commande_nouvelle_offre(article_courant, etat_programme));
  // No window was registered and the wizard was not used, so nothing counts as an item in progress
  // and no question is asked.
  EXPECT_EQ(questions, 0);  // no item in progress
  const EtatAccueil& e = etat_accueil();
  EXPECT_TRUE(e.Frame_newoffre);
  EXPECT_FALSE(e.Frame_utilitaire);
  EXPECT_EQ(article_courant.tarage, QStringLiteral(" "));     // reset
  EXPECT_EQ(article_courant.api_520, QStringLiteral("2"));    // the mode choices are kept
  EXPECT_EQ(article_courant.societe, QStringLiteral("SOCIETE D'ESSAI"));
  EXPECT_EQ(etat_programme.numero, 1);  // the counter's last row holds 0
  EXPECT_EQ(etat_programme.compteur_passage, 1);
  for (int n : {3, 4, 5}) {
    EXPECT_TRUE(panneau(n).texte.isEmpty()) << n;
    EXPECT_FALSE(panneau(n).visible) << n;
  }
  // A new quotation: the one shown before leaves the status bar.
  EXPECT_TRUE(panneau(6).texte.isEmpty());
  // Label_iso keeps its red.
  EXPECT_EQ(e.rouges, QSet<QString>{QStringLiteral("Label_iso")});
  // Option1 goes from 2 to -1.
  EXPECT_EQ(e.Option1, -1);

  // Adding an item to the quotation in progress ("Ajout d'un item" on the home page) keeps the
  // record and the number.
  etat_accueil().Label_menu1 = chaine(234);
  // With ajout_item and table_existe at 1 and the menu caption chaine(234), the command takes the
  // add-item path. tarage stays 12, compteur_passage drops from 4 to 0 and indicateur_modif
  // becomes 1.
  etat_programme.ajout_item = 1;
  etat_programme.table_existe = 1;
  etat_programme.compteur_passage = 4;
  article_courant.tarage = QStringLiteral("12");
  ASSERT_TRUE(commande_nouvelle_offre(article_courant, etat_programme));
  EXPECT_EQ(article_courant.tarage, QStringLiteral("12"));
  EXPECT_EQ(etat_programme.compteur_passage, 0);
  EXPECT_EQ(etat_programme.indicateur_modif, 1);
}

TEST_F(Assistant, NewQuotationAsksBeforeDiscardingAnItemInProgress) {
  choisir_offre(article_courant, etat_programme, ChoixOffre::Api520Sans);
  article_courant.tarage = QStringLiteral("12");
  // The registered windows, with tarage set, make an item in progress that the command asks about.
  RegistreFenetres::instance().enregistrer(QStringLiteral("Feuille_mdigaz"), new QObject);
  RegistreFenetres::instance().enregistrer(QStringLiteral("Feuille_calcul"), new QObject);
  reponse = false;
  // Answered no: the command returns false and changes nothing. The record, the windows, panel 3
  // and the 526 frame all stay.
  EXPECT_FALSE(commande_nouvelle_offre(article_courant, etat_programme));
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(article_courant.tarage, QStringLiteral("12"));
  EXPECT_TRUE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_calcul")));
  EXPECT_EQ(panneau(3).texte, u("API 520 sans certification"));
  EXPECT_TRUE(etat_accueil().Frame_526);

  reponse = true;
  // Answered yes: the record is reset and Feuille_calcul is unloaded.
  EXPECT_TRUE(commande_nouvelle_offre(article_courant, etat_programme));
  EXPECT_EQ(questions, 2);
  EXPECT_EQ(article_courant.tarage, QStringLiteral(" "));
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_calcul")));
}

TEST_F(Assistant, NewQuotationStopsAtAnIncompleteCompanyRecord) {
  choisir_offre(article_courant, etat_programme, ChoixOffre::Api520Sans);
  // An empty phone number makes the company record incomplete.
  executer(QStringLiteral("UPDATE \"Personalisation\" SET \"Telephone\" = ''"));
  // The command stops, opens the company table and leaves the wizard as it was, without the
  // newoffre frame.
  EXPECT_FALSE(commande_nouvelle_offre(article_courant, etat_programme));
  EXPECT_EQ(ouvertes, QStringList{QStringLiteral("Feuille_tablesociete")});
  EXPECT_TRUE(etat_accueil().Frame_526);
  EXPECT_FALSE(etat_accueil().Frame_newoffre);
  EXPECT_EQ(panneau(3).texte, u("API 520 sans certification"));
}

TEST_F(Assistant, HoverOverAnotherMenuClearsTheSummaryOnly) {
  choisir_offre(article_courant, etat_programme, ChoixOffre::Api520Sans);
  // Hovering the utilities menu swaps the frames and blanks the summary captions. The record keeps
  // api_520 "1".
  survol_menu_accueil(MenuAccueil::Utilitaires);
  const EtatAccueil& e = etat_accueil();
  EXPECT_TRUE(e.Frame_utilitaire);
  EXPECT_FALSE(e.Frame_526);
  EXPECT_EQ(e.Label_api, QStringLiteral(" "));
  EXPECT_EQ(e.Label_texte520, QStringLiteral(" "));
  EXPECT_EQ(article_courant.api_520, QStringLiteral("1"));
}

TEST_F(Assistant, ClosingTheQuotationOnTheHomePage) {
  choisir_offre(article_courant, etat_programme, ChoixOffre::Api520Sans);
  choisir_offre(article_courant, etat_programme, ChoixOffre::Edition84);
  etat_accueil().Label_menu1 = chaine(234);
  etat_accueil().Frame_parametre = true;
  // With Label_menu1 at chaine(234), the home-page command closes the quotation: frames hidden,
  // captions blanked, menu back to "Nouvelle offre".
  nouvelle_offre_accueil();
  const EtatAccueil& e = etat_accueil();
  EXPECT_FALSE(e.Frame_526);
  EXPECT_FALSE(e.Frame_parametre);
  EXPECT_EQ(e.Label1_api526, QStringLiteral(" "));
  EXPECT_EQ(e.Label_menu1, QStringLiteral("Nouvelle offre"));
  EXPECT_TRUE(panneau(3).texte.isEmpty());
  EXPECT_TRUE(panneau(3).visible);  // emptied, still visible
}

TEST(ChangeDeTexte, FlipsTheSwitch) {
  std::int16_t bascule = -1;
  // changedetexte returns the switch's value from before the call, then flips it between -1 and 0.
  EXPECT_EQ(changedetexte(bascule), -1);
  EXPECT_EQ(bascule, 0);
  EXPECT_EQ(changedetexte(bascule), 0);
  EXPECT_EQ(bascule, -1);
}

TEST(NumeroOffre, NextQuotationNumber) {
  PorteeServices portee;
  // Each case applies its SQL to the counter table as a reset test starts it, whose last row holds
  // 0 (see NewQuotationCommand). "last row 41" makes rows 0 and 41, which gives 42.
  const struct {
    const char* nom;
    const char* sql;
    int indicateur_modif;
    std::int64_t avant;
    std::int64_t attendu;
  } cas[] = {
      {"no row", "DELETE FROM \"numoffre\"", 0, 9, 1},
      {"last row 41", "INSERT INTO \"numoffre\" VALUES (41)", 0, 9, 42},
      // An old table of several rows: the largest number counts, never a smaller one again.
      {"three rows", "INSERT INTO \"numoffre\" VALUES (50), (41)", 0, 9, 51},
      {"quotation in progress", "INSERT INTO \"numoffre\" VALUES (41)", 1, 9, 9},
      {"no row while modifying", "DELETE FROM \"numoffre\"", 1, 9, 1},
      // Past the 16-bit numbers, up to the last name the item row can hold.
      {"after 32767", "UPDATE \"numoffre\" SET \"numero\" = 32767", 0, 9, 32768},
      {"after 65535", "UPDATE \"numoffre\" SET \"numero\" = 65535", 0, 9, 65536},
      {"stored as text", "UPDATE \"numoffre\" SET \"numero\" = ' 41 '", 0, 9, 42},
      {"last one", "UPDATE \"numoffre\" SET \"numero\" = 999998", 0, 9, 999999},
  };
  // Each case gets its own Environnement and reset state, so one case's SQL does not carry into
  // the next.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Environnement env;
    test::remettre_etat_initial();
    executer(QLatin1String(c.sql));
    // indicateur_modif at 1 keeps the current number (9) while a row exists. With no row the
    // result is 1 even then.
    etat_programme.indicateur_modif = static_cast<std::int16_t>(c.indicateur_modif);
    etat_programme.numero = c.avant;
    EXPECT_TRUE(numero_offre());
    EXPECT_EQ(etat_programme.numero, c.attendu);
  }
}

// Each bad counter leaves the number at 7, returns false and shows one balloon naming the table or
// the offending value. "1e12", for instance, is reported as 1000000000000.
TEST(NumeroOffre, CounterThatCannotGiveANumberIsReported) {
  PorteeServices portee;
  std::vector<DemandeBulle> bulles;
  definir_afficheur_bulle([&](const DemandeBulle& d) {
    bulles.push_back(d);
    return false;
  });
  const struct {
    const char* nom;
    const char* sql;
    const char* dans_le_message;
  } cas[] = {
      {"no table", "DROP TABLE \"numoffre\"", "numoffre"},
      {"exponent", "UPDATE \"numoffre\" SET \"numero\" = '1e12'", "1000000000000"},
      {"text", "UPDATE \"numoffre\" SET \"numero\" = 'douze'", "douze"},
      {"fraction", "UPDATE \"numoffre\" SET \"numero\" = 41.5", "41.5"},
      {"negative", "UPDATE \"numoffre\" SET \"numero\" = -3", "-3"},
      {"one bad row of two", "INSERT INTO \"numoffre\" VALUES (NULL)", "numoffre"},
      {"numbers used up", "UPDATE \"numoffre\" SET \"numero\" = 999999", "999999"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Environnement env;
    test::remettre_etat_initial();
    executer(QLatin1String(c.sql));
    bulles.clear();
    etat_programme.numero = 7;
    EXPECT_FALSE(numero_offre());
    EXPECT_EQ(etat_programme.numero, 7);
    ASSERT_EQ(bulles.size(), 1u);
    EXPECT_TRUE(bulles[0].texte.contains(QLatin1String(c.dans_le_message)))
        << bulles[0].texte.toStdString();
  }
  definir_afficheur_bulle({});
}

TEST(Affectation, AsksForTheLetterWhenNoneIsStored) {
  // Counts how many times the workstation letter is asked for.
  int demandes = 0;
  definir_demande_lettre([&] { ++demandes; });
  const struct {
    const char* ini;
    const char* lettre;
    int demandes;
  } cas[] = {
      {"[Options]\r\ninitiale=B\r\n", "B", 0},
      {"[Options]\r\ninitiale = b \r\n", "B", 0},
      {"[Options]\r\ninitiale=\r\n", "", 1},
      {"[Options]\r\nLangue=F\r\n", "", 1},  // the default "10" is no letter
      {"[Options]\r\ninitiale=5\r\n", "", 1},
      {"[Options]\r\ninitiale=AB\r\n", "", 1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.ini);
    Environnement env;
    test::remettre_etat_initial();
    // chemin_ini points at this case's settings file before it is written and read.
    etat_programme.chemin_ini = env.ini();
    env.ecrire_ini(c.ini);
    demandes = 0;
    // A single letter under [Options] initiale is trimmed and upper-cased (" b " gives "B"). An
    // empty value, a missing key, a digit or two letters leaves lettre_poste empty and asks once.
    affectation();
    EXPECT_EQ(etat_programme.lettre_poste, QLatin1String(c.lettre));
    EXPECT_EQ(demandes, c.demandes);
  }
  definir_demande_lettre({});
}
