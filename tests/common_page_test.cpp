// The page-drawing layer: print position and columns on the recording page, the PDF back end
// (text found in the file, nothing left behind by a failed job), the printer service.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "common/impression.h"
#include "common/page.h"
#include "common/services.h"

using namespace orifex;
using namespace orifex::impression;

// Arial 10 gives 100 per character, so "Ab" written at x 500 ends at 700, and tab(5) lands at 500
// + 4 × 100 = 900. ecrire_ligne then goes back to the margin and down one 230 line, from y 1000 to
// 1230.
TEST(PageEnregistree, PrintAndColumnsFollowTheCurrentFont) {
  PageEnregistree p;
  p.definir_police({.nom = "Arial", .taille = 10});  // 100 twips per character, 230 a line
  p.marge_gauche(500);
  p.placer(500, 1000);
  p.ecrire("Ab");
  EXPECT_DOUBLE_EQ(p.x(), 700);
  p.tab(5);  // column 5: four characters from the margin
  EXPECT_DOUBLE_EQ(p.x(), 900);
  p.ecrire_ligne("cd");
  EXPECT_DOUBLE_EQ(p.x(), 500);
  EXPECT_DOUBLE_EQ(p.y(), 1230);
  // A column already passed goes to the next line first.
  p.ecrire("0123456789");
  // "0123456789" leaves x at 1500, past column 3 at 700. tab(3) therefore drops one line to y 1460
  // before moving to x 700.
  p.tab(3);
  EXPECT_DOUBLE_EQ(p.x(), 700);
  EXPECT_DOUBLE_EQ(p.y(), 1460);
  // trouver gives the position where "cd" began, (900, 1000), not where the pen stood after its
  // line ended.
  ASSERT_NE(p.trouver("cd"), nullptr);
  EXPECT_DOUBLE_EQ(p.trouver("cd")->x, 900);
  EXPECT_DOUBLE_EQ(p.trouver("cd")->y, 1000);

  p.gras(true);
  // The text is placed so that it ends at x 5000: six characters × 100 = 600 wide, so it starts at
  // 4400. Turning bold on leaves the width here unchanged.
  p.ecrire_droite(5000, 2000, "droite");
  EXPECT_DOUBLE_EQ(p.trouver("droite")->x, 4400);
  EXPECT_TRUE(p.trouver("droite")->police.gras);
  // "abcd" is 400 wide, centred on 5000, so it starts at 4800.
  p.ecrire_centre(5000, 2500, "abcd");
  EXPECT_DOUBLE_EQ(p.trouver("abcd")->x, 4800);
}

// nouvelle_page and fin_document each open a fresh page. "un", "deux" and "copie" fill pages 1 to
// 3 across two documents, and page numbers run on from the first document into the second.
TEST(PageEnregistree, PagesAndDocumentsAreCounted) {
  PageEnregistree p;
  p.ecrire_ligne("un");
  EXPECT_TRUE(p.nouvelle_page());
  EXPECT_EQ(p.numero_page(), 2);
  EXPECT_DOUBLE_EQ(p.y(), 0);
  p.ecrire_ligne("deux");
  EXPECT_TRUE(p.fin_document());
  p.ecrire_ligne("copie");
  EXPECT_TRUE(p.fin_document());
  EXPECT_EQ(p.pages(), 3);
  EXPECT_EQ(p.documents(), 2);
  EXPECT_EQ(p.textes(2), QStringList{"deux"});
}

// A picture that cannot be read returns false, sets erreur and records no trace.
TEST(PageEnregistree, MissingPictureIsReportedAndNothingDrawn) {
  PageEnregistree p;
  EXPECT_FALSE(p.image("/nonexistent/logo.png", 0, 0));
  EXPECT_FALSE(p.erreur().isEmpty());
  EXPECT_TRUE(p.traces().isEmpty());
}

namespace {
// Reads a PDF's text through the external pdftotext tool, keeping the layout. If the tool has not
// finished within 30 s this returns an empty string, so the checks that follow fail instead of
// hanging.
QString texte_pdf(const QString& chemin) {
  QProcess pdftotext;
  pdftotext.start("pdftotext", {"-layout", chemin, "-"});
  if (!pdftotext.waitForFinished(30000)) return {};
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}
}  // namespace

TEST(PdfPage, WritesTheTextOnTwoPages) {
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath("essai.pdf");
  const IssueImpression r = imprimer_pdf(chemin, "Essai", [](Page& p) {
    p.definir_police({.nom = "Arial", .taille = 12, .gras = true});
    p.placer(1440, 1440);
    p.ecrire_ligne("FICHE TECHNIQUE");
    p.cadre(1000, 1000, 10000, 3000);
    p.nouvelle_page();
    p.placer(1440, 1440);
    p.ecrire_ligne(QStringLiteral("Débit 1818.51 kg/h"));
    return p.fin_document();
  });
  ASSERT_EQ(r.resultat, ResultatImpression::imprime) << r.message.toStdString();
  ASSERT_TRUE(QFile::exists(chemin));
  // Once the job succeeds, no ".part" file is left beside the PDF.
  EXPECT_FALSE(QFile::exists(chemin + ".part"));
  const QString texte = texte_pdf(chemin);
  EXPECT_TRUE(texte.contains("FICHE TECHNIQUE")) << texte.toStdString();
  EXPECT_TRUE(texte.contains(QStringLiteral("Débit 1818.51 kg/h")));
  // pdftotext ends each page with a form feed, so two pages give exactly two.
  EXPECT_EQ(texte.count('\f'), 2);
}

TEST(PdfPage, AFailedJobLeavesNoFile) {
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath("rate.pdf");
  const IssueImpression r = imprimer_pdf(chemin, "Essai", [](Page& p) {
    p.ecrire_ligne("moitié");
    return false;
  });
  EXPECT_EQ(r.resultat, ResultatImpression::echec);
  EXPECT_FALSE(r.message.isEmpty());
  // A job whose callback returns false leaves the folder with no file at all, not even a partial
  // one.
  EXPECT_TRUE(QDir(dossier.path()).entryList(QDir::Files).isEmpty());

  // A folder that does not exist also gives echec.
  const IssueImpression r2 =
      imprimer_pdf("/nonexistent/dossier/x.pdf", "Essai", [](Page&) { return true; });
  EXPECT_EQ(r2.resultat, ResultatImpression::echec);
}

TEST(Imprimante, WithoutAPrinterPrintingFailsWithAMessage) {
  PorteeServices portee;
  const IssueImpression r = imprimer("Essai", [](Page&) { return true; });
  EXPECT_EQ(r.resultat, ResultatImpression::echec);
  EXPECT_FALSE(r.message.isEmpty());

  PageEnregistree page;
  // Print jobs are sent to the recording page through executer, so the text the job writes can be
  // read back from page.
  services().imprimante = [&](const DemandeImpression&, const TravailImpression& t) {
    return executer(page, t);
  };
  EXPECT_EQ(imprimer("Essai", [](Page& p) { p.ecrire_ligne("x"); return p.fin_document(); }).resultat,
            ResultatImpression::imprime);
  EXPECT_EQ(page.textes(), QStringList{"x"});
}

TEST(PdfPage, PaperOnItsSideSwapsWidthAndHeight) {
  QTemporaryDir dossier;
  double largeur = 0, hauteur = 0;
  // With landscape paper, the page reports the A4 height as its width and the A4 width as its
  // height, within 2 units.
  const IssueImpression r = imprimer_pdf(dossier.filePath("paysage.pdf"),
                                         {"Liste", QPageLayout::Landscape}, [&](Page& p) {
                                           largeur = p.largeur();
                                           hauteur = p.hauteur();
                                           p.ecrire_ligne("x");
                                           return p.fin_document();
                                         });
  ASSERT_EQ(r.resultat, ResultatImpression::imprime);
  EXPECT_NEAR(largeur, A4_HAUTEUR, 2);
  EXPECT_NEAR(hauteur, A4_LARGEUR, 2);
}
