// The formula windows and the calculation-note window driven as a user would: the air example
// from the selection window to its formula window, its note window and a printed note; the
// steam and liquid examples' windows; the note header's keys, checks and print buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

#include "common/fichier_client.h"
#include "common/langue.h"
#include "common/nombres.h"
#include "common/messages.h"
#include "common/noms_fenetres.h"
#include "common/page.h"
#include "common/registre_fenetres.h"
#include "common/services.h"
#include "documents/ui/feuille_formule.h"
#include "documents/ui/feuille_note.h"
#include "documents/ui/installation.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "sizing/selection.h"
#include "sizing/ui/feuille_calcul.h"
#include "sizing/ui/installation.h"
#include "tests/support/etat_test.h"
#include "tests/support/exemples.h"
#include "tests/support/outils_test.h"

using namespace orifex;

namespace {

void attendre() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The pictures the note prints, in the test's program folder as in an installed one.
void copier_images(const test::Environnement& env) {
  const QDir bin(QStringLiteral(ORIFEX_BIN_DIR));
  for (const QString& f : bin.entryList({QStringLiteral("*.gif")})) {
    QFile::copy(bin.filePath(f), QDir(env.programme()).filePath(f));
  }
}

template <class T>
T* enfant(QWidget* w, const char* nom) {
  T* r = w ? w->findChild<T*>(QLatin1String(nom)) : nullptr;
  EXPECT_TRUE(r) << nom;
  return r;
}

QString valeur(QWidget* w, const char* ligne) {
  auto* l = w->findChild<QLabel*>(QLatin1String(ligne) + QStringLiteral("_valeur"));
  return l ? l->text() : QStringLiteral("<none>");
}

class FenetresDocuments : public ::testing::Test {
 protected:
  void SetUp() override {
    installer_fenetres_sizing(services().fenetres);
    installer_fenetres_documents(services().fenetres);
    test::remettre_etat_initial();
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.append(d);
      return false;
    });
    services().imprimante = [this](const DemandeImpression& d, const TravailImpression& t) {
      titres << d.titre;
      return executer(page, t);
    };
  }
  void TearDown() override {
    RegistreFenetres::instance().decharger(QStringLiteral("Feuille_calcul"));
    attendre();
  }

  // Runs `pendant` once the modal window `nom` is up (from within its own event loop).
  static void quand_ouverte(const QString& nom, std::function<void(QWidget*)> pendant) {
    QTimer::singleShot(0, [nom, pendant] {
      auto* w = qobject_cast<QWidget*>(RegistreFenetres::instance().fenetre(nom));
      EXPECT_TRUE(w && w->isVisible()) << nom.toStdString();
      if (w) {
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w);
      }
      pendant(w);
    });
  }

  // Fills the note's header from the keyboard, as far as the quantity.
  void remplir_entete(Feuille_note* n) {
    n->saisie_nomclient->setFocus();
    QTest::keyClicks(n->saisie_nomclient, QStringLiteral("ACME RAFFINAGE"));
    QTest::keyClick(n->saisie_nomclient, Qt::Key_Return);
    QTest::keyClicks(n->focusWidget(), QStringLiteral("DQ-17"));
    QTest::keyClick(n->focusWidget(), Qt::Key_Return);
    QTest::keyClicks(n->focusWidget(), QStringLiteral("UNITE 12"));
    QTest::keyClick(n->focusWidget(), Qt::Key_Return);
    // Tab moves on from the digit-only boxes as Enter does.
    QTest::keyClicks(n->focusWidget(), QStringLiteral("31122003"));
    QTest::keyClick(n->focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(n->focusWidget(), QStringLiteral("3"));
    QTest::keyClick(n->focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(n->focusWidget(), QStringLiteral("psv-101"));
    QTest::keyClick(n->focusWidget(), Qt::Key_Return);
    QTest::keyClicks(n->focusWidget(), QStringLiteral("1"));
    QTest::keyClick(n->focusWidget(), Qt::Key_Return);
    QTest::keyClicks(n->focusWidget(), QStringLiteral("2"));
  }

  QList<DemandeBulle> bulles;
  QStringList titres;
  impression::PageEnregistree page;
  PorteeServices portee_;
};

}  // namespace

TEST_F(FenetresDocuments, ExempleAirDeLaSelectionALaNoteImprimee) {
  test::Environnement env(QStringLiteral(ORIFEX_REFERENCE_DB));
  ASSERT_TRUE(env.societe_essai());  // the shipped record is empty until the user fills it
  copier_images(env);
  test::preparer_exemple_air();
  ASSERT_TRUE(ouvrir_fenetre(QStringLiteral("Feuille_calcul")));
  auto* calcul = qobject_cast<Feuille_calcul*>(
      RegistreFenetres::instance().fenetre(QStringLiteral("Feuille_calcul")));
  ASSERT_TRUE(calcul);
  enfant<QAbstractButton>(calcul, "Option_ansi")->click();
  enfant<QAbstractButton>(calcul, "Option_ansi150")->click();
  const ArticleCourant avant = article_courant;

  bool formule_vue = false, note_vue = false;
  quand_ouverte(QStringLiteral("Feuille_formulegazkg"), [&](QWidget* f) {
    formule_vue = true;
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Formule de calcul section Gaz en Kg/H"));
    EXPECT_EQ(valeur(f, "Label_debit"), QStringLiteral("10000"));
    EXPECT_EQ(valeur(f, "Label_section"), QStringLiteral("10.05"));
    EXPECT_EQ(valeur(f, "Label_section_sq"), QStringLiteral("1.558"));
    EXPECT_EQ(valeur(f, "Label_kd"), QStringLiteral("0.975"));
    EXPECT_FALSE(enfant<QLabel>(f, "Image1")->pixmap().isNull());
    EXPECT_FALSE(enfant<QLabel>(f, "Image_asme")->isVisible());
    auto* imprimer = enfant<QPushButton>(f, "Cmd_impression");
    EXPECT_EQ(imprimer->toolTip(), QStringLiteral("Impression de la note de calcul"));
    quand_ouverte(QStringLiteral("Feuille_note"), [&](QWidget* w) {
      note_vue = true;
      auto* n = qobject_cast<Feuille_note*>(w);
      ASSERT_TRUE(n);
      EXPECT_FALSE(n->Cmd_impression->isEnabled());
      remplir_entete(n);
      EXPECT_TRUE(n->Cmd_impression->isEnabled());
      EXPECT_TRUE(n->Image_enreg->isVisible());
      n->Cmd_impression->click();
      EXPECT_TRUE(bulles.isEmpty()) << bulles.value(0).texte.toStdString();
      EXPECT_EQ(page.documents(), 1);
      // The print buttons stay: the same note again in English, then in French, with the
      // header as typed.
      ASSERT_TRUE(n->Cmd_impression->isVisible());
      ASSERT_TRUE(n->Cmd_impression1->isVisible());
      EXPECT_TRUE(page.trouver(QStringLiteral("NOTE DE CALCUL"), true));
      langue_programme().impression = kAnglais;
      page = impression::PageEnregistree();
      n->Cmd_impression->click();
      EXPECT_EQ(page.documents(), 1);
      EXPECT_FALSE(page.trouver(QStringLiteral("NOTE DE CALCUL"), true));
      EXPECT_TRUE(page.trouver(QStringLiteral("ACME RAFFINAGE"), true));
      langue_programme().impression = kFrancais;
      page = impression::PageEnregistree();
      n->Cmd_impression->click();
      EXPECT_EQ(page.documents(), 1);
      EXPECT_TRUE(bulles.isEmpty()) << bulles.value(0).texte.toStdString();
      n->Cmd_exit->click();
    });
    imprimer->click();
    // Back on the formula window once the note closes.
    EXPECT_TRUE(f->isVisible());
    enfant<QPushButton>(f, "Cmd_suite")->click();
  });
  enfant<QPushButton>(calcul, "Cmd_calcul")->click();
  EXPECT_TRUE(formule_vue);
  EXPECT_TRUE(note_vue);
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_formulegazkg")));

  // The printed note holds the header typed and the example's numbers.
  for (const char* t : {"ACME RAFFINAGE", "DQ-17", "UNITE 12", "31/12/2003", "PSV-101",
                        " 10000 ", " 10.05 ", " 1.558 ", "NOTE DE CALCUL"}) {
    EXPECT_TRUE(page.trouver(QString::fromUtf8(t), true)) << t;
  }
  // The header went into the record; the sizing did not move.
  const ArticleCourant& a = article_courant;
  EXPECT_EQ(a.nom_du_client, QStringLiteral("ACME RAFFINAGE"));
  EXPECT_EQ(a.date_de_demande, QStringLiteral("31/12/2003"));
  EXPECT_EQ(a.item, QStringLiteral("3"));
  EXPECT_EQ(a.repere, QStringLiteral("PSV-101"));
  EXPECT_EQ(a.revision, 1);
  EXPECT_EQ(a.quantite, 2);
  EXPECT_EQ(a.valdebit, avant.valdebit);
  EXPECT_EQ(a.kw, avant.kw);
  EXPECT_EQ(a.p1, avant.p1);
  EXPECT_EQ(a.section_calculee, avant.section_calculee);
  EXPECT_EQ(a.levier, avant.levier);
}

TEST_F(FenetresDocuments, VapeurEtLiquideMontrentLeursNombres) {
  test::Environnement env;
  struct Cas {
    const char* fluide;
    const char* code;
    const char* fenetre;
    const char* section;
    const char* fermer;
  };
  for (const Cas& c : {Cas{"Vapeur", "1", "Feuille_formulevapeur", "1.63", "Cmd_sectvap"},
                       Cas{"Liquide", "2", "Feuille_formuleliqm3avec", "0.911", "Cmd_suite"},
                       Cas{"Liquide", "3", "Feuille_formuleliqm3avec", "0.911", "Cmd_suite"}}) {
    test::remettre_etat_initial();
    ArticleCourant& a = article_courant;
    a.fluide = QLatin1String(c.fluide);
    a.api_520 = QLatin1String(c.code);
    a.choixcalcul = QStringLiteral("debit");
    a.indicateur_unitdebit = 0;
    a.valdebit = QByteArray(c.fluide) == "Vapeur" ? 1000 : 10000;
    a.section_calculee = QString::fromLatin1(c.section).toDouble();
    a.kw = 0;
    const QString nom = fenetre_formule(a, false);
    EXPECT_EQ(nom, QLatin1String(c.fenetre));
    bool vue = false;
    quand_ouverte(nom, [&](QWidget* f) {
      vue = true;
      EXPECT_EQ(valeur(f, "Label_section"), QLatin1String(c.section));
      EXPECT_EQ(valeur(f, "Label_debit"), QString::number(a.valdebit));
      if (QByteArray(c.fluide) == "Liquide") {
        EXPECT_EQ(valeur(f, "Label_kv"), QStringLiteral("1"));
      }
      // The ASME mark and the Kd caption's " *0.9" go with code 3 only.
      const bool asme = QByteArray(c.code) == "3";
      EXPECT_EQ(enfant<QLabel>(f, "Image_asme")->isVisible(), asme);
      EXPECT_EQ(enfant<QLabel>(f, "Label_kd")->text().endsWith(QStringLiteral(" *0.9")), asme);
      enfant<QPushButton>(f, c.fermer)->click();
    });
    ASSERT_TRUE(ouvrir_fenetre(nom));
    EXPECT_TRUE(vue) << c.fenetre;
    EXPECT_EQ(article_courant.kw, 0);  // shown as 1, kept as it was
  }
}

TEST_F(FenetresDocuments, EnteteDeLaNote) {
  test::Environnement env;
  test::preparer_exemple_air();
  bool vue = false;
  quand_ouverte(QStringLiteral("Feuille_note"), [&](QWidget* w) {
    vue = true;
    auto* n = qobject_cast<Feuille_note*>(w);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->windowTitle(), QStringLiteral("Edition de la note de calcul"));
    EXPECT_TRUE(n->Option_france->isChecked());
    // A click in the quantity box with the job box empty: the job's message, focus there.
    n->saisie_nomclient->setText(QStringLiteral("ACME"));
    n->saisie_numerodemande->setText(QStringLiteral("DQ"));
    QTest::mouseClick(n->saisie_quantite, Qt::LeftButton);
    ASSERT_EQ(bulles.size(), 1);
    EXPECT_EQ(bulles[0].texte, chaine(222));
    EXPECT_EQ(bulles[0].son, 14);
    EXPECT_EQ(n->focusWidget(), n->saisie_nomaffaire);
    // The same check asked directly refuses the empty job box.
    EXPECT_FALSE(n->controler(BoiteNote::affaire));
    EXPECT_EQ(n->focusWidget(), n->saisie_nomaffaire);
    // A date that is not one: a message, the text kept as typed, the focus stays.
    bulles.clear();
    n->saisie_datedemande->setFocus();
    QTest::keyClicks(n->saisie_datedemande, QStringLiteral("32122003"));
    QTest::keyClick(n->saisie_datedemande, Qt::Key_Return);
    ASSERT_EQ(bulles.size(), 1);
    EXPECT_EQ(n->saisie_datedemande->text(), QStringLiteral("32122003"));
    EXPECT_EQ(n->focusWidget(), n->saisie_datedemande);
    // Letters are not taken by the digits-only boxes; Backspace takes the last character.
    QTest::keyClicks(n->saisie_datedemande, QStringLiteral("ab"));
    EXPECT_EQ(n->saisie_datedemande->text(), QStringLiteral("32122003"));
    QTest::keyClick(n->saisie_datedemande, Qt::Key_Backspace);
    EXPECT_EQ(article_courant.date_de_demande, QStringLiteral("3212200"));
    // The tag goes to capitals, in the box and the record.
    n->saisie_repere->setFocus();
    QTest::keyClicks(n->saisie_repere, QStringLiteral("psv"));
    EXPECT_EQ(n->saisie_repere->text(), QStringLiteral("PSV"));
    EXPECT_EQ(article_courant.repere, QStringLiteral("PSV"));
    // Printing refuses a header with a date that is not one.
    bulles.clear();
    n->saisie_nomaffaire->setText(QStringLiteral("UNITE"));
    n->saisie_item->setText(QStringLiteral("1"));
    n->saisie_revision->setText(QStringLiteral("0"));
    n->saisie_quantite->setFocus();
    QTest::keyClicks(n->saisie_quantite, QStringLiteral("1"));
    n->Cmd_impression->click();
    EXPECT_EQ(page.documents(), 0);
    ASSERT_FALSE(bulles.isEmpty());
    EXPECT_EQ(bulles.last().texte, refus_date().texte);
    n->Cmd_exit->click();
  });
  ASSERT_TRUE(ouvrir_fenetre(QStringLiteral("Feuille_note")));
  EXPECT_TRUE(vue);

  // The revision box takes digits 0-9 only: an Arabic-Indic digit typed is not taken. Put in
  // by other means, "١٢" is refused at printing, naming the box, and nothing prints.
  quand_ouverte(QStringLiteral("Feuille_note"), [&](QWidget* w) {
    auto* n = qobject_cast<Feuille_note*>(w);
    ASSERT_TRUE(n);
    remplir_entete(n);
    n->saisie_revision->clear();
    n->saisie_revision->setFocus();
    for (const char16_t c : {u'\u0661', u'\uFF12', u'1'}) {
      QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
      QCoreApplication::sendEvent(n->saisie_revision, &appui);
    }
    EXPECT_EQ(n->saisie_revision->text(), QStringLiteral("1"));
    EXPECT_EQ(article_courant.revision, 1);
    n->saisie_revision->setText(QString::fromUtf8("١٢"));
    bulles.clear();
    const int documents = page.documents();
    n->Cmd_impression->click();
    EXPECT_EQ(page.documents(), documents);
    ASSERT_FALSE(bulles.isEmpty());
    EXPECT_EQ(bulles.last().texte, message_boite(chaine(246), QString::fromUtf8("١٢")));
    EXPECT_EQ(n->focusWidget(), n->saisie_revision);
    n->Cmd_exit->click();
  });
  ASSERT_TRUE(ouvrir_fenetre(QStringLiteral("Feuille_note")));

  // While an item is added to a quotation, the request number stays the quotation's.
  etat_programme.ajout_item = 1;
  article_courant.numero_demande = QStringLiteral("DQ-1");
  article_courant.nom_du_client = QStringLiteral("ACME");
  quand_ouverte(QStringLiteral("Feuille_note"), [&](QWidget* w) {
    auto* n = qobject_cast<Feuille_note*>(w);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->saisie_nomclient->text(), QStringLiteral("ACME"));
    n->saisie_numerodemande->setFocus();
    QTest::keyClicks(n->saisie_numerodemande, QStringLiteral("X"));
    EXPECT_EQ(article_courant.numero_demande, QStringLiteral("DQ-1"));
    n->Cmd_exit->click();
  });
  ASSERT_TRUE(ouvrir_fenetre(QStringLiteral("Feuille_note")));
}

// Reopened over a quotation, the boxes hold its header: Ctrl+A selects a box's whole text, which
// what is typed next replaces (not "PETROCHIMIE DU RHONEPE"), and Backspace clears; a date
// typed on the date shown starts a new date, read whole (01122026 over "01/12/2020" is
// 01/12/2026, never cut back to 2020), and one typed too long is refused, not cut.
TEST_F(FenetresDocuments, LEnteteRepriseSeRetapeEntiere) {
  test::Environnement env;
  etat_programme.ajout_item = 1;
  article_courant.nom_du_client = QStringLiteral("PETROCHIMIE DU RHONE");
  article_courant.numero_demande = QStringLiteral("DQ-1");
  article_courant.affaire = QStringLiteral("UNITE 12");
  article_courant.date_de_demande = QStringLiteral("01/12/2020");
  bool vue = false;
  quand_ouverte(QStringLiteral("Feuille_note"), [&](QWidget* w) {
    vue = true;
    auto* n = qobject_cast<Feuille_note*>(w);
    ASSERT_TRUE(n);
    ASSERT_EQ(n->saisie_nomclient->text(), QStringLiteral("PETROCHIMIE DU RHONE"));
    n->saisie_nomclient->setFocus();
    QTest::keyClick(n->saisie_nomclient, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(n->saisie_nomclient->selectedText(), QStringLiteral("PETROCHIMIE DU RHONE"));
    QTest::keyClicks(n->saisie_nomclient, QStringLiteral("PE"));
    EXPECT_EQ(n->saisie_nomclient->text(), QStringLiteral("PE"));
    EXPECT_EQ(article_courant.nom_du_client, QStringLiteral("PE"));
    QTest::keyClick(n->saisie_nomclient, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(n->saisie_nomclient, Qt::Key_Backspace);
    EXPECT_TRUE(n->saisie_nomclient->text().isEmpty());
    EXPECT_TRUE(article_courant.nom_du_client.isEmpty());

    ASSERT_EQ(n->saisie_datedemande->text(), QStringLiteral("01/12/2020"));
    n->saisie_datedemande->setFocus();
    QTest::keyClicks(n->saisie_datedemande, QStringLiteral("01122026"));
    EXPECT_EQ(n->saisie_datedemande->text(), QStringLiteral("01122026"));
    QTest::keyClick(n->saisie_datedemande, Qt::Key_Return);
    EXPECT_EQ(n->saisie_datedemande->text(), QStringLiteral("01/12/2026"));
    EXPECT_EQ(article_courant.date_de_demande, QStringLiteral("01/12/2026"));
    EXPECT_TRUE(bulles.isEmpty()) << bulles.value(0).texte.toStdString();
    // By Ctrl+A too; nine digits are no date: refused, the text kept to be corrected.
    n->saisie_datedemande->setFocus();
    QTest::keyClick(n->saisie_datedemande, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(n->saisie_datedemande, QStringLiteral("011220261"));
    QTest::keyClick(n->saisie_datedemande, Qt::Key_Return);
    ASSERT_EQ(bulles.size(), 1);
    EXPECT_EQ(bulles[0].texte, refus_date().texte);
    EXPECT_EQ(n->saisie_datedemande->text(), QStringLiteral("011220261"));
    EXPECT_EQ(article_courant.date_de_demande, QStringLiteral("011220261"));
    n->reject();
  });
  ASSERT_TRUE(ouvrir_fenetre(QStringLiteral("Feuille_note")));
  EXPECT_TRUE(vue);
}

// The note by keys alone: Shift+Tab from the customer box reaches the customer list, where an
// arrow fills the box and Space takes the name and goes on; Tab from the quantity goes round by
// the print button, its language arrow, the exit, the country choices (an arrow takes the other
// countries) and the list, back to the customer box. Alt+Down and F4 open the printing
// language, the focus coming back drawn; Ctrl+P prints, and the keys go to the exit. Each
// way out (the exit by Enter, Escape and its "yes") gives the keys back, drawn, to the window
// the note was opened over.
TEST_F(FenetresDocuments, LaNoteSImprimeEtSeQuitteAuClavier) {
  test::Environnement env(QStringLiteral(ORIFEX_REFERENCE_DB));
  ASSERT_TRUE(env.societe_essai());  // the shipped record is empty until the user fills it
  copier_images(env);
  test::preparer_exemple_air();
  {
    QFile f(chemin_fichier_clients());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const auto fiche = [](const char* societe, const char* pays, char prefixe) {
      QByteArray r(309, ' ');
      const QByteArray s(societe);
      r.replace(50, s.size(), s);
      r.replace(245, 3, pays);
      r[248] = prefixe;
      return r;
    };
    f.write(fiche("DUPONT SA", "000", ' '));
    f.write(fiche("LYON CHIMIE", "000", ' '));
    f.write(fiche("BRITISH CO", "044", '0'));
  }
  int langues = 0;
  services().fenetres.declarer(fenetres::Feuille_impressionlangue, [&langues] { ++langues; });
  definir_question([](const QString&, const QString&) { return true; });
  const auto nom = [](QWidget* w) { return w ? w->objectName() : QStringLiteral("(none)"); };
  const auto touche = [](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_TRUE(f);
    QTest::keyClick(f, static_cast<Qt::Key>(k), m);
    attendre();
  };

  enum class Sortie { bouton, echap };
  for (Sortie sortie : {Sortie::bouton, Sortie::echap}) {
    SCOPED_TRACE(int(sortie));
    // The window below: a button that had the keys.
    QWidget dessous;
    auto* bouton = new QPushButton(QStringLiteral("Imprimer"), &dessous);
    bouton->setObjectName(QStringLiteral("dessous_bouton"));
    new QLineEdit(&dessous);
    dessous.show();
    dessous.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dessous));
    bouton->setFocus(Qt::MouseFocusReason);
    dessous.setAttribute(Qt::WA_KeyboardFocusChange, false);
    const int documents = page.documents();
    bool vue = false;
    // The road, up to its way out; a road cut short by a failure closes the window still.
    const auto route = [&](Feuille_note* n) {
      // The window has the activation once the desktop's events have come.
      attendre();
      ASSERT_EQ(QApplication::focusWidget(), n->saisie_nomclient)
          << nom(QApplication::focusWidget()).toStdString();
      touche(Qt::Key_Backtab, Qt::ShiftModifier);
      ASSERT_EQ(QApplication::focusWidget(), n->List_client);
      ASSERT_EQ(n->List_client->count(), 2);
      touche(Qt::Key_Down);
      touche(Qt::Key_Down);
      EXPECT_EQ(n->saisie_nomclient->text(), QStringLiteral("LYON CHIMIE"));
      EXPECT_EQ(QApplication::focusWidget(), n->List_client);
      touche(Qt::Key_Space);
      EXPECT_EQ(article_courant.nom_du_client, QStringLiteral("LYON CHIMIE"));
      ASSERT_EQ(QApplication::focusWidget(), n->saisie_numerodemande);
      EXPECT_TRUE(n->testAttribute(Qt::WA_KeyboardFocusChange));
      for (const char* t : {"DQ-17", "UNITE 12", "31122003", "3", "psv-101", "1", "2"}) {
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(t));
        if (QApplication::focusWidget() != n->saisie_quantite) touche(Qt::Key_Return);
      }
      ASSERT_EQ(QApplication::focusWidget(), n->saisie_quantite);
      ASSERT_TRUE(bulles.isEmpty()) << bulles.value(0).texte.toStdString();
      // Round the window by Tab.
      QStringList arrets;
      for (int i = 0; i < 7; ++i) {
        touche(Qt::Key_Tab);
        arrets << nom(QApplication::focusWidget());
        if (QApplication::focusWidget() == n->Option_france) {
          touche(Qt::Key_Down);
          arrets << nom(QApplication::focusWidget());
        }
      }
      // The language arrow is no stop of its own: F4 on the print button opens it.
      EXPECT_EQ(arrets, (QStringList{"Cmd_impression", "Cmd_exit", "Option_france",
                                     "Option_etranger", "List_client", "saisie_nomclient",
                                     "saisie_numerodemande", "saisie_nomaffaire"}))
          << arrets.join(' ').toStdString();
      // Back from the exit, Shift+Tab lands on the print button itself.
      n->Cmd_exit->setFocus(Qt::TabFocusReason);
      touche(Qt::Key_Backtab, Qt::ShiftModifier);
      EXPECT_EQ(QApplication::focusWidget(), n->Cmd_impression);
      EXPECT_TRUE(n->Option_etranger->isChecked());
      // The printing language by its keys, on the print button and on its arrow.
      n->Cmd_impression->setFocus(Qt::TabFocusReason);
      touche(Qt::Key_Down, Qt::AltModifier);
      EXPECT_EQ(langues, 1);
      EXPECT_EQ(QApplication::focusWidget(), n->Cmd_impression);
      n->Cmd_impression1->setFocus(Qt::TabFocusReason);
      touche(Qt::Key_F4);
      EXPECT_EQ(langues, 2);
      EXPECT_EQ(QApplication::focusWidget(), n->Cmd_impression1);
      // The country chosen stays once the language window has closed, its customers with it.
      EXPECT_TRUE(n->Option_etranger->isChecked());
      EXPECT_FALSE(n->Option_france->isChecked());
      // Ctrl+P prints from a box, and Enter on the print button prints again: the keys stay
      // where they were, for another copy.
      n->saisie_quantite->setFocus(Qt::TabFocusReason);
      touche(Qt::Key_P, Qt::ControlModifier);
      EXPECT_EQ(page.documents(), documents + 1);
      EXPECT_TRUE(bulles.isEmpty()) << bulles.value(0).texte.toStdString();
      EXPECT_EQ(QApplication::focusWidget(), n->saisie_quantite);
      n->Cmd_impression->setFocus(Qt::TabFocusReason);
      touche(Qt::Key_Return);
      EXPECT_EQ(page.documents(), documents + 2);
      ASSERT_EQ(QApplication::focusWidget(), n->Cmd_impression);
      touche(Qt::Key_Tab);
      ASSERT_EQ(QApplication::focusWidget(), n->Cmd_exit);
      if (sortie == Sortie::bouton) {
        touche(Qt::Key_Return);
      } else {
        n->saisie_quantite->setFocus(Qt::TabFocusReason);
        touche(Qt::Key_Escape);
      }
    };
    quand_ouverte(QStringLiteral("Feuille_note"), [&](QWidget* w) {
      vue = true;
      auto* n = qobject_cast<Feuille_note*>(w);
      ASSERT_TRUE(n);
      route(n);
      if (n->isVisible()) n->reject();
    });
    langues = 0;
    ASSERT_TRUE(ouvrir_fenetre(QStringLiteral("Feuille_note")));
    attendre();
    EXPECT_TRUE(vue);
    EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_note")));
    EXPECT_EQ(QApplication::activeWindow(), &dessous);
    EXPECT_EQ(QApplication::focusWidget(), bouton);
    EXPECT_TRUE(dessous.testAttribute(Qt::WA_KeyboardFocusChange));
  }
  definir_question({});
}
