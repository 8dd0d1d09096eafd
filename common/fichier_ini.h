#pragma once
// The settings files of the suite (orifex.ini and annuaire_clients.ini in the configuration
// folder, orifex_serveur.ini in the program folder), every one read by one rule:
//
// - The file is looked at before it is read: a file that is missing reads as a file without
//   keys; one that exists but is no regular file (a folder, a named pipe, a device) or a link
//   that names nothing is refused as such, and so is a file past TAILLE_MAXI_REGLAGES bytes,
//   said before a byte of it is read.
// - One encoding per file: Windows-1252 for the two files of the configuration folder (what
//   every earlier version wrote, accented paths included), UTF-8 for the server's. A file that
//   opens with the UTF-8 byte-order mark (an editor's "UTF-8" save) is UTF-8 whatever its name.
// - Lines end with LF, CR LF or CR; each line is blank, a comment (";" or "#" first), a section
//   "[name]" (then nothing but a comment) or "key = value" within a section. Section and key
//   names compare without regard to case; blanks around names and values are dropped; a value
//   is read whole, however long. A line that is none of these, that holds a NUL or another
//   control character, or that is not text in the file's encoding refuses the file, naming the
//   line: the file is read whole or not at all.
// - Each key a program reads is declared once (DeclarationCle): its section, its choices, what
//   a missing key reads as (what a rewrite then writes for it) and what a value none of its
//   choices is taken as. Such a value, the key given twice in its section or in another section,
//   and a refused file are said once per run, in the interface language, from the table
//   ":/strings/reglages.tsv"; the program goes on with the documented value.
// - A write changes the lines of the keys it writes, adds the keys it lacks at the end of their
//   section (the section at the end of the file), and keeps every other byte: the byte-order
//   mark, the line ends, comments, unknown keys and sections. A refused file is never written.
//
//   const ContenuIni c = ContenuIni::lire(chemin, Encodage::Windows1252);
//   const QString son = lire_cle(c, declaration_son);   // "1", "0", or the documented value
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace orifex {

// The most a settings file may hold. The largest the programs write is under 1 KiB; a path of
// the longest Linux allows fits sixteen times over.
inline constexpr qint64 TAILLE_MAXI_REGLAGES = 64 * 1024;

// What a file without a byte-order mark is read as.
enum class Encodage { Windows1252, Utf8 };

struct LigneIni {
  enum class Sorte { Vide, Commentaire, Section, Cle };
  Sorte sorte = Sorte::Vide;
  int numero = 0;       // from 1
  QByteArray octets;    // as the file holds them, without the line end
  QByteArray fin;       // "\r\n", "\n", "\r", or nothing for a last line without an end
  QString texte;        // the decoded line, blanks around it dropped
  QString nom;          // Section: its name; Cle: the key
  QString valeur;       // Cle: the value, blanks around it dropped
  QString section;      // Cle: the section the key is in
  QString refus;        // why this line refuses the file (without the file's name); empty: none
};

// A settings file as read: missing, read whole, or refused with the reason.
class ContenuIni {
 public:
  enum class Etat { Absent, Lu, Refuse };

  static ContenuIni lire(const QString& chemin, Encodage encodage);
  // The lines of `octets`, as if read from `chemin`.
  static ContenuIni analyser(const QByteArray& octets, Encodage encodage, const QString& chemin);

  const QString& chemin() const { return chemin_; }
  Etat etat() const { return etat_; }
  // Why the file is refused, in the interface language, without the file's name: the kind of
  // file, its size, or the first line refused.
  const QString& refus() const { return refus_; }
  // The reason as a mark of its own, the same in either language.
  const QString& marque_refus() const { return marque_refus_; }
  const QList<LigneIni>& lignes() const { return lignes_; }

  // The key's lines in `section`, in the file's order (several: the key is given twice).
  QList<const LigneIni*> cles(const QString& section, const QString& cle) const {
    return lignes_cle(section, cle, true);
  }
  // The key's lines in every other section.
  QList<const LigneIni*> ailleurs(const QString& section, const QString& cle) const {
    return lignes_cle(section, cle, false);
  }

  // One key set: `ligne` is the whole line written (in the file's encoding), "cle=valeur" as a
  // rule; `seulement_absente`: only when the section lacks the key.
  struct Ecriture {
    QString section;
    QString cle;
    QString ligne;
    bool seulement_absente = false;
  };
  // The bytes of the file with `ecritures` made, every other byte kept; nothing when the file
  // is refused, or a line cannot be written in the file's encoding or holds a line end or a
  // control character.
  std::optional<QByteArray> avec(const QList<Ecriture>& ecritures) const;

 private:
  QList<const LigneIni*> lignes_cle(const QString& section, const QString& cle,
                                    bool dans_section) const;

  QString chemin_;
  Etat etat_ = Etat::Absent;
  QString refus_;
  QString marque_refus_;
  QList<LigneIni> lignes_;
  bool bom_ = false;
  Encodage encodage_ = Encodage::Windows1252;
};

// How a program says what its settings files hold wrong; by default a warning balloon.
using DireReglage = std::function<void(const QString& texte)>;
// Says `texte` through `dire` (or the balloon), unless `marque` was said already in this run.
void dire_une_fois(const QString& marque, const QString& texte, const DireReglage& dire = {});
// Tests only: forgets what was said, as a new run would.
void oublier_reglages_dits();

// A line as a message quotes it: a long one by its first 79 characters and "…".
QString citer_ligne(const QString& ligne);

// Text `code` of the settings files' string table, in English or in French.
QString texte_reglages(int code, bool anglais);

// A key as the program reads it, declared once.
struct DeclarationCle {
  enum class Sorte {
    Liste,   // one of `choix`, compared without regard to case and given back as listed
    Entier,  // a whole number from `mini` to `maxi`, in plain decimal digits ("-" first when
             // `mini` is negative; no "+", no leading 0, no blank, no decimal point)
    Texte    // any text
  };
  QString section{};
  QString cle{};
  Sorte sorte = Sorte::Texte;
  QStringList choix{};
  qint64 mini = 0;
  qint64 maxi = 0;
  // What a missing key, or an empty value, reads as; what a rewrite writes for a missing key.
  QString absente{};
  // What a value none of the choices is taken as (an empty one: as a missing key).
  QString refusee{};
  // Values earlier versions wrote, and what they meant ("10", the default the whole-number
  // reads gave a missing key, means the key is missing).
  QList<QPair<QString, QString>> anciennes{};

  // The choices as said in a message: "0, 1", "0 to 1000".
  QString choix_dits(bool anglais) const;
  // The value as the declaration takes it, or nothing when it is none of the choices.
  std::optional<QString> accepter(const QString& valeur) const;
};

// The value of the declared key: what the file gives when it is one of the choices, else the
// documented value (the missing key's, or the refused value's), having said once why through
// `dire` (in English when `anglais`).
QString lire_cle(const ContenuIni& contenu, const DeclarationCle& d, bool anglais,
                 const DireReglage& dire = {});
// The value the file gives the key, blanks around it dropped (nothing when the key is missing or
// the file refused), having said once a key given twice or in another section, or the refusal.
std::optional<QString> valeur_cle(const ContenuIni& contenu, const DeclarationCle& d, bool anglais,
                                  const DireReglage& dire = {});
// Says once that the file is refused, when it is.
void dire_refus(const ContenuIni& contenu, bool anglais, const DireReglage& dire = {});

// The initialisation-file service the programs write through: reads of one key without a
// declaration, and writes that replace or add keys (see above). Every read is a reading of the
// whole file by the rule above; a refused file reads as a missing one and is never written.
class FichierIni {
 public:
  explicit FichierIni(QString chemin, Encodage encodage = Encodage::Windows1252)
      : chemin_(std::move(chemin)), encodage_(encodage) {}

  const QString& chemin() const { return chemin_; }
  ContenuIni contenu() const { return ContenuIni::lire(chemin_, encodage_); }

  // The value's leading decimal digits; 0 when it starts with no digit (a letter, a minus
  // sign); `defaut` when the file or the key is missing or the value is empty. The
  // initialisation-file service's own whole-number read: no program reads a key this way, each
  // reads its keys through their declarations (lire_cle), which say a value none of its choices.
  int lire_entier(const QString& section, const QString& cle, int defaut = 10) const;

  // The whole value; `defaut` when the file or the key is missing; the empty text when the key
  // is present with an empty value.
  QString lire_texte(const QString& section, const QString& cle,
                     const QString& defaut = QStringLiteral("10")) const;

  // Replaces the key's value or adds the key, creating the section and the file. The file is
  // replaced as a whole, so a failure leaves the old one intact; false when it could not be
  // written (a refused file, a value the file's encoding cannot hold).
  bool ecrire(const QString& section, const QString& cle, const QString& valeur) const;
  // The same for several keys of one section, in one write: all of them or none.
  bool ecrire(const QString& section, const QList<QPair<QString, QString>>& cles_valeurs) const;
  // Writes the file as `contenu` gives it with `ecritures` made.
  bool ecrire(const ContenuIni& contenu, const QList<ContenuIni::Ecriture>& ecritures) const;

  // Replaces the whole file with `contenu` (bytes as given).
  bool remplacer(const QByteArray& contenu) const;

 private:
  QString chemin_;
  Encodage encodage_;
};

}  // namespace orifex
