// The shipped reference data of the sizing: every table the sizing formulas read must exist
// with the fields they read and rows in the order their lookups assume (first row whose key
// reaches the value sought), and hold the values of their sources (API 526 areas, API 520
// coefficients and charts, API 521 noise chart, IAPWS-IF97 water and steam). The two steam
// files must parse with their fixed columns and hold finite numbers wherever the sizing
// reads them.
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QtSql>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "common/base.h"
#include "common/nombres.h"
#include "common/tables_reference.h"

using orifex::lire_nombre;
using orifex::RoundNumber;
using orifex::db::Connexion;

namespace {

// The freshly built reference database: the program folder's copy is only installed when
// missing, so it may be older than the sources.
#ifdef ORIFEX_REFERENCE_DB
const char* const kBase = ORIFEX_REFERENCE_DB;
#else
const char* const kBase = ORIFEX_BIN_DIR "/orifex.mdb";
#endif

struct Table {
  const char* nom;
  QStringList champs;
  const char* cle;  // key read by the lookups, nullptr for the name lists
};

const Table kTables[] = {
    {"api52093", {"GAZ", "Vapeur", "Liquide"}, nullptr},
    {"api520avec", {"GAZ", "Vapeur", "Liquide"}, nullptr},
    {"iso_coeffecoul", {"GAZ", "Vapeur", "Liquide"}, nullptr},
    {"sectapi", {"Symbol buse", "Section", "Section sqinch", "SectionR", "SectionR sqinch"},
     "Section sqinch"},
    {"gazparfaits",
     {"Nom Français", "Nom Anglais", "Nom Allemand", "Nom Espagnol", "Masse Moléculaire",
      "Densité", "Cp/cv"},
     nullptr},
    {"coefficientC", {"c", "k"}, "k"},
    {"gazcpresv10", {"pourcentage", "coefficient"}, "pourcentage"},
    {"gazcpresv16", {"pourcentage", "coefficient"}, "pourcentage"},
    {"liqcpresv", {"pourcentage", "coefficient"}, "pourcentage"},
    {"liquide", {"Nom Français", "Nom Anglais", "Nom Allemand", "Nom Espagnol", "Densité"},
     nullptr},
    {"viscosite", {"reynolds", "Kw"}, "reynolds"},
    {"bruit", {"pr1", "l1"}, "pr1"},
    {"molier", {"temp", "entalpie", "poidspecif"}, "temp"},
    {"molier1", {"tarage", "enthalpie", "chaleur"}, "tarage"},
    {"vapsat", {"tarage", "Index"}, "tarage"},
    {"moliertarage", {"tarage", "r"}, "tarage"},
};

const char kLettres[] = "DEFGHJKLMNPQRT";
const double kAireApi526[] = {0.110, 0.196, 0.307, 0.503, 0.785, 1.287, 1.838,
                              2.853, 3.60,  4.34,  6.38,  11.05, 16.0,  26.0};

QString texte(const QSqlRecord& r, const char* champ) { return r.value(champ).toString(); }
double nombre(const QSqlRecord& r, const char* champ) { return lire_nombre(texte(r, champ)); }

bool a_un_chiffre(const QString& t) {
  for (QChar c : t)
    if (c.isDigit()) return true;
  return false;
}

class DonneesDimensionnement : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { base_ = new Connexion(Connexion::ouvrir(kBase)); }
  static void TearDownTestSuite() {
    delete base_;
    base_ = nullptr;
  }

  QList<QSqlRecord> lignes(const char* table) {
    auto l = base_->lignes(table);
    if (!l) ADD_FAILURE() << "table " << table << " unreadable";
    return l.value_or(QList<QSqlRecord>{});
  }

  // The lookup rule of the sizing: the first row, in stored order, whose key reaches the
  // value sought.
  std::optional<QSqlRecord> premier(const char* table, const char* cle, double valeur) {
    for (const QSqlRecord& r : lignes(table))
      if (nombre(r, cle) >= valeur) return r;
    return std::nullopt;
  }

  double lu(const char* table, const char* cle, double valeur, const char* champ) {
    auto r = premier(table, cle, valeur);
    if (!r) {
      ADD_FAILURE() << table << ": no row reaches " << valeur;
      return NAN;
    }
    return nombre(*r, champ);
  }

  static Connexion* base_;
};

Connexion* DonneesDimensionnement::base_ = nullptr;

TEST_F(DonneesDimensionnement, EveryTableHasItsFieldsAndAscendingKeys) {
  ASSERT_TRUE(base_->ok()) << base_->erreur().toStdString();
  for (const Table& t : kTables) {
    SCOPED_TRACE(t.nom);
    ASSERT_TRUE(base_->table_existe(t.nom));
    const QStringList champs = base_->champs(t.nom);
    for (const QString& c : t.champs) EXPECT_TRUE(champs.contains(c)) << c.toStdString();
    const QList<QSqlRecord> rows = lignes(t.nom);
    ASSERT_FALSE(rows.isEmpty());
    if (!t.cle) continue;
    double avant = -INFINITY;
    for (const QSqlRecord& r : rows) {
      const QString k = texte(r, t.cle);
      ASSERT_TRUE(a_un_chiffre(k)) << "key '" << k.toStdString() << "'";
      const double v = lire_nombre(k);
      EXPECT_GT(v, avant) << "key " << k.toStdString() << " out of order";
      avant = v;
    }
  }
}

// The test fixture's tables must keep the shipped schema, or tests would pass on fields the
// program never finds.
TEST_F(DonneesDimensionnement, FixtureTablesKeepTheShippedFields) {
  Connexion fixture = Connexion::ouvrir(ORIFEX_FIXTURE_DB);
  ASSERT_TRUE(fixture.ok()) << fixture.erreur().toStdString();
  for (const Table& t : kTables) {
    if (!fixture.table_existe(t.nom)) continue;
    SCOPED_TRACE(t.nom);
    EXPECT_EQ(fixture.champs(t.nom), base_->champs(t.nom));
  }
}

TEST_F(DonneesDimensionnement, DischargeCoefficients) {
  const auto api = lignes("api52093");
  ASSERT_FALSE(api.isEmpty());
  EXPECT_DOUBLE_EQ(nombre(api[0], "GAZ"), 0.975);
  EXPECT_DOUBLE_EQ(nombre(api[0], "Vapeur"), 0.975);
  EXPECT_DOUBLE_EQ(nombre(api[0], "Liquide"), 0.62);
  // The certified and ISO tables ship complete, so the coefficient checks pass; the ISO
  // values are derated (Kdr = Kd x 0.9) and every value fits the editors' 5 characters.
  const auto avec = lignes("api520avec");
  const auto iso = lignes("iso_coeffecoul");
  ASSERT_FALSE(avec.isEmpty());
  ASSERT_FALSE(iso.isEmpty());
  for (const char* f : {"GAZ", "Vapeur", "Liquide"}) {
    SCOPED_TRACE(f);
    EXPECT_GT(nombre(avec[0], f), 0.0);
    EXPECT_GT(nombre(iso[0], f), 0.0);
    EXPECT_LE(texte(avec[0], f).size(), 5);
    EXPECT_LE(texte(iso[0], f).size(), 5);
    EXPECT_NEAR(nombre(iso[0], f), 0.9 * nombre(avec[0], f), 0.001);
  }
}

TEST_F(DonneesDimensionnement, OrificeAreasAreThoseOfApi526) {
  const auto rows = lignes("sectapi");
  ASSERT_EQ(rows.size(), 14);
  for (int i = 0; i < 14; ++i) {
    const QSqlRecord& r = rows[i];
    SCOPED_TRACE(kLettres[i]);
    EXPECT_EQ(texte(r, "Symbol buse"), QString(QChar(kLettres[i])));
    EXPECT_DOUBLE_EQ(nombre(r, "Section sqinch"), kAireApi526[i]);
    EXPECT_NEAR(nombre(r, "Section") / (kAireApi526[i] * 6.4516), 1.0, 0.001);
    // Actual areas: never empty (the orifice check stops on an empty one), larger than
    // the effective area, cm2 and in2 consistent.
    ASSERT_FALSE(texte(r, "SectionR").trimmed().isEmpty());
    ASSERT_FALSE(texte(r, "SectionR sqinch").trimmed().isEmpty());
    EXPECT_GT(nombre(r, "SectionR sqinch"), kAireApi526[i]);
    EXPECT_NEAR(nombre(r, "SectionR") / (nombre(r, "SectionR sqinch") * 6.4516), 1.0, 0.001);
    for (const char* f : {"Section", "Section sqinch", "SectionR", "SectionR sqinch"})
      EXPECT_LE(texte(r, f).size(), 5) << f;
  }
  // The actual areas ascend too: the ASME and ISO selection scans them in stored order.
  for (int i = 1; i < rows.size(); ++i)
    EXPECT_GT(nombre(rows[i], "SectionR sqinch"), nombre(rows[i - 1], "SectionR sqinch"));
}

// What the gas window's Cp/cv check accepts: at least 3 characters, a point second,
// 1.001 <= k <= 3.
bool cpcv_valide(const QString& t) {
  if (t.size() < 3 || t[1] != QLatin1Char('.')) return false;
  const double k = lire_nombre(t);
  return k >= 1.001 && k <= 3.0;
}

double facteur_c(double k) {
  return std::sqrt(k * std::pow(2.0 / (k + 1.0), (k + 1.0) / (k - 1.0)));
}

TEST_F(DonneesDimensionnement, CoefficientCFollowsTheApi520Formula) {
  std::map<QString, QString> c_par_k;
  QSet<QString> vus;
  for (const QSqlRecord& r : lignes("coefficientC")) {
    const QString k = texte(r, "k");
    SCOPED_TRACE(k.toStdString());
    EXPECT_TRUE(cpcv_valide(k));
    EXPECT_NEAR(nombre(r, "c"), RoundNumber(520.0 * facteur_c(lire_nombre(k)), 2), 1e-6);
    EXPECT_FALSE(vus.contains(texte(r, "c"))) << "a C value picked in the list must be unique";
    vus.insert(texte(r, "c"));
    c_par_k[k] = texte(r, "c");
  }
  EXPECT_EQ(c_par_k["1.001"], "315.51");
  EXPECT_EQ(c_par_k["1.30"], "346.98");
  EXPECT_EQ(c_par_k["1.40"], "356.06");
  EXPECT_EQ(c_par_k["3.00"], "450.33");
}

TEST_F(DonneesDimensionnement, PerfectGases) {
  QSet<QString> francais, anglais;
  bool air = false;
  for (const QSqlRecord& r : lignes("gazparfaits")) {
    const QString nom = texte(r, "Nom Français");
    SCOPED_TRACE(nom.toStdString());
    for (const char* f : {"Nom Français", "Nom Anglais", "Nom Allemand", "Nom Espagnol"}) {
      EXPECT_FALSE(texte(r, f).trimmed().isEmpty()) << f;
      EXPECT_LE(texte(r, f).size(), 30) << f;
    }
    EXPECT_FALSE(francais.contains(nom));
    EXPECT_FALSE(anglais.contains(texte(r, "Nom Anglais")));
    francais.insert(nom);
    anglais.insert(texte(r, "Nom Anglais"));
    const double m = nombre(r, "Masse Moléculaire");
    EXPECT_GT(m, 0.0);
    EXPECT_LE(texte(r, "Masse Moléculaire").size(), 6);
    EXPECT_NEAR(nombre(r, "Densité"), std::trunc(m / 28.97 * 1000.0 + 1e-9) / 1000.0, 1e-9);
    EXPECT_TRUE(cpcv_valide(texte(r, "Cp/cv"))) << texte(r, "Cp/cv").toStdString();
    if (nom == "AIR") {
      air = true;
      EXPECT_EQ(texte(r, "Nom Anglais"), "AIR");
      EXPECT_DOUBLE_EQ(m, 28.97);
      EXPECT_DOUBLE_EQ(nombre(r, "Cp/cv"), 1.4);
    }
  }
  EXPECT_TRUE(air);
  EXPECT_GE(francais.size(), 20);
}

// The perfect gases are stored in the French names' order and listed in English in their own:
// both lists open on ACETYLENE then AIR (the quick start's one Down), and the English names
// with locants stand where a chemist looks for them (1,3-BUTADIENE among the B's, before
// N-BUTANE and 1-BUTENE), not in a block of digits at the head of the list.
TEST_F(DonneesDimensionnement, PerfectGasesListInAChemistsOrderInBothLanguages) {
  QStringList francais, anglais;
  for (const QSqlRecord& r : lignes("gazparfaits")) {
    francais << texte(r, "Nom Français");
    anglais << texte(r, "Nom Anglais");
  }
  QStringList tries = francais;
  std::stable_sort(tries.begin(), tries.end(), orifex::avant_en_ordre_chimique);
  EXPECT_EQ(tries, francais) << "the French names are stored in their list's order";
  std::stable_sort(anglais.begin(), anglais.end(), orifex::avant_en_ordre_chimique);
  ASSERT_GE(anglais.size(), 2);
  EXPECT_EQ(anglais.mid(0, 2), (QStringList{"ACETYLENE", "AIR"}));
  EXPECT_EQ(francais.mid(0, 2), (QStringList{"ACETYLENE", "AIR"}));
  const auto rang = [&anglais](const char* n) { return anglais.indexOf(QLatin1String(n)); };
  EXPECT_LT(rang("BENZENE (VAPOUR)"), rang("1,3-BUTADIENE"));
  EXPECT_LT(rang("1,3-BUTADIENE"), rang("N-BUTANE"));
  EXPECT_LT(rang("N-BUTANE"), rang("1-BUTENE"));
  EXPECT_LT(rang("1-BUTENE"), rang("CARBON DIOXIDE"));
  // Names with and without their prefix, and equal names told apart by the whole name.
  const struct {
    const char* avant;
    const char* apres;
  } cas[] = {{"1-BUTENE", "CHLORINE"},     {"AIR", "1,3-BUTADIENE"}, {"N-HEPTANE", "HEXANE"},
             {"1-BUTENE", "BUTENE"},        {"2,2-DIMETHYLPROPANE", "ETHANE"},
             {"NEON", "NITROGEN"}};
  for (const auto& c : cas) {
    EXPECT_TRUE(orifex::avant_en_ordre_chimique(QLatin1String(c.avant), QLatin1String(c.apres)))
        << c.avant << " / " << c.apres;
    EXPECT_FALSE(orifex::avant_en_ordre_chimique(QLatin1String(c.apres), QLatin1String(c.avant)))
        << c.apres << " / " << c.avant;
  }
}

TEST_F(DonneesDimensionnement, UsualLiquidsHoldWaterAndFlashingWater) {
  std::map<QString, QSqlRecord> par_nom;
  for (const QSqlRecord& r : lignes("liquide")) {
    const QString nom = texte(r, "Nom Français");
    SCOPED_TRACE(nom.toStdString());
    EXPECT_EQ(par_nom.count(nom), 0u);
    par_nom[nom] = r;
    EXPECT_GT(nombre(r, "Densité"), 0.0);
    EXPECT_LE(texte(r, "Densité").size(), 5);
    for (const char* f : {"Nom Français", "Nom Anglais", "Nom Allemand", "Nom Espagnol"})
      EXPECT_LE(texte(r, f).size(), 30) << f;
  }
  ASSERT_EQ(par_nom.count("EAU SURCHAUFFEE"), 1u);
  EXPECT_EQ(texte(par_nom["EAU SURCHAUFFEE"], "Nom Anglais"), "SUPERHEAT WATER");
  ASSERT_EQ(par_nom.count("EAU"), 1u);
  EXPECT_EQ(texte(par_nom["EAU"], "Nom Anglais"), "WATER");
  EXPECT_DOUBLE_EQ(nombre(par_nom["EAU"], "Densité"), 1.0);
}

TEST_F(DonneesDimensionnement, ViscosityCorrectionFollowsTheApi520Formula) {
  const auto rows = lignes("viscosite");
  ASSERT_FALSE(rows.isEmpty());
  for (const QSqlRecord& r : rows) {
    const double re = nombre(r, "reynolds");
    const double kv =
        std::min(1.0, 1.0 / (0.9935 + 2.878 / std::sqrt(re) + 342.75 / std::pow(re, 1.5)));
    EXPECT_NEAR(nombre(r, "Kw"), kv, 0.00006) << "Re " << re;
    EXPECT_GT(nombre(r, "Kw"), 0.0);
  }
  EXPECT_LE(nombre(rows.first(), "reynolds"), 20.0);
  EXPECT_DOUBLE_EQ(nombre(rows.last(), "Kw"), 1.0);
  EXPECT_NEAR(lu("viscosite", "reynolds", 100, "Kw"), 0.6157, 0.0001);
}

TEST_F(DonneesDimensionnement, BackPressureChartsOfApi520) {
  struct Courbe {
    const char* table;
    double fin_du_palier;  // last per cent with factor 1
    double a_50;           // factor at 50 %
  };
  for (const Courbe& c : {Courbe{"gazcpresv10", 30, 0.69}, Courbe{"gazcpresv16", 37, 0.91},
                          Courbe{"liqcpresv", 15, 0.67}}) {
    SCOPED_TRACE(c.table);
    double avant = 1.0;
    for (const QSqlRecord& r : lignes(c.table)) {
      const double f = nombre(r, "coefficient");
      EXPECT_GT(f, 0.0);
      EXPECT_LE(f, avant) << "at " << texte(r, "pourcentage").toStdString() << " %";
      avant = f;
    }
    // Every whole per cent the variable back-pressure dialogs look up (11 to 50).
    for (int p = 11; p <= 50; ++p) EXPECT_TRUE(premier(c.table, "pourcentage", p)) << p;
    EXPECT_DOUBLE_EQ(lu(c.table, "pourcentage", 11, "coefficient"), 1.0);
    EXPECT_DOUBLE_EQ(lu(c.table, "pourcentage", c.fin_du_palier, "coefficient"), 1.0);
    EXPECT_NEAR(lu(c.table, "pourcentage", 50, "coefficient"), c.a_50, 0.011);
  }
  EXPECT_NEAR(lu("gazcpresv10", "pourcentage", 40, "coefficient"), 0.87, 0.011);
  EXPECT_NEAR(lu("liqcpresv", "pourcentage", 30, "coefficient"), 0.87, 0.011);
}

TEST_F(DonneesDimensionnement, NoiseTermOfApi521) {
  const auto rows = lignes("bruit");
  ASSERT_FALSE(rows.isEmpty());
  double avant = 0.0;
  for (const QSqlRecord& r : rows) {
    EXPECT_GE(nombre(r, "l1"), avant) << "ratio " << texte(r, "pr1").toStdString();
    avant = nombre(r, "l1");
  }
  // A relief valve meets ratios from just above 1 (set pressure 0.1 bar g against
  // atmosphere) to well beyond 10; past the last row the noise routine takes 58 dB.
  EXPECT_LE(nombre(rows.first(), "pr1"), 1.1);
  EXPECT_GE(nombre(rows.last(), "pr1"), 20.0);
  EXPECT_LE(nombre(rows.last(), "l1"), 58.0);
  EXPECT_NEAR(lu("bruit", "pr1", 2.0, "l1"), 39.2, 0.2);
  EXPECT_NEAR(lu("bruit", "pr1", 5.0, "l1"), 55.0, 0.2);
  EXPECT_NEAR(lu("bruit", "pr1", 11.0, "l1"), 56.6, 0.2);
}

TEST_F(DonneesDimensionnement, WaterTablesAgreeWithIapwsIf97) {
  // Saturated water at 100 °C (1.01325 bar a): 419.1 kJ/kg = 100.1 kcal/kg, latent heat
  // 2256.5 kJ/kg = 539.0 kcal/kg, specific volume 0.0010435 m3/kg.
  EXPECT_NEAR(lu("molier", "temp", 100, "entalpie"), 100.1, 0.05);
  EXPECT_NEAR(lu("molier", "temp", 100, "poidspecif"), 0.0010435, 0.0000002);
  EXPECT_NEAR(lu("molier1", "tarage", 0, "enthalpie"), 100.1, 0.05);
  EXPECT_NEAR(lu("molier1", "tarage", 0, "chaleur"), 539.0, 0.1);
  // 10 bar a: saturation at 179.9 °C, latent heat 2014.6 kJ/kg = 481.2 kcal/kg.
  EXPECT_NEAR(lu("moliertarage", "tarage", 10.0, "r"), 481.2, 0.1);
  // 10 bar g gives the key 11 kgf/cm2 a = 10.79 bar a, saturated at 183.2 °C.
  EXPECT_EQ(std::trunc(lu("vapsat", "tarage", 11, "Index")), 183.0);

  // Reach: the flashing-water checks accept 374.15 °C and a back pressure of 51 bar g, the
  // steam window 200 bar g (key 205), the boiler calculator pressures up to the critical
  // point.
  EXPECT_TRUE(premier("molier", "temp", 374.15));
  EXPECT_TRUE(premier("molier1", "tarage", 51.0));
  EXPECT_TRUE(premier("vapsat", "tarage", 205));
  EXPECT_TRUE(premier("moliertarage", "tarage", 220.0));

  // Monotonic where the physics is: enthalpy and saturation temperature rise, latent heat
  // falls, specific volume stays positive.
  double h = -1, t = -1, r = 1e9;
  for (const QSqlRecord& l : lignes("molier")) {
    EXPECT_GE(nombre(l, "entalpie"), h);
    EXPECT_GT(nombre(l, "poidspecif"), 0.0);
    h = nombre(l, "entalpie");
  }
  for (const QSqlRecord& l : lignes("vapsat")) {
    EXPECT_GT(nombre(l, "Index"), t);
    t = nombre(l, "Index");
  }
  for (const QSqlRecord& l : lignes("moliertarage")) {
    EXPECT_LT(nombre(l, "r"), r);
    EXPECT_GT(nombre(l, "r"), 0.0);
    r = nombre(l, "r");
  }
}

// ---------------------------------------------------------------------------------------
// Steam files

QStringList lignes_fichier(const QString& nom) {
  QFile f(QStringLiteral(ORIFEX_BIN_DIR "/") + nom);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    ADD_FAILURE() << "cannot open " << nom.toStdString();
    return {};
  }
  QStringList l = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'));
  while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}

// A fixed-column field, columns counted from 1, read by the leading-number rule.
double champ(const QString& ligne, int colonne, int largeur) {
  return lire_nombre(ligne.mid(colonne - 1, largeur));
}

bool numerique(const QString& ligne, int colonne, int largeur) {
  return a_un_chiffre(ligne.mid(colonne - 1, largeur));
}

// Superheat factor as the API 520 steam formula reads it.
std::optional<double> ksh(const QStringList& lignes, double tarage, double temp) {
  const int premiere = temp <= 400 ? 170 : 410;
  int k = 0;
  while (k < 23 && premiere + 10 * k < temp) ++k;
  for (const QString& l : lignes)
    if (champ(l, 1, 3) >= tarage && champ(l, 4, 3) >= temp)
      return std::trunc(champ(l, 8 + 7 * k, 6) * 1000.0) / 1000.0;
  return std::nullopt;
}

TEST(FichiersVapeur, SuperheatTableParsesAndFollowsApi520) {
  const QStringList lignes = lignes_fichier("datacs.val");
  ASSERT_FALSE(lignes.isEmpty());
  std::map<int, double> dernier;  // range -> last set pressure
  for (const QString& l : lignes) {
    SCOPED_TRACE(l.left(6).toStdString());
    ASSERT_GE(l.size(), 174);
    ASSERT_TRUE(numerique(l, 1, 3) && numerique(l, 4, 3));
    const int plage = static_cast<int>(champ(l, 4, 3));
    ASSERT_TRUE(plage == 400 || plage == 640);
    const double p = champ(l, 1, 3);
    if (dernier.count(plage)) {
      EXPECT_GT(p, dernier[plage]);
    }
    dernier[plage] = p;
    double avant = 1.0;
    for (int k = 0; k < 24; ++k) {
      ASSERT_TRUE(numerique(l, 8 + 7 * k, 6)) << "field " << k;
      const double f = champ(l, 8 + 7 * k, 6);
      EXPECT_TRUE(std::isfinite(f));
      EXPECT_GT(f, 0.5);
      EXPECT_LE(f, avant) << "field " << k;  // falls with the temperature
      avant = f;
    }
  }
  // Both ranges reach the 200 bar g limit of the steam window.
  EXPECT_GE(dernier[400], 200);
  EXPECT_GE(dernier[640], 200);
  // Saturated conditions: 10 bar g relieves at 12 bar a, saturated at 188 °C.
  EXPECT_EQ(ksh(lignes, 10, 170).value_or(0), 1.0);
  // API 520 (7th edition) table of Ksh, by set pressure in psig and temperature in °F (every
  // grid point is checked through the sizing in sizing_vapeur_test): 0.98 at 15 psig and
  // 400 °F, 0.78 at 1000 psig and 900 °F, 0.86 at 2000 psig and 800 °F.
  EXPECT_NEAR(ksh(lignes, 15 * 0.0689476, (400 - 32) / 1.8).value_or(0), 0.98, 0.005);
  EXPECT_NEAR(ksh(lignes, 1000 * 0.0689476, (900 - 32) / 1.8).value_or(0), 0.78, 0.005);
  EXPECT_NEAR(ksh(lignes, 2000 * 0.0689476, (800 - 32) / 1.8).value_or(0), 0.86, 0.005);
  // 405 °C takes the 410 °C column of the upper range.
  EXPECT_LT(ksh(lignes, 10, 405).value_or(1), ksh(lignes, 10, 400).value_or(0));
}

TEST(FichiersVapeur, IsoTableParsesWithItsColumns) {
  const QStringList lignes = lignes_fichier("datacs_iso.val");
  ASSERT_GE(lignes.size(), 242);  // relieving pressure up to 219 x 1.1 + 1 = 241.9 bar a
  double t_avant = 0.0;
  for (int i = 0; i < lignes.size(); ++i) {
    const QString& l = lignes[i];
    SCOPED_TRACE(i + 1);
    ASSERT_GE(l.size(), 1273);
    ASSERT_TRUE(numerique(l, 1, 3) && numerique(l, 4, 3) && numerique(l, 8, 7));
    EXPECT_EQ(champ(l, 1, 3), i + 1.0);  // one bar apart from 1 bar a
    const double ts = champ(l, 8, 7);
    EXPECT_GT(ts, t_avant);
    t_avant = ts;
    for (int j = 1; j <= 60; ++j) {
      const int debut = 15 + 21 * (j - 1);
      ASSERT_TRUE(numerique(l, debut, 6) && numerique(l, debut + 7, 6) &&
                  numerique(l, debut + 14, 6))
          << "block " << j;
      const double v = champ(l, debut, 6);
      const double k = champ(l, debut + 7, 6);
      const double c = champ(l, debut + 14, 6);
      ASSERT_TRUE(std::isfinite(v) && std::isfinite(k) && std::isfinite(c));
      EXPECT_GT(v, 0.0);
      EXPECT_GT(k, 1.0);
      EXPECT_NEAR(c, 3.948 * facteur_c(k), 0.0006) << "block " << j;
    }
  }
  // IAPWS-IF97: saturation at 99.61 °C under 1 bar a and 179.89 °C under 10 bar a; at
  // 10 bar a saturated steam has 0.1943 m3/kg (block 1) and steam at 200 °C 0.2060 m3/kg
  // (block 12).
  EXPECT_NEAR(champ(lignes[0], 8, 7), 99.61, 0.01);
  EXPECT_NEAR(champ(lignes[9], 8, 7), 179.89, 0.01);
  EXPECT_NEAR(champ(lignes[9], 15, 6), 0.1943, 0.0001);
  EXPECT_NEAR(champ(lignes[9], 15 + 21 * 11, 6), 0.2060, 0.0001);
  // Superheated steam leaves the saturated values once above the saturation temperature.
  EXPECT_GT(champ(lignes[9], 15 + 21 * 11, 6), champ(lignes[9], 15, 6));
}

}  // namespace
