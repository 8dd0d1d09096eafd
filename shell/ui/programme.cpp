#include "shell/ui/programme.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>

#include "common/attente.h"
#include "common/suivi_attente.h"
#include "common/ui/attente_dite.h"
#include "shell/demarrage.h"
#include "affaire/etat.h"
#include "shell/preferences.h"
#include "shell/ui/feuille_acceuille.h"
#include "shell/accueil.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "shell/ui/feuille_info.h"
#include "shell/ui/feuille_trombonne.h"
#include "shell/ui/feuille_menu.h"
#include "common/noms_fenetres.h"

namespace orifex {

namespace {
Q_LOGGING_CATEGORY(journal_demarrage, "orifex.demarrage", QtWarningMsg)
}  // namespace

void installer_interface_demarrage() {
  InterfaceDemarrage i = interface_demarrage();
  if (!i.afficher_info) {
    i.afficher_info = [](const QString& texte) {
      Feuille_info info(texte, feuille_menu());
      info.exec();
      return info.coche();
    };
  }
  if (!i.afficher_assistant) {
    i.afficher_assistant = [] { Feuille_Trombonne::afficher(); };
  }
  if (!i.afficher_table_societe) {
    i.afficher_table_societe = [] { ouvrir_fenetre(fenetres::Feuille_tablesociete); };
  }
  definir_interface_demarrage(i);
}

Feuille_menu* demarrer_orifex() {
  installer_interface_demarrage();
  const bool ini_ok = test_fichier_ini();
  init_langue();
  // A refused file has been said, with the reason it is not written either.
  if (!ini_ok && !ReglagesOrifex(etat_programme.chemin_ini).refuse()) {
    avertir(QStringLiteral("ORIFEX"),
            texte_local(QStringLiteral("Le fichier de paramètres %1 n'a pas pu être écrit.")
                            .arg(etat_programme.chemin_ini),
                        QStringLiteral("The settings file %1 could not be written.")
                            .arg(etat_programme.chemin_ini)));
  }

  auto* depart = new Feuille_acceuille;
  if (splash_a_afficher()) {
    depart->show();
    QApplication::processEvents();
    attente_fixe(1500);
  }
  {
    // Before the home page asks for the workstation's letter: a server that cannot serve is
    // said first, not when the letter is saved.
    SuiviAttenteActif suivi(attente_dite(depart));
    verifier_serveur_au_demarrage();
  }
  auto* cadre = new Feuille_menu;
  // Maximised; without a window manager to do it, the frame takes the screen itself.
  if (QScreen* ecran = cadre->screen()) cadre->setGeometry(ecran->availableGeometry());
  cadre->showMaximized();
  cadre->afficher_accueil();
  QApplication::processEvents();
  delete depart;  // never shown again
  // Said once the event loop runs with the home page up, after what the start left queued
  // (the sound output among it). Silent unless "orifex.demarrage.info" is switched on.
  QTimer::singleShot(0, cadre, [] { qCInfo(journal_demarrage, "home page shown"); });
  return cadre;
}

}  // namespace orifex
