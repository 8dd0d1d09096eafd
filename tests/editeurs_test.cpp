// The record editor and its configurations: floors, read-only fields, add and delete with a
// question, saving on move, a refused write that changes nothing, refresh, the ISO editor's
// blank coefficients, the company record in upper case, and the table warnings' buttons. The
// editors work on a copy of the shipped reference database.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <cstdio>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include "common/base.h"
#include "common/chemins.h"
#include "common/editeur_table.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/services.h"
#include "common/tables_reference.h"
#include "common/ui/feuille_editeur.h"
#include "affaire/article.h"
#include "shell/editeurs.h"
#include "affaire/etat.h"
#include "shell/ui/installation.h"
#include "sizing/editeurs.h"
#include "sizing/ui/installation.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"

using namespace orifex;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

QVariant valeur(const QString& sql) {
  db::Connexion c = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
  QSqlQuery q;
  if (!c.executer(sql, {}, &q) || !q.next()) return QVariant(QStringLiteral("<none>"));
  return q.value(0);
}

void executer(const QString& sql) {
  db::Connexion c = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
  ASSERT_TRUE(c.executer(sql)) << c.erreur().toStdString();
}

class Editeurs : public ::testing::Test {
 protected:
  PorteeServices portee_;
  test::Environnement env{QStringLiteral(ORIFEX_REFERENCE_DB)};
  std::vector<DemandeBulle> bulles;
  QStringList questions;
  bool reponse = true;

  void SetUp() override {
    test::remettre_etat_initial();
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.push_back(d);
      return false;
    });
    definir_question([this](const QString&, const QString& texte) {
      questions << texte;
      return reponse;
    });
    installer_fenetres_shell(services().fenetres);
    installer_fenetres_sizing(services().fenetres);
    recharger_tables_reference();
  }
  void TearDown() override {
    for (const QString& n : RegistreFenetres::instance().chargees()) RegistreFenetres::instance().decharger(n);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    recharger_tables_reference();
  }

  FeuilleEditeur* ouvrir(const QString& nom) {
    EXPECT_TRUE(ouvrir_fenetre(nom));
    return qobject_cast<FeuilleEditeur*>(RegistreFenetres::instance().fenetre(nom));
  }
};

TEST_F(Editeurs, FloorsOfTheMinimumSetPressures) {
  const struct {
    ConfigEditeur (*config)();
    const char* table;
    const char* tape;
    const char* stocke;
  } cas[] = {{config_mini, "Minitarage", "0.1", "0.2"},
             {config_mini, "Minitarage", "0.2", "0.2"},
             {config_mini, "Minitarage", "0.35", "0.35"},
             {config_minitaragesoufflet, "minitaragesoufflet", "0.5", "1"},
             {config_minitaragesoufflet, "minitaragesoufflet", "1", "1"},
             {config_minitaragesoufflet, "minitaragesoufflet", "2.5", "2.5"}};
  for (const auto& c : cas) {
    EditeurTable e(c.config(), RenvoiChemin(QStringLiteral("orifex.mdb")));
    ASSERT_TRUE(e.ouvert()) << e.erreur().toStdString();
    e.modifier(2, 1, QLatin1String(c.tape));
    const ResultatEditeur r = e.enregistrer(2);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.ligne, 2);
    EXPECT_EQ(valeur(QStringLiteral("SELECT \"Tarage mini\" FROM \"%1\" WHERE rowid = 3").arg(QLatin1String(c.table))).toString(),
              QLatin1String(c.stocke))
        << c.table << " " << c.tape;
    EXPECT_EQ(e.texte(2, 1), QLatin1String(c.stocke));
    // The orifice letter is never changed.
    e.modifier(2, 0, QStringLiteral("Z"));
    EXPECT_EQ(e.texte(2, 0), QStringLiteral("F"));
  }
  // The floor stands in for a number below it, never for what is not a number.
  for (const char* tape : {"abc", "0 65"}) {
    EditeurTable e(config_mini(), RenvoiChemin(QStringLiteral("orifex.mdb")));
    e.modifier(2, 1, QLatin1String(tape));
    const ResultatEditeur r = e.enregistrer(2);
    EXPECT_FALSE(r.ok) << tape;
    EXPECT_TRUE(r.message.contains(QString::fromUtf8("« Tarage mini »"))) << r.message.toStdString();
    EXPECT_EQ(valeur(QStringLiteral("SELECT \"Tarage mini\" FROM \"Minitarage\" WHERE rowid = 3")).toString(),
              QStringLiteral("0.35"));
  }
}

TEST_F(Editeurs, EachEditorShowsItsFieldsButtonsAndReadOnlyBoxes) {
  const struct {
    const char* fenetre;
    int boites;
    QList<int> lecture_seule;
    QStringList boutons;
  } cas[] = {
      {"Feuille_gazs", 7, {}, {"cmdAdd", "cmdDelete", "cmdRefresh", "cmdUpdate", "cmdClose"}},
      {"Feuille_liquide", 5, {}, {"cmdAjouter", "cmdSupprimer", u("cmdRafraîchir"), u("cmdMettreàjour"), "cmdFermer"}},
      {"Feuille_mini", 2, {0}, {u("cmdRafraîchir"), u("cmdMettreàjour"), "cmdFermer"}},
      {"Feuille_minitaragesoufflet", 2, {0}, {u("cmdRafraîchir"), u("cmdMettreàjour"), "cmdFermer"}},
      {"Feuille_api520av", 3, {}, {"cmdUpdate", "cmdClose"}},
      {"Feuille_isocoeff", 3, {}, {"cmdUpdate", "cmdClose"}},
      {"Feuille_sectapi", 5, {0, 1}, {u("cmdRafraîchir"), u("cmdMettreàjour"), "cmdFermer"}},
      {"Feuille_pays", 2, {}, {"cmdAjouter", "cmdSupprimer", u("cmdRafraîchir"), u("cmdMettreàjour"), "cmdFermer"}},
      {"Feuille_personalisationi", 5, {}, {u("cmdMettreàjour"), u("cmdRafraîchir"), "cmdFermer"}},
  };
  for (const auto& c : cas) {
    FeuilleEditeur* f = ouvrir(QLatin1String(c.fenetre));
    ASSERT_NE(f, nullptr) << c.fenetre;
    EXPECT_TRUE(bulles.empty()) << c.fenetre << ": " << (bulles.empty() ? "" : bulles[0].texte.toStdString());
    const auto boites = f->findChildren<QLineEdit*>(QRegularExpression(QStringLiteral("^txtFields_")));
    EXPECT_EQ(boites.size(), c.boites) << c.fenetre;
    for (int i = 0; i < c.boites; ++i) {
      EXPECT_EQ(!f->boite(i)->isEnabled(), c.lecture_seule.contains(i)) << c.fenetre << " box " << i;
      // Every box shows the first record.
      EXPECT_EQ(f->boite(i)->text(), f->editeur().texte(0, i)) << c.fenetre;
    }
    QStringList boutons;
    for (QPushButton* b : f->findChildren<QPushButton*>()) boutons << b->objectName();
    EXPECT_EQ(boutons, c.boutons) << c.fenetre;
    EXPECT_TRUE(f->isModal());
    // Wide enough for its whole title in a title bar's bold letters, beside the close box
    // ("API 520 discharge coefficient with certification." was cut in its middle).
    QFont gras = f->font();
    gras.setBold(true);
    EXPECT_GE(f->minimumWidth(), QFontMetrics(gras).horizontalAdvance(f->windowTitle()) + 48)
        << c.fenetre;
    f->fermer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(RegistreFenetres::instance().chargee(QLatin1String(c.fenetre)));
  }
  // The orifice-area editor: letter and API area in cm2 are disabled, the ASME areas in bold.
  FeuilleEditeur* s = ouvrir(QStringLiteral("Feuille_sectapi"));
  EXPECT_TRUE(s->boite(3)->font().bold());
  EXPECT_EQ(s->windowTitle(), QStringLiteral("Form1"));
  EXPECT_EQ(s->boite(0)->text(), QStringLiteral("D"));
}

TEST_F(Editeurs, GasAddedInTheEditorIsReadByTheNextSizing) {
  const auto avant = tables_reference().gaz_parfaits();
  ASSERT_TRUE(avant);
  FeuilleEditeur* f = ouvrir(QStringLiteral("Feuille_gazs"));
  ASSERT_NE(f, nullptr);
  QTest::mouseClick(f->bouton(ActionEditeur::Ajouter), Qt::LeftButton);
  EXPECT_EQ(f->ligne_courante(), avant->size());
  // Its English name its own: the shipped XENON row has "XENON", and two rows of one name in
  // the list refuse the table.
  const char* valeurs[] = {"XENON TEST", "131.3", "4.53", "1.66", "XENON TEST", "XENON", "XENON"};
  for (int i = 0; i < 7; ++i) {
    f->boite(i)->setFocus();
    QTest::keyClicks(f->boite(i), QLatin1String(valeurs[i]));
  }
  QTest::mouseClick(f->bouton(ActionEditeur::Enregistrer), Qt::LeftButton);
  EXPECT_TRUE(bulles.empty());
  const auto apres = tables_reference().gaz_parfaits();
  ASSERT_TRUE(apres);
  ASSERT_EQ(apres->size(), avant->size() + 1);
  EXPECT_EQ(apres->last().nom_francais, QStringLiteral("XENON TEST"));
  EXPECT_EQ(apres->last().masse_mol, QStringLiteral("131.3"));
  EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("Data_legende"))->text(),
            QStringLiteral("Enregistrement: %1").arg(apres->size()));

  // Closing the gas editor asks the gas window to read its list again.
  etat_programme.compteur_passage = 7;
  QTest::mouseClick(f->bouton(ActionEditeur::Fermer), Qt::LeftButton);
  EXPECT_EQ(etat_programme.compteur_passage, 1);
}

// A table grown past one page whose second page is damaged: the editor does not open on the
// rows before the damage as if they were the table, where a save would keep them as such.
// The gas file's editor names its record and its data errors in the screen's language, as
// the other editors do in English.
TEST_F(Editeurs, GasEditorSpeaksTheScreensLanguage) {
  struct Cas {
    const char* langue;
    const char* position;
    const char* erreur;
  };
  for (const Cas& c : {Cas{"F", "Enregistrement: ", "L'événement d'erreur de données a atteint err:"},
                       Cas{"A", "Record: ", "Data error event hit err:"}}) {
    definir_langue(QLatin1String(c.langue));
    const ConfigEditeur g = config_gazs();
    EXPECT_EQ(g.legende_position, QString::fromUtf8(c.position)) << c.langue;
    EXPECT_EQ(g.prefixe_erreur, QString::fromUtf8(c.erreur)) << c.langue;
  }
  definir_langue(QStringLiteral("F"));
}

TEST_F(Editeurs, ATableWithADamagedPageDoesNotOpen) {
  for (int i = 0; i < 6; ++i) executer(u("INSERT INTO \"liquide\" SELECT * FROM \"liquide\""));
  recharger_tables_reference();
  const QString chemin = RenvoiChemin(QStringLiteral("orifex.mdb"));
  ASSERT_TRUE(test::endommager_feuille(chemin, QStringLiteral("liquide"), 1));
  EditeurTable e(config_liquide(), chemin);
  EXPECT_FALSE(e.ouvert());
  EXPECT_FALSE(e.erreur().isEmpty());
}

// "Rafraîchir" reads the file as it is now, checked as at the opening: a damaged copy put back
// over it (a row twice, one lost, no read error) is refused and said, where it showed the rows
// as read; a new file renamed over it is read, where the old, unlinked one was.
TEST_F(Editeurs, RefreshReadsTheFileAsItIsNowChecked) {
  for (int i = 0; i < 4; ++i) executer(u("INSERT INTO \"liquide\" SELECT * FROM \"liquide\""));
  const QString chemin = RenvoiChemin(QStringLiteral("orifex.mdb"));
  const int lignes = valeur(u("SELECT count(*) FROM liquide")).toInt();
  {
    EditeurTable e(config_liquide(), chemin);
    ASSERT_TRUE(e.ouvert()) << e.erreur().toStdString();
    const QString nouveau = chemin + QStringLiteral(".nouveau");
    ASSERT_TRUE(QFile::copy(chemin, nouveau));
    {
      db::Connexion c = db::Connexion::ouvrir(nouveau);
      ASSERT_TRUE(c.executer(u("DELETE FROM liquide WHERE rowid = (SELECT max(rowid) FROM liquide)")));
    }
    ASSERT_EQ(::rename(QFile::encodeName(nouveau).constData(), QFile::encodeName(chemin).constData()),
              0);
    EXPECT_TRUE(e.rafraichir()) << e.erreur().toStdString();
    EXPECT_EQ(e.lignes(), lignes - 1);
  }
  FeuilleEditeur* f = ouvrir(QStringLiteral("Feuille_liquide"));
  ASSERT_NE(f, nullptr);
  QTemporaryDir d;
  const QString copie = d.filePath(QStringLiteral("orifex.mdb"));
  ASSERT_TRUE(QFile::copy(chemin, copie));
  ASSERT_TRUE(test::deplacer_pointeur_cellule(copie, QStringLiteral("liquide"), 0));
  ASSERT_TRUE(test::copier_en_place(copie, chemin));
  QPointer<FeuilleEditeur> garde(f);
  f->rafraichir();
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_TRUE(bulles.front().texte.contains(QStringLiteral("endommagé")))
      << bulles.front().texte.toStdString();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(garde.isNull()) << "the window closes";
}

TEST_F(Editeurs, NewRecordLeftEmptyIsNotWritten) {
  EditeurTable e(config_liquide(), RenvoiChemin(QStringLiteral("orifex.mdb")));
  const int n = e.lignes();
  const int l = e.ajouter();
  EXPECT_EQ(l, n);
  const ResultatEditeur r = e.enregistrer(l);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(e.lignes(), n);
  EXPECT_EQ(valeur(QStringLiteral("SELECT count(*) FROM liquide")).toInt(), n);
  // The editors without an add button add nothing.
  EditeurTable m(config_mini(), RenvoiChemin(QStringLiteral("orifex.mdb")));
  EXPECT_EQ(m.ajouter(), -1);
}

TEST_F(Editeurs, DeleteAsksFirstAndShowsTheNextRecord) {
  executer(u("DELETE FROM \"Pays\" WHERE rowid > 3"));
  FeuilleEditeur* f = ouvrir(QStringLiteral("Feuille_pays"));
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->editeur().lignes(), 3);
  f->aller(1);
  reponse = false;
  f->supprimer();
  EXPECT_EQ(questions.size(), 1);
  EXPECT_EQ(valeur(u("SELECT count(*) FROM \"Pays\"")).toInt(), 3);
  reponse = true;
  f->supprimer();
  EXPECT_EQ(valeur(u("SELECT count(*) FROM \"Pays\"")).toInt(), 2);
  EXPECT_EQ(f->ligne_courante(), 1);
  EXPECT_EQ(f->boite(0)->text(), u("Algérie"));
  // The last record deleted: the new last one is shown.
  f->supprimer();
  EXPECT_EQ(f->ligne_courante(), 0);
  EXPECT_EQ(f->boite(0)->text(), QStringLiteral("France"));
  // The only record deleted: an empty table, and save or delete then leave it as it is.
  f->supprimer();
  EXPECT_EQ(f->ligne_courante(), -1);
  EXPECT_TRUE(f->boite(0)->text().isEmpty());
  f->supprimer();
  EXPECT_TRUE(f->enregistrer());
  EXPECT_EQ(valeur(u("SELECT count(*) FROM \"Pays\"")).toInt(), 0);
  EXPECT_EQ(questions.size(), 4);
}

TEST_F(Editeurs, RefusedWriteChangesNothingAndKeepsWhatWasTyped) {
  executer(u("CREATE TRIGGER refus BEFORE UPDATE ON \"Pays\" BEGIN SELECT RAISE(ABORT, 'numero en double'); END"));
  FeuilleEditeur* f = ouvrir(QStringLiteral("Feuille_pays"));
  ASSERT_NE(f, nullptr);
  f->boite(1)->setText(QStringLiteral("999"));
  // Moving on tries the write: refused, the record stays shown as typed.
  EXPECT_FALSE(f->aller(1));
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_TRUE(bulles[0].texte.startsWith(QStringLiteral("Data error event hit err:")));
  EXPECT_TRUE(bulles[0].texte.contains(QStringLiteral("numero en double")));
  EXPECT_EQ(f->ligne_courante(), 0);
  EXPECT_EQ(f->boite(1)->text(), QStringLiteral("999"));
  EXPECT_EQ(valeur(u("SELECT \"N°\" FROM \"Pays\" WHERE rowid = 1")).toString(), QStringLiteral("000"));
  // Refresh brings back the stored values of the first record.
  QTest::mouseClick(f->bouton(ActionEditeur::Rafraichir), Qt::LeftButton);
  EXPECT_EQ(f->boite(1)->text(), QStringLiteral("000"));
  EXPECT_TRUE(f->aller(1));
  EXPECT_EQ(bulles.size(), 1u);
}

TEST_F(Editeurs, MovingSavesTheChangedRecord) {
  FeuilleEditeur* f = ouvrir(QStringLiteral("Feuille_liquide"));
  ASSERT_NE(f, nullptr);
  f->boite(1)->setText(QStringLiteral("0.95"));
  QTest::mouseClick(f->findChild<QToolButton*>(QStringLiteral("Data_suivant")), Qt::LeftButton);
  EXPECT_EQ(f->ligne_courante(), 1);
  EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("Data_legende"))->text(), QStringLiteral("Record: 2"));
  EXPECT_EQ(valeur(u("SELECT \"Densité\" FROM liquide WHERE rowid = 1")).toString(), QStringLiteral("0.95"));
  // Two equal rows stay two rows: a write touches one.
  executer(u("INSERT INTO liquide SELECT * FROM liquide WHERE rowid = 1"));
  f->rafraichir();
  f->aller(f->editeur().lignes() - 1);
  f->boite(0)->setText(QStringLiteral("DOUBLE"));
  EXPECT_TRUE(f->enregistrer());
  EXPECT_EQ(valeur(u("SELECT count(*) FROM liquide WHERE \"Nom Français\" = 'DOUBLE'")).toInt(), 1);
}

TEST_F(Editeurs, IsoCoefficientLeftEmptyBecomesASpaceAndAMissingValue) {
  FeuilleEditeur* f = ouvrir(QStringLiteral("Feuille_isocoeff"));
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->findChild<QLabel*>(QStringLiteral("Label_info_kdr")));
  auto* enregistre = f->findChild<QLabel*>(QStringLiteral("Label_enregistre"));
  ASSERT_TRUE(enregistre);
  EXPECT_TRUE(enregistre->isHidden());
  f->boite(0)->clear();
  EXPECT_EQ(f->boite(0)->text(), QStringLiteral(" "));
  QTest::mouseClick(f->bouton(ActionEditeur::Enregistrer), Qt::LeftButton);
  EXPECT_FALSE(enregistre->isHidden());
  EXPECT_EQ(valeur(QStringLiteral("SELECT GAZ FROM iso_coeffecoul")).toString(), QStringLiteral(" "));
  const auto ligne = tables_reference().coefficients(TableCoefficients::IsoCoeffecoul);
  ASSERT_TRUE(ligne);
  EXPECT_FALSE(ligne->gaz.has_value());
  EXPECT_TRUE(ligne->vapeur.has_value());
}

TEST_F(Editeurs, CompanyNameKeptInUpperCase) {
  FeuilleEditeur* f = ouvrir(QStringLiteral("Feuille_personalisationi"));
  ASSERT_NE(f, nullptr);
  QLineEdit* societe = f->findChild<QLineEdit*>(QStringLiteral("txtFields_3"));
  ASSERT_EQ(societe, f->boite(0));
  societe->clear();
  societe->setFocus();
  QTest::keyClicks(societe, QStringLiteral("abc"));
  EXPECT_EQ(societe->text(), QStringLiteral("ABC"));
  societe->setText(QStringLiteral("def"));
  QTest::keyClicks(f->boite(1), QStringLiteral("x"));
  EXPECT_EQ(societe->text(), QStringLiteral("DEF"));
  f->boite(4)->clear();
  EXPECT_TRUE(f->enregistrer());
  EXPECT_EQ(valeur(u("SELECT \"Societé\" FROM \"Personalisation\"")).toString(), QStringLiteral("DEF"));
  EXPECT_TRUE(valeur(u("SELECT \"Email\" FROM \"Personalisation\"")).isNull());
  EXPECT_EQ(f->bouton(ActionEditeur::Ajouter), nullptr);
  EXPECT_EQ(f->bouton(ActionEditeur::Supprimer), nullptr);
}

TEST_F(Editeurs, WarningsOpenTheirEditor) {
  const struct {
    const char* fenetre;
    const char* api_520;
    const char* editeur;
    int message;
  } cas[] = {{"Feuille_coefficient", "2", "Feuille_api520av", 817},
             {"Feuille_coefficient", "4", "Feuille_isocoeff", 550},
             {"Feuille_tableasme", "2", "Feuille_sectapi", 519},
             {"Feuille_tablesociete", "1", "Feuille_personalisationi", 520}};
  for (const auto& c : cas) {
    article_courant.api_520 = QLatin1String(c.api_520);
    ASSERT_TRUE(ouvrir_fenetre(QLatin1String(c.fenetre)));
    auto* w = qobject_cast<QWidget*>(RegistreFenetres::instance().fenetre(QLatin1String(c.fenetre)));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Label1"))->text(), chaine(c.message));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Cmd_table")), Qt::LeftButton);
    EXPECT_TRUE(RegistreFenetres::instance().chargee(QLatin1String(c.editeur))) << c.fenetre << c.api_520;
    RegistreFenetres::instance().decharger(QLatin1String(c.editeur));
    QTest::keyClick(w, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(RegistreFenetres::instance().chargee(QLatin1String(c.fenetre)));
  }
  EXPECT_TRUE(bulles.empty());
}

// The company record's warning wears an English title in the English interface.
TEST_F(Editeurs, TheCompanyWarningsTitleFollowsTheLanguage) {
  for (const char* langue : {"F", "A"}) {
    definir_langue(QLatin1String(langue));
    ASSERT_TRUE(ouvrir_fenetre(QStringLiteral("Feuille_tablesociete")));
    auto* w = qobject_cast<QWidget*>(RegistreFenetres::instance().fenetre(QStringLiteral("Feuille_tablesociete")));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), langue[0] == 'F' ? QStringLiteral("Table de personalisation")
                                                 : QStringLiteral("Company data table"));
    QTest::keyClick(w, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  definir_langue(QStringLiteral("F"));
}

TEST_F(Editeurs, MissingTableIsReported) {
  executer(QStringLiteral("DROP TABLE sectapi"));
  EXPECT_TRUE(ouvrir_fenetre(QStringLiteral("Feuille_sectapi")));
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_sectapi")));
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_TRUE(bulles[0].texte.contains(QStringLiteral("sectapi")));
}

}  // namespace

// Escape closes every editor like its close button; a record typed and not saved is offered
// for saving first.
TEST_F(Editeurs, EchapFermeChaqueEditeur) {
  for (const char* nom : {"Feuille_gazs", "Feuille_liquide", "Feuille_mini", "Feuille_minitaragesoufflet",
                          "Feuille_api520av", "Feuille_isocoeff", "Feuille_sectapi", "Feuille_pays",
                          "Feuille_personalisationi"}) {
    FeuilleEditeur* f = ouvrir(QLatin1String(nom));
    ASSERT_NE(f, nullptr) << nom;
    // From a box, where the record's own undo used to take the key.
    QWidget* cible = f;
    for (QLineEdit* b : f->findChildren<QLineEdit*>()) {
      if (b->isEnabled()) {
        cible = b;
        break;
      }
    }
    QTest::keyClick(cible, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(RegistreFenetres::instance().chargee(QLatin1String(nom))) << nom;
  }
  EXPECT_TRUE(questions.isEmpty());
  // Typed and not saved: the user is asked; "Non" keeps the window and what was typed.
  FeuilleEditeur* f = ouvrir(QStringLiteral("Feuille_pays"));
  ASSERT_NE(f, nullptr);
  f->boite(0)->setFocus();
  QTest::keyClicks(f->boite(0), QStringLiteral("x"));
  reponse = false;
  QTest::keyClick(f->boite(0), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(questions.size(), 1);
  ASSERT_TRUE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_pays")));
  EXPECT_TRUE(f->boite(0)->text().endsWith(QLatin1Char('x')));
  reponse = true;
  QTest::keyClick(f->boite(0), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_pays")));
}
