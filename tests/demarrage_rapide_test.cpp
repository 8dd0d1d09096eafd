// The README's quick start, key by key, in French and in English: from "Nouvelle offre" on the
// home page to the printed calculation note and back by Escape, with the labels the README
// names and the control each key leaves the focus on; then a second item from the fluid
// button the road ends on, whose units open on the first item's. The English road starts
// French, as the program does, and reaches English by the home page's "Aide + Préférences" →
// "Langue", as the README tells. A label or a focus that moves fails here, and the README's
// steps are to be written again from what this road shows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

#include "common/base.h"
#include "common/chemins.h"
#include "common/impression.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/page.h"
#include "common/registre_fenetres.h"
#include "common/noms_fenetres.h"
#include "common/services.h"
#include "common/ui/feuille_bulle.h"
#include "documents/ui/installation.h"
#include "quotation/ui/installation.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "shell/choix_offre.h"
#include "shell/demarrage.h"
#include "shell/ui/feuille_menu.h"
#include "shell/ui/feuille_langue.h"
#include "shell/ui/feuille_menu1.h"
#include "shell/ui/installation.h"
#include "sizing/ui/feuille_mdigaz.h"
#include "sizing/ui/installation.h"
#include "sizing/vapeur_tables.h"
#include "tests/quotation_exemple.h"
#include "tests/support/demarrage_muet.h"
#include "tests/support/clavier_test.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"

using namespace orifex;

namespace {

using test::focus;
using test::frapper;
using test::nom_focus;
using test::tab_jusqua;
using test::taper;

void attendre() { test::attendre_touches(); }

QWidget* fenetre(const char* nom) {
  return qobject_cast<QWidget*>(RegistreFenetres::instance().fenetre(QLatin1String(nom)));
}

// The text a control shows, for the failures' messages and the labels the README names.
QString texte_de(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  return QString();
}

// Runs `dedans` once the modal window `nom` (the active modal window when `nom` is null),
// opened by `ouvrir`, has the keys. A window a failure left open is closed, so that the road
// does not hang. Returns whether it was seen.
bool dans_modale(const char* nom, const std::function<void()>& ouvrir,
                 const std::function<void(QWidget*)>& dedans) {
  bool vue = false;
  QTimer::singleShot(0, [&] {
    QWidget* w = nom ? fenetre(nom) : QApplication::activeModalWidget();
    if (!w) {
      ADD_FAILURE() << (nom ? nom : "a modal window") << " did not open";
      return;
    }
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    attendre();
    vue = true;
    QPointer<QWidget> garde = w;
    dedans(w);
    if (garde && garde->isVisible()) {
      ADD_FAILURE() << garde->objectName().toStdString() << " still open";
      if (auto* d = qobject_cast<QDialog*>(garde.data())) d->done(QDialog::Rejected);
    }
  });
  QPointer<QWidget> dessous = QApplication::activeWindow();
  ouvrir();
  // The window under it has the keys again, as the desktop gives them back when a dialog
  // closes (the test platform gives them to no window).
  if (dessous && dessous->isVisible() && !QApplication::activeWindow()) {
    dessous->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dessous));
    attendre();
  }
  return vue;
}

// What the README's quick start names, in the language of the road.
struct Textes {
  const char* langue;
  const char* nouvelle_offre;
  const char* code;
  const char* edition;
  const char* mode;
  const char* gaz;
  const char* gaz_parfait;
  Qt::Key touche_gaz;
  const char* unite_debit_ouverte;
  const char* unite_debit;
  const char* soufflet;
  const char* classe;
  const char* matiere;
  const char* formule;
  const char* titre_note;
  const char* langue_impression;
  const char* titre_imprime;
  const char* question;
  const char* mot_classe;  // the hint after the flange standard names the pressure class
  const char* table_societe;
  const char* enregistrer;
};

const Textes kFrancais{"F", "Nouvelle offre", "API 520 sans certification", "API 526 (2002)",
                       "Avec débit", "Gaz", "&Gaz parfait", Qt::Key_G, "Nm3/H", "Kg/H", "Non",
                       "ANSI 150", "A216WCB", "Formule de calcul", "Edition de la note de calcul",
                       "Français", "NOTE DE CALCUL", "Fermer sans garder ce qui a été saisi ?",
                       "classe de pression", "Table personalisation", "Enregistrer"};
const Textes kAnglais{"A", "New quotation", "API 520 without certification", "API 526 (2002)",
                      "With flow", "Gas", "&Perfect gas", Qt::Key_P, "Nm3/H", "Kg/H", "No",
                      "ANSI 150", "A216WCB", "Calculation formula", "Printing the calculation note",
                      "English", "CALCULATION SHEET", "Close without keeping what was typed?",
                      "pressure class", "Company data table", "Save"};

class DemarrageRapide : public ::testing::Test {
 protected:
  void SetUp() override {
    portee_.emplace();
    installer_fenetres_shell(services().fenetres);
    installer_fenetres_sizing(services().fenetres);
    installer_fenetres_quotation(services().fenetres);
    installer_fenetres_documents(services().fenetres);
    test::remettre_etat_initial();
    vider_cache_tables_vapeur();
    etat_programme.chemin_ini = env.ini();
    etat_programme.lettre_poste = QStringLiteral("A");
    env.ecrire_ini("[Orifex]\r\npremier=1\r\n[Options]\r\ninitiale=A\r\nBoiteinfo=1\r\n"
                   "Boitedialogue=1\r\nBoitedialogueiso=1\r\n");
    test::creer_base_offres();
    for (const char* f : {"datacs.val", "datacs_iso.val"}) {
      QFile::copy(QStringLiteral(ORIFEX_SOURCE_DIR "/resources/data/") + QLatin1String(f),
                  RenvoiChemin(QLatin1String(f)));
    }
    // The pictures the note prints, as in an installed program folder.
    const QDir bin(QStringLiteral(ORIFEX_BIN_DIR));
    for (const QString& f : bin.entryList({QStringLiteral("*.gif")})) {
      QFile::copy(bin.filePath(f), QDir(env.programme()).filePath(f));
    }
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.append(d.titre + QStringLiteral(": ") + d.texte);
      return false;
    });
    // The program's own question, with its buttons, so that its default answer is the one met.
    definir_question(&Feuille_question::poser);
    // The note goes to a recording page, as to a PDF file.
    services().imprimante = [this](const DemandeImpression& d, const TravailImpression& t) {
      impression::PageEnregistree page;
      const bool ok = t(page);
      imprimes << d.titre;
      textes_imprimes = page.textes();
      return IssueImpression{ok ? ResultatImpression::imprime : ResultatImpression::echec,
                             page.erreur()};
    };
    InterfaceDemarrage i = test::demarrage_muet();
    // As the program opens it: the warning, above the frame.
    i.afficher_table_societe = [] { ouvrir_fenetre(fenetres::Feuille_tablesociete); };
    definir_interface_demarrage(i);
  }
  void TearDown() override {
    delete cadre;
    for (const QString& nom : RegistreFenetres::instance().chargees())
      RegistreFenetres::instance().decharger(nom);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    attendre();
    definir_afficheur_bulle({});
    definir_question({});
    definir_interface_demarrage({});
    portee_.reset();
    definir_langue(QStringLiteral("F"));
  }

  Feuille_menu1* ouvrir_cadre() {
    cadre = new Feuille_menu;
    cadre->resize(1280, 900);
    cadre->show();
    Feuille_menu1* p = cadre->afficher_accueil();
    cadre->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(cadre));
    attendre();
    return p;
  }

  // Escape on a window that holds typed data: the question, "Non" first (Enter keeps the
  // window), then again and "Oui" by Tab and Space.
  void echap_avec_question(const Textes& t, QWidget* fenetre_gardee) {
    QPointer<QWidget> garde = fenetre_gardee;
    ASSERT_TRUE(dans_modale(nullptr, [] { frapper(Qt::Key_Escape); }, [&](QWidget* q) {
      auto* question = qobject_cast<Feuille_question*>(q);
      ASSERT_NE(question, nullptr) << q->objectName().toStdString();
      EXPECT_EQ(question->Label_texte->text(), QString::fromUtf8(t.question));
      EXPECT_TRUE(question->Cmd_non->isDefault());
      frapper(Qt::Key_Return);
    }));
    ASSERT_TRUE(garde && garde->isVisible()) << "\"Non\" closed the window";
    ASSERT_TRUE(dans_modale(nullptr, [] { frapper(Qt::Key_Escape); }, [&](QWidget*) {
      ASSERT_TRUE(tab_jusqua("Cmd_oui", 4));
      frapper(Qt::Key_Space);
    }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    attendre();
  }

  void route(const Textes& t);
  void societe_au_clavier(Feuille_menu1* p, const Textes& t);
  void en_anglais_au_clavier(Feuille_menu1* p);
  void air_jusqua_la_selection(const Textes& t, Feuille_mdigaz* gaz, bool second);

  std::optional<PorteeServices> portee_;
  test::Environnement env{QStringLiteral(ORIFEX_REFERENCE_DB)};
  Feuille_menu* cadre = nullptr;
  QStringList bulles;
  QStringList imprimes;
  QStringList textes_imprimes;
};

// Asserts that the focus is on `controle`, showing `texte` when given.
#define FOCUS_SUR(controle, texte)                                                    \
  do {                                                                                \
    ASSERT_EQ(focus(), controle) << "focus on " << nom_focus().toStdString() << " [" \
                                 << texte_de(focus()).toStdString() << "]";          \
    if (texte) {                                                                      \
      ASSERT_EQ(texte_de(focus()), QString::fromUtf8(texte));                         \
    }                                                                                 \
  } while (0)


// The desktop gives the keys back to `w` once the window above it has closed (the test platform
// gives them to no window).
void rendre_les_touches(QWidget* w) {
  if (QApplication::activeWindow()) return;
  w->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(w));
  attendre();
}

// The shipped company record is empty: "Nouvelle offre" asks for it first, by Alt+N or as the
// keys reach it (the English road comes back to it from the menus). Its warning's button opens
// the editor, on the company box; the four boxes typed, Tab to "Enregistrer", Space; Escape
// closes the editor, then the warning, and the keys are back on "Nouvelle offre".
void DemarrageRapide::societe_au_clavier(Feuille_menu1* p, const Textes& t) {
  if (!fenetre("Feuille_tablesociete")) frapper(Qt::Key_N, Qt::AltModifier);
  QWidget* avertissement = fenetre("Feuille_tablesociete");
  ASSERT_NE(avertissement, nullptr) << "the empty company record was not asked";
  ASSERT_TRUE(QTest::qWaitForWindowActive(avertissement));
  attendre();
  ASSERT_EQ(nom_focus(), QStringLiteral("Cmd_table"));
  EXPECT_EQ(texte_de(focus()), QString::fromUtf8(t.table_societe));
  // The home page's Alt+N is not the warning's: it does nothing there.
  frapper(Qt::Key_N, Qt::AltModifier);
  ASSERT_EQ(fenetre("Feuille_tablesociete"), avertissement);
  ASSERT_EQ(nom_focus(), QStringLiteral("Cmd_table"));
  frapper(Qt::Key_Return);
  QWidget* editeur = fenetre("Feuille_personalisationi");
  ASSERT_NE(editeur, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(editeur));
  attendre();
  for (const char* v : {"Ma societe", "Jean Martin", "1 rue de la Gare 69000 Lyon",
                        "04 00 00 00 01"}) {
    taper(QLatin1String(v));
    frapper(Qt::Key_Tab);
  }
  ASSERT_TRUE(tab_jusqua("cmdMettreàjour", 8));
  EXPECT_EQ(texte_de(focus()), QString::fromUtf8(t.enregistrer));
  frapper(Qt::Key_Space);
  frapper(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  attendre();
  ASSERT_EQ(fenetre("Feuille_personalisationi"), nullptr);
  rendre_les_touches(avertissement);
  frapper(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  attendre();
  ASSERT_EQ(fenetre("Feuille_tablesociete"), nullptr);
  rendre_les_touches(cadre);
  FOCUS_SUR(p->Label_menu1, nullptr);
  ASSERT_TRUE(charge_personalisation(article_courant));
  EXPECT_EQ(article_courant.societe, QStringLiteral("MA SOCIETE"));
  EXPECT_EQ(article_courant.nom, QStringLiteral("Jean Martin"));
  EXPECT_EQ(article_courant.telephone, QStringLiteral("04 00 00 00 01"));
}

// Steps 6 and 7 of the README: the air's service conditions typed in the gas window, sized,
// and the selection by keys up to the orifice; the selection window is left open.
void DemarrageRapide::air_jusqua_la_selection(const Textes& t, Feuille_mdigaz* gaz, bool second) {
  // 6. The gas window, on the gas's name; its pick list by its access key.
  attendre();
  FOCUS_SUR(gaz->saisie_nomgaz, nullptr);
  ASSERT_EQ(gaz->Cmd_gaz->text(), QString::fromUtf8(t.gaz_parfait));
  frapper(t.touche_gaz, Qt::AltModifier);
  QTRY_VERIFY(gaz->Listegaz->isVisible());
  FOCUS_SUR(gaz->Listegaz, nullptr);
  // The list opens on its first gas, ACETYLENE, in both languages: one Down reaches AIR.
  ASSERT_NE(gaz->Listegaz->currentItem(), nullptr);
  EXPECT_EQ(gaz->Listegaz->currentItem()->text(), QStringLiteral("ACETYLENE"));
  frapper(Qt::Key_Down);
  ASSERT_EQ(gaz->Listegaz->currentItem()->text(), QStringLiteral("AIR"));
  frapper(Qt::Key_Return);
  EXPECT_EQ(gaz->saisie_nomgaz->text(), QStringLiteral("AIR"));
  EXPECT_EQ(gaz->saisie_cpcv->text(), QStringLiteral("1.40"));
  EXPECT_EQ(gaz->saisie_massemol->text(), QStringLiteral("28.97"));
  // AIR filled its row: the focus jumps to the relieving temperature.
  FOCUS_SUR(gaz->saisie_temp, nullptr);
  taper(QStringLiteral("50"));
  frapper(Qt::Key_Return);
  // The design temperature is proposed from it, selected: what is typed replaces it.
  FOCUS_SUR(gaz->saisie_tempmeca, "50");
  taper(QStringLiteral("80"));
  frapper(Qt::Key_Return);
  // The flow, whose unit opens on Nm3/H: F4 opens the list, Down picks Kg/H, Enter. A second
  // item's opens on the unit the first one used: nothing to pick.
  FOCUS_SUR(gaz->saisie_debit, nullptr);
  EXPECT_EQ(gaz->Combo_unitedebit->currentText(),
            QString::fromUtf8(second ? t.unite_debit : t.unite_debit_ouverte));
  taper(QStringLiteral("10000"));
  if (!second) {
    frapper(Qt::Key_F4);
    frapper(Qt::Key_Down);
    frapper(Qt::Key_Return);
  }
  ASSERT_EQ(gaz->Combo_unitedebit->currentText(), QString::fromUtf8(t.unite_debit));
  FOCUS_SUR(gaz->saisie_debit, "10000");
  frapper(Qt::Key_Return);
  FOCUS_SUR(gaz->saisie_tarage, nullptr);
  taper(QStringLiteral("10"));
  frapper(Qt::Key_Return);
  // The overpressure is already 10 %, the back pressure empty (none), the bellows box takes
  // no letter and Enter leaves "Non" in it, Z is 1, no rupture disc: Enter through them.
  FOCUS_SUR(gaz->saisie_surpression, "10");
  frapper(Qt::Key_Return);
  FOCUS_SUR(gaz->saisie_cpression, "");
  frapper(Qt::Key_Return);
  FOCUS_SUR(gaz->saisie_soufflet, "");
  taper(QStringLiteral("N"));
  EXPECT_EQ(gaz->saisie_soufflet->text(), QString());
  frapper(Qt::Key_Return);
  EXPECT_EQ(gaz->saisie_soufflet->text(), QString::fromUtf8(t.soufflet));
  FOCUS_SUR(gaz->saisie_z, nullptr);
  frapper(Qt::Key_Return);
  FOCUS_SUR(gaz->saisie_disquerupture, nullptr);
  frapper(Qt::Key_Return);
  // No disc: the box shows the factor 1 the sheets print.
  EXPECT_EQ(gaz->saisie_disquerupture->text(), QStringLiteral("1"));
  // Sized: the OK button has the focus.
  FOCUS_SUR(gaz->Cmd_ok, nullptr);
  EXPECT_NEAR(double(article_courant.section_calculee), 10.55, 0.005);
  ASSERT_TRUE(bulles.isEmpty()) << bulles.join(QLatin1Char('|')).toStdString();

  // 7. The selection window, on the flange standard; Space; the body material proposed, then
  // the class; Space gives the orifice.
  frapper(Qt::Key_Return);
  QWidget* calcul = fenetre("Feuille_calcul");
  ASSERT_NE(calcul, nullptr);
  attendre();
  ASSERT_EQ(nom_focus(), QStringLiteral("Option_ansi"));
  // The hint line walks the choices with the user, up to what the selected valve offers.
  auto* consigne = calcul->findChild<QLabel*>(QStringLiteral("Label_message"));
  ASSERT_NE(consigne, nullptr);
  QStringList consignes{consigne->text()};
  frapper(Qt::Key_Space);
  consignes << consigne->text();
  frapper(Qt::Key_Tab);
  ASSERT_EQ(nom_focus(), QStringLiteral("Option_a216wcb"));
  EXPECT_EQ(texte_de(focus()), QString::fromUtf8(t.matiere));
  frapper(Qt::Key_Tab);
  ASSERT_EQ(nom_focus(), QStringLiteral("Option_ansi150"));
  EXPECT_EQ(texte_de(focus()), QString::fromUtf8(t.classe));
  frapper(Qt::Key_Space);
  EXPECT_EQ(article_courant.symbolbuse, QStringLiteral("K"));
  consignes << consigne->text();
  ASSERT_EQ(consignes.size(), 3);
  for (const QString& c : consignes) EXPECT_FALSE(c.isEmpty()) << consignes.join('|').toStdString();
  EXPECT_EQ(consignes.size(), QSet<QString>(consignes.begin(), consignes.end()).size())
      << consignes.join('|').toStdString();
  EXPECT_TRUE(consignes[1].contains(QString::fromUtf8(t.mot_classe), Qt::CaseInsensitive))
      << consignes[1].toStdString();
  EXPECT_TRUE(consignes[2].contains(QString::fromUtf8(t.formule))) << consignes[2].toStdString();
}

// The program starts in French: from "Nouvelle offre", Up twice (past "Quitter") to "Aide +
// Préférences", whose panel opens; Right to "Langue", Enter; the language window opens on
// "Français": Tab to "English", Enter. The keys come back to "Language"; Escape closes the
// panel, and Down twice goes back to "New quotation", past "Quit", lit as the keys pass it and
// no longer once they have: reached, "New quotation" asks the empty company record at once.
void DemarrageRapide::en_anglais_au_clavier(Feuille_menu1* p) {
  FOCUS_SUR(p->Label_menu1, "Nouvelle offre");
  frapper(Qt::Key_Up);
  frapper(Qt::Key_Up);
  FOCUS_SUR(p->Label8_menu1, "Aide + Préférences");
  ASSERT_TRUE(p->Frame_preference->isVisible());
  frapper(Qt::Key_Right);
  FOCUS_SUR(p->Label_preference[0], "Langue");
  frapper(Qt::Key_Return);
  auto* langue = qobject_cast<Feuille_langue*>(fenetre("Feuille_langue"));
  ASSERT_NE(langue, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(langue));
  attendre();
  FOCUS_SUR(langue->Command_francais, "Français");
  frapper(Qt::Key_Tab);
  FOCUS_SUR(langue->Command_anglais, "English");
  frapper(Qt::Key_Return);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  attendre();
  ASSERT_TRUE(langue_programme().anglais());
  rendre_les_touches(cadre);
  FOCUS_SUR(p->Label_preference[0], "Language");
  frapper(Qt::Key_Escape);
  EXPECT_FALSE(p->Frame_preference->isVisible());
  FOCUS_SUR(p->Label8_menu1, "Help + Preferences");
  frapper(Qt::Key_Down);
  FOCUS_SUR(p->Label6_menu1, "Quit");
  EXPECT_TRUE(p->Label6_menu1->property("surligne").toBool());
  frapper(Qt::Key_Down);
  ASSERT_NE(fenetre("Feuille_tablesociete"), nullptr) << "the company record was not asked";
  EXPECT_TRUE(p->Label_menu1->property("surligne").toBool());
  for (Etiquette* l : {p->Label2_menu1, p->Label3_menu1, p->Label4_menu1, p->Label7_menu1,
                       p->Label5_menu1, p->Label8_menu1, p->Label6_menu1}) {
    EXPECT_FALSE(l->property("surligne").toBool()) << l->text().toStdString() << " still lit";
  }
}

void DemarrageRapide::route(const Textes& t) {
  definir_langue(QStringLiteral("F"));
  Feuille_menu1* p = ouvrir_cadre();
  if (t.langue != kFrancais.langue) {
    en_anglais_au_clavier(p);
    if (HasFatalFailure()) return;
  }

  // 1. "Nouvelle offre" has the focus when the home page opens; Alt+N opens the wizard, once the
  // company record is filled.
  if (t.langue == kFrancais.langue) FOCUS_SUR(p->Label_menu1, t.nouvelle_offre);
  societe_au_clavier(p, t);
  if (HasFatalFailure()) return;
  FOCUS_SUR(p->Label_menu1, t.nouvelle_offre);
  frapper(Qt::Key_N, Qt::AltModifier);
  FOCUS_SUR(p->Label_520avec, nullptr);
  // 2. Down to the code without certification, Enter.
  frapper(Qt::Key_Down);
  FOCUS_SUR(p->Label_520sans, t.code);
  frapper(Qt::Key_Return);
  // 3. The construction: Down twice to the 2002 edition, Enter.
  FOCUS_SUR(p->Label_526, nullptr);
  frapper(Qt::Key_Down);
  frapper(Qt::Key_Down);
  FOCUS_SUR(p->Label2_526, t.edition);
  frapper(Qt::Key_Return);
  // 4. The mode, Enter; 5. the fluid, Enter.
  FOCUS_SUR(p->Label_avec, t.mode);
  frapper(Qt::Key_Return);
  FOCUS_SUR(p->Option1[0], t.gaz);
  frapper(Qt::Key_Return);

  // 6. The gas window, on the gas's name; 7. the selection.
  auto* gaz = qobject_cast<Feuille_mdigaz*>(fenetre("Feuille_mdigaz"));
  ASSERT_NE(gaz, nullptr);
  air_jusqua_la_selection(t, gaz, false);
  if (HasFatalFailure()) return;

  // 8. Tab to "Formule de calcul", Enter: the formula window, its print button focused.
  frapper(Qt::Key_Tab);
  frapper(Qt::Key_Tab);
  ASSERT_EQ(nom_focus(), QStringLiteral("Cmd_calcul"));
  EXPECT_EQ(texte_de(focus()), QString::fromUtf8(t.formule));
  const bool formule = dans_modale("Feuille_formulegazkg", [] { frapper(Qt::Key_Return); },
                                   [&](QWidget* f) {
    ASSERT_EQ(nom_focus(), QStringLiteral("Cmd_impression"));
    // 9. Enter: the calculation note, on the customer box; each box then Enter.
    const bool note = dans_modale("Feuille_note", [] { frapper(Qt::Key_Return); }, [&](QWidget* n) {
      EXPECT_EQ(n->windowTitle(), QString::fromUtf8(t.titre_note));
      const struct {
        const char* boite;
        const char* texte;
        const char* montre;
      } boites[] = {{"saisie_nomclient", "RAFFINERIE DU SUD", nullptr},
                    {"saisie_numerodemande", "DA-118", nullptr},
                    {"saisie_nomaffaire", "UNITE 12", nullptr},
                    {"saisie_datedemande", "31122026", "31/12/2026"},
                    {"saisie_item", "1", nullptr},
                    {"saisie_repere", "PSV-101", nullptr},
                    {"saisie_revision", "0", nullptr},
                    {"saisie_quantite", "1", nullptr}};
      for (const auto& b : boites) {
        ASSERT_EQ(nom_focus(), QLatin1String(b.boite));
        taper(QLatin1String(b.texte));
        frapper(Qt::Key_Return);
        EXPECT_EQ(n->findChild<QLineEdit*>(QLatin1String(b.boite))->text(),
                  QLatin1String(b.montre ? b.montre : b.texte));
      }
      // Enter in the quantity stays there; Tab reaches the print button, whose F4 chooses the
      // printing language among five, on the interface's own; Enter keeps it.
      ASSERT_EQ(nom_focus(), QStringLiteral("saisie_quantite"));
      frapper(Qt::Key_Tab);
      ASSERT_EQ(nom_focus(), QStringLiteral("Cmd_impression"));
      const bool langue = dans_modale("Feuille_impressionlangue", [] { frapper(Qt::Key_F4); },
                                      [&](QWidget* l) {
        EXPECT_EQ(l->findChildren<QPushButton*>().size(), 5);
        EXPECT_EQ(texte_de(focus()), QString::fromUtf8(t.langue_impression));
        frapper(Qt::Key_Return);
      });
      EXPECT_TRUE(langue);
      ASSERT_EQ(nom_focus(), QStringLiteral("Cmd_impression"));
      frapper(Qt::Key_Return);
      ASSERT_EQ(imprimes.size(), 1) << bulles.join(QLatin1Char('|')).toStdString();
      for (const QString& mot : {QString::fromUtf8(t.titre_imprime), QStringLiteral("RAFFINERIE DU SUD"),
                                QStringLiteral("PSV-101"), QStringLiteral("MA SOCIETE")}) {
        EXPECT_TRUE(textes_imprimes.join(QLatin1Char('|')).contains(mot)) << mot.toStdString();
      }
      // 10. Escape: the note holds typed data and asks first.
      echap_avec_question(t, n);
    });
    EXPECT_TRUE(note);
    ASSERT_EQ(nom_focus(), QStringLiteral("Cmd_impression"));
    frapper(Qt::Key_Escape);  // the formula window asks nothing
    EXPECT_FALSE(f->isVisible());
  });
  ASSERT_TRUE(formule);
  // Back in the selection window; Escape goes back to the gas window, on its OK button.
  ASSERT_EQ(nom_focus(), QStringLiteral("Cmd_calcul"));
  frapper(Qt::Key_Escape);
  FOCUS_SUR(gaz->Cmd_ok, nullptr);
  EXPECT_EQ(fenetre("Feuille_calcul"), nullptr);
  // The gas window holds typed data: it asks, then closes to the home page.
  echap_avec_question(t, gaz);
  EXPECT_EQ(fenetre("Feuille_mdigaz"), nullptr);
  FOCUS_SUR(p->Option1[0], t.gaz);

  // A second item: Enter on "Gaz" again, the same road; its units open on the first item's.
  frapper(Qt::Key_Return);
  gaz = qobject_cast<Feuille_mdigaz*>(fenetre("Feuille_mdigaz"));
  ASSERT_NE(gaz, nullptr);
  air_jusqua_la_selection(t, gaz, true);
  if (HasFatalFailure()) return;
  frapper(Qt::Key_Escape);
  FOCUS_SUR(gaz->Cmd_ok, nullptr);
  echap_avec_question(t, gaz);
  EXPECT_EQ(fenetre("Feuille_mdigaz"), nullptr);
  FOCUS_SUR(p->Option1[0], t.gaz);
}

// The road the README's quick start names, from "Nouvelle offre" to the printed note and back,
// in French and in English.
TEST_F(DemarrageRapide, DeNouvelleOffreALaNoteImprimeeAuClavier) {
  for (const Textes* t : {&kFrancais, &kAnglais}) {
    SCOPED_TRACE(t->langue);
    route(*t);
    if (HasFatalFailure()) return;
    delete cadre;
    cadre = nullptr;
    for (const QString& nom : RegistreFenetres::instance().chargees())
      RegistreFenetres::instance().decharger(nom);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    attendre();
    test::remettre_etat_initial();
    definir_question(&Feuille_question::poser);
    etat_programme.chemin_ini = env.ini();
    etat_programme.lettre_poste = QStringLiteral("A");
    bulles.clear();
    imprimes.clear();
    // The next road is a first start too: the company record as shipped, empty.
    db::Connexion reference = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    ASSERT_TRUE(reference.executer(QString::fromUtf8(
        "UPDATE \"Personalisation\" SET \"Societé\" = '', \"Nom\" = '', \"Adresse\" = '', "
        "\"Telephone\" = '', \"Email\" = NULL")))
        << reference.erreur().toStdString();
  }
}

}  // namespace
