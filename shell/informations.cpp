#include "shell/informations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QUrl>

#include "common/chemins.h"
#include "common/langue.h"
#include "common/lanceur.h"
#include "common/messages.h"

#ifndef ORIFEX_VERSION_MAJEURE
#define ORIFEX_VERSION_MAJEURE 0
#define ORIFEX_VERSION_MINEURE 0
#define ORIFEX_VERSION_REVISION 0
#endif

namespace orifex {

QString adresse_site_auteur() { return QStringLiteral("https://orifex.example.org/"); }
QString adresse_email_auteur() { return QStringLiteral("auteur@orifex.example.org"); }

void ouvrir_site_auteur() {
  const QString adresse = adresse_site_auteur();
  if (!ouvrir_adresse(QUrl(adresse))) message_activation(adresse);
}

void message_activation(const QString& cible) {
  avertir(QStringLiteral("ORIFEX"),
          texte_local(QStringLiteral("Aucun programme n'a pu ouvrir %1 : vérifiez qu'un "
                                     "navigateur ou un programme de messagerie est configuré "
                                     "sur ce poste.")
                          .arg(cible),
                      QStringLiteral("No program could open %1: check that a web browser or a "
                                     "mail program is set up on this computer.")
                          .arg(cible)));
}

void ouvrir_page(const QString& chemin) {
  if (!QFileInfo::exists(chemin)) {
    informer(QStringLiteral("ORIFEX"),
             texte_local(QStringLiteral("La page %1 est introuvable.").arg(chemin),
                         QStringLiteral("The page %1 was not found.").arg(chemin)));
    return;
  }
  const QString page = QFileInfo(chemin).fileName();
  // The desktop's opener can take several seconds to answer that no program takes the page:
  // the pointer says the wait until its answer, the page or the message below.
  const bool pointeur = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  if (pointeur) QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
  montrer_page(chemin, QCoreApplication::instance(), [page, pointeur](bool montree) {
    if (pointeur) QGuiApplication::restoreOverrideCursor();
    if (montree) return;
    informer(QStringLiteral("ORIFEX"),
             texte_local(QStringLiteral("Aucun programme n'a pu afficher la page %1 : installez "
                                        "un navigateur web, ou ouvrez ce fichier du dossier du "
                                        "programme vous-même.")
                             .arg(page),
                         QStringLiteral("No program could show the page %1: install a web "
                                        "browser, or open this file of the program folder "
                                        "yourself.")
                             .arg(page)));
  });
}

QString texte_version(int majeur, int mineur, int revision) {
  return QStringLiteral("Version %1.%2.%3").arg(majeur).arg(mineur).arg(revision);
}

QString texte_version_programme() {
  return texte_version(ORIFEX_VERSION_MAJEURE, ORIFEX_VERSION_MINEURE, ORIFEX_VERSION_REVISION);
}

QStringList programmes_infos_systeme() {
  return {QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
          QStringLiteral("gnome-system-monitor")};
}

bool demarrer_infos_systeme() {
  for (const QString& p : programmes_infos_systeme()) {
    const QString chemin = QStandardPaths::findExecutable(p);
    if (!chemin.isEmpty() && lancer_chemin(chemin, {})) return true;
  }
  return false;
}

QString texte_infos_systeme_absentes() {
  return texte_local(
      QStringLiteral("Les informations système ne sont pas disponibles actuellement"),
      QStringLiteral("System information is not available at the moment"));
}

namespace {

QString lisezmoi_anglais() {
  QStringList t;
  t << QStringLiteral("ORIFEX - READ ME")
    << QString()
    << QStringLiteral("Contents")
    << QStringLiteral("  1. The program")
    << QStringLiteral("  2. Terms of use")
    << QStringLiteral("  3. Uninstalling")
    << QString()
    << QStringLiteral("1. The program")
    << QStringLiteral(
           "The safety valve is the last device that protects a plant against excessive "
           "pressure, when every control and alarm has failed. Its choice therefore deserves "
           "the greatest care.")
    << QStringLiteral(
           "ORIFEX helps to size and select a spring-loaded safety valve according to API 520 "
           "and 526, ASME VIII and ISO 4126-1, and to prepare the documents that go with it. "
           "It remains an aid to calculation: the results must be checked by a competent "
           "person, and their use engages in no way the responsibility of the author.")
    << QString()
    << QStringLiteral("2. Terms of use")
    << QStringLiteral(
           "The program is provided as is, without any warranty. You may copy it and give it "
           "away freely, provided you leave it whole and unchanged, and ask nothing in return.")
    << QString()
    << QStringLiteral("3. Uninstalling")
    << QStringLiteral(
           "Remove the program with your system's software manager, or delete the program's "
           "folder. Your settings are in your account's configuration folder (orifex.ini).")
    << QString()
    << QStringLiteral("Contact: ") + adresse_email_auteur()
    << QStringLiteral("Web site: ") + adresse_site_auteur();
  return t.join(QLatin1Char('\n'));
}

}  // namespace

QString texte_lisezmoi() {
  if (langue_programme().anglais()) return lisezmoi_anglais();
  QStringList t;
  t << QStringLiteral("ORIFEX - LISEZ-MOI")
    << QString()
    << QStringLiteral("Sommaire")
    << QStringLiteral("  1. Le programme")
    << QStringLiteral("  2. Conditions d'utilisation")
    << QStringLiteral("  3. Désinstallation")
    << QString()
    << QStringLiteral("1. Le programme")
    << QStringLiteral(
           "La soupape de sûreté est le dernier organe qui protège une installation contre une "
           "pression excessive, quand toutes les régulations et les alarmes ont échoué. Son "
           "choix mérite donc le plus grand soin.")
    << QStringLiteral(
           "ORIFEX aide à dimensionner et à choisir une soupape de sûreté à ressort suivant "
           "l'API 520 et 526, l'ASME VIII et l'ISO 4126-1, et à préparer les documents qui "
           "l'accompagnent. Il reste une aide au calcul : les résultats doivent être vérifiés "
           "par une personne compétente, et leur emploi n'engage en rien la responsabilité de "
           "l'auteur.")
    << QString()
    << QStringLiteral("2. Conditions d'utilisation")
    << QStringLiteral(
           "Le programme est fourni tel quel, sans aucune garantie. Vous pouvez le copier et "
           "le donner librement, à condition de le laisser entier et sans modification, et de "
           "ne rien demander en échange.")
    << QString()
    << QStringLiteral("3. Désinstallation")
    << QStringLiteral(
           "Retirez le programme avec l'outil de gestion des logiciels de votre système, ou "
           "supprimez le dossier du programme. Vos réglages se trouvent dans le dossier de "
           "configuration de votre compte (orifex.ini).")
    << QString()
    << QStringLiteral("Contact : ") + adresse_email_auteur()
    << QStringLiteral("Site : ") + adresse_site_auteur();
  return t.join(QLatin1Char('\n'));
}

const QList<PageReglementation>& pages_reglementation() {
  static const QList<PageReglementation> pages = {
      {"Option_integraldecret", 442, true, "dec2avril1926.html"},
      {"Option_typesoupape", 443, true, "typesoupapes.html"},
      {"Option_Pleineouverture", 444, true, "pleineouverture.html"},
      {"Option_pdotimbre", 445, true, "pdotimbre.html"},
      {"Option_nombresoupapes", 446, true, "nombresoupapes.html"},
      {"Option_fonte", 447, true, "fonteinterdite.html"},
      {"Option_levier", 448, true, "levierrelevage.html"},
      {"Option_arrete98", 450, false, "arrete 4.12.98.html"},
      {"Option_decret131299", 451, false, "decret.13.12.99.html"},
      {"Option_arrete2000", 452, false, "arrete 15.03.00.html"}};
  return pages;
}

QString chemin_page_reglementation(const QString& page, bool anglais) {
  return RenvoiChemin(anglais ? QStringLiteral("en/") + page : page);
}

}  // namespace orifex
