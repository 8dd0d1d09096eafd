/*
 * Reads, checks and rewrites the suite's settings files. ContenuIni::lire opens the path with
 * ouvrir, which judges the kind and size of the file from its metadata, takes at most one byte
 * past the bound with lire_borne, and hands the bytes to analyser, which cuts them into lines with
 * couper and sorts each one. ContenuIni::avec replays writes on a copy of those lines and joins
 * them back, and FichierIni::remplacer swaps the file for the result in one step. The messages
 * about a file go through dire_une_fois, whose set of marks, shared by every caller and guarded by
 * a mutex, keeps each one to a single telling per run.
 */
#include "common/fichier_ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/chaines.h"
#include "common/cp1252.h"
#include "common/langue.h"
#include "common/messages.h"

namespace orifex {

namespace {

const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

// Section and key names match without regard to case: "Son" and "SON" name the same key.
bool meme_nom(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The first control character of `texte` other than the tab, or nothing.
std::optional<char32_t> controle(const QString& texte) {
  // Walks code points rather than UTF-16 units, so a character outside the Basic Multilingual
  // Plane is judged, and named, whole.
  for (const char32_t u : texte.toUcs4()) {
    if ((u < 0x20 && u != U'\t') || u == 0x7F) return u;
  }
  return std::nullopt;
}

QString message(int code, bool anglais) { return texte_reglages(code, anglais); }

// The file at `chemin` opened to be read as a settings file, or why it cannot be, said before a
// byte of it is read.
struct Ouverture {
  // Stays -1 unless the file is accepted; the caller then owns the descriptor and must close it.
  int fd = -1;
  bool absent = false;  // nothing of that name exists
  int code = 0;         // the reason's text; 0: none
  QString refus;
};
Ouverture ouvrir(const QString& chemin, bool anglais) {
  Ouverture o;
  // The lambda writes into `o` by reference, so the calls below whose result is dropped still set
  // the code and reason that the check after them acts on.
  const auto refuser = [&](int code, const QString& detail = QString()) {
    o.code = code;
    o.refus = detail.isNull() ? message(code, anglais) : message(code, anglais).arg(detail);
    return o;
  };
  const auto erreur = [] { return QString::fromLocal8Bit(std::strerror(errno)); };
  const QByteArray nom = QFile::encodeName(chemin);
  struct stat lien {};
  // lstat rather than stat, so a link is seen as a link; a missing path, or one running through
  // something that is not a folder, is a file without keys, not a refusal.
  if (::lstat(nom.constData(), &lien) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) return refuser(6, erreur());
    o.absent = true;
    return o;
  }
  if (S_ISLNK(lien.st_mode)) {
    struct stat cible {};
    // A link whose target is gone is refused with the name of that target. Any other failure here
    // falls through to open, which then gives the system's reason under code 6.
    if (::stat(nom.constData(), &cible) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
      return refuser(4, QFileInfo(chemin).symLinkTarget());
    }
  }
  // Opened without waiting (a named pipe put there would otherwise hold the program until a
  // writer came), then looked at through what was opened.
  const int f = ::open(nom.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (f < 0) return refuser(6, erreur());
  struct stat s {};
  if (::fstat(f, &s) != 0) {
    refuser(6, erreur());
  } else if (S_ISDIR(s.st_mode)) {
    refuser(1);
  } else if (S_ISFIFO(s.st_mode)) {
    refuser(2);
  } else if (!S_ISREG(s.st_mode)) {
    refuser(3);
  } else if (s.st_size > TAILLE_MAXI_REGLAGES) {
    o.code = 5;
    o.refus = message(5, anglais).arg(static_cast<qint64>(s.st_size)).arg(TAILLE_MAXI_REGLAGES);
  }
  if (o.code != 0) {
    ::close(f);
    return o;
  }
  o.fd = f;
  return o;
}

// At most TAILLE_MAXI_REGLAGES + 1 bytes of `fd`: one more says the file grew past the bound.
std::optional<QByteArray> lire_borne(int fd, QString* erreur) {
  QByteArray octets;
  // Asks for one byte past the bound: when the file has grown since fstat, that extra byte shows
  // it without the whole file being read.
  octets.resize(TAILLE_MAXI_REGLAGES + 1);
  qsizetype lus = 0;
  while (lus < octets.size()) {
    const ssize_t n = ::read(fd, octets.data() + lus, static_cast<size_t>(octets.size() - lus));
    // A read cut short by a signal is tried again rather than taken as a failure; `erreur` must
    // point somewhere, since it is written without a check.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *erreur = QString::fromLocal8Bit(std::strerror(errno));
      return std::nullopt;
    }
    if (n == 0) break;
    lus += n;
  }
  octets.truncate(lus);
  return octets;
}

// Cuts `octets` into lines, each with its end: CR LF, LF or CR.
QList<QPair<QByteArray, QByteArray>> couper(const QByteArray& octets) {
  QList<QPair<QByteArray, QByteArray>> r;
  qsizetype debut = 0;
  const qsizetype n = octets.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char c = octets[i];
    if (c != '\r' && c != '\n') continue;
    // "a\r\nb\rc" gives ("a", CR LF), ("b", CR), ("c", no end); a CR followed by LF is one end, so
    // the LF is skipped below. Empty bytes give no line, and a final end gives no empty last line.
    const bool crlf = c == '\r' && i + 1 < n && octets[i + 1] == '\n';
    r.append({octets.mid(debut, i - debut), crlf ? QByteArrayLiteral("\r\n") : QByteArray(1, c)});
    if (crlf) ++i;
    debut = i + 1;
  }
  if (debut < n) r.append({octets.mid(debut), QByteArray()});
  return r;
}

QByteArray encoder(const QString& texte, bool utf8) {
  return utf8 ? texte.toUtf8() : vers_cp1252(texte);
}

// The marks already said in this run, shared by every thread that reports a setting.
struct Dits {
  std::mutex m;
  QSet<QString> marques;
};
Dits& dits() {
  static Dits d;
  return d;
}

}  // namespace

QString citer_ligne(const QString& ligne) {
  constexpr qsizetype kLongueur = 80;
  // An 80-character line is quoted whole; an 81-character one becomes its first 79 characters and
  // an ellipsis, still 80 in all.
  return ligne.size() <= kLongueur ? ligne : ligne.left(kLongueur - 1) + QChar(0x2026);
}

QString texte_reglages(int code, bool anglais) {
  // Loaded once, on first use; the English and French texts sit at two bases in the one table, and
  // `code` is the offset from either.
  static const TableChaines table = TableChaines::charger(QStringLiteral(":/strings/reglages.tsv"));
  return table.chaine((anglais ? kAnglais : kFrancais) + code);
}

ContenuIni ContenuIni::lire(const QString& chemin, Encodage encodage) {
  const bool anglais = langue_programme().anglais();
  ContenuIni c;
  c.chemin_ = chemin;
  c.encodage_ = encodage;
  const auto refuser = [&c](int code, const QString& refus) {
    c.etat_ = Etat::Refuse;
    c.refus_ = refus;
    c.marque_refus_ = QString::number(code);
    return c;
  };
  const Ouverture o = ouvrir(chemin, anglais);
  // A missing file stays Absent with no lines, which reads as a file without keys and is written
  // as a new file.
  if (o.absent) return c;
  if (o.code != 0) return refuser(o.code, o.refus);
  QString erreur;
  const std::optional<QByteArray> octets = lire_borne(o.fd, &erreur);
  ::close(o.fd);
  // The descriptor is closed before the outcome is looked at, so a failed read does not leave it
  // open.
  if (!octets) return refuser(6, message(6, anglais).arg(erreur));
  // Grown past the bound since it was looked at.
  if (octets->size() > TAILLE_MAXI_REGLAGES) {
    return refuser(5, message(5, anglais)
                          .arg(QStringLiteral("> %1").arg(TAILLE_MAXI_REGLAGES))
                          .arg(TAILLE_MAXI_REGLAGES));
  }
  return analyser(*octets, encodage, chemin);
}

ContenuIni ContenuIni::analyser(const QByteArray& tout, Encodage encodage, const QString& chemin) {
  const bool anglais = langue_programme().anglais();
  ContenuIni c;
  c.chemin_ = chemin;
  c.encodage_ = encodage;
  c.etat_ = Etat::Lu;
  c.bom_ = tout.startsWith(kBom);
  // A byte-order mark makes the file UTF-8 whatever encoding the caller gave, and avec writes it
  // back with the same mark.
  const bool utf8 = c.bom_ || encodage == Encodage::Utf8;
  QString section;
  bool section_vue = false;
  int numero = 0;
  for (auto& [octets, fin] : couper(c.bom_ ? tout.mid(kBom.size()) : tout)) {
    LigneIni l;
    l.numero = ++numero;
    l.octets = octets;
    l.fin = fin;
    QString texte;
    // A NUL is looked for in the bytes, before decoding, and takes precedence over a decoding
    // fault on the same line.
    if (octets.contains('\0')) {
      l.refus = message(7, anglais).arg(numero);
    } else if (utf8) {
      // A fresh stateless decoder for each line, so a bad sequence is charged to its own line and
      // never carries over to the next.
      QStringDecoder decodeur(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
      texte = decodeur(octets);
      if (decodeur.hasError()) l.refus = message(8, anglais).arg(numero);
    } else {
      texte = depuis_cp1252(octets);
    }
    if (l.refus.isEmpty()) {
      if (const std::optional<char32_t> u = controle(texte)) {
        l.refus = message(9, anglais).arg(numero).arg(nommer_caractere(*u));
      }
    }
    l.texte = texte.trimmed();
    const QString& t = l.texte;
    // Every line is kept even after the first refusal, but only the first reason is recorded for
    // the file below.
    if (!l.refus.isEmpty()) {
      // Not text: its kind is of no use.
    } else if (t.isEmpty()) {
      l.sorte = LigneIni::Sorte::Vide;
    } else if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'))) {
      l.sorte = LigneIni::Sorte::Commentaire;
    } else if (t.startsWith(QLatin1Char('['))) {
      const qsizetype fin_nom = t.indexOf(QLatin1Char(']'));
      // "[ ]" has an empty name and "[a] x" has text after the bracket: both refused; "[a] ; note"
      // is a section named "a".
      const QString nom = fin_nom > 0 ? t.mid(1, fin_nom - 1).trimmed() : QString();
      const QString apres = fin_nom > 0 ? t.mid(fin_nom + 1).trimmed() : QString();
      if (nom.isEmpty() ||
          !(apres.isEmpty() || apres.startsWith(QLatin1Char(';')) || apres.startsWith(QLatin1Char('#')))) {
        l.refus = message(10, anglais).arg(numero).arg(citer_ligne(t));
      } else {
        l.sorte = LigneIni::Sorte::Section;
        l.nom = nom;
        section = nom;
        section_vue = true;
      }
    } else {
      const qsizetype egal = t.indexOf(QLatin1Char('='));
      // Only the first "=" splits, so "a = b=c" is key "a" with value "b=c"; "=x" (sign first) and
      // a line with no sign have no key and are refused.
      const QString cle = egal > 0 ? t.left(egal).trimmed() : QString();
      if (cle.isEmpty()) {
        l.refus = message(10, anglais).arg(numero).arg(citer_ligne(t));
      } else {
        // A key before any section is a key of none: refused, though known as a key.
        l.sorte = LigneIni::Sorte::Cle;
        l.nom = cle;
        l.valeur = t.mid(egal + 1).trimmed();
        l.section = section;
        if (!section_vue) l.refus = message(11, anglais).arg(numero).arg(citer_ligne(t));
      }
    }
    if (!l.refus.isEmpty() && c.etat_ != Etat::Refuse) {
      c.etat_ = Etat::Refuse;
      c.refus_ = l.refus;
      // Marked by the number of the line, in neither language, so the refusal is said once
      // whatever the interface language when it was said.
      c.marque_refus_ = QStringLiteral("ligne %1").arg(numero);
    }
    c.lignes_.append(std::move(l));
  }
  return c;
}

QList<const LigneIni*> ContenuIni::lignes_cle(const QString& section, const QString& cle,
                                               bool dans_section) const {
  QList<const LigneIni*> r;
  // A missing or refused file yields no keys. The pointers lead into lignes_ and stay valid only
  // while this object lives.
  if (etat_ != Etat::Lu) return r;
  for (const LigneIni& l : lignes_) {
    if (l.sorte == LigneIni::Sorte::Cle && meme_nom(l.section, section) == dans_section &&
        meme_nom(l.nom, cle)) {
      r.append(&l);
    }
  }
  return r;
}

std::optional<QByteArray> ContenuIni::avec(const QList<Ecriture>& ecritures) const {
  if (etat_ == Etat::Refuse) return std::nullopt;
  // A file read as UTF-8 is written as UTF-8; otherwise each line must fit Windows-1252 or the
  // whole write is refused.
  const bool utf8 = bom_ || encodage_ == Encodage::Utf8;
  // Lines added end as the file's first line does; a new file's lines end with CR LF.
  QByteArray fin_fichier = QByteArrayLiteral("\r\n");
  for (const LigneIni& l : lignes_) {
    if (!l.fin.isEmpty()) {
      fin_fichier = l.fin;
      break;
    }
  }
  struct Ligne {
    QByteArray octets;
    QByteArray fin;
    LigneIni::Sorte sorte;
    QString nom;      // Section: its name; Cle: the key
    QString section;  // Cle
  };
  QList<Ligne> lignes;
  for (const LigneIni& l : lignes_) lignes.append({l.octets, l.fin, l.sorte, l.nom, l.section});
  for (const Ecriture& e : ecritures) {
    // One bad line refuses every write in the call, so the file changes for all of them or for
    // none.
    if (e.ligne.contains(QLatin1Char('\r')) || e.ligne.contains(QLatin1Char('\n')) ||
        controle(e.ligne) || (!utf8 && caractere_hors_cp1252(e.ligne))) {
      return std::nullopt;
    }
    const QByteArray nouvelle = encoder(e.ligne, utf8);
    int debut = -1;  // the section's line
    int apres = -1;  // after the section's last line that is not blank
    bool faite = false;
    // Only the first section of that name is searched, up to the next heading; `apres` stays on
    // the last line that is not blank, so a new key goes in before the section's trailing blank
    // lines. "[a]\r\nx=1\r\n\r\n[b]" with key y in "a" becomes "[a]\r\nx=1\r\ny=2\r\n\r\n[b]".
    for (int i = 0; i < lignes.size() && !faite; ++i) {
      const Ligne& l = lignes[i];
      if (l.sorte == LigneIni::Sorte::Section) {
        if (debut >= 0) break;
        if (meme_nom(l.nom, e.section)) debut = apres = i;
        continue;
      }
      if (debut < 0) continue;
      if (l.sorte == LigneIni::Sorte::Cle && meme_nom(l.nom, e.cle)) {
        // Only the first line of a key given twice is rewritten; with seulement_absente a key
        // already present is left exactly as it is.
        if (!e.seulement_absente) lignes[i].octets = nouvelle;
        faite = true;
      } else if (l.sorte != LigneIni::Sorte::Vide) {
        apres = i;
      }
    }
    if (faite) continue;
    const auto inserer = [&](int position, const Ligne& l) {
      // A last line without an end is given the file's before another follows it.
      if (position > 0 && lignes[position - 1].fin.isEmpty()) lignes[position - 1].fin = fin_fichier;
      lignes.insert(position, l);
    };
    if (debut < 0) {
      const QString entete = QLatin1Char('[') + e.section + QLatin1Char(']');
      // Lines are added with their kind, name and section, so a later write in the same call finds
      // the section or key an earlier one created.
      inserer(lignes.size(), {encoder(entete, utf8), fin_fichier, LigneIni::Sorte::Section,
                              e.section, QString()});
      inserer(lignes.size(), {nouvelle, fin_fichier, LigneIni::Sorte::Cle, e.cle, e.section});
    } else {
      inserer(apres + 1, {nouvelle, fin_fichier, LigneIni::Sorte::Cle, e.cle, e.section});
    }
  }
  QByteArray sortie = bom_ ? kBom : QByteArray();
  for (const Ligne& l : lignes) sortie += l.octets + l.fin;
  return sortie;
}

void dire_une_fois(const QString& marque, const QString& texte, const DireReglage& dire) {
  {
    Dits& d = dits();
    // The mark is taken under the lock before anything is said, so two threads with one mark say
    // it once; the lock is released before `dire` runs, so `dire` may itself report a setting.
    const std::lock_guard verrou(d.m);
    if (d.marques.contains(marque)) return;
    d.marques.insert(marque);
  }
  if (dire) {
    dire(texte);
  } else {
    avertir(QStringLiteral("ORIFEX"), texte);
  }
}

void oublier_reglages_dits() {
  Dits& d = dits();
  const std::lock_guard verrou(d.m);
  d.marques.clear();
}

void dire_refus(const ContenuIni& contenu, bool anglais, const DireReglage& dire) {
  if (contenu.etat() != ContenuIni::Etat::Refuse) return;
  // Once per file and reason, whatever the language it was first said in.
  dire_une_fois(QStringLiteral("refus|%1|%2").arg(contenu.chemin(), contenu.marque_refus()),
                message(0, anglais).arg(QDir::toNativeSeparators(contenu.chemin()), contenu.refus()),
                dire);
}

QString DeclarationCle::choix_dits(bool anglais) const {
  // A whole number is described by its bounds, for example "0 to 1000"; a list by its choices, for
  // example "0, 1".
  if (sorte == Sorte::Entier) return message(16, anglais).arg(mini).arg(maxi);
  return choix.join(QStringLiteral(", "));
}

std::optional<QString> DeclarationCle::accepter(const QString& valeur) const {
  switch (sorte) {
    case Sorte::Texte:
      return valeur;
    case Sorte::Liste: {
      // Either case of the ASCII letters only: Unicode's folding would take "ſ" for "s" or the
      // Kelvin sign for "k".
      const bool ascii = std::all_of(valeur.cbegin(), valeur.cend(),
                                     [](QChar ch) { return ch.unicode() < 0x80; });
      for (const QString& c : choix) {
        if (c.compare(valeur, ascii ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0) return c;
      }
      return std::nullopt;
    }
    case Sorte::Entier: {
      const bool negatif = valeur.startsWith(QLatin1Char('-'));
      const QString chiffres = negatif ? valeur.mid(1) : valeur;
      // At most 18 digits, so the value always fits a qint64 before the bounds are checked. "007",
      // "-0", an empty value, and "-5" where `mini` is not negative are all refused.
      if (chiffres.isEmpty() || chiffres.size() > 18 || (negatif && mini >= 0) ||
          (chiffres.size() > 1 && chiffres.startsWith(QLatin1Char('0'))) ||
          (negatif && chiffres == QLatin1String("0"))) {
        return std::nullopt;
      }
      for (const QChar ch : chiffres) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return std::nullopt;
      }
      const qint64 n = negatif ? -chiffres.toLongLong() : chiffres.toLongLong();
      if (n < mini || n > maxi) return std::nullopt;
      // Given back in its plain form: "-12" with `mini` at -100 is accepted as "-12".
      return QString::number(n);
    }
  }
  return std::nullopt;
}

std::optional<QString> valeur_cle(const ContenuIni& contenu, const DeclarationCle& d, bool anglais,
                                  const DireReglage& dire) {
  dire_refus(contenu, anglais, dire);
  if (contenu.etat() != ContenuIni::Etat::Lu) return std::nullopt;
  const QString chemin = QDir::toNativeSeparators(contenu.chemin());
  for (const LigneIni* l : contenu.ailleurs(d.section, d.cle)) {
    // Marked by what the line says, not by its number, which a write above it moves.
    dire_une_fois(QStringLiteral("ailleurs|%1|%2|%3|%4")
                      .arg(contenu.chemin(), l->nom.toLower(), l->section.toLower(), l->valeur),
                  message(15, anglais)
                      .arg(chemin, l->nom)
                      .arg(l->numero)
                      .arg(l->section, d.section),
                  dire);
  }
  const QList<const LigneIni*> lignes = contenu.cles(d.section, d.cle);
  if (lignes.isEmpty()) return std::nullopt;
  if (lignes.size() > 1) {
    // The first of the key's lines wins; both line numbers are given so the user can find the
    // other one.
    dire_une_fois(QStringLiteral("deux fois|%1|%2|%3").arg(contenu.chemin(), d.section, d.cle).toLower(),
                  message(14, anglais)
                      .arg(chemin, lignes[0]->nom, d.section)
                      .arg(lignes[0]->numero)
                      .arg(lignes[1]->numero),
                  dire);
  }
  return lignes[0]->valeur;
}

QString lire_cle(const ContenuIni& contenu, const DeclarationCle& d, bool anglais,
                 const DireReglage& dire) {
  const std::optional<QString> v = valeur_cle(contenu, d, anglais, dire);
  // Older meanings are matched exactly and looked at before the choices, so a value once written
  // by the programs is not reported as a wrong value.
  if (!v || v->isEmpty()) return d.absente;
  for (const auto& [ancienne, sens] : d.anciennes) {
    if (*v == ancienne) return sens;
  }
  if (const std::optional<QString> pris = d.accepter(*v)) return *pris;
  const QString chemin = QDir::toNativeSeparators(contenu.chemin());
  const QString texte =
      d.refusee.isEmpty()
          ? message(13, anglais).arg(chemin, d.cle, *v, d.choix_dits(anglais))
          : message(12, anglais).arg(chemin, d.cle, *v, d.choix_dits(anglais), d.refusee);
  dire_une_fois(QStringLiteral("valeur|%1|%2|%3").arg(contenu.chemin(), d.cle.toLower(), *v), texte,
                dire);
  // With no value declared for a refused one, a wrong value reads as a missing key.
  return d.refusee.isEmpty() ? d.absente : d.refusee;
}

int FichierIni::lire_entier(const QString& section, const QString& cle, int defaut) const {
  // A control character, which no value read can hold, since such a character in a line refuses
  // the file; so it can only come back when the key is missing.
  const QString absent = QStringLiteral("\x01");
  const QString v = lire_texte(section, cle, absent);
  if (v == absent || v.isEmpty()) return defaut;
  long long n = 0;
  for (QChar c : v) {
    // Reading stops at the first character that is not a digit: "12ab" gives 12, "abc" and "-3"
    // give 0; anything past the int range gives the largest int.
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    n = n * 10 + (c.unicode() - '0');
    if (n > 0x7fffffff) return 0x7fffffff;
  }
  return static_cast<int>(n);
}

QString FichierIni::lire_texte(const QString& section, const QString& cle,
                               const QString& defaut) const {
  const ContenuIni c = contenu();
  // A refused file yields no key lines, so it reads as `defaut`, the same as a missing file.
  const QList<const LigneIni*> lignes = c.cles(section.trimmed(), cle.trimmed());
  return lignes.isEmpty() ? defaut : lignes[0]->valeur;
}

bool FichierIni::remplacer(const QByteArray& contenu) const {
  const QFileInfo info(chemin_);
  if (!QDir().mkpath(info.absolutePath())) return false;
  // QSaveFile writes to a temporary file and puts it in place only on commit, so a short write,
  // cancelled here, leaves the old file as it was.
  QSaveFile f(chemin_);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(contenu) != contenu.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

bool FichierIni::ecrire(const QString& section, const QString& cle, const QString& valeur) const {
  return ecrire(section, {{cle, valeur}});
}

bool FichierIni::ecrire(const QString& section,
                        const QList<QPair<QString, QString>>& cles_valeurs) const {
  QList<ContenuIni::Ecriture> ecritures;
  for (const auto& [cle, valeur] : cles_valeurs) {
    // Only the key is trimmed; the value is written as given, and one holding a line end or
    // control character makes avec refuse the whole write.
    ecritures.append({section.trimmed(), cle.trimmed(), cle.trimmed() + QLatin1Char('=') + valeur});
  }
  return ecrire(contenu(), ecritures);
}

bool FichierIni::ecrire(const ContenuIni& contenu,
                        const QList<ContenuIni::Ecriture>& ecritures) const {
  // `contenu` is the file as the caller read it; a file that was refused when read is not written.
  const std::optional<QByteArray> octets = contenu.avec(ecritures);
  return octets && remplacer(*octets);
}

}  // namespace orifex
