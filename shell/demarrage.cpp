#include "shell/demarrage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlRecord>

#include "common/attente.h"
#include "common/base.h"
#include "common/chemins.h"
#include "common/fichier_ini.h"
#include "common/lanceur.h"
#include "shell/article.h"
#include "shell/etat.h"
#include "common/messages.h"
#include "common/noms_fenetres.h"

namespace orifex {

namespace {
const QString kOptions = QStringLiteral("Options");

InterfaceDemarrage& interface_courante() {
  static InterfaceDemarrage i;
  return i;
}
}  // namespace

QByteArray lignes_creation_ini() {
  return QByteArrayLiteral(
      "[Orifex]\r\n"
      "premier =0\r\n"
      "\r\n"
      "[RepFile]\r\n"
      "RepFilePath=A:\\\r\n"
      "\r\n"
      "[Options]\r\n"
      "Feuille_acceuille=0\r\n"
      "Sauvegarde=0\r\n"
      "Son =1\r\n"
      "Boitedialogue =0\r\n"
      "Boitedialogueiso =0\r\n"
      "Langue =F\r\n"
      "initiale=\r\n"
      "Boiteinfo =0\r\n");
}

QString chemin_fichier_ini() { return repertoire_windows() + QStringLiteral("/orifex.ini"); }

bool test_fichier_ini() {
  etat_programme.chemin_ini = chemin_fichier_ini();
  const FichierIni ini(etat_programme.chemin_ini);
  if (ini.lire_entier(kOptions, QStringLiteral("initiale")) == 0) return true;
  return ini.remplacer(lignes_creation_ini());
}

bool splash_a_afficher() {
  const int v = FichierIni(etat_programme.chemin_ini)
                    .lire_entier(kOptions, fenetres::Feuille_acceuille);
  return v == 0 || v == 10;
}

void definir_interface_demarrage(InterfaceDemarrage i) { interface_courante() = std::move(i); }
const InterfaceDemarrage& interface_demarrage() { return interface_courante(); }

void premiere_creation_accueil() {
  EtatProgramme& e = etat_programme;
  e.chemin_ini = chemin_fichier_ini();
  const FichierIni ini(e.chemin_ini);

  // Start information.
  if (ini.lire_entier(kOptions, QStringLiteral("Boiteinfo")) == 0) {
    BeginPlaySound(14);
    bool coche = false;
    if (interface_courante().afficher_info) coche = interface_courante().afficher_info(chaine(166));
    e.coche_info = coche ? 1 : 0;
    if (coche) ini.ecrire(kOptions, QStringLiteral("Boiteinfo"), QStringLiteral("1"));
  }

  // Desktop assistant on the first run.
  if (ini.lire_entier(QStringLiteral("Orifex"), QStringLiteral("premier")) != 1) {
    if (interface_courante().afficher_assistant) interface_courante().afficher_assistant();
    ini.ecrire(QStringLiteral("Orifex"), QStringLiteral("premier"), QStringLiteral("1"));
  }

  // Once per run.
  if (e.compteur_passage == 0) {
    e.etat_son = ini.lire_entier(kOptions, QStringLiteral("Son")) == 1 ? QStringLiteral("Open")
                                                                         : QStringLiteral("Close");
    db::Connexion base = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    if (base.ok()) {
      const auto lignes = base.lignes(QStringLiteral("Personalisation"));
      if (lignes && !lignes->isEmpty()) {
        const QSqlRecord& r = lignes->first();
        ArticleCourant& a = article_courant;
        a.societe = r.value(QStringLiteral("Societé")).toString();
        a.nom = r.value(QStringLiteral("Nom")).toString();
        a.adresse = r.value(QStringLiteral("Adresse")).toString();
        a.telephone = r.value(QStringLiteral("Telephone")).toString();
        a.email = r.value(QStringLiteral("Email")).toString();
      }
    }
    BeginPlaySound(10);
  }

  QString erreur;
  if (!compacte_base_offres(&erreur)) {
    avertir(QStringLiteral("ORIFEX"),
            texte_local(QStringLiteral("La base des offres n'a pas pu être compactée :\n"),
                        QStringLiteral("The quotation database could not be compacted:\n")) +
                erreur);
  }
  e.compteur_passage = 1;
  attente_fixe(700);
  BeginPlaySound(langue_programme().langue == QLatin1String("F") ? 11 : 15);
  supprimer_restes_transfert();
}

bool compacte_base_offres(QString* erreur) {
  QCoreApplication::processEvents();
  const QString chemin = RenvoiChemin(QStringLiteral("orifex_offre.mdb"));
  // The program's own connection is closed around the compaction; the next use opens it again.
  db::fermer_connexion_programme(chemin);
  bool ok;
  {
    db::Connexion base = db::Connexion::ouvrir_ou_creer(chemin);
    ok = base.ok() && base.compacter();
    if (!ok && erreur) *erreur = base.erreur();
  }
  QCoreApplication::processEvents();
  return ok;
}

void supprimer_restes_transfert() {
  QFile::remove(RenvoiChemin(QStringLiteral("orifex_transfert.mdb")));
  const QDir dossier(dossier_programme());
  for (const QString& nom : dossier.entryList({QStringLiteral("OF*.orx")}, QDir::Files)) {
    QFile::remove(dossier.filePath(nom));
  }
}

void charge_personalisation() {
  EtatProgramme& e = etat_programme;
  e.code_retour.clear();
  QStringList valeurs;
  bool complet = false;
  {
    db::Connexion base = db::Connexion::ouvrir(RenvoiChemin(QStringLiteral("orifex.mdb")));
    const auto lignes = base.lignes(QStringLiteral("Personalisation"));
    if (lignes && !lignes->isEmpty()) {
      const QSqlRecord& r = lignes->first();
      for (const char* champ : {"Societé", "Nom", "Adresse", "Telephone", "Email"}) {
        valeurs << r.value(QString::fromUtf8(champ)).toString();
      }
      complet = !valeurs[0].isEmpty() && !valeurs[1].isEmpty() && !valeurs[2].isEmpty() &&
                !valeurs[3].isEmpty();
    }
  }
  if (!complet) {
    if (interface_courante().afficher_table_societe) interface_courante().afficher_table_societe();
    e.code_retour = QStringLiteral("1");
    return;
  }
  ArticleCourant& a = article_courant;
  a.societe = valeurs[0];
  a.nom = valeurs[1];
  a.adresse = valeurs[2];
  a.telephone = valeurs[3];
  a.email = valeurs[4];
}

void commande_sortie(bool depuis_barre_outils) {
  EtatProgramme& e = etat_programme;
  e.compteur_passage = 0;
  e.indicateur_modif = 0;
  QCoreApplication::processEvents();
  BeginPlaySound(langue_programme().langue == QLatin1String("F") ? 12 : 16);
  QCoreApplication::processEvents();
  const FichierIni ini(e.chemin_ini);
  const bool sauvegarde = ini.lire_entier(kOptions, QStringLiteral("Sauvegarde")) == 1;
  // The utility copies the databases: none of them is held open while it does.
  if (sauvegarde) db::fermer_connexion_programme();
  if (sauvegarde && !demarrer_programme(QStringLiteral("Orifexcopyfiles"))) {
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
