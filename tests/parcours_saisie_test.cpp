// Every road of the three fluid entry windows driven as a user drives it, to the row the
// quotation database keeps: the road chosen through the home page's wizard (code, construction,
// mode, fluid), the service conditions typed into the entry window's boxes and its OK pressed,
// the selection window given ANSI 150 (it picks the orifice for a known flow; the orifice is
// picked from its list when imposed) and Continue, the accessories confirmed as proposed, the
// data sheet saved, the item window filled and saved. The stored row is then read back.
//
// Set ORIFEX_PARCOURS_LIGNES to a file name to have every stored row written there, field by
// field, so that two builds of the program can be compared road by road.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>
#include <QTextStream>
#include <cmath>

#include "common/base.h"
#include "common/chemins.h"
#include "common/ui/chaine_saisie.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "common/services.h"
#include "quotation/ui/installation.h"
#include "affaire/article.h"
#include "shell/choix_offre.h"
#include "affaire/etat.h"
#include "sizing/ui/feuille_entree.h"
#include "sizing/ui/installation.h"
#include "sizing/vapeur_tables.h"
#include "tests/quotation_exemple.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"

using namespace orifex;

namespace {

void attendre() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

QWidget* fenetre(const char* nom) {
  return qobject_cast<QWidget*>(RegistreFenetres::instance().fenetre(QLatin1String(nom)));
}

// Presses a button as the user can: only when it is shown and enabled.
bool presser(QWidget* f, const char* nom) {
  auto* b = f ? f->findChild<QAbstractButton*>(QLatin1String(nom)) : nullptr;
  if (!b || !b->isVisibleTo(f) || !b->isEnabled()) return false;
  b->click();
  attendre();
  return true;
}

// One road: the wizard's choices, the orifice picked when it is imposed, and what the stored
// row must hold. The figures are those of the run, confirmed on the program as it was before
// the item became an argument; the worked examples below derive some of them by hand.
struct Route {
  const char* nom;
  ChoixOffre code;
  ChoixOffre fluide;
  bool avec_debit;
  const char* lettre_imposee;  // imposed orifice only
  const char* api_520;
  const char* lettre;          // the orifice of the stored row
  double section_calculee;     // cm², flow known only
  double debitmaxi;            // rated capacity, in the flow unit of the row
};

// What is typed into the boxes, by box; a box the list leaves out is confirmed as it stands
// (the window's own proposal: the saturation temperature, no back pressure, no bellows, Z 1,
// no rupture disc, no viscosity).
//   gas: 10 000 kg/h of air, k 1.4, M 28.97, 20 °C, set 10 bar g + 10 %;
//   steam: 1 000 kg/h of saturated steam, set 10 bar g + 10 %;
//   liquid: 10 000 l/h of a liquid of G 1 at 20 °C, set 10 bar g + 10 %.
QHash<QString, QString> valeurs(ChoixOffre fluide) {
  switch (fluide) {
    case ChoixOffre::Gaz:
      return {{QStringLiteral("saisie_nomgaz"), QStringLiteral("AIR")},
              {QStringLiteral("saisie_cpcv"), QStringLiteral("1.4")},
              {QStringLiteral("saisie_massemol"), QStringLiteral("28.97")},
              {QStringLiteral("saisie_temp"), QStringLiteral("20")},
              {QStringLiteral("saisie_tempmeca"), QStringLiteral("20")},
              {QStringLiteral("saisie_debit"), QStringLiteral("10000")},
              {QStringLiteral("saisie_tarage"), QStringLiteral("10")},
              {QStringLiteral("saisie_surpression"), QStringLiteral("10")}};
    case ChoixOffre::Vapeur:
      return {{QStringLiteral("saisie_tarage"), QStringLiteral("10")},
              {QStringLiteral("saisie_debit"), QStringLiteral("1000")},
              {QStringLiteral("saisie_surpression"), QStringLiteral("10")}};
    default:
      return {{QStringLiteral("saisie_densite"), QStringLiteral("1")},
              {QStringLiteral("saisie_temp"), QStringLiteral("20")},
              {QStringLiteral("saisie_tempmeca"), QStringLiteral("20")},
              {QStringLiteral("saisie_debit"), QStringLiteral("10000")},
              {QStringLiteral("saisie_tarage"), QStringLiteral("10")},
              {QStringLiteral("saisie_surpression"), QStringLiteral("10")}};
  }
}

const char* nom_fenetre(ChoixOffre fluide) {
  switch (fluide) {
    case ChoixOffre::Gaz: return "Feuille_mdigaz";
    case ChoixOffre::Vapeur: return "Feuille_mdivapeur";
    default: return "Feuille_mdiliquide";
  }
}

const char* nom_fluide(ChoixOffre fluide) {
  switch (fluide) {
    case ChoixOffre::Gaz: return "Gaz";
    case ChoixOffre::Vapeur: return "Vapeur";
    default: return "Liquide";
  }
}

class ParcoursSaisie : public ::testing::Test {
 protected:
  void SetUp() override {
    portee_.emplace();
    installer_fenetres_sizing(services().fenetres);
    installer_fenetres_quotation(services().fenetres);
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.append(d.texte);
      return false;
    });
    definir_question([](const QString&, const QString&) { return false; });
  }
  void TearDown() override {
    fermer();
    portee_.reset();
  }
  void fermer() {
    for (const QString& nom : RegistreFenetres::instance().chargees())
      RegistreFenetres::instance().decharger(nom);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    attendre();
  }

  // The road driven to the save; the stored rows of its quotation come back.
  QList<QSqlRecord> parcourir(const Route& r) {
    FeuilleEntree* saisie = commencer(r);
    if (!saisie || !jusqua_ok(saisie, valeurs(r.fluide)) || !selectionner(r)) return {};
    return terminer();
  }

  // The home page's wizard: the road's entry window, active.
  FeuilleEntree* commencer(const Route& r) {
    test::remettre_etat_initial();
    vider_cache_tables_vapeur();
    etat_programme.numero = 1;
    etat_programme.lettre_poste = QStringLiteral("A");
    test::creer_base_offres();
    // The steam tables the installation puts beside the database.
    for (const char* f : {"datacs.val", "datacs_iso.val"}) {
      QFile::copy(QStringLiteral(ORIFEX_SOURCE_DIR "/resources/data/") + QLatin1String(f),
                  RenvoiChemin(QLatin1String(f)));
    }
    bulles.clear();

    choisir_offre(article_courant, etat_programme, r.code);
    choisir_offre(article_courant, etat_programme, ChoixOffre::Edition2002);
    choisir_offre(article_courant, etat_programme,
                  r.avec_debit ? ChoixOffre::AvecDebit : ChoixOffre::OrificeImpose);
    choisir_offre(article_courant, etat_programme, r.fluide);
    auto* saisie = qobject_cast<FeuilleEntree*>(fenetre(nom_fenetre(r.fluide)));
    EXPECT_TRUE(saisie) << "no entry window";
    if (!saisie) return nullptr;
    saisie->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(saisie));
    attendre();
    // The gas flow in kg/h (the list's second unit).
    if (r.fluide == ChoixOffre::Gaz) {
      saisie->Combo_unitedebit->choisir(1);
      ChaineSaisie::aller(saisie->findChild<QLineEdit*>(QStringLiteral("saisie_nomgaz")));
      attendre();
    }
    return saisie;
  }

  // Each box that takes the focus is typed into (or left as proposed) and confirmed with
  // Enter, until the OK button shows; then OK. The bellows, when `soufflet` is given, is
  // picked from its list at that line (0 "Non", 1 "Oui").
  bool jusqua_ok(FeuilleEntree* saisie, const QHash<QString, QString>& v, int soufflet = -1) {
    for (int n = 0; n < 40 && !saisie->Cmd_ok->isVisible(); ++n) {
      QWidget* ici = QApplication::focusWidget();
      EXPECT_TRUE(ici && ici->window() == saisie->window()) << "the focus left the window";
      if (!ici) return false;
      if (ici == saisie->saisie_soufflet && soufflet >= 0) {
        saisie->Combo_soufflet->choisir(soufflet, true);
        attendre();
        continue;
      }
      if (auto* b = qobject_cast<QLineEdit*>(ici); b && v.contains(b->objectName())) {
        QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(b, v.value(b->objectName()));
      }
      QTest::keyClick(ici, Qt::Key_Return);
      attendre();
    }
    EXPECT_TRUE(saisie->Cmd_ok->isVisible())
        << "stopped at " << QApplication::focusWidget()->objectName().toStdString() << " "
        << bulles.join(QLatin1Char('|')).toStdString();
    if (!saisie->Cmd_ok->isVisible()) return false;
    saisie->Cmd_ok->click();
    attendre();
    return true;
  }

  // The selection: ANSI 150, then the orifice; Continue.
  bool selectionner(const Route& r) {
    QWidget* calcul = fenetre("Feuille_calcul");
    EXPECT_TRUE(calcul) << "no selection window";
    if (!calcul) return false;
    EXPECT_TRUE(presser(calcul, "Option_ansi"));
    EXPECT_TRUE(presser(calcul, "Option_ansi150"));
    if (!r.avec_debit) {
      auto* liste = calcul->findChild<QListWidget*>(QStringLiteral("List_buse"));
      const auto l = liste->findItems(QLatin1String(r.lettre_imposee), Qt::MatchExactly);
      EXPECT_FALSE(l.isEmpty()) << r.lettre_imposee;
      if (l.isEmpty()) return false;
      emit liste->itemClicked(l.first());
      attendre();
    }
    const bool continue_ = presser(calcul, "Cmd_continuer");
    EXPECT_TRUE(continue_) << bulles.join(QLatin1Char('|')).toStdString();
    return continue_;
  }

  // The accessories as proposed, step by step, the data sheet, the item window filled and
  // saved; the stored rows of the quotation come back.
  QList<QSqlRecord> terminer() {
    QWidget* accessoires = fenetre("Feuille_accessoire");
    EXPECT_TRUE(accessoires) << "no accessories window";
    if (!accessoires) return {};
    for (const char* ok : {"cmd_7", "cmd_ok1", "cmd_ok6", "cmd_ok2", "cmd_ok3", "cmd_ok4", "cmd_ok5",
                           "Cmd_ok7"}) {
      presser(accessoires, ok);
    }
    EXPECT_TRUE(presser(accessoires, "Cmd_continuer"));
    EXPECT_TRUE(presser(fenetre("Feuille_data"), "Cmd_enregistrer"));

    QWidget* offre = fenetre("Feuille_offre");
    EXPECT_TRUE(offre) << "no item window";
    if (!offre) return {};
    offre->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(offre));
    const auto taper = [offre](const char* boite, const QString& texte) {
      auto* b = offre->findChild<QLineEdit*>(QLatin1String(boite));
      b->setFocus();
      QTest::keyClicks(b, texte);
    };
    taper("saisie_nomclient", QStringLiteral("RAFFINERIE DU SUD"));
    taper("saisie_numerodemande", QStringLiteral("da-118"));
    taper("saisie_nomaffaire", QStringLiteral("unite 12"));
    taper("saisie_datedemande", QStringLiteral("31121998"));
    QTest::keyClick(offre->findChild<QLineEdit*>(QStringLiteral("saisie_datedemande")), Qt::Key_Return);
    taper("saisie_repere", QStringLiteral("psv 101 a"));
    taper("saisie_quantite", QStringLiteral("2"));
    EXPECT_TRUE(presser(offre, "Cmd_enregistrement")) << bulles.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(fenetre("Feuille_item")) << "not saved: " << bulles.join(QLatin1Char('|')).toStdString();

    const QString table = article_courant.offre_courante;
    fermer();
    db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
    const auto lignes = c.lignes(table);
    return lignes ? *lignes : QList<QSqlRecord>();
  }

  std::optional<PorteeServices> portee_;
  QStringList bulles;
};

// The row, field by field, without its two dates (the day of the run).
QString texte_ligne(const char* route, const QSqlRecord& l) {
  QString t;
  for (int i = 0; i < l.count(); ++i) {
    const QString nom = l.fieldName(i);
    if (nom == QLatin1String("Date") || nom == QLatin1String("date enregist")) continue;
    t += QStringLiteral("%1 %2=%3\n").arg(QLatin1String(route), nom, l.value(i).toString());
  }
  return t;
}

// The area (cm²) through which the row's rated capacity passes, by the code's formula from the
// factors the row holds (atmospheric discharge: Kb = Kw = 1; ASME VIII takes 0.9 Kd):
//   gas "1" to "3", kg/h:  A = W × 1.3164 / (Kd C P1 √(M / (T Z)))
//   gas "4", kg/h:         A = W / (Kd Ciso P1 √(M / (T Z))) / 100
//   steam "1" to "3":      A = W / (0.525 P1 Kd Ksh Kn) / 100
//   steam "4":             A = W / (0.2883 Kd Ciso √(P1 / v)) / 100
//   liquid "1" to "3", l/h at G 1: A = Q / (5092.2 Kd Kp √ΔP)
//   liquid "4", kg/h = l/h at G 1: A = W / (1.61 Kd) × √(v / ΔP) / 100
// with ΔP = set pressure × (1 + sizing overpressure), the latter held in the liquid row's P1.
double section_de_la_capacite(const QSqlRecord& l) {
  const auto x = [&l](const char* champ) { return l.value(champ).toDouble(); };
  const QString code = l.value("API 520").toString(), fluide = l.value("Fluide").toString();
  const bool iso = code == QLatin1String("4");
  const double kd = x("Kd") * (code == QLatin1String("3") ? 0.9 : 1.0), w = x("debitmaxi");
  if (fluide == QLatin1String("Gaz")) {
    const double racine = std::sqrt(x("Massemol") / (x("valtempk") * x("Facteur Z")));
    return iso ? w / (kd * x("ciso") * x("Plouvert") * racine) / 100
               : w * 1.3164 / (kd * x("c1") * x("Plouvert") * racine);
  }
  if (fluide == QLatin1String("Vapeur")) {
    return iso ? w / (0.2883 * kd * x("ciso") * std::sqrt(x("Plouvert") / x("viso"))) / 100
               : w / (0.525 * x("Plouvert") * kd * x("K1") * x("K6")) / 100;
  }
  const double dp = x("Valtarage") * x("P1") - x("valcpression");
  return iso ? w / (1.61 * kd) * std::sqrt(x("volumemassique") / dp) / 100
             : w / (5092.2 * kd * x("Kp") * std::sqrt(dp));
}

TEST_F(ParcoursSaisie, ChaqueRouteJusquALaLigneEnregistree) {
  using C = ChoixOffre;
  // The required areas, by hand from the formulas of the sizing (P1 = 10 + 10 % + 1 = 12 bar a,
  // atmospheric discharge so Kb = Kw = 1, Z 1):
  //   gas "1"/"2": C = 520 √(1.4 (2/2.4)^6) = 356.06, Kd 0.975, T 293.15 K, √(M/(T Z)) =
  //     √(28.97/293.15) = 0.314361; A = W × 1.3164 / (Kd C P1 Kb √(M/(T Z)))
  //     = 13 164 / (0.975 × 356.06 × 12 × 0.314361) = 13 164 / 1 309.60 = 10.0519 → 10.05 cm²;
  //   gas "3": Kd × 0.9, 10.0519 / 0.9 = 11.169 → 11.17 cm²;
  //   gas "4": C = ciso 2.7, Kd 0.877, A = W / (Kd C P1 Kb √(M/(T Z))) / 100
  //     = 10 000 / (0.877 × 2.7 × 12 × 0.314361) / 100 = 11.1951 cm²;
  //   steam "1"/"2": A = W / (0.525 P1 Kd Ksh Kn Kb) / 100 = 1 000 / (0.525 × 12 × 0.975) / 100
  //     = 1.628 → 1.63 cm² (saturated: Ksh 1; 12 bar a: Kn 1); "3": 1.628 / 0.9 = 1.809 → 1.81;
  //   liquid "2": ΔP = 10 × 1.1 = 11 bar, Kp 1, A = Q √G / (5092.2 Kd Kp Kw √ΔP)
  //     = 10 000 / (5092.2 × 0.65 × √11) = 0.9109 → 0.911 cm²; "3": 0.9109 / 0.9 = 1.012 → 1.01;
  //   liquid "1": the uncertified method, Kd 0.62, sized at 25 % with Kp 0.6, ΔP = 12.5 bar,
  //     A = 10 000 / (5092.2 × 0.62 × 0.6 × √12.5) = 1.4931 → 1.49 cm²; orifice F (1.981 cm²)
  //     passes 1.981 × 5092.2 × 0.62 × 0.6 × √12.5 = 13 267 l/h, J (8.303 cm²) 55 608 l/h.
  // Steam "4" and liquid "4" (ISO properties from the steam tables) are the run's figures. The
  // capacities are checked against the orifice's area below. An imposed orifice on gas keeps
  // 0.0001 as its required area: the capacity routine puts it there for a missing area.
  const Route routes[] = {
      {"gaz-1-debit", C::Api520Sans, C::Gaz, true, "", "1", "K", 10.05, 11798.73},
      {"gaz-1-impose", C::Api520Sans, C::Gaz, false, "J", "1", "J", 0.0001, 8260.10},
      {"gaz-2-debit", C::Api520Avec, C::Gaz, true, "", "2", "K", 10.05, 11798.73},
      {"gaz-2-impose", C::Api520Avec, C::Gaz, false, "J", "2", "J", 0.0001, 8260.10},
      {"gaz-3-debit", C::Asme, C::Gaz, true, "", "3", "K", 11.17, 11997.69},
      {"gaz-3-impose", C::Asme, C::Gaz, false, "J", "3", "J", 0.0001, 8399.28},
      {"gaz-4-debit", C::Iso, C::Gaz, true, "", "4", "K", 11.1951, 11969.57},
      {"gaz-4-impose", C::Iso, C::Gaz, false, "J", "4", "J", 0.0001, 8379.59},
      {"vapeur-1-debit", C::Api520Sans, C::Vapeur, true, "", "1", "F", 1.63, 1216.83},
      {"vapeur-1-impose", C::Api520Sans, C::Vapeur, false, "J", "1", "J", 0, 5100.12},
      {"vapeur-2-debit", C::Api520Avec, C::Vapeur, true, "", "2", "F", 1.63, 1216.83},
      {"vapeur-2-impose", C::Api520Avec, C::Vapeur, false, "J", "2", "J", 0, 5100.12},
      {"vapeur-3-debit", C::Asme, C::Vapeur, true, "", "3", "F", 1.81, 1237.78},
      {"vapeur-3-impose", C::Asme, C::Vapeur, false, "J", "3", "J", 0, 5186.05},
      {"vapeur-4-debit", C::Iso, C::Vapeur, true, "", "4", "F", 1.76, 1274.21},
      {"vapeur-4-impose", C::Iso, C::Vapeur, false, "J", "4", "J", 0, 5338.71},
      {"liquide-1-debit", C::Api520Sans, C::Liquide, true, "", "1", "F", 1.49, 13267},
      {"liquide-1-impose", C::Api520Sans, C::Liquide, false, "J", "1", "J", 0, 55608},
      {"liquide-2-debit", C::Api520Avec, C::Liquide, true, "", "2", "E", 0.911, 13886},
      {"liquide-2-impose", C::Api520Avec, C::Liquide, false, "J", "2", "J", 0, 91148},
      {"liquide-3-debit", C::Asme, C::Liquide, true, "", "3", "E", 1.01, 14088},
      {"liquide-3-impose", C::Asme, C::Liquide, false, "J", "3", "J", 0, 92684},
      {"liquide-4-debit", C::Iso, C::Liquide, true, "", "4", "E", 1.0123, 14086},
      {"liquide-4-impose", C::Iso, C::Liquide, false, "J", "4", "J", 0, 92667},
  };
  QString releve;
  for (const Route& r : routes) {
    SCOPED_TRACE(r.nom);
    test::Environnement env(QStringLiteral(ORIFEX_REFERENCE_DB));
    const QList<QSqlRecord> lignes = parcourir(r);
    EXPECT_EQ(lignes.size(), 1);
    if (lignes.size() != 1) continue;
    const QSqlRecord& l = lignes.first();
    releve += texte_ligne(r.nom, l);
    EXPECT_EQ(l.value("Fluide").toString(), QLatin1String(nom_fluide(r.fluide)));
    EXPECT_EQ(l.value("API 520").toString(), QLatin1String(r.api_520));
    EXPECT_EQ(l.value("Choixcalcul").toString(),
              r.avec_debit ? QStringLiteral("debit") : QStringLiteral("Orifice impose"));
    EXPECT_EQ(l.value("Symbolbuse").toString(), QLatin1String(r.lettre));
    EXPECT_NEAR(l.value("Section calculée").toDouble(), r.section_calculee, 1e-4);
    EXPECT_NEAR(l.value("debitmaxi").toDouble(), r.debitmaxi, 0.005);
    // The capacity is that of the orifice of the row: computed back, it gives its area.
    EXPECT_NEAR(section_de_la_capacite(l), l.value("Sectionbuse").toDouble(),
                2e-4 * l.value("Sectionbuse").toDouble());
  }
  if (const QString f = qEnvironmentVariable("ORIFEX_PARCOURS_LIGNES"); !f.isEmpty()) {
    QFile sortie(f);
    ASSERT_TRUE(sortie.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream(&sortie) << releve;
  }
}

// A steam valve given a bellows, taken to the accessories, then brought back to the steam
// window where the bellows is taken away: the selection's Continue opens the accessories again
// while the first window is still loaded, and the stored row keeps no bellows material.
TEST_F(ParcoursSaisie, UnSouffletRetireNeLaissePasSaMatiere) {
  test::Environnement env(QStringLiteral(ORIFEX_REFERENCE_DB));
  const Route r = {"vapeur-1-debit", ChoixOffre::Api520Sans, ChoixOffre::Vapeur, true, "", "1",
                   "F", 1.63, 1216.83};
  FeuilleEntree* saisie = commencer(r);
  ASSERT_TRUE(saisie);
  ASSERT_TRUE(jusqua_ok(saisie, valeurs(r.fluide), 1));
  EXPECT_EQ(article_courant.soufflet, QStringLiteral("Oui"));
  ASSERT_TRUE(selectionner(r));
  QWidget* accessoires = fenetre("Feuille_accessoire");
  ASSERT_TRUE(accessoires);
  EXPECT_TRUE(accessoires->findChild<QWidget*>(QStringLiteral("Label_soufflet1"))->isVisibleTo(accessoires));
  EXPECT_TRUE(presser(accessoires, "cmd_7"));
  EXPECT_TRUE(presser(accessoires, "cmd_ok1"));
  EXPECT_EQ(article_courant.souffletmatiere, QStringLiteral("316L"));

  // Back to the steam window: the bellows list set to "Non", the rows confirmed, OK.
  saisie->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(saisie));
  attendre();
  QTest::mouseClick(saisie->saisie_soufflet, Qt::LeftButton);
  attendre();
  ASSERT_TRUE(jusqua_ok(saisie, valeurs(r.fluide), 0));
  EXPECT_EQ(article_courant.soufflet, QStringLiteral("Non"));
  ASSERT_TRUE(selectionner(r));
  accessoires = fenetre("Feuille_accessoire");
  ASSERT_TRUE(accessoires);
  EXPECT_FALSE(accessoires->findChild<QWidget*>(QStringLiteral("Label_soufflet1"))->isVisibleTo(accessoires));
  const QList<QSqlRecord> lignes = terminer();
  ASSERT_EQ(lignes.size(), 1);
  EXPECT_EQ(lignes.first().value("Soufflet").toString(), QStringLiteral("Non"));
  EXPECT_EQ(lignes.first().value("souffletmatiere").toString().trimmed(), QString());
}

}  // namespace
