// The number forms of the printed documents and the printing-language table of the option texts.
#include <gtest/gtest.h>

#include <QLocale>

#include "common/langue.h"
#include "documents/format_nombres.h"
#include "affaire/article.h"

using namespace orifex;
using namespace orifex::documents;

namespace {
struct LocaleC : ::testing::Test {
  void SetUp() override { QLocale::setDefault(QLocale::c()); }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }
};
}  // namespace

TEST_F(LocaleC, NombreGeneralDUnSimple) {
  const struct {
    float v;
    const char* attendu;
  } cas[] = {
      {0.f, " 0 "},          {10.f, " 10 "},           {12.5f, " 12.5 "},
      {0.5f, " 0.5 "},       {-0.25f, "-0.25 "},       {-3.f, "-3 "},
      {1.1f, " 1.1 "},       {3.013f, " 3.013 "},      {1234567.f, " 1234567 "},
      {12345678.f, " 1.234568E+07 "}, {0.0001f, " 0.0001 "}, {0.00001f, " 1E-05 "},
      {0.3333333f, " 0.3333333 "},    {0.975f, " 0.975 "},
  };
  for (const auto& c : cas) EXPECT_EQ(nombre_general(c.v), QString::fromUtf8(c.attendu)) << c.v;
}

TEST_F(LocaleC, NombreGeneralDesAutresTypes) {
  EXPECT_EQ(nombre_general(0.1 + 0.2), QStringLiteral(" 0.3 "));
  EXPECT_EQ(nombre_general(Monnaie(1250.5)), QStringLiteral(" 1250.5 "));
  EXPECT_EQ(nombre_general(Monnaie(0.1234)), QStringLiteral(" 0.1234 "));
  EXPECT_EQ(nombre_general(Monnaie(-2.0)), QStringLiteral("-2 "));
  EXPECT_EQ(nombre_general(3), QStringLiteral(" 3 "));
  EXPECT_EQ(nombre_general(std::int16_t{-12}), QStringLiteral("-12 "));
  EXPECT_EQ(texte_nombre(0.5f), QStringLiteral("0.5"));
  EXPECT_EQ(texte_nombre(Monnaie(2.3456)), QStringLiteral("2.3456"));
}

// A small quantity printed with the digits the calculation used, never in exponent form; an
// area in cm² held as a single turned into mm² by its shown digits.
TEST_F(LocaleC, ChiffresSignificatifsEtMillimetresCarres) {
  const struct {
    double v;
    const char* attendu;
  } cas[] = {{1.0 / 850.0, " 0.00117647 "}, {1.0 / 13600.0, " 0.0000735294 "},
             {0.001, " 0.001 "},            {12.5, " 12.5 "},
             {0.0009999999, " 0.001 "},     {-0.25, "-0.25 "},
             {0, " 0 "}};
  for (const auto& c : cas)
    EXPECT_EQ(nombre_significatif(c.v, 6), QString::fromUtf8(c.attendu)) << c.v;
  const struct {
    float cm2;
    const char* mm2;
  } aires[] = {{8.86f, " 886 "}, {0.7182f, " 71.82 "}, {0.182f, " 18.2 "}, {12.0f, " 1200 "},
               {0.0001f, " 0.01 "}};
  for (const auto& c : aires)
    EXPECT_EQ(nombre_general(cm2_en_mm2(c.cm2)), QString::fromUtf8(c.mm2)) << c.cm2;
}

// On a computer set to French a printed page reads one way: every number with a point (the
// computed ones as the texts typed in the boxes), never "1.5" beside "8,84" nor ",975"; only
// the windows' digit patterns keep the regional separator.
TEST_F(LocaleC, SeparateurDesReglagesRegionaux) {
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  // On screen, a point, as the boxes take it.
  EXPECT_EQ(texte_nombre(4.79f), QStringLiteral("4.79"));
  EXPECT_EQ(texte_nombre(Monnaie(2.3456)), QStringLiteral("2.3456"));
  EXPECT_EQ(nombre_general(12.5f), QStringLiteral(" 12.5 "));
  EXPECT_EQ(nombre_general(8.84f), QStringLiteral(" 8.84 "));
  EXPECT_EQ(nombre_general(0.975f), QStringLiteral(" 0.975 "));
  EXPECT_EQ(nombre_general(Monnaie(0.975)), QStringLiteral(" 0.975 "));
  EXPECT_EQ(nombre_significatif(1.0 / 850.0, 6), QStringLiteral(" 0.00117647 "));
  EXPECT_EQ(format_motif(0.5, QStringLiteral("#####0.00"), QLatin1Char('.')),
            QStringLiteral("0.50"));
  // A stored text typed with a comma prints with a point; any other text as it stands.
  EXPECT_EQ(texte_imprime(QStringLiteral("8,84")), QStringLiteral("8.84"));
  EXPECT_EQ(texte_imprime(QStringLiteral("1.5")), QStringLiteral("1.5"));
  EXPECT_EQ(texte_imprime(QStringLiteral("1,5,2")), QStringLiteral("1,5,2"));
  EXPECT_EQ(texte_imprime(QStringLiteral("Inconnu")), QStringLiteral("Inconnu"));
  EXPECT_EQ(format_motif(1250, QStringLiteral("#####0.00")), QStringLiteral("1250,00"));
  EXPECT_EQ(format_texte(QStringLiteral("12,5"), QStringLiteral("######.00")),
            QStringLiteral("12,50"));
}

TEST_F(LocaleC, Motifs) {
  const struct {
    double v;
    const char* motif;
    const char* attendu;
  } cas[] = {
      {1250, "#####0.00", "1250.00"},     {0.5, "#####0.00", "0.50"},
      {0.5, "######.00", ".50"},          {1250, "######.00", "1250.00"},
      {2.345, "#####0.00", "2.35"},       {-2.345, "#####0.00", "-2.35"},
      {0.123456789, "0.########", "0.12345679"}, {3, "0.########", "3."},
      {0, "######.00", ".00"},            {7, "0", "7"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(format_motif(c.v, QString::fromUtf8(c.motif)), QString::fromUtf8(c.attendu))
        << c.v << " " << c.motif;
  EXPECT_EQ(format_texte(QString(), QStringLiteral("######.00")), QString());
  EXPECT_EQ(format_texte(QStringLiteral(" 1250 "), QStringLiteral("######.00")),
            QStringLiteral("1250.00"));
  EXPECT_EQ(format_texte(QStringLiteral("sur devis"), QStringLiteral("######.00")),
            QStringLiteral("sur devis"));
  EXPECT_DOUBLE_EQ(arrondi_motif(0.123456789, 8), 0.12345679);
}

// The units of the lists and the captions as an engineer writes them on the documents; the
// stored texts keep reading, only the printing writes them so.
TEST(UnitesImprimees, CommeUnIngenieurLesEcrit) {
  const struct {
    const char* stocke;
    const char* imprime;
  } cas[] = {
      {"Kg/H", "kg/h"},         {"Lbs/H", "lb/h"},          {"Kg/S", "kg/s"},
      {"Tonnes/H", "t/h"},      {"M3/H", "m³/h"},           {"Nm3/H", "Nm³/h"},
      {"Litre/H", "l/h"},       {"Liter/H", "l/h"},         {"SCFM", "SCFM"},
      {"USGPM", "USGPM"},       {"Cm2", "cm²"},             {"mm2", "mm²"},
      {"Sq inch", "in²"},       {"Pouce carré", "in²"},     {"°Kelvin", "K"},
      {"°Celsius", "°C"},       {"°Fahrenheit", "°F"},      {"°C", "°C"},
      {"Kg/Cm2(G)", "kg/cm²(G)"}, {"Dan/Cm2 eff.", "daN/cm² eff."}, {"Bar eff.", "Bar eff."},
      {"Flow in Kg/H", "Flow in kg/h"}, {"Débit en Nm3/H", "Débit en Nm³/h"},
      {"Débit en L/H", "Débit en l/h"}, {"Surpression %", "Surpression %"},
      {"Kelvin 3M3/Hx", "Kelvin 3M3/Hx"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(unite_imprimee(QString::fromUtf8(c.stocke)), QString::fromUtf8(c.imprime))
        << c.stocke;
}

TEST(ConverseImpression, TableDansLesDeuxSens) {
  // Every row, from either language, to each printing language and back.
  for (const ConversionOption& c : table_conversion_options()) {
    for (const QString& depart : c.reconnus) {
      for (int langue : {kFrancais, kAnglais}) {
        ArticleCourant a;
        // The yes/no rows and the named rows share levier: fill only the member of this row.
        QString* m = nullptr;
        switch (c.membre) {
          case MembreOption::levier: m = &a.levier; break;
          case MembreOption::visessai: m = &a.visessai; break;
          case MembreOption::nace: m = &a.nace; break;
          case MembreOption::stellite: m = &a.stellite; break;
          case MembreOption::etat_chapeau: m = &a.etat_chapeau; break;
          case MembreOption::matierejt: m = &a.matierejt; break;
          case MembreOption::ressort: m = &a.ressort; break;
        }
        *m = depart;
        converse_impression(a, langue);
        EXPECT_EQ(*m, langue == kFrancais ? c.francais : c.anglais) << depart.toStdString();
        converse_impression(a, langue == kFrancais ? kAnglais : kFrancais);
        EXPECT_EQ(*m, langue == kFrancais ? c.anglais : c.francais) << depart.toStdString();
      }
    }
  }
}

TEST(ConverseImpression, CasDuDocument) {
  ArticleCourant a;
  a.levier = QStringLiteral("Screwed cap");
  a.visessai = QStringLiteral("Oui");
  a.nace = QStringLiteral("Nace");
  a.stellite = QStringLiteral("Stellited");
  a.etat_chapeau = QStringLiteral("Fermé");
  a.matierejt = QStringLiteral("Métal/Métal");
  a.ressort = QStringLiteral("Carbone steel");
  a.chapeaumatiere = QStringLiteral("Fonte");
  converse_impression(a, kFrancais);
  EXPECT_EQ(a.levier, QStringLiteral("Capuchon vissé"));
  EXPECT_EQ(a.visessai, QStringLiteral("OUI"));
  EXPECT_EQ(a.nace, QStringLiteral("Norme Nace"));
  EXPECT_EQ(a.stellite, QStringLiteral("Stellité"));
  EXPECT_EQ(a.ressort, QStringLiteral("Acier carbone"));
  converse_impression(a, kAnglais);
  EXPECT_EQ(a.levier, QStringLiteral("Screwed cap"));
  EXPECT_EQ(a.visessai, QStringLiteral("Yes"));
  EXPECT_EQ(a.nace, QStringLiteral("Nace code"));
  EXPECT_EQ(a.etat_chapeau, QStringLiteral("Close"));
  EXPECT_EQ(a.matierejt, QStringLiteral("Metal/Metal"));
  EXPECT_EQ(a.ressort, QStringLiteral("Carbon Steel"));
  EXPECT_EQ(a.chapeaumatiere, QStringLiteral("Fonte"));  // not an option text
  // The spring as the English list shows it, and as items saved before kept it.
  for (const char* ressort : {"Carbon steel", "Carbone steel"}) {
    a.ressort = QLatin1String(ressort);
    converse_impression(a, kFrancais);
    EXPECT_EQ(a.ressort, QStringLiteral("Acier carbone")) << ressort;
  }
  // Letter case counts: a text in no row stays.
  a.levier = QStringLiteral("screwed cap");
  converse_impression(a, kFrancais);
  EXPECT_EQ(a.levier, QStringLiteral("screwed cap"));
  // The yes/no row comes first: "Non" stays a yes/no answer.
  a.levier = QStringLiteral("No");
  converse_impression(a, kFrancais);
  EXPECT_EQ(a.levier, QStringLiteral("Non"));
}

TEST(ConverseImpression, MarquePouce) {
  EXPECT_EQ(marque_pouce(QStringLiteral("ANSI")), QStringLiteral("\""));
  EXPECT_EQ(marque_pouce(QStringLiteral("DIN")), QStringLiteral(" "));
  EXPECT_EQ(marque_pouce(QStringLiteral("ISO-PN")), QStringLiteral(" "));
}
