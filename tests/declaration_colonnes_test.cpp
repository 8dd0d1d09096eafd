// The one declaration of the stored number columns (common/plages_colonnes.h) against the
// shipped databases and against its readers:
//  - every declared table and column exists in the program folder's orifex.mdb and
//    diphasique.mdb, and every shipped cell passes its declaration (range, empty, order);
//  - every reader of those databases reads the shipped tables without a refusal, and an
//    undeclared column is refused at run time: a reader that asks for a column the declaration
//    does not name fails here;
//  - one cell changed at a time to what its quantity cannot be refuses its table, naming the
//    file, the table, the row, the column and the allowed range, where the reader reports it;
//  - the table editors take their limits from the declaration.
#include <gtest/gtest.h>

#include <cmath>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include "affaire/article.h"
#include "affaire/compteur_offres.h"
#include "affaire/etat.h"
#include "calculators/debiteau.h"
#include "common/base.h"
#include "common/chemins.h"
#include "common/editeur_table.h"
#include "common/langue.h"
#include "common/plages_colonnes.h"
#include "common/tables_reference.h"
#include "quotation/accessoires.h"
#include "sizing/editeurs.h"
#include "sizing/limites.h"
#include "sizing/liquide_tables.h"
#include "sizing/selection.h"
#include "sizing/vapeur_tables.h"
#include "tests/support/outils_test.h"
#include "twophase/donnees_cas.h"
#include "twophase/recherches.h"
#include "twophase/tables_diphasiques.h"

using namespace orifex;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const QString kOrifexLivre = QStringLiteral(ORIFEX_BIN_DIR "/orifex.mdb");
const QString kDiphasiqueLivre = QStringLiteral(ORIFEX_BIN_DIR "/diphasique.mdb");

QStringList tables_de(db::Connexion& c) {
  QSqlQuery q;
  QStringList r;
  if (!c.executer(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), {}, &q)) {
    return r;
  }
  while (q.next()) r << q.value(0).toString();
  return r;
}

bool correspond(const ColonneDeclaree& d, const QString& table) {
  if (!d.famille) return table.compare(u(d.table), Qt::CaseInsensitive) == 0;
  return QRegularExpression(QRegularExpression::anchoredPattern(u(d.table)),
                            QRegularExpression::CaseInsensitiveOption)
      .match(table)
      .hasMatch();
}

// The tables of `chemin` that a family (or a name) of the declaration covers.
QStringList tables_couvertes(const QString& chemin, const QString& base) {
  db::Connexion c = db::Connexion::ouvrir(chemin);
  QStringList r;
  for (const QString& t : tables_de(c)) {
    for (const ColonneDeclaree& d : colonnes_declarees()) {
      if (base == u(d.base) && correspond(d, t)) {
        r << t;
        break;
      }
    }
  }
  return r;
}

void contient_tout(const QString& texte, const QStringList& mots) {
  EXPECT_FALSE(texte.isEmpty());
  for (const QString& m : mots) {
    EXPECT_TRUE(texte.contains(m)) << "« " << m.toStdString() << " » missing from: "
                                   << texte.toStdString();
  }
}

}  // namespace

// (b) and (c): each declared table (or family) and column is in the shipped file, and every
// shipped cell of a declared column passes its declaration, in the declared order.
TEST(DeclarationColonnes, EveryDeclaredColumnExistsAndEveryShippedCellPassesIt) {
  definir_langue(QStringLiteral("F"));
  for (const auto& [base, chemin] : {std::pair{QStringLiteral("orifex.mdb"), kOrifexLivre},
                                     std::pair{QStringLiteral("diphasique.mdb"), kDiphasiqueLivre}}) {
    SCOPED_TRACE(base.toStdString());
    ASSERT_TRUE(QFile::exists(chemin)) << chemin.toStdString();
    db::Connexion c = db::Connexion::ouvrir(chemin);
    ASSERT_TRUE(c.ok()) << c.erreur().toStdString();
    const QStringList tables = tables_de(c);
    int cellules = 0;
    for (const ColonneDeclaree& d : colonnes_declarees()) {
      if (base != u(d.base)) continue;
      SCOPED_TRACE(std::string(d.table) + " / " + d.colonne);
      QStringList trouvees;
      for (const QString& t : tables) {
        if (correspond(d, t)) trouvees << t;
      }
      EXPECT_FALSE(trouvees.isEmpty()) << "no table of the file is declared so";
      for (const QString& t : trouvees) {
        const QStringList champs = c.champs(t);
        const auto i = std::find_if(champs.begin(), champs.end(), [&](const QString& ch) {
          return ch.compare(u(d.colonne), Qt::CaseInsensitive) == 0;
        });
        ASSERT_NE(i, champs.end()) << "column missing from " << t.toStdString();
        const auto lignes = c.lignes(t);
        ASSERT_TRUE(lignes.has_value()) << t.toStdString();
        EXPECT_FALSE(lignes->isEmpty()) << t.toStdString();
        std::vector<std::optional<double>> valeurs;
        for (qsizetype n = 0; n < lignes->size(); ++n) {
          const LectureCellule l = lire_cellule(base, t, int(n) + 1, *i, (*lignes)[n].value(*i));
          EXPECT_TRUE(l.ok()) << l.refus.toStdString();
          valeurs.push_back(l.valeur);
          ++cellules;
        }
        EXPECT_EQ(verifier_ordre(base, t, *i, valeurs), QString()) << t.toStdString();
      }
    }
    EXPECT_GT(cellules, 1000);
  }
}

// No quantity of the reference tables is without a bound: each has one from physics or from
// the standard, so a typo of an exponent (an area of 1e300) is refused, not selected for any
// flow. And no declared column, of any file, reads a number that is not finite or that single
// precision cannot hold, however it is stored (a text, or a number of the file's own type).
TEST(DeclarationColonnes, NoColumnReadsANumberWithoutBoundOrBeyondSinglePrecision) {
  definir_langue(QStringLiteral("F"));
  for (const ColonneDeclaree& d : colonnes_declarees()) {
    SCOPED_TRACE(std::string(d.base) + " " + d.table + " / " + d.colonne);
    if (u(d.base) != QLatin1String("orifex_offre.mdb")) {
      EXPECT_TRUE(std::isfinite(d.plage.haut)) << "a reference quantity without an upper bound";
      EXPECT_TRUE(std::isfinite(d.plage.bas));
    }
    const QString table = d.famille ? QString() : u(d.table);
    const QString t = d.famille ? QStringLiteral("deuswcb1") : table;
    const QString nom_table = u(d.base) == QLatin1String("orifex_offre.mdb") ? QStringLiteral("OF1_A")
                              : u(d.table) == QLatin1String("d3hc[0-9]+")   ? QStringLiteral("d3hc1")
                              : d.famille && u(d.table).startsWith(QLatin1String("(dt"))
                                  ? QStringLiteral("dtwcb1")
                                  : t;
    for (const QVariant& v :
         {QVariant(QStringLiteral("1e300")), QVariant(QStringLiteral("-1e300")),
          QVariant(QStringLiteral("1e39")), QVariant(1e300), QVariant(HUGE_VAL),
          QVariant(-HUGE_VAL), QVariant(std::nan("")), QVariant(QStringLiteral("inf")),
          QVariant(QStringLiteral("nan"))}) {
      const LectureCellule l = lire_cellule(u(d.base), nom_table, 3, u(d.colonne), v);
      EXPECT_FALSE(l.ok()) << v.toString().toStdString();
      EXPECT_FALSE(l.valeur.has_value());
      EXPECT_TRUE(l.refus.contains(QStringLiteral("ligne 3"))) << l.refus.toStdString();
      EXPECT_FALSE(l.refus.contains(QStringLiteral("n'est pas déclarée"))) << l.refus.toStdString();
    }
    EXPECT_FALSE(d.plage.contient(HUGE_VAL));
    EXPECT_FALSE(d.plage.contient(std::nan("")));
    EXPECT_FALSE(d.plage.contient(1e300));
  }
  // An open range holds every finite number of single precision above its bound, no further.
  const Plage ouverte{0, false, HUGE_VAL, false};
  EXPECT_TRUE(ouverte.contient(3.4e38));
  EXPECT_FALSE(ouverte.contient(3.5e38));
  EXPECT_FALSE(ouverte.contient(HUGE_VAL));
}

// The needs of each table as a whole: each names tables of the shipped file that hold its
// columns, and every shipped table passes them.
TEST(DeclarationColonnes, EveryTableNeedHoldsOverTheShippedDatabases) {
  definir_langue(QStringLiteral("F"));
  int verifiees = 0;
  for (const auto& [base, chemin] : {std::pair{QStringLiteral("orifex.mdb"), kOrifexLivre},
                                     std::pair{QStringLiteral("diphasique.mdb"), kDiphasiqueLivre}}) {
    db::Connexion c = db::Connexion::ouvrir(chemin);
    ASSERT_TRUE(c.ok()) << c.erreur().toStdString();
    const QStringList tables = tables_de(c);
    for (const ExigenceTable& e : exigences_declarees()) {
      if (base != u(e.base)) continue;
      SCOPED_TRACE(std::string(e.table) + " / " + e.colonne);
      QStringList trouvees;
      for (const QString& t : tables) {
        const std::vector<const ExigenceTable*> de_t = exigences_de_table(base, t);
        if (std::find(de_t.begin(), de_t.end(), &e) != de_t.end()) trouvees << t;
      }
      EXPECT_FALSE(trouvees.isEmpty()) << "no table of the file is declared so";
      for (const QString& t : trouvees) {
        const auto lignes = c.lignes(t);
        ASSERT_TRUE(lignes.has_value() && !lignes->isEmpty()) << t.toStdString();
        const QString refus = verifier_exigences(
            base, t, int(lignes->size()),
            [&](int n, const QString& colonne) -> std::optional<QVariant> {
              const int i = (*lignes)[n].indexOf(colonne);
              if (i < 0) return std::nullopt;
              return (*lignes)[n].value(i);
            });
        EXPECT_EQ(refus, QString()) << t.toStdString();
        ++verifiees;
      }
    }
  }
  // The letters of sectapi, SectAPI, the 51 series and the two minimum tables, the limits of
  // the series and of the seats, the nine facing tables.
  EXPECT_GT(verifiees, 200);
}

// (a): every reader of the two databases, driven over the shipped tables (every table of a
// family), reads them without a refusal. Each reads its numbers through the declaration, which
// refuses a column it does not name: a reader asking for an undeclared column fails here.
TEST(DeclarationColonnes, EveryReaderReadsEveryShippedTableThroughTheDeclaration) {
  definir_langue(QStringLiteral("F"));
  test::Environnement env{kOrifexLivre};
  recharger_tables_reference();
  auto sans_refus = [](bool lu, const QString& table) {
    EXPECT_TRUE(lu) << table.toStdString() << ": " << raison_table_reference(table).toStdString();
  };
  const TablesBase t;
  for (TableCoefficients c : {TableCoefficients::Api52093, TableCoefficients::Api520avec,
                              TableCoefficients::IsoCoeffecoul}) {
    sans_refus(t.coefficients(c).has_value(), nom_table(c));
  }
  for (TableCorrection c :
       {TableCorrection::Gazcpresv10, TableCorrection::Gazcpresv16, TableCorrection::Liqcpresv}) {
    sans_refus(t.correction(c).has_value(), nom_table(c));
  }
  sans_refus(t.sectapi().has_value(), QStringLiteral("sectapi"));
  sans_refus(t.gaz_parfaits().has_value(), QStringLiteral("gazparfaits"));
  sans_refus(t.coefficients_c().has_value(), QStringLiteral("coefficientC"));
  const TablesLiquideBase l;
  sans_refus(l.liquides().has_value(), QStringLiteral("liquide"));
  sans_refus(l.viscosite().has_value(), QStringLiteral("viscosite"));
  sans_refus(l.molier().has_value(), QStringLiteral("molier"));
  sans_refus(l.molier1().has_value(), QStringLiteral("molier1"));
  sans_refus(TablesVapeurProgramme().vapsat().has_value(), QStringLiteral("vapsat"));
  sans_refus(debiteau::lire_moliertarage().has_value(), QStringLiteral("moliertarage"));
  QString erreur;
  EXPECT_FALSE(joints_toriques(&erreur).isEmpty());
  EXPECT_EQ(erreur, QString());

  const SourceSelection s;
  sans_refus(s.orifices().has_value(), QStringLiteral("sectapi"));
  sans_refus(s.bruit().has_value(), QStringLiteral("bruit"));
  for (const char* m : {"Minitarage", "minitaragesoufflet"}) {
    sans_refus(s.tarage_mini(u(m)).has_value(), u(m));
  }
  int series = 0, ratings = 0;
  for (const QString& table : tables_couvertes(kOrifexLivre, QStringLiteral("orifex.mdb"))) {
    if (table.startsWith(QLatin1String("deus"))) {
      sans_refus(s.serie(table) != nullptr, table);
      ++series;
    } else if (colonne_declaree(QStringLiteral("orifex.mdb"), table, u("Température"))) {
      sans_refus(s.pression_temperature(table).has_value(), table);
      ++ratings;
    }
  }
  EXPECT_EQ(series, 51);
  EXPECT_EQ(ratings, 56);
  // The facing tables, in both languages, through the lists of the accessories window.
  int faces = 0;
  {
    db::Connexion c = db::Connexion::ouvrir(kOrifexLivre);
    for (const QString& table : tables_de(c)) {
      if (!table.startsWith(QLatin1String("face"))) continue;
      for (const char* langue : {"F", "A"}) {
        const ListeReference l = liste_faces(table, u(langue));
        EXPECT_TRUE(l.erreur.isEmpty()) << table.toStdString() << ": " << l.erreur.toStdString();
        EXPECT_FALSE(l.lignes.isEmpty()) << table.toStdString();
      }
      ++faces;
    }
  }
  EXPECT_EQ(faces, 9);

  // The two-phase lookups, over every table they read (each column table d3hc<n>).
  using namespace diphasique;
  TablesDiphasiquesBase d(kDiphasiqueLivre, TablesDiphasiquesBase::Acces::ouvrir_a_chaque_lecture);
  DonneesCas cas;
  cas.omega = 5;
  cas.rapportcpression = 0.3f;
  cas.section_calculee_sq = 3.845f;
  for (const IssueRecherche& i : {recherche_hc(cas, d), recherche_kb(cas, d),
                                  recherche_orifice(cas, d), recherche_colonne_d3(cas, d)}) {
    EXPECT_TRUE(i.ok) << i.message.toStdString();
  }
  EXPECT_EQ(cas.symbolbuse, QStringLiteral("N"));
  int colonnes = 0;
  for (const QString& table : tables_couvertes(kDiphasiqueLivre, QStringLiteral("diphasique.mdb"))) {
    if (!table.startsWith(QLatin1String("d3hc"))) continue;
    cas.colonne_d3 = table.mid(4).toFloat();
    cas.eta_s = 0.95f;
    const IssueRecherche i = recherche_hc_d3(cas, d);
    EXPECT_TRUE(i.ok) << table.toStdString() << ": " << i.message.toStdString();
    ++colonnes;
  }
  EXPECT_EQ(colonnes, 77);
  recharger_tables_reference();
}

// A column that no declaration names is refused as a fault of the program, not read.
TEST(DeclarationColonnes, AnUndeclaredColumnIsRefusedNotRead) {
  definir_langue(QStringLiteral("F"));
  const LectureCellule l = lire_cellule(QStringLiteral("orifex.mdb"), QStringLiteral("sectapi"), 1,
                                        QStringLiteral("Section inventée"), QStringLiteral("1.5"));
  EXPECT_FALSE(l.ok());
  EXPECT_FALSE(l.valeur);
  contient_tout(l.refus, {QStringLiteral("Section inventée"), QStringLiteral("sectapi"),
                          QStringLiteral("n'est pas déclarée")});
  // A family matches its tables only: a name built wrong is not declared.
  EXPECT_TRUE(colonne_declaree(QStringLiteral("orifex.mdb"), QStringLiteral("dtwcb1"), u("pression")));
  EXPECT_TRUE(colonne_declaree(QStringLiteral("orifex.mdb"), QStringLiteral("a351CN7M-2"), u("pression")));
  EXPECT_FALSE(colonne_declaree(QStringLiteral("orifex.mdb"), QStringLiteral("dtwcb"), u("pression")));
  EXPECT_FALSE(colonne_declaree(QStringLiteral("orifex.mdb"), QStringLiteral("xdtwcb1"), u("pression")));
}

// A refusal carries what is wrong with the cell on its own, which the full message holds after
// the file, the table and the row; the quotation row's reader gives only that, for its caller
// to name the quotation and the item.
TEST(DeclarationColonnes, TheReasonOfARefusalTravelsWithIt) {
  definir_langue(QStringLiteral("F"));
  const struct {
    const char* table;
    const char* colonne;
    QVariant cellule;
    const char* raison;
  } cas[] = {
      {"sectapi", "Section", QStringLiteral("12abc"), "« 12abc » n'est pas un nombre"},
      {"sectapi", "Section", QStringLiteral("  "), "la cellule est vide au lieu d'un nombre"},
      {"sectapi", "Section", QStringLiteral("-1"),
       "« -1 » est hors de l'intervalle ]0 ; 10000] que permet sa grandeur"},
      {"numoffre", "numero", QStringLiteral("1e3"),
       "« 1e3 » n'est pas un nombre entier écrit en chiffres"},
      // A size printed as stored: "1e1" would print 1e1" on the documents.
      {"deuswcb2", "DN entrée Ansi", QStringLiteral("1e1"),
       "« 1e1 » n'est pas un nombre écrit en chiffres sans exposant"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.raison);
    const LectureCellule l =
        lire_cellule(QStringLiteral("orifex.mdb"), u(c.table), 3, u(c.colonne), c.cellule);
    EXPECT_EQ(l.raison, u(c.raison));
    contient_tout(l.refus, {u(c.table), QStringLiteral("ligne 3,"), u(c.raison)});
  }
}

// The readers of stored numbers go through the declaration: none of these files reads a
// number from a text by itself.
TEST(DeclarationColonnes, TheReadersOfTheDatabasesHaveNoReaderOfTheirOwn) {
  const QRegularExpression propre(
      QStringLiteral(
          R"((\blire_nombre|\bnombre_entier|\.toDouble|\.toFloat|\.toInt|\bnombre_table)\s*\()"));
  // The users of the orifice areas take the numbers the declaration accepted.
  for (const char* f :
       {"common/tables_reference.cpp", "sizing/selection.cpp", "sizing/limites_tables.cpp",
        "sizing/liquide_tables.cpp", "sizing/capacite.cpp", "twophase/tables_diphasiques.cpp",
        "twophase/recherches.cpp", "twophase/calcul_omega.cpp", "common/editeur_table.cpp",
        "documents/chargement.cpp", "quotation/navigateur.cpp", "sizing/liquide.cpp",
        "sizing/eau_saturee.cpp", "calculators/feu.cpp", "sizing/coefficients.cpp"}) {
    QFile fichier(QStringLiteral(ORIFEX_SOURCE_DIR "/") + u(f));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly)) << f;
    const QString texte = QString::fromUtf8(fichier.readAll());
    int n = 0;
    for (const QString& ligne : texte.split(QLatin1Char('\n'))) {
      ++n;
      if (ligne.trimmed().startsWith(QLatin1String("//"))) continue;
      // The editor reads what is typed into its boxes, not what is stored.
      if (QLatin1String(f) == QLatin1String("common/editeur_table.cpp") &&
          ligne.contains(QLatin1String("nombre_entier(v.toString())"))) {
        continue;
      }
      EXPECT_FALSE(propre.match(ligne).hasMatch()) << f << ":" << n << ": " << ligne.toStdString();
    }
  }
}

// A reference database (orifex.mdb, diphasique.mdb) is opened checked whole, wherever it is
// read: a damaged page may read without error, one row twice and another lost. Outside the
// database layer, an opening without the check names one of the databases the programs write
// (the quotations, the transfer copy); any other, or one whose path names a reference
// database, fails here.
TEST(DeclarationColonnes, EveryReaderOfAReferenceDatabaseOpensItChecked) {
  const QRegularExpression ouverture(
      QStringLiteral(R"((Connexion::ouvrir|Connexion::ouvrir_ou_creer|\bconnexion_programme)\s*\()"));
  // File, then the argument of an opening without the check that names no reference database.
  const QSet<QString> permises = {
      u("quotation/transfert.cpp\tchemin"),              // the transfer database, created
      u("quotation/transfert.cpp\tbase_chemin"),         // the transfer database, compacted
      u("shell/demarrage.cpp\tchemin"),                  // orifex_offre.mdb, created
      u("quotation/entretien_offres.cpp\tchemin"),       // orifex_offre.mdb, compacted
      u("common/serveur.cpp\t"),                         // the server's own connection, no file
      // The folder's quotation database, copied to the office's server.
      u("quotation/copie_serveur.cpp\td.filePath(QStringLiteral(\"orifex_offre.mdb\"))"),
  };
  const QRegularExpression reference(
      QStringLiteral(R"(orifex\.mdb|diphasique\.mdb|chemin_reference\b)"));
  int ouvertures = 0;
  for (const char* dossier : {"addressbook", "affaire", "cadre", "calculators", "common",
                              "documents", "programmes", "quotation", "shell", "sizing",
                              "twophase"}) {
    QDirIterator it(QStringLiteral(ORIFEX_SOURCE_DIR "/") + u(dossier),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString chemin = it.next();
      const QString nom = QDir(QStringLiteral(ORIFEX_SOURCE_DIR)).relativeFilePath(chemin);
      // The layer itself: ouvrir_verifiee opens, then checks.
      if (nom.startsWith(QLatin1String("common/base."))) continue;
      QFile f(chemin);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nom.toStdString();
      const QString texte = QString::fromUtf8(f.readAll());
      for (auto m = ouverture.globalMatch(texte); m.hasNext();) {
        const QRegularExpressionMatch o = m.next();
        const int debut_ligne = texte.lastIndexOf(QLatin1Char('\n'), o.capturedStart()) + 1;
        if (texte.mid(debut_ligne, o.capturedStart() - debut_ligne).trimmed().startsWith(
                QLatin1String("//"))) {
          continue;
        }
        // The argument, up to its closing bracket.
        int profondeur = 1;
        qsizetype i = o.capturedEnd();
        for (; i < texte.size() && profondeur > 0; ++i) {
          if (texte[i] == QLatin1Char('(')) ++profondeur;
          if (texte[i] == QLatin1Char(')')) --profondeur;
        }
        const QString argument = texte.mid(o.capturedEnd(), i - 1 - o.capturedEnd()).trimmed();
        // A declaration (the header's own line) has a type before its parameter.
        if (argument.startsWith(QLatin1String("const QString&"))) continue;
        ++ouvertures;
        const int ligne = int(texte.left(o.capturedStart()).count(QLatin1Char('\n'))) + 1;
        EXPECT_FALSE(reference.match(argument).hasMatch())
            << nom.toStdString() << ":" << ligne << ": a reference database opened unchecked: "
            << argument.toStdString();
        EXPECT_TRUE(argument == QLatin1String("chemin_base_offres()") ||
                    permises.contains(nom + QLatin1Char('\t') + argument))
            << nom.toStdString() << ":" << ligne << ": " << o.captured(1).toStdString() << "("
            << argument.toStdString()
            << "): open a reference database with ouvrir_verifiee or "
               "connexion_programme_verifiee, or name here the database it opens";
      }
    }
  }
  EXPECT_GE(ouvertures, 4) << "the search finds the openings";
}

// The order a lookup relies on, over the values of a rising column: strictly rising from the
// first row, an empty cell skipped (the next is compared with the one before it), the row
// named the first that breaks it.
TEST(DeclarationColonnes, ARisingOrderRefusesEqualNeighboursFromTheSecondRowOn) {
  definir_langue(QStringLiteral("F"));
  using V = std::vector<std::optional<double>>;
  const struct {
    V valeurs;
    int premiere;
    int nommee;  // 0: the order holds
  } cas[] = {
      {{1, 1}, 1, 2},                  // equal neighbours
      {{2, 1}, 1, 2},                  // row 2 below row 1
      {{1, 2, 2}, 1, 3},
      {{1, 2, 3, 2.5}, 1, 4},
      {{1, std::nullopt, 1}, 1, 3},    // across an empty cell
      {{3, 1, 2}, 10, 11},             // rows numbered from the first value's
      {{1, 2, 3}, 1, 0},
      {{0.110, 0.1100001}, 1, 0},
      {{5}, 1, 0},
      {{}, 1, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.valeurs.size());
    const QString refus = verifier_ordre(QStringLiteral("orifex.mdb"), QStringLiteral("sectapi"),
                                         QStringLiteral("Section"), c.valeurs, c.premiere);
    if (c.nommee == 0) {
      EXPECT_EQ(refus, QString());
    } else {
      contient_tout(refus, {QStringLiteral("ligne %1,").arg(c.nommee),
                            QStringLiteral("ordre croissant")});
    }
  }
  // A column with no declared order takes any.
  EXPECT_EQ(verifier_ordre(QStringLiteral("orifex.mdb"), QStringLiteral("coefficientC"),
                           QStringLiteral("c"), V{2, 1, 1}),
            QString());
}

// The quotation counter is a whole number in digits, read through its column's declaration:
// "1e3" is not quotation 1000, nor is "12.0" quotation 12.
TEST(DeclarationColonnes, TheQuotationCounterIsReadWhole) {
  const struct {
    QVariant stocke;
    std::optional<std::int64_t> numero;
  } cas[] = {
      {QStringLiteral("41"), 41},          {41, 41},
      {QStringLiteral(" 41 "), 41},        {QStringLiteral("0"), 0},
      {QStringLiteral("999999"), 999999},  {QStringLiteral("1e3"), std::nullopt},
      {1000.0, 1000},                      {QStringLiteral("12.0"), std::nullopt},
      {QStringLiteral("41abc"), std::nullopt}, {QStringLiteral("-1"), std::nullopt},
      {QStringLiteral("1000000"), std::nullopt}, {QString(), std::nullopt},
      {QVariant(), std::nullopt},          {12.5, std::nullopt},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.stocke.toString().toStdString());
    EXPECT_EQ(valeur_compteur(c.stocke), c.numero);
  }
}

// ---------------------------------------------------------------------------------------
// One cell of a copy of the shipped reference database changed to what its quantity cannot be.

class CelluleChangee : public ::testing::Test {
 protected:
  test::Environnement env{QStringLiteral(ORIFEX_REFERENCE_DB)};

  void SetUp() override {
    definir_langue(QStringLiteral("F"));
    recharger_tables_reference();
  }
  void TearDown() override { recharger_tables_reference(); }

  // Writes `valeur` (NULL when invalid) into `champ` of row `ligne` (from 1, stored order).
  static void ecrire(const QString& table, const QString& champ, int ligne, const QVariant& valeur) {
    db::Connexion c = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    const QString id = db::identifiant(table);
    EXPECT_TRUE(c.executer(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = (SELECT rowid FROM "
                                          "%1 ORDER BY rowid LIMIT 1 OFFSET %3)")
                               .arg(id, db::identifiant(champ))
                               .arg(ligne - 1),
                           {valeur}))
        << c.erreur().toStdString();
    db::fermer_connexion_programme();
    recharger_tables_reference();
  }
};

struct CasCellule {
  const char* table;
  const char* champ;
  int ligne;
  QVariant valeur;
  int ligne_nommee;  // the row the refusal names (the next one for a broken order)
  const char* attendu;  // the range, or another word the message must hold
};

// Each table's reader refuses the table; the refusal names the file, the table, the row, the
// column and the range, and reaches the user through the existing refusal of a missing table.
TEST_F(CelluleChangee, EachCellOutsideItsDeclarationRefusesItsTableNamingIt) {
  const QVariant vide;  // NULL
  const CasCellule cas[] = {
      // Orifice areas: J's area emptied, or K's made larger than L's (a typo out of order).
      {"sectapi", "Section sqinch", 6, vide, 6, "vide"},
      {"sectapi", "Section sqinch", 6, QStringLiteral(" "), 6, "vide"},
      {"sectapi", "Section", 6, vide, 6, "vide"},
      {"sectapi", "Section sqinch", 7, QStringLiteral("3.0"), 8, "ordre croissant"},
      {"sectapi", "SectionR sqinch", 6, QStringLiteral("0"), 6, "]0 ; 1550]"},
      // The largest orifice's area beyond any orifice (1e300 would be selected for any flow
      // and print force and capacity 0), or beyond what single precision holds.
      {"sectapi", "Section", 14, QStringLiteral("1e300"), 14, "n'est pas un nombre fini"},
      {"sectapi", "Section", 14, QStringLiteral("1e39"), 14, "n'est pas un nombre fini"},
      {"sectapi", "Section", 14, QStringLiteral("20000"), 14, "]0 ; 10000]"},
      {"sectapi", "Section", 14, 1e300, 14, "n'est pas un nombre fini"},
      {"sectapi", "Section sqinch", 14, QStringLiteral("1e30"), 14, "]0 ; 1550]"},
      {"sectapi", "SectionR", 14, QStringLiteral("inf"), 14, "« inf » n'est pas un nombre"},
      {"sectapi", "SectionR", 14, QStringLiteral("NaN"), 14, "« NaN » n'est pas un nombre"},
      // A rating table: a temperature out of order, a pressure empty, zero or beyond every class.
      {"dtwcb1", "Température", 3, QStringLiteral("500"), 4, "ordre croissant"},
      {"dtwcb1", "pression", 3, vide, 3, "vide"},
      {"dtwcb1", "pression", 3, QStringLiteral("0"), 3, "]0 ; 775.7]"},
      {"dtwcb1", "pression", 3, QStringLiteral("1e6"), 3, "]0 ; 775.7]"},
      {"dtwcb1", "pression", 3, QStringLiteral("-17.7"), 3, "]0 ; 775.7]"},
      // A series' outlet class read by its leading number would choose the class-300 table.
      {"deuswcb2", "Rating sortie Ansi", 6, QStringLiteral("15O"), 6, "15O"},
      {"deuswcb2", "Rating sortie Ansi", 6, QStringLiteral("1 50"), 6, "1 50"},
      {"deuswcb2", "Rating sortie Ansi", 6, QStringLiteral("1,50"), 6, "1,50"},
      {"deuswcb2", "Rating sortie Ansi", 6, QStringLiteral("abc"), 6, "abc"},
      {"deuswcb2", "Rating sortie Ansi", 6, vide, 6, "vide"},
      {"deuswcb2", "Rating sortie PN", 6, QStringLiteral("0"), 6, "[2.5 ; 400]"},
      {"deuswcb2", "Tarage maxi API bar", 6, QStringLiteral("-5"), 6, "]0 ; 775.7]"},
      {"deuswcb2", "Tarage maxi API bar", 6, QStringLiteral("1e30"), 6, "]0 ; 775.7]"},
      {"deuswcb2", "tarage maxi -100°C", 6, QStringLiteral("x"), 6, "x"},
      {"deuswcb2", "section", 6, QStringLiteral("0"), 6, "]0 ; 10000]"},
      {"deuswcb2", "section", 6, QStringLiteral("1e300"), 6, "nombre fini"},
      // Noise: the sound level above 0; the ratio rising.
      {"bruit", "l1", 10, vide, 10, "vide"},
      {"bruit", "l1", 10, QStringLiteral("0"), 10, "]0 ; 194]"},
      {"bruit", "l1", 10, QStringLiteral("-30"), 10, "]0 ; 194]"},
      // 1e3 would print 1079 dB at 1 m.
      {"bruit", "l1", 10, QStringLiteral("1e3"), 10, "]0 ; 194]"},
      {"bruit", "pr1", 10, QStringLiteral("100"), 11, "ordre croissant"},
      // Steam: the latent heat's pressure key, and the saturation table.
      {"moliertarage", "tarage", 5, vide, 5, "vide"},
      {"moliertarage", "r", 5, QStringLiteral("-1"), 5, "]0 ; 1000]"},
      {"moliertarage", "r", 5, QStringLiteral("1e30"), 5, "]0 ; 1000]"},
      {"vapsat", "Index", 5, QStringLiteral("400"), 5, "[0 ; 374.15]"},
      {"viscosite", "Kw", 5, QStringLiteral("1.5"), 5, "]0 ; 1]"},
      {"gazcpresv10", "coefficient", 5, QStringLiteral("6.9"), 5, "]0 ; 1]"},
      {"Minitarage", "Tarage mini", 3, QStringLiteral("-1"), 3, "[0 ; 775.7]"},
      {"Minitarage", "Tarage mini", 3, QStringLiteral("1e300"), 3, "nombre fini"},
      // A rising order holds from row 1 on, and two equal neighbours break it: an orifice equal
      // to the one before, a first temperature above the second.
      {"sectapi", "Section sqinch", 2, QStringLiteral("0.110"), 2, "ordre croissant"},
      {"sectapi", "Section", 1, QStringLiteral("1.3"), 2, "ordre croissant"},
      {"dtwcb1", "Température", 1, QStringLiteral("40"), 2, "ordre croissant"},
      {"dtwcb1", "Température", 2, QStringLiteral("-29"), 2, "ordre croissant"},
      // The coefficient C the gas window lists, and the series' pressure class the quotation row
      // keeps as a whole number.
      {"coefficientC", "c", 2, QStringLiteral("316,57"), 2, "316,57"},
      {"coefficientC", "c", 2, QStringLiteral("abc"), 2, "abc"},
      {"deuswcb2", "classe de pression", 6, QStringLiteral("30O"), 6, "30O"},
      {"deuswcb2", "classe de pression", 6, QStringLiteral("3e2"), 6, "nombre entier"},
      {"deuswcb2", "classe de pression", 6, QStringLiteral("300.0"), 6, "nombre entier"},
      {"deuswcb2", "classe de pression", 6, QStringLiteral("100"), 6, "[150 ; 4500]"},
      // A coefficient C that no ratio k gives.
      {"coefficientC", "c", 2, QStringLiteral("1e3"), 2, "]315.39 ; 520["},
      {"coefficientC", "c", 2, QStringLiteral("300"), 2, "]315.39 ; 520["},
      // The series' columns the documents print as stored, and the bellows minimum the item
      // keeps: "A = 1e3 mm", "abc\"" and the type "ABC\".H.3\"", "ANSI 15O", no height.
      {"deuswcb2", "Entr'axe A", 6, QStringLiteral("1e3"), 6, "nombre entier"},
      {"deuswcb2", "Entr'axe A", 6, QStringLiteral("114.5"), 6, "nombre entier"},
      {"deuswcb2", "Entr'axe B", 6, QStringLiteral("0"), 6, "]0 ; 2000]"},
      {"deuswcb2", "DN entrée Ansi", 6, QStringLiteral("abc"), 6, "abc"},
      {"deuswcb2", "DN sortie Ansi", 6, QStringLiteral("3e0"), 6, "sans exposant"},
      {"deuswcb2", "DN sortie Ansi", 6, QStringLiteral("0"), 6, "[0.125 ; 80]"},
      {"deuswcb2", "DN entrée PN", 6, QStringLiteral("50.5"), 6, "nombre entier"},
      {"deuswcb2", "DN sortie ISO-PN", 6, vide, 6, "vide"},
      {"deuswcb2", "Rating entrée Ansi", 6, QStringLiteral("15O"), 6, "15O"},
      {"deuswcb2", "Rating entrée Ansi", 6, QStringLiteral("300.0"), 6, "nombre entier"},
      {"deuswcb2", "Rating entrée PN", 6, QStringLiteral("1"), 6, "[2.5 ; 400]"},
      {"deuswcb2", "Rating entrée ISO-PN", 6, QStringLiteral("5O"), 6, "5O"},
      {"deuswcb2", "Hauteur total", 6, vide, 6, "vide"},
      {"deuswcb2", "Hauteur total", 6, QStringLiteral(" "), 6, "vide"},
      {"deuswcb2", "Poids", 6, QStringLiteral("-20"), 6, "]0 ; 10000]"},
      {"deuswcb2", "Tarage mini soufflet", 6, QStringLiteral("abc"), 6, "abc"},
      // What a table needs as a whole: one letter per orifice (J renamed E would select an E
      // with J's area and E's series row), none left empty; a minimum not above its maximum.
      {"sectapi", "Symbol buse", 6, QStringLiteral("E"), 6, "« E » est déjà à la ligne 2"},
      {"sectapi", "Symbol buse", 6, QStringLiteral(" e "), 6, "« e » est déjà à la ligne 2"},
      {"sectapi", "Symbol buse", 6, vide, 6, "vide"},
      {"deuswcb2", "Buse symbol", 6, QStringLiteral("E"), 6, "à la ligne 2"},
      {"deuswcb2", "Buse symbol", 6, QStringLiteral(""), 6, "vide"},
      {"Minitarage", "buse", 3, QStringLiteral("D"), 3, "à la ligne 1"},
      // The bellows minima as the others: one letter per orifice, blanks and case aside.
      {"minitaragesoufflet", "buse", 3, QStringLiteral("D"), 3, "à la ligne 1"},
      {"minitaragesoufflet", "buse", 3, QStringLiteral(" e"), 3, "à la ligne 2"},
      {"minitaragesoufflet", "buse", 3, vide, 3, "vide"},
      {"minitaragesoufflet", "Tarage mini", 3, QStringLiteral("abc"), 3, "abc"},
      // The names the pick lists offer, once each (a pick by name filled another row's values).
      {"gazparfaits", "Nom Français", 3, QStringLiteral("AIR"), 3, "à la ligne 2"},
      {"gazparfaits", "Nom Anglais", 3, QStringLiteral(" air"), 3, "à la ligne 2"},
      {"gazparfaits", "Nom Français", 3, QStringLiteral(" "), 3, "vide"},
      {"liquide", "Nom Français", 2, QStringLiteral("eau"), 11, "à la ligne 2"},
      {"liquide", "Nom Anglais", 2, vide, 2, "vide"},
      {"coefficientC", "c", 3, QStringLiteral("315.51"), 3, "à la ligne 1"},
      {"deuswcb2", "Tarage mini", 6, QStringLiteral("60"), 6, "Tarage maxi API bar"},
  };
  for (const CasCellule& c : cas) {
    const QString table = u(c.table);
    SCOPED_TRACE(std::string(c.table) + " / " + c.champ + " = " + c.valeur.toString().toStdString());
    ecrire(table, u(c.champ), c.ligne, c.valeur);
    // The table through its own reader.
    const auto lire = [&table]() {
      const SourceSelection s;
      if (table == QLatin1String("sectapi")) {
        return s.orifices().has_value() && TablesBase().sectapi().has_value();
      }
      if (table == QLatin1String("dtwcb1")) return s.pression_temperature(table).has_value();
      if (table == QLatin1String("deuswcb2")) return s.serie(table) != nullptr;
      if (table == QLatin1String("bruit")) return s.bruit().has_value();
      if (table == QLatin1String("moliertarage")) return debiteau::lire_moliertarage().has_value();
      if (table == QLatin1String("vapsat")) return TablesVapeurProgramme().vapsat().has_value();
      if (table == QLatin1String("viscosite")) return TablesLiquideBase().viscosite().has_value();
      if (table == QLatin1String("gazcpresv10")) {
        return TablesBase().correction(TableCorrection::Gazcpresv10).has_value();
      }
      if (table == QLatin1String("coefficientC")) return TablesBase().coefficients_c().has_value();
      if (table == QLatin1String("gazparfaits")) return TablesBase().gaz_parfaits().has_value();
      if (table == QLatin1String("liquide")) return TablesLiquideBase().liquides().has_value();
      return s.tarage_mini(table).has_value();
    };
    const bool lue = lire();
    EXPECT_FALSE(lue);
    const QString refus = raison_table_reference(table);
    contient_tout(refus, {QStringLiteral("orifex.mdb"), table,
                          QStringLiteral("ligne %1,").arg(c.ligne_nommee),
                          QStringLiteral("« %1 »").arg(u(c.champ)), u(c.attendu)});
    // Where a missing table is said, the cell is named instead.
    EXPECT_EQ(message_table_absente(656, table).texte_libre, refus);
    // Put back: the table reads again.
    db::Connexion src = db::Connexion::ouvrir(QStringLiteral(ORIFEX_REFERENCE_DB));
    QSqlQuery q;
    ASSERT_TRUE(src.executer(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1 OFFSET %3")
                                 .arg(db::identifiant(u(c.champ)), db::identifiant(table))
                                 .arg(c.ligne - 1),
                             {}, &q) &&
                q.next());
    ecrire(table, u(c.champ), c.ligne, q.value(0));
    EXPECT_TRUE(lire());
    EXPECT_EQ(raison_table_reference(table), QString());
  }
}

// The tables of the accessories window: a facing whose code is empty (the document would keep
// the code proposed before), two facings of one text (the second's code is never found), a
// seat whose minimum is above its maximum. The list refuses its table, naming the cell, and
// the window says it.
TEST_F(CelluleChangee, TheAccessoryTablesRefuseWhatTheyNeedAsAWhole) {
  const QVariant vide;
  const struct {
    const char* table;
    const char* champ;
    int ligne;
    QVariant valeur;
    const char* attendu;
  } cas[] = {
      {"faceansientree", "code", 2, QStringLiteral(""), "vide"},
      {"faceansientree", "code", 2, vide, "vide"},
      {"faceansisortie", "code", 1, QStringLiteral("  "), "vide"},
      {"facedinentree", "textfrancais", 3, u("Forme A : face brute"), "à la ligne 2"},
      {"faceisoentree20", "textanglais", 2, vide, "vide"},
      // The English list as the French one: two facings of one English text.
      {"faceisoentree20", "textanglais", 2, u("type b1: RAISED face "), "à la ligne 1"},
      {"matierejointtorique", "minitemp", 1, QStringLiteral("150"), "maxitemp"},
      {"matierejointtorique", "matiere", 2, QStringLiteral(""), "vide"},
      {"matierejointtorique", "maxitemp", 2, QStringLiteral("1e300"), "nombre fini"},
      {"matierejointtorique", "maxitemp", 2, QStringLiteral("12abc"), "12abc"},
      {"matierejointtorique", "minitarage", 2, QStringLiteral("120"), "maxitarage"},
  };
  for (const auto& c : cas) {
    const QString table = u(c.table);
    SCOPED_TRACE(std::string(c.table) + " / " + c.champ + " = " + c.valeur.toString().toStdString());
    db::Connexion src = db::Connexion::ouvrir(QStringLiteral(ORIFEX_REFERENCE_DB));
    QSqlQuery q;
    ASSERT_TRUE(src.executer(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1 OFFSET %3")
                                 .arg(db::identifiant(u(c.champ)), db::identifiant(table))
                                 .arg(c.ligne - 1),
                             {}, &q) &&
                q.next());
    const QVariant avant = q.value(0);
    ecrire(table, u(c.champ), c.ligne, c.valeur);
    QString refus;
    if (table == QLatin1String("matierejointtorique")) {
      EXPECT_TRUE(joints_toriques(&refus).isEmpty());
    } else {
      for (const char* langue : {"F", "A"}) {
        const ListeReference l = liste_faces(table, u(langue));
        EXPECT_TRUE(l.lignes.isEmpty());
        refus = l.erreur;
      }
    }
    contient_tout(refus, {QStringLiteral("orifex.mdb"), table,
                          QStringLiteral("ligne %1,").arg(c.ligne),
                          QStringLiteral("« %1 »").arg(u(c.champ)), u(c.attendu)});
    ecrire(table, u(c.champ), c.ligne, avant);
    if (table == QLatin1String("matierejointtorique")) {
      QString erreur;
      EXPECT_FALSE(joints_toriques(&erreur).isEmpty());
      EXPECT_EQ(erreur, QString());
    } else {
      EXPECT_EQ(liste_faces(table, QStringLiteral("F")).erreur, QString());
    }
  }
}

// In English the same refusal, in English.
TEST_F(CelluleChangee, TheRefusalIsInTheInterfaceLanguage) {
  definir_langue(QStringLiteral("A"));
  ecrire(QStringLiteral("dtwcb1"), u("Température"), 3, QStringLiteral("500"));
  EXPECT_FALSE(SourceSelection().pression_temperature(QStringLiteral("dtwcb1")).has_value());
  contient_tout(raison_table_reference(QStringLiteral("dtwcb1")),
                {QStringLiteral("Table dtwcb1 of database orifex.mdb"), QStringLiteral("row 4"),
                 u("\"Température\""), QStringLiteral("rising order")});
  ecrire(QStringLiteral("dtwcb2"), u("pression"), 2, QStringLiteral("-1"));
  EXPECT_FALSE(SourceSelection().pression_temperature(QStringLiteral("dtwcb2")).has_value());
  contient_tout(raison_table_reference(QStringLiteral("dtwcb2")),
                {QStringLiteral("row 2"), u("\"pression\""), QStringLiteral("(0, 775.7]")});
}

// The noise of a gas valve is not worked from a refused table: the capacity says why.
TEST_F(CelluleChangee, ARefusedNoiseTableIsSaidWhereTheCapacityIsShown) {
  ecrire(QStringLiteral("bruit"), QStringLiteral("l1"), 1, QStringLiteral("0"));
  ArticleCourant a;
  a.fluide = QStringLiteral("Gaz");
  a.choixcalcul = QStringLiteral("debit");
  a.section_calculee = 1;
  EtatProgramme e;
  const ResultatSelection r = capacite_soupape(SourceSelection(), 0, a, e);
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.messages.size(), 1);
  contient_tout(r.messages.first().texte_libre,
                {QStringLiteral("bruit"), QStringLiteral("ligne 1,"), QStringLiteral("« l1 »")});
}

// The noise table emptied or dropped gives no noise from a default term (it printed 140/110 dB
// instead of 139/109 for the air duty): the capacity refuses it, naming it. So does the
// selection with a minimum set-pressure table emptied (the series' 2 bar stood in for 0.8).
TEST_F(CelluleChangee, AnEmptiedOrDroppedTableIsNamedWhereItIsNeeded) {
  auto executer = [](const char* sql) {
    {
      db::Connexion c = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
      EXPECT_TRUE(c.executer(QString::fromUtf8(sql))) << c.erreur().toStdString();
    }
    db::fermer_connexion_programme();
    recharger_tables_reference();
  };
  ArticleCourant a;
  a.fluide = QStringLiteral("Gaz");
  a.choixcalcul = QStringLiteral("debit");
  a.section_calculee = 1;
  EtatProgramme e;
  executer("DELETE FROM bruit");
  ResultatSelection r = capacite_soupape(SourceSelection(), 0, a, e);
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.messages.size(), 1);
  contient_tout(r.messages.first().texte_libre,
                {QStringLiteral("La table bruit de la base orifex.mdb est vide")});
  executer("DROP TABLE bruit");
  r = capacite_soupape(SourceSelection(), 0, a, e);
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.messages.size(), 1);
  contient_tout(r.messages.first().texte_libre,
                {QStringLiteral("La table bruit manque dans la base orifex.mdb")});

  executer("DELETE FROM \"Minitarage\"");
  const TableTarageMini mini = SourceSelection().tarage_mini(QStringLiteral("Minitarage"));
  EXPECT_FALSE(mini.has_value());
  ArticleCourant b;
  b.symbolbuse = QStringLiteral("D");
  b.valtarage = 1;
  b.tarage_mini = QStringLiteral("2");
  const ResultatControle c = controle_tarage_mini(b, mini);
  EXPECT_TRUE(c.echec);
  ASSERT_TRUE(c.message.has_value());
  contient_tout(c.message->texte_libre,
                {QStringLiteral("La table Minitarage de la base orifex.mdb est vide")});
}

// The orifice-area editor takes its limits from the declaration: "Section sqinch" cannot be
// emptied nor set outside its range; an actual area may be left empty (a table to complete).
TEST_F(CelluleChangee, TheAreaEditorRefusesWhatTheDeclarationRefuses) {
  struct Cas {
    int champ;
    const char* tape;
    bool accepte;
    const char* mot;
  };
  for (const Cas& c : {Cas{2, "", false, "vide"}, Cas{2, "  ", false, "vide"},
                       Cas{2, "0", false, "]0 ; 1550]"}, Cas{2, "-1.1", false, "]0 ; 1550]"},
                       Cas{2, "1e300", false, "]0 ; 1550]"},
                       Cas{4, "", true, ""}, Cas{2, "1.287", true, ""}}) {
    SCOPED_TRACE(std::string(c.tape) + " in field " + std::to_string(c.champ));
    EditeurTable e(config_sectapi(), RenvoiChemin(QStringLiteral("orifex.mdb")));
    ASSERT_TRUE(e.ouvert());
    ASSERT_EQ(e.texte(5, 0), QStringLiteral("J"));
    e.modifier(5, c.champ, u(c.tape));
    const ResultatEditeur r = e.enregistrer(5);
    EXPECT_EQ(r.ok, c.accepte) << r.message.toStdString();
    if (!c.accepte) {
      contient_tout(r.message, {e.config().champs[c.champ].nom, u(c.mot)});
      EditeurTable relu(config_sectapi(), RenvoiChemin(QStringLiteral("orifex.mdb")));
      EXPECT_EQ(relu.texte(5, 2), QStringLiteral("1.287"));
    }
  }
}

// ---------------------------------------------------------------------------------------
// The two-phase tables: one cell at a time, through the lookups.

TEST(DeclarationDiphasique, EachCellOutsideItsDeclarationRefusesTheLookupNamingIt) {
  using namespace diphasique;
  definir_langue(QStringLiteral("F"));
  const QStringList champs_hc = {u("µ"), u("hc")};
  const QStringList champs_kb = {u("pbps"), u("kb")};
  const QStringList champs_api = {u("symbol buse"), u("section sqinch"), u("section")};
  const QStringList champs_d3 = {u("dataw"), u("datacolonne")};
  const LignesTexte hc = {{"0.5", "0.3"}, {"1.0", "0.6"}, {"2", "0.7"}, {"5", "0.85"}};
  const LignesTexte kb = {{"0", "1"}, {"0.3", "1.00"}, {"0.4", "0.87"}, {"1", "0.345"}};
  const LignesTexte api = {{"L", "2.853", "18.41"}, {"M", "3.60", "23.23"},
                           {"N", "4.34", "28.00"}, {"P", "6.38", "41.16"}};
  const LignesTexte d3 = {{"1", "1"}, {"5", "2"}, {"10", "3"}};
  struct Cas {
    const char* table;
    int ligne, champ;
    const char* valeur;
    int ligne_nommee;
    const char* attendu;
  };
  const Cas cas[] = {
      {"hc", 2, 1, "1.5", 2, "]0 ; 1]"},       {"hc", 2, 1, "0", 2, "]0 ; 1]"},
      {"hc", 2, 1, "-0.5", 2, "]0 ; 1]"},      {"hc", 2, 0, "-1", 2, "[0 ; 1000000]"},
      {"hc", 3, 0, "0.7", 3, "ordre croissant"}, {"hc", 2, 1, "", 2, "vide"},
      {"facteur_cpression", 3, 1, "6.9", 3, "]0 ; 1]"},
      {"facteur_cpression", 3, 0, "1.5", 3, "[0 ; 1]"},
      {"facteur_cpression", 3, 0, "0.2", 3, "ordre croissant"},
      {"SectAPI", 3, 1, "0", 3, "]0 ; 1550]"},   {"SectAPI", 3, 1, "-4.34", 3, "]0 ; 1550]"},
      {"SectAPI", 4, 1, "1e300", 4, "nombre fini"},
      {"SectAPI", 2, 1, "5", 3, "ordre croissant"}, {"SectAPI", 3, 2, "", 3, "vide"},
      {"d3colonne", 2, 0, "1e6x", 2, "1e6x"},  {"d3colonne", 2, 1, "0", 2, "[1 ; 999]"},
      // One letter per orifice, none empty: M renamed L would select an "L" with M's area.
      {"SectAPI", 2, 0, "L", 2, "« L » est déjà à la ligne 1"},
      {"SectAPI", 4, 0, "n", 4, "« n » est déjà à la ligne 3"},
      {"SectAPI", 3, 0, " ", 3, "vide"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.table) + " row " + std::to_string(c.ligne) + " = " + c.valeur);
    TablesDiphasiquesMemoire t;
    LignesTexte h = hc, k = kb, a = api, d = d3;
    const QString table = u(c.table);
    LignesTexte& cible = table == QLatin1String("hc")                  ? h
                         : table == QLatin1String("facteur_cpression") ? k
                         : table == QLatin1String("SectAPI")           ? a
                                                                       : d;
    cible[c.ligne - 1][c.champ] = u(c.valeur);
    t.definir(u("hc"), champs_hc, h);
    t.definir(u("facteur_cpression"), champs_kb, k);
    t.definir(u("SectAPI"), champs_api, a);
    t.definir(u("d3colonne"), champs_d3, d);
    DonneesCas donnees;
    donnees.omega = 3;
    donnees.rapportcpression = 0.35f;
    donnees.section_calculee_sq = 3.845f;
    const IssueRecherche i = table == QLatin1String("hc")                  ? recherche_hc(donnees, t)
                             : table == QLatin1String("facteur_cpression") ? recherche_kb(donnees, t)
                             : table == QLatin1String("SectAPI") ? recherche_orifice(donnees, t)
                                                                 : recherche_colonne_d3(donnees, t);
    EXPECT_FALSE(i.ok);
    contient_tout(i.message, {QStringLiteral("diphasique.mdb"), table,
                              QStringLiteral("ligne %1,").arg(c.ligne_nommee),
                              QStringLiteral("« %1 »").arg(
                                  (table == QLatin1String("hc")                  ? champs_hc
                                   : table == QLatin1String("facteur_cpression") ? champs_kb
                                   : table == QLatin1String("SectAPI")           ? champs_api
                                                                                 : champs_d3)[c.champ]),
                              u(c.attendu)});
    EXPECT_TRUE(donnees.symbolbuse.isEmpty());
  }
  // Sound rows: N for 3.845 in².
  TablesDiphasiquesMemoire t;
  t.definir(u("SectAPI"), champs_api, api);
  DonneesCas donnees;
  donnees.section_calculee_sq = 3.845f;
  ASSERT_TRUE(recherche_orifice(donnees, t).ok);
  EXPECT_EQ(donnees.symbolbuse, QStringLiteral("N"));
}
