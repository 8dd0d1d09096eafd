/*
 * These tests check three operations on the global `article_courant` and `etat_programme`:
 * resetting an article (`remise_zero`), unloading secondary windows (`decharge_feuilles`), and
 * starting a new quotation (`nouvelle_offre`). Each test begins with `test::remettre_etat_initial`
 * so that values left by an earlier test cannot decide its result. `remplir` puts non-default
 * values in the article, so each field shows whether a reset cleared it or kept it. The window
 * tests register widgets in the `RegistreFenetres` singleton, and the quotation test installs
 * `InterfaceCadre` callbacks that count home-page redraws and record which panels were written.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "common/registre_fenetres.h"
#include "common/services.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "cadre/barre_etat.h"
#include "cadre/etat_accueil.h"
#include "cadre/fenetres.h"
#include "cadre/interface_cadre.h"
#include "quotation/nouvelle_offre.h"
#include "tests/support/etat_test.h"

using namespace orifex;

namespace {
// Gives each checked field a value unlike its reset value, so a field left unchanged proves it was
// kept. It also sets two program flags, `clic_saisie` and `choix_table`, to nonzero.
void remplir() {
  ArticleCourant& a = article_courant;
  a.api_520 = QStringLiteral("3");
  a.choixnorme = QStringLiteral("ASME VIII div.1");
  a.api_526 = QStringLiteral("95");
  a.choixcalcul = QStringLiteral("debit");
  a.fluide = QStringLiteral("Gaz");
  a.temp = QStringLiteral("20");
  a.debit = QStringLiteral("10000");
  a.valtarage = 10;
  a.kd = 0.975f;
  a.massemol = 28.96f;
  a.cp_cv = 1.4f;
  a.unite_viscosite = QStringLiteral("SSU");
  a.indicateur_unitdebit = 0;
  a.section_calculee = 10.05;
  a.offre_courante = QStringLiteral("OF12_A");
  a.item = QStringLiteral("2");
  a.quantite = 3;
  a.societe = QStringLiteral("ACME");
  a.busematiere = QStringLiteral("316L");
  a.bruit30 = 80;
  a.remarques = QStringLiteral("x");
  a.eau_surchauffee = QStringLiteral("Oui");
  a.temp_comparaison = 50;
  a.choix_source_pt = 1;
  etat_programme.clic_saisie = 1;
  etat_programme.choix_table = 3;
}
}  // namespace

// With `false` as the third argument, the reset blanks the entry fields to their own defaults.
// Mode choices, quotation header and the rating-viewer switches keep the values `remplir` gave
// them.
TEST(RemiseZero, ResetValuesAndWhatCarriesOver) {
  test::remettre_etat_initial();
  remplir();
  remise_zero(article_courant, etat_programme, false);
  const ArticleCourant& a = article_courant;
  EXPECT_EQ(a.debit, QStringLiteral("  "));
  EXPECT_EQ(a.unite_cpression, QStringLiteral("0"));
  EXPECT_EQ(a.valdiscrupt, 1.0f);
  EXPECT_EQ(a.cp_cv, 1.001f);
  EXPECT_EQ(a.indicateur_unitdebit, 1);
  EXPECT_EQ(a.unite_viscosite, QStringLiteral("Centipoises"));
  EXPECT_EQ(a.fluide, QStringLiteral(" "));
  EXPECT_EQ(a.kd, 0.0f);
  EXPECT_EQ(a.massemol, 0.0f);
  EXPECT_EQ(static_cast<double>(a.section_calculee), 0.0);
  EXPECT_TRUE(a.remarques.isEmpty());
  EXPECT_TRUE(a.eau_surchauffee.isEmpty());
  // Mode choices, relieving temperature, quotation header, company and kept members stay.
  EXPECT_EQ(a.api_520, QStringLiteral("3"));
  EXPECT_EQ(a.api_526, QStringLiteral("95"));
  EXPECT_EQ(a.choixcalcul, QStringLiteral("debit"));
  EXPECT_EQ(a.temp, QStringLiteral("20"));
  EXPECT_EQ(a.offre_courante, QStringLiteral("OF12_A"));
  EXPECT_EQ(a.item, QStringLiteral("2"));
  EXPECT_EQ(a.quantite, 3);
  EXPECT_EQ(a.societe, QStringLiteral("ACME"));
  EXPECT_EQ(a.busematiere, QStringLiteral("316L"));
  EXPECT_EQ(a.bruit30, 80.0f);
  // The main frame's reset leaves the rating viewer's switches.
  EXPECT_EQ(a.temp_comparaison, 50.0f);
  EXPECT_EQ(a.choix_source_pt, 1.0f);
  // Unlike the kept article members, these two program flags are cleared by the reset.
  EXPECT_EQ(etat_programme.clic_saisie, 0);
  EXPECT_EQ(etat_programme.choix_table, 0);
}

TEST(RemiseZero, AddingAnItemKeepsKd) {
  test::remettre_etat_initial();
  remplir();
  // With `ajout_item` set, `kd` survives the reset at 0.975, while the other members still take
  // their reset values.
  etat_programme.ajout_item = 1;
  remise_zero(article_courant, etat_programme, false);
  EXPECT_EQ(article_courant.kd, 0.975f);
  // massemol and indicateur_unitdebit have reset values of their own.
  EXPECT_EQ(article_courant.massemol, 0.0f);
  EXPECT_EQ(article_courant.indicateur_unitdebit, 1);
}

TEST(RemiseZero, ModificationFlagAndHomePageTwin) {
  // In each case `indicateur_modif` goes from `avant` to `apres`: 1 stays 1, 2 becomes 0, and 0
  // stays 0.
  const struct {
    std::int16_t avant;
    std::int16_t apres;
  } cas[] = {{1, 1}, {2, 0}, {0, 0}};
  for (const auto& c : cas) {
    test::remettre_etat_initial();
    etat_programme.indicateur_modif = c.avant;
    remise_zero(article_courant, etat_programme, false);
    EXPECT_EQ(etat_programme.indicateur_modif, c.apres);
  }
  // Passing `true` also clears `temp_comparaison` and `choix_source_pt`, which the call with
  // `false` leaves at 50 and 1.
  test::remettre_etat_initial();
  remplir();
  remise_zero(article_courant, etat_programme, true);
  EXPECT_EQ(article_courant.temp_comparaison, 0.0f);
  EXPECT_EQ(article_courant.choix_source_pt, 0.0f);
}

// The list holds 49 names in a fixed order. The loop checks that the menu windows and the other
// named ones are never in it, so unloading leaves them open.
TEST(DechargeFeuilles, FortyNineWindowsInOrder) {
  const QStringList& noms = feuilles_secondaires();
  EXPECT_EQ(noms.size(), 49);
  EXPECT_EQ(noms.first(), QStringLiteral("Feuille_accessoire"));
  EXPECT_EQ(noms.last(), QStringLiteral("Feuille_calculeausurchauffee"));
  for (const char* jamais : {"Feuille_menu", "Feuille_menu1", "Feuille_mdigaz", "Feuille_info",
                             "Feuille_isocoeff", "Feuille_kdasme", "Feuille_formulegazkgiso"}) {
    EXPECT_FALSE(noms.contains(QLatin1String(jamais))) << jamais;
  }
}

// `Feuille_calcul` is registered before `Feuille_accessoire`, yet `accessoire` is unloaded first.
// That matches the list's order, not the order of registration. `Feuille_mdigaz` is not in the
// list, so it stays loaded.
TEST(DechargeFeuilles, UnloadsOnlySecondaryWindowsAndConvertsToEnglish) {
  test::remettre_etat_initial();
  RegistreFenetres& r = RegistreFenetres::instance();
  auto* calcul = new QWidget;
  auto* gaz = new QWidget;
  QStringList ordre;
  r.enregistrer(QStringLiteral("Feuille_calcul"), calcul,
                [&ordre](QObject* o) { ordre << QStringLiteral("calcul"); delete o; });
  r.enregistrer(QStringLiteral("Feuille_accessoire"), new QWidget,
                [&ordre](QObject* o) { ordre << QStringLiteral("accessoire"); delete o; });
  r.enregistrer(QStringLiteral("Feuille_mdigaz"), gaz);
  article_courant.soufflet = QStringLiteral("Oui");
  article_courant.visessai = QStringLiteral("Non");
  article_courant.matierejt = QStringLiteral("Métal/Métal");

  decharge_feuilles(article_courant);  // French interface: no conversion
  EXPECT_EQ(ordre, (QStringList{QStringLiteral("accessoire"), QStringLiteral("calcul")}));
  EXPECT_FALSE(r.chargee(QStringLiteral("Feuille_calcul")));
  EXPECT_TRUE(r.chargee(QStringLiteral("Feuille_mdigaz")));
  EXPECT_EQ(article_courant.soufflet, QStringLiteral("Oui"));

  // With `ecran` set to 1100, the same call turns the kept French answers into their English
  // forms, for example "Oui" into "Yes" and "Métal/Métal" into "Metal/Metal".
  langue_programme().ecran = 1100;
  decharge_feuilles(article_courant);  // nothing left to unload: only the conversion
  EXPECT_EQ(article_courant.soufflet, QStringLiteral("Yes"));
  EXPECT_EQ(article_courant.visessai, QStringLiteral("No"));
  EXPECT_EQ(article_courant.matierejt, QStringLiteral("Metal/Metal"));
  EXPECT_TRUE(r.chargee(QStringLiteral("Feuille_mdigaz")));
  // `Feuille_mdigaz` is unloaded by hand because `decharge_feuilles` never does it.
  r.decharger(QStringLiteral("Feuille_mdigaz"));
  QApplication::processEvents();
}

TEST(NouvelleOffre, ClosesTheQuotationAndTheEntryWindows) {
  test::remettre_etat_initial();
  RegistreFenetres& r = RegistreFenetres::instance();
  r.enregistrer(QStringLiteral("Feuille_mdigaz"), new QWidget);
  r.enregistrer(QStringLiteral("Feuille_mdiliquide"), new QWidget);
  r.enregistrer(QStringLiteral("Feuille_data"), new QWidget);
  // The frame's one interface shows what closing the quotation did to its home page and panels.
  int redessins = 0;
  QList<int> panneaux_montres;
  InterfaceCadre cadre;
  cadre.redessiner_accueil = [&redessins] { ++redessins; };
  cadre.afficher_panneau = [&panneaux_montres](int n, const PanneauEtat&) { panneaux_montres << n; };
  definir_interface_cadre(cadre);
  EtatAccueil& accueil = etat_accueil();
  accueil.Frame_newoffre = true;
  accueil.Frame_fluide = true;
  accueil.Frame_parametre = true;
  accueil.Label_api = QStringLiteral("API 520");
  accueil.Label_menu1 = QStringLiteral("   Ajout d'un item");
  ecrire_panneau(5, QStringLiteral("Débit"));
  // Clears the entry made by `ecrire_panneau(5, …)`, so only the panels that `nouvelle_offre`
  // writes are recorded.
  panneaux_montres.clear();
  etat_programme.indicateur_modif = 1;
  etat_programme.table_existe = 1;
  etat_programme.ajout_item = 1;
  etat_programme.compteur_passage = 4;
  etat_programme.index_unites_gaz = {1, 2, 3, 0, 0, 1, 2};
  etat_programme.numero = 12;
  etat_programme.lettre_poste = QStringLiteral("A");
  // `ajout_item` is 1 here, which on its own keeps `kd` through a reset. `kd` ending at 0 shows
  // that `nouvelle_offre` reset the article as for a new quotation. `numero` and `lettre_poste`
  // are set so the test can show they survive.
  article_courant.kd = 0.9f;

  nouvelle_offre(article_courant, etat_programme);

  EXPECT_TRUE(r.chargees().isEmpty());
  EXPECT_FALSE(accueil.Frame_newoffre);
  EXPECT_FALSE(accueil.Frame_fluide);
  EXPECT_FALSE(accueil.Frame_parametre);
  EXPECT_EQ(accueil.Label_api, QStringLiteral(" "));
  // `Label_menu1` is set from `chaine(6)`, not blanked to a space like `Label_api`.
  EXPECT_EQ(accueil.Label_menu1, chaine(6));
  // Only one redraw or more is required, because the test does not fix how many happen.
  EXPECT_GE(redessins, 1);
  // Panels 7 to 3 emptied in that order, still visible.
  EXPECT_EQ(panneaux_montres, (QList<int>{7, 6, 5, 4, 3}));
  // Panel 5 loses the text written before, but it stays visible.
  EXPECT_EQ(panneau(5).texte, QString());
  EXPECT_TRUE(panneau(5).visible);
  EXPECT_EQ(etat_programme.indicateur_modif, 0);
  EXPECT_EQ(etat_programme.table_existe, 0);
  EXPECT_EQ(etat_programme.ajout_item, 0);
  EXPECT_EQ(etat_programme.compteur_passage, 0);
  EXPECT_EQ(etat_programme.index_unites_gaz, (std::array<std::int16_t, 7>{}));
  EXPECT_EQ(article_courant.kd, 0.0f);  // the reset ran as for a new quotation
  EXPECT_EQ(etat_programme.numero, 12);
  EXPECT_EQ(etat_programme.lettre_poste, QStringLiteral("A"));
  definir_interface_cadre({});
  // Restores the home-page state, so the frame flags and labels set here do not reach later tests.
  etat_accueil() = EtatAccueil{};
  QApplication::processEvents();
}
