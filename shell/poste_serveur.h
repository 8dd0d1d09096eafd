#pragma once
// The workstation letters on the office's server (common/serveur.h): table `initiale` of the
// schema, one row per letter in use, the letter its key, so that two workstations asking for
// one letter at the same moment cannot both have it. The settings key `initiale_base` marks the
// server's installation (a mark drawn when its schema was made) instead of a file of the
// folder. shell/poste.h turns to these when a server is set, and says their results.
#include <QString>
#include <QStringList>
#include <optional>

namespace orifex {

// The texts both stores say: a letter in use; a letter not registered at start (the reason
// follows); the settings file not written.
QString message_lettre_en_service();
QString message_lettre_non_inscrite(const QString& lettre);
QString message_parametres_non_ecrits(const QString& chemin_ini);
// The letter of the settings held by another workstation of the server's installation.
QString message_prise_serveur(const QString& lettre);

std::optional<QStringList> lettres_serveur(QString* erreur = nullptr);
// Adds the row of `lettre` (one letter A to Z, checked by the caller) and writes the settings
// keys of the letter and of its mark, all or none.
struct InscriptionServeur {
  bool ok = false;
  bool prise = false;  // another workstation registered it first
  QString message;     // why it was not registered
};
InscriptionServeur inscrire_lettre_serveur(const QString& lettre);

// At start, the letter of the settings against the server's table.
enum class LettreServeur {
  a_ce_poste,  // registered, and the settings mark this installation
  prise,       // registered by another workstation
  libre,       // nobody holds it
  illisible    // the table could not be read (`erreur` says why)
};
LettreServeur lettre_serveur_au_demarrage(const QString& lettre, QString* erreur);

// Removes the row of `lettre` (checked by the caller) when this installation holds it: the
// settings give that letter with the server's mark. Another workstation's letter is refused,
// naming it, and so is one nobody holds. The settings are the caller's to clear.
struct LiberationServeur {
  bool ok = false;
  QString message;  // why it was not freed
};
LiberationServeur liberer_lettre_serveur(const QString& lettre);

}  // namespace orifex
