// The address book's tools without their windows: search, replacements, text export,
// statistics, save and restore, the printed list, web and mail addresses, and dialling a
// pseudo-terminal that answers as a modem.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <thread>

#include "addressbook/carnet.h"
#include "addressbook/modem.h"
#include "addressbook/outils.h"
#include "common/cp1252.h"
#include "common/impression.h"
#include "common/page.h"
#include "tests/support/carnet_test.h"

namespace orifex::carnet {
namespace {

using essai::client;
using essai::lire;

// Each test gets a fresh temporary directory. The members must stay in this order: C++ initialises
// them in declaration order, so dossier exists before chemin takes a path inside it, and chemin is
// set before fichier is built from it.
class Outils : public ::testing::Test {
 protected:
  // QTemporaryDir removes the directory and everything in it when the fixture is destroyed, so no
  // test sees another's customer file.
  QTemporaryDir dossier;
  QString chemin = dossier.filePath(QStringLiteral("orifexclient.fic"));
  // The carnet under test is given the customer file and a second path in the same temporary
  // directory.
  FichierCarnet fichier{chemin, dossier.filePath(QStringLiteral("oldtemp"))};
  // The tests rely on this replacing the file's whole contents: after remplir({}) the export is
  // empty and the statistics count no reference.
  void remplir(const QList<FicheClient>& fiches) { essai::ecrire_fiches(chemin, fiches); }
  // Reads every record back from disk through a new FichierClient on each call, so checks see what
  // was written rather than any state kept by fichier.
  QList<FicheClient> fiches() { return FichierClient(chemin).toutes(); }
};

// Results are 1-based positions in the list. The key is compared as a prefix after upper-casing,
// so "Le Val" (position 2), which holds "al" only inside, is left out.
TEST(Recherche, ByPrefixUpperCasedAndTrimmed) {
  const QList<FicheClient> f = {client(QStringLiteral("Alpha")), client(QStringLiteral("Le Val")),
                                client(QStringLiteral("ALBA")), client(QStringLiteral("Al")),
                                client(QStringLiteral("Bob"), {}, QStringLiteral("0512345678"))};
  // "AL" is a prefix of "ALPHA" (1), "ALBA" (3) and "AL" (4), giving {1, 3, 4}.
  EXPECT_EQ(rechercher(f, ChampOutil::Contact, QStringLiteral("al")), (QList<int>{1, 3, 4}));
  // A trailing space counts in the length compared: only "AL" itself.
  EXPECT_EQ(rechercher(f, ChampOutil::Contact, QStringLiteral("al ")), (QList<int>{4}));
  // The inner space stays in the key, and "05 12" is not a prefix of the stored "0512345678", so
  // nothing is found.
  EXPECT_TRUE(rechercher(f, ChampOutil::Telephone, QStringLiteral("05 12")).isEmpty());
  EXPECT_EQ(rechercher(f, ChampOutil::Telephone, QStringLiteral("0512")), (QList<int>{5}));
  // An empty key finds nothing rather than matching every record as an empty prefix would.
  EXPECT_TRUE(rechercher(f, ChampOutil::Contact, QString()).isEmpty());
}

// The wording follows the count: a closing full stop for zero, and a colon with a singular or
// plural noun otherwise.
TEST(Recherche, CountOfReferencesFoundAgreesInNumber) {
  EXPECT_EQ(texte_references_trouvees(0), QStringLiteral("Aucune référence trouvée."));
  EXPECT_EQ(texte_references_trouvees(1), QStringLiteral("1 référence trouvée :"));
  EXPECT_EQ(texte_references_trouvees(12), QStringLiteral("12 références trouvées :"));
}

TEST_F(Outils, SerialAndPerCompanyReplacement) {
  remplir({client(QStringLiteral("a"), QStringLiteral("alpha"), QStringLiteral("0511111111")),
           client(QStringLiteral("b"), QStringLiteral("ALPHA")),
           client(QStringLiteral("c"), QStringLiteral(" Alpha ")),
           client(QStringLiteral("d"), QStringLiteral("ALPHA SA"), QStringLiteral("0511111111"))});
  // Company values are upper-cased as typed.
  EXPECT_EQ(valeur_remplacement(ChampOutil::Societe, QStringLiteral("Alpha SA"), false),
            QStringLiteral("ALPHA SA"));
  // Telephone values are filled with '*' up to ten characters: four digits plus six stars.
  EXPECT_EQ(valeur_remplacement(ChampOutil::Telephone, QStringLiteral("0512"), false),
            QStringLiteral("0512******"));
  EXPECT_EQ(valeur_remplacement(ChampOutil::Fax, QStringLiteral("0512"), false), QStringLiteral("0512"));
  // The fax gets the same padding only when the third argument is true.
  EXPECT_EQ(valeur_remplacement(ChampOutil::Fax, QStringLiteral("0512"), true), QStringLiteral("0512******"));

  // The key matches "alpha", "ALPHA" and " Alpha " after upper-casing and trimming, but not "ALPHA
  // SA": the whole value is compared, not a prefix. That makes three lines, yet all four records
  // end up with ALPHA SA.
  IssueRemplacement r = remplacer_en_serie(fichier, ChampOutil::Societe, QStringLiteral("ALPHA"),
                                           QStringLiteral("ALPHA SA"));
  ASSERT_TRUE(r.resultat.ok);
  ASSERT_EQ(r.lignes.size(), 3);
  EXPECT_EQ(r.lignes[0].ligne.societe, QStringLiteral("alpha"));  // shown as before
  for (int i = 0; i < 4; ++i) EXPECT_EQ(fiches()[i].societe, QStringLiteral("ALPHA SA"));

  // The key with a space still finds both records stored as 0511111111. The spaced search key at
  // the start of the search test found nothing, so search and replacement compare telephone keys
  // differently.
  r = remplacer_en_serie(fichier, ChampOutil::Telephone, QStringLiteral("05 11111111"),
                         valeur_remplacement(ChampOutil::Telephone, QStringLiteral("0512"), false));
  EXPECT_EQ(r.lignes.size(), 2);
  EXPECT_EQ(fiches()[0].telephone, QStringLiteral("0512******"));
  EXPECT_EQ(fiches()[3].telephone, QStringLiteral("0512******"));

  // The lower-case company key finds all four records, which now share ALPHA SA, and sets the
  // e-mail on each.
  r = remplacer_par_societe(fichier, ChampOutil::Email, QStringLiteral("alpha sa"),
                            QStringLiteral("ACHATS@ALPHA.FR"));
  EXPECT_EQ(r.lignes.size(), 4);
  EXPECT_EQ(r.lignes[0].ligne.email, QStringLiteral("ACHATS@ALPHA.FR"));  // shown as after
  EXPECT_EQ(fiches()[2].email, QStringLiteral("ACHATS@ALPHA.FR"));
  // No field chosen (the contact is not offered): nothing matches, nothing is written.
  const QByteArray avant = lire(chemin);
  // Contact is not a field this replacement offers, so the call must match nothing and leave the
  // file's bytes untouched.
  r = remplacer_par_societe(fichier, ChampOutil::Contact, QStringLiteral("ALPHA SA"), QStringLiteral("X"));
  EXPECT_TRUE(r.lignes.isEmpty());
  EXPECT_EQ(lire(chemin), avant);
}

// The values are upper-cased as far as the file's Windows-1252 bytes go: a letter whose
// capital has no byte there stays as typed instead of being refused or spelt otherwise.
TEST_F(Outils, ReplacementUpperCasesWithinWindows1252) {
  // Pairs of typed text and the expected result, both given as UTF-8 and converted to QString.
  const struct {
    const char* saisie;
    const char* attendu;
  } cas[] = {{"µ", "µ"}, {"ß", "ß"}, {"ƒ", "ƒ"}, {"à", "À"}, {"œ", "Œ"}, {"ÿ", "Ÿ"},
             {"š", "Š"}, {"ž", "Ž"}, {"þ", "Þ"}, {"é", "É"}, {"z", "Z"}, {"É1-x", "É1-X"}};
  // Each value goes through the Contact field without padding. The failure message names the input
  // that went wrong.
  for (const auto& c : cas) {
    EXPECT_EQ(valeur_remplacement(ChampOutil::Contact, QString::fromUtf8(c.saisie), false),
              QString::fromUtf8(c.attendu))
        << c.saisie;
  }
  remplir({client(QStringLiteral("Anne")), client(QStringLiteral("Bob"), QStringLiteral("Straße"))});
  // The built value keeps µ and ß, whose capitals are outside Windows-1252, and capitalises the
  // other letters.
  IssueRemplacement r = remplacer_en_serie(
      fichier, ChampOutil::Contact, QStringLiteral("anne"),
      valeur_remplacement(ChampOutil::Contact, QStringLiteral("Anne µ Straße"), false));
  ASSERT_TRUE(r.resultat.ok) << r.resultat.message.toStdString();
  EXPECT_EQ(fiches()[0].contact, QStringLiteral("ANNE µ STRAßE"));
  // The key is upper-cased the same way: the company as stored is found again, and a spelling
  // with SS is another name.
  r = remplacer_en_serie(fichier, ChampOutil::Societe, QStringLiteral("STRASSE"), QStringLiteral("X"));
  // "STRASSE" is a different string from the stored "Straße", so no record matches.
  EXPECT_TRUE(r.lignes.isEmpty());
  // "straße" upper-cases to "STRAßE", the same as the stored company upper-cased, so record 2 is
  // found.
  r = remplacer_en_serie(fichier, ChampOutil::Societe, QStringLiteral("straße"),
                         valeur_remplacement(ChampOutil::Societe, QStringLiteral("straße gmbh"), false));
  ASSERT_EQ(r.lignes.size(), 1);
  EXPECT_EQ(fiches()[1].societe, QStringLiteral("STRAßE GMBH"));
}

// Each record becomes one CRLF-ended line: the contact first, then labelled fields joined by " ##
// ". Fields left empty are omitted, as Bob's line shows with its fax only. The whole text is
// encoded in Windows-1252.
TEST_F(Outils, TextExportAndStatistics) {
  FicheClient a = client(QStringLiteral("Hélène"), QStringLiteral("Société A"), QStringLiteral("0547281936"));
  a.email = QStringLiteral("h@a.fr");
  a.prefixe = QStringLiteral("0");
  FicheClient b = client(QStringLiteral("Bob"));
  b.fax = QStringLiteral("0547281937");
  b.pays.clear();
  remplir({a, b});
  EXPECT_EQ(texte_export(fiches()),
            vers_cp1252(QStringLiteral("Hélène ## Société: Société A ## Téléphone: 0547281936 ## "
                                       "E-Mail: h@a.fr ## Pays: 000\r\nBob ## Fax: 0547281937\r\n")));
  // The export path is the customer file's path with its extension changed to .txt, in the same
  // directory.
  const QString txt = chemin_export(chemin);
  EXPECT_EQ(txt, dossier.filePath(QStringLiteral("orifexclient.txt")));
  ASSERT_TRUE(exporter(fichier, txt).ok);
  EXPECT_EQ(lire(txt), texte_export(fiches()));
  // Writing into a directory that does not exist must report a failure.
  EXPECT_FALSE(exporter(fichier, dossier.filePath(QStringLiteral("absent/x.txt"))).ok);

  // Exactly one of the two records fills each of these fields, hence counts of 1. Bob's cleared
  // country keeps the country count at 1.
  const Statistiques s = statistiques(fichier);
  EXPECT_EQ(s.references, 2);
  EXPECT_EQ(s.societes, 1);
  EXPECT_EQ(s.telephones, 1);
  EXPECT_EQ(s.fax, 1);
  EXPECT_EQ(s.emails, 1);
  EXPECT_EQ(s.pays, 1);
  // An exact byte count, so it changes if the way ecrire_fiches encodes two records changes.
  EXPECT_EQ(s.taille, 618);
  // Thousands are grouped with spaces. Zero takes the singular "octet".
  EXPECT_EQ(texte_taille(12360), QStringLiteral("12 360 octets"));
  EXPECT_EQ(texte_taille(0), QStringLiteral("0 octet"));
  EXPECT_EQ(texte_taille(1234567), QStringLiteral("1 234 567 octets"));
  // The double spaces after "Le" and around "à" are part of the expected text.
  EXPECT_EQ(texte_modification(QDateTime(QDate(2026, 12, 12), QTime(8, 5))),
            QStringLiteral("Le  Samedi 12 Décembre 2026  à  08h05"));

  // An empty customer file exports to an empty text file and still succeeds.
  remplir({});
  ASSERT_TRUE(exporter(fichier, txt).ok);
  EXPECT_EQ(lire(txt), QByteArray());
  EXPECT_EQ(statistiques(fichier).references, 0);
}

TEST_F(Outils, SaveAndRestoreThroughATemporaryFile) {
  remplir({client(QStringLiteral("Alpha")), client(QStringLiteral("Bravo"))});
  QTemporaryDir support;
  const QString copie = support.filePath(QStringLiteral("orifexclient.fic"));
  ASSERT_TRUE(copier_fichier(chemin, copie).ok);
  EXPECT_EQ(lire(copie), lire(chemin));
  // Only the file name is returned, not the full path.
  EXPECT_EQ(premier_fichier_fic(support.path()), QStringLiteral("orifexclient.fic"));
  // The alternative name puts "_2" before the extension.
  EXPECT_EQ(nom_restauration_bis(QStringLiteral("orifexclient.fic")), QStringLiteral("orifexclient_2.fic"));

  remplir({client(QStringLiteral("Charlie"))});
  const QByteArray courant = lire(chemin);
  // A failed restore (the source vanished) leaves the file as it was.
  EXPECT_FALSE(copier_fichier(support.filePath(QStringLiteral("absent.fic")), chemin).ok);
  EXPECT_EQ(lire(chemin), courant);
  // Restoring from the saved copy brings back its two records in place of Charlie.
  ASSERT_TRUE(copier_fichier(copie, chemin).ok);
  EXPECT_EQ(fiches().size(), 2);
  // A medium that refuses writing is told apart.
  QDir().mkpath(support.filePath(QStringLiteral("protege")));
  QFile::setPermissions(support.filePath(QStringLiteral("protege")), QFile::ReadOwner | QFile::ExeOwner);
  const Resultat r = copier_fichier(chemin, support.filePath(QStringLiteral("protege/x.fic")));
  // Root ignores permission bits, so the refusal is only checked for other users.
  if (geteuid() != 0) {
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("protégée en écriture")));
  }
  // Write permission is given back so QTemporaryDir can delete the directory.
  QFile::setPermissions(support.filePath(QStringLiteral("protege")),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A restore reads its source (a removable volume, which may be slow) before it takes the
// customer file's lock, so that other programs' changes never wait for the read. The source
// here is a pipe whose writer looks for the lock at the moment the restore starts reading.
TEST_F(Outils, ARestoreReadsItsSourceBeforeTakingTheLock) {
  remplir({client(QStringLiteral("Charlie"))});
  QTemporaryDir support;
  const QString source = support.filePath(QStringLiteral("orifexclient.fic"));
  // Opening a FIFO for writing blocks until a reader opens it. The thread below therefore resumes
  // exactly when the restore starts reading.
  ASSERT_EQ(::mkfifo(QFile::encodeName(source).constData(), 0600), 0);
  const QByteArray restaure = FichierClient::encoder(client(QStringLiteral("Alpha"))) +
                              FichierClient::encoder(client(QStringLiteral("Bravo")));
  // Stays -1 if the writer never managed to open the pipe, which the check for 0 below also
  // rejects.
  std::atomic<int> verrou_pendant_lecture = -1;
  std::thread support_lent([&] {
    QFile tuyau(source);
    if (!tuyau.open(QIODevice::WriteOnly)) return;  // opens once the restore opens it to read
    // The lock file is looked for at the moment the restore opened its source.
    verrou_pendant_lecture = QFile::exists(chemin + QStringLiteral(".lock")) ? 1 : 0;
    // Holds the restore in a slow read before any data arrives.
    QThread::msleep(200);
    // The data is written here, and QFile closes at the end of the lambda, which gives the reader
    // end-of-file.
    tuyau.write(restaure);
  });
  const Resultat r = restaurer_fichier(source, chemin);
  support_lent.join();
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  // 0 means the lock file did not exist while the source was being read.
  EXPECT_EQ(verrou_pendant_lecture, 0);
  EXPECT_EQ(lire(chemin), restaure);
  // The lock is released once the restore is done.
  EXPECT_FALSE(QFile::exists(chemin + QStringLiteral(".lock")));
  // A source that cannot be read leaves the file as it was.
  EXPECT_FALSE(restaurer_fichier(support.filePath(QStringLiteral("absent.fic")), chemin).ok);
  EXPECT_EQ(lire(chemin), restaure);
}

TEST(ListeImprimee, LinesAtTheirColumnsAndNewPages) {
  QList<FicheClient> f;
  for (int i = 0; i < 200; ++i) f << client(QStringLiteral("C%1").arg(i), QStringLiteral("S"));
  // Height and width are passed swapped, so the page is landscape.
  impression::PageEnregistree page(impression::A4_HAUTEUR, impression::A4_LARGEUR);  // landscape
  ASSERT_TRUE(imprimer_liste(page, f));
  // The usable width is the page width less 1134 twips, centred. For a 16838-twip landscape A4
  // that is 15704 wide, starting at 567.
  const double w = page.largeur() - 1134;
  const double x0 = (page.largeur() - w) / 2;
  const impression::Trace* premier = page.trouver(QStringLiteral("C0"));
  ASSERT_NE(premier, nullptr);
  EXPECT_DOUBLE_EQ(premier->x, x0);
  EXPECT_DOUBLE_EQ(premier->y, 500);
  const impression::Trace* societe = page.trouver(QStringLiteral("S"));
  // The company column starts 20% of the usable width to the right.
  EXPECT_DOUBLE_EQ(societe->x, x0 + 0.2 * w);
  // Line pitch: 8 pt × 20 twips/pt × 1.15 × 1.5 = 276 twips.
  const double pas = std::round(1.5 * 8 * 1.15 * 20);
  EXPECT_DOUBLE_EQ(page.trouver(QStringLiteral("C1"))->y, 500 + pas);
  // 200 lines cannot fit on one page.
  EXPECT_GT(page.pages(), 1);
  for (const impression::Trace& t : page.traces()) {
    if (t.genre == impression::Trace::Genre::texte) {
      // Every text line, with its pitch, stays above the 1134-twip bottom margin.
      EXPECT_LE(t.y + pas, page.hauteur() - 1134);
    }
  }
}

// Long web pages, e-mails and countries stay in their columns, with the fixed metrics and
// with the printer's fonts: no value runs over the next one.
TEST(ListeImprimee, LongValuesStayInTheirColumns) {
  FicheClient c = client(QStringLiteral("Jean-Baptiste de La Fontaine-Martin"),
                         QStringLiteral("SOUPAPES ET ROBINETTERIE INDUSTRIELLE DU SUD-OUEST"),
                         QStringLiteral("+33 (0)5 56 12 34 56 78"));
  c.fax = QStringLiteral("+33 (0)5 56 12 34 56 79");
  c.adresse = QStringLiteral("Zone industrielle des Grands Champs, 12 avenue de la Robinetterie");
  c.page_web = QStringLiteral("https://www.soupapes-robinetterie-industrielle.example.com/contact");
  c.email = QStringLiteral("service.commercial.export@soupapes-robinetterie.example.com");
  c.pays = QStringLiteral("République fédérale d'Allemagne");
  // The same record is laid out with fixed metrics and then with the printer's real font metrics.
  for (const bool reelles : {false, true}) {
    impression::PageEnregistree page(impression::A4_HAUTEUR, impression::A4_LARGEUR);
    page.metriques_reelles(reelles);
    ASSERT_TRUE(imprimer_liste(page, {c}));
    QList<impression::Trace> textes;
    for (const impression::Trace& t : page.traces())
      if (t.genre == impression::Trace::Genre::texte) textes << t;
    // Exactly eight text traces are expected. Each must end (x2) before the next one starts.
    ASSERT_EQ(textes.size(), 8);
    for (int i = 0; i + 1 < textes.size(); ++i)
      EXPECT_LT(textes[i].x2, textes[i + 1].x) << reelles << " " << textes[i].texte.toStdString();
    // The last column must end within half the margin from the right edge.
    EXPECT_LE(textes.last().x2, page.largeur() - 1134 / 2.0);
  }
}

TEST(ListeImprimee, TwoHundredRecordsToAPdfAcrossPages) {
  QList<FicheClient> f;
  for (int i = 0; i < 200; ++i) {
    // Nine companies repeat across the records. Phones are "05" plus the index padded to eight
    // digits.
    FicheClient c = client(QStringLiteral("Contact n° %1").arg(i), QStringLiteral("Société %1").arg(i % 9),
                           QStringLiteral("05%1").arg(i, 8, 10, QLatin1Char('0')));
    c.email = QStringLiteral("c%1@exemple.fr").arg(i);
    f << c;
  }
  QTemporaryDir d;
  const QString pdf = d.filePath(QStringLiteral("liste.pdf"));
  const IssueImpression r = imprimer_pdf(pdf, QStringLiteral("Fichier client"),
                                         [&f](impression::Page& p) { return imprimer_liste(p, f); });
  ASSERT_EQ(r.resultat, ResultatImpression::imprime) << r.message.toStdString();
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  // When pdfinfo is absent or does not finish within 10 s, the page count cannot be checked and
  // the test is skipped.
  if (!info.waitForFinished(10000)) GTEST_SKIP() << "pdfinfo is missing";
  const QString sortie = QString::fromUtf8(info.readAllStandardOutput());
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(sortie);
  ASSERT_TRUE(m.hasMatch()) << sortie.toStdString();
  // A4 portrait (16838 twips high): Liberation Sans 8 pt is 184 twips high, so lines 276 twips
  // apart from y = 500 while y + 276 <= 16838 - 1134: 55 lines a page, 200 lines on 4 pages.
  EXPECT_EQ(m.captured(1).toInt(), 4);
}

TEST(Liens, OnlyWebAndMailAddresses) {
  // Surrounding spaces are trimmed.
  EXPECT_EQ(adresse_web(QStringLiteral(" http://www.exemple.fr ")).toString(),
            QStringLiteral("http://www.exemple.fr"));
  // A bare host gets the http scheme.
  EXPECT_EQ(adresse_web(QStringLiteral("www.exemple.fr")).scheme(), QStringLiteral("http"));
  // Other schemes, a plain path, a scheme with no host and an empty string all give an invalid
  // URL.
  for (const char* refuse : {"file:///etc/passwd", "javascript:alert(1)", "/bin/sh", "http://", ""}) {
    EXPECT_FALSE(adresse_web(QLatin1String(refuse)).isValid()) << refuse;
  }
  EXPECT_EQ(adresse_mail(QStringLiteral("a@b.fr")).toString(), QStringLiteral("mailto:a@b.fr"));
  // An address carrying a query is refused.
  EXPECT_FALSE(adresse_mail(QStringLiteral("a@b.fr?attach=/etc/passwd")).isValid());

  // The prefix is put in front and the dashes are dropped. Without a prefix, the number is
  // returned unchanged, dashes included.
  EXPECT_EQ(numero_a_composer(QStringLiteral("05-12-34-56-78"), QStringLiteral("0")),
            QStringLiteral("00512345678"));
  EXPECT_EQ(numero_a_composer(QStringLiteral("05-12-34-56-78"), QString()),
            QStringLiteral("05-12-34-56-78"));
  // The dial command is ATDT, the digits without dashes, ';' and a carriage return.
  EXPECT_EQ(commande_numerotation(QStringLiteral("05-12-34-56-78")), QByteArray("ATDT0512345678;\r"));
  // Commas, '*' and '#' are accepted. A number holding ';' and letters is refused, as are one with
  // a space and carriage return and an empty one.
  EXPECT_TRUE(numero_composable(QStringLiteral("0,05*12#")));
  EXPECT_FALSE(numero_composable(QStringLiteral("0512;ATZ")));
  EXPECT_FALSE(numero_composable(QStringLiteral("05 12\r")));
  EXPECT_FALSE(numero_composable(QString()));
}

// A pseudo-terminal standing in for the modem: the test writes its answers on the master side.
class ModemFactice {
 public:
  // The slave name is kept only if opening, granting and unlocking all succeed, so ok() is false
  // otherwise. The master is made non-blocking so recu() can drain it without waiting.
  ModemFactice() {
    maitre_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (maitre_ >= 0 && grantpt(maitre_) == 0 && unlockpt(maitre_) == 0) {
      esclave_ = QString::fromLocal8Bit(ptsname(maitre_));
      fcntl(maitre_, F_SETFL, O_NONBLOCK);
    }
  }
  ~ModemFactice() {
    if (maitre_ >= 0) ::close(maitre_);
  }
  bool ok() const { return !esclave_.isEmpty(); }
  const QString& port() const { return esclave_; }
  // Everything written to the modem so far.
  QByteArray recu() {
    // Reads until read() returns 0 or fails, as it does with EAGAIN once nothing is pending. Data
    // accumulates in recu_, so each call returns everything since the last oublier().
    char b[256];
    for (;;) {
      const ssize_t n = ::read(maitre_, b, sizeof b);
      if (n <= 0) break;
      recu_.append(b, n);
    }
    return recu_;
  }
  // Forgets what came so far (the terminal's echo of what was written before the port was
  // opened in raw mode).
  void oublier() {
    // Drains what is pending before clearing, so those bytes never show up later.
    recu();
    recu_.clear();
  }
  // The whole answer must be written in one call.
  void repondre(const QByteArray& texte) { ASSERT_EQ(::write(maitre_, texte.data(), texte.size()), texte.size()); }
  // Answers `texte` once the dial command has come.
  void repondre_apres_commande(const QByteArray& texte) {
    // Polls every 5 ms for up to 5 s. qWait runs the event loop so the dialler can send its
    // command, and the answer is written even after the wait runs out.
    QElapsedTimer t;
    t.start();
    while (!recu().contains("ATDT") && t.elapsed() < 5000) QTest::qWait(5);
    repondre(texte);
  }

 private:
  // Stays -1 if posix_openpt fails, so the destructor closes nothing.
  int maitre_ = -1;
  QString esclave_;
  QByteArray recu_;
};

TEST(Modem, ResultCodesAreWholeLines) {
  const struct {
    const char* reponse;
    std::optional<IssueNumerotation> issue;
  } cas[] = {{"\r\nOK\r\n", IssueNumerotation::Decroche},
             {"ATDT0512;\r\r\nok\r", IssueNumerotation::Decroche},
             {"\r\n  OK  \n", IssueNumerotation::Decroche},
             {"\r\nTOKEN RING\r\n", std::nullopt},
             {"\r\nBROKEN\r\nLOOKUP\r\n", std::nullopt},
             {"\r\nOK", std::nullopt},  // not ended yet
             {"\r\nNO CARRIERS\r\n", std::nullopt},
             {"\r\nBUSY\r\n", IssueNumerotation::Occupe},
             {"\r\nNO DIALTONE\r\n", IssueNumerotation::PasDeTonalite},
             {"\r\nERROR\r\n", IssueNumerotation::PasDeTonalite},
             {"", std::nullopt}};
  for (const auto& c : cas) {
    // The reply is percent-encoded in the failure message so CR and LF are visible.
    EXPECT_EQ(issue_reponse_modem(QByteArray(c.reponse)), c.issue) << QByteArray(c.reponse).toPercentEncoding().toStdString();
  }
}

TEST(Modem, DialsThePseudoTerminalAndReadsItsAnswers) {
  const struct {
    const char* nom;
    QByteArray reponse;  // empty: silent
    IssueNumerotation issue;
  } cas[] = {{"OK after other text", "ATDT0512345678;\r\r\nOK\r\n", IssueNumerotation::Decroche},
             {"busy", "\r\nBUSY\r\n", IssueNumerotation::Occupe},
             {"no dial tone", "\r\nNO DIALTONE\r\n", IssueNumerotation::PasDeTonalite},
             {"silent", "", IssueNumerotation::DelaiDepasse},
             {"OK inside a word", "\r\nTOKEN RING\r\n", IssueNumerotation::DelaiDepasse}};
  for (const auto& c : cas) {
    ModemFactice modem;
    // GTEST_SKIP leaves the whole test, so no case runs without a pseudo-terminal.
    if (!modem.ok()) GTEST_SKIP() << "no pseudo-terminal on this system";
    Numerotation n;
    n.definir_delais(20, 300);
    QSignalSpy fin(&n, &Numerotation::termine);
    ASSERT_TRUE(n.composer(modem.port(), QStringLiteral("05-12-34-56-78")));
    // Drops the terminal's echo so recu() later holds only what the dialler sent.
    modem.oublier();
    // An OK sent before the dial command must not end the call as answered.
    modem.repondre("OK\r\n");  // said before the command: not the answer
    EXPECT_TRUE(n.en_cours());
    // A second dial is refused while one is in progress.
    EXPECT_FALSE(n.composer(modem.port(), QStringLiteral("01")));  // no second dial
    if (!c.reponse.isEmpty()) modem.repondre_apres_commande(c.reponse);
    ASSERT_TRUE(fin.wait(3000)) << c.nom;
    EXPECT_EQ(fin.at(0).at(0).value<IssueNumerotation>(), c.issue) << c.nom;
    // Only an answered call stays active until raccrocher(). Every other result ends the call by
    // itself.
    if (c.issue == IssueNumerotation::Decroche) {
      EXPECT_TRUE(n.en_cours());
      n.raccrocher();
    }
    EXPECT_FALSE(n.en_cours()) << c.nom;
    // Gives the final bytes time to reach the master before they are read.
    QTest::qWait(20);
    const QByteArray envoye = modem.recu();
    // Whatever the result, exactly one dial command is sent and the exchange ends with the hang-up
    // command ATH0.
    EXPECT_TRUE(envoye.startsWith("ATDT0512345678;\r")) << c.nom << " " << envoye.toStdString();
    EXPECT_TRUE(envoye.endsWith("ATH0\r")) << c.nom << " " << envoye.toStdString();
    EXPECT_EQ(envoye.count("ATDT"), 1) << c.nom;
  }

  ModemFactice modem;
  Numerotation n;
  // Long delays, so the cancel below comes first.
  n.definir_delais(5000, 5000);
  QSignalSpy fin(&n, &Numerotation::termine);
  ASSERT_TRUE(n.composer(modem.port(), QStringLiteral("0512")));
  // termine is emitted during annuler() itself, since its size is checked without waiting, and no
  // dial command has been written.
  n.annuler();
  ASSERT_EQ(fin.size(), 1);
  EXPECT_EQ(fin.at(0).at(0).value<IssueNumerotation>(), IssueNumerotation::Annulee);
  EXPECT_FALSE(modem.recu().contains("ATDT"));

  // A port that cannot be opened and a number refused by numero_composable each end the dial at
  // once with their own result.
  n.composer(QStringLiteral("/dev/absent-tty"), QStringLiteral("0512"));
  EXPECT_EQ(fin.last().at(0).value<IssueNumerotation>(), IssueNumerotation::PortIndisponible);
  n.composer(modem.port(), QStringLiteral("0512;ATZ"));
  EXPECT_EQ(fin.last().at(0).value<IssueNumerotation>(), IssueNumerotation::NumeroInvalide);
}

}  // namespace
}  // namespace orifex::carnet
