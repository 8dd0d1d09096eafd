// The required area belongs to the inputs it was sized from, on every entry window and whatever
// road changes an input after sizing: a table of windows × inputs × roads. Each row sizes the
// window's example by Enter down to its OK button, changes one input by one road, checks that
// the area and OK went away with the change (or that the road sized the item again itself),
// goes on by Enter down to OK as the user would, presses OK and compares the area carried to the
// selection with the area a fresh window gives for the same inputs typed by Enter.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <string>

#include "affaire/article.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "common/noms_fenetres.h"
#include "common/registre_fenetres.h"
#include "common/services.h"
#include "common/chemins.h"
#include "quotation/item_suivant.h"
#include "sizing/ui/feuille_cpression.h"
#include "sizing/ui/feuille_mdigaz.h"
#include "sizing/ui/feuille_mdiliquide.h"
#include "sizing/ui/feuille_mdivapeur.h"
#include "sizing/ui/frame_eau_surchauffee.h"
#include "sizing/vapeur_tables.h"
#include "tests/support/fenetre_entree_test.h"
#include "tests/support/outils_test.h"
#include "tests/support/tables_vapeur_test.h"

namespace orifex {
namespace {

using test::attendre;

// One input of a window: its box, the text a road types over the one it was sized with, its
// unit (or value) list and the other row a list road picks there.
struct Ligne {
  const char* boite;
  const char* autre = nullptr;  // none: the box is filled from its list, never typed
  const char* liste = nullptr;
  int rang_liste = -1;
  bool par_tab = true;    // reached by Tab from OK (saturated steam skips its temperature)
  bool dernier = false;   // the last box: no box below it to come back up from
};

// The roads by which an input changes.
enum class Route {
  Clic,          // a click into the box, Ctrl+A, typed, Enter
  Tab,           // Tab from OK round to the box, typed over its value, Enter
  MajTab,        // Shift+Tab from the box below, typed, Enter
  Haut,          // Up from the box below, typed, Enter
  SansEntree,    // Tab to the box, typed, left upwards by Shift+Tab without Enter
  Coller,        // Tab to the box, its text replaced by a paste (Ctrl+V), Enter
  CtrlA,         // Tab to the box, the caret moved, Ctrl+A and typed, Tab
  ListeClavier,  // the row's list opened from its box by F4, another row picked by arrows
  ListeSouris,   // the row's list opened and another row picked by the mouse
};

const char* nom_route(Route r) {
  switch (r) {
    case Route::Clic: return "click+type";
    case Route::Tab: return "Tab round+type+Enter";
    case Route::MajTab: return "Shift+Tab+type+Enter";
    case Route::Haut: return "Up+type+Enter";
    case Route::SansEntree: return "type+Shift+Tab";
    case Route::Coller: return "paste+Enter";
    case Route::CtrlA: return "Ctrl+A+type+Tab";
    case Route::ListeClavier: return "list by keys";
    case Route::ListeSouris: return "list by mouse";
  }
  return "";
}

const Route kRoutesBoites[] = {Route::Clic,       Route::Tab,    Route::MajTab, Route::Haut,
                               Route::SansEntree, Route::Coller, Route::CtrlA};
const Route kRoutesListes[] = {Route::ListeClavier, Route::ListeSouris};

// What the user left in the window: each box's text, each list's row, each option's mark.
struct Etat {
  QMap<QString, QString> textes;
  QMap<QString, int> listes;
  QMap<QString, bool> options;
};

template <class Feuille>
class TableSection : public test::FenetreEntree<Feuille> {
 protected:
  using Base = test::FenetreEntree<Feuille>;
  TableSection(const char* code, QStringList a_decharger)
      : Base(code, std::move(a_decharger)) {}

  void SetUp() override {
    Base::SetUp();
    code_ = article_courant.api_520;
    ecrire_table_vapeur();
    selection_ouverte_ = false;
    services().fenetres.declarer(fenetres::Feuille_calcul, [this] {
      selection_ouverte_ = true;
      section_selection_ = article_courant.section_calculee;
    });
    // The back-pressure dialog answered as the row asks, whenever it comes up.
    repondeur_ = new QTimer;
    repondeur_->setInterval(5);
    QObject::connect(repondeur_, &QTimer::timeout, [this] {
      // Modal (gas, liquid) or not waited for (steam).
      for (QWidget* f : QApplication::topLevelWidgets()) {
        auto* d = qobject_cast<FeuilleContrepression*>(f);
        if (!d || !d->isVisible()) continue;
        if (auto* b = d->template findChild<QPushButton*>(reponse_dialogue_)) b->click();
      }
    });
    repondeur_->start();
  }
  void TearDown() override {
    delete repondeur_;
    Base::TearDown();
  }
  virtual void ecrire_table_vapeur() {}

  // The window's example, the box the chain starts from and the dialog's "constant" button.
  virtual QMap<QString, QString> exemple() const = 0;
  virtual QMap<QString, int> unites_exemple() const { return {}; }
  virtual QLineEdit* premiere_boite() const = 0;
  virtual void avant_exemple() {}

  // A new window over a new item (the record and the program state as the fixture starts them).
  Feuille* nouvelle_fenetre() {
    for (const QString& nom : RegistreFenetres::instance().chargees())
      RegistreFenetres::instance().decharger(nom);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    attendre();
    test::remettre_etat_initial();
    ArticleCourant& a = article_courant;
    a.api_520 = code_;
    a.choixnorme = QStringLiteral("API 520");
    a.api_526 = edition_;
    a.choixcalcul = QStringLiteral("debit");
    this->bulles.clear();
    return this->ouvrir();
  }

  // The box or list of this window named `nom`.
  template <class T>
  T* controle(const QString& nom) const {
    T* c = this->w->template findChild<T*>(nom);
    EXPECT_NE(c, nullptr) << nom.toStdString();
    return c;
  }
  bool ok_visible() const { return this->w->Cmd_ok->isVisible(); }

  Etat lire_etat() const {
    Etat e;
    for (QLineEdit* b : this->w->template findChildren<QLineEdit*>()) {
      if (!b->isReadOnly() && !b->objectName().isEmpty()) e.textes[b->objectName()] = b->text();
    }
    for (ListeUnites* l : this->w->template findChildren<ListeUnites*>()) {
      e.listes[l->objectName()] = l->currentIndex();
    }
    for (QRadioButton* o : this->w->template findChildren<QRadioButton*>()) {
      e.options[o->objectName()] = o->isChecked();
    }
    return e;
  }

  // A key where the user's key goes. A dialog that was not waited for (steam's back pressure)
  // leaves no window active once closed: the user's click brings the entry window back.
  void frapper(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    if (!this->focus() && !QApplication::activePopupWidget()) {
      this->w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(this->w));
      attendre();
    }
    Base::frapper(k, m);
  }

  // Enter (Tab from a button beside a box, which Enter would press) down the form until OK
  // shows; then OK. Returns the area the selection was opened with, or -1.
  double jusqua_la_selection() {
    for (int n = 0; n < 40 && !ok_visible(); ++n) {
      QWidget* f = this->focus();
      if (qobject_cast<QPushButton*>(f)) {
        frapper(Qt::Key_Tab);
      } else {
        frapper(Qt::Key_Return);
      }
    }
    if (!ok_visible()) {
      ADD_FAILURE() << "OK never came back; focus on "
                    << (this->focus() ? this->focus()->objectName().toStdString() : "(none)")
                    << " " << bulles_texte();
      return -1;
    }
    selection_ouverte_ = false;
    QTest::mouseClick(this->w->Cmd_ok, Qt::LeftButton);
    attendre();
    return selection_ouverte_ ? double(section_selection_) : -1;
  }

  std::string bulles_texte() const {
    QStringList t;
    for (const DemandeBulle& d : this->bulles) {
      if (t.size() < 4) t << d.titre + QStringLiteral(": ") + d.texte;
    }
    return t.join(QLatin1String(" | ")).toStdString();
  }

  // Types each box of `e` when the chain reaches it (the lists and options put as `e` holds
  // them first), by Enter down to OK, in a new window.
  double dimensionner(const Etat& e) {
    nouvelle_fenetre();
    avant_exemple();
    for (auto it = e.options.begin(); it != e.options.end(); ++it) {
      if (!it.value()) continue;
      auto* o = controle<QRadioButton>(it.key());
      if (o && !o->isChecked() && o->isVisible()) o->click();
      attendre();
    }
    for (auto it = e.listes.begin(); it != e.listes.end(); ++it) {
      auto* l = controle<ListeUnites>(it.key());
      if (l && l->currentIndex() != it.value()) l->choisir(it.value());
      attendre();
    }
    ChaineSaisie::aller(premiere_boite());
    attendre();
    QSet<QLineEdit*> tapees;
    for (int n = 0; n < 60 && !ok_visible(); ++n) {
      QWidget* f = this->focus();
      auto* b = qobject_cast<QLineEdit*>(f);
      if (b && e.textes.contains(b->objectName()) && !tapees.contains(b) &&
          b != this->w->saisie_soufflet) {
        tapees.insert(b);
        const QString t = e.textes.value(b->objectName());
        if (b->text() != t) {
          frapper(Qt::Key_A, Qt::ControlModifier);
          if (t.isEmpty()) {
            frapper(Qt::Key_Delete);
          } else {
            QTest::keyClicks(b, t);
            attendre();
          }
        }
      }
      if (qobject_cast<QPushButton*>(f)) {
        frapper(Qt::Key_Tab);
      } else {
        frapper(Qt::Key_Return);
      }
    }
    EXPECT_TRUE(ok_visible()) << "the fresh window never sized: " << bulles_texte();
    return double(article_courant.section_calculee);
  }

  // The example sized by Enter; returns its area.
  double exemple_dimensionne() {
    Etat e;
    e.textes = exemple();
    e.listes = unites_exemple();
    return dimensionner(e);
  }

  // --- The roads ------------------------------------------------------------------------

  // Tab pressed from OK until `b` has the focus (boxes above it confirmed as Tab goes).
  bool tab_jusqua(QWidget* b) {
    for (int n = 0; n < 40; ++n) {
      if (this->focus() == b) return true;
      frapper(Qt::Key_Tab);
    }
    return this->focus() == b;
  }
  // The box after `b` on the chain, as Enter goes from it.
  QLineEdit* boite_suivante(QLineEdit* b) {
    ChaineSaisie::aller(b);
    attendre();
    frapper(Qt::Key_Return);
    return qobject_cast<QLineEdit*>(this->focus());
  }
  void taper(const QString& t) {
    QTest::keyClicks(this->focus(), t);
    attendre();
  }

  void choisir_liste_clavier(QLineEdit* b, ListeUnites* l, int rang) {
    ChaineSaisie::aller(b);
    attendre();
    frapper(Qt::Key_F4);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << l->objectName().toStdString();
    const int depuis = l->view()->currentIndex().row();
    const Qt::Key k = rang > depuis ? Qt::Key_Down : Qt::Key_Up;
    for (int i = 0; i < std::abs(rang - depuis); ++i) frapper(k);
    frapper(Qt::Key_Return);
    EXPECT_EQ(l->currentIndex(), rang) << l->objectName().toStdString();
  }
  void choisir_liste_souris(ListeUnites* l, int rang) {
    QTest::mouseClick(l, Qt::LeftButton);
    attendre();
    QAbstractItemView* v = l->view();
    ASSERT_TRUE(v->isVisible()) << l->objectName().toStdString();
    // A list takes no release that comes as close to its opening as a double click, nor one
    // where the pointer has not left the spot that opened it: time passes, the pointer moves
    // over the rows (their middles: a row may reach past the list's narrow width) to the one
    // picked, which is clicked.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QWidget* vue = v->viewport();
    const auto milieu = [v, l, vue](int i) {
      return QPoint(vue->width() / 2, v->visualRect(l->model()->index(i, 0)).center().y());
    };
    const auto souris = [vue](QEvent::Type type, const QPoint& p, Qt::MouseButtons boutons) {
      const Qt::MouseButton bouton = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
      QMouseEvent e(type, p, vue->mapToGlobal(p), bouton, boutons, Qt::NoModifier);
      QApplication::sendEvent(vue, &e);
    };
    for (int i = 0; i < l->count(); ++i) souris(QEvent::MouseMove, milieu(i), Qt::NoButton);
    souris(QEvent::MouseMove, milieu(rang), Qt::NoButton);
    souris(QEvent::MouseButtonPress, milieu(rang), Qt::LeftButton);
    souris(QEvent::MouseButtonRelease, milieu(rang), Qt::NoButton);
    attendre();
    EXPECT_EQ(l->currentIndex(), rang) << l->objectName().toStdString();
  }

  // Changes row `l` by road `r`; returns false when the road does not apply to the row. The
  // change is made (typed, pasted, picked), not yet confirmed: `confirmer` does that.
  bool changer(const Ligne& l, Route r, std::function<void()>* confirmer) {
    auto* b = controle<QLineEdit>(QLatin1String(l.boite));
    if (!b) return false;
    const QString autre = QLatin1String(l.autre ? l.autre : "");
    const auto entree = [this] { frapper(Qt::Key_Return); };
    *confirmer = entree;
    switch (r) {
      case Route::Clic:
        if (!l.autre) return false;
        QTest::mouseClick(b, Qt::LeftButton);
        attendre();
        if (this->focus() != b) return false;  // a check above took the focus
        frapper(Qt::Key_A, Qt::ControlModifier);
        taper(autre);
        return true;
      case Route::Tab:
        if (!l.autre || !l.par_tab) return false;
        EXPECT_TRUE(tab_jusqua(b)) << l.boite;
        taper(autre);
        return true;
      case Route::MajTab:
      case Route::Haut: {
        if (!l.autre || l.dernier) return false;
        QLineEdit* dessous = boite_suivante(b);
        if (!dessous || dessous == b) return false;
        if (r == Route::MajTab) {
          frapper(Qt::Key_Backtab, Qt::ShiftModifier);
        } else {
          frapper(Qt::Key_Up);
        }
        if (this->focus() != b) return false;
        taper(autre);
        return true;
      }
      case Route::SansEntree:
        if (!l.autre || !l.par_tab) return false;
        EXPECT_TRUE(tab_jusqua(b)) << l.boite;
        taper(autre);
        *confirmer = [this] { frapper(Qt::Key_Backtab, Qt::ShiftModifier); };
        return true;
      case Route::Coller:
        if (!l.autre || !l.par_tab) return false;
        EXPECT_TRUE(tab_jusqua(b)) << l.boite;
        QApplication::clipboard()->setText(autre);
        frapper(Qt::Key_A, Qt::ControlModifier);
        frapper(Qt::Key_V, Qt::ControlModifier);
        return true;
      case Route::CtrlA:
        if (!l.autre || !l.par_tab) return false;
        EXPECT_TRUE(tab_jusqua(b)) << l.boite;
        frapper(Qt::Key_End);
        frapper(Qt::Key_A, Qt::ControlModifier);
        taper(autre);
        *confirmer = [this] { frapper(Qt::Key_Tab); };
        return true;
      case Route::ListeClavier:
      case Route::ListeSouris: {
        if (!l.liste) return false;
        auto* liste = controle<ListeUnites>(QLatin1String(l.liste));
        if (!liste || !liste->isEnabled()) return false;
        if (r == Route::ListeClavier) {
          choisir_liste_clavier(b, liste, l.rang_liste);
        } else {
          choisir_liste_souris(liste, l.rang_liste);
        }
        *confirmer = [] {};
        return true;
      }
    }
    return false;
  }

  // Whether the window shows no area and no OK, or (a road that sizes again by itself) the area
  // of the inputs now typed. The second is checked by the row's end.
  void verifier_sans_section(const std::string& ici) {
    if (ok_visible()) return;
    EXPECT_EQ(double(article_courant.section_calculee), 0.0) << ici;
    EXPECT_TRUE(this->w->Label_section_calculee->text().isEmpty()) << ici;
  }

  // Every road over every row of `lignes`.
  void table(const QList<Ligne>& lignes, std::initializer_list<Route> routes) {
    for (const Ligne& l : lignes) {
      for (const Route r : routes) ligne_sans_skip(l, r);
    }
  }
  void ligne_sans_skip(const Ligne& l, Route r, const std::function<void()>& avant = {}) {
    const std::string ici = std::string(l.boite) + " by " + nom_route(r);
    SCOPED_TRACE(ici);
    const double depart = exemple_dimensionne();
    ASSERT_GT(depart, 0.0) << bulles_texte();
    ASSERT_TRUE(ok_visible());
    if (avant) avant();
    std::function<void()> confirmer;
    if (!changer(l, r, &confirmer)) {
      ++sans_objet_;
      return;
    }
    ++lignes_;
    verifier_sans_section(ici + " (changed)");
    confirmer();
    verifier_sans_section(ici + " (confirmed)");
    const double portee = jusqua_la_selection();
    EXPECT_GT(portee, 0.0) << ici << " " << bulles_texte();
    if (portee <= 0) return;
    const Etat tenu = lire_etat();
    const double fraiche = dimensionner(tenu);
    EXPECT_DOUBLE_EQ(portee, fraiche) << ici << " (sized first " << depart << ")";
  }

  // "Conditions service identiques" after the item was taken to the selection: the window back
  // with its OK shown and focused.
  void conditions_identiques() {
    ASSERT_TRUE(this->w->Cmd_ok->isVisible());
    QTest::mouseClick(this->w->Cmd_ok, Qt::LeftButton);
    attendre();
    ASSERT_TRUE(selection_ouverte_);
    appliquer_choix_item(article_courant, etat_programme, ChoixItemSuivant::ServiceIdentique);
    this->w->reprendre();
    attendre();
    ASSERT_TRUE(ok_visible());
  }

  // Another usual gas or liquid, row `rang` of the window's list `liste_` opened by its button
  // `bouton_`, picked by the mouse and by keys (Tab to the button, Enter, the arrows, Enter):
  // its box `temoin_` shows what it filled.
  void fluide_usuel(QPushButton* Feuille::*bouton_, QListWidget* Feuille::*liste_, int rang,
                    QLineEdit* Feuille::*temoin_) {
    for (const bool clavier : {false, true}) {
      SCOPED_TRACE(clavier ? "by keys" : "by mouse");
      ASSERT_GT(exemple_dimensionne(), 0.0) << bulles_texte();
      QPushButton* bouton = this->w->*bouton_;
      QListWidget* liste = this->w->*liste_;
      QLineEdit* temoin = this->w->*temoin_;
      const QString avant = temoin->text();
      if (clavier) {
        ASSERT_TRUE(tab_jusqua(bouton));
        frapper(Qt::Key_Return);
        ASSERT_TRUE(liste->isVisible());
        frapper(Qt::Key_Home);
        for (int i = 0; i < rang; ++i) frapper(Qt::Key_Down);
        frapper(Qt::Key_Return);
      } else {
        bouton->click();
        attendre();
        QListWidgetItem* item = liste->item(rang);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          liste->visualItemRect(item).center());
        attendre();
      }
      ASSERT_NE(temoin->text(), avant);
      verifier_sans_section("picked");
      const double portee = jusqua_la_selection();
      ASSERT_GT(portee, 0.0) << bulles_texte();
      EXPECT_DOUBLE_EQ(portee, dimensionner(lire_etat()));
    }
  }

  // The code changed by the right-button pop-up (`code` 0 "API 520 avec certification", 1
  // "sans certification", 2 ASME, 3 ISO), its edition `edition` picked when asked.
  void changement_de_code(int code, int edition) {
    const double depart = exemple_dimensionne();
    ASSERT_GT(depart, 0.0) << bulles_texte();
    QTest::mouseClick(this->w, Qt::RightButton, {}, QPoint(5, 5));
    attendre();
    ASSERT_TRUE(this->w->Frame_floapi520->isVisible());
    QLabel* codes[] = {this->w->Label_520avec, this->w->Label_520sans, this->w->Label_asme,
                       this->w->Label_iso};
    QTest::mouseClick(codes[code], Qt::LeftButton);
    attendre();
    verifier_sans_section("code");
    if (this->w->Frame_floapi526->isVisible()) {
      QTest::mouseClick(this->w->Label_api526[edition], Qt::LeftButton);
      attendre();
    }
    EXPECT_EQ(article_courant.api_520, QLatin1String(code == 0 ? "2" : code == 1 ? "1" : "3"));
    if (!qobject_cast<QLineEdit*>(this->focus())) ChaineSaisie::aller(premiere_boite());
    attendre();
    const double portee = jusqua_la_selection();
    ASSERT_GT(portee, 0.0) << bulles_texte();
    const Etat tenu = lire_etat();
    const QString code_tenu = article_courant.api_520;
    const QString edition_tenue = article_courant.api_526;
    code_ = code_tenu;
    edition_ = edition_tenue;
    EXPECT_DOUBLE_EQ(portee, dimensionner(tenu));
    EXPECT_EQ(article_courant.api_526, edition_tenue);
  }

  // A back pressure of 2 typed and said constant, sized; then the same back pressure confirmed
  // again by Enter and the dialog answered `reponse`: the item's back pressure changed nature.
  void nature_changee(const QString& reponse) {
    Etat e;
    e.textes = exemple();
    e.textes[QStringLiteral("saisie_cpression")] = QStringLiteral("2");
    e.listes = unites_exemple();
    const double depart = dimensionner(e);
    ASSERT_GT(depart, 0.0) << bulles_texte();
    reponse_dialogue_ = reponse;
    QLineEdit* cp = this->w->saisie_cpression;
    ASSERT_TRUE(tab_jusqua(cp));
    frapper(Qt::Key_Return);
    verifier_sans_section("nature");
    const double portee = jusqua_la_selection();
    ASSERT_GT(portee, 0.0) << bulles_texte();
    EXPECT_DOUBLE_EQ(portee, dimensionner(lire_etat()));
  }

  test::Environnement env;
  QString code_;
  QString edition_ = QStringLiteral("95");
  QString reponse_dialogue_;
  QTimer* repondeur_ = nullptr;
  bool selection_ouverte_ = false;
  Monnaie section_selection_;
  int lignes_ = 0;
  int sans_objet_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Gas: air, 20 000 lb/h at 100 °F, set 150 psig, 10 %, to the atmosphere.

class TableGaz : public TableSection<Feuille_mdigaz> {
 protected:
  TableGaz() : TableSection("1", {QStringLiteral("Feuille_mdigaz")}) {}
  void SetUp() override {
    TableSection::SetUp();
    reponse_dialogue_ = QStringLiteral("Cmd_cpressionconstante");
  }
  QMap<QString, QString> exemple() const override {
    return {{QStringLiteral("saisie_nomgaz"), QStringLiteral("AIR")},
            {QStringLiteral("saisie_cpcv"), QStringLiteral("1.4")},
            {QStringLiteral("saisie_massemol"), QStringLiteral("28.97")},
            {QStringLiteral("saisie_temp"), QStringLiteral("100")},
            {QStringLiteral("saisie_tempmeca"), QStringLiteral("100")},
            {QStringLiteral("saisie_debit"), QStringLiteral("20000")},
            {QStringLiteral("saisie_tarage"), QStringLiteral("150")}};
  }
  QMap<QString, int> unites_exemple() const override {
    return {{QStringLiteral("Combo_unitetemp"), 1},
            {QStringLiteral("Combo_unitetempmeca"), 1},
            {QStringLiteral("Combo_unitedebit"), 3},
            {QStringLiteral("Combo_unitetarage"), 1}};
  }
  QLineEdit* premiere_boite() const override { return w->saisie_nomgaz; }

  const QList<Ligne> lignes_gaz = {
      {"saisie_nomgaz", "AIR SEC", nullptr, -1, false},
      {"saisie_cpcv", "1.3"},
      {"saisie_massemol", "16.04"},
      {"saisie_densitegaz", "0.5", nullptr, -1, false},
      {"saisie_temp", "300", "Combo_unitetemp", 0},
      {"saisie_tempmeca", "200", "Combo_unitetempmeca", 0},
      {"saisie_debit", "30000", "Combo_unitedebit", 1},
      {"saisie_tarage", "290", "Combo_unitetarage", 0},
      {"saisie_surpression", "21", "Combo_coefecoulgaz", 2},
      {"saisie_cpression", "2", "Combo_unitecpression", 1},
      {"saisie_soufflet", nullptr, "Combo_soufflet", 1},
      {"saisie_z", "0.9"},
      {"saisie_disquerupture", "0.9", nullptr, -1, true, true},
  };
};

// The first row: 20 000 → 30 000 lb/h by Tab from OK, Enter, then OK.
TEST_F(TableGaz, FlowChangedByTabThenEnter) {
  const double depart = exemple_dimensionne();
  ASSERT_GT(depart, 0.0) << bulles_texte();
  ASSERT_EQ(focus(), w->Cmd_ok);
  int tabs = 0;
  while (focus() != w->saisie_debit && tabs < 20) {
    frapper(Qt::Key_Tab);
    ++tabs;
  }
  ASSERT_EQ(focus(), w->saisie_debit);
  EXPECT_EQ(tabs, 6);
  taper(QStringLiteral("30000"));
  frapper(Qt::Key_Return);
  EXPECT_FALSE(w->Cmd_ok->isVisible());
  EXPECT_EQ(double(article_courant.section_calculee), 0.0);
  const double portee = jusqua_la_selection();
  const double fraiche = dimensionner(lire_etat());
  EXPECT_DOUBLE_EQ(portee, fraiche);
  EXPECT_GT(fraiche, depart * 1.4);
}

TEST_F(TableGaz, BoxesByEveryRoad) {
  table(lignes_gaz, {Route::Clic, Route::Tab, Route::MajTab, Route::Haut, Route::SansEntree,
                     Route::Coller, Route::CtrlA});
  EXPECT_GT(lignes_, 60);
}

TEST_F(TableGaz, ListsByKeysAndMouse) {
  table(lignes_gaz, {Route::ListeClavier, Route::ListeSouris});
  EXPECT_GE(lignes_, 14);
}

// The guard behind every road: an input changed by a road that took nothing away (here the item
// itself, as a road yet to come might) leaves OK shown, and OK refuses to carry the area to the
// selection, says why and drops it.
TEST_F(TableGaz, OkRefusesAnAreaItsInputsNoLongerGive) {
  ASSERT_GT(exemple_dimensionne(), 0.0);
  article_courant.valtarage = 20;
  ASSERT_TRUE(w->Cmd_ok->isVisible());
  bulles.clear();
  QTest::mouseClick(w->Cmd_ok, Qt::LeftButton);
  attendre();
  EXPECT_FALSE(selection_ouverte_);
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_EQ(bulles[0].titre, chaine(806));
  EXPECT_TRUE(bulles[0].texte.contains(chaine(960))) << bulles[0].texte.toStdString();
  EXPECT_TRUE(bulles[0].texte.contains(QStringLiteral("Pdo (tarage)")));
  EXPECT_FALSE(w->Cmd_ok->isVisible());
  EXPECT_EQ(double(article_courant.section_calculee), 0.0);
  EXPECT_TRUE(w->Label_section_calculee->text().isEmpty());
  EXPECT_EQ(focus(), w->saisie_cpcv);
}

// Enter on OK takes the same road as its click.
TEST_F(TableGaz, EnterOnOkRefusesAsItsClick) {
  ASSERT_GT(exemple_dimensionne(), 0.0);
  article_courant.valdebit = 1;
  ASSERT_EQ(focus(), w->Cmd_ok);
  frapper(Qt::Key_Return);
  EXPECT_FALSE(selection_ouverte_);
  ASSERT_FALSE(bulles.isEmpty());
  EXPECT_TRUE(bulles.last().texte.contains(chaine(961)));
  EXPECT_TRUE(bulles.last().texte.contains(chaine(24)));
  EXPECT_FALSE(w->Cmd_ok->isVisible());
}

// A set pressure typed in psig and left without Enter, then the bellows picked in its list by
// the mouse and Enter down to the end: the number typed is not the set pressure in bar g, and
// nothing is sized from it; confirmed, it sizes as a fresh window does.
TEST_F(TableGaz, SetPressureTypedThenBellowsPicked) {
  ASSERT_GT(exemple_dimensionne(), 0.0) << bulles_texte();
  ASSERT_TRUE(tab_jusqua(w->saisie_tarage));
  taper(QStringLiteral("290"));
  choisir_liste_souris(w->Combo_soufflet, 1);
  bulles.clear();
  for (int n = 0; n < 4 && focus() != w->saisie_disquerupture; ++n) frapper(Qt::Key_Return);
  ASSERT_EQ(focus(), w->saisie_disquerupture) << bulles_texte();
  frapper(Qt::Key_Return);
  EXPECT_FALSE(ok_visible());
  EXPECT_EQ(double(article_courant.section_calculee), 0.0);
  ASSERT_FALSE(bulles.isEmpty());
  EXPECT_EQ(bulles.last().titre, chaine(25));
  EXPECT_EQ(bulles.last().texte, chaine(565));
  QTest::mouseClick(w->saisie_tarage, Qt::LeftButton);
  attendre();
  const double portee = jusqua_la_selection();
  ASSERT_GT(portee, 0.0) << bulles_texte();
  EXPECT_DOUBLE_EQ(portee, dimensionner(lire_etat()));
  EXPECT_FLOAT_EQ(article_courant.valtarage, 19.99f);  // 290 psig / 14.504
}

// The gas's usual gases: another gas picked from the list, by the mouse and by keys.
TEST_F(TableGaz, UsualGasPicked) {
  fluide_usuel(&Feuille_mdigaz::Cmd_gaz, &Feuille_mdigaz::Listegaz, 2,
               &Feuille_mdigaz::saisie_massemol);
}

// The code changed in the right-button pop-up: another code and its edition.
TEST_F(TableGaz, CodeChanged) { changement_de_code(0, 2); }

// "Conditions service identiques": the window back with its OK, then each box changed by Tab.
TEST_F(TableGaz, AfterSameServiceConditions) {
  for (const Ligne& l : lignes_gaz) {
    ligne_sans_skip(l, Route::Tab, [this] { conditions_identiques(); });
  }
  EXPECT_GE(lignes_, 10);
}

// The back-pressure dialog alone: the same back pressure confirmed again and said variable.
TEST_F(TableGaz, BackPressureDialogAlone) {
  nature_changee(QStringLiteral("Cmd_cpressionvariable"));
}

// ---------------------------------------------------------------------------------------------
// Steam: saturated, set 145 psig, 8 000 kg/h, 10 %, to the atmosphere.

class TableVapeur : public TableSection<Feuille_mdivapeur> {
 protected:
  TableVapeur()
      : TableSection("1", {QStringLiteral("Feuille_vapcpression"),
                           QStringLiteral("Feuille_mdivapeur")}) {}
  void SetUp() override {
    TableSection::SetUp();
    reponse_dialogue_ = QStringLiteral("Cmd_cpressionconstante");
  }
  void ecrire_table_vapeur() override { vider_cache_tables_vapeur(); }
  void avant_exemple() override {
    vider_cache_tables_vapeur();
    QFile fichier(RenvoiChemin(QStringLiteral("datacs.val")));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(test::surchauffe());
  }
  QMap<QString, QString> exemple() const override {
    return {{QStringLiteral("saisie_tarage"), QStringLiteral("145")},
            {QStringLiteral("saisie_debit"), QStringLiteral("8000")}};
  }
  QMap<QString, int> unites_exemple() const override {
    return {{QStringLiteral("Combo_unitetarage"), 1}};
  }
  QLineEdit* premiere_boite() const override { return w->saisie_tarage; }

  const QList<Ligne> lignes_vapeur = {
      {"saisie_tarage", "174", "Combo_unitetarage", 0},
      {"saisie_temp", "250", nullptr, -1, false},
      {"saisie_tempmeca", "250", "Combo_unitetempmeca", 1},
      {"saisie_debit", "12000", "Combo_unitedebit", 1},
      {"saisie_surpression", "21", "Combo_coefecoulgaz", 3},
      {"saisie_cpression", "2", "Combo_unitecpression", 1},
      {"saisie_soufflet", nullptr, "Combo_soufflet", 1, true, true},
  };
};

TEST_F(TableVapeur, BoxesByEveryRoad) {
  table(lignes_vapeur, {Route::Clic, Route::Tab, Route::MajTab, Route::Haut, Route::SansEntree,
                        Route::Coller, Route::CtrlA});
  EXPECT_GT(lignes_, 25);
}

TEST_F(TableVapeur, ListsByKeysAndMouse) {
  table(lignes_vapeur, {Route::ListeClavier, Route::ListeSouris});
  EXPECT_GE(lignes_, 10);
}

TEST_F(TableVapeur, CodeChanged) { changement_de_code(0, 2); }

TEST_F(TableVapeur, AfterSameServiceConditions) {
  for (const Ligne& l : lignes_vapeur) {
    ligne_sans_skip(l, Route::Tab, [this] { conditions_identiques(); });
  }
  EXPECT_GE(lignes_, 5);
}

TEST_F(TableVapeur, BackPressureDialogAlone) {
  nature_changee(QStringLiteral("Cmd_cpressionvariable"));
}

// The flow typed and left without Enter, then the bellows picked in its list, which sizes the
// steam at once: the flow sized is the one typed, and the item keeps its text beside it.
TEST_F(TableVapeur, FlowTypedThenBellowsPicked) {
  ASSERT_GT(exemple_dimensionne(), 0.0) << bulles_texte();
  ASSERT_TRUE(tab_jusqua(w->saisie_debit));
  taper(QStringLiteral("12000"));
  verifier_sans_section("typed");
  choisir_liste_souris(w->Combo_soufflet, 1);
  ASSERT_TRUE(ok_visible()) << bulles_texte();
  EXPECT_EQ(article_courant.debit, QStringLiteral("12000"));
  EXPECT_FLOAT_EQ(article_courant.valdebit, 12000.0f);
  const double portee = jusqua_la_selection();
  ASSERT_GT(portee, 0.0);
  EXPECT_DOUBLE_EQ(portee, dimensionner(lire_etat()));
}

// Saturated steam turned superheated by its option, by keys.
TEST_F(TableVapeur, SteamConditionChosen) {
  const double depart = exemple_dimensionne();
  ASSERT_GT(depart, 0.0) << bulles_texte();
  ChaineSaisie::aller(w->saisie_tarage);
  attendre();
  frapper(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(focus(), w->Option_vapsat);
  frapper(Qt::Key_Down);
  ASSERT_TRUE(w->Option_vapsurch->isChecked());
  verifier_sans_section("superheated");
  frapper(Qt::Key_Tab);
  const double portee = jusqua_la_selection();
  ASSERT_GT(portee, 0.0) << bulles_texte();
  EXPECT_DOUBLE_EQ(portee, dimensionner(lire_etat()));
}

// ---------------------------------------------------------------------------------------------
// Liquid: water, 50 000 l/h at 20 °C, set 10 bar g, 10 %, to the atmosphere.

class TableLiquide : public TableSection<Feuille_mdiliquide> {
 protected:
  TableLiquide() : TableSection("2", {QStringLiteral("Feuille_mdiliquide")}) {}
  void SetUp() override {
    TableSection::SetUp();
    reponse_dialogue_ = QStringLiteral("Cmd_constante");
  }
  QMap<QString, QString> exemple() const override {
    return {{QStringLiteral("saisie_nomliquide"), QStringLiteral("EAU")},
            {QStringLiteral("saisie_densite"), QStringLiteral("1")},
            {QStringLiteral("saisie_temp"), QStringLiteral("20")},
            {QStringLiteral("saisie_tempmeca"), QStringLiteral("20")},
            {QStringLiteral("saisie_debit"), QStringLiteral("50000")},
            {QStringLiteral("saisie_tarage"), QStringLiteral("10")}};
  }
  QLineEdit* premiere_boite() const override { return w->saisie_nomliquide; }

  const QList<Ligne> lignes_liquide = {
      {"saisie_nomliquide", "HUILE", nullptr, -1, false},
      {"saisie_densite", "0.8"},
      {"saisie_temp", "60", "Combo_unitetemp", 1},
      {"saisie_tempmeca", "80", "Combo_unitetempmeca", 1},
      {"saisie_debit", "75000", "Combo_unitedebit", 1},
      {"saisie_tarage", "15", "Combo_unitetarage", 2},
      {"saisie_surpression", "25", "Combo_coefecoulgaz", 3},
      {"saisie_cpression", "2", "Combo_unitecpression", 2},
      {"saisie_soufflet", nullptr, "Combo_soufflet", 1},
      {"saisie_viscosite", "500", "Combo_uniteviscosite", 1},
      {"saisie_disquerupture", "0.9", nullptr, -1, true, true},
  };
};

TEST_F(TableLiquide, BoxesByEveryRoad) {
  table(lignes_liquide, {Route::Clic, Route::Tab, Route::MajTab, Route::Haut,
                         Route::SansEntree, Route::Coller, Route::CtrlA});
  EXPECT_GT(lignes_, 50);
}

TEST_F(TableLiquide, ListsByKeysAndMouse) {
  table(lignes_liquide, {Route::ListeClavier, Route::ListeSouris});
  EXPECT_GE(lignes_, 16);
}

TEST_F(TableLiquide, UsualLiquidPicked) {
  fluide_usuel(&Feuille_mdiliquide::Cmd_liquide, &Feuille_mdiliquide::List_liquide, 0,
               &Feuille_mdiliquide::saisie_nomliquide);
}

TEST_F(TableLiquide, CodeChanged) { changement_de_code(1, 2); }

TEST_F(TableLiquide, AfterSameServiceConditions) {
  for (const Ligne& l : lignes_liquide) {
    ligne_sans_skip(l, Route::Tab, [this] { conditions_identiques(); });
  }
  EXPECT_GE(lignes_, 9);
}

TEST_F(TableLiquide, BackPressureDialogAlone) { nature_changee(QStringLiteral("Cmd_variable")); }

// ---------------------------------------------------------------------------------------------
// Superheated water that flashes: 2 000 kg/h at 180 °C discharged to the atmosphere, set 10 bar g.

class TableEau : public TableLiquide {
 protected:
  // The water sized by Enter, the frame's flow typed and taken by its OK.
  double eau(const QString& temp, const QString& debit, const QString& tarage) {
    nouvelle_fenetre();
    w->Cmd_liquide->click();
    attendre();
    const auto items = w->List_liquide->findItems(QStringLiteral("EAU SURCHAUFFEE"),
                                                   Qt::MatchExactly);
    EXPECT_EQ(items.size(), 1);
    if (items.isEmpty()) return -1;
    QTest::mouseClick(w->List_liquide->viewport(), Qt::LeftButton, {},
                      w->List_liquide->visualItemRect(items.first()).center());
    attendre();
    saisir(temp);
    saisir(temp);
    FrameEauSurchauffee* f = w->Frame_eausurchauffee;
    EXPECT_TRUE(f->isVisible());
    f->Option_eauatm->click();
    attendre();
    saisir(debit);
    f->cmd_eauok->click();
    attendre();
    saisir(tarage);
    return jusqua_ok();
  }
  double jusqua_ok() {
    for (int n = 0; n < 20 && !ok_visible(); ++n) frapper(Qt::Key_Return);
    EXPECT_TRUE(ok_visible()) << bulles_texte();
    return double(article_courant.section_calculee);
  }
  double portee() {
    selection_ouverte_ = false;
    QTest::mouseClick(w->Cmd_ok, Qt::LeftButton);
    attendre();
    return selection_ouverte_ ? double(section_selection_) : -1;
  }
};

TEST_F(TableEau, TemperatureSetPressureAndFlowChanged) {
  struct Cas {
    const char* boite;
    Route route;
  };
  // The set pressure lies past the frame, which Tab from OK opens on its way: reached by a
  // click or from below.
  for (const Cas& c : {Cas{"saisie_temp", Route::Clic}, Cas{"saisie_temp", Route::Tab},
                       Cas{"saisie_temp", Route::SansEntree}, Cas{"saisie_temp", Route::Coller},
                       Cas{"saisie_temp", Route::CtrlA}, Cas{"saisie_tarage", Route::Clic},
                       Cas{"saisie_tarage", Route::MajTab}, Cas{"saisie_tarage", Route::Haut}}) {
    const bool temp = QLatin1String(c.boite) == QLatin1String("saisie_temp");
    SCOPED_TRACE(std::string(c.boite) + " by " + nom_route(c.route));
    const double depart = eau(QStringLiteral("180"), QStringLiteral("2000"), QStringLiteral("10"));
    ASSERT_GT(depart, 0.0) << bulles_texte();
    std::function<void()> confirmer;
    Ligne l{c.boite, temp ? "190" : "12"};
    ASSERT_TRUE(changer(l, c.route, &confirmer));
    verifier_sans_section("changed");
    confirmer();
    verifier_sans_section("confirmed");
    // The frame opens again on the design temperature: its flow taken again by its OK.
    for (int n = 0; n < 20 && !ok_visible(); ++n) {
      FrameEauSurchauffee* f = w->Frame_eausurchauffee;
      if (f->isVisible() && focus() == f->saisie_debiteausurch) {
        f->Option_eauatm->click();
        attendre();
        saisir(QStringLiteral("2000"));
        f->cmd_eauok->click();
        attendre();
        continue;
      }
      frapper(Qt::Key_Return);
    }
    const double p = portee();
    ASSERT_GT(p, 0.0) << bulles_texte();
    const double fraiche = eau(temp ? QStringLiteral("190") : QStringLiteral("180"),
                               QStringLiteral("2000"), temp ? QStringLiteral("10")
                                                            : QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(p, fraiche);
  }

  // The flow of the superheated water: the frame opened again from the design temperature,
  // another flow typed and taken.
  const double depart = eau(QStringLiteral("180"), QStringLiteral("2000"), QStringLiteral("10"));
  ASSERT_GT(depart, 0.0) << bulles_texte();
  ASSERT_TRUE(tab_jusqua(w->saisie_tempmeca));
  frapper(Qt::Key_Return);
  FrameEauSurchauffee* f = w->Frame_eausurchauffee;
  ASSERT_TRUE(f->isVisible());
  ASSERT_EQ(focus(), f->saisie_debiteausurch);
  f->Option_eauatm->click();
  attendre();
  taper(QStringLiteral("3000"));
  verifier_sans_section("flow typed");
  frapper(Qt::Key_Return);
  f->cmd_eauok->click();
  attendre();
  verifier_sans_section("flow taken");
  jusqua_ok();
  const double p = portee();
  ASSERT_GT(p, 0.0);
  EXPECT_DOUBLE_EQ(p, eau(QStringLiteral("180"), QStringLiteral("3000"), QStringLiteral("10")));
  EXPECT_GT(p, depart);
}

}  // namespace
}  // namespace orifex
