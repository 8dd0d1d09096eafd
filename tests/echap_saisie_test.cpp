// Escape in the windows of the five programs that have a close or cancel button, once the
// user has typed into them: the window asks before the typing is thrown away, "no" keeps the
// window and its text, "yes" closes it. With nothing typed Escape closes without a question.
// Every other way a window closes asks the same: close() (its close button, Alt+F4 as the
// toolkit delivers it) and the window manager's close request.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPointer>
#include <QWindow>
#include <QtTest/QTest>
#include <functional>
#include <optional>

#include "addressbook/boites.h"
#include "addressbook/carnet.h"
#include "addressbook/reglages.h"
#include "addressbook/ui/fenetres_outils.h"
#include "addressbook/ui/feuille_parametre.h"
#include "addressbook/ui/frm_new_ref.h"
#include "calculators/ui/feuille_debiteau.h"
#include "calculators/ui/feuille_feugaz.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "common/services.h"
#include "documents/ui/feuille_folio.h"
#include "documents/ui/feuille_note.h"
#include "quotation/ui/installation.h"
#include "affaire/article.h"
#include "cadre/fenetres.h"
#include "sizing/ui/installation.h"
#include "tests/quotation_exemple.h"
#include "tests/support/outils_test.h"
#include "twophase/donnees_cas.h"
#include "twophase/tables_diphasiques.h"
#include "twophase/ui/feuille_cas.h"

namespace orifex {
namespace {

// Runs three rounds of event processing, so events posted while earlier ones are handled (a close
// that queues further work, a focus change) are delivered too; it waits a fixed number of rounds,
// not for a condition.
void attendre() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Chooses which string table preparer loads before a window opens; carnet loads none.
enum class Programme { orifex, diphasique, feugaz, debiteau, carnet };

// One window under test: nom labels each failure through SCOPED_TRACE, and boite is an objectName
// looked up with findChild once the window is open.
struct Fenetre {
  const char* nom;
  Programme programme;
  std::function<QWidget*()> ouvrir;  // the window, shown
  const char* boite;                 // the box typed into
  const char* texte;                 // what is typed
};

// Reads the text of either box kind the cases type into; any other widget gives an empty string,
// which the typing test then stops on with ASSERT_FALSE.
QString texte_de(QWidget* boite) {
  if (auto* l = qobject_cast<QLineEdit*>(boite)) return l->text();
  if (auto* t = qobject_cast<QPlainTextEdit*>(boite)) return t->toPlainText();
  return {};
}

// Hands each address-book window the same file pair, built from the address book's path helpers.
carnet::FichierCarnet carnet_de_test() {
  return {carnet::chemin_fichier_carnet(), carnet::chemin_annulation(QString())};
}

class EchapSaisie : public ::testing::Test {
 protected:
  // The services scope is emplaced first and reset last in TearDown, so the hooks installed below
  // live inside it; balloons and plain messages are swallowed so nothing blocks the test.
  void SetUp() override {
    portee_.emplace();
    definir_afficheur_bulle([](const DemandeBulle&) { return false; });
    definir_afficheur_message([](const QString&, const QString&) {});
    // The question, in the balloon or in the address book's message box, answered as told.
    definir_question([this](const QString&, const QString&) {
      ++questions;
      return reponse;
    });
    // Only boxes with the question icon are counted and answered from reponse; every other box is
    // answered Ok without touching questions, so a plain notice never counts as the question.
    carnet::definir_afficheur_boites([this](const carnet::Boite& b) {
      if (b.icone != carnet::Icone::Question) return carnet::Reponse::Ok;
      ++questions;
      return reponse ? carnet::Reponse::Oui : carnet::Reponse::Non;
    });
    // The address book's first use is behind it: no prefix question before its forms.
    QFile ini(carnet::chemin_reglages());
    // An ASSERT here ends SetUp, and with it the test, when the settings file cannot be written.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[annuaire_clients]\r\npremier =1\r\n");
    ini.close();
    // tables_ is unhooked again in TearDown before the fixture, and tables_ with it, is destroyed.
    diphasique::definir_tables_diphasiques(&tables_);
  }
  // Unloads every registered window and flushes deferred deletes before undoing the hooks, so no
  // window outlives the hooks it uses; strings and language are then set back to the orifex
  // defaults.
  void TearDown() override {
    for (const QString& nom : RegistreFenetres::instance().chargees())
      RegistreFenetres::instance().decharger(nom);
    attendre();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    diphasique::definir_tables_diphasiques(nullptr);
    carnet::definir_afficheur_boites({});
    portee_.reset();
    charger_chaines(QStringLiteral(":/strings/orifex.tsv"));
    definir_langue(QStringLiteral("F"));
  }

  // Resets the current item, the offer base and the two-phase case data before each window, so
  // typing left by an earlier case is not seen as typing in this one.
  void preparer(Programme p) {
    test::article_air();
    test::creer_base_offres();
    diphasique::donnees_cas() = diphasique::DonneesCas();
    switch (p) {
      case Programme::orifex: charger_chaines(QStringLiteral(":/strings/orifex.tsv")); break;
      case Programme::diphasique: charger_chaines(QStringLiteral(":/strings/diphasique.tsv")); break;
      case Programme::feugaz: charger_chaines(QStringLiteral(":/strings/Orifexfeugaz.tsv")); break;
      case Programme::debiteau: charger_chaines(QStringLiteral(":/strings/orifex_debiteau.tsv")); break;
      case Programme::carnet: break;
    }
    definir_langue(QStringLiteral("F"));
  }

  // Opens the window of `f` and makes it the active one.
  QPointer<QWidget> ouvrir(const Fenetre& f) {
    preparer(f.programme);
    QPointer<QWidget> w = f.ouvrir();
    // EXPECT rather than ASSERT because the function returns a value; callers skip the case when
    // the pointer comes back null.
    EXPECT_NE(w, nullptr);
    if (!w) return w;
    w->activateWindow();
    // Key clicks must reach this window, so it has to be the active one before anything is typed.
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    attendre();
    return w;
  }

  // Counts a window as closed whether it was deleted (the QPointer is null) or only hidden.
  static bool fermee(const QPointer<QWidget>& w) { return !w || !w->isVisible(); }

  // Registered windows are unloaded through the registry, and windows built with new directly are
  // deleted here; if the window is already gone, w.data() is null and delete does nothing.
  void jeter(QPointer<QWidget>& w) {
    for (const QString& nom : RegistreFenetres::instance().chargees())
      RegistreFenetres::instance().decharger(nom);
    attendre();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete w.data();
  }

  // How many times the question was asked in the current case; each test resets it before opening
  // a window.
  int questions = 0;
  // The answer every question gets: true is "yes, throw the typing away".
  bool reponse = false;
  test::Environnement env;

 private:
  std::optional<PorteeServices> portee_;
  diphasique::TablesDiphasiquesBase tables_{QStringLiteral(ORIFEX_BIN_DIR "/diphasique.mdb")};
};

// Windows built with new are shown here, while registry windows are opened by name and fetched
// back; a qobject_cast that yields null makes ouvrir report the case and skip it.
const Fenetre kFenetres[] = {
    {"note de calcul", Programme::orifex, [] { auto* f = new Feuille_note; f->show(); return f; },
     "saisie_nomclient", "Acier Nord"},
    {"fiche d'un item", Programme::orifex,
     [] { auto* f = new Feuille_folio(QStringLiteral("F")); f->show(); return f; }, "Text_remarques",
     "Bride en inox"},
    {"enregistrement de l'item", Programme::orifex,
     [] {
       installer_fenetres_quotation(services().fenetres);
       ouvrir_fenetre(fenetres::Feuille_offre);
       return qobject_cast<QWidget*>(RegistreFenetres::instance().fenetre(fenetres::Feuille_offre));
     },
     "saisie_nomclient", "Acier Nord"},
    {"eau saturée", Programme::orifex,
     [] {
       installer_fenetres_sizing(services().fenetres);
       ouvrir_fenetre(fenetres::Feuille_calculeausurchauffee);
       return qobject_cast<QWidget*>(
           RegistreFenetres::instance().fenetre(fenetres::Feuille_calculeausurchauffee));
     },
     "saisie_tarage", "12"},
    {"perte de charge", Programme::orifex,
     [] {
       installer_fenetres_sizing(services().fenetres);
       ouvrir_fenetre(fenetres::Feuille_pertedecharge);
       return qobject_cast<QWidget*>(
           RegistreFenetres::instance().fenetre(fenetres::Feuille_pertedecharge));
     },
     "saisie_densite", "0.8"},
    {"cas D1-D2", Programme::diphasique,
     [] { return static_cast<QWidget*>(diphasique::Feuille_cas::ouvrir(diphasique::Cas::D1_D2)); },
     "saisie_tarage", "12"},
    {"cas D14", Programme::diphasique,
     [] { return static_cast<QWidget*>(diphasique::Feuille_cas::ouvrir(diphasique::Cas::D14)); },
     "saisie_repere", "psv 12"},
    {"feu", Programme::feugaz,
     [] {
       auto* f = new feugaz::Feuille_menu_feugaz(LangueCalculateur{QStringLiteral("F"), 100}, nullptr);
       f->show();
       return f;
     },
     "saisie_f", "1"},
    {"débit d'eau", Programme::debiteau,
     [] {
       auto* f = new debiteau::Feuille_menu_debiteau(LangueCalculateur{QStringLiteral("F"), 100}, nullptr);
       f->show();
       return f;
     },
     "saisie_tarage", "4"},
    {"fiche client", Programme::carnet,
     [] { auto* f = new carnet::frmNewRef(carnet_de_test(), -1, false); f->show(); return f; },
     "txtDescript", "Dupont"},
    {"recherche", Programme::carnet,
     [] {
       auto* f = new carnet::FenetreRecherche(carnet::FenetreRecherche::Genre::Recherche,
                                              carnet_de_test(), 0, 0);
       f->show();
       return f;
     },
     "txtSearch", "Dup"},
    {"modifications en série", Programme::carnet,
     [] {
       auto* f = new carnet::FenetreRecherche(carnet::FenetreRecherche::Genre::Serie,
                                              carnet_de_test(), 0, 0);
       f->show();
       return f;
     },
     "saisie_contact", "Durand"},
    {"conversion au format texte", Programme::carnet,
     [] { auto* f = new carnet::frmMakeTxtFile(carnet_de_test()); f->show(); return f; },
     "txtFilePath", "_bis"},
    {"sauvegarde", Programme::carnet,
     [] { auto* f = new carnet::frmSaveRestore(carnet_de_test(), 1); f->show(); return f; },
     "txtDossier", "/tmp"},
    {"préfixe", Programme::carnet,
     [] { auto* f = new carnet::feuille_parametre; f->show(); return f; }, "Text_prefix", "0"},
    {"fichier des gaz", Programme::orifex,
     [] {
       installer_fenetres_sizing(services().fenetres);
       ouvrir_fenetre(fenetres::Feuille_gazs);
       return qobject_cast<QWidget*>(RegistreFenetres::instance().fenetre(fenetres::Feuille_gazs));
     },
     "txtFields_0", "Xenon"},
};

// The ways a window is closed, each given the box that has the focus.
struct Facon {
  const char* nom;
  std::function<void(QWidget*)> fermer;
};

// Each way receives the box with the focus, so Escape is delivered where a user's key press would
// land.
const Facon kFacons[] = {
    {"Escape", [](QWidget* boite) { QTest::keyClick(boite, Qt::Key_Escape); }},
    {"close()", [](QWidget* boite) { boite->window()->close(); }},
    // The window manager's request (its close box, Alt+F4) reaches the platform window first,
    // which hands the widget a spontaneous close event.
    {"window manager",
     [](QWidget* boite) {
       // ASSERT_NE inside this lambda only returns from the lambda, so the test goes on and then
       // fails on the checks that follow.
       QWindow* w = boite->window()->windowHandle();
       ASSERT_NE(w, nullptr);
       QCloseEvent e;
       QCoreApplication::sendEvent(w, &e);
     }},
};

// Every way of closing is tried on every window; a fresh window is opened for each pair and thrown
// away at the end.
TEST_F(EchapSaisie, RienDeTapeFermeSansQuestion) {
  for (const Facon& c : kFacons) {
    for (const Fenetre& f : kFenetres) {
      SCOPED_TRACE(std::string(f.nom) + " / " + c.nom);
      questions = 0;
      QPointer<QWidget> w = ouvrir(f);
      if (!w) continue;
      QWidget* focus = QApplication::focusWidget();
      // Escape goes to the focus widget when it lies inside this window; otherwise, for example
      // when no box took the focus, it goes to the window itself.
      c.fermer(focus && focus->window() == w ? focus : w.data());
      attendre();
      // Flushing deferred deletes lets a window closed through deleteLater show up as a null
      // pointer in fermee.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_TRUE(fermee(w));
      EXPECT_EQ(questions, 0);
      jeter(w);
    }
  }
}

TEST_F(EchapSaisie, CeQuiEstTapeNEstPasPerduSansQuestion) {
  for (const Facon& c : kFacons) {
    for (const Fenetre& f : kFenetres) {
      SCOPED_TRACE(std::string(f.nom) + " / " + c.nom);
      questions = 0;
      QPointer<QWidget> w = ouvrir(f);
      if (!w) continue;
      // Held in a QPointer because a window that closes may delete the box along with itself.
      QPointer<QWidget> boite = w->findChild<QWidget*>(QLatin1String(f.boite));
      ASSERT_NE(boite.data(), nullptr);
      boite->setFocus();
      // keyClicks appends to whatever the box already holds; tape records the whole result, so the
      // later check compares full contents.
      QTest::keyClicks(boite, QString::fromUtf8(f.texte));
      attendre();
      const QString tape = texte_de(boite);
      ASSERT_FALSE(tape.isEmpty());

      // First round: "no" must cost exactly one question and leave both the window and the typed
      // text as they were.
      reponse = false;
      c.fermer(boite);
      attendre();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_EQ(questions, 1);
      if (fermee(w)) {
        // Stops this case after the failure, because the second round would act on a window that
        // is already closed.
        ADD_FAILURE() << "closed with typing in it";
        jeter(w);
        continue;
      }
      EXPECT_EQ(texte_de(boite), tape);

      // Second round: "yes" asks a second time and then closes; 2 questions in total for each
      // window and way.
      reponse = true;
      c.fermer(boite);
      attendre();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_EQ(questions, 2);
      EXPECT_TRUE(fermee(w));
      jeter(w);
    }
  }
}

}  // namespace
}  // namespace orifex

namespace orifex {
namespace {

// A remark typed on a stored item's sheet and thrown away by "yes" to the question is not
// left in the item: the next sheet, a new item's, never shows it. Kept ("no"), it stays.
TEST_F(EchapSaisie, UneRemarqueAbandonneeNeRevientPas) {
  // Each pass presets the stored remark to "Bride RF", appends " en inox", and expects the sheet
  // to write into article_courant as the user types; Escape then decides what is left.
  preparer(Programme::orifex);
  for (const bool abandon : {false, true}) {
    SCOPED_TRACE(abandon ? "thrown away" : "kept");
    article_courant.remarques = QStringLiteral("Bride RF");
    questions = 0;
    reponse = abandon;
    auto* f = new Feuille_folio(QStringLiteral("F"));
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QPointer<QWidget> w = f;
    auto* remarques = f->findChild<QPlainTextEdit*>(QStringLiteral("Text_remarques"));
    ASSERT_NE(remarques, nullptr);
    remarques->setFocus();
    // Moves the cursor to the end so the typing follows the preset remark, giving "Bride RF en
    // inox" rather than the typing placed in front of it.
    remarques->moveCursor(QTextCursor::End);
    QTest::keyClicks(remarques, QStringLiteral(" en inox"));
    attendre();
    EXPECT_EQ(article_courant.remarques, QStringLiteral("Bride RF en inox"));
    QTest::keyClick(remarques, Qt::Key_Escape);
    attendre();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(questions, 1);
    // "yes" closes the sheet and puts the remark back to its earlier value; "no" keeps the sheet
    // open with the remark as typed.
    EXPECT_EQ(fermee(w), abandon);
    EXPECT_EQ(article_courant.remarques,
              abandon ? QStringLiteral("Bride RF") : QStringLiteral("Bride RF en inox"));
    // The window is thrown away in both passes, so the second pass opens a new sheet.
    jeter(w);
  }
}

}  // namespace
}  // namespace orifex
