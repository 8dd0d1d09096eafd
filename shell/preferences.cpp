/*
 * Reads and writes the shell's options and languages in the settings file, keeping the file path
 * and the sound switch in the shared etat_programme. lire_options sets chemin_ini, and the writers
 * fill it if still empty. init_langue reads it as it stands, so lire_options or a writer must run
 * first.
 */
#include "shell/preferences.h"

#include "common/chemins.h"
#include "common/fichier_ini.h"
#include "common/reglages_orifex.h"
#include "common/son.h"
#include "affaire/etat.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/noms_fenetres.h"

namespace orifex {

namespace {
const QString kOptions = QStringLiteral("Options");

// Called after the in-memory state has already changed, so the choice holds for this run only.
void ecriture_impossible() {
  avertir(QStringLiteral("ORIFEX"),
          texte_local(QStringLiteral("Le fichier de paramètres %1 n'a pas pu être écrit : le "
                                     "choix vaut pour cette session seulement.")
                          .arg(etat_programme.chemin_ini),
                      QStringLiteral("The settings file %1 could not be written: the choice "
                                     "holds for this session only.")
                          .arg(etat_programme.chemin_ini)));
}

// The switch value kept in etat_son and handed to the sound player: "Open" when sounds are on,
// "Close" when off.
QString interrupteur(bool son) { return son ? QStringLiteral("Open") : QStringLiteral("Close"); }
}  // namespace

Options lire_options() {
  EtatProgramme& e = etat_programme;
  e.chemin_ini = chemin_fichier_ini();
  const ReglagesOrifex reglages(e.chemin_ini);
  Options o;
  o.sauvegarde = reglages.interrupteur(Interrupteur::Sauvegarde);
  o.son = reglages.interrupteur(Interrupteur::Son);
  o.sans_demarrage = reglages.interrupteur(Interrupteur::Feuille_acceuille);
  e.etat_son = interrupteur(o.son);
  return o;
}

bool ecrire_options(const Options& o) {
  EtatProgramme& e = etat_programme;
  if (e.chemin_ini.isEmpty()) e.chemin_ini = chemin_fichier_ini();
  const FichierIni ini(e.chemin_ini);
  auto valeur = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
  // One write for the three: the file holds all of them or none.
  const bool ok = ini.ecrire(kOptions, {{QStringLiteral("sauvegarde"), valeur(o.sauvegarde)},
                                        {QStringLiteral("son"), valeur(o.son)},
                                        {fenetres::Feuille_acceuille, valeur(o.sans_demarrage)}});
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
  // The language changes even when the write failed, so this run follows the choice.
  definir_langue(anglais ? QStringLiteral("A") : QStringLiteral("F"));
  if (!ok) ecriture_impossible();
  return ok;
}

void choisir_langue_impression(bool anglais) {
  // Not written to the settings file, so it holds only until the next start.
  langue_programme().impression = anglais ? kAnglais : kFrancais;
}

void init_langue() {
  definir_langue(ReglagesOrifex(etat_programme.chemin_ini).langue());
}

// Forwards to the three-argument overload with the shared switch and sound data, so a "Close"
// switch silences every caller.
void BeginPlaySound(int ResourceId) {
  orifex::BeginPlaySound(ResourceId, etat_programme.etat_son, etat_programme.donnees_son);
}

void langue_non_programmee(LangueNonProgrammee langue) {
  // Ids given to chaine for the title and the text; German keeps these defaults, Spanish and
  // Italian replace both.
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
