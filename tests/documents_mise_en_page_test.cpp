// The printed documents keep every text in its place: nothing overprints a line, a picture, the
// frame or another text, every summary value stands in its column, whatever the font (fixed
// metrics of two widths, and the real fonts of the painting back end), in French and English.
// Also: remarks lines, whole sheets only when a picture is missing, copies from the dialog.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlField>
#include <QTemporaryDir>

#include "common/impression.h"
#include "common/langue.h"
#include "common/page.h"
#include "documents/chargement.h"
#include "documents/fiche_technique.h"
#include "documents/note_page.h"
#include "quotation/offres.h"
#include "affaire/article.h"
#include "tests/quotation_exemple.h"
#include "tests/support/outils_test.h"

using namespace orifex;
using namespace orifex::documents;
using impression::PageEnregistree;
using impression::Trace;

namespace {

const QString kImages = QStringLiteral(ORIFEX_BIN_DIR);

// The fonts a layout is checked with: the recording page's half-size characters, characters a
// fifth wider than that, and the fonts the printer and PDF files use.
enum class Metrique { fixe, large, reelle };
constexpr Metrique kMetriques[] = {Metrique::fixe, Metrique::large, Metrique::reelle};

std::unique_ptr<PageEnregistree> page(Metrique m) {
  auto p = std::make_unique<PageEnregistree>();
  if (m == Metrique::large) p->largeur_caractere(0.6);
  if (m == Metrique::reelle) p->metriques_reelles(true);
  return p;
}

const char* nom(Metrique m) {
  return m == Metrique::fixe ? "fixe" : m == Metrique::large ? "large" : "reelle";
}

// A company whose every field is long: the name of 18 characters and more, a telephone and an
// e-mail that reach the next sign.
OptionsFiche options(int langue) {
  OptionsFiche o;
  o.langue = langue;
  o.dossier = kImages;
  o.societe = {true, QStringLiteral("SOUPAPES ÉLÉGANCE SA"), QStringLiteral("Jean-Baptiste Martin"),
               QStringLiteral("12 avenue des Vannes de Sûreté, 69000 Lyon"),
               QStringLiteral("+33 (0)4 78 12 34 56 78"),
               QStringLiteral("service.commercial@soupapes-elegance.fr"), {}};
  return o;
}

// An item with long texts wherever the sheet has a box: lever, tag, model, remarks of four
// lines, noise and force.
ArticleCourant article_long(const char* fluide, const char* code) {
  test::article_air();
  ArticleCourant a = article_courant;
  a.fluide = QString::fromUtf8(fluide);
  a.api_520 = QString::fromUtf8(code);
  a.nomgaz = QStringLiteral("EAU DE REFROIDISSEMENT");
  a.naturefluide = QStringLiteral("Vapeur surchauffée");
  a.levier = QStringLiteral("Capuchon vissé à levier simple");
  a.visessai = QStringLiteral("Oui");
  a.repere = QStringLiteral("PSV-101-A-ZONE-NORD");
  a.figure = QStringLiteral("*3J4-300-WCB-316L-SPECIAL-EXECUTION-LONGUE");
  a.nom_du_client = QStringLiteral("RAFFINERIE DU SUD-OUEST");
  a.affaire = QStringLiteral("UNITE DE DISTILLATION 12");
  a.date_enregist = QStringLiteral("20261212");
  a.remarques = QStringLiteral("RAL 5015\nLivraison sous 6 semaines\r\nEpreuve hydraulique\r"
                               "Certificat 3.1 des matières");
  a.bruit1 = 139;
  a.bruit30 = 109.5f;
  a.force = 69;
  a.entraxea = QStringLiteral("140");
  a.entraxeb = QStringLiteral("155");
  a.busematiere = QStringLiteral("Acier inoxydable 316L");
  a.clapetmatiere = QStringLiteral("Acier inoxydable 316L stellité");
  return a;
}

struct Boite {
  double x1, y1, x2, y2;
  bool coupe(const Boite& b) const { return x1 < b.x2 && b.x1 < x2 && y1 < b.y2 && b.y1 < y2; }
};

QString decrire(const Trace& t) {
  return QStringLiteral("\"%1\" (%2, %3)-(%4, %5)")
      .arg(t.texte)
      .arg(t.x)
      .arg(t.y)
      .arg(t.x2)
      .arg(t.y2);
}

// Everything that overprints on the sheets of `p`: a text crossing a line or a picture, a text
// on another text (line boxes may touch by a quarter of the smaller one, where the fonts' own
// leading stands), a text outside the paper.
QStringList chevauchements(const PageEnregistree& p) {
  QStringList r;
  QList<Trace> textes, traits, images;
  for (const Trace& t : p.traces()) {
    if (t.genre == Trace::Genre::texte && !t.texte.trimmed().isEmpty()) textes << t;
    if (t.genre == Trace::Genre::trait) traits << t;
    if (t.genre == Trace::Genre::image) images << t;
  }
  for (int i = 0; i < textes.size(); ++i) {
    const Trace& t = textes[i];
    const Boite b{t.x, t.y, t.x2, t.y2};
    if (t.x < 0 || t.x2 > impression::A4_LARGEUR) r << QStringLiteral("hors du papier : ") + decrire(t);
    for (const Trace& l : traits) {
      if (l.page != t.page) continue;
      const bool vertical = l.x == l.x2;
      const double y1 = std::min(l.y, l.y2), y2 = std::max(l.y, l.y2);
      const double x1 = std::min(l.x, l.x2), x2 = std::max(l.x, l.x2);
      const bool coupe = vertical ? (l.x > b.x1 + 0.5 && l.x < b.x2 - 0.5 && y1 < b.y2 && b.y1 < y2)
                                  : (l.y > b.y1 + 0.5 && l.y < b.y2 - 0.5 && x1 < b.x2 && b.x1 < x2);
      if (coupe)
        r << QStringLiteral("sur le trait (%1, %2)-(%3, %4) : ")
                 .arg(l.x)
                 .arg(l.y)
                 .arg(l.x2)
                 .arg(l.y2) +
                 decrire(t);
    }
    for (const Trace& im : images)
      if (im.page == t.page && b.coupe({im.x, im.y, im.x2, im.y2}))
        r << QStringLiteral("sur l'image (%1, %2) : ").arg(im.x).arg(im.y) + decrire(t);
    for (int j = i + 1; j < textes.size(); ++j) {
      const Trace& u = textes[j];
      if (u.page != t.page) continue;
      const double tolerance = 0.25 * std::min(t.y2 - t.y, u.y2 - u.y);
      const Boite c{u.x, u.y + tolerance, u.x2 - 0.5, u.y2 - tolerance};
      if (Boite{b.x1, b.y1, b.x2 - 0.5, b.y2}.coupe(c))
        r << QStringLiteral("texte sur texte : ") + decrire(t) + QStringLiteral(" / ") + decrire(u);
    }
  }
  return r;
}

QSqlRecord ligne(const QString& item, const QString& repere, const QString& figure,
                 const QString& matiere, const QString& prix) {
  const QSqlRecord r = test::ligne_stockee({{"Nom du client", QStringLiteral("RAFFINERIE DU SUD-OUEST")},
                              {"Numoffre", QStringLiteral("OF12_A")},
                              {"Item", item},
                              {"Repère", repere},
                              {"Quantité", 120},
                              {"Révision", 3},
                              {"Date", QStringLiteral("2026-12-12")},
                              {"Langue", QStringLiteral("F")},
                              {"Matierecorps", matiere},
                              {"Ratingentree", QStringLiteral("1500")},
                              {"Ratingsortie", QStringLiteral("300")},
                              {"Figure", figure},
                              {"Hauteur", prix.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(prix)},
                              {"Fluide", QStringLiteral("Gaz")},
                              {"API 520", QStringLiteral("1")},
                              {"Choixcalcul", QStringLiteral("debit")}});
  return prix.isEmpty() ? r : test::avec_prix_fixe(r);
}

class MiseEnPage : public ::testing::Test {
 protected:
  void SetUp() override { test::creer_base_offres(); }
  test::Environnement env;
};

}  // namespace

// The data sheet, the batch sheet and the note of a gas, a steam and an ISO liquid item, in
// both languages and with every font: no text crosses a line, a picture, the frame or another
// text, and the numbering, the company name and the dates are whole.
TEST_F(MiseEnPage, FichesSansChevauchement) {
  const struct {
    const char* fluide;
    const char* code;
  } items[] = {{"Gaz", "1"}, {"Vapeur", "2"}, {"Liquide", "4"}};
  for (const Metrique m : kMetriques)
    for (const int langue : {kFrancais, kAnglais})
      for (const auto& it : items)
        for (const int sorte : {0, 1, 2}) {  // single sheet, batch sheet, note
          const ArticleCourant a = article_long(it.fluide, it.code);
          OptionsFiche o = options(langue);
          o.lot = sorte == 1;
          o.note = sorte == 2;
          o.numero = 3;
          o.total = 7;
          const auto p = page(m);
          ASSERT_TRUE(dessiner_fiche(*p, a, o)) << p->erreur().toStdString();
          const std::string cas = std::string(nom(m)) + " " + it.fluide + " " +
                                  std::to_string(langue) + " sorte " + std::to_string(sorte);
          const QStringList fautes = chevauchements(*p);
          EXPECT_TRUE(fautes.isEmpty()) << cas << "\n"
                                        << fautes.join(QLatin1Char('\n')).toStdString();
          // The company name clear of the logo (which ends at X 1800), whole.
          const Trace* societe = p->trouver(QStringLiteral("SOUPAPES ÉLÉGANCE SA"));
          ASSERT_TRUE(societe) << cas;
          EXPECT_GT(societe->x, 1800) << cas;
          EXPECT_TRUE(p->trouver(sorte == 1 ? QStringLiteral("Page :  3 / 7 ")
                                            : QStringLiteral("Page :  1 / 1 ")))
              << cas;
          // Bold and regular header values on one column.
          const Trace* client = p->trouver(QStringLiteral("RAFFINERIE DU SUD-OUEST"));
          const Trace* demande = p->trouver(QStringLiteral("DA-2024-118"));
          ASSERT_TRUE(client && demande) << cas;
          EXPECT_TRUE(client->police.gras && !demande->police.gras) << cas;
          EXPECT_DOUBLE_EQ(client->x, demande->x) << cas;
          // The saving date in its printed form, after the printing language's "du".
          EXPECT_TRUE(p->trouver(langue == kFrancais ? QStringLiteral("du 12/12/2026")
                                                     : QStringLiteral("dated 12/12/2026")))
              << cas;
          // Everything inside the frame stays left of its right edge.
          for (const Trace& t : p->traces()) {
            if (t.genre == Trace::Genre::texte && t.y < 14500) {
              EXPECT_LE(t.x2, 11000) << cas << " " << t.texte.toStdString();
            }
          }
        }
}

// The noise at 1 m, the noise at 30 m and the reaction force are one column of values and one
// of units, whatever the length of their captions ("Forces de réact. =" passes Tab(95) in
// French), in both languages, with every font.
TEST_F(MiseEnPage, BruitsEtForceEnColonnes) {
  for (const Metrique m : kMetriques)
    for (const int langue : {kFrancais, kAnglais}) {
      const ArticleCourant a = article_long("Gaz", "1");
      const auto p = page(m);
      ASSERT_TRUE(dessiner_fiche(*p, a, options(langue)));
      const std::string cas = std::string(nom(m)) + " " + std::to_string(langue);
      const auto a_y = [&](double y, const char* texte) -> const Trace* {
        for (const Trace& t : p->traces())
          if (t.genre == Trace::Genre::texte && t.y == y && t.texte == QLatin1String(texte))
            return &t;
        return nullptr;
      };
      const Trace* valeurs[] = {a_y(6650, " 139 "), a_y(6900, " 109.5 "), a_y(7150, " 69 ")};
      const Trace* unites[] = {a_y(6650, "dB"), a_y(6900, "dB"), a_y(7150, "daN")};
      for (int i = 0; i < 3; ++i) ASSERT_TRUE(valeurs[i] && unites[i]) << cas << " " << i;
      for (int i = 1; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(valeurs[i]->x, valeurs[0]->x) << cas << " " << i;
        EXPECT_DOUBLE_EQ(unites[i]->x, unites[0]->x) << cas << " " << i;
      }
      EXPECT_TRUE(chevauchements(*p).isEmpty()) << cas;
    }
}

// Every heading and every value of the summary lies within its column, between the separators,
// in French and English, whatever the font.
TEST_F(MiseEnPage, RecapitulatifDansSesColonnes) {
  test::article_air();
  const double separateurs[] = {700, 1500, 3600, 5100, 7000, 8500, 9300, 11000};
  const QList<QSqlRecord> lignes = {
      ligne("1", "PSV-101", "3J4", "WCB", "1250"),
      ligne("2", "PSV-102-A-ZONE-NORD", "*3J4-300-WCB-316L-SPECIAL-EXECUTION", "A351CF8M",
            "125000.5"),
      // The longest material its field holds (ten characters).
      ligne("10", "X", "2K3", "INCONEL625", ""),
  };
  for (const Metrique m : kMetriques)
    for (const int langue : {kFrancais, kAnglais}) {
      const auto p = page(m);
      ASSERT_TRUE(dessiner_recapitulatif(*p, lignes, article_courant, options(langue)));
      const std::string cas = std::string(nom(m)) + " " + std::to_string(langue);
      const QStringList fautes = chevauchements(*p);
      EXPECT_TRUE(fautes.isEmpty()) << cas << "\n" << fautes.join(QLatin1Char('\n')).toStdString();
      // The headings and the three rows: seven texts on each line, one in each column, in order.
      for (const double y : {1850.0, 2650.0, 3000.0, 3350.0}) {
        QList<const Trace*> sur_la_ligne;
        for (const Trace& t : p->traces())
          if (t.genre == Trace::Genre::texte && t.y == y) sur_la_ligne << &t;
        const int attendus = y == 3350.0 ? 6 : 7;  // the third row has no price
        ASSERT_EQ(sur_la_ligne.size(), attendus) << cas << " y " << y;
        for (int c = 0; c < attendus; ++c) {
          EXPECT_GE(sur_la_ligne[c]->x, separateurs[c]) << cas << " y " << y << " col " << c;
          EXPECT_LE(sur_la_ligne[c]->x2, separateurs[c + 1]) << cas << " y " << y << " col " << c;
        }
      }
      // The values themselves, whole where they fit.
      EXPECT_TRUE(p->trouver(QStringLiteral("PSV-101"))) << cas;
      EXPECT_TRUE(p->trouver(QStringLiteral("1250.00"))) << cas;
      EXPECT_TRUE(p->trouver(QStringLiteral("1500 / 300"))) << cas;
      EXPECT_TRUE(p->trouver(QStringLiteral("Page :  1 / 1 "))) << cas;
    }
}

// A remark line ends at CR LF, LF or CR; blank lines typed inside stay, those at the end go.
TEST(Remarques, FinsDeLigne) {
  const struct {
    const char* texte;
    QStringList lignes;
  } cas[] = {
      {"AB\nCD", {"AB", "CD"}},
      {"AB\r\nCD", {"AB", "CD"}},
      {"AB\rCD", {"AB", "CD"}},
      {"AB\n\nCD\n", {"AB", "", "CD"}},
      {"RAL 5015\r\nLivraison", {"RAL 5015", "Livraison"}},
      {"", {}},
  };
  for (const auto& c : cas)
    EXPECT_EQ(lignes_remarques(QString::fromUtf8(c.texte)), c.lignes) << c.texte;
  // Slices of the width, each line on its own.
  const QStringList l = lignes_remarques(QString(60, 'a') + QStringLiteral("\n") + QString(55, 'b'), 50);
  EXPECT_EQ(l, (QStringList{QString(50, 'a'), QString(10, 'a'), QString(50, 'b'), QString(5, 'b')}));
}

// "AB\nCD" prints two lines on the sheet and on the note; remarks too many for their box
// shrink or are cut, and never reach the frame's bottom or the footer.
TEST_F(MiseEnPage, RemarquesSurDeuxLignesEtDansLeurBoite) {
  test::article_air();
  ArticleCourant a = article_courant;
  a.remarques = QStringLiteral("AB\nCD");
  for (const bool note : {false, true}) {
    OptionsFiche o = options(kFrancais);
    o.note = note;
    PageEnregistree p;
    ASSERT_TRUE(dessiner_fiche(p, a, o));
    const Trace* ab = p.trouver(QStringLiteral("AB"));
    const Trace* cd = p.trouver(QStringLiteral("CD"));
    ASSERT_TRUE(ab && cd) << note;
    EXPECT_EQ(ab->y, note ? 13800 : 14500);
    EXPECT_GT(cd->y, ab->y);
    EXPECT_EQ(ab->x, cd->x);
  }
  a.remarques = QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
  for (const int sorte : {0, 1, 2}) {
    OptionsFiche o = options(kFrancais);
    o.lot = sorte == 1;
    o.note = sorte == 2;
    PageEnregistree p;
    ASSERT_TRUE(dessiner_fiche(p, a, o));
    // Bottom of the room: the frame, which the batch sheet draws as the single sheet does.
    const double bas = sorte == 2 ? 14550 : 15250;
    const double haut = sorte == 2 ? 13800 : 14500;
    EXPECT_TRUE(p.trouver(QStringLiteral("1"))) << sorte;
    for (const Trace& t : p.traces()) {
      if (t.genre == Trace::Genre::texte && t.x == 900 && t.y >= haut && t.y < bas + 400) {
        EXPECT_LE(t.y2, bas) << sorte << " " << t.texte.toStdString();
      }
    }
    EXPECT_TRUE(chevauchements(p).isEmpty()) << chevauchements(p).join('\n').toStdString();
  }
}

// A picture that cannot be read: the batch draws every other sheet whole, leaves no half page
// and names the missing picture once; a single sheet or a summary prints nothing.
TEST_F(MiseEnPage, ImageManquanteFeuillesEntieres) {
  QTemporaryDir dossier;
  for (const QString& f : QDir(kImages).entryList({QStringLiteral("*.gif")}))
    QFile::copy(kImages + QLatin1Char('/') + f, dossier.filePath(f));
  QFile::remove(dossier.filePath(QStringLiteral("fvap.gif")));
  OptionsFiche o = options(kFrancais);
  o.dossier = dossier.path();
  test::article_air();
  // Rows 1 and 3 are gas, row 2 is steam (its formula picture is missing).
  QList<QSqlRecord> l;
  for (const char* fluide : {"Gaz", "Vapeur", "Gaz", "Vapeur"}) {
    QSqlRecord r = ligne(QString::number(l.size() + 1), "PSV", "3J4", "WCB", "1");
    r.setValue(QStringLiteral("Fluide"), QString::fromUtf8(fluide));
    r.setValue(QStringLiteral("API 520"), QStringLiteral("2"));
    l << r;
  }
  o.exemplaires = 2;
  PageEnregistree p;
  EXPECT_TRUE(dessiner_lot(p, l, 4, article_courant, o));
  // Sheets 1 and 3 in two copies each, numbered as in the whole batch; nothing of 2 and 4.
  EXPECT_EQ(p.documents(), 4);
  EXPECT_EQ(p.pages(), 4);
  EXPECT_TRUE(p.trouver(QStringLiteral("Page :  1 / 4 ")));
  EXPECT_TRUE(p.trouver(QStringLiteral("Page :  3 / 4 ")));
  EXPECT_FALSE(p.trouver(QStringLiteral("Page :  2 / 4 ")));
  // Every document drawn has its logo, formula and both footer signs.
  int images = 0;
  for (const Trace& t : p.traces())
    if (t.genre == Trace::Genre::image) ++images;
  EXPECT_EQ(images, 4 * 5);
  EXPECT_EQ(p.incident().count(QStringLiteral("fvap.gif")), 1);
  EXPECT_TRUE(p.erreur().isEmpty());
  // Through the printing road: printed, with the one message.
  PageEnregistree q;
  const IssueImpression r = executer(
      q, [&](impression::Page& page) { return dessiner_lot(page, l, 4, article_courant, o); }, true);
  EXPECT_EQ(r.resultat, ResultatImpression::incomplet);
  EXPECT_TRUE(r.message.contains(QStringLiteral("fvap.gif")));

  // Nothing drawn at all: a single sheet, a summary without its logo.
  QFile::remove(dossier.filePath(QStringLiteral("imagesoup5.gif")));
  PageEnregistree seule;
  EXPECT_FALSE(dessiner_fiche(seule, article_courant, o));
  EXPECT_EQ(seule.traces().size(), 0);
  EXPECT_TRUE(seule.erreur().contains(QStringLiteral("imagesoup5.gif")));
  PageEnregistree recap;
  EXPECT_FALSE(dessiner_recapitulatif(recap, l, article_courant, o));
  EXPECT_EQ(recap.traces().size(), 0);
  PageEnregistree lot;
  EXPECT_FALSE(dessiner_lot(lot, l, 4, article_courant, o));
  EXPECT_EQ(lot.traces().size(), 0);
  EXPECT_TRUE(lot.erreur().contains(QStringLiteral("imagesoup5.gif, fvap.gif")))
      << lot.erreur().toStdString();
}

// The copies of the print dialog reach a PDF file: a job that draws its copies reads them from
// the page; any other job is run once per copy.
TEST_F(MiseEnPage, CopiesDuDialoguePourUnFichier) {
  test::article_air();
  const OptionsFiche o = options(kFrancais);
  PageEnregistree p;
  p.definir_exemplaires(3);
  const IssueImpression r = executer(
      p,
      [&](impression::Page& page) {
        OptionsFiche c = o;
        c.exemplaires = page.exemplaires();
        return dessiner_fiche(page, article_courant, c);
      },
      true);
  EXPECT_EQ(r.resultat, ResultatImpression::imprime);
  EXPECT_EQ(p.documents(), 3);
  PageEnregistree q;
  q.definir_exemplaires(2);
  EXPECT_EQ(executer(q, [&](impression::Page& page) {
              return dessiner_fiche(page, article_courant, o);
            }).resultat,
            ResultatImpression::imprime);
  EXPECT_EQ(q.documents(), 2);
  // A PDF file written with two copies holds two pages.
  QTemporaryDir dossier;
  const QString pdf = dossier.filePath(QStringLiteral("copies.pdf"));
  DemandeImpression d{QStringLiteral("copies")};
  d.exemplaires = 2;
  ASSERT_EQ(imprimer_pdf(pdf, d,
                         [&](impression::Page& page) {
                           return dessiner_fiche(page, article_courant, o);
                         })
                .resultat,
            ResultatImpression::imprime);
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("/Count 2"));
}

// The saving date left in the record by a save (yyyymmdd) prints dd/mm/yyyy on the note.
TEST_F(MiseEnPage, DateDEnregistrementDeLaNote) {
  test::article_air();
  ArticleCourant a = article_courant;
  a.date_enregist = QStringLiteral("20261212");
  PageEnregistree p;
  ASSERT_TRUE(dessiner_note(p, a, kFrancais, kImages));
  EXPECT_TRUE(p.trouver(QStringLiteral("du 12/12/2026")));
  EXPECT_FALSE(p.trouver(QStringLiteral("20261212"), true));
  EXPECT_EQ(date_courte(QStringLiteral("20261212")), QStringLiteral("12/12/2026"));
  EXPECT_EQ(date_courte(QStringLiteral("12/12/2026")), QStringLiteral("12/12/2026"));
  EXPECT_EQ(date_courte(QString()), QString());
}

// Seven items saved as a user saves them (gas, superheated steam, liquid, ISO gas, ISO liquid
// with back pressure, imposed orifice, flashing water), printed as a batch and a summary into a
// PDF file: seven whole sheets numbered 1 / 7 to 7 / 7 and a summary page, none blank.
TEST_F(MiseEnPage, SeptItemsEnPdf) {
  test::article_air();
  ArticleCourant& a = article_courant;
  const auto sauver = [&](const QString& item) {
    a.item = item;
    a.repere = QStringLiteral("PSV-10") + item;
    creatable(article_courant, etat_programme, QDate(2026, 12, 12));
    const ResultatEnregistrement r =
        enregtable(article_courant, etat_programme, QDate(2026, 12, 12));
    ASSERT_EQ(r.issue, IssueEnregistrement::Enregistre) << item.toStdString() << " "
                                                         << r.texte.toStdString();
    etat_programme.ajout_item = 1;
  };
  const ArticleCourant air = a;
  a.nom_du_client = QStringLiteral("SOUPAPES ÉLÉGANCE CLIENT");
  sauver(QStringLiteral("1"));
  a.fluide = QStringLiteral("Vapeur");
  a.api_520 = QStringLiteral("2");
  a.nomgaz = QStringLiteral("Vapeur");
  a.naturefluide = QStringLiteral("Vapeur surchauffée");
  a.levier = QStringLiteral("Capuchon vissé à levier simple");
  a.bruit1 = 139;
  a.bruit30 = 109;
  a.force = 69;
  sauver(QStringLiteral("2"));
  a.fluide = QStringLiteral("Liquide");
  a.api_520 = QStringLiteral("2");
  a.nomgaz = QStringLiteral("EAU");
  a.naturefluide = QStringLiteral("Liquide");
  a.indicateur_unitdebit = 1;  // a liquid's kg/h
  a.remarques = QStringLiteral("RAL 5015\nLivraison sous 6 semaines");
  sauver(QStringLiteral("3"));
  const auto depuis_l_air = [&] {
    const QString offre = a.offre_courante;
    a = air;
    a.offre_courante = offre;  // the quotation items are added to
  };
  depuis_l_air();
  a.api_520 = QStringLiteral("4");
  sauver(QStringLiteral("4"));
  a.fluide = QStringLiteral("Liquide");
  a.indicateur_unitdebit = 1;
  a.valcpression = 2;
  a.cpression = QStringLiteral("2");
  sauver(QStringLiteral("5"));
  depuis_l_air();
  a.choixcalcul = QStringLiteral("Orifice impose");
  sauver(QStringLiteral("6"));
  a.fluide = QStringLiteral("Liquide");
  a.nomgaz = QStringLiteral("EAU SURCHAUFFEE");
  sauver(QStringLiteral("7"));

  const LignesOffre l = lignes_offre(QStringLiteral("OF12_A"));
  ASSERT_TRUE(l.lisible) << l.erreur.toStdString();
  ASSERT_EQ(l.lignes.size(), 7);
  QTemporaryDir dossier;
  const QString pdf = dossier.filePath(QStringLiteral("offre.pdf"));
  const OptionsFiche o = options(kFrancais);
  ASSERT_EQ(imprimer_pdf(pdf, QStringLiteral("OF12_A"),
                         [&](impression::Page& p) {
                           return dessiner_lot(p, l.lignes, l.nombre_lignes, article_courant, o) &&
                                  dessiner_recapitulatif(p, l.lignes, article_courant, o);
                         })
                .resultat,
            ResultatImpression::imprime);
  QProcess q;
  q.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                       QStringLiteral("30"), pdf, dossier.filePath("p")});
  ASSERT_TRUE(q.waitForFinished(60000));
  const QStringList pages = QDir(dossier.path()).entryList({QStringLiteral("p-*.png")});
  ASSERT_EQ(pages.size(), 8);
  for (const QString& f : pages) {
    const QImage image(dossier.filePath(f));
    int sombres = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) ++sombres;
    EXPECT_GT(sombres, 500) << f.toStdString();
  }
  QProcess t;
  t.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  ASSERT_TRUE(t.waitForFinished(60000));
  const QString texte = QString::fromUtf8(t.readAllStandardOutput());
  for (int k = 1; k <= 7; ++k)
    EXPECT_TRUE(texte.contains(QStringLiteral("Page : %1 / 7").arg(k))) << k;
  EXPECT_TRUE(texte.contains(QStringLiteral("du 12/12/2026")));
  EXPECT_TRUE(texte.contains(QStringLiteral("RÉCAPITULATIF")));
  if (qEnvironmentVariableIsSet("ORIFEX_PDF_EXEMPLE")) QFile::copy(pdf, qEnvironmentVariable("ORIFEX_PDF_EXEMPLE"));
}

// The remarks of a batch sheet stand under their heading, inside the frame, clear of the
// footer, as on the single sheet; an item saved without remarks prints none (not the "." the
// store keeps).
TEST_F(MiseEnPage, RemarquesDuLotDansLeurCadre) {
  test::article_air();
  ArticleCourant a = article_courant;
  a.remarques = QStringLiteral("RAL 5015\nLivraison sous 6 semaines\nEpreuve hydraulique");
  for (const bool lot : {false, true}) {
    OptionsFiche o = options(kFrancais);
    o.lot = lot;
    PageEnregistree p;
    ASSERT_TRUE(dessiner_fiche(p, a, o));
    double cadre_bas = 0;
    for (const Trace& t : p.traces())
      if (t.genre == Trace::Genre::trait && t.y == t.y2 && t.x == 700 && t.x2 == 11000)
        cadre_bas = std::max(cadre_bas, t.y);
    const Trace* titre = p.trouver(QStringLiteral("Remarques"));
    const Trace* pied = p.trouver(QStringLiteral("Suivie par: "), true);
    ASSERT_TRUE(titre && pied) << lot;
    EXPECT_LE(titre->y2, cadre_bas) << lot;
    for (const char* r : {"RAL 5015", "Livraison sous 6 semaines", "Epreuve hydraulique"}) {
      const Trace* t = p.trouver(QString::fromUtf8(r));
      ASSERT_TRUE(t) << lot << " " << r;
      EXPECT_GE(t->y, titre->y2 - 1) << lot << " " << r;
      EXPECT_LE(t->y2, cadre_bas) << lot << " " << r;
      EXPECT_LE(t->y2, pied->y) << lot << " " << r;
    }
    EXPECT_TRUE(chevauchements(p).isEmpty()) << chevauchements(p).join('\n').toStdString();
  }
  a.remarques = QStringLiteral(".");
  for (const int sorte : {0, 1, 2}) {
    OptionsFiche o = options(kFrancais);
    o.lot = sorte == 1;
    o.note = sorte == 2;
    PageEnregistree p;
    ASSERT_TRUE(dessiner_fiche(p, a, o));
    EXPECT_FALSE(p.trouver(QStringLiteral("."))) << sorte;
  }
}

// The valve drawing never hides the line under it: the line at Y 6550 is drawn after the
// picture, whose foot it touches.
TEST_F(MiseEnPage, LeDessinDeLaSoupapeSousLesTraits) {
  test::article_air();
  for (const bool lot : {false, true}) {
    OptionsFiche o = options(kFrancais);
    o.lot = lot;
    PageEnregistree p;
    ASSERT_TRUE(dessiner_fiche(p, article_courant, o));
    qsizetype dessin = -1, trait = -1;
    for (qsizetype i = 0; i < p.traces().size(); ++i) {
      const Trace& t = p.traces()[i];
      if (t.genre == Trace::Genre::image && t.x == 7000 && t.y == 4550) dessin = i;
      if (t.genre == Trace::Genre::trait && t.y == 6550 && t.y2 == 6550) trait = i;
    }
    ASSERT_GE(dessin, 0) << lot;
    ASSERT_GE(trait, 0) << lot;
    EXPECT_LT(dessin, trait) << lot;
    // Nothing at all is drawn under it.
    EXPECT_EQ(dessin, 0) << lot;
  }
}

// A value too long for the room after its column stays in its column (smaller, or cut), never
// moved left over its label's room: the steam factor's description at Tab(117) before the
// frame; with every font. The lever's long texts share a column of their own, left of Tab(60)
// as far as they need to stand whole in the sheet's 9 points (not shrunk to 5), clear of their
// captions and of the line at X 6800.
TEST_F(MiseEnPage, LesValeursLonguesRestentDansLeurColonne) {
  for (const Metrique m : kMetriques) {
    ArticleCourant a = article_long("Vapeur", "2");
    const auto p = page(m);
    ASSERT_TRUE(dessiner_fiche(*p, a, options(kAnglais)));
    const Trace* levier = nullptr;
    for (const Trace& t : p->traces())
      if (t.genre == Trace::Genre::texte && t.y == 6900 && t.texte.startsWith(QLatin1String("Scr")))
        levier = &t;
    ASSERT_TRUE(levier) << nom(m);
    EXPECT_EQ(levier->texte, QStringLiteral("Screwed cap and plain lever")) << nom(m);
    EXPECT_EQ(levier->police.taille, 9) << nom(m);
    EXPECT_EQ(levier->y, 6900) << nom(m);
    // Where Tab(60) and Tab(117) stand in the 9 and 8 point fonts of their rows.
    auto mesure = page(m);
    mesure->definir_police({.taille = 9});
    EXPECT_LE(levier->x, mesure->colonne(60)) << nom(m);
    EXPECT_LE(levier->x2, 6800) << nom(m);
    const Trace* libelle = nullptr;
    for (const Trace& t : p->traces())
      if (t.genre == Trace::Genre::texte && t.y == 6900 && t.texte.startsWith(QLatin1String("16-")))
        libelle = &t;
    ASSERT_TRUE(libelle) << nom(m);
    EXPECT_GT(levier->x, libelle->x2) << nom(m);
    // The test gag's value stands in the same column.
    const Trace* vis = nullptr;
    for (const Trace& t : p->traces())
      if (t.genre == Trace::Genre::texte && t.y == 7150 && t.x > libelle->x2 && t.x < 6800)
        vis = &t;
    ASSERT_TRUE(vis) << nom(m);
    EXPECT_EQ(vis->x, levier->x) << nom(m);
    const Trace* ksh = nullptr;
    for (const Trace& t : p->traces())
      if (t.genre == Trace::Genre::texte && t.y == 10100 && t.texte.startsWith(QLatin1String("Sup")))
        ksh = &t;
    ASSERT_TRUE(ksh) << nom(m);
    if (m == Metrique::reelle) {
      EXPECT_TRUE(ksh->texte.endsWith(QLatin1String("[Ksh]")));
    }
    mesure->definir_police({.taille = 8});
    if (m == Metrique::reelle) {
      EXPECT_NEAR(ksh->x, mesure->colonne(117), 0.5);
    }
    EXPECT_GT(ksh->x, 6800) << nom(m);  // never onto the line or the value before it
    EXPECT_LT(ksh->x2, 11000 - 50) << nom(m);
  }
}

// A note printed before its item is first saved is dated the day it is printed, as the save
// will date it; a sheet whose row has no date prints no lone "du".
TEST_F(MiseEnPage, NoteDUnItemPasEncoreEnregistre) {
  test::article_air();
  ArticleCourant a = article_courant;
  a.date_enregist.clear();
  OptionsFiche o = options(kFrancais);
  o.note = true;
  o.jour = QDate(2026, 3, 4);
  PageEnregistree p;
  ASSERT_TRUE(dessiner_fiche(p, a, o));
  EXPECT_TRUE(p.trouver(QStringLiteral("du 04/03/2026")));
  o.note = false;
  PageEnregistree f;
  ASSERT_TRUE(dessiner_fiche(f, a, o));
  for (const QString& t : f.textes()) EXPECT_NE(t.trimmed(), QStringLiteral("du"));
  EXPECT_FALSE(f.trouver(QStringLiteral("04/03/2026"), true));
}

// Rows 1 to 5 of the sheet and the note stand one under the other: no line box runs into the
// next row's, with every font (rows 1 and 2 used to stand 200 apart, closer than a 9-point
// line).
TEST_F(MiseEnPage, LesRangeesDuHautNeSeTouchentPas) {
  for (const Metrique m : kMetriques)
    for (const bool note : {false, true}) {
      OptionsFiche o = options(kFrancais);
      o.note = note;
      const auto p = page(m);
      ASSERT_TRUE(dessiner_fiche(*p, article_long("Gaz", "1"), o));
      QList<const Trace*> rangees;
      for (const char* debut : {" 1-", " 2-", " 3-", " 4-", " 5-"}) {
        const Trace* t = p->trouver(QString::fromUtf8(debut), true);
        ASSERT_TRUE(t && t->texte.startsWith(QString::fromUtf8(debut))) << debut;
        rangees << t;
      }
      for (qsizetype i = 0; i + 1 < rangees.size(); ++i)
        EXPECT_LE(rangees[i]->y2, rangees[i + 1]->y)
            << nom(m) << " " << note << " " << rangees[i]->texte.toStdString();
    }
}

// The footer's telephone and e-mail are one line: one size, one height, each centred on its
// sign, the number clear of the mail sign and the address inside the paper; on the sheet, the
// note and the summary, with every font.
TEST_F(MiseEnPage, TelephoneEtCourrielSurUneLigne) {
  const OptionsFiche o = options(kAnglais);
  for (const Metrique m : kMetriques)
    for (const int sorte : {0, 1, 2}) {  // sheet, note, summary
      const auto p = page(m);
      if (sorte == 2) {
        test::article_air();
        ASSERT_TRUE(dessiner_recapitulatif(
            *p, {ligne("1", "PSV-101", "3J4", "WCB", "1250")}, article_courant, o));
      } else {
        OptionsFiche n = o;
        n.note = sorte == 1;
        ASSERT_TRUE(dessiner_fiche(*p, article_long("Gaz", "1"), n));
      }
      const std::string cas = std::string(nom(m)) + " " + std::to_string(sorte);
      const Trace* tel = p->trouver(QStringLiteral("+33"), true);
      const Trace* mail = p->trouver(QStringLiteral("service.commercial"), true);
      ASSERT_TRUE(tel && mail) << cas;
      EXPECT_EQ(tel->y, mail->y) << cas;
      EXPECT_EQ(tel->police.taille, mail->police.taille) << cas;
      // With the printer's fonts the long number and address of this company stay near the
      // address's 10 points.
      EXPECT_GE(tel->police.taille, m == Metrique::reelle ? 8.0 : 5.0) << cas;
      const Trace* signe_tel = nullptr;
      const Trace* signe_mail = nullptr;
      for (const Trace& t : p->traces()) {
        if (t.genre != Trace::Genre::image || t.x2 - t.x != 400 || t.y < 14000) continue;
        if (t.x < tel->x) signe_tel = &t;
        else if (t.x < mail->x) signe_mail = &t;
      }
      ASSERT_TRUE(signe_tel && signe_mail) << cas;
      EXPECT_EQ(signe_tel->y, signe_mail->y) << cas;
      EXPECT_NEAR((tel->y + tel->y2) / 2, (signe_tel->y + signe_tel->y2) / 2, 1) << cas;
      EXPECT_LT(tel->x2, signe_mail->x) << cas;
      EXPECT_LE(mail->x2, 11000) << cas;
    }
}
