#include "common/reglages_orifex.h"

#include <QList>
#include <QSet>
#include <mutex>

#include "common/cp1252.h"
#include "common/langue.h"
#include "common/messages.h"

namespace orifex {

namespace {
const QString kOptions = QStringLiteral("Options");
const QString kLangue = QStringLiteral("Langue");
const QString kInitiale = QStringLiteral("initiale");

struct Dites {
  std::mutex m;
  QSet<QString> marques;
};
Dites& dites() {
  static Dites d;
  return d;
}

// The value as the file holds it, spaces around it dropped; empty when the key is missing.
QString valeur(const FichierIni& ini, const QString& section, const QString& cle) {
  return ini.lire_texte(section, cle, QString()).trimmed();
}

constexpr Interrupteur kInterrupteurs[] = {
    Interrupteur::premier,       Interrupteur::Feuille_acceuille, Interrupteur::Sauvegarde,
    Interrupteur::Son,           Interrupteur::Boitedialogue,     Interrupteur::Boitedialogueiso,
    Interrupteur::Boiteinfo};
}  // namespace

bool lettre_poste_valide(const QString& lettre) {
  return lettre.size() == 1 && lettre[0] >= QLatin1Char('A') && lettre[0] <= QLatin1Char('Z');
}

QString section_interrupteur(Interrupteur cle) {
  return cle == Interrupteur::premier ? QStringLiteral("Orifex") : kOptions;
}

QString nom_interrupteur(Interrupteur cle) {
  switch (cle) {
    case Interrupteur::premier: return QStringLiteral("premier");
    case Interrupteur::Feuille_acceuille: return QStringLiteral("Feuille_acceuille");
    case Interrupteur::Sauvegarde: return QStringLiteral("Sauvegarde");
    case Interrupteur::Son: return QStringLiteral("Son");
    case Interrupteur::Boitedialogue: return QStringLiteral("Boitedialogue");
    case Interrupteur::Boitedialogueiso: return QStringLiteral("Boitedialogueiso");
    case Interrupteur::Boiteinfo: return QStringLiteral("Boiteinfo");
  }
  return {};
}

bool interrupteur_absent(Interrupteur cle) {
  return cle == Interrupteur::Boitedialogue || cle == Interrupteur::Boitedialogueiso ||
         cle == Interrupteur::Boiteinfo;
}

bool ReglagesOrifex::interrupteur(Interrupteur cle) const {
  const QString v = valeur(ini_, section_interrupteur(cle), nom_interrupteur(cle));
  if (v == QLatin1String("1")) return true;
  if (v == QLatin1String("0")) return false;
  if (v.isEmpty() || v == QLatin1String("10")) return interrupteur_absent(cle);
  signaler_valeur_reglage(chemin(), nom_interrupteur(cle), v, QStringLiteral("0, 1"),
                          QStringLiteral("0"), langue_programme().anglais());
  return false;
}

QString ReglagesOrifex::langue() const {
  // "10" is what the text read gave a missing key, and what earlier builds wrote for it.
  const QString v = valeur(ini_, kOptions, kLangue);
  const QString lettre = v.toUpper();
  if (lettre == QLatin1String("A") || lettre == QLatin1String("F")) return lettre;
  if (!v.isEmpty() && v != QLatin1String("10")) {
    // French is the language taken, so French is the language it is said in.
    signaler_valeur_reglage(chemin(), kLangue, v, QStringLiteral("A, F"), QStringLiteral("F"),
                            false);
  }
  return QStringLiteral("F");
}

QString ReglagesOrifex::lettre_poste() const {
  const QString lettre = valeur(ini_, kOptions, kInitiale).toUpper();
  return lettre_poste_valide(lettre) ? lettre : QString();
}

QString ReglagesOrifex::initiale_refusee() const {
  const QString v = valeur(ini_, kOptions, kInitiale);
  return lettre_poste_valide(v.toUpper()) ? QString() : v;
}

QByteArray ReglagesOrifex::lignes_reecrites(const QByteArray& creation) const {
  QSet<QString> gardees{kLangue.toLower(), QStringLiteral("repfilepath")};
  for (const Interrupteur i : kInterrupteurs) gardees.insert(nom_interrupteur(i).toLower());
  QByteArray sortie;
  QString section;
  for (const QByteArray& ligne : creation.split('\n')) {
    if (ligne.isEmpty()) continue;  // after the last line's end
    QByteArray l = ligne;
    if (l.endsWith('\r')) l.chop(1);
    const QByteArray t = l.trimmed();
    const int egal = t.indexOf('=');
    if (t.startsWith('[')) {
      section = QString::fromLatin1(t.mid(1, t.indexOf(']') - 1));
    } else if (egal > 0) {
      const QString cle = QString::fromLatin1(t.left(egal)).trimmed();
      // Kept as it stands, whether one of its choices or not: its reader says the latter when
      // it reads it, in the language then in use, rather than losing it here without a word.
      const QString v = valeur(ini_, section, cle);
      if (gardees.contains(cle.toLower()) && !v.isEmpty()) {
        l = l.left(l.indexOf('=') + 1) + vers_cp1252(v);
      }
    }
    sortie += l + "\r\n";
  }
  return sortie;
}

void signaler_valeur_reglage(const QString& chemin, const QString& cle, const QString& valeur,
                             const QString& choix, const QString& pris, bool anglais) {
  {
    Dites& d = dites();
    const std::lock_guard verrou(d.m);
    const QString marque = cle.toLower() + QLatin1Char('=') + valeur;
    if (d.marques.contains(marque)) return;
    d.marques.insert(marque);
  }
  avertir(QStringLiteral("ORIFEX"),
          anglais ? QStringLiteral("The settings file %1 gives key %2 the value \"%3\", which is "
                                   "none of its choices (%4): %5 is taken.")
                        .arg(chemin, cle, valeur, choix, pris)
                  : QStringLiteral("Le fichier de paramètres %1 donne à la clé %2 la valeur "
                                   "« %3 », qui n'est pas l'un de ses choix (%4) : %5 est pris.")
                        .arg(chemin, cle, valeur, choix, pris));
}

void oublier_valeurs_signalees() {
  Dites& d = dites();
  const std::lock_guard verrou(d.m);
  d.marques.clear();
}

}  // namespace orifex
