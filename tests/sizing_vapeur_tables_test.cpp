// The readers of the two steam-table files: fixed columns, the superheat column and line
// choice, the bracketing of an absolute pressure, refusal of files that cannot be read, the
// parsed tables kept between sizings and read again when the file changes, and the shipped
// files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QThread>
#include <functional>

#include "common/chemins.h"
#include "common/langue.h"
#include "sizing/vapeur_tables.h"
#include "tests/support/outils_test.h"
#include "tests/support/tables_vapeur_test.h"

namespace orifex {
namespace {

using test::surchauffe;

// The ISO table with Windows line ends, which are read as well.
QByteArray iso(int n = 250) { return test::iso(n, "\r\n"); }

TEST(TableSurchauffe, ColumnAndLineOfTheFactor) {
  struct Cas {
    double tarage, temp, facteur;
  };
  const Cas cas[] = {
      {10, 405, 0.751},  // 405 °C takes the 410 °C column of the 410-640 °C lines
      {10, 400, 0.731},  // 400 °C the last column of the 170-400 °C lines
      {10, 150, 0.501},  // below 170 °C the first column
      {10, 175, 0.511},  // between two columns the higher one
      {6.5, 300, 0.631}, // between two pressures the higher line
      {20, 640, 0.982},
      {0.5, 170, 0.500},
  };
  for (bool groupee : {false, true}) {
    QString erreur;
    const auto t = TableSurchauffe::lire(surchauffe(groupee), &erreur);
    ASSERT_TRUE(t) << erreur.toStdString();
    for (const Cas& c : cas) {
      const auto f = t->facteur(c.tarage, c.temp);
      ASSERT_TRUE(f) << c.tarage << " " << c.temp;
      EXPECT_NEAR(*f, c.facteur, 1e-12) << c.tarage << " bar g " << c.temp << " °C, "
                                         << (groupee ? "grouped" : "interleaved");
    }
    EXPECT_FALSE(t->facteur(10, 640.5)) << "above the last column";
    EXPECT_FALSE(t->facteur(200.5, 300)) << "above the last pressure";
  }
}

TEST(TableSurchauffe, RefusesLinesItCannotRead) {
  QString erreur;
  QByteArray courte = surchauffe(false);
  courte = courte.left(100) + courte.mid(courte.indexOf('\n'));
  EXPECT_FALSE(TableSurchauffe::lire(courte, &erreur));
  EXPECT_TRUE(erreur.contains(QStringLiteral("datacs.val"))) << erreur.toStdString();

  QByteArray texte = surchauffe(false);
  texte.replace(0, 3, "abc");
  EXPECT_FALSE(TableSurchauffe::lire(texte, &erreur));
  EXPECT_FALSE(TableSurchauffe::lire(QByteArray("\n\n"), &erreur));
}

TEST(TableVapeurIso, BracketsAndInterpolatesByPressure) {
  QString erreur;
  const auto t = TableVapeurIso::lire(iso(), &erreur);
  ASSERT_TRUE(t) << erreur.toStdString();
  ASSERT_EQ(t->lignes().size(), 250);
  EXPECT_DOUBLE_EQ(t->lignes()[11].temp_saturation, 112.0);

  // An integral pressure: upper row at it, lower row one bar below; the value is the row's.
  auto e = t->encadrement(12.0);
  ASSERT_TRUE(e);
  EXPECT_EQ(t->lignes()[e->haute].pression, 12);
  EXPECT_EQ(t->lignes()[e->basse].pression, 11);
  auto x = t->proprietes(12.0, 1);
  ASSERT_TRUE(x);
  EXPECT_DOUBLE_EQ(x->volume, 0.786);
  EXPECT_DOUBLE_EQ(x->exposant, 1.301);
  EXPECT_DOUBLE_EQ(x->c, 2.6024);

  // Halfway between 6 and 7 bar a, block 17 (250 °C).
  x = t->proprietes(6.5, 17);
  ASSERT_TRUE(x);
  EXPECT_DOUBLE_EQ(x->volume, 0.957);
  EXPECT_DOUBLE_EQ(x->exposant, 1.317);
  EXPECT_DOUBLE_EQ(x->c, 2.6013);

  // The first row itself is inside; below it, above the last row: outside.
  EXPECT_TRUE(t->proprietes(1.0, 1));
  EXPECT_FALSE(t->proprietes(0.9, 1));
  EXPECT_TRUE(t->proprietes(250.0, 1));
  EXPECT_FALSE(t->proprietes(250.01, 1));
  EXPECT_FALSE(t->proprietes(12.0, 61));

  EXPECT_EQ(TableVapeurIso::bloc(245), 17);
  EXPECT_EQ(TableVapeurIso::bloc(90), 1);
  EXPECT_EQ(TableVapeurIso::bloc(680), 60);
  EXPECT_FALSE(TableVapeurIso::bloc(680.5));
}

// Each file is the whole grid the lookups take for granted. A line of the shipped files
// missing, given twice, moved off the grid or with its range's end changed is refused, naming
// the line: datacs.val without its 10 bar g, 170-400 °C line sized steam at 10 bar g, 250 °C
// with the 640 °C line's column (Ksh 0.78 for 0.949), and datacs_iso.val without its 12 bar a
// line interpolated across 11 and 13 bar a.
TEST(TablesVapeur, EachFileIsItsWholeGrid) {
  definir_langue(QStringLiteral("F"));
  auto livre = [](const char* nom) {
    QFile f(QStringLiteral(ORIFEX_SOURCE_DIR "/resources/data/") + QLatin1String(nom));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nom;
    QList<QByteArray> l = f.readAll().split('\n');
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
  };
  const QList<QByteArray> ksh = livre("datacs.val");
  const QList<QByteArray> prop = livre("datacs_iso.val");
  ASSERT_EQ(ksh.size(), 400);
  ASSERT_EQ(prop.size(), 250);
  // Line 19 of datacs.val is 10 bar g, 170-400 °C; line 12 of datacs_iso.val 12 bar a.
  ASSERT_TRUE(ksh[18].startsWith(" 10400"));
  ASSERT_TRUE(prop[11].startsWith(" 12680"));
  struct Cas {
    const char* nom;
    bool iso;
    std::function<void(QList<QByteArray>&)> alterer;
    const char* attendu;
  };
  const Cas cas[] = {
      {"10 bar g, 170-400 °C missing", false, [](auto& l) { l.removeAt(18); },
       "datacs.val : la ligne de 10 bar g, 170 ... 400 °C manque (une ligne par pression de 1 à "
       "200 bar g"},
      {"the first pressure's lines missing", false, [](auto& l) { l.remove(0, 2); },
       "datacs.val : la ligne de 1 bar g, 170 ... 400 °C manque"},
      {"the last line missing", false, [](auto& l) { l.removeLast(); },
       "datacs.val : la ligne de 200 bar g, 410 ... 640 °C manque"},
      {"a range's end 500", false, [](auto& l) { l[18].replace(3, 3, "500"); },
       "datacs.val, ligne 19 : colonne 4, « 500 » n'est la fin d'aucune plage"},
      {"a line twice", false, [](auto& l) { l.insert(19, l[18]); },
       "datacs.val, ligne 20 : la ligne de 10 bar g, 170 ... 400 °C est déjà la ligne 19"},
      {"10 bar g changed to 11", false, [](auto& l) { l[18].replace(0, 3, " 11"); },
       "datacs.val, ligne 21 : la ligne de 11 bar g, 170 ... 400 °C est déjà la ligne 19"},
      {"an extra pressure", false,
       [](auto& l) {
         l.append(QByteArray(l[398]).replace(0, 3, "201"));
         l.append(QByteArray(l[399]).replace(0, 3, "201"));
       },
       "datacs.val, ligne 401 : colonne 1, « 201 » n'est pas une pression de la table : de 1 à "
       "200 bar g, de bar en bar"},
      {"a pressure between two bars", false, [](auto& l) { l[18].replace(0, 3, "9.5"); },
       "datacs.val, ligne 19 : colonne 1, « 9.5 » n'est pas une pression de la table"},
      {"12 bar a missing", true, [](auto& l) { l.removeAt(11); },
       "datacs_iso.val, ligne 12 : la ligne de 12 bar a manque avant celle-ci (13 bar a) : une "
       "ligne par bar de 1 à 250 bar a"},
      {"1 bar a missing", true, [](auto& l) { l.removeFirst(); },
       "datacs_iso.val, ligne 1 : la ligne de 1 bar a manque avant celle-ci (2 bar a)"},
      {"250 bar a missing", true, [](auto& l) { l.removeLast(); },
       "datacs_iso.val : la ligne de 250 bar a manque après la dernière (ligne 249)"},
      {"a line twice", true, [](auto& l) { l.insert(12, l[11]); },
       "datacs_iso.val, ligne 13 : les pressions ne sont pas croissantes"},
      {"an extra line", true, [](auto& l) { l.append(QByteArray(l[249]).replace(0, 3, "251")); },
       "datacs_iso.val, ligne 251 : colonne 1, « 251 » n'est pas une pression de la table : de "
       "1 à 250 bar a"},
      {"12 bar a changed to 14", true, [](auto& l) { l[11].replace(0, 3, " 14"); },
       "datacs_iso.val, ligne 12 : la ligne de 12 bar a manque avant celle-ci (14 bar a)"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    QList<QByteArray> l = c.iso ? prop : ksh;
    c.alterer(l);
    QString erreur;
    const bool lue = c.iso ? TableVapeurIso::lire(l.join('\n'), &erreur).has_value()
                           : TableSurchauffe::lire(l.join('\n'), &erreur).has_value();
    EXPECT_FALSE(lue);
    EXPECT_TRUE(erreur.startsWith(QString::fromUtf8(c.attendu))) << erreur.toStdString();
  }
  // The shipped files whole, and the factor the missing line held.
  QString erreur;
  const auto t = TableSurchauffe::lire(ksh.join('\n'), &erreur);
  ASSERT_TRUE(t) << erreur.toStdString();
  EXPECT_NEAR(*t->facteur(10, 250), 0.949, 1e-9);
  EXPECT_TRUE(TableVapeurIso::lire(prop.join('\n'), &erreur)) << erreur.toStdString();
  // In English.
  definir_langue(QStringLiteral("A"));
  QList<QByteArray> l = ksh;
  l.removeAt(18);
  EXPECT_FALSE(TableSurchauffe::lire(l.join('\n'), &erreur));
  EXPECT_TRUE(erreur.startsWith(QStringLiteral("datacs.val: the line of 10 bar g, 170 ... 400 °C "
                                               "is missing")))
      << erreur.toStdString();
  definir_langue(QStringLiteral("F"));
}

TEST(TableVapeurIso, RefusesLinesItCannotRead) {
  QString erreur;
  QByteArray texte = iso();
  EXPECT_FALSE(TableVapeurIso::lire(texte.left(texte.indexOf('\n') - 30) + "\n", &erreur));
  // Pressures must ascend.
  QList<QByteArray> lignes = iso().split('\n');
  std::swap(lignes[0], lignes[1]);
  EXPECT_FALSE(TableVapeurIso::lire(lignes.join('\n'), &erreur));
  EXPECT_TRUE(erreur.contains(QStringLiteral("datacs_iso.val"))) << erreur.toStdString();
}

TEST(TablesVapeur, ValuesNoFieldHoldsInPlainDigitsAreRefusedWithTheirPlace) {
  // A field of a million or more (an exponent) would become infinite in an interpolation or
  // a rounding and pass the checks of a sizing: the file is refused, naming line and column.
  struct Cas {
    const char* champ;
    int colonne;
  };
  for (const Cas& c : {Cas{" 1e308", 15}, Cas{"1.0e10", 22}, Cas{" 2e6  ", 29}, Cas{" 1e300 ", 8}}) {
    QList<QByteArray> lignes = iso().split('\n');
    lignes[1].replace(c.colonne - 1, int(qstrlen(c.champ)), c.champ);
    QString erreur;
    EXPECT_FALSE(TableVapeurIso::lire(lignes.join('\n'), &erreur)) << c.champ;
    EXPECT_TRUE(erreur.contains(QStringLiteral("datacs_iso.val, ligne 2 ")) &&
                erreur.contains(QStringLiteral("colonne %1").arg(c.colonne)))
        << erreur.toStdString();
  }
  QByteArray texte = surchauffe(false);
  texte.replace(7, 6, " 1e308");
  QString erreur;
  EXPECT_FALSE(TableSurchauffe::lire(texte, &erreur));
  EXPECT_TRUE(erreur.contains(QStringLiteral("datacs.val, ligne 1 "))) << erreur.toStdString();
  // A factor Ksh in plain digits passes up to 1, and no further: above 1 superheated steam
  // would flow more than saturated steam (this assertion once let "999999" pass).
  texte = surchauffe(false);
  texte.replace(7, 6, " 1.000");
  EXPECT_TRUE(TableSurchauffe::lire(texte, &erreur)) << erreur.toStdString();
  texte.replace(7, 6, "999999");
  EXPECT_FALSE(TableSurchauffe::lire(texte, &erreur));
  EXPECT_TRUE(erreur.contains(QStringLiteral("« 999999 » est hors de l'intervalle ]0 ; 1]")))
      << erreur.toStdString();
}

// Every field is read whole: a field whose leading number is not the whole of it ("1,5" read 1,
// "0.9x5" read 0.9, an ISO coefficient C "2,6336" read 2, which sized 25.04 cm² instead of
// 19.02), a blank field, a number its quantity cannot be, or a field running over the blank
// that follows it refuses the file, naming the file, the line and the column, and the text
// found; never a "(0)".
TEST(TablesVapeur, EveryFieldIsReadWholeAndARefusalNamesItsPlace) {
  definir_langue(QStringLiteral("F"));
  struct Cas {
    bool iso;
    int ligne;      // from 1
    int colonne;    // from 1
    const char* champ;  // written over the field from `colonne`
    const char* attendu;
  };
  const Cas cas[] = {
      // datacs.val: the Ksh of the first column of line 2, its pressure and temperature.
      {false, 2, 8, "   1,5", "« 1,5 » n'est pas un nombre"},
      {false, 2, 8, " 0.9x5", "« 0.9x5 » n'est pas un nombre"},
      {false, 2, 15, "      ", "le champ est vide"},
      {false, 2, 15, " 0.000", "]0 ; 1]"},
      {false, 2, 15, " -0.75", "]0 ; 1]"},
      {false, 2, 15, "  .75a", "« .75a »"},
      {false, 3, 1, "1,5", "« 1,5 »"},
      {false, 3, 1, "  x", "« x »"},
      {false, 3, 4, "4O0", "« 4O0 »"},
      {false, 2, 14, "0.98765", "débord"},
      // The last factor one column too wide: its last digit would be dropped.
      {false, 2, 169, " 0.8195", "colonne 175"},
      // A form feed or a vertical tab beside a number, refused as in a stored cell.
      {false, 2, 8, "\f0.500", "n'est pas un nombre"},
      {false, 2, 15, "0.500\v", "n'est pas un nombre"},
      {true, 2, 29, "\v2.633", "n'est pas un nombre"},
      // datacs_iso.val: block 1's C at column 29, its exponent at 22, its volume at 15, the
      // reference temperature at 8 and the pressure.
      {true, 2, 29, "2,6336", "« 2,6336 » n'est pas un nombre"},
      {true, 2, 29, "2.6x36", "« 2.6x36 »"},
      {true, 2, 29, "      ", "le champ est vide"},
      {true, 2, 29, "9.9999", "]0 ; 3.948]"},
      {true, 2, 22, "1,3011", "« 1,3011 »"},
      {true, 2, 22, "0.9000", "]1 ; 3]"},
      {true, 2, 15, "0,7860", "« 0,7860 »"},
      {true, 2, 15, "0.0000", "]0 ; 1000]"},
      {true, 2, 8, " 102,00", "« 102,00 »"},
      {true, 2, 1, "2,5", "« 2,5 »"},
      {true, 2, 15, "0.78600", "débord"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.iso ? "iso " : "ksh ") + std::to_string(c.ligne) + ":" +
                 std::to_string(c.colonne) + " = " + c.champ);
    QList<QByteArray> lignes = (c.iso ? test::iso() : surchauffe(false)).split('\n');
    lignes[c.ligne - 1].replace(c.colonne - 1, int(qstrlen(c.champ)), c.champ);
    QString erreur;
    const bool lue = c.iso ? TableVapeurIso::lire(lignes.join('\n'), &erreur).has_value()
                           : TableSurchauffe::lire(lignes.join('\n'), &erreur).has_value();
    EXPECT_FALSE(lue);
    const QString lieu = QStringLiteral("%1, ligne %2 : colonne ")
                             .arg(c.iso ? QStringLiteral("datacs_iso.val")
                                        : QStringLiteral("datacs.val"))
                             .arg(c.ligne);
    EXPECT_TRUE(erreur.startsWith(lieu)) << erreur.toStdString();
    EXPECT_TRUE(erreur.contains(QString::fromUtf8(c.attendu))) << erreur.toStdString();
    EXPECT_FALSE(erreur.contains(QStringLiteral("(0)"))) << erreur.toStdString();
  }
  // The same in English.
  definir_langue(QStringLiteral("A"));
  QList<QByteArray> lignes = test::iso().split('\n');
  lignes[1].replace(28, 6, "2,6336");
  QString erreur;
  EXPECT_FALSE(TableVapeurIso::lire(lignes.join('\n'), &erreur));
  EXPECT_EQ(erreur, QStringLiteral("datacs_iso.val, line 2: column 29, \"2,6336\" is not a number"));
  definir_langue(QStringLiteral("F"));
}

// A blank column of either file, beside a number or between two fields, holding a form feed,
// a vertical tab or a tab: the stored-number rule takes a tab for a blank and refuses the other
// two, so a field keeps its value beside a tab and is refused, naming the line and the column,
// beside a form feed or a vertical tab; the column between two fields holds a space and nothing
// else. The ISO file's columns 4-6 hold a number and column 7 a blank, read as every other.
TEST(TablesVapeur, ABlankColumnHoldsABlankOnly) {
  definir_langue(QStringLiteral("F"));
  struct Cas {
    bool iso;
    int colonne;        // from 1, on line 2
    const char* champ;  // written from `colonne`
    bool lue;           // read, each value as in the unaltered file
  };
  // Line 2 of the superheat file: "  1640  0.750  0.760 ..."; of the ISO file:
  // "  2680  102.00 0.8080 1.3010 2.6004 ...".
  const Cas cas[] = {
      {false, 1, "\f", false},  {false, 1, "\v", false},  {false, 1, "\t", true},
      {false, 8, "\f", false},  {false, 8, "\v", false},  {false, 8, "\t", true},
      {false, 7, "\f", false},  {false, 7, "\t", false},  {false, 14, "\v", false},
      {false, 175, "\f", false},
      {true, 1, "\f", false},   {true, 2, "\v", false},   {true, 1, "\t", true},
      {true, 8, "\f", false},   {true, 8, "\v", false},   {true, 8, "\t", true},
      {true, 7, "\f", false},   {true, 7, "\v", false},   {true, 7, "\t", false},
      {true, 21, "\f", false},  {true, 35, "\v", false},  {true, 1274, "\f", false},
      {true, 4, "\f80", false}, {true, 4, "6x0", false},  {true, 4, "\t80", true},
  };
  QString erreur;
  const auto ksh = TableSurchauffe::lire(surchauffe(false), &erreur);
  const auto proprietes = TableVapeurIso::lire(iso(), &erreur);
  ASSERT_TRUE(ksh && proprietes) << erreur.toStdString();
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.iso ? "iso" : "ksh") + " column " + std::to_string(c.colonne) +
                 " = " + QByteArray(c.champ).toPercentEncoding().toStdString());
    QList<QByteArray> lignes = (c.iso ? iso() : surchauffe(false)).split('\n');
    ASSERT_GE(lignes[1].size(), c.colonne);
    lignes[1].replace(c.colonne - 1, int(qstrlen(c.champ)), c.champ);
    erreur.clear();
    if (c.iso) {
      const auto t = TableVapeurIso::lire(lignes.join('\n'), &erreur);
      ASSERT_EQ(t.has_value(), c.lue) << erreur.toStdString();
      if (t) {
        EXPECT_EQ(t->lignes()[1].pression, proprietes->lignes()[1].pression);
        EXPECT_EQ(t->lignes()[1].temp_saturation, proprietes->lignes()[1].temp_saturation);
      }
    } else {
      const auto t = TableSurchauffe::lire(lignes.join('\n'), &erreur);
      ASSERT_EQ(t.has_value(), c.lue) << erreur.toStdString();
      if (t) {
        EXPECT_EQ(t->lignes()[1].pression, ksh->lignes()[1].pression);
        EXPECT_EQ(t->lignes()[1].facteurs, ksh->lignes()[1].facteurs);
      }
    }
    if (!c.lue) {
      const QString lieu = QStringLiteral("%1, ligne 2 : colonne %2,")
                               .arg(c.iso ? QStringLiteral("datacs_iso.val")
                                          : QStringLiteral("datacs.val"))
                               .arg(c.colonne == 2 ? 1 : c.colonne);
      EXPECT_TRUE(erreur.startsWith(lieu)) << erreur.toStdString();
    }
  }
}

// The lookup takes the first line at or above the pressure and the temperature: lines out of
// order would answer for pressures below them (the 14 bar lines of the shipped file moved to
// the top turned 0.982 at 1 bar g, 200 °C into 1.000). Such a file is refused, naming the line.
TEST(TableSurchauffe, RefusesLinesOutOfPressureOrder) {
  definir_langue(QStringLiteral("F"));
  QFile f(QStringLiteral(ORIFEX_SOURCE_DIR "/resources/data/datacs.val"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> livrees = f.readAll().split('\n');
  QString erreur;
  {
    const auto t = TableSurchauffe::lire(livrees.join('\n'), &erreur);
    ASSERT_TRUE(t) << erreur.toStdString();
    EXPECT_NEAR(*t->facteur(1, 200), 0.982, 1e-9);
  }
  QList<QByteArray> deplacees = livrees;
  deplacees.move(26, 0);
  deplacees.move(27, 1);
  EXPECT_FALSE(TableSurchauffe::lire(deplacees.join('\n'), &erreur));
  EXPECT_TRUE(erreur.startsWith(QStringLiteral("datacs.val, ligne 3 : les pressions ne sont pas "
                                               "croissantes")))
      << erreur.toStdString();
  // Two lines of one pressure with their temperatures swapped.
  QList<QByteArray> echangees = livrees;
  echangees.swapItemsAt(0, 1);
  EXPECT_FALSE(TableSurchauffe::lire(echangees.join('\n'), &erreur));
  EXPECT_TRUE(erreur.startsWith(QStringLiteral("datacs.val, ligne 2 :"))) << erreur.toStdString();
}

TEST(TablesVapeurProgramme, ParsedOnceAndReadAgainWhenTheFileChanges) {
  test::Environnement env;
  vider_cache_tables_vapeur();
  QString erreur;
  EXPECT_FALSE(tables_vapeur().surchauffe(&erreur));
  EXPECT_TRUE(erreur.contains(QStringLiteral("datacs.val")));
  EXPECT_FALSE(tables_vapeur().iso(&erreur));
  EXPECT_TRUE(erreur.contains(QStringLiteral("datacs_iso.val")));

  const QString chemin = RenvoiChemin(QStringLiteral("datacs.val"));
  {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(surchauffe(false));
  }
  const auto premiere = tables_vapeur().surchauffe(&erreur);
  ASSERT_TRUE(premiere);
  EXPECT_EQ(tables_vapeur().surchauffe(&erreur).get(), premiere.get()) << "kept in memory";

  QThread::msleep(20);
  {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(surchauffe(false).replace(" 0.751", " 0.699"));
  }
  const auto seconde = tables_vapeur().surchauffe(&erreur);
  ASSERT_TRUE(seconde);
  EXPECT_NE(seconde.get(), premiere.get());
  EXPECT_NEAR(*seconde->facteur(10, 405), 0.699, 1e-12);
  EXPECT_NEAR(*premiere->facteur(10, 405), 0.751, 1e-12) << "a table in use stays whole";
}

TEST(TablesVapeurProgramme, ReadsTheShippedFiles) {
  QString erreur;
  const auto s = charger_table_surchauffe(
      QStringLiteral(ORIFEX_SOURCE_DIR "/resources/data/datacs.val"), &erreur);
  ASSERT_TRUE(s) << erreur.toStdString();
  const auto i = charger_table_vapeur_iso(
      QStringLiteral(ORIFEX_SOURCE_DIR "/resources/data/datacs_iso.val"), &erreur);
  ASSERT_TRUE(i) << erreur.toStdString();
  // Every place the sizing can read within the steam window's limits holds a usable value.
  for (double p = 1; p <= 200; p += 1) {
    for (double t = 170; t <= 640; t += 10) {
      const auto f = s->facteur(p, t);
      ASSERT_TRUE(f) << p << " " << t;
      EXPECT_GT(*f, 0) << p << " " << t;
      EXPECT_LE(*f, 1) << p << " " << t;
    }
  }
  for (double p = 1.1; p <= 219 * 1.1 + 1; p += 0.7) {
    for (int j = 1; j <= 60; ++j) {
      const auto x = i->proprietes(p, j);
      ASSERT_TRUE(x) << p << " " << j;
      EXPECT_GT(x->volume, 0) << p << " " << j;
      EXPECT_GT(x->exposant, 1) << p << " " << j;
      EXPECT_GT(x->c, 0) << p << " " << j;
    }
  }
}

}  // namespace
}  // namespace orifex
