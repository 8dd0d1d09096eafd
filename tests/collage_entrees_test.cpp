// A text pasted into an entry box of any of the five programs goes in exactly when its
// characters could be typed there: a pasted "-1" enters a box that takes a typed sign, and
// nothing of it enters any other box. Every editable box of each program's entry windows is
// tried, with the sign typed first to learn what the box takes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QStringList>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <optional>

#include "addressbook/carnet.h"
#include "addressbook/reglages.h"
#include "addressbook/ui/frm_new_ref.h"
#include "calculators/ui/feuille_debiteau.h"
#include "calculators/ui/feuille_feugaz.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "common/services.h"
#include "quotation/ui/installation.h"
#include "cadre/fenetres.h"
#include "sizing/ui/feuille_mdigaz.h"
#include "sizing/ui/feuille_mdiliquide.h"
#include "sizing/ui/feuille_mdivapeur.h"
#include "sizing/ui/installation.h"
#include "tests/quotation_exemple.h"
#include "tests/support/outils_test.h"
#include "twophase/donnees_cas.h"
#include "twophase/tables_diphasiques.h"
#include "twophase/ui/feuille_cas.h"

namespace orifex {
namespace {

void attendre() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The boxes of `fenetre` that took no typed sign; each of them refused the pasted "-1", and
// each box that took the typed sign took the pasted one as it took the typed one.
QStringList boites_sans_signe(QWidget* fenetre) {
  QStringList sans_signe;
  for (QLineEdit* b : fenetre->findChildren<QLineEdit*>()) {
    if (!b->isEnabled() || b->isReadOnly() || b->objectName().isEmpty()) continue;
    const QString nom = b->objectName();
    const QString avant = b->text();
    b->clear();
    QTest::keyClicks(b, QStringLiteral("-1"));
    attendre();
    const QString tape = b->text();
    b->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("-1"));
    b->paste();
    attendre();
    if (tape.startsWith(QLatin1Char('-'))) {
      EXPECT_EQ(b->text(), tape) << nom.toStdString() << ": pasted as typed";
    } else {
      EXPECT_EQ(b->text(), QString()) << nom.toStdString() << ": typed \"-1\" gave " << tape.toStdString();
      sans_signe << nom;
    }
    b->setText(avant);
    attendre();
  }
  return sans_signe;
}

void contient(const QStringList& boites, const QStringList& attendues) {
  for (const QString& a : attendues) EXPECT_TRUE(boites.contains(a)) << a.toStdString();
}

// The balloons of every window recorded, never shown.
class Collage : public ::testing::Test {
 protected:
  void SetUp() override {
    portee_.emplace();
    definir_afficheur_bulle([](const DemandeBulle&) { return false; });
  }
  void TearDown() override {
    for (const QString& nom : RegistreFenetres::instance().chargees())
      RegistreFenetres::instance().decharger(nom);
    attendre();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    portee_.reset();
    charger_chaines(QStringLiteral(":/strings/orifex.tsv"));
  }
  std::optional<PorteeServices> portee_;
};

TEST_F(Collage, CalculateursAuFeuEtDeDebitDEau) {
  test::Environnement env;
  charger_chaines(QStringLiteral(":/strings/Orifexfeugaz.tsv"));
  {
    feugaz::Feuille_menu_feugaz feu(LangueCalculateur{QStringLiteral("F"), 100}, nullptr);
    feu.show();
    contient(boites_sans_signe(&feu), {"saisie_f", "saisie_tarage", "saisie_surface",
                                       "saisie_diametre", "saisie_longueur"});
  }
  charger_chaines(QStringLiteral(":/strings/orifex_debiteau.tsv"));
  debiteau::Feuille_menu_debiteau debit(LangueCalculateur{QStringLiteral("F"), 100}, nullptr);
  debit.show();
  contient(boites_sans_signe(&debit), {"saisie_tarage", "saisie_surpression", "saisie_debit"});
}

TEST_F(Collage, FenetresDeSaisieDOrifex) {
  test::Environnement env;
  installer_fenetres_sizing(services().fenetres);
  struct Cas {
    const char* fluide;
    const char* api_520;
    std::function<QWidget*()> ouvrir;
    QStringList sans_signe;
  };
  const Cas cas[] = {
      {"Gaz", "1", [] { return static_cast<QWidget*>(Feuille_mdigaz::afficher()); },
       {"saisie_cpcv", "saisie_massemol", "saisie_debit", "saisie_tarage", "saisie_surpression",
        "saisie_cpression", "saisie_z", "saisie_disquerupture"}},
      {"Liquide", "2", [] { return static_cast<QWidget*>(Feuille_mdiliquide::afficher()); },
       {"saisie_debit", "saisie_tarage", "saisie_cpression"}},
      {"Vapeur", "1", [] { return static_cast<QWidget*>(Feuille_mdivapeur::afficher()); },
       {"saisie_debit", "saisie_cpression"}},
  };
  for (const Cas& c : cas) {
    test::remettre_etat_initial();
    article_courant.api_520 = QLatin1String(c.api_520);
    article_courant.choixnorme = QStringLiteral("API 520");
    article_courant.api_526 = QStringLiteral("95");
    article_courant.choixcalcul = QStringLiteral("debit");
    QWidget* w = c.ouvrir();
    ASSERT_NE(w, nullptr) << c.fluide;
    attendre();
    SCOPED_TRACE(c.fluide);
    contient(boites_sans_signe(w), c.sans_signe);
    for (const QString& nom : RegistreFenetres::instance().chargees())
      RegistreFenetres::instance().decharger(nom);
    attendre();
  }
}

TEST_F(Collage, SaisieDeLOffre) {
  test::Environnement env;
  installer_fenetres_quotation(services().fenetres);
  test::article_air();
  test::creer_base_offres();
  ouvrir_fenetre(QStringLiteral("Feuille_offre"));
  auto* f = qobject_cast<QWidget*>(RegistreFenetres::instance().fenetre(QStringLiteral("Feuille_offre")));
  ASSERT_NE(f, nullptr);
  attendre();
  contient(boites_sans_signe(f), {"saisie_item", "saisie_revision", "saisie_quantite"});
}

TEST_F(Collage, CasDiphasique) {
  charger_chaines(QStringLiteral(":/strings/diphasique.tsv"));
  definir_langue(QStringLiteral("F"));
  diphasique::TablesDiphasiquesBase tables{QStringLiteral(ORIFEX_BIN_DIR "/diphasique.mdb")};
  diphasique::definir_tables_diphasiques(&tables);
  diphasique::donnees_cas() = diphasique::DonneesCas();
  diphasique::Feuille_cas* w = diphasique::Feuille_cas::ouvrir(diphasique::Cas::D8);
  ASSERT_NE(w, nullptr);
  attendre();
  // Its numeric boxes take a sign (a temperature may be below zero): there "-1" goes in as
  // typed, and the case's formulas refuse what they cannot take. The yes/no box takes none.
  contient(boites_sans_signe(w), {"saisie_disquerupture"});
  delete w;
  attendre();
  diphasique::definir_tables_diphasiques(nullptr);
}

TEST_F(Collage, FicheDuCarnetDAdresses) {
  test::Environnement env;
  const carnet::FichierCarnet fichier(RenvoiChemin(QStringLiteral("orifexclient.fic")),
                              RenvoiChemin(QStringLiteral("orifexclient.bak")));
  ASSERT_TRUE(fichier.ouvrir().ok);
  {
    // Not the first use: no prefix question before the form.
    QFile ini(carnet::chemin_reglages());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[annuaire_clients]\r\npremier =1\r\n");
  }
  carnet::frmNewRef f(fichier, 0, false);
  f.show();
  attendre();
  contient(boites_sans_signe(&f), {"txtPhone", "txtFax", "Text_prefix"});
}

}  // namespace
}  // namespace orifex
