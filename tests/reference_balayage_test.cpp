// A sweep of the shipped reference databases, orifex.mdb and diphasique.mdb, that takes every
// table and column from the files themselves, not from the declaration of the stored columns:
// each column is either declared (a number, or a key its table's rules name) or listed below
// as free text, once, with why; a column a file holds that is neither fails the sweep, so a
// column added to a file without a declaration is caught.
//
// Then, in a copy of the program folder, each bad value is put in turn into each column (a
// text, "12abc", "1,5", blanks, NULL, "-1", "1e300"; a key given twice; an empty code) and the
// table is read through every reader the programs read it with: the value is refused, the
// refusal naming the file, the table, the row and the column, or it is read right, as its
// declaration allows it (a negative temperature, a blank limit that means none).
//
// The quotation database has its own sweep, with the stored quotation row.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

#include "affaire/compteur_offres.h"
#include "calculators/debiteau.h"
#include "common/base.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "common/plages_colonnes.h"
#include "common/tables_reference.h"
#include "quotation/accessoires.h"
#include "sizing/liquide_tables.h"
#include "sizing/selection.h"
#include "sizing/vapeur_tables.h"
#include "tests/support/outils_test.h"
#include "twophase/tables_diphasiques.h"

using namespace orifex;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const QString kOrifexLivre = QStringLiteral(ORIFEX_REFERENCE_DB);
const QString kDiphasiqueLivre = QStringLiteral(ORIFEX_BIN_DIR "/diphasique.mdb");

// The columns that hold free text: read as text, never as a number, and named by no rule of
// their table. Each once, with why.
struct TexteLibre {
  const char* base;
  const char* table;  // a name, or a family's pattern (matched whole, any case)
  const char* colonne;
  const char* pourquoi;
};
const TexteLibre kTextesLibres[] = {
    {"orifex.mdb", "gazparfaits|liquide", "Nom Allemand", "a name in a language no program offers"},
    {"orifex.mdb", "gazparfaits|liquide", "Nom Espagnol", "a name in a language no program offers"},
    {"orifex.mdb", "Pays", "Nom pays", "a country of the address book's list, kept as typed"},
    {"orifex.mdb", "Pays", "N°", "the country's code as the list shows it, leading zeros kept"},
    {"orifex.mdb", "Personalisation", "Societé",
     "the company record, checked whole before any document prints (fiche_societe)"},
    {"orifex.mdb", "Personalisation", "Nom", "the company record (fiche_societe)"},
    {"orifex.mdb", "Personalisation", "Adresse", "the company record (fiche_societe)"},
    {"orifex.mdb", "Personalisation", "Telephone", "the company record (fiche_societe)"},
    {"orifex.mdb", "Personalisation", "Email", "the company record (fiche_societe)"},
    {"orifex.mdb", "initiale", "lettre",
     "the workstation letters in use, registered and checked by the workstation's own rules"},
    {"orifex.mdb", "initiale_installation", "lettre",
     "the letter an installation holds, unique by the table's key, checked by the same rules"},
    {"orifex.mdb", "initiale_installation", "installation",
     "the holding installation's machine and settings file, compared whole, never a number"},
    {"orifex.mdb", "initiale_installation", "nom",
     "the holding installation as the letter window names it, shown as stored"},
};

bool correspond(const char* motif, const QString& nom) {
  return QRegularExpression(QRegularExpression::anchoredPattern(u(motif)),
                            QRegularExpression::CaseInsensitiveOption)
      .match(nom)
      .hasMatch();
}

const TexteLibre* texte_libre(const QString& base, const QString& table, const QString& colonne) {
  for (const TexteLibre& t : kTextesLibres) {
    if (base == u(t.base) && correspond(t.table, table) &&
        colonne.compare(u(t.colonne), Qt::CaseInsensitive) == 0) {
      return &t;
    }
  }
  return nullptr;
}

// The rules of `table` that name `colonne`.
std::vector<Exigence> regles(const QString& base, const QString& table, const QString& colonne) {
  std::vector<Exigence> r;
  for (const ExigenceTable* e : exigences_de_table(base, table)) {
    if (colonne.compare(u(e->colonne), Qt::CaseInsensitive) == 0 ||
        (e->colonne2 && colonne.compare(u(e->colonne2), Qt::CaseInsensitive) == 0)) {
      r.push_back(e->exigence);
    }
  }
  return r;
}

bool a_la_regle(const std::vector<Exigence>& r, Exigence e) {
  return std::find(r.begin(), r.end(), e) != r.end();
}

QStringList tables_de(const QString& chemin) {
  db::Connexion c = db::Connexion::ouvrir(chemin);
  QSqlQuery q;
  QStringList r;
  if (c.executer(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                "LIKE 'sqlite_%' ORDER BY rowid"),
                 {}, &q)) {
    while (q.next()) r << q.value(0).toString();
  }
  return r;
}

QStringList colonnes_de(const QString& chemin, const QString& table) {
  return db::Connexion::ouvrir(chemin).champs(table);
}

// The columns of `chemin` (declared as `base`) that are neither declared nor free text:
// "table / column" for each.
QStringList colonnes_sans_declaration(const QString& chemin, const QString& base) {
  QStringList r;
  for (const QString& t : tables_de(chemin)) {
    for (const QString& c : colonnes_de(chemin, t)) {
      const bool declaree = colonne_declaree(base, t, c) || !regles(base, t, c).empty();
      if (!declaree && !texte_libre(base, t, c)) r << t + QStringLiteral(" / ") + c;
    }
  }
  return r;
}

// The tables a family shares one reader with: the sweep takes the first of each family and
// checks that the others hold the same columns.
const char* const kFamilles[] = {
    "(dt(wcb|wc6t|inoxt|lcbt)|wcbdin|wcbpn|wc6din|wc6pn|inoxpn|a351cn7m-?|a494m35-?)[0-9]",
    "deus(wcb|wc6|f8m|lcb|cn7m|m351)[0-9]+",
    "face(ansi|din|iso)(entree|sortie)[0-9]*",
    "matiere(chapeau|buse|clapet|soufflet)",
    "d3hc[0-9]+",
};

const char* famille_de(const QString& table) {
  for (const char* f : kFamilles) {
    if (correspond(f, table)) return f;
  }
  return nullptr;
}

// Why each reader of table `table` of the program folder's orifex.mdb refuses it now (empty
// texts for those that read it); nullopt for a table the sweep does not read (free text only).
std::optional<QStringList> lire_reference(const QString& table) {
  const QString t = table.toLower();
  const SourceSelection s;
  QStringList r;
  auto par_reference = [&](bool lue) {
    r << (lue ? QString() : raison_table_reference(table));
    if (!lue && r.last().isEmpty()) r.last() = QStringLiteral("<refused without a word>");
  };
  if (t == QLatin1String("sectapi")) {
    par_reference(s.orifices().has_value());
    par_reference(TablesBase().sectapi().has_value());
  } else if (correspond(kFamilles[0], t)) {
    par_reference(s.pression_temperature(table).has_value());
  } else if (correspond(kFamilles[1], t)) {
    par_reference(s.serie(table) != nullptr);
  } else if (t == QLatin1String("bruit")) {
    par_reference(s.bruit().has_value());
  } else if (t == QLatin1String("coefficientc")) {
    par_reference(TablesBase().coefficients_c().has_value());
  } else if (t == QLatin1String("gazparfaits")) {
    par_reference(TablesBase().gaz_parfaits().has_value());
  } else if (t == QLatin1String("api52093")) {
    par_reference(TablesBase().coefficients(TableCoefficients::Api52093).has_value());
  } else if (t == QLatin1String("api520avec")) {
    par_reference(TablesBase().coefficients(TableCoefficients::Api520avec).has_value());
  } else if (t == QLatin1String("iso_coeffecoul")) {
    par_reference(TablesBase().coefficients(TableCoefficients::IsoCoeffecoul).has_value());
  } else if (t == QLatin1String("gazcpresv10")) {
    par_reference(TablesBase().correction(TableCorrection::Gazcpresv10).has_value());
  } else if (t == QLatin1String("gazcpresv16")) {
    par_reference(TablesBase().correction(TableCorrection::Gazcpresv16).has_value());
  } else if (t == QLatin1String("liqcpresv")) {
    par_reference(TablesBase().correction(TableCorrection::Liqcpresv).has_value());
  } else if (t == QLatin1String("liquide")) {
    par_reference(TablesLiquideBase().liquides().has_value());
  } else if (t == QLatin1String("viscosite")) {
    par_reference(TablesLiquideBase().viscosite().has_value());
  } else if (t == QLatin1String("molier")) {
    par_reference(TablesLiquideBase().molier().has_value());
  } else if (t == QLatin1String("molier1")) {
    par_reference(TablesLiquideBase().molier1().has_value());
  } else if (t == QLatin1String("vapsat")) {
    par_reference(TablesVapeurProgramme().vapsat().has_value());
  } else if (t == QLatin1String("moliertarage")) {
    par_reference(debiteau::lire_moliertarage().has_value());
  } else if (t == QLatin1String("minitarage") || t == QLatin1String("minitaragesoufflet")) {
    par_reference(s.tarage_mini(table).has_value());
  } else if (correspond(kFamilles[2], t)) {
    for (const char* langue : {"F", "A"}) r << liste_faces(table, u(langue)).erreur;
  } else if (correspond(kFamilles[3], t)) {
    r << liste_matieres(table).erreur;
  } else if (t == QLatin1String("matiereressort")) {
    for (const char* langue : {"F", "A"}) r << liste_ressorts(u(langue)).erreur;
  } else if (t == QLatin1String("accessoires")) {
    for (const char* langue : {"F", "A"}) r << liste_leviers(u(langue)).erreur;
  } else if (t == QLatin1String("matierejointtorique")) {
    QString erreur;
    joints_toriques(&erreur);
    r << erreur;
  } else if (t == QLatin1String("numoffre")) {
    db::Connexion c = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    const CompteurOffres n = lire_compteur_offres(c, table);
    // As its callers say it: the table and the file, then the row and the field.
    r << (n.lisible ? QString()
                    : QStringLiteral("le compteur des offres (table numoffre de orifex.mdb) ne "
                                     "peut pas être lu : %1")
                          .arg(n.erreur));
  } else {
    return std::nullopt;
  }
  return r;
}

// The fields each lookup of the two-phase sizing reads, and those it keeps as texts.
struct LectureDiphasique {
  const char* table;
  QStringList champs;
  QStringList textes;
};
const LectureDiphasique kLecturesDiphasiques[] = {
    {"hc", {u("µ"), u("hc")}, {}},
    {"facteur_cpression", {u("pbps"), u("kb")}, {}},
    {"SectAPI", {u("symbol buse"), u("section sqinch"), u("section")}, {u("symbol buse")}},
    {"d3colonne", {u("dataw"), u("datacolonne")}, {}},
    {"d3hc[0-9]+", {u("datahs"), u("datahc")}, {}},
};

std::optional<QStringList> lire_diphasique(const QString& chemin, const QString& table) {
  for (const LectureDiphasique& l : kLecturesDiphasiques) {
    if (!correspond(l.table, table)) continue;
    diphasique::TablesDiphasiquesBase t(chemin,
                                        diphasique::TablesDiphasiquesBase::Acces::ouvrir_a_chaque_lecture);
    QString erreur;
    const bool lue = t.nombres(table, l.champs, &erreur, l.textes) != nullptr;
    return QStringList{lue ? QString() : erreur};
  }
  return std::nullopt;
}

class Balayage : public ::testing::Test {
 protected:
  void SetUp() override {
    definir_langue(QStringLiteral("F"));
    recharger_tables_reference();
  }
  void TearDown() override { recharger_tables_reference(); }

  // Writes `valeur` into `colonne` of row `ligne` (from 1, stored order) of `table` of `chemin`.
  static void ecrire(const QString& chemin, const QString& table, const QString& colonne, int ligne,
                     const QVariant& valeur) {
    {
      db::Connexion c = db::Connexion::ouvrir(chemin);
      ASSERT_TRUE(c.executer(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = (SELECT rowid FROM "
                                            "%1 ORDER BY rowid LIMIT 1 OFFSET %3)")
                                 .arg(db::identifiant(table), db::identifiant(colonne))
                                 .arg(ligne - 1),
                             {valeur}))
          << c.erreur().toStdString();
    }
    db::fermer_connexion_programme();
  }
  static QVariant lire(const QString& chemin, const QString& table, const QString& colonne,
                       int ligne) {
    db::Connexion c = db::Connexion::ouvrir(chemin);
    QSqlQuery q;
    if (!c.executer(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1 OFFSET %3")
                        .arg(db::identifiant(colonne), db::identifiant(table))
                        .arg(ligne - 1),
                    {}, &q) ||
        !q.next()) {
      return {};
    }
    return q.value(0);
  }
  static int nombre_lignes(const QString& chemin, const QString& table) {
    const auto l = db::Connexion::ouvrir(chemin).lignes(table);
    return l ? int(l->size()) : 0;
  }

  // Sweeps every table and column of `chemin` (a copy in the program folder, declared as
  // `base`) through `lecteurs`, counting the values put in into `essais`.
  void balayer(const QString& chemin, const QString& base,
               const std::function<std::optional<QStringList>(const QString&)>& lecteurs,
               int& essais) {
    QSet<QString> familles_vues;
    const QString fichier = QFileInfo(chemin).fileName();
    for (const QString& table : tables_de(chemin)) {
      if (const char* f = famille_de(table)) {
        // One table of a family for all: the others hold the same columns.
        static QHash<QString, QStringList> colonnes_famille;
        const QString cle = base + u(f);
        if (familles_vues.contains(cle)) {
          EXPECT_EQ(colonnes_de(chemin, table), colonnes_famille.value(cle)) << table.toStdString();
          continue;
        }
        familles_vues.insert(cle);
        colonnes_famille.insert(cle, colonnes_de(chemin, table));
      }
      const std::optional<QStringList> avant = lecteurs(table);
      bool texte_seul = true;
      for (const QString& c : colonnes_de(chemin, table)) texte_seul &= texte_libre(base, table, c) != nullptr;
      if (texte_seul) continue;
      SCOPED_TRACE(table.toStdString());
      ASSERT_TRUE(avant.has_value()) << "no reader of the sweep reads this table";
      for (const QString& refus : *avant) ASSERT_EQ(refus, QString()) << "the shipped table reads";
      const int n = nombre_lignes(chemin, table);
      ASSERT_GT(n, 0);
      const int ligne = n >= 2 ? 2 : 1;
      for (const QString& colonne : colonnes_de(chemin, table)) {
        if (texte_libre(base, table, colonne)) continue;
        SCOPED_TRACE(colonne.toStdString());
        const std::vector<Exigence> r = regles(base, table, colonne);
        const bool nombre = colonne_declaree(base, table, colonne) != nullptr;
        ASSERT_TRUE(nombre || !r.empty()) << "neither declared nor free text";
        const QVariant original = lire(chemin, table, colonne, ligne);
        struct Valeur {
          QVariant v;
          bool doit_refuser;  // a key given twice, or an empty code, where a rule forbids it
          bool regle;         // the case of a rule (the table's as a whole), not of the cell
        };
        std::vector<Valeur> valeurs;
        if (nombre) {
          for (const QVariant& v : {QVariant(u("abc")), QVariant(u("12abc")), QVariant(u("1,5")),
                                    QVariant(u("  ")), QVariant(), QVariant(u("-1")),
                                    QVariant(u("1e300"))}) {
            valeurs.push_back({v, false, false});
          }
        }
        if (!nombre || a_la_regle(r, Exigence::rempli)) {
          const bool rempli = a_la_regle(r, Exigence::rempli);
          valeurs.push_back({QVariant(u("")), rempli, true});
          valeurs.push_back({QVariant(), rempli, true});
        }
        if (a_la_regle(r, Exigence::unique)) {
          // Row 1's key given to row 2 again, with other blanks and case.
          const QString premiere = lire(chemin, table, colonne, 1).toString();
          valeurs.push_back({QVariant(QStringLiteral(" ") + premiere.toLower()), true, true});
        }
        for (const Valeur& v : valeurs) {
          SCOPED_TRACE("« " + v.v.toString().toStdString() + (v.v.isNull() ? " NULL" : "") + " »");
          ecrire(chemin, table, colonne, ligne, v.v);
          ++essais;
          const std::optional<QStringList> lu = lecteurs(table);
          ASSERT_TRUE(lu.has_value());
          const LectureCellule declaration =
              nombre ? lire_cellule(base, table, ligne, colonne, v.v) : LectureCellule{};
          for (const QString& refus : *lu) {
            if (refus.isEmpty()) {
              // Read right: the declaration lets the cell hold it, and no rule forbids it.
              EXPECT_FALSE(v.doit_refuser) << "read without a word";
              EXPECT_TRUE(declaration.ok()) << "read without a word: " << declaration.refus.toStdString();
              continue;
            }
            // Refused, naming its place (a rule may name the row the key clashes with).
            for (const QString& mot : {fichier, table, QStringLiteral("« %1 »").arg(colonne)}) {
              EXPECT_TRUE(refus.contains(mot, Qt::CaseInsensitive))
                  << mot.toStdString() << " not in: " << refus.toStdString();
            }
            // An order broken is named at the row after the one changed.
            EXPECT_TRUE(refus.contains(QStringLiteral("ligne %1").arg(ligne)) ||
                        refus.contains(QStringLiteral("ligne %1").arg(ligne + 1)) ||
                        (v.regle && refus.contains(QStringLiteral("ligne "))))
                << refus.toStdString();
            if (!v.regle && !nombre) ADD_FAILURE() << "refused for no declared reason";
          }
        }
        ecrire(chemin, table, colonne, ligne, original);
        const std::optional<QStringList> remis = lecteurs(table);
        for (const QString& refus : *remis) EXPECT_EQ(refus, QString()) << "put back, it reads";
      }
    }
  }
};

// Every column of the shipped files is declared or free text; a column added without a
// declaration is not.
TEST(BalayageColonnes, EveryColumnOfTheShippedFilesIsDeclaredOrFreeText) {
  EXPECT_EQ(colonnes_sans_declaration(kOrifexLivre, u("orifex.mdb")), QStringList());
  EXPECT_EQ(colonnes_sans_declaration(kDiphasiqueLivre, u("diphasique.mdb")), QStringList());
  // Each free-text column is in the files, and none is also declared.
  for (const TexteLibre& t : kTextesLibres) {
    SCOPED_TRACE(std::string(t.table) + " / " + t.colonne);
    const QString chemin = u(t.base) == QLatin1String("orifex.mdb") ? kOrifexLivre : kDiphasiqueLivre;
    bool trouvee = false;
    for (const QString& table : tables_de(chemin)) {
      if (!correspond(t.table, table)) continue;
      for (const QString& c : colonnes_de(chemin, table)) {
        if (c.compare(u(t.colonne), Qt::CaseInsensitive) != 0) continue;
        trouvee = true;
        EXPECT_EQ(colonne_declaree(u(t.base), table, c), nullptr);
        EXPECT_TRUE(regles(u(t.base), table, c).empty());
      }
    }
    EXPECT_TRUE(trouvee);
  }

  test::Environnement env(kOrifexLivre);
  const QString copie = RenvoiChemin(QStringLiteral("orifex.mdb"));
  {
    db::Connexion c = db::Connexion::ouvrir(copie);
    ASSERT_TRUE(c.executer(QStringLiteral("ALTER TABLE sectapi ADD COLUMN \"Poids\" TEXT")));
  }
  db::fermer_connexion_programme();
  EXPECT_EQ(colonnes_sans_declaration(copie, u("orifex.mdb")), QStringList{u("sectapi / Poids")});
}

TEST_F(Balayage, EveryBadValueInOrifexIsRefusedWithItsPlaceOrReadRight) {
  test::Environnement env(kOrifexLivre);
  int essais = 0;
  balayer(RenvoiChemin(QStringLiteral("orifex.mdb")), u("orifex.mdb"),
          [](const QString& table) {
            recharger_tables_reference();
            return lire_reference(table);
          },
          essais);
  EXPECT_GT(essais, 400);
}

// The tables the sizing and the selection need, taken from the file: each emptied, dropped or
// stripped of a declared column is refused by every reader, naming the table and the file; no
// value stands in for it (a noise term, a minimum set pressure, a viscosity correction).
TEST_F(Balayage, EveryNeededTableEmptiedDroppedOrLackingAColumnIsRefusedNamed) {
  test::Environnement env(kOrifexLivre);
  const QString chemin = RenvoiChemin(QStringLiteral("orifex.mdb"));
  auto executer = [&](const QString& sql) {
    {
      db::Connexion c = db::Connexion::ouvrir(chemin);
      ASSERT_TRUE(c.executer(sql)) << c.erreur().toStdString();
    }
    db::fermer_connexion_programme();
  };
  auto refus_de = [](const QString& table) {
    recharger_tables_reference();
    const std::optional<QStringList> lu = lire_reference(table);
    return lu ? *lu : QStringList{QStringLiteral("<no reader>")};
  };
  int requises = 0;
  QSet<QString> familles_vues;
  for (const QString& table : tables_de(chemin)) {
    // The company record has its own reader, checked whole before any document prints.
    if (!table_requise(u("orifex.mdb"), table) || !lire_reference(table)) continue;
    if (const char* f = famille_de(table)) {
      if (familles_vues.contains(u(f))) continue;
      familles_vues.insert(u(f));
    }
    SCOPED_TRACE(table.toStdString());
    ++requises;
    const QString t = db::identifiant(table);
    const QString sauve = db::identifiant(table + QStringLiteral("_sauve"));
    executer(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2").arg(sauve, t));
    for (const QString& r : refus_de(table)) ASSERT_EQ(r, QString()) << "the shipped table reads";
    auto attendre_refus = [&](const char* cas, const QString& mot) {
      SCOPED_TRACE(cas);
      for (const QString& r : refus_de(table)) {
        EXPECT_TRUE(r.contains(table, Qt::CaseInsensitive) && r.contains(u("orifex.mdb")) &&
                    r.contains(mot, Qt::CaseInsensitive))
            << r.toStdString();
      }
    };
    executer(QStringLiteral("DELETE FROM %1").arg(t));
    attendre_refus("emptied", u("vide"));
    executer(QStringLiteral("DROP TABLE %1").arg(t));
    attendre_refus("dropped", u("manque"));
    // Each declared column dropped in turn from the table put back.
    for (const ColonneDeclaree* d : colonnes_de_table(u("orifex.mdb"), table)) {
      executer(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2").arg(t, sauve));
      executer(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(t, db::identifiant(u(d->colonne))));
      attendre_refus(d->colonne, QStringLiteral("« %1 »").arg(u(d->colonne)));
      executer(QStringLiteral("DROP TABLE %1").arg(t));
    }
    executer(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2").arg(t, sauve));
    executer(QStringLiteral("DROP TABLE %1").arg(sauve));
    for (const QString& r : refus_de(table)) EXPECT_EQ(r, QString()) << "put back, it reads";
  }
  // sectapi, the three coefficient and three correction tables, viscosite, coefficientC, the
  // two minimum tables, molier, molier1, vapsat, moliertarage, bruit, a rating and a series.
  EXPECT_EQ(requises, 18);
}

TEST_F(Balayage, EveryBadValueInDiphasiqueIsRefusedWithItsPlaceOrReadRight) {
  test::Environnement env(kOrifexLivre);
  const QString copie = RenvoiChemin(QStringLiteral("diphasique.mdb"));
  ASSERT_TRUE(QFile::copy(kDiphasiqueLivre, copie));
  QFile::setPermissions(copie, QFile::ReadOwner | QFile::WriteOwner);
  int essais = 0;
  balayer(
      copie, u("diphasique.mdb"),
      [&copie](const QString& table) { return lire_diphasique(copie, table); }, essais);
  EXPECT_GT(essais, 50);
}

}  // namespace
