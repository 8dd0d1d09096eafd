// The company record that heads every document gives the company's name and address, or no
// document is printed, the same way whatever keeps it from doing so; and the table of the
// workstation letters, without which no quotation can be saved, is said missing at start.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "affaire/article.h"
#include "common/base.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "documents/fiche_technique.h"
#include "documents/impressions.h"
#include "shell/demarrage.h"
#include "tests/support/outils_test.h"

using namespace orifex;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Runs `sql` on the database `chemin`, closing it after.
void executer(const QString& chemin, const QString& sql) {
  {
    db::Connexion c = db::Connexion::ouvrir(chemin);
    ASSERT_TRUE(c.ok()) << c.erreur().toStdString();
    ASSERT_TRUE(c.executer(sql)) << c.erreur().toStdString();
  }
  db::fermer_connexion_programme();
}

// Every way the record cannot give the company's name and address refuses the document before
// anything is printed, saying why in the interface language; orifex.mdb missing and damaged
// say it the same way. They used to print a blank company without a word (no row, a column
// missing, an empty name) or the missing file as an empty table.
TEST(FicheSociete, ARecordWithoutNameOrAddressRefusesEveryDocument) {
  struct Cas {
    const char* nom;
    std::function<void(const QString&)> abimer;
    const char* francais;
    const char* anglais;
  };
  const Cas cas[] = {
      {"no row", [](const QString& b) { executer(b, u("DELETE FROM Personalisation")); },
       "aucune ligne", "no row"},
      {"empty name",
       [](const QString& b) { executer(b, u("UPDATE Personalisation SET \"Societé\" = '  '")); },
       "nom de la société", "company name"},
      {"no address",
       [](const QString& b) { executer(b, u("UPDATE Personalisation SET Adresse = NULL")); },
       "adresse", "address"},
      {"missing column",
       [](const QString& b) { executer(b, u("ALTER TABLE Personalisation DROP COLUMN Telephone")); },
       "« Telephone » manque", "\"Telephone\" is missing"},
      {"missing table", [](const QString& b) { executer(b, u("DROP TABLE Personalisation")); },
       "Personalisation manque", "Personalisation is missing"},
      {"missing database", [](const QString& b) { QFile::remove(b); }, "orifex.mdb",
       "orifex.mdb"},
      {"damaged database",
       [](const QString& b) {
         ASSERT_TRUE(test::endommager_feuille(b, QStringLiteral("Personalisation"), 0));
       },
       "orifex.mdb", "orifex.mdb"},
  };
  for (const Cas& c : cas) {
    for (const char* langue : {"F", "A"}) {
      SCOPED_TRACE(std::string(c.nom) + " " + langue);
      test::Environnement env;
      definir_langue(u(langue));
      const QString base = RenvoiChemin(QStringLiteral("orifex.mdb"));
      ASSERT_TRUE(documents::lire_societe().presente) << "the fixture's record is whole";
      c.abimer(base);
      db::fermer_connexion_programme();
      const documents::Societe s = documents::lire_societe();
      EXPECT_FALSE(s.presente);
      const QString message = documents::message_societe_refusee(s);
      const bool anglais = langue == std::string("A");
      EXPECT_TRUE(message.contains(anglais ? u("The company record") : u("La fiche de la société")))
          << message.toStdString();
      EXPECT_TRUE(message.contains(anglais ? u(c.anglais) : u(c.francais))) << message.toStdString();
      // Said before anything is printed, by the print road itself.
      ArticleCourant a;
      a.offre_courante = QStringLiteral("OF000001_A");
      a.item = QStringLiteral("1");
      const IssueImpression i = documents::imprimer_fiche(a);
      EXPECT_EQ(i.resultat, ResultatImpression::echec);
      EXPECT_EQ(i.message, message);
    }
  }
  definir_langue(QStringLiteral("F"));
}

// The table of the letters in use is one the start needs, as the counter and the orifices
// are: its absence is said, naming it, where it was silent.
TEST(FicheSociete, AMissingLetterTableIsSaidAtStart) {
  for (const char* langue : {"F", "A"}) {
    SCOPED_TRACE(langue);
    test::Environnement env;
    definir_langue(u(langue));
    EXPECT_EQ(probleme_base_reference(), QString());
    executer(RenvoiChemin(QStringLiteral("orifex.mdb")), u("DROP TABLE initiale"));
    const QString m = probleme_base_reference();
    EXPECT_TRUE(m.contains(QStringLiteral("initiale"))) << m.toStdString();
    EXPECT_TRUE(m.contains(langue == std::string("A") ? u("lacks the tables")
                                                      : u("n'a pas les tables")))
        << m.toStdString();
  }
  definir_langue(QStringLiteral("F"));
}

}  // namespace
