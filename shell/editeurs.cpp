#include "shell/editeurs.h"

#include <QSqlRecord>

#include "affaire/societe.h"
#include "common/langue.h"
#include "common/noms_fenetres.h"

namespace orifex {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

ConfigEditeur config_personalisation() {
  ConfigEditeur c;
  c.fenetre = fenetres::Feuille_personalisationi;
  c.table = QStringLiteral("Personalisation");
  c.code_titre = 525;  // "Table personalisation"
  c.largeur_twips = 8235;
  c.prefixe_libelle = QStringLiteral("Label_sectapi");
  c.champs = {{u("Societé"), 18, false, 521, {}, 3, true},
              {QStringLiteral("Nom"), 30, false, 17, {}, 2},
              {QStringLiteral("Adresse"), 50, false, 714, {}, 1},
              {QStringLiteral("Telephone"), 15, false, 718, {}, 0},
              {QStringLiteral("Email"), 40, false, 720, {}, 4}};
  c.boutons = {{ActionEditeur::Enregistrer, u("cmdMettreàjour"), 695},
               {ActionEditeur::Rafraichir, u("cmdRafraîchir"), 700},
               {ActionEditeur::Fermer, QStringLiteral("cmdFermer"), 109}};
  c.champ_majuscules = 0;
  // No error handling of its own: the database's words, and no position caption.
  c.prefixe_erreur = prefixe_erreur_base();
  c.legende_position.clear();
  // On the office's server the documents read the company record there: what is saved here
  // goes there too, or the save says why not.
  c.apres_ecriture = [](const QSqlRecord& r) -> std::optional<QString> {
    QStringList fiche;
    for (const char* champ : {"Societé", "Nom", "Adresse", "Telephone", "Email"})
      fiche << r.value(QString::fromUtf8(champ)).toString();
    return magasin_societe().apres_ecriture(fiche);
  };
  return c;
}

ConfigEditeur config_pays() {
  ConfigEditeur c;
  c.fenetre = fenetres::Feuille_pays;
  c.table = QStringLiteral("Pays");
  c.code_titre = 735;
  c.largeur_twips = 5565;
  c.champs = {{QStringLiteral("Nom pays"), 30, false, 717, {}},
              {u("N°"), 4, false, 0, texte_local(u("N°:"), QStringLiteral("No.:"))}};
  c.boutons = boutons_editeur(true);
  return c;
}

}  // namespace orifex
