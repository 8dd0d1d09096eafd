// The entry model of the gas, steam and liquid windows, driven without a screen: each rule as
// a table of cases per fluid, with the messages, the refusals and the texts it proposes as the
// windows show them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <QList>
#include <QPair>
#include <QStringList>

#include "common/compte_rendu.h"
#include "common/langue.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "sizing/saisie_entree.h"
#include "sizing/vapeur.h"
#include "tests/support/etat_test.h"

namespace orifex {
namespace {

constexpr FluideSaisie G = FluideSaisie::Gaz;
constexpr FluideSaisie V = FluideSaisie::Vapeur;
constexpr FluideSaisie L = FluideSaisie::Liquide;

MessageSaisie msg(int titre, int texte, int son, bool modal = true) {
  return {MessageRefus::codes(titre, texte, son), modal};
}

// A model over its own item, recording what it asks its window to redraw.
struct Banc {
  ArticleCourant a;
  SaisieEntree m;
  QList<QPair<Rang, QString>> textes;
  QList<bool> fixes;
  int natures = 0;
  int variables = 0;
  QList<bool> listes_soufflet;

  explicit Banc(FluideSaisie fluide, const char* code = "2") : m(fluide, a) {
    a.api_520 = QLatin1String(code);
    QObject::connect(&m, &SaisieEntree::texte_propose,
                     [this](Rang r, const QString& t) { textes.append({r, t}); });
    QObject::connect(&m, &SaisieEntree::surpression_fixe, [this](bool f) { fixes.append(f); });
    QObject::connect(&m, &SaisieEntree::nature_contrepression_demandee, [this] { ++natures; });
    QObject::connect(&m, &SaisieEntree::contrepression_rendue_variable, [this] { ++variables; });
    QObject::connect(&m, &SaisieEntree::liste_soufflet_active,
                     [this](bool b) { listes_soufflet.append(b); });
  }
  QString dernier(Rang r) const {
    for (auto it = textes.crbegin(); it != textes.crend(); ++it) {
      if (it->first == r) return it->second;
    }
    return QStringLiteral("<none>");
  }
};

class SaisieEntreeTest : public ::testing::Test {
 protected:
  void SetUp() override { test::remettre_etat_initial(); }
};

TEST_F(SaisieEntreeTest, RowsFollowEachWindowsChainAndLoseTheFlowWithAnImposedOrifice) {
  using R = Rang;
  EXPECT_EQ(rangs_entree(G, false),
            (QList<Rang>{R::NomGaz, R::Cpcv, R::MasseMol, R::Densite, R::Temperature,
                         R::TemperatureConception, R::Debit, R::Tarage, R::Surpression,
                         R::Contrepression, R::Soufflet, R::FacteurZ, R::Disque}));
  EXPECT_EQ(rangs_entree(V, false),
            (QList<Rang>{R::Tarage, R::Temperature, R::TemperatureConception, R::Debit,
                         R::Surpression, R::Contrepression, R::Soufflet}));
  EXPECT_EQ(rangs_entree(L, false),
            (QList<Rang>{R::NomLiquide, R::Densite, R::Temperature, R::TemperatureConception,
                         R::Debit, R::Tarage, R::Surpression, R::Contrepression, R::Soufflet,
                         R::Viscosite, R::Disque}));
  for (FluideSaisie f : {G, V, L}) {
    Banc b(f);
    b.a.choixcalcul = QStringLiteral("Orifice impose");
    EXPECT_FALSE(b.m.rangs().contains(Rang::Debit));
    EXPECT_EQ(b.m.rangs().size(), rangs_entree(f, false).size() - 1);
  }
}

TEST_F(SaisieEntreeTest, SetPressureIsConvertedAsEachFluidHoldsIt) {
  // Gas and liquid round to 2 decimals; steam keeps every decimal but rounds below 0.1 bar g.
  struct Cas {
    FluideSaisie f;
    int unite;
    double x;
    double attendu;
  } const cas[] = {
      {G, 1, 14.5, 1.0},       {L, 1, 14.5, 1.0},        {V, 1, 14.5, 14.5 / 14.504},
      {G, 0, 10.456, 10.46},   {V, 0, 10.456, 10.456},   {V, 5, 9.96, 0.1},
      {V, 5, 10.04, 0.1004},   {G, 14, 54.6, 0.05},      {V, 14, 54.6, 0.05},
      {G, 6, 2.013, 1.0},      {V, 6, 2.013, 2.013 - 1.013},
  };
  for (const Cas& c : cas) {
    EXPECT_NEAR(tarage_saisi(regles_entree(c.f), c.unite, c.x), c.attendu, 1e-9)
        << static_cast<int>(c.f) << " unit " << c.unite << " x " << c.x;
  }
}

TEST_F(SaisieEntreeTest, ConfirmingTheSetPressureChecksPresenceAndRange) {
  struct Cas {
    FluideSaisie f;
    const char* texte;
    int unite;
    bool ok;
    QList<MessageSaisie> messages;
    bool retour;  // the focus stays in the set pressure
  } const cas[] = {
      // Empty, or 0 for gas and steam: asked for, nothing refused.
      {G, "", 0, true, {msg(211, 210, 14)}, true},
      {G, "0", 0, true, {msg(211, 210, 14)}, true},
      {V, "0", 0, true, {msg(211, 210, 14)}, true},
      {L, "", 0, true, {msg(211, 210, 14)}, true},
      // The liquid takes 0 as a value, which the range refuses.
      {L, "0", 0, false, {msg(607, 606, 13)}, true},
      {G, "0.05", 0, false, {msg(607, 606, 13)}, true},
      {V, "442", 0, false, {msg(609, 608, 13)}, true},
      {V, "9.96", 5, true, {}, false},  // 0.0996 rounds to 0.1 and passes
      {L, "441", 0, true, {}, false},
  };
  for (const Cas& c : cas) {
    Banc b(c.f);
    const Verdict v = b.m.confirmer_tarage(QLatin1String(c.texte), c.unite);
    EXPECT_EQ(v.ok, c.ok) << c.texte;
    EXPECT_EQ(v.messages, c.messages) << c.texte;
    EXPECT_EQ(v.retour.has_value(), c.retour) << c.texte;
    if (!c.messages.isEmpty()) {
      EXPECT_TRUE(v.modifie) << c.texte;
    }
  }
}

TEST_F(SaisieEntreeTest, NoticeBelowOneBarIsShownOncePerValueOutsideIso) {
  struct Cas {
    FluideSaisie f;
    const char* code;
    const char* texte;
    int unite;
    bool notice;
  } const cas[] = {
      {G, "2", "0.5", 0, true},   {V, "2", "0.5", 0, true},   {L, "2", "0.5", 0, true},
      {G, "4", "0.5", 0, false},  {V, "4", "0.5", 0, false},  {L, "4", "0.5", 0, false},
      {G, "2", "1", 0, false},    {G, "2", "0", 0, false},    {G, "2", "", 0, false},
      // A negative set pressure: only the gas window gives the notice.
      {G, "2", "-0.5", 0, true},  {V, "2", "-0.5", 0, false}, {L, "2", "-0.5", 0, false},
      // 14.5 psig: 1.0 once rounded (gas, liquid), 0.99972 as steam converts it.
      {G, "2", "14.5", 1, false}, {L, "2", "14.5", 1, false}, {V, "2", "14.5", 1, true},
      // 4 mbar: 0.004 bar g, 0 once rounded.
      {G, "2", "4", 14, false},   {V, "2", "4", 14, true},
  };
  for (const Cas& c : cas) {
    Banc b(c.f, c.code);
    const Verdict v = b.m.quitter_tarage(QLatin1String(c.texte), c.unite);
    EXPECT_EQ(v.messages.size(), c.notice ? 1 : 0) << c.code << " " << c.texte;
    if (!c.notice) continue;
    EXPECT_EQ(v.messages.first(), msg(662, 557, 14));
    EXPECT_EQ(v.retour, Rang::Tarage);
    // Leaving the box again with the same value says nothing; another value says it again.
    EXPECT_TRUE(b.m.quitter_tarage(QLatin1String(c.texte), c.unite).messages.isEmpty());
    EXPECT_EQ(b.m.quitter_tarage(QStringLiteral("0.7"), 0).messages.size(), 1);
  }
}

TEST_F(SaisieEntreeTest, IsoBelowOneBarFixesTheOverpressureAtOneTenthOfABar) {
  struct Cas {
    FluideSaisie f;
    const char* code;
    double tarage;
    bool fixe;
  } const cas[] = {
      {G, "4", 0.5, true},  {V, "4", 0.5, true},  {L, "4", 0.5, true},
      {G, "4", 1.0, false}, {V, "4", 1.0, false}, {L, "4", 1.0, false},
      {G, "2", 0.5, false}, {V, "3", 0.5, false}, {L, "1", 0.5, false},
      // No set pressure yet: steam waits for one, gas and liquid apply the rule.
      {G, "4", 0, true},    {V, "4", 0, false},   {L, "4", 0, true},
  };
  for (const Cas& c : cas) {
    const ReglesEntree& r = regles_entree(c.f);
    const QString code = QLatin1String(c.code);
    EXPECT_EQ(surpression_iso_fixe(r, code, c.tarage), c.fixe) << c.code << " " << c.tarage;
    EXPECT_EQ(surpression_proposee(r, code, c.tarage),
              c.fixe ? QStringLiteral("0.1") : QStringLiteral("10"));
  }
}

TEST_F(SaisieEntreeTest, TheProposedOverpressureAndWhenTheIsoNoticeComes) {
  // 10 % everywhere from 1 bar g or outside ISO.
  for (FluideSaisie f : {G, V, L}) {
    Banc b(f, "4");
    b.a.valtarage = 5;
    const Verdict v = b.m.proposer_surpression();
    EXPECT_TRUE(v.messages.isEmpty());
    EXPECT_EQ(b.dernier(Rang::Surpression), QStringLiteral("10"));
    EXPECT_EQ(b.a.valsurpression, 10.0f);
    EXPECT_EQ(b.fixes, QList<bool>{false});
  }
  // Below 1 bar g: gas and liquid at once, 0.1 bar with the notice and on to the back
  // pressure; steam only shows the fixed box and keeps the notice for the overpressure box.
  for (FluideSaisie f : {G, L}) {
    Banc b(f, "4");
    b.a.valtarage = 0.5f;
    const Verdict v = b.m.proposer_surpression();
    EXPECT_EQ(v.messages, QList<MessageSaisie>{msg(533, 545, 14)});
    EXPECT_EQ(v.retour, Rang::Contrepression);
    EXPECT_EQ(b.dernier(Rang::Surpression), QStringLiteral("0.1"));
    EXPECT_EQ(b.a.valsurpression, 0.1f);
    EXPECT_EQ(b.fixes, QList<bool>{true});
  }
  Banc v(V, "4");
  v.a.valtarage = 0.5f;
  EXPECT_TRUE(v.m.proposer_surpression().messages.isEmpty());
  EXPECT_EQ(v.fixes, QList<bool>{true});
  EXPECT_TRUE(v.textes.isEmpty());
  const Verdict boite = v.m.confirmer_surpression(QString());
  EXPECT_EQ(boite.messages, QList<MessageSaisie>{msg(533, 545, 14)});
  EXPECT_EQ(v.a.valsurpression, 0.1f);
}

TEST_F(SaisieEntreeTest, LeavingTheLiquidSetPressureUnderIsoSettlesTheOverpressure) {
  struct Cas {
    const char* code;
    const char* tarage;
    bool suite;           // the flow is checked next
    QList<bool> fixes;    // surpression_fixe as emitted
    int listes;           // liste_surpression_iso
    float valsurpression;
    int messages;
  } const cas[] = {
      {"4", "0.5", true, {true}, 0, 0.1f, 0},
      {"4", "0.994", true, {true}, 0, 0.1f, 0},
      // Compared as held, rounded to 2 decimals.
      {"4", "0.999", true, {false}, 1, 7, 0},
      {"4", "0", true, {true}, 0, 0.1f, 0},
      {"4", "1", true, {false}, 1, 7, 0},
      {"4", "", false, {}, 0, 7, 0},
      // Other codes: the notice below 1 bar g, nothing further at 0.
      {"2", "0.5", true, {}, 0, 7, 1},
      {"2", "0", false, {}, 0, 7, 0},
      {"2", "3", true, {}, 0, 7, 0},
  };
  for (const Cas& c : cas) {
    Banc b(L, c.code);
    int listes = 0;
    QObject::connect(&b.m, &SaisieEntree::liste_surpression_iso, [&listes] { ++listes; });
    b.a.valsurpression = 7;
    const std::optional<Verdict> v = b.m.depart_tarage(QLatin1String(c.tarage), 0);
    const QString cas_lu = QStringLiteral("%1 %2").arg(c.code, c.tarage);
    ASSERT_EQ(v.has_value(), c.suite) << cas_lu.toStdString();
    EXPECT_EQ(b.fixes, c.fixes) << cas_lu.toStdString();
    EXPECT_EQ(listes, c.listes) << cas_lu.toStdString();
    EXPECT_EQ(b.a.valsurpression, c.valsurpression) << cas_lu.toStdString();
    if (v) {
      EXPECT_EQ(v->messages.size(), c.messages) << cas_lu.toStdString();
    }
  }
  // Gas and steam leave the overpressure to its own box.
  for (FluideSaisie f : {G, V}) {
    Banc b(f, "4");
    b.a.valsurpression = 7;
    ASSERT_TRUE(b.m.depart_tarage(QStringLiteral("0.5"), 0).has_value());
    EXPECT_TRUE(b.fixes.isEmpty());
    EXPECT_EQ(b.a.valsurpression, 7.0f);
  }
}

TEST_F(SaisieEntreeTest, SteamAboveSaturationTurnsSuperheated) {
  struct Cas {
    const char* nature;
    float valtemp;
    float temp_saturation;
    std::optional<double> lue;
    bool surchauffe;
  } const cas[] = {
      {"sat", 180.0f, 179.88f, std::nullopt, true},
      {"sat", 179.88f, 179.88f, std::nullopt, false},
      {"sat", 170.0f, 179.88f, std::nullopt, false},
      // The saturation as shown (two decimals) above the table's value.
      {"sat", 179.9f, 179.88f, 179.9, false},
      {"sat", 179.91f, 0, 179.9, true},
      {"surch", 300.0f, 179.88f, std::nullopt, false},
  };
  for (const Cas& c : cas) {
    Banc b(V);
    b.a.naturefluide =
        QLatin1String(c.nature) == QLatin1String("sat") ? vapeur_saturee : vapeur_surchauffee;
    const QString avant = b.a.naturefluide;
    b.a.valtemp = c.valtemp;
    b.a.temp_saturation = c.temp_saturation;
    Verdict v;
    EXPECT_EQ(b.m.surchauffer(c.lue, v), c.surchauffe) << c.valtemp;
    EXPECT_EQ(b.a.naturefluide, c.surchauffe ? vapeur_surchauffee : avant);
    EXPECT_EQ(v.modifie, c.surchauffe);
    EXPECT_EQ(v.messages, c.surchauffe ? QList<MessageSaisie>{msg(635, 634, 14)}
                                       : QList<MessageSaisie>{});
    EXPECT_TRUE(v.ok);
  }
}

TEST_F(SaisieEntreeTest, OverpressuresEachFluidAccepts) {
  struct Cas {
    FluideSaisie f;
    const char* code;
    const char* texte;
    double tarage;
    std::optional<MessageSaisie> refus;
    float valeur;  // valsurpression after the confirmation
  } const cas[] = {
      {G, "2", "10", 5, std::nullopt, 10},          {G, "2", "16", 5, std::nullopt, 16},
      {G, "2", "21", 5, std::nullopt, 21},          {G, "2", "3", 5, msg(617, 616, 13), 3},
      {G, "2", "", 5, std::nullopt, 10},            {V, "2", "3", 5, std::nullopt, 3},
      {V, "2", "21", 5, std::nullopt, 21},          {V, "2", "15", 5, msg(617, 616, 13), 15},
      {L, "1", "10", 5, std::nullopt, 10},          {L, "1", "25", 5, std::nullopt, 25},
      {L, "1", "16", 5, msg(617, 470, 14), 16},     {L, "2", "  ", 5, std::nullopt, 10},
      // ISO from 1 bar g: anything but 10 is put back to 10 with the ISO notice.
      {G, "4", "16", 5, std::nullopt, 10},          {V, "4", "21", 5, std::nullopt, 10},
      {L, "4", "25", 5, std::nullopt, 10},
  };
  for (const Cas& c : cas) {
    Banc b(c.f, c.code);
    b.a.valtarage = static_cast<float>(c.tarage);
    b.m.saisir_surpression(QLatin1String(c.texte));
    const Verdict v = b.m.confirmer_surpression(QLatin1String(c.texte));
    EXPECT_EQ(v.ok, !c.refus) << c.code << " " << c.texte;
    EXPECT_EQ(b.a.valsurpression, c.valeur) << c.code << " " << c.texte;
    if (c.refus) {
      EXPECT_EQ(v.messages.last(), *c.refus);
      EXPECT_EQ(v.retour, Rang::Surpression);
      EXPECT_TRUE(v.modifie);
    } else if (QLatin1String(c.code) == QLatin1String("4")) {
      EXPECT_EQ(v.messages, QList<MessageSaisie>{msg(533, 545, 14)});
    }
  }
  // The liquid keeps the factor Kp of an overpressure that passes.
  Banc b(L, "1");
  b.m.saisir_surpression(QStringLiteral("20"));
  EXPECT_TRUE(b.m.confirmer_surpression(QStringLiteral("20")).ok);
  EXPECT_EQ(b.a.kp, 0.9f);
}

TEST_F(SaisieEntreeTest, BackPressureConversionRefusalAndAtmosphere) {
  // "Kg/cm2 abs" (index 7) from 1.0 for gas, 1.013 elsewhere; gas and liquid truncate.
  struct Conv {
    FluideSaisie f;
    int unite;
    double x;
    double attendu;
  } const conv[] = {
      {G, 7, 3.0, 1.96},  // 1.9613… truncated
      {L, 7, 3.0, 1.94},  // 1.9486… truncated
      {V, 7, 3.0, (3.0 - 1.013) / 1.0197},
      {G, 0, 0.29, 0.28},
      {V, 0, 0.29, 0.29},
      {L, 1, 10, 0.69},
  };
  for (const Conv& c : conv) {
    EXPECT_NEAR(contrepression_saisie(regles_entree(c.f), c.unite, c.x), c.attendu, 1e-9);
  }

  // Above the set pressure: refused; the gas shows it without waiting, steam leaves the item
  // unmodified.
  for (FluideSaisie f : {G, V, L}) {
    Banc b(f);
    b.a.valtarage = 5;
    const Verdict v = b.m.confirmer_contrepression(QStringLiteral("6"), 0, QStringLiteral("Bar (G)"));
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.messages, QList<MessageSaisie>{msg(603, 602, 13, f != G)});
    EXPECT_EQ(v.modifie, f != V);
    EXPECT_EQ(v.retour, Rang::Contrepression);
    EXPECT_EQ(b.natures, 0);
  }

  // A back pressure: its nature is asked (a liquid reached by a click keeps the one it has).
  for (FluideSaisie f : {G, V, L}) {
    Banc b(f);
    b.a.valtarage = 5;
    EXPECT_TRUE(b.m.confirmer_contrepression(QStringLiteral("1"), 0, QStringLiteral("Bar (G)")).ok);
    EXPECT_EQ(b.natures, 1);
    EXPECT_EQ(b.a.valcpression, 1.0f);
    EXPECT_EQ(b.a.unite_cpression, QStringLiteral("Bar (G)"));
    b.m.confirmer_contrepression(QStringLiteral("1"), 0, QStringLiteral("Bar (G)"), true);
    EXPECT_EQ(b.natures, f == L ? 1 : 2);
  }

  // None: "0", factor 1; the gas names it "ATM" and asks for the bellows again.
  for (FluideSaisie f : {G, V, L}) {
    Banc b(f);
    b.a.valtarage = 5;
    b.a.naturecpression = QStringLiteral("variable");
    b.a.soufflet = QStringLiteral("Oui");
    b.a.correction_cpression = 0.8f;
    EXPECT_TRUE(b.m.confirmer_contrepression(QString(), 0, QStringLiteral("Bar (G)")).ok);
    EXPECT_EQ(b.dernier(Rang::Contrepression), QStringLiteral("0"));
    EXPECT_EQ(b.a.cpression, QStringLiteral("0"));
    EXPECT_EQ(b.a.valcpression, 0.0f);
    EXPECT_EQ(b.a.correction_cpression, 1.0f);
    EXPECT_EQ(b.a.naturecpression, f == G ? QStringLiteral("ATM") : QStringLiteral("variable"));
    EXPECT_EQ(b.a.soufflet, f == G ? QStringLiteral(" ") : QStringLiteral("Oui"));
    // The bellows list: a forced bellows keeps it locked, except in the steam window.
    EXPECT_EQ(b.listes_soufflet.first(), f == V);
  }
}

TEST_F(SaisieEntreeTest, AGasBackPressureTypedAsZeroKeepsTheBellowsChosen) {
  // The gas window's box runs its typing action only when its text changes: a "0" already
  // typed, confirmed again (or passed by a click chain), keeps the bellows picked since.
  Banc b(G);
  b.a.valtarage = 5;
  b.a.soufflet = QStringLiteral("Oui");
  EXPECT_TRUE(b.m.confirmer_contrepression(QStringLiteral("0"), 0, QStringLiteral("Bar (G)")).ok);
  EXPECT_EQ(b.a.soufflet, QStringLiteral("Oui"));
  EXPECT_EQ(b.a.naturecpression, QStringLiteral("ATM"));
  EXPECT_EQ(b.natures, 0);
}

TEST_F(SaisieEntreeTest, ClickChainChecksOfSetPressureAndOverpressure) {
  // An empty set pressure is refused; the gas shows it without waiting.
  for (FluideSaisie f : {G, V, L}) {
    Banc b(f);
    const Verdict v = b.m.exiger_tarage(QString());
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.messages, QList<MessageSaisie>{msg(211, 210, 14, f != G)});
    EXPECT_EQ(v.retour, Rang::Tarage);
    EXPECT_TRUE(b.m.exiger_tarage(QStringLiteral("0")).ok);
  }
  // The overpressure held is checked as it stands: an empty box proposes nothing here.
  for (FluideSaisie f : {G, V, L}) {
    Banc b(f);
    b.a.valtarage = 5;
    b.a.valsurpression = 0;
    const Verdict v = b.m.controler_surpression();
    EXPECT_FALSE(v.ok) << static_cast<int>(f);
    EXPECT_EQ(v.retour, Rang::Surpression);
    EXPECT_TRUE(b.textes.isEmpty());
    b.a.valsurpression = 10;
    EXPECT_TRUE(b.m.controler_surpression().ok);
  }
}

TEST_F(SaisieEntreeTest, FlowConvertedAsEachFluidSizesIt) {
  Banc g(G);
  g.a.massemol = 28.97f;
  g.m.convertir_debit(QStringLiteral("100"), 1, QStringLiteral("Kg/H"));
  EXPECT_EQ(g.a.valdebit, 100.0f);
  EXPECT_EQ(g.a.indicateur_unitdebit, 0);
  EXPECT_EQ(g.a.debit, QStringLiteral("100"));
  g.m.convertir_debit(QStringLiteral("100"), 0, QStringLiteral("Nm3/H"));
  EXPECT_EQ(g.a.indicateur_unitdebit, 1);

  Banc v(V);
  v.m.convertir_debit(QStringLiteral("250"), 0, QStringLiteral("Kg/H"));
  EXPECT_EQ(v.a.valdebit, 250.0f);
  EXPECT_EQ(v.a.unitedebit, QStringLiteral("Kg/H"));
}

TEST_F(SaisieEntreeTest, BellowsOnAConstantBackPressureMakesItVariable) {
  struct Cas {
    FluideSaisie f;
    const char* nature;
    const char* soufflet;
    bool variable;
  } const cas[] = {
      {G, "Constante", "Oui", true},  {V, "Constante", "Yes", true}, {L, "Constante", "Oui", true},
      {G, "Constante", "Non", false}, {V, "variable", "Oui", false}, {L, "ATM", "Oui", false},
      // The word as the dialog first writes it: only the gas window compares it exactly.
      {G, "constante", "Oui", false}, {V, "constante", "Oui", true}, {L, "constante", "Oui", true},
  };
  for (const Cas& c : cas) {
    Banc b(c.f);
    b.a.naturecpression = QLatin1String(c.nature);
    b.m.saisir_soufflet(QLatin1String(c.soufflet));
    const Verdict v = b.m.confirmer_soufflet(QLatin1String(c.soufflet));
    EXPECT_TRUE(v.ok);
    EXPECT_EQ(b.variables, c.variable ? 1 : 0) << c.nature << " " << c.soufflet;
    EXPECT_EQ(v.messages, c.variable ? QList<MessageSaisie>{msg(652, 651, 14)}
                                     : QList<MessageSaisie>{});
  }
  // An empty bellows box: refused by gas and liquid (the liquid with its warning sound and
  // the item left unmodified), let through by steam.
  struct Vide {
    FluideSaisie f;
    bool ok;
    int son;
    bool modifie;
  } const vides[] = {{G, false, 14, true}, {L, false, 13, false}, {V, true, 0, false}};
  for (const Vide& c : vides) {
    Banc b(c.f);
    const Verdict v = b.m.confirmer_soufflet(QString());
    EXPECT_EQ(v.ok, c.ok);
    EXPECT_EQ(v.modifie, c.modifie);
    if (!c.ok) {
      EXPECT_EQ(v.messages, QList<MessageSaisie>{msg(215, 214, c.son)});
    }
  }
}

TEST_F(SaisieEntreeTest, RuptureDiscFactorDefaultAndRefusal) {
  struct Cas {
    const char* texte;
    ResultatDisque::Issue issue;
    float kc;
  } const cas[] = {
      {"", ResultatDisque::Issue::SansDisque, 1},     {"0", ResultatDisque::Issue::SansDisque, 1},
      {"0.9", ResultatDisque::Issue::Facteur, 0.9f},  {"1", ResultatDisque::Issue::Facteur, 1},
      {"1.2", ResultatDisque::Issue::Refuse, 0},
  };
  for (const Cas& c : cas) {
    const QString t = QLatin1String(c.texte);
    const ResultatDisque d = disque_saisi(t, t.toDouble());
    EXPECT_EQ(d.issue, c.issue) << c.texte;
    if (c.issue != ResultatDisque::Issue::Refuse) {
      EXPECT_EQ(d.kc, c.kc) << c.texte;
    }
  }
  for (FluideSaisie f : {G, L}) {
    Banc vide(f);
    vide.m.saisir_disque(QString());
    EXPECT_TRUE(vide.m.confirmer_disque(QString()).ok);
    // Shown as the factor the sheets print, 1.
    EXPECT_EQ(vide.dernier(Rang::Disque), QStringLiteral("1"));
    EXPECT_EQ(vide.a.valdiscrupt, 1.0f);

    Banc b(f);
    b.m.saisir_disque(QStringLiteral("1.2"));
    const Verdict v = b.m.confirmer_disque(QStringLiteral("1.2"));
    EXPECT_EQ(v.retour, Rang::Disque);
    if (f == G) {
      // Gas: refused with its message, the text left as typed, the item not marked modified.
      EXPECT_FALSE(v.ok);
      EXPECT_FALSE(v.modifie);
      ASSERT_EQ(v.messages.size(), 1);
      EXPECT_EQ(v.messages.first().message.titre, 30);
      EXPECT_FALSE(v.messages.first().message.texte_libre.isEmpty());
      EXPECT_TRUE(b.textes.isEmpty());
    } else {
      // Liquid: the box emptied, and nothing else.
      EXPECT_TRUE(v.ok);
      EXPECT_TRUE(v.messages.isEmpty());
      EXPECT_EQ(b.dernier(Rang::Disque), QString());
      EXPECT_EQ(b.a.valdiscrupt, 0.0f);
    }
  }
}

TEST_F(SaisieEntreeTest, CompressibilityFactor) {
  Banc b(G);
  b.m.saisir_facteur_z(QString());
  EXPECT_TRUE(b.m.confirmer_facteur_z(QString()).ok);
  EXPECT_EQ(b.dernier(Rang::FacteurZ), QStringLiteral("1"));
  EXPECT_EQ(b.a.facteur_z, 1.0f);
  struct Cas {
    const char* texte;
    bool ok;
  } const cas[] = {{"0.001", true}, {"3", true}, {"3.1", false}, {"0.0009", false}};
  for (const Cas& c : cas) {
    b.m.saisir_facteur_z(QLatin1String(c.texte));
    const Verdict v = b.m.confirmer_facteur_z(QLatin1String(c.texte));
    EXPECT_EQ(v.ok, c.ok) << c.texte;
    // Out of range: a beep only, Z set to 0, the item not marked modified.
    EXPECT_EQ(v.bip, !c.ok);
    EXPECT_FALSE(v.modifie);
    if (!c.ok) {
      EXPECT_EQ(b.a.facteur_z, 0.0f);
    }
  }
  const Verdict vide = b.m.controler_facteur_z(QString());
  EXPECT_EQ(vide.messages, QList<MessageSaisie>{msg(217, 216, 14, false)});
  EXPECT_TRUE(vide.modifie);
}

TEST_F(SaisieEntreeTest, TemperaturesTheirLimitsAndTheDesignTemperatureProposed) {
  struct Cas {
    FluideSaisie f;
    const char* texte;
    int unite;
    std::optional<MessageSaisie> refus;
  } const cas[] = {
      {G, "537.8", 0, std::nullopt},   {L, "537.8", 0, std::nullopt},
      {V, "537.76", 0, std::nullopt},  {V, "537.78", 0, msg(601, 600, 13)},
      // Held as a Single, a typed 537.77 lies just above steam's limit: refused today.
      {V, "537.77", 0, msg(601, 600, 13)},
      {G, "537.81", 0, msg(601, 600, 13)},
      {G, "0", 0, std::nullopt},       {G, " ", 0, msg(207, 206, 14)},
      {V, "-267.77", 0, std::nullopt}, {L, "-268", 0, msg(601, 600, 13)},
      {G, "1000", 1, std::nullopt},    {G, "1001", 1, msg(601, 600, 13)},  // °F
  };
  for (const Cas& c : cas) {
    Banc b(c.f);
    const QString t = QLatin1String(c.texte);
    b.m.saisir_temperature(t, QStringLiteral("°Celsius"));
    b.m.convertir_temperature(t, c.unite, QStringLiteral("°Celsius"));
    const Verdict v = b.m.confirmer_temperature(t);
    EXPECT_EQ(v.ok, !c.refus) << c.texte;
    if (c.refus) {
      EXPECT_EQ(v.messages, QList<MessageSaisie>{*c.refus});
      EXPECT_EQ(v.retour, Rang::Temperature);
      EXPECT_TRUE(v.modifie);
    }
  }
  // The design temperature: proposed equal to the relieving one, checked on the same range.
  Banc b(L);
  EXPECT_TRUE(b.m.copier_temperature(QStringLiteral("120"), QString()));
  EXPECT_EQ(b.dernier(Rang::TemperatureConception), QStringLiteral("120"));
  EXPECT_EQ(b.a.tempmeca, QStringLiteral("120"));
  EXPECT_EQ(b.a.valtempmeca, 120.0f);
  EXPECT_TRUE(b.m.confirmer_temperature_conception(QStringLiteral("120")).ok);
  b.m.convertir_temperature_conception(QStringLiteral("1100"), 1, QStringLiteral("°Fahrenheit"));
  EXPECT_EQ(b.m.confirmer_temperature_conception(QStringLiteral("1100")).messages,
            QList<MessageSaisie>{msg(605, 604, 13)});
  EXPECT_EQ(b.m.confirmer_temperature_conception(QString()).messages,
            QList<MessageSaisie>{msg(209, 208, 14)});
}

// Going back over a filled form proposes the design temperature again only while its box is
// empty or still holds what was proposed: a design temperature the user typed stays, for the
// three fluids, and the item keeps it.
TEST_F(SaisieEntreeTest, DesignTemperatureTypedIsNeverOverwrittenByTheProposal) {
  struct Pas {
    const char* temp;      // the relieving temperature confirmed
    const char* boite;     // what the design temperature's box holds then ("=": the proposal)
    bool tape;             // the box's text was typed (the record follows it)
    const char* attendue;  // the design temperature held afterwards
    bool proposee;
  };
  const struct {
    const char* nom;
    QList<Pas> pas;
  } cas[] = {
      {"an empty box takes the proposal, and follows it while it holds it",
       {{"50", "", false, "50", true}, {"60", "=", false, "60", true}}},
      {"a typed value stays when the relieving temperature is confirmed again",
       {{"50", "", false, "50", true},
        {"50", "80", true, "80", false},
        {"65", "80", true, "80", false}}},
      {"a typed value equal to nothing proposed stays from the first confirmation",
       {{"50", "80", true, "80", false}}},
      {"a box emptied (or left blank) takes the proposal again",
       {{"50", "80", true, "80", false}, {"70", "", true, "70", true},
        {"75", " ", true, "75", true}}},
      {"a typed value that happens to be the proposal counts as the proposal",
       {{"50", "", false, "50", true}, {"50", "50", true, "50", true},
        {"40", "50", false, "40", true}}},
  };
  for (FluideSaisie fluide : {G, V, L}) {
    for (const auto& c : cas) {
      SCOPED_TRACE(::testing::Message() << int(fluide) << ": " << c.nom);
      Banc b(fluide);
      QString boite;
      for (const Pas& p : c.pas) {
        if (QLatin1String(p.boite) != QLatin1String("=")) boite = QLatin1String(p.boite);
        if (p.tape) b.m.saisir_temperature_conception(boite, QStringLiteral("°Celsius"));
        b.textes.clear();
        const QString temp = QLatin1String(p.temp);
        const bool proposee = b.m.copier_temperature(temp, boite);
        EXPECT_EQ(proposee, p.proposee) << p.temp;
        if (proposee) boite = b.dernier(Rang::TemperatureConception);
        EXPECT_EQ(b.textes.isEmpty(), !p.proposee) << p.temp;
        EXPECT_EQ(boite, QLatin1String(p.attendue)) << p.temp;
        EXPECT_EQ(b.a.tempmeca, QLatin1String(p.attendue)) << p.temp;
        EXPECT_FLOAT_EQ(b.a.valtempmeca, QString::fromLatin1(p.attendue).toFloat()) << p.temp;
      }
    }
  }
}

TEST_F(SaisieEntreeTest, FlowMissingOrNotPositive) {
  struct Cas {
    FluideSaisie f;
    const char* texte;
    float valdebit;  // gas: the flow as converted
    bool ok;
    bool message;
    bool retour;
  } const cas[] = {
      {G, "", 0, false, true, true},     {G, "100", 0, false, true, true},
      {G, "100", 100, true, false, false},
      {V, "", 0, false, true, true},     {V, "0", 0, true, true, false},
      {V, "10", 0, true, false, false},
      // The liquid asks again but refuses nothing; the click chain refuses an empty box only.
      {L, "", 0, true, true, true},      {L, "-1", 0, true, true, true},
      {L, "5", 0, true, false, false},
  };
  for (const Cas& c : cas) {
    Banc b(c.f);
    b.a.valdebit = c.valdebit;
    const Verdict v = b.m.confirmer_debit(QLatin1String(c.texte));
    EXPECT_EQ(v.ok, c.ok) << static_cast<int>(c.f) << " " << c.texte;
    EXPECT_EQ(v.messages.size(), c.message ? 1 : 0) << c.texte;
    if (c.message) {
      EXPECT_EQ(v.messages.first(), msg(201, 200, 14));
    }
    EXPECT_EQ(v.retour.has_value(), c.retour) << c.texte;
  }
  Banc l(L);
  EXPECT_FALSE(l.m.controler_debit_present(QString()).ok);
  EXPECT_TRUE(l.m.controler_debit_present(QStringLiteral("-1")).ok);
}

TEST_F(SaisieEntreeTest, GasAndLiquidOwnRows) {
  Banc g(G);
  // Cp/cv: Enter on an empty box asks without waiting and keeps the focus; the click chain
  // refuses it; a value out of range beeps and becomes 0; a text not written "d.d…" stays.
  const Verdict vide = g.m.confirmer_cpcv(QString());
  EXPECT_TRUE(vide.ok);
  EXPECT_EQ(vide.messages, QList<MessageSaisie>{msg(203, 202, 14, false)});
  EXPECT_EQ(vide.retour, Rang::Cpcv);
  EXPECT_FALSE(g.m.controler_cpcv(QString()).ok);
  EXPECT_FALSE(g.m.controler_cpcv(QString()).modifie);
  struct Cpcv {
    const char* texte;
    bool ok;
    float cp_cv;
  } const cpcv[] = {{"1.4", true, 1.4f}, {"3.5", false, 0}, {"1.0", false, 0}, {"14", false, 14}};
  for (const Cpcv& c : cpcv) {
    g.m.saisir_cpcv(QLatin1String(c.texte));
    const Verdict v = g.m.controler_cpcv(QLatin1String(c.texte));
    EXPECT_EQ(v.ok, c.ok) << c.texte;
    EXPECT_EQ(v.bip, !c.ok) << c.texte;
    EXPECT_EQ(g.a.cp_cv, c.cp_cv) << c.texte;
  }
  // The molecular mass: 0 is missing, on Enter without waiting, in the click chain refused.
  for (const char* t : {"", "0"}) {
    g.m.saisir_masse_molaire(QLatin1String(t));
    EXPECT_EQ(g.m.confirmer_masse_molaire(QLatin1String(t)).messages,
              QList<MessageSaisie>{msg(205, 204, 14, false)});
    const Verdict v = g.m.controler_masse_molaire(QLatin1String(t));
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.messages, QList<MessageSaisie>{msg(205, 204, 14)});
  }
  g.m.saisir_masse_molaire(QStringLiteral("28.97"));
  EXPECT_TRUE(g.m.confirmer_masse_molaire(QStringLiteral("28.97")).messages.isEmpty());

  Banc l(L);
  l.a.densitegaz = 0;
  EXPECT_EQ(l.m.confirmer_densite(QStringLiteral("0")).messages,
            QList<MessageSaisie>{msg(231, 230, 14)});
  l.a.densitegaz = 0.8f;
  EXPECT_TRUE(l.m.confirmer_densite(QStringLiteral("0.8")).ok);
  l.m.confirmer_viscosite(QString());
  EXPECT_EQ(l.dernier(Rang::Viscosite), QStringLiteral("0"));
}

TEST_F(SaisieEntreeTest, CodeAndEditionChosenInThePopUps) {
  struct Cas {
    int n;
    const char* norme;
    const char* code;
    int panneau;
    bool garde_edition;
  } const cas[] = {{0, "API 520", "2", 53, true},
                   {1, "API 520", "1", 8, true},
                   {2, "ASME VIII div.1", "3", 162, false},
                   {3, "ISO 4126-1", "4", 171, false}};
  for (const Cas& c : cas) {
    Banc b(G);
    b.a.api_526 = QStringLiteral("95");
    EXPECT_EQ(b.m.choisir_code(c.n), c.panneau);
    EXPECT_EQ(b.a.choixnorme, QLatin1String(c.norme));
    EXPECT_EQ(b.a.api_520, QLatin1String(c.code));
    EXPECT_EQ(b.a.api_526.isEmpty(), !c.garde_edition);
  }
  Banc b(V);
  const QPair<int, int> editions[] = {{51, 0}, {52, 1}, {139, 2}};
  const char* const textes[] = {"84", "95", "2002"};
  for (const auto& [panneau, n] : editions) {
    EXPECT_EQ(b.m.choisir_edition(n), panneau);
    EXPECT_EQ(b.a.api_526, QLatin1String(textes[n]));
  }
}

// The flow settings each window starts from (a code without certification, and on loading).
TEST_F(SaisieEntreeTest, EachFluidsFlowSettings) {
  struct Cas {
    FluideSaisie fluide;
    const char* fluide_article;
    QString nature;
    const char* unite;
    int indicateur;
  } const cas[] = {{G, "Gaz", QStringLiteral("Gaz"), "Kg/H", 1},
                   {V, "Vapeur", vapeur_saturee, "Kg/H", 0},
                   {L, "Liquide", QStringLiteral("Liquide"), "Litre/H", 0}};
  for (const Cas& c : cas) {
    Banc b(c.fluide);
    b.a.unitedebit = QStringLiteral("?");
    b.a.indicateur_unitdebit = 1;  // a gas leaves it to its flow conversion
    b.m.regler_ecoulement(QStringLiteral("Kg/H"));
    EXPECT_EQ(b.a.fluide, QLatin1String(c.fluide_article));
    EXPECT_EQ(b.a.naturefluide, c.nature);
    EXPECT_EQ(b.a.unitedebit, QLatin1String(c.unite));
    EXPECT_EQ(b.a.indicateur_unitdebit, c.indicateur);
  }
  Banc l(L);
  l.m.regler_ecoulement({});
  EXPECT_EQ(l.a.unite_viscosite, QStringLiteral("Centipoises"));
  // Superheated water is known by its name in the usual liquids; the list opened again
  // forgets it.
  l.m.choisir_liquide_usuel(QStringLiteral("EAU"));
  EXPECT_TRUE(l.a.eau_surchauffee.isEmpty());
  l.m.choisir_liquide_usuel(QStringLiteral("SUPERHEAT WATER"));
  EXPECT_EQ(l.a.nomgaz, QStringLiteral("SUPERHEAT WATER"));
  EXPECT_EQ(l.a.eau_surchauffee, QStringLiteral("Oui"));
  l.m.quitter_liquide_usuel();
  EXPECT_TRUE(l.a.eau_surchauffee.isEmpty());
  // Saturated steam has no superheat factor.
  Banc v(V);
  v.a.k1 = 0.9f;
  v.m.choisir_vapeur(true);
  EXPECT_EQ(v.a.naturefluide, vapeur_surchauffee);
  EXPECT_FLOAT_EQ(v.a.k1, 0.9f);
  v.m.choisir_vapeur(false);
  EXPECT_EQ(v.a.naturefluide, vapeur_saturee);
  EXPECT_FLOAT_EQ(v.a.k1, 1.0f);
}

TEST_F(SaisieEntreeTest, AnotherConstructionReadsNoKdAndAReopenedRowClearsTheArea) {
  for (const FluideSaisie f : {G, V, L}) {
    Banc b(f);
    b.a.api_526 = QStringLiteral("autre");
    EXPECT_FALSE(b.m.lire_kd_ecoulement().has_value());
    b.a.section_calculee = 12.5;
    b.a.section_calculee_sq = 1.94f;
    EXPECT_EQ(b.m.rouvrir(Rang::Tarage).focus, b.m.clic(Rang::Tarage).focus);
    EXPECT_EQ(static_cast<double>(b.a.section_calculee), 0.0);
    EXPECT_EQ(b.a.section_calculee_sq, 0);
  }
}

// A box whose text is no number is refused by its confirmation, naming the box: the text stays
// (nothing proposed over it), the focus goes back to it, the item is not marked modified, and
// no number it starts with is held ("38-231" is no set pressure of 38 bar g).
TEST_F(SaisieEntreeTest, ABoxThatHoldsNoNumberIsRefusedNamingItWhateverItStartsWith) {
  using Confirmer = Verdict (*)(SaisieEntree&, const QString&);
  const struct {
    FluideSaisie fluide;
    Rang rang;
    Confirmer confirmer;
  } confirmations[] = {
      {V, Rang::Tarage, [](SaisieEntree& m, const QString& t) { return m.confirmer_tarage(t, 0); }},
      {G, Rang::Tarage, [](SaisieEntree& m, const QString& t) { return m.exiger_tarage(t); }},
      {L, Rang::Tarage, [](SaisieEntree& m, const QString& t) { return m.convertir_tarage(t, 0); }},
      {V, Rang::Temperature,
       [](SaisieEntree& m, const QString& t) { return m.confirmer_temperature(t); }},
      {G, Rang::TemperatureConception,
       [](SaisieEntree& m, const QString& t) { return m.confirmer_temperature_conception(t); }},
      {G, Rang::Debit, [](SaisieEntree& m, const QString& t) { return m.confirmer_debit(t); }},
      {V, Rang::Debit, [](SaisieEntree& m, const QString& t) { return m.confirmer_debit(t); }},
      {L, Rang::Debit,
       [](SaisieEntree& m, const QString& t) { return m.controler_debit_present(t); }},
      {G, Rang::Surpression,
       [](SaisieEntree& m, const QString& t) { return m.confirmer_surpression(t); }},
      {L, Rang::Contrepression,
       [](SaisieEntree& m, const QString& t) {
         return m.confirmer_contrepression(t, 0, QStringLiteral("Bar (G)"));
       }},
      {G, Rang::FacteurZ, [](SaisieEntree& m, const QString& t) { return m.confirmer_facteur_z(t); }},
      {G, Rang::Disque, [](SaisieEntree& m, const QString& t) { return m.confirmer_disque(t); }},
      {L, Rang::Disque, [](SaisieEntree& m, const QString& t) { return m.confirmer_disque(t); }},
      {G, Rang::Cpcv, [](SaisieEntree& m, const QString& t) { return m.controler_cpcv(t); }},
      {G, Rang::MasseMol,
       [](SaisieEntree& m, const QString& t) { return m.controler_masse_molaire(t); }},
      {L, Rang::Densite, [](SaisieEntree& m, const QString& t) { return m.confirmer_densite(t); }},
      {L, Rang::Viscosite,
       [](SaisieEntree& m, const QString& t) { return m.confirmer_viscosite(t); }},
  };
  for (const auto& c : confirmations) {
    const int legende = legende_rang(c.rang);
    ASSERT_FALSE(chaine(legende).trimmed().isEmpty()) << legende;
    for (const char* t : {"38-231", "10-0", "--5", "-", "1-", "0 65", "."}) {
      const QString texte = QLatin1String(t);
      SCOPED_TRACE(std::string(t) + " in the box of caption " + std::to_string(legende));
      Banc b(c.fluide);
      b.m.saisir_tarage(texte, QStringLiteral("Bar (G)"));  // as typed, key by key
      const Verdict v = c.confirmer(b.m, texte);
      EXPECT_FALSE(v.ok);
      EXPECT_FALSE(v.modifie);
      EXPECT_EQ(v.retour, c.rang);
      ASSERT_EQ(v.messages.size(), 1);
      EXPECT_EQ(v.messages[0].message.titre, legende);
      const QString m = v.messages[0].message.texte_affiche();
      EXPECT_TRUE(m.contains(chaine(legende).trimmed())) << m.toStdString();
      EXPECT_TRUE(m.contains(texte)) << m.toStdString();
      EXPECT_TRUE(b.textes.isEmpty());  // nothing written over the box
      EXPECT_EQ(b.a.valtarage, 0.0f);   // never the leading 38, 10 or 1
    }
  }
  // Numbers, and the empty box, are left to each row's own checks.
  for (const char* t : {"-5", "1e-3", "1 000", "", "12"}) {
    EXPECT_FALSE(refus_nombre(Rang::Temperature, QLatin1String(t))) << t;
  }
  // Leaving the set pressure box gives no notice about a text that is no number.
  Banc b(G);
  EXPECT_TRUE(b.m.quitter_tarage(QStringLiteral("0-5"), 0).messages.isEmpty());
  EXPECT_FALSE(b.m.depart_tarage(QStringLiteral("0-5"), 0));
}

TEST_F(SaisieEntreeTest, AVerdictReportsItsModificationToTheProgramState) {
  EtatProgramme e;
  Verdict passe;
  reporter(passe, e);
  EXPECT_EQ(e.indicateur_modif, 0);
  Verdict manquant;
  manquant.modifie = true;
  reporter(manquant, e);
  EXPECT_EQ(e.indicateur_modif, 1);
  // A refusal that is no modification (steam's back pressure) leaves the flag alone.
  Verdict refuse;
  refuse.refuser(Rang::Tarage, false);
  e.indicateur_modif = 0;
  reporter(refuse, e);
  EXPECT_EQ(e.indicateur_modif, 0);
}

// ---------------------------------------------------------------------------------------
// Click chains

QString noms(const QList<Controle>& controles) {
  static const char* const n[] = {"Cpcv",        "MasseMolaire",   "Densite",
                                  "TarageExige", "TarageConverti", "Temperature",
                                  "Saturation",  "TemperatureConception",
                                  "Debit",       "Surpression",    "ContrepressionConvertie",
                                  "Contrepression",                "Soufflet",
                                  "FacteurZ",    "ViscositeConvertie"};
  QStringList l;
  for (const Controle c : controles) l << QLatin1String(n[static_cast<int>(c)]);
  return l.join(QLatin1Char(' '));
}

TEST_F(SaisieEntreeTest, AClickWalksTheChecksAboveItsRowAndSaysWhereTheFocusGoes) {
  using C = Controle;
  const QList<C> gaz = {C::Cpcv,        C::MasseMolaire,   C::Temperature,
                        C::TemperatureConception,          C::Debit,
                        C::TarageExige, C::TarageConverti, C::Surpression,
                        C::Contrepression,                 C::Soufflet,
                        C::FacteurZ};
  const QList<C> liquide = {C::Densite,        C::Temperature,
                            C::TemperatureConception,        C::Debit,
                            C::TarageExige,    C::TarageConverti,
                            C::ContrepressionConvertie,      C::Contrepression,
                            C::Soufflet,       C::ViscositeConvertie};
  const QList<C> vapeur = {C::TarageExige, C::TarageConverti, C::Temperature, C::Saturation,
                           C::TemperatureConception, C::Debit};
  struct Cas {
    const char* nom;
    FluideSaisie fluide;
    Rang rang;
    std::optional<C> refus;  // the check that refuses
    bool impose;             // an imposed orifice: no flow
    QList<C> controles;      // the checks run, in order
    bool passe;
    std::optional<Rang> focus;
    bool focus_avant;  // the box takes the focus before the checks
  };
  const Cas cas[] = {
      {"gas Cp/cv: no check", G, Rang::Cpcv, {}, false, {}, true, {}, true},
      {"gas molecular mass: Cp/cv, focus left", G, Rang::MasseMol, {}, false, gaz.mid(0, 1),
       true, {}, false},
      {"gas density: no check", G, Rang::Densite, {}, false, {}, true, {}, false},
      {"gas temperature: a refused mass does not stop it", G, Rang::Temperature,
       C::MasseMolaire, false, gaz.mid(0, 2), true, Rang::Temperature, false},
      {"gas temperature: a refused Cp/cv does", G, Rang::Temperature, C::Cpcv, false,
       gaz.mid(0, 1), false, {}, false},
      {"gas design temperature", G, Rang::TemperatureConception, {}, false, gaz.mid(0, 4),
       true, Rang::TemperatureConception, false},
      {"gas set pressure: a missing flow does not stop it", G, Rang::Tarage, C::Debit, false,
       gaz.mid(0, 5), true, {}, true},
      {"gas bellows: a set pressure out of range stops it", G, Rang::Soufflet,
       C::TarageConverti, false, gaz.mid(0, 7), false, {}, true},
      {"gas Z: a refused bellows stops it", G, Rang::FacteurZ, C::Soufflet, false,
       gaz.mid(0, 10), false, {}, false},
      {"gas rupture disc: the whole chain", G, Rang::Disque, {}, false, gaz, true, Rang::Disque,
       false},
      {"gas rupture disc, imposed orifice: no flow", G, Rang::Disque, {}, true,
       gaz.mid(0, 4) + gaz.mid(5), true, Rang::Disque, false},
      {"gas name: not a chain", G, Rang::NomGaz, {}, false, {}, true, {}, false},
      {"liquid density: no check", L, Rang::Densite, {}, false, {}, true, {}, true},
      {"liquid temperature: a refused density stops it", L, Rang::Temperature, C::Densite,
       false, liquide.mid(0, 1), false, {}, false},
      {"liquid overpressure: not checked itself", L, Rang::Surpression, {}, false,
       liquide.mid(0, 6), true, Rang::Surpression, false},
      {"liquid bellows: the back pressure", L, Rang::Soufflet, {}, false, liquide.mid(0, 8),
       true, Rang::Soufflet, false},
      {"liquid viscosity: a refused bellows stops it", L, Rang::Viscosite, C::Soufflet, false,
       liquide.mid(0, 9), false, {}, false},
      {"liquid rupture disc: the whole chain", L, Rang::Disque, {}, false, liquide, true,
       Rang::Disque, false},
      {"liquid rupture disc, imposed orifice", L, Rang::Disque, {}, true,
       liquide.mid(0, 3) + liquide.mid(4), true, Rang::Disque, false},
      {"steam set pressure: no check", V, Rang::Tarage, {}, false, {}, true, {}, true},
      {"steam temperature: its own check and the saturation", V, Rang::Temperature, {}, false,
       vapeur.mid(0, 4), true, Rang::Temperature, false},
      {"steam design temperature: the focus back whatever the checks found", V,
       Rang::TemperatureConception, C::Temperature, false, vapeur.mid(0, 3), false,
       Rang::TemperatureConception, true},
      {"steam overpressure, imposed orifice: no flow", V, Rang::Surpression, {}, true,
       vapeur.mid(0, 5), true, Rang::Surpression, false},
      {"steam bellows: the chain, the focus left to the window", V, Rang::Soufflet, {}, false,
       vapeur, true, {}, false},
  };
  for (const Cas& c : cas) {
    Banc b(c.fluide);
    if (c.impose) b.a.choixcalcul = QStringLiteral("Orifice impose");
    if (c.fluide == V) b.m.choisir_vapeur(false);
    QList<C> faits;
    const IssueClic issue = b.m.cliquer(c.rang, [&](C k) {
      faits.append(k);
      return k != c.refus;
    });
    EXPECT_EQ(noms(faits), noms(c.controles)) << c.nom;
    EXPECT_EQ(issue.passe, c.passe) << c.nom;
    EXPECT_EQ(issue.focus, c.focus) << c.nom;
    const FocusClic f = b.m.clic(c.rang).focus;
    EXPECT_EQ(f == FocusClic::Avant || f == FocusClic::AvantEtFin, c.focus_avant) << c.nom;
  }

  // Every row but a name has its click, within its fluid's chain.
  for (const FluideSaisie fluide : {G, V, L}) {
    const ReglesEntree& r = regles_entree(fluide);
    for (const Rang rang : r.rangs) {
      if (rang == Rang::NomGaz || rang == Rang::NomLiquide) continue;
      const auto c = std::find_if(r.clics.cbegin(), r.clics.cend(),
                                  [rang](const ClicRang& k) { return k.rang == rang; });
      ASSERT_NE(c, r.clics.cend()) << static_cast<int>(rang);
      EXPECT_LE(c->controles, r.chaine_clic.size());
    }
  }
}

TEST_F(SaisieEntreeTest, SteamTurnedSuperheatedOnTheWaySkipsTheSaturationLookup) {
  using C = Controle;
  Banc v(V);
  v.m.choisir_vapeur(false);
  QList<C> faits;
  // The relieving temperature above saturation turns the steam superheated as it is checked.
  v.m.cliquer(Rang::Debit, [&](C k) {
    faits.append(k);
    if (k == C::Temperature) v.m.choisir_vapeur(true);
    return true;
  });
  EXPECT_EQ(noms(faits), noms({C::TarageExige, C::TarageConverti, C::Temperature,
                               C::TemperatureConception}));
}

}  // namespace
}  // namespace orifex
