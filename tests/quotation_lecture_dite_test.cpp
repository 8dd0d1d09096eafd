// A read of the quotations made slow on purpose, on both roads (the folder's quotation database
// and the office's server), from every window that reads them: the browser by the toolbar and
// by the home page's "Ouvrir fichier offre", the transfer window, a quotation reopened from the
// browser, an item priced or shown on its data sheet from the browser. While the read lasts
// the window is on screen and painted, the pointer is the wait cursor, the status bar says what
// is read in place of panels 3 to 7, its clock is painted again and its animation goes on; once
// it is over, the pointer and the panels are as before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTreeView>
#include <chrono>
#include <functional>
#include <thread>

#include "cadre/barre_etat.h"
#include "affaire/affaire_serveur.h"
#include "common/langue.h"
#include "documents/ui/installation.h"
#include "common/messages.h"
#include "common/noms_fenetres.h"
#include "common/registre_fenetres.h"
#include "common/serveur.h"
#include "common/services.h"
#include "common/suivi_attente.h"
#include "quotation/ui/feuille_transfert.h"
#include "quotation/ui/feuille_treeview.h"
#include "quotation/ui/installation.h"
#include "shell/demarrage.h"
#include "shell/ui/feuille_menu.h"
#include "shell/ui/feuille_menu1.h"
#include "shell/ui/installation.h"
#include "tests/quotation_exemple.h"
#include "tests/support/demarrage_muet.h"
#include "tests/support/outils_test.h"
#include "tests/support/serveur_jetable.h"

using namespace orifex;
using namespace std::chrono_literals;

namespace {

const QDate kJour(2024, 5, 17);

enum class Route { Dossier, Serveur };

QString schema_du_test() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  QString n = QString::fromLatin1(info->name()).toLower();
  n.replace(QLatin1Char('/'), QLatin1Char('_'));
  return QStringLiteral("t_") + n.left(50);
}

// Whether `w` is, or lies inside, the widget named `nom`.
bool dans(const QObject* w, const QString& nom) {
  for (; w; w = w->parent()) {
    if (w->objectName() == nom) return true;
  }
  return false;
}

// What the screen showed at one step of the read.
struct Observation {
  bool curseur_attente = false;
  QString dit;              // the status bar's reading label, when it shows
  bool panneau3_visible = true;
  bool fenetre_visible = false;
  int peintures_fenetre = 0;  // paints of the reading window since the action began
  int peintures_horloge = 0;  // paints of the clock's panel since the action began
  int icone = 0;              // the animation's icon in panel 8
};

// A read made slow: each of the read's first steps sleeps, and what the screen shows then is
// noted. Paints are counted from the moment it is made.
class LectureLente : public QObject {
 public:
  LectureLente(Feuille_menu* cadre, QString fenetre, int pas_lents)
      : cadre_(cadre), fenetre_(std::move(fenetre)), pas_lents_(pas_lents), suivi_([this] { pas(); }) {
    qApp->installEventFilter(this);
  }
  ~LectureLente() override { qApp->removeEventFilter(this); }

  const QList<Observation>& vues() const { return vues_; }

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      if (dans(objet, fenetre_)) ++peintures_fenetre_;
      if (objet->objectName() == QLatin1String("StatusBar1_a")) ++peintures_horloge_;
    }
    return false;
  }

 private:
  void pas() {
    Observation o;
    const QCursor* c = QApplication::overrideCursor();
    o.curseur_attente = c && c->shape() == Qt::WaitCursor;
    auto* dit = cadre_->findChild<QLabel*>(QStringLiteral("StatusBar1_lecture"));
    if (dit && dit->isVisible()) o.dit = dit->text();
    o.panneau3_visible = cadre_->label_panneau(3)->isVisible();
    for (QWidget* w : QApplication::allWidgets()) {
      if (w->objectName() == fenetre_ && w->isVisible()) o.fenetre_visible = true;
    }
    o.peintures_fenetre = peintures_fenetre_;
    o.peintures_horloge = peintures_horloge_;
    o.icone = cadre_->label_panneau(8)->property("icone").toInt();
    vues_ << o;
    if (vues_.size() <= pas_lents_) std::this_thread::sleep_for(300ms);
  }

  Feuille_menu* cadre_;
  QString fenetre_;
  int pas_lents_;
  int peintures_fenetre_ = 0;
  int peintures_horloge_ = 0;
  QList<Observation> vues_;
  SuiviLectureActif suivi_;
};

class LectureDiteTest : public ::testing::TestWithParam<Route> {
 public:
  Feuille_menu* cadre = nullptr;
  Feuille_menu1* page = nullptr;

 protected:
  void SetUp() override {
    portee_.emplace();
    installer_fenetres_shell(services().fenetres);
    installer_fenetres_quotation(services().fenetres);
    installer_fenetres_documents(services().fenetres);
    test::article_air();
    test::creer_base_offres();
    if (GetParam() == Route::Serveur) {
      ORIFEX_EXIGE_SERVEUR();
      serveur::imposer_reglage(test::ServeurJetable::commun().reglage(schema_du_test()));
      // The company record that "Ouvrir fichier offre" asks for, on the server's road.
      QString refus;
      ASSERT_TRUE(ecrire_fiche_societe_serveur({QStringLiteral("SOCIETE D'ESSAI"), QStringLiteral("M. ESSAI"),
                                                QStringLiteral("1 RUE DE L'ESSAI"),
                                                QStringLiteral("01 02 03 04 05"),
                                                QStringLiteral("essai@example.com")},
                                               &refus))
          << refus.toStdString();
    }
    // Three quotations, so that a list reads three tables, or at least three rows.
    for (int n = 12; n <= 14; ++n) {
      test::article_air();
      etat_programme.numero = n;
      article_courant.repere = QStringLiteral("PSV %1").arg(n);
      creatable(article_courant, etat_programme, kJour);
      const ResultatEnregistrement r = enregtable(article_courant, etat_programme, kJour);
      ASSERT_EQ(r.issue, IssueEnregistrement::Enregistre) << r.texte.toStdString();
    }
    test::remettre_etat_initial();
    ASSERT_TRUE(env.societe_essai());
    etat_programme.chemin_ini = env.ini();
    env.ecrire_ini("[Orifex]\r\npremier=1\r\n[Options]\r\ninitiale=A\r\nBoiteinfo=1\r\n"
                   "Boitedialogue=1\r\nBoitedialogueiso=1\r\n");
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles << d.texte;
      return false;
    });
    definir_question([](const QString&, const QString&) { return false; });
    definir_interface_demarrage(test::demarrage_muet());
    cadre = new Feuille_menu;
    cadre->resize(1280, 900);
    cadre->show();
    page = cadre->afficher_accueil();
    QCoreApplication::processEvents();
    // A code in panel 3: hidden under what is read, back after.
    ecrire_panneau(3, QStringLiteral("CODE-3"), true);
  }
  void TearDown() override {
    delete cadre;
    for (const QString& nom : RegistreFenetres::instance().chargees())
      RegistreFenetres::instance().decharger(nom);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    definir_afficheur_bulle({});
    definir_question({});
    definir_interface_demarrage({});
    serveur::imposer_reglage(std::nullopt);
    db::fermer_connexion_programme();
    portee_.reset();
    definir_langue(QStringLiteral("F"));
  }
  // The store as the status bar names it.
  QString lieu() const {
    return GetParam() == Route::Serveur ? serveur::reglage_programme()->nom()
                                        : QStringLiteral("orifex_offre.mdb");
  }
  // Everything is as before the read: the pointer, the reading label, panel 3 shown again.
  void tout_rendu() {
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(cadre->findChild<QLabel*>(QStringLiteral("StatusBar1_lecture"))->isVisible());
    EXPECT_TRUE(lecture_dite().isEmpty());
    // Panel 3 as it now stands (the data sheet writes the item's code there).
    EXPECT_EQ(cadre->label_panneau(3)->isVisible(), panneau(3).visible);
    EXPECT_EQ(cadre->label_panneau(3)->text(), panneau(3).texte);
  }
  // `action` reads in the browser, slowed down: during the read the wait cursor, `dit` in the
  // status bar and the browser painted; all as before after.
  void lu_dans_le_navigateur(const std::function<void()>& action, const QString& dit) {
    std::optional<LectureLente> lente;
    lente.emplace(cadre, QStringLiteral("Feuille_treeview"), 1);
    action();
    const QList<Observation> vues = lente->vues();
    lente.reset();
    ASSERT_FALSE(vues.isEmpty());
    const Observation& o = vues.first();
    EXPECT_TRUE(o.curseur_attente);
    EXPECT_EQ(o.dit, dit);
    EXPECT_TRUE(o.fenetre_visible);
    EXPECT_GT(o.peintures_fenetre, 0);
    tout_rendu();
  }
  Feuille_treeview* navigateur() const {
    return qobject_cast<Feuille_treeview*>(
        RegistreFenetres::instance().fenetre(fenetres::Feuille_treeview));
  }

  std::optional<PorteeServices> portee_;
  test::Environnement env;
  QStringList bulles;
};

struct Chemin {
  const char* nom;
  const char* langue;
  const char* fenetre;
  std::function<void(LectureDiteTest&)> ouvrir;
  const char* dit;           // what the status bar says, before the store's name
  const char* offre_lue;     // the quotation whose items the window shows after, or none
};

// Every window that lists the quotations, opened as the user opens it.
TEST_P(LectureDiteTest, AListThatLastsIsPaintedSaidAndUnderTheWaitCursor) {
  const Chemin chemins[] = {
      {"toolbar's browser button", "F", "Feuille_treeview",
       [](LectureDiteTest& t) { t.cadre->clic_bouton(2); }, "Lecture de la liste des offres (", nullptr},
      {"home page's Ouvrir fichier offre, in English", "A", "Feuille_treeview",
       [](LectureDiteTest& t) { QTest::mouseClick(t.page->Label2_menu1, Qt::LeftButton); },
       "Reading the list of quotations (", nullptr},
      {"toolbar's transfer button", "F", "Feuille_transfert",
       [](LectureDiteTest& t) { t.cadre->clic_bouton(18); }, "Lecture de la liste des offres (", nullptr},
  };
  for (const Chemin& c : chemins) {
    SCOPED_TRACE(c.nom);
    definir_langue(QLatin1String(c.langue));
    // The first look of a program: its connections new, nothing of an earlier list kept (the
    // server keeps its last list per connection, under the office's change mark).
    db::fermer_connexion_programme();
    serveur::fermer();
    std::optional<LectureLente> lente;
    lente.emplace(cadre, QLatin1String(c.fenetre), 3);
    c.ouvrir(*this);
    const QList<Observation> vues = lente->vues();
    lente.reset();
    ASSERT_GE(vues.size(), 3) << "the list reads table after table, or row after row; "
                              << bulles.join('|').toStdString();
    for (const Observation& o : vues) {
      EXPECT_TRUE(o.curseur_attente);
      EXPECT_TRUE(o.dit.startsWith(QLatin1String(c.dit))) << o.dit.toStdString();
      EXPECT_TRUE(o.dit.contains(lieu())) << o.dit.toStdString();
      EXPECT_FALSE(o.panneau3_visible) << "what is read shows in place of panels 3 to 7";
      EXPECT_TRUE(o.fenetre_visible) << "the window is on screen before its read";
      EXPECT_GT(o.peintures_fenetre, 0) << "and painted";
    }
    // The frame's clock is painted again, and its animation goes on, while the read holds the
    // window's thread.
    EXPECT_GT(vues.last().peintures_horloge, vues.first().peintures_horloge);
    EXPECT_NE(vues.last().icone, vues.first().icone);
    tout_rendu();
    EXPECT_TRUE(cadre->label_panneau(3)->isVisible());
    EXPECT_EQ(cadre->label_panneau(3)->text(), QStringLiteral("CODE-3"));
    // The read went to its end: what the window shows is the store's.
    if (auto* f = navigateur()) {
      EXPECT_EQ(f->TreeView1->model()->rowCount(), 4) << "the title and three quotations";
      RegistreFenetres::instance().decharger(fenetres::Feuille_treeview);
    } else {
      auto* t = qobject_cast<Feuille_transfert*>(
          RegistreFenetres::instance().fenetre(fenetres::Feuille_transfert));
      ASSERT_NE(t, nullptr) << bulles.join('|').toStdString();
      EXPECT_EQ(t->List_offre->count(), 3);
      RegistreFenetres::instance().decharger(fenetres::Feuille_transfert);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bulles.isEmpty()) << bulles.join('|').toStdString();
  }
}

// A quotation reopened from the browser to add an item: read under the wait cursor, said with
// its name, the browser painted meanwhile.
TEST_P(LectureDiteTest, AQuotationReopenedFromTheBrowserIsSaidWhileItIsRead) {
  cadre->clic_bouton(2);
  Feuille_treeview* f = navigateur();
  ASSERT_NE(f, nullptr);
  const QModelIndex offre = f->TreeView1->model()->index(1, 0);
  const QString table = offre.data().toString();
  ASSERT_TRUE(table.startsWith(QLatin1String("OF"))) << table.toStdString();
  f->cliquer_noeud(offre);
  lu_dans_le_navigateur([f] { f->clic_bouton(4); },
                        QStringLiteral("Lecture de l'offre %1 (%2)…").arg(table, lieu()));
  EXPECT_EQ(article_courant.offre_courante, table) << bulles.join('|').toStdString();
  EXPECT_EQ(etat_programme.ajout_item, 1);
}

// An item of the browser, priced or shown on its data sheet: its row is read under the wait
// cursor, said with the item and its quotation, the browser painted meanwhile.
TEST_P(LectureDiteTest, AnItemReadFromTheBrowserIsSaidWhileItIsRead) {
  const struct {
    const char* nom;
    std::function<void(Feuille_treeview*, const QModelIndex&)> ouvrir;
  } chemins[] = {
      {"price frame", [](Feuille_treeview* f, const QModelIndex&) { f->clic_bouton(6); }},
      {"data sheet",
       [](Feuille_treeview* f, const QModelIndex& item) {
         // The data sheet is modal: closed once it shows.
         QTimer fermer;
         fermer.setInterval(20);
         QObject::connect(&fermer, &QTimer::timeout, [] {
           auto* d = qobject_cast<QDialog*>(
               RegistreFenetres::instance().fenetre(fenetres::Feuille_folio));
           if (d && d->isVisible()) d->reject();
         });
         fermer.start();
         f->double_clic(item);
       }},
  };
  for (const auto& c : chemins) {
    SCOPED_TRACE(c.nom);
    cadre->clic_bouton(2);
    Feuille_treeview* f = navigateur();
    ASSERT_NE(f, nullptr);
    const QModelIndex offre = f->TreeView1->model()->index(1, 0);
    const QString table = offre.data().toString();
    f->TreeView1->expand(offre);
    const QModelIndex item = f->TreeView1->model()->index(0, 0, offre);
    ASSERT_TRUE(item.isValid());
    f->cliquer_noeud(item);
    lu_dans_le_navigateur([&] { c.ouvrir(f, item); },
                          QStringLiteral("Lecture de l'item 1 de l'offre %1 (%2)…").arg(table, lieu()));
    EXPECT_TRUE(bulles.isEmpty()) << bulles.join('|').toStdString();
    RegistreFenetres::instance().decharger(fenetres::Feuille_treeview);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

INSTANTIATE_TEST_SUITE_P(DeuxRoutes, LectureDiteTest,
                         ::testing::Values(Route::Dossier, Route::Serveur),
                         [](const auto& i) {
                           return std::string(i.param == Route::Dossier ? "Dossier" : "Serveur");
                         });

}  // namespace
