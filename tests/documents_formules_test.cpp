// The formula windows as data: which picture an item prints, the values each window shows for
// the air, steam and liquid examples, the captions and marks of the codes, and the record left
// as it was.
#include <gtest/gtest.h>

#include <QLocale>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <ios>

#include "common/langue.h"
#include "common/noms_fenetres.h"
#include "documents/equations.h"
#include "documents/formules.h"
#include "affaire/article.h"
#include "tests/support/etat_test.h"
#include "tests/support/exemples.h"

using namespace orifex;

namespace {

ArticleCourant air(const char* code = "1") { return test::exemple_air(code); }
ArticleCourant vapeur(const char* code = "1") { return test::exemple_vapeur(code); }
ArticleCourant liquide(const char* code = "2") { return test::exemple_liquide(code); }

QString valeur(const VueFormule& v, const char* ligne) {
  const LigneFormule* l = v.ligne(QLatin1String(ligne));
  return l ? l->valeur : QStringLiteral("<none>");
}
QString legende(const VueFormule& v, const char* ligne) {
  const LigneFormule* l = v.ligne(QLatin1String(ligne));
  return l ? l->legende : QStringLiteral("<none>");
}

class Formules : public ::testing::Test {
 protected:
  void SetUp() override { test::remettre_etat_initial(); }
};

}  // namespace

TEST_F(Formules, ChaqueImageEstLEquationDUneFenetre) {
  // Sixteen pictures, each the equation of one window.
  EXPECT_EQ(fichiers_formules().size(), 16);
  for (const QString& f : fichiers_formules()) {
    EXPECT_TRUE(est_fenetre_formule(fenetre_du_fichier(f))) << f.toStdString();
  }
  EXPECT_EQ(noms_fenetres_formule().size(), 20);
}

// The pictures the build typesets into the program folder are read by whoever runs the
// program there, as every other file of the folder: a note that draws one must not stop for
// another user of an installed folder (the install keeps the modes).
TEST_F(Formules, LesImagesDuDossierProgrammeSontLisiblesParTous) {
  const QDir dossier(QStringLiteral(ORIFEX_BIN_DIR));
  for (const QString& f : fichiers_formules()) {
    const QFileInfo image(dossier.filePath(f));
    ASSERT_TRUE(image.exists()) << f.toStdString();
    const QFile::Permissions p = image.permissions();
    EXPECT_TRUE(p.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                            QFile::ReadOther))
        << f.toStdString() << " mode " << std::hex << int(p);
    EXPECT_FALSE(p & (QFile::WriteGroup | QFile::WriteOther | QFile::ExeOwner))
        << f.toStdString() << " mode " << std::hex << int(p);
  }
}

// The rupture disc factor is API 520's Kc, as the documents print it, in both languages and in
// the formula windows that show it (gas, liquid): the caption beside a value names the symbol
// the equation beside it writes, and no equation writes the Kq of old.
TEST_F(Formules, LeCoefficientDeDisqueDeRuptureSeNommeKc) {
  const QRegularExpression kq(QStringLiteral("\\bKq\\b"));
  const QRegularExpression kc(QStringLiteral("\\bKc\\b"));
  int avec_disque = 0;
  for (const char* langue : {"F", "A"}) {
    SCOPED_TRACE(langue);
    definir_langue(QLatin1String(langue));
    const std::pair<QLatin1String, ArticleCourant> cas[] = {
        {fenetres::Feuille_formulegazkg, air()},
        {fenetres::Feuille_formuleliqm3avec, liquide()}};
    for (const auto& [nom, article] : cas) {
      const QString l = legende(vue_formule(nom, article), "Label_kq");
      EXPECT_TRUE(l.endsWith(QStringLiteral("[Kc]"))) << nom.data() << ": " << l.toStdString();
      EXPECT_FALSE(l.contains(QStringLiteral("Kq"))) << nom.data() << ": " << l.toStdString();
    }
    for (const QString& nom : noms_fenetres_formule()) {
      const VueFormule v = vue_formule(nom, air());
      EXPECT_FALSE(v.equation.contains(kq)) << nom.toStdString() << ": " << v.equation.toStdString();
      if (!v.ligne(QStringLiteral("Label_kq"))) continue;
      ++avec_disque;
      EXPECT_TRUE(v.equation.contains(kc)) << nom.toStdString() << ": " << v.equation.toStdString();
      EXPECT_TRUE(legende(v, "Label_kq").endsWith(QStringLiteral("[Kc]"))) << nom.toStdString();
    }
  }
  // The gas and liquid windows, sizing and imposed orifice: 16 in each language.
  EXPECT_EQ(avec_disque, 32);
  definir_langue(QStringLiteral("F"));
}

// The pictures the printed pages show are the build's typesetting of the windows' equations as
// they stand now: the picture of a window whose equation changed is made again.
TEST_F(Formules, LesImagesImprimeesSontLesEquationsDesFenetres) {
  const QDir dossier(QStringLiteral(ORIFEX_BIN_DIR));
  for (const QString& f : fichiers_formules()) {
    const QImage lue(dossier.filePath(f));
    ASSERT_FALSE(lue.isNull()) << f.toStdString();
    const QImage attendue =
        equations::image(equation_fenetre(fenetre_du_fichier(f)), lue.size())
            .convertToFormat(QImage::Format_Grayscale8);
    EXPECT_EQ(lue.convertToFormat(QImage::Format_Grayscale8), attendue) << f.toStdString();
  }
}

TEST_F(Formules, ExemplesDAirDeVapeurEtDeLiquide) {
  const VueFormule gaz = vue_formule(fenetres::Feuille_formulegazkg, air());
  EXPECT_EQ(gaz.titre, QStringLiteral("Formule de calcul section Gaz en Kg/H"));
  EXPECT_EQ(valeur(gaz, "Label_debit"), QStringLiteral("10000"));
  EXPECT_EQ(valeur(gaz, "Label_temperature"), QStringLiteral("293.15"));
  EXPECT_EQ(valeur(gaz, "Label_constante"), QStringLiteral("356.06"));
  EXPECT_EQ(valeur(gaz, "Label_pression"), QStringLiteral("12"));
  EXPECT_EQ(valeur(gaz, "Label_masse"), QStringLiteral("28.97"));
  EXPECT_EQ(valeur(gaz, "Label_kd"), QStringLiteral("0.975"));
  EXPECT_EQ(valeur(gaz, "Label_section"), QStringLiteral("10.05"));
  EXPECT_EQ(valeur(gaz, "Label_section_sq"), QStringLiteral("1.558"));
  EXPECT_EQ(gaz.bouton_fermer, QStringLiteral("Cmd_suite"));
  EXPECT_TRUE(gaz.equation.startsWith(QStringLiteral("A = 1.316")));

  const VueFormule vap = vue_formule(fenetres::Feuille_formulevapeur, vapeur());
  EXPECT_EQ(valeur(vap, "Label_debit"), QStringLiteral("1000"));
  EXPECT_EQ(valeur(vap, "Label_pression"), QStringLiteral("12"));
  EXPECT_EQ(valeur(vap, "Label_ksh"), QStringLiteral("1"));
  EXPECT_EQ(valeur(vap, "Label_kn"), QStringLiteral("1"));
  EXPECT_EQ(valeur(vap, "Label_section"), QStringLiteral("1.63"));
  EXPECT_EQ(valeur(vap, "Label_c"), QStringLiteral("<none>"));
  EXPECT_EQ(vap.bouton_fermer, QStringLiteral("Cmd_sectvap"));

  const VueFormule liq = vue_formule(fenetres::Feuille_formuleliqm3avec, liquide());
  EXPECT_EQ(legende(liq, "Label_debit"), QStringLiteral("Débit en L/H   [Q]"));
  EXPECT_EQ(valeur(liq, "Label_debit"), QStringLiteral("10000"));
  EXPECT_EQ(legende(liq, "Label_cpression"), chaine(370));
  EXPECT_EQ(valeur(liq, "Label_p1"), QStringLiteral("11"));  // p1 × set pressure
  EXPECT_EQ(valeur(liq, "Label_kd"), QStringLiteral("0.65"));
  EXPECT_EQ(valeur(liq, "Label_section"), QStringLiteral("0.911"));
  EXPECT_EQ(valeur(liq, "Label_section_sq"), QStringLiteral("0.141"));
  EXPECT_EQ(liq.ligne(QStringLiteral("Label_kp")), nullptr);
}

TEST_F(Formules, OrificeImposeMontreLaCapaciteEtLaSectionChoisie) {
  ArticleCourant a = air();
  a.choixcalcul = QStringLiteral("Orifice impose");
  a.debitmaxi = 11798.73f;
  a.s9 = 11.86f;
  a.s9_sq = 1.838f;
  const VueFormule v = vue_formule(fenetres::Feuille_formulegazkgimpo, a);
  EXPECT_EQ(valeur(v, "Label_debit"), QStringLiteral("11798.73"));
  EXPECT_EQ(valeur(v, "Label_section"), QStringLiteral("11.86"));
  EXPECT_EQ(valeur(v, "Label_section_sq"), QStringLiteral("1.838"));
  EXPECT_TRUE(v.equation.startsWith(QStringLiteral("W = A")));
  // ISO windows give mm²: 11.86 cm² is 1186 mm².
  a.api_520 = QStringLiteral("4");
  EXPECT_EQ(valeur(vue_formule(fenetres::Feuille_formulegazkgisoimpo, a), "Label_section"),
            QStringLiteral("1186"));
  ArticleCourant b = air("4");
  b.section_calculee = 10.0698;
  EXPECT_EQ(valeur(vue_formule(fenetres::Feuille_formulegazkgiso, b), "Label_section"),
            QStringLiteral("1006.98"));
}

TEST_F(Formules, LegendesEtMarquesDesCodes) {
  // ASME: Kd × 0.9 said in the caption, the mark shown; code 2 has neither.
  VueFormule v = vue_formule(fenetres::Feuille_formulegazkg, air("3"));
  EXPECT_EQ(legende(v, "Label_kd"), chaine(356) + QStringLiteral(" *0.9"));
  EXPECT_EQ(v.tampon, Tampon::asme);
  EXPECT_TRUE(v.tampon_visible);
  v = vue_formule(fenetres::Feuille_formuleliqkgavec, liquide("2"));
  EXPECT_EQ(legende(v, "Label_kd"), chaine(356));
  EXPECT_FALSE(v.tampon_visible);
  // ISO gas at 0.5 bar g: the overpressure is in bar.
  ArticleCourant iso = air("4");
  iso.valtarage = 0.5f;
  v = vue_formule(fenetres::Feuille_formulegazkgiso, iso);
  EXPECT_EQ(legende(v, "Label_surpression"), QStringLiteral("Surpression Bar eff."));
  EXPECT_EQ(legende(v, "Label_kd"), chaine(553));
  EXPECT_EQ(v.tampon, Tampon::aucun);
  iso.valtarage = 10;
  EXPECT_EQ(legende(vue_formule(fenetres::Feuille_formulegazkgiso, iso), "Label_surpression"),
            chaine(353));
  // Steam ISO always shows the ISO mark, never ASME's; so does liquid ISO.
  for (const QString& nom : {QString(fenetres::Feuille_formulevapeuriso),
                             QString(fenetres::Feuille_formulevapeurisoimpo)}) {
    v = vue_formule(nom, vapeur("4"));
    EXPECT_EQ(v.tampon, Tampon::iso) << nom.toStdString();
    EXPECT_TRUE(v.tampon_visible) << nom.toStdString();
  }
  v = vue_formule(fenetres::Feuille_formuleliqkgiso, liquide("4"));
  EXPECT_EQ(v.tampon, Tampon::iso);
  EXPECT_TRUE(v.tampon_visible);
  // English captions follow the interface language.
  definir_langue(QStringLiteral("A"));
  v = vue_formule(fenetres::Feuille_formulegaznm, air());
  EXPECT_EQ(v.titre, QStringLiteral("Gas sizing in Nm3/H"));
  EXPECT_EQ(legende(v, "Label_debit"), QStringLiteral("Flow in Nm3/H   [W]"));
  EXPECT_EQ(v.bouton_fermer, QStringLiteral("Cmd_quitter"));
}

TEST_F(Formules, LeRecordResteCommeIlEtait) {
  // A viscosity factor never computed shows as 1; the ISO imposed-orifice window takes its
  // full-lift factor from the overpressure; neither is written back.
  ArticleCourant a = liquide("4");
  a.choixcalcul = QStringLiteral("Orifice impose");
  a.kw = 0;
  a.p1 = 1.25f;
  a.valsurpression = 10;
  a.valcpression = 1.5f;
  a.volumemassique = 0.00100123456f;
  a.s9 = 0.95f;
  const ArticleCourant avant = a;
  const VueFormule v = vue_formule(fenetres::Feuille_formuleliqkgiso_orifice, a);
  EXPECT_EQ(valeur(v, "Label_kv"), QStringLiteral("1"));
  EXPECT_EQ(valeur(v, "Label_p1"), QStringLiteral("12"));  // 1.1 × 10 + 1
  EXPECT_EQ(valeur(v, "Label_cpression"), QStringLiteral("2.5"));
  EXPECT_EQ(valeur(v, "Label_volume"), QStringLiteral("0.00100123"));
  {
    // On screen with a point whatever the regional settings: never "0,00100123".
    const QLocale avant_locale;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const VueFormule f = vue_formule(fenetres::Feuille_formuleliqkgiso_orifice, a);
    QLocale::setDefault(avant_locale);
    EXPECT_EQ(valeur(f, "Label_volume"), QStringLiteral("0.00100123"));
  }
  EXPECT_EQ(valeur(v, "Label_section"), QStringLiteral("95"));
  EXPECT_EQ(a.kw, avant.kw);
  EXPECT_EQ(a.p1, avant.p1);
  EXPECT_EQ(a.valcpression, avant.valcpression);
  // The sizing twin keeps the record's p1.
  a.choixcalcul = QStringLiteral("debit");
  EXPECT_EQ(valeur(vue_formule(fenetres::Feuille_formuleliqkgiso, a), "Label_p1"),
            QStringLiteral("13.5"));
}

TEST_F(Formules, LEquationEstDessinee) {
  const QImage img = equations::image(equation_fenetre(fenetres::Feuille_formulegazkg),
                                      QSize(400, 110));
  ASSERT_EQ(img.size(), QSize(400, 110));
  int noirs = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) noirs += qGray(img.pixel(x, y)) < 128;
  }
  EXPECT_GT(noirs, 500);
  // A fraction is taller than its line, a root wider than what it holds.
  EXPECT_GT(equations::taille(QStringLiteral("A = Q / B"), 20).height(),
            equations::taille(QStringLiteral("A = Q × B"), 20).height() * 1.5);
  EXPECT_GT(equations::taille(QStringLiteral("√G"), 20).width(),
            equations::taille(QStringLiteral("G"), 20).width());
}

// Flashing superheated water of 10 000 kg/h: 9 000 kg/h of water through 0.97 cm², 1 000 kg/h
// of flashed steam through 2.33 cm², 3.3 cm² in all. Each sizing window shows its own part
// beside its own equation; the totals fit neither.
TEST_F(Formules, EauSurchauffeeChaquePartieAvecSonEquation) {
  ArticleCourant a = liquide("2");
  a.eau_surchauffee = QStringLiteral("Oui");
  a.nomgaz = QStringLiteral("EAU SURCHAUFFEE");
  a.indicateur_unitdebit = 1;
  a.valdebit = 10000;
  a.section_calculee = 3.3;
  a.debit_eau_flash = 9000;
  a.section_liquide_flash = 0.97f;
  a.debit_vapeur_flash = 1000;
  a.section_vapeur_flash = 2.33;
  const VueFormule eau = vue_formule(fenetres::Feuille_formuleliqkgavec, a);
  EXPECT_EQ(valeur(eau, "Label_debit"), QStringLiteral("9000"));
  EXPECT_EQ(valeur(eau, "Label_section"), QStringLiteral("0.97"));
  const VueFormule vapeur = vue_formule(fenetres::Feuille_formulevapeur, a);
  EXPECT_EQ(valeur(vapeur, "Label_debit"), QStringLiteral("1000"));
  EXPECT_EQ(valeur(vapeur, "Label_section"), QStringLiteral("2.33"));
  // Plain water keeps its own values.
  a.eau_surchauffee.clear();
  EXPECT_EQ(valeur(vue_formule(fenetres::Feuille_formuleliqkgavec, a), "Label_debit"),
            QStringLiteral("10000"));
}
