#include "addressbook/reglages.h"

#include <QDir>

#include "addressbook/boites.h"

#include "common/chemins.h"

namespace orifex::carnet {

namespace {
const QString kCarnet = QStringLiteral("annuaire_clients");
const QString kAnnuaire = QStringLiteral("annuaire");
const QString kOptions = QStringLiteral("Options");
const QString kColonnes = QStringLiteral("Columns");
const QString kRepertoire = QStringLiteral("Repertoire");
const QString kRepFile = QStringLiteral("RepFile");

using Sorte = DeclarationCle::Sorte;

DeclarationCle liste(const QString& section, const QString& cle, const QStringList& choix,
                     const QString& absente, const QString& refusee) {
  return {.section = section, .cle = cle, .sorte = Sorte::Liste, .choix = choix,
          .absente = absente, .refusee = refusee};
}

// A number out of its range is taken as a missing one.
DeclarationCle entier(const QString& section, const QString& cle, qint64 mini, qint64 maxi,
                      const QString& absente) {
  return {.section = section, .cle = cle, .sorte = Sorte::Entier, .mini = mini, .maxi = maxi,
          .absente = absente, .refusee = absente};
}

DeclarationCle texte(const QString& section, const QString& cle, const QString& absente) {
  return {.section = section, .cle = cle, .absente = absente};
}

const QStringList kOuiNon = {QStringLiteral("0"), QStringLiteral("1")};

// What the address book says of its settings: a warning box, in French as all of its texts.
void dire(const QString& t) { signaler(Icone::Avertissement, QStringLiteral("Fichier client"), t); }

const DeclarationCle& declaration(const QString& section, const QString& cle) {
  for (const DeclarationCle& d : declarations_carnet()) {
    if (d.section == section && d.cle == cle) return d;
  }
  return declarations_carnet().first();
}

QString lire(const ContenuIni& c, const QString& section, const QString& cle) {
  return lire_cle(c, declaration(section, cle), false, dire);
}
}  // namespace

QString chemin_reglages() {
  return QDir(repertoire_windows()).filePath(QStringLiteral("annuaire_clients.ini"));
}

const QList<DeclarationCle>& declarations_carnet() {
  static const QList<DeclarationCle> l = [] {
    QList<DeclarationCle> d;
    d << liste(kCarnet, QStringLiteral("premier"), kOuiNon, QStringLiteral("0"), QStringLiteral("0"));
    {
      // One character a modem dials; the empty box is stored as one space, read as nothing.
      // "10" is what the program of old showed and stored for a missing key, its first
      // character the prefix it gave new records.
      QStringList chiffres;
      for (char c = '0'; c <= '9'; ++c) chiffres << QString(QLatin1Char(c));
      DeclarationCle p = liste(kAnnuaire, QStringLiteral("prefix"),
                               chiffres << QStringLiteral("*") << QStringLiteral("#") << QStringLiteral(","),
                               QString(), QString());
      p.anciennes = {{QStringLiteral("10"), QStringLiteral("1")}};
      d << p;
    }
    // Thousandths of the grid's width.
    for (int i = 0; i < 9; ++i) {
      d << liste(kColonnes, QStringLiteral("Col%1Align").arg(i),
                 {QStringLiteral("<"), QStringLiteral("^"), QStringLiteral(">")}, QStringLiteral("<"),
                 QStringLiteral("<"));
      d << entier(kColonnes, QStringLiteral("Col%1xRatio").arg(i), 0, 1000,
                  i == 7 ? QStringLiteral("80") : QStringLiteral("130"));
    }
    // Pixels of the desktop, which may reach left of or above the main screen.
    d << entier(kRepertoire, QStringLiteral("Left"), -32768, 32767, QStringLiteral("200"));
    d << entier(kRepertoire, QStringLiteral("Top"), -32768, 32767, QStringLiteral("200"));
    d << entier(kRepertoire, QStringLiteral("Width"), 1, 32767, QStringLiteral("800"));
    d << entier(kRepertoire, QStringLiteral("Height"), 1, 32767, QStringLiteral("600"));
    // 0x00BBGGRR; missing: the desktop's colour.
    d << entier(kOptions, QStringLiteral("BackColor"), 0, 0xFFFFFF, QString());
    d << liste(kOptions, QStringLiteral("AlwaysAsk4Save"), kOuiNon, QStringLiteral("0"), QStringLiteral("0"));
    // Each on exactly when 1: any other value is off.
    d << liste(kOptions, QStringLiteral("PlaySounds"), kOuiNon, QStringLiteral("1"), QStringLiteral("0"));
    d << liste(kOptions, QStringLiteral("AutoOpenRep"), kOuiNon, QStringLiteral("0"), QStringLiteral("0"));
    d << liste(kOptions, QStringLiteral("ShowLogo"), kOuiNon, QStringLiteral("1"), QStringLiteral("0"));
    d << liste(kOptions, QStringLiteral("AnimLogo"), kOuiNon, QStringLiteral("1"), QStringLiteral("0"));
    // A column the grid sorts on (0 to 8), or 99 for the order of entry.
    QStringList tri;
    for (int i = 0; i <= 8; ++i) tri << QString::number(i);
    d << liste(kOptions, QStringLiteral("SortBy"), tri << QStringLiteral("99"), QStringLiteral("0"),
               QStringLiteral("0"));
    d << liste(kOptions, QStringLiteral("SortOrder"), kOuiNon, QStringLiteral("0"), QStringLiteral("0"));
    d << texte(kOptions, QStringLiteral("CommPort"), QStringLiteral("/dev/ttyS0"));
    d << texte(kRepFile, QStringLiteral("RepFilePath"), QString());
    return d;
  }();
  return l;
}

ReglagesCarnet lire_reglages(const FichierIni& ini) {
  const ContenuIni c = ini.contenu();
  ReglagesCarnet r;
  for (int i = 0; i < 9; ++i) {
    r.alignements[i] = lire(c, kColonnes, QStringLiteral("Col%1Align").arg(i)).at(0);
    r.rapports[i] = lire(c, kColonnes, QStringLiteral("Col%1xRatio").arg(i)).toInt();
  }
  r.gauche = lire(c, kRepertoire, QStringLiteral("Left")).toInt();
  r.haut = lire(c, kRepertoire, QStringLiteral("Top")).toInt();
  r.largeur = lire(c, kRepertoire, QStringLiteral("Width")).toInt();
  r.hauteur = lire(c, kRepertoire, QStringLiteral("Height")).toInt();
  if (const QString fond = lire(c, kOptions, QStringLiteral("BackColor")); !fond.isEmpty()) {
    r.couleur_fond = fond.toUInt();
  }
  r.toujours_enregistrer = lire(c, kOptions, QStringLiteral("AlwaysAsk4Save")).toInt();
  r.sons = lire(c, kOptions, QStringLiteral("PlaySounds")) == QLatin1String("1");
  r.ouverture_auto = lire(c, kOptions, QStringLiteral("AutoOpenRep")) == QLatin1String("1");
  r.logo_visible = lire(c, kOptions, QStringLiteral("ShowLogo")) == QLatin1String("1");
  r.logo_anime = lire(c, kOptions, QStringLiteral("AnimLogo")) == QLatin1String("1");
  r.tri = lire(c, kOptions, QStringLiteral("SortBy")).toInt();
  r.ordre_tri = lire(c, kOptions, QStringLiteral("SortOrder")).toInt();
  r.port_modem = lire(c, kOptions, QStringLiteral("CommPort"));
  if (r.ouverture_auto) r.chemin_demarrage = lire(c, kRepFile, QStringLiteral("RepFilePath"));
  return r;
}

Resultat verifier_premier_usage(const FichierIni& ini) {
  const ContenuIni c = ini.contenu();
  // A refused file is said as such, and says that nothing is written to it.
  if (lire(c, kCarnet, QStringLiteral("premier")) == QLatin1String("1") ||
      c.etat() == ContenuIni::Etat::Refuse) {
    return {};
  }
  // A missing file gets the four first-use lines; a file there keeps what it holds.
  const auto ecrit = [&] {
    if (!c.cles(kCarnet, QStringLiteral("premier")).isEmpty() &&
        !c.cles(kAnnuaire, QStringLiteral("prefix")).isEmpty()) {
      return true;
    }
    return ini.ecrire(c, {{kCarnet, QStringLiteral("premier"), QStringLiteral("premier =0"), true},
                          {kAnnuaire, QStringLiteral("prefix"), QStringLiteral("prefix="), true}});
  };
  if (!ecrit()) {
    return Resultat::echec(QStringLiteral("Le fichier de paramètres « %1 » n'a pas pu être écrit.")
                               .arg(QDir::toNativeSeparators(ini.chemin())));
  }
  return {};
}

bool question_prefixe_due(const FichierIni& ini) {
  // A refused file could keep neither the flag nor the prefix: the question would come back at
  // every entry form.
  const ContenuIni c = ini.contenu();
  if (lire(c, kCarnet, QStringLiteral("premier")) == QLatin1String("1") ||
      c.etat() == ContenuIni::Etat::Refuse) {
    return false;
  }
  ini.ecrire(kCarnet, QStringLiteral("premier"), QStringLiteral("1"));
  return true;
}

QString lire_prefixe(const FichierIni& ini) {
  return lire(ini.contenu(), kAnnuaire, QStringLiteral("prefix"));
}

Resultat ecrire_prefixe(const FichierIni& ini, const QString& prefixe) {
  const QString p = filtrer_prefixe(prefixe);
  if (!ini.ecrire(kAnnuaire, QStringLiteral("prefix"), p.isEmpty() ? QStringLiteral(" ") : p)) {
    return Resultat::echec(QStringLiteral("Le préfix n'a pas pu être enregistré dans « %1 ».")
                               .arg(QDir::toNativeSeparators(ini.chemin())));
  }
  return {};
}

bool caractere_prefixe_valide(QChar c) {
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('*') ||
         c == QLatin1Char('#') || c == QLatin1Char(',');
}

QString filtrer_prefixe(const QString& texte) {
  for (const QChar c : texte) {
    if (caractere_prefixe_valide(c)) return QString(c);
  }
  return {};
}

}  // namespace orifex::carnet
