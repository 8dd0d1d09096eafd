#include "sizing/vapeur_tables.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <map>
#include <mutex>

#include "common/chemins.h"
#include "common/nombres.h"
#include "common/langue.h"
#include "common/tables_reference.h"

namespace orifex {

namespace {

constexpr int longueur_surchauffe = 174;  // 7 + 24 fields of 7, the last one's 7th unused
constexpr int longueur_iso = 1273;        // 14 + 60 blocks of 21, the last one's 21st unused

// A field of `largeur` characters from column `colonne` (counted from 1), read by the suite's
// number rule.
double champ(const QByteArray& ligne, int colonne, int largeur) {
  return lire_nombre(QString::fromLatin1(ligne.constData() + colonne - 1, largeur));
}

bool champ_numerique(const QByteArray& ligne, int colonne, int largeur) {
  for (int i = colonne - 1; i < colonne - 1 + largeur && i < ligne.size(); ++i) {
    if (ligne[i] >= '0' && ligne[i] <= '9') return true;
  }
  return false;
}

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

// A value no field of the files holds in plain digits.
constexpr double valeur_maxi_champ = 1e6;

bool valeur_admise(double x) { return std::isfinite(x) && std::abs(x) < valeur_maxi_champ; }

QString erreur_ligne(const char* fichier, int numero, const QString& fr, const QString& en) {
  return texte_local(QStringLiteral("%1, ligne %2 : %3").arg(QLatin1String(fichier)).arg(numero).arg(fr),
                     QStringLiteral("%1, line %2: %3").arg(QLatin1String(fichier)).arg(numero).arg(en));
}

// The number of a field, or nullopt with the message naming the file, line and column when it
// is not finite or too large to be a value of the table.
std::optional<double> valeur(const char* fichier, const LigneTexte& l, int colonne, int largeur,
                             QString* erreur) {
  const double x = champ(l.texte, colonne, largeur);
  if (valeur_admise(x)) return x;
  if (erreur) {
    const QString texte = QString::fromLatin1(l.texte.mid(colonne - 1, largeur)).trimmed();
    *erreur = erreur_ligne(
        fichier, l.numero,
        QStringLiteral("la valeur « %1 » de la colonne %2 n'est pas utilisable").arg(texte).arg(colonne),
        QStringLiteral("the value \"%1\" in column %2 cannot be used").arg(texte).arg(colonne));
  }
  return std::nullopt;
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
    if (!champ_numerique(l.texte, 1, 3) || !champ_numerique(l.texte, 4, 3)) {
      if (erreur) {
        *erreur = erreur_ligne("datacs.val", l.numero,
                               QStringLiteral("pression ou température non numérique"),
                               QStringLiteral("pressure or temperature is not a number"));
      }
      return std::nullopt;
    }
    LigneSurchauffe ligne;
    ligne.numero = l.numero;
    const auto pression = valeur("datacs.val", l, 1, 3, erreur);
    const auto temperature = valeur("datacs.val", l, 4, 3, erreur);
    if (!pression || !temperature) return std::nullopt;
    ligne.pression = *pression;
    ligne.temperature = *temperature;
    for (int k = 0; k < 24; ++k) {
      const auto f = valeur("datacs.val", l, 8 + 7 * k, 6, erreur);
      if (!f) return std::nullopt;
      ligne.facteurs[k] = *f;
    }
    t.lignes_.append(ligne);
  }
  if (t.lignes_.isEmpty()) {
    if (erreur) {
      *erreur = texte_local(QStringLiteral("datacs.val ne contient aucune ligne"),
                            QStringLiteral("datacs.val holds no line"));
    }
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
    if (!champ_numerique(l.texte, 1, 3)) {
      if (erreur) {
        *erreur = erreur_ligne("datacs_iso.val", l.numero,
                               QStringLiteral("pression non numérique"),
                               QStringLiteral("pressure is not a number"));
      }
      return std::nullopt;
    }
    LigneVapeurIso ligne;
    ligne.numero = l.numero;
    const auto pression = valeur("datacs_iso.val", l, 1, 3, erreur);
    if (!pression) return std::nullopt;
    ligne.pression = *pression;
    if (!t.lignes_.isEmpty() && ligne.pression <= t.lignes_.last().pression) {
      if (erreur) {
        *erreur = erreur_ligne("datacs_iso.val", l.numero,
                               QStringLiteral("les pressions ne sont pas croissantes"),
                               QStringLiteral("the pressures do not ascend"));
      }
      return std::nullopt;
    }
    const auto reference = valeur("datacs_iso.val", l, 8, 7, erreur);
    if (!reference) return std::nullopt;
    ligne.temp_saturation = *reference;
    for (int j = 0; j < nombre_blocs; ++j) {
      const int debut = 15 + 21 * j;
      const auto v = valeur("datacs_iso.val", l, debut, 6, erreur);
      const auto k = v ? valeur("datacs_iso.val", l, debut + 7, 6, erreur) : std::nullopt;
      const auto c = k ? valeur("datacs_iso.val", l, debut + 14, 6, erreur) : std::nullopt;
      if (!c) return std::nullopt;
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
