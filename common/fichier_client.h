#pragma once
// The customer file orifexclient.fic, written by the address book and read by the quotation
// windows: fixed records of 309 single-byte Windows-1252 characters, back to back, no header.
// Each field is left-aligned and filled with spaces to its width; a longer text is cut. This is
// the one codec of the record for every program that reads or writes it.
//
//   FicheClient f = FichierClient::decoder(octets);   // 309 bytes in
//   QByteArray r = FichierClient::encoder(f);         // 309 bytes out
//
// When the installation keeps its customers on the office's server, the same records live
// there (clients_serveur below) and the program folder's file is read from there: the
// customers' store (MagasinClients below) says which, chosen once by the program's setting.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace orifex {

inline constexpr int TAILLE_FICHE_CLIENT = 309;

// Where a field lies in the record: byte offset (from 0) and width.
struct ChampFiche {
  int debut;
  int largeur;
};

// The fields in file order. The address is last although the windows show it fifth; the
// country code must stay right in front of the outside-line digit (the main program used to
// read both as one number).
namespace champs_fiche {
inline constexpr ChampFiche contact{0, 50};
inline constexpr ChampFiche societe{50, 30};
inline constexpr ChampFiche telephone{80, 15};
inline constexpr ChampFiche fax{95, 15};
inline constexpr ChampFiche email{110, 75};
inline constexpr ChampFiche page_web{185, 60};
inline constexpr ChampFiche pays{245, 3};
inline constexpr ChampFiche prefixe{248, 1};
inline constexpr ChampFiche adresse{249, 60};
}  // namespace champs_fiche

// One record. Read from the file, each field is the stored text without its trailing spaces
// (leading spaces are kept: a contact that starts with one is filed under no letter).
struct FicheClient {
  QString contact;    // `Contact`
  QString societe;    // `Société`
  QString telephone;  // `Téléphone`
  QString fax;        // `Fax`
  QString email;      // `E-Mail`
  QString page_web;   // `Page Web`
  QString pays;       // country number ("000" = France)
  QString prefixe;    // outside-line digit `Préfix`, or empty
  QString adresse;    // `Adresse`

  // France is country number 0 ("000", or blank). The outside-line digit plays no part. A
  // country that is not digits ("abc", "1,5", "-1") is no country number, France or another:
  // false, and the file's reading refuses its record (FichierClient::lire_fiches).
  bool france() const;
  bool operator==(const FicheClient&) const = default;
};

class FichierClient {
 public:
  explicit FichierClient(QString chemin) : chemin_(std::move(chemin)) {}
  const QString& chemin() const { return chemin_; }

  // Whole records only: a partial last record is not counted. A missing file has none (and
  // reading never creates it).
  int nombre_fiches() const;
  // Every record lire_fiches reads from the file (from the server, when the customers are
  // kept there); a file that cannot be read gives none, and `refus`, when given, says why a
  // record stopped the reading (empty when none did).
  QList<FicheClient> toutes(QString* refus) const;
  // Record n, counting from 1; empty when there is no such whole record.
  QByteArray fiche(int n) const;
  QList<FicheClient> toutes() const;

  // The records of a file's bytes, in order, up to the first that cannot be one: a country
  // code that is not digits, an outside-line digit that is not one (a field written longer
  // than its width shifts every following record onto them), or a partial last record (the
  // file's size is not a whole number of records). That record is refused, named by its
  // number, and every record before it is kept.
  struct Lecture {
    QList<FicheClient> fiches;  // the records before the first refused (all, when none is)
    int refusee = 0;            // the number (from 1) of the record refused; 0: none
    QString raison;             // what is wrong with it, in the interface language
    bool ok() const { return refusee == 0; }
    // The refusal naming the file `chemin` and the record; empty when none is refused.
    QString message(const QString& chemin) const;
  };
  static Lecture lire_fiches(const QByteArray& contenu);

  static FicheClient decoder(const QByteArray& fiche);
  // 309 bytes: each field cut to its width or filled with spaces up to it.
  static QByteArray encoder(const FicheClient& fiche);
  // The records of a file's bytes that lire_fiches reads: those before the first refused.
  static QList<FicheClient> decoder_tout(const QByteArray& contenu);

 private:
  QString chemin_;
};

// Where the customer records are read from: the program folder's files, or the office's server
// for the program folder's customer file (chemin_fichier_clients) when the installation keeps
// its customers there; any other file named by its path is read from the disk on both (the
// copy step reads a folder's file to send it to the server). One of the two serves the whole
// run, chosen by the setting the program read once (common/magasins.h).
class MagasinClients {
 public:
  virtual ~MagasinClients() = default;
  // The bytes of the customer file `chemin` as they stand (a missing file holds none);
  // nullopt, with why when `erreur` is given, when they cannot be read.
  virtual std::optional<QByteArray> octets(const QString& chemin, QString* erreur) const = 0;
  // Its size in bytes (0 for a missing one), without reading the records where the store can.
  virtual qint64 taille(const QString& chemin) const = 0;
  // Record n (from 1) whole, or empty when there is no such whole record.
  virtual QByteArray fiche(const QString& chemin, int n) const = 0;
};
MagasinClients& magasin_clients();
// The program folder's files alone, for the store that keeps its customers there.
const MagasinClients& clients_du_dossier();

// The customer file of the program folder.
QString chemin_fichier_clients();

// Alphabetical order of customer names: accents and case are set aside first.
bool avant_alphabetique(const QString& a, const QString& b);

// How a list of company names is drawn from the customer file; each list that shows them has
// its own habits.
struct ChoixSocietes {
  // 0: customers in France only (country number "000" or blank); any other value: customers
  // elsewhere only; none: every record. The outside-line digit plays no part.
  std::optional<int> filtre_pays;
  bool rognees = false;         // spaces cut at both ends (the record already drops trailing ones)
  bool sans_vides = false;      // records without a company name left out
  bool sans_doublons = false;   // each name once
  bool alphabetique = false;    // in avant_alphabetique order, else in file order
};

// The company names of the whole records of a customer file. A missing or unreadable file
// gives no names and is not created. A record that cannot be one (FichierClient::lire_fiches)
// ends the names there: `refus`, when given, names it (empty when none does).
QStringList societes_clients(const QString& chemin, const ChoixSocietes& choix,
                             QString* refus = nullptr);

}  // namespace orifex

// The customer records on the office's server (common/serveur.h): table `client`, one row per
// record numbered from 1 as the file numbers them, each field in a column of its own with a
// version that every change of the row moves, and table `carnet` whose one row counts the
// changes of the whole book. A change holds that row until it commits, so that changes of
// several workstations take turns, the server's own lock, never a file of ours.
//
// The address book and every reader of orifexclient.fic see the records as the file's bytes
// (above), so that the rules that find a record by what the user saw, and
// refuse when it changed, are the same on both roads.
namespace orifex::clients_serveur {

// Every record as the file would hold them (309 bytes each, in number order); nullopt (with
// `erreur`, naming the server) when they cannot be read.
std::optional<QByteArray> octets(QString* erreur = nullptr, qint64* generation = nullptr);

struct Issue {
  bool ok = false;
  bool ecrit = false;       // the records changed
  qint64 generation = 0;    // the book's count of changes after this one
  QString erreur;           // the server's fault, naming it, when not ok and not refused
};

// One change in one transaction: `changement` gets the records' bytes and the book's count of
// changes as they stand, holding the book, and gives the new bytes, or false to write nothing
// (its own refusal). Only the rows that differ are written.
Issue changer(const std::function<bool(const QByteArray& avant, qint64 generation,
                                       QByteArray* apres)>& changement);

// Appends the records of `contenu` (a customer file's bytes) after the book's (the copy of a
// folder's file): false with the reason.
bool remplir(const QByteArray& contenu, QString* erreur);

}  // namespace orifex::clients_serveur
