#include "shell/demarrage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

#include "common/attente.h"
#include "common/suivi_attente.h"
#include "common/base.h"
#include "common/chemins.h"
#include "common/fichier_ini.h"
#include "common/lanceur.h"
#include "common/reglages_orifex.h"
#include "common/tables_reference.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "affaire/societe.h"
#include "quotation/entretien_offres.h"
#include "quotation/offres.h"
#include "shell/preferences.h"
#include "common/messages.h"
#include "common/nombres.h"
#include "common/serveur.h"
#include "common/noms_fenetres.h"

namespace orifex {

namespace {
InterfaceDemarrage& interface_courante() {
  static InterfaceDemarrage i;
  return i;
}

QString chemin_reference() { return RenvoiChemin(QStringLiteral("orifex.mdb")); }

// Tables without which nothing can be sized or saved: the quotation counter, the orifice areas,
// the discharge coefficients and the gases.
// initiale: without it no workstation letter can be registered, so no quotation saved.
const char* const kTablesNecessaires[] = {"numoffre", "sectapi", "api52093", "gazparfaits",
                                          "initiale"};

QString message_base_reference(const QString& etat) {
  return texte_local(QStringLiteral("La base de référence %1 %2.\nSans elle, ni le "
                                    "dimensionnement ni l'enregistrement des offres ne "
                                    "fonctionnent : réinstallez orifex.mdb dans le dossier du "
                                    "programme."),
                     QStringLiteral("The reference database %1 %2.\nWithout it neither sizing "
                                    "nor saving quotations works: reinstall orifex.mdb in the "
                                    "program folder."))
      .arg(QDir::toNativeSeparators(chemin_reference()), etat);
}

// The company record goes with every item: the documents print it.
void charger_fiche(ArticleCourant& a, const QStringList& valeurs) {
  a.societe = valeurs[0];
  a.nom = valeurs[1];
  a.adresse = valeurs[2];
  a.telephone = valeurs[3];
  a.email = valeurs[4];
}
}  // namespace

bool test_fichier_ini() {
  EtatProgramme& e = etat_programme;
  e.chemin_ini = chemin_fichier_ini();
  const ReglagesOrifex reglages(e.chemin_ini);
  if (!reglages.lettre_poste().isEmpty()) return true;
  // The letter window says why it asks: the value is gone from the file once it is rewritten.
  e.initiale_refusee = reglages.initiale_refusee();
  const std::optional<QByteArray> reecrit = reglages.reecrit_sans_lettre();
  return reecrit && FichierIni(e.chemin_ini).remplacer(*reecrit);
}

bool splash_a_afficher() {
  return !ReglagesOrifex(etat_programme.chemin_ini).interrupteur(Interrupteur::Feuille_acceuille);
}

void definir_interface_demarrage(InterfaceDemarrage i) { interface_courante() = std::move(i); }
const InterfaceDemarrage& interface_demarrage() { return interface_courante(); }

namespace {
// What the start's check of the server said, so that the upkeep does not say it twice.
QString& serveur_dit_au_demarrage() {
  static QString dit;
  return dit;
}
}  // namespace

void premiere_creation_accueil(ArticleCourant& a, EtatProgramme& e) {
  e.chemin_ini = chemin_fichier_ini();
  const FichierIni ini(e.chemin_ini);
  const ReglagesOrifex reglages(e.chemin_ini);

  // Start information.
  if (!reglages.interrupteur(Interrupteur::Boiteinfo)) {
    BeginPlaySound(14);
    bool coche = false;
    if (interface_courante().afficher_info) coche = interface_courante().afficher_info(chaine(166));
    if (coche) {
      ini.ecrire(section_interrupteur(Interrupteur::Boiteinfo),
                 nom_interrupteur(Interrupteur::Boiteinfo), QStringLiteral("1"));
    }
  }

  // Desktop assistant on the first run.
  if (!reglages.interrupteur(Interrupteur::premier)) {
    if (interface_courante().afficher_assistant) interface_courante().afficher_assistant();
    ini.ecrire(section_interrupteur(Interrupteur::premier), nom_interrupteur(Interrupteur::premier),
               QStringLiteral("1"));
  }

  // Once per run.
  if (e.compteur_passage == 0) {
    e.etat_son = reglages.interrupteur(Interrupteur::Son) ? QStringLiteral("Open")
                                                          : QStringLiteral("Close");
    const QString reference = probleme_base_reference();
    if (reference.isEmpty()) {
      const QString correction = corriger_kd_liquide_sans_certification();
      if (!correction.isEmpty()) avertir(QStringLiteral("ORIFEX"), correction);
      const db::Connexion base = db::Connexion::ouvrir_verifiee(chemin_reference());
      if (const auto fiche = fiche_societe(base)) charger_fiche(a, *fiche);
    } else {
      avertir(QStringLiteral("ORIFEX"), reference);
    }
    BeginPlaySound(10);
  }

  const ResultatCompactage compactage = compacte_base_offres();
  if (compactage.absente) {
    proposer_base_offres_vide();
  } else if (!compactage.ok && compactage.message != serveur_dit_au_demarrage()) {
    avertir(QStringLiteral("ORIFEX"), compactage.message);
  }
  e.compteur_passage = 1;
  attente_fixe(700);
  BeginPlaySound(langue_programme().langue == QLatin1String("F") ? 11 : 15);
  supprimer_restes_transfert();
}

QString probleme_base_reference() {
  const QFileInfo fichier(chemin_reference());
  if (fichier.isFile() && fichier.size() == 0) {
    return message_base_reference(texte_local(QStringLiteral("est vide"),
                                              QStringLiteral("is empty")));
  }
  // Checked whole: a damaged page may read without error and give a number from another row.
  const db::Connexion base = db::Connexion::ouvrir_verifiee(chemin_reference());
  if (!base.ok()) return message_base_reference(db::etat_base(base));
  QStringList absentes;
  for (const char* table : kTablesNecessaires) {
    if (!base.table_existe(QLatin1String(table))) absentes << QLatin1String(table);
  }
  if (absentes.isEmpty()) return QString();
  if (base.tables().isEmpty()) {
    return message_base_reference(texte_local(QStringLiteral("est vide"),
                                              QStringLiteral("is empty")));
  }
  return message_base_reference(texte_local(QStringLiteral("n'a pas les tables %1"),
                                            QStringLiteral("lacks the tables %1"))
                                    .arg(absentes.join(QStringLiteral(", "))));
}

namespace {

// The liquid coefficient that earlier builds shipped in api52093, however the cell spells it:
// read as the sizing reads a stored number ("0.65", "0.650", " 0.65", ".65", "6.5e-1", or the
// number 0.65 itself), so that the value the sizing would take is the value put right.
bool kd_liquide_certifie(const QVariant& cellule) {
  if (cellule.isNull()) return false;
  const std::optional<double> v = nombre_entier(cellule.toString());
  return v && *v == 0.65;
}

}  // namespace

QString corriger_kd_liquide_sans_certification() {
  db::Connexion base = db::Connexion::ouvrir_verifiee(chemin_reference());
  if (!base.ok() || !base.table_existe(QStringLiteral("api52093"))) return QString();
  const auto lignes = base.lignes(QStringLiteral("api52093"));
  if (!lignes || lignes->isEmpty()) return QString();
  const QSqlRecord& premiere = lignes->first();
  const int i = premiere.indexOf(QStringLiteral("Liquide"));
  if (i < 0) return QString();
  const QVariant stocke = premiere.value(i);
  if (!kd_liquide_certifie(stocke)) return QString();
  const QString valeur = stocke.toString().trimmed();
  // Only the first row is read by the sizing: that row, by its rowid, while it still holds
  // what was read.
  QSqlQuery q;
  if (!base.executer(QStringLiteral("SELECT rowid FROM \"api52093\" ORDER BY rowid LIMIT 1"), {},
                     &q) ||
      !q.next()) {
    return QString();
  }
  const qint64 rowid = q.value(0).toLongLong();
  q.finish();
  const bool ecrit = base.transaction([&] {
    return base.executer(
        QStringLiteral("UPDATE \"api52093\" SET %1 = ? WHERE rowid = ? AND %1 IS ?")
            .arg(db::identifiant(premiere.fieldName(i))),
        {QStringLiteral("0.62"), rowid, stocke});
  });
  if (!ecrit) {
    // Nothing is changed, and every code-"1" liquid sizes with the certified value: said at
    // every start until the value is put right.
    return texte_local(
        QStringLiteral("Le coefficient d'écoulement des liquides de la table api52093 (code « 1 », "
                       "API 520 sans certification) vaut %1, la valeur des soupapes à capacité "
                       "certifiée. L'API RP 520 partie I donne Kd 0.62 pour les soupapes de "
                       "liquide ne requérant pas de certification de capacité.\nIl n'a pas pu "
                       "être corrigé : %2.\nTant qu'il vaut %1, les sections de liquide "
                       "calculées en code « 1 » sont trop petites d'environ 5 %. La correction "
                       "sera tentée à chaque démarrage, et ce message reviendra jusqu'à ce "
                       "qu'elle soit faite."),
        QStringLiteral("The liquid discharge coefficient of table api52093 (code \"1\", API 520 "
                       "without certification) is %1, the value of valves with certified "
                       "capacity. API RP 520 Part I gives Kd 0.62 for liquid valves not "
                       "requiring capacity certification.\nIt could not be corrected: %2.\nAs "
                       "long as it is %1, liquid areas sized with code \"1\" are about 5 % too "
                       "small. The correction is tried at every start, and this message comes "
                       "back until it is made."))
        .arg(valeur, raison_echec(base));
  }
  recharger_tables_reference();
  return texte_local(
      QStringLiteral("Le coefficient d'écoulement des liquides de la table api52093 (code « 1 », "
                     "API 520 sans certification) valait %1, la valeur des soupapes à capacité "
                     "certifiée. Il est corrigé à 0.62, le Kd que l'API RP 520 partie I donne "
                     "pour les soupapes de liquide ne requérant pas de certification de "
                     "capacité.\nLes sections de liquide calculées auparavant en code « 1 » sont "
                     "trop petites d'environ 5 % : recalculez-les."),
      QStringLiteral("The liquid discharge coefficient of table api52093 (code \"1\", API 520 "
                     "without certification) was %1, the value of valves with certified "
                     "capacity. It is corrected to 0.62, the Kd that API RP 520 Part I gives for "
                     "liquid valves not requiring capacity certification.\nLiquid areas sized "
                     "earlier with code \"1\" are about 5 % too small: size them again."))
      .arg(valeur);
}

void verifier_serveur_au_demarrage() {
  serveur_dit_au_demarrage().clear();
  QString erreur;
  if (serveur::serveur_pret_au_demarrage(&erreur)) return;
  serveur_dit_au_demarrage() = erreur;
  avertir(QStringLiteral("ORIFEX"), erreur);
}

ResultatCompactage compacte_base_offres() {
  QCoreApplication::processEvents();
  ResultatCompactage r = magasin_offres().entretenir();
  QCoreApplication::processEvents();
  return r;
}

bool proposer_base_offres_vide() {
  const QString chemin = RenvoiChemin(QStringLiteral("orifex_offre.mdb"));
  const QFileInfo fichier(chemin);
  const QString question =
      (fichier.isFile() && fichier.size() == 0
           ? texte_local(QStringLiteral("La base des offres est un fichier vide (0 octet) :\n%1\n"
                                        "Il ne contient aucune offre. Si vous en avez une copie, "
                                        "répondez Non, quittez et remettez-la à sa place."
                                        "\n\nFaire de ce fichier une base des offres vide ?\n"
                                        "(Non : rien n'est changé, et tant que le fichier reste "
                                        "vide, les offres ne pourront être ni enregistrées ni "
                                        "ouvertes.)"),
                         QStringLiteral("The quotation database is an empty file (0 bytes):\n%1\n"
                                        "It holds no quotation. If you have a copy of it, answer "
                                        "No, quit and put the copy in its place.\n\nMake this "
                                        "file an empty quotation database?\n(No: nothing is "
                                        "changed, and while the file stays empty quotations can "
                                        "be neither saved nor opened.)"))
           : texte_local(QStringLiteral("La base des offres est introuvable :\n%1\nLes offres "
                                        "enregistrées sont dans ce fichier. Si le dossier du "
                                        "programme a été déplacé ou si son disque n'est pas monté, "
                                        "répondez Non, quittez et remettez-le en place.\n\nCréer "
                                        "à cet endroit une base des offres vide ?\n(Non : rien "
                                        "n'est créé, et tant que le fichier manque, les offres ne "
                                        "pourront être ni enregistrées ni ouvertes.)"),
                         QStringLiteral("The quotation database cannot be found:\n%1\nThe saved "
                                        "quotations are in this file. If the program folder was "
                                        "moved or its disk is not mounted, answer No, quit and put "
                                        "it back.\n\nCreate an empty quotation database here?\n"
                                        "(No: nothing is created, and while the file is missing "
                                        "quotations can be neither saved nor opened.)")))
          .arg(QDir::toNativeSeparators(chemin));
  if (!poser_question(QStringLiteral("ORIFEX"), question)) return false;
  const db::Connexion base = db::Connexion::ouvrir_ou_creer(chemin);
  if (!base.ok()) {
    avertir(QStringLiteral("ORIFEX"),
            message_base_offres(
                chemin, texte_local(QStringLiteral("n'a pas pu être créée : %1"),
                                    QStringLiteral("could not be created: %1"))
                            .arg(db::raison_echec(base))));
    return false;
  }
  return true;
}

void supprimer_restes_transfert() {
  QFile::remove(RenvoiChemin(QStringLiteral("orifex_transfert.mdb")));
  const QDir dossier(dossier_programme());
  // An archive left half-written by a crash goes too, with the zip library's own temporary
  // file beside it ("OF12_A.orx.part.XXXXXX").
  const QStringList restes = {QStringLiteral("OF*.orx"), QStringLiteral("OF*.orx.part"),
                              QStringLiteral("OF*.orx.part.*")};
  for (const QString& nom : dossier.entryList(restes, QDir::Files)) {
    QFile::remove(dossier.filePath(nom));
  }
}

bool charge_personalisation(ArticleCourant& a) {
  // Without the reference database the company record cannot be kept either: the database is
  // what the user must be told about.
  const QString reference = probleme_base_reference();
  if (!reference.isEmpty()) {
    avertir(QStringLiteral("ORIFEX"), reference);
    return false;
  }
  std::optional<QStringList> fiche;
  {
    const db::Connexion base = db::Connexion::ouvrir_verifiee(chemin_reference());
    fiche = fiche_societe(base);
  }
  const bool complet = fiche && !(*fiche)[0].isEmpty() && !(*fiche)[1].isEmpty() &&
                       !(*fiche)[2].isEmpty() && !(*fiche)[3].isEmpty();
  if (!complet) {
    if (interface_courante().afficher_table_societe) interface_courante().afficher_table_societe();
    return false;
  }
  charger_fiche(a, *fiche);
  return true;
}

void commande_sortie(bool depuis_barre_outils) {
  EtatProgramme& e = etat_programme;
  e.compteur_passage = 0;
  e.indicateur_modif = 0;
  QCoreApplication::processEvents();
  BeginPlaySound(langue_programme().langue == QLatin1String("F") ? 12 : 16);
  QCoreApplication::processEvents();
  const bool sauvegarde = ReglagesOrifex(e.chemin_ini).interrupteur(Interrupteur::Sauvegarde);
  // The utility copies the databases: none of them is held open while it does.
  if (sauvegarde) db::fermer_connexion_programme();
  if (sauvegarde && !lancer_programme(QStringLiteral("Orifexcopyfiles"))) {
    avertir(QStringLiteral("ORIFEX"),
            texte_local(QStringLiteral("Le programme de sauvegarde Orifexcopyfiles est "
                                       "introuvable : aucune sauvegarde n'a été faite."),
                        QStringLiteral("The backup program Orifexcopyfiles was not found: "
                                       "no backup was made.")));
  }
  if (depuis_barre_outils) {
    QCoreApplication::processEvents();
    attente_fixe(1500);
  }
}

}  // namespace orifex
