#include "shell/preferences.h"

#include <QSet>

#include "common/chemins.h"
#include "common/fichier_ini.h"
#include "common/son.h"
#include "affaire/etat.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/noms_fenetres.h"

namespace orifex {

namespace {
const QString kOptions = QStringLiteral("Options");

void ecriture_impossible() {
  avertir(QStringLiteral("ORIFEX"),
          texte_local(QStringLiteral("Le fichier de paramètres %1 n'a pas pu être écrit : le "
                                     "choix vaut pour cette session seulement.")
                          .arg(etat_programme.chemin_ini),
                      QStringLiteral("The settings file %1 could not be written: the choice "
                                     "holds for this session only.")
                          .arg(etat_programme.chemin_ini)));
}

QString interrupteur(bool son) { return son ? QStringLiteral("Open") : QStringLiteral("Close"); }

// A value of the settings file that is none of its key's choices, said once per run and per
// value (the preferences read the file again each time they open), in the interface language.
void signaler_valeur(const QString& cle, const QString& valeur, const QString& choix,
                     const QString& pris) {
  static QSet<QString> dites;
  const QString marque = cle.toLower() + QLatin1Char('=') + valeur;
  if (dites.contains(marque)) return;
  dites.insert(marque);
  avertir(QStringLiteral("ORIFEX"),
          texte_local(QStringLiteral("Le fichier de paramètres %1 donne à la clé %2 la valeur "
                                     "« %3 », qui n'est pas l'un de ses choix (%4) : %5 est pris.")
                          .arg(etat_programme.chemin_ini, cle, valeur, choix, pris),
                      QStringLiteral("The settings file %1 gives key %2 the value \"%3\", which "
                                     "is none of its choices (%4): %5 is taken.")
                          .arg(etat_programme.chemin_ini, cle, valeur, choix, pris)));
}

// A switch of the settings file: "1" on, "0" or nothing off; anything else ("1,5", "yes") is
// said and taken as off, rather than read by its leading digit.
bool lire_interrupteur(const FichierIni& ini, const QString& cle) {
  const QString v = ini.lire_texte(kOptions, cle, QString()).trimmed();
  if (v == QLatin1String("1")) return true;
  if (v.isEmpty() || v == QLatin1String("0")) return false;
  signaler_valeur(cle, v, QStringLiteral("0, 1"), QStringLiteral("0"));
  return false;
}
}  // namespace

Options lire_options() {
  EtatProgramme& e = etat_programme;
  e.chemin_ini = chemin_fichier_ini();
  const FichierIni ini(e.chemin_ini);
  Options o;
  o.sauvegarde = lire_interrupteur(ini, QStringLiteral("Sauvegarde"));
  o.son = lire_interrupteur(ini, QStringLiteral("Son"));
  o.sans_demarrage = lire_interrupteur(ini, fenetres::Feuille_acceuille);
  e.etat_son = interrupteur(o.son);
  return o;
}

bool ecrire_options(const Options& o) {
  EtatProgramme& e = etat_programme;
  if (e.chemin_ini.isEmpty()) e.chemin_ini = chemin_fichier_ini();
  const FichierIni ini(e.chemin_ini);
  auto valeur = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
  bool ok = ini.ecrire(kOptions, QStringLiteral("sauvegarde"), valeur(o.sauvegarde));
  ok = ini.ecrire(kOptions, QStringLiteral("son"), valeur(o.son)) && ok;
  ok = ini.ecrire(kOptions, fenetres::Feuille_acceuille, valeur(o.sans_demarrage)) && ok;
  // The user who switches the sounds off expects silence now, not at the next start.
  e.etat_son = interrupteur(o.son);
  if (!ok) ecriture_impossible();
  return ok;
}

bool choisir_langue_interface(bool anglais) {
  EtatProgramme& e = etat_programme;
  if (e.chemin_ini.isEmpty()) e.chemin_ini = chemin_fichier_ini();
  const bool ok = FichierIni(e.chemin_ini)
                      .ecrire(kOptions, QStringLiteral("Langue"),
                              anglais ? QStringLiteral("A") : QStringLiteral("F"));
  definir_langue(anglais ? QStringLiteral("A") : QStringLiteral("F"));
  if (!ok) ecriture_impossible();
  return ok;
}

void choisir_langue_impression(bool anglais) {
  langue_programme().impression = anglais ? kAnglais : kFrancais;
}

void init_langue() {
  const FichierIni ini(etat_programme.chemin_ini);
  // Case folded as the workstation letter is; "10" is the reader's default (no key), as is
  // an empty value. Any other value is French, said once in French.
  const QString lu = ini.lire_texte(kOptions, QStringLiteral("Langue")).trimmed();
  const QString lettre = lu.toUpper();
  const bool connue = lettre == QLatin1String("A") || lettre == QLatin1String("F");
  definir_langue(lettre == QLatin1String("A") ? lettre : QStringLiteral("F"));
  if (!connue && !lu.isEmpty() && lu != QLatin1String("10")) {
    signaler_valeur(QStringLiteral("Langue"), lu, QStringLiteral("A, F"), QStringLiteral("F"));
  }
}

void BeginPlaySound(int ResourceId) {
  orifex::BeginPlaySound(ResourceId, etat_programme.etat_son, etat_programme.donnees_son);
}

void langue_non_programmee(LangueNonProgrammee langue) {
  int titre = 316;
  int texte = 315;
  if (langue == LangueNonProgrammee::Espagnol) {
    titre = 318;
    texte = 317;
  } else if (langue == LangueNonProgrammee::Italien) {
    titre = 320;
    texte = 319;
  }
  avertir(chaine(titre), chaine(texte));
}

}  // namespace orifex
