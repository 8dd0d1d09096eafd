#include "sizing/vapeur_tables.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include "common/chemins.h"
#include "common/nombres.h"
#include "common/langue.h"
#include "common/plages_colonnes.h"
#include "common/tables_reference.h"

namespace orifex {

namespace {

constexpr int longueur_surchauffe = 174;  // 7 + 24 fields of 7, the last one's 7th unused
constexpr int longueur_iso = 1273;        // 14 + 60 blocks of 21, the last one's 21st unused

// The lines of a text file, without their line ends; blank lines are passed over, with their
// number kept for the messages.
struct LigneTexte {
  int numero;
  QByteArray texte;
};

QList<LigneTexte> lignes_texte(const QByteArray& contenu) {
  QList<LigneTexte> r;
  int numero = 0;
  for (QByteArray l : contenu.split('\n')) {
    ++numero;
    if (l.endsWith('\r')) l.chop(1);
    if (l.trimmed().isEmpty()) continue;
    r.append({numero, l});
  }
  return r;
}

QString erreur_ligne(const char* fichier, int numero, const QString& fr, const QString& en) {
  return texte_local(QStringLiteral("%1, ligne %2 : %3").arg(QLatin1String(fichier)).arg(numero).arg(fr),
                     QStringLiteral("%1, line %2: %3").arg(QLatin1String(fichier)).arg(numero).arg(en));
}

// The range of each quantity the files hold, from physics: a field outside it is a damaged
// file, not a value to size with (a factor Ksh of 0 would give no flow, one above 1 more flow
// than saturated steam gives).
constexpr Plage kPressionFichier{0, false, 1000, true};      // bar g or bar a
constexpr Plage kTemperatureFichier{0, false, 1000, true};   // °C, the tables' span and more
constexpr Plage kFacteurKsh{0, false, 1, true};
constexpr Plage kVolumeVapeur{0, false, 1000, true};         // m³/kg
constexpr Plage kExposantVapeur{1, false, 3, true};          // an isentropic exponent
// C = 3.948 sqrt(k (2 / (k + 1))^((k + 1) / (k - 1))) stays below 3.948 for every k.
constexpr Plage kCoefficientCIso{0, false, 3.948, true};
// The number of columns 4-6 of the ISO file, read and not used: whatever three columns hold
// in plain digits.
constexpr Plage kNombreTroisColonnes{-99, true, 999, true};

// The number of the field of `largeur` characters from column `colonne` (counted from 1),
// read whole as every stored number is read (nombre_entier): blanks around it, "." as the
// decimal point. A field that is blank, or not wholly a number ("1,5", "0.9x5", "2,6336"), or
// outside `plage`, refuses the file: nullopt, with the message naming the file, the line and
// the column. The leading number of such a field would size with a value nobody wrote.
std::optional<double> valeur(const char* fichier, const LigneTexte& l, int colonne, int largeur,
                             const Plage& plage, QString* erreur) {
  const QString texte = QString::fromLatin1(l.texte.mid(colonne - 1, largeur));
  // The field itself, with the blanks around it, goes to the stored-number rule: a form feed
  // or a vertical tab beside a number is refused as in any stored cell.
  const std::optional<double> x =
      texte.trimmed().isEmpty() ? std::nullopt : nombre_entier(texte);
  if (x && plage.contient(*x)) return x;
  if (erreur) {
    const QString n = QString::number(colonne);
    // A control character beside the number is shown by its code, as it was found.
    QString vu;
    for (const QChar c : texte.trimmed().isEmpty() ? QString() : texte) {
      vu += c.unicode() < 0x20 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                               : QString(c);
    }
    const QString lu = vu.trimmed();
    if (lu.isEmpty()) {
      *erreur = erreur_ligne(fichier, l.numero,
                             QStringLiteral("colonne %1, le champ est vide au lieu d'un nombre").arg(n),
                             QStringLiteral("column %1, the field is empty instead of a number").arg(n));
    } else if (!x) {
      *erreur = erreur_ligne(fichier, l.numero,
                             QStringLiteral("colonne %1, « %2 » n'est pas un nombre").arg(n, lu),
                             QStringLiteral("column %1, \"%2\" is not a number").arg(n, lu));
    } else {
      *erreur = erreur_ligne(
          fichier, l.numero,
          QStringLiteral("colonne %1, « %2 » est hors de l'intervalle %3 que permet sa grandeur")
              .arg(n, lu, plage.texte()),
          QStringLiteral("column %1, \"%2\" is outside the range %3 its quantity allows")
              .arg(n, lu, plage.texte()));
    }
  }
  return std::nullopt;
}

// The column `colonne` that separates two fields must be blank (or past the line's end): a
// character there is a field written wider than its columns ("0.98765"), whose end the
// reading would drop.
bool separateur(const char* fichier, const LigneTexte& l, int colonne, QString* erreur) {
  if (colonne > l.texte.size() || l.texte[colonne - 1] == ' ') return true;
  if (erreur) {
    const QString n = QString::number(colonne);
    const QString c = QString::fromLatin1(l.texte.mid(colonne - 1, 1));
    *erreur = erreur_ligne(
        fichier, l.numero,
        QStringLiteral("colonne %1, « %2 » là où un blanc sépare deux champs : un champ déborde de "
                       "ses colonnes").arg(n, c),
        QStringLiteral("column %1, \"%2\" where a blank separates two fields: a field runs over "
                       "its columns").arg(n, c));
  }
  return false;
}

// Whether the lines of datacs.val are in an order the lookup can go by: it takes the first
// line at or above both the pressure and the temperature, which is the right one when the
// lines ascend by pressure then temperature (the shipped file), or by temperature then
// pressure (one block of lines per temperature). Otherwise a line moved (the 14 bar lines put
// first) would answer for the pressures below it: the file is refused, naming the first line
// out of pressure order.
bool rangee(const QList<LigneSurchauffe>& lignes, QString* erreur) {
  auto avant = [](double a1, double a2, double b1, double b2) {
    return a1 < b1 || (a1 == b1 && a2 < b2);
  };
  int rupture_pression = -1;
  bool par_temperature = true;
  for (qsizetype i = 1; i < lignes.size(); ++i) {
    const LigneSurchauffe& a = lignes[i - 1];
    const LigneSurchauffe& b = lignes[i];
    if (rupture_pression < 0 && !avant(a.pression, a.temperature, b.pression, b.temperature)) {
      rupture_pression = int(i);
    }
    par_temperature &= avant(a.temperature, a.pression, b.temperature, b.pression);
  }
  if (rupture_pression < 0 || par_temperature) return true;
  if (erreur) {
    const LigneSurchauffe& b = lignes[rupture_pression];
    const LigneSurchauffe& a = lignes[rupture_pression - 1];
    *erreur = erreur_ligne(
        "datacs.val", b.numero,
        QStringLiteral("les pressions ne sont pas croissantes (ni, à pression égale, les "
                       "températures) : la ligne %1 la précède")
            .arg(a.numero),
        QStringLiteral("the pressures do not ascend (nor, at one pressure, the temperatures): "
                       "line %1 comes before it")
            .arg(a.numero));
  }
  return false;
}

// The grid of each file: the lookups take the first line at or above a pressure (and, in
// datacs.val, a range's end), so a line missing is answered by its neighbour without a word.

// Whether the pressure `p` read from line `l` (columns 1-3) is a point of the grid, from
// `premiere` to `derniere`, bar by bar; otherwise the message names the line and the field.
bool pression_de_la_grille(const char* fichier, const LigneTexte& l, double p, int premiere,
                           int derniere, const char* unite, QString* erreur) {
  if (p == std::floor(p) && p >= premiere && p <= derniere) return true;
  if (erreur) {
    const QString lu = QString::fromLatin1(l.texte.left(3)).trimmed();
    *erreur = erreur_ligne(
        fichier, l.numero,
        QStringLiteral("colonne 1, « %1 » n'est pas une pression de la table : de %2 à %3 %4, "
                       "de bar en bar")
            .arg(lu).arg(premiere).arg(derniere).arg(QLatin1String(unite)),
        QStringLiteral("column 1, \"%1\" is not a pressure of the table: %2 to %3 %4, bar by bar")
            .arg(lu).arg(premiere).arg(derniere).arg(QLatin1String(unite)));
  }
  return false;
}

// The range a line of datacs.val ends, as the messages name it.
QString plage_surchauffe(double fin) {
  return fin == 400 ? QStringLiteral("170 ... 400 °C") : QStringLiteral("410 ... 640 °C");
}

// The end of a line's range (columns 4-6): 400 or 640, nothing else.
bool fin_de_plage(const LigneTexte& l, double t, QString* erreur) {
  if (t == 400 || t == 640) return true;
  if (erreur) {
    const QString lu = QString::fromLatin1(l.texte.mid(3, 3)).trimmed();
    *erreur = erreur_ligne(
        "datacs.val", l.numero,
        QStringLiteral("colonne 4, « %1 » n'est la fin d'aucune plage de la table : 400 "
                       "(170 ... 400 °C) ou 640 (410 ... 640 °C)")
            .arg(lu),
        QStringLiteral("column 4, \"%1\" ends none of the table's ranges: 400 (170 ... 400 °C) "
                       "or 640 (410 ... 640 °C)")
            .arg(lu));
  }
  return false;
}

QString grille_surchauffe() {
  return texte_local(QStringLiteral("une ligne par pression de %1 à %2 bar g, de bar en bar, pour "
                                    "chacune des plages 170 ... 400 °C et 410 ... 640 °C")
                         .arg(TableSurchauffe::premiere_pression)
                         .arg(TableSurchauffe::derniere_pression),
                     QStringLiteral("one line per set pressure from %1 to %2 bar g, bar by bar, "
                                    "for each range 170 ... 400 °C and 410 ... 640 °C")
                         .arg(TableSurchauffe::premiere_pression)
                         .arg(TableSurchauffe::derniere_pression));
}

QString grille_iso() {
  return texte_local(QStringLiteral("une ligne par bar de %1 à %2 bar a")
                         .arg(TableVapeurIso::premiere_pression)
                         .arg(TableVapeurIso::derniere_pression),
                     QStringLiteral("one line per bar from %1 to %2 bar a")
                         .arg(TableVapeurIso::premiere_pression)
                         .arg(TableVapeurIso::derniere_pression));
}

// Every point of the grid of datacs.val has its line: the first one missing is named.
bool grille_surchauffe_entiere(const QList<LigneSurchauffe>& lignes, QString* erreur) {
  std::set<std::pair<double, double>> presentes;
  for (const LigneSurchauffe& l : lignes) presentes.insert({l.pression, l.temperature});
  for (int p = TableSurchauffe::premiere_pression; p <= TableSurchauffe::derniere_pression; ++p) {
    for (const double fin : {400.0, 640.0}) {
      if (presentes.count({double(p), fin})) continue;
      if (erreur) {
        *erreur = texte_local(QStringLiteral("datacs.val : la ligne de %1 bar g, %2 manque (%3)"),
                              QStringLiteral("datacs.val: the line of %1 bar g, %2 is missing (%3)"))
                      .arg(p)
                      .arg(plage_surchauffe(fin), grille_surchauffe());
      }
      return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// The cache of parsed files.

template <class Table>
struct EntreeCache {
  qint64 taille = -1;
  QDateTime date;
  std::shared_ptr<const Table> table;
};

std::mutex& verrou() {
  static std::mutex m;
  return m;
}

template <class Table>
std::map<QString, EntreeCache<Table>>& cache() {
  static std::map<QString, EntreeCache<Table>> c;
  return c;
}

template <class Table>
std::shared_ptr<const Table> charger(const QString& chemin, const char* nom, QString* erreur) {
  const QFileInfo info(chemin);
  if (!info.isFile()) {
    if (erreur) {
      *erreur = texte_local(
          QStringLiteral("Le fichier %1 des tables de la vapeur est introuvable dans le dossier "
                         "du programme. Le calcul ne peut pas être fait.")
              .arg(QLatin1String(nom)),
          QStringLiteral("The steam table file %1 is missing from the program folder. The "
                         "calculation cannot be made.")
              .arg(QLatin1String(nom)));
    }
    return nullptr;
  }
  const QString cle = info.absoluteFilePath();
  const qint64 taille = info.size();
  const QDateTime date = info.lastModified();

  std::lock_guard<std::mutex> garde(verrou());
  auto& c = cache<Table>();
  const auto it = c.find(cle);
  if (it != c.end() && it->second.taille == taille && it->second.date == date) {
    return it->second.table;
  }
  QFile fichier(cle);
  if (!fichier.open(QIODevice::ReadOnly)) {
    if (erreur) {
      *erreur = texte_local(
          QStringLiteral("Le fichier %1 des tables de la vapeur ne peut pas être lu (%2). Le "
                         "calcul ne peut pas être fait.")
              .arg(QLatin1String(nom), fichier.errorString()),
          QStringLiteral("The steam table file %1 cannot be read (%2). The calculation cannot "
                         "be made.")
              .arg(QLatin1String(nom), fichier.errorString()));
    }
    return nullptr;
  }
  QString raison;
  std::optional<Table> table = Table::lire(fichier.readAll(), &raison);
  if (!table) {
    if (erreur) {
      *erreur = texte_local(QStringLiteral("Le fichier des tables de la vapeur n'est pas lisible."
                                           "\n%1\nLe calcul ne peut pas être fait.")
                                .arg(raison),
                            QStringLiteral("The steam table file cannot be read.\n%1\nThe "
                                           "calculation cannot be made.")
                                .arg(raison));
    }
    c.erase(cle);
    return nullptr;
  }
  auto partage = std::make_shared<const Table>(std::move(*table));
  c[cle] = EntreeCache<Table>{taille, date, partage};
  return partage;
}

TablesVapeurProgramme& programme() {
  static TablesVapeurProgramme p;
  return p;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// datacs.val

std::optional<TableSurchauffe> TableSurchauffe::lire(const QByteArray& contenu,
                                                      QString* erreur) {
  TableSurchauffe t;
  for (const LigneTexte& l : lignes_texte(contenu)) {
    if (l.texte.size() < longueur_surchauffe) {
      if (erreur) {
        *erreur = erreur_ligne("datacs.val", l.numero,
                               QStringLiteral("%1 caractères au lieu de %2 au moins")
                                   .arg(l.texte.size())
                                   .arg(longueur_surchauffe),
                               QStringLiteral("%1 characters instead of at least %2")
                                   .arg(l.texte.size())
                                   .arg(longueur_surchauffe));
      }
      return std::nullopt;
    }
    LigneSurchauffe ligne;
    ligne.numero = l.numero;
    const auto pression = valeur("datacs.val", l, 1, 3, kPressionFichier, erreur);
    if (!pression) return std::nullopt;
    const auto temperature = valeur("datacs.val", l, 4, 3, kTemperatureFichier, erreur);
    if (!temperature) return std::nullopt;
    if (!pression_de_la_grille("datacs.val", l, *pression, premiere_pression, derniere_pression,
                               "bar g", erreur) ||
        !fin_de_plage(l, *temperature, erreur)) {
      return std::nullopt;
    }
    // A line given twice: the lookup would read the first and never the second.
    for (const LigneSurchauffe& avant : t.lignes_) {
      if (avant.pression != *pression || avant.temperature != *temperature) continue;
      if (erreur) {
        *erreur = erreur_ligne(
            "datacs.val", l.numero,
            QStringLiteral("la ligne de %1 bar g, %2 est déjà la ligne %3")
                .arg(*pression).arg(plage_surchauffe(*temperature)).arg(avant.numero),
            QStringLiteral("the line of %1 bar g, %2 is already line %3")
                .arg(*pression).arg(plage_surchauffe(*temperature)).arg(avant.numero));
      }
      return std::nullopt;
    }
    ligne.pression = *pression;
    ligne.temperature = *temperature;
    for (int k = 0; k < 24; ++k) {
      if (!separateur("datacs.val", l, 7 + 7 * k, erreur)) return std::nullopt;
      const auto f = valeur("datacs.val", l, 8 + 7 * k, 6, kFacteurKsh, erreur);
      if (!f) return std::nullopt;
      ligne.facteurs[k] = *f;
    }
    // The column after the last field too: a last factor written one column too wide would
    // lose its last digit.
    if (!separateur("datacs.val", l, 7 + 7 * 24, erreur)) return std::nullopt;
    t.lignes_.append(ligne);
  }
  if (t.lignes_.isEmpty()) {
    if (erreur) {
      *erreur = texte_local(QStringLiteral("datacs.val ne contient aucune ligne"),
                            QStringLiteral("datacs.val holds no line"));
    }
    return std::nullopt;
  }
  if (!rangee(t.lignes_, erreur) || !grille_surchauffe_entiere(t.lignes_, erreur)) {
    return std::nullopt;
  }
  return t;
}

std::optional<int> TableSurchauffe::colonne(double valtemp) {
  const double debut = valtemp <= 400 ? 170 : 410;
  for (int k = 0; k < 24; ++k) {
    if (debut + 10.0 * k >= valtemp) return k;
  }
  return std::nullopt;
}

std::optional<double> TableSurchauffe::facteur(double valtarage, double valtemp) const {
  const std::optional<int> k = colonne(valtemp);
  if (!k) return std::nullopt;
  for (const LigneSurchauffe& l : lignes_) {
    if (l.pression >= valtarage && l.temperature >= valtemp) return l.facteurs[*k];
  }
  return std::nullopt;
}

std::optional<int> TableSurchauffe::numero_ligne(double valtarage, double valtemp) const {
  if (!colonne(valtemp)) return std::nullopt;
  for (const LigneSurchauffe& l : lignes_) {
    if (l.pression >= valtarage && l.temperature >= valtemp) return l.numero;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// datacs_iso.val

std::optional<TableVapeurIso> TableVapeurIso::lire(const QByteArray& contenu, QString* erreur) {
  TableVapeurIso t;
  for (const LigneTexte& l : lignes_texte(contenu)) {
    if (l.texte.size() < longueur_iso) {
      if (erreur) {
        *erreur = erreur_ligne("datacs_iso.val", l.numero,
                               QStringLiteral("%1 caractères au lieu de %2 au moins")
                                   .arg(l.texte.size())
                                   .arg(longueur_iso),
                               QStringLiteral("%1 characters instead of at least %2")
                                   .arg(l.texte.size())
                                   .arg(longueur_iso));
      }
      return std::nullopt;
    }
    LigneVapeurIso ligne;
    ligne.numero = l.numero;
    const auto pression = valeur("datacs_iso.val", l, 1, 3, kPressionFichier, erreur);
    if (!pression) return std::nullopt;
    ligne.pression = *pression;
    // Columns 4-6 hold a number nothing uses, and column 7 a blank: read as every field and
    // blank is, so that a line damaged there is not taken for a whole one.
    if (!valeur("datacs_iso.val", l, 4, 3, kNombreTroisColonnes, erreur) ||
        !separateur("datacs_iso.val", l, 7, erreur)) {
      return std::nullopt;
    }
    if (!pression_de_la_grille("datacs_iso.val", l, ligne.pression, premiere_pression,
                               derniere_pression, "bar a", erreur)) {
      return std::nullopt;
    }
    if (!t.lignes_.isEmpty() && ligne.pression <= t.lignes_.last().pression) {
      if (erreur) {
        *erreur = erreur_ligne("datacs_iso.val", l.numero,
                               QStringLiteral("les pressions ne sont pas croissantes"),
                               QStringLiteral("the pressures do not ascend"));
      }
      return std::nullopt;
    }
    // Bar by bar from the first: a line missing would be bridged by an interpolation over two
    // bars.
    const double attendue = t.lignes_.isEmpty() ? premiere_pression : t.lignes_.last().pression + 1;
    if (ligne.pression != attendue) {
      if (erreur) {
        *erreur = erreur_ligne(
            "datacs_iso.val", l.numero,
            QStringLiteral("la ligne de %1 bar a manque avant celle-ci (%2 bar a) : %3")
                .arg(attendue).arg(ligne.pression).arg(grille_iso()),
            QStringLiteral("the line of %1 bar a is missing before this one (%2 bar a): %3")
                .arg(attendue).arg(ligne.pression).arg(grille_iso()));
      }
      return std::nullopt;
    }
    const auto reference = valeur("datacs_iso.val", l, 8, 7, kTemperatureFichier, erreur);
    if (!reference) return std::nullopt;
    ligne.temp_saturation = *reference;
    for (int j = 0; j < nombre_blocs; ++j) {
      const int debut = 15 + 21 * j;
      const auto v = valeur("datacs_iso.val", l, debut, 6, kVolumeVapeur, erreur);
      const auto k = v && separateur("datacs_iso.val", l, debut + 6, erreur)
                         ? valeur("datacs_iso.val", l, debut + 7, 6, kExposantVapeur, erreur)
                         : std::nullopt;
      const auto c = k && separateur("datacs_iso.val", l, debut + 13, erreur)
                         ? valeur("datacs_iso.val", l, debut + 14, 6, kCoefficientCIso, erreur)
                         : std::nullopt;
      if (!c || !separateur("datacs_iso.val", l, debut + 20, erreur)) return std::nullopt;
      ligne.blocs[j] = ProprietesVapeur{*v, *k, *c};
    }
    t.lignes_.append(ligne);
  }
  if (t.lignes_.isEmpty()) {
    if (erreur) {
      *erreur = texte_local(QStringLiteral("datacs_iso.val ne contient aucune ligne"),
                            QStringLiteral("datacs_iso.val holds no line"));
    }
    return std::nullopt;
  }
  if (t.lignes_.last().pression < derniere_pression) {
    if (erreur) {
      const double suivante = t.lignes_.last().pression + 1;
      *erreur = texte_local(
          QStringLiteral("datacs_iso.val : la ligne de %1 bar a manque après la dernière (ligne "
                         "%2) : %3")
              .arg(suivante).arg(t.lignes_.last().numero).arg(grille_iso()),
          QStringLiteral("datacs_iso.val: the line of %1 bar a is missing after the last one "
                         "(line %2): %3")
              .arg(suivante).arg(t.lignes_.last().numero).arg(grille_iso()));
    }
    return std::nullopt;
  }
  return t;
}

std::optional<int> TableVapeurIso::bloc(double valtemp) {
  for (int j = 1; j <= nombre_blocs; ++j) {
    if (temperature_bloc(j) >= valtemp) return j;
  }
  return std::nullopt;
}

std::optional<TableVapeurIso::Encadrement> TableVapeurIso::encadrement(double p) const {
  Encadrement e;
  for (int i = 0; i < lignes_.size(); ++i) {
    if (e.basse < 0 && lignes_[i].pression + 1 >= p) e.basse = i;
    if (lignes_[i].pression >= p) {
      e.haute = i;
      break;
    }
  }
  if (e.haute < 0 || e.basse < 0) return std::nullopt;
  // Rows one bar apart always bracket p with two rows, or with one row at p itself.
  if (e.basse == e.haute && lignes_[e.haute].pression != p) return std::nullopt;
  return e;
}

std::optional<ProprietesVapeur> TableVapeurIso::proprietes(double p, int j) const {
  if (j < 1 || j > nombre_blocs) return std::nullopt;
  const std::optional<Encadrement> e = encadrement(p);
  if (!e) return std::nullopt;
  const LigneVapeurIso& bas = lignes_[e->basse];
  const LigneVapeurIso& haut = lignes_[e->haute];
  const ProprietesVapeur& xl = bas.blocs[j - 1];
  const ProprietesVapeur& xu = haut.blocs[j - 1];
  if (e->basse == e->haute) {
    return ProprietesVapeur{RoundNumber(xu.volume, 4), RoundNumber(xu.exposant, 4),
                            RoundNumber(xu.c, 4)};
  }
  const double poids = (p - bas.pression) / (haut.pression - bas.pression);
  auto interpole = [poids](double l, double u) { return RoundNumber(l + poids * (u - l), 4); };
  return ProprietesVapeur{interpole(xl.volume, xu.volume), interpole(xl.exposant, xu.exposant),
                          interpole(xl.c, xu.c)};
}

// ---------------------------------------------------------------------------------------
// Sources

std::shared_ptr<const TableSurchauffe> charger_table_surchauffe(const QString& chemin,
                                                                QString* erreur) {
  return charger<TableSurchauffe>(chemin, "datacs.val", erreur);
}

std::shared_ptr<const TableVapeurIso> charger_table_vapeur_iso(const QString& chemin,
                                                               QString* erreur) {
  return charger<TableVapeurIso>(chemin, "datacs_iso.val", erreur);
}

std::shared_ptr<const TableSurchauffe> TablesVapeurProgramme::surchauffe(QString* erreur) const {
  return charger_table_surchauffe(RenvoiChemin(QStringLiteral("datacs.val")), erreur);
}

std::shared_ptr<const TableVapeurIso> TablesVapeurProgramme::iso(QString* erreur) const {
  return charger_table_vapeur_iso(RenvoiChemin(QStringLiteral("datacs_iso.val")), erreur);
}

namespace {
// Both columns are numbers in every row: an empty key or temperature has no meaning, and a
// cell that is not wholly a number refuses the table with the cell named.
QList<LigneVapsat> lire_vapsat(const QList<QSqlRecord>& lignes) {
  return chaque_ligne<LigneVapsat>(lignes, [](const QSqlRecord& l) {
    return LigneVapsat{nombre_requis(l, "tarage"), nombre_requis(l, "Index")};
  });
}
}  // namespace

std::optional<QList<LigneVapsat>> TablesVapeurProgramme::vapsat() const {
  return valeur_reference<&lire_vapsat>({}, QStringLiteral("vapsat"));
}

TablesVapeur& tables_vapeur() { return programme(); }

void vider_cache_tables_vapeur() {
  std::lock_guard<std::mutex> garde(verrou());
  cache<TableSurchauffe>().clear();
  cache<TableVapeurIso>().clear();
}

}  // namespace orifex
