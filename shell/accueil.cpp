#include "shell/accueil.h"

#include "shell/aide.h"

#include "common/base.h"
#include "common/chemins.h"
#include "common/fichier_ini.h"
#include "common/reglages_orifex.h"
#include "affaire/compteur_offres.h"
#include "affaire/magasin_compteur.h"
#include "affaire/etat.h"
#include "common/langue.h"
#include "common/messages.h"
#include "shell/poste.h"

namespace orifex {

namespace {
std::function<void()>& demande_lettre() {
  static std::function<void()> d;
  return d;
}
}  // namespace

bool numero_offre() {
  EtatProgramme& e = etat_programme;
  const CompteurOffres compteur = magasin_compteur().lire();
  if (!compteur.lisible) {
    avertir(QStringLiteral("ORIFEX"),
            texte_local(QStringLiteral("Le compteur des offres (table numoffre de orifex.mdb) "
                                       "ne peut pas être lu : %1.\nLe numéro de la prochaine "
                                       "offre n'a pas pu être proposé."),
                        QStringLiteral("The quotation counter (table numoffre of orifex.mdb) "
                                       "cannot be read: %1.\nThe next quotation number could "
                                       "not be proposed."))
                .arg(compteur.erreur));
    return false;
  }
  if (compteur.vide) {
    e.numero = 1;
  } else if (e.indicateur_modif == 0) {
    if (compteur.valeur >= NUMERO_OFFRE_MAX) {
      avertir(QStringLiteral("ORIFEX"),
              texte_local(QStringLiteral("Le compteur des offres (table numoffre de orifex.mdb) "
                                         "a atteint %1, le plus grand numéro d'offre : aucune "
                                         "nouvelle offre ne peut être numérotée."),
                          QStringLiteral("The quotation counter (table numoffre of orifex.mdb) "
                                         "has reached %1, the largest quotation number: no new "
                                         "quotation can be numbered."))
                  .arg(NUMERO_OFFRE_MAX));
      return false;
    }
    e.numero = compteur.valeur + 1;
  }
  return true;
}

void affectation() {
  EtatProgramme& e = etat_programme;
  if (e.chemin_ini.isEmpty()) e.chemin_ini = chemin_fichier_ini();
  const ReglagesOrifex reglages(e.chemin_ini);
  // Anything but one letter would make quotation table names that cannot be stored: it counts
  // as no letter, and the user is asked, told why when the file gave something else than
  // nothing (here, or at start before the file was rewritten for want of a letter).
  e.lettre_poste = reglages.lettre_poste();
  QString refusee = reglages.initiale_refusee();
  if (refusee.isEmpty()) refusee = e.initiale_refusee;
  e.initiale_refusee.clear();
  if (e.lettre_poste.isEmpty() && !refusee.isEmpty()) {
    avertir(QStringLiteral("initiale"),
            texte_local(QStringLiteral("Le fichier de paramètres %1 donne comme lettre du poste "
                                       "(clé initiale) « %2 », qui n'est pas une lettre de A à Z : "
                                       "choisissez la lettre de ce poste.")
                            .arg(e.chemin_ini, refusee),
                        QStringLiteral("The settings file %1 gives \"%2\" as the workstation's "
                                       "letter (key initiale), which is not one letter A to Z: "
                                       "choose this workstation's letter.")
                            .arg(e.chemin_ini, refusee)));
  }
  if (!e.lettre_poste.isEmpty()) {
    // A letter carried over from an earlier installation is registered in this one while it is
    // free; one that another workstation holds here is asked again.
    const ResultatLettreDemarrage r = lettre_au_demarrage(e.lettre_poste);
    if (r.issue == IssueLettreDemarrage::prise) e.lettre_poste.clear();
    if (!r.message.isEmpty()) avertir(QStringLiteral("initiale"), r.message);
  }
  if (e.lettre_poste.isEmpty() && demande_lettre()) demande_lettre()();
}

void definir_demande_lettre(std::function<void()> d) { demande_lettre() = std::move(d); }

QString fichier_aide() {
  return RenvoiChemin(page_aide(langue_programme().langue == QLatin1String("A")));
}


}  // namespace orifex
