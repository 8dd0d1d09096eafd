// Reference databases with damage that no read reports: a leaf page whose first cell pointer
// points at another cell of the page gives one row twice and loses another, and a damaged
// schema makes every table look missing. The program checks these files as it opens them,
// refuses them, and says damage, naming the file, in the interface language.
#include <gtest/gtest.h>

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "common/base.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "common/tables_reference.h"
#include "affaire/article.h"
#include "quotation/accessoires.h"
#include "sizing/coefficients.h"
#include "shell/demarrage.h"
#include "sizing/limites.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"
#include "twophase/donnees_cas.h"
#include "twophase/recherches.h"
#include "twophase/tables_diphasiques.h"

using namespace orifex;

namespace {

QString chemin_reference() { return RenvoiChemin(QStringLiteral("orifex.mdb")); }

class BasesEndommagees : public ::testing::Test {
 protected:
  void SetUp() override {
    test::remettre_etat_initial();
    recharger_tables_reference();
  }
  void TearDown() override {
    recharger_tables_reference();
    langue_programme().ecran = 100;
  }
  test::Environnement env{QStringLiteral(ORIFEX_REFERENCE_DB)};
};

// molier of the shipped database with its first cell pointer moved: the rows read without
// error, and only the check at opening refuses the file. Start-up says so; every table read
// from it refuses, its reason the damage of orifex.mdb.
TEST_F(BasesEndommagees, LeMolierAuPointeurDeplaceEstRefuseALOuverture) {
  ASSERT_TRUE(probleme_base_reference().isEmpty());
  ASSERT_TRUE(lignes_reference({}, QStringLiteral("molier")).has_value());
  recharger_tables_reference();
  db::fermer_connexion_programme();
  ASSERT_TRUE(test::deplacer_pointeur_cellule(chemin_reference(), QStringLiteral("molier"), 0));
  {
    db::Connexion c = db::Connexion::ouvrir(chemin_reference());
    ASSERT_TRUE(c.lignes(QStringLiteral("molier")).has_value()) << "reads without error";
  }

  const QString depart = probleme_base_reference();
  EXPECT_TRUE(depart.contains(QDir::toNativeSeparators(chemin_reference()))) << depart.toStdString();
  EXPECT_TRUE(depart.contains(QStringLiteral("est endommagée"))) << depart.toStdString();

  for (const char* table : {"molier", "sectapi"}) {
    SCOPED_TRACE(table);
    EXPECT_FALSE(lignes_reference({}, QLatin1String(table)).has_value());
    const QString refus = refus_table_reference(QLatin1String(table));
    EXPECT_TRUE(refus.contains(QLatin1String(table))) << refus.toStdString();
    EXPECT_TRUE(refus.contains(QStringLiteral("orifex.mdb est endommagé"))) << refus.toStdString();
  }
  // The file given by its path is checked as well.
  EXPECT_FALSE(lignes_reference(chemin_reference(), QStringLiteral("molier")).has_value());
}

// orifex.mdb found sound when the program's connection opened, then replaced in place by a
// damaged copy with its times put back: the next first read of a table checks the file again
// and refuses it, where it read sectapi with D lost and E twice. A table already in memory
// came from the sound file and stays.
TEST_F(BasesEndommagees, UnFichierRemplaceApresOuvertureEstVerifieALaLectureSuivante) {
  ASSERT_TRUE(lignes_reference({}, QStringLiteral("molier")).has_value());
  QTemporaryDir d;
  const QString copie = d.filePath(QStringLiteral("orifex.mdb"));
  ASSERT_TRUE(QFile::copy(chemin_reference(), copie));
  ASSERT_TRUE(test::deplacer_pointeur_cellule(copie, QStringLiteral("sectapi"), 0));
  {
    // What the copy reads without a check: one symbol twice, and one fewer.
    db::Connexion c = db::Connexion::ouvrir(copie);
    const auto lignes = c.lignes(QStringLiteral("sectapi"));
    ASSERT_TRUE(lignes.has_value());
    QStringList symboles;
    for (const QSqlRecord& l : *lignes) {
      symboles << l.value(QStringLiteral("Symbol buse")).toString();
    }
    ASSERT_EQ(symboles.removeDuplicates(), 1) << symboles.join(QLatin1Char(' ')).toStdString();
    ASSERT_FALSE(symboles.contains(QStringLiteral("D")));
  }
  ASSERT_TRUE(test::copier_en_place(copie, chemin_reference()));

  EXPECT_FALSE(lignes_reference({}, QStringLiteral("sectapi")).has_value());
  const QString refus = refus_table_reference(QStringLiteral("sectapi"));
  EXPECT_TRUE(refus.contains(QStringLiteral("sectapi"))) << refus.toStdString();
  EXPECT_TRUE(refus.contains(QStringLiteral("orifex.mdb est endommagé"))) << refus.toStdString();
  // A table read before the copy is not kept from the old file either: no calculation mixes
  // two files (this assertion once kept molier from the sound file).
  EXPECT_FALSE(lignes_reference({}, QStringLiteral("molier")).has_value());
  EXPECT_TRUE(raison_table_reference(QStringLiteral("molier"))
                  .contains(QStringLiteral("orifex.mdb est endommagé")))
      << raison_table_reference(QStringLiteral("molier")).toStdString();
}

// The same damaged copy put back as `cp -p` puts back a backup of this very file: same inode,
// times restored, and the same change counter, so that SQLite keeps the pages the program's
// connection holds from the sound file. The check reads the file itself: minitaragesoufflet is
// refused, where the check through the old pages passed, the file was taken as sound, and
// the next connection read row E twice and D not at all (a bellows minimum of 1.5 where 3.5 is
// due). A connection opened before the copy, and one opened after, refuse it alike.
TEST_F(BasesEndommagees, UneCopieAuMemeCompteurRemiseSurLeFichierOuvertEstRefusee) {
  ASSERT_TRUE(lignes_reference({}, QStringLiteral("molier")).has_value());
  db::Connexion avant = db::Connexion::ouvrir_verifiee(chemin_reference());
  ASSERT_TRUE(avant.ok()) << avant.erreur().toStdString();
  ASSERT_TRUE(avant.lignes(QStringLiteral("minitaragesoufflet")).has_value());
  QTemporaryDir d;
  const QString copie = d.filePath(QStringLiteral("orifex.mdb"));
  ASSERT_TRUE(QFile::copy(chemin_reference(), copie));
  ASSERT_TRUE(
      test::deplacer_pointeur_cellule(copie, QStringLiteral("minitaragesoufflet"), 0));
  ASSERT_TRUE(test::copier_en_place(copie, chemin_reference(), false));

  EXPECT_FALSE(avant.verifier());
  EXPECT_EQ(avant.panne(), db::Panne::Endommagee);
  EXPECT_FALSE(lignes_reference({}, QStringLiteral("minitaragesoufflet")).has_value());
  const QString refus = raison_table_reference(QStringLiteral("minitaragesoufflet"));
  EXPECT_TRUE(refus.contains(QStringLiteral("orifex.mdb est endommagé"))) << refus.toStdString();
  recharger_tables_reference();
  EXPECT_FALSE(lignes_reference({}, QStringLiteral("minitaragesoufflet")).has_value());
  EXPECT_FALSE(db::Connexion::ouvrir_verifiee(chemin_reference()).ok());
}

// A new orifex.mdb renamed over the open one, as installers put a version in place: the tables
// are read from the new file, checked, where the connection went on reading the old, unlinked
// file. A sound new file gives its own rows, also for a table held from before; a damaged one
// (a row twice and one lost in sectapi, no read error) is refused.
TEST_F(BasesEndommagees, UnFichierRenommeSurLOuvertEstLuEtVerifie) {
  for (const bool endommage : {false, true}) {
    SCOPED_TRACE(endommage ? "damaged" : "sound");
    recharger_tables_reference();
    const auto avant = lignes_reference({}, QStringLiteral("molier"));
    ASSERT_TRUE(avant.has_value());
    const QString nouveau = chemin_reference() + QStringLiteral(".nouveau");
    QFile::remove(nouveau);
    ASSERT_TRUE(QFile::copy(chemin_reference(), nouveau));
    {
      db::Connexion c = db::Connexion::ouvrir(nouveau);
      ASSERT_TRUE(c.executer(QStringLiteral("DELETE FROM molier WHERE rowid = (SELECT max(rowid) "
                                            "FROM molier)")));
    }
    if (endommage) {
      ASSERT_TRUE(test::deplacer_pointeur_cellule(nouveau, QStringLiteral("sectapi"), 0));
    }
    ASSERT_EQ(::rename(QFile::encodeName(nouveau).constData(),
                       QFile::encodeName(chemin_reference()).constData()),
              0);

    const auto sectapi = lignes_reference({}, QStringLiteral("sectapi"));
    const auto molier = lignes_reference({}, QStringLiteral("molier"));
    if (endommage) {
      EXPECT_FALSE(sectapi.has_value());
      EXPECT_FALSE(molier.has_value());
      const QString refus = refus_table_reference(QStringLiteral("sectapi"));
      EXPECT_TRUE(refus.contains(QStringLiteral("orifex.mdb est endommagé"))) << refus.toStdString();
    } else {
      EXPECT_TRUE(sectapi.has_value());
      ASSERT_TRUE(molier.has_value());
      EXPECT_EQ(molier->size(), avant->size() - 1);
    }
  }
}

// Seat materials (matierejointtorique) with one cell pointer moved: unchecked, the list gave
// "HNBR" twice and "Nitrile NBR" not at all, without a word. The accessories read the file
// checked: the list and the seat limits are refused, the damage of orifex.mdb named.
TEST_F(BasesEndommagees, LesMatieresDeJointDUneBaseEndommageeSontRefusees) {
  db::fermer_connexion_programme();
  const QString table = QStringLiteral("matierejointtorique");
  ASSERT_TRUE(test::deplacer_pointeur_cellule(chemin_reference(), table, 0));
  {
    db::Connexion c = db::Connexion::ouvrir(chemin_reference());
    const auto lignes = c.lignes(table);
    ASSERT_TRUE(lignes.has_value()) << "reads without error";
    QStringList matieres;
    for (const QSqlRecord& l : *lignes) matieres << l.value(QStringLiteral("matiere")).toString();
    ASSERT_EQ(matieres.removeDuplicates(), 1) << matieres.join(QLatin1Char(' ')).toStdString();
  }
  for (const int ecran : {100, 1100}) {
    SCOPED_TRACE(ecran);
    langue_programme().ecran = ecran;
    const QString endommage = ecran == 100 ? QStringLiteral("orifex.mdb est endommagé")
                                           : QStringLiteral("orifex.mdb is damaged");
    const ListeReference liste = liste_matieres(table);
    EXPECT_TRUE(liste.lignes.isEmpty()) << liste.lignes.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(liste.erreur.contains(table)) << liste.erreur.toStdString();
    EXPECT_TRUE(liste.erreur.contains(endommage)) << liste.erreur.toStdString();
    QString erreur;
    EXPECT_TRUE(joints_toriques(&erreur).isEmpty());
    EXPECT_TRUE(erreur.contains(endommage)) << erreur.toStdString();
  }
}

// A damaged page of the schema: the tables cannot be listed, which read without the check as
// an empty database ("est vide"), a rating table "absent", a coefficient table to complete or
// api52093 "missing or 0". Each says the file is damaged instead, in either language.
TEST_F(BasesEndommagees, UnSchemaEndommageEstDitEndommageEtNonVideOuAbsent) {
  db::fermer_connexion_programme();
  ASSERT_TRUE(test::endommager_feuille(chemin_reference(), QStringLiteral("sqlite_schema"), 0));
  const struct {
    int ecran;
    const char* endommage;
    QStringList exclus;
  } langues[] = {
      {100, "orifex.mdb est endommagé", {"est vide", "est absente", "manque", "compléter"}},
      {1100, "orifex.mdb is damaged", {"is empty", "is missing", "complete"}},
  };
  for (const auto& l : langues) {
    SCOPED_TRACE(l.ecran);
    langue_programme().ecran = l.ecran;
    recharger_tables_reference();
    QStringList messages;
    messages << probleme_base_reference();
    lignes_reference({}, QStringLiteral("deuswcb1"));
    messages << message_table_absente(0, QStringLiteral("deuswcb1")).texte_libre;
    for (const char* code : {"2", "1"}) {
      ArticleCourant a;
      a.api_520 = QLatin1String(code);
      a.api_526 = QStringLiteral("95");
      a.fluide = QStringLiteral("Gaz");
      const ControleTable c = lecture_kd(a, QStringLiteral("GAZ"));
      ASSERT_FALSE(c.ok());
      ASSERT_FALSE(c.compte_rendu.messages.isEmpty());
      messages << c.compte_rendu.messages.first().texte_affiche();
    }
    for (const QString& m : messages) {
      EXPECT_TRUE(m.contains(QString::fromUtf8(l.endommage)) ||
                  m.contains(l.ecran == 100 ? QStringLiteral("est endommagée")
                                            : QStringLiteral("is damaged")))
          << m.toStdString();
      for (const QString& x : l.exclus) EXPECT_FALSE(m.contains(x)) << m.toStdString();
      EXPECT_FALSE(m.contains(QStringLiteral("malformed"))) << m.toStdString();
    }
  }
}

// diphasique.mdb with a damaged schema page, or a moved cell pointer in hc: the lookup says the
// file is damaged, never "La table hc manque", and never reads hc's rows.
TEST_F(BasesEndommagees, DiphasiqueEndommageeNeDitPasQuUneTableManque) {
  const QString source = QStringLiteral(ORIFEX_BIN_DIR "/diphasique.mdb");
  const struct {
    const char* nom;
    bool (*endommager)(const QString&, const QString&, int);
    const char* table;
  } cas[] = {{"schema", &test::endommager_feuille, "sqlite_schema"},
             {"moved cell pointer", &test::deplacer_pointeur_cellule, "hc"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    QTemporaryDir d;
    const QString copie = d.filePath(QStringLiteral("diphasique.mdb"));
    ASSERT_TRUE(QFile::copy(source, copie));
    ASSERT_TRUE(c.endommager(copie, QLatin1String(c.table), 0));
    for (const auto acces : {diphasique::TablesDiphasiquesBase::Acces::garder,
                             diphasique::TablesDiphasiquesBase::Acces::ouvrir_a_chaque_lecture}) {
      diphasique::TablesDiphasiquesBase tables(copie, acces);
      diphasique::DonneesCas donnees;
      donnees.omega = 2;
      const diphasique::IssueRecherche r = diphasique::recherche_hc(donnees, tables);
      EXPECT_FALSE(r.ok);
      EXPECT_TRUE(r.message.contains(QStringLiteral("diphasique.mdb"))) << r.message.toStdString();
      EXPECT_TRUE(r.message.contains(QStringLiteral("endommagé"))) << r.message.toStdString();
      EXPECT_FALSE(r.message.contains(QStringLiteral("manque"))) << r.message.toStdString();
      EXPECT_FALSE(r.message.contains(QStringLiteral("malformed"))) << r.message.toStdString();
    }
    db::fermer_connexion_programme(copie);
  }
}

}  // namespace
