// The quotation browser with the real data-sheet window behind it: the item printed or shown
// is the clicked item of the clicked quotation, even when another quotation has an item with
// the same number.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "common/base.h"
#include "common/chemins.h"
#include "common/impression.h"
#include "common/page.h"
#include "common/services.h"
#include "documents/ui/installation.h"
#include "quotation/offres.h"
#include "quotation/ui/feuille_treeview.h"
#include "quotation/ui/installation.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "tests/quotation_exemple.h"
#include "tests/support/outils_test.h"

using namespace orifex;

namespace {

class NavigateurEtFiche : public ::testing::Test {
 protected:
  void SetUp() override {
    test::article_air();
    test::creer_base_offres();
    // Item 1 of OF12_A, then a copy of that quotation as OF13_A whose item 1 is another valve.
    article_courant.item = QStringLiteral("1");
    article_courant.repere = QStringLiteral("PSV-DOUZE");
    // The item is created and then saved under the same date, and the save must report Enregistre
    // so that OF12_A holds item 1 before it is copied.
    creatable(article_courant, etat_programme, QDate(2024, 5, 17));
    ASSERT_EQ(enregtable(article_courant, etat_programme, QDate(2024, 5, 17)).issue,
              IssueEnregistrement::Enregistre);
    db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE \"OF13_A\" AS SELECT * FROM \"OF12_A\"")));
    // With no WHERE clause every copied row gets the new repère and quotation number, so OF13_A's
    // item 1 differs from OF12_A's only by these values.
    ASSERT_TRUE(c.executer(QString::fromUtf8("UPDATE \"OF13_A\" SET \"Repère\" = 'PSV-TREIZE', "
                                             "\"Numoffre\" = 'OF13_A'")));
    // Each gif next to the test binary is copied to the path RenvoiChemin gives for its name,
    // where the windows can find it.
    for (const QString& f : QDir(QStringLiteral(ORIFEX_BIN_DIR)).entryList({QStringLiteral("*.gif")}))
      QFile::copy(QStringLiteral(ORIFEX_BIN_DIR "/") + f, RenvoiChemin(f));

    // Printing goes to the recorded page instead of a printer, so the test can read back each
    // printed text.
    services().imprimante = [this](const DemandeImpression&, const TravailImpression& t) {
      return executer(page, t);
    };
    // Both window sets are installed before opening, since the tree view is looked up by name in
    // the same registry.
    installer_fenetres_quotation(services().fenetres);
    installer_fenetres_documents(services().fenetres);
    ASSERT_TRUE(ouvrir_fenetre(fenetres::Feuille_treeview));
    f = qobject_cast<Feuille_treeview*>(services().fenetres.fenetre(fenetres::Feuille_treeview));
    ASSERT_NE(f, nullptr);
    f->show();
  }
  void TearDown() override {
    // Every loaded window is unloaded, and deferred deletions are flushed so the windows are
    // destroyed before the program connection closes.
    for (const QString& n : services().fenetres.chargees()) services().fenetres.decharger(n);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    db::fermer_connexion_programme();
  }

  // Clicks the quotation node and returns its child named "1___" plus that quotation's repère,
  // e.g. "1___PSV-TREIZE" under OF13_A; the caller checks the index is valid.
  QModelIndex item(const char* offre) {
    const QModelIndex o = f->noeud(QLatin1String(offre));
    f->TreeView1->expand(o);
    f->cliquer_noeud(o);
    const QString repere = QLatin1String(offre) == QLatin1String("OF13_A")
                               ? QStringLiteral("1___PSV-TREIZE")
                               : QStringLiteral("1___PSV-DOUZE");
    return f->noeud(repere, o);
  }

  test::Environnement env;
  PorteeServices portee_;
  impression::PageEnregistree page;
  Feuille_treeview* f = nullptr;
};

}  // namespace

TEST_F(NavigateurEtFiche, PrintButtonPrintsTheClickedQuotationsItem) {
  // OF13_A runs first, so a print that kept the earlier quotation's item would fail on OF12_A.
  for (const char* offre : {"OF13_A", "OF12_A"}) {
    SCOPED_TRACE(offre);
    const int avant = page.documents();
    const QModelIndex i = item(offre);
    ASSERT_TRUE(i.isValid());
    f->cliquer_noeud(i);
    QTest::mouseClick(f->bouton(8), Qt::LeftButton);
    ASSERT_EQ(page.documents(), avant + 1);
    QStringList textes;
    for (const impression::Trace& t : page.traces())
      if (t.genre == impression::Trace::Genre::texte && t.page > avant) textes << t.texte;
    const QString attendu = QLatin1String(offre) == QLatin1String("OF13_A")
                                ? QStringLiteral("PSV-TREIZE")
                                : QStringLiteral("PSV-DOUZE");
    const QString autre = attendu == QStringLiteral("PSV-TREIZE") ? QStringLiteral("PSV-DOUZE")
                                                                   : QStringLiteral("PSV-TREIZE");
    EXPECT_TRUE(textes.join('|').contains(attendu)) << textes.join('|').toStdString();
    // The other quotation's repère must be absent, showing the same item number was not taken from
    // the wrong quotation.
    EXPECT_FALSE(textes.join('|').contains(autre));
  }
}
