// Every window of the five programs, opened in French and in English under the test platform:
// each caption of a label or button shows whole in its control, no control stands outside its
// window, no text the string table gives in English shows in French in the English interface,
// and Escape closes each window that has a close or cancel button. Modal windows an opener
// shows on the way are looked at, then closed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "addressbook/carnet.h"
#include "addressbook/reglages.h"
#include "addressbook/ui/fenetres_outils.h"
#include "addressbook/ui/frm_main.h"
#include "addressbook/ui/frm_new_ref.h"
#include "calculators/ui/feuille_debiteau.h"
#include "calculators/langue_calculateur.h"
#include "calculators/ui/feuille_feugaz.h"
#include "common/chemins.h"
#include "common/ui/feuille_bulle.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "common/services.h"
#include "documents/ui/installation.h"
#include "quotation/ui/installation.h"
#include "cadre/etat_accueil.h"
#include "shell/ui/feuille_menu.h"
#include "shell/ui/installation.h"
#include "sizing/ui/installation.h"
#include "tests/support/carnet_test.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"
#include "twophase/ui/feuille_principale.h"

using namespace orifex;

namespace {

QString chemin(const QWidget* w) {
  QStringList noms;
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    noms.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                           : p->objectName());
    if (p->isWindow()) break;
  }
  return noms.join(QLatin1Char('/'));
}

// Whether a scroll area (or a window of its own) stands between `w` and `fenetre`.
bool hors_de_vue(const QWidget* w, const QWidget* fenetre) {
  for (const QWidget* p = w->parentWidget(); p && p != fenetre; p = p->parentWidget()) {
    if (p->isWindow() || qobject_cast<const QAbstractScrollArea*>(p)) return true;
  }
  return false;
}

// The widest line of a caption, in the control's font.
int largeur_texte(const QWidget* w, QString texte) {
  texte.remove(QLatin1Char('&'));
  int l = 0;
  for (const QString& ligne : texte.split(QLatin1Char('\n'))) {
    l = std::max(l, w->fontMetrics().horizontalAdvance(ligne));
  }
  return l;
}

// What is wrong with the captions and places of a window's controls.
QStringList defauts(QWidget* fenetre) {
  QStringList r;
  const QRect cadre = fenetre->rect();
  for (QWidget* w : fenetre->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(fenetre) || hors_de_vue(w, fenetre)) continue;
    const QRect place(w->mapTo(fenetre, QPoint(0, 0)), w->size());
    // The assistant's picture is cut by its window on purpose.
    const bool voulu = w->objectName() == QLatin1String("ImgTrombonne");
    if (!voulu && !cadre.contains(place) && w->width() > 0 && w->height() > 0) {
      r << QStringLiteral("%1 outside its window (%2,%3 %4x%5 in %6x%7)")
               .arg(chemin(w)).arg(place.x()).arg(place.y()).arg(place.width())
               .arg(place.height()).arg(cadre.width()).arg(cadre.height());
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
      const QString t = l->text();
      if (t.isEmpty() || Qt::mightBeRichText(t) || !l->pixmap().isNull()) continue;
      if (l->wordWrap()) {
        // A wrapped caption fits in height, and none of its words is wider than the label.
        const QRect c = l->contentsRect();
        int mot = 0;
        for (const QString& m : t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
          mot = std::max(mot, l->fontMetrics().horizontalAdvance(m));
        }
        const int hauteur = l->heightForWidth(l->width());
        if (mot > c.width() + 1 || hauteur > l->height() + 1) {
          r << QStringLiteral("%1 \"%2\" cut (word %3 in %4, height %5 in %6)")
                   .arg(chemin(l), t).arg(mot).arg(c.width()).arg(hauteur).arg(l->height());
        }
        continue;
      }
      const int place_texte = l->contentsRect().width() - 2 * std::max(0, l->margin()) -
                              std::max(0, l->indent());
      if (largeur_texte(l, t) > place_texte + 1) {
        r << QStringLiteral("%1 \"%2\" cut (%3 > %4)")
                 .arg(chemin(l), t).arg(largeur_texte(l, t)).arg(place_texte);
      }
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      const QString t = b->text();
      if (t.isEmpty()) continue;
      if (auto* o = qobject_cast<QToolButton*>(b);
          o && o->toolButtonStyle() == Qt::ToolButtonIconOnly && !o->icon().isNull()) {
        continue;  // a toolbar's picture, its text in the tooltip
      }
      int besoin = 0;
      if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
        besoin = b->sizeHint().width();
      } else {
        const int icone = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        besoin = largeur_texte(b, t) + icone + 4;
      }
      if (besoin > b->width()) {
        r << QStringLiteral("%1 \"%2\" cut (%3 > %4)").arg(chemin(b), t).arg(besoin).arg(b->width());
      }
    } else if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly()) {
      // A box that only shows a value shows it whole; a typing box scrolls.
      const int place_texte = e->contentsRect().width() - 8;
      if (!e->text().isEmpty() && largeur_texte(e, e->text()) > place_texte) {
        r << QStringLiteral("%1 \"%2\" cut (%3 > %4)")
                 .arg(chemin(e), e->text()).arg(largeur_texte(e, e->text())).arg(place_texte);
      }
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      if (!g->title().isEmpty() && largeur_texte(g, g->title()) + 8 > g->width()) {
        r << QStringLiteral("%1 title \"%2\" cut").arg(chemin(g), g->title());
      }
    }
  }
  return r;
}

// The French texts of the string table that have an English text of their own: in the English
// interface none of them should show.
QSet<QString> textes_francais() {
  QSet<QString> r;
  const TableChaines& t = langue_programme().table;
  for (int n : t.numeros()) {
    if (n < kFrancais || n >= kAnglais) continue;
    const QString f = t.chaine(n).trimmed(), a = t.chaine(n - kFrancais + kAnglais).trimmed();
    if (f.size() > 3 && !a.isEmpty() && f != a) r.insert(f);
  }
  return r;
}

QStringList francais_en_anglais(QWidget* fenetre) {
  if (!langue_programme().anglais()) return {};
  static QSet<QString> francais;
  francais = textes_francais();
  QStringList r;
  // Words no English text holds, which the windows write themselves (no string code has them),
  // and a letter drawn apart from its accent.
  static const QStringList mots_francais = {
      QStringLiteral("Paragraphe"), QStringLiteral("jjmmaaaa"),   QStringLiteral("Bar(eff"),
      QStringLiteral("mm CE"),      QStringLiteral("Carbone"),    QStringLiteral("Edition de"),
      QStringLiteral("Infos syst"), QStringLiteral("Sélection"), QStringLiteral("\u00a8"),
      QStringLiteral("Puht"),       QStringLiteral("Du :"),       QStringLiteral("Constante"),
      QStringLiteral("Enregistrement"), QStringLiteral("Lisez-moi"), QStringLiteral("LISEZ-MOI"),
      QStringLiteral("cmd_return"), QStringLiteral("Contrepression"), QStringLiteral("Série"),
      QStringLiteral("Volume massique"), QStringLiteral("Form1"), QStringLiteral("Symbol buse"),
      QStringLiteral("Section API"), QStringLiteral("N°:"), QStringLiteral("Néoprène")};
  auto voir = [&](const QWidget* w, const QString& texte) {
    const QString t = texte.trimmed();
    const bool mot = std::any_of(mots_francais.cbegin(), mots_francais.cend(),
                                 [&t](const QString& m) { return t.contains(m); });
    if (francais.contains(t) || mot || t == QLatin1String("Calcul")) {
      r << QStringLiteral("%1 \"%2\" in French").arg(chemin(w), texte);
    }
  };
  voir(fenetre, fenetre->windowTitle());
  for (QWidget* w : fenetre->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(fenetre)) continue;
    if (auto* l = qobject_cast<QLabel*>(w)) voir(l, l->text());
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) voir(b, b->text());
    else if (auto* g = qobject_cast<QGroupBox*>(w)) voir(g, g->title());
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < c->count(); ++i) voir(c, c->itemText(i));
    }
  }
  return r;
}

// Looks at every window on screen once, and closes the modal ones an opener waits on.
class Inspecteur {
 public:
  Inspecteur() {
    minuterie_.setInterval(10);
    QObject::connect(&minuterie_, &QTimer::timeout, [this] {
      if (QWidget* m = QApplication::activeModalWidget()) {
        regarder(m);
        if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
        else m->close();
        // A window that refuses to close (a start window, say) is hidden: its wait ends.
        if (m->isVisible()) m->hide();
      }
    });
    minuterie_.start();
  }
  void regarder(QWidget* w) {
    if (!w->isVisible() || vues_.contains(w)) return;
    vues_.insert(w);
    QApplication::processEvents();
    if (qEnvironmentVariableIsSet("ORIFEX_TRACE")) {
      fprintf(stderr, "  look %s %dx%d\n", qPrintable(chemin(w)), w->width(), w->height());
    }
    if (verifier_anglais) {
      // Captions that their windows keep in French in either language.
      static const QStringList francais_voulu = {
          QStringLiteral("Feuille_init"), QStringLiteral("Feuille_offre/Cmd_fichierclient")};
      for (const QString& d : francais_en_anglais(w)) {
        if (std::none_of(francais_voulu.cbegin(), francais_voulu.cend(),
                         [&d](const QString& v) { return d.startsWith(v); })) {
          trouves << QStringLiteral("[A] ") + d;
        }
      }
    }
    for (const QString& d : defauts(w)) {
      trouves << QStringLiteral("[%1] %2").arg(langue_programme().langue, d);
    }
  }
  void regarder_tout() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      regarder(w);
      // The windows shown inside the main frame.
      for (QMdiSubWindow* s : w->findChildren<QMdiSubWindow*>()) {
        if (s->isVisible() && s->widget()) regarder(s->widget());
      }
    }
  }
  void oublier() { vues_.clear(); }
  QStringList trouves;
  // Whether a text the string table gives in English may show in French (the calculators keep
  // their captions in French).
  bool verifier_anglais = true;

 private:
  QTimer minuterie_;
  QSet<QWidget*> vues_;
};

void fermer_tout() {
  for (const QString& n : RegistreFenetres::instance().chargees()) RegistreFenetres::instance().decharger(n);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) w->close();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

QString rapport(const QStringList& l) {
  QStringList u = l;
  u.removeDuplicates();
  return u.join(QLatin1Char('\n'));
}

}  // namespace

TEST(FenetresEntieres, Orifex) {
  PorteeServices portee;
  test::Environnement env(QStringLiteral(ORIFEX_REFERENCE_DB));
  charger_chaines(QStringLiteral(":/strings/orifex.tsv"));
  definir_afficheur_bulle([](const DemandeBulle&) { return false; });
  // Every question answered "no": a window that asks before Escape throws away what it holds
  // (the data sheet's sized item) stays, having asked.
  int questions = 0;
  definir_question([&questions](const QString&, const QString&) {
    ++questions;
    return false;
  });
  RegistreFenetres& r = services().fenetres;
  installer_fenetres_shell(r);
  installer_fenetres_sizing(r);
  installer_fenetres_quotation(r);
  installer_fenetres_documents(r);
  QStringList noms = r.declarees();
  noms.sort();
  Inspecteur i;
  for (const char* langue : {"F", "A"}) {
    for (const QString& nom : noms) {
      test::remettre_etat_initial();
      definir_langue(QLatin1String(langue));
      if (qEnvironmentVariableIsSet("ORIFEX_TRACE")) fprintf(stderr, "open %s\n", qPrintable(nom));
      ouvrir_fenetre(nom);
      i.regarder_tout();
      // Escape closes a window that has a close or cancel button. The browser's only way on
      // is "Continuer".
      {
        for (QWidget* w : QApplication::topLevelWidgets()) {
          static const QStringList a_part = {QStringLiteral("Feuille_bulle"), QStringLiteral("Feuille_treeview")};
          if (!w->isVisible() || a_part.contains(w->objectName())) continue;
          bool fermeture = false;
          for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            const QString n = b->objectName().toLower() + b->text().toLower() + b->toolTip().toLower();
            if (b->isVisible() && (n.contains(QLatin1String("quit")) || n.contains(QLatin1String("ferm")) ||
                                   n.contains(QLatin1String("exit")) || n.contains(QLatin1String("annul")) ||
                                   n.contains(QLatin1String("close")) || n.contains(QLatin1String("cancel")))) {
              fermeture = true;
            }
          }
          if (!fermeture) continue;
          w->activateWindow();
          if (!QTest::qWaitForWindowActive(w)) continue;
          QPointer<QWidget> p = w;
          QWidget* cible = QApplication::focusWidget() && QApplication::focusWidget()->window() == w ? QApplication::focusWidget() : w;
          const int avant = questions;
          QTest::keyClick(cible, Qt::Key_Escape);
          QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
          if (p && p->isVisible() && questions == avant) {
            i.trouves << QStringLiteral("[%1] %2 stays open on Escape").arg(QLatin1String(langue), p->objectName());
          }
        }
      }
      fermer_tout();
      i.oublier();
    }
    // The main frame with its home page.
    test::remettre_etat_initial();
    definir_langue(QLatin1String(langue));
    {
      auto* cadre = new Feuille_menu;
      cadre->show();
      cadre->afficher_accueil();
      i.regarder_tout();
      // Each menu panel in turn, and the first entry as it reads while an item is added.
      for (bool EtatAccueil::*panneau : {&EtatAccueil::Frame_utilitaire, &EtatAccueil::Frame_parametre,
                                         &EtatAccueil::Frame_information, &EtatAccueil::Frame_preference}) {
        EtatAccueil& a = etat_accueil();
        a.Frame_utilitaire = a.Frame_parametre = a.Frame_information = a.Frame_preference = false;
        a.*panneau = true;
        a.Label_menu1 = chaine(234);
        accueil_modifie();
        i.oublier();
        i.regarder_tout();
      }
      fermer_tout();
      delete cadre;
      i.oublier();
    }
  }
  EXPECT_TRUE(i.trouves.isEmpty()) << rapport(i.trouves).toStdString();
}

TEST(FenetresEntieres, Calculateurs) {
  Inspecteur i;
  i.verifier_anglais = false;
  for (const auto& [lettre, valeur] : {std::pair{"F", 100}, std::pair{"A", 1100}}) {
    for (const char* chaines : {":/strings/Orifexfeugaz.tsv", ":/strings/orifex_debiteau.tsv"}) {
      PorteeServices portee;
      test::Environnement env;
      charger_chaines(QLatin1String(chaines));
      definir_langue(QLatin1String(lettre));
      definir_afficheur_bulle([](const DemandeBulle&) { return false; });
      std::unique_ptr<QWidget> w;
      const LangueCalculateur l{QLatin1String(lettre), valeur};
      if (QByteArray(chaines).contains("feugaz")) w = std::make_unique<feugaz::Feuille_menu_feugaz>(l, nullptr);
      else w = std::make_unique<debiteau::Feuille_menu_debiteau>(l, nullptr);
      w->show();
      i.regarder_tout();
      w.reset();
      fermer_tout();
      i.oublier();
    }
  }
  charger_chaines(QStringLiteral(":/strings/orifex.tsv"));
  definir_langue(QStringLiteral("F"));
  EXPECT_TRUE(i.trouves.isEmpty()) << rapport(i.trouves).toStdString();
}

TEST(FenetresEntieres, Diphasique) {
  Inspecteur i;
  for (const char* langue : {"F", "A"}) {
    PorteeServices portee;
    test::Environnement env;
    charger_chaines(QStringLiteral(":/strings/diphasique.tsv"));
    definir_afficheur_bulle([](const DemandeBulle&) { return false; });
    diphasique::installer_fenetres_diphasique();
    definir_langue(QLatin1String(langue));
    auto* depart = new diphasique::Feuille_principale;
    depart->show();
    i.regarder_tout();
    i.oublier();
    QStringList noms = services().fenetres.declarees();
    noms.sort();
    for (const QString& nom : noms) {
      ouvrir_fenetre(nom);
      i.regarder_tout();
      for (const QString& n : RegistreFenetres::instance().chargees()) RegistreFenetres::instance().decharger(n);
      i.oublier();
    }
    delete depart;
    fermer_tout();
  }
  charger_chaines(QStringLiteral(":/strings/orifex.tsv"));
  definir_langue(QStringLiteral("F"));
  EXPECT_TRUE(i.trouves.isEmpty()) << rapport(i.trouves).toStdString();
}

TEST(FenetresEntieres, CarnetDAdresses) {
  PorteeServices portee;
  test::Environnement env(QStringLiteral(ORIFEX_REFERENCE_DB));
  carnet::essai::BoitesEnregistrees boites;
  carnet::essai::ecrire_fiches(carnet::chemin_fichier_carnet(),
                               {carnet::essai::client(QStringLiteral("Dupont"), QStringLiteral("Vannes & Cie"),
                                                      QStringLiteral("0547281936"))});
  Inspecteur i;
  auto* principale = new carnet::frmMain;
  principale->show();
  principale->ouvrir_rep();
  i.regarder_tout();
  const carnet::FichierCarnet fichier(carnet::chemin_fichier_carnet(), carnet::chemin_annulation(QString()));
  std::vector<std::unique_ptr<QDialog>> fenetres;
  fenetres.emplace_back(new carnet::frmNewRef(fichier, -1, false));
  fenetres.emplace_back(new carnet::frmPrint(fichier, {1}, QStringLiteral("Vannes & Cie")));
  fenetres.emplace_back(new carnet::frmRepInfos(fichier));
  fenetres.emplace_back(new carnet::frmMakeTxtFile(fichier));
  fenetres.emplace_back(new carnet::frmSaveRestore(fichier, 1));
  fenetres.emplace_back(new carnet::frmSaveRestore(fichier, 0));
  for (auto g : {carnet::FenetreRecherche::Genre::Recherche, carnet::FenetreRecherche::Genre::Serie,
                 carnet::FenetreRecherche::Genre::Rafale}) {
    fenetres.emplace_back(new carnet::FenetreRecherche(g, fichier, 0, 0));
  }
  for (auto& f : fenetres) {
    f->show();
    i.regarder_tout();
  }
  // The search grown with its results, and back.
  auto* recherche = static_cast<carnet::FenetreRecherche*>(fenetres[6].get());
  recherche->txtSearch->setText(QStringLiteral("DU"));
  recherche->valider();
  i.oublier();
  i.regarder_tout();
  fenetres.clear();
  delete principale;
  fermer_tout();
  EXPECT_TRUE(i.trouves.isEmpty()) << rapport(i.trouves).toStdString();
}
