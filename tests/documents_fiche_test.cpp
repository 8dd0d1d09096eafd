// The documents of stored quotation items: loading a row, the data sheet, the batch of a
// quotation's sheets, the summary, and the item data-sheet and printing windows.
#include <gtest/gtest.h>

#include <QLocale>

#include <QDate>
#include <QDir>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QListWidget>
#include <QProcess>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QSqlField>
#include <QTemporaryDir>
#include <cmath>

#include "common/impression.h"
#include "common/langue.h"
#include "common/page.h"
#include "common/plages_colonnes.h"
#include "common/services.h"
#include "common/ui/imprimante.h"
#include "documents/chargement.h"
#include "documents/fiche_technique.h"
#include "documents/folio.h"
#include "documents/format_nombres.h"
#include "documents/impressions.h"
#include "documents/note_calcul.h"
#include "documents/note_page.h"
#include "documents/ui/feuille_edition.h"
#include "documents/ui/feuille_folio.h"
#include "documents/ui/installation.h"
#include "quotation/item_suivant.h"
#include "quotation/declaration_ligne.h"
#include "quotation/ligne_offre.h"
#include "quotation/navigateur.h"
#include "common/chemins.h"
#include "common/messages.h"
#include "common/tables_reference.h"
#include "common/noms_fenetres.h"
#include "affaire/article.h"
#include "cadre/barre_etat.h"
#include "affaire/etat.h"
#include "sizing/liquide.h"
#include "tests/quotation_exemple.h"
#include "tests/support/outils_test.h"

using namespace orifex;
using namespace orifex::documents;
using impression::PageEnregistree;
using impression::Trace;

namespace {

// The program folder the build fills: the company pictures and the typeset formula pictures.
const QString kImages = QStringLiteral(ORIFEX_BIN_DIR);

OptionsFiche options(int langue = kFrancais) {
  OptionsFiche o;
  o.langue = langue;
  o.dossier = kImages;
  o.societe = {true, QStringLiteral("SOUPAPES SA"), QStringLiteral("J. Martin"),
               QStringLiteral("1 rue des Vannes"), QStringLiteral("01 02 03 04 05"),
               QStringLiteral("ventes@exemple.fr"), {}};
  return o;
}

// The text drawn at height y that starts at or after x (first one).
const Trace* a_la_ligne(const PageEnregistree& p, double y, const QString& texte) {
  for (const Trace& t : p.traces())
    if (t.genre == Trace::Genre::texte && t.y == y && t.texte == texte) return &t;
  return nullptr;
}

QSqlRecord ligne(const QString& item, const QString& repere = QStringLiteral("PSV"),
                 const QString& prix = QStringLiteral("1250")) {
  QSqlRecord r = test::ligne_stockee({{"Nom du client", QStringLiteral("RAFFINERIE")},
                              {"Numoffre", QStringLiteral("OF12_A")},
                              {"Item", item},
                              {"Repère", repere},
                              {"Quantité", 2},
                              {"Révision", 1},
                              {"Date", QStringLiteral("2024-05-17")},
                              {"Langue", QStringLiteral("F")},
                              {"Matierecorps", QStringLiteral("WCB")},
                              {"Ratingentree", QStringLiteral("150")},
                              {"Ratingsortie", QStringLiteral("150")},
                              {"Figure", QStringLiteral("3J4")},
                              // No price: the height the store leaves, none here.
                              {"Hauteur", prix.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                         : QVariant(prix)},
                              {"Fluide", QStringLiteral("Gaz")},
                              {"API 520", QStringLiteral("1")},
                              {"Choixcalcul", QStringLiteral("debit")}});
  return prix.isEmpty() ? r : test::avec_prix_fixe(r);
}

QList<QSqlRecord> lignes(int n) {
  QList<QSqlRecord> l;
  for (int k = 1; k <= n; ++k) l << ligne(QString::number(k));
  return l;
}

class Documents : public ::testing::Test {
 protected:
  void SetUp() override {
    test::article_air();
    test::creer_base_offres();
  }
  // Saves the record as item `item` of quotation OF12_A.
  void sauver(const QString& item) {
    article_courant.item = item;
    creatable(article_courant, etat_programme, QDate(2024, 5, 17));
    const ResultatEnregistrement r = enregtable(article_courant, etat_programme, QDate(2024, 5, 17));
    ASSERT_EQ(r.issue, IssueEnregistrement::Enregistre) << r.texte.toStdString();
    etat_programme.ajout_item = 1;
  }
  test::Environnement env;
};

}  // namespace

TEST_F(Documents, ChargementDUneLigne) {
  article_courant.debitmaxi = 12.5f;
  article_courant.remarques = QStringLiteral("Premier");
  sauver(QStringLiteral("1"));
  article_courant.remarques = QStringLiteral("Variante");
  definir_langue(QStringLiteral("A"));
  sauver(QStringLiteral("1V"));
  definir_langue(QStringLiteral("F"));
  sauver(QStringLiteral("2"));
  ArticleCourant vide;
  definir_langue(QStringLiteral("A"));

  Chargement c = charge_folio(QStringLiteral("OF12_A"), QStringLiteral("1V"), vide);
  ASSERT_EQ(c.issue, IssueChargement::charge);
  EXPECT_EQ(vide.item, QStringLiteral("1V"));
  EXPECT_EQ(vide.remarques, QStringLiteral("Variante"));
  EXPECT_FLOAT_EQ(vide.debitmaxi, 12.5f);
  EXPECT_EQ(vide.date_enregist, QStringLiteral("17/05/2024"));
  EXPECT_EQ(vide.classepression, QStringLiteral("150"));
  EXPECT_EQ(vide.section_calculee, Monnaie(6.1234));
  EXPECT_FLOAT_EQ(vide.section_calculee_sq, 0.949f);
  EXPECT_EQ(c.langue, QStringLiteral("A"));
  // Loading a row leaves the interface language alone.
  EXPECT_EQ(langue_programme().ecran, kAnglais);
  definir_langue(QStringLiteral("F"));
  c = charge_folio(QStringLiteral("OF12_A"), QStringLiteral("1V"), vide);
  EXPECT_EQ(langue_programme().langue, QStringLiteral("F"));

  // No such item: said, and the record is left as it was.
  ArticleCourant avant = vide;
  avant.remarques = QStringLiteral("en cours");
  ArticleCourant apres = avant;
  c = charge_folio(QStringLiteral("OF12_A"), QStringLiteral("3"), apres);
  EXPECT_EQ(c.issue, IssueChargement::introuvable);
  EXPECT_FALSE(c.message.isEmpty());
  EXPECT_EQ(apres.remarques, QStringLiteral("en cours"));
  EXPECT_EQ(charge_folio(QStringLiteral("OF99_A"), QStringLiteral("1"), apres).issue,
            IssueChargement::illisible);
  EXPECT_EQ(charge_folio(QStringLiteral("x;DROP"), QStringLiteral("1"), apres).issue,
            IssueChargement::illisible);

  const LignesOffre l = lignes_offre(QStringLiteral("OF12_A"));
  ASSERT_TRUE(l.lisible);
  EXPECT_EQ(l.nombre_lignes, 3);
  QStringList ordre;
  for (const QSqlRecord& r : l.lignes) ordre << r.value(QStringLiteral("Item")).toString();
  EXPECT_EQ(ordre, (QStringList{"1", "1V", "2"}));
  EXPECT_EQ(tables_offres(), QStringList{QStringLiteral("OF12_A")});
}

TEST(Ordre, ItemsManquantsEtVariantes) {
  QList<QSqlRecord> l = {ligne("4"), ligne("2"), ligne("1V"), ligne("X"), ligne("1")};
  QStringList ordre;
  for (const QSqlRecord& r : ordonner_par_item(l)) ordre << r.value(QStringLiteral("Item")).toString();
  EXPECT_EQ(ordre, (QStringList{"1V", "1", "2", "4"}));
}

// A stored number is read whole within its column's declared range: anything else refuses the
// row, naming the quotation, the item and the column, and leaves the record as it was.
TEST(ChargerLigne, NombresLusEntiers) {
  struct Cas {
    const char* colonne;
    QVariant valeur;
    std::optional<float> attendu;  // nullopt: refused
  };
  const Cas cas[] = {
      {"debitmaxi", QStringLiteral("12.5"), 12.5f},
      {"debitmaxi", QStringLiteral(" 1 000 "), 1000.f},
      {"Sectionbuse", QStringLiteral(".661"), 0.661f},
      {"P1", 1.1, 1.1f},
      {"Valtarage", QStringLiteral("12abc"), std::nullopt},
      {"Valtarage", QStringLiteral("0 65"), std::nullopt},
      {"Valtarage", QStringLiteral("1,5"), std::nullopt},
      {"Valtarage", QStringLiteral("1e999"), std::nullopt},
      {"Valtarage", QStringLiteral("-3"), std::nullopt},
      {"Valtarage", QVariant(QMetaType(QMetaType::Double)), std::nullopt},
      {"Valtarage", QStringLiteral("   "), std::nullopt},
      {"Sectionbuse", QStringLiteral("abc"), std::nullopt},
      {"debitmaxi", QStringLiteral("N/A"), std::nullopt},
      {"Kd", 1.3, std::nullopt},
      {"Quantité", 40000, std::nullopt},
      // The price mark: 1 or 0, or none; a damaged one would print a priced item unpriced.
      {"Prixfixe", 1, 1.f},
      {"Prixfixe", QVariant(QMetaType(QMetaType::Int)), 0.f},
      {"Prixfixe", QStringLiteral("1x"), std::nullopt},
      {"Prixfixe", 2, std::nullopt},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.colonne) + " " + c.valeur.toString().toStdString());
    const QSqlRecord r = test::ligne_stockee(
        {{"Item", QStringLiteral("3V")}, {"Numoffre", QStringLiteral("OF12_A")},
         {"remarques", QStringLiteral("stockée")}, {c.colonne, c.valeur}});
    ArticleCourant a;
    a.debitmaxi = a.sectionbuse = a.valtarage = a.p1 = a.kd = 9;
    a.remarques = QStringLiteral("en cours");
    const LigneChargee l = charger_ligne(r, a, QStringLiteral("OF12_A"));
    if (c.attendu) {
      ASSERT_TRUE(l.ok()) << l.refus.toStdString();
      EXPECT_EQ(a.remarques, QStringLiteral("stockée"));
      continue;
    }
    ASSERT_FALSE(l.ok());
    for (const QString& mot : {QStringLiteral("OF12_A"), QStringLiteral("3V"),
                               QString::fromUtf8(c.colonne)}) {
      EXPECT_TRUE(l.refus.contains(mot)) << l.refus.toStdString();
    }
    EXPECT_EQ(a.remarques, QStringLiteral("en cours"));
    EXPECT_FLOAT_EQ(a.valtarage, 9.f);
  }
  // The values themselves.
  ArticleCourant a;
  ASSERT_TRUE(charger_ligne(test::ligne_stockee({{"debitmaxi", QStringLiteral(" 1 000 ")},
                                                 {"Sectionbuse", QStringLiteral(".661")},
                                                 {"P1", 1.1}}),
                            a)
                  .ok());
  EXPECT_FLOAT_EQ(a.debitmaxi, 1000.f);
  EXPECT_FLOAT_EQ(a.sectionbuse, 0.661f);
  EXPECT_FLOAT_EQ(a.p1, 1.1f);
  // In English too, with the range the column allows.
  definir_langue(QStringLiteral("A"));
  const LigneChargee en = charger_ligne(
      test::ligne_stockee({{"Item", QStringLiteral("2")}, {"Kd", 1.3}}), a,
      QStringLiteral("OF12_A"));
  definir_langue(QStringLiteral("F"));
  EXPECT_TRUE(en.refus.startsWith(QStringLiteral("orifex_offre.mdb: item 2 of quotation OF12_A")))
      << en.refus.toStdString();
  EXPECT_TRUE(en.refus.contains(QStringLiteral("[0, 1]"))) << en.refus.toStdString();
}

// Every column the loader reads as a number is declared for the quotation tables, and is a
// column of the table the store creates.
TEST(ChargerLigne, ColonnesDeclarees) {
  const QString creation = sql_creation_table_offre(QStringLiteral("OF1_A"));
  for (const QString& c : colonnes_nombres_ligne()) {
    const ColonneLigneOffre* d = colonne_ligne_offre(c);
    EXPECT_TRUE(d && d->sorte != SorteColonne::libre && d->sorte != SorteColonne::code)
        << c.toStdString();
    EXPECT_TRUE(creation.contains(QLatin1Char('"') + c + QLatin1Char('"'))) << c.toStdString();
  }
}

// A stored Valtarage "12abc": the item's sheet, the batch and the summary are refused with the
// message naming quotation, item and column, and nothing is printed.
TEST_F(Documents, LigneEndommageeRefusee) {
  sauver(QStringLiteral("1"));
  sauver(QStringLiteral("2"));
  {
    db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
    ASSERT_TRUE(c.executer(QStringLiteral("UPDATE \"OF12_A\" SET \"Valtarage\" = '12abc' "
                                          "WHERE \"Item\" = '2'")));
  }
  db::fermer_connexion_programme();
  ArticleCourant a = article_courant;
  a.remarques = QStringLiteral("en cours");
  const Chargement c = charge_folio(QStringLiteral("OF12_A"), QStringLiteral("2"), a);
  EXPECT_EQ(c.issue, IssueChargement::refuse);
  for (const char* mot : {"OF12_A", "2", "Valtarage", "12abc"})
    EXPECT_TRUE(c.message.contains(QLatin1String(mot))) << c.message.toStdString();
  EXPECT_EQ(a.remarques, QStringLiteral("en cours"));
  EXPECT_EQ(charge_folio(QStringLiteral("OF12_A"), QStringLiteral("1"), a).issue,
            IssueChargement::charge);

  const LignesOffre l = lignes_offre(QStringLiteral("OF12_A"));
  EXPECT_FALSE(l.lisible);
  EXPECT_TRUE(l.refusee);
  EXPECT_TRUE(l.lignes.isEmpty());
  EXPECT_EQ(l.erreur, c.message);

  // The print roads show the message and print nothing.
  std::vector<QString> imprimes;
  PorteeServices portee;
  services().imprimante = [&](const DemandeImpression& d, const TravailImpression&) {
    imprimes.push_back(d.titre);
    return IssueImpression{ResultatImpression::imprime, {}};
  };
  for (const IssueImpression& r :
       {imprimer_item(article_courant, QStringLiteral("OF12_A"), QStringLiteral("2")),
        imprimer_lot(article_courant, QStringLiteral("OF12_A")),
        imprimer_recapitulatif(article_courant, QStringLiteral("OF12_A"))}) {
    EXPECT_EQ(r.resultat, ResultatImpression::echec);
    EXPECT_EQ(r.message, c.message);
  }
  EXPECT_TRUE(imprimes.empty());

  // Drawn from rows given directly, the batch and the summary refuse as well.
  const QList<QSqlRecord> lignes = {
      ligne(QStringLiteral("1")),
      test::ligne_stockee({{"Item", QStringLiteral("4")}, {"Numoffre", QStringLiteral("OF12_A")},
                           {"Quantité", QStringLiteral("1 2")}})};
  PageEnregistree p;
  EXPECT_FALSE(dessiner_lot(p, lignes, 2, article_courant, options()));
  EXPECT_TRUE(p.erreur().contains(QStringLiteral("Quantité"))) << p.erreur().toStdString();
  PageEnregistree q;
  EXPECT_FALSE(dessiner_recapitulatif(q, lignes, article_courant, options()));
  EXPECT_TRUE(q.erreur().contains(QStringLiteral("« 1 2 »"))) << q.erreur().toStdString();
}

TEST_F(Documents, FicheDUnGazEnFrancais) {
  ArticleCourant& a = article_courant;
  a.remarques = QStringLiteral("AB\r\nCD");
  const ArticleCourant avant = a;
  PageEnregistree p;
  ASSERT_TRUE(dessiner_fiche(p, a, options())) << p.erreur().toStdString();
  EXPECT_EQ(p.documents(), 1);
  // "SOUPAPES SA" is 11 characters: 3500 − 117 × 11.
  const Trace* nom = p.trouver(QStringLiteral("SOUPAPES SA"));
  ASSERT_TRUE(nom);
  EXPECT_DOUBLE_EQ(nom->x, 3500 - std::round(11 * 117.0));
  EXPECT_EQ(nom->y, 480);
  // Titled as what it is; the note is the calculation sheet.
  EXPECT_TRUE(p.trouver(QStringLiteral("FICHE TECHNIQUE")));
  EXPECT_FALSE(p.trouver(QStringLiteral("NOTE DE CALCUL")));
  // Row 3 at 9 points: the quantity as a number at Tab(59).
  const Trace* q = a_la_ligne(p, 2600, QStringLiteral(" 2 "));
  ASSERT_TRUE(q);
  EXPECT_DOUBLE_EQ(q->x, 58 * 90.0);
  // Option texts in the printing language, the inch mark after the ANSI sizes.
  EXPECT_TRUE(a_la_ligne(p, 3700, QStringLiteral("3\"")));
  EXPECT_TRUE(a_la_ligne(p, 6900, QStringLiteral("Capuchon vissé")));
  EXPECT_TRUE(a_la_ligne(p, 7750, QStringLiteral("API 520 (2000)/Sans certification")));
  // Gas values column at 8 points.
  const Trace* w = a_la_ligne(p, 9100, QStringLiteral("W"));
  ASSERT_TRUE(w);
  EXPECT_DOUBLE_EQ(w->x, 97 * 80.0);
  EXPECT_TRUE(a_la_ligne(p, 9100, QStringLiteral(" 5000 ")));
  EXPECT_TRUE(a_la_ligne(p, 10350, QStringLiteral("Coefficient d'écoulement ")));
  // A line typed is a line printed.
  EXPECT_TRUE(a_la_ligne(p, 14500, QStringLiteral("AB")));
  EXPECT_TRUE(a_la_ligne(p, 14500 + 230, QStringLiteral("CD")));
  EXPECT_TRUE(p.trouver(QStringLiteral("Suivie par: J. Martin")));
  EXPECT_TRUE(p.trouver(QStringLiteral("Page :  1 / 1 ")));
  // The live record is as it was.
  EXPECT_EQ(a.remarques, avant.remarques);
  EXPECT_EQ(a.levier, avant.levier);
}

// A short name keeps its place centred on X 3500; a long one moves clear of the logo, which
// ends at X 1800.
TEST_F(Documents, PlacementDuNomDeSociete) {
  for (const auto& [nom, x] : {std::pair{QStringLiteral("ABCDEFGHIJ"), 2330.0},
                               std::pair{QStringLiteral("ABCDEFGHIJKLMNOPQR"), 1920.0}}) {
    OptionsFiche o = options();
    o.societe.societe = nom;
    PageEnregistree p;
    ASSERT_TRUE(dessiner_fiche(p, article_courant, o));
    ASSERT_TRUE(p.trouver(nom));
    EXPECT_DOUBLE_EQ(p.trouver(nom)->x, x);
  }
}

TEST_F(Documents, RemarquesEnTranches) {
  const QString r = QString(150, QLatin1Char('x'));
  const QStringList l = lignes_remarques(r);
  ASSERT_EQ(l.size(), 3);
  EXPECT_EQ(l[0].size(), 70);
  EXPECT_EQ(l[2].size(), 10);
  EXPECT_EQ(lignes_remarques(QStringLiteral("AB\r\nCD")),
            (QStringList{QStringLiteral("AB"), QStringLiteral("CD")}));
  EXPECT_TRUE(lignes_remarques(QString()).isEmpty());
  EXPECT_EQ(lignes_remarques(QString(70, 'a') + QStringLiteral("   b")).last(),
            QStringLiteral("b"));
}

TEST_F(Documents, CasParticuliersDeLaColonneDesValeurs) {
  ArticleCourant& a = article_courant;
  // ISO liquid: absolute back pressure, the copy keeps valcpression.
  a.fluide = QStringLiteral("Liquide");
  a.api_520 = QStringLiteral("4");
  a.valcpression = 2;
  a.choixcalcul = QStringLiteral("Orifice impose");
  a.debitmaxi = 7777;
  a.valdebit = 1;
  {
    PageEnregistree p;
    ASSERT_TRUE(dessiner_fiche(p, a, options()));
    EXPECT_TRUE(a_la_ligne(p, 9850, QStringLiteral(" 3.013 ")));
    EXPECT_TRUE(a_la_ligne(p, 9100, QStringLiteral(" 7777 ")));  // the imposed orifice's capacity
    EXPECT_TRUE(a_la_ligne(p, 7750, QStringLiteral("Code ISO 4126-1")));
    EXPECT_FLOAT_EQ(a.valdebit, 1);
    EXPECT_FLOAT_EQ(a.valcpression, 2);
  }
  // Code 3 gas: the suffix; a bellows stored as "Yes" counts; English print.
  a.fluide = QStringLiteral("Gaz");
  a.api_520 = QStringLiteral("3");
  a.choixcalcul = QStringLiteral("debit");
  a.soufflet = QStringLiteral("Yes");
  a.figure = QStringLiteral("*3J4");
  {
    PageEnregistree p;
    ASSERT_TRUE(dessiner_fiche(p, a, options(kAnglais)));
    EXPECT_TRUE(a_la_ligne(p, 10350, QStringLiteral("Discharge coefficient *0.9")));
    EXPECT_TRUE(a_la_ligne(p, 6300, QStringLiteral("316L")));
    EXPECT_TRUE(a_la_ligne(p, 6900, QStringLiteral("Screwed cap")));
    EXPECT_TRUE(a_la_ligne(p, 13550, QStringLiteral("*Type :    ")));
    EXPECT_TRUE(a_la_ligne(p, 13550, QStringLiteral("3J4")));
    EXPECT_EQ(a.figure, QStringLiteral("*3J4"));
  }
  // Saturated steam is named so on the sheet.
  a.fluide = QStringLiteral("Vapeur");
  a.naturefluide = QStringLiteral("Vapeur saturée");
  {
    PageEnregistree p;
    ASSERT_TRUE(dessiner_fiche(p, a, options()));
    EXPECT_TRUE(a_la_ligne(p, 8850, QStringLiteral("Vapeur saturée")));
  }
  // A fluid of no block: no values, no formula, remarks heading at 9 points.
  a.fluide = QStringLiteral("Autre");
  {
    PageEnregistree p;
    ASSERT_TRUE(dessiner_fiche(p, a, options()));
    EXPECT_FALSE(p.trouver(QStringLiteral("Valeurs")));
    const Trace* t = p.trouver(QStringLiteral("Remarques"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->police.taille, 9);
  }
  EXPECT_EQ(image_formule(a), QString());
}

TEST_F(Documents, ImagesDeFormule) {
  ArticleCourant a;
  const struct {
    const char* fluide;
    const char* code;
    int indicateur;
    const char* mode;
    const char* image;
  } cas[] = {
      {"Liquide", "1", 1, "debit", "fliqkgsans.gif"},
      {"Liquide", "1", 0, "debit", "formuleliqm3sans.gif"},
      {"Liquide", "2", 1, "debit", "fliqkgavec.gif"},
      {"Liquide", "3", 0, "debit", "fliqm3avec.gif"},
      {"Liquide", "4", 1, "debit", "formule_liq_iso.gif"},
      {"Liquide", "4", 1, "x", "formule_liq_iso_orifice.gif"},
      {"Vapeur", "2", 1, "debit", "fvap.gif"},
      {"Vapeur", "2", 1, "x", "fvapimpo.gif"},
      {"Vapeur", "4", 1, "debit", "fvapiso.gif"},
      {"Vapeur", "4", 1, "x", "fvapisoimpo.gif"},
      {"Gaz", "1", 1, "debit", "fgaznm3.gif"},
      {"Gaz", "1", 1, "x", "fgaznmimpo.gif"},
      {"Gaz", "1", 2, "debit", "fgazkg.gif"},
      {"Gaz", "1", 2, "x", "fgazkgimpo.gif"},
      {"Gaz", "4", 1, "debit", "fgazkgiso.gif"},
      {"Gaz", "4", 1, "x", "fgazkgisoimpo.gif"},
  };
  for (const auto& c : cas) {
    a.fluide = QString::fromUtf8(c.fluide);
    a.api_520 = QString::fromUtf8(c.code);
    a.indicateur_unitdebit = static_cast<std::int16_t>(c.indicateur);
    a.choixcalcul = QString::fromUtf8(c.mode);
    EXPECT_EQ(image_formule(a), QString::fromUtf8(c.image)) << c.image;
    EXPECT_TRUE(QFile::exists(kImages + QLatin1Char('/') + image_formule(a))) << c.image;
  }
}

TEST_F(Documents, ImageManquanteArreteLeDocumentAvecUnMessage) {
  QTemporaryDir vide;
  OptionsFiche o = options();
  o.dossier = vide.path();
  PageEnregistree p;
  EXPECT_FALSE(dessiner_fiche(p, article_courant, o));
  EXPECT_EQ(p.documents(), 0);  // no page begun: never a half-drawn one
  const IssueImpression r = executer(p, [&](impression::Page& page) {
    return dessiner_fiche(page, article_courant, o);
  });
  EXPECT_EQ(r.resultat, ResultatImpression::echec);
}

TEST_F(Documents, CopiesEtLot) {
  OptionsFiche o = options();
  o.exemplaires = 2;
  {
    PageEnregistree p;
    ASSERT_TRUE(dessiner_fiche(p, article_courant, o));
    EXPECT_EQ(p.documents(), 2);
    EXPECT_EQ(p.textes(1), p.textes(2));
  }
  PageEnregistree p;
  QStringList suivi;
  o.assembler = false;  // each sheet in its two copies before the next
  const auto l = ordonner_par_item({ligne("1"), ligne("2"), ligne("4")});
  ASSERT_TRUE(dessiner_lot(p, l, 3, article_courant, o, [&](int n, int t) {
    suivi << (n ? texte_numero_lot(n, t) : QString());
  }));
  EXPECT_EQ(p.documents(), 6);
  EXPECT_EQ(suivi, (QStringList{"N° :1/3", "N° :2/3", "N° :3/3", ""}));
  EXPECT_TRUE(p.trouver(QStringLiteral("Page :  3 / 3 ")));
  EXPECT_TRUE(a_la_ligne(p, 8000, QStringLiteral("19-  Code de construction")));
}

// A liquid item saved after a gas or steam item: the record still holds the earlier item's
// noise and force, which the liquid sizing never works out. The row stores none, and the data
// sheet, the batch and the item window show a dash instead.
TEST_F(Documents, UnLiquideNImprimeNiBruitNiForce) {
  ArticleCourant& a = article_courant;
  a.bruit1 = 139;
  a.bruit30 = 109;
  a.force = 69;
  sauver(QStringLiteral("1"));
  a.fluide = QStringLiteral("Liquide");
  a.indicateur_unitdebit = 1;  // a liquid's kg/h
  sauver(QStringLiteral("2"));
  for (const char* champ : {"bruit1", "bruit30", "force"}) {
    EXPECT_EQ(test::valeur_sql(QStringLiteral("orifex_offre.mdb"),
                               QStringLiteral("SELECT \"%1\" FROM OF12_A WHERE Item = '2'")
                                   .arg(QLatin1String(champ)))
                  .toString(),
              QStringLiteral("0"))
        << champ;
  }
  const auto sans_valeur = [](const PageEnregistree& p, int page) {
    for (const Trace& t : p.traces()) {
      if (t.genre != Trace::Genre::texte || t.page != page) continue;
      for (double y : {6650.0, 6900.0, 7150.0}) {
        if (t.y != y) continue;
        if (t.texte.contains(QLatin1String("139")) || t.texte.contains(QLatin1String("109")) ||
            t.texte.contains(QLatin1String("69")) || t.texte.contains(QLatin1String("dB")) ||
            t.texte.contains(QLatin1String("daN")))
          return false;
      }
    }
    return true;
  };
  const LignesOffre l = lignes_offre(QStringLiteral("OF12_A"));
  ASSERT_EQ(l.lignes.size(), 2);
  PageEnregistree lot;
  ASSERT_TRUE(dessiner_lot(lot, l.lignes, 2, article_courant, options()));
  EXPECT_FALSE(sans_valeur(lot, 1));  // the gas item keeps its own
  EXPECT_TRUE(sans_valeur(lot, 2));
  ArticleCourant liquide;
  ASSERT_EQ(charge_folio(QStringLiteral("OF12_A"), QStringLiteral("2"), liquide).issue,
            IssueChargement::charge);
  // Even a row stored with an earlier item's values prints none for a liquid.
  liquide.bruit1 = 139;
  liquide.force = 69;
  PageEnregistree fiche;
  ASSERT_TRUE(dessiner_fiche(fiche, liquide, options()));
  EXPECT_TRUE(sans_valeur(fiche, 1));
  EXPECT_TRUE(a_la_ligne(fiche, 6650, QStringLiteral("-")));
  for (const TexteControle& t : textes_folio(liquide, QStringLiteral("F"), kFrancais)) {
    if (t.nom == QLatin1String("Label_bruit1") || t.nom == QLatin1String("Label_force")) {
      EXPECT_EQ(t.texte, QStringLiteral("-")) << t.nom.toStdString();
    }
  }
}

TEST_F(Documents, RecapitulatifParPagesDe34) {
  for (const auto& [n, pages] : {std::pair{34, 1}, std::pair{35, 2}, std::pair{68, 2}}) {
    PageEnregistree p;
    ASSERT_TRUE(dessiner_recapitulatif(p, lignes(n), article_courant, options()));
    EXPECT_EQ(p.documents(), pages) << n;
    EXPECT_TRUE(p.trouver(QStringLiteral("Page :  %1 / %1 ").arg(pages))) << n;
    // The first row at 2650, the 34th at 14200.
    EXPECT_TRUE(a_la_ligne(p, 2650, QStringLiteral("1")));
    EXPECT_TRUE(a_la_ligne(p, 14200, QStringLiteral("34")));
  }
  PageEnregistree p;
  OptionsFiche o = options();
  o.exemplaires = 2;
  QList<QSqlRecord> l = {ligne("1"), ligne("2", "B", ""), ligne("5", "C", "0.5")};
  ASSERT_TRUE(dessiner_recapitulatif(p, l, article_courant, o));
  EXPECT_EQ(p.documents(), 2);
  EXPECT_TRUE(a_la_ligne(p, 2650, QStringLiteral("1250.00")));
  EXPECT_TRUE(a_la_ligne(p, 3350, QStringLiteral("0.50")));
  EXPECT_TRUE(a_la_ligne(p, 3350, QStringLiteral("5")));
  EXPECT_TRUE(p.trouver(QStringLiteral("RÉCAPITULATIF")));
}

// Hauteur holds the valve height until the browser sets a price: an unpriced row shows no
// price in the summary or the item window, and keeps its height for the other readers.
TEST_F(Documents, UneHauteurNEstJamaisUnPrix) {
  ArticleCourant& a = article_courant;
  a.hauteur = QStringLiteral("740");
  sauver(QStringLiteral("1"));
  sauver(QStringLiteral("2"));
  ASSERT_TRUE(enregistrer_prix(QStringLiteral("OF12_A"), QStringLiteral("2"),
                               QStringLiteral("PSV-2"), 1, QStringLiteral("1250.5"))
                  .ok);
  const LignesOffre l = lignes_offre(QStringLiteral("OF12_A"));
  ASSERT_EQ(l.lignes.size(), 2) << l.erreur.toStdString();
  EXPECT_EQ(l.lignes[0].value(QStringLiteral("Hauteur")).toString(), QStringLiteral("740"));
  PageEnregistree p;
  ASSERT_TRUE(dessiner_recapitulatif(p, l.lignes, article_courant, options()));
  EXPECT_FALSE(p.trouver(QStringLiteral("740.00")));
  EXPECT_TRUE(a_la_ligne(p, 3000, QStringLiteral("1250.50")));
  const auto prix = [](const ArticleCourant& x) {
    for (const TexteControle& t : textes_folio(x, QStringLiteral("F"), kFrancais))
      if (t.nom == QLatin1String("Label_prix")) return t.texte;
    return QStringLiteral("<none>");
  };
  for (const auto& [item, attendu] : {std::pair{"1", ""}, std::pair{"2", "1250.50"}}) {
    ArticleCourant x;
    ASSERT_EQ(charge_folio(QStringLiteral("OF12_A"), QLatin1String(item), x).issue,
              IssueChargement::charge);
    EXPECT_EQ(prix(x), QLatin1String(attendu)) << item;
  }
  // A later item still goes into the table that now holds the price mark.
  sauver(QStringLiteral("3"));
  EXPECT_EQ(lignes_offre(QStringLiteral("OF12_A")).lignes.size(), 3);
}

// An imposed orifice J (8.303 cm², 1.287 in²) stored, then printed alone and in a batch: its
// own area and its capacity, never the 0 or 0.0001 of an area that was not calculated, and no
// required flow.
TEST_F(Documents, OrificeImposeImprimeSaSectionEtSaCapacite) {
  ArticleCourant& a = article_courant;
  a.choixcalcul = QStringLiteral("Orifice impose");
  a.section_calculee = 0.0001;  // what the capacity leaves for an imposed orifice
  a.section_calculee_sq = 0;
  a.s9 = 8.303f;
  a.s9_sq = 1.287f;
  a.sectionbuse = 8.303f;
  a.debitmaxi = 12345;
  a.debit = QStringLiteral("Inconnu");
  sauver(QStringLiteral("1"));
  // The note, from the live record.
  {
    OptionsFiche o = options();
    o.note = true;
    PageEnregistree p;
    ASSERT_TRUE(dessiner_fiche(p, a, o));
    EXPECT_TRUE(a_la_ligne(p, 12750, QStringLiteral("35- Section choisie :")));
    EXPECT_TRUE(a_la_ligne(p, 12750, QStringLiteral(" 1.287 ")));
    EXPECT_TRUE(a_la_ligne(p, 9100, QStringLiteral(" 12345 ")));
  }
  // The single sheet, from the stored row, as the batch prints it: no calculated area, the
  // selected area, the letter and the rated capacity.
  ArticleCourant x;
  x.s9_sq = 99;
  ASSERT_EQ(charge_folio(QStringLiteral("OF12_A"), QStringLiteral("1"), x).issue,
            IssueChargement::charge);
  {
    PageEnregistree p;
    ASSERT_TRUE(dessiner_fiche(p, x, options()));
    EXPECT_TRUE(a_la_ligne(p, 12500, QStringLiteral("-")));
    EXPECT_TRUE(a_la_ligne(p, 12750, QStringLiteral("35-  Section choisie :")));
    EXPECT_TRUE(a_la_ligne(p, 12750, QStringLiteral(" 8.303 ")));
    EXPECT_TRUE(a_la_ligne(p, 13250, QStringLiteral(" 12345 ")));
    EXPECT_FALSE(a_la_ligne(p, 12750, QStringLiteral(" 0 ")));
    EXPECT_TRUE(a_la_ligne(p, 9100, QStringLiteral(" 12345 ")));
    EXPECT_FALSE(p.trouver(QStringLiteral("Inconnu")));
  }
  // The batch.
  const LignesOffre l = lignes_offre(QStringLiteral("OF12_A"));
  PageEnregistree p;
  ASSERT_TRUE(dessiner_lot(p, l.lignes, 1, article_courant, options()));
  for (const QString& t : p.textes()) {
    EXPECT_FALSE(t.contains(QLatin1String(".0001"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QLatin1String(".0005"))) << t.toStdString();
    EXPECT_NE(t, QStringLiteral("Inconnu"));
  }
  EXPECT_TRUE(a_la_ligne(p, 12500, QStringLiteral("-")));
  EXPECT_TRUE(a_la_ligne(p, 12750, QStringLiteral(" 8.303 ")));
  EXPECT_TRUE(a_la_ligne(p, 13250, QStringLiteral(" 12345 ")));
  EXPECT_TRUE(a_la_ligne(p, 9100, QStringLiteral(" 12345 ")));
}

// The service rows and the values column of a page (what lies between their heading and the
// line under them), in the order drawn; the row literals without the blank that only the batch
// adds after the hyphen.
QStringList service_et_valeurs(const PageEnregistree& p, int page) {
  static const QRegularExpression litteral(QStringLiteral("^(\\d+)-\\s+"));
  QStringList l;
  for (const Trace& t : p.traces()) {
    if (t.genre != Trace::Genre::texte || t.page != page || t.y < 8850 || t.y >= 12150) continue;
    l << QStringLiteral("%1 %2").arg(t.y).arg(QString(t.texte).replace(litteral, "\\1- "));
  }
  return l;
}

// Every text and line of a page but the page number, with its place, in the order drawn.
QStringList toute_la_page(const PageEnregistree& p, int page) {
  QStringList l;
  for (const Trace& t : p.traces()) {
    if (t.page != page || t.texte.startsWith(QLatin1String("Page :"))) continue;
    if (t.genre == Trace::Genre::texte)
      l << QStringLiteral("%1 %2 %3 %4").arg(t.x).arg(t.y).arg(t.police.taille).arg(t.texte);
    else if (t.genre == Trace::Genre::trait)
      l << QStringLiteral("%1 %2 %3 %4").arg(t.x).arg(t.y).arg(t.x2).arg(t.y2);
  }
  return l;
}

// A sheet of the batch prints the values of the item's own sheet: ISO 4126-1 gas (C), steam (v
// and C) and liquid (v) alike, read from the stored row, never the record's values of the day.
TEST_F(Documents, UneFicheDuLotEstCelleDeLItem) {
  ArticleCourant& a = article_courant;
  a.api_520 = QStringLiteral("4");
  a.choixnorme = QStringLiteral("ISO 4126-1");
  a.kd = 0.84f;
  a.ciso = 2.54f;
  a.viso = 0;
  a.volumemassique = 0;
  sauver(QStringLiteral("1"));
  a.fluide = QStringLiteral("Vapeur");
  a.naturefluide = QStringLiteral("Vapeur saturée");
  a.nomgaz = QStringLiteral(" ");
  a.viso = 0.1943f;
  a.ciso = 2.61f;
  sauver(QStringLiteral("2"));
  a.fluide = QStringLiteral("Liquide");
  a.naturefluide = QStringLiteral("Liquide");
  a.nomgaz = QStringLiteral("EAU");
  a.indicateur_unitdebit = 1;
  a.viso = 0;
  a.ciso = 0;
  a.volumemassique = 0.001f;  // m³/kg; the row keeps four decimals
  sauver(QStringLiteral("3"));

  // Printed later, with the record holding another item (code 1 air, no ISO values).
  test::article_air();
  const ArticleCourant base = article_courant;
  const LignesOffre l = lignes_offre(QStringLiteral("OF12_A"));
  ASSERT_EQ(l.lignes.size(), 3);
  PageEnregistree lot;
  ASSERT_TRUE(dessiner_lot(lot, l.lignes, l.nombre_lignes, base, options()));
  const struct {
    const char* item;
    double y;  // of the value looked for in the values column
    const char* valeur;
  } cas[] = {{"1", 9100 + 3 * 250, " 2.54 "},     // gas: C
             {"2", 9100 + 6 * 250, " 2.61 "},     // steam: C
             {"2", 9100 + 4 * 250, " 0.1943 "},   // steam: v
             {"3", 9100 + 7 * 250, " 0.001 "}};   // liquid: v
  for (int k = 1; k <= 3; ++k) {
    ArticleCourant x = base;
    ASSERT_EQ(charge_folio(QStringLiteral("OF12_A"), QString::number(k), x).issue,
              IssueChargement::charge);
    PageEnregistree seule;
    ASSERT_TRUE(dessiner_fiche(seule, x, options()));
    const QStringList attendu = service_et_valeurs(seule, 1);
    ASSERT_FALSE(attendu.isEmpty());
    EXPECT_EQ(service_et_valeurs(lot, k), attendu) << "item " << k;
    // One item gives one sheet, whichever road prints it: every text and line of the page is
    // the batch's, but the page number; the code, the orifice letter, the areas in cm² and
    // the rated capacity among them.
    EXPECT_EQ(toute_la_page(lot, k), toute_la_page(seule, 1)) << "item " << k;
    for (const char* t : {"35-  Section choisie :", "36-  Désignation de l'orifice",
                          "37-  Débit maxi :", "19-  Code de construction"})
      EXPECT_TRUE(seule.trouver(QString::fromUtf8(t), true)) << "item " << k << " " << t;
    EXPECT_TRUE(seule.trouver(QStringLiteral("cm²"))) << k;
    EXPECT_FALSE(seule.trouver(QStringLiteral("mm²"))) << k;
  }
  for (const auto& c : cas) {
    const int page = QString::fromLatin1(c.item).toInt();
    bool vu = false;
    for (const Trace& t : lot.traces())
      vu |= t.page == page && t.y == c.y && t.texte == QLatin1String(c.valeur);
    EXPECT_TRUE(vu) << "item " << c.item << ": " << c.valeur;
  }
}

// The stored row of flashing superheated water holds only its totals, which no one equation
// gives: the data sheet, like the batch, prints no values column or formula beside them.
TEST_F(Documents, EauSurchauffeeSansEquationDesTotaux) {
  ArticleCourant& a = article_courant;
  a.fluide = QStringLiteral("Liquide");
  a.nomgaz = QStringLiteral("EAU SURCHAUFFEE");
  a.api_520 = QStringLiteral("2");
  a.indicateur_unitdebit = 1;
  a.valdebit = 10000;
  for (const bool note : {false, true}) {
    OptionsFiche o = options();
    o.note = note;
    PageEnregistree p;
    ASSERT_TRUE(dessiner_fiche(p, a, o));
    // The note is printed part by part, each with its own values and equation.
    EXPECT_EQ(a_la_ligne(p, 9100, QStringLiteral(" 10000 ")) != nullptr, note) << note;
    bool formule = false;
    for (const Trace& t : p.traces())
      formule = formule || (t.genre == Trace::Genre::image && t.y == 12300);
    EXPECT_EQ(formule, note) << note;
  }
}

TEST_F(Documents, PdfDesTroisDocuments) {
  QTemporaryDir dossier;
  const QString fiche = dossier.filePath(QStringLiteral("fiche.pdf"));
  const QString recap = dossier.filePath(QStringLiteral("recap.pdf"));
  ASSERT_EQ(imprimer_pdf(fiche, QStringLiteral("fiche"),
                         [&](impression::Page& p) {
                           return dessiner_fiche(p, article_courant, options(kAnglais));
                         }).resultat,
            ResultatImpression::imprime);
  ASSERT_EQ(imprimer_pdf(recap, QStringLiteral("recap"),
                         [&](impression::Page& p) {
                           return dessiner_recapitulatif(p, lignes(35), article_courant,
                                                         options());
                         }).resultat,
            ResultatImpression::imprime);
  const auto texte = [](const QString& pdf) {
    QProcess q;
    q.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    q.waitForFinished();
    return QString::fromUtf8(q.readAllStandardOutput());
  };
  const QString t = texte(fiche);
  for (const char* attendu : {"DATA SHEET", "RAFFINERIE DU SUD", "PSV 101 A", "Screwed cap",
                              "5000", "Discharge coefficient", "SOUPAPES SA"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(attendu))) << attendu;
  const QString r = texte(recap);
  EXPECT_TRUE(r.contains(QStringLiteral("RÉCAPITULATIF")));
  EXPECT_TRUE(r.contains(QStringLiteral("1250.00")));
  // Rendered to a picture, the sheet is not blank.
  QProcess q;
  q.start(QStringLiteral("pdftoppm"),
          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"), fiche,
           dossier.filePath(QStringLiteral("fiche"))});
  ASSERT_TRUE(q.waitForFinished());
  QImage image(dossier.filePath(QStringLiteral("fiche-1.png")));
  ASSERT_FALSE(image.isNull());
  int sombres = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++sombres;
  EXPECT_GT(sombres, 500);
}

TEST_F(Documents, FenetreFolioDansLaLangueDeLItem) {
  definir_langue(QStringLiteral("A"));
  sauver(QStringLiteral("1"));
  ASSERT_TRUE(enregistrer_prix(QStringLiteral("OF12_A"), QStringLiteral("1"), QStringLiteral("PSV"),
                               1, QStringLiteral("1250"))
                  .ok);
  definir_langue(QStringLiteral("F"));
  ArticleCourant& a = article_courant;
  const Chargement c = charge_folio(a.offre_courante, QStringLiteral("1"), a);
  ASSERT_EQ(c.issue, IssueChargement::charge);
  Feuille_folio f(c.langue);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("CALCULATION SHEET"));
  EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label_titem"))->text(),
            QStringLiteral("Item number :"));
  EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("Label_prix"))->text(), QStringLiteral("1250.00"));
  // Shown formatted; the record keeps the stored text, which a new save must still fit.
  EXPECT_EQ(a.hauteur, QStringLiteral("1250"));
  EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("Frame_gaz"))->isHidden());
  EXPECT_TRUE(f.findChild<QWidget*>(QStringLiteral("Frame_liquide"))->isHidden());
  // The bonnet caption is in the interface language.
  EXPECT_TRUE(f.findChild<QLabel*>(QStringLiteral("Label_tchapeau"))->text().startsWith(
      QStringLiteral("Chapeau")));
  const auto panneaux = panneaux_folio(a, c.langue);
  EXPECT_TRUE(panneaux[0].visible);
  EXPECT_FALSE(panneaux[1].visible);  // edition 2002
  EXPECT_EQ(panneaux[4].texte, QStringLiteral("Item number :1"));
}

TEST_F(Documents, DialogueDImpression) {
  sauver(QStringLiteral("1"));
  Feuille_edition f;
  auto* liste = f.findChild<QListWidget*>(QStringLiteral("List_offre"));
  ASSERT_EQ(liste->count(), 1);
  EXPECT_TRUE(f.findChild<QRadioButton*>(QStringLiteral("Option_fiche"))->isHidden());
  article_courant.offre_courante.clear();
  emit liste->itemClicked(liste->item(0));
  EXPECT_EQ(article_courant.offre_courante, QStringLiteral("OF12_A"));
  EXPECT_FALSE(f.findChild<QRadioButton*>(QStringLiteral("Option_fiche"))->isHidden());

  // The batch through a recording printer: one sheet, the status panels cleared after.
  for (const QString& fichier : QDir(kImages).entryList({QStringLiteral("*.gif")}))
    QFile::copy(kImages + QLatin1Char('/') + fichier, RenvoiChemin(fichier));
  PorteeServices portee;
  PageEnregistree page;
  services().imprimante = [&](const DemandeImpression&, const TravailImpression& t) {
    return executer(page, t);
  };
  services().fenetres.enregistrer(fenetres::Feuille_edition, &f, [](QObject*) {});
  f.findChild<QRadioButton*>(QStringLiteral("Option_fiche"))->click();
  EXPECT_EQ(page.documents(), 1);
  EXPECT_FALSE(panneau(4).visible);
}

// A stored item without remarks holds "." (the store refuses an empty text): its data-sheet
// window shows the remarks box empty, and leaves the "." to the item until something is typed.
TEST_F(Documents, UnItemSansRemarqueMontreSesRemarquesVides) {
  for (const char* stocke : {".", " . ", "Bride spéciale"}) {
    SCOPED_TRACE(stocke);
    article_courant.remarques = QString::fromUtf8(stocke);
    Feuille_folio f(QStringLiteral("F"));
    auto* boite = f.findChild<QPlainTextEdit*>(QStringLiteral("Text_remarques"));
    ASSERT_NE(boite, nullptr);
    const bool vide = QString::fromUtf8(stocke).trimmed() == QLatin1String(".");
    EXPECT_EQ(boite->toPlainText(), vide ? QString() : QString::fromUtf8(stocke));
    EXPECT_EQ(article_courant.remarques, QString::fromUtf8(stocke));
  }
}

TEST_F(Documents, FolioOuvertParSonNom) {
  sauver(QStringLiteral("1"));
  PorteeServices portee;
  QList<DemandeBulle> bulles;
  definir_afficheur_bulle([&](const DemandeBulle& d) {
    bulles.append(d);
    return false;
  });
  installer_fenetres_documents(services().fenetres);
  article_courant.offre_courante = QStringLiteral("OF12_A");
  article_courant.item = QStringLiteral("1");
  article_courant.remarques = QStringLiteral("en cours");
  QString titre;
  QTimer::singleShot(0, [&] {
    QObject* f = services().fenetres.fenetre(fenetres::Feuille_folio);
    ASSERT_TRUE(f);
    titre = qobject_cast<QWidget*>(f)->windowTitle();
    // Typed remarks go into the record for the next print.
    f->findChild<QPlainTextEdit*>(QStringLiteral("Text_remarques"))->setPlainText(QStringLiteral("tapé"));
    f->findChild<QPushButton*>(QStringLiteral("Cmd_quitter"))->click();
  });
  EXPECT_TRUE(ouvrir_fenetre(fenetres::Feuille_folio));
  EXPECT_EQ(titre, QStringLiteral("NOTE DE CALCUL"));
  EXPECT_EQ(article_courant.remarques, QStringLiteral("tapé"));
  EXPECT_TRUE(panneau(7).visible);
  EXPECT_EQ(panneau(7).texte, QStringLiteral("Item N°:1"));
  EXPECT_FALSE(services().fenetres.chargee(fenetres::Feuille_folio));
  EXPECT_TRUE(bulles.isEmpty());

  // An item that is not in the quotation: said, and the record is not replaced.
  article_courant.item = QStringLiteral("7");
  EXPECT_TRUE(ouvrir_fenetre(fenetres::Feuille_folio));
  ASSERT_EQ(bulles.size(), 1);
  EXPECT_TRUE(bulles[0].texte.contains(QStringLiteral("7")));
  EXPECT_EQ(article_courant.remarques, QStringLiteral("tapé"));
}

TEST_F(Documents, AnnulationDuDialogueNImprimeRien) {
  sauver(QStringLiteral("1"));
  PorteeServices portee;
  int travaux = 0;
  services().imprimante = [&](const DemandeImpression&, const TravailImpression&) {
    ++travaux;
    return IssueImpression{ResultatImpression::annule, {}};
  };
  const ArticleCourant avant = article_courant;
  ecrire_panneau(3, QStringLiteral("avant"), false);
  EXPECT_EQ(imprimer_lot(article_courant, QStringLiteral("OF12_A")).resultat, ResultatImpression::annule);
  EXPECT_EQ(imprimer_recapitulatif(article_courant, QStringLiteral("OF12_A")).resultat, ResultatImpression::annule);
  EXPECT_EQ(imprimer_item(article_courant, QStringLiteral("OF12_A"), QStringLiteral("1")).resultat,
            ResultatImpression::annule);
  EXPECT_EQ(travaux, 3);
  EXPECT_FALSE(panneau(3).visible);
  EXPECT_EQ(panneau(3).texte, QStringLiteral("avant"));
  EXPECT_EQ(imprimer_item(article_courant, QStringLiteral("OF12_A"), QStringLiteral("9")).resultat,
            ResultatImpression::echec);
  EXPECT_EQ(article_courant.remarques, avant.remarques);
  EXPECT_EQ(article_courant.hauteur, avant.hauteur);
}

TEST_F(Documents, ImpressionDUnItemStockeLaisseLeRecordIntact) {
  article_courant.remarques = QStringLiteral("AB\r\nCD");
  article_courant.choixcalcul = QStringLiteral("Orifice impose");
  sauver(QStringLiteral("1"));
  PorteeServices portee;
  PageEnregistree page;
  services().imprimante = [&](const DemandeImpression&, const TravailImpression& t) {
    return executer(page, t);
  };
  article_courant.remarques = QStringLiteral("autre");
  const ArticleCourant avant = article_courant;
  definir_langue(QStringLiteral("A"));
  // The pictures of the program folder.
  for (const QString& f : QDir(kImages).entryList({QStringLiteral("*.gif")}))
    QFile::copy(kImages + QLatin1Char('/') + f, RenvoiChemin(f));
  const IssueImpression r = imprimer_item(article_courant, QStringLiteral("OF12_A"), QStringLiteral("1"));
  ASSERT_EQ(r.resultat, ResultatImpression::imprime) << r.message.toStdString();
  EXPECT_TRUE(page.trouver(QStringLiteral("AB")));
  EXPECT_TRUE(page.trouver(QStringLiteral("CD")));
  EXPECT_TRUE(page.trouver(QStringLiteral("Screwed cap")));
  EXPECT_EQ(article_courant.remarques, avant.remarques);
  EXPECT_EQ(article_courant.levier, avant.levier);
  EXPECT_FLOAT_EQ(article_courant.valdebit, avant.valdebit);

  // The same from the browser's toolbar, by name; then loading the item alone.
  installer_fenetres_documents(services().fenetres);
  article_courant.offre_courante = QStringLiteral("OF12_A");
  article_courant.item = QStringLiteral("1");
  EXPECT_TRUE(ouvrir_fenetre(fenetres::Feuille_folio_impression_fiche));
  EXPECT_EQ(page.documents(), 2);
  EXPECT_EQ(article_courant.remarques, QStringLiteral("autre"));
  EXPECT_TRUE(ouvrir_fenetre(fenetres::Feuille_folio_charge_folio));
  EXPECT_EQ(article_courant.remarques, QStringLiteral("AB\r\nCD"));
}

TEST(TextesFolio, CadreEtPanneaux) {
  ArticleCourant a;
  a.fluide = QStringLiteral("Liquide");
  a.unite_viscosite = QStringLiteral("cP");
  a.viscosite = 0;
  a.api_520 = QStringLiteral("3");
  a.api_526 = QStringLiteral("2002");
  a.choixcalcul = QStringLiteral("Orifice impose");
  EXPECT_EQ(cadre_folio(a), QStringLiteral("Frame_liquide"));
  QHash<QString, QString> t;
  for (const TexteControle& c : textes_folio(a, QStringLiteral("F"), kFrancais)) t[c.nom] = c.texte;
  EXPECT_EQ(t.value(QStringLiteral("Label_uviscosite_liquide"), QStringLiteral("absent")), QString());
  EXPECT_EQ(t.value(QStringLiteral("Frame_liquide")), QStringLiteral("Fluide : Liquide"));
  EXPECT_FALSE(t.contains(QStringLiteral("Label_viscosite_gaz")));
  // 2 centistokes typed for G 0.9 (1.8 cP): shown as typed, in its unit.
  a.viscosite = 2;
  a.densitegaz = 0.9f;
  a.unite_viscosite = QStringLiteral("Centistokes");
  a.valviscosite = 1.8f;
  t.clear();
  for (const TexteControle& c : textes_folio(a, QStringLiteral("F"), kFrancais)) t[c.nom] = c.texte;
  EXPECT_EQ(t.value(QStringLiteral("Label_uviscosite_liquide")), QStringLiteral("Centistokes"));
  EXPECT_EQ(t.value(QStringLiteral("Label_viscosite_liquide")), QStringLiteral("2"));
  for (const PanneauFolio& p : panneaux_folio(a, QStringLiteral("F")))
    EXPECT_EQ(p.visible, p.numero >= 6) << p.numero;
  EXPECT_EQ(prix_folio(QStringLiteral("1250")), QStringLiteral("1250.00"));
  // Whatever the regional settings: never "1234,50" beside "Unit price".
  const QLocale avant;
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  EXPECT_EQ(prix_folio(QStringLiteral("1234.5")), QStringLiteral("1234.50"));
  QLocale::setDefault(avant);
  // The construction as the data sheet names it; the captions apart from their values.
  EXPECT_EQ(t.value(QStringLiteral("Label_tconstructioncode")), QStringLiteral("API 526 (2002)"));
  a.nom_du_client = QStringLiteral("RAFFINERIE");
  a.date_de_demande = QStringLiteral("12/05/2024");
  a.unitetarage = QStringLiteral("Bar (G)");
  t.clear();
  for (const TexteControle& c : textes_folio(a, QStringLiteral("F"), kFrancais)) t[c.nom] = c.texte;
  EXPECT_EQ(t.value(QStringLiteral("Label_textedebut")), QStringLiteral(" Client : RAFFINERIE"));
  EXPECT_EQ(t.value(QStringLiteral("Label_datedemande")), QStringLiteral("Demande du : 12/05/2024"));
  EXPECT_EQ(t.value(QStringLiteral("Label_ureglage_liquide")), QStringLiteral("Bar eff."));
  // The set pressure's unit spelt as the spring setting's, whichever window stored it.
  EXPECT_EQ(t.value(QStringLiteral("Label_utarage_liquide")), QStringLiteral("Bar eff."));
}

// An English row of a quotation entered with the French screen: each caption in English and
// each value under its own caption (the fluid's name under "Fluid name", never its nature).
TEST(TextesFolio, UneLigneAnglaiseEstEntiere) {
  struct Cas {
    const char* fluide;
    const char* naturefluide;
    const char* nomgaz;
    const char* suffixe;
    const char* nom;
  };
  const Cas cas[] = {
      {"Gaz", "Gaz", "GAZ DE PROCEDE", "gaz", "GAZ DE PROCEDE"},
      {"Liquide", "Liquide", "SAUMURE", "liquide", "SAUMURE"},
      {"Vapeur", "Vapeur surchauffée", " ", "vapeur", "Superheated steam"},
  };
  for (const Cas& c : cas) {
    ArticleCourant a;
    a.fluide = QString::fromUtf8(c.fluide);
    a.naturefluide = QString::fromUtf8(c.naturefluide);
    a.nomgaz = QString::fromUtf8(c.nomgaz);
    a.naturecpression = QStringLiteral("Constante");
    a.date_enregist = QStringLiteral("17/05/2024");
    QHash<QString, QString> t;
    for (const TexteControle& x : textes_folio(a, QStringLiteral("A"), kAnglais)) t[x.nom] = x.texte;
    const QString suffixe = QLatin1Char('_') + QLatin1String(c.suffixe);
    EXPECT_EQ(t.value(QStringLiteral("Label_tfluide") + suffixe), QStringLiteral("Fluid name:"));
    EXPECT_EQ(t.value(QStringLiteral("Label_fluide") + suffixe), QString::fromUtf8(c.nom)) << c.fluide;
    EXPECT_EQ(t.value(QStringLiteral("Label_tcpression") + suffixe),
              QStringLiteral("Constant Back pressure :"));
    // A blank after each caption; the request date captioned apart from the saving date.
    EXPECT_EQ(t.value(QStringLiteral("Label_date")), QStringLiteral("Dated : 17/05/2024"));
    EXPECT_EQ(t.value(QStringLiteral("Label_datedemande")), QStringLiteral("Request date : "));
    EXPECT_EQ(t.value(QStringLiteral("Label_textedebut")), QStringLiteral(" Customer : "));
    EXPECT_EQ(t.value(QStringLiteral("Label_tconstructioncode")),
              QStringLiteral("Special construction"));
    // The spring setting in bar g as the pressure list and the documents write it.
    EXPECT_EQ(t.value(QStringLiteral("Label_ureglage") + suffixe), QStringLiteral("Bar (G)"));
    EXPECT_EQ(t.value(QStringLiteral("Label_tprix")), QStringLiteral("Unit price €"));
    for (auto it = t.cbegin(); it != t.cend(); ++it)
      for (const char* francais : {"Du :", "Puht", "Constante", "Gaz", "Liquide", "Vapeur"})
        EXPECT_FALSE(it.value().contains(QString::fromUtf8(francais)))
            << it.key().toStdString() << ": " << it.value().toStdString();
  }
}

// The bellows material shows only on a valve with bellows; without, the sheet says so.
TEST(TextesFolio, SouffletSeulementMonte) {
  ArticleCourant a;
  a.souffletmatiere = QStringLiteral("316L");
  const auto soufflet = [&a](const QString& langue) {
    for (const TexteControle& c : textes_folio(a, langue, kFrancais)) {
      if (c.nom == QLatin1String("Label_soufflet")) return c.texte;
    }
    return QStringLiteral("absent");
  };
  a.soufflet = QStringLiteral("Non");
  EXPECT_EQ(soufflet(QStringLiteral("F")), QStringLiteral("Non"));
  EXPECT_EQ(soufflet(QStringLiteral("A")), QStringLiteral("No"));
  a.soufflet = QStringLiteral("Oui");
  EXPECT_EQ(soufflet(QStringLiteral("F")), QStringLiteral("316L"));
}

// A quotation entered with the French screen, printed in English: the sheet, the batch, the
// summary and the notes print no French label and none of the program's own list values in
// French (units, fluid, back pressure, bonnet, the automatic remark), no lone "." for remarks
// left empty, and the viscosity factor the formula used (1), never 0.
TEST_F(Documents, UneOffreSaisieEnFrancaisSImprimeEnAnglais) {
  definir_langue(QStringLiteral("F"));
  ArticleCourant& a = article_courant;
  a.unitetarage = chaine(130);
  a.unite_cpression = chaine(130);
  a.naturecpression = QStringLiteral("Constante");
  a.etat_chapeau = chaine(509) + chaine(522);
  a.remarques.clear();
  sauver(QStringLiteral("1"));
  const ArticleCourant gaz = a;
  a.fluide = QStringLiteral("Liquide");
  a.naturefluide = QStringLiteral("Liquide");
  a.indicateur_unitdebit = 1;  // a liquid's kg/h
  a.nomgaz = QStringLiteral("EAU");
  a.kw = 0;  // no viscosity correction
  a.etat_chapeau = chaine(510);
  a.remarques = chaine(432);
  sauver(QStringLiteral("2"));
  const ArticleCourant liquide = a;
  a.fluide = QStringLiteral("Vapeur");
  a.naturefluide = QStringLiteral("Vapeur saturée");
  a.indicateur_unitdebit = 0;  // steam's kg/h
  a.nomgaz = QStringLiteral(" ");
  a.naturecpression = QStringLiteral("variable");
  a.levier = QStringLiteral("Capuchon vissé à levier simple");
  a.remarques = QStringLiteral("Livraison: 6 semaines");
  sauver(QStringLiteral("3"));

  QList<std::pair<QString, QStringList>> documents;
  const auto lire = [&](const QString& nom, const PageEnregistree& p) {
    documents.append({nom, p.textes()});
  };
  const LignesOffre l = lignes_offre(QStringLiteral("OF12_A"));
  ASSERT_EQ(l.lignes.size(), 3);
  for (const char* item : {"1", "2", "3"}) {
    ArticleCourant x;
    ASSERT_EQ(charge_folio(QStringLiteral("OF12_A"), QLatin1String(item), x).issue,
              IssueChargement::charge);
    PageEnregistree p;
    ASSERT_TRUE(dessiner_fiche(p, x, options(kAnglais))) << item;
    lire(QStringLiteral("fiche ") + QLatin1String(item), p);
  }
  PageEnregistree lot;
  ASSERT_TRUE(dessiner_lot(lot, l.lignes, 3, article_courant, options(kAnglais)));
  lire(QStringLiteral("lot"), lot);
  PageEnregistree recap;
  ASSERT_TRUE(dessiner_recapitulatif(recap, l.lignes, article_courant, options(kAnglais)));
  lire(QStringLiteral("récapitulatif"), recap);
  for (const ArticleCourant* n : {&gaz, &liquide}) {
    OptionsFiche o = options(kAnglais);
    o.note = true;
    PageEnregistree p;
    ASSERT_TRUE(dessiner_fiche(p, *n, o));
    lire(QStringLiteral("note ") + n->fluide, p);
  }

  // Every French text of the table that English writes otherwise, and the French words the
  // documents used to print as they stood.
  QStringList francais;
  for (int code = 0; code < 1000; ++code) {
    const QString fr = langue_programme().table.chaine(kFrancais + code).trimmed();
    const QString en = langue_programme().table.chaine(kAnglais + code).trimmed();
    if (fr.size() >= 5 && fr != en && !fr.startsWith(QLatin1String("Texte "))) francais << fr;
  }
  const QRegularExpression mots(QStringLiteral(
      R"(\b(du|Gaz|Liquide|Vapeur|Constante|constante|variable|Fermé|évent|eff\.|Suivie|Capuchon|Remarques|Section totale)\b)"));
  for (const auto& [nom, textes] : documents) {
    for (const QString& t : textes) {
      EXPECT_FALSE(mots.match(t).hasMatch()) << nom.toStdString() << ": " << t.toStdString();
      EXPECT_NE(t.trimmed(), QStringLiteral(".")) << nom.toStdString();
      for (const QString& fr : francais)
        EXPECT_FALSE(t.contains(fr)) << nom.toStdString() << ": " << t.toStdString() << " ("
                                      << fr.toStdString() << ")";
    }
  }
  const auto present = [&](const QString& document, const QString& texte) {
    for (const auto& [nom, textes] : documents)
      if (nom == document) return textes.contains(texte);
    return false;
  };
  EXPECT_TRUE(present(QStringLiteral("fiche 1"), QStringLiteral("Bar (G)")));
  EXPECT_TRUE(present(QStringLiteral("fiche 1"), QStringLiteral("Handled by: J. Martin")));
  EXPECT_TRUE(present(QStringLiteral("fiche 1"), QStringLiteral(" 5-  Bonnet Closed + vent")));
  EXPECT_TRUE(present(QStringLiteral("fiche 1"), QStringLiteral("dated 17/05/2024")));
  EXPECT_TRUE(present(QStringLiteral("fiche 2"), QStringLiteral("Total area = Liquid area + steam area")));
  EXPECT_TRUE(present(QStringLiteral("fiche 3"), QStringLiteral("28-  Back pressure : Variable")));
  EXPECT_TRUE(present(QStringLiteral("récapitulatif"), QStringLiteral("dated 17/05/2024")));
  // The liquid's viscosity factor: the 1 its formula used, on the sheet, the batch and the note.
  for (const QString& nom : {QStringLiteral("fiche 2"), QStringLiteral("note Liquide")}) {
    for (const auto& [n, textes] : documents) {
      if (n != nom) continue;
      const qsizetype i = textes.indexOf(QStringLiteral("Kv ="));
      ASSERT_GE(i, 0) << nom.toStdString();
      EXPECT_EQ(textes.value(i + 1), QStringLiteral(" 1 ")) << nom.toStdString();
    }
  }
  const QStringList lot_textes = lot.textes(2);
  const qsizetype kv = lot_textes.indexOf(QStringLiteral("Kv ="));
  ASSERT_GE(kv, 0);
  EXPECT_EQ(lot_textes.value(kv + 1), QStringLiteral(" 1 "));
}

namespace {
// A value of one of the program's lists as stored, and as printed in English and in French.
struct CasListe {
  ListeProgramme liste;
  const char* stocke;
  const char* anglais;
  const char* francais;
};
void verifier_listes(std::initializer_list<CasListe> cas) {
  for (const CasListe& c : cas) {
    const QString stocke = QString::fromUtf8(c.stocke);
    EXPECT_EQ(texte_liste(c.liste, stocke, kAnglais), QString::fromUtf8(c.anglais)) << c.stocke;
    EXPECT_EQ(texte_liste(c.liste, stocke, kFrancais), QString::fromUtf8(c.francais))
        << c.stocke;
  }
}
}  // namespace

// The program's own list values go back to their code whichever language they were stored in;
// other texts stay as typed.
TEST(ListesDuProgramme, DansLaLangueDImpression) {
  verifier_listes({
      {ListeProgramme::unite_pression, "Bar eff.", "Bar (G)", "Bar eff."},
      {ListeProgramme::unite_pression, "Bar (G)", "Bar (G)", "Bar eff."},
      // Spelt without the blank by older versions.
      {ListeProgramme::unite_pression, "Bar(G)", "Bar (G)", "Bar eff."},
      {ListeProgramme::unite_pression, "bar eff.", "Bar (G)", "Bar eff."},
      {ListeProgramme::unite_pression, "Psig", "Psig", "Psig"},
      {ListeProgramme::unite_pression, "°Celsius", "°Celsius", "°Celsius"},
      {ListeProgramme::nature_fluide, "Gaz", "Gas", "Gaz"},
      {ListeProgramme::nature_fluide, "Saturated steam", "Saturated steam", "Vapeur saturée"},
      {ListeProgramme::nature_fluide, "Vapeur surchauffée", "Superheated steam", "Vapeur surchauffée"},
      // Rows saved before the tables were spelt right keep their old English texts.
      {ListeProgramme::nature_fluide, "Superheat steam", "Superheated steam", "Vapeur surchauffée"},
      {ListeProgramme::etat_chapeau, "Close", "Closed", "Fermé"},
      {ListeProgramme::unite_pression, "Mpa(G)", "MPa (G)", "MPa eff."},
      {ListeProgramme::unite_pression, "Kpa (G)", "kPa (G)", "kPa eff."},
      {ListeProgramme::nature_contrepression, "constante", "Constant", "Constante"},
      {ListeProgramme::nature_contrepression, "ATM", "ATM", "ATM"},
      {ListeProgramme::etat_chapeau, "Fermé + évent", "Closed + vent", "Fermé + évent"},
      {ListeProgramme::etat_chapeau, "Close + vent", "Closed + vent", "Fermé + évent"},
      {ListeProgramme::etat_chapeau, "Ouvert", "Open", "Ouvert"},
      {ListeProgramme::etat_chapeau, "Fermé spécial", "Fermé spécial", "Fermé spécial"},
  });
  EXPECT_EQ(remarques_imprimees(QStringLiteral("."), kAnglais), QString());
  EXPECT_EQ(remarques_imprimees(QStringLiteral("RAL 5015."), kAnglais), QStringLiteral("RAL 5015."));
  EXPECT_EQ(remarques_imprimees(chaine_impression(432), kAnglais),
            QStringLiteral("Total area = Liquid area + steam area"));
}

// The item begun after a save ("Autre item", "Conditions service identiques") is not saved yet:
// its note is dated the day it is printed, never the day the previous item was saved; the item
// just saved keeps its saving day.
TEST_F(Documents, LaNoteDUnItemNonEnregistreEstDateeDuJour) {
  OptionsFiche o = options();
  o.note = true;
  o.jour = QDate(2026, 12, 13);
  const auto date_de_la_note = [&] {
    PageEnregistree p;
    EXPECT_TRUE(dessiner_fiche(p, article_courant, o));
    for (const QString& t : p.textes())
      if (t.startsWith(QLatin1String("du "))) return t;
    return QString();
  };
  for (const ChoixItemSuivant choix : {ChoixItemSuivant::AutreItem,
                                       ChoixItemSuivant::ServiceIdentique}) {
    test::article_air();
    creatable(article_courant, etat_programme, QDate(2024, 5, 17));  // the save's stamp
    EXPECT_EQ(date_de_la_note(), QStringLiteral("du 17/05/2024"));
    appliquer_choix_item(article_courant, etat_programme, choix);
    EXPECT_EQ(date_de_la_note(), QStringLiteral("du 13/12/2026")) << static_cast<int>(choix);
  }
}

// The liquid's flow and viscosity units, and the names of the reference tables' liquids and
// gases, go back to their list value whichever language they were stored in.
TEST_F(Documents, UnitesEtNomsDesTablesDansLaLangueDImpression) {
  TablesMemoire gaz = TablesMemoire::copie(tables_reference());
  gaz.gaz_parfaits_ = QList<GazParfait>{{"AIR", "AIR", "28.97", "1.40"},
                                        {"AZOTE", "NITROGEN", "28.01", "1.40"},
                                        {"NEON", "", "20.18", "1.67"}};
  definir_tables_reference(&gaz);
  verifier_listes({
      {ListeProgramme::unite_debit, "Litre/H", "Liter/H", "Litre/H"},
      {ListeProgramme::unite_debit, "Liter/H", "Liter/H", "Litre/H"},
      {ListeProgramme::unite_debit, "M3/H", "M3/H", "M3/H"},
      {ListeProgramme::unite_viscosite, "Centipoises", "Centipoise", "Centipoises"},
      {ListeProgramme::unite_viscosite, "Centistockes", "Centistokes", "Centistokes"},
      {ListeProgramme::unite_viscosite, "Centistokes", "Centistokes", "Centistokes"},
      {ListeProgramme::unite_viscosite, "Degré Engler", "Engler degree", "Degré Engler"},
      {ListeProgramme::unite_viscosite, "Barbey degree", "Barbey degree", "Degré Barbey"},
      {ListeProgramme::nom_liquide, "EAU", "WATER", "EAU"},
      {ListeProgramme::nom_liquide, "WATER", "WATER", "EAU"},
      {ListeProgramme::nom_liquide, "EAU SURCHAUFFEE", "SUPERHEAT WATER", "EAU SURCHAUFFEE"},
      {ListeProgramme::nom_liquide, "HUILE MAISON", "HUILE MAISON", "HUILE MAISON"},
      {ListeProgramme::nom_gaz, "AZOTE", "NITROGEN", "AZOTE"},
      {ListeProgramme::nom_gaz, "NITROGEN", "NITROGEN", "AZOTE"},
      {ListeProgramme::nom_gaz, "NEON", "NEON", "NEON"},  // no English name in its row
      // The gas window's gauge units are the list's, spelt once per language on the page.
      {ListeProgramme::unite_pression, "Bar (G)", "Bar (G)", "Bar eff."},
      {ListeProgramme::unite_pression, "Kg/cm2 (G)", "Kg/Cm2(G)", "Kg/Cm2 eff."},
      {ListeProgramme::unite_pression, "Dan/cm2 (G)", "Dan/Cm2(G)", "Dan/Cm2 eff."},
      {ListeProgramme::unite_pression, "Bar eff.", "Bar (G)", "Bar eff."},
  });
  definir_tables_reference(nullptr);
  // Every word of the liquid window's viscosity list is a value of the printed list (a text in
  // no row would come back as it was given, here in lower case).
  for (const QString& u : unites_viscosite())
    EXPECT_EQ(texte_liste(ListeProgramme::unite_viscosite, u.toLower(), kFrancais), u)
        << u.toStdString();
  EXPECT_NE(texte_liste(ListeProgramme::unite_debit, unites_debit_liquide().first(), kAnglais),
            unites_debit_liquide().first());
}

// A liquid item entered with the French screen prints in English its liquid's English name,
// viscosity unit and flow unit on the data sheet and on the note; one entered with the English
// screen prints them in French.
TEST_F(Documents, UnLiquideSImprimeDansLaLangueDImpression) {
  ArticleCourant& a = article_courant;
  a.fluide = QStringLiteral("Liquide");
  a.naturefluide = QStringLiteral("Liquide");
  a.api_520 = QStringLiteral("2");
  a.indicateur_unitdebit = 0;
  a.debit = QStringLiteral("20000");
  a.valdebit = 20000;
  a.unitedebit = QStringLiteral("Litre/H");
  a.densitegaz = 1;
  a.viscosite = 3;
  a.valviscosite = static_cast<float>(viscosite_centipoise(3, 2, 1));
  a.unite_viscosite = QStringLiteral("Degré Engler");
  a.nomgaz = QStringLiteral("EAU");
  definir_langue(QStringLiteral("F"));
  sauver(QStringLiteral("1"));
  a.nomgaz = QStringLiteral("WATER");
  a.unite_viscosite = QStringLiteral("Centipoises");
  definir_langue(QStringLiteral("A"));
  sauver(QStringLiteral("2"));
  definir_langue(QStringLiteral("F"));
  const struct {
    const char* item;
    int langue;
    const char* nom;
    const char* viscosite;
    const char* debit;
    QStringList absents;
  } cas[] = {
      // The flow unit as an engineer writes it, whichever language stored it.
      {"1", kAnglais, "WATER", "Engler degree", "l/h", {"EAU", "Degré Engler", "Litre/H", "Liter/H"}},
      {"2", kFrancais, "EAU", "Centipoises", "l/h", {"WATER", "Liter/H", "Litre/H"}},
  };
  for (const auto& c : cas) {
    ArticleCourant x;
    ASSERT_EQ(charge_folio(QStringLiteral("OF12_A"), QLatin1String(c.item), x).issue,
              IssueChargement::charge);
    for (const bool note : {false, true}) {
      OptionsFiche o = options(c.langue);
      o.note = note;
      PageEnregistree p;
      ASSERT_TRUE(dessiner_fiche(p, x, o));
      const std::string quoi = std::string(c.item) + (note ? " note" : " fiche");
      EXPECT_TRUE(a_la_ligne(p, 8850, QString::fromUtf8(c.nom))) << quoi;
      EXPECT_TRUE(a_la_ligne(p, 9100, QString::fromUtf8(c.debit))) << quoi;
      EXPECT_TRUE(a_la_ligne(p, 9600, QString::fromUtf8(c.viscosite))) << quoi;
      for (const QString& t : p.textes())
        EXPECT_FALSE(c.absents.contains(t)) << quoi << ": " << t.toStdString();
    }
  }
}

namespace {
// The texts drawn on line `y` of sheet `page`, without their blanks.
QStringList textes_ligne(const PageEnregistree& p, double y, int page = 1) {
  QStringList r;
  for (const Trace& t : p.traces())
    if (t.genre == Trace::Genre::texte && t.page == page && t.y == y) r << t.texte.trimmed();
  return r;
}
}  // namespace

// A viscosity typed as 100 centistokes for a liquid of G 0.85 (85 cP to the sizing) prints as
// typed, 100 Centistokes, on the note, on the item's sheet and in the batch, in both languages.
// The next item, sized without viscosity, keeps the unit the window kept from the first: it
// prints 0 and no unit. A row whose typed value is not the one of its centipoise value (saved
// by another version, or left there by another item) prints the centipoise value as such.
TEST_F(Documents, LaViscositeSImprimeDansLUniteSaisie) {
  ArticleCourant& a = article_courant;
  a.fluide = QStringLiteral("Liquide");
  a.naturefluide = QStringLiteral("Liquide");
  a.api_520 = QStringLiteral("2");
  a.indicateur_unitdebit = 1;  // a liquid's kg/h
  a.nomgaz = QStringLiteral("HUILE");
  a.densitegaz = 0.85f;
  a.viscosite = 100;
  a.unite_viscosite = unites_viscosite()[1];
  conversion_viscosite(a, 1);
  ASSERT_FLOAT_EQ(a.valviscosite, 85.f);
  const ArticleCourant premier = a;
  sauver(QStringLiteral("1"));
  a.viscosite = 0;
  conversion_viscosite(a, 1);
  const ArticleCourant second = a;
  sauver(QStringLiteral("2"));

  const LignesOffre l = lignes_offre(QStringLiteral("OF12_A"));
  ASSERT_EQ(l.lignes.size(), 2);
  for (const int langue : {kFrancais, kAnglais}) {
    const QString unite = QStringLiteral("Centistokes");  // the same word in both languages
    const QString centipoise =
        langue == kFrancais ? QStringLiteral("Centipoises") : QStringLiteral("Centipoise");
    const auto verifier = [&](const QStringList& t, bool avec, const std::string& quoi) {
      if (avec) {
        EXPECT_TRUE(t.contains(QStringLiteral("100")) && t.contains(unite)) << quoi;
        EXPECT_FALSE(t.contains(QStringLiteral("85"))) << quoi;
      } else {
        EXPECT_TRUE(t.contains(QStringLiteral("0"))) << quoi;
        for (const QString& u : {unite, centipoise, QStringLiteral("Centistockes")})
          EXPECT_FALSE(t.contains(u)) << quoi << " " << u.toStdString();
      }
    };
    const std::string l_ = langue == kFrancais ? " fr" : " en";
    // The notes, from the record being sized.
    for (const ArticleCourant* x : {&premier, &second}) {
      OptionsFiche o = options(langue);
      o.note = true;
      PageEnregistree p;
      ASSERT_TRUE(dessiner_fiche(p, *x, o));
      verifier(textes_ligne(p, 9600), x == &premier, "note" + l_);
    }
    // Each item's sheet, from its stored row.
    for (const char* item : {"1", "2"}) {
      ArticleCourant x;
      ASSERT_EQ(charge_folio(QStringLiteral("OF12_A"), QLatin1String(item), x).issue,
                IssueChargement::charge);
      PageEnregistree p;
      ASSERT_TRUE(dessiner_fiche(p, x, options(langue)));
      verifier(textes_ligne(p, 9600), *item == '1', std::string("sheet ") + item + l_);
    }
    // The batch, loaded over the record of the moment (the second item's).
    PageEnregistree p;
    ASSERT_TRUE(dessiner_lot(p, l.lignes, l.nombre_lignes, article_courant, options(langue)));
    verifier(textes_ligne(p, 9600, 1), true, "batch 1" + l_);
    verifier(textes_ligne(p, 9600, 2), false, "batch 2" + l_);
  }

  // A typed value that does not give the stored centipoise value: the centipoise value prints.
  ArticleCourant x = premier;
  x.viscosite = 7;
  PageEnregistree p;
  ASSERT_TRUE(dessiner_fiche(p, x, options(kAnglais)));
  const QStringList t = textes_ligne(p, 9600);
  EXPECT_TRUE(t.contains(QStringLiteral("85")) && t.contains(QStringLiteral("Centipoise")))
      << t.join(QLatin1Char('|')).toStdString();
  // A row saved under the old spelling of the unit reads as centistokes.
  x.viscosite = 100;
  x.unite_viscosite = QStringLiteral("Centistockes");
  EXPECT_EQ(viscosite_imprimee(x, kFrancais).unite, QStringLiteral("Centistokes"));
  EXPECT_FLOAT_EQ(viscosite_imprimee(x, kFrancais).valeur, 100.f);
}

// Each unit of the liquid window: the value typed prints in it, whatever the density.
TEST(ViscositeImprimee, ChaqueUniteDeLaFenetre) {
  const struct {
    int indice;
    float saisie;
    float densite;
    const char* anglais;
  } cas[] = {{0, 12.5f, 0.9f, "Centipoise"},
             {1, 10, 0.8f, "Centistokes"},
             {2, 2, 1, "Engler degree"},
             {3, 50, 1, "Barbey degree"},
             {3, 37, 0.7315f, "Barbey degree"}};
  for (const auto& c : cas) {
    ArticleCourant a;
    a.viscosite = c.saisie;
    a.densitegaz = c.densite;
    a.unite_viscosite = unites_viscosite()[c.indice];
    conversion_viscosite(a, c.indice);
    // The row keeps four decimals of the centipoise value.
    a.valviscosite = static_cast<float>(std::round(a.valviscosite * 10000.0) / 10000.0);
    const ViscositeImprimee v = viscosite_imprimee(a, kAnglais);
    EXPECT_FLOAT_EQ(v.valeur, c.saisie) << c.indice;
    EXPECT_EQ(v.unite, QString::fromUtf8(c.anglais)) << c.indice;
  }
}

// A liquid's P1 is the relieving pressure the formula takes P1 − P2 from, captioned so: code "1"
// at 25 % overpressure (10 bar g for a set pressure of 8), codes "2" and "3" at their own
// overpressure (8.8 at 10 %), with P2 the back pressure beside it; never the set pressure, from
// which the printed area could not be redone.
TEST_F(Documents, LeP1DuCodeUnEstLaPressionEnPleinDebit) {
  ArticleCourant a = article_courant;
  a.fluide = QStringLiteral("Liquide");
  a.naturefluide = QStringLiteral("Liquide");
  a.valtarage = 8;
  a.valsurpression = 10;
  a.valcpression = 1.5f;
  a.p1 = 1.25f;
  const struct {
    const char* code;
    int langue;
    const char* symbole;
    const char* valeur;
    const char* legende;
  } cas[] = {
      {"1", kFrancais, "P1  =", "10", "Pression Bar (eff.) en plein débit"},
      {"1", kAnglais, "P1  =", "10", "Upstream relieving pressure Bar (G)"},
      {"2", kFrancais, "P1  =", "8.8", "Pression Bar (eff.) en plein débit"},
      {"2", kAnglais, "P1  =", "8.8", "Upstream relieving pressure Bar (G)"},
      {"3", kAnglais, "P1  =", "8.8", "Upstream relieving pressure Bar (G)"},
  };
  for (const auto& c : cas) {
    a.api_520 = QLatin1String(c.code);
    for (const bool note : {false, true}) {
      OptionsFiche o = options(c.langue);
      o.note = note;
      PageEnregistree p;
      ASSERT_TRUE(dessiner_fiche(p, a, o));
      const QStringList t = textes_ligne(p, 9350);
      const std::string quoi = std::string(c.code) + (note ? " note " : " sheet ") +
                               t.join(QLatin1Char('|')).toStdString();
      EXPECT_TRUE(t.contains(QLatin1String(c.symbole))) << quoi;
      EXPECT_TRUE(t.contains(QLatin1String(c.valeur))) << quoi;
      EXPECT_TRUE(t.contains(QString::fromUtf8(c.legende))) << quoi;
      const QStringList p2 = textes_ligne(p, 9850);
      EXPECT_TRUE(p2.contains(QStringLiteral("P2 ="))) << quoi;
      EXPECT_TRUE(p2.contains(QStringLiteral("1.5"))) << quoi;
    }
  }
}

// The area rows print their unit once, beside the value, as an engineer writes it: on the note
// square millimetres for ISO 4126-1, square centimetres otherwise, square inches on row 35; on
// the data sheet square centimetres, whatever the code. No caption repeats it.
TEST_F(Documents, LesSectionsNommentLeurUnite) {
  ArticleCourant& a = article_courant;
  for (const char* code : {"1", "4"}) {
    a.api_520 = QLatin1String(code);
    const bool iso = QLatin1String(code) == QLatin1String("4");
    for (const int langue : {kFrancais, kAnglais}) {
      const bool fr = langue == kFrancais;
      OptionsFiche o = options(langue);
      o.note = true;
      PageEnregistree note;
      ASSERT_TRUE(dessiner_fiche(note, a, o));
      const QString calculee = fr ? QStringLiteral("Section calculée :")
                                  : QStringLiteral("Calculated area :");
      EXPECT_TRUE(a_la_ligne(note, 12500, QStringLiteral("34- ") + calculee)) << code;
      EXPECT_TRUE(a_la_ligne(note, 12500, iso ? QStringLiteral("mm²") : QStringLiteral("cm²")))
          << code;
      EXPECT_TRUE(a_la_ligne(note, 12750, QStringLiteral("35- ") + calculee)) << code;
      EXPECT_TRUE(a_la_ligne(note, 12750, QStringLiteral("in²"))) << code;
      PageEnregistree fiche;
      ASSERT_TRUE(dessiner_fiche(fiche, a, options(langue)));
      EXPECT_TRUE(a_la_ligne(fiche, 12500, QStringLiteral("34-  ") + calculee)) << code;
      EXPECT_TRUE(a_la_ligne(fiche, 12500, QStringLiteral("cm²"))) << code;
      EXPECT_TRUE(a_la_ligne(fiche, 12750, QStringLiteral("cm²"))) << code;
      for (const PageEnregistree* p : {&note, &fiche})
        for (const QString& t : p->textes())
          for (const char* ancien : {"Cm2", "mm2", "Sq inch", "Pouce carré"})
            EXPECT_FALSE(t.contains(QString::fromUtf8(ancien))) << code << " " << t.toStdString();
    }
  }
}

// A note printed while the item is sized, after the selection: the body material the selection
// holds is printed on row 9; the materials not chosen yet leave their rows out rather than
// print them empty; a material held is printed.
TEST_F(Documents, LaNoteImprimeLaMatiereDuCorpsChoisie) {
  ArticleCourant a = article_courant;
  a.matierecorps = QStringLiteral("A216WCB");
  a.busematiere = a.clapetmatiere = a.guidematiere = a.matierejt = a.ressort = QString();
  a.souffletmatiere = QString();
  a.soufflet = QStringLiteral("Oui");
  for (const int langue : {kFrancais, kAnglais}) {
    OptionsFiche o = options(langue);
    o.note = true;
    PageEnregistree note;
    ASSERT_TRUE(dessiner_fiche(note, a, o));
    const QStringList corps = textes_ligne(note, 4800);
    EXPECT_TRUE(corps.contains(QStringLiteral("A216WCB"))) << corps.join('|').toStdString();
    for (const double y : {5050.0, 5300.0, 5550.0, 5800.0, 6050.0, 6300.0})
      EXPECT_TRUE(textes_ligne(note, y).isEmpty()) << y << " " << textes_ligne(note, y).join('|').toStdString();
    a.busematiere = QStringLiteral("316L");
    PageEnregistree avec_buse;
    ASSERT_TRUE(dessiner_fiche(avec_buse, a, o));
    EXPECT_TRUE(textes_ligne(avec_buse, 5050).contains(QStringLiteral("316L")));
    a.busematiere = QString();
  }
}

// Several copies of several sheets: collated, the whole batch once per copy; not collated,
// each sheet in all its copies. The summary's pages follow the same choice.
TEST_F(Documents, CopiesAssembleesOuNon) {
  const auto pages = [](const PageEnregistree& p) {
    QStringList r;
    for (const Trace& t : p.traces())
      if (t.genre == Trace::Genre::texte && t.texte.startsWith(QLatin1String("Page :")))
        r << t.texte.simplified();
    return r;
  };
  const auto l = ordonner_par_item({ligne("1"), ligne("2"), ligne("3")});
  for (const bool assembler : {true, false}) {
    OptionsFiche o = options();
    o.exemplaires = 2;
    o.assembler = assembler;
    PageEnregistree p;
    ASSERT_TRUE(dessiner_lot(p, l, 3, article_courant, o));
    EXPECT_EQ(pages(p), assembler ? QStringList({"Page : 1 / 3", "Page : 2 / 3", "Page : 3 / 3",
                                                 "Page : 1 / 3", "Page : 2 / 3", "Page : 3 / 3"})
                                  : QStringList({"Page : 1 / 3", "Page : 1 / 3", "Page : 2 / 3",
                                                 "Page : 2 / 3", "Page : 3 / 3", "Page : 3 / 3"}))
        << assembler;
    PageEnregistree r;
    ASSERT_TRUE(dessiner_recapitulatif(r, lignes(35), article_courant, o));
    EXPECT_EQ(pages(r), assembler ? QStringList({"Page : 1 / 2", "Page : 2 / 2", "Page : 1 / 2",
                                                 "Page : 2 / 2"})
                                  : QStringList({"Page : 1 / 2", "Page : 1 / 2", "Page : 2 / 2",
                                                 "Page : 2 / 2"}))
        << assembler;
  }
  // The printing road takes the choice from the dialog's page.
  sauver(QStringLiteral("1"));
  sauver(QStringLiteral("2"));
  for (const QString& fichier : QDir(kImages).entryList({QStringLiteral("*.gif")}))
    QFile::copy(kImages + QLatin1Char('/') + fichier, RenvoiChemin(fichier));
  PorteeServices portee;
  PageEnregistree page;
  page.definir_exemplaires(2);
  page.definir_assemblage(true);
  services().imprimante = [&](const DemandeImpression& d, const TravailImpression& t) {
    return executer(page, t, d.copies_dessinees);
  };
  // The caller hears how far the batch has gone, sheet by sheet, then its end.
  QList<std::pair<int, int>> suivi;
  ASSERT_EQ(imprimer_lot(article_courant, QStringLiteral("OF12_A"),
                         [&suivi](int n, int total) { suivi.append({n, total}); })
                .resultat,
            ResultatImpression::imprime);
  EXPECT_EQ(pages(page), QStringList({"Page : 1 / 2", "Page : 2 / 2", "Page : 1 / 2",
                                      "Page : 2 / 2"}));
  ASSERT_FALSE(suivi.isEmpty());
  EXPECT_EQ(suivi.first(), std::make_pair(1, 2));
  EXPECT_EQ(suivi.last(), std::make_pair(0, 0));
}

// Every document proposes a PDF file of its own, in the folder a PDF file was last written to.
TEST_F(Documents, UnFichierPdfParDocument) {
  sauver(QStringLiteral("1"));
  for (const QString& fichier : QDir(kImages).entryList({QStringLiteral("*.gif")}))
    QFile::copy(kImages + QLatin1Char('/') + fichier, RenvoiChemin(fichier));
  PorteeServices portee;
  QStringList fichiers;
  services().imprimante = [&](const DemandeImpression& d, const TravailImpression&) {
    fichiers << fichier_pdf_propose(d);
    return IssueImpression{ResultatImpression::annule, {}};
  };
  retenir_dossier_pdf(QStringLiteral("/srv/offres/ancienne.pdf"));
  imprimer_recapitulatif(article_courant, QStringLiteral("OF12_A"));
  imprimer_lot(article_courant, QStringLiteral("OF12_A"));
  imprimer_item(article_courant, QStringLiteral("OF12_A"), QStringLiteral("1"));
  imprimer_notes(article_courant, kFrancais, etat_programme);
  ArticleCourant eau = article_courant;
  eau.fluide = QStringLiteral("Liquide");
  eau.eau_surchauffee = QStringLiteral("Oui");
  imprimer_notes(eau, kAnglais, etat_programme);
  EXPECT_EQ(fichiers, QStringList({"/srv/offres/OF12_A_recapitulatif.pdf",
                                   "/srv/offres/OF12_A_fiches.pdf",
                                   "/srv/offres/OF12_A_fiche_1.pdf",
                                   "/srv/offres/OF12_A_note_1.pdf",
                                   "/srv/offres/OF12_A_calculation_note_1_liquid.pdf",
                                   "/srv/offres/OF12_A_calculation_note_1_steam.pdf"}));
  // The next proposal follows the folder last written to; a title with a slash stays one name.
  retenir_dossier_pdf(QStringLiteral("/tmp/autre/x.pdf"));
  EXPECT_EQ(fichier_pdf_propose({QStringLiteral("Calcul D1/D2")}),
            QStringLiteral("/tmp/autre/Calcul_D1_D2.pdf"));
}

// The print dialog itself proposes the document's own file for "Print to File (PDF)", and a
// PDF file written there makes its folder the one the next document is proposed in.
TEST(DialogueDImpression, ProposeLeFichierDuDocumentDansLeDernierDossier) {
  QTemporaryDir dossier;
  retenir_dossier_pdf(QDir::home().filePath(QStringLiteral("x.pdf")));
  DemandeImpression d{QStringLiteral("OF12_A")};
  d.fichier = QStringLiteral("OF12_A_recapitulatif");
  QString propose;
  const QString choisi = dossier.filePath(QStringLiteral("choisi.pdf"));
  QTimer garde;  // never left waiting on a dialog the test did not find
  QObject::connect(&garde, &QTimer::timeout, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dlg = qobject_cast<QDialog*>(w); dlg && dlg->isVisible()) dlg->reject();
  });
  garde.start(10000);
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dlg);
    auto* nom = dlg->findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_TRUE(nom);
    propose = nom->text();
    nom->setText(choisi);
    dlg->accept();
  });
  const IssueImpression r = imprimer_avec_dialogue(d, [](impression::Page& p) {
    p.ecrire_a(1000, 1000, QStringLiteral("essai"));
    return p.fin_document();
  });
  EXPECT_EQ(propose, QDir::home().filePath(QStringLiteral("OF12_A_recapitulatif.pdf")));
  // Printed to the file chosen (no printer on this machine: the PDF writer is the only choice).
  if (r.resultat == ResultatImpression::imprime && QFile::exists(choisi)) {
    EXPECT_EQ(fichier_pdf_propose(d), dossier.filePath(QStringLiteral("OF12_A_recapitulatif.pdf")));
  } else {
    ADD_FAILURE() << "not printed to the file: " << r.message.toStdString();
  }
}

// An ISO 4126-1 liquid prints the values its formula used, on its sheet, its sheet read back
// from the store, its batch page and its note alike: P0 the relieving pressure in bar a that
// ΔP came from (10 bar g and 10 %: 12.013; the liquid sizing keeps no relieving pressure in the
// item, whose `plouvert` is the gas and steam one), and v the specific volume (G 0.85:
// 0.00117647 m³/kg, of which the stored row keeps four decimals), with its unit. The note's area
// in mm² is the one the sizing gave, never the binary remainder of a single (8.86 cm²: 886, not
// 885.9999).
TEST_F(Documents, LiquideIsoImprimeLesValeursDuCalcul) {
  ArticleCourant& a = article_courant;
  a.fluide = a.naturefluide = QStringLiteral("Liquide");
  a.nomgaz = QStringLiteral("EAU");
  a.api_520 = QStringLiteral("4");
  a.choixnorme = QStringLiteral("ISO 4126-1");
  a.choixcalcul = QStringLiteral("debit");
  a.indicateur_unitdebit = 1;
  a.valdebit = 10000;
  a.debit = QStringLiteral("10000");
  a.valtarage = 10;
  a.valsurpression = 10;
  a.valcpression = 0;
  a.densitegaz = 0.85f;
  a.kd_iso_liquide = 0.7f;
  a.plouvert = 0;  // a new item; a gas or steam item before it would have left its own
  ASSERT_TRUE(calcul_section_liquide(a, etat_programme).ok);
  sauver(QStringLiteral("1"));

  constexpr double kP0 = 9350, kV = 9100 + 7 * 250;
  const auto verifier = [&](const PageEnregistree& p, int page, const char* cas) {
    bool p0 = false, v = false, unite = false;
    for (const Trace& t : p.traces()) {
      if (t.page != page) continue;
      p0 |= t.y == kP0 && t.texte == QLatin1String(" 12.013 ");
      v |= t.y == kV && t.texte == QLatin1String(" 0.00117647 ");
      unite |= t.y == kV && t.texte.endsWith(QStringLiteral(" (m³/kg)"));
    }
    EXPECT_TRUE(p0) << cas << ": P0";
    EXPECT_TRUE(v) << cas << ": v";
    EXPECT_TRUE(unite) << cas << ": m³/kg";
  };
  {
    PageEnregistree p;
    ASSERT_TRUE(dessiner_fiche(p, a, options()));
    verifier(p, 1, "fiche");
  }
  ArticleCourant stocke = a;
  ASSERT_EQ(charge_folio(QStringLiteral("OF12_A"), QStringLiteral("1"), stocke).issue,
            IssueChargement::charge);
  {
    PageEnregistree p;
    ASSERT_TRUE(dessiner_fiche(p, stocke, options(kAnglais)));
    verifier(p, 1, "fiche relue");
  }
  {
    const LignesOffre l = lignes_offre(QStringLiteral("OF12_A"));
    PageEnregistree p;
    ASSERT_TRUE(dessiner_lot(p, l.lignes, l.nombre_lignes, a, options()));
    verifier(p, 1, "lot");
  }
  {
    PageEnregistree p;
    ASSERT_TRUE(dessiner_note(p, a, kFrancais, kImages));
    verifier(p, 1, "note");
  }

  a.s9 = 8.86f;
  OptionsFiche o = options();
  o.note = true;
  PageEnregistree p;
  ASSERT_TRUE(dessiner_fiche(p, a, o));
  EXPECT_TRUE(a_la_ligne(p, 12500, QStringLiteral(" 886 ")));
}

// The value printed on the row of `symbole` (the formula's values column of a note or sheet).
QString valeur_de(const PageEnregistree& p, const QString& symbole) {
  const Trace* s = p.trouver(symbole);
  if (!s) return QStringLiteral("<none>");
  for (const Trace& t : p.traces()) {
    if (t.genre == Trace::Genre::texte && t.y == s->y && t.x > s->x && t.texte != QLatin1String("="))
      return t.texte;
  }
  return QStringLiteral("<none>");
}

// The note of an ISO 4126-1 gas loaded from its quotation prints the Kdr its area used, not 0:
// the row keeps Kd, from which the code's coefficient comes back (90 % of it for ASME VIII).
TEST_F(Documents, NoteDUnGazIsoRelu) {
  ArticleCourant& a = article_courant;
  a.api_520 = QStringLiteral("4");
  a.choixnorme = QStringLiteral("ISO 4126-1");
  a.kd = a.kd_utilise = 0.87f;
  a.ciso = 2.54f;
  sauver(QStringLiteral("1"));
  a.api_520 = QStringLiteral("3");
  a.kd = 0.975f;
  a.kd_utilise = 0.8775f;
  sauver(QStringLiteral("2"));
  for (const auto& [item, code, kd] : {std::tuple{"1", "4", " 0.87 "}, std::tuple{"2", "3", " 0.8775 "}}) {
    test::article_air();  // another item in the record: nothing of it counts
    ArticleCourant relu;
    ASSERT_EQ(charge_folio(QStringLiteral("OF12_A"), QLatin1String(item), relu).issue,
              IssueChargement::charge);
    EXPECT_EQ(relu.api_520, QLatin1String(code));
    PageEnregistree p;
    ASSERT_TRUE(dessiner_note(p, relu, kFrancais, kImages)) << p.erreur().toStdString();
    if (QLatin1String(code) == QLatin1String("4")) {
      EXPECT_EQ(valeur_de(p, QStringLiteral("Kdr")), QLatin1String(kd));
    } else {
      EXPECT_FLOAT_EQ(relu.kd_utilise, 0.8775f);
    }
  }
  // A construction "autre" is five characters, one more than the field of four holds: the
  // store never writes it, and a row that holds it is refused, naming the field, never loaded
  // with another item's coefficient.
  ArticleCourant relu = article_courant;
  relu.kd_utilise = 0.5f;
  const LigneChargee autre = charger_ligne(test::ligne_stockee({{"Item", QStringLiteral("3")},
                                                               {"API 520", QStringLiteral("4")},
                                                               {"API 526", QStringLiteral("autre")},
                                                               {"Fluide", QStringLiteral("Gaz")},
                                                               {"Kd", 0.975}}),
                                           relu, QStringLiteral("OF12_A"));
  EXPECT_TRUE(autre.refus.contains(QStringLiteral("« API 526 »"))) << autre.refus.toStdString();
  EXPECT_EQ(relu.kd_utilise, 0.5f);
}

// A flashing superheated water item keeps only its total area in its row: loaded back, it
// prints no note (whose own values would give another area) and says why; nothing of another
// item's parts stays in the record it is loaded into.
TEST_F(Documents, EauSurchauffeeReluSansNote) {
  ArticleCourant& a = article_courant;
  a.fluide = a.naturefluide = QStringLiteral("Liquide");
  a.nomgaz = QStringLiteral("EAU SURCHAUFFEE");
  // The total flow its frame split, in Kg/H, as the sizing leaves it in both flow cells.
  a.debit = QStringLiteral("2000");
  a.unitedebit = QStringLiteral("Kg/H");
  a.indicateur_unitdebit = 1;
  a.valdebit = 2000;
  a.densitegaz = 0.887f;
  a.kd = a.kd_utilise = 0.65f;
  a.section_calculee = 0.661;
  a.remarques = chaine(432);
  sauver(QStringLiteral("1"));
  ArticleCourant relu = a;
  relu.eau_surchauffee = QStringLiteral("Oui");
  relu.debit_vapeur_flash = 300;
  relu.section_vapeur_flash = 0.5;
  ASSERT_EQ(charge_folio(QStringLiteral("OF12_A"), QStringLiteral("1"), relu).issue,
            IssueChargement::charge);
  EXPECT_TRUE(relu.eau_surchauffee.isEmpty());
  EXPECT_EQ(relu.debit_vapeur_flash, 0.f);
  EXPECT_FALSE(relu.section_vapeur_flash.isValid());
  EXPECT_FALSE(note_impossible(relu).isEmpty());
  PageEnregistree p;
  EXPECT_FALSE(dessiner_note(p, relu, kFrancais, kImages));
  EXPECT_TRUE(p.erreur().contains(QStringLiteral("0.661"))) << p.erreur().toStdString();
  EXPECT_EQ(p.documents(), 0);
  PorteeServices portee;
  int travaux = 0;
  services().imprimante = [&](const DemandeImpression&, const TravailImpression&) {
    ++travaux;
    return IssueImpression{ResultatImpression::imprime, {}};
  };
  const IssueNotes n = imprimer_notes(relu, kFrancais, etat_programme);
  EXPECT_EQ(travaux, 0);
  EXPECT_EQ(n.imprimees, 0);
  ASSERT_EQ(n.erreurs.size(), 1);
  // The item being sized prints its two part notes as before.
  a.eau_surchauffee = QStringLiteral("Oui");
  EXPECT_TRUE(note_impossible(a).isEmpty());
}

// English sheets say "Stellited" after a hard-faced part's material and print the accessory
// remarks the program wrote in English, whatever language the item was saved in; French
// sheets the other way round. What the user typed stays as typed.
TEST_F(Documents, StelliteEtRemarquesDansLaLangueDImpression) {
  ArticleCourant& a = article_courant;
  a.busematiere = QStringLiteral("316L ") + chaine_impression(390);  // saved in French
  a.clapetmatiere = QStringLiteral("316L Stellited");
  a.remarques = QStringLiteral("A TYPED NOTE") + QStringLiteral("  Détecteur de fuite :") +
                QStringLiteral("Enveloppe de réchauffage :") + QStringLiteral(" Buse :Monel");
  sauver(QStringLiteral("1"));
  const LignesOffre l = lignes_offre(QStringLiteral("OF12_A"));
  ASSERT_TRUE(l.lisible);
  ArticleCourant relu;
  ASSERT_EQ(charge_folio(QStringLiteral("OF12_A"), QStringLiteral("1"), relu).issue,
            IssueChargement::charge);
  const auto textes = [](const PageEnregistree& p) { return p.textes().join(QLatin1Char('|')); };
  PageEnregistree en, lot, fr;
  ASSERT_TRUE(dessiner_fiche(en, relu, options(kAnglais)));
  ASSERT_TRUE(dessiner_lot(lot, l.lignes, l.nombre_lignes, relu, options(kAnglais)));
  ASSERT_TRUE(dessiner_fiche(fr, relu, options(kFrancais)));
  for (const PageEnregistree* p : {&en, &lot}) {
    const QString t = textes(*p);
    EXPECT_FALSE(t.contains(QStringLiteral("Stellité"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("316L Stellited"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Détecteur"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("réchauffage"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Leak detector :Steam jacket : Nozzle :Monel")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("A TYPED NOTE")));
  }
  const QString t = textes(fr);
  EXPECT_FALSE(t.contains(QStringLiteral("Stellited"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Détecteur de fuite :Enveloppe de réchauffage :")))
      << t.toStdString();
}

// The print job, and so the PDF file's title, is named in the printing language, whatever
// the interface's: an English sheet printed from a French screen is a "Data sheet", an
// English note a "CALCULATION SHEET".
TEST_F(Documents, LeTitreDuTravailEstDansLaLangueDImpression) {
  sauver(QStringLiteral("9"));
  for (const QString& fichier : QDir(kImages).entryList({QStringLiteral("*.gif")}))
    QFile::copy(kImages + QLatin1Char('/') + fichier, RenvoiChemin(fichier));
  PorteeServices portee;
  QStringList titres;
  services().imprimante = [&](const DemandeImpression& d, const TravailImpression&) {
    titres << d.titre;
    return IssueImpression{ResultatImpression::annule, {}};
  };
  definir_langue(QStringLiteral("F"));
  for (const int langue : {kAnglais, kFrancais}) {
    langue_programme().impression = langue;
    imprimer_item(article_courant, QStringLiteral("OF12_A"), QStringLiteral("9"));
    imprimer_notes(article_courant, langue, etat_programme);
    imprimer_lot(article_courant, QStringLiteral("OF12_A"));
  }
  EXPECT_EQ(titres, QStringList({"Data sheet 9", "CALCULATION SHEET", "OF12_A",
                                 "Fiche technique 9", "NOTE DE CALCUL", "OF12_A"}));
  EXPECT_EQ(langue_programme().ecran, kFrancais);
}

// A light-series and a normal-series valve of one class differ in their dimensions only: the
// sheet prints the series beside the ratings, the summary after them; a DIN or ISO-PN rating is
// printed as the nominal pressure it is ("PN 40"); the summary names the standard as the sheet
// does, before the pair ("DIN PN 40 / 16", "ISO-PN 50 / 20"). A class made in one series prints
// none. All the summary's ratings stand in one size, "(normal)" as "(light)".
TEST_F(Documents, SerieEtNormeDesBrides) {
  const struct {
    const char* selectnorme;
    const char* norme;
    const char* classe;  // of the series row
    const char* entree;
    const char* sortie;
    const char* serie_fr;
    const char* serie_en;
    const char* recap_en;
  } cas[] = {
      {"ANSI", "ANSI 300", "150", "300", "150", "Série légère", "Light series",
       "ANSI 300 / 150 (light)"},
      {"ANSI", "ANSI 300", "300", "300", "150", "Série normale", "Normal series",
       "ANSI 300 / 150 (normal)"},
      {"DIN", "DIN 40", "150", "40", "16", "Série légère", "Light series",
       "DIN PN 40 / 16 (light)"},
      {"ISO-PN", "ISO-PN 50", "300", "50", "20", "Série normale", "Normal series",
       "ISO-PN 50 / 20 (normal)"},
      {"ANSI", "ANSI 150", "150", "150", "150", "", "", "ANSI 150 / 150"},
  };
  QList<QSqlRecord> recaps;
  for (const auto& c : cas) {
    ArticleCourant a = article_courant;
    a.selectnorme = QLatin1String(c.selectnorme);
    a.norme = QLatin1String(c.norme);
    a.classepression = QLatin1String(c.classe);
    a.ratingentree = QLatin1String(c.entree);
    a.ratingsortie = QLatin1String(c.sortie);
    const std::string quoi = std::string(c.norme) + " " + c.classe;
    for (const int langue : {kFrancais, kAnglais}) {
      PageEnregistree p;
      ASSERT_TRUE(dessiner_fiche(p, a, options(langue)));
      const QStringList rangee = textes_ligne(p, 3950);
      const bool pn = QLatin1String(c.selectnorme) != QLatin1String("ANSI");
      EXPECT_TRUE(rangee.contains((pn ? QStringLiteral("PN ") : QString()) + c.entree)) << quoi;
      EXPECT_TRUE(rangee.contains((pn ? QStringLiteral("PN ") : QString()) + c.sortie)) << quoi;
      const QString serie = QString::fromUtf8(langue == kFrancais ? c.serie_fr : c.serie_en);
      if (serie.isEmpty()) {
        EXPECT_EQ(rangee.size(), 5) << quoi << " " << rangee.join('|').toStdString();
      } else {
        EXPECT_TRUE(rangee.contains(serie)) << quoi << " " << rangee.join('|').toStdString();
      }
    }
    QSqlRecord r = ligne(QStringLiteral("1"));
    r.setValue(QStringLiteral("Ratingentree"), QString::fromUtf8(c.entree));
    r.setValue(QStringLiteral("Ratingsortie"), QString::fromUtf8(c.sortie));
    for (const auto& [colonne, valeur] :
         {std::pair{"Selectnorme", QVariant(QString::fromUtf8(c.selectnorme))},
          std::pair{"Norme", QVariant(QString::fromUtf8(c.norme))},
          std::pair{"Classepression", QVariant(QString::fromUtf8(c.classe).toInt())}}) {
      QSqlField f(QString::fromUtf8(colonne), valeur.metaType());
      f.setValue(valeur);
      r.append(f);
    }
    PageEnregistree recap;
    ASSERT_TRUE(dessiner_recapitulatif(recap, {r}, article_courant, options(kAnglais)))
        << recap.erreur().toStdString();
    EXPECT_TRUE(recap.trouver(QString::fromUtf8(c.recap_en)))
        << quoi << " " << recap.textes().join('|').toStdString();
    recaps << r;
  }
  // One summary of the five items: their ratings in one font size.
  for (const int langue : {kFrancais, kAnglais}) {
    PageEnregistree recap;
    ASSERT_TRUE(dessiner_recapitulatif(recap, recaps, article_courant, options(langue)));
    QList<double> tailles;
    for (const Trace& t : recap.traces())
      if (t.genre == Trace::Genre::texte && t.y > 2500 &&
          (t.texte.startsWith(QLatin1String("ANSI")) || t.texte.startsWith(QLatin1String("DIN")) ||
           t.texte.startsWith(QLatin1String("ISO-PN"))))
        tailles << t.police.taille;
    ASSERT_EQ(tailles.size(), 5) << recap.textes().join('|').toStdString();
    for (const double t : tailles) EXPECT_EQ(t, tailles.first()) << langue;
  }
}

// The units of the documents as an engineer writes them, in both languages, on the sheet, the
// batch and the note: the temperatures of a gas in kelvins as "K" in the unit column of rows 28
// and 29 (not "°Kelvin"), flows in "kg/h", areas in "cm²"; the Napier factor is "Kn"
// everywhere; the stored row keeps its texts.
TEST_F(Documents, UnitesCommeLesEcritUnIngenieur) {
  ArticleCourant& a = article_courant;
  a.unitetemp = a.unitetempmeca = QStringLiteral("°Kelvin");
  // In kelvin, the temperatures the row holds in °C beside them.
  a.temp = QStringLiteral("293.15");
  a.tempmeca = QStringLiteral("323.15");
  a.unitedebit = QStringLiteral("Kg/H");
  a.indicateur_unitdebit = 0;
  sauver(QStringLiteral("1"));
  const ArticleCourant g = a;
  a.fluide = QStringLiteral("Vapeur");
  a.naturefluide = QStringLiteral("Vapeur saturée");
  a.api_520 = QStringLiteral("2");
  a.unitedebit = QStringLiteral("Tonnes/H");
  a.debit = QStringLiteral("5");  // 5000 kg/h
  a.k6 = 1;
  sauver(QStringLiteral("2"));
  const ArticleCourant v = a;
  const LignesOffre l = lignes_offre(QStringLiteral("OF12_A"));
  ASSERT_EQ(l.lignes.size(), 2) << l.erreur.toStdString();
  EXPECT_EQ(l.lignes[0].value(QStringLiteral("Unitetemp")).toString(), QStringLiteral("°Kelvin"));
  for (const int langue : {kFrancais, kAnglais}) {
    PageEnregistree lot;
    ASSERT_TRUE(dessiner_lot(lot, l.lignes, l.nombre_lignes, g, options(langue)));
    PageEnregistree gaz, vapeur, note;
    ASSERT_TRUE(dessiner_fiche(gaz, g, options(langue)));
    ASSERT_TRUE(dessiner_fiche(vapeur, v, options(langue)));
    OptionsFiche o = options(langue);
    o.note = true;
    ASSERT_TRUE(dessiner_fiche(note, v, o));
    for (const PageEnregistree* p : {&gaz, &lot}) {
      EXPECT_TRUE(textes_ligne(*p, 10600).contains(QStringLiteral("K"))) << langue;
      EXPECT_TRUE(textes_ligne(*p, 10850).contains(QStringLiteral("K"))) << langue;
      EXPECT_TRUE(textes_ligne(*p, 9100).contains(QStringLiteral("kg/h"))) << langue;
      EXPECT_TRUE(textes_ligne(*p, 12500).contains(QStringLiteral("cm²"))) << langue;
    }
    EXPECT_TRUE(textes_ligne(lot, 9100, 2).contains(QStringLiteral("t/h"))) << langue;
    EXPECT_TRUE(textes_ligne(vapeur, 10600).contains(QStringLiteral("Kn"))) << langue;
    EXPECT_TRUE(textes_ligne(note, 10600).contains(QStringLiteral("Kn"))) << langue;
    EXPECT_TRUE(textes_ligne(lot, 10600, 2).contains(QStringLiteral("Kn"))) << langue;
    for (const PageEnregistree* p : {&gaz, &vapeur, &note, &lot})
      for (const QString& t : p->textes())
        for (const char* ancien : {"°Kelvin", "Kg/H", "Kg/h", "Tonnes/H", "Cm2", "kn"})
          EXPECT_FALSE(t == QString::fromUtf8(ancien) || t.contains(QStringLiteral("Kg/H")))
              << langue << ": " << t.toStdString();
  }
}

// On a computer set to French every number of a document prints one way, with a point and the
// zero before it: never "Kd = ,975" beside "1.5 Bar eff." beside "8,84 Bar eff.". The stored
// texts stay as typed (the boxes turn a typed comma into a point, and a stored row holding a
// comma is refused by its declaration before anything prints).
TEST_F(Documents, UnOrdinateurEnFrancaisImprimeChaqueNombreDUneFacon) {
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  ArticleCourant& a = article_courant;
  a.tarage = QStringLiteral("1.5");
  a.valtarage = 1.5f;
  a.valreglageressort = 8.84f;
  a.cpression = QStringLiteral("0.5");
  a.kd = 0.975f;
  sauver(QStringLiteral("1"));
  const LignesOffre l = lignes_offre(QStringLiteral("OF12_A"));
  static const QRegularExpression virgule(QStringLiteral("\\d,\\d"));
  static const QRegularExpression sans_zero(QStringLiteral("(^|[\\s=(])[.,]\\d"));
  for (const int langue : {kFrancais, kAnglais}) {
    PageEnregistree fiche, lot, recap, note;
    ASSERT_TRUE(dessiner_fiche(fiche, a, options(langue)));
    OptionsFiche o = options(langue);
    o.note = true;
    ASSERT_TRUE(dessiner_fiche(note, a, o));
    ASSERT_TRUE(dessiner_lot(lot, l.lignes, l.nombre_lignes, a, options(langue)));
    ASSERT_TRUE(dessiner_recapitulatif(recap, l.lignes, a, options(langue)));
    for (const PageEnregistree* p : {&fiche, &note, &lot, &recap})
      for (const QString& t : p->textes()) {
        EXPECT_FALSE(virgule.match(t).hasMatch()) << langue << ": " << t.toStdString();
        EXPECT_FALSE(sans_zero.match(t).hasMatch()) << langue << ": " << t.toStdString();
      }
    for (const PageEnregistree* p : {&fiche, &note, &lot}) {
      EXPECT_TRUE(p->trouver(QStringLiteral(" 0.975 "))) << langue;
      EXPECT_TRUE(p->trouver(QStringLiteral(" 8.84 "))) << langue;
      EXPECT_TRUE(p->trouver(QStringLiteral("1.5"))) << langue;
    }
    EXPECT_TRUE(fiche.trouver(QStringLiteral("0.5"))) << langue;
  }
  QLocale::setDefault(QLocale::system());
}
