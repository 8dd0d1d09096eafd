#include "addressbook/reglages.h"

#include <QDir>

#include "common/chemins.h"

namespace orifex::carnet {

namespace {
const QString kCarnet = QStringLiteral("annuaire_clients");
const QString kAnnuaire = QStringLiteral("annuaire");
const QString kOptions = QStringLiteral("Options");
const QString kColonnes = QStringLiteral("Columns");
const QString kRepertoire = QStringLiteral("Repertoire");

// The settings read with a text default, so that a missing key can be told from a written 0.
bool lu(const FichierIni& ini, const QString& section, const QString& cle) {
  const QString absent = QStringLiteral("\x01");
  return ini.lire_texte(section, cle, absent) != absent;
}
}  // namespace

QString chemin_reglages() {
  return QDir(repertoire_windows()).filePath(QStringLiteral("annuaire_clients.ini"));
}

ReglagesCarnet lire_reglages(const FichierIni& ini) {
  ReglagesCarnet r;
  for (int i = 0; i < 9; ++i) {
    const QString a =
        ini.lire_texte(kColonnes, QStringLiteral("Col%1Align").arg(i), QStringLiteral("<"));
    r.alignements[i] = a.isEmpty() ? QLatin1Char('<') : a.at(0);
    r.rapports[i] = ini.lire_entier(kColonnes, QStringLiteral("Col%1xRatio").arg(i), i == 7 ? 80 : 130);
  }
  r.gauche = ini.lire_entier(kRepertoire, QStringLiteral("Left"), 200);
  r.haut = ini.lire_entier(kRepertoire, QStringLiteral("Top"), 200);
  r.largeur = ini.lire_entier(kRepertoire, QStringLiteral("Width"), 800);
  r.hauteur = ini.lire_entier(kRepertoire, QStringLiteral("Height"), 600);
  if (lu(ini, kOptions, QStringLiteral("BackColor"))) {
    r.couleur_fond = static_cast<unsigned>(ini.lire_entier(kOptions, QStringLiteral("BackColor"), 0));
  }
  r.toujours_enregistrer = ini.lire_entier(kOptions, QStringLiteral("AlwaysAsk4Save"), 0);
  r.sons = ini.lire_entier(kOptions, QStringLiteral("PlaySounds"), 1) == 1;
  r.ouverture_auto = ini.lire_entier(kOptions, QStringLiteral("AutoOpenRep"), 0) == 1;
  r.logo_visible = ini.lire_entier(kOptions, QStringLiteral("ShowLogo"), 1) == 1;
  r.logo_anime = ini.lire_entier(kOptions, QStringLiteral("AnimLogo"), 1) == 1;
  r.tri = ini.lire_entier(kOptions, QStringLiteral("SortBy"), 0);
  r.ordre_tri = ini.lire_entier(kOptions, QStringLiteral("SortOrder"), 0);
  r.port_modem = ini.lire_texte(kOptions, QStringLiteral("CommPort"), QStringLiteral("/dev/ttyS0"));
  if (r.ouverture_auto) {
    r.chemin_demarrage =
        ini.lire_texte(QStringLiteral("RepFile"), QStringLiteral("RepFilePath"), QString()).left(200);
  }
  return r;
}

Resultat verifier_premier_usage(const FichierIni& ini) {
  if (ini.lire_entier(kCarnet, QStringLiteral("premier"), 10) == 1) return {};
  if (!ini.remplacer(QByteArrayLiteral("[annuaire_clients]\r\npremier =0\r\n[annuaire]\r\nprefix=\r\n"))) {
    return Resultat::echec(QStringLiteral("Le fichier de paramètres « %1 » n'a pas pu être écrit.")
                               .arg(QDir::toNativeSeparators(ini.chemin())));
  }
  return {};
}

bool question_prefixe_due(const FichierIni& ini) {
  if (ini.lire_entier(kCarnet, QStringLiteral("premier"), 10) == 1) return false;
  ini.ecrire(kCarnet, QStringLiteral("premier"), QStringLiteral("1"));
  return true;
}

QString lire_prefixe(const FichierIni& ini) {
  return filtrer_prefixe(ini.lire_texte(kAnnuaire, QStringLiteral("prefix"), QString()));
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
