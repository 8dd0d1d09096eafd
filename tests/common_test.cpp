#include <gtest/gtest.h>

#include <sys/file.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/base.h"
#include "common/chemins.h"
#include "common/cp1252.h"
#include "common/fichier_client.h"
#include "common/langue.h"
#include "common/monnaie.h"
#include "common/nombres.h"
#include "common/suivi_sqlite.h"
#include "common/verrou.h"
#include "tests/support/autre_programme.h"
#include "tests/support/outils_test.h"

using namespace orifex;

TEST(LireNombre, LeadingNumberWithDotWhateverFollows) {
  const struct {
    const char* texte;
    double attendu;
  } cas[] = {{"10", 10},        {"  10.5 bar", 10.5}, {"-20", -20},   {"3,5", 3},
             {"", 0},           {"abc", 0},           {".5", 0.5},    {"1.5E2", 150},
             {"2E", 2},         {"+7", 7},            {"-", 0},       {"0.29", 0.29},
             {"12abc3", 12},    {"\t 4", 4},          {"1e-3x", 0.001}};
  for (const auto& c : cas) {
    EXPECT_DOUBLE_EQ(lire_nombre(QString::fromUtf8(c.texte)), c.attendu) << c.texte;
  }
}

// A stored number is its whole text: blanks only around it and as the French thousands
// separator between groups of three digits; what overflows double precision is refused, not
// read as 0; the text kept for later reading reads to the same value.
TEST(NombreEntier, WholeTextOnlyGroupsOfThreeAndNoOverflow) {
  const std::string quatre_cents(400, '9');
  const std::string zeros = "1" + std::string(5000, '0') + "e1";
  const struct {
    std::string texte;
    std::optional<double> attendu;
    bool trop_grand;
  } cas[] = {
      {"", std::nullopt, false},          {"   ", std::nullopt, false},
      {"abc", std::nullopt, false},       {"1,4", std::nullopt, false},
      {"28,97 kg", std::nullopt, false},  {"28.97 kg", std::nullopt, false},
      {"Inf", std::nullopt, false},       {"nan", std::nullopt, false},
      {"12abc", std::nullopt, false},     {"1.2.6", std::nullopt, false},
      {"2E", std::nullopt, false},        {"-", std::nullopt, false},
      {".", std::nullopt, false},         {"0x1A", std::nullopt, false},
      {"12 34", std::nullopt, false},     {"0 65", std::nullopt, false},
      {"1 4", std::nullopt, false},       {"0 650", std::nullopt, false},
      {"1000 000", std::nullopt, false},  {"1 0000", std::nullopt, false},
      {"1  000", std::nullopt, false},    {"1 000 00", std::nullopt, false},
      {"1.234 5", std::nullopt, false},   {"1 000e 3", std::nullopt, false},
      {"1e999", std::nullopt, true},      {"-1e999", std::nullopt, true},
      {quatre_cents, std::nullopt, true}, {zeros, std::nullopt, true},
      {"1e99999999999999999999", std::nullopt, true},
      {"0.65", 0.65, false},              {" 0.65 ", 0.65, false},
      {"\t0.65\r\n", 0.65, false},        {".65", 0.65, false},
      {"6.5e-1", 0.65, false},            {"+7", 7, false},
      {"-5", -5, false},                  {"1.", 1, false},
      {"1 000", 1000, false},             {"12 345.5", 12345.5, false},
      {"-1 234 567", -1234567, false},    {"1\u00a0000", 1000, false},
      {"0 000", std::nullopt, false},     {"1e-999", 0, false},
      {"0e99999", 0, false},              {"1.5E2", 150, false},
  };
  for (const auto& c : cas) {
    const QString texte = QString::fromUtf8(c.texte);
    SCOPED_TRACE(c.texte.size() > 40 ? c.texte.substr(0, 40) + "..." : c.texte);
    bool trop_grand = !c.trop_grand;
    const std::optional<double> v = nombre_entier(texte, &trop_grand);
    EXPECT_EQ(trop_grand, c.trop_grand);
    ASSERT_EQ(v.has_value(), c.attendu.has_value());
    if (!v) {
      EXPECT_FALSE(texte_nombre_entier(texte));
      continue;
    }
    EXPECT_DOUBLE_EQ(*v, *c.attendu);
    // Kept as a text, it reads to the same number by the leading-number rule.
    const std::optional<QString> t = texte_nombre_entier(texte);
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(lire_nombre(*t), *c.attendu) << t->toStdString();
  }
  // Half a million digits then junk, or then the end: one answer each (the time it takes is
  // measured by a benchmark).
  const QString chiffres(500'000, QLatin1Char('7'));
  EXPECT_FALSE(nombre_entier(chiffres + QLatin1Char('x')));
  bool trop_grand = false;
  EXPECT_FALSE(nombre_entier(chiffres, &trop_grand));
  EXPECT_TRUE(trop_grand);
  EXPECT_DOUBLE_EQ(*nombre_entier(QStringLiteral("0.") + chiffres), 0.7777777777777778);
}

// A box's text is one number, whole, or it is refused: never the number it starts with.
TEST(NombreBoite, ABoxIsReadWholeOrRefusedNamingIt) {
  using E = NombreBoite::Etat;
  const struct {
    const char* texte;
    E etat;
    double valeur;
  } cas[] = {
      {"38-231", E::illisible, 0}, {"10-0", E::illisible, 0}, {"--5", E::illisible, 0},
      {"-", E::illisible, 0},      {"1-", E::illisible, 0},   {"0 65", E::illisible, 0},
      {".", E::illisible, 0},      {"1.2.3", E::illisible, 0}, {"1e999", E::illisible, 0},
      {"-5", E::nombre, -5},       {"1e-3", E::nombre, 0.001}, {"1 000", E::nombre, 1000},
      {"-0.5", E::nombre, -0.5},   {"0", E::nombre, 0},        {"", E::vide, 0},
      {"  ", E::vide, 0},
  };
  for (const auto& c : cas) {
    const NombreBoite n = nombre_boite(QString::fromUtf8(c.texte));
    EXPECT_EQ(n.etat, c.etat) << c.texte;
    EXPECT_DOUBLE_EQ(n.valeur, c.valeur) << c.texte;
    EXPECT_DOUBLE_EQ(valeur_boite(QString::fromUtf8(c.texte)), c.valeur) << c.texte;
  }
  for (const char* langue : {"F", "A"}) {
    definir_langue(QLatin1String(langue));
    const QString m = message_boite(QStringLiteral(" Pdo (tarage) "), QStringLiteral("38-231"));
    EXPECT_TRUE(m.contains(QStringLiteral("Pdo (tarage)"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("38-231"))) << m.toStdString();
  }
  definir_langue(QStringLiteral("F"));
  EXPECT_TRUE(message_boite(QStringLiteral("x"), QStringLiteral("-")).contains(
      QStringLiteral("n'est pas un nombre")));

  // Several boxes read at once: their numbers, or the first that holds none.
  BoitesLues lues = lire_boites({{QStringLiteral("s"), QStringLiteral("0.9")},
                                 {QStringLiteral("L"), QString()},
                                 {QStringLiteral("Q"), QStringLiteral("1 000")}});
  EXPECT_TRUE(lues.ok());
  EXPECT_EQ(lues.valeurs, (QList<double>{0.9, 0, 1000}));
  lues = lire_boites({{QStringLiteral("s"), QStringLiteral("0.9")},
                      {QStringLiteral("L"), QStringLiteral("10-0")},
                      {QStringLiteral("Q"), QStringLiteral("--5")}});
  EXPECT_FALSE(lues.ok());
  EXPECT_EQ(lues.refusee, 1);
  EXPECT_EQ(lues.message, message_boite(QStringLiteral("L"), QStringLiteral("10-0")));
}

TEST(RoundNumber, HalfUpAndNegativesMoveUp) {
  const struct {
    double entree;
    int decimales;
    double attendu;
  } cas[] = {{3.14159, 3, 3.142}, {12.5, 0, 13},     {-12.5, 0, -12}, {-1.236, 2, -1.23},
             {-1.234, 2, -1.22},  {-0.4, 0, 0},      {10.049, 2, 10.05}, {1.5575, 3, 1.558},
             {0, 4, 0},           {99.9999, 2, 100}};
  for (const auto& c : cas) {
    EXPECT_DOUBLE_EQ(RoundNumber(c.entree, c.decimales), c.attendu)
        << c.entree << " to " << c.decimales;
  }
}

// A result is written with a point and no grouping under any regional settings, so that it
// reads back through the boxes' rule to the number shown.
TEST(TexteCourt, APointWhateverTheLocale) {
  const QLocale avant;
  const struct {
    float v;
    const char* attendu;
  } cas[] = {{4.79f, "4.79"}, {0.742f, "0.742"}, {11696.88f, "11696.88"}, {28360.01f, "28360.01"},
             {860400.0f, "860400"}, {-2.5f, "-2.5"}, {0.0f, "0"},
             // Seven digits would not read back: as many as it takes.
             {1.2345678f, "1.2345678"}, {16777216.0f, "16777216"}, {1.0f / 3.0f, "0.33333334"}};
  for (const QLocale& l : {QLocale(QLocale::French, QLocale::France),
                           QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
    QLocale::setDefault(l);
    for (const auto& c : cas) {
      EXPECT_EQ(texte_court(c.v), QLatin1String(c.attendu)) << l.name().toStdString();
      EXPECT_FLOAT_EQ(float(nombre_boite(texte_court(c.v)).valeur), std::stof(c.attendu));
    }
  }
  QLocale::setDefault(avant);
  // Every value, from 1e-3 to 1e7 and beyond, reads back through the boxes' rule exactly.
  for (float v = 1e-3f; v < 1e9f; v = std::nextafter(v * 1.0007f, 1e10f)) {
    const QString t = texte_court(v);
    ASSERT_EQ(static_cast<float>(nombre_boite(t).valeur), v) << t.toStdString();
  }
}

TEST(Chemins, ProgramFolderGetsExactlyOneSeparator) {
  definir_dossier_programme(QStringLiteral("/opt/orifex"));
  EXPECT_EQ(RenvoiChemin(QStringLiteral("orifex.mdb")), QStringLiteral("/opt/orifex/orifex.mdb"));
  definir_dossier_programme(QStringLiteral("/opt/orifex/"));
  EXPECT_EQ(RenvoiChemin(QStringLiteral("OF*.orx")), QStringLiteral("/opt/orifex/OF*.orx"));
  definir_dossier_programme(QStringLiteral("/"));
  EXPECT_EQ(RenvoiChemin(QStringLiteral("orifex.mdb")), QStringLiteral("/orifex.mdb"));
  definir_dossier_programme(QString());
}

TEST(Chemins, FileTestCountsFilesNotFoldersAndTakesWildcards) {
  QTemporaryDir d;
  QFile(d.filePath(QStringLiteral("OF12_A.orx"))).open(QIODevice::WriteOnly);
  QDir(d.path()).mkdir(QStringLiteral("dossier"));
  EXPECT_TRUE(fichier_existe(d.filePath(QStringLiteral("OF12_A.orx"))));
  EXPECT_TRUE(fichier_existe(d.filePath(QStringLiteral("OF*.orx"))));
  EXPECT_FALSE(fichier_existe(d.filePath(QStringLiteral("OF*.mdb"))));
  EXPECT_FALSE(fichier_existe(d.filePath(QStringLiteral("dossier"))));
  EXPECT_FALSE(fichier_existe(d.filePath(QStringLiteral("absent.txt"))));
}

TEST(Cp1252, RoundTripOfAccentsAndEuro) {
  const QString texte = QStringLiteral("Société € Œuvre – àéèç");
  const QByteArray octets = vers_cp1252(texte);
  EXPECT_EQ(octets.size(), texte.size());
  EXPECT_EQ(static_cast<unsigned char>(octets[4]), 0xE9);  // é
  EXPECT_EQ(static_cast<unsigned char>(octets[8]), 0x80);  // €
  EXPECT_EQ(depuis_cp1252(octets), texte);
  EXPECT_EQ(vers_cp1252(QStringLiteral("日")), QByteArray("?"));
}

TEST(Cp1252, EveryByteWritesBackUnchanged) {
  // The five unassigned bytes included: a settings value read and rewritten keeps them.
  QByteArray tous;
  for (int b = 1; b < 256; ++b) tous += static_cast<char>(b);
  EXPECT_EQ(vers_cp1252(depuis_cp1252(tous)), tous);
  EXPECT_EQ(vers_cp1252(depuis_cp1252(QByteArray("\x81\x8D\x8F\x90\x9D"))),
            QByteArray("\x81\x8D\x8F\x90\x9D"));
}

// A lock file that names no owner two minutes after it was made was left by a holder killed
// while making it, and is taken over; unless a holder still keeps it open and locked. One dated
// an hour ahead of the folder's clock was not made a moment ago either: it is taken over as
// well, never waited for as young. A wait that hangs is ended by removing the lock after ten
// seconds, so that the fault fails in seconds.
TEST(Verrou, AnOwnerlessLockIsTakenOverUnlessItsHolderKeepsIt) {
  const struct {
    const char* contenu;
    bool garde_ouvert;
    int date_s;
    bool pris;
  } cas[] = {{"", false, -120, true}, {"abc\n", false, -120, true}, {"", true, -120, false},
             {"", false, 3600, true}, {"abc\n", false, 3600, true}};
  for (const auto& c : cas) {
    QTemporaryDir d;
    const QString chemin = d.filePath(QStringLiteral("f.lock"));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.contenu);
    f.flush();
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(c.date_s), QFileDevice::FileModificationTime));
    if (c.garde_ouvert) {
      ASSERT_EQ(::flock(f.handle(), LOCK_EX | LOCK_NB), 0);
    }
    QLockFile verrou(chemin);
    verrou.setStaleLockTime(0);
    std::atomic<bool> fini = false, trop_long = false;
    std::thread garde([&] {
      QElapsedTimer t;
      t.start();
      while (!fini && t.elapsed() < 10000) QThread::msleep(5);
      if (!fini) {
        trop_long = true;
        QFile::remove(chemin);
      }
    });
    EXPECT_EQ(prendre_verrou(verrou, 0), c.pris) << c.contenu << c.garde_ouvert << c.date_s;
    fini = true;
    garde.join();
    EXPECT_FALSE(trop_long) << "waited for as young: " << c.contenu << c.date_s;
    if (!c.pris) {
      EXPECT_EQ(verrou.error(), QLockFile::LockFailedError);
    }
  }
}

TEST(Monnaie, KeepsFourDecimals) {
  Monnaie m = 10.05123456;
  EXPECT_EQ(m.dix_milliemes(), 100512);
  EXPECT_DOUBLE_EQ(static_cast<double>(m), 10.0512);
}

namespace {
QByteArray fiche(const QByteArray& societe, const QByteArray& email, const QByteArray& code) {
  QByteArray r(TAILLE_FICHE_CLIENT, ' ');
  r.replace(50, societe.size(), societe);
  r.replace(110, email.size(), email);
  r.replace(245, code.size(), code);
  return r;
}
}  // namespace

TEST(FichierClient, WholeRecordsOnlyAndCountryWithoutPrefix) {
  QTemporaryDir d;
  const QString chemin = d.filePath(QStringLiteral("orifexclient.fic"));
  {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fiche("DUPONT SA", "achats@dupont.fr", "0000"));
    f.write(fiche(vers_cp1252(QStringLiteral("Société Générale")), "x@y.fr", "0001"));
    f.write(fiche("ACME LTD", "buyer@acme.co.uk", "0611"));
    f.write(fiche("BLANC", "", "    "));
    f.write(QByteArray(100, 'Z'));  // an interrupted write: not a record
  }
  const FichierClient fichier(chemin);
  EXPECT_EQ(fichier.nombre_fiches(), 4);
  EXPECT_TRUE(fichier.fiche(5).isEmpty());
  const QList<FicheClient> fiches = fichier.toutes();
  ASSERT_EQ(fiches.size(), 4);
  EXPECT_EQ(fiches[0].societe, QStringLiteral("DUPONT SA"));
  EXPECT_EQ(fiches[0].email, QStringLiteral("achats@dupont.fr"));
  EXPECT_TRUE(fiches[0].france());
  // The outside-line digit after the country number no longer makes a French customer foreign.
  EXPECT_EQ(fiches[1].societe, QStringLiteral("Société Générale"));
  EXPECT_EQ(fiches[1].pays, QStringLiteral("000"));
  EXPECT_EQ(fiches[1].prefixe, QStringLiteral("1"));
  EXPECT_TRUE(fiches[1].france());
  EXPECT_EQ(fiches[2].pays, QStringLiteral("061"));
  EXPECT_FALSE(fiches[2].france());
  EXPECT_TRUE(fiches[3].france());  // a blank code counts as 0
}

TEST(FichierClient, MissingFileHasNoRecordAndIsNotCreated) {
  QTemporaryDir d;
  const QString chemin = d.filePath(QStringLiteral("orifexclient.fic"));
  const FichierClient fichier(chemin);
  EXPECT_EQ(fichier.nombre_fiches(), 0);
  EXPECT_TRUE(fichier.toutes().isEmpty());
  EXPECT_FALSE(QFile::exists(chemin));
}

TEST(Base, NamesAreQuotedAndQuotationTablesChecked) {
  EXPECT_EQ(db::identifiant(QStringLiteral("Nom pays")), QStringLiteral("\"Nom pays\""));
  EXPECT_EQ(db::identifiant(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
  for (const char* ok : {"OF12_A", "OF1_Z", "OF123456_B"}) {
    EXPECT_TRUE(db::nom_table_offre_valide(QLatin1String(ok))) << ok;
  }
  // The whole name must match: a line feed before the end is no part of a quotation name.
  for (const char* ko : {"OF12_a", "OF_A", "OF12_AB", "OF12_A; DROP TABLE x", "of12_A", "OF12A",
                         "OF1_A\n", "\nOF1_A", "OF1_A\r\n", "OF1234567890_A"}) {
    EXPECT_FALSE(db::nom_table_offre_valide(QLatin1String(ko))) << ko;
  }
  EXPECT_FALSE(db::texte_stockable(QString(), 10));
  EXPECT_FALSE(db::texte_stockable(QStringLiteral("12345678901"), 10));
  EXPECT_TRUE(db::texte_stockable(QStringLiteral("."), 10));
}

TEST(Base, StoredOrderBoundValuesAndRollback) {
  QTemporaryDir d;
  const QString chemin = d.filePath(QStringLiteral("t.mdb"));
  EXPECT_FALSE(db::Connexion::ouvrir(chemin).ok());
  EXPECT_FALSE(QFile::exists(chemin));
  db::Connexion c = db::Connexion::ouvrir_ou_creer(chemin);
  ASSERT_TRUE(c.ok()) << c.erreur().toStdString();
  ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE \"OF1_A\" (\"Item\" TEXT)")));
  for (const char* v : {"3", "1", "x'); DROP TABLE \"OF1_A\"; --"}) {
    ASSERT_TRUE(c.executer(QStringLiteral("INSERT INTO \"OF1_A\" VALUES (?)"), {QString::fromUtf8(v)}));
  }
  // A failed transaction leaves the table as it was.
  EXPECT_FALSE(c.transaction([&] {
    c.executer(QStringLiteral("INSERT INTO \"OF1_A\" VALUES ('4')"));
    return false;
  }));
  const auto lignes = c.lignes(QStringLiteral("OF1_A"));
  ASSERT_TRUE(lignes.has_value());
  ASSERT_EQ(lignes->size(), 3);
  EXPECT_EQ(lignes->at(0).value(0).toString(), QStringLiteral("3"));
  EXPECT_EQ(lignes->at(1).value(0).toString(), QStringLiteral("1"));
  EXPECT_TRUE(c.table_existe(QStringLiteral("OF1_A")));
  EXPECT_TRUE(c.compacter());
  EXPECT_FALSE(c.lignes(QStringLiteral("absente")).has_value());
}

// SQLite ends a scan at a page it cannot read as it ends it at the last row: the rows before
// the damage are not the table, and the read says so with the damage as its reason.
TEST(Base, ATableWithADamagedPageIsNotReadAsAShorterOne) {
  QTemporaryDir d;
  const QString chemin = d.filePath(QStringLiteral("t.mdb"));
  {
    db::Connexion c = db::Connexion::ouvrir_ou_creer(chemin);
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE \"t\" (\"v\" TEXT)")));
    ASSERT_TRUE(c.transaction([&] {
      for (int i = 0; i < 300; ++i) {
        if (!c.executer(QStringLiteral("INSERT INTO \"t\" VALUES (?)"), {QString(40, 'x')})) {
          return false;
        }
      }
      return true;
    }));
  }
  ASSERT_TRUE(test::endommager_feuille(chemin, QStringLiteral("t"), 1));
  db::Connexion c = db::Connexion::ouvrir(chemin);
  ASSERT_TRUE(c.ok());
  EXPECT_FALSE(c.lignes(QStringLiteral("t")).has_value());
  EXPECT_EQ(c.panne(), db::Panne::Endommagee) << c.erreur().toStdString();
  // The same for a caller's own loop over a query's rows.
  QSqlQuery q;
  ASSERT_TRUE(c.executer(QStringLiteral("SELECT \"v\" FROM \"t\""), {}, &q));
  int n = 0;
  while (q.next()) ++n;
  EXPECT_GT(n, 0);
  EXPECT_LT(n, 300);
  EXPECT_FALSE(c.lecture_complete(q));
}

// A file of no byte is no database yet: SQLite would take it for an empty one and the first
// write would make it so, where the program expects its data. Opening it reports it missing;
// creating writes the empty database at once.
TEST(Base, AFileOfNoByteIsMissingUntilCreated) {
  QTemporaryDir d;
  const QString chemin = d.filePath(QStringLiteral("vide.mdb"));
  QFile(chemin).open(QIODevice::WriteOnly);
  ASSERT_EQ(QFileInfo(chemin).size(), 0);
  const db::Connexion absente = db::Connexion::ouvrir(chemin);
  EXPECT_FALSE(absente.ok());
  EXPECT_EQ(absente.panne(), db::Panne::Absente);
  EXPECT_EQ(QFileInfo(chemin).size(), 0);
  ASSERT_TRUE(db::Connexion::ouvrir_ou_creer(chemin).ok());
  EXPECT_GT(QFileInfo(chemin).size(), 0);
  EXPECT_TRUE(db::Connexion::ouvrir(chemin).ok());
}

TEST(Base, TheProgramsConnectionIsKeptAndFollowsItsFile) {
  QTemporaryDir d;
  const QString a = d.filePath(QStringLiteral("a.mdb"));
  const QString b = d.filePath(QStringLiteral("b.mdb"));
  for (const QString& chemin : {a, b}) db::Connexion::ouvrir_ou_creer(chemin);
  // A temporary table lives as long as its connection: it shows which one answers.
  const auto marquee = [](const QString& chemin) {
    return db::connexion_programme(chemin).executer(QStringLiteral("SELECT * FROM temp.marque"));
  };
  ASSERT_TRUE(db::connexion_programme(a).executer(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS marque (x)")));
  EXPECT_TRUE(marquee(a));
  EXPECT_TRUE(db::connexion_programme_ouverte(a));
  EXPECT_FALSE(marquee(b));  // another file, another connection
  EXPECT_TRUE(marquee(d.path() + QStringLiteral("/./a.mdb")));

  // The file deleted: no connection, and no file made in its place.
  QFile::remove(a);
  EXPECT_FALSE(db::connexion_programme(a).ok());
  EXPECT_FALSE(QFile::exists(a));
  // Made again: a new connection to the new file.
  db::Connexion::ouvrir_ou_creer(a);
  EXPECT_TRUE(db::connexion_programme(a).ok());
  EXPECT_FALSE(marquee(a));

  ASSERT_TRUE(db::connexion_programme(a).executer(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS marque (x)")));
  db::fermer_connexion_programme(a);
  EXPECT_FALSE(db::connexion_programme_ouverte(a));
  EXPECT_TRUE(db::connexion_programme_ouverte(b));
  EXPECT_FALSE(marquee(a));
  db::fermer_connexion_programme();
  EXPECT_FALSE(db::connexion_programme_ouverte(a));
  EXPECT_FALSE(db::connexion_programme_ouverte(b));
}

// The kept connection serves on after its own writes, in a transaction or not, and is not
// opened anew under a transaction still open. Another connection's commit, even followed by a
// write of its own, and a file renamed over the path are read through a new connection.
TEST(Base, TheProgramsConnectionIsKeptAfterItsOwnWritesOnly) {
  QTemporaryDir d;
  const QString a = d.filePath(QStringLiteral("a.mdb"));
  ASSERT_TRUE(db::Connexion::ouvrir_ou_creer(a).executer(QStringLiteral("CREATE TABLE t (x)")));
  const auto marquer = [&] {
    return db::connexion_programme(a).executer(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS marque (x)"));
  };
  const auto marquee = [&] {
    return db::connexion_programme(a).executer(QStringLiteral("SELECT * FROM temp.marque"));
  };
  const auto lignes = [&] {
    QSqlQuery q;
    db::Connexion c = db::Connexion::ouvrir(a);
    return c.executer(QStringLiteral("SELECT count(*) FROM t"), {}, &q) && q.next()
               ? q.value(0).toInt()
               : -1;
  };
  ASSERT_TRUE(marquer());
  db::Connexion& c = db::connexion_programme(a);
  ASSERT_TRUE(c.executer(QStringLiteral("INSERT INTO t VALUES (1)")));
  EXPECT_TRUE(marquee());
  // A transaction whose write grows the file only at its commit.
  ASSERT_TRUE(c.transaction(
      [&] { return c.executer(QStringLiteral("INSERT INTO t VALUES (zeroblob(200000))")); }));
  EXPECT_TRUE(marquee());

  // The file's time moved by another program while a transaction is open: it stays open.
  ASSERT_TRUE(c.executer(QStringLiteral("BEGIN IMMEDIATE")));
  ASSERT_TRUE(c.executer(QStringLiteral("INSERT INTO t VALUES (2)")));
  {
    QFile f(a);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                              QFileDevice::FileModificationTime));
  }
  EXPECT_TRUE(db::connexion_programme(a).executer(QStringLiteral("COMMIT")));
  EXPECT_EQ(lignes(), 3);
  EXPECT_TRUE(marquee());

  // Another connection commits, then this one writes: SQLite saw the commit (its pages of the
  // file dropped), and the connection serves on, its reads and writes on the file as it stands.
  ASSERT_TRUE(db::Connexion::ouvrir(a).executer(QStringLiteral("INSERT INTO t VALUES (3)")));
  ASSERT_TRUE(c.executer(QStringLiteral("INSERT INTO t VALUES (4)")));
  EXPECT_TRUE(marquee());
  EXPECT_EQ(lignes(), 5);
  {
    QSqlQuery q;
    ASSERT_TRUE(db::connexion_programme(a).executer(QStringLiteral("SELECT count(*) FROM t"), {},
                                                    &q));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 5);
  }

  // Another file renamed over the path while this connection's transaction is open: its
  // commit goes to the file it has open, and the next use reads the new one.
  ASSERT_TRUE(marquer());
  const QString b = d.filePath(QStringLiteral("b.mdb"));
  {
    db::Connexion n = db::Connexion::ouvrir_ou_creer(b);
    ASSERT_TRUE(n.executer(QStringLiteral("CREATE TABLE t (x)")));
    ASSERT_TRUE(n.executer(QStringLiteral("INSERT INTO t VALUES ('nouveau')")));
  }
  ASSERT_TRUE(c.executer(QStringLiteral("BEGIN IMMEDIATE")));
  ASSERT_TRUE(c.executer(QStringLiteral("INSERT INTO t VALUES (6)")));
  ASSERT_EQ(::rename(QFile::encodeName(b).constData(), QFile::encodeName(a).constData()), 0);
  ASSERT_TRUE(c.executer(QStringLiteral("COMMIT")));
  EXPECT_FALSE(marquee());
  QSqlQuery q;
  ASSERT_TRUE(db::connexion_programme(a).executer(QStringLiteral("SELECT x FROM t"), {}, &q));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("nouveau"));
  db::fermer_connexion_programme();
}

// A connection keeps what a check and a caller concluded of each table while the table stays
// as it was: its own write, delete, or change of columns forgets that table only; another
// connection's commit forgets every table; the columns follow a change of the schema,
// whoever made it.
TEST(Base, WhatATableConcludedHoldsUntilItChanges) {
  QTemporaryDir d;
  const QString chemin = d.filePath(QStringLiteral("m.mdb"));
  {
    db::Connexion c = db::Connexion::ouvrir_ou_creer(chemin);
    for (const char* t : {"t", "u", "v"}) {
      ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE %1 (x)").arg(QLatin1String(t))));
      ASSERT_TRUE(c.executer(QStringLiteral("INSERT INTO %1 VALUES (1)").arg(QLatin1String(t))));
    }
  }
  db::Connexion c = db::Connexion::ouvrir(chemin);
  const QStringList tables{QStringLiteral("t"), QStringLiteral("u"), QStringLiteral("v")};
  const QString vu = QStringLiteral("vu");
  const auto conclure = [&] {
    for (const QString& t : tables) {
      if (!c.verifier_table(t)) return false;
      c.conclure(t, vu);
    }
    return true;
  };
  const auto conclues = [&] {
    QStringList r;
    for (const QString& t : tables) {
      if (c.conclu(t, vu)) r << t;
    }
    return r;
  };
  EXPECT_TRUE(conclues().isEmpty());
  ASSERT_TRUE(conclure());
  EXPECT_EQ(conclues(), tables);

  ASSERT_TRUE(c.executer(QStringLiteral("INSERT INTO t VALUES (2)")));
  EXPECT_EQ(conclues(), (QStringList{QStringLiteral("u"), QStringLiteral("v")}));
  ASSERT_TRUE(conclure());
  ASSERT_TRUE(c.executer(QStringLiteral("DELETE FROM u")));
  EXPECT_EQ(conclues(), (QStringList{QStringLiteral("t"), QStringLiteral("v")}));
  ASSERT_TRUE(conclure());
  ASSERT_TRUE(c.transaction([&] { return c.executer(QStringLiteral("UPDATE v SET x = 3")); }));
  EXPECT_EQ(conclues(), (QStringList{QStringLiteral("t"), QStringLiteral("u")}));

  // Its own change of columns.
  ASSERT_TRUE(conclure());
  EXPECT_EQ(c.champs(QStringLiteral("t")), QStringList{QStringLiteral("x")});
  EXPECT_EQ(c.champs(QStringLiteral("u")), QStringList{QStringLiteral("x")});
  ASSERT_TRUE(c.executer(QStringLiteral("ALTER TABLE t ADD COLUMN y")));
  EXPECT_EQ(c.champs(QStringLiteral("t")), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
  EXPECT_EQ(conclues(), (QStringList{QStringLiteral("u"), QStringLiteral("v")}));

  // Another connection's commit, then its change of columns.
  ASSERT_TRUE(conclure());
  ASSERT_TRUE(db::Connexion::ouvrir(chemin).executer(QStringLiteral("INSERT INTO v VALUES (4)")));
  EXPECT_TRUE(conclues().isEmpty());
  ASSERT_TRUE(conclure());
  ASSERT_TRUE(
      db::Connexion::ouvrir(chemin).executer(QStringLiteral("ALTER TABLE u ADD COLUMN z")));
  EXPECT_TRUE(conclues().isEmpty());
  EXPECT_EQ(c.champs(QStringLiteral("u")), (QStringList{QStringLiteral("x"), QStringLiteral("z")}));

  // Inside a transaction, its own write is seen at once; a conclusion drawn before is dropped.
  ASSERT_TRUE(conclure());
  ASSERT_TRUE(c.transaction([&] {
    EXPECT_EQ(conclues(), tables);
    if (!c.executer(QStringLiteral("INSERT INTO u VALUES (5, 5)"))) return false;
    EXPECT_EQ(conclues(), (QStringList{QStringLiteral("t"), QStringLiteral("v")}));
    return true;
  }));
  // A table dropped and made again under the same name is another table.
  ASSERT_TRUE(conclure());
  ASSERT_TRUE(c.executer(QStringLiteral("DROP TABLE v")));
  ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE v (w)")));
  EXPECT_EQ(c.champs(QStringLiteral("v")), QStringList{QStringLiteral("w")});
  EXPECT_EQ(conclues(), (QStringList{QStringLiteral("t"), QStringLiteral("u")}));
}

TEST(Base, AFileThatIsNotADatabaseIsRefused) {
  QTemporaryDir d;
  const QString chemin = d.filePath(QStringLiteral("x.mdb"));
  QFile f(chemin);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(4096, 'x'));
  f.close();
  db::Connexion c = db::Connexion::ouvrir(chemin);
  EXPECT_FALSE(c.ok());
  EXPECT_FALSE(c.erreur().isEmpty());
}

// A connection kept open while its file is replaced by a rename reads the old file: its check
// says nothing of the new one, which is checked when it is opened, not taken as found sound.
TEST(Base, ACheckThroughAConnectionToAFileRenamedOverIsNotTakenForTheNewFile) {
  QTemporaryDir d;
  const QString chemin = d.filePath(QStringLiteral("t.mdb"));
  const QString remplacant = d.filePath(QStringLiteral("r.mdb"));
  for (const QString& f : {chemin, remplacant}) {
    db::Connexion c = db::Connexion::ouvrir_ou_creer(f);
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE \"t\" (\"v\" TEXT)")));
    ASSERT_TRUE(test::remplir(c, QStringLiteral("t")));
  }
  ASSERT_TRUE(test::deplacer_pointeur_cellule(remplacant, QStringLiteral("t"), 1));
  const db::Connexion gardee = db::Connexion::ouvrir_verifiee(chemin);
  ASSERT_TRUE(gardee.ok());
  ASSERT_TRUE(QFile::rename(chemin, d.filePath(QStringLiteral("ancien.mdb"))));
  ASSERT_TRUE(QFile::rename(remplacant, chemin));
  EXPECT_TRUE(gardee.verifier()) << "the file it reads is sound";
  EXPECT_FALSE(db::Connexion::ouvrir_verifiee(chemin).ok());
}

// A leaf page whose first cell pointer points at the page's second cell reads without any
// error: one row comes twice and another is lost. Only SQLite's quick check finds it, for the
// whole file or for the one table; a file opened as reference data is refused, and the
// reason says damage, naming the file, without SQLite's English report.
TEST(Base, ACellPointerMovedOnAPageReadsWithoutErrorAndOnlyTheCheckFindsIt) {
  QTemporaryDir d;
  const QString chemin = d.filePath(QStringLiteral("t.mdb"));
  {
    db::Connexion c = db::Connexion::ouvrir_ou_creer(chemin);
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE \"t\" (\"v\" TEXT)")));
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE \"autre\" (\"v\" TEXT)")));
    ASSERT_TRUE(c.executer(QStringLiteral("INSERT INTO \"autre\" VALUES ('a')")));
    ASSERT_TRUE(test::remplir(c, QStringLiteral("t")));
    ASSERT_TRUE(c.verifier());
    ASSERT_TRUE(c.verifier_table(QStringLiteral("t")));
  }
  ASSERT_TRUE(db::Connexion::ouvrir_verifiee(chemin).ok());
  ASSERT_TRUE(test::deplacer_pointeur_cellule(chemin, QStringLiteral("t"), 1));

  db::Connexion c = db::Connexion::ouvrir(chemin);
  ASSERT_TRUE(c.ok());
  const auto lignes = c.lignes(QStringLiteral("t"));
  ASSERT_TRUE(lignes.has_value()) << "the damage reads without error";
  QStringList valeurs;
  for (const QSqlRecord& l : *lignes) valeurs << l.value(0).toString();
  EXPECT_EQ(valeurs.removeDuplicates(), 1);  // a row twice...
  EXPECT_LT(valeurs.size(), 300);            // ...and one lost

  EXPECT_TRUE(c.verifier_table(QStringLiteral("autre")));
  EXPECT_FALSE(c.verifier_table(QStringLiteral("t")));
  EXPECT_EQ(c.panne(), db::Panne::Endommagee);
  EXPECT_FALSE(c.verifier());
  EXPECT_EQ(c.panne(), db::Panne::Endommagee);
  const QString raison = db::raison_echec(c);
  EXPECT_TRUE(raison.contains(QDir::toNativeSeparators(chemin))) << raison.toStdString();
  EXPECT_TRUE(raison.contains(QStringLiteral("endommagé")) ||
              raison.contains(QStringLiteral("damaged")))
      << raison.toStdString();
  EXPECT_FALSE(raison.contains(QStringLiteral("out of order"))) << raison.toStdString();

  const db::Connexion verifiee = db::Connexion::ouvrir_verifiee(chemin);
  EXPECT_FALSE(verifiee.ok());
  EXPECT_EQ(verifiee.panne(), db::Panne::Endommagee);
}

// Two programs saving into one database at once: a transaction that reads first and writes
// later would be refused at once ("database is locked") when the other began writing in
// between; one that takes the write lock as it begins waits its turn. Each save here reads
// (the duplicate test) then writes, as the quotation saves do.
TEST(Base, TwoWritersAtOnceTakeTurnsInsteadOfBeingRefused) {
  QTemporaryDir d;
  const QString chemin = d.filePath(QStringLiteral("t.mdb"));
  {
    db::Connexion c = db::Connexion::ouvrir_ou_creer(chemin);
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE \"t\" (\"poste\" TEXT, \"n\" INTEGER)")));
  }
  constexpr int kSaves = 100;
  std::atomic<int> refus{0};
  std::vector<QString> erreurs(2);
  auto poste = [&](int p) {
    db::Connexion c = db::Connexion::ouvrir(chemin);
    if (!c.ok()) {
      ++refus;
      erreurs[p] = c.erreur();
    }
    for (int i = 0; i < kSaves && c.ok(); ++i) {
      const bool fait = c.transaction([&] {
        QSqlQuery q;
        if (!c.executer(QStringLiteral("SELECT count(*) FROM \"t\" WHERE \"poste\" = ? AND "
                                       "\"n\" = ?"),
                        {p, i}, &q) ||
            !q.next()) {
          return false;
        }
        q = QSqlQuery();
        return c.executer(QStringLiteral("INSERT INTO \"t\" VALUES (?, ?)"), {p, i});
      });
      if (!fait) {
        ++refus;
        erreurs[p] = c.erreur();
      }
      // A user's saves come one action apart, not back to back.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  };
  std::thread a(poste, 0);
  std::thread b(poste, 1);
  a.join();
  b.join();
  EXPECT_EQ(refus.load(), 0) << erreurs[0].toStdString() << erreurs[1].toStdString();
  db::Connexion c = db::Connexion::ouvrir(chemin);
  EXPECT_EQ(c.lignes(QStringLiteral("t"))->size(), 2 * kSaves);
}

namespace {
// Tables t, u and v of one row each in a new file `chemin`, made without change marks.
void trois_tables(const QString& chemin) {
  db::Connexion c = db::Connexion::ouvrir_ou_creer(chemin);
  for (const char* t : {"t", "u", "v"}) {
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE %1 (x)").arg(QLatin1String(t))));
    ASSERT_TRUE(c.executer(QStringLiteral("INSERT INTO %1 VALUES (1)").arg(QLatin1String(t))));
  }
}

// The tables of `tables` that `c` holds concluded (`sujet`); conclure_toutes checks each and
// records the conclusion.
QStringList conclues(const db::Connexion& c, const QStringList& tables, const QString& sujet) {
  QStringList r;
  for (const QString& t : tables) {
    if (c.conclu(t, sujet)) r << t;
  }
  return r;
}
bool conclure_toutes(const db::Connexion& c, const QStringList& tables, const QString& sujet) {
  for (const QString& t : tables) {
    if (!c.verifier_table(t)) return false;
    c.conclure(t, sujet);
  }
  return true;
}
}  // namespace

// Another workstation whose saves leave the file's change marks makes a connection forget only
// the tables it wrote, a new table of it included; a commit that left no mark (a write outside
// a transaction, or a connection that keeps none, as another tool or an older program) makes
// it forget every table. A file made without the marks table gets it at the first save.
TEST(Base, TheChangeMarksOfAnotherConnectionsSaveForgetOnlyTheTablesItWrote) {
  QTemporaryDir d;
  const QString chemin = d.filePath(QStringLiteral("m.mdb"));
  trois_tables(chemin);
  db::Connexion c = db::Connexion::ouvrir(chemin);
  c.tenir_marques();
  db::Connexion autre = db::Connexion::ouvrir(chemin);
  autre.tenir_marques();
  const QStringList tables{QStringLiteral("t"), QStringLiteral("u"), QStringLiteral("v")};
  const QString vu = QStringLiteral("vu");
  ASSERT_TRUE(conclure_toutes(c, tables, vu));

  ASSERT_TRUE(autre.transaction([&] { return autre.executer(QStringLiteral("INSERT INTO t VALUES (2)")); }));
  EXPECT_EQ(conclues(c, tables, vu), (QStringList{QStringLiteral("u"), QStringLiteral("v")}));
  ASSERT_TRUE(conclure_toutes(c, tables, vu));

  // A table made: the others stay as concluded, the new one is read.
  ASSERT_TRUE(autre.transaction([&] {
    return autre.executer(QStringLiteral("CREATE TABLE w (y)")) &&
           autre.executer(QStringLiteral("INSERT INTO w VALUES (1)"));
  }));
  EXPECT_EQ(conclues(c, tables, vu), tables);
  EXPECT_EQ(c.champs(QStringLiteral("w")), QStringList{QStringLiteral("y")});
  EXPECT_TRUE(c.verifier_table(QStringLiteral("w")));

  // Its own save and another's, between two looks: both named.
  ASSERT_TRUE(c.transaction([&] { return c.executer(QStringLiteral("INSERT INTO u VALUES (3)")); }));
  ASSERT_TRUE(conclure_toutes(c, tables, vu));
  ASSERT_TRUE(c.transaction([&] { return c.executer(QStringLiteral("INSERT INTO u VALUES (4)")); }));
  ASSERT_TRUE(autre.transaction([&] { return autre.executer(QStringLiteral("INSERT INTO v VALUES (5)")); }));
  EXPECT_EQ(conclues(c, tables, vu), QStringList{QStringLiteral("t")});

  // Writes that left no mark.
  ASSERT_TRUE(conclure_toutes(c, tables, vu));
  ASSERT_TRUE(autre.executer(QStringLiteral("INSERT INTO w VALUES (6)")));
  EXPECT_TRUE(conclues(c, tables, vu).isEmpty());
  ASSERT_TRUE(conclure_toutes(c, tables, vu));
  db::Connexion outil = db::Connexion::ouvrir(chemin);
  ASSERT_TRUE(outil.transaction([&] { return outil.executer(QStringLiteral("INSERT INTO w VALUES (7)")); }));
  EXPECT_TRUE(conclues(c, tables, vu).isEmpty());

  // And marks again.
  ASSERT_TRUE(conclure_toutes(c, tables, vu));
  ASSERT_TRUE(autre.transaction([&] { return autre.executer(QStringLiteral("DELETE FROM t")); }));
  EXPECT_EQ(conclues(c, tables, vu), (QStringList{QStringLiteral("u"), QStringLiteral("v")}));
}

// A conclusion is kept only of a table found sound, and drawn after its check: one recorded
// before the table was checked, or of a table found damaged, does not hold.
TEST(Base, AConclusionIsKeptOnlyOfATableCheckedSoundBeforeIt) {
  QTemporaryDir d;
  const QString chemin = d.filePath(QStringLiteral("m.mdb"));
  {
    db::Connexion c = db::Connexion::ouvrir_ou_creer(chemin);
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE \"t\" (\"v\" TEXT)")));
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE \"u\" (\"v\" TEXT)")));
    ASSERT_TRUE(c.executer(QStringLiteral("INSERT INTO \"u\" VALUES ('a')")));
    ASSERT_TRUE(test::remplir(c, QStringLiteral("t")));
  }
  ASSERT_TRUE(test::deplacer_pointeur_cellule(chemin, QStringLiteral("t"), 1));
  const QString vu = QStringLiteral("vu");
  db::Connexion c = db::Connexion::ouvrir(chemin);
  // Its columns read: the connection knows the table, not yet whether it is sound.
  ASSERT_EQ(c.champs(QStringLiteral("u")), QStringList{QStringLiteral("v")});
  c.conclure(QStringLiteral("u"), vu);
  EXPECT_FALSE(c.conclu(QStringLiteral("u"), vu));
  ASSERT_TRUE(c.verifier_table(QStringLiteral("u")));
  EXPECT_FALSE(c.conclu(QStringLiteral("u"), vu)) << "drawn before the check";
  c.conclure(QStringLiteral("u"), vu);
  EXPECT_TRUE(c.conclu(QStringLiteral("u"), vu));

  EXPECT_FALSE(c.verifier_table(QStringLiteral("t")));
  c.conclure(QStringLiteral("t"), vu);
  EXPECT_FALSE(c.conclu(QStringLiteral("t"), vu));
}

// A transaction begun after the connection last looked at the file looks again: another
// connection may have committed in between.
TEST(Base, ATransactionBegunAfterTheLastLookSeesAnotherConnectionsCommit) {
  QTemporaryDir d;
  const QString chemin = d.filePath(QStringLiteral("m.mdb"));
  trois_tables(chemin);
  db::Connexion c = db::Connexion::ouvrir(chemin);
  const QStringList tables{QStringLiteral("t")};
  const QString vu = QStringLiteral("vu");
  for (const char* debut : {"BEGIN", "SAVEPOINT s"}) {
    SCOPED_TRACE(debut);
    ASSERT_TRUE(conclure_toutes(c, tables, vu));
    ASSERT_TRUE(c.transaction([&] { return c.executer(QStringLiteral("INSERT INTO u VALUES (2)")); }));
    ASSERT_EQ(conclues(c, tables, vu), tables);
    ASSERT_TRUE(db::Connexion::ouvrir(chemin).executer(QStringLiteral("INSERT INTO t VALUES (2)")));
    ASSERT_TRUE(c.executer(QLatin1String(debut)));
    EXPECT_TRUE(conclues(c, tables, vu).isEmpty());
    ASSERT_TRUE(c.executer(QStringLiteral("ROLLBACK")));
  }
}

// Whether the path names another file than the one a connection opened: a file renamed over
// it, or none, is another; the same file written is not.
TEST(Base, AFileRenamedOverTheOpenOneIsAnotherFile) {
  QTemporaryDir d;
  const QString chemin = d.filePath(QStringLiteral("a.mdb"));
  const QString autre = d.filePath(QStringLiteral("b.mdb"));
  trois_tables(chemin);
  trois_tables(autre);
  const db::Connexion c = db::Connexion::ouvrir(chemin);
  EXPECT_FALSE(c.fichier_remplace());
  ASSERT_TRUE(db::Connexion::ouvrir(chemin).executer(QStringLiteral("INSERT INTO t VALUES (2)")));
  EXPECT_FALSE(c.fichier_remplace());
  ASSERT_EQ(::rename(QFile::encodeName(autre).constData(), QFile::encodeName(chemin).constData()), 0);
  EXPECT_TRUE(c.fichier_remplace());
  ASSERT_TRUE(QFile::remove(chemin));
  EXPECT_TRUE(c.fichier_remplace());
}

// Another tool writes the file from outside SQLite while the program's connection holds its
// write lock, during its own save: within its transaction, as its commit flushes its pages to
// the disk, or once they are there and before the lock goes. A page zeroed, or a copy put back
// whose header counter is the one the save writes (SQLite keeps its pages while the counter is
// its own). The file as the commit leaves it is not taken for the program's own: the next use
// reads the file, as a connection of its own does, never the pages kept from before, and the
// next save writes nothing of them back.
TEST(Base, AFileChangedByAnotherToolDuringTheProgramsOwnSaveIsReadAgain) {
  const struct {
    const char* nom;
    std::optional<db::EtapeFichier> etape;  // none: within the transaction
  } moments[] = {{"within its transaction", std::nullopt},
                 {"as its pages are flushed", db::EtapeFichier::Synchronisation},
                 {"before its lock goes", db::EtapeFichier::Liberation}};
  for (const auto& moment : moments) {
    for (const bool copie : {false, true}) {
      SCOPED_TRACE(std::string(moment.nom) + (copie ? ", a copy put back" : ", a page zeroed"));
      QTemporaryDir d;
      const test::FichierEtCopie f =
          test::fichier_et_copie(d.filePath(QStringLiteral("a.mdb")), d.filePath(QStringLiteral("b.mdb")));
      const QString& a = f.chemin;
      ASSERT_GT(f.page_t, 0);
      ASSERT_FALSE(f.copie.isEmpty());
      db::Connexion& c = db::connexion_programme(a);
      {
        // Its pages kept by the connection.
        QSqlQuery q;
        ASSERT_TRUE(c.executer(QStringLiteral("SELECT count(*) FROM t WHERE v LIKE '%x%'"), {}, &q));
        ASSERT_TRUE(q.next());
        ASSERT_EQ(q.value(0).toInt(), 300);
      }
      // Within the transaction the counter the save writes is the file's next one; from the
      // commit on it is in the file's header already.
      const auto ecrire = [&] {
        return copie ? test::copier_avec_compteur(a, f.copie,
                                                  test::compteur_fichier(a) + (moment.etape ? 0 : 1))
                     : test::ecrire_en_place(a, f.page_t, QByteArray(int(f.taille_page), '\0'));
      };
      int fois = 0;
      {
        const test::CrochetFichier crochet([&](const db::PasFichier& p) {
          if (!moment.etape || p.etape != *moment.etape || QFile::decodeName(p.chemin) != a ||
              fois++ > 0) {
            return 0;
          }
          return ecrire() ? 0 : 1;
        });
        ASSERT_TRUE(c.transaction([&] {
          if (!c.executer(QStringLiteral("INSERT INTO s VALUES (1)"))) return false;
          if (moment.etape) return true;
          ++fois;
          // Past the tick of the file's times that the lock was taken in.
          QThread::msleep(30);
          return ecrire();
        }));
      }
      ASSERT_GT(fois, 0) << "the other tool wrote";

      // What the file holds, read by a connection of its own.
      const auto lecture = [](db::Connexion& base) -> QString {
        QSqlQuery q;
        if (!base.executer(QStringLiteral("SELECT count(*) FROM t WHERE v LIKE '%y%'"), {}, &q) ||
            !q.next()) {
          return QStringLiteral("unreadable");
        }
        return q.value(0).toString();
      };
      db::Connexion propre = db::Connexion::ouvrir(a);
      const QString fichier = lecture(propre);
      EXPECT_EQ(fichier, copie ? QStringLiteral("300") : QStringLiteral("unreadable"));
      EXPECT_EQ(lecture(db::connexion_programme(a)), fichier);
      if (copie) {
        // The next save keeps the copy's rows.
        db::Connexion& suite = db::connexion_programme(a);
        ASSERT_TRUE(suite.transaction([&] { return suite.executer(QStringLiteral("INSERT INTO s VALUES (2)")); }));
        db::Connexion apres = db::Connexion::ouvrir(a);
        EXPECT_EQ(lecture(apres), QStringLiteral("300"));
        EXPECT_TRUE(apres.verifier());
      }
      db::fermer_connexion_programme();
    }
  }
}
