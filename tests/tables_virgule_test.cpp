// Numbers of the reference tables typed with a decimal comma. The editors' number fields take
// the comma as "." and store the number as the program reads it, which then sizes with the
// value meant; a cell that is not wholly a number, written by another program ("1,4"), refuses
// its table with the table, the row and the column named, instead of being read as its
// leading number (1). Blanks around a number are accepted; an empty cell keeps its meaning
// where the table gives it one, and refuses the table elsewhere; a table whose page cannot be
// read is refused with the table and the file named, never replaced by another limit.
// On a copy of the shipped reference database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include "common/base.h"
#include "common/chemins.h"
#include "common/editeur_table.h"
#include "common/messages.h"
#include "common/nombres.h"
#include "common/services.h"
#include "common/tables_reference.h"
#include "common/ui/feuille_editeur.h"
#include "quotation/accessoires.h"
#include "affaire/article.h"
#include "sizing/coefficients.h"
#include "affaire/etat.h"
#include "sizing/editeurs.h"
#include "sizing/fin_saisie.h"
#include "sizing/limites.h"
#include "sizing/liquide_tables.h"
#include "sizing/liquide.h"
#include "sizing/contrepression.h"
#include "sizing/selection.h"
#include "sizing/vapeur.h"
#include "sizing/vapeur_tables.h"
#include "sizing/ui/installation.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"

using namespace orifex;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Runs `sql` (which ends where a WHERE may follow) on the row whose `cle_champ` holds `cle`,
// or on every row when `cle_champ` is empty.
bool executer(const QString& sql, const QString& cle_champ, const QString& cle,
              QVariantList valeurs, QSqlQuery* q = nullptr) {
  db::Connexion c = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
  QString texte = sql;
  if (!cle_champ.isEmpty()) {
    texte += QStringLiteral(" WHERE %1 = ?").arg(db::identifiant(cle_champ));
    valeurs << cle;
  }
  const bool ok = c.executer(texte, valeurs, q);
  EXPECT_TRUE(ok) << c.erreur().toStdString();
  return ok;
}

QString stocke(const QString& table, const QString& champ, const QString& cle_champ,
               const QString& cle) {
  QSqlQuery q;
  if (!executer(QStringLiteral("SELECT %1 FROM %2").arg(db::identifiant(champ), db::identifiant(table)),
                cle_champ, cle, {}, &q) ||
      !q.next()) {
    return QStringLiteral("<none>");
  }
  return q.value(0).toString();
}

// What another program writes: the text as it stands.
void ecrire(const QString& table, const QString& champ, const QString& cle_champ,
            const QString& cle, const QVariant& valeur) {
  executer(QStringLiteral("UPDATE %1 SET %2 = ?").arg(db::identifiant(table), db::identifiant(champ)),
           cle_champ, cle, {valeur});
  recharger_tables_reference();
}

// A value typed into field `champ` (named `nom_champ`) of an editor, on the row whose
// `cle_champ` holds `cle` (the table's one row when `cle_champ` is empty); `attendu`: what the
// table then holds.
struct CasEditeur {
  ConfigEditeur (*config)();
  const char* table;
  const char* cle_champ;
  const char* cle;
  int champ;
  const char* nom_champ;
  const char* tape;
  const char* attendu = nullptr;
};

class TablesVirgule : public ::testing::Test {
 protected:
  PorteeServices portee_;
  test::Environnement env{QStringLiteral(ORIFEX_REFERENCE_DB)};
  QStringList avertissements;

  void SetUp() override {
    test::remettre_etat_initial();
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      avertissements << d.texte;
      return false;
    });
    recharger_tables_reference();
  }
  void TearDown() override {
    for (const QString& n : RegistreFenetres::instance().chargees()) {
      RegistreFenetres::instance().decharger(n);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    definir_afficheur_bulle({});
    recharger_tables_reference();
  }

  // Types `texte` into field `champ` of the row whose first field reads `cle` (the first row
  // when `cle` is empty) and saves it.
  static ResultatEditeur saisir(ConfigEditeur (*config)(), const QString& cle, int champ,
                                const QString& texte) {
    EditeurTable e(config(), RenvoiChemin(QStringLiteral("orifex.mdb")));
    EXPECT_TRUE(e.ouvert()) << e.erreur().toStdString();
    int ligne = 0;
    for (int i = 0; !cle.isEmpty() && i < e.lignes(); ++i) {
      if (e.texte(i, 0) == cle) ligne = i;
    }
    EXPECT_TRUE(cle.isEmpty() || e.texte(ligne, 0) == cle) << cle.toStdString();
    e.modifier(ligne, champ, texte);
    return e.enregistrer(ligne);
  }

  // Code "2", set 10 bar g, 10 %, atmospheric discharge, no rupture disc.
  static ArticleCourant& article(FluideSaisie fluide) {
    ArticleCourant& a = article_courant;
    a.api_520 = QStringLiteral("2");
    a.api_526 = QStringLiteral("95");
    a.choixcalcul = QStringLiteral("debit");
    a.tarage = QStringLiteral("10");
    a.valtarage = 10;
    a.valsurpression = 10;
    a.valcpression = 0;
    a.soufflet = QStringLiteral("Non");
    a.correction_cpression = 1;
    a.valdiscrupt = 1;
    a.kp = 1;
    if (fluide == FluideSaisie::Gaz) {
      a.fluide = a.naturefluide = QStringLiteral("Gaz");
      a.facteur_z = 1;
      a.valtempk = 293.15f;
    } else {
      a.fluide = a.naturefluide = QStringLiteral("Liquide");
    }
    return a;
  }
  // The minimum set-pressure check of a 2.2 bar g item on orifice G (the series' own minimum
  // 1.2), over the program's Minitarage.
  static ResultatControle tarage_mini_g_a_2_2() { return controle_mini("G", 2.2f, "1.2"); }
  // The minimum set-pressure check of an item set at `tarage` bar g on orifice `buse`, whose
  // series minimum is `mini_serie`, over the program's Minitarage.
  static ResultatControle controle_mini(const char* buse, float tarage, const char* mini_serie) {
    test::remettre_etat_initial();
    ArticleCourant& a = article_courant;
    a.symbolbuse = QLatin1String(buse);
    a.valtarage = tarage;
    a.tarage_mini = QLatin1String(mini_serie);
    return controle_tarage_mini(a, SourceSelection().tarage_mini(QStringLiteral("Minitarage")));
  }
  // The saturation temperature of saturated steam at 10 bar g (the key of vapsat
  // Round(10 × 1.0197 + 0.98) = 11), the item's temperature 50 °C before.
  static Saturation saturation_a_10_bar_g() {
    test::remettre_etat_initial();
    ArticleCourant& a = article_courant;
    a.fluide = QStringLiteral("Vapeur");
    a.naturefluide = vapeur_saturee;
    a.valtarage = 10;
    a.valtemp = 50;
    return temperature_saturation(a, etat_programme);
  }
  static FinSaisie dimensionner(FluideSaisie fluide, const char* debit, int unite) {
    SaisieFinale s;
    s.fluide = fluide;
    s.debit = DebitSaisi{QLatin1String(debit), unite};
    return fin_saisie(article_courant, etat_programme, s);
  }
};

TEST_F(TablesVirgule, LesEditeursStockentLaVirguleEnPoint) {
  const CasEditeur cas[] = {
      {config_api520av, "api520avec", "", "", 0, "GAZ", "0,975", "0.975"},
      {config_isocoeff, "iso_coeffecoul", "", "", 2, "Liquide", "0,585", "0.585"},
      {config_gazs, "gazparfaits", "Nom Français", "AIR", 1, "Masse Moléculaire", "28,97", "28.97"},
      {config_gazs, "gazparfaits", "Nom Français", "AIR", 3, "Cp/cv", "1,4", "1.4"},
      {config_gazs, "gazparfaits", "Nom Français", "AIR", 2, "Densité", "1,000", "1.000"},
      {config_liquide, "liquide", "Nom Français", "GLYCERINE", 1, "Densité", "1,261", "1.261"},
      {config_mini, "Minitarage", "buse", "G", 1, "Tarage mini", "2,5", "2.5"},
      // Above the floor once read with its comma: kept, not replaced by 0.2.
      {config_mini, "Minitarage", "buse", "P", 1, "Tarage mini", "0,5", "0.5"},
      {config_mini, "Minitarage", "buse", "T", 1, "Tarage mini", "0,1", "0.2"},
      {config_minitaragesoufflet, "minitaragesoufflet", "buse", "G", 1, "Tarage mini", "2,5", "2.5"},
      {config_minitaragesoufflet, "minitaragesoufflet", "buse", "T", 1, "Tarage mini", "0,5", "1"},
      {config_sectapi, "sectapi", "Symbol buse", "K", 3, "SectionR", "12,18", "12.18"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.table) + " " + c.nom_champ + " " + c.tape);
    const ResultatEditeur r = saisir(c.config, u(c.cle), c.champ, u(c.tape));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(stocke(u(c.table), u(c.nom_champ), u(c.cle_champ), u(c.cle)), u(c.attendu));
  }
}

TEST_F(TablesVirgule, UnChampNombreQuiNEnEstPasUnRefuseLEnregistrement) {
  // The field is named and nothing is written; blanks around a number and an empty box pass.
  const ResultatEditeur r = saisir(config_gazs, u("AIR"), 1, u("28,97 kg"));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(u("Masse Moléculaire"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(u("28.97 kg"))) << r.message.toStdString();
  EXPECT_EQ(stocke(u("gazparfaits"), u("Masse Moléculaire"), u("Nom Français"), u("AIR")),
            u("28.97"));
  EXPECT_FALSE(saisir(config_liquide, u("GLYCERINE"), 1, u("1.2.6")).ok);

  ASSERT_TRUE(saisir(config_gazs, u("AIR"), 3, u(" 1,4 ")).ok);
  EXPECT_EQ(stocke(u("gazparfaits"), u("Cp/cv"), u("Nom Français"), u("AIR")), u(" 1.4 "));
  ASSERT_TRUE(saisir(config_liquide, u("GLYCERINE"), 1, QString()).ok);
  // The names keep their commas: they are not numbers.
  ASSERT_TRUE(saisir(config_gazs, u("AIR"), 4, u("AIR, DRY")).ok);
  EXPECT_EQ(stocke(u("gazparfaits"), u("Nom Anglais"), u("Nom Français"), u("AIR")), u("AIR, DRY"));
}

TEST_F(TablesVirgule, CeQueLesEditeursStockentEstDimensionneCommeVoulu) {
  // Perfect gas: AIR 28,97 and 1,4 as typed. 5000 kg/h, code "2", 10 bar g + 10 %, P1 12 bar a,
  // 20 °C, Z 1: C = 520 √(1.4 (2/2.4)^6) = 356.06; A = 5000 × 1.3164 / (0.975 × 356.06 × 12 ×
  // √(28.97 / 293.15)) = 6582 / 1309.60 = 5.026 → 5.03 cm² (read as 28: 5.11; as 28 and 1:
  // 5.67).
  ASSERT_TRUE(saisir(config_gazs, u("AIR"), 1, u("28,97")).ok);
  ASSERT_TRUE(saisir(config_gazs, u("AIR"), 3, u("1,4")).ok);
  const auto gaz = tables_reference().gaz_parfaits();
  ASSERT_TRUE(gaz);
  const GazParfait* air = nullptr;
  for (const GazParfait& g : *gaz) {
    if (g.nom_francais == QLatin1String("AIR")) air = &g;
  }
  ASSERT_TRUE(air);
  ArticleCourant& a = article(FluideSaisie::Gaz);
  // The gas window puts the texts into its boxes and reads them as every box.
  a.massemol = static_cast<float>(lire_nombre(air->masse_mol));
  a.cp_cv = static_cast<float>(lire_nombre(air->cp_cv));
  ASSERT_TRUE(dimensionner(FluideSaisie::Gaz, "5000", 1).ok());
  EXPECT_DOUBLE_EQ(double(a.section_calculee), 5.03);

  // Liquid: glycerine 1,261. 10 m3/h, code "2", ΔP 11 bar: A = 10 000 × √1.261 / (5092.2 ×
  // 0.65 × √11) = 11 229.4 / 10 977.8 = 1.0229 → 1.02 cm² (read as 1: 0.911).
  ASSERT_TRUE(saisir(config_liquide, u("GLYCERINE"), 1, u("1,261")).ok);
  const auto liquides = tables_liquide().liquides();
  ASSERT_TRUE(liquides);
  QString densite;
  for (const LigneLiquideUsuel& l : *liquides) {
    if (l.nom_francais == QLatin1String("GLYCERINE")) densite = l.densite;
  }
  test::remettre_etat_initial();
  ArticleCourant& b = article(FluideSaisie::Liquide);
  b.densitegaz = static_cast<float>(lire_nombre(densite));
  ASSERT_TRUE(dimensionner(FluideSaisie::Liquide, "10", 2).ok());
  EXPECT_DOUBLE_EQ(double(b.section_calculee), 1.02);

  // Certified coefficient 0,975: the table is complete and gas takes 0.975.
  ASSERT_TRUE(saisir(config_api520av, QString(), 0, u("0,975")).ok);
  test::remettre_etat_initial();
  ArticleCourant& c = article(FluideSaisie::Gaz);
  c.kd = 0;
  EXPECT_TRUE(charge_coefficient_kd(c).ok());
  EXPECT_FLOAT_EQ(c.kd, 0.975f);

  // Minimum set pressure 2,5 on orifice G: a 2.2 bar g item is below it, refused with the
  // balloon "La Pdo est < au tarage mini" (read as 2 it passed).
  ASSERT_TRUE(saisir(config_mini, u("G"), 1, u("2,5")).ok);
  const ResultatControle r = tarage_mini_g_a_2_2();
  EXPECT_TRUE(r.echec);
  ASSERT_TRUE(r.message);
  EXPECT_EQ(r.message->titre, 662);
  EXPECT_EQ(r.message->texte, 661);
  EXPECT_EQ(r.tarage_mini, QStringLiteral("2.5"));
}

// A comma cell written by another program is refused with its table, row and column named,
// wherever the program reads it as a number; the value beside the comma is never used.
TEST_F(TablesVirgule, UneCelluleAvecVirguleEcriteAilleursRefuseSaTable) {
  {
    SCOPED_TRACE("gazparfaits");
    ecrire(u("gazparfaits"), u("Cp/cv"), u("Nom Français"), u("AIR"), u("1,4"));
    EXPECT_FALSE(tables_reference().gaz_parfaits());
    const QString m = refus_table_reference(u("gazparfaits"));
    // AIR is the second row.
    for (const char* mot : {"gazparfaits", "orifex.mdb", "ligne 2", "« Cp/cv »", "« 1,4 »"}) {
      EXPECT_TRUE(m.contains(u(mot))) << mot << " in " << m.toStdString();
    }
    // Put right, the table reads again and the refusal is gone.
    ecrire(u("gazparfaits"), u("Cp/cv"), u("Nom Français"), u("AIR"), u(" 1.4 "));
    ASSERT_TRUE(tables_reference().gaz_parfaits());
    EXPECT_TRUE(refus_table_reference(u("gazparfaits")).isEmpty());
  }
  {
    SCOPED_TRACE("api520avec");
    ecrire(u("api520avec"), u("GAZ"), {}, {}, u("0,975"));
    ArticleCourant& a = article(FluideSaisie::Gaz);
    const ControleTable c = charge_coefficient_kd(a);
    ASSERT_FALSE(c.ok());
    // Said with the cell rather than as a table to complete.
    EXPECT_TRUE(c.fenetre.isEmpty());
    ASSERT_EQ(c.compte_rendu.messages.size(), 1);
    const QString m = c.compte_rendu.messages[0].texte_affiche();
    for (const char* mot : {"api520avec", "ligne 1", "« GAZ »", "« 0,975 »"}) {
      EXPECT_TRUE(m.contains(u(mot))) << mot << " in " << m.toStdString();
    }
    EXPECT_FALSE(lecture_kd(a, u("Gaz")).ok());
    EXPECT_FLOAT_EQ(a.kd, 0.0f);
    // An empty cell keeps its meaning: the table is to be completed (the warning window).
    ecrire(u("api520avec"), u("GAZ"), {}, {}, u("0.975"));
    ecrire(u("api520avec"), u("Liquide"), {}, {}, QString(""));
    const ControleTable vide = charge_coefficient_kd(a);
    EXPECT_FALSE(vide.ok());
    EXPECT_EQ(vide.fenetre, QStringLiteral("Feuille_coefficient"));
  }
  {
    SCOPED_TRACE("api52093, code 1");
    ecrire(u("api52093"), u("Liquide"), {}, {}, u("0,62"));
    ArticleCourant& a = article(FluideSaisie::Liquide);
    a.api_520 = QStringLiteral("1");
    const ControleTable c = lecture_kd(a, u("Liquide"));
    ASSERT_FALSE(c.ok());
    ASSERT_EQ(c.compte_rendu.messages.size(), 1);
    EXPECT_TRUE(c.compte_rendu.messages[0].texte_affiche().contains(u("« 0,62 »")));
  }
  {
    SCOPED_TRACE("liquide");
    ecrire(u("liquide"), u("Densité"), u("Nom Français"), u("GLYCERINE"), u("1,261"));
    EXPECT_FALSE(tables_liquide().liquides());
    const QString m = refus_table_reference(u("liquide"));
    EXPECT_TRUE(m.contains(u("« Densité »"))) << m.toStdString();
    EXPECT_TRUE(m.contains(u("« 1,261 »"))) << m.toStdString();
  }
  {
    SCOPED_TRACE("Minitarage");
    ecrire(u("Minitarage"), u("Tarage mini"), u("buse"), u("G"), u("2,5"));
    const ResultatControle r = tarage_mini_g_a_2_2();
    // Not the series' minimum in its place: the check fails, naming the cell (row 4, G).
    EXPECT_TRUE(r.echec);
    ASSERT_TRUE(r.message);
    EXPECT_TRUE(r.message->texte_libre.contains(u("ligne 4"))) << r.message->texte_libre.toStdString();
    EXPECT_TRUE(r.message->texte_libre.contains(u("« 2,5 »")));
  }
  {
    SCOPED_TRACE("sectapi");
    ecrire(u("sectapi"), u("SectionR"), u("Symbol buse"), u("K"), u("12,18"));
    const ControleTable c = controle_sectapi(tables_reference().sectapi());
    ASSERT_FALSE(c.ok());
    EXPECT_TRUE(c.fenetre.isEmpty());
    ASSERT_EQ(c.compte_rendu.messages.size(), 1);
    EXPECT_TRUE(c.compte_rendu.messages[0].texte_affiche().contains(u("« SectionR »")));
    EXPECT_FALSE(SourceSelection().orifices());
    EXPECT_TRUE(message_table_absente(649, u("sectapi")).texte_libre.contains(u("« 12,18 »")));
  }
  {
    SCOPED_TRACE("viscosite");
    ecrire(u("viscosite"), u("Kw"), u("reynolds"), u("10"), u("0,0785"));
    EXPECT_FALSE(tables_liquide().viscosite());
    EXPECT_TRUE(refus_table_reference(u("viscosite")).contains(u("« Kw »")));
  }
}

// Every number field of the editors takes a whole number within the range of its quantity:
// blanks only around it and as the French thousands separator, a coefficient in (0, 1], an
// area, a mass or a density above 0, Cp/cv above 1. Anything else is refused naming the field,
// and the table keeps what it held.
TEST_F(TablesVirgule, LesEditeursRefusentUnNombreCoupeOuHorsDeSaPlage) {
  const CasEditeur cas[] = {
      // Read as 65 until now: saved, then a liquid of 5.04 cm² sized at 0.05 cm².
      {config_api520av, "api520avec", "", "", 2, "Liquide", "0 65"},
      {config_isocoeff, "iso_coeffecoul", "", "", 2, "Liquide", "0 585"},
      {config_api520av, "api520avec", "", "", 0, "GAZ", "-0.975"},
      {config_api520av, "api520avec", "", "", 1, "Vapeur", "1.2"},
      {config_api520av, "api520avec", "", "", 1, "Vapeur", "0"},
      {config_isocoeff, "iso_coeffecoul", "", "", 0, "GAZ", "-0,877"},
      {config_gazs, "gazparfaits", "Nom Français", "AIR", 1, "Masse Moléculaire", "-5"},
      {config_gazs, "gazparfaits", "Nom Français", "AIR", 1, "Masse Moléculaire", "28 97"},
      {config_gazs, "gazparfaits", "Nom Français", "AIR", 2, "Densité", "0"},
      {config_gazs, "gazparfaits", "Nom Français", "AIR", 3, "Cp/cv", "1"},
      {config_gazs, "gazparfaits", "Nom Français", "AIR", 3, "Cp/cv", "1 4"},
      {config_liquide, "liquide", "Nom Français", "GLYCERINE", 1, "Densité", "-1.26"},
      {config_liquide, "liquide", "Nom Français", "GLYCERINE", 1, "Densité", "1 26"},
      {config_sectapi, "sectapi", "Symbol buse", "K", 3, "SectionR", "-13.4"},
      {config_sectapi, "sectapi", "Symbol buse", "K", 4, "SectionR sqinch", "0"},
      {config_sectapi, "sectapi", "Symbol buse", "K", 2, "Section sqinch", "1 8"},
      // Not the floor in place of a number cut in two.
      {config_mini, "Minitarage", "buse", "G", 1, "Tarage mini", "1 4"},
      {config_minitaragesoufflet, "minitaragesoufflet", "buse", "G", 1, "Tarage mini", "2 5"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.table) + " " + c.nom_champ + " " + c.tape);
    const QString avant = stocke(u(c.table), u(c.nom_champ), u(c.cle_champ), u(c.cle));
    const ResultatEditeur r = saisir(c.config, u(c.cle), c.champ, u(c.tape));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(u("« ") + u(c.nom_champ) + u(" »"))) << r.message.toStdString();
    EXPECT_EQ(stocke(u(c.table), u(c.nom_champ), u(c.cle_champ), u(c.cle)), avant);
  }
  // The range is said with the value.
  const ResultatEditeur r = saisir(config_gazs, u("AIR"), 3, u("0.9"));
  EXPECT_TRUE(r.message.contains(u("]1 ; 3]"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(u("« 0.9 »"))) << r.message.toStdString();

  // The bounds themselves, and the thousands separator between groups of three, pass.
  ASSERT_TRUE(saisir(config_api520av, QString(), 2, u("1")).ok);
  ASSERT_TRUE(saisir(config_mini, u("G"), 1, u("0")).ok);
  EXPECT_EQ(stocke(u("Minitarage"), u("Tarage mini"), u("buse"), u("G")), u("0.2"));
  ASSERT_TRUE(saisir(config_gazs, u("AIR"), 1, u("1 000")).ok);
}

// A cell written by other means with blanks inside its number, or outside the range of its
// quantity, refuses its table naming the table, the row and the column; a thousands separator
// between groups of three is read by the check and the sizing as the same number.
TEST_F(TablesVirgule, UneCelluleCoupeeOuHorsDeSaPlageRefuseSaTable) {
  const struct {
    const char* table;
    const char* champ;
    const char* cle_champ;  // empty: every row
    const char* cle;
    const char* valeur;
    const char* ligne;
    const char* plage;  // empty: not a number
  } cas[] = {
      // Back-pressure Kw "0 77" was 77: 0.082 cm² for 8.20.
      {"liqcpresv", "coefficient", "pourcentage", "20", "0 77", "ligne 21", ""},
      {"liqcpresv", "coefficient", "pourcentage", "20", "1.05", "ligne 21", "]0 ; 1]"},
      {"liqcpresv", "pourcentage", "pourcentage", "20", "-20", "ligne 21", "[0 ; 100]"},
      {"gazcpresv10", "coefficient", "pourcentage", "40", "-0.87", "ligne 41", "]0 ; 1]"},
      {"gazcpresv16", "coefficient", "pourcentage", "0", "0", "ligne 1", "]0 ; 1]"},
      // Viscosity Kv -1 gave an area of -0.119 cm²; "1 4" gave 14.
      {"viscosite", "Kw", "reynolds", "10", "-1", "ligne 1", "]0 ; 1]"},
      {"viscosite", "Kw", "reynolds", "10", "1 4", "ligne 1", ""},
      {"viscosite", "reynolds", "reynolds", "10", "0", "ligne 1", "]0 ; 1000000000]"},
      {"gazparfaits", "Masse Moléculaire", "Nom Français", "AIR", "-5", "ligne 2", "]0 ; 1000]"},
      {"gazparfaits", "Cp/cv", "Nom Français", "AIR", "0.4", "ligne 2", "]1 ; 3]"},
      {"gazparfaits", "Cp/cv", "Nom Français", "AIR", "1 4", "ligne 2", ""},
      {"liquide", "Densité", "Nom Français", "GLYCERINE", "0", "", "]0 ; 25]"},
      {"liquide", "Densité", "Nom Français", "GLYCERINE", "1 4", "", ""},
      {"sectapi", "SectionR", "Symbol buse", "K", "-13.40", "ligne 7", "]0 ; 10000]"},
      {"sectapi", "Section", "Symbol buse", "K", "11 8", "ligne 7", ""},
      {"coefficientC", "k", "c", "315.51", "0.9", "ligne 1", "]1 ; 3]"},
      {"molier", "temp", "temp", "200", "400", "ligne 201", "[0 ; 374.15]"},
      {"api52093", "Liquide", "", "", "-0.62", "ligne 1", "]0 ; 1]"},
      {"api520avec", "GAZ", "", "", "0 975", "ligne 1", ""},
      {"iso_coeffecoul", "Vapeur", "", "", "1.877", "ligne 1", "]0 ; 1]"},
  };
  // The reads the sizing makes of each table.
  const auto lue = [](const QString& table) -> bool {
    if (table == QLatin1String("liqcpresv")) return bool(tables_reference().correction(TableCorrection::Liqcpresv));
    if (table == QLatin1String("gazcpresv10")) return bool(tables_reference().correction(TableCorrection::Gazcpresv10));
    if (table == QLatin1String("gazcpresv16")) return bool(tables_reference().correction(TableCorrection::Gazcpresv16));
    if (table == QLatin1String("viscosite")) return bool(tables_liquide().viscosite());
    if (table == QLatin1String("molier")) return bool(tables_liquide().molier());
    if (table == QLatin1String("liquide")) return bool(tables_liquide().liquides());
    if (table == QLatin1String("gazparfaits")) return bool(tables_reference().gaz_parfaits());
    if (table == QLatin1String("sectapi")) return bool(tables_reference().sectapi());
    if (table == QLatin1String("coefficientC")) return bool(tables_reference().coefficients_c());
    if (table == QLatin1String("api52093")) return bool(tables_reference().coefficients(TableCoefficients::Api52093));
    if (table == QLatin1String("api520avec")) return bool(tables_reference().coefficients(TableCoefficients::Api520avec));
    return bool(tables_reference().coefficients(TableCoefficients::IsoCoeffecoul));
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.table) + " " + c.champ + " " + c.valeur);
    const QString avant = stocke(u(c.table), u(c.champ), u(c.cle_champ), u(c.cle));
    ASSERT_TRUE(lue(u(c.table)));
    ecrire(u(c.table), u(c.champ), u(c.cle_champ), u(c.cle), u(c.valeur));
    EXPECT_FALSE(lue(u(c.table)));
    const QString m = refus_table_reference(u(c.table));
    for (const QString& mot : {u(c.table), u("« ") + u(c.champ) + u(" »"),
                               u("« ") + u(c.valeur) + u(" »"), u(c.ligne), u(c.plage)}) {
      EXPECT_TRUE(m.contains(mot)) << mot.toStdString() << " in " << m.toStdString();
    }
    // Put back (found by its new value when it is the key), the table reads again.
    const bool cle = std::string(c.champ) == c.cle_champ;
    ecrire(u(c.table), u(c.champ), u(c.cle_champ), cle ? u(c.valeur) : u(c.cle), avant);
    EXPECT_EQ(stocke(u(c.table), u(c.champ), u(c.cle_champ), u(c.cle)), avant);
    EXPECT_TRUE(lue(u(c.table)));
  }

  // A certified Kd below 0 is said with its cell, not as a table to complete.
  ecrire(u("api520avec"), u("GAZ"), {}, {}, u("-0.975"));
  const ControleTable kd = charge_coefficient_kd(article(FluideSaisie::Gaz));
  ASSERT_FALSE(kd.ok());
  EXPECT_TRUE(kd.fenetre.isEmpty());
  ecrire(u("api520avec"), u("GAZ"), {}, {}, u("0.975"));

  // Minimum set pressure "1 4" on G: the check read 14, the selection 1 (a 2.2 bar g item
  // passed); now the table is refused with its cell.
  ecrire(u("Minitarage"), u("Tarage mini"), u("buse"), u("G"), u("1 4"));
  const ResultatControle mini = tarage_mini_g_a_2_2();
  EXPECT_TRUE(mini.echec);
  ASSERT_TRUE(mini.message);
  EXPECT_TRUE(mini.message->texte_libre.contains(u("« 1 4 »"))) << mini.message->texte_libre.toStdString();
  // And a negative one.
  ecrire(u("Minitarage"), u("Tarage mini"), u("buse"), u("G"), u("-1.2"));
  const ResultatControle negatif = tarage_mini_g_a_2_2();
  EXPECT_TRUE(negatif.echec);
  ASSERT_TRUE(negatif.message);
  EXPECT_TRUE(negatif.message->texte_libre.contains(u("[0 ; 775.7]")));
  ecrire(u("Minitarage"), u("Tarage mini"), u("buse"), u("G"), u("1.2"));

  // One reading for the check and the sizing: " 1 000 " is 1000 in both (the sizing read 1).
  ecrire(u("gazparfaits"), u("Masse Moléculaire"), u("Nom Français"), u("AIR"), u(" 1 000 "));
  // (A relative density has no thousands: blanks around it are read the same way.)
  ecrire(u("liquide"), u("Densité"), u("Nom Français"), u("GLYCERINE"), u(" 1.2615 "));
  ecrire(u("sectapi"), u("Section"), u("Symbol buse"), u("T"), u("1 677"));
  const auto gaz = tables_reference().gaz_parfaits();
  const auto liquides = tables_liquide().liquides();
  const auto orifices = tables_reference().sectapi();
  ASSERT_TRUE(gaz && liquides && orifices);
  EXPECT_DOUBLE_EQ(lire_nombre(gaz->at(1).masse_mol), 1000);
  for (const LigneLiquideUsuel& l : *liquides) {
    if (l.nom_francais == QLatin1String("GLYCERINE")) {
      EXPECT_DOUBLE_EQ(lire_nombre(l.densite), 1.2615);
    }
  }
  EXPECT_DOUBLE_EQ(orifices->last().section, 1677);
}

// Through the editor window: the comma typed into a number box shows as "." and is stored so.
TEST_F(TablesVirgule, LaFenetreDeLEditeurPrendLaVirgule) {
  installer_fenetres_sizing(services().fenetres);
  ecrire(u("api520avec"), u("GAZ"), {}, {}, u("0.9"));
  ASSERT_TRUE(ouvrir_fenetre(QStringLiteral("Feuille_api520av")));
  auto* f = qobject_cast<FeuilleEditeur*>(RegistreFenetres::instance().fenetre(QStringLiteral("Feuille_api520av")));
  ASSERT_TRUE(f);
  QLineEdit* gaz = f->boite(0);
  gaz->selectAll();
  QTest::keyClicks(gaz, QStringLiteral("0,975"));
  EXPECT_EQ(gaz->text(), QStringLiteral("0.975"));
  // A letter has no place in a number box.
  QTest::keyClicks(gaz, QStringLiteral("x"));
  EXPECT_EQ(gaz->text(), QStringLiteral("0.975"));
  QTest::mouseClick(f->bouton(ActionEditeur::Enregistrer), Qt::LeftButton);
  EXPECT_TRUE(avertissements.isEmpty()) << avertissements.join('\n').toStdString();
  EXPECT_EQ(stocke(u("api520avec"), u("GAZ"), {}, {}), u("0.975"));
  ArticleCourant& a = article(FluideSaisie::Gaz);
  EXPECT_TRUE(charge_coefficient_kd(a).ok());
  EXPECT_FLOAT_EQ(a.kd, 0.975f);
}

// The words every refusal of a cell carries: its table, its row, its column and what it holds
// (or that it is empty).
void attendre_cellule(const QString& message, const QStringList& mots) {
  for (const QString& mot : mots) {
    EXPECT_TRUE(message.contains(mot)) << mot.toStdString() << " in " << message.toStdString();
  }
}

// An empty cell where the table gives emptiness no meaning refuses the table with the cell
// named, instead of a number nobody wrote (Kv 1, Kw 1, no minimum, saturation at 0 °C).
TEST_F(TablesVirgule, UneCelluleVideSansSensRefuseSaTable) {
  const auto ligne_vide = [](const QString& table, const QString& champ, const QString& cle_champ,
                             const QString& cle) {
    ecrire(table, champ, cle_champ, cle, QString(""));
  };
  {
    SCOPED_TRACE("viscosite: the Kv of the Reynolds number reached");
    // 10 000 l/h of G 1, code "2", 10 bar g + 10 %, viscosity 100: A0 = 0.9109 cm², orifice E
    // (1.265 cm²), Re = Int(10 000 × 31.32 / (100 × √1.265)) = 2784, whose row is emptied.
    // Read as Kv 1 the area stayed 0.91 cm² without a word.
    const auto visqueux = [] {
      test::remettre_etat_initial();
      ArticleCourant& a = article(FluideSaisie::Liquide);
      a.valdebit = 10000;
      a.indicateur_unitdebit = 0;
      a.densitegaz = 1;
      a.kd = 0.65f;
      a.kp = 0.6f;
      a.valviscosite = 100;
      return std::ref(a);
    };
    ArticleCourant& a = visqueux();
    ASSERT_TRUE(calcul_section_liquide(a, etat_programme).ok);
    EXPECT_LT(a.kw, 1.0f);
    int ligne = 0;
    {
      const auto table = tables_liquide().viscosite();
      ASSERT_TRUE(table);
      while (ligne < table->size() && (*table)[ligne].reynolds < 2784) ++ligne;
      ASSERT_LT(ligne, table->size());
    }
    executer(QStringLiteral("UPDATE viscosite SET Kw = '' WHERE rowid = %1").arg(ligne + 1), {}, {}, {});
    recharger_tables_reference();
    ArticleCourant& b = visqueux();
    const CompteRendu r = calcul_section_liquide(b, etat_programme);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(double(b.section_calculee), 0.0);
    ASSERT_EQ(r.messages.size(), 1);
    attendre_cellule(r.messages[0].texte_affiche(),
                     {u("viscosite"), u("orifex.mdb"), u("ligne %1").arg(ligne + 1), u("« Kw »"),
                      u("vide")});
  }
  {
    SCOPED_TRACE("liqcpresv: the Kw of a variable back pressure");
    // 25 % of 10 bar g: the row of 25 %, emptied. Read as 0 (then taken as Kw 1) before.
    ligne_vide(u("liqcpresv"), u("coefficient"), u("pourcentage"), u("25"));
    test::remettre_etat_initial();
    ArticleCourant& a = article(FluideSaisie::Liquide);
    a.naturecpression = QStringLiteral("variable");
    a.valcpression = 2.5f;
    a.correction_cpression = 0.5f;
    const ResultatContrepression r = opt_liqcpressionvariable(a, etat_programme);
    EXPECT_EQ(r.issue, IssueContrepression::Refusee);
    EXPECT_FLOAT_EQ(a.correction_cpression, 0.5f);
    ASSERT_FALSE(r.compte_rendu.messages.isEmpty());
    attendre_cellule(r.compte_rendu.messages.last().texte_affiche(),
                     {u("liqcpresv"), u("ligne 26"), u("« coefficient »"), u("vide")});
  }
  {
    SCOPED_TRACE("Minitarage: no minimum for D");
    // Orifice D at 0.3 bar g, its minimum 1.5: emptied, the check passed it.
    ligne_vide(u("Minitarage"), u("Tarage mini"), u("buse"), u("D"));
    const ResultatControle r = controle_mini("D", 0.3f, "1.5");
    EXPECT_TRUE(r.echec);
    EXPECT_TRUE(r.desactive_continuer);
    ASSERT_TRUE(r.message);
    attendre_cellule(r.message->texte_libre,
                     {u("Minitarage"), u("ligne 1"), u("« Tarage mini »"), u("vide")});
  }
  {
    SCOPED_TRACE("vapsat: the saturation temperature");
    // 10 bar g: key Round(10 × 1.0197 + 0.98) = 11, row 11 (183.21 °C), emptied; it gave 0 °C.
    ligne_vide(u("vapsat"), u("Index"), u("tarage"), u("11"));
    const Saturation s = saturation_a_10_bar_g();
    EXPECT_EQ(s.issue, ResultatSaturation::Echec);
    EXPECT_FLOAT_EQ(article_courant.valtemp, 50.0f);
    ASSERT_EQ(s.compte_rendu.messages.size(), 1);
    attendre_cellule(s.compte_rendu.messages[0].texte_affiche(),
                     {u("vapsat"), u("ligne 11"), u("« Index »"), u("vide")});
  }
  {
    SCOPED_TRACE("matierejointtorique: an empty limit is no limit, as its table says");
    ecrire(u("matierejointtorique"), u("maxitarage"), u("matiere"), u("PTFE"), QString(""));
    QString erreur;
    const QList<JointTorique> joints = joints_toriques(&erreur);
    EXPECT_TRUE(erreur.isEmpty()) << erreur.toStdString();
    bool vu = false;
    for (const JointTorique& j : joints) {
      if (j.matiere != QLatin1String("PTFE")) continue;
      vu = true;
      EXPECT_FALSE(j.maxitarage);
      EXPECT_TRUE(controle_joint_torique(joints, j.matiere, 20, 300).accepte);
    }
    EXPECT_TRUE(vu);
  }
}

// The tables once read by their leading number: a cell that is not wholly a number refuses
// its table with the cell named, wherever it is read.
TEST_F(TablesVirgule, LesCellulesNonNumeriquesDesAutresTablesRefusentLeurTable) {
  {
    SCOPED_TRACE("vapsat « 12abc »");
    // 10 bar g took 12 °C from "12abc" (179 °C on the row).
    ecrire(u("vapsat"), u("Index"), u("tarage"), u("11"), u("12abc"));
    const Saturation s = saturation_a_10_bar_g();
    EXPECT_EQ(s.issue, ResultatSaturation::Echec);
    EXPECT_FLOAT_EQ(article_courant.valtemp, 50.0f);
    ASSERT_EQ(s.compte_rendu.messages.size(), 1);
    attendre_cellule(s.compte_rendu.messages[0].texte_affiche(),
                     {u("vapsat"), u("ligne 11"), u("« Index »"), u("« 12abc »")});
    // A key "10,4" picked the wrong row (read as 10, before the key 11).
    ecrire(u("vapsat"), u("Index"), u("tarage"), u("11"), u("183.21"));
    ecrire(u("vapsat"), u("tarage"), u("tarage"), u("10"), u("10,4"));
    EXPECT_FALSE(tables_vapeur().vapsat());
    EXPECT_TRUE(raison_table_reference(u("vapsat")).contains(u("« 10,4 »")));
    ecrire(u("vapsat"), u("tarage"), u("tarage"), u("10,4"), u("10"));
    EXPECT_EQ(saturation_a_10_bar_g().issue, ResultatSaturation::Trouvee);
    EXPECT_FLOAT_EQ(article_courant.valtemp, 183.0f);
  }
  {
    SCOPED_TRACE("series: minimum « 1,5 » and maximum « 196.5abc »");
    const struct {
      const char* champ;
      const char* texte;
    } cas[] = {{"Tarage mini", "1,5"}, {"Tarage maxi API bar", "196.5abc"},
               {"C/pression constante API", ""}};
    for (const auto& c : cas) {
      SCOPED_TRACE(c.champ);
      const QString avant = stocke(u("deuswcb195"), u(c.champ), u("Buse symbol"), u("D"));
      ecrire(u("deuswcb195"), u(c.champ), u("Buse symbol"), u("D"), u(c.texte));
      EXPECT_FALSE(SourceSelection().serie(u("deuswcb195")));
      const MessageControle m = message_table_absente(649, u("deuswcb195"));
      attendre_cellule(m.texte_libre, {u("deuswcb195"), u("ligne 1"), u("« %1 »").arg(u(c.champ))});
      if (*c.texte) {
        EXPECT_TRUE(m.texte_libre.contains(u("« %1 »").arg(u(c.texte))));
      }
      ecrire(u("deuswcb195"), u(c.champ), u("Buse symbol"), u("D"), avant);
      EXPECT_TRUE(SourceSelection().serie(u("deuswcb195")));
    }
  }
  {
    SCOPED_TRACE("matierejointtorique « abc »");
    ecrire(u("matierejointtorique"), u("minitarage"), u("matiere"), u("PTFE"), u("abc"));
    QString erreur;
    EXPECT_TRUE(joints_toriques(&erreur).isEmpty());
    attendre_cellule(erreur, {u("matierejointtorique"), u("« minitarage »"), u("« abc »")});
  }
  {
    SCOPED_TRACE("gazparfaits « Densité »");
    ecrire(u("gazparfaits"), u("Densité"), u("Nom Français"), u("AIR"), u("1,000"));
    EXPECT_FALSE(tables_reference().gaz_parfaits());
    attendre_cellule(refus_table_reference(u("gazparfaits")),
                     {u("ligne 2"), u("« Densité »"), u("« 1,000 »")});
    // Not read by the sizing: empty, it is no density given, as the table says.
    ecrire(u("gazparfaits"), u("Densité"), u("Nom Français"), u("AIR"), QString(""));
    EXPECT_TRUE(tables_reference().gaz_parfaits());
  }
}

// "abc" typed as a minimum set pressure is refused naming the field, not saved as the floor.
TEST_F(TablesVirgule, UnMinimumQuiNEstPasUnNombreEstRefuse) {
  for (ConfigEditeur (*config)() : {config_mini, config_minitaragesoufflet}) {
    const QString table = config().table;
    SCOPED_TRACE(table.toStdString());
    const QString avant = stocke(table, u("Tarage mini"), u("buse"), u("G"));
    const ResultatEditeur r = saisir(config, u("G"), 1, u("abc"));
    EXPECT_FALSE(r.ok);
    attendre_cellule(r.message, {u("« Tarage mini »"), u("« abc »")});
    EXPECT_EQ(stocke(table, u("Tarage mini"), u("buse"), u("G")), avant);
  }
}

// A damaged page of Minitarage: the minimum the user set for D (2.0) is not replaced by the
// series' own (1.5), under which 1.8 bar g passed; the check fails, naming the table and the
// file.
TEST_F(TablesVirgule, UnePageEndommageeDeMinitarageRefuseLeControle) {
  ASSERT_TRUE(saisir(config_mini, u("D"), 1, u("2.0")).ok);
  EXPECT_TRUE(controle_mini("D", 1.8f, "1.5").echec);

  recharger_tables_reference();  // closes the file, so that the damage is read afresh
  ASSERT_TRUE(test::endommager_feuille(RenvoiChemin(QStringLiteral("orifex.mdb")),
                                       QStringLiteral("Minitarage"), 0));
  const ResultatControle r = controle_mini("D", 1.8f, "1.5");
  EXPECT_TRUE(r.echec);
  EXPECT_TRUE(r.desactive_continuer);
  EXPECT_NE(r.tarage_mini, std::optional<QString>(QStringLiteral("1.5")));
  ASSERT_TRUE(r.message);
  EXPECT_EQ(r.message->titre, 662);
  attendre_cellule(r.message->texte_libre, {u("Minitarage"), u("orifex.mdb"), u("endommagé")});
  recharger_tables_reference();
}

}  // namespace
