// The address book without its windows: the record codec, the store and its failures, the
// settings, the views of the grid, the entry checks and the clipboard texts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "addressbook/boites.h"
#include "addressbook/carnet.h"
#include "addressbook/modele.h"
#include "addressbook/reglages.h"
#include "addressbook/saisie.h"
#include "common/cp1252.h"
#include "common/fichier_client.h"
#include "quotation/clients.h"
#include "tests/support/carnet_test.h"
#include "tests/support/outils_test.h"

namespace orifex::carnet {
namespace {

using essai::client;
using essai::lire;

// Replaces the file's whole content with the given bytes, because WriteOnly truncates. A failed
// open fails the test, but as an ASSERT inside a helper it returns only from this helper, so the
// caller goes on.
void ecrire(const QString& chemin, const QByteArray& octets) {
  QFile f(chemin);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(octets);
}

// Each test gets a fresh temporary folder holding the store and a tmp/oldtemp undo copy. The
// members depend on their declaration order: chemin and annulation are built from dossier, and
// fichier from both, so moving dossier below them would read it before construction.
class Carnet : public ::testing::Test {
 protected:
  QTemporaryDir dossier;
  QString chemin = dossier.filePath(QStringLiteral("orifexclient.fic"));
  QString annulation = dossier.filePath(QStringLiteral("tmp/oldtemp"));
  FichierCarnet fichier{chemin, annulation};
  // The undo copy's folder must exist before a deletion runs; a deletion whose undo copy cannot be
  // written deletes nothing.
  void SetUp() override { QDir().mkpath(dossier.filePath(QStringLiteral("tmp"))); }
  // Writes the records end to end with no separator, the way the codec lays them out. It bypasses
  // FichierCarnet, so a test can start from any content.
  void remplir(const QList<FicheClient>& fiches) {
    QByteArray o;
    for (const FicheClient& f : fiches) o += FichierClient::encoder(f);
    ecrire(chemin, o);
  }
  // Reads the contacts back through FichierClient, a reader separate from the store under test, in
  // file order.
  QStringList contacts() {
    QStringList r;
    for (const FicheClient& f : FichierClient(chemin).toutes()) r << f.contact;
    return r;
  }
};

TEST(CodecFiche, RoundTripKeepsAccentsWidthsAndPadding) {
  FicheClient f;
  f.contact = QStringLiteral("Hélène Müller");
  f.societe = QStringLiteral("Société des Œuvres ") + QString(40, QLatin1Char('x'));  // too long
  f.telephone = QStringLiteral("0547281936");
  f.fax = QStringLiteral("0547281937");
  f.email = QStringLiteral("helene@exemple.fr");
  f.page_web = QStringLiteral("http://www.exemple.fr");
  f.pays = QStringLiteral("003");
  f.prefixe = QStringLiteral("0");
  f.adresse = QStringLiteral("12, rue de l'Église");
  const QByteArray o = FichierClient::encoder(f);
  // TAILLE_FICHE_CLIENT is 309 here: one byte of "Z" after a record makes 310 bytes, and two
  // records make 618.
  ASSERT_EQ(o.size(), TAILLE_FICHE_CLIENT);
  // Byte offsets of the record, one byte per character, blank-padded, no separator.
  EXPECT_EQ(o.mid(0, 50), vers_cp1252(f.contact).leftJustified(50, ' '));
  // Offset 1 is the second character of "Hélène", so the accent takes a single byte rather than a
  // UTF-8 pair.
  EXPECT_EQ(static_cast<unsigned char>(o.at(1)), 0xE9);  // é in Windows-1252
  // The company is longer than its 30 bytes, so it is cut without padding rather than spilling
  // into the telephone field at 80.
  EXPECT_EQ(o.mid(50, 30), vers_cp1252(f.societe).left(30));
  // Ten digits in a 15-byte field leave five blanks of padding.
  EXPECT_EQ(o.mid(80, 15), QByteArray("0547281936     "));
  // The country "003" fills 245 to 247 and the outside-line digit "0" sits alone at 248, hence
  // "0030".
  EXPECT_EQ(o.mid(245, 4), QByteArray("0030"));
  // 249 + 60 = 309: the address is the last field and ends the record.
  EXPECT_EQ(o.mid(249, 60), vers_cp1252(f.adresse).leftJustified(60, ' '));

  const FicheClient relu = FichierClient::decoder(o);
  FicheClient attendu = f;
  // Only the cut company differs from what was encoded; every other field decodes to its original
  // text.
  attendu.societe = f.societe.left(30);
  EXPECT_EQ(relu, attendu);
  // Leading spaces are kept (such a contact is filed under no letter), trailing ones not.
  EXPECT_EQ(FichierClient::decoder(FichierClient::encoder(client(QStringLiteral("  Zoé ")))).contact,
            QStringLiteral("  Zoé"));
}

TEST_F(Carnet, CountsWholeRecordsAndAppendsOverAPartialOne) {
  // The store did not exist before this call; afterwards it is an empty file, so opening creates a
  // missing store.
  EXPECT_TRUE(fichier.ouvrir().ok);
  EXPECT_EQ(QFileInfo(chemin).size(), 0);
  EXPECT_EQ(fichier.nombre(), 0);
  EXPECT_TRUE(fichier.liste_societes().isEmpty());

  // nombre() counts whole records only: 310 bytes hold one, and the stray byte is not a second
  // one.
  ecrire(chemin, FichierClient::encoder(client(QStringLiteral("Alpha"))) + "Z");  // 310 bytes
  EXPECT_EQ(fichier.nombre(), 1);
  // The new record is written at offset 309, over the stray byte, giving 2 × 309 = 618 bytes and
  // not 619.
  ASSERT_TRUE(fichier.ajouter(client(QStringLiteral("Bravo"))).ok);
  EXPECT_EQ(QFileInfo(chemin).size(), 618);
  EXPECT_EQ(contacts(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Bravo")}));

  // A replacement names the record by its 1-based number together with the record expected there.
  ASSERT_TRUE(fichier.remplacer({1, client(QStringLiteral("Alpha"))}, client(QStringLiteral("Charlie"))).ok);
  EXPECT_EQ(contacts(), (QStringList{QStringLiteral("Charlie"), QStringLiteral("Bravo")}));
  // Record 3 lies past the two records in the file, so the replacement is refused and the size
  // stays 618.
  EXPECT_FALSE(fichier.remplacer({3, client(QStringLiteral("Delta"))}, client(QStringLiteral("Echo"))).ok);
  EXPECT_EQ(QFileInfo(chemin).size(), 618);
}

// A record that cannot be one refuses the file there, named by its number; every record before
// it stays readable, none after it is read: a country code that is not digits (it used to put
// the customer in the French list, or "1,5" and "-1" in the other), an outside-line digit that
// is not one, a field written longer than its width (which moves the codes of the records
// after it), a partial last record (it used to be dropped without a word).
TEST_F(Carnet, ARecordThatCannotBeOneRefusesTheFileNamingItAndKeepsThoseBefore) {
  const QByteArray alpha = FichierClient::encoder(client(QStringLiteral("Alpha"), QStringLiteral("A")));
  const QByteArray charlie =
      FichierClient::encoder(client(QStringLiteral("Charlie"), QStringLiteral("C")));
  // Overwrites the country field at 245 to 247 with exactly three bytes: a shorter code is padded
  // with blanks and a longer one is cut, so "" becomes three blanks and "7" becomes "7" and two
  // blanks.
  auto avec_pays = [](const QByteArray& code) {
    QByteArray f = FichierClient::encoder(client(QStringLiteral("Bravo"), QStringLiteral("B")));
    f.replace(245, 3, code.leftJustified(3, ' ', true));
    return f;
  };
  // Byte 248 holds the outside-line digit alone, so one character can be set there without
  // touching the country code.
  auto avec_prefixe = [](char p) {
    QByteArray f = FichierClient::encoder(client(QStringLiteral("Bravo"), QStringLiteral("B")));
    f[248] = p;
    return f;
  };
  // A 40-character company in its 30-character field, the web page filled in: every field
  // after it moves ten bytes on.
  FicheClient longue = client(QStringLiteral("Bravo"), QStringLiteral("B"));
  longue.page_web = QString(60, QLatin1Char('w'));
  QByteArray decalee = FichierClient::encoder(longue);
  // Ten bytes inserted where the company field ends push every later field ten bytes on, and the
  // record grows to 319. The bytes now at 245 come from the web page field, which is why the
  // reason quotes "www".
  decalee.insert(80, QByteArray(10, 'X'));
  // refusee is the 1-based number of the first record that is refused, and raison is a fragment
  // its message must contain. In the partial case, 309 + 309 + 5 bytes leave a five-byte third
  // record.
  const struct {
    const char* nom;
    QByteArray contenu;
    int refusee;
    const char* raison;
  } cas[] = {
      {"abc", alpha + avec_pays("abc") + charlie, 2, "code pays « abc »"},
      {"nan", alpha + avec_pays("nan") + charlie, 2, "code pays « nan »"},
      {"a line break", alpha + avec_pays("0\n0") + charlie, 2, "code pays « 0\\x0a0 »"},
      {"1,5", alpha + avec_pays("1,5") + charlie, 2, "code pays « 1,5 »"},
      {"-1", alpha + avec_pays("-1") + charlie, 2, "code pays « -1 »"},
      {"a leading blank", alpha + avec_pays(" 33") + charlie, 2, "code pays «  33 »"},
      {"a field too long", alpha + decalee + charlie, 2, "code pays « www »"},
      {"a partial last record", alpha + charlie + "Delta", 3, "5 octets au lieu de 309"},
      // The outside-line digit: a digit, "*", "#", "," or a blank, and nothing beside them.
      {"outside-line x", alpha + avec_prefixe('x') + charlie, 2, "préfixe « x »"},
      {"outside-line /", alpha + avec_prefixe('/') + charlie, 2, "préfixe « / »"},
      {"outside-line :", alpha + avec_prefixe(':') + charlie, 2, "préfixe « : »"},
      {"outside-line +", alpha + avec_prefixe('+') + charlie, 2, "préfixe « + »"},
      {"outside-line -", alpha + avec_prefixe('-') + charlie, 2, "préfixe « - »"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    // The same bytes go to disk so that the store and the quotation lists can be checked against
    // what lire_fiches says of them in memory.
    ecrire(chemin, c.contenu);
    const FichierClient::Lecture l = FichierClient::lire_fiches(c.contenu);
    EXPECT_EQ(l.refusee, c.refusee);
    EXPECT_TRUE(l.raison.contains(QString::fromUtf8(c.raison))) << l.raison.toStdString();
    QList<FicheClient> fiches;
    // Even when the result is a failure, the records before the refused one are handed back.
    const Resultat r = fichier.lire_tout(&fiches);
    EXPECT_FALSE(r.ok);
    // The message must give both the record's number and the store's path in the system's own
    // separators.
    EXPECT_TRUE(r.message.contains(QStringLiteral("à la fiche %1 :").arg(c.refusee)) &&
                r.message.contains(QDir::toNativeSeparators(chemin)))
        << r.message.toStdString();
    ASSERT_EQ(fiches.size(), c.refusee - 1);
    EXPECT_EQ(fiches.first().contact, QStringLiteral("Alpha"));
    // The quotation windows' lists read the same records, the French one no refused record.
    EXPECT_EQ(liste_clients(chemin, 0), QStringList(c.refusee > 2 ? QStringList{QStringLiteral("A"), QStringLiteral("C")} : QStringList{QStringLiteral("A")}));
    EXPECT_TRUE(liste_clients(chemin, 1).isEmpty());
  }
  // Codes in digits, a blank one (France), an outside-line digit or "*": every record reads.
  QByteArray bons = alpha + avec_pays("041") + avec_pays("") + avec_pays("7");
  // 309 + 248 is the outside-line byte of the second record.
  bons[TAILLE_FICHE_CLIENT + 248] = '*';
  const FichierClient::Lecture l = FichierClient::lire_fiches(bons);
  EXPECT_TRUE(l.ok()) << l.raison.toStdString();
  EXPECT_EQ(l.fiches.size(), 4);
  // "041" marks a customer abroad, three blanks a French one, and "7" a customer abroad.
  EXPECT_FALSE(l.fiches[1].france());
  EXPECT_TRUE(l.fiches[2].france());
  EXPECT_FALSE(l.fiches[3].france());
  // Each of the accepted outside-line characters is tried on its own, the blank included.
  for (const char p : QByteArray(" 0123456789*#,")) {
    const FichierClient::Lecture lu = FichierClient::lire_fiches(alpha + avec_prefixe(p));
    EXPECT_TRUE(lu.ok()) << "outside-line " << p << ": " << lu.raison.toStdString();
  }
  // A record decoded alone with a code that is not digits is no French customer.
  FicheClient abc = client(QStringLiteral("x"));
  abc.pays = QStringLiteral("abc");
  EXPECT_FALSE(abc.france());
}

TEST_F(Carnet, TheQuotationWindowListsWhatTheAddressBookWrote) {
  ASSERT_TRUE(fichier.ouvrir().ok);
  FicheClient france = client(QStringLiteral("Arnaud Dupont"), QStringLiteral("Vannes Sud"));
  france.prefixe = QStringLiteral("0");  // an outside-line digit keeps a French customer French
  // This customer has country code "003", so it belongs in the abroad list, and its outside-line
  // digit "9" does not change that.
  FicheClient etranger = client(QStringLiteral("Anke Schmidt"), QStringLiteral("Ventil GmbH"), {},
                                QStringLiteral("003"));
  etranger.prefixe = QStringLiteral("9");
  for (const FicheClient& f : {france, etranger, client(QStringLiteral("Alain Durand"), QStringLiteral("Étoile"))}) {
    ASSERT_TRUE(fichier.ajouter(f).ok);
  }
  // Étoile was added after Vannes Sud yet comes first, so the French list is not in file order.
  EXPECT_EQ(liste_clients(chemin, 0), (QStringList{QStringLiteral("Étoile"), QStringLiteral("Vannes Sud")}));
  EXPECT_EQ(liste_clients(chemin, 1), QStringList{QStringLiteral("Ventil GmbH")});
}

// Each list of company names picks its records and orders them its own way from one reader.
TEST_F(Carnet, CompanyNamesFollowTheListsOptions) {
  remplir({client(QStringLiteral("a"), QStringLiteral("Zeta")),
           client(QStringLiteral("b"), QStringLiteral(" éclair")),
           client(QStringLiteral("c")),
           client(QStringLiteral("d"), QStringLiteral("Zeta")),
           client(QStringLiteral("e"), QStringLiteral("Bern AG"), {}, QStringLiteral("041"))});
  // " éclair" keeps its leading blank as stored, so whether a list trims it can be seen in the
  // result.
  const QString E = QStringLiteral(" éclair");
  const QString Z = QStringLiteral("Zeta");
  const QString B = QStringLiteral("Bern AG");
  // The five ChoixSocietes values are given in order. As the row names show, they are the country
  // list (nullopt for all, 0 France, 1 abroad), trimming, dropping empty names, keeping one of
  // each name, and sorting.
  const struct {
    const char* liste;
    ChoixSocietes choix;
    QStringList attendu;
  } cas[] = {
      {"every record as stored", {std::nullopt, false, false, false, false}, {Z, E, {}, Z, B}},
      {"France, trimmed, empty kept", {0, true, false, false, false},
       {Z, QStringLiteral("éclair"), {}, Z}},
      {"abroad", {1, true, true, false, true}, {B}},
      {"France, trimmed, no empty, sorted", {0, true, true, false, true},
       {QStringLiteral("éclair"), Z, Z}},
      {"all, once each, sorted", {std::nullopt, false, true, true, true}, {E, B, Z}},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(societes_clients(chemin, c.choix), c.attendu) << c.liste;
  }
  // A missing store gives an empty list, and reading it does not create the file.
  EXPECT_TRUE(societes_clients(chemin + QStringLiteral(".absent"), {}).isEmpty());
  EXPECT_FALSE(QFile::exists(chemin + QStringLiteral(".absent")));
}

TEST_F(Carnet, CompanyListKeepsFirstFormAndWholeNames) {
  remplir({client(QStringLiteral("a"), QStringLiteral("Alpha")),
           client(QStringLiteral("b"), QStringLiteral("  alpha ")),
           client(QStringLiteral("c"), QStringLiteral("ALPHA SA")),
           client(QStringLiteral("d"), QStringLiteral("   ")),
           client(QStringLiteral("e"), QStringLiteral("Éole"))});
  // "  alpha " trimmed matches "Alpha" without regard to case, so only the first form stays.
  // "ALPHA SA" is a different whole name, and the all-blank company is left out.
  EXPECT_EQ(fichier.liste_societes(),
            (QStringList{QStringLiteral("Alpha"), QStringLiteral("ALPHA SA"), QStringLiteral("Éole")}));
}

TEST_F(Carnet, DeletionRenumbersKeepsAnUndoCopyAndMatchesWholeNumbers) {
  QList<FicheClient> fiches;
  for (int i = 1; i <= 12; ++i) fiches << client(QStringLiteral("C%1").arg(i));
  remplir(fiches);
  const QByteArray avant = lire(chemin);
  // No deletion has run yet, so there is no undo copy to restore.
  EXPECT_FALSE(fichier.annulation_possible());

  // Records 1 and 3 are each named by number along with the record expected there, and both are
  // removed in one call.
  ASSERT_TRUE(fichier.supprimer({{1, fiches[0]}, {3, fiches[2]}}).ok);
  // Twelve records minus two leave 10 × 309 = 3090 bytes.
  EXPECT_EQ(QFileInfo(chemin).size(), 10 * TAILLE_FICHE_CLIENT);
  // Record 1 goes, not records 10 to 12; the ones behind move up.
  EXPECT_EQ(contacts().mid(0, 3),
            (QStringList{QStringLiteral("C2"), QStringLiteral("C4"), QStringLiteral("C5")}));
  EXPECT_EQ(contacts().last(), QStringLiteral("C12"));
  // The undo copy holds the file byte for byte as it was before the deletion.
  EXPECT_EQ(lire(annulation), avant);

  ASSERT_TRUE(fichier.annulation_possible());
  ASSERT_TRUE(fichier.annuler().ok);
  EXPECT_EQ(lire(chemin), avant);
}

// A folder nobody can write to (for the superuser too, where the system allows it).
class DossierFige {
 public:
  // First takes away the owner's write permission and tries to write a probe file. If that still
  // works, as it can for the superuser, it removes the probe and sets the Linux immutable
  // attribute with chattr, then probes again. The folder counts as frozen only when a write is
  // really refused.
  explicit DossierFige(const QString& d) : d_(d) {
    QFile::setPermissions(d_, QFile::ReadOwner | QFile::ExeOwner);
    QFile essai(d_ + QStringLiteral("/essai"));
    if (essai.open(QIODevice::WriteOnly)) {
      essai.close();
      essai.remove();
      // QProcess::execute returns the exit code, or a negative value when the program cannot start
      // or crashes, so only 0 means the attribute was set.
      immuable_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), d_}) == 0;
      QFile encore(d_ + QStringLiteral("/essai"));
      fige_ = immuable_ && !encore.open(QIODevice::WriteOnly);
    } else {
      fige_ = true;
    }
  }
  // The attribute is cleared only if it was set here, and write permission comes back, so the
  // temporary folder can be removed afterwards.
  ~DossierFige() {
    if (immuable_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), d_});
    QFile::setPermissions(d_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  bool fige() const { return fige_; }

 private:
  QString d_;
  bool immuable_ = false;
  bool fige_ = false;
};

TEST_F(Carnet, AWriteFailureLeavesTheFileByteForByte) {
  const QString sous = dossier.filePath(QStringLiteral("fige"));
  QDir().mkpath(sous);
  // The store holds three records plus a seven-byte partial tail, so the check below also covers
  // bytes that no record owns.
  const QString c = sous + QStringLiteral("/orifexclient.fic");
  QByteArray o;
  for (const char* n : {"Alpha", "Bravo", "Charlie"}) o += FichierClient::encoder(client(QLatin1String(n)));
  o += "partial";
  ecrire(c, o);
  // Every call made on this store below works through a const object.
  const FichierCarnet f(c, annulation);
  {
    DossierFige fige(sous);
    if (!fige.fige()) GTEST_SKIP() << "this system lets the folder be written";
    // Appending, replacing and deleting are each tried once in the frozen folder. Each must fail
    // and say the file was left as it was.
    for (const Resultat& r : {f.ajouter(client(QStringLiteral("Delta"))),
                              f.remplacer({1, client(QStringLiteral("Alpha"))}, client(QStringLiteral("Delta"))),
                              f.supprimer({{2, client(QStringLiteral("Bravo"))}})}) {
      EXPECT_FALSE(r.ok);
      EXPECT_TRUE(r.message.contains(QStringLiteral("tel qu'il était"))) << r.message.toStdString();
      // A folder that refuses writing is no full disk.
      EXPECT_FALSE(r.message.contains(QStringLiteral("plein"))) << r.message.toStdString();
    }
    // The whole file, partial tail included, is unchanged after the three failures.
    EXPECT_EQ(lire(c), o);
  }
  // An undo copy that cannot be written: nothing is deleted.
  const FichierCarnet sans_copie(c, dossier.filePath(QStringLiteral("absent/oldtemp")));
  EXPECT_FALSE(sans_copie.supprimer({{1, client(QStringLiteral("Alpha"))}}).ok);
  EXPECT_EQ(lire(c), o);
  // An empty undo path is refused the same way.
  EXPECT_FALSE(FichierCarnet(c, QString()).supprimer({{1, client(QStringLiteral("Alpha"))}}).ok);
  EXPECT_EQ(lire(c), o);
  // A folder where the file should be is reported, not taken for a file.
  QDir().mkpath(dossier.filePath(QStringLiteral("dossier.fic")));
  // A folder at the store's path makes opening fail rather than being read as a file.
  EXPECT_FALSE(FichierCarnet(dossier.filePath(QStringLiteral("dossier.fic")), annulation).ouvrir().ok);
}

// A full disk and a write-protected medium call for different remedies: the message says which
// the system reported, in French, with the system's own text (English under the C locale)
// only as the detail.
TEST(EcritureCarnet, TheReasonOfAFailedWriteIsToldInFrench) {
  // EDQUOT, an exceeded quota, counts as a full disk. EACCES and EPERM count as write protection.
  // Any other code, such as EIO, gets the general wording.
  const struct {
    int code;
    const char* attendu;
  } cas[] = {{ENOSPC, "le disque est plein"},
             {EDQUOT, "le disque est plein"},
             {EROFS, "protégé en écriture"},
             {EACCES, "protégé en écriture"},
             {EPERM, "protégé en écriture"},
             {EIO, "le système a refusé l'écriture"}};
  for (const auto& c : cas) {
    const QString r = raison_ecriture(c.code);
    EXPECT_TRUE(r.contains(QString::fromUtf8(c.attendu))) << r.toStdString();
    // The system's text, decoded from the local 8-bit encoding, closes the message in parentheses.
    EXPECT_TRUE(r.endsWith(QStringLiteral(" (système : %1)")
                               .arg(QString::fromLocal8Bit(std::strerror(c.code)))))
        << r.toStdString();
  }
}

TEST(ReglagesCarnet, DefaultsFirstUseRewriteAndPrefix) {
  test::Environnement env{QString()};
  const FichierIni ini(chemin_reglages());
  EXPECT_TRUE(chemin_reglages().startsWith(env.configuration()));
  // With no settings file yet, every value is a default.
  ReglagesCarnet r = lire_reglages(ini);
  EXPECT_EQ(r.rapports[0], 130);
  EXPECT_EQ(r.rapports[7], 80);
  EXPECT_EQ(r.alignements[3], QLatin1Char('<'));
  EXPECT_EQ(r.largeur, 800);
  EXPECT_TRUE(r.sons && r.logo_visible && r.logo_anime);
  EXPECT_EQ(r.tri, 0);
  EXPECT_FALSE(r.couleur_fond.has_value());

  // No file: the four first-use lines.
  ASSERT_TRUE(verifier_premier_usage(ini).ok);
  // These are the lines first-use writes, separated by CRLF.
  const QByteArray premier("[annuaire_clients]\r\npremier =0\r\n[annuaire]\r\nprefix=\r\n");
  EXPECT_EQ(lire(ini.chemin()), premier);
  // Hand-edited keys stay until the entry form has been opened once, and after: the first-use
  // check adds only the first-use keys a file lacks.
  const QByteArray a_la_main = "[Options]\r\nShowLogo=2\r\nSortBy=99\r\nBackColor=255\r\n"
                               "[Columns]\r\nCol2Align=>\r\n";
  ecrire(ini.chemin(), premier + a_la_main);
  r = lire_reglages(ini);
  // Only one value counts as on, so 2 reads as off.
  EXPECT_FALSE(r.logo_visible);  // 2 counts as off
  EXPECT_EQ(r.tri, 99);
  EXPECT_EQ(r.couleur_fond, 255u);
  EXPECT_EQ(r.alignements[2], QLatin1Char('>'));
  // The file already has every first-use key, so the check writes nothing.
  ASSERT_TRUE(verifier_premier_usage(ini).ok);
  EXPECT_EQ(lire(ini.chemin()), premier + a_la_main);
  ecrire(ini.chemin(), a_la_main);
  ASSERT_TRUE(verifier_premier_usage(ini).ok);
  // When the first-use keys are missing, they are added after the existing content, and the
  // hand-edited lines stay in front.
  EXPECT_EQ(lire(ini.chemin()), a_la_main + premier);
  ecrire(ini.chemin(), premier + a_la_main);

  // The first call answers true and records that in the file, so the next call answers false.
  EXPECT_TRUE(question_prefixe_due(ini));
  EXPECT_FALSE(question_prefixe_due(ini));
  ecrire(ini.chemin(), lire(ini.chemin()) + "[Options]\r\nShowLogo=0\r\n");
  ASSERT_TRUE(verifier_premier_usage(ini).ok);
  EXPECT_FALSE(lire_reglages(ini).logo_visible);  // kept once premier is 1

  // The prefix: empty stays empty (stored as a space), a missing key is no prefix.
  EXPECT_EQ(lire_prefixe(ini), QString());
  ASSERT_TRUE(ecrire_prefixe(ini, QString()).ok);
  EXPECT_EQ(lire_prefixe(ini), QString());
  ASSERT_TRUE(ecrire_prefixe(ini, QStringLiteral("0")).ok);
  EXPECT_EQ(lire_prefixe(ini), QStringLiteral("0"));
  // Here the file holds only the first-use key, with no prefix key at all.
  ecrire(ini.chemin(), "[annuaire_clients]\r\npremier=1\r\n");
  EXPECT_EQ(lire_prefixe(ini), QString());
  // Filtering keeps digits, "*", "#" and "," and drops everything else, so "a9" becomes "9".
  // Unlike the record field, the blank is dropped too.
  EXPECT_EQ(filtrer_prefixe(QStringLiteral("a9")), QStringLiteral("9"));
  for (const QString& p : {QStringLiteral("*"), QStringLiteral("#"), QStringLiteral(",")}) {
    EXPECT_EQ(filtrer_prefixe(p), p);
  }
  for (const QString& p : {QStringLiteral("x"), QStringLiteral(";"), QStringLiteral(" "),
                           QStringLiteral("é")}) {
    EXPECT_EQ(filtrer_prefixe(p), QString()) << p.toStdString();
  }
}

TEST(VuesCarnet, PhonePattern) {
  const struct {
    const char* stocke;
    const char* affiche;
  } cas[] = {{"0512345678", "05-12-34-56-78"}, {"123", "00-00-00-01-23"}, {"0", "00-00-00-00-00"},
             {"", ""}, {"05*1234567", "05*1234567"}, {"123456789012", "1234-56-78-90-12"}};
  for (const auto& c : cas) {
    EXPECT_EQ(motif_telephone(QLatin1String(c.stocke)), QLatin1String(c.affiche)) << c.stocke;
  }
  // Zero gets its own sentence, and the plural starts at two.
  EXPECT_EQ(texte_nombre_references(0), QStringLiteral("Aucune référence."));
  EXPECT_EQ(texte_nombre_references(1), QStringLiteral("1 référence :"));
  EXPECT_EQ(texte_nombre_references(7), QStringLiteral("7 références :"));
}

class Vues : public ::testing::Test {
 protected:
  ModeleFiches modele;
  VueFiches vue;
  // The seven records are numbered 1 to 7 in this order, which is what the number column shows.
  // Record 4 has a twelve-character phone and a short fax.
  void SetUp() override {
    FicheClient longue = client(QStringLiteral("bernard"), QStringLiteral("Alpha"),
                                QStringLiteral("003312345678"));
    longue.fax = QStringLiteral("0147");
    FicheClient chiffre = client(QStringLiteral("3M France"), QStringLiteral("  "),
                                 QStringLiteral("0512345678"));
    modele.definir({client(QStringLiteral("Bravo"), QStringLiteral("Zulu"), QStringLiteral("0512345678")),
                    client(QStringLiteral("Éric"), QStringLiteral("alpha ")),
                    client(QStringLiteral(" Bob"), QStringLiteral("ALPHA")), longue, chiffre,
                    client(QStringLiteral("Anna"), QString(), QStringLiteral("123")),
                    client(QStringLiteral("Benoit"), QStringLiteral("ALPHA SA"))});
    // The grid reads through vue, which filters and sorts the records in modele. The sort is set
    // on column 0 in ascending order.
    vue.setSourceModel(&modele);
    vue.definir_tri(0, 0);
  }
  // Reads the shown text of column c, row by row, in the view's current order.
  QStringList colonne(int c) {
    QStringList r;
    for (int i = 0; i < vue.rowCount(); ++i) r << vue.cellule(i, c);
    return r;
  }
};

// The column alignments of the settings reach the cells and the headers alike.
TEST_F(Vues, ColumnsAlignAsTheSettingsSay) {
  // There is one character per column: '^' centres, '>' aligns right and '<' aligns left. A column
  // left at the default QChar is aligned left.
  std::array<QChar, 9> a{};
  a[ColContact] = QLatin1Char('^');
  a[ColSociete] = QLatin1Char('>');
  a[ColTelephone] = QLatin1Char('<');
  vue.definir_alignements(a);
  vue.afficher_lettre(QStringLiteral("B"));
  const auto cellule = [&](int c) {
    return vue.data(vue.index(0, c), Qt::TextAlignmentRole).value<Qt::Alignment>();
  };
  const auto entete = [&](int c) {
    return vue.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
  };
  const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
  const Qt::Alignment droite = Qt::AlignRight | Qt::AlignVCenter;
  const Qt::Alignment gauche = Qt::AlignLeft | Qt::AlignVCenter;
  EXPECT_EQ(cellule(ColContact), centre);
  EXPECT_EQ(entete(ColContact), centre);
  EXPECT_EQ(cellule(ColSociete), droite);
  EXPECT_EQ(entete(ColSociete), droite);
  EXPECT_EQ(cellule(ColTelephone), gauche);
  EXPECT_EQ(entete(ColFax), gauche);  // unset: left
  EXPECT_EQ(vue.data(vue.index(0, ColContact)).toString(), QStringLiteral("Benoit"));
}

TEST_F(Vues, LetterTabsFileByTheFirstStoredCharacter) {
  vue.afficher_lettre(QStringLiteral("B"));
  // Case counts in the sort: upper case before lower case.
  EXPECT_EQ(colonne(ColContact), (QStringList{QStringLiteral("Benoit"), QStringLiteral("Bravo"),
                                              QStringLiteral("bernard")}));
  // The number column gives each row's place in the file: Benoit is 7, Bravo 1 and bernard 4.
  EXPECT_EQ(colonne(ColNumero), (QStringList{QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("4")}));
  // The pattern, and a long phone as stored with its fax, padding kept.
  EXPECT_EQ(vue.cellule(1, ColTelephone), QStringLiteral("05-12-34-56-78"));
  EXPECT_EQ(vue.cellule(2, ColTelephone), QStringLiteral("003312345678   "));
  EXPECT_EQ(vue.cellule(2, ColFax), QStringLiteral("0147           "));
  vue.afficher_lettre(QStringLiteral("E"));
  // Éric starts with É and " Bob" with a blank, so neither has a letter tab.
  EXPECT_EQ(vue.rowCount(), 0);  // an accented initial is under no tab, nor a leading space
  vue.afficher_lettre(QStringLiteral("0-9"));
  EXPECT_EQ(colonne(ColContact), (QStringList{QStringLiteral("3M France")}));
  EXPECT_EQ(vue.cellule(0, ColTelephone), QStringLiteral("0512345678"));  // no pattern there
  vue.afficher_lettre(QStringLiteral("A"));
  // Anna's "123" is zero-padded to ten digits before the pattern is applied.
  EXPECT_EQ(vue.cellule(0, ColTelephone), QStringLiteral("00-00-00-01-23"));
}

TEST_F(Vues, CompanyViewAndSortOrders) {
  vue.afficher_societe(QStringLiteral("Alpha"));
  // "Alpha" matches ALPHA (3), Alpha (4) and "alpha " (2) whatever the case or trailing blanks,
  // but not the longer name ALPHA SA. Sorted on the contact, " Bob" comes before "bernard", which
  // comes before "Éric".
  EXPECT_EQ(colonne(ColNumero), (QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("2")}));
  vue.afficher_societe(QString());  // "<aucun>"
  // An empty company and an all-blank one both count as no company.
  EXPECT_EQ(colonne(ColContact), (QStringList{QStringLiteral("3M France"), QStringLiteral("Anna")}));
  // Sorting on column 99, which does not exist, leaves the records in file order: 2, 3, 4.
  vue.definir_tri(99, 0);
  vue.afficher_societe(QStringLiteral("alpha"));
  EXPECT_EQ(colonne(ColNumero), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
  // Order 1 sorts descending, the exact reverse of the ascending order seen for tab B.
  vue.definir_tri(ColContact, 1);
  vue.afficher_lettre(QStringLiteral("B"));
  EXPECT_EQ(colonne(ColContact), (QStringList{QStringLiteral("bernard"), QStringLiteral("Bravo"),
                                              QStringLiteral("Benoit")}));
  vue.definir_tri(ColSociete, 0);
  vue.afficher_lettre(QStringLiteral("B"));
  // On the company column "ALPHA SA" comes before "Alpha" because 'L' sorts before 'l'.
  EXPECT_EQ(colonne(ColSociete), (QStringList{QStringLiteral("ALPHA SA"), QStringLiteral("Alpha"),
                                              QStringLiteral("Zulu")}));
}

TEST(SaisieCarnet, ChecksInOrder) {
  const struct {
    const char* nom;
    const char* contact;
    const char* pays;
    const char* telephone;
    const char* fax;
    const char* email;
    // reponses answers the message boxes in the order they ask. ecrire says whether the record may
    // be written, focus is the field handed back, and titres lists the titles of the boxes shown.
    QList<Reponse> reponses;
    bool ecrire;
    ChampSaisie focus;
    QStringList titres;
  } cas[] = {
      {"no contact", "", "000", "", "", "", {}, false, ChampSaisie::Contact, {"Saisie manquante"}},
      {"blank contact", "  ", "000", "", "", "", {}, false, ChampSaisie::Contact, {"Saisie manquante"}},
      {"no country", "A", "", "", "", "", {}, false, ChampSaisie::Contact, {"Saisie manquante"}},
      {"phone 0", "A", "000", "0", "", "", {Reponse::Ok}, false, ChampSaisie::Telephone,
       {"Avertissement", "Saisie incorrecte"}},
      {"phone 12345 passed", "A", "000", "12345", "", "", {Reponse::Ok}, true, ChampSaisie::Aucun,
       {"Avertissement"}},
      {"phone 12345 cancelled", "A", "000", "12345", "", "", {Reponse::Annuler}, false,
       ChampSaisie::Aucun, {"Avertissement"}},
      {"fax 12345", "A", "000", "", "12345", "", {}, false, ChampSaisie::Fax, {"Saisie incorrecte"}},
      {"fax 0000000000", "A", "000", "", "0000000000", "", {}, false, ChampSaisie::Fax,
       {"Saisie incorrecte"}},
      {"e-mail without @", "A", "000", "0547281936", "0547281937", "a.b", {Reponse::Ok}, true,
       ChampSaisie::Email, {"Avertissement : saisie incorrecte"}},
      {"e-mail cancelled", "A", "000", "", "", "a@b", {Reponse::Annuler}, false, ChampSaisie::Aucun,
       {"Avertissement : saisie incorrecte"}},
      {"all good", "A", "003", "0547281936", "", "a@b.fr", {}, true, ChampSaisie::Aucun, {}},
  };
  for (const auto& c : cas) {
    // Boxes shown while this object is alive are recorded instead of displayed, and each gets the
    // next answer from reponses.
    essai::BoitesEnregistrees boites;
    boites.reponses = c.reponses;
    FicheClient f = client(QLatin1String(c.contact), {}, QLatin1String(c.telephone), QLatin1String(c.pays));
    f.fax = QLatin1String(c.fax);
    f.email = QLatin1String(c.email);
    const Controle r = controler_saisie(f);
    EXPECT_EQ(r.ecrire, c.ecrire) << c.nom;
    EXPECT_EQ(r.focus, c.focus) << c.nom;
    QStringList titres;
    for (const Boite& b : boites.vues) titres << b.titre;
    EXPECT_EQ(titres, c.titres) << c.nom;
  }
  essai::BoitesEnregistrees boites;
  boites.reponses = {Reponse::Ok};
  // The phone "0" raises a warning first. Once that is answered Ok, the second box explains the
  // ten-digit format.
  controler_saisie(client(QStringLiteral("A"), {}, QStringLiteral("0")));
  ASSERT_EQ(boites.vues.size(), 2);
  EXPECT_EQ(boites.vues[1].texte,
            QStringLiteral("Impossible de créer la nouvelle référence :\n\nLe numéro de téléphone "
                           "spécifié est incorrect.\nVeuillez taper un numéro de 10 chiffres sur "
                           "cet exemple :\n\n0547281936"));
}

TEST(SaisieCarnet, ClipboardTexts) {
  QStringList cellules(NombreColonnes);
  cellules[ColContact] = QStringLiteral("Bravo");
  cellules[ColSociete] = QStringLiteral("Alpha");
  cellules[ColTelephone] = QStringLiteral("05-12-34-56-78");
  cellules[ColPays] = QStringLiteral("000");
  cellules[ColNumero] = QStringLiteral("4");
  // Cutting joins the contact, company, phone and country with " ,  ", and the number column is
  // left out.
  EXPECT_EQ(texte_couper(cellules), QStringLiteral("Bravo ,  Alpha ,  05-12-34-56-78 ,  000"));
  EXPECT_EQ(texte_copier(cellules), QStringLiteral("Mr Bravo / Tél. : 05-12-34-56-78"));
  cellules[ColTelephone].clear();
  cellules[ColFax] = QStringLiteral("05-12-34-56-79");
  cellules[ColEmail] = QStringLiteral("b@alpha.fr");
  // Copying uses the phone when there is one. Without it, it uses the fax followed by the e-mail.
  EXPECT_EQ(texte_copier(cellules), QStringLiteral("Mr Bravo / Fax : 05-12-34-56-79 / b@alpha.fr"));
}

TEST(SaisieCarnet, CountriesOfTheReferenceDatabase) {
  test::Environnement env;
  QString erreur;
  const auto pays = lire_pays(env.programme() + QStringLiteral("/orifex.mdb"), &erreur);
  ASSERT_TRUE(pays.has_value()) << erreur.toStdString();
  ASSERT_FALSE(pays->isEmpty());
  EXPECT_EQ(pays->first().nom, QStringLiteral("France"));
  EXPECT_EQ(code_du_pays(*pays, QStringLiteral("Allemagne")), QStringLiteral("003"));
  // A trailing blank on the code still finds the country, and an unknown code gives an empty name.
  EXPECT_EQ(nom_du_pays(*pays, QStringLiteral("003 ")), QStringLiteral("Allemagne"));
  EXPECT_EQ(nom_du_pays(*pays, QStringLiteral("999")), QString());
  // A missing database gives no list, and the reason goes in erreur.
  EXPECT_FALSE(lire_pays(env.programme() + QStringLiteral("/absent.mdb"), &erreur).has_value());
}

}  // namespace
}  // namespace orifex::carnet
